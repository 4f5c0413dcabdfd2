// The trip of a load list at the SOAP trip-monitoring provider against the loopback
// service: what the trip carries (deliveries by place, their sums rounded to one decimal,
// the common estimate, items without batches), the stored copies, the recording of a send
// and of a cancellation, and the service's refusals, faults and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integrations/trips/U_IntegracaoMonitoramento.h"
#include "platform/core/DateTime.h"
#include "platform/net/contract/Serializador.h"
#include "platform/xml/Xml.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_ravex_soap/FakeRavexSoap.h"

namespace {

namespace iv = integrations::viagens;

// The text of the first element named `nome` after `depois` in `texto`.
std::string Valor(const std::string& texto, const std::string& nome, std::size_t depois = 0) {
    // The opening tag is matched whole, so an element with attributes, a self-closed one such as
    // <Senha/> or a longer name is not taken. The search does not stop at the end of the enclosing
    // element: read from a delivery's offset, a name the delivery lacks is answered from whatever
    // follows it. "(ausente)" tells a missing element from an empty one.
    const std::string abre = "<" + nome + ">";
    const auto i = texto.find(abre, depois);
    if (i == std::string::npos) return "(ausente)";
    const auto f = texto.find("</" + nome + ">", i);
    return texto.substr(i + abre.size(), f - i - abre.size());
}

// The search resumes one character after each hit, so overlapping hits would count too. Callers
// pass the closing ">" with a tag: "<Entrega>" then does not count the enclosing "<Entregas>", nor
// "<Item>" an "<Itens>".
std::size_t Conta(const std::string& texto, const std::string& trecho) {
    std::size_t n = 0;
    for (auto i = texto.find(trecho); i != std::string::npos; i = texto.find(trecho, i + 1)) ++n;
    return n;
}

// Load list 812 of company 1, weighed, driven by JOAO: customer 7 has two orders, 901 at
// its delivery place 60 and 902 at its own address; customer 8 has order 903. The settings
// of company 2 come first, so a statement that lost its key takes them.
class MonitoramentoSoap : public ::testing::Test {
protected:
    MonitoramentoSoap() {
        // The calls go over HTTPS to a loopback service with its own certificate, so that
        // certificate is named as the authority here. Every call of these tests must pass
        // `opcoes`, or a copy of it, to reach the service.
        opcoes.http.arquivoAutoridades = f.ArquivoCertificado();
        // This row's address is not the fake service's, so a send that used it would leave no trip
        // in `f.Viagens()` and could not answer 5501.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1},
                                          {"LAYOUT_INTEGRACAO", "R"}, {"WEB_SERVICE_URL", "https://127.0.0.1:9/x"},
                                          {"WEB_SERVICE_USUARIO", "outra"}, {"WEB_SERVICE_SENHA", "outra"}});
        // Address, login and password are read from the running fake, so they match whatever it
        // was started with. The other values come back in the assertions: -18 as the trip's
        // TemperaturaMinima and "ANM-7" as the anomaly the service holds for a cancelled trip.
        t.Insert("KORVA_VEN.PARAMETROS",
                 {{"CODIGO_EMPRESA", 1}, {"UTILIZA_MONITORAMENTO_VIAGEM", 1}, {"LAYOUT_INTEGRACAO", "R"},
                  {"WEB_SERVICE_URL", f.Endereco()}, {"WEB_SERVICE_USUARIO", f.Configuracao().login},
                  {"WEB_SERVICE_SENHA", f.Configuracao().senha}, {"CODIGO_CANCELAMENTO", "ANM-7"},
                  {"TEMPERATURA_MINIMA", -18}, {"TEMPERATURA_MAXIMA", -12}, {"TIPO_MONITORAMENTO", "CONGELADO"}});
        // The trip's origin code is reached in three steps: the company's CEP 78000-000, the CEP
        // row's town 10, and that town's CODIGO_MUNICIPIO_IBGE, 5103403. Changing any of these
        // keys breaks the CodigoOrigem assertions.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "11.222.333/0001-81"}, {"CEP", "78000-000"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 10}, {"NOME", "CUIABA"}, {"UF", "MT"},
                                      {"CODIGO_MUNICIPIO_IBGE", 5103403}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "78000-000"}, {"CODIGO_CIDADE", 10}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 4}, {"DESCRICAO", "CENTRO-OESTE"}});
        // The driver's telephone is reached through ID_ENTIDADE, from employee 30 to entity 60.
        // The delivery place further down is also numbered 60, but in another table, and the two
        // are unrelated.
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 60}, {"FONE", "65 99999-0000"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 30}, {"NOME", "JOAO"}, {"ID_ENTIDADE", 60}});
        // The trip's weight is this weighing and not the sum of its invoices: 18250.5 is expected,
        // while the three invoices' gross weights add up to 23.44.
        t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 5}, {"PESO_BRUTO", 18250.5}});
        // The state starts as "P", so a send that is recorded as accepted shows as a change to
        // "A", and one made with recording off can be seen to have left it alone.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 812}, {"CODIGO_EMPRESA", 1},
                                        {"SEQUENCIAL_TRANSPORTADORA", 3}, {"CODIGO_REGIAO_VENDA", 4},
                                        {"CODIGO_MOTORISTA", 30}, {"PLACA_VEICULO", "QWE1R23"}, {"ID_PESAGEM", 5},
                                        {"STATUS_MONITORAMENTO", "P"}, {"POSSUI_ROMANEIO_TRANSBORDO", 0}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 50}, {"NOME", "VENDAS LTDA"},
                                             {"FONE", "65 3333-0000"}, {"E_MAIL", "vendas@exemplo.com.br"}});
        // The latitude is written with a comma and the longitude with a point on purpose. The
        // document must carry a point in both, "-15.60" and "-56.10", with the trailing zero kept.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                       {"CGC", "04.252.011/0001-10"}, {"ENDERECO", "RUA A"}, {"NUMERO", "10"},
                                       {"BAIRRO", "CENTRO"}, {"CIDADE", "CUIABA"}, {"LATITUDE", "-15,60"},
                                       {"LONGITUDE", "-56.10"}});
        // This customer has no coordinates, town or district. Its delivery shows what is sent for
        // a missing latitude: "0", not an empty element.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"RAZAO_SOCIAL", "ACOUGUE DO ZE"},
                                       {"CGC", "33.000.167/0001-01"}, {"ENDERECO", "AV B"}, {"NUMERO", "200"}});
        // The street, town and coordinates differ from those of customer 7, who owns the place.
        // Delivery 1 therefore shows whether the place's address or the customer's own was used.
        t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 60}, {"CODIGO_CLIENTE", 7},
                                             {"CODIGO_LOCAL", "LJ-02"}, {"ENDERECO", "RUA DO DEPOSITO"},
                                             {"NUMERO", "5"}, {"BAIRRO", "DISTRITO"}, {"CIDADE", "VARZEA GRANDE"},
                                             {"LATITUDE", "-15.65"}, {"LONGITUDE", "-56.13"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "KG"}, {"DESCRICAO", "QUILOGRAMA"}});
        // Rows of another company, town, region, driver, weighing, seller, unit and product
        // beside the trip's own.
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"CGC", "60.746.948/0001-12"}, {"CEP", "01000-000"}});
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 11}, {"NOME", "SAO PAULO"}, {"CODIGO_MUNICIPIO_IBGE", 3550308}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "01000-000"}, {"CODIGO_CIDADE", 11}});
        t.Insert("KORVA_FIN.REGIAO_VENDA", {{"CODIGO_REGIAO_VENDA", 5}, {"DESCRICAO", "SUDESTE"}});
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", 61}, {"FONE", "11 98888-0000"}});
        t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 31}, {"NOME", "PEDRO"}, {"ID_ENTIDADE", 61}});
        t.Insert("KORVA_PEC.PESAGEM", {{"ID_PESAGEM", 6}, {"PESO_BRUTO", 9000}});
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 51}, {"NOME", "OUTRO VENDEDOR"}});
        t.Insert("KORVA_MAT.UNIDADE_MEDIDA", {{"UNIDADE", "CX"}, {"DESCRICAO", "CAIXA"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 101}, {"CODIGO_PRODUTO", "1002"}, {"DESCRICAO", "FRALDINHA"},
                                       {"UNIDADE", "CX"}});
        t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 1}, {"PESO", 0.4}});
        t.Insert("KORVA_VEN.EMBALAGEM", {{"ID_EMBALAGEM", 2}, {"PESO", 1.0}});
        // Packaging per unit is 0.05 x 2 + 0.4 + 0.1 = 0.6, where 0.4 is the weight of packaging
        // 1. Were packaging 2 (1.0) joined instead, order 902's item would come to 7 + 1.2 x 3 =
        // 10.6 rather than 8.8.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 100}, {"CODIGO_PRODUTO", "1001"},
                                       {"DESCRICAO", "PICANHA BOVINA CONGELADA"}, {"UNIDADE", "KG"},
                                       {"ID_EMBALAGEM", 1}, {"EMBALAGEM_INDIVIDUAL", 0.05},
                                       {"QUANTIDADE_EMBALAGEM", 2}, {"TARA_PRODUCAO", 0.1}});
        // Order 901, at place 60, delivered on the 12th; 902 without place on the 11th; 903 without a date.
        Pedido(901, 7, 1, 60, "12/03/2026 10:00");
        // Its date is a day before order 901's. The trip and its deliveries are expected at the
        // later date, while this order's invoice keeps the 11th, so the two rules can be told
        // apart.
        Pedido(902, 7, 2, 0, "11/03/2026 08:00");
        // With no delivery date, this order's invoice is expected to take the invoice's own
        // DATA_SAIDA, 10/03/2026 07:30.
        Pedido(903, 8, 3, 0, "");
        // The amounts are chosen so that rounding shows: 1000.04 becomes 1000 and 12.34 becomes
        // 12.3 in the delivery, 7.77 becomes 7.8 in the next, while the invoice itself keeps
        // 12.34.
        Nota(9101, 901, 4501, 1000.04, 12.34, 11.5);
        Nota(9102, 902, 4502, 500.00, 7.77, 7);
        Nota(9103, 903, 4503, 250.55, 3.33, 3);
        // Order 901's product has two boxes: weighed tares of 0.5 and 0.7; order 902's none.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 1}, {"SEQUENCIAL_PEDIDO", 901},
                                           {"SEQUENCIAL_PRODUTO", 100}, {"QUANTIDADE_PESO", 11}});
        // The earliest production date belongs to box 1 and the earliest expiry to box 2, so each
        // must be found on its own and not read from a single box. The first element names
        // std::tuple because the braces after it take their type from it.
        for (auto [id, peso, tara, producao, validade] :
             {std::tuple{1, 6.0, 0.5, "01/03/2026", "01/09/2026"}, {2, 5.0, 0.7, "02/03/2026", "20/08/2026"}}) {
            // The same `id` serves as key of the batch row and as the link from the box, which
            // pairs each weight with its tare: 6.0 with 0.5 and 5.0 with 0.7. The weights add up
            // to the 11 of the order's item.
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", id}, {"SEQUENCIAL_ITEM_PEDIDO", 1},
                                                    {"PESO", peso}});
            t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", id}, {"ID_ITEM_PEDIDO_LOTE", id},
                                                {"TARA_TOTAL", tara}, {"DATA_PRODUCAO", producao},
                                                {"DATA_VALIDADE", validade}});
        }
        // QUANTIDADE_FATURAR is the number of units the packaging is multiplied by when an item
        // has no batches: 7 + 0.6 x 3 = 8.8.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 2}, {"SEQUENCIAL_PEDIDO", 902},
                                           {"SEQUENCIAL_PRODUTO", 100}, {"QUANTIDADE_PESO", 7},
                                           {"QUANTIDADE_FATURAR", 3}});
        // An item of another product that 902's invoice does not carry.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 4}, {"SEQUENCIAL_PEDIDO", 902},
                                           {"SEQUENCIAL_PRODUTO", 101}, {"QUANTIDADE_PESO", 1}});
        // MODO_EMBARQUE "B" makes the item go with QUANTIDADE_PESO_BRUTO as it stands. No
        // packaging is added to the 3.4, although the product is the same one that adds it for
        // order 902.
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 3}, {"SEQUENCIAL_PEDIDO", 903},
                                           {"SEQUENCIAL_PRODUTO", 100}, {"MODO_EMBARQUE", "B"},
                                           {"QUANTIDADE_PESO_BRUTO", 3.4}});
        Item(1, 9101, 11, 41.9);
        Item(2, 9102, 7, 41.9);
        Item(3, 9103, 3, 44.25);
    }

    void Pedido(int pedido, int cliente, int ordem, int local, const char* entrega) {
        // Every order made here belongs to company 1, seller 50 and load list 812. A place of 0 or
        // an empty date leaves the column out of the insert, so the row has no place or date at
        // all instead of a zero.
        testing_db::Row r{{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", cliente},
                          {"CODIGO_REPRESENTANTE", 50}, {"SEQUENCIAL_ROMANEIO", 812}, {"ORDEM_CARREGAMENTO", ordem}};
        if (local) r.push_back({"SEQUENCIAL_LOCAL_ENTREGA", local});
        if (*entrega) r.push_back({"DATA_ENTREGA", entrega});
        t.Insert("KORVA_VEN.PEDIDO", r);
    }
    void Nota(int sequencial, int pedido, int numero, double valor, double bruto, double liquido) {
        // SITUACAO "I" is the state in which an invoice goes with the trip. Each note starts on
        // load list 812, so a test that needs one elsewhere inserts it here and then moves it with
        // an update. The two remark texts are expected joined by one blank.
        t.Insert("KORVA_MAT.NOTA_SAIDA",
                 {{"SEQUENCIAL_NOTA_SAIDA", sequencial}, {"NOTA_SAIDA", numero}, {"CODIGO_EMPRESA", 1},
                  {"SEQUENCIAL_ROMANEIO", 812}, {"SEQUENCIAL_PEDIDO", pedido}, {"SITUACAO", "I"}, {"SERIE", "1"},
                  {"VALOR_TOTAL", valor}, {"PESO_BRUTO", bruto}, {"PESO_LIQUIDO", liquido},
                  {"DATA_SAIDA", "10/03/2026 07:30"}, {"OBSERVACOES_CORPO", "CONSERVAR A -18C"},
                  {"OBSERVACOES_ADICIONAIS", "PEDIDO " + std::to_string(pedido)}});
    }
    void Item(int id, int nota, double peso, double unitario) {
        // Quantity and weight get the same number, so these rows do not tell which of the two the
        // document reads. The product is always 100.
        t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", id}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                  {"SEQUENCIAL_PRODUTO", 100}, {"QUANTIDADE", peso},
                                                  {"PESO", peso}, {"VALOR_UNITARIO", unitario}});
    }
    std::string Romaneio(const std::string& coluna) {
        // NULL is returned as an empty text, so "P:" in an assertion means a state P with no
        // protocol. The stored XML copies may come as a blob, whose bytes are taken as text
        // unchanged.
        const db::Value v = t.Scalar("SELECT " + coluna + " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 812");
        if (v.IsNull()) return "";
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        if (v.IsBlob()) return std::string(v.Bytes().begin(), v.Bytes().end());
        return std::to_string(v.Float());
    }

    // GoogleTest builds a new fixture for each test, so the service, the database and the trip
    // numbers start afresh: the first accepted trip is 5501 in whichever test sends it.
    fake_ravex_soap::FakeRavexSoap f;
    testing_db::TestDatabase t;
    iv::TOpcoesMonitoramento opcoes;
};

