#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"

#include "invoicing/distribution/DistribuicaoComum.h"
#include "invoicing/distribution/U_DistribuicaoMarchant.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

using ui::Make;

TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe = nullptr;

// The to-distribute list of U_DistribuicaoMarchant.cpp, with another quantity column.
std::string ListaADistribuirPeca(const char* quantidade, bool umProduto);

namespace {
// The product code the dialog showed when it last opened: moving a modified item to
// another product drops the credit of its own quantity.
std::string codigoAnterior;

// The order's price of a code: its own items when it is no composition parent, and the
// items of the parents whose composition holds it.
const char* kPrecoDoPedido =
    "SELECT MAX(T.VALOR_UNITARIO) VALOR_UNITARIO FROM ("
    " SELECT IP.VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_MAT.PRODUTO P"
    "  WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "    AND P.CODIGO_PRODUTO LIKE :CODIGO_PRODUTO"
    "    AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.COMPOSICAO CO WHERE CO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO)"
    " UNION ALL"
    " SELECT IP.VALOR_UNITARIO FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.COMPOSICAO CO, KORVA_MAT.PRODUTO F"
    "  WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CO.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
    "    AND F.SEQUENCIAL_PRODUTO = CO.SEQUENCIAL_PRODUTO_FILHO AND F.CODIGO_PRODUTO LIKE :CODIGO_PRODUTO) T";
}  // namespace

TF_DistribuicaoMarchantDetalhe::TF_DistribuicaoMarchantDetalhe(ui::Component* AOwner) : TF_DetailGrid2(AOwner) {
    SetName("F_DistribuicaoMarchantDetalhe");
    SetCaption("Detalhes Distribuição");
    SetBounds(0, 0, 520, 200);
    Q_Produto = NovaQuery(this, "Q_Produto", {ListaADistribuirPeca("QUANTIDADE", true)});

    Label1 = Make<ui::Label>(this, "Label1", this, "Produto", {12, 44, 80, 15});
    DBEdit1 = Make<ui::DBEdit>(this, "DBEdit1", this, {12, 60, 90, 23});
    DBEdit1->SetDataField("CODIGO_PRODUTO");
    b_produto = Make<ui::Button>(this, "b_produto", this, "...", {104, 60, 24, 23});
    DBText1 = Make<ui::DBText>(this, "DBText1", this, {134, 64, 370, 17});
    DBText1->SetDataField("DESCRICAO");
    Label2 = Make<ui::Label>(this, "Label2", this, "Quantidade", {12, 92, 80, 15});
    DBEdit2 = Make<ui::DBEdit>(this, "DBEdit2", this, {12, 108, 90, 23});
    DBEdit2->SetDataField("QUANTIDADE");
    Label3 = Make<ui::Label>(this, "Label3", this, "Valor Unitário", {120, 92, 100, 15});
    DBEdit3 = Make<ui::DBEdit>(this, "DBEdit3", this, {120, 108, 90, 23});
    DBEdit3->SetDataField("VALOR_UNITARIO");
    DBEdit3->SetEnabled(false);

    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    b_produto->OnClick = [this](ui::Component* s) { b_produtoClick(s); };
    DBEdit1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit1KeyDown(s, k, sh); };
    DBEdit1->OnExit = [this](ui::Component* s) { DBEdit1Exit(s); };
    DBEdit2->OnExit = [this](ui::Component* s) { DBEdit2Exit(s); };
    DBEdit3->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState sh) { DBEdit3KeyDown(s, k, sh); };
}

void TF_DistribuicaoMarchantDetalhe::FormCreate(ui::Component* Sender) {
    TF_DetailGrid2::FormCreate(Sender);
    if (auto* j = dynamic_cast<TF_DistribuicaoMarchant*>(Owner())) Janela = j;
    if (Janela)
        for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3}) e->SetDataSource(Janela->DS_ItemDistribuicao);
    if (Janela) DBText1->SetDataSource(Janela->DS_ItemDistribuicao);
}

