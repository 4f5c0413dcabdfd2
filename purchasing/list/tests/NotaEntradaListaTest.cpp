// The purchase-invoice list: the window refused by its setting, what show sets up (period,
// captions and colours, the connection's mark), the rows the list chooses, the refused
// deletion, and the search bar on every tab.
#include <gtest/gtest.h>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "purchasing/list/PesquisaNotaEntrada.h"
#include "purchasing/tests/BaseCompras.h"

namespace {

using compras_teste::Dia;

class NotaEntradaLista : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    void TearDown() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }
};

TEST_F(NotaEntradaLista, SettingOffRefusesTheWindowAndShowAndDestroyDoNothing) {
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET ATIVA_NOTA_ENTRADA_UNIFICADA = 0");
    robot.ExpectMessage(ui::mtError,
                        "É necessário configurar o sistema para ativar a utilização da tela! Ative o parâmetro "
                        "\"Ativa Nota de Entrada Unificada\" nas Configurações do Sistema!\" ");
    auto* l = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
    EXPECT_FALSE(l->vAtivaCadNotaEntrada);
    EXPECT_EQ(l->Detalhe(), nullptr);
    // The close request is taken as soon as the window shows.
    EXPECT_EQ(l->ShowModal(), ui::mrCancel);
    EXPECT_FALSE(l->Q_Nota_Entrada->Active());
    EXPECT_TRUE(Marca().IsNull());
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    EXPECT_TRUE(Marca().IsNull());
}

TEST_F(NotaEntradaLista, ShowSetsThePeriodCaptionsColoursAndTheMarkAndDestroyClearsIt) {
    t.Insert("KORVA_NFE.SITUACAO_TELA", {{"SITUACAO", "D"}, {"DESCRICAO", "* Em Digitação"}, {"COR_LABEL", "clGreen"}});
    t.Insert("KORVA_NFE.SITUACAO_TELA", {{"SITUACAO", "I"}, {"DESCRICAO", "* Inconsistentes"}, {"COR_LABEL", "clRed"}});
    t.Insert("KORVA_NFE.SITUACAO_TELA", {{"SITUACAO", "F"}, {"DESCRICAO", "* Fechadas"}, {"COR_LABEL", "$00FF0000"}});
    Nota(1, {{"SITUACAO", "A"}});
    Nota(2, {{"SITUACAO", "D"}});
    TF_Nota_Entrada_Novo* l = Lista();
    // 60 days before 13/03/2024 (29 in February of a leap year, 31 in January): 13/01/2024.
    EXPECT_EQ(l->DataInicialEd->Date(), Dia(13, 1));
    EXPECT_EQ(l->DataFinalEd->Date(), Dia(13, 3));
    EXPECT_EQ(l->cxDataInicial->Date(), Dia(13, 3));
    EXPECT_EQ(l->cxDataFinalMultiCTE->Date(), Dia(13, 3));
    EXPECT_EQ(l->CkbAbertas->Caption(), "* Em Digitação");
    EXPECT_EQ(l->CkbAbertas->Font().Color, ui::clGreen);
    EXPECT_EQ(l->CkbDivergentes->Caption(), "* Inconsistentes");
    EXPECT_EQ(l->CkbDivergentes->Font().Color, ui::clRed);
    EXPECT_EQ(l->CkbFechadas->Font().Color, ui::clBlue);
    // A code without a row keeps the form's caption.
    EXPECT_EQ(l->CkbCanceladas->Caption(), "* Canceladas");
    EXPECT_EQ(l->ComboCampo->ItemIndex(), 0);
    EXPECT_EQ(l->EmpresaPosicionada(), 1);
    EXPECT_EQ(Numero(Marca()), 1);
    // Each row's text takes the colour of its situation's box.
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2));
    ui::CellStyle s;
    l->view_NotasEntradaCustomDrawCell(l, nullptr, s);
    EXPECT_EQ(s.fontColor, ui::clRed);
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
    l->view_NotasEntradaCustomDrawCell(l, nullptr, s);
    EXPECT_EQ(s.fontColor, ui::clGreen);
    ui::FreeAndNil(F_Nota_Entrada_Novo);
    EXPECT_EQ(Numero(Marca()), 0);
}

