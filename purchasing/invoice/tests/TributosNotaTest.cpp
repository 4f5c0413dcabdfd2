// The invoice form's tax page: the nature of operation by the states (company MS, supplier
// SP), the grids' split of main and other taxes, the other tax's checks before its post and
// the delete button of generated lines. Invoice 1 is a goods invoice of 2,000.00, invoice 2
// a freight invoice on paper.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/TributosNota.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "purchasing/invoice/editors/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"
#include "shell/dialogs/tests/PesquisaLiberada.h"

namespace {

class TributosNota : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    TributosNota() {
        for (auto [codigo, tipo, nome] : {std::tuple{1102, "DE", "COMPRA DENTRO DO ESTADO"},
                                          {2102, "FE", "COMPRA FORA DO ESTADO"},
                                          {3102, "EI", "COMPRA DO EXTERIOR"}})
            t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", codigo}, {"TIPO_NATUREZA", tipo},
                                                     {"NOME", nome}, {"OPERACAO", "E"}});
        Categoria(6, "FRETE EM PAPEL", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"EH_FRETE", 1}});
        for (auto [codigo, nome, retencao, todas, cumulativa] :
             {std::tuple{11, "ISS", 1, 1, 0}, {20, "IRRF", 1, 1, 0}, {30, "FUNRURAL", 0, 0, 0}, {40, "INSS", 1, 1, 1}})
            t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", codigo},
                                                {"DESCRICAO", nome},
                                                {"ENTRADA", 1},
                                                {"RETENCAO_FONTE", retencao},
                                                {"PERMITIR_TODAS_CATEGORIAS", todas},
                                                {"BASE_CALCULO_CUMULATIVA", cumulativa}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", 50}, {"DESCRICAO", "SAIDA"}, {"ENTRADA", 0}});
        // Brazil lists its types; the IVA of an entry is another country's only.
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", 60}, {"DESCRICAO", "IVA"}, {"ENTRADA", 1}});
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 1058}, {"NOME", "BRASIL"}});
        t.Insert("KORVA_FIS.PAIS", {{"CODIGO_PAIS", 5860}, {"NOME", "PARAGUAI"}});
        for (int tipo : {11, 20, 30, 40, 50}) Permite(1058, tipo);
        Permite(5860, 60);
        t.Insert("KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA", {{"CODIGO_TIPO_IMPOSTO", 30}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 6}});
        t.Insert("KORVA_FIS.TIPO_RETENCAO_IRRF", {{"ID_TIPO_RETENCAO_IRRF", 1}, {"CODIGO_RETENCAO", 1708},
                                                  {"DESCRICAO", "SERVICOS PROFISSIONAIS"}});
        t.Insert("KORVA_FIS.TIPO_RETENCAO_IRRF", {{"ID_TIPO_RETENCAO_IRRF", 2}, {"CODIGO_RETENCAO", 5952},
                                                  {"DESCRICAO", "CSRF"}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO", {{"ID_TIPO_RETENCAO_IRRF", 1}, {"CODIGO_TIPO_IMPOSTO", 20}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO", {{"ID_TIPO_RETENCAO_IRRF", 2}, {"CODIGO_TIPO_IMPOSTO", 40}});
        Nota(1, {{"VALOR_TOTAL", 2000.0}});
        Nota(2, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}});
        Linha(1, 1, 1, 2102, 2000, "A");
        Linha(1, 2, 2, 2102, 2000, "M");
        Linha(1, 11, 1, 2102, 100, "M");
        Linha(1, 20, 1, 2102, 30, "M");
        Linha(2, 1, 1, 2102, 100, "A");
        Linha(2, 11, 1, 2102, 5, "M");
        // Kinds the grids do not show: an ICMS line of kind 9, an IRRF line not taxed.
        Linha(1, 1, 9, 2102, 50, "M");
        Linha(1, 20, 2, 2102, 50, "M");
        // Another type's category link says nothing of type 30.
        t.Insert("KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA", {{"CODIGO_TIPO_IMPOSTO", 11}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}});
    }
    ~TributosNota() override {
        if (l) ui::FreeAndNil(F_Nota_Entrada_Novo);
    }

    void Permite(int pais, int tipo) {
        t.Insert("KORVA_FIS.PAIS_TIPO_IMPOSTO", {{"CODIGO_PAIS", pais}, {"CODIGO_TIPO_IMPOSTO", tipo}});
    }

    int id = 700;
    void Linha(int nota, int tipo, int tributacao, int cfop, double valor, const char* origem) {
        t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", ++id},      {"SEQUENCIAL_NOTA_ENTRADA", nota},
                                                  {"TIPO_IMPOSTO", tipo},               {"CODIGO_TIPO_TRIBUTACAO", tributacao},
                                                  {"CODIGO_NATUREZA_OPERACAO", cfop},   {"BASE_CALCULO", valor},
                                                  {"IMPOSTO_CREDITADO", valor / 20},   {"ORIGEM", origem}});
    }
    void Abre(int n) {
        AbreNaLista(l, d, n);
        d->Edit1->SetText("");
        d->Tributos->CarregaNaturezas();
        d->Tributos->AtualizaTributacoes();
    }

    std::string Coluna(db::Query* q, const char* campo) {
        std::string s;
        for (q->First(); !q->Eof(); q->Next()) s += (s.empty() ? "" : " ") + q->FieldByName(campo)->AsString();
        return s;
    }
};

