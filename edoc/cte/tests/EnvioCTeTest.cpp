/*
 * Runs the sending and resolving of CT-e end to end against a test database and a fake document
 * manager, then checks what was posted, what was logged and where each row ended up. The fixture
 * fills the tables, points the manager at the fake and hooks the log and warning callbacks to
 * vectors. A typical test scripts the fake's answers first, builds a selection, calls the sender,
 * and reads back requests, log lines and the SITUACAO column. Scripting must come before the call,
 * because the send also queries the result. Two plain tests at the end cover the database's
 * descriptions and the reading of the status reply.
 */
#include "edoc/cte/EnvioCTe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

using V = db::Value;
using edoc::cte::CTeSelecionado;

// The CT-e key of number n (model 57 of a carrier in MS).
std::string ChaveEnvio(int n) {
    // The number is padded to nine digits, so 811 becomes 000000811; more than nine digits would
    // make the count wrap round and the string constructor throw.
    std::string numero = std::to_string(n);
    numero = std::string(9 - numero.size(), '0') + numero;
    // These pieces make 43 digits, and the check digit brings the key to 44. The last four digits
    // of the number are repeated near the end, so 811 contributes 0811 there as well.
    const std::string chave = "50261211222333000181" + std::string("57") + "001" + numero + "1" + "0000" + numero.substr(5);
    // Its last digit modulo 11, as the authority checks it.
    int soma = 0, peso = 2;
    // Weights run from the right as 2 to 9 and then start again at 2. For 811 the sum is 408,
    // which leaves 1 modulo 11.
    for (std::size_t i = chave.size(); i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 give the digit 0, since 11 minus them would not fit in one digit. So 811
    // (remainder 1) ends in 0, while 812 sums to 413, leaves 6 and ends in 5.
    return chave + std::to_string(soma % 11 < 2 ? 0 : 11 - soma % 11);
}

// A carrier with three CT-e in entry (ids 1-3, numbers 811-813), closed, on the company
// version given; the document manager's fake answering.
class EnvioCTe : public ::testing::Test {
protected:
    // Members are built in the order they are declared, not in the order written here, so manager_
    // must stay declared above envio_, which receives it.
    EnvioCTe() : fake_(Opcoes()), envio_(manager_) {}

    // Rows start as SITUACAO D and FECHADO 1, the state SelectionRefusals shows to be needed for a
    // send. Tests that want another start change the rows afterwards.
    void SetUp() override {
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)}, {"VERSAO_CTE_MODAL", V("3.00")}});
        for (int id = 1; id <= 3; ++id)
            db_.Insert("KORVA_FIS.CTE", {{"ID_CTE", V(id)},
                                         {"CODIGO_EMPRESA", V(1)},
                                         {"SITUACAO", V("D")},
                                         {"FECHADO", V(1)},
                                         {"VERSAO_MODAL", V("3.00")},
                                         {"CHAVE_ACESSO", V(ChaveEnvio(810 + id))},
                                         {"EMITENTE_CNPJ", V("11222333000181")},
                                         {"NUMERO_DOCUMENTO", V(810 + id)},
                                         {"TIPO_AMBIENTE", V(2)},
                                         {"VALOR_PRESTACAO_SERVICO_TOTAL", V(1850.4 + id)}});
        edoc::ParametrosManager p;
        // Host and port are asked of the running fake, so no fixed port has to be free on the
        // machine.
        p.edoc_host = fake_.Host();
        p.edoc_porta = std::to_string(fake_.Porta());
        p.edoc_grupo = "Grupo";
        p.edoc_usuario = "usuario";
        p.edoc_senha = "senha";
        p.edoc_delimitador = "|";
        p.cnpj = "11222333000181";
        manager_.configurarConexaoManager(p);
        manager_.abaAtual = [] { return edoc::AbaManager::CTe; };
        manager_.descricaoSituacao = [](const std::string& c) { return "sit " + c; };
        // The layout is set on the sender itself, so a test switches to 4.00 by assigning this
        // field and leaving the table rows as they are.
        envio_.versaoCteModal = "3.00";
        // Both callbacks write into the fixture's vectors through this, so a test can compare text
        // and colour after the call returns.
        envio_.log = [this](const std::string& t, ui::TColor c) { log_.push_back({t, c}); };
        envio_.aviso = [this](const std::string& t) { avisos_.push_back(t); };
    }

    // Static because the constructor calls it while the members are still being built; it must not
    // read any of them.
    static fake_edoc::Opcoes Opcoes() {
        fake_edoc::Opcoes o;
        o.pasta = std::filesystem::temp_directory_path();
        return o;
    }

    // The selection as the window hands it, also in key list 1.
    std::vector<CTeSelecionado> Selecao(const std::vector<int>& ids) {
        // The key list lives outside the fixture, so it is emptied first; otherwise ids from an
        // earlier test or an earlier turn of a loop would join this selection.
        LimpaClausulaIn(1);
        std::vector<CTeSelecionado> v;
        for (int id : ids) {
            InsereClausulaIn(1, Variant(id));
            // The three parts are the id, the key and the number as text: id 2 gives 2, the key of
            // 812 and "812".
            v.push_back({id, ChaveEnvio(810 + id), std::to_string(810 + id)});
        }
        return v;
    }
    std::string Situacao(int id) {
        return db_.Scalar("SELECT SITUACAO FROM KORVA_FIS.CTE WHERE ID_CTE = " + std::to_string(id)).Text();
    }
    // Returns copies of the recorded requests whose path matches exactly, in the order the fake
    // lists them, so index 0 is the first post when a test looks at several.
    std::vector<fake_edoc::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> v;
        for (const auto& r : fake_.Requisicoes())
            if (r.caminho == caminho) v.push_back(r);
        return v;
    }
    // Needs the whole line and its colour to match; LogouAlgo takes a fragment in any colour, for
    // lines whose ending is not pinned down or whose absence is checked.
    bool Logou(const std::string& texto, ui::TColor cor) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) { return l.first == texto && l.second == cor; });
    }
    bool LogouAlgo(const std::string& parte) {
        return std::any_of(log_.begin(), log_.end(),
                           [&](const auto& l) { return l.first.find(parte) != std::string::npos; });
    }

    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc fake_;
    edoc::TManagerEdoc manager_;
    edoc::cte::TEnvioCTe envio_;
    std::vector<std::pair<std::string, ui::TColor>> log_;
    std::vector<std::string> avisos_;
};

