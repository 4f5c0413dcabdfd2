// The invoiced-note list of a load list: what it lists and totals, its button rules, and
// what "&Nota Fiscal" and "&Duplicata" hand to the NF-e run and to the layouts.
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"

#include <filesystem>
#include <functional>
#include <tuple>

#include "invoicing/invoiced_notes/U_Faturamento_Mensagem.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "invoicing/invoiced_notes/U_Numero_Nota.h"
#include "invoicing/run/FaturaRomaneio.h"
#include "invoicing/tests/Fixture.h"
#include "invoicing/tests/TabelaEntradas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"
#include "platform/print/PrintSession.h"

namespace fat {
namespace {

// One call of GeraNFe as the hook set in Abre saw it: the note keys in the order handed over, and
// the nfini that came with them.
struct RodadaGravada {
    std::vector<int> notas;
    // The 201-note test expects -1 here, from a run started with form control off and no number
    // dialog.
    std::int64_t nfini;
};

// Fixture for the list. SetUp fills the master rows, a test adds notes with NotaDe, Abre opens the
// form, Seleciona marks rows and the robot clicks. Results are then read from rodadas (NF-e runs),
// chamadasLayout (layout calls) or the tables. Abre empties neither record, so a test that opens
// the form more than once clears what it counts.
class Notas : public Bancada {
protected:
    // Set by Abre. The tests free the form through F_Nota_Faturada, which does not reset this
    // pointer, so it must not be used between a FreeAndNil and the next Abre.
    TF_Nota_Faturada* lista = nullptr;
    // The workbench the form works for: load list 1 of company 1. The form gets it through a
    // function that returns a copy at each call, not a snapshot taken when it opens.
    TBancadaNotas bancada;
    std::vector<RodadaGravada> rodadas;

    void SetUp() override {
        Bancada::SetUp();
        // The tests compare the number of layout calls with exact counts, so the record has to
        // start empty.
        chamadasLayout.clear();
        // Reaches the country rows present at this point. Country 1059 is inserted further down
        // with code 1 and must stay after this statement, or it would become 55 too. The value
        // check depends on the company's country being 55.
        t.Exec("UPDATE KORVA_FIS.PAIS SET CODIGO_DDI = '55'");
        // Another clerk first, without the rights: only the user's own row counts.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 0}, {"USERNAME", "OUTRO"}, {"CANCELAR_PEDIDO", 0}});
        // The list stays empty for a user without an employee row, so each test that opens it
        // needs this one. With both rights granted, the button tests see the note's situation
        // decide and not a missing permission.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1},
                                          {"USERNAME", UsuarioAtual()},
                                          {"ALTERAR_NOTA_SAIDA", 1},
                                          {"CANCELAR_PEDIDO", 1}});
        testing_db::Cliente(t, 7, "SP", {{"RAZAO_SOCIAL", "CASA SETE"}, {"NOME_FANTASIA", "SETE"}});
        // Master rows no note names: a list that joined them loosely would show them.
        testing_db::Cliente(t, 8, "SP", {{"RAZAO_SOCIAL", "CASA OITO"}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 9}, {"DESCRICAO", "OUTRA"}});
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1059}, {"NOME", "OUTRO PAIS"}, {"CODIGO_DDI", "1"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"RAZAO_SOCIAL", "TRANSPORTES UM"}});
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 2}, {"RAZAO_SOCIAL", "TRANSPORTES DOIS"}});
        // The category NotaDe gives its notes. It leaves GERA_DOC_SEM_VALIDADE_FISCAL unset; tests
        // that need a category without fiscal validity add number 4 and move notes to it.
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                                {"DESCRICAO", "VENDA"},
                                                {"SERIE_CATEGORIA", "1"},
                                                {"ESPECIE_CATEGORIA", "NF"}});
        // The second line of business. Notes of company 5 reach the layout through clausula_in,
        // those of company 1 through key 0, so a test with both can tell the two paths apart.
        testing_db::Empresa(t, 5, "OUTR", {{"RAZAO_SOCIAL", "OUTRA CINCO"}, {"CODIGO_PAIS", 1058}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 5}});
        // The single configuration row, which Config updates without a WHERE. The names lead to
        // test layouts that record their calls in chamadasLayout. With CONTROLA_FORMULARIO at 0
        // the number dialog does not come up.
        t.Insert("KORVA.CONFIG_KORVA", {{"IMPRIME_NOTA_SAIDA", "ex_teste_nota_saida"},
                                        {"IMPRIME_DUPLICATA", "ex_teste_duplicata"},
                                        {"CONTROLA_FORMULARIO", 0}});
        // Only load list 1 exists after SetUp; a test that needs load list 2 creates it before
        // giving it notes.
        Romaneio(1);
        bancada.romaneio = 1;
        bancada.empresa = 1;
    }

    // A note of load list 1 with an order of its own; returns the note's key.
    int NotaDe(int empresa, const char* situacao, double valor, int numero = 0) {
        // Each call opens a new order, so checks made by order see one note. Tests that need two
        // notes on one order insert the second by hand with the order number of the first.
        int pedido = Pedido(1, "F", {{"CODIGO_CLIENTE", 7}, {"CODIGO_EMPRESA", empresa}});
        // Keys rise in order of creation. Several tests rely on this when they compare the
        // hand-over with the notes in the order they were made.
        int seq = proximaNota++;
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq},
                                          {"NOTA_SAIDA", numero ? numero : 100 + seq},
                                          {"CODIGO_EMPRESA", empresa},
                                          {"SEQUENCIAL_ROMANEIO", 1},
                                          {"SEQUENCIAL_PEDIDO", pedido},
                                          {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                          {"CODIGO_CLIENTE", 7},
                                          {"SERIE", "1"},
                                          {"ESPECIE", "NF"},
                                          {"SITUACAO", situacao},
                                          {"VALOR_TOTAL", valor}});
        return seq;
    }
    // A note of load list 2 (not listed), by company, number, series and species.
    void NotaFora(int seq, int empresa, int numero, const char* serie = "1", const char* especie = "NF") {
        // The row names no order and no value. Callers choose the key themselves, from 90 up, and
        // it must not meet one that NotaDe has handed out.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", empresa}, {"SEQUENCIAL_ROMANEIO", 2},
                                          {"CODIGO_CLIENTE", 7}, {"SITUACAO", "G"}, {"SERIE", serie},
                                          {"ESPECIE", especie}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}});
    }
    // Bills a note: one title, related both to the note and to the note's order. The order is read
    // from the note, so the note must exist first. Calling it twice for one note gives that note
    // two titles, whose values add up in the value check.
    void Titulo(int seqTitulo, int nota, double valor) {
        db::Value pedido = t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                    std::to_string(nota));
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seqTitulo}, {"VALOR", valor}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", seqTitulo}, {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
    // Updates the company's parameter row and inserts none, so a company without a row would stay
    // as it was. The tests use (1, 1, 1) for production and (1, 1, 2) for homologation.
    void Ambiente(int empresa, int utilizaNfe, int tipoAmbiente) {
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = " + std::to_string(utilizaNfe) +
               ", IDENTIFICACAO_AMBIENTE_NFE = " + std::to_string(tipoAmbiente) +
               " WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    }
    // The value goes into the statement as SQL text. A string therefore brings its own quotes, as
    // in "'ex_teste_duplicata'", while "1", "NULL" or a CHR() expression go in bare.
    void Config(const std::string& coluna, const std::string& valor) {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET " + coluna + " = " + valor);
    }

    // Opens the list over the current workbench and database rows. Notes, parameters and
    // configuration are set up before the call in most tests; a later change to the notes needs
    // Ativa_Query or a new form to show.
    TF_Nota_Faturada* Abre() {
        lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada,
                                                 TContextoNotaFaturada{[this] { return bancada; }});
        // Takes the place of the NF-e generation: a click on "&Nota Fiscal" ends in rodadas and
        // nothing is sent. It has to be in place before the first click.
        lista->GeraNFe = [this](const TNronf& n, int count, std::int64_t nfini) {
            RodadaGravada r{{}, nfini};
            // The array counts from 1, so slot 0 is skipped and slot count is included. A run of
            // one note has its key in n[1].
            for (int i = 1; i <= count; ++i) r.notas.push_back(n[std::size_t(i)]);
            rodadas.push_back(r);
        };
        lista->Show();
        return lista;
    }
    void TearDown() override {
        // The form goes before the base fixture tears down what it works on. A test that has
        // already freed it arrives here with the pointer nil.
        ui::FreeAndNil(F_Nota_Faturada);
        Bancada::TearDown();
    }
    // Selects the notes of those keys (every row when none), the cursor on the first of them.
    void Seleciona(std::vector<int> chaves = {}) {
        auto* q = lista->Q_Nota_Fiscal;
        bool primeira = true;
        // Walks the rows as displayed, so the order of the keys passed in has no effect. The
        // cursor lands on the first match in the list, and a key that is not listed is passed over
        // silently.
        for (db::Bookmark b : lista->DBGrid1->DisplayRows()) {
            std::int64_t k = 0;
            // The key is read inside the callback, where the query's fields stand for row b.
            lista->DBGrid1->ReadRecord(b, [&] { k = q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(); });
            if (!chaves.empty() && std::find(chaves.begin(), chaves.end(), k) == chaves.end()) continue;
            // Adds to the selection and never clears it. A test that selects twice on one open
            // form calls ClearSelection in between.
            lista->DBGrid1->SelectRow(b, true);
            // The buttons follow the note under the cursor, not the selection. The cursor must
            // therefore stand on one of the chosen notes for the click to be judged by it.
            if (primeira) q->GotoBookmark(b);
            primeira = false;
        }
    }
    // Reads the stored situation and not the list's copy, so it also shows changes made after the
    // list was opened.
    std::string Situacao(int nota) {
        return t.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota))
            .Text();
    }
};

