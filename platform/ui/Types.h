#pragma once
// Small value types shared by every control: keys, shift states, shortcuts,
// modal results, colours, fonts, alignments and cursors. The numeric values are
// the classic ones, because the windows compare keys and results by number
// (Enter = 13, F3 = 114, Yes = 6).

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

using Char = char32_t;  // one typed character (a key press carries a code point)

// ---- keys --------------------------------------------------------------------
using Word = std::uint16_t;

inline constexpr Word VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
                      VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
                      VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
                      VK_F1 = 112, VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118,
                      VK_F8 = 119, VK_F9 = 120, VK_F10 = 121, VK_F11 = 122, VK_F12 = 123;

enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssDouble = 32 };
using ShiftState = unsigned;  // an OR of ShiftFlag

// A shortcut is a key code with the modifier bits above it.
using TShortCut = std::uint16_t;
inline constexpr TShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000, scNone = 0;

TShortCut ShortCut(Word key, ShiftState shift);
void ShortCutToKey(TShortCut sc, Word& key, ShiftState& shift);
// "Ctrl+S", "Esc", "Alt+Enter", "F9", "Ctrl+Del"; an unknown text gives scNone.
TShortCut TextToShortCut(std::string_view text);
std::string ShortCutToText(TShortCut sc);

// The key code a typed character arrives with (letters and digits as upper-case VKs).
Word CharToVirtualKey(Char ch);

// ---- modal results and message-box codes -------------------------------------
using TModalResult = int;
inline constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                              mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;

// ---- colours ------------------------------------------------------------------
// 0x00BBGGRR like the classic TColor; system colours have the high byte 0xFF.
using TColor = std::int32_t;
constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }
inline constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                        clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                        clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                        clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                        clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
inline constexpr TColor clScrollBar = TColor(0xFF000000), clBackground = TColor(0xFF000001),
                        clActiveCaption = TColor(0xFF000002), clMenu = TColor(0xFF000004),
                        clWindow = TColor(0xFF000005), clWindowFrame = TColor(0xFF000006),
                        clMenuText = TColor(0xFF000007), clWindowText = TColor(0xFF000008),
                        clHighlight = TColor(0xFF00000D), clHighlightText = TColor(0xFF00000E),
                        clBtnFace = TColor(0xFF00000F), clBtnShadow = TColor(0xFF000010),
                        clGrayText = TColor(0xFF000011), clBtnText = TColor(0xFF000012),
                        clInfoText = TColor(0xFF000017), clInfoBk = TColor(0xFF000018), clNone = 0x1FFFFFFF,
                        clDefault = 0x20000000;
constexpr bool IsSystemColor(TColor c) { return (std::uint32_t(c) & 0xFF000000u) == 0xFF000000u; }

// ---- fonts ----------------------------------------------------------------------
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = unsigned;

struct TFont {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    TColor Color = clWindowText;
    FontStyles Style = 0;
    bool operator==(const TFont&) const = default;
};

// ---- layout ----------------------------------------------------------------------
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TCursor { crDefault, crArrow, crHourGlass, crSQLWait, crNo, crHandPoint, crIBeam };
enum class TCharCase { ecNormal, ecUpperCase, ecLowerCase };
enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// UTF-8 <-> code points, for caret arithmetic in edits.
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(Char ch);

}  // namespace ui
