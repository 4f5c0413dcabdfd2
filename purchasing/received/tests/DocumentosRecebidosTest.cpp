// The supplier-document tab's routines on a small register: company 1 with two documents of
// its supplier and one of a carrier, the document manager's parameters, and the stand-ins of
// the distribution package answering downloads and manifestations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "purchasing/received/DocumentosRecebidos.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "purchasing/received/tests/BaseRecebidos.h"
#include "testing/db/DatabaseFixture.h"

namespace {

using namespace recebidos;
using recebidos_teste::DocumentosRecebidosBase;
using xmlimport_teste::Fixture;

// Drops the colours, so tests that care about them read the log's lines directly.
std::vector<std::string> Textos(const LogRecebidos& log) {
    std::vector<std::string> r;
    for (const LinhaLog& l : log.Linhas()) r.push_back(l.texto);
    return r;
}

// Sets the five fields the legend cases vary; the others keep their defaults.
DocumentoRecebido Doc(const char* situacao, const char* mde, const char* xml, const char* evento, const char* conf) {
    DocumentoRecebido d;
    d.situacao = situacao;
    d.mde = mde;
    d.xml = xml;
    d.evento = evento;
    d.confirmada = conf;
    return d;
}

// The cases fix the precedence of the rules. Event "2" confirmed gives Manifestado, but the same
// document with its XML downloaded gives XmlBaixado, and with the confirmation still "N" it falls
// back to Pendente. A cancelled or denied document takes no legend at all and is struck out, even
// with a download and an event.
TEST(CoresDocumentosRecebidos, EachStateItsLegend) {
    struct Caso {
        DocumentoRecebido d;
        Legenda legenda;
        bool riscado;
    };
    const Caso casos[] = {
        {Doc("AUTORIZADA", "Não", "Não", "", "N"), Legenda::Pendente, false},
        {Doc("AUTORIZADA", "Sim", "Não", "2", "S"), Legenda::Manifestado, false},
        {Doc("AUTORIZADA", "Sim", "Não", "CC", "S"), Legenda::Manifestado, false},
        {Doc("AUTORIZADA", "Sim/Confirmado", "Não", "1", "S"), Legenda::ManifestadoConfirmado, false},
        {Doc("AUTORIZADA", "Sim", "Não", "DO", "S"), Legenda::OperacaoNaoRealizada, false},
        {Doc("AUTORIZADA", "Sim", "Não", "4", "S"), Legenda::OperacaoNaoRealizada, false},
        {Doc("AUTORIZADA", "Sim", "Sim", "2", "S"), Legenda::XmlBaixado, false},
        {Doc("AUTORIZADA", "Sim/Confirmado", "Sim", "1", "S"), Legenda::XmlBaixado, false},
        // Manifested but not confirmed by the authority yet.
        {Doc("AUTORIZADA", "Sim", "Não", "2", "N"), Legenda::Pendente, false},
        // A download without any event matches no rule.
        {Doc("AUTORIZADA", "Não", "Sim", "", "S"), Legenda::Nenhuma, false},
        {Doc("autorizada", "Não", "Não", "", "N"), Legenda::Pendente, false},
        // Cancelled or denied: struck out whatever its manifestation.
        {Doc("CANCELADA", "Sim", "Sim", "2", "S"), Legenda::Nenhuma, true},
        {Doc("DENEGADA", "Não", "Não", "", "N"), Legenda::Nenhuma, true},
    };
    for (const Caso& c : casos) {
        const Desenho d = DesenhoDocumento(c.d);
        EXPECT_EQ(d.legenda, c.legenda) << c.d.situacao << " " << c.d.mde << " " << c.d.xml << " " << c.d.evento;
        EXPECT_EQ(d.riscado, c.riscado) << c.d.situacao;
    }
    // The legend carries the meaning and the colour follows from it, so a change of colour has to
    // be made in CorLegenda and here, not in the cases above.
    EXPECT_EQ(CorLegenda(Legenda::Pendente), Cor::Vermelho);
    EXPECT_EQ(CorLegenda(Legenda::Manifestado), Cor::Fucsia);
    EXPECT_EQ(CorLegenda(Legenda::XmlBaixado), Cor::Azul);
    EXPECT_EQ(CorLegenda(Legenda::ManifestadoConfirmado), Cor::Verde);
    EXPECT_EQ(CorLegenda(Legenda::OperacaoNaoRealizada), Cor::Preto);
}

TEST(TicksDocumentosRecebidos, KindsNeverMixAndAllTickBoth) {
    // Two NF-e around one CT-e, the last NF-e cancelled, so that both the mix of kinds and the
    // count of authorised ones can be told apart.
    std::vector<DocumentoRecebido> docs(3);
    docs[0].especie = "NFE";
    docs[1].especie = "CTE";
    docs[2].especie = "NFE";
    docs[2].situacao = "CANCELADA";
    docs[0].situacao = docs[1].situacao = "AUTORIZADA";
    LogRecebidos log;
    docs[0].check = 1;
    EXPECT_TRUE(VerificaEspecieSelecionada(docs, 0, log));
    // The tick is set before the check, which then takes it back when the kind differs from the
    // one ticked already. The earlier tick on the NF-e stays.
    docs[1].check = 1;
    EXPECT_FALSE(VerificaEspecieSelecionada(docs, 1, log));
    EXPECT_EQ(docs[1].check, 0);
    EXPECT_EQ(docs[0].check, 1);
    EXPECT_EQ(Textos(log), std::vector<std::string>{"Não é permitido selecionar NF-e e CTe simultaneamente!"});
    // Ticking all passes over the rule on kinds and takes the cancelled row too: three ticked, two
    // of them authorised.
    MarcaTodosDocumentos(docs, 1);
    EXPECT_EQ(QuantidadeDocumentosSelecionados(docs), 3);
    EXPECT_EQ(QuantidadeAutorizadasSelecionadas(docs), 2);
    // The ticks are now 1, 0, 1, so the inversion must give 0, 1, 0; the cancelled row is inverted
    // like the others.
    docs[1].check = 0;
    InverteSelecaoDocumentos(docs);
    EXPECT_EQ(docs[0].check, 0);
    EXPECT_EQ(docs[1].check, 1);
    EXPECT_EQ(docs[2].check, 0);
}

TEST(VersaoXmlRecebido, NFeByTextCTeByItsRoot) {
    EXPECT_EQ(VersaoXml(Fixture("nfe400_tres_itens.xml"), "NFE"), "4.00");
    EXPECT_EQ(VersaoXml(Fixture("recusa_versao310.xml"), "NFE"), "3.10");
    EXPECT_EQ(VersaoXml("<nfeProc versao=\"3.10\"><NFe><infNFe versao=\"4.00\"/></NFe></nfeProc>", "NFE"), "4.00");
    EXPECT_EQ(VersaoXml("<nfeProc versao=\"2.00\"/>", "NFE"), "2.00");
    EXPECT_EQ(VersaoXml("<nfeProc/>", "NFE"), "");
    EXPECT_EQ(VersaoXml(Fixture("cte300_tres_componentes.xml"), "CTE"), "3.00");
    EXPECT_EQ(VersaoXml(Fixture("cte400.xml"), "CTE"), "4.00");
    EXPECT_EQ(VersaoXml("<cteProc", "CTE"), "");
}

// The carrier's CNPJ goes into the key, and Recebido cuts the issuer from there, so these
// documents count as issued by the carrier.
std::string ChaveCte(std::int64_t n) {
    return xmlimport_teste::Chave("50", xmlimport_teste::kCnpjTransportadora, "57", 1, n);
}

TEST_F(DocumentosRecebidosBase, ListsTheCompanysDocumentsNotEnteredWithTheirLatestEvent) {
    // Inserted in the order a, b, CT-e, so the list must return them as CT-e, b, a.
    xmlimport_teste::NFeGerada a = xmlimport_teste::NFeDeItens(501, 1), b = xmlimport_teste::NFeDeItens(502, 1);
    const std::string ka = xmlimport_teste::ChaveNFe(a), kb = xmlimport_teste::ChaveNFe(b);
    const std::string kc = ChaveCte(77);
    Recebido(ka, "NFE", "1", "N");
    Recebido(kb, "NFE", "3", "S");
    Recebido(kc, "CTE", "1", "S", "<cteProc versao=\"3.00\"><vPrest><vTPrest>850.40</vTPrest></vPrest></cteProc>");
    // Outside the period, of the other company, and one already entered: none listed.
    Recebido(xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(503, 1)), "NFE", "1", "N", "", "29/02/2024");
    // Same date as the listed ones, so only the company, 2 instead of 1, keeps it out.
    Recebido(xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(504, 1)), "NFE", "1", "N", "", "15/03/2024", 2);
    const std::string entrada = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(505, 1));
    Recebido(entrada, "NFE", "1", "S");
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"CODIGO_EMPRESA", 1}, {"CHAVE_ACESSO_NFE", entrada}});
    // Two events for ka: the latest (highest id) counts.
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 1}, {"CHAVE_ACESSO", ka}, {"EVENTO", "2"}});
    // The higher id carries event "1", the confirmation. Were the first row read instead, `mde`
    // would not end in "/Confirmado".
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 2}, {"CHAVE_ACESSO", ka}, {"EVENTO", "1"}});
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", kc}});
    // The carrier is no supplier but a customer (and an entity): the customer's code.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"CGC", "99999999000191"}});
    // Customer 8 and entity 3 hold the same CNPJ, and 8 is expected, so the customer is looked for
    // before the entity. Customer 7 has another CNPJ and a lower code, which catches a search that
    // takes the first row.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"CGC", xmlimport_teste::kCnpjTransportadora}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 3}, {"CPF_CNPJ", xmlimport_teste::kCnpjTransportadora}});

    std::vector<DocumentoRecebido> docs = Lista();
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[0].chave, kc);  // newest row first
    // A producer known only as an entity: the entity's id.
    {
        // This issuer is in neither the supplier nor the customer table. Entity 2 has another
        // number and a lower id, so only a match on the number gives 44.
        const std::string kp = xmlimport_teste::Chave("50", "00012345678909", "55", 1, 61);
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 2}, {"CPF_CNPJ", "99999999000191"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 44}, {"CPF_CNPJ", "00012345678909"}});
        const std::int64_t id = Recebido(kp, "NFE", "1", "N");
        std::vector<DocumentoRecebido> com = Lista();
        ASSERT_EQ(com.size(), 4u);
        ASSERT_TRUE(PorChave(com, kp).codigoClienteFornecedor);
        EXPECT_EQ(*PorChave(com, kp).codigoClienteFornecedor, 44);
        // Removed again so that the last count of this test stays at four: the three documents
        // above and the one from February.
        t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE ID_MDE_CONSULTARETORNO = " + std::to_string(id));
    }
    EXPECT_EQ(docs[2].chave, ka);
    const DocumentoRecebido& da = PorChave(docs, ka);
    // The rows store codes and the list shows words: "1" becomes AUTORIZADA and "3", on the second
    // document, CANCELADA.
    EXPECT_EQ(da.situacao, "AUTORIZADA");
    EXPECT_EQ(da.mde, "Sim/Confirmado");
    EXPECT_EQ(da.mdeDescricao, "Confirmação da Operação");
    EXPECT_EQ(da.xml, "Não");
    EXPECT_EQ(da.nomeEmitente, "EMBALAGENS SERRA AZUL LTDA");
    ASSERT_TRUE(da.codigoClienteFornecedor);
    EXPECT_EQ(*da.codigoClienteFornecedor, 10);
    EXPECT_EQ(*da.valorTotal, xmlimport_teste::R("1234.56"));
    EXPECT_EQ(da.multiCte, "Não");
    const DocumentoRecebido& db_ = PorChave(docs, kb);
    EXPECT_EQ(db_.situacao, "CANCELADA");
    EXPECT_EQ(db_.mde, "Não");
    EXPECT_EQ(db_.xml, "Sim");
    const DocumentoRecebido& dc = PorChave(docs, kc);
    // Neither the customer nor the entity row was given a name, yet the code is still found.
    EXPECT_EQ(dc.nomeEmitente, "<NÃO IDENTIFICADO>");
    ASSERT_TRUE(dc.codigoClienteFornecedor);
    EXPECT_EQ(*dc.codigoClienteFornecedor, 8);
    ASSERT_TRUE(dc.valorTotal);
    // The register holds no total for a CT-e, so this value can only have been read from `vTPrest`
    // in its XML.
    EXPECT_EQ(*dc.valorTotal, xmlimport_teste::R("850.40"));
    EXPECT_EQ(dc.multiCte, "Sim");
    // Without the date filter the earlier one comes too.
    EXPECT_EQ(ListaDocumentosRecebidos(1, core::EncodeDate(2024, 3, 1), core::EncodeDate(2024, 3, 31), true).size(), 4u);
}

