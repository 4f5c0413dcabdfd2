// Renders the invoicing's windows as real windows (offscreen Qt) over small
// fixtures and saves one PNG each into the folder given, to be looked at:
//   korva_invoicing_screenshots DIR
// Exits 1 when a window could not be shown or saved.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "invoicing/workbench/U_DocumentosInconsistentes.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "invoicing/run/U_FaturamentoAntecipadoContainer.h"
#include "invoicing/warehouse/U_FaturamentoRemessaFormacaoLote.h"
#include "invoicing/workbench/U_Faturamento_Agrupar_Romaneios.h"
#include "invoicing/run/U_Faturamento_Consulta_Pedidos.h"
#include "invoicing/workbench/U_Faturamento_Detalhe.h"
#include "invoicing/closing/ContextoFechamento.h"
#include "invoicing/closing/U_Faturamento_Detalhe_Romaneio.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioInfoPagPrazo.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "invoicing/freight/U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "invoicing/warehouse/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"
#include "receivables/boleto/U_MensagemNossoNumero.h"
#include "invoicing/invoiced_notes/U_Faturamento_Mensagem.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "invoicing/invoiced_notes/U_Numero_Nota.h"
#include "invoicing/invoiced_notes/U_AtualizaObservacaoNota.h"
#include "invoicing/invoiced_notes/U_Nota_Fiscal_Cancela.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada_Volumes.h"
#include "invoicing/invoiced_notes/U_Receituarios.h"
#include "shell/GlobalListas.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.h"
#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida_Item.h"
#include "freight/ctrc/U_GerarFrete.h"
#include "freight/ctrc/U_Nota_Faturada_CTRC.h"
#include "invoicing/weighing/U_PesagemJustificativaDivergenciaCarregamento.h"
#include "invoicing/weighing/U_VerificaPeso.h"
#include "platform/core/DateTime.h"
#include "platform/db/DataSource.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui_qt/QtUi.h"
#include "platform/ui_qt/tests/QtTestSupport.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

using namespace ui;

// Fills a database for the weighing windows: company 1, one truck weighing 812 and two load lists,
// 241 and 242, that both point at it. It also makes company 1 the session's company. DadosMarchant
// adds its rows on top of these, so the keys used here (orders 241 and 242, items 1 and 2) must
// stay clear of the ones used there (order 1, items 11 and 12).
void Dados(testing_db::TestDatabase& t) {
    t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}});
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CODIGO_PAIS", 1058}});
    // The limits 50 and 30 are typed again into the justification data in main, so a change here
    // has to be repeated there or the two windows will show different limits.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                      {"PESQUISA_AUTOMATICA_ROMANEIO", 0},
                                      {"PESO_MAXIMO_BALANCAO", 50},
                                      {"PESO_MINIMO_BALANCAO", 30},
                                      {"PESO_MEDIO_GANCHO", 110},
                                      {"PESO_MEDIO_PALLET", 25}});
    t.Database().Session().SetCompany(db::Value(1));
    // The net weight is stored, not worked out, and must agree with the other two: 27136 gross
    // less 14800 tare is 12336.
    t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 812},
                                   {"CODIGO_EMPRESA", 1},
                                   {"PLACA", "QAB-4F21"},
                                   {"DATA_CRIACAO", "13/03/2024 06:30"},
                                   {"TARA", 14800},
                                   {"PESO_BRUTO", 27136},
                                   {"PESO_LIQUIDO", 12336}});
    // Runs on across both load lists, so the items get keys 1 and 2. Starting it again inside the
    // loop would give the second item the key of the first.
    int item = 1;
    // The two passes differ on purpose: 241 hangs on 12 hooks and has no pallets, 242 stands on 4
    // pallets and has no hooks, so the weighing has to deal with both kinds of load.
    for (int k = 0; k < 2; ++k) {
        const int seq = 241 + k;
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", seq},
                                        {"CODIGO_EMPRESA", 1},
                                        {"SITUACAO", "A"},
                                        {"ID_PESAGEM", 812},
                                        {"QUANTIDADE_GANCHO", k == 0 ? 12 : 0},
                                        {"QUANTIDADE_PALLET", k == 0 ? 0 : 4}});
        // The order takes the same key as its load list, which is why the item below can use seq
        // as its order key.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", seq}, {"SEQUENCIAL_ROMANEIO", seq}, {"CODIGO_EMPRESA", 1}});
        // The weights are chosen to miss the scale. Gross goods are 4276 + 6390 = 10666, 12 hooks
        // at 110 are 1320 and 4 pallets at 25 are 100, together 12086. Against the net 12336 that
        // leaves 250, far over the limit of 50 in the parameters.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item++},
                                           {"SEQUENCIAL_PEDIDO", seq},
                                           {"QUANTIDADE_EXPEDIDO", k == 0 ? 190 : 250},
                                           {"QUANTIDADE_PESO", k == 0 ? 4180 : 6250},
                                           {"QUANTIDADE_PESO_BRUTO", k == 0 ? 4276 : 6390},
                                           {"EXPEDIDO", 1}});
    }
}

// A marchant's order on load list 10: CARCACA shipped in two lots, a KIT of two cuts,
// client 51 with one distribution of 4 CARCACA (410 kg) already made.
void DadosMarchant(testing_db::TestDatabase& t) {
    // Company 1 and its session come from Dados, which has to run first on the same database.
    // Representative 7 is tied to both clients below and is also the one on the order.
    t.Insert("KORVA_FIN.REPRESENTANTE",
             {{"CODIGO_REPRESENTANTE", 7}, {"NOME", "JOSE"}, {"NOME_FANTASIA", "MARCHANT SILVA"}});
    // Client 50 is the marchant who placed the order, and 51 is the butcher he passes goods on to.
    // Entity key, entity code and client code are the same number here, so a lookup by the wrong
    // one of the three would not show.
    for (int c : {50, 51}) {
        std::string nome = c == 51 ? "ACOUGUE BOI GORDO" : "MARCHANT SILVA";
        t.Insert("KORVA_VEN.ENTIDADE",
                 {{"ID_ENTIDADE", c}, {"CODIGO_ENTIDADE", c}, {"NOME", nome + " LTDA"}, {"FANTASIA", nome}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", c},
                                       {"ID_ENTIDADE", c},
                                       {"RAZAO_SOCIAL", nome + " LTDA"},
                                       {"NOME_FANTASIA", nome},
                                       {"SEQUENCIAL_SITUACAO_CLIENTE", 1}});
        // Both clients hang on representative 7, the same as on order 1, so client 51 belongs to
        // the marchant whose order is being shared out.
        t.Insert("KORVA_FIN.CLIENTE_REPRESENTANTE", {{"CODIGO_CLIENTE", c}, {"CODIGO_REPRESENTANTE", 7}});
    }
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO",
             {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}, {"CODIGO_CONDICAO_PAGAMENTO", "30"}, {"DESCRICAO", "30 DIAS"}});
    // Links payment condition 1 to client situation 1, which both clients carry. The order and the
    // existing distribution use this condition too.
    t.Insert("KORVA_FIN.CONDICAO_SITUACAO", {{"SEQUENCIAL_SITUACAO_CLIENTE", 1}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1}});
    // Key 3 is the one the distribution below stores and the one main types into Edit_Especie of
    // the window by weight, so the three must change together.
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 3}, {"DESCRICAO", "CARTEIRA"}, {"TIPO", "CA"}});
    // The weight is that of one piece. The kit carries 0 because its weight lies in its parts.
    struct P {
        int seq;
        const char *codigo, *descricao;
        double peso;
    } produtos[] = {{1, "100", "CARCACA BOVINA", 100},
                    {2, "200", "TRASEIRO", 50},
                    {3, "300", "DIANTEIRO", 40},
                    {4, "400", "KIT CORTES", 0}};
    for (const P& p : produtos)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq},
                                       {"CODIGO_PRODUTO", p.codigo},
                                       {"DESCRICAO", p.descricao},
                                       {"UNIDADE", "PC"},
                                       {"PESO_BRUTO", p.peso}});
    // One KIT CORTES is made of 2 TRASEIRO and 1 DIANTEIRO. By the product rows that is 2 x 50 + 1
    // x 40 = 140 for a kit, and the 2 kits ordered come to 4 and 2 cuts.
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 4}, {"SEQUENCIAL_PRODUTO_FILHO", 2}, {"QUANTIDADE", 2}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 4}, {"SEQUENCIAL_PRODUTO_FILHO", 3}, {"QUANTIDADE", 1}});
    // Load list 10 is fixed in three places: here, in EscolheCliente and in the context main hands
    // to both distribution windows.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                  {"NUMERO_PEDIDO", 5001},
                                  {"CODIGO_EMPRESA", 1},
                                  {"CODIGO_CLIENTE", 50},
                                  {"CODIGO_REPRESENTANTE", 7},
                                  {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
                                  {"SEQUENCIAL_ROMANEIO", 10},
                                  {"SITUACAO", "A"}});
    // Product is the key from the product table above: item 11 is 10 pieces of CARCACA and item 12
    // is 2 kits.
    struct I {
        int seq, produto;
        double qtd, preco;
    } itens[] = {{11, 1, 10, 21.5}, {12, 4, 2, 48.9}};
    for (const I& i : itens)
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", i.seq},
                                           {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", i.produto},
                                           {"QUANTIDADE", i.qtd},
                                           {"QUANTIDADE_FATURAR", i.qtd},
                                           {"VALOR_UNITARIO", i.preco}});
    // The two lots of item 11 weigh 612.4 + 405.1 = 1017.5 for its 10 pieces. The distribution
    // further down takes 4 pieces and 410.25 of that, which by these rows leaves 6 pieces and
    // 607.25 still to share out.
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
             {{"ID_ITEM_PEDIDO_LOTE", 1}, {"SEQUENCIAL_ITEM_PEDIDO", 11}, {"SEQUENCIAL_PRODUTO", 1}, {"PESO", 612.4}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
             {{"ID_ITEM_PEDIDO_LOTE", 2}, {"SEQUENCIAL_ITEM_PEDIDO", 11}, {"SEQUENCIAL_PRODUTO", 1}, {"PESO", 405.1}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
             {{"ID_ITEM_PEDIDO_LOTE", 3}, {"SEQUENCIAL_ITEM_PEDIDO", 12}, {"SEQUENCIAL_PRODUTO", 4}, {"PESO", 98.7}});
    // Having a distribution already there means that choosing client 51 brings up an existing
    // record with an item, which main can then put in edit mode for the detail dialog.
    t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT", {{"ID_DISTRIBUICAO_MARCHANT", 1},
                                                 {"CODIGO_CLIENTE", 51},
                                                 {"SEQUENCIAL_PEDIDO", 1},
                                                 {"SEQUENCIAL_CONDICAO_PAGAMENTO", 1},
                                                 {"ID_ESPECIE_COBRANCA", 3}});
    // It takes part of CARCACA only, at the order's own price of 21.5, so the kit of item 12 is
    // still wholly undistributed.
    t.Insert("KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM", {{"ID_DISTRIBUICAO_MARCHANT_ITEM", 1},
                                                      {"ID_DISTRIBUICAO_MARCHANT", 1},
                                                      {"SEQUENCIAL_PRODUTO", 1},
                                                      {"QUANTIDADE", 4},
                                                      {"VALOR_UNITARIO", 21.5},
                                                      {"PESO_MARCHANT", 410.25}});
}

