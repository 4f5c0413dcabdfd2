/*
 * Drives `TEnvioNFe` against a test database and a fake document manager, then judges each call by
 * three traces: the note rows, the requests the fake received and the captured log. The fixture
 * seeds one company with four notes in D, points a `TManagerEdoc` at the fake and wires `envio_`
 * to it. Outcomes, canned bodies and transport faults are given to the fake before the call under
 * test, keyed by access key or by request path. Tests that loop over cases put the rows back at
 * the top of every round, because rows, the captured log and the recorded requests are shared
 * within a test.
 */
#include "edoc/nfe/EnvioNFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"

namespace {

using V = db::Value;
using edoc::nfe::NotaSelecionada;

// A company issuing four outgoing notes (ids 1-4, numbers 101-104) of one item each, and
// the document manager's fake answering with the delimiter given.
class EnvioNFe : public ::testing::Test {
protected:
    // One delimiter feeds both the fake's options and the manager's parameters, so the two ends
    // agree on how a reply line is split. The rows go in here because `Chave` asks the database
    // for a key, and test bodies call it before any send.
    explicit EnvioNFe(const std::string& delimitador = "|") : fake_(Opcoes(delimitador)), envio_(manager_) {
        db_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)},
                                         {"RAZAO_SOCIAL", V("FRIGORIFICO BOA CARNE LTDA")},
                                         {"CGC", V("12.345.678/0001-95")},
                                         {"IDENTIFICACAO_AMBIENTE_NFE", V(2)},
                                         {"INSCRICAO_ESTADUAL", V("28.123.456-7")},
                                         {"ENDERECO", V("RODOVIA BR 163")},
                                         {"NUMERO", V("KM 5")},
                                         {"CEP", V("79000-100")},
                                         {"CIDADE", V("CAMPO GRANDE")},
                                         {"UF", V("MS")},
                                         {"TIPO_PESSOA", V("J")}});
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)},
                                            {"VERSAO_XML", V("4.00")},
                                            {"VERSAO_PROCEDIMENTO", V("KORVA 2.0")},
                                            {"BAIRRO", V("DISTRITO INDUSTRIAL")},
                                            {"CODIGO_MUNICIPIO", V(5002704)},
                                            {"CODIGO_REGIME_TRIBUTARIO", V(3)}});
        // The id drives everything that differs between the notes: id 3 becomes number 103,
        // "CLIENTE 3" and a total of 1003.00. Log checks can therefore tell from the number which
        // note a line speaks of.
        for (int id = 1; id <= 4; ++id) {
            db_.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", V(id)},
                                                 {"CODIGO_EMPRESA", V(1)},
                                                 {"SITUACAO", V("D")},
                                                 {"NUMERO_DOCUMENTO", V(100 + id)},
                                                 {"SERIE", V("1")},
                                                 {"DATA_EMISSAO", V("17/12/2026 08:00")},
                                                 {"DATA_SAIDA_ENTRADA", V("17/12/2026 09:00")},
                                                 {"NOME_DEST", V("CLIENTE " + std::to_string(id))},
                                                 {"CPF_CNPJ_DEST", V("98.765.432/0001-98")},
                                                 {"IE_DEST", V("28.765.432-1")},
                                                 {"INDICADOR_IE_DEST", V(1)},
                                                 {"ENDERECO_DEST", V("RUA DAS CARNES")},
                                                 {"NUMERO_DEST", V("10")},
                                                 {"BAIRRO_DEST", V("CENTRO")},
                                                 {"CODIGO_MUNICIPIO_DEST", V(5002704)},
                                                 {"CIDADE_DEST", V("CAMPO GRANDE")},
                                                 {"CEP_DEST", V("79002-000")},
                                                 {"UF_DEST", V("MS")},
                                                 {"VALOR_PRODUTOS", V(1000.0 + id)},
                                                 {"VALOR_TOTAL", V(1000.0 + id)}});
            // The unit price is derived from the total so that the item adds up: for id 1, 1001.00
            // / 40.5 is about 24.716, and 40.5 times that gives back the note's 1001.00. Changing
            // the quantity here means changing the divisor too.
            db_.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", V(id)},
                                               {"ID_NOTA_FISCAL", V(id)},
                                               {"NUMERO_ITEM", V(1)},
                                               {"CODIGO_PRODUTO", V("1105")},
                                               {"DESCRICAO", V("PICANHA BOVINA RESFRIADA")},
                                               {"NCM", V("02013000")},
                                               {"CFOP", V(5101)},
                                               {"MODALIDADE_BASE_ICMS", V(3)},
                                               {"BASE_ICMS", V(0)},
                                               {"CST_PIS", V("01")},
                                               {"CST_COFINS", V("01")},
                                               {"QUANTIDADE", V(40.5)},
                                               {"UNIDADE_MEDIDA", V("KG")},
                                               {"VALOR_UNITARIO", V((1000.0 + id) / 40.5)},
                                               {"VALOR_TOTAL", V(1000.0 + id)},
                                               {"TAG_ICMS", V("000")}});
        }
        // Filled only now because host and port are read from the fake once it exists. The `cnpj`
        // is the company row's CGC with the punctuation taken out.
        edoc::ParametrosManager p;
        p.edoc_host = fake_.Host();
        p.edoc_porta = std::to_string(fake_.Porta());
        p.edoc_grupo = "Grupo";
        p.edoc_usuario = "usuario";
        p.edoc_senha = "senha";
        p.edoc_delimitador = delimitador;
        p.cnpj = "12345678000195";
        manager_.configurarConexaoManager(p);
        manager_.descricaoSituacao = [](const std::string& c) { return "sit " + c; };
        // Text and colour are kept together, since a rejected note is checked for its red line as
        // well as its words. The callback writes to `log_` of this fixture, so a test that loops
        // has to clear it between rounds.
        envio_.log = [this](const std::string& t, ui::TColor c) { log_.push_back({t, c}); };
    }

    // Static because the constructor calls it in its initialiser list, while the fixture is still
    // being built.
    static fake_edoc::Opcoes Opcoes(const std::string& delimitador) {
        fake_edoc::Opcoes o;
        o.pasta = std::filesystem::temp_directory_path();
        o.delimitador = delimitador;
        return o;
    }

    // The key a note goes under (made from its parts).
    std::string Chave(int id) {
        // The key comes from the database function, so no test carries a literal key. It can be
        // asked for before a send, when the note's own CHAVE_ACESSO is still null, which is how
        // outcomes are scripted ahead of time.
        return db_.Scalar("SELECT KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO_NOTA(" + std::to_string(id) + ") FROM DUAL")
            .Text();
    }
    std::string Situacao(int id) {
        return db_.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }
    // Only the id is set; the key stays empty and `forma_emissao` and `tipo_documento` keep their
    // defaults of 1. A send fills the key in, but for a resolve an empty key means "back to
    // entry", so resolve tests set `chave_acesso` themselves.
    std::vector<NotaSelecionada> Selecao(std::initializer_list<int> ids) {
        std::vector<NotaSelecionada> v;
        for (int id : ids) {
            NotaSelecionada n;
            n.id_nota = id;
            v.push_back(n);
        }
        return v;
    }
    // Counts requests whose path is exactly `caminho`, from the start of the test or from the last
    // `LimpaRequisicoes`. The list is held in a local so that both iterators belong to the same
    // container.
    int Pedidos(const std::string& caminho) {
        auto rs = fake_.Requisicoes();
        return static_cast<int>(
            std::count_if(rs.begin(), rs.end(), [&](const auto& r) { return r.caminho == caminho; }));
    }
    // Compares the whole line, not a part of it, and ignores the colour; a check on colour has to
    // walk `log_` itself.
    bool Logou(const std::string& texto) {
        return std::any_of(log_.begin(), log_.end(), [&](const auto& l) { return l.first == texto; });
    }

    // Declaration order matters here: members are built top to bottom and destroyed in reverse.
    // `envio_` holds `manager_` by reference, so `manager_` has to stay above it.
    testing_db::TestDatabase db_;
    fake_edoc::FakeEdoc fake_;
    edoc::TManagerEdoc manager_;
    edoc::nfe::TEnvioNFe envio_;
    std::vector<std::pair<std::string, ui::TColor>> log_;
};

