/*
 * Runs the window that splits the order of a load list among clients, with quantity and weight per
 * item. FormShow finds the order, Edit_ClienteExit checks the client and picks up its
 * distribution, and the add, modify and delete buttons save the header through Grava before
 * passing the item row to the Detalhe dialog. Header and items are separate datasets with cached
 * updates, tied together by sequencial_distribuicao, which Grava sets and new items copy. The
 * to-distribute list is read again as items change, and distributions left without items are
 * reported, or deleted on leaving.
 */
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"

#include <memory>

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/forms/FormFrame.h"

using ui::Make;

TF_DistribuicaoMarchantPeso* F_DistribuicaoMarchantPeso = nullptr;

namespace {

// The to-distribute list by weight: one row per product and shipped weight (the lots of
// the item's product, or of its composition children when the product's lots are its
// children's), less the quantity and weight the order's distributions hold, with the
// three averages.
const char* kListaPeso =
    "SELECT /*PRG#8768*/ L.* FROM ("
    " SELECT T.SEQUENCIAL_PRODUTO, T.CODIGO_PRODUTO, T.DESCRICAO, T.UNID_MEDIDA, T.PESO, T.VALOR_UNITARIO,"
    "        T.QUANTIDADE, T.QUANTIDADE_DISTRIBUICAO, T.PESO_DISTRIBUICAO, T.PESO_A_DISTRIBUIR,"
    "        T.PESO_A_DISTRIBUIR / DECODE(trunc(T.QUANTIDADE),0,1,T.QUANTIDADE) PESO_MEDIO_DISTRIBUIR,"
    "        T.PESO_DISTRIBUICAO / DECODE(trunc(T.QUANTIDADE_DISTRIBUICAO),0,1,T.QUANTIDADE_DISTRIBUICAO)"
    " PESO_MEDIO_EMBARCADO,"
    "        T.PESO PESO_MEDIO_PRODUTO"
    "   FROM (SELECT G.SEQUENCIAL_PRODUTO, G.CODIGO_PRODUTO, G.DESCRICAO, G.UNID_MEDIDA, G.PESO, G.VALOR_UNITARIO,"
    "                G.PESO_DISTRIBUICAO, G.QUANTIDADE QUANTIDADE_DISTRIBUICAO,"
    "                G.QUANTIDADE - NVL((SELECT SUM(DI.QUANTIDADE) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI,"
    " KORVA_VEN.DISTRIBUICAO_MARCHANT DM WHERE DI.ID_DISTRIBUICAO_MARCHANT = DM.ID_DISTRIBUICAO_MARCHANT"
    " AND DM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.SEQUENCIAL_PRODUTO = G.SEQUENCIAL_PRODUTO), 0) QUANTIDADE,"
    "                G.PESO_DISTRIBUICAO - NVL((SELECT SUM(DI.PESO_MARCHANT) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM "
    "DI,"
    " KORVA_VEN.DISTRIBUICAO_MARCHANT DM WHERE DI.ID_DISTRIBUICAO_MARCHANT = DM.ID_DISTRIBUICAO_MARCHANT"
    " AND DM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.SEQUENCIAL_PRODUTO = G.SEQUENCIAL_PRODUTO), 0)"
    " PESO_A_DISTRIBUIR"
    "           FROM (SELECT I.SEQUENCIAL_PRODUTO, I.CODIGO_PRODUTO, I.DESCRICAO, I.UNID_MEDIDA, I.PESO,"
    "                        I.PESO_DISTRIBUICAO, SUM(I.QUANTIDADE_FATURAR) QUANTIDADE,"
    "                        MAX(I.VALOR_UNITARIO) VALOR_UNITARIO"
    "                   FROM (SELECT PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, PR.UNIDADE UNID_MEDIDA,"
    "                                PR.PESO_BRUTO PESO, IP.QUANTIDADE_FATURAR, IP.VALOR_UNITARIO,"
    "                                NVL((SELECT SUM(LO.PESO) FROM KORVA_VEN.ITEM_PEDIDO_LOTE LO"
    "                                      WHERE LO.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO"
    "                                        AND ((NVL(PR.ROMANEIO_COMPOSICAO,0) = 1 AND LO.SEQUENCIAL_PRODUTO IN"
    "                                              (SELECT CO.SEQUENCIAL_PRODUTO_FILHO FROM KORVA_VEN.COMPOSICAO CO"
    "                                                WHERE CO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO))"
    "                                          OR (NVL(PR.ROMANEIO_COMPOSICAO,0) = 0"
    "                                              AND LO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO))), 0)"
    " PESO_DISTRIBUICAO"
    "                           FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO PR"
    "                          WHERE PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "                            AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) I"
    "                  GROUP BY I.SEQUENCIAL_PRODUTO, I.CODIGO_PRODUTO, I.DESCRICAO, I.UNID_MEDIDA, I.PESO,"
    "                           I.PESO_DISTRIBUICAO) G) T"
    ") L WHERE L.QUANTIDADE <> 0 ORDER BY L.CODIGO_PRODUTO, L.PESO_DISTRIBUICAO";

// The clients linked to any representative of the order's client, not blocked.
std::string ClientesDoCliente() {
    // Starts at FROM, so callers put their own SELECT in front and can append further AND
    // conditions; they rely on the aliases C, CR and E. Inside the subquery, c is the
    // representative table and hides the outer C. A client sharing two representatives with the
    // order's client comes back twice, which is why the search uses DISTINCT.
    return "  FROM KORVA_VEN.CLIENTE C, KORVA_FIN.CLIENTE_REPRESENTANTE CR, KORVA_VEN.ENTIDADE E"
           " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE"
           "   AND CR.CODIGO_REPRESENTANTE in (SELECT codigo_representante FROM korva_fin.cliente_representante c"
           " WHERE c.codigo_cliente = :CODIGO_CLIENTE_PEDIDO)"
           "   AND " +
           distribuicao::ClienteNaoBloqueado("C.CODIGO_CLIENTE");
}

}  // namespace

