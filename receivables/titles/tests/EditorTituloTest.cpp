// The title editor and its holder by robot: what each title lets be typed, a change saved
// (the due date moved off a weekend), a refused one (nothing written, still editing), the
// holder's search, and the approval send with its stored report.
#include <gtest/gtest.h>

#include <optional>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/Input.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "shell/forms/FiltroSeams.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.h"
#include "receivables/titles/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/titles/U_GerarParcelasContasReceber.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.sql.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.sql.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

// Company 1 requires the approval of manual titles; company 2 exists too. Titles of
// customer 5 on account 10 (revenue), species DM, 1000.00 due Friday 15/03/2024:
// 100 invoiced (F), 102 manual pending (D, P), 103 manual awaiting approval (D, N),
// 104 forecast (P), 105 contract (T), 106 contract with a receipt, 107 invoiced from load
// list 9, 108 of company 2. Today is Wednesday 13/03/2024.
class EditorTitulo : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Owned by the fixture: SetUp makes it as its last step and TearDown frees it. A test may
    // delete it and put another in its place, as OQueCadaTituloDeixaDigitar does for each case,
    // but it must leave a valid pointer or null here, since TearDown deletes whatever it finds.
    TF_Titulo_Receber_Novo* lista = nullptr;
    // The name the database itself gives for the connected user. The employee row is stored under
    // it, so conditions written as USERNAME = USER find that row, and the expected authors of
    // instructions and comments are built from it.
    std::string usuario;

    void SetUp() override {
        // Dates below are judged from this moment. The titles fall due on 15/03, two days later,
        // so none is overdue; a new title is expected with 13/03/2024 as its issue date, and the
        // approval report's name ends in 13032024_100000.
        robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(10, 0, 0));
        // The session works in company 1, the company a new title is expected to be stored with. A
        // title of company 2 still opens in the editor, which then has to read company 2's
        // parameters for it.
        t.Database().Session().SetCompany(db::Value(1));
        usuario = t.Scalar("SELECT USER FROM DUAL").Text();
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FRIGORIFICO DOIS"}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"OBRIG_APROV_RECEBER_MANUAIS", 1}});
        // VISUALIZAR_TITULO_RECEBER = 1 lets the user list titles made by others, which these are
        // (USUARIO_CRIACAO is OUTRO). ALTERAR_TITULO is left out: a test whose fields need that
        // right sets it before it opens the editor.
        t.Insert("KORVA_RH.FUNCIONARIO",
                 {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_RECEBER", 1}});
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 1}, {"TIPO", "R"}});
        // Account 11 hangs on this 'D' group and exists to be typed and refused: the save takes
        // accounts of revenue or non-operational groups, and two tests wait for that message after
        // typing 11.
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 2}, {"TIPO", "D"}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 10}, {"DESCRICAO", "VENDAS"}, {"CODIGO_GRUPO_EMPENHO", 1}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 11}, {"DESCRICAO", "FRETES"}, {"CODIGO_GRUPO_EMPENHO", 2}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO",
                 {{"SEQUENCIAL_ESPECIE_TITULO", 4}, {"CODIGO_ESPECIE", "DM"}, {"DESCRICAO", "DUPLICATA"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 50}, {"NOME", "MERCADO CINCO"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 5}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO CINCO LTDA"}});
        Titulo(100, "NF000123-1", "F");
        Titulo(102, "AV-0001", "D", "P", 1);
        Titulo(103, "AV-0002", "D", "N", 1);
        Titulo(104, "PR-0001", "P");
        Titulo(105, "CT-0001", "T");
        Titulo(106, "CT-0002", "T");
        Titulo(107, "NF000124-1", "F");
        Titulo(108, "AV-0003", "D", "P", 1, 2);
        // The receipt carries no date. It keeps the currency of title 106 closed in the editor,
        // and where receipts are listed by date it comes after the dated ones, as
        // RecebimentosDeCadaOrigemESeuTotal expects of its 100,00.
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_RECEBER", {{"ID_RECEBIMENTO_TITULO_RECEBER", 1},
                                                          {"SEQUENCIAL_TITULO_RECEBER", 106},
                                                          {"VALOR", 100.0}});
        // Set here and not through Titulo() because title 107 alone has a load list. That is what
        // closes its customer and its local in the editor; title 100, invoiced too, keeps its
        // local enabled.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_ROMANEIO = 9 WHERE SEQUENCIAL_TITULO_RECEBER = 107");
        // Two of each register a title names, so that a row joined to the wrong one shows.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"NOME", "MERCADO SEIS"}, {"ATIVA", 1}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 6}, {"ID_ENTIDADE", 60}, {"RAZAO_SOCIAL", "MERCADO SEIS LTDA"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "AGENTE TRES"}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4}, {"NOME", "AGENTE QUATRO"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}});
        // Accounts 901 and 902 belong to different banks. That makes it possible to type an
        // account number that exists but under the wrong bank: 67890 is account 902 of bank 237,
        // and is refused when bank 756 is given.
        t.Insert("KORVA_FIN.CONTA_CORRENTE",
                 {{"SEQUENCIAL_CONTA_CORRENTE", 901}, {"CODIGO_BANCO", 1}, {"NUMERO_CONTA", "12345"}, {"NOME", "CONTA BB"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 902},
                                              {"CODIGO_BANCO", 237},
                                              {"NUMERO_CONTA", "67890"},
                                              {"NOME", "CONTA BRADESCO"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 1}, {"DESCRICAO", "ABATE"}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 2}, {"DESCRICAO", "DESOSSA"}});
        t.Insert("KORVA_FIN.BORDERO", {{"SEQUENCIAL_BORDERO", 1}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIN.BORDERO", {{"SEQUENCIAL_BORDERO", 2}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIN.ESPECIE_TITULO",
                 {{"SEQUENCIAL_ESPECIE_TITULO", 5}, {"CODIGO_ESPECIE", "NP"}, {"DESCRICAO", "PROMISSORIA"}});
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE_EMITENTE = 6, CODIGO_REPRESENTANTE = 3, "
               "CODIGO_BANCO = 237, SEQUENCIAL_CONTA_CORRENTE = 902, BANCO_CORRESPONDENTE = 1, "
               "SEQ_CONTA_CORRESPONDENTE = 901, ID_ESPECIE_COBRANCA = 2, CODIGO_OBJETO_CUSTO = 2, SEQUENCIAL_BORDERO = 2 "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 102");
        // Title 100 is of note 5501 (and of a link without a note); title 107 of note 5502.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 77}, {"NOTA_SAIDA", 5501}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 78}, {"NOTA_SAIDA", 5502}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 100}, {"SEQUENCIAL_NOTA_SAIDA", 77}});
        // Title 100 now has two relations. The list must still show it on one row, with note 5501,
        // or the count of 8 in CadaTituloComOsNomesDosSeusCadastros would come out as 9.
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 100}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 107}, {"SEQUENCIAL_NOTA_SAIDA", 78}});
        // Approval: 103 awaiting since 12/03 by APROVADOR, 105 refused, 104 never asked.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET USUARIO_APROVACAO = 'APROVADOR', DATA_APROVACAO = "
               "TO_DATE('12/03/2024', 'dd/mm/yyyy'), DATA_CRIACAO = TO_DATE('01/03/2024', 'dd/mm/yyyy')");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'R' WHERE SEQUENCIAL_TITULO_RECEBER = 105");
        // The update without a WHERE gave 104 an approver and an approval date as well. They stay
        // in the row, so when the list shows OUTRO and 01/03/2024 for it, the empty situation
        // decided that and not an empty approver.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 104");
        // Made after the rows, so that anything the form reads while it is being built finds the
        // fixture complete. Rows that a test adds later are seen once the list is opened or
        // searched again.
        lista = new TF_Titulo_Receber_Novo(ui::Application, {});
    }

    // googletest runs this before the fixture's members are destroyed, so the form goes while the
    // database and the robot still exist. A derived fixture that overrides TearDown has to call
    // this one, as PesquisasDoEditor does.
    void TearDown() override { delete lista; }

    // Called with three arguments it makes an approved title of company 1 that is not manual. The
    // last two parameters are the manual mark and the company: Titulo(108, "AV-0003", "D", "P", 1,
    // 2) is a pending manual title of company 2. Value, customer, account and dates are the same
    // for each title, so the tests differ by what they change.
    void Titulo(int chave, const char* numero, const char* origem, const char* situacao = "A", int manual = 0,
                int empresa = 1) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", chave},
                                              {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", empresa},
                                              {"CODIGO_EMPRESA_LOCAL", empresa},
                                              {"CODIGO_CLIENTE", 5},
                                              {"CODIGO_EMPENHO", 10},
                                              {"SEQUENCIAL_ESPECIE_TITULO", 4},
                                              {"ORIGEM", origem},
                                              {"MANUAL", manual},
                                              {"SITUACAO_APROVACAO", situacao},
                                              {"USUARIO_CRIACAO", "OUTRO"},
                                              {"VALOR", 1000.0},
                                              {"DATA_EMISSAO", "01/03/2024"},
                                              {"DATA_VENCIMENTO", "15/03/2024"},
                                              {"DATA_VENCIMENTO_ORIGINAL", "15/03/2024"}});
    }

    // One value as text: the statement must give a single column. Numbers are joined to '' or
    // passed through TO_CHAR in the SQL itself, so that it is the database that writes them and
    // the expected strings follow its format.
    std::string Texto(const std::string& sql) { return t.Scalar(sql).Text(); }
    // Takes a column or a whole expression of columns joined with ||. Oracle writes a number
    // joined to text with the session's decimal sign, which is why 1500.25 is expected as
    // "1500,25", and a null adds nothing; tests that must see a null wrap it in NVL.
    std::string Coluna(const char* colunas, int chave) {
        return Texto(std::string("SELECT ") + colunas +
                     " || '' FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(chave));
    }

    // The editor shown on one title as the holder's Change opens it.
    void Altera(int chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& script) {
        // Company 0 means every company, and a key other than 0 narrows the list to that title
        // whatever the panel's filters are. This replaces any search a test had made, so a test
        // about the search itself opens the editor without this helper.
        lista->Abre(0, chave);
        // A failed ASSERT leaves Altera only: the calling test goes on, but the script is not run
        // and the title is not touched.
        ASSERT_EQ(lista->Q_Titulo_Receber->RecordCount(), 1);
        // The script has to be registered before the click below, because the editor is modal: the
        // click does not return until the dialog has ended. The cast by reference throws if
        // another form comes up under that name.
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe",
                      [&](ui::Form& f) { script(dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f)); });
        lista->B_AlteraClick(nullptr);
        // Catches a script that did not run and a message that was announced but not shown;
        // without it either would pass unnoticed, since the checks sit inside the script.
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }

    // A new title of customer 5, species DM, as the clerk types it.
    void Digita(TF_Titulo_Receber_Novo_Detalhe& e, const char* numero, const char* empenho, const char* valor,
                const char* vencimento) {
        // The order is the clerk's, field after field. Each value counts when the focus leaves its
        // field, so the helper ends by moving the focus away from the last field it typed; a
        // caller that types one more field must do the same before it looks at the record.
        robot.Replace(*e.E_Especie, "DM");
        robot.Replace(*e.E_Numero, numero);
        robot.Replace(*e.E_Cliente, "5");
        robot.Replace(*e.E_Empenho, empenho);
        robot.Replace(*e.E_Valor, valor);
        robot.Replace(*e.E_VencimentoOriginal, vencimento);
        // A new title falls due on its first due date: the due date is not typed, "Moeda" is next.
        robot.Focus(*e.E_Moeda);
        EXPECT_FALSE(e.E_Vencimento->Enabled());
        // The date shown is still the one typed, even on a weekend:
        // NovoTituloRecusadoECorrigidoEntraUmaVez types Sunday 17/03/2024, reads it back here, and
        // finds Monday 18/03/2024 in the table after the save.
        EXPECT_EQ(e.E_Vencimento->Text(), vencimento);
    }

    // The keys the holder lists now.
    std::vector<int> Chaves() {
        // Walks the query from its first row to its end and leaves it there, so a test that needs
        // a certain row afterwards must Locate it. The keys come in the query's own order; tests
        // that expect several sort them before comparing.
        std::vector<int> c;
        db::Query* q = lista->Q_Titulo_Receber;
        for (q->First(); !q->Eof(); q->Next()) c.push_back(static_cast<int>(q->FieldByName("CHAVE")->AsInteger()));
        return c;
    }
};

// The right and the title decide together. Each case gives the connected user the right or takes
// it away, opens the title and compares every listed field: forecast 104 is open without the
// right, while 103, awaiting approval, is closed with it.
TEST_F(EditorTitulo, OQueCadaTituloDeixaDigitar) {
    struct Caso {
        int chave;
        const char* alterarTitulo;  // the user's right
        bool numero, valor, cliente, vencimento, moeda, origem, local;  // writable / enabled
        bool aprovacao;
        // Compared when the case expects the approval button to show; an empty string in the other
        // cases is a filler and claims nothing about the hidden button.
        const char* botao;
    } casos[] = {
        // Invoiced: restricted whatever the right; the value only with the note editor.
        // (Another employee's right never counts: see the fixture's second row below.)
        {100, "1", false, false, false, false, false, false, true, false, ""},
        // Manual pending: its own rules, and the approval button offers the send.
        {102, "0", false, false, false, false, false, false, true, true, "Enviar Aprovação"},
        {102, "1", true, true, true, true, true, false, true, true, "Enviar Aprovação"},
        // Awaiting approval: restricted also with the right; the button returns it.
        {103, "1", false, false, false, false, false, false, true, true, "Retornar Edição"},
        // A forecast: everything but the customer.
        {104, "0", true, true, false, true, true, false, true, false, ""},
        // Other origins follow the right.
        {105, "0", false, false, false, false, false, false, true, false, ""},
        {105, "1", true, true, true, true, true, false, true, false, ""},
        // Receipts fix the currency.
        {106, "1", true, true, true, true, false, false, true, false, ""},
        // A load list's title keeps its customer and local.
        {107, "1", false, false, false, false, false, false, false, false, ""},
    };
    // The other employee holds the right all through the loop. If the editor read it without the
    // user's name, the cases with "0" for 102 and 105 would come out writable.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}, {"ALTERAR_TITULO", "1"}});
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.chave) + " direito " + c.alterarTitulo);
        t.Exec(std::string("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_TITULO = '") + c.alterarTitulo +
               "' WHERE USERNAME = USER");
        Altera(c.chave, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(!e.E_Numero->ReadOnly(), c.numero);
            EXPECT_EQ(!e.E_Valor->ReadOnly(), c.valor);
            // The customer can be closed in two ways, read-only or disabled, and a field closed by
            // either cannot be typed in. Both are read, so the case states what the clerk can do
            // and not how the editor does it. The origin below is checked the same way.
            EXPECT_EQ(!e.E_Cliente->ReadOnly() && e.E_Cliente->Enabled(), c.cliente);
            EXPECT_EQ(!e.E_Vencimento->ReadOnly(), c.vencimento);
            EXPECT_EQ(e.E_Moeda->Enabled(), c.moeda);
            EXPECT_EQ(!e.RG_Origem->ReadOnly() && e.RG_Origem->Enabled(), c.origem);
            EXPECT_EQ(e.E_Local->Enabled(), c.local);
            EXPECT_FALSE(!e.E_Emissao->ReadOnly());  // a title already made keeps its issue date
            EXPECT_EQ(e.B_EnviarAprovacao->Visible(), c.aprovacao);
            EXPECT_EQ(e.P_Aprovacao->Visible(), c.aprovacao);
            if (c.aprovacao) {
                EXPECT_EQ(e.B_EnviarAprovacao->Caption(), c.botao);
            }
            // Nothing was typed, so the exit has no changes to ask about and no answer is prepared
            // for it.
            robot.Click(*e.B_Sair);
        });
        // The editor of a load list's title disabled controls the next title needs again.
        delete lista;
        // The pointer gets its new form right after the delete, so TearDown frees the last one and
        // none is freed twice. The script of a case must not keep references to the editor beyond
        // its own pass.
        lista = new TF_Titulo_Receber_Novo(ui::Application, {});
    }
}

// The value fields carry the national symbol for a title in reais (or without an index) only:
// a dollar title's amounts are dollars.
TEST_F(EditorTitulo, CifraNacionalSoNosValoresDeTituloEmMoedaNacional) {
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}, {"CIFRA", "R$"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}, {"CIFRA", "US$"}});
    // This row makes index 1 the national currency. Title 104 has index 1 and shows the symbol,
    // 105 has index 2 and hides it, and 106 keeps a null index, which counts as national.
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    const struct {
        int chave;
        bool cifra;
    } casos[] = {{104, true}, {105, false}, {106, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        Altera(c.chave, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            for (ui::Label* l : {e.Label_CifraValor, e.Label_CifraMulta, e.Label_CifraMora, e.Label_CifraDespesas}) {
                EXPECT_EQ(l->Visible(), c.cifra);
                // The symbol stays in the hidden labels too: the editor switches their visibility
                // and does not write the dollar's "US$" into them.
                EXPECT_EQ(l->Caption(), "R$");
            }
            robot.Click(*e.B_Sair);
        });
    }
}

// A dollar title's columns in the list, worked from the quotations: 100,00 issued 01/03/2024
// at 5,0 converts to 500,00; open and updated at today's 5,2 to 520,00; an invoiced title
// with its own exchange rate of 4,8 converts at it, 480,00. A title in reais stays as it is.
TEST_F(EditorTitulo, OsValoresDeUmTituloEmDolarPelaCotacao) {
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}, {"CIFRA", "R$"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}, {"CIFRA", "US$"}});
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}});
    // One quotation for the issue date and one for today, with different values, so each column
    // shows which day it was worked from: 100 x 5,0 = 500,00 at issue, 100 x 5,2 = 520,00 now.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "01/03/2024"}, {"VALOR", 5.0}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "13/03/2024"}, {"VALOR", 5.2}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1 WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2, VALOR = 100, VALOR_RECEBIDO = 0, ORIGEM = 'D', "
           "DATA_EMISSAO = TO_DATE('01/03/2024', 'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    // Opens the title anew each time, because the columns are worked out when the list is read;
    // values updated in the table after an earlier call would not show otherwise. The result joins
    // exchange value, converted, open and updated amounts in that order.
    const auto valores = [&](int chave) {
        lista->Abre(0, chave);
        db::Query* q = lista->Q_Titulo_Receber;
        EXPECT_TRUE(q->Locate("CHAVE", db::Value(chave)));
        std::string r;
        for (const char* c : {"VALOR_CAMBIO", "VALOR_CONVERTIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO"})
            r += (r.empty() ? "" : " ") + core::FormatFloat("0.00", q->FieldByName(c)->AsFloat());
        return r;
    };
    EXPECT_EQ(valores(105), "5,00 500,00 520,00 520,00");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ORIGEM = 'F', VALOR_CAMBIO_FATURAMENTO = 4.8 "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    EXPECT_EQ(valores(105), "4,80 480,00 520,00 520,00");
    // Skips the first column: an exchange value of four characters and its blank take positions 0
    // to 4, and the seven characters from position 5 are the converted amount.
    EXPECT_EQ(valores(104).substr(5, 7), "1000,00");
    // A title in reais followed in dollars for profit and loss: what is open at today's 5,2.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 1, VALOR = 1000, VALOR_RECEBIDO = 0, "
           "VALOR_LUCRO_PERDA = 1, CODIGO_INDICE_LUCRO_PERDA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 106");
    // VALOR_RECEBIDO was set to 0, so the whole 1000 counts as open although the fixture has a
    // receipt of 100 for this title: the list goes by the title's own column here, and 1000 x 5,2
    // gives 5200,00.
    lista->Abre(0, 106);
    ASSERT_TRUE(lista->Q_Titulo_Receber->Locate("CHAVE", db::Value(106)));
    for (const char* c : {"VALOR_CONVERTIDO", "VALOR_TOTAL_CONVERTIDO"})
        EXPECT_EQ(core::FormatFloat("0.00", lista->Q_Titulo_Receber->FieldByName(c)->AsFloat()), "5200,00") << c;
}

