// The item form's tax switchboard with every flag set: an item of 1,000.00 from another state
// (CFOP 2102, so the differential rate is worked out too) under CST "020" (12 %, base reduced
// by 10 %), IPI "00" at 5 %, PIS/COFINS 50 at 1,65 % and 7,6 % with the supplier's injunction
// taking the stated ICMS out of their bases, and the category's special regime relieving 10 %
// of the ICMS. Each round changes the ICMS situation, so the stock-cost credits are worked out
// again as when the clerk types a code.
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <tuple>

#include "purchasing/items/tests/BaseItens.h"

namespace {

class Switchboard : protected compras_teste::BaseItens {
public:
    Switchboard() {
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA", {{"CODIGO_SITUACAO_TRIBUTARIA", "020"}, {"DESCRICAO", "020"},
                                                   {"CODIGO_TIPO_TRIBUTACAO", 1}, {"CODIGO_TIPO_REDUCAO", 1}});
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_IPI", {{"CODIGO_SITUACAO_IPI", "00"}, {"OPERACAO", "E"},
                                                       {"CODIGO_TIPO_TRIBUTACAO", 1}});
        t.Exec("UPDATE KORVA_MAT.FORNECEDOR SET LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1 WHERE CODIGO_FORNECEDOR = 10");
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET DEDUZ_ICMS_PIS = 1, DEDUZ_ICMS_COFINS = 1 WHERE CODIGO_EMPRESA = 1");
        t.Exec("UPDATE KORVA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_REGIME_ESPECIAL = 1 WHERE NUMERO_CATEGORIA = 1");
        Abre(1);
        NovoItem();
        Material(1001);
        f->Q_Categoria->Close();
        f->Q_Categoria->Open();
        f->vImpostoEntradaAutomatico = false;
        for (const char* c : {"DESCONTOS", "DESPESAS_ACESSORIAS"}) q->FieldByName(c)->SetAsFloat(0);
        Poe("VALOR_MERCADORIA", 1000);
        Poe("CODIGO_NATUREZA_OPERACAO", 2102);
        Item("SITUACAO_TRIBUTARIA_IPI")->SetAsString("00");
        Item("SITUACAO_TRIBUTARIA_PIS")->SetAsString("50");
        Poe("IPI", 5);
        Poe("ALIQUOTA_PERCENTUAL_PIS", 1.65);
        Poe("ALIQUOTA_PERCENTUAL_COFINS", 7.6);
        Poe("VALOR_ICMS_DESTACADO_NFE", 120);
        Poe("ALIQUOTA_DESONERACAO", 10);
    }

    // One call with every flag, the situation told as changed; false when the figures are
    // not the ones worked out by hand.
    bool Roda(const char* cst) {
        Item("CODIGO_SITUACAO_TRIBUTARIA")->SetAsString(cst);
        Poe("ICMS", 12);
        Poe("REDUCAO_ICMS", 10);
        f->sit_trib_Old = "";
        f->sit_trib_New = cst;
        f->verifica_situacao(cst, "00", "50", false, true, true, true, true, true, true, true, true, true, true);
        // Base 900,00 (1.000,00 less 10 %), 12 % of it relieved by 10 %: 97,20 and 10,80;
        // IPI 50,00; PIS and COFINS on 880,00: 14,52 and 66,88.
        return N("BASE_CALCULO_ICMS") == 900 && N("VALOR_ICMS_NFE") == 97.2 && N("VALOR_DESONERACAO") == 10.8 &&
               N("VALOR_IPI_NFE") == 50 && N("VALOR_PIS_NFE") == 14.52 &&
               N("VALOR_COFINS_NFE") == 66.88;
    }
};

void BM_VerificaSituacaoTodasAsOpcoes(benchmark::State& state) {
    Switchboard s;
    if (!s.Roda("020")) {
        state.SkipWithError("os valores não são os calculados à mão");
        return;
    }
    bool certo = true;
    for (auto _ : state) certo = s.Roda("020") && certo;
    if (!certo) state.SkipWithError("os valores mudaram entre as rodadas");
}
BENCHMARK(BM_VerificaSituacaoTodasAsOpcoes)->Unit(benchmark::kMicrosecond);

}  // namespace
