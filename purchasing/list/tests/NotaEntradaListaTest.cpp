// The purchase-invoice list: the window refused by its setting, what show sets up (period,
// captions and colours, the connection's mark), the rows the list chooses, the refused
// deletion, the prints of the current invoice, and the search bar on every tab.
#include <gtest/gtest.h>

#include <filesystem>

#include "edoc/importtext/U_NFe.h"
#include "edoc/window/U_eDoc.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "purchasing/list/PesquisaNotaEntrada.h"
#include "purchasing/prints/U_Nota_Entrada_Impressao.h"
#include "purchasing/prints/U_Rel_Nota_Entrada_Unica.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/forms/SenhaBanco.h"
#include "shell/forms/U_Login_Confirmacao.h"
#include "testing/files/TempDir.h"

namespace {

using compras_teste::Dia;
namespace fs = std::filesystem;

// Fixture for the list window. The helpers come from the base: t runs SQL and inserts rows, robot
// answers dialogs, Nota stores an invoice with the given columns laid over its defaults, and Lista
// hands back the opened window. Tests store parameters before calling Lista(), because the window
// takes them in as it opens; a later change needs the window freed and opened again.
class NotaEntradaLista : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    // Runs after a failed ASSERT too, so a test that stops half way does not leave its window in
    // the global pointer for the next one. Some tests have already freed the window, so this must
    // also accept a null pointer.
    void TearDown() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }
};

// Follows a refused window through its whole life: created, shown, destroyed. The refusal is
// decided at creation, so the flag and the absent detail form are checked before ShowModal.
TEST_F(NotaEntradaLista, SettingOffRefusesTheWindowAndShowAndDestroyDoNothing) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
    // Queued before the window is created: the robot matches a dialog against expectations it
    // already holds, so they must be registered ahead of the code that raises it.
    robot.ExpectMessage(ui::mtError,
                        "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                        "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" ");
    // Created directly rather than through Lista(), so that the state between creation and show
    // can be examined.
    auto* l = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    EXPECT_FALSE(l->vAtivaCadNotaEntrada);
    EXPECT_EQ(l->Detalhe(), nullptr);
    // The close request is taken as soon as the window shows.
    EXPECT_EQ(l->ShowModal(), ui::mrCancel);
    EXPECT_FALSE(l->Q_Nota_Entrada->Active());
    // Null here is not the same as 0. A window that opened normally leaves 1 while it lives and 0
    // once destroyed, so null after both steps proves that neither show nor destroy wrote the
    // mark.
    EXPECT_TRUE(Marca().IsNull());
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    EXPECT_TRUE(Marca().IsNull());
}

TEST_F(NotaEntradaLista, ShowSetsThePeriodCaptionsColoursAndTheMarkAndDestroyClearsIt) {
    t.Insert("KORVA_NFE.SITUACAO_TELA", {{"SITUACAO", "D"}, {"DESCRICAO", "* Em Digitação"}, {"COR_LABEL", "clGreen"}});
    t.Insert("KORVA_NFE.SITUACAO_TELA", {{"SITUACAO", "I"}, {"DESCRICAO", "* Inconsistentes"}, {"COR_LABEL", "clRed"}});
    // A colour may be stored as a name or as a hexadecimal number. In $00FF0000 the high colour
    // byte is blue, the order being blue, green, red, so clBlue is expected below.
    t.Insert("KORVA_NFE.SITUACAO_TELA", {{"SITUACAO", "F"}, {"DESCRICAO", "* Fechadas"}, {"COR_LABEL", "$00FF0000"}});
    // Two invoices whose situations fall under different boxes: A belongs to the open box (green
    // here) and D to the divergent one (red). The cell colours are checked against these at the
    // end.
    Nota(1, {{"SITUACAO", "A"}});
    Nota(2, {{"SITUACAO", "D"}});
    TF_Nota_Entrada_Novo* l = Lista();
    // 60 days before 13/03/2024 (29 in February of a leap year, 31 in January): 13/01/2024.
    EXPECT_EQ(l->DataInicialEd->Date(), Dia(13, 1));
    EXPECT_EQ(l->DataFinalEd->Date(), Dia(13, 3));
    // The other tabs' dates start on the day itself, 13/03, unlike the invoice list, which reaches
    // back 60 days.
    EXPECT_EQ(l->cxDataInicial->Date(), Dia(13, 3));
    EXPECT_EQ(l->cxDataFinalMultiCTE->Date(), Dia(13, 3));
    EXPECT_EQ(l->CkbAbertas->Caption(), "* Em Digitação");
    EXPECT_EQ(l->CkbAbertas->Font().Color, ui::clGreen);
    EXPECT_EQ(l->CkbDivergentes->Caption(), "* Inconsistentes");
    EXPECT_EQ(l->CkbDivergentes->Font().Color, ui::clRed);
    EXPECT_EQ(l->CkbFechadas->Font().Color, ui::clBlue);
    // A code without a row keeps the form's caption.
    EXPECT_EQ(l->CkbCanceladas->Caption(), "* Canceladas");
    EXPECT_EQ(l->ComboCampo->ItemIndex(), 0);
    EXPECT_EQ(l->EmpresaPosicionada(), 1);
    // The connection is marked with 1 while the window lives; the check after the destroy expects
    // 0.
    EXPECT_EQ(Numero(Marca()), 1);
    // Each row's text takes the colour of its situation's box.
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2));
    ui::CellStyle s;
    // The handler is called with a null cell and colours by the dataset's current row, hence the
    // Locate before each call.
    l->view_NotasEntradaCustomDrawCell(l, nullptr, s);
    EXPECT_EQ(s.fontColor, ui::clRed);
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
    // The same style object goes in again, still red from the call before, so green proves that
    // the handler sets the colour for each row instead of leaving an earlier one.
    l->view_NotasEntradaCustomDrawCell(l, nullptr, s);
    EXPECT_EQ(s.fontColor, ui::clGreen);
    // Freed inside the test, not left to TearDown, because the mark has to be read after the
    // destructor has run.
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    EXPECT_EQ(Numero(Marca()), 0);
}