// The editor reads the finance and sales parameters of the title's own company: company 1
// issues nothing (its titles count from their movement) and gives the rebate on its boletos.
TEST_F(EditorTitulo, ParametrosDaEmpresaDoTitulo) {
    // With this row both companies have finance parameters, and the two sales rows below differ in
    // both columns. A query that forgot the company would bring two rows, or the other company's
    // values.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"CODIGO_ESPECIE_COBRANCA", 2}});
    t.Insert("KORVA_VEN.PARAMETROS",
             {{"CODIGO_EMPRESA", 1}, {"DESCONTO_ABATIMENTO_BOLETO", 1}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 9}});
    t.Insert("KORVA_VEN.PARAMETROS",
             {{"CODIGO_EMPRESA", 2}, {"DESCONTO_ABATIMENTO_BOLETO", 0}, {"CODIGO_INSTRUCAO_CANCELAMENTO", 10}});
    const struct {
        int titulo;
        const char* legenda;
        int abatimento;
        const char* instrucao;
    } casos[] = {{100, "Movimento", 1, "9"}, {108, "Emissão", 0, "10"}};
    // The session stays in company 1 for both cases. Title 108 must still show company 2's
    // caption, rebate and instruction 10, so the parameters follow the title and not the session.
    for (const auto& c : casos) {
        Altera(c.titulo, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            EXPECT_EQ(e.Label_Emissao->Caption(), c.legenda) << c.titulo;
            ASSERT_EQ(e.Q_ParametrosVenda->RecordCount(), 1) << c.titulo;
            EXPECT_EQ(e.Q_ParametrosVenda->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger(), c.abatimento);
            EXPECT_EQ(e.Q_ParametrosVenda->FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO")->AsString(), c.instrucao);
            robot.Click(*e.B_Sair);
        });
    }
}

// The editor lists its own title's documents: another title's relation is not listed.
TEST_F(EditorTitulo, DocumentosDoProprioTitulo) {
    // The order number repeats the title's own number, which keeps the two relations apart. Read
    // without the title's key, the query would list both and the count of 1 would fail.
    for (int titulo : {104, 105})
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"SEQUENCIAL_PEDIDO", titulo}});
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* d = e.Q_Documento;
        ASSERT_EQ(d->RecordCount(), 1);
        EXPECT_EQ(d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), 104);
        robot.Click(*e.B_Sair);
    });
}

TEST_F(EditorTitulo, AlteracaoGravadaComVencimentoMovidoParaSegunda) {
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // 16/03/2024 is a Saturday. The save moves it to the next working day of the week, Monday
        // 18/03/2024, while the first due date stays a separate column.
        robot.Replace(*e.E_Vencimento, "16/03/2024");
        robot.Replace(*e.E_Valor, "1500,25");
        robot.Replace(*e.M_Observacao, "NOVO PRAZO");
        robot.Click(*e.B_Grava);
    });
    // The table is read here and the holder's own query after it. Both must give the moved date; a
    // list that still held Saturday's would show the clerk a date that is not stored.
    EXPECT_EQ(Coluna("TO_CHAR(DATA_VENCIMENTO, 'dd/mm/yyyy') || ' ' || VALOR || ' ' || OBSERVACAO", 104),
              "18/03/2024 1500,25 NOVO PRAZO");
    // The holder shows the title as saved.
    EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName("CHAVE")->AsInteger(), 104);
    EXPECT_EQ(core::DateToStr(lista->Q_Titulo_Receber->FieldByName("DATA_VENCIMENTO")->AsDateTime()), "18/03/2024");
    // Pending updates after the save would mean that the list still holds a change it believes
    // unwritten, and a later save of another title could carry it along.
    EXPECT_FALSE(lista->Q_Titulo_Receber->UpdatesPending());
}

TEST_F(EditorTitulo, GravacaoRecusadaNaoGravaNadaEContinuaEditando) {
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // This value is valid and the account typed next is not. Both must stay out of the table,
        // which shows that the refusal comes before anything is written and not between two
        // columns.
        robot.Replace(*e.E_Valor, "777");
        robot.Replace(*e.E_Empenho, "11");
        robot.ExpectMessage(ui::mtError,
                            "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
        robot.Click(*e.B_Grava);
        EXPECT_TRUE(e.Visible());
        // The record stays in Edit with what was typed, so the clerk can correct one field and
        // save again. The list holds 777 while the table, read two lines on, still has 1000 and
        // account 10.
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), db::DataSetState::Edit);
        EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName("VALOR")->AsFloat(), 777);
        EXPECT_EQ(Coluna("VALOR || ' ' || CODIGO_EMPENHO", 104), "1000 10");
        // The record was changed, so the exit asks. Answering no drops both values, and the last
        // check finds the title as the fixture made it, due date included.
        robot.ExpectMessage("Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    EXPECT_EQ(Coluna("VALOR || ' ' || CODIGO_EMPENHO || ' ' || TO_CHAR(DATA_VENCIMENTO, 'dd/mm/yyyy')", 104),
              "1000 10 15/03/2024");
}

TEST_F(EditorTitulo, EspecieDeCobrancaBancariaFixaOBancoEDaMoraEMulta) {
    // Gives species 2 what makes it a bank collection here: a bank, a daily charge of 0,033 % and
    // a fine of 2. Species 1 keeps none of these, so choosing it leaves the bank field open.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET CODIGO_BANCO = 1, PERCENTUAL_MORA_DIARIA = 0.033, MULTA = 2 "
           "WHERE ID_ESPECIE_COBRANCA = 2");
    t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_MULTA", "METODO_C"}});
    // Its agent has no entity, which the save refuses.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_REPRESENTANTE = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    // Title 102 is manual and pending, so without this right its fields would be read-only and the
    // value could not be typed.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = USER");
    Altera(102, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* q = lista->Q_Titulo_Receber;
        // A portfolio species leaves the bank to the clerk.
        robot.Replace(*e.E_EspecieCobranca, "1");
        robot.Focus(*e.E_Valor);
        EXPECT_TRUE(e.E_Banco->Enabled());
        EXPECT_EQ(q->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->AsString(), "CARTEIRA");
        // The fixture gave title 102 account 902 of bank 237. Changing the collection species
        // clears it, so an account of the former bank does not stay behind under a new one.
        EXPECT_TRUE(q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->IsNull());
        // The bank-collected one names the bank and its charges.
        robot.Replace(*e.E_EspecieCobranca, "2");
        // Typed after the species, so the charges must be worked again from the new value when the
        // focus leaves. Worked from the stored 1000,00 they would be 0,33 a day and a fine of
        // 20,00.
        robot.Replace(*e.E_Valor, "1234,57");
        robot.Focus(*e.E_Desconto);
        EXPECT_FALSE(e.E_Banco->Enabled());
        EXPECT_FALSE(e.B_Banco->Enabled());
        EXPECT_EQ(q->FieldByName("CODIGO_BANCO")->AsInteger(), 1);
        EXPECT_EQ(q->FieldByName("NOME_BANCO")->AsString(), "BANCO DO BRASIL");
        // 1.234,57 x 0,033 % a day; "METODO_C" makes the fine 2 % of the value.
        EXPECT_DOUBLE_EQ(q->FieldByName("MORA_DIARIA")->AsFloat(), 0.4074);
        // 1.234,57 x 2 % is 24,6914, kept with two decimals; the daily charge, 0,4074081, is kept
        // with four. The multiplications by 100 and 10000 in the statement below give whole
        // numbers, so the decimal sign plays no part in that comparison.
        EXPECT_DOUBLE_EQ(q->FieldByName("MULTA")->AsFloat(), 24.69);
        EXPECT_FALSE(e.E_Mora->Enabled());
        EXPECT_FALSE(e.E_Multa->Enabled());
        robot.Click(*e.B_Grava);
    });
    EXPECT_EQ(Coluna("ID_ESPECIE_COBRANCA || ' ' || CODIGO_BANCO || ' ' || VALOR * 100 || ' ' || MULTA * 100 || ' ' || "
                     "MORA_DIARIA * 10000 || "
                     "' ' || NVL(SEQUENCIAL_CONTA_CORRENTE, 0) || ' ' || NVL(SEQ_CONTA_CORRESPONDENTE, 0)",
                     102),
              "2 1 123457 2469 4074 0 0");
}

TEST_F(EditorTitulo, ContaDeBancoComCorrespondenteGravadaTrocadaERecusadaSemGravar) {
    // Bank 756 collects through Banco do Brasil: its account 930 names BB's 901.
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}, {"BANCO_CORRESPONDENTE", 1}});
    // The link from one account to the other is on the account itself: 930 names 901, as bank 756
    // names bank 1. The save follows it to find which bank and account the title is really
    // collected through.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 930}, {"CODIGO_BANCO", 756},
                                          {"NUMERO_CONTA", "5501-2"}, {"NOME", "CONTA SICOOB"},
                                          {"SEQ_CONTA_CORRESPONDENTE", 901}});
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // An account the bank does not have: refused, nothing written, still editing.
        robot.Replace(*e.E_Banco, "756");
        // The number is a real one, that of account 902, but bank 237 owns it. The refusal
        // therefore has to come from checking the account against the bank and not from the number
        // being unknown.
        robot.Replace(*e.E_Conta, "67890");
        robot.Focus(*e.E_Valor);
        robot.ExpectMessage(ui::mtError, "Conta corrente inválida ou não pertence ao banco informado!");
        robot.Click(*e.B_Grava);
        EXPECT_TRUE(e.Visible());
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), db::DataSetState::Edit);
        // Title 104 started without bank or account. Both zeros show that the bank, valid by
        // itself, was not written ahead of the account that was refused.
        EXPECT_EQ(Coluna("NVL(CODIGO_BANCO, 0) || ' ' || NVL(SEQUENCIAL_CONTA_CORRENTE, 0)", 104), "0 0");
        EXPECT_FALSE(e.P_Correspondente->Visible());
        // Its own account: the correspondent's is stored, the typed one beside it.
        robot.Replace(*e.E_Conta, "5501-2");
        robot.Focus(*e.E_Valor);
        // Until the save the record holds the account as typed, 930 of bank 756. The change to the
        // correspondent's account happens while saving, so this check has to come before the
        // click.
        EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger(), 930);
        robot.Click(*e.B_Grava);
        EXPECT_TRUE(e.P_Correspondente->Visible()) << "shown for the saved title";
    });
    // Bank and account now hold the correspondent's 1 and 901, and the typed 756 and 930 have
    // moved to the two correspondent columns. Code that reads the account of such a title must
    // expect this exchange.
    EXPECT_EQ(Coluna("CODIGO_BANCO || ' ' || SEQUENCIAL_CONTA_CORRENTE || ' ' || BANCO_CORRESPONDENTE || ' ' || "
                     "SEQ_CONTA_CORRESPONDENTE",
                     104),
              "1 901 756 930");
}

TEST_F(EditorTitulo, EmpenhoDesativadoRecusadoAoSairDoCampo) {
    // ATIVO = 0 makes the account refused on leaving the field, earlier than the check of its
    // group, which is made at the save. Account 11 would fail that check as well, but the clerk is
    // stopped here first.
    t.Exec("UPDATE KORVA_GER.EMPENHO SET ATIVO = 0 WHERE CODIGO_EMPENHO = 11");
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.Replace(*e.E_Empenho, "11");
        robot.ExpectMessage(ui::mtWarning, "Empenho Desativado!!");
        // The exit of the field refuses, so the focus stays in it and TryFocus returns false. The
        // name has been looked up all the same and shows FRETES, which tells the clerk which
        // account was refused.
        EXPECT_FALSE(robot.TryFocus(*e.E_Valor));
        EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName("DESCRICAO_EMPENHO")->AsString(), "FRETES");
        robot.Replace(*e.E_Empenho, "10");
        EXPECT_TRUE(robot.TryFocus(*e.E_Valor));
        EXPECT_EQ(lista->Q_Titulo_Receber->FieldByName("DESCRICAO_EMPENHO")->AsString(), "VENDAS");
        // The account is back at its stored 10, and no question is prepared for the exit.
        robot.Click(*e.B_Sair);
    });
}

TEST_F(EditorTitulo, CadastrosComSeusNomesEInativosRecusados) {
    // The customer is inactive through its entity: ATIVA = 0 is on entity 70, and the customer row
    // itself says nothing about it. A check of the customer's table alone would let 7 through.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"NOME", "MERCADO SETE"}, {"ATIVA", 0}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}, {"RAZAO_SOCIAL", "MERCADO SETE LTDA"}});
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET CGC = '11.222.333/0001-81' WHERE CODIGO_CLIENTE = 6");
    // The save refuses an agent without an entity. Agent 4 gets one because this test ends with a
    // real save, which stores that agent.
    t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = 50 WHERE CODIGO_REPRESENTANTE = 4");
    // Company 2 asks for the cost object and company 1 does not. Typing one company after the
    // other in the same editor shows that the field follows the company typed and is not settled
    // once at opening.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"OBRIGATORIO_OBJETO_CUSTO", 1}});
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = USER");
    Altera(105, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* q = lista->Q_Titulo_Receber;
        robot.Replace(*e.E_Cliente, "6");
        robot.Focus(*e.E_Agente);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString(), "MERCADO SEIS LTDA");
        EXPECT_EQ(q->FieldByName("CLIENTE_CNPJ")->AsString(), "11.222.333/0001-81");
        robot.Replace(*e.E_Agente, "4");
        robot.Focus(*e.E_Valor);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_REPRESENTANTE")->AsString(), "AGENTE QUATRO");
        robot.Replace(*e.E_Cliente, "7");
        robot.ExpectMessage(ui::mtError, "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                                         "de Entidades! ");
        // Customer 7 is refused when its field is left, and the focus stays there. The next line
        // replaces it with 5, which is the customer the save must store; the last check would show
        // a 7 that had slipped into the record.
        EXPECT_FALSE(robot.TryFocus(*e.E_Valor));
        robot.Replace(*e.E_Cliente, "5");
        robot.Focus(*e.E_Valor);
        // A company that requires a cost object shows it.
        EXPECT_FALSE(e.E_ObjetoCusto->Visible());
        robot.Replace(*e.E_Empresa, "2");
        robot.Focus(*e.E_Valor);
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString(), "FRIGORIFICO DOIS");
        EXPECT_TRUE(e.E_ObjetoCusto->Visible());
        robot.Replace(*e.E_Empresa, "1");
        robot.Click(*e.B_Grava);
    });
    EXPECT_EQ(Coluna("CODIGO_CLIENTE || ' ' || CODIGO_REPRESENTANTE", 105), "5 4");
}

TEST_F(EditorTitulo, PesquisaDoPainel) {
    struct Caso {
        const char* nome;
        // Positions in the panel's two lists. Criterion 0 is the title's number and 1 its key; the
        // operators used are 0 containing, 1 starting with, 2 ending with, 3 equal and 6 greater
        // than. Moving an entry in either list changes what these cases search.
        int criterio, operador;
        const char* texto;
        int caixa;  // 0 upper, 1 lower, 2 as typed
        bool abertos, liquidados, vencidos;
        // In ascending order, because the keys found are sorted before the comparison. The case of
        // "  av-000 " expects 102, 103 and 108: the blanks are trimmed and the letters raised
        // before AV-0001, AV-0002 and AV-0003 can match.
        std::vector<int> chaves;
    } casos[] = {
        {"número contendo, em maiúsculas e sem brancos", 0, 0, "  av-000 ", 0, true, true, true, {102, 103, 108}},
        {"número igual depois de um contendo", 0, 3, "AV-0001", 0, true, true, true, {102}},
        {"número iniciado", 0, 1, "NF", 0, true, true, true, {100, 107}},
        {"número finalizado", 0, 2, "01", 0, true, true, true, {102, 104, 105}},
        {"minúsculas não acham os números em maiúsculas", 0, 0, "AV", 1, true, true, true, {}},
        {"chave maior que", 1, 6, "105", 0, true, true, true, {106, 107, 108}},
        {"vencidos: nenhum vence antes de hoje", 0, 0, "", 0, false, false, true, {}},
        {"liquidados", 0, 0, "", 0, false, true, false, {105}},
        {"abertos a vencer", 0, 0, "", 0, true, false, false, {100, 102, 103, 104, 106, 107, 108}},
    };
    // Settles one title so that the settled and open filters divide the list: 105 alone under
    // settled, the other seven under open. With 15/03 as the due date of all, the overdue filter
    // has nothing to find on 13/03.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('10/03/2024', 'dd/mm/yyyy') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every control is set for each case, the ones that do not matter included, because the
        // panel keeps its state from one case to the next and a box left checked would widen the
        // following search.
        lista->ComboBox1->SetItemIndex(c.criterio);
        lista->ComboBox2->SetItemIndex(c.operador);
        lista->Word_Search->SetText(c.texto);
        (c.caixa == 0 ? lista->RadioMaiuscula : c.caixa == 1 ? lista->RadioMinuscula : lista->RadioIdentico)
            ->SetChecked(true);
        lista->CheckBox1->SetChecked(c.abertos);
        lista->CheckBox2->SetChecked(c.liquidados);
        lista->CheckBox3->SetChecked(c.vencidos);
        lista->B_PesquisaClick(lista->B_Pesquisa);  // the holder is never shown
        std::vector<int> chaves = Chaves();
        std::sort(chaves.begin(), chaves.end());
        EXPECT_EQ(chaves, c.chaves);
    }
}

