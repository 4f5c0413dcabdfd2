// "&Receituário" of an agribusiness company's invoiced notes: which notes get prescriptions
// and by whom, the prescriptions window and its print on the prescription form.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "invoicing/invoiced_notes/Receituario.h"
#include "invoicing/invoiced_notes/U_Nota_Faturada.h"
#include "invoicing/invoiced_notes/U_Receituarios.h"
#include "invoicing/tests/Fixture.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"
#include "shell/dialogs/Dialogos.h"

namespace fat {
namespace {

class Receituarios : public Bancada {
protected:
    print::ScopedHeadlessPrinting impressao;
    TF_Nota_Faturada* lista = nullptr;
    TBancadaNotas bancada;
    int proximoItemNota = 1;

    void SetUp() override {
        Bancada::SetUp();
        Empresa(3);
        dialogs::CriaPesquisasGlobais(ui::Application);
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 1}, {"USERNAME", UsuarioAtual()},
                                          {"ALTERAR_NOTA_SAIDA", 1}, {"CANCELAR_PEDIDO", 1}});
        t.Insert("KORVA.CONFIG_KORVA", {{"CONTROLA_FORMULARIO", 0}});
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 3}, {"DESCRICAO", "VENDA"},
                                                {"SERIE_CATEGORIA", "1"}, {"ESPECIE_CATEGORIA", "NF"}});
        testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "JOSÉ DA SILVA PRODUTOR RURAL"}});
        testing_db::Cliente(t, 8, "MS", {{"RAZAO_SOCIAL", "OUTRO PRODUTOR"}});
        t.Insert("KORVA_AGR.PROPRIEDADE_RURAL", {{"ID_PROPRIEDADE_RURAL", 1}, {"CODIGO_CLIENTE", 7},
                                                 {"NOME", "FAZENDA SÃO JOÃO"}, {"ENDERECO", "ROD. MS-156 KM 12"},
                                                 {"CIDADE", "Dourados"}, {"UF", "MS"}});
        // Two agronomists; only the first has an open ART (number 40 already used once).
        t.Insert("KORVA_AGR.AGRONOMO", {{"ID_AGRONOMO", 1}, {"NOME", "CARLOS AGRÔNOMO"}, {"CPF", "529.982.247-25"},
                                        {"CREA", "MS-12345/D"}, {"VISTO", "V-77"}, {"ENDERECO", "RUA DAS FLORES 10"},
                                        {"BAIRRO", "CENTRO"}, {"CIDADE", "Dourados"}, {"UF", "MS"}});
        t.Insert("KORVA_AGR.AGRONOMO", {{"ID_AGRONOMO", 2}, {"NOME", "CARLA ENCERRADA"}, {"CPF", "111.444.777-35"}});
        t.Insert("KORVA_AGR.AGRONOMO_ART", {{"ID_AGRONOMO_ART", 1}, {"ID_AGRONOMO", 1}, {"NUMERO_ART", 900}, {"ENCERRADO", 1}});
        t.Insert("KORVA_AGR.AGRONOMO_ART", {{"ID_AGRONOMO_ART", 2}, {"ID_AGRONOMO", 1}, {"NUMERO_ART", 20260001}, {"ENCERRADO", 0}});
        t.Insert("KORVA_AGR.AGRONOMO_ART", {{"ID_AGRONOMO_ART", 3}, {"ID_AGRONOMO", 2}, {"NUMERO_ART", 555}, {"ENCERRADO", 1}});
        t.Insert("KORVA_AGR.CULTURA", {{"ID_CULTURA", 1}, {"DESCRICAO", "SOJA"}});
        t.Insert("KORVA_AGR.CULTURA", {{"ID_CULTURA", 2}, {"DESCRICAO", "MILHO"}});
        t.Insert("KORVA_AGR.PRAGA", {{"ID_PRAGA", 1}, {"NOME_COMUM", "FERRUGEM ASIÁTICA"}});
        t.Insert("KORVA_AGR.PRAGA", {{"ID_PRAGA", 2}, {"NOME_COMUM", "LAGARTA"}});
        t.Insert("KORVA_AGR.MODALIDADE_APLICACAO", {{"ID_MODALIDADE_APLICACAO", 1}, {"DESCRICAO", "TERRESTRE"}});
        t.Insert("KORVA_AGR.MODALIDADE_APLICACAO", {{"ID_MODALIDADE_APLICACAO", 2}, {"DESCRICAO", "AÉREA"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "HA"}, {"DESCRICAO", "HECTARE"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "ALQ"}, {"DESCRICAO", "ALQUEIRE"}});
        // Material 50 is sold by the litre (product 101) and in 5-litre cans (102); material
        // 51 (103) is sold by the litre as well.
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 50}, {"CODIGO_UNIDADE_MEDIDA", "L"}});
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 51}, {"CODIGO_UNIDADE_MEDIDA", "L"}});
        Produto(101, "101", "FUNGICIDA XYZ 1L", 50, 1, "M");
        Produto(102, "102", "FUNGICIDA XYZ GALAO 5L", 50, 5, "M");
        Produto(103, "103", "HERBICIDA ABC 1L", 51, 1, "M");
        Produto(104, "104", "HERBICIDA ABC GALAO 5L", 51, 5, "M");
        // The prescriptions: the fungicide on soy (the one the orders buy it for), and on
        // corn and the herbicide on soy, which no order asks for.
        Receita(1, 101, 1, 2.5);
        Receita(2, 101, 2, 1);
        Receita(3, 103, 1, 3);
        Romaneio(1, {}, 3);
        bancada.romaneio = 1;
        bancada.empresa = 3;
    }
    void TearDown() override {
        ui::FreeAndNil(F_Nota_Faturada);
        dialogs::LiberaPesquisasGlobais();
        Bancada::TearDown();
    }

    void Produto(int seq, const char* codigo, const char* descricao, int material, double caixa, const char* metodo,
                 const char* unidade = nullptr) {
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", seq}, {"CODIGO_PRODUTO", codigo},
                                       {"DESCRICAO", descricao}, {"CODIGO_MATERIAL", material},
                                       {"UNIDADE", unidade ? unidade : caixa == 1 ? "L" : "GL"}, {"QUANTIDADE_CAIXA", caixa},
                                       {"METODO_CONVERSAO_UNIDADE", metodo}});
    }
    void Receita(int id, int produto, int cultura, double dose, Row extra = {}) {
        Row r{{"ID_RECEITUARIO", id}, {"SEQUENCIAL_PRODUTO", produto}, {"ID_CULTURA", cultura},
              {"ID_PRAGA", 1}, {"ID_MODALIDADE_APLICACAO", 1}, {"DOSE", dose}, {"UNIDADE_DOSE", "L"},
              {"UNIDADE_MEDIDA_AREA", "HA"}, {"NUMERO_APLICACAO", 2}, {"FORMULACAO", "SUSPENSÃO CONCENTRADA"},
              {"CONCENTRACAO", "250 G/L"}, {"EPOCA_APLICACAO", "AO SURGIREM OS SINTOMAS"},
              {"INTERVALO_SEGURANCA", "30 DIAS"}, {"MANEJO", "ALTERNAR PRINCÍPIOS ATIVOS"},
              {"RECOMENDACAO", "USAR EPI COMPLETO"}};
        Junta(r, extra);
        t.Insert("KORVA_AGR.RECEITUARIO", r);
    }
    // A note of load list 1 whose order bought `pedidos` (product, crop or 0) and whose items
    // are `itens` (product, quantity); returns the note's key.
    int NotaAgro(const char* situacao, int numero, const std::vector<std::pair<int, int>>& pedidos,
                 const std::vector<std::pair<int, double>>& itens, int cliente = 7) {
        const int pedido = proximoPedido++;
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"NUMERO_PEDIDO", 2000 + pedido},
                                      {"CODIGO_EMPRESA", 3}, {"SEQUENCIAL_ROMANEIO", 1}, {"CODIGO_CLIENTE", cliente},
                                      {"SITUACAO", "F"}});
        for (const auto& [produto, cultura] : pedidos)
            t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++}, {"SEQUENCIAL_PEDIDO", pedido},
                                               {"SEQUENCIAL_PRODUTO", produto},
                                               {"ID_CULTURA", cultura ? db::Value(cultura) : db::Value()}});
        const int seq = proximaNota++;
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", 3}, {"SEQUENCIAL_ROMANEIO", 1},
                                          {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 3},
                                          {"CODIGO_CLIENTE", cliente}, {"SERIE", "1"}, {"ESPECIE", "NF"},
                                          {"SITUACAO", situacao}, {"VALOR_TOTAL", 100},
                                          {"ID_PROPRIEDADE_RURAL", cliente == 7 ? db::Value(1) : db::Value()},
                                          {"DATA_EMISSAO", core::EncodeDate(2024, 3, 12)}});
        for (const auto& [produto, quantidade] : itens)
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", proximoItemNota++},
                                                      {"SEQUENCIAL_NOTA_SAIDA", seq}, {"SEQUENCIAL_PRODUTO", produto},
                                                      {"QUANTIDADE", quantidade}, {"PESO", quantidade}});
        return seq;
    }
    // Issued prescriptions as "note:item:prescription:number".
    std::vector<std::string> Emissoes() {
        std::vector<std::string> out;
        auto q = NovaQuery({"SELECT I.SEQUENCIAL_NOTA_SAIDA, E.ID_ITEM_SAIDA_PRODUTO, E.ID_RECEITUARIO, "
                            "E.NUMERO_RECEITA, E.ID_AGRONOMO_ART FROM KORVA_AGR.EMISSAO_RECEITUARIO E, "
                            "KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO "
                            "ORDER BY E.NUMERO_RECEITA"});
        q->Open();
        for (; !q->Eof(); q->Next())
            out.push_back(q->Fields(0)->AsString() + ":" + q->Fields(1)->AsString() + ":" + q->Fields(2)->AsString() +
                          ":" + q->Fields(3)->AsString() + " art " + q->Fields(4)->AsString());
        return out;
    }
    TF_Nota_Faturada* Abre() {
        lista = ui::CreateForm<TF_Nota_Faturada>(ui::Application, F_Nota_Faturada,
                                                 TContextoNotaFaturada{[this] { return bancada; }});
        lista->Show();
        return lista;
    }
    // Selects the notes of those keys, the cursor on `cursor` (the first of them when 0).
    void Seleciona(const std::vector<int>& chaves, int cursor = 0) {
        auto* q = lista->Q_Nota_Fiscal;
        for (db::Bookmark b : lista->DBGrid1->DisplayRows()) {
            std::int64_t k = 0;
            lista->DBGrid1->ReadRecord(b, [&] { k = q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(); });
            const bool escolhida = std::find(chaves.begin(), chaves.end(), k) != chaves.end();
            if (escolhida) lista->DBGrid1->SelectRow(b, true);
            if (k == (cursor ? cursor : chaves.front())) q->GotoBookmark(b);
        }
    }
    // The agronomist search: the names it offers, choosing `escolha` (none: cancelled).
    void Agronomo(std::vector<std::string>& oferecidos, const std::string& escolha) {
        robot.OnModal("TF_PesquisaGlobal", [&, escolha](ui::Form& f) {
            auto& q = *static_cast<TF_PesquisaGlobal&>(f).Query;
            oferecidos.clear();
            for (q.First(); !q.Eof(); q.Next()) oferecidos.push_back(q.Fields(0)->AsString());
            if (escolha.empty()) {
                robot.Click(robot.Get(f, "B_Cancela"));
                return;
            }
            for (q.First(); !q.Eof() && q.Fields(0)->AsString() != escolha;) q.Next();
            robot.Click(robot.Get(f, "B_OK"));
        });
    }
    // The prescriptions window's rows as "receita nota produto".
    std::vector<std::string> Listados(TF_Receituarios& r) {
        std::vector<std::string> out;
        auto& q = *r.Q_ReceituarioB;
        for (q.First(); !q.Eof(); q.Next())
            out.push_back(q.FieldByName("NUMERO_RECEITA")->AsString() + " " + q.FieldByName("NOTA_SAIDA")->AsString() +
                          " " + q.FieldByName("PRODUTO")->AsString());
        return out;
    }
};

