// Printing and viewing of NF-e against the loopback fake of the document-manager server:
// which notes go to the server, the downloads (merged in selection order, failures left
// out in red, addresses that are no web address refused), the closing messages, and the
// DANFE conference report read back as text.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "edoc/print/ConferenciaDanfe.h"
#include "edoc/print/ImpressaoEdoc.h"
#include "platform/core/FileWrite.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

namespace imp = edoc::impressao;
namespace fs = std::filesystem;

std::string ChaveEdoc(int n) {
    std::string c = "5024031234567800019555001" + std::to_string(100000000 + n) + "1";
    c.resize(44, '0');
    return c;
}

imp::Documento NotaImpressa(int n, const std::string& situacao, int forma = 1, int tarja = 0) {
    imp::Documento d;
    d.id = n;
    d.numero = std::to_string(n);
    d.serie = "1";
    d.situacao = situacao;
    d.chave = ChaveEdoc(n);
    d.formaEmissao = forma;
    d.tarjaCancelada = tarja;
    return d;
}

// The first text of each page.
std::vector<std::string> PaginasDoPdf(const std::string& pdf) {
    std::vector<std::string> r;
    for (const auto& p : print::testing::InspectPdf(pdf)) r.push_back(p.texts.empty() ? "" : p.texts.front());
    return r;
}

class Impressao : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;
    edoc::TManagerEdoc manager;
    std::vector<std::pair<std::string, ui::TColor>> linhas;

    void SetUp() override {
        edoc::ParametrosManager p;
        p.edoc_host = fake.Host();
        p.edoc_porta = std::to_string(fake.Porta());
        p.edoc_grupo = "G";
        p.edoc_usuario = "u";
        p.edoc_senha = "s";
        p.edoc_delimitador = "|";
        p.cnpj = "12345678000195";
        p.cidade = "Campo Grande";
        manager.configurarConexaoManager(p);
        for (int n : {1, 2, 3, 4, 5}) {
            fake_edoc::Documento d;
            d.chave = ChaveEdoc(n);
            fake.DefineDocumento(d);
        }
    }
    imp::TImpressaoNFe Impressora() {
        imp::TImpressaoNFe i(manager);
        i.log = [this](const std::string& texto, ui::TColor cor) { linhas.push_back({texto, cor}); };
        return i;
    }
    std::vector<std::string> Vermelhas() const {
        std::vector<std::string> r;
        for (const auto& [texto, cor] : linhas)
            if (cor == ui::clRed) r.push_back(texto);
        return r;
    }
    db::Value NaChave5() { return t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"); }
};

