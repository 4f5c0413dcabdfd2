// The CT-e's cancellation, XML export and e-mail against the loopback fake of the
// document-manager server: the selection checks, what the request carries, what an
// accepted or refused reply leaves on the CT-e, and who gets the e-mail.
#include "edoc/cte/CancelamentoCTe.h"
#include "edoc/cte/EnvioCTe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/core/Text.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/files/TempDir.h"

namespace {

using V = db::Value;
using edoc::cte::CTeAcao;
namespace fs = std::filesystem;

// Builds a 44-digit access key for a document number. For 901 the padded number is 000000901 and
// its last four digits 0901 go in again after four zeros. The number must have at most nine
// digits, because the padding length 9 - size is unsigned.
std::string Chave(int n) {
    std::string numero = std::to_string(n);
    numero = std::string(9 - numero.size(), '0') + numero;
    return "502612112223330001445700" + std::string("1") + numero + "1" + "0000" + numero.substr(5) + "5";
}

// Number and key both follow from the id: id 1 gives 901 and Chave(901), the document that the
// fixture below registers. A forma of 3 makes a SCAN CT-e, which the cancellation check refuses.
CTeAcao Acao(int id, const std::string& situacao, int forma = 1) {
    CTeAcao c;
    c.id_cte = id;
    c.numero = std::to_string(900 + id);
    c.situacao = situacao;
    c.formaEmissao = forma;
    c.chave = Chave(900 + id);
    return c;
}

// Each check returns the text of its refusal, or an empty string when the selection may go on.
// Only the cancellation check takes the emission mode, so the SCAN cases expect nothing from the
// other two.
TEST(CancelamentoCTeRegras, SelectionChecksOfCancelExportAndEmail) {
    struct Caso {
        const char* nome;
        std::vector<CTeAcao> selecao;
        int modo;
        std::string cancela, exporta, email;
    };
    // The trailing blank belongs to the message, and the comparison is exact.
    const std::string naoCancela = " pois somente é permitido o cancelamento de CTe Autorizadas! ";
    const std::string scan = "Atenção! Para prosseguir altere o modo de emissão para SCAN, pois existe CTe selecionada "
                             "transmitida em Contigência SCAN ";
    // In the mixed case the checks disagree on purpose: cancelling refuses both 902 (in entry) and
    // 903 (already cancelled), joined by a comma, while export and e-mail refuse 902 alone because
    // a cancelled CT-e may still be exported or mailed.
    const std::vector<Caso> casos = {
        {"authorised", {Acao(1, "A"), Acao(2, "A")}, 1, "", "", ""},
        {"empty", {}, 1, edoc::cte::kSelecioneUmaCTe, edoc::cte::kSelecioneUmaCTe, edoc::cte::kSelecioneUmaCTe},
        {"in entry and cancelled",
         {Acao(1, "A"), Acao(2, "D"), Acao(3, "C")},
         1,
         "Não é permitido o cancelamento da(s) CTe(s) 902,903" + naoCancela,
         "A(s) CTe(s) 902 selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
         "Autorizadas ou Canceladas! ",
         "Para a(s) cte(s) 902 selecionada(s) não é permitido envio de email! Somente é permitido enviar e-mail de "
         "CTes Autorizadas ou Canceladas! "},
        // No item of the CT-e mode box is SCAN: such a selection is always refused.
        {"scan in normal mode", {Acao(1, "A", 3)}, 1, scan, "", ""},
        {"scan in FS-DA mode", {Acao(1, "A", 3)}, 5, scan, "", ""},
        {"scan in SVC-SP mode", {Acao(1, "A", 3)}, 8, scan, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(edoc::cte::verificaSelecaoCancelamentoCTe(c.selecao, c.modo), c.cancela);
        EXPECT_EQ(edoc::cte::verificaSelecaoExportaXMLCTe(c.selecao), c.exporta);
        EXPECT_EQ(edoc::cte::verificaSelecaoReenviarEmailCTe(c.selecao), c.email);
    }
}

TEST(CancelamentoCTeRegras, RepliesAndTheCancellationEvent) {
    // Only the first two delimiters split the reply. Whatever follows is the message, so a
    // delimiter inside it is kept, as in "registrado|vinculado".
    const auto r = edoc::cte::lerRetornoCancelamentoCTe("135260000012345|135|Evento registrado|vinculado", "|");
    EXPECT_EQ(r.protocolo, "135260000012345");
    EXPECT_EQ(r.cStat, "135");
    EXPECT_EQ(r.mensagem, "Evento registrado|vinculado");
    // The delimiter is an argument and not fixed to the bar: the same layout is read with a
    // semicolon.
    EXPECT_EQ(edoc::cte::lerRetornoCancelamentoCTe("123;101;Cancelamento homologado", ";").cStat, "101");

    // In both replies that yield XML it begins after nine characters; "XMLCANC=|" and "123456789"
    // have the same length, so the marker's text does not matter. What comes after the closing
    // tag, such as the last bar, is cut off.
    struct Caso {
        std::string resposta, xml;
    } casos[] = {
        {"XMLCANC=|<procEventoCTe><a/></procEventoCTe>|", "<procEventoCTe><a/></procEventoCTe>"},
        {"123456789<procEventoCTe/>x</procEventoCTe>", "<procEventoCTe/>x</procEventoCTe>"},
        {"XMLCANC=|<procEventoCTe><a/>", ""},  // not closed: no XML rather than a piece
        {"short", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        EXPECT_EQ(edoc::cte::extrairEventoCancelamento(c.resposta), c.xml);
    }
}

// The role is an index into the five parties: role 3 gives id 103 and "Parte 3". Roles -1 and 5
// lie just outside the array and must give id 0 and an empty name instead of being used as an
// index.
TEST(CancelamentoCTeRegras, TheEmailGoesToThePartyThatPays) {
    CTeAcao c = Acao(1, "A");
    for (int papel = 0; papel < 5; ++papel) {
        c.idParte[std::size_t(papel)] = 100 + papel;
        c.nomeParte[std::size_t(papel)] = "Parte " + std::to_string(papel);
    }
    for (int papel : {-1, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(papel);
        c.tomadorPapel = papel;
        const auto [id, nome] = edoc::cte::destinatarioEmailCTe(c);
        const bool conhecido = papel >= 0 && papel <= 4;
        EXPECT_EQ(id, conhecido ? 100 + papel : 0);
        EXPECT_EQ(nome, conhecido ? "Parte " + std::to_string(papel) : "");
    }
}

// An authorised CT-e (id 1, number 901) of a carrier in MS, known to the fake.
class CancelamentoCTe : public ::testing::Test {
protected:
    CancelamentoCTe() : cancelamento_(manager_) {}

    void SetUp() override {
        // The offset is found through the company's state: the company is in MS, so the
        // cancellation request must carry -04:00 in its fuso field.
        db_.Insert("KORVA_MAT.ESTADO", {{"UF", V("MS")}, {"FUSO_HORARIO", V("-04:00")}});
        db_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)}, {"UF", V("MS")}, {"CGC", V("11222333000144")}});
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)}, {"EDOC_GRUPO", V("Grupo")}});
        // Category 1 is the usual one, whose CT-e are cancelled at the server. Category 2 marks
        // documents issued outside the system, and a test moves the CT-e there to see that no
        // request is made.
        db_.Insert("KORVA_FIS.CATEGORIA_CTE", {{"ID_CATEGORIA_CTE", V(1)}, {"DOCUMENTO_EMITIDO_FORA_SISTEMA", V(0)}});
        db_.Insert("KORVA_FIS.CATEGORIA_CTE", {{"ID_CATEGORIA_CTE", V(2)}, {"DOCUMENTO_EMITIDO_FORA_SISTEMA", V(1)}});
        db_.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(1)},
                                     {"CODIGO_EMPRESA", V(1)},
                                     {"SITUACAO", V("A")},
                                     {"FECHADO", V(1)},
                                     {"ID_CATEGORIA_CTE", V(1)},
                                     {"EMITENTE_CNPJ", V("11222333000144")},
                                     {"CHAVE_ACESSO", V(Chave(901))},
                                     {"NUMERO_DOCUMENTO", V(901)},
                                     {"NUMERO_PROTOCOLO", V("150260000000001")}});
        // The fake must know the document under the same key and protocol as the database row, or
        // the cancellation and the export would find nothing at the server.
        fake_edoc::Documento d;
        d.chave = Chave(901);
        d.protocolo = "150260000000001";
        d.dataAutorizacao = "10/03/2026 10:00:00";
        fake_.DefineDocumento(d);
        // Points the manager at the address and port that the fake reports. The bar set as
        // delimiter is also the one used in the scripted replies further down.
        edoc::ParametrosManager p;
        p.edoc_host = fake_.Host();
        p.edoc_porta = std::to_string(fake_.Porta());
        p.edoc_grupo = "Grupo";
        p.edoc_usuario = "usuario";
        p.edoc_senha = "senha";
        p.edoc_delimitador = "|";
        p.cnpj = "11222333000144";
        manager_.configurarConexaoManager(p);
        manager_.abaAtual = [] { return edoc::AbaManager::CTe; };
        manager_.descricaoSituacao = [](const std::string& c) { return "sit " + c; };
        cancelamento_.log = [this](const std::string& t, ui::TColor c) { log_.push_back({t, c}); };
        cancelamento_.aviso = [this](const std::string& t) { avisos_.push_back(t); };
        cancelamento_.erro = [this](const std::string& t) { erros_.push_back(t); };
        // Answers the dialog beforehand, so cancelarCTe can run through in a test. The
        // justification has an accented letter and an ampersand on purpose: sent without encoding,
        // the ampersand would end the form field.
        cancelamento_.confirmado = true;
        cancelamento_.justificativa = "Frete lançado em duplicidade & refeito";
    }

    // Turns NULL into an empty string, so a test can ask for empty(). The argument is pasted into
    // the SELECT and may be an expression, as with TO_CHAR over the cancellation date.
    std::string Cte(const std::string& coluna) {
        const V v = db_.Scalar("SELECT " + coluna + " FROM KORVA_FIS.CTE WHERE ID_CTE = 1");
        return v.IsNull() ? std::string() : v.Text();
    }
    // Filters by path, so other requests to the fake do not disturb the counts, and keeps the
    // order in which the fake lists them, on which the index checks rely.
    std::vector<fake_edoc::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> v;
        for (const auto& r : fake_.Requisicoes())
            if (r.caminho == caminho) v.push_back(r);
        return v;
    }
    // Compares the whole line; LogouEmVermelho below searches for a part of it, for messages whose
    // surrounding text is not fixed here.
    bool Logou(const std::string& texto, ui::TColor cor) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) { return l.first == texto && l.second == cor; });
    }
    std::string Texto(const std::string& sql) { return core::Trim(db_.Scalar(sql).Text()); }
    bool LogouEmVermelho(const std::string& parte) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) {
            return l.second == ui::clRed && l.first.find(parte) != std::string::npos;
        });
    }
    // A billing (FA) or other address of the paying party, entity 40.
    void Email(int id, const std::string& email, const std::string& tipo) {
        // Entity 40 is inserted on the first call only, so a test can give the same party several
        // addresses by calling this again.
        if (db_.Scalar("SELECT COUNT(*) FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = 40") == V(0))
            db_.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", V(40)}, {"NOME", V("Frigorífico Destino")}});
        db_.Insert("KORVA_VEN.ENTIDADE_EMAIL",
                   {{"ID_ENTIDADE_EMAIL", V(id)}, {"ID_ENTIDADE", V(40)}, {"EMAIL", V(email)}, {"TIPO_MAIL", V(tipo)}});
    }

    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc fake_;
    // Must stay above cancelamento_: members are built in the order of their declaration, and the
    // constructor passes this one to it.
    edoc::TManagerEdoc manager_;
    edoc::cte::TCancelamentoCTe cancelamento_;
    std::vector<std::pair<std::string, ui::TColor>> log_;
    std::vector<std::string> avisos_, erros_;
};

