/*
 * Translates colours, fonts, accelerator texts and caret positions between the model and Qt, with
 * no state kept between calls. The two caret functions walk the model's text in opposite
 * directions and count in step with ModelToQtText, so a change to line break handling in one has
 * to be made in all three.
 */
#include "platform/ui_qt/Convert.h"

#include <QFontDatabase>

namespace ui_qt {

bool ToQColor(ui::TColor c, QColor& out) {
    if (ui::IsSystemColor(c) || c == ui::clNone || c == ui::clDefault) return false;
    // Red lies in the low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
    const auto v = std::uint32_t(c);
    out = QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    return true;
}

QFont ToQFont(const ui::TFont& font, const QFont& base) {
    QFont f = base;
    // The classic faces are not on a Linux desktop; the default face stands in, and the
    // desktop's fixed-pitch face for a fixed-pitch one (its columns must stay aligned).
    if (!font.Name.empty() && QFontDatabase::hasFamily(Q(font.Name))) {
        f.setFamily(Q(font.Name));
    } else if (font.Name == "Courier New" || font.Name == "Courier" || font.Name == "Lucida Console" ||
               font.Name == "Consolas" || font.Name == "Fixedsys") {
        f.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        f.setFixedPitch(true);
        f.setStyleHint(QFont::Monospace);
    }
    // A size of zero or less keeps the base font's size.
    if (font.Size > 0) f.setPointSize(font.Size);
    f.setBold(font.Style & ui::fsBold);
    f.setItalic(font.Style & ui::fsItalic);
    f.setUnderline(font.Style & ui::fsUnderline);
    f.setStrikeOut(font.Style & ui::fsStrikeOut);
    return f;
}

QString StripAccel(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A lone "&" at the very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;  // "&&" keeps the second, "&x" keeps x
        }
        out += text[i];
    }
    return out;
}

QString ModelToQtText(const std::string& text) {
    QString q = Q(text);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return q;
}

int ModelToQtPos(const std::string& modelText, int pos) {
    const std::u32string u = ui::ToUtf32(modelText);
    int q = 0;
    for (int i = 0; i < pos && i < int(u.size()); ++i) {
        // The "\r" of a pair counts nothing and its "\n" counts one: in "a\r\nb", position 3
        // becomes 2.
        if (u[size_t(i)] == U'\r' && i + 1 < int(u.size()) && u[size_t(i) + 1] == U'\n') continue;
        q += u[size_t(i)] > 0xFFFF ? 2 : 1;
    }
    return q;
}

int QtToModelPos(const std::string& modelText, int qtPos) {
    const std::u32string u = ui::ToUtf32(modelText);
    int q = 0, i = 0;
    while (i < int(u.size()) && q < qtPos) {
        if (u[size_t(i)] == U'\r' && i + 1 < int(u.size()) && u[size_t(i) + 1] == U'\n') {
            // Both characters are passed at once, so the result never falls inside a pair.
            i += 2;
            q += 1;
            continue;
        }
        q += u[size_t(i)] > 0xFFFF ? 2 : 1;
        ++i;
    }
    return i;
}

}  // namespace ui_qt
