#pragma once
// What the guides on the window's second job share (lotavia, astrelo, belmira's plants):
// the order's observation appended to the clerk's memo while the guide prints and the
// memo given back as typed, by an error too; the closing block's texts at the places of
// the guide's map; the company's billing date.
#include <string>

#include "loadlayouts/guias/Compacta.h"
#include "loadlayouts/guias/Rodape.h"
#include "platform/core/DateTime.h"

namespace ui {
class Memo;
}

namespace guias {

// The memo's text on entry, put back when the guide ends however it ends (trimmed when
// `apara`).
class TMemoGuardado {
public:
    TMemoGuardado(ui::Memo& memo, bool apara);
    ~TMemoGuardado();
    TMemoGuardado(const TMemoGuardado&) = delete;
    TMemoGuardado& operator=(const TMemoGuardado&) = delete;

private:
    ui::Memo& memo_;
    std::string texto_;
    bool apara_;
};

// The first row's OBSERVACAO_CERTIFICADO, when not blank, after the memo's text (trimmed
// first when `aparaMemo`) and one blank, the whole trimmed.
void AnexaObservacaoPedido(TCorridaGuia& c, bool aparaMemo);

// The first row's company's billing date as the function answered it: whether it answered
// (its failure goes no further) and the date, 0 when it gave none.
struct TFaturamento {
    bool respondeu = false;
    core::TDateTime data = 0;
};
TFaturamento DataFaturamento(TF_CertificadoInspecao& w);

// The texts of one closing block; an empty one prints nothing.
struct TTextosRodape {
    std::string notas, serie, graus, pontoEmbarque, remetente, marca, consignatario, origem, embarcador;
    std::string transporte, destino, horaLacre, numeroLacre, vias, local;
    core::TDateTime data = 0;
    const char* formatoAno = "yy";
    int larguraQuantidade = 9;
};
// The fonts of the block: its totals row and copies in [comp17], the rows from the boarding
// point to the seal in `meio`, the place in `local` and the date in `data`.
struct TFontesRodape {
    print::TTipoFonte meio = print::comp17, local = print::normal, data = print::normal;
};
// The block at the map's places with the page's totals.
void ImprimeTextosRodape(print::TRDprint& rd, const TMapaRodape& m, const TTextosRodape& t, const TotaisPagina& totais,
                         TFontesRodape f);
void ImprimeTextosRodape(TCorridaGuia& c, const TMapaRodape& m, const TTextosRodape& t, TFontesRodape f);

// The values most blocks take alike: the report's NOTAS, the series, "DIVERSOS" or the
// document's consignee and the report's DESTINO, the seal time when set, the seal number
// with " / S.I.F " and the report's SIF.
TTextosRodape TextosComuns(TCorridaGuia& c);

// The seal time in the long time format, "00:00:00" too.
std::string HoraLacreSempre(TF_CertificadoInspecao& w);

// With the transfer split ticked and the edit not empty, the edit's text; else `valor`.
std::string SeDesdobrado(TF_CertificadoInspecao& w, const ui::Edit* edit, std::string valor);

}  // namespace guias
