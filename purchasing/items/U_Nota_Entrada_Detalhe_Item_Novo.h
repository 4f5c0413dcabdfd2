#pragma once
// TF_Nota_Entrada_Detalhe_Item_Novo ("Detalhes Item Entrada"): the record editor of one item
// of a purchase invoice. It owns no row: it edits, in place, the current row of the invoice
// form's Q_Item_Entrada (its MainTable), and reads the header through the context the invoice
// form hands it. Choosing the material fills the item and applies the automatic entry-tax
// rules; the value edits work out the goods value, the line total and the unit cost over the
// invoice's complement chain. The tax switchboard is the form's own; the pages and lookups
// beside it (retentions, DIFAL, the differential rate and relieved ICMS, import and remark
// controls, assets and their grids, the distribution, batches, additions, the remittance, the
// answers the invoice form asks) are classes of their own, each made here with a context of
// the form's datasets, controls and callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "purchasing/items/U_Nota_Entrada_Detalhe_Item_Novo.form.h"
#include "purchasing/xmlimport/U_RegraImpostoEntrada.h"
#include "shell/forms/C_DetailGrid2.h"

class TF_Nota_Entrada_Detalhe_Item_RegrasImposto;
class TF_NotaEntradaDetalheItemAdicao_Novo;
class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
class TAdicaoItem;
class TConsultasNotaItem;
class TDadosBemItem;
class TDifalDesoneracaoItem;
class TDifalItem;
class TDistribuicaoItem;
class TIvaIntermediarioItem;
class TLoteValidadeItem;
class TPatrimonioGradesItem;
class TPatrimonioItem;
class TRemessaItem;
class TRetencoesItem;
namespace ui {
class GridColumn;
struct CellStyle;
}  // namespace ui

// What the invoice form hands its item form.
struct TContextoNotaEntradaItem {
    db::Query* notaEntrada = nullptr;        // the header row (the list's Q_Nota_Entrada)
    db::DataSource* dsNotaEntrada = nullptr;  // its data source (the missing-rule dialog shows it)
    db::DataSource* dsItemEntrada = nullptr;  // the invoice form's DS_Item_Entrada
    // The invoice form's item check before a post and its distribution check.
    std::function<void()> BeforePostItemEntrada;
    std::function<bool()> Verifica_RateioItem;
    // (warehouse, company, material): the warehouse's name; empty after its own refusal.
    std::function<std::string(std::int64_t, std::int64_t, std::int64_t)> ValidaAlmoxarifado;
    // The invoice form's public fields the item reads.
    std::function<int()> Estoque;
    std::function<int()> solicitaBoletimOcorrencia;
    std::function<int()> realizaApontamentoRetornoNotaRemessa;
    // The header discount edit: the item discount edits open when it is disabled or holds 0.
    std::function<bool()> descontoItemLiberado;
    // That edit itself (the invoice's DESCONTOS), which the items' own discounts lock.
    ui::DBEdit* edtDescontos = nullptr;
};

