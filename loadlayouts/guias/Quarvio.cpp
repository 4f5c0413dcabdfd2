// Quarvio's main plant: an edible page of 18 item rows and an inedible one of 17, from row
// 17, each with its footer.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Reservada.h"

namespace guias {
namespace {

// Item rows run from 17 to 34 (17 + 18 - 1), and row 35 is where a break falls. The footer starts
// on row 36, so a change to linhas must leave it below the item area.
constexpr TMapaGuiaReservada kQuarvioComestivel{
    .primeira = 17,
    .linhas = 18,
    .item = {8, 80, 103, 122},
    .colunaObservacao = 8,
    .notas = {36, 30},
    .serie = {36, 60},
    .peso = {36, 80},
    .quantidade = {36, 103},
    .graus = {36, 122},
    .pontoEmbarque = {38, 37},
    .remetente = {38, 107},
    .marca = {40, 37},
    .consignatario = {40, 107},
    .estabelecimento = {42, 49},
    .embarcador = {42, 107},
    .placas = {44, 37},
    .destino = {44, 107},
    .horaLacre = {47, 49},
    .numeroLacre = {47, 107},
    .vias = {49, 104},
    .local = {51, 64},
    .dia = {51, 101},
    .mes = {51, 115},
    .ano = {51, 150},
};

// One row fewer than the edible area, so items end on row 33 and the first footer row is 35. The
// rest is not a plain shift by one: estabelecimento, embarcador, placas and destino keep rows 42
// and 44.
constexpr TMapaGuiaReservada kQuarvioNaoComestivel{
    .primeira = 17,
    .linhas = 17,
    .item = {8, 80, 103, 122},
    .colunaObservacao = 8,
    .notas = {35, 30},
    .serie = {35, 60},
    .peso = {35, 80},
    .quantidade = {35, 103},
    .graus = {35, 122},
    .pontoEmbarque = {37, 37},
    .remetente = {37, 107},
    .marca = {39, 37},
    .consignatario = {39, 107},
    .estabelecimento = {42, 49},
    .embarcador = {42, 107},
    .placas = {44, 36},
    .destino = {44, 107},
    .horaLacre = {46, 49},
    .numeroLacre = {46, 107},
    .vias = {48, 104},
    .local = {50, 64},
    .dia = {50, 101},
    .mes = {50, 115},
    .ano = {50, 150},
};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoQuarvio(TF_CertificadoInspecao*& Form) {
    // Both maps have the same type, so a swapped order would still compile; the edible one goes
    // first.
    ImprimeGuiaReservada(*Form, GuiaQuarvio(kQuarvioComestivel, kQuarvioNaoComestivel));
}
