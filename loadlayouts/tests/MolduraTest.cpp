// The window's report texts and inspection-number query over the fixture load, and the
// frame the layouts build on: the products' kind, the stamp on the lots, the product line.
// Every statement of the folder is also prepared on the schema (both engines).
#include <gtest/gtest.h>

#include <algorithm>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/MolduraCertificado.sql.h"
#include "loadlayouts/U_CertificadoInspecao.sql.h"
#include "loadlayouts/U_CertificadoInspecaoAvulsa.sql.h"
#include "loadlayouts/tests/CertificadoCargaFixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/TextRenderer.h"

namespace {

namespace sql = U_CertificadoInspecao_sql;

// The rows of the report, each as its columns joined by "|", sorted (rows that tie on
// DESCRICAO come in no fixed order).
std::vector<std::string> Linhas(db::Query& q, std::initializer_list<const char*> colunas) {
    std::vector<std::string> r;
    for (q.First(); !q.Eof(); q.Next()) {
        std::string l;
        for (const char* c : colunas) l += (l.empty() ? "" : "|") + q.FieldByName(c)->AsString();
        r.push_back(l);
    }
    std::sort(r.begin(), r.end());
    return r;
}

using Texto = std::vector<std::string>;

class Moldura : public CargaFixture {
protected:
    // The tallow named and counted by a composition: its name, x 2, half the kilos.
    void Composicao() {
    t.Insert("KORVA_VEN.COMPOSICAO_CERTIFICADO", {{"ID_COMPOSICAO_CERTIFICADO", 1},
                                                  {"SEQUENCIAL_PRODUTO", 2},
                                                  {"DESCRICAO", "GORDURA BOVINA"},
                                                  {"QUANTIDADE", 2},
                                                  {"PERCENTUAL", 50}});
    }
};

TEST_F(Moldura, EveryStatementPreparesOnTheSchema) {
    const std::pair<const char*, const Texto*> todas[] = {
        {"Q_Empresa", &sql::Q_Empresa},
        {"Q_Romaneio", &sql::Q_Romaneio},
        {"Q_Pedidos", &sql::Q_Pedidos},
        {"UpdateSqlPedidos", &sql::UpdateSqlPedidos_ModifySQL},
        {"Q_Verifica_Imprime_Dados", &sql::Q_Verifica_Imprime_Dados},
        {"Q_SIF", &sql::Q_SIF},
        {"Q_Relatorio", &sql::Q_Relatorio},
        {"Q_RelatorioFrig", &sql::Q_RelatorioFrig},
        {"Q_RelatorioZentara", &sql::Q_RelatorioZentara},
        {"Q_Certificado_Avulsa", &U_CertificadoInspecaoAvulsa_sql::Q_Certificado_Avulsa},
        {"UpdateSQL1.Insert", &U_CertificadoInspecaoAvulsa_sql::UpdateSQL1_InsertSQL},
        {"UpdateSQL1.Modify", &U_CertificadoInspecaoAvulsa_sql::UpdateSQL1_ModifySQL},
        {"UpdateSQL1.Delete", &U_CertificadoInspecaoAvulsa_sql::UpdateSQL1_DeleteSQL},
        {"Q_Cliente", &U_CertificadoInspecaoAvulsa_sql::Q_Cliente},
        {"Q_Empresa avulsa", &U_CertificadoInspecaoAvulsa_sql::Q_Empresa},
        {"Q_Parametro_Impressao", &U_CertificadoInspecaoAvulsa_sql::Q_Parametro_Impressao},
        {"TipoProdutosSelecao", &MolduraCertificado_sql::TipoProdutosSelecao},
        {"TipoProdutosPedido", &MolduraCertificado_sql::TipoProdutosPedido},
        {"CarimboLotesSelecao", &MolduraCertificado_sql::CarimboLotesSelecao},
        {"CarimboLotesProduto", &MolduraCertificado_sql::CarimboLotesProduto},
    };
    for (const auto& [nome, linhas] : todas) {
        SCOPED_TRACE(nome);
        std::string texto;
        for (const std::string& l : *linhas) texto += l + "\n";
        try {
            t.Database().Engine().Check(texto);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// The default text counts the shipped lots with weight (a lot of 0 kg is none) of the
// notes 'G' and 'I' of the chosen orders only: one row per product, "DIVERSOS" where a
// product went to both customers, the notes' range over the whole report.
TEST_F(Moldura, TheDefaultReportCountsLotsAndNamesSeveralCustomersPerRow) {
    // The same observation on both orders, so the picanha of both is one group.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = NULL");
    Seleciona({101, 102});
    auto w = Janela(sql::Q_Relatorio);
    EXPECT_EQ(Linhas(*w->Q_Relatorio, {"DESCRICAO", "QUANTIDADE", "PESO", "CONSIGNATARIO", "DESTINO", "NOTAS",
                                       "NUMERO_VOLUMES", "NUMERO_LACRE", "MEIO_TRANSPORTE", "HORA_LACRE"}),
              (std::vector<std::string>{
                  // 3 + 2 lots, 61.25 + 40.4 kg; 5 lots in boxes of 2: 3 boxes.
                  "PICANHA BOVINA RESFRIADA|5|101,65|DIVERSOS|DIVERSOS|9001 a 9002|3|LAC-DIGITADO|"
                  "Rodoviario -  PLACA: ABC1D23|07:30",
                  "SEBO BOVINO INDUSTRIAL|1|150,5|MERCADO BOM PRECO LTDA|Dourados - MS|9001 a 9002|1|LAC-DIGITADO|"
                  "Rodoviario -  PLACA: ABC1D23|07:30"}));
    // One order: its note alone, its customer.
    Seleciona({102});
    w = Janela(sql::Q_Relatorio);
    EXPECT_EQ(Linhas(*w->Q_Relatorio, {"DESCRICAO", "QUANTIDADE", "PESO", "CONSIGNATARIO", "DESTINO", "NOTAS"}),
              (std::vector<std::string>{"PICANHA BOVINA RESFRIADA|2|40,4|ACOUGUE CENTRAL|Corumba - MS|9002"}));
}

// The composition text per order: the product's own certificate name, a composition's name,
// multiplier and share of the weight; a delivery customer keeps only its notes.
TEST_F(Moldura, TheCompositionReportGroupsPerOrderAndHonoursTheDeliveryCustomer) {
    Composicao();
    Seleciona({101, 102});
    auto w = Janela(sql::Q_RelatorioFrig);
    const auto colunas = {"SEQUENCIAL_PEDIDO", "DESCRICAO", "NATUREZA_VOLUME", "QUANTIDADE", "PESO", "CONSIGNATARIO",
                          "MEIO_TRANSPORTE", "NUMERO_LACRE"};
    EXPECT_EQ(Linhas(*w->Q_Relatorio, colunas),
              (std::vector<std::string>{
                  // 1 drum x 2; 150.5 kg x 50%.
                  "101|GORDURA BOVINA|TAMBOR|2|75,25|MERCADO BOM PRECO LTDA|TRUCK BAU - ABC1D23 PLACA: ABC1D23|LAC-77",
                  "101|PICANHA BOVINA|CAIXA|3|61,25|MERCADO BOM PRECO LTDA|TRUCK BAU - ABC1D23 PLACA: ABC1D23|LAC-77",
                  "102|MOCOTO BOVINO|PECA|4|80|ACOUGUE CENTRAL|TRUCK BAU - ABC1D23 PLACA: ABC1D23|LAC-77",
                  "102|PICANHA BOVINA|CAIXA|2|40,4|ACOUGUE CENTRAL|TRUCK BAU - ABC1D23 PLACA: ABC1D23|LAC-77"}));
    // Order 102 delivered to customer 7: its note to customer 8 does not count.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 7 WHERE SEQUENCIAL_PEDIDO = 102");
    w = Janela(sql::Q_RelatorioFrig);
    EXPECT_EQ(Linhas(*w->Q_Relatorio, {"SEQUENCIAL_PEDIDO", "DESCRICAO"}),
              (std::vector<std::string>{"101|GORDURA BOVINA", "101|PICANHA BOVINA"}));
}

// Per plant: the boxes under their lot's SIF, else the label plant's of the box number;
// an order without boxes counts its invoice items under the company's.
TEST_F(Moldura, ThePlantReportCountsBoxesUnderTheirPlantsInspectionNumber) {
    // The tallow is named and counted by its composition.
    Composicao();
    Seleciona({101, 102});
    auto w = Janela(sql::Q_RelatorioZentara);
    const auto colunas = {"SEQUENCIAL_PEDIDO", "DESCRICAO", "SIF", "QUANTIDADE", "PESO", "producao_validade_produto"};
    EXPECT_EQ(Linhas(*w->Q_Relatorio, colunas),
              (std::vector<std::string>{
                  // 1 drum x 2; 150.5 kg x 50%.
                  "101|GORDURA BOVINA|1234|2|75,25|PRODUCAO: 12/03/2024 A 12/03/2024 VALIDADE: 12/04/2024 A "
                  "12/04/2024",
                  "101|PICANHA BOVINA|1234|2|40,75|PRODUCAO: 09/03/2024 A 11/03/2024 VALIDADE: 09/04/2024 A 11/04/2024",
                  "101|PICANHA BOVINA|5678|1|20,5|PRODUCAO: 09/03/2024 A 11/03/2024 VALIDADE: 09/04/2024 A 11/04/2024",
                  // Box 16 has no lot: its number ends in 002, the second plant.
                  "102|PICANHA BOVINA|1234|1|20,2|PRODUCAO: 10/03/2024 A 10/03/2024 VALIDADE: 10/04/2024 A 10/04/2024",
                  "102|PICANHA BOVINA|5678|1|20,2|PRODUCAO: 10/03/2024 A 10/03/2024 VALIDADE: 10/04/2024 A "
                  "10/04/2024"}));
    // Order 102 without boxes: its note's items, pieces too, under the company's number; a
    // cancelled note of it does not count.
    t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ITEM_PEDIDO = 1003");
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 505}, {"NOTA_SAIDA", 9005}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_PEDIDO", 102}, {"SEQUENCIAL_ROMANEIO", 50}, {"CODIGO_CLIENTE", 8},
                                      {"SITUACAO", "C"}, {"DATA_EMISSAO", core::EncodeDate(2024, 3, 13)}});
    t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 5051}, {"SEQUENCIAL_NOTA_SAIDA", 505},
                                              {"SEQUENCIAL_PRODUTO", 1}, {"QUANTIDADE", 9}, {"PESO", 999}});
    Seleciona({102});
    w = Janela(sql::Q_RelatorioZentara);
    EXPECT_EQ(Linhas(*w->Q_Relatorio, {"SEQUENCIAL_PEDIDO", "DESCRICAO", "SIF", "QUANTIDADE", "PESO", "NOTAS"}),
              (std::vector<std::string>{"102|MOCOTO BOVINO|1234|4|80|9002", "102|PICANHA BOVINA|1234|2|40,4|9002"}));
    // Delivered to customer 7: the note to customer 8 does not count.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE_REMESSA = 7 WHERE SEQUENCIAL_PEDIDO = 102");
    w = Janela(sql::Q_RelatorioZentara);
    EXPECT_TRUE(w->Q_Relatorio->IsEmpty());
}