TEST_F(Notas, TheListShowsTheLoadListsNotesWithTheirSituationTotalAndWeight) {
    // The four notes come back as rows 0 to 3 in this order, which the situation checks below rely
    // on.
    int g = NotaDe(1, "G", 100.10);
    int i = NotaDe(1, "I", 200.25);
    int c = NotaDe(1, "C", 50);
    NotaDe(1, "R", 70);
    // A standalone note of the same load list and a note of another are not listed.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 90}, {"NOTA_SAIDA", 990}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"ORIGEM", "M"}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"VALOR_TOTAL", 9}});
    Romaneio(2);
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 91}, {"NOTA_SAIDA", 991}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 2}, {"CODIGO_CLIENTE", 7}, {"SITUACAO", "G"},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"VALOR_TOTAL", 8}});
    // The weights are chosen so that a wrong row shows in the total. Only 10.5 and 2.25 count,
    // 12.750 in all; counting this 7 as well would give 19.750.
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 4}, {"SEQUENCIAL_NOTA_SAIDA", 91}, {"PESO", 7}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 5}, {"SEQUENCIAL_NOTA_SAIDA", 90}, {"PESO", 5}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", g}, {"PESO", 10.5}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 2}, {"SEQUENCIAL_NOTA_SAIDA", i}, {"PESO", 2.25}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 3}, {"SEQUENCIAL_NOTA_SAIDA", c}, {"PESO", 99}});
    Abre();
    EXPECT_EQ(lista->Caption(), "Notas Faturadas  -  Romaneio: 1");
    ASSERT_EQ(lista->DBGrid1->RowCount(), 4);
    auto* sit = lista->DBGrid1->ColumnByField("DESCRICAO_SITUACAO");
    EXPECT_EQ(lista->DBGrid1->CellText(0, sit), "Gerada");
    EXPECT_EQ(lista->DBGrid1->CellText(1, sit), "Impressa");
    EXPECT_EQ(lista->DBGrid1->CellText(2, sit), "Cancelada");
    EXPECT_EQ(lista->DBGrid1->CellText(3, sit), "Denegada");
    // The quantity counts all four listed notes, the cancelled and the denied one included,
    // although neither adds to the totals below.
    EXPECT_EQ(lista->lblQuantidade->Caption(), "4");
    // 100.10 + 200.25; the cancelled and denied notes count for neither value nor weight.
    EXPECT_EQ(lista->lblValorTotal->Caption(), "300,35");
    EXPECT_EQ(lista->lblPesoTotal->Caption(), "12,750");
    // A FRIG company's list shows the trade name instead of the customer's name.
    EXPECT_EQ(lista->DBGrid1->Columns(4)->Width(), 0);
    // The column not wanted is given width 0 and not removed, so the column indexes are the same
    // for both lines of business.
    EXPECT_EQ(lista->DBGrid1->Columns(5)->Width(), 225);
    // Without an employee row the user sees nothing.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET USERNAME = 'OUTRO'");
    // The open list holds the rows it has read; only a new query sees that the user no longer has
    // an employee row.
    lista->Ativa_Query(1);
    EXPECT_EQ(lista->DBGrid1->RowCount(), 0);
}

// "&Nota Fiscal" by the situation of the note under the cursor and the form control.
TEST_F(Notas, ThePrintButtonFollowsTheNoteAndTheFormControl) {
    // One note per case. A generated note prints and can be modified under either form control. A
    // printed one prints again only with control 0, and can be cancelled. Cancelled and denied
    // notes allow none of the three. The -1 case shows that a nonzero value other than 1 also
    // counts as control switched on.
    struct Caso {
        const char* situacao;
        int controla;
        bool imprime, modifica, cancela;
    } casos[] = {
        {"G", 0, true, true, false},   {"G", 1, true, true, false},    {"I", 0, true, false, true},
        {"I", 1, false, false, true},  {"I", -1, false, false, true},  {"C", 0, false, false, false},
        {"R", 1, false, false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.situacao) + " controla " + std::to_string(c.controla));
        // Leaves the note of this round alone in the list, so the cursor can stand on no other.
        // The orders of earlier rounds remain and do no harm, since the list shows notes.
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA");
        Config("CONTROLA_FORMULARIO", std::to_string(c.controla));
        NotaDe(1, c.situacao, 10);
        Abre();
        EXPECT_EQ(lista->b_imprime_nota->Enabled(), c.imprime);
        EXPECT_EQ(lista->b_modifica->Enabled(), c.modifica);
        EXPECT_EQ(lista->b_Cancelar->Enabled(), c.cancela);
        // The next round changes the configuration and opens a new form, so this one has to go
        // first.
        ui::FreeAndNil(F_Nota_Faturada);
    }
}

