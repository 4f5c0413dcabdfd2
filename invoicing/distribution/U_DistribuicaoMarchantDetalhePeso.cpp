/*
 * Builds the item dialog by weight in code and handles the entry of one distribution item. The
 * constructor creates the two queries, the controls and their events; FormCreate then takes the
 * window from the owner and binds the edits to its item row. From there control follows the focus:
 * leaving the code loads the availability into Q_Produto and completes the row, and leaving the
 * quantity compares it with that availability and recalculates the weight. Q_Produto is the state
 * these steps share, so the availability has to be loaded before the quantity is checked.
 */
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.h"

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

using ui::Make;

TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso = nullptr;

namespace {
// What is left of each product of the order per unit price, composed products as
// themselves; `umProduto` narrows it to :CODIGO_PRODUTO.
std::string Disponiveis(bool umProduto) {
    // Remaining quantity is the ordered sum less what the distributions of the order already hold:
    // 10 ordered with 4 and 3 distributed leaves 3. NVL turns the missing sum of an undistributed
    // product into 0, since subtracting null would give null and the outer filter would drop the
    // row. A product with exactly 0 left disappears, which is why the callers read an empty result
    // as unknown or used up. With umProduto the caller must also bind :CODIGO_PRODUTO.
    return std::string("SELECT /*PRG#8769*/ L.* FROM (") +
           "SELECT PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.VALOR_UNITARIO,"
           "       SUM(IP.QUANTIDADE) - NVL((SELECT SUM(DI.QUANTIDADE) FROM KORVA_VEN.DISTRIBUICAO_MARCHANT_ITEM DI,"
           " KORVA_VEN.DISTRIBUICAO_MARCHANT DM WHERE DI.ID_DISTRIBUICAO_MARCHANT = DM.ID_DISTRIBUICAO_MARCHANT"
           " AND DM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND DI.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO), 0)"
           " QUANTIDADE"
           "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO PR"
           " WHERE PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO" +
           (umProduto ? " AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO" : "") +
           " GROUP BY PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO, IP.VALOR_UNITARIO"
           ") L WHERE L.QUANTIDADE <> 0 ORDER BY L.CODIGO_PRODUTO";
}
}  // namespace

TF_DistribuicaoMarchantDetalhePeso::TF_DistribuicaoMarchantDetalhePeso(ui::Component* AOwner) : TF_DetailGrid2(AOwner) {
    SetName("F_DistribuicaoMarchantDetalhePeso");
    SetCaption("Detalhes Distribuição");
    SetBounds(0, 0, 520, 210);
    Q_Produto = NovaQuery(this, "Q_Produto", {Disponiveis(true)});
    // The analytic sum repeats the product's total weight over the order's distributions on each
    // row, so CalculaPeso needs only the first row. With no distributed item the query returns no
    // row at all, unlike a plain SUM, which would return one row holding null.
    Q_valida_distribuicao = NovaQuery(
        this, "Q_valida_distribuicao",
        {"SELECT /*PRG#8769*/ dmi.id_distribuicao_marchant_item,",
         "       sum(dmi.peso_marchant) over() peso_distribuido",
         "  FROM korva_ven.distribuicao_marchant_item dmi, korva_ven.distribuicao_marchant dm, korva_mat.produto p",
         " WHERE dm.id_distribuicao_marchant = dmi.id_distribuicao_marchant",
         "   AND dm.sequencial_pedido = :sequencial_pedido", "   AND p.sequencial_produto = dmi.sequencial_produto",
         "   AND p.codigo_produto = :codigo_produto"});

    Label1 = Make<ui::Label>(this, "Label1", this, "Produto", {12, 44, 80, 15});
    DBEdit1 = Make<ui::DBEdit>(this, "DBEdit1", this, {12, 60, 90, 23});
    // Only field names are set in the constructor; the data source follows in FormCreate, once the
    // window is known.
    DBEdit1->SetDataField("CODIGO_PRODUTO");
    b_produto = Make<ui::Button>(this, "b_produto", this, "...", {104, 60, 24, 23});
    DBText1 = Make<ui::DBText>(this, "DBText1", this, {134, 64, 370, 17});
    DBText1->SetDataField("DESCRICAO");
    Label2 = Make<ui::Label>(this, "Label2", this, "Quantidade", {12, 92, 80, 15});
    DBEdit2 = Make<ui::DBEdit>(this, "DBEdit2", this, {12, 108, 90, 23});
    DBEdit2->SetDataField("QUANTIDADE");
    Label4 = Make<ui::Label>(this, "Label4", this, "Peso", {120, 92, 80, 15});
    DBEdit4 = Make<ui::DBEdit>(this, "DBEdit4", this, {120, 108, 90, 23});
    DBEdit4->SetDataField("PESO_MARCHANT");
    Label3 = Make<ui::Label>(this, "Label3", this, "Valor Unitário", {228, 92, 100, 15});
    DBEdit3 = Make<ui::DBEdit>(this, "DBEdit3", this, {228, 108, 90, 23});
    DBEdit3->SetDataField("VALOR_UNITARIO");

    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    b_produto->OnClick = [this](ui::Component* s) { b_produtoClick(s); };
    DBEdit1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    DBEdit1->OnExit = [this](ui::Component* s) { DBEdit1Exit(s); };
    // The weight edit has no exit event: a weight typed by hand stays until the quantity is left
    // again and CalculaPeso writes a new one.
    DBEdit2->OnExit = [this](ui::Component* s) { DBEdit2Exit(s); };
    DBEdit3->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit3KeyDown(s, k, sh); };
}

