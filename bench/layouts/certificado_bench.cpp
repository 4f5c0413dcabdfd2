// A transit guide of 500 item groups on quarvio's full page (57 x 155): the window's item
// query grouped and ordered over the invoice's 1,000 lines (two boxes a group), the edible
// check, 28 pages of 16 and 18 items with the remark at the foot of the first and the last, each
// page's footer; the job rendered to ESC/P and to PDF. One fixture database in memory.
#include <benchmark/benchmark.h>

#include <string>

#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "layouts/certificado/PaginaInteira.h"
#include "platform/db/Query.h"
#include "platform/db/Routines.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "shell/Variant.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/db/Linhas.h"

namespace {

void BM_Guia500Grupos(benchmark::State& state) {
    testing_db::TestDatabase t;
    t.Database().Session().SetCompany(db::Value(1));
    testing_db::Empresa(t, 1, "FRIG", {{"RAZAO_SOCIAL", "FRIGORIFICO UM S/A"}, {"SIF", "1234"}, {"CIDADE", "Campo Grande"},
                                       {"UF", "MS"}});
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}});
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 70}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                   {"CIDADE", "Dourados"}, {"UF", "MS"}});
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 1}, {"NOTA_SAIDA", 9001}, {"CODIGO_EMPRESA", 1},
                                      {"CODIGO_CLIENTE", 70}, {"SITUACAO", "I"}, {"ORIGEM", "M"}});
    for (int g = 1; g <= 500; ++g) {
        const std::string codigo = "C" + std::to_string(1000 + g);
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", g}, {"CODIGO_PRODUTO", codigo},
                                       {"DESCRICAO_CERTIFICADO", "CORTE BOVINO RESFRIADO " + std::to_string(1000 + g)},
                                       {"ESPECIE_VOLUME", "CAIXA"}, {"COMESTIVEL", 1}});
        for (int caixa = 0; caixa < 2; ++caixa)
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", g * 2 + caixa}, {"SEQUENCIAL_NOTA_SAIDA", 1},
                                                     {"CODIGO_PRODUTO", codigo}, {"QUANTIDADE", 1}, {"PESO", 12.345 + caixa},
                                                     {"UNIDADE", "KG"}});
    }
    print::ScopedHeadlessPrinting impressao;
    std::size_t escp = 0, pdf = 0, paginas = 0;
    for (auto _ : state) {
        TF_Rel_Nota_Avulsa_Certificado_Inspecao w(nullptr, {1, 1, 9001, "Campo Grande - MS", "FRIGORIFICO UM S/A"});
        w.Memo1->SetText(std::string(200, 'O'));
        w.Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsInteger(1);
        w.Q_Relatorio->Open();
        w.RDprint1.SetTamanhoQteLinhas(57);
        w.RDprint1.SetTamanhoQteColunas(155);
        w.RDprint1.Abrir();
        TF_Rel_Nota_Avulsa_Certificado_Inspecao* p = &w;
        ImprimeGuiaTransitoAvulsoQuarvio(p);
        const print::PrintDocument& d = w.RDprint1.Documento();
        escp += print::RenderEscP(d).size();
        pdf += print::RenderPdf(d).size();
        paginas += d.pages.size();
        w.RDprint1.Descarta();
    }
    // 16 items and the remark on the first page, 18 on each next, the last 16 with the remark.
    if (paginas != 28 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("a guia não saiu com 28 páginas");
    state.counters["paginas"] = double(paginas) / double(state.iterations());
    state.counters["kB_pdf_por_pagina"] = double(pdf) / 1024.0 / double(paginas);
    state.counters["kB_escp_por_pagina"] = double(escp) / 1024.0 / double(paginas);
}
BENCHMARK(BM_Guia500Grupos)->Unit(benchmark::kMillisecond);

}  // namespace
