// The shipped-label transfer through the robot on a small plant: order 70 shipped three
// boxes of picanha and two of alcatra; order 71 takes both products, order 72 a barbecue
// kit whose kit of cuts holds the picanha (two levels of composition). Moves in plain,
// return and cancellation mode, back again, the composition and similar checks, boxes
// without a destination item, the entry-consistency rows, an injected failure, the undo,
// and a master database on a second fixture, with and without its setting.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "returns/labels/BancoMaster.h"
#include "returns/labels/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/labels/U_DevolucaoExportacaoProdutosManual.sql.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalListas.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using testing_db::TestDatabase;

std::int64_t Numero(const db::Value& v) {
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return std::int64_t(v.Float());
    return v.IsNull() ? 0 : std::stoll(v.Text());
}

const char* const kTodas = "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido origem/destino ?";
const char* const kSelecionadas =
    "Deseja transferir as caixas selecionadas e atualizar as quantidades dos itens de pedido origem/destino ?";

// The plant's registers and orders, in either database.
void Cadastros(TestDatabase& t) {
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 10}, {"RAZAO_SOCIAL", "ACOUGUE BOI GORDO LTDA"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 11}, {"RAZAO_SOCIAL", "CASA DE CARNES SAO JOSE LTDA"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DESCRICAO", "VENDA"},
                                            {"GERA_CONSISTENCIA_ENTRADA", 0}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 2}, {"DESCRICAO", "VENDA RECEPCAO"},
                                            {"GERA_CONSISTENCIA_ENTRADA", 1}});
    const struct {
        int seq;
        const char* codigo;
        const char* descricao;
        int material;
    } produtos[] = {{1, "101", "PICANHA BOVINA RESFRIADA", 1001}, {2, "102", "ALCATRA BOVINA RESFRIADA", 1002},
                    {3, "300", "KIT CHURRASCO", 1003},           {4, "400", "KIT CORTES NOBRES", 1004},
                    {5, "105", "PICANHA BOVINA CONGELADA", 1005}};
    for (const auto& p : produtos)
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq}, {"CODIGO_PRODUTO", p.codigo},
                                       {"DESCRICAO", p.descricao}, {"CODIGO_MATERIAL", p.material}});
    // The kit holds the kit of cuts, which holds the picanha.
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 3}, {"SEQUENCIAL_PRODUTO_FILHO", 4}, {"QUANTIDADE", 1}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 4}, {"SEQUENCIAL_PRODUTO_FILHO", 1}, {"QUANTIDADE", 2}});
    for (int p : {70, 71, 72, 73})
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", p}, {"NUMERO_PEDIDO", std::to_string(p)},
                                      {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", p == 73 ? 11 : 10}, {"SITUACAO", "A"},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DATA_EMISSAO", "10/03/2024"}});
    const struct {
        int item, pedido, produto;
    } itens[] = {{700, 70, 1}, {701, 70, 2}, {710, 71, 1}, {711, 71, 2}, {720, 72, 3}, {730, 73, 2}};
    for (const auto& i : itens)
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", i.item}, {"SEQUENCIAL_PEDIDO", i.pedido},
                                           {"SEQUENCIAL_PRODUTO", i.produto}, {"QUANTIDADE", 5}});
}

// Order 70's five boxes.
void Caixas(TestDatabase& t) {
    const struct {
        int id, item, produto;
        const char* caixa;
        double peso;
    } caixas[] = {{7001, 700, 1, "000000700101", 10.250}, {7002, 700, 1, "000000700102", 11.400},
                  {7003, 700, 1, "000000700103", 9.875},  {7004, 701, 2, "000000700104", 8.300},
                  {7005, 701, 2, "000000700105", 7.125}};
    for (const auto& c : caixas)
        t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE",
                 {{"ID_ITEM_PEDIDO_LOTE", c.id}, {"SEQUENCIAL_ITEM_PEDIDO", c.item}, {"SEQUENCIAL_PRODUTO", c.produto},
                  {"NUMERO_CAIXA", c.caixa}, {"PESO", c.peso}, {"QUANTIDADE", 1}, {"DATA_PRODUCAO", "08/03/2024"},
                  {"ID_LOTE", "L" + std::to_string(c.id)}, {"PESO_EMBALAGEM", 0.350}, {"ID_ITEM_PRATELEIRA", 44}});
}