// The window as it stands once client 51 was chosen: its distribution loaded.
template <class F>
void EscolheCliente(F& f) {
    // The window has been shown once before this is called, and foto will call Show again. With
    // the handler gone, that second Show cannot run it over the state set up here. It is a
    // template because the two distribution windows are separate classes that share these member
    // names.
    f.OnShow = nullptr;
    // Closed first so that Open runs the query afresh with load list 10, whatever the window had
    // opened it with.
    f.Q_Pedido->Close();
    f.Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
    f.Q_Pedido->Open();
    // Setting the value in code does not move the focus out of the field, so the exit handler,
    // where the client is looked up, is called by hand. The value has to be in place before that
    // call.
    f.Edit_Cliente->SetValue(51);
    f.Edit_ClienteExit(f.Edit_Cliente);
}

}  // namespace

// A load list of a marchant's order with weighed boxes, and two notes already made.
void NotaManual(testing_db::TestDatabase& t) {
    // Stands on its own and brings its own company 1 and parameters, so it needs an empty database
    // and does not go together with Dados. It reads the clock through core::Now, so the caller
    // must have pinned the clock before calling it.
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
    t.Database().Session().SetCompany(db::Value(1));
    // The workbench lists today's load lists.
    const core::TDateTime dia = core::Now() - 0.1;
    // The date is a tenth of a day, 2 hours 24 minutes, before now: with the clock pinned at 10:00
    // it is 07:36 on the same day. Pinned in the first two hours of a day, it would fall on the
    // day before and the load list would drop out of today's.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 50},
                                    {"CODIGO_EMPRESA", 1},
                                    {"SITUACAO", "A"},
                                    {"DATA", dia},
                                    {"PLACA_VEICULO", "QAB4F21"},
                                    {"UF_PLACA", "MS"},
                                    {"NUMERO_LACRE", "L1"}});
    // Unlike in DadosMarchant, the entity's key (70) and its code (7) differ here. The client
    // joins by the key, so a mix-up of the two would show up as a missing name.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 70}, {"CODIGO_ENTIDADE", 7}, {"FANTASIA", "CASA DE CARNES SETE"}});
    t.Insert("KORVA_VEN.CLIENTE",
             {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE LTDA"}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "MARCHANT TRES"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"DESCRICAO", "VENDA MARCHANT"}});
    // This is the only order in the fixture. Its items, the two notes made below and the five
    // notes main adds later all refer to order key 1.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1},
                                  {"NUMERO_PEDIDO", 1001},
                                  {"CODIGO_EMPRESA", 1},
                                  {"CODIGO_CLIENTE", 7},
                                  {"CODIGO_REPRESENTANTE", 3},
                                  {"SEQUENCIAL_CATEGORIA_PEDIDO", 2},
                                  {"SEQUENCIAL_ROMANEIO", 50},
                                  {"SITUACAO", "F"},
                                  {"EXPEDIDO", 1}});
    // The weight is that of the whole line, not of one box; quantidade is the number of boxes and
    // must be a whole number for the lots below to add up.
    struct P {
        int seq;
        const char *codigo, *nome, *unidade;
        double quantidade, preco, peso;
    } produtos[] = {{10, "1010", "TRASEIRO BOVINO", "KG", 12, 18.9, 1134.6},
                    {11, "1011", "DIANTEIRO BOVINO", "KG", 10, 14.35, 812.25},
                    {12, "1012", "COSTELA BOVINA CX", "UN", 24, 96.5, 480}};
    // Counts on over the three products, so the lots get the keys 1 to 46 (12 + 10 + 24) without
    // repeating.
    int lote = 1;
    for (const P& p : produtos) {
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq},
                                       {"CODIGO_PRODUTO", p.codigo},
                                       {"DESCRICAO", p.nome},
                                       {"UNIDADE", p.unidade},
                                       {"EMBALAGEM", "CAIXA"}});
        // The item reuses the product's key, so 10, 11 and 12 each name both a product and its
        // order item.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", p.seq},
                                           {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", p.seq},
                                           {"QUANTIDADE_FATURAR", p.quantidade},
                                           {"QUANTIDADE_EXPEDIDO", p.quantidade},
                                           {"QUANTIDADE_PESO", p.peso},
                                           {"VALOR_UNITARIO", p.preco},
                                           {"EXPEDIDO", 1}});
        // One lot row for each box, each with an even share of the line's weight: 1134.6 over 12
        // boxes is 94.55, and 480 over 24 is 20. The count is cut to an int, so a quantity of 2.5
        // would give two rows that hold only four fifths of the weight. A quantity of 0 gives no
        // rows and so no division by zero.
        for (int i = 0; i < int(p.quantidade); ++i)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", lote++},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", p.seq},
                                                    {"SEQUENCIAL_PRODUTO", p.seq},
                                                    {"PESO", p.peso / p.quantidade},
                                                    {"PESO_EMBALAGEM", 0.4}});
    }
    // Notes 1201 and 1202 under keys 700 and 701. The totals are weight times the price of the
    // first two products, rounded to cents: 610.75 x 18.9 = 11543.175, stored as 11543.18, and
    // 402.5 x 14.35 = 5775.875, stored as 5775.88.
    for (int i = 0; i < 2; ++i)
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 700 + i},
                                          {"NOTA_SAIDA", 1201 + i},
                                          {"ESPECIE", "NF"},
                                          {"SERIE", "U"},
                                          {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", 50},
                                          {"SEQUENCIAL_PEDIDO", 1},
                                          {"CODIGO_CLIENTE", 7},
                                          {"SITUACAO", "G"},
                                          {"DATA_EMISSAO", dia},
                                          {"PESO_LIQUIDO", i ? 402.5 : 610.75},
                                          {"VALOR_TOTAL", i ? 5775.88 : 11543.18}});
}

