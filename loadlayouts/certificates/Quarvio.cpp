// The quarvio plants' forms. Dornela's and olvena's two page kinds share one form and
// move a column or two; parvela prints both kinds on the main plant's edible page.
#include "loadlayouts/certificates/Quarvio.h"

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/certificates/Reservado.h"
#include "platform/core/Text.h"

namespace certificados {
namespace {

// Products take rows 16 to 33 (r0 + n - 1) and the page totals print on row 35. The lower block's
// rows are fixed numbers, not derived from r0 and n, so a larger n must be checked against them by
// hand. Parvela uses this map for both page kinds, so a change here moves its certificate too.
constexpr TMapaReservado kQuarvioComestivel{
    .r0 = 16, .n = 18,
    .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
    .notas = {35, 30}, .serie = {35, 60}, .pesoPagina = {35, 80}, .quantidadePagina = {35, 103}, .graus = {35, 122},
    .pontoEmbarque = {37, 37}, .remetente = {37, 106}, .marca = {39, 37}, .consignatario = {39, 106},
    .estabelecimento = {41, 49}, .embarcador = {41, 106}, .transporte = {43, 36}, .destino = {43, 106},
    .horaLacre = {45, 49}, .numeroLacre = {45, 106}, .vias = {47, 99},
    .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150},
};

// Fourteen product rows, 19 to 32, with the totals on row 34. The area starts three rows lower
// than on the edible page and holds four products fewer, so the same load can break its pages
// differently.
constexpr TMapaReservado kQuarvioNaoComestivel{
    .r0 = 19, .n = 14,
    .descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119,
    .notas = {34, 30}, .serie = {34, 60}, .pesoPagina = {34, 78}, .quantidadePagina = {34, 100}, .graus = {34, 120},
    .pontoEmbarque = {36, 37}, .remetente = {36, 106}, .marca = {38, 37}, .consignatario = {38, 106},
    .estabelecimento = {40, 49}, .embarcador = {40, 106}, .transporte = {42, 36}, .destino = {42, 106},
    .horaLacre = {45, 49}, .numeroLacre = {45, 106}, .vias = {47, 95},
    .local = {49, 62}, .dia = {49, 101}, .mes = {49, 115}, .ano = {49, 150},
};

// Rows 17 to 28 touch the totals on row 29, so one more product row would print over them. An
// observation of 250 characters keeps three rows: nine products on rows 17 to 25, then the text on
// 26 to 28.
constexpr TMapaReservado kDornela{
    .r0 = 17, .n = 12,
    .descricao = 8, .peso = 85, .quantidade = 106, .natureza = 130,
    .notas = {29, 30}, .serie = {29, 60}, .pesoPagina = {29, 85}, .quantidadePagina = {29, 106}, .graus = {29, 132},
    .pontoEmbarque = {33, 37}, .remetente = {33, 106}, .marca = {35, 37}, .consignatario = {35, 106},
    .estabelecimento = {37, 40}, .embarcador = {37, 106}, .transporte = {39, 34}, .destino = {39, 106},
    .horaLacre = {41, 49}, .numeroLacre = {41, 106}, .vias = {43, 85},
    .local = {47, 64}, .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150},
};

constexpr TMapaReservado kOlvena{
    .r0 = 20, .n = 16,
    .descricao = 8, .peso = 77, .quantidade = 100, .natureza = 130,
    .notas = {38, 30}, .serie = {38, 60}, .pesoPagina = {38, 77}, .quantidadePagina = {38, 100}, .graus = {38, 132},
    .pontoEmbarque = {40, 37}, .remetente = {40, 110}, .marca = {42, 37}, .consignatario = {42, 112},
    .estabelecimento = {44, 40}, .embarcador = {44, 112}, .transporte = {46, 34}, .destino = {46, 112},
    .horaLacre = {48, 49}, .numeroLacre = {48, 112}, .vias = {50, 90},
    .local = {53, 64}, .dia = {53, 101}, .mes = {53, 117}, .ano = {53, 150},
};

