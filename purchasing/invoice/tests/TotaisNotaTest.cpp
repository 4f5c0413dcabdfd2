// What a purchase invoice is worth, typed as a clerk types it into invoice 1 opened by
// "&Altera" (the item fixture: material 1001 under ICMS "000" at 12 %, IPI "03", PIS/COFINS "50"
// at 1.65 % and 7.6 %): the total following every value of the totals panel and the title it
// offers, a typed item keeping its taxation kind when the invoice's discount is spread over it
// again, and the tax lines of an exempt item of the kinds its situations give. Figures worked
// by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Format.h"
#include "purchasing/invoice/FechamentoNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "purchasing/invoice/tests/BaseNotaAberta.h"
#include "purchasing/items/tests/BaseItens.h"

namespace {

class TotaisNota : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    TotaisNota() {
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET TOTAL_PRODUTOS = NULL, DESCONTOS = NULL, DESPESAS_ACESSORIAS = NULL, "
               "VALOR_TOTAL = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        l->btnLocalizaClick(l->btnLocaliza);
    }

    // Invoice 1 opened by "&Altera": `passo` typed in the form, then "&Grava" and "&Sair".
    void NaNota(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& passo) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        bool mostrada = false;
        robot.OnModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
            mostrada = true;
            passo(static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f));
            robot.Click(*d->B_Grava);
            robot.Click(*d->B_Sair);
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_TRUE(mostrada);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    }
    // A value typed into an edit and left with Tab.
    void Digita(ui::Control& c, const std::string& texto) {
        robot.Replace(c, texto);
        robot.Press(ui::VK_TAB);
    }
    // An item typed through the item form: material 1001, `quilos` kg at `preco`, saved.
    void ItemDigitado(double quilos, const std::string& preco) {
        robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
            robot.Replace(*f->DBEdit1, "1001");
            robot.Focus(*f->DBEdit13);
            Item("CODIGO_UNIDADE_MEDIDA")->SetAsString("KG");
            robot.Replace(*f->DBEdit13, core::FormatFloat("0", quilos));
            robot.Replace(*f->DBEdit3, preco);
            robot.Focus(*f->DBEdit46);
            robot.Click(*f->B_Grava);
        });
        robot.Click(*d->b_add_item);
    }
    std::string Da(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsNull() ? "" : core::FormatFloat("0.00", Numero(v));
    }
    std::string DaNota(const char* coluna) {
        return Da(std::string("SELECT ") + coluna + " FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    }
    std::string DoItem(const char* coluna) {
        return Da(std::string("SELECT MAX(") + coluna + ") FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    }
    // The automatic lines of the invoice as "tax kind base rate value; ..." by tax.
    std::string Linhas() {
        std::string s;
        for (int imposto : {1, 2, 3, 4}) {
            const std::string de = " FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND ORIGEM = 'A' "
                                   "AND TIPO_IMPOSTO = " + std::to_string(imposto);
            if (Numero(t.Scalar("SELECT COUNT(*)" + de)) != 1) {
                s += std::to_string(imposto) + " lines " + core::FormatFloat("0", Numero(t.Scalar("SELECT COUNT(*)" + de))) + "; ";
                continue;
            }
            s += std::to_string(imposto) + " " + Da("SELECT CODIGO_TIPO_TRIBUTACAO" + de).substr(0, 1) + " " +
                 Da("SELECT BASE_CALCULO" + de) + " " + Da("SELECT ALIQUOTA" + de) + " " + Da("SELECT IMPOSTO_CALCULADO" + de) + "; ";
        }
        return s;
    }
};

// Products 1.000,00 + services 300,00 + IPI 40,00 = 1.340,00; a discount of 50,00 then takes
// it to 1.290,00. Each value counts the moment its edit is left, and the stored header holds it.
TEST_F(TotaisNota, TheTotalFollowsEveryValueTheClerkTypes) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& n) {
        Digita(*n.DBEdit7, "1000,00");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 1000.00);
        Digita(*n.DBEdit29, "300,00");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 1300.00);
        Digita(*n.DBEdit27, "40,00");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 1340.00);
        Digita(*n.DBEdit8, "50,00");
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 1290.00);
    });
    EXPECT_EQ(DaNota("VALOR_TOTAL"), "1290,00");
    EXPECT_EQ(DaNota("VALOR_IPI"), "40,00");
    EXPECT_EQ(DaNota("VALOR_SERVICO"), "300,00");
}