// One lot of four notes: each note's answer moves it as the tax authority said.
TEST_F(EnvioNFe, LotOutcomesMoveEachNote) {
    struct Caso {
        int id;
        fake_edoc::Desfecho desfecho;
        std::string situacao;
        bool descartada;
    };
    // The two rejections part ways: 225 sends the note back to D and removes it from the server,
    // so it can be corrected and sent again, while 204, a duplicate, stays in P with the server's
    // document kept. The denied note ends in G and is kept as well.
    const std::vector<Caso> casos = {
        {1, {"AUTORIZADA", "100", "Autorizado o uso da NF-e"}, "A", false},
        {2, {"REJEITADA", "225", "Rejeicao: Falha no Schema XML"}, "D", true},
        {3, {"REJEITADA", "204", "Rejeicao: Duplicidade de NF-e"}, "P", false},
        {4, {"DENEGADA", "302", "Uso Denegado: Irregularidade fiscal do destinatario"}, "G", false},
    };
    // Outcomes are tied to the key, so they must be in place before the lot is posted and
    // consulted, both of which happen inside the one call below.
    for (const Caso& c : casos) fake_.DefineDesfecho(Chave(c.id), c.desfecho);
    auto selecao = Selecao({1, 2, 3, 4});
    envio_.enviarLoteNFe(selecao);

    const auto rs = fake_.Requisicoes();
    auto envia =
        std::find_if(rs.begin(), rs.end(), [](const auto& r) { return r.caminho == "/ManagerAPIWeb/nfe/envia"; });
    // A fatal check, because the next statement dereferences the iterator.
    ASSERT_NE(envia, rs.end());
    const std::string lote = envia->Campo("arquivo");
    // `rfind` with position 0 can only match at the very start, so this says the file begins with
    // the lot number line.
    EXPECT_EQ(lote.rfind("NumLote=", 0), 0u);
    EXPECT_NE(lote.find("\r\nFormato=tx2\r\nINCLUIR\r\n"), std::string::npos);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Situacao(c.id), c.situacao);
        // Indexing by `c.id - 1` relies on the selection listing ids 1 to 4 in order. The key was
        // empty before the call, so finding it here shows that the send refreshed the caller's
        // row.
        EXPECT_EQ(selecao[c.id - 1].chave_acesso, Chave(c.id));
        EXPECT_NE(lote.find("ID_A03=NFe" + Chave(c.id)), std::string::npos);
        EXPECT_EQ(fake_.BuscaDocumento(Chave(c.id)).has_value(), !c.descartada);
    }
    // All three fields are demanded at once and a single note has them: the authorised one.
    // Protocol, date and XML belong together, and a rejected or denied note must not look
    // authorised.
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE NUMERO_PROTOCOLO IS NOT NULL "
                         "AND DATA_AUTORIZACAO IS NOT NULL AND ARQUIVO_NFE LIKE '<nfeProc%'"),
              V(1));
    EXPECT_EQ(db_.Scalar("SELECT CHAVE_ACESSO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"), V(Chave(1)));
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ARQUIVO_TX2 IS NOT NULL"), V(4));
    EXPECT_TRUE(Logou("NFe 101 adicionado ao lote."));
    // The number is the one the server read from the note.
    EXPECT_TRUE(Logou("NFe: 000000101 : Autorizado o uso da NF-e"));
    // A rejection is logged in red with its code ahead of the reason, unlike the authorised line
    // above, which carries the reason alone.
    EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [](const auto& l) {
        return l.first == "NFe: 000000102 : Código 225  Rejeicao: Falha no Schema XML" && l.second == ui::clRed;
    }));
}

