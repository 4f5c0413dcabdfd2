// The full-page certificates and guides: one design, the members differing only in the
// band's place and size, the columns and a few footer rules (quarvio's guides print the
// series "1" as "3", olvena a two-digit year and "XXXXXX" for a seal without time,
// tomazio its lines of 131 and the firm word "OSTRELIA").
#include "layouts/certificado/PaginaInteira.h"

#include "layouts/certificado/Reservadas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {
namespace {

// Rows R1 to R8 and the column of each field, before the shift.
struct TRodape {
    int r[8];
    int notas, serie, peso, quantidade, temperatura;
    int embarque, remetente;
    int marca, consignatario;
    int sif, embarcador;
    int transporte, destino;
    int horaLacre, lacre;
    int vias;
    int local, dia, mes, ano;
};

// Band and footer are set as a pair: r0 + capacidade must not pass r[0], or the items would run
// into the totals. Dornela is the tightest, with 17 + 12 = 29 and its first footer row at 29.
struct TVariante {
    TBandaReservada banda;
    TRodape rodape;
};

// The initializers below name their fields, which C++ accepts only in the order of declaration. A
// new option therefore needs a default, so that the other members keep their look, and its right
// place in that order.
struct TMembro {
    const char* etiqueta;  // the edible check's program tag
    // The answer 1 from Comestivel picks the first and any other value the second. A form with a
    // single look has to name the same variant twice, since an omitted one would be left without
    // its rows and columns.
    TVariante comestivel, naoComestivel;
    bool serieTres = false;        // the series "1" prints "3"
    const char* formatoAno = "yyyy";
    bool lacreSemHora = false;     // "XXXXXX" in place of a zero seal time
    const char* marca = "QUARVIO";
};

// The certificates' fullest member, both variants.
constexpr TRodape kCertComestivel{.r = {35, 37, 39, 41, 43, 45, 47, 50},
                                  .notas = 30,
                                  .serie = 60,
                                  .peso = 80,
                                  .quantidade = 103,
                                  .temperatura = 122,
                                  .embarque = 37,
                                  .remetente = 106,
                                  .marca = 37,
                                  .consignatario = 106,
                                  .sif = 49,
                                  .embarcador = 106,
                                  .transporte = 36,
                                  .destino = 106,
                                  .horaLacre = 49,
                                  .lacre = 106,
                                  .vias = 99,
                                  .local = 64,
                                  .dia = 101,
                                  .mes = 115,
                                  .ano = 150};
constexpr TRodape kCertNaoComestivel{.r = {34, 36, 38, 40, 42, 45, 47, 49},
                                     .notas = 30,
                                     .serie = 60,
                                     .peso = 78,
                                     .quantidade = 100,
                                     .temperatura = 120,
                                     .embarque = 37,
                                     .remetente = 106,
                                     .marca = 37,
                                     .consignatario = 106,
                                     .sif = 49,
                                     .embarcador = 106,
                                     .transporte = 36,
                                     .destino = 106,
                                     .horaLacre = 49,
                                     .lacre = 106,
                                     .vias = 95,
                                     .local = 62,
                                     .dia = 101,
                                     .mes = 115,
                                     .ano = 150};
// codigo stays at its default 0, which ImprimeItem takes as no product code column. These columns
// are not limited to edible pages: the inedible variant of quarvio's guide uses them too.
constexpr TColunas kItensComestivel{.descricao = 8, .peso = 80, .quantidade = 103, .natureza = 122};
constexpr TColunas kItensNaoComestivel{.descricao = 8, .peso = 78, .quantidade = 100, .natureza = 119};

// The footer rows are not evenly spaced: 29 to 33 and 43 to 47 are four rows apart and the others
// two. They can't be worked out from the first row, so moving the footer means changing all eight.
constexpr TVariante kCertDornela{.banda = {.r0 = 17,
                                           .capacidade = 12,
                                           .desvio = 0,
                                           .colunas = {.descricao = 8, .peso = 85, .quantidade = 106, .natureza = 130}},
                                 .rodape = {.r = {29, 33, 35, 37, 39, 41, 43, 47},
                                            .notas = 30,
                                            .serie = 60,
                                            .peso = 85,
                                            .quantidade = 106,
                                            .temperatura = 132,
                                            .embarque = 37,
                                            .remetente = 106,
                                            .marca = 37,
                                            .consignatario = 106,
                                            .sif = 40,
                                            .embarcador = 106,
                                            .transporte = 34,
                                            .destino = 106,
                                            .horaLacre = 49,
                                            .lacre = 106,
                                            .vias = 85,
                                            .local = 62,
                                            .dia = 101,
                                            .mes = 117,
                                            .ano = 150}};
// The deepest form: its band starts at row 20 and its footer reaches row 53. Nothing here sets the
// page length for it, so it depends on what the window has set on RDprint1.
constexpr TVariante kCertOlvena{.banda = {.r0 = 20,
                                          .capacidade = 16,
                                          .desvio = 0,
                                          .colunas = {.descricao = 8, .peso = 77, .quantidade = 100, .natureza = 130}},
                                .rodape = {.r = {38, 40, 42, 44, 46, 48, 50, 53},
                                           .notas = 30,
                                           .serie = 60,
                                           .peso = 77,
                                           .quantidade = 100,
                                           .temperatura = 130,
                                           .embarque = 37,
                                           .remetente = 115,
                                           .marca = 37,
                                           .consignatario = 115,
                                           .sif = 40,
                                           .embarcador = 115,
                                           .transporte = 34,
                                           .destino = 115,
                                           .horaLacre = 49,
                                           .lacre = 115,
                                           .vias = 90,
                                           .local = 62,
                                           .dia = 101,
                                           .mes = 117,
                                           .ano = 150}};
// Used by quarvio's edible certificate and by both variants of parvela's, so a change made for one
// shows on the other.
constexpr TVariante kCertQuarvioComestivel{
    .banda = {.r0 = 16, .capacidade = 18, .desvio = 0, .colunas = kItensComestivel}, .rodape = kCertComestivel};

const TMembro kCertificadoQuarvio{
    .etiqueta = "",
    .comestivel = kCertQuarvioComestivel,
    .naoComestivel = {.banda = {.r0 = 19, .capacidade = 14, .desvio = 0, .colunas = kItensNaoComestivel},
                      .rodape = kCertNaoComestivel}};
// One look for both kinds of product, yet the edible check still runs for it, because that check
// is also what stops a note without products before a page is begun.
const TMembro kCertificadoDornela{.etiqueta = "", .comestivel = kCertDornela, .naoComestivel = kCertDornela};
// Both options act in the footer: the year 2031 prints as "31", and a zero seal time prints
// "XXXXXX" where the other members leave the place blank.
const TMembro kCertificadoOlvena{.etiqueta = "",
                                 .comestivel = kCertOlvena,
                                 .naoComestivel = kCertOlvena,
                                 .serieTres = false,
                                 .formatoAno = "yy",
                                 .lacreSemHora = true};
// The tag is the one thing that sets this member apart from quarvio's edible certificate. It goes
// into the text of the edible query and is not printed.
const TMembro kCertificadoParvela{
    .etiqueta = "/*PRG#8276*/ ", .comestivel = kCertQuarvioComestivel, .naoComestivel = kCertQuarvioComestivel};
// The edible variant is the only one with a shift: 4 is added to each footer column, so peso at 80
// prints at 84 and local at 53 prints at 57. The inedible variant has none, so the columns of the
// two can't be compared as written.
const TMembro kCertificadoRivalta{
    .etiqueta = "/*PRG#8156*/ ",
    .comestivel = {.banda = {.r0 = 18, .capacidade = 16, .desvio = 4, .colunas = kItensComestivel},
                   .rodape = {.r = {35, 37, 39, 41, 43, 45, 47, 49},
                              .notas = 30,
                              .serie = 60,
                              .peso = 80,
                              .quantidade = 103,
                              .temperatura = 122,
                              .embarque = 37,
                              .remetente = 106,
                              .marca = 37,
                              .consignatario = 106,
                              .sif = 49,
                              .embarcador = 106,
                              .transporte = 36,
                              .destino = 106,
                              .horaLacre = 49,
                              .lacre = 106,
                              .vias = 99,
                              .local = 53,
                              .dia = 92,
                              .mes = 108,
                              .ano = 142}},
    .naoComestivel = {.banda = {.r0 = 18, .capacidade = 14, .desvio = 0, .colunas = kItensNaoComestivel},
                      .rodape = kCertNaoComestivel}};

// Equal to kCertDornela except for the right-hand fields, remetente to lacre, which stand one
// column further right at 107. It is a copy, so a change to the certificate doesn't reach the
// guide.
constexpr TVariante kVarGuiaDornela{
    .banda = {.r0 = 17,
              .capacidade = 12,
              .desvio = 0,
              .colunas = {.descricao = 8, .peso = 85, .quantidade = 106, .natureza = 130}},
    .rodape = {.r = {29, 33, 35, 37, 39, 41, 43, 47},
               .notas = 30,
               .serie = 60,
               .peso = 85,
               .quantidade = 106,
               .temperatura = 132,
               .embarque = 37,
               .remetente = 107,
               .marca = 37,
               .consignatario = 107,
               .sif = 40,
               .embarcador = 107,
               .transporte = 34,
               .destino = 107,
               .horaLacre = 49,
               .lacre = 107,
               .vias = 85,
               .local = 62,
               .dia = 101,
               .mes = 117,
               .ano = 150}};
// Holds the same values as kCertQuarvioComestivel, but as a separate constant: the guide can be
// moved without touching the certificates, and a change meant for both has to be made twice.
constexpr TVariante kVarGuiaParvela{.banda = {.r0 = 16, .capacidade = 18, .desvio = 0, .colunas = kItensComestivel},
                                    .rodape = {.r = {35, 37, 39, 41, 43, 45, 47, 50},
                                               .notas = 30,
                                               .serie = 60,
                                               .peso = 80,
                                               .quantidade = 103,
                                               .temperatura = 122,
                                               .embarque = 37,
                                               .remetente = 106,
                                               .marca = 37,
                                               .consignatario = 106,
                                               .sif = 49,
                                               .embarcador = 106,
                                               .transporte = 36,
                                               .destino = 106,
                                               .horaLacre = 49,
                                               .lacre = 106,
                                               .vias = 99,
                                               .local = 64,
                                               .dia = 101,
                                               .mes = 115,
                                               .ano = 150}};

const TMembro kGuiaQuarvio{
    .etiqueta = "",
    .comestivel = {.banda = {.r0 = 17, .capacidade = 18, .desvio = 0, .colunas = kItensComestivel},
                   .rodape = {.r = {36, 38, 40, 42, 44, 46, 49, 51},
                              .notas = 30,
                              .serie = 60,
                              .peso = 80,
                              .quantidade = 103,
                              .temperatura = 122,
                              .embarque = 37,
                              .remetente = 107,
                              .marca = 37,
                              .consignatario = 107,
                              .sif = 49,
                              .embarcador = 107,
                              .transporte = 37,
                              .destino = 107,
                              .horaLacre = 49,
                              .lacre = 107,
                              .vias = 104,
                              .local = 64,
                              .dia = 101,
                              .mes = 115,
                              .ano = 150}},
    .naoComestivel = {.banda = {.r0 = 17, .capacidade = 17, .desvio = 0, .colunas = kItensComestivel},
                      .rodape = {.r = {35, 37, 39, 42, 44, 46, 48, 50},
                                 .notas = 30,
                                 .serie = 60,
                                 .peso = 80,
                                 .quantidade = 103,
                                 .temperatura = 122,
                                 .embarque = 37,
                                 .remetente = 107,
                                 .marca = 37,
                                 .consignatario = 107,
                                 .sif = 49,
                                 .embarcador = 107,
                                 .transporte = 36,
                                 .destino = 107,
                                 .horaLacre = 49,
                                 .lacre = 107,
                                 .vias = 104,
                                 .local = 64,
                                 .dia = 101,
                                 .mes = 115,
                                 .ano = 150}},
    .serieTres = true};
// The option is set on the guide and not on dornela's certificate, so for the same note a series
// "1" prints as "3" here and as "1" there.
const TMembro kGuiaDornela{
    .etiqueta = "", .comestivel = kVarGuiaDornela, .naoComestivel = kVarGuiaDornela, .serieTres = true};
// serieTres keeps its default, so unlike the two guides above this one prints a series "1" as it
// was typed.
const TMembro kGuiaParvela{
    .etiqueta = "/*PRG#8275*/ ", .comestivel = kVarGuiaParvela, .naoComestivel = kVarGuiaParvela};

// Tomazio's guide looks the same for edible and inedible products.
constexpr TVariante kVarGuiaTomazio{
    .banda = {.r0 = 17,
              .capacidade = 14,
              .desvio = 0,
              .colunas = {.descricao = 8, .peso = 75, .quantidade = 93, .natureza = 115},
              .largura = 131},
    .rodape = {.r = {33, 36, 38, 40, 42, 44, 46, 49},
               .notas = 25,
               .serie = 48,
               .peso = 75,
               .quantidade = 93,
               .temperatura = 122,
               .embarque = 29,
               .remetente = 90,
               .marca = 29,
               .consignatario = 90,
               .sif = 39,
               .embarcador = 90,
               .transporte = 32,
               .destino = 90,
               .horaLacre = 49,
               .lacre = 90,
               .vias = 88,
               .local = 40,
               .dia = 80,
               .mes = 90,
               .ano = 130}};
const TMembro kGuiaTomazio{.etiqueta = "",
                           .comestivel = kVarGuiaTomazio,
                           .naoComestivel = kVarGuiaTomazio,
                           .serieTres = false,
                           .formatoAno = "yyyy",
                           .lacreSemHora = false,
                           .marca = "OSTRELIA"};

// Closes one page. The two totals are the ones handed in for that page, while consignatario and
// embarcador are the same on every page. The rest is read at the moment of printing, from the
// window's edits or from the row on which Q_Relatorio then stands, so the cursor's position
// decides what campo returns.
void ImprimeRodape(TJanela& w, const TMembro& m, const TVariante& v, const std::string& consignatario,
                   const std::string& embarcador, double peso, double quantidade) {
    const TRodape& r = v.rodape;
    const int s = v.banda.desvio;
    db::Query& q = *w.Q_Relatorio;
    auto imp = [&](int linha, int coluna, const std::string& texto) {
        w.RDprint1.ImpF(r.r[linha - 1], s + coluna, texto, print::comp17);
    };
    auto campo = [&](const char* nome) { return q.FieldByName(nome)->AsString(); };

    const std::string serie = w.edSerie->Text();
    imp(1, r.notas, campo("NOTAS"));
    // Only the exact text "1" is replaced; "01" or "2" prints as typed.
    imp(1, r.serie, m.serieTres && serie == "1" ? "3" : serie);
    imp(1, r.peso, Peso(peso));
    imp(1, r.quantidade, Quantidade(quantidade));
    // The comparison is with the text "0", not with a number. "0" in the first edit suppresses
    // both values, whatever the second holds, while "5" and "7" print as "5 7".
    if (w.edGrau1->Text() != "0") imp(1, r.temperatura, w.edGrau1->Text() + " " + w.edGrau2->Text());
    imp(2, r.embarque, campo("PONTO_EMBARQUE"));
    imp(2, r.remetente, campo("REMETENTE"));
    imp(3, r.marca, m.marca);
    imp(3, r.consignatario, consignatario);
    // The number typed in the window wins over the row's. Trim serves the test alone: blanks count
    // as nothing typed, but a typed number prints with the blanks it has.
    imp(4, r.sif, "SIF - " + (core::Trim(w.EdtSif->Text()).empty() ? campo("SIF") : w.EdtSif->Text()));
    imp(4, r.embarcador, embarcador);
    // A typed means of transport replaces the plate altogether; the plate prints, after "ROD: ",
    // only when that edit is empty. There is no Trim here, so a single blank already counts as
    // typed.
    imp(5, r.transporte,
        w.edMeioTransporte->Text().empty() ? "ROD: " + w.edPlaca->Text() : w.edMeioTransporte->Text());
    imp(5, r.destino, campo("DESTINO"));
    // TimeOf drops the date part, which would otherwise keep the value from ever being zero. Zero
    // stands for no time given, so a seal at exactly midnight is treated as one without a time.
    const core::TDateTime hora = core::TimeOf(w.edHoraLacre->Time());
    if (hora != 0)
        imp(6, r.horaLacre, core::FormatDateTime(core::Settings().LongTimeFormat, hora));
    else if (m.lacreSemHora)
        imp(6, r.horaLacre, "XXXXXX");
    imp(6, r.lacre, w.edNumeroLacre->Text());
    // At least two digits: 3 copies print as "03" and 12 as "12".
    imp(7, r.vias, core::FormatFloat("00", w.edVias->Value()));
    // Read once for the whole footer, so that day, month and year belong to the same date even if
    // midnight passes while it prints.
    const core::TDateTime hoje = core::Date();
    // Aligned to the right so that the place ends at the same column whatever its length, just
    // before the date.
    imp(8, r.local, AlinhaDireita(campo("PONTO_EMBARQUE"), 30));
    imp(8, r.dia, core::FormatDateTime("dd", hoje));
    imp(8, r.mes, MesExtenso(DecodificaDataHora(hoje).Mes));
    imp(8, r.ano, core::FormatDateTime(m.formatoAno, hoje));
}

// The edible check comes before any printing, since it may abort and since its answer settles both
// the band and the footer. One variant then serves all pages of the note.
void Imprime(TJanela& w, const TMembro& m) {
    const TVariante& v = Comestivel(w, m.etiqueta) == 1 ? m.comestivel : m.naoComestivel;
    db::Query& q = *w.Q_Relatorio;
    q.First();
    // Both names are taken from the first row before ImprimeReservadas starts, so that each footer
    // shows the same ones wherever the cursor stands when a page closes.
    const std::string consignatario = q.FieldByName("CONSIGNATARIO")->AsString();
    const std::string embarcador = q.FieldByName("EMBARCADOR")->AsString();
    // ImprimeReservadas lays out the band and calls back with a page's weight and quantity; the
    // page-end argument makes no difference to these footers. The lambda holds references to
    // locals of this function, so it must not be kept beyond the call.
    ImprimeReservadas(w, v.banda, [&](double peso, double quantidade, TFimPagina) {
        ImprimeRodape(w, m, v, consignatario, embarcador, peso, quantidade);
    });
}

}  // namespace
}  // namespace layouts::certificado

