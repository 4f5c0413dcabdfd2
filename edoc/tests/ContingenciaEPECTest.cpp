// The EPEC list of the document manager on the fixture database against the loopback
// fake of the document-manager server: opened from the alert bar in the normal mode only,
// its ticks and counters, "Transmitir" through the manager's resolve and "Resolver" with
// the notes' fiscal rows written again first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/routines/Builders.h"
#include "edoc/tests/Comum.h"
#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocContingenciaEPEC.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/ui/Robot.h"

namespace {

using edoc_tests::kCredenciais;
using edoc_tests::Opcoes;

// Company 1 on the fake with its EPEC control on; load list 10 with notes 501 (EPEC, in
// processing), 502 (EPEC, rejected) and 503 (EPEC, authorised), load list 11 with a
// normal note in processing.
class EpecLista : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Built from Opcoes(), so it accepts the same kCredenciais that SetUp writes into
    // KORVA_NFE.PARAMETROS. The two must stay equal for the manager to log in.
    fake_edoc::FakeEdoc fake{Opcoes()};
    // Both keys embed the company's CNPJ 12345678000195 and the note's number, 501 or 502. chaveP
    // is written on note 1501 and on the fake's document, which is what ties the database row to
    // the server's answer.
    const std::string chaveP = "50261212345678000195550010000005011000005016";
    const std::string chaveR = "50261212345678000195550010000005021000005021";