// A send in SVC-AN: the notes of normal emission take the window's mode and its reason; a
// note already in FS-DA keeps its own form.
TEST_F(EnvioNFe, OnlyNotesOfNormalEmissionTakeTheCurrentMode) {
    envio_.formaEmissaoAtual = [] {
        TFormaEmissao f;
        f.codigo = 6;
        f.descricao = "SVC-AN";
        return f;
    };
    envio_.motivoContingencia = [] { return std::string("SEFAZ do estado fora do ar"); };
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = 1");
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 5 WHERE ID_NOTA_FISCAL = 2");
    auto selecao = Selecao({1, 2});
    // The selected row is made to agree with the table, where note 2 is also 5, so the result
    // doesn't depend on which of the two the send reads. Note 1 goes from 1 to 6, note 2 stays at
    // 5, and both still travel in one lot.
    selecao[1].forma_emissao = 5;
    envio_.enviarLoteNFe(selecao);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/envia"), 1);
    EXPECT_EQ(db_.Scalar("SELECT FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"), V(6));
    EXPECT_EQ(db_.Scalar("SELECT FORMA_EMISSAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2"), V(5));
}

// With the server numbering the notes itself, no note is touched and nothing is sent.
TEST_F(EnvioNFe, AutomaticNumberingRefusesBeforeAnyChange) {
    fake_.DefineNumeracaoAutomatica(true);
    auto selecao = Selecao({1, 2});
    try {
        envio_.enviarLoteNFe(selecao);
        // Reached only if nothing was raised; without it a send that went through would pass the
        // try block in silence.
        ADD_FAILURE() << "sent";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()), edoc::nfe::kNumeracaoAutomatica);
    }
    // Still D, not P: the numbering check has to come before the step that sets the notes to
    // processing, or a refused send would leave them stuck there.
    EXPECT_EQ(Situacao(1), "D");
    EXPECT_EQ(Situacao(2), "D");
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/envia"), 0);
}