void TF_DistribuicaoMarchantDetalhePeso::FormCreate(ui::Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    // The cast gives null for an owner of another type; Janela then keeps the value it had, and
    // with none the binding is skipped. The other handlers do not repeat this test, so Janela must
    // be set before the form is shown.
    if (auto* j = dynamic_cast<TF_DistribuicaoMarchantPeso*>(Owner())) Janela = j;
    if (!Janela) return;
    for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) e->SetDataSource(Janela->DS_ItemDistribuicao);
    DBText1->SetDataSource(Janela->DS_ItemDistribuicao);
}

void TF_DistribuicaoMarchantDetalhePeso::FormShow(ui::Component* Sender) {
    // A quantity other than 0 in the window means an existing item, whose product is already
    // chosen, so entry starts on the quantity.
    FirstTabField = Janela->Quantidade() != 0 ? static_cast<ui::Control*>(DBEdit2) : DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // Loads the availability at once, because the user can go straight to the quantity without
    // passing through DBEdit1Exit.
    if (Janela->Quantidade() > 0) LeDisponivel(Janela->Q_ItemDistribuicao->FieldByName("CODIGO_PRODUTO")->AsString());
}

void TF_DistribuicaoMarchantDetalhePeso::LeDisponivel(const std::string& codigo) {
    distribuicao::LeDisponivel(Q_Produto, Janela->Pedido(), codigo);
}

double TF_DistribuicaoMarchantDetalhePeso::Disponivel() const { return distribuicao::Disponivel(Q_Produto); }

