#pragma once
// The certificate window of CertificadosFixture.h as the forms that close their product
// area with the observation and lines of "*" read it: a certificate (item 1 of the
// document kind), series, degrees, copies and seal time typed, the focus of the order grid
// on order 102 (its order observation, which DBMemo1 shows, is empty) unless a case moves it.
#include "korvamod/tests/CertificadosFixture.h"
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