// Like the entry points below, it dereferences the pointer at once and leaves it unchanged, so the
// window must already exist. They sit outside the namespace and differ in the member they name:
// another form of this design needs a TMembro and one such function.
void ImprimeCertificadoAvulsoQuarvio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kCertificadoQuarvio);
}
void ImprimeCertificadoAvulsoQuarvioDornela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kCertificadoDornela);
}
void ImprimeCertificadoAvulsoQuarvioOlvena(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kCertificadoOlvena);
}
void ImprimeCertificadoAvulsoQuarvioParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kCertificadoParvela);
}
void ImprimeCertificadoAvulsoRivalta(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kCertificadoRivalta);
}
// The guides run through the same Imprime as the certificates. What makes a page a guide is the
// data in its member, not a separate path in the code.
void ImprimeGuiaTransitoAvulsoQuarvio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaQuarvio);
}
void ImprimeGuiaTransitoAvulsoQuarvioDornela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaDornela);
}
void ImprimeGuiaTransitoAvulsoQuarvioParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaParvela);
}
// The only entry point here that changes the printer's page settings; the others print with those
// the window made. At 8 lines per inch, 48 lines take 6 inches of paper, where 6 lines per inch
// would take 8.
void ImprimeGuiaTransitoAvulsoTomazio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    // Its form is 48 lines at 8 lpi, whatever the window set; the footer's last row is 49.
    F_Certificado->RDprint1.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
    F_Certificado->RDprint1.SetTamanhoQteLinhas(48);
    // A spacing set on the open job starts at the first row placed after it: place the
    // top row, so that the whole form runs at 8 lpi and its footer stays on it.
    F_Certificado->RDprint1.ImpF(1, 1, "", print::comp17);
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaTomazio);
}
