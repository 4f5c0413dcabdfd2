// The trip-monitoring window against a loopback Pathfind and Ravex: Pathfind's three
// release steps and their revert, Ravex's invoiced trip with its deliveries, invoices and
// items and its cancellation, and the route planner's return and route cancellation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "integrations/trips/U_IntegracaoMonitoramentoViagens.h"
#include "integrations/trips/host/U_IntegracaoPedidosRoteirizacao.h"
#include "integrations/trips/tests/LinhasMonitoramento.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_trips/FakeTrips.h"
#include "testing/ui/Robot.h"

namespace {

using integrations::viagens::TContextoMonitoramento;

using monitoramento_teste::Texto;

// Gives the window its current order, customer type, default freight and vehicle from plain fields
// instead of a planner's grids. The context keeps a pointer to the fixture's one instance, so a
// test sets the fields before it clicks. Each getter returns whatever the field holds at that
// moment.
class Planejamento : public integrations::viagens::Roteirizacao {
public:
    std::int64_t PedidoAtual() const override { return pedido; }
    std::string TipoClienteAtual() const override { return tipoCliente; }
    std::string FretePadrao() const override { return frete; }
    std::int64_t VeiculoAtual() const override { return veiculo; }
    // This value closes every row that Novos reads for an imported load list, as in
    // "4:9001:20:12,5:1:PR:1". With the real planner and FRETE_PADRAO 2 the same row ends in ":2".
    std::string frete = "1";
    // Vehicle 20 is the fixture's active truck, and it is also the key under which the route
    // cancellation logs its rows ("Rota cancelada INCLUSÃO|20"). Order 0 matches no row;
    // PedidoRavex puts 301 there and CadastrosRavex changes the vehicle to 21.
    std::int64_t veiculo = 20, pedido = 0;
    std::string tipoCliente;
};

// Holds the database rows, the fake services and the window under test. GoogleTest builds a new
// object of it for each test, so the rows go in again and the fake's ids start over at 1001. Tests
// click through Janela, then read the outcome in three places: the tables, the calls the fake
// recorded and the lines the window logged.
class Provedores : public ::testing::Test {
protected:
    // The frozen clock makes the expected texts constant: a trip sent at 10:00 on 13 March carries
    // "2024-03-13T10:00:00.000Z" as its start and the same hour of the 14th as its end. The body
    // can use f and t already, because members are built before it runs.
    Provedores() : relogio(core::EncodeDateTime(2024, 3, 13, 10, 0, 0, 0)) {
        // The users and passwords written to INTEGRACAO_API below come from the fake's own
        // configuration, so the window logs in with what the fake expects.
        const auto& o = f->Configuracao();
        // The other company's settings and a second owner come first in their tables, so a
        // statement that lost its key takes them.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"LAYOUT_INTEGRACAO", "X"}, {"ID_API_RAVEX", 7},
                                          {"ID_EMPRESA_RAVEX", "66"}, {"ID_EMBARCADOR_RAVEX", "99"}});
        // The load list's truck belongs to owner 2, so 4001 must reach the trip as "cooperativaId"
        // and "transportadoraId". Seeing 4002 there would mean the owner was not looked up through
        // the truck.
        t.Insert("KORVA_FRO.PROPRIETARIO", {{"CODIGO_PROPRIETARIO", 1}, {"NOME", "OUTRO"}, {"ID_INTEGRACAO_RAVEX", 4002}});
        // The two API ids lead to rows 6 and 7 of INTEGRACAO_API below. 77 and 88 come out again
        // in the trip body as "unidadeId" and "embarcadorId", while company 2's trip shows 66 and
        // 99.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"LAYOUT_INTEGRACAO", "X"},
                                          {"ID_API_CARGA_PATHFIND", 6}, {"ID_API_RAVEX", 7},
                                          {"ID_EMPRESA_RAVEX", "77"}, {"ID_EMBARCADOR_RAVEX", "88"}});
        // The address is the fake's, known only once it runs, so it cannot be a constant. A test
        // that replaces the fake has to write this column again.
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 6}, {"NOME", "Pathfind"},
                                              {"URL", f->EnderecoPathfind()}, {"DOMINIO", o.operadorPathfind},
                                              {"USUARIO", o.usuarioPathfind}, {"SENHA", o.senhaPathfind}});
        t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 7}, {"NOME", "Ravex"}, {"URL", f->EnderecoRavex()},
                                              {"USUARIO", o.usuarioRavex}, {"SENHA", o.senhaRavex}});
        // One counter runs over both services, so the resource ids stay unique in the table:
        // Ravex's numbers go on where Pathfind's end.
        int id = 0;
        // The first element spells out the pair type and the second only converts to it, which
        // lets the braced list be looped over. Every resource starts with its pointer at 08:00 on
        // 13 March, the time from which the route fetch then asks for one day.
        for (auto [api, recursos] : {std::pair{6, fake_trips::RecursosPathfind()}, {7, fake_trips::RecursosRavex()}})
            for (const auto& [nome, caminho] : recursos)
                t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                         {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", api}, {"NOME_RECURSO", nome},
                          {"STORED_PROCEDURE", caminho}, {"PONTEIRO_INTEGRACAO", "13/03/2024 08:00:00"}});
        // Owner 2 has a Ravex id but no document. The registration tests rely on that: vehicle 22
        // belongs to it and is sent without a carrier lookup.
        t.Insert("KORVA_FRO.PROPRIETARIO", {{"CODIGO_PROPRIETARIO", 2}, {"NOME", "TRANSLOG"}, {"ID_INTEGRACAO_RAVEX", 4001}});
        // The plate is stored with a blank. Ravex may write it with a hyphen, "ABC-1D23", and the
        // route return still has to find code 20.
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 20}, {"PLACA", "ABC 1D23"}, {"CODIGO_PROPRIETARIO", 2},
                                           {"ID_INTEGRACAO_RAVEX", 3001}});
        // An inactive truck of the same plate comes first: only the active one is taken.
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 19}, {"PLACA", "ABC 1D23"}, {"ATIVO_INATIVO", "I"}});
        // KM_FINAL 12.5 appears in the trip as "kmEstimado":"12.5". The load list has no Ravex id
        // yet, so the first send creates the trip; its monitoring state "0" is where the Pathfind
        // steps begin.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40}, {"CODIGO_EMPRESA", 1}, {"SITUACAO", "A"},
                                        {"CODIGO_VEICULO", 20}, {"STATUS_MONITORAMENTO", "0"}, {"KM_FINAL", 12.5}});
        // The type's description, not its number, goes into a delivery: "VAREJO" for order 101 and
        // "ATACADO" for order 102.
        t.Insert("KORVA_FIN.TIPO_CLIENTE", {{"SEQUENCIAL_TIPO_CLIENTE", 1}, {"DESCRICAO", "VAREJO"}});
        t.Insert("KORVA_FIN.TIPO_CLIENTE", {{"SEQUENCIAL_TIPO_CLIENTE", 2}, {"DESCRICAO", "ATACADO"}});
        // A customer is split over two tables: this one has the address under CODIGO_CLIENTE 7,
        // the KORVA_FIN one has the type and the Ravex id under ID_ENTIDADE 70. Code and entity
        // differ on purpose of the keys, so joining on the wrong column finds nothing.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7}, {"ID_ENTIDADE", 70}, {"CIDADE", "CAMPO GRANDE"},
                                       {"UF", "MS"}, {"BAIRRO", "CENTRO"}, {"LATITUDE", "-20.4697"},
                                       {"LONGITUDE", "-54.6201"}});
        // City and coordinates here differ from those of delivery place 60. The delivery of order
        // 102 must show VARZEA GRANDE and -15.6458, so CUIABA or -15.1 in a body tells that the
        // place was passed over.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8}, {"ID_ENTIDADE", 80}, {"CIDADE", "CUIABA"}, {"UF", "MT"},
                                       {"BAIRRO", "PORTO"}, {"LATITUDE", "-15.1"}, {"LONGITUDE", "-56.1"}});
        // The Ravex ids 5007 and 5008 serve twice: in the path that looks up a delivery,
        // "entrega/5007", and in its body as "pontoReferenciaId".
        t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 70}, {"SEQUENCIAL_TIPO_CLIENTE", 1}, {"ID_INTEGRACAO_RAVEX", 5007}});
        t.Insert("KORVA_FIN.CLIENTE", {{"ID_ENTIDADE", 80}, {"SEQUENCIAL_TIPO_CLIENTE", 2}, {"ID_INTEGRACAO_RAVEX", 5008}});
        // Customer 8 takes its goods at a place of its own.
        t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 60}, {"CODIGO_CLIENTE", 8},
                                             {"CIDADE", "VARZEA GRANDE"}, {"UF", "MT"}, {"BAIRRO", "CRISTO REI"},
                                             {"LATITUDE", "-15.6458"}, {"LONGITUDE", "-56.1322"}});
        // The loading order runs against the order numbers: 101 is loaded second and so delivered
        // first, with "sequencia" 1, and 102 gets 2. A place of 0 is turned into NULL further
        // down, so order 101 falls back on its customer's address.
        for (auto [pedido, cliente, ordem, local, poi] :
             {std::tuple{101, 7, 2, 0, "P1"}, {102, 8, 1, 60, "P2"}})
            t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_ROMANEIO", 40},
                                          {"ORDEM_CARREGAMENTO", ordem},
                                          {"SEQUENCIAL_LOCAL_ENTREGA", local ? db::Value(local) : db::Value()},
                                          {"ROTA_MONITORAMENTO_ID", "R1"}, {"ROTA_MONITORAMENTO_POI", poi}});
        // Order 101 has two invoices, 102 one; a cancelled NF-e of 102 is not sent.
        struct Nota {
            // One entry fills two tables: the output note, which ties the invoice to load list and
            // order and holds the weights, and the NF-e, which holds the document number and the
            // state. "A" is the state that is sent, "C" the one that is not.
            int saida, nf, pedido;
            double bruto, liquido, valor;
            int volumes;
            const char* situacao;
        };
        // The fractions .5, .125, .25 and .75 are exact in binary, so the sums can be compared as
        // text: 1000.5 + 200.125 + 50 gives precisely "1250.625". The cancelled note weighs 1 in
        // every column, which would make that total "1251.625" if it were counted.
        for (const Nota& n : {Nota{1, 501, 101, 1000.5, 990.25, 1000.25, 40, "A"},
                              Nota{2, 502, 101, 200.125, 199.5, 234.25, 8, "A"},
                              Nota{3, 503, 102, 50, 49, 100, 2, "A"}, Nota{4, 504, 102, 1, 1, 1, 1, "C"}}) {
            // Load list and order are both on the output note, so the trip's totals can be summed
            // by load list and a delivery's by order. Order 101 sums to 1000.5 + 200.125 =
            // 1200.625 kg gross.
            t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n.saida}, {"SEQUENCIAL_ROMANEIO", 40},
                                              {"ID_NOTA_FISCAL", n.nf}, {"SEQUENCIAL_PEDIDO", n.pedido},
                                              {"PESO_BRUTO", n.bruto}, {"PESO_LIQUIDO", n.liquido},
                                              {"VALOR_TOTAL", n.valor}, {"QUANTIDADE_VOLUMES", n.volumes},
                                              {"CODIGO_EMPRESA", 1}});
            // The document number is the key plus 8500: key 501 is document 9001, 502 is 9002 and
            // 503 is 9003. Key and number never coincide, so a body or log line shows which of the
            // two was used.
            t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", n.nf}, {"SITUACAO", n.situacao},
                                               {"NUMERO_DOCUMENTO", n.nf + 8500}, {"SERIE", "1"},
                                               {"VALOR_TOTAL", n.valor}, {"CODIGO_EMPRESA", 1}});
        }
        // NF-e 9001 has an authorised CT-e; the others none.
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 700}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 3001},
                                   {"DATA_EMISSAO", core::EncodeDateTime(2024, 3, 12, 15, 45, 0, 0)},
                                   {"VALOR_PRESTACAO_SERVICO_TOTAL", 150.5}});
        // The cancelled one was issued first for 9001 and then for 9002: neither counts.
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 701}, {"SITUACAO", "C"}, {"NUMERO_DOCUMENTO", 3000},
                                   {"DATA_EMISSAO", core::EncodeDateTime(2024, 3, 1, 9, 0, 0, 0)},
                                   {"VALOR_PRESTACAO_SERVICO_TOTAL", 10}});
        // A CT-e is tied to the output note, not to the NF-e: note 1 is the one of NF-e 9001. It
        // has both an authorised and a cancelled CT-e, note 2 just the cancelled one.
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 700}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 701}, {"SEQUENCIAL_NOTA_SAIDA", 1}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 701}, {"SEQUENCIAL_NOTA_SAIDA", 2}});
        // Sold by the kilo, its piece weight does not count.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1}, {"PESO_BRUTO", 0.9}, {"ID_INTEGRACAO_RAVEX", 6001}});
        // Sold by the piece ("UN"), so its weight has to be worked out: 2 pieces of 1.25 kg give
        // the "2.5" that the item body carries.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2}, {"PESO_BRUTO", 1.25}, {"ID_INTEGRACAO_RAVEX", 6002}});
        // 1000.5 kg of one product; 2 pieces of 1.25 kg of the other (2.5 kg).
        struct Item {
            // The quantity and the number of boxes are separate columns because Ravex receives the
            // boxes: the item of 1000.5 kg goes with "quantidade":"40" and the one of 2 pieces
            // with "quantidade":"1".
            int id, nf, produto;
            const char* unidade;
            double quantidade, unitario;
            int volumes;
        };
        // Invoice 501 has two items and the other two have one each, so a full send makes four
        // item calls. Item keys 1 to 4 stay below 9, the key of the other company's item, and the
        // helpers use that border to tell them apart.
        for (const Item& i : {Item{1, 501, 1, "KG", 1000.5, 0.5, 40}, Item{2, 501, 2, "UN", 2, 12.125, 1},
                              Item{3, 502, 1, "KG", 200.125, 1.17, 8}, Item{4, 503, 1, "KG", 50, 2, 2}})
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", i.id}, {"ID_NOTA_FISCAL", i.nf},
                                             {"SEQUENCIAL_PRODUTO", i.produto}, {"CODIGO_PRODUTO", "P" + std::to_string(i.produto)},
                                             {"DESCRICAO", "PRODUTO " + std::to_string(i.produto)},
                                             {"UNIDADE_MEDIDA", i.unidade}, {"QUANTIDADE", i.quantidade},
                                             {"VALOR_UNITARIO", i.unitario}, {"QUANTIDADE_VOLUMES", i.volumes}});
        // Another company's load list 41 with its order, invoice and item, all sent already.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 41}, {"CODIGO_EMPRESA", 2}, {"SITUACAO", "A"},
                                        {"CODIGO_VEICULO", 20}, {"ID_VIAGEM_MONITORAMENTO", 9}});
        // Each of the four rows of load list 41 holds the id 9. IdsVizinho reads them as
        // "9:9:9:9", so a send or cancellation that lost its key shows up there.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 201}, {"CODIGO_EMPRESA", 2}, {"CODIGO_CLIENTE", 7},
                                      {"SEQUENCIAL_ROMANEIO", 41}, {"ID_ENTREGA_MONITORAMENTO", 9},
                                      {"ROTA_MONITORAMENTO_ID", "R9"}, {"ROTA_MONITORAMENTO_POI", "P9"}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 9}, {"SEQUENCIAL_ROMANEIO", 41},
                                          {"ID_NOTA_FISCAL", 509}, {"SEQUENCIAL_PEDIDO", 201}, {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 509}, {"SITUACAO", "A"}, {"ID_INTEGRACAO_MONITORAMENTO", 9}});
        t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", 9}, {"ID_NOTA_FISCAL", 509}, {"ID_INTEGRACAO_MONITORAMENTO", 9}});
        // And its earlier load list 30, whose invoice's totals a trip must not take.
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 30}, {"CODIGO_EMPRESA", 2}, {"SITUACAO", "A"},
                                        {"CODIGO_VEICULO", 20}});
        // These small totals, 7, 6, 5 and 4, have two uses: they must be absent from load list
        // 40's trip, and they are exactly what the trip of company 2's load list 30 has to carry.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 8}, {"SEQUENCIAL_ROMANEIO", 30}, {"ID_NOTA_FISCAL", 508},
                                          {"PESO_BRUTO", 7}, {"PESO_LIQUIDO", 6}, {"VALOR_TOTAL", 5},
                                          {"QUANTIDADE_VOLUMES", 4}, {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 508}, {"SITUACAO", "A"}});
        // Order 102 went once on load list 41 too: that invoice weighs nothing on this trip.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 10}, {"SEQUENCIAL_ROMANEIO", 41},
                                          {"ID_NOTA_FISCAL", 510}, {"SEQUENCIAL_PEDIDO", 102}, {"PESO_BRUTO", 1000},
                                          {"PESO_LIQUIDO", 1000}, {"CODIGO_EMPRESA", 2}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 510}, {"SITUACAO", "A"}, {"ID_INTEGRACAO_MONITORAMENTO", 9}});
        // The other load list's invoice has an authorised CT-e of its own, earlier and smaller.
        t.Insert("KORVA_FIS.CTE", {{"ID_CTE", 702}, {"SITUACAO", "A"}, {"NUMERO_DOCUMENTO", 2999},
                                   {"DATA_EMISSAO", core::EncodeDateTime(2024, 1, 2, 8, 0, 0, 0)},
                                   {"VALOR_PRESTACAO_SERVICO_TOTAL", 1.5}});
        t.Insert("KORVA_FIS.CTE_VIAGEM_PEDIDO", {{"ID_CTE", 702}, {"SEQUENCIAL_NOTA_SAIDA", 9}});
    }
    ~Provedores() override { delete janela; }

    // Opens a fresh window and returns it. The reference lives until the next call, which deletes
    // the window before building another. The layout picks the service, "X" for Ravex and "P" for
    // Pathfind, and is written to company 1's settings even when the window opens for company 2,
    // whose row already has "X".
    TF_IntegracaoMonitoramentoViagens& Janela(const char* layout = "X", int empresa = 1, int romaneio = 40) {
        delete janela;
        // Cleared at once, so that if building the new window throws, the destructor deletes a
        // null pointer and not the old window a second time.
        janela = nullptr;
        // Emptied after the old window is gone, so the red-line checks of a test see just what the
        // new window logs.
        linhas.clear();
        t.Exec(std::string("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = '") + layout + "' WHERE CODIGO_EMPRESA = 1");
        TContextoMonitoramento c;
        c.codigoEmpresa = empresa;
        c.sequencialRomaneio = romaneio;
        // The fake's own certificate is handed over as the list of accepted authorities.
        c.opcoes.arquivoAutoridades = f->ArquivoCertificado();
        // A pointer to the fixture's member, so values that a test sets on planejamento after
        // opening the window still reach it.
        c.roteirizacao = &planejamento;
        // The lambda captures the fixture, not the vector, and appends text and colour in the
        // order logged. Vermelhas and Disse search this list.
        c.log = [this](const std::string& texto, ui::TColor cor) { linhas.push_back({texto, cor}); };
        janela = new TF_IntegracaoMonitoramentoViagens(ui::Application, std::move(c));
        janela->vForm = "Faturamento";
        // The layout, the context and vForm must be in place before this call, as the tests click
        // buttons directly after it.
        janela->FormShow();
        return *janela;
    }
    // A Ravex of its own, nothing of load list 40 sent to it yet.
    void Recomeca() {
        // The new fake is built before the old one is destroyed, and it numbers from 1001 again.
        // Its address has to be written to the API row and the old token dropped, so the next
        // command logs in anew; that is why expected call lists begin with the token request.
        // Scripted answers go with the old fake.
        f = std::make_unique<fake_trips::FakeTrips>();
        t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + f->EnderecoRavex() + "', TOKEN = NULL WHERE "
               "ID_INTEGRACAO_API = 7");
        t.Exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL WHERE ID_INTEGRACAO_API = 7");
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET ID_VIAGEM_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 40");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_ENTREGA_MONITORAMENTO = NULL WHERE SEQUENCIAL_ROMANEIO = 40");
        // The range covers load list 40's four invoices and leaves 509 and 510 with their ids, so
        // IdsVizinho still reads 9 after a restart.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_NOTA_FISCAL BETWEEN 501 AND 504");
        t.Exec("UPDATE KORVA_NFE.ITEM_NOTA SET ID_INTEGRACAO_MONITORAMENTO = NULL WHERE ID_ITEM_NOTA < 9");
    }
    // The answer has to be queued before the click, because the click itself runs into the
    // confirmation and returns after it has been answered. Yes lets the cancellation go on.
    void Cancela(TF_IntegracaoMonitoramentoViagens& j) {
        robot.ExpectMessage(ui::mtConfirmation, "Atenção! Confirma o cancelamento?!", ui::mrYes);
        j.btnCancelaClick();
    }
    // Reads one value as text, so ids, counts and concatenated lists can all be compared with
    // plain strings.
    std::string Valor(const std::string& sql) { return Texto(t.Scalar(sql)); }
    // The column is pasted into the statement as it stands, so an expression works too: the
    // Pathfind test passes "NVL(STATUS_MONITORAMENTO, '-')" to get a visible mark for NULL.
    std::string Romaneio(const char* coluna, int romaneio = 40) {
        return Valor(std::string("SELECT ") + coluna + " FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                     std::to_string(romaneio));
    }
    // The Ravex ids of the load list, its orders, invoices and items, in key order.
    std::string IdsRavex() {
        // After a full send this gives "1002|1003,1004|1005,1008,1010,-|1006,1007,1009,1011". NVL
        // is needed inside LISTAGG, which skips nulls: without the "-" a missing id would shift
        // the later ones to the left and the place in the list would no longer name the row.
        return Valor("SELECT NVL(TO_CHAR(ID_VIAGEM_MONITORAMENTO), '-') FROM KORVA_VEN.ROMANEIO WHERE "
                     "SEQUENCIAL_ROMANEIO = 40") +
               "|" +
               Valor("SELECT LISTAGG(NVL(TO_CHAR(ID_ENTREGA_MONITORAMENTO), '-'), ',') WITHIN GROUP (ORDER BY "
                     "SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = 40") +
               "|" +
               Valor("SELECT LISTAGG(NVL(TO_CHAR(ID_INTEGRACAO_MONITORAMENTO), '-'), ',') WITHIN GROUP (ORDER BY "
                     "ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL BETWEEN 501 AND 504") +
               "|" +
               Valor("SELECT LISTAGG(NVL(TO_CHAR(ID_INTEGRACAO_MONITORAMENTO), '-'), ',') WITHIN GROUP (ORDER BY "
                     "ID_ITEM_NOTA) FROM KORVA_NFE.ITEM_NOTA WHERE ID_ITEM_NOTA < 9");
    }
    // The other company's ids, which nothing here may touch.
    std::string IdsVizinho() {
        // Oracle joins NULL as an empty text, so a cleared id shows as a gap: "9::9:9" would mean
        // that the order had lost its delivery id. One statement without outer joins is enough, as
        // all four rows exist in every test.
        return Valor("SELECT R.ID_VIAGEM_MONITORAMENTO || ':' || P.ID_ENTREGA_MONITORAMENTO || ':' || "
                     "N.ID_INTEGRACAO_MONITORAMENTO || ':' || I.ID_INTEGRACAO_MONITORAMENTO FROM KORVA_VEN.ROMANEIO R, "
                     "KORVA_VEN.PEDIDO P, KORVA_NFE.NOTA_FISCAL N, KORVA_NFE.ITEM_NOTA I WHERE R.SEQUENCIAL_ROMANEIO = 41 "
                     "AND P.SEQUENCIAL_PEDIDO = 201 AND N.ID_NOTA_FISCAL = 509 AND I.ID_ITEM_NOTA = 9");
    }
    // Gives the calls as "METHOD path". With the number of calls taken before a command it returns
    // just that command's calls; with a start at or past the end it returns an empty list.
    std::vector<std::string> Caminhos(size_t desde = 0) const {
        std::vector<std::string> r;
        const auto c = f->Chamadas();
        for (size_t i = desde; i < c.size(); ++i) r.push_back(c[i].metodo + " " + c[i].caminho);
        return r;
    }
    // Returns the first match only, so for "POST ravex/viagem/1002/entrega" it is the delivery of
    // order 101. When no such call was made the marker text comes back and appears in the failed
    // comparison.
    std::string Corpo(const std::string& metodoCaminho) const {
        for (const auto& c : f->Chamadas())
            if (c.metodo + " " + c.caminho == metodoCaminho) return c.corpo;
        return "(não chamado)";
    }
    // Red is how the window reports a failure, so an empty list means the command reported none.
    // The list covers the lines since the window was opened or linhas was last cleared.
    std::vector<std::string> Vermelhas() const { return monitoramento_teste::Vermelhas(linhas); }
    bool Disse(const std::string& texto, ui::TColor cor) const { return monitoramento_teste::Disse(linhas, texto, cor); }
    // "IDENTIFICADOR|CHAVE" of each log row, oldest first.
    std::vector<std::string> Log() { return monitoramento_teste::LinhasDoLog(t, "IDENTIFICADOR || '|' || CHAVE"); }

    // Declared first, so the clock is frozen before the other members are built and released after
    // they are destroyed. A test may set another ScopedClock inside its own scope on top of it.
    core::ScopedClock relogio;
    // Built by the member initializer because the constructor body already asks it for addresses
    // and passwords. Being a pointer, it can be replaced in the middle of a test.
    std::unique_ptr<fake_trips::FakeTrips> f = std::make_unique<fake_trips::FakeTrips>();
    testing_db::TestDatabase t;
    uitest::Robot robot;
    Planejamento planejamento;
    // An owning raw pointer: Janela and the destructor delete it, and a test that builds its own
    // window must delete the current one and store the new one here.
    TF_IntegracaoMonitoramentoViagens* janela = nullptr;
    std::vector<std::pair<std::string, ui::TColor>> linhas;
};

