#pragma once
// What the load transit guides share beyond the frame: places on the form, the values a
// closing block takes from the window's edits and the report's current row, and the
// observation texts the guides cut into rows.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DateTime.h"

class TF_CertificadoInspecao;
namespace ui {
class Edit;
class Memo;
}  // namespace ui

namespace guias {

// A place on the form; a row of 0 leaves the field out.
struct TPosicao {
    int linha = 0, coluna = 0;
};

// The report's current row (its last one once the report is past its end).
std::string Campo(TF_CertificadoInspecao& w, const char* nome);
// The edit's text when it is not blank after trimming, else the value given.
std::string DigitadoOu(const ui::Edit* edit, std::string valor);
// With the transfer split ticked the edit's text, even empty; else the report column.
std::string DigitadoOuRelatorio(TF_CertificadoInspecao& w, const ui::Edit* edit, const char* coluna);

bool MetodoC();
// ",0.000" right-justified to 15.
std::string Peso(double valor);
// The mask given, right-justified to the width given.
std::string Quantidade(double valor, std::string_view mascara, int largura);
// The typed notes range when the edit holds anything, else the report's NOTAS.
std::string Notas(TF_CertificadoInspecao& w);
// The typed consignee when the edit holds anything (blanks too), else "DIVERSOS" when
// the document goes to several, else the value given.
std::string Consignatario(TF_CertificadoInspecao& w, const std::string& documento);
// The same for the destination, the report's DESTINO last.
std::string Destino(TF_CertificadoInspecao& w);
// The seal time in the long time format; empty when none was set.
std::string HoraLacre(TF_CertificadoInspecao& w);
// The copies "00"; empty when `soPositivo` and the edit holds no more than 0.
std::string Vias(TF_CertificadoInspecao& w, bool soPositivo);
// The plant of origin: ESTABELECIMENTO_ORIGEM when not empty, else MARCA " - S.I.F " SIF.
std::string OrigemRelatorio(TF_CertificadoInspecao& w);
// The typed issue date when it is set, else today.
core::TDateTime DataDigitadaOuHoje(TF_CertificadoInspecao& w);

// The text cut to its first `largura` characters, asterisks after them up to `largura`.
std::string ComAsteriscos(std::string_view texto, int largura);
// The general observation, the memo and the order's observation (DBMemo1), each trimmed,
// joined without a blank and made one line; "OBS: " in front when anything is left.
std::string ObservacaoGeral(TF_CertificadoInspecao& w);

// The memo's width in characters: its pixels over the 7 of a Courier New 8 character; a
// memo laid out by nothing (no width) is its box's, 490 pixels less the frames.
int ColunasMemo(const ui::Memo& m);
// The memo's lines as the control shows them: each line of its text wrapped at its width,
// after the last blank that fits (the blank dropped), a word longer than a line cut.
std::vector<std::string> LinhasDoMemo(const ui::Memo& m);
// Keeps the memo's first `linhas` shown lines.
void MantemLinhasMemo(ui::Memo& m, int linhas);

}  // namespace guias