class Etiquetas : public ::testing::Test {
public:
    TestDatabase t;
    uitest::Robot robot;

    void SetUp() override {
        t.Database().Session().SetCompany(db::Value(1));
        Cadastros(t);
        Caixas(t);
    }
    std::int64_t Conta(TestDatabase& b, const std::string& sql) { return Numero(b.Scalar(sql)); }
    std::int64_t Conta(const std::string& sql) { return Conta(t, sql); }
    std::int64_t CaixasNoItem(int item) {
        return Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item));
    }
    std::string Peso(TestDatabase& b, int item) {
        return b.Scalar("SELECT TO_CHAR(NVL(QUANTIDADE_PESO, 0), 'FM9990.000') FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                        "SEQUENCIAL_ITEM_PEDIDO = " + std::to_string(item))
            .Text();
    }
    std::int64_t Controles() { return Conta("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ETIQUETA"); }

    // The window over two orders, both checked and both lists open on every product.
    TF_ExportacaoProdutosExpedidos* Janela(std::int64_t origem, std::int64_t destino) {
        auto* w = new TF_ExportacaoProdutosExpedidos(ui::Application);
        w->nedtPedOrigem->SetValue(double(origem));
        w->nedtPedDestino->SetValue(double(destino));
        w->Show();  // its show checks both orders
        w->Edt_ItemOrigemExit(w->Edt_ItemOrigem);
        w->Edt_ItemDestinoExit(w->Edt_ItemDestino);
        return w;
    }
};

// ">>" in each mode: every box moves to the item of its product, one control row per box;
// only plain mode recomputes the source items (the boxes' weights summed by hand).
TEST_F(Etiquetas, TodasAsCaixasPorModo) {
    for (const char* modo : {"normal", "devolucao", "cancelamento"}) {
        SCOPED_TRACE(modo);
        t.Exec("DELETE FROM KORVA_VEN.CONTROLE_ETIQUETA");
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = CASE WHEN SEQUENCIAL_PRODUTO = 1 THEN 700 "
               "ELSE 701 END");
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 99, EXPEDIDO = 0");
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 71));
        const std::string m = modo;
        w->executandoDevolucao = m == "devolucao";
        w->executandoCancelamentoNFe = m == "cancelamento";
        EXPECT_EQ(w->LinkOrigem(), "LOCAL");
        EXPECT_EQ(w->lblPedidoOrigem->Caption(), "ACOUGUE BOI GORDO LTDA");
        EXPECT_EQ(w->Q_Origem->RecordCount(), 5);
        EXPECT_TRUE(w->btnInsereTodos->Enabled());
        EXPECT_FALSE(w->btnRetornaTodos->Enabled());  // nothing on the destination yet
        if (m != "cancelamento") robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
        robot.Click(*w->btnInsereTodos);
        EXPECT_EQ(CaixasNoItem(710), 3);
        EXPECT_EQ(CaixasNoItem(711), 2);
        EXPECT_EQ(w->Q_Origem->RecordCount(), 0);
        EXPECT_EQ(w->Q_Destino->RecordCount(), 5);
        EXPECT_EQ(Peso(t, 710), "31.525");  // 10.250 + 11.400 + 9.875
        EXPECT_EQ(Peso(t, 711), "15.425");  // 8.300 + 7.125
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE EXPEDIDO = 1"), 2);
        EXPECT_EQ(Peso(t, 700), m == "normal" ? "0.000" : "99.000");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ETIQUETA WHERE SEQUENCIAL_PEDIDO_ORIGEM = 70 AND "
                        "SEQUENCIAL_PEDIDO_DESTINO = 71 AND USUARIO_TRANSFERENCIA IS NOT NULL"),
                  5);
    }
}