TEST_F(DocumentosRecebidosBase, ConnectionParametersCheckedAndTheUrlBuilt) {
    struct Caso {
        const char* host;
        std::string url;
    };
    // A host without a scheme gets http, an https one is kept, and the whole host is put in lower
    // case. The port of the parameters, 8080, is added in each case.
    for (const Caso& c : {Caso{"edoc.exemplo.com.br", "http://edoc.exemplo.com.br:8080"},
                          Caso{"https://edoc.exemplo.com.br", "https://edoc.exemplo.com.br:8080"},
                          Caso{"HTTP://Edoc.Exemplo.com.br", "http://edoc.exemplo.com.br:8080"}}) {
        // Replaces the row on every turn, with a delimiter other than the default to show that it
        // is read from the table.
        Parametros(c.host, ";");
        LogRecebidos log;
        const ParametrosGerenciador p = ConectaGerenciador(1, log);
        EXPECT_EQ(p.serverUrl, c.url);
        EXPECT_EQ(p.delimitador, ";");
        EXPECT_EQ(Textos(log), std::vector<std::string>{"Conectado no e-Doc (" + c.url + "). CNPJ: 03456789000188"});
    }
    // Each company's parameters with its own CNPJ.
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"XML_HOST", "filial"}, {"XML_PORTA", 81},
                                      {"XML_GRUPO", "FILIAL"}, {"XML_USUARIO", "f"}, {"XML_SENHA", "x"},
                                      {"EDOC_DELIMITADOR", "|"}});
    {
        LogRecebidos log;
        // Asking for company 2 and then for 1 shows that nothing is kept from the call before. The
        // CNPJ comes from the company's row with its punctuation removed.
        EXPECT_EQ(ConectaGerenciador(2, log).cnpj, "04567812000174");
        EXPECT_EQ(ConectaGerenciador(1, log).cnpj, "03456789000188");
    }
    // An empty delimiter is reported, "|" is taken, and with the host missing too the
    // connection fails after listing both.
    t.Exec("UPDATE KORVA_NFE.PARAMETROS SET EDOC_DELIMITADOR = NULL, XML_HOST = NULL");
    LogRecebidos log;
    try {
        ConectaGerenciador(1, log);
        FAIL() << "sem host";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "Atenção! Host não configurado para CNPJ 03456789000188");
    }
    // Both lines must be in the log although the call threw: the checks run to the end before the
    // connection is given up, so the clerk sees all that is missing at once.
    EXPECT_EQ(Textos(log), (std::vector<std::string>{"Atenção! Host não configurado!",
                                                     "Atenção! Delimitador não configurado!"}));
    // The password never reaches the log.
    for (const LinhaLog& l : log.Linhas()) EXPECT_EQ(l.texto.find("s3nh4"), std::string::npos);
}