TEST_F(Receituarios, TheSelectedNotesGetTheirPrescriptionsFromTheChosenAgronomist) {
    // Note 501 sells 10 cans (50 litres) of the fungicide bought for soy and the herbicide
    // bought without a crop; 502 is cancelled; 503 already has its prescription; 504 is not
    // selected.
    const int n1 = NotaAgro("I", 501, {{101, 1}, {103, 0}}, {{102, 10}, {103, 4}});
    const int n2 = NotaAgro("C", 502, {{101, 1}}, {{101, 8}});
    const int n3 = NotaAgro("I", 503, {{101, 1}}, {{101, 5}}, 8);
    // 504, not selected, has a prescription too, a herbicide can, and its order also bought
    // the fungicide without a crop; it stays in key list 0 from an earlier print.
    const int n4 = NotaAgro("I", 504, {{101, 1}, {101, 0}}, {{101, 6}, {104, 2}});
    t.Insert("KORVA_AGR.EMISSAO_RECEITUARIO", {{"ID_EMISSAO_RECEITUARIO", 90}, {"ID_RECEITUARIO", 1},
                                               {"ID_ITEM_SAIDA_PRODUTO", 4}, {"ID_AGRONOMO_ART", 2},
                                               {"NUMERO_RECEITA", 7}});
    t.Insert("KORVA_AGR.EMISSAO_RECEITUARIO", {{"ID_EMISSAO_RECEITUARIO", 91}, {"ID_RECEITUARIO", 1},
                                               {"ID_ITEM_SAIDA_PRODUTO", 5}, {"ID_AGRONOMO_ART", 2},
                                               {"NUMERO_RECEITA", 6}});
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Variant(n4));
    // 501's order also bought, without a crop, the fungicide in kilos and in 20-litre drums:
    // neither is its base product (the litre, box quantity 1).
    Produto(105, "105", "FUNGICIDA XYZ PO 1KG", 50, 1, "M", "KG");
    Produto(106, "106", "FUNGICIDA XYZ TAMBOR 20L", 50, 20, "M", "L");
    for (int produto : {105, 106})
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++}, {"SEQUENCIAL_PEDIDO", 1},
                                           {"SEQUENCIAL_PRODUTO", produto}});
    Abre();
    ASSERT_TRUE(lista->b_receituario->Visible());
    Seleciona({n1, n2, n3});
    robot.ExpectMessage(ui::mtInformation,
                        "As receitas para os produtos 103 não foram geradas porque não possuem culturas no "
                        "cadastro de pedidos !");
    std::vector<std::string> oferecidos;
    Agronomo(oferecidos, "CARLOS AGRÔNOMO");
    std::vector<std::string> listados;
    robot.OnModal("TF_Receituarios", [&](ui::Form& f) {
        listados = Listados(static_cast<TF_Receituarios&>(f));
        robot.Click(robot.Get(f, "B_Sair"));
    });
    robot.Click(*lista->b_receituario);
    // Only the agronomist with an open ART is offered.
    EXPECT_EQ(oferecidos, (std::vector<std::string>{"CARLOS AGRÔNOMO"}));
    // The can's 50 litres of fungicide for soy under ART 2, numbered after its 7; the
    // herbicide bought without a crop and the prescription for corn get none.
    EXPECT_EQ(Emissoes(), (std::vector<std::string>{"4:5:1:6 art 2", "3:4:1:7 art 2", std::to_string(n1) + ":1:1:8 art 2"}));
    EXPECT_EQ(listados, (std::vector<std::string>{"8 Nota Fiscal Nr. 501      101 - FUNGICIDA XYZ 1L",
                                                  "7 Nota Fiscal Nr. 503      101 - FUNGICIDA XYZ 1L"}));
    EXPECT_EQ(lista->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger(), n1);
    (void)n4;
}


