#pragma once
// TF_DevolucaoDigitacaoPedido ("Digitação Pedido"): the return-order editor. The wizard
// hands it the order's record and the return it works on; the header is bound to the
// record's DS_Pedido, the items come from the returned goods and are priced in the grid.
// "Grava" puts the orders saved since the wizard opened it into a released load list;
// leaving deletes an order without items, or one abandoned with unpriced items, together
// with its link to the return.
#include <cstdint>
#include <string>

#include "returns/orders/PedidoDevolucao.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.form.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_DevolucaoDigitacaoPedido : public TF_DetailGrid2, public TF_DevolucaoDigitacaoPedido_Componentes {
    friend struct TF_DevolucaoDigitacaoPedido_Componentes;

public:
    TF_DevolucaoDigitacaoPedido(ui::Component* AOwner, devolucao::TPedidoDevolucao& registro,
                                const devolucao::TContextoDevolucao& contexto);
    const char* ClassName() const override { return "TF_DevolucaoDigitacaoPedido"; }
    static TF_DevolucaoDigitacaoPedido* Exemplo(ui::Component* AOwner);

    void Grava() override;

    std::string vFiltro_digitacao_pedido;
    int vFiltroCategoriaVenda = 0;
    int tabela_preco_descentralizada = 0;
    int LimiteItensPedido = 0;
    int especie_pagamento_cliente = 0;
    int sequencial_linha = 0;
    bool efetivado = false;
    bool Historico_Pedido = false;
    // The receivable title the order history shows the order for: "&Devolução" opens the
    // return detail on it and on this order (the history sets both with the flag).
    std::int64_t TituloHistorico = 0;
    // The database user is an agent: its code (the edits hold agent codes) and kind.
    bool vRepresentanteDigitando = false;
    std::int64_t vCodigoRepresentanteConectado = 0;
    std::string vTipoRepresentante;
    // The position of a column among the grid's visible ones.
    int VisivelDe(ui::GridColumn* coluna) const;
    // The load list "Grava" created (0: none).
    std::int64_t romaneio = 0;

private:
    devolucao::TPedidoDevolucao& registro_;
    const devolucao::TContextoDevolucao& contexto_;
    int visualizarPedidos_ = 0;
    double tabelaAntes_ = 0;

    db::Query* Pedido() const { return registro_.Q_Pedido; }
    std::int64_t Chave() const;
    // Post, cached update and commit of the order, in one transaction.
    void GravaPedido();
    // The item lines' cached changes applied and committed in one transaction.
    void GravaItens();
    // The current item deleted in one transaction.
    void ExcluiItem();
    void AbreItens(std::int64_t manter = 0);

    bool mostrando_ = false;

    void FormShow(ui::Component* Sender);
    // The agent the user is, and what it may change of a new order.
    void AgenteDoUsuario();
    // The delivery date's edit as the check box says; `foco`: the clerk clicked it.
    void AplicaDataEntrega(bool foco);
    void cbDataEntregaClick(ui::Component* Sender);
    // What the discount page shows for the order's agent and client.
    void Visualiza_Descontos();
    void AbreCredito();
    // The price table's edit and button, which the post's table check follows.
    void HabilitaTabela(bool habilitada);
    // Leaving the client: its checks and the defaults it brings.
    void ClienteExit();
    void CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    // The search of the edit the button stands beside (or of the edit F3 was pressed in).
    void PesquisaClick(ui::Component* Sender);
    void Pesquisa(ui::DBEdit* edit);
    void B_NovoClick(ui::Component* Sender);
    void b_ComposicaoClick(ui::Component* Sender);
    void b_devolucaoClick(ui::Component* Sender);
    void gridItensColExit(ui::Component* Sender, ui::GridColumn* Column);
    void gridItensKeyPress(ui::Component* Sender, ui::Char& Key);
    // Leaving a code of the header: its descriptions, and the checks of the client, the
    // payment condition and the collection species.
    void CampoExit(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    void b_adicionaClick(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void ItemBeforeInsert(db::DataSet* d);
    void ItemBeforePost(db::DataSet* d);
    void ItemAfterPost(db::DataSet* d);
};

extern TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido;
