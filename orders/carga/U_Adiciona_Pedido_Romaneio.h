#pragma once
// TF_AdicionaPedidoRomaneio: builds load lists out of closed orders and releases them to
// expedition. The order list opens it from "Gerar Romaneio" with what it needs of the list
// (company, period, search, rights and its two load-list checks) in the context.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "orders/carga/U_Adiciona_Pedido_Romaneio.form.h"
#include "platform/core/DateTime.h"
#include "shell/forms/C_Form5.h"

// What the order list hands the load-assignment window.
struct TContextoAtribuicaoCarga {
    std::int64_t empresa = 0;
    core::TDateTime data = 0, dataFinal = 0;
    std::string eqpVenda = "0";  // the searched sales team, "0" for any
    int regVenda = 0;            // the searched sales region, 0 for any
    int alterarPedidos = 0;      // may add to an existing load list
    int visualizaPedidosUsuario = 0;
    // The overdue-customer check: true when the order may enter; fills who and when.
    std::function<bool(std::int64_t cliente, std::int64_t empresa, std::string& usuario, core::TDateTime& data)> validaCliente;
    // The freight check of a load list before release.
    std::function<bool(std::int64_t romaneio)> validaFrete;
};

class TF_AdicionaPedidoRomaneio : public TF_Single_Form5, public TF_AdicionaPedidoRomaneio_Componentes {
    friend struct TF_AdicionaPedidoRomaneio_Componentes;

public:
    TF_AdicionaPedidoRomaneio(ui::Component* AOwner, TContextoAtribuicaoCarga contexto);
    const char* ClassName() const override { return "TF_AdicionaPedidoRomaneio"; }
    static TF_AdicionaPedidoRomaneio* Exemplo(ui::Component* AOwner) { return new TF_AdicionaPedidoRomaneio(AOwner, {}); }

    // The order list writes its hand-over into the statement of either search: both name
    // the one statement of the orders on offer.
    db::Query* Q_PedidosRegiao = nullptr;
    db::Query* Q_PedidosEquipe = nullptr;

    std::string vFiltro_digitacao_pedido;
    std::string sequencial_romaneio;
    int existe_romaneio = 0;

    // The operations of the arrows, the up and down buttons and the release, as the
    // buttons run them.
    void AdicionaSelecionados();
    void AdicionaTodos();
    void RemoveSelecionados(bool todos);
    void Move(bool sobe);
    // The release; false when a check stopped it.
    bool EnviaExpedicao();
    // The load list released for shipping with the clerk's remarks, in one transaction.
    static void ExpedeRomaneio(std::int64_t romaneio, const std::string& observacoes, bool inverteOrdem);
    // Shows one of the user's unreleased load lists (the "Romaneio" button's choice).
    void MostraRomaneio(std::int64_t romaneio);
    // Reopens the available orders.
    void RecarregaPedidos();

protected:
    // The loading-order variant: its own statements and rules over the same window.
    TF_AdicionaPedidoRomaneio(ui::Component* AOwner, TContextoAtribuicaoCarga contexto, bool carregamento);

private:
    bool carregamento_ = false;
    TContextoAtribuicaoCarga contexto_;
    std::string sqlRomaneio_;  // the statement of the orders on offer, with the list's hand-over
    bool regiao_ = false;

    struct PedidoLote {
        std::int64_t pedido = 0, cliente = 0, empresa = 0;
        std::string numero;
    };

    void FormShow(ui::Component* Sender);
    // A click on a column title: the list reopened ordered by that column.
    void OrdenaPorColuna(db::Query* q, ui::GridColumn* Column);
    void FormCloseQuery(ui::Component* Sender, bool& CanClose);
    void FormResize(ui::Component* Sender);
    void b_enviarClick(ui::Component* Sender);
    void b_RomaneioClick(ui::Component* Sender);
    void b_AdicionaClick(ui::Component*) { AdicionaSelecionados(); }
    void b_Adiciona_TodosClick(ui::Component*) { AdicionaTodos(); }
    void b_RemoveClick(ui::Component*) { RemoveSelecionados(false); }
    void b_Remove_TodosClick(ui::Component*) { RemoveSelecionados(true); }
    void b_SobeClick(ui::Component*) { Move(true); }
    void b_DesceClick(ui::Component*) { Move(false); }
    void DBGrid1DblClick(ui::Component*) { AdicionaSelecionados(); }
    void DBGrid1TitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void DBGrid2TitleClick(ui::Component* Sender, ui::GridColumn* Column);
    void chkMeusPedidosClick(ui::Component* Sender);
    void CHK_FiltroDataClick(ui::Component* Sender);
    void B_FiltrarClick(ui::Component* Sender);
    void rdgNomeSocialRazaoSocialClick(ui::Component* Sender);
    void Q_PedidosAfterOpen(db::DataSet* DataSet);
    void Q_Pedido_RomaneioAfterOpen(db::DataSet* DataSet);
    void Q_Pedido_RomaneioAfterScroll(db::DataSet* DataSet);

    void AbrePedidos(bool filtrarData);
    void AbreRomaneio();
    void HabilitaBotaoRomaneio();
    void ValidaRomaneioIntegrado(std::int64_t romaneio);
    bool ObtemRomaneio(std::int64_t pedidoReferencia);
    void Vincula(const std::vector<PedidoLote>& lote, bool numeraAntes);
    // The variant's link: the cost object first, then every order at the position given.
    bool VinculaNaPosicao(const std::vector<PedidoLote>& lote, int posicao);
    void AdicionaSelecionadosCarregamento();
    void AdicionaTodosCarregamento();
    void Renumera();
    void AtualizaPeso();
    void Reinicia();
    bool EhMarchant() const;
    PedidoLote Atual() const;
    std::int64_t Romaneio() const;
};

// Load assignment with a loading order (the company's UTILIZA_ORDEM_CARREGAMENTO): every
// order of the period not cancelled, orders of one cost object per load list, one position
// per addition, and no closing while a load list is on display.
class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
public:
    TF_AdicionaPedidoRomaneioCarregamento(ui::Component* AOwner, TContextoAtribuicaoCarga contexto)
        : TF_AdicionaPedidoRomaneio(AOwner, std::move(contexto), true) {}
    const char* ClassName() const override { return "TF_AdicionaPedidoRomaneioCarregamento"; }
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;
extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;
