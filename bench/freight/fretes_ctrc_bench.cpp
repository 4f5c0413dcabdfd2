// Time to open the freight-bill list on 20,000 bills of one company and period: the window
// shown, the company's parameters read and the list filled with every bill (parties, nature
// of cargo, cities, carried invoice, carrier, driver and vehicle joined), on the freight
// tests' rows with 20,000 bills added outside the time.
#include <benchmark/benchmark.h>

#include <string>
#include <tuple>

#include "freight/ctrc/U_Fretes_CTRC.h"
#include "freight/ctrc/U_Fretes_CTRC.sql.h"
#include "platform/db/Query.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"
#include "testing/robot/Driver.h"

namespace {

constexpr int kFretes = 20000;

// A meat plant in Campo Grande with its freight parameters and supplier, its two customers,
// three cities, the nature of cargo, a price by the tonne, the carrier, a driver and a truck;
// then a year of bills, each to one of the customers, priced by the tonne with toll and ICMS.
void Carrega(testing_db::TestDatabase& t) {
    t.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 0}});
    testing_db::Empresa(t, 1, "FRIG",
                        {{"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"}, {"CGC", "11.222.333/0001-81"},
                         {"CIDADE", "Campo Grande"}, {"UF", "MS"}});
    for (auto [id, nome, doc, cidade, uf] :
         {std::tuple{10, "FRIGORIFICO SUL LTDA", "11.222.333/0001-81", "Campo Grande", "MS"},
          std::tuple{20, "MERCADO BOM PRECO LTDA", "33.444.555/0001-81", "Dourados", "MS"},
          std::tuple{21, "ACOUGUE CENTRAL LTDA", "44.555.666/0001-81", "Cuiaba", "MT"}})
        t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", id}, {"NOME", nome}, {"CPF_CNPJ", doc}, {"ENDERECO", "AV. BRASIL"},
                                        {"NUMERO", "55"}, {"CIDADE", cidade}, {"UF", uf}, {"RG_INSCRICAO", "28.123.456-7"}});
    for (auto [codigo, nome, uf] : {std::tuple{1, "CAMPO GRANDE", "MS"}, std::tuple{2, "DOURADOS", "MS"},
                                    std::tuple{3, "CUIABA", "MT"}})
        t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", codigo}, {"NOME", nome}, {"UF", uf}});
    t.Insert("KORVA_MAT.FORNECEDOR", {{"CODIGO_FORNECEDOR", 40}, {"ID_ENTIDADE", 10}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"FORNECEDOR_FRETE", 40}, {"CONTROLA_CTRC_EMPRESA", 1},
                                      {"OBSERVACAO_CTRC", "TRANSPORTE SOB RESPONSABILIDADE DO EMITENTE"}});
    t.Insert("KORVA_PEC.NATUREZA_CARGA", {{"ID_NATUREZA_CARGA", 1}, {"DESCRICAO", "CARNE BOVINA RESFRIADA"}});
    t.Insert("KORVA_PEC.PRECO_FRETE", {{"ID_PRECO_FRETE", 5}, {"CODIGO_EMPRESA", 1}, {"COMPLEMENTO_CIDADE", "DOURADOS"},
                                       {"TIPO_FRETE", "1"}, {"VALOR_FRETE", 80.00}, {"VALOR_PEDAGIO", 12.50}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3}, {"RAZAO_SOCIAL", "TRANSPORTES RAPIDO LTDA"},
                                          {"CGC", "55.666.777/0001-81"}});
    t.Insert("KORVA_FRO.EQUIPAMENTO", {{"CODIGO_EQUIPAMENTO", 77}, {"DESCRICAO", "CAVALO MECANICO"},
                                       {"NUMERO_PLACA", "ABC1D23"}, {"UF_PLACA", "MS"}, {"MARCA", "VOLVO"}});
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
