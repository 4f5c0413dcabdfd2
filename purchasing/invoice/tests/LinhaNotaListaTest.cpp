// The invoice list's row as the invoice form takes it: the currency, the transport modality
// and the farm named from the invoice's own code (two of each stored, invoice 2 naming none),
// and the list an import leaves on its new invoice alone, opened in the invoice form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "purchasing/tests/BaseCompras.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"

namespace {

class LinhaNotaLista : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    ~LinhaNotaLista() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }
};

TEST_F(LinhaNotaLista, TheCurrencyModalityAndFarmAreTheInvoicesOwn) {
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 1}, {"DESCRICAO", "REAL"}});
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 2}, {"DESCRICAO", "DOLAR"}});
    t.Insert("KORVA_MAT.MODALIDADE_TRANSPORTE", {{"ID_MODALIDADE_TRANSPORTE", 7}, {"CODIGO_MODALIDADE_TRANSPORTE", "01"},
                                                 {"DESCRICAO_MODALIDADE_TRANSP", "RODOVIARIO"}, {"UTILIZA_PLACA", 1}});
    t.Insert("KORVA_MAT.MODALIDADE_TRANSPORTE", {{"ID_MODALIDADE_TRANSPORTE", 8}, {"CODIGO_MODALIDADE_TRANSPORTE", "02"},
                                                 {"DESCRICAO_MODALIDADE_TRANSP", "AQUAVIARIO"}, {"UTILIZA_PLACA", 0}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 70}, {"ID_ENTIDADE", 100},
                                             {"NOME", "FAZENDA BOA VISTA"}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 71}, {"ID_ENTIDADE", 100},
                                             {"NOME", "SITIO SANTA RITA"}});
    Nota(1, {{"CODIGO_INDICE", 2}, {"ID_MODALIDADE_TRANSPORTE", 8}, {"ID_PROPRIEDADE_RURAL", 71}});
    Nota(2);
    TF_Nota_Entrada_Novo* l = Lista();
    db::Query* q = l->Q_Nota_Entrada;
    ASSERT_EQ(Chaves(q), (std::vector<int>{1, 2}));
    struct Coluna {
        const char* nome;
        const char* nota1;  // "" null
    };
    for (const Coluna& c : {Coluna{"DESCRICAO_INDICE", "DOLAR"}, {"CODIGO_MODALIDADE_TRANSPORTE", "02"},
                            {"DESCRICAO_MODALIDADE_TRANSP", "AQUAVIARIO"}, {"UTILIZA_PLACA", "0"},
                            {"DESC_PROPRIEDADE_RURAL", "SITIO SANTA RITA"}}) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1)));
        EXPECT_EQ(q->FieldByName(c.nome)->AsString(), c.nota1);
        ASSERT_TRUE(q->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2)));
        // A modality's plate rule reads 0 without a modality.
        if (std::string(c.nome) == "UTILIZA_PLACA") EXPECT_EQ(q->FieldByName(c.nome)->AsInteger(), 0);
        else EXPECT_TRUE(q->FieldByName(c.nome)->IsNull());
    }
}

// The older import window's save hands its new invoice to the list: the list then holds that
// invoice only, newest or not, and after the closing box the invoice form opens on it.
TEST_F(LinhaNotaLista, AnImportedInvoiceIsListedAloneAndOpened) {
    for (int chave : {1, 2, 3}) Nota(chave);
    TF_Nota_Entrada_Novo* l = Lista();
    ASSERT_EQ(Chaves(l->Q_Nota_Entrada), (std::vector<int>{1, 2, 3}));
    std::vector<int> abertas;
    robot.OnModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
        abertas.push_back(static_cast<int>(l->Q_Nota_Entrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger()));
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(robot.Get(f, "B_Sair"));
    });
    // The two steps as the NF-e 3.10 window's save calls them, through what the list registered.
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AtualizaNotaEntradaImportada()(2);
    EXPECT_EQ(Chaves(l->Q_Nota_Entrada), (std::vector<int>{2}));
    EXPECT_TRUE(abertas.empty());
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AbreNotaEntradaImportada()(2);
    EXPECT_EQ(abertas, (std::vector<int>{2}));
}

}  // namespace