TEST_F(DocumentosRecebidosBase, ForcedDownloadLinePerResult) {
    const std::string comXml = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(601, 1));
    const std::string semXml = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(602, 1));
    const std::string jaExportado = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(603, 1));
    const std::string cancelado = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(604, 1));
    // The four cover a file waiting, no file, a file already exported and a cancelled note. They
    // are listed from the last inserted to the first.
    Recebido(comXml, "NFE", "1", "N", "<nfeProc versao=\"4.00\"/>");
    Recebido(semXml, "NFE", "1", "N");
    Recebido(jaExportado, "NFE", "1", "S", "<nfeProc versao=\"4.00\"/>");
    Recebido(cancelado, "NFE", "3", "N", "<nfeProc versao=\"4.00\"/>");
    std::vector<DocumentoRecebido> docs = Lista();
    MarcaTodosDocumentos(docs, 1);
    // The view's order is the list's, newest first.
    LogRecebidos log;
    // True because at least one XML came in, even though another was not available.
    EXPECT_TRUE(ForcaDownload(1, docs, log));
    // The cancelled note, first in the list, leaves no line. The exported one reports success
    // without a request line, and the other two each give a request and its result.
    EXPECT_EQ(Textos(log), (std::vector<std::string>{
                               "Conectado no e-Doc (http://edoc.exemplo.com.br:8080). CNPJ: 03456789000188",
                               "XML exportado com sucesso!",
                               "Solicitando XML a Sefaz da chave '" + semXml + "'. Aguarde...",
                               "XML não disponível ou com mais 6 meses de emissão.",
                               "Solicitando XML a Sefaz da chave '" + comXml + "'. Aguarde...",
                               "XML exportado com sucesso!",
                               "Pelo menos um XML foi recebido, atualize a pesquisa (F3), e importe Notas de Entrada."}));
    EXPECT_EQ(log.Linhas()[3].cor, Cor::Vermelho);
    EXPECT_EQ(log.Linhas()[5].cor, Cor::Verde);
    // The cancelled one was not asked for and stays as it was.
    EXPECT_EQ(t.Scalar("SELECT XML_DOWNLOAD FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + cancelado + "'").Text(),
              "N");
    EXPECT_EQ(t.Scalar("SELECT XML_DOWNLOAD FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" + comXml + "'").Text(),
              "S");
    // A file the distribution marked unreadable says so with the authority's answer.
    t.Exec("UPDATE KORVA_FIS.MDE_CONSULTARETORNO SET ARQUIVO_XML_INVALIDO = 1, WEBSERVICE_RETORNO = ' Schema invalido' "
           "WHERE CHAVE = '" + semXml + "'");
    // Only the key without a file stays ticked, so nothing can be received and the call must
    // return false.
    for (DocumentoRecebido& d : docs) d.check = d.chave == semXml ? 1 : 0;
    EXPECT_FALSE(ForcaDownload(1, docs, log));
    // The answer is joined straight to the message; the space between them is the one stored in
    // front of the answer.
    EXPECT_EQ(Textos(log).back(), "XML não disponível! Schema invalido");
    // With manifestation events, the answer to the key's latest one.
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 1}, {"CHAVE_ACESSO", semXml}, {"EVENTO", "2"},
                                               {"WEBSERVICE_RETORNO", " antiga"}});
    // The second event of this key must win over its first and over " Schema invalido", still
    // stored on the document. The third has the highest id of all but belongs to another key, so
    // the search has to be limited to the key.
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 2}, {"CHAVE_ACESSO", semXml}, {"EVENTO", "1"},
                                               {"WEBSERVICE_RETORNO", " Rejeicao: XML em processamento"}});
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 3}, {"CHAVE_ACESSO", comXml}, {"EVENTO", "2"},
                                               {"WEBSERVICE_RETORNO", " de outra chave"}});
    EXPECT_FALSE(ForcaDownload(1, docs, log));
    EXPECT_EQ(Textos(log).back(), "XML não disponível! Rejeicao: XML em processamento");
}