// A reply line whose key is not in the selection changes nothing.
TEST_F(EnvioNFe, ReplyLineOfAnotherNoteIsSkipped) {
    auto selecao = Selecao({1});
    const std::string outra = Chave(2);
    // The scripted line holds note 2's key between its first two delimiters, the place the lot
    // reads the key from. It says authorised, yet note 2 stays in D because it wasn't selected,
    // and note 1 stays in the P that the send gave it, having had no line of its own.
    fake_.Roteiro("/ManagerAPIWeb/nfe/consulta",
                  "135260000000099|" + outra + "|100|Autorizado o uso da NF-e|AUTORIZADA|S||||102|1||\r\n");
    envio_.enviarLoteNFe(selecao);
    EXPECT_EQ(Situacao(1), "P");
    EXPECT_EQ(Situacao(2), "D");
}

// A note answered in EPEC inside a lot is discarded and sent again alone, ignoring the mode.
TEST_F(EnvioNFe, EpecInALotIsSentAgainAlone) {
    fake_.DefineDesfecho(Chave(1), {"REJEITADA", "124", "Recebido pelo EPEC (124)"});
    auto selecao = Selecao({1});
    envio_.enviarLoteNFe(selecao);
    const auto rs = fake_.Requisicoes();
    int lotes = 0;
    bool sozinha = false;
    for (const auto& r : rs)
        if (r.caminho == "/ManagerAPIWeb/nfe/envia") {
            ++lotes;
            // Overwritten at every send, so after the loop it describes the last one: the lone
            // resend, whose file must end with the line that ignores the mode.
            sozinha = r.Campo("arquivo").ends_with("\r\nSALVAR\r\nignorarmodo=true\r\n");
        }
    EXPECT_EQ(lotes, 2);
    EXPECT_TRUE(sozinha);
    // One discard for two sends: the server's copy from the lot is dropped so that the same note
    // can be sent again.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/descarta"), 1);
    EXPECT_EQ(Situacao(1), "A");
}

// Resolve: a note without key goes back to entry; a pending one is resolved by the
// server; a resolve the server refuses goes back to entry, discarded unless the server
// does not hold the note.
TEST_F(EnvioNFe, ResolveSettlesPendingNotes) {
    struct Caso {
        const char* nome;
        std::string respostaResolve;  // empty: the fake's own
        std::string situacao;
        int descartes;
    };
    // The text before the delimiter decides between the last two cases. Both bring note 1 back to
    // D, but a note the server doesn't hold leaves nothing to discard, hence 0 against 1.
    const std::vector<Caso> casos = {
        {"resolved by the server", "", "A", 0},
        {"server does not hold it", "EspdManNFeHandleNotFoundException|Nota não encontrada", "D", 0},
        {"other refusal", "EspdManNFeException|Falha de schema", "D", 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Discards are counted per case, so requests of the round before must be forgotten first.
        fake_.LimpaRequisicoes();
        db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL, FORMA_EMISSAO = 1");
        // Set up again in every round, since the previous one may have resolved or discarded it.
        // The received state is what leaves the note pending and makes a resolve request
        // necessary.
        fake_edoc::Documento d;
        d.chave = Chave(1);
        d.situacao = "RECEBIDA";
        d.cstat = "103";
        d.motivo = "Lote recebido";
        d.protocolo = "135260000000001";
        fake_.DefineDocumento(d);
        db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = '" + Chave(1) +
                 "' WHERE ID_NOTA_FISCAL = 1");
        db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 2");
        // The refusal arrives with status 500, so its body has to be read even though the request
        // failed; treating it as a plain transport error would lose the reason that picks the
        // outcome.
        if (!c.respostaResolve.empty()) fake_.Roteiro("/ManagerAPIWeb/nfe/resolve", c.respostaResolve, 500);
        auto selecao = Selecao({1, 2});
        // Only note 1 gets a key. Note 2 stays without one and takes the other branch, back to
        // entry with no server document involved, whatever becomes of note 1.
        selecao[0].chave_acesso = Chave(1);
        log_.clear();
        EXPECT_EQ(envio_.resolverNFeFacade(selecao), "");
        EXPECT_EQ(Situacao(1), c.situacao);
        EXPECT_EQ(Situacao(2), "D");
        EXPECT_TRUE(Logou("NFe Resolvida!!"));
        EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/descarta"), c.descartes);
    }
}

