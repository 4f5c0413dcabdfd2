// The editor's tab "Distribuição Financeira" and its action "G&erar Parcelas" as a clerk uses
// them: a line added in its dialog and deleted with the reminder, the editor kept open while
// the allocation does not match, a returns-mode deletion inside the wizard's transaction, and
// instalments generated from the editor, which goes on with the last of them.
#include <gtest/gtest.h>

#include <string>

#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/instalments/U_GerarParcelasContasPagar.h"
#include "payables/tests/Titulos.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {

using titulos_teste::Titulos;

// The fixture builds one combination that can be charged, commitment 50 with cost object 7 in
// company 1, and beside it commitment 51 and object 8, which are given no link to employee or
// account. The tests use the second pair to provoke refusals and to prove that lookups filter on
// the right key.
class AcoesTitulo : public Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        // There is no WHERE clause, so every employee row the base fixture made gets the
        // permission, whichever of them the tests run as.
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1");
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"DESCRICAO", "DESPESAS"}, {"TIPO", "D"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 50}, {"DESCRICAO", "FRETES"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 7}, {"DESCRICAO", "ABATE"}});
        // Another commitment and cost object, which no line of these titles names.
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 51}, {"DESCRICAO", "ENERGIA"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 8}, {"DESCRICAO", "DESOSSA"}});
        // This row and the next are what let the pair 50/7 through. Object 8 gets neither, and the
        // first test relies on its being refused, so do not add them for it.
        t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 7}, {"CODIGO_FUNCIONARIO", 1}});
        t.Insert("KORVA_GER.EMPENHO_CONTA",
                 {{"ID_EMPENHO_CONTA", 1}, {"CODIGO_EMPENHO", 50}, {"CODIGO_EMPRESA", 1}, {"CODIGO_OBJETO_CUSTO", 7}});
    }
    // This dereferences the form held by the list, so call it while the editor is open, as the
    // tests do from inside the modal handler.
    TF_Titulo_Pagar_Detalhe& Editor() { return *lista->F_Titulo_Pagar_Detalhe; }
    // Counts what is stored for title 1 rather than what the grid holds, so a line kept in the
    // dataset but not yet written does not count. Lines of other titles are left out.
    int Linhas() { return Conta("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"); }
};

