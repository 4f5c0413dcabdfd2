/*
 * Each helper adds an element to the given band, sets its place, font and alignment, and returns a
 * reference so the caller can adjust it further.
 */
#pragma once
// The labels and data fields the purchase-invoice reports place on their bands.
#include <string>

#include "platform/print/report/Report.h"

namespace compras_impressao {

// Height and font size are fixed at 5 and 9; only the weight is the caller's choice.
inline print::report::Label& Texto(print::report::Band& b, const std::string& texto, double x, double y, double w,
                                   bool negrito, print::report::Align a = print::report::Align::Left) {
    print::report::Label& l = b.Add<print::report::Label>();
    l.SetCaption(texto);
    l.SetBounds(x, y, w, 5);
    l.Font().size = 9;
    l.Font().bold = negrito;
    l.SetAlignment(a);
    return l;
}

// The height stays 5 whatever tamanho is, so a larger font has to fit it.
inline print::report::DBText& Campo(print::report::Band& b, db::DataSet* ds, const char* campo, double x, double y,
                                    double w, const char* mascara = "",
                                    print::report::Align a = print::report::Align::Left, double tamanho = 9) {
    print::report::DBText& t = b.Add<print::report::DBText>();
    t.SetDataSet(ds);
    t.SetDataField(campo);
    t.SetDisplayFormat(mascara);
    t.SetBounds(x, y, w, 5);
    t.Font().size = tamanho;
    t.SetAlignment(a);
    return t;
}

}  // namespace compras_impressao
