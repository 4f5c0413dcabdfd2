// An import invoice's item declaration, the invoice's split over commercial invoices, a
// distribution table applied to the invoice, and the purchase-order history of an item.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/DadosImportacaoNota.h"
#include "purchasing/invoice/DistribuicaoFinanceira.h"
#include "purchasing/invoice/InvoicesNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_OC_Novo.h"
#include "purchasing/invoice/tests/BaseNotaAberta.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/Dialogos.h"

namespace {

using compras_teste::Dia;

class ImportacaoNota : public ::testing::Test, protected compras_teste::BaseNotaAberta {
protected:
    ImportacaoNota() {
        Nota(1, {{"VALOR_TOTAL", 1000.0}});
        Nota(2);
    }
    double Soma(const std::string& sql) { return Numero(t.Scalar(sql)); }
};

// Each datum missing in turn is the one told; 0 customs expenses and IOF pass, a base of 0 does not.
TEST_F(ImportacaoNota, TheFirstMissingImportDatumIsTold) {
    t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 1}});
    auto q = NovaQuery({"SELECT I.* FROM KORVA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_ITEM_ENTRADA = 1"});
    q->Open();
    q->Edit();
    auto falta = [&] {
        auto f = compras::FaltaDadoImportacao(*q);
        return f ? f->campo + "|" + f->subpagina : std::string("ok");
    };
    struct Passo {
        const char* campo;
        db::Value valor;
        const char* depois;
    } passos[] = {
        {"TIPO_DI", db::Value(0), "NUMERO_DI|Declaração de Importação"},
        {"NUMERO_DI", db::Value(std::string("  ")), "NUMERO_DI|Declaração de Importação"},
        {"NUMERO_DI", db::Value(std::string("24/0012345-6")), "DATA_REGISTRO_DI|Declaração de Importação"},
        {"DATA_REGISTRO_DI", db::Value(Dia(1, 3)), "ID_ENTIDADE_EXPORTADOR|Declaração de Importação"},
        {"ID_ENTIDADE_EXPORTADOR", db::Value(110), "UF_DESEMBARACO|Declaração de Importação"},
        {"UF_DESEMBARACO", db::Value(std::string("SP")), "LOCAL_DESEMBARACO|Declaração de Importação"},
        {"LOCAL_DESEMBARACO", db::Value(std::string("SANTOS")), "DATA_DESEMBARACO|Declaração de Importação"},
        {"DATA_DESEMBARACO", db::Value(Dia(5, 3)), "BASE_CALCULO_IMPORTACAO|Valores"},
        {"BASE_CALCULO_IMPORTACAO", db::Value(0.0), "BASE_CALCULO_IMPORTACAO|Valores"},
        {"BASE_CALCULO_IMPORTACAO", db::Value(1250.0), "DESPESAS_ADUANEIRAS|Valores"},
        {"DESPESAS_ADUANEIRAS", db::Value(0.0), "IOF|Valores"},
        {"IOF", db::Value(0.0), "ok"},
    };
    EXPECT_EQ(falta(), "TIPO_DI|Declaração de Importação");
    for (const Passo& p : passos) {
        q->FieldByName(p.campo)->SetValue(p.valor);
        EXPECT_EQ(falta(), p.depois) << p.campo;
    }
    q->FieldByName("TIPO_DI")->Clear();
    robot.ExpectMessage(ui::mtWarning, "Para nota de importação é necessário informar o Tipo DI!");
    EXPECT_FALSE(compras::validaDadosImportacao(*q, nullptr));
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