TEST_F(Receituarios, CancellingTheSearchLeavesTheNotesWithoutPrescriptionsOut) {
    const int n1 = NotaAgro("I", 501, {{101, 1}}, {{101, 10}});
    const int n3 = NotaAgro("I", 503, {{101, 1}}, {{101, 5}});
    const int n5 = NotaAgro("I", 505, {{101, 1}}, {{101, 4}});
    t.Insert("KORVA_AGR.EMISSAO_RECEITUARIO", {{"ID_EMISSAO_RECEITUARIO", 90}, {"ID_RECEITUARIO", 1},
                                               {"ID_ITEM_SAIDA_PRODUTO", 2}, {"ID_AGRONOMO_ART", 2},
                                               {"NUMERO_RECEITA", 7}});
    Abre();
    Seleciona({n1, n3, n5});
    // Asked again for the second note without prescriptions, cancelled both times.
    std::vector<std::string> oferecidos;
    int perguntas = 0;
    for (int i = 0; i < 2; ++i)
        robot.OnModal("TF_PesquisaGlobal", [&](ui::Form& f) {
            ++perguntas;
            robot.Click(robot.Get(f, "B_Cancela"));
        });
    std::vector<std::string> listados;
    robot.OnModal("TF_Receituarios", [&](ui::Form& f) {
        listados = Listados(static_cast<TF_Receituarios&>(f));
        robot.Click(robot.Get(f, "B_Sair"));
    });
    robot.Click(*lista->b_receituario);
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(Emissoes(), (std::vector<std::string>{"2:2:1:7 art 2"}));
    EXPECT_EQ(listados, (std::vector<std::string>{"7 Nota Fiscal Nr. 503      101 - FUNGICIDA XYZ 1L"}));
    auto q = NovaQuery({"SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1"});
    q->Open();
    ASSERT_FALSE(q->IsEmpty());
    EXPECT_EQ(q->Fields(0)->AsInteger(), n3);
}