// One lot of three CT-e: each moves as the authority answered; the lot carries its header.
TEST_F(EnvioCTe, LotOutcomesMoveEachCTe) {
    // Only 812 and 813 get an outcome; 811 is left to the fake's default, which the checks below
    // expect to be an authorisation with code 100.
    fake_.DefineDesfecho(ChaveEnvio(812), {"REJEITADA", "539", "Rejeicao: Duplicidade de CT-e"});
    fake_.DefineDesfecho(ChaveEnvio(813), {"DENEGADA", "301", "Uso Denegado: Irregularidade fiscal do emitente"});
    auto sel = Selecao({1, 2, 3});
    envio_.enviarCTeSelecionados(sel);

    const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
    // ASSERT rather than EXPECT, because the next line reads element 0 and must not run on an
    // empty vector.
    ASSERT_EQ(envios.size(), 1u);
    const std::string texto = envios[0].Campo("arquivo");
    // A find from the end limited to position 0 is a prefix test: the text has to open with the
    // lot header, not just contain it.
    EXPECT_EQ(texto.rfind("incluirenviCTe\r\nidLote=", 0), 0u) << texto;
    EXPECT_NE(texto.find("versao=3.00\r\nsalvarenviCTe\r\nFormato=tx2\r\nincluirCTe\r\n"), std::string::npos);
    // One query serves the whole lot, not one per CT-e.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/consulta").size(), 1u);

    EXPECT_EQ(Situacao(1), "A");
    EXPECT_FALSE(db_.Scalar("SELECT NUMERO_PROTOCOLO FROM KORVA_FIS.CTE WHERE ID_CTE = 1").IsNull());
    EXPECT_NE(db_.Scalar("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 1").Text().find(ChaveEnvio(811)),
              std::string::npos);
    EXPECT_EQ(Situacao(2), "P");  // a rejection waits for "Resolve"
    EXPECT_EQ(Situacao(3), "G");
    EXPECT_TRUE(Logou("CTe 811 adicionado ao lote.", ui::clBlack));
    // The log pads the number to nine digits here, unlike the "CTe 811" of the line about joining
    // the lot.
    EXPECT_TRUE(LogouAlgo("CTe: 000000811 : Resultado: 100  "));
    EXPECT_TRUE(Logou("CTe: 000000812 : Resultado: 539  Rejeicao: Duplicidade de CT-e", ui::clRed));
    // The text each CT-e went with stays on it.
    EXPECT_NE(
        db_.Scalar("SELECT ARQUIVO_TX2 FROM KORVA_FIS.CTE WHERE ID_CTE = 2").Text().find("ID_3=CTe" + ChaveEnvio(812)),
        std::string::npos);
}