// A commercial invoice is taken once per invoice; each row is written when posted; the sum
// of the expenses goes to the form, with an error when it passes the invoice's total.
TEST_F(ImportacaoNota, CommercialInvoicesAreTakenOnceAndWrittenAtOnce) {
    t.Insert("KORVA_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 70}, {"DESCRICAO", "CONTRATO HALAL 2024"}});
    t.Insert("KORVA_VEN.INVOICE", {{"ID_INVOICE", 7}, {"NUMERO_INVOICE", "EXP-0007/24"}, {"ID_ORDEM_VENDA", 70}});
    t.Insert("KORVA_VEN.ORDEM_VENDA", {{"ID_ORDEM_VENDA", 71}, {"DESCRICAO", "CONTRATO KOSHER 2024"}});
    t.Insert("KORVA_VEN.INVOICE", {{"ID_INVOICE", 8}, {"NUMERO_INVOICE", "EXP-0008/24"}, {"ID_ORDEM_VENDA", 71}});
    // Invoice 2 already names commercial invoice 7: another invoice may name it too.
    t.Insert("KORVA_MAT.NOTA_ENTRADA_INVOICE",
             {{"ID_NOTA_ENTRADA_INVOICE", 900}, {"SEQUENCIAL_NOTA_ENTRADA", 2}, {"ID_INVOICE", 7}, {"VALOR", 50.0}});
    Abre();
    TInvoicesNota& p = *d->Invoices;
    d->TabInvoice->SetTabVisible(true);
    auto linha = [&](std::int64_t invoice, double valor) {
        p.Q_NotaEntradaInvoice->Append();
        p.EscolheInvoice(invoice);
        p.Q_NotaEntradaInvoice->FieldByName("VALOR")->SetAsFloat(valor);
        p.Q_NotaEntradaInvoice->Post();
    };
    linha(7, 600.0);
    EXPECT_EQ(p.Q_NotaEntradaInvoice->FieldByName("NUMERO_INVOICE")->AsString(), "EXP-0007/24");
    EXPECT_EQ(p.Q_NotaEntradaInvoice->FieldByName("DESCRICAO")->AsString(), "CONTRATO HALAL 2024");
    EXPECT_EQ(Soma("SELECT SUM(VALOR) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 600.0);
    EXPECT_DOUBLE_EQ(d->valor_total_invoice, 600.0);
    robot.ExpectMessage(ui::mtWarning,
                        "Operação não permitida ! Selecione uma invoice que não esteja relacionada para esta Nota de "
                        "Entrada !");
    EXPECT_THROW(linha(7, 100.0), core::EAbort);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    p.Q_NotaEntradaInvoice->Cancel();
    // Changing the stored row to its own commercial invoice is no repetition.
    p.Q_NotaEntradaInvoice->First();
    p.Q_NotaEntradaInvoice->Edit();
    p.Q_NotaEntradaInvoice->FieldByName("VALOR")->SetAsFloat(500.0);
    p.Q_NotaEntradaInvoice->Post();
    robot.ExpectMessage(ui::mtError, "A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ");
    p.Q_NotaEntradaInvoice->Append();
    p.EscolheInvoice(8);
    EXPECT_EQ(p.Q_NotaEntradaInvoice->FieldByName("DESCRICAO")->AsString(), "CONTRATO KOSHER 2024");
    p.Q_NotaEntradaInvoice->Cancel();
    linha(8, 500.01);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_DOUBLE_EQ(d->valor_total_invoice, 1000.01);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 2.0);
    // Read back, each row with its own commercial invoice and that one's sales order (the sum
    // still above the total).
    robot.ExpectMessage(ui::mtError, "A soma das despesas por Invoice não pode ultrapassar o Valor Total da Nota! ");
    p.Abre();
    std::vector<std::string> lidas;
    for (p.Q_NotaEntradaInvoice->First(); !p.Q_NotaEntradaInvoice->Eof(); p.Q_NotaEntradaInvoice->Next())
        lidas.push_back(p.Q_NotaEntradaInvoice->FieldByName("NUMERO_INVOICE")->AsString() + " " +
                        p.Q_NotaEntradaInvoice->FieldByName("DESCRICAO")->AsString());
    EXPECT_EQ(lidas, (std::vector<std::string>{"EXP-0007/24 CONTRATO HALAL 2024", "EXP-0008/24 CONTRATO KOSHER 2024"}));
    p.Q_NotaEntradaInvoice->Last();
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    p.SpeedButton6Click(p.SpeedButton6);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 1.0);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_INVOICE WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), 1.0);
}