TEST_F(EditorTitulo, UmTituloPelaChaveIgnoraOsFiltrosEOUsuarioRestritoSoVeOsSeus) {
    // Settled, 105 would fall out of a search for open titles. The first call asks for open ones
    // and gives a key as well, so finding it proves that the key comes before the filters.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('10/03/2024', 'dd/mm/yyyy') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    lista->Abre(0, 105, true, false, false);  // open only, yet the settled title by its key
    EXPECT_EQ(Chaves(), std::vector<int>{105});
    EXPECT_EQ(lista->ComboBox2->Text(), "=");
    // A company without a key lists that company's titles, and 108 is the one title of company 2.
    lista->Abre(2, 0);
    EXPECT_EQ(Chaves(), std::vector<int>{108});
    // A user restricted to their own titles: none until one is theirs.
    t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 0");
    // The other employee may see everything while the connected user may not. Read without the
    // user's name, this row would lift the restriction and the empty list expected below would
    // hold all the titles.
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 2}, {"USERNAME", "OUTRO"}, {"VISUALIZAR_TITULO_RECEBER", 1}});
    lista->Abre(0, 0);
    EXPECT_EQ(Chaves(), std::vector<int>{});
    // Makes the user the creator of 104 and of nothing else. The restriction compares
    // USUARIO_CRIACAO with the connected user, so this one title enters the list at the next
    // opening.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET USUARIO_CRIACAO = USER WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    lista->Abre(0, 0);
    EXPECT_EQ(Chaves(), std::vector<int>{104});
}

TEST_F(EditorTitulo, EnviarAprovacaoGuardaORelatorioDoTitulo) {
    Altera(102, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.ExpectMessage(ui::mtConfirmation, "Deseja Enviar para Aprovação o Título à Receber?", ui::mrYes);
        // The send does three things in one click: the situation goes from P to N, the report is
        // made and stored, and the open editor takes on the rules of a title awaiting approval,
        // without being opened again.
        robot.Click(*e.B_EnviarAprovacao);
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), "Retornar Edição");
        EXPECT_TRUE(e.E_Numero->ReadOnly());  // awaiting approval: restricted
        robot.Click(*e.B_Sair);
    });
    EXPECT_EQ(Coluna("SITUACAO_APROVACAO", 102), "N");
    EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.TITULO_RECEBER_ANEXO"), "1");
    // The name is TR and the title's key, then the day and the time of the send: 102, 13/03/2024
    // and 10:00:00 give TR102_13032024_100000.PDF. The time comes from the clock the robot set in
    // SetUp.
    EXPECT_EQ(Texto("SELECT NOME_RELATORIO FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE SEQUENCIAL_TITULO_RECEBER = 102"),
              "TR102_13032024_100000.PDF");
    db::Value pdf = t.Scalar("SELECT RELATORIO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER_ANEXO");
    ASSERT_TRUE(pdf.IsBlob());
    const std::string bytes(pdf.Bytes().begin(), pdf.Bytes().end());
    EXPECT_TRUE(print::testing::PdfProblems(bytes).empty());
    auto paginas = print::testing::InspectPdf(bytes);
    // An ASSERT, because the first page is read on the next line and an empty result would be read
    // out of range. The report of one title must fit on one page.
    ASSERT_EQ(paginas.size(), 1u);
    const auto& textos = paginas[0].texts;
    // std::find wants a printed text equal to the whole string, so "5 - MERCADO CINCO LTDA" must
    // be written as one text. Customer 5 and issuer 6 differ on this title, which shows that the
    // report does not print one in the place of the other.
    for (const char* esperado : {"Título a Receber Manual", "AV-0001", "(01) FRIGORIFICO UM", "1.000,00", "15/03/2024",
                                 "5 - MERCADO CINCO LTDA", "6 - MERCADO SEIS LTDA", "3 - AGENTE TRES",
                                 "237 - BRADESCO", "67890 - CONTA BRADESCO", "DM - DUPLICATA", "10 - VENDAS"})
        EXPECT_NE(std::find(textos.begin(), textos.end(), esperado), textos.end()) << esperado;

    // A second send replaces the report (a new name: a new moment).
    robot.SetNow(core::EncodeDate(2024, 3, 13) + core::EncodeTime(11, 5, 9));
    lista->GeraRelatorio(1, 102, core::EncodeDate(2024, 3, 13));
    // The count stays 1 and the name has the new time, 11:05:09. The first report is gone, not
    // kept beside the second, so whoever needs the former one cannot read it from this table.
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || MAX(NOME_RELATORIO) FROM KORVA_FIN.TITULO_RECEBER_ANEXO"),
              "1 TR102_13032024_110509.PDF");

    // A title of a company the user may not work in gives none.
    t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 1}});
    // The row above names company 1 alone, which shuts the user out of company 2. With no such row
    // at all the user is not restricted, as other tests show by opening 108 without one. The count
    // is still that of title 102's report.
    lista->GeraRelatorio(1, 108, core::EncodeDate(2024, 3, 13));
    EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.TITULO_RECEBER_ANEXO"), "1");
    // Nor does its company stand in the holder's company list.
    lista->Q_Empresa->Close();
    // The query is closed and opened because an open one keeps the companies it read before the
    // user's row was inserted. "<Todas>" is an entry of the list itself and stays whatever
    // companies are left.
    lista->Q_Empresa->Open();
    std::vector<std::string> empresas;
    for (lista->Q_Empresa->First(); !lista->Q_Empresa->Eof(); lista->Q_Empresa->Next())
        empresas.push_back(lista->Q_Empresa->FieldByName("DESCRICAO")->AsString());
    EXPECT_EQ(empresas, (std::vector<std::string>{"(01) FRIGORIFICO UM", "<Todas>"}));
}

// The attachment step alone: a title without one gets its row, a second store replaces it; another
// title's row is left as it was.
TEST_F(EditorTitulo, AnexoDeAprovacaoInseridoDepoisSubstituido) {
    // Called on the class, without a form, with short texts in place of real reports: the step
    // stores the bytes it is given and does not look into them.
    TF_Titulo_Receber_Novo::GravaAnexo(100, "TR100_A.PDF", "um");
    TF_Titulo_Receber_Novo::GravaAnexo(102, "TR102_A.PDF", "dois");
    TF_Titulo_Receber_Novo::GravaAnexo(102, "TR102_B.PDF", "tres");
    // Joins every row of the table in title order. A second store that inserted instead of
    // replacing would show 102 twice, and one that updated without the key would rename 100's
    // report too.
    EXPECT_EQ(Texto("SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER || ':' || NOME_RELATORIO, ' ') WITHIN GROUP (ORDER BY "
                    "SEQUENCIAL_TITULO_RECEBER) FROM KORVA_FIN.TITULO_RECEBER_ANEXO"),
              "100:TR100_A.PDF 102:TR102_B.PDF");
    db::Value pdf = t.Scalar("SELECT RELATORIO_APROVACAO FROM KORVA_FIN.TITULO_RECEBER_ANEXO WHERE "
                             "SEQUENCIAL_TITULO_RECEBER = 102");
    ASSERT_TRUE(pdf.IsBlob());
    // The content must be replaced along with the name; a store that changed the name alone would
    // still give "dois".
    EXPECT_EQ(std::string(pdf.Bytes().begin(), pdf.Bytes().end()), "tres");
}

// The step alone: the situation of the given title, its former approval cleared; another title
// keeps its own.
TEST_F(EditorTitulo, SituacaoDeAprovacaoMudaSoNoTituloDado) {
    // Both titles start approved by the same user, so after the change the one not given serves as
    // the comparison. The date comes from SYSDATE and is different at each run, which is why the
    // check below asks whether there is a date and not which.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO_APROVACAO = 'A', DATA_APROVACAO = SYSDATE, "
           "USUARIO_APROVACAO = 'JOANA' WHERE SEQUENCIAL_TITULO_RECEBER IN (100, 102)");
    // Back to pending, title 102 loses approver and date in the same step. Left in place they
    // would name an approver for a title nobody has approved.
    TF_Titulo_Receber_Novo_Detalhe::MudaSituacaoAprovacao(102, "P");
    for (int titulo : {100, 102}) {
        SCOPED_TRACE(titulo);
        EXPECT_EQ(Texto("SELECT SITUACAO_APROVACAO || '/' || NVL(USUARIO_APROVACAO, '-') || '/' || CASE WHEN "
                        "DATA_APROVACAO IS NULL THEN '-' ELSE 'data' END FROM KORVA_FIN.TITULO_RECEBER WHERE "
                        "SEQUENCIAL_TITULO_RECEBER = " + std::to_string(titulo)),
                  titulo == 102 ? "P/-/-" : "A/JOANA/data");
    }
}


TEST_F(EditorTitulo, NovoTituloRecusadoECorrigidoEntraUmaVez) {
    // Opens the list with no company and no key. The new title is inserted through this same
    // query, so the query has to be open before the editor is called.
    lista->Abre(0, 0);
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_FALSE(e.E_Numero->ReadOnly());
        EXPECT_FALSE(e.RG_Origem->ReadOnly());
        EXPECT_TRUE(e.E_Emissao->ReadOnly());  // no days for a miscellaneous title's issue date
        EXPECT_EQ(e.RG_Origem->ItemIndex(), 0);
        // Two things need attention in what is typed: account 11, which the save refuses, and
        // Sunday 17/03, which it moves. The refusal is met first; the date is seen moved once the
        // corrected title is stored.
        Digita(e, "AV-0100", "11", "321,09", "17/03/2024");
        robot.ExpectMessage(ui::mtError,
                            "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !");
        robot.Click(*e.B_Grava);
        EXPECT_EQ(Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-0100'"), "0");
        robot.Replace(*e.E_Empenho, "10");
        // Saves the same record a second time. The refused attempt must not have left a row or a
        // half-finished insert behind, and the count of 1 below would then read 2.
        robot.Click(*e.B_Grava);
    });
    // The script above is already registered when this opens the editor on a new record. The
    // handler is called directly, as the holder is not on the screen.
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // Sunday's due date moved to Monday; pending approval, manual, issued today, species DM.
    EXPECT_EQ(Texto("SELECT COUNT(*) || ' ' || MAX(ORIGEM) || ' ' || MAX(MANUAL) || ' ' || MAX(SITUACAO_APROVACAO) || "
                    "' ' || MAX(VALOR) || ' ' || TO_CHAR(MAX(DATA_VENCIMENTO), 'dd/mm/yyyy') || ' ' || "
                    "MAX(SEQUENCIAL_ESPECIE_TITULO) || ' ' || TO_CHAR(MAX(DATA_EMISSAO), 'dd/mm/yyyy') || ' ' || "
                    "MAX(CODIGO_EMPRESA) FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-0100'"),
              "1 D 1 P 321,09 18/03/2024 4 13/03/2024 1");
}

// After instalments the editor's close puts the holder's panel back to its first search, so
// the clerk sees the new titles; a close without instalments keeps the clerk's search.
TEST_F(EditorTitulo, FecharDepoisDasParcelasRefazAPesquisaInicial) {
    // Settled, 105 is found by the clerk's search, which includes settled titles, and dropped by
    // the initial one, which does not. That makes the two searches tell apart in the keys as well
    // as in the panel.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('10/03/2024', 'dd/mm/yyyy') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    // Sets a search that differs from the initial one in its filter, its operator and its text, so
    // that a panel put back can be recognised by each of them. A failed ASSERT inside leaves this
    // lambda only.
    const auto pesquisaDoUsuario = [&] {
        lista->CheckBox2->SetChecked(true);
        lista->ComboBox2->SetItemIndex(3);
        lista->Word_Search->SetText("AV-0002");
        lista->B_PesquisaClick(lista->B_Pesquisa);
        ASSERT_EQ(Chaves(), std::vector<int>{103});
    };
    // The instalments' numbers are the database's, read over the installation's settings row.
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}});
    // With '-' as the separator, what follows the dash in AV-0200 is the part counted on, and the
    // instalments become AV-201 and AV-202: the leading zero is not kept.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET SEPARADOR_SUFIXO_PARCELA = '-' WHERE CODIGO_EMPRESA = 1");
    pesquisaDoUsuario();
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe",
                  [&](ui::Form& f) { robot.Click(*dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f).B_Sair); });
    // First round, without instalments: the editor is opened and left, and the search for AV-0002
    // must still stand. It also leaves that search in place for the second round.
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Chaves(), std::vector<int>{103});
    EXPECT_EQ(lista->Word_Search->Text(), "AV-0002");

    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        Digita(e, "AV-0200", "10", "500,00", "18/03/2024");
        // The dialog of the instalments opens inside the editor's script, so its own script is
        // registered here, ahead of the click on b_parcela that brings it up. The form parameter
        // has another name because f is the editor.
        robot.OnModal("TF_GerarParcelasContasReceber", [&](ui::Form& f2) {
            auto& p = dynamic_cast<TF_GerarParcelasContasReceber&>(f2);
            robot.Select(*p.RG_Prazo, 0);  // both on the original due date
            robot.Replace(*p.Edit1, "2");
            robot.ExpectMessage(ui::mtConfirmation, "Confirma a criação das parcelas?", ui::mrYes);
            robot.ExpectMessage(ui::mtWarning, "Parcelas geradas com sucesso !");
            robot.Click(*p.B_OK);
            p.Close();  // the dialog stays open for another count
        });
        // This click stores the new title as well: B_Grava is not used in this script, and AV-0200
        // is found in the table at the end, next to its instalments.
        robot.Click(*e.b_parcela);
        // The mark that instalments were made. The holder looks at it when the editor closes to
        // decide between its initial search and the clerk's.
        EXPECT_EQ(e.gerou_parcela, 1);
        robot.Click(*e.B_Sair);
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // Every company's open titles (108 is of company 2; 105 settled drops out), with the
    // new title and its two instalments.
    const std::string novos = Texto(
        "SELECT LISTAGG(SEQUENCIAL_TITULO_RECEBER, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER) FROM "
        "KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER NOT IN (100, 102, 103, 104, 105, 106, 107, 108)");
    std::vector<int> esperadas{100, 102, 103, 104, 106, 107, 108};
    // Cuts the list at its commas: i is the start of a key and j its end. For "12,13" the first
    // pass takes 12 with j = 2, the second starts at 3, finds no comma, takes j = 5 and reads 13;
    // i = 6 ends the loop. An empty list gives no pass at all.
    for (std::size_t i = 0, j; i < novos.size(); i = j + 1) {
        j = novos.find(',', i);
        if (j == std::string::npos) j = novos.size();
        esperadas.push_back(std::stoi(novos.substr(i, j - i)));
    }
    // Seven open titles of the fixture, the new title and its two instalments. Checked before the
    // lists are compared, so that a missing instalment is reported as a count and not as a
    // difference of keys.
    ASSERT_EQ(esperadas.size(), 10u);
    // The instalments are the new title's, not of the row the searched list stood on (AV-0002,
    // which the new title does not match): its value, numbered on from its 0200.
    EXPECT_EQ(Texto("SELECT LISTAGG(NUMERO_TITULO || '|' || TO_CHAR(VALOR, 'FM9990.00') || '|' || "
                    "TO_CHAR(DATA_VENCIMENTO, 'dd/mm/yyyy'), ' ') WITHIN GROUP (ORDER BY NUMERO_TITULO) FROM "
                    "KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER NOT IN "
                    "(100, 102, 103, 104, 105, 106, 107, 108)"),
              "AV-0200|500.00|18/03/2024 AV-201|500.00|18/03/2024 AV-202|500.00|18/03/2024");
    std::vector<int> chaves = Chaves();
    std::sort(chaves.begin(), chaves.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(chaves, esperadas);
    // From here the panel itself: open titles checked, settled not, first criterion, first
    // operator and no text. The keys could agree by chance with the clerk's text still in the box,
    // and the next search would then surprise.
    EXPECT_TRUE(lista->CheckBox1->Checked());
    EXPECT_FALSE(lista->CheckBox2->Checked());
    EXPECT_EQ(lista->ComboBox1->ItemIndex(), 0);
    EXPECT_EQ(lista->ComboBox2->ItemIndex(), 0);
    EXPECT_EQ(lista->Word_Search->Text(), "");
}

// "Gerar Parcelas" is for a new title: off on a title opened to be changed, on again after the
// editor's own "Novo" as after the list's.
TEST_F(EditorTitulo, GerarParcelasSoParaUmTituloNovo) {
    lista->Abre(0, 104);
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_FALSE(e.b_parcela->Enabled());
        // The editor's own button leaves the title it was opened on and starts an insert in the
        // same query, without closing the dialog. The button of the instalments must follow that
        // change of state.
        robot.Click(*e.B_Novo);
        EXPECT_EQ(lista->Q_Titulo_Receber->State(), db::DataSetState::Insert);
        EXPECT_TRUE(e.b_parcela->Enabled());
        // Nothing was typed, yet the exit asks: a new record counts as changed. The answer no
        // cancels the insert, and title 104 is left alone.
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// One row per title (and per note of it), each with its own registers' names.
TEST_F(EditorTitulo, CadaTituloComOsNomesDosSeusCadastros) {
    lista->Abre(0, 0);
    db::Query* q = lista->Q_Titulo_Receber;
    // The fixture has eight titles. Registers are joined by key, several of them twice in
    // different roles, and a join that matched more than one row would raise this count.
    EXPECT_EQ(q->RecordCount(), 8);
    struct Caso {
        int chave;
        const char* campo;
        const char* valor;
    } casos[] = {
        {102, "RAZAO_SOCIAL_CLIENTE", "MERCADO CINCO LTDA"}, {102, "EMITENTE", "MERCADO SEIS LTDA"},
        {102, "RAZAO_SOCIAL_REPRESENTANTE", "AGENTE TRES"},  {102, "NOME_BANCO", "BRADESCO"},
        {102, "NUMERO_CONTA", "67890"},                      {102, "NOME_BANCO_CORRESPONDENTE", "BANCO DO BRASIL"},
        {102, "NUMERO_CONTA_CORRES", "12345"},               {102, "DESCRICAO_ESPECIE_COBRANCA", "BOLETO"},
        {102, "TIPO_COBRANCA", "CO"},                        {102, "DESCRICAO_OBJETO_CUSTO", "DESOSSA"},
        {102, "CODIGO_ESPECIE", "DM"},                       {102, "DESCRICAO_TITULO", "MERCADO CINCO LTDA"},
        {100, "NOTA_SAIDA", "5501"},                         {107, "NOTA_SAIDA", "5502"},
        {104, "NOTA_SAIDA", ""},
        {100, "DESCRICAO_SITUACAO_APROVACAO", "Aprovado"},   {102, "DESCRICAO_SITUACAO_APROVACAO", "Pendente"},
        {103, "DESCRICAO_SITUACAO_APROVACAO", "Aguardando Aprovação"},
        {105, "DESCRICAO_SITUACAO_APROVACAO", "Reprovado"},  {104, "DESCRICAO_SITUACAO_APROVACAO", "Aprovado"},
        {104, "SITUACAO_APROVA", "A"},
        // Never asked: the creation; pending: nobody yet; otherwise the approval.
        {104, "USUARIO_APROVA", "OUTRO"},                    {104, "DATA_APROVA", "01/03/2024"},
        {102, "USUARIO_APROVA", ""},                         {102, "DATA_APROVA", ""},
        {103, "USUARIO_APROVA", "APROVADOR"},                {103, "DATA_APROVA", "12/03/2024"},
    };
    // Title 104 has no situation, and the list shows it as approved with situation A, by its
    // creator on the day it was made. A blank expected value stands for a null field, as the
    // approver of pending title 102.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.chave) + " " + c.campo);
        ASSERT_TRUE(q->Locate("CHAVE", db::Value(c.chave)));
        EXPECT_EQ(q->FieldByName(c.campo)->AsString(), c.valor);
    }
}

}  // namespace

