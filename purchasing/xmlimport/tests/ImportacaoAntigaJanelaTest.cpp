// The oldest layouts' import window (NF-e 2.00, CT-e 1.04) driven as its opener drives it: the
// load's issuer by CNPJ only and the CT-e's carried documents, the grid's refusals, the
// purchase orders' items, and the save: the titles against the items, the grouped item, the
// credited IPI and the average cost worked again after the commit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>
#include <string>

#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchasing/xmlimport/tests/JanelaAntigaTeste.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "testing/supplier_xml/BaseImportacao.h"
#include "testing/supplier_xml/DocumentosTeste.h"
#include "testing/ui/Robot.h"

namespace {

using core::Currency;
using Janela = TF_Nota_Entrada_DE_PARA_Produtos;

class ImportacaoAntigaJanela : public ::testing::Test, protected xmlimport_teste::BaseImportacao {
protected:
    uitest::Robot robot;

    void SetUp() override { Cadastros(); }

    std::unique_ptr<Janela> Abre(const std::string& arquivo, const char* especie, std::int64_t fornecedor = 0) {
        return xmlimport_teste::AbreJanelaAntiga(arquivo, especie, fornecedor);
    }
    static void Categoria(Janela& f, const char* categoria) { xmlimport_teste::CategoriaJanelaAntiga(f, categoria); }
    static void Titulo(Janela& f, const char* valor) { xmlimport_teste::TituloJanelaAntiga(f, valor); }
    std::int64_t Conta(const std::string& sql) { return t.Scalar(sql).Integer(); }
    double Numero(const std::string& sql) {
        const db::Value v = t.Scalar(sql);
        return v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
    }
};

TEST_F(ImportacaoAntigaJanela, NFe200KeepsTheSecondVolumeAndShowsItsOrders) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    EXPECT_EQ(f->vTipoDocumento, "NFe");
    EXPECT_EQ(f->codigo_fornecedor, 10);
    EXPECT_EQ(f->L_Remetente->Caption(), "EMBALAGENS SERRA AZUL LTDA");
    EXPECT_EQ(f->EspVol, "FARDO");
    EXPECT_EQ(f->PesoBruto, "21.000");
    EXPECT_TRUE(f->tabItensCompra->TabVisible());
    EXPECT_TRUE(f->Memo_OrdemCompra->Visible());
    EXPECT_FALSE(f->grpDocReferenciados->Visible());
    EXPECT_EQ(f->RxMTitulos->RecordCount(), 1);
    EXPECT_TRUE(f->RxMemoryData->IsEmpty());
    Categoria(*f, "5");
    db::DataSet& g = *f->RxMemoryData;
    ASSERT_EQ(g.RecordCount(), 2);
    g.First();
    EXPECT_EQ(g.FieldByName("ProdutoPara")->AsString(), "1001");
    EXPECT_EQ(g.FieldByName("CfopPara")->AsString(), "2101");
    EXPECT_EQ(g.FieldByName("IpiDe")->AsString(), "50");
    EXPECT_EQ(g.FieldByName("IpiPara")->AsString(), "050");
    // Twelve units a box: 3 boxes are 36.
    EXPECT_DOUBLE_EQ(g.FieldByName("QuantidadeConvertida")->AsFloat(), 36.0);
}

TEST_F(ImportacaoAntigaJanela, AnIssuerWithACpfIsFoundOnlyByItsSupplierCode) {
    t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 701}, {"NOME", "JOAO BATISTA"}, {"UF", "MS"},
                                    {"CPF_CNPJ", "12345678909"}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 30}, {"ID_ENTIDADE", 701}, {"CGC", "12345678909"}});
    robot.ExpectMessage("Entidade não cadastrada");
    EXPECT_THROW(Abre("nfe200_emitente_cpf.xml", "NFE"), core::EAbort);
    auto f = Abre("nfe200_emitente_cpf.xml", "NFE", 30);
    EXPECT_EQ(f->CNPJEmitente, "");
    EXPECT_EQ(f->L_Remetente->Caption(), "JOAO BATISTA");
}

