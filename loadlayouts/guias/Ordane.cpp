// Ordane's guide: nine item lines from row 15, or twelve from row 16 on the edible page the
// window chose, the observation in pieces of 128 and the page's own closing block.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"

namespace guias {
namespace {

// The band ends on row 23 (nine lines from 15), so row 24 stays free above this block. Weight,
// quantity and graus use columns 70, 90 and 110, the same as the item columns, which keeps the
// totals under their figures.
constexpr TMapaRodape kOrdane{
    .notas = {25, 25},
    .serie = {25, 57},
    .peso = {25, 70},
    .quantidade = {25, 90},
    .graus = {25, 110},
    .pontoEmbarque = {27, 32},
    .remetente = {27, 92},
    .marca = {28, 30},
    .consignatario = {28, 97},
    .origem = {29, 37},
    .embarcador = {29, 95},
    .transporte = {30, 30},
    .transporteEmbarcador = {30, 55},
    .destino = {30, 90},
    .horaLacre = {31, 39},
    .numeroLacre = {31, 92},
    .vias = {33, 78},
    .local = {35, 50},
    .dia = {35, 95},
    .mes = {35, 108},
    .ano = {35, 134},
};

// The shipper comes from the report here, while the edible page leaves that rule and the transport
// rule at their defaults.
constexpr TRegrasRodape kRegrasOrdane{
    .embarcador = TFonteGuia::Relatorio, .transporte = TTransporteGuia::Rodoviario, .localComVirgula = true};

// Twelve lines from row 16 end on row 27, two rows above this block. It has no
// transporteEmbarcador place, which only the other page sets.
constexpr TMapaRodape kOrdaneComestivel{
    .notas = {29, 32},
    .serie = {29, 63},
    .peso = {29, 70},
    .quantidade = {29, 90},
    .graus = {29, 114},
    .pontoEmbarque = {31, 27},
    .remetente = {31, 98},
    .marca = {33, 26},
    .consignatario = {33, 103},
    .origem = {35, 35},
    .embarcador = {35, 102},
    .transporte = {37, 28},
    .destino = {37, 97},
    .horaLacre = {39, 36},
    .numeroLacre = {39, 100},
    .vias = {41, 75},
    .local = {49, 50},
    .dia = {49, 92},
    .mes = {49, 103},
    .ano = {49, 134},
};

constexpr TRegrasRodape kRegrasOrdaneComestivel{.localComVirgula = true};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoOrdane(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    // Any value other than zero selects the edible page.
    const bool comestivel = w.layout_comestivel != 0;
    TGuiaCompacta g{.primeira = comestivel ? 16 : 15,
                    .linhasPagina = comestivel ? 12 : 9,
                    .item = {8, 70, 90, comestivel ? 114 : 110},
                    .colunaContinua = 125,
                    .consignatario = TConsignatarioDocumento::Digitado};
    // The map and rules must match the page chosen for the band above; mixing them would print
    // totals over item rows or away from their columns. Width, starting column 8 and the final 2
    // are the same for both.
    if (comestivel) ImprimeGuiaComPedacos(w, g, 128, 8, kOrdaneComestivel, kRegrasOrdaneComestivel, 2);
    else ImprimeGuiaComPedacos(w, g, 128, 8, kOrdane, kRegrasOrdane, 2);
}
