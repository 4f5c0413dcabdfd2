#pragma once
// A laid-out report page as the golden pages keep it: one line per thing drawn, where it is
// (millimetres) and, for a text, whether it is bold and what it says, the footer's issue
// date and time masked.
#include <cstdio>
#include <regex>
#include <string>

#include "platform/print/report/Report.h"

namespace compras_teste {

inline std::string SemEmissao(const std::string& s) {
    static const std::regex emissao("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d");
    return std::regex_replace(s, emissao, "<emissao>");
}

inline std::string Pagina(const print::report::LaidOutPage& pagina) {
    std::string out;
    char buf[96];
    for (const print::report::PageItem& item : pagina.items) {
        using K = print::report::PageItem::Kind;
        const char* tipo = item.kind == K::Text    ? "T"
                           : item.kind == K::Line  ? "L"
                           : item.kind == K::Rect  ? "R"
                           : item.kind == K::Fill  ? "F"
                           : item.kind == K::Image ? "I"
                                                   : "B";
        std::snprintf(buf, sizeof buf, "%s %7.2f %7.2f %7.2f %7.2f", tipo, item.x, item.y, item.w, item.h);
        out += buf;
        if (item.kind == K::Text) out += (item.font.bold ? " b " : "   ") + SemEmissao(item.text);
        out += "\n";
    }
    return out;
}

}  // namespace compras_teste