TEST_F(Moldura, TheInspectionNumbersOfTheSelectedOrdersPlants) {
    struct Caso {
        std::vector<int> pedidos;
        std::vector<std::string> sifs;
    } casos[] = {
        // Lines (1234), the box numbers' plant (5678) and the pieces without boxes (company's).
        {{101, 102}, {"1234", "5678"}},
        {{103}, {"1234"}},
        {{}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedidos.size());
        Seleciona(c.pedidos);
        auto w = Janela(sql::Q_Relatorio);
        w->Q_SIF->Open();
        EXPECT_EQ(Linhas(*w->Q_SIF, {"SIF"}), c.sifs);
    }
    // A box whose plant is known by neither its line nor its number lists nothing for it;
    // an item without boxes gives the order company's number.
    t.Exec("UPDATE KORVA_FIS.EMPRESA SET SIF = '4321' WHERE CODIGO_EMPRESA = 1");
    Seleciona({102});
    auto w = Janela(sql::Q_Relatorio);
    w->Q_SIF->Open();
    EXPECT_EQ(Linhas(*w->Q_SIF, {"SIF"}), (std::vector<std::string>{"1234", "4321", "5678"}));
    // Order 101's boxes without a line: only the box number's plant is known (5678); the
    // lines of other orders' lots do not count.
    t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET ID_LINHA_PRODUCAO = NULL WHERE ID_LOTE_ENTRADA IN (111, 114)");
    // A plant of the label numbering that made none of them is not listed.
    t.Insert("KORVA_PCP.PARAMETRO_NUMERO_ETIQUETA", {{"CODIGO_PLANTA", "009"}, {"SIF", "7777"}});
    Seleciona({101});
    w = Janela(sql::Q_Relatorio);
    w->Q_SIF->Open();
    EXPECT_EQ(Linhas(*w->Q_SIF, {"SIF"}), (std::vector<std::string>{"5678"}));
}