TEST_F(AcoesTitulo, LinhaAdicionadaNoDialogoEExcluidaComOAviso) {
    Titulo(1);
    Titulo(2);
    // Another title's line: never shown, changed or deleted here.
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 90}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                              {"CODIGO_EMPENHO", 50}, {"VALOR", 77.00}});
    Lista().AbreTitulos(1, 0);
    // The handler is registered first and runs later, when B_AlteraClick at the end of the test
    // opens the editor modally. Everything inside the lambda therefore happens during that call,
    // and the dialogs opened within it follow the same pattern, one handler for each opening.
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet2);
        EXPECT_EQ(d.lblADistribuirValor->Caption(), "1.000,00");
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Custo& c = *d.F_Titulo_Pagar_Detalhe_Custo;
            // nothing allocated yet: the whole value
            EXPECT_DOUBLE_EQ(d.Q_Custo_Titulo_Pagar->FieldByName("VALOR")->AsFloat(), 1000.00);
            robot.Replace(*c.DBEdit1, "600");
            robot.Replace(*c.DBEdit3, "50");
            robot.Replace(*c.DBEdit2, "7");
            robot.Click(*c.B_Grava);
        });
        // The click returns after the dialog's handler is done, so the checks below see the
        // finished result: the row in the table and the same row in the editor's dataset.
        robot.Click(*d.b_adiciona);
        EXPECT_EQ(Linhas(), 1);
        EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "600");
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->RecordCount(), 1);

        // The line's value changed in the dialog.
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Custo& c = *d.F_Titulo_Pagar_Detalhe_Custo;
            robot.Replace(*c.DBEdit1, "650");
            robot.Click(*c.B_Grava);
        });
        robot.Click(*d.b_modifica);
        EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "650");
        // 1,000.00 less the 650.00 now allocated.
        EXPECT_EQ(d.lblADistribuirValor->Caption(), "350,00");
        // The value goes back to 600 because the rest of the test counts on 400.00 being still
        // open.
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            robot.Replace(*d.F_Titulo_Pagar_Detalhe_Custo->DBEdit1, "600");
            robot.Click(*d.F_Titulo_Pagar_Detalhe_Custo->B_Grava);
        });
        robot.Click(*d.b_modifica);
        EXPECT_EQ(d.lblDistribuidoValor->Caption(), "600,00");
        EXPECT_EQ(d.lblADistribuirValor->Caption(), "400,00");
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->FieldByName("DESCRICAO_EMPENHO")->AsString(), "(50) FRETES");
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "(7) ABATE");

        // A second line whose cost object the user may not charge is refused on leaving the
        // object's edit and not stored.
        robot.OnModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe_Custo& c = *d.F_Titulo_Pagar_Detalhe_Custo;
            // A new line proposes the remainder, not the title's value: 1,000.00 - 600.00 =
            // 400.00.
            EXPECT_DOUBLE_EQ(d.Q_Custo_Titulo_Pagar->FieldByName("VALOR")->AsFloat(), 400.00);
            robot.Replace(*c.DBEdit3, "50");
            robot.Replace(*c.DBEdit2, "8");
            // Messages are announced before the click that raises them. Clicking B_Grava takes the
            // focus out of the object's edit, which brings the refusal; the dialog stays open with
            // the line unsaved, so B_Sair then asks about it and the No discards it.
            robot.ExpectMessage(ui::mtWarning, kObjetoEmpenhoInvalido, ui::mrOk);
            robot.Click(*c.B_Grava);
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*c.B_Sair);
        });
        robot.Click(*d.b_adiciona);
        EXPECT_EQ(Linhas(), 1);

        // Two messages in this order: the question before the deletion, then the reminder after
        // it. With the single line of 600 gone the whole 1000 is open again, and the reminder
        // writes it without separators, unlike the captions.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.ExpectMessage(ui::mtWarning, "Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!", ui::mrOk);
        robot.Click(*d.b_exclui);
        EXPECT_EQ(Linhas(), 0);
        // No message is expected here although nothing is allocated. The next test switches on the
        // flag of the title kind that makes the allocation compulsory.
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"), "77");
}

TEST_F(AcoesTitulo, EditorNaoFechaComORateioDiferenteDoValor) {
    // With this flag the allocation must add up to the title's value before the editor lets go of
    // the title.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE CODIGO_ESPECIE = 'DUP'");
    Titulo(1);
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                              {"CODIGO_EMPENHO", 50}, {"VALOR", 600.00}});
    // 600.00 + 399.99 = 999.99, one cent short of 1,000.00, so a comparison with any looser
    // tolerance would let the title through and fail the test.
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 2}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                              {"CODIGO_EMPENHO", 50}, {"VALOR", 399.99}});
    Lista().AbreTitulos(1, 0);
    // Counts handlers that ran to their end. Without it the test could pass with the editor never
    // opened, since the checks inside the lambda would simply not run.
    int fechamentos = 0;
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // Nor does it start a new title.
        robot.ExpectMessage(ui::mtError, "O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !",
                            ui::mrOk);
        robot.Click(*d.B_Novo);
        // The refusal must leave the dataset on title 1 and not on a fresh record.
        EXPECT_EQ(Campo("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), 1);
        // Closing asks about the title first; the allocation is checked after it.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.ExpectMessage(ui::mtError, "O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !",
                            ui::mrOk);
        // Starts as caHide so that caNone can come from nowhere but FormClose. The handler is
        // called directly, not through B_Sair, because that is how the action it chooses can be
        // read.
        ui::TCloseAction fecha = ui::TCloseAction::caHide;
        d.FormClose(&d, fecha);
        EXPECT_EQ(fecha, ui::TCloseAction::caNone);
        // The No discarded the changes, yet the title has to be open for editing again, since the
        // clerk stays in the editor.
        EXPECT_TRUE(lista->Q_TituloPagar->Editing());
        // What the answer discarded is not asked about again.
        t.Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 400 WHERE ID_CUSTO_TITULO_PAGAR = 2");
        // The lines now make 600 + 400 = 1,000.00. The correction was made by SQL and not through
        // the grid, so the close succeeds if the total is taken from the stored lines. No message
        // is announced, neither the question nor the error.
        robot.Click(*d.B_Sair);
        ++fechamentos;
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(fechamentos, 1);
}

