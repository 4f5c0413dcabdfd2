// Quarvio's dornela plant: one page of 12 item rows from row 17 for both kinds; the
// inedible guide's plates move on the footers of an item break and of its end.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Reservada.h"

namespace guias {
namespace {

constexpr TMapaGuiaReservada kDornela{
    .primeira = 17,
    .linhas = 12,
    .item = {8, 85, 106, 130},
    .colunaObservacao = 8,
    .notas = {29, 30},
    .serie = {29, 60},
    .peso = {29, 85},
    .quantidade = {29, 106},
    .graus = {29, 132},
    .pontoEmbarque = {33, 37},
    .remetente = {33, 107},
    .marca = {35, 37},
    .consignatario = {35, 107},
    .estabelecimento = {37, 40},
    .embarcador = {37, 107},
    .placas = {39, 34},
    .destino = {39, 107},
    .horaLacre = {41, 49},
    .numeroLacre = {41, 107},
    .vias = {43, 85},
    .local = {47, 64},
    .dia = {47, 101},
    .mes = {47, 117},
    .ano = {47, 150},
};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoQuarvioDornela(TF_CertificadoInspecao*& Form) {
    TGuiaReservada g = GuiaQuarvio(kDornela, kDornela);
    g.placas = "PLACA_VEICULO";
    g.lugares = [](TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l) {
        AnoComDados(w, comestivel, fim, l);
        if (!comestivel && fim != TFimGuia::Observacao) l.placas.coluna = 37;
    };
    ImprimeGuiaReservada(*Form, g);
}
