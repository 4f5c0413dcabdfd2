// One item saved on an order of the large demo database: the save rules (price band,
// limits, table, shipping state), the insert and what follows it (weight, payment
// condition, credit panel), in one transaction rolled back after each round so every
// round saves the same item. Counts the statements one save runs.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/routines/Routines.h"
#include "orders/pedido/ContextoDaLista.h"
#include "orders/itens/PedidoItens.h"
#include "orders/lista/U_DigitacaoPedido.h"
#include "orders/pedido/U_DigitacaoPedidoDetalhe.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

db::Database& Banco() {
    static std::unique_ptr<db::Database> banco = [] {
        database::RegisterRoutines();
        static const std::filesystem::path pasta =
            std::filesystem::temp_directory_path() / ("korva-itens-bench-" + std::to_string(getpid()));
        static const std::string arquivo = (pasta / "demo.db").string();
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(pasta, ec);
        });
        if (const char* pronto = std::getenv("KORVA_BENCH_DB"))
            std::filesystem::copy_file(pronto, arquivo, std::filesystem::copy_options::overwrite_existing);
        else demo::CreateDemoDatabase(arquivo, {demo::Size::Large, 1, kHoje});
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

// 48.75 kg of contrafilé at the wholesale table's minimum (the price the band gives) on
// today's open order.
void BM_GravaItem(benchmark::State& state) {
    db::Database& banco = Banco();
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto* lista = ui::CreateForm<TF_DigitacaoPedido>(ui::Application, F_DigitacaoPedido);
    lista->Show();
    lista->ComboPeriodo->SetItemIndex(0);
    lista->B_Localiza->Click();
    auto chave = NovaQuery({"SELECT MIN(SEQUENCIAL_PEDIDO) P FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = 1 "
                            "AND FECHADO = 0 AND SITUACAO <> 'C' AND DATA_EMISSAO = TRUNC(SYSDATE)"});
    chave->Open();
    if (!lista->MainTable->Locate("SEQUENCIAL_PEDIDO", db::Value(chave->FieldByName("P")->AsFloat()))) {
        state.SkipWithError("no open order today");
        return;
    }
    lista->MainTable->Edit();
    lista->MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(2);
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> form(new TF_DigitacaoPedidoDetalhe(
        lista, pedidos::ContextoDaLista(*lista, TF_DigitacaoPedidoDetalhe::ContextoDaEmpresa(1, false))));
    form->MainTable = lista->MainTable;
    form->PreparaItens();
    TItensPedido& itens = *form->Itens();
    db::Query& q = *itens.Q_Item_Pedido;
    q.SetCachedUpdates(true);
    auto faixa = NovaQuery({"SELECT P.SEQUENCIAL_PRODUTO, I.PRECO_MINIMO FROM KORVA_MAT.PRODUTO P, KORVA_VEN.ITEM_PRECO I "
                            "WHERE P.CODIGO_PRODUTO = '0202' AND I.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO "
                            "AND I.SEQUENCIAL_TABELA_PRECO = 2"});
    faixa->Open();
    const std::int64_t produto = faixa->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
    const double preco = faixa->FieldByName("PRECO_MINIMO")->AsFloat();
    size_t comandos = 0;
    for (auto _ : state) {
        banco.SetTracing(true);
        banco.ClearTrace();
        {
            db::Transaction t(banco);
            q.Insert();
            q.FieldByName("CODIGO_PRODUTO")->SetAsString("0202");
            q.FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
            q.FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString("P");
            q.FieldByName("MODO_EMBARQUE")->SetAsString("L");
            q.FieldByName("QUANTIDADE")->SetAsFloat(48.75);
            q.FieldByName("VALOR_UNITARIO")->SetAsFloat(preco);
            q.FieldByName("VALOR_TOTAL")->SetAsFloat(pedidos::r2(48.75 * preco));
            q.Post();
            q.ApplyUpdates();
            itens.DepoisDeGravar(false);
            t.Rollback();
        }
        comandos = banco.Trace().size();
        banco.SetTracing(false);
        state.PauseTiming();
        q.CancelUpdates();
        lista->MainTable->FieldByName("VALOR_TOTAL")->SetAsFloat(0);
        state.ResumeTiming();
    }
    state.counters["comandos"] = static_cast<double>(comandos);
    form.reset();
    lista->MainTable->Cancel();
    ui::FreeAndNil(F_DigitacaoPedido);
}
BENCHMARK(BM_GravaItem)->Unit(benchmark::kMillisecond);

}  // namespace
