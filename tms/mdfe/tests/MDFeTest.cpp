// The MDF-e endpoint: a load's manifests read from the page the service answers, however
// short or odd, and fetched through GetIMDFe from the loopback service with and without
// their PDFs, with its faults and failures.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Http.h"
#include "platform/net/Soap.h"
#include "platform/net/contract/Serializador.h"
#include "testing/fake_tms/MDFeFake.h"
#include "tms/mdfe/MDFe.h"
#include "tms/tests/ClienteFake.h"

namespace {

using namespace net::contrato;

// Common start of the data contract namespaces; the .NET namespace is appended to it.
const std::string kBase = "http://schemas.datacontract.org/2004/07/";

// The answer of BuscarMDFesPorCarga with `objeto` as its page's content.
std::unique_ptr<Objeto> Le(const std::string& pagina) {
    const Registro& r = tms::mdfe::Registro();
    // The fragment passed in may use the prefixes bound here, a for the envelope and page and m
    // for the manifest. The code is fixed at 200, as failure codes are tested through the loopback
    // service.
    const auto d = xml::Documento::Le("<BuscarMDFesPorCargaResponse xmlns=\"http://tempuri.org/\" xmlns:a=\"" + kBase +
                                      "ZIZ.WebService\" xmlns:m=\"" + kBase +
                                      "Dominio.ObjetosDeValor.WebService.MDFe\"><BuscarMDFesPorCargaResult>"
                                      "<a:CodigoMensagem>200</a:CodigoMensagem><a:Mensagem/>" +
                                      pagina +
                                      "<a:Status>true</a:Status>"
                                      "</BuscarMDFesPorCargaResult></BuscarMDFesPorCargaResponse>");
    return LeResultado(r, *r.AchaOperacao("BuscarMDFesPorCarga"), d.Raiz());
}

// One complete manifest, whose values the page test expects back one by one; a change here has to
// be made there too. The PDF is the base64 of the five bytes "%PDF-".
const char* kManifesto =
    "<m:MDFe><m:Chave>50261212345678000199580010000007011000070110</m:Chave><m:DataEmissao>19/12/2026 08:40:00"
    "</m:DataEmissao><m:Numero>701</m:Numero><m:PDF>JVBERi0=</m:PDF><m:Serie>1</m:Serie>"
    "<m:StatusMDFe>Autorizado</m:StatusMDFe></m:MDFe>";

// Keeps apart a missing object, a missing list, an empty list and a list shorter than its total. A
// missing and an empty list both read as no items, and the total is the one the service stated.
TEST(MDFeLeitura, PaginasComoOServicoAsManda) {
    const struct {
        std::string caso, pagina;
        bool comPagina;
        std::size_t itens;
        std::int32_t total;
    } casos[] = {
        {"sem Objeto", "", false, 0, 0},
        {"sem Itens", "<a:Objeto><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>", true, 0, 2},
        {"vazia", "<a:Objeto><a:Itens/><a:NumeroTotalDeRegistro>0</a:NumeroTotalDeRegistro></a:Objeto>", true, 0, 0},
        {"menos itens que o total",
         std::string("<a:Objeto><a:Itens>") + kManifesto +
             "</a:Itens><a:NumeroTotalDeRegistro>3"
             "</a:NumeroTotalDeRegistro></a:Objeto>",
         true, 1, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 envelope(Le(c.pagina));
        EXPECT_EQ(envelope.CodigoMensagem(), 200);
        EXPECT_EQ(envelope.Objeto_Specified(), c.comPagina);
        // A page view needs an object, so the case without one ends after the null check.
        if (!c.comPagina) {
            EXPECT_EQ(envelope.Objeto(), nullptr);
            continue;
        }
        ASSERT_NE(envelope.Objeto(), nullptr);
        tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2 pagina(*envelope.Objeto());
        EXPECT_EQ(pagina.NumeroTotalDeRegistro(), c.total);
        EXPECT_EQ(pagina.Itens().size(), c.itens);
        // Nothing more to compare on a page without items, and the first item may not be accessed.
        if (c.itens == 0) continue;
        tms::mdfe::MDFe2 m(*pagina.Itens()[0].objeto);
        EXPECT_EQ(m.Numero(), 701);
        EXPECT_EQ(m.Serie(), 1);
        EXPECT_EQ(m.Chave(), "50261212345678000199580010000007011000070110");
        EXPECT_EQ(m.DataEmissao(), "19/12/2026 08:40:00");
        EXPECT_EQ(m.StatusMDFe(), tms::mdfe::StatusMDFe::Autorizado);
        EXPECT_EQ(DeBase64(m.PDF()), "%PDF-");
    }
}

// An empty PDF is an empty document; a state the enumeration does not hold (a newer
// service's) is read as absent and the rest of the manifest as sent.
TEST(MDFeLeitura, PdfVazioESituacaoDesconhecida) {
    const std::string itens =
        "<a:Objeto><a:Itens><m:MDFe><m:Numero>702</m:Numero><m:PDF/><m:StatusMDFe>EmAnaliseNaSefaz</m:StatusMDFe>"
        "<m:UFDestino>SP</m:UFDestino></m:MDFe><m:MDFe><m:Numero>703</m:Numero><m:StatusMDFe> Encerrado "
        "</m:StatusMDFe></m:MDFe></a:Itens><a:NumeroTotalDeRegistro>2</a:NumeroTotalDeRegistro></a:Objeto>";
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 envelope(Le(itens));
    ASSERT_NE(envelope.Objeto(), nullptr);
    const auto& lidos = tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2(*envelope.Objeto()).Itens();
    ASSERT_EQ(lidos.size(), 2u);
    tms::mdfe::MDFe2 primeiro(*lidos[0].objeto);
    // The element was sent, though empty, so it counts as present. A manifest without the element
    // would give the same empty text with presence clear.
    EXPECT_TRUE(primeiro.PDF_Specified());
    EXPECT_EQ(primeiro.PDF(), "");
    EXPECT_FALSE(primeiro.StatusMDFe_Specified());
    EXPECT_EQ(primeiro.UFDestino(), "SP");
    EXPECT_EQ(primeiro.Numero(), 702);
    tms::mdfe::MDFe2 segundo(*lidos[1].objeto);
    // The value was sent with a blank on either side, which the reader must drop before it looks
    // up the name.
    EXPECT_EQ(segundo.StatusMDFe(), tms::mdfe::StatusMDFe::Encerrado);
    // A request is still read strictly: a value its type lacks is refused.
    const Registro& r = tms::mdfe::Registro();
    // "Pdf" differs from the enumeration's PDF only in case, so this also shows that names are
    // compared exactly. The other three parameters are well formed, which leaves this one as the
    // cause of the refusal.
    const auto d = xml::Documento::Le(
        "<BuscarMDFesPorCarga xmlns=\"http://tempuri.org/\"><protocoloIntegracaoCarga>1"
        "</protocoloIntegracaoCarga><tipoDocumentoRetorno>Pdf</tipoDocumentoRetorno>"
        "<inicio>0</inicio><limite>5</limite></BuscarMDFesPorCarga>");
    EXPECT_THROW(LeParametros(r, *r.AchaOperacao("BuscarMDFesPorCarga"), d.Raiz()), EContrato);
}

// Puts two manifests on the loopback service under load 40417, where the tests fetch them through
// a real client.
class MDFeFake : public ::testing::Test {
protected:
    MDFeFake() {
        fake_tms::ManifestoFake a;
        a.numero = 701;
        a.serie = 1;
        a.chave = "50261212345678000199580010000007011000070110";
        a.dataEmissao = "19/12/2026 08:40:00";
        a.pdf = std::string("%PDF-1.4\n\xE2\xE3\xCF\xD3\n1 0 obj", 20);
        a.xml = "<mdfeProc/>";
        // The copy keeps the series, issue date and XML of the first; the lines below change the
        // rest.
        fake_tms::ManifestoFake b = a;
        b.numero = 702;
        b.chave = "50261212345678000199580010000007021000070120";
        b.status = "Encerrado";
        // An empty PDF, not a missing one: the fetch below expects the element to be present with
        // no content.
        b.pdf = "";
        servico.DefineManifestos(40417, {a, b});
    }

    // A new client for each call, made with this unit's registry because GetIMDFe refuses one of
    // another unit.
    std::unique_ptr<tms::mdfe::IMDFe> MDFe(net::OpcoesSoapDocumento o) const {
        return tms::mdfe::GetIMDFe(false, fake.Endereco(tms::mdfe::kArquivoServico),
                                   std::make_shared<net::ClienteSoapDocumento>(tms::mdfe::Registro(), std::move(o)));
    }

    // Has to come before servico, which is built from it; members are created in this order and
    // destroyed in reverse.
    fake_tms::FakeTms fake;
    fake_tms::MDFeFake servico{fake, tms::mdfe::Registro()};
};

// Walks through the kinds of document and the paging: PDF from the start, none from position 1,
// everything with a limit of 1, then a total that exceeds the list and a load that is not known.
TEST_F(MDFeFake, ManifestosDaCargaComESemPdf) {
    auto mdfe = MDFe(tms::testes::OpcoesDoFake(fake));
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 envelope(
        mdfe->BuscarMDFesPorCarga(40417, tms::mdfe::TipoDocumentoRetorno::PDF, 0, 12));
    EXPECT_EQ(envelope.CodigoMensagem(), 200);
    EXPECT_NE(fake.Chamadas().back()->corpo.find("<tipoDocumentoRetorno>PDF</tipoDocumentoRetorno><inicio>0</inicio>"
                                                 "<limite>12</limite>"),
              std::string::npos);
    ASSERT_NE(envelope.Objeto(), nullptr);
    tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2 pagina(*envelope.Objeto());
    EXPECT_EQ(pagina.NumeroTotalDeRegistro(), 2);
    ASSERT_EQ(pagina.Itens().size(), 2u);
    tms::mdfe::MDFe2 a(*pagina.Itens()[0].objeto), b(*pagina.Itens()[1].objeto);
    EXPECT_EQ(a.Numero(), 701);
    EXPECT_EQ(DeBase64(a.PDF()), std::string("%PDF-1.4\n\xE2\xE3\xCF\xD3\n1 0 obj", 20));
    // The service does hold XML for this manifest, but PDF was asked for, so the XML stays out.
    EXPECT_FALSE(a.XML_Specified());
    EXPECT_EQ(b.StatusMDFe(), tms::mdfe::StatusMDFe::Encerrado);
    EXPECT_TRUE(b.PDF_Specified());
    EXPECT_EQ(b.PDF(), "");

    // Without PDF none comes; a page from the second manifest holds it alone; another load
    // has nothing.
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 semPdf(
        mdfe->BuscarMDFesPorCarga(40417, tms::mdfe::TipoDocumentoRetorno::Nenhum, 1, 12));
    tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2 segunda(*semPdf.Objeto());
    ASSERT_EQ(segunda.Itens().size(), 1u);
    EXPECT_EQ(tms::mdfe::MDFe2(*segunda.Itens()[0].objeto).Numero(), 702);
    // In the first answer this same manifest had its PDF element, empty but present. With Nenhum
    // the element itself is gone.
    EXPECT_FALSE(tms::mdfe::MDFe2(*segunda.Itens()[0].objeto).PDF_Specified());
    // A page of one; and a load whose answer claims more manifests than it holds.
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 umSo(
        mdfe->BuscarMDFesPorCarga(40417, tms::mdfe::TipoDocumentoRetorno::Todos, 0, 1));
    tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2 primeira(*umSo.Objeto());
    ASSERT_EQ(primeira.Itens().size(), 1u);
    // The limit cuts the list to one, while the total still counts both manifests of the load.
    EXPECT_EQ(primeira.NumeroTotalDeRegistro(), 2);
    EXPECT_EQ(tms::mdfe::MDFe2(*primeira.Itens()[0].objeto).XML(), "<mdfeProc/>");
    fake_tms::ManifestoFake so;
    so.numero = 9;
    // The last argument is the total to state, here 3 against a single manifest stored. The client
    // must pass on both figures as they are, so a caller cannot rely on the total to size the
    // list.
    servico.DefineManifestos(40500, {so}, 3);
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 curta(
        mdfe->BuscarMDFesPorCarga(40500, tms::mdfe::TipoDocumentoRetorno::PDF, 0, 10));
    EXPECT_EQ(tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2(*curta.Objeto()).NumeroTotalDeRegistro(), 3);
    EXPECT_EQ(tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2(*curta.Objeto()).Itens().size(), 1u);
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 outra(
        mdfe->BuscarMDFesPorCarga(99, tms::mdfe::TipoDocumentoRetorno::PDF, 0, 12));
    // An unknown load gives a page with total 0 and no items, not a missing object.
    EXPECT_EQ(tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2(*outra.Objeto()).NumeroTotalDeRegistro(), 0);
    EXPECT_TRUE(tms::mdfe::PaginacaoOfMDFeUBGeyIFJ2(*outra.Objeto()).Itens().empty());
}

// The 500 tested first is a code inside a normal envelope, so the call returns and the caller
// reads it with its message. Failures of the call itself are left to ConfereFalhas.
TEST_F(MDFeFake, Codigo500FalhaHttp500TempoELixo) {
    fake_tms::Resposta quinhentos;
    quinhentos.codigo = 500;
    quinhentos.mensagem = "Erro ao gerar o PDF";
    fake.DefineResposta("BuscarMDFesPorCarga", quinhentos);
    tms::mdfe::RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU2 r500(
        MDFe(tms::testes::OpcoesDoFake(fake))->BuscarMDFesPorCarga(40417, tms::mdfe::TipoDocumentoRetorno::PDF, 0, 5));
    EXPECT_EQ(r500.CodigoMensagem(), 500);
    EXPECT_EQ(r500.Mensagem(), "Erro ao gerar o PDF");
    EXPECT_EQ(r500.Objeto(), nullptr);
    // The helper supplies the options, and a new client is built from them on each run.
    tms::testes::ConfereFalhas(fake, "BuscarMDFesPorCarga", [&](const auto& opcoes) {
        MDFe(opcoes)->BuscarMDFesPorCarga(40417, tms::mdfe::TipoDocumentoRetorno::PDF, 0, 5);
    });
    // The wording comes from "de MDF-e" and kArquivoServico in GetIMDFe, so the user can tell
    // which endpoint lacks its address.
    EXPECT_NE(tms::testes::ErroSemToken<core::Exception>(fake, [] { tms::mdfe::GetIMDFe(false, ""); })
                  .find("O endereço do serviço de MDF-e (MDFe.svc) não foi configurado"),
              std::string::npos);
}

}  // namespace