    // The order matters: the Romaneio calls create the notes that the UPDATE statements then turn
    // into EPEC ones, and an UPDATE run before them would match no row and fail silently.
    void SetUp() override {
        // The clock is pinned to the day the notes carry as DATA_SAIDA_ENTRADA, so nothing that
        // depends on dates changes with the day the tests run.
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO 1"},
                                       {"CGC", "12.345.678/0001-95"},
                                       {"UF", "MS"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UTILIZA_NFE", 1}});
        // Host and port are asked of the fake at run time, so this row can only be written once
        // the fake exists.
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", kCredenciais.grupo},
                                          {"EDOC_USUARIO", kCredenciais.usuario},
                                          {"EDOC_SENHA", kCredenciais.senha},
                                          {"EDOC_DELIMITADOR", "|"},
                                          {"QTD_DIAS_NOTIFICACAO", 10}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 5}, {"USERNAME", "KORVA"}, {"ID_ENTIDADE", 77}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"}});
        // One letter per note, numbered upwards from 501: 1501 gets P, 1502 gets R and 1503 gets
        // A.
        Romaneio(10, "PRA", 501);
        Romaneio(11, "P", 601);  // a normal note in processing is not the list's
        t.Exec("UPDATE KORVA_NFE.PARAMETROS SET ATIVA_CONTROLE_EPEC = 1, CONTROLE_EPEC_INTERVALO = 5");
        // The total of 100 differs on purpose from the invoice's 1250.40, so Total() tells whether
        // the fiscal row was written again. SEQUENCIAL_NOTA can equal the note's id because
        // Romaneio gives the invoice the same id. Note 1701 of load list 11 lies outside the range
        // and keeps FORMA_EMISSAO 1.
        t.Exec(
            "UPDATE KORVA_NFE.NOTA_FISCAL SET FORMA_EMISSAO = 4, ORIGEM = 'F', SEQUENCIAL_NOTA = ID_NOTA_FISCAL, "
            "VALOR_TOTAL = 100 WHERE ID_NOTA_FISCAL BETWEEN 1501 AND 1503");
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chaveP + "' WHERE ID_NOTA_FISCAL = 1501");
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chaveR + "' WHERE ID_NOTA_FISCAL = 1502");
        // The invoice says more than its NF-e row: 1 250.40 in 2 items, one by weight.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_TOTAL = 1250.40 WHERE SEQUENCIAL_NOTA_SAIDA = 1501");
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"UNIDADE", "CX"}});
        // This item is sold by weight (P), so 288.6 must reach the NF-e; the quantity 12 is there
        // to show up if the wrong column is taken.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 71},
                                                  {"SEQUENCIAL_NOTA_SAIDA", 1501},
                                                  {"SEQUENCIAL_PRODUTO", 3},
                                                  {"QUANTIDADE", 12},
                                                  {"PESO", 288.6},
                                                  {"TIPO_UNIDADE_MEDIDA", "P"}});
        // The mirror case: with U the quantity 5 and the product's unit CX count, and the weight
        // 110.25 must not appear.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 72},
                                                  {"SEQUENCIAL_NOTA_SAIDA", 1501},
                                                  {"SEQUENCIAL_PRODUTO", 3},
                                                  {"QUANTIDADE", 5},
                                                  {"PESO", 110.25},
                                                  {"TIPO_UNIDADE_MEDIDA", "U"}});
        // The server knows only the key of 1501, as received and not yet authorised. A change of
        // that note from P to A in a test therefore comes from the resolve, not from the fixture.
        fake_edoc::Documento d;
        d.chave = chaveP;
        d.lote = "77";
        d.situacao = "RECEBIDA";
        d.cstat = "103";
        d.motivo = "Lote recebido";
        d.protocolo = "135000000000901";
        fake.DefineDocumento(d);
        // Only load list 10 is handed to the manager, under key 14.
        Chave(14, 10);
    }

    // Creates a load list with one fiscal note and one invoice for each letter of situacoes, the
    // letter being the note's SITUACAO.
    void Romaneio(int romaneio, const std::string& situacoes, int numero) {
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", romaneio}, {"CODIGO_EMPRESA", 1}});
        for (char s : situacoes) {
            // Load list 10 with number 501 gives 1501, the id the tests write out literally. The
            // formula is not unique: 10 with 601 and 11 with 501 both give 1601, so new calls need
            // numbers that do not meet.
            int id = romaneio * 100 + numero;
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                               {"SITUACAO", std::string(1, s)},
                                               {"CODIGO_EMPRESA", 1},
                                               {"NUMERO_DOCUMENTO", numero},
                                               {"SERIE", "1"},
                                               {"FORMA_EMISSAO", 1},
                                               {"DATA_SAIDA_ENTRADA", core::EncodeDate(2026, 12, 14)}});
            // The invoice shares the fiscal note's id and points back to it, and it is the invoice
            // that carries the load list and the customer.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                              {"NOTA_SAIDA", numero},
                                              {"CODIGO_EMPRESA", 1},
                                              {"CODIGO_CLIENTE", 9},
                                              {"SEQUENCIAL_ROMANEIO", romaneio},
                                              {"ID_NOTA_FISCAL", id}});
            ++numero;
        }
    }
    void Chave(int chave, int numero) { t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", chave}, {"NUMERO", numero}}); }
    // The form belongs to the global F_eDoc. Each caller ends with FreeAndNil(F_eDoc), after which
    // the returned pointer must not be used.
    TF_eDoc* Abre() { return ui::CreateForm<TF_eDoc>(nullptr, F_eDoc); }
    // Joins a column's cells from top to bottom with a space after each one, the last included:
    // two rows read "501 502 ", and an empty grid gives an empty string.
    std::string Coluna(TF_eDocContingenciaEPEC& d, ui::GridColumn* c) {
        std::string s;
        for (int i = 0; i < d.grdNotas->RowCount(); ++i) s += d.grdNotas->CellText(i, c) + " ";
        return s;
    }
    // Reads the table rather than the grid, so it proves what was stored and not just what is
    // shown.
    std::string Situacao(int id) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .Text();
    }
    std::string Total(int id) {
        // The format fixes two decimals and drops the padding, so 100 reads "100.00" and 1250.4
        // reads "1250.40". It has room for five digits before the point.
        return t
            .Scalar("SELECT TO_CHAR(VALOR_TOTAL, 'FM99990.00') FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                    std::to_string(id))
            .Text();
    }
    // Opens the manager and, from its alert bar, the list with the script.
    void Lista(std::function<void(TF_eDocContingenciaEPEC&)> script) {
        auto* f = Abre();
        // The scripts are nested because the list opens while the manager is still modal. Each is
        // registered before the action that opens its window.
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            EXPECT_TRUE(f->pnlAlerta->Visible());
            robot.OnModal("TF_eDocContingenciaEPEC", [&](ui::Form& l) {
                script(static_cast<TF_eDocContingenciaEPEC&>(l));
                // The helper closes both windows, so a script must leave its list open.
                l.Close();
            });
            robot.Click(*f->btnContingencia);
            j.Close();
        });
        // Runs the manager's modal and with it the scripts above. They capture f and script by
        // reference, which holds because they finish before this call returns.
        f->gerenciarRomaneio();
        ui::FreeAndNil(F_eDoc);
    }
};