TEST_F(AcoesTitulo, ExclusaoNaDevolucaoEntraNaTransacaoDoAssistente) {
    Titulo(1);
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                              {"CODIGO_EMPENHO", 50}, {"VALOR", 1000.00}});
    Lista().AbreTitulos(1, 0);
    // Returns mode is switched on through these fields of the list, and they have to be set before
    // B_AlteraClick opens the editor.
    lista->utiliza_devolucao = 1;
    lista->v_EmpresaDevolucao = 1;
    lista->v_ClienteDevolucao = 100;
    lista->v_ValorDevolucao = 1000;
    {
        // Opened before the editor and never committed, so leaving the block undoes it. The
        // deletion must take part in this transaction: if the editor committed on its own, the
        // last count of the test would be 0 instead of 1.
        db::Transaction assistente(t.Database());
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            robot.SelectPage(*d.PageControl1, *d.TabSheet2);
            robot.ExpectMessage(ui::mtWarning, "Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!",
                                ui::mrOk);
            robot.Click(*d.b_exclui);  // no question in returns mode
            EXPECT_EQ(Linhas(), 0);
            // The No concerns the title's own changes. The line deleted above stays deleted, as
            // the count after the editor closes confirms.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        // Read on the wizard's side, still inside its transaction: the deletion is visible here
        // before the rollback.
        EXPECT_EQ(Linhas(), 0);
        // The wizard gives up: its rollback brings the line back.
    }
    EXPECT_EQ(Linhas(), 1);
}

