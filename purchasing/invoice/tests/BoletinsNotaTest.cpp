// A customer's return invoice taking in its returns occurrence bulletins: which bulletins are
// offered (the company's free ones of the customer or its branches, never a re-delivery), the
// first one bringing customer and date, the goods value by weight or quantity rounded per
// product and price, a card order forcing the refund, unlinking back to the remaining sum, and
// a bulletin without items refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/BoletinsNota.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/Dialogos.h"

namespace {

using L = std::vector<std::string>;

class BoletinsNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;
    L oferecidos;

    BoletinsNota() {
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET SOLICITAR_BOLETIM_OCORRENCIA = 1 WHERE NUMERO_CATEGORIA = 3");
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_NOVA_DEV_FINANCEIRA = TO_DATE('01/01/2024', 'DD/MM/YYYY')");
        // Customer 22 is a branch of customer 20 (its head office's CNPJ).
        Entidade(113, 22, "MERCADO CENTRAL FILIAL LTDA", 1);
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 22}, {"ID_ENTIDADE", 113}, {"RAZAO_SOCIAL", "MERCADO CENTRAL FILIAL LTDA"},
                                       {"CGC", "12045078000282"}, {"CGC_MATRIZ", "12045078000101"}});
        // The return invoice of customer 20, no emission date yet.
        Nota(1, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 3}, {"CODIGO_CLIENTE", 20}, {"TOTAL_PRODUTOS", 0.0},
                 {"VALOR_TOTAL", 0.0}, {"DATA_EMISSAO", db::Value()}, {"REGRA_FINANCEIRA_DEVOLUCAO", "C"}});
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        // Orders 700 (boleto) and 701 (card), each invoiced.
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 1}, {"DESCRICAO", "BOLETO"}, {"TIPO", "CO"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 2}, {"DESCRICAO", "CARTAO"}, {"TIPO", "CT"}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 700}, {"CODIGO_EMPRESA", 1}, {"ID_ESPECIE_COBRANCA", 1}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 701}, {"CODIGO_EMPRESA", 1}, {"ID_ESPECIE_COBRANCA", 2}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 800}, {"NOTA_SAIDA", 9101}, {"SEQUENCIAL_PEDIDO", 700},
                                          {"CODIGO_CLIENTE", 22}, {"SITUACAO", "A"}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 801}, {"NOTA_SAIDA", 9102}, {"SEQUENCIAL_PEDIDO", 701},
                                          {"CODIGO_CLIENTE", 22}, {"SITUACAO", "A"}});
        for (int p : {1, 2, 3}) t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p}});
        // 610: 10 kg at 25,00 + 3 boxes at 12,50 + 1,333 kg at 15,00 (19,995 rounds to 20,00) = 307,50.
        Boletim(610, 22, 700, "P", {});
        Item(6101, 610, 1, "KG", 0, 10.0, 25.0);
        Item(6102, 610, 2, "CX", 3, 30.0, 12.5);
        Item(6103, 610, 3, "", 0, 1.333, 15.0);
        // 611: the card order's, 4 kg at 30,00 = 120,00.
        Boletim(611, 22, 701, "I", {});
        Item(6111, 611, 1, "KG", 0, 4.0, 30.0);
        Boletim(612, 20, 700, "R", {});  // re-delivery
        Item(6121, 612, 1, "KG", 0, 1.0, 1.0);
        Boletim(613, 20, 700, "P", {});  // no items
        Boletim(614, 20, 700, "P", {{"CODIGO_EMPRESA", 2}});
        Item(6141, 614, 1, "KG", 0, 1.0, 1.0);
        Boletim(615, 20, 700, "P", {{"NOTA_ENTRADA", 1}});
        Item(6151, 615, 1, "KG", 0, 1.0, 1.0);
        Boletim(616, 10, 700, "P", {});
        Item(6161, 616, 1, "KG", 0, 1.0, 1.0);
    }
    ~BoletinsNota() override {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        dialogs::LiberaPesquisasGlobais();
    }

    void Boletim(int id, int cliente, int pedido, const char* operacao, const testing_db::Row& extra) {
        testing_db::Row r{{"ID_BOLETIM_OCORRENCIA_DEV", id}, {"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_PEDIDO", pedido},
                          {"OPERACAO", operacao}, {"CODIGO_EMPRESA", 1}, {"DATA", compras_teste::Dia(5, 3)}};
        testing_db::Junta(r, extra);
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", r);
    }
    void Item(int id, int boletim, int produto, const std::string& unidade, double quantidade, double peso,
              double preco) {
        testing_db::Row r{{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", id}, {"ID_BOLETIM_OCORRENCIA_DEV", boletim},
                          {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE", quantidade}, {"PESO", peso},
                          {"VALOR_UNITARIO", preco}};
        if (!unidade.empty()) r.push_back({"CODIGO_UNIDADE_MEDIDA", unidade});
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM", r);
    }

    TBoletinsNota& G() { return *d->Boletins; }
    db::Field* Campo(const char* c) { return l->Q_Nota_Entrada->FieldByName(c); }
    void Abre() {
        AbreNaLista(l, d, 1);
        d->v_atualiza_boletim = true;
        G().MostraGrupo(true);
        G().Abre();
    }
    // The next search answered: what it offers and the bulletin chosen (0: cancelled).
    void Escolhe(int bo) {
        robot.OnModal("TF_PesquisaGlobal5", [this, bo](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
            oferecidos.clear();
            bool achou = false;
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            for (q.First(); bo && !q.Eof(); q.Next())
                if (q.Fields(0)->AsInteger() == bo) {
                    achou = true;
                    break;
                }
            std::sort(oferecidos.begin(), oferecidos.end());
            robot.Click(robot.Get(f, achou ? "B_OK" : "B_Cancela"));
        });
    }
    std::string Estado(int bo) {
        const db::Value n = t.Scalar("SELECT SEQUENCIAL_NOTA_ENTRADA FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE "
                                     "ID_BOLETIM_OCORRENCIA_DEV = " + std::to_string(bo));
        const db::Value m = t.Scalar("SELECT NOTA_ENTRADA FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE "
                                     "ID_BOLETIM_OCORRENCIA_DEV = " + std::to_string(bo));
        return (n.IsNull() ? std::string("-") : std::to_string(static_cast<int>(Numero(n)))) + "/" +
               std::to_string(static_cast<int>(Numero(m)));
    }
};

TEST_F(BoletinsNota, LinkingAndUnlinkingMoveCustomerDateAndValueAndACardOrderForcesTheRefund) {
    Abre();
    ASSERT_TRUE(G().GroupBox6->Visible());
    ASSERT_TRUE(G().GRB_RegraFinanceira->Visible());
    EXPECT_EQ(TBoletinsNota::ValorBoletim(610), core::Currency(307.5));

    // The first: the branch's bulletin brings its customer and today's date.
    Escolhe(610);
    G().SpeedButton8Click(nullptr);
    EXPECT_EQ(oferecidos, (L{"610", "611", "613"})) << "free, not 'R', the company's, the customer's or a branch's";
    EXPECT_EQ(Estado(610), "1/1");
    EXPECT_EQ(Campo("CODIGO_CLIENTE")->AsInteger(), 22);
    EXPECT_EQ(core::DateOf(Campo("DATA_EMISSAO")->AsDateTime()), compras_teste::Dia(13, 3));
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency(307.5));
    EXPECT_EQ(Campo("VALOR_TOTAL")->AsCurrency(), core::Currency(307.5));
    EXPECT_EQ(G().Q_BO->RecordCount(), 1);
    EXPECT_TRUE(G().GRB_RegraFinanceira->Enabled());
    EXPECT_EQ(Campo("REGRA_FINANCEIRA_DEVOLUCAO")->AsString(), "C");

    // The card order's adds its value and makes the return a refund, locked.
    Escolhe(611);
    G().SpeedButton8Click(nullptr);
    EXPECT_EQ(Estado(611), "1/1");
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency(427.5));
    EXPECT_EQ(Campo("VALOR_TOTAL")->AsCurrency(), core::Currency(427.5));
    EXPECT_EQ(Campo("REGRA_FINANCEIRA_DEVOLUCAO")->AsString(), "R");
    EXPECT_FALSE(G().GRB_RegraFinanceira->Enabled());

    // Unlinked, the choice is free again; the last one leaves customer and date, at zero.
    ASSERT_TRUE(G().Q_BO->Locate("ID_BOLETIM_OCORRENCIA_DEV", db::Value(611)));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir o registro selecionado?", ui::mrYes);
    G().SpeedButton9Click(nullptr);
    EXPECT_EQ(Estado(611), "-/0");
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency(307.5));
    EXPECT_TRUE(G().GRB_RegraFinanceira->Enabled());
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir o registro selecionado?", ui::mrYes);
    G().SpeedButton9Click(nullptr);
    EXPECT_EQ(Estado(610), "-/0");
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency());
    EXPECT_EQ(Campo("VALOR_TOTAL")->AsCurrency(), core::Currency());
    EXPECT_EQ(Campo("CODIGO_CLIENTE")->AsInteger(), 22);
    EXPECT_FALSE(Campo("DATA_EMISSAO")->IsNull());
    EXPECT_TRUE(G().Q_BO->IsEmpty());
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
}

