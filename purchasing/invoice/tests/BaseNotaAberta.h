#pragma once
// What the invoice-form tests share: the list window with the invoice form over a stored
// invoice (the global searches made and freed with the fixture), and the taxed item row of
// the item fixture (purchasing/items/tests/BaseItens.h).
#include <cstdint>

#include "platform/ui/Application.h"
#include "purchasing/tests/BaseCompras.h"
#include "shell/dialogs/Dialogos.h"
#include "testing/db/Linhas.h"

namespace compras_teste {

// A stored item of an invoice, of material 1001 in warehouse 5: 10 KG for `valor`, CFOP 2102,
// ICMS "000" at 12 % credited, IPI "03", PIS/COFINS "50" at 1.65 % and 7.6 %. `extra` adds or
// replaces columns.
inline testing_db::Row ItemTributado(std::int64_t chave, double valor, const testing_db::Row& extra = {},
                                     std::int64_t nota = 1) {
    testing_db::Row r{{"SEQUENCIAL_ITEM_ENTRADA", chave},   {"SEQUENCIAL_NOTA_ENTRADA", nota},
                      {"CODIGO_MATERIAL", 1001},            {"CODIGO_ALMOXARIFADO", 5},
                      {"UNIDADE_ENTRADA", "KG"},            {"CODIGO_NATUREZA_OPERACAO", 2102},
                      {"CODIGO_SITUACAO_TRIBUTARIA", "000"}, {"SITUACAO_TRIBUTARIA_IPI", "03"},
                      {"SITUACAO_TRIBUTARIA_PIS", "50"},    {"CODIGO_BASE_CREDITO", 1},
                      {"CODIGO_TIPO_CREDITO", 101},         {"QUANTIDADE_UND", 10},
                      {"QUANTIDADE_CONVERSAO", 10},         {"QUANTIDADE", 10},
                      {"VALOR_UNITARIO_ITEM", valor / 10},  {"VALOR_MERCADORIA", valor},
                      {"VALOR_TOTAL", valor},               {"VALOR_UNITARIO", valor / 10},
                      {"ICMS", 12},                         {"CODIGO_TIPO_TRIBUTACAO", 1},
                      {"CREDITA_ICMS", 1},                  {"TRIBUTACAO_ALTERADA_MANUAL", 0},
                      {"BASE_CALCULO_ICMS", valor},         {"VALOR_ICMS_NFE", valor * 0.12},
                      {"ALIQUOTA_PERCENTUAL_PIS", 1.65},    {"ALIQUOTA_PERCENTUAL_COFINS", 7.6},
                      {"BASE_CALCULO_PIS", valor},          {"VALOR_PIS_NFE", valor * 0.0165},
                      {"BASE_CALCULO_COFINS", valor},       {"VALOR_COFINS_NFE", valor * 0.076}};
    testing_db::Junta(r, extra);
    return r;
}

// The list window with its invoice form; Abre shows the form on a stored invoice.
class BaseNotaAberta : protected BaseCompras {
protected:
    TF_Nota_Entrada_Novo* l = nullptr;
    TF_Nota_Entrada_Detalhe_Novo* d = nullptr;

    BaseNotaAberta() { dialogs::CriaPesquisasGlobais(ui::Application); }
    ~BaseNotaAberta() {
        ui::FreeAndNil(F_Nota_Entrada_Novo);
        dialogs::LiberaPesquisasGlobais();
    }
    void Abre(std::int64_t nota = 1) {
        l = Lista();
        d = l->Detalhe();
        ASSERT_TRUE(l->Q_Nota_Entrada->Locate("SEQUENCIAL_NOTA_ENTRADA", db::Value(nota)));
        d->FormShow(d);
    }
};

}  // namespace compras_teste