// The accepted cancellation: the request's encoded fields, then the CT-e cancelled with
// its protocol, justification, user, event XML and date.
TEST_F(CancelamentoCTe, AcceptedCancellationRecordsItAll) {
    EXPECT_TRUE(cancelamento_.cancelarCTe(1));
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/cancela");
    // Ends the test if there is not exactly one request, because the checks below index the first.
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].metodo, "POST");
    EXPECT_EQ(pedidos[0].Campo("ChaveNota"), Chave(901));
    // The field is compared after the fake has decoded it, so equality shows that the accent and
    // the ampersand survived the encoding.
    EXPECT_EQ(pedidos[0].Campo("Justificativa"), "Frete lançado em duplicidade & refeito");
    EXPECT_EQ(pedidos[0].Campo("fuso"), "-04:00");
    EXPECT_EQ(pedidos[0].Campo("CNPJ"), "11222333000144");
    EXPECT_EQ(pedidos[0].Campo("Grupo"), "Grupo");

    // Read after the cancellation, because the fake assigns the cancellation protocol when it
    // accepts the request; the value is compared with the CT-e's column and looked up in the event
    // XML.
    const auto doc = fake_.BuscaDocumento(Chave(901));
    ASSERT_TRUE(doc);
    EXPECT_EQ(Cte("SITUACAO"), "C");
    EXPECT_EQ(Cte("NUMERO_PROTOCOLO_CANCELAMENTO"), doc->protocoloCancelamento);
    EXPECT_EQ(Cte("JUSTIFICATIVA_CANCELAMENTO"), "Frete lançado em duplicidade & refeito");
    EXPECT_FALSE(Cte("USUARIO_CANCELAMENTO").empty());
    EXPECT_FALSE(db_.Scalar("SELECT DATA_CANCELAMENTO FROM KORVA_FIS.CTE WHERE ID_CTE = 1").IsNull());
    const std::string xml = Cte("XML_CANCELAMENTO");
    // A search backwards from position 0 can match only at the start, so this checks that nothing
    // stands before the event's root element.
    EXPECT_EQ(xml.rfind("<procEventoCTe", 0), 0u) << xml;
    EXPECT_NE(xml.find(doc->protocoloCancelamento), std::string::npos);
    // 16 is the length of the closing tag: the stored XML has to end with it, without the rest of
    // the server's reply.
    EXPECT_EQ(xml.substr(xml.size() - 16), "</procEventoCTe>");
    EXPECT_TRUE(Logou("Evento registrado e vinculado a CT-e", ui::clGreen));
    EXPECT_TRUE(erros_.empty());
    // The cancellation commits its own work, so nothing may be left open for the caller.
    EXPECT_FALSE(db_.Database().InTransaction());
}