// Main taxes by nature in the first grid, other taxes in the second; a freight invoice shows
// its ISS among the others.
TEST_F(TributosNota, TheGridsSplitMainAndOtherTaxes) {
    // A line of no nature (of a kind neither grid shows) gives the combo no empty entry.
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 799}, {"SEQUENCIAL_NOTA_ENTRADA", 1},
                                              {"TIPO_IMPOSTO", 1}, {"CODIGO_TIPO_TRIBUTACAO", 9}, {"ORIGEM", "M"}});
    // Another invoice's nature is not offered.
    Nota(3);
    t.Insert("KORVA_MAT.TRIBUTACAO_ENTRADA", {{"ID_TRIBUTACAO_ENTRADA", 798}, {"SEQUENCIAL_NOTA_ENTRADA", 3},
                                              {"TIPO_IMPOSTO", 1}, {"CODIGO_TIPO_TRIBUTACAO", 1},
                                              {"CODIGO_NATUREZA_OPERACAO", 1102}, {"ORIGEM", "M"}});
    Abre(1);
    EXPECT_EQ(d->Edit1->Items().Count(), 1);
    EXPECT_EQ(d->Edit1->Text(), "2102");
    EXPECT_EQ(d->Label32->Caption(), "COMPRA FORA DO ESTADO");
    EXPECT_EQ(Coluna(d->Tributos->Q_Grid_Tributacao, "TIPO_IMPOSTO"), "ICMS IPI ISS");
    EXPECT_EQ(Coluna(d->Tributos->Q_Grid_Tributacao, "TRIBUTACAO"), "Tributado Isentas Tributado");
    EXPECT_EQ(Coluna(d->Tributos->Q_Outra_Tributacao, "NOME_IMPOSTO"), "IRRF");
    EXPECT_TRUE(d->b_gera_tributacao->Enabled());
    // A generated line cannot be deleted by hand, a typed one can.
    d->Tributos->Q_Grid_Tributacao->First();
    d->Tributos->ds_grid_tributacaoDataChange();
    EXPECT_FALSE(d->b_exclui_tributacao->Enabled());
    EXPECT_FALSE(d->MenuItem3->Enabled());
    d->Tributos->Q_Grid_Tributacao->Next();
    d->Tributos->ds_grid_tributacaoDataChange();
    EXPECT_TRUE(d->b_exclui_tributacao->Enabled());
    EXPECT_TRUE(d->MenuItem3->Enabled());
    Abre(2);
    EXPECT_EQ(Coluna(d->Tributos->Q_Grid_Tributacao, "TIPO_IMPOSTO"), "ICMS");
    EXPECT_EQ(Coluna(d->Tributos->Q_Outra_Tributacao, "NOME_IMPOSTO"), "ISS");
}

