// The "Multi CTe" tab's import over the CT-e of company 1's load lists: the checks before a
// window is opened, each stored on the document's own row, the window each layout goes to,
// the next document after a refusal, and the application's error handler given back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/db/Query.h"
#include "purchasing/list/MultiCteNotaEntrada.h"
#include "purchasing/list/MultiCteNotaEntrada.sql.h"
#include "shell/GlobalSessao.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using multicte::DocumentoMultiCte;
using xmlimport_teste::Fixture;

class AbaMultiCte : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;
    std::vector<std::string> abertas;  // the version each window was opened for
    std::vector<std::string> log;

    void SetUp() override {
        Cadastros();
        t.Insert("KORVA.CONFIG_KORVA", {{"INICIO_IMPOSTO_ENTRADA_AUTO", core::EncodeDate(2024, 3, 1)}});
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"MULTICTE_CATEGORIA", 6}, {"MULTICTE_COMP_CATEGORIA", 7},
                                          {"MULTICTE_CONTA_CONTABIL", 3101}, {"MULTICTE_OBJETO_CUSTO", 0}});
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 44}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3101},
                                              {"DESCRICAO", "FRETES SOBRE VENDAS"}, {"POSSUI_CENTRO_CUSTO", 0}});
        // A decoy: the same account number in another company, with cost centres.
        t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 45}, {"CODIGO_EMPRESA", 2}, {"CONTA", 3101},
                                              {"DESCRICAO", "FRETES (OUTRA)"}, {"POSSUI_CENTRO_CUSTO", 1}});
    }
    // A row of the tab, written as the multi CT-e window writes it.
    DocumentoMultiCte Linha(std::int64_t id, const char* arquivo, const char* tipo = "MultiCTe") {
        DocumentoMultiCte d;
        d.tipo = tipo;
        d.id = id;
        d.protocolo = 900 + id;
        d.xml = arquivo ? Fixture(arquivo) : std::string();
        const auto i = d.xml.find("Id=\"CTe");
        d.chave = i == std::string::npos ? "50240301543298000149570010000099991000000000" : d.xml.substr(i + 7, 44);
        d.emissao = core::EncodeDate(2024, 3, 15);
        if (d.Complementar())
            t.Insert("KORVA_VEN.MULTICTE_COMPLEMENTAR",
                     {{"ID_MULTICTE_COMPLEMENTAR", id}, {"PROTOCOLO_INTEGRACAO", d.protocolo}, {"CTE_CHAVE_ACESSO", d.chave},
                      {"CTE_DATA_EMISSAO", *d.emissao}, {"CTE_LOG_ERROS", "erro anterior"}});
        else
            t.Insert("KORVA_VEN.ITEM_MULTICTE",
                     {{"ID_ITEM_MULTICTE", id}, {"SEQUENCIAL_ROMANEIO", 1}, {"PROTOCOLO_INTEGRACAO", d.protocolo},
                      {"CTE_CHAVE_ACESSO", d.chave}, {"CTE_DATA_EMISSAO", *d.emissao}, {"CTE_LOG_ERROS", "erro anterior"}});
        return d;
    }
    std::string Erro(const DocumentoMultiCte& d) {
        const db::Value v = t.Scalar(std::string("SELECT CTE_LOG_ERROS FROM ") +
                                     (d.Complementar() ? "KORVA_VEN.MULTICTE_COMPLEMENTAR" : "KORVA_VEN.ITEM_MULTICTE") +
                                     " WHERE PROTOCOLO_INTEGRACAO = " + std::to_string(d.protocolo));
        return v.IsNull() ? std::string("<nulo>") : v.Text();
    }
    bool Importa(const DocumentoMultiCte& d) {
        return multicte::ImportaDocumentoMultiCte(
            d, 1, "MS", [this](const multicte::PedidoImportacao& p) { abertas.push_back(p.versao + "/" + std::to_string(p.categoria)); },
            [this](const std::string& l) { log.push_back(l); });
    }
};