// The totals panel by situation: a closed, cancelled or denied invoice's money is read, not
// typed (each amount read-only, grey, out of the tab order; what is typed into it changes
// nothing, and the form closes with nothing to save); an open one is typed as before. Either way an
// amount shows its cents in the edit too: 710,00, not 710.
TEST_F(TotaisNota, AClosedInvoicesMoneyIsReadNotTyped) {
    TodasSituacoes(l);
    struct Caso {
        const char* situacao;
        bool editavel;
    } casos[] = {{"A", true}, {"F", false}, {"C", false}, {"R", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.situacao);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.situacao +
               "', TOTAL_PRODUTOS = 710, DESCONTOS = 0, DESPESAS_ACESSORIAS = 0, VALOR_IPI = 0, VALOR_SERVICO = 0, "
               "VALOR_TOTAL = 710 WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        l->btnLocalizaClick(l->btnLocaliza);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        robot.OnModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
            auto& n = static_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            robot.Focus(*n.DBEdit7);
            EXPECT_EQ(n.DBEdit7->Text(), "710,00");
            const std::pair<ui::DBEdit*, const char*> valores[] = {
                {n.DBEdit7, "TOTAL_PRODUTOS"}, {n.DBEdit27, "VALOR_IPI"},           {n.DBEdit29, "VALOR_SERVICO"},
                {n.DBEdit8, "DESCONTOS"},      {n.DBEdit9, "DESPESAS_ACESSORIAS"}, {n.DBEdit10, "VALOR_TOTAL"}};
            for (auto [edit, campo] : valores) {
                SCOPED_TRACE(campo);
                EXPECT_EQ(edit->ReadOnly(), !c.editavel);
                EXPECT_EQ(edit->TabStop(), c.editavel);
                EXPECT_EQ(edit->Color(), c.editavel ? ui::clWindow : ui::clMenu);
                if (c.editavel) continue;
                robot.Replace(*edit, "999,99");
                robot.Press(ui::VK_TAB);
                EXPECT_EQ(q->FieldByName(campo)->Text(), std::string(campo) == "TOTAL_PRODUTOS" || std::string(campo) == "VALOR_TOTAL" ? "710,00" : "0,00");
            }
            EXPECT_FALSE(n.DBMemo1->Enabled() && !c.editavel) << "the remarks go with the panel";
            // Open, the header is saved with what the show filled in; closed, nothing is left to save.
            robot.Click(c.editavel ? *n.B_Grava : *n.B_Sair);
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(DaNota("TOTAL_PRODUTOS") + " " + DaNota("VALOR_IPI") + " " + DaNota("DESCONTOS") + " " +
                      DaNota("VALOR_TOTAL"),
                  "710,00 0,00 0,00 710,00");
    }
}

// The close sees the order the clerk linked in the form. OC-2024-0051 of supplier 10 asks
// 150 kg of 1001 at 9,80. Invoice 2 types 80 kg at 9,80 and links the order: it closes "F".
// Invoice 1 types 100 kg at 10,50 and links the same order: 100 kg is more than the 70 the
// order has left (150 - 80) and 10,50 more than its 9,80, two mandatory divergences, and the
// invoice is divergent, not closed.
TEST_F(TotaisNota, TheCloseSeesThePriceAndQuantityLeftOfTheOrderLinkedInTheForm) {
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 51},
                                        {"NUMERO_ORDEM", "OC-2024-0051"}, {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 10}, {"DATA_EMISSAO", compras_teste::Dia(1, 3)},
                                        {"ENVIADA", 1}, {"APROVADO", "S"}, {"VALOR_TOTAL", 1470.0}});
    t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 51},
                                       {"SEQUENCIAL_ITEM_COMPRA", 1}, {"ID_ITEM_COMPRA", 1}, {"CODIGO_MATERIAL", 1001},
                                       {"QUANTIDADE", 150}, {"VALOR_UNITARIO", 9.8}, {"VALOR_TOTAL", 1470.0},
                                       {"APROVADO", 1}});
    Nota(2);
    l->btnLocalizaClick(l->btnLocaliza);
    // Invoice `chave` opened by "&Altera": the item typed, the order linked in the group, saved.
    auto entrega = [&](int chave, double quilos, const char* preco) {
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave)));
        robot.OnModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form&) {
            ItemDigitado(quilos, preco);
            robot.OnModal("TF_Nota_Entrada_Detalhe_Ordem_Novo", [&](ui::Form& e) {
                auto& o = static_cast<TF_Nota_Entrada_Detalhe_Ordem_Novo&>(e);
                robot.Replace(*o.DBEdit1, "OC-2024-0051");
                robot.Press(ui::VK_TAB);
                // The company makes no items from its orders: the link is saved as the editor closes.
                robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrYes);
                robot.Click(*o.B_Grava);
            });
            robot.ExpectMessage(ui::mtConfirmation,
                                "Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?", ui::mrYes);
            robot.Click(*d->b_add_ordem);
            robot.Click(*d->B_Grava);
        });
        l->B_AlteraClick(l->B_Altera);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(Da("SELECT COUNT(*) FROM KORVA_MAT.ORDEM_COMPRA_ENTREGUE WHERE NUMERO_ORDEM_COMPRA = 51 AND "
                      "SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(chave)),
                  "1,00");
    };
    auto obrigatorias = [&](int chave) {
        std::string s;
        for (const char* par : {"VALOR_A = 100 AND VALOR_B = 70", "VALOR_A = 10.5 AND VALOR_B = 9.8"})
            s += Da("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DIVERGENCIA WHERE TIPO = 'O' AND SITUACAO = 'P' AND " +
                    std::string(par) + " AND SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(chave)) + " ";
        return s;
    };
    entrega(2, 80, "9,80");
    EXPECT_EQ(compras::FechaNota(2).situacao, "F");
    entrega(1, 100, "10,50");
    EXPECT_EQ(compras::FechaNota(1).situacao, "D");
    EXPECT_EQ(obrigatorias(1), "1,00 1,00 ");
}

