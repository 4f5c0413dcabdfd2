// The purchase orders an invoice delivers: the save check of a link (one order only, the
// supplier's family, the number typed with blanks, the issue dates), the payment terms it
// takes, the editor finding an open order, and a link saved in the editor making the order's
// open items on the invoice with the invoice's totals following.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/OrdensCompraNota.h"
#include "purchasing/invoice/OrdensCompraNota.sql.h"
#include "shell/GlobalSessao.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/Dialogos.h"

namespace {

using compras_teste::Dia;

class OrdensCompraNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    OrdensCompraNota() {
        Nota(1, {{"DATA_EMISSAO", Dia(9, 3)}});
        // Supplier 14 is a branch of supplier 10 (FRIGOSUL); 13 is no family of it.
        Fornecedor(14, 104, "FRIGOSUL FILIAL DOURADOS", "11222333000262", 1, "A");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '11222333000181' WHERE CODIGO_FORNECEDOR = 14");
        t.Insert("KORVA_MAT.NOTA_ENTRADA_PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"PERMITE_VARIAS_ORDENS_COMPRA", 0}});
        for (auto [codigo, nome, tipo] : {std::tuple{501, "CAIXA PAPELAO 20KG", "M"}, {502, "FILME STRETCH", "M"},
                                         {503, "MANUTENCAO CAMARA FRIA", "S"}})
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", codigo}, {"DESCRICAO", nome}, {"NOME", nome},
                                            {"TIPO_MATERIAL", tipo}, {"CODIGO_UNIDADE_MEDIDA", "UN"}});
        // A process quoted by suppliers 10 (the winner, 28 days) and 13 (14 days).
        t.Insert("KORVA_MAT.PROCESSO_COMPRA", {{"ANO_PROCESSO_COMPRA", 2024}, {"NUMERO_PROCESSO_COMPRA", 12},
                                               {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.COTACAO_COMPRA", {{"ID_COTACAO_COMPRA", 1}, {"ANO_PROCESSO_COMPRA", 2024},
                                              {"NUMERO_PROCESSO_COMPRA", 12}});
        t.Insert("KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA", {{"ID_CONDICAO_PAGAMENTO_COMPRA", 1}, {"DESCRICAO", "28 DDL"}});
        t.Insert("KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA", {{"ID_CONDICAO_PAGAMENTO_COMPRA", 2}, {"DESCRICAO", "14 DDL"}});
        t.Insert("KORVA_MAT.COTACAO_COMPRA_FORNECEDOR", {{"ID_COTACAO_COMPRA_FORNECEDOR", 1}, {"ID_COTACAO_COMPRA", 1},
                                                         {"CODIGO_FORNECEDOR", 10}, {"VENCEDORA", 1},
                                                         {"ID_CONDICAO_PAGAMENTO_COMPRA", 1}});
        t.Insert("KORVA_MAT.COTACAO_COMPRA_FORNECEDOR", {{"ID_COTACAO_COMPRA_FORNECEDOR", 2}, {"ID_COTACAO_COMPRA", 1},
                                                         {"CODIGO_FORNECEDOR", 13}, {"ID_CONDICAO_PAGAMENTO_COMPRA", 2}});
        // 2024/77 "OC-77" of supplier 10 from the process: 100 boxes at 12.50 of which 40 came,
        // 10 rolls of film not approved, a service all done.
        Ordem(77, "OC-77", 10, Dia(8, 3), {{"ANO_PROCESSO_COMPRA", 2024}, {"NUMERO_PROCESSO_COMPRA", 12},
                                           {"CODIGO_EMPENHO", 3100}, {"VALOR_TOTAL", 1505.00}});
        Item(77, 1, 501, 100, 40, 12.50, 1);
        Item(77, 2, 502, 10, 0, 5.50, 0);
        Item(77, 3, 503, 1, 1, 200.00, 1);
        // 2024/78 "OC-78" of the branch, paid in 30/60 days; 2024/79 of supplier 13.
        Ordem(78, "OC-78", 14, Dia(9, 3), {{"VALOR_TOTAL", 480.00}, {"VALOR_ACRESCIMOS", 15.00}});
        Item(78, 1, 502, 80, 0, 6.00, 1);
        for (auto [parcela, dias] : {std::pair{1, 30}, {2, 60}})
            t.Insert("KORVA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 78},
                                                                {"PARCELA", parcela}, {"DIAS", dias}});
        Ordem(79, "OC-79", 13, Dia(1, 3), {{"VALOR_TOTAL", 100.00}});
        Item(79, 1, 501, 8, 0, 12.50, 1);
        // 2024/80 issued after the invoice.
        Ordem(80, "OC-80", 10, Dia(10, 3), {{"VALOR_TOTAL", 125.00}});
        Item(80, 1, 501, 10, 0, 12.50, 1);
        // OC-78 also has 6 boxes of 5 delivered, 2 approved maintenance services at 150.00 and
        // one not approved, and a discount of 20.00 that company 1 carries (company 2 would not).
        Item(78, 2, 501, 5, 6, 12.50, 1);
        Item(78, 3, 503, 2, 0, 150.00, 1);
        Item(78, 4, 503, 1, 0, 99.00, 0);
        t.Exec("UPDATE KORVA_MAT.ORDEM_COMPRA SET VALOR_DESCONTOS = 20 WHERE NUMERO_ORDEM_COMPRA = 78");
        t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"CONSIDERA_DESC_OC_NE", 1}});
        t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"CONSIDERA_DESC_OC_NE", 0}});
        // Last year's 2023/77 of supplier 10: 10 boxes and a service of 80.00, open.
        Ordem(77, "OC-2023-77", 10, Dia(1, 12, 2023), {{"VALOR_TOTAL", 205.00}}, 2023);
        Item(77, 1, 501, 10, 0, 12.50, 1, 2023);
        Item(77, 2, 503, 1, 0, 80.00, 1, 2023);
        // Supplier 15, another branch of FRIGOSUL, with OC-95; supplier 16, a branch of 13, with OC-96.
        Fornecedor(15, 105, "FRIGOSUL FILIAL TRES LAGOAS", "11222333000343", 1, "A");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '11222333000181' WHERE CODIGO_FORNECEDOR = 15");
        Fornecedor(16, 106, "D'AVILA FILIAL LTDA", "77889900000247", 1, "A");
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET CGC_MATRIZ = '77889900000166' WHERE CODIGO_FORNECEDOR = 16");
        Ordem(95, "OC-95", 15, Dia(1, 3), {{"VALOR_TOTAL", 62.50}});
        Item(95, 1, 501, 5, 0, 12.50, 1);
        Ordem(96, "OC-96", 16, Dia(1, 3), {{"VALOR_TOTAL", 62.50}});
        Item(96, 1, 501, 5, 0, 12.50, 1);
        // Other quotations: 2023/12 (same number, last year) where 10 offered 35 days, and
        // 2024/13 where 10 offered 42 days and 14 won at 21.
        t.Insert("KORVA_MAT.COTACAO_COMPRA", {{"ID_COTACAO_COMPRA", 2}, {"ANO_PROCESSO_COMPRA", 2023},
                                              {"NUMERO_PROCESSO_COMPRA", 12}});
        t.Insert("KORVA_MAT.COTACAO_COMPRA", {{"ID_COTACAO_COMPRA", 3}, {"ANO_PROCESSO_COMPRA", 2024},
                                              {"NUMERO_PROCESSO_COMPRA", 13}});
        int id = 3;
        for (auto [cotacao, fornecedor, prazo] :
             {std::tuple{2, 10, "35 DDL"}, {3, 10, "42 DDL"}, {3, 14, "21 DDL"}}) {
            t.Insert("KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA", {{"ID_CONDICAO_PAGAMENTO_COMPRA", id}, {"DESCRICAO", prazo}});
            t.Insert("KORVA_MAT.COTACAO_COMPRA_FORNECEDOR", {{"ID_COTACAO_COMPRA_FORNECEDOR", id},
                                                             {"ID_COTACAO_COMPRA", cotacao},
                                                             {"CODIGO_FORNECEDOR", fornecedor},
                                                             {"ID_CONDICAO_PAGAMENTO_COMPRA", id}});
            ++id;
        }
        Nota(5, {{"CODIGO_FORNECEDOR", 14}});  // an invoice of the branch
    }
    ~OrdensCompraNota() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    void Ordem(int numero, const char* documento, int fornecedor, core::TDateTime emissao,
               const testing_db::Row& extra = {}, int ano = 2024) {
        testing_db::Row r{{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}, {"NUMERO_ORDEM", documento},
                          {"CODIGO_EMPRESA", 1},      {"CODIGO_FORNECEDOR", fornecedor}, {"DATA_EMISSAO", emissao},
                          {"ENVIADA", 1},             {"APROVADO", "S"}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.ORDEM_COMPRA", r);
    }
    void Item(int ordem, int seq, int material, double quantidade, double recebida, double preco, int aprovado,
              int ano = 2024) {
        t.Insert("KORVA_MAT.ITEM_COMPRA",
                 {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", ordem}, {"SEQUENCIAL_ITEM_COMPRA", seq},
                  {"CODIGO_MATERIAL", material}, {"QUANTIDADE", quantidade}, {"QUANTIDADE_RECEBIDA", recebida},
                  {"VALOR_UNITARIO", preco}, {"VALOR_TOTAL", quantidade * preco}, {"APROVADO", aprovado}});
    }
    void Abre(int nota = 1) {
        l = Lista();
        d = l->Detalhe();
        ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)));
        d->FormShow(d);
    }
    TOrdensCompraNota& Pagina() { return *d->OrdensCompra; }
    TF_Nota_Entrada_Detalhe_Ordem_Novo& Janela() { return *Pagina().Editor; }
    std::string Texto(const db::Value& v) { return v.IsNull() ? "null" : v.IsText() ? v.Text() : core::FormatFloat("0.00", Numero(v)); }
    // The link row typed as `documento`, checked as its save would: the refusal ("" passes,
    // "-" the silent one) and what the row took.
    std::string Verifica(const db::Value& documento, std::string* tomou = nullptr) {
        db::Query& q = *Pagina().Q_Ordem_Compra_Entregue;
        q.Append();
        q.FieldByName("NUMERO_ORDEM")->SetAsVariant(documento);
        const auto r = Pagina().RecusaLink(q);
        if (tomou)
            *tomou = q.FieldByName("ANO_ORDEM_COMPRA")->AsString() + "/" + q.FieldByName("NUMERO_ORDEM_COMPRA")->AsString() +
                     " " + q.FieldByName("CODIGO_EMPENHO")->AsString() + " " + q.FieldByName("PRAZO_PAGAMENTO")->AsString();
        q.Cancel();
        return !r.recusa ? "" : r.mensagem.empty() ? "-" : r.mensagem;
    }
    void Link(int ordem) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem}});
    }
};

