/*
 * Drives the sender against a fake document manager and a test database, then checks the notes'
 * states, the requests the fake received, the log lines and the numbers given to the key dialog.
 * The fixture creates two notes in entry and connects manager_ to the fake's host and port, so the
 * tests go through the real request and reply path. Tests clear the recorded requests before the
 * step they count. The last test stands outside the fixture and runs the key step on a database
 * file of its own.
 */
#include "edoc/nfse/EnvioNFSe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

using V = db::Value;
using edoc::nfse::NotaNFSe;

// A packing plant billing two services (notes 11 and 12, numbers 501 and 502), and the
// document manager's fake.
class EnvioNFSe : public ::testing::Test {
protected:
    // Opcoes() is static because it runs here, while the members are still being built.
    EnvioNFSe() : fake_(Opcoes()), envio_(manager_) {
        db_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)},
                                         {"RAZAO_SOCIAL", V("FRIGORIFICO BOA CARNE LTDA")},
                                         {"CGC", V("12.345.678/0001-95")},
                                         {"CIDADE", V("CAMPO GRANDE")},
                                         {"UF", V("MS")},
                                         {"INSCRICAO_MUNICIPAL", V("0012345")}});
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)}, {"CODIGO_MUNICIPIO", V(5002704)}});
        // The keys derive from the id: note 11 gets number 490 + 11 = 501 and sale record 900 + 11
        // = 911, and note 12 gets 502 and 912. Selecao repeats the 490 rule, so both places must
        // change together.
        for (int id : {11, 12}) {
            const std::string s = std::to_string(id);
            db_.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, SITUACAO, NUMERO_DOCUMENTO, "
                     "SERIE, ESPECIE, NOME_DEST, CPF_CNPJ_DEST, VALOR_TOTAL, DATA_EMISSAO) VALUES (" + s +
                     ", 1, 'D', " + std::to_string(490 + id) + ", '1', 'NFSE', 'CLIENTE " + s +
                     "', '33.444.555/0001-81', 1250.40, TO_DATE('2026-12-17', 'YYYY-MM-DD'))");
            // The sale record links the invoice to its service item: it carries ID_NOTA_FISCAL,
            // and the item below points to it by SEQUENCIAL_NOTA_SAIDA. The amounts agree, 12 x
            // 104.20 = 1250.40.
            db_.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
                     "ID_NOTA_FISCAL, SERIE, CODIGO_ATIVIDADE_SERVICO) VALUES (" + std::to_string(900 + id) + ", " +
                     std::to_string(490 + id) + ", 1, " + s + ", '1', '0502')");
            db_.Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                     "DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ISSQN_NFE) VALUES (" + s + ", " +
                     std::to_string(900 + id) + ", 'SERVICO DE ABATE', 12, 104.20, 1250.40, 5)");
        }
        // The delimiter is the one used in the scripted reply further down, and the CNPJ, digits
        // only, is the text expected in the consult filter.
        edoc::ParametrosManager p;
        p.edoc_host = fake_.Host();
        p.edoc_porta = std::to_string(fake_.Porta());
        p.edoc_grupo = "Grupo";
        p.edoc_usuario = "usuario";
        p.edoc_senha = "senha";
        p.edoc_delimitador = "|";
        p.cnpj = "12345678000195";
        manager_.configurarConexaoManager(p);
        manager_.abaAtual = [] { return edoc::AbaManager::NFSe; };
        // Both callbacks only record, so a test can check what the window would have shown without
        // opening one.
        envio_.log = [this](const std::string& t, ui::TColor c) { log_.push_back({t, c}); };
        envio_.informarChave = [this](const std::string& numero) { chaves_.push_back(numero); };
    }

    static fake_edoc::Opcoes Opcoes() {
        fake_edoc::Opcoes o;
        o.pasta = std::filesystem::temp_directory_path();
        return o;
    }
    // Reads the row afresh on each call, so a check sees what was written to the database and not
    // a value held by the sender.
    std::string Situacao(int id) {
        return db_.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }
    // The series "1" matches the inserted rows. Number and series are what the consult by number
    // sends.
    static std::vector<NotaNFSe> Selecao(std::initializer_list<int> ids) {
        std::vector<NotaNFSe> v;
        for (int id : ids) v.push_back({id, std::to_string(490 + id), "1"});
        return v;
    }
    // Keeps the requests of one path in the order the fake lists them, so a size checks how often
    // a step ran and an index picks one call.
    std::vector<fake_edoc::Requisicao> Pedidos(const std::string& caminho) {
        std::vector<fake_edoc::Requisicao> v;
        for (const auto& r : fake_.Requisicoes())
            if (r.caminho == caminho) v.push_back(r);
        return v;
    }
    // Text and colour must both match, so a message logged as an error does not pass for a normal
    // one.
    bool Logou(const std::string& texto, ui::TColor cor) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) { return l.first == texto && l.second == cor; });
    }

    // The order of declaration matters: envio_ keeps a reference to manager_, so manager_ must be
    // built before it and destroyed after it. The callbacks write to log_ and chaves_, which are
    // built by the time the constructor body sets them.
    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc fake_;
    edoc::TManagerEdoc manager_;
    edoc::nfse::TEnvioNFSe envio_;
    std::vector<std::pair<std::string, ui::TColor>> log_;
    std::vector<std::string> chaves_;
};

