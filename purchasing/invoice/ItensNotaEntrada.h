#pragma once
// The items page of the invoice form as a class of its own: the item buttons, the defaults of
// a new item, deleting the ticked items, the unit costs worked out again, the totals panel,
// the check every item post goes through, the distribution check and the small lookups the
// item and tax windows ask of the invoice. The grid, buttons and item dataset stay on the
// invoice form, which hands them over, with the header and its working fields, in
// TContextoItensNota; what the page asks of the item form goes through TFormularioItemNota.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/Types.h"
#include "shell/Variant.h"

namespace db {
class DataSet;
class Field;
class Query;
}  // namespace db
namespace ui {
class Component;
class GridColumn;
class SpeedButton;
}  // namespace ui

// The refusal of an item saved while a multi CT-e import runs.
inline constexpr const char* kMultiCTeInconsistente = "Multi CTe importado com inconsistências.";

// The item form's fields a refusal points the clerk at.
enum class TCampoItemNota {
    Quantidade,       // the purchase quantity
    ReducaoIcms,      // the ICMS base reduction
    AliquotaInterna,  // the DIFAL's internal rate
    Intermediador,    // the import's intermediary
    NotaRemessa,      // the remittance note of a consignment's return
    BaseST,           // the ICMS ST with credit: base, rate, value
    AliquotaST,
    ValorST,
    FormatoST,  // the format of an ICMS ST without credit
};

// The codes of a Brazilian item the item form's tax checks go over.
struct TCodigosFiscaisItem {
    double cfop = 0;
    std::int64_t baseCredito = 0, tipoCredito = 0;  // the PIS/COFINS credit's base and type
    std::string situacaoIcms, situacaoIpi, situacaoPis;
    double transferenciaIcms = 0;  // the invoice transfers ICMS
    std::string categoria;         // the invoice's category key
};

// What the invoice's item pages ask of the item form. The invoice form makes the item form
// once and wires these to it; without the form each does nothing and answers as an empty one.
struct TFormularioItemNota {
    std::function<void(db::Query*)> novo;    // a new item typed in the item form
    std::function<void(db::Query*)> altera;  // the current item changed in the item form
    // Changing a stored item: its warehouse and its code open, the supplier's material
    // search closed.
    std::function<void()> preparaAlteracao;
    // A new item: the supplier's material search, the code and the warehouse open.
    std::function<void()> preparaInclusao;
    // A new item's last step: the material edit open and the supplier's search with it.
    std::function<void()> liberaMaterial;
    // After a post: the material edit read-only and the supplier's search closed when
    // materials are bought by grade (true), else both open.
    std::function<void(bool)> travaMaterial;
    // The item's CFOP taken as when the clerk leaves its edit.
    std::function<void()> saiDaNatureza;
    std::function<void()> mostraSubstituicao;  // the ICMS ST page brought forward
    std::function<void()> mostraImportacao;    // the "Importação" page brought forward
    std::function<void(TCampoItemNota)> foca;  // the field focused where it can be
    // The item's own discount edits open (true: the invoice has no discount) or closed.
    std::function<void(bool)> liberaDescontoItem;
    // The item form changes a stored item (not one its add button made).
    std::function<bool()> alterandoGravado;
    std::function<double(std::int64_t)> totalLotes;  // the item's batches, in the stock unit
    std::function<int()> controlePatrimonial;        // the item form's asset control (1: on)
    std::function<std::string()> operacaoPatrimonial;  // A, R or T: the asset operation
    std::function<db::Query*()> categoria;             // the item form's category (null without it)
    std::function<int()> tipoIntermediador;            // the intermediary box's choice
    // The item form set on the item under the query, and its unit cost worked out again.
    std::function<void(db::Query*)> poeItem;
    std::function<void()> valorUnitario;
    // The item's taxes applied as its ICMS, IPI and PIS/COFINS codes say, without questions.
    std::function<void(const std::string&, const std::string&, const std::string&)> aplicaSituacao;
    // The item form's checks of the codes over its edits (the credit's descriptions shown,
    // the rate edits opened or closed); false after a refusal.
    std::function<bool(const TCodigosFiscaisItem&)> confereCodigos;
    // The CIAP instalments add up (true without the form).
    std::function<bool()> confereParcelasCiap;
    std::function<void()> atualizaBem;  // the item's asset updated (a stored item)
    std::function<void()> geraBem;      // the item's asset made (a new item)
    // The import declaration complete, else its warning on its page; false then.
    std::function<bool(db::DataSet&)> confereImportacao;
    // The invoice's discount follows the items' own discounts, with this change of the current
    // item's.
    std::function<void(double)> ajustaDescontoNota;
    std::function<void(std::int64_t)> excluiCiap;  // the item's CIAP rows deleted
    std::function<void()> reabreSeriePlaca;        // the item's asset serials and plates read again
    // The supplier's code of the item shown in the item form.
    std::function<void(const std::string&)> mostraCodigoFornecedor;
};