TEST_F(Receituarios, WithoutASelectedCursorNothingIsIssued) {
    const int n1 = NotaAgro("I", 501, {{101, 1}}, {{101, 10}});
    const int n3 = NotaAgro("I", 503, {{101, 1}}, {{101, 5}});
    Abre();
    Seleciona({n1}, n3);
    robot.ExpectMessage(ui::mtInformation, "ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    robot.Click(*lista->b_receituario);
    EXPECT_TRUE(Emissoes().empty());
}

// Stored prescriptions whose product is not the sold product's base product (another
// material, a drum, a kilo pack), or that no order item of their product and crop asks for,
// are not listed; nor a second base product of the same material bought for the same crop.
TEST_F(Receituarios, TheListShowsOnlyPrescriptionsOfTheSoldProductsBaseBoughtForTheirCrop) {
    Produto(105, "105", "FUNGICIDA XYZ PO 1KG", 50, 1, "M", "KG");
    Produto(106, "106", "FUNGICIDA XYZ TAMBOR 20L", 50, 20, "M", "L");
    Produto(107, "107", "FUNGICIDA XYZ 1L LOTE B", 50, 1, "M", "L");
    Receita(5, 106, 1, 1);
    Receita(6, 105, 1, 1);
    const int n = NotaAgro("I", 501, {{101, 1}, {103, 1}, {105, 1}, {106, 1}, {107, 1}}, {{101, 10}});
    for (int receita : {1, 2, 3, 5, 6})
        t.Insert("KORVA_AGR.EMISSAO_RECEITUARIO", {{"ID_EMISSAO_RECEITUARIO", receita}, {"ID_RECEITUARIO", receita},
                                                   {"ID_ITEM_SAIDA_PRODUTO", 1}, {"ID_AGRONOMO_ART", 2},
                                                   {"NUMERO_RECEITA", receita}});
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(n));
    auto q = NovaQuery();
    receituarios::PreparaConsulta(*q, receituarios::Filtro::Notas);
    q->Open();
    std::vector<std::string> linhas;
    for (; !q->Eof(); q->Next())
        linhas.push_back(q->FieldByName("NUMERO_RECEITA")->AsString() + " " + q->FieldByName("PRODUTO")->AsString() + " " +
                         q->FieldByName("DIAGNOSTICO")->AsString() + " " + q->FieldByName("MODALIDADE_APLICACAO")->AsString() +
                         " " + q->FieldByName("DESCRICAO_UNIDADE_AREA")->AsString() + " " +
                         q->FieldByName("AREA")->AsString());
    // 10 litres at 2,5 litres a hectare.
    EXPECT_EQ(linhas, (std::vector<std::string>{"1      101 - FUNGICIDA XYZ 1L FERRUGEM ASIÁTICA TERRESTRE HECTARE 4"}));
}

