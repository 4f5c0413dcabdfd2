// Quarvio's guides (the main plant, dornela, parvela) and tomazio's, on the full-page
// design: each plant's edible and inedible page maps and the footers that move a field.
#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/guias/Guias.h"
#include "loadlayouts/guias/Reservada.h"
#include "platform/db/Query.h"

namespace guias {
namespace {

constexpr TMapaGuiaReservada kQuarvioComestivel{
    .primeira = 17, .linhas = 18, .item = {8, 80, 103, 122}, .colunaObservacao = 8,
    .notas = {36, 30}, .serie = {36, 60}, .peso = {36, 80}, .quantidade = {36, 103}, .graus = {36, 122},
    .pontoEmbarque = {38, 37}, .remetente = {38, 107}, .marca = {40, 37}, .consignatario = {40, 107},
    .estabelecimento = {42, 49}, .embarcador = {42, 107},
    .placas = {44, 37}, .destino = {44, 107}, .horaLacre = {47, 49}, .numeroLacre = {47, 107}, .vias = {49, 104},
    .local = {51, 64}, .dia = {51, 101}, .mes = {51, 115}, .ano = {51, 150},
};

constexpr TMapaGuiaReservada kQuarvioNaoComestivel{
    .primeira = 17, .linhas = 17, .item = {8, 80, 103, 122}, .colunaObservacao = 8,
    .notas = {35, 30}, .serie = {35, 60}, .peso = {35, 80}, .quantidade = {35, 103}, .graus = {35, 122},
    .pontoEmbarque = {37, 37}, .remetente = {37, 107}, .marca = {39, 37}, .consignatario = {39, 107},
    .estabelecimento = {42, 49}, .embarcador = {42, 107},
    .placas = {44, 36}, .destino = {44, 107}, .horaLacre = {46, 49}, .numeroLacre = {46, 107}, .vias = {48, 104},
    .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150},
};

constexpr TMapaGuiaReservada kDornela{
    .primeira = 17, .linhas = 12, .item = {8, 85, 106, 130}, .colunaObservacao = 8,
    .notas = {29, 30}, .serie = {29, 60}, .peso = {29, 85}, .quantidade = {29, 106}, .graus = {29, 132},
    .pontoEmbarque = {33, 37}, .remetente = {33, 107}, .marca = {35, 37}, .consignatario = {35, 107},
    .estabelecimento = {37, 40}, .embarcador = {37, 107},
    .placas = {39, 34}, .destino = {39, 107}, .horaLacre = {41, 49}, .numeroLacre = {41, 107}, .vias = {43, 85},
    .local = {47, 64}, .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150},
};

constexpr TMapaGuiaReservada kParvela{
    .primeira = 16, .linhas = 18, .item = {8, 80, 103, 122}, .colunaObservacao = 8,
    .notas = {35, 30}, .serie = {35, 60}, .peso = {35, 80}, .quantidade = {35, 103}, .graus = {35, 122},
    .pontoEmbarque = {37, 37}, .remetente = {37, 106}, .marca = {39, 37}, .consignatario = {39, 106},
    .estabelecimento = {41, 49}, .embarcador = {41, 106},
    .placas = {43, 36}, .destino = {43, 106}, .horaLacre = {45, 49}, .numeroLacre = {45, 106}, .vias = {47, 99},
    .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150},
};

// Tomazio's form, as printed (seven columns left of the form's grid): 14 item rows from 17.
constexpr TMapaGuiaReservada kTomazio{
    .primeira = 17, .linhas = 14, .item = {1, 68, 86, 108}, .colunaObservacao = 1,
    .notas = {33, 18}, .serie = {33, 41}, .peso = {33, 68}, .quantidade = {33, 86}, .graus = {33, 115},
    .pontoEmbarque = {36, 22}, .remetente = {36, 83}, .marca = {38, 22}, .consignatario = {38, 83},
    .estabelecimento = {40, 32}, .embarcador = {40, 83},
    .placas = {42, 25}, .destino = {42, 83}, .horaLacre = {44, 42}, .numeroLacre = {44, 83}, .vias = {46, 81},
    .local = {49, 33}, .dia = {49, 73}, .mes = {49, 83}, .ano = {49, 123},
};

bool ImprimeDados(TF_CertificadoInspecao& w) {
    db::Query& p = *w.Q_Verifica_Imprime_Dados;
    return p.Active() && !p.IsEmpty() && p.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsInteger() == 1;
}

// The edible guide of a company that prints its data ends its last footer's year two
// columns to the left.
void AnoDados(TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l) {
    if (comestivel && fim == TFimGuia::Final && ImprimeDados(w)) l.ano.coluna = 148;
}

TGuiaReservada Quarvio(TMapaGuiaReservada comestivel, TMapaGuiaReservada naoComestivel) {
    TGuiaReservada g;
    g.comestivel = comestivel;
    g.naoComestivel = naoComestivel;
    g.lugares = AnoDados;
    return g;
}

}  // namespace
}  // namespace guias

using namespace guias;

void ImprimeGuiaTransitoQuarvio(TF_CertificadoInspecao*& Form) {
    ImprimeGuiaReservada(*Form, Quarvio(kQuarvioComestivel, kQuarvioNaoComestivel));
}

void ImprimeGuiaTransitoQuarvioDornela(TF_CertificadoInspecao*& Form) {
    TGuiaReservada g = Quarvio(kDornela, kDornela);
    g.placas = "PLACA_VEICULO";
    g.lugares = [](TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l) {
        AnoDados(w, comestivel, fim, l);
        if (!comestivel && fim != TFimGuia::Observacao) l.placas.coluna = 37;
    };
    ImprimeGuiaReservada(*Form, g);
}

void ImprimeGuiaTransitoQuarvioParvela(TF_CertificadoInspecao*& Form) {
    TGuiaReservada g = Quarvio(kParvela, kParvela);
    g.etiqueta = "PRG# 8273";
    g.lugares = [](TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l) {
        AnoDados(w, comestivel, fim, l);
        if (comestivel && fim == TFimGuia::Observacao) l.local.linha = l.dia.linha = l.mes.linha = l.ano.linha = 51;
    };
    ImprimeGuiaReservada(*Form, g);
}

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
