#pragma once
// The freight of each order of a load list and the ICMS the company retains on the
// freight of orders delivered to another state: TPedidoFrete (one order's retention),
// the rule that decides whether a load list retains, the retention pass over all its
// orders, and Q_PedidoFrete, the per-order grid's query that the closing window owns.
#include <cstdint>

#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "shell/Variant.h"

// The inputs of one order's freight ICMS retention.
class TPedidoFrete {
public:
    std::int64_t FSeqPedido = 0;
    double FBase = 0;
    double FAliquota = 0;
    std::int64_t FCFOP = 0;
    int FIndexGrid = 0;

    // The retained value of FBase at FAliquota percent. With pGravar the order's base,
    // rate, value, CFOP and service value (= the base) are written first, on the
    // module's connection and inside whatever transaction is open there.
    Variant CalcularManualRetencaoICMSFrete(bool pGravar);
};

// rate / 100 × base to the cent, a half cent going to the even cent; exact for the
// database's columns (base and rate of up to four decimals).
double ValorRetencaoICMSFrete(double base, double aliquota);

// A load list retains ICMS on its freight when it has an order to another state, the
// company retains (`retencao_icms_frete` 1) and the load list's freight code is "E".
bool ReterICMSFrete(const Variant& possuiPedidoInterestadual, const Variant& retencaoIcmsFrete, const Variant& frete);

// Q_PedidoFrete (parameter SEQUENCIAL_ROMANEIO; cached updates, written through its
// Upd_PedidoFrete) and its update object, both owned by `owner`. The caller opens it.
db::Query* CriaQ_PedidoFrete(ui::Component* owner);
// The display formats of Q_PedidoFrete's amounts, set each time it opens.
void FormatosPedidoFrete(db::DataSet* Q_PedidoFrete);
// The per-order statement both freight grids read (parameter SEQUENCIAL_ROMANEIO).
std::string SqlPedidosFrete();

// A retention CFOP typed in the grid: an unknown code clears the row's CFOP and shows
// "O cfop informado não foi encontrado, por favor verifique!"; false then.
bool ConfereCFOPRetencao(db::DataSet* Q_PedidoFrete, const Variant& cfop);

// Loads an order's retention inputs from the current row of Q_PedidoFrete: its key, and
// base, rate and CFOP as the row holds them (null as 0).
void CarregaPedidoFrete(TPedidoFrete& pedido, db::DataSet* Q_PedidoFrete);

// The retention pass: for each interstate order of the open Q_PedidoFrete, base := its
// freight share, rate and CFOP its own when above 0, else the company's defaults; the
// order is written at once. Same-state orders keep what they had. Reopens the query.
void RetencaoICMSFretePedidos(db::Query* Q_PedidoFrete, TPedidoFrete& pedido, const Variant& aliquotaPadrao,
                              const Variant& cfopPadrao);
