// The boleto generation of an invoice run of 500 titles (one customer, two invoices): each
// title's nosso número from the database, its slip filled and written as a PDF, the PDF
// stored with its typed line on the title. Nothing is mailed or merged (the invoice run's
// call). Boletos per second in the counter.
#include <benchmark/benchmark.h>

#include "platform/ui/Application.h"
#include "receivables/U_eDocImpressaoBoleto.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/ui/Robot.h"

namespace {

void Prepara(testing_db::TestDatabase& t, int titulos) {
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"},
                                   {"CGC", "11.444.777/0001-61"}, {"CIDADE", "CAMPO GRANDE"}, {"UF", "MS"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"DESCONTO_ABATIMENTO_BOLETO", 1}});
    t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "ACOUGUE BOA CARNE LTDA"}, {"CGC", "04.252.011/0001-10"},
                                     {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "10"}, {"CEP", "79002-000"}});
    t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
                                 {"TIPO_NUMERACAO_BOLETO", "B"}, {"NUMERO_BOLETO", 0}});
    t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}});
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237},
                                          {"SEQUENCIAL_AGENCIA", 1}, {"NUMERO_CONTA", "67890"}, {"NOME", "COBRANCA"}});
    t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 9}, {"CARTEIRA_IMPRESSAO", "09"}, {"ESPECIE_BOLETO", "DM"}});
    t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237},
                                            {"CODIGO_CARTEIRA", 9}});
    for (int n : {1, 2}) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", n}, {"NUMERO_PEDIDO", 5000 + n}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 7}, {"ID_ESPECIE_COBRANCA", 5}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", n}, {"NOTA_SAIDA", 100 * n}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_PEDIDO", n}, {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}});
        t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", n}});
    }
    for (int i = 1; i <= titulos; ++i) {
        const int nota = i % 2 + 1;
        t.Insert("KORVA_FIN.TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", i}, {"NUMERO_TITULO", std::to_string(100 * nota) + "-" + std::to_string(i)},
                  {"CODIGO_EMPRESA", 1}, {"CODIGO_EMPRESA_LOCAL", 1}, {"CODIGO_BANCO", 237}, {"ID_ESPECIE_COBRANCA", 5},
                  {"CODIGO_CLIENTE", 7}, {"VALOR", 100 + i % 97 + 0.45}, {"DATA_VENCIMENTO", core::EncodeDate(2024, 4, 1) + i % 60},
                  {"DATA_EMISSAO", "13/03/2024"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", i}, {"SEQUENCIAL_PEDIDO", nota}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
}

void BM_Boletos500(benchmark::State& state) {
    const int titulos = 500;
    for (auto _ : state) {
        state.PauseTiming();
        testing_db::TestDatabase t;
        uitest::Robot robot;
        Prepara(t, titulos);
        state.ResumeTiming();
        auto* f = ui::CreateForm<TF_eDocImpressaoBoleto>(ui::Application, F_eDocImpressaoBoleto);
        f->Faturamento = 1;
        f->GerenciarGeracaoBoleto(opVisualizar, false, false);
        ui::FreeAndNil(F_eDocImpressaoBoleto);
        state.PauseTiming();
        if (t.Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO").Integer() != titulos)
            state.SkipWithError("os boletos não foram todos gravados");
        state.ResumeTiming();
    }
    state.counters["boletos_por_segundo"] = benchmark::Counter(titulos, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Boletos500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