// Sets up Qt and the renderer once, then runs a series of blocks. Each block has its own test
// database, builds the windows over it, photographs them and frees them before the database goes
// out of scope. A picture that fails is counted and the run goes on, so one bad window does not
// hide the rest.
int main(int argc, char** argv) {
    // Has to come before the QApplication, which picks its platform when it is built. The last
    // argument 0 keeps a value already in the environment, so the windows can be put on a real
    // screen without a rebuild.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Taken before QApplication gets argv, since that strips the options it knows from the list.
    // The folder therefore has to be the first argument; without one the pictures go to the
    // current folder.
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Makes missing parent folders too and is content if the folder is there. If it cannot be
    // made, this throws and the program ends before a window is built.
    std::filesystem::create_directories(dir);
    // Must outlive the windows, so it sits in main's own scope, outside the blocks.
    QApplication app(argc, argv);
    // Without the renderer there is nothing to photograph, so this is the one failure that ends
    // the run at once instead of being counted.
    if (!ui_qt::Install()) {
        std::fprintf(stderr, "renderer not installed\n");
        return 1;
    }
    // Both are shared through the lambdas below by reference: falhas decides the exit code, and n
    // numbers the pictures across the blocks, so adding a picture in the middle renames those
    // after it.
    int falhas = 0, n = 0;
    // Shows a form, lets it paint, and saves it as number, dash and class name. With libera true
    // the form is freed afterwards and the caller's pointer must not be used again; with false the
    // caller keeps it, which is needed when the form is photographed again or other forms still
    // work on its queries.
    auto foto = [&](Form* f, bool libera = false) {
        f->Show();
        // Showing a window only queues its painting, so the pending events must run before the
        // picture is taken or it would come out unpainted.
        qt_test::Pump();
        char nome[16];
        // Counts up before printing, so the first file starts with 01-. Two digits keep the files
        // in the order they were taken when sorted by name. The buffer has room for any int with
        // its dash and closing zero.
        std::snprintf(nome, sizeof nome, "%02d-", ++n);
        // Two forms of the same class in one run, such as the three closing windows, keep separate
        // files only because of the number in front.
        const std::string path = (std::filesystem::path(dir) / (nome + std::string(f->ClassName()) + ".png")).string();
        // Saved paths go to standard output and failures to standard error, so the output can be
        // used as a plain list of the files made.
        if (ui_qt::SaveScreenshot(*f, path)) std::printf("%s\n", path.c_str());
        else {
            std::fprintf(stderr, "not saved: %s\n", path.c_str());
            ++falhas;
        }
        if (libera) {
            // Only the lambda's copy of the pointer is at hand here, so a global that also names
            // the form keeps the old address. That is why the blocks set such globals to null
            // themselves. The second Pump runs the events left over from the freed window before
            // the next one is shown.
            Free(f);
            qt_test::Pump();
        }
    };

    // Puts a handler on the Application that reports an exception and counts it as a failure, so
    // an error inside a window's event also makes the run exit with 1. The handler refers to
    // falhas in main and stays in force until a block sets OnException back to null.
    auto contaFalhas = [&] {
        Application->OnException = [&](Component*, const std::exception& e) {
            std::fprintf(stderr, "error: %s\n", e.what());
            ++falhas;
        };
    };
    // The workbench's load lists of company 1 around the day, every state.
    auto bancada = [](core::TDateTime dia) {
        // CreateForm also fills the global F_Faturamento, which the closing window's helper below
        // reads, so this helper has to be called before that one. The workbench itself is not
        // shown here; only its query is needed.
        auto* fat = CreateForm<TF_Faturamento>(Application, F_Faturamento);
        auto* q = fat->Q_Romaneio;
        // Opens the window from five days before to one day after the given moment. The load lists
        // it is used for are dated dia - 0.1, well inside it.
        q->ParamByName("DATA_INICIAL")->SetAsDateTime(dia - 5);
        q->ParamByName("DATA_FINAL")->SetAsDateTime(dia + 1);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        // Each of these parameters lets one group of load lists through, so with 1 in each the
        // fixture's load list is found whatever its state. The names must be written exactly as
        // the query has them.
        for (const char* c : {"PENDENTES", "APTOS", "FATURADOS", "AURORIZADOS"}) q->ParamByName(c)->SetAsInteger(1);
        q->Open();
        return fat;
    };
    // The closing window editing the workbench's current load list.
    auto fechamento = [](db::Query* q) {
        // Needs F_Faturamento to be set, since the context is built from it at this point:
        // anything the closing window should learn from the workbench has to be set before this
        // call. The query passed in must be open and on the load list to edit.
        auto* j = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application, F_Faturamento_Detalhe_Romaneio,
                                                              ContextoFechamentoRomaneio(*F_Faturamento));
        // Back to a normal window before the bounds are set, because a maximised one would not
        // keep them. The fixed 1100 by 720 makes the pictures of different runs comparable.
        j->SetWindowState(TWindowState::wsNormal);
        j->SetBounds(0, 0, 1100, 720);
        j->MainTable = q;
        // The row stays in edit mode after the picture. Each caller ends with Cancel on the query,
        // so that nothing is written to the load list and the query can be closed and opened
        // again.
        q->Edit();
        return j;
    };

    {
        // Declared first in the block, so it is the last to go: the forms and queries below are
        // freed while their database is still there. The other blocks follow the same order.
        testing_db::TestDatabase t;
        Dados(t);
        contaFalhas();

        // The queries as the invoice run leaves them open for the window.
        auto* fat = CreateForm<TF_Faturamento>(Application, F_Faturamento);
        // The parameters are opened for company 1 because the weighing check takes its limits and
        // the hook and pallet weights from that row.
        fat->Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        fat->Q_Parametros->Open();
        // The weighing is looked up through one of its load lists. Either 241 or 242 would do,
        // since both point at weighing 812.
        fat->pesagem.Q_Pesagem->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(241);
        fat->pesagem.Q_Pesagem->Open();
        // This query goes by the weighing and not by the load list, so it takes in both 241 and
        // 242; the scale weighed them together on one truck.
        fat->pesagem.Q_PesoRomaneios->ParamByName("ID_PESAGEM")->SetAsInteger(812);
        fat->pesagem.Q_PesoRomaneios->Open();
        fat->pesagem.Q_PesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsInteger(812);
        fat->pesagem.Q_PesoTipoFrota->Open();

        // The form is handed the workbench's own open queries and a callback that holds the
        // workbench pointer. It therefore must be freed before the workbench, as the end of the
        // block does. The global is set by hand because the form is made with new and not through
        // CreateForm.
        auto* v = F_VerificaPeso = new TF_VerificaPeso(
            Application, {fat->pesagem.Q_Pesagem, fat->pesagem.Q_PesoRomaneios, fat->pesagem.Q_PesoTipoFrota, [fat] { return fat->pesagem.Tolerancia(); }});
        foto(v);

        // Gathers what the justification dialog shows. The difference is read from the weighing
        // window, so this has to stay after its picture, when the window has been shown.
        TDadosJustificativa d;
        d.pesagem1 = fat->pesagem.Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat();
        d.pesagem2 = fat->pesagem.Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
        d.diferenca = v->diferenca;
        // The same 50 and 30 that Dados writes to the company's parameters, typed again here and
        // not read from Q_Parametros.
        d.limiteMaior = 50;
        d.limiteMenor = 30;
        d.strMensagem = "\"Diferença de peso maior que o limite permitido\"";
        // Owned by the weighing window v, so it is freed before v below.
        auto* j = new TF_PesagemJustificativaDivergenciaCarregamento(v, d);
        j->memoJustificativa->SetText("Balança rodoviária recalibrada hoje às 6h; diferença conferida na doca 2.");
        foto(j);
        // Freed from the inside out: the dialog, then the window that owns it, then the workbench
        // whose queries that window reads.
        Free(j);
        Free(v);
        // Unlike a plain Free this also clears the global, so nothing later in the run finds the
        // address of a workbench that is gone.
        ui::FreeAndNil(F_Faturamento);
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    {
        testing_db::TestDatabase db;
        db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}, {"DATA", "13/03/2024"}});
        db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1}, {"SEQUENCIAL_ROMANEIO", 10}, {"REENTREGA", 0}});
        // Notes 1, 2 and 3 carry the numbers 1041 to 1043, and each points at the electronic note
        // with its own key, so the two kinds of row must be inserted with the same i.
        for (int i = 1; i <= 3; ++i) {
            db.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", i}, {"SITUACAO", "P"}, {"FORMA_EMISSAO", 2}});
            db.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", i},
                                               {"NOTA_SAIDA", 1040 + i},
                                               {"SERIE", "1"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"SEQUENCIAL_ROMANEIO", 10},
                                               {"SEQUENCIAL_PEDIDO", 1},
                                               {"ID_NOTA_FISCAL", i},
                                               {"ORIGEM", "A"},
                                               {"DATA_SAIDA", "13/03/2024"}});
        }
        auto* m = ui::CreateForm<TF_MensagemNossoNumero>(ui::Application);
        // The text is written out here in full, with the number 101 just past the limit of 100.
        // The \r marks are the line breaks of the caption, and the long text shows whether the
        // label still fits its window.
        m->lblMensagem->SetCaption(
            "A faixa de nosso-número da conta corrente 12345-6(COBRANCA) acabou!\rNosso-Número: \r Atual  -> 101\r "
            "Limite -> 100\r\rEntre em contato com o Banco BANCO DO SUL, para obter uma nova faixa.");
        foto(m);
        ui::Free(m);
    }
    {
        testing_db::TestDatabase db;
        // The fixed day is passed around by value in this block and the clock is not pinned, so
        // the dates below must be derived from dia and not from the current time.
        const core::TDateTime dia = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);
        db.Insert("KORVA.CONFIG_KORVA", {{"FORMA_FATURAMENTO", "P"}});
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "CASA DE CARNES SETE LTDA"}});
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "MERCADO BOI GORDO"}});
        db.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 3}, {"NOME", "JOAO REPRESENTACOES"}});
        db.Insert("KORVA_VEN.TRANSPORTADORA",
                  {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO"}});
        // Two load lists of one carrier. List 12 gets three of the orders and 15 gets one, so the
        // grouping window has more than one line and different counts to show.
        for (int r : {12, 15}) {
            db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", r},
                                             {"CODIGO_EMPRESA", 1},
                                             {"DATA", dia - 1},
                                             {"SITUACAO", "A"},
                                             {"PLACA_VEICULO", "ABC1D23"},
                                             {"SEQUENCIAL_TRANSPORTADORA", 4}});
        }
        // One situation for each of the four orders, read by the same index as the loop, so the
        // array needs at least as many entries as the loop has passes.
        const char* situacoes[] = {"A", "F", "E", "A"};
        // Orders 1 to 4 are numbered 1001 to 1004. The client alternates between 7 and 8 through i
        // % 2, the first three orders go to load list 12 and the fourth to 15, and the third alone
        // is a redelivery.
        for (int i = 0; i < 4; ++i) {
            db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", i + 1},
                                           {"NUMERO_PEDIDO", 1001 + i},
                                           {"CODIGO_EMPRESA", 1},
                                           {"CODIGO_CLIENTE", 7 + i % 2},
                                           {"CODIGO_REPRESENTANTE", 3},
                                           {"SEQUENCIAL_ROMANEIO", i < 3 ? 12 : 15},
                                           {"SITUACAO", situacoes[i]},
                                           {"EXPEDIDO", 1},
                                           {"ORDEM_CARREGAMENTO", i + 1},
                                           {"DATA_EMISSAO", dia - 2},
                                           {"DATA_CHEGADA", dia + 1},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                           {"REENTREGA", i == 2 ? 1 : 0}});
            // Order, electronic note and outgoing note share the key i + 1. The second electronic
            // note is in situation D while the others are in A, so the lists have one that stands
            // out.
            db.Insert("KORVA_NFE.NOTA_FISCAL",
                      {{"ID_NOTA_FISCAL", i + 1}, {"SITUACAO", i == 1 ? "D" : "A"}, {"FORMA_EMISSAO", 1}});
            // Notes 7001 to 7004. The load list is chosen by the same test as for the order above,
            // and the two must agree or a note would sit on another load list than its order.
            db.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", i + 1},
                                               {"NOTA_SAIDA", 7001 + i},
                                               {"SERIE", "1"},
                                               {"CODIGO_EMPRESA", 1},
                                               {"ORIGEM", "A"},
                                               {"SITUACAO", "I"},
                                               {"SEQUENCIAL_ROMANEIO", i < 3 ? 12 : 15},
                                               {"SEQUENCIAL_PEDIDO", i + 1},
                                               {"ID_NOTA_FISCAL", i + 1},
                                               {"DATA_SAIDA", dia}});
        }
        contaFalhas();

        auto* detalhe = CreateForm<TF_Faturamento_Detalhe>(Application, F_Faturamento_Detalhe);
        // Load list 12 has the orders in situations A, F and E, so the detail grid shows three
        // different states at once.
        detalhe->Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(12);
        detalhe->Q_Pedido->Open();
        foto(detalhe, true);

        auto* consulta = CreateForm<TF_Faturamento_Consulta_Pedidos>(Application, F_Faturamento_Consulta_Pedidos,
                                                                     TContextoConsultaPedidos{12, {}});
        foto(consulta, true);

        // The second part of the context is the ready-made company text; the window is given it
        // and this fixture has no company row to read it from.
        auto* antecipado = CreateForm<TF_FaturamentoAntecipadoContainer>(
            Application, F_FaturamentoAntecipadoContainer, TContextoFaturamentoAntecipado{12, "( 01) FRIGORIFICO UM"});
        // The fields are filled directly and no search is run. Note 7001 and its date are those of
        // the first note above, so the picture matches the rows.
        antecipado->edtDataInicial->SetDate(core::EncodeDate(2024, 3, 1));
        antecipado->edtDataFinal->SetDate(core::EncodeDate(2024, 3, 13));
        antecipado->edtNotaFiscal->SetValue(7001);
        antecipado->txtNotaFiscal->SetCaption("7001-13/03/2024");
        foto(antecipado, true);

        // Made without an owner, so nothing else will free it; the true given to foto below does
        // that.
        auto* documentos = CreateForm<TF_DocumentosInconsistentes>(nullptr, F_DocumentosInconsistentes);
        // The named blocks of the query's SQL are switched with false, which has to be done before
        // the parameters are set and the query opened, because it changes the statement itself.
        // Company and day are then the only values filled in here.
        AtivaBlocosSQL(
            documentos->Q_DocumentosInconsistentes,
            {"CRITERIO-DATA-SAIDA", "CRITERIO-EMISSAO-NORMAL", "CRITERIO-FATURADO", "CRITERIO-AUTORIZADO",
             "CRITERIO-DIGITACAO", "CRITERIO-PROCESSAMENTO", "CRITERIO-CONTINGENCIA", "CRITERIO-EMISSAO-CONTINGENCIA",
             "CRITERIO-CONTINGENCIA-ANTERIORES", "CRITERIO-DENEGADO", "CRITERIO-CANCELADA", "CRITERIO-FATURADO-02"},
            false);
        documentos->Q_DocumentosInconsistentes->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
        documentos->Q_DocumentosInconsistentes->ParamByName("DATA_FATURAMENTO")
            ->SetAsDate(core::EncodeDate(2024, 3, 13));
        documentos->Q_DocumentosInconsistentes->Open();
        foto(documentos, true);

        // A query made up here to supply the columns of the grouping window. From the rows above
        // it gives 3 orders and 3 notes for load list 12, and 1 and 1 for 15. The join to the
        // carrier is an inner one, so a load list without a carrier would be left out.
        auto lista =
            NovaQuery({"SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.DATA DATA_ROMANEIO, R.PLACA_VEICULO,",
                       "       R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL,",
                       "       (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = "
                       "R.SEQUENCIAL_ROMANEIO) PEDIDOS,",
                       "       (SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = "
                       "R.SEQUENCIAL_ROMANEIO) NOTAS_FISCAIS",
                       "  FROM KORVA_VEN.ROMANEIO R, KORVA_VEN.TRANSPORTADORA T",
                       " WHERE T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA ORDER BY 1"});
        lista->Open();
        // Lives on the stack while the form keeps its address. That works because foto frees the
        // form within this block, before the data source and the query behind it are destroyed.
        db::DataSource fonte(lista.get());
        auto* agrupar = CreateForm<TF_Faturamento_Agrupar_Romaneios>(Application, F_Faturamento_Agrupar_Romaneios);
        agrupar->DS_AgruparRomaneios = &fonte;
        foto(agrupar, true);
        // The five forms were freed inside foto, which cannot reach these globals, so they still
        // hold the old addresses until they are cleared here.
        F_Faturamento_Detalhe = nullptr;
        F_Faturamento_Consulta_Pedidos = nullptr;
        F_FaturamentoAntecipadoContainer = nullptr;
        F_DocumentosInconsistentes = nullptr;
        F_Faturamento_Agrupar_Romaneios = nullptr;
    }
    {
        testing_db::TestDatabase t;
        // Both fixtures go into one database. Dados must come first because it makes company 1 and
        // its session, which the marchant's order needs.
        Dados(t);
        DadosMarchant(t);
        contaFalhas();
        auto* peca = CreateForm<TF_DistribuicaoMarchant>(Application, F_DistribuicaoMarchant, TContextoDistribuicao{10});
        // Shown before the client is chosen, so the window's own show handler runs once and sets
        // it up; EscolheCliente then takes the handler away.
        peca->Show();
        EscolheCliente(*peca);
        foto(peca);
        // The detail dialog edits the current distribution item, here the 4 CARCACA of client 51,
        // so the query must be in edit mode before the dialog is shown.
        peca->Q_ItemDistribuicao->Edit();
        peca->Detalhe->Show();
        foto(peca->Detalhe);
        // The dialog is a member of the window, so it is only hidden here. Cancel then drops the
        // edit, so that the distribution stays as the fixture made it and the window is not closed
        // on a pending change.
        peca->Detalhe->Hide();
        peca->Q_ItemDistribuicao->Cancel();
        Free(peca);
        F_DistribuicaoMarchant = nullptr;

        // The same steps over the same rows for the window that shares out by weight; the first
        // window changed nothing, so both pictures start from the same distribution.
        auto* peso = CreateForm<TF_DistribuicaoMarchantPeso>(Application, F_DistribuicaoMarchantPeso, TContextoDistribuicao{10});
        peso->Show();
        EscolheCliente(*peso);
        // As with the client, the value alone does nothing until the exit handler is called. Key 3
        // is the payment type the fixture made.
        peso->Edit_Especie->SetValue(3);
        peso->Edit_especieExit(peso->Edit_Especie);
        foto(peso);
        peso->Q_ItemDistribuicao->Edit();
        peso->Detalhe->Show();
        foto(peso->Detalhe);
        peso->Detalhe->Hide();
        peso->Q_ItemDistribuicao->Cancel();
        Free(peso);
        // Free was given only a pointer, so the global is cleared by hand, as for the first window
        // above.
        F_DistribuicaoMarchantPeso = nullptr;
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    {
        // The closing window on a load list of two orders, one of them sealed on the way.
        testing_db::TestDatabase db;
        const core::TDateTime dia = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);
        // Holds the clock at 13 March 2024, 10:00, until the end of the block, so windows that
        // look at the current time see the same day as the rows and the pictures do not change
        // from run to run.
        core::ScopedClock relogio(dia);
        db.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 55}, {"NOME", "BRASIL"}});
        testing_db::Empresa(db, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CODIGO_PAIS", 55}});
        db.Insert("KORVA_VEN.PARAMETROS",
                  {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}, {"INF_NUMERO_LOTE_PRODUTO", 1}});
        db.Database().Session().SetCompany(db::Value(1));
        db.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"TOLERANCIA", 10}});
        // Only client 7 gets credit and order limits; client 8 below is left without them, so the
        // two orders of the load list meet both cases.
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7},
                                        {"RAZAO_SOCIAL", "CASA DE CARNES SETE LTDA"},
                                        {"LIMITE_CREDITO", 50000},
                                        {"LIMITE_PEDIDO", 20000},
                                        {"TIPO_LIMITE_PEDIDO", "P"}});
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "MERCADO BOI GORDO"}});
        db.Insert("KORVA_VEN.TRANSPORTADORA",
                  {{"SEQUENCIAL_TRANSPORTADORA", 4}, {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO"}});
        // The plate ABC1D23 has to match the vehicle added further down for the freight picture.
        // The time is 07:36, a tenth of a day before the pinned clock.
        db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 12},
                                         {"CODIGO_EMPRESA", 1},
                                         {"DATA", dia - 0.1},
                                         {"SITUACAO", "A"},
                                         {"PLACA_VEICULO", "ABC1D23"},
                                         {"UF_PLACA", "MS"},
                                         {"SEQUENCIAL_TRANSPORTADORA", 4},
                                         {"CODIGO_MODALIDADE_FRETE", 0},
                                         {"QUANTIDADE_GANCHO", 12}});
        // Here seq is the order the item belongs to, not the item's own key: order 1 gets two
        // products and order 2 gets one. The product code is text, so the leading zero of 0123 is
        // kept.
        struct P {
            int seq, prod;
            const char *codigo, *descricao;
            double qtd, peso, preco;
        } itens[] = {{1, 1, "0123", "PICANHA BOVINA RESFRIADA", 24, 31.4, 59.9},
                     {1, 2, "0140", "FRALDINHA BOVINA RESFRIADA", 30, 42.75, 38.5},
                     {2, 3, "0215", "COSTELA BOVINA CONGELADA", 18, 96.2, 24.9}};
        // The item's own key, counted apart from the struct, since seq repeats for the two items
        // of order 1.
        int item = 1;
        // Orders 1001 and 1002, with client 6 + p, so 7 for the first and 8 for the second.
        for (int p : {1, 2})
            db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p},
                                           {"NUMERO_PEDIDO", 1000 + p},
                                           {"CODIGO_EMPRESA", 1},
                                           {"CODIGO_CLIENTE", 6 + p},
                                           {"SEQUENCIAL_ROMANEIO", 12},
                                           {"SITUACAO", "A"},
                                           {"EXPEDIDO", 1},
                                           {"REENTREGA", 0},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                           {"DATA_EMISSAO", dia - 1}});
        for (const P& i : itens) {
            db.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", i.prod},
                                            {"CODIGO_PRODUTO", i.codigo},
                                            {"DESCRICAO", i.descricao},
                                            {"UNIDADE", "KG"}});
            // The quantities to sell and to invoice are the weight, and only the shipped quantity
            // counts pieces. The gross weight is the net plus 1.2 of packing: 31.4 becomes 32.6.
            // The freight values set further down are built on these gross weights.
            db.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item++},
                                                {"SEQUENCIAL_PEDIDO", i.seq},
                                                {"SEQUENCIAL_PRODUTO", i.prod},
                                                {"MODO_EMBARQUE", "B"},
                                                {"TIPO_UNIDADE_MEDIDA", "P"},
                                                {"QUANTIDADE", i.peso},
                                                {"QUANTIDADE_ORIGINAL", i.peso},
                                                {"QUANTIDADE_FATURAR", i.peso},
                                                {"QUANTIDADE_EXPEDIDO", i.qtd},
                                                {"QUANTIDADE_PESO", i.peso},
                                                {"QUANTIDADE_PESO_BRUTO", i.peso + 1.2},
                                                {"VALOR_UNITARIO", i.preco}});
        }
        contaFalhas();
        // Called after the last of the rows above, because the query reads the load list once,
        // when it is opened.
        auto* fat = bancada(dia);
        auto* q = fat->Q_Romaneio;
        auto* j = fechamento(q);
        foto(j, true);
        // The form is gone but the workbench's query is still in edit mode. It has to leave it
        // before the query is closed and opened again for the next picture.
        q->Cancel();
        F_Faturamento_Detalhe_Romaneio = nullptr;
        // Its MDF-e data on the page "Transporte": the carrier makes its own manifests.
        db.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET MDFE_GERAR = 1, GERA_MDFE_AUTOMATICO = 1");
        db.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "02013000"}});
        // Applies to each product in the database, so whichever is chosen as the main one of the
        // load has a fiscal class.
        db.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1, NATUREZA = 'P'");
        // The contract number 7891234 is also how the bar code of product 1 below begins, which
        // ties that code to this registration.
        db.Insert("KORVA_MAT.EAN_HOMOLOGADO", {{"ID_EAN_HOMOLOGADO", 1},
                                               {"CONTRATO", "7891234"},
                                               {"PRODUTO_INICIAL", 1},
                                               {"PRODUTO_FINAL", 9999},
                                               {"PADRAO", 13}});
        db.Insert("KORVA_VEN.PRODUTO_EAN", {{"ID_PRODUTO_EAN", 1},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_EAN", "7891234001236"},
                                            {"PADRAO_CODIGO_BARRA", "EA"}});
        db.Exec(
            "UPDATE KORVA_VEN.ROMANEIO SET TIPO_CARGA = '03', SQ_PRODUTO_PREDOMINANTE = 1, CEP_INICIAL = "
            "'79108-630', CEP_FINAL = '79620-080'");
        // The query keeps the row as it was first read, so the changes just made by SQL would not
        // show without closing and opening it.
        q->Close();
        q->Open();
        j = fechamento(q);
        {
            // Wraps the window's show handler instead of replacing it. The old one runs first and
            // sets the window up, and only then is the transport page chosen, so the setup cannot
            // switch away from it. Turning the page in code is followed by a direct call of the
            // change handler, which does the page's own work. The old handler is called without a
            // test, so the form must have one.
            auto mostra = j->OnShow;
            j->OnShow = [j, mostra](Component* s) {
                mostra(s);
                j->PageControl1->SetActivePage(j->tbsTransporte);
                j->PageControl1Change(j->PageControl1);
            };
        }
        foto(j, true);
        q->Cancel();
        F_Faturamento_Detalhe_Romaneio = nullptr;
        // Takes the manifest setup back, so that the freight picture differs from the first one
        // only by what is set below.
        db.Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET MDFE_GERAR = 0, GERA_MDFE_AUTOMATICO = 0");
        // The same load list opened for its freight, in automatic mode with the carrier's
        // setup: unloading on the vehicle's capacity, toll and insurance from the setup.
        db.Exec("UPDATE KORVA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1");
        // The name comes from UsuarioAtual, so the permission to close freight is found for
        // whoever runs the program.
        db.Insert("KORVA_RH.FUNCIONARIO",
                  {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}, {"PERMITE_FECHAMENTO_FRETE_VENDA", 1}});
        // Found by the plate of the load list as well as by key 9. Its load capacity of 12000
        // differs from the 14000 of its fleet type below: at 15 a tonne for unloading they would
        // give 180 and 210, so the window's figure tells which of the two was used.
        db.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 9},
                                            {"DESCRICAO", "TRUCK"},
                                            {"PLACA", "ABC1D23"},
                                            {"CAPACIDADE_CARGA", 12000},
                                            {"CODIGO_TIPO", 2}});
        db.Insert(
            "KORVA_VEN.SETOR_ENTREGA",
            {{"ID_SETOR_ENTREGA", 4}, {"CODIGO_SETOR_ENTREGA", 40}, {"DESCRICAO", "NORTE"}, {"DISTANCIA_KM", 320}});
        // The way from carrier to price: carrier 4 leads to freight calculation 1, that one to
        // destination table 1, and the table to the item for delivery sector 4. A break in one of
        // these keys leaves the load list without a price.
        db.Insert("KORVA_VEN.TRANSPORTADORA_FRETE_VENDA",
                  {{"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_TRANSPORTADORA", 4}, {"ID_CALCULO_FRETE", 1}});
        db.Insert("KORVA_VEN.CALCULO_FRETE", {{"ID_CALCULO_FRETE", 1},
                                              {"UTILIZA_DESPESAS_DESCARGA", 1},
                                              {"VALOR_DESCARGA_TONELADA", 15},
                                              {"VALOR_PEDAGIO", 86.4},
                                              {"VALOR_SEGURO", 42.1},
                                              {"VALOR_ENTREGA", 45000},
                                              {"QUANTIDADE_ENTREGA", 1},
                                              {"ID_PRECO_FRETE_DESTINO", 1}});
        db.Insert("KORVA_VEN.PRECO_FRETE_DESTINO_ITEM", {{"ID_PRECO_FRETE_DESTINO_ITEM", 1},
                                                         {"ID_PRECO_FRETE_DESTINO", 1},
                                                         {"ID_SETOR_ENTREGA", 4},
                                                         {"TIPO_VALOR", "P"}});
        // The price of 0.35 holds for fleet type 2, the type of vehicle 9, so the vehicle's type
        // decides whether this row is found.
        db.Insert("KORVA_VEN.PRECO_FRETE_DESTINO_FROTA",
                  {{"ID_PRECO_FRETE_DESTINO_ITEM", 1}, {"TIPO_FROTA", 2}, {"VALOR", 0.35}});
        db.Insert("KORVA_VEN.PRECO_FRETE_DESTINO", {{"ID_PRECO_FRETE_DESTINO", 1}, {"DESCRICAO", "DESTINOS 2024"}});
        db.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 2}, {"DESCRICAO", "TRUCK"}, {"CAPACIDADE_KG", 14000}});
        // The range from 0 to 500 km takes in the 320 km of sector 4.
        db.Insert(
            "KORVA_VEN.PRECO_FRETE_FAIXA_KM",
            {{"ID_PRECO_FRETE_DESTINO_ITEM", 1}, {"TIPO_FROTA", 2}, {"FAIXA_KM_INICIAL", 0}, {"FAIXA_KM_FINAL", 500}});
        // Gives the load list the vehicle and the delivery sector that the setup above is keyed
        // on.
        db.Exec(
            "UPDATE KORVA_VEN.ROMANEIO SET CODIGO_VEICULO = 9, ID_SETOR_ENTREGA = 4, VALOR_FRETE = 65.63, "
            "PAGAR_ENTREGA = 1");
        // Each order's freight is 0.35 times its gross weight. Order 1 weighs 32.6 + 43.95 =
        // 76.55, which gives 26.79, and order 2 weighs 97.4, which gives 34.09. A change to the
        // item weights above has to be carried over to these figures.
        db.Exec(
            "UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = CASE SEQUENCIAL_PEDIDO WHEN 1 THEN 26.79 ELSE 34.09 END");
        q->Close();
        q->Open();
        // Must be set before fechamento is called, because the closing window's context is taken
        // from the workbench there.
        fat->frete = true;
        j = fechamento(q);
        // Here the page is chosen before the window is shown and the show handler is left alone,
        // unlike for the transport page above.
        j->pgc_dados_gerais->SetActivePage(j->TBS_frete);
        foto(j, true);
        q->Cancel();
        F_Faturamento_Detalhe_Romaneio = nullptr;
        // Frees the workbench together with the query q, so q must not be touched after this.
        ui::FreeAndNil(F_Faturamento);
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    {
        // The freight payment of a load list with its components and instalments, and a
        // toll voucher, each dialog over the closing window's query.
        testing_db::TestDatabase db;
        const core::TDateTime dia = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);
        db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}});
        db.Insert("KORVA_VEN.ENTIDADE",
                  {{"ID_ENTIDADE", 5}, {"NOME", "TRANSPORTES RAPIDO LTDA"}, {"FANTASIA", "RAPIDO"}});
        db.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
        // The amounts fit together with the rows below: the components 4500 and 350 add up to the
        // 4850 of the contract, and after the advance of 1000 the rest of 3850 is paid in two
        // instalments of 1925.
        db.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE", {{"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                         {"SEQUENCIAL_ROMANEIO", 10},
                                                         {"ID_RESPONSAVEL_PAGAMENTO", 5},
                                                         {"TIPO_PAGAMENTO", 1},
                                                         {"VALOR_TOTAL_FRETE", 4850},
                                                         {"CODIGO_BANCO", 1},
                                                         {"AGENCIA", "3120"},
                                                         {"DIGITO_AGENCIA", "7"},
                                                         {"VALOR_CONTRATO", 4850},
                                                         {"VALOR_ADIANTAMENTO", 1000},
                                                         {"PERMITE_ANTECIPAR_ADIANTAMENTO", 1},
                                                         {"ANTECIPACAO_PARCELA", 1}});
        db.Insert("KORVA_FIS.ROM_COMPONENTES_PAG_FRETE", {{"ID_ROM_COMPONENTES_PAG_FRETE", 1},
                                                          {"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                          {"TIPO_COMPONENTE", "04"},
                                                          {"VALOR_COMPONENTE", 4500}});
        db.Insert("KORVA_FIS.ROM_COMPONENTES_PAG_FRETE", {{"ID_ROM_COMPONENTES_PAG_FRETE", 2},
                                                          {"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                          {"TIPO_COMPONENTE", "99"},
                                                          {"VALOR_COMPONENTE", 350},
                                                          {"DESCRICAO", "Seguro da carga"}});
        // The instalments fall due 30 and 60 days after 13 March, on 12 April and 12 May 2024.
        for (int i = 1; i <= 2; ++i)
            db.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_PRAZO", {{"ID_ROMANEIO_PAGAMENTO_PRAZO", i},
                                                             {"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                             {"DATA_VENCIMENTO", dia + 30 * i},
                                                             {"VALOR_PARCELA", 1925}});
        db.Insert("KORVA_FIS.ROMANEIO_VALE_PEDAGIO", {{"ID_ROMANEIO_VALE_PEDAGIO", 1},
                                                      {"SEQUENCIAL_ROMANEIO", 10},
                                                      {"FORNECEDOR_CNPJ", "11.444.777/0001-61"},
                                                      {"NUM_COMPROVANTE", "VP2024031301"},
                                                      {"RESPONSAVEL_CNPJ", "22.555.888/0001-06"},
                                                      {"VALOR", 187.4},
                                                      {"TIPO", "01"},
                                                      {"COMBINACAO_VEICULAR", "05"}});
        // An empty form that is only there to own the queries and dialogs below. It is declared
        // after the database and so is destroyed before it, taking with it what was not freed by
        // hand.
        auto dono = std::make_unique<Form>(nullptr);
        // The mask includes the punctuation, in the same form as the tax numbers stored in the
        // voucher row above.
        db::Query* pagamentos = CriaQ_PagamentoFrete(dono.get(), "99.999.999/9999-99;1;_");
        pagamentos->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
        pagamentos->Open();
        auto* pagamento = new TF_Faturamento_Detalhe_RomaneioPagamentoFrete(dono.get());
        pagamento->MainTable = pagamentos;
        // Kept alive after its picture, because the two dialogs that follow work on its component
        // and instalment queries. It is freed once both are done.
        foto(pagamento);

        auto* componente = new TF_Faturamento_Detalhe_RomaneioCompPagFrete(dono.get());
        // Goes to the last component so that the dialog does not open on the first. With the rows
        // in key order that is the one of 350, the only one with a description.
        pagamento->Q_ComponentesPagFrete->Last();
        componente->MainTable = pagamento->Q_ComponentesPagFrete;
        foto(componente, true);

        auto* parcela = new TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(dono.get());
        parcela->MainTable = pagamento->Q_InformacoesPagPrazo;
        foto(parcela, true);
        Free(pagamento);

        // A second query under the same owner, so the voucher dialog does not depend on the
        // payment window that was just freed.
        db::Query* vales = CriaQ_CteValePedagio(dono.get(), "99.999.999/9999-99;1;_");
        vales->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(10);
        vales->Open();
        auto* vale = new TF_Faturamento_Detalhe_RomaneioValePedagio(dono.get());
        vale->MainTable = vales;
        foto(vale, true);

        // An export order and the lot NF-e it draws on.
        db.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"VENDA_EXPORTACAO_LOTE", 1}});
        db.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 1}, {"NOME_FANTASIA", "NORDIC MEAT IMPORT AB"}});
        db.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                        {"CODIGO_PRODUTO", "1203"},
                                        {"DESCRICAO", "CONTRA FILE BOVINO CONGELADO"},
                                        {"CODIGO_MATERIAL", 50}});
        // Marks operation 5501 as a shipment that forms an export lot. The note item below carries
        // the same number as its CFOP, which is how the note is known as a lot note.
        db.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5501}, {"REMESSA_FORMACAO_LOTE", 1}});
        db.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 31}, {"SITUACAO", "A"}});
        // The lot holds 24000 of material 50, and the order below asks for 18500 of the product
        // made from it, so by these rows the lot covers the order and leaves 5500.
        db.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 1},
                                          {"ID_NOTA_FISCAL", 31},
                                          {"CFOP", 5501},
                                          {"CODIGO_MATERIAL", 50},
                                          {"QUANTIDADE", 24000}});
        db.Insert("KORVA_MAT.NOTA_SAIDA",
                  {{"SEQUENCIAL_NOTA_SAIDA", 31}, {"NOTA_SAIDA", 8812}, {"ID_NOTA_FISCAL", 31}, {"CODIGO_CLIENTE", 1}});
        db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 77},
                                       {"SEQUENCIAL_ROMANEIO", 10},
                                       {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                       {"CODIGO_CLIENTE", 1}});
        db.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1},
                                            {"SEQUENCIAL_PEDIDO", 77},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"QUANTIDADE", 18500}});
        // Shown first and filled afterwards, so the window's setup on showing is done before the
        // export number and the lot note are put in. Key 31 is the electronic note above, whose
        // printed number is 8812.
        auto* lote = new TF_FaturamentoRemessaFormacaoLote(dono.get(), 10);
        lote->Show();
        lote->edtNumeroRE->SetText("24/0312345-001");
        lote->EscolheNFeLote(31);
        foto(lote, true);
        qt_test::Pump();
    }
    {
        // The closing window on an export load list of the warehouse: a return file in with
        // inconsistencies, the carrier's manifest pages with a payment and a voucher, and
        // the export lots; then the boxes of the details dialog.
        testing_db::TestDatabase db;
        const core::TDateTime dia = core::EncodeDateTime(2024, 3, 13, 10, 0, 0);
        // Same pinned morning as in the other closing block, so that the load list dated dia - 0.1
        // lies on the current day.
        core::ScopedClock relogio(dia);
        db.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 55}, {"NOME", "BRASIL"}});
        testing_db::Empresa(db, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM"}, {"CODIGO_PAIS", 55}});
        db.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PESQUISA_AUTOMATICA_ROMANEIO", 0}});
        db.Database().Session().SetCompany(db::Value(1));
        db.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"VENDA_EXPORTACAO_LOTE", 1}});
        db.Insert("KORVA_VEN.CLIENTE",
                  {{"CODIGO_CLIENTE", 1}, {"RAZAO_SOCIAL", "NORDIC MEAT IMPORT AB"}, {"NOME_FANTASIA", "NORDIC MEAT"}});
        db.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 4},
                                               {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO"},
                                               {"MDFE_GERAR", 1},
                                               {"GERA_MDFE_AUTOMATICO", 1}});
        db.Insert("KORVA_VEN.ENTIDADE",
                  {{"ID_ENTIDADE", 5}, {"NOME", "TRANSPORTES RAPIDO LTDA"}, {"FANTASIA", "RAPIDO"}});
        // Entity 30 stands behind both the supplier and the export warehouse below, so the entry
        // note 4512 from that supplier is a note from the same warehouse the load list ships from.
        db.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 30}, {"NOME", "ARMAZEM PORTO SECO"}});
        db.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 30}, {"ID_ENTIDADE", 30}});
        db.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 77},
                                             {"NOTA_ENTRADA", 4512},
                                             {"CODIGO_FORNECEDOR", 30},
                                             {"DATA_EMISSAO", dia - 1}});
        db.Insert("KORVA_VEN.ARMAZEM_EXPORTACAO",
                  {{"ID_ARMAZEM_EXPORTACAO", 3}, {"NOME", "ARMAZEM PORTO SECO"}, {"ID_ENTIDADE", 30}});
        // The last three columns make this a warehouse load list: where it ships from, which
        // warehouse, and the entry note 77 that came with it.
        db.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10},
                                         {"CODIGO_EMPRESA", 1},
                                         {"DATA", dia - 0.1},
                                         {"SITUACAO", "A"},
                                         {"PLACA_VEICULO", "ABC1D23"},
                                         {"UF_PLACA", "MS"},
                                         {"SEQUENCIAL_TRANSPORTADORA", 4},
                                         {"CODIGO_MODALIDADE_FRETE", 0},
                                         {"LOCAL_EXPEDICAO", "A"},
                                         {"ID_ARMAZEM_EXPORTACAO", 3},
                                         {"SEQUENCIAL_NOTA_ENTRADA", 77}});
        // Shows the window that a return file has been read in. The text is not parsed here; the
        // inconsistencies below are inserted by hand and do not come from it.
        db.Exec("UPDATE KORVA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = 'arquivo'");
        db.Insert("KORVA_VEN.ROMANEIO_DIVERGENCIA", {{"ID_ROMANEIO_DIVERGENCIA", 1},
                                                     {"SEQUENCIAL_ROMANEIO", 10},
                                                     {"TIPO", "O"},
                                                     {"DESCRICAO", "Linha 3: o pedido 999 não pertence ao romaneio."},
                                                     {"LINHA", 3}});
        db.Insert("KORVA_VEN.ROMANEIO_DIVERGENCIA",
                  {{"ID_ROMANEIO_DIVERGENCIA", 2},
                   {"SEQUENCIAL_ROMANEIO", 10},
                   {"TIPO", "A"},
                   {"DESCRICAO", "Pedido 77, produto 1203: quantidade do arquivo 3 difere da expedida 4."},
                   {"LINHA", 0}});
        db.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                        {"CODIGO_PRODUTO", "1203"},
                                        {"DESCRICAO", "CONTRA FILE BOVINO CONGELADO"},
                                        {"UNIDADE", "KG"},
                                        {"CODIGO_MATERIAL", 50}});
        db.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 77},
                                       {"NUMERO_PEDIDO", 1077},
                                       {"CODIGO_EMPRESA", 1},
                                       {"SEQUENCIAL_ROMANEIO", 10},
                                       {"SEQUENCIAL_CATEGORIA_PEDIDO", 1},
                                       {"CODIGO_CLIENTE", 1},
                                       {"SITUACAO", "A"},
                                       {"EXPEDIDO", 1},
                                       {"REENTREGA", 0}});
        // Sold by weight: 4 boxes are shipped, while 98.45 is the weight to invoice. That figure
        // is the sum of the box weights below.
        db.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1},
                                            {"SEQUENCIAL_PEDIDO", 77},
                                            {"SEQUENCIAL_PRODUTO", 1},
                                            {"TIPO_UNIDADE_MEDIDA", "P"},
                                            {"QUANTIDADE", 4},
                                            {"QUANTIDADE_EXPEDIDO", 4},
                                            {"QUANTIDADE_FATURAR", 98.45},
                                            {"QUANTIDADE_PESO", 98.45},
                                            {"QUANTIDADE_PESO_BRUTO", 101.2},
                                            {"VALOR_UNITARIO", 41.5}});
        // 24.35 + 24.8 + 24.6 + 24.7 = 98.45, the same as the item's weight and as the quantity
        // exported further down. Changing one box means changing the other two places.
        const double caixas[] = {24.35, 24.8, 24.6, 24.7};
        // Boxes 00812 to 00815. Each lot code is a fixed start and a number that rises with the
        // box, so the four stay distinct.
        for (int i = 0; i < 4; ++i)
            db.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", i + 1},
                                                     {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                     {"PESO", caixas[i]},
                                                     {"NUMERO_CAIXA", "00" + std::to_string(812 + i)},
                                                     {"DATA_PRODUCAO", dia - 4},
                                                     {"ID_LOTE", "7891234" + std::to_string(500120 + i)}});
        db.Insert("KORVA_FIS.ROMANEIO_PAGAMENTO_FRETE", {{"ID_ROMANEIO_PAGAMENTO_FRETE", 1},
                                                         {"SEQUENCIAL_ROMANEIO", 10},
                                                         {"ID_RESPONSAVEL_PAGAMENTO", 5},
                                                         {"TIPO_PAGAMENTO", 0},
                                                         {"VALOR_TOTAL_FRETE", 4850},
                                                         {"CODIGO_BANCO", 1},
                                                         {"AGENCIA", "3120"},
                                                         {"VALOR_CONTRATO", 4850}});
        // Two vouchers, 187.4 and 92.15, so the page shows a list. The tax numbers are stored as
        // bare digits here, while the voucher of the previous block has them with punctuation.
        for (int i = 1; i <= 2; ++i)
            db.Insert("KORVA_FIS.ROMANEIO_VALE_PEDAGIO", {{"ID_ROMANEIO_VALE_PEDAGIO", i},
                                                          {"SEQUENCIAL_ROMANEIO", 10},
                                                          {"FORNECEDOR_CNPJ", "11444777000161"},
                                                          {"NUM_COMPROVANTE", "VP20240313" + std::to_string(i)},
                                                          {"RESPONSAVEL_CNPJ", "22555888000106"},
                                                          {"VALOR", i == 1 ? 187.4 : 92.15}});
        db.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 31}, {"SITUACAO", "A"}});
        // The lot holds 240 and the export row below draws 98.45 from it, so by these rows 141.55
        // is left.
        db.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 1},
                                          {"ID_NOTA_FISCAL", 31},
                                          {"CFOP", 5501},
                                          {"CODIGO_MATERIAL", 50},
                                          {"QUANTIDADE", 240}});
        db.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 31},
                                           {"NOTA_SAIDA", 8812},
                                           {"SERIE", "1"},
                                           {"DATA_SAIDA", dia - 6},
                                           {"ID_NOTA_FISCAL", 31},
                                           {"CODIGO_CLIENTE", 1}});
        // Ties the order item to the lot note 31 and its export number. This row is what fills the
        // export lots page of the closing window.
        db.Insert("KORVA_VEN.ITEM_PEDIDO_EXPORTACAO", {{"ID_ITEM_PEDIDO_EXPORTACAO", 1},
                                                       {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                       {"CODIGO_MATERIAL", 50},
                                                       {"QUANTIDADE_EXPORTADA", 98.45},
                                                       {"NUMERO_RE", "24/0312345-001"},
                                                       {"SEQUENCIAL_NOTA_SAIDA", 31}});
        contaFalhas();
        auto* fat = bancada(dia);
        auto* q = fat->Q_Romaneio;
        auto* j = fechamento(q);
        // Shown once before the pages are chosen, so the window's setup on showing has already
        // run. The same window then serves four pictures, so foto is called without freeing it.
        j->Show();
        j->PageControl1->SetActivePage(j->TabExpedicaoArmazem);
        // The page controls are nested, so both the outer and the inner page have to be set for
        // the inconsistencies to be in view.
        j->PageControl2->SetActivePage(j->TabInconsistencias);
        foto(j);
        j->PageControl1->SetActivePage(j->tbsTransporte);
        j->PageControl3->SetActivePage(j->tbsPagamentoFrete);
        foto(j);
        // Only the inner page changes here; the outer control stays on the transport page from the
        // picture before.
        j->PageControl3->SetActivePage(j->tbsValePedagio);
        foto(j);
        j->PageControl1->SetActivePage(j->tabRemessaFormacaoLote);
        foto(j);
        // Owned by the closing window, so it is photographed and freed while that window still
        // exists.
        auto* remessa = new TF_Faturamento_Detalhe_Romaneio_Remessa(j, 10);
        foto(remessa, true);
        // Freed by hand because the pictures above kept it. The workbench's query outlives it and
        // is taken out of edit mode next.
        Free(j);
        q->Cancel();
        F_Faturamento_Detalhe_Romaneio = nullptr;
        ui::FreeAndNil(F_Faturamento);
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    {
        // The hand-made invoices of load list 50: its remaining items, an item being
        // edited, and the load list's notes. A fixed morning: dated a little before the
        // real clock, the load list fell on yesterday in the first hours of a day.
        core::ScopedClock relogio(core::EncodeDateTime(2024, 3, 13, 10, 0, 0));
        testing_db::TestDatabase t;
        // The clock above is already pinned, which this call depends on: the fixture dates its
        // load list from the current time.
        NotaManual(t);
        contaFalhas();
        auto* fat = CreateForm<TF_Faturamento>(Application, F_Faturamento);
        // This time the workbench is really shown and searched through its own button, not opened
        // by the helper, because the forms below are reached from a running workbench.
        fat->Show();
        // The search goes by these boxes, so the further groups are ticked before the click and
        // load list 50 is found whatever group its rows put it in.
        for (CheckBox* c : {fat->cbAptosFaturar, fat->cbFaturados, fat->cbAutorizados}) c->SetChecked(true);
        fat->B_Localiza->Click();
        // Locate also makes load list 50 the current row, and the context built just below is
        // taken from the workbench in that state. A miss is counted as a failure but the block
        // goes on.
        if (!fat->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", db::Value(50))) {
            std::fprintf(stderr, "load list 50 not listed\n");
            ++falhas;
        }
        auto* gera = CreateForm<TF_Gera_Nota_Saida>(fat, F_Gera_Nota_Saida, ContextoGeraNotaSaida(*fat));
        foto(gera);
        // Works on the data source and query of the window gera, which owns it, and is freed by
        // foto before that window.
        auto* produto = CreateForm<TF_Gera_Nota_Saida_Produto>(
            gera, F_Gera_Nota_Saida_Produto, TContextoGeraNotaSaidaProduto{gera->DS_Item_Saida, 50, false, true, {}});
        produto->MainTable = gera->Q_Item_Saida;
        // The dialog expects a row being entered, so one is appended before the product code is
        // written. Code 1010 is the first product of the fixture, and the exit handler is called
        // by hand so that the rest of the product is looked up.
        gera->Q_Item_Saida->Append();
        gera->Q_Item_Saida->FieldByName("CODIGO_PRODUTO")->SetAsString("1010");
        produto->DBEdit1Exit(produto->DBEdit1);
        foto(produto, true);
        // Drops the new item while its query still exists, so it is not saved; freeing gera right
        // after also frees what it owns.
        gera->Q_Item_Saida->Cancel();
        Free(gera);
        // The invoiced notes of load list 50 in each situation, for a user with an employee row.
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}, {"CODIGO_DDI", "55"}});
        // NotaManual made the company without a country. It is filled in only now, for the
        // invoiced notes.
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET CODIGO_PAIS = 1058");
        // As in the freight block, the row carries the current user's name, so the right to cancel
        // orders is found whoever runs the program.
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()}, {"CANCELAR_PEDIDO", 1}});
        // One situation for each of the five notes below; the first and the last share G so that a
        // state also appears twice.
        const char* situacoes[] = {"G", "I", "C", "R", "G"};
        // Notes 4101 to 4105 under keys 900 to 904, clear of the fixture's 700 and 701. The values
        // rise by 310.25 from 1250.40 to 2491.40, so each line can be told from the others.
        for (int i = 0; i < 5; ++i)
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 900 + i},
                                              {"NOTA_SAIDA", 4101 + i},
                                              {"CODIGO_EMPRESA", 1},
                                              {"SEQUENCIAL_ROMANEIO", 50},
                                              {"SEQUENCIAL_PEDIDO", 1},
                                              {"SEQUENCIAL_CATEGORIA_PEDIDO", 2},
                                              {"CODIGO_CLIENTE", 7},
                                              {"SITUACAO", situacoes[i]},
                                              {"VALOR_TOTAL", 1250.4 + 310.25 * i},
                                              {"DATA_EMISSAO", core::Now() - 0.1},
                                              {"DATA_SAIDA", core::Now() - 0.1}});
        // This block does not create the form, so it must exist by the time the workbench is up.
        // It is hidden and not freed after its picture, as the editors below are reached through
        // it.
        foto(F_Nota_Faturada);
        F_Nota_Faturada->Hide();
        // The note editor and the volumes editor over the list's first note.
        F_Nota_Faturada->Q_Nota_Fiscal->First();
        foto(F_Nota_Faturada->EditorNota());
        {
            // A new item of that note in the item form, with its weighings.
            db::Query* itens = F_Nota_Faturada->EditorNota()->Q_Item_Saida;
            // The item form works on the editor's own item query, so the new row is filled there.
            // Product, quantity and price are set before the two calls that follow, which look up
            // the product and work out the total from them.
            itens->Append();
            itens->FieldByName("CODIGO_PRODUTO")->SetAsString("1010");
            itens->FieldByName("QUANTIDADE")->SetAsFloat(12);
            itens->FieldByName("VALOR_UNITARIO")->SetAsFloat(18.98);
            F_Faturamento_Nota_Saida_Item->edProdutoExit(F_Faturamento_Nota_Saida_Item->edProduto);
            F_Faturamento_Nota_Saida_Item->Valor_Total();
            foto(F_Faturamento_Nota_Saida_Item);
            // Hidden, not freed, since the form is a global this block did not make. The new item
            // is then dropped so that the note keeps its rows.
            F_Faturamento_Nota_Saida_Item->Hide();
            itens->Cancel();
        }
        F_Nota_Faturada->EditorNota()->Hide();
        // Takes the note query out of any edit the note editor began, before the volumes editor
        // opens over the same note.
        F_Nota_Faturada->Q_Nota_Fiscal->Cancel();
        foto(F_Nota_Faturada->EditorVolumes());
        F_Nota_Faturada->EditorVolumes()->Hide();
        // The forms made through Exemplo come already filled by their own class, so they need no
        // rows here. The true frees each one after its picture.
        foto(TF_GerarFrete::Exemplo(Application), true);
        foto(TF_Nota_Faturada_CTRC::Exemplo(Application), true);
        // 4106 is the number that follows the last of the notes above, 4105.
        foto(CreateForm<TF_Numero_Nota>(Application, 4106.0), true);
        foto(TF_Nota_Fiscal_Cancela::Exemplo(Application), true);
        foto(TF_AtualizaObservacaoNota::Exemplo(Application), true);
        {
            auto* m = CreateForm<TF_Faturamento_Mensagem>(Application);
            // The amount of 1.250,40 is that of the first note above, and the title is one cent
            // lower, the smallest difference that can call for this question.
            m->Label1->SetCaption("O Valor do Pedido 1 (R$ 1.250,40) não confere ");
            m->Label2->SetCaption("com o valor do Título (R$ 1.250,39)! Deseja continuar?");
            m->BitBtn2->SetFontColor(clRed);
            foto(m, true);
        }
        // The context is put together by hand for load list 50, with its text and its last member
        // left empty.
        foto(CreateForm<TF_Nota_Faturada_Detalhe_Impressao>(Application, TContextoBoletoNotas{50, 1, 0, "", {}}), true);
        {
            // The prescriptions issued for the list's first note: a fungicide for soy and for corn.
            t.Insert("KORVA_AGR.AGRONOMO", {{"ID_AGRONOMO", 1}, {"NOME", "CARLOS AGRÔNOMO"}, {"CPF", "529.982.247-25"}});
            t.Insert("KORVA_AGR.AGRONOMO_ART", {{"ID_AGRONOMO_ART", 1}, {"ID_AGRONOMO", 1}, {"NUMERO_ART", 20260001}});
            t.Insert("KORVA_AGR.CULTURA", {{"ID_CULTURA", 1}, {"DESCRICAO", "SOJA"}});
            t.Insert("KORVA_AGR.CULTURA", {{"ID_CULTURA", 2}, {"DESCRICAO", "MILHO"}});
            t.Insert("KORVA_AGR.PRAGA", {{"ID_PRAGA", 1}, {"NOME_COMUM", "FERRUGEM ASIÁTICA"}});
            t.Insert("KORVA_AGR.MODALIDADE_APLICACAO", {{"ID_MODALIDADE_APLICACAO", 1}, {"DESCRICAO", "TERRESTRE"}});
            t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "HA"}, {"DESCRICAO", "HECTARE"}});
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 950}, {"CODIGO_UNIDADE_MEDIDA", "L"}});
            // The code 5001 and key 950 keep the fungicide apart from the three meat products of
            // the fixture.
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 950}, {"CODIGO_PRODUTO", "5001"},
                                           {"DESCRICAO", "FUNGICIDA XYZ 1L"}, {"CODIGO_MATERIAL", 950},
                                           {"UNIDADE", "L"}, {"QUANTIDADE_CAIXA", 1}, {"METODO_CONVERSAO_UNIDADE", "M"}});
            // One item of 40 on note 900. Both prescriptions below are issued against this same
            // item, 9500.
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 9500}, {"SEQUENCIAL_NOTA_SAIDA", 900},
                                                      {"SEQUENCIAL_PRODUTO", 950}, {"QUANTIDADE", 40}});
            // For crop 1 and crop 2 in turn: order items 9501 and 9502, a dose of 0.5 and 1.0
            // litre per hectare, and prescriptions numbered 41 and 42. The same number serves as
            // key of the crop, the prescription and its issue, so these three rows must be
            // inserted with the same value.
            for (int cultura = 1; cultura <= 2; ++cultura) {
                t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 9500 + cultura}, {"SEQUENCIAL_PEDIDO", 1},
                                                   {"SEQUENCIAL_PRODUTO", 950}, {"ID_CULTURA", cultura}});
                t.Insert("KORVA_AGR.RECEITUARIO", {{"ID_RECEITUARIO", cultura}, {"SEQUENCIAL_PRODUTO", 950},
                                                   {"ID_CULTURA", cultura}, {"ID_PRAGA", 1},
                                                   {"ID_MODALIDADE_APLICACAO", 1}, {"DOSE", 0.5 * cultura},
                                                   {"UNIDADE_DOSE", "L"}, {"UNIDADE_MEDIDA_AREA", "HA"}});
                t.Insert("KORVA_AGR.EMISSAO_RECEITUARIO", {{"ID_EMISSAO_RECEITUARIO", cultura}, {"ID_RECEITUARIO", cultura},
                                                           {"ID_ITEM_SAIDA_PRODUTO", 9500}, {"ID_AGRONOMO_ART", 1},
                                                           {"NUMERO_RECEITA", 40 + cultura}});
            }
            // List 1 is emptied first so that no key from an earlier use stays in it, and then
            // gets note 900 alone. AbreReceituarios takes no argument, so the list has to be ready
            // before it is called.
            LimpaClausulaIn(1);
            InsereClausulaIn(1, Variant(900));
            F_Nota_Faturada->Receituarios()->AbreReceituarios();
            foto(F_Nota_Faturada->Receituarios());
            // Reached through the invoiced notes form like the editors, so it is hidden and not
            // freed.
            F_Nota_Faturada->Receituarios()->Hide();
        }
        // The workbench goes while the database and the pinned clock are still in place, since
        // both belong to this block.
        ui::FreeAndNil(F_Faturamento);
        qt_test::Pump();
        Application->OnException = nullptr;
    }
    // Comes after the last block, when the forms have been freed, and before the QApplication is
    // destroyed at the end of main.
    ui_qt::Uninstall();
    // One unsaved picture, one counted exception or load list 50 missing from the search is enough
    // for exit code 1, even though the other pictures were saved.
    return falhas == 0 ? 0 : 1;
}