// A note item keeps no link to its order item: the items of one base product are paired
// with the order's items of it in key order, the last item also taking the order items past
// it. Two items bought for two crops get one prescription each; one item for two crops gets
// both; an item beyond the order's items of its product gets none.
TEST_F(Receituarios, EachNoteItemIsPrescribedTheCropOfItsOwnOrderItem) {
    struct Caso {
        const char* nome;
        std::vector<std::pair<int, int>> pedidos;   // product, crop
        std::vector<std::pair<int, double>> itens;  // product, quantity
        std::vector<std::string> emitidas;          // "item-th:prescription"
    } casos[] = {
        {"two items, two crops", {{101, 1}, {101, 2}}, {{102, 10}, {101, 4}}, {"0:1", "1:2"}},
        {"the crops in the order's key order", {{101, 2}, {101, 1}}, {{101, 4}, {102, 10}}, {"0:2", "1:1"}},
        {"one item, two crops", {{101, 1}, {101, 2}}, {{102, 10}}, {"0:1", "0:2"}},
        {"three items, one crop", {{101, 1}}, {{101, 1}, {102, 2}, {101, 3}}, {"0:1"}},
        {"a crop-less order item first", {{101, 0}, {101, 2}, {103, 1}}, {{101, 1}, {102, 2}, {104, 1}},
         {"1:2", "2:3"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_AGR.EMISSAO_RECEITUARIO");
        const int primeiro = proximoItemNota;
        const int n = NotaAgro("I", 600, c.pedidos, c.itens);
        t.Exec("BEGIN KORVA_AGR.PKG_EMISSAO_RECEITUARIO.IMPRIME_RECEITUARIO(1, " + std::to_string(n) + "); END;");
        std::vector<std::string> emitidas;
        auto q = NovaQuery({"SELECT ID_ITEM_SAIDA_PRODUTO, ID_RECEITUARIO FROM KORVA_AGR.EMISSAO_RECEITUARIO "
                            "ORDER BY NUMERO_RECEITA"});
        q->Open();
        for (; !q->Eof(); q->Next())
            emitidas.push_back(std::to_string(q->Fields(0)->AsInteger() - primeiro) + ":" + q->Fields(1)->AsString());
        EXPECT_EQ(emitidas, c.emitidas);
    }
}

class ImpressaoReceituarios : public Receituarios {
protected:
    void Compara(const print::PrintDocument& doc, const std::string& nome) {
        const char* pasta = KORVA_NOTAS_FATURADAS_GOLDEN_DIR;
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".escp", print::RenderEscP(doc)), "");
        std::string texto;
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(pasta, nome + ".pdf.txt", texto), "");
    }
    // Issues the notes' prescriptions and opens the window over them, then runs `acao` in it.
    void NaJanela(const std::vector<int>& notas, const std::function<void(TF_Receituarios&)>& acao) {
        Abre();
        Seleciona(notas);
        std::vector<std::string> oferecidos;
        Agronomo(oferecidos, "CARLOS AGRÔNOMO");
        robot.OnModal("TF_Receituarios", [&](ui::Form& f) {
            acao(static_cast<TF_Receituarios&>(f));
            robot.Click(robot.Get(f, "B_Sair"));
        });
        robot.Click(*lista->b_receituario);
    }
    // The text placed on a page's row, pieces in column order.
    static std::string Linha(const print::PrintPage& p, int row) {
        std::string out;
        for (const print::PrintOp& o : p.ops)
            if (o.kind == print::PrintOp::Kind::Text && o.row == row) out += (out.empty() ? "" : "|") + o.text;
        return out;
    }
};