// What the service got: two deliveries for customer 7 (place and own address), one for 8,
// in loading order; sums of a delivery and of the trip rounded to one decimal (12.34 gives
// 12.3), invoices and items not; every estimate the trip's latest date.
TEST_F(MonitoramentoSoap, TheTripGoesByPlaceWithItsSumsRoundedAndOneEstimate) {
    // The third argument asks for the send to be recorded on the load list. On acceptance the
    // returned code is the service's trip id, and the message is that id, " - " and the service's
    // own text.
    const auto r = iv::EnviarViagemMonitoramento(1, 812, true, opcoes);
    ASSERT_EQ(r.codigo, 5501) << r.mensagem;
    EXPECT_EQ(r.mensagem, "5501 - Viagem importada com sucesso.");
    const auto viagens = f.Viagens();
    ASSERT_EQ(viagens.size(), 1u);
    // `c` refers into `viagens`, a local copy of what the service received, so it stays valid
    // through the later calls of this test.
    const std::string& c = viagens[0].corpo;
    EXPECT_EQ(Valor(c, "Identificador"), "812");
    EXPECT_EQ(Valor(c, "CNPJUnidade"), "11.222.333/0001-81");
    EXPECT_EQ(Valor(c, "CodigoOrigem"), "5103403");
    EXPECT_EQ(Valor(c, "CodigoDestino"), "4");
    EXPECT_EQ(Valor(c, "Destino"), "CENTRO-OESTE");
    EXPECT_EQ(Valor(c, "TemperaturaMinima"), "-18");
    EXPECT_EQ(Valor(c, "FoneMotorista"), "65 99999-0000");
    EXPECT_EQ(Valor(c, "Peso"), "18250.5");
    // The trip's value: 1000.04 + 500 + 250.55 = 1750.59, rounded.
    EXPECT_NE(c.find("<Peso>18250.5</Peso><Valor>1750.6</Valor>"), std::string::npos) << c;
    EXPECT_EQ(Conta(c, "<Entrega>"), 3u);
    // The 12th at 10:00 is order 901's date, the latest of the trip. The expected text holds start
    // and end side by side, so one hit proves that both are present, equal and adjacent.
    const std::string estimativa = "<EstimativaInicio>2026-03-12T10:00:00.000Z</EstimativaInicio>"
                                   "<EstimativaFim>2026-03-12T10:00:00.000Z</EstimativaFim>";
    EXPECT_EQ(Conta(c, estimativa), 1u + 3u + 1u);  // the trip, each delivery and 901's invoice
    // The three offsets split the document by delivery in loading order, and reads below start
    // from one of them. They come before any check that a delivery exists, which is why the count
    // of three is looked at first.
    const auto e1 = c.find("<Entrega>"), e2 = c.find("<Entrega>", e1 + 1), e3 = c.find("<Entrega>", e2 + 1);
    EXPECT_EQ(Valor(c, "Codigo", e1), "LJ-02");
    EXPECT_EQ(Valor(c, "Endereco", e1), "RUA DO DEPOSITO 5");
    // Order 902 has no delivery place, so the delivery's code falls back to the customer's CGC
    // with its punctuation, where order 901's shows the place's own code.
    EXPECT_EQ(Valor(c, "Codigo", e2), "04.252.011/0001-10");
    EXPECT_EQ(Valor(c, "Latitude", e2), "-15.60");
    EXPECT_EQ(Valor(c, "Longitude", e2) + "|" + Valor(c, "Endereco", e2) + "|" + Valor(c, "Bairro", e2) + "|" +
                  Valor(c, "Cidade", e2),
              "-56.10|RUA A 10|CENTRO|CUIABA");
    EXPECT_EQ(Conta(c, "<NotaFiscal>"), 3u);
    EXPECT_EQ(Conta(c, "<Item>"), 3u);
    EXPECT_EQ(Valor(c, "CodigoOrigem") + "|" + Valor(c, "Motorista") + "|" + Valor(c, "Destino"),
              "5103403|JOAO|CENTRO-OESTE");
    EXPECT_EQ(Valor(c, "Codigo", e3), "33.000.167/0001-01");
    EXPECT_EQ(Valor(c, "Latitude", e3), "0");
    // Each delivery lists only its own order's invoice; the invoice keeps its exact values
    // and its own delivery's estimate.
    EXPECT_EQ(Valor(c, "Numero", e1), "4501");
    EXPECT_EQ(Valor(c, "Numero", e2), "4502");
    // The search starts at the first <NotaFiscal> after the delivery. Started at the delivery
    // itself, it would find the delivery's rounded weight, 12.3, first.
    EXPECT_EQ(Valor(c, "Peso", c.find("<NotaFiscal>", e1)), "12.34");
    EXPECT_EQ(Valor(c, "Peso", e1) + " " + Valor(c, "Valor", e1), "12.3 1000");
    EXPECT_EQ(Valor(c, "Peso", e2) + " " + Valor(c, "Valor", e2), "7.8 500");
    EXPECT_EQ(Valor(c, "EstimativaInicio", c.find("<NotaFiscal>", e2)), "2026-03-11T08:00:00.000Z");
    EXPECT_EQ(Valor(c, "EstimativaInicio", c.find("<NotaFiscal>", e3)), "2026-03-10T07:30:00.000Z");
    EXPECT_EQ(Valor(c, "NomeVendedor", e1), "VENDAS LTDA");
    EXPECT_EQ(Valor(c, "Observacoes", e1), "CONSERVAR A -18C PEDIDO 901");
    // Items: 901's with its boxes (tares 0.5 + 0.7 + batch weight 11 = 12.2, earliest dates);
    // 902's without batches at the zero date with the shipped weight (7 + (0.05 x 2 + 0.4 +
    // 0.1) x 3 = 8.8); 903's shipped by gross weight (3.4).
    const auto i1 = c.find("<Item>", e1), i2 = c.find("<Item>", e2), i3 = c.find("<Item>", e3);
    EXPECT_EQ(Valor(c, "Sequencia", i1), "1");
    EXPECT_EQ(Valor(c, "Unidade", i1), "QUILOGRAMA");
    EXPECT_EQ(Valor(c, "PesoTotalBruto", i1), "12.2");
    EXPECT_EQ(Valor(c, "ValorUnitario", i1), "41.9");
    EXPECT_EQ(Valor(c, "FabricadoEm", i1), "2026-03-01T00:00:00.000Z");
    EXPECT_EQ(Valor(c, "ValidoAte", i1), "2026-08-20T00:00:00.000Z");
    EXPECT_EQ(Valor(c, "PesoTotalBruto", i2), "8.8");
    // The zero of the date type is 30 December 1899, so an item without batches carries that day,
    // and its days of validity are 0.
    EXPECT_EQ(Valor(c, "FabricadoEm", i2), "1899-12-30T00:00:00.000Z");
    EXPECT_EQ(Valor(c, "DiasValidade", i2), "0");
    EXPECT_EQ(Valor(c, "PesoTotalBruto", i3), "3.4");
    // A product classified "CCO" ships its weight without the packaging: 902's item is 7.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET TIPO_CLASSIFICACAO = 'CCO' WHERE SEQUENCIAL_PRODUTO = 100");
    // The document is built directly into `v` without a call to the service, which keeps its
    // single trip. Delivery index 1 is order 902's: with the product now classified "CCO" the 0.6
    // x 3 of packaging is left out and 8.8 becomes 7.
    integrations::ravex::Viagem v;
    iv::GerarXmlViagem(v, 812);
    const auto& entregas = v.Bruto().ItensDe("Entregas");
    ASSERT_EQ(entregas.size(), 3u);
    const auto& notas = entregas[1].objeto->ItensDe("NotasFiscais");
    ASSERT_EQ(notas.size(), 1u);
    EXPECT_EQ(notas[0].objeto->ItensDe("Itens").at(0).objeto->Texto("PesoTotalBruto"), "7");

    // Recorded: accepted, the protocol, the copies; the request's copy without the password.
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO") + ":" + Romaneio("PROTOCOLO_ENVIO_MONI"), "A:5501");
    EXPECT_FALSE(Romaneio("DATA_ENVIO_MONITORAMENTO").empty());
    const std::string copia = Romaneio("XML_ENVIO_MONITORAMENTO");
    // The copy returned to the caller and the one stored must be the same text. It differs from
    // what was sent in its dates, "2026-03-12 10:00:00" against the ISO form with T and Z, and in
    // its emptied Senha element.
    EXPECT_EQ(copia, r.xmlEnvio);
    EXPECT_NE(copia.find("<ImportarViagem xmlns=\"" + f.Endereco() + "\"><Login>" + f.Configuracao().login +
                         "</Login><Senha/><Viagem><Identificador>812</Identificador>"
                         "<EstimativaInicio>2026-03-12 10:00:00</EstimativaInicio>"),
              std::string::npos)
        << copia;
    EXPECT_EQ(copia.find(f.Configuracao().senha), std::string::npos);
    EXPECT_NE(copia.find("<PossuiOrdemEspecial>False</PossuiOrdemEspecial><InicioCarregamento/>"), std::string::npos);
    EXPECT_NE(Romaneio("XML_RETORNO_MONITORAMENTO")
                  .find("<ImportarViagemResponse xmlns=\"" + f.Endereco() +
                        "\"><ImportarViagemResponse><Id>5501</Id><Mensagem>Viagem importada com sucesso.</Mensagem>"
                        "<Identificador>812</Identificador></ImportarViagemResponse></ImportarViagemResponse>"),
              std::string::npos);
    // The stored copy is well-formed XML.
    EXPECT_NO_THROW(xml::Documento::Le(copia));
}

