// An item's social-security retentions: the base the box proposes, the tax type's rates
// (CPRB for a supplier on gross revenue), the retentions and their totals less what
// subcontractors withheld and what suspension processes left, and the processes' window.
#include <gtest/gtest.h>

#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "purchasing/items/RetencoesItem.h"
#include "purchasing/items/tests/BaseItens.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

namespace {

class RetencaoItem : public ::testing::Test, protected compras_teste::BaseItens {
protected:
    RetencaoItem() {
        // Type 1 "INSS RETIDO" of every category: 11 %, CPRB 3.5 %, 4/3/2 % for 15/20/25 years;
        // type 2 only for category 7.
        t.Insert("KORVA_FIS.TIPO_IMPOSTO",
                 {{"CODIGO_TIPO_IMPOSTO", 1}, {"DESCRICAO", "INSS RETIDO"}, {"ENTRADA", 1},
                  {"REINF_RETENCAO_PREVIDENCIARIA", 1}, {"REINF_ALIQUOTA_PRINCIPAL", 11}, {"REINF_ALIQUOTA_CPRB", 3.5},
                  {"REINF_ALIQUOTA_15_ANOS", 4}, {"REINF_ALIQUOTA_20_ANOS", 3}, {"REINF_ALIQUOTA_25_ANOS", 2}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO",
                 {{"CODIGO_TIPO_IMPOSTO", 2}, {"DESCRICAO", "INSS CONSTRUCAO"}, {"ENTRADA", 1},
                  {"REINF_RETENCAO_PREVIDENCIARIA", 1}, {"REINF_ALIQUOTA_PRINCIPAL", 11},
                  {"PERMITIR_TODAS_CATEGORIAS", 0}, {"PERMITIR_ALIQUOTAS_DIVERSAS", 1}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA", {{"CODIGO_TIPO_IMPOSTO", 2}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 7}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", 3}, {"DESCRICAO", "IRRF"}, {"ENTRADA", 1},
                                            {"REINF_RETENCAO_PREVIDENCIARIA", 0}});
        // A retention type of sales only; type 1 named for category 1 too (it needs no row).
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", 4}, {"DESCRICAO", "INSS SAIDA"}, {"ENTRADA", 0},
                                            {"REINF_RETENCAO_PREVIDENCIARIA", 1}});
        t.Insert("KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA", {{"CODIGO_TIPO_IMPOSTO", 1}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 1}});
        Abre(1);
        NovoItem();
        Material(1001);
        f->vImpostoEntradaAutomatico = false;
        Poe("VALOR_MERCADORIA", 1000);
        Poe("DESPESAS_ACESSORIAS", 30);
        Poe("DESCONTO_NOTA", 50);
    }
    void Tipo(int codigo) {
        Poe("CODIGO_TIPO_IMPOSTO", codigo);
        f->Retencoes->edtTipoImpostoExit(f->Retencoes->edtTipoImposto);
    }
    void Contribui() {
        Poe("PREV_POSSUI_CONTRIBUICAO", 1);
        f->Retencoes->chkPossuiContribuicaoClick(f->Retencoes->chkPossuiContribuicao);
    }
};

// Ticking the box fills an empty base with goods + expenses - the invoice's discount (the
// discount stays in when it is left out of the taxes); a base already typed stays; the tab
// opens its edits; a closed invoice refuses the box.
TEST_F(RetencaoItem, TheRetentionBoxProposesTheBase) {
    EXPECT_FALSE(f->Retencoes->edtPrevBaseCalculo->Enabled() && !f->Retencoes->edtPrevBaseCalculo->ReadOnly());
    Contribui();
    EXPECT_DOUBLE_EQ(N("PREV_BASE_CALCULO"), 980);
    EXPECT_TRUE(f->Retencoes->edtPrevBaseCalculo->Enabled());
    EXPECT_FALSE(f->Retencoes->edtPrevBaseCalculo->ReadOnly());
    EXPECT_TRUE(f->Retencoes->chkLiberaRetencaoPrincipal->Enabled());
    Poe("PREV_BASE_CALCULO", 0);
    Poe("NAO_CONSIDERA_DESCONTO", 1);
    Contribui();
    EXPECT_DOUBLE_EQ(N("PREV_BASE_CALCULO"), 1030);
    Poe("PREV_BASE_CALCULO", 700);
    Contribui();
    EXPECT_DOUBLE_EQ(N("PREV_BASE_CALCULO"), 700);
    // Off: the searches and "Detalhes" do nothing.
    Poe("PREV_POSSUI_CONTRIBUICAO", 0);
    f->Retencoes->chkPossuiContribuicaoClick(f->Retencoes->chkPossuiContribuicao);
    EXPECT_FALSE(f->Retencoes->btnTipoImposto->OnClick);
    EXPECT_FALSE(f->Retencoes->lblPrevProcessoPrincipal->OnClick);
    EXPECT_FALSE(f->Retencoes->edtPrevBaseCalculo->Enabled());
    q->FieldByName("SITUACAO")->SetAsString("F");
    EXPECT_TRUE(Aborta([&] { Contribui(); }));
}

