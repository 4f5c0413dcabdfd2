// The import window's boxes for what the category asks the invoice to be tied to, driven as
// the clerk uses them: the box the category shows in the purchase orders' place, its search,
// and the save writing what was chosen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/Dialogos.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using xmlimport_teste::Fixture;

// Runs the import window against test tables and checks what a category's box shows, what its
// search offers and what the save writes. Each test adds its rows, gets a loaded window from Abre,
// arms the coming search with Pesquisa and calls the button's click handler, during which the
// search opens and is answered. Results are read from the controls and from the box's own dataset,
// then from the database through Valor. The robot and the list of offered keys are shared by a
// test's steps, so a search or a message has to be announced before the click that brings it up.
class VinculosImportacaoJanela : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    void SetUp() override {
        Cadastros();
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE",
                 {{"CODIGO_MATERIAL", 1003}, {"UNIDADE_MEDIDA_CONVERSAO", "UN"}, {"FATOR", 1}});
        t.Insert("KORVA_MAT.CONVERSAO_UNIDADE",
                 {{"CODIGO_MATERIAL", 1000}, {"UNIDADE_MEDIDA_CONVERSAO", "PCT"}, {"FATOR", 2.5}});
        // Categories 11, 12 and 13 carry one flag each, so a box that appears can be put down to
        // that flag alone. Category 5, which Abre confirms first, is not inserted here and has to
        // come from Cadastros.
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 11}, {"DESCRICAO", "DESPESAS DE CONTRATO"}, {"CONTRATO_DESPESA", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 12}, {"DESCRICAO", "COMPRA DE GADO"}, {"EXIGE_ORDEM_COMPRA_ANIMAIS", 1}});
        t.Insert("KORVA_MAT.CATEGORIA_NOTA_ENTRADA",
                 {{"NUMERO_CATEGORIA", 13}, {"DESCRICAO", "DEVOLUCAO DE VENDA"}, {"SOLICITAR_BOLETIM_OCORRENCIA", 1}});
    }
    // gtest calls this after a failed ASSERT too, so the global searches are released before the
    // next test either way. The window, a local of the test body, is already destroyed by then.
    void TearDown() override { dialogs::LiberaPesquisasGlobais(); }

    // The fixture NF-e loaded, dated and mapped, its two unknown rows picked, under `categoria`.
    std::unique_ptr<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo> Abre(const char* categoria) {
        auto f = std::make_unique<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(ui::Application);
        CarregaNfeTresItens(*f);
        // Silent while the window is being prepared. A test that expects the save's success
        // message has to turn this off again before B_GravaClick.
        f->vImportacaoSilenciosa = true;
        // The entry date that the contract's due date is later compared with: 17/03/2024 is
        // refused because it falls before this 18/03.
        f->edt_Data->SetDate(core::EncodeDate(2024, 3, 18));
        // The goods category maps the rows (the grid is filled once); the one under test then
        // shows its box.
        f->edt_CategoriaEntrada->SetText("5");
        // Setting the text is not enough: the exit handler is what confirms a category, so it is
        // called by hand after each SetText.
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        f->edt_CategoriaEntrada->SetText(categoria);
        f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
        // Comes after the mapping, which settles the rows that are still without a material.
        EscolheMateriais(*f->RxMemoryData);
        return f;
    }
    // The next search: what it offers (its first column, sorted), the row whose first column
    // is `escolha` chosen (none: cancelled).
    void Pesquisa(const std::string& escolha) {
        // This only registers the answer; the lambda runs later, inside the click that opens the
        // dialog. By then Pesquisa has returned, so `escolha` is captured by value, as a reference
        // would dangle.
        robot.OnModal("TF_PesquisaGlobal5", [this, escolha](ui::Form& f) {
            // The cast relies on the class name the handler is registered under; change the two
            // together.
            auto& q = *static_cast<TF_PesquisaGlobal5&>(f).Query;
            // Emptied per search, so the list holds the latest dialog's rows only.
            oferecidos.clear();
            bool achou = false;
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            // A second pass, because the first leaves the cursor past the last row. The break
            // comes before Next(), so the query stays on the chosen row when B_OK is clicked. With
            // an empty `escolha` the loop never starts.
            for (q.First(); !escolha.empty() && !q.Eof(); q.Next())
                if (q.Fields(0)->AsString() == escolha) {
                    achou = true;
                    break;
                }
            // Keys are sorted as text, which frees the expectations from the query's order but
            // would put "10" before "9".
            std::sort(oferecidos.begin(), oferecidos.end());
            // A key that was not offered cancels the dialog as well, so a wrong filter shows up as
            // a missing choice and not as another row being taken.
            robot.Click(robot.Get(f, achou ? "B_OK" : "B_Cancela"));
        });
    }
    // First column of the first row, as text. No row gives an empty string, so a null value and an
    // empty result may look alike; a COUNT(*) has a row to return even over an empty table.
    std::string Valor(const std::string& sql) {
        auto q = NovaQuery({sql});
        q->Open();
        return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
    }
    uitest::Robot robot;
    std::vector<std::string> oferecidos;
};

