/*
 * Runs the window where one order item is typed, priced, checked and saved. FormShow sets every
 * control from the order, the item and the user's rights, and runs again for each new item.
 * Leaving the product loads its data, its price and its stock; leaving the quantity or the price
 * recomputes the total and may save and advance by itself. The average weight is shared state:
 * CalculaPesoMedio fills it and its labels, and the price lookup and the total read them. Refusals
 * travel as exceptions, so code after Aviso does not run.
 */
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.h"

#include <memory>
#include <utility>
#include <vector>

#include "orders/itens/PrecoItem.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/itens/U_DigitacaoPedidoDetalheProduto.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Set at the end of the constructor and cleared by the destructor. The order form's callbacks use
// it to reach the open window and treat null as no window.
TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

namespace sql = U_DigitacaoPedidoDetalheProduto_sql;
using Binds = std::vector<std::pair<const char*, db::Value>>;

// Every value is bound; a parameter named DATA... goes as a date, a whole number (a key)
// as one, every digit kept.
void Liga(db::Param* p, const char* nome, const db::Value& v) {
    if (v.IsText()) p->SetAsString(v.Text());
    else if (v.IsNull()) {
        // A type is given before clearing, so that the parameter goes to the database as a typed
        // null.
        p->SetDataType(db::FieldType::Float);
        p->Clear();
    } else {
        // The rfind at position 0 is a starts-with test: DATA_EMISSAO matches, while P_DATA does
        // not and is therefore named on its own. The name is upper-cased because some texts use
        // lower-case parameters.
        const bool data = core::UpperCase(nome).rfind("DATA", 0) == 0 || core::UpperCase(nome) == "P_DATA";
        if (v.IsInteger() && !data) p->SetAsInteger(v.Integer());
        else {
            const double x = v.IsInteger() ? static_cast<double>(v.Integer()) : v.Float();
            if (data) p->SetAsDateTime(x);
            else p->SetAsFloat(x);
        }
    }
}

// The caller owns the returned query, which is already open. Binds with no parameter of that name
// in the text are skipped, so a misspelt name gives no error here.
std::unique_ptr<db::Query> Abre(const std::vector<std::string>& texto, const Binds& binds) {
    auto q = NovaQuery(texto);
    for (const auto& [nome, v] : binds)
        if (db::Param* p = q->Params().FindParam(nome)) Liga(p, nome, v);
    q->Open();
    return q;
}

// Does the same on a query the window already holds, so the data sources attached to it stay
// attached. It is closed first because its text is about to change.
void Reabre(db::Query* q, const std::vector<std::string>& texto, const Binds& binds) {
    q->Close();
    q->SQL().Clear();
    for (const std::string& l : texto) q->SQL().Add(l);
    for (const auto& [nome, v] : binds)
        if (db::Param* p = q->Params().FindParam(nome)) Liga(p, nome, v);
    q->Open();
}

db::Value Num(double v) { return db::Value(v); }
db::Value Inteiro(std::int64_t v) { return db::Value(v); }

