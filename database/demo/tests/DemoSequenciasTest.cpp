#include <gtest/gtest.h>

#include <string>

#include "database/demo/DemoSequencias.h"
#include "database/demo/DemoSql.h"
#include "database/demo/tests/DemoCopia.h"
#include "platform/core/DateTime.h"

namespace {

// On the sessions' demo no sequence is behind its table, so the clerk's first new row takes a
// free key: the closing window's first weight import (a box of KORVA_VEN.ITEM_PEDIDO_LOTE),
// the first title conversion, the first new load list, the CT-e insurance and billing-day rows.
TEST(DemoSequencias, NoSequenceIsBehindItsTable) {
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    db::Binds nenhum;
    db::ExecResult r = e->Execute(demo::ConsultaSequenciasAtrasadas(), nenhum);
    std::string atrasadas;
    while (r.rows && r.rows->Next())
        atrasadas += r.rows->Get(0).Text() + " " + std::to_string(demo::Chave64(r.rows->Get(1))) + " <= " +
                     std::to_string(demo::Chave64(r.rows->Get(2))) + "\n";
    EXPECT_EQ(atrasadas, "");
    // The ones the clerks met first, drawn: each gives a key its table does not hold.
    for (const char* s : {"KORVA_VEN.SQ_ITEM_PEDIDO_LOTE|KORVA_VEN.ITEM_PEDIDO_LOTE|ID_ITEM_PEDIDO_LOTE",
                          "KORVA_FIN.SQ_CONVERSAO_TITULO_RECEBER|KORVA_FIN.CONVERSAO_TITULO_RECEBER|SEQUENCIAL_CONVERSAO",
                          "KORVA_VEN.SQ_ROMANEIO|KORVA_VEN.ROMANEIO|SEQUENCIAL_ROMANEIO"}) {
        const std::string t(s);
        const size_t a = t.find('|'), b = t.rfind('|');
        const std::int64_t proxima =
            demo::Chave64(demo::Escalar(*e, "SELECT " + t.substr(0, a) + ".NEXTVAL FROM DUAL"));
        EXPECT_EQ(demo::Chave64(demo::Escalar(*e, "SELECT COUNT(*) FROM " + t.substr(a + 1, b - a - 1) + " WHERE " +
                                                   t.substr(b + 1) + " = " + std::to_string(proxima))),
                  0)
            << t;
    }
}

}  // namespace
