#pragma once
// The full-page guides (quarvio's three plants, tomazio): the page kind by the products of
// the report's current order, the lots of every item row stamped with the printed guide,
// the item lines, the observation in rows kept at the foot of the item area (under the
// first page's items and again at the foot of the last page), "x" lines over the empty
// rows, and on every page a footer with that page's totals. A guide is its two page maps
// and, where its form differs, a hook.
#include <functional>
#include <string>

#include "loadlayouts/MolduraCertificado.h"
#include "loadlayouts/guias/Comum.h"

class TF_CertificadoInspecao;

namespace guias {

// One page kind: its item area and the footer's places.
struct TMapaGuiaReservada {
    int primeira = 0, linhas = 0;  // first item row and the area's rows
    ColunasProduto item{};
    int colunaObservacao = 0;  // of the observation and "x" lines
    TPosicao notas{}, serie{}, peso{}, quantidade{}, graus{};
    TPosicao pontoEmbarque{}, remetente{}, marca{}, consignatario{}, estabelecimento{}, embarcador{};
    TPosicao placas{}, destino{}, horaLacre{}, numeroLacre{}, vias{};
    TPosicao local{}, dia{}, mes{}, ano{};
};

// Where a footer ends its page: a break among the items, a page the observation goes on
// over, or the end of the guide.
enum class TFimGuia { Itens, Observacao, Final };

// The footer's places as they are about to print; a hook may move one.
using TLugaresRodape = TMapaGuiaReservada;

struct TGuiaReservada {
    TMapaGuiaReservada comestivel{}, naoComestivel{};
    int largura = 120;              // of an observation line and an "x" line
    const char* placas = "PLACAS";  // the column after "ROD: "
    bool dataDoRelatorio = false;   // no typed date: the first row's DATA_EMISSAO, not today
    std::string etiqueta{};         // the form's tag on the stamp's cursor and UPDATE
    // Before anything else.
    std::function<void(TF_CertificadoInspecao&)> geometria{};
    std::function<void(TF_CertificadoInspecao&, bool comestivel, TFimGuia, TLugaresRodape&)> lugares{};
};

// Prints the guide on RDprint1; without products "Não há produtos para imprimir!" and the
// silent abort, before anything is stamped or printed.
void ImprimeGuiaReservada(TF_CertificadoInspecao& w, const TGuiaReservada& g);

// Quarvio's plants: the edible guide of a company that prints its data ends its last
// footer's year at column 148.
void AnoComDados(TF_CertificadoInspecao& w, bool comestivel, TFimGuia fim, TLugaresRodape& l);
// A quarvio plant's guide on its two page maps, with that rule.
TGuiaReservada GuiaQuarvio(const TMapaGuiaReservada& comestivel, const TMapaGuiaReservada& naoComestivel);

// Rows kept for an observation of `tamanho` characters in lines of `largura`: one per
// started line, at most eight; none for an empty one nor for a longer one.
int LinhasReservadasGuia(int tamanho, int largura);

}  // namespace guias