constexpr const char* kOrdemDeOutroFornecedor =
    "Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !";
constexpr const char* kUmaOrdem =
    "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias Ordens de "
    "Compra para a mesma nota fiscal. Por favor verifique.";

// Which typed numbers a link's save accepts, and what the accepted row takes from the order.
TEST_F(OrdensCompraNota, ALinkTakesAnOrderOfTheSuppliersFamily) {
    Abre();
    struct Caso {
        db::Value documento;
        std::string recusa, tomou;
    } casos[] = {
        {db::Value("OC-77"), "", "2024/77 3100 28 DDL"},     // the winning quotation's condition
        {db::Value("  OC-77 "), "", "2024/77 3100 28 DDL"},  // blanks around it ignored
        {db::Value("OC-78"), "", "2024/78  30/60 DIAS"},     // the branch's, paid by its instalments
        {db::Value("OC-95"), "", "2024/95  "},               // the other branch's
        {db::Value("OC-79"), kOrdemDeOutroFornecedor, ""},   // another supplier's
        {db::Value("OC-96"), kOrdemDeOutroFornecedor, ""},   // a branch of another
        {db::Value("OC-99"), kOrdemDeOutroFornecedor, ""},   // no such order
        {db::Value(), "-", ""},                              // nothing typed: refused silently
    };
    for (const Caso& c : casos) {
        std::string tomou;
        EXPECT_EQ(Verifica(c.documento, &tomou), c.recusa) << Texto(c.documento);
        if (c.recusa.empty()) {
            EXPECT_EQ(tomou, c.tomou) << Texto(c.documento);
        }
    }
    // One row per order, its own quotation's condition only.
    auto q = NovaQuery(OrdensCompraNota_sql::OrdemDaFamilia);
    q->ParamByName("numero_ordem")->SetAsString("OC-77");
    q->ParamByName("fornecedor")->SetAsString("11222333000181");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    // From the branch's invoice: the head office's and the sister branch's orders are its family.
    Abre(5);
    for (const char* documento : {"OC-77", "OC-78", "OC-95"}) EXPECT_EQ(Verifica(db::Value(documento)), "") << documento;
    EXPECT_EQ(Verifica(db::Value("OC-96")), kOrdemDeOutroFornecedor);
}