TEST_F(NotaEntradaLista, TheListChoosesTheCompanysInvoicesOfThePeriodSituationsAndCategories) {
    // One invoice and whether the list should hold it.
    struct Caso {
        int chave;
        // Columns laid over the defaults of Nota. Empty braces leave an invoice of company 1,
        // open, of a permitted category and dated inside the period, which is what the first case
        // relies on.
        testing_db::Row colunas;
        bool listada;
        // Put in the failure trace, so a broken rule is named and not just its key.
        const char* porque;
    };
    // Nearly every case departs from the default invoice in one respect, so a failure points at a
    // single rule. The period opens on 13/01, which makes 12/01 the last day left out and 13/01
    // the first taken in. Cases 0 and 15 change no column: the first is left out for its key, the
    // second for the claim rows stored below.
    const Caso casos[] = {
        {1, {}, true, "open, in the period"},
        {2, {{"SITUACAO", "D"}}, true, "divergent"},
        {3, {{"SITUACAO", "V"}}, true, "warnings"},
        {4, {{"SITUACAO", "O"}}, true, "awaiting analysis"},
        {5, {{"SITUACAO", "L"}}, true, "analysed"},
        {6, {{"SITUACAO", "F"}}, false, "closed"},
        {7, {{"SITUACAO", "C"}}, false, "cancelled"},
        {8, {{"SITUACAO", "R"}}, false, "denied"},
        {9, {{"SITUACAO", "D"}, {"DATA_BAIXA_DIVERGENCIA", Dia(11, 3)}}, false, "divergences written off count as closed"},
        {10, {{"DATA_ENTRADA", Dia(12, 1)}}, false, "entered the day before the period"},
        {11, {{"DATA_ENTRADA", Dia(13, 1)}}, true, "entered on the period's first day"},
        {12, {{"CODIGO_EMPRESA", 2}}, false, "another company"},
        {13, {{"ORIGEM", "X"}}, false, "an origin the list does not show"},
        {14, {{"ORIGEM", "A"}}, true, "origin A"},
        {15, {}, false, "the invoice of a customer's claim"},
        {16, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}}, false, "a category the user is not given"},
        {17, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}}, true, "a restricted category given to the user"},
        {18, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 99}}, false, "no category"},
        {0, {}, false, "key 0"},
        {19, {{"CODIGO_EMPRESA", 3}}, false, "a company the user may not use"},
    };
    for (const Caso& c : casos) Nota(c.chave, c.colunas);
    // The claim and its link to invoice 15 are what keep that invoice out; its own columns are the
    // same as those of invoice 1, which is listed.
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE", {{"ID_DEVOLUCAO_CLIENTE", 1}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA",
             {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1}, {"ID_DEVOLUCAO_CLIENTE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 15}});
    // Category 4 is given to another user only; category 6 to the session's user.
    Categoria(6, "COMPRA RESTRITA DO USUARIO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"USUARIO", "OUTRO"}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"USUARIO", usuario}});
    TF_Nota_Entrada_Novo* l = Lista();
    const std::vector<int> listadas = Chaves(l->Q_Nota_Entrada);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        // Counting, rather than looking for presence, also catches an invoice listed twice, as
        // could happen if a joined table held several rows for it.
        EXPECT_EQ(std::count(listadas.begin(), listadas.end(), c.chave), c.listada ? 1 : 0) << c.chave;
    }
    // Ticking "* Fechadas" lists the closed and the written-off ones.
    l->CkbFechadas->SetChecked(true);
    // Ticking the box does not by itself prove a new list; the search button runs the query again
    // with the box's state.
    l->btnLocalizaClick(l->btnLocaliza);
    const std::vector<int> comFechadas = Chaves(l->Q_Nota_Entrada);
    EXPECT_EQ(std::count(comFechadas.begin(), comFechadas.end(), 6), 1);
    // Invoice 9 still has SITUACAO D, but its write-off date moves it among the closed ones, so it
    // comes and goes with this box and not with the divergent one.
    EXPECT_EQ(std::count(comFechadas.begin(), comFechadas.end(), 9), 1);
    // The cancelled invoice has a box of its own, still unticked.
    EXPECT_EQ(std::count(comFechadas.begin(), comFechadas.end(), 7), 0);
    // "<Todas>" lists every permitted company's invoices.
    l->Combo_Empresa->SetKeyValue(db::Value(0));
    // Setting the key moves the combo alone; the close-up handler is what applies the company to
    // the list, as it would after a user's choice. Key 0 stands for "<Todas>".
    l->Combo_EmpresaCloseUp(l->Combo_Empresa);
    const std::vector<int> todas = Chaves(l->Q_Nota_Entrada);
    EXPECT_EQ(std::count(todas.begin(), todas.end(), 12), 1);
    // Company 3 stays out even here: "<Todas>" widens the list to the companies permitted to the
    // user, not to all those stored.
    EXPECT_EQ(std::count(todas.begin(), todas.end(), 19), 0);
    // The company list holds the companies the user may use, "<Todas>" last in text order.
    EXPECT_EQ(l->Combo_Empresa->ListItems(),
              (std::vector<std::string>{"(01) FRIGORIFICO KORVA LTDA", "(02) FRIGORIFICO DOIS LTDA", "<Todas>"}));
}

// Invoice 1 of supplier 10 with the NF-e, requester, carrier, report, towns and manifestation
// events of its key; invoice 2 of customer 20 with none of them.
TEST_F(NotaEntradaLista, TheListsDerivedColumnsComeFromTheInvoicesOwnRows) {
    // This one key ties invoice 1 to its manifestation events, its supplier document and its CT-e,
    // none of which carries the invoice's number.
    const std::string chave = "35240311222333000181550010000050011000000011";
    Nota(1, {{"CHAVE_ACESSO_NFE", chave}, {"ID_NOTA_FISCAL", 500}, {"CODIGO_FUNCIONARIO", 40},
             {"SEQUENCIAL_TRANSPORTADORA", 30}, {"ID_BOLETIM_OCORRENCIA_DEV", 600}, {"ORIGEM_FRETE", 1},
             {"DESTINO_FRETE", 2}, {"IMPORTADA", 1}});
    // Has a customer in place of the supplier, so the shared name, code and state columns must
    // fall back from one to the other.
    Nota(2, {{"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}});
    // Two events on one key: a plain join to this table would list invoice 1 twice, and the check
    // for exactly keys 1 and 2 below would fail.
    for (auto [id, evento] : {std::pair{1, "2"}, {2, "CO"}})
        t.Insert("KORVA_NFE.HISTORICO_MANIFESTO",
                 {{"ID_HISTORICO_MANIFESTO", id}, {"CHAVE_ACESSO", chave}, {"EVENTO", evento}});
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 1}, {"CHAVE", chave}, {"SITUACAO", "1"}});
    // A row of a foreign key. If the lookup lost its condition on the key, invoice 2 would show a
    // situation taken from here instead of nothing.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 2}, {"CHAVE", "OUTRA"}, {"SITUACAO", "3"}});
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 1}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", chave}});
    // Likewise for the CT-e: this row must not turn invoice 2's MULTICTE into "Sim".
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 2}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", "OUTRA"}});
    TF_Nota_Entrada_Novo* l = Lista();
    db::Query* q = l->Q_Nota_Entrada;
    // An ASSERT, because the loop below positions on both invoices and its messages would mislead
    // if one were absent. The comparison covers order and duplicates as well.
    ASSERT_EQ(Chaves(q), (std::vector<int>{1, 2}));
    // A column of the list with the text expected for each invoice. Invoice 2 lacks the linked
    // rows, so its text shows what a missing link yields.
    struct Coluna {
        const char* nome;
        std::string nota1, nota2;
    };
    // The wording for situation A is asked of the database's own function, so the test follows
    // that text. DESC_SITUACAO takes it from the NF-e when the invoice has one and otherwise gives
    // the invoice's own "ABERTA"; DESCRICAO_SITUACAO gives the invoice's in both cases.
    const std::string autorizada = t.Scalar("SELECT KORVA_NFE.DESCRICAO_SITUACAO('A') FROM DUAL").Text();
    const Coluna colunas[] = {
        {"NOME_CLIENTE_FORNECEDOR", "FRIGOSUL FORNECEDORA LTDA", "MERCADO CENTRAL LTDA"},
        {"CODIGO_CLIENTE_FORNECEDOR", "10", "20"},
        {"UF_CLIENTE_FORNECEDOR", "SP", "SP"},
        {"RAZAO_SOCIAL_EMPRESA", "FRIGORIFICO KORVA LTDA", "FRIGORIFICO KORVA LTDA"},
        {"NOME_CATEGORIA", "COMPRA DE MERCADORIAS", "COMPRA DE MERCADORIAS"},
        {"CODIGO_MODELO_DOCUMENTO", "01", "01"},
        {"NOME", "JOAO COMPRADOR", ""},
        {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA", ""},
        {"DESC_BOLETIM", "Pedido: 77 - Integral", ""},
        {"CID_ORIG_DESC", "CAMPO GRANDE", ""},
        {"CID_DEST_DESC", "SAO PAULO", ""},
        {"DESC_SITUACAO", autorizada, "ABERTA"},
        {"DESCRICAO_SITUACAO", "ABERTA", "ABERTA"},
        {"IMPORTADA_D", "Sim", "Não"},
        {"MDE", "Sim/Confirmado", ""},
        {"ULTIMO_EVENTO", "Confirmação da Operação", ""},
        {"SITUACAO_MDE", "1", ""},
        {"MULTICTE", "Sim", "Não"},
    };
    for (const Coluna& c : colunas) {
        SCOPED_TRACE(c.nome);
        // Field values are those of the current row, so the dataset is positioned again for every
        // column and invoice.
        q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
        EXPECT_EQ(q->FieldByName(c.nome)->AsString(), c.nota1);
        q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2));
        EXPECT_EQ(q->FieldByName(c.nome)->AsString(), c.nota2);
    }
}

