// The MDF-e view of the document manager, driven by the robot on the fixture database
// against the loopback fake of the document-manager server: the manifests of key list 16
// from entry to authorised, closed and cancelled, their XML, e-mail and print.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edoc/window/U_eDoc.h"
#include "edoc/window/U_eDocCancelamento.h"
#include "edoc/window/U_eDocObservacao.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_edoc/FakeEdoc.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// The MDF-e key of number n (model 58 of a carrier in MS).
std::string ChaveMDFe(int n) {
    std::string numero = std::to_string(n);
    // Left-pads the number to the nine digits the key reserves for it, so 461 becomes 000000461.
    // The subtraction is unsigned, so n must not have more than nine digits.
    numero = std::string(9 - numero.size(), '0') + numero;
    // Joins 43 digits: a 20-digit head ending in the issuer's CNPJ, model 58, series 001, the
    // nine-digit number, a 1, then eight digits made of four zeros and the number's last four. For
    // 461 that tail is 00000461. Two manifests therefore differ in both the number and the tail,
    // and the check digit below completes the 44.
    const std::string chave = "50261211222333000181" + std::string("58") + "001" + numero + "1" + "0000" + numero.substr(5);
    // Its last digit modulo 11, as the authority checks it.
    int soma = 0, peso = 2;
    // Walks from the last digit to the first, the weights running 2 to 9 and starting again at 2.
    // The test sits in the condition because the index is unsigned and could never go below zero.
    for (std::size_t i = chave.size(); i-- > 0;) {
        soma += (chave[i] - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0. For
    // 461 the weighted sum is 414, the remainder 7 and the check digit 4.
    return chave + std::to_string(soma % 11 < 2 ? 0 : 11 - soma % 11);
}

// A carrier with three closed manifests in entry (ids 1-3, numbers 461-463) handed by the
// workbench, and one still open (4); the load list's notes are authorised.
class MDFeJanela : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    fake_edoc::FakeEdoc fake;

    void SetUp() override {
        // Fixes the clock on the day the manifests below are issued, an hour and a half after
        // their 08:30, so the run does not depend on the real date.
        robot.SetNow(core::EncodeDateTime(2026, 12, 17, 10, 0, 0, 0));
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "TRANSPORTES PANTANAL"},
                                       {"CGC", "11.222.333/0001-44"},
                                       {"UF", "MS"},
                                       {"UTILIZA_NFE", 1}});
        // Host and port come from the running fake, so the window's requests reach it and Pedidos
        // can count them. The row has to exist before a test opens the window.
        t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"EDOC_HOST", fake.Host()},
                                          {"EDOC_PORTA", fake.Porta()},
                                          {"EDOC_GRUPO", "G"},
                                          {"EDOC_USUARIO", "u"},
                                          {"EDOC_SENHA", "s"},
                                          {"EDOC_DELIMITADOR", "|"}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
        // The four rows differ only in id, number, key and closing state: id n carries number 460
        // + n, and id 4 alone stays open. The tests rely on that mapping when they tick by id and
        // expect 461 to 463 on screen.
        for (int id = 1; id <= 4; ++id)
            t.Insert("KORVA_FIS.MDFE", {{"ID_MDFE", id},
                                        {"CODIGO_EMPRESA", 1},
                                        {"SEQUENCIAL_ROMANEIO", 70},
                                        {"SITUACAO", "D"},
                                        {"SITUACAO_FECHAMENTO", id == 4 ? "A" : "F"},
                                        {"FORMA_EMISSAO", 1},
                                        {"TIPO_EMITENTE", 2},
                                        {"CHAVE_ACESSO", ChaveMDFe(460 + id)},
                                        {"NUMERO_MDFE", 460 + id},
                                        {"SERIE", "1"},
                                        {"MODELO_CODIGO_DOCUMENTO", "58"},
                                        {"DATA_EMISSAO", "17/12/2026 08:30:00"},
                                        {"EMITENTE_CNPJ", "11222333000181"},
                                        {"EMITENTE_RAZAO_SOCIAL", "TRANSPORTES PANTANAL"},
                                        {"EMITENTE_UF_CODIGO_IBGE", 50},
                                        {"EMITENTE_MUNICIPIO_CODIGO", 5002704},
                                        {"VEICULO1_PLACA", "HRB7A90"},
                                        {"TOTAL_QUANTIDADE_NFE", 3},
                                        {"TOTAL_QUANTIDADE_CTE", 1},
                                        {"TOTAL_VALOR_MERCADORIA_TRANSP", 184532.7},
                                        {"TOTAL_PESO_BRUTO_CARGA", 18432.5}});
        // The one note of load list 70, the list all four manifests name. It is authorised here
        // and tied to the list by the next insert.
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 31}, {"SITUACAO", "A"}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 31}, {"SEQUENCIAL_ROMANEIO", 70}, {"ID_NOTA_FISCAL", 31}});
        // The open manifest's key goes in as well, so its absence from the grid comes from the
        // window's own selection and not from a missing key.
        for (int id : {1, 2, 3, 4}) InsereClausulaIn(16, Variant(id));
    }

    // Runs the given steps inside the open MDF-e view. The handler is registered before
    // gerenciarMDFe because that call shows the window modally; closing the form at the end of the
    // steps lets it return. The form is then freed and the global F_eDoc cleared, so the reference
    // handed to the steps must not be kept.
    void Janela(const std::function<void(TF_eDoc&)>& passos) {
        auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
        robot.OnModal("TF_eDoc", [&](ui::Form& j) {
            passos(*f);
            j.Close();
        });
        f->gerenciarMDFe();
        ui::FreeAndNil(F_eDoc);
    }
    // Ticks exactly these manifests, as the clerk's clicks leave the list.
    static void Marca(TF_eDoc& f, const std::vector<int>& ids) {
        // Writes 0 as well as 1, since the list arrives with its rows already ticked and leaving
        // the others alone would keep them in the selection. Each row is posted before the cursor
        // moves on.
        db::DataSet* q = f.grdMDFe->DataSet();
        for (q->First(); !q->Eof(); q->Next()) {
            const int id = int(q->FieldByName("ID_MDFE")->AsInteger());
            q->Edit();
            q->FieldByName("SEL")->SetAsInteger(std::find(ids.begin(), ids.end(), id) != ids.end() ? 1 : 0);
            q->Post();
        }
    }
    std::string Situacao(int id) {
        // Reads the table and not the grid, so it proves the new situation was stored.
        return t.Scalar("SELECT SITUACAO FROM KORVA_FIS.MDFE WHERE ID_MDFE = " + std::to_string(id)).Text();
    }
    int Pedidos(const std::string& caminho) {
        int n = 0;
        // The comparison adds 1 or 0. Nothing in this fixture clears the fake's log, so the count
        // covers the whole test.
        for (const auto& r : fake.Requisicoes()) n += r.caminho == caminho;
        return n;
    }
};

