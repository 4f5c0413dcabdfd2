/*
 * Gathers the helpers that guides combine to print a closing block from ready texts and to borrow
 * the clerk's memo for a while. A guide takes TextosComuns, completes the texts its form needs and
 * passes them with a map to ImprimeTextosRodape, which adds the page's totals and the date. For
 * the memo, a TMemoGuardado must exist before AnexaObservacaoPedido changes the text, or the
 * changed text is what gets put back.
 */
#include "loadlayouts/guias/SegundoJob.h"

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Guias.sql.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace guias {

// Keeps a reference to the memo, which must outlive this object.
TMemoGuardado::TMemoGuardado(ui::Memo& memo, bool apara)
    : memo_(memo), texto_(apara ? core::Trim(memo.Text()) : memo.Text()), apara_(apara) {}

// Runs on normal exit and while an exception unwinds the stack, so the guide needs no restore code
// of its own.
TMemoGuardado::~TMemoGuardado() { memo_.SetText(apara_ ? core::Trim(texto_) : texto_); }

void AnexaObservacaoPedido(TCorridaGuia& c, bool aparaMemo) {
    const std::string obs = c.w.Q_Relatorio->IsEmpty() ? std::string() : Campo(c.w, "OBSERVACAO_CERTIFICADO");
    // A blank observation leaves the memo exactly as it was, untrimmed even when aparaMemo is set.
    if (core::Trim(obs).empty()) return;
    const std::string memo = c.w.Memo1->Text();
    // Without aparaMemo, blanks at the end of the memo stay in the middle: "A " and "B" give "A"
    // and "B" with two blanks between them, against one when trimmed. Each call appends again, so
    // call it once per guide.
    c.w.Memo1->SetText(core::Trim((aparaMemo ? core::Trim(memo) : memo) + " " + obs));
}

TFaturamento DataFaturamento(TF_CertificadoInspecao& w) {
    // Without a row there is no company to ask.
    if (w.Q_Relatorio->IsEmpty()) return {};
    try {
        auto q = NovaQuery(Guias_sql::DataFaturamento);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(w.Q_Relatorio->FieldByName("CODIGO_EMPRESA")->AsInteger());
        q->Open();
        if (q->IsEmpty()) return {};
        const db::Field* f = q->FieldByName("DATA_FATURAMENTO");
        // A null date still counts as an answer: {true, 0} differs from the {false, 0} of no row
        // or an error, and callers can tell them apart by respondeu.
        return {true, f->IsNull() ? 0 : f->AsDateTime()};
    } catch (const std::exception&) {
        return {};
    }
}

void ImprimeTextosRodape(TCorridaGuia& c, const TMapaRodape& m, const TTextosRodape& t, TFontesRodape f) {
    ImprimeTextosRodape(c.rd, m, t, c.totais, f);
}

void ImprimeTextosRodape(print::TRDprint& rd, const TMapaRodape& m, const TTextosRodape& t, const TotaisPagina& totais,
                         TFontesRodape f) {
    auto imp = [&](TPosicao p, const std::string& texto, print::TTipoFonte fonte) {
        // Same convention as the maps' other users: row 0 or an empty text skips the field.
        if (p.linha > 0 && !texto.empty()) rd.ImpF(p.linha, p.coluna, texto, fonte);
    };
    imp(m.notas, t.notas, print::comp17);
    imp(m.serie, t.serie, print::comp17);
    imp(m.peso, Peso(totais.peso), print::comp17);
    imp(m.quantidade, Quantidade(totais.quantidade, ",0.00", t.larguraQuantidade), print::comp17);
    imp(m.graus, t.graus, print::comp17);
    imp(m.pontoEmbarque, t.pontoEmbarque, f.meio);
    imp(m.remetente, t.remetente, f.meio);
    imp(m.marca, t.marca, f.meio);
    imp(m.consignatario, t.consignatario, f.meio);
    imp(m.origem, t.origem, f.meio);
    imp(m.embarcador, t.embarcador, f.meio);
    imp(m.transporte, t.transporte, f.meio);
    imp(m.destino, t.destino, f.meio);
    imp(m.horaLacre, t.horaLacre, f.meio);
    imp(m.numeroLacre, t.numeroLacre, f.meio);
    imp(m.vias, t.vias, print::comp17);
    imp(m.local, t.local, f.local);
    // The date fields are never empty texts, so only row 0 in the map omits them; t.data has to be
    // set before the call.
    imp(m.dia, core::FormatDateTime("dd", t.data), f.data);
    imp(m.mes, MesExtenso(DecodificaDataHora(t.data).Mes), f.data);
    imp(m.ano, core::FormatDateTime(t.formatoAno, t.data), f.data);
}

// Leaves graus, pontoEmbarque, remetente, marca, origem, embarcador, transporte, vias and local
// empty, so they print nothing until the guide fills them.
TTextosRodape TextosComuns(TCorridaGuia& c) {
    TF_CertificadoInspecao& w = c.w;
    TTextosRodape t;
    t.notas = Campo(w, "NOTAS");
    t.serie = w.edSerie->Text();
    t.consignatario = w.ImprimeDiversos ? "DIVERSOS" : c.doc.consignatario;
    t.destino = w.ImprimeDiversos ? "DIVERSOS" : Campo(w, "DESTINO");
    t.horaLacre = HoraLacre(w);
    // The fixed separator keeps this text from being empty, so it prints even when both report
    // fields are blank.
    t.numeroLacre = Campo(w, "NUMERO_LACRE") + " / S.I.F " + Campo(w, "SIF");
    t.data = c.doc.data;
    return t;
}

std::string HoraLacreSempre(TF_CertificadoInspecao& w) {
    // TimeOf drops the day, leaving only the clock time to format.
    return core::FormatDateTime(core::Settings().LongTimeFormat, core::TimeOf(w.TervanDateTimeEdit3->Time()));
}

std::string SeDesdobrado(TF_CertificadoInspecao& w, const ui::Edit* edit, std::string valor) {
    // The edit is read only when the box is ticked, so the pointer must be valid in that case.
    return w.CheckBox2->Checked() && !edit->Text().empty() ? edit->Text() : std::move(valor);
}

}  // namespace guias