// Mode 5 is neither of the two that resolve accepts, 1 and 3. The refusal is a returned text, not
// an exception, and not even a consult reaches the server.
TEST_F(EnvioNFe, ResolveOnlyInNormalMode) {
    envio_.formaEmissaoAtual = [] {
        TFormaEmissao f;
        f.codigo = 5;
        f.descricao = "FS-DA";
        return f;
    };
    auto selecao = Selecao({1});
    EXPECT_EQ(envio_.resolverNFeFacade(selecao), "Atenção! Somente é possível utilizar o Resolve no modo Normal!");
    EXPECT_TRUE(fake_.Requisicoes().empty());
}

// The company's delimiter splits the reply line, whatever it is.
class EnvioNFePontoVirgula : public EnvioNFe {
protected:
    // The test framework builds a fixture without arguments, so this default constructor is what
    // passes ";" down to the fake and the parameters.
    EnvioNFePontoVirgula() : EnvioNFe(";") {}
};

// If the key were cut at a fixed "|", it would not match the selection and both notes would stay
// in P.
TEST_F(EnvioNFePontoVirgula, LotReplyKeyReadByTheConfiguredDelimiter) {
    auto selecao = Selecao({1, 2});
    envio_.enviarLoteNFe(selecao);
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(2), "A");
}

// Cancelling an authorised note: the request carries the justification encoded, the
// note ends cancelled with the server's protocol, and then (once) the integrations that
// follow a cancellation run.
TEST_F(EnvioNFe, CancellationOfAnAuthorisedNote) {
    auto selecao = Selecao({1});
    envio_.enviarLoteNFe(selecao);
    ASSERT_EQ(Situacao(1), "A");
    std::vector<std::string> depois;
    // Reads the situation from inside the callback: "1C" shows that the cancellation is already in
    // the database when the integrations run, and the single entry shows that they ran once.
    envio_.aposCancelamento = [&](std::int64_t id) { depois.push_back(std::to_string(id) + Situacao(id)); };
    // A reference to state that outlives the test, standing in for what the dialog leaves behind.
    // It is emptied before and after use so that a justification or a confirmation doesn't leak
    // into another test.
    TDadosCancelamento& dados = DadosCancelamento();
    dados = {};
    // `&` and `=` separate the fields of a form body. Sent raw, the justification would be cut at
    // "Erro de digitação " and a stray field named " valor" would follow.
    dados.justificativa = "Erro de digitação & valor=errado";
    dados.confirmado = true;
    envio_.cancelarNFe(Chave(1), 1);
    dados = {};
    EXPECT_EQ(Situacao(1), "C");
    EXPECT_EQ(depois, (std::vector<std::string>{"1C"}));
    const auto rs = fake_.Requisicoes();
    auto c =
        std::find_if(rs.begin(), rs.end(), [](const auto& r) { return r.caminho == "/ManagerAPIWeb/nfe/cancela"; });
    ASSERT_NE(c, rs.end());
    EXPECT_EQ(c->Campo("Justificativa"), "Erro de digitação & valor=errado");
    EXPECT_EQ(db_.Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"),
              V("Erro de digitação & valor=errado"));
    // Compared with the protocol the fake itself issued, so a value made up on the client side
    // would fail.
    EXPECT_EQ(db_.Scalar("SELECT NUMERO_PROTOCOLO_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1"),
              V(fake_.BuscaDocumento(Chave(1))->protocoloCancelamento));
}