// The main road: the closed manifests listed and ticked, sent and authorised, one closed,
// one cancelled, then print and export.
TEST_F(MDFeJanela, FromEntryToClosedAndCancelled) {
    // Declared outside the steps because the exported file is read after the window has closed,
    // and the folder must still exist then.
    testing_files::TempDir pasta;
    Janela([&](TF_eDoc& f) {
        EXPECT_TRUE(f.TabSheetMDFe->TabVisible());
        EXPECT_FALSE(f.TabSheetRomaneio->TabVisible());
        EXPECT_TRUE(f.btnEncerraMDFe->Visible());
        EXPECT_EQ(f.comboModo->Items().Count(), 2);
        std::string listados;
        for (int i = 0; i < f.grdMDFe->RowCount(); ++i)
            listados += f.grdMDFe->CellText(i, f.grdMDFe->ColumnByField("NUMERO_MDFE")) + "/" +
                        f.grdMDFe->CellText(i, f.grdMDFe->ColumnByField("SEL")) + "/" +
                        f.grdMDFe->CellText(i, f.grdMDFe->ColumnByField("DESCRICAO_SITUACAO")) + " ";
        // Three rows for four keys: the open manifest 464 is left out. The 1 after each number
        // shows that rows come ticked without a click.
        EXPECT_EQ(listados, "461/1/Em Digitação 462/1/Em Digitação 463/1/Em Digitação ");
        EXPECT_EQ(f.grdMDFe->CellText(0, f.grdMDFe->ColumnByField("TOTAL_VALOR_MERCADORIA_TRANSP")), "184.532,70");
        // The document total adds both kinds: 3 NF-e and 1 CT-e make 4.
        EXPECT_EQ(f.grdMDFe->CellText(0, f.grdMDFe->ColumnByField("TOTAL_QUANTIDADE_DOC")), "4");

        // Leaves manifest 3 unticked, so its D afterwards shows that sending follows the ticks and
        // not the whole list.
        Marca(f, {1, 2});
        robot.Click(*f.btnEnvia);
        EXPECT_EQ(Situacao(1), "A");
        EXPECT_EQ(Situacao(2), "A");
        EXPECT_EQ(Situacao(3), "D");
        EXPECT_NE(f.RichProgresso->Text().find("MDFe 461 adicionado ao lote."), std::string::npos);

        Marca(f, {1});
        // The answer is set up before the click, because the question appears while the click is
        // still being handled. The same order holds for the other expected messages, the folder
        // and the modal dialogs.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Encerrar esta(s) MDFe(s)?", ui::mrYes);
        robot.Click(*f.btnEncerraMDFe);
        EXPECT_EQ(Situacao(1), "E");

        Marca(f, {2});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Cancelar esta(s) MDFe(s)?", ui::mrYes);
        // Confirming opens a second dialog for the justification; the text typed here is looked up
        // in the manifest's row at the end.
        robot.OnModal("TF_eDocCancelamento", [&](ui::Form& d) {
            auto& c = static_cast<TF_eDocCancelamento&>(d);
            robot.Type(*c.MemoJustificativaCancelamento, "Viagem cancelada pelo cliente");
            robot.Click(*c.btnOK);
        });
        robot.Click(*f.btnCancela);
        EXPECT_EQ(Situacao(2), "C");

        // The closed and the cancelled one print, the one in entry is listed apart; only
        // authorised and cancelled ones export.
        Marca(f, {1, 2, 3});
        // At this point 461 is closed, 462 cancelled and 463 still in entry, so printing leaves
        // out 463 alone, while the export below refuses 461 too.
        robot.ExpectMessage(ui::mtWarning,
                            "Os Documentos 463 não serão impressos pois não se encontram Autorizados, Cancelados ou "
                            "Denegados!\rOS outros Documentos Selecionados foram impressos!");
        robot.Click(*f.btnImprime);
        robot.ExpectMessage(ui::mtWarning, "O(s) MDFe(s) 461,463 selecionado(s) não podem ser exportados! Somente é "
                                           "permitido exportar XML de MDFes Autorizados ou Cancelados! ");
        robot.Click(*f.btnExporta);
        // Ticks only the cancelled manifest, so the export gets past the refusal to its
        // confirmation and folder choice.
        Marca(f, {2});
        robot.ExpectMessage(ui::mtConfirmation, "Deseja realmente Exportar o XML?", ui::mrYes);
        robot.ExpectFolder(pasta.path.string());
        robot.Click(*f.btnExporta);
    });
    // The exported file is named after the manifest's access key.
    EXPECT_NE(testing_files::ReadAll(pasta.path / (ChaveMDFe(462) + ".xml")).find("<mdfeProc"), std::string::npos);
    // Two manifests were sent but one request is expected, as they travel in one lot.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/envia"), 1);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/encerra"), 1);
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/cancela"), 1);
    // Three were ticked and one left out, which gives one print request for each of the two
    // printed.
    EXPECT_EQ(Pedidos("/ManagerAPIWeb/mdfe/imprime"), 2);
    EXPECT_EQ(t.Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM KORVA_FIS.MDFE WHERE ID_MDFE = 2").Text(),
              "Viagem cancelada pelo cliente");
    // The workbench empties its key list itself.
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 16"), db::Value(4));
}

}  // namespace

