// The asset data typed into a purchase item: an existing asset of the invoice's company
// copied in with its descriptions, the brand and its models, the place search limited by the
// cost object, the aggregated asset, the person responsible; each against decoy rows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "purchasing/items/DadosBemItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace {

class DadosBemItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    DadosBemItem() {
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET CONTROLE_PATRIMONIAL = 1, "
               "OPERACAO_CONTROLE_PATRIMONIAL = 'A' WHERE NUMERO_CATEGORIA = 1");
        // Each asset's row comes after a decoy of a lower key, so a lost join takes the decoy.
        t.Insert("KORVA_FIS.CATEGORIA", {{"ID_CATEGORIA", 2}, {"DESCRICAO", "MAQUINAS"}});
        t.Insert("KORVA_FIS.CATEGORIA", {{"ID_CATEGORIA", 3}, {"DESCRICAO", "VEICULOS"}, {"CALCULAR_DEPRECIACAO", 1},
                                         {"TAXA_DEPRECIACAO", 20}});
        for (auto [id, codigo, nome] : {std::tuple{1, 10, "FORD"}, {2, 20, "VOLVO"}})
            t.Insert("KORVA_FIS.MARCA_BEM", {{"ID_MARCA_BEM", id}, {"CODIGO_MARCA_BEM", codigo}, {"DESCRICAO", nome}});
        // One model code in both brands: the brand tells them apart.
        for (auto [id, marca, codigo, nome] : {std::tuple{11, 1, 100, "CARGO 2429"}, {21, 2, 100, "FH 540"},
                                               {12, 1, 200, "TRANSIT"}})
            t.Insert("KORVA_FIS.MODELO_BEM",
                     {{"ID_MODELO_BEM", id}, {"ID_MARCA_BEM", marca}, {"CODIGO_MODELO_BEM", codigo}, {"DESCRICAO", nome}});
        for (auto [codigo, nome, ativo] : {std::tuple{501, "FROTA PROPRIA", 1}, {502, "ABATE", 1}, {503, "DESATIVADO", 0}})
            t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", codigo}, {"DESCRICAO", nome}, {"ATIVO", ativo}});
        t.Insert("KORVA_FIS.LOCAL", {{"ID_LOCAL", 1}, {"DESCRICAO", "GARAGEM"}, {"CODIGO_OBJETO_CUSTO", 501}});
        t.Insert("KORVA_FIS.LOCAL", {{"ID_LOCAL", 2}, {"DESCRICAO", "SALA DE ABATE"}, {"CODIGO_OBJETO_CUSTO", 502}});
        t.Insert("KORVA_FIS.LOCAL", {{"ID_LOCAL", 3}, {"DESCRICAO", "PATIO"}});
        // Asset 7 of company 1, the same code in company 2, and a written-off asset.
        Bem(70, 1, 7, "CAMINHAO CARGO", nullptr);
        Bem(71, 2, 7, "CAMINHAO DA FILIAL", nullptr);  // the same code in company 2
        Bem(72, 1, 8, "EMPILHADEIRA VENDIDA", "31/01/2024");
        Abre(1);
        NovoItem();
        Material(1001);
        f->vImpostoEntradaAutomatico = false;
        ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    }
    void Bem(int id, int empresa, int codigo, const char* nome, const char* baixa) {
        testing_db::Row r{{"ID_BEM", id}, {"CODIGO_EMPRESA", empresa}, {"CODIGO_BEM", codigo}, {"DESCRICAO", nome},
                          {"COMPLEMENTO", "PLACA HRT-1234"}, {"ID_CATEGORIA", 3}, {"ID_MARCA_BEM", 2},
                          {"ID_MODELO_BEM", 21}, {"NUMERO_SERIE", "9BFZZZ"}, {"VALOR_BASE_DEPRECIACAO", 250000.0},
                          {"VIDA_UTIL", 5}, {"TAXA_DEPRECIACAO", 20}, {"VALOR_DEPRECIACAO_ACUMULADA", 50000.0},
                          {"CODIGO_OBJETO_CUSTO", 502}, {"ID_LOCAL", 2}, {"RESPONSAVEL", "JOAO DA SILVA"}};
        if (empresa == 2) r = {{"ID_BEM", id}, {"CODIGO_EMPRESA", empresa}, {"CODIGO_BEM", codigo}, {"DESCRICAO", nome}};
        t.Insert("KORVA_FIS.BEM", r);
        if (baixa)
            t.Exec(std::string("UPDATE KORVA_FIS.BEM SET DATA_BAIXA = TO_DATE('") + baixa +
                   "', 'DD/MM/YYYY') WHERE ID_BEM = " + std::to_string(id));
    }
    // The search's rows (its column `coluna`), and the row whose column `chave` is `valor` chosen.
    std::string Escolhe(ui::SpeedButton* botao, const char* coluna, const char* chave, const db::Value& valor) {
        std::string linhas;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) linhas += p.Query->FieldByName(coluna)->AsString() + ";";
            if (valor.IsNull() || !p.Query->Locate(chave, valor)) robot.Click(robot.Get(janela, "B_Cancela"));
            else robot.Click(*p.B_OK);
        });
        botao->OnClick(botao);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        return linhas;
    }
};