// The company's parameters come from its own rows: another company's, stored first, do not
// count.
TEST_F(NotaEntradaLista, TheCompanysOwnParametersSetTheWindow) {
    // Clears the stored parameters so that company 2's row can go in ahead of company 1's. The two
    // differ in each column checked (EN against XX, 0 against 1, 1 against 0), so a value read
    // from the wrong row cannot pass.
    t.Exec("DELETE FROM KORVA_VEN.PARAMETROS");
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"FLUXO_ENTRADA", "EN"}, {"UTILIZA_NFE", 0},
                                      {"ATIVAR_INTEGRACAO_MULTI_CTE", 1}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FLUXO_ENTRADA", "XX"}, {"UTILIZA_NFE", 1},
                                      {"IDENTIFICACAO_AMBIENTE_NFE", 2}, {"ATIVAR_INTEGRACAO_MULTI_CTE", 0}});
    // The divergence console is switched on for company 2 alone. Company 1 has no row here yet,
    // which must count as off.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"UTILIZA_CONSOLE_DIVERGENCIA", 1}});
    Nota(1);
    TF_Nota_Entrada_Novo* l = Lista();
    EXPECT_EQ(l->vFluxoEntrada, "XX");
    EXPECT_EQ(l->utiliza_nfe, 1);
    EXPECT_EQ(l->tipo_ambiente, 2);
    EXPECT_FALSE(l->tsMultiCte->TabVisible());
    EXPECT_FALSE(l->ChkAgAnalise->Visible());
    // Place of "* Fechadas" with the analysis boxes hidden. With them shown it is expected at
    // 1079, that is 182 further right.
    EXPECT_EQ(l->CkbFechadas->Left(), 897);
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    // With the console on, the analysis boxes show and "* Fechadas" moves.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"UTILIZA_CONSOLE_DIVERGENCIA", 1}});
    // A second window is needed because the first had taken in its parameters when it opened; l
    // pointed to a freed form until this assignment.
    l = Lista();
    EXPECT_TRUE(l->ChkAgAnalise->Visible());
    EXPECT_TRUE(l->ChkAnalisado->Visible());
    EXPECT_EQ(l->CkbFechadas->Left(), 1079);
}

TEST_F(NotaEntradaLista, ANewInvoiceTakesThePositionedCompanyAndItsDefaults) {
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_PAIS = 598 WHERE CODIGO_EMPRESA = 2");
    TF_Nota_Entrada_Novo* l = Lista();
    // Company 2 is chosen because the session's company is 1: a default taken from the session
    // instead of the combo would then show.
    l->Combo_Empresa->SetKeyValue(db::Value(2));
    l->Combo_EmpresaCloseUp(l->Combo_Empresa);
    db::Query* q = l->Q_Nota_Entrada;
    // Starting the record is enough to fill the defaults; no field is typed and nothing is posted.
    q->Append();
    EXPECT_EQ(q->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
    EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), "FRIGORIFICO DOIS LTDA");
    EXPECT_EQ(q->FieldByName("SERIE")->AsString(), "A");
    EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), "A");
    EXPECT_EQ(q->FieldByName("DESCRICAO_SITUACAO")->AsString(), "ABERTA");
    // The entry date defaults to 13/03/2024, the day on which the tests take place.
    EXPECT_EQ(q->FieldByName("DATA_ENTRADA")->AsDateTime(), Dia(13, 3));
    // Drops the unposted record, so the window closes without a pending insertion.
    q->Cancel();
}

// Saving a changed header writes its own row only; the access key only when the invoice was
// not imported; a closed invoice's occurrence report is taken in.
TEST_F(NotaEntradaLista, AChangedHeaderIsWrittenOverItsOwnRow) {
    // The three invoices separate the rules of the save: 3 has a key and was not imported, 4 has a
    // key and was imported, 5 is closed and linked to report 600.
    Nota(3, {{"CHAVE_ACESSO_NFE", "35240311222333000181550010000050031000000033"}});
    Nota(4, {{"CHAVE_ACESSO_NFE", "35240311222333000181550010000050041000000047"}, {"IMPORTADA", 1}});
    Nota(5, {{"SITUACAO", "F"}, {"ID_BOLETIM_OCORRENCIA_DEV", 600}});
    TF_Nota_Entrada_Novo* l = Lista();
    // Invoice 5 is closed and would otherwise be missing from the list, which would stop the loop
    // at its Locate.
    l->CkbFechadas->SetChecked(true);
    l->btnLocalizaClick(l->btnLocaliza);
    db::Query* q = l->Q_Nota_Entrada;
    // The paper model keeps no key: the save clears it.
    for (int chave : {3, 4, 5}) {
        SCOPED_TRACE(chave);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)));
        q->Edit();
        q->FieldByName("OBSERVACOES")->SetAsString("CONFERIDA " + std::to_string(chave));
        // The change made on the list's dataset is saved through the detail form, which works on
        // that same dataset.
        l->Detalhe()->Grava();
    }
    // Reads the table directly rather than the list's dataset, so the checks see what was written
    // and not what is still in memory.
    auto coluna = [&](const char* c, int chave) {
        return t.Scalar(std::string("SELECT ") + c + " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                        std::to_string(chave));
    };
    EXPECT_TRUE(coluna("CHAVE_ACESSO_NFE", 3).IsNull());
    EXPECT_EQ(coluna("CHAVE_ACESSO_NFE", 4).Text(), "35240311222333000181550010000050041000000047");
    for (int chave : {3, 4, 5}) {
        EXPECT_EQ(coluna("OBSERVACOES", chave).Text(), "CONFERIDA " + std::to_string(chave));
        // Invoice numbers default to 5000 plus the key, so finding 5003, 5004 and 5005 unchanged
        // shows that no save spilled its header into another row.
        EXPECT_EQ(Numero(coluna("NOTA_ENTRADA", chave)), 5000 + chave);
    }
    EXPECT_EQ(t.Scalar("SELECT SITUACAO FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 600").Text(), "I");
    // Report 601 belongs to no invoice here and must stay untouched, which ties the update to the
    // linked report.
    EXPECT_TRUE(t.Scalar("SELECT SITUACAO FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = 601").IsNull());
}

TEST_F(NotaEntradaLista, AnInvoiceThatDeliversPurchaseOrdersIsNotDeleted) {
    Nota(1);
    Nota(2);
    // This single delivered order is the one difference between invoices 1 and 2, and so the
    // reason one stays and the other goes.
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
             {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 77}});
    TF_Nota_Entrada_Novo* l = Lista();
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    // Queued after the question, in the order the two dialogs appear: the purchase orders are
    // looked at once the user has agreed to delete.
    robot.ExpectMessage(ui::mtError,
                        "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA "
                        "ANTES DE EXCLUIR A NOTA");
    // The refusal may end in EAbort, the exception that unwinds without a message of its own. The
    // test accepts either ending and judges by the row, which must still be stored.
    try {
        l->B_ExcluiClick(l->B_Exclui);
    } catch (const core::EAbort&) {}
    EXPECT_EQ(Contagem("SEQUENCIAL_NOTA_ENTRADA = 1"), 1);
    // One without orders goes.
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    l->B_ExcluiClick(l->B_Exclui);
    EXPECT_EQ(Contagem("SEQUENCIAL_NOTA_ENTRADA = 2"), 0);
    // A total of one confirms that the second deletion took invoice 2 and left invoice 1 in place.
    EXPECT_EQ(Contagem(), 1);
}

