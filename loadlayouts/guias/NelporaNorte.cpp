// Nelpora north's guide on the second job over the host's report: twelve item lines from
// row 11; after the items the memo filled with " X" and cut to its first 8 lines, each
// justified to 74 (the fill stays in the clerk's memo); the closing block on rows 24 to
// 34, dated today.
#include "loadlayouts/RotinasCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

constexpr int kPrimeiraNorte = 11;

constexpr TMapaRodape kNorte{
    .notas = {24, 22},
    .serie = {24, 52},
    .peso = {24, 76},
    .quantidade = {24, 96},
    .graus = {24, 116},
    .remetente = {26, 86},
    .consignatario = {27, 86},
    .origem = {28, 30},
    .embarcador = {28, 86},
    .transporte = {29, 28},
    .destino = {29, 86},
    .horaLacre = {30, 30},
    .numeroLacre = {30, 86},
    .vias = {31, 61},
    .dia = {34, 78},
    .mes = {34, 88},
    .ano = {34, 128},
};

void RodapeNorte(TCorridaGuia& c) {
    TF_CertificadoInspecao& w = c.w;
    TTextosRodape t = TextosComuns(c);
    t.larguraQuantidade = 10;
    t.graus = w.edGrau1->Text() + " " + w.edGrau2->Text();
    t.remetente = Campo(w, "REMETENTE");
    t.origem = Campo(w, "ESTABELECIMENTO_ORIGEM");
    t.embarcador = Campo(w, "EMBARCADOR");
    t.transporte = Campo(w, "MEIO_TRANSPORTE");
    t.horaLacre = HoraLacreSempre(w);
    t.vias = Vias(w, false);
    t.data = core::Date();
    ImprimeTextosRodape(c, kNorte, t, {});
}

void ObservacaoNorte(TCorridaGuia& c) {
    ui::Memo& memo = *c.w.Memo1;
    if (!LinhasDoMemo(memo).empty() || !c.Cheia()) {
        if (c.Cheia()) c.FechaPagina();
        if (c.linha != kPrimeiraNorte) {
            c.Imp(c.linha, 9, ReplicaCaractere(U'*', 74), print::normal);
            ++c.linha;
        }
    }
    memo.SetText(core::Trim(memo.Text()) + ReplicaTexto(" X", 584));
    MantemLinhasMemo(memo, 8);
    const std::vector<std::string> linhas = LinhasDoMemo(memo);
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        if (c.Cheia()) c.FechaPagina();
        // The line prints where the label did, as the form has it.
        if (i == 0 || c.linha == kPrimeiraNorte) c.Imp(c.linha, 9, "OBS:", print::normal);
        c.Imp(c.linha, 9, " " + JustificaTexto(linhas[i], 74), print::normal);
        ++c.linha;
    }
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoNelporaNorte(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{
        .primeira = kPrimeiraNorte, .linhasPagina = 12, .item = {9, 76, 97, 110}, .job = 2, .carimba = false};
    g.observacao = ObservacaoNorte;
    g.rodape = RodapeNorte;
    ImprimeGuiaCompacta(*Form, g);
}