// "&Exclui" of a generated note: not while its order has a cancelled or denied note.
TEST_F(Notas, AGeneratedNoteMayBeDeletedOnlyWhileItsOrderHasNoCancelledNote) {
    // Note 600 is alone on its order and 601 is cancelled on another, so only 602, which shares
    // its order with the denied 603 added below, should lose the button.
    int sozinha = NotaDe(1, "G", 10, 600);
    NotaDe(1, "C", 10, 601);  // another order's cancelled note
    int comCancelada = NotaDe(1, "G", 10, 602);
    db::Value pedido = t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                std::to_string(comCancelada));
    // Inserted by hand because NotaDe would open a new order. The situation is R, which shows that
    // a denied note blocks the deletion as a cancelled one does.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 96}, {"NOTA_SAIDA", 603}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "R"}});
    Abre();
    // Moving the cursor is enough to set the button again; no row is selected in this test.
    ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(sozinha)));
    EXPECT_TRUE(lista->b_excluir->Enabled());
    ASSERT_TRUE(lista->Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", db::Value(comCancelada)));
    EXPECT_FALSE(lista->b_excluir->Enabled());
}

// The note that may be undone is the one with the highest number of the load list, and only while
// it is unprinted. The highest among the unprinted notes does not qualify if a printed note stands
// above it.
TEST_F(Notas, OnlyTheHighestUnprintedNoteMayBeUndone) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET FORMA_FATURAMENTO = 'P'");
    NotaDe(1, "G", 10, 500);
    NotaDe(1, "G", 10, 501);
    NotaDe(1, "I", 10, 502);
    Romaneio(2);
    NotaFora(90, 1, 999);  // the highest of another load list does not count, nor a standalone note's
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 91}, {"NOTA_SAIDA", 998}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"ORIGEM", "M"}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}});
    Abre();
    EXPECT_TRUE(lista->B_Desfazer->Visible());
    std::vector<bool> desfaz;
    for (int r = 0; r < 3; ++r) {
        // Rows 0, 1 and 2 are notes 500, 501 and 502.
        lista->DBGrid1->GotoRow(r);
        desfaz.push_back(lista->B_Desfazer->Enabled());
    }
    // 502 is the highest but printed. 501 is the highest of the unprinted ones and still may not
    // be undone, so no row enables the button.
    EXPECT_EQ(desfaz, (std::vector<bool>{false, false, false}));
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE NOTA_SAIDA = 502");
    // Reads the changed situation of 502. Now the highest note is unprinted: row 2 enables the
    // button, and row 1, also unprinted, does not.
    lista->Ativa_Query(1);
    lista->DBGrid1->GotoRow(2);
    EXPECT_TRUE(lista->B_Desfazer->Enabled());
    lista->DBGrid1->GotoRow(1);
    EXPECT_FALSE(lista->B_Desfazer->Enabled());
}

// A FRIG note into key 0, an "OUTR" note into clausula_in, cancelled and denied notes
// nowhere; the layout receives the list itself.
TEST_F(Notas, TheHandOverPutsEachNoteWhereItsCompanysLayoutReadsIt) {
    // Both companies get a note that must pass and one that must drop out, so a missing situation
    // filter would show in key 0 as well as in clausula_in.
    int frig = NotaDe(1, "G", 10);
    int outr = NotaDe(5, "G", 20);
    int cancelada = NotaDe(1, "C", 30);
    int denegada = NotaDe(5, "R", 40);
    int outra = NotaDe(5, "G", 50);
    Abre();
    Seleciona();
    robot.Click(*lista->b_imprime_nota);
    ASSERT_EQ(chamadasLayout.size(), 1u);
    const ChamadaLayout& c = chamadasLayout[0];
    EXPECT_EQ(c.layout, "TesteNotaSaida");
    // The layout gets the address of the global form pointer, not the form itself.
    EXPECT_EQ(c.lista, &F_Nota_Faturada);
    EXPECT_EQ(c.chave0, (std::vector<std::int64_t>{frig}));
    // The keys are joined by commas without blanks, in list order: keys 2 and 5 would give "2,5".
    EXPECT_EQ(c.clausula_in, std::to_string(outr) + "," + std::to_string(outra));
    (void)cancelada;
    (void)denegada;
    EXPECT_TRUE(rodadas.empty());  // paper only
}

TEST_F(Notas, ASelectionOfOnlyCancelledNotesStillCallsTheLayoutWithNothing) {
    NotaDe(1, "C", 10);
    NotaDe(5, "R", 20);
    Abre();
    Seleciona();
    // The cursor row must be selected; a cancelled row disables the button, so the menu's
    // action is not the way: the click itself is.
    lista->b_imprime_notaClick(lista->b_imprime_nota);
    // One call and not none: a selection whose notes all drop out is no error, unlike the empty
    // selection in the next test, which is stopped with a message.
    ASSERT_EQ(chamadasLayout.size(), 1u);
    EXPECT_TRUE(chamadasLayout[0].chave0.empty());
    EXPECT_EQ(chamadasLayout[0].clausula_in, "");
}