// What the invoice form hands its items page.
struct TContextoItensNota {
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    // The form's MainTable put back on the list's header after the item form.
    std::function<void()> retomaCabecalho;
    std::function<bool()> emEdicao;  // the header is being edited or inserted
    std::function<void()> grava;     // the header saved (the form's Grava)
    // The header's ICMS ST, freight and import tax from the items, saved.
    std::function<void()> atualizaValorNota;
    // Changed header values spread over the items again.
    std::function<void()> recalculaImpostoItens;
    // The list's log of the multi CT-e being imported.
    std::function<void(const std::string&)> gravaLogErroMultiCTe;
    std::function<bool()> importacaoCat108;  // a CAT 108 import keeps its typed total
    TFormularioItemNota item;
    // The form's working fields: the quiet selection mode, the bulletin's request and the
    // header values as last typed.
    bool* selecao = nullptr;
    int* solicitaBoletim = nullptr;
    double* novoTotalProdutos = nullptr;
    double* novasDespesas = nullptr;
    double* novosDescontos = nullptr;
    db::Query* Q_Item_Entrada = nullptr;
    ui::SpeedButton* b_add_item = nullptr;
    ui::SpeedButton* b_modifica_item = nullptr;
    ui::SpeedButton* b_exclui_item = nullptr;
};

class TItensNotaEntrada {
public:
    explicit TItensNotaEntrada(TContextoItensNota contexto);

    // The invoice's items read again.
    void AbreItens();
    void b_add_itemClick(ui::Component* Sender);
    void b_modifica_itemClick(ui::Component* Sender);
    void Q_Item_EntradaAfterInsert(db::DataSet* DataSet);
    void Q_Item_EntradaAfterEdit(db::DataSet* DataSet);
    void Q_Item_EntradaAfterOpen(db::DataSet* DataSet);
    void Q_Item_EntradaAfterDelete(db::DataSet* DataSet);
    // A tick in the grid: item posts check nothing until the user edits an item again.
    void view_ItensEntradaSELECIONADOPropertiesEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    // How many items are ticked in the grid's selection column.
    int QuantidadeItensSelecionados();
    void b_exclui_itemClick(ui::Component* Sender);
    // The items marked in the list deleted, each in its own transaction.
    void ExcluiItensSelecionados();
    // Deletes the invoice's DIFAL payable titles where the company makes them.
    void ExcluiTitulosDifal(std::int64_t codigo_empresa, std::int64_t sequencial_nota_entrada);
    // Every item's unit cost computed again and stored (closing and reopening ask it).
    void atualizaDadosCustoMedioUnitario();

    // VALOR_TOTAL by the invoice's values (not for a CAT 108 import).
    void Valor_Total();
    void DBEdit7Exit(ui::Component* Sender);
    void DBEdit9Exit(ui::Component* Sender);
    void DBEdit6Exit(ui::Component* Sender);
    void DBEdit8Exit(ui::Component* Sender);
    void DBEdit26Exit(ui::Component* Sender);
    void DBEdit27Exit(ui::Component* Sender);
    void DBEdit29Exit(ui::Component* Sender);
    void DBEdit10Enter(ui::Component* Sender);

    // Completes and checks the current item just before it is posted, whoever posts it.
    void BeforePostItemEntrada();
    // True when the item's cost distribution may stay as it is.
    bool Verifica_RateioItem();
    bool validar_emissao_compra();
    Variant Observacao_Imposto(std::int64_t CFOP, std::int64_t Tipo_Imposto, std::int64_t Tipo_Tributacao,
                               std::int64_t Codigo_empresa);
    // (warehouse, company, material): the warehouse's name, empty after its refusal.
    std::string ValidaAlmoxarifado(std::int64_t codigo_almoxarifado, std::int64_t codigo_empresa,
                                   std::int64_t codigo_material);

private:
    TContextoItensNota c_;
    db::Field* Campo(const char* nome) const;
    bool EmEdicao() const { return c_.emEdicao(); }
    // A refusal of the item check on the ICMS ST page: the message, the page and the field,
    // a silent abort.
    [[noreturn]] void RecusaST(const std::string& texto, TCampoItemNota campo);
};