// Selected boxes, there and back: several selected write one control row each; the way
// back deletes them instead of writing the return trip.
TEST_F(Etiquetas, SelecionadasIdaEVolta) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 71));
    robot.ExpectMessage(ui::mtConfirmation, kSelecionadas, ui::mrYes);
    robot.ExpectMessage(ui::mtError,
                        "Selecione a(s) etiqueta(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !");
    robot.Click(*w->btnInsere);
    EXPECT_EQ(Controles(), 0);
    robot.ClickCell(*w->grdOrigem, 0, w->grdOrigem->Columns(0));
    robot.ClickCell(*w->grdOrigem, 3, w->grdOrigem->Columns(0), ui::ssCtrl);
    robot.ExpectMessage(ui::mtConfirmation, kSelecionadas, ui::mrYes);
    robot.Click(*w->btnInsere);
    EXPECT_EQ(CaixasNoItem(710), 1);
    EXPECT_EQ(CaixasNoItem(711), 1);
    EXPECT_EQ(Controles(), 2);
    // No: nothing moves.
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrNo);
    robot.Click(*w->btnRetornaTodos);
    EXPECT_EQ(w->Q_Destino->RecordCount(), 2);
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.Click(*w->btnRetornaTodos);
    EXPECT_EQ(CaixasNoItem(700), 3);
    EXPECT_EQ(CaixasNoItem(701), 2);
    EXPECT_EQ(Controles(), 0);
}

// A box goes to an item of a composition that holds its product two levels down; the
// alcatra finds no item on order 72, stays, is named once, and no control row is written.
TEST_F(Etiquetas, ComposicaoEmDoisNiveisEProdutoSemItem) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 72));
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.ExpectMessage(ui::mtInformation,
                        "Os seguintes produtos não estão cadastrados no pedido destino e não puderam ser transferidos."
                        "\r 00000102 - ALCATRA BOVINA RESFRIADA");
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(CaixasNoItem(720), 3);
    EXPECT_EQ(CaixasNoItem(701), 2);
    EXPECT_EQ(Controles(), 0);
}

// With a destination item chosen, the boxes go to it only when their product matches it.
TEST_F(Etiquetas, ItemDeDestinoEscolhido) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 71));
    w->Edt_ItemDestino->SetValue(102);
    w->Edt_ItemDestinoExit(w->Edt_ItemDestino);
    EXPECT_EQ(w->Lb_ItemDestino->Caption(), "ALCATRA BOVINA RESFRIADA");
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.ExpectMessageContaining("PICANHA BOVINA RESFRIADA");
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(CaixasNoItem(711), 2);
    EXPECT_EQ(CaixasNoItem(710), 0);
    EXPECT_EQ(CaixasNoItem(700), 3);
}

// The checks of the fields, each refusing with its message.
TEST_F(Etiquetas, ChecagensDosCampos) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
    w->nedtPedOrigem->SetValue(99);
    robot.ExpectMessage(ui::mtError, "Pedido Inexistente ou já Faturado!");
    EXPECT_THROW(w->nedtPedOrigemExit(w->nedtPedOrigem), core::EAbort);
    EXPECT_EQ(w->LinkOrigem(), "");
    // An invoiced origin passes only in cancellation mode.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 70");
    w->nedtPedOrigem->SetValue(70);
    robot.ExpectMessage(ui::mtError, "Pedido Inexistente ou já Faturado!");
    EXPECT_THROW(w->nedtPedOrigemExit(w->nedtPedOrigem), core::EAbort);
    w->executandoCancelamentoNFe = true;
    w->nedtPedOrigemExit(w->nedtPedOrigem);
    EXPECT_EQ(w->LinkOrigem(), "LOCAL");
    // The destination: cancelled refused, the same order refused.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C' WHERE SEQUENCIAL_PEDIDO = 71");
    w->nedtPedDestino->SetValue(71);
    robot.ExpectMessage(ui::mtError, "Pedido Inexistente, Cancelado ou já Faturado!");
    EXPECT_THROW(w->nedtPedDestinoExit(w->nedtPedDestino), core::EAbort);
    w->nedtPedDestino->SetValue(70);
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = 70");
    robot.ExpectMessage(ui::mtError, "Pedido de Origem e Destino iguais, verifique!");
    EXPECT_THROW(w->nedtPedDestinoExit(w->nedtPedDestino), core::EAbort);
    // A product code the order does not have.
    w->Edt_ItemOrigem->SetValue(999);
    robot.ExpectMessage(ui::mtError, "Item Pedido inexistente!");
    EXPECT_THROW(w->Edt_ItemOrigemExit(w->Edt_ItemOrigem), core::EAbort);
    w->Edt_ItemOrigem->SetValue(101);
    w->Edt_ItemOrigemExit(w->Edt_ItemOrigem);
    EXPECT_EQ(w->Lb_ItemOrigem->Caption(), "PICANHA BOVINA RESFRIADA");
    EXPECT_EQ(w->Q_Origem->RecordCount(), 3);
}