TEST(ImpressaoRegras, ClosingMessagesOfAPrintRun) {
    struct Caso {
        bool impresso;
        std::vector<std::string> lista;
        std::string texto;
        bool aviso;
    } casos[] = {
        {false, {"12", "13"},
         "Os Documentos 12, 13 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!", true},
        {false, {}, "Os Documentos  não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!",
         true},
        {true, {"12"},
         "Os Documentos 12 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!\rOS outros "
         "Documentos Selecionados foram impressos!",
         true},
        {true, {}, "Documentos impressos na impressora padrão!", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        imp::Fechamento f = imp::MensagemFechamento(c.impresso, c.lista);
        EXPECT_EQ(f.texto, c.texto);
        EXPECT_EQ(f.aviso, c.aviso);
    }
}

TEST(ImpressaoRegras, WhichNotesGoToTheServerAndTheNamesOfFiles) {
    EXPECT_TRUE(imp::VaiAoServidor(NotaImpressa(1, "A")));
    EXPECT_TRUE(imp::VaiAoServidor(NotaImpressa(1, "D", 2)));  // contingency: like an authorised one
    EXPECT_FALSE(imp::VaiAoServidor(NotaImpressa(1, "D")));
    EXPECT_FALSE(imp::VaiAoServidor(NotaImpressa(1, "C")));
    EXPECT_EQ(imp::NomeArquivoUnido("Danfe", core::EncodeDateTime(2024, 3, 13, 9, 5, 7, 0)), "Danfe13032024090507.pdf");
    EXPECT_EQ(imp::NomeSeguro("../../etc/passwd"), "passwd");
    EXPECT_EQ(imp::NomeSeguro("a\\b\\123.pdf"), "123.pdf");
    for (const char* mau : {"", "..", "x/.."}) {
        SCOPED_TRACE(mau);
        EXPECT_THROW(imp::NomeSeguro(mau), core::Exception);
    }
}

// PDF mode: the notes the server renders are fetched and merged in the order of the
// selection (not of their numbers), the merged file goes to the print destination, and
// the note the server may not print goes to key list 5.
TEST_F(Impressao, PdfModeMergesInSelectionOrderAndPrintsThroughTheDestination) {
    print::ScopedHeadlessPrinting impressao;
    auto i = Impressora();
    i.agora = [] { return core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0); };
    imp::Resultado r =
        i.imprimir({NotaImpressa(3, "A"), NotaImpressa(1, "A"), NotaImpressa(9, "D"), NotaImpressa(2, "D", 4)}, 1);
    EXPECT_TRUE(r.impresso);
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    EXPECT_EQ(PaginasDoPdf(impressao.Sink().Pdfs()[0]),
              (std::vector<std::string>{"DANFE " + ChaveEdoc(3), "DANFE " + ChaveEdoc(1), "DANFE " + ChaveEdoc(2)}));
    EXPECT_EQ(fs::path(r.arquivoUnido).filename(), "Danfe13032024100000.pdf");
    EXPECT_EQ(r.conferencia, (std::vector<std::int64_t>{9}));
    EXPECT_EQ(NaChave5(), db::Value(1));
    EXPECT_TRUE(Vermelhas().empty());
    // The run's files are in a folder only this user may enter.
    EXPECT_EQ(fs::status(fs::path(r.arquivoUnido).parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
}

// The conference list takes each document's key whole: past 2^53 a key through a double
// would name its neighbour.
TEST_F(Impressao, TheConferenceListKeepsEveryDigitOfTheKey) {
    const std::int64_t longo = 9007199254740993;
    auto i = Impressora();
    imp::Documento d = NotaImpressa(9, "D");
    d.id = longo;
    imp::Resultado r = i.imprimir({d}, 1);
    EXPECT_EQ(r.conferencia, (std::vector<std::int64_t>{longo}));
    EXPECT_EQ(t.Scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5"), db::Value(longo));
    imp::TImpressaoCTe cte(manager);
    imp::DocumentoCTe manual;
    manual.id = longo + 2;
    manual.situacao = "D";
    manual.documentoManual = 1;
    cte.visualizar({manual});
    EXPECT_EQ(t.Scalar("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 25"), db::Value(longo + 2));
}

// A document the server cannot render, an address that is no web address, an answer that
// is no PDF: each is a red line and stays out of the merge; the others still print.
TEST_F(Impressao, AFailedDownloadIsLoggedInRedAndNotMerged) {
    print::ScopedHeadlessPrinting impressao;
    testing_files::TempDir tmp;
    const std::string alheio = tmp / "alheio.pdf";
    core::WriteWholeFile(alheio, "%PDF-1.4 nao deve ser lido");
    fake.Roteiro("/ManagerAPIWeb/nfe/imprime", "file://" + alheio);
    fake.Roteiro("/ManagerAPIWeb/nfe/imprime", "http://127.0.0.1:" + std::to_string(fake.Porta()) + "/ManagerAPIWeb/nfe/status");
    auto i = Impressora();
    imp::Resultado r =
        i.imprimir({NotaImpressa(1, "A"), NotaImpressa(2, "A"), NotaImpressa(7, "A"), NotaImpressa(3, "A")}, 1);
    // 1: the file address; 2: a text answer; 7: unknown to the server; 3 prints.
    ASSERT_EQ(Vermelhas().size(), 3u);
    EXPECT_NE(Vermelhas()[0].find("somente http e https"), std::string::npos) << Vermelhas()[0];
    EXPECT_NE(Vermelhas()[1].find("não é um PDF"), std::string::npos) << Vermelhas()[1];
    EXPECT_NE(Vermelhas()[2].find("Nota não encontrada"), std::string::npos) << Vermelhas()[2];
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    EXPECT_EQ(PaginasDoPdf(impressao.Sink().Pdfs()[0]), (std::vector<std::string>{"DANFE " + ChaveEdoc(3)}));
    EXPECT_TRUE(r.impresso);
    // Nothing downloadable: nothing merged, nothing counts as printed.
    imp::Resultado nada = i.imprimir({NotaImpressa(8, "A")}, 1);
    EXPECT_FALSE(nada.impresso);
    EXPECT_TRUE(nada.arquivoUnido.empty());
    EXPECT_EQ(impressao.Sink().Pdfs().size(), 1u);
}

// The PDF was fetched from any host the manager named; only the configured
// server's origin is asked, and nothing reaches another listener.
TEST_F(Impressao, ADocumentOnAnotherOriginIsRefusedAndNotFetched) {
    EXPECT_EQ(imp::Origem("HTTP://Servidor:8080/a?b=1"), "http://servidor:8080");
    EXPECT_EQ(imp::Origem("https://user:senha@h/x"), "https://h:443");
    EXPECT_EQ(imp::Origem("http://h"), imp::Origem("http://h:80/"));
    EXPECT_EQ(imp::Origem("http://[::1]:81/x"), "http://[::1]:81");
    EXPECT_EQ(imp::Origem("file:///etc/passwd"), "");
    print::ScopedHeadlessPrinting impressao;
    fake_edoc::FakeEdoc outro;
    const std::string alheio = "http://127.0.0.1:" + std::to_string(outro.Porta()) + "/pdf/" + ChaveEdoc(1) + ".pdf";
    fake.Roteiro("/ManagerAPIWeb/nfe/imprime", alheio);
    fake.Roteiro("/ManagerAPIWeb/nfe/imprime", "http://localhost:" + std::to_string(fake.Porta()) + "/pdf/" + ChaveEdoc(2) + ".pdf");
    auto i = Impressora();
    imp::Resultado r = i.imprimir({NotaImpressa(1, "A"), NotaImpressa(2, "A"), NotaImpressa(3, "A")}, 1);
    ASSERT_EQ(Vermelhas().size(), 2u);
    for (const std::string& v : Vermelhas())
        EXPECT_NE(v.find("fora do servidor de documentos configurado"), std::string::npos) << v;
    EXPECT_TRUE(outro.Requisicoes().empty());
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    EXPECT_EQ(PaginasDoPdf(impressao.Sink().Pdfs()[0]), (std::vector<std::string>{"DANFE " + ChaveEdoc(3)}));
    EXPECT_TRUE(r.impresso);
}

// The download never sends the manager's cookie (it carries the password) to the
// address the server named.
TEST_F(Impressao, TheDownloadCarriesNoManagerCookie) {
    print::ScopedHeadlessPrinting impressao;
    auto i = Impressora();
    fake.LimpaRequisicoes();
    i.imprimir({NotaImpressa(1, "A")}, 1);
    auto reqs = fake.Requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].consulta, "ChaveNota=" + ChaveEdoc(1) + "&url=1&ModoImpressao=PDF");
    EXPECT_TRUE(reqs[0].cookieValido);
    EXPECT_EQ(reqs[1].caminho, "/pdf/" + ChaveEdoc(1) + ".pdf");
    EXPECT_EQ(reqs[1].cabecalhos.count("cookie"), 0u);
}

// Printer mode: authorised and contingency notes go to the server's printer; a cancelled
// note with the stamp goes to the conference report and counts as printed; any other is
// listed as not printed.
TEST_F(Impressao, PrinterModeRequestsAndTheNotPrintedList) {
    auto i = Impressora();
    i.impressora = "Expedi%C3%A7%C3%A3o";
    fake.LimpaRequisicoes();
    imp::Resultado r = i.imprimir({NotaImpressa(1, "A"), NotaImpressa(2, "D"), NotaImpressa(3, "D", 5),
                                   NotaImpressa(4, "C", 1, 1), NotaImpressa(5, "C", 1, 0)},
                                  0);
    EXPECT_TRUE(r.impresso);
    EXPECT_EQ(r.naoImpressos, (std::vector<std::string>{"2", "5"}));
    EXPECT_EQ(r.conferencia, (std::vector<std::int64_t>{4}));
    auto reqs = fake.Requisicoes();
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[0].consulta, "ChaveNota=" + ChaveEdoc(1) +
                                    "&Impressora=Expedi%C3%A7%C3%A3o&ModoImpressao=Impressora&quantidade=1&Url=0");
    EXPECT_NE(reqs[1].consulta.find(ChaveEdoc(3)), std::string::npos);
    // Only unauthorised notes in normal emission: no request at all.
    fake.LimpaRequisicoes();
    imp::Resultado nada = i.imprimir({NotaImpressa(2, "D"), NotaImpressa(6, "P")}, 0);
    EXPECT_FALSE(nada.impresso);
    EXPECT_EQ(imp::MensagemFechamento(nada.impresso, nada.naoImpressos).texto,
              "Os Documentos 2, 6 não serão impressos pois não se encontram Autorizados, Cancelados ou Denegados!");
    EXPECT_TRUE(fake.Requisicoes().empty());
}