// Each refusal before any request leaves the CT-e as it was.
TEST_F(CancelamentoCTe, RefusalsBeforeTheRequest) {
    // The manifest and the title exist from the start but are not linked to the CT-e; a case makes
    // them matter by inserting the link, and for the title also a receipt.
    db_.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", V(7)}, {"SITUACAO", V("A")}});
    db_.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", V(50)}});
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        std::string aviso;  // empty: cancelled
    };
    const std::string mdfe = "Atenção! O CTe não poderá ser cancelado pois está ligado a um MDFe que está com a situação ";
    // The first four cases show that any of P, G, C and D gets the same message. The manifest's
    // state is named in its message, so A ends in "Autorizada" and E in "Encerrada".
    const std::vector<Caso> casos = {
        {"processing", {"UPDATE KORVA_FIS.CTE SET SITUACAO = 'P'"}, edoc::cte::kSomenteAutorizada},
        {"denied", {"UPDATE KORVA_FIS.CTE SET SITUACAO = 'G'"}, edoc::cte::kSomenteAutorizada},
        {"cancelled", {"UPDATE KORVA_FIS.CTE SET SITUACAO = 'C'"}, edoc::cte::kSomenteAutorizada},
        {"in entry", {"UPDATE KORVA_FIS.CTE SET SITUACAO = 'D'"}, edoc::cte::kSomenteAutorizada},
        {"authorised manifest",
         {"INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (1, 7, 1)"},
         mdfe + "\"Autorizada\"!"},
        {"closed manifest",
         {"INSERT INTO KORVA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, ID_CTE) VALUES (1, 7, 1)",
          "UPDATE KORVA_FIS.MDFE SET SITUACAO = 'E'"},
         mdfe + "\"Encerrada\"!"},
        {"received title",
         {"INSERT INTO KORVA_FIS.CTE_TITULO_RECEBER (ID_CTE, SEQUENCIAL_TITULO_RECEBER) VALUES (1, 50)",
          "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (ID_RECEBIMENTO_TITULO_RECEBER, SEQUENCIAL_TITULO_RECEBER, VALOR) "
          "VALUES (1, 50, 10)"},
         edoc::cte::kTituloRecebido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears what the case before left behind, then puts both states back to A. Without this
        // the manifest link would still be there in the title case and its message would come
        // first or instead.
        db_.Exec("DELETE FROM KORVA_FIS.MDFE_DOCUMENTO");
        db_.Exec("DELETE FROM KORVA_FIS.CTE_TITULO_RECEBER");
        db_.Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_RECEBER");
        db_.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A'");
        db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A'");
        for (const auto& s : c.sql) db_.Exec(s);
        // Taken after the case's SQL, so each case is compared with its own starting state. For
        // the manifest and title cases that is A, which also shows that the CT-e was not moved to
        // processing before the refusal.
        const std::string antes = Cte("SITUACAO");
        avisos_.clear();
        fake_.LimpaRequisicoes();
        EXPECT_FALSE(cancelamento_.cancelarCTe(1));
        ASSERT_EQ(avisos_.size(), 1u);
        EXPECT_EQ(avisos_[0], c.aviso);
        EXPECT_EQ(Cte("SITUACAO"), antes);
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/cancela").empty());
    }
}