// The inedible page of a shared form: only these columns move.
constexpr TMapaReservado Desloca(TMapaReservado m, int grausColuna, int localColuna) {
    // Zero keeps the map's own column: dornela passes 0 and stays at 132, olvena passes 130 and
    // moves from 132 to 130. The map is taken by value, so the edible constant is untouched.
    if (grausColuna) m.graus.coluna = grausColuna;
    m.local.coluna = localColuna;
    return m;
}

// One tag for all four quarvio certificates; changing it changes the stamp of each plant.
constexpr char kEtiqueta[] = "PRG# 6111";

// Olvena cuts the consignee to its box (not the "DIVERSOS" of several customers), marks a
// seal without its time, and moves the seal number, the destination or the consignee to
// column 115 on the lower blocks its form has them there.
void BlocoOlvena(TF_CertificadoInspecao& w, bool comestivel, TFimPagina onde, TBlocoInferior& b) {
    if (b.consignatarioDigitado || !w.ImprimeDiversos) b.consignatario.texto = core::Copy(b.consignatario.texto, 1, 36);
    // The block skips empty texts, and a time of zero arrives here as an empty one, so without
    // this filler the slot would stay blank.
    if (b.horaLacre.texto.empty()) b.horaLacre.texto = "XXXXXX";
    // The remaining cases, an edible break among products and any break among observation lines,
    // keep column 112 from the map. Only typed text is exempt from the move: a "DIVERSOS" or a
    // destination from the report does go to 115.
    if (comestivel && onde == TFimPagina::Final) {
        if (!b.destinoDigitado) b.destino.pos.coluna = 115;
        b.numeroLacre.pos.coluna = 115;
    } else if (!comestivel && onde == TFimPagina::Produtos) {
        b.numeroLacre.pos.coluna = 115;
    } else if (!comestivel && onde == TFimPagina::Final) {
        if (!b.consignatarioDigitado) b.consignatario.pos.coluna = 115;
    }
}

}  // namespace
}  // namespace certificados

using namespace certificados;

void ImprimeCertificadoSanitarioQuarvio(TF_CertificadoInspecao*& Form) {
    TCertificadoReservado c;
    c.comestivel = kQuarvioComestivel;
    c.naoComestivel = kQuarvioNaoComestivel;
    // The other three plants fall back to today's date when none is typed; this one falls back to
    // the first row's.
    c.data = TDataEmissao::Relatorio;
    c.etiqueta = kEtiqueta;
    ImprimeCertificadoReservado(*Form, c);
}

void ImprimeCertificadoSanitarioQuarvioDornela(TF_CertificadoInspecao*& Form) {
    TCertificadoReservado c;
    c.comestivel = kDornela;
    c.naoComestivel = Desloca(kDornela, 0, 62);
    c.transporte = "PLACA_VEICULO";
    c.data = TDataEmissao::Hoje;
    c.etiqueta = kEtiqueta;
    ImprimeCertificadoReservado(*Form, c);
}

void ImprimeCertificadoSanitarioQuarvioOlvena(TF_CertificadoInspecao*& Form) {
    TCertificadoReservado c;
    c.comestivel = kOlvena;
    c.naoComestivel = Desloca(kOlvena, 130, 62);
    c.data = TDataEmissao::Hoje;
    // Two digits on this form, so 2024 prints as "24".
    c.formatoAno = "yy";
    c.etiqueta = kEtiqueta;
    // Runs for the block of every page, after the common texts are filled in and before they
    // print.
    c.bloco = BlocoOlvena;
    ImprimeCertificadoReservado(*Form, c);
}

void ImprimeCertificadoSanitarioQuarvioParvela(TF_CertificadoInspecao*& Form) {
    TCertificadoReservado c;
    c.comestivel = kQuarvioComestivel;
    // The product kind is still determined, but with equal maps it changes no position.
    c.naoComestivel = kQuarvioComestivel;
    c.data = TDataEmissao::Hoje;
    c.etiqueta = kEtiqueta;
    c.etiquetaUpdate = "PRG# 8274";
    ImprimeCertificadoReservado(*Form, c);
}