TEST_F(Notas, NothingSelectedAsksForASelection) {
    NotaDe(1, "G", 10);
    Abre();
    robot.ExpectMessage(ui::mtInformation, "ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    // The cursor stands on a printable note, so the button is enabled. It still does not stand in
    // for a selection.
    robot.Click(*lista->b_imprime_nota);
    EXPECT_TRUE(chamadasLayout.empty());
}

// Production sends to the NF-e run only; homologation to both; a category without fiscal
// validity stays out of production's run. 201 notes make runs of 200 and 1.
TEST_F(Notas, ElectronicNotesGoToTheNFeRunInRunsOfTwoHundred) {
    // Set before the form is opened. In production the electronic notes go to the run alone, so no
    // layout call is expected in the first half.
    Ambiente(1, 1, 1);
    std::vector<int> chaves;
    for (int i = 0; i < 201; ++i) chaves.push_back(NotaDe(1, "G", 1));
    Abre();
    Seleciona();
    robot.Click(*lista->b_imprime_nota);
    ASSERT_EQ(rodadas.size(), 2u);
    EXPECT_EQ(rodadas[0].notas.size(), 200u);
    EXPECT_EQ(rodadas[0].notas.front(), chaves.front());
    // The last note alone makes the second run: 201 less the 200 of the first.
    EXPECT_EQ(rodadas[1].notas, (std::vector<int>{chaves.back()}));
    EXPECT_EQ(rodadas[0].nfini, -1);
    EXPECT_TRUE(chamadasLayout.empty());

    // Closing the form does not empty the record, and the second half expects exactly one run.
    rodadas.clear();
    // Homologation: the same click now fills a run and also calls the layout, with the same two
    // keys in key 0.
    Ambiente(1, 1, 2);
    ui::FreeAndNil(F_Nota_Faturada);
    Abre();
    Seleciona({chaves[0], chaves[1]});
    robot.Click(*lista->b_imprime_nota);
    ASSERT_EQ(rodadas.size(), 1u);
    EXPECT_EQ(rodadas[0].notas, (std::vector<int>{chaves[0], chaves[1]}));
    ASSERT_EQ(chamadasLayout.size(), 1u);
    EXPECT_EQ(chamadasLayout[0].chave0, (std::vector<std::int64_t>{chaves[0], chaves[1]}));
}

TEST_F(Notas, AProductionCategoryWithoutFiscalValidityIsNotSentToTheNFeRun) {
    Ambiente(1, 1, 1);
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 1}});
    int comum = NotaDe(1, "G", 1);
    int semValidade = NotaDe(1, "G", 1);
    // Moved after creation because NotaDe gives each note category 3.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 4 WHERE SEQUENCIAL_NOTA_SAIDA = " +
           std::to_string(semValidade));
    Abre();
    Seleciona();
    // The note without fiscal validity opens the document preview, which is modal and needs this
    // answer for the click to go on. Leaving through B_Sair prints nothing.
    robot.OnModal("TF_Preview", [&](ui::Form& w) { robot.Click(*static_cast<TF_Preview&>(w).B_Sair); });
    robot.Click(*lista->b_imprime_nota);
    ASSERT_EQ(rodadas.size(), 1u);
    // Both notes were selected and both belong to a company in production; only the category keeps
    // the second one out.
    EXPECT_EQ(rodadas[0].notas, (std::vector<int>{comum}));
}

// The document without fiscal validity: previewed and closed it marks nothing; printed
// from the preview, its notes (and only they) become printed.
TEST_F(Notas, TheDocumentWithoutFiscalValidityMarksItsNotesOnlyWhenPrinted) {
    Ambiente(1, 1, 1);
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 1}});
    // The chosen note carries TRASEIRO and the ordinary one, further down, DIANTEIRO, so the text
    // of the page tells whose items were printed.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 10}, {"CODIGO_PRODUTO", "1010"}, {"DESCRICAO", "TRASEIRO"},
                                   {"UNIDADE", "KG"}});
    int comum = NotaDe(1, "G", 1);
    int semValidade = NotaDe(1, "G", 25.5);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 4 WHERE SEQUENCIAL_NOTA_SAIDA = " +
           std::to_string(semValidade));
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", semValidade},
                                              {"SEQUENCIAL_PRODUTO", 10}, {"QUANTIDADE", 2}, {"PESO", 10.2},
                                              {"VALOR_UNITARIO", 2.5}});
    // What prints goes to a folder.
    const std::string pasta = ::testing::TempDir() + "notas_faturadas_doc";
    // Emptied before use, or files left from an earlier run would satisfy the check at the end
    // that something was printed.
    std::filesystem::remove_all(pasta);
    std::filesystem::create_directories(pasta);
    // Printing goes to the folder for as long as this object lives, which is the rest of the test.
    print::ScopedRedirection destino;
    destino.To("pdf:" + pasta);
    // Same category as the document's note, but never among those selected for it. It must stay
    // generated even after the document is printed.
    int fora = NotaDe(1, "G", 3);
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 4 WHERE SEQUENCIAL_NOTA_SAIDA = " +
           std::to_string(fora));
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 11}, {"CODIGO_PRODUTO", "1011"}, {"DESCRICAO", "DIANTEIRO"},
                                   {"UNIDADE", "KG"}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 2}, {"SEQUENCIAL_NOTA_SAIDA", comum},
                                              {"SEQUENCIAL_PRODUTO", 11}, {"QUANTIDADE", 1}, {"PESO", 1},
                                              {"VALOR_UNITARIO", 1}});
    // The note's title, and one of the other note's order.
    Titulo(1, semValidade, 25.5);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'T-DOC-1' WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    // The other order's titles make its note's value (no value check question).
    Titulo(2, comum, 0.5);
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'T-OUTRO' WHERE SEQUENCIAL_TITULO_RECEBER = 2");
    // A title of the other order that names no note is that order's, not this note's.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"NUMERO_TITULO", "T-OUTRO-SEM-NOTA"},
                                          {"VALOR", 0.5}});
    // Related to the order alone, with no note named, which is why Titulo is not used. Its 0.50
    // and the 0.50 of title 2 make the 1.00 of the ordinary note.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 3},
              {"SEQUENCIAL_PEDIDO", t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE "
                                             "SEQUENCIAL_NOTA_SAIDA = " + std::to_string(comum))}});
    Romaneio(2);
    // The closed round must come first. After the printed one the note is already "I", and a
    // preview that marks nothing could no longer be told from one that does.
    for (bool imprime : {false, true}) {
        SCOPED_TRACE(imprime ? "printed" : "closed");
        Abre();
        // A trade-bill run leaves every note in key 1; the document reads key 0 only.
        Seleciona();
        robot.Click(*lista->b_imprime_duplicata);
        // The trade bills took every row, and Seleciona only adds, so without this the note left
        // out on purpose would be part of the document.
        lista->DBGrid1->ClearSelection();
        Seleciona({comum, semValidade});
        std::string paginas;
        std::size_t quantas = 0;
        robot.OnModal("TF_Preview", [&](ui::Form& w) {
            auto& pv = static_cast<TF_Preview&>(w);
            // The pages are prepared from the report itself while the preview is open, and their
            // text is gathered with "|" between the pieces.
            for (const auto& p : lista->ppReport_Doc->Prepare()) {
                ++quantas;
                for (const std::string& s : p.Texts()) paginas += s + "|";
            }
            if (imprime) robot.Click(*pv.B_Imprime);
            // Needed in both rounds: B_Imprime prints and this button is what closes the preview.
            robot.Click(*pv.B_Sair);
        });
        robot.Click(*lista->b_imprime_nota);
        // One page, the note's item at 10.2 kg x 2.50 = 25.50.
        EXPECT_NE(paginas.find("DOCUMENTO SEM VALOR FISCAL"), std::string::npos) << paginas;
        EXPECT_NE(paginas.find("25,50"), std::string::npos) << paginas;
        // Two notes are selected, but the ordinary one gets no page.
        EXPECT_EQ(quantas, 1u);
        EXPECT_EQ(paginas.find("DIANTEIRO"), std::string::npos) << paginas;
        EXPECT_NE(paginas.find("T-DOC-1"), std::string::npos) << paginas;
        EXPECT_EQ(paginas.find("T-OUTRO"), std::string::npos) << paginas;  // nor T-OUTRO-SEM-NOTA
        EXPECT_NE(paginas.find("O PROPRIO"), std::string::npos) << paginas;
        EXPECT_EQ(Situacao(fora), "G");
        // The same clicks but for B_Imprime, so the mark comes from printing and not from showing
        // the document.
        EXPECT_EQ(Situacao(semValidade), imprime ? "I" : "G");
        EXPECT_EQ(Situacao(comum), "G");
        ui::FreeAndNil(F_Nota_Faturada);
    }
    EXPECT_FALSE(std::filesystem::is_empty(pasta));
    std::filesystem::remove_all(pasta);
}

