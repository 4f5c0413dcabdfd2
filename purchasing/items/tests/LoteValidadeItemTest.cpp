// An item's batches and expiry dates: the batch page makes the first batch once, a batch is
// added from the material's products, the checks before an edited batch is stored (an expiry
// of today refused), the total in stock units held against the item's quantity, deletion,
// and what an invoice that is a transfer or cancelled leaves closed.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "platform/ui/Grids.h"
#include "purchasing/items/LoteValidadeItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace {

class LoteValidadeItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    LoteValidadeItem() {
        t.Exec("UPDATE KORVA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'S' WHERE CODIGO_MATERIAL = 1001");
        // Boneless beef by the kilo and in boxes of 20 kg; tallow's product is another material's.
        Produto(501, "5010", "CARNE DESOSSADA KG", "KG", 1, 1001);
        Produto(502, "5020", "CARNE DESOSSADA CX 20 KG", "CX", 20, 1001);
        Produto(503, "5030", "SEBO BOVINO KG", "KG", 1, 1002);
        // Another material's box under the same code as the beef's box, first by key.
        Produto(500, "5020", "SEBO BOVINO CX 25 KG", "CX", 25, 1002);
        ItemGuardado({{"UTILIZA_LOTE_VALIDADE", "S"}});
    }
    void Produto(int seq, const char* codigo, const char* nome, const char* unidade, double caixa, int material) {
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", seq}, {"CODIGO_PRODUTO", codigo}, {"DESCRICAO", nome},
                                       {"UNIDADE", unidade}, {"QUANTIDADE_CAIXA", caixa}, {"CODIGO_MATERIAL", material}});
    }
    double Soma(const std::string& sql) { return Numero(t.Scalar(sql)); }
    double Lotes() { return Soma("SELECT COUNT(*) FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 70"); }
    void PaginaLotes() {
        f->PageControl1->SetActivePage(f->TabLoteValidade);
        f->PageControl1Change(f->PageControl1);
    }
    db::DataSet* L() { return f->Lotes->Q_LoteValidade; }
    void PoeLote(const char* campo, const db::Value& v) {
        db::Field* f = L()->FieldByName(campo);
        if (v.IsNull()) f->Clear();
        else if (std::string(campo) == "DATA_VALIDADE") f->SetAsDateTime(v.Float());
        else f->SetValue(v);
    }
};

// The page opened on an item without batches makes one of the material's product by the kilo
// holding the item's 100 kg, shows it and its total; opened again it makes none; the grid and
// the buttons open. A material sold only in boxes gets a box batch of 0 for the clerk to split.
TEST_F(LoteValidadeItem, TheFirstBatchIsMadeOnceWhenThePageOpens) {
    NoItem([&] {
        EXPECT_TRUE(f->TabLoteValidade->TabVisible());
        PaginaLotes();
        EXPECT_TRUE(f->Lotes->DBGrid2->Enabled());
        EXPECT_TRUE(f->Lotes->b_AdicionaLote->Enabled());
        EXPECT_TRUE(f->Lotes->b_ExcluiLote->Enabled());
        ASSERT_EQ(L()->RecordCount(), 1);
        EXPECT_EQ(L()->FieldByName("CODIGO_PRODUTO")->AsString(), "5010");
        EXPECT_EQ(L()->FieldByName("DESCRICAO_UNIDADE_MEDIDA")->AsString(), "QUILOGRAMA");
        EXPECT_DOUBLE_EQ(L()->FieldByName("QUANTIDADE")->AsFloat(), 100);
        EXPECT_TRUE(L()->FieldByName("DATA_VALIDADE")->IsNull());
        EXPECT_DOUBLE_EQ(f->Lotes->Q_TotalLote->FieldByName("QUANTIDADE")->AsFloat(), 100);
        PaginaLotes();
        EXPECT_EQ(L()->RecordCount(), 1);
    });
    EXPECT_EQ(Lotes(), 1);
    t.Exec("DELETE FROM KORVA_MAT.LOTE_VALIDADE");
    t.Exec("DELETE FROM KORVA_MAT.PRODUTO WHERE SEQUENCIAL_PRODUTO = 501");
    t.Exec("BEGIN KORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(70, 1001); END;");
    EXPECT_EQ(Soma("SELECT SEQUENCIAL_PRODUTO FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 70"), 502);
    EXPECT_EQ(Soma("SELECT QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 70"), 0);
    // A material without batch control gets none.
    t.Exec("DELETE FROM KORVA_MAT.LOTE_VALIDADE");
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET UTILIZA_LOTE_VALIDADE = 'N'");
    t.Exec("BEGIN KORVA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(70, 1001); END;");
    EXPECT_EQ(Lotes(), 0);
}