// Instalments are generated for a title that comes from an invoice. The invoice's total, not the
// title's value, is what gets divided, and the title already there counts as the first part.
TEST_F(AcoesTitulo, GerarParcelasPeloEditorSegueNaUltima) {
    // The total of 1,000.00 is the base: less the 333.33 of title 100-1 it leaves 666.67 for the
    // new instalments.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}, {"VALOR_TOTAL", 1000.00}});
    // A key beyond those the sequence hands out here.
    Titulo(900, "NUMERO_TITULO = '100-1', VALOR = 333.33, SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'M'");
    Lista().AbreTitulos(900, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.OnModal("TF_GerarParcelasContasPagar", [&](ui::Form&) {
            TF_GerarParcelasContasPagar& p = *d.F_GerarParcelasContasPagar;
            // The dialog opens with proposals: one instalment, of the opened title's own value,
            // and the option with index 2 for the term.
            EXPECT_EQ(p.edtParcelas->Text(), "1");
            EXPECT_EQ(p.edtValorParcela->Text(), "333,33");
            EXPECT_EQ(p.rgPrazo->ItemIndex(), 2);
            EXPECT_FALSE(p.lblValorContrato->Visible());
            EXPECT_FALSE(p.edtValorTotalParcela->Visible());
            // This is the number of instalments to add, not the final number: 2 here leads to
            // three titles in all.
            robot.Replace(*p.edtParcelas, "2");
            robot.ExpectMessage(ui::mtInformation, "Confirma a criação das parcelas?", ui::mrYes);
            robot.ExpectMessage(ui::mtInformation, "Parcelas geradas com sucesso !", ui::mrOk);
            robot.Click(*p.b_ok);
            // After generating, the edit shows the last instalment. Three times 333.33 is 999.99,
            // so the last one carries the missing cent.
            EXPECT_EQ(p.edtValorParcela->Text(), "333,34");
            robot.Click(*p.B_Sair);
        });
        robot.Click(*d.b_parcela);
        // 1,000.00 in three: 333.33, 333.33 and what is left, 333.34; due 30 and 60 days on.
        EXPECT_EQ(Valores("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR"),
                  "100-2 100-3 100-1");
        // The order is by key, and the new titles have keys below 900, so the original comes last
        // in each of these lists. The values read 100-2, 100-3, 100-1, with 333.34 on 100-3.
        EXPECT_EQ(Valores("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR"),
                  "333,33 333,34 333,33");
        EXPECT_EQ(Valores("SELECT DATA_VENCIMENTO FROM KORVA_FIN.TITULO_PAGAR ORDER BY SEQUENCIAL_TITULO_PAGAR"),
                  "29/04/2024 29/05/2024 30/03/2024");
        // The editor has moved from the title it was opened on to the last one generated, ready
        // for editing and back on the first page.
        EXPECT_EQ(Campo("NUMERO_TITULO")->AsString(), "100-3");
        EXPECT_TRUE(lista->Q_TituloPagar->Editing());
        EXPECT_EQ(d.gerou_parcela, 1);
        EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(AcoesTitulo, VencimentoFuturoSoConfereComLinhasDeCusto) {
    // Due 29 days after its issue, against a limit of 10 days of the collecting place.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DIAS_VENCIMENTO_FUTURO_PAGAR", 10}});
    Titulo(1);
    Titulo(2);
    // The difference between the two titles is this line: title 1 has no allocation, title 2 is
    // allocated in full.
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                              {"CODIGO_EMPENHO", 50}, {"VALOR", 1000.00}});
    for (int chave : {1, 2}) {
        SCOPED_TRACE(chave);
        // Drops the list of the previous pass, with its open query and editor, so that each title
        // is opened from a new one.
        lista.reset();
        Lista().AbreTitulos(chave, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            robot.Replace(*d.DBEdit11, "NB-1");
            // With a cost line the limit is checked and the save refused: 29 days is more than 10.
            // The bank number stays pending, so leaving asks about it, and the No drops it.
            if (chave == 2) {
                robot.ExpectMessage(ui::mtInformation, "Data vencimento maior que 10 dias!", ui::mrOk);
                robot.Click(*d.B_Grava);
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
                robot.Click(*d.B_Sair);
            } else {
                robot.Click(*d.B_Grava);
            }
        });
        lista->B_AlteraClick(nullptr);
        // NVL turns a number that was never written into '-', so the refused save on title 2 can
        // be told from the successful one on title 1.
        EXPECT_EQ(Texto("SELECT NVL(NUMERO_TITULO_BANCO, '-') FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " +
                        std::to_string(chave)),
                  chave == 1 ? "NB-1" : "-");
    }
}

TEST_F(AcoesTitulo, AbaDaDistribuicaoRegeneraDaNotaComONovoValor) {
    // The date equals the issue date of title 1, which makes this the boundary: a title issued on
    // that very day already has its lines made from the invoice.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('01/03/2024', 'DD/MM/YYYY')");
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}, {"ORIGEM", "D"},
                                        {"CODIGO_EMPENHO", "50"}, {"CODIGO_OBJETO_CUSTO", 7}});
    Titulo(1, "SEQUENCIAL_NOTA_ENTRADA = 500");  // issued 01/03/2024
    Titulo(2);
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        // The value is typed and not saved with the button. Moving to the allocation tab has to
        // store it first, because the line is made from the stored title.
        robot.Replace(*d.DBEdit7, "1200");
        robot.SelectPage(*d.PageControl1, *d.TabSheet2);
        // The new value is stored with the title, and the database made its line from the invoice.
        EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"), "1200");
        // The test inserts no cost line. Commitment 50 and object 7 can come from the invoice
        // alone, and 1200 from the value just typed; a line still worth 1000 would mean it was
        // made before the title was stored.
        EXPECT_EQ(Texto("SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '/' || VALOR || '/' || ORIGEM "
                        "FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                  "50/7/1200/A");
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->RecordCount(), 1);
        EXPECT_EQ(d.lblADistribuirValor->Caption(), "0,00");
        // Storing the title on the way to the tab must not end the editing.
        EXPECT_TRUE(lista->Q_TituloPagar->Editing());
        // No question is expected, as the change of tab already wrote what was pending.
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    // Title 2 keeps the fixture's value, so the update reached title 1 and no other.
    EXPECT_EQ(Texto("SELECT VALOR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2"), "1000");
}