// One order per invoice unless the company allows several: a stored link refuses the next,
// even of the same order; with several allowed it passes.
TEST_F(OrdensCompraNota, TheOneOrderRuleCountsStoredLinks) {
    Link(77);
    Abre();
    EXPECT_EQ(Pagina().Q_Ordem_Compra_Entregue->RecordCount(), 1);
    EXPECT_EQ(Pagina().Q_Ordem_Compra_Entregue->FieldByName("PRAZO_PAGAMENTO")->AsString(), "28 DDL");
    EXPECT_EQ(Verifica(db::Value("OC-78")), kUmaOrdem);
    EXPECT_EQ(Verifica(db::Value("OC-77")), kUmaOrdem);
    EXPECT_EQ(Verifica(db::Value()), "-");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET PERMITE_VARIAS_ORDENS_COMPRA = 1");
    EXPECT_EQ(Verifica(db::Value("OC-78")), "");
    t.Exec("DELETE FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE");
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET PERMITE_VARIAS_ORDENS_COMPRA = 0");
    EXPECT_EQ(Verifica(db::Value("OC-78")), "");
}

// When the category asks, an order issued after the invoice is refused; the same day passes,
// and an invoice without an issue date counts as the earliest.
TEST_F(OrdensCompraNota, AnOrderIssuedAfterTheInvoiceIsRefusedWhenTheCategoryAsks) {
    Abre();
    EXPECT_EQ(Verifica(db::Value("OC-80")), "");  // the category does not ask
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 WHERE NUMERO_CATEGORIA = 1");
    EXPECT_EQ(Verifica(db::Value("OC-80")),
              "A emissão da ordem compra (10/03/2024) não pode ser maior que a emissão da nota (09/03/2024) !");
    EXPECT_EQ(Verifica(db::Value("OC-78")), "");  // issued on the invoice's day
    l->Q_Nota_Entrada->Edit();
    l->Q_Nota_Entrada->FieldByName("DATA_EMISSAO")->Clear();
    EXPECT_EQ(Verifica(db::Value("OC-78")),
              "A emissão da ordem compra (09/03/2024) não pode ser maior que a emissão da nota () !");
}

