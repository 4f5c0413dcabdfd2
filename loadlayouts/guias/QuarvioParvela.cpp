// Quarvio's parvela plant: one page of 18 item rows from row 16 for both kinds; the edible
// guide dates a page the observation goes on over one row lower.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Reservada.h"

namespace guias {
namespace {

constexpr TMapaGuiaReservada kParvela{
    .primeira = 16,
    .linhas = 18,
    .item = {8, 80, 103, 122},
    .colunaObservacao = 8,
    .notas = {35, 30},
    .serie = {35, 60},
    .peso = {35, 80},
    .quantidade = {35, 103},
    .graus = {35, 122},
    .pontoEmbarque = {37, 37},
    .remetente = {37, 106},
    .marca = {39, 37},
    .consignatario = {39, 106},
    .estabelecimento = {41, 49},
    .embarcador = {41, 106},
    .placas = {43, 36},
    .destino = {43, 106},
    .horaLacre = {45, 49},
    .numeroLacre = {45, 106},
    .vias = {47, 99},
    .local = {50, 64},
    .dia = {50, 101},
    .mes = {50, 115},
    .ano = {50, 150},
};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoQuarvioParvela(TF_CertificadoInspecao*& Form) {
    TGuiaReservada g = GuiaQuarvio(kParvela, kParvela);
    g.etiqueta = "PRG# 8273";
    g.lugares = [](TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l) {
        AnoComDados(w, comestivel, fim, l);
        if (comestivel && fim == TFimGuia::Observacao) l.local.linha = l.dia.linha = l.mes.linha = l.ano.linha = 51;
    };
    ImprimeGuiaReservada(*Form, g);
}
