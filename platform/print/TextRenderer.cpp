#include "platform/print/TextRenderer.h"

#include <algorithm>

#include "platform/print/Charset.h"

namespace print {

namespace {

std::vector<std::u32string> Grid(const PrintPage& page) {
    std::vector<std::u32string> rows(static_cast<std::size_t>(page.RowCount()));
    for (const PrintOp& op : page.ops) {
        if (op.kind != PrintOp::Kind::Text || op.row < 1 || op.col < 1) continue;
        std::u32string text = DecodeUtf8(op.text);
        // A stray line break inside a field must not move the rest of the form.
        for (char32_t& c : text)
            if (c < 0x20 || c == 0x7F) c = U' ';
        std::u32string& row = rows[static_cast<std::size_t>(op.row - 1)];
        std::size_t start = static_cast<std::size_t>(op.col - 1);
        if (row.size() < start + text.size()) row.resize(start + text.size(), U' ');
        std::copy(text.begin(), text.end(), row.begin() + static_cast<std::ptrdiff_t>(start));
    }
    return rows;
}

std::u32string RightTrim(std::u32string s) {
    while (!s.empty() && s.back() == U' ') s.pop_back();
    return s;
}

std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

std::string PitchName(double cpi) {
    std::string s = std::to_string(cpi);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

std::string PageHeading(const PrintPage& page, std::size_t n) {
    return "==== page " + std::to_string(n) + ": " + std::to_string(page.lines) + " x " + std::to_string(page.columns) +
           ", " + PitchName(LinesPerInch(page.lpp)) + " lpi, " + PitchName(CharsPerInch(page.pitch)) + " cpi ====\n";
}

}  // namespace

std::vector<std::string> PageRows(const PrintPage& page) {
    std::vector<std::string> out;
    for (std::u32string& row : Grid(page)) out.push_back(EncodeUtf8(RightTrim(row)));
    return out;
}

std::string RenderTextPages(const PrintDocument& document) {
    std::string out;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const PrintPage& page = document.pages[p];
        out += PageHeading(page, p + 1);
        std::vector<std::u32string> rows = Grid(page);
        std::size_t width = static_cast<std::size_t>(std::max(page.columns, 0));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (static_cast<int>(r) == page.lines) out += "---- past page length ----\n";
            std::u32string row = rows[r];
            std::u32string inside = row.substr(0, std::min(width, row.size()));
            inside.resize(width, U' ');
            std::u32string past = row.size() > width ? RightTrim(row.substr(width)) : U"";
            out += EncodeUtf8(inside) + "|" + EncodeUtf8(past) + "\n";
        }
    }
    return out;
}

std::string RenderPlainText(const PrintDocument& document) {
    std::string out;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0) out += "\f";
        for (const std::string& row : PageRows(document.pages[p])) out += row + "\n";
    }
    return out;
}

std::string FontNames(TTipoFonte fonts) {
    static const std::pair<TTipoFonte, const char*> kNames[] = {
        {negrito, "negrito"},     {italico, "italico"}, {sublinhado, "sublinhado"},
        {expandido, "expandido"}, {normal, "normal"},   {comp12, "comp12"},
        {comp17, "comp17"},       {comp20, "comp20"},   {comp15, "comp15"}};
    std::string out;
    for (auto [bit, name] : kNames)
        if (fonts & bit) out += (out.empty() ? "" : ",") + std::string(name);
    return out;
}

std::string RenderOpLog(const PrintDocument& document) {
    std::string out;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const PrintPage& page = document.pages[p];
        std::string heading = PageHeading(page, p + 1);
        out += heading;
        std::string prefix = "p" + std::to_string(p + 1) + " r";
        for (const PrintOp& op : page.ops) {
            if (op.kind == PrintOp::Kind::Spacing) {
                out += prefix + std::to_string(op.row) + " LPP " + PitchName(LinesPerInch(op.lpp)) + "\n";
                continue;
            }
            out += prefix + std::to_string(op.row) + " c" + std::to_string(op.col);
            out += op.withFonts ? " ImpF[" + FontNames(op.fonts) + "]" : std::string(" Imp");
            if (op.pitch != page.pitch) out += " @" + PitchName(CharsPerInch(op.pitch)) + "cpi";
            out += " " + Quote(op.text) + "\n";
        }
    }
    return out;
}

}  // namespace print