TEST_F(AbaMultiCte, EachLayoutGoesToItsWindowAndEachRefusalStaysOnItsRow) {
    const DocumentoMultiCte v300 = Linha(1, "cte300_romaneio.xml");
    const DocumentoMultiCte v400 = Linha(2, "cte400_romaneio.xml");
    const DocumentoMultiCte v200 = Linha(3, "cte200_duas_nfe.xml");
    const DocumentoMultiCte semXml = Linha(4, nullptr);
    const DocumentoMultiCte comp = Linha(5, "cte400_complementar.xml", "MultiCTe Complementar");
    // The oldest layout is refused too: the tab never drives the oldest window.
    const DocumentoMultiCte v104 = Linha(6, "cte104_tres_documentos.xml");
    for (const auto* d : {&v300, &v400, &v200, &semXml, &comp, &v104}) Importa(*d);
    // 3.00 to the current window, 4.00 to the older one; the complementary under its own category.
    EXPECT_EQ(abertas, (std::vector<std::string>{"3.00/6", "4.00/6", "4.00/7"}));
    EXPECT_EQ(Erro(v300), "<nulo>");
    EXPECT_EQ(Erro(v400), "<nulo>");
    EXPECT_EQ(Erro(v200), "Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout "
                          "da NFe! - Chave de Acesso: " + v200.chave);
    EXPECT_EQ(Erro(v104), "Erro ao importar XML: Versão de XML não suportada! Apenas permitida versão 4.00 do layout "
                          "da NFe! - Chave de Acesso: " + v104.chave);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " +
                          v200.chave);
    EXPECT_EQ(log[1], "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de Acesso: " +
                          v104.chave);
    EXPECT_EQ(Erro(semXml), "Erro ao importar XML do CTe: Chave de Acesso: " + semXml.chave + " não encontrada!");

    // Imported already: refused as a duplicate before any window opens.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 77}, {"CODIGO_EMPRESA", 1}, {"NOTA_ENTRADA", 4571},
                                        {"CHAVE_ACESSO_NFE", v400.chave}, {"DATA_ENTRADA", core::EncodeDate(2024, 3, 18)}});
    abertas.clear();
    EXPECT_FALSE(Importa(v400));
    EXPECT_TRUE(abertas.empty());
    EXPECT_TRUE(Erro(v400).starts_with("Erro ao importar XML: Uma nota de entrada com esta chave de acesso já existe "
                                       "cadastrada no sistema"))
        << Erro(v400);
}

TEST_F(AbaMultiCte, AComplementarysRefusalIsStoredOnItsOwnRowOnly) {
    const DocumentoMultiCte refusado = Linha(7, nullptr, "MultiCTe Complementar");
    const DocumentoMultiCte outro = Linha(8, "cte400_complementar.xml", "MultiCTe Complementar");
    const DocumentoMultiCte daCarga = Linha(9, "cte400_romaneio.xml");
    EXPECT_FALSE(Importa(refusado));
    EXPECT_EQ(Erro(refusado), "Erro ao importar XML do CTe: Chave de Acesso: " + refusado.chave + " não encontrada!");
    EXPECT_EQ(Erro(outro), "erro anterior");
    EXPECT_EQ(Erro(daCarga), "erro anterior");
}

TEST_F(AbaMultiCte, TheParametersAreCheckedInTheirOrder) {
    const DocumentoMultiCte d = Linha(1, "cte400_romaneio.xml");
    struct Caso {
        const char* ajuste;
        std::string erro;
    };
    const Caso casos[] = {
        {"UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL",
         "É necessário ativar as Regras de Imposto Automático para realizar a importação do Multi Cte"},
        {"UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('16/03/2024', 'DD/MM/YYYY')",
         "Data de Emissão é \"anterior\" a data de ativação das Regras de Imposto Automático"},
        {"UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = NULL",
         "Não foi configurado uma \"Categoria de Entrada\" para a importação do Multi Cte!\rVerifique em: Parâmetros "
         "Módulo de Vendas -> Aba \"Multi CTe\" -> \"Categoria CTe\"."},
        {"UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CONTA_CONTABIL = 0",
         "Não foi configurado uma \"Conta Contábil\" para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo "
         "de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Conta Contábil\"."},
        {"UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1 WHERE CODIGO_CONTA_CONTABIL = 44",
         "Não foi configurado um \"Objeto de Custo\" para a importação do Multi Cte!\rVerifique em: Parâmetros Módulo "
         "de Vendas -> Aba \"Multi CTe\" -> Distribuição Financeira -> \"Objeto de Custo\"."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ajuste);
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('15/03/2024', 'DD/MM/YYYY')");
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_CATEGORIA = 6, MULTICTE_CONTA_CONTABIL = 3101");
        t.Exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0 WHERE CODIGO_CONTA_CONTABIL = 44");
        // Issued on the rules' first day: taken.
        abertas.clear();
        EXPECT_TRUE(Importa(d));
        EXPECT_EQ(abertas.size(), 1u);
        t.Exec(c.ajuste);
        abertas.clear();
        EXPECT_FALSE(Importa(d));
        EXPECT_TRUE(abertas.empty());
        EXPECT_EQ(Erro(d), c.erro);
    }
}

