#pragma once
// The store-network distribution of an order: a customer of a network (customers sharing a
// head office's CNPJ) orders for up to fifty of its stores and types, per item, what each
// store receives. One row of KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE per item holds the stores
// (CODIGO_CLIENTE_n, the same store in column n on every row of the order) and their
// quantities (QUANTIDADE_n). Closing the order makes one order per store in the database.
// This holds the rules (free functions, no window) and the frame on the order form's tab.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orders/rede/DistribuicaoRede.form.h"
#include "platform/core/Currency.h"

namespace db {
class DataSet;
}

namespace pedidos {

inline constexpr int kColunasRede = 50;

// Refusal of a quantity that takes a row past the item's quantity (in the cell and on post).
extern const char* const kMensagemTotalDistribuido;

// A store in a column of the order's distribution.
struct ColunaRede {
    int coluna = 0;
    std::int64_t cliente = 0;
};

// The occupied columns of the order's distribution, in column order.
std::vector<ColunaRede> ColunasOcupadas(std::int64_t sequencialPedido);

// Every item of the order gets its distribution row; unless the order is cancelled, the
// stores already chosen are written into their columns on every row, so items added later
// carry them too. One transaction.
void PreparaDistribuicaoRede(std::int64_t sequencialPedido, bool cancelado);

// What the store dialog confirms: the stores ticked anew and those unticked. Removals go
// first; each new store takes the lowest free column, whose earlier quantities are
// cleared. With no store left chosen every row of the order goes. One transaction.
struct EscolhaLojas {
    std::vector<std::int64_t> novas;
    std::vector<std::int64_t> retiradas;
    int selecionadas = 0;  // stores ticked after the change
};
void GravaLojasSelecionadas(std::int64_t sequencialPedido, const EscolhaLojas& escolha);

// The row total with column `coluna` replaced by a typed text (empty counts as 0): the
// fifty stored quantities of the current row, shown or not; 0 without a current row.
core::Currency TotalDistribuido(const db::DataSet& linha, const std::string& novoValor, int coluna);
// The fifty stored quantities of the current row.
core::Currency TotalArmazenado(const db::DataSet& linha);

// Whether the item may still be cut: not when boxes were picked for it (in expedition),
// and then the message naming the product is given to `avisa`.
bool PermiteCorteItem(std::int64_t sequencialItemPedido, const std::function<void(const std::string&)>& avisa);

// Whether the order's customer belongs to a network whose limits it shares (a head office
// CNPJ and not told to ignore its limits); such a customer may distribute its orders.
bool ClienteEmRede(std::int64_t codigoCliente);

}  // namespace pedidos

// What the order form hands its distribution tab.
struct TContextoDistribuicaoRede {
    std::function<std::int64_t()> pedido;  // the order's key
    std::function<bool()> cancelado;      // the order's SITUACAO is 'C'
    // The stores' button: saves the header when it is being edited, then runs the dialog.
    std::function<void()> escolheLojas;
};

class TDistribuicaoRede : public TDistribuicaoRede_Componentes {
    friend struct TDistribuicaoRede_Componentes;

public:
    TDistribuicaoRede(ui::Component* dono, ui::WinControl* pagina, TContextoDistribuicaoRede contexto);

    // Prepares the rows and builds the grid: a column per chosen store with its code and
    // trade name, the distribution band as wide as the columns shown.
    void montaGridDistribuicao();
    void Abre();
    void Fecha();
    double calculaTotalDistribuido(const std::string& novoValor, int coluna);
    // The quantity columns editable only while the order is open.
    void HabilitaQuantidades(bool editavel);
    // Posts a pending grid edit (save, close and reopen do so first).
    void PostaPendente();
    ui::GridColumn* ColunaQuantidade(int n) const { return quantidades_.at(size_t(n - 1)); }

private:
    TContextoDistribuicaoRede contexto_;
    std::vector<ui::GridColumn*> quantidades_;

    void ValidaQuantidade(int coluna, std::string& displayValue, std::string& errorText, bool& error);
    void Q_ItemDistribuicaoRedeAfterOpen(db::DataSet* DataSet);
    void Q_ItemDistribuicaoRedeBeforePost(db::DataSet* DataSet);
    void Q_ItemDistribuicaoRedeAfterPost(db::DataSet* DataSet);
    void cxGridDistribuicaoRedeExit(ui::Component* Sender);
    void btnDestinosClick(ui::Component* Sender);
};