TEST_F(TributosNota, TheNatureMustSuitTheStates) {
    struct Caso {
        int nota;
        const char* cfop;
        const char* mensagem;  // "" accepted
    };
    const Caso casos[] = {
        {1, "2102", ""},
        {1, "1102", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {1, "3102", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"},
        {1, "9999", "CFOP inexistente !"},
        {1, "0", "CFOP inexistente !"},
        {2, "1102", ""},  // a freight invoice takes any entry nature
    };
    for (const Caso& c : casos) {
        Abre(c.nota);
        d->encontrouDivergencia = false;
        d->Edit1->SetText(c.cfop);
        if (*c.mensagem) robot.ExpectMessage(ui::mtError, c.mensagem);
        d->Tributos->Edit1Exit(d->Edit1);
        EXPECT_EQ(d->encontrouDivergencia, *c.mensagem != 0) << c.cfop;
        EXPECT_EQ(d->b_gera_tributacao->Enabled(), std::string(c.cfop) != "0") << c.cfop;
    }
    // Same state: only an inside nature; abroad only an import one. Opening the page checks
    // the lines' nature already.
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'MS' WHERE ID_ENTIDADE = 100");
    robot.ExpectMessage(ui::mtError, "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
    Abre(1);
    d->Edit1->SetText("1102");
    d->Tributos->Edit1Exit(d->Edit1);
    t.Exec("UPDATE KORVA_VEN.ENTIDADE SET UF = 'EX' WHERE ID_ENTIDADE = 100");
    robot.ExpectMessage(ui::mtError, "Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
    Abre(1);
    d->Edit1->SetText("3102");
    d->Tributos->Edit1Exit(d->Edit1);
    EXPECT_EQ(d->Label32->Caption(), "COMPRA DO EXTERIOR");
}

TEST_F(TributosNota, AnOtherTaxIsCheckedBeforeItIsPosted) {
    struct Caso {
        const char* nome;
        int nota, tipo;
        double base;
        int retencao;  // 0 none
        bool exige;
        const char* recusa;
        int destacado, idRetencao;  // after the check
    };
    const Caso casos[] = {
        {"withheld IRRF with its code", 1, 20, 2000.00, 1708, false, "", 0, 1},
        {"a code another tax owns", 1, 20, 2000.00, 5952, false,
         "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo Imposto!", 0, 0},
        {"the code asked and missing", 1, 20, 2000.00, 0, true,
         "Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.", 0, 0},
        {"a base a cent above the total", 1, 20, 2000.01, 0, false,
         "ATENÇÃO: a base de cálculo informada (2000.01) está maior que o total da nota (2000.00)", 0, 0},
        {"a cumulative base may pass it", 1, 40, 5000.00, 0, false, "", 0, 0},
        {"ISS is a main tax of a goods invoice", 1, 11, 100.00, 0, false, "Tipo imposto inválido !", 1, 0},
        {"ISS is an other tax of a freight invoice", 2, 11, 100.00, 0, false, "", 0, 0},
        {"ICMS never", 2, 1, 100.00, 0, false, "Tipo imposto inválido !", 1, 0},
        {"a type of its categories only", 1, 30, 100.00, 0, false, "Tipo imposto inválido !", 1, 0},
        {"of the freight category", 2, 30, 100.00, 0, false, "", 1, 0},
        {"not for entries", 1, 50, 100.00, 0, false, "Tipo imposto inválido !", 1, 0},
        {"not of the company's country", 1, 60, 100.00, 0, false, "Tipo imposto inválido !", 1, 0},
        {"not of the company's country, freight", 2, 60, 100.00, 0, false, "Tipo imposto inválido !", 1, 0},
    };
    for (const Caso& c : casos) {
        Abre(c.nota);
        db::Query* q = d->Tributos->Q_Outra_Tributacao;
        q->Insert();
        EXPECT_EQ(q->FieldByName("DESTACADO")->AsInteger(), 1);
        q->FieldByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(c.tipo);
        q->FieldByName("BASE_CALCULO")->SetAsFloat(c.base);
        if (c.retencao) q->FieldByName("CODIGO_RETENCAO")->SetAsInteger(c.retencao);
        std::string recusa = d->Tributos->RecusaOutraTributacao(*q, c.exige);
        recusa = core::StringReplace(recusa, ",", ".", core::ReplaceFlags::ReplaceAll);
        EXPECT_EQ(recusa, c.recusa) << c.nome;
        EXPECT_EQ(q->FieldByName("DESTACADO")->AsInteger(), c.destacado) << c.nome;
        EXPECT_EQ(q->FieldByName("ID_TIPO_RETENCAO_IRRF")->IsNull() ? 0 : q->FieldByName("ID_TIPO_RETENCAO_IRRF")->AsInteger(),
                  c.idRetencao)
            << c.nome;
        q->Cancel();
    }
}

// A withheld tax typed and posted is stored as not highlighted with its code, and the
// automatic lines are made again beside it.
TEST_F(TributosNota, APostedOtherTaxIsStoredAndTheItemTaxesMadeAgain) {
    Abre(1);
    db::Query* q = d->Tributos->Q_Outra_Tributacao;
    q->Insert();
    q->FieldByName("CODIGO_TIPO_IMPOSTO")->SetAsInteger(20);
    q->FieldByName("BASE_CALCULO")->SetAsFloat(2000);
    q->FieldByName("ALIQUOTA")->SetAsFloat(1.5);
    q->FieldByName("IMPOSTO_CREDITADO")->SetAsFloat(30);
    q->FieldByName("CODIGO_RETENCAO")->SetAsInteger(1708);
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                               "AND TIPO_IMPOSTO = 20 AND DESTACADO = 0 AND ID_TIPO_RETENCAO_IRRF = 1 AND "
                               "CODIGO_NATUREZA_OPERACAO = 2102 AND IMPOSTO_CREDITADO = 30")),
              1.0);
    // The items gave no automatic line: the old generated ICMS line went, the typed ones stay.
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND "
                               "ORIGEM = 'A'")),
              0.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 6.0);
    // A change writes its own line only.
    d->Tributos->AtualizaTributacoes();
    ASSERT_TRUE(q->Locate("CODIGO_TIPO_IMPOSTO", db::Value(20)));
    q->Edit();
    q->FieldByName("IMPOSTO_CREDITADO")->SetAsFloat(31);
    q->Post();
    q->ApplyUpdates();
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE IMPOSTO_CREDITADO = 31")), 1.0);
    // The typed IPI line deleted from the main grid: the others stay.
    d->Tributos->AtualizaTributacoes();
    ASSERT_TRUE(d->Tributos->Q_Grid_Tributacao->Locate("TIPO_IMPOSTO", db::Value(std::string("IPI"))));
    d->Tributos->ds_grid_tributacaoDataChange();
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    d->Tributos->b_exclui_tributacaoClick(d->b_exclui_tributacao);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 5.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE TIPO_IMPOSTO = 2")), 0.0);
    // A main line's change and an other tax's delete touch their own line only.
    d->Tributos->AtualizaTributacoes();
    ASSERT_TRUE(d->Tributos->Q_Grid_Tributacao->Locate("TIPO_IMPOSTO", db::Value(std::string("ISS"))));
    d->Tributos->Q_Grid_Tributacao->Edit();
    d->Tributos->Q_Grid_Tributacao->FieldByName("OBSERVACOES")->SetAsString("RETIDO NA FONTE");
    d->Tributos->Q_Grid_Tributacao->Post();
    d->Tributos->Q_Grid_Tributacao->ApplyUpdates();
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE OBSERVACOES = 'RETIDO NA FONTE'")), 1.0);
    ASSERT_TRUE(q->Locate("CODIGO_TIPO_IMPOSTO", db::Value(20)));
    q->Delete();
    q->ApplyUpdates();
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1")), 4.0);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 2")), 2.0);
}