// Products 1.200,00 and IPI 100,00: the supplier is owed 1.300,00, and "Adiciona" offers a
// title of that, which the payables window stores.
TEST_F(TotaisNota, TheTitleOfferedIsWhatTheSupplierBilledWithItsIpi) {
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SEQUENCIAL_ESPECIE_TITULO = 12");
    t.Insert("KORVA_FIN.ESPECIE_TITULO", {{"SEQUENCIAL_ESPECIE_TITULO", 12}, {"CODIGO_ESPECIE", "NP"},
                                          {"DESCRICAO", "PROMISSORIA"}});
    t.Insert("KORVA_FIN.ESPECIE_TITULO_USUARIO", {{"ID_ESPECIE_TITULO", 12}, {"USUARIO", usuario}});
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", usuario}, {"VISUALIZAR_TITULO_PAGAR", 1}});
    double oferecido = 0;
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& n) {
        Digita(*n.DBEdit7, "1200,00");
        Digita(*n.DBEdit27, "100,00");
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form& f) {
            auto& tp = dynamic_cast<TF_Titulo_Pagar_Detalhe&>(f);
            oferecido = tp.MainTable->FieldByName("VALOR")->AsFloat();
            robot.Replace(*tp.DBDateEdit2, "10/04/2024");
            robot.Focus(*tp.DBDateEdit3);
            robot.Click(*tp.B_Grava);
        });
        robot.SelectPage(*n.PageControl1, *n.TabSheetCusto);
        robot.Click(*n.b_add_vencimento);
    });
    EXPECT_DOUBLE_EQ(oferecido, 1300.00);
    EXPECT_EQ(DaNota("VALOR_TOTAL"), "1300,00");
    EXPECT_EQ(Da("SELECT SUM(VALOR) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), "1300,00");
}

// 100 kg at 10,00 typed through the item form: taxed ICMS of 120,00 on 1.000,00. The invoice's
// discount of 50,00 typed afterwards is spread over it again: base 950,00, ICMS 114,00 at the
// item's 12 %, and the invoice's ICMS line follows. The item keeps the kind its situation gave.
TEST_F(TotaisNota, ATypedItemKeepsItsKindWhenTheDiscountIsSpreadOverIt) {
    // Another invoice's item with ST and freight of its own: none of it reaches this header.
    Nota(2);
    t.Insert("KORVA_MAT.ITEM_ENTRADA",
             compras_teste::ItemTributado(90, 100, {{"VALOR_ICMS_ST", 10.0}, {"VALOR_FRETE", 5.0}}, 2));
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& n) {
        Digita(*n.DBEdit7, "1000,00");
        ItemDigitado(100, "10,00");
        EXPECT_EQ(DoItem("VALOR_ICMS_NFE"), "120,00");
        EXPECT_EQ(DoItem("CODIGO_TIPO_TRIBUTACAO"), "1,00");
        Digita(*n.DBEdit8, "50,00");
    });
    EXPECT_EQ(DoItem("CODIGO_TIPO_TRIBUTACAO"), "1,00");
    EXPECT_EQ(DoItem("DESCONTO_NOTA"), "50,00");
    EXPECT_EQ(DoItem("ICMS"), "12,00");
    EXPECT_EQ(DoItem("BASE_CALCULO_ICMS"), "950,00");
    EXPECT_EQ(DoItem("VALOR_ICMS_NFE"), "114,00");
    EXPECT_EQ(Linhas().substr(0, 23), "1 1 950,00 12,00 114,00");
    EXPECT_EQ(DaNota("VALOR_TOTAL"), "950,00");
    EXPECT_EQ(DaNota("SUBSTITUICAO_ICMS") + " " + DaNota("FRETE"), "0,00 0,00");
}

}  // namespace