TEST_F(NotaEntradaLista, TheListChoosesTheCompanysInvoicesOfThePeriodSituationsAndCategories) {
    struct Caso {
        int chave;
        testing_db::Row colunas;
        bool listada;
        const char* porque;
    };
    const Caso casos[] = {
        {1, {}, true, "open, in the period"},
        {2, {{"SITUACAO", "D"}}, true, "divergent"},
        {3, {{"SITUACAO", "V"}}, true, "warnings"},
        {4, {{"SITUACAO", "O"}}, true, "awaiting analysis"},
        {5, {{"SITUACAO", "L"}}, true, "analysed"},
        {6, {{"SITUACAO", "F"}}, false, "closed"},
        {7, {{"SITUACAO", "C"}}, false, "cancelled"},
        {8, {{"SITUACAO", "R"}}, false, "denied"},
        {9, {{"SITUACAO", "D"}, {"DATA_BAIXA_DIVERGENCIA", Dia(11, 3)}}, false, "divergences written off count as closed"},
        {10, {{"DATA_ENTRADA", Dia(12, 1)}}, false, "entered the day before the period"},
        {11, {{"DATA_ENTRADA", Dia(13, 1)}}, true, "entered on the period's first day"},
        {12, {{"CODIGO_EMPRESA", 2}}, false, "another company"},
        {13, {{"ORIGEM", "X"}}, false, "an origin the list does not show"},
        {14, {{"ORIGEM", "A"}}, true, "origin A"},
        {15, {}, false, "the invoice of a customer's claim"},
        {16, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}}, false, "a category the user is not given"},
        {17, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}}, true, "a restricted category given to the user"},
        {18, {{"SEQUENCIAL_CATEGORIA_ENTRADA", 99}}, false, "no category"},
    };
    for (const Caso& c : casos) Nota(c.chave, c.colunas);
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE", {{"ID_DEVOLUCAO_CLIENTE", 1}, {"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA",
             {{"ID_DEVOLUCAO_CLIENTE_NOTA", 1}, {"ID_DEVOLUCAO_CLIENTE", 1}, {"SEQUENCIAL_NOTA_ENTRADA", 15}});
    // Category 4 is given to another user only; category 6 to the session's user.
    Categoria(6, "COMPRA RESTRITA DO USUARIO", {{"ID_MODELO_DOCUMENTO_EFD", 1}, {"UTILIZA_PERMISSAO_USUARIO", 1}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 4}, {"USUARIO", "OUTRO"}});
    t.Insert("KORVA_MAT.CATEGORIA_ENTRADA_USUARIO", {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"USUARIO", usuario}});
    TF_Nota_Entrada_Novo* l = Lista();
    const std::vector<int> listadas = Chaves(l->Q_Nota_Entrada);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porque);
        EXPECT_EQ(std::count(listadas.begin(), listadas.end(), c.chave), c.listada ? 1 : 0) << c.chave;
    }
    // Ticking "* Fechadas" lists the closed and the written-off ones.
    l->CkbFechadas->SetChecked(true);
    l->btnLocalizaClick(l->btnLocaliza);
    const std::vector<int> comFechadas = Chaves(l->Q_Nota_Entrada);
    EXPECT_EQ(std::count(comFechadas.begin(), comFechadas.end(), 6), 1);
    EXPECT_EQ(std::count(comFechadas.begin(), comFechadas.end(), 9), 1);
    EXPECT_EQ(std::count(comFechadas.begin(), comFechadas.end(), 7), 0);
    // "<Todas>" lists every permitted company's invoices.
    l->Combo_Empresa->SetKeyValue(db::Value(0));
    l->Combo_EmpresaCloseUp(l->Combo_Empresa);
    const std::vector<int> todas = Chaves(l->Q_Nota_Entrada);
    EXPECT_EQ(std::count(todas.begin(), todas.end(), 12), 1);
}