// The other-tax editor as the clerk meets it: IRRF is declared in the withholding return, so
// its code panel shows and the code is required; the value follows 1,5 % of the base until
// released, and a new base clears the release and computes it again. INSS has a fixed rate of
// 11 % the rate edit cannot change, also when the row is opened again.
TEST_F(TributosNota, TheOtherTaxEditorComputesTheValueAndAsksTheWithholdingCode) {
    t.Exec("UPDATE KORVA_FIS.TIPO_IMPOSTO SET INCLUIR_DIRF = 1 WHERE CODIGO_TIPO_IMPOSTO = 20");
    // A second code of IRRF, and one no type permits.
    t.Insert("KORVA_FIS.TIPO_RETENCAO_IRRF", {{"ID_TIPO_RETENCAO_IRRF", 3}, {"CODIGO_RETENCAO", 3280},
                                              {"DESCRICAO", "COOPERATIVAS"}});
    t.Insert("KORVA_FIS.TIPO_IMPOSTO_RET_PERMITIDO", {{"ID_TIPO_RETENCAO_IRRF", 3}, {"CODIGO_TIPO_IMPOSTO", 20}});
    t.Insert("KORVA_FIS.TIPO_RETENCAO_IRRF", {{"ID_TIPO_RETENCAO_IRRF", 4}, {"CODIGO_RETENCAO", 1000},
                                              {"DESCRICAO", "SEM IMPOSTO"}});
    t.Exec("UPDATE KORVA_FIS.TIPO_IMPOSTO SET TIPO_ALIQUOTA_IMP_RETENCAO = 'F', ALIQUOTA_FIXA_IMP_RETENCAO = 11 "
           "WHERE CODIGO_TIPO_IMPOSTO = 40");
    Abre(1);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
        EXPECT_TRUE(e.DBEdit4->Enabled());
        EXPECT_FALSE(e.PanelCodigoRetencao->Visible());
        robot.Replace(*e.DBEdit4, "20");
        robot.TryFocus(*e.DBEdit1);
        // The type leads to its withholding code, which cannot be left empty or another tax's.
        EXPECT_TRUE(e.PanelCodigoRetencao->Visible());
        EXPECT_EQ(e.ActiveControl(), e.DBEdit5);
        EXPECT_EQ(e.MainTable->FieldByName("NOME_IMPOSTO")->AsString(), "IRRF");
        robot.ExpectMessage(ui::mtWarning, "Atenção! Código Retenção não localizado. Por favor verifique.");
        EXPECT_FALSE(robot.TryFocus(*e.DBEdit1));
        robot.ExpectMessage(ui::mtWarning,
                            "Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de "
                            "Tipo Imposto!");
        robot.Replace(*e.DBEdit5, "5952");
        EXPECT_FALSE(robot.TryFocus(*e.DBEdit1));
        // The search offers the codes the type permits only.
        std::string codigos;
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& p) {
            auto& g = static_cast<TF_PesquisaGlobal&>(p);
            for (g.Query->First(); !g.Query->Eof(); g.Query->Next())
                codigos += (codigos.empty() ? "" : " ") + g.Query->Fields(0)->AsString();
            ASSERT_TRUE(g.Query->Locate("Código Retenção", db::Value(1708)));
            robot.Click(*g.B_OK);
        });
        robot.Click(*e.b_CodigoRetencao);
        EXPECT_EQ(codigos, "1708 3280");
        robot.Focus(*e.DBEdit1);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_RETENCAO")->AsInteger(), 1708);
        EXPECT_EQ(e.MainTable->FieldByName("DESCRICAO_CODIGO_RETENCAO")->AsString(), "SERVICOS PROFISSIONAIS");
        robot.Replace(*e.DBEdit1, "2000");
        robot.Replace(*e.DBEdit2, "1,5");
        robot.Focus(*e.DBEdit1);
        EXPECT_EQ(e.MainTable->FieldByName("IMPOSTO_CREDITADO")->AsFloat(), 30.0);
        // The save's hook asks the code while the panel shows.
        e.MainTable->FieldByName("CODIGO_RETENCAO")->Clear();
        robot.ExpectMessage(ui::mtWarning, "Atenção! É obrigatório informar o Código de Retenção. Por favor verifique.");
        robot.Click(*e.B_Grava);
        e.MainTable->FieldByName("CODIGO_RETENCAO")->SetAsInteger(1708);
        robot.Click(*e.B_Grava);
    });
    d->Tributos->b_add_tributacaoClick(d->b_add_tributacao);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 AND "
                               "TIPO_IMPOSTO = 20 AND CODIGO_TIPO_TRIBUTACAO = 1 AND BASE_CALCULO = 2000 AND "
                               "IMPOSTO_CREDITADO = 30 AND DESTACADO = 0 AND ID_TIPO_RETENCAO_IRRF = 1 AND "
                               "LIBERADO_IMPOSTO_CREDITADO = 0")),
              1.0);

    // Changed: the type is locked; a value typed by hand stays until the base changes.
    d->Tributos->AtualizaTributacoes();
    ASSERT_TRUE(d->Tributos->Q_Outra_Tributacao->Locate("BASE_CALCULO", db::Value(2000)));
    robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
        EXPECT_FALSE(e.DBEdit4->Enabled());
        EXPECT_FALSE(e.b_imposto->Enabled());
        EXPECT_TRUE(e.PanelCodigoRetencao->Visible());
        EXPECT_TRUE(e.DBEdit3->ReadOnly());
        robot.Click(*e.chkLiberadoImposto);
        EXPECT_FALSE(e.DBEdit3->ReadOnly());
        robot.Replace(*e.DBEdit3, "31");
        robot.Focus(*e.DBEdit2);
        robot.Focus(*e.DBEdit1);
        EXPECT_EQ(e.MainTable->FieldByName("IMPOSTO_CREDITADO")->AsFloat(), 31.0);
        robot.Replace(*e.DBEdit1, "1000");
        robot.Focus(*e.DBEdit2);
        EXPECT_FALSE(e.chkLiberadoImposto->Checked());
        EXPECT_EQ(e.MainTable->FieldByName("IMPOSTO_CREDITADO")->AsFloat(), 15.0);
        robot.Click(*e.B_Grava);
    });
    d->Tributos->view_OutrosImpostosDblClick(d->view_OutrosImpostos);
    EXPECT_EQ(Numero(t.Scalar("SELECT IMPOSTO_CREDITADO * 10 + LIBERADO_IMPOSTO_CREDITADO FROM "
                               "KORVA_MAT.TRIBUTACAO_ENTRADA WHERE TIPO_IMPOSTO = 20 AND BASE_CALCULO = 1000")),
              150.0);

    // A fixed rate is forced and locked; a type outside the return hides the panel and drops
    // the code; a rate of 0 leaves a typed value alone.
    robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
        robot.Replace(*e.DBEdit4, "20");
        robot.TryFocus(*e.DBEdit1);
        robot.Replace(*e.DBEdit5, "1708");
        robot.Focus(*e.DBEdit1);
        robot.Replace(*e.DBEdit4, "40");
        robot.Focus(*e.DBEdit1);
        EXPECT_FALSE(e.PanelCodigoRetencao->Visible());
        EXPECT_TRUE(e.MainTable->FieldByName("CODIGO_RETENCAO")->IsNull());
        EXPECT_FALSE(e.DBEdit2->Enabled());
        EXPECT_EQ(e.MainTable->FieldByName("ALIQUOTA")->AsFloat(), 11.0);
        robot.Replace(*e.DBEdit1, "1000");
        robot.Focus(*e.DBEdit3);
        EXPECT_EQ(e.MainTable->FieldByName("IMPOSTO_CREDITADO")->AsFloat(), 110.0);
        robot.Click(*e.B_Grava);
    });
    d->Tributos->b_add_tributacaoClick(d->b_add_tributacao);
    d->Tributos->AtualizaTributacoes();
    ASSERT_TRUE(d->Tributos->Q_Outra_Tributacao->Locate("CODIGO_TIPO_IMPOSTO", db::Value(40)));
    robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
        EXPECT_FALSE(e.DBEdit2->Enabled());
        e.MainTable->FieldByName("ALIQUOTA")->SetAsFloat(0);
        robot.Click(*e.chkLiberadoImposto);
        robot.Replace(*e.DBEdit3, "99");
        robot.Focus(*e.DBEdit1);
        robot.Click(*e.chkLiberadoImposto);
        EXPECT_EQ(e.MainTable->FieldByName("IMPOSTO_CREDITADO")->AsFloat(), 99.0);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    d->Tributos->b_modifica_tributacaoClick(d->b_modifica_tributacao);
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    d->Tributos->b_del_tributacaoClick(d->b_del_tributacao);
    EXPECT_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE TIPO_IMPOSTO = 40")), 0.0);
}