// Refusals before any request: what the selection holds, and the reason FS-DA needs.
TEST_F(EnvioCTe, SelectionRefusals) {
    struct Caso {
        const char* nome;
        std::vector<std::string> sql;
        std::vector<int> ids;
        int modo;
        std::string aviso;
    };
    // Each case breaks one condition. In the second, CT-e 1 is fine and 2 is not, which shows that
    // one unfit CT-e refuses the whole selection.
    const std::vector<Caso> casos = {
        {"empty", {}, {}, 0, edoc::cte::kSelecioneCTe},
        {"in processing", {"UPDATE KORVA_FIS.CTE SET SITUACAO = 'P' WHERE ID_CTE = 2"}, {1, 2}, 0,
         edoc::cte::kSomenteEnviar},
        {"not closed", {"UPDATE KORVA_FIS.CTE SET FECHADO = 0 WHERE ID_CTE = 1"}, {1}, 0, edoc::cte::kSomenteEnviar},
        {"FS-DA without reason", {}, {1}, 1, "Atenção! Informe o motivo da Contingência para prosseguir! "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The database is shared by all turns of the loop, so the rows return to a sendable state
        // before the case's own statements spoil them.
        db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'D', FECHADO = 1");
        for (const auto& s : c.sql) db_.Exec(s);
        avisos_.clear();
        fake_.LimpaRequisicoes();
        // The mode is copied into the lambda, which stays in envio_ after the loop's case has gone
        // out of scope.
        envio_.formaEmissaoAtual = [m = c.modo] { return edoc::cte::formaEmissaoCTe(m); };
        auto sel = Selecao(c.ids);
        envio_.enviarCTeSelecionados(sel);
        // Comparing the whole vector also demands that exactly one warning is shown, not several.
        EXPECT_EQ(avisos_, std::vector<std::string>{c.aviso});
        EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
        EXPECT_EQ(Situacao(1), "D");
    }
}

// With every CT-e turned down by the check, the lot is still posted, with its header and no
// incluirCTe block. The rows keep D and no "Enviando Lote" line is logged.
TEST_F(EnvioCTe, TagCheckSkipsButTheLotStillGoes) {
    envio_.validarTagsCTe = [](std::int64_t, const std::string&) { return false; };
    auto sel = Selecao({1, 2});
    envio_.enviarCTeSelecionados(sel);
    const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string texto = envios[0].Campo("arquivo");
    // The text from salvarenviCTe to its end is compared, so any CT-e block after the format line
    // would fail the test.
    EXPECT_EQ(texto.substr(texto.find("salvarenviCTe")), "salvarenviCTe\r\nFormato=tx2\r\n");
    EXPECT_EQ(Situacao(1), "D");
    EXPECT_FALSE(LogouAlgo("Enviando Lote"));
}

// The real tag check: a CT-e whose vehicle plate state is wrong stays out of the lot.
TEST_F(EnvioCTe, TagCheckKeepsAWrongVehicleOut) {
    // The older modal version makes the check look at the vehicle; CT-e 1 stays on 3.00 and passes
    // without having one.
    db_.Exec("UPDATE KORVA_FIS.CTE SET VERSAO_MODAL = '2.00' WHERE ID_CTE = 2");
    db_.Insert("KORVA_FIS.CTE_VEICULO",
               {{"ID_CTE_VEICULO", V(1)}, {"ID_CTE", V(2)}, {"PLACA_VEICULO", V("HRB7A90")}, {"UF", V("EX")}});
    auto sel = Selecao({1, 2});
    envio_.enviarCTeSelecionados(sel);
    EXPECT_TRUE(Logou("ERRO TAG CTe 812.O campo UF Placa do Veículo HRB7A90 está incorreto.", ui::clRed));
    // Reading with at makes a missing request throw, which fails the test instead of reading past
    // the end.
    const std::string texto = Pedidos("/ManagerAPIWeb/cte/envia").at(0).Campo("arquivo");
    EXPECT_NE(texto.find("ID_3=CTe" + ChaveEnvio(811)), std::string::npos);
    EXPECT_EQ(texto.find("ID_3=CTe" + ChaveEnvio(812)), std::string::npos);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(2), "D");
}

