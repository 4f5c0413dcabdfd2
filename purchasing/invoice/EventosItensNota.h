#pragma once
// The item events of the invoice form as a class of their own: the check every item post goes
// through, the work after it (the item written at once, the header's values and the automatic
// tax lines made again), the selection of all items, deleting an item with what hangs on it,
// the grid's quick search, the header values spread over the items again with the rounding
// rest, the field locks and the page changes that load what a page shows. The controls and
// datasets stay on the invoice form, which hands them over, with the header, its working
// fields and what the other pages do, in TContextoEventosItensNota; what the events ask of
// the item form goes through TFormularioItemNota.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ui/Services.h"
#include "platform/ui/Types.h"
#include "purchasing/invoice/ItensNotaEntrada.h"

namespace db {
class DataSource;
}  // namespace db
namespace ui {
class Button;
class ComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class Edit;
class GroupBox;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

// What the invoice form hands its item events.
struct TContextoEventosItensNota {
    ui::Component* dono = nullptr;          // the form, whose edits and pages the locks walk
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    std::function<bool()> emEdicao;         // the header is being edited or inserted
    std::function<bool()> emInsercao;       // the header is being inserted
    std::function<void()> grava;            // the header saved (the form's Grava)
    TItensNotaEntrada* itens = nullptr;     // the items page
    TFormularioItemNota item;
    // What the other pages do when theirs is opened.
    std::function<bool()> temBoletins;  // the invoice has return bulletins linked
    std::function<void()> carregaImpostos;      // the natures and both tax grids read again
    std::function<void()> abreOutrosImpostos;   // the other taxes read again
    std::function<void()> arrumaRecepcaoFisica;  // the reception grid's columns
    // The conference page: its pages, the divergences, the reception and its composed level.
    std::function<void()> abreConferencia;
    std::function<void()> abreHistoricoEquipamento;
    std::function<void()> abreDistribuicao;
    // The invoice's payable titles read when they are not yet; true when it has any.
    std::function<bool()> temTitulos;
    // The financial page shown: its titles read again and the due-date buttons by them.
    std::function<void()> reabreFinanceiro;
    std::function<void()> verificaWorkflow;
    // The form's working fields: the quiet selection mode, the bulletin's weight break, the
    // header values before and after they were typed, and the settings the checks read.
    bool* selecao = nullptr;
    int* quebraPeso = nullptr;
    double* novoTotalProdutos = nullptr;
    double* novasDespesas = nullptr;
    double* novosDescontos = nullptr;
    double* antigoTotalProdutos = nullptr;
    double* antigasDespesas = nullptr;
    double* antigosDescontos = nullptr;
    const int* estoque = nullptr;
    const int* obrigaOrdemCompra = nullptr;
    const int* contratoDespesa = nullptr;
    const int* solicitaBoletim = nullptr;  // the category asks for the return bulletin
    const int* utilizaQuantidadeCaixa = nullptr;
    const int* informarQtdeAuxMovEstoque = nullptr;
    const int* realizaApontamentoRetornoNotaRemessa = nullptr;
    const int* gerarItemEntrada = nullptr;  // items made from the tax lines
    const int* larguraColuna = nullptr;     // the reception grid's product column, as designed
    const int* auxT = nullptr;              // 0: the invoice was new when the form opened
    const double* transferenciaIcms = nullptr;
    const double* solicitarBoletimOcorrencia = nullptr;  // the category's bulletin setting
    db::Query* Q_Item_Entrada = nullptr;
    db::Query* Q_VerificaNotasReferenciadas = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetImpostos = nullptr;
    ui::TabSheet* TabSheetItens = nullptr;
    ui::TabSheet* TabSheetConferencia = nullptr;
    ui::TabSheet* TabSheetEquipamento = nullptr;
    ui::TabSheet* TabSheetCusto = nullptr;
    ui::TabSheet* tbsDivergenciaCompra = nullptr;
    ui::GridColumn* RecepcaoFisicaDBProduto = nullptr;
    ui::GroupBox* GrCusto = nullptr;
    ui::DBGrid* grd_ItensEntrada = nullptr;
    ui::ComboBox* cbCampoPesq = nullptr;
    ui::Edit* edtPesq = nullptr;
    ui::SpeedButton* b_Historico_OC = nullptr;
    ui::DBDateEdit* DBDateEdit1 = nullptr;  // the entry date
    ui::DBEdit* DBEdit7 = nullptr;          // the products' value
    ui::DBEdit* DBEdit8 = nullptr;          // the invoice's discount
    ui::DBEdit* DBEdit28 = nullptr;         // the invoice number
    ui::SpeedButton* B_Grava = nullptr;
    ui::Button* b_EnviarAnalise = nullptr;
};

class TEventosItensNota {
public:
    explicit TEventosItensNota(TContextoEventosItensNota contexto);