TEST_F(VinculosImportacaoJanela, AContractCategoryTakesAnOpenInstalmentOfTheIssuersContracts) {
    t.Insert("KORVA_FIN.TIPO_CONTRATO", {{"ID_TIPO_CONTRATO", 1}, {"DESCRICAO", "ALUGUEL"}});
    // Contracts 70 (two open instalments, one paid) and 71 (paid off) of the issuer, 74 of
    // another supplier.
    for (auto [c, fornecedor] : {std::pair<int, int>{70, 10}, {71, 10}, {74, 20}})
        t.Insert("KORVA_FIN.CONTRATO", {{"ID_CONTRATO", c},
                                        {"CODIGO_FORNECEDOR", fornecedor},
                                        {"CODIGO_EMPRESA", 1},
                                        {"ID_TIPO_CONTRATO", 1},
                                        {"DESCRICAO", "CONTRATO " + std::to_string(c)}});
    // An open instalment gets no DATA_BAIXA at all, so the column is left unset; only a paid one
    // is dated.
    auto titulo = [this](int seq, int contrato, const char* numero, core::TDateTime vencimento, bool pago) {
        testing_db::Row r{{"SEQUENCIAL_TITULO_PAGAR", seq}, {"ID_CONTRATO", contrato}, {"NUMERO_TITULO", numero},
                          {"DATA_VENCIMENTO", vencimento},  {"VALOR", 1500.0},         {"CODIGO_EMPRESA", 1}};
        if (pago) r.push_back({"DATA_BAIXA", core::EncodeDate(2024, 3, 1)});
        t.Insert("KORVA_FIN.TITULO_PAGAR", r);
    };
    titulo(900, 70, "ALG-1", core::EncodeDate(2024, 3, 20), false);
    titulo(901, 70, "ALG-2", core::EncodeDate(2024, 4, 20), false);
    titulo(902, 70, "ALG-0", core::EncodeDate(2024, 2, 20), true);
    // Contract 71 has this paid title alone, so it drops out of the contract search although its
    // supplier is the issuer. Contract 74 has an open title but belongs to supplier 20. That
    // leaves 70.
    titulo(910, 71, "X-1", core::EncodeDate(2024, 3, 20), true);
    titulo(940, 74, "W-1", core::EncodeDate(2024, 3, 20), false);

    auto f = Abre("11");
    TVinculosImportacao& v = *f->Vinculos;
    EXPECT_TRUE(v.grpContrato->Visible());
    EXPECT_FALSE(f->grpOrdemCompra->Visible());
    EXPECT_FALSE(v.grpOcAnimais->Visible());
    Pesquisa("70");
    v.btnContratoClick(v.btnContrato);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"70"}));
    EXPECT_EQ(v.txtContrato->Caption(), "CONTRATO 70");
    // The search is answered by the title's key, 901, while the box shows its number, ALG-2. Key
    // 902 belongs to contract 70 too but is paid, so only 900 and 901 are offered.
    Pesquisa("901");
    v.btnParcelaClick(v.btnParcela);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"900", "901"}));
    EXPECT_EQ(v.edtParcela->Text(), "ALG-2");
    EXPECT_EQ(v.txtValor->Caption(), "1.500,00");
    EXPECT_EQ(core::DateOf(v.edtDataVencimento->Date()), core::EncodeDate(2024, 4, 20));
    EXPECT_TRUE(robot.Unmet().empty());

    f->vImportacaoSilenciosa = false;
    robot.ExpectMessageContaining("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    // Fatal, because the query below is built from this key and would prove nothing without a
    // saved invoice.
    ASSERT_GT(f->SequencialGravado, 0);
    // Contract and due date are joined into one string, so a single comparison covers both
    // columns.
    EXPECT_EQ(Valor("SELECT ID_CONTRATO || ' ' || TO_CHAR(VENCIMENTO_PARCELA, 'DD/MM/YYYY') FROM KORVA_MAT.NOTA_ENTRADA"
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(f->SequencialGravado)),
              "70 20/04/2024");
}