namespace {

// The instruction, comment and remark pages on forecast 104 (1000.00): type 2 a rebate
// (changes the title), type 4 a protest; the user may delete instructions.
class EditorTituloAbas : public EditorTitulo {
protected:
    // The base SetUp comes first, since it inserts the employee row that the update changes. The
    // right to delete given here leaves the instruction's own state as the reason when its
    // deletion is off.
    void SetUp() override {
        EditorTitulo::SetUp();
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_INSTRUCOES = 1 WHERE USERNAME = USER");
        // Type 2 changes the value (V), updates the title, and asks for a numeric complement: the
        // amount taken off. Type 4 is not inserted here; the tests that use it add it themselves.
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 2},
                                                  {"DESCRICAO", "ABATIMENTO"},
                                                  {"CAMPO_MODIFICACAO", "V"},
                                                  {"ATUALIZA_TITULO", 1},
                                                  {"COMPLEMENTO", 1},
                                                  {"TIPO_COMPLEMENTO", "N"}});
    }

    // Registers the script of the instruction editor, then goes to its page and clicks the button
    // that opens it. The editor of the title must be open. When it returns, the instruction is
    // stored and its effect on the title is done.
    void NovaInstrucao(TF_Titulo_Receber_Novo_Detalhe& e, const char* codigo, const char* complemento) {
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
            auto& i = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            robot.Replace(*i.DBEdit1, codigo);
            // The focus leaves the code before the complement is typed, so that the type has been
            // looked up: it is the type that says whether a complement is needed and of which
            // kind.
            robot.Focus(*i.DBEdit2);
            robot.Replace(*i.DBEdit2, complemento);
            robot.Replace(*i.M_Observacao, "abatimento comercial");
            robot.Click(*i.B_Grava);
        });
        robot.SelectPage(*e.PageControl1, *e.abas->ts_Instrucoes);
        robot.Click(*e.abas->B_AdicionaInstrucao);
    }
};

TEST_F(EditorTituloAbas, AbatimentoBaixaOValorDoTituloEExcluirDevolve) {
    // Another title's protest, which neither the change nor the deletion may touch.
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 4}, {"DESCRICAO", "PROTESTAR"}});
    // Key 500 belongs to title 105. It is there to be left alone: its remark is compared after the
    // change, and the count after the deletion must still find it.
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 500},
                                            {"SEQUENCIAL_TITULO_RECEBER", 105},
                                            {"CODIGO_INSTRUCAO_COBRANCA", 4},
                                            {"OBSERVACAO", "de outro titulo"}});
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        NovaInstrucao(e, "2", "70,00");
        // The title as the editor shows it now, and as it is stored.
        EXPECT_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 930.0);
        // Read while the editor is still open and without a save of the title: the instruction
        // writes the new value at once, 1000,00 - 70,00 = 930,00, compared in cents.
        EXPECT_EQ(Coluna("TO_CHAR(ROUND(VALOR * 100))", 104), "93000");
        EXPECT_EQ(Texto("SELECT COMPLEMENTO || '|' || OBSERVACAO || '|' || USUARIO_CRIACAO FROM "
                        "KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 104"),
                  "70,00|abatimento comercial|" + usuario);
        ASSERT_EQ(e.abas->Q_Instrucao->RecordCount(), 1);
        EXPECT_EQ(e.abas->Q_Instrucao->FieldByName("DESCRICAO")->AsString(), "ABATIMENTO");
        // A changed remark is written to this instruction only.
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
            auto& i = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            EXPECT_FALSE(i.DBEdit1->Enabled());  // only the remark of a stored instruction changes
            robot.Replace(*i.M_Observacao, "revisto");
            robot.Click(*i.B_Grava);
        });
        // Opens the stored instruction. Its type and complement are closed to changes because the
        // value has already been taken off the title; changing them here would leave 930,00
        // without the instruction that explains it.
        robot.Click(*e.abas->B_ModificaInstrucao);
        EXPECT_EQ(Texto("SELECT OBSERVACAO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 104"),
                  "revisto");
        EXPECT_EQ(Texto("SELECT OBSERVACAO FROM KORVA_FIN.INSTRUCAO_TITULO WHERE SEQUENCIAL_INSTRUCAO_RECEBER = 500"),
                  "de outro titulo");
        EXPECT_TRUE(e.abas->B_ExcluiInstrucao->Enabled());
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*e.abas->B_ExcluiInstrucao);
        // The deletion gives back the amount of the complement: 930,00 + 70,00 = 1000,00. The
        // editor shows it at once, and the table is checked after the exit.
        EXPECT_EQ(e.MainTable->FieldByName("VALOR")->AsFloat(), 1000.0);
        EXPECT_EQ(Texto("SELECT TO_CHAR(COUNT(*)) FROM KORVA_FIN.INSTRUCAO_TITULO"), "1");  // the other title's stays
        robot.Click(*e.B_Sair);
    });
    EXPECT_EQ(Coluna("TO_CHAR(ROUND(VALOR * 100))", 104), "100000");
}

// An instruction that leaves the title worth nothing makes the list search again when the
// editor closes (the fully rebated title is no longer open); a partial one does not.
TEST_F(EditorTituloAbas, AbatimentoIntegralRefazAPesquisaAoFechar) {
    // Sets a search that finds PR-0001 alone. Until the editor closes after a full rebate, the
    // list must stay the result of this search.
    lista->Abre(0, 0);
    lista->CheckBox1->SetChecked(true);  // open only
    lista->ComboBox2->SetItemIndex(3);   // "="
    lista->Word_Search->SetText("PR-0001");
    lista->B_PesquisaClick(lista->B_Pesquisa);
    ASSERT_EQ(Chaves(), std::vector<int>{104});
    // Opens the editor through the holder and not through Altera, which would call Abre and
    // replace the very search that is being watched.
    const auto abatimento = [&](const char* valor, int integral) {
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            NovaInstrucao(e, "2", valor);
            EXPECT_EQ(e.gerou_abatimento_integral, integral);
            robot.Click(*e.B_Sair);
        });
        lista->B_AlteraClick(nullptr);
    };
    // This title is the sign of a new search: it has the number searched for, but was made after
    // the list was read, so it appears when, and not before, the search runs again.
    Titulo(109, "PR-0001", "P");  // another company's title of the same number, made meanwhile
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 109");
    // 1000,00 less 70,00 leaves 930,00, so the mark stays 0 and the list is not read again: 109 is
    // still missing. The second call takes exactly those 930,00 and leaves zero.
    abatimento("70,00", 0);
    EXPECT_EQ(Chaves(), std::vector<int>{104});
    abatimento("930,00", 1);
    EXPECT_EQ(Coluna("TO_CHAR(ROUND(VALOR * 100))", 104), "0");
    std::vector<int> chaves = Chaves();
    std::sort(chaves.begin(), chaves.end());
    // The text of the search was kept, since the other open titles, with other numbers, are not in
    // the result.
    EXPECT_EQ(chaves, (std::vector<int>{104, 109}));  // searched again: 109 shows
}

// An instruction sent in a remittance or answered in a return shows its file's number and
// date and cannot be deleted; one that was neither can.
TEST_F(EditorTituloAbas, InstrucaoRemetidaOuRetornadaMostraOArquivoENaoSaiDaLista) {
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 4}, {"DESCRICAO", "PROTESTAR"}});
    t.Insert("KORVA_FIN.REMESSA", {{"SEQUENCIAL_REMESSA", 3}, {"NUMERO_REMESSA", 41}, {"DATA", "05/03/2024"}});
    // A second remittance and, below, a second return belong to no instruction here. A join that
    // took the first or last file instead of the instruction's own could show 99 or 09/03/2024.
    t.Insert("KORVA_FIN.REMESSA", {{"SEQUENCIAL_REMESSA", 4}, {"NUMERO_REMESSA", 99}, {"DATA", "06/03/2024"}});
    t.Insert("KORVA_FIN.RETORNO", {{"SEQUENCIAL_RETORNO", 8}, {"DATA", "07/03/2024"}});
    t.Insert("KORVA_FIN.RETORNO", {{"SEQUENCIAL_RETORNO", 9}, {"DATA", "09/03/2024"}});
    const struct {
        int chave;
        // Without a value the column is left out of the insert and stays null, which is how an
        // instruction not yet sent, or not yet answered, looks in the table.
        std::optional<int> remessa, retorno;
    } instrucoes[] = {{501, 3, std::nullopt}, {502, std::nullopt, 8}, {503, std::nullopt, std::nullopt}};
    for (const auto& i : instrucoes) {
        // The row is put together column by column because its columns vary: the three keys and
        // the creation date are in each one, the file's key in those that have it.
        std::vector<std::pair<std::string, db::Value>> linha = {{"SEQUENCIAL_INSTRUCAO_RECEBER", i.chave},
                                                                {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                                {"CODIGO_INSTRUCAO_COBRANCA", 4},
                                                                {"DATA_CRIACAO", "01/03/2024"}};
        if (i.remessa) linha.push_back({"SEQUENCIAL_REMESSA", *i.remessa});
        if (i.retorno) linha.push_back({"SEQUENCIAL_RETORNO", *i.retorno});
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", linha);
    }
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::DataSet* q = e.abas->Q_Instrucao;
        const struct {
            int chave;
            const char* arquivo;
            bool exclui;
        } casos[] = {{501, "41 05/03/2024 | ", false}, {502, " | 8 07/03/2024", false}, {503, " | ", true}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.chave);
            // Locate makes the instruction the current one, and the delete button is set from the
            // current row. It has to be moved for each case before the button is looked at.
            ASSERT_TRUE(q->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", db::Value(c.chave)));
            // Builds "number date | return date", with a blank after a number if there is one. For
            // 501 that is "41 05/03/2024 | ": the remittance shows the number its bank knows, 41,
            // and not its key 3, while the return has its key.
            EXPECT_EQ(q->FieldByName("NUMERO_REMESSA")->DisplayText() + (q->FieldByName("NUMERO_REMESSA")->IsNull() ? "" : " ") +
                          q->FieldByName("DATA_REMESSA")->DisplayText() + " | " +
                          q->FieldByName("SEQUENCIAL_RETORNO")->DisplayText() +
                          (q->FieldByName("SEQUENCIAL_RETORNO")->IsNull() ? "" : " ") +
                          q->FieldByName("DATA_RETORNO")->DisplayText(),
                      c.arquivo);
            // The user may delete instructions, so a disabled button comes from the file: 501 was
            // sent and 502 answered, and 503, with neither, can go.
            EXPECT_EQ(e.abas->B_ExcluiInstrucao->Enabled(), c.exclui);
        }
        robot.Click(*e.B_Sair);
    });
}

// Title 104's commission went with it into 105 and 106 (conversion 7, a type that carries the
// commission, which also kept part of it in 104 itself); conversion 8 of another type and
// another title's conversion 9 do not count.
TEST_F(EditorTituloAbas, ComissaoTransferidaListaOsTitulosDeDestino) {
    // The two types differ in GERAR_ESTORNO_COMISSAO, 2 against 1, and that is what makes type 30
    // carry the commission to the new titles. Conversion 8 uses type 31 and must not add title 107
    // to the list.
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 30}, {"DESCRICAO", "RENEGOCIACAO"}, {"TIPO", "V"},
                                      {"GERAR_ESTORNO_COMISSAO", 2}});
    t.Insert("KORVA_FIN.TIPO_BAIXA", {{"CODIGO_TIPO_BAIXA", 31}, {"DESCRICAO", "CONVERSAO"}, {"TIPO", "V"},
                                      {"GERAR_ESTORNO_COMISSAO", 1}});
    // Each entry is conversion, origin, destination and type. The one from 104 to 104 is the part
    // kept by the title itself, and it is not listed as a title the commission went to.
    for (auto [conversao, origem, destino, tipo] :
         {std::tuple{7, 104, 105, 30}, std::tuple{7, 104, 106, 30}, std::tuple{7, 104, 104, 30},
          std::tuple{8, 104, 107, 31}, std::tuple{9, 100, 108, 30}})
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER", {{"SEQUENCIAL_CONVERSAO", conversao},
                                                      {"SEQUENCIAL_TITULO_ORIGEM", origem},
                                                      {"SEQUENCIAL_TITULO_DESTINO", destino},
                                                      {"TIPO_BAIXA", tipo}});
    for (int chave : {104, 105}) {
        Altera(chave, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            SCOPED_TRACE(chave);
            EXPECT_FALSE(e.abas->Panel_ComissaoTransferida->Visible());
            // The panel is filled and shown when its page is chosen, which is why it is still
            // hidden one line above. It takes the place of the commission grid, so both are
            // checked.
            robot.SelectPage(*e.PageControl1, *e.abas->ts_Comissao);
            if (chave == 104) {
                EXPECT_TRUE(e.abas->Panel_ComissaoTransferida->Visible());
                EXPECT_FALSE(e.abas->grid_Comissao->Visible());
                // One line for each destination with its number and key, and each line, the last
                // one too, ends in a carriage return.
                EXPECT_EQ(e.abas->Label_TitulosTransferidos->Caption(), "CT-0001, chave 105\rCT-0002, chave 106\r");
            } else {
                EXPECT_FALSE(e.abas->Panel_ComissaoTransferida->Visible());  // a destination, not an origin
            }
            // Going to another page puts the grid back and hides the panel. Without that, a title
            // with commissions of its own would be met with the former state.
            robot.SelectPage(*e.PageControl1, *e.abas->ts_Instrucoes);
            EXPECT_FALSE(e.abas->Panel_ComissaoTransferida->Visible());
            EXPECT_TRUE(e.abas->grid_Comissao->Visible());
            robot.Click(*e.B_Sair);
        });
    }
}

// The bordero of each title as "Negociação" shows it: to a bank (with the account credited
// and the bank's product), to a factoring, to a coliged company (neither mark).
TEST_F(EditorTituloAbas, NegociacaoMostraOBorderoEAQuemFoi) {
    t.Exec("UPDATE KORVA_FIN.BANCO SET NOME = 'BRADESCO' WHERE CODIGO_BANCO = 237");
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 95}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "3456"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 951}, {"CODIGO_BANCO", 237},
                                          {"SEQUENCIAL_AGENCIA", 95}, {"NUMERO_CONTA", "77001"}, {"NOME", "DESCONTOS"}});
    t.Insert("KORVA_FIN.PRODUTO_FINANCEIRO", {{"ID_PRODUTO_FINANCEIRO", 2}, {"DESCRICAO", "DESCONTO DE DUPLICATAS"}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 70}, {"RAZAO_SOCIAL", "FOMENTO SUL LTDA"}});
    // Bordero 1 went to a bank, with account 951 and a product. The net value is stored and not
    // worked out by the page; it agrees with the rest: 2000 - 50 - 7,80 - 0 - 1,25 = 1940,95.
    t.Exec("UPDATE KORVA_FIN.BORDERO SET NUMERO_BORDERO = 41, CODIGO_BANCO = 237, SEQUENCIAL_CONTA_CORRENTE = 951, "
           "ID_PRODUTO_FINANCEIRO = 2, TAXA = 2.5, CUSTO_REGISTRO = 3.9, VALOR_BRUTO = 2000, VALOR_JUROS = 50, "
           "VALOR_TARIFA = 7.8, RECOMPRA = 0, OUTRAS_TAXAS = 1.25, VALOR_LIQUIDO = 1940.95 WHERE SEQUENCIAL_BORDERO = 1");
    t.Exec("UPDATE KORVA_FIN.BORDERO SET NUMERO_BORDERO = 42, CODIGO_FACTORING = 70 WHERE SEQUENCIAL_BORDERO = 2");
    // Bordero 3 has both an associated company and a bank. The company settles what it is, so
    // neither mark is set although the bank's name still shows.
    t.Insert("KORVA_FIN.BORDERO", {{"SEQUENCIAL_BORDERO", 3}, {"CODIGO_EMPRESA", 1}, {"NUMERO_BORDERO", 43},
                                   {"CODIGO_EMPRESA_COLIGADA", 2}, {"CODIGO_BANCO", 237}});
    // Two titles in bordero 1, 104 and 100, give the quantity of 2 that the page shows; bordero 3
    // has title 106 alone and shows 1.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 1, RETORNADO_CARTEIRA_COBRANCA = 1 "
           "WHERE SEQUENCIAL_TITULO_RECEBER IN (104, 100)");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 106");
    const struct {
        int titulo;
        std::string linha;
        bool banco, factoring, retornado;
    } casos[] = {  // (the fixture's title 102 is in bordero 2 too)
        {104, "41|2|BRADESCO|||Agência: 3456 - DESCONTOS|2 - DESCONTO DE DUPLICATAS|2,50|3,90|0,00|2.000,00|50,00|7,80|"
              "0,00|1,25|1.940,95", true, false, true},
        {105, "42|2|||FOMENTO SUL LTDA|||||0,00||||||0,00", false, true, false},
        {106, "43|1|BRADESCO|FRIGORIFICO DOIS||||||0,00||||||0,00", false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        Altera(c.titulo, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            db::DataSet* b = e.abas->Q_Bordero;
            ASSERT_EQ(b->RecordCount(), 1);
            std::string linha;
            // The names stand in the order of the pieces of the expected line. Empty fields leave
            // nothing between two bars, except the bank's rate value and the net value, which show
            // 0,00 when there is nothing to work them from.
            for (const char* f : {"NUMERO_BORDERO", "QTD_TITULOS", "NOME_BANCO", "RAZAO_SOCIAL_COLIGADA",
                                  "RAZAO_SOCIAL_FACTORING", "CONTA", "PRODUTO_FINANCEIRO", "TAXA", "CUSTO_REGISTRO",
                                  "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA", "RECOMPRA",
                                  "OUTRAS_TAXAS", "VALOR_LIQUIDO"})
                linha += (linha.empty() ? "" : "|") + b->FieldByName(f)->DisplayText();
            EXPECT_EQ(linha, c.linha);
            EXPECT_EQ(e.abas->CB_Banco->Checked(), c.banco);
            EXPECT_EQ(e.abas->CB_Factoring->Checked(), c.factoring);
            robot.SelectPage(*e.PageControl1, *e.abas->ts_Negociacao);
            // Looked at after the page has been chosen, unlike the two marks above, which are
            // already right when the editor opens.
            EXPECT_EQ(e.abas->CB_RetornadoCarteira->Checked(), c.retornado);
            robot.Click(*e.B_Sair);
        });
    }
}

TEST_F(EditorTituloAbas, InstrucaoSemComplementoNaoEGravada) {
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe_Instrucao", [&](ui::Form& f) {
            auto& i = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe_Instrucao&>(f);
            robot.Replace(*i.DBEdit1, "2");
            robot.Focus(*i.DBEdit2);
            // Type 2 has COMPLEMENTO = 1, and the complement was visited but left empty. The
            // refusal comes before the title is touched, so no value has to be given back.
            robot.ExpectMessage(ui::mtError,
                                "É necessário preencher o complemento para esta instrução! Por Favor verifique! .");
            robot.Click(*i.B_Grava);
            EXPECT_TRUE(f.Visible());  // the editor stays open on a refusal
            // The refused instruction is still being edited, so the exit asks; no discards it. The
            // checks after the dialog find no instruction in the table and the title at its full
            // 1000,00.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*i.B_Sair);
        });
        robot.SelectPage(*e.PageControl1, *e.abas->ts_Instrucoes);
        robot.Click(*e.abas->B_AdicionaInstrucao);
        EXPECT_EQ(Texto("SELECT TO_CHAR(COUNT(*)) FROM KORVA_FIN.INSTRUCAO_TITULO"), "0");
        EXPECT_EQ(Coluna("TO_CHAR(ROUND(VALOR * 100))", 104), "100000");
        robot.Click(*e.B_Sair);
    });
}