// An item under ICMS "040" (exempt), IPI "02" (exempt) and PIS/COFINS "70" (acquired without
// credit), 100 kg at 2,00: its four lines take the kinds of those situations, "Isentas" (2) for
// ICMS and IPI and "Outras" (3) for PIS and COFINS, so the books put them in their columns.
TEST_F(TotaisNota, AnExemptItemsTaxLinesKeepTheKindsOfItsSituations) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "040"}, {"DESCRICAO", "ISENTA"},
                                               {"CODIGO_TIPO_TRIBUTACAO", 2}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "02"}, {"DESCRICAO", "ENTRADA ISENTA"},
                                                   {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 2}});
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
             {{"CODIGO_SITUACAO_PIS_COFINS", 70}, {"DESCRICAO", "AQUISICAO SEM DIREITO A CREDITO"},
              {"OPERACAO", "E"}, {"CODIGO_TIPO_TRIBUTACAO", 3}});
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '040', ALIQUOTA = 0, CREDITA_ICMS = 0");
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_IPI SET CODIGO_SITUACAO_TRIBUTARIA = '02'");
    t.Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS SET CODIGO_SITUACAO_TRIBUTARIA = '70', ALIQUOTA_PIS = 0, "
           "ALIQUOTA_COFINS = 0, CREDITA_PIS = 0, CREDITA_COFINS = 0");
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& n) {
        Digita(*n.DBEdit7, "200,00");
        ItemDigitado(100, "2,00");
    });
    EXPECT_EQ(DoItem("CODIGO_TIPO_TRIBUTACAO"), "2,00");
    EXPECT_EQ(Linhas(), "1 2 200,00 0,00 0,00; 2 2 200,00 0,00 0,00; 3 3 200,00 0,00 0,00; 4 3 200,00 0,00 0,00; ");
}

// Two items of 500,00 typed with their own discounts of 15,00 and 10,00: the invoice's discount
// is 25,00 and its total 975,00. The second deleted, the discount is 15,00 and the total
// 1.000,00 − 15,00 = 985,00, stored.
TEST_F(TotaisNota, DeletingADiscountedItemTakesTheTotalBackWithItsDiscount) {
    NaNota([&](TF_Nota_Entrada_Detalhe_Novo& n) {
        Digita(*n.DBEdit7, "1000,00");
        for (const char* desconto : {"15,00", "10,00"}) {
            robot.OnModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form&) {
                robot.Replace(*f->DBEdit1, "1001");
                robot.Focus(*f->DBEdit13);
                Item("CODIGO_UNIDADE_MEDIDA")->SetAsString("KG");
                robot.Replace(*f->DBEdit13, "50");
                robot.Replace(*f->DBEdit3, "10,00");
                robot.Replace(*f->DBEdit17, desconto);
                robot.Focus(*f->DBEdit46);
                robot.Click(*f->B_Grava);
            });
            robot.Click(*n.b_add_item);
        }
        EXPECT_DOUBLE_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 25.00);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 975.00);
        n.grd_ItensEntrada->UserToggleCheck(1, n.grd_ItensEntrada->ColumnByField("SELECIONADO"));
        robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir todos os registros selecionados?", ui::mrYes);
        robot.Click(*n.b_exclui_item);
        EXPECT_DOUBLE_EQ(q->FieldByName("DESCONTOS")->AsFloat(), 15.00);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_TOTAL")->AsFloat(), 985.00);
    });
    EXPECT_EQ(DaNota("DESCONTOS"), "15,00");
    EXPECT_EQ(DaNota("VALOR_TOTAL"), "985,00");
    EXPECT_EQ(Da("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1"), "1,00");
}

// The ICMS line's kind is the item's own where it has one, else its situation's: an item
// stored without a kind under "040" (exempt) is exempt; one that says taxed under the same
// situation stays taxed.
TEST_F(TotaisNota, AnItemsOwnKindComesBeforeItsSituations) {
    t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "040"}, {"DESCRICAO", "ISENTA"},
                                               {"CODIGO_TIPO_TRIBUTACAO", 2}});
    for (auto [chave, tipo, cfop] : {std::tuple{71, db::Value(), 2102}, {72, db::Value(std::int64_t{1}), 1102}})
        t.Insert("KORVA_MAT.ITEM_ENTRADA",
                 compras_teste::ItemTributado(chave, 100, {{"CODIGO_SITUACAO_TRIBUTARIA", "040"},
                                                           {"CODIGO_TIPO_TRIBUTACAO", tipo},
                                                           {"CODIGO_NATUREZA_OPERACAO", cfop}}));
    Abre(1);
    d->GeraTributacaoItens(1);
    EXPECT_EQ(Da("SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                 "AND TIPO_IMPOSTO = 1 AND CODIGO_NATUREZA_OPERACAO = 2102"),
              "2,00");
    EXPECT_EQ(Da("SELECT CODIGO_TIPO_TRIBUTACAO FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                 "AND TIPO_IMPOSTO = 1 AND CODIGO_NATUREZA_OPERACAO = 1102"),
              "1,00");
}
