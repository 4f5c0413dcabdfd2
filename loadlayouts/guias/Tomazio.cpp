// Tomazio's guide: quarvio's design on its own page of 48 lines at 8 lpi, 14 item rows from
// row 17 in lines of 131, the first row's invoice date without a typed one.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Reservada.h"

namespace guias {
namespace {

// Tomazio's form, as printed (seven columns left of the form's grid): 14 item rows from 17.
constexpr TMapaGuiaReservada kTomazio{
    .primeira = 17,
    .linhas = 14,
    .item = {1, 68, 86, 108},
    .colunaObservacao = 1,
    .notas = {33, 18},
    .serie = {33, 41},
    .peso = {33, 68},
    .quantidade = {33, 86},
    .graus = {33, 115},
    .pontoEmbarque = {36, 22},
    .remetente = {36, 83},
    .marca = {38, 22},
    .consignatario = {38, 83},
    .estabelecimento = {40, 32},
    .embarcador = {40, 83},
    .placas = {42, 25},
    .destino = {42, 83},
    .horaLacre = {44, 42},
    .numeroLacre = {44, 83},
    .vias = {46, 81},
    .local = {49, 33},
    .dia = {49, 73},
    .mes = {49, 83},
    .ano = {49, 123},
};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoTomazio(TF_CertificadoInspecao*& Form) {
    TGuiaReservada g;
    g.comestivel = g.naoComestivel = kTomazio;
    g.largura = 131;
    g.dataDoRelatorio = true;
    g.geometria = [](TF_CertificadoInspecao& w) {
        print::TRDprint& rd = w.RDprint1;
        rd.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
        rd.SetTamanhoQteLinhas(48);
        rd.SetTamanhoQteColunas(136);
        rd.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S17cpp);
    };
    ImprimeGuiaReservada(*Form, g);
}