// One lot: the town's answer per RPS moves each note; a rejected one is discarded at the
// server and back in entry. Every follow-up names Pedralva, whatever the company's town.
TEST_F(EnvioNFSe, LotOutcomesMoveEachNote) {
    // The outcome is set by integration id, "12", not by number 502, and must be in place before
    // the lot is sent.
    fake_.DefineDesfechoNFSe("12", "REJEITADA");
    envio_.enviarLoteNFSe(Selecao({11, 12}), "CAMPO GRANDE");

    EXPECT_EQ(Situacao(11), "A");
    EXPECT_EQ(Situacao(12), "D");
    EXPECT_TRUE(fake_.BuscaNFSe("11").has_value());
    EXPECT_FALSE(fake_.BuscaNFSe("12").has_value()) << "the rejected RPS is discarded at the server";
    const auto envios = Pedidos("/ManagerAPIWeb/nfse/envia");
    ASSERT_EQ(envios.size(), 1u);
    const std::string lote = envios[0].Campo("arquivo");
    // rfind with position 0 can match only at the start, so this is a prefix test. It fixes the
    // order of the heading lines and that the first RPS follows them directly.
    EXPECT_EQ(lote.rfind("formato=tx2\r\npadrao=TecnoNFSe\r\nnomecidade=CAMPO GRANDE\r\nINCLUIRRPS", 0), 0u) << lote;
    // Equal counts show that the writer's lines and the heading both end in CRLF; a lone LF or CR
    // would unbalance them.
    EXPECT_EQ(std::count(lote.begin(), lote.end(), '\n'), std::count(lote.begin(), lote.end(), '\r'));
    const auto resolves = Pedidos("/ManagerAPIWeb/nfse/resolve");
    ASSERT_EQ(resolves.size(), 2u);
    // The resolve joins the state to the town's name and the discard checked below does not, so
    // each form has its own check.
    for (const auto& r : resolves) EXPECT_EQ(r.Campo("NomeCidade"), "PedralvaSP");
    const auto descartes = Pedidos("/ManagerAPIWeb/nfse/descarta");
    ASSERT_EQ(descartes.size(), 1u);
    EXPECT_EQ(descartes[0].Campo("NomeCidade"), "Pedralva");
    // The rejected note is in the list too: the dialog comes before the resolve and the consult,
    // when the outcome is not yet known.
    EXPECT_EQ(chaves_, (std::vector<std::string>{"501", "502"})) << "the key dialog shows each line's own RPS";
    EXPECT_TRUE(Logou("NFSe 501 adicionada ao lote.", ui::clBlack));
}

