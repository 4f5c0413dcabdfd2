// The invoice run of one load list of 40 orders and 400 items on the large demo database
// (20,000 load lists): from the answer Yes to "Confirma a geração do Faturamento ?" to
// the re-opened list. Each iteration invoices a fresh load list of its own, made while
// the timer is paused; the robot answers the dialogs and records when Yes was given.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "invoicing/workbench/U_Faturamento.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "testing/robot/Driver.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024
using Relogio = std::chrono::steady_clock;

db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        static const std::string arquivo =
            (std::filesystem::temp_directory_path() / ("korva-faturar-bench-" + std::to_string(getpid()) + ".db"))
                .string();
        std::filesystem::remove(arquivo);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove(arquivo, ec);
        });
        demo::CreateDemoDatabase(arquivo, {demo::Size::Large, 1, kHoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + arquivo);
        d->Open();
        d->Session().SetCompany(db::Value(demo::kEmpresaFrigorifico));
        return d;
    }();
    return *banco;
}

// Answers every dialog: Yes to the confirmation (noting the moment), OK to the rest.
class Atendente : public robot::Driver {
public:
    Relogio::time_point sim;
    int Message(const ui::MessageRequest& request) override {
        if (request.text == "Confirma a geração do Faturamento ?") {
            sim = Relogio::now();
            return ui::mrYes;
        }
        return ui::mrOk;
    }
};

void Exec(const std::string& sql) {
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(sql);
    q.ExecSQL();
}

// A ready load list of company 1 for today: 40 orders of 10 priced items each, in two
// instalments, without a weighing. Keys far above the demo's.
int NovoRomaneio(int n) {
    const int romaneio = 900000 + n;
    const std::string r = std::to_string(romaneio);
    Banco().StartTransaction();
    Exec(
        "INSERT INTO KORVA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, PLACA_VEICULO, "
        "UF_PLACA, NUMERO_LACRE, CODIGO_MODALIDADE_FRETE) VALUES (" +
        r + ", 1, TO_DATE('13/03/2024 08:00', 'DD/MM/YYYY HH24:MI'), 'A', 'BEN1C23', 'MS', 'L1', 0)");
    for (int p = 0; p < 40; ++p) {
        const std::string pedido = std::to_string(romaneio * 100 + p);
        Exec(
            "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
            "ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO, REENTREGA, EXPEDIDO, "
            "QUANTIDADE_PARCELAS) VALUES (" +
            pedido + ", " + pedido + ", 1, " + std::to_string(p % 40 + 1) + ", 1, 1, " + r + ", 'A', 0, 1, 2)");
        for (int i = 0; i < 10; ++i)
            Exec(
                "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO, EXPEDIDO) VALUES (" +
                std::to_string((romaneio * 100 + p) * 10 + i) + ", " + pedido + ", " + std::to_string(i % 10 + 1) +
                ", 123.5, 123.5, 123.5, 19.87, 1)");
    }
    Banco().Commit();
    return romaneio;
}

void BM_FaturaRomaneio(benchmark::State& state) {
    Banco();
    core::ScopedClock clock{kHoje + 10.0 / 24};
    Atendente robo;
    auto* f = ui::CreateForm<TF_Faturamento>(ui::Application, F_Faturamento);
    f->Show();
    f->cbAptosFaturar->SetChecked(true);
    static int n = 0;  // repetitions run this again on the same database
    for (auto _ : state) {
        const int romaneio = NovoRomaneio(n++);
        f->B_Localiza->Click();
        auto* g = f->cxGrid1DBTableView1;
        for (int i = 0; i < g->RowCount(); ++i)
            if (g->CellText(i, f->Romaneio) == std::to_string(romaneio)) robo.ToggleCheck(*g, i, f->cxRomaneio);
        f->b_faturar->Click();
        const auto fim = Relogio::now();
        state.SetIterationTime(std::chrono::duration<double>(fim - robo.sim).count());
    }
    db::Query q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add("SELECT COUNT(*) N FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_ROMANEIO >= 900000");
    q.Open();
    state.counters["notas"] = q.FieldByName("N")->AsFloat();
    ui::FreeAndNil(F_Faturamento);
}
BENCHMARK(BM_FaturaRomaneio)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