// What the type search offers: never a type the company's country does not list; on a goods
// invoice never a main tax nor a type of other categories; a freight invoice is offered PIS
// and ISS too, and its category's own type. A type of other categories typed by hand is
// refused; a closed invoice's row is only shown.
TEST_F(TributosNota, TheOtherTaxEditorOffersTheTypesOfTheInvoice) {
    for (auto [codigo, nome] : {std::pair{1, "ICMS"}, {2, "IPI"}, {3, "PIS"}}) {
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", codigo}, {"DESCRICAO", nome}, {"ENTRADA", 1}});
        Permite(1058, codigo);
    }
    for (auto caso : {std::pair{1, "20 40"}, {2, "3 11 20 30 40"}}) {
        const int nota = caso.first;  // named apart: the lambdas below capture them
        const char* esperados = caso.second;
        Abre(nota);
        std::string oferecidos;
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidos += (oferecidos.empty() ? "" : " ") + p.Query->Fields(0)->AsString();
            ASSERT_TRUE(p.Query->Locate("Código", db::Value(20)));
            robot.Click(*p.B_OK);
        });
        robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
            auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
            robot.Click(*e.b_imposto);
            EXPECT_EQ(e.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger(), 20);
            EXPECT_EQ(e.MainTable->FieldByName("NOME_IMPOSTO")->AsString(), "IRRF");
            // ICMS typed is not an other tax: nothing is read for it (the save refuses it).
            robot.Replace(*e.DBEdit4, "1");
            robot.Focus(*e.DBEdit1);
            EXPECT_EQ(e.MainTable->FieldByName("NOME_IMPOSTO")->AsString(), "IRRF");
            if (nota == 1) {
                robot.ExpectMessage(ui::mtWarning, "Atenção! Este tipo de imposto não é permitido para esta operação de "
                                                   "entrada! Verifique o cadastro de Tipo Imposto!");
                robot.Replace(*e.DBEdit4, "30");
                EXPECT_FALSE(robot.TryFocus(*e.DBEdit1));
            }
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*e.B_Sair);
        });
        d->Tributos->b_add_tributacaoClick(d->b_add_tributacao);
        EXPECT_EQ(oferecidos, esperados) << nota;
    }
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
    Abre(1);
    ASSERT_FALSE(d->Tributos->Q_Outra_Tributacao->IsEmpty());
    robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
        for (ui::Control* c : std::initializer_list<ui::Control*>{e.DBEdit1, e.DBEdit2, e.DBEdit3, e.DBEdit4, e.B_Grava,
                                                                  e.B_Novo, e.chkLiberadoImposto, e.b_imposto})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        robot.Click(*e.B_Sair);
    });
    d->Tributos->b_modifica_tributacaoClick(d->b_modifica_tributacao);
}

