// The items page of the invoice form beyond adding and changing: the ticked items deleted
// (all or none on an imported invoice), the DIFAL titles gone with the last item, every
// item's unit cost computed again and stored, and the invoice total of the totals panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "purchasing/EstadoImportacao.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class ListaItens : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    void ItemGravado(int chave, int nota, const testing_db::Row& extra = {}) {
        testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", chave}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"CODIGO_MATERIAL", 1001},
                          {"UNIDADE_ENTRADA", "KG"}, {"CODIGO_SITUACAO_TRIBUTARIA", "000"}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_MAT.ITEM_ENTRADA", r);
    }
    int Itens(int nota) {
        return static_cast<int>(
            Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(nota))));
    }
    // The user's tick in the selection column of the item on that grid row.
    void Marca(int linha) {
        ui::DBGrid* g = d->grd_ItensEntrada;
        g->UserToggleCheck(linha, g->ColumnByField("SELECIONADO"));
    }
    bool Existe(const std::string& tabela, const std::string& condicao) {
        return Numero(t.Scalar("SELECT COUNT(*) FROM " + tabela + " WHERE " + condicao)) > 0;
    }
};

// Three items of a typed invoice, the first and the third ticked: nothing ticked is said, a
// "No" keeps them, a "Yes" deletes the two, each written away, and the second stays. The
// ticks themselves pass no item check (item 72's ST is incomplete and would be refused).
TEST_F(ListaItens, TheTickedItemsAreDeletedAfterOneConfirmation) {
    ItemGravado(71, 1);
    ItemGravado(72, 1, {{"CODIGO_SITUACAO_TRIBUTARIA", "010"}});
    ItemGravado(73, 1);
    Abre(1);
    d->AbreItens();
    ASSERT_EQ(itens->RecordCount(), 3);
    robot.ExpectMessage(ui::mtInformation, "Não há ítens selecionados!");
    d->b_exclui_itemClick(d->b_exclui_item);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    Marca(1);
    Marca(1);  // ticked and unticked again
    Marca(0);
    Marca(2);
    EXPECT_EQ(d->QuantidadeItensSelecionados(), 2);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir todos os registros selecionados?", ui::mrNo);
    d->b_exclui_itemClick(d->b_exclui_item);
    EXPECT_EQ(Itens(1), 3);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir todos os registros selecionados?", ui::mrYes);
    d->b_exclui_itemClick(d->Exclui3);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Itens(1), 1);
    EXPECT_TRUE(Existe("KORVA_MAT.ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA = 72"));
    EXPECT_EQ(itens->RecordCount(), 1);
    EXPECT_EQ(N("SEQUENCIAL_ITEM_ENTRADA"), 72);
    EXPECT_FALSE(itens->UpdatesPending());
}

// An invoice read from the supplier's XML: two of three ticked is refused, all three go.
TEST_F(ListaItens, AnImportedInvoiceLosesAllItsItemsOrNone) {
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET IMPORTADA = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    for (int chave : {71, 72, 73}) ItemGravado(chave, 1);
    l->btnLocalizaClick(l->btnLocaliza);
    Abre(1);
    d->AbreItens();
    Marca(0);
    Marca(1);
    robot.ExpectMessage(ui::mtWarning,
                        "Atenção! \r\nSelecione Todos os itens para realizar a exclusão.\r\nNão é permitido excluir "
                        "itens individuais quando a Nota Fiscal for importada por XML");
    d->b_exclui_itemClick(d->b_exclui_item);
    EXPECT_EQ(Itens(1), 3);
    Marca(2);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir todos os registros selecionados?", ui::mrYes);
    d->b_exclui_itemClick(d->b_exclui_item);
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(Itens(1), 0);
    EXPECT_TRUE(itens->IsEmpty());
}

