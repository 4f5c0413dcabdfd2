#pragma once
// The load transit guides printed from the certificate window through the host's part
// (Imprime with the guide item of the document radio group), on the load of
// CertificadosFixture.h: load list 50, order 101 alone unless a case picks more; today is
// 13/03/2024.
#include <string>

#include "korvamod/tests/CertificadosFixture.h"
#include "platform/print/TextRenderer.h"

namespace guias_testes {

using namespace certificados_testes;

class GuiasFixture : public CertificadosFixture {
protected:
    void SetUp() override {
        CertificadosFixture::SetUp();
        w->TervanRadioGroup1->SetItemIndex(0);
    }
    // Imprime with that guide configured: the delivered job.
    const print::PrintDocument& Guia(const char* ponto) {
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_GUIA_TRANSITO = '") + ponto + "'");
        const std::size_t antes = impressao.Sink().Documents().size();
        korvamod::ImprimeCertificadoCarga(*w, false);
        EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
        return impressao.Sink().Documents().back();
    }
    // The cuts of Cortes in one box each of a plant without lots (the company's SIF), so
    // the report by plant prints them too.
    void CortesEmCaixas(int quantos) {
        Cortes(quantos);
        for (int i = 1; i <= quantos; ++i)
            t.Insert("KORVA_VEN.ITEM_PEDIDO_LOTE", {{"ID_ITEM_PEDIDO_LOTE", 700 + i},
                                                    {"SEQUENCIAL_ITEM_PEDIDO", 1001},
                                                    {"ID_ITEM_SAIDA_PRODUTO", 6000 + i},
                                                    {"NUMERO_CAIXA", "0000200001"},
                                                    {"QUANTIDADE", 2},
                                                    {"PESO", 10.125}});
    }
    void SemCortesEmCaixas() {
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE WHERE ID_ITEM_PEDIDO_LOTE > 700");
        SemCortes();
    }
    void MetodoC(bool sim) {
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = ") + (sim ? "'METODO_C'" : "NULL"));
    }
    // The stamped lots of the fixture, "lot=letter/number" each.
    std::string Carimbos() {
        std::string r;
        for (int lote : {111, 112, 113, 114, 115, 117, 118}) {
            const std::string c = Carimbo(lote);
            if (c != "/") r += (r.empty() ? "" : " ") + std::to_string(lote) + "=" + c;
        }
        return r;
    }
};

}  // namespace guias_testes
