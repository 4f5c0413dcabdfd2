// Opening the "Distribuição Rede" tab of an order of 100 items distributed among 50 stores
// (50 stores added to the small demo; the order's items copied from the demo's orders):
// the preparation (missing rows, the 50 store columns written on every row, one
// transaction), the grid's query with its 50 joins to the customers, and the columns'
// captions. Counts the statements one opening runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "orders/rede/DistribuicaoRede.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024
constexpr int kItens = 100, kLojas = 50;
constexpr double kPedido = 900000;

void Executa(const std::string& sql) {
    auto q = NovaQuery({sql});
    q->ExecSQL();
}

db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-rede-bench-" + std::to_string(getpid()));
        static const std::string arquivo = (pasta / "demo.db").string();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        demo::CreateDemoDatabase(arquivo, {demo::Size::Small, 7, kHoje});
        auto d = std::make_unique<db::Database>();
        d->SetName("Database1");
        d->SetDatabaseName("Data_Base");
        d->Params().Add("DATABASE NAME=" + arquivo);
        d->Open();
        d->Session().SetCompany(db::Value(demo::kEmpresaFrigorifico));
        // 50 stores of one head office; an order of 100 items (the demo's items, cycled).
        Executa("INSERT INTO KORVA_VEN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTASIA, CGC_MATRIZ) SELECT "
                "800000 + ROWNUM, 'REDE BENCH LOJA ' || ROWNUM, 'LOJA ' || ROWNUM, 'REDE-BENCH' "
                "FROM KORVA_VEN.ITEM_PEDIDO WHERE ROWNUM <= " + std::to_string(kLojas));
        Executa("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                "SITUACAO, FECHADO, DISTRIBUICAO_REDE) SELECT 900000, 900000, 1, MIN(CODIGO_CLIENTE), 'A', 0, 1 "
                "FROM KORVA_VEN.CLIENTE WHERE CGC_MATRIZ = 'REDE-BENCH'");
        Executa("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) SELECT 900000 + ROWNUM, 900000, SEQUENCIAL_PRODUTO, "
                "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA FROM KORVA_VEN.ITEM_PEDIDO WHERE ROWNUM <= " +
                std::to_string(kItens));
        pedidos::PreparaDistribuicaoRede(kPedido, false);
        int n = 0;
        auto lojas = NovaQuery({"SELECT CODIGO_CLIENTE FROM KORVA_VEN.CLIENTE WHERE CGC_MATRIZ = 'REDE-BENCH' "
                                "ORDER BY CODIGO_CLIENTE"});
        lojas->Open();
        for (; !lojas->Eof(); lojas->Next()) {
            const std::string c = std::to_string(++n);
            Executa("UPDATE KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE SET CODIGO_CLIENTE_" + c + " = " +
                    lojas->FieldByName("CODIGO_CLIENTE")->AsString() + ", QUANTIDADE_" + c + " = 0.5");
        }
        return d;
    }();
    return *banco;
}

void BM_AbreAbaDistribuicao(benchmark::State& state) {
    db::Database& banco = Banco();
    std::unique_ptr<ui::Form> janela(new ui::Form(nullptr));
    auto* pagina = new ui::Panel(janela.get());
    pagina->SetParent(janela.get());
    TContextoDistribuicaoRede c;
    c.pedido = [] { return kPedido; };
    c.cancelado = [] { return false; };
    TDistribuicaoRede rede(janela.get(), pagina, std::move(c));
    size_t comandos = 0;
    for (auto _ : state) {
        banco.SetTracing(true);
        banco.ClearTrace();
        rede.montaGridDistribuicao();
        comandos = banco.Trace().size();
        banco.SetTracing(false);
    }
    state.counters["comandos"] = static_cast<double>(comandos);
    state.counters["linhas"] = static_cast<double>(rede.cxGridDistribuicaoRede->RowCount());
    state.counters["colunas"] = static_cast<double>(rede.cxGridDistribuicaoRede->BandColumns(1).size());
}
BENCHMARK(BM_AbreAbaDistribuicao)->Unit(benchmark::kMillisecond);

}  // namespace
