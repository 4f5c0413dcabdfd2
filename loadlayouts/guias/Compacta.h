#pragma once
// The guides whose page is a band of item lines under the form's header and a closing
// block below it (zentara, zentara ulvessa, meroka, parvela, cormeta, ordane, tavessa,
// kelvara): the lots stamped for the selection, the items with the page's totals handed
// to the window after each row, the observation after the last item, and the closing
// block at every page break and once at the end. A guide is its band, its item columns
// and the hooks its form needs.
#include <functional>
#include <string>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/guias/Comum.h"
#include "platform/core/DateTime.h"
#include "platform/print/RDprint.h"

class TF_CertificadoInspecao;

namespace guias {

// What the guide takes once, from the first row and the typed edits.
struct TDocumento {
    std::string consignatario, destino, remetente, embarcador;
    core::TDateTime data = 0;
};

// Where the document's consignee comes from: the report, or the typed one when not blank
// (as typed, or trimmed).
enum class TConsignatarioDocumento { Relatorio, Digitado, DigitadoAparado };

class TCorridaGuia;

struct TGuiaCompacta {
    int primeira = 0;      // the first item line of every page
    int linhasPagina = 0;  // the band's lines; 0: one page however long
    // The page is closed when the counter stands at least that far below the first line:
    // an item's second line can carry it past the band's last line.
    bool fechaAoPassar = false;
    ColunasProduto item;
    int larguraQuantidade = 9;
    // The report's columns of an item's quantity and kind of package.
    const char* colunaQuantidade = "QUANTIDADE";
    const char* colunaNatureza = "NATUREZA_VOLUME";
    int job = 1;             // RDprint1 or RDprint2, the host opened it
    bool carimba = true;     // the selection's lots stamped with the printed guide
    int colunaContinua = 0;  // "CONTINUA..." after the block of a page that goes on; 0: none
    TConsignatarioDocumento consignatario = TConsignatarioDocumento::Relatorio;
    // Before anything else (a check that may abort).
    std::function<void(TF_CertificadoInspecao&)> antes{};
    // After the document values, before the lots are stamped.
    std::function<void(TCorridaGuia&)> inicio{};
    // Before each item, ahead of the full page's check (a break of the form's own).
    std::function<void(TCorridaGuia&)> antesItem{};
    // After an item's line and totals, before the report moves on.
    std::function<void(TCorridaGuia&)> aposItem{};
    // Once the counter stands on the next row, before VerificaDiversos.
    std::function<void(TCorridaGuia&)> aposLinha{};
    // After the last item.
    std::function<void(TCorridaGuia&)> observacao{};
    // The closing block; it may move the counter.
    std::function<void(TCorridaGuia&)> rodape{};
    // After the last closing block.
    std::function<void(TCorridaGuia&)> fim{};
};

class TCorridaGuia {
public:
    TCorridaGuia(TF_CertificadoInspecao& w, const TGuiaCompacta& g);

    TF_CertificadoInspecao& w;
    const TGuiaCompacta& g;
    print::TRDprint& rd;
    int linha;
    // The memo's lines are printing: a page closed now ends inside the observation.
    bool naObservacao = false;
    int itens = 0;  // item lines printed in the whole guide
    TotaisPagina totais;
    TDocumento doc;

    // The counter stands the band's lines below the first item line.
    bool Cheia() const;
    // The closing block, "CONTINUA..." where the form has it, a new page, the counter on
    // the first item line and the page's totals at 0.
    void FechaPagina();
    void Imp(int linha, int coluna, const std::string& texto, print::TTipoFonte fonte = print::comp17);
};

// Whether the page closes with the window's meroka footer (zentara, meroka): the company
// prints its own data on the guide and adds no freight to the note.
bool FechaComRodapeMeroka(TF_CertificadoInspecao& w);

// Prints the guide on the job the guide names, which the host opened.
void ImprimeGuiaCompacta(TF_CertificadoInspecao& w, const TGuiaCompacta& g);

// A memo line prints six columns after "OBS : " (column 6): beside the label, never over
// it, since a later text replaces what lies under it on the page.
inline constexpr int kColunaMemo = 12;
// The memo's lines under a row of asterisks (zentara, meroka, ulvessa): the row at the
// column and width given unless the counter stands on the first item line, then each
// line at kColunaMemo, "OBS : " before the first one and on every page's first line, a
// page closed whenever it is full.
void LinhasMemo(TCorridaGuia& c, int colunaAsteriscos, int asteriscos);
// The memo's lines on the second job's forms: the row of asterisks as LinhasMemo's,
// "OBS:" on the first line and on every page's first line, each line after one blank,
// justified to `largura` (or only cut to it), a page closed whenever it is full.
struct TMemoGuia {
    int colunaAsteriscos = 0, asteriscos = 74;
    int colunaObs = 0, colunaLinha = 0, largura = 74;
    bool justifica = true;
    print::TTipoFonte fonte = print::comp17;
};
void LinhasMemoJustificadas(TCorridaGuia& c, const TMemoGuia& m);

// The text in pieces of the width given, asterisks after the last, at the column given,
// a page closed whenever it is full; then rows of asterisks down to the band's end.
void PedacosComAsteriscos(TCorridaGuia& c, std::string texto, int largura, int coluna);

}  // namespace guias