// A printer request that gets no answer is a red line; the next note still prints.
TEST_F(Impressao, AFailedPrinterRequestIsLoggedAndTheNextNotePrints) {
    auto i = Impressora();
    fake.Falhar("/ManagerAPIWeb/nfe/imprime", fake_edoc::Falha::FechaConexao);
    imp::Resultado r = i.imprimir({NotaImpressa(1, "A"), NotaImpressa(2, "A")}, 0);
    EXPECT_TRUE(r.impresso);
    ASSERT_EQ(Vermelhas().size(), 1u);
    EXPECT_EQ(Vermelhas()[0].rfind("Falha ao imprimir o documento 1: ", 0), 0u) << Vermelhas()[0];
    fake.Falhar("/ManagerAPIWeb/nfe/imprime", fake_edoc::Falha::Erro500, 2);
    EXPECT_FALSE(i.imprimir({NotaImpressa(1, "A"), NotaImpressa(2, "A")}, 0).impresso);
}

// An https address is fetched only from a server whose certificate the client trusts.
TEST(ImpressaoTls, TheDownloadVerifiesTheServersCertificate) {
    testing_files::TempDir tmp;
    fake_edoc::Opcoes o;
    o.tls = true;
    o.pasta = tmp.path;
    fake_edoc::FakeEdoc fake(o);
    const std::string url = "https://127.0.0.1:" + std::to_string(fake.Porta()) + "/pdf/" + ChaveEdoc(1) + ".pdf";
    EXPECT_THROW(imp::BaixarPdf(url, tmp.path.string(), "a.pdf"), std::exception);
    EXPECT_FALSE(fs::exists(tmp / "a.pdf"));
    net::OpcoesHttp confia;
    confia.arquivoAutoridades = fake.ArquivoCertificado();
    const std::string arquivo = imp::BaixarPdf(url, tmp.path.string(), "a.pdf", confia);
    EXPECT_EQ(PaginasDoPdf(testing_files::ReadAll(arquivo)), (std::vector<std::string>{"DANFE " + ChaveEdoc(1)}));
}

