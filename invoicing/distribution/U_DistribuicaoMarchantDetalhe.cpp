/*
 * Drives the item dialog in both modes, by piece and by weight, over the current row of the
 * window's Q_ItemDistribuicao. The constructor builds the controls of the mode and Liga points
 * them at the window's data source; FormShow then loads the availability of an item being
 * modified. Leaving the code field checks the product, fills its description and key into the row
 * and fetches the order's price. Leaving the quantity caps it and, by weight, works out the
 * weight. The handlers use Janela without testing it, so Liga has to run before the dialog is
 * shown.
 */
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"

#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe = nullptr;
TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso = nullptr;

// The statement NOME of the query file of the dialog's mode.
#define CONSULTA(NOME) \
    (PorPeso() ? U_DistribuicaoMarchantDetalhePeso_sql::NOME : U_DistribuicaoMarchantDetalhe_sql::NOME)

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(ui::Component* AOwner, TF_DistribuicaoMarchant* janela)
    : TF_DistribuicaoMarchantDetalhe(AOwner, janela, TModoDistribuicao::Peca) {}

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(ui::Component* AOwner, TF_DistribuicaoMarchant* janela,
                                                               TModoDistribuicao modo)
    : TF_DetailGrid2(AOwner), modo_(modo) {
    // modo_ is set in the initialiser list because PorPeso() reads it here to choose which set of
    // components is created.
    if (PorPeso()) TF_DistribuicaoMarchantDetalhePeso_Componentes::CriaComponentes(this);
    else TF_DistribuicaoMarchantDetalhe_Componentes::CriaComponentes(this);
    // Exemplo passes null because its window takes the dialog as owner and so can only be created
    // after it; DaExemplo then calls Liga itself.
    if (janela) Liga(janela);
}

void TF_DistribuicaoMarchantDetalhe::DaExemplo(TF_DistribuicaoMarchantDetalhe* d) {
    TF_DistribuicaoMarchant* janela =
        d->PorPeso() ? new TF_DistribuicaoMarchantPeso(d, {}) : new TF_DistribuicaoMarchant(d, {});
    janela->Q_ItemDistribuicao->Open();
    d->Liga(janela);
}

TF_DistribuicaoMarchantDetalhe* TF_DistribuicaoMarchantDetalhe::Exemplo(ui::Component* AOwner) {
    auto* d = new TF_DistribuicaoMarchantDetalhe(AOwner, nullptr);
    DaExemplo(d);
    return d;
}

TF_DistribuicaoMarchantDetalhePeso* TF_DistribuicaoMarchantDetalhePeso::Exemplo(ui::Component* AOwner) {
    auto* d = new TF_DistribuicaoMarchantDetalhePeso(AOwner, nullptr);
    DaExemplo(d);
    return d;
}

void TF_DistribuicaoMarchantDetalhe::Liga(TF_DistribuicaoMarchant* janela) {
    Janela = janela;
    // DBEdit4 belongs to the form by weight, so by piece it is still null and has to be skipped.
    for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4})
        if (e) e->SetDataSource(Janela->DS_ItemDistribuicao);
    DBText1->SetDataSource(Janela->DS_ItemDistribuicao);
}

void TF_DistribuicaoMarchantDetalhe::FormCreate(ui::Component* Sender) { TF_DetailGrid2::FormCreate(Sender); }

void TF_DistribuicaoMarchantDetalhe::FormShow(ui::Component* Sender) {
    // An item that already has a quantity starts on the quantity field, a new one (window quantity
    // 0) on the product code.
    FirstTabField = Janela->Quantidade() != 0 ? static_cast<ui::Control*>(DBEdit2) : DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    db::Query* item = Janela->Q_ItemDistribuicao;
    // A modified item starts on the quantity, so the code field may never be left; without this
    // load DBEdit2Exit would have no availability to compare with.
    if (Janela->Quantidade() > 0) LeDisponivel(item->FieldByName("CODIGO_PRODUTO")->AsString());
    // Baseline for DBEdit1Exit, which compares the code in the row with it to see whether the item
    // moved to another product.
    if (!PorPeso()) codigoAnterior = item->FieldByName("CODIGO_PRODUTO")->AsString();
}

void TF_DistribuicaoMarchantDetalhe::LeDisponivel(const std::string& codigo) {
    distribuicao::LeDisponivel(Q_Produto, Janela->Pedido(), codigo);
}

// Reads what the last LeDisponivel left in Q_Produto, so the figure belongs to the code loaded
// then; call LeDisponivel first when the code changes.
double TF_DistribuicaoMarchantDetalhe::Disponivel() const { return distribuicao::Disponivel(Q_Produto); }

void TF_DistribuicaoMarchantDetalhe::Avisa(const std::string& texto) {
    if (PorPeso()) ui::ShowMessage(texto);
    else ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
}