TEST_F(EpecLista, RefusedOutsideTheNormalMode) {
    auto* f = Abre();
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        // Expected messages are queued before the click or selection that raises them; the
        // confirmation is answered with yes so that the mode really changes.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente mudar o Modo de Transmissão?", ui::mrYes);
        robot.ExpectMessageContaining("Modo de Emissão alterado com sucesso");
        robot.Select(*f->comboModo, "EPEC");
        robot.ExpectMessage(ui::mtWarning,
                            "A forma de emissão deve estar no Modo Normal para realizar as transmissões. Por Favor "
                            "Verifique");
        robot.Click(*f->btnContingencia);  // no list opens: a modal without script would fail
        j.Close();
    });
    f->gerenciarRomaneio();
    ui::FreeAndNil(F_eDoc);
}

TEST_F(EpecLista, TransmitKeepsTheSentNotesListedAndCountsThem) {
    Chave(2, 1503);  // a leftover of another list: emptied when the list opens
    Lista([&](TF_eDocContingenciaEPEC& d) {
        EXPECT_EQ(d.Caption(), "Documentos em Contingência EPEC não Autorizados");
        // 503 is already authorised and 601 is a normal note, so neither is listed.
        EXPECT_EQ(Coluna(d, d.colDocumento), "501 502 ");
        EXPECT_EQ(Coluna(d, d.colSel), "1 1 ");
        EXPECT_EQ(d.lblTransmQTD->Caption(), "0 / 2");
        EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "0");
        // Before anything is sent this counts both listed notes, the one in processing as well as
        // the rejected one.
        EXPECT_EQ(d.lblErrosQTD->Caption(), "2");
        robot.Click(*d.b_InverterSelecao);
        EXPECT_EQ(Coluna(d, d.colSel), "0 0 ");
        robot.Click(*d.b_InverterSelecao);
        EXPECT_EQ(Coluna(d, d.colSel), "1 1 ");

        // The rejected note is not one the resolve takes: nothing is sent.
        robot.ExpectMessage(ui::mtWarning,
                            "Atenção! Somente é permitido resolver NFe em Processamento!\rUtilize o botão enviar caso "
                            "tenha NFe em Digitação.");
        robot.Click(*d.B_Grava);
        // One rejected note among the ticked ones refuses the whole run, so 1501 is left alone
        // although it could have been resolved.
        EXPECT_EQ(Situacao(1501), "P");

        // Row 1 is note 502, the rejected one; unticking it leaves only 501 for the next run.
        robot.ToggleCheck(*d.grdNotas, 1, d.colSel);
        EXPECT_EQ(Coluna(d, d.colSel), "1 0 ");
        // 1501 is ticked in this run as well as in the refused one, which is why the check of key
        // 2 at the end counts distinct numbers.
        robot.Click(*d.B_Grava);
        EXPECT_EQ(Situacao(1501), "A");
        EXPECT_EQ(Total(1501), "100.00") << "Transmitir regenerates nothing";
        EXPECT_EQ(d.lblTransmQTD->Caption(), "1 / 2");
        EXPECT_TRUE(d.B_Grava->Enabled());
        EXPECT_TRUE(d.b_Resolver->Enabled());
        const auto& log = d.RichProgresso->LogLines();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().text, "Processo Concluído");
        // Compares only the end of the line, so whatever the log writes before the message does
        // not matter.
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const auto& l) {
            return l.text.ends_with("Autorizado o uso da NF-e") && l.color == ui::clGreen;
        })) << "the manager's log is copied with its colours";

        // Searching again must keep 501 although it is now authorised, unlike 503, which was
        // authorised before the list opened. The counters then move from 0 and 2 to 1 and 1.
        robot.Click(*d.b_localiza);
        EXPECT_EQ(Coluna(d, d.colDocumento), "501 502 ");
        EXPECT_EQ(d.lblAutorizadosQTD->Caption(), "1");
        EXPECT_EQ(d.lblErrosQTD->Caption(), "1");
        EXPECT_EQ(d.lblTransmQTD->Caption(), "1 / 2");
    });
    // Both runs put their ticked notes there (the refused one too); the leftover is gone.
    EXPECT_EQ(t.Scalar("SELECT COUNT(DISTINCT NUMERO) || ' ' || MIN(NUMERO) || ' ' || MAX(NUMERO) FROM "
                       "KORVA.CLAUSULA_IN WHERE CHAVE = 2"),
              db::Value("2 1501 1502"));
}