class TF_Nota_Entrada_Detalhe_Item_Novo : public TF_DetailGrid2, public TF_Nota_Entrada_Detalhe_Item_Novo_Componentes {
    friend struct TF_Nota_Entrada_Detalhe_Item_Novo_Componentes;

public:
    TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* AOwner, TContextoNotaEntradaItem contexto);
    ~TF_Nota_Entrada_Detalhe_Item_Novo() override;
    const char* ClassName() const override { return "TF_Nota_Entrada_Detalhe_Item_Novo"; }
    // Over an empty header and item of its own, for the whole-tree test.
    static TF_Nota_Entrada_Detalhe_Item_Novo* Exemplo(ui::Component* AOwner);

    // ---- working fields of one showing ----
    double valor_total_Old = 0, valor_total_New = 0, valor_frete_Old = 0, valor_frete_New = 0;
    double quantidade_Old = 0, quantidade_new = 0, qtd_compra_old = 0, qtd_estoque_old = 0;
    double valor_ipi_Old = 0, valor_ipi_New = 0, valor_unitario_Old = 0, valor_unitario_new = 0;
    double Custo_medio_unit_old = 0, Custo_medio_unit_new = 0, desconto_Old = 0, desconto_New = 0;
    double qtde_caixas_Old = 0, qtde_caixas_New = 0, base_Old = 0, base_New = 0, aliq_Old = 0, aliq_New = 0;
    double aliq_red_Old = 0, aliq_red_New = 0, valorDescontoOld = 0, valorDescontoNew = 0;
    double aliq_IPI_Old = 0, aliq_IPI_New = 0, Qtde_Old = 0;
    double valor_icms_old = 0, valor_icms_new = 0, base_ipi_old = 0, base_ipi_New = 0;
    double base_pis_cofins_old = 0, base_pis_cofins_new = 0, aliq_pis_old = 0, aliq_pis_new = 0;
    double aliq_cofins_old = 0, aliq_cofins_new = 0, base_iss_old = 0, base_iss_new = 0;
    double aliq_iss_old = 0, aliq_iss_new = 0, aliq_icms_interno_old = 0, aliq_icms_interno_new = 0;
    double aliq_Desoneracao_Old = 0, aliq_Desoneracao_New = 0, aliq_estado_origem_old = 0, aliq_estado_origem_new = 0;
    double Base_Calculo_Cofins_old = 0, Base_Calculo_Cofins_new = 0;
    double Valor_Icms_Destacado_Nfe_Old = 0, Valor_Icms_Destacado_Nfe_New = 0;
    double old_total_item = 0, new_total_item = 0;
    std::string sit_trib_Old, sit_trib_New, sit_trib_pis_cofins_old, sit_trib_pis_cofins_new, sitTribIPIOld,
        sitTribIPINew, Cfop_Old, CFOP_new, UNIDADE_MEDIDA_OLD;
    bool executaVerificaSituacao = false, vCalculaQtdeEstoque = true;
    bool vHabilitaCheck = false;
    int V_CodigoTipoTributacao = -1;
    // The ICMS situation as the switchboard last saw it, and the last relief split.
    int V_Codigo_TipoTributacao = 0, V_Diferimento = 0, V_CodigoTipoReducao = 0;
    std::string V_CodigoSituacaoTributaria;
    double V_Valor_ICMS = 0, V_Valor_Desonerado = 0;
    // ---- public fields other windows read or set ----
    double ValorAntigo = 0, ValorUnitarioAntigo = 0;
    bool ClickAdiciona = false, Novo = false, total_alterado = false;
    int plano_contas_unificado = 0, controle_patrimonial = 0;
    std::string vOperacaoControlePatrimonial;
    bool vImpostoEntradaAutomatico = false;
    Variant vDataImpostoEntradaAutomatico;

    // ---- values and unit cost ----
    // Recomputes VALOR_UNITARIO over the invoice and its complement chain.
    void Valor_Unitario(ui::Component* Sender);
    // Fills a zero unit price from the goods value.
    void Valor_Unitario_Item(ui::Component* Sender);
    // VALOR_MERCADORIA from quantity, unit price and discount.
    void Valor_Total_Item(ui::Component* Sender);
    // VALOR_TOTAL from the goods value, IPI and ICMS ST.
    void Valor_Total(ui::Component* Sender);
    double Redonda(int casasDecimais, double VR);
    double RedondaValores(int Casas, double Vr);
    // The PIS (3) or COFINS (4) rate of an item as a fraction, with presumed credit.
    double BuscaAliquotaPisCofins(db::DataSet* QueryItem, int Imposto);
    double BuscaAliquotaObservacaoImposto(int Imposto, std::int64_t naturezaOperacao, std::int64_t empresa);

    // ---- the tax switchboard and the handlers later features fill in ----
    // Recomputes the ICMS shares, base and value of the item (the flags say what may change).
    void verifica_situacao(const std::string& situacaoICMS, const std::string& situacaoIPI,
                           const std::string& situacaoPIS, bool pergunta, bool atualiza_base,
                           bool atualiza_valor_imposto, bool atualiza_base_ipi, bool atualiza_valor_ipi,
                           bool atualiza_base_pis_cofins, bool atualiza_valor_pis, bool atualiza_valor_cofins,
                           bool atualiza_base_iss, bool atualiza_valor_iss, bool atualiza_valor_desoneracao);
    // True for an invoice whose category keeps its ICMS rate and base (the import and the
    // complement invoices type theirs).
    bool BuscaBaseICMS();
    void DivideICMSDesonerado(double base, double aliquota, double aliquotaDesoneracao);
    void chkLiberadoICMSClick(ui::Component* Sender);
    void cbNaoConsideraDescontoClick(ui::Component* Sender);
    void edtIcmsDiferidoExit(ui::Component* Sender);
    void AtualizaModoImpostoAutomatico();
    void DBEdit20Exit(ui::Component* Sender);
    void DBEdit38Exit(ui::Component* Sender);
    void b_cfopClick(ui::Component* Sender);
    void b_STributariaClick(ui::Component* Sender);
    void SpeedButton11Click(ui::Component* Sender);
    // ---- the invoice's discount field, the reception warehouse and the item lookups
    // (ConsultasNotaItem.h) ----
    std::unique_ptr<TConsultasNotaItem> Consultas;
    // ---- fixed assets and CIAP (PatrimonioItem.h) ----
    std::unique_ptr<TPatrimonioItem> Patrimonio;
    // The asset's data, its searches and descriptions (DadosBemItem.h), over this form's controls.
    std::unique_ptr<TDadosBemItem> DadosBem;
    // "Despesa": the item stored, then the supplier's trip expenses offered as shares.
    void btnDespesaClick(ui::Component* Sender);
    // The DIFAL tab (DifalItem.h).
    std::unique_ptr<TDifalItem> Difal;
    // The ICMS tab's differential rate and the relieved ICMS (DifalDesoneracaoItem.h), over
    // this form's controls.
    std::unique_ptr<TDifalDesoneracaoItem> DifalDesoneracao;
    void HabilitaDesoneracao();
    // The relief rate and value edits and their release box by the category's special regime
    // (or a return-report invoice with a relief reason).
    void ConfiguraCamposDesoneracao(ui::DBEdit* AliquotaEdit, ui::DBEdit* ValorEdit, double RegimeEspecial,
                                    ui::DBCheckBox* LiberaBox);
    // The ICMS stated on the supplier's document is typed only for an untaxed ICMS situation.
    void HabilitaICMSDestacado(int TipoTributacao);
    void CopiaIcmsDestacado();
    void AtualizaICMSDestacado();

    // ---- the social-security retentions ("Previdência", RetencoesItem.h) ----
    std::unique_ptr<TRetencoesItem> Retencoes;
    // The item saved as it stands, its own checks run, and put back into edit.
    void GravaItemAgora();
    // 1 when the supplier has the injunction that takes ICMS out of the PIS/COFINS bases.
    int LiminarExclusaoIcmsBasePis(std::int64_t fornecedor);
    void verificaBoletimNotaEntrada();
    void VerificaAplicacaoDireta();
    void AjustaForm();
    void ConfiguraImpostoEntradaAutomatico();
    void BloqueiaCamposRegraImposto();
    void LimpaCamposRegraImposto();
    // 'B' blocked, 'D' released, empty for a material that does not exist.
    void SituacaoMaterial(std::int64_t codigoMaterial, std::string& situacao);

    // ---- handlers ----
    void FormCreate(ui::Component* Sender);
    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void B_GravaClick(ui::Component* Sender);
    void DBEdit1Exit(ui::Component* Sender);
    void Edit1Exit(ui::Component* Sender);
    void DBEdit11Exit(ui::Component* Sender);
    void DBEdit13Exit(ui::Component* Sender);
    void DBEdit3Exit(ui::Component* Sender);
    void DBEdit12Exit(ui::Component* Sender);
    void DBEdit14Exit(ui::Component* Sender);
    void DBEdit15Exit(ui::Component* Sender);
    void DBEdit17Exit(ui::Component* Sender);
    void DBEdit4Exit(ui::Component* Sender);
    void DBEdit5Exit(ui::Component* Sender);
    void DBEdit18Exit(ui::Component* Sender);
    // The IVA situation ("Rubro"): its description, the taxes again and the unit cost.
    void DBEditRubroExit(ui::Component* Sender);
    // The IVA page's base, rate and value (a typed base or value marks the taxation as changed
    // by hand).
    void DBEditBaseIVAExit(ui::Component* Sender);
    void DBEditAliquotaIVAExit(ui::Component* Sender);
    void DBEditImpostoIVAExit(ui::Component* Sender);
    // The ICMS situation takes digits only.
    void DBEdit20KeyPress(ui::Component* Sender, ui::Char& Key);
    // The IVA situation's search, the remark's ICMS, the import intermediary, the clearance
    // state and the exporter (IvaIntermediarioItem.h), over this form's controls.
    std::unique_ptr<TIvaIntermediarioItem> Intermediario;
    // ---- batches and expiry dates (LoteValidadeItem.h) ----
    std::unique_ptr<TLoteValidadeItem> Lotes;
    // A new item is stored before another page is used; the batch page opens the item's
    // batches (the database makes the first ones of an item without any).
    void PageControl1Change(ui::Component* Sender);
    // The item's batch total in the stock unit, read again.
    double TotalLotes(std::int64_t sequencialItem);
    // ---- the financial distribution (DistribuicaoItem.h) ----
    // The share editor, made with the form and freed with it.
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo* F_Objeto_Custo = nullptr;
    std::unique_ptr<TDistribuicaoItem> Distribuicao;
    // ---- the import additions (AdicaoItem.h) ----
    // Its editor, made with the form and freed with it.
    TF_NotaEntradaDetalheItemAdicao_Novo* F_Adicao = nullptr;
    std::unique_ptr<TAdicaoItem> Adicoes;
    // ---- the outgoing storage remittance the item settles (RemessaItem.h) ----
    std::unique_ptr<TRemessaItem> Remessa;
    // ---- the asset tab's grids (PatrimonioGradesItem.h) ----
    std::unique_ptr<TPatrimonioGradesItem> Grades;
    void cbIcmsClick(ui::Component* Sender);
    void cbIpiClick(ui::Component* Sender);
    void cbPisClick(ui::Component* Sender);
    void cbCofinsClick(ui::Component* Sender);
    void CBICMSSTClick(ui::Component* Sender);
    void cbTipoAplicacaoClick(ui::Component* Sender);
    // The write step of an item that stops being a direct application: its financial
    // distribution deleted at once, in a transaction of its own.
    static void ApagaDistribuicaoItem(std::int64_t nota, std::int64_t material, std::int64_t almoxarifado);
    // Every edit's enter: the value it is compared against when it is left.
    void DBEditEnter(ui::Component* Sender);
    void DBEdit16Exit(ui::Component* Sender);
    void DBEdit19Exit(ui::Component* Sender);
    void DBEdit37Exit(ui::Component* Sender);
    void DBEdit43Exit(ui::Component* Sender);
    void DBEdit44Exit(ui::Component* Sender);
    void DBEdit44Change(ui::Component* Sender);
    void DBEdit46Exit(ui::Component* Sender);
    void DBEdit47Exit(ui::Component* Sender);
    // The ISS base and rate.
    void DBEdit57Exit(ui::Component* Sender);
    void DBEdit58Exit(ui::Component* Sender);
    void DbEdtValorSAproveitamentoICMSSTExit(ui::Component* Sender);
    void DBLCBFormatoICMSSTCloseUp(ui::Component* Sender);
    void PageControl4Change(ui::Component* Sender);
    void Edt_AliquotaDesoneracaoExit(ui::Component* Sender);
    void Edt_AliquotaEstadoOrigemExit(ui::Component* Sender);
    void Edt_BaseCalculoCofinsExit(ui::Component* Sender);
    void Edt_ValorIcmsDestacadoNfeExit(ui::Component* Sender);
    // The PIS/COFINS page: credit base and type, situation, PIS base and the two rates.
    void b_base_creditoClick(ui::Component* Sender);
    void b_tipo_creditoClick(ui::Component* Sender);
    void b_sit_pis_cofinsClick(ui::Component* Sender);
    void DBEdit49Exit(ui::Component* Sender);
    void DBEdit50Exit(ui::Component* Sender);
    void DBEdit51Exit(ui::Component* Sender);
    void DBEdit52Exit(ui::Component* Sender);
    void DBEdit53Exit(ui::Component* Sender);
    void DBEdit54Exit(ui::Component* Sender);
    // The material search's cells: a blocked material in red.
    void CorGridPesquisa(ui::Component* Sender, ui::GridColumn* Column, ui::CellStyle& Style);
    void b_fornecedorClick(ui::Component* Sender);
    void b_almoxarifadoClick(ui::Component* Sender);
    void btnVisualizaRegrasImpostosClick(ui::Component* Sender);
    void EditKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);

    const TContextoNotaEntradaItem& Contexto() const { return contexto_; }