void TF_DistribuicaoMarchantDetalhe::b_produtoClick(ui::Component*) {
    DBEdit1->SetFocus();
    Variant v = PesquisaGlobal2().Open(distribuicao::Texto(CONSULTA(PesquisaProduto)),
                                       {{"SEQUENCIAL_PEDIDO", Variant(Janela->Pedido())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    db::Query* item = Janela->Q_ItemDistribuicao;
    item->Edit();
    item->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    // Called directly so that a code picked in the search gets the same check, description and
    // price as a typed one.
    DBEdit1Exit(DBEdit1);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_produto->Click();
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1Exit(ui::Component*) {
    db::Query* item = Janela->Q_ItemDistribuicao;
    double digitada = 0;
    // Text that is not a number counts as 0, so an empty quantity does not set off the overrun
    // test further down.
    if (!PorPeso() && !core::TryStrToFloat(core::Trim(DBEdit2->Text()), digitada)) digitada = 0;
    const std::string codigo = item->FieldByName("CODIGO_PRODUTO")->AsString();
    if (!PorPeso()) {
        // With 5 on the item and 3 free of the new product, clearing the window's quantity makes
        // DBEdit2Exit allow 3 instead of 8.
        if (codigo != codigoAnterior) Janela->SetQuantidade(0);
        else codigoAnterior = codigo;
    }
    // An empty code is the way out of the dialog: the edit is cancelled before B_Sair is clicked,
    // and the checks below, which need a code, are skipped.
    if (codigo.empty()) {
        Cancela();
        B_Sair->Click();
        return;
    }
    LeDisponivel(codigo);
    // By piece a modified item whose product it alone used up is still available by its own credit.
    const bool credito = !PorPeso() && Janela->Quantidade() > 0 && codigo == codigoAnterior;
    // When the credit applies and no availability row is left, neither branch runs: the row keeps
    // the description and key it already has.
    if (Q_Produto->IsEmpty() && !credito) {
        Avisa("Este produto não consta na lista de produtos ou já foi distribuído ! ");
        DBEdit1->SetFocus();
    } else if (!Q_Produto->IsEmpty()) {
        if (Disponivel() > 0) {
            item->FieldByName("DESCRICAO")->SetAsString(Q_Produto->FieldByName("DESCRICAO")->AsString());
            item->FieldByName("SEQUENCIAL_PRODUTO")
                ->SetAsInteger(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger());
        }
        // The quantity may have been typed before the product changed. With 10 typed, 4 available
        // and a window quantity of 0, 4 - 10 is negative and DBEdit2Exit lowers the quantity to 4.
        if (!PorPeso() && Disponivel() - digitada < 0) DBEdit2Exit(DBEdit2);
    }
    // The order's price of the code: by piece always (the parents' for a composition's
    // child), by weight only for an item without one (its first order item's).
    if (PorPeso() && !item->FieldByName("VALOR_UNITARIO")->IsNull() &&
        item->FieldByName("VALOR_UNITARIO")->AsFloat() != 0)
        return;
    auto q = NovaQuery(CONSULTA(PrecoDoPedido));
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Janela->Pedido());
    q->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    q->Open();
    // By piece a null price in the order leaves the item's price as it is.
    if (!q->IsEmpty() && (PorPeso() || !q->FieldByName("VALOR_UNITARIO")->IsNull()))
        item->FieldByName("VALOR_UNITARIO")->SetAsFloat(q->FieldByName("VALOR_UNITARIO")->AsFloat());
}

void TF_DistribuicaoMarchantDetalhe::DBEdit2Exit(ui::Component*) {
    db::Query* item = Janela->Q_ItemDistribuicao;
    // The item's own quantity counts as free while it is being modified: with 3 available and 5
    // already on the item the limit is 8, so a typed 10 is announced and stored as 8.
    const double pode = Disponivel() + Janela->Quantidade();
    if (pode < item->FieldByName("QUANTIDADE")->AsFloat()) {
        Avisa("Quantidade Informada maior que disponível ! Qtde a ser inserida: " + distribuicao::Numero(pode));
        item->FieldByName("QUANTIDADE")->SetAsFloat(pode);
    }
    if (PorPeso()) CalculaPeso();
}

void TF_DistribuicaoMarchantDetalhe::CalculaPeso() {
    db::Query* item = Janela->Q_ItemDistribuicao;
    Q_valida_distribuicao->Close();
    Q_valida_distribuicao->ParamByName("sequencial_pedido")->SetAsInteger(Janela->Pedido());
    Q_valida_distribuicao->ParamByName("codigo_produto")->SetAsString(item->FieldByName("CODIGO_PRODUTO")->AsString());
    Q_valida_distribuicao->Open();
    // Until some weight of this product is distributed in the order, the weight in the row is left
    // alone.
    if (Q_valida_distribuicao->IsEmpty() || Q_valida_distribuicao->FieldByName("peso_distribuido")->AsFloat() <= 0)
        return;
    db::Query* lista = Janela->Q_Produto;
    if (!lista->Active() || lista->IsEmpty()) return;
    const double q = item->FieldByName("QUANTIDADE")->AsFloat();
    double peso = 0;
    switch (Janela->cxRadioGroup1->ItemIndex()) {
        case 0: peso = q * lista->FieldByName("PESO_MEDIO_PRODUTO")->AsFloat(); break;
        case 1: peso = q * lista->FieldByName("PESO_MEDIO_EMBARCADO")->AsFloat(); break;
        case 2:
            // A quantity below 1 takes the whole average: with an average of 12.4, 0.5 gives 12.4
            // while 3 gives 37.2.
            peso = q < 1 ? lista->FieldByName("PESO_MEDIO_DISTRIBUIR")->AsFloat()
                         : q * lista->FieldByName("PESO_MEDIO_DISTRIBUIR")->AsFloat();
            break;
        default: return;
    }
    item->FieldByName("PESO_MARCHANT")->SetAsFloat(peso);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit3KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Novo->Click();
}