namespace {

// Two trips on the trip view: trip 6 has a closed manifest; moving to one of its rows shows
// the MDF-e tab, moving between the rows of one trip does not read the list again.
TEST_F(MDFeJanela, TripRowsLookForTheirTripsManifests) {
    // CT-e 51 belongs to trip 5; 61 and 62 share trip 6. That allows one move between trips and
    // one within a trip.
    for (auto [cte, viagem] : {std::pair{51, 5}, std::pair{61, 6}, std::pair{62, 6}}) {
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", cte},
                                   {"CODIGO_EMPRESA", 1},
                                   {"SITUACAO", "D"},
                                   {"ESPECIE", "CTe"},
                                   {"FECHADO", 1},
                                   {"NUMERO_DOCUMENTO", 800 + cte},
                                   {"EMITENTE_CNPJ", "11222333000181"}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", cte}, {"SEQUENCIAL_NOTA_SAIDA", 900 + cte}, {"ID_CTE_VIAGEM", viagem}});
    }
    // Moves manifest 3 from the load list to trip 6, so only the trip links it. Trip 5 has none,
    // which is why its row must hide the tab.
    t.Exec("UPDATE KORVA_FIS.MDFE SET ID_CTE_VIAGEM = 6, SEQUENCIAL_ROMANEIO = NULL WHERE ID_MDFE = 3");
    for (int id : {5, 6}) InsereClausulaIn(14, Variant(id));
    // Opens the form by hand because Janela always enters through gerenciarMDFe, and this test
    // needs the trip view.
    auto* f = ui::CreateForm<TF_eDoc>(nullptr, F_eDoc);
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        db::DataSet* viagens = f->Q_Viagem;
        ASSERT_TRUE(viagens->Locate("ID_CTE", db::Value(51.0)));
        EXPECT_FALSE(f->TabSheetMDFe->TabVisible());
        ASSERT_TRUE(viagens->Locate("ID_CTE", db::Value(61.0)));
        EXPECT_TRUE(f->TabSheetMDFe->TabVisible());
        // Asserted, not just expected, because the edit that follows needs a current row to tick.
        ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);
        f->Q_MDFe->Edit();
        f->Q_MDFe->FieldByName("SEL")->SetAsInteger(1);
        f->Q_MDFe->Post();
        // Same trip: the tick stays, the list was not read again.
        ASSERT_TRUE(viagens->Locate("ID_CTE", db::Value(62.0)));
        EXPECT_EQ(f->Q_MDFe->FieldByName("SEL")->AsInteger(), 1);
        j.Close();
    });
    f->gerenciarViagem();
    ui::FreeAndNil(F_eDoc);
}

}  // namespace