private:
    TContextoNotaEntradaItem contexto_;
    // A showing's set-up ran and the window has not been hidden since ("&Novo" sets up again
    // a window already on the screen).
    bool exibida_ = false;
    double divisorCusto_ = 0;  // QUANTIDADE_UND of the item row whose cost was taken last
    bool divisorTomado_ = false;

    db::Field* Item(const char* nome) const { return MainTable->FieldByName(nome); }
    db::Field* Nota(const char* nome) const { return contexto_.notaEntrada->FieldByName(nome); }
    bool ItemEmEdicao() const;
    // The tax type's rate switch and the two descriptions the tab shows.
    // The item's tax type with its rates, when the invoice's category may take it; null if not.
    std::unique_ptr<db::Query> TipoImpostoPrevidencia();
    void MostraTipoImposto();
    void MostraTipoServico();
    void LiberaAliquotasPrevidencia(bool livres);
    void LiberaRetencao(ui::DBCheckBox* caixa, ui::DBEdit* valor);
    // An ICMS transfer or special-regime category with the item on CST "090".
    bool CategoriaEspecial090() const;
    bool SituacaoCadastrada(const std::vector<std::string>& consulta, const std::string& codigo);
    void Libera(ui::DBCheckBox* caixa);
    void AtualizaCreditosCusto(int tipo_icms, int substituicao, int tipo_ipi, int tipo_pis_cofins,
                               int incide_custo_medio);
    void DeduzICMSBasePisCofins(double mercadoria, double despesas, double desconto, double frete);
    bool ItemNovo() const;
    void Liga();
    void TiraFotografia();
    void DadosMaterial();
    // The material's IVA parameters, where the company's country taxes by IVA.
    void ParametrosIVA();
    void AlmoxarifadoPadrao();
    // False when a rule is missing (the dialog said which).
    bool ImpostosAutomaticos();
    bool AplicaRegraICMS(const TRetornaRegra& r);
    bool AplicaRegraIPI(const TRetornaRegra& r);
    bool AplicaRegraPisCofins(const TRetornaRegra& r);
    void UnidadeCompra();
    void ReabreUnidade();
    // One item row's share of its invoice's cost (the current row, or a row of Q_NF_Item).
    double CustoItemNota(db::DataSet* item);
    // Releases the override boxes (when the value changed) and runs the switchboard.
    void LiberaERecalcula(bool mudou, std::initializer_list<ui::DBCheckBox*> caixas, bool todos, bool baseIpiMudou);
    // What a call of the switchboard works out again (every other figure stays).
    struct Atualiza {
        bool base = false, valor = false, baseIpi = false, valorIpi = false, basePisCofins = false, valorPis = false,
             valorCofins = false, baseIss = false, valorIss = false, desoneracao = false;
    };
    void Recalcula(const Atualiza& a);
    // Each box unticked (a ticked one's click runs; an unticked one's handler runs directly).
    void Solta(std::initializer_list<ui::DBCheckBox*> caixas);
    // The field's value as an exit compares it: 0 when it is empty.
    double Valor(const char* campo) const;
    // An edit left: its value against the entering one; a change unticks the boxes; then the
    // switchboard with the flags marked (told whether it changed). True when it changed.
    bool SaiDaEdicao(const char* campo, double& antigo, double& novo, std::initializer_list<ui::DBCheckBox*> caixas,
                     const std::function<void(Atualiza&, bool)>& marca);
    // The PIS and COFINS values again unless released.
    void MarcaPisCofins(Atualiza& a) const;
    // The credit base or type: the search among the CFOP's, and the exit's check.
    void PesquisaCredito(ui::DBEdit* edit, const std::vector<std::string>& consulta, const char* campo);
    void SaiCredito(ui::DBEdit* edit, ui::DBText* descricao, const char* campo, bool (*valida)(ui::DBText*, double, std::int64_t));
};

extern TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo;