// A manifest in entry or cancelled does not hold the CT-e back.
TEST_F(CancelamentoCTe, AManifestInEntryOrCancelledDoesNotBlock) {
    for (const char* s : {"D", "C"}) {
        SCOPED_TRACE(s);
        // The document rows refer to the manifest, so they are deleted before it; the manifest is
        // then inserted again in the state under test.
        db_.Exec("DELETE FROM KORVA_FIS.MDFE_DOCUMENTO");
        db_.Exec("DELETE FROM KORVA_FIS.MDFE");
        db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A'");
        db_.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", V(7)}, {"SITUACAO", V(s)}});
        db_.Insert("KORVA_FIS.MDFE_DOCUMENTO", {{"ID_MDFE_DOCUMENTO", V(1)}, {"ID_MDFE", V(7)}, {"ID_CTE", V(1)}});
        // The first round cancels the document at the fake, so it is defined afresh; the second
        // round needs one that can be cancelled again.
        fake_edoc::Documento d;
        d.chave = Chave(901);
        d.protocolo = "150260000000001";
        fake_.DefineDocumento(d);
        EXPECT_TRUE(cancelamento_.cancelarCTe(1));
        EXPECT_EQ(Cte("SITUACAO"), "C");
    }
}

// A cStat other than 101 or 135: the error box, the package's work rolled back, the CT-e
// left in processing, the reply's message raised.
TEST_F(CancelamentoCTe, RefusedReplyRollsBackAndLeavesProcessing) {
    // Two shapes of refusal: a normal reply whose cStat is 573, and an error reply that starts
    // with ERRO and an exception name. In both the third field is the text that must reach the
    // user.
    struct Caso {
        std::string resposta, erro;
    } casos[] = {
        {"0|573|Rejeicao: Duplicidade de evento", "Rejeicao: Duplicidade de evento"},
        {"ERRO|EspdManCTeException|Falha ao cancelar", "Falha ao cancelar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A'");
        erros_.clear();
        fake_.Roteiro("/ManagerAPIWeb/cte/cancela", c.resposta);
        try {
            cancelamento_.cancelarCTe(1);
            ADD_FAILURE() << "no error";
        } catch (const core::Exception& e) {
            // Looks for the server's message inside the exception's text, so other words around it
            // are allowed.
            EXPECT_NE(std::string(e.what()).find(c.erro), std::string::npos) << e.what();
        }
        EXPECT_EQ(erros_, (std::vector<std::string>{edoc::cte::kErroCancelamento}));
        // The processing state must outlast the rollback, so it cannot be part of the work that is
        // undone. The missing protocol shows that nothing of the cancellation itself was kept.
        EXPECT_EQ(Cte("SITUACAO"), "P");
        EXPECT_TRUE(Cte("NUMERO_PROTOCOLO_CANCELAMENTO").empty());
        EXPECT_FALSE(db_.Database().InTransaction());
    }
}