// "e&Doc": an invoice without an NF-e of its own is said so; one with it opens the document
// manager on that NF-e, and the manager goes when it closes.
TEST_F(NotaEntradaLista, TheDocumentManagerOpensOnTheInvoicesOwnNfe) {
    // Puts two NF-e in the session's company. Invoice 1 is linked to the second of them, 501, so a
    // manager that opened on some other note would be noticed.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CODIGO_EMPRESA = 1 WHERE ID_NOTA_FISCAL IN (500, 501)");
    Nota(1, {{"ID_NOTA_FISCAL", 501}});
    Nota(2);
    TF_Nota_Entrada_Novo* l = Lista();
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2));
    robot.ExpectMessage(ui::mtInformation,
                        "Nenhum Documento Selecionado ou Documento Não Possui Uma NFe Correspondente!");
    l->BtneDocClick(l->BtneDoc);
    // With no expectation left over, the message was really shown and not just allowed.
    EXPECT_EQ(robot.PendingExpectations(), 0);

    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
    // Starts at 0, a value no linked note has here, so the later check also fails if the manager
    // did not open at all.
    std::int64_t mostrada = 0;
    robot.OnModal("TF_eDoc", [&](ui::Form& j) {
        mostrada = static_cast<TF_eDoc&>(j).Q_NFe->FieldByName("ID_NOTA_FISCAL")->AsInteger();
        // The handler has to close the form: BtneDocClick waits in the modal loop until then.
        j.Close();
    });
    l->BtneDocClick(l->BtneDoc);
    EXPECT_EQ(mostrada, 501);
    EXPECT_EQ(F_eDoc, nullptr);
    // The list must come back open, since the manager works on a dataset of its own.
    EXPECT_TRUE(l->Q_Nota_Entrada->Active());
}

// With "<Todas>" chosen there is no single company to give a new invoice, so New answers with a
// message and the list leaves that choice.
TEST_F(NotaEntradaLista, NewWithEveryCompanyIsRefused) {
    TF_Nota_Entrada_Novo* l = Lista();
    l->Combo_Empresa->SetKeyValue(db::Value(0));
    l->Combo_EmpresaCloseUp(l->Combo_Empresa);
    robot.ExpectMessage("Empresa não foi selecionada.");
    l->B_NovoClick(l->B_Novo);
    // The list goes back to the session's company.
    EXPECT_EQ(l->EmpresaPosicionada(), 1);
}

// ---- the prints of the current invoice ----

std::string TextoPdf(const std::string& pdf) {
    std::string s;
    // Each piece of text is followed by a bar, in page order. A caption drawn just before its
    // value therefore reads "Número|7702", and one search checks both the value and that it stands
    // beside its caption.
    for (const auto& p : print::testing::InspectPdf(pdf))
        for (const std::string& x : p.texts) s += x + "|";
    return s;
}