// The asset search offers the company's assets not written off; the one chosen copies its
// data and the descriptions of its category, brand, model, cost object and place, never the
// other company's asset of the same code. An unknown code changes nothing.
TEST_F(DadosBemItem, AnExistingAssetOfTheCompanyIsCopiedIn) {
    EXPECT_EQ(Escolhe(f->SpeedButton8, "Descrição", "Código", db::Value(7)), "CAMINHAO CARGO;");
    EXPECT_EQ(Item("DESCRICAO_BEM")->AsString(), "CAMINHAO CARGO");
    EXPECT_EQ(N("ID_BEM"), 70);
    EXPECT_EQ(Item("COMPLEMENTO_BEM")->AsString(), "PLACA HRT-1234");
    EXPECT_EQ(N("ID_CATEGORIA_BEM"), 3);
    EXPECT_EQ(N("ID_MARCA_BEM"), 2);
    EXPECT_EQ(N("CODIGO_MARCA_BEM"), 20);
    EXPECT_EQ(N("ID_MODELO_BEM"), 21);
    EXPECT_EQ(N("CODIGO_MODELO_BEM"), 100);
    EXPECT_EQ(Item("NUMERO_SERIE_BEM")->AsString(), "9BFZZZ");
    EXPECT_DOUBLE_EQ(N("VALOR_BASE_DEPRECIACAO_BEM"), 250000.00);
    EXPECT_DOUBLE_EQ(N("VALOR_DEPRECIACAO_ACUMULADA"), 50000.00);
    EXPECT_EQ(N("VIDA_UTIL_BEM"), 5);
    EXPECT_EQ(N("TAXA_DEPRECIACAO_BEM"), 20);
    EXPECT_EQ(N("CODIGO_OBJETO_CUSTO_BEM"), 502);
    EXPECT_EQ(N("ID_LOCAL_BEM"), 2);
    EXPECT_EQ(Item("RESPONSAVEL_BEM")->AsString(), "JOAO DA SILVA");
    EXPECT_EQ(f->lblDescCategoria->Caption(), "VEICULOS");
    EXPECT_EQ(f->lblDescMarcaBem->Caption(), "VOLVO");
    EXPECT_EQ(f->lblDescModeloBem->Caption(), "FH 540");
    EXPECT_EQ(f->lblDescObjetoCustoBem->Caption(), "ABATE");
    EXPECT_EQ(f->lblDescLocalBem->Caption(), "SALA DE ABATE");
    Poe("CODIGO_BEM", 99);
    Item("DESCRICAO_BEM")->SetAsString("TYPED");
    f->DadosBem->DBEdit29Exit(f->DBEdit29);
    EXPECT_EQ(Item("DESCRICAO_BEM")->AsString(), "TYPED");
    EXPECT_EQ(N("ID_BEM"), 70);

    // The asset aggregated to: found, its key; emptied, none. Another company's is not found.
    Poe("CODIGO_AGREGADO", 7);
    f->DadosBem->DBEdit35Exit(f->DBEdit35);
    EXPECT_EQ(N("ID_AGREGADO"), 70);
    EXPECT_EQ(f->lblDescAgregadoBem->Caption(), "CAMINHAO CARGO");
    Item("CODIGO_AGREGADO")->Clear();
    f->DadosBem->DBEdit35Exit(f->DBEdit35);
    EXPECT_TRUE(Item("ID_AGREGADO")->IsNull());
    EXPECT_EQ(f->lblDescAgregadoBem->Caption(), "");

    // Opened again, the stored keys show their own descriptions.
    Poe("ID_AGREGADO", 71);
    f->DadosBem->MostraDadosBem();
    EXPECT_EQ(f->lblDescMarcaBem->Caption(), "VOLVO");
    EXPECT_EQ(f->lblDescModeloBem->Caption(), "FH 540");
    EXPECT_EQ(f->lblDescObjetoCustoBem->Caption(), "ABATE");
    EXPECT_EQ(f->lblDescLocalBem->Caption(), "SALA DE ABATE");
    EXPECT_EQ(f->lblDescAgregadoBem->Caption(), "CAMINHAO DA FILIAL");
}