// 11 % of 1,000.00 is 110.00, less 30.00 of processes 80.00; 4 % of 200.00 for 15 years is
// 8.00 less 5.00; a supplier on gross revenue gets the CPRB, 35.00; a released retention
// keeps its figure while the totals follow it.
TEST_F(RetencaoItem, TheRetentionsAndTheirTotals) {
    Contribui();
    Poe("PREV_BASE_CALCULO", 1000);
    Poe("PREV_BASE_15_ANOS", 200);
    Poe("PREV_VALOR_PROCESSO_PRINCIPAL", 30);
    Poe("PREV_VALOR_PROCESSO_ADICIONAL", 5);
    Tipo(1);
    EXPECT_EQ(f->Retencoes->txtTipoImposto->Caption(), "INSS RETIDO");
    EXPECT_DOUBLE_EQ(N("PREV_ALIQUOTA"), 11);
    EXPECT_DOUBLE_EQ(N("PREV_ALIQUOTA_20_ANOS"), 3);
    EXPECT_DOUBLE_EQ(N("PREV_RETENCAO_PRINCIPAL"), 110);
    EXPECT_DOUBLE_EQ(N("PREV_TOTAL_PRINCIPAL"), 80);
    EXPECT_DOUBLE_EQ(N("PREV_RETENCAO_ADICIONAL"), 8);
    EXPECT_DOUBLE_EQ(N("PREV_TOTAL_ADICIONAL"), 3);
    EXPECT_DOUBLE_EQ(N("PREV_TOTAL_GERAL"), 83);
    EXPECT_TRUE(f->Retencoes->edtPrincipalAliq->ReadOnly()) << "the type does not allow other rates";

    Poe("PREV_RETENCAO_SUBCONTRATADO", 10);
    f->Retencoes->edtPrevBaseCalculoExit(f->Retencoes->edtPrincipalSub);
    EXPECT_DOUBLE_EQ(N("PREV_TOTAL_PRINCIPAL"), 70);

    // Released: the typed retention stays through a recomputation; unticking restores it.
    Poe("LIBERA_RETENCAO_PRINCIPAL", 1);
    f->Retencoes->chkLiberaRetencaoPrincipalClick(f->Retencoes->chkLiberaRetencaoPrincipal);
    EXPECT_FALSE(f->Retencoes->edtPrincipalRetApurada->ReadOnly());
    Poe("PREV_RETENCAO_PRINCIPAL", 100);
    f->Retencoes->edtPrincipalRetApuradaExit(f->Retencoes->edtPrincipalRetApurada);
    f->Retencoes->edtPrevBaseCalculoExit(f->Retencoes->edtPrevBaseCalculo);
    EXPECT_DOUBLE_EQ(N("PREV_RETENCAO_PRINCIPAL"), 100);
    EXPECT_DOUBLE_EQ(N("PREV_TOTAL_PRINCIPAL"), 60);
    Poe("LIBERA_RETENCAO_PRINCIPAL", 0);
    f->Retencoes->chkLiberaRetencaoPrincipalClick(f->Retencoes->chkLiberaRetencaoPrincipal);
    EXPECT_DOUBLE_EQ(N("PREV_RETENCAO_PRINCIPAL"), 110);
    EXPECT_TRUE(f->Retencoes->edtPrincipalRetApurada->ReadOnly());

    t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET PREVIDENCIA_SOBRE_RECEITA_BRU = 1 WHERE CODIGO_FORNECEDOR = 10");
    Poe("PREV_VALOR_PROCESSO_PRINCIPAL", 0);
    Poe("PREV_RETENCAO_SUBCONTRATADO", 0);
    Tipo(1);
    EXPECT_DOUBLE_EQ(N("PREV_ALIQUOTA"), 3.5);
    EXPECT_DOUBLE_EQ(N("PREV_RETENCAO_PRINCIPAL"), 35);
    EXPECT_DOUBLE_EQ(N("PREV_TOTAL_PRINCIPAL"), 35);
}