// A note carried by a manifest that is neither in entry nor cancelled is not cancelled.
TEST_F(EnvioNFe, CancellationRefusedWhileAManifestCarriesTheNote) {
    auto selecao = Selecao({1});
    envio_.enviarLoteNFe(selecao);
    ASSERT_EQ(Situacao(1), "A");
    // Two manifests carry the same note, 5 cancelled and 6 authorised. The cancelled one must not
    // hide the active one.
    db_.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", V(5)}, {"SITUACAO", V("C")}});
    db_.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", V(6)}, {"SITUACAO", V("A")}});
    db_.Insert("KORVA_FIS.MDFE_DOCUMENTO", {{"ID_MDFE_DOCUMENTO", V(1)}, {"ID_MDFE", V(5)}, {"ID_NOTA_FISCAL", V(1)}});
    db_.Insert("KORVA_FIS.MDFE_DOCUMENTO", {{"ID_MDFE_DOCUMENTO", V(2)}, {"ID_MDFE", V(6)}, {"ID_NOTA_FISCAL", V(1)}});
    DadosCancelamento() = {};
    DadosCancelamento().confirmado = true;
    envio_.aposCancelamento = [](std::int64_t) { ADD_FAILURE() << "integrations after a refused cancellation"; };
    try {
        envio_.cancelarNFe(Chave(1), 1);
        ADD_FAILURE() << "cancelled";
    } catch (const core::Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Atenção! A Nota Fiscal não poderá ser cancelada pois está ligada a um MDFe que está com a situação "
                  "\"Autorizada\"!");
    }
    DadosCancelamento() = {};
    EXPECT_EQ(Situacao(1), "A");
    // The refusal has to come before the request: once the server cancels a note, a database check
    // can no longer hold it back.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/cancela"), 0);
    // The latest manifest cancelled frees the note.
    db_.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'C'");
    EXPECT_FALSE(edoc::nfe::possuiMDFeAtivo(0, 1));
}

TEST_F(EnvioNFe, EmailWithoutAddressesSendsNothing) {
    // Nothing the fixture inserts gives entity 77 an address. The double space in the expected
    // line is part of the logged text, which `Logou` compares exactly.
    envio_.enviarEmailNFe(Chave(1), "CLIENTE 1", "101", 77);
    EXPECT_TRUE(Logou("Não  existe email cadastrado para destinatário: CLIENTE 1, nota :101"));
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/email"), 0);
}

}  // namespace

// The XML of an authorisation cannot be had (the server drops the request): the note is
// not authorised without it; it stays in processing, and the next resolve stores both.
TEST_F(EnvioNFe, AuthorisationNeverStoredWithoutItsXml) {
    fake_edoc::Documento d;
    d.chave = Chave(1);
    d.protocolo = "135260000000007";
    d.dataAutorizacao = "17/12/2026 09:30:00";
    fake_.DefineDocumento(d);
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', CHAVE_ACESSO = '" + Chave(1) +
             "' WHERE ID_NOTA_FISCAL = 1");
    auto selecao = Selecao({1});
    selecao[0].chave_acesso = Chave(1);

    // Nothing clears this fault before the second resolve below, which therefore counts on the
    // first one having used it up.
    fake_.Falhar("/ManagerAPIWeb/nfe/xml", fake_edoc::Falha::FechaConexao);
    EXPECT_EQ(envio_.resolverNFeFacade(selecao), "");
    EXPECT_EQ(Situacao(1), "P");
    // The OR makes either field alone a failure: a protocol without XML is as wrong as XML without
    // a protocol.
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1 "
                         "AND (NUMERO_PROTOCOLO IS NOT NULL OR ARQUIVO_NFE IS NOT NULL)"),
              V(0));

    EXPECT_EQ(envio_.resolverNFeFacade(selecao), "");
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1 "
                         "AND NUMERO_PROTOCOLO = '135260000000007' AND ARQUIVO_NFE LIKE '%<nfeProc%'"),
              V(1));
}