TEST_F(AcoesTitulo, TabelaDeRateioPreencheAsLinhas) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 3}, {"DESCRICAO", "TRES PARTES"}});
    // This table has no items. It is there to be picked in the search and described, and is
    // replaced by table 3 before any line is made.
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 4}, {"DESCRICAO", "METADE"}});
    int id = 1;
    // The percentages add up to exactly 100. On 1,000.00 they give 333.333, 333.333 and 333.334,
    // and each rounds to 333.33, which makes 999.99; the last line therefore has to take the
    // remaining cent and become 333.34.
    for (double p : {33.3333, 33.3333, 33.3334})
        t.Insert("KORVA_GER.TABELA_RATEIO_ITEM",
                 {{"ID_TABELA_RATEIO_ITEM", id++}, {"ID_TABELA_RATEIO", 3}, {"CODIGO_EMPENHO", 50}, {"PERCENTUAL", p}});
    Titulo(1);
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.SelectPage(*d.PageControl1, *d.TabSheet2);
        EXPECT_TRUE(d.Panel12->Visible());
        // F3 searches the tables; the one chosen is written and described.
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            grade.GotoRow(1);
            robot.Click(robot.Get(p, "B_OK"));
        });
        robot.Press(*d.Edit2, ui::VK_F3);
        EXPECT_EQ(d.Edit2->Text(), "4");
        EXPECT_EQ(d.Label44->Caption(), "METADE");
        robot.Replace(*d.Edit2, "3");
        // Moving the focus to the grid ends the typing, and the description must then follow the
        // new code instead of keeping that of table 4.
        robot.Focus(*d.grdCusto);
        EXPECT_EQ(d.Label44->Caption(), "TRES PARTES");
        // Answered No first, to show that nothing is inserted before the Yes. The question names
        // the table by its description.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja incluir a Distribuição Financeira com base na Tabela TRES PARTES?",
                            ui::mrNo);
        robot.Click(*d.SpeedButton5);
        EXPECT_EQ(Linhas(), 0);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja incluir a Distribuição Financeira com base na Tabela TRES PARTES?",
                            ui::mrYes);
        robot.Click(*d.SpeedButton5);
        // Ordered by key, which is the order of insertion, so this also fixes which line gets the
        // extra cent.
        EXPECT_EQ(Valores("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR ORDER BY ID_CUSTO_TITULO_PAGAR"),
                  "333,33 333,33 333,34");
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->RecordCount(), 3);
        EXPECT_EQ(d.lblADistribuirValor->Caption(), "0,00");
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

// A title without a value cannot be divided. No handler is registered for the instalments dialog,
// because the error has to come before it would open, and no title may be created.
TEST_F(AcoesTitulo, GerarParcelasSemValorSoAvisa) {
    Titulo(1, "VALOR = NULL");
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = Editor();
        robot.ExpectMessage(ui::mtError, "Valor deve ser digitado !", ui::mrOk);
        robot.Click(*d.b_parcela);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), 1);
        // The clerk typed nothing, but showing the editor already changed the title, so leaving it
        // asks.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

