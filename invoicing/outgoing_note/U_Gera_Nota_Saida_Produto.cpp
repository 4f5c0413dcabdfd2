#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"

#include <string>

#include "invoicing/outgoing_note/U_Gera_Nota_Saida.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

using ui::Make;

TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto = nullptr;

namespace {

// Cents, halves to the even cent, on the decimal digits of the product.
double Centavos(double valor) {
    core::DecimalDigits d = core::DecimalDigitsOf(valor);
    core::detail::RoundToDecimals(d, 2, core::detail::RoundMode::HalfEven);
    return core::detail::ToDouble(d);
}

const char* const kProdutoDoRomaneio =
    "SELECT /*PRG #4486*/ IP.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_ITEM_PEDIDO, PR.UNIDADE CODIGO_UNIDADE_MEDIDA,";

}  // namespace

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(ui::Component* AOwner) : TF_DetailGrid2(AOwner) {
    SetName("F_Gera_Nota_Saida_Produto");
    SetCaption("Detalhes do Produto");
    SetBounds(0, 0, 560, 250);
    SetPosition(ui::TPosition::poScreenCenter);
    db::DataSource* ds = F_Gera_Nota_Saida ? F_Gera_Nota_Saida->DS_Item_Saida : nullptr;

    Q_Produto = NovaQuery(
        this, "Q_Produto",
        {kProdutoDoRomaneio, "       IP.QUANTIDADE_FATURAR QUANTIDADE, IP.VALOR_UNITARIO VALOR, IP.DESCONTO,",
         "       PR.DESCRICAO NOME,", "       (SELECT NVL(SUM(L.PESO),0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
         "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO) PESO",
         "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR",
         " WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
         " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO"});
    Q_ProdutoDistribuir = NovaQuery(
        this, "Q_ProdutoDistribuir",
        {"SELECT /*PRG #4486*/ IP.SEQUENCIAL_PRODUTO, MIN(IP.SEQUENCIAL_ITEM_PEDIDO) SEQUENCIAL_ITEM_PEDIDO,",
         "       PR.UNIDADE CODIGO_UNIDADE_MEDIDA,",
         "       SUM(IP.QUANTIDADE_FATURAR) QUANTIDADE, MAX(IP.VALOR_UNITARIO) VALOR, MAX(IP.DESCONTO) DESCONTO,",
         "       PR.DESCRICAO NOME,", "       SUM((SELECT NVL(SUM(L.PESO),0) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
         "         WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)) PESO",
         "  FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR",
         " WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO", "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
         "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO",
         " GROUP BY IP.SEQUENCIAL_PRODUTO, PR.UNIDADE, PR.DESCRICAO"});
    Q_Produto_Nota =
        NovaQuery(this, "Q_Produto_Nota",
                  {"SELECT /*PRG #4486*/ NVL(SUM(I.QUANTIDADE),0) QUANTIDADE",
                   "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_MAT.NOTA_SAIDA N",
                   " WHERE N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
                   "   AND N.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND NVL(N.SITUACAO,'G') NOT IN ('C','R')",
                   "   AND I.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
    Q_ValorPauta =
        NovaQuery(this, "Q_ValorPauta",
                  {"SELECT /*PRG #4486*/ IP.VALOR", "  FROM KORVA_VEN.ITEM_PRECO IP, KORVA_MAT.PRODUTO PR",
                   " WHERE IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO",
                   "   AND IP.SEQUENCIAL_TABELA_PRECO = :TABELA_PAUTA", "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"});

    auto edit = [&](const char* nome, const char* campo, int x, int y, int w) {
        auto* e = Make<ui::DBEdit>(this, nome, this);
        e->SetBounds(x, y, w, 24);
        e->SetDataSource(ds);
        e->SetDataField(campo);
        return e;
    };
    auto texto = [&](const char* nome, const char* campo, int x, int y, int w) {
        auto* t = Make<ui::DBText>(this, nome, this);
        t->SetBounds(x, y, w, 20);
        t->SetDataSource(ds);
        t->SetDataField(campo);
        return t;
    };
    Label1 = Make<ui::Label>(this, "Label1", this, "Produto", {12, 60, 100, 17});
    DBEdit1 = edit("DBEdit1", "CODIGO_PRODUTO", 12, 78, 90);
    b_produto = Make<ui::SpeedButton>(this, "b_produto", this);
    b_produto->SetBounds(104, 78, 24, 24);
    b_produto->SetCaption("...");
    DBText1 = texto("DBText1", "DESCRICAO_PRODUTO", 134, 82, 400);
    Label2 = Make<ui::Label>(this, "Label2", this, "Quantidade", {12, 112, 100, 17});
    DBEdit2 = edit("DBEdit2", "QUANTIDADE", 12, 130, 90);
    Label3 = Make<ui::Label>(this, "Label3", this, "Valor Unitário", {112, 112, 100, 17});
    DBEdit3 = edit("DBEdit3", "VALOR_UNITARIO", 112, 130, 100);
    Label4 = Make<ui::Label>(this, "Label4", this, "Desc (%)", {222, 112, 80, 17});
    DBEdit4 = edit("DBEdit4", "DESCONTO", 222, 130, 70);
    Label5 = Make<ui::Label>(this, "Label5", this, "Unidade", {302, 112, 80, 17});
    DBText2 = texto("DBText2", "TIPO_UNIDADE_MEDIDA", 302, 134, 60);
    Label6 = Make<ui::Label>(this, "Label6", this, "Valor Total", {392, 112, 100, 17});
    DBText3 = texto("DBText3", "VALOR_TOTAL", 392, 134, 120);

    FirstTabField = DBEdit1;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    DBEdit1->OnExit = [this](ui::Component* s) { DBEdit1Exit(s); };
    b_produto->OnClick = [this](ui::Component* s) { b_produtoClick(s); };
    DBEdit1->OnKeyDown = [this](ui::Component* s, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F3) b_produtoClick(s);
    };
}

void TF_Gera_Nota_Saida_Produto::FormShow(ui::Component* Sender) {
    TF_DetailGrid2::FormShow(Sender);
    // The base window's creation empties OnCommit; the boxes are marked in the save's
    // transaction.
    OnCommit = [this](bool exclusao) { MarcaLotesDistribuidos(exclusao); };
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    sair = false;
}

void TF_Gera_Nota_Saida_Produto::B_SairClick(ui::Component* Sender) {
    DetailGridBase::B_SairClick(Sender);
    sair = true;
}

void TF_Gera_Nota_Saida_Produto::b_produtoClick(ui::Component*) {
    if (!F_Gera_Nota_Saida) return;
    // The search lists the products of the load list in key 1.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(F_Gera_Nota_Saida->Romaneio()));
    Variant v = F_PesquisaGlobal2->Open(
        "SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\", SUM(IP.QUANTIDADE_FATURAR) \"Quantidade\" "
        "FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, KORVA_MAT.PRODUTO PR "
        "WHERE P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO "
        "AND P.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 1) "
        "GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO",
        1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    MainTable->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    DBEdit1Exit(DBEdit1);
}

double TF_Gera_Nota_Saida_Produto::QuantidadeEmNotas() {
    Q_Produto_Nota->Close();
    Q_Produto_Nota->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(F_Gera_Nota_Saida->Romaneio());
    Q_Produto_Nota->ParamByName("SEQUENCIAL_PRODUTO")->SetValue(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->Value());
    Q_Produto_Nota->Open();
    return Q_Produto_Nota->FieldByName("QUANTIDADE")->AsFloat();
}

void TF_Gera_Nota_Saida_Produto::DBEdit1Exit(ui::Component*) {
    db::DataSet* item = MainTable;
    if (!item || sair) return;
    const std::string codigo = core::Trim(item->FieldByName("CODIGO_PRODUTO")->AsString());
    if (codigo.empty() || codigo == "0" || item->FieldByName("QUANTIDADE")->AsFloat() != 0) return;

    Variant tabela = LeConfiguracao("tabela_pauta");
    const double pauta = (tabela.IsNull() || tabela.IsEmpty()) ? 0 : tabela.AsFloat();
    Q_ValorPauta->Close();
    Q_ValorPauta->ParamByName("TABELA_PAUTA")->SetAsFloat(pauta);
    Q_ValorPauta->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    Q_ValorPauta->Open();

    Q_Produto->Close();
    if (F_Gera_Nota_Saida->Distribuicao()) Q_Produto->SQL().Assign(Q_ProdutoDistribuir->SQL());
    Q_Produto->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(F_Gera_Nota_Saida->Romaneio());
    Q_Produto->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    Q_Produto->Open();
    if (Q_Produto->IsEmpty()) {
        ui::MessageDlg("Este produto não pertence a este pedido! ", ui::mtError, {ui::mbOK});
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return;
    }
    const double emNotas = QuantidadeEmNotas();
    item->FieldByName("DESCRICAO_PRODUTO")->SetValue(Q_Produto->FieldByName("NOME")->Value());
    item->FieldByName("sequencial_produto")->SetValue(Q_Produto->FieldByName("SEQUENCIAL_PRODUTO")->Value());
    item->FieldByName("tipo_unidade_medida")
        ->SetAsString(Q_Produto->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString() == "KG" ? "P" : "U");
    item->FieldByName("quantidade")
        ->SetAsFloat(core::DecimalValue(Q_Produto->FieldByName("QUANTIDADE")->AsFloat() - emNotas));
    const bool usaPauta = F_Gera_Nota_Saida->CheckBox1->Checked() && pauta != 0 && !Q_ValorPauta->IsEmpty();
    item->FieldByName("valor_unitario")
        ->SetValue(usaPauta ? Q_ValorPauta->FieldByName("VALOR")->Value() : Q_Produto->FieldByName("VALOR")->Value());
    item->FieldByName("desconto")->SetValue(Q_Produto->FieldByName("DESCONTO")->Value());
    Valor_Total();
}

void TF_Gera_Nota_Saida_Produto::Valor_Total() {
    db::DataSet* item = MainTable;
    if (!item) return;
    const double preco = item->FieldByName("VALOR_UNITARIO")->AsFloat();
    const double base = item->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U"
                            ? item->FieldByName("QUANTIDADE")->AsFloat()
                            : item->FieldByName("PESO")->AsFloat();
    item->FieldByName("VALOR_TOTAL")->SetAsFloat(Centavos(core::DecimalValue(preco) * core::DecimalValue(base)));
}

// Every box the save weighed goes to the saved item; a deletion frees its boxes in
// the note window's AfterDelete.
void TF_Gera_Nota_Saida_Produto::MarcaLotesDistribuidos(bool exclusao) {
    if (exclusao || !F_Gera_Nota_Saida) return;
    auto marca = NovaQuery({"update korva_ven.item_pedido_lote", "   set distribuido = 1, ",
                            "       id_item_saida_produto = :ID_ITEM_SAIDA_PRODUTO",
                            " where id_item_pedido_lote = :ID_ITEM_PEDIDO_LOTE"});
    for (const db::Value& lote : F_Gera_Nota_Saida->lotesDoItem) {
        marca->ParamByName("ID_ITEM_SAIDA_PRODUTO")->SetAsFloat(F_Gera_Nota_Saida->item_saida_produto);
        marca->ParamByName("ID_ITEM_PEDIDO_LOTE")->SetValue(lote);
        marca->ExecSQL();
    }
    F_Gera_Nota_Saida->lotesDoItem.clear();
}