TEST_F(NotaEntradaLista, AnInvoiceThatDeliversPurchaseOrdersIsNotDeleted) {
    Nota(1);
    Nota(2);
    t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
             {{"SEQUENCIAL_NOTA_ENTRADA", 1}, {"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 77}});
    TF_Nota_Entrada_Novo* l = Lista();
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(1));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    robot.ExpectMessage(ui::mtError,
                        "NÃO FOI POSSÍVEL EXCLUIR A NOTA PORQUE POSSUI ORDEM DE COMPRA. EXCLUA A ORDEM DE COMPRA "
                        "ANTES DE EXCLUIR A NOTA");
    try {
        l->B_ExcluiClick(l->B_Exclui);
    } catch (const core::EAbort&) {}
    EXPECT_EQ(Contagem("SEQUENCIAL_NOTA_ENTRADA = 1"), 1);
    // One without orders goes.
    l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(2));
    robot.ExpectMessage(ui::mtConfirmation, "Deseja excluir registro?", ui::mrYes);
    l->B_ExcluiClick(l->B_Exclui);
    EXPECT_EQ(Contagem("SEQUENCIAL_NOTA_ENTRADA = 2"), 0);
    EXPECT_EQ(Contagem(), 1);
}

TEST_F(NotaEntradaLista, NewWithEveryCompanyIsRefused) {
    TF_Nota_Entrada_Novo* l = Lista();
    l->Combo_Empresa->SetKeyValue(db::Value(0));
    l->Combo_EmpresaCloseUp(l->Combo_Empresa);
    robot.ExpectMessage("Empresa não foi selecionada.");
    l->B_NovoClick(l->B_Novo);
    // The list goes back to the session's company.
    EXPECT_EQ(l->EmpresaPosicionada(), 1);
}

// ---- the search bar ----

const std::string kChave4 = "35240311222333000181550010000050041000000047";

class PesquisaLista : public NotaEntradaLista {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    void SetUp() override {
        Nota(1, {{"CHAVE_ACESSO_NFE", "35240311222333000181550010000050011000000011"}});
        Nota(2, {{"CODIGO_FORNECEDOR", 13}, {"NOTA_ENTRADA", 6002}});
        Nota(3, {{"NOTA_ENTRADA", 5123}});
        // Outside the period and closed, found by its key only.
        Nota(4, {{"DATA_ENTRADA", Dia(2, 1, 2023)}, {"SITUACAO", "F"}, {"CHAVE_ACESSO_NFE", kChave4}});
        Nota(5, {{"CODIGO_FORNECEDOR", 11}, {"NOTA_ENTRADA", 7005}});
        l = Lista();
    }
    std::vector<int> Busca(compras::Campo campo, compras::Operador operador, const std::string& texto) {
        l->ComboCampo->SetItemIndex(static_cast<int>(campo));
        l->ComboOperador->SetItemIndex(static_cast<int>(operador));
        l->Word_Search->SetText(texto);
        l->btnLocalizaClick(l->btnLocaliza);
        return Chaves(l->Q_Nota_Entrada);
    }
};