TEST_F(ImportacaoAntigaJanela, CTe104CarriesThreeDocumentsAndItsComponentsGetIpi053) {
    // Category 6 learned a PARA for another IPI situation only.
    t.Insert("KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
             {{"SEQUENCIAL_CATEGORIA_ENTRADA", 6}, {"CODIGO_SITUACAO_IPI_DE", "050"}, {"CODIGO_SITUACAO_IPI_PARA", "050"}});
    auto f = Abre("cte104_tres_documentos.xml", "CTE");
    EXPECT_EQ(f->vTipoDocumento, "CTe");
    EXPECT_FALSE(f->tabItensCompra->TabVisible());
    EXPECT_TRUE(f->grpDocReferenciados->Visible());
    db::DataSet& d = *f->RxMemoryDocRelacionados;
    ASSERT_EQ(d.RecordCount(), 3);
    std::vector<std::string> especies;
    for (d.First(); !d.Eof(); d.Next()) especies.push_back(d.FieldByName("especie")->AsString());
    EXPECT_NE(std::find(especies.begin(), especies.end(), "NFP"), especies.end());
    EXPECT_NE(std::find(especies.begin(), especies.end(), "NF"), especies.end());
    Categoria(*f, "6");
    EXPECT_EQ(f->lblCategoria->Caption(), "FRETE SOBRE COMPRAS");
    db::DataSet& g = *f->RxMemoryData;
    ASSERT_EQ(g.RecordCount(), 2);
    for (g.First(); !g.Eof(); g.Next()) {
        EXPECT_EQ(g.FieldByName("IpiDe")->AsString(), "053");
        EXPECT_EQ(g.FieldByName("IpiPara")->AsString(), "");
        EXPECT_EQ(g.FieldByName("ProdutoPara")->AsString(), "");
    }
    // A category that learned a PARA for "053" gives it to every component.
    f.reset();
    auto c5 = Abre("cte104_tres_documentos.xml", "CTE");
    Categoria(*c5, "5");
    db::DataSet& g5 = *c5->RxMemoryData;
    for (g5.First(); !g5.Eof(); g5.Next()) {
        EXPECT_EQ(g5.FieldByName("IpiDe")->AsString(), "053");
        EXPECT_EQ(g5.FieldByName("IpiPara")->AsString(), "053");
    }
}

TEST_F(ImportacaoAntigaJanela, AnUnregisteredCodeShowsItsBoxAndKeepsTheOldValue) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    db::DataSet& g = *f->RxMemoryData;
    g.First();
    g.Edit();
    struct Caso {
        const char *campo, *valor, *caption, *mensagem, *antes;
    };
    for (const Caso c : {Caso{"IpiPara", "099", "IPI", "IPI inválido.", "050"},
                         {"IcmsPara", "077", "ICMS", "ICMS inválido.", "000"},
                         {"CofinsPara", "99", "PIS/COFINS", "PIS/Cofins inválido.", "70"},
                         // Not registered, and registered for entries from the same state only.
                         {"CfopPara", "2999", "CFOP", "CFOP inválido.", "2101"},
                         {"CfopPara", "1999", "CFOP", "CFOP inválido.", "2101"}}) {
        robot.ExpectMessage(ui::mtInformation, c.mensagem);
        EXPECT_THROW(g.FieldByName(c.campo)->SetAsString(c.valor), core::EAbort) << c.campo;
        EXPECT_EQ(g.FieldByName(c.campo)->AsString(), c.antes) << c.campo;
        // Each box says in its caption which code was refused.
        ASSERT_FALSE(robot.Messages().empty());
        EXPECT_EQ(robot.Messages().back().caption, c.caption) << c.campo;
    }
    g.Cancel();
}