void TF_DistribuicaoMarchantDetalhe::FormShow(ui::Component* Sender) {
    FirstTabField = Janela->Quantidade() != 0 ? static_cast<ui::Control*>(DBEdit2) : DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    db::Query* item = Janela->Q_ItemDistribuicao;
    if (Janela->Quantidade() > 0) LeDisponivel(item->FieldByName("CODIGO_PRODUTO")->AsString());
    codigoAnterior = item->FieldByName("CODIGO_PRODUTO")->AsString();
}

void TF_DistribuicaoMarchantDetalhe::LeDisponivel(const std::string& codigo) {
    distribuicao::LeDisponivel(Q_Produto, Janela->Pedido(), codigo);
}

double TF_DistribuicaoMarchantDetalhe::Disponivel() const { return distribuicao::Disponivel(Q_Produto); }

void TF_DistribuicaoMarchantDetalhe::b_produtoClick(ui::Component*) {
    DBEdit1->SetFocus();
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT L2.CODIGO_PRODUTO \"Código\", L2.DESCRICAO \"Descrição\", "
        "L2.QUANTIDADE \"Quantidade\" FROM (" +
            ListaADistribuirPeca("QUANTIDADE", false) + ") L2",
        {{"SEQUENCIAL_PEDIDO", Variant(Janela->Pedido())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    db::Query* item = Janela->Q_ItemDistribuicao;
    item->Edit();
    item->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    DBEdit1Exit(DBEdit1);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_produto->Click();
}

void TF_DistribuicaoMarchantDetalhe::DBEdit1Exit(ui::Component*) {
    db::Query* item = Janela->Q_ItemDistribuicao;
    double digitada = 0;
    if (!core::TryStrToFloat(core::Trim(DBEdit2->Text()), digitada)) digitada = 0;
    const std::string codigo = item->FieldByName("CODIGO_PRODUTO")->AsString();
    if (codigo != codigoAnterior) Janela->SetQuantidade(0);
    else codigoAnterior = codigo;
    if (codigo.empty()) {
        Cancela();
        B_Sair->Click();
        return;
    }
    LeDisponivel(codigo);
    // A modified item whose product it alone used up is still available by its own credit.
    const bool credito = Janela->Quantidade() > 0 && codigo == codigoAnterior;
    if (Q_Produto->IsEmpty() && !credito) {
        ui::MessageDlg("Este produto não consta na lista de produtos ou já foi distribuído ! ", ui::mtWarning,
                       {ui::mbOK});
        DBEdit1->SetFocus();
    } else if (!Q_Produto->IsEmpty()) {
        if (Disponivel() > 0) {
            item->FieldByName("DESCRICAO")->SetAsString(Q_Produto->FieldByName("DESCRICAO")->AsString());
            item->FieldByName("SEQUENCIAL_PRODUTO")
                ->SetAsFloat(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->AsFloat());
        }
        if (Disponivel() - digitada < 0) DBEdit2Exit(DBEdit2);
    }
    auto q = NovaQuery({kPrecoDoPedido});
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsFloat(Janela->Pedido());
    q->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    q->Open();
    if (!q->IsEmpty() && !q->FieldByName("VALOR_UNITARIO")->IsNull())
        item->FieldByName("VALOR_UNITARIO")->SetAsFloat(q->FieldByName("VALOR_UNITARIO")->AsFloat());
}

void TF_DistribuicaoMarchantDetalhe::DBEdit2Exit(ui::Component*) {
    db::Query* item = Janela->Q_ItemDistribuicao;
    const double pode = Disponivel() + Janela->Quantidade();
    if (pode >= item->FieldByName("QUANTIDADE")->AsFloat()) return;
    ui::MessageDlg("Quantidade Informada maior que disponível ! Qtde a ser inserida: " + distribuicao::Numero(pode),
                   ui::mtWarning, {ui::mbOK});
    item->FieldByName("QUANTIDADE")->SetAsFloat(pode);
}

void TF_DistribuicaoMarchantDetalhe::DBEdit3KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Novo->Click();
}