// The report's form, owned by the list, opens on the invoice the list is positioned on, with
// the invoice form back on the list's dataset, and is freed when it closes.
TEST_F(NotaEntradaLista, TheReportButtonOpensTheFormOnTheCurrentInvoice) {
    // While this object lives, print jobs are kept as PDFs in its Sink() and can be read back.
    print::ScopedHeadlessPrinting impressao;
    Nota(1);
    // The middle invoice of three, with a number unlike the default 5002: a report that took the
    // first or last row would not show 7702.
    Nota(2, {{"NOTA_ENTRADA", 7702}});
    Nota(3);
    TF_Nota_Entrada_Novo* l = Lista();
    ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
    // Cut on purpose, so that the check inside the form proves that the button itself ties the
    // detail form back to the list's dataset.
    l->Detalhe()->MainTable = nullptr;
    // Guards the checks in the handler: if the form did not open they would not run, and the test
    // would pass without them.
    bool aberto = false;
    robot.OnModal("TF_Rel_Nota_Entrada_Unica", [&](ui::Form& f) {
        aberto = true;
        // Casting to a reference throws if the form is of another type, so the lines after it can
        // rely on r.
        auto& r = dynamic_cast<TF_Rel_Nota_Entrada_Unica&>(f);
        EXPECT_EQ(F_Rel_Nota_Entrada_Unica, &r);
        EXPECT_EQ(r.Owner(), l);
        EXPECT_EQ(l->Detalhe()->MainTable, l->Q_Nota_Entrada);
        EXPECT_EQ(r.NotaEntradaID->Text(), "7702");
        EXPECT_EQ(r.EmpresaOrigemRazaoSocial->Text(), "FRIGORIFICO KORVA LTDA");
        robot.Replace(*r.EmpresaDestinoID, "2");
        // Typing does not leave the field, so the exit handler is called directly to have the
        // destination company taken in before printing.
        r.EmpresaDestinoIDExit(r.EmpresaDestinoID);
        // The printer dialog comes up during the click that follows, so its answer must already be
        // waiting.
        robot.ExpectPrintSetup(true);
        robot.Click(*r.B_Imprime);
        f.Close();
    });
    l->BtnImprime1Click(l);
    EXPECT_TRUE(aberto);
    EXPECT_EQ(F_Rel_Nota_Entrada_Unica, nullptr);
    // An ASSERT because the next statement reads the first PDF. Exactly one also rules out a
    // second print from the same click.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    const std::string texto = TextoPdf(impressao.Sink().Pdfs()[0]);
    EXPECT_NE(texto.find("Número|7702"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Empresa Destino|2"), std::string::npos) << texto;
}

// The receipt goes to the printer only after a confirmed login and printer dialog, for the
// invoice the list is positioned on; a refused login prints nothing.
TEST_F(NotaEntradaLista, TheReceiptButtonPrintsTheCurrentInvoiceAfterTheLogin) {
    print::ScopedHeadlessPrinting impressao;
    // Stores the login as a hash, made with the same function the program offers, since the
    // confirmation compares against the stored hash and not the typed text.
    t.Insert("KORVA.USUARIO_BANCO", {{"USERNAME", usuario}, {"SENHA_HASH", forms::GeraHashSenha("recebe1", 1000)}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 12}, {"NOME", "SAL GROSSO"}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 13}, {"NOME", "CAIXA PAPELAO"}});
    Nota(1);
    Nota(2, {{"NOTA_ENTRADA", 7702}});
    // Each invoice gets one item with its own material, so the receipt's lines tell which invoice
    // they came from: item 2 with material 13 belongs to invoice 2, the one printed.
    for (auto [item, nota, material] : {std::tuple{1, 1, 12}, {2, 2, 13}})
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", item},
                                            {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                            {"CODIGO_MATERIAL", material},
                                            {"UNIDADE_ENTRADA", "CX"},
                                            {"QUANTIDADE_UND", 40},
                                            {"QUANTIDADE_CONFERIDA", 38}});
    TF_Nota_Entrada_Novo* l = Lista();
    ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
    // Registers what to do when the login next opens. The password is captured by value: the
    // handler runs later, when the argument it was built from no longer exists.
    auto login = [&](const std::string& senha) {
        robot.OnModal("TF_Login_Confirmacao", [this, senha](ui::Form& f) {
            auto& c = dynamic_cast<TF_Login_Confirmacao&>(f);
            // The user name cannot be changed, so the receipt is confirmed by the session's user.
            EXPECT_FALSE(c.Usuario->Enabled());
            robot.Replace(*c.Senha, senha);
            if (senha != "recebe1") robot.ExpectMessage(ui::mtError, "Senha e usuário não combinam !");
            robot.Click(*c.B_OK);
            // After a wrong password the dialog stays open, and it has to be cancelled for the
            // button's handler to return.
            if (senha != "recebe1") robot.Click(*c.B_Cancela);
        });
    };
    login("errada");
    l->b_reciboClick(l);
    // Nothing may be printed after a refusal. No printer dialog was announced to the robot either,
    // as none should come up.
    EXPECT_TRUE(impressao.Sink().Pdfs().empty());
    EXPECT_EQ(robot.PendingExpectations(), 0);

    login("recebe1");
    // Needed in the second round only, where the login succeeds and the printer dialog follows it.
    robot.ExpectPrintSetup(true);
    l->b_reciboClick(l);
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 1u);
    const std::string texto = TextoPdf(impressao.Sink().Pdfs()[0]);
    EXPECT_NE(texto.find("Recibo Materiais"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Nota:|7702"), std::string::npos) << texto;
    // The line holds the code, name, unit, quantity and checked quantity, so the stored 40 and 38
    // appear as 40,00 and 38,00 with a decimal comma.
    EXPECT_NE(texto.find("13|CAIXA PAPELAO|CX|40,00|38,00|"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Receptor Compra:|" + usuario + "|"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("SAL GROSSO"), std::string::npos) << "the other invoice's item";
}

// "&Nota Fiscal" on the current invoice: the print dialog first, owned by the list and freed
// whatever it answers. Cancelled, nothing is saved and no note is written; confirmed, the
// typed carrier is saved and the invoice goes to the NF-e text run as an incoming supply
// note (its text kept, its file in the company's folder). Without NF-e the note is refused
// in words after the dialog.
TEST_F(NotaEntradaLista, TheNotePrintSavesTheDialogThenHandsTheInvoiceToTheNfeRun) {
    // An empty folder of the test's own, removed with the object, so the files counted in it come
    // from this test.
    testing_files::TempDir pasta{"nota-entrada-nfe"};
    // Must be stored before the window opens, since the note's destination folder is one of the
    // company's parameters.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2, PASTA_DESTINO_NFE = '" + pasta.path.string() +
           "' WHERE CODIGO_EMPRESA = 1");
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79002-000"}, {"CODIGO_CIDADE", 1}});
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET CEP = '79002-000' WHERE CODIGO_EMPRESA = 1");
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET CEP = '79002-000' WHERE ID_ENTIDADE = 100");
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 1}, {"ID_MODELO_DOCUMENTO_EFD", 55}});
    Nota(1, {{"CODIGO_CLIENTE", 10}, {"ID_ENTIDADE", 100}});
    Nota(2, {{"NOTA_ENTRADA", 7702}, {"CODIGO_CLIENTE", 10}, {"ID_ENTIDADE", 100}});
    // Reads the saved carrier from the table. A null becomes "-", which keeps "no carrier" apart
    // from any carrier's number.
    auto transportadora = [&](int chave) {
        return t.Scalar("SELECT NVL(TO_CHAR(SEQUENCIAL_TRANSPORTADORA), '-') FROM KORVA_MAT.NOTA_ENTRADA "
                        "WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(chave))
            .Text();
    };
    // Adds up the keys of the invoices that have a stored text, which condenses the whole table
    // into one value: "-" for none, "2" for invoice 2 alone, "3" if invoice 1 had one too, "4" if
    // invoice 2 had two.
    auto textos = [&]() {
        return t.Scalar("SELECT NVL(TO_CHAR(SUM(SEQUENCIAL_NOTA_ENTRADA)), '-') FROM KORVA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA")
            .Text();
    };
    auto arquivos = [&]() { return std::distance(fs::directory_iterator(pasta.path), fs::directory_iterator()); };
    TF_Nota_Entrada_Novo* l = Lista();
    // This test presses the button through the robot instead of calling its handler, so the window
    // must be showing and the button enabled.
    l->Show();
    ASSERT_TRUE(l->b_imprime_nota->Enabled());
    ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
    // Prepares the print dialog for one opening. The answer is copied into the handler, which runs
    // after this lambda has returned; the rest is taken by reference, so l is the current window
    // even after it is replaced further down.
    auto dialogo = [&](bool confirma) {
        robot.OnModal("TF_Nota_Entrada_Impressao", [&, confirma](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_Impressao&>(f);
            EXPECT_EQ(F_Nota_Entrada_Impressao, &d);
            EXPECT_EQ(d.Owner(), l);
            robot.Replace(*d.DBEdit2, "30");
            // Moving to another field makes the carrier just typed leave its edit and reach the
            // dataset before a button is pressed.
            robot.Focus(*d.DBEdit1);
            robot.Click(confirma ? *d.B_OK : *d.B_Cancela);
        });
    };

    dialogo(false);
    robot.Click(*l->b_imprime_nota);
    EXPECT_EQ(F_Nota_Entrada_Impressao, nullptr);
    // The carrier was typed in this round as well, so "-" shows that cancelling kept it out of the
    // table.
    EXPECT_EQ(transportadora(2), "-");
    EXPECT_EQ(textos(), "-");
    EXPECT_EQ(arquivos(), 0);
    // Ends any edit the cancelled dialog left on the row, so the confirmed round starts from the
    // stored values.
    l->Q_Nota_Entrada->Cancel();

    dialogo(true);
    robot.ExpectMessageContaining("gerado com sucesso!");
    robot.Click(*l->b_imprime_nota);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(F_Nota_Entrada_Impressao, nullptr);
    // The form that runs the NF-e text is freed along with the print dialog.
    EXPECT_EQ(F_NFe, nullptr);
    EXPECT_EQ(transportadora(2), "30");
    // Invoice 1 keeps no carrier, which also prepares the last part: a 30 found there later can
    // come only from the refused print.
    EXPECT_EQ(transportadora(1), "-");
    EXPECT_EQ(textos(), "2") << "invoice 2's text alone";
    ASSERT_EQ(arquivos(), 1);
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // tests the prefix and leaves the rest of the name open.
    EXPECT_EQ(fs::directory_iterator(pasta.path)->path().filename().string().rfind("NFe_7702-7702_", 0), 0u);

    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
    // The window is opened anew so that it sees NF-e switched off; the earlier one still holds the
    // old parameter.
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    l = Lista();
    l->Show();
    ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
    dialogo(true);
    robot.ExpectMessage(ui::mtError, "Não foi possível executar a impressão da(s) nota(s)!");
    robot.Click(*l->b_imprime_nota);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(transportadora(1), "30") << "the dialog saved before the refusal";
    // Still the sum for invoice 2 alone; a text for invoice 1 would have made it 3.
    EXPECT_EQ(textos(), "2");
}

// ---- the search bar ----

const std::string kChave4 = "35240311222333000181550010000050041000000047";

// Adds five stored invoices and an opened list to the fixture, for tests that work through the
// search bar. Rows that a test inserts afterwards are seen when it next presses the search button.
class PesquisaLista : public NotaEntradaLista {
protected:
    // Borrowed, not owned: the window hangs on the global pointer and the inherited TearDown frees
    // it.
    TF_Nota_Entrada_Novo* l = nullptr;
    // With the defaults filled in, the invoices are 1 (number 5001, supplier 10), 2 (6002,
    // supplier 13), 3 (5123, supplier 10), 4 (5004, supplier 10) and 5 (7005, supplier 11).
    // Without a key search the list shows 1, 2, 3 and 5. The expected results below are all read
    // off these values, so changing one here changes them.
    void SetUp() override {
        Nota(1, {{"CHAVE_ACESSO_NFE", "35240311222333000181550010000050011000000011"}});
        Nota(2, {{"CODIGO_FORNECEDOR", 13}, {"NOTA_ENTRADA", 6002}});
        Nota(3, {{"NOTA_ENTRADA", 5123}});
        // Outside the period and closed, found by its key only.
        Nota(4, {{"DATA_ENTRADA", Dia(2, 1, 2023)}, {"SITUACAO", "F"}, {"CHAVE_ACESSO_NFE", kChave4}});
        Nota(5, {{"CODIGO_FORNECEDOR", 11}, {"NOTA_ENTRADA", 7005}});
        l = Lista();
    }
    // The "Multi CTe" tab shown and searched from 01/03, every emitter's name.
    void ListaMultiCte() {
    // The tab may be hidden by the company's parameters, so it is made visible before it becomes
    // the active page, which is the one the search button serves.
    l->tsMultiCte->SetTabVisible(true);
    l->pgPrincipal->SetActivePage(l->tsMultiCte);
    l->cxDataInicialMultiCTE->SetDate(Dia(1, 3));
    l->ComboCampo->SetItemIndex(static_cast<int>(compras::Campo::NomeEmitente));
    l->ComboOperador->SetItemIndex(static_cast<int>(compras::Operador::Contendo));
    l->Word_Search->SetText("");
    l->btnLocalizaClick(l->btnLocaliza);
    }
    // Fills the bar, presses the search button and returns the keys listed, in list order. The
    // combos are set by the enums' numeric values, so their items must stay in the same order as
    // Campo and Operador. For a refused text the EAbort passes through and nothing is returned.
    std::vector<int> Busca(compras::Campo campo, compras::Operador operador, const std::string& texto) {
        l->ComboCampo->SetItemIndex(static_cast<int>(campo));
        l->ComboOperador->SetItemIndex(static_cast<int>(operador));
        l->Word_Search->SetText(texto);
        l->btnLocalizaClick(l->btnLocaliza);
        return Chaves(l->Q_Nota_Entrada);
    }
};