TEST_F(EpecLista, ResolverRegeneratesTheTickedNotesFirst) {
    Lista([&](TF_eDocContingenciaEPEC& d) {
        robot.ToggleCheck(*d.grdNotas, 1, d.colSel);
        robot.Click(*d.b_Resolver);
        // The total has moved from the fixture's 100 to the invoice's 1250.40, which shows the row
        // was written again, and the A below shows that the resolve still followed.
        EXPECT_EQ(Total(1501), "1250.40");
        EXPECT_EQ(Total(1502), "100.00") << "an unticked note stays as it was";
        EXPECT_EQ(Situacao(1501), "A");
    });
    // Its NF-e items from the invoice's: the kilos of the one sold by weight, the count
    // of the other.
    for (const auto& [item, esperado] : {std::pair{71, "288.60 KG"}, std::pair{72, "5.00 CX"}}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(t.Scalar("SELECT TO_CHAR(QUANTIDADE, 'FM9990.00') || ' ' || UNIDADE_MEDIDA FROM KORVA_NFE.ITEM_NOTA "
                           "WHERE ID_NOTA_FISCAL = 1501 AND ID_ITEM_ORIGEM = " +
                           std::to_string(item)),
                  db::Value(esperado));
    }
}

TEST_F(EpecLista, AFailedRegenerationStopsBeforeTheResolve) {
    // No invoice has the number 9999, so the regeneration of 1501 fails while the note itself is
    // still listed and can be ticked.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SEQUENCIAL_NOTA = 9999 WHERE ID_NOTA_FISCAL = 1501");
    Lista([&](TF_eDocContingenciaEPEC& d) {
        robot.ToggleCheck(*d.grdNotas, 1, d.colSel);
        robot.ExpectMessageContaining("Nota Fiscal de saída 9999 não encontrada.");
        robot.Click(*d.b_Resolver);
        // Still P: the error came before anything was resolved. The checks below make sure the
        // window is usable again after the failure.
        EXPECT_EQ(Situacao(1501), "P");
        EXPECT_TRUE(d.B_Grava->Enabled());
        EXPECT_TRUE(d.b_Resolver->Enabled());
        EXPECT_FALSE(d.vEnviandoSefaz);
    });
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"), db::Value(0));
}