// An empty justification from the dialog: the CT-e's stored one, else the default.
TEST_F(CancelamentoCTe, JustificationFallbacks) {
    // Text typed in the dialog wins over the stored one. Three blanks count as nothing typed, so
    // the first case falls back to the CT-e's text; with neither, the second case takes the
    // default.
    struct Caso {
        std::string dialogo;
        V guardada;
        std::string enviada;
    } casos[] = {
        {"   ", V("Justificativa guardada no CTe"), "Justificativa guardada no CTe"},
        {"", V(), edoc::cte::kJustificativaPadrao},
        {"Digitada no diálogo agora", V("Justificativa guardada no CTe"), "Digitada no diálogo agora"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.enviada);
        db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A'");
        // The stored text is placed between quotes in the SQL as it is, so a new case must not
        // contain an apostrophe. The column is set to NULL explicitly because the case before has
        // filled it.
        db_.Exec(c.guardada.IsNull() ? "UPDATE KORVA_FIS.CTE SET JUSTIFICATIVA_CANCELAMENTO = NULL"
                                     : "UPDATE KORVA_FIS.CTE SET JUSTIFICATIVA_CANCELAMENTO = '" +
                                           c.guardada.Text() + "'");
        fake_edoc::Documento d;
        d.chave = Chave(901);
        fake_.DefineDocumento(d);
        fake_.LimpaRequisicoes();
        cancelamento_.justificativa = c.dialogo;
        EXPECT_TRUE(cancelamento_.cancelarCTe(1));
        const auto pedidos = Pedidos("/ManagerAPIWeb/cte/cancela");
        ASSERT_EQ(pedidos.size(), 1u);
        // The chosen text must be the same in both places: the one sent to the server and the one
        // recorded on the CT-e.
        EXPECT_EQ(pedidos[0].Campo("Justificativa"), c.enviada);
        EXPECT_EQ(Cte("JUSTIFICATIVA_CANCELAMENTO"), c.enviada);
    }
}