TEST_F(EditorTituloAbas, ComentarioLongoSobreviveInteiroAUmaAlteracao) {
    // Longer than the 200 characters the list reads of a comment. A change made from the list's
    // copy would write back a shortened text, and this length makes the loss visible.
    const std::string longo(500, 'c');
    t.Insert("KORVA_FIN.COMENTARIO_TITULO_RECEBER", {{"ID_COMENTARIO_TITULO_RECEBER", 1},
                                                     {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                     {"COMENTARIO", longo},
                                                     {"USUARIO", usuario},
                                                     {"DATA_OCORRENCIA", "10/03/2024 10:00"}});
    // Written by another user and a day later, so it comes first in the list. It serves to refuse
    // the change and, at the end, to show that the deletion took the other comment.
    t.Insert("KORVA_FIN.COMENTARIO_TITULO_RECEBER", {{"ID_COMENTARIO_TITULO_RECEBER", 2},
                                                     {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                     {"COMENTARIO", "de outro"},
                                                     {"USUARIO", "OUTRO"},
                                                     {"DATA_OCORRENCIA", "11/03/2024 10:00"}});
    // Another title's comment is not listed.
    t.Insert("KORVA_FIN.COMENTARIO_TITULO_RECEBER", {{"ID_COMENTARIO_TITULO_RECEBER", 3},
                                                     {"SEQUENCIAL_TITULO_RECEBER", 105},
                                                     {"COMENTARIO", "do outro titulo"},
                                                     {"USUARIO", usuario},
                                                     {"DATA_OCORRENCIA", "12/03/2024 10:00"}});
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* c = e.abas->Q_Comentario;
        robot.SelectPage(*e.PageControl1, *e.abas->ts_Comentarios);
        ASSERT_EQ(c->RecordCount(), 2);
        EXPECT_EQ(c->FieldByName("ID_COMENTARIO_TITULO_RECEBER")->AsInteger(), 2);  // newest first
        // Announced before the click because the current row, the newest, is the other user's. No
        // dialog script is registered for it: the message has to come instead of the editor.
        robot.ExpectMessage(ui::mtInformation,
                            "Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!");
        robot.Click(*e.abas->B_ModificaComentario);
        c->Next();
        EXPECT_EQ(c->FieldByName("COMENTARIO")->AsString().size(), 200u);  // the list carries 200
        robot.OnModal("TF_Acompanhamento_Titulo_Receber", [&](ui::Form& f) {
            auto& a = dynamic_cast<TF_Acompanhamento_Titulo_Receber&>(f);
            // The dialog shows the full 500 characters, so it reads the comment from the table by
            // its key and not from the 200 in the list.
            EXPECT_EQ(a.M_Comentario->Text(), longo);
            EXPECT_FALSE(a.CB_Proximo->Checked());
            EXPECT_FALSE(a.E_Proximo->Enabled());
            robot.Replace(*a.M_Comentario, longo + "!");
            robot.Click(*a.B_Grava);
        });
        robot.Click(*e.abas->B_ModificaComentario);
        // Authors may delete their comments here: the other user's stays.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"BO_PERMITE_USUARIO_EXCLUIR", 1}});
        // The parameters were inserted while the editor was open, so the permission is read when
        // the button is clicked. The row is located again, as the current one may have moved after
        // the change, and deleting from the wrong row would hit the other user's comment.
        ASSERT_TRUE(c->Locate("ID_COMENTARIO_TITULO_RECEBER", db::Value(1)));
        EXPECT_EQ(Texto("SELECT COMENTARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 1"),
                  longo + "!");
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        robot.Click(*e.abas->B_ExcluiComentario);
        robot.Click(*e.B_Sair);
    });
    // The author's comment is gone and the other one is whole. Both are looked for by key, so a
    // deletion that took every comment of the title would fail on the second check.
    EXPECT_EQ(Texto("SELECT TO_CHAR(COUNT(*)) FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 1"),
              "0");
    EXPECT_EQ(Texto("SELECT COMENTARIO FROM KORVA_FIN.COMENTARIO_TITULO_RECEBER WHERE ID_COMENTARIO_TITULO_RECEBER = 2"),
              "de outro");
}

TEST_F(EditorTituloAbas, ObservacaoDaInstrucaoComBarraSoAcimaDe500) {
    // The two sides of the limit: 500 characters still fit without a bar, 501 bring the vertical
    // one. A change of the limit needs both numbers moved together.
    for (auto caso : {std::pair{500, ui::TScrollStyle::ssNone}, std::pair{501, ui::TScrollStyle::ssVertical}}) {
        const int tamanho = caso.first;  // named apart: the lambdas below capture them
        const ui::TScrollStyle barra = caso.second;
        // Both rounds insert key 1, so the first round's row has to go before the second one is
        // stored.
        t.Exec("DELETE FROM KORVA_FIN.INSTRUCAO_TITULO");
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 1},
                                                {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                {"CODIGO_INSTRUCAO_COBRANCA", 2},
                                                {"OBSERVACAO", std::string(size_t(tamanho), 'o')}});
        Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            robot.OnModal("TF_Titulo_Receber_Novo_Observacao_Instrucao", [&](ui::Form& f) {
                auto& o = dynamic_cast<TF_Titulo_Receber_Novo_Observacao_Instrucao&>(f);
                EXPECT_EQ(o.M_Observacao->ScrollBars(), barra) << tamanho;
                EXPECT_TRUE(o.M_Observacao->ReadOnly());
                robot.Click(*o.B_OK);
            });
            // The double click on the grid is called as its handler. It opens the remark of the
            // current instruction, which is the single one of the title, so no row has to be
            // chosen.
            e.abas->grid_InstrucaoDblClick(nullptr);
            robot.Click(*e.B_Sair);
        });
    }
}

// A click on a column title sorts the instructions and the remark lines by that column; the
// instruction dates keep their format.
TEST_F(EditorTituloAbas, TituloDaColunaOrdenaInstrucoesEObservacoes) {
    // The complements run against the keys, B for 601 and A for 602. Sorting by the complement
    // must turn the list round, which a click without effect would not do.
    for (auto [chave, complemento, dia] : {std::tuple{601, "B", "01"}, std::tuple{602, "A", "02"}})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO",
                 {{"SEQUENCIAL_INSTRUCAO_RECEBER", chave},
                  {"SEQUENCIAL_TITULO_RECEBER", 104},
                  {"CODIGO_INSTRUCAO_COBRANCA", 2},
                  {"COMPLEMENTO", complemento},
                  {"DATA", std::string(dia) + "/03/2024"},
                  {"DATA_CRIACAO", std::string(dia) + "/03/2024"}});
    for (auto [chave, dia] : {std::tuple{901, "20"}, std::tuple{902, "05"}})
        t.Insert("KORVA_FIN.TITULO_RECEBER_OBSERVACAO", {{"ID_TITULO_RECEBER_OBSERVACAO", chave},
                                                        {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                        {"OBSERVACAO1", dia},
                                                        {"OBSERVACAO4", "5,00"}});
    // Gives the order of the rows as the keys joined by commas and returns the query to its first
    // row. The date checked after a sort is therefore that of the row now on top.
    auto ordem = [](db::DataSet* q, const char* campo) {
        std::string r;
        for (q->First(); !q->Eof(); q->Next()) r += (r.empty() ? "" : ",") + q->FieldByName(campo)->AsString();
        q->First();
        return r;
    };
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        ui::DBGrid* gi = e.abas->grid_Instrucao;
        EXPECT_EQ(ordem(e.abas->Q_Instrucao, "SEQUENCIAL_INSTRUCAO_RECEBER"), "601,602");
        // The click is made as input of the grid, through Run, and not as a plain call, so that
        // what follows from a user's click happens as it would on the screen.
        ui::input::Run(gi, [&] { gi->UserClickTitle(gi->ColumnByField("COMPLEMENTO")); });
        EXPECT_EQ(ordem(e.abas->Q_Instrucao, "SEQUENCIAL_INSTRUCAO_RECEBER"), "602,601");
        // After the sort 602 is on top, with its own date, and the time is still written. Sorting
        // opens the query again, and a format set on the former fields would be lost with them if
        // it were not set anew.
        EXPECT_EQ(e.abas->Q_Instrucao->FieldByName("DATA")->DisplayText(), "02/03/2024 00:00");
        robot.SelectPage(*e.PageControl1, *e.abas->ts_Observacoes);
        ui::DBGrid* go = e.abas->grid_Observacao;
        EXPECT_EQ(ordem(e.abas->Q_Observacao, "ID_TITULO_RECEBER_OBSERVACAO"), "901,902");
        ui::input::Run(go, [&] { go->UserClickTitle(go->ColumnByField("DIA")); });
        EXPECT_EQ(ordem(e.abas->Q_Observacao, "ID_TITULO_RECEBER_OBSERVACAO"), "902,901");
        robot.Click(*e.B_Sair);
    });
}

// A remark line is written as soon as it is posted (one without its value is dropped) and the
// deletion takes the current line only; another title's line stays.
TEST_F(EditorTituloAbas, ObservacaoGravadaAoPostarEExcluidaSozinha) {
    // A line of title 102 that has a day and no value. It is stored already and is not posted
    // here, so the rule that drops lines without a value must not reach it, nor the deletion
    // below.
    t.Insert("KORVA_FIN.TITULO_RECEBER_OBSERVACAO",
             {{"ID_TITULO_RECEBER_OBSERVACAO", 950}, {"SEQUENCIAL_TITULO_RECEBER", 102}, {"OBSERVACAO1", "10"}});
    // Lists every remark line of the table, of any title, as title:day=value. COALESCE gives '-'
    // for an empty table, so that a table emptied by mistake is not taken for a blank result.
    auto linhas = [&] {
        return Texto(
            "SELECT COALESCE(LISTAGG(SEQUENCIAL_TITULO_RECEBER || ':' || OBSERVACAO1 || '=' || OBSERVACAO4, ',') "
            "WITHIN GROUP (ORDER BY SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1), '-') "
            "FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO");
    };
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.SelectPage(*e.PageControl1, *e.abas->ts_Observacoes);
        db::Query* q = e.abas->Q_Observacao;
        for (auto [dia, valor] : {std::pair{"12", "7,50"}, std::pair{"15", ""}}) {
            robot.Click(*e.abas->B_AdicionaObservacao);
            q->FieldByName("DIA")->SetAsString(dia);
            q->FieldByName("VALOR")->SetAsString(valor);
            // The post writes the line to the table at once; there is no save button in this path.
            // The second line, of day 15, has no value and is taken out of the list at this point.
            q->Post();
        }
        EXPECT_EQ(linhas(), "102:10=,104:12=7,50");
        // One row in the list as well as in the table. A dropped line left in the list would be
        // the current one, and the deletion below would take it instead of day 12's.
        ASSERT_EQ(q->RecordCount(), 1);
        robot.Click(*e.abas->B_ExcluiObservacao);
        EXPECT_EQ(linhas(), "102:10=");
        // The deletion was applied to the table and confirmed in the query. A deletion still
        // pending would be sent again by the next write of a line.
        EXPECT_FALSE(q->UpdatesPending());
        robot.Click(*e.B_Sair);
    });
}

// Each instruction shows its own latest visto and latest approval; a payable title's approval
// history under the same number is not an instruction's.
TEST_F(EditorTituloAbas, InstrucaoMostraSeuVistoESuaAprovacao) {
    for (int chave : {700, 701})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", chave},
                                                {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                {"CODIGO_INSTRUCAO_COBRANCA", 2},
                                                {"DATA_CRIACAO", chave == 700 ? "01/03/2024" : "02/03/2024"}});
    // The two keys are text because they go into the statement as they are, either a number or the
    // word NULL. One of them is filled in each row: the payable title's or the instruction's.
    struct Aprovacao {
        int id;
        const char* pagar;
        const char* instrucao;
        const char *tipo, *usuario, *data;
    } aprovacoes[] = {
        {1, "NULL", "700", "V", "FULANO", "05/03/2024 10:30:00"}, {2, "NULL", "700", "V", "BELTRANO", "06/03/2024 09:15:00"},
        {3, "NULL", "700", "A", "CHEFE", "07/03/2024 08:00:00"},  {4, "NULL", "701", "A", "OUTRO", "08/03/2024 11:00:00"},
        {5, "700", "NULL", "V", "PAGADOR", "09/03/2024 12:00:00"}, {6, "NULL", "700", "R", "REPROVADOR", "10/03/2024 09:00:00"},
    };
    for (const Aprovacao& a : aprovacoes)
        t.Exec(std::string("INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, "
                           "SEQUENCIAL_TITULO_PAGAR, SEQUENCIAL_INSTRUCAO_RECEBER, TIPO, USUARIO, DATA) VALUES (") +
               std::to_string(a.id) + ", " + a.pagar + ", " + a.instrucao + ", '" + a.tipo + "', '" + a.usuario +
               "', TO_DATE('" + a.data + "', 'DD/MM/YYYY HH24:MI:SS'))");
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* q = e.abas->Q_Instrucao;
        // Locates the instruction and joins user and date of its visto, then of its approval, each
        // followed by a bar, so that an absent one is seen as an empty place.
        auto linha = [&](int chave) {
            EXPECT_TRUE(q->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", db::Value(chave)));
            std::string r;
            for (const char* c : {"USUARIO_VISTO", "DATA_VISTO", "USUARIO_APROVACAO", "DATA_APROVACAO"})
                r += q->FieldByName(c)->AsString() + "|";
            return r;
        };
        // For 700 the later visto counts, BELTRANO's of 06/03 and not FULANO's. The approval is
        // CHEFE's: the refusal of type R is newer but is not an approval, and PAGADOR's row
        // belongs to a payable title that happens to have number 700.
        EXPECT_EQ(linha(700), "BELTRANO|06/03/2024 09:15:00|CHEFE|07/03/2024 08:00:00|");
        // Instruction 701 has an approval and no visto. Its first two places stay empty instead of
        // taking the visto of the instruction beside it.
        EXPECT_EQ(linha(701), "||OUTRO|08/03/2024 11:00:00|");
        robot.Click(*e.B_Sair);
    });
}

TEST_F(EditorTituloAbas, LinhasDeObservacaoSemDiaOuValorNaoFicam) {
    // Already stored, with a day and no value, on another title. It is checked at the very end to
    // show that dropping incomplete lines stays within the lines being posted.
    t.Insert("KORVA_FIN.TITULO_RECEBER_OBSERVACAO",
             {{"ID_TITULO_RECEBER_OBSERVACAO", 900}, {"SEQUENCIAL_TITULO_RECEBER", 105}, {"OBSERVACAO1", "01"}});
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        robot.SelectPage(*e.PageControl1, *e.abas->ts_Observacoes);
        db::Query* o = e.abas->Q_Observacao;
        struct Caso {
            const char *dia, *valor;
        } casos[] = {{"10", "150,00"}, {"11", ""}, {"", "20,00"}, {"12", "30,00"}};
        for (const Caso& c : casos) {
            robot.Click(*e.abas->B_AdicionaObservacao);
            o->FieldByName("DIA")->SetAsString(c.dia);
            o->FieldByName("N_NOTA")->SetAsString("5501");
            o->FieldByName("VALOR")->SetAsString(c.valor);
            o->Post();
        }
        EXPECT_EQ(Texto("SELECT LISTAGG(OBSERVACAO1 || '=' || OBSERVACAO4, ' ') WITHIN GROUP (ORDER BY OBSERVACAO1) "
                        "FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 104"),
                  "10=150,00 12=30,00");
        // A changed line is rewritten alone; a deleted one goes alone.
        ASSERT_TRUE(o->Locate("DIA", db::Value("10")));
        // Opens the current line for editing, so the Locate before it chooses the line. The post
        // below writes day 10 anew and leaves day 12 as it was until it is deleted.
        robot.Click(*e.abas->B_ModificaObservacao);
        o->FieldByName("VALOR")->SetAsString("155,00");
        o->Post();
        ASSERT_TRUE(o->Locate("DIA", db::Value("12")));
        robot.Click(*e.abas->B_ExcluiObservacao);
        EXPECT_EQ(Texto("SELECT LISTAGG(OBSERVACAO1 || '=' || OBSERVACAO4, ' ') WITHIN GROUP (ORDER BY OBSERVACAO1) "
                        "FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 104"),
                  "10=155,00");
        robot.Click(*e.B_Sair);
    });
    EXPECT_EQ(Texto("SELECT OBSERVACAO1 FROM KORVA_FIN.TITULO_RECEBER_OBSERVACAO WHERE ID_TITULO_RECEBER_OBSERVACAO = 900"),
              "01");
}