// The number edit finds only open orders of the family: not sent, approved, written off, or
// with nothing left to arrive, they are not found and the number is emptied.
TEST_F(OrdensCompraNota, TheEditorFindsOpenOrdersOnly) {
    Ordem(81, "OC-81", 10, Dia(1, 3), {{"ENVIADA", 0}});
    Item(81, 1, 501, 5, 0, 12.50, 1);
    Ordem(82, "OC-82", 10, Dia(1, 3), {{"APROVADO", "N"}});
    Item(82, 1, 501, 5, 0, 12.50, 1);
    Ordem(83, "OC-83", 10, Dia(1, 3), {{"DATA_BAIXA", Dia(5, 3)}});
    Item(83, 1, 501, 5, 0, 12.50, 1);
    Ordem(84, "OC-84", 10, Dia(1, 3));
    Item(84, 1, 501, 5, 5, 12.50, 1);
    Item(84, 2, 502, 5, 0, 5.50, 0);
    // In dollars: 100.00 at 5.2031 on the invoice's day.
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", Dia(9, 3)}, {"VALOR", 5.2031}});
    Ordem(85, "OC-85", 14, Dia(1, 3), {{"CODIGO_INDICE", 2}, {"VALOR_TOTAL", 100.00}});
    Item(85, 1, 501, 8, 0, 12.50, 1);
    Abre();
    TF_Nota_Entrada_Detalhe_Ordem_Novo& e = Janela();
    e.MainTable = Pagina().Q_Ordem_Compra_Entregue;
    e.DS_Ordem->SetDataSet(e.MainTable);
    e.MainTable->Append();
    struct Caso {
        const char* documento;
        bool acha;
        std::string valor;
    } casos[] = {{"OC-77", true, "1.505,00"}, {" OC-78", true, "480,00"}, {"OC-85", true, "520,31"},
                 {"OC-79", false, ""},        {"OC-81", false, ""},      {"OC-82", false, ""},
                 {"OC-83", false, ""},        {"OC-84", false, ""}};
    for (const Caso& c : casos) {
        e.MainTable->FieldByName("NUMERO_ORDEM")->SetAsString(c.documento);
        e.MainTable->FieldByName("NUMERO_ORDEM_COMPRA")->Clear();
        if (!c.acha) robot.ExpectMessage(ui::mtWarning, "Ordem de Compra não cadastrada ou já baixada!");
        e.DBEdit1Exit(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0) << c.documento;
        robot.ForgetExpectations();
        EXPECT_EQ(e.MainTable->FieldByName("NUMERO_ORDEM")->IsNull(), !c.acha) << c.documento;
        EXPECT_EQ(e.MainTable->FieldByName("NUMERO_ORDEM_COMPRA")->IsNull(), !c.acha) << c.documento;
        if (c.acha) {
            EXPECT_EQ(e.Edit4->Text(), c.valor) << c.documento;
        }
    }
    EXPECT_EQ(e.Edit2->Text(), "");  // OC-85 has no process
    e.MainTable->FieldByName("NUMERO_ORDEM")->SetAsString("OC-77");
    e.DBEdit1Exit(nullptr);
    EXPECT_EQ(e.Edit2->Text(), "2024/12");
    EXPECT_EQ(e.MainTable->FieldByName("ANO_ORDEM_COMPRA")->AsInteger(), 2024);
    // Last year's 2023/84 has open items; this year's OC-84 none.
    Ordem(84, "OC-2023-84", 10, Dia(1, 3, 2023), {}, 2023);
    Item(84, 1, 501, 5, 0, 12.50, 1, 2023);
    e.MainTable->FieldByName("NUMERO_ORDEM")->SetAsString("OC-84");
    robot.ExpectMessage(ui::mtWarning, "Ordem de Compra não cadastrada ou já baixada!");
    e.DBEdit1Exit(nullptr);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    e.MainTable->Cancel();
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    // From the branch's invoice the head office's and the sister branch's orders are found.
    Abre(5);
    TF_Nota_Entrada_Detalhe_Ordem_Novo& b = Janela();
    b.MainTable = Pagina().Q_Ordem_Compra_Entregue;
    b.DS_Ordem->SetDataSet(b.MainTable);
    b.MainTable->Append();
    for (const char* documento : {"OC-77", "OC-95", "OC-96"}) {
        const bool acha = std::string(documento) != "OC-96";
        b.MainTable->FieldByName("NUMERO_ORDEM")->SetAsString(documento);
        if (!acha) robot.ExpectMessage(ui::mtWarning, "Ordem de Compra não cadastrada ou já baixada!");
        b.DBEdit1Exit(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0) << documento;
        robot.ForgetExpectations();
        EXPECT_EQ(b.MainTable->FieldByName("NUMERO_ORDEM")->IsNull(), !acha) << documento;
    }
    b.MainTable->Cancel();
}