namespace {

// The remarks of a manifest in entry are shown, not editable (nothing would store them);
// one not in entry is refused.
TEST_F(MDFeJanela, RemarksOfAManifestInEntry) {
    t.Exec("UPDATE KORVA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = 'CARGA REFRIGERADA A 0C' WHERE ID_MDFE = 1");
    // Sets the authorised situation straight in the table, so the test needs no sending first.
    t.Exec("UPDATE KORVA_FIS.MDFE SET SITUACAO = 'A' WHERE ID_MDFE = 2");
    Janela([&](TF_eDoc& f) {
        EXPECT_TRUE(f.btnObservacaoMDFe->Visible());
        // One manifest in entry and one authorised: the mixed selection gets the warning, and no
        // remarks dialog is expected until manifest 1 is ticked alone.
        Marca(f, {1, 2});
        robot.ExpectMessage(ui::mtWarning, "Somente é permitido alterar observações de MDFe em digitaçao!");
        robot.Click(*f.btnObservacaoMDFe);
        Marca(f, {1});
        robot.OnModal("TF_eDocObservacao", [&](ui::Form& d) {
            auto& o = static_cast<TF_eDocObservacao&>(d);
            EXPECT_EQ(o.DBMemo1->Text(), "CARGA REFRIGERADA A 0C");
            EXPECT_TRUE(o.DBMemo1->ReadOnly());
            d.Close();
        });
        robot.Click(*f.btnObservacaoMDFe);
    });
}

}  // namespace
