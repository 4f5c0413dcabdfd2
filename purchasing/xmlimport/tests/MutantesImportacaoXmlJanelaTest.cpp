// The NF-e 4.00 import window's own lookups read the row they are about, beside decoys met
// first: another company's state, another year's order of the same number.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using xmlimport_teste::Fixture;

class MutantesImportacaoXmlJanela : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override { Cadastros(); }
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> Abre(std::int64_t empresa, const char* uf) {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Application);
        f->CodigoEmpresa = empresa;
        f->UfEmpresa = uf;
        f->XMLDocument1 = Fixture("nfe400_tres_itens.xml");
        f->ExecutaWS("NFE");
        f->nEspecie = "NFE";
        f->CarregaDadosNotaFiscal();
        return f;
    }
    uitest::Robot robot;
};

// Company 2, the branch in SP under the head office's CNPJ, receives the NF-e: its state is
// the recipient's, not that of company 1, registered first.
TEST_F(MutantesImportacaoXmlJanela, TheRecipientsStateIsTheCompanysOwn) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "03456789000188"}, {"UF", "SP"}});
    EXPECT_EQ(Abre(2, "SP")->UfDestinatario, "SP");
    EXPECT_EQ(Abre(1, "MS")->UfDestinatario, "MS");
}

// Order 2024/21 chosen from the search brings its own account (45), not that of 2023/21
// (49), registered before it.
TEST_F(MutantesImportacaoXmlJanela, AChosenOrderBringsTheAccountOfItsOwnYear) {
    for (auto [ano, conta] : {std::pair<int, int>{2023, 49}, {2024, 45}}) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 21},
                                            {"NUMERO_ORDEM", "OC-21"}, {"CODIGO_EMPRESA", 1},
                                            {"CODIGO_FORNECEDOR", 10}, {"CODIGO_EMPENHO", conta},
                                            {"ENVIADA", 1}, {"APROVADO", "S"}, {"VALOR_TOTAL", 500.0}});
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", 21},
                                           {"SEQUENCIAL_ITEM_COMPRA", ano}, {"ID_ITEM_COMPRA", ano},
                                           {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 10.0},
                                           {"QUANTIDADE_RECEBIDA", 0.0}, {"VALOR_TOTAL", 500.0}, {"APROVADO", 1}});
    }
    auto f = Abre(1, "MS");
    f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
    std::string oferecidas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& p = static_cast<TF_PesquisaGlobal&>(d);
        for (p.Query->First(); !p.Query->Eof(); p.Query->Next()) oferecidas += p.Query->Fields(0)->AsString() + " ";
        ASSERT_TRUE(p.Query->Locate("Ordem Compra", db::Value("2024/21")));
        robot.Click(robot.Get(d, "B_OK"));
    });
    f->b_add_ordemClick(f->b_add_ordem);
    db::DataSet& o = *f->RxMemoryOrdemCompra;
    ASSERT_EQ(o.RecordCount(), 1) << oferecidas;
    EXPECT_EQ(o.FieldByName("ANO_ORDEM_COMPRA")->AsInteger(), 2024);
    EXPECT_EQ(o.FieldByName("CODIGO_EMPENHO")->AsInteger(), 45);
}

}  // namespace
