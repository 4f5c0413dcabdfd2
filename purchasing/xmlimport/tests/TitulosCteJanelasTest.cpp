// A CT-e's titles in each layout's import window: by hand, added and taken out, while the
// carrier has no instalment plan; its plan's instalments, locked, once a freight category is
// confirmed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"

namespace {

using V = std::vector<std::string>;

class TitulosCteJanelas : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override {
        Cadastros();
        // Category 8 is a freight one; the closing of freight finances is on.
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA", {{"NUMERO_CATEGORIA", 8}, {"DESCRICAO", "FRETE COM PLANO"},
                                                      {"EH_FRETE", 1}, {"PERMITIR_TRANSP_INTERESTADUAL", 1}});
        t.Insert("KORVA.CONFIG_KORVA", {{"UTILIZA_FECHAMENTO_FIN_FRETE", 1}});
    }
    // The CT-e's carrier (supplier 20) pays in two: 40 % at 10 days, the rest at 40.
    void Plano() {
        t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 1}, {"ID_ENTIDADE", 601},
                                              {"RAZAO_SOCIAL", "RIO CLARO TRANSPORTES"}, {"ID_TRANSP_PARAMETROS_REGRAS", 4}});
        for (auto [n, p, dias] : {std::tuple<int, double, int>{1, 40, 10}, {2, 60, 40}})
            t.Insert("KORVA_VEN.TRANSP_PARAMETROS_PARCELAS",
                     {{"ID_TRANSP_PARAMETROS_REGRAS", 4}, {"NUMERO", n}, {"PERCENTUAL", p}, {"DIAS_VENCIMENTO", dias}});
    }
    template <class J>
    static std::unique_ptr<J> Abre(const std::string& arquivo) {
        auto f = std::make_unique<J>(ui::Application);
        f->CodigoEmpresa = 1;
        f->UfEmpresa = "MS";
        f->XMLDocument1 = xmlimport_teste::Fixture(arquivo);
        f->nEspecie = "CTE";
        f->ExecutaWS("CTE");
        // Unseen, the current window is loaded without its show, which sets the focus.
        if constexpr (std::is_same_v<J, TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>) f->CarregaDadosNotaFiscal();
        else f->FormShowImportacao(f.get());
        return f;
    }
    template <class J>
    static void Categoria(J& f, const char* categoria) {
        f.edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        f.edt_CategoriaEntrada->SetText(categoria);
        f.edt_CategoriaEntradaExit(f.edt_CategoriaEntrada);
    }
    static std::string Reais(const db::Field* f) {
        if (f->IsNull()) return "-";
        const std::int64_t c = f->AsCurrency().Raw() / 100;
        return std::to_string(c / 100) + "." + (c % 100 < 10 ? "0" : "") + std::to_string(c % 100);
    }
    // "number value due-date razão-social [A: approved]" per title.
    static V Titulos(db::DataSet& d) {
        V r;
        for (d.First(); !d.Eof(); d.Next())
            r.push_back(d.FieldByName("NumeroDuplicata")->AsString() + " " +
                        Reais(d.FieldByName("Valor")) + " " +
                        d.FieldByName("DataVencimento")->AsString() + " " + d.FieldByName("RazaoSocial")->AsString() +
                        (d.FieldByName("Aprovado")->AsInteger() == 1 ? " A" : ""));
        d.First();
        return r;
    }

    // Without a plan a title goes in by hand, blank and due at the emission, and the current
    // one comes out; with the plan the category makes its instalments over the CT-e's total,
    // the last taking the rest, in the plan's carrier name, the first approved, and the
    // buttons and the grid are locked.
    template <class J>
    void Confere(const std::string& arquivo, const V& antes, const std::string& manual, const V& plano) {
        auto f = Abre<J>(arquivo);
        Categoria(*f, "6");
        EXPECT_EQ(Titulos(*f->RxMTitulos), antes);
        EXPECT_TRUE(f->sbInserirTitulo->Enabled());
        EXPECT_TRUE(f->cxGrid2DBTableView1->AllowEditing());
        f->sbInserirTituloClick(nullptr);
        V comManual = antes;
        comManual.push_back(manual);
        EXPECT_EQ(Titulos(*f->RxMTitulos), comManual);
        f->RxMTitulos->Last();
        f->sbExcluirTituloClick(nullptr);
        EXPECT_EQ(Titulos(*f->RxMTitulos), antes);
        f.reset();

        Plano();
        f = Abre<J>(arquivo);
        Categoria(*f, "8");
        EXPECT_EQ(Titulos(*f->RxMTitulos), plano);
        EXPECT_FALSE(f->sbInserirTitulo->Enabled());
        EXPECT_FALSE(f->sbExcluirTitulo->Enabled());
        EXPECT_FALSE(f->cxGrid2DBTableView1->AllowEditing());
    }
};

// CT-e 1.04 of 620.00 issued on 13/03/2024, without a payment node.
TEST_F(TitulosCteJanelas, TheOldestWindow) {
    Confere<TF_Nota_Entrada_DE_PARA_Produtos>(
        "cte104_tres_documentos.xml", {}, "0 0.00 13/03/2024 TRANSPORTES RIO CLARO LTDA",
        {"4580 248.00 23/03/2024 RIO CLARO TRANSPORTES A", "4580 372.00 22/04/2024 RIO CLARO TRANSPORTES"});
}

// CT-e 2.00 of 850.00 issued on 15/03/2024, without a payment node.
TEST_F(TitulosCteJanelas, TheSecondLayoutsWindow) {
    Confere<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(
        "cte200_duas_nfe.xml", {}, "0 0.00 15/03/2024 TRANSPORTES RIO CLARO LTDA",
        {"4570 340.00 25/03/2024 RIO CLARO TRANSPORTES A", "4570 510.00 24/04/2024 RIO CLARO TRANSPORTES"});
}

// CT-e 3.00 of 1500.00 issued on 15/03/2024, in two instalments due 15/04 and 15/05.
TEST_F(TitulosCteJanelas, TheCurrentWindow) {
    Confere<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
        "cte300_tres_componentes.xml", {"4567 750.00 15/04/2024 TRANSPORTES RIO CLARO LTDA",
                                        "4567 750.00 15/05/2024 TRANSPORTES RIO CLARO LTDA"},
        "0 0.00 15/03/2024 TRANSPORTES RIO CLARO LTDA",
        {"4567 600.00 25/03/2024 RIO CLARO TRANSPORTES A", "4567 900.00 24/04/2024 RIO CLARO TRANSPORTES"});
}

}  // namespace