TEST_F(PesquisaLista, EachFieldAndOperatorFindsItsRows) {
    using C = compras::Campo;
    using O = compras::Operador;
    // One search and the keys it should list.
    struct Caso {
        C campo;
        O operador;
        std::string texto;
        std::vector<int> achadas;
    };
    // The numbers listed are 5001, 6002, 5123 and 7005. "500" starts 5001 alone, "00" is also
    // inside 6002 and 7005, and "23" ends 5123. Invoice 4, number 5004, would fit some of these
    // but is closed and out of the period. A blank text sets no condition, punctuation in a CNPJ
    // and spaces in a key are ignored, and a name with an apostrophe or an equals sign is compared
    // as it was typed.
    const Caso casos[] = {
        {C::Documento, O::Igual, "5001", {1}},
        {C::Documento, O::Maior, "5123", {2, 5}},
        {C::Documento, O::MenorIgual, "5122", {1}},
        {C::Documento, O::Diferente, "5001", {2, 3, 5}},
        {C::Documento, O::Iniciado, "500", {1}},
        {C::Documento, O::Finalizado, "23", {3}},
        {C::Documento, O::Contendo, "00", {1, 2, 5}},
        {C::Documento, O::Igual, "  ", {1, 2, 3, 5}},
        {C::CodigoEmitente, O::Igual, "13", {2}},
        {C::CodigoEmitente, O::Finalizado, "3", {2}},
        {C::CpfCnpjEmitente, O::Igual, "11.222.333/0001-81", {1, 3}},
        {C::CpfCnpjEmitente, O::Iniciado, "0234", {5}},
        {C::NomeEmitente, O::Contendo, "D'AVILA = CIA", {2}},
        {C::NomeEmitente, O::Igual, "D'AVILA = CIA LTDA", {2}},
        {C::NomeEmitente, O::Igual, "X' OR '1'='1", {}},
        {C::NomeEmitente, O::Finalizado, "PARADO LTDA", {5}},
        // A key search lists the invoice whatever its date and situation.
        {C::ChaveAcesso, O::Igual, "3524 0311 2223 3300 0181 5500 1000 0050 0410 0000 0047", {4}},
        {C::ChaveAcesso, O::Contendo, "0000050011", {1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Busca(c.campo, c.operador, c.texto), c.achadas);
        // A typed name is bound, never part of the statement.
        if (c.campo == C::NomeEmitente) {
            // Looks for the typed name in the statement's own text, where an apostrophe such as
            // the one in D'AVILA would end a quoted literal.
            EXPECT_EQ(l->Q_Nota_Entrada->SQL().Text().find(core::Trim(c.texto)), std::string::npos);
        }
    }
}

// Covers the two fields that take a number. The message carries the field's caption, so each is
// checked with its own name.
TEST_F(PesquisaLista, ALetterInANumberFieldIsRefusedNamingTheField) {
    for (auto [campo, nome] : {std::pair{compras::Campo::Documento, "Documento"},
                               std::pair{compras::Campo::CodigoEmitente, "Código Emitente"}}) {
        SCOPED_TRACE(nome);
        robot.ExpectMessage(std::string("Conteúdo digitado é inválido para pesquisar o campo \"") + nome + "\".");
        EXPECT_THROW(Busca(campo, compras::Operador::Igual, "12A"), core::EAbort);
        // The list is left closed, so rows of an earlier search cannot be taken for the answer to
        // the refused one.
        EXPECT_FALSE(l->Q_Nota_Entrada->Active());
    }
}

// A typed number is bound as the integer it spells, every digit kept (2^53 + 1 is no double),
// "5001,00" too; only a fraction goes as a number with a fraction, and still compares.
TEST_F(PesquisaLista, ATypedWholeNumberIsBoundWithEveryDigit) {
    using C = compras::Campo;
    using O = compras::Operador;
    struct Caso {
        C campo;
        std::string texto;
        // Without a value the text has a fraction and is expected in valorNumero instead.
        std::optional<std::int64_t> inteiro;
    };
    // Passed through a double, 9007199254740993 would come back as 9007199254740992. The blanks
    // around the second text are trimmed, and the zeros after the comma in the third do not make
    // it a fraction.
    const Caso casos[] = {
        {C::Documento, "9007199254740993", std::int64_t{9007199254740993}},
        {C::CodigoEmitente, " 9007199254740993 ", std::int64_t{9007199254740993}},
        {C::Documento, "5001,00", std::int64_t{5001}},
        {C::Documento, "5001,5", std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Built without the window or the database, so the bound value itself is examined; the
        // searches at the end follow the same path down to the rows.
        const compras::Pesquisa p = compras::MontaPesquisa(compras::Aba::NotasEntrada, c.campo, O::Igual, c.texto);
        ASSERT_EQ(p.resultado, compras::Pesquisa::Resultado::Valida);
        EXPECT_TRUE(p.numerica);
        EXPECT_EQ(p.valorInteiro, c.inteiro);
        if (!c.inteiro) {
            // A constant is enough, as 5001,5 is the one fractional case in the table.
            EXPECT_EQ(p.valorNumero, 5001.5);
        }
    }
    EXPECT_EQ(Busca(C::Documento, O::Igual, "5001,00"), std::vector<int>{1});
    // Cut to 5001 this would find nothing, since 5001 is not below itself. In the same way 7004,5
    // rounded up to 7005 would lose invoice 5 in the search that follows.
    EXPECT_EQ(Busca(C::Documento, O::Menor, "5001,5"), std::vector<int>{1});
    EXPECT_EQ(Busca(C::Documento, O::Maior, "7004,5"), std::vector<int>{5});
}

// Runs one set of fields and operators over the two other tabs, each with its own query and dates.
// All of their rows are stored after the window opened, which works because each search queries
// again.
TEST_F(PesquisaLista, TheSupplierDocumentsAndMultiCteTabsSearchEachField) {
    using C = compras::Campo;
    using O = compras::Operador;
    const std::string chaveA = "35240311222333000181550010000008811000000011";
    const std::string chaveB = "35240302345678000131550010000009921000000022";
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 11}, {"CODIGO_EMPRESA", 1}, {"NNF", 881},
                                               {"CNPJ_EMITENTE", "11222333000181"}, {"NOME_EMITENTE", "FRIGOSUL"},
                                               {"DATA_EMISSAO", Dia(13, 3)}, {"CHAVE", chaveA}});
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 12}, {"CODIGO_EMPRESA", 1}, {"NNF", 992},
                                               {"CNPJ_EMITENTE", "02345678000131"}, {"NOME_EMITENTE", "CURTUME"},
                                               {"DATA_EMISSAO", Dia(13, 3)}, {"CHAVE", chaveB}});
    // Company 2's document repeats the CNPJ and name of document 992, so a search that lost its
    // company condition would return 993 as well.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 13}, {"CODIGO_EMPRESA", 2}, {"NNF", 993},
                                               {"CNPJ_EMITENTE", "02345678000131"}, {"NOME_EMITENTE", "CURTUME"},
                                               {"DATA_EMISSAO", Dia(13, 3)}});
    // The CT-e of invoices 1 (5001, supplier 10), 2 (6002, supplier 13), 6 (customer 20), of
    // 7 (issued long before the period) and one whose invoice is not stored.
    Nota(6, {{"CODIGO_FORNECEDOR", db::Value()}, {"CODIGO_CLIENTE", 20}, {"NOTA_ENTRADA", 8006},
             {"CHAVE_ACESSO_NFE", "K6"}});
    Nota(7, {{"DATA_EMISSAO", Dia(1, 1)}, {"NOTA_ENTRADA", 8007}, {"CHAVE_ACESSO_NFE", "K7"}});
    // Gives invoice 2 a key, which is how the tab joins a CT-e to its invoice.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CHAVE_ACESSO_NFE = 'K2' WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    for (auto [id, chave] : {std::pair{1, "35240311222333000181550010000050011000000011"}, {2, "K2"}, {3, "K3SEMNOTA"},
                             {4, "K6"}, {5, "K7"}})
        t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", id},
                                             {"SEQUENCIAL_ROMANEIO", 1},
                                             {"CTE_CHAVE_ACESSO", chave},
                                             {"CTE_DATA_EMISSAO", id == 5 ? Dia(1, 1) : Dia(13, 3)}});
    // A finished one; the complementary CT-e of invoice 2 (with its supplier document), one
    // without a supplier document, a finished one and one issued long before.
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 6}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", "K6B"},
                                         {"CTE_DATA_EMISSAO", Dia(13, 3)}, {"CTE_FINALIZADO", 1}});
    // The supplier document for K2, which lets complementary CT-e 7 be listed; number 8, whose key
    // has none, is left out.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 21}, {"CODIGO_EMPRESA", 1}, {"CHAVE", "K2"}});
    // The ids carry on from 6 because the tab shows both tables under ID_ITEM_MULTICTE; with no
    // number repeated, a result says which row was found.
    for (auto [id, chave, dia, finalizado] :
         {std::tuple{7, "K2", Dia(13, 3), 0}, {8, "K8SEMMDE", Dia(13, 3), 0}, {9, "K2", Dia(13, 3), 1}, {10, "K2", Dia(1, 1), 0}})
        t.Insert("KORVA_VEN.MULTICTE_COMPLEMENTAR", {{"ID_MULTICTE_COMPLEMENTAR", id},
                                                     {"CTE_CHAVE_ACESSO", chave},
                                                     {"CTE_DATA_EMISSAO", dia},
                                                     {"CTE_FINALIZADO", finalizado}});
    // Shared by both tables below; the meaning of the expected numbers depends on the tab.
    struct Caso {
        C campo;
        O operador;
        std::string texto;
        std::vector<int> achados;  // NNF on the documents' tab, item ids on the multi CT-e tab
    };
    // The documents are stored with a CNPJ but no supplier code, so a code search has to go
    // through the supplier's record: 10 leads to 11222333000181 and document 881, while a code
    // ending in 1 leads to supplier 11 and document 992.
    const Caso documentos[] = {
        {C::Documento, O::Igual, "", {881, 992}},
        {C::Documento, O::Igual, "881", {881}},
        {C::Documento, O::Iniciado, "99", {992}},
        {C::ChaveAcesso, O::Igual, chaveA, {881}},
        {C::ChaveAcesso, O::Contendo, "0000009921", {992}},
        {C::CodigoEmitente, O::Igual, "10", {881}},
        {C::CodigoEmitente, O::Finalizado, "1", {992}},
        {C::CpfCnpjEmitente, O::Igual, "11.222.333/0001-81", {881}},
        {C::CpfCnpjEmitente, O::Iniciado, "0234", {992}},
        {C::NomeEmitente, O::Igual, "FRIGOSUL", {881}},
        {C::NomeEmitente, O::Contendo, "URT", {992}},
    };
    // The active page decides which query the search button runs, so it is set before the first
    // search.
    l->pgPrincipal->SetActivePage(l->tsImportacaoXML);
    for (const Caso& c : documentos) {
        SCOPED_TRACE("documentos " + c.texto);
        l->ComboCampo->SetItemIndex(static_cast<int>(c.campo));
        l->ComboOperador->SetItemIndex(static_cast<int>(c.operador));
        l->Word_Search->SetText(c.texto);
        l->btnLocalizaClick(l->btnLocaliza);
        std::vector<int> achados;
        for (l->Q_ImportaXML->First(); !l->Q_ImportaXML->Eof(); l->Q_ImportaXML->Next())
            achados.push_back(static_cast<int>(l->Q_ImportaXML->FieldByName("NNF")->AsInteger()));
        // Sorted first, so the check is about which rows are found and not about the tab's order.
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.achados);
    }
    // CT-e 3 has no invoice, so it is listed with no text but drops out of these searches on
    // number, code, CNPJ or name. "02" ends invoice number 6002, whose key is shared by CT-e 2 and
    // complementary 7, hence both. Invoice 6 belongs to a customer, so code, CNPJ and name must
    // look at customers too: a code beginning with 2 finds customer 20 and so CT-e 4.
    const Caso multiCte[] = {
        {C::Documento, O::Igual, "", {1, 2, 3, 4, 7}},
        {C::Documento, O::Igual, "5001", {1}},
        {C::Documento, O::Finalizado, "02", {2, 7}},
        {C::ChaveAcesso, O::Igual, "35240311222333000181550010000050011000000011", {1}},
        {C::ChaveAcesso, O::Contendo, "2400000", {}},
        {C::CodigoEmitente, O::Igual, "13", {2, 7}},
        {C::CodigoEmitente, O::Iniciado, "2", {4}},
        {C::CpfCnpjEmitente, O::Igual, "12045078000101", {4}},
        {C::CpfCnpjEmitente, O::Iniciado, "1204", {4}},
        {C::NomeEmitente, O::Igual, "D'AVILA = CIA LTDA", {2, 7}},
        {C::NomeEmitente, O::Contendo, "MERCADO", {4}},
    };
    l->tsMultiCte->SetTabVisible(true);
    l->pgPrincipal->SetActivePage(l->tsMultiCte);
    // Starting on 01/03 keeps out the two rows issued on 01/01, numbers 5 and 10.
    l->cxDataInicialMultiCTE->SetDate(Dia(1, 3));
    for (const Caso& c : multiCte) {
        SCOPED_TRACE("multi CT-e " + c.texto);
        l->ComboCampo->SetItemIndex(static_cast<int>(c.campo));
        l->ComboOperador->SetItemIndex(static_cast<int>(c.operador));
        l->Word_Search->SetText(c.texto);
        l->btnLocalizaClick(l->btnLocaliza);
        std::vector<int> achados;
        for (l->Q_MultiCTE->First(); !l->Q_MultiCTE->Eof(); l->Q_MultiCTE->Next())
            achados.push_back(static_cast<int>(l->Q_MultiCTE->FieldByName("ID_ITEM_MULTICTE")->AsInteger()));
        std::sort(achados.begin(), achados.end());
        EXPECT_EQ(achados, c.achados);
    }
}