// ---------------------------------------------------------------- Pathfind

// Each row: what Pathfind answers, which command, from which state; the state after it and
// the red line, if any.
TEST_F(Provedores, PathfindStepsMoveTheStateOnlyOnTheAnswerEachStepNeeds) {
    // Describes one command against one set of scripted answers. An empty answer list leaves the
    // fake to reply in its own way, which is the successful course.
    struct Caso {
        const char* nome;
        const char* estado;
        const char* comando;  // "Envia" or "Resolve"
        std::vector<std::tuple<const char*, const char*, int, const char*>> respostas;  // method, prefix, status, body
        const char* estadoDepois;
        // Compared as a prefix, so a row can leave out the tail of the message. An empty text
        // demands that no red line was logged at all.
        const char* vermelha;  // the red line's beginning, or ""
    };
    // "Envia" takes two steps, and the state is stored after each: 0 to 1 on the confirmation, 1
    // to 2 on the release. So a confirmation that fails leaves 0, while a release that fails
    // leaves 1, from where "Resolve" takes it up again. From 2, "Resolve" asks for the result and
    // reaches 3 on "DONE" alone.
    const std::vector<Caso> casos = {
        {"Envia: confirmed (200) and released (202)", "0", "Envia", {}, "2", ""},
        {"Envia: a confirmation answered 201 is a failure, no release asked", "0", "Envia",
         {{"POST", "pathfind/carregamento", 201, "{}"}}, "0",
         "Atenção! Falha na Confirmação do Carregamento de Pedidos - {}, verique no console de integração"},
        {"Envia: a confirmation answered empty is taken", "0", "Envia", {{"POST", "pathfind/carregamento", 200, ""}},
         "2", ""},
        {"Envia: a confirmation answered with a list is a failure", "0", "Envia",
         {{"POST", "pathfind/carregamento", 200, "[]"}}, "0", "Atenção! Falha na Confirmação do Carregamento"},
        {"Envia: a release answered 200 is a failure (only 202)", "0", "Envia",
         {{"POST", "pathfind/rota/R1/liberacao", 200, R"({"status":"PENDING"})"}}, "1",
         R"(Atenção! Falha na Liberação da Viagem - {"status":"PENDING"})"},
        {"Resolve from 1: released (202)", "1", "Resolve", {}, "2", ""},
        {"Resolve from 1: refused 409", "1", "Resolve", {{"POST", "pathfind/rota/R1/liberacao", 409, "{}"}}, "1",
         "Atenção! Falha na Liberação da Viagem - {}"},
        {"Resolve from 2: DONE", "2", "Resolve", {{"GET", "pathfind/rota/R1/liberacao", 200, R"({"status":"DONE"})"}},
         "3", ""},
        {"Resolve from 2: DONE under another HTTP status still counts", "2", "Resolve",
         {{"GET", "pathfind/rota/R1/liberacao", 201, R"({"status":"DONE"})"}}, "3", ""},
        {"Resolve from 2: pending", "2", "Resolve", {{"GET", "pathfind/rota/R1/liberacao", 200, R"({"status":"PENDING"})"}},
         "2", ""},
        {"Resolve from 2: an answer without status is a failure", "2", "Resolve",
         {{"GET", "pathfind/rota/R1/liberacao", 200, R"({"situacao":"DONE"})"}}, "2",
         R"(Atenção! Falha na Liberação da Viagem - {"situacao":"DONE"})"},
        {"Resolve from 2: DONE deeper is no status", "2", "Resolve",
         {{"GET", "pathfind/rota/R1/liberacao", 200, R"({"data":{"status":"DONE"}})"}}, "2",
         "Atenção! Falha na Liberação da Viagem"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fake per row keeps one row's scripted answers and calls out of the next. Its address
        // is new, hence the update of the API row that follows.
        f = std::make_unique<fake_trips::FakeTrips>();
        t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + f->EnderecoPathfind() + "', TOKEN = NULL WHERE "
               "ID_INTEGRACAO_API = 6");
        fake_trips::RotaPathfind rota{"R1", {"P1", "P2"}};
        // The fake's route has to stand where the load list stands: state 0 is a planned route, 1
        // a loaded one and 2 one whose release is under way. If the two disagreed, the fake could
        // refuse a step for its order and not for the reason under test.
        rota.estado = std::string(c.estado) == "0" ? "planejada" : std::string(c.estado) == "1" ? "carregada" : "liberando";
        // A confirmation answered by the script leaves the route as Pathfind would after it.
        for (const auto& r : c.respostas)
            if (std::string(std::get<1>(r)) == "pathfind/carregamento") rota.estado = "carregada";
        f->AdicionaRotaPathfind(rota);
        // Scripted answers match by method and the beginning of the path, and they take the place
        // of the fake's own reply.
        for (const auto& [metodo, prefixo, status, corpo] : c.respostas) f->DefineResposta(metodo, prefixo, {status, corpo});
        t.Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '") + c.estado +
               "' WHERE SEQUENCIAL_ROMANEIO = 40");
        auto& j = Janela("P");
        // btn_Envia starts the steps from the beginning and btnCorrige is the "Resolve" command,
        // which goes on from the stored state.
        if (std::string(c.comando) == "Envia")
            j.btn_EnviaClick();
        else
            j.btnCorrigeClick();
        EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), c.estadoDepois);
        if (*c.vermelha) {
            // ASSERT and not EXPECT, because the next line reads element 0. Searching backwards
            // with a limit of position 0 finds the text only at the very start, which makes rfind
            // a prefix test.
            ASSERT_EQ(Vermelhas().size(), 1u);
            EXPECT_EQ(Vermelhas()[0].rfind(c.vermelha, 0), 0u) << Vermelhas()[0];
        } else {
            // The text after << is evaluated only when the check fails, that is when there is at
            // least one red line, so front() is not reached on an empty list.
            EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
        }
        // Nothing of the other company's load list moved.
        EXPECT_EQ(Romaneio("NVL(STATUS_MONITORAMENTO, '-')", 41), "-");
    }
}