// The last item deleted takes the invoice's DIFAL titles (and their costs) with it where the
// company makes them: not a title of another tax, kind or invoice, not while items are left,
// and nothing for a company that does not make them or has no parameters.
TEST_F(ListaItens, TheLastItemDeletedTakesTheDifalTitles) {
    struct Tributacao {
        int id, nota, imposto, tipo;
        bool diferencial;
    };
    // 1: the DIFAL row; 2: ICMS of kind 1; 3: IPI of kind 4; 4: kind 4 without a difference;
    // 5: another invoice's DIFAL.
    for (const Tributacao& r : {Tributacao{1, 1, 1, 4, true}, {2, 1, 1, 1, true}, {3, 1, 2, 4, true}, {4, 1, 1, 4, false},
                                {5, 2, 1, 4, true}}) {
        testing_db::Row linha{{"ID_TRIBUTACAO_ENTRADA", r.id}, {"SEQUENCIAL_NOTA_ENTRADA", r.nota},
                              {"TIPO_IMPOSTO", r.imposto}, {"CODIGO_TIPO_TRIBUTACAO", r.tipo}};
        if (r.diferencial) linha.push_back({"DIFERENCIAL_ALIQUOTA", 6});
        t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", linha);
    }
    // Title 900 + n hangs on tax row n (905 is invoice 2's, on invoice 2's row); 906 is the
    // invoice's own title; 907 is invoice 1's on invoice 2's DIFAL row, 908 invoice 2's on
    // invoice 1's. Each title has one cost row of the same number.
    struct Titulo {
        int chave, nota, tributacao;
    };
    const Titulo lista[] = {{901, 1, 1}, {902, 1, 2}, {903, 1, 3}, {904, 1, 4},
                            {905, 2, 5}, {906, 1, 0}, {907, 1, 5}, {908, 2, 1}};
    auto titulos = [&] {
        t.Exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        for (const Titulo& x : lista) {
            testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", x.chave}, {"SEQUENCIAL_NOTA_ENTRADA", x.nota}};
            if (x.tributacao) r.push_back({"SEQUENCIAL_TRIBUTACAO_ENTRADA", x.tributacao});
            t.Insert("KORVA_FIN.TITULO_PAGAR", r);
            t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", x.chave}, {"SEQUENCIAL_TITULO_PAGAR", x.chave},
                                                      {"VALOR", 6}});
        }
    };
    auto restam = [&](const std::string& tabela) {
        std::string s;
        for (const Titulo& x : lista)
            if (Existe(tabela, "SEQUENCIAL_TITULO_PAGAR = " + std::to_string(x.chave))) s += std::to_string(x.chave) + " ";
        return s;
    };
    t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 2}, {"GERAR_TITULO_PAGAR_DIFAL", 1}});
    struct Caso {
        const char* nome;
        const char* parametro;  // the company's row, or none
        int itens;              // stored before the deletion of the first
        const char* restam;
    };
    const Caso casos[] = {
        {"makes titles, last item", "1", 1, "902 903 904 905 906 907 908 "},
        {"makes titles, an item left", "1", 2, "901 902 903 904 905 906 907 908 "},
        {"does not make them", "0", 1, "901 902 903 904 905 906 907 908 "},
        {"no parameters", nullptr, 1, "901 902 903 904 905 906 907 908 "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_MAT.PARAMETRO_MATERIAIS WHERE CODIGO_EMPRESA = 1");
        if (c.parametro)
            t.Insert("KORVA_MAT.PARAMETRO_MATERIAIS", {{"CODIGO_EMPRESA", 1}, {"GERAR_TITULO_PAGAR_DIFAL", std::stoi(c.parametro)}});
        titulos();
        t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA");
        for (int i = 0; i < c.itens; ++i) ItemGravado(71 + i, 1);
        q->Cancel();
        l->btnLocalizaClick(l->btnLocaliza);
        Abre(1);
        d->AbreItens();
        Marca(0);
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir todos os registros selecionados?", ui::mrYes);
        d->b_exclui_itemClick(d->b_exclui_item);
        EXPECT_EQ(restam("KORVA_FIN.TITULO_PAGAR"), c.restam);
        // A title's costs go with it, and only then.
        EXPECT_EQ(restam("KORVA_FIN.CUSTO_TITULO_PAGAR"), c.restam);
    }
}