TEST_F(Moldura, TheProductsKindPicksThePageAndNoProductsStopsBeforeAnyStamp) {
    Seleciona({101, 102});
    auto w = Janela(sql::Q_RelatorioZentara);
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Selecao), 1);
    // A product whose kind was never set reads inedible.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = NULL WHERE SEQUENCIAL_PRODUTO = 1");
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Selecao), 0);
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Pedido), 0);
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 1 WHERE SEQUENCIAL_PRODUTO = 3");
    // Only the selection's own items count: order 101 has none edible, 102 the shank.
    Seleciona({101});
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Selecao), 0);
    Seleciona({102});
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Selecao), 1);
    Seleciona({101, 102});
    // Order 102's row: its own products (the shank now edible); order 101 has none edible.
    for (w->Q_Relatorio->First(); w->Q_Relatorio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() != 102;)
        w->Q_Relatorio->Next();
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Pedido), 1);
    for (w->Q_Relatorio->First(); w->Q_Relatorio->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() != 101;)
        w->Q_Relatorio->Next();
    EXPECT_EQ(TipoProdutosCertificado(*w, EscopoCertificado::Pedido), 0);

    // No products, in either scope: the message and the silent abort; nothing stamped.
    Seleciona({999});
    RelatorioFixo(*w, "SELECT 999 SEQUENCIAL_PEDIDO, 1 SEQUENCIAL_PRODUTO FROM DUAL");
    for (EscopoCertificado escopo : {EscopoCertificado::Selecao, EscopoCertificado::Pedido}) {
        robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
        EXPECT_THROW(
            {
                TipoProdutosCertificado(*w, escopo);
                CarimbaLotes(*w, escopo);
            },
            core::EAbort);
        EXPECT_EQ(TipoProdutosOuNenhum(*w, escopo), -1);
    }
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_PCP.LOTE_ENTRADA WHERE TIPO_DOCUMENTO IS NOT NULL").Integer(), 0);
}

