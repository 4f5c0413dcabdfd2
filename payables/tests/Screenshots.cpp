// Renders the payable-title editor as a real window (offscreen Qt) on a title of a purchase
// invoice with a fine, interest and a favoured party, on its two tabs, and saves one PNG
// each into the folder given, to be looked at:
//   korva_payables_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "testing/db/DatabaseFixture.h"
#include "payables/Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/instalments/U_GerarParcelasContasPagar.h"
#include "payables/modality/ModalidadesTitulo.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Config_Boleto.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/banks/U_Detalhe_Banco_Cheque.h"
#include "payables/banks/U_TipoCodBar.h"

namespace {

// Fills the empty database with what the editor needs before it is opened: company, currency,
// species, user rights, supplier and favoured party, bank, one title and its cost lines. Rows that
// others refer to go in first. Rows for the occurrence, conversion, payment, invoice and modality
// tabs are left to main, which inserts them just before it opens each tab.
void Dados(testing_db::TestDatabase& t) {
    t.Database().Session().SetCompany(db::Value(1));
    // The rows that grant rights must name the account the connection really uses, so the name is
    // read from the database and not written here. It goes into the species permission, the
    // employee's USERNAME and the title's USUARIO_CRIACAO; trimming and upper-casing keep the
    // three equal.
    const std::string usuario = core::UpperCase(core::Trim(t.Scalar("SELECT USER FROM DUAL").Text()));
    // Index 1 is the national currency and the one title 1 is in. Index 2 is the foreign one,
    // carried by the two titles that main converts.
    t.Insert("KORVA.CONFIG_KORVA", {{"MOEDA_NACIONAL", 1}, {"MOEDA_ESTRANGEIRA1", 2}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}, {"CIFRA", "R$"}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CODIGO_INDICE", 1}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 10}, {"CODIGO_ESPECIE", "DUP"},
                                          {"DESCRICAO", "DUPLICATA"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 10}, {"USUARIO", usuario}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_PAGAR", 1}});
    // Each party is an entity plus a supplier that points at it: entity 1000 with supplier 100 is
    // the creditor, entity 1030 with supplier 103 the favoured party. The account and the title
    // below refer to them by different numbers, the account by entity and the title by supplier,
    // so both pairs must stay in step.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1000}, {"CODIGO_ENTIDADE", 1000}, {"NOME", "CARNES SUL"}, {"ATIVA", 1}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 1030}, {"CODIGO_ENTIDADE", 1030}, {"NOME", "FAVORECIDA"}, {"ATIVA", 1}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 100}, {"RAZAO_SOCIAL", "CARNES SUL LTDA"},
                                      {"ID_ENTIDADE", 1000}, {"CGC", "88.777.666/0001-55"}, {"TIPO_PESSOA", "J"}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 103}, {"RAZAO_SOCIAL", "TRANSPORTES FAVORECIDA ME"},
                                      {"ID_ENTIDADE", 1030}, {"CGC", "123.456.789-09"}, {"TIPO_PESSOA", "F"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
    // The account belongs to the creditor's entity 1000 but pays out to entity 1030. Title 1 names
    // this account (2) together with supplier 103, so its two references lead to the same favoured
    // party.
    t.Insert("KORVA_FIN.CONTA_CORRENTE_ENTIDADE",
             {{"ID_CONTA_CORRENTE_ENTIDADE", 2}, {"ID_ENTIDADE", 1000}, {"ID_ENTIDADE_FAVORECIDO", 1030},
              {"CODIGO_BANCO", 1}, {"AGENCIA", "3064"}, {"DIGITO_AGENCIA", "X"}, {"CONTA", "998877"},
              {"DIGITO_CONTA", "1"}, {"TIPO_PESSOA_FAVORECIDO", "F"}});
    // The charges agree with the value of 1300: a fine of 2 per cent gives 1300 x 0.02 = 26, and
    // interest of 1 per cent gives 1300 x 0.01 = 13. Change the value and MULTA and MORA_DIARIA
    // must change too. The title already names purchase invoice 500, whose own row main inserts
    // before opening the invoice tab.
    t.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
           "NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_FORNECEDOR, VALOR, "
           "CODIGO_INDICE, USUARIO_CRIACAO, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, SITUACAO_APROVACAO, "
           "MODALIDADE_PAGAMENTO, TIPO_DESCONTO, JUROS_MULTA, MULTA, JUROS_MORA, MORA_DIARIA, CODIGO_FAVORECIDO, "
           "ID_CONTA_CORRENTE_ENTIDADE, OBSERVACAO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 1, 1, '7788', '7788', 10, 'M', "
           "100, 1300, 1, '" + usuario + "', TO_DATE('13/03/2024', 'DD/MM/YYYY'), TO_DATE('10/04/2024', 'DD/MM/YYYY'), "
           "TO_DATE('10/04/2024', 'DD/MM/YYYY'), 'N', '00', 'P', 2, 26, 1, 13, 103, 2, "
           "'Compra de gado, nota 7788', 500)");
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 50}, {"DESCRICAO", "COMPRA DE GADO"}});
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 51}, {"DESCRICAO", "FRETES"}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 7}, {"DESCRICAO", "ABATE"}});
    // The user's cost object of the commitment in company 1: the line dialog checks it on show.
    t.Insert("KORVA_GER.OBJETO_CUSTO_FUNCIONARIO", {{"CODIGO_OBJETO_CUSTO", 7}, {"CODIGO_FUNCIONARIO", 1}});
    // Ties commitment 50 in company 1 to cost object 7, the same object given to employee 1 above
    // and used by the first cost line. Commitment 51 gets no such row, and its cost line has no
    // cost object.
    t.Insert("KORVA_GER.EMPENHO_CONTA", {{"ID_EMPENHO_CONTA", 1}, {"CODIGO_EMPENHO", 50}, {"CODIGO_EMPRESA", 1},
                                         {"CODIGO_OBJETO_CUSTO", 7}});
    // The two lines allocate 1000 + 200 = 1200 of the title's 1300, so the allocation page is
    // pictured with 100 still to distribute.
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                              {"CODIGO_EMPENHO", 50}, {"CODIGO_OBJETO_CUSTO", 7}, {"VALOR", 1000.00}});
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 2}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                              {"CODIGO_EMPENHO", 51}, {"VALOR", 200.00}});
}

}  // namespace