// Every item's unit cost again, stored: goods 1,000.00, freight 50.00, IPI 50.00 not credited
// and ICMS 12 % credited (120.00) over 100 kg give 9.80; 500.00 with nothing credited over
// 50 kg give 10.00. The first item's situations decide: an IPI situation of another kind, an
// ICMS one neither taxed nor with ST and a PIS/COFINS one at zero rate leave the costs; any
// of them taxed (or unknown) recomputes.
TEST_F(ListaItens, TheUnitCostsAreComputedAgainWhenTheFirstItemsTaxesMayCredit) {
    Nota(2, {{"TOTAL_PRODUTOS", 1500.0}, {"NOTA_ENTRADA", 6002}});
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET DESCONTOS = 0, DESPESAS_ACESSORIAS = 0 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    // The ST situation below is only the deciding code: the category refunds ST, so the
    // posts ask no ST values of it.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET RESSARCIMENTO_ST = 1");
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET CODIGO_TIPO_TRIBUTACAO = 3 WHERE CODIGO_SITUACAO_IPI = '03'");
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "00"}, {"CODIGO_TIPO_TRIBUTACAO", 1}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "040"}, {"CODIGO_TIPO_TRIBUTACAO", 2},
                                               {"SUBSTITUICAO_TRIBUTARIA", 0}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", {{"CODIGO_SITUACAO_PIS_COFINS", 73}, {"CODIGO_TIPO_TRIBUTACAO", 1},
                                                          {"TRIBUTADO_ALIQUOTA_ZERO", 1}});
    const testing_db::Row comum{{"CREDITA_IPI", 0}, {"CREDITA_PIS", 0}, {"CREDITA_COFINS", 0}, {"CREDITA_ICMS_ST", 0},
                                {"VALOR_ICMS_ST", 0}, {"VALOR_ICMS_ST_RETIDO", 0}, {"REDUCAO_ICMS", 0}, {"VALOR_UNITARIO", 1}};
    testing_db::Row a{{"VALOR_MERCADORIA", 1000}, {"QUANTIDADE_UND", 100}, {"QUANTIDADE_CONVERSAO", 100}, {"VALOR_FRETE", 50},
                      {"VALOR_IPI", 50}, {"ICMS", 12}, {"CREDITA_ICMS", 1}};
    testing_db::Row b{{"VALOR_MERCADORIA", 500}, {"QUANTIDADE_UND", 50}, {"QUANTIDADE_CONVERSAO", 50}, {"ICMS", 12},
                      {"CREDITA_ICMS", 0}};
    testing_db::Junta(a, comum);
    testing_db::Junta(b, comum);
    ItemGravado(81, 2, a);
    ItemGravado(82, 2, b);
    struct Caso {
        const char* nome;
        const char *ipi, *icms, *pis;
        bool recalcula;
    };
    const Caso casos[] = {
        {"nothing to credit", "03", "040", "73", false},
        {"IPI taxed", "00", "040", "73", true},
        {"IPI unknown", "99", "040", "73", true},
        {"ICMS taxed", "03", "000", "73", true},
        {"ICMS with ST", "03", "010", "73", true},
        {"ICMS unknown", "03", "999", "73", true},
        {"PIS taxed", "03", "040", "50", true},
        {"PIS unknown", "03", "040", "01", true},
    };
    l->btnLocalizaClick(l->btnLocaliza);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET VALOR_UNITARIO = 1");
        t.Exec(std::string("UPDATE KORVA_MAT.ITEM_ENTRADA SET SITUACAO_TRIBUTARIA_IPI = '") + c.ipi +
               "', CODIGO_SITUACAO_TRIBUTARIA = '" + c.icms + "', SITUACAO_TRIBUTARIA_PIS = '" + c.pis +
               "' WHERE SEQUENCIAL_ITEM_ENTRADA = 81");
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
        d->solicita_boletim_ocorrencia = 1;
        d->atualizaDadosCustoMedioUnitario();
        auto custo = [this](int item) {
            return Numero(t.Scalar("SELECT VALOR_UNITARIO FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = " +
                                   std::to_string(item)));
        };
        EXPECT_DOUBLE_EQ(custo(81), c.recalcula ? 9.80 : 1);
        EXPECT_DOUBLE_EQ(custo(82), c.recalcula ? 10.00 : 1);
        EXPECT_EQ(d->solicita_boletim_ocorrencia, c.recalcula ? 0 : 1);
        EXPECT_FALSE(itens->UpdatesPending());
    }
}

