/*
 * Settles which value a guide prints when the window's edits and the report both offer one, and
 * cuts observation texts into rows. Nothing is kept between calls: report values come from the row
 * current at that moment, so the same call can differ after the report moves. Some choices trim
 * the edit before testing it and others do not, so an edit holding only blanks counts as typed in
 * the latter.
 */
#include "loadlayouts/guias/Comum.h"

#include <algorithm>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/StringList.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace guias {

std::string Campo(TF_CertificadoInspecao& w, const char* nome) { return w.Q_Relatorio->FieldByName(nome)->AsString(); }

std::string DigitadoOu(const ui::Edit* edit, std::string valor) {
    // Only the test trims; the text returned keeps its outer blanks.
    return core::Trim(edit->Text()).empty() ? std::move(valor) : edit->Text();
}

std::string DigitadoOuRelatorio(TF_CertificadoInspecao& w, const ui::Edit* edit, const char* coluna) {
    return w.CheckBox2->Checked() ? edit->Text() : Campo(w, coluna);
}

bool MetodoC() {
    // A null setting counts as not METODO_C.
    const Variant metodo = LeConfiguracao("calculo_faturamento");
    return !metodo.IsNull() && metodo.AsString() == "METODO_C";
}

std::string Peso(double valor) { return AlinhaDireita(core::FormatFloat(",0.000", valor), 15); }

std::string Quantidade(double valor, std::string_view mascara, int largura) {
    return AlinhaDireita(core::FormatFloat(mascara, valor), largura);
}

std::string Notas(TF_CertificadoInspecao& w) {
    const std::string digitadas = w.edit_notas->Text();
    return !digitadas.empty() ? digitadas : Campo(w, "NOTAS");
}

std::string Consignatario(TF_CertificadoInspecao& w, const std::string& documento) {
    // What was typed wins even when the document goes to several.
    if (!w.edit_consignatario->Text().empty()) return w.edit_consignatario->Text();
    return w.ImprimeDiversos ? "DIVERSOS" : documento;
}

std::string Destino(TF_CertificadoInspecao& w) {
    if (!w.edit_destino->Text().empty()) return w.edit_destino->Text();
    return w.ImprimeDiversos ? "DIVERSOS" : Campo(w, "DESTINO");
}

std::string HoraLacre(TF_CertificadoInspecao& w) {
    // Only the time of day counts, so 0, which is also midnight, stands for unset.
    const core::TDateTime hora = core::TimeOf(w.TervanDateTimeEdit3->Time());
    return hora != 0 ? core::FormatDateTime(core::Settings().LongTimeFormat, hora) : std::string();
}

std::string Vias(TF_CertificadoInspecao& w, bool soPositivo) {
    const double vias = w.edVias->Value();
    if (soPositivo && vias <= 0) return {};
    return core::FormatFloat("00", vias);
}

std::string OrigemRelatorio(TF_CertificadoInspecao& w) {
    const std::string origem = Campo(w, "ESTABELECIMENTO_ORIGEM");
    return !origem.empty() ? origem : Campo(w, "MARCA") + " - S.I.F " + Campo(w, "SIF");
}

core::TDateTime DataDigitadaOuHoje(TF_CertificadoInspecao& w) {
    const core::TDateTime digitada = w.edit_data_emissao->Date();
    return digitada > 0 ? digitada : core::Date();
}

std::string ComAsteriscos(std::string_view texto, int largura) {
    const std::string pedaco = core::Copy(texto, 1, largura);
    // A piece that already fills the width gets no asterisks.
    return pedaco + ReplicaCaractere(U'*', largura - core::Length(pedaco));
}

std::string ObservacaoGeral(TF_CertificadoInspecao& w) {
    const std::string juntas =
        JuntaLinhas(core::Trim(w.edObsGeral->Text()) + core::Trim(w.Memo1->Text()) + core::Trim(w.DBMemo1->Text()));
    return core::Trim(juntas).empty() ? juntas : "OBS: " + juntas;
}

// Whole columns only: the fallback gives 476 / 7 = 68.
int ColunasMemo(const ui::Memo& m) { return (m.Width() > 0 ? m.Width() : 476) / 7; }

std::vector<std::string> LinhasDoMemo(const ui::Memo& m) {
    // At least 1, since with a width of 0 the loop below would never shorten the rest.
    const int largura = std::max(1, ColunasMemo(m));
    std::vector<std::string> linhas;
    ui::Memo& memo = const_cast<ui::Memo&>(m);
    for (const std::string& linha : memo.Lines()) {
        std::string resto = linha;
        while (core::Length(resto) > largura) {
            int corte = 0;  // the blank (1-based) the words before it fit
            // Starts one past the width, because a blank there lets a full line stand: at width
            // 10, "abcdefghij klm" gives "abcdefghij" and "klm". Stopping at 2 keeps a leading
            // blank from producing an empty piece.
            for (int i = largura + 1; i >= 2 && corte == 0; --i)
                if (core::Copy(resto, i, 1) == " ") corte = i;
            if (corte == 0) {
                // No blank to drop here, so no character is lost: 25 letters at width 10 give 10,
                // 10 and 5.
                linhas.push_back(core::Copy(resto, 1, largura));
                resto = core::Copy(resto, largura + 1, core::Length(resto));
            } else {
                linhas.push_back(core::Copy(resto, 1, corte - 1));
                resto = core::Copy(resto, corte + 1, core::Length(resto));
            }
        }
        // Also keeps an empty line of the memo as an empty row.
        linhas.push_back(resto);
    }
    return linhas;
}

void MantemLinhasMemo(ui::Memo& m, int linhas) {
    std::vector<std::string> mostradas = LinhasDoMemo(m);
    // A memo that already fits keeps its text untouched; otherwise the wrapped rows become real
    // lines of the new text.
    if (static_cast<int>(mostradas.size()) <= linhas) return;
    core::StringList mantidas;
    for (int i = 0; i < linhas; ++i) mantidas.Add(mostradas[static_cast<std::size_t>(i)]);
    std::string texto = mantidas.Text();
    // The last kept line ends the text, as the control's deleted lines leave it.
    if (texto.size() >= 2) texto.resize(texto.size() - 2);
    m.SetText(texto);
}

}  // namespace guias
