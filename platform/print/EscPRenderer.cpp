#include "platform/print/EscPRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/print/Charset.h"
#include "platform/print/PrintError.h"

namespace print {

namespace {

constexpr char ESC = '\x1B';

// A run of characters on one row after later text has covered what it covers.
struct Piece {
    double x = 0;  // 1/60 inch from the left edge
    TTipoFonte fonts = 0;
    TFonteTamanhoPadrao pitch = TFonteTamanhoPadrao::S10cpp;
    std::u32string text;
};

double CellWidth(const PrintOp& op) { return 60.0 / PitchOf(op.fonts, op.pitch); }

// Pitch selection for a number of characters per inch (before expansion).
std::string PitchCodes(double cpi) {
    if (cpi >= 19.5) return {ESC, 'M', '\x0F'};  // elite condensed, 20 cpi
    if (cpi >= 16.5) return {ESC, 'P', '\x0F'};  // pica condensed, 17 cpi
    if (cpi >= 14.5) return {ESC, 'g', '\x12'};  // 15 cpi
    if (cpi >= 11.5) return {ESC, 'M', '\x12'};  // elite, 12 cpi
    return {ESC, 'P', '\x12'};                   // pica, 10 cpi
}

std::string DefaultPitchCodes(TFonteTamanhoPadrao pitch) {
    if (pitch == TFonteTamanhoPadrao::S05cpp) return PitchCodes(10) + std::string{ESC, 'W', '\x01'};
    return PitchCodes(CharsPerInch(pitch)) + std::string{ESC, 'W', '\x00'};
}

constexpr TTipoFonte kPitchBits = normal | comp12 | comp15 | comp17 | comp20;

std::string FontOn(const Piece& piece) {
    // 5 cpi is pica printed double wide.
    bool fiveCpi = piece.pitch == TFonteTamanhoPadrao::S05cpp && !(piece.fonts & kPitchBits);
    double cpi = fiveCpi ? 10.0 : PitchOf(piece.fonts & ~expandido, piece.pitch);
    std::string out = PitchCodes(cpi);
    bool wide = (piece.fonts & expandido) || fiveCpi;
    out += std::string{ESC, 'W', wide ? '\x01' : '\x00'};
    if (piece.fonts & negrito) out += std::string{ESC, 'E'};
    if (piece.fonts & italico) out += std::string{ESC, '4'};
    if (piece.fonts & sublinhado) out += std::string{ESC, '-', '\x01'};
    return out;
}

std::string FontOff(const Piece& piece, TFonteTamanhoPadrao pagePitch) {
    std::string out;
    if (piece.fonts & negrito) out += std::string{ESC, 'F'};
    if (piece.fonts & italico) out += std::string{ESC, '5'};
    if (piece.fonts & sublinhado) out += std::string{ESC, '-', '\x00'};
    return out + DefaultPitchCodes(pagePitch);
}

// Latin-1 bytes go out as stored; otherwise the job's code page decides.
bool Latin1(const PrintDocument& document) {
    return document.accents == TAcentuacao::Normal || document.codePage == 1252 || document.codePage == 28591;
}

// ESC ( t assigns the table to slot 1 and ESC t 1 selects it: a printer left on
// PC437 would print other letters for ã, õ and the accented capitals.
std::string CharacterTable(const PrintDocument& document) {
    char id = 3, variant = 0;                     // PC850
    if (Latin1(document)) id = 29, variant = 16;  // ISO 8859-1
    else if (document.codePage == 858) id = 44;
    return std::string{ESC, '(', 't', '\x03', '\x00', '\x01', id, variant} + std::string{ESC, 't', '\x01'};
}

// Only what the selected table holds: the rest is replaced, never sent as a code
// that means something else there.
std::string Encode(const std::u32string& text, const PrintDocument& document) {
    if (document.accents == TAcentuacao::SemAcento) return ToAscii(text);
    if (Latin1(document)) return ToLatin1(text);
    if (document.codePage == 858) return ToCp858(text);
    return ToCp850(text);
}

// ESC C n counts up to 127 lines; a longer form is given in whole inches (ESC C 0 n,
// up to 22), and one that is neither cannot be told to the printer.
std::string FormLength(const PrintPage& page) {
    if (page.lines <= 127) return std::string{ESC, 'C', static_cast<char>(std::max(page.lines, 1))};
    const int perInch = page.formLpp == TTamanhoQteLPP::Oito ? 8 : 6;
    if (page.lines % perInch == 0 && page.lines / perInch <= 22)
        return std::string{ESC, 'C', '\0', static_cast<char>(page.lines / perInch)};
    throw PrintError("O formulário de " + std::to_string(page.lines) + " linhas não pode ser enviado à impressora: " +
                         "o comprimento vai até 127 linhas ou até 22 polegadas inteiras.",
                     "form length " + std::to_string(page.lines));
}

// Splits each row's text into pieces, letting later text cover earlier text on
// the paper just as the text grid does.
std::map<int, std::vector<Piece>> Rows(const PrintPage& page) {
    std::map<int, std::vector<Piece>> rows;
    for (const PrintOp& op : page.ops) {
        if (op.kind != PrintOp::Kind::Text || op.row < 1 || op.col < 1) continue;
        std::u32string text = DecodeUtf8(op.text);
        for (char32_t& c : text)
            if (c < 0x20 || c == 0x7F) c = U' ';
        if (text.empty()) continue;
        double x0 = (op.col - 1) * 60.0 / CharsPerInch(op.pitch);
        double w = CellWidth(op);
        double x1 = x0 + w * static_cast<double>(text.size());
        std::vector<Piece>& pieces = rows[op.row];
        std::vector<Piece> kept;
        constexpr double eps = 1e-6;
        for (Piece& old : pieces) {
            Piece tmp{old.x, old.fonts, old.pitch, {}};
            double ow = 60.0 / PitchOf(old.fonts, old.pitch);
            Piece left = tmp, right = tmp;
            bool rightStarted = false;
            for (std::size_t i = 0; i < old.text.size(); ++i) {
                double cx0 = old.x + ow * static_cast<double>(i);
                double cx1 = cx0 + ow;
                if (cx1 <= x0 + eps) {
                    left.text.push_back(old.text[i]);
                } else if (cx0 >= x1 - eps) {
                    if (!rightStarted) {
                        right.x = cx0;
                        rightStarted = true;
                    }
                    right.text.push_back(old.text[i]);
                }
            }
            if (!left.text.empty()) kept.push_back(left);
            if (!right.text.empty()) kept.push_back(right);
        }
        kept.push_back(Piece{x0, op.fonts, op.pitch, text});
        pieces = std::move(kept);
    }
    for (auto& [row, pieces] : rows)
        std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
    return rows;
}

std::string Spacing(TTamanhoQteLPP lpp) {
    return lpp == TTamanhoQteLPP::Oito ? std::string{ESC, '0'} : std::string{ESC, '2'};
}

void RenderPage(const PrintPage& page, const PrintDocument& document, std::string& out) {
    // ESC C counts the length at the spacing in force, so every form is measured
    // at the spacing its lines were counted in before the page's own spacing.
    out += Spacing(page.formLpp);
    out += FormLength(page);
    if (page.lpp != page.formLpp) out += Spacing(page.lpp);
    out += DefaultPitchCodes(page.pitch);
    std::map<int, std::vector<Piece>> rows = Rows(page);
    TTamanhoQteLPP current = page.lpp;
    int last = page.ops.empty() ? 0 : 1;
    if (!rows.empty()) last = std::max(last, rows.rbegin()->first);
    for (int r = 1; r <= last; ++r) {
        TTamanhoQteLPP want = page.SpacingAt(r);
        if (want != current) {
            out += Spacing(want);
            current = want;
        }
        auto it = rows.find(r);
        if (it != rows.end()) {
            for (const Piece& piece : it->second) {
                long pos = std::lround(piece.x);
                out += std::string{ESC, '$', static_cast<char>(pos % 256), static_cast<char>(pos / 256)};
                bool plain = piece.fonts == 0 && piece.pitch == page.pitch;
                if (!plain) out += FontOn(piece);
                out += Encode(piece.text, document);
                if (!plain) out += FontOff(piece, page.pitch);
            }
        }
        out += "\r\n";
    }
    out += "\f";
}

}  // namespace

std::string RenderEscP(const PrintDocument& document) {
    std::string out;
    for (int copy = 0; copy < std::max(document.copies, 1); ++copy) {
        out += std::string{ESC, '@'};
        out += CharacterTable(document);
        for (const PrintPage& page : document.pages) RenderPage(page, document, out);
    }
    return out;
}

}  // namespace print