// Queries come first, then the controls bound to them, then the events. A new control or query
// that takes part in an event has to be created before LigaEventos() at the end.
TF_DistribuicaoMarchantPeso::TF_DistribuicaoMarchantPeso(ui::Component* AOwner) : TDistribuicaoMarchantBase(AOwner) {
    SetName("F_DistribuicaoMarchantPeso");
    SetCaption("Distribuição");
    SetBounds(0, 0, 960, 620);
    SetPosition(ui::TPosition::poScreenCenter);

    // The payment condition is an inner join: an order without one returns no row and the window
    // behaves as if the load list had no order.
    Q_Pedido = NovaQuery(this, "Q_Pedido",
                         {"SELECT /*PRG#8768*/ PE.NUMERO_PEDIDO, PE.SEQUENCIAL_PEDIDO, PE.CODIGO_CLIENTE,",
                          "       PE.CODIGO_REPRESENTANTE, CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO",
                          "  FROM KORVA_VEN.PEDIDO PE, KORVA_VEN.CONDICAO_PAGAMENTO CP",
                          " WHERE CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PE.SEQUENCIAL_CONDICAO_PAGAMENTO",
                          "   AND PE.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
    DS_Pedido = NovaFonte(this, "DS_Pedido", Q_Pedido);
    // Example: 10 units shipped in lots weighing 250, of which 4 units and 90 are distributed.
    // That leaves 6 units and 160, a shipped average of 250 / 10 = 25 and an average to distribute
    // of 160 / 6 = 26.67. The DECODE divides by 1 when the quantity truncates to 0, so a remainder
    // of 0.5 shows its full weight as the average and a 0 raises no division error.
    Q_Produto = NovaQuery(this, "Q_Produto", {kListaPeso});
    DS_Produto = NovaFonte(this, "DS_Produto", Q_Produto);

    // Number, client and order must all match, so a number belonging to another client or order
    // opens empty.
    Q_Distribuicao =
        NovaQuery(this, "Q_Distribuicao",
                  {"SELECT /*PRG#8768*/ D.*", "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D",
                   " WHERE D.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO", "   AND D.CODIGO_CLIENTE = :CODIGO_CLIENTE",
                   "   AND D.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT"});
    // The update finds its row by the OLD_ value of the key, the one it had when read. Columns
    // missing from these statements are not saved, even if the dataset holds them.
    Upd_Distribuicao = distribuicao::AtualizacaoEmCache(
        this, Q_Distribuicao, "Upd_Distribuicao",
        "INSERT INTO KORVA_VEN.DISTRIBUICAO_MARCHANT (ID_DISTRIBUICAO_MARCHANT, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA) VALUES (:ID_DISTRIBUICAO_MARCHANT, :CODIGO_CLIENTE, "
        ":SEQUENCIAL_PEDIDO, :SEQUENCIAL_CONDICAO_PAGAMENTO, :ID_ESPECIE_COBRANCA)",
        "UPDATE KORVA_VEN.DISTRIBUICAO_MARCHANT SET CODIGO_CLIENTE = :CODIGO_CLIENTE, SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO, SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA = "
        ":ID_ESPECIE_COBRANCA WHERE ID_DISTRIBUICAO_MARCHANT = :OLD_ID_DISTRIBUICAO_MARCHANT",
        distribuicao::kExcluiDistribuicao);
    DS_Distribuicao = NovaFonte(this, "DS_Distribuicao", Q_Distribuicao);

    // The outer join keeps an item whose product is not found, with code and description null, so
    // it can still be seen and deleted.
    Q_ItemDistribuicao = NovaQuery(
        this, "Q_ItemDistribuicao",
        {"SELECT /*PRG#8768*/ I.*, P.CODIGO_PRODUTO, P.DESCRICAO, P.UNIDADE CODIGO_UNIDADE_MEDIDA",
         "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM I, KORVA_MAT.PRODUTO P",
         " WHERE P.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO",
         "   AND I.ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT", " ORDER BY I.ID_DISTRIBUICAO_MARCHANT_ITEM"});
    // Code, description and unit come from the product table and are left out of both statements.
    // The dialog fills code and description in the row for display; only SEQUENCIAL_PRODUTO
    // records the product.
    Upd_ItemDistribuicao = distribuicao::AtualizacaoEmCache(
        this, Q_ItemDistribuicao, "Upd_ItemDistribuicao",
        "INSERT INTO KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM (ID_DISTRIBUICAO_MARCHANT_ITEM, ID_DISTRIBUICAO_MARCHANT, "
        "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO_MARCHANT) VALUES (:ID_DISTRIBUICAO_MARCHANT_ITEM, "
        ":ID_DISTRIBUICAO_MARCHANT, :SEQUENCIAL_PRODUTO, :QUANTIDADE, :VALOR_UNITARIO, :PESO_MARCHANT)",
        "UPDATE KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM SET SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO, QUANTIDADE = "
        ":QUANTIDADE, VALOR_UNITARIO = :VALOR_UNITARIO, PESO_MARCHANT = :PESO_MARCHANT "
        "WHERE ID_DISTRIBUICAO_MARCHANT_ITEM = :OLD_ID_DISTRIBUICAO_MARCHANT_ITEM",
        distribuicao::kExcluiItemDistribuicao);
    // Re-opened "with its current parameter" before any distribution was read.
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(0);
    DS_ItemDistribuicao = NovaFonte(this, "DS_ItemDistribuicao", Q_ItemDistribuicao);

    b_desfaz = forms::ToolBarButton(this, "b_desfaz", ToolBar1, "&Desfazer Distribuição", "Desfazer Distribuição", 150);

    Panel1 = Make<ui::Panel>(this, "Panel1", this, {0, 30, 960, 150});
    Panel1->SetAlign(ui::TAlign::alTop);
    Label1 = Make<ui::Label>(this, "Label1", Panel1, "Pedido", {8, 8, 60, 15});
    DBText_Pedido = Make<ui::DBText>(this, "DBText_Pedido", Panel1, {8, 24, 90, 17});
    DBText_Pedido->SetDataSource(DS_Pedido);
    DBText_Pedido->SetDataField("NUMERO_PEDIDO");
    Label3 = Make<ui::Label>(this, "Label3", Panel1, "Cond. Pagamento", {110, 8, 120, 15});
    DBText_Condicao = Make<ui::DBText>(this, "DBText_Condicao", Panel1, {110, 24, 300, 17});
    DBText_Condicao->SetDataSource(DS_Pedido);
    DBText_Condicao->SetDataField("DESCRICAO");
    Label4 = Make<ui::Label>(this, "Label4", Panel1, "Cliente", {8, 48, 60, 15});
    Edit_Cliente = Make<TNumEdit>(this, "Edit_Cliente", Panel1, {8, 64, 80, 23});
    // Codes are whole numbers shown without a thousands separator; the species and distribution
    // numbers are set up the same way.
    Edit_Cliente->SetDecimals(0);
    Edit_Cliente->SetShowSeparator(false);
    b_cliente = Make<ui::Button>(this, "b_cliente", Panel1, "...", {90, 64, 24, 23});
    Label_Cliente = Make<ui::Label>(this, "Label_Cliente", Panel1, {118, 68, 260, 15});
    Label5 = Make<ui::Label>(this, "Label5", Panel1, "Cond. Pagamento", {390, 48, 120, 15});
    Edit_Condicao = Make<ui::Edit>(this, "Edit_Condicao", Panel1, {390, 64, 60, 23});
    // "0" stands for no condition chosen; Edit_CondicaoExit tests for exactly this text and then
    // skips its checks.
    Edit_Condicao->SetText("0");
    b_Condicao = Make<ui::Button>(this, "b_Condicao", Panel1, "...", {452, 64, 24, 23});
    Label_Condicao = Make<ui::Label>(this, "Label_Condicao", Panel1, {480, 68, 200, 15});
    Label6 = Make<ui::Label>(this, "Label6", Panel1, "Espécie Cobrança", {8, 94, 120, 15});
    Edit_Especie = Make<TNumEdit>(this, "Edit_Especie", Panel1, {8, 110, 80, 23});
    Edit_Especie->SetDecimals(0);
    Edit_Especie->SetShowSeparator(false);
    B_especie = Make<ui::Button>(this, "B_especie", Panel1, "...", {90, 110, 24, 23});
    Label_especie = Make<ui::Label>(this, "Label_especie", Panel1, {118, 114, 200, 15});
    Label_Distribuicao = Make<ui::Label>(this, "Label_Distribuicao", Panel1, "Distribuição", {390, 94, 80, 15});
    Edit_Distribuicao = Make<TNumEdit>(this, "Edit_Distribuicao", Panel1, {390, 110, 80, 23});
    Edit_Distribuicao->SetDecimals(0);
    Edit_Distribuicao->SetShowSeparator(false);
    b_distribuicao = Make<ui::Button>(this, "b_distribuicao", Panel1, "...", {472, 110, 24, 23});
    cxRadioGroup1 = Make<ui::RadioGroup>(this, "cxRadioGroup1", Panel1, "Distribuição por peso:", {700, 6, 250, 90});
    // The order is fixed: the item dialog's CalculaPeso switches on the index, 0 for the product
    // average, 1 for the shipped one and 2 for the one still to distribute. Reordering these
    // captions without changing that switch would fill in the wrong weight.
    for (const char* s : {"Peso Médio Produto", "Peso Médio Embarcado", "Peso Médio Distribuído"})
        cxRadioGroup1->Items().Add(s);
    cxRadioGroup1->SetItemIndex(0);
    cxRadioGroup1->SetTabStop(false);
    cxRadioGroup1->SetHint(
        "Peso médio produto = Peso médio no cadastro do produto - Peso médio embarcado = Peso total do produto / "
        "quantidade - Peso Médio Distribuído = Peso que falta distribuir do romaneio / pela quantidade restante");
    cxRadioGroup1->SetShowHint(true);
    b_executa = Make<ui::Button>(this, "b_executa", Panel1, "Atualizar (F9)", {860, 110, 90, 25});

    GroupBox1 = Make<ui::GroupBox>(this, "GroupBox1", this, "A Distribuir", {0, 180, 960, 220});
    GroupBox1->SetAlign(ui::TAlign::alTop);
    DBGrid1 = Make<ui::GridBandedTableView>(this, "DBGrid1", GroupBox1);
    DBGrid1->SetAlign(ui::TAlign::alClient);
    DBGrid1->SetDataSource(DS_Produto);
    // The rows are calculated by the query and have no update statements, so the grid blocks
    // editing, inserting and deleting.
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetAllowEditing(false);
    DBGrid1->SetAllowDeleting(false);
    DBGrid1->SetAllowInserting(false);
    DBGrid1->SetShowGroupByBox(false);
    // AddBand returns the index that each column below passes to SetBandIndex; the three averages
    // go under the second band.
    int banda = DBGrid1->AddBand("");
    int media = DBGrid1->AddBand("Média Peso");
    // Shared by both grids; the second one has no bands, so its entries carry 0 there and only
    // field, title and width are used.
    struct Coluna {
        const char *campo, *titulo;
        int largura, banda;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Código", 60, banda}, Coluna{"DESCRICAO", "Produto", 220, banda},
          Coluna{"UNID_MEDIDA", "Unidade", 55, banda}, Coluna{"QUANTIDADE", "Quantidade", 75, banda},
          Coluna{"VALOR_UNITARIO", "Vlr Unit", 75, banda}, Coluna{"PESO_A_DISTRIBUIR", "Peso a Distribuir", 110, banda},
          Coluna{"PESO_MEDIO_PRODUTO", "Produto", 80, media}, Coluna{"PESO_MEDIO_EMBARCADO", "Embarcado", 80, media},
          Coluna{"PESO_MEDIO_DISTRIBUIR", "Distribuído", 80, media}}) {
        auto* col = DBGrid1->AddColumn(c.campo, c.titulo);
        col->SetWidth(c.largura);
        col->SetBandIndex(c.banda);
    }

    GroupBox2 = Make<ui::GroupBox>(this, "GroupBox2", this, "Distribuição", {0, 400, 960, 220});
    GroupBox2->SetAlign(ui::TAlign::alClient);
    Panel2 = Make<ui::Panel>(this, "Panel2", GroupBox2, {0, 0, 100, 200});
    Panel2->SetAlign(ui::TAlign::alRight);
    b_adiciona = Make<ui::Button>(this, "b_adiciona", Panel2, "&Adiciona", {8, 8, 84, 25});
    b_modifica = Make<ui::Button>(this, "b_modifica", Panel2, "&Modifica", {8, 38, 84, 25});
    b_exclui = Make<ui::Button>(this, "b_exclui", Panel2, "&Exclui", {8, 68, 84, 25});
    DBGrid2 = Make<ui::DBGrid>(this, "DBGrid2", GroupBox2);
    DBGrid2->SetAlign(ui::TAlign::alClient);
    DBGrid2->SetDataSource(DS_ItemDistribuicao);
    DBGrid2->SetReadOnly(true);
    for (const Coluna& c :
         {Coluna{"CODIGO_PRODUTO", "Código", 70, 0}, Coluna{"DESCRICAO", "Produto", 300, 0},
          Coluna{"CODIGO_UNIDADE_MEDIDA", "Unidade", 60, 0}, Coluna{"QUANTIDADE", "Quantidade", 90, 0},
          Coluna{"PESO_MARCHANT", "Peso", 90, 0}, Coluna{"VALOR_UNITARIO", "Vlr Unit.", 90, 0}})
        DBGrid2->AddColumn(c.campo, c.titulo)->SetWidth(c.largura);

    // Runs once all controls and queries exist; the species events and the two posting events are
    // then attached separately.
    LigaEventos();
    B_especie->OnClick = [this](ui::Component* s) { B_especieClick(s); };
    Edit_Especie->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) {
        Edit_especieKeyDown(s, k, sh);
    };
    Edit_Especie->OnExit = [this](ui::Component* s) { Edit_especieExit(s); };
    // Called by Post, before the row is accepted, so an abort in the handler keeps the header from
    // being saved.
    Q_Distribuicao->BeforePost = [this](db::DataSet* d) { Q_DistribuicaoBeforePost(d); };
    Q_ItemDistribuicao->AfterPost = [this](db::DataSet* d) { Q_ItemDistribuicaoAfterPost(d); };
}