// The tax type must be an entry retention type of every category or of the invoice's; the
// service classification must exist; neither refusal clears the code.
TEST_F(RetencaoItem, TheTaxAndServiceTypesAreChecked) {
    Contribui();
    const char* aviso = "Código tipo imposto informado não foi encontrado.\n Verifique o cadastro de Tipo Imposto!";
    for (int codigo : {2, 3, 4, 99}) {
        SCOPED_TRACE(codigo);
        robot.ExpectMessage(ui::mtWarning, aviso);
        Tipo(codigo);
        EXPECT_EQ(f->Retencoes->txtTipoImposto->Caption(), "");
        EXPECT_DOUBLE_EQ(N("CODIGO_TIPO_IMPOSTO"), codigo);
    }
    // The search offers the same types.
    ui::CreateForm<TF_PesquisaGlobal2>(ui::Application, F_PesquisaGlobal2);
    struct Libera {
        ~Libera() { ui::FreeAndNil(F_PesquisaGlobal2); }
    } libera;
    const auto oferecidos = [&] {
        std::string codigos;
        robot.OnModal("TF_PesquisaGlobal2", [&](ui::Form& janela) {
            auto& p = static_cast<TF_PesquisaGlobal2&>(janela);
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                codigos += p.Query->FieldByName("Código")->AsString() + " ";
            robot.Click(*p.B_Cancela);
        });
        f->Retencoes->btnTipoImpostoClick(f->Retencoes->btnTipoImposto);
        return codigos;
    };
    EXPECT_EQ(oferecidos(), "1 ");
    t.Exec("UPDATE KORVA_FIS.TIPO_IMPOSTO_CATEGORIA_ENTRADA SET SEQUENCIAL_CATEGORIA_ENTRADA = 1 "
           "WHERE CODIGO_TIPO_IMPOSTO = 2");
    EXPECT_EQ(oferecidos(), "1 2 ");
    Tipo(2);
    EXPECT_EQ(f->Retencoes->txtTipoImposto->Caption(), "INSS CONSTRUCAO");
    EXPECT_FALSE(f->Retencoes->edtPrincipalAliq->ReadOnly()) << "this type allows other rates";

    Poe("CODIGO_TIPO_SERVICO", 100000003);
    f->Retencoes->edtTipoServicoExit(f->Retencoes->edtTipoServico);
    EXPECT_EQ(f->Retencoes->txtTipoServico->Caption(), "Construção civil");
    Poe("CODIGO_TIPO_SERVICO", 100000099);
    robot.ExpectMessage(ui::mtWarning, "Código tipo serviço informado não foi encontrado.");
    f->Retencoes->edtTipoServicoExit(f->Retencoes->edtTipoServico);
    EXPECT_EQ(f->Retencoes->txtTipoServico->Caption(), "");
}