// The preview opens the merged file with its associated program; an NFS-e is asked by
// town, number and series and named after its number.
TEST_F(Impressao, PreviewOpensTheMergedFileAndNfseIsNamedByNumber) {
    auto i = Impressora();
    imp::Resultado r = i.visualizar({NotaImpressa(2, "A"), NotaImpressa(1, "A")});
    ASSERT_FALSE(r.arquivoUnido.empty());
    ASSERT_FALSE(robot.ShellCalls().empty());
    EXPECT_EQ(robot.ShellCalls().back().verb, "open");
    EXPECT_EQ(robot.ShellCalls().back().target, r.arquivoUnido);
    ASSERT_GE(linhas.size(), 4u);
    EXPECT_EQ(linhas[0].first, "Buscando documentos eletrônicos...");
    EXPECT_EQ(linhas[1].first, "Realizando download da NF-e 2 ...");
    EXPECT_EQ(linhas.back().first, "Donwload realizado com sucesso, abrindo arquivo ...");

    auto s = Impressora();
    s.nfse = true;
    fake.LimpaRequisicoes();
    imp::Resultado n = s.visualizar({NotaImpressa(41, "A")});
    ASSERT_EQ(n.arquivos.size(), 1u);
    EXPECT_EQ(fs::path(n.arquivos[0]).filename(), "41.pdf");
    EXPECT_EQ(fake.Requisicoes()[0].caminho, "/ManagerAPIWeb/nfse/imprime");
    EXPECT_EQ(fake.Requisicoes()[0].consulta,
              "NomeCidade=Campo+Grande&NumRPS=41&SerieRPS=1&ChaveNota=" + ChaveEdoc(41) + "&url=1");
}

