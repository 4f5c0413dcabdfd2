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

struct TVariante {
    TBandaReservada banda;
    TRodape rodape;
};

struct TMembro {
    const char* etiqueta;  // the edible check's program tag
    TVariante comestivel, naoComestivel;
    bool serieTres = false;        // the series "1" prints "3"
    const char* formatoAno = "yyyy";
    bool lacreSemHora = false;     // "XXXXXX" in place of a zero seal time
    const char* marca = "QUARVIO";
};

// The certificates' fullest member, both variants.
constexpr TRodape kCertComestivel{{35, 37, 39, 41, 43, 45, 47, 50}, 30, 60, 80, 103, 122, 37, 106, 37, 106,
                                  49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150};
constexpr TRodape kCertNaoComestivel{{34, 36, 38, 40, 42, 45, 47, 49}, 30, 60, 78, 100, 120, 37, 106, 37, 106,
                                     49, 106, 36, 106, 49, 106, 95, 62, 101, 115, 150};
constexpr TColunas kItensComestivel{8, 80, 103, 122};
constexpr TColunas kItensNaoComestivel{8, 78, 100, 119};

constexpr TVariante kCertDornela{{17, 12, 0, {8, 85, 106, 130}},
                                 {{29, 33, 35, 37, 39, 41, 43, 47}, 30, 60, 85, 106, 132, 37, 106, 37, 106,
                                  40, 106, 34, 106, 49, 106, 85, 62, 101, 117, 150}};
constexpr TVariante kCertOlvena{{20, 16, 0, {8, 77, 100, 130}},
                                {{38, 40, 42, 44, 46, 48, 50, 53}, 30, 60, 77, 100, 130, 37, 115, 37, 115,
                                 40, 115, 34, 115, 49, 115, 90, 62, 101, 117, 150}};
constexpr TVariante kCertQuarvioComestivel{{16, 18, 0, kItensComestivel}, kCertComestivel};

const TMembro kCertificadoQuarvio{"", kCertQuarvioComestivel, {{19, 14, 0, kItensNaoComestivel}, kCertNaoComestivel}};
const TMembro kCertificadoDornela{"", kCertDornela, kCertDornela};
const TMembro kCertificadoOlvena{"", kCertOlvena, kCertOlvena, false, "yy", true};
const TMembro kCertificadoParvela{"/*PRG#8276*/ ", kCertQuarvioComestivel, kCertQuarvioComestivel};
const TMembro kCertificadoRivalta{
    "/*PRG#8156*/ ",
    {{18, 16, 4, kItensComestivel},
     {{35, 37, 39, 41, 43, 45, 47, 49}, 30, 60, 80, 103, 122, 37, 106, 37, 106, 49, 106, 36, 106, 49, 106, 99, 53, 92,
      108, 142}},
    {{18, 14, 0, kItensNaoComestivel}, kCertNaoComestivel}};

constexpr TVariante kVarGuiaDornela{{17, 12, 0, {8, 85, 106, 130}},
                                 {{29, 33, 35, 37, 39, 41, 43, 47}, 30, 60, 85, 106, 132, 37, 107, 37, 107,
                                  40, 107, 34, 107, 49, 107, 85, 62, 101, 117, 150}};
constexpr TVariante kVarGuiaParvela{{16, 18, 0, kItensComestivel},
                                 {{35, 37, 39, 41, 43, 45, 47, 50}, 30, 60, 80, 103, 122, 37, 106, 37, 106,
                                  49, 106, 36, 106, 49, 106, 99, 64, 101, 115, 150}};

const TMembro kGuiaQuarvio{"",
                           {{17, 18, 0, kItensComestivel},
                            {{36, 38, 40, 42, 44, 46, 49, 51}, 30, 60, 80, 103, 122, 37, 107, 37, 107, 49, 107, 37,
                             107, 49, 107, 104, 64, 101, 115, 150}},
                           {{17, 17, 0, kItensComestivel},
                            {{35, 37, 39, 42, 44, 46, 48, 50}, 30, 60, 80, 103, 122, 37, 107, 37, 107, 49, 107, 36,
                             107, 49, 107, 104, 64, 101, 115, 150}},
                           true};