// What happened to title 104, beside the same of title 105 that must not show.
TEST_F(EditorTituloAbas, HistoricoDoTitulo) {
    // Gives both titles the same kinds of records with different values: 250 against 1 in the
    // receipts, 80 against 2 in the cancellations. A page that reads the wrong title shows it in
    // the value even if the count is right.
    for (int titulo : {104, 105}) {
        const bool meu = titulo == 104;
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_RECEBER", {{"ID_RECEBIMENTO_TITULO_RECEBER", titulo * 10},
                                                          {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                          {"DATA_RECEBIMENTO", "12/03/2024"},
                                                          {"VALOR", meu ? 250.0 : 1.0}});
        t.Insert("KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER", {{"ID_CANCELAMENTO_BAIXA", titulo},
                                                          {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                          {"USUARIO", meu ? "CAIXA" : "OUTRO"},
                                                          {"VALOR", meu ? 80.0 : 2.0}});
        t.Insert("KORVA_FIN.CARTEIRA_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_CARTEIRA", meu ? 2 : 1}, {"DATA", "10/03/2024"}});
    }
    // 104's older portfolio was 1; its newest is 2.
    t.Insert("KORVA_FIN.CARTEIRA_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 104}, {"CODIGO_CARTEIRA", 1}, {"DATA", "01/03/2024"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 1}, {"DESCRICAO", "SIMPLES"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 2}, {"DESCRICAO", "DESCONTADA"}});
    t.Exec("UPDATE KORVA_FIN.BORDERO SET DESCRICAO = 'BORDERO ' || SEQUENCIAL_BORDERO");
    // Moves 104 and 100 into bordero 1. Two titles in it give the quantity of 2, which counts the
    // whole bordero and not just the title shown.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_BORDERO = 1 WHERE SEQUENCIAL_TITULO_RECEBER IN (104, 100)");
    // Conversion 7 turned 104 into 105 and 106; conversion 8 is another title's.
    t.Insert("KORVA_FIN.CONVERSAO_TITULO_RECEBER", {{"SEQUENCIAL_CONVERSAO", 7}});
    t.Insert("KORVA_FIN.CONVERSAO_TITULO_RECEBER", {{"SEQUENCIAL_CONVERSAO", 8}});
    // The titles of conversion 7 are one origin and two destinations, and conversion 8 has titles
    // that 104 has nothing to do with. The pages list the items of every conversion the title took
    // part in.
    for (auto [conversao, origem, destino] : {std::tuple{7, 104, 105}, std::tuple{7, 104, 106}, std::tuple{8, 100, 107}})
        t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER", {{"SEQUENCIAL_CONVERSAO", conversao},
                                                      {"SEQUENCIAL_TITULO_ORIGEM", origem},
                                                      {"SEQUENCIAL_TITULO_DESTINO", destino}});
    // Order 600 of title 104 paid agent 3 a commission; order 601 is another title's.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 104}, {"SEQUENCIAL_PEDIDO", 600}});
    for (auto [id, pedido] : {std::pair{1, 600}, std::pair{2, 601}})
        t.Insert("KORVA_FIN.CONTA_CORRENTE_AGENTE", {{"ID_CONTA_CORRENTE_AGENTE", id},
                                                     {"CODIGO_REPRESENTANTE", 3},
                                                     {"SEQUENCIAL_PEDIDO", pedido},
                                                     {"VALOR_COMISSAO", 12.5}});
    // Its kind, the payable title that released it and the order's company; the title's note
    // names the same order again, which lists the entry once still.
    t.Insert("KORVA_FIN.ESPECIE_COMISSAO", {{"ID_ESPECIE_COMISSAO", 7}, {"DESCRICAO", "COMISSAO VENDA"}});
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE_AGENTE SET ID_ESPECIE_COMISSAO = 7, TITULO_LIBERACAO = 'CP-0009'");
    // The order belongs to company 2 and the title to company 1, so the company shown beside the
    // commission tells where it was read from: it must be the order's.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 600}, {"CODIGO_EMPRESA", 2}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 601}, {"CODIGO_EMPRESA", 1}});
    // The same order a second time, now with a note. Joined directly to the relations, the
    // commission would appear twice; the check for one row guards against that.
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
             {{"SEQUENCIAL_TITULO_RECEBER", 104}, {"SEQUENCIAL_NOTA_SAIDA", 77}, {"SEQUENCIAL_PEDIDO", 600}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 105}, {"SEQUENCIAL_PEDIDO", 601}});
    // Another list's key naming conversion 8 is not one of this title's.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, 8)");
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        auto* a = e.abas;
        ASSERT_EQ(a->Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(a->Q_Baixa->FieldByName("VALOR")->AsFloat(), 250.0);
        EXPECT_EQ(a->Q_Baixa->FieldByName("DOCUMENTO")->AsString(), "PR-0001");
        ASSERT_EQ(a->Q_Bordero->RecordCount(), 1);
        EXPECT_EQ(a->Q_Bordero->FieldByName("DESCRICAO")->AsString(), "BORDERO 1");
        EXPECT_EQ(a->Q_Bordero->FieldByName("DESCRICAO_CARTEIRA")->AsString(), "DESCONTADA");
        // Comes with the newest portfolio, DESCONTADA of 10/03, on one row. Joining every
        // portfolio the title has been in would have listed the bordero twice.
        EXPECT_EQ(a->Q_Bordero->FieldByName("QTD_TITULOS")->AsInteger(), 2);
        // The numbers of the title's conversions are kept in CLAUSULA_IN under key 50 and the
        // query reads them from there. The row inserted under key 10 names conversion 8, which
        // would bring its item in if the key were not compared.
        ASSERT_EQ(a->Q_Origem->RecordCount(), 2);  // conversion 7's items, by origin
        EXPECT_EQ(a->Q_Origem->FieldByName("CHAVE")->AsInteger(), 104);
        ASSERT_EQ(a->Q_Destino->RecordCount(), 2);
        EXPECT_EQ(a->Q_Destino->FieldByName("CHAVE")->AsInteger(), 105);
        ASSERT_EQ(a->Q_Comissao->RecordCount(), 1);
        EXPECT_EQ(a->Q_Comissao->FieldByName("ID_CONTA_CORRENTE_AGENTE")->AsInteger(), 1);
        EXPECT_EQ(a->Q_Comissao->FieldByName("RAZAO_SOCIAL")->AsString(), "AGENTE TRES");
        EXPECT_EQ(a->Q_Comissao->FieldByName("CODIGO_EMPRESA")->AsInteger(), 2);
        EXPECT_EQ(a->Q_Comissao->FieldByName("DESCRICAO_ESPECIE_COMISSAO")->AsString(), "COMISSAO VENDA");
        EXPECT_EQ(a->Q_Comissao->FieldByName("TITULO_PAGAR")->AsString(), "CP-0009");
        EXPECT_EQ(a->Q_Comissao->FieldByName("VALOR_COMISSAO")->DisplayText(), "12,50");
        ASSERT_EQ(a->Q_HistCancelamentoBaixa->RecordCount(), 1);
        EXPECT_EQ(a->Q_HistCancelamentoBaixa->FieldByName("USUARIO")->AsString(), "CAIXA");
        robot.Click(*e.B_Sair);
    });
    // A destination of conversion 7 shows it too; an open title without receipts shows none.
    Altera(100, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.abas->Q_Baixa->RecordCount(), 0);
        robot.Click(*e.B_Sair);
    });
    Altera(105, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Title 105 is a destination in conversion 7, and yet both items show, the one that made
        // 106 included: the page lists the conversion as a whole and not the title's own item.
        EXPECT_EQ(e.abas->Q_Origem->RecordCount(), 2);
        robot.Click(*e.B_Sair);
    });
    // A title settled without a receipt shows its own write-off; one with receipts, only those.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('11/03/2024', 'DD/MM/YYYY'), VALOR_RECEBIDO = 990 "
           "WHERE SEQUENCIAL_TITULO_RECEBER IN (102, 104)");
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Now settled, with 990 received by its own columns, 104 still shows one row, the receipt.
        // A row for the write-off beside it would count the same money twice.
        EXPECT_EQ(e.abas->Q_Baixa->RecordCount(), 1);
        robot.Click(*e.B_Sair);
    });
    // A title with no conversion shows none, and key 50 is emptied anyway.
    Altera(102, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Title 102 has the same settlement but no receipt, so one row is made from the title
        // itself. It is marked BAI and takes its value from VALOR_RECEBIDO.
        ASSERT_EQ(e.abas->Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(e.abas->Q_Baixa->FieldByName("ESPECIE")->AsString(), "BAI");
        EXPECT_EQ(e.abas->Q_Baixa->FieldByName("VALOR_LIQUIDO")->AsFloat(), 990.0);
        EXPECT_EQ(e.abas->Q_Origem->RecordCount(), 0);
        EXPECT_EQ(e.abas->Q_Destino->RecordCount(), 0);
        // Looked at while the editor is still open on this title. The conversions of 105, opened
        // before, must have been cleared, or the two pages above would show them for a title that
        // has none.
        EXPECT_EQ(Texto("SELECT TO_CHAR(COUNT(*)) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 50"), "0");
        robot.Click(*e.B_Sair);
    });
}

}  // namespace

// The header's searches by F3 and by button: what each offers (the search dialog's
// statement run here on the fixture) and the chosen code's name filled by its exit.
// Title 104's receipts from each of the settlement's stores, beside title 105's that must not
// show: a bank receipt (its movement's account), a cheque receipt paid by two cheques (the
// first shown), invoice receipts of a cash and of a conversion type, one pending approval
// and one already decided in the workflow.
TEST_F(EditorTituloAbas, RecebimentosDeCadaOrigemESeuTotal) {
    // Index 1 is the national currency, 2 and 3 the two foreign ones that have a column each in
    // the totals. Profit and loss control starts off and is turned on in the second round, because
    // it decides whether a conversion counts as received.
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}, {"MOEDA_ESTRANGEIRA1", 2}, {"MOEDA_ESTRANGEIRA2", 3},
                                    {"CONTROLA_LUCRO_PERDA", 0}});
    for (auto [indice, cifra] : {std::pair{1, "R$"}, std::pair{2, "US$"}, std::pair{3, "EUR"}})
        t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", indice}, {"DESCRICAO", cifra}, {"CIFRA", cifra}});
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 106");
    for (auto [tipo, descricao, procedimento] :
         {std::tuple{3, "BANCO", "B"}, std::tuple{4, "CHEQUE PRE", "C"}, std::tuple{5, "DINHEIRO", "D"},
          std::tuple{6, "CONVERSAO", "V"}})
        t.Insert("KORVA_FIN.TIPO_BAIXA",
                 {{"CODIGO_TIPO_BAIXA", tipo}, {"DESCRICAO", descricao}, {"TIPO", procedimento}, {"RECEBER", 1}});
    // Agency 90 is of the same bank and belongs to no account here. The bank receipt must show
    // 3456, the agency of the movement's account, and not the first one found for the bank.
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 90}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "9999"}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 95}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "3456"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 951}, {"CODIGO_BANCO", 1},
                                          {"SEQUENCIAL_AGENCIA", 95}, {"NUMERO_CONTA", "77001"}});
    for (int titulo : {104, 105}) {
        const int k = titulo - 100;  // 4 or 5: keys apart
        // The movement is of 14/03 and the receipt it pays of 13/03. The list shows both, the
        // receipt's day as DATA and the movement's as DATA_LIQUIDACAO, so they have to differ to
        // be told apart.
        t.Insert("KORVA_FIN.MOVIMENTO_BANCARIO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", k}, {"SEQUENCIAL_CONTA_CORRENTE", 951},
                                                  {"DATA", "14/03/2024"}, {"CODIGO_ESPECIE_MOVIMENTO", "DEP"},
                                                  {"DOCUMENTO", "DEP-" + std::to_string(titulo)}, {"ORIGEM", "R"}});
        // The net value agrees with its parts: 300 + 10 + 2,50 - 5 = 307,50. The list adds the two
        // increases into one column, 12,50.
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO",
                 {{"ID_RECEBIMENTO_TITULO", k}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", k}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                  {"CODIGO_TIPO_BAIXA", 3}, {"VALOR_BRUTO", 300.0}, {"ACRESCIMO1", 10.0}, {"ACRESCIMO2", 2.5},
                  {"DESCONTO1", 5.0}, {"VALOR_LIQUIDO", 307.5}, {"DATA", "13/03/2024"}});
        t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
                 {{"ID_RECEBIMENTO_TITULO_CHEQUE", k}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_TIPO_BAIXA", 4},
                  {"VALOR_BRUTO", 200.0}, {"VALOR_LIQUIDO", 200.0}, {"DATA", "12/03/2024"}});
        for (int c = 0; c < 2; ++c) {
            // Gives 40 and 41 to title 104 and 50 and 51 to 105, and the cheque's number is 8100
            // more. The one shown for 104 is therefore 8140, the first of its two.
            const int cheque = k * 10 + c;
            t.Insert("KORVA_FIN.CHEQUE_PRE", {{"ID_CHEQUE_PRE", cheque}, {"SEQUENCIAL_CHEQUE_PRE", cheque},
                                              {"NUMERO_CHEQUE", 8100 + cheque}, {"CODIGO_BANCO", 237},
                                              {"CODIGO_AGENCIA", "0001"}, {"NUMERO_CONTA", "5555"}, {"VALOR", 100.0}});
            // 105's links come first in the table.
            t.Insert("KORVA_FIN.LINK_RECEBIMENTO_CHEQUE", {{"ID_LINK_RECEBIMENTO_CHEQUE", (titulo == 104 ? 40 : 30) + c},
                                                           {"ID_RECEBIMENTO_TITULO_CHEQUE", k},
                                                           {"SEQUENCIAL_CHEQUE_PRE", cheque}});
        }
        // The remark has 300 characters and the list reads 240 of them; the size is the last piece
        // of the expected line.
        t.Insert("KORVA_FIN.RECEBIMENTO_FATURA",
                 {{"SEQUENCIAL_RECEBIMENTO_FATURA", k}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_TIPO_BAIXA", 5},
                  {"VALOR_BRUTO", 100.0}, {"VALOR_LIQUIDO", 100.0}, {"DATA", "11/03/2024"},
                  {"OBSERVACAO", std::string(300, 'x')}});
        t.Insert("KORVA_FIN.RECEBIMENTO_FATURA",
                 {{"SEQUENCIAL_RECEBIMENTO_FATURA", k + 10}, {"SEQUENCIAL_TITULO_RECEBER", titulo},
                  {"CODIGO_TIPO_BAIXA", 6}, {"VALOR_BRUTO", 40.0}, {"VALOR_LIQUIDO", 40.0}, {"DATA", "10/03/2024"}});
        // Two requests in the workflow for each title. The pending one (P) is listed as awaiting
        // approval; the one already decided (A) is left out.
        for (auto [id, situacao] : {std::pair{k, "P"}, std::pair{k + 10, "A"}})
            t.Insert("KORVA_GER.RECEBIMENTO_FATURA_WF",
                     {{"ID_RECEBIMENTO_FATURA_WF", id}, {"SEQUENCIAL_TITULO_RECEBER", titulo}, {"CODIGO_TIPO_BAIXA", 5},
                      {"VALOR_BRUTO", 50.0}, {"VALOR_LIQUIDO", 50.0}, {"DATA", "15/03/2024"}, {"SITUACAO", situacao},
                      {"USUARIO", "CAIXA2"}});
    }
    // Settled: its own write-off is not listed beside its receipts.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('14/03/2024', 'DD/MM/YYYY'), VALOR_RECEBIDO = 607.5 "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    // One line of text for each receipt, its fields separated by bars. The remark goes in by its
    // size, to show where it is cut without writing out the text. The query is left past its last
    // row.
    auto linhas = [](db::DataSet* q) {
        std::string r;
        for (q->First(); !q->Eof(); q->Next()) {
            for (const char* c : {"DATA", "DATA_LIQUIDACAO", "DESCRICAO_BAIXA", "ESPECIE", "DOCUMENTO", "BANCO", "AGENCIA",
                                  "CONTA", "SITUACAO", "CIFRA", "VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO",
                                  "USUARIO"})
                r += q->FieldByName(c)->DisplayText() + "|";
            r += std::to_string(q->FieldByName("OBSERVACAO")->AsString().size()) + "\n";
        }
        return r;
    };
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::DataSet* b = e.abas->Q_Baixa;
        EXPECT_EQ(linhas(b),
                  "10/03/2024|10/03/2024|CONVERSAO|FAT|PR-0001|0|0|0|Aprovação|R$|40,00|0,00|0,00|40,00||0\n"
                  "11/03/2024|11/03/2024|DINHEIRO|FAT|PR-0001|0|0|0|Aprovação|R$|100,00|0,00|0,00|100,00||240\n"
                  "12/03/2024|12/03/2024|CHEQUE PRE|PRE|8140|237|0001|5555|Aprovação|R$|200,00|0,00|0,00|200,00||0\n"
                  "13/03/2024|14/03/2024|BANCO|DEP|DEP-104|1|3456|77001|Aprovação|R$|300,00|12,50|5,00|307,50||0\n"
                  "15/03/2024|15/03/2024|DINHEIRO|FAT|PR-0001|0|0|0|Aguardando Aprovação|R$|50,00|0,00|0,00|50,00|CAIXA2|0\n");
        // Received: the bank, cheque and cash receipts; a conversion counts only where the
        // installation keeps profit and loss, and a pending receipt never.
        EXPECT_EQ(b->FieldByName("VALOR_RECEBIDO")->DisplayText(), "607,50");
        // The summary has 40,00 more than the value received above: 307,50 + 200,00 + 100,00 is
        // 607,50, and the conversion makes it 647,50. The pending 50,00 is in neither.
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_N")->DisplayText(), "647,50");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_E1")->DisplayText(), "0,00");
        // A national title: the national panel alone, captioned with its symbol; received in
        // no foreign currency, the configured ones' columns are named.
        EXPECT_EQ(e.abas->Label_MoedaNacional->Caption(), "Moeda Nacional (R$) ");
        EXPECT_FALSE(e.abas->P_Cotacao->Visible());
        EXPECT_FALSE(e.abas->P_MoedaEstrangeira->Visible());
        // The symbols come from the configured currencies and not from the title, which has none
        // of them. The blank at the end belongs to the caption.
        EXPECT_EQ(e.abas->Label_LiquidadoE1->Caption() + "|" + e.abas->Label_LiquidadoE2->Caption(),
                  "Liquidado (US$) |Liquidado (EUR) ");
        EXPECT_TRUE(e.abas->db_LiquidoE2->Visible());
        robot.Click(*e.B_Sair);
    });
    // Two settings for the second round: controlling profit and loss makes the conversion count as
    // received, and counting international currencies hides the columns of those in which nothing
    // was received.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_LUCRO_PERDA = 1, CONTA_MOEDA_INTERNACIONAL = 1");
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.abas->Q_Baixa->FieldByName("VALOR_RECEBIDO")->DisplayText(), "647,50");
        // Counting international currencies, a title received in none shows no foreign column.
        EXPECT_FALSE(e.abas->Label_LiquidadoE1->Visible());
        EXPECT_FALSE(e.abas->Label_LiquidadoE2->Visible());
        robot.Click(*e.B_Sair);
    });
    // Closed, the captions are the form's again.
    EXPECT_EQ(lista->Detalhe()->abas->Label_MoedaNacional->Caption(), "Moeda Nacional");
    // The holder keeps its editor after it closes and uses it for the next title. A caption left
    // with a symbol in it would be the starting text of the next one, so closing has to restore
    // it.
    EXPECT_EQ(lista->Detalhe()->abas->Label_LiquidadoE1->Caption(), "Liquidado");
    // A dollar title received in nothing yet (other titles were): counting international
    // currencies, no foreign column.
    Altera(106, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // The panel follows the title's currency and shows; the columns follow what was received,
        // which is nothing so far. The receipts of 105 in the same tables must not bring them up.
        EXPECT_TRUE(e.abas->P_MoedaEstrangeira->Visible());
        EXPECT_FALSE(e.abas->db_LiquidoE1->Visible());
        EXPECT_FALSE(e.abas->db_LiquidoE2->Visible());
        robot.Click(*e.B_Sair);
    });
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTA_MOEDA_INTERNACIONAL = 0");
    // A dollar title's invoice receipts are in dollars; its bank receipt and the receipt the
    // editor kept (the fixture's 100,00) are in reais.
    t.Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    // The cheque receipt was deleted just before, so what moves from 105 to 106 is the bank
    // receipt, both invoice receipts and the two workflow requests. Before this, 106 had the
    // fixture's receipt alone.
    t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_TITULO SET SEQUENCIAL_TITULO_RECEBER = 106 WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_FATURA SET SEQUENCIAL_TITULO_RECEBER = 106 WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    t.Exec("UPDATE KORVA_GER.RECEBIMENTO_FATURA_WF SET SEQUENCIAL_TITULO_RECEBER = 106 WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    Altera(106, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::DataSet* b = e.abas->Q_Baixa;
        std::string cifras;
        for (b->First(); !b->Eof(); b->Next()) cifras += b->FieldByName("ESPECIE")->AsString() + "=" +
                                                         b->FieldByName("CIFRA")->AsString() + " ";
        // In order of date: the conversion of 10/03, the cash of 11/03, the bank of 13/03, the
        // pending one of 15/03, and last the fixture's receipt, which has no date.
        EXPECT_EQ(cifras, "FAT=US$ FAT=US$ DEP=R$ FAT=US$ FAT=R$ ");  // the fourth awaiting approval
        // In reais 307,50 from the bank and the fixture's 100,00. The two invoice receipts, 100,00
        // and 40,00, are in the title's dollars and add up to 140,00 in the first foreign column.
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_N")->DisplayText(), "407,50");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_E1")->DisplayText(), "140,00");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_DOLAR")->DisplayText(), "140,00");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_E2")->DisplayText(), "0,00");
        // A dollar title received in dollars: quotation and dollar panels beside the national
        // one, and only the dollar column.
        EXPECT_TRUE(e.abas->P_Cotacao->Visible());
        EXPECT_TRUE(e.abas->P_MoedaEstrangeira->Visible());
        EXPECT_EQ(e.abas->Label_MoedaEstrangeira->Caption(), "US$");
        EXPECT_TRUE(e.abas->db_LiquidoE1->Visible());
        EXPECT_FALSE(e.abas->db_LiquidoE2->Visible());
        EXPECT_EQ(e.abas->L_ValorE->Caption(), e.MainTable->FieldByName("VALOR")->DisplayText());
        robot.Click(*e.B_Sair);
    });
    // A euro title's invoice receipt is in the second foreign column.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 3 WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    // Receipt 15 is the conversion of 40,00 first made for title 105 (5 + 10). On title 103 it
    // takes that title's currency, now euro, although it was stored without any.
    t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_FATURA SET SEQUENCIAL_TITULO_RECEBER = 103 WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 15");
    Altera(103, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.abas->Q_Baixa->FieldByName("CIFRA")->AsString(), "EUR");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_E2")->DisplayText(), "40,00");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_E1")->DisplayText(), "0,00");
        EXPECT_EQ(e.abas->Q_Resumo->FieldByName("VALOR_LIQUIDO_DOLAR")->DisplayText(), "40,00");  // foreign, together
        robot.Click(*e.B_Sair);
    });
    // A title in a currency the installation does not configure is received in no foreign
    // one: the configured columns show.
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 4}, {"DESCRICAO", "GBP"}, {"CIFRA", "GBP"}});
    // Index 4 is neither the national currency nor one of the two configured foreign ones. The
    // title still shows its own symbol, but no column of the totals belongs to it.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 4 WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    Altera(103, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_EQ(e.abas->Label_MoedaEstrangeira->Caption(), "GBP");
        EXPECT_TRUE(e.abas->db_LiquidoE1->Visible());
        EXPECT_TRUE(e.abas->db_LiquidoE2->Visible());
        robot.Click(*e.B_Sair);
    });
    // A settled title shows its own write-off only while no store has a receipt of it.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('14/03/2024', 'DD/MM/YYYY'), VALOR_RECEBIDO = 1 "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 107");
    // Each case gives title 107 a receipt from one store and no other. The fixture settled it
    // without receipts, so the single row expected is that receipt, and in the last case, without
    // a statement, the title's own write-off.
    const struct {
        const char* nome;
        const char* move;  // the one receipt given to 107
        const char* especie;
    } sozinhos[] = {{"banco", "UPDATE KORVA_FIN.RECEBIMENTO_TITULO SET SEQUENCIAL_TITULO_RECEBER = 107 "
                              "WHERE SEQUENCIAL_TITULO_RECEBER = 106", "DEP"},
                    {"fatura", "UPDATE KORVA_FIN.RECEBIMENTO_FATURA SET SEQUENCIAL_TITULO_RECEBER = 107 "
                               "WHERE SEQUENCIAL_RECEBIMENTO_FATURA = 5", "FAT"},
                    {"cheque", "UPDATE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE SET SEQUENCIAL_TITULO_RECEBER = 107 "
                               "WHERE SEQUENCIAL_TITULO_RECEBER = 104", "PRE"},
                    {"nenhum", nullptr, "BAI"}};
    for (const auto& c : sozinhos) {
        SCOPED_TRACE(c.nome);
        // Takes back whatever the former case gave to 107 before the next one is moved. The
        // statements find their receipts by the title that holds them, so without this a later
        // case would have two receipts, or none to move.
        t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_TITULO SET SEQUENCIAL_TITULO_RECEBER = 106 WHERE SEQUENCIAL_TITULO_RECEBER = 107");
        t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_FATURA SET SEQUENCIAL_TITULO_RECEBER = 106 WHERE SEQUENCIAL_TITULO_RECEBER = 107");
        t.Exec("UPDATE KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE SET SEQUENCIAL_TITULO_RECEBER = 104 "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 107");
        if (c.move) t.Exec(c.move);
        Altera(107, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
            db::DataSet* b = e.abas->Q_Baixa;
            // One row in each case: a receipt found together with BAI would mean that the check
            // for other receipts overlooks that store.
            ASSERT_EQ(b->RecordCount(), 1);
            EXPECT_EQ(b->FieldByName("ESPECIE")->AsString(), c.especie);
            robot.Click(*e.B_Sair);
        });
    }
}

