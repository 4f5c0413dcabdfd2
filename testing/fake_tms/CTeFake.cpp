#include "testing/fake_tms/CTeFake.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/net/contract/Serializador.h"

namespace fake_tms {

struct CTeFake::Estado {
    struct Carga {
        std::vector<ConhecimentoFake> ctes;
        std::optional<std::int32_t> totalDeclarado;
    };
    std::mutex m;
    std::map<std::int32_t, Carga> cargas;
};

CTeFake::CTeFake(FakeTms& fake, const net::contrato::Registro& unidade) : e_(std::make_shared<Estado>()) {
    fake.Registra("CTe.svc", unidade);
    fake.DefineComportamento("CTe.svc", "BuscarCTesPorCarga", [e = e_](const Chamada& c) {
        const auto carga = std::int32_t(c.parametros.at(0).inteiro);
        const auto& tipos = c.parametros.at(1);
        const auto inicio = std::max<std::int64_t>(0, c.parametros.at(2).inteiro);
        const auto limite = std::max<std::int64_t>(0, c.parametros.at(3).inteiro);
        Estado::Carga dados;
        {
            std::lock_guard<std::mutex> g(e->m);
            if (auto it = e->cargas.find(carga); it != e->cargas.end()) dados = it->second;
        }
        // TipoDocumentoRetorno: Nenhum, PDF, XML, Todos.
        const bool comPdf = tipos.inteiro == 1 || tipos.inteiro == 3;
        const bool comXml = tipos.inteiro == 2 || tipos.inteiro == 3;
        Resposta r;
        r.preenche = [dados, inicio, limite, comPdf, comXml](net::contrato::Objeto& envelope,
                                                             const net::contrato::Registro& u) {
            auto pagina = net::contrato::Objeto::Novo(u, "PaginacaoOfCTepIzbOyUQ2");
            std::vector<net::contrato::Valor> itens;
            for (std::int64_t i = inicio; i < std::int64_t(dados.ctes.size()) && i < inicio + limite; ++i) {
                const ConhecimentoFake& f = dados.ctes[std::size_t(i)];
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
                itens.push_back(net::contrato::DeObjeto(std::move(m)));
            }
            pagina->DefineItens("Itens", std::move(itens));
            pagina->DefineInteiro("NumeroTotalDeRegistro",
                                  dados.totalDeclarado.value_or(std::int32_t(dados.ctes.size())));
            envelope.DefineObjeto("Objeto", std::move(pagina));
        };
        return r;
    });
}

void CTeFake::DefineCTes(std::int32_t protocoloCarga, std::vector<ConhecimentoFake> ctes,
                         std::optional<std::int32_t> totalDeclarado) {
    std::lock_guard<std::mutex> g(e_->m);
    e_->cargas[protocoloCarga] = {std::move(ctes), totalDeclarado};
}

}  // namespace fake_tms