// Each case sends note 11 and compares the count of resolves, the count of dialogs and the final
// state. The fake keeps its notes from case to case, so the first case, which expects a new RPS to
// be resolved, has to stay first.
TEST_F(EnvioNFSe, ReplyEdgeCases) {
    struct Caso {
        const char* nome;
        const char* cidade;
        const char* roteiro;  // scripted reply of the lot; empty: the fake's own
        bool enviarAntes;     // the server holds note 11 already
        int resolves;
        int dialogos;
        const char* situacao11;
    };
    const std::vector<Caso> casos = {
        {"Pedralva sends no standard line", "PEDRALVA", "", false, 1, 1, "A"},
        {"an RPS the server holds is consulted by number, without key dialog", "CAMPO GRANDE", "", true, 0, 0, "A"},
        {"a line without handle ends the reply", "CAMPO GRANDE", "|11|AUTORIZADA\r\n9001|11|AUTORIZADA\r\n", false, 0,
         0, "P"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db_.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET CIDADE = '") + c.cidade + "'");
        // The first send makes the server hold note 11. Setting the note back to "D" then proves
        // that a final "A" comes from the second send.
        if (c.enviarAntes) {
            envio_.enviarLoteNFSe(Selecao({11}), c.cidade);
            db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL");
        }
        // Cleared after the preparing send, so the counts below and at(0) refer to the send under
        // test alone.
        fake_.LimpaRequisicoes();
        chaves_.clear();
        // In the third case the scripted first line has an empty handle, so the line with handle
        // 9001 is never followed. Note 11 stays in "P", the state it got when it joined the lot.
        if (*c.roteiro) fake_.Roteiro("/ManagerAPIWeb/nfse/envia", c.roteiro);
        envio_.enviarLoteNFSe(Selecao({11}), c.cidade);
        const std::string lote = Pedidos("/ManagerAPIWeb/nfse/envia").at(0).Campo("arquivo");
        // Two truth values are compared: the standard line must be present for any town but
        // PEDRALVA and absent for that one.
        EXPECT_EQ(lote.find("padrao=TecnoNFSe") != std::string::npos, std::string(c.cidade) != "PEDRALVA");
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfse/resolve").size(), static_cast<size_t>(c.resolves));
        EXPECT_EQ(chaves_.size(), static_cast<size_t>(c.dialogos));
        EXPECT_EQ(Situacao(11), c.situacao11);
        if (c.enviarAntes) {
            const auto consultas = Pedidos("/ManagerAPIWeb/nfse/consulta");
            // Exactly one consult shows that the handle path was not taken. The filter appears
            // here with its plus signs decoded to spaces.
            ASSERT_EQ(consultas.size(), 1u);
            EXPECT_EQ(consultas[0].Parametro("Filtro"), "cnpj=12345678000195 and nrps=501 and serie=1");
        }
        // Puts the notes back in entry, so the next case does not start from this one's result.
        db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', NUMERO_PROTOCOLO = NULL");
    }
}

// Resolve consults only: a note the server holds takes its state; one it does not know
// goes back to entry to be sent again.
TEST_F(EnvioNFSe, ResolveConsultsEachNote) {
    // Only note 11 is sent, so the server knows it and has no record of note 12.
    envio_.enviarLoteNFSe(Selecao({11}), "CAMPO GRANDE");
    // There is no WHERE clause, so both notes start in "P" and the expected "A" and "D" are both
    // real changes.
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P'");
    fake_.LimpaRequisicoes();
    envio_.resolverNFSe(Selecao({11, 12}));
    EXPECT_EQ(Situacao(11), "A");
    EXPECT_EQ(Situacao(12), "D");
    EXPECT_TRUE(Logou("  NFSe não localizada, envie-a novamente...", ui::clBlack));
    EXPECT_TRUE(Pedidos("/ManagerAPIWeb/nfse/envia").empty());
    // Note 11 is found by integration id at once. Note 12 is asked for by id and then by number
    // and series, which makes 1 + 2 = 3.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfse/consulta").size(), 3u) << "one for 11, two tries for 12";
}

// No lot is sent here, so the handle lookup fails. The expected text joins the opening from
// descartarNFSe to the message from handleNFSe, and only the start is compared because the CNPJ
// and id follow.
TEST_F(EnvioNFSe, DiscardOfAnUnknownNoteRaisesItsText) {
    try {
        envio_.descartarNFSe(12);
        // FAIL() records the failure and returns from the test, so the catch below does not take
        // it for the expected error.
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao descartar NFse do Manager e-Doc!NFSe não encontrada", 0), 0u)
            << e.what();
    }
}

// The key dialog's step on the server's NFS-e database, a file of its own beside ours.
TEST(ChaveNFSe, AppliesTheKeyToTheRejectedRpsOnly) {
    // The process id keeps parallel runs apart, and the removal clears a file left by an earlier
    // run with the same id.
    const auto arquivo = std::filesystem::temp_directory_path() / ("edocnfse_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(arquivo);
    auto banco = edoc::nfse::abrirEdocNFSe(arquivo.string());
    auto exec = [&](const std::string& sql) {
        db::Query q(banco.get());
        q.SQL().Add(sql);
        q.ExecSQL();
    };
    // NULL comes back as "<null>", so it cannot be mistaken for an empty string.
    auto texto = [&](const std::string& sql) {
        db::Query q(banco.get());
        q.SQL().Add(sql);
        q.Open();
        return q.Fields(0)->IsNull() ? std::string("<null>") : q.Fields(0)->AsString();
    };
    struct Caso {
        const char* nome;
        const char* chave;
        const char* numero;
        const char* resposta;
        const char* situacao501;
    };
    const std::vector<Caso> casos = {
        {"a key of 7 characters is refused", "ABCD-XY", "501", "Informe a chave!", "REJEITADA"},
        {"no note number is refused", "ABCD-XYZW", "", "Informe a chave!", "REJEITADA"},
        {"the key is applied", "ABCD-XYZW", "501", "Ok, chave aplicada!", "ENVIADA"},
    };
    exec("CREATE TABLE TspdNFSe (handle NUMBER(10), nprotocolo VARCHAR2(100), dtautorizacao VARCHAR2(20), "
         "nnota VARCHAR2(20), codverificacao VARCHAR2(20), situacao VARCHAR2(20), nrps VARCHAR2(20))");
    // Each case starts from the same three rows. Row 1 is the target; row 2 has the same number
    // but is authorised, and row 3 is rejected but has number 502. Together they show that the
    // update needs both the number and the rejected state to match.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM TspdNFSe");
        exec("INSERT INTO TspdNFSe (handle, codverificacao, situacao, nrps) VALUES (1, 'X1', 'REJEITADA', '501')");
        exec("INSERT INTO TspdNFSe (handle, nprotocolo, nnota, codverificacao, situacao, nrps) "
             "VALUES (2, 'P2', '77', 'X2', 'AUTORIZADA', '501')");
        exec("INSERT INTO TspdNFSe (handle, codverificacao, situacao, nrps) VALUES (3, 'X3', 'REJEITADA', '502')");
        // The date is passed in as text, which keeps the expected protocol fixed whatever day the
        // test runs.
        EXPECT_EQ(edoc::nfse::aplicarChaveNFSe(*banco, c.chave, c.numero, "18/12/2026"), c.resposta);
        EXPECT_EQ(texto("SELECT situacao FROM TspdNFSe WHERE handle = 1"), c.situacao501);
        EXPECT_EQ(texto("SELECT situacao FROM TspdNFSe WHERE handle = 2"), "AUTORIZADA");
        EXPECT_EQ(texto("SELECT situacao FROM TspdNFSe WHERE handle = 3"), "REJEITADA");
        if (std::string(c.situacao501) == "ENVIADA") {
            EXPECT_EQ(texto("SELECT nprotocolo FROM TspdNFSe WHERE handle = 1"),
                      "ABCD-XYZW_18/12/2026 00:00:00_1_2705101");
            // Applying the key also writes the RPS number into nnota and empties codverificacao,
            // which held "X1". NVL turns that NULL into "-", hence "501/-".
            EXPECT_EQ(texto("SELECT nnota || '/' || NVL(codverificacao, '-') FROM TspdNFSe WHERE handle = 1"),
                      "501/-");
        }
    }
    // The connection is closed before its file is deleted.
    banco.reset();
    std::filesystem::remove(arquivo);
}

}  // namespace