// The database's item procedure, heard rather than run: which source items of which
// origin the regeneration hands it, in order. The real one is put back afterwards.
class ItensOuvidos {
public:
    // original_ is declared before ouvidos_ and filled here, before the constructor's body
    // registers the listener under the same name; looked up later, it would find the listener
    // itself.
    ItensOuvidos() : original_(db::RoutineRegistry::Default().Find("KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE")) {
        // The routine captures its own shared pointer rather than this object, so the vector stays
        // alive for a database that still holds the routine after the listener is destroyed.
        auto ouvidos = ouvidos_;
        db::RoutineRegistry::Default().Register(database::builders::Procedure(
            "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE",
            {{"P_ITEM", db::FieldType::Float},
             {"P_ORIGEM", db::FieldType::String},
             {"P_REGERAR", db::FieldType::Float, db::ParamDir::In, db::Value(0)}},
            [ouvidos](db::RoutineCall& c) {
                // Written as origin, item, P_REGERAR, for example "ES:66:1". P_REGERAR defaults to
                // 0, so a final 1 proves that the caller passed it.
                ouvidos->push_back(database::builders::Text(c.Arg(1)) + ":" + database::builders::Text(c.Arg(0)) +
                                   ":" + database::builders::Text(c.Arg(2)));
            }));
    }
    ~ItensOuvidos() {
        if (original_) db::RoutineRegistry::Default().Register(*original_);
    }
    // What was heard since the last call.
    std::vector<std::string> Itens() {
        std::vector<std::string> v;
        // Swapping empties the very vector the routine writes to. Replacing the pointer instead
        // would leave the routine filling a vector nobody reads.
        v.swap(*ouvidos_);
        return v;
    }

private:
    std::shared_ptr<const db::Routine> original_;
    std::shared_ptr<std::vector<std::string>> ouvidos_ = std::make_shared<std::vector<std::string>>();
};

