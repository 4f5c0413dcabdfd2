#pragma once
// The page helpers of the document manager's banded reports: a caption, a field of the
// report's data and a rule across the page, placed in mm from their band's top left.
#include <string>

#include "platform/core/Font.h"
#include "platform/db/DataSet.h"
#include "platform/print/report/Report.h"

namespace edoc::pagina {

core::Font Fonte(double tamanho, bool negrito = false);

// One report's sizes: captions of `rotulo` points and fields of `campo` points unless a
// call names its own, each as high as one line of its font (0.45 mm a point) unless the
// report fixes a height for all (`altura`). Fields keep to their width.
class Pagina {
public:
    constexpr Pagina(double rotulo, double campo, double altura = 0) : rotulo_(rotulo), campo_(campo), altura_(altura) {}

    print::report::Label& Rotulo(print::report::Band& b, const std::string& texto, double x, double y, double w) const {
        return Rotulo(b, texto, x, y, w, rotulo_);
    }
    print::report::Label& Rotulo(print::report::Band& b, const std::string& texto, double x, double y, double w,
                                 double tamanho, bool negrito = false) const;
    print::report::DBText& Campo(print::report::Band& b, db::DataSet* ds, const std::string& campo, double x, double y,
                                 double w) const {
        return Campo(b, ds, campo, x, y, w, campo_);
    }
    print::report::DBText& Campo(print::report::Band& b, db::DataSet* ds, const std::string& campo, double x, double y,
                                 double w, double tamanho, const char* formato = nullptr, bool negrito = false) const;

private:
    double Altura(double tamanho) const { return altura_ > 0 ? altura_ : tamanho * 0.45; }

    double rotulo_, campo_, altura_;
};

// A black rule 0.3 mm thick across the band at `y`, the width of an A4 portrait page's print area.
void Linha(print::report::Band& b, double y, double w = 197.3);

}  // namespace edoc::pagina