TEST_F(BoletinsNota, ABulletinWithoutItemsAndACancelledSearchLinkNothing) {
    Abre();
    Escolhe(613);
    robot.ExpectMessage(ui::mtWarning,
                        "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
    G().SpeedButton8Click(nullptr);
    Escolhe(0);
    G().SpeedButton8Click(nullptr);
    EXPECT_EQ(Estado(613), "-/0");
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 0);
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency());
    // Without the atualiza setting the mark is left alone; the link is still written.
    d->v_atualiza_boletim = false;
    Escolhe(610);
    G().SpeedButton8Click(nullptr);
    EXPECT_EQ(Estado(610), "1/0");
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
}

TEST_F(BoletinsNota, TheListFindsTheOutgoingInvoiceByTheOrderOrByACreditReturnsOwnAndNeverARedelivery) {
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 802}, {"NOTA_SAIDA", 9103}, {"CODIGO_CLIENTE", 22},
                                      {"SITUACAO", "A"}});
    Nota(2, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 3}, {"CODIGO_CLIENTE", 20}});
    // Linked to invoice 1: 610 by its order; 617 (credit) and 618 (no option) by the note they
    // name; 619 (another option) names one too but is not listed; 620 and 621 are re-deliveries.
    Boletim(617, 22, 0, "P", {{"OPCAO_DEVOLUCAO", "C"}, {"SEQUENCIAL_NOTA_SAIDA", 802}});
    Boletim(618, 22, 0, "I", {{"OPCAO_DEVOLUCAO", "N"}, {"SEQUENCIAL_NOTA_SAIDA", 802}});
    Boletim(619, 22, 0, "P", {{"OPCAO_DEVOLUCAO", "D"}, {"SEQUENCIAL_NOTA_SAIDA", 802}});
    Boletim(620, 22, 700, "R", {});
    Boletim(621, 22, 0, "R", {{"OPCAO_DEVOLUCAO", "C"}, {"SEQUENCIAL_NOTA_SAIDA", 802}});
    Boletim(622, 22, 0, "P", {{"OPCAO_DEVOLUCAO", "C"}, {"SEQUENCIAL_NOTA_SAIDA", 802}});  // invoice 2's
    t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 1, NOTA_ENTRADA = 1 "
           "WHERE ID_BOLETIM_OCORRENCIA_DEV IN (610, 617, 618, 619, 620, 621)");
    t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = 2, NOTA_ENTRADA = 1 "
           "WHERE ID_BOLETIM_OCORRENCIA_DEV IN (611, 622)");
    t.Exec("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_PEDIDO = NULL WHERE SEQUENCIAL_PEDIDO = 0");
    Abre();
    L linhas;
    db::Query& q = *G().Q_BO;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->AsString() + " " + q.FieldByName("NF")->AsString() +
                         " " + q.FieldByName("TIPO_DEVOLUCAO")->AsString());
    EXPECT_EQ(linhas, (L{"610 9101 Parcial", "617 9103 Parcial", "618 9103 Integral"}));
    // A card order's bulletin on another invoice does not make this one a refund.
    EXPECT_TRUE(G().GRB_RegraFinanceira->Enabled());
    EXPECT_FALSE(TBoletinsNota::PossuiBOPedidoCartao(1));
    EXPECT_TRUE(TBoletinsNota::PossuiBOPedidoCartao(2));
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
}