TEST_F(ImportacaoAntigaJanela, TypedOrdersListTheirItems) {
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 15}, {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 10}});
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 16}, {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 10}});
    for (auto [ordem, material, valor] : {std::tuple{15, 1001, 50.0}, {15, 1003, 8.0}, {16, 1000, 99.0}})
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem},
                                           {"SEQUENCIAL_ITEM_COMPRA", material}, {"CODIGO_MATERIAL", material},
                                           {"QUANTIDADE", 5}, {"VALOR_UNITARIO", valor / 5}, {"VALOR_TOTAL", valor}});
    // Orders of another company and of another supplier are not offered.
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 17}, {"CODIGO_EMPRESA", 2},
                                        {"CODIGO_FORNECEDOR", 10}});
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", 18}, {"CODIGO_EMPRESA", 1},
                                        {"CODIGO_FORNECEDOR", 20}});
    // Last year's order of the same number is another order.
    t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 15}, {"CODIGO_EMPRESA", 2},
                                        {"CODIGO_FORNECEDOR", 20}});
    t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2023}, {"NUMERO_ORDEM_COMPRA", 15}, {"SEQUENCIAL_ITEM_COMPRA", 1},
                                       {"CODIGO_MATERIAL", 1002}, {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 7.0},
                                       {"VALOR_TOTAL", 7.0}});
    // Another key list holds the other order: not this tab's.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (7, '2024/16')");
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    std::vector<std::string> oferecidas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(d).Query;
        for (q.First(); !q.Eof(); q.Next()) oferecidas.push_back(q.Fields(0)->AsString());
        q.First();
        robot.Click(robot.Get<ui::Control>(d, "B_OK"));
    });
    f->B_OrdemCompraClick(f->B_OrdemCompra);
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"2024/15", "2024/16"}));
    db::DataSet& q = *f->qryItensCompra;
    ASSERT_EQ(q.RecordCount(), 2);
    q.First();
    EXPECT_EQ(q.FieldByName("ORDEM_COMPRA")->AsString(), "2024/15");
    EXPECT_EQ(q.FieldByName("CODIGO_MATERIAL")->AsInteger(), 1001);
    EXPECT_EQ(q.FieldByName("DESCRICAO_MATERIAL")->AsString(), "CAIXA PAPELAO 40X30 PARDA");
    EXPECT_EQ(f->OrdensCompra(), std::vector<std::string>{"2024/15"});
    f->B_LimpaOCClick(f->B_LimpaOC);
    EXPECT_EQ(f->qryItensCompra->RecordCount(), 0);
}

TEST_F(ImportacaoAntigaJanela, TheTypedOrdersDecideTheRowsDirectApplication) {
    // 2024/15 is a direct order buying the boxes for direct application; last year's 2023/15
    // bought them for stock, and 2024/16 buys only the tape.
    auto ordem = [&](int ano, int numero) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}, {"DIRETA", 1}});
    };
    int sequencia = 0;
    auto item = [&](int ano, int numero, int material, const char* aplicacao) {
        ++sequencia;
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero},
                                           {"SEQUENCIAL_ITEM_COMPRA", sequencia}, {"ID_ITEM_COMPRA", sequencia},
                                           {"CODIGO_MATERIAL", material}, {"TIPO_APLICACAO", aplicacao},
                                           {"VALOR_TOTAL", 100.0}});
    };
    ordem(2024, 15);
    item(2024, 15, 1001, "A");
    ordem(2023, 15);
    item(2023, 15, 1001, "E");
    ordem(2024, 16);
    item(2024, 16, 1003, "A");
    auto aplicacao = [](Janela& f) {
        db::DataSet& g = *f.RxMemoryData;
        g.First();
        EXPECT_EQ(g.FieldByName("ProdutoPara")->AsString(), "1001");
        return g.FieldByName("AplicacaoDireta")->AsInteger();
    };
    {
        // Typed after the rows were built: the current row follows the order.
        auto f = Abre("nfe200_dois_itens.xml", "NFE");
        Categoria(*f, "5");
        EXPECT_EQ(aplicacao(*f), 0);
        f->AdicionaOrdemCompra("2024/16");
        EXPECT_EQ(aplicacao(*f), 0);
        f->AdicionaOrdemCompra("2024/15");
        EXPECT_EQ(aplicacao(*f), 1);
        db::DataSet& g = *f->RxMemoryData;
        auto escreveMaterial = [&g] {
            g.Edit();
            g.FieldByName("ProdutoPara")->SetAsString("1003");
            g.FieldByName("ProdutoPara")->SetAsString("1001");
            g.Post();
        };
        // The material written again follows the typed order too.
        escreveMaterial();
        EXPECT_EQ(aplicacao(*f), 1);
        // Cleared, the rows keep what they have; the material written again takes its own rule.
        f->B_LimpaOCClick(f->B_LimpaOC);
        EXPECT_EQ(aplicacao(*f), 1);
        escreveMaterial();
        EXPECT_EQ(aplicacao(*f), 0);
    }
    {
        // Typed before the category: the rows are built following it.
        auto f = Abre("nfe200_dois_itens.xml", "NFE");
        f->AdicionaOrdemCompra("2024/15");
        Categoria(*f, "5");
        EXPECT_EQ(aplicacao(*f), 1);
    }
}