std::string TextoDoPdfEdoc(const std::string& pdf) {
    testing_files::TempDir tmp;
    const fs::path arquivo = tmp / "conferencia.pdf";
    core::WriteWholeFile(arquivo.string(), pdf);
    std::string texto;
    if (FILE* p = ::popen(("pdftotext -layout " + arquivo.string() + " -").c_str(), "r")) {
        char b[4096];
        for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) texto.append(b, n);
        ::pclose(p);
    }
    return texto;
}

// The conference report of the notes of key list 5: one note per page with its banner,
// recipient and amounts, the ICMS without the poverty fund it carries.
TEST_F(Impressao, ConferenceReportOfKeyListFive) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL"}, {"CIDADE", "Campo Grande"}});
    for (int n : {501, 502}) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n},
                                           {"SITUACAO", "D"},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", n},
                                           {"SERIE", "1"},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"NOME_DEST", "MERCADO BOM PRECO LTDA"},
                                           {"VALOR_ICMS", 120.50},
                                           {"VALOR_FCP", 20.25},
                                           {"VALOR_TOTAL", 1506.37}});
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 5}, {"NUMERO", n}});
    }
    imp::TConferenciaDanfe c;
    ASSERT_TRUE(c.Abre());
    c.MarcaConferencia();
    std::string texto = TextoDoPdfEdoc(c.Relatorio().ToPdf());
    EXPECT_EQ(print::testing::InspectPdf(c.Relatorio().ToPdf()).size(), 2u);
    for (const char* esperado : {"Documento", "para", "Conferência", "MERCADO BOM PRECO LTDA", "501", "502",
                                 "1.506,37", "100,25"}) {
        SCOPED_TRACE(esperado);
        EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
    }
    c.MarcaCancelado();
    texto = TextoDoPdfEdoc(c.Relatorio().ToPdf());
    EXPECT_NE(texto.find("Cancelado"), std::string::npos);
    EXPECT_EQ(texto.find("Conferência"), std::string::npos);
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5");
    EXPECT_FALSE(c.Abre());
}