// "Resolver" writes the items of a note again from the source its origin names: service
// lines, stock-entry items, the cattle purchase's species and described items, a customer
// return's items, a supplier return's items; the other notes' items are not touched.
TEST_F(EpecLista, ResolverRegeneratesTheItemsOfEveryOrigin) {
    // Sources: entry note 40 has two species items and one described item; another entry
    // note's items are not its own.
    t.InsertRows("KORVA_PEC.ITEM_ESPECIE_NOTA",
                 {{{"ID_ITEM_ESPECIE_NOTA", 12}, {"SEQUENCIAL_NOTA_ENTRADA", 40}, {"DESCRICAO", "BOI GORDO"},
                   {"QUANTIDADE_CABECAS", 18}, {"PESO", 9432.5}, {"VALOR_TOTAL", 96214.0}},
                  {{"ID_ITEM_ESPECIE_NOTA", 11}, {"SEQUENCIAL_NOTA_ENTRADA", 40}, {"DESCRICAO", "VACA GORDA"},
                   {"QUANTIDADE_CABECAS", 7}, {"PESO", 3120.8}, {"VALOR_TOTAL", 29335.52}},
                  {{"ID_ITEM_ESPECIE_NOTA", 13}, {"SEQUENCIAL_NOTA_ENTRADA", 41}, {"DESCRICAO", "NOVILHA"},
                   {"QUANTIDADE_CABECAS", 3}, {"PESO", 1050.0}, {"VALOR_TOTAL", 9870.0}}});
    t.Insert("KORVA_PEC.ITEM_DESCRICAO_NOTA", {{"ID_ITEM_DESCRICAO_NOTA", 21},
                                               {"SEQUENCIAL_NOTA_ENTRADA", 40},
                                               {"DESCRICAO", "BONIFICACAO PRECOCE"},
                                               {"QUANTIDADE", 1},
                                               {"VALOR_TOTAL", 1250.0}});
    // Item 32 goes in before 31, as 12 does before 11 and 44 before 43, so the ascending order
    // expected below cannot come from the order of insertion.
    t.InsertRows("KORVA_MAT.ITEM_NOTA_SERVICO",
                 {{{"SEQUENCIAL_ITEM_NOTA_SERVICO", 32}, {"SEQUENCIAL_NOTA_SAIDA", 50}, {"VALOR_TOTAL", 800.0}},
                  {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 31}, {"SEQUENCIAL_NOTA_SAIDA", 50}, {"VALOR_TOTAL", 450.0}}});
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE", {{"ID_DEVOLUCAO_CLIENTE", 3}, {"CODIGO_CLIENTE", 9}});
    // A customer return is reached through its entry note: note 60 leads to return 3, and that to
    // items 43 and 44.
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA",
             {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1}, {"ID_DEVOLUCAO_CLIENTE", 3}, {"SEQUENCIAL_NOTA_ENTRADA", 60}});
    t.InsertRows("KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM",
                 {{{"ID_DEVOLUCAO_CLIENTE_ITEM", 44}, {"ID_DEVOLUCAO_CLIENTE", 3}, {"QUANTIDADE", 4}, {"PESO", 96.3}},
                  {{"ID_DEVOLUCAO_CLIENTE_ITEM", 43}, {"ID_DEVOLUCAO_CLIENTE", 3}, {"QUANTIDADE", 2}, {"PESO", 41.7}}});
    // A supplier return starts from the outgoing note: 70 leads to return 8, that to its entry row
    // 9, and that to item 55.
    t.Insert("KORVA_MAT.NOTA_DEVOLUCAO", {{"SEQUENCIAL_NOTA_DEVOLUCAO", 8}, {"SEQUENCIAL_NOTA_SAIDA", 70}});
    t.Insert("KORVA_MAT.ENTRADA_NOTA_DEVOLUCAO",
             {{"ID_ENTRADA_NOTA_DEVOLUCAO", 9}, {"SEQUENCIAL_NOTA_DEVOLUCAO", 8}, {"SEQUENCIAL_NOTA_ENTRADA", 40}});
    t.Insert("KORVA_PEC.ITEM_NOTA_DEVOLUCAO",
             {{"ID_ITEM_NOTA_DEVOLUCAO", 55}, {"ID_ENTRADA_NOTA_DEVOLUCAO", 9}, {"QUANTIDADE", 2}, {"PESO", 1010.4}});
    t.InsertRows("KORVA_MAT.ITEM_ENTRADA", {{{"SEQUENCIAL_ITEM_ENTRADA", 66}, {"SEQUENCIAL_NOTA_ENTRADA", 40}}});

    // An origin, the SEQUENCIAL_NOTA to put on note 1501, and the calls expected in the listener's
    // format.
    struct Caso {
        const char* origem;
        int sequencial;
        std::vector<std::string> itens;
    };
    // Entry note 40 serves several origins, so each must pick its own table: FEA the species
    // items, FEM the described one, FE both with the species first. Item 13 belongs to note 41 and
    // never appears. The unknown origin XX expects no call.
    const std::vector<Caso> casos = {
        {"ES", 40, {"ES:66:1"}},
        {"A", 50, {"A:31:1", "A:32:1"}},
        {"FEA", 40, {"FEA:11:1", "FEA:12:1"}},
        {"FEM", 40, {"FEM:21:1"}},
        {"FE", 40, {"FE:11:1", "FE:12:1", "FE:21:1"}},
        {"DS", 60, {"DS:43:1", "DS:44:1"}},
        {"DE", 70, {"DE:55:1"}},
        {"XX", 40, {}},
    };
    // One listener for the whole run: an open database keeps the routine it first found.
    ItensOuvidos ouvidos;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem);
        // The round before may have left 1501 authorised, which would keep it off the list and
        // shift the rows; setting it back to P makes it row 0 again, with 1502 at row 1.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'P', ORIGEM = '" + std::string(c.origem) +
               "', SEQUENCIAL_NOTA = " + std::to_string(c.sequencial) + " WHERE ID_NOTA_FISCAL = 1501");
        Chave(14, 10);  // the manager empties the load lists it was given when it closes
        Lista([&](TF_eDocContingenciaEPEC& d) {
            robot.ToggleCheck(*d.grdNotas, 1, d.colSel);  // only 1501 stays ticked
            robot.Click(*d.b_Resolver);
        });
        // Taking the calls also clears them, so each round sees only its own. The comparison
        // covers the order and any extra call, such as one for an unticked note.
        EXPECT_EQ(ouvidos.Itens(), c.itens);
    }
}

}  // namespace