// Layout 4.00: one post per CT-e; one the authority has not answered stays P, silent.
TEST_F(EnvioCTe, OneAtATimeOnLayoutFour) {
    envio_.versaoCteModal = "4.00";
    // An outcome of RECEBIDA means the lot was taken in but not judged yet, so 812 has no result
    // to log and only the waiting line appears.
    fake_.DefineDesfecho(ChaveEnvio(812), {"RECEBIDA", "103", "Lote recebido"});
    auto sel = Selecao({1, 2});
    envio_.enviarCTeSelecionados(sel);
    const auto envios = Pedidos("/ManagerAPIWeb/cte/envia");
    ASSERT_EQ(envios.size(), 2u);
    EXPECT_EQ(envios[0].Campo("arquivo").rfind("Formato=tx2\r\nincluirCTe", 0), 0u);
    EXPECT_EQ(envios[0].Campo("arquivo").find("incluirenviCTe"), std::string::npos);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(2), "P");
    EXPECT_TRUE(Logou("CTe 812 aguardando retorno da SEFAZ", ui::clBlack));
    EXPECT_FALSE(LogouAlgo("CTe: 000000812 : Resultado"));
}

// When the server numbers CT-e by itself, the send stops before any post, logs the reason in red
// and hands the selection back through remarcarSelecaoCTe.
TEST_F(EnvioCTe, AutomaticNumberingRefusesTheSend) {
    fake_.DefineNumeracaoAutomatica(true);
    auto sel = Selecao({1});
    std::vector<CTeSelecionado> remarcados;
    envio_.remarcarSelecaoCTe = [&](const std::vector<CTeSelecionado>& s) { remarcados = s; };
    envio_.enviarCTeSelecionados(sel);
    EXPECT_TRUE(Logou(edoc::cte::kNumeracaoAutomaticaCTe, ui::clRed));
    EXPECT_EQ(remarcados.size(), 1u);
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/cte/envia").empty());
}

// A lot reply line for a key outside the selection moves nothing.
TEST_F(EnvioCTe, ReplyLineOutsideTheSelectionIsIgnored) {
    // The scripted reply speaks of 813 alone. It must not authorise row 3, which was not selected,
    // and since 811 gets no line of its own, row 1 stays in processing.
    fake_.Roteiro("/ManagerAPIWeb/cte/consulta",
                  "135000000000001|" + ChaveEnvio(813) + "|100|Autorizado o uso do CT-e|AUTORIZADA|N||||813|001|\r\n");
    auto sel = Selecao({1});
    envio_.enviarCTeSelecionados(sel);
    EXPECT_EQ(Situacao(3), "D");
    EXPECT_EQ(Situacao(1), "P");
}

// The XML of a reply line cut before its closing tag is not stored: the whole one is
// fetched by key.
TEST_F(EnvioCTe, ReplyXmlWithoutItsClosingTagIsFetchedByKey) {
    // The line reports code 100, yet its XML opens cteProc and ends after the CTe element. The
    // CT-e is still authorised; just the stored document comes from the second request.
    fake_.Roteiro("/ManagerAPIWeb/cte/consulta", "135000000000001|" + ChaveEnvio(811) +
                                                     "|100|Autorizado o uso do CT-e|AUTORIZADA|N||||811|001||"
                                                     "<![CDATA[<cteProc versao=\"4.00\"><CTe><infCTe Id=\"CTe" +
                                                     ChaveEnvio(811) + "\"/></CTe>\r\n");
    auto sel = Selecao({1});
    envio_.enviarCTeSelecionados(sel);
    EXPECT_EQ(Situacao(1), "A");
    const auto xml = Pedidos("/ManagerAPIWeb/cte/xml");
    ASSERT_EQ(xml.size(), 1u);
    EXPECT_EQ(xml[0].Parametro("ChaveNota"), ChaveEnvio(811));
    const std::string gravado = db_.Scalar("SELECT ARQUIVO_CTE FROM KORVA_FIS.CTE WHERE ID_CTE = 1").Text();
    EXPECT_NE(gravado.find("</cteProc>"), std::string::npos) << gravado;
}

// The rows are in processing, so the emission form is the reason for the refusal, and not even a
// query reaches the server.
TEST_F(EnvioCTe, ResolveOnlyInNormalMode) {
    db_.Exec("UPDATE KORVA_FIS.CTE SET SITUACAO = 'P'");
    envio_.formaEmissaoAtual = [] { return edoc::cte::formaEmissaoCTe(2); };
    auto sel = Selecao({1});
    envio_.resolverCTeSelecionados(sel);
    EXPECT_EQ(avisos_, std::vector<std::string>{edoc::cte::kResolveSomenteNormal});
    EXPECT_TRUE(fake_.Requisicoes().empty());
}

