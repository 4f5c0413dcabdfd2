#pragma once
// The load certificates printed from the certificate window through the host's part, on
// the fixture load (loadlayouts/tests/CertificadoCargaFixture.h) with load list 50 shown:
// order 101's invoice 9001 carries picanha (3 units in 3 lots, 61,25 kg) and tallow (1,
// 150,5 kg), order 102's invoice 9002 picanha (2, 40,4 kg) and shank pieces (4, 80 kg).
// A case adds cuts "AA CORTE nn" to invoice 9001: 2 units and 10,125 kg each, in one lot
// (so 1 package in the default report), sorting before every other product. The window
// starts on order 101 alone; its observation is "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "korvamod/CertificadoCarga.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/tests/CertificadoCargaFixture.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/print/Document.h"
#include "shell/EntryPoints.h"

namespace certificados_testes {

inline const std::string kObsPedido = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS";

// The text placed at a row and column of a page (both 1-based), "" when none.
inline std::string Celula(const print::PrintDocument& d, int pagina, int linha, int coluna) {
    std::string texto;
    if (pagina < 1 || pagina > static_cast<int>(d.pages.size())) return "<sem página>";
    for (const print::PrintOp& op : d.pages[static_cast<std::size_t>(pagina - 1)].ops)
        if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna) texto = op.text;
    return texto;
}
inline std::string Aparado(const print::PrintDocument& d, int pagina, int linha, int coluna) {
    return core::Trim(Celula(d, pagina, linha, coluna));
}
inline print::TTipoFonte Fonte(const print::PrintDocument& d, int pagina, int linha, int coluna) {
    for (const print::PrintOp& op : d.pages[static_cast<std::size_t>(pagina - 1)].ops)
        if (op.kind == print::PrintOp::Kind::Text && op.row == linha && op.col == coluna) return op.fonts;
    return 0;
}
// The rows of a page that hold anything at that column.
inline std::vector<int> Linhas(const print::PrintDocument& d, int pagina, int coluna, int de, int ate) {
    std::vector<int> linhas;
    for (int l = de; l <= ate; ++l)
        if (!Celula(d, pagina, l, coluna).empty()) linhas.push_back(l);
    return linhas;
}
inline std::vector<int> Intervalo(int de, int ate) {
    std::vector<int> v;
    for (int l = de; l <= ate; ++l) v.push_back(l);
    return v;
}

class CertificadosFixture : public CargaFixture {
protected:
    std::unique_ptr<TF_CertificadoInspecao> w;

    void SetUp() override {
        CargaFixture::SetUp();
        entrypoints::SetVerificaModulo(nullptr);
        w = std::make_unique<TF_CertificadoInspecao>(nullptr, TContextoCertificadoCarga{1, {}});
        w->FormShow(w.get());
        w->SpeedButton1Click(w->SpeedButton1);
        w->edCertificado->SetValue(4410);
        Pedidos({101});
    }

    void Pedidos(const std::vector<std::int64_t>& pedidos) {
        for (db::Bookmark b : w->DBGrid2->DisplayRows()) {
            w->Q_Pedidos->GotoBookmark(b);
            const auto p = w->Q_Pedidos->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
            w->DBGrid2->SelectRow(b, std::find(pedidos.begin(), pedidos.end(), p) != pedidos.end());
        }
    }
    void Cortes(int quantos) {
        for (int i = 1; i <= quantos; ++i) {
            char nome[32];
            std::snprintf(nome, sizeof nome, "AA CORTE %02d", i);
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 100 + i}, {"CODIGO_PRODUTO", std::to_string(100 + i)},
                                           {"DESCRICAO_FATURAMENTO", nome}, {"ESPECIE_VOLUME", "CAIXA"},
                                           {"COMESTIVEL", 1}});
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO", {{"ID_ITEM_SAIDA_PRODUTO", 6000 + i},
                                                      {"SEQUENCIAL_NOTA_SAIDA", 501},
                                                      {"SEQUENCIAL_PRODUTO", 100 + i},
                                                      {"QUANTIDADE", 2},
                                                      {"PESO", 10.125}});
            t.Insert("KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE",
                     {{"ID_ITEM_SAIDA_PRODUTO_LOTE", 600 + i}, {"ID_ITEM_SAIDA_PRODUTO", 6000 + i}, {"PESO", 10.125}});
        }
    }
    void SemCortes() {
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE ID_ITEM_SAIDA_PRODUTO_LOTE > 600");
        t.Exec("DELETE FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO > 6000");
        t.Exec("DELETE FROM KORVA_MAT.PRODUTO WHERE SEQUENCIAL_PRODUTO > 100");
    }
    void ObservacaoPedido(const std::string& texto) {
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_CERTIFICADO = " +
               (texto.empty() ? std::string("NULL") : "'" + texto + "'") + " WHERE SEQUENCIAL_PEDIDO = 101");
    }
    void Inedivel() { t.Exec("UPDATE KORVA_MAT.PRODUTO SET COMESTIVEL = 0"); }
    // Orders 101 and 102 whose first two rows are of both customers, so VerificaDiversos
    // sees them at once: in the composition reports 102's "A MOCOTO", then 101's "AA CORTE
    // 01"; the default report has no shank pieces (no shipped lot), so 101's "AA CORTE 01"
    // leads and 102's picanha follows, its customer's name before 101's.
    void DoisClientes() {
        Pedidos({101, 102});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET DESCRICAO_CERTIFICADO = 'A MOCOTO' WHERE SEQUENCIAL_PRODUTO = 3");
        Cortes(1);
    }

    // Imprime of the window with that certificate configured: the delivered job.
    const print::PrintDocument& Imprime(const char* ponto) {
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_CERTIFICADO_INSPECAO = '") + ponto + "'");
        const std::size_t antes = impressao.Sink().Documents().size();
        korvamod::ImprimeCertificadoCarga(*w, false);
        EXPECT_EQ(impressao.Sink().Documents().size(), antes + 1);
        return impressao.Sink().Documents().back();
    }
};

}  // namespace certificados_testes