// Takes the place of the search dialog. A test sets the choice, presses F3 or the button, and the
// editor calls the runner installed below, which runs the search's own statement on the test
// database, notes what it would offer and answers with the choice. The editor then fills code and
// name as if the user had chosen.
class PesquisasDoEditor : public EditorTitulo {
protected:
    // What the last search offered, in the order of its statement. It is emptied at each search,
    // so a test has to compare it before the next one.
    std::vector<std::string> ofertados;
    // Read at the moment of the search, so it must be set before the key or the click. Empty
    // stands for a dialog closed without a choice; it keeps its value until a test changes it.
    std::string escolha;
    forms::PesquisaPedido ultimo;

    void SetUp() override {
        EditorTitulo::SetUp();
        // The function holds this fixture by its address and is installed for the whole program.
        // TearDown has to remove it, or a later search would reach a fixture that no longer
        // exists.
        forms::SetPesquisaRunner([this](const forms::PesquisaPedido& p) {
            ultimo = p;
            db::Query q(&t.Database());
            q.SQL().SetText(p.SQL);
            q.Open();
            ofertados.clear();
            // ResultField counts the columns from 1 and Fields from 0, hence the difference of
            // one.
            for (; !q.Eof(); q.Next()) ofertados.push_back(q.Fields(p.ResultField - 1)->AsString());
            // A null value tells the editor that nothing was chosen. The choice is not checked
            // against what was offered; the tests compare the offered list themselves.
            return escolha.empty() ? db::Value() : db::Value(escolha);
        });
        // Customer 8 is no entity; agent 3 is linked to customer 5 but unlinked since, 4 linked.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "SEM ENTIDADE"}});
        t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = 60");
        // Added after the update that gives an entity to the existing agents, so agent 9 has none
        // and is not offered.
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 9}, {"NOME", "AGENTE NOVE"}});
        // The link is still in the table and is ended by its date of exclusion. A filter that
        // asked just for the existence of a link would offer agent 3 to customer 5.
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE",
                 {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 3}, {"DATA_EXCLUSAO", "01/02/2024"}});
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 4}});
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", 6}, {"CODIGO_REPRESENTANTE", 3}});
        // Commitments: 12 inactive, 13 not for finance, 14 non-operational; 11 is of an expense group.
        t.Insert("KORVA_GER.GRUPO_EMPENHO", {{"CODIGO_GRUPO_EMPENHO", 3}, {"TIPO", "I"}});
        t.Insert("KORVA_GER.EMPENHO",
                 {{"CODIGO_EMPENHO", 12}, {"DESCRICAO", "INATIVO"}, {"CODIGO_GRUPO_EMPENHO", 1}, {"ATIVO", 0}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 13},
                                       {"DESCRICAO", "SO CONTABIL"},
                                       {"CODIGO_GRUPO_EMPENHO", 1},
                                       {"TIPO_EMPENHO_FINANCEIRO", 0}});
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 14}, {"DESCRICAO", "ALUGUEIS"}, {"CODIGO_GRUPO_EMPENHO", 3}});
        t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 3}, {"DESCRICAO", "EXTINTO"}, {"ATIVO", 0}});
        t.Exec("UPDATE KORVA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1 WHERE CODIGO_EMPRESA = 1");
        // Company 3 exists but the user works only in 1 and 2.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "OUTRO GRUPO"}});
        // Once the user has rows here, the companies named are the ones offered. Company 3 exists
        // and has no row, so it must be missing from the searches of company and local.
        t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA.USUARIO_EMPRESA", {{"USERNAME", usuario}, {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}, {"CIFRA", "R$"}});
        t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}, {"CIFRA", "US$"}});
        // There is no quotation for today or for the 15th. What asks for either has to fall back
        // to this one, and its five decimals show where a result was rounded.
        t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "12/03/2024"}, {"VALOR", 5.12347}});
        t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}, {"UTILIZA_EMITENTE_TITULO", 1}});
        t.Exec("UPDATE KORVA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1' WHERE USERNAME = USER");
    }
    void TearDown() override {
        // The runner goes first, while the fixture it points to is whole; the base then frees the
        // form.
        forms::SetPesquisaRunner(nullptr);
        EditorTitulo::TearDown();
    }
};

TEST_F(PesquisasDoEditor, CadaCampoOfereceOQuePodeSerUsadoEPreencheONome) {
    struct Caso {
        const char* campo;
        // A pointer to a member, because the table is written before any editor exists: e.*c.edit
        // finds the field once the dialog is open.
        ui::DBEdit* TF_Titulo_Receber_Novo_Detalhe::*edit;
        std::vector<std::string> ofertados;
        const char* escolha;
        const char* coluna;
        const char* nome;
        // Whether the search opens with its box for words. It is so for most of the fields and not
        // for the two short registers, species and currency.
        bool palavra = true;
    };
    using D = TF_Titulo_Receber_Novo_Detalhe;
    // The order offered is part of the check: agent 4, AGENTE QUATRO, stands before 3, AGENTE
    // TRES. The missing codes matter as much: customer 8 without an entity, accounts 11, 12 and
    // 13, cost object 3 and company 3.
    const std::vector<Caso> casos = {
        {"Cliente", &D::E_Cliente, {"5", "6"}, "6", "RAZAO_SOCIAL_CLIENTE", "MERCADO SEIS LTDA"},
        {"Emitente", &D::E_Emitente, {"5", "6"}, "5", "EMITENTE", "MERCADO CINCO LTDA"},
        {"Agente", &D::E_Agente, {"4", "3"}, "4", "RAZAO_SOCIAL_REPRESENTANTE", "AGENTE QUATRO"},
        {"Empenho", &D::E_Empenho, {"10", "14"}, "14", "DESCRICAO_EMPENHO", "ALUGUEIS"},
        {"Objeto", &D::E_ObjetoCusto, {"1", "2"}, "1", "DESCRICAO_OBJETO_CUSTO", "ABATE"},
        {"Empresa", &D::E_Empresa, {"2", "1"}, "1", "RAZAO_SOCIAL_EMPRESA", "FRIGORIFICO UM"},
        {"Local", &D::E_Local, {"2", "1"}, "2", "RAZAO_SOCIAL_EMPRESA_ORIGEM", "FRIGORIFICO DOIS"},
        {"Espécie", &D::E_Especie, {"DM", "NP"}, "NP", "DESCRICAO_ESPECIE_TITULO", "PROMISSORIA", false},
        {"Moeda", &D::E_Moeda, {"2", "1"}, "2", "DESCRICAO_INDICE", "DOLAR", false},
    };
    Altera(102, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* q = lista->Q_Titulo_Receber;
        EXPECT_TRUE(e.E_Emitente->Enabled()) << "the installation uses issuers";
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.campo);
            // Set before the key is pressed, since the runner reads it during the press. The code
            // must then be in the field and its name in the record, which shows that a chosen code
            // goes through the same exit as a typed one.
            escolha = c.escolha;
            robot.Press(*(e.*c.edit), ui::VK_F3);
            EXPECT_EQ(ofertados, c.ofertados);
            EXPECT_EQ(ultimo.WordSearch, c.palavra);
            EXPECT_EQ((e.*c.edit)->Text(), c.escolha);
            EXPECT_EQ(q->FieldByName(c.coluna)->AsString(), c.nome);
        }
        // A search left without a choice changes nothing.
        escolha.clear();
        robot.Click(*e.B_Cliente);
        // Still customer 6, chosen in the first case. Emptying the field on an abandoned search
        // would lose the customer without the clerk having asked for it.
        EXPECT_EQ(e.E_Cliente->Text(), "6");
        // The dollar's quotation of the day shows; the national currency's does not.
        EXPECT_TRUE(e.T_CotacaoDia->Visible());
        // Looks for the sign and the start of the number and not for the whole text, so the date
        // before it and the number of decimals are left open.
        EXPECT_NE(q->FieldByName("COTACAO_DIA")->AsString().find(" - R$ 5"), std::string::npos)
            << q->FieldByName("COTACAO_DIA")->AsString();
        escolha = "1";
        robot.Click(*e.B_Moeda);
        EXPECT_FALSE(e.T_CotacaoDia->Visible());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
}

TEST_F(PesquisasDoEditor, AgentesDoClienteContasDoPlanoUnificadoEObjetosDaConta) {
    // Two settings at once: agents limited to those linked to the title's customer, and the
    // account searched in the unified chart, through the accounting accounts and no longer through
    // the commitments alone.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET FILTRA_AGENTE_TITULO_RECEBER = 1, PLANO_CONTAS_UNIFICADO = 1");
    // Company 1's accounts: 500 (commitment 10) has a child account, 504 (commitment 14)
    // has none and allows cost objects 2 and 3; 505 (commitment 15) is company 2's.
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 15}, {"DESCRICAO", "MATRIZ"}, {"CODIGO_GRUPO_EMPENHO", 1}});
    // Account 503 names 500 as the one above it, so 500 is not of the last level and commitment 10
    // may not be chosen, though it is active and of revenue.
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 500}, {"CODIGO_EMPRESA", 1}, {"CONTA", 10}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 503}, {"CODIGO_EMPRESA", 1}, {"CONTA_SUPERIOR", 500}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 504}, {"CODIGO_EMPRESA", 1}, {"CONTA", 14}, {"POSSUI_CENTRO_CUSTO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 505}, {"CODIGO_EMPRESA", 2}, {"CONTA", 15}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 504}, {"CODIGO_OBJETO_CUSTO", 2}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 504}, {"CODIGO_OBJETO_CUSTO", 3}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 4}, {"DESCRICAO", "CAMARA"}});
    // Cost object 4 is active and allowed, but for account 505. It would be offered for 504 if the
    // search looked at the allowed objects without the account.
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 505}, {"CODIGO_OBJETO_CUSTO", 4}});
    // Company 2's other branch does not make company 1 one; agent 9's link was removed by a user.
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 7}});
    // This link has the user who removed it and no date. Either of the two is enough to end a
    // link, and agent 9 is the case that shows it.
    t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE",
             {{"CODIGO_CLIENTE", 5}, {"CODIGO_REPRESENTANTE", 9}, {"USUARIO_EXCLUSAO", "GERENTE"}});
    // With an entity the agent passes the other condition of the search, so nothing but the
    // removed link keeps 9 out of the list.
    t.Exec("UPDATE KORVA_FIN.REPRESENTANTE SET ID_ENTIDADE = 60 WHERE CODIGO_REPRESENTANTE = 9");
    // Title 102 is of company 1, customer 5, commitment 14.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 14, CODIGO_OBJETO_CUSTO = NULL "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    Altera(102, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        db::Query* q = lista->Q_Titulo_Receber;
        EXPECT_EQ(e.Label_Empenho->Caption(), "Conta Contábil");
        // Only the customer's live links.
        robot.Press(*e.E_Agente, ui::VK_F3);
        EXPECT_EQ(ofertados, (std::vector<std::string>{"4"}));
        // Only last-level accounts of the title's company, then also of the company it is a branch of.
        robot.Press(*e.E_Empenho, ui::VK_F3);
        // Of company 1 just 504, commitment 14, is of the last level. The branch row in the table
        // is for company 7, so company 2's account must not come in through it.
        EXPECT_EQ(ofertados, (std::vector<std::string>{"14"}));
        t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 1}});
        // The same search again in the same editor. Company 1 has become a branch of company 2 in
        // the meantime, and account 505 with commitment 15 is offered too, so the condition is
        // read at each search.
        robot.Press(*e.E_Empenho, ui::VK_F3);
        EXPECT_EQ(ofertados, (std::vector<std::string>{"14", "15"}));
        // The account allows two objects: only its active ones are offered, not another account's.
        escolha = "2";
        robot.Click(*e.B_ObjetoCusto);
        // Account 504 allows objects 2 and 3, but 3 is inactive in the register of cost objects.
        // Being allowed for the account does not bring it back.
        EXPECT_EQ(ofertados, (std::vector<std::string>{"2"}));
        EXPECT_EQ(ultimo.DefaultOperator, 3);
        EXPECT_EQ(q->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString(), "DESOSSA");
        // Without a customer no agent is offered.
        robot.Replace(*e.E_Cliente, "");
        // Leaving the field puts the empty customer into the record, which is where the agent's
        // search takes it from.
        robot.Focus(*e.E_Numero);
        escolha.clear();
        robot.Press(*e.E_Agente, ui::VK_F3);
        EXPECT_TRUE(ofertados.empty());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
}

// Under the unified chart a new title of company 1, which asks for the cost object, is refused
// without one and with an object that is not its account's, nothing written; with one of the
// account's it is saved with it. Account 504 (commitment 14) allows objects 2 and 3.
TEST_F(PesquisasDoEditor, PlanoUnificadoGravaSoOObjetoDeCustoDaConta) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    t.Insert("KORVA_FIS.CONTA_CONTABIL",
             {{"CODIGO_CONTA_CONTABIL", 504}, {"CODIGO_EMPRESA", 1}, {"CONTA", 14}, {"POSSUI_CENTRO_CUSTO", 1}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 504}, {"CODIGO_OBJETO_CUSTO", 2}});
    t.Insert("KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", {{"CODIGO_CONTA_CONTABIL", 504}, {"CODIGO_OBJETO_CUSTO", 3}});
    // Counts the title by its number, to be asked after each refusal: neither may leave a row, and
    // the save that follows must make exactly one.
    const auto quantos = [&] {
        return Texto("SELECT COUNT(*) || '' FROM KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-0300'");
    };
    lista->Abre(0, 0);
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        Digita(e, "AV-0300", "14", "150,00", "18/03/2024");
        robot.ExpectMessage("Objeto de Custo Obrigatório");
        robot.Click(*e.B_Grava);
        EXPECT_EQ(quantos(), "0");
        // Object 1 is active and would do without the unified chart. Account 504 does not allow
        // it, so the second refusal is about the pair of account and object, while the first was
        // about the object missing.
        robot.Replace(*e.E_ObjetoCusto, "1");
        robot.Focus(*e.E_Moeda);
        robot.ExpectMessage(ui::mtError,
                            "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
        robot.Click(*e.B_Grava);
        EXPECT_EQ(quantos(), "0");
        robot.Replace(*e.E_ObjetoCusto, "2");
        robot.Focus(*e.E_Moeda);
        robot.Click(*e.B_Grava);
    });
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    // One row, with object 2 and commitment 14. MAX lets the values stand beside the count in one
    // statement and is exact here because the count shows a single row.
    EXPECT_EQ(Texto("SELECT COUNT(*) || '/' || MAX(CODIGO_OBJETO_CUSTO) || '/' || MAX(CODIGO_EMPENHO) FROM "
                    "KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'AV-0300'"),
              "1/2/14");
}