    void Q_Item_EntradaBeforePost(db::DataSet* DataSet);
    // After an item is posted (not a tick): written at once, the header's values and the
    // automatic tax lines follow the items.
    void Q_Item_EntradaAfterPost(db::DataSet* DataSet);
    // The invoice's automatic tax lines made again from its items.
    void GeraTributacaoItens(std::int64_t sequencialNota);
    // A user's edit, insert or delete of an item ends the quiet selection mode.
    void Q_Item_EntradaBeforeEdit(db::DataSet* DataSet);
    void Q_Item_EntradaBeforeInsert(db::DataSet* DataSet);
    void b_MarcarTodosClick(ui::Component* Sender);
    void b_DesmarcarTodosClick(ui::Component* Sender);
    // Every item's selection set to the value (1 ticked, 0 not), without item checks.
    void MarcaTodosItens(int valor);
    // Confirmations for printed batch labels and reception adjustments; the dependants go.
    void Q_Item_EntradaBeforeDelete(db::DataSet* DataSet);
    // Scrolling the items folds the grid's open rows; arriving on one shows its supplier
    // code in the item form and the purchase-order history button for its material.
    void Q_Item_EntradaBeforeScroll(db::DataSet* DataSet);
    void Q_Item_EntradaAfterScroll(db::DataSet* DataSet);
    // "Histórico OC" shown only when a purchase order linked to the invoice holds the
    // current item's material.
    void AtualizaBotaoHistoricoOC();
    void view_ItensEntradaGroupRowCollapsed(ui::Component* Sender, const std::string& grupo);
    // The selection column cannot be ticked while an item is being typed.
    void DS_Item_EntradaStateChange(db::DataSource* Sender);
    // The item list's quick search, by material code or by the start of its name.
    void cbCampoPesqClick(ui::Component* Sender);
    void cbCampoPesqKeyPress(ui::Component* Sender, ui::Char& Key);
    void edtPesqChange(ui::Component* Sender);
    // ICMS ST, freight and import tax of the header from its items; the header is saved.
    void AtualizaValorNota();
    // Net and gross weight of the header from its items.
    void PesoNota();
    void DBEdit7Enter(ui::Component* Sender);
    void DBEdit9Enter(ui::Component* Sender);
    // Spreads changed invoice values over the items: shares, ICMS, distribution, tax lines.
    void RecalculaImpostoItens();
    // The rounding rest of the spread discount and expenses on the largest item.
    void AjustaArredondamentoRateio(double descontos, double despesas_acessorias, std::int64_t sequencial_nota_entrada);
    // The header's identifying fields locked once the invoice has items or titles.
    void habilitaDesabilitaCampos();
    void HabilitaTela(bool enabled);
    // The invoice's related-invoice restriction of the account lists, read again.
    void ReabreNotasReferenciadas();
    // The page opened loads what it shows, generating tax lines or items the invoice lacks.
    void PageControl1Change(ui::Component* Sender);

private:
    TContextoEventosItensNota c_;
    db::Field* Campo(const char* nome) const;
    bool EmEdicao() const { return c_.emEdicao(); }
    bool EmInsercao() const { return c_.emInsercao(); }
    // The header in edit, saved, and left in edit.
    void GravaCabecalho();
    // A refusal of the item check: the message (an error for the multi CT-e import), the
    // field where the clerk mends it, and the post ends without a word more.
    [[noreturn]] void RecusaItem(const std::string& texto, ui::TMsgDlgType tipo = ui::mtError,
                                 std::optional<TCampoItemNota> foco = std::nullopt, bool multi = true);
};