TEST_F(ImportacaoAntigaJanela, EachCreditOfAnItemAsksForTheAverageCost) {
    // Invoice 2's item credits everything; invoice 1's items credit one tax each, or none.
    const char* const creditos[] = {"CREDITA_IPI", "CREDITA_ICMS", "CREDITA_ICMS_ST", "CREDITA_PIS", "CREDITA_COFINS"};
    std::int64_t item = 100;
    auto insere = [&](std::int64_t nota, const char* credito) {
        testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", ++item}, {"SEQUENCIAL_NOTA_ENTRADA", nota}};
        for (const char* c : creditos) r.push_back({c, db::Value(static_cast<std::int64_t>(credito && std::string(c) == credito ? 1 : 0))});
        t.Insert("KORVA_MAT.ITEM_ENTRADA", r);
    };
    insere(2, nullptr);
    t.Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET CREDITA_IPI = 1, CREDITA_ICMS = 1, CREDITA_ICMS_ST = 1, CREDITA_PIS = 1, "
           "CREDITA_COFINS = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 2");
    insere(1, nullptr);
    EXPECT_FALSE(Janela::CreditaImposto(1));
    for (const char* c : creditos) {
        t.Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 1");
        insere(1, c);
        EXPECT_TRUE(Janela::CreditaImposto(1)) << c;
    }
}

class ImportacaoAntigaGravacao : public ImportacaoAntigaJanela {
protected:
    std::int64_t Notas() { return Conta("SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA"); }
    // The CT-e 1.04 under category 6, its freight on material 1001 and its toll on 1003; the
    // components have no unit, so no quantity.
    std::unique_ptr<Janela> CTeMapeado() {
        auto f = xmlimport_teste::AbreCTeMapeado();
        EXPECT_EQ(f->RxMemoryData->RecordCount(), 2);
        return f;
    }
};

TEST_F(ImportacaoAntigaGravacao, TitlesAreComparedWithTheItemsAndTheItemGroupsBothRows) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    // The note's 55.00 holds 5.00 of IPI; the items are 30.00 + 20.00.
    robot.ExpectMessage("Valor dos Títulos não confere com os itens da nota.");
    EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::Exception);
    EXPECT_EQ(Notas(), 0);
    Titulo(*f, "50.00");
    robot.ExpectMessage("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string seq = std::to_string(f->SequencialGravado);
    EXPECT_EQ(t.Scalar("SELECT CONFERIDA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq).Text(),
              "N");
    const std::string item = " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + seq;
    EXPECT_EQ(Conta("SELECT COUNT(*)" + item), 1);
    // 3 + 2 boxes at 10.00 each: 5 boxes, 50.00, 10.00 a box; 60 units in stock.
    EXPECT_EQ(Numero("SELECT QUANTIDADE_CONVERSAO" + item), 5.0);
    EXPECT_EQ(Numero("SELECT QUANTIDADE" + item), 60.0);
    EXPECT_EQ(Numero("SELECT VALOR_TOTAL" + item), 50.0);
    EXPECT_EQ(Numero("SELECT VALOR_UNITARIO_ITEM" + item), 10.0);
    // IPI 050 is credited: no IPI value on the item, its 10 % kept as the rate.
    EXPECT_EQ(Numero("SELECT VALOR_IPI" + item), 0.0);
    EXPECT_EQ(Numero("SELECT CREDITA_IPI" + item), 1.0);
    // The average cost after the commit: 50.00 and the supplier's 5.00 of IPI, kept out of
    // the item's value, less that IPI credited (10 % of 50.00) and the ICMS (12 % of 50.00 =
    // 6.00) is 44.00, over 60 units 0.7333.
    EXPECT_TRUE(f->geraCustoMedio);
    EXPECT_NEAR(Numero("SELECT VALOR_UNITARIO" + item), 0.7333, 1e-9);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), 1);
}

