// Zentara's ulvessa plant: zentara's band from column 2 and its own closing block, placed
// by the billing method.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Rodape.h"

namespace guias {
namespace {

// The map for METODO_C. Twelve item lines from row 11 end at row 22, which leaves row 23 free
// above the totals on 24. The observation has its place here, at row 32.
constexpr TMapaRodape kUlvessaMetodoC{
    .notas = {24, 20},
    .serie = {24, 50},
    .peso = {24, 68},
    .quantidade = {24, 91},
    .graus = {24, 107},
    .pontoEmbarque = {26, 21},
    .remetente = {26, 84},
    .marca = {27, 20},
    .consignatario = {27, 85},
    .origem = {28, 22},
    .listaSif = {28, 47},
    .embarcador = {28, 84},
    .transporte = {29, 20},
    .destino = {29, 79},
    .horaLacre = {30, 31},
    .numeroLacre = {30, 83},
    .vias = {31, 55},
    .observacao = {32, 10},
    .local = {34, 20},
    .dia = {34, 70},
    .mes = {34, 90},
    .ano = {34, 115},
};

// Rows 24 to 30 match the map above except for the SIF, where a label at column 28 precedes the
// list at 33. A change to those shared rows has to be made in both maps.
constexpr TMapaRodape kUlvessaOutro{
    .notas = {24, 20},
    .serie = {24, 50},
    .peso = {24, 68},
    .quantidade = {24, 91},
    .graus = {24, 107},
    .pontoEmbarque = {26, 21},
    .remetente = {26, 84},
    .marca = {27, 20},
    .consignatario = {27, 85},
    .origem = {28, 22},
    .rotuloSif = {28, 28},
    .listaSif = {28, 33},
    .embarcador = {28, 84},
    .transporte = {29, 20},
    .destino = {29, 79},
    .horaLacre = {30, 31},
    .numeroLacre = {30, 83},
    .vias = {31, 59},
    .local = {35, 40},
    .dia = {35, 81},
    .mes = {35, 91},
    .ano = {36, 120},
};

void RodapeUlvessa(TCorridaGuia& c) {
    // Read once, so that the map, the rules and the totals below follow the same billing method.
    const bool metodoC = MetodoC();
    // With these formats the year 2024 prints as 24 under METODO_C and as 2024 otherwise.
    TRegrasRodape r{.somaCol = true,
                    .mascaraQuantidade = ",0.00",
                    .origem = metodoC ? TOrigemGuia::Relatorio : TOrigemGuia::Nenhuma,
                    .transporte = TTransporteGuia::MeioTransporte,
                    .prefixoSif = metodoC ? "," : " ",
                    .formatoAno = metodoC ? "yy" : "yyyy"};
    // Under "METODO_C" the page's totals as the window holds them.
    const double peso = metodoC ? c.w.Total_Formulario_Peso : c.totais.peso;
    // Weight and quantity switch source together; otherwise row 24 would mix the window's totals
    // with the run's.
    const double quantidade = metodoC ? c.w.Total_Formulario_Qtde : c.totais.quantidade;
    ImprimeRodape(c, metodoC ? kUlvessaMetodoC : kUlvessaOutro, r, peso, quantidade);
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoZentaraUlvessa(TF_CertificadoInspecao*& Form) {
    TGuiaCompacta g{.primeira = 11,
                    .linhasPagina = 12,
                    .item = {2, 68, 92, 108},
                    .consignatario = TConsignatarioDocumento::Digitado};
    g.rodape = RodapeUlvessa;
    // The memo starts at column 2, level with the first item column.
    g.observacao = [](TCorridaGuia& c) { LinhasMemo(c, 2, 76); };
    ImprimeGuiaCompacta(*Form, g);
}
