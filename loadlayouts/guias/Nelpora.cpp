// Nelpora's guide on the second job over its own report (ReabreRelatorioNelpora): fifteen
// item lines from row 12, the observation in pieces of 126 ("*" first, then "Obs:" and the
// memo) where its rows still fit at the foot of a page, and again after the last item; the
// transfer split's edits on the block when ticked; "PIRELNA" ships as company 3.
#include <string>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/FormaNelpora.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Guias.sql.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace guias {

namespace {

void ReabreRelatorioNelpora(db::Query& q) { ReabreRelatorio(q, Guias_sql::RelatorioNelpora); }

// The observation of a run: "*" x 126, "Obs:" and the trimmed memo, and its count of
// pieces (none for an empty memo).
struct TObservacaoNelpora {
    std::string memo, texto;
    int pedacos = 0;
    void Monta() { texto = ReplicaTexto("*", kPedacoNelpora) + "Obs:" + memo; }
};

void RodapeNelpora(TCorridaGuia& c) {
    TF_CertificadoInspecao& w = c.w;
    const bool desdobrado = w.CheckBox2->Checked();
    TTextosRodape t = TextosComuns(c);
    t.graus = w.edGrau1->Text() + " " + w.edGrau2->Text();
    t.pontoEmbarque = DigitadoOuRelatorio(w, w.edtPontoEmbarque, "PONTO_EMBARQUE");
    t.remetente = desdobrado ? w.edtRemetente->Text() : c.doc.remetente;
    t.marca = "CARIMBO OFICIAL";
    t.origem = desdobrado ? w.edtEstabelecimentoOrigem->Text() : OrigemOuSif(w);
    t.embarcador = desdobrado ? w.edtEmbarcador->Text() : c.doc.embarcador;
    t.transporte = Campo(w, "MEIO_TRANSPORTE");
    t.horaLacre = HoraLacreSempre(w);
    t.vias = Vias(w, true);
    t.local = Campo(w, "CIDADE");
    t.formatoAno = "yyyy";
    TMapaRodape m = kFormaNelpora;
    if (w.ImprimeDiversos) m.destino.coluna = kColunaDestinoDiversos;
    ImprimeTextosRodape(c, m, t, {.meio = print::comp17, .local = print::comp17, .data = print::normal});
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoNelpora(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    TObservacaoNelpora obs;
    obs.memo = core::Trim(w.Memo1->Text());
    obs.Monta();
    obs.pedacos = obs.memo.empty() ? 0 : (core::Length(obs.texto) + kPedacoNelpora - 1) / kPedacoNelpora;
    TGuiaCompacta g{.primeira = kPrimeiraNelpora,
                    .linhasPagina = kLinhasNelpora,
                    .item = kItemNelpora,
                    .job = 2,
                    .carimba = false,
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.antes = [](TF_CertificadoInspecao& j) { ReabreRelatorioNelpora(*j.Q_Relatorio); };
    g.inicio = RemetentePirelna;
    // The observation's rows fit exactly at the foot of the page: they close it.
    g.aposLinha = [&obs](TCorridaGuia& c) {
        if (obs.pedacos == 0 || kLinhasNelpora - obs.pedacos != c.linha - kPrimeiraNelpora) return;
        while (core::Length(obs.texto) > 1) PedacoNelpora(c.rd, c.linha++, obs.texto);
        obs.Monta();
    };
    g.observacao = [&obs](TCorridaGuia& c) {
        const int usadas = c.linha - kPrimeiraNelpora;
        if (obs.memo.empty() && usadas < kLinhasNelpora && c.linha != kPrimeiraNelpora) {
            c.Imp(c.linha, 5, ReplicaCaractere(U'*', 74), print::normal);
            ++c.linha;
        }
        // What is left of the text past the form's rows is lost.
        while (core::Length(obs.memo) >= 2 && c.linha - kPrimeiraNelpora < kLinhasNelpora)
            PedacoNelpora(c.rd, c.linha++, obs.texto);
    };
    g.rodape = RodapeNelpora;
    ImprimeGuiaCompacta(w, g);
}
