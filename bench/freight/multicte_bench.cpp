// Time to send a load list of 50 authorised NF-e to the loopback transport-management
// service (50 AdicionarCarga, the last closing the load) and to resolve it (50 uploads, 50
// ties, the page of 50 CT-e with their PDFs, the MDF-e), each call logged, on a fresh
// database each iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "freight/multicte/U_MultiCTe.h"
#include "platform/ui/Application.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/fake_tms/CargasFake.h"
#include "testing/robot/Driver.h"
#include "tms/cargas/Cargas.h"
#include "tms/cte/CTe.h"
#include "tms/mdfe/MDFe.h"
#include "tms/nfe/NFe.h"

namespace {

// Measures the two clicks that send a load list's invoices to the transport service and then
// resolve them, against a fake service in the same process. Carrega seeds one load list, number
// 40, whose orders, outgoing notes and invoices are tied together by the same n. Each iteration
// builds the database, the fake and the form with the clock stopped, times the two clicks, then
// counts the authorised CT-e before taking the form and database down. The count from the last
// iteration decides whether the result is valid.
void Carrega(testing_db::TestDatabase& t, const fake_tms::FakeTms& fake) {
    t.Insert("KORVA_VEN.PARAMETROS",
             {{"CODIGO_EMPRESA", 1}, {"ID_INTEGRACAO_API_MULTI_CTE", 9}, {"CODIGO_FILIAL_INTEG_MULTI_CTE", 12}});
    // The address and token come from the running fake, so the fake must be constructed before
    // Carrega is called.
    t.Insert("KORVA_MAT.INTEGRACAO_API",
             {{"ID_INTEGRACAO_API", 9}, {"NOME", "MultiCTe"}, {"URL", fake.Base()}, {"TOKEN", fake.Token()}});
    // The operations are stored by name under integration 9, with ids 1 to 5 in list order.
    int id = 0;
    for (const char* op : {"AdicionarCarga", "EnviarArquivoXMLNFe", "IntegrarNotasFiscais", "BuscarCTesPorCarga",
                           "BuscarMDFesPorCarga"})
        t.Insert("KORVA_MAT.INTEGRACAO_RECURSO",
                 {{"ID_INTEGRACAO_RECURSO", ++id}, {"ID_INTEGRACAO_API", 9}, {"NOME_RECURSO", op}});
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"CGC", "11222333000144"}, {"TIPO_PESSOA", "J"}});
    t.Insert("KORVA_VEN.TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", 3}, {"CGC", "44555666000177"}});
    t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 40}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_TRANSPORTADORA", 3},
                                    {"PLACA_VEICULO", "ABC1D23"}});
    t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 900}});
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 90}, {"CODIGO_MATERIAL", 900}, {"PESO_BRUTO", 1.5}});
    for (int n = 1; n <= 50; ++n) {
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", n}, {"CODIGO_EMPRESA", 1}, {"SEQUENCIAL_ROMANEIO", 40}});
        t.Insert("KORVA_MAT.NOTA_SAIDA",
                 {{"SEQUENCIAL_NOTA_SAIDA", n}, {"SEQUENCIAL_ROMANEIO", 40}, {"ID_NOTA_FISCAL", n}, {"SEQUENCIAL_PEDIDO", n}});
        // The 20,000 filler characters stand where the invoice file would be, which gives the
        // uploads a realistic bulk: 50 notes carry 1,000,000 characters in all.
        t.Insert("KORVA_NFE.NOTA_FISCAL",
                 {{"ID_NOTA_FISCAL", n}, {"CODIGO_EMPRESA", 1}, {"NUMERO_DOCUMENTO", 1000 + n}, {"SITUACAO", "A"},
                  {"CPF_CNPJ_DEST", "99888777000166"}, {"PESO_BRUTO", 1200.5},
                  {"ARQUIVO_NFE", std::string(20000, 'x')}});
        // n * 100 + i keeps item ids apart between invoices: invoice 1 has 101 to 110 and invoice
        // 2 has 201 to 210. This holds while an invoice has fewer than 100 items.
        for (int i = 1; i <= 10; ++i)
            t.Insert("KORVA_NFE.ITEM_NOTA", {{"ID_ITEM_NOTA", n * 100 + i}, {"ID_NOTA_FISCAL", n}, {"NUMERO_ITEM", i},
                                             {"CODIGO_MATERIAL", 900}, {"QUANTIDADE", 12.5}, {"VALOR_UNITARIO", 31.9}});
    }
}

void BM_EnviaEResolve50Notas(benchmark::State& state) {
    robot::Driver robo;
    std::size_t ctes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto t = std::make_unique<testing_db::TestDatabase>();
        fake_tms::FakeTms fake;
        fake_tms::NFeFake nfe(fake, tms::nfe::Registro());
        fake_tms::CTeFake cte(fake, tms::cte::Registro());
        fake_tms::MDFeFake mdfe(fake, tms::mdfe::Registro());
        // The load service is constructed last because it takes the invoice, CT-e and MDF-e fakes
        // as arguments.
        fake_tms::CargasFake cargas(fake, tms::cargas::Registro(), nfe, cte, mdfe);
        Carrega(*t, fake);
        TContextoMultiCTe c;
        c.romaneio = 40;
        // Calls go to the fake's own certificate, so its file is given as the authorities file.
        // This has to be set before c is moved into the form.
        c.http.arquivoAutoridades = fake.ArquivoCertificado();
        auto f = std::make_unique<TF_MultiCTe>(ui::Application, std::move(c));
        f->B_LocalizaClick();
        state.ResumeTiming();
        // Sending must come first: resolving works on the load that sending created.
        f->btnEnviarNFeClick();
        f->btnResolveNFeClick();
        state.PauseTiming();
        // Read while the database still exists. The form is then released before the database it
        // works on.
        ctes = t->Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_MULTICTE WHERE CTE_SITUACAO = 'A'").Integer();
        f.reset();
        t.reset();
        state.ResumeTiming();
    }
    if (ctes != 50) state.SkipWithError("o serviço não emitiu os 50 CT-e");
}
// The library picks an iteration count from timed work alone, and here each iteration also pays
// for an untimed database build, so the count is fixed.
BENCHMARK(BM_EnviaEResolve50Notas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