// A typed main line: the nature first; on a goods invoice it starts as ICMS "Isentas", takes
// the nature's registered observation when the kind is left, is kept to exempt or other
// amounts and is stored as typed ('M') under the page's nature. A generated line, and any
// line of a freight invoice, is only shown.
TEST_F(TributosNota, TheTaxLineEditorTakesTypedExemptOrOtherAmounts) {
    t.Insert("KORVA_MAT.OBSERVACAO_IMPOSTO", {{"ID_OBSERVACAO_IMPOSTO", 1}, {"SEQUENCIAL_NATUREZA_OPERACAO", 2102},
                                              {"CODIGO_TIPO_IMPOSTO", 2}, {"CODIGO_TIPO_TRIBUTACAO", 3},
                                              {"OBSERVACAO", "IPI OUTRAS - ART. 185"}});
    t.Insert("KORVA_MAT.OBSERVACAO_IMPOSTO", {{"ID_OBSERVACAO_IMPOSTO", 2}, {"SEQUENCIAL_NATUREZA_OPERACAO", 1102},
                                              {"CODIGO_TIPO_IMPOSTO", 2}, {"CODIGO_TIPO_TRIBUTACAO", 3},
                                              {"OBSERVACAO", "OUTRA NATUREZA"}});
    Abre(1);
    d->Edit1->SetText("");
    robot.ExpectMessage(ui::mtError, "Informe a Natureza de Operação!");
    d->Tributos->b_adiciona_tributacaoClick(d->b_adiciona_tributacao);
    Abre(1);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_TIPO_IMPOSTO")->AsInteger(), 1);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsInteger(), 2);
        EXPECT_TRUE(e.DBEdit1->Enabled());
        EXPECT_FALSE(e.DBEdit2->Enabled());
        EXPECT_FALSE(e.DBEdit3->Enabled());
        EXPECT_TRUE(e.DBEdit4->Enabled());
        robot.Select(*e.rtipoimposto, 1);
        robot.Select(*e.cx, 0);
        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_TIPO_TRIBUTACAO")->AsInteger(), 2);
        robot.Select(*e.cx, 2);
        robot.Replace(*e.DBEdit1, "350");
        EXPECT_EQ(e.MainTable->FieldByName("OBSERVACOES")->AsString(), "IPI OUTRAS - ART. 185");
        robot.Click(*e.B_Grava);
    });
    d->Tributos->b_adiciona_tributacaoClick(d->b_adiciona_tributacao);
    EXPECT_EQ(t.Scalar("SELECT TIPO_IMPOSTO || ' ' || CODIGO_TIPO_TRIBUTACAO || ' ' || CODIGO_NATUREZA_OPERACAO || ' ' || "
                       "ORIGEM || ' ' || OBSERVACOES FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1 "
                       "AND BASE_CALCULO = 350")
                  .Text(),
              "2 3 2102 M IPI OUTRAS - ART. 185");
    EXPECT_EQ(Numero(t.Scalar("SELECT IMPOSTO_CREDITADO + ALIQUOTA FROM KORVA_MAT.TRIBUTACAO_ENTRADA WHERE "
                               "BASE_CALCULO = 350")),
              0.0);

    // The generated ICMS line opened: nothing to edit.
    d->Tributos->AtualizaTributacoes();
    ASSERT_TRUE(d->Tributos->Q_Grid_Tributacao->Locate("ORIGEM", db::Value(std::string("A"))));
    robot.OnModal("TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f);
        EXPECT_FALSE(e.Editavel());
        for (ui::Control* c : std::initializer_list<ui::Control*>{e.DBEdit1, e.DBEdit2, e.DBEdit3, e.DBEdit4,
                                                                  e.rtipoimposto, e.cx})
            EXPECT_FALSE(c->Enabled()) << c->Name();
        robot.Click(*e.B_Sair);
    });
    d->Tributos->F_Nota_Entrada_Detalhe_Tributacao_Novo->AlteraRegistro(d->Tributos->Q_Grid_Tributacao);

    // A freight invoice: even a new line is only shown.
    Abre(2);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Tributacao_Novo&>(f);
        EXPECT_FALSE(e.DBEdit1->Enabled());
        EXPECT_FALSE(e.cx->Enabled());
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    d->Tributos->b_adiciona_tributacaoClick(d->b_adiciona_tributacao);
}