TEST_F(AbaMultiCte, AnErrorAfterTheRunStillReachesTheErrorWindow) {
    std::vector<std::string> janelaErro;
    ui::Application->OnException = [&](ui::Component*, const std::exception& e) { janelaErro.push_back(e.what()); };
    const DocumentoMultiCte d = Linha(1, "cte400_romaneio.xml");
    // Inside the run an unhandled error is the document's; a failing window is stored too.
    multicte::ImportaDocumentoMultiCte(
        d, 1, "MS",
        [&](const multicte::PedidoImportacao&) {
            ui::Application->HandleException(nullptr, core::Exception("erro no meio"));
            EXPECT_EQ(Erro(d), "erro no meio");
            throw core::Exception("Importação não realizada!\r\rOperation aborted");
        },
        nullptr);
    EXPECT_EQ(Erro(d), "Importação não realizada!\r\rOperation aborted");
    // A 3.00 goes to the current window, unseen and silent, no box: it decides the entry-tax
    // rules again when the entry date is typed (the older one decided at its show), and
    // this register has no ICMS rule.
    const DocumentoMultiCte v300 = Linha(2, "cte300_romaneio.xml");
    EXPECT_FALSE(multicte::ImportaDocumentoMultiCte(v300, 1, "MS", multicte::JanelasImportacao(nullptr), nullptr));
    EXPECT_TRUE(Erro(v300).starts_with("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rNão foi "
                                       "encontrado uma Regra"))
        << Erro(v300);
    EXPECT_TRUE(janelaErro.empty());
    ui::Application->HandleException(nullptr, core::Exception("depois"));
    EXPECT_EQ(janelaErro, (std::vector<std::string>{"depois"}));
    ui::Application->OnException = nullptr;
}

}  // namespace

namespace {

// The real windows: a CT-e 4.00 goes to the older window, which shows its boxes even unseen;
// the save's refusal is stored on the row.
TEST_F(AbaMultiCte, TheRealWindowsTakeTheirLayoutsAndTheirRefusalsAreStored) {
    const DocumentoMultiCte d = Linha(1, "cte400_romaneio.xml");
    robot.ExpectMessageContaining("Existe campo Para");
    EXPECT_FALSE(multicte::ImportaDocumentoMultiCte(d, 1, "MS", multicte::JanelasImportacao(nullptr), nullptr));
    EXPECT_EQ(Erro(d), "Importação não realizada!\r\rOperation aborted");
    // A 3.00 goes to the current window, unseen and silent, no box: it decides the entry-tax
    // rules again when the entry date is typed (the older one decided at its show), and
    // this register has no ICMS rule.
    const DocumentoMultiCte v300 = Linha(2, "cte300_romaneio.xml");
    EXPECT_FALSE(multicte::ImportaDocumentoMultiCte(v300, 1, "MS", multicte::JanelasImportacao(nullptr), nullptr));
    EXPECT_TRUE(Erro(v300).starts_with("Ocorreu um erro ao buscar as Regras de Impostos de ICMS: \rNão foi "
                                       "encontrado uma Regra"))
        << Erro(v300);
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA").Integer(), 0);
}

}  // namespace