// Runs as one long script: it seeds the database, opens the title in edit, then for each tab or
// window inserts the rows it needs, opens it, takes the picture and hides it again. Later steps
// rely on rows and open edits left by earlier ones, so a block can't be moved without checking
// what it reads. An error reported to the application is counted and the run goes on, so one run
// can report several.
int main(int argc, char** argv) {
    // The last argument, 0, keeps a platform already set in the environment, so the windows can be
    // put on a real screen from outside. It has to come before the QApplication is built, because
    // Qt chooses its platform there.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::string dir = argc > 1 ? argv[1] : ".";
    std::filesystem::create_directories(dir);
    QApplication app(argc, argv);
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    // falhas collects both reported errors and pictures that were not saved, and decides the exit
    // code; n numbers the pictures.
    int falhas = 0, n = 0;
    // Exceptions that reach the application's handler would otherwise pass unseen in a run without
    // a user. Counting them makes the exit code 1 even when the picture itself was saved.
    ui::Application->OnException = [&](ui::Component*, const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        ++falhas;
    };
    // Lets pending Qt events run first, so that the window has been laid out and painted before it
    // is captured. The number is taken before saving, so the files sort in the order of the run
    // and a failed picture leaves a gap in the sequence: the first is
    // 01-TF_Titulo_Pagar_Detalhe.png. Saved paths go to standard output, failures to standard
    // error.
    auto foto = [&](ui::Form& f, const char* nome) {
        qt_test::Pump();
        char prefixo[16];
        std::snprintf(prefixo, sizeof prefixo, "%02d-", ++n);
        const std::string path = (std::filesystem::path(dir) / (prefixo + std::string(nome) + ".png")).string();
        if (ui_qt::SaveScreenshot(f, path)) std::printf("%s\n", path.c_str());
        else {
            std::fprintf(stderr, "not saved: %s\n", path.c_str());
            ++falhas;
        }
    };
    // The day the title is seen on: four weeks before its due date.
    core::SetClock([] { return core::EncodeDateTime(2024, 3, 13, 10, 0, 0); });
    {
        // Declared before the forms in this block, so it is destroyed after them and their queries
        // still have a database while they close. The block itself ends before main returns, while
        // the QApplication still exists.
        testing_db::TestDatabase t;
        Dados(t);
        TF_Titulo_Pagar lista(ui::Application, {});
        lista.AbreTitulos(1, 0);
        TF_Titulo_Pagar_Detalhe& d = *lista.F_Titulo_Pagar_Detalhe;
        d.AtivaOuDesativa = true;
        // The title row stays in edit from here until the Cancel near the end. The editor's pages
        // are pictured over this open edit, and cancelling it drops whatever the windows wrote
        // into the row.
        lista.Q_TituloPagar->Edit();
        d.Show();
        foto(d, "TF_Titulo_Pagar_Detalhe");
        d.PageControl1->SetActivePage(d.tbFavorecido);
        foto(d, "TF_Titulo_Pagar_Detalhe-Favorecido");
        d.PageControl1->SetActivePage(d.TabSheet2);
        d.AbreCusto();
        foto(d, "TF_Titulo_Pagar_Detalhe-Distribuicao");
        TF_Titulo_Pagar_Detalhe_Custo& c = *d.F_Titulo_Pagar_Detalhe_Custo;
        // The dialog is given the allocation query and the title's total before it is shown, since
        // it already checks its line while showing. The total repeats the 1300 of the seeded
        // title.
        c.MainTable = d.Q_Custo_Titulo_Pagar;
        c.valorTitulo = 1300;
        c.Show();
        foto(c, "TF_Titulo_Pagar_Detalhe_Custo");
        c.Hide();
        TF_GerarParcelasContasPagar& p = *d.F_GerarParcelasContasPagar;
        // The amounts are typed as a user would type them, in Brazilian format: the dot separates
        // thousands and the comma decimals, so this is one thousand three hundred.
        p.edtParcelas->SetText("3");
        p.edtValorParcela->SetText("1.300,00");
        // The element type is spelled out because the list mixes labels and edits; a bare braced
        // list of different pointer types would not compile in this loop.
        for (ui::Control* x : std::initializer_list<ui::Control*>{p.lblValorTotalParcela, p.edtValorTotalParcela,
                                                                 p.lblValorContrato, p.edtValorContrato})
            x->SetVisible(false);
        p.edtDataInicial->SetDate(core::EncodeDate(2024, 4, 10));
        p.Show();
        // The origin is chosen after the window is shown, and its click handler is then called
        // directly, so that the window's reaction to the choice is in the picture.
        p.rgOrigem->SetItemIndex(1);
        p.rgOrigemClick(p.rgOrigem);
        foto(p, "TF_GerarParcelasContasPagar");
        p.Hide();

        // The two occurrence types serve different pictures. Type 1 is used by the history row
        // below, whose complement is a date in text form, 10/05/2024; type 2 is the one entered
        // later in the occurrence window. Both go in before AbreOcorrencias runs.
        t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 1}, {"DESCRICAO", "PRORROGAÇÃO DE VENCIMENTO"},
                                                {"COMPLEMENTO", 1}, {"TIPO_COMPLEMENTO", "D"}, {"ATUALIZA_TITULO", 1}});
        t.Insert("KORVA_FIN.OCORRENCIA_PAGAR", {{"ID_OCORRENCIA_PAGAR", 2}, {"DESCRICAO", "PROTESTO"},
                                                {"COMPLEMENTO", 1}, {"TIPO_COMPLEMENTO", "C"}, {"CAMPO_MODIFICACAO", "U"}});
        t.Insert("KORVA_FIN.HISTORICO_OCORRENCIA",
                 {{"ID_HISTORICO_OCORRENCIA", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"ID_OCORRENCIA_PAGAR", 1},
                  {"DATA", core::EncodeDate(2024, 3, 12)}, {"USUARIO", "MARIA"}, {"COMPLEMENTO", "10/05/2024"},
                  {"OBSERVACAO", "Fornecedor pediu prorrogação por atraso na entrega do lote 2241."},
                  {"DATA_CRIACAO", core::EncodeDateTime(2024, 3, 12, 9, 30, 0)}});
        // The attachments go through the module's own routine and not through a plain insert, so
        // they are stored the way the program stores them. They must be there before AbreAnexos is
        // called.
        anexos::GravaAnexo({0, 1, "Boleto do fornecedor", "boleto-2241.pdf", std::string("%PDF-1.4")});
        anexos::GravaAnexo({0, 1, "Nota fiscal digitalizada", "nf-2241.jpg", std::string("jpg")});
        d.PageControl1->SetActivePage(d.TabSheet5);
        d.AbreOcorrencias();
        foto(d, "TF_Titulo_Pagar_Detalhe-Ocorrencias");
        d.PageControl1->SetActivePage(d.tabAnexos);
        d.AbreAnexos();
        foto(d, "TF_Titulo_Pagar_Detalhe-Anexos");
        // The title as the destination of a conversion of two dollar titles.
        for (const auto& [chave, numero, valor] :
             {std::tuple{2, "USD-0901", 900.00}, std::tuple{3, "USD-0902", 650.00}})
            t.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                   "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_FORNECEDOR, VALOR, CODIGO_INDICE, "
                   "DATA_EMISSAO, DATA_VENCIMENTO) SELECT " + std::to_string(chave) + ", CODIGO_EMPRESA, "
                   "CODIGO_EMPRESA_LOCAL, '" + numero + "', SEQUENCIAL_ESPECIE_TITULO, 'D', CODIGO_FORNECEDOR, " +
                   std::to_string(valor) + ", 2, DATA_EMISSAO - 30, DATA_VENCIMENTO - 20 FROM KORVA_FIN.TITULO_PAGAR "
                   "WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        // The conversion's date and company are copied from title 1, so the header stays in line
        // with the destination title if the seeded data changes.
        t.Exec("INSERT INTO KORVA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, DATA, CODIGO_EMPRESA) "
               "SELECT 1, DATA_EMISSAO, CODIGO_EMPRESA FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1");
        // Titles 2 and 3 are the origins and title 1 the destination of both items. The item
        // values are in the destination's currency: 650 + 650 = 1300, the whole of title 1, while
        // the origin titles carry 900 and 650 in index 2.
        t.Exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
               "SEQUENCIAL_TITULO_DESTINO, VALOR) SELECT 1, 2, 1, 650 FROM DUAL UNION ALL SELECT 1, 3, 1, 650 FROM DUAL");
        d.AbreConversao();
        d.PageControl1->SetActivePage(d.tbs_Conversao);
        foto(d, "TF_Titulo_Pagar_Detalhe-Conversao");
        // Two payments from the bank, one reversed, and a return note's abatement.
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 9}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "3064"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 5}, {"CODIGO_BANCO", 1},
                                              {"NUMERO_CONTA", "12345-6"}, {"SEQUENCIAL_AGENCIA", 9}});
        // The three movements play different parts: 1 is the payment that stands, 2 the payment
        // that is reversed, and 3 the movement that reverses it. Only 1 has a reconciliation date;
        // the empty db::Value leaves the column null for the others. The rows below refer to these
        // numbers.
        for (const auto& [m, dia, especie, doc, conciliado] :
             {std::tuple{1, 5, "CH", "000123", true}, std::tuple{2, 6, "TED", "T-77", false},
              std::tuple{3, 9, "EST", "E-1", false}})
            t.Insert("KORVA_FIN.MOVIMENTO_BANCARIO",
                     {{"SEQUENCIAL_MOVIMENTO_BANCARIO", m}, {"SEQUENCIAL_CONTA_CORRENTE", 5},
                      {"DATA", core::EncodeDate(2024, 3, dia)}, {"CODIGO_ESPECIE_MOVIMENTO", especie},
                      {"DOCUMENTO", doc},
                      {"DATA_CONCILIACAO", conciliado ? db::Value(core::EncodeDate(2024, 3, dia)) : db::Value()}});
        t.Insert("KORVA_FIN.PAGAMENTO_TITULO",
                 {{"ID_PAGAMENTO_TITULO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"SEQUENCIAL_MOVIMENTO_BANCARIO", 1},
                  {"DATA_PAGAMENTO", core::EncodeDate(2024, 3, 5)}, {"VALOR", 500.00}, {"VALOR_BRUTO", 500.00},
                  {"CODIGO_INDICE", 1}, {"CODIGO_TIPO_BAIXA", 3}, {"USUARIO", "MARIA"},
                  {"DATA_CRIACAO", core::EncodeDateTime(2024, 3, 5, 10, 0, 0)}});
        // A reversal takes two rows: this header links reversed movement 2 to movement 3, which it
        // generated, and the next insert gives the title and the amount, 200. Movement 2 has no
        // PAGAMENTO_TITULO row, so its amount is found only in the reversal tables.
        t.Insert("KORVA_FIN.ESTORNO_PAGAMENTO",
                 {{"ID_ESTORNO_PAGAMENTO", 1}, {"ID_MOVIMENTO_ESTORNADO", 2}, {"ID_MOVIMENTO_GERADO", 3},
                  {"DATA", core::EncodeDate(2024, 3, 9)}, {"USUARIO_CRIACAO", "JOAO"},
                  {"DATA_CRIACAO", core::EncodeDateTime(2024, 3, 9, 14, 0, 0)}});
        t.Insert("KORVA_FIN.ESTORNO_PAGAMENTO_TITULO",
                 {{"ID_ESTORNO_PAGAMENTO_TITULO", 1}, {"ID_ESTORNO_PAGAMENTO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                  {"CODIGO_TIPO_BAIXA", 3}, {"MOEDA_PAGAMENTO", 1}, {"VALOR_BRUTO", 200.00}, {"VALOR_LIQUIDO", 200.00}});
        t.Insert("KORVA_FIN.PAGAMENTO_FATURA",
                 {{"ID_PAGAMENTO_FATURA", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"CODIGO_TIPO_BAIXA", 7},
                  {"DATA", core::EncodeDate(2024, 3, 11)}, {"VALOR_BRUTO", 120.00}, {"VALOR_LIQUIDO", 120.00},
                  {"USUARIO", "MARIA"}, {"OBSERVACAO", "Devolução de 2 caixas"}});
        // Called once all the payment, reversal and abatement rows are in. The page's change
        // handler is then run by hand, so whatever the editor does on entering this tab is done
        // before the picture.
        d.AbreHistorico();
        d.PageControl1->SetActivePage(d.TabSheet3);
        d.PageControl1Change(d.PageControl1);
        foto(d, "TF_Titulo_Pagar_Detalhe-HistoricoPagamento");
        // The title's purchase invoice with its two delivered orders, and a second invoice whose
        // due-date row names the title.
        for (const auto& [nota, numero, total, dia] :
             {std::tuple{500, 7788, 1300.00, 11}, std::tuple{501, 7790, 980.00, 12}})
            t.Insert("KORVA_MAT.NOTA_ENTRADA",
                     {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 100},
                      {"NOTA_ENTRADA", numero}, {"ESPECIE", "NFE"}, {"SERIE", "1"},
                      {"DATA_ENTRADA", core::EncodeDate(2024, 3, dia + 1)}, {"DATA_EMISSAO", core::EncodeDate(2024, 3, dia)},
                      {"VALOR_TOTAL", total}});
        // Both orders hang on invoice 500, the one that title 1 names in SEQUENCIAL_NOTA_ENTRADA;
        // invoice 501 gets no orders.
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 118}});
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 121}});
        t.Insert("KORVA_MAT.NOTA_ENTRADA_ANEXOS", {{"ID_NOTA_ENTRADA_ANEXOS", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 500},
                                                   {"DESCRICAO", "DANFE da nota 7788"}, {"NOME_ARQUIVO", "danfe-7788.pdf"}});
        d.PageControl1->SetActivePage(d.TabSheet6);
        d.AbreNotaEntrada();
        foto(d, "TF_Titulo_Pagar_Detalhe-NotaEntrada");
        {
            // The window belongs to the application, so it is freed here by hand; otherwise it
            // would outlive this block and the database it reads. The invoice number is set first,
            // before the window is shown and FormShow is run.
            auto* v = new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(ui::Application);
            v->pb_Sequencial_Nota_Entrada = 500;
            v->Show();
            v->FormShow(v);
            foto(*v, "TF_Titulo_Pagar_Vencimentos_Notas_Entrada");
            v->Hide();
            ui::Free(v);
            auto* a = new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Application);
            a->AbreNota(500);
            a->Show();
            foto(*a, "TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada");
            a->Hide();
            ui::Free(a);
        }
        TF_Titulo_Pagar_Detalhe_Ocorrencia& o = *d.F_Titulo_Pagar_Detalhe_Ocorrencia;
        // The occurrence window works on the list's own title query, which is still in edit, and
        // not on a copy of the row.
        o.titulo = lista.Q_TituloPagar;
        o.Show();
        // Setting the text does not move the focus as typing and leaving the field would, so the
        // exit handler is called directly. Code 2 is the second occurrence type inserted above.
        o.DBEdit1->SetText("2");
        o.DBEdit1Exit(o.DBEdit1);
        o.memObservacao->SetText("Título enviado a protesto em cartório.");
        foto(o, "TF_Titulo_Pagar_Detalhe_Ocorrencia");
        o.Hide();
        {
            TF_Titulo_Pagar_Ocorrencia* v = ui::CreateForm<TF_Titulo_Pagar_Ocorrencia>(&d);
            v->Memo1->SetText("Fornecedor pediu prorrogação por atraso na entrega do lote 2241.");
            v->Show();
            foto(*v, "TF_Titulo_Pagar_Ocorrencia");
            v->Hide();
            ui::Free(v);
        }
        TF_Titulo_Pagar_Detalhe_Anexos& a = *d.F_Titulo_Pagar_Detalhe_Anexos;
        // Only the title, file name and description are filled in; no file of that name has to
        // exist on disk for this picture.
        a.titulo = 1;
        a.nomeArquivo = "boleto-2241.pdf";
        a.descricao = "Boleto do fornecedor";
        a.Show();
        foto(a, "TF_Titulo_Pagar_Detalhe_Anexos");
        a.Hide();
        // The tab "Modalidade Pagamento" with a stored line, and the modality window on a new
        // line of a bank of each rule family.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BANCO BRADESCO S.A."}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        // The banks share one layout name and one remittance folder with bank 1, so the modality
        // windows differ by bank code and chosen payment form, not by these settings.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 341}, {"NOME", "ITAU UNIBANCO S.A."}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 33}, {"NOME", "BANCO SANTANDER"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 756}, {"NOME", "SICOOB"}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 399}, {"NOME", "HSBC BANK BRASIL S.A."}, {"LEIAUTE_PAGFOR", "CNAB 240"}, {"REMESSA_PAGAMENTO_ELETRONICO", "/korva/pagfor/remessa"}});
        // The payment form of bank 756 comes from this table and not from a fixed list. Its code,
        // 31, is the key selected in the loop below; change one and the other must follow.
        t.Insert("KORVA_FIN.DOMINIO_PAGAMENTO_BANCO", {{"CODIGO_BANCO", 756}, {"LISTA", "M"}, {"CODIGO", "31"},
                                                        {"DESCRICAO", "Pagamento de Títulos de Outros Bancos"}});
        // The stored line repeats the agency, account and check digits of the favoured party's
        // account and takes 500 of the title's 1300. The field example further down uses the 800
        // that remain.
        t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE",
                 {{"ID_TITULO_PAGAR_MODALIDADE", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR", 500},
                  {"CODIGO_BANCO_MODALIDADE", 1}, {"MODALIDADE_PAGAMENTO", "01"},
                  {"DESCRICAO_MODALIDADE", "Crédito em Conta Corrente"}, {"CODIGO_BANCO_FORNECEDOR", 1},
                  {"CODIGO_AGENCIA_FORNECEDOR", "3064"}, {"DIGITO_AGENCIA_FORNECEDOR", "X"},
                  {"CONTA_CORRENTE_FORNECEDOR", "998877"}, {"DIGITO_CONTA_FORNECEDOR", "1"}});
        d.PageControl1->SetActivePage(d.TabSheet4);
        d.Modalidades->Abre();
        foto(d, "TF_Titulo_Pagar_Detalhe-Modalidade");
        TF_Titulo_Pagar_Detalhe_Modalidade& m = *d.Modalidades->F_Titulo_Pagar_Detalhe_Modalidade;
        db::Query& linhas = *d.Modalidades->Q_Titulo_Modalidade;
        // One row per picture: the bank, the combo in which that bank's payment form is chosen,
        // the item's position in it, and the ending of the file name. Positions count from zero
        // and follow the order of the items in the combo, so adding an item there can make a row
        // show another form without any error.
        const struct {
            int banco;
            const char* lista;
            int posicao;
            const char* nome;
        } telas[] = {{237, "DBCBFormaLancamentoBradesco", 20, "Bradesco240-TED"},
                     {237, "DBCBFormaLancamentoBradesco", 18, "Bradesco240-Pix"},
                     {1, "dbFormaLancamento", 8, "BB-Contas"},
                     {341, "dbFormaLancamentoItau", 17, "Itau-Boleto"},
                     {33, "dbFormaLancamentoSantander", 9, "Santander-GARE"},
                     {756, "", 0, "Sicoob-Boleto"},
                     {399, "DBComboBox2", 6, "HSBC-Cobranca"},
                     {341, "dbFormaLancamentoItau", 8, "Itau-DARF"},
                     {237, "DBCBFormaLancamentoBradesco", 15, "Bradesco240-Contas"}};
        for (const auto& tela : telas) {
            // Each pass starts a new line and sets its bank before the window is shown. The line
            // is cancelled at the end of the pass, so no line is stored and the next bank starts
            // from an empty one.
            linhas.Insert();
            linhas.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(tela.banco);
            m.MainTable = &linhas;
            m.Show();
            m.FormShow(&m);
            // The exit handler of the bank field is run by hand, since the code was written to the
            // dataset and not typed. It has to come before the payment form is chosen.
            m.DBEdit2Exit(m.DBEdit2);
            if (*tela.lista) {
                // The name in the table must be that of a DBComboBox on this window: the cast
                // gives null for anything else and the next line uses the result. Renaming a combo
                // means changing the table too.
                auto* combo = dynamic_cast<ui::DBComboBox*>(m.FindComponent(tela.lista));
                combo->SetItemIndex(tela.posicao);
                m.FormaPagamentoChange(combo);
            } else {
                // This bank's form is picked by key in a lookup and not by position, and it has
                // its own change handler.
                m.DBLkC_ModalidadeSicoob->SetKeyValue(db::Value("31"));
                m.FormaListaChange(m.DBLkC_ModalidadeSicoob);
            }
            foto(m, (std::string("TF_Titulo_Pagar_Detalhe_Modalidade-") + tela.nome).c_str());
            m.Hide();
            linhas.Cancel();
        }
        // The boleto page with the field grid of Itaú's barcode type.
        t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", 5}, {"CODIGO_BANCO", 341}, {"DESCRICAO", "BOLETO ITAU"},
                                           {"CODIGO_BARRA_PADRAO", 1}});
        int seq = 1;
        // Each field starts where the last one ends, except that position 5 has no row: 1 + 3 = 4,
        // 4 + 1 = 5, then 6 + 4 = 10, 10 + 10 = 20, 20 + 3 = 23. The counter serves as both key
        // and display order.
        for (auto [descricao, nome, posicao, tamanho] :
             {std::tuple{"Banco", "CODIGO_BANCO", 1, 3}, std::tuple{"Moeda", "MOEDA", 4, 1},
              std::tuple{"Fator de Vencimento", "FATOR_VENCIMENTO", 6, 4}, std::tuple{"Valor", "VALOR_DOCUMENTO", 10, 10},
              std::tuple{"Carteira", "CARTEIRA", 20, 3}, std::tuple{"Nosso Número", "NOSSO_NUMERO", 23, 8}}) {
            t.Insert("KORVA_FIN.CONFIG_BOLETO",
                     {{"SEQUENCIAL_CONFIG_BOLETO", seq}, {"ID_TIPO_CODBAR", 5}, {"ORDEM", seq}, {"DESCRICAO", descricao},
                      {"NOME_CAMPO", nome}, {"POSICAO", posicao}, {"TAMANHO", tamanho}, {"TIPO", 0}});
            ++seq;
        }
        // Unlike the lines in the loop, this one stays in insert until the end of the run, because
        // the bank windows are opened on top of this modality window.
        linhas.Insert();
        linhas.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(341);
        m.MainTable = &linhas;
        m.Show();
        m.FormShow(&m);
        m.DBEdit2Exit(m.DBEdit2);
        m.dbFormaLancamentoItau->SetItemIndex(17);
        m.FormaPagamentoChange(m.dbFormaLancamentoItau);
        // Written after the payment form is chosen, so the form's change handler can't overwrite
        // them. Type 5 is the barcode type inserted above, and the remaining columns match its
        // field names.
        for (auto [coluna, valor] : {std::pair{"ID_TIPO_CODBAR", "5"}, std::pair{"CODIGO_BANCO", "341"},
                                     std::pair{"MOEDA", "9"}, std::pair{"FATOR_VENCIMENTO", "9701"},
                                     std::pair{"CARTEIRA", "109"}, std::pair{"NOSSO_NUMERO", "12345678"}})
            linhas.FieldByName(coluna)->SetAsString(valor);
        linhas.FieldByName("VALOR_DOCUMENTO")->SetAsCurrency(core::Currency(800));
        // Called last, with the barcode type and all the values already in the line, so that the
        // field grid is pictured filled.
        m.TipoLayoutClick(m.rgTipoLayoutItau);
        foto(m, "TF_Titulo_Pagar_Detalhe_Modalidade-Itau-Boleto-Campos");
        // The bank register its "Cadastrar Bancos" buttons open, and its editor on Bradesco.
        t.Exec("UPDATE KORVA_FIN.BANCO SET HOME_PAGE = 'www.bradesco.com.br', CODIGO_ISPB = '60746948', "
               "RETORNO_PAGAMENTO_ELETRONICO = '/korva/pagfor/retorno', VERSAO_LEIAUTE_ARQUIVO_PAGFOR = '089', "
               "DENSIDADE_GRAVACAO_PAGFOR = '01600', NUMERO_INICIAL_REMESSA_PAGFOR = 1 WHERE CODIGO_BANCO = 237");
        {
            TF_Banco* b = ui::CreateForm<TF_Banco>(&m);
            b->Show();
            foto(*b, "TF_Banco");
            // Moves to bank 237 before going into edit; the editor is then handed this same query,
            // so it shows whichever row is current. The edit is cancelled before the register is
            // freed.
            b->Q_Banco->Locate("CODIGO_BANCO", db::Value(237));
            b->Q_Banco->Edit();
            TF_Banco_Detalhe& e = *b->Editor();
            e.MainTable = b->Q_Banco;
            e.Show();
            foto(e, "TF_Banco_Detalhe");
            e.PageControl1->SetActivePage(e.TabCheque);
            foto(e, "TF_Banco_Detalhe-Cheque");
            // What hangs off the bank: its barcode types, statement histories and products.
            t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", 6}, {"CODIGO_BANCO", 237}, {"DESCRICAO", "BOLETO BRADESCO"},
                                               {"CODIGO_BARRA_PADRAO", 1}});
            t.Insert("KORVA_FIN.TIPO_CODBAR", {{"ID_TIPO_CODBAR", 7}, {"CODIGO_BANCO", 237}, {"DESCRICAO", "LINHA DIGITAVEL"},
                                               {"CODIGO_BARRA_PADRAO", 0}});
            // The keys start at 20 to stay clear of the 1 to 6 used for the other type, and ORDEM
            // is the key less 19: 20 gives 1, 23 gives 4. The last field has TIPO 1, and its
            // positions 11 to 20 overlap those of the TIPO 0 fields, 10 to 19 and 20 to 44.
            for (auto [s, nome, posicao, tamanho, tipo] :
                 {std::tuple{20, "CODIGO_BANCO", 1, 3, 0}, std::tuple{21, "VALOR_DOCUMENTO", 10, 10, 0},
                  std::tuple{22, "CAMPO_LIVRE", 20, 25, 0}, std::tuple{23, "NOSSO_NUMERO", 11, 10, 1}})
                t.Insert("KORVA_FIN.CONFIG_BOLETO",
                         {{"SEQUENCIAL_CONFIG_BOLETO", s}, {"ID_TIPO_CODBAR", 6}, {"ORDEM", s - 19}, {"DESCRICAO", nome},
                          {"NOME_CAMPO", nome}, {"POSICAO", posicao}, {"TAMANHO", tamanho}, {"TIPO", tipo}});
            // Movement kinds come first, then the bank histories that name them, then the
            // statement rule, which uses history 10 (DEP) as its main one and 20 (TAR) in the _DEB
            // column.
            t.Insert("KORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", "DEP"}, {"DESCRICAO", "DEPOSITO"}, {"TIPO", "C"}});
            t.Insert("KORVA_FIN.ESPECIE_MOVIMENTO", {{"CODIGO_ESPECIE_MOVIMENTO", "TAR"}, {"DESCRICAO", "TARIFA"}, {"TIPO", "D"}});
            t.Insert("KORVA_FIN.HISTORICO_BANCARIO", {{"CODIGO_HISTORICO_BANCARIO", 10}, {"DESCRICAO", "DEPOSITO EM CONTA"},
                                                      {"CODIGO_ESPECIE_MOVIMENTO", "DEP"}});
            t.Insert("KORVA_FIN.HISTORICO_BANCARIO", {{"CODIGO_HISTORICO_BANCARIO", 20}, {"DESCRICAO", "TARIFA BANCARIA"},
                                                      {"CODIGO_ESPECIE_MOVIMENTO", "TAR"}});
            t.Insert("KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO",
                     {{"ID_HISTOR_CONCILIACAO_EXTRATO", 1}, {"CODIGO_BANCO", 237}, {"HISTORICO_CORRESPONDENTE", "DEP DINHEIRO"},
                      {"FORMA_BUSCA_HIST_BANCARIO", 1}, {"CODIGO_HISTORICO_BANCARIO", 10},
                      {"CODIGO_HISTORICO_BANCARIO_DEB", 20}, {"ATUALIZA_EXTRATO", 1}});
            t.Insert("KORVA_FIN.PRODUTO_FINANCEIRO", {{"ID_PRODUTO_FINANCEIRO", 1}, {"DESCRICAO", "CONTA GARANTIDA"}});
            t.Insert("KORVA_FIN.BANCO_PRODUTO_FINANCEIRO",
                     {{"ID_BANCO_PRODUTO_FINANCEIRO", 1}, {"ID_PRODUTO_FINANCEIRO", 1}, {"CODIGO_BANCO", 237}});
            // The editor was first shown before these rows existed, so its show handler is run
            // again to load them into the three lists.
            e.FormShow(&e);
            e.PageControl1->SetActivePage(e.TabTiposCodBar);
            foto(e, "TF_Banco_Detalhe-Tipos");
            e.PageControl1->SetActivePage(e.TabExtratoBancario);
            foto(e, "TF_Banco_Detalhe-Extrato");
            e.PageControl1->SetActivePage(e.TabProdutosFinanceiros);
            foto(e, "TF_Banco_Detalhe-Produtos");
            e.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", db::Value(6));
            e.Q_TipoCodBar->Edit();
            TF_TipoCodBar& tc = *e.EditorTipo();
            tc.MainTable = e.Q_TipoCodBar;
            tc.Show();
            tc.FormShow(&tc);
            foto(tc, "TF_TipoCodBar");
            tc.Q_ConfigBoleto->Edit();
            TF_Config_Boleto& cb = *tc.EditorCampo();
            cb.MainTable = tc.Q_ConfigBoleto;
            cb.Show();
            foto(cb, "TF_Config_Boleto");
            // The nested edits are closed from the inside out: the field window and its row first,
            // then the barcode type that owns the row. Cancelling keeps both as they were
            // inserted.
            cb.Hide();
            tc.Q_ConfigBoleto->Cancel();
            tc.Hide();
            e.Q_TipoCodBar->Cancel();
            {
                // A local object and not a freed pointer, so it is gone at the end of this block,
                // before its owner. The source captions are set by hand to match bank 237 and type
                // 6; the destination is entered as a code and completed by the exit handler.
                TF_Copia_Config_Boleto c(&e);
                c.lblBancoOrigem->SetCaption("237 - BANCO BRADESCO S.A.");
                c.lblTipoCodBar->SetCaption("6 - BOLETO BRADESCO");
                c.edtBancoDestino->SetText("341");
                c.edtBancoDestinoExit(c.edtBancoDestino);
                c.Show();
                foto(c, "TF_Copia_Config_Boleto");
                c.Hide();
            }
            e.Q_ExtratoBancario->Edit();
            TF_Banco_Detalhe_Extrato_Bancario& x = *e.EditorExtrato();
            x.MainTable = e.Q_ExtratoBancario;
            x.Show();
            foto(x, "TF_Banco_Detalhe_Extrato_Bancario");
            x.Hide();
            e.Q_ExtratoBancario->Cancel();
            for (auto [p, nome] : {std::pair{TPosicaoCheque::Ano, "TF_Detalhe_Banco_Cheque_Ano"},
                                   std::pair{TPosicaoCheque::Vencimento, "TF_Detalhe_Banco_Cheque_Vencimento"}}) {
                // This window gets its position kind and the bank query through its constructor,
                // so it is built anew for each kind. The query is still on bank 237 and in edit.
                TF_Detalhe_Banco_Cheque c(&e, p, b->Q_Banco);
                c.Show();
                foto(c, nome);
                c.Hide();
            }
            // The editor is hidden before its row is cancelled, and the register is freed while
            // the modality window that owns it still exists.
            e.Hide();
            b->Q_Banco->Cancel();
            b->Hide();
            ui::Free(b);
        }
        // Closes what was left open, innermost first: the modality line started for the field
        // grid, then the title's own edit. No dataset is left in insert or edit when the forms and
        // the database are destroyed.
        m.Hide();
        linhas.Cancel();
        lista.Q_TituloPagar->Cancel();
        d.Hide();
    }
    // The count is reduced to 0 or 1 because an exit status keeps only its low eight bits:
    // returned as it is, 256 failures would read as success.
    return falhas ? 1 : 0;
}