// Both orders' points travel in one confirmation under "R1", the route of the first order, and
// only that route is released. The state goes from 0 to 2 with one login, and each of the three
// steps leaves its log row.
TEST_F(Provedores, PathfindEnviaConfirmsEveryPointUnderTheFirstRouteAndLogsEachStep) {
    // Order 102 lies on a second route: its point still goes under the first route's id.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET ROTA_MONITORAMENTO_ID = 'R2' WHERE SEQUENCIAL_PEDIDO = 102");
    f->AdicionaRotaPathfind({"R1", {"P1", "P2"}});
    auto& j = Janela("P");
    j.btn_EnviaClick();
    // The login comes first and its token serves both later calls. No release of R2 is asked,
    // although order 102 names that route.
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"POST pathfind/login", "POST pathfind/carregamento",
                                                    "POST pathfind/rota/R1/liberacao"}));
    EXPECT_EQ(Corpo("POST pathfind/carregamento"), R"([{"idRoute":"R1","pois":["P1","P2"]}])");
    ASSERT_GE(f->Chamadas().size(), 2u);
    // Call 0 is the login, so call 1 is the first that can carry the token; the size check above
    // guards the index.
    EXPECT_EQ(f->Chamadas()[1].autorizacao, "Bearer pf-1001");
    EXPECT_TRUE(j.vViagemFaturada);
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "2");
    EXPECT_TRUE(Disse("Carregamento de Pedidos confirmado", ui::clGreen));
    // Each row is keyed by load list 40, including the one for the new token.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Atualização Token INCLUSÃO|40",
                                               "Confirmação de Careregamento Concluído INCLUSÃO|40",
                                               "Liberação de Viagem Concluído INCLUSÃO|40"}));
    // The release is asked until Pathfind reports it done.
    j.btnCorrigeClick();
    // The single click asks the release's result. The fake answers that it is done, so the load
    // list reaches 3 and the fake's route is "liberada".
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "3");
    EXPECT_TRUE(Disse("Processo de Liberação de Viagem Concluído", ui::clGreen));
    EXPECT_EQ(f->RotasPathfind()[0].estado, "liberada");
}

// A revert starts from state 3 and ends in 0. The database says 3 while the fake's route is still
// "liberando", which makes the fake refuse; this shows that the state follows Pathfind's answer
// and not the request.
TEST_F(Provedores, PathfindCancelaRevertsAReleasedTripAndARefusalKeepsItsState) {
    fake_trips::RotaPathfind rota{"R1", {"P1", "P2"}};
    rota.estado = "liberando";
    f->AdicionaRotaPathfind(rota);
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '3' WHERE SEQUENCIAL_ROMANEIO = 40");
    // Pathfind has not released it yet: it refuses the revert; the state stays.
    Cancela(Janela("P"));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "3");
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{R"(statuscode: 409 error: {"status":"NOT_RELEASED"})"});
    // An answer that cannot be read: a red line, the state as it was, no row.
    f->DefineResposta("POST", "pathfind/rota/R1/reversao", {200, "<html>erro</html>", {}, 0, "text/html"});
    Cancela(Janela("P"));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "3");
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{"Atenção! Falha no Cancelamento da Liberação da Viagem - <html>erro</html>"});

    // The scripted HTML answer would otherwise still match the revert's path, so the successful
    // course gets a new fake.
    f = std::make_unique<fake_trips::FakeTrips>();
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_API SET URL = '" + f->EnderecoPathfind() + "', TOKEN = NULL WHERE "
           "ID_INTEGRACAO_API = 6");
    t.Exec("UPDATE KORVA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = NULL");
    rota.estado = "liberada";
    f->AdicionaRotaPathfind(rota);
    Cancela(Janela("P"));
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "0");
    EXPECT_TRUE(Disse("Liberação de Viagem Cancelada", ui::clGreen));
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"POST pathfind/login", "POST pathfind/rota/R1/reversao"}));
    EXPECT_EQ(Log().back(), "Processo de Cancelamento da Liberação de Viagem Concluído INCLUSÃO|40");
    // Not released (state 2): refused before any call.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2' WHERE SEQUENCIAL_ROMANEIO = 40");
    // State 2 is refused by the window itself. The number of calls is the same afterwards, so not
    // even a login was made.
    const size_t antes = f->Chamadas().size();
    Cancela(Janela("P"));
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{"Atenção viagem não liberada!"});
    EXPECT_EQ(f->Chamadas().size(), antes);
}

// ---------------------------------------------------------------- Ravex invoiced trip

// Worked out from the rows: totals 1000.5 + 200.125 + 50 kg gross, 990.25 + 199.5 + 49 net,
// 1000.25 + 234.25 + 100 in value, 40 + 8 + 2 boxes; the trip's start the server's now.
const char* const kViagemRavex =
    R"({"identificador":"40","estimativaInicio":"2024-03-13T10:00:00.000Z","estimativaFim":"2024-03-14T10:00:00.000Z",)"
    R"("temperaturaMinima":"0","temperaturaMaxima":"0","produto":"","observacoes":"","tipo":"DIS",)"
    R"("pesoBrutoTotal":"1250.625","pesoLiquidoTotal":"1238.75","valor":"1334.5","numeroOrdemCarregamento":"",)"
    R"("kmEstimado":"12.5","quantidadeCaixas":"50","possuiOrdemEspecial":false,"divisaoEmpresarial":"0",)"
    R"("computarIndicador":true,"origemId":"0","destinoId":"0","tabelaFreteId":"0","motoristaId":"0",)"
    R"("embarcadorId":"88","unidadeId":"77","cooperativaId":"4001","transportadoraId":"4001","veiculoId":"3001",)"
    R"("viagemPlanejadaId":"0","projetoId":"0"})";

// Follows one full send from the trip down to the items. Ids are given out in the order of the
// posts: token 1001, trip 1002, deliveries 1003 and 1004, invoice 1005 with items 1006 and 1007,
// invoice 1008 with item 1009, invoice 1010 with item 1011. Lookups take no id, which is why the
// numbers have no gaps.
TEST_F(Provedores, RavexEnviaSendsTheTripADeliveryPerOrderEachInvoiceUnderItsOrderAndTheItems) {
    auto& j = Janela();
    j.btn_EnviaClick();
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    // Ids from 1001: the token, the trip, the deliveries (101 last loaded first), then each
    // invoice followed by its items.
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{
                              "POST ravex/oauth/token", "GET ravex/viagem/identificador/40", "POST ravex/viagem",
                              "GET ravex/viagem/1002/entrega/5007", "POST ravex/viagem/1002/entrega",
                              "GET ravex/viagem/1002/entrega/5008", "POST ravex/viagem/1002/entrega",
                              "POST ravex/viagem/1002/entrega/1003/nota", "POST ravex/viagem/1002/entrega/1003/nota/1005/item",
                              "POST ravex/viagem/1002/entrega/1003/nota/1005/item", "POST ravex/viagem/1002/entrega/1003/nota",
                              "POST ravex/viagem/1002/entrega/1003/nota/1008/item", "POST ravex/viagem/1002/entrega/1004/nota",
                              "POST ravex/viagem/1002/entrega/1004/nota/1010/item"}));
    // The bodies below are read by position.
    ASSERT_EQ(f->Chamadas().size(), 14u);
    // Starts at 1 because call 0 is the token request, which has no token to send yet.
    for (size_t i = 1; i < f->Chamadas().size(); ++i) EXPECT_EQ(f->Chamadas()[i].autorizacao, "Bearer tok-1001");
    EXPECT_EQ(f->Chamadas()[2].corpo, kViagemRavex);
    // The weights are the sum of order 101's two invoices, 1000.5 + 200.125 gross and 990.25 +
    // 199.5 net. The address is the customer's own, as this order names no delivery place.
    EXPECT_EQ(f->Chamadas()[4].corpo,
              R"({"sequencia":"1","quantidadeEstimadaNotasFiscais":"1","latitude":"-20.4697","longitude":"-54.6201",)"
              R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"1200.625",)"
              R"("pesoLiquido":"1189.75","cubagem":0,"tipoCliente":"VAREJO","cidade":"CAMPO GRANDE/MS",)"
              R"("bairro":"CENTRO","pontoReferenciaId":"5007","agendamentoDataHora":null})");
    // The delivery place's city and coordinates, the customer's own Ravex id and type.
    EXPECT_EQ(f->Chamadas()[6].corpo,
              R"({"sequencia":"2","quantidadeEstimadaNotasFiscais":"1","latitude":"-15.6458","longitude":"-56.1322",)"
              R"("dataEstimadaInicioEntrega":null,"dataEstimadaFimEntrega":null,"pesoBruto":"50","pesoLiquido":"49",)"
              R"("cubagem":0,"tipoCliente":"ATACADO","cidade":"VARZEA GRANDE/MT","bairro":"CRISTO REI",)"
              R"("pontoReferenciaId":"5008","agendamentoDataHora":null})");
    // "numeroPedido" holds 1003, the delivery's Ravex id, and not the order number 101. The CT-e
    // is the authorised one, 3001 with 150.5; the cancelled 3000 on the same note is earlier and
    // must not win.
    EXPECT_EQ(f->Chamadas()[7].corpo,
              R"({"sequencia":"1","numero":"9001","serie":"1","tipoOperacao":"E","estimativaInicio":null,)"
              R"("estimativaFim":null,"pesoBruto":"1000.5","pesoLiquido":"990.25","cubagem":0,"valor":"1000.25",)"
              R"("quantidadeCaixas":"40","observacoes":null,"numeroOrdem":null,"ordemEspecial":false,)"
              R"("numeroCte":"3001","dataEmissaoCte":"2024-03-12T15:45:00.000Z","valorCte":"150.5",)"
              R"("remetenteId":"88","quantidadeEstimadaItens":"40","gerenteId":0,"supervisorId":0,"vendedorId":0,)"
              R"("numeroPedido":"1003"})");
    // Its CT-e is cancelled: no CT-e keys at all.
    EXPECT_EQ(f->Chamadas()[10].corpo,
              R"({"sequencia":"1","numero":"9002","serie":"1","tipoOperacao":"E","estimativaInicio":null,)"
              R"("estimativaFim":null,"pesoBruto":"200.125","pesoLiquido":"199.5","cubagem":0,"valor":"234.25",)"
              R"("quantidadeCaixas":"8","observacoes":null,"numeroOrdem":null,"ordemEspecial":false,)"
              R"("remetenteId":"88","quantidadeEstimadaItens":"8","gerenteId":0,"supervisorId":0,"vendedorId":0,)"
              R"("numeroPedido":"1003"})");
    // Sold by the kilo, so the quantity is the weight: 1000.5. Multiplied by the product's 0.9 kg
    // it would be 900.45. The 40 is the number of boxes.
    EXPECT_NE(f->Chamadas()[8].corpo.find(R"("quantidade":"40","pesoBruto":"1000.5","pesoLiquido":"1000.5")"),
              std::string::npos)
        << f->Chamadas()[8].corpo;
    // Pieces weigh their quantity times the product's gross weight: 2 x 1.25.
    EXPECT_EQ(f->Chamadas()[9].corpo,
              R"({"sequencia":"2","referenciaItem":"P2","descricaoItem":"PRODUTO 2","unidade":"UN",)"
              R"("valorUnitario":"12.125","quantidade":"1","pesoBruto":"2.5","pesoLiquido":"2.5","prioridade":"2",)"
              R"("validoAte":null,"dataFabricacao":null,"produtoId":"6002"})");
    // The fourth invoice keeps its "-": it is the cancelled one. Invoice ids are not consecutive
    // because the items are sent between them.
    EXPECT_EQ(IdsRavex(), "1002|1003,1004|1005,1008,1010,-|1006,1007,1009,1011");
    EXPECT_EQ(IdsVizinho(), "9:9:9:9");
    EXPECT_TRUE(Disse("Notas Fiscal Concluída", ui::clGreen));
    EXPECT_TRUE(j.vViagemFaturada);
    ASSERT_EQ(f->ViagensRavex().size(), 1u);
    EXPECT_EQ(f->ViagensRavex()[0].entregas.size(), 2u);
    EXPECT_EQ(f->ViagensRavex()[0].notas.size(), 3u);
    // Row 0 is the token. The trip's row has an empty key, while a delivery's row is keyed by its
    // order, 101 being sent first.
    EXPECT_EQ(Log()[1], "Confirmação de Envio de Viagem Faturada Concluído INCLUSÃO|");
    EXPECT_EQ(Log()[2], "Confirmação de Envio de Entrega Concluído INCLUSÃO|101");
}