namespace {

// The parameters: the company's own row first, else the row of the company it is a branch
// of; the account by its number in that company, the cost object by its code.
TEST_F(AbaMultiCte, TheParametersAreTheCompanysOrItsHeadCompanys) {
    // Decoys first, so a lost condition finds them: another account of company 1 and the
    // company's own cost objects.
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 40}, {"CODIGO_EMPRESA", 1}, {"CONTA", 1101},
                                          {"DESCRICAO", "CAIXA"}, {"POSSUI_CENTRO_CUSTO", 1}});
    t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = 45");
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 39}, {"CODIGO_EMPRESA", 2}, {"CONTA", 3101},
                                          {"DESCRICAO", "FRETES (OUTRA)"}, {"POSSUI_CENTRO_CUSTO", 1}});
    t.Exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL WHERE CODIGO_CONTA_CONTABIL = 44");
    t.Insert("KORVA_FIS.CONTA_CONTABIL", {{"CODIGO_CONTA_CONTABIL", 44}, {"CODIGO_EMPRESA", 1}, {"CONTA", 3101},
                                          {"DESCRICAO", "FRETES SOBRE VENDAS"}, {"POSSUI_CENTRO_CUSTO", 0}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 1}, {"DESCRICAO", "ADMINISTRACAO"}});
    t.Insert("KORVA_GER.OBJETO_CUSTO", {{"CODIGO_OBJETO_CUSTO", 2}, {"DESCRICAO", "EXPEDICAO"}});
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET MULTICTE_OBJETO_CUSTO = 2 WHERE CODIGO_EMPRESA = 1");
    // 3 is a branch of 1 without parameters of its own; 4 a branch with its own; 5 no branch.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 4}, {"MULTICTE_CATEGORIA", 8}});
    for (int filial : {3, 4}) t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_FILIAL", filial}});
    t.Insert("KORVA_FIS.FILIAL", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_FILIAL", 6}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"MULTICTE_CATEGORIA", 9}});

    for (std::int64_t empresa : {1, 3}) {
        SCOPED_TRACE(empresa);
        const multicte::ParametroMultiCte p = multicte::LeParametroMultiCte(empresa);
        EXPECT_EQ(p.categoria, 6);
        EXPECT_EQ(p.categoriaComplementar, 7);
        EXPECT_EQ(p.contaContabil, 3101);
        EXPECT_EQ(p.conta, 3101);
        EXPECT_EQ(p.descricaoConta, "FRETES SOBRE VENDAS");
        EXPECT_EQ(p.possuiCentroCusto, 0);
        EXPECT_EQ(p.objetoCusto, 2);
        EXPECT_EQ(p.descricaoObjetoCusto, "EXPEDICAO");
    }
    // One row for the company: the account of its own number, not the other company's.
    auto q = NovaQuery(MultiCteNotaEntrada_sql::Q_ParametroMultiCte);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(multicte::LeParametroMultiCte(4).categoria, 8);
    EXPECT_EQ(multicte::LeParametroMultiCte(5).categoria, 0);
}

}  // namespace

#include "purchasing/tests/BaseCompras.h"

namespace {

// The tab's grid header: the CT-e's own columns under "Multi CTe", its invoice's under
// "Nota Entrada".
class AbaMultiCteGrade : public ::testing::Test, protected compras_teste::BaseCompras {
protected:
    void TearDown() override { ui::FreeAndNil(F_Nota_Entrada_Novo); }
};

TEST_F(AbaMultiCteGrade, TheDocumentsAndTheirInvoicesSitUnderTheirBands) {
    TF_Nota_Entrada_Novo* l = Lista();
    std::vector<std::string> cabecalho;
    for (const auto& b : l->view_MultiCTE->BandLayout()) {
        std::string linha = b.band->Caption() + ":";
        for (const ui::GridColumn* c : b.columns) linha += " " + c->Caption();
        cabecalho.push_back(linha);
    }
    EXPECT_EQ(cabecalho, (std::vector<std::string>{
                             "Multi CTe: Documento Série Chave de Acesso Data Emissão Erro Situação Tipo",
                             "Nota Entrada: Série Documento Data Emissão"}));
}

}  // namespace
