// Lotavia's guide on the second job, set to 68 lines at 8 lpi and 17 cpi: nineteen item
// lines from row 19, the memo's lines justified to 74 under a row of asterisks, and the
// closing block on rows 39 to 54 with the firm's own name and inspection number; the
// guide dated as typed, else by the company's billing date.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/SegundoJob.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace guias {
namespace {

// graus gets no place here, unlike on most of the other forms' maps, so it stays at the struct's
// default.
constexpr TMapaRodape kLotavia{
    .notas = {39, 19},
    .serie = {39, 56},
    .peso = {39, 73},
    .quantidade = {39, 95},
    .pontoEmbarque = {42, 23},
    .remetente = {42, 84},
    .marca = {44, 23},
    .consignatario = {44, 88},
    .origem = {46, 33},
    .embarcador = {46, 88},
    .transporte = {48, 26},
    .destino = {48, 84},
    .horaLacre = {50, 23},
    .numeroLacre = {50, 84},
    .vias = {51, 71},
    .local = {54, 66},
    .dia = {54, 97},
    .mes = {54, 107},
    .ano = {54, 127},
};

// Starts from the texts common to the guides and overrides what this form words differently, so an
// assignment here must come after TextosComuns or it would be lost.
void RodapeLotavia(TCorridaGuia& c) {
    TF_CertificadoInspecao& w = c.w;
    TTextosRodape t = TextosComuns(c);
    t.larguraQuantidade = 10;
    t.pontoEmbarque = Campo(w, "PONTO_EMBARQUE");
    t.remetente = c.doc.remetente;
    t.marca = "LOTAVIA";
    t.origem = "S.I.F.: 7248";
    t.embarcador = c.doc.embarcador;
    t.transporte = Campo(w, "MEIO_TRANSPORTE");
    // An empty seal number in the report also clears whatever TextosComuns put in that text.
    if (Campo(w, "NUMERO_LACRE").empty()) t.numeroLacre.clear();
    t.vias = Vias(w, false);
    // The day stands on the same row at column 97, and the cut to 20 characters limits how far a
    // long city reaches towards it.
    t.local = core::Copy(Campo(w, "CIDADE"), 1, 20);
    t.formatoAno = "yyyy";
    ImprimeTextosRodape(c, kLotavia, t, {.meio = print::comp20, .local = print::comp17, .data = print::comp17});
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoLotavia(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    // The band covers rows 19 to 37, which leaves row 38 free before the closing block opens on
    // row 39.
    TGuiaCompacta g{.primeira = 19,
                    .linhasPagina = 19,
                    .item = {4, 73, 95, 115},
                    .colunaQuantidade = "NUMERO_VOLUMES",
                    .colunaNatureza = "EMBALAGEM",
                    .job = 2,
                    .carimba = false,
                    .consignatario = TConsignatarioDocumento::Digitado};
    // The page setup goes to RDprint2 because the guide runs with job = 2; changing one without
    // the other would format a job that is not printed.
    g.antes = [](TF_CertificadoInspecao& j) {
        j.RDprint2.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp);
        j.RDprint2.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
        j.RDprint2.SetTamanhoQteLinhas(68);
    };
    g.inicio = [](TCorridaGuia& c) {
        AnexaObservacaoPedido(c, false);
        const core::TDateTime digitada = c.w.edit_data_emissao->Date();
        // A date value of zero means nothing was typed, so only a positive one wins over the
        // billing date.
        if (digitada > 0) c.doc.data = digitada;
        else {
            const TFaturamento f = DataFaturamento(c.w);
            // Today is the last resort, used when the billing lookup did not answer or answered
            // without a date.
            c.doc.data = f.respondeu && f.data > 0 ? f.data : core::Date();
        }
    };
    g.observacao = [](TCorridaGuia& c) {
        LinhasMemoJustificadas(c, {.colunaAsteriscos = 2, .asteriscos = 78, .colunaObs = 4, .colunaLinha = 8});
    };
    g.rodape = RodapeLotavia;
    // Both flags live on the window and outlast this run, so they are cleared at the end to keep
    // the next print from starting with this guide's values.
    g.fim = [](TCorridaGuia& c) {
        c.w.ImprimeDiversos = false;
        c.w.ChecouDiversos = false;
    };
    // Must stay a named local declared before the call: it then lives for the whole print and is
    // destroyed only when the function returns.
    TMemoGuardado memo(*w.Memo1, true);
    ImprimeGuiaCompacta(w, g);
}