// Another company's trip takes its own shipper and unit, and only its own invoices' totals.
TEST_F(Provedores, RavexTripOfAnotherCompanyCarriesItsOwnSettingsAndTotals) {
    // Load list 30 has a single invoice and no orders, so the trip's totals are that invoice's 7,
    // 6 and 5. The truck is the same one, hence owner 4001 in both companies' trips.
    Janela("X", 2, 30).btn_EnviaClick();
    EXPECT_NE(Corpo("POST ravex/viagem").find(R"("pesoBrutoTotal":"7","pesoLiquidoTotal":"6","valor":"5",)"),
              std::string::npos)
        << Corpo("POST ravex/viagem");
    EXPECT_NE(Corpo("POST ravex/viagem").find(R"("embarcadorId":"99","unidadeId":"66","cooperativaId":"4001",)"),
              std::string::npos)
        << Corpo("POST ravex/viagem");
    // The new id is stored on load list 30, and load list 40 still has none, so the update was
    // keyed by the load list.
    EXPECT_EQ(Romaneio("ID_VIAGEM_MONITORAMENTO", 30), "1002");
    EXPECT_EQ(IdsRavex(), "-|-,-|-,-,-,-|-,-,-,-");
}

// A cancelled or transshipped load list has no invoiced trip: nothing goes to Ravex.
// NF-e 501 went on an earlier load list (30) too: its items go once, under this load list's
// delivery.
TEST_F(Provedores, RavexSendsTheItemsOfANfeOnceWhenItWentOnAnotherLoadListToo) {
    // NF-e 501 now has two output notes, one on each load list. Reading its items through both
    // would give each item twice, and one set would go under the wrong load list.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 11}, {"SEQUENCIAL_ROMANEIO", 30}, {"ID_NOTA_FISCAL", 501},
                                      {"SEQUENCIAL_PEDIDO", 101}, {"CODIGO_EMPRESA", 1}});
    Janela().btn_EnviaClick();
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    const auto caminhos = Caminhos();
    // Two is right: the invoice has two different items and both are posted to the same path.
    // Items doubled by the second note would make it four, and the total would pass fourteen.
    EXPECT_EQ(std::count(caminhos.begin(), caminhos.end(), "POST ravex/viagem/1002/entrega/1003/nota/1005/item"), 2);
    EXPECT_EQ(caminhos.size(), 14u);
}

TEST_F(Provedores, RavexSendsNoTripOfACancelledOrTransshippedLoadList) {
    // Each text is the SET part of an update. Either condition alone has to be enough to hold the
    // trip back.
    for (const char* ajuste : {"SITUACAO = 'C'", "TRANSBORDO_CARGA = 1"}) {
        SCOPED_TRACE(ajuste);
        Recomeca();
        // Puts both columns back first. Otherwise the second round would still find the load list
        // cancelled and would not test the transshipment by itself.
        t.Exec("UPDATE KORVA_VEN.ROMANEIO SET SITUACAO = 'A', TRANSBORDO_CARGA = 0 WHERE SEQUENCIAL_ROMANEIO = 40");
        t.Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET ") + ajuste + " WHERE SEQUENCIAL_ROMANEIO = 40");
        Janela().btn_EnviaClick();
        // The login still takes place; the refusal comes after it and before the trip is looked
        // up.
        EXPECT_EQ(Caminhos(), std::vector<std::string>{"POST ravex/oauth/token"});
        EXPECT_EQ(Vermelhas(), std::vector<std::string>{
                                   "Atenção, romaneio sem viagem faturada a enviar (cancelado ou em transbordo)."});
    }
}

// The command may be repeated safely in the sense that it posts nothing twice: a row that has its
// Ravex id is skipped with a highlighted line. The trip and both deliveries are still looked up,
// invoices and items are judged by their stored ids alone.
TEST_F(Provedores, RavexEnviaRepeatedAfterAFullSuccessSendsOnlyTheLookups) {
    Janela().btn_EnviaClick();
    const std::string ids = IdsRavex();
    // Taken before the second window runs, so Caminhos(antes) leaves out the first send. No token
    // request follows, as the stored token is used again.
    const size_t antes = f->Chamadas().size();
    auto& j = Janela();
    j.btn_EnviaClick();
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    EXPECT_EQ(Caminhos(antes), (std::vector<std::string>{"GET ravex/viagem/identificador/40",
                                                         "GET ravex/viagem/1002/entrega/5007",
                                                         "GET ravex/viagem/1002/entrega/5008"}));
    EXPECT_EQ(IdsRavex(), ids);
    EXPECT_TRUE(Disse("Viagem Faturada encontrada", ui::clGreen));
    EXPECT_TRUE(Disse("Viagem já está integrado com Ravex", ui::clHighlight));
    EXPECT_TRUE(Disse("Entrega do pedido: 102 já está integrado com Ravex", ui::clHighlight));
    EXPECT_TRUE(Disse("Nota Fiscal Documento: 9003 Série: 1 já está integrado com Ravex", ui::clHighlight));
    EXPECT_TRUE(Disse("Item Nota Fiscal: 2 já está integrado com Ravex", ui::clHighlight));
    EXPECT_EQ(f->ViagensRavex()[0].notas.size(), 3u);
}

// Three refusals at different depths, each with its own reach: a refused invoice ends the invoice
// loop, an unreadable item answer ends that invoice's items, and a refused item ends nothing. In
// all three the ids stored so far remain, so a later send can go on from them.
TEST_F(Provedores, RavexRefusalsStopWhatTheyShouldAndKeepWhatWasSent) {
    // The third invoice answered 200 with "success": "false": the invoice loop stops there,
    // the first two keep their ids and their items.
    f->DefineResposta("POST", "ravex/viagem/1002/entrega/1004/nota", {200, R"({"success":"false","data":null})"});
    auto& j = Janela();
    j.btn_EnviaClick();
    // The third invoice and its item show "-". Its item was never sent, since its path needs the
    // invoice's id.
    EXPECT_EQ(IdsRavex(), "1002|1003,1004|1005,1008,-,-|1006,1007,1009,-");
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{R"(Atenção! Falha no Envio de Notas Fiscais - {"success":"false","data":null}, verique no console de integração)"});
    EXPECT_FALSE(Disse("Notas Fiscal Concluída", ui::clGreen));
    // The two flags tell the caller different things: the refusal raises no vErro, yet the load
    // list is not reported as an invoiced trip.
    EXPECT_FALSE(j.vErro);
    EXPECT_FALSE(j.vViagemFaturada);

    // An item that cannot be read stops that invoice's items; the invoice loop goes on.
    Recomeca();
    // The answer is valid JSON but a list, in which no id can be found.
    f->DefineResposta("POST", "ravex/viagem/1002/entrega/1003/nota/1005/item", {200, "[1]"});
    Janela().btn_EnviaClick();
    // The two items that failed used no ids, so the next invoice is 1006 instead of 1008. The
    // single red line below shows that the second item of the first invoice was not tried.
    EXPECT_EQ(IdsRavex(), "1002|1003,1004|1005,1006,1008,-|-,-,1007,1009");
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{"Atenção! Falha no Envio de Itens da Nota Fiscal - [1], verique no console de integração"});
    EXPECT_TRUE(Disse("Notas Fiscal Concluída", ui::clGreen));
    // The next "Envia" sends the missing items through the dispatch.
    f->LimpaRespostas();
    // The scripted answer is gone, so the two missing items are sent under the stored invoice 1005
    // and get the next free ids, 1010 and 1011. The other ids do not change.
    Janela().btn_EnviaClick();
    EXPECT_EQ(IdsRavex(), "1002|1003,1004|1005,1006,1008,-|1010,1011,1007,1009");

    // An item refused in its answer only adds its red line: the next item goes (both items
    // of the invoice are refused here, each with its line).
    Recomeca();
    f->DefineResposta("POST", "ravex/viagem/1002/entrega/1003/nota/1005/item", {200, R"({"success":false})"});
    Janela().btn_EnviaClick();
    EXPECT_EQ(IdsRavex(), "1002|1003,1004|1005,1006,1008,-|-,-,1007,1009");
    EXPECT_EQ(Vermelhas(), (std::vector<std::string>{R"({"success":false})", R"({"success":false})"}));
    EXPECT_TRUE(Disse("Notas Fiscal Concluída", ui::clGreen));
}

TEST_F(Provedores, RavexTripOf2330EndsTheNextDayAndDecimalsGoWithAPointWhateverTheFormat) {
    // The day added crosses midnight and the end of a leap February: 29 February 23:30 becomes 1
    // March 23:30. This clock lies over the fixture's and gives way to it when the test ends.
    core::ScopedClock tarde(core::EncodeDateTime(2024, 2, 29, 23, 30, 0, 0));
    // Runs once with the point and once with the comma as decimal separator. The bodies must be
    // the same in both, so no number may be formatted with the program's current settings.
    for (auto [decimal, milhar] : {std::pair{'.', ','}, {',', '.'}}) {
        SCOPED_TRACE(std::string(1, decimal));
        core::ScopedFormatSettings formato(decimal, milhar);
        // Without a restart the second round would find every id stored and would post nothing to
        // compare.
        Recomeca();
        Janela().btn_EnviaClick();
        const std::string corpo = Corpo("POST ravex/viagem");
        EXPECT_NE(corpo.find(R"("estimativaInicio":"2024-02-29T23:30:00.000Z","estimativaFim":"2024-03-01T23:30:00.000Z")"),
                  std::string::npos)
            << corpo;
        EXPECT_NE(corpo.find(R"("pesoBrutoTotal":"1250.625","pesoLiquidoTotal":"1238.75","valor":"1334.5")"),
                  std::string::npos)
            << corpo;
        // Coordinates go as their text.
        EXPECT_NE(Corpo("POST ravex/viagem/1002/entrega").find(R"("latitude":"-20.4697")"), std::string::npos);
    }
}

// Cancelling succeeds only on an answer with "success"; each other answer leaves all ids, so the
// trip stays tied to its Ravex records. After a success the ids of trip, deliveries, invoices and
// items are all cleared, which is what allows the load list to be sent again.
TEST_F(Provedores, RavexCancelaClearsTheIdsOfThisLoadListOnlyAndARefusalClearsNothing) {
    Janela().btn_EnviaClick();
    const std::string ids = IdsRavex();
    // Refused with "success" false: the answer in red, every id stays.
    f->LimpaRespostas();
    f->DefineResposta("PUT", "ravex/viagem/1002/cancelamento", {200, R"({"success":false,"message":"em rota"})"});
    Cancela(Janela());
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{R"({"success":false,"message":"em rota"})"});
    EXPECT_EQ(IdsRavex(), ids);
    // 500 without "success": nothing shown beyond the start line, nothing cleared.
    f->LimpaRespostas();
    // Neither refusal nor success is stated in this body, so no red line appears, unlike the case
    // before it. The ids stay in both.
    f->DefineResposta("PUT", "ravex/viagem/1002/cancelamento", {500, R"({"erro":"interno"})"});
    Cancela(Janela());
    EXPECT_TRUE(Vermelhas().empty());
    EXPECT_EQ(IdsRavex(), ids);
    // A connection that closes: the red failure line, nothing cleared.
    f->LimpaRespostas();
    // The connection closes before an answer arrives. The rest of the red line is the error of the
    // connection, so only the beginning is compared.
    f->DefineResposta("PUT", "ravex/viagem/1002/cancelamento", {200, "", fake_trips::Falha::Fecha});
    Cancela(Janela());
    ASSERT_EQ(Vermelhas().size(), 1u);
    EXPECT_EQ(Vermelhas()[0].rfind("Atenção! Falha no Cancelamento da Viagem Faturada - ", 0), 0u);
    EXPECT_EQ(IdsRavex(), ids);

    f->LimpaRespostas();
    Cancela(Janela());
    EXPECT_EQ(Corpo("PUT ravex/viagem/1002/cancelamento"), R"({"motivoId":20020})");
    EXPECT_TRUE(Disse("Viagem Faturada cancelada com sucesso", ui::clGreen));
    // Every level is empty again, the items included. Had one kept its id, the next send would
    // skip it, although the new trip does not have it.
    EXPECT_EQ(IdsRavex(), "-|-,-|-,-,-,-|-,-,-,-");
    EXPECT_EQ(IdsVizinho(), "9:9:9:9");
    EXPECT_EQ(Log().back(), "Cancelamento Viagem Faturada Concluído INCLUSÃO|");
    EXPECT_TRUE(f->ViagensRavex()[0].cancelada);
    // Cleared, the trip goes again whole.
    Janela().btn_EnviaClick();
    // The fake keeps the cancelled trip as the first and adds the new one as the second, which
    // again holds three invoices.
    EXPECT_EQ(f->ViagensRavex().size(), 2u);
    EXPECT_EQ(f->ViagensRavex()[1].notas.size(), 3u);
}