// The mark itself: of the chosen notes (key 0) only those of a category without fiscal
// validity become printed; a note of that category not chosen stays as it was.
TEST_F(Notas, TheDocumentMarkTakesTheChosenNotesOfACategoryWithoutFiscalValidity) {
    // Works on the tables alone: the marking is a static method, and no form is opened here.
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 4}, {"GERA_DOC_SEM_VALIDADE_FISCAL", 1}});
    const int comum = NotaDe(1, "G", 1), semValidade = NotaDe(1, "G", 2), fora = NotaDe(1, "G", 3);
    for (int n : {semValidade, fora})
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_CATEGORIA_PEDIDO = 4 WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(n));
    // Key 0 must hold just the two notes inserted next; a leftover row could mark a note that was
    // not chosen.
    t.Exec("DELETE FROM KORVA.CLAUSULA_IN");
    for (int n : {comum, semValidade}) t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 0}, {"NUMERO", n}});
    // The third note has the right category but stands under key 1, so marking it would mean the
    // key was ignored.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 1}, {"NUMERO", fora}});
    TF_Nota_Faturada::MarcaDocumentoImpresso();
    std::string situacoes;
    for (int n : {comum, semValidade, fora})
        situacoes += t.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                              std::to_string(n))
                         .Text();
    // In the order ordinary, without validity, not chosen: only the middle one meets both
    // conditions and becomes I.
    EXPECT_EQ(situacoes, "GIG");
}

// The order's note and its titles one cent apart: the clerk may go on, or with the lock
// only leave.
TEST_F(Notas, AOneCentDivergenceBetweenNoteAndTitlesIsAsked) {
    // A note without titles (its order is not checked) comes first; a title of an order
    // outside the load list counts for nobody.
    NotaDe(1, "G", 30.00);
    int nota = NotaDe(1, "G", 100.00);
    // 50.00 and 49.99 make 99.99 against a note of 100.00, the smallest difference there can be in
    // cents.
    Titulo(1, nota, 50.00);
    Titulo(2, nota, 49.99);
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"VALOR", 5}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 3}, {"SEQUENCIAL_PEDIDO", 99}});
    // The clerk's possible answers. With travar 0 both going on and leaving are open to him; with
    // travar 1 the only way is out, so there is no case that pairs it with confirma.
    struct Caso {
        int travar;
        bool confirma;
        bool imprime;
    } casos[] = {{0, true, true}, {0, false, false}, {1, false, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE("travar " + std::to_string(c.travar) + " confirma " + std::to_string(c.confirma));
        chamadasLayout.clear();
        // Written before the form of this round is opened, so the message is built under the new
        // setting.
        Parametro(1, "TRAVAR_FAT_VALOR_DIVERGENTE", db::Value(c.travar));
        Abre();
        Seleciona();
        robot.OnModal("TF_Faturamento_Mensagem", [&](ui::Form& f) {
            auto& m = static_cast<TF_Faturamento_Mensagem&>(f);
            // The order number depends on the fixture, so it is looked up through the one note
            // worth 100. A second note of that value would make the query ambiguous.
            EXPECT_EQ(m.Label1->Caption(), "O Valor do Pedido " +
                                               std::to_string(t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA "
                                                                       "WHERE VALOR_TOTAL = 100").Integer()) +
                                               " (R$ 100,00) não confere ");
            EXPECT_EQ(m.Label2->Caption(),
                      std::string("com o valor do Título (R$ 99,99") + (c.travar ? ")!" : ")! Deseja continuar?"));
            // BitBtn3 goes on with the print and is hidden under the lock. BitBtn2 leaves in both
            // cases and changes its caption from "&Não" to "&Sair".
            EXPECT_EQ(m.BitBtn3->Visible(), c.travar == 0);
            EXPECT_EQ(m.BitBtn2->Caption(), c.travar ? "&Sair" : "&Não");
            robot.Click(c.confirma ? *m.BitBtn3 : *m.BitBtn2);
        });
        robot.Click(*lista->b_imprime_nota);
        EXPECT_EQ(chamadasLayout.size(), c.imprime ? 1u : 0u);
        ui::FreeAndNil(F_Nota_Faturada);
    }
    // Equal to the cent, nothing is asked.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 50.00");
    chamadasLayout.clear();
    Abre();
    Seleciona();
    robot.Click(*lista->b_imprime_nota);
    // The lock of the last round is still on, so a difference would have stopped the print. Both
    // titles of the order are now 50.00, which makes the note's 100.00.
    EXPECT_EQ(chamadasLayout.size(), 1u);
    ui::FreeAndNil(F_Nota_Faturada);

    // An order's second note has the title; its first note has none of its own and is
    // not checked.
    int primeira = NotaDe(1, "G", 40.00);
    db::Value pedido = t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                std::to_string(primeira));
    // Notes of 40.00 and 60.00 on one order, with a single title of 60.00 that names the second.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 95}, {"NOTA_SAIDA", 995}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"SITUACAO", "G"}, {"VALOR_TOTAL", 60}});
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"VALOR", 60}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 4}, {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_NOTA_SAIDA", 95}});
    chamadasLayout.clear();
    Abre();
    Seleciona({primeira});
    robot.Click(*lista->b_imprime_nota);
    // Checked against its order's title, the 40.00 note would differ from 60.00 and be stopped by
    // the lock. It prints, so having no title of its own exempts it.
    EXPECT_EQ(chamadasLayout.size(), 1u);
}

// A note "&Nota Fiscal" just printed can be cancelled at once, without moving off it.
TEST_F(Notas, ANoteJustPrintedCanBeCancelledWhereTheCursorIs) {
    // With this layout the click is expected to leave the note printed, which the steps below
    // start from.
    Config("IMPRIME_NOTA_SAIDA", "'ex_teste_nota_saida_imprime'");
    const int primeira = NotaDe(1, "G", 100);
    // Gives the cursor another row to land on. With one note alone, a list that lost its place
    // after the print would go unnoticed.
    NotaDe(1, "G", 200);
    Abre();
    Seleciona({primeira});
    EXPECT_FALSE(lista->b_Cancelar->Enabled());
    robot.Click(*lista->b_imprime_nota);
    ASSERT_EQ(Situacao(primeira), "I");
    // The list has to show the new situation and still stand on the same note, because the buttons
    // are set from the row under the cursor.
    EXPECT_EQ(lista->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), primeira);
    // It was disabled before the click and no step moved the cursor, so the print itself must have
    // brought the buttons up to date.
    EXPECT_TRUE(lista->b_Cancelar->Enabled());
    EXPECT_EQ(lista->b_imprime_nota->Enabled(), true) << "without form control a printed note prints again";
}