TEST_F(DocumentosRecebidosBase, DownloadCountsOnlyAuthorisedUpToFifty) {
    std::vector<DocumentoRecebido> docs(52);
    for (std::size_t i = 0; i < docs.size(); ++i) {
        docs[i].chave = std::to_string(i);
        // Rows 0 to 50 are authorised, 51 of them and one over the limit; row 51 is cancelled.
        docs[i].situacao = i < 51 ? "AUTORIZADA" : "CANCELADA";
        docs[i].check = 1;
    }
    LogRecebidos log;
    EXPECT_FALSE(ForcaDownload(1, docs, log));
    EXPECT_EQ(Textos(log), std::vector<std::string>{"Selecione no mímino 1 chave e no máximo 50 chaves."});
    EXPECT_EQ(N("SELECT COUNT(*) FROM KORVA_FIS.MDE_CONSULTARETORNO WHERE XML_DOWNLOAD IS NOT NULL"), 0);
    // 50 authorised and the cancelled one pass the count (and reach the parameters).
    docs[0].check = 0;
    t.Exec("DELETE FROM KORVA_NFE.PARAMETROS");
    // With the parameters deleted the connection must throw, and that is the sign that the count
    // was accepted. There are still 51 ticks, so the cancelled one cannot have been counted.
    EXPECT_THROW(ForcaDownload(1, docs, log), core::Exception);
}