// A transshipped load list reports the orders of its transshipment load lists only.
TEST_F(MonitoramentoSoap, ATransshipmentSendsTheTransshippedOrdersOnly) {
    // Invoice 9101 stays on the master load list 812 and must not go once the master is flagged.
    // Of the other lists only 813 qualifies: 814 has the same master but TRANSBORDO_CARGA 0, and
    // 815 belongs to master 999.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET POSSUI_ROMANEIO_TRANSBORDO = 1 WHERE SEQUENCIAL_ROMANEIO = 812");
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 813}, {"CODIGO_EMPRESA", 1},
                                    {"SEQUENCIAL_ROMANEIO_MESTRE", 812}, {"TRANSBORDO_CARGA", 1}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 814}, {"CODIGO_EMPRESA", 1},
                                    {"SEQUENCIAL_ROMANEIO_MESTRE", 812}, {"TRANSBORDO_CARGA", 0}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 813 WHERE SEQUENCIAL_NOTA_SAIDA = 9103");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 814 WHERE SEQUENCIAL_NOTA_SAIDA = 9102");
    // Another master's transshipment.
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 815}, {"CODIGO_EMPRESA", 1},
                                    {"SEQUENCIAL_ROMANEIO_MESTRE", 999}, {"TRANSBORDO_CARGA", 1}});
    Nota(9104, 902, 4504, 10, 1, 1);
    // `Nota` writes load list 812 into each invoice, so the note is moved to 815 afterwards. One
    // delivery remains, order 903's, and the trip's value is its 250.55 alone, rounded to 250.6.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 815 WHERE SEQUENCIAL_NOTA_SAIDA = 9104");
    const auto r = iv::EnviarViagemMonitoramento(1, 812, true, opcoes);
    ASSERT_GT(r.codigo, 0) << r.mensagem;
    const std::string c = f.Viagens().at(0).corpo;
    EXPECT_EQ(Conta(c, "<Entrega>"), 1u);
    EXPECT_EQ(Valor(c, "Numero"), "4503");
    EXPECT_NE(c.find("<Valor>250.6</Valor><Cubagem>0</Cubagem><ViagemPrioritaria>"), std::string::npos);
}

