// The dot-matrix invoices both print benchmarks render: two-page invoices of 20 items,
// the shape of the layouts the system prints on pre-printed forms.
#pragma once

#include <string>
#include <vector>

#include "platform/print/RDprint.h"

namespace bench_print {

inline std::vector<print::PrintDocument> Invoices(int count) {
    print::ScopedHeadlessPrinting env;
    std::vector<print::PrintDocument> docs;
    for (int n = 0; n < count; ++n) {
        print::TRDprint job;
        job.SetTamanhoQteLinhas(66);
        job.SetTamanhoQteColunas(160);
        job.SetTamanhoQteLPP(print::TTamanhoQteLPP::Seis);
        job.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S20cpp);
        job.Abrir();
        for (int page = 0; page < 2; ++page) {
            if (page) job.Novapagina();
            job.ImpF(3, 140, std::to_string(100000 + n), print::expandido);
            job.ImpF(8, 5, "VENDA DE PRODUÇÃO DO ESTABELECIMENTO", print::comp17);
            job.Imp(11, 5, "FRIGORÍFICO EXEMPLO LTDA - CLIENTE " + std::to_string(n));
            job.Imp(11, 120, "12.345.678/0001-90");
            for (int item = 0; item < 20; ++item) {
                int row = 24 + item;
                job.Imp(row, 3, std::to_string(1000 + item));
                job.ImpF(row, 12, "PICANHA BOVINA RESFRIADA EMBALADA A VACUO", print::comp17);
                job.Imp(row, 90, "  12.345");
                job.Imp(row, 110, "   1.234,56");
                job.Imp(row, 130, "  15.234,56");
            }
            job.Imp(48, 10, "A TRANSPORTAR");
            job.Imp(60, 130, "123.456,78");
        }
        docs.push_back(job.Documento());
    }
    return docs;
}

}  // namespace bench_print