TEST_F(DocumentosRecebidosBase, ManifestationSendsTheEventAndReadsTheAnswer) {
    // The numbers are positions in EventosManifesto, the same ones EnviaManifestacao takes, so
    // reordering that table changes what is offered and sent.
    EXPECT_EQ(EventosOferecidos("CTE"), std::vector<int>{4});
    EXPECT_EQ(EventosOferecidos("NFE"), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_STREQ(EventosManifesto()[4].texto, "Desacordo");

    const std::string ka = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(701, 1));
    const std::string kb = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(702, 1));
    Recebido(ka, "NFE", "1", "N");
    Recebido(kb, "NFE", "3", "N");
    std::vector<DocumentoRecebido> docs = Lista();
    LogRecebidos log;
    // Nothing is ticked yet, so there is no key to send.
    EXPECT_TRUE(ChavesParaManifestar(docs, log).empty());
    MarcaTodosDocumentos(docs, 1);
    const std::vector<std::string> chaves = ChavesParaManifestar(docs, log);
    // The keys keep the order of the list, newest first.
    EXPECT_EQ(chaves, (std::vector<std::string>{kb, ka}));  // a cancelled one is sent too

    // "Confirmação da Operação" sends type 1 and no justification.
    EnviaManifestacao(1, {ka}, "NFE", 1, "motivo digitado", log);
    EXPECT_EQ(Textos(log), (std::vector<std::string>{
                               "Conectado no e-Doc (http://edoc.exemplo.com.br:8080). CNPJ: 03456789000188",
                               "Chave: " + ka, "Enviando MDe a Sefaz...", "Operação executada com sucesso!"}));
    EXPECT_EQ(t.Scalar("SELECT EVENTO FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + ka + "'").Text(), "1");
    // The typed reason is dropped for this event. The column may come back null or as an empty
    // text, and both count as no justification.
    EXPECT_TRUE(t.Scalar("SELECT JUSTIFICATIVA FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + ka + "'")
                    .IsNull() ||
                t.Scalar("SELECT JUSTIFICATIVA FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + ka + "'")
                    .Text()
                    .empty());
    // "Desconhecimento da Operação" carries the text; the same event twice is a duplicate.
    EnviaManifestacao(1, {kb, "  "}, "NFE", 2, "nao reconhecemos", log);
    // The blank entry after the key stands for an empty line of the dialog's text and must not
    // stop the real key from being sent.
    EXPECT_EQ(t.Scalar("SELECT JUSTIFICATIVA FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + kb + "'").Text(),
              "nao reconhecemos");
    // The rejection gives two lines, a plain message and then the raw answer. No line of the
    // earlier sends is left, so each call starts the log afresh.
    EnviaManifestacao(1, {kb}, "NFE", 2, "", log);
    EXPECT_EQ(Textos(log), (std::vector<std::string>{
                               "Conectado no e-Doc (http://edoc.exemplo.com.br:8080). CNPJ: 03456789000188",
                               "Chave: " + kb, "Enviando MDe a Sefaz...", "Essa operação já foi executada!",
                               "REJEITADA|573|Rejeicao: Duplicidade de evento"}));
    // After the confirmation the list shows it manifested and confirmed, in green.
    docs = Lista();
    EXPECT_EQ(DesenhoDocumento(PorChave(docs, ka)).legenda, Legenda::ManifestadoConfirmado);
    // A delimiter other than the answer's does not read as success.
    Parametros("edoc.exemplo.com.br", ";");
    // The answer still comes with "|" while the parameters now say ";", so it cannot be split and
    // no result line is expected after the connection.
    const std::string kc = ChaveCte(88);
    Recebido(kc, "CTE", "1", "N");
    EnviaManifestacao(1, {kc}, "CTE", 4, "valor divergente", log);
    EXPECT_EQ(Textos(log), std::vector<std::string>{
                               "Conectado no e-Doc (http://edoc.exemplo.com.br:8080). CNPJ: 03456789000188"});
    // The event was recorded all the same, as "X" for item 4, so a log without a result does not
    // mean that nothing was sent.
    EXPECT_EQ(t.Scalar("SELECT EVENTO FROM KORVA_NFE.HISTORICO_MANIFESTO WHERE CHAVE_ACESSO = '" + kc + "'").Text(), "X");
}

// "&Gerar Nota Entrada" over documents of the fixture generator.
class GeraNotas : public DocumentosRecebidosBase {
protected:
    // Stands in for the import window: each document handed over is kept here, and an empty list
    // means that no window would have opened.
    std::vector<Entrega> abertas;
    AbreImportacao Abre() {
        return [this](const Entrega& e) { abertas.push_back(e); };
    }
    std::string NFe(std::int64_t numero, const std::string& emitente = xmlimport_teste::kCnpjFornecedor,
                    const char* download = "S") {
        xmlimport_teste::NFeGerada n = xmlimport_teste::NFeDeItens(numero, 2);
        // The issuer must be set before the key is built, because the key contains it. The file is
        // stored even when `download` is "N".
        n.emitente = emitente;
        const std::string chave = xmlimport_teste::ChaveNFe(n);
        Recebido(chave, "NFE", "1", download, xmlimport_teste::GeraNFe(n));
        return chave;
    }
};

TEST_F(GeraNotas, CountsRefusedBeforeAnyWork) {
    // Eleven authorised notes are over the limit of 10 whether or not the cancelled twelfth is
    // counted.
    std::vector<DocumentoRecebido> docs(12);
    for (auto& d : docs) d.situacao = "AUTORIZADA", d.check = 1, d.xml = "Sim";
    docs[11].situacao = "CANCELADA";
    LogRecebidos log;
    EXPECT_FALSE(GeraNotasEntrada(1, docs, log, Abre()));
    EXPECT_EQ(Textos(log), std::vector<std::string>{"Não é permitido selecionar mais que 10 notas simultaneamente!"});
    MarcaTodosDocumentos(docs, 0);
    // Cleared so that the next check sees only the line for an empty selection.
    log.Limpa();
    EXPECT_FALSE(GeraNotasEntrada(1, docs, log, Abre()));
    EXPECT_EQ(Textos(log), std::vector<std::string>{"Nenhuma nota foi selecionada para gerar a entrada!"});
    EXPECT_TRUE(abertas.empty());
}

TEST_F(GeraNotas, EachDocumentCheckedThenHandedOver) {
    const std::string boa = NFe(801);
    // A supplier of a lower code whose entity is another: not the issuer.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 499}, {"CPF_CNPJ", "11222333000181"}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 5}, {"ID_ENTIDADE", 499}, {"CGC", "11222333000181"}});
    std::vector<DocumentoRecebido> docs = Lista();
    MarcaTodosDocumentos(docs, 1);
    LogRecebidos log;
    EXPECT_TRUE(GeraNotasEntrada(1, docs, log, Abre()));
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].chave, boa);
    // Supplier 5 comes before 10 by code but has another CNPJ, so 10 shows that the supplier was
    // matched by the issuer.
    EXPECT_EQ(abertas[0].fornecedor, 10);
    EXPECT_EQ(abertas[0].ufEmpresa, "MS");
    EXPECT_EQ(abertas[0].especie, "NFE");
    EXPECT_NE(abertas[0].xml.find("<infNFe"), std::string::npos);
    // Success adds nothing to the log; lines there mean a refusal or a download.
    EXPECT_TRUE(log.Linhas().empty());
}

TEST_F(GeraNotas, RefusalsEachWithItsLine) {
    // `prepara` captures the fixture to insert rows, so it needs std::function; `linha` captures
    // nothing and fits a plain function pointer.
    struct Caso {
        const char* nome;
        std::function<std::string()> prepara;
        std::string (*linha)(const std::string& chave);
    };
    const Caso casos[] = {
        {"versao 3.10",
         [&] {
             // The key is taken from the file itself: the 7 skipped characters are `Id="NFe`, and
             // the 44 after them are the key. The row and the XML therefore agree, and the version
             // is the only reason left to refuse.
             const std::string x = Fixture("recusa_versao310.xml");
             const auto i = x.find("Id=\"NFe") + 7;
             const std::string chave = x.substr(i, 44);
             Recebido(chave, "NFE", "1", "S", x);
             return chave;
         },
         [](const std::string& k) {
             return "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " + k;
         }},
        {"sem xml",
         [&] {
             // Marked as downloaded but stored without a file, so the import fails when it tries
             // to read the XML.
             const std::string chave = xmlimport_teste::ChaveNFe(xmlimport_teste::NFeDeItens(811, 1));
             Recebido(chave, "NFE", "1", "S");
             return chave;
         },
         [](const std::string& k) { return "Erro ao importar XML: Operation aborted - Chave de Acesso: " + k; }},
        {"fornecedor desconhecido", [&] { return NFe(812, xmlimport_teste::kCnpjOutraEmpresa); },
         [](const std::string& k) { return "Fornecedor não cadastrado! Chave de Acesso: " + k; }},
        {"ja lancada",
         [&] {
             // The note is valid and its supplier known; the entry with the same key is what stops
             // it, and the message quotes that entry's number and date.
             const std::string chave = NFe(813);
             t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 9}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 813},
                                                 {"DATA_ENTRADA", "18/03/2024"}, {"CHAVE_ACESSO_NFE", chave}});
             return chave;
         },
         [](const std::string& k) {
             return "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\rDocumento: 813\r"
                    "Data de Entrada: 18/03/2024\rChave de Acesso: " + k;
         }},
    };
    for (const Caso& c : casos) {
        // The rows of the case before would otherwise stay, and a note already entered could hide
        // the refusal expected next. The deletes must come before `prepara`.
        t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
        t.Exec("DELETE FROM KORVA_FIS.MDE_XMLNFE");
        t.Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        const std::string chave = c.prepara();
        // The document entered already is no longer listed: hand it over by its key.
        LogRecebidos log;
        abertas.clear();
        EXPECT_FALSE(ImportaDocumento(1, chave, "NFE", log, Abre())) << c.nome;
        ASSERT_FALSE(log.Linhas().empty()) << c.nome;
        // Compares the last line, since others may come before the refusal.
        EXPECT_EQ(log.Linhas().back().texto, c.linha(chave)) << c.nome;
        EXPECT_EQ(log.Linhas().back().cor, Cor::Vermelho) << c.nome;
        EXPECT_TRUE(abertas.empty()) << c.nome;
    }
}

