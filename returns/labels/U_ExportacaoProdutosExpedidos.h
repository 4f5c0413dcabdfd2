#pragma once
// TF_ExportacaoProdutosExpedidos ("Exportação de Produtos Expedidos"): the shipped boxes of an
// origin order and a destination order, moved between them selected or all, in either
// direction, with the items' shipped quantities brought up to date, the boxes' entry-
// consistency rows cleared and one control row per box moved. An order may live in the
// local database or in the master one (BancoMaster.h). The goods-return wizard opens it in
// return mode; the document manager's cancellation drives it through
// `SetarPedidoOrigemDestino` and `DesfazerTransferenciaPedidoOrigemDestino`.
#include <cstdint>
#include <string>
#include <vector>

#include "returns/labels/U_ExportacaoProdutosExpedidos.form.h"
#include "shell/forms/C_Form.h"

class TF_ExportacaoProdutosExpedidos : public TF_Single_Form, public TF_ExportacaoProdutosExpedidos_Componentes {
    friend struct TF_ExportacaoProdutosExpedidos_Componentes;

public:
    explicit TF_ExportacaoProdutosExpedidos(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_ExportacaoProdutosExpedidos"; }

    // Return mode (the wizard): invoiced sources pass and the source items stay as they were.
    bool executandoDevolucao = false;
    // Cancellation mode (set by the two operations below).
    bool executandoCancelamentoNFe = false;
    // After closing in cancellation mode: no box is left on the origin order.
    bool vFinalizadaTransferencia = false;

    // Cancellation: both orders with every item; shown modally unless an undo runs, and the
    // boxes move by themselves when the origin has no composed or similar products.
    void SetarPedidoOrigemDestino(std::int64_t AOrigem, std::int64_t ADestino);
    // Moves the destination's boxes back to the origin without showing the window; false
    // (after its message) when composed or similar products leave boxes on the destination.
    bool DesfazerTransferenciaPedidoOrigemDestino(std::int64_t AOrigem, std::int64_t ADestino);

    void FormShow(ui::Component* Sender);
    void FormResize(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void nedtPedOrigemExit(ui::Component* Sender);
    void nedtPedDestinoExit(ui::Component* Sender);
    void Edt_ItemOrigemExit(ui::Component* Sender);
    void Edt_ItemDestinoExit(ui::Component* Sender);
    void btnPesqPedOrigemClick(ui::Component* Sender);
    void btnPesqPedDestinoClick(ui::Component* Sender);
    void btnPesqItemOrigemClick(ui::Component* Sender);
    void btnPesqItemDestinoClick(ui::Component* Sender);
    void CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnInsereClick(ui::Component* Sender);
    void btnInsereTodosClick(ui::Component* Sender);
    void btnRetornaClick(ui::Component* Sender);
    void btnRetornaTodosClick(ui::Component* Sender);

    // Moves the selected (or all) boxes of the source list to the destination order.
    void TransferirEtiquetas(ui::DBGrid* origem, ui::DBGrid* outra, std::int64_t pedidoOrigem,
                             std::int64_t pedidoDestino, std::int64_t itemDestino, const std::string& linkOrigem,
                             const std::string& linkDestino, bool todos);
    // Deletes the box's first control row when it ties the two orders either way.
    static bool ExcluirControleEtiqueta(const std::string& numeroCaixa, std::int64_t pedidoA, std::int64_t pedidoB);

    const std::string& LinkOrigem() const { return link_PedidoOrigem; }
    const std::string& LinkDestino() const { return link_PedidoDestino; }

private:
    std::int64_t pedidoOrigemAntigo = 0, pedidoDestinoAntigo = 0;
    std::int64_t nSeqItemPedidoOrigem = 0, nSeqItemPedidoDestino = 0;
    std::string link_PedidoOrigem, link_PedidoDestino;
    int nTodos = 0;
    bool vSimilarComposicao = true;
    bool vDesfazerTransferenciaPedido = false;

    std::int64_t PedidoOrigem() const;
    std::int64_t PedidoDestino() const;
    bool Mostrando() const;
    void Foca(ui::WinControl* c);
    void AbreLista(db::Query* lista, const std::string& link, std::int64_t pedido, std::int64_t codigoProduto);
    void EstadoBotoes();
    // The composed or similar check of an order, in one database; the message when refused.
    static std::string ChecaComposicao(db::Database& banco, std::int64_t pedido);
    void ChecaPedido(bool origem);
    void ChecaItem(bool origem);
    void Move(int todos, bool paraDestino);
};

extern TF_ExportacaoProdutosExpedidos* F_ExportacaoProdutosExpedidos;