TEST_F(ImportacaoAntigaGravacao, WithoutACreditTheAverageCostIsLeftAlone) {
    // Another taxation type for every situation the items take: nothing is credited.
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA_IPI SET CODIGO_TIPO_TRIBUTACAO = 2");
    t.Exec("UPDATE KORVA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 2");
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    Titulo(*f, "50.00");
    robot.ExpectMessage("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    const std::string item =
        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    EXPECT_FALSE(f->geraCustoMedio);
    // Left as the save wrote it: 50.00 over 60 units.
    EXPECT_NEAR(Numero("SELECT VALOR_UNITARIO" + item), 0.8333, 1e-9);
    EXPECT_EQ(Numero("SELECT VALOR_IPI" + item), 5.0);
}

TEST_F(ImportacaoAntigaGravacao, AnEmptyEntryDateIsRefusedWithoutAFinalPeriod) {
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    Titulo(*f, "50.00");
    f->edt_Data->Clear();
    robot.ExpectMessage("Operação não realizada! Data Entrada deve ser informada");
    EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::Exception);
    EXPECT_EQ(Notas(), 0);
}

// The save of the oldest window: the database makes the invoice's tax lines from its items; a
// base the XML left at 0 is the item's value; a direct-application item is split as its typed
// order charged the material (70/30 of 50.00), another order's split unread; the titles take
// the company's local company for payables when the user has none.
TEST_F(ImportacaoAntigaGravacao, TaxLinesCostObjectsFromTheOrdersAndTheTitlesLocalCompany) {
    t.Exec("UPDATE KORVA_MAT.MATERIAL SET APLICACAO_DIRETA = 1 WHERE CODIGO_MATERIAL = 1001");
    // Another company's settings come first: only the company's own are read.
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 4}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL_TIT_PAGAR", 3}});
    for (int ordem : {15, 16})
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}});
    // Order 15 charges 70.00 and 30.00 of the material to two accounts; order 16, not typed, all
    // of it to a third.
    for (auto [id, ordem, valor, conta, objeto] :
         {std::tuple{501, 15, 70.0, 3110, 13}, {502, 15, 30.0, 3120, 14}, {503, 16, 100.0, 3130, 15}}) {
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ID_ITEM_COMPRA", id}, {"ANO_ORDEM_COMPRA", 2024},
                                           {"NUMERO_ORDEM_COMPRA", ordem}, {"SEQUENCIAL_ITEM_COMPRA", id},
                                           {"CODIGO_MATERIAL", 1001}, {"QUANTIDADE", 1}, {"VALOR_UNITARIO", valor},
                                           {"VALOR_TOTAL", valor}});
        t.Insert("KORVA_MAT.SOLICITACAO_COMPRA", {{"ID_SOLICITACAO_COMPRA", id}, {"ID_ITEM_COMPRA", id},
                                                  {"CODIGO_EMPENHO", conta}, {"CODIGO_OBJETO_CUSTO", objeto}});
    }
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    Categoria(*f, "5");
    Titulo(*f, "50.00");
    f->AdicionaOrdemCompra("2024/15");
    robot.ExpectMessage("Dados Importados com sucesso.");
    robot.ExpectMessage("No documento importado existem itens de aplicação direta.\rAntes de fechar esta nota de "
                        "entrada deverá ser informado a distribuição de custos do item.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string nota = " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    // ICMS 12 % and IPI 10 % of 50.00, one line each, made by the database.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM KORVA_MAT.TRIBUTACAO_ENTRADA" + nota + " AND TIPO_IMPOSTO IN (1, 2)"), 2.0);
    EXPECT_EQ(Numero("SELECT BASE_CALCULO FROM KORVA_MAT.TRIBUTACAO_ENTRADA" + nota + " AND TIPO_IMPOSTO = 1"), 50.0);
    EXPECT_EQ(Numero("SELECT IMPOSTO_CALCULADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA" + nota + " AND TIPO_IMPOSTO = 1"), 6.0);
    EXPECT_EQ(Numero("SELECT IMPOSTO_CALCULADO FROM KORVA_MAT.TRIBUTACAO_ENTRADA" + nota + " AND TIPO_IMPOSTO = 2"), 5.0);
    // No ICMS-ST in the XML: its base is the item's 50.00.
    EXPECT_EQ(Numero("SELECT BASE_CALCULO_ICMS_ST FROM KORVA_MAT.ITEM_ENTRADA" + nota), 50.0);
    EXPECT_EQ(Numero("SELECT VALOR_IPI_NFE FROM KORVA_MAT.ITEM_ENTRADA" + nota), 5.0);
    const std::string objeto = " FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA" + nota;
    EXPECT_EQ(Conta("SELECT COUNT(*)" + objeto), 2);
    EXPECT_EQ(Numero("SELECT VALOR" + objeto + " AND CODIGO_EMPENHO = 3110 AND CODIGO_OBJETO_CUSTO = 13"), 35.0);
    EXPECT_EQ(Numero("SELECT VALOR" + objeto + " AND CODIGO_EMPENHO = 3120 AND CODIGO_OBJETO_CUSTO = 14"), 15.0);
    EXPECT_EQ(Conta("SELECT CODIGO_EMPRESA_LOCAL FROM KORVA_FIN.TITULO_PAGAR" + nota), 3);
}