// Resolve: a CT-e the server holds in processing is authorised; a paused SEFAZ puts it
// back to entry and discards it at the server.
TEST_F(EnvioCTe, ResolveSettlesOrReturnsToEntry) {
    envio_.versaoCteModal = "4.00";
    // Left unanswered by the send, both CT-e reach P the way they would in use, and the fake holds
    // their documents for the resolve step.
    fake_.DefineDesfecho(ChaveEnvio(811), {"RECEBIDA", "103", "Lote recebido"});
    fake_.DefineDesfecho(ChaveEnvio(812), {"RECEBIDA", "103", "Lote recebido"});
    auto sel = Selecao({1, 2});
    envio_.enviarCTeSelecionados(sel);
    ASSERT_EQ(Situacao(1), "P");
    ASSERT_EQ(Situacao(2), "P");

    // Clears the requests of the send, so the count of discards below covers the resolve calls
    // alone.
    fake_.LimpaRequisicoes();
    envio_.resolverCTe(1, ChaveEnvio(811));
    EXPECT_EQ(Situacao(1), "A");

    // Scripted after 811 is settled, because this reply would otherwise answer that resolve too.
    fake_.Roteiro("/ManagerAPIWeb/cte/resolve", "108|Servico PARALISADO Momentaneamente");
    // The exception tells the caller that the resolve failed, but the row, the log and the discard
    // are already dealt with by then, as the next checks show.
    EXPECT_THROW(envio_.resolverCTe(2, ChaveEnvio(812)), std::exception);
    EXPECT_TRUE(Logou("SEFAZ: Serviço paralizado Momentaneamente", ui::clRed));
    EXPECT_EQ(Situacao(2), "D");
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/cte/descarta").size(), 1u);
    EXPECT_FALSE(fake_.BuscaDocumento(ChaveEnvio(812)).has_value());
}

// The database's words for a CT-e's situation and form, as the views show them.
TEST(DescricaoCTe, SituationAndForm) {
    testing_db::TestDatabase db;
    struct Caso {
        std::string sql;
        V texto;
    };
    // An unknown letter and a null form both give null, not an empty text or an error.
    for (const Caso& c : {Caso{"KORVA_FIS.PKG_CTE.DESCRICAO_SITUACAO('G')", V("Denegada")},
                          Caso{"KORVA_FIS.PKG_CTE.DESCRICAO_SITUACAO('Z')", V()},
                          Caso{"KORVA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(8)", V("Contingência SVC-SP")},
                          Caso{"KORVA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(NULL)", V()}}) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db.Scalar("SELECT " + c.sql + " FROM DUAL"), c.texto);
    }
}

TEST(StatusCTe, ReplyReadIntoTheLabelsAndTheModeBox) {
    const std::string resposta =
        "[Status]\r\nAMBIENTE=2 - Homologação;\r\nMODOATUAL=SVCRS;\r\nSCAN=107|Serviço Paralisado sem Previsão;\r\n"
        "NORMAL=107|Serviço em Operação;\r\n[Estatística]\r\nTempoMedio=1\r\n";
    // Each value is taken without its closing semicolon, and the code before the bar is dropped:
    // "107|Serviço em Operação;" becomes "Serviço em Operação".
    const auto st = edoc::cte::exibirStatusServicoCTe(resposta);
    EXPECT_EQ(st.ambiente, "2 - Homologação");
    EXPECT_EQ(st.itemModo, 2);
    EXPECT_EQ(st.scan, "Serviço Paralisado sem Previsão");
    EXPECT_EQ(st.sefaz, "Serviço em Operação");
    struct Caso {
        const char* modo;
        int item;
    };
    // The mode's name is matched with its case, so "Normal" is item 0 while "NORMAL" gives -1, as
    // does a mode the box does not list. The short reply also shows that neither the section title
    // nor line breaks are needed.
    for (const Caso& c : {Caso{"Normal", 0}, Caso{"FSDA", 1}, Caso{"SVCSP", 3}, Caso{"NORMAL", -1}, Caso{"EPEC", -1}}) {
        SCOPED_TRACE(c.modo);
        EXPECT_EQ(edoc::cte::exibirStatusServicoCTe(std::string("AMBIENTE=1;MODOATUAL=") + c.modo + ";SCAN=").itemModo,
                  c.item);
    }
    // The code alone does not mean a stop: 108 without the word PARALISADO yields an empty text.
    EXPECT_EQ(edoc::cte::servicoParalisado("109 - PARALISADO"), "SEFAZ: Serviço paralizado sem Previsão");
    EXPECT_EQ(edoc::cte::servicoParalisado("108 em operacao"), "");
}

}  // namespace