// Trafegus is a third service, reached with layout "T". An answer without the expected
// confirmation is shown in red as received, and the load list keeps state 2.
TEST_F(Provedores, TrafegusCancelaRefusedKeepsTheStateWithTheAnswerInRed) {
    // Has no WHERE, so both companies point to API 8, whose row is inserted next.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET ID_API_CARGA_TRAFEGUS = 8, CODIGO_PGR_PADRAO = 1");
    t.Insert("KORVA_MAT.INTEGRACAO_API", {{"ID_INTEGRACAO_API", 8}, {"URL", f->Endereco()},
                                          {"USUARIO", f->Configuracao().usuario}, {"SENHA", f->Configuracao().senha}});
    // Starts well above the ids that the fixture gave to the Pathfind and Ravex resources, so the
    // keys do not collide.
    int id = 500;
    for (const auto& [nome, caminho] : fake_trips::Recursos())
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO", {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 8},
                                                  {"NOME_RECURSO", nome}, {"STORED_PROCEDURE", caminho}});
    // Trip 77 on the load list gives the path "viagem/77/status" to which the scripted answer
    // below belongs.
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET STATUS_MONITORAMENTO = '2', ID_VIAGEM_TRAFEGUS = 77 WHERE SEQUENCIAL_ROMANEIO = 40");
    f->DefineResposta("PUT", "viagem/77/status", {200, R"({"cod_viagem":"77"})"});
    // The window is built by hand, as Janela does not set aplicacaoTrafegus. The old window and
    // its lines go first, in the same order as there, and the new one is stored in janela so that
    // the destructor deletes it.
    delete janela;
    linhas.clear();
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'T' WHERE CODIGO_EMPRESA = 1");
    TContextoMonitoramento c;
    c.codigoEmpresa = 1;
    c.sequencialRomaneio = 40;
    c.opcoes.arquivoAutoridades = f->ArquivoCertificado();
    c.aplicacaoTrafegus = f->Configuracao().aplicacao;
    c.log = [this](const std::string& texto, ui::TColor cor) { linhas.push_back({texto, cor}); };
    janela = new TF_IntegracaoMonitoramentoViagens(ui::Application, std::move(c));
    janela->FormShow();
    Cancela(*janela);
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{R"({"cod_viagem":"77"})"});
    EXPECT_EQ(Romaneio("STATUS_MONITORAMENTO"), "2");
}

// ---------------------------------------------------------------- route return

class RetornoRotas : public Provedores {
protected:
    // Adds orders that no load list has yet. Of these, 301, 302 and 305 can be attached; 303, 304
    // and 306 are refused, each for a different state or company. Three numbers are drawn from the
    // sequence, so the first imported load list is 4 and the second 5, which the expected texts
    // count on.
    RetornoRotas() {
        // Orders waiting for a load list; 303 is another company's, 304 cancelled.
        for (auto [pedido, empresa, situacao] : {std::tuple{301, 1, "A"}, {302, 1, "A"}, {303, 2, "A"}, {304, 1, "C"},
                                                 {305, 1, "A"}, {306, 1, "R"}})
            t.Insert("KORVA_VEN.PEDIDO",
                     {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", empresa}, {"SITUACAO", situacao}});
        // The sequence has moved on: the new load lists take their numbers from it.
        for (int i = 0; i < 3; ++i) t.Scalar("SELECT KORVA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL");
    }
    // Opens a new window for company 1 and runs the import of the planned routes. The result is
    // read from the tables by the helpers below.
    void Retorno() {
        auto& j = Janela();
        j.btnProcessaRetornoClick();
    }
    // One row per imported load list: number, route id, vehicle, kilometres, released, transport
    // type and freight. "4:9001:20:12,5:1:PR:1" is load list 4 with 12.5 km. The decimal comma is
    // the session's, and Oracle drops a leading zero, so half a kilometre reads ",5" and must not
    // be taken for a second entry. The three load lists of the fixture are left out.
    std::string Novos() {
        return Valor("SELECT LISTAGG(SEQUENCIAL_ROMANEIO || ':' || ID_INTEGRACAO_RAVEX || ':' || CODIGO_VEICULO || ':' || "
                     "KM_FINAL || ':' || LIBERADO || ':' || TIPO_TRANSPORTE || ':' || CODIGO_MODALIDADE_FRETE, ';') "
                     "WITHIN GROUP (ORDER BY SEQUENCIAL_ROMANEIO) FROM KORVA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO "
                     "NOT IN (30, 40, 41)");
    }
    // Gives "301>4" for an order attached to load list 4 and "303>-" for one without. The limit of
    // 300 keeps out the fixture's orders 101, 102 and 201.
    std::string Pedidos() {
        return Valor("SELECT LISTAGG(P.SEQUENCIAL_PEDIDO || '>' || NVL(TO_CHAR(P.SEQUENCIAL_ROMANEIO), '-'), ',') "
                     "WITHIN GROUP (ORDER BY P.SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO > 300");
    }
    // Reads "301@1#3/ABC-1D23" as order 301 in import 1, loaded third, with the plate as Ravex
    // wrote it and not as the truck has it.
    std::string RotaPedidos() {
        return Valor("SELECT LISTAGG(SEQUENCIAL_PEDIDO || '@' || ID_RETORNO_ROTEIRIZADOR || '#' || ORDEM_CARREGAMENTO "
                     "|| '/' || PLACA, ',') WITHIN GROUP (ORDER BY ID_RETORNO_ROTEIRIZADOR_PEDIDO) FROM "
                     "KORVA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO");
    }
    // The pointer is the start of the next fetch. It moves only when a run ends completely, so a
    // failed run asks for the same days again.
    std::string Ponteiro() {
        return Valor("SELECT PONTEIRO_INTEGRACAO FROM KORVA_MAT.INTEGRACAO_RECURSO WHERE NOME_RECURSO = 'obterRotas'");
    }
};

TEST_F(RetornoRotas, TwoRoutesBecomeTwoLoadListsWithConsecutiveNumbersAndTheirOrders) {
    // One hour later than the fixture's clock, so the moved pointer and the time stamped on the
    // orders differ from every time stored before.
    core::ScopedClock depois(core::EncodeDateTime(2024, 3, 13, 11, 0, 0, 0));
    // A hyphenated plate finds the truck written with a blank; a null loading order takes
    // the one before it.
    f->AdicionaRotaRavex({"9001", "ABC-1D23", "12500", {{"301", "3"}, {"302", ""}}});
    f->AdicionaRotaRavex({"9002", "ABC 1D23", "8250.0", {{"305", "1"}}});
    Retorno();
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    EXPECT_EQ(Novos(), "4:9001:20:12,5:1:PR:1;5:9002:20:8,25:1:PR:1");
    EXPECT_EQ(Pedidos(), "301>4,302>4,303>-,304>-,305>5,306>-");
    // Order 302 came without a loading order and shows 3, the one of order 301 before it. Each
    // route has an import number of its own, 1 and 2.
    EXPECT_EQ(RotaPedidos(), "301@1#3/ABC-1D23,302@1#3/ABC-1D23,305@2#1/ABC 1D23");
    EXPECT_EQ(Valor("SELECT LISTAGG(ID_RETORNO_ROTEIRIZADOR || NOME_ARQUIVO || SITUACAO || CODIGO_EMPRESA, ',') WITHIN "
                    "GROUP (ORDER BY ID_RETORNO_ROTEIRIZADOR) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR"),
              "1Retorno Integração RAVEXF1,2Retorno Integração RAVEXF1");
    // The user is the database session's and the time is the frozen 11:00, both set when the order
    // is attached.
    EXPECT_EQ(Valor("SELECT USUARIO_INCLUSAO_ROMANEIO || TO_CHAR(DATA_INCLUSAO_ROMANEIO, 'HH24:MI') FROM "
                    "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 301"),
              Valor("SELECT USER FROM DUAL") + "11:00");
    // The fetch asked one day from the pointer and moved it to now.
    ASSERT_GE(f->Chamadas().size(), 2u);
    // Call 0 is the login and call 1 the fetch. The colons of the times are percent-encoded as
    // %3A. The period starts at the pointer, 08:00, and ends exactly one day later.
    const std::string url = f->Chamadas()[1].caminho;
    EXPECT_EQ(url, "ravex/rotas?pDataInicial=2024-03-13T08%3A00%3A00.000Z&pDataFinal=2024-03-14T08%3A00%3A00.000Z");
    // The pointer takes the time of the run and not the end of the period asked, so the next fetch
    // overlaps with none of the hours still to come.
    EXPECT_EQ(Ponteiro(), "13/03/2024 11:00:00");
    EXPECT_TRUE(Disse("Roteirização id: 9002 concluída...", ui::clGreen));
    EXPECT_EQ(Log().back(), "Rotas finalizada e Concluído INCLUSÃO|9001");
    EXPECT_FALSE(Valor("SELECT COUNT(*) FROM DUAL").empty());
}

// Keys beyond 32 bits are kept whole: the vehicle, the route id and the order.
TEST_F(RetornoRotas, KeysBeyondThirtyTwoBitsAreKeptWhole) {
    // All three keys are above 2147483647, the greatest signed 32-bit value, so a single
    // conversion to int on the way would change or refuse them. The explicit 64-bit type carries
    // them into the insert unharmed.
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", std::int64_t{3000000001}}, {"PLACA", "XYZ 9K87"},
                                       {"ATIVO_INATIVO", "A"}});
    t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", std::int64_t{2500000001}}, {"CODIGO_EMPRESA", 1},
                                  {"SITUACAO", "A"}});
    f->AdicionaRotaRavex({"4000000001", "XYZ-9K87", "1000", {{"2500000001", "1"}}});
    Retorno();
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    EXPECT_EQ(Novos(), "4:4000000001:3000000001:1:1:PR:1");
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2500000001"), "4");
    EXPECT_EQ(RotaPedidos(), "2500000001@1#1/XYZ-9K87");
}

// No routes is a complete run: it is reported as a notice, not in red, and the pointer moves to
// the present time.
TEST_F(RetornoRotas, AnEmptyAnswerMovesTheFetchWindow) {
    core::ScopedClock depois(core::EncodeDateTime(2024, 3, 13, 12, 30, 0, 0));
    Retorno();
    EXPECT_TRUE(Disse("Nenhuma Roteirização Disponível...", ui::clHighlight));
    EXPECT_EQ(Ponteiro(), "13/03/2024 12:30:00");
    EXPECT_EQ(Novos(), "");
}

// Each route is a transaction of its own. The first stays in full, with load list, orders and
// import rows; the second leaves no load list, no import row and no order attached, although its
// load list number 5 was already drawn.
TEST_F(RetornoRotas, AFailureOnTheSecondRouteLeavesTheFirstWholeAndTheSecondAbsent) {
    f->AdicionaRotaRavex({"9001", "ABC-1D23", "12500", {{"301", "1"}}});
    f->AdicionaRotaRavex({"9002", "ABC-1D23", "1000", {{"302", "1"}}});
    // Only the request for the second route's orders fails, so the failure comes when that route's
    // import has already begun.
    f->DefineResposta("GET", "ravex/rotas/9002/pedidos", {500, R"({"success":false})"});
    Retorno();
    EXPECT_EQ(Novos(), "4:9001:20:12,5:1:PR:1");
    EXPECT_EQ(Pedidos(), "301>4,302>-,303>-,304>-,305>-,306>-");
    EXPECT_EQ(RotaPedidos(), "301@1#1/ABC-1D23");
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM KORVA_VEN.RETORNO_ROTEIRIZADOR"), "1");
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{
                               R"(Atenção! Falha na Atualização de Ítens Rotas - {"success":false}, verifique no console de integração)"});
    // No transaction is left open: the failure row of the command is there, the pointer of
    // the fetch not moved by a final row.
    EXPECT_EQ(Log().back(), "Atualização de Ítens Rotas Pendente INCLUSÃO|5");
    EXPECT_EQ(Ponteiro(), "13/03/2024 08:00:00");
    // An open transaction would hold the rows of the failed route and swallow the next command's
    // changes, so the window must have closed it by now.
    EXPECT_FALSE(db::Database::Find("Data_Base")->InTransaction());
}

TEST_F(RetornoRotas, RefusedOrdersAreNotAttachedAndTheFetchStopsAfterTheirRoute) {
    // 303 another company's, 304 cancelled, 306 returned, 101 already in load list 40.
    f->AdicionaRotaRavex({"9001", "ABC 1D23", "500", {{"301", "1"}, {"303", "2"}, {"304", "3"}, {"306", "4"}, {"101", "5"}, {"302", "6"}}});
    f->AdicionaRotaRavex({"9002", "ABC 1D23", "500", {{"305", "1"}}});
    Retorno();
    // One line per refused order, in the route's sequence: 303, 304, 306 and 101. The returned
    // order 306 gets the same text as the cancelled 304.
    EXPECT_EQ(Vermelhas(), (std::vector<std::string>{"Pedido não é da empresa corrente", "Pedido cancelado",
                                                     "Pedido cancelado", "Pedido já está vinculado a um romaneio"}));
    // This is one load list, number 4: its 500 metres are 0.5 km and read ",5".
    EXPECT_EQ(Novos(), "4:9001:20:,5:1:PR:1");
    // Order 305 belongs to the second route and is still free, so the run stopped once the first
    // route was done.
    EXPECT_EQ(Pedidos(), "301>4,302>4,303>-,304>-,305>-,306>-");
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 101"), "40");
    // Loading orders are kept as planned, 1 and 6; the places of the refused orders are not closed
    // up.
    EXPECT_EQ(RotaPedidos(), "301@1#1/ABC 1D23,302@1#6/ABC 1D23");
    EXPECT_EQ(Ponteiro(), "13/03/2024 08:00:00") << "no final row: the fetch window stays";
    EXPECT_NE(Log().back(), "Rotas finalizada e Concluído INCLUSÃO|9001");
}

