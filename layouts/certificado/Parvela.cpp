// The parvela guide. Its footer starts on row 27, so an edible page takes items on rows 15
// to 26 only (a thirteenth item opens the next page); its remarks keep the reserved rows
// down to 27. The inedible page's band is 17 rows from row 15, the remarks from row 31
// minus their rows. The copies' column and the type of the place and date row depend on
// where the footer ends its page.
#include "layouts/certificado/Parvela.h"

#include "layouts/certificado/Reservadas.h"
#include "platform/core/DateTime.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "shell/GlobalTexto.h"

namespace layouts::certificado {
namespace {

constexpr int kPrimeira = 15;
constexpr int kLargura = 120;
constexpr TColunas kItem{.descricao = 20, .peso = 80, .quantidade = 101, .natureza = 122, .codigo = 7};

struct TFonteRodape {
    int vias;
    print::TTipoFonte data;
};

void RodapeParvela(TJanela& w, const std::string& consignatario, const std::string& embarcador, double peso,
            double quantidade, TFonteRodape f) {
    db::Query& q = *w.Q_Relatorio;
    auto imp = [&](int linha, int coluna, const std::string& texto, print::TTipoFonte fonte = print::comp17) {
        w.RDprint1.ImpF(linha, coluna, texto, fonte);
    };
    auto campo = [&](const char* nome) { return q.FieldByName(nome)->AsString(); };
    const std::string serie = w.edSerie->Text();
    imp(27, 26, campo("NOTAS"));
    imp(27, 53, serie == "1" ? "3" : serie);
    imp(27, 80, Peso(peso));
    imp(27, 101, Quantidade(quantidade));
    if (w.edGrau1->Text() != "0") imp(27, 116, w.edGrau1->Text() + " " + w.edGrau2->Text());
    imp(29, 40, campo("PONTO_EMBARQUE"));
    imp(29, 104, campo("REMETENTE"));
    imp(30, 40, campo("MARCA"));
    imp(30, 104, consignatario);
    imp(31, 40, "SIF - " + campo("SIF"));
    imp(31, 104, embarcador);
    imp(32, 40, w.edMeioTransporte->Text().empty() ? "ROD: " + w.edPlaca->Text() : w.edMeioTransporte->Text());
    imp(32, 104, campo("DESTINO"));
    const core::TDateTime hora = core::TimeOf(w.edHoraLacre->Time());
    if (hora != 0) imp(33, 40, core::FormatDateTime(core::Settings().LongTimeFormat, hora));
    imp(33, 104, w.edNumeroLacre->Text());
    imp(34, f.vias, core::FormatFloat("00", w.edVias->Value()));
    const core::TDateTime hoje = core::Date();
    imp(40, 49, AlinhaDireita(campo("PONTO_EMBARQUE"), 30), f.data);
    imp(40, 99, core::FormatDateTime("dd", hoje), f.data);
    imp(40, 113, MesExtenso(DecodificaDataHora(hoje).Mes), f.data);
    // The year ends at the job's last column (136): the form's place for it lies past the
    // job's width and would never print.
    imp(40, 135, core::FormatDateTime("yy", hoje), f.data);
}

// The edible page: the reserved rows' items and first-page remarks, then the remarks right
// under the last item and one filler line. Remarks that do not fit above the footer go on
// to the next page, so nothing is lost and the print ends.
void PaginaComestivel(TJanela& w, const std::string& consignatario, const std::string& embarcador) {
    TCorridaReservada c(w, {kPrimeira, 13, 0, kItem, kLargura}, [&](double peso, double quantidade, TFimPagina) {
        RodapeParvela(w, consignatario, embarcador, peso, quantidade, {89, print::comp17});
    });
    c.Itens(27);  // row 27 belongs to the footer
    while (!c.observacao.empty()) {
        if (c.linha >= c.fim) c.Quebra(TFimPagina::Observacao);
        c.LinhaObservacao();
    }
    if (c.linha < 27 && c.linha <= c.inicio) c.Filler(7);
    RodapeParvela(w, consignatario, embarcador, c.peso, c.quantidade, {89, print::normal});
}

void PaginaNaoComestivel(TJanela& w, const std::string& consignatario, const std::string& embarcador) {
    ImprimeReservadas(w, {kPrimeira, 17, 0, kItem, kLargura}, [&](double peso, double quantidade, TFimPagina onde) {
        const TFonteRodape f = onde == TFimPagina::Itens       ? TFonteRodape{89, print::normal}
                               : onde == TFimPagina::Observacao ? TFonteRodape{104, print::normal}
                                                               : TFonteRodape{104, print::comp17};
        RodapeParvela(w, consignatario, embarcador, peso, quantidade, f);
    });
}

}  // namespace
}  // namespace layouts::certificado

void ImprimeGuiaTransitoAvulsoParvela(TF_Rel_Nota_Avulsa_Certificado_Inspecao*& F_Certificado) {
    namespace cert = layouts::certificado;
    TF_Rel_Nota_Avulsa_Certificado_Inspecao& w = *F_Certificado;
    const bool comestivel = cert::Comestivel(w, "") == 1;
    db::Query& q = *w.Q_Relatorio;
    q.First();
    const std::string consignatario = q.FieldByName("CONSIGNATARIO")->AsString();
    const std::string embarcador = q.FieldByName("EMBARCADOR")->AsString();
    if (comestivel)
        cert::PaginaComestivel(w, consignatario, embarcador);
    else
        cert::PaginaNaoComestivel(w, consignatario, embarcador);
}