// A CT-e issued outside the system asks the server nothing; its cancellation is committed
// here, not left open for whoever commits next.
TEST_F(CancelamentoCTe, IssuedOutsideTheSystemIsCommittedWithoutARequest) {
    // The category alone makes the difference; the CT-e stays authorised and keeps its key, which
    // the fake still knows.
    db_.Exec("UPDATE KORVA_FIS.CTE SET ID_CATEGORIA_CTE = 2");
    EXPECT_TRUE(cancelamento_.cancelarCTe(1));
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/cancela").empty());
    EXPECT_FALSE(db_.Database().InTransaction());
    EXPECT_EQ(Cte("SITUACAO"), "C");
}

// A consult that finds the CT-e cancelled at the server (cancelled elsewhere) records the
// cancellation's date and event as the cancellation does.
TEST_F(CancelamentoCTe, AConsultFindingItCancelledRecordsTheEvent) {
    // Replaces the document from SetUp with a cancelled one, so the database still says A while
    // the server already says cancelled.
    fake_edoc::Documento d;
    d.chave = Chave(901);
    d.protocolo = "150260000000001";
    d.situacao = "CANCELADA";
    d.cstat = "135";
    d.protocoloCancelamento = "135260000000077";
    d.dataCancelamento = "12/03/2026 09:30:00";
    fake_.DefineDocumento(d);
    edoc::cte::TEnvioCTe envio(manager_);
    // Two steps: the consult turns the server's CANCELADA into the letter C in the returned
    // record, and the next call writes that record to the CT-e. If the letter is wrong the test
    // stops before anything is written.
    const TRetornoManager r = envio.consultarCTe(Chave(901), 1);
    ASSERT_EQ(r.situacao, "C");
    envio.atualizarSituacaoCTe(r, true);
    EXPECT_EQ(Cte("SITUACAO"), "C");
    // The time is the one held by the server, 09:30, and not the moment of the consult; the format
    // leaves the seconds out.
    EXPECT_EQ(Cte("TO_CHAR(DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI')"), "12/03/2026 09:30");
    EXPECT_NE(Cte("XML_CANCELAMENTO").find("135260000000077"), std::string::npos);
}

// Without the dialog's go-ahead the CT-e goes to processing and nothing is sent.
TEST_F(CancelamentoCTe, WithoutTheGoAheadNothingIsSent) {
    cancelamento_.confirmado = false;
    // A refusal returns false as well, but keeps the CT-e's state. Here the state has already
    // moved to P although no request follows.
    EXPECT_FALSE(cancelamento_.cancelarCTe(1));
    EXPECT_EQ(Cte("SITUACAO"), "P");
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/cancela").empty());
}

// The XML goes into the folder under the key alone; a failure raises with the export's
// phrase and shows it.
TEST_F(CancelamentoCTe, ExportWritesTheKeysFileAndRefusesWhatIsNotThere) {
    testing_files::TempDir pasta;
    cancelamento_.exportarXMLCTe(Chave(901), pasta.path.string());
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/xml");
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_EQ(pedidos[0].Parametro("Grupo"), "Grupo");
    EXPECT_EQ(pedidos[0].Parametro("CNPJ"), "11222333000144");
    // The file is named by the 44-digit key plus ".xml", with no prefix; opening any other name
    // would give an empty text and fail the check below.
    std::ifstream f(pasta.path / (Chave(901) + ".xml"));
    const std::string xml{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    EXPECT_EQ(xml.rfind("<cteProc", 0), 0u) << xml;

    // Clears the list, so the single error counted at the end belongs to the failing export.
    erros_.clear();
    try {
        // The fake was never given a document with number 999, so the export fails on the server's
        // answer and not on the folder.
        cancelamento_.exportarXMLCTe(Chave(999), pasta.path.string());
        ADD_FAILURE() << "no error";
    } catch (const core::Exception& e) {
        // The message starts with the fixed phrase and a carriage return, and the cause follows;
        // only the fixed start is compared.
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao exportar XML!\r", 0), 0u);
    }
    EXPECT_EQ(erros_.size(), 1u);
}

// Each billing address of the paying party gets one request; a party without one, or a
// role outside the five, is a red line.
TEST_F(CancelamentoCTe, EmailToEachBillingAddressOfThePayingParty) {
    // Two addresses of type FA and one of type CO for the same party: the CO address must get no
    // request, which leaves two.
    Email(1, "fatura@tomador.com.br", "FA");
    Email(2, "outro@tomador.com.br", "FA");
    Email(3, "compras@tomador.com.br", "CO");
    CTeAcao c = Acao(1, "A");
    c.tomadorPapel = 3;
    c.idParte[3] = 40;
    c.nomeParte[3] = "Frigorífico Destino";
    // A copy that differs only in the role. Role 7 has no party, so entity 40 must not be used for
    // it although the id is still in the array.
    CTeAcao fora = c;
    fora.tomadorPapel = 7;
    cancelamento_.gerenciaReenvioEmailsCte({c, fora});
    const auto pedidos = Pedidos("/ManagerAPIWeb/cte/email");
    ASSERT_EQ(pedidos.size(), 2u);
    EXPECT_EQ(pedidos[0].Campo("EmailDestinatario"), "fatura@tomador.com.br");
    EXPECT_EQ(pedidos[1].Campo("EmailDestinatario"), "outro@tomador.com.br");
    EXPECT_EQ(pedidos[0].Campo("ChaveNota"), Chave(901));
    EXPECT_EQ(pedidos[0].Campo("Assunto"), "Envio de Conhecimento Transporte Eletrônico CT-e: 901");
    EXPECT_EQ(pedidos[0].Campo("AnexaPDF"), "1");
    EXPECT_TRUE(Logou("Email enviado para fatura@tomador.com.br! CTe: 901 ! Destinatário :Frigorífico Destino",
                      ui::clGreen));
    // The name before the comma is empty because an unknown role yields no party name, while the
    // CT-e's number is still shown.
    EXPECT_TRUE(Logou("Não existe email cadastrado para destinatário: , cte :901", ui::clRed));
}

// A failure stops the e-mails of the CT-e after it; the ones before stay sent.
TEST_F(CancelamentoCTe, EmailFailureStopsTheRest) {
    Email(1, "fatura@tomador.com.br", "FA");
    CTeAcao c = Acao(1, "A");
    c.tomadorPapel = 0;
    c.idParte[0] = 40;
    CTeAcao desconhecido = c;
    // The key of a document that the fake does not know, so the server refuses this one CT-e.
    desconhecido.chave = Chave(999);
    cancelamento_.gerenciaReenvioEmailsCte({c, desconhecido, c});
    // The list holds three: the first is sent, the second is requested and refused, the third is
    // not tried. That makes 2 requests, and the failure comes back as a red line and not as an
    // exception.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/email").size(), 2u);
    EXPECT_TRUE(LogouEmVermelho("CTe não encontrado"));
}

}  // namespace