TF_DistribuicaoMarchantPeso::~TF_DistribuicaoMarchantPeso() {
    // The global is cleared only if it points at this window, so destroying another instance does
    // not lose the one in use.
    if (F_DistribuicaoMarchantPeso == this) F_DistribuicaoMarchantPeso = nullptr;
}

void TF_DistribuicaoMarchantPeso::FormCreate(ui::Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // The dialog is created once with this window as owner and serves all add, modify and delete
    // actions.
    Detalhe = ui::CreateForm<TF_DistribuicaoMarchantDetalhePeso>(this, F_DistribuicaoMarchantDetalhePeso);
    // The dialog reads the order, the quantity and the item row through Janela and must have it
    // before it is first shown.
    Detalhe->Janela = this;
}

// Visibility is more than looks here: Grava updates an existing header only while
// Edit_Distribuicao is visible and not 0, and Enter in the species field starts an item only while
// it is hidden.
void TF_DistribuicaoMarchantPeso::MostraNumero(bool mostra) {
    for (ui::Control* c : {static_cast<ui::Control*>(Label_Distribuicao), static_cast<ui::Control*>(Edit_Distribuicao),
                           static_cast<ui::Control*>(b_distribuicao)})
        c->SetVisible(mostra);
}

void TF_DistribuicaoMarchantPeso::FormShow(ui::Component*) {
    Edit_Cliente->SetFocus();
    Label_Cliente->SetCaption("");
    Label_Condicao->SetCaption("");
    Label_especie->SetCaption("");
    MostraNumero(false);
    // Both buttons start disabled: undo needs an opened distribution, and adding needs something
    // left to distribute.
    b_desfaz->SetEnabled(false);
    b_adiciona->SetEnabled(false);
    Q_Pedido->Close();
    // The load list is read at each showing, so the same window can serve another one the next
    // time.
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(distribuicao::RomaneioDaBancada());
    Q_Pedido->Open();
    // Number 0 and client 0 mean that no distribution is chosen yet.
    AbreDistribuicao(0, 0, Pedido());
}