// The stamp writes the radio group's letter and the document number on the lots of the
// order company's SIF: of the whole selection, or of the report row's order and product.
TEST_F(Moldura, TheStampMarksTheCompanysLotsOfTheSelectionOrOfTheRow) {
    struct Caso {
        int item;
        const char* letra;
    } casos[] = {{0, "G"}, {1, "C"}, {2, "C"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        Seleciona({101, 102});
        auto w = Janela(sql::Q_RelatorioZentara);
        w->TervanRadioGroup1->SetItemIndex(c.item);
        w->NumeroDocumento = 4410 + c.item;
        const std::string carimbo = std::string(c.letra) + "/" + std::to_string(4410 + c.item);
        EXPECT_EQ(LetraDocumento(*w), c.letra);
        CarimbaLotes(*w, EscopoCertificado::Selecao);
        // 111, 112, 114 (101) and 115 (102) are of SIF 1234; 113 is the other plant's, 118
        // the other company's, 117 of an order not chosen.
        for (int lote : {111, 112, 114, 115}) EXPECT_EQ(Carimbo(lote), carimbo) << lote;
        for (int lote : {113, 117, 118}) EXPECT_EQ(Carimbo(lote), "/") << lote;

        t.Exec("UPDATE KORVA_PCP.LOTE_ENTRADA SET TIPO_DOCUMENTO = NULL, NUMERO_DOCUMENTO = NULL");
        // The row of order 101's picanha.
        db::Query& q = *w->Q_Relatorio;
        for (q.First(); !(q.FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() == 101 &&
                          q.FieldByName("SEQUENCIAL_PRODUTO")->AsInteger() == 1);)
            q.Next();
        CarimbaLotes(*w, EscopoCertificado::Pedido);
        for (int lote : {111, 112}) EXPECT_EQ(Carimbo(lote), carimbo) << lote;
        for (int lote : {113, 114, 115, 117, 118}) EXPECT_EQ(Carimbo(lote), "/") << lote;
    }
}

TEST_F(Moldura, TheProductLinePrintsTheRowAndAddsToThePageTotals) {
    Seleciona({101});
    auto w = Janela(sql::Q_RelatorioFrig);
    w->RDprint1.Abrir();
    TotaisPagina totais;
    int linha = 10;
    for (w->Q_Relatorio->First(); !w->Q_Relatorio->Eof(); w->Q_Relatorio->Next())
        ImprimeLinhaProduto(*w, w->RDprint1, linha++, {5, 60, 80, 95}, 2, totais);
    EXPECT_DOUBLE_EQ(totais.peso, 211.75);  // 61.25 + 150.5
    EXPECT_DOUBLE_EQ(totais.quantidade, 4);  // 3 + 1
    const print::PrintDocument doc = w->RDprint1.Documento();
    w->RDprint1.Descarta();
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto linhas = print::PageRows(doc.pages[0]);
    const std::string primeira = linhas[9];
    EXPECT_EQ(primeira.substr(6, 14), "PICANHA BOVINA");
    // ",0.000" in 15 columns from column 62, ",0.00" in 10 from column 82 (decimal comma).
    EXPECT_EQ(primeira.substr(61, 15), "         61,250");
    EXPECT_EQ(primeira.substr(81, 10), "      3,00");
    EXPECT_EQ(primeira.substr(96, 5), "CAIXA");
    EXPECT_EQ(linhas[10].substr(61, 15), "        150,500");
}

}  // namespace

