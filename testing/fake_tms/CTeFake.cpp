#include "testing/fake_tms/CTeFake.h"

#include "platform/net/contract/Serializador.h"

namespace fake_tms {

CTeFake::CTeFake(FakeTms& fake, const net::contrato::Registro& unidade) {
    fake.Registra("CTe.svc", unidade);
    paginas_ = std::make_unique<PaginasPorCarga<ConhecimentoFake>>(
        fake, "CTe.svc", "BuscarCTesPorCarga", "PaginacaoOfCTepIzbOyUQ2",
        [](const ConhecimentoFake& f, bool comPdf, bool comXml, const net::contrato::Registro& u) {
            auto m = net::contrato::Objeto::Novo(u, "CTe4");
            m->DefineTexto("Chave", f.chave);
            m->DefineTexto("DataEmissao", f.dataEmissao);
            m->DefineInteiro("Numero", f.numero);
            if (comPdf && f.pdf) m->DefineTexto("PDF", net::contrato::Base64(*f.pdf));
            m->DefineInteiro("Protocolo", f.protocolo);
            std::vector<net::contrato::Valor> pedidos;
            for (std::int32_t p : f.protocolosDePedidos) pedidos.push_back(net::contrato::Inteiro(p));
            m->DefineItens("ProtocolosDePedidos", std::move(pedidos));
            m->DefineInteiro("Serie", f.serie);
            m->DefineEnum("SituacaoCTeSefaz", f.situacao);
            if (comXml && f.xml) m->DefineTexto("XML", *f.xml);
            return m;
        });
}

CTeFake::~CTeFake() = default;

void CTeFake::DefineCTes(std::int32_t protocoloCarga, std::vector<ConhecimentoFake> ctes,
                         std::optional<std::int32_t> totalDeclarado) {
    paginas_->Define(protocoloCarga, std::move(ctes), totalDeclarado);
}

}  // namespace fake_tms