TEST_F(RetornoRotas, AnUnknownPlateIsKeptAsAnInconsistencyAndImportsNothing) {
    f->AdicionaRotaRavex({"9001", "ABC 1D23", "500", {{"301", "1"}}});
    f->AdicionaRotaRavex({"9002", "QQQ-9Z99", "500", {{"302", "1"}}});
    Retorno();
    EXPECT_EQ(Novos(), "4:9001:20:,5:1:PR:1");
    // The row has number 5, which was drawn for the second route, yet Novos above shows no such
    // load list. The plate is kept as received, which lets an operator look it up.
    EXPECT_EQ(Valor("SELECT SEQUENCIAL_ROMANEIO || ':' || DESCRICAO_INCONSISTENCIA || ':' || PLACA || ':' || "
                    "CODIGO_EMPRESA FROM KORVA_VEN.RETORNO_ROTEIRIZADOR_INCONSIS"),
              "5:Veículo não cadastrado.:QQQ-9Z99:1");
    EXPECT_EQ(Vermelhas().front(), "Atenção! Veículo não cadastrado, verifique no console de integração");
    EXPECT_EQ(Pedidos(), "301>4,302>-,303>-,304>-,305>-,306>-");
}

// Cancelling takes two calls, the route and then its orders, and the command counts as done only
// when both are accepted. The route id comes from vidRetornoRoteirizador, which the test sets by
// hand.
TEST_F(RetornoRotas, CancelarRotasCancelsTheRouteThenItsOrders) {
    f->AdicionaRotaRavex({"12", "ABC 1D23", "1000", {{"301", "1"}}});
    f->AdicionaRotaRavex({"13", "ABC 1D23", "1000", {{"302", "1"}}});
    auto& j = Janela();
    j.vidRetornoRoteirizador = 12;
    j.btnCancelaRotaClick();
    EXPECT_EQ(Caminhos(), (std::vector<std::string>{"POST ravex/oauth/token", "PUT ravex/rotas/12/cancelamento",
                                                    "PUT ravex/rotas/12/pedidos/cancelamento"}));
    EXPECT_TRUE(Disse("Roteirização Cancelada com sucesso...", ui::clGreen));
    // The rows are keyed by the current vehicle, 20, and the orders' row is written before the
    // route's, which closes the command.
    EXPECT_EQ(Log(), (std::vector<std::string>{"Atualização Token INCLUSÃO|40", "Pedidos cancelados INCLUSÃO|20",
                                               "Rota cancelada INCLUSÃO|20"}));
    // The route taken but its orders refused: the command ends, no row for the route.
    f->DefineResposta("PUT", "ravex/rotas/13/pedidos", {200, R"({"success":false,"message":"em carregamento"})"});
    j.vidRetornoRoteirizador = 13;
    linhas.clear();
    j.btnCancelaRotaClick();
    EXPECT_EQ(Vermelhas(), std::vector<std::string>{
                               R"(Atenção! Falha no Cancelamento dos Pedidos da Roteirização - {"success":false,"message":"em carregamento"}, verifique no console de integração)"});
    // A pending row keyed by load list 40 takes the place of the two closing rows, so the log
    // shows that the command did not finish.
    EXPECT_EQ(Log().back(), "Cancelamento da Roteirização Pendente INCLUSÃO|40");
    // Refused at the route (one Ravex never planned, one cancelled already): nothing more
    // is asked.
    for (std::int64_t rota : {14, 12}) {
        j.vidRetornoRoteirizador = rota;
        const size_t antes = f->Chamadas().size();
        linhas.clear();
        j.btnCancelaRotaClick();
        // A single call each: with the route refused, its orders are not asked. Route 14 is
        // unknown to the fake and 12 was cancelled above.
        EXPECT_EQ(Caminhos(antes), std::vector<std::string>{"PUT ravex/rotas/" + std::to_string(rota) + "/cancelamento"});
        EXPECT_EQ(Vermelhas().size(), 1u);
    }
    // Route 13 is in the list because the fake took its cancellation before refusing the orders.
    // Route 12 is there once, its second cancellation having been refused.
    EXPECT_EQ(f->RotasCanceladas(), (std::vector<std::string>{"12", "13"}));
}

// The route-planning window's stand-in hands the monitoring window its company, its
// current vehicle, order and route, and shows only the route-planning commands.
TEST_F(RetornoRotas, TheRoutePlanningWindowOpensTheRouteCommandsOnItsCurrentRows) {
    // Freight 2 instead of the usual 1, so the imported load list shows that the value came from
    // the planner.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET LAYOUT_INTEGRACAO = 'X', FRETE_PADRAO = 2 WHERE CODIGO_EMPRESA = 1");
    f->AdicionaRotaRavex({"9001", "ABC-1D23", "12500", {{"301", "3"}, {"302", ""}}});
    t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 1}, {"DESCRICAO", "TOCO"}});
    t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 2}, {"DESCRICAO", "TRUCK"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 22}, {"PLACA", "DEF 2G34"}, {"CODIGO_TIPO", 2}});
    // Another company's load list (41) from its own route: not this planner's.
    t.Insert("KORVA_VEN.RETORNO_ROTEIRIZADOR", {{"ID_RETORNO_ROTEIRIZADOR", 50}, {"CODIGO_EMPRESA", 2}});
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET ID_RETORNO_ROTEIRIZADOR = 50, ID_INTEGRACAO_RAVEX = 8001 WHERE "
           "SEQUENCIAL_ROMANEIO = 41 AND CODIGO_EMPRESA = 2");
    // Built here for company 1 and not through Janela; it opens the monitoring window by itself,
    // so it needs the fake's certificate file in its own options.
    TF_IntegracaoPedidosRoteirizacao planejador(ui::Application, 1);
    planejador.opcoes.arquivoAutoridades = f->ArquivoCertificado();
    planejador.Show();
    EXPECT_EQ(planejador.Q_Pedidos->RecordCount(), 3);  // 301, 302 and 305: neither another company's nor cancelled
    EXPECT_EQ(planejador.FretePadrao(), "2");
    // The active trucks only (19 is not), each once with its type.
    std::string veiculos;
    // Walks the list to its end, so it has to go back to the first row afterwards: the current row
    // is the current vehicle, and the import below needs a defined one.
    for (db::Query* v = planejador.Q_Veiculos; !v->Eof(); v->Next())
        veiculos += v->FieldByName("CODIGO")->AsString() + ":" + v->FieldByName("TIPO")->AsString() + ";";
    planejador.Q_Veiculos->First();
    EXPECT_EQ(veiculos, "20:;22:TRUCK;");
    EXPECT_EQ(planejador.Q_Rotas->RecordCount(), 0);
    std::string log;
    // The handler is registered before the click, since the click does not return while the modal
    // window is open. It does its work inside that window and must close it. The cast to a
    // reference throws if a window of another class opens.
    robot.OnModal("TF_IntegracaoMonitoramentoViagens", [&](ui::Form& j) {
        auto& m = dynamic_cast<TF_IntegracaoMonitoramentoViagens&>(j);
        EXPECT_FALSE(m.btn_Envia->Visible());
        EXPECT_FALSE(m.btnCancela->Visible());
        EXPECT_TRUE(m.btnEnviaCarga->Visible());
        // No route has been imported yet, so the planner has no current one and hands over 0.
        EXPECT_EQ(m.vidRetornoRoteirizador, 0);
        robot.Click(*m.btnProcessaRetorno);
        // Copied out while the window exists, because the text is checked after it has been
        // closed.
        log = m.TextoLog();
        j.Close();
    });
    robot.Click(*planejador.btnMonitoramento);
    EXPECT_NE(log.find("Roteirização id: 9001 concluída..."), std::string::npos) << log;
    // The new load list took the default freight and the orders left the list to plan.
    EXPECT_EQ(Novos(), "4:9001:20:12,5:1:PR:2");
    // Orders 301 and 302 are on the new load list, which leaves 305 in the list. The planner read
    // its lists again after the modal window closed.
    EXPECT_EQ(planejador.Q_Pedidos->RecordCount(), 1);
    EXPECT_EQ(planejador.Q_Rotas->RecordCount(), 1);
    // The row shown is the imported route 9001 with two orders. Load list 41 comes from a route
    // too, 8001, but belongs to company 2.
    EXPECT_EQ(planejador.RotaAtual(), 9001);
    EXPECT_EQ(planejador.Q_Rotas->FieldByName("PEDIDOS")->AsInteger(), 2);
    // On the imported route's row, "Cancelar Rotas" cancels that route; the log rows carry
    // the current vehicle, which stays current when the lists are read again.
    planejador.Q_Veiculos->Locate("CODIGO", {db::Value(std::int64_t{22})});
    planejador.Abre();
    ASSERT_EQ(planejador.VeiculoAtual(), 22);
    robot.OnModal("TF_IntegracaoMonitoramentoViagens", [&](ui::Form& j) {
        auto& m = dynamic_cast<TF_IntegracaoMonitoramentoViagens&>(j);
        // This time there is a current route, and its id is handed over for the cancellation.
        EXPECT_EQ(m.vidRetornoRoteirizador, 9001);
        robot.Click(*m.btnCancelaRota);
        j.Close();
    });
    robot.Click(*planejador.btnMonitoramento);
    EXPECT_EQ(f->RotasCanceladas(), std::vector<std::string>{"9001"});
    EXPECT_EQ(f->PedidosCancelados(), std::vector<std::string>{"9001"});
    // Keyed by 22, the vehicle chosen above, so the log follows the planner's current row.
    EXPECT_EQ(Log().back(), "Rota cancelada INCLUSÃO|22");
}

}  // namespace

// ---------------------------------------------------------------- route-planning registrations

class CadastrosRavex : public Provedores {
protected:
    // Adds a vehicle type, an owner and trucks that Ravex does not know yet. Vehicle 21 needs all
    // three registrations, type, carrier and vehicle, while 22 shares the type but has an owner
    // without a document. Type 4 and truck 23 are neighbours that must not leak into the result.
    CadastrosRavex() {
        // Type 5 holds two trucks; the greater tare is the type's. Another type comes first.
        t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 4}, {"CAPACIDADE_KG", 1}, {"ID_INTEGRACAO_RAVEX", 8004}});
        t.Insert("KORVA_FRO.TIPO_FROTA", {{"CODIGO_TIPO", 5}, {"CAPACIDADE_KG", 14500.5}, {"CAPACIDADE_M3", 60.25}});
        t.Insert("KORVA_FRO.PROPRIETARIO", {{"CODIGO_PROPRIETARIO", 3}, {"NOME", "FRIOLOG"},
                                            {"CNPJ_CPF", "12.345.678/0001-90"}});
        // The tare, 7800.75, goes with the vehicle itself. The type is sent with 8100.5, the
        // greater tare of its two trucks, so the two bodies must differ.
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 21}, {"PLACA", "QWE 4R56"}, {"CODIGO_TIPO", 5},
                                           {"CODIGO_PROPRIETARIO", 3}, {"NUMERO_FROTA", "F-21"}, {"TARA", 7800.75},
                                           {"TIPO_RODADO", "05"}});
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 22}, {"PLACA", "ZXC 1A11"}, {"CODIGO_TIPO", 5},
                                           {"CODIGO_PROPRIETARIO", 2}, {"TARA", 8100.5}, {"TIPO_RODADO", "03"}});
        // A heavier truck of another type, whose tare is not type 5's.
        t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 23}, {"PLACA", "AAA 0A00"}, {"CODIGO_TIPO", 4},
                                           {"TARA", 9900}});
        planejamento.veiculo = 21;
    }
    // The rows no registration of vehicle 21 or 22 may touch: the other type and owners.
    std::string VizinhosFrota() {
        // Gives "8004|4002,4001|3001" in every case: type 4, owners 1 and 2 in the order of their
        // codes, and truck 20. The registrations must leave all of them as they are.
        return Valor("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.TIPO_FROTA WHERE CODIGO_TIPO = 4") + "|" +
               Valor("SELECT LISTAGG(ID_INTEGRACAO_RAVEX, ',') WITHIN GROUP (ORDER BY CODIGO_PROPRIETARIO) FROM "
                     "KORVA_FRO.PROPRIETARIO WHERE CODIGO_PROPRIETARIO IN (1, 2)") +
               "|" + Valor("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = 20");
    }
    // "type|owner|vehicle 21|vehicle 22" Ravex ids.
    std::string IdsFrota() {
        // After a full registration of vehicle 21 it reads "1002|4100|1003,-": the type, the
        // owner, and the two vehicles, 22 having none.
        return Valor("SELECT NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-') FROM KORVA_FRO.TIPO_FROTA WHERE CODIGO_TIPO = 5") +
               "|" +
               Valor("SELECT NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-') FROM KORVA_FRO.PROPRIETARIO WHERE "
                     "CODIGO_PROPRIETARIO = 3") +
               "|" +
               Valor("SELECT LISTAGG(NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-'), ',') WITHIN GROUP (ORDER BY "
                     "CODIGO_EQUIPAMENTO) FROM KORVA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO IN (21, 22)");
    }
};