// Which invoices go: only approved ones of the load list.
TEST_F(MonitoramentoSoap, OnlyTheApprovedInvoicesOfTheLoadListGo) {
    // Each exclusion is tried on a different invoice: 9102 by its state, 9103 by its load list.
    // Number 4501 is what is left.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = 9102");
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 900}, {"CODIGO_EMPRESA", 1}});
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_ROMANEIO = 900 WHERE SEQUENCIAL_NOTA_SAIDA = 9103");
    ASSERT_GT(iv::EnviarViagemMonitoramento(1, 812, false, opcoes).codigo, 0);
    const std::string c = f.Viagens().at(0).corpo;
    EXPECT_EQ(Conta(c, "<NotaFiscal>"), 1u);
    EXPECT_EQ(Valor(c, "Numero"), "4501");
    // Recording off: the load list is left as it was.
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "P");
}

// The service's refusal (Id 0) is recorded as pending with both copies; the settings'
// messages and the failures of the call record nothing.
TEST_F(MonitoramentoSoap, RefusalsAndFailures) {
    // The scripted answer is a readable reply with id 0. It gives code 0, where a call that
    // failed, or was never made, gives -1. Callers can tell a refusal by the service from a
    // failure by that number.
    f.Roteiriza({fake_ravex_soap::Roteiro::Tipo::Retorno, 0, "Placa não cadastrada", 0});
    auto r = iv::EnviarViagemMonitoramento(1, 812, true, opcoes);
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.mensagem, "0 - Placa não cadastrada");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO") + ":" + Romaneio("PROTOCOLO_ENVIO_MONI"), "P:");
    EXPECT_FALSE(Romaneio("XML_ENVIO_MONITORAMENTO").empty());

    const struct {
        const char* caso;
        fake_ravex_soap::Roteiro roteiro;
        const char* trecho;
    } falhas[] = {
        {"a fault", {fake_ravex_soap::Roteiro::Tipo::Falha, 0, "Erro interno do servidor", 0}, "Erro interno do servidor"},
        {"garbage", {fake_ravex_soap::Roteiro::Tipo::Lixo, 0, "", 0}, "Falha no envio do XML. Erro: "},
        {"too late", {fake_ravex_soap::Roteiro::Tipo::Demora, 0, "", 3}, "Falha no envio do XML. Erro: "},
    };
    // The refusal above stored a copy, so it is cleared first. Otherwise the empty copy expected
    // after each failure below could not be told from one left over.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET XML_ENVIO_MONITORAMENTO = NULL");
    for (const auto& c : falhas) {
        f.Roteiriza(c.roteiro);
        // The limit is shortened on a copy, so the calls after the loop keep the fixture's own.
        // The late answer is scripted at 3 seconds against a limit of 1, which makes it time out
        // without a long wait.
        iv::TOpcoesMonitoramento curto = opcoes;
        curto.http.tempoLimiteSegundos = 1;
        r = iv::EnviarViagemMonitoramento(1, 812, true, curto);
        EXPECT_EQ(r.codigo, -1) << c.caso;
        // A reverse search started at position 0 can match there and nowhere else, so this checks
        // the beginning of the message. The next check looks for the case's own text anywhere in
        // it.
        EXPECT_EQ(r.mensagem.rfind("Falha no envio do XML. Erro: ", 0), 0u) << c.caso << ": " << r.mensagem;
        EXPECT_NE(r.mensagem.find(c.trecho), std::string::npos) << c.caso << ": " << r.mensagem;
        EXPECT_EQ(r.mensagem.find(f.Configuracao().senha), std::string::npos) << c.caso;
        EXPECT_EQ(Romaneio("XML_ENVIO_MONITORAMENTO"), "") << c.caso;
    }

    // A wrong password is the service's refusal.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_SENHA = 'errada' WHERE CODIGO_EMPRESA = 1");
    EXPECT_EQ(iv::EnviarViagemMonitoramento(1, 812, false, opcoes).mensagem, "0 - Usuário ou senha inválidos.");

    // An invoice line without a weight cannot go: nothing is called.
    const auto chamadas = f.Chamadas().size();
    // The missing weight is found while the document is being built, so the number of calls stays
    // the same. The message names the product's code 1001 and the invoice's number 4502, which a
    // user can look up, and not the row's key.
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET PESO = NULL WHERE ID_ITEM_SAIDA_PRODUTO = 2");
    r = iv::EnviarViagemMonitoramento(1, 812, true, opcoes);
    EXPECT_EQ(r.mensagem, "Falha no envio do XML. Erro: O item 1001 da nota 4502 não tem PesoUnitario para enviar.");
    EXPECT_EQ(f.Chamadas().size(), chamadas);

    // Settings, in order; another layout or the provider off is no call at all.
    const struct {
        const char* preparo;
        const char* mensagem;
    } parametros[] = {
        {"WEB_SERVICE_URL = NULL", "URL do webservice não está parametrizado!"},
        {"WEB_SERVICE_USUARIO = NULL", "O Usuário do webservice não está parametrizado!"},
        {"WEB_SERVICE_SENHA = NULL", "A Senha do webservice não está parametrizado!"},
        {"LAYOUT_INTEGRACAO = 'T'", ""},
        {"UTILIZA_MONITORAMENTO_VIAGEM = 0", ""},
    };
    for (const auto& p : parametros) {
        // Each pass first restores complete settings for both companies and then spoils one
        // setting of company 1. Company 2 stays complete, so reading its row would give a
        // different message. The address is not the fake's, and the final count of calls confirms
        // that none reached it.
        t.Exec("UPDATE KORVA_VEN.PARAMETROS SET WEB_SERVICE_URL = 'https://127.0.0.1:9/', WEB_SERVICE_USUARIO = 'u', "
               "WEB_SERVICE_SENHA = 's', LAYOUT_INTEGRACAO = 'R', UTILIZA_MONITORAMENTO_VIAGEM = 1");
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET ") + p.preparo + " WHERE CODIGO_EMPRESA = 1");
        r = iv::EnviarViagemMonitoramento(1, 812, true, opcoes);
        EXPECT_EQ(r.mensagem, p.mensagem) << p.preparo;
        EXPECT_EQ(r.codigo, -1);
        // A cancellation goes through the same checks of the settings as a send and must answer
        // with the same text, which is empty when the provider is off or the layout is another.
        EXPECT_EQ(iv::CancelarViagemMonitoramento(5501, "812", "", true, 1, opcoes).mensagem, p.mensagem);
    }
    EXPECT_EQ(f.Chamadas().size(), chamadas);
}

