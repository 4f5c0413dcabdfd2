#include "invoicing/outgoing_note/U_Gera_Nota_Saida_Produto.h"

#include <string>

#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

namespace sql = U_Gera_Nota_Saida_Produto_sql;

TF_Gera_Nota_Saida_Produto* F_Gera_Nota_Saida_Produto = nullptr;

namespace {

// Cents, halves to the even cent, on the decimal digits of the product.
double Centavos(double valor) {
    core::DecimalDigits d = core::DecimalDigitsOf(valor);
    core::detail::RoundToDecimals(d, 2, core::detail::RoundMode::HalfEven);
    return core::detail::ToDouble(d);
}

}  // namespace

TF_Gera_Nota_Saida_Produto::TF_Gera_Nota_Saida_Produto(ui::Component* AOwner, TContextoGeraNotaSaidaProduto contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    for (ui::DBEdit* e : {DBEdit1, DBEdit2, DBEdit3, DBEdit4}) e->SetDataSource(contexto_.itens);
    for (ui::DBText* t : {DBText1, DBText2, DBText3}) t->SetDataSource(contexto_.itens);
    FirstTabField = DBEdit1;
}

TF_Gera_Nota_Saida_Produto* TF_Gera_Nota_Saida_Produto::Exemplo(ui::Component* AOwner) {
    return new TF_Gera_Nota_Saida_Produto(AOwner, {});
}

void TF_Gera_Nota_Saida_Produto::DBEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_produtoClick(Sender);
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
    if (!MainTable) return;
    // The search lists the products of the load list in key 1.
    LimpaClausulaIn(1);
    InsereClausulaIn(1, Variant(static_cast<double>(contexto_.romaneio)));
    Variant v = PesquisaGlobal2().Open(sql::PesquisaProduto.front(), 1, 2, 1, pgWordSearch);
    if (v.IsNull() || v.IsEmpty()) return;
    MainTable->FieldByName("CODIGO_PRODUTO")->SetAsString(v.AsString());
    DBEdit1Exit(DBEdit1);
}

double TF_Gera_Nota_Saida_Produto::QuantidadeEmNotas() {
    Q_Produto_Nota->Close();
    Q_Produto_Nota->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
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
    Q_ValorPauta->ParamByName("TABELA_PAUTA")->SetAsInteger(static_cast<std::int64_t>(pauta));
    Q_ValorPauta->ParamByName("CODIGO_PRODUTO")->SetAsString(codigo);
    Q_ValorPauta->Open();

    Q_Produto->Close();
    if (contexto_.distribuicao) Q_Produto->SQL().Assign(Q_ProdutoDistribuir->SQL());
    Q_Produto->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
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
    const bool usaPauta = contexto_.utilizaPauta && pauta != 0 && !Q_ValorPauta->IsEmpty();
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

// Every box the save weighed goes to the saved item (the note window marks them); a
// deletion frees its boxes in the note window's AfterDelete.// Every box the save weighed goes to the saved item; a deletion frees its boxes in
// the note window's AfterDelete.
void TF_Gera_Nota_Saida_Produto::MarcaLotesDistribuidos(bool exclusao) {
    if (exclusao || !contexto_.marcaLotes) return;
    contexto_.marcaLotes();
}