// Every product at once is refused when the first item ships as a composition or a
// product of the order has a similar one; an invoiced source is refused in plain mode only.
TEST_F(Etiquetas, CompostoSimilarEFaturado) {
    const struct {
        const char* caso;
        const char* preparo;
        const char* mensagem;
    } casos[] = {
        {"composto", "UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 1",
         "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"},
        {"composicao virtual", "UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 1003 WHERE SEQUENCIAL_PRODUTO = 1",
         "O Pedido Origem possui itens com produto composto! É necessário transferir item a item!"},
        {"similar", "INSERT INTO KORVA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (5, 2)",
         "O Pedido Origem possui itens com produto similar! É necessário transferir item a item!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        t.Exec(c.preparo);
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
        w->nedtPedOrigem->SetValue(70);
        w->nedtPedOrigemExit(w->nedtPedOrigem);
        robot.ExpectMessage(ui::mtError, c.mensagem);
        EXPECT_THROW(w->Edt_ItemOrigemExit(w->Edt_ItemOrigem), core::EAbort);
        EXPECT_FALSE(w->Q_Origem->Active());
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 0, CODIGO_MATERIAL = 1001 WHERE SEQUENCIAL_PRODUTO = 1");
        t.Exec("DELETE FROM KORVA_VEN.GRUPO_PRODUTO");
    }
    // The alcatra alone on an order is neither.
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 71));
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 70");
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.ExpectMessage(ui::mtError, "Não é permitido exportar caixas de Pedidos já Faturados!");
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(CaixasNoItem(700), 3);
    w->executandoDevolucao = true;
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(CaixasNoItem(710), 3);
}

// A category that generates entry consistency loses the rows of every selected box, moved
// or not; another category keeps them.
TEST_F(Etiquetas, ConsistenciaDaEntrada) {
    for (int categoria : {1, 2}) {
        SCOPED_TRACE(categoria);
        t.Exec("DELETE FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO");
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = CASE WHEN SEQUENCIAL_PRODUTO = 1 THEN 700 "
               "ELSE 701 END");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = " + std::to_string(categoria) +
               " WHERE SEQUENCIAL_PEDIDO = 70");
        for (int c : {1, 4})  // a picanha box (moves) and an alcatra box (stays: order 72 has no alcatra)
            t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO",
                     {{"ID_CONSISTENCIA_ITEM_RECEPCAO", c}, {"NUMERO_CAIXA", "00000070010" + std::to_string(c)},
                      {"SEQUENCIAL_PEDIDO", 70}, {"ID_ITEM_PEDIDO_LOTE", 7000 + c}});
        t.Insert("KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO", {{"ID_CONSISTENCIA_ITEM_RECEPCAO", 9},
                                                          {"NUMERO_CAIXA", "000000700101"},
                                                          {"SEQUENCIAL_PEDIDO", 60}});  // another order's
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 72));
        robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
        robot.ExpectMessageContaining("ALCATRA");
        robot.Click(*w->btnInsereTodos);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE SEQUENCIAL_PEDIDO = 60"), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO WHERE ID_CONSISTENCIA_ITEM_RECEPCAO IN (1, 4)"),
                  categoria == 2 ? 0 : 2);
    }
}

// A failure in the middle of a transfer (the control rows cannot be written) leaves every
// box where it was, names the order and database, and both lists are read again.
TEST_F(Etiquetas, FalhaNoMeioDesfazTudo) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 71));
    t.Exec("DROP TABLE KORVA_VEN.CONTROLE_ETIQUETA");
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.ExpectMessageContaining("Nenhuma caixa foi transferida: as caixas continuam no pedido 70 (banco local).");
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(CaixasNoItem(700), 3);
    EXPECT_EQ(CaixasNoItem(701), 2);
    EXPECT_EQ(w->Q_Origem->RecordCount(), 5);
    EXPECT_EQ(Peso(t, 710), "0.000");
}