// Saving a link in the editor stores it, makes the order's open items on the invoice (60 of
// the 100 boxes at 12.50 = 750.00; the film not approved and the service done make none)
// and the invoice's totals follow the orders; a second order with its additions adds up.
TEST_F(OrdensCompraNota, SavingALinkMakesTheOrdersOpenItems) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA_PARAMETROS SET PERMITE_VARIAS_ORDENS_COMPRA = 1");
    Abre();
    d->GERAR_ITEM_ENTRADA = 1;
    auto adiciona = [&](const char* documento) {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Ordem_Novo", [&, documento](ui::Form&) {
            TF_Nota_Entrada_Detalhe_Ordem_Novo& e = Janela();
            e.MainTable->FieldByName("NUMERO_ORDEM")->SetAsString(documento);
            e.DBEdit1Exit(nullptr);
            robot.Click(*e.B_Grava);
        });
        Pagina().b_add_ordemClick(nullptr);
    };
    adiciona("OC-77");
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                             "AND ANO_ORDEM_COMPRA = 2024 AND NUMERO_ORDEM_COMPRA = 77")),
              "1,00");
    EXPECT_EQ(Texto(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), "1,00");
    EXPECT_EQ(Texto(t.Scalar("SELECT CODIGO_MATERIAL || ' ' || QUANTIDADE || ' ' || VALOR_TOTAL || ' ' || CODIGO_EMPRESA "
                             "FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              "501 60 750 1");
    db::Query& c = *l->Q_Nota_Entrada;
    EXPECT_EQ(core::FormatFloat("0.00", c.FieldByName("TOTAL_PRODUTOS")->AsCurrency().ToDouble()), "750,00");
    EXPECT_EQ(core::FormatFloat("0.00", c.FieldByName("VALOR_SERVICO")->AsCurrency().ToDouble()), "0,00");
    EXPECT_EQ(d->Q_Item_Entrada->RecordCount(), 1);
    robot.ExpectMessage(ui::mtConfirmation, "Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?",
                        ui::mrYes);
    adiciona("OC-78");
    // 80 films (480.00) and 2 services (300.00); the over-delivered boxes and the service not
    // approved make none.
    EXPECT_EQ(Texto(t.Scalar("SELECT SUM(VALOR_TOTAL) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")),
              "1530,00");
    EXPECT_EQ(core::FormatFloat("0.00", c.FieldByName("TOTAL_PRODUTOS")->AsCurrency().ToDouble()), "1230,00");
    EXPECT_EQ(core::FormatFloat("0.00", c.FieldByName("VALOR_SERVICO")->AsCurrency().ToDouble()), "300,00");
    EXPECT_EQ(core::FormatFloat("0.00", c.FieldByName("DESPESAS_ACESSORIAS")->AsCurrency().ToDouble()), "15,00");
    EXPECT_EQ(core::FormatFloat("0.00", c.FieldByName("DESCONTOS")->AsCurrency().ToDouble()), "20,00");
    EXPECT_EQ(Pagina().Q_Ordem_Compra_Entregue->RecordCount(), 2);
}

// Deleting a link removes that one only: not the same order on another invoice, not the same
// number of another year, not the invoice's other order.
TEST_F(OrdensCompraNota, DeletingALinkRemovesThatOneOnly) {
    Link(77);
    Link(78);
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
             {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 77}});
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
             {{"SEQUENCIAL_NOTA_ENTRADA", 5}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 77}});
    Abre();
    db::Query& q = *Pagina().Q_Ordem_Compra_Entregue;
    ASSERT_EQ(q.RecordCount(), 3);
    ASSERT_TRUE(q.Locate("NUMERO_ORDEM", db::Value("OC-77")));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    Pagina().b_exclui_ordemClick(nullptr);
    EXPECT_EQ(Texto(t.Scalar("SELECT LISTAGG(SEQUENCIAL_NOTA_ENTRADA || '-' || ANO_ORDEM_COMPRA || '/' || "
                             "NUMERO_ORDEM_COMPRA, ' ') WITHIN GROUP (ORDER BY SEQUENCIAL_NOTA_ENTRADA, "
                             "ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE")),
              "1-2023/77 1-2024/78 5-2024/77");
}