namespace {

// VerificaDiversos over rows of hand-made consignees and destinations: the decision at the
// first call of a document, the row reached followed after it, "METODO_C" comparing the
// document's own consignee and destination.
TEST_F(Moldura, VerificaDiversosDecidesOnceAndFollowsTheRows) {
    struct Caso {
        const char* nome;
        const char* metodo;
        int contagem;
        const char* documento;  // Consignatario_Documento and Destino_Documento (METODO_C)
        std::vector<std::pair<const char*, const char*>> linhas;
        bool diversos;
    } casos[] = {
        {"both differ, two orders", "METODO_A", 2, "", {{"OUTRO", "Corumba - MS"}}, true},
        {"both differ, one order", "METODO_A", 1, "", {{"OUTRO", "Corumba - MS"}}, false},
        {"only the consignee differs", "METODO_A", 2, "", {{"OUTRO", "Dourados - MS"}}, false},
        {"only the destination differs", "METODO_A", 2, "", {{"MERCADO", "Corumba - MS"}}, false},
        {"case counts", "METODO_A", 2, "", {{"mercado", "dourados - ms"}}, true},
        // Decided at the first row: the second row changes the end values only.
        {"second row", "METODO_A", 2, "", {{"MERCADO", "Dourados - MS"}, {"OUTRO", "Corumba - MS"}}, false},
        // METODO_C: against the document's own, which equal the row here.
        {"METODO_C, the document's own", "METODO_C", 2, "OUTRO", {{"OUTRO", "OUTRO"}}, false},
        {"METODO_C, another document", "METODO_C", 2, "TERCEIRO", {{"OUTRO", "Corumba - MS"}}, true},
    };
    auto w = std::make_unique<TF_CertificadoInspecao>(nullptr, TContextoCertificadoCarga{1, {}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
        w->ChecouDiversos = false;
        w->ImprimeDiversos = !c.diversos;
        w->Consignatario_Ini = "MERCADO";
        w->Destino_Ini = "Dourados - MS";
        w->Consignatario_Documento = w->Destino_Documento = c.documento;
        w->ContagemDiversos = c.contagem;
        for (auto [consignatario, destino] : c.linhas) {
            RelatorioFixo(*w, std::string("SELECT '") + consignatario + "' CONSIGNATARIO, '" + destino +
                                  "' DESTINO FROM DUAL");
            w->VerificaDiversos();
            EXPECT_EQ(w->Consignatario_Fim, consignatario);
            EXPECT_EQ(w->Destino_Fim, destino);
        }
        EXPECT_TRUE(w->ChecouDiversos);
        EXPECT_EQ(w->ImprimeDiversos, c.diversos);
        const bool metodoC = std::string(c.metodo) == "METODO_C";
        EXPECT_EQ(w->Consignatario_Ini, metodoC ? c.documento : "MERCADO");
        // The certificates' names are the same fields.
        EXPECT_EQ(&w->Consignatario_Primeiro, &w->Consignatario_Documento);
        EXPECT_EQ(&w->QuantidadeDocumentos, &w->ContagemDiversos);
    }
}

}  // namespace

namespace {

// The window picks the load: the companies the user may see, the company's load lists of
// the period (cancelled ones aside), the orders of the current one with their observation.
TEST_F(Moldura, TheWindowListsTheCompanysLoadListsOfThePeriodAndTheirOrders) {
    auto romaneio = [&](int seq, int empresa, int dia, const char* situacao) {
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", seq},
                                        {"CODIGO_EMPRESA", empresa},
                                        {"DATA", core::EncodeDateTime(2024, 3, dia, 18, 0, 0, 0)},
                                        {"SITUACAO", situacao}});
    };
    romaneio(52, 1, 12, "C");  // cancelled
    romaneio(53, 3, 13, "A");  // the other company's
    romaneio(54, 1, 10, "A");  // before the period
    romaneio(55, 1, 12, "A");  // yesterday, late in the day
    auto w = std::make_unique<TF_CertificadoInspecao>(nullptr, TContextoCertificadoCarga{1, {}});
    w->FormShow(w.get());
    EXPECT_EQ(w->EmpresaEscolhida(), 1);
    EXPECT_EQ(w->Q_Empresa->RecordCount(), 2);
    w->TervanDateTimeEdit1->SetDate(core::EncodeDate(2024, 3, 12));
    w->SpeedButton1Click(w->SpeedButton1);
    EXPECT_EQ(Linhas(*w->Q_Romaneio, {"SEQUENCIAL_ROMANEIO"}), (std::vector<std::string>{"50", "51", "55"}));
    w->Q_Romaneio->First();
    EXPECT_EQ(Linhas(*w->Q_Pedidos, {"NUMERO_PEDIDO", "ORDEM_CARREGAMENTO", "CLIENTE", "OBSERVACAO_CERTIFICADO"}),
              (std::vector<std::string>{"101|1|000007 - MERCADO BOM PRECO LTDA|MANTER REFRIGERADO ENTRE 0 E 4 GRAUS",
                                        "102|2|000008 - ACOUGUE CENTRAL|"}));
    // Nothing selected yet; "Selecionar tudo" takes both, in loading order.
    EXPECT_TRUE(w->PedidosSelecionados().empty());
    w->b_selecionaClick(w->b_seleciona);
    EXPECT_EQ(w->PedidosSelecionados(), (std::vector<std::int64_t>{101, 102}));
    // The observation typed for the current order goes back to it alone.
    w->Q_Pedidos->First();
    w->Q_Pedidos->Edit();
    w->Q_Pedidos->FieldByName("OBSERVACAO_CERTIFICADO")->SetAsString("CARGA LACRADA NA DOCA 3");
    w->Q_Pedidos->Post();
    EXPECT_EQ(t.Scalar("SELECT NVL(OBSERVACAO_CERTIFICADO, '-') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101")
                  .Text(),
              "CARGA LACRADA NA DOCA 3");
    EXPECT_EQ(t.Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE OBSERVACAO_CERTIFICADO IS NOT NULL").Integer(), 1);
    // Moving to load list 51 shows its order.
    w->Q_Romaneio->Next();
    EXPECT_EQ(Linhas(*w->Q_Pedidos, {"NUMERO_PEDIDO"}), (std::vector<std::string>{"103"}));
    // A user kept to company 3 sees only it.
    t.Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 3 FROM DUAL");
    w->Q_Empresa->Close();
    w->Q_Empresa->Open();
    EXPECT_EQ(Linhas(*w->Q_Empresa, {"RAZAO_SOCIAL"}), (std::vector<std::string>{"(03) CURTUME NORTE"}));
}

}  // namespace
