#pragma once
// A load shaped like the plant's: load list 50 of company 1 (SIF 1234) carries order 101
// of one customer (edible boxes weighed one by one and an inedible drum) and order 102 of
// another (edible boxes and pieces sold by the unit, no boxes, of a product whose kind was
// never set); boxes of a second plant (SIF 5678, by the label numbering) ride in order
// 101. Load list 51's order 103, a cancelled note of order 101 and another company stay
// out of every choice. Every weight and count below is written by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/print/PrintPolicy.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

class CargaFixture : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    print::ScopedHeadlessPrinting impressao;

    void SetUp() override;

    // Key 0 holds these orders (and key 1 orders 103 and 104).
    void Seleciona(const std::vector<int>& pedidos);
    // The window on company 1 (not shown), its report opened with the text given over the
    // orders of key 0, on its first row, and its company query on company 1.
    std::unique_ptr<TF_CertificadoInspecao> Janela(const std::vector<std::string>& texto);
    // A report of hand-made rows (no database table behind them) for the footers.
    static void RelatorioFixo(TF_CertificadoInspecao& w, const std::string& select);
    // TIPO_DOCUMENTO || '/' || NUMERO_DOCUMENTO of a lot, "/" when not stamped.
    std::string Carimbo(int lote);
};