// The brand by its code; the model by its code within the item's brand (the same code of
// another brand is another model); the model search offers only the brand's models, and
// none before a brand. An unknown brand leaves the item without one.
TEST_F(DadosBemItem, TheModelIsTheBrandsOwn) {
    EXPECT_EQ(Escolhe(f->SpeedButton4, "Modelo", "Código", db::Value()), "") << "no brand yet";
    EXPECT_EQ(Escolhe(f->B_Marca, "Marca", "Código", db::Value(20)), "FORD;VOLVO;");
    EXPECT_EQ(N("ID_MARCA_BEM"), 2);
    EXPECT_EQ(f->lblDescMarcaBem->Caption(), "VOLVO");
    Poe("CODIGO_MODELO_BEM", 100);
    f->DadosBem->DBEdit24Exit(f->DBEdit24);
    EXPECT_EQ(N("ID_MODELO_BEM"), 21);
    EXPECT_EQ(f->lblDescModeloBem->Caption(), "FH 540");
    Poe("CODIGO_MARCA_BEM", 10);
    f->DadosBem->DBEdit25Exit(f->DBEdit25);
    EXPECT_EQ(Escolhe(f->SpeedButton4, "Modelo", "Código", db::Value(100)), "CARGO 2429;TRANSIT;");
    EXPECT_EQ(N("ID_MODELO_BEM"), 11);
    Poe("CODIGO_MODELO_BEM", 300);
    f->DadosBem->DBEdit24Exit(f->DBEdit24);
    EXPECT_TRUE(Item("ID_MODELO_BEM")->IsNull());
    EXPECT_EQ(f->lblDescModeloBem->Caption(), "");
    Poe("CODIGO_MARCA_BEM", 30);
    f->DadosBem->DBEdit25Exit(f->DBEdit25);
    EXPECT_TRUE(Item("ID_MARCA_BEM")->IsNull());
}

// The cost-object search offers the active ones; while the asset's cost object can be typed
// the places are its own and those of none, otherwise those of the cost objects the item's
// locations use and those of none. The category search fills the depreciation; the person
// responsible is stored by name.
TEST_F(DadosBemItem, ThePlacesFollowTheCostObject) {
    EXPECT_EQ(Escolhe(f->SpeedButton7, "Objeto Custo", "Código", db::Value(502)), "ABATE;FROTA PROPRIA;");
    EXPECT_EQ(N("CODIGO_OBJETO_CUSTO_BEM"), 502);
    EXPECT_EQ(f->lblDescObjetoCustoBem->Caption(), "ABATE");
    Poe("CODIGO_OBJETO_CUSTO_BEM", 503);
    f->DadosBem->DBEdit23Exit(f->DBEdit23);
    EXPECT_EQ(f->lblDescObjetoCustoBem->Caption(), "") << "an inactive cost object has no description";
    Poe("CODIGO_OBJETO_CUSTO_BEM", 502);
    EXPECT_EQ(Escolhe(f->SpeedButton5, "Local", "Código", db::Value(2)), "PATIO;SALA DE ABATE;");
    EXPECT_EQ(N("ID_LOCAL_BEM"), 2);
    EXPECT_EQ(f->lblDescLocalBem->Caption(), "SALA DE ABATE");
    f->DBEdit23->SetEnabled(false);
    const std::int64_t item = Item("SEQUENCIAL_ITEM_ENTRADA")->AsInteger();
    t.Insert("KORVA_FIS.LOCALIZACAO_BEM", {{"ID_LOCALIZACAO_BEM", 1}, {"SEQUENCIAL_ITEM_ENTRADA", item},
                                           {"CODIGO_OBJETO_CUSTO", 501}, {"QUANTIDADE", 1}});
    t.Insert("KORVA_FIS.LOCALIZACAO_BEM", {{"ID_LOCALIZACAO_BEM", 2}, {"SEQUENCIAL_ITEM_ENTRADA", item + 1},
                                           {"CODIGO_OBJETO_CUSTO", 502}, {"QUANTIDADE", 1}});
    EXPECT_EQ(Escolhe(f->SpeedButton5, "Local", "Código", db::Value()), "GARAGEM;PATIO;");

    EXPECT_EQ(Escolhe(f->SpeedButton3, "Descrição", "Categoria", db::Value(3)), "MAQUINAS;VEICULOS;");
    EXPECT_EQ(N("TAXA_DEPRECIACAO_BEM"), 20);
    EXPECT_EQ(N("VIDA_UTIL_BEM"), 5);
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 9001}, {"NOME", "ZULMIRA PATRIMONIO"}});
    Escolhe(f->SpeedButton6, "Nome", "Código", db::Value(9001));
    EXPECT_EQ(Item("RESPONSAVEL_BEM")->AsString(), "ZULMIRA PATRIMONIO");
}

}  // namespace