// The document manager's cancellation: the boxes move as the window shows, the window is
// read-only, closing finds the origin empty; the undo moves them back and deletes the
// control rows. With a composed product the undo refuses while the destination holds boxes.
TEST_F(Etiquetas, CancelamentoEDesfazer) {
    robot.OnModal("TF_ExportacaoProdutosExpedidos", [&](ui::Form& f) {
        auto& w = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
        EXPECT_EQ(w.Q_Destino->RecordCount(), 5);
        EXPECT_FALSE(w.nedtPedOrigem->Enabled());
        EXPECT_FALSE(w.btnRetornaTodos->Enabled());
        robot.Click(*w.B_Sair);
    });
    {
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
        w->SetarPedidoOrigemDestino(70, 71);
        EXPECT_TRUE(w->vFinalizadaTransferencia);
    }
    EXPECT_EQ(CaixasNoItem(710) + CaixasNoItem(711), 5);
    EXPECT_EQ(Controles(), 5);
    {
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
        EXPECT_TRUE(w->DesfazerTransferenciaPedidoOrigemDestino(70, 71));
    }
    EXPECT_EQ(CaixasNoItem(700) + CaixasNoItem(701), 5);
    EXPECT_EQ(Controles(), 0);
    // Nothing left to undo: true, nothing said.
    {
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
        EXPECT_TRUE(w->DesfazerTransferenciaPedidoOrigemDestino(70, 71));
    }
    // A composed first item: the boxes are moved by hand, and the undo refuses while any is there.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = 711 WHERE ID_ITEM_PEDIDO_LOTE = 7004");
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
    robot.ExpectMessageContaining("restaram itens da expedição pra serem transferidos");
    EXPECT_FALSE(w->DesfazerTransferenciaPedidoOrigemDestino(70, 71));
    EXPECT_EQ(CaixasNoItem(711), 1);
}

// The manual window: the order of key 0, the typed quantity also the quantity to invoice.
TEST_F(Etiquetas, JanelaManual) {
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(std::int64_t(71)));
    robot.OnModal("TF_DevolucaoExportacaoProdutosManual", [&](ui::Form& f) {
        auto& m = static_cast<TF_DevolucaoExportacaoProdutosManual&>(f);
        EXPECT_EQ(m.EditPedido->Value(), 71);
        EXPECT_EQ(m.lblCliente->Caption(), "ACOUGUE BOI GORDO LTDA");
        ASSERT_EQ(m.Q_Item_Pedido->RecordCount(), 2);
        robot.EditCell(*m.GridItens, 0, m.colQuantidade, "3");
        robot.EditCell(*m.GridItens, 0, m.colPeso, "31,525");
        robot.ClickCell(*m.GridItens, 1, m.colQuantidade);
        robot.Click(*m.B_Sair);
    });
    std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> m(new TF_DevolucaoExportacaoProdutosManual(ui::Application));
    m->ShowModal();
    EXPECT_EQ(t.Scalar("SELECT TO_CHAR(QUANTIDADE_EXPEDIDO) || '/' || TO_CHAR(QUANTIDADE_PESO, 'FM990.000') || '/' || "
                       "TO_CHAR(QUANTIDADE_FATURAR) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = 710")
                  .Text(),
              "3/31.525/3");
}

// The searches: each statement run as the dialog runs it, its first column listed.
std::string Lista(const std::vector<std::string>& sql, const std::vector<std::pair<const char*, std::int64_t>>& params) {
    auto q = NovaQuery(sql);
    for (const auto& [n, v] : params) q->ParamByName(n)->SetAsInteger(v);
    q->Open();
    std::string r;
    for (; !q->Eof(); q->Next()) r += q->Fields(0)->AsString() + "/" + q->Fields(q->FieldCount() - 1)->AsString() + " ";
    return r;
}