// A cancellation the service accepts marks the load list; a refused one (an unknown trip,
// a trip already cancelled) leaves it as it was.
TEST_F(MonitoramentoSoap, CancellationAcceptedAndRefused) {
    ASSERT_EQ(iv::EnviarViagemMonitoramento(1, 812, true, opcoes).codigo, 5501);
    // Trip 4242 was never sent, so the service refuses with id 0. Recording is on in this call: it
    // is the refusal that keeps the load list at "A".
    auto c = iv::CancelarViagemMonitoramento(4242, "812", "", true, 1, opcoes);
    EXPECT_EQ(c.codigo, 0);
    EXPECT_EQ(c.mensagem, "0 - Viagem não encontrada.");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "A");

    c = iv::CancelarViagemMonitoramento(5501, "812", "", true, 1, opcoes);
    EXPECT_EQ(c.codigo, 5501) << c.mensagem;
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "C");
    EXPECT_FALSE(Romaneio("DATA_CANCELAMENTO_MONI").empty());
    EXPECT_NE(c.xmlRetorno.find("<CancelarViagemResponse xmlns=\"" + f.Endereco() + "\"><CancelarViagemResponse><Id>5501"),
              std::string::npos);
    ASSERT_EQ(f.Viagens().size(), 1u);
    EXPECT_TRUE(f.Viagens()[0].cancelada);
    // The service holds "ANM-7", the CODIGO_CANCELAMENTO of company 1's settings.
    EXPECT_EQ(f.Viagens()[0].anomalia, "ANM-7");

    // The state is put back to "A" by hand, because after the accepted cancellation it is already
    // "C" and a wrongly recorded refusal would go unnoticed.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = 'A'");
    c = iv::CancelarViagemMonitoramento(5501, "812", "", true, 1, opcoes);
    EXPECT_EQ(c.mensagem, "0 - Viagem já cancelada.");
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "A");
    // The trip can go again once cancelled: the service takes it under a new id.
    EXPECT_EQ(iv::EnviarViagemMonitoramento(1, 812, false, opcoes).codigo, 5502);
}

}  // namespace