// The nature search lists the entry natures that suit the states: from outside the state only
// "FE", from inside only "DE", from abroad only "EI"; a freight invoice any entry nature. An
// exit nature is never offered. The one chosen is checked as if typed.
TEST_F(TributosNota, TheNatureSearchOffersWhatSuitsTheStates) {
    for (auto [codigo, tipo, nome] : {std::tuple{5102, "DE", "VENDA DENTRO DO ESTADO"},
                                      {6102, "FE", "VENDA FORA DO ESTADO"},
                                      {7102, "EI", "VENDA AO EXTERIOR"}})
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", codigo}, {"TIPO_NATUREZA", tipo},
                                                 {"NOME", nome}, {"OPERACAO", "S"}});
    struct Caso {
        int nota;
        const char* uf;  // the supplier's state (the company's is MS)
        const char* oferecidas;
        const char* aoAbrir;  // the lines' nature 2102 refused on opening ("" none)
    };
    const Caso casos[] = {
        {1, "SP", "2102", ""},
        {1, "MS", "1102", "Não pode utilizar esta CFOP, pois não é de Dentro do Estado!"},
        {1, "EX", "3102", "Não pode utilizar esta CFOP, pois não é Exportação/Importação !"},
        {2, "SP", "1102 3102 2102", ""},
    };
    for (const Caso& c : casos) {
        t.Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET UF = '") + c.uf + "' WHERE ID_ENTIDADE = 100");
        if (*c.aoAbrir) robot.ExpectMessage(ui::mtError, c.aoAbrir);
        Abre(c.nota);
        std::string oferecidas;
        robot.OnModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal5&>(f);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                oferecidas += (oferecidas.empty() ? "" : " ") + p.Query->Fields(1)->AsString();
            p.Query->First();
            robot.Click(*p.B_OK);
        });
        d->Tributos->SpeedButton1Click(d->SpeedButton1);
        EXPECT_EQ(oferecidas, c.oferecidas) << c.uf << " " << c.nota;
        EXPECT_EQ(d->Edit1->Text(), std::string(c.oferecidas).substr(0, 4)) << c.uf;
    }
}

// The other-tax editor's searches make the shared dialog again once the one they showed was
// freed elsewhere.
TEST_F(TributosNota, TheOtherTaxEditorSearchesAgainAfterTheirDialogWasFreed) {
    Abre(1);
    robot.OnModal("TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [&](ui::Form& f) {
        auto& e = static_cast<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo&>(f);
        // The withholding code's button shows only for a withheld tax; its handler searches all the same.
        for (auto [nome, botao] : {std::pair{"tax type", &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick},
                                   std::pair{"withholding code", &TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_CodigoRetencaoClick}}) {
            SCOPED_TRACE(nome);
            dialogs_teste::PesquisaDepoisDeLiberada(robot, F_PesquisaGlobal, "TF_PesquisaGlobal",
                                                    [&, botao = botao] { (e.*botao)(nullptr); });
        }
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*e.B_Sair);
    });
    d->Tributos->b_add_tributacaoClick(d->b_add_tributacao);
    ui::FreeAndNil(F_PesquisaGlobal);
}

}  // namespace