// A marchant's load list invoiced by the run: the marchant's note and titles are its
// order's, its two customers' notes (not listed) carry titles of their own that bill no
// order. With divergent values locked, the marchant's note still prints and is sent.
TEST_F(Notas, AMarchantsLoadListInvoicedByTheRunPrintsWithTheDivergenceLocked) {
    Parametro(1, "DISTRIBUICAO_MARCHANT", db::Value(std::string("A")));
    // Turns any difference found into a stop. If the customers' notes or titles were counted with
    // the marchant's, nothing would be printed or sent.
    Parametro(1, "TRAVAR_FAT_VALOR_DIVERGENTE", db::Value(1));
    // Homologation, so that one click shows both outcomes: the note in a run and the note at the
    // layout.
    Ambiente(1, 1, 2);
    const int pedido = Pedido(1, "A", {{"CODIGO_CLIENTE", 7}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3}}, 20);
    // The order's 20 at 81.07 make the 1,621.40 expected below. The two customers' notes make
    // 810.70 + 810.72 = 1,621.42, so mixing the two sides would give a difference.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 81.07 WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    // 10 at 81.07 and 9.999 at 81.08: 810.70 and 810.72, a cent off the marchant's 1,621.40.
    for (auto [d, cliente, quantidade, preco] : {std::tuple{1, 7, 10.0, 81.07}, {2, 8, 9.999, 81.08}}) {
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT",
                 {{"ID_DISTRIBUICAO_MARCHANT", d}, {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", cliente}});
        t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", d},
                                                          {"ID_DISTRIBUICAO_MARCHANT", d},
                                                          {"QUANTIDADE", quantidade},
                                                          {"VALOR_UNITARIO", preco}});
    }
    // The invoicing run is called directly, with the load list and options filled in by hand.
    // Notes and titles then come from the run's own rules and not from this fixture.
    TRomaneioFaturar romaneio;
    romaneio.romaneio = 1;
    romaneio.empresa = 1;
    romaneio.marchant = true;
    TOpcoesFaturamento opcoes;
    opcoes.comData = true;
    opcoes.dataFaturamento = agora;
    opcoes.distribuicaoAutomatica = true;
    opcoes.conferePesagem = false;
    FaturaRomaneio(t.Database(), romaneio, opcoes).Grava();
    // A sum over no rows is null; it is returned as an empty text, so a missing title fails the
    // comparison in a readable way.
    auto valor = [&](const std::string& sql) { return t.Scalar(sql).IsNull() ? std::string() : t.Scalar(sql).Text(); };
    // Sums the titles whose relation names the order. The customers' titles name a note and no
    // order, so they stay out of it.
    const std::string doPedido = "SELECT TO_CHAR(SUM(T.VALOR), 'FM99990.00') FROM KORVA_FIN.TITULO_RECEBER T, "
                                 "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                                 "T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = " + std::to_string(pedido);
    EXPECT_EQ(valor(doPedido), "1621.40");
    // Pairs each customer's note with its title, in key order. The condition on a null order is
    // part of the check: a title that also billed the order would drop out of the text.
    EXPECT_EQ(valor("SELECT LISTAGG(TO_CHAR(N.VALOR_TOTAL, 'FM99990.00') || '=' || TO_CHAR(T.VALOR, 'FM99990.00'), ' ') "
                    "WITHIN GROUP (ORDER BY N.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N, "
                    "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, KORVA_FIN.TITULO_RECEBER T "
                    "WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND T.SEQUENCIAL_TITULO_RECEBER = "
                    "R.SEQUENCIAL_TITULO_RECEBER AND N.ORIGEM = 'M' AND R.SEQUENCIAL_PEDIDO IS NULL"),
              "810.70=810.70 810.72=810.72");
    Abre();
    // Three notes exist on this load list, but the customers' two have origin M and are not
    // listed, so selecting every row selects the marchant's note alone.
    ASSERT_EQ(lista->Q_Nota_Fiscal->RecordCount(), 1);
    Seleciona();
    robot.Click(*lista->b_imprime_nota);
    // The run creates the note, so its key is not known beforehand; it is found by origin A, which
    // no other note here has.
    const std::int64_t nota =
        t.Scalar("SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE ORIGEM = 'A'").Integer();
    ASSERT_EQ(rodadas.size(), 1u) << "sent";
    EXPECT_EQ(rodadas[0].notas, std::vector<int>{int(nota)});
    ASSERT_EQ(chamadasLayout.size(), 1u) << "printed";
    EXPECT_EQ(chamadasLayout[0].chave0, std::vector<std::int64_t>{nota});
}