// The search offers the open orders of the invoice's company and supplier family that no
// open invoice delivers yet, with what is still pending; choosing one fills the number and
// finds it.
TEST_F(OrdensCompraNota, TheSearchOffersTheFamilysOpenOrdersNotOnAnOpenInvoice) {
    Ordem(86, "OC-86", 10, Dia(1, 3), {{"CODIGO_EMPRESA", 2}});  // another company's
    Item(86, 1, 501, 5, 0, 12.50, 1);
    Ordem(87, "OC-87", 10, Dia(1, 3), {{"ENVIADA", 0}});  // not sent
    Item(87, 1, 501, 5, 0, 12.50, 1);
    Ordem(88, "OC-88", 10, Dia(1, 3), {{"APROVADO", "N"}});
    Item(88, 1, 501, 5, 0, 12.50, 1);
    Ordem(89, "OC-89", 10, Dia(1, 3), {{"DATA_BAIXA", Dia(2, 3)}});
    Item(89, 1, 501, 5, 0, 12.50, 1);
    Ordem(90, "OC-90", 10, Dia(1, 3));  // all arrived, or not approved
    Item(90, 1, 501, 5, 5, 12.50, 1);
    Item(90, 2, 502, 5, 0, 5.50, 0);
    // 2024/91 on invoice 2, still open; 2024/92 on invoice 3, closed.
    Nota(2);
    Nota(3, {{"SITUACAO", "F"}});
    Ordem(91, "OC-91", 10, Dia(1, 3));
    Item(91, 1, 501, 5, 0, 12.50, 1);
    Ordem(92, "OC-92", 10, Dia(1, 3), {{"DATA_PREVISAO_ENTREGA", Dia(3, 3)}});
    Item(92, 1, 501, 4, 1, 12.50, 1);
    for (auto [nota, ordem] : {std::pair{2, 91}, {3, 92}})
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem}});
    // Last year's 2023/92 is on open invoice 2, and 2023/90 still has boxes to come.
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
             {{"SEQUENCIAL_NOTA_ENTRADA", 2}, {"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 92}});
    Ordem(90, "OC-2023-90", 10, Dia(1, 3, 2023), {}, 2023);
    Item(90, 1, 501, 2, 0, 12.50, 1, 2023);
    // In dollars, of the branch: 100.00 at 5.2031 on the invoice's day.
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", Dia(9, 3)}, {"VALOR", 5.2031}});
    Ordem(93, "OC-93", 14, Dia(1, 3), {{"CODIGO_INDICE", 2}, {"VALOR_TOTAL", 100.00}});
    Item(93, 1, 501, 8, 0, 12.50, 1);
    Abre();
    TF_Nota_Entrada_Detalhe_Ordem_Novo& e = Janela();
    e.MainTable = Pagina().Q_Ordem_Compra_Entregue;
    e.DS_Ordem->SetDataSet(e.MainTable);
    e.MainTable->Append();
    std::vector<std::string> oferecidos;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
        for (q.First(); !q.Eof(); q.Next())
            oferecidos.push_back(q.FieldByName("Documento")->AsString() + " " + q.FieldByName("Vr.Pendente")->AsString() +
                                 " " + q.FieldByName("Atraso")->AsString() + " " +
                                 q.FieldByName("Prazo Pagamento")->AsString() + "|" +
                                 q.FieldByName("Processo Compra")->AsString() + "|" +
                                 q.FieldByName("Índice")->AsString() + "|" + q.FieldByName("Valor")->AsString());
        ASSERT_TRUE(q.Locate("Documento", db::Value("OC-78")));
        robot.Click(robot.Get(f, "B_OK"));
    });
    dialogs::CriaPesquisasGlobais(ui::Application);
    e.b_pesquisaClick(nullptr);
    dialogs::LiberaPesquisasGlobais();
    // Pending: 2023/77 10 boxes and a service (205.00); 77 60 boxes at 12.50 and 10 films not
    // approved (805.00); 78 80 films, one box over, 2 services and one not approved
    // (480.00 - 12.50 + 300.00 + 99.00); 93 100.00 in dollars; 92 3 boxes, 10 days late on 13/03.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{
                              "OC-2023-77 205,00 0 |||205,00", "OC-2023-90 25,00 0 |||,00",
                              "OC-77 805,00 0 28 DDL|2024/12||1.505,00", "OC-78 866,50 0 30/60 DIAS|||480,00",
                              "OC-80 125,00 0 |||125,00", "OC-92 37,50 10 |||,00", "OC-93 520,31 0 ||DOLAR|520,31",
                              "OC-95 62,50 0 |||62,50"}));  // the mask writes no digit before the comma of 0
    EXPECT_EQ(e.MainTable->FieldByName("NUMERO_ORDEM")->AsString(), "OC-78");
    EXPECT_EQ(e.MainTable->FieldByName("NUMERO_ORDEM_COMPRA")->AsInteger(), 78);
    EXPECT_EQ(e.Edit4->Text(), "480,00");
    e.MainTable->Cancel();
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    // From the branch's invoice: the head office's and the sister branch's orders, not 13's family.
    Abre(5);
    TF_Nota_Entrada_Detalhe_Ordem_Novo& b = Janela();
    b.MainTable = Pagina().Q_Ordem_Compra_Entregue;
    b.DS_Ordem->SetDataSet(b.MainTable);
    b.MainTable->Append();
    std::vector<std::string> daFilial;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
        for (q.First(); !q.Eof(); q.Next()) daFilial.push_back(q.FieldByName("Documento")->AsString());
        robot.Click(robot.Get(f, "B_Cancela"));
    });
    dialogs::CriaPesquisasGlobais(ui::Application);
    b.b_pesquisaClick(nullptr);
    dialogs::LiberaPesquisasGlobais();
    EXPECT_EQ(daFilial, (std::vector<std::string>{"OC-2023-77", "OC-2023-90", "OC-77", "OC-78", "OC-80", "OC-92",
                                                  "OC-93", "OC-95"}));
    b.MainTable->Cancel();
}

// A link posted on the invoice's order list is in the database at once, and so is its
// deletion, whoever posts it.
TEST_F(OrdensCompraNota, ALinkIsWrittenAndRemovedAtOnce) {
    Abre();
    db::Query& q = *Pagina().Q_Ordem_Compra_Entregue;
    const std::string links = "SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                              "AND ANO_ORDEM_COMPRA = 2024 AND NUMERO_ORDEM_COMPRA = 77";
    q.Append();
    q.FieldByName("NUMERO_ORDEM")->SetAsString("OC-77");
    q.Post();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Texto(t.Scalar(links)), "1,00");
    q.Delete();
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_EQ(Texto(t.Scalar(links)), "0,00");
}

}  // namespace