TEST_F(Etiquetas, Pesquisas) {
    namespace sql = U_ExportacaoProdutosExpedidos_sql;
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = 72");
    EXPECT_EQ(Lista(sql::PesquisaPedidoOrigem, {{"CANCELAMENTO", 0}}),
              "70/ACOUGUE BOI GORDO LTDA 71/ACOUGUE BOI GORDO LTDA 73/CASA DE CARNES SAO JOSE LTDA ");
    EXPECT_EQ(Lista(sql::PesquisaPedidoOrigem, {{"CANCELAMENTO", 1}}),
              "70/ACOUGUE BOI GORDO LTDA 71/ACOUGUE BOI GORDO LTDA 72/ACOUGUE BOI GORDO LTDA "
              "73/CASA DE CARNES SAO JOSE LTDA ");
    EXPECT_EQ(Lista(sql::PesquisaPedidoDestino, {}),
              "70/ACOUGUE BOI GORDO LTDA 71/ACOUGUE BOI GORDO LTDA 73/CASA DE CARNES SAO JOSE LTDA ");
    EXPECT_EQ(Lista(sql::PesquisaItem, {{"SEQUENCIAL_PEDIDO", 70}}),
              "101/PICANHA BOVINA RESFRIADA 102/ALCATRA BOVINA RESFRIADA ");
    namespace m = U_DevolucaoExportacaoProdutosManual_sql;
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(std::int64_t(73)));
    InsereClausulaIn(0, Variant(std::int64_t(71)));
    InsereClausulaIn(3, Variant(std::int64_t(70)));
    EXPECT_EQ(Lista(m::PesquisaPedido, {}), "71/ACOUGUE BOI GORDO LTDA 73/CASA DE CARNES SAO JOSE LTDA ");
    EXPECT_EQ(Lista(m::PedidoDaLista, {}), "71/71 ");
    EXPECT_EQ(Lista(m::Cliente, {{"SEQUENCIAL_PEDIDO", 73}}), "CASA DE CARNES SAO JOSE LTDA/CASA DE CARNES SAO JOSE LTDA ");
}

// The lookups against what each join and condition keeps: the order's own client, a product
// code the order does not have, a destination order without items, the inspection code of
// a box's own batches.
TEST_F(Etiquetas, ConsultasDasChecagens) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
    w->nedtPedOrigem->SetValue(73);
    w->nedtPedOrigemExit(w->nedtPedOrigem);
    EXPECT_EQ(w->lblPedidoOrigem->Caption(), "CASA DE CARNES SAO JOSE LTDA");
    w->nedtPedOrigem->SetValue(70);
    w->nedtPedOrigemExit(w->nedtPedOrigem);
    w->Edt_ItemOrigem->SetValue(300);  // the kit is a product, not an item of order 70
    robot.ExpectMessage(ui::mtError, "Item Pedido inexistente!");
    EXPECT_THROW(w->Edt_ItemOrigemExit(w->Edt_ItemOrigem), core::EAbort);
    // A destination without items takes the product's description, item 0.
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 74}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 10},
                                  {"SITUACAO", "A"}});
    w->nedtPedDestino->SetValue(74);
    w->nedtPedDestinoExit(w->nedtPedDestino);
    w->Edt_ItemDestino->SetValue(101);
    w->Edt_ItemDestinoExit(w->Edt_ItemDestino);
    EXPECT_EQ(w->Lb_ItemDestino->Caption(), "PICANHA BOVINA RESFRIADA");
    // The inspection code: the greatest of the box's own batches, a line's SIF before the batch's.
    t.Insert("KORVA_PCP.LINHA_PRODUCAO", {{"ID_LINHA_PRODUCAO", 1}, {"DESCRICAO", "DESOSSA"}, {"SIF", "4567"}});
    t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 1}, {"NUMERO_CAIXA", "000000700101"}, {"CODIGO_SIF", "1234"}});
    t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 2}, {"NUMERO_CAIXA", "000000700102"}, {"CODIGO_SIF", "1234"},
                                        {"ID_LINHA_PRODUCAO", 1}});
    t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 3}, {"NUMERO_CAIXA", "000000700103"}, {"CODIGO_SIF", "0999"}});
    t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 4}, {"NUMERO_CAIXA", "999"}, {"CODIGO_SIF", "9999"},
                                        {"ID_LINHA_PRODUCAO", 1}});
    w->Edt_ItemOrigem->SetValue(101);
    w->Edt_ItemOrigemExit(w->Edt_ItemOrigem);
    std::string sif;
    for (w->Q_Origem->First(); !w->Q_Origem->Eof(); w->Q_Origem->Next())
        sif += w->Q_Origem->FieldByName("CODIGO_SIF")->AsString() + " ";
    EXPECT_EQ(sif, "1234 4567 0999 ");
}