// The value check applies only to a FRIG or SOAP note of a company of Brazil, an order
// that is no bonus and has titles.
TEST_F(Notas, TheValueCheckAppliesOnlyWhereTheTitlesAreTheNotes) {
    int nota = NotaDe(1, "G", 100.00);
    Titulo(1, nota, 99.99);
    // A list row filled by hand and passed straight to ConfereValor. The note and the title are in
    // the database a cent apart, so an empty result means the check did not apply, not that the
    // values agreed.
    notas_faturadas::TLinhaNota base;
    base.sequencial = nota;
    base.pedido = t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA").Integer();
    base.frigSoap = true;
    base.codigoPais = "55";
    base.existeTitulo = 1;
    struct Caso {
        const char* nome;
        // Changes one condition of a row that is otherwise checked, so each false below has a
        // single cause.
        std::function<void(notas_faturadas::TLinhaNota&)> muda;
        bool confere;
    } casos[] = {
        {"FRIG in Brazil", [](auto&) {}, true},
        {"another line of business", [](auto& l) { l.frigSoap = false; }, false},
        {"another country", [](auto& l) { l.codigoPais = "54"; }, false},
        {"a bonus", [](auto& l) { l.operacaoPedido = "B"; }, false},
        {"no titles", [](auto& l) { l.existeTitulo = 0; }, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case; otherwise the changes would pile up from one to the next.
        notas_faturadas::TLinhaNota l = base;
        c.muda(l);
        auto d = notas_faturadas::ConfereValor(l);
        // Asserted and not merely expected, because the values are read below whenever there is a
        // result.
        ASSERT_EQ(d.has_value(), c.confere);
        if (d) {
            EXPECT_EQ(d->valorNota, core::Currency(100.00));
            EXPECT_EQ(d->valorTitulos, core::Currency(99.99));
        }
    }
}

// The number dialog: the suggestion, a changed number confirmed, a number already
// printed, a text that is no number, and cancel after a change.
TEST_F(Notas, TheFirstFormNumberIsCheckedBeforeThePrint) {
    // Switches form control on, which brings up the number dialog before the print.
    Config("CONTROLA_FORMULARIO", "1");
    NotaDe(1, "I", 10, 700);
    // The dialog suggests 702, one past this note although it is not yet printed. The notes
    // numbered 800 below do not raise the suggestion.
    int nota = NotaDe(1, "G", 10, 701);
    // Number 800 elsewhere: another company, another series, another species.
    Romaneio(2);
    // None of these three shares company, series and species with the note to print, so 800 is
    // still free for it. Number 700 is taken by a printed note of the same kind and is refused.
    NotaFora(90, 2, 800);
    NotaFora(91, 1, 800, "2");
    NotaFora(92, 1, 800, "1", "NFE");
    // ok tells which button closes the dialog, mensagens what is asked afterwards and in which
    // order, and imprime whether the layout is reached. The cancel case shows that the question
    // comes even then, and that a yes does not bring the print back.
    struct Caso {
        const char* nome;
        std::string digitado;
        bool ok;
        std::vector<std::pair<std::string, int>> mensagens;  // text, answer
        bool imprime;
    } casos[] = {
        {"the suggestion", "702", true, {}, true},
        {"a changed number confirmed", "800", true,
         {{"A última Nota de Saída impressa foi a 702\nConfirma a Impressão da Nota de número: 800?", ui::mrYes}},
         true},
        {"a changed number refused", "800", true,
         {{"A última Nota de Saída impressa foi a 702\nConfirma a Impressão da Nota de número: 800?", ui::mrNo}},
         false},
        {"a number already printed", "700", true,
         {{"A última Nota de Saída impressa foi a 702\nConfirma a Impressão da Nota de número: 700?", ui::mrYes},
          {" Já existe uma Nota impressa com este mesmo número!", ui::mrOk}},
         false},
        {"an emptied number", "", true, {{"Número Inválido!", ui::mrOk}}, false},
        {"a number past a double's reach keeps its last digit", "9007199254740993", true,
         {{"A última Nota de Saída impressa foi a 702\nConfirma a Impressão da Nota de número: 9007199254740993?",
           ui::mrYes}},
         true},
        {"cancel after a change still asks", "800", false,
         {{"A última Nota de Saída impressa foi a 702\nConfirma a Impressão da Nota de número: 800?", ui::mrYes}},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadasLayout.clear();
        Abre();
        Seleciona({nota});
        robot.OnModal("TF_Numero_Nota", [&](ui::Form& f) {
            auto& n = static_cast<TF_Numero_Nota&>(f);
            // Each round must find the same suggestion, so a round may leave no trace in the
            // numbering, not even the ones that print.
            EXPECT_EQ(n.CurrencyEdit1->Value(), 702);
            robot.Replace(*n.CurrencyEdit1, c.digitado);
            robot.Click(c.ok ? *n.B_OK : *n.B_Cancela);
        });
        // Queued before the click, because the messages come up while the click is still running.
        for (const auto& [texto, resposta] : c.mensagens) robot.ExpectMessage(texto, resposta);
        robot.Click(*lista->b_imprime_nota);
        // A message that never appeared stays pending, which would otherwise pass unnoticed.
        EXPECT_EQ(robot.PendingExpectations(), 0);
        ASSERT_EQ(chamadasLayout.size(), c.imprime ? 1u : 0u);
        if (c.imprime) {
            // Compared only when something was printed: the emptied number is no number, and
            // std::stoll would throw on it.
            EXPECT_EQ(chamadasLayout[0].numero_nota_inicial, std::stoll(c.digitado));
        }
        ui::FreeAndNil(F_Nota_Faturada);
    }
}

// A paper note of another line of business: the suggestion is the workbench company's
// sequence plus one.
TEST_F(Notas, OtherLinesOfBusinessSuggestTheCompanysSequence) {
    Config("CONTROLA_FORMULARIO", "1");
    // Two sequences far apart, so the suggestion tells which company was asked. The note belongs
    // to company 5 but the workbench to company 1: 301 is expected and not 901.
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 5}, {"SEQUENCIA_NOTA", 900}});
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 1}, {"SEQUENCIA_NOTA", 300}});
    int nota = NotaDe(5, "G", 10);
    Abre();
    Seleciona({nota});
    // Stays 0 if the dialog never opens, which the comparison after the click then reports.
    double sugerido = 0;
    robot.OnModal("TF_Numero_Nota", [&](ui::Form& f) {
        auto& n = static_cast<TF_Numero_Nota&>(f);
        sugerido = n.CurrencyEdit1->Value();
        robot.Click(*n.B_OK);
    });
    robot.Click(*lista->b_imprime_nota);
    EXPECT_EQ(sugerido, 301);
    ASSERT_EQ(chamadasLayout.size(), 1u);
    EXPECT_EQ(chamadasLayout[0].clausula_in, std::to_string(nota));
    // The number accepted in the dialog reaches the layout, also for a note handed over in
    // clausula_in.
    EXPECT_EQ(chamadasLayout[0].numero_nota_inicial, 301);
}