// The invoice total: products − discount + freight + expenses + IPI + ST + services, null as
// 0; the totals edits recompute it only while the header is edited, a CAT 108 import never.
TEST_F(ListaItens, TheTotalsPanelKeepsTheInvoiceTotal) {
    Abre(1);
    auto poe = [this](const char* campo, std::optional<double> valor) {
        if (valor) q->FieldByName(campo)->SetAsFloat(*valor);
        else q->FieldByName(campo)->Clear();
    };
    auto total = [this] { return q->FieldByName("VALOR_TOTAL")->AsFloat(); };
    poe("TOTAL_PRODUTOS", 1000.10);
    poe("DESCONTOS", 50.05);
    poe("FRETE", 20.20);
    poe("DESPESAS_ACESSORIAS", 30);
    poe("VALOR_IPI", 15.15);
    poe("SUBSTITUICAO_ICMS", std::nullopt);
    poe("VALOR_SERVICO", 5.01);
    d->DBEdit6Exit(d->DBEdit6);
    EXPECT_DOUBLE_EQ(total(), 1020.41);
    poe("DESPESAS_ACESSORIAS", 40);
    d->DBEdit9Exit(d->DBEdit9);
    EXPECT_DOUBLE_EQ(total(), 1030.41);
    EXPECT_DOUBLE_EQ(d->new_despesas_acessorias, 40);
    poe("TOTAL_PRODUTOS", 900.10);
    d->DBEdit7Exit(d->DBEdit7);
    EXPECT_DOUBLE_EQ(total(), 930.41);
    EXPECT_DOUBLE_EQ(d->new_total_produtos, 900.10);
    // Without products the products edit leaves the total as it was.
    poe("TOTAL_PRODUTOS", 0);
    d->DBEdit7Exit(d->DBEdit7);
    EXPECT_DOUBLE_EQ(total(), 930.41);
    EXPECT_DOUBLE_EQ(d->new_total_produtos, 0);
    // Entering the total computes it in any state.
    d->DBEdit10Enter(d->DBEdit10);
    EXPECT_DOUBLE_EQ(total(), 30.31);
    d->v_nf_importacao_cat108 = true;
    poe("FRETE", 99);
    d->DBEdit6Exit(d->DBEdit6);
    d->DBEdit10Enter(d->DBEdit10);
    EXPECT_DOUBLE_EQ(total(), 30.31);
    d->v_nf_importacao_cat108 = false;
    // A header in browse: the exits leave it alone.
    q->Cancel();
    const double antes = total();
    d->DBEdit6Exit(d->DBEdit6);
    d->DBEdit9Exit(d->DBEdit9);
    EXPECT_EQ(q->State(), db::DataSetState::Browse);
    EXPECT_DOUBLE_EQ(total(), antes);
}

}  // namespace