// Each row: what is registered already, what Ravex knows or answers; the calls made, the
// ids kept and the red line.
TEST_F(CadastrosRavex, EnviaCargaSendsOnlyWhatRavexHasNoIdOf) {
    // Each case names the ids that exist beforehand and the calls that should remain. "antes" may
    // hold several statements separated by a semicolon and a blank; "recusa" serves as a switch,
    // empty for no refusal.
    struct Caso {
        const char* nome;
        std::int64_t veiculo;
        const char* antes;  // SQL run before
        bool transportadoraConhecida;
        const char* recusa;  // "POST tipoveiculo" refused with success false
        std::vector<std::string> chamadas;
        std::string ids, vermelha, destaque;
    };
    // With nothing registered, the token takes 1001, the type 1002 and the vehicle 1003, while the
    // carrier's 4100 is found by document and not created. An unknown carrier is only a notice and
    // the owner keeps its old 4003. A refused type ends the command, as the vehicle would need the
    // type's id.
    const std::vector<Caso> casos = {
        {"nada registrado", 21, "", true, "",
         {"POST ravex/tipoveiculo", "GET ravex/transportadora/documento/12.345.678%2F0001-90", "POST ravex/veiculo"},
         "1002|4100|1003,-", "", ""},
        {"transportadora desconhecida", 21, "UPDATE KORVA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = 4003 WHERE "
                                            "CODIGO_PROPRIETARIO = 3", false, "",
         {"POST ravex/tipoveiculo", "GET ravex/transportadora/documento/12.345.678%2F0001-90", "POST ravex/veiculo"},
         "1002|4003|1003,-", "", "Transportadora não localizada"},
        {"tipo registrado, dono sem documento", 22,
         "UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = 8005 WHERE CODIGO_TIPO = 5", true, "",
         {"POST ravex/veiculo"}, "8005|-|-,1002", "", ""},
        {"tudo registrado", 22,
         "UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = CODIGO_EQUIPAMENTO + 3000 WHERE CODIGO_TIPO = 5; "
         "UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = 8005 WHERE CODIGO_TIPO = 5",
         true, "", {}, "8005|-|3021,3022", "", ""},
        {"tipo recusado", 21, "", true, "POST tipoveiculo", {"POST ravex/tipoveiculo"}, "-|-|-,-",
         "Atenção! Falha no Envio do Tipo Veículo - {\"success\":false,\"message\":\"recusado\"}, verifique no "
         "console de integração",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomeca();
        t.Exec("UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_TIPO = 5");
        t.Exec("UPDATE KORVA_FRO.PROPRIETARIO SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_PROPRIETARIO = 3");
        t.Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_EQUIPAMENTO IN (21, 22)");
        // Cuts the text at each "; " and runs the pieces one by one. With two statements the first
        // pass runs up to the separator and sets i two characters past it, the second finds none,
        // takes the rest and leaves the loop. An empty text never enters it.
        std::string antes = c.antes;
        for (size_t i = 0; !antes.empty();) {
            const size_t j = antes.find("; ", i);
            t.Exec(antes.substr(i, j == std::string::npos ? std::string::npos : j - i));
            if (j == std::string::npos) break;
            i = j + 2;
        }
        if (c.transportadoraConhecida) f->AdicionaTransportadoraRavex("12.345.678/0001-90", "4100");
        if (*c.recusa) f->DefineResposta("POST", "ravex/tipoveiculo", {200, R"({"success":false,"message":"recusado"})"});
        planejamento.veiculo = c.veiculo;
        auto& j = Janela();
        // Counted after the window has opened, so the list holds just what the click caused.
        const size_t desde = f->Chamadas().size();
        j.btnEnviaCargaClick();
        auto chamadas = Caminhos(desde);
        // Drops the token request from the list; the cases then name registrations only, and "tudo
        // registrado" can expect an empty list.
        chamadas.erase(std::remove(chamadas.begin(), chamadas.end(), "POST ravex/oauth/token"), chamadas.end());
        EXPECT_EQ(chamadas, c.chamadas);
        EXPECT_EQ(IdsFrota(), c.ids);
        EXPECT_EQ(VizinhosFrota(), "8004|4002,4001|3001");
        if (!c.vermelha.empty()) {
            EXPECT_TRUE(Disse(c.vermelha, ui::clRed)) << (Vermelhas().empty() ? "" : Vermelhas().front());
        } else {
            EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
        }
        if (!c.destaque.empty()) {
            EXPECT_TRUE(Disse(c.destaque, ui::clHighlight));
        }
    }
}

TEST_F(CadastrosRavex, EnviaCargaBodiesCarryTheFleetValuesWithAPointWhateverTheFormat) {
    for (auto [decimal, milhar] : {std::pair{'.', ','}, {',', '.'}}) {
        SCOPED_TRACE(std::string(1, decimal));
        core::ScopedFormatSettings formato(decimal, milhar);
        Recomeca();
        // Only the type and the vehicle are cleared. The owner may keep the 4100 of the first
        // round, since the carrier is looked up by its document even when an id is stored.
        t.Exec("UPDATE KORVA_FRO.TIPO_FROTA SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_TIPO = 5");
        t.Exec("UPDATE KORVA_FRO.EQUIPAMENTO SET ID_INTEGRACAO_RAVEX = NULL WHERE CODIGO_EQUIPAMENTO = 21");
        f->AdicionaTransportadoraRavex("12.345.678/0001-90", "4100");
        // Emptied in each round, so the log compared at the end holds the rows of this one
        // command.
        t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        Janela().btnEnviaCargaClick();
        // The name sent for the type is the owner's, FRIOLOG. The tare is 8100.5, taken from truck
        // 22, although the command runs for 21; the heavier truck 23 with 9900 is of another type
        // and does not count.
        EXPECT_EQ(Corpo("POST ravex/tipoveiculo"),
                  R"({"nome":"FRIOLOG","peso":"14500.5","cubagem":"60.25","tara":"8100.5","descricao":"","ehCavalo":false})");
        // Wheel type 05 has two axles.
        EXPECT_EQ(Corpo("POST ravex/veiculo"),
                  R"({"transportadoraId":"4100","tipoVeiculoId":"1002","frota":"F-21","placa":"QWE 4R56","peso":"14500.5",)"
                  R"("cubagem":"60.25","tara":"7800.75","eixos":"2","spot":false,"estrangeiro":false})");
        // The token's row, then one per registration, keyed by the row that keeps the id.
        EXPECT_EQ(Log(), (std::vector<std::string>{"Atualização Token INCLUSÃO|40",
                                                   "Envio de Tipo Veículo Concluído INCLUSÃO|5", "4100 INCLUSÃO|3",
                                                   "1003 INCLUSÃO|21"}));
    }
}

class PedidoRavex : public CadastrosRavex {
protected:
    // Builds order 301 for customer 7 with four items over three products. Product 3 is on two of
    // them and must still be registered once, product 1 has its Ravex id 6001 and is not sent at
    // all. Order 302 has an item of the same product 4, so sending by product instead of by order
    // would show.
    PedidoRavex() {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 301}, {"NUMERO_PEDIDO", 7301}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}, {"DATA_ENTREGA", core::EncodeDateTime(2024, 3, 15, 0, 0, 0, 0)},
                                      {"DATA_EMISSAO", core::EncodeDateTime(2024, 3, 13, 9, 30, 0, 0)},
                                      {"VALOR_TOTAL", 1234.56}, {"OBSERVACAO", "ENTREGAR CEDO"}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "P3"}, {"DESCRICAO", "COSTELA"},
                                       {"UNIDADE_MEDIDA_INDEA", "KG"}, {"PESO_LIQUIDO", 1.5}, {"PESO_BRUTO", 1.75}});
        // The code P0 sorts before P1 and P3, although the product's key is the highest. The
        // order's weight is read from the first product by code, so it is this item's 40 kg.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 4}, {"CODIGO_PRODUTO", "P0"}, {"DESCRICAO", "PICANHA"},
                                       {"UNIDADE_MEDIDA_INDEA", "CX"}, {"PESO_LIQUIDO", 20}, {"PESO_BRUTO", 20.5}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_PRODUTO = 'P1' WHERE SEQUENCIAL_PRODUTO = 1");
        // Product 3 is on two items; product 1 is at Ravex already. By code P0 comes first.
        for (auto [item, produto, quantidade, preco, peso] :
             {std::tuple{3001, 3, 10.0, 12.5, 17.5}, {3002, 4, 2.0, 99.9, 40.0}, {3003, 3, 1.0, 12.5, 2.0},
              {3004, 1, 5.0, 8.0, 5.0}})
            t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", item}, {"SEQUENCIAL_PEDIDO", 301},
                                               {"SEQUENCIAL_PRODUTO", produto}, {"QUANTIDADE", quantidade},
                                               {"VALOR_UNITARIO", preco}, {"PESO", peso}});
        // Another order of the same customer, whose items nothing here may send.
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 302}, {"CODIGO_EMPRESA", 1}, {"CODIGO_CLIENTE", 7}});
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", 3005}, {"SEQUENCIAL_PEDIDO", 302},
                                           {"SEQUENCIAL_PRODUTO", 4}, {"QUANTIDADE", 1}, {"PESO", 1}});
        // Order and customer type are the planner's current ones. The type's text has to match the
        // customer's, VAREJO, under which the group is registered.
        planejamento.pedido = 301;
        planejamento.tipoCliente = "VAREJO";
    }
    // "customer type 1|products 3,4|order 301|items 3001..3004" Ravex ids.
    std::string IdsPedido() {
        // After a full send it reads "1002|1003,1004|1005|1006,1007,1008,1009,-". The last place
        // is item 3005 of order 302, which stays "-" in each case.
        return Valor("SELECT NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-') FROM KORVA_FIN.TIPO_CLIENTE WHERE "
                     "SEQUENCIAL_TIPO_CLIENTE = 1") +
               "|" +
               Valor("SELECT LISTAGG(NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-'), ',') WITHIN GROUP (ORDER BY "
                     "SEQUENCIAL_PRODUTO) FROM KORVA_MAT.PRODUTO WHERE SEQUENCIAL_PRODUTO IN (3, 4)") +
               "|" + Valor("SELECT NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 301") +
               "|" +
               Valor("SELECT LISTAGG(NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-'), ',') WITHIN GROUP (ORDER BY "
                     "SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO IN (301, 302)");
    }
    // The rows no registration of order 301 may touch: the other customer, its type, the
    // products at Ravex already and the other order.
    std::string VizinhosPedido() {
        // Reads "5008|-|6001,6002|-" before and after every case: customer type 2 and order 302
        // have no id and must not get one.
        return Valor("SELECT ID_INTEGRACAO_RAVEX FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = 80") + "|" +
               Valor("SELECT NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-') FROM KORVA_FIN.TIPO_CLIENTE WHERE "
                     "SEQUENCIAL_TIPO_CLIENTE = 2") +
               "|" +
               Valor("SELECT LISTAGG(ID_INTEGRACAO_RAVEX, ',') WITHIN GROUP (ORDER BY SEQUENCIAL_PRODUTO) FROM "
                     "KORVA_MAT.PRODUTO WHERE SEQUENCIAL_PRODUTO IN (1, 2)") +
               "|" + Valor("SELECT NVL(TO_CHAR(ID_INTEGRACAO_RAVEX), '-') FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 302");
    }
    // Gives "301:E:F:API" for a row that the send created. Rows put in by a case have neither
    // state of the order nor file name and show "-" for both.
    std::string Integracao() {
        return Valor("SELECT LISTAGG(SEQUENCIAL_PEDIDO || ':' || SITUACAO_INTEGRACAO || ':' || NVL(SITUACAO_PEDIDO, '-') "
                     "|| ':' || NVL(NOME_ARQUIVO, '-'), ',') WITHIN GROUP (ORDER BY ID_PEDIDO_INTEGRACAO) FROM "
                     "KORVA_VEN.PEDIDO_INTEGRACAO");
    }
    // The same as Caminhos without the token request, so that expected lists name registrations
    // only.
    std::vector<std::string> Chamou(size_t desde) const {
        auto c = Caminhos(desde);
        c.erase(std::remove(c.begin(), c.end(), "POST ravex/oauth/token"), c.end());
        return c;
    }
};

// Each row: what is at Ravex already, what Ravex refuses; the calls, the ids kept, the
// route-planning state of the order and the red line.
TEST_F(PedidoRavex, EnviaPedidosSendsOnlyWhatIsMissingAndMarksTheOrderWhenEveryItemIsThere) {
    // Adds to the calls and ids the order's row in PEDIDO_INTEGRACAO, which may be marked only
    // when every item has its id. "recusa" is a path for a POST, and an empty one leaves the
    // fake's own replies.
    struct Caso {
        const char* nome;
        std::vector<std::string> antes;
        const char* recusa;  // path refused
        fake_trips::Resposta resposta;
        std::vector<std::string> chamadas;
        std::string ids, integracao, vermelha;
    };
    // The id in the path is that of the first case: the token, the group and two products take
    // 1001 to 1004, so the order is 1005.
    const std::string tudo = "POST ravex/pedido/1005/item";
    // The first case sends the whole chain: group, products, order, items. A refusal stops it at
    // its own level, and what comes later keeps "-". An item answered with 500 also stops the
    // rest, yet without a red line. With everything sent no call is made, and the existing row 90
    // is still turned from "R" to "E" with no second row added.
    const std::vector<Caso> casos = {
        {"nada enviado", {}, "", {},
         {"POST ravex/gruporeferencia", "POST ravex/produto", "POST ravex/produto", "POST ravex/pedido", tudo, tudo,
          tudo, tudo},
         "1002|1003,1004|1005|1006,1007,1008,1009,-", "301:E:F:API", ""},
        {"tudo enviado, linha em outro estado",
         {"UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 9 WHERE SEQUENCIAL_TIPO_CLIENTE = 1",
          "UPDATE KORVA_MAT.PRODUTO SET ID_INTEGRACAO_RAVEX = SEQUENCIAL_PRODUTO + 10 WHERE SEQUENCIAL_PRODUTO IN (3, 4)",
          "UPDATE KORVA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = 31 WHERE SEQUENCIAL_PEDIDO = 301",
          "UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = 1 WHERE SEQUENCIAL_PEDIDO = 301",
          "INSERT INTO KORVA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) "
          "VALUES (80, 302, 'E')",
          "INSERT INTO KORVA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, SEQUENCIAL_PEDIDO, SITUACAO_INTEGRACAO) "
          "VALUES (90, 301, 'R')"},
         "", {}, {}, "9|13,14|31|1,1,1,1,-", "302:E:-:-,301:E:-:-", ""},
        {"produto recusado",
         {"UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 9 WHERE SEQUENCIAL_TIPO_CLIENTE = 1",
          "UPDATE KORVA_MAT.PRODUTO SET ID_INTEGRACAO_RAVEX = 13 WHERE SEQUENCIAL_PRODUTO = 3"},
         "ravex/produto", {200, R"({"success":false,"message":"unidade"})"}, {"POST ravex/produto"},
         "9|13,-|-|-,-,-,-,-", "",
         "Atenção! Falha no Envio do Produto - {\"success\":false,\"message\":\"unidade\"}, verifique no console de "
         "integração"},
        {"item com 500",
         {"UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 9 WHERE SEQUENCIAL_TIPO_CLIENTE = 1",
          "UPDATE KORVA_MAT.PRODUTO SET ID_INTEGRACAO_RAVEX = SEQUENCIAL_PRODUTO + 10 WHERE SEQUENCIAL_PRODUTO IN (3, 4)",
          "UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 3001"},
         "ravex/pedido/1002/item", {500, R"({"success":false})"}, {"POST ravex/pedido", "POST ravex/pedido/1002/item"},
         "9|13,14|1002|1,-,-,-,-", "", ""},
        // The state and city are found and kept on the customer before the point is refused.
        {"ponto de referência recusado",
         {"UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL WHERE ID_ENTIDADE = 70"}, "ravex/pontoreferencia",
         {200, R"({"success":false})"},
         {"POST ravex/gruporeferencia", "GET ravex/estado?sigla=MS&pais=Brasil",
          "GET ravex/cidade?estadoId=50&nome=CAMPO%20GRANDE", "POST ravex/pontoreferencia"},
         "1002|-,-|-|-,-,-,-,-", "",
         "Atenção! Falha no Envio do Ponto de Referência - {\"success\":false}, verifique no console de integração"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomeca();
        // Clears all customer types, not just type 1, because VizinhosPedido expects type 2
        // without an id.
        t.Exec("UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = NULL");
        t.Exec("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = 5007, ID_UF_RAVEX = NULL, ID_CIDADE_RAVEX = NULL "
               "WHERE ID_ENTIDADE = 70");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_INTEGRACAO_RAVEX = NULL WHERE SEQUENCIAL_PRODUTO IN (3, 4)");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = NULL WHERE SEQUENCIAL_PEDIDO = 301");
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = NULL");
        t.Exec("DELETE FROM KORVA_VEN.PEDIDO_INTEGRACAO");
        t.Exec("DELETE FROM KORVA_MAT.INTEGRACAO_LOG");
        // Runs after the general reset, so each case starts from nothing registered and adds just
        // the ids it names.
        for (const auto& s : c.antes) t.Exec(s);
        if (*c.recusa) f->DefineResposta("POST", c.recusa, c.resposta);
        auto& j = Janela();
        const size_t desde = f->Chamadas().size();
        j.btnEnviaPedidosClick();
        EXPECT_EQ(Chamou(desde), c.chamadas);
        EXPECT_EQ(IdsPedido(), c.ids);
        EXPECT_EQ(VizinhosPedido(), "5008|-|6001,6002|-");
        EXPECT_EQ(Integracao(), c.integracao);
        if (c.vermelha.empty()) {
            EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
        } else {
            EXPECT_EQ(Vermelhas(), std::vector<std::string>{c.vermelha});
        }
    }
}