// A CT-e of the oldest layout: each item's IPI and PIS/COFINS bases are its own value (freight
// 580.00, toll 40.00), never the document's 620.00; the ICMS base the XML gave stays.
TEST_F(ImportacaoAntigaGravacao, ACTeItemsBasesAreItsOwnValue) {
    // A complement's category: the components, without a unit of their own, need no quantity.
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET NOTA_COMPLEMENTO = 1 WHERE NUMERO_CATEGORIA = 6");
    auto f = CTeMapeado();
    robot.ExpectMessage("Dados Importados com sucesso.");
    f->B_GravaClick(f->B_Grava);
    ASSERT_GT(f->SequencialGravado, 0);
    const std::string itens =
        " FROM KORVA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(f->SequencialGravado);
    for (auto [material, valor] : {std::pair{1001, 580.0}, {1003, 40.0}}) {
        const std::string item = itens + " AND CODIGO_MATERIAL = " + std::to_string(material);
        EXPECT_EQ(Numero("SELECT BASE_CALCULO_IPI" + item), valor) << material;
        EXPECT_EQ(Numero("SELECT BASE_CALCULO_PIS" + item), valor) << material;
        EXPECT_EQ(Numero("SELECT BASE_CALCULO_COFINS" + item), valor) << material;
        EXPECT_EQ(Numero("SELECT BASE_CALCULO_ICMS" + item), 620.0) << material;
    }
}

// With orders typed, the material search lists their items first, each with its order (a
// blocked material left out, another order's items unlisted), then every material.
TEST_F(ImportacaoAntigaJanela, TheMaterialSearchListsTheTypedOrdersItemsFirst) {
    for (int ordem : {15, 16})
        t.Insert("KORVA_MAT.ORDEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem},
                                            {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 10}});
    for (auto [ordem, material] : {std::pair{15, 1003}, {15, 1002}, {15, 1001}, {16, 1000}})
        t.Insert("KORVA_MAT.ITEM_COMPRA", {{"ANO_ORDEM_COMPRA", 2024}, {"NUMERO_ORDEM_COMPRA", ordem},
                                           {"SEQUENCIAL_ITEM_COMPRA", material}, {"CODIGO_MATERIAL", material},
                                           {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 1.0}, {"VALOR_TOTAL", 1.0}});
    // Another key list holds the other order: not this search's.
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, CARACTER) VALUES (7, '2024/16')");
    auto f = Abre("nfe200_dois_itens.xml", "NFE");
    std::vector<std::string> linhas;
    robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& d) {
        auto& q = *static_cast<TF_PesquisaGlobal&>(d).Query;
        linhas.clear();
        for (q.First(); !q.Eof(); q.Next())
            linhas.push_back(q.Fields(0)->AsString() + ":" + core::Trim(q.Fields(q.FieldCount() - 1)->AsString()));
        robot.Click(robot.Get<ui::Control>(d, "B_Cancela"));
    });
    EXPECT_FALSE(f->Pesquisa().itensDasOrdens);
    f->AdicionaOrdemCompra("2024/15");
    ASSERT_TRUE(f->Pesquisa().itensDasOrdens);
    EXPECT_EQ(xmlimport::PesquisaPorTipo(0, f->Pesquisa()), "");
    EXPECT_EQ(linhas, (std::vector<std::string>{"1001:2024/15", "1003:2024/15", "1000:", "1001:", "1003:", "2001:"}));
}