TEST_F(PesquisaLista, TheOtherTabsRefuseEveryCompanyAndSearchTheirOwnDocuments) {
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 1}, {"CODIGO_EMPRESA", 1}, {"NNF", 881},
                                               {"CNPJ_EMITENTE", "11222333000181"}, {"NOME_EMITENTE", "FRIGOSUL"},
                                               {"DATA_EMISSAO", Dia(13, 3)},
                                               {"CHAVE", "35240311222333000181550010000008811000000011"}});
    // Already a purchase invoice (invoice 4's key): no longer listed.
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 3}, {"CODIGO_EMPRESA", 1}, {"NNF", 883},
                                               {"CNPJ_EMITENTE", "11222333000181"}, {"DATA_EMISSAO", Dia(13, 3)},
                                               {"CHAVE", kChave4}});
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 2}, {"CODIGO_EMPRESA", 1}, {"NNF", 882},
                                               {"CNPJ_EMITENTE", "02345678000131"}, {"NOME_EMITENTE", "CURTUME"},
                                               {"DATA_EMISSAO", Dia(1, 3)}});
    l->pgPrincipal->SetActivePage(l->tsImportacaoXML);
    l->Combo_Empresa->SetKeyValue(db::Value(0));
    // The dataset is moved by hand and the close-up handler is not called, so the refusal comes
    // from the search button itself.
    l->Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(0));
    robot.ExpectMessage("Empresa não foi selecionada.");
    EXPECT_THROW(l->btnLocalizaClick(l->btnLocaliza), core::EAbort);
    // The refusal also puts the window back on the session's company, which is why the same click
    // succeeds next.
    EXPECT_EQ(l->EmpresaPosicionada(), 1);
    // Today's documents; a key whatever its date.
    l->btnLocalizaClick(l->btnLocaliza);
    // Document 881 alone: 883 has the key of a stored invoice and 882 was issued on 01/03, before
    // the tab's starting date of 13/03.
    EXPECT_EQ(l->Q_ImportaXML->RecordCount(), 1);
    l->ComboCampo->SetItemIndex(static_cast<int>(compras::Campo::CpfCnpjEmitente));
    l->Word_Search->SetText("02.345.678/0001-31");
    // Moved back to the day document 882 was issued; with the default date the CNPJ would match
    // and the row would still be left out.
    l->cxDataInicial->SetDate(Dia(1, 3));
    l->btnLocalizaClick(l->btnLocaliza);
    ASSERT_EQ(l->Q_ImportaXML->RecordCount(), 1);
    EXPECT_EQ(l->Q_ImportaXML->FieldByName("NNF")->AsInteger(), 882);
}

}  // namespace