TEST_F(BoletinsNota, AFailedLinkUndoesTheBulletinAndTheHeadersValues) {
    // 1.000 kg at 99.999.999.999,00 does not fit the invoice's products value: the header's
    // save before the first link fails.
    Boletim(623, 20, 700, "P", {});
    Item(6231, 623, 1, "KG", 0, 1000.0, 99999999999.0);
    Abre();
    Escolhe(623);
    robot.ExpectMessageContaining("Problemas ao adicionar o B.O.! ");
    G().SpeedButton8Click(nullptr);
    EXPECT_EQ(Estado(623), "-/0");
    EXPECT_EQ(Estado(615), "-/1") << "only the chosen bulletin is undone";
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency());
    EXPECT_EQ(Campo("VALOR_TOTAL")->AsCurrency(), core::Currency());
    EXPECT_TRUE(G().Q_BO->IsEmpty());
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
}

}  // namespace

// A bulletin chosen while the products value has the focus moves it to the services value, so
// leaving the products edit does not work over the value the bulletin brought; a cancelled
// search leaves the focus where it was.
TEST_F(BoletinsNota, ABulletinChosenFromTheProductsValueMovesTheFocusToTheServices) {
    Abre();
    d->Show();
    robot.Focus(*d->DBEdit7);
    Escolhe(0);
    G().SpeedButton8Click(nullptr);
    EXPECT_TRUE(d->DBEdit7->Focused());
    Escolhe(610);
    G().SpeedButton8Click(nullptr);
    EXPECT_TRUE(d->DBEdit29->Focused());
    EXPECT_EQ(Estado(610), "1/1");
    EXPECT_EQ(Campo("TOTAL_PRODUTOS")->AsCurrency(), core::Currency(307.5));
    if (l->Q_Nota_Entrada->State() != db::DataSetState::Browse) l->Q_Nota_Entrada->Cancel();
    d->Hide();
}