// The processes window: the rows of the item's retention whose process belongs to the company
// (or to its head company for a branch that is not associated); the total is their sum; a
// row with a process and no value is refused; a search given up removes the new row.
TEST_F(RetencaoItem, TheProcessWindowKeepsTheRetentionsProcesses) {
    t.Insert("KORVA_FIS.REINF_PROCESSO", {{"ID_REINF_PROCESSO", 1}, {"CODIGO_EMPRESA", 1}, {"CODIGO_TIPO_PROCESSO", 2},
                                          {"NUMERO_PROCESSO", "50012345620244036100"}});
    t.Insert("KORVA_FIS.REINF_PROCESSO", {{"ID_REINF_PROCESSO", 2}, {"CODIGO_EMPRESA", 3}, {"CODIGO_TIPO_PROCESSO", 1},
                                          {"NUMERO_PROCESSO", "10880721458202311000"}});
    t.Insert("KORVA_FIS.REINF_PROCESSO_SUSPENSAO", {{"ID_REINF_PROCESSO_SUSPENSAO", 11}, {"ID_REINF_PROCESSO", 1},
                                                    {"CODIGO_SUSPENSAO", 1}, {"CODIGO_INDICATIVO_SUSPENSAO", "01"}});
    t.Insert("KORVA_FIS.REINF_PROCESSO_SUSPENSAO", {{"ID_REINF_PROCESSO_SUSPENSAO", 12}, {"ID_REINF_PROCESSO", 2},
                                                    {"CODIGO_SUSPENSAO", 7}, {"CODIGO_INDICATIVO_SUSPENSAO", "03"}});
    for (auto [id, suspensao, tipo, valor] :
         {std::tuple{101, 11, "P", 30.0}, {102, 12, "P", 40.0}, {103, 11, "A", 5.0}, {104, 11, "P", 12.5}})
        t.Insert("KORVA_MAT.ITEM_ENTRADA_PROCESSO",
                 {{"ID_ITEM_ENTRADA_PROCESSO", id}, {"SEQUENCIAL_ITEM_ENTRADA", id == 104 ? 901 : 900},
                  {"ID_REINF_PROCESSO_SUSPENSAO", suspensao}, {"TIPO", tipo}, {"VALOR", valor}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 3}, {"CODIGO_EMPRESA_FILIAL", 2}, {"COLIGADA", 0}});
    const auto total = [&](std::int64_t empresa, const char* tipo) {
        TF_Nota_Entrada_Detalhe_Item_Processos janela(ui::Application, 900, tipo, empresa);
        janela.FormShow(&janela);
        return janela.valorTotalDosProcessos();
    };
    EXPECT_DOUBLE_EQ(total(1, "P"), 30);
    EXPECT_DOUBLE_EQ(total(1, "A"), 5);
    EXPECT_DOUBLE_EQ(total(2, "P"), 40) << "a branch reads its head company's processes";
    t.Exec("UPDATE KORVA_FIS.FILIAL SET COLIGADA = 1");
    EXPECT_DOUBLE_EQ(total(2, "P"), 0);
    EXPECT_DOUBLE_EQ(total(3, "A"), 0);

    TF_Nota_Entrada_Detalhe_Item_Processos janela(ui::Application, 900, "P", 1);
    janela.FormShow(&janela);
    const auto escolhe = [&](int linha) {
        robot.OnModal("TF_PesquisaGlobal5", [&, linha](ui::Form& p) {
            EXPECT_EQ(robot.Get<ui::DBGrid>(p, "DBGrid1").RowCount(), 2) << "each suspension once";
            if (linha < 0) {
                robot.Click(robot.Get(p, "B_Cancela"));
                return;
            }
            robot.Get<ui::DBGrid>(p, "DBGrid1").GotoRow(linha);
            robot.Click(robot.Get(p, "B_OK"));
        });
    };
    // Given up: no row added.
    escolhe(-1);
    janela.b_add_obj_custo_empenhoClick(janela.b_add_obj_custo_empenho);
    EXPECT_EQ(janela.qryItemProcesso->RecordCount(), 1);
    // Chosen without a value: refused.
    escolhe(0);
    janela.b_add_obj_custo_empenhoClick(janela.b_add_obj_custo_empenho);
    EXPECT_EQ(janela.qryItemProcesso->FieldByName("NUMERO_PROCESSO")->AsString(), "10880721458202311000");
    EXPECT_EQ(janela.qryItemProcesso->FieldByName("DESCRICAO_TIPO_PROCESSO")->AsString(), "Administrativo");
    EXPECT_EQ(janela.qryItemProcesso->FieldByName("DESCRICAO_INDICATIVO_SUSPENSAO")->AsString(),
              "Depósito Administrativo do Montante Integral");
    robot.ExpectMessage(ui::mtError, "O valor retido não foi informado");
    EXPECT_TRUE(Aborta([&] { janela.qryItemProcesso->Post(); }));
    janela.qryItemProcesso->FieldByName("VALOR")->SetAsFloat(-1);
    robot.ExpectMessage(ui::mtError, "O valor retido não foi informado");
    EXPECT_TRUE(Aborta([&] { janela.qryItemProcesso->Post(); }));
    janela.qryItemProcesso->FieldByName("VALOR")->SetAsFloat(7.25);
    janela.qryItemProcesso->Post();
    EXPECT_DOUBLE_EQ(janela.valorTotalDosProcessos(), 37.25);
    EXPECT_DOUBLE_EQ(Numero(t.Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO "
                                     "WHERE SEQUENCIAL_ITEM_ENTRADA = 900 AND TIPO = 'P'")),
                     77.25)
        << "stored at once";
    // A value changed is stored on its own row.
    janela.qryItemProcesso->First();
    janela.qryItemProcesso->Edit();
    janela.qryItemProcesso->FieldByName("VALOR")->SetAsFloat(35);
    janela.qryItemProcesso->Post();
    EXPECT_DOUBLE_EQ(Numero(t.Scalar("SELECT SUM(VALOR) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO")), 99.75);
    janela.qryItemProcesso->First();
    janela.b_exc_obj_custo_empenhoClick(janela.b_exc_obj_custo_empenho);
    EXPECT_DOUBLE_EQ(Numero(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA_PROCESSO WHERE ID_ITEM_ENTRADA_PROCESSO = 101")),
                     0);
    EXPECT_DOUBLE_EQ(janela.valorTotalDosProcessos(), 7.25);
}

}  // namespace