const TMembro kGuiaDornela{"", kVarGuiaDornela, kVarGuiaDornela, true};
const TMembro kGuiaParvela{"/*PRG#8275*/ ", kVarGuiaParvela, kVarGuiaParvela};

// Tomazio's guide looks the same for edible and inedible products.
constexpr TVariante kVarGuiaTomazio{{17, 14, 0, {8, 75, 93, 115}, 131},
                                    {{33, 36, 38, 40, 42, 44, 46, 49}, 25, 48, 75, 93, 122, 29, 90, 29, 90,
                                     39, 90, 32, 90, 49, 90, 88, 40, 80, 90, 130}};
const TMembro kGuiaTomazio{"", kVarGuiaTomazio, kVarGuiaTomazio, false, "yyyy", false, "OSTRELIA"};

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
    imp(1, r.serie, m.serieTres && serie == "1" ? "3" : serie);
    imp(1, r.peso, Peso(peso));
    imp(1, r.quantidade, Quantidade(quantidade));
    if (w.edGrau1->Text() != "0") imp(1, r.temperatura, w.edGrau1->Text() + " " + w.edGrau2->Text());
    imp(2, r.embarque, campo("PONTO_EMBARQUE"));
    imp(2, r.remetente, campo("REMETENTE"));
    imp(3, r.marca, m.marca);
    imp(3, r.consignatario, consignatario);
    imp(4, r.sif, "SIF - " + (core::Trim(w.EdtSif->Text()).empty() ? campo("SIF") : w.EdtSif->Text()));
    imp(4, r.embarcador, embarcador);
    imp(5, r.transporte,
        w.edMeioTransporte->Text().empty() ? "ROD: " + w.edPlaca->Text() : w.edMeioTransporte->Text());
    imp(5, r.destino, campo("DESTINO"));
    const core::TDateTime hora = core::TimeOf(w.edHoraLacre->Time());
    if (hora != 0)
        imp(6, r.horaLacre, core::FormatDateTime(core::Settings().LongTimeFormat, hora));
    else if (m.lacreSemHora)
        imp(6, r.horaLacre, "XXXXXX");
    imp(6, r.lacre, w.edNumeroLacre->Text());
    imp(7, r.vias, core::FormatFloat("00", w.edVias->Value()));
    const core::TDateTime hoje = core::Date();
    imp(8, r.local, AlinhaDireita(campo("PONTO_EMBARQUE"), 30));
    imp(8, r.dia, core::FormatDateTime("dd", hoje));
    imp(8, r.mes, MesExtenso(DecodificaDataHora(hoje).Mes));
    imp(8, r.ano, core::FormatDateTime(m.formatoAno, hoje));
}

void Imprime(TJanela& w, const TMembro& m) {
    const TVariante& v = Comestivel(w, m.etiqueta) == 1 ? m.comestivel : m.naoComestivel;
    db::Query& q = *w.Q_Relatorio;
    q.First();
    const std::string consignatario = q.FieldByName("CONSIGNATARIO")->AsString();
    const std::string embarcador = q.FieldByName("EMBARCADOR")->AsString();
    ImprimeReservadas(w, v.banda, [&](double peso, double quantidade, TFimPagina) {
        ImprimeRodape(w, m, v, consignatario, embarcador, peso, quantidade);
    });
}

}  // namespace
}  // namespace layouts::certificado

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
void ImprimeGuiaTransitoAvulsoQuarvio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaQuarvio);
}
void ImprimeGuiaTransitoAvulsoQuarvioDornela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaDornela);
}
void ImprimeGuiaTransitoAvulsoQuarvioParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaParvela);
}
void ImprimeGuiaTransitoAvulsoTomazio(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    // Its form is 48 lines at 8 lpi, whatever the window set; the footer's last row is 49.
    F_Certificado->RDprint1.SetTamanhoQteLPP(print::TTamanhoQteLPP::Oito);
    F_Certificado->RDprint1.SetTamanhoQteLinhas(48);
    // A spacing set on the open job starts at the first row placed after it: place the
    // top row, so that the whole form runs at 8 lpi and its footer stays on it.
    F_Certificado->RDprint1.ImpF(1, 1, "", print::comp17);
    layouts::certificado::Imprime(*F_Certificado, layouts::certificado::kGuiaTomazio);
}