// A setting that is missing, null or fails to read comes back as empty text, so comparisons with a
// value such as 1 turn out false and the window still opens.
std::string Configuracao(const char* nome) {
    try {
        const Variant v = LeConfiguracao(nome);
        return v.IsNull() ? std::string() : v.AsString();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

TF_DigitacaoPedidoDetalheProduto::TF_DigitacaoPedidoDetalheProduto(ui::Component* AOwner,
                                                                   TContextoDetalheProduto contexto)
    : TF_DetailGrid5(AOwner), contexto_(std::move(contexto)) {
    // The controls must exist before anything below touches them, and the base FormCreate works on
    // the same window.
    CriaComponentes(this);
    TF_DetailGrid5::FormCreate(this);
    FirstTabField = Codigo_Produto;
    PnlItemPedidoCampanhaFIFO->SetVisible(false);
    // Assigned after the base FormCreate, so these item handlers are the ones that stay on the
    // three buttons.
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaItemClick(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoItemClick(s); };
    B_Sair->OnClick = [this](ui::Component* s) { B_SairItemClick(s); };
    // A window built without an items object, as Exemplo does, has no grid source and no action
    // after a commit. Other methods repeat this test for the same reason.
    if (contexto_.itens) {
        DS_Item->SetDataSet(contexto_.itens->Q_Item_Pedido);
        OnCommit = [this](bool excluindo) { contexto_.itens->DepoisDeGravar(excluindo); };
    }
    // The tabs' data sets and the export dialog, which lives as long as the window.
    Q_CriterioExpedicao = pedidos::CriaQ_CriterioExpedicao(this);
    // Posting and deleting a criterion both end in AjustaTipoCriterio, so the type shown follows
    // the rows left in the data set.
    Q_CriterioExpedicao->AfterInsert = [this](db::DataSet* d) { Q_CriterioExpedicaoAfterInsert(d); };
    Q_CriterioExpedicao->BeforePost = [this](db::DataSet* d) { Q_CriterioExpedicaoBeforePost(d); };
    Q_CriterioExpedicao->AfterPost = [this](db::DataSet*) { AjustaTipoCriterio(); };
    Q_CriterioExpedicao->AfterDelete = [this](db::DataSet*) { AjustaTipoCriterio(); };
    DS_CriterioExpedicao->SetDataSet(Q_CriterioExpedicao);
    CriaReservas();
    CriaExportacao();
    F_DigitacaoPedidoDetalheProduto = this;
}

TF_DigitacaoPedidoDetalheProduto::~TF_DigitacaoPedidoDetalheProduto() {
    // Only its own registration is removed: if another window has taken the pointer since, that
    // one stays reachable.
    if (F_DigitacaoPedidoDetalheProduto == this) F_DigitacaoPedidoDetalheProduto = nullptr;
}

TF_DigitacaoPedidoDetalheProduto* TF_DigitacaoPedidoDetalheProduto::Exemplo(ui::Component* AOwner) {
    return new TF_DigitacaoPedidoDetalheProduto(AOwner, {});
}

bool TF_DigitacaoPedidoDetalheProduto::Inserindo() const {
    return MainTable && MainTable->State() == db::DataSetState::Insert;
}

bool TF_DigitacaoPedidoDetalheProduto::Editando() const { return MainTable && MainTable->Editing(); }

// No order, or an order query without this column, reads as 0. Keys go through PedidoChave
// instead, because a double cannot hold every large integer.
double TF_DigitacaoPedidoDetalheProduto::Pedido(const char* campo) const {
    if (!contexto_.pedido || !contexto_.pedido->FindField(campo)) return 0;
    return contexto_.pedido->FieldByName(campo)->AsFloat();
}

std::int64_t TF_DigitacaoPedidoDetalheProduto::PedidoChave(const char* campo) const {
    if (!contexto_.pedido || !contexto_.pedido->FindField(campo)) return 0;
    return contexto_.pedido->FieldByName(campo)->AsInteger();
}

// Keeps null apart from zero, which the other two readers cannot do. Dates and the origin order
// depend on that difference.
db::Value TF_DigitacaoPedidoDetalheProduto::PedidoValor(const char* campo) const {
    if (!contexto_.pedido || !contexto_.pedido->FindField(campo)) return {};
    return contexto_.pedido->FieldByName(campo)->Value();
}

// Shows the message, moves the focus if the control can take it, and then raises the silent abort.
// It does not return to its caller, so fields that must be cleared are cleared before the call.
void TF_DigitacaoPedidoDetalheProduto::Aviso(const std::string& texto, ui::WinControl* foco) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

// The numbers and texts are copied as they stand now, but the two callbacks act on the live window
// and must not be called after it is destroyed. The averages are those of the last
// CalculaPesoMedio.
pedidos::JanelaItem TF_DigitacaoPedidoDetalheProduto::Estado() {
    pedidos::JanelaItem j;
    j.aberta = true;
    j.textoMedia = lbMedia->Caption();
    j.mediaQuantidade = MediaQuantidade;
    j.mediaPeso = MediaPeso;
    j.xPeso = xPeso;
    j.quantidade = Quantidade;
    j.visualizaCriterioFat = vVisualizaCriterioFat;
    j.unidadeMedida = vUnidadeMedida;
    j.validaTabelaPrecoItem = [this] { validaTabelaPrecoItem(); };
    j.validaPermissaoUsuario = [this](double v) { return ValidaPermissaoUsuario(v); };
    return j;
}

// ---- show ---------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::FormShow(ui::Component* Sender) {
    // The base runs first. Because B_NovoItemClick calls this method again on the same window,
    // each step has to set both states of its controls and not rely on a fresh form.
    TF_DetailGrid5::FormShow(Sender);
    if (!MainTable || !MainTable->Active() || !contexto_.pedido) return;
    db::Field* tabelaItem = MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO");
    // 2. Price-table mode.
    vMultiTabelaAppPedido = Configuracao("MULTI_TABELA_APP_PEDIDO") == "1";
    pnlTabelaPreco->SetVisible(vMultiTabelaAppPedido);
    // The order's table is the starting point; the item's own table replaces it below when one is
    // filled in.
    vSequencialTabelaPreco = PedidoChave("SEQUENCIAL_TABELA_PRECO");
    if (vMultiTabelaAppPedido) {
        Reabre(Q_TabelaPreco, sql::Q_TabelaPreco,
               {{"CODIGO_CLIENTE", Inteiro(PedidoChave("CODIGO_CLIENTE"))},
                {"CODIGO_REPRESENTANTE", Inteiro(PedidoChave("CODIGO_REPRESENTANTE"))},
                {"CODIGO_EMPRESA", Inteiro(contexto_.empresa)},
                {"DESCENTRALIZADA", Num(contexto_.tabelaDescentralizada ? 1 : 0)},
                {"VARIACAO_UNIDADE_VENDIDA", Num(Pedido("VARIACAO_UNIDADE_VENDIDA"))}});
        // The table is chosen only while the item is new; an existing item keeps the one it was
        // priced with.
        cmbTabelaPreco->SetEnabled(Inserindo());
        // The order's table is proposed only if it is in the list just opened for this customer,
        // agent and company. Otherwise the item's field is left untouched.
        if (Inserindo() && Q_TabelaPreco->Locate("SEQUENCIAL_TABELA_PRECO", Inteiro(PedidoChave("SEQUENCIAL_TABELA_PRECO"))))
            tabelaItem->SetAsInteger(Q_TabelaPreco->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger());
        if (!tabelaItem->IsNull()) vSequencialTabelaPreco = tabelaItem->AsInteger();
    }
    // 3.
    auto almox = Abre(sql::Q_Almoxarifado, {{"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))}});
    // A company without a default warehouse gives 0, and the stock queries are then bound to that
    // value.
    Codigo_Almoxarifado = almox->IsEmpty() ? 0 : almox->FieldByName("ALMOXARIFADO_PADRAO")->AsInteger();
    // 4, 5.
    Old_produto = MainTable->FieldByName("CODIGO_PRODUTO")->AsString();
    sequencial_produto = MainTable->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
    // The items object keeps the product the row had on opening, next to the one that may be typed
    // later.
    if (contexto_.itens) contexto_.itens->estado.oldSequencialProduto = sequencial_produto;
    // A new item has no product yet, so there is no availability to ask for.
    if (!Inserindo()) AbreDisponibilidade();
    PageControl1->SetActivePage(TabGeral);
    auto altera = Abre(sql::Q_AlteraPreco, {{"SEQUENCIAL_TABELA_PRECO", Inteiro(vSequencialTabelaPreco)}});
    // A price table with no row here leaves the price open to typing; with a row, only the value 1
    // does.
    AlteraPreco = altera->IsEmpty() || altera->FieldByName("PERMITIR_ALTERAR_PRECO")->AsFloat() == 1;
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    // 6.
    if (!Inserindo()) {
        // The row must be in edit state before the unit code below can be rewritten.
        if (!Editando()) MainTable->Edit();
        db::Field* tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA");
        // Long unit codes are turned into the one-letter form that the comparisons in this window
        // expect: UN becomes U and KG becomes P.
        if (tipo->AsString() == "UN") tipo->SetAsString("U");
        else if (tipo->AsString() == "KG") tipo->SetAsString("P");
    }
    // 7.
    CalculaPesoMedio();
    // 8. Edit rights.
    const bool fechado = Pedido("FECHADO") == 1 || !PedidoValor("SEQUENCIAL_PEDIDO_ORIGEM").IsNull();
    auto habilita = [](std::initializer_list<ui::Control*> cs, bool v) {
        for (ui::Control* c : cs) c->SetEnabled(v);
    };
    // An order that is closed, or that came from another order, also loses the quantity and price
    // edits. Step 16 sets the product and unit controls once more, so for these it has the last
    // word.
    if (fechado) {
        habilita({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2, DBEdit3}, false);
        pnlRefaturamento->SetVisible(false);
        pnlBotoesExportacao->SetEnabled(false);
    } else if (Abre(sql::Q_Refaturado, {{"SEQUENCIAL_PEDIDO", Inteiro(PedidoChave("SEQUENCIAL_PEDIDO"))}})
                   ->FieldByName("N")
                   ->AsFloat() > 0) {
        habilita({Codigo_Produto, B_Produto, dbRgTipoUnidadeMedida}, false);
        // The panel concerns items sold by weight only, which is why the unit codes had to be
        // converted earlier.
        pnlRefaturamento->SetVisible(MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "P");
    } else {
        habilita({Codigo_Produto, dbRgTipoUnidadeMedida, B_Produto, DBEdit2}, true);
        pnlRefaturamento->SetVisible(false);
        pnlBotoesExportacao->SetEnabled(true);
    }
    // 9.
    if (!Inserindo()) Quantidade = MainTable->FieldByName("QUANTIDADE")->AsFloat();
    // 10. Commission edit hidden until the rights and the product entry show it.
    for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, lblComissao, lblComissaoPerc}) c->SetVisible(false);
    // Closed and reopened so that the rights are read again each time the window is prepared.
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    const bool temFuncionario = !Q_Parametro_Funcionario->IsEmpty();
    // A user with no row in the query gets 0 for every right, which denies it.
    auto direito = [&](const char* c) {
        return temFuncionario ? Q_Parametro_Funcionario->FieldByName(c)->AsFloat() : 0.0;
    };
    // Needs both the order's permission to change commission and the user's right to see it. A new
    // item has no product yet; Comissao shows the edit once one is entered.
    if (!Inserindo()) {
        auto comissao = Abre(sql::Q_Comissao, {{"SEQUENCIAL_PEDIDO", Inteiro(PedidoChave("SEQUENCIAL_PEDIDO"))}});
        if (!comissao->IsEmpty() && comissao->FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO")->AsFloat() == 1 &&
            direito("PERMITE_VISUALIZAR_COMISSAO") == 1)
            for (ui::Control* c : std::initializer_list<ui::Control*>{DBEdit1, lblComissao, lblComissaoPerc})
                c->SetVisible(true);
    }
    pnlDesativarValidacaoOrdemVenda->SetVisible(direito("PERMITE_DESATIVAR_VALIDACAO") == 1);
    // 11, 12.
    TabCriterioExpedicao->SetTabVisible(direito("VISUALIZA_CRITERIO_EXPEDICAO") == 1);
    AbreCriterios();
    AtualizaDadosReserva();
    situacao_alteracao = 0;
    const Variant criterio = BuscaValor("KORVA_VEN.PARAMETROS", "HABILITA_CRITERIO_FATURAMENTO", "CODIGO_EMPRESA",
                                        Variant(PedidoChave("CODIGO_EMPRESA")));
    // A company without the parameter counts as having billing criteria off. The value is also
    // passed to the save rules through Estado.
    vVisualizaCriterioFat = criterio.IsNull() ? 0 : static_cast<int>(criterio.AsInteger());
    TabCriterioFaturamento->SetTabVisible(vVisualizaCriterioFat == 1);
    // 13.
    lb_descricao_preco->SetCaption("");
    vUnidadeMedida = Inserindo() ? "UN" : (MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U" ? "UN" : "KG");
    // 14. Stock panels.
    if (!Inserindo() && MainTable->FieldByName("MODO_EMBARQUE")->AsString() != "L") {
        // An existing item whose shipping mode is not L shows neither stock panel. This must be
        // settled before Estoque_Vendas is called, because that method returns at once when its
        // panel is hidden.
        gbEstoqueComercial->SetVisible(false);
        gbEstoqueCota->SetVisible(false);
    } else {
        // The two panels exclude each other: the quota when the category asks for it, otherwise
        // the commercial stock.
        gbEstoqueCota->SetVisible(contexto_.validarCotaEstoqueComercial);
        gbEstoqueComercial->SetVisible(!contexto_.validarCotaEstoqueComercial);
    }
    // The query may still hold the previous item's product, so a new item closes it.
    if (Inserindo()) Q_Estoque_venda->Close();
    else Estoque_Vendas(MainTable->FieldByName("CODIGO_PRODUTO")->AsString());
    // 15.
    const bool cco = MainTable->FieldByName("TIPO_CLASSIFICACAO")->AsString() == "CCO";
    // The slaughter destination applies to products classified CCO. Codigo_ProdutoExit repeats
    // this when the product changes.
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{lblDestinoAbate, dbedtDestinoAbate, btnDestinoAbate, DBTDestinoAbate})
        c->SetVisible(cco);
    // 16.
    habilita({dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto}, Inserindo());
    // 17.
    const bool livre = MainTable->FieldByName("EXPEDIDO")->AsFloat() <= 0;
    habilita({DBCheckBox1, DBCheckBox2, DBEdit9, b_OrdemVenda, DBTOrdemVenda, dbedtDestinoAbate, btnDestinoAbate,
              DBTDestinoAbate, B_Adiciona, B_Altera, B_Exclui},
             livre);
    // 18.
    Gravou = false;
    pnlProdutoCliente->SetVisible(contexto_.exigeInfPedidoCompraXML == 1);
    // The auxiliary quantity is offered only when the category requires it and the item ships in
    // mode B; chkFormaExpedicaoClick follows later changes of the mode.
    pnlItemPedidoQtdeAuxiliar->SetVisible(contexto_.exigeInfQtdeAuxiliar == 1 &&
                                          MainTable->FieldByName("MODO_EMBARQUE")->AsString() == "B");
    // 19. An order that may no longer change: the tool bar's New and Save off.
    const bool altera_ = !contexto_.alterarPedido || contexto_.alterarPedido();
    B_Novo->SetEnabled(altera_);
    B_Grava->SetEnabled(altera_);
    memObservacao->SetReadOnly(!altera_);
    for (ui::Control* c : std::initializer_list<ui::Control*>{B_Adiciona, B_Altera, B_Exclui, btnAdicionaPallet,
                                                               btnExcluiPallet, btnAdicionaCaixa, btnExcluiCaixa,
                                                               DBCheckBox1, DBCheckBox2, b_OrdemVenda, btnDestinoAbate})
        c->SetEnabled(altera_);
    // Leaving stays possible even when the order may no longer be changed.
    B_Sair->SetEnabled(true);
    // 20.
    AjustaTipoCriterio();
    ConfiguraAbaExportacao();
    // 21.
    if (MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger() > 0) {
        // An item already in a campaign keeps it: the campaign and the price, which was looked up
        // under it, are both locked.
        habilita({edtI_CamanhaFIFO, B_Campanha, DBEdit3}, false);
        if (Pedido("FECHADO") == 1) DBEdit2->SetEnabled(false);
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
    }
    // 22.
    DireitoFormaExpedicao();
    // 23.
    if (!Inserindo() && DBEdit2->CanFocus()) DBEdit2->SetFocus();
}

// Decides who may switch the shipping mode, from the strongest rule to the weakest: the simplified
// manual process locks it, then the company parameter limits it to certain users, and otherwise
// the order's own field decides.
void TF_DigitacaoPedidoDetalheProduto::DireitoFormaExpedicao() {
    if (contexto_.processoSimplificadoExpedicaoManual) {
        chkFormaExpedicao->SetEnabled(false);
        return;
    }
    const Variant bloqueia = BuscaValor("KORVA_VEN.PARAMETROS", "BLOQUEIA_FORMA_EXPEDICAO", "CODIGO_EMPRESA",
                                        Variant(PedidoChave("CODIGO_EMPRESA")));
    // With the parameter at 1 the user needs at least one row in the query. A null parameter goes
    // on to the order's field.
    if (!bloqueia.IsNull() && bloqueia.AsInteger() == 1)
        chkFormaExpedicao->SetEnabled(
            Abre(sql::Q_UsuarioFormaExpedicao, {{"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))}})
                ->FieldByName("N")
                ->AsFloat() > 0);
    else chkFormaExpedicao->SetEnabled(Pedido("BLOQUEIA_FORMA_EXPEDICAO") == 0);
}

// ---- product entry ------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoEnter(ui::Component*) {
    // Remembered so that the exit can tell a changed product from one that was only passed
    // through.
    if (MainTable) Old_produto = MainTable->FieldByName("CODIGO_PRODUTO")->AsString();
    DBEdit3->SetEnabled(true);
}

// Checks the typed product step by step and fills the item from it. A refused product leaves
// early, so the fields of later steps keep their earlier values. A blank code goes straight to the
// campaign step, which hides its panel.
void TF_DigitacaoPedidoDetalheProduto::Codigo_ProdutoExit(ui::Component*) {
    if (!MainTable || !Editando()) return;
    // Closed before any check, so that a blank or refused product does not keep the previous
    // product's availability on screen.
    Q_Disponibilidade->Close();
    const std::string codigo = core::Trim(MainTable->FieldByName("CODIGO_PRODUTO")->AsString());
    if (!codigo.empty()) {
        New_produto = codigo;
        // 3. On the item's table (with the order's condition and return note).
        auto produto = Abre(sql::Q_ProdutoTabela,
                            {{"CODIGO_PRODUTO", db::Value(codigo)},
                             {"SEQUENCIAL_TABELA_PRECO", Inteiro(vSequencialTabelaPreco)},
                             {"TIPO_PRECO", contexto_.pedido->FindField("TIPO_PRECO") ? PedidoValor("TIPO_PRECO")
                                                                                       : db::Value(std::string())},
                             {"SEQUENCIAL_CONDICAO_PAGAMENTO", Inteiro(PedidoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"))},
                             {"NOTA_DEVOLUCAO", Num(Pedido("NOTA_DEVOLUCAO"))}});
        // Both fields are cleared before the warning because Aviso ends the method.
        if (produto->IsEmpty()) {
            MainTable->FieldByName("CODIGO_PRODUTO")->Clear();
            MainTable->FieldByName("NOME")->Clear();
            Aviso("Este produto não pertence à tabela de preço selecionada ! ", Codigo_Produto);
        }
        // 4. A new product of a new item takes its measure and shipping mode.
        if (Inserindo() && New_produto != Old_produto && Pedido("NOTA_DEVOLUCAO") <= 0) {
            // L survives only if it is the product's default and no later rule objects. Indirect
            // export forces B; a product of type S or the simplified process forces B and locks
            // the choice as well.
            std::string modo = produto->FieldByName("FORMA_EXPEDICAO_PADRAO")->AsString() == "L" ? "L" : "B";
            if (ExportacaoIndireta()) modo = "B";
            if (produto->FieldByName("TIPO_MATERIAL")->AsString() == "S" || contexto_.processoSimplificadoExpedicaoManual) {
                chkFormaExpedicao->SetEnabled(false);
                modo = "B";
            }
            MainTable->FieldByName("MODO_EMBARQUE")->SetAsString(modo);
            MainTable->FieldByName("DESC_UNIDADE_PRODUTO")->SetAsString(produto->FieldByName("DESCRICAO_UNIDADE")->AsString());
            // Only P means weight; every other shipping unit is treated as sold by the unit.
            const std::string tipo = produto->FieldByName("TIPO_UNIDADE_EXPEDICAO")->AsString();
            MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(tipo == "P" ? "P" : "U");
            MainTable->FieldByName("CODIGO_UNIDADE_MEDIDA")->SetAsString(produto->FieldByName("UNIDADE_PESO")->AsString());
            MainTable->FieldByName("DESC_UNIDADE")->SetAsString(tipo == "P" ? "QUILOS" : "UNIDADE");
        }
        // 5. The agent's lines.
        auto linha = Abre(sql::Q_LinhaRepresentante,
                          {{"CODIGO_PRODUTO", db::Value(codigo)}, {"CODIGO_REPRESENTANTE", Inteiro(PedidoChave("CODIGO_REPRESENTANTE"))}});
        // This refusal returns instead of aborting. The shipping right is therefore refreshed
        // here, because the last step of the method is skipped.
        if (linha->IsEmpty()) {
            ui::MessageDlg("Este produto pertence a uma linha que não está liberada para o agente.\r"
                           "Verifique as preferências do cadastro do agente.",
                           ui::mtWarning, {ui::mbOK});
            MainTable->FieldByName("CODIGO_PRODUTO")->Clear();
            if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
            DireitoFormaExpedicao();
            return;
        }
        // 6.
        if (New_produto != Old_produto) {
            MainTable->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")
                ->SetAsFloat(produto->FieldByName("PERMITE_CARREGAR_PRODUCAO_DIA")->AsFloat());
            const bool cco = produto->FieldByName("TIPO_CLASSIFICACAO")->AsString() == "CCO";
            for (ui::Control* c : std::initializer_list<ui::Control*>{lblDestinoAbate, dbedtDestinoAbate,
                                                                       btnDestinoAbate, DBTDestinoAbate})
                c->SetVisible(cco);
            // A destination chosen for the previous product must not stay on a product that has
            // none.
            if (!cco) {
                MainTable->FieldByName("ID_DESTINO_ABATE")->Clear();
                MainTable->FieldByName("DESCRICAO_DESTINO_ABATE")->Clear();
            }
        }
        // 7.
        MainTable->FieldByName("NOME")->SetAsString(produto->FieldByName("DESCRICAO")->AsString());
        MainTable->FieldByName("TIPO_CLASSIFICACAO")->SetAsString(produto->FieldByName("TIPO_CLASSIFICACAO")->AsString());
        // 8. A blocked material.
        auto bloqueio = Abre(sql::Q_Verifica, {{"CODIGO_MATERIAL", db::Value(produto->FieldByName("CODIGO_MATERIAL")->AsInteger())}});
        // The abort comes before the product key, the line and the price are written, so a blocked
        // material gets none of them.
        if (!bloqueio->IsEmpty() && bloqueio->FieldByName("TIPO")->AsString() == "B") {
            ui::MessageDlgCaption("Material bloqueado", "Não é possível realizar esta operação com um material bloqueado",
                                  ui::mtWarning, {ui::mbOK}, ui::mbOK);
            if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
            core::Abort();
        }
        // 9. The line's discount opens the (hidden) discount edit.
        DBEdit5->SetEnabled(linha->FieldByName("DESCONTO")->AsFloat() != 0);
        // 10, 11.
        if (contexto_.itens) contexto_.itens->estado.sequencialLinha = produto->FieldByName("SEQUENCIAL_LINHA")->AsInteger();
        // From here on the member holds the new product. The availability, price, commission and
        // campaign queries read it, so it has to be set before they run.
        sequencial_produto = produto->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
        MainTable->FieldByName("SEQUENCIAL_PRODUTO")->SetAsInteger(sequencial_produto);
        MainTable->FieldByName("SEQUENCIAL_LINHA")->SetAsInteger(produto->FieldByName("SEQUENCIAL_LINHA")->AsInteger());
        AbreDisponibilidade();
        // 12. The unit price.
        const bool precoDigitavel = AlteraPreco && Pedido("CONDICAO_DESCONTO_ACRESCER") != 1;
        db::Field* preco = MainTable->FieldByName("VALOR_UNITARIO");
        bool busca = false;
        // A quantity negotiated per item looks the price up each time. Otherwise a new item is
        // priced only when the user may not type the price. An existing item is priced when the
        // price is locked and still empty, or when it can be typed and the product has changed.
        if (contexto_.qtdeNegociadaPorItem) busca = true;
        else if (Inserindo()) busca = !precoDigitavel;
        else busca = (!precoDigitavel && preco->IsNull()) || (precoDigitavel && New_produto != Old_produto);
        if (busca) preco->SetAsFloat(RetornaPrecoUnitario(codigo));
        // 13.
        Comissao();
        // 14.
        Estoque_Vendas(codigo);
        // 15. A customer that wants its own product codes in the invoice gets the one it
        // used before for this product.
        if (contexto_.exigeInfPedidoCompraXML == 1 && MainTable->FieldByName("CODIGO_PRODUTO_CLIENTE")->IsNull()) {
            auto anterior = Abre(sql::Q_CodigoProdutoClienteAnterior,
                                 {{"SEQUENCIAL_PRODUTO", Inteiro(sequencial_produto)},
                                  {"CODIGO_CLIENTE", Inteiro(PedidoChave("CODIGO_CLIENTE"))},
                                  {"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
                                  {"SEQUENCIAL_PEDIDO", Inteiro(PedidoChave("SEQUENCIAL_PEDIDO"))}});
            // Without an earlier order for this product and customer the field stays empty, for
            // the user to fill in.
            if (!anterior->IsEmpty())
                MainTable->FieldByName("CODIGO_PRODUTO_CLIENTE")
                    ->SetAsString(anterior->FieldByName("CODIGO_PRODUTO_CLIENTE")->AsString());
        }
    }
    // 16. The FIFO campaign.
    OfereceCampanha();
    // 17.
    DireitoFormaExpedicao();
}

// Proposes the item's commission and shows its edit. It ends quietly, leaving the controls as they
// are, when the order does not allow a change or the user may not see commissions.
void TF_DigitacaoPedidoDetalheProduto::Comissao() {
    auto q = Abre(sql::Q_Comissao, {{"SEQUENCIAL_PEDIDO", Inteiro(PedidoChave("SEQUENCIAL_PEDIDO"))}});
    if (q->IsEmpty() || q->FieldByName("ALTERA_COMISSAO_ITEM_PEDIDO")->AsFloat() != 1) return;
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    if (Q_Parametro_Funcionario->IsEmpty() || Q_Parametro_Funcionario->FieldByName("PERMITE_VISUALIZAR_COMISSAO")->AsFloat() != 1)
        return;
    // The item's own table goes first, and the order's table is used while the item has none.
    const std::int64_t tabela = MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->IsNull()
                              ? PedidoChave("SEQUENCIAL_TABELA_PRECO")
                              : MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger();
    auto c = Abre(sql::Q_ComissaoItem, {{"sequencial_pedido", Inteiro(PedidoChave("SEQUENCIAL_PEDIDO"))},
                                        {"sequencial_tabela_preco", Inteiro(tabela)},
                                        {"SEQUENCIAL_PRODUTO", Num(sequencial_produto)}});
    // A missing commission is kept apart from one of 0, because only the missing one can point to
    // an incomplete setup.
    const bool nulo = c->IsEmpty() || c->FieldByName("COMISSAO")->IsNull();
    if (nulo && q->FieldByName("UTILIZA_COMISSAO_PEDIDO")->AsFloat() == 0 && !q->FieldByName("ID_TIPO_COMISSAO")->IsNull() &&
        q->FieldByName("COMPOSICAO")->AsString() != "R")
        Aviso("Verifique a configuração do Tipo de Comissão do Agente: !", nullptr);
    const double valor = nulo ? 0 : c->FieldByName("COMISSAO")->AsFloat();
    if (!Editando()) MainTable->Edit();
    // A commission already on an existing item is kept; only a new or empty one takes the
    // proposal.
    if (Inserindo() || MainTable->FieldByName("COMISSAO")->IsNull()) MainTable->FieldByName("COMISSAO")->SetAsFloat(valor);
    // The looked-up value, not the one on the item, is the reference ValidaPermissaoUsuario
    // compares a change with.
    OldComissao = valor;
    // The commission moves up into the discount's place when that edit is hidden. The labels sit 4
    // below the edit's top: 203 with the discount visible, 178 without.
    const int topo = DBEdit5->Visible() ? 199 : 174;
    DBEdit1->SetTop(topo);
    lblComissao->SetTop(topo + 4);
    lblComissaoPerc->SetTop(topo + 4);
    for (ui::Control* k : std::initializer_list<ui::Control*>{DBEdit1, lblComissao, lblComissaoPerc}) k->SetVisible(true);
}

void TF_DigitacaoPedidoDetalheProduto::OfereceCampanha() {
    if (MainTable->FieldByName("CODIGO_PRODUTO")->AsString().empty()) {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        return;
    }
    auto q = Abre(sql::Q_CampanhaOferta, {{"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
                                          {"DATA_EMISSAO", PedidoValor("DATA_EMISSAO")},
                                          {"codigo_entidade_representante", Inteiro(PedidoChave("CODIGO_ENTIDADE_REPRESENTANTE"))},
                                          {"SEQUENCIAL_TABELA_PRECO", Inteiro(vSequencialTabelaPreco)},
                                          {"SEQUENCIAL_PRODUTO", Num(sequencial_produto)}});
    // The panel appears when at least one campaign covers this product on the order's issue date,
    // and the focus moves there at once.
    if (q->FieldByName("N")->AsFloat() > 0) {
        PnlItemPedidoCampanhaFIFO->SetVisible(true);
        if (edtI_CamanhaFIFO->CanFocus()) edtI_CamanhaFIFO->SetFocus();
    } else {
        PnlItemPedidoCampanhaFIFO->SetVisible(false);
        // Zero stands for no campaign in the tests of this window, so a number left from the
        // previous product is wiped.
        MainTable->FieldByName("ID_CAMPANHA_FIFO")->SetAsInteger(0);
    }
}

// Checks the typed campaign and prices the item again under it. Zero just clears the description.
// An unknown or expired campaign ends the method through Aviso, before the price is touched.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(ui::Component*) {
    if (!Editando()) return;
    const double campanha = MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger();
    if (campanha != 0) {
        auto q = Abre(sql::Q_Campanha, {{"ID_CAMPANHA_FIFO", Num(campanha)},
                                        {"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
                                        {"DATA_EMISSAO", PedidoValor("DATA_EMISSAO")},
                                        {"SEQUENCIAL_PRODUTO", Num(sequencial_produto)}});
        if (q->IsEmpty()) {
            // An unknown campaign is reported only while its edit can take the focus. With the
            // edit locked or hidden, the item goes on as it was.
            if (edtI_CamanhaFIFO->CanFocus()) {
                MainTable->FieldByName("DESCRICAO_CAMPANHA")->Clear();
                Aviso("Não foi localizado Campanha. Por favor verifique.", edtI_CamanhaFIFO);
            }
        } else if (q->FieldByName("VALIDA")->AsFloat() != 1) {
            Aviso("Data de vigência da campanha " + core::FloatToStr(campanha) +
                      " está fora da data de emissão deste pedido!",
                  edtI_CamanhaFIFO);
        } else {
            MainTable->FieldByName("DESCRICAO_CAMPANHA")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
            // The lookup reads the campaign from the item row, so the same product can come back
            // with another price once the number is filled in.
            MainTable->FieldByName("VALOR_UNITARIO")
                ->SetAsFloat(RetornaPrecoUnitario(MainTable->FieldByName("CODIGO_PRODUTO")->AsString()));
        }
    } else MainTable->FieldByName("DESCRICAO_CAMPANHA")->Clear();
    // The availability is also asked per campaign, so it is read again after either choice.
    if (sequencial_produto > 0) AbreDisponibilidade();
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(ui::Component*) {
    if (!Editando()) return;
    const std::int64_t escolhida = MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger();
    // Closing the list on the same table must not wipe the product already typed.
    if (escolhida == vSequencialTabelaPreco) return;
    vSequencialTabelaPreco = escolhida;
    MainTable->FieldByName("CODIGO_PRODUTO")->Clear();
    MainTable->FieldByName("NOME")->Clear();
    // Called with the code already blank, so it only closes the availability and hides the
    // campaign panel. The user types the product again for the new table.
    Codigo_ProdutoExit(nullptr);
    // Comes last because it aborts when the table does not belong to the customer or the agent.
    validaTabelaPrecoItem();
}

// ---- values -------------------------------------------------------------------------------

double TF_DigitacaoPedidoDetalheProduto::RetornaPrecoUnitario(const std::string&) {
    // Prices the current item from the database and sets the label saying where the price came
    // from. The unnamed argument is not used: the product is taken from sequencial_produto, which
    // must be up to date. The price is returned and not written to the row.
    lb_descricao_preco->SetCaption("");
    double media = 0;
    // The average is read from the label on screen; if that is empty, not a number or zero, it is
    // worked out again first.
    if (!core::TryStrToFloat(lbMedia->Caption(), media, core::Settings()) || media <= 0) CalculaPesoMedio();
    // Still falls back to 1 when no average exists, so that units are then counted as kilos.
    const double a = pedidos::PesoPorUnidade(lbMedia->Caption());
    double peso = 0, prevista = 0;
    const std::string tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    const double quantidade = MainTable->FieldByName("QUANTIDADE")->AsFloat();
    // Only one of the two measures is sent and the other stays 0. With a negotiated mix it is the
    // larger of the ordered and planned quantities; otherwise it is the item's weight, where 10
    // units of 12.5 kg make 125.
    if (contexto_.exibirQtdeNegociadaMix) {
        const double total = MainTable->FieldByName("TOTAL_QUANTIDADE_ITEM")->AsFloat();
        prevista = total > Pedido("QUANTIDADE_PREVISTA") ? total : Pedido("QUANTIDADE_PREVISTA");
    } else peso = tipo != "P" ? core::DecimalValue(quantidade * a) : quantidade;
    auto q = NovaQuery(PedidoItens_sql::Q_PPL_TABELA_PRECO);
    auto bind = [&](const char* n, double v) { q->Params().ParamByName(n)->SetAsFloat(v); };
    auto chave = [&](const char* n, std::int64_t v) { q->Params().ParamByName(n)->SetAsInteger(v); };
    q->Params().ParamByName("SEQ_TABELA_PRECO")->SetAsInteger(vSequencialTabelaPreco);
    q->Params().ParamByName("SEQ_PRODUTO")->SetAsInteger(sequencial_produto);
    q->Params().ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    chave("CODIGO_CLIENTE", PedidoChave("CODIGO_CLIENTE"));
    chave("SEQ_CONDICAO_PAGAMENTO", PedidoChave("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    q->Params().ParamByName("DATA")->SetAsDateTime(Pedido("DATA_EMISSAO"));
    // The line was stored by the product exit; without an items object it goes as 0.
    chave("SEQUENCIAL_LINHA", contexto_.itens ? contexto_.itens->estado.sequencialLinha : 0);
    chave("SEQUENCIAL_REGIAO_VENDA", PedidoChave("SEQUENCIAL_REGIAO_VENDA"));
    chave("CODIGO_REPRESENTANTE", PedidoChave("CODIGO_REPRESENTANTE"));
    chave("SEQ_ESPECIE_COBRANCA", PedidoChave("ID_ESPECIE_COBRANCA"));
    chave("ID_SECAO_COMERCIAL", PedidoChave("ID_SECAO_COMERCIAL"));
    bind("PESO", peso);
    bind("QUANTIDADE_PREVISTA", prevista);
    chave("SEQUENCIAL_ITEM_PEDIDO", MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger());
    chave("ID_CAMPANHA_FIFO", MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger());
    q->Open();
    pedidos::FaixaPreco f;
    // No row leaves the band at zero, so the result is a price of 0 with an empty label.
    if (!q->IsEmpty()) {
        f.precoMinimo = q->FieldByName("PRECO_MINIMO")->AsFloat();
        f.precoTabela = q->FieldByName("PRECO_TABELA")->AsFloat();
        f.precoLiberado = q->FieldByName("PRECO_LIBERADO")->AsFloat();
        f.precoPromocao = q->FieldByName("PRECO_PROMOCAO")->AsFloat();
        f.precoAcordo = q->FieldByName("PRECO_ACORDO")->AsFloat();
    }
    const pedidos::PrecoUnitario p = pedidos::EscolhePreco(f);
    // Keeps the table price the label quotes, next to the price that was chosen.
    v_preco_tabela = p.precoTabela;
    lb_descricao_preco->SetCaption(p.descricao);
    return p.preco;
}

// Refreshes the three averages and their labels from what was shipped or, failing that, from an
// estimate. Valor_Total and RetornaPrecoUnitario build on these results, so it has to run before
// they read them.
void TF_DigitacaoPedidoDetalheProduto::CalculaPesoMedio() {
    // Reset before the test below, so that a closed data set leaves zeros and not the last item's
    // averages.
    xPeso = MediaPeso = 0;
    MediaQuantidade = 0;
    if (!MainTable || !MainTable->Active()) return;
    const std::string tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    // Both spellings of the unit are accepted, so the result does not depend on whether FormShow
    // has already converted the row.
    const std::string tipoMedida = tipo == "UN" ? "U" : (tipo == "KG" ? "P" : tipo);
    const std::string unidade = MainTable->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString();
    const double quantidade = MainTable->FieldByName("QUANTIDADE")->AsFloat();
    auto expedido = Abre(sql::Q_Expedido, {{"SEQUENCIAL_ITEM_PEDIDO", Num(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger())}});
    const double peso = expedido->FieldByName("PESO_LIQUIDO")->AsFloat();
    const double q = expedido->FieldByName("QUANTIDADE")->AsFloat();
    pedidos::Media m;
    // Real figures are used only for an item marked as shipped. The test for zero also protects
    // the division made in MediaExpedida.
    if (MainTable->FieldByName("EXPEDIDO_ITEM")->AsFloat() == 1 && peso != 0 && q != 0) {
        m = pedidos::MediaExpedida(tipoMedida, unidade, peso, q);
    } else {
        double estimado = 0;
        // The net weight registered for the product serves two cases: companies without reserved
        // stock, and products for which the stock has no average.
        auto liquido = [&] {
            auto p = Abre(sql::Q_PesoProduto, {{"SEQUENCIAL_PRODUTO", Num(sequencial_produto)}});
            return p->IsEmpty() ? 0.0 : p->FieldByName("PESO_LIQUIDO")->AsFloat();
        };
        if (!contexto_.utilizaEstoqueReservado) estimado = liquido();
        else {
            auto p = Abre(sql::Q_PesoMedio, {{"SEQUENCIAL_PRODUTO", Num(sequencial_produto)},
                                             {"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
                                             {"DATA_EMISSAO", Num(DataHoraServidor())},
                                             {"CODIGO_ALMOXARIFADO", Inteiro(Codigo_Almoxarifado)}});
            estimado = p->IsEmpty() ? 0 : p->FieldByName("PESO_LIQUIDO")->AsFloat();
            // No average in stock, or an average of 0, falls back to the registered weight.
            if (estimado == 0) estimado = liquido();
        }
        m = pedidos::MediaEstimada(tipoMedida, unidade, estimado, quantidade);
        // MediaEstimada returns the weight of one unit here; with reserved stock the total is
        // wanted, so 12.5 kg times a quantity of 10 becomes 125.
        if (contexto_.utilizaEstoqueReservado && estimado != 0) m.mediaPeso = core::DecimalValue(estimado * quantidade);
    }
    // The fields serve the calculations and the snapshot given by Estado, while the label text is
    // what the price lookup parses. Both have to change together.
    xPeso = m.xPeso;
    MediaPeso = m.mediaPeso;
    MediaQuantidade = m.mediaQuantidade;
    lbDescMedia->SetCaption(m.descricao);
    lbMedia->SetCaption(m.texto);
}

void TF_DigitacaoPedidoDetalheProduto::Valor_Total() {
    // xPeso must match the current product and quantity before it goes into the total.
    CalculaPesoMedio();
    const std::string tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    // Both conditions are needed: the country setting and an order whose table index is the
    // configured foreign currency. The total is then left without rounding to the cent.
    const bool estrangeira = Configuracao("CODIGO_PAIS_EMPRESA") == "5860" &&
                             Configuracao("MOEDA_ESTRANGEIRA1") == std::to_string(contexto_.codigoIndiceTabela);
    const double total = pedidos::ValorTotalItem(
        tipo == "UN" ? "U" : (tipo == "KG" ? "P" : tipo), MainTable->FieldByName("CODIGO_UNIDADE_MEDIDA")->AsString(),
        MainTable->FieldByName("QUANTIDADE")->AsFloat(), MainTable->FieldByName("VALOR_UNITARIO")->AsFloat(), xPeso,
        MainTable->FieldByName("DESCONTO")->AsFloat(), estrangeira);
    // The total may be recomputed while the row is only being viewed, and it has to be editable
    // before the write.
    if (!Editando()) MainTable->Edit();
    MainTable->FieldByName("VALOR_TOTAL")->SetAsFloat(total);
}

// Compares the typed quantity with what was already shipped and throws with the refusal as its
// message. Unlike Aviso it shows nothing itself and leaves that to whoever catches the exception.
void TF_DigitacaoPedidoDetalheProduto::VerificaExpedicao() {
    auto q = Abre(sql::Q_Expedido, {{"SEQUENCIAL_ITEM_PEDIDO", Num(MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger())}});
    const std::string tipo = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    // Only U selects the count of units; P and KG are both compared by weight, so KG needs no
    // conversion here.
    if (auto texto = pedidos::RecusaExpedicao(tipo == "UN" ? "U" : tipo, MainTable->FieldByName("QUANTIDADE")->AsFloat(),
                                              q->FieldByName("PESO_LIQUIDO")->AsFloat(),
                                              q->FieldByName("QUANTIDADE")->AsFloat()))
        throw core::Exception(*texto);
}

// Tells whether the user may change the commission to this value, with the rights read again and
// OldComissao as the reference. A refusal is shown here, and the caller only has to stop.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double Value) {
    Q_Parametro_Funcionario->Close();
    Q_Parametro_Funcionario->Open();
    // A user without a row has no restriction on this point, although the same absence hides the
    // commission in FormShow.
    if (Q_Parametro_Funcionario->IsEmpty()) return true;
    const auto recusa = pedidos::RecusaComissao(
        static_cast<int>(Q_Parametro_Funcionario->FieldByName("PERMITE_VISUALIZAR_COMISSAO")->AsFloat()),
        static_cast<int>(Q_Parametro_Funcionario->FieldByName("MODO_ALTERACAO_COMISSAO")->AsFloat()), Value, OldComissao);
    if (!recusa) return true;
    ui::MessageDlg(*recusa, ui::mtInformation, {ui::mbOK});
    return false;
}

// The result is true whenever the method returns; a table outside the customer's and agent's reach
// ends in an abort instead. An item without its own table has nothing to check.
bool TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    if (!MainTable || MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->IsNull()) return true;
    const double tabela = MainTable->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger();
    if (Abre(sql::Q_TabelaItemValida, {{"SEQUENCIAL_TABELA_PRECO", Num(tabela)},
                                       {"DESCENTRALIZADA", Num(contexto_.tabelaDescentralizada ? 1 : 0)},
                                       {"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
                                       {"CODIGO_REPRESENTANTE", Inteiro(PedidoChave("CODIGO_REPRESENTANTE"))},
                                       {"CODIGO_CLIENTE", Inteiro(PedidoChave("CODIGO_CLIENTE"))}})
            ->FieldByName("N")
            ->AsFloat() == 0)
        Aviso("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", nullptr);
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::Estoque_Vendas(const std::string& codigoProduto) {
    // The query is skipped while its panel is hidden, so visibility must be set before this call.
    if (!gbEstoqueComercial->Visible() || codigoProduto.empty()) return;
    // The stock is asked for the shipping date, or else the delivery date, or else today on the
    // server. The time is cut off in the last case so that it compares as a whole day.
    db::Value embarque = PedidoValor("DATA_EMBARQUE");
    if (embarque.IsNull()) embarque = PedidoValor("DATA_ENTREGA");
    if (embarque.IsNull()) embarque = Num(static_cast<double>(core::Trunc(DataHoraServidor())));
    // The setting chooses between two query texts that take the same binds; any value other than 2
    // uses the older of the two calls' default text.
    Reabre(Q_Estoque_venda, Configuracao("VERSAO_ESTOQUE_COMERCIAL") == "2" ? sql::Q_Estoque_venda_comercial : sql::Q_Estoque_venda,
           {{"CODIGO_EMPRESA", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
            {"CODIGO_ALMOXARIFADO", Inteiro(Codigo_Almoxarifado)},
            {"CODIGO_PRODUTO", db::Value(codigoProduto)},
            {"DATA_EMBARQUE", embarque}});
}

void TF_DigitacaoPedidoDetalheProduto::AbreDisponibilidade() {
    // Reads nothing unless the quota panel is visible or the category asks for the quota check, so
    // other orders are spared the query.
    if (!gbEstoqueCota->Visible() && !contexto_.validarCotaEstoqueComercial) return;
    Reabre(Q_Disponibilidade, sql::Q_Disponibilidade,
           {{"p_codigo_empresa", Inteiro(PedidoChave("CODIGO_EMPRESA"))},
            {"p_sequencial_produto", Num(sequencial_produto)},
            {"p_sequencial_regiao_venda", Inteiro(PedidoChave("SEQUENCIAL_REGIAO_VENDA"))},
            {"p_sequencial_setor_venda", Inteiro(PedidoChave("SEQUENCIAL_SETOR_VENDA"))},
            {"p_data", PedidoValor("DATA_EMISSAO")},
            {"p_id_campanha_fifo", Num(MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger())}});
}

std::optional<double> TF_DigitacaoPedidoDetalheProduto::EstoqueDisponivel(const std::string& tipoUnidade) {
    // With the stock query closed or empty the answer is 0 and not an empty optional, so the
    // caller sees no stock rather than no window.
    if (!Q_Estoque_venda->Active() || Q_Estoque_venda->IsEmpty()) return 0.0;
    return Q_Estoque_venda->FieldByName(tipoUnidade == "P" ? "DISPONIVEL_PESO" : "DISPONIVEL_CAIXA")->AsFloat();
}

// Returns the user to where typing starts: the product of a new item, or the quantity of one being
// changed.
void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    if (Inserindo()) {
        if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    } else if (Editando() && DBEdit2->CanFocus()) {
        DBEdit2->SetFocus();
    }
}

void TF_DigitacaoPedidoDetalheProduto::FocaRecusa(pedidos::FocoItem foco) {
    // A window that exists but is not on screen, as one used only to delete can be, cannot take
    // the focus.
    if (!Visible()) return;
    ui::WinControl* alvo = nullptr;
    switch (foco) {
        // A refusal tied to no single field uses the general rule for where typing resumes.
        case pedidos::FocoItem::Formulario: FocaEditAposMensagem(); return;
        case pedidos::FocoItem::Produto: alvo = Codigo_Produto; break;
        case pedidos::FocoItem::Preco: alvo = DBEdit3; break;
        case pedidos::FocoItem::UnidadeFaturamento: alvo = DBEdit6; break;
        case pedidos::FocoItem::QuantidadeAuxiliar: alvo = DBEdit10; break;
        case pedidos::FocoItem::ItemPedidoCliente: alvo = edtItemPedidoCliente; break;
        case pedidos::FocoItem::ProdutoCliente: alvo = edtCodigoProdutoCliente; break;
        case pedidos::FocoItem::Nenhum: return;
    }
    if (alvo && alvo->CanFocus()) alvo->SetFocus();
}

// ---- edits --------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::DBEdit2Enter(ui::Component*) {
    if (!MainTable) return;
    vUnidadeMedida = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U" ? "UN" : "KG";
    // A quantity without a product makes no sense yet, so the user is sent back to the code.
    if (MainTable->FieldByName("CODIGO_PRODUTO")->AsString().empty() && Codigo_Produto->CanFocus())
        Codigo_Produto->SetFocus();
    // The exit compares with this value to see whether the quantity really changed.
    Old_quantidade = MainTable->FieldByName("QUANTIDADE")->AsFloat();
}

// Prices and totals the item again after a change of quantity. An unchanged quantity ends the
// method early, so a typed price is not overwritten just by passing through the field.
void TF_DigitacaoPedidoDetalheProduto::DBEdit2Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    // The shipped floor is checked only while the window has an active control, and it runs even
    // if the quantity is unchanged.
    if (ActiveControl()) VerificaExpedicao();
    New_quantidade = MainTable->FieldByName("QUANTIDADE")->AsFloat();
    if (!Editando() || Old_quantidade == New_quantidade) return;
    const std::string codigo = MainTable->FieldByName("CODIGO_PRODUTO")->AsString();
    const bool precoDigitavel = AlteraPreco && Pedido("CONDICAO_DESCONTO_ACRESCER") != 1;
    db::Field* preco = MainTable->FieldByName("VALOR_UNITARIO");
    // The price follows the quantity when it is negotiated per item. Otherwise it is looked up
    // only if it cannot be typed: on a new item that needs an auxiliary quantity, or on an
    // existing item with no price yet.
    if (contexto_.qtdeNegociadaPorItem) preco->SetAsFloat(RetornaPrecoUnitario(codigo));
    else if (Inserindo() && contexto_.exigeInfQtdeAuxiliar == 1) {
        if (!precoDigitavel) preco->SetAsFloat(RetornaPrecoUnitario(codigo));
    } else if (!Inserindo() && !precoDigitavel && preco->IsNull()) {
        preco->SetAsFloat(RetornaPrecoUnitario(codigo));
    }
    // A campaign price is looked up again whatever the branch above decided, because the campaign
    // outranks a typed price.
    if (MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger() != 0) preco->SetAsFloat(RetornaPrecoUnitario(codigo));
    // Comes after the price, which is one of its factors.
    Valor_Total();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit3Exit(ui::Component*) {
    if (!MainTable || !Editando()) return;
    Valor_Total();
    // The price is the last field when the discount, the commission and the export tab are all
    // hidden. With price and quantity filled in, leaving it saves an existing item, or saves a new
    // one and starts the next.
    if (!DBEdit5->Visible() && !DBEdit1->Visible() && MainTable->FieldByName("VALOR_UNITARIO")->AsFloat() > 0 &&
        MainTable->FieldByName("QUANTIDADE")->AsFloat() > 0 && !TabExportacao->TabVisible()) {
        // AvancaProximoItem does nothing while the product edit is disabled, so it is enabled
        // first, but only if the product button is.
        if (!Codigo_Produto->Enabled()) Codigo_Produto->SetEnabled(B_Produto->Enabled());
        if (!Inserindo()) B_Grava->Click();
        else AvancaProximoItem();
    }
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit1Exit(ui::Component*) {
    if (!MainTable || !Editando()) return;
    Valor_Total();
    // Enabled for the same reason as in DBEdit3Exit: the advance below depends on it.
    Codigo_Produto->SetEnabled(true);
    AvancaProximoItem();
}

// Presses New on the user's behalf, and only for a new item with a product and a price. An
// existing item is not followed by another.
void TF_DigitacaoPedidoDetalheProduto::AvancaProximoItem() {
    if (MainTable->FieldByName("VALOR_UNITARIO")->IsNull()) return;
    if (!MainTable->FieldByName("CODIGO_PRODUTO")->AsString().empty() && Codigo_Produto->Enabled() && Inserindo())
        B_Novo->Click();
}

void TF_DigitacaoPedidoDetalheProduto::dbRgTipoUnidadeMedidaExit(ui::Component*) {
    if (!Editando()) return;
    const bool unidade = MainTable->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == "U";
    MainTable->FieldByName("DESC_UNIDADE")->SetAsString(unidade ? "UNIDADE" : "QUILOS");
    // The average changes its meaning with the unit, from weight per unit to number of units, so
    // it is worked out again.
    CalculaPesoMedio();
}

// Mode L has no auxiliary quantity, so its panel goes away. Back in the other mode the panel
// returns only where the category requires it, and the simplified process locks the check box
// instead.
void TF_DigitacaoPedidoDetalheProduto::chkFormaExpedicaoClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    if (MainTable->FieldByName("MODO_EMBARQUE")->AsString() == "L") pnlItemPedidoQtdeAuxiliar->SetVisible(false);
    else if (contexto_.processoSimplificadoExpedicaoManual) chkFormaExpedicao->SetEnabled(false);
    else if (contexto_.exigeInfQtdeAuxiliar == 1) pnlItemPedidoQtdeAuxiliar->SetVisible(true);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit(ui::Component*) {
    if (!Editando()) return;
    const std::string codigo = MainTable->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->AsString();
    const Variant nome = BuscaValor("KORVA_MAT.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", Variant(codigo));
    // An unknown code clears the name without a warning, so that the name of the earlier product
    // does not stay beside it.
    if (nome.IsNull()) MainTable->FieldByName("NOME_PRODUTO_FATURAMENTO")->Clear();
    else MainTable->FieldByName("NOME_PRODUTO_FATURAMENTO")->SetAsString(nome.AsString());
}

// Accepts an invoicing unit only if it is among the product's unit conversions. A blank unit is
// allowed and just clears its description.
void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(ui::Component*) {
    if (!Editando()) return;
    const std::string unidade = core::Trim(MainTable->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->AsString());
    if (unidade.empty()) {
        MainTable->FieldByName("DESC_UNIDADE_MEDIDA_FAT")->Clear();
        return;
    }
    std::string produto = MainTable->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->AsString();
    // Without a separate invoicing product, the conversions of the item's own product apply.
    if (produto.empty()) produto = MainTable->FieldByName("CODIGO_PRODUTO")->AsString();
    auto q = Abre(sql::Q_UnidadeConversao, {{"CODIGO_PRODUTO", db::Value(produto)}, {"UNIDADE", db::Value(unidade)}});
    // The description is cleared first because the warning aborts, and the line that would fill it
    // is then not reached.
    if (q->IsEmpty()) {
        MainTable->FieldByName("DESC_UNIDADE_MEDIDA_FAT")->Clear();
        Aviso("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
              "cadastro de produto.",
              nullptr);
    }
    MainTable->FieldByName("DESC_UNIDADE_MEDIDA_FAT")->SetAsString(q->FieldByName("DESCRICAO")->AsString());
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento(ui::Component*) {
    if (!Editando()) return;
    // Quantity times unit price of the invoicing figures, kept apart from the item's own total.
    MainTable->FieldByName("VALOR_TOTAL_FATURAMENTO")
        ->SetAsFloat(core::DecimalValue(MainTable->FieldByName("QUANTIDADE_FATURAMENTO")->AsFloat() *
                                        MainTable->FieldByName("VALOR_UNITARIO_FATURAMENTO")->AsFloat()));
}

// ---- save and leave -----------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::B_GravaItemClick(ui::Component* Sender) {
    // Leaving the price may advance to the next item by itself ("Novo"): the item typed is
    // then already saved, or refused with its message, and a blank item is on the window.
    const int novos = novosTentados_;
    // Moving the focus runs the exit handler of the field being typed, so its value is checked and
    // totalled before the save.
    if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
    // A changed counter means that the exit handler already went through B_NovoItemClick, for
    // example from 3 to 4. Saving again here would act on the blank item that followed.
    if (novosTentados_ != novos) {
        // That attempt failed and its message was shown, so the window stays open on the unsaved
        // item.
        if (!novoGravou_) core::Abort();
        // The typed item is saved; only the blank row started after it is thrown away before
        // closing.
        MainTable->Cancel();
        Close();
        return;
    }
    // A second click after a successful save has nothing left to do.
    if (Gravou) return;
    if (MainTable->FieldByName("CODIGO_PRODUTO")->AsString().empty()) {
        ui::MessageDlg("Informe os dados antes de gravar !", ui::mtWarning, {ui::mbOK});
        FocaEditAposMensagem();
        core::Abort();
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    // Raised before the base save, so that a further click arriving during it finds the item taken
    // care of. The handler below lowers it again on failure.
    Gravou = true;
    try {
        TF_DetailGrid5::B_GravaClick(Sender);
    } catch (...) {
        // The value this item had added is given back and the stock is read again, so that a
        // second try does not count it twice. The exception then goes on to show its message.
        if (contexto_.itens) contexto_.itens->DevolveValorAdicionado();
        Estoque_Vendas(MainTable->FieldByName("CODIGO_PRODUTO")->AsString());
        Gravou = false;
        throw;
    }
}

// Saves the current item and prepares the window for the next one. It is reached by the button and
// by AvancaProximoItem, and it reports the outcome through novosTentados_ and novoGravou_, which
// B_GravaItemClick reads.
void TF_DigitacaoPedidoDetalheProduto::B_NovoItemClick(ui::Component*) {
    // With no product typed there is nothing to save, so the counter is not moved either.
    if (MainTable->FieldByName("CODIGO_PRODUTO")->AsString().empty()) {
        if (Codigo_Produto->CanFocus()) Codigo_Produto->SetFocus();
        return;
    }
    validaQuantidadeExpIndireta();
    Valor_Total();
    Codigo_Produto->SetEnabled(true);
    if (MainTable->FieldByName("ID_CAMPANHA_FIFO")->AsInteger() == 0) PnlItemPedidoCampanhaFIFO->SetVisible(false);
    // Counted before the save, so that a failed attempt can be told from no attempt at all.
    ++novosTentados_;
    novoGravou_ = false;
    try {
        Grava();
        // Set between the save and the new row: if starting the new row fails, the typed item
        // still counts as saved.
        novoGravou_ = true;
        Novo();
        Gravou = true;
        // Runs the whole preparation again for the blank row, which also lowers Gravou so that the
        // next item can be saved.
        FormShow(this);
    } catch (const std::exception& e) {
        // Same recovery as in B_GravaItemClick, but the exception ends here because this method
        // also runs from inside exit handlers.
        if (contexto_.itens) contexto_.itens->DevolveValorAdicionado();
        Estoque_Vendas(MainTable->FieldByName("CODIGO_PRODUTO")->AsString());
        Gravou = false;
        // The window stays on the unsaved item; the refusal was shown by whoever raised it.
        if (!dynamic_cast<const core::EAbort*>(&e)) ui::Application->ShowException(e);
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_SairItemClick(ui::Component*) {
    if (MainTable && MainTable->Active()) {
        // Cancel drops the edit of the current row and CancelUpdates the changes cached but not
        // yet sent, so the order is required to hold neither after leaving.
        MainTable->Cancel();
        MainTable->CancelUpdates();
    }
    Close();
}

void TF_DigitacaoPedidoDetalheProduto::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    try {
        // The quantity check for indirect export can veto the close. Its message has been shown by
        // then, so the abort is turned into caNone and the window stays open.
        validaQuantidadeExpIndireta();
    } catch (const core::EAbort&) {
        Action = ui::TCloseAction::caNone;
        return;
    }
    TF_DetailGrid5::FormClose(Sender, Action);
    // The base may refuse the close as well; the item is then still being changed and its flag
    // must stay up.
    if (Action == ui::TCloseAction::caNone) return;
    if (contexto_.itens) contexto_.itens->estado.modificaItem = false;
}
