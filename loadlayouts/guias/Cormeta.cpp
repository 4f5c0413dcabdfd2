// Cormeta's guide: 21 item lines from row 15, each item's production and validity dates
// under it when asked, the memo joined in lines of 150 filled with asterisks, and its own
// closing block; "CONTINUA..." on every page that goes on.
#include <string>

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"
#include "platform/core/Text.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalTexto.h"

namespace guias {
namespace {

constexpr TMapaRodape kCormeta{
    .notas = {38, 20},
    .serie = {38, 78},
    .peso = {38, 93},
    .graus = {38, 130},
    .pontoEmbarque = {41, 29},
    .remetente = {41, 96},
    .marca = {42, 28},
    .consignatario = {42, 98},
    .origem = {43, 35},
    .embarcador = {43, 95},
    .transporte = {44, 28},
    .destino = {44, 93},
    .horaLacre = {45, 43},
    .numeroLacre = {46, 25},
    .vias = {47, 94},
    .local = {51, 67},
    .dia = {51, 115},
    .mes = {51, 124},
    .ano = {51, 152},
};

void RodapeCormeta(TCorridaGuia& c) {
    ImprimeRodape(c, kCormeta,
                  {.somaCol = true,
                   .origem = TOrigemGuia::SoMetodoC,
                   .transporte = TTransporteGuia::MeioTransporte,
                   .reabreSif = true,
                   .formatoAno = "yyyy"},
                  c.totais.peso, 0);
}

// Cormeta's band: 21 item lines from row 15, 22 rows for the observation and its fill.
constexpr int kCormetaItens = 21, kCormetaBanda = 22, kCormetaLargura = 150;

void FechaCormetaSeCheia(TCorridaGuia& c) {
    if (c.linha - c.g.primeira == kCormetaBanda) c.FechaPagina();
}

// The production and validity dates under the item, when the clerk asks for them.
void ValidadeCormeta(TCorridaGuia& c) {
    const std::string validade = core::Trim(Campo(c.w, "producao_validade_produto"));
    if (validade.empty() || !c.w.CheckBox1->Checked()) return;
    ++c.linha;
    c.Imp(c.linha, 7, ComAsteriscos(validade, kCormetaLargura));
}

void ObservacaoCormeta(TCorridaGuia& c) {
    std::string texto = JuntaLinhas(core::Trim(c.w.Memo1->Text()));
    if (!core::Trim(texto).empty()) texto = "OBS: " + texto;
    while (!texto.empty()) {
        FechaCormetaSeCheia(c);
        c.Imp(c.linha, 7, ComAsteriscos(texto, kCormetaLargura));
        texto = core::Copy(texto, kCormetaLargura + 1, core::Length(texto));
        ++c.linha;
    }
    while (c.linha - c.g.primeira < kCormetaBanda) {
        c.Imp(c.linha, 7, ReplicaCaractere(U'*', kCormetaLargura));
        ++c.linha;
    }
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoCormeta(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 15,
                    .linhasPagina = kCormetaItens,
                    .fechaAoPassar = true,
                    .item = {7, 93, 113, 130},
                    .colunaContinua = 135,
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.rodape = RodapeCormeta;
    g.aposItem = ValidadeCormeta;
    g.observacao = ObservacaoCormeta;
    ImprimeGuiaCompacta(*Form, g);
}
