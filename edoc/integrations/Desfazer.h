#pragma once
// The undo of a load list's invoicing, order by order, for notes not sent yet: the
// invoicing package takes the order's invoice back and the retained ICMS-ST its note
// used is given back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace db {
class Database;
}

namespace edoc::integracoes {

// A row of the document manager's selection, as the undo's check reads it.
struct LinhaSelecao {
    std::string situacao;
    std::int64_t idNotaFiscal = 0;
    bool cteImportadoTerceiro = false;
    bool reentrega = false;
};
enum class AbaSelecao { NFe, CTe, MDFe };

// The refusal of a selection the undo may not take (empty: it may): only documents in
// typing, re-invoiced notes, CT-e of other issuers and re-deliveries.
std::string VerificaSelecaoFaturamento(db::Database& banco, const std::vector<LinhaSelecao>& linhas, AbaSelecao aba);

// A ticked order of the load-list tab.
struct PedidoFaturado {
    std::int64_t romaneio = 0;
    std::int64_t pedido = 0;
    std::int64_t notaSaida = 0;
    bool reentrega = false;
};

// Tells the load list's reclassification web hook about the undo (operation "D"): once per
// load list, inside the order that leaves none of its orders invoiced.
using NotificarReclassificacao = std::function<void(std::int64_t romaneio)>;

// Each order in its own transaction, in order; the first failure rolls back that order,
// leaves the ones before it undone and the ones after it untouched, and is raised.
void DesfazerFaturamento(db::Database& banco, const std::vector<PedidoFaturado>& pedidos,
                         const NotificarReclassificacao& notificar);

// What the other outgoing notes left of each incoming item an outgoing note used becomes
// available again; the same however often it runs.
void DevolverUnidadesIcmsStRetido(db::Database& banco, std::int64_t sequencialNotaSaida);
void ExcluirControleIcmsStRetido(db::Database& banco, std::int64_t sequencialNotaSaida);

}  // namespace edoc::integracoes
