/*
 * Supplies the MDF-e side of the generic pager: the service, operation and page class names, and a
 * function that writes one manifest as an "MDFe2" object. PaginasPorCarga keeps the scripted
 * manifests and does the paging.
 */
#include "testing/fake_tms/MDFeFake.h"

#include "platform/net/contract/Serializador.h"

namespace fake_tms {

MDFeFake::MDFeFake(FakeTms& fake, const net::contrato::Registro& unidade) {
    fake.Registra("MDFe.svc", unidade);
    paginas_ = std::make_unique<PaginasPorCarga<ManifestoFake>>(
        fake, "MDFe.svc", "BuscarMDFesPorCarga", "PaginacaoOfMDFeUBGeyIFJ2",
        [](const ManifestoFake& f, bool comPdf, bool comXml, const net::contrato::Registro& u) {
            auto m = net::contrato::Objeto::Novo(u, "MDFe2");
            m->DefineTexto("Chave", f.chave);
            m->DefineTexto("DataEmissao", f.dataEmissao);
            m->DefineInteiro("Numero", f.numero);
            // The fields are left out entirely when not requested, rather than sent empty; the
            // PDF's raw bytes become base64 text here.
            if (comPdf) m->DefineTexto("PDF", net::contrato::Base64(f.pdf));
            m->DefineInteiro("Protocolo", f.protocolo);
            m->DefineInteiro("Serie", f.serie);
            m->DefineEnum("StatusMDFe", f.status);
            if (comXml) m->DefineTexto("XML", f.xml);
            return m;
        });
}

MDFeFake::~MDFeFake() = default;

void MDFeFake::DefineManifestos(std::int32_t protocoloCarga, std::vector<ManifestoFake> manifestos,
                                std::optional<std::int32_t> totalDeclarado) {
    // Replaces whatever the load had before; without totalDeclarado the page reports the number of
    // manifests.
    paginas_->Define(protocoloCarga, std::move(manifestos), totalDeclarado);
}

}  // namespace fake_tms
