#pragma once
// The certificate window of CertificadosFixture.h as the forms that close their product
// area with the observation and lines of "*" read it: a certificate (item 1 of the
// document kind), series, degrees, copies and seal time typed, the focus of the order grid
// on order 102 (its order observation, which DBMemo1 shows, is empty) unless a case moves it.
#include "korvamod/tests/CertificadosFixture.h"
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/DateTime.h"

namespace certificados_testes {

class AsteriscosFixture : public CertificadosFixture {
protected:
    void SetUp() override {
        CertificadosFixture::SetUp();
        w->TervanRadioGroup1->SetItemIndex(1);
        w->edSerie->SetText("A1");
        w->edGrau1->SetText("-12");
        w->edGrau2->SetText("GRAUS");
        w->edVias->SetValue(3);
        w->TervanDateTimeEdit3->SetTime(core::EncodeTime(7, 45, 0, 0));
        Foco(102);
    }
    // n cuts of order 101 (Cortes), each boxed (2 units, 10,125 kg, SIF 1234) with a
    // production lot of 01/03/2024, validity 01/04/2024, so the plants' report counts
    // them; those listed in `semLote` have no production lot.
    void CortesComCaixas(int n, const std::vector<int>& semLote = {}) {
        Cortes(n);
        for (int i = 1; i <= n; ++i) {
            t.Insert("KORVA_VEN.ITEM_PEDIDO",
                     {{"SEQUENCIAL_ITEM_PEDIDO", 2000 + i}, {"SEQUENCIAL_PEDIDO", 101}, {"SEQUENCIAL_PRODUTO", 100 + i}});
            char caixa[16];
            std::snprintf(caixa, sizeof caixa, "0002%03d001", i);
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 300 + i},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", 2000 + i},
                                                    {"ID_ITEM_SAIDA_PRODUTO", 6000 + i},
                                                    {"NUMERO_CAIXA", caixa},
                                                    {"QUANTIDADE", 2},
                                                    {"PESO", 10.125}});
            if (std::find(semLote.begin(), semLote.end(), i) != semLote.end()) continue;
            t.Insert("KORVA_PCP.LOTE_ENTRADA", {{"ID_LOTE_ENTRADA", 400 + i},
                                                {"ID_ITEM_PEDIDO_LOTE", 300 + i},
                                                {"NUMERO_CAIXA", caixa},
                                                {"CODIGO_SIF", "1234"},
                                                {"DATA_PRODUCAO", core::EncodeDate(2024, 3, 1)},
                                                {"DATA_VALIDADE", core::EncodeDate(2024, 4, 1)}});
        }
    }
    void SemCortesComCaixas() {
        t.Exec("DELETE FROM KORVA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA > 400");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE > 300 AND ID_ITEM_PEDIDO_LOTE < 400");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO > 2000");
        SemCortes();
    }
    // The order grid's current row, whose observation DBMemo1 shows.
    void Foco(std::int64_t pedido) {
        for (db::Bookmark b : w->DBGrid2->DisplayRows()) {
            w->Q_Pedidos->GotoBookmark(b);
            if (w->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() == pedido) return;
        }
        ADD_FAILURE() << "pedido " << pedido << " fora da grade";
    }
};

inline std::string Asteriscos(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

}  // namespace certificados_testes