TEST_F(VinculosImportacaoJanela, ClearingTheContractClearsItsInstalmentAndAnotherCategoryHidesTheBox) {
    auto f = Abre("11");
    TVinculosImportacao& v = *f->Vinculos;
    // The instalment's fields are filled directly, without a search or any contract rows: only the
    // clearing is under test.
    v.edtParcela->SetText("ALG-2");
    v.txtValor->SetCaption("1.500,00");
    v.edtDataVencimento->SetDate(core::EncodeDate(2024, 4, 20));
    v.edtContrato->SetText("");
    v.edtContratoExit(v.edtContrato);
    EXPECT_EQ(v.edtParcela->Text(), "");
    EXPECT_EQ(v.txtValor->Caption(), "");
    EXPECT_TRUE(v.edtDataVencimento->IsEmpty());
    // A due date before the entry keeps the focus with its warning.
    v.edtDataVencimento->SetDate(core::EncodeDate(2024, 3, 17));
    robot.ExpectMessage(ui::mtWarning,
                        "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento "
                        "da parcela do título do contrato!");
    // The warning is shown first, then EAbort leaves the handler, so the caller has to expect
    // both.
    EXPECT_THROW(v.edtDataVencimentoExit(v.edtDataVencimento), core::EAbort);
    // Without an instalment the save refuses before writing anything.
    EXPECT_THROW(f->B_GravaClick(f->B_Grava), std::exception);
    // The refusal must leave no header row behind; the count relies on the table being empty when
    // the test starts.
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"), "0");
    // The goods category again: the purchase orders' box in its place, the contract gone.
    v.edtContrato->SetText("70");
    f->edt_CategoriaEntrada->SetText("5");
    f->edt_CategoriaEntradaExit(f->edt_CategoriaEntrada);
    EXPECT_FALSE(v.grpContrato->Visible());
    EXPECT_TRUE(f->grpOrdemCompra->Visible());
    // Hiding the box is not enough: the 70 typed above must be gone too, or it would remain set
    // under a category that asks for no contract.
    EXPECT_EQ(v.edtContrato->Text(), "");
    EXPECT_TRUE(robot.Unmet().empty());
}

