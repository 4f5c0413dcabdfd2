// The item form's tax switchboard with every flag set, on a demo (the large one made for
// 13/03/2024, or KORVA_BENCH_DB): company 1's first open purchase invoice, made the supplier's
// whose injunction takes the stated ICMS out of the PIS/COFINS bases (the company deducting it
// from both), its category under a special regime; a new item of 1.000,00 bought from another state (CFOP 2102, so the
// differential rate is looked at too) under CST "020" (12 %, base reduced by 10 %), IPI "00"
// at 5 %, PIS/COFINS 50 at 1,65 % and 7,6 % with a stated ICMS of 120,00 and a relief of 10 %.
// Each call tells the situation as changed, so the stock-cost credits are worked out again
// as when the clerk types a code.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BancoDemoBench.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/invoice/U_Nota_Entrada_Detalhe_Novo.h"
#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "purchasing/list/U_Nota_Entrada_Novo.h"
#include "shell/GlobalSessao.h"

namespace {

const core::TDateTime kHoje = 45364;  // 13/03/2024

void Executa(const std::string& sql) {
    auto q = NovaQuery({sql});
    q->ExecSQL();
}

class Switchboard {
public:
    // False when the demo has no open purchase invoice of company 1.
    bool Abre() {
        db::Database& d = bench::BancoDemo("verifica-situacao", kHoje, 1);
        d.Session().SetUser("KORVA");
        auto q = NovaQuery({"SELECT MIN(SEQUENCIAL_NOTA_ENTRADA) FROM KORVA_MAT.NOTA_ENTRADA WHERE CODIGO_EMPRESA = 1 "
                            "AND SITUACAO = 'A'"});
        q->Open();
        if (q->Fields(0)->IsNull()) return false;
        const std::int64_t chave = q->Fields(0)->AsInteger();
        const std::string daNota = " WHERE SEQUENCIAL_NOTA_ENTRADA = " + std::to_string(chave);
        // Bought from the supplier under the injunction; the frigorífico deducts the stated ICMS
        // from both bases, as the agribusiness company does; the category under a special regime.
        Executa("UPDATE KORVA_MAT.NOTA_ENTRADA SET CODIGO_FORNECEDOR = (SELECT MIN(CODIGO_FORNECEDOR) FROM "
                "KORVA_MAT.FORNECEDOR WHERE LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1)" + daNota);
        Executa("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
        Executa("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE NUMERO_CATEGORIA = "
                "(SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA" + daNota + ")");
        lista_ = ui::CreateForm<TF_Nota_Entrada_Novo>(ui::Application, F_Nota_Entrada_Novo);
        lista_->FormShow(lista_);
        for (int i = 0; i < lista_->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<ui::CheckBox*>(lista_->Components(i)); c && c->Name().rfind("Ckb", 0) == 0)
                c->SetChecked(true);
        lista_->btnLocalizaClick(lista_->btnLocaliza);
        db::Query* notas = lista_->Q_Nota_Entrada;
        if (!notas->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(chave))) return false;
        notas->Edit();
        TF_Nota_Entrada_Detalhe_Novo* nota = lista_->Detalhe();
        nota->HabilitaFornecedorOuCliente(0);
        nota->FormShow(nota);
        f_ = nota->F_Item;
        itens_ = nota->Q_Item_Entrada;
        f_->MainTable = itens_;
        itens_->Append();
        f_->FormShow(f_);
        f_->Q_Categoria->Close();
        f_->Q_Categoria->Open();
        f_->vImpostoEntradaAutomatico = false;
        for (const char* c : {"DESCONTOS", "DESPESAS_ACESSORIAS"}) notas->FieldByName(c)->SetAsFloat(0);
        Poe("VALOR_MERCADORIA", 1000);
        Poe("CODIGO_NATUREZA_OPERACAO", 2102);
        itens_->FieldByName("SITUACAO_TRIBUTARIA_IPI")->SetAsString("00");
        itens_->FieldByName("SITUACAO_TRIBUTARIA_PIS")->SetAsString("50");
        Poe("IPI", 5);
        Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
        Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
        Poe("VALOR_ICMS_DESTACADO_NFE", 120);
        Poe("ALIQUOTA_DESONERACAO", 10);
        return true;
    }
    ~Switchboard() { ui::FreeAndNil(F_Nota_Entrada_Novo); }

    // One call with every flag; false when the figures are not the ones worked out by hand.
    bool Roda() {
        itens_->FieldByName("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString("020");
        Poe("ICMS", 12);
        Poe("REDUCAO_ICMS", 10);
        f_->sit_trib_Old = "";
        f_->sit_trib_New = "020";
        f_->verifica_situacao("020", "00", "50", false, true, true, true, true, true, true, true, true, true, true);
        // Base 900,00 (1.000,00 less 10 %), 12 % of it relieved by 10 %: 97,20 and 10,80;
        // IPI 50,00; PIS and COFINS on 880,00: 14,52 and 66,88.
        return N("BASE_CALCULO_ICMS") == 900 && N("VALOR_ICMS_NFE") == 97.2 && N("VALOR_DESONERACAO") == 10.8 &&
               N("VALOR_IPI_NFE") == 50 && N("VALOR_PIS_NFE") == 14.52 && N("VALOR_COFINS_NFE") == 66.88;
    }

private:
    double N(const char* campo) { return itens_->FieldByName(campo)->AsFloat(); }
    void Poe(const char* campo, double v) { itens_->FieldByName(campo)->SetAsFloat(v); }

    TF_Nota_Entrada_Novo* lista_ = nullptr;
    TF_Nota_Entrada_Detalhe_Item_Novo* f_ = nullptr;
    db::Query* itens_ = nullptr;
};

void BM_VerificaSituacaoTodasAsOpcoes(benchmark::State& state) {
    core::ScopedClock relogio(kHoje + 10.0 / 24);
    Switchboard s;
    if (!s.Abre()) {
        state.SkipWithError("a demonstração não tem nota de entrada aberta da empresa 1");
        return;
    }
    if (!s.Roda()) {
        state.SkipWithError("os valores não são os calculados à mão");
        return;
    }
    bool certo = true;
    for (auto _ : state) certo = s.Roda() && certo;
    if (!certo) state.SkipWithError("os valores mudaram entre as rodadas");
}
BENCHMARK(BM_VerificaSituacaoTodasAsOpcoes)->Unit(benchmark::kMicrosecond);

}  // namespace