// A note left authorised without its XML (by an older run) is one resolve may take, and
// resolving it stores the XML the server holds; an authorised note with its XML, or one
// in typing, is not the resolve's.
TEST_F(EnvioNFe, ResolveMendsAnAuthorisedNoteWithoutXml) {
    fake_edoc::Documento d;
    d.chave = Chave(1);
    d.protocolo = "135260000000008";
    d.dataAutorizacao = "17/12/2026 09:31:00";
    fake_.DefineDocumento(d);
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', NUMERO_PROTOCOLO = '135260000000008', "
             "CHAVE_ACESSO = '" + Chave(1) + "' WHERE ID_NOTA_FISCAL = 1");
    // An XML of blanks only counts as missing, so resolve may take note 2 just like note 1, whose
    // XML is null.
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ARQUIVO_NFE = '  ' WHERE ID_NOTA_FISCAL = 2");
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'A', ARQUIVO_NFE = '<nfeProc/>' WHERE ID_NOTA_FISCAL = 3");
    db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P' WHERE ID_NOTA_FISCAL = 4");
    for (int id = 1; id <= 4; ++id)
        db_.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", V(1)}, {"NUMERO", V(id)}});
    // The ids listed under key 1 come back as document numbers. For "R" only id 3, authorised with
    // its XML, is barred, giving "103"; for "E" all four are, since three are already authorised
    // and one is in processing.
    EXPECT_EQ(edoc::nfe::notasForaDaOperacao("R"), std::vector<std::string>{"103"});
    EXPECT_EQ(edoc::nfe::notasForaDaOperacao("E"), (std::vector<std::string>{"101", "102", "103", "104"}));

    auto selecao = Selecao({1});
    selecao[0].chave_acesso = Chave(1);
    EXPECT_EQ(envio_.resolverNFeFacade(selecao), "");
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1 "
                         "AND ARQUIVO_NFE LIKE '%<nfeProc%'"),
              V(1));
    // The server already holds the note as authorised, so the consult and the XML are enough and
    // no resolve is requested.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/nfe/resolve"), 0);
}

// A lot whose answer is missing or unreadable was not confirmed: the send fails with a
// message, each note of the lot stays in processing for "Resolve" and is named in the log.
TEST_F(EnvioNFe, UnconfirmedLotLeavesEachNoteResolvable) {
    struct Caso {
        const char* nome;
        std::string caminho;
        std::optional<fake_edoc::Falha> falha;
        std::string roteiro;  // with no fault: the scripted body
        std::string mensagem;  // part of the error's text
    };
    // The first five cases break the post itself; the last lets the lot go out and breaks the
    // consult, where the server may already hold the notes. A body of blank lines must be reported
    // as empty, not as unreadable.
    const std::vector<Caso> casos = {
        {"empty answer", "/ManagerAPIWeb/nfe/envia", fake_edoc::Falha::RespostaVazia, "", "resposta vazia"},
        {"blank lines", "/ManagerAPIWeb/nfe/envia", std::nullopt, " \r\n\r\n", "resposta vazia"},
        {"garbage", "/ManagerAPIWeb/nfe/envia", std::nullopt, "\x1f\x8b\x08 <html>oops", "ilegível"},
        {"status 500", "/ManagerAPIWeb/nfe/envia", fake_edoc::Falha::Erro500, "", "Erro HTTP 500"},
        {"connection closed", "/ManagerAPIWeb/nfe/envia", fake_edoc::Falha::FechaConexao, "", ""},
        {"empty lot consult", "/ManagerAPIWeb/nfe/consulta", fake_edoc::Falha::RespostaVazia, "",
         "não retornou a situação do lote"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every round starts from D with no key and no XML, since the one before leaves its notes
        // in P.
        db_.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'D', CHAVE_ACESSO = NULL, ARQUIVO_NFE = NULL");
        if (c.falha)
            fake_.Falhar(c.caminho, *c.falha);
        else
            fake_.Roteiro(c.caminho, c.roteiro);
        log_.clear();
        auto selecao = Selecao({1, 2});
        try {
            envio_.enviarLoteNFe(selecao);
            ADD_FAILURE() << "the lot was taken as accepted";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.mensagem), std::string::npos) << e.what();
        }
        // P and not D: an unconfirmed lot may still have reached the server, and a note back in
        // entry could be edited and sent a second time.
        for (int id : {1, 2}) EXPECT_EQ(Situacao(id), "P");
        EXPECT_EQ(db_.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE ARQUIVO_NFE IS NOT NULL"), V(0));
        for (const char* numero : {"101", "102"})
            EXPECT_TRUE(Logou(std::string("NFe ") + numero +
                              " sem retorno do lote; permanece em processamento. Utilize o Resolve."));
    }
}