// ---- the marchant, the condition, the species and the number -----------------------------------

void TF_DistribuicaoMarchantPeso::b_clienteClick(ui::Component*) {
    Edit_Cliente->SetFocus();
    // The order's client limits the search to clients with a representative in common. With no
    // order loaded, 0 is passed instead of reading a field from an empty dataset.
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#8768*/ DISTINCT E.CODIGO_ENTIDADE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", "
        "E.CPF_CNPJ \"CNPJ\"" +
            ClientesDoCliente() + " ORDER BY E.FANTASIA",
        {{"CODIGO_CLIENTE_PEDIDO",
          Variant(Q_Pedido->Active() && !Q_Pedido->IsEmpty() ? Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsFloat()
                                                             : 0.0)}},
        1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Cliente->SetValue(v.AsFloat());
    // Runs the checks of a typed code, and loads the client's distribution, for the one picked in
    // the search.
    Edit_ClienteExit(Edit_Cliente);
}

void TF_DistribuicaoMarchantPeso::Edit_ClienteExit(ui::Component*) {
    // Cleared before anything else so that the number of the previous client's distribution cannot
    // be taken for this client's when Grava runs.
    Edit_Distribuicao->SetValue(0);
    const double cliente = Edit_Cliente->Value();
    // Applies the same conditions as the search to a typed code; a client outside that set gives
    // an empty result and returns the focus to the field.
    auto q =
        NovaQuery({"SELECT /*PRG#8768*/ E.CODIGO_ENTIDADE" + ClientesDoCliente() + " AND E.CODIGO_ENTIDADE = :CODIGO"});
    q->ParamByName("CODIGO_CLIENTE_PEDIDO")
        ->SetAsFloat(Q_Pedido->Active() && !Q_Pedido->IsEmpty() ? Q_Pedido->FieldByName("CODIGO_CLIENTE")->AsFloat()
                                                                : 0.0);
    q->ParamByName("CODIGO")->SetAsFloat(cliente);
    q->Open();
    if (q->IsEmpty()) {
        ui::ShowMessage("Cliente bloqueado!");
        Edit_Cliente->SetFocus();
        return;
    }
    if (cliente <= 0) {
        ui::ShowMessage("Cliente inexistente!");
        Edit_Cliente->SetFocus();
        return;
    }
    Variant nome = BuscaValor("KORVA_VEN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", Variant(cliente));
    Label_Cliente->SetCaption(nome.IsNull() ? "" : nome.AsString());
    Atualiza();
    // Looks for a distribution this client already has in the order. Only the first row is used;
    // another one can be chosen through b_distribuicaoClick.
    auto d =
        NovaQuery({"SELECT /*PRG#8768*/ D.ID_DISTRIBUICAO_MARCHANT, D.CODIGO_CLIENTE, C.CODIGO_CONDICAO_PAGAMENTO,",
                   "       C.DESCRICAO, C.SEQUENCIAL_CONDICAO_PAGAMENTO",
                   "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.CONDICAO_PAGAMENTO C",
                   " WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO = D.SEQUENCIAL_CONDICAO_PAGAMENTO",
                   "   AND D.CODIGO_CLIENTE = :CLIENTE", "   AND D.SEQUENCIAL_PEDIDO = :PEDIDO"});
    d->ParamByName("CLIENTE")->SetAsFloat(cliente);
    d->ParamByName("PEDIDO")->SetAsFloat(Pedido());
    d->Open();
    if (!d->IsEmpty()) {
        // The saved condition replaces what is on screen, because Grava writes the header's
        // condition back from this edit.
        if (!d->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString().empty()) {
            Edit_Condicao->SetText(d->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
            Label_Condicao->SetCaption(d->FieldByName("DESCRICAO")->AsString());
        }
        // Has to be set before b_executaClick, which opens header and items by the number in this
        // edit.
        Edit_Distribuicao->SetValue(d->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat());
        MostraNumero(true);
        b_desfaz->SetEnabled(true);
        b_executaClick(this);
        return;
    }
    Q_Distribuicao->Close();
    Q_Distribuicao->Open();
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->Open();
    Label_Condicao->SetCaption("");
    // Hidden and with number 0, the field tells the next Grava to insert a new header.
    MostraNumero(false);
    // Refreshes with number 0; the item query then decides whether undo is available, as in any
    // other refresh.
    b_executaClick(this);
}

void TF_DistribuicaoMarchantPeso::b_CondicaoClick(ui::Component*) {
    Edit_Condicao->SetFocus();
    // Offers only the conditions linked to the situation of the client in Edit_Cliente, so the
    // client has to be filled in first.
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#8768*/ CP.CODIGO_CONDICAO_PAGAMENTO \"Código\", CP.DESCRICAO \"Descrição\""
        "  FROM KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_FIN.CONDICAO_SITUACAO CS, KORVA_VEN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = :CLIENTE"
        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE"
        "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO",
        {{"CLIENTE", Variant(Edit_Cliente->Value())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Condicao->SetText(v.AsString());
    Edit_CondicaoExit(Edit_Condicao);
}

void TF_DistribuicaoMarchantPeso::Edit_CondicaoExit(ui::Component*) {
    if (Edit_Condicao->Text() == "0") return;
    if (Q_ItemDistribuicao->RowsAffected() != 0) {
        ui::ShowMessage("Informe uma Condição de Pagamento! ");
        Edit_Condicao->SetFocus();
        return;
    }
    sequencial_condicao = distribuicao::ChaveCondicao(Edit_Condicao->Text());
    // Same joins as the search, narrowed to the typed code, so a condition that exists but is not
    // allowed for the client gets the same message as an unknown one.
    auto q = NovaQuery({"SELECT /*PRG#8768*/ CP.DESCRICAO",
                        "  FROM KORVA_VEN.CONDICAO_PAGAMENTO CP, KORVA_FIN.CONDICAO_SITUACAO CS, KORVA_VEN.CLIENTE C",
                        " WHERE C.CODIGO_CLIENTE = :CLIENTE",
                        "   AND CS.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE",
                        "   AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO",
                        "   AND CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO_CONDICAO_PAGAMENTO"});
    q->ParamByName("CLIENTE")->SetAsFloat(Edit_Cliente->Value());
    q->ParamByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(Edit_Condicao->Text());
    q->Open();
    if (!q->IsEmpty()) {
        Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
        return;
    }
    ui::ShowMessage("Condição de Pagamento inexistente ou não permitida para este cliente ! ");
}

void TF_DistribuicaoMarchantPeso::B_especieClick(ui::Component*) {
    Edit_Especie->SetFocus();
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#8768*/ E.Id_Especie_cobranca \"Código\", E.DESCRICAO \"Descrição\" "
        "  FROM KORVA_FIN.ESPECIE_COBRANCA E",
        1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Especie->SetValue(v.AsFloat());
    Edit_especieExit(Edit_Especie);
}

void TF_DistribuicaoMarchantPeso::Edit_especieKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // Enter saves the header and opens a new item only while the number is hidden, that is, for a
    // client without a distribution yet; with one on screen Enter does nothing here.
    if (Key == ui::VK_F3) B_especie->Click();
    else if (Key == ui::VK_RETURN && !Edit_Distribuicao->Visible()) b_adicionaClick(Edit_Especie);
}

void TF_DistribuicaoMarchantPeso::Edit_especieExit(ui::Component*) {
    // 0 means no species: Grava then leaves the header's field as it is.
    if (Edit_Especie->Value() == 0) return;
    Variant d =
        BuscaValor("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", Variant(Edit_Especie->Value()));
    // A code that is not found clears the caption, so the description of an earlier species does
    // not stay beside it.
    Label_especie->SetCaption(d.IsNull() ? "" : d.AsString());
}

void TF_DistribuicaoMarchantPeso::b_distribuicaoClick(ui::Component*) {
    Edit_Distribuicao->SetFocus();
    // Limited to the current order and client, the pair under which the chosen number will be
    // opened.
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#8768*/ D.ID_DISTRIBUICAO_MARCHANT \"Código Distribuição\", D.CODIGO_CLIENTE \"Código_Cliente\","
        "       C.RAZAO_SOCIAL \"Razão Social\""
        "  FROM KORVA_VEN.DISTRIBUICAO_MARCHANT D, KORVA_VEN.CLIENTE C"
        " WHERE C.CODIGO_CLIENTE = D.CODIGO_CLIENTE"
        "   AND D.SEQUENCIAL_PEDIDO = :PEDIDO AND D.CODIGO_CLIENTE = :CLIENTE",
        {{"PEDIDO", Variant(Pedido())}, {"CLIENTE", Variant(Edit_Cliente->Value())}}, 1, 3, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Distribuicao->SetValue(v.AsFloat());
    Edit_DistribuicaoExit(Edit_Distribuicao);
}

void TF_DistribuicaoMarchantPeso::Edit_DistribuicaoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_distribuicao->Click();
}

void TF_DistribuicaoMarchantPeso::Edit_DistribuicaoExit(ui::Component*) {
    // Only enables undo; the distribution itself is loaded when b_executaClick runs.
    if (Edit_Distribuicao->Value() != 0) b_desfaz->SetEnabled(true);
}

// ---- the header -----------------------------------------------------------------------------

void TF_DistribuicaoMarchantPeso::Grava() {
    // A header without its client would reach the marchant's notes with nobody to bill.
    if (Edit_Cliente->Value() == 0) {
        ui::ShowMessage("Informe um Cliente !");
        Edit_Cliente->SetFocus();
        // The abort also ends the button handler that called Grava, so no item dialog opens
        // without a header.
        core::Abort();
    }
    const double cliente = Edit_Cliente->Value(), pedido = Pedido();
    // Fills what insert and update have in common. The row must already have its id, because the
    // last step copies it to sequencial_distribuicao, from which Q_ItemDistribuicaoAfterInsert
    // links new items to this header.
    auto preenche = [&] {
        Q_Distribuicao->FieldByName("CODIGO_CLIENTE")->SetAsFloat(cliente);
        Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
            ->SetAsFloat(distribuicao::ChaveCondicao(Edit_Condicao->Text()));
        // On a new header, species 0 leaves the field null and Q_DistribuicaoBeforePost then
        // accepts it unchecked; on an existing one the saved species remains.
        if (Edit_Especie->Value() != 0)
            Q_Distribuicao->FieldByName("ID_ESPECIE_COBRANCA")->SetAsFloat(Edit_Especie->Value());
        sequencial_distribuicao = Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsFloat();
    };
    // A visible number other than 0 means the client's distribution exists and is edited; anything
    // else creates a new header.
    if (Edit_Distribuicao->Visible() && Edit_Distribuicao->Value() != 0) {
        AbreDistribuicao(Edit_Distribuicao->Value(), cliente, pedido);
        Q_Distribuicao->Edit();
        preenche();
    } else {
        // Opens the header query for no distribution, so the insert does not start from the rows
        // of an earlier one.
        AbreDistribuicao(0, 0, 0);
        Q_Distribuicao->Insert();
        // The id is drawn from the sequence before preenche() runs, since that step reads it back
        // from the row.
        Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")
            ->SetAsFloat(ProximaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT"));
        Q_Distribuicao->FieldByName("SEQUENCIAL_PEDIDO")->SetAsFloat(pedido);
        preenche();
    }
    db::Database& banco = *Q_Distribuicao->Database();
    // A transaction that is already open is joined rather than started again; the commit or
    // rollback below then ends that one too.
    if (!banco.InTransaction()) banco.StartTransaction();
    try {
        // Post runs the species check and puts the row in the cache, ApplyUpdates sends it to the
        // database and CommitUpdates clears the cache. The database commit comes last, so an error
        // in any step can still be rolled back.
        Q_Distribuicao->Post();
        Q_Distribuicao->ApplyUpdates();
        Q_Distribuicao->CommitUpdates();
        AbreDistribuicao(Edit_Distribuicao->Value(), cliente, pedido);
        banco.Commit();
    } catch (...) {
        // Reached by database errors and by the abort of the species check alike. The rollback
        // undoes what was sent, CancelUpdates drops the cached row so it is not sent by a later
        // save, and rethrowing stops the calling button handler.
        if (banco.InTransaction()) banco.Rollback();
        Q_Distribuicao->CancelUpdates();
        throw;
    }
}

void TF_DistribuicaoMarchantPeso::Q_DistribuicaoBeforePost(db::DataSet*) {
    db::Field* especie = Q_Distribuicao->FieldByName("ID_ESPECIE_COBRANCA");
    // The species is optional; a header without one is accepted.
    if (especie->IsNull()) return;
    // A species of type 'CO' must also be linked to a current account, while one of another type
    // only has to exist. A species whose TIPO is null matches neither half and is refused.
    auto q = NovaQuery({"SELECT /*PRG#8768*/ E.ID_ESPECIE_COBRANCA",
                        "  FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CONTA_CORRENTE_ESPECIE CE",
                        " WHERE CE.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA", "   AND E.TIPO = 'CO'",
                        "   AND E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA", " Union All",
                        "SELECT E.ID_ESPECIE_COBRANCA", "  FROM KORVA_FIN.ESPECIE_COBRANCA E", " WHERE E.TIPO <> 'CO'",
                        "   AND E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"});
    q->ParamByName("ID_ESPECIE_COBRANCA")->SetAsFloat(especie->AsFloat());
    q->Open();
    if (!q->IsEmpty()) return;
    ui::ShowMessage(
        "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! ");
    Edit_Especie->SetFocus();
    // Leaves Post before the row is accepted and lands in the catch block of Grava.
    core::Abort();
}

// ---- items ----------------------------------------------------------------------------------

void TF_DistribuicaoMarchantPeso::b_adicionaClick(ui::Component*) {
    // Comes first because the new item needs the id of a saved header.
    Grava();
    // Tells the dialog that this is a new item: it starts on the product code and gets no credit
    // for an earlier quantity.
    quantidade = 0;
    Detalhe->NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    // Shows the number of the header just saved; the check below and later refreshes read it from
    // this edit.
    Edit_Distribuicao->SetValue(sequencial_distribuicao);
    Edit_Cliente->SetFocus();
    // If the dialog was left without saving an item, the new header is still empty and this
    // reports it.
    VerificaItensDistribuicao(false, Edit_Distribuicao->Value());
}

void TF_DistribuicaoMarchantPeso::b_modificaClick(ui::Component*) {
    Grava();
    // Gives the dialog the item's current quantity as credit: an item of 5 with 3 left in the
    // order may be raised to 8.
    quantidade = Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat();
    Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, Edit_Distribuicao->Value());
}

void TF_DistribuicaoMarchantPeso::b_excluiClick(ui::Component*) {
    Grava();
    Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
    Atualiza();
    // Deleting the last item leaves an empty distribution, which is reported here.
    VerificaItensDistribuicao(false, Edit_Distribuicao->Value());
}

// Has two uses. With saindo false it checks one distribution after an item action and only reports
// it when empty; with saindo true it looks at the whole order, ignores numero and deletes the
// empty ones.
void TF_DistribuicaoMarchantPeso::VerificaItensDistribuicao(bool saindo, double numero) {
    if (!saindo) {
        auto q = NovaQuery({"SELECT /*PRG#8768*/ COUNT(id_distribuicao_marchant) qtde_item",
                            "  FROM korva_ven.distribuicao_marchant_item",
                            " WHERE id_distribuicao_marchant = :p_id_distribuicao_marchant"});
        q->ParamByName("p_id_distribuicao_marchant")->SetAsFloat(numero);
        q->Open();
        if (q->FieldByName("qtde_item")->AsFloat() != 0) return;
        ui::MessageDlg("A distribuição de código " + distribuicao::Numero(numero) + " não possue itens. Verifique.",
                       ui::mtInformation, {ui::mbOK});
        // The number may be hidden, as for a distribution just created, and the focus then goes to
        // the client instead.
        if (Edit_Distribuicao->Visible()) Edit_Distribuicao->SetFocus();
        else Edit_Cliente->SetFocus();
        b_executaClick(this);
        // Ends the button handler that asked for the check, after the screen has been refreshed.
        core::Abort();
    }
    // The outer join gives an empty distribution one row with a null item id, which COUNT(1)
    // counts and the second COUNT skips. One distribution with 3 items and one with none give 4
    // against 3, so something has to be deleted; without empty ones the two counts are equal.
    auto q = NovaQuery({"SELECT /*PRG#8768*/ COUNT(1) qtde_distribuicao,",
                        "       COUNT(i.id_distribuicao_marchant_item) qtde_item",
                        "  FROM korva_ven.distribuicao_marchant d, korva_ven.distribuicao_marchant_item i",
                        " WHERE i.id_distribuicao_marchant(+) = d.id_distribuicao_marchant",
                        "   AND d.sequencial_pedido = :p_sequencial_pedido"});
    q->ParamByName("p_sequencial_pedido")->SetAsFloat(Pedido());
    q->Open();
    if (q->FieldByName("qtde_distribuicao")->AsFloat() <= q->FieldByName("qtde_item")->AsFloat()) return;
    ui::MessageDlg("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
                   ui::mtInformation, {ui::mbOK});
    // NOT EXISTS limits the delete to headers without items. The block commits by itself, which
    // also ends any transaction open on the same connection.
    auto d = NovaQuery({"BEGIN", "  DELETE /*PRG#8768*/ FROM korva_ven.distribuicao_marchant d",
                        "   WHERE d.sequencial_pedido = :p_sequencial_pedido",
                        "     AND NOT EXISTS (SELECT 1 FROM korva_ven.distribuicao_marchant_item i",
                        "                      WHERE i.id_distribuicao_marchant = d.id_distribuicao_marchant);",
                        "  COMMIT;", "END;"});
    d->ParamByName("p_sequencial_pedido")->SetAsFloat(Pedido());
    d->ExecSQL();
}

void TF_DistribuicaoMarchantPeso::b_executaClick(ui::Component*) {
    if (Edit_Cliente->Value() == 0) {
        ui::ShowMessage("Informe um Cliente !");
        Edit_Cliente->SetFocus();
        return;
    }
    // Refreshes the list first, then opens header and items under the same number, so that both
    // show the same distribution.
    Atualiza();
    AbreDistribuicao(Edit_Distribuicao->Value(), Edit_Cliente->Value(), Pedido());
    AbreItensDistribuicao(Edit_Distribuicao->Value());
    // Undo is offered only for a distribution that has items.
    b_desfaz->SetEnabled(!Q_ItemDistribuicao->IsEmpty());
}

void TF_DistribuicaoMarchantPeso::b_desfazClick(ui::Component*) {
    // Read once, so the number in the question is the number deleted.
    const double numero = Edit_Distribuicao->Value();
    if (ui::MessageDlg("Deseja desfazer a Distribuição " + distribuicao::Numero(numero) + " ?", ui::mtConfirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    // Items are deleted before their header so that none is left pointing at a missing one, and a
    // single commit makes both deletes final together.
    auto q = NovaQuery({"BEGIN", "  DELETE /*PRG#8768*/ FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM ",
                        "   WHERE ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT; ",
                        "  DELETE FROM KORVA_VEN.DISTRIBUICAO_MARCHANT ",
                        "   WHERE ID_DISTRIBUICAO_MARCHANT = :ID_DISTRIBUICAO_MARCHANT; ", "  COMMIT; ", "END;"});
    q->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(numero);
    q->ExecSQL();
    // Reset before the refresh, which would otherwise open the deleted number again.
    Edit_Distribuicao->SetValue(0);
    b_executaClick(this);
}

void TF_DistribuicaoMarchantPeso::B_SairClick(ui::Component* Sender) {
    Atualiza();
    // The list leaves out products with 0 remaining, so any row means something is still to be
    // distributed. With an empty list the question is skipped; any answer but yes keeps the window
    // open.
    if (!Q_Produto->IsEmpty() && ui::MessageDlg("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                                                ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
        Edit_Cliente->SetFocus();
        return;
    }
    // Runs only once leaving is settled, because it deletes distributions without items; the 0 is
    // not used in this mode.
    VerificaItensDistribuicao(true, 0);
    TF_Single_Form::B_SairClick(Sender);
}

// ---- dataset events -------------------------------------------------------------------------

void TF_DistribuicaoMarchantPeso::Q_ProdutoAfterOpen(db::DataSet*) {
    // These fields are calculated in the query, and the format affects display only: 26.6667
    // appears with two decimals but keeps its full value in CalculaPeso.
    for (const char* c :
         {"PESO", "PESO_MEDIO_DISTRIBUIR", "PESO_MEDIO_EMBARCADO", "PESO_MEDIO_PRODUTO", "PESO_A_DISTRIBUIR"})
        Q_Produto->FieldByName(c)->SetDisplayFormat(",0.00");
    // Decimals appear only when there are some: 3 is shown as 3, and two and a half with a single
    // decimal.
    Q_Produto->FieldByName("QUANTIDADE")->SetDisplayFormat("0.##");
    Q_Produto->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.00");
    // Checked again at each opening of the list, so adding is switched off once nothing is left
    // and comes back when a deleted item frees some quantity.
    b_adiciona->SetEnabled(!Q_Produto->IsEmpty());
}

void TF_DistribuicaoMarchantPeso::Q_ItemDistribuicaoAfterOpen(db::DataSet*) {
    Q_ItemDistribuicao->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.00");
    // Item weights are shown with three decimals, one more than the weights in the list above.
    Q_ItemDistribuicao->FieldByName("PESO_MARCHANT")->SetDisplayFormat("##,##0.000");
}

void TF_DistribuicaoMarchantPeso::Q_ItemDistribuicaoAfterInsert(db::DataSet*) {
    // The key is taken from the sequence as soon as the row is inserted, so it is in place when
    // the item is posted.
    Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
        ->SetAsFloat(ProximaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM"));
    // Links the item to the header Grava has just saved; inserting an item without that call first
    // would use the id of an earlier distribution.
    Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")->SetAsFloat(sequencial_distribuicao);
    // Starts at 0 instead of null, so an item whose weight is neither calculated nor typed is
    // saved with weight 0.
    Q_ItemDistribuicao->FieldByName("PESO_MARCHANT")->SetAsFloat(0);
}

void TF_DistribuicaoMarchantPeso::Q_ItemDistribuicaoAfterPost(db::DataSet*) {
    // Query results do not follow later changes, so the list is closed and opened again to run its
    // calculation anew.
    Q_Produto->Close();
    Q_Produto->Open();
}