// On a transfer invoice or a cancelled one the page makes no batch.
TEST_F(LoteValidadeItem, ATransferOrACancelledInvoiceMakesNoBatch) {
    for (auto [campo, valor] : {std::pair{"TRANSFERENCIA", db::Value(1)}, {"SITUACAO", db::Value("C")}}) {
        SCOPED_TRACE(campo);
        NoItem([&, campo = campo, valor = valor] {
            q->FieldByName(campo)->SetValue(valor);
            PaginaLotes();
            EXPECT_TRUE(f->Lotes->Q_LoteValidade->IsEmpty());
            q->FieldByName("TRANSFERENCIA")->SetAsFloat(0);
            q->FieldByName("SITUACAO")->SetAsString("A");
        });
        EXPECT_EQ(Lotes(), 0);
    }
}

// Edited batches are checked in order: quantity 0, no expiry, no maker's number, an expiry of
// today (it must be later than now); each refusal moves the grid to the column to correct. A
// complete batch is stored at once; one whose total passes the item's 100 kg is stored and
// warned about. 3 boxes of 20 kg are 60 kg.
TEST_F(LoteValidadeItem, AnEditedBatchIsCheckedAndItsTotalHeldAgainstTheItem) {
    NoItem([&] {
        PaginaLotes();
        f->Lotes->b_ModificaLoteClick(f->Lotes->b_ModificaLote);
        struct Caso {
            db::Value quantidade, validade, numero;
            const char* texto;
            int coluna;
        };
        const db::Value hoje(compras_teste::Dia(13, 3)), amanha(compras_teste::Dia(14, 3)), nada;
        for (const Caso& c : {Caso{db::Value(0), amanha, db::Value("L-1"), "Quantidade do Lote não pode ser zero! ", 4},
                              Caso{nada, amanha, db::Value("L-1"), "Quantidade do Lote não pode ser zero! ", 4},
                              Caso{db::Value(40), nada, db::Value("L-1"), "Data de Validade não pode ser nula! ", 5},
                              Caso{db::Value(40), amanha, nada, "Número do Lote não pode ser nulo! ", 6},
                              Caso{db::Value(40), hoje, db::Value("L-1"),
                                   "Data de Validade tem que ser maior que a Data Atual !", 5}}) {
            SCOPED_TRACE(c.texto);
            if (L()->State() != db::DataSetState::Edit) L()->Edit();
            PoeLote("QUANTIDADE", c.quantidade);
            PoeLote("DATA_VALIDADE", c.validade);
            PoeLote("NUMERO_LOTE_FABRICA", c.numero);
            auto saida = std::move(f->Lotes->DBGrid2->OnColExit);
            f->Lotes->DBGrid2->SetSelectedIndex(0);
            f->Lotes->DBGrid2->OnColExit = std::move(saida);
            robot.ExpectMessage(ui::mtError, c.texto);
            EXPECT_TRUE(Aborta([&] { L()->Post(); }));
            EXPECT_EQ(f->Lotes->DBGrid2->SelectedIndex(), c.coluna);
            EXPECT_EQ(robot.PendingExpectations(), 0);
        }
        PoeLote("DATA_VALIDADE", amanha);
        L()->Post();
        EXPECT_EQ(Soma("SELECT QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_ITEM_ENTRADA = 70"), 40);
        EXPECT_EQ(t.Scalar("SELECT NUMERO_LOTE_FABRICA FROM KORVA_MAT.LOTE_VALIDADE").Text(), "L-1");
        // A second batch of 3 boxes: 100 kg in all, no warning.
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            EXPECT_EQ(grade.RowCount(), 1) << "only the material's packings in another unit";
            robot.Replace(robot.Get<ui::Edit>(p, "Word_Search"), "SEBO");
            robot.Click(robot.Get(p, "B_Pesquisa"));
            EXPECT_EQ(grade.RowCount(), 0) << "the typed words";
            robot.Replace(robot.Get<ui::Edit>(p, "Word_Search"), "CX 20");
            robot.Click(robot.Get(p, "B_Pesquisa"));
            EXPECT_EQ(grade.RowCount(), 1);
            robot.Click(robot.Get(p, "B_OK"));
        });
        f->Lotes->b_AdicionaLoteClick(f->Lotes->b_AdicionaLote);
        EXPECT_FALSE(f->ClickAdiciona);
        ASSERT_EQ(L()->RecordCount(), 2);
        EXPECT_EQ(L()->FieldByName("CODIGO_PRODUTO")->AsString(), "5020");
        EXPECT_EQ(L()->FieldByName("DESCRICAO")->AsString(), "CARNE DESOSSADA CX 20 KG") << "the material's own";
        EXPECT_EQ(L()->FieldByName("DESCRICAO_UNIDADE_MEDIDA")->AsString(), "CAIXA");
        EXPECT_EQ(L()->FieldByName("QUANTIDADE")->AsFloat(), 0) << "stored unchecked with quantity 0";
        L()->Edit();
        PoeLote("QUANTIDADE", db::Value(3));
        PoeLote("DATA_VALIDADE", amanha);
        PoeLote("NUMERO_LOTE_FABRICA", db::Value("CX-7"));
        L()->Post();
        EXPECT_DOUBLE_EQ(f->Lotes->Q_TotalLote->FieldByName("QUANTIDADE")->AsFloat(), 100);
        // 4 boxes pass the item's quantity: kept, and said.
        L()->Edit();
        PoeLote("QUANTIDADE", db::Value(4));
        robot.ExpectMessage(ui::mtError, "Quantidade do Lote não pode ser maior que a Quantidade da Nota !");
        EXPECT_TRUE(Aborta([&] { L()->Post(); }));
        EXPECT_EQ(Soma("SELECT QUANTIDADE FROM KORVA_MAT.LOTE_VALIDADE WHERE SEQUENCIAL_PRODUTO = 502"), 4);
        EXPECT_DOUBLE_EQ(f->Lotes->Q_TotalLote->FieldByName("QUANTIDADE")->AsFloat(), 120);
        // Deleted after the question: gone from the table and the total.
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
        f->Lotes->b_ExcluiLoteClick(f->Lotes->b_ExcluiLote);
        EXPECT_EQ(Lotes(), 1);
        EXPECT_DOUBLE_EQ(f->Lotes->Q_TotalLote->FieldByName("QUANTIDADE")->AsFloat(), 40);
    });
}