// Closing a title still holding what was not written (posted, not applied), its due date
// must be as far from the emission (29 days here) as the company asks, or as the shortest term
// its allocation's commitments ask; a converted title is not held to it.
TEST_F(AcoesTitulo, PrazoMinimoAoFecharComOQueNaoFoiGravado) {
    // Due 30/03 on an issue of 01/03 is 29 days. A minimum of 40 refuses it, and 29 accepts it
    // even though the message says "maior que". A commitment's term replaces the company's in both
    // directions: 20 against 40 closes, 35 against 10 is refused with 35. A commitment term of 0
    // is a term too and closes, unlike a missing one, which leaves the company's 40 in force.
    const struct {
        const char* caso;
        int empresa;  // -1: the company has no parameters
        int empenho;  // -1: no commitment asks a term
        bool convertido;
        int recusa;   // the minimum told, 0: it closes
        // Defaulted so that the rows can leave it out; the last case alone sets it to false.
        bool pendente = true;  // posted, not applied
    } casos[] = {
        {"abaixo do minimo da empresa", 40, -1, false, 40}, {"prazo igual ao minimo", 29, -1, false, 0},
        {"empenho pede menos", 40, 20, false, 0},           {"empenho pede zero", 40, 0, false, 0},
        {"empenho pede mais", 10, 35, false, 35},           {"convertido", 40, -1, true, 0},
        {"sem parametros", -1, -1, false, 0},
        {"nada por gravar", 40, -1, false, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // The cases share one database and insert the same keys again, so these tables are emptied
        // before each.
        for (const char* tabela : {"KORVA_FIN.TITULO_PAGAR", "KORVA_FIN.PARAMETROS", "KORVA_FIN.PARAMETROS_EMPENHO",
                                   "KORVA_FIN.CUSTO_TITULO_PAGAR", "KORVA_FIN.ITEM_CONVERSAO_PAGAR"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        // What the checks must leave out: another company's parameters (read first), another
        // title's line and the terms of another commitment and of another company's
        // parameters for this one, and a conversion this title is only the origin of.
        t.Insert("KORVA_FIN.PARAMETROS", {{"ID_PARAMETRO", 2}, {"CODIGO_EMPRESA", 0}, {"DIAS_MINIMO_VENCIMENTO", 0}});
        // Were this row taken for company 1, the case asking 35 would find a shortest term of 1
        // day and close instead of being refused.
        t.Insert("KORVA_FIN.PARAMETROS_EMPENHO", {{"ID_PARAMETRO", 2}, {"CODIGO_EMPENHO", 50}, {"DIAS_MINIMO_VENCIMENTO", 1}});
        // Title 7 has a line for commitment 51. A check that looked at lines of every title would
        // find these 2 days and let the first case close against its minimum of 40.
        t.Insert("KORVA_FIN.PARAMETROS_EMPENHO", {{"ID_PARAMETRO", 1}, {"CODIGO_EMPENHO", 51}, {"DIAS_MINIMO_VENCIMENTO", 2}});
        Titulo(7);
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 7}, {"SEQUENCIAL_TITULO_PAGAR", 7},
                                                  {"CODIGO_EMPENHO", 51}, {"VALOR", 1000.00}});
        // Title 1 is the origin here. If that counted as converted, no case would ever be refused.
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_PAGAR", {{"SEQUENCIAL_CONVERSAO", 2}, {"SEQUENCIAL_TITULO_ORIGEM", 1},
                                                    {"SEQUENCIAL_TITULO_DESTINO", 7}, {"VALOR", 1000.00}});
        Titulo(1);
        if (c.empresa >= 0)
            t.Insert("KORVA_FIN.PARAMETROS",
                     {{"ID_PARAMETRO", 1}, {"CODIGO_EMPRESA", 1}, {"DIAS_MINIMO_VENCIMENTO", c.empresa}});
        // Zero passes this test on purpose, since it is a real term. The term and the line of
        // title 1 go in together, because a term matters to the title through a commitment it is
        // allocated to.
        if (c.empenho >= 0) {
            t.Insert("KORVA_FIN.PARAMETROS_EMPENHO",
                     {{"ID_PARAMETRO", 1}, {"CODIGO_EMPENHO", 50}, {"DIAS_MINIMO_VENCIMENTO", c.empenho}});
            t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                      {"CODIGO_EMPENHO", 50}, {"VALOR", 1000.00}});
        }
        // Here title 1 is the destination, which is what exempts it from the minimum of 40.
        if (c.convertido)
            t.Insert("KORVA_FIN.ITEM_CONVERSAO_PAGAR", {{"SEQUENCIAL_CONVERSAO", 1}, {"SEQUENCIAL_TITULO_ORIGEM", 9},
                                                        {"SEQUENCIAL_TITULO_DESTINO", 1}, {"VALOR", 1000.00}});
        Lista().AbreTitulos(1, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            d.NO_Update = true;  // nobody is asked to save
            // Post puts the edited record among the cached changes without writing it to the
            // database, which is the state the check looks for. Skipping it gives the case with
            // nothing to write, which closes despite 29 days against 40.
            if (c.pendente) lista->Q_TituloPagar->Post();
            // Another page is chosen first, so that a refusal can be seen bringing the first page
            // back.
            robot.SelectPage(*d.PageControl1, *d.TabSheet5);
            if (c.recusa)
                robot.ExpectMessage(ui::mtInformation,
                                    "O prazo de vencimento deve ser maior que " + std::to_string(c.recusa) + " dias!",
                                    ui::mrOk);
            ui::TCloseAction fecha = ui::TCloseAction::caHide;
            d.FormClose(&d, fecha);
            // Holds for both outcomes: caNone exactly when the case names a minimum that refuses
            // it.
            EXPECT_EQ(fecha == ui::TCloseAction::caNone, c.recusa != 0);
            if (c.recusa) {
                EXPECT_EQ(d.PageControl1->ActivePage(), d.TabSheet1);
                EXPECT_TRUE(lista->Q_TituloPagar->UpdatesPending());
            }
            // Both minimums drop to zero so that B_Sair can close the editor after a refusal;
            // otherwise the same check would stop it again with a message nobody announced.
            t.Exec("UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0");
            t.Exec("UPDATE KORVA_FIN.PARAMETROS_EMPENHO SET DIAS_MINIMO_VENCIMENTO = 0");
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        // Nothing was written by the close.
        EXPECT_EQ(Texto("SELECT TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY') FROM KORVA_FIN.TITULO_PAGAR "
                        "WHERE SEQUENCIAL_TITULO_PAGAR = 1"),
                  "30/03/2024");
        lista.reset();
    }
}

