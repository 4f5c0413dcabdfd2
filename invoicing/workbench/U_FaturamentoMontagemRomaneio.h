#pragma once
// TAbaMontagemRomaneio: the load-list tab of the workbench. The expedited orders on offer,
// the load list being built in two in-memory tables (header and orders), its loading order,
// transport data, and the save that binds the orders, checks customers and freight
// modalities and releases it, in one transaction. Its components are the frame
// U_FaturamentoMontagemRomaneio.form, put on the workbench's tab page and owned by the
// workbench.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/workbench/U_FaturamentoMontagemRomaneio.form.h"
#include "platform/core/DateTime.h"
#include "shell/Variant.h"

namespace db {
class Database;
}

// What the workbench hands its load-list tab.
struct TContextoAbaMontagemRomaneio {
    db::Database* banco = nullptr;  // the connection the tab writes on
    // The company chosen on the workbench; 0 stands for every one.
    std::function<std::int64_t()> empresa;
    // The switches of the company's parameter row (0 or "" without a row).
    std::function<int(const char* campo)> parametroInt;
    std::function<std::string(const char* campo)> parametroStr;
};

// An order of the load list as the save writes it: its loading order and who let it in
// (the user, or the one who released a defaulting customer) and when.
struct TPedidoRomaneio {
    std::int64_t pedido = 0;
    std::int64_t ordemCarregamento = 0;
    std::string usuarioInclusao;
    core::TDateTime dataInclusao = 0;
};

class TAbaMontagemRomaneio : public TAbaMontagemRomaneio_Componentes {
    friend struct TAbaMontagemRomaneio_Componentes;

public:
    // Builds the tab's components on `aba`, owned by `dono` (the workbench).
    TAbaMontagemRomaneio(ui::Component* dono, ui::WinControl* aba, TContextoAbaMontagemRomaneio contexto);

    // The grids and their one view are one control here.
    ui::GridTableView* grdPedidosExpedidos = nullptr;
    ui::GridTableView* grdRomaneio = nullptr;

    // Entering the tab.
    void PreparaAbaRomaneio();
    // The refresh of the tab (F9): the orders on offer.
    void AtualizaPedidosExpedidos();
    // The offer takes half of the tab.
    void AjustaLarguraOferta();

    // The save, step by step. The refusal before anything is asked.
    std::optional<std::string> RecusaGravacao();
    // The write of the load list being built (its header in Q_RomaneioTMP) with `pedidos`:
    // the header (a new load list), the orders bound, the loading order reversed when the
    // company delivers in reverse order, the transport data and the release. No word on
    // screen; inside the caller's transaction, or in one of its own.
    void GravaRomaneio(const std::vector<TPedidoRomaneio>& pedidos);
    // The checks of a written load list, refusing with their message.
    std::optional<std::string> RecusaModalidadesFrete(std::int64_t romaneio);
    std::optional<std::string> RecusaParametrosVendas();

private:
    ui::Component* dono_;
    TContextoAbaMontagemRomaneio contexto_;
    // The load list's number as the messages show it, and the marchant orders ticked.
    std::string sequencial_romaneio, pedidoMarchant;
    int qtde_marchant = 0;
    // The vehicle last looked up, so an exit without change does not look it up again.
    std::int64_t vCodigoVeiculoOld = 0;
    std::string PedidosExpedidosSQL;

    void CarregaRomaneio();
    void HabilitaEdicaoRomaneio(bool habilita);
    void RenumeraOrdemCarregamento();
    void RemovePedidosSemNumero();
    std::string ListaPedidosRomaneio();
    int ContaPedidosSelecionados();
    int ContaPedidosRomaneioSelecionados();
    Variant ObjetoCustoPedido(std::int64_t pedido);
    void CarregaPermissoesUsuario();
    void MoveOrdemCarregamento(int passo);
    void MarcaSelecao(ui::DBGrid* grade, db::DataSet* dados, int modo);
    // The orders of the load list being built, each defaulting customer asked about (and
    // its order left out when refused).
    std::vector<TPedidoRomaneio> PedidosAceitos();
    // Whether an order of a customer with overdue debts goes in; who let it in.
    bool ValidaClienteInadimplente(std::int64_t empresa, std::int64_t cliente, TPedidoRomaneio& pedido);
    // The customers' state at Sefaz: false when the save must stop.
    bool ClientesLiberadosSefaz(std::int64_t romaneio);
    void ConsultaPessoa(ui::DBEdit* edit, const char* campoCodigo, const char* campoNome, ui::DBText* rotulo,
                        const char* mensagem);
    void PesquisaTransporte(ui::DBEdit* edit, const char* campo, bool veiculo, const std::string& sql);

    void ComboRomaneioPropertiesCloseUp(ui::Component* Sender);
    void btnAdicionarClick(ui::Component* Sender);
    void btnRemoverClick(ui::Component* Sender);
    void btnOrdemUpClick(ui::Component* Sender);
    void btnOrdemDownClick(ui::Component* Sender);
    void btnGravaRomaneioClick(ui::Component* Sender);
    void btnCancelaRomaneioClick(ui::Component* Sender);
    void SpeedButton4Click(ui::Component* Sender);
    void SpeedButton5Click(ui::Component* Sender);
    void SpeedButton6Click(ui::Component* Sender);
    void SpeedButton3Click(ui::Component* Sender);
    void SpeedButton7Click(ui::Component* Sender);
    void SpeedButton8Click(ui::Component* Sender);
    void DBEdit2Exit(ui::Component* Sender);
    void DBEdit7Exit(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBE_Entregador2Exit(ui::Component* Sender);
    // F3 in a transport code searches it.
    void EditTransporteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void b_transportadoraClick(ui::Component* Sender);
    void b_veiculoClick(ui::Component* Sender);
    void b_motoristaClick(ui::Component* Sender);
    void b_entregadorClick(ui::Component* Sender);
    void b_entregador2Click(ui::Component* Sender);
    void Q_RomaneioTMPNewRecord(db::DataSet* DataSet);
    void Q_RomaneioTMPAfterEdit(db::DataSet* DataSet);
    void Q_BuscaRomaneioBeforeOpen(db::DataSet* DataSet);
    void Q_BuscaPedidosRomaneioBeforeOpen(db::DataSet* DataSet);
    void Q_RomaneiosNaoFaturadosBeforeOpen(db::DataSet* DataSet);
    void viewRomaneioPESO_TOTAL_PEDIDOGetFooterText(ui::GridColumn* Column, std::string& Text);
    void viewRomaneioSEQUENCIAL_PEDIDOGetFooterText(ui::GridColumn* Column, std::string& Text);
};
