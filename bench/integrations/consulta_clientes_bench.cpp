// The customer check of a load list of 100 orders before invoicing, each customer's
// registration answered from the day's cache (no call to the document manager): the orders
// read, each answer read back, a line and an occurrence written for each, the orders'
// situation set. One round is one check of the whole load list.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "integrations/ConsultaClientesRomaneio.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/robot/Driver.h"

namespace {

constexpr int kPedidos = 100, kRomaneio = 10;

const char* const kHabilitado =
    "<retConsCad><infCons><cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo><infCad>"
    "<cSit>1</cSit><xNome>CLIENTE</xNome></infCad></infCons></retConsCad>";

void Carrega(testing_db::TestDatabase& t) {
    t.Database().Session().SetCompany(db::Value(1));
    t.Database().Session().SetUser("ANA");
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "12345678000195"}});
    // The manager is named but never reached: every answer is in the cache.
    t.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"EDOC_HOST", "127.0.0.1"}, {"EDOC_PORTA", 9},
                                      {"EDOC_GRUPO", "Sul"}, {"EDOC_USUARIO", "admin"}, {"EDOC_SENHA", "segredo"}});
    t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"CONSULTA_SIT_CLIENTE_SEFAZ", 1}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", kRomaneio}});
    for (int i = 0; i < kPedidos; ++i) {
        const std::string cnpj = "11" + std::to_string(222333000100 + i);
        testing_db::Cliente(t, 100 + i, "SC", {{"CGC", cnpj}, {"TIPO_PESSOA", "J"}, {"NOME_FANTASIA", "CLIENTE " + cnpj}});
        t.Exec("INSERT INTO KORVA.CACHE_CADASTRO (CNPJ, UF, XML, DATA) VALUES ('" + cnpj + "', 'SC', '" + kHabilitado +
               "', SYSDATE)");
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", 1000 + i},
                                      {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 100 + i},
                                      {"SEQUENCIAL_ROMANEIO", kRomaneio},
                                      {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}});
    }
}

void BM_ConsultaClientesDe100PedidosComRespostasGuardadas(benchmark::State& state) {
    robot::Driver robo;
    std::int64_t habilitados = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<testing_db::TestDatabase>();
        Carrega(*t);
        auto* janela = new ui::Form(nullptr);
        auto* rotulo = new ui::Label(janela);
        auto* barra = new ui::ProgressBar(janela);
        auto* resultado = new ui::RichEdit(janela);
        integrations::ConsultaCadastro consulta;
        integrations::ResultadoConsultaClientes r;
        state.ResumeTiming();
        integrations::ConsultarClientesRomaneio(integrations::kConsultaFaturamento, kRomaneio, consulta,
                                                {rotulo, barra, resultado}, r);
        state.PauseTiming();
        habilitados = t->Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SITUACAO_SEFAZ_FATURAMENTO = 'H'").Integer();
        delete janela;
        t.reset();
        state.ResumeTiming();
    }
    if (habilitados != kPedidos) state.SkipWithError("nem todos os clientes foram lidos como habilitados");
}
BENCHMARK(BM_ConsultaClientesDe100PedidosComRespostasGuardadas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