// By its key: a document downloaded that is not the authorisation of its key is refused
// with its reason in red and never reaches the import window.
TEST_F(GeraNotas, ADocumentNotAuthorisedForItsKeyIsRefusedByKey) {
    xmlimport_teste::NFeGerada n = xmlimport_teste::NFeDeItens(820, 2);
    const std::string chave = xmlimport_teste::ChaveNFe(n);
    // All the variants share one key, so the earlier row and file are deleted each time and the
    // key leads to just one document.
    for (const auto& c : xmlimport_teste::NFesNaoAutorizadas(xmlimport_teste::GeraNFe(n), chave)) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIS.MDE_CONSULTARETORNO");
        t.Exec("DELETE FROM KORVA_FIS.MDE_XMLNFE");
        Recebido(chave, "NFE", "1", "S", c.texto);
        LogRecebidos log;
        abertas.clear();
        EXPECT_FALSE(ImportaDocumento(1, chave, "NFE", log, Abre()));
        ASSERT_FALSE(log.Linhas().empty());
        // Only the beginning is compared, because the message may go on after the reason.
        EXPECT_EQ(log.Linhas().back().texto.substr(0, c.recusa.size()), c.recusa);
        EXPECT_EQ(log.Linhas().back().cor, Cor::Vermelho);
        EXPECT_TRUE(abertas.empty());
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").Integer(), 0);
}