// Items without quantity: a complement passes; a return is refused as any other entry is.
TEST_F(ImportacaoAntigaGravacao, AReturnsItemsNeedTheirQuantity) {
    t.Insert("KORVA_VEN.CLIENTE", {{"ID_ENTIDADE", 601}, {"CODIGO_CLIENTE", 31}});
    t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE NUMERO_CATEGORIA = 6");
    auto f = CTeMapeado();
    robot.ExpectMessage("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                        "quantidade esteja preenchida! Por Favor Verifique os itens!");
    EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::Exception);
    EXPECT_EQ(Notas(), 0);
}

// The grouped item keeps the PIS/COFINS values its rows carried, summed: in the oldest window a
// rate with no value does not make one out of the base, as the newer windows do (1.65 % and
// 7.6 % of 50.00 are 0.825 and 3.80).
TEST(ImportacaoAntigaAgrupamento, TheItemsPisAndCofinsValuesAreTheRowsSummedNotWorkedOut) {
    using xmlimport_teste::R;
    auto linha = [](const char* base, const char* pis, const char* cofins) {
        xmlimport::LinhaImportacao l;
        l.produtoPara = "1001";
        l.produtoQtde = R("1");
        l.quantidadeConvertida = 1;
        l.produtoValor = R(base);
        l.aliquotaPis = R("1.65");
        l.aliquotaCofins = R("7.60");
        l.baseCalculoPIS = l.baseCalculoCofins = R(base);
        l.valorPIS = R(pis);
        l.valorCofins = R(cofins);
        return l;
    };
    struct Caso {
        const char *pis1, *pis2, *cofins1, *cofins2;
        bool antiga;
        const char *pis, *cofins;
    };
    for (const Caso c : {Caso{"0", "0", "0", "0", true, "0", "0"}, Caso{"0", "0", "0", "0", false, "0.825", "3.80"},
                         Caso{"0.40", "0.10", "1.00", "0.52", true, "0.50", "1.52"}}) {
        const auto itens = xmlimport::AgrupaItens({linha("30.00", c.pis1, c.cofins1), linha("20.00", c.pis2, c.cofins2)},
                                                  xmlimport::Especie::NFe, true, c.antiga);
        ASSERT_EQ(itens.size(), 1u);
        EXPECT_EQ(itens[0].baseCalculoPIS, R("50.00"));
        EXPECT_EQ(itens[0].valorPIS, R(c.pis)) << c.pis1 << " " << c.antiga;
        EXPECT_EQ(itens[0].valorCofins, R(c.cofins)) << c.cofins1 << " " << c.antiga;
    }
}

// The unit is looked up as the grid holds it: a material unit typed in lower case is not the
// registered "UN", and nothing is written.
TEST_F(ImportacaoAntigaGravacao, TheMaterialsUnitIsLookedUpAsTyped) {
    struct Caso {
        const char* unidade;
        bool grava;
    };
    for (const Caso c : {Caso{"un", false}, Caso{"UN", true}}) {
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        auto f = Abre("nfe200_dois_itens.xml", "NFE");
        Categoria(*f, "5");
        db::DataSet& g = *f->RxMemoryData;
        f->Confere = false;
        for (g.First(); !g.Eof(); g.Next()) {
            g.Edit();
            g.FieldByName("UnidadeMaterial")->SetAsString(c.unidade);
            g.Post();
        }
        f->Confere = true;
        Titulo(*f, "50.00");
        const std::int64_t antes = Notas();
        if (c.grava) {
            robot.ExpectMessage("Dados Importados com sucesso.");
            f->B_GravaClick(f->B_Grava);
            EXPECT_EQ(Notas(), antes + 1) << c.unidade;
        } else {
            robot.ExpectMessage(ui::mtInformation, "Unidade de Medida informada não existe! Por Favor verifique!");
            EXPECT_THROW(f->B_GravaClick(f->B_Grava), core::Exception) << c.unidade;
            ASSERT_FALSE(robot.Messages().empty());
            EXPECT_EQ(robot.Messages().back().caption, "Nota Entrada");
            EXPECT_EQ(Notas(), antes) << c.unidade;
        }
    }
}

}  // namespace
