#include "edoc/reports/Pagina.h"

namespace edoc::pagina {

namespace rep = print::report;

core::Font Fonte(double tamanho, bool negrito) {
    core::Font f;
    f.size = tamanho;
    f.bold = negrito;
    return f;
}

rep::Label& Pagina::Rotulo(rep::Band& b, const std::string& texto, double x, double y, double w, double tamanho,
                           bool negrito) const {
    auto& l = b.Add<rep::Label>();
    l.SetCaption(texto);
    l.SetBounds(x, y, w, Altura(tamanho));
    l.SetFont(Fonte(tamanho, negrito));
    return l;
}

rep::DBText& Pagina::Campo(rep::Band& b, db::DataSet* ds, const std::string& campo, double x, double y, double w,
                           double tamanho, const char* formato, bool negrito) const {
    auto& t = b.Add<rep::DBText>();
    t.SetDataSet(ds);
    t.SetDataField(campo);
    t.SetBounds(x, y, w, Altura(tamanho));
    t.SetFont(Fonte(tamanho, negrito));
    t.SetClipped(true);
    if (formato) t.SetDisplayFormat(formato);
    return t;
}

void Linha(rep::Band& b, double y, double w) {
    auto& s = b.Add<rep::Shape>();
    s.SetShapeKind(rep::Shape::Kind::HorizontalLine);
    s.SetBounds(0, y, w, 0.3);
    s.SetGray(0);
}

}  // namespace edoc::pagina