TEST_F(GeraNotas, ARefusalOnTheSecondOfThreeLeavesTheThird) {
    const std::string primeira = NFe(821);
    const std::string segunda = NFe(822, xmlimport_teste::kCnpjOutraEmpresa);
    const std::string terceira = NFe(823);
    std::vector<DocumentoRecebido> docs = Lista();
    // The view's order: oldest row last, so put them in key order of insertion.
    std::reverse(docs.begin(), docs.end());
    MarcaTodosDocumentos(docs, 1);
    LogRecebidos log;
    // The refusal ends the run: the first note stays handed over, the second gives the one line in
    // the log, and the third is not reached.
    EXPECT_FALSE(GeraNotasEntrada(1, docs, log, Abre()));
    ASSERT_EQ(abertas.size(), 1u);
    EXPECT_EQ(abertas[0].chave, primeira);
    EXPECT_EQ(Textos(log), std::vector<std::string>{"Fornecedor não cadastrado! Chave de Acesso: " + segunda});
    (void)terceira;
}

TEST_F(GeraNotas, NotDownloadedOrDeniedRowsSkipped) {
    // Its file is in the register but the row says not downloaded, so the run has to force a
    // download first.
    const std::string baixar = NFe(831, xmlimport_teste::kCnpjFornecedor, "N");
    const std::string negada = NFe(832);
    t.Insert("KORVA_NFE.HISTORICO_MANIFESTO", {{"ID_HISTORICO_MANIFESTO", 1}, {"CHAVE_ACESSO", negada}, {"EVENTO", "DO"}});
    std::vector<DocumentoRecebido> docs = Lista();
    MarcaTodosDocumentos(docs, 1);
    LogRecebidos log;
    // True although nothing was opened: a skipped row does not count as a failure and does not
    // stop the rows after it, unlike a refusal by the import itself.
    EXPECT_TRUE(GeraNotasEntrada(1, docs, log, Abre()));
    EXPECT_TRUE(abertas.empty());
    // The denied one (newest, first in the view) is refused; the download forced for the other
    // starts the log again, as the tab always has, and then reports it not found.
    const std::vector<std::string> l = Textos(log);
    // Guards the index below, which would wrap round on a shorter log.
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[l.size() - 2], "XML não encontrado! Chave de acesso: " + baixar);
    EXPECT_EQ(l.back(), "Não foi gerado Entrada para a Chave de acesso: " + baixar);
    EXPECT_EQ(std::count(l.begin(), l.end(), "Não foi gerado Entrada para a Chave de acesso: " + negada), 0);
    // Both were skipped, and the denied one was refused before the download cleared the log.
    GeraNotasEntrada(1, {docs[0]}, log, Abre());
    EXPECT_EQ(Textos(log), (std::vector<std::string>{
                               "Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da "
                               "Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " + negada,
                               "Não foi gerado Entrada para a Chave de acesso: " + negada}));
    EXPECT_TRUE(abertas.empty());
}

}  // namespace
