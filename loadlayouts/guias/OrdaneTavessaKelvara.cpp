// The guides of ordane (its page and its edible page), tavessa and kelvara: a band of item
// lines, the general observation, memo and order observation joined and cut into pieces
// filled with asterisks, rows of asterisks down to the band's end, and the guide's own
// closing block with the page's totals; "CONTINUA..." on every page that goes on.
#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"

namespace guias {
namespace {

constexpr TMapaRodape kOrdane{
    .notas = {25, 25}, .serie = {25, 57}, .peso = {25, 70}, .quantidade = {25, 90}, .graus = {25, 110},
    .pontoEmbarque = {27, 32}, .remetente = {27, 92}, .marca = {28, 30}, .consignatario = {28, 97},
    .origem = {29, 37}, .embarcador = {29, 95},
    .transporte = {30, 30}, .transporteEmbarcador = {30, 55}, .destino = {30, 90},
    .horaLacre = {31, 39}, .numeroLacre = {31, 92}, .vias = {33, 78},
    .local = {35, 50}, .dia = {35, 95}, .mes = {35, 108}, .ano = {35, 134},
};
constexpr TRegrasRodape kRegrasOrdane{.embarcador = TFonteGuia::Relatorio,
                                      .transporte = TTransporteGuia::Rodoviario,
                                      .localComVirgula = true};

constexpr TMapaRodape kOrdaneComestivel{
    .notas = {29, 32}, .serie = {29, 63}, .peso = {29, 70}, .quantidade = {29, 90}, .graus = {29, 114},
    .pontoEmbarque = {31, 27}, .remetente = {31, 98}, .marca = {33, 26}, .consignatario = {33, 103},
    .origem = {35, 35}, .embarcador = {35, 102},
    .transporte = {37, 28}, .destino = {37, 97},
    .horaLacre = {39, 36}, .numeroLacre = {39, 100}, .vias = {41, 75},
    .local = {49, 50}, .dia = {49, 92}, .mes = {49, 103}, .ano = {49, 134},
};
constexpr TRegrasRodape kRegrasOrdaneComestivel{.localComVirgula = true};

constexpr TMapaRodape kTavessa{
    .notas = {24, 33}, .serie = {24, 64}, .peso = {24, 75}, .quantidade = {24, 95}, .graus = {24, 119},
    .pontoEmbarque = {25, 36}, .remetente = {25, 100}, .marca = {26, 30}, .consignatario = {26, 104},
    .marcaRelatorio = {26, 34},
    .origem = {27, 44}, .embarcador = {27, 102},
    .transporte = {28, 36}, .destino = {28, 97},
    .horaLacre = {29, 45}, .numeroLacre = {29, 101}, .vias = {30, 87},
    .local = {33, 38}, .dia = {33, 84}, .mes = {33, 95}, .ano = {33, 132},
};
constexpr TRegrasRodape kRegrasTavessa{.cortaConsignatario = 34, .localComVirgula = true};

// Kelvara's block starts one row below the band (the counter moves there): row 26.
constexpr TMapaRodape kKelvara{
    .notas = {26, 20}, .serie = {26, 53}, .peso = {26, 77}, .quantidade = {26, 97}, .graus = {26, 114},
    .pontoEmbarque = {28, 34}, .remetente = {28, 90}, .marca = {29, 34}, .consignatario = {29, 90},
    .origem = {30, 34}, .embarcador = {30, 90},
    .transporte = {31, 34}, .destino = {31, 90},
    .horaLacre = {32, 34}, .numeroLacre = {32, 90}, .vias = {34, 70},
    .dia = {36, 95}, .mes = {36, 108}, .ano = {36, 131},
};
constexpr TRegrasRodape kRegrasKelvara{.remetente = TFonteGuia::Relatorio,
                                       .embarcador = TFonteGuia::Relatorio,
                                       .viasSoPositivo = false,
                                       .dataHoje = true};

// The guide with its band, pieces and block: `avanco` is how far the block moves the
// counter before "CONTINUA...".
void ImprimeComPedacos(TF_CertificadoInspecao& w, TGuiaCompacta g, int largura, int coluna, const TMapaRodape& m,
                       const TRegrasRodape& r, int avanco) {
    g.rodape = [&m, &r, avanco](TCorridaGuia& c) {
        ImprimeRodape(c, m, r, c.totais.peso, c.totais.quantidade);
        c.linha += avanco;
    };
    g.observacao = [largura, coluna](TCorridaGuia& c) { PedacosComAsteriscos(c, ObservacaoGeral(c.w), largura, coluna); };
    ImprimeGuiaCompacta(w, g);
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoOrdane(TF_CertificadoInspecao*& Form) {
    TF_CertificadoInspecao& w = *Form;
    const bool comestivel = w.layout_comestivel != 0;
    TGuiaCompacta g{.primeira = comestivel ? 16 : 15,
                    .linhasPagina = comestivel ? 12 : 9,
                    .item = {8, 70, 90, comestivel ? 114 : 110},
                    .colunaContinua = 125,
                    .consignatario = TConsignatarioDocumento::Digitado};
    if (comestivel) ImprimeComPedacos(w, g, 128, 8, kOrdaneComestivel, kRegrasOrdaneComestivel, 2);
    else ImprimeComPedacos(w, g, 128, 8, kOrdane, kRegrasOrdane, 2);
}

void ImprimeGuiaTransitoTavessa(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 12,
                    .linhasPagina = 12,
                    .item = {13, 75, 95, 119},
                    .colunaContinua = 125,
                    .consignatario = TConsignatarioDocumento::Digitado};
    ImprimeComPedacos(*Form, g, 125, 13, kTavessa, kRegrasTavessa, 0);
}

void ImprimeGuiaTransitoKelvara(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 15, .linhasPagina = 10, .item = {5, 77, 97, 114}, .colunaContinua = 125};
    // Without invoiced products nothing is stamped or printed.
    g.antes = [](TF_CertificadoInspecao& w) { TipoProdutosCertificado(w, EscopoCertificado::Selecao); };
    ImprimeComPedacos(*Form, g, 132, 5, kKelvara, kRegrasKelvara, 1);
}
