// Kelvara's guide: its products checked first, ten item lines from row 15, the observation
// in slices of 132 and its closing block one row below the band.
#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"

namespace guias {
namespace {

// Kelvara's block starts one row below the band (the counter moves there): row 26.
constexpr TMapaRodape kKelvara{
    .notas = {26, 20},
    .serie = {26, 53},
    .peso = {26, 77},
    .quantidade = {26, 97},
    .graus = {26, 114},
    .pontoEmbarque = {28, 34},
    .remetente = {28, 90},
    .marca = {29, 34},
    .consignatario = {29, 90},
    .origem = {30, 34},
    .embarcador = {30, 90},
    .transporte = {31, 34},
    .destino = {31, 90},
    .horaLacre = {32, 34},
    .numeroLacre = {32, 90},
    .vias = {34, 70},
    .dia = {36, 95},
    .mes = {36, 108},
    .ano = {36, 131},
};
constexpr TRegrasRodape kRegrasKelvara{
    .remetente = TFonteGuia::Relatorio, .embarcador = TFonteGuia::Relatorio, .viasSoPositivo = false, .dataHoje = true};

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoKelvara(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 15, .linhasPagina = 10, .item = {5, 77, 97, 114}, .colunaContinua = 125};
    // Without invoiced products nothing is stamped or printed.
    g.antes = [](TF_CertificadoInspecao& w) { TipoProdutosCertificado(w, EscopoCertificado::Selecao); };
    ImprimeGuiaComPedacos(*Form, g, 132, 5, kKelvara, kRegrasKelvara, 1);
}
