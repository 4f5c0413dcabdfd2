// Rivalta's form, whose inedible page names the shipper of two of its companies, and
// pelunda's, which prints at 8 lpi and 20 cpi with its own sender; both date the block by
// the company's IMPRIME_DADOS_CERTIFICADO.
#include "loadlayouts/certificates/Rivalta.h"

#include "loadlayouts/U_CertificadoInspecao.h"
#include "loadlayouts/certificates/Reservado.h"
#include "platform/db/Query.h"

namespace certificados {
namespace {

// Sixteen product rows, 18 to 33, with the totals on row 35; the block's rows do not follow a
// change of n.
constexpr TMapaReservado kRivaltaComestivel{
    .r0 = 18, .n = 16,
    .descricao = 12, .peso = 84, .quantidade = 107, .natureza = 126,
    .notas = {35, 34}, .serie = {35, 64}, .pesoPagina = {35, 84}, .quantidadePagina = {35, 107}, .graus = {35, 126},
    .pontoEmbarque = {37, 41}, .remetente = {37, 110}, .marca = {39, 41}, .consignatario = {39, 110},
    .estabelecimento = {41, 53}, .embarcador = {41, 110}, .transporte = {43, 40}, .destino = {43, 110},
    .horaLacre = {45, 53}, .numeroLacre = {45, 110}, .vias = {47, 103},
    .local = {49, 57}, .dia = {49, 96}, .mes = {49, 112}, .ano = {49, 146},
};

// Two product rows fewer than the edible page, 18 to 31, with the totals on row 34. The place and
// date line sits nine columns or so further right, so the two maps cannot be swapped.
constexpr TMapaReservado kRivaltaNaoComestivel{
    .r0 = 18, .n = 14,
    .descricao = 12, .peso = 82, .quantidade = 104, .natureza = 123,
    .notas = {34, 34}, .serie = {34, 64}, .pesoPagina = {34, 82}, .quantidadePagina = {34, 104}, .graus = {34, 124},
    .pontoEmbarque = {36, 41}, .remetente = {36, 110}, .marca = {38, 41}, .consignatario = {38, 110},
    .estabelecimento = {40, 53}, .embarcador = {40, 110}, .transporte = {42, 40}, .destino = {42, 110},
    .horaLacre = {45, 53}, .numeroLacre = {45, 110}, .vias = {47, 99},
    .local = {49, 66}, .dia = {49, 105}, .mes = {49, 119}, .ano = {49, 154},
};

// Products on rows 20 to 35, totals on row 37. The truck and the seal time share row 44 at columns
// 36 and 49, which leaves 13 characters: "ROD: " takes five and the plate has eight before it
// meets the time.
constexpr TMapaReservado kPelundaComestivel{
    .r0 = 20, .n = 16,
    .descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122,
    .notas = {37, 30}, .serie = {37, 60}, .pesoPagina = {37, 80}, .quantidadePagina = {37, 103}, .graus = {37, 122},
    .pontoEmbarque = {40, 37}, .remetente = {40, 106}, .marca = {41, 37}, .consignatario = {41, 110},
    .estabelecimento = {43, 49}, .embarcador = {43, 110}, .transporte = {44, 36}, .destino = {44, 106},
    .horaLacre = {44, 49}, .numeroLacre = {45, 106}, .vias = {47, 88},
    .local = {53, 64}, .dia = {53, 101}, .mes = {53, 115}, .ano = {53, 150},
};

// The shortest area of this form, rows 24 to 34. An observation of the full eight rows leaves the
// first page three products, on rows 24 to 26, with the text on 27 to 34.
constexpr TMapaReservado kPelundaNaoComestivel{
    .r0 = 24, .n = 11,
    .descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119,
    .notas = {36, 30}, .serie = {36, 60}, .pesoPagina = {36, 78}, .quantidadePagina = {36, 100}, .graus = {39, 120},
    .pontoEmbarque = {39, 37}, .remetente = {39, 106}, .marca = {41, 37}, .consignatario = {41, 106},
    .estabelecimento = {43, 49}, .embarcador = {43, 106}, .transporte = {45, 36}, .destino = {45, 106},
    .horaLacre = {45, 49}, .numeroLacre = {47, 110}, .vias = {50, 88},
    .local = {53, 52}, .dia = {53, 86}, .mes = {53, 105}, .ano = {53, 140},
};

// The shipper of rivalta's inedible page for the companies that ship it under another name.
void InicioRivalta(TF_CertificadoInspecao& w, bool comestivel, TValoresInicio& v) {
    // The edible page keeps the typed or reported shipper for every company.
    if (comestivel) return;
    // The query stands on the first row here, so that row's company decides for all pages. For
    // companies 2 and 6 the fixed name replaces even a typed shipper, though a transfer still
    // prints its own typed one.
    const auto empresa = w.Q_Relatorio->FieldByName("CODIGO_EMPRESA")->AsInteger();
    if (empresa == 2) v.embarcador = "FRIGORIFICO BRISA SERRANA S/A";
    else if (empresa == 6) v.embarcador = "IND. COM. ALIM. VILA SORENA LTDA";
}

void GeometriaPelunda(TF_CertificadoInspecao& w) {
    // The page must hold the lowest slot of both maps, row 53.
    w.RDprint1.SetTamanhoQteLinhas(57);
    // The rightmost slot is the edible page's year at column 150, whose four digits end at 153.
    w.RDprint1.SetTamanhoQteColunas(155);
    w.RDprint1.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
    w.RDprint1.SetFonteTamanhoPadrao(print::TFonteTamanhoPadrao::S20cpp);
}

// Pelunda prints its own name as sender and never the typed inspection number.
void BlocoPelunda(TF_CertificadoInspecao& w, bool, TFimPagina, TBlocoInferior& b) {
    // On a transfer the sender and origin come from the transfer's own edits and must stay as
    // typed.
    if (w.CheckBox2->Checked()) return;
    b.remetente.texto = "FRIGORIFICO PELUNDA LTDA";
    // The common block may have put the typed number here. With 999 typed and 123 in the report it
    // built "SIF - 999", and this turns it back to "SIF - 123". An origin present in the report is
    // already in place and is left alone.
    if (w.Q_Relatorio->FieldByName("ESTABELECIMENTO_ORIGEM")->AsString().empty())
        b.estabelecimento.texto = "SIF - " + w.Q_Relatorio->FieldByName("SIF")->AsString();
}

}  // namespace
}  // namespace certificados