TEST_F(PesquisasDoEditor, OrigemDescontoECotacaoDeUmTituloNovo) {
    // Turned off here against the fixture's setting. The issuer then depends on the origin: closed
    // for a miscellaneous title and open for a forecast, which may have no customer to stand for
    // it.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_EMITENTE_TITULO = 0");
    // The dollar quoted 0 today: the day's value is yesterday's.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "13/03/2024"}, {"VALOR", 0.0}});
    robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query* q = lista->Q_Titulo_Receber;
        EXPECT_FALSE(e.E_Emitente->Enabled()) << "a miscellaneous title names no issuer here";
        robot.Replace(*e.E_Cliente, "5");
        robot.Focus(*e.E_Numero);
        // A forecast starts without a customer and may name an issuer.
        robot.Select(*e.RG_Origem, 1);
        // Customer 5 was typed just before, so the empty field shows that the change of origin
        // cleared it. Going back to the first origin does not bring it back.
        EXPECT_TRUE(q->FieldByName("CODIGO_CLIENTE")->IsNull());
        EXPECT_TRUE(e.E_Emitente->Enabled());
        robot.Select(*e.RG_Origem, 0);
        EXPECT_FALSE(e.E_Emitente->Enabled());
        // The discount's date is typed only with a discount.
        robot.Focus(*e.E_Desconto);
        EXPECT_FALSE(e.E_DataDesconto->ReadOnly());
        robot.Replace(*e.E_DataDesconto, "14/03/2024");
        // Emptied and not set to zero. On leaving, the field becomes 0, and the date typed one
        // line above goes with it, as a date without a discount would have nothing to apply to.
        robot.Replace(*e.E_Desconto, "");
        robot.Focus(*e.E_Despesas);
        EXPECT_EQ(q->FieldByName("DESCONTO")->AsFloat(), 0);
        EXPECT_TRUE(q->FieldByName("DATA_DESCONTO")->IsNull());
        EXPECT_TRUE(e.E_DataDesconto->ReadOnly());
        robot.Replace(*e.E_Desconto, "2");
        robot.Replace(*e.E_DataDesconto, "14/03/2024");
        robot.Focus(*e.E_Despesas);
        EXPECT_EQ(q->FieldByName("DATA_DESCONTO")->AsString(), "14/03/2024");
        // A dollar title: the value of the day is the quotation of 12/03 (0 on the 13th).
        escolha = "2";
        robot.Click(*e.B_Moeda);
        robot.Replace(*e.E_Valor, "1000,00");
        robot.Focus(*e.E_Multa);
        // Today's quotation exists and is 0, which counts as not quoted. The search goes back to
        // 12/03 and its 5,12347; taking the newest row as it is would make the converted amounts
        // zero.
        EXPECT_DOUBLE_EQ(q->FieldByName("COTACAO_HOJE")->AsFloat(), 5.12347);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL_CONVERTIDO")->AsFloat(), 1000);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    lista->Abre(0, 0);
    lista->B_NovoClick(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// An invoiced title's exchange value is the value typed; any other origin's, the day's index.
TEST_F(PesquisasDoEditor, CambioDeUmTituloNovoFaturadoEOValorDigitado) {
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "13/03/2024"}, {"VALOR", 5.25}});
    // Positions in the group of origins with the exchange value expected of each: 0,
    // miscellaneous, takes the day's 5,25; 2, invoiced, takes the typed 1000,00.
    for (const auto& caso : {std::pair{0, 5.25}, {2, 1000.0}}) {
        const int origem = caso.first;
        const double cambio = caso.second;
        robot.OnModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& e = dynamic_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            db::Query* q = lista->Q_Titulo_Receber;
            robot.Select(*e.RG_Origem, origem);
            escolha = "2";
            robot.Click(*e.B_Moeda);
            robot.Replace(*e.E_Valor, "1000,00");
            robot.Focus(*e.E_Multa);
            EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_CAMBIO")->AsFloat(), cambio) << origem;
            // The day's quotation is the same for both origins, so the difference above comes from
            // the origin and not from another quotation being found.
            EXPECT_DOUBLE_EQ(q->FieldByName("COTACAO_HOJE")->AsFloat(), 5.25) << origem;
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*e.B_Sair);
        });
        lista->Abre(0, 0);
        lista->B_NovoClick(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
}

TEST_F(PesquisasDoEditor, LucroOuPerdaNoIndiceEscolhido) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_LUCRO_PERDA = 1");
    // 1.000,00 open less 250,00 received, in dollars of its due day 15/03 (quoted 12/03).
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = 250 WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.ts_LucroPerda->TabVisible());
        robot.SelectPage(*e.PageControl1, *e.ts_LucroPerda);
        robot.Focus(*e.CB_IndiceLucroPerda);
        // The currencies stand by name, DOLAR before REAL, and not by their codes. The selection
        // of item 0 below depends on this order, which is why a wrong list stops the script here.
        ASSERT_EQ(e.CB_IndiceLucroPerda->ListItems(), (std::vector<std::string>{"DOLAR", "REAL"}));
        e.CB_IndiceLucroPerda->UserSelect(0);
        // The value is worked out when the focus leaves the index. The due day has no quotation,
        // so the last one before it is used.
        robot.Focus(*e.E_DataLucroPerda);
        // 750,00 x 5,12347 = 3.842,6025
        EXPECT_EQ(core::FormatFloat("0.00", lista->Q_Titulo_Receber->FieldByName("VALOR_LUCRO_PERDA")->AsFloat()),
                  "3842,60");
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    Altera(105, [&](TF_Titulo_Receber_Novo_Detalhe& e) { robot.Click(*e.B_Sair); });
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_LUCRO_PERDA = 0");
    Altera(105, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        // Title 105 is opened once with the control on and once with it off. The holder keeps one
        // editor, so the page has to be hidden again at opening and not just left unshown at the
        // start.
        EXPECT_FALSE(e.ts_LucroPerda->TabVisible());
        robot.Click(*e.B_Sair);
    });
}

// What the list works out for each title: what was settled up to today and what was
// cancelled, the boleto batch's reasons and boletos, the value in the profit-and-loss index.
TEST_F(PesquisasDoEditor, ColunasCalculadasDaListaEDocumentoDeOrigem) {
    // Three receipts of title 100 in three stores. By today 100,10 of 12/03 and 0,20 of 13/03 have
    // come in, together 100,30; the 50,00 of 20/03 is still ahead and is left out.
    t.Insert("KORVA_FIN.RECEBIMENTO_FATURA", {{"SEQUENCIAL_RECEBIMENTO_FATURA", 1},
                                              {"SEQUENCIAL_TITULO_RECEBER", 100},
                                              {"VALOR_BRUTO", 100.10},
                                              {"DATA", "12/03/2024"}});
    t.Insert("KORVA_FIN.RECEBIMENTO_TITULO", {{"SEQUENCIAL_MOVIMENTO_BANCARIO", 1},
                                              {"SEQUENCIAL_TITULO_RECEBER", 100},
                                              {"VALOR_BRUTO", 50.0},
                                              {"DATA", "20/03/2024"}});
    t.Insert("KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE", {{"ID_RECEBIMENTO_TITULO_CHEQUE", 1},
                                                     {"SEQUENCIAL_TITULO_RECEBER", 100},
                                                     {"VALOR_BRUTO", 0.20},
                                                     {"DATA", "13/03/2024"}});
    t.Insert("KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER",
             {{"ID_CANCELAMENTO_BAIXA", 1}, {"SEQUENCIAL_TITULO_RECEBER", 100}, {"VALOR", 30.10}});
    // With the one before it, 30,10 + 19,91 = 50,01 cancelled for title 100. The next row is title
    // 107's, whose 7,00 must stay in its own line.
    t.Insert("KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER",
             {{"ID_CANCELAMENTO_BAIXA", 2}, {"SEQUENCIAL_TITULO_RECEBER", 100}, {"VALOR", 19.91}});
    t.Insert("KORVA_FIN.CANCELAMENTO_BAIXA_RECEBER",
             {{"ID_CANCELAMENTO_BAIXA", 3}, {"SEQUENCIAL_TITULO_RECEBER", 107}, {"VALOR", 7.0}});
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 100}});
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 2}, {"SEQUENCIAL_TITULO_RECEBER", 107}});
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 3}, {"SEQUENCIAL_TITULO_RECEBER", 107}});
    {
        // Committed in a block of its own, so the transaction has ended before the list is opened
        // and the two reasons can be counted there.
        db::Transaction tr(t.Database());
        lista->InsereInconsistencia(100, "Não foi informado a Conta Corrente no Título a Receber!");
        lista->InsereInconsistencia(100, "Não é permitido gerar boleto de títulos liquidados!");
        tr.Commit();
    }
    // 105 keeps a profit in dollars; 106's profit-and-loss index is its own.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_LUCRO_PERDA = 10, CODIGO_INDICE_LUCRO_PERDA = 2, "
           "CODIGO_INDICE = 1, VALOR_RECEBIDO = 100 WHERE SEQUENCIAL_TITULO_RECEBER = 105");
    // The title's currency and its profit-and-loss index are both the dollar. There is nothing to
    // convert, so its 1000,00 must come out unchanged and not multiplied by the quotation.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR_LUCRO_PERDA = 10, CODIGO_INDICE_LUCRO_PERDA = 2, "
           "CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 106");
    lista->Abre(0, 0);
    db::Query* q = lista->Q_Titulo_Receber;
    // Reads the named columns of one title into a line: '-' for a null, texts as they are, and
    // numbers with two decimals, counts too, hence "2,00" for two reasons.
    auto linha = [&](int chave, const char* colunas) {
        EXPECT_TRUE(q->Locate("CHAVE", db::Value(chave))) << chave;
        std::string s;
        for (const std::string& c : core::SplitString(colunas, " "))
            s += (s.empty() ? "" : " ") + (q->FieldByName(c)->IsNull() ? std::string("-")
                                           : q->FieldByName(c)->DataType() == db::FieldType::String
                                               ? q->FieldByName(c)->AsString()
                                               : core::FormatFloat("0.00", q->FieldByName(c)->AsFloat()));
        return s;
    };
    const char* colunas = "VALOR_RECEBIDO_GRID VALOR_CANCELADO QTDE_INCONSISTENCIAS QTDE_BOLETOS GERADO";
    // Today's receipts count, the one of the 20th not yet.
    EXPECT_EQ(linha(100, colunas), "100,30 50,01 2,00 1,00 Não");
    // Title 107 has boletos and no reason against them, so it reads Sim. Title 100 has a boleto
    // too, but its two reasons make it Não, and 104 is Não for having no boleto.
    EXPECT_EQ(linha(107, colunas), "0,00 7,00 0,00 2,00 Sim");
    EXPECT_EQ(linha(104, colunas), "0,00 0,00 0,00 0,00 Não");
    // 900,00 open x 5,12347 = 4.611,123
    EXPECT_EQ(linha(105, "VALOR_TOTAL_CONVERTIDO DESCRICAO_INDICE"), "4611,12 REAL");
    EXPECT_EQ(linha(106, "VALOR_TOTAL_CONVERTIDO DESCRICAO_INDICE"), "1000,00 DOLAR");
    // The dollar quoted 0 today: the list's quotation of the day is yesterday's.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", "13/03/2024"}, {"VALOR", 0.0}});
    lista->Abre(0, 106);
    EXPECT_DOUBLE_EQ(q->FieldByName("COTACAO_HOJE")->AsFloat(), 5.12347);
    // An invoiced title shows the note it came from.
    Altera(100, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_TRUE(e.T_Documento->Visible());
        // Title 100 has two relations, one of them without a note. The document shown is the one
        // that has it.
        EXPECT_EQ(e.Q_Documento->FieldByName("NUMERO_DOCUMENTO")->AsString(), "5501");
        robot.Click(*e.B_Sair);
    });
    Altera(104, [&](TF_Titulo_Receber_Novo_Detalhe& e) {
        EXPECT_FALSE(e.T_Documento->Visible());
        robot.Click(*e.B_Sair);
    });
}

// The boleto actions' statements: the title's stored boletos newest first, its
// value-changing instructions once it has a boleto, and whether it came from a boleto's
// substitution or supplement.
TEST_F(EditorTitulo, ConsultasDasAcoesDeBoleto) {
    namespace sql = U_Titulo_Receber_Novo_Detalhe_sql;
    // Runs a statement of the editor by itself. Its lines are joined with line breaks, the title
    // is given as the parameter, and the values of one column come back separated by blanks, in
    // the order of the statement; no rows give an empty text.
    auto coluna = [&](const std::vector<std::string>& texto, int titulo, const char* campo) {
        db::Query q(&t.Database());
        std::string s;
        for (const std::string& l : texto) s += l + "\n";
        q.SQL().SetText(s);
        q.ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(titulo);
        q.Open();
        std::string r;
        for (; !q.Eof(); q.Next()) r += (r.empty() ? "" : " ") + q.FieldByName(campo)->AsString();
        return r;
    };
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 1}, {"SEQUENCIAL_TITULO_RECEBER", 100},
                                                 {"ORIGEM", "A"}, {"DATA_CRIACAO", "01/03/2024"}});
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 2}, {"SEQUENCIAL_TITULO_RECEBER", 100},
                                                 {"ORIGEM", "M"}, {"DATA_CRIACAO", "05/03/2024"}});
    t.Insert("KORVA_FIN.TITULO_RECEBER_BOLETO", {{"ID_TITULO_RECEBER_BOLETO", 3}, {"SEQUENCIAL_TITULO_RECEBER", 104},
                                                 {"ORIGEM", "M"}, {"DATA_CRIACAO", "06/03/2024"}});
    // The newer boleto, of 05/03, comes first and has origin M, shown as Manual; the older, with
    // A, is shown as Faturamento. Title 104's boleto is newer than both and must not appear.
    EXPECT_EQ(coluna(sql::qryTituloReceberBoleto, 100, "DESCRICAO_ORIGEM"), "Manual Faturamento");
    // Type 1 lowers the value; 2 changes the value but takes a complement, 3 does not
    // change the title, 4 changes the due date. Title 105 has type 1 but no boleto.
    const struct {
        int codigo;
        const char *campo, *complemento;
        int atualiza;
    } tipos[] = {{1, "V", "N", 1}, {2, "V", "S", 1}, {3, "V", "N", 0}, {4, "D", "N", 1}};
    for (const auto& c : tipos)
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", c.codigo},
                                                   {"CAMPO_MODIFICACAO", c.campo},
                                                   {"TIPO_COMPLEMENTO", c.complemento},
                                                   {"ATUALIZA_TITULO", c.atualiza}});
    // Raised before each insert, so the keys run from 1 to 6 in the order of the list: key 1 is
    // type 1 on title 100, the one that must be found.
    int chave = 0;
    for (auto [titulo, tipo] : std::vector<std::pair<int, int>>{{100, 1}, {100, 2}, {100, 3}, {100, 4}, {104, 4}, {105, 1}})
        t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", ++chave},
                                                {"SEQUENCIAL_TITULO_RECEBER", titulo},
                                                {"CODIGO_INSTRUCAO_COBRANCA", tipo}});
    EXPECT_EQ(coluna(sql::Q_InstrucaoValor, 100, "SEQUENCIAL_INSTRUCAO_RECEBER"), "1");
    // Title 104 has a boleto, but its instruction changes the due date and not the value. The next
    // line is the opposite: the right type on title 105, which has no boleto.
    EXPECT_EQ(coluna(sql::Q_InstrucaoValor, 104, "SEQUENCIAL_INSTRUCAO_RECEBER"), "");
    EXPECT_EQ(coluna(sql::Q_InstrucaoValor, 105, "SEQUENCIAL_INSTRUCAO_RECEBER"), "");
    // 104 came from a boleto's substitution; 105 from an ordinary conversion; 100 was converted.
    t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER",
             {{"SEQUENCIAL_CONVERSAO", 7}, {"SEQUENCIAL_TITULO_ORIGEM", 100}, {"SEQUENCIAL_TITULO_DESTINO", 104}, {"ORIGEM", "B"}});
    t.Insert("KORVA_FIN.ITEM_CONVERSAO_RECEBER",
             {{"SEQUENCIAL_CONVERSAO", 8}, {"SEQUENCIAL_TITULO_ORIGEM", 100}, {"SEQUENCIAL_TITULO_DESTINO", 105}, {"ORIGEM", "C"}});
    EXPECT_EQ(coluna(sql::Q_VerficaConversao, 104, "SEQUENCIAL_CONVERSAO"), "7");
    EXPECT_EQ(coluna(sql::Q_VerficaConversao, 105, "SEQUENCIAL_CONVERSAO"), "");
    // Title 100 is the origin of both conversions and the destination of none. The question is
    // what a title came from, so its own conversion does not count.
    EXPECT_EQ(coluna(sql::Q_VerficaConversao, 100, "SEQUENCIAL_CONVERSAO"), "");
}

namespace {

// The instruction editor's search offers the types shown on receivable titles that the user
// may give: neither a type hidden from titles nor one given only by another user.
TEST(PesquisaInstrucaoTitulo, OffersTheVisibleTypesTheUserMayGive) {
    // A database of its own and none of the title fixture's rows: the statement needs the
    // instruction types and their users, and nothing else.
    testing_db::TestDatabase t;
    for (const auto& [codigo, descricao, visivel] :
         {std::tuple{1, "PROTESTAR", 1}, std::tuple{2, "OCULTA", 0}, std::tuple{3, "DE OUTRO", 1}})
        t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", codigo}, {"DESCRICAO", descricao},
                                                  {"VISIVEL_TITULO_RECEBER", visivel}});
    // A type with users listed may be given by those users. Type 3 lists another one and is left
    // out, while type 1 lists nobody and may be given by everyone.
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA_USUARIO", {{"CODIGO_INSTRUCAO_COBRANCA", 3}, {"USERNAME", "OUTRO"}});
    db::Query q(&t.Database());
    // The statement is kept as a list of texts, and the first of them is the whole search.
    q.SQL().SetText(U_Titulo_Receber_Novo_Detalhe_Instrucao_sql::PesquisaInstrucao.front());
    q.Open();
    std::vector<std::string> ofertados;
    for (; !q.Eof(); q.Next()) ofertados.push_back(q.FieldByName("Descrição")->AsString());
    EXPECT_EQ(ofertados, std::vector<std::string>{"PROTESTAR"});
}

}  // namespace