// The composition and similar checks look at the order's own products only: a similar pair
// of other products, or a composed product that is not the first item's, refuses nothing.
TEST_F(Etiquetas, ChecagensSoDosProdutosDoPedido) {
    t.Exec("INSERT INTO KORVA_VEN.GRUPO_PRODUTO (SEQUENCIAL_PRODUTO, PRODUTO_SUBSTITUIDO) VALUES (5, 4)");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
    w->nedtPedOrigem->SetValue(73);  // only alcatra
    w->nedtPedOrigemExit(w->nedtPedOrigem);
    w->Edt_ItemOrigemExit(w->Edt_ItemOrigem);
    EXPECT_EQ(w->Lb_ItemOrigem->Caption(), "<Todos>");
}

// The destination item: the product's own item before a kit holding it; a kit that holds a
// kit of another product takes nothing.
TEST_F(Etiquetas, ItemProprioAntesDoKit) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 6}, {"CODIGO_PRODUTO", "600"}, {"DESCRICAO", "KIT ALCATRA"}});
    t.Insert("KORVA_VEN.COMPOSICAO", {{"SEQUENCIAL_PRODUTO", 6}, {"SEQUENCIAL_PRODUTO_FILHO", 2}, {"QUANTIDADE", 1}});
    t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 721}, {"SEQUENCIAL_PEDIDO", 72},
                                       {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 3}});
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 72));
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.ExpectMessageContaining("ALCATRA BOVINA RESFRIADA");
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(CaixasNoItem(721), 3);
    EXPECT_EQ(CaixasNoItem(720), 0);
    EXPECT_EQ(CaixasNoItem(701), 2);
}

// Composed products in cancellation: the clerk moves item by item; closing tells whether the
// origin is empty, and the undo refuses only while the destination order holds boxes.
TEST_F(Etiquetas, CancelamentoItemAItem) {
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 1");
    bool finalizada = true;
    for (int passo : {1, 2}) {
        robot.OnModal("TF_ExportacaoProdutosExpedidos", [&, passo](ui::Form& f) {
            auto& w = static_cast<TF_ExportacaoProdutosExpedidos&>(f);
            EXPECT_TRUE(w.Edt_ItemOrigem->Enabled());
            const char* codigo = passo == 1 ? "101" : "102";
            w.Edt_ItemOrigem->SetValue(std::stod(codigo));
            w.Edt_ItemOrigemExit(w.Edt_ItemOrigem);
            w.Edt_ItemDestino->SetValue(std::stod(codigo));
            w.Edt_ItemDestinoExit(w.Edt_ItemDestino);
            robot.Click(*w.btnInsereTodos);
            robot.Click(*w.B_Sair);
        });
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
        w->SetarPedidoOrigemDestino(70, 71);
        finalizada = w->vFinalizadaTransferencia;
        EXPECT_EQ(finalizada, passo == 2) << passo;
    }
    EXPECT_EQ(CaixasNoItem(710) + CaixasNoItem(711), 5);
    // Back by hand, then the undo finds the destination empty though the origin has boxes.
    t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO_LOTE SET SEQUENCIAL_ITEM_PEDIDO = CASE WHEN SEQUENCIAL_PRODUTO = 1 THEN 700 "
           "ELSE 701 END");
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
    EXPECT_TRUE(w->DesfazerTransferenciaPedidoOrigemDestino(70, 71));
}

// ---- the master database ---------------------------------------------------------------------

// Order 80 lives at the master (a second fixture database); the local order 71 takes its
// boxes and gives them back. Each crossing copies the box with a key of the receiving
// database and its fresh columns, and deletes it at the other end.
class EtiquetasMaster : public ::testing::Test {
public:
    TestDatabase t;
    std::unique_ptr<TestDatabase> m = std::make_unique<TestDatabase>();
    uitest::Robot robot;