namespace {

// A stored item received in batches must carry its batches' total, in the stock unit: item
// 75 has 2 boxes of 12 kg (24 kg), its batch 2 of 9 kg counted by the 7 kg its transfer row
// says, 10 kg taken over from item 76's batch 3 (whose own 30 kg stay item 76's) and its
// batch 4 of 5 kg (item 77's transfer row of it counts for 77): 24 + 7 + 10 + 5 = 46 kg.
// 40 kg is refused, 46 kg posts; a new item, an item without batch
// control and the item form's own "Adiciona" are not checked; while the multi CT-e import
// saves, the difference is recorded and the post goes on.
TEST_F(ListaItens, AStoredItemMustCarryItsBatchesTotal) {
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 501}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE_CAIXA", 12},
                                   {"METODO_CONVERSAO_UNIDADE", "M"}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 502}, {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE_CAIXA", 1},
                                   {"METODO_CONVERSAO_UNIDADE", "M"}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 1}, {"SEQUENCIAL_ITEM_ENTRADA", 75}, {"SEQUENCIAL_PRODUTO", 501},
                                         {"QUANTIDADE", 2}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 2}, {"SEQUENCIAL_ITEM_ENTRADA", 75}, {"SEQUENCIAL_PRODUTO", 502},
                                         {"QUANTIDADE", 9}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA", {{"ID_LOTE_VALIDADE", 2}, {"SEQUENCIAL_ITEM_ENTRADA", 75}, {"QUANTIDADE", 7}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 3}, {"SEQUENCIAL_ITEM_ENTRADA", 76}, {"SEQUENCIAL_PRODUTO", 502},
                                         {"QUANTIDADE", 30}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA", {{"ID_LOTE_VALIDADE", 3}, {"SEQUENCIAL_ITEM_ENTRADA", 75}, {"QUANTIDADE", 10}});
    // Batch 4 of item 75 has a transfer row for item 77: that row does not take it from 75.
    t.Insert("KORVA_MAT.LOTE_VALIDADE", {{"ID_LOTE_VALIDADE", 4}, {"SEQUENCIAL_ITEM_ENTRADA", 75}, {"SEQUENCIAL_PRODUTO", 502},
                                         {"QUANTIDADE", 5}});
    t.Insert("KORVA_MAT.LOTE_VALIDADE_TRANSFERENCIA", {{"ID_LOTE_VALIDADE", 4}, {"SEQUENCIAL_ITEM_ENTRADA", 77}, {"QUANTIDADE", 5}});
    for (int chave : {75, 76})
        ItemGravado(chave, 1, {{"UTILIZA_LOTE_VALIDADE", "S"}, {"QUANTIDADE_UND", 40}, {"QUANTIDADE_CONVERSAO", 40}});
    ItemGravado(78, 1, {{"UTILIZA_LOTE_VALIDADE", "N"}, {"QUANTIDADE_UND", 40}});
    EXPECT_EQ(Numero(t.Scalar("SELECT KORVA_VEN.PKG_CONTA_CORRENTE_PRODUTO.QUANTIDADE_CONVERTIDA(501, 2) FROM DUAL")), 24);
    Abre(1);
    d->AbreItens();
    auto edita = [this](int chave) {
        ASSERT_TRUE(itens->Locate("SEQUENCIAL_ITEM_ENTRADA", db::Value(chave)));
        itens->Edit();
    };
    edita(75);
    robot.ExpectMessage(ui::mtError, "Quantidade da Nota divergente da Quantidade do Lote!");
    EXPECT_TRUE(Aborta([&] { d->BeforePostItemEntrada(); }));
    EXPECT_EQ(robot.PendingExpectations(), 0);
    EXPECT_EQ(itens->State(), db::DataSetState::Edit);
    Poe("QUANTIDADE_UND", 46);
    EXPECT_FALSE(Aborta([&] { d->BeforePostItemEntrada(); }));
    // The item form adding a batch row posts the item as it is.
    Poe("QUANTIDADE_UND", 40);
    f->ClickAdiciona = true;
    EXPECT_FALSE(Aborta([&] { d->BeforePostItemEntrada(); }));
    f->ClickAdiciona = false;
    itens->Cancel();
    edita(78);
    EXPECT_FALSE(Aborta([&] { d->BeforePostItemEntrada(); }));
    itens->Cancel();
    NovoItem();
    Item("UTILIZA_LOTE_VALIDADE")->SetAsString("S");
    Poe("QUANTIDADE_UND", 40);
    EXPECT_FALSE(Aborta([&] { d->BeforePostItemEntrada(); }));
    itens->Cancel();
    // The multi CT-e import: the log takes the difference and the post goes on.
    std::string log;
    d->GravaLogErroMultiCTE = [&](const std::string& m) { log = m; };
    compras::ImportacaoMultiCTe = true;
    edita(75);
    EXPECT_FALSE(Aborta([&] { d->BeforePostItemEntrada(); }));
    compras::ImportacaoMultiCTe = false;
    EXPECT_EQ(log, "Multi CTe importado com inconsistências.");
    itens->Cancel();
}

}  // namespace