TEST_F(PesquisaLista, EachFieldAndOperatorFindsItsRows) {
    using C = compras::Campo;
    using O = compras::Operador;
    struct Caso {
        C campo;
        O operador;
        std::string texto;
        std::vector<int> achadas;
    };
    const Caso casos[] = {
        {C::Documento, O::Igual, "5001", {1}},
        {C::Documento, O::Maior, "5123", {2, 5}},
        {C::Documento, O::MenorIgual, "5122", {1}},
        {C::Documento, O::Diferente, "5001", {2, 3, 5}},
        {C::Documento, O::Iniciado, "500", {1}},
        {C::Documento, O::Finalizado, "23", {3}},
        {C::Documento, O::Contendo, "00", {1, 2, 5}},
        {C::Documento, O::Igual, "  ", {1, 2, 3, 5}},
        {C::CodigoEmitente, O::Igual, "13", {2}},
        {C::CpfCnpjEmitente, O::Igual, "11.222.333/0001-81", {1, 3}},
        {C::CpfCnpjEmitente, O::Iniciado, "0234", {5}},
        {C::NomeEmitente, O::Contendo, "D'AVILA = CIA", {2}},
        {C::NomeEmitente, O::Igual, "D'AVILA = CIA LTDA", {2}},
        {C::NomeEmitente, O::Igual, "X' OR '1'='1", {}},
        {C::NomeEmitente, O::Finalizado, "PARADO LTDA", {5}},
        // A key search lists the invoice whatever its date and situation.
        {C::ChaveAcesso, O::Igual, "3524 0311 2223 3300 0181 5500 1000 0050 0410 0000 0047", {4}},
        {C::ChaveAcesso, O::Contendo, "0000050011", {1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(Busca(c.campo, c.operador, c.texto), c.achadas);
        // The typed text is bound, never part of the statement.
        if (!core::Trim(c.texto).empty()) {
            EXPECT_EQ(l->Q_Nota_Entrada->SQL().Text().find(core::Trim(c.texto)), std::string::npos);
        }
    }
}

TEST_F(PesquisaLista, ALetterInANumberFieldIsRefusedNamingTheField) {
    for (auto [campo, nome] : {std::pair{compras::Campo::Documento, "Documento"},
                               std::pair{compras::Campo::CodigoEmitente, "Código Emitente"}}) {
        SCOPED_TRACE(nome);
        robot.ExpectMessage(std::string("Conteúdo digitado é inválido para pesquisar o campo \"") + nome + "\".");
        EXPECT_THROW(Busca(campo, compras::Operador::Igual, "12A"), core::EAbort);
        EXPECT_FALSE(l->Q_Nota_Entrada->Active());
    }
}

TEST_F(PesquisaLista, TheOtherTabsRefuseEveryCompanyAndSearchTheirOwnDocuments) {
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 1}, {"CODIGO_EMPRESA", 1}, {"NNF", 881},
                                               {"CNPJ_EMITENTE", "11222333000181"}, {"NOME_EMITENTE", "FRIGOSUL"},
                                               {"DATA_EMISSAO", Dia(13, 3)}, {"CHAVE", kChave4}});
    t.Insert("KORVA_FIS.MDE_CONSULTARETORNO", {{"ID_MDE_CONSULTARETORNO", 2}, {"CODIGO_EMPRESA", 1}, {"NNF", 882},
                                               {"CNPJ_EMITENTE", "02345678000131"}, {"NOME_EMITENTE", "CURTUME"},
                                               {"DATA_EMISSAO", Dia(1, 3)}});
    l->pgPrincipal->SetActivePage(l->tsImportacaoXML);
    l->Combo_Empresa->SetKeyValue(db::Value(0));
    l->Q_Empresa->Locate("CODIGO_EMPRESA", db::Value(0));
    robot.ExpectMessage("Empresa não foi selecionada.");
    EXPECT_THROW(l->btnLocalizaClick(l->btnLocaliza), core::EAbort);
    EXPECT_EQ(l->EmpresaPosicionada(), 1);
    // Today's documents; a key whatever its date.
    l->btnLocalizaClick(l->btnLocaliza);
    EXPECT_EQ(l->Q_ImportaXML->RecordCount(), 1);
    l->ComboCampo->SetItemIndex(static_cast<int>(compras::Campo::CpfCnpjEmitente));
    l->Word_Search->SetText("02.345.678/0001-31");
    l->cxDataInicial->SetDate(Dia(1, 3));
    l->btnLocalizaClick(l->btnLocaliza);
    ASSERT_EQ(l->Q_ImportaXML->RecordCount(), 1);
    EXPECT_EQ(l->Q_ImportaXML->FieldByName("NNF")->AsInteger(), 882);
}

}  // namespace