// Below the last batch the grid's own append makes no row until a batch was added by the
// button; with a single product pair the search offers every product of the material (not
// another material's). The item's batches: its own not handed on, and the ones it took over
// with the quantity taken (a batch handed on to the item itself is listed once, by transfer).
TEST_F(LoteValidadeItem, TheGridsAppendWaitsForTheButtonAndTransfersCount) {
    t.Exec("DELETE FROM KORVA_MAT.PRODUTO WHERE SEQUENCIAL_PRODUTO = 502");
    for (auto [id, item, quantidade] : {std::tuple{900, 71, 50}, {901, 70, 8}, {902, 70, 10}})
        t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", id}, {"SEQUENCIAL_ITEM_ENTRADA", item},
                                             {"SEQUENCIAL_PRODUTO", 501}, {"QUANTIDADE", quantidade}});
    for (auto [id, item, quantidade] : {std::tuple{900, 70, 15}, {901, 70, 5}, {902, 72, 4}})
        t.Insert("KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA", {{"ID_LOTE_VALIDADE", id}, {"SEQUENCIAL_ITEM_ENTRADA", item},
                                                           {"QUANTIDADE", quantidade}});
    NoItem([&] {
        PaginaLotes();
        ASSERT_EQ(L()->RecordCount(), 3) << "nothing is made";
        std::string lotes;
        for (L()->First(); !L()->Eof(); L()->Next())
            lotes += L()->FieldByName("ID_LOTE_VALIDADE")->AsString() + ":" + L()->FieldByName("QUANTIDADE")->AsString() +
                     ":" + L()->FieldByName("DESCRICAO_UNIDADE_MEDIDA")->AsString() + " ";
        EXPECT_EQ(lotes, "900:15:QUILOGRAMA 901:5:QUILOGRAMA 902:10:QUILOGRAMA ");
        EXPECT_DOUBLE_EQ(f->Lotes->Q_TotalLote->FieldByName("QUANTIDADE")->AsFloat(), 30);
        EXPECT_TRUE(Aborta([&] { L()->Append(); }));
        EXPECT_EQ(f->Lotes->QuantidadeProdutosMaterial(), 1);
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& p) {
            auto& grade = robot.Get<ui::DBGrid>(p, "DBGrid1");
            EXPECT_EQ(grade.RowCount(), 1);
            robot.Replace(robot.Get<ui::Edit>(p, "Word_Search"), "SEBO");
            robot.Click(robot.Get(p, "B_Pesquisa"));
            EXPECT_EQ(grade.RowCount(), 0);
            robot.Click(robot.Get(p, "B_Cancela"));
        });
        f->Lotes->b_AdicionaLoteClick(f->Lotes->b_AdicionaLote);
        EXPECT_EQ(L()->RecordCount(), 3);
        EXPECT_FALSE(Aborta([&] { L()->Append(); })) << "the button opened the grid's append";
        L()->Cancel();
        // Pairs of (product, single-unit product in the material's unit): a box of one unit
        // and a 5 kg pack are products, but neither is a single-unit product in kilos.
        Produto(505, "5050", "CARNE DESOSSADA CX UNITARIA", "CX", 1, 1001);
        Produto(506, "5060", "CARNE DESOSSADA PACOTE 5 KG", "KG", 5, 1001);
        EXPECT_EQ(f->Lotes->QuantidadeProdutosMaterial(), 3);
    });
    EXPECT_EQ(Soma("SELECT COUNT(*) FROM KORVA_MAT.LOTE_VALIDADE"), 3);
}

}  // namespace