// A table of 33.3333 % each over what is left of 1,000.00 after a typed 400.00: 200.00,
// 200.00 and the rest 200.00; a table over an invoice with nothing left writes nothing.
TEST_F(ImportacaoNota, ADistributionTableSharesWhatIsLeft) {
    t.Insert("KORVA_GER.TABELA_RATEIO", {{"ID_TABELA_RATEIO", 5}, {"DESCRICAO", "RATEIO ABATE E DESOSSA"}});
    int chave = 1;
    for (int objeto : {31, 32, 33})
        t.Insert("KORVA_GER.TABELA_RATEIO_ITEM", {{"ID_TABELA_RATEIO_ITEM", chave++}, {"ID_TABELA_RATEIO", 5},
                                                  {"CODIGO_EMPENHO", 3101}, {"CODIGO_OBJETO_CUSTO", objeto},
                                                  {"PERCENTUAL", 33.3333}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_CUSTO", {{"ID_NOTA_ENTRADA_CUSTO", 800}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                               {"CODIGO_EMPENHO", 3101}, {"VALOR", 400.0}, {"ORIGEM", "M"}});
    t.Insert("KORVA_MAT.NOTA_ENTRADA_CUSTO", {{"ID_NOTA_ENTRADA_CUSTO", 801}, {"SEQUENCIAL_NOTA_ENTRADA", 2},
                                               {"CODIGO_EMPENHO", 3101}, {"VALOR", 100.0}, {"ORIGEM", "M"}});
    Abre();
    TDistribuicaoFinanceira& p = *d->Distribuicao;
    p.Edit2->SetText("5");
    p.Edit2Exit(p.Edit2);
    EXPECT_EQ(p.Label39->Caption(), "RATEIO ABATE E DESOSSA");
    robot.ExpectMessage(ui::mtConfirmation, "Deseja incluir a Distribuição Financeira com base na Tabela RATEIO ABATE E DESOSSA?",
                        ui::mrYes);
    p.SpeedButton3Click(p.SpeedButton3);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    for (int objeto : {31, 32, 33})
        EXPECT_EQ(Soma("SELECT VALOR FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                       "AND CODIGO_OBJETO_CUSTO = " + std::to_string(objeto)),
                  200.0)
            << objeto;
    EXPECT_EQ(p.Q_DistribuicaoCusto->RecordCount(), 4);
    EXPECT_EQ(Soma("SELECT SUM(VALOR) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 1000.0);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 2"), 1.0);
    // Nothing is left: the table adds nothing.
    robot.ExpectMessageContaining("Deseja incluir", ui::mrYes);
    p.SpeedButton3Click(p.SpeedButton3);
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), 4.0);
    // A typed text that is no number names no table.
    p.Edit2->SetText("5 OR 1=1");
    p.Edit2Exit(p.Edit2);
    EXPECT_EQ(p.Label39->Caption(), "");
}

// The history lists the invoices that delivered the first order item of the material and
// hold it, newest number first; another order's invoice and one without the material are left out.
TEST_F(ImportacaoNota, TheOrderHistoryListsTheFirstOrderItemsInvoices) {
    // 3's divergences were written off: closed, whatever its situation says.
    Nota(3, {{"SITUACAO", "D"}, {"DATA_BAIXA_DIVERGENCIA", Dia(11, 3)}});
    Nota(4, {{"SITUACAO", "D"}});
    Nota(5, {{"SITUACAO", "A"}});
    Nota(6, {{"SITUACAO", "C"}});
    Nota(7, {{"SITUACAO", "R"}});
    Nota(8, {{"SITUACAO", "V"}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 700}, {"NOME", "SAL GROSSO"}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 701}, {"NOME", "BARBANTE"}});
    for (auto [ano, numero, material, qtd, recebida] :
         {std::tuple{2024, 10, 700, 100.0, 40.0}, {2024, 11, 700, 50.0, 0.0}, {2024, 10, 701, 5.0, 0.0},
          {2023, 10, 700, 8.0, 8.0}})
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero},
                                           {"SEQUENCIAL_ITEM_COMPRA", material}, {"CODIGO_MATERIAL", material},
                                           {"QUANTIDADE", qtd}, {"QUANTIDADE_RECEBIDA", recebida},
                                           {"VALOR_UNITARIO", 12.5}, {"VALOR_TOTAL", qtd * 12.5},
                                           {"VALOR_IPI", 10.0}, {"VALOR_ICMS_ST", 2.5}});
    // Order 10 of 2023 (same number, another year) was delivered by invoice 2 only.
    for (auto [nota, ano, numero] : {std::tuple{1, 2024, 10}, {1, 2024, 11}, {3, 2024, 10}, {4, 2024, 10}, {5, 2024, 10},
                                     {6, 2024, 10}, {7, 2024, 10}, {8, 2024, 10}, {2, 2024, 11}, {2, 2023, 10}})
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}});
    int item = 1;
    for (auto [nota, material] : {std::pair{1, 700}, {3, 700}, {4, 700}, {5, 701}, {2, 700}, {6, 700}, {7, 700}, {8, 700}})
        t.Insert("KORVA_MAT.ITEM_ENTRADA", {{"SEQUENCIAL_ITEM_ENTRADA", item++}, {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                            {"CODIGO_MATERIAL", material}});
    auto* f = new TF_Nota_Entrada_Detalhe_OC_Novo(ui::Application);
    f->Abre(1, 700);
    EXPECT_EQ(f->Q_ItensOrdemCompra->RecordCount(), 2);
    EXPECT_EQ(f->Q_ItensOrdemCompra->FieldByName("ANO_NUMERO_ORDEM_COMPRA")->AsString(), "2024/10");
    EXPECT_EQ(f->Q_ItensOrdemCompra->FieldByName("QUANTIDADE_SALDO")->AsFloat(), 60.0);
    EXPECT_EQ(f->Q_ItensOrdemCompra->FieldByName("VALOR_IMPOSTOS")->AsFloat(), 12.5);
    EXPECT_EQ(f->Q_ItensOrdemCompra->FieldByName("CODIGO_DESCRICAO_MATERIAL")->AsString(), "700 - SAL GROSSO");
    std::vector<std::string> notas;
    for (f->Q_Notas->First(); !f->Q_Notas->Eof(); f->Q_Notas->Next())
        notas.push_back(f->Q_Notas->FieldByName("NOTA_ENTRADA")->AsString() + " " +
                        f->Q_Notas->FieldByName("SITUACAO")->AsString());
    EXPECT_EQ(notas, (std::vector<std::string>{"5008 ADVERTÊNCIAS", "5007 DENEGADA", "5006 CANCELADA",
                                               "5004 DIVERGÊNCIAS", "5003 FECHADA", "5001 ABERTA"}));
    ui::Free(f);
}

