// Astrelo's guide on the second job at 17 cpi: ten item lines from row 14, the memo's
// lines cut to 72 under a row of asterisks, and the closing block on rows 24 to 35, the
// firm's line its name and inspection number unless the transfer split types another.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

constexpr TMapaRodape kAstrelo{
    .notas = {24, 25},
    .serie = {24, 52},
    .peso = {24, 70},
    .quantidade = {24, 90},
    .graus = {24, 110},
    .pontoEmbarque = {27, 31},
    .remetente = {27, 90},
    .marca = {28, 25},
    .consignatario = {28, 90},
    .origem = {29, 35},
    .embarcador = {29, 90},
    .transporte = {30, 50},
    .destino = {30, 90},
    .horaLacre = {31, 39},
    .numeroLacre = {31, 90},
    .vias = {32, 80},
    .local = {35, 33},
    .dia = {35, 88},
    .mes = {35, 99},
    .ano = {35, 126},
};

void RodapeAstrelo(TCorridaGuia& c) {
    TF_CertificadoInspecao& w = c.w;
    TTextosRodape t = TextosComuns(c);
    t.graus = "Temp.: " + w.edGrau1->Text() + " " + w.edGrau2->Text();
    t.pontoEmbarque = core::Copy(SeDesdobrado(w, w.edtPontoEmbarque, Campo(w, "PONTO_EMBARQUE")), 1, 21);
    t.remetente = SeDesdobrado(w, w.edtRemetente, Campo(w, "REMETENTE"));
    t.marca = SeDesdobrado(w, w.edtMarca, "ASTRELO - S.I.F.: 6157");
    t.origem = SeDesdobrado(w, w.edtEstabelecimentoOrigem, Campo(w, "ESTABELECIMENTO_ORIGEM"));
    t.embarcador = SeDesdobrado(w, w.edtEmbarcador, Campo(w, "EMBARCADOR"));
    t.transporte = Campo(w, "PLACA_VEICULO");
    t.vias = w.edVias->Text();
    t.local = AlinhaDireita(w.Q_Empresa->FieldByName("CIDADE")->AsString(), 30);
    ImprimeTextosRodape(c, kAstrelo, t, {});
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoAstrelo(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    TGuiaCompacta g{.primeira = 14, .linhasPagina = 10, .item = {6, 70, 90, 110}, .job = 2, .carimba = false};
    g.antes = [](TF_CertificadoInspecao& j) { j.RDprint2.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp); };
    g.inicio = [](TCorridaGuia& c) {
        AnexaObservacaoPedido(c, true);
        // The company's billing date only tells whether the company bills: when it answers,
        // the guide carries the first invoice's issue date, else today.
        c.doc.data =
            DataFaturamento(c.w).respondeu ? c.w.Q_Relatorio->FieldByName("DATA_EMISSAO")->AsDateTime() : core::Date();
    };
    g.observacao = [](TCorridaGuia& c) {
        LinhasMemoJustificadas(c, {.colunaAsteriscos = 6,
                                   .asteriscos = 74,
                                   .colunaObs = 6,
                                   .colunaLinha = 12,
                                   .largura = 72,
                                   .justifica = false});
    };
    g.rodape = RodapeAstrelo;
    TMemoGuardado memo(*w.Memo1, false);
    ImprimeGuiaCompacta(w, g);
}