namespace {

// Five CT-e in entry on trip 5 (3 also on trip 6); the undo goes CT-e by CT-e.
class DesfazerCTe : public ::testing::Test {
protected:
    testing_db::TestDatabase db_;
    void SetUp() override {
        // CT-e 1 to 5 get invoices 701 to 705 on trip 5 and one document row each. The row after
        // the loop gives CT-e 3 a second invoice, 799, on trip 6, so the trip filter has something
        // to leave alone.
        for (int id = 1; id <= 5; ++id) {
            db_.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(id)}, {"SITUACAO", V("D")}, {"NUMERO_DOCUMENTO", V(900 + id)}});
            db_.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO",
                       {{"ID_CTE", V(id)}, {"SEQUENCIAL_NOTA_SAIDA", V(700 + id)}, {"ID_CTE_VIAGEM", V(5)}});
            db_.Insert("KORVA_FIS.CTE_DOCUMENTO", {{"ID_CTE_DOCUMENTO", V(id)}, {"ID_CTE", V(id)}});
        }
        db_.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", V(3)}, {"SEQUENCIAL_NOTA_SAIDA", V(799)}, {"ID_CTE_VIAGEM", V(6)}});
    }
    int Conta(const std::string& sql) { return int(db_.Scalar(sql).Integer()); }
};

// A failure on the third of five: the first two stay undone, the last two untouched.
TEST_F(DesfazerCTe, FailureOnTheThirdLeavesTheFirstTwoUndone) {
    // The undo refuses an authorised CT-e, so this makes the third one fail while the two before
    // and the two after are in entry.
    db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'A' WHERE ID_CTE = 3");
    EXPECT_THROW(edoc::cte::desfazerFaturamentoCTe({1, 2, 3, 4, 5}, false, 5), std::exception);
    // CT-e 1 and 2 are gone for good, so each undo is committed before the next begins; one
    // transaction over the list would have brought them back. Their document rows went with them,
    // which leaves 3 of the 5.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE IN (1, 2)"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE IN (3, 4, 5)"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.CTE_DOCUMENTO"), 3);
    EXPECT_FALSE(db_.Database().InTransaction());
}