    void SetUp() override {
        m->Database().SetDatabaseName("MASTER");
        t.Database().Session().SetCompany(db::Value(1));
        Cadastros(t);
        Cadastros(*m);
        m->Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 80}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 11},
                                       {"SITUACAO", "A"}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
        m->Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 800}, {"SEQUENCIAL_PEDIDO", 80},
                                            {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 5}});
        Caixas(t);
        m->Exec("SELECT KORVA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL FROM DUAL");
    }
    std::int64_t N(TestDatabase& b, const std::string& sql) { return Numero(b.Scalar(sql)); }
    TF_ExportacaoProdutosExpedidos* Janela(std::int64_t origem, std::int64_t destino) {
        auto* w = new TF_ExportacaoProdutosExpedidos(ui::Application);
        w->executandoDevolucao = true;
        w->nedtPedOrigem->SetValue(double(origem));
        w->nedtPedDestino->SetValue(double(destino));
        w->Show();
        w->Edt_ItemOrigem->SetValue(101);
        w->Edt_ItemOrigemExit(w->Edt_ItemOrigem);
        w->Edt_ItemDestino->SetValue(101);
        w->Edt_ItemDestinoExit(w->Edt_ItemDestino);
        return w;
    }
};

TEST_F(EtiquetasMaster, DoLocalParaOMasterEDeVolta) {
    ASSERT_EQ(etiquetas::BancoMaster(), &m->Database());
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 80));
    EXPECT_EQ(w->LinkOrigem(), "LOCAL");
    EXPECT_EQ(w->LinkDestino(), "REMOTO");
    EXPECT_EQ(w->lblPedidoDestino->Caption(), "CASA DE CARNES SAO JOSE LTDA");
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(N(t, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_PRODUTO = 1"), 0);
    EXPECT_EQ(N(*m, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 800 AND "
                    "LIBERADO = 1 AND ID_ITEM_PRATELEIRA = 44 AND ID_LOTE LIKE 'L700%' AND ID_ITEM_PEDIDO_LOTE < 100"),
              3);
    EXPECT_EQ(m->Scalar("SELECT TO_CHAR(QUANTIDADE_PESO, 'FM990.000') FROM KORVA_VEN.ITEM_PEDIDO WHERE "
                        "SEQUENCIAL_ITEM_PEDIDO = 800").Text(),
              "31.525");
    EXPECT_EQ(N(t, "SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ETIQUETA WHERE SEQUENCIAL_PEDIDO_DESTINO = 80"), 3);
    // And back: new local keys, the control rows of the trip deleted.
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.Click(*w->btnRetornaTodos);
    EXPECT_EQ(N(*m, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 0);
    EXPECT_EQ(N(t, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 700 AND "
                   "ID_ITEM_PEDIDO_LOTE NOT IN (7001, 7002, 7003)"),
              3);
    EXPECT_EQ(N(t, "SELECT COUNT(*) FROM KORVA_VEN.CONTROLE_ETIQUETA"), 0);
}

// The local side fails after the master took the copies: the copies go again, so each box
// is in one database only.
TEST_F(EtiquetasMaster, FalhaDoLadoLocalRetiraAsCopias) {
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(Janela(70, 80));
    t.Exec("DROP TABLE KORVA_VEN.CONTROLE_ETIQUETA");
    robot.ExpectMessage(ui::mtConfirmation, kTodas, ui::mrYes);
    robot.ExpectMessageContaining("as caixas continuam no pedido 70 (banco local)");
    robot.Click(*w->btnInsereTodos);
    EXPECT_EQ(N(t, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 700"), 3);
    EXPECT_EQ(N(*m, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE"), 0);
}

// Without a master database (no setting), an order that exists only there is not found.
TEST_F(Etiquetas, SemBancoMaster) {
    ASSERT_EQ(etiquetas::BancoMaster(), nullptr);
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(ui::Application));
    w->nedtPedDestino->SetValue(80);
    robot.ExpectMessage(ui::mtError, "Pedido Inexistente, Cancelado ou já Faturado!");
    EXPECT_THROW(w->nedtPedDestinoExit(w->nedtPedDestino), core::EAbort);
}

}  // namespace
