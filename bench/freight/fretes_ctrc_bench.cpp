// Time to open the freight-bill list on 20,000 bills of one company and period: the window
// shown, the company's parameters read and the list filled with every bill (parties, nature
// of cargo, cities, carried invoice, carrier, driver and vehicle joined), on the freight
// tests' rows with 20,000 bills added outside the time.
#include <benchmark/benchmark.h>

#include <string>

#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC.sql.h"
#include "platform/db/Query.h"
#include "freight/ctrc/tests/FreteDados.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/robot/Driver.h"

namespace {

constexpr int kFretes = 20000;

// A year of bills: two a day-hour of the plant's trucks, each to one of its two customers,
// priced by the tonne with toll and ICMS, the first ones carrying an invoice of the list.
void Carrega(testing_db::TestDatabase& t) {
    DadosFrete dados{t};
    dados.Carrega();
    t.Insert("KORVA_RH.FUNCIONARIO", {{"CODIGO_FUNCIONARIO", 9}, {"NOME", "JOAO MOTORISTA"}, {"ID_ENTIDADE", 10}});
    const core::TDateTime inicio = core::EncodeDate(2026, 1, 1);
    for (int i = 1; i <= kFretes; ++i) {
        const double peso = 1000 + (i % 37) * 250;
        const double frete = peso / 1000 * 80;
        t.Insert("KORVA_PEC.FRETE_CTRC",
                 {{"ID_FRETE_CTRC", i},
                  {"CODIGO_EMPRESA", 1},
                  {"NUMERO_CTRC", i},
                  {"SERIE", "U"},
                  {"DATA_EMISSAO", core::FormatDateTime("dd/mm/yyyy", inicio + (i - 1) % 365)},
                  {"SITUACAO", i % 10 == 0 ? "C" : (i % 3 == 0 ? "I" : "P")},
                  {"QUEMPAGA", i % 2},
                  {"ID_ENTIDADE_REMETENTE", 10},
                  {"ID_ENTIDADE_DESTINATARIO", i % 2 ? 20 : 21},
                  {"ID_NATUREZA_CARGA", 1},
                  {"ID_CIDADE_COLETA", 1},
                  {"ID_CIDADE_ENTREGA", i % 2 ? 2 : 3},
                  {"ID_CIDADE_PLACA", 1},
                  {"CODIGO_VEICULO", 77},
                  {"TRANSPORTADORA", 3},
                  {"CODIGO_MOTORISTA", 9},
                  {"SEQUENCIAL_NOTA_SAIDA", i <= 2 ? 499 + i : 0},
                  {"CODIGO_NATUREZA_OPERACAO", i % 2 ? 5353 : 6353},
                  {"ID_PRECO_FRETE", 5},
                  {"PESO_FRETE", peso},
                  {"VALOR_SUBTOTAL", frete},
                  {"VALOR_PEDAGIO", 12.5},
                  {"BASE_CALCULO", frete + 12.5},
                  {"ALIQUOTA", 12},
                  {"VALOR_ICMS", (frete + 12.5) * 0.12},
                  {"VALOR_TOTAL", frete + 12.5},
                  {"OBSERVACAO", "CARGA REFRIGERADA"}});
    }
}

void BM_ListaFretes20000(benchmark::State& state) {
    robot::Driver robo;
    testing_db::TestDatabase t;
    Carrega(t);
    int linhas = 0;
    for (auto _ : state) {
        auto* l = ui::CreateForm<TF_Fretes_CTRC>(ui::Application, F_Fretes_CTRC, TContextoFretes{});
        // Every situation ticked before the list opens (each tick on an open list reads it
        // again); the window opens on today, then the clerk's year is filtered once.
        l->cbImpressos->SetChecked(true);
        l->cbCancelados->SetChecked(true);
        robo.OnModal("TF_Fretes_CTRC", [&](ui::Form& f) {
            l->DBLookupComboBox1->SetKeyValue(db::Value(1.0));
            l->DataInicial->SetDate(core::EncodeDate(2026, 1, 1));
            l->DataFinal->SetDate(core::EncodeDate(2026, 12, 31));
            l->FiltroClick(l->DataFinal);
            linhas = l->Q_Fretes->RecordCount();
            f.Close();
        });
        l->ShowModal();
        ui::FreeAndNil(F_Fretes_CTRC);
    }
    if (linhas != kFretes) state.SkipWithError(("a lista mostrou " + std::to_string(linhas) + " fretes").c_str());
}
BENCHMARK(BM_ListaFretes20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list's statement alone, read whole into a query: what the window adds is the rest.
void BM_ConsultaFretes20000(benchmark::State& state) {
    testing_db::TestDatabase t;
    Carrega(t);
    int linhas = 0;
    for (auto _ : state) {
        auto q = NovaQuery(U_Fretes_CTRC_sql::Q_Fretes);
        q->ParamByName("EMPRESA")->SetAsInteger(1);
        q->ParamByName("Pendentes")->SetAsString("P");
        q->ParamByName("Impressos")->SetAsString("I");
        q->ParamByName("Cancelados")->SetAsString("C");
        q->ParamByName("DATA_INICIAL")->SetAsDateTime(core::EncodeDate(2026, 1, 1));
        q->ParamByName("DATA_FINAL")->SetAsDateTime(core::EncodeDate(2026, 12, 31));
        q->Open();
        linhas = q->RecordCount();
    }
    if (linhas != kFretes) state.SkipWithError(("a consulta leu " + std::to_string(linhas) + " fretes").c_str());
}
BENCHMARK(BM_ConsultaFretes20000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