TEST_F(VinculosImportacaoJanela, ACattleCategoryTakesTheOrdersChosenAndTheSavePaysThem) {
    // Another farmer's property and order come first, under lower keys.
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 111}, {"NOME", "PEDRO CRIADOR"}});
    // The order reaches its farmer through the property's entity: 51 to property 2 to entity 111,
    // and 52 to property 5 to entity 120. A lookup that merely took the first row would show PEDRO
    // CRIADOR for order 52.
    t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 2}, {"ID_ENTIDADE", 111}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL",
             {{"ID_PROPRIEDADE_RURAL", 2}, {"ID_ENTIDADE", 111}, {"NOME", "SITIO BOA VISTA"}});
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 51},
                                             {"ID_PROPRIEDADE_RURAL", 2},
                                             {"DATA_EMISSAO", core::EncodeDate(2024, 3, 1)},
                                             {"VALOR_TOTAL", 500.0}});
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 120}, {"NOME", "JOAO PECUARISTA"}});
    t.Insert("KORVA_PEC.PECUARISTA", {{"ID_PECUARISTA", 1}, {"ID_ENTIDADE", 120}});
    t.Insert("KORVA_AGR.PROPRIEDADE_RURAL",
             {{"ID_PROPRIEDADE_RURAL", 5}, {"ID_ENTIDADE", 120}, {"NOME", "FAZENDA SANTA RITA"}});
    // Order 52 of 12.000,00; 53 of no value is never offered.
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 52},
                                             {"ID_PROPRIEDADE_RURAL", 5},
                                             {"DATA_EMISSAO", core::EncodeDate(2024, 3, 10)},
                                             {"VALOR_TOTAL", 12000.0}});
    t.Insert("KORVA_PEC.ORDEM_COMPRA_GADO", {{"ID_ORDEM_COMPRA_GADO", 53},
                                             {"ID_PROPRIEDADE_RURAL", 5},
                                             {"DATA_EMISSAO", core::EncodeDate(2024, 3, 11)},
                                             {"VALOR_TOTAL", 0.0}});
    auto f = Abre("12");
    TVinculosImportacao& v = *f->Vinculos;
    EXPECT_TRUE(v.grpOcAnimais->Visible());
    EXPECT_FALSE(f->grpOrdemCompra->Visible());
    Pesquisa("52");
    v.btnAdicionaOcAnimaisClick(v.btnAdicionaOcAnimais);
    // Order 51 is offered although it is another farmer's: the search is not narrowed to one
    // farmer, and 53 is missing because of its zero value.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"51", "52"}));
    ASSERT_EQ(v.RxMemoryOcAnimais->RecordCount(), 1);
    EXPECT_EQ(v.RxMemoryOcAnimais->FieldByName("ID_ORDEM_COMPRA_GADO")->AsInteger(), 52);
    EXPECT_EQ(v.RxMemoryOcAnimais->FieldByName("PECUARISTA")->AsString(), "JOAO PECUARISTA");
    EXPECT_EQ(v.RxMemoryOcAnimais->FieldByName("PROPRIEDADE")->AsString(), "FAZENDA SANTA RITA");
    f->vImportacaoSilenciosa = false;
    robot.ExpectMessageContaining("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    // The tie is a row in a linking table, found by the key of the invoice just saved.
    EXPECT_EQ(Valor("SELECT ID_ORDEM_COMPRA_GADO FROM KORVA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO WHERE"
                    " SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(f->SequencialGravado)),
              "52");
    EXPECT_TRUE(robot.Unmet().empty());
}

TEST_F(VinculosImportacaoJanela, AReturnsBulletinsAreOnlyThoseOfTheIssuersCustomer) {
    auto f = Abre("13");
    TVinculosImportacao& v = *f->Vinculos;
    EXPECT_TRUE(v.grpBoletimOcorrencia->Visible());
    EXPECT_FALSE(v.GRB_RegraFinanceira->Visible());  // the new return rule has no start day
    // The issuer is no customer yet.
    robot.ExpectMessage(ui::mtWarning, "Cliente não encontrado! ");
    // No search is armed here, since the click must stop at the warning before opening one.
    v.btnAdicionaBOClick(v.btnAdicionaBO);
    EXPECT_TRUE(robot.Unmet().empty());
    // 43 is the carrier's, before the issuer's 44.
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 43}, {"ID_ENTIDADE", 601}, {"CGC", "01543298000230"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 44}, {"ID_ENTIDADE", 501}, {"CGC", "02711845000110"}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 45}, {"ID_ENTIDADE", 601}, {"CGC", "01543298000149"}});
    // Bulletin 2 is the issuer's but has operation "R", and 3 belongs to customer 45, so 1 and 4
    // are what the search may offer. The order is 800 plus the bulletin, giving 801 for bulletin
    // 1.
    for (auto [bo, cliente, operacao] :
         {std::tuple<int, int, const char*>{1, 44, "I"}, {2, 44, "R"}, {3, 45, "P"}, {4, 44, "P"}})
        t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV", {{"ID_BOLETIM_OCORRENCIA_DEV", bo},
                                                      {"SEQUENCIAL_PEDIDO", 800 + bo},
                                                      {"OPERACAO", operacao},
                                                      {"CODIGO_EMPRESA", 1},
                                                      {"CODIGO_CLIENTE", cliente},
                                                      {"NOTA_ENTRADA", 0},
                                                      {"DATA", core::EncodeDate(2024, 3, 12)},
                                                      {"GERA_RECEPCAO_FISICA", bo == 1 ? 1 : 0}});
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM",
             {{"ID_BOLETIM_OCORRENCIA_DEV_ITEM", 1}, {"ID_BOLETIM_OCORRENCIA_DEV", 1}, {"SEQUENCIAL_PEDIDO", 801}});
    // The outgoing invoice of another order comes first.
    t.Insert("KORVA_MAT.NOTA_SAIDA",
             {{"SEQUENCIAL_NOTA_SAIDA", 7000}, {"NOTA_SAIDA", 3300}, {"SEQUENCIAL_PEDIDO", 999}});
    // Bulletin 1 leads to this invoice through order 801, so the grid must show 3301; 3300 would
    // mean the order was ignored.
    t.Insert("KORVA_MAT.NOTA_SAIDA",
             {{"SEQUENCIAL_NOTA_SAIDA", 7001}, {"NOTA_SAIDA", 3301}, {"SEQUENCIAL_PEDIDO", 801}});
    // Bulletin 4 has no items.
    Pesquisa("4");
    robot.ExpectMessage(ui::mtWarning,
                        "Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ");
    v.btnAdicionaBOClick(v.btnAdicionaBO);
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"1", "4"}));
    // The refused bulletin must not leave a row in the grid.
    EXPECT_EQ(v.RxMemoryBO->RecordCount(), 0);
    Pesquisa("1");
    v.btnAdicionaBOClick(v.btnAdicionaBO);
    ASSERT_EQ(v.RxMemoryBO->RecordCount(), 1);
    EXPECT_EQ(v.RxMemoryBO->FieldByName("NF")->AsInteger(), 3301);
    EXPECT_EQ(v.RxMemoryBO->FieldByName("DESC_RECEPCAO_FISICA")->AsString(), "Sim");
    // The text shown for operation "I".
    EXPECT_EQ(v.RxMemoryBO->FieldByName("TIPO_DEVOLUCAO")->AsString(), "Integral");
    f->vImportacaoSilenciosa = false;
    robot.ExpectMessageContaining("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    // Here the save writes the invoice's key into the bulletin itself, so the bulletin is looked
    // up by that key.
    EXPECT_EQ(Valor("SELECT ID_BOLETIM_OCORRENCIA_DEV FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV WHERE"
                    " SEQUENCIAL_NOTA_ENTRADA = " +
                    std::to_string(f->SequencialGravado)),
              "1");
    EXPECT_TRUE(robot.Unmet().empty());
}

}  // namespace