namespace {

// "Posicionar na Inconsistência": a CT-e whose invoice is open lists it and opens it; one
// whose invoice is closed only lists it; one without an invoice shows its supplier document.
// The search bar is as it was afterwards.
TEST_F(PesquisaLista, PositioningOnACteShowsItsInvoiceOrItsDocument) {
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 1}, {"SEQUENCIAL_ROMANEIO", 1},
                                         {"CTE_CHAVE_ACESSO", "35240311222333000181550010000050011000000011"},
                                         {"CTE_DATA_EMISSAO", Dia(13, 3)}});
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 2}, {"SEQUENCIAL_ROMANEIO", 1}, {"CTE_CHAVE_ACESSO", kChave4},
                                         {"CTE_DATA_EMISSAO", Dia(13, 3)}});
    ListaMultiCte();
    ASSERT_EQ(l->Q_MultiCTE->RecordCount(), 2);
    // Newest first: 2 (invoice 4, closed), then 1 (invoice 1, open).
    int abertas = 0;
    // Closes the invoice form and counts its openings. The question is queued before the exit
    // button is pressed, because it comes up during that click.
    auto fecha = [&](ui::Form& f) {
        ++abertas;
        // Opened for change, it asks on leaving; nothing is written.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(robot.Get(f, "B_Sair"));
    };
    // No handler for the invoice form is registered at this point, as a closed invoice should be
    // listed without being opened.
    l->btnPosicinarInconcistenciaClick(l->btnPosicinarInconcistencia);
    EXPECT_EQ(l->pgPrincipal->ActivePage(), l->tsNotasEntrada);
    // Invoice 4 is closed and dated 2023, outside the list's period, so finding it alone shows
    // that the positioning searches by key.
    EXPECT_EQ(Chaves(l->Q_Nota_Entrada), (std::vector<int>{4}));
    EXPECT_EQ(abertas, 0);
    // The positioning searches by key, yet the bar must show again the field and operator that
    // ListaMultiCte had set.
    EXPECT_EQ(l->ComboCampo->ItemIndex(), static_cast<int>(compras::Campo::NomeEmitente));
    EXPECT_EQ(l->ComboOperador->ItemIndex(), static_cast<int>(compras::Operador::Contendo));

    // The positioning switched to the invoice tab, so the CT-e tab is activated and searched again
    // before the next one is picked.
    l->pgPrincipal->SetActivePage(l->tsMultiCte);
    l->btnLocalizaClick(l->btnLocaliza);
    // The older of the two, CT-e 1, whose invoice is open.
    l->Q_MultiCTE->Last();
    robot.OnModal("TF_Nota_Entrada_Detalhe_Novo", fecha);
    l->btnPosicinarInconcistenciaClick(l->btnPosicinarInconcistencia);
    EXPECT_EQ(Chaves(l->Q_Nota_Entrada), (std::vector<int>{1}));
    EXPECT_EQ(abertas, 1);

    // No invoice yet: the supplier document of the key, on its tab.
    t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", 3}, {"SEQUENCIAL_ROMANEIO", 1},
                                         {"CTE_CHAVE_ACESSO", "50240301543298000149570010000045701246813576"},
                                         {"CTE_DATA_EMISSAO", Dia(13, 3)}});
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO",
             {{"ID_MDE_CONSULTARETORNO", 31}, {"CODIGO_EMPRESA", 1}, {"NNF", 4570}, {"DATA_EMISSAO", Dia(13, 3)},
              {"CHAVE", "50240301543298000149570010000045701246813576"}});
    l->pgPrincipal->SetActivePage(l->tsMultiCte);
    l->btnLocalizaClick(l->btnLocaliza);
    // The newest comes first, so this is CT-e 3, the one just stored.
    l->Q_MultiCTE->First();
    l->btnPosicinarInconcistenciaClick(l->btnPosicinarInconcistencia);
    EXPECT_EQ(l->pgPrincipal->ActivePage(), l->tsImportacaoXML);
    ASSERT_EQ(l->Q_ImportaXML->RecordCount(), 1);
    EXPECT_EQ(l->Q_ImportaXML->FieldByName("NNF")->AsInteger(), 4570);
}

// "Importar Multi CTe" takes the tab's current CT-e only: with the entry-tax rules off, its row
// gets the refusal and the other listed one keeps its last error.
TEST_F(PesquisaLista, ImportingTakesTheCurrentCteOnly) {
    // Both CT-e start with the same error text, so whichever row the import touches stands out
    // against the other.
    for (int id : {1, 2})
        t.Insert("KORVA_VEN.ITEM_MULTICTE", {{"ID_ITEM_MULTICTE", id}, {"SEQUENCIAL_ROMANEIO", 1},
                                             {"PROTOCOLO_INTEGRACAO", 900 + id}, {"CTE_CHAVE_ACESSO", "K" + std::to_string(id)},
                                             {"CTE_DATA_EMISSAO", Dia(13, 3)}, {"CTE_LOG_ERROS", "erro anterior"}});
    ListaMultiCte();
    ASSERT_EQ(l->Q_MultiCTE->RecordCount(), 2);
    // Newest first: the last row is document 1.
    l->Q_MultiCTE->Last();
    l->btnImportarMultiCTEClick(l->btnImportarMultiCTE);
    // Reads the stored error, since the outcome is written to the CT-e's row.
    auto erro = [this](int id) {
        return t.Scalar("SELECT CTE_LOG_ERROS FROM KORVA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = " + std::to_string(id))
            .Text();
    };
    EXPECT_EQ(erro(1), "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte");
    EXPECT_EQ(erro(2), "erro anterior");
    // A refused CT-e is not finished, so both must still be listed after the attempt.
    EXPECT_EQ(l->Q_MultiCTE->RecordCount(), 2);
}

}  // namespace