using namespace certificados;

void ImprimeCertificadoSanitarioRivalta(TF_CertificadoInspecao*& Form) {
    TCertificadoReservado c;
    c.comestivel = kRivaltaComestivel;
    c.naoComestivel = kRivaltaNaoComestivel;
    c.data = TDataEmissao::Parametro;
    // Trailing blanks of the memo count toward the kept rows. A memo of 110 characters and 10
    // blanks, joined to a field of 5, makes 126 and keeps two rows; trimmed it would make 116 and
    // keep one.
    c.observacao = TObservacao::MemoComoDigitado;
    c.etiqueta = "PRG# 8159";
    c.inicio = InicioRivalta;
    ImprimeCertificadoReservado(*Form, c);
}

void ImprimeCertificadoSanitarioPelunda(TF_CertificadoInspecao*& Form) {
    TCertificadoReservado c;
    c.comestivel = kPelundaComestivel;
    c.naoComestivel = kPelundaNaoComestivel;
    c.transporte = "PLACA_VEICULO";
    c.data = TDataEmissao::Parametro;
    c.observacao = TObservacao::MemoComoDigitado;
    c.etiqueta = "PRG# 8165";
    // The page size, line pitch and font have to be set before the first product line prints,
    // which this hook's early call ensures.
    c.geometria = GeometriaPelunda;
    // Called for each page's block, so the sender is replaced on all of them and not just on the
    // last.
    c.bloco = BlocoPelunda;
    ImprimeCertificadoReservado(*Form, c);
}
