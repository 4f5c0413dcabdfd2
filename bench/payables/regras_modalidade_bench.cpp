// The layout rules of the payment-modality window over every paying bank and every payment
// form it knows, each form with and without FGTS: the tables alone, over a target that only
// keeps what they set, and the window itself over a new line of the large demo's newest
// purchase-invoice title (KORVA_BENCH_DB=FILE takes a demo made beforehand).
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <unordered_map>

#include "bench/BancoDemoBench.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/modality/FormasPagamento.h"
#include "payables/modality/ModalidadesTitulo.h"
#include "payables/modality/RegrasModalidade.h"
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

// Every form of the fixed lists, the database banks' codes and an unknown one.
std::set<std::string> Formas() {
    std::set<std::string> formas = {"", "99", "CC", "DOC", "TED", "CHQ", "CAB", "COB"};
    for (const modalidade::TListaFormas& l : modalidade::ListasFormas())
        for (const modalidade::TFormaPagamento& f : l.itens) formas.insert(f.codigo);
    return formas;
}

// Keeps the flags and texts the rules set, by name; every control starts shown and enabled.
class TSoEstado : public modalidade::TAlvoRegras {
public:
    std::unordered_map<std::string, bool> flags;
    std::unordered_map<std::string, std::string> textos;
    void Visivel(std::string_view c, bool v) override { flags["v:" + std::string(c)] = v; }
    bool EstaVisivel(std::string_view c) const override { return Flag("v:", c); }
    void AbaVisivel(std::string_view p, bool v) override { flags["a:" + std::string(p)] = v; }
    bool AbaEstaVisivel(std::string_view p) const override { return Flag("a:", p); }
    void AtivaPagina(std::string_view p) override { textos["ativa"] = p; }
    void Habilita(std::string_view c, bool v) override { flags["h:" + std::string(c)] = v; }
    void HabilitaItem(std::string_view e, int p, bool v) override { flags[std::string(e) + std::to_string(p)] = v; }
    void Legenda(std::string_view c, const std::string& t) override { textos[std::string(c)] = t; }
    void EscolheItem(std::string_view e, int p) override { textos[std::string(e)] = std::to_string(p); }
    std::string Linha(std::string_view c) const override {
        auto it = textos.find(std::string(c));
        return it == textos.end() ? std::string() : it->second;
    }
    void EscreveLinha(std::string_view c, const std::string& v) override { textos[std::string(c)] = v; }
    bool LinhaNova() const override { return true; }
    std::string Titulo(std::string_view) const override { return "1"; }
    std::optional<modalidade::TEmpresaPagadora> EmpresaLocal(const std::string&) override { return std::nullopt; }

private:
    bool Flag(const char* tipo, std::string_view c) const {
        auto it = flags.find(tipo + std::string(c));
        return it == flags.end() || it->second;
    }
};

void BM_TabelasTodosBancosEFormas(benchmark::State& state) {
    const std::set<std::string> formas = Formas();
    TSoEstado alvo;
    int passos = 0;
    for (auto _ : state)
        for (const modalidade::TAbaBanco& a : modalidade::AbasBancos())
            for (const std::string& forma : formas)
                for (const char* fgts : {"0", "1"}) {
                    alvo.textos["MODALIDADE_PAGAMENTO"] = forma;
                    alvo.textos["PAGAMENTO_FGTS"] = fgts;
                    modalidade::RegrasModalidadeBanco(alvo, a.banco, a.cnab240 == 1 ? "CNAB 240" : "");
                    ++passos;
                }
    state.counters["regras"] = benchmark::Counter(passos, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TabelasTodosBancosEFormas)->Unit(benchmark::kMillisecond);

void BM_RegrasTodosBancosEFormas(benchmark::State& state) {
    db::Database& banco = bench::BancoDemo("pagar", kHoje, 1);
    banco.Session().SetUser("KORVA");
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    auto q = NovaQuery({"SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR WHERE ORIGEM = 'M'"});
    q->Open();
    TF_Titulo_Pagar lista(ui::Application, {});
    lista.AbreTitulos(q->Fields(0)->AsInteger(), 0);
    TF_Titulo_Pagar_Detalhe& d = *lista.F_Titulo_Pagar_Detalhe;
    d.Modalidades->Abre();
    db::Query& linhas = *d.Modalidades->Q_Titulo_Modalidade;
    TF_Titulo_Pagar_Detalhe_Modalidade& j = *d.Modalidades->F_Titulo_Pagar_Detalhe_Modalidade;
    linhas.Insert();
    const std::set<std::string> formas = Formas();
    int passos = 0;
    for (auto _ : state) {
        for (const modalidade::TAbaBanco& a : modalidade::AbasBancos()) {
            j.leiaute_pagfor = a.cnab240 == 1 ? "CNAB 240" : "";
            for (const std::string& forma : formas)
                for (const char* fgts : {"0", "1"}) {
                    // The line as the clerk left it, then the rules as the window runs them.
                    linhas.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(a.banco);
                    linhas.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(forma);
                    linhas.FieldByName("PAGAMENTO_FGTS")->SetAsString(fgts);
                    j.RegrasModalidadeBanco();
                    ++passos;
                }
        }
    }
    state.counters["regras"] = benchmark::Counter(passos, benchmark::Counter::kAvgIterations);
    linhas.Cancel();
}
BENCHMARK(BM_RegrasTodosBancosEFormas)->Unit(benchmark::kMillisecond);

}  // namespace