// What the list shows when the configured name does not lead to a layout of its kind,
// and that a layout's own silent abort shows nothing.
TEST_F(Notas, ALayoutThatCannotBeFoundIsReportedByItsKind) {
    NotaDe(1, "G", 10);
    // falha means that the name leads to no layout of the note kind. Names are matched by case and
    // by family, while blanks and control characters around them are dropped.
    struct Caso {
        const char* nome;
        std::string valor;  // SQL literal
        bool falha;
    } casos[] = {
        {"empty", "NULL", true},
        {"other case", "'EX_TESTE_NOTA_SAIDA'", true},
        {"another family", "'ex_teste_duplicata'", true},
        {"the library's own entry", "'DBSync'", true},
        {"control characters around it", "CHR(11) || ' ex_teste_nota_saida' || CHR(13) || CHR(10) || CHR(31)", false},
        {"a layout that aborts", "'ex_teste_nota_saida_aborta'", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        chamadasLayout.clear();
        Config("IMPRIME_NOTA_SAIDA", c.valor);
        Abre();
        Seleciona();
        // Expected only where no layout is found. The aborting layout has no message queued, so
        // the list must stay silent about it.
        if (c.falha) robot.ExpectMessage(ui::mtError, "Não foi possível executar a impressão da(s) nota(s)!");
        robot.Click(*lista->b_imprime_nota);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        // The layout that aborts is counted as called: it was found and started, and then ended by
        // itself.
        EXPECT_EQ(chamadasLayout.size(), c.falha ? 0u : 1u);
        ui::FreeAndNil(F_Nota_Faturada);
    }
}

// Unlike "&Nota Fiscal", the trade bills do not drop cancelled notes. Key 1 gets the whole
// selection, while key 0 and clausula_in still split it by line of business.
TEST_F(Notas, TradeBillsTakeEverySelectedNoteIntoKeyOne) {
    int frig = NotaDe(1, "G", 10);
    int cancelada = NotaDe(1, "C", 10);
    int outr = NotaDe(5, "G", 10);
    Abre();
    Seleciona();
    robot.Click(*lista->b_imprime_duplicata);
    ASSERT_EQ(chamadasLayout.size(), 1u);
    const ChamadaLayout& c = chamadasLayout[0];
    EXPECT_EQ(c.layout, "TesteDuplicata");
    EXPECT_EQ(c.chave1, (std::vector<std::int64_t>{frig, cancelada, outr}));
    // The cancelled note is here too, whereas the hand-over of "&Nota Fiscal" leaves it out.
    EXPECT_EQ(c.chave0, (std::vector<std::int64_t>{frig, cancelada}));
    EXPECT_EQ(c.clausula_in, std::to_string(outr));

    chamadasLayout.clear();
    // A layout that exists but belongs to the notes. The trade-bill button refuses it, with the
    // message of its own kind.
    Config("IMPRIME_DUPLICATA", "'ex_teste_nota_saida'");
    robot.ExpectMessage(ui::mtError, "Não foi possível executar a impressão da(s) duplicata(s)!");
    robot.Click(*lista->b_imprime_duplicata);
    EXPECT_TRUE(chamadasLayout.empty());
}

TEST_F(Notas, BoletoOpensTheBankSlipWindowOverTheLoadList) {
    // A note of company 5 on a workbench of company 1: the window must take its company from the
    // note.
    NotaDe(5, "G", 10);
    Abre();
    // Stands for what an earlier hand-over left behind. It has to be empty by the time the window
    // is open, which is why it is checked inside the handler.
    lista->clausula_in = "1,2";
    robot.OnModal("TF_Nota_Faturada_Detalhe_Impressao", [&](ui::Form& f) {
        auto& b = static_cast<TF_Nota_Faturada_Detalhe_Impressao&>(f);
        EXPECT_EQ(b.Caption(), "Detalhe Nota Faturada");
        EXPECT_EQ(b.contexto.romaneio, 1);
        EXPECT_EQ(b.contexto.Empresa, 5);
        EXPECT_EQ(lista->clausula_in, "");
        robot.Click(*b.b_Sair);
    });
    robot.Click(*lista->b_imprime_boleto);
}

TEST(TextoNotaFaturada, RetRecPadsOnTheLeftAndRetSpaceCutsToTheWidth) {
    // A form made without the fixture, since these text helpers need neither workbench nor notes.
    // There is no TearDown here, so the test frees it itself.
    TF_Nota_Faturada* f = TF_Nota_Faturada::Exemplo(nullptr);
    EXPECT_EQ(f->RetRec("12", 5), "   12");
    // A text longer than the width comes back whole; RetRec does not cut, unlike RetSpace below.
    EXPECT_EQ(f->RetRec("123456", 3), "123456");
    EXPECT_EQ(f->RetZero("12", 5), "00012");
    EXPECT_EQ(f->RetSpace("ab", 4), "ab  ");
    EXPECT_EQ(f->RetSpace("123456", 3), "123");
    ui::Free(f);
}

TEST(NumeroNotaFaturada, OnlyANumberIsAFormNumber) {
    // The result is optional: blanks around the digits are ignored, and a text that is no number
    // gives no value instead of 0.
    EXPECT_EQ(notas_faturadas::LeNumero(" 702 "), 702);
    EXPECT_FALSE(notas_faturadas::LeNumero("x"));
    EXPECT_FALSE(notas_faturadas::LeNumero(""));
    // The edit shows its decimals: a whole number so written is that number, a fraction
    // names no form; the digits of a long number are all kept.
    EXPECT_EQ(notas_faturadas::LeNumero("1235,00"), 1235);
    EXPECT_FALSE(notas_faturadas::LeNumero("1235,5"));
    // This is 2 to the 53rd plus 1, the first whole number a double cannot hold; read through one
    // it would end in 2.
    EXPECT_EQ(notas_faturadas::LeNumero("9007199254740993"), 9007199254740993);
}

TEST(RodadasNFe, TwoHundredAndOneNotesMakeRunsOfTwoHundredAndOne) {
    std::vector<std::int64_t> notas;
    for (int i = 1; i <= 201; ++i) notas.push_back(1000 + i);
    auto r = notas_faturadas::RodadasNFe(notas);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].count, 200);
    // Slots count from 1 in each run, so note 200 is the last slot of the first run and note 201
    // is slot 1 of the second.
    EXPECT_EQ(r[0].nronf[1], 1001);
    EXPECT_EQ(r[0].nronf[200], 1200);
    EXPECT_EQ(r[1].count, 1);
    EXPECT_EQ(r[1].nronf[1], 1201);
    // A note's key past 32 bits reaches the generation as it is.
    const std::int64_t grande = (std::int64_t{1} << 40) + 1;
    // 2 to the 40th plus 1: cut to 32 bits it would become 1.
    EXPECT_EQ(notas_faturadas::RodadasNFe({grande})[0].nronf[1], grande);
}

// Opened without a workbench, the list stands on the company's latest load list that has
// notes: the latest by date, the highest number between two of one date; a newer load list
// without notes or of another company is passed over.
TEST_F(Notas, WithoutAWorkbenchTheListTakesTheCompanysLatestLoadListWithNotes) {
    // No load list of company 3 exists yet, and the answer is load list 0, not an error.
    EXPECT_EQ(TF_Nota_Faturada::UltimoRomaneioComNotas(3).romaneio, 0);
    // diasAtras is subtracted from the fixture's current time, so 0 is now and -1 is tomorrow.
    struct Caso {
        int romaneio, empresa;
        double diasAtras;
        bool comNotas;
    };
    // For company 3, 12 is the newest but has no notes, and 11 has the highest number with notes
    // but is two days older than 9 and 10. Those two share one date, and the higher number wins:
    // 10.
    for (const Caso& c : {Caso{9, 3, 1, true}, Caso{10, 3, 1, true}, Caso{11, 3, 3, true}, Caso{12, 3, 0, false},
                          Caso{13, 1, -1, true}}) {
        // Only load list 10 is given "C", so the distribuir read below also proves that the value
        // comes from the chosen load list.
        Romaneio(c.romaneio, {{"DISTRIBUIR", c.romaneio == 10 ? "C" : "N"}}, c.empresa, agora - c.diasAtras);
        if (c.comNotas) Nota(0, c.romaneio, "I");
    }
    const TBancadaNotas b = TF_Nota_Faturada::UltimoRomaneioComNotas(3);
    EXPECT_EQ(b.romaneio, 10);
    EXPECT_EQ(b.empresa, 3);
    EXPECT_EQ(b.distribuir, "C");
    EXPECT_TRUE(b.Marchant());
    // Load list 13 is dated tomorrow and is still taken for its own company: a date ahead does not
    // rule it out.
    EXPECT_EQ(TF_Nota_Faturada::UltimoRomaneioComNotas(1).romaneio, 13);
}

}  // namespace
}  // namespace fat