// A title made by a conversion shows it: the two titles it came from with the part of each,
// itself as the destination, the conversion's key, day and value above; its own row in navy
// bold. A title no conversion names keeps the tab hidden.
TEST_F(AcoesTitulo, ConversaoMostraOrigemEDestino) {
    Titulo(1, "VALOR = 1000, NUMERO_TITULO = 'CONV-1'");
    Titulo(2, "VALOR = 700, NUMERO_TITULO = 'USD-1', CODIGO_INDICE = 2");
    Titulo(3, "VALOR = 400, NUMERO_TITULO = 'USD-2', CODIGO_INDICE = 2");
    // Belongs to company 2, so its part in the conversion must stay out of the rows and of the
    // total shown for company 1.
    Titulo(4, "CODIGO_EMPRESA = 2, NUMERO_TITULO = 'OUTRA'");
    Titulo(5);
    t.Insert("KORVA_FIN.CONVERSAO_TITULO_PAGAR",
             {{"SEQUENCIAL_CONVERSAO", 8}, {"DATA", core::EncodeDate(2024, 3, 11)}, {"CODIGO_EMPRESA", 1}});
    // 600.00 of the first and all of the second went into the new title; a title of another
    // company is no part of it.
    for (const auto& [origem, valor] : {std::pair{2, 600.00}, std::pair{3, 400.00}, std::pair{4, 50.00}})
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_PAGAR", {{"SEQUENCIAL_CONVERSAO", 8}, {"SEQUENCIAL_TITULO_ORIGEM", origem},
                                                    {"SEQUENCIAL_TITULO_DESTINO", 1}, {"VALOR", valor}});
    // The other company's title went into one of its own: neither shows.
    Titulo(7, "CODIGO_EMPRESA = 2, NUMERO_TITULO = 'OUTRA-2'");
    t.Insert("KORVA_FIN.ITEM_CONVERSAO_PAGAR", {{"SEQUENCIAL_CONVERSAO", 8}, {"SEQUENCIAL_TITULO_ORIGEM", 4},
                                                {"SEQUENCIAL_TITULO_DESTINO", 7}, {"VALOR", 50.00}});
    // Another conversion, of the rest of the first title into a sixth: none of it shows here.
    Titulo(6, "VALOR = 100, NUMERO_TITULO = 'CONV-2'");
    t.Insert("KORVA_FIN.CONVERSAO_TITULO_PAGAR",
             {{"SEQUENCIAL_CONVERSAO", 9}, {"DATA", core::EncodeDate(2024, 3, 12)}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_FIN.ITEM_CONVERSAO_PAGAR", {{"SEQUENCIAL_CONVERSAO", 9}, {"SEQUENCIAL_TITULO_ORIGEM", 3},
                                                {"SEQUENCIAL_TITULO_DESTINO", 6}, {"VALOR", 100.00}});
    // Title 1 is the destination of the conversion, title 2 one of its origins and title 5 in
    // none. The first two must show the same conversion from either side.
    for (int chave : {1, 2, 5}) {
        SCOPED_TRACE(chave);
        Lista().AbreTitulos(chave, 0);
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            TF_Titulo_Pagar_Detalhe& d = Editor();
            EXPECT_EQ(d.tbs_Conversao->TabVisible(), chave != 5);
            if (chave != 5) {
                // Three origins are stored for title 1, and the one of company 2 is left out.
                EXPECT_EQ(d.Q_ConversaoOrigem->RecordCount(), 2);
                EXPECT_EQ(d.Q_ConversaoDestino->RecordCount(), 1);
                std::string origens;
                for (d.Q_ConversaoOrigem->First(); !d.Q_ConversaoOrigem->Eof(); d.Q_ConversaoOrigem->Next())
                    origens += d.Q_ConversaoOrigem->FieldByName("NUMERO_TITULO")->AsString() + " " +
                               d.Q_ConversaoOrigem->FieldByName("VALOR")->DisplayText() + "; ";
                EXPECT_EQ(origens, "USD-1 600,00; USD-2 400,00; ");
                EXPECT_EQ(d.lblConversaoValor->Caption(), "8");
                EXPECT_EQ(d.lblDataConversaoValor->Caption(), "11/03/2024");
                // 600.00 + 400.00. Counting the other company's 50.00 would give 1.050,00.
                EXPECT_EQ(d.lblValorConversaoValor->Caption(), "1.000,00");
                // The drawing handler gets no column here and takes the row from the dataset's
                // current record, so the loop moves the dataset and calls it once for each row.
                for (d.Q_ConversaoOrigem->First(); !d.Q_ConversaoOrigem->Eof(); d.Q_ConversaoOrigem->Next()) {
                    ui::CellStyle estilo;
                    d.dbg_OrigemDrawColumnCell(d.dbg_Origem, nullptr, estilo);
                    // For title 2 this holds on USD-1 and not on USD-2. For title 1 it holds on
                    // neither, since that title appears among the destinations.
                    const bool proprio = d.Q_ConversaoOrigem->FieldByName("CHAVE")->AsInteger() == chave;
                    EXPECT_EQ(estilo.fontColor, proprio ? ui::clNavy : ui::clBlack);
                    EXPECT_EQ(estilo.fontStyle, proprio ? ui::FontStyles(ui::fsBold) : ui::FontStyles(0));
                }
                ui::CellStyle destino;
                d.dbg_DestinoDrawColumnCell(d.dbg_Destino, nullptr, destino);
                // The one destination is title 1, so it is highlighted when title 1 is the one
                // open and plain when title 2 is.
                EXPECT_EQ(destino.fontColor, chave == 1 ? ui::clNavy : ui::clBlack);
            }
            // The show clears a national title's exchange closing, which then asks to be saved.
            if (chave != 2)
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*d.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        lista.reset();
    }
}

}  // namespace