class ImportacaoItem : public ::testing::Test, protected compras_teste::BaseItens {};

// The item check chain asks for the declaration only on an import category's invoice, and
// stops at the first datum missing with the item form on "Importação".
TEST_F(ImportacaoItem, TheItemChainAsksAnImportInvoiceForTheDeclaration) {
    const double valor = 600;
    t.Insert("KORVA_MAT.ITEM_ENTRADA",
             compras_teste::ItemTributado(71, valor,
                                          {{"NUMERO_DI", "24/0012345-6"},
                                           {"DATA_REGISTRO_DI", Dia(1, 3)},
                                           {"ID_ENTIDADE_EXPORTADOR", 110},
                                           {"UF_DESEMBARACO", "SP"},
                                           {"LOCAL_DESEMBARACO", "SANTOS"},
                                           {"DATA_DESEMBARACO", Dia(5, 3)},
                                           {"BASE_CALCULO_IMPORTACAO", valor},
                                           {"DESPESAS_ADUANEIRAS", 0.0},
                                           {"IOF", 0.0}}));
    Abre(1);
    auto posta = [&] {
        d->AbreItens();
        f->MainTable = itens;
        itens->Edit();
        const bool recusado = Aborta([&] { d->Q_Item_EntradaBeforePost(itens); });
        itens->Cancel();
        return recusado;
    };
    // Not an import category: the missing type is no business of the chain, whatever another
    // category (ahead of it in key order) says.
    Categoria(0, "IMPORTACAO DIRETA", {{"IMPORTACAO", 1}});
    EXPECT_FALSE(posta());
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET IMPORTACAO = 1 WHERE NUMERO_CATEGORIA = 1");
    robot.ExpectMessage(ui::mtWarning, "Para nota de importação é necessário informar o Tipo DI!");
    EXPECT_TRUE(posta());
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(f->TS_Importacao->GetPageControl()->ActivePage(), f->TS_Importacao);
    // The type is one of two, chosen in its radio group; a simplified declaration is stored as 1.
    d->AbreItens();
    f->MainTable = itens;
    itens->Edit();
    ASSERT_EQ(f->cxDBRadioGroup2->Items().Count(), 2);
    EXPECT_EQ(f->cxDBRadioGroup2->Items()[1], "Declaração Simplificada de Importação");
    f->cxDBRadioGroup2->UserSelect(1);
    EXPECT_EQ(itens->FieldByName("TIPO_DI")->AsString(), "1");
    itens->Cancel();
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET TIPO_DI = 0 WHERE SEQUENCIAL_ITEM_ENTRADA = 71");
    EXPECT_FALSE(posta());
    // A clearance abroad is refused before the declaration is looked at, on the same page.
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET UF_DESEMBARACO = 'EX' WHERE SEQUENCIAL_ITEM_ENTRADA = 71");
    robot.ExpectMessage(ui::mtWarning, "UF do desembaraço deve ser diferente de EX!");
    EXPECT_TRUE(posta());
    EXPECT_EQ(robot.PendingExpectations(), 0);
}

}  // namespace