void TF_DistribuicaoMarchantDetalhePeso::b_produtoClick(ui::Component*) {
    DBEdit1->SetFocus();
    // Searches the same availability query without the product filter, so the list offers just the
    // products DBEdit1Exit would find. The value returned is used as the product code.
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG#8769*/ L2.CODIGO_PRODUTO \"Código\", L2.DESCRICAO \"Descrição\", "
        "L2.QUANTIDADE \"Quantidade\" FROM (" +
            Disponiveis(false) + ") L2",
        {{"SEQUENCIAL_PEDIDO", Variant(Janela->Pedido())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    db::Query* item = Janela->Q_ItemDistribuicao;
    // The row is put in edit state before the code is written to it; a null result has already
    // returned, leaving the row untouched.
    item->Edit();
    item->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    DBEdit1Exit(DBEdit1);
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_produto->Click();
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit1Exit(ui::Component*) {
    db::Query* item = Janela->Q_ItemDistribuicao;
    const std::string codigo = item->FieldByName("CODIGO_PRODUTO")->AsString();
    // Leaving the code blank abandons the item: the edit is cancelled, the dialog's exit button is
    // clicked and nothing is looked up.
    if (codigo.empty()) {
        Cancela();
        B_Sair->Click();
        return;
    }
    LeDisponivel(codigo);
    if (Q_Produto->IsEmpty()) {
        ui::ShowMessage("Este produto não consta na lista de produtos ou já foi distribuído ! ");
        DBEdit1->SetFocus();
    } else if (Disponivel() > 0) {
        item->FieldByName("DESCRICAO")->SetAsString(Q_Produto->FieldByName("DESCRICAO")->AsString());
        item->FieldByName("SEQUENCIAL_PRODUTO")->SetAsFloat(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat());
    }
    // A price already in the row is kept, so passing through the code field again does not undo a
    // price typed by the user; null and 0 both count as missing.
    if (!item->FieldByName("VALOR_UNITARIO")->IsNull() && item->FieldByName("VALOR_UNITARIO")->AsFloat() != 0) return;
    // Just the first row is read, and the ordering makes it the earliest order item: a product
    // ordered at 10.00 and later again at 12.00 gets 10.00.
    auto q = NovaQuery({"SELECT /*PRG#8769*/ IP.VALOR_UNITARIO", "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO P",
                        " WHERE P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
                        "   AND IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                        "   AND P.CODIGO_PRODUTO LIKE :CODIGO_PRODUTO", " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"});
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(Janela->Pedido());
    q->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    q->Open();
    if (!q->IsEmpty()) item->FieldByName("VALOR_UNITARIO")->SetAsFloat(q->FieldByName("VALOR_UNITARIO")->AsFloat());
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit2Exit(ui::Component*) {
    db::Query* item = Janela->Q_ItemDistribuicao;
    // Quantidade() holds the quantity the item had when it was opened, or 0 for a new one. With 2
    // available, an item of 6 can grow to 8, a new one only to 2.
    const double pode = Disponivel() + Janela->Quantidade();
    if (pode < item->FieldByName("QUANTIDADE")->AsFloat()) {
        ui::ShowMessage("Quantidade Informada maior que disponível ! Qtde a ser inserida: " +
                        distribuicao::Numero(pode));
        item->FieldByName("QUANTIDADE")->SetAsFloat(pode);
    }
    // Runs after the cap so that the weight is worked out from the quantity actually kept.
    CalculaPeso();
}

void TF_DistribuicaoMarchantDetalhePeso::CalculaPeso() {
    db::Query* item = Janela->Q_ItemDistribuicao;
    Q_valida_distribuicao->Close();
    Q_valida_distribuicao->ParamByName("sequencial_pedido")->SetAsFloat(Janela->Pedido());
    Q_valida_distribuicao->ParamByName("codigo_produto")->SetAsString(item->FieldByName("CODIGO_PRODUTO")->AsString());
    Q_valida_distribuicao->Open();
    if (Q_valida_distribuicao->IsEmpty() || Q_valida_distribuicao->FieldByName("peso_distribuido")->AsFloat() <= 0)
        return;
    db::Query* lista = Janela->Q_Produto;
    // The averages come from the current row of the window's list, so a closed or empty list
    // leaves the weight unchanged.
    if (!lista->Active() || lista->IsEmpty()) return;
    const double q = item->FieldByName("QUANTIDADE")->AsFloat();
    double peso = 0;
    // The cases follow the order in which the window's constructor adds the radio items: product,
    // shipped, still to distribute. With no option chosen the default branch leaves the weight as
    // it is.
    switch (Janela->cxRadioGroup1->ItemIndex()) {
        case 0: peso = q * lista->FieldByName("PESO_MEDIO_PRODUTO")->AsFloat(); break;
        case 1: peso = q * lista->FieldByName("PESO_MEDIO_EMBARCADO")->AsFloat(); break;
        case 2:
            // For less than one unit the average itself is the weight: 0.4 at an average of 20
            // gives 20, not 8.
            peso = q < 1 ? lista->FieldByName("PESO_MEDIO_DISTRIBUIR")->AsFloat()
                         : q * lista->FieldByName("PESO_MEDIO_DISTRIBUIR")->AsFloat();
            break;
        default: return;
    }
    item->FieldByName("PESO_MARCHANT")->SetAsFloat(peso);
}

void TF_DistribuicaoMarchantDetalhePeso::DBEdit3KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Novo->Click();
}
