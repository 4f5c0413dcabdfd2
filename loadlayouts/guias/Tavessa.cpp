// Tavessa's guide: twelve item lines from row 12 on both pages, the observation in pieces
// of 125 and its closing block.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"

namespace guias {
namespace {

// Each pair is row, then column. The twelve item lines from row 12 end at row 23, so the totals
// stand on row 24. Weight, quantity and degrees keep the item columns 75, 95 and 119, so moving
// one of them means moving its partner in g.item too.
constexpr TMapaRodape kTavessa{
    .notas = {24, 33},
    .serie = {24, 64},
    .peso = {24, 75},
    .quantidade = {24, 95},
    .graus = {24, 119},
    .pontoEmbarque = {25, 36},
    .remetente = {25, 100},
    .marca = {26, 30},
    .consignatario = {26, 104},
    .marcaRelatorio = {26, 34},
    .origem = {27, 44},
    .embarcador = {27, 102},
    .transporte = {28, 36},
    .destino = {28, 97},
    .horaLacre = {29, 45},
    .numeroLacre = {29, 101},
    .vias = {30, 87},
    .local = {33, 38},
    .dia = {33, 84},
    .mes = {33, 95},
    .ano = {33, 132},
};

constexpr TRegrasRodape kRegrasTavessa{.cortaConsignatario = 34, .localComVirgula = true};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoTavessa(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 12,
                    .linhasPagina = 12,
                    .item = {13, 75, 95, 119},
                    .colunaContinua = 125,
                    .consignatario = TConsignatarioDocumento::Digitado};
    // The closing block's map and rules go in as arguments, so g carries no footer or observation
    // routine of its own.
    ImprimeGuiaComPedacos(*Form, g, 125, 13, kTavessa, kRegrasTavessa, 0);
}