// Sends the same order under both decimal separators and compares whole bodies. Prices, weights
// and the total must come out with a point in each round.
TEST_F(PedidoRavex, EnviaPedidosBodiesGoWithAPointWhateverTheFormat) {
    for (auto [decimal, milhar] : {std::pair{'.', ','}, {',', '.'}}) {
        SCOPED_TRACE(std::string(1, decimal));
        core::ScopedFormatSettings formato(decimal, milhar);
        Recomeca();
        // The type has its id, so no group is sent. The ids are then 1002 and 1003 for the two
        // products and 1004 for the order.
        t.Exec("UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 9 WHERE SEQUENCIAL_TIPO_CLIENTE = 1");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET ID_INTEGRACAO_RAVEX = NULL WHERE SEQUENCIAL_PRODUTO IN (3, 4)");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = NULL WHERE SEQUENCIAL_PEDIDO = 301");
        t.Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = NULL");
        Janela().btnEnviaPedidosClick();
        std::vector<std::string> produtos, itens;
        // The fake keeps the registrations in the order received; splitting them by kind gives the
        // products and the items as two lists.
        for (const auto& r : f->CadastrosRavex()) {
            if (r.tipo == "produto") produtos.push_back(r.corpo);
            if (r.tipo == "item") itens.push_back(r.corpo);
        }
        // P3 comes first because the products follow the items, and item 3001 is of product 3. Its
        // second item adds no further registration.
        EXPECT_EQ(produtos, (std::vector<std::string>{
                                R"({"codigo":"P3","descricao":"COSTELA","unidade":"KG","pesoLiquido":"1.5","pesoBruto":"1.75"})",
                                R"({"codigo":"P0","descricao":"PICANHA","unidade":"CX","pesoLiquido":"20","pesoBruto":"20.5"})"}));
        // Both weights are the first product's by code (P0: 40 kg); the unit is the company's.
        EXPECT_EQ(Corpo("POST ravex/pedido"),
                  R"({"numero":"7301","estimativaEntrega":"2024-03-15T00:00:00.000Z","dataPedido":"2024-03-13T09:30:00.000Z",)"
                  R"("pesoBruto":"40","pesoLiquido":"40","valorPedido":"1234.56","observacoes":"ENTREGAR CEDO",)"
                  R"("unidadeId":"77","pontoReferenciaId":"5007"})");
        ASSERT_EQ(itens.size(), 4u);
        // The product is named by its Ravex id: 1002 is product 3 and 1003 product 4, both just
        // registered. The last item uses 6001, which product 1 had from the start.
        EXPECT_EQ(itens[0], R"({"quantidade":"10","valorUnitario":"12.5","produtoId":"1002"})");
        EXPECT_EQ(itens[1], R"({"quantidade":"2","valorUnitario":"99.9","produtoId":"1003"})");
        EXPECT_EQ(itens[3], R"({"quantidade":"5","valorUnitario":"8","produtoId":"6001"})");
    }
}

// A customer with a delivery place goes with the place's address, postal code and
// coordinates, and the place keeps the state and city ids; code, document and name are the
// customer's, and "tipoPessoa" is "F" also for a CNPJ.
TEST_F(PedidoRavex, EnviaPedidosRegistersTheCustomerAtItsDeliveryPlace) {
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET CGC = '12.345.678/0001-90', RAZAO_SOCIAL = 'MERCADO SUL', "
           "FONE = '(65) 3322-1100', ENDERECO = 'RUA A', NUMERO = '1', CEP = '78000-000', "
           "INSCRICAO_ESTADUAL = '1311' WHERE CODIGO_CLIENTE = 8");
    // Without a Ravex id the customer has to be registered first, before products and order can
    // go.
    t.Exec("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL, CONTATO = 'JOANA' WHERE ID_ENTIDADE = 80");
    // The id of the customer's type becomes "grupoReferenciaId" 12; as it exists, no group is
    // posted.
    t.Exec("UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 12 WHERE SEQUENCIAL_TIPO_CLIENTE = 2");
    t.Exec("UPDATE KORVA_FIN.LOCAL_ENTREGA SET ENDERECO = 'AV B', NUMERO = '200', CEP = '78110-100' WHERE "
           "SEQUENCIAL_LOCAL_ENTREGA = 60");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_CLIENTE = 8, SEQUENCIAL_LOCAL_ENTREGA = 60 WHERE SEQUENCIAL_PEDIDO = 301");
    Janela().btnEnviaPedidosClick();
    EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
    // Call 0 is the token and call 1 the state, whose id 51 is needed to ask for the city. The
    // city is the place's, VARZEA GRANDE, and not the customer's CUIABA.
    EXPECT_EQ(Caminhos(0)[2], "GET ravex/cidade?estadoId=51&nome=VARZEA%20GRANDE");
    // Phone and postal code are reduced to their digits, "(65) 3322-1100" to "6533221100", while
    // the document keeps its punctuation. Street and number are joined with a comma.
    EXPECT_EQ(Corpo("POST ravex/pontoreferencia"),
              R"({"codigo":"8","tipoPessoa":"F","cnPjCpf":"12.345.678/0001-90","numeroIdentificacao":"1311",)"
              R"("nome":"MERCADO SUL","telefone":"6533221100","email":"","contato":"JOANA","endereco":"AV B, 200",)"
              R"("complemento":"","bairro":"CRISTO REI","cep":"78110100","latitude":"-15.6458","longitude":"-56.1322",)"
              R"("grupoReferenciaId":"12","cidadeId":"5108"})");
    EXPECT_EQ(Valor("SELECT ID_UF_RAVEX || ':' || ID_CIDADE_RAVEX FROM KORVA_FIN.LOCAL_ENTREGA WHERE "
                    "SEQUENCIAL_LOCAL_ENTREGA = 60"),
              "51:5108");
    // The state's id is on the delivery place, so the customer's own column stays empty. Its Ravex
    // id is 1002, the first after the token, since the two lookups use none.
    EXPECT_EQ(Valor("SELECT NVL(TO_CHAR(ID_UF_RAVEX), '-') || ':' || TO_CHAR(ID_INTEGRACAO_RAVEX) FROM "
                    "KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = 80"),
              "-:1002");
    EXPECT_TRUE(Disse("Pedido integrado com sucesso...", ui::clGreen));
}

// A customer's place: its state's and city's ids kept on the customer (also when the order
// names a delivery place without a state of its own, whose address it then takes), and
// found already, not asked again.
TEST_F(PedidoRavex, EnviaPedidosKeepsThePlaceOnTheCustomerWithoutADeliveryPlaceOfItsOwnState) {
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ENDERECO = 'RUA 14 DE JULHO', NUMERO = '1500', CEP = '79002-000' WHERE "
           "CODIGO_CLIENTE = 7");
    t.Exec("UPDATE KORVA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = 9 WHERE SEQUENCIAL_TIPO_CLIENTE = 1");
    // Place 61 has neither state nor city. Its street, district, postal code and coordinates are
    // still used, but state and city are looked up from the customer, MS and CAMPO GRANDE.
    t.Insert("KORVA_FIN.LOCAL_ENTREGA", {{"SEQUENCIAL_LOCAL_ENTREGA", 61}, {"CODIGO_CLIENTE", 7}, {"BAIRRO", "DOCA"},
                                         {"ENDERECO", "RUA DO PORTO"}, {"NUMERO", "9"}, {"CEP", "79003-100"},
                                         {"LATITUDE", "-20.5"}, {"LONGITUDE", "-54.7"}});
    // The customer's e-mail, not the other customer's, which sorts first.
    for (auto [id, entidade, email] : {std::tuple{1, 80, "a@mercadosul.com.br"}, {2, 70, "compras@cliente7.com.br"}}) {
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", entidade}});
        t.Insert("KORVA_VEN.ENTIDADE_EMAIL", {{"ID_ENTIDADE_EMAIL", id}, {"ID_ENTIDADE", entidade}, {"EMAIL", email}});
    }
    // Shared by the first and the last case, which both use the customer's own address; only the
    // middle case takes the place's.
    const std::string proprio = R"("endereco":"RUA 14 DE JULHO, 1500","complemento":"","bairro":"CENTRO",)"
                                R"("cep":"79002000","latitude":"-20.4697","longitude":"-54.6201",)";
    struct Caso {
        const char* nome;
        const char* ajuste;              // SQL run before
        std::vector<std::string> lugar;  // the calls before the point
        std::string endereco;            // the point's address members
    };
    const std::vector<Caso> casos = {
        {"sem local de entrega", "UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = 301",
         {"GET ravex/estado?sigla=MS&pais=Brasil", "GET ravex/cidade?estadoId=50&nome=CAMPO%20GRANDE"}, proprio},
        {"local de entrega sem estado",
         "UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 61 WHERE SEQUENCIAL_PEDIDO = 301",
         {"GET ravex/estado?sigla=MS&pais=Brasil", "GET ravex/cidade?estadoId=50&nome=CAMPO%20GRANDE"},
         R"("endereco":"RUA DO PORTO, 9","complemento":"","bairro":"DOCA","cep":"79003100","latitude":"-20.5",)"
         R"("longitude":"-54.7",)"},
        {"cidade já conhecida",
         "UPDATE KORVA_FIN.CLIENTE SET ID_UF_RAVEX = 50, ID_CIDADE_RAVEX = 5002 WHERE ID_ENTIDADE = 70", {}, proprio},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Recomeca();
        // The state and city ids are cleared too. A round would otherwise find those stored by the
        // round before it and skip the lookups.
        t.Exec("UPDATE KORVA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = NULL, ID_UF_RAVEX = NULL, ID_CIDADE_RAVEX = NULL "
               "WHERE ID_ENTIDADE = 70");
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = NULL WHERE SEQUENCIAL_PEDIDO = 301");
        t.Exec(c.ajuste);
        Janela().btnEnviaPedidosClick();
        EXPECT_TRUE(Vermelhas().empty()) << Vermelhas().front();
        std::vector<std::string> antes = Chamou(0);
        // Keeps only the calls that come before the point, as many as the case names. The minimum
        // stops resize from padding a short list with empty texts, so a missing call shows up as
        // missing.
        antes.resize(std::min<size_t>(antes.size(), c.lugar.size()));
        EXPECT_EQ(antes, c.lugar);
        EXPECT_EQ(Corpo("POST ravex/pontoreferencia"),
                  R"({"codigo":"7","tipoPessoa":"F","cnPjCpf":"","numeroIdentificacao":"","nome":"","telefone":"",)"
                  R"("email":"compras@cliente7.com.br","contato":"",)" + c.endereco +
                      R"("grupoReferenciaId":"9","cidadeId":"5002"})");
        // The ids 50 and 5002 end on the customer in all three cases, whether they were just
        // looked up or were there before.
        EXPECT_EQ(Valor("SELECT ID_UF_RAVEX || ':' || ID_CIDADE_RAVEX FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = 70"),
                  "50:5002");
        // The delivery place without a state of its own keeps none, even in the case in which its
        // address was sent.
        EXPECT_EQ(Valor("SELECT NVL(TO_CHAR(ID_UF_RAVEX), '-') || NVL(TO_CHAR(ID_CIDADE_RAVEX), '-') FROM "
                        "KORVA_FIN.LOCAL_ENTREGA WHERE SEQUENCIAL_LOCAL_ENTREGA = 61"),
                  "--");
        if (c.lugar.empty()) {
            // With both ids known the lookups are left out, and this black line says so.
            EXPECT_TRUE(Disse("Cidade e Estado já parametrizados...", ui::clBlack));
        }
    }
}

TEST_F(PedidoRavex, EnviaPedidosSendsNothingOfAnotherCompanysOrder) {
    // Order 201 exists but belongs to company 2, while the window runs for company 1. No call is
    // made and no id of order 301's records changes, so the order is read together with its
    // company.
    planejamento.pedido = 201;
    Janela().btnEnviaPedidosClick();
    EXPECT_EQ(Chamou(0), std::vector<std::string>{});
    EXPECT_EQ(IdsPedido(), "-|-,-|-|-,-,-,-,-");
}