TEST_F(ImpressaoReceituarios, EachChosenPrescriptionOnItsOwnFormWithItsBlocksCut) {
    // The corn prescription carries a management line of 130 characters and 14 lines of
    // recommendation.
    std::string manejo = "PRIMEIRA LINHA DO MANEJO\r\n";
    for (int i = 0; manejo.size() < 26 + 130; ++i) manejo += char('A' + i % 26);
    manejo += "\r\nÚLTIMA";
    std::string recomendacao;
    for (int i = 1; i <= 14; ++i) recomendacao += "RECOMENDAÇÃO " + std::to_string(i) + (i < 14 ? "\r\n" : "");
    t.Exec("UPDATE KORVA_AGR.RECEITUARIO SET MANEJO = '" + manejo + "', RECOMENDACAO = '" + recomendacao +
           "' WHERE ID_RECEITUARIO = 2");
    const int n1 = NotaAgro("I", 501, {{101, 1}, {101, 2}}, {{102, 10}});
    const int n2 = NotaAgro("I", 502, {{101, 1}}, {{101, 3.5}}, 8);
    NaJanela({n1, n2}, [&](TF_Receituarios& r) {
        // Three prescriptions: 501 on soy and on corn, 502 on soy; the second and third are printed.
        ASSERT_EQ(r.Q_ReceituarioB->RecordCount(), 3);
        r.Q_ReceituarioB->First();
        r.Q_ReceituarioB->Next();
        r.DBGrid1->SelectRow(r.Q_ReceituarioB->GetBookmark(), true);
        r.Q_ReceituarioB->Next();
        r.DBGrid1->SelectRow(r.Q_ReceituarioB->GetBookmark(), true);
        robot.Click(*r.b_imprimir);
    });
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    const print::PrintDocument& doc = impressao.Sink().Documents()[0];
    ASSERT_EQ(doc.pages.size(), 2u);
    Compara(doc, "receituario");
    const print::PrintPage& milho = doc.pages[0];
    EXPECT_EQ(Linha(milho, 5), "       2|    20260001");
    EXPECT_EQ(Linha(milho, 10), "Nota Fiscal Nr. 501");
    // 10 cans of 5 litres at 1 litre a hectare.
    EXPECT_EQ(Linha(milho, 18), "FUNGICIDA XYZ GALAO 5L|       50,00|HECTARE|1.000 L/HA|  2");
    EXPECT_EQ(Linha(milho, 21), "SUSPENSÃO CONCENTRADA|TERRESTRE|50,0000|L");
    EXPECT_EQ(Linha(milho, 27), std::string(manejo.substr(26, 125)));
    EXPECT_EQ(Linha(milho, 28), std::string(manejo.substr(26 + 125, 5)));
    EXPECT_EQ(Linha(milho, 29), "ULTIMA");
    EXPECT_EQ(Linha(milho, 37), "RECOMENDACAO 1");
    EXPECT_EQ(Linha(milho, 49), "RECOMENDACAO 13");
    EXPECT_EQ(Linha(milho, 50), "");
    const print::PrintPage& soja = doc.pages[1];
    EXPECT_EQ(Linha(soja, 8), "OUTRO PRODUTOR");
    EXPECT_EQ(Linha(soja, 18), "FUNGICIDA XYZ 1L|        1,40|HECTARE|2.500 L/HA|  2");
}

