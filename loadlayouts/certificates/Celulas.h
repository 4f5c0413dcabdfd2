#pragma once
// What the pre-printed certificate forms of one page kind share: a place by row and
// column, the window's typed values that replace the report's, the seal time, the copies
// and the date parts of a lower block.
#include <string>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/print/RDprint.h"
#include "shell/GlobalTexto.h"

namespace certificados {

// A place on the form; a row of 0 is a slot the form does not have.
struct TCelula {
    int linha = 0, coluna = 0;
};

// Prints a text at a place the form has; an empty text prints nothing.
inline void Imprime(print::TRDprint& rd, TCelula c, const std::string& texto, print::TTipoFonte fonte = print::comp17) {
    if (c.linha > 0 && !texto.empty()) rd.ImpF(c.linha, c.coluna, texto, fonte);
}

// A column of the report's current row; a report without rows gives "" (its lower block
// still prints).
inline std::string Campo(TF_CertificadoInspecao& w, const char* nome) {
    db::Query& q = *w.Q_Relatorio;
    return q.IsEmpty() ? std::string() : q.FieldByName(nome)->AsString();
}
inline double Numero(TF_CertificadoInspecao& w, const char* nome) {
    db::Query& q = *w.Q_Relatorio;
    return q.IsEmpty() ? 0.0 : q.FieldByName(nome)->AsFloat();
}

// The typed text when it is not blank, else the value given.
inline std::string DigitadoOu(const ui::Edit* edit, std::string valor) {
    return core::Trim(edit->Text()).empty() ? std::move(valor) : edit->Text();
}

// The seal time in the long time format; nothing when no time is typed.
inline std::string HoraLacre(TF_CertificadoInspecao& w) {
    const core::TDateTime hora = core::TimeOf(w.TervanDateTimeEdit3->Time());
    return hora != 0 ? core::FormatDateTime(core::Settings().LongTimeFormat, hora) : std::string();
}

// The copies in two digits; nothing when none is typed, unless the form always has them.
inline std::string Vias(TF_CertificadoInspecao& w, bool sempre = false) {
    const double vias = w.edVias->Value();
    return sempre || vias > 0 ? core::FormatFloat("00", vias) : std::string();
}

inline std::string Graus(TF_CertificadoInspecao& w) { return w.edGrau1->Text() + " " + w.edGrau2->Text(); }

// The typed issue date, or the one given.
inline core::TDateTime DataDigitadaOu(TF_CertificadoInspecao& w, core::TDateTime outra) {
    const core::TDateTime digitada = w.edit_data_emissao->Date();
    return digitada > 0 ? digitada : outra;
}

inline std::string Dia(core::TDateTime data) { return core::FormatDateTime("dd", data); }
inline std::string Mes(core::TDateTime data) { return MesExtenso(DecodificaDataHora(data).Mes); }

// A weight or quantity in its mask, right-justified to the width.
inline std::string Alinhado(const char* mascara, double valor, int largura) {
    return AlinhaDireita(core::FormatFloat(mascara, valor), largura);
}

}  // namespace certificados