// The conference as a clerk reads it: whose paper it is (the issuer's name over its trade
// name), the titles with their accents, the invoice part under "Fatura / Duplicata", and an
// address with a part missing shown without a bare ",".
TEST_F(Impressao, ConferenceReadsAsTheClerkReadsIt) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL"}, {"CIDADE", "Campo Grande"}});
    const struct {
        int id;
        const char *rua, *numero, *endereco;
    } notas[] = {{701, "RUA DAS FLORES", "120", "RUA DAS FLORES,120"},
                 {702, "RUA DAS FLORES", nullptr, "RUA DAS FLORES"},
                 {703, nullptr, "120", "120"},
                 {704, nullptr, nullptr, ""}};
    for (const auto& n : notas) {
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n.id},
                                           {"SITUACAO", "D"},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", n.id},
                                           {"SERIE", "1"},
                                           {"TIPO_DOCUMENTO", 1},
                                           {"NOME_DEST", "MERCADO BOM PRECO LTDA"},
                                           {"VALOR_TOTAL", 1506.37}});
        if (n.rua) t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ENDERECO_DEST = '" + std::string(n.rua) + "' WHERE ID_NOTA_FISCAL = " + std::to_string(n.id));
        if (n.numero) t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET NUMERO_DEST = '" + std::string(n.numero) + "' WHERE ID_NOTA_FISCAL = " + std::to_string(n.id));
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 5}, {"NUMERO", n.id}});
    }
    t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 1},
                                     {"ID_NOTA_FISCAL", 701},
                                     {"NUMERO_ITEM", 1},
                                     {"QUANTIDADE", 40.5},
                                     {"UNIDADE_MEDIDA", "KG"},
                                     {"VALOR_UNITARIO", 10.0},
                                     {"VALOR_TOTAL", 405.0},
                                     {"TAG_ICMS", "000"}});
    imp::TConferenciaDanfe c;
    ASSERT_TRUE(c.Abre());
    for (const auto& n : notas) {
        SCOPED_TRACE(n.id);
        ASSERT_FALSE(c.Notas().Eof());
        EXPECT_EQ(c.Notas().FieldByName("ENDERECO_DESTINATARIO")->AsString(), n.endereco);
        c.Notas().Next();
    }
    const std::string texto = TextoDoPdfEdoc(c.Relatorio().ToPdf());
    for (const char* esperado : {"FRIGORIFICO SUL", "NOME/RAZÃO SOCIAL", "DATA DA EMISSÃO", "MUNICÍPIO",
                                 "INFORMAÇÕES COMPLEMENTARES", "Fatura / Duplicata", "BASE DE CÁLCULO DO ICMS",
                                 "Descrição do Produto/Serviço", "RUA DAS FLORES,120"}) {
        SCOPED_TRACE(esperado);
        EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
    }
    for (const char* errado : {"RAZÂO", "EMISSÂO", "MINICIPIO", "INFORMAÇÔ", "Descriçao"}) EXPECT_EQ(texto.find(errado), std::string::npos) << errado;
}

// Every freight mode reads whole in the carrier box of the conference report.
TEST_F(Impressao, ConferenceShowsTheWholeFreightMode) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL"}, {"CIDADE", "Campo Grande"}});
    t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 601},
                                       {"SITUACAO", "D"},
                                       {"CODIGO_EMPRESA", 1},
                                       {"NUMERO_DOCUMENTO", 601},
                                       {"SERIE", "1"},
                                       {"TIPO_DOCUMENTO", 1},
                                       {"NOME_DEST", "MERCADO BOM PRECO LTDA"},
                                       {"VALOR_TOTAL", 1506.37}});
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 5}, {"NUMERO", 601}});
    const struct {
        int modalidade;
        const char* texto;
    } casos[] = {{0, "0-Emitente"}, {1, "1-Dest/Rem"}, {2, "2-Terceiros"}, {9, "9-Sem Frete"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET MODALIDADE_FRETE = " + std::to_string(c.modalidade));
        imp::TConferenciaDanfe conferencia;
        ASSERT_TRUE(conferencia.Abre());
        conferencia.MarcaConferencia();
        const std::string texto = TextoDoPdfEdoc(conferencia.Relatorio().ToPdf());
        EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
    }
}

}  // namespace