TEST_F(ImpressaoReceituarios, TheCursorOffTheChosenRowsOrACancelledSetupPrintsNothing) {
    const int n1 = NotaAgro("I", 501, {{101, 1}, {101, 2}}, {{102, 10}});
    NaJanela({n1}, [&](TF_Receituarios& r) {
        ASSERT_EQ(r.Q_ReceituarioB->RecordCount(), 2);
        r.Q_ReceituarioB->First();
        r.DBGrid1->SelectRow(r.Q_ReceituarioB->GetBookmark(), true);
        r.Q_ReceituarioB->Next();
        robot.ExpectMessage(ui::mtInformation, "ATENÇÃO: É necessário selecionar o(s) receituario(s) !");
        robot.Click(*r.b_imprimir);
        EXPECT_EQ(impressao.Sink().Documents().size(), 0u);
        // Every row chosen, the set-up cancelled.
        robot.Click(*r.btSelecionaTodos);
        EXPECT_EQ(r.DBGrid1->SelCount(), 2);
        impressao.Policy().CancelNextSetup();
        robot.Click(*r.b_imprimir);
        EXPECT_EQ(impressao.Sink().Documents().size(), 0u);
        // Ctrl+P prints both.
        robot.Click(*r.b_imprimir);
        ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
        EXPECT_EQ(impressao.Sink().Documents()[0].pages.size(), 2u);
    });
}

}  // namespace
}  // namespace fat