// With the trip, only that trip's invoices are freed; the load list's own CT-e (no trip
// passed) free them on every trip.
TEST_F(DesfazerCTe, TheTripDecidesWhichInvoicesAreFreed) {
    // CT-e 3 has one invoice on trip 5 and one on trip 6. With false and trip 5, the row of trip 6
    // remains, so 1 is left; with true the trip is not used, although 5 is still passed, and 0 are
    // left.
    struct Caso {
        bool romaneio;
        int restantes;
    } casos[] = {{false, 1}, {true, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.romaneio);
        // The links go before the CT-e they refer to. Emptying the whole table also lets the count
        // below run without a filter, and CT-e 3 is built again because the round before deleted
        // it.
        db_.Exec("DELETE FROM KORVA_FIS.CTE_VIAGEM_PEDIDO");
        db_.Exec("DELETE FROM KORVA_FIS.CTE WHERE ID_CTE = 3");
        db_.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(3)}, {"SITUACAO", V("D")}});
        db_.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", V(3)}, {"SEQUENCIAL_NOTA_SAIDA", V(703)}, {"ID_CTE_VIAGEM", V(5)}});
        db_.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", V(3)}, {"SEQUENCIAL_NOTA_SAIDA", V(799)}, {"ID_CTE_VIAGEM", V(6)}});
        edoc::cte::desfazerFaturamentoCTe({3}, c.romaneio, 5);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.CTE_VIAGEM_PEDIDO"), c.restantes);
        // The CT-e itself is deleted in both cases, even where an invoice row of the other trip
        // stays.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIS.CTE WHERE ID_CTE = 3"), 0);
    }
}

}  // namespace

namespace {

// After the documents dialog: the purchase notes of the ticked CT-e's freight letters.
TEST(CartaFrete, PurchaseNotesOfNewAndReprintedLetters) {
    testing_db::TestDatabase db;
    // The company's number is written with punctuation and that of FROTA PROPRIA as bare digits.
    // They are the same number, so the own fleet is recognised only if the two are compared by
    // their digits.
    db.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)}, {"CGC", V("11.222.333/0001-44")}});
    db.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", V(50)}, {"CODIGO_ENTIDADE", V(500)}, {"NOME", V("AGREGADO SILVA")},
                                     {"CPF_CNPJ", V("123.456.789-09")}});
    db.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", V(60)}, {"CODIGO_ENTIDADE", V(600)}, {"NOME", V("FROTA PROPRIA")},
                                     {"CPF_CNPJ", V("11222333000144")}});
    // CT-e 1 a new letter to another carrier, 2 a new letter to the own fleet, 3 a reprint
    // whose note exists, 4 a reprint without one, 5 not ticked.
    struct {
        // The letter names its carrier by CODIGO_ENTIDADE, while the note stores ID_ENTIDADE:
        // carrier 500 must be looked up and become 50 on the note.
        int cte, carta, subcontratado;
        double valor;
    } cartas[] = {{1, 10, 500, 1250.75}, {2, 20, 600, 900.0}, {3, 30, 500, 700.1}, {4, 40, 500, 480.33},
                  {5, 50, 500, 99.0}};
    for (const auto& c : cartas) {
        db.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(c.cte)}, {"CODIGO_EMPRESA", V(1)}, {"SITUACAO", V("A")}});
        db.Insert("KORVA_FIS.CTE_CARTA_FRETE", {{"SEQUENCIAL_CARTA_FRETE", V(c.carta)},
                                                {"ID_CTE", V(c.cte)},
                                                {"CODIGO_SUBCONTRATADO", V(c.subcontratado)},
                                                {"VALOR_FRETE", V(c.valor)}});
    }
    // Letter 30 already has its note, so reprinting it must not make another.
    db.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", V(9000)}, {"SEQUENCIAL_CARTA_FRETE", V(30)}});
    // The id lists are handed over through this table, told apart by key: 1 holds the ticked CT-e,
    // 6 the new letters and 5 the reprints. CT-e 5 is under 6 but not under 1, so it must get no
    // note.
    for (auto [chave, ids] : std::vector<std::pair<int, std::vector<int>>>{{1, {1, 2, 3, 4}}, {6, {1, 2, 5}}, {5, {3, 4}}})
        for (int id : ids) db.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", V(chave)}, {"NUMERO", V(id)}});

    // Takes no arguments: what to do is read from the lists just inserted, which are still there
    // for the second call.
    edoc::cte::geraNotaEntradaCartaFrete();
    edoc::cte::geraNotaEntradaCartaFrete();  // again: no second note of a letter

    // The note that existed for letter 30 and the new ones for letters 10 and 40 make 3; the
    // second call must not add to them.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), V(3));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 10 AND ID_ENTIDADE = 50 "
                        "AND VALOR_TOTAL = 1250.75 AND CODIGO_EMPRESA = 1"),
              V(1));
    // A reprint without a note is caught up: letter 40 gets the note it lacked, with its own
    // freight value.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = 40 AND VALOR_TOTAL = 480.33"),
              V(1));
    // Letter 20 belongs to the own fleet and letter 50 to a CT-e that was not ticked, two separate
    // reasons for having no note.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE IN (20, 50)"), V(0));
}

}  // namespace
