/*
 * Edits one release in the row of the list form's MainTable. FormShow opens or locks the controls
 * by the record's state and, when vLiberacaoTelaPedido holds an entry, fills the record from that
 * order item. Leaving a field runs its exit handler, which turns the typed code into the stored
 * key and description and may trigger the next step: representative and customer bring the default
 * table and condition, and product, date or quantity bring the table price. Searches write a code
 * and then run the same exit handler. Refusals here guide the typing; the list form's post handler
 * decides about the save.
 */
#include "orders/liberacao/U_LiberacaoPrecoDetalhe.h"

#include "orders/pedido/PedidoCabecalho.h"
#include "orders/liberacao/LiberacaoPreco.h"
#include "orders/liberacao/U_LiberacaoPreco.h"
#include "orders/liberacao/U_LiberacaoPreco.sql.h"
#include "orders/liberacao/U_LiberacaoPrecoDetalhe.sql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/GlobalValidacoes.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_LiberacaoPrecoDetalhe* F_LiberacaoPrecoDetalhe = nullptr;

namespace sql = U_LiberacaoPrecoDetalhe_sql;

TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(ui::Component* AOwner, TF_LiberacaoPreco* lista)
    : TF_DetailGrid5(AOwner), lista_(lista) {
    CriaComponentes(this);
    // CriaComponentes comes first, since the lines below use the controls it makes.
    FormCreate(this);
    FirstTabField = DBEdit3;
    // The editor has no data of its own: its bound controls work on the list's table, so what is
    // typed here goes through the list's post rules. A null `lista` is not possible, as it is read
    // here.
    DS_Liberacao->SetDataSet(lista_->MainTable);
}

TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe() = default;

// An editor cannot exist without its list, so a list form is built and the editor its constructor
// made is returned. The caller receives the inner form; the list belongs to AOwner.
TF_LiberacaoPrecoDetalhe* TF_LiberacaoPrecoDetalhe::Exemplo(ui::Component* AOwner) {
    return (new TF_LiberacaoPreco(AOwner))->Detalhe();
}

// A null MainTable answers false, so this can be asked before a record has been handed to the
// editor.
bool TF_LiberacaoPrecoDetalhe::EmEdicao() const {
    return MainTable && (MainTable->State() == db::DataSetState::Edit || MainTable->State() == db::DataSetState::Insert);
}

// Reads null as 0. MainTable is not tested here, so callers must make sure it is set.
double TF_LiberacaoPrecoDetalhe::Numero(const char* campo) const {
    db::Field* f = MainTable->FieldByName(campo);
    return f->IsNull() ? 0 : f->AsFloat();
}

std::int64_t TF_LiberacaoPrecoDetalhe::Chave(const char* campo) const {
    db::Field* f = MainTable->FieldByName(campo);
    return f->IsNull() ? 0 : f->AsInteger();
}

void TF_LiberacaoPrecoDetalhe::Define(const char* campo, const db::Value& valor) {
    // A record that is only being viewed is put into edit state by the first write. Code that must
    // not start an edit, such as VariacaoUnidade, tests EmEdicao and writes the field directly.
    if (!EmEdicao()) MainTable->Edit();
    MainTable->FieldByName(campo)->SetValue(valor);
}

void TF_LiberacaoPrecoDetalhe::Recusa(const std::string& mensagem, bool erro, ui::WinControl* foco) {
    ui::MessageDlg(mensagem, erro ? ui::mtError : ui::mtWarning, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    // The abort ends the calling handler, and also a method that called that handler by hand: a
    // refused customer in PreencheDadosPedido stops the rest of the filling.
    core::Abort();
}

// ---- show and close -----------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::AbreEdicao(ui::DBEdit* edit, ui::DBCheckBox* marca) {
    // The check box decides whether its amount can be typed. Unticking it writes 0 to the bound
    // field, so that no old commission or cost stays behind a switched-off flag. The EmEdicao test
    // keeps a mere display from starting an edit.
    const bool aberto = marca->Checked();
    edit->SetEnabled(aberto);
    edit->SetColor(aberto ? ui::clWindow : ui::clBtnFace);
    if (aberto) {
        if (edit->CanFocus()) edit->SetFocus();
    } else if (EmEdicao()) {
        MainTable->FieldByName(edit->DataField())->SetAsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::FormShow(ui::Component* Sender) {
    // The base class shows first, so the states set below are the ones that remain. The order
    // inside this method matters too: everything is reset, then the order item's restrictions are
    // applied on top.
    TF_DetailGrid5::FormShow(Sender);
    if (!MainTable || !MainTable->Active()) return;
    // A saved release keeps who, what and from when; a new one has everything open.
    const bool alterando = MainTable->State() == db::DataSetState::Edit;
    for (ui::DBEdit* e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) {
        // On a saved release the fields become read-only and grey but stay enabled. Enabling them
        // again is needed because the list keeps a single editor, and an earlier show for an order
        // item may have left them disabled.
        e->SetReadOnly(alterando);
        e->SetEnabled(true);
        e->SetColor(alterando ? ui::clBtnFace : ui::clWindow);
    }
    // The released price can be typed in both modes, as changing it is what an edit is for.
    DBEdit4->SetEnabled(true);
    DBDateEdit1->SetReadOnly(alterando);
    DBDateEdit1->SetEnabled(true);
    DBChk_VendaLiberada->SetEnabled(true);
    for (ui::SpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->SetEnabled(!alterando);
    B_Novo->SetEnabled(true);
    Novo1->SetEnabled(true);
    // Set before the two calls below and cleared on closing. While it is false, the check boxes'
    // click handlers do nothing, so a click raised outside this span neither moves the focus nor
    // zeroes an amount.
    Ativo = true;
    AbreEdicao(DBEdit7, chkAlteraComissao);
    AbreEdicao(DBEdit8, chkAlteraPrecoCusto);
    // Writes the record's own flag back: a null flag becomes 0, and a quantity is cleared when the
    // flag is not 1.
    VariacaoUnidade(Numero("VARIACAO_UNIDADE_VENDIDA") == 1);
    // Must follow the resets above, because it disables most of the controls they have just
    // enabled.
    if (!vLiberacaoTelaPedido.empty()) PreencheDadosPedido();
    // A release made from an order item is only looked at from the list on screen.
    const bool soLeitura = lista_->Visible() && Numero("SEQUENCIAL_ITEM_PEDIDO") != 0;
    // Disabling the panels blocks the controls in them whatever their own state. Setting them in
    // both cases also reopens them after a release that could only be viewed.
    for (ui::Panel* p : {Panel1, Panel2, Panel3}) p->SetEnabled(!soLeitura);
    if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
}

void TF_LiberacaoPrecoDetalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid5::FormClose(Sender, Action);
    Ativo = false;
}

void TF_LiberacaoPrecoDetalhe::chkAlteraComissaoClick(ui::Component*) {
    // Clicks count only while the form is shown; FormShow calls AbreEdicao itself for the first
    // state.
    if (Ativo) AbreEdicao(DBEdit7, chkAlteraComissao);
}

void TF_LiberacaoPrecoDetalhe::chkAlteraPrecoCustoClick(ui::Component*) {
    if (Ativo) AbreEdicao(DBEdit8, chkAlteraPrecoCusto);
}

// ---- representative, customer and their defaults ----------------------------------------

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    // The user types an entity code, while the release also stores the representative's key. The
    // path is entity code to ID_ENTIDADE through Q_Entidade, then to CODIGO_REPRESENTANTE. Code 0
    // or empty skips the lookup.
    const std::int64_t codigo = Chave("CODIGO_ENTIDADE_REPRESENTANTE");
    if (codigo != 0 && RegistroAlterado(MainTable)) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE")->SetAsInteger(codigo);
        Q_Entidade->Open();
        // An unknown entity code is carried on as id 0 and meets the same null check as an entity
        // that is not a representative.
        const std::int64_t id = Q_Entidade->IsEmpty() ? 0 : Q_Entidade->FieldByName("ID_ENTIDADE")->AsInteger();
        const Variant representante =
            BuscaValor("KORVA_FIN.REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_ENTIDADE", Variant(id));
        if (representante.IsNull()) Recusa("Representante não cadastrado!", false, DBEdit3);
        Define("CODIGO_REPRESENTANTE", db::Value(representante.AsFloat()));
        Define("REPRESENTANTE", Q_Entidade->FieldByName("FANTASIA")->Value());
        // Comes after the fields are written, so the name is already in the record when the
        // message appears. The post handler makes the same check again.
        if (EntidadeAtiva(id) == 0)
            Recusa("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true,
                   nullptr);
    }
    // Runs even if the code was not altered, so leaving the field also fills the defaults once
    // both codes are present.
    Defaults();
}

void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* campo = MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE");
    // Unlike the representative, a customer code of 0 is looked up here; just a null one is
    // skipped.
    if (!campo->IsNull() && RegistroAlterado(MainTable)) {
        const std::int64_t codigo = campo->AsInteger();
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE")->SetAsInteger(codigo);
        Q_Entidade->Open();
        const std::int64_t id = Q_Entidade->IsEmpty() ? 0 : Q_Entidade->FieldByName("ID_ENTIDADE")->AsInteger();
        const Variant cliente = BuscaValor("KORVA_VEN.CLIENTE", "CODIGO_CLIENTE", "ID_ENTIDADE", Variant(id));
        if (cliente.IsNull()) Recusa("Cliente não cadastrado!", false, DBEdit1);
        Define("CODIGO_CLIENTE", db::Value(cliente.AsFloat()));
        Define("CLIENTE", Q_Entidade->FieldByName("FANTASIA")->Value());
        // Code 0 is left out of the inactive check, in line with the post handler, which takes 0
        // as no entity.
        if (codigo != 0 && EntidadeAtiva(id) == 0)
            Recusa("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", true,
                   nullptr);
    }
    Defaults();
}

void TF_LiberacaoPrecoDetalhe::Defaults() {
    // Both codes are needed, so whichever of the two fields is filled last starts the search. The
    // table comes before the condition because the conditions are searched by the table in the
    // record.
    if (MainTable->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull() ||
        MainTable->FieldByName("CODIGO_ENTIDADE_CLIENTE")->IsNull())
        return;
    BuscaTabelaPadrao();
    BuscaCondicaoPadrao();
}

void TF_LiberacaoPrecoDetalhe::BuscaTabelaPadrao() {
    const std::int64_t empresa = Chave("CODIGO_EMPRESA");
    const double descentralizada = lista_->TabelaDescentralizada() ? 1 : 0;
    // Key, number and description are written together so that the three keep naming the same
    // table.
    auto toma = [this](db::Query* q) {
        Define("SEQUENCIAL_TABELA_PRECO", q->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
        Define("NUMERO_TABELA", q->FieldByName("NUMERO_TABELA")->Value());
        Define("TABELA_PRECO", q->FieldByName("DESCRICAO")->Value());
    };
    auto cliente = NovaQuery(sql::Q_TabelasCliente);
    cliente->ParamByName("CODIGO_CLIENTE")->SetAsInteger(Chave("CODIGO_CLIENTE"));
    cliente->ParamByName("DESCENTRALIZADA")->SetAsFloat(descentralizada);
    cliente->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    cliente->Open();
    // The customer's table has priority. When the query returns several rows the first is taken,
    // and it replaces a table already in the record.
    if (!cliente->IsEmpty()) toma(cliente.get());
    // The representative's table is a fallback: a table number in the record, whether just found
    // or typed before, ends the search.
    if (!MainTable->FieldByName("NUMERO_TABELA")->IsNull() || Numero("CODIGO_REPRESENTANTE") == 0) return;
    auto representante = NovaQuery(sql::Q_TabelasRepresentante);
    representante->ParamByName("CODIGO_REPRESENTANTE")->SetAsInteger(Chave("CODIGO_REPRESENTANTE"));
    representante->ParamByName("DESCENTRALIZADA")->SetAsFloat(descentralizada);
    representante->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    representante->Open();
    // Used only when the representative has exactly one table. With a qtde_tabela of 2 the choice
    // would be arbitrary, so the table is left for the user.
    if (!representante->IsEmpty() && representante->FieldByName("qtde_tabela")->AsFloat() == 1)
        toma(representante.get());
}

void TF_LiberacaoPrecoDetalhe::BuscaCondicaoPadrao() {
    // The same query serves two questions: with 0 it asks for all conditions of the customer on
    // the table, with 1 for the main one. Customer and table are read from the record at each
    // call.
    auto lista = [this](int soPrincipal) {
        auto q = NovaQuery(sql::Q_CondicoesCliente);
        q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(Chave("CODIGO_CLIENTE"));
        q->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(Chave("SEQUENCIAL_TABELA_PRECO"));
        q->ParamByName("SO_PRINCIPAL")->SetAsFloat(soPrincipal);
        q->Open();
        return q;
    };
    auto toma = [this](db::Query* q) {
        const std::string codigo = q->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString();
        Define("CODIGO_CONDICAO_PAGAMENTO", db::Value(codigo));
        Define("CONDICAO_PAGAMENTO", q->FieldByName("DESCRICAO")->Value());
        // The query gives the condition's code, but the release stores its key too, so that is
        // looked up. If there is none, the key becomes null and does not keep a former condition's
        // value.
        const Variant seq = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                       "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo));
        Define("SEQUENCIAL_CONDICAO_PAGAMENTO", seq.IsNull() ? db::Value() : db::Value(seq.AsFloat()));
    };
    auto todas = lista(0);
    // A single condition is taken whether or not it is the main one. With three, the main one is
    // taken; with three and no main one, the record stays as it is.
    if (todas->RecordCount() == 1) {
        toma(todas.get());
        return;
    }
    auto principal = lista(1);
    if (!principal->IsEmpty()) toma(principal.get());
}

// ---- table, condition, product, date, quantity and price ---------------------------------

void TF_LiberacaoPrecoDetalhe::VariacaoUnidade(bool varia) {
    // Outside an edit nothing is written, so viewing a release leaves it untouched.
    if (!EmEdicao()) return;
    MainTable->FieldByName("VARIACAO_UNIDADE_VENDIDA")->SetAsFloat(varia ? 1 : 0);
    // Without variation a quantity has no meaning, and the save demands one only when the flag is
    // 1.
    if (!varia) MainTable->FieldByName("PESO_MINIMO_LIBERACAO")->Clear();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string numero = MainTable->FieldByName("NUMERO_TABELA")->AsString();
    // An empty number, 0 or an unaltered record needs no search and leaves the condition controls
    // as they are.
    if (numero.empty() || numero == "0" || !RegistroAlterado(MainTable)) return;
    // This is the query the post handler uses, with the same three parameters, so a number
    // accepted here is looked up by the same rule at the save.
    auto q = NovaQuery(U_LiberacaoPreco_sql::Q_TabelaPorNumero);
    q->ParamByName("NUMERO_TABELA")->SetAsInteger(Chave("NUMERO_TABELA"));
    q->ParamByName("DESCENTRALIZADA")->SetAsFloat(lista_->TabelaDescentralizada() ? 1 : 0);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(Chave("CODIGO_EMPRESA"));
    q->Open();
    if (q->IsEmpty()) Recusa("Tabela de preço não cadastrada!", false, DBEdit5);
    Define("SEQUENCIAL_TABELA_PRECO", q->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
    Define("TABELA_PRECO", q->FieldByName("DESCRICAO")->Value());
    if (q->FieldByName("TIPO_PRECO")->AsString() == "UN") {
        // A unit table takes any condition: none is kept.
        for (const char* campo : {"CODIGO_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            Define(campo, db::Value());
        // The read-only state is more than display: PreencheDadosPedido reads it to decide whether
        // the order's condition may be copied.
        DBEdit6->SetReadOnly(true);
        DBEdit6->SetColor(ui::clMenu);
        SpeedButton4->SetEnabled(false);
        CondicaoAtiva = false;
    } else {
        DBEdit6->SetReadOnly(false);
        DBEdit6->SetColor(ui::clWindow);
        SpeedButton4->SetEnabled(true);
        CondicaoAtiva = true;
    }
    // The flag comes from the table, and the price lookups read it from the record to decide
    // whether the quantity is sent.
    VariacaoUnidade(q->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsFloat() == 1);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    db::Field* codigo = MainTable->FieldByName("CODIGO_CONDICAO_PAGAMENTO");
    // An emptied code is stored as null and ends here without the validity check below; the save
    // checks the condition again.
    if (codigo->IsNull() || codigo->AsString().empty()) {
        if (EmEdicao()) codigo->Clear();
        return;
    }
    // Code "0" skips the search for key and description but still goes through the check that
    // follows.
    if (codigo->AsString() != "0" && RegistroAlterado(MainTable)) {
        const Variant seq = BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
                                       "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo->AsString()));
        const Variant descricao =
            BuscaValor("KORVA_VEN.CONDICAO_PAGAMENTO", "DESCRICAO", "CODIGO_CONDICAO_PAGAMENTO", Variant(codigo->AsString()));
        // An unknown code gives a null key, which reads as 0 in the check below, so it is judged
        // there with no message of its own.
        Define("SEQUENCIAL_CONDICAO_PAGAMENTO", seq.IsNull() ? db::Value() : db::Value(seq.AsFloat()));
        Define("CONDICAO_PAGAMENTO", descricao.IsNull() ? db::Value() : db::Value(descricao.AsString()));
    }
    if (!liberacao::CondicaoValida(Chave("CODIGO_CLIENTE"), Chave("SEQUENCIAL_TABELA_PRECO"),
                                   Chave("SEQUENCIAL_CONDICAO_PAGAMENTO"))) {
        // Recusa is not used here because it does not come back: the three condition fields must
        // be emptied between the message and the abort.
        ui::MessageDlg("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !", ui::mtWarning,
                       {ui::mbOK});
        for (const char* campo : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
            Define(campo, db::Value());
        core::Abort();
    }
}

void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const std::string codigo = MainTable->FieldByName("CODIGO_PRODUTO")->AsString();
    // An empty code skips the lookup, yet the price is still fetched below with the product key in
    // the record.
    if (!codigo.empty()) {
        const Variant seq = BuscaValor("KORVA_MAT.PRODUTO", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", Variant(codigo));
        if (seq.IsNull()) Recusa("Produto não cadastrado!", false, DBEdit2);
        Define("SEQUENCIAL_PRODUTO", db::Value(seq.AsFloat()));
        const Variant descricao = BuscaValor("KORVA_MAT.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", Variant(codigo));
        Define("PRODUTO", descricao.IsNull() ? db::Value() : db::Value(descricao.AsString()));
    }
    // A new product means another table price, and the date's exit handler is the one that fetches
    // it.
    DBDateEdit1Exit(DBDateEdit1);
}

void TF_LiberacaoPrecoDetalhe::DBDateEdit1Exit(ui::Component*) {
    // Only a new release takes its price from here. For a saved one the post handler fetches it
    // again if the product or the table changed.
    if (!MainTable || MainTable->State() != db::DataSetState::Insert) return;
    const bool variacao = Numero("VARIACAO_UNIDADE_VENDIDA") == 1;
    // Table, product and condition must already be in the record, as their keys are read from it.
    // When the table has no price, the three fields keep their values.
    if (auto preco = liberacao::BuscaPrecoTabela(Chave("SEQUENCIAL_TABELA_PRECO"), Chave("SEQUENCIAL_PRODUTO"),
                                                 Chave("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                                 variacao ? Numero("PESO_MINIMO_LIBERACAO") : 0)) {
        Define("PRECO_ANTERIOR", db::Value(preco->preco));
        Define("PRECO_CUSTO_ANTERIOR", db::Value(preco->custo));
        Define("VENDA_LIBERADA", db::Value(preco->vendaLiberada));
    }
}

// The price may depend on the quantity, so leaving this field fetches it again.
void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(ui::Component*) { DBDateEdit1Exit(DBDateEdit1); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const double anterior = Numero("PRECO_ANTERIOR"), liberado = Numero("PRECO_LIBERADO");
    // An equal or higher price needs no band. For example, 50.00 released at 48.00 is a reduction
    // of 4 percent or 2.00 in money; released at 52.00 it ends here without reading the bands.
    if (!(anterior > liberado)) return;
    // Only a warning here: the save decides.
    const auto avaliacao =
        liberacao::AvaliaFaixas(liberacao::FaixasDoUsuario(), anterior, liberado, liberacao::PermiteForaFaixa());
    if (!avaliacao.permitida) ui::MessageDlg(avaliacao.mensagem, ui::mtWarning, {ui::mbOK});
}

// ---- from an order item -------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::PreencheDadosPedido() {
    // front() needs at least one entry, which FormShow has tested. Entries after the first are not
    // read.
    const TLiberacaoTelaPedido& p = vLiberacaoTelaPedido.front();
    // On a saved release just the released price is taken from the order; the rest stays as
    // stored.
    if (MainTable->State() != db::DataSetState::Insert) {
        Define("PRECO_LIBERADO", db::Value(p.PRECO_LIBERADO));
    } else {
        // The company goes first, because the default table and the table number are searched
        // within the record's company.
        Define("CODIGO_EMPRESA", db::Value(p.CODIGO_EMPRESA));
        Define("CODIGO_ENTIDADE_REPRESENTANTE", db::Value(p.CODIGO_REPRESENTANTE));
        // Values set by code do not pass through the fields, so each exit handler is called by
        // hand right after its code is written. The order follows their needs: with the customer
        // the defaults are found, the table is then replaced by the order's, and the product comes
        // after the table whose price it needs.
        DBEdit3Exit(DBEdit3);
        Define("CODIGO_ENTIDADE_CLIENTE", db::Value(p.CODIGO_CLIENTE));
        DBEdit1Exit(DBEdit1);
        Define("NUMERO_TABELA", db::Value(p.NUMERO_TABELA));
        DBEdit5Exit(DBEdit5);
        Define("CODIGO_PRODUTO", db::Value(p.CODIGO_PRODUTO));
        DBEdit2Exit(DBEdit2);
        // Written after the product's handler, so the order's values replace the table price that
        // handler may have fetched.
        Define("PRECO_ANTERIOR", db::Value(p.PRECO_ANTERIOR));
        Define("PRECO_LIBERADO", db::Value(p.PRECO_LIBERADO));
        Define("DATA_VENCIMENTO", db::Value(p.DATA));
        Define("COMISSAO", db::Value(p.COMISSAO));
        Define("ALTERA_COMISSAO", db::Value(p.ALTERA_COMISSAO));
        Define("PRECO_CUSTO_ANTERIOR", db::Value(p.PRECO_CUSTO_ANTERIOR));
        Define("PRECO_CUSTO_LIBERADO", db::Value(p.PRECO_CUSTO_LIBERADO));
        Define("ALTERA_PRECO_CUSTO", db::Value(p.ALTERA_PRECO_CUSTO));
        Define("VENDA_LIBERADA", db::Value(p.VENDA_LIBERADA));
        Define("LIBERADO_PRECO_FORA_ALCADA", db::Value(p.LIBERADO_PRECO_FORA_ALCADA));
        // Null means that the release does not come from an item. FormShow tests this field for a
        // non-zero value to make such a release view-only in the visible list.
        Define("SEQUENCIAL_ITEM_PEDIDO", p.SEQUENCIAL_ITEM_PEDIDO == 0 ? db::Value() : db::Value(p.SEQUENCIAL_ITEM_PEDIDO));
        // The condition field is read-only after a table of type "UN", which keeps no condition,
        // so the order's condition is copied just for the other tables.
        if (!DBEdit6->ReadOnly()) {
            Define("SEQUENCIAL_CONDICAO_PAGAMENTO", db::Value(p.SEQUENCIAL_CONDICAO_PAGAMENTO));
            Define("CODIGO_CONDICAO_PAGAMENTO", db::Value(p.CODIGO_CONDICAO_PAGAMENTO));
            DBEdit6Exit(DBEdit6);
        }
        // Fetches again now that the condition is in place. If the table has a price, it replaces
        // PRECO_ANTERIOR, PRECO_CUSTO_ANTERIOR and VENDA_LIBERADA copied from the order; if not,
        // the order's values stay.
        DBDateEdit1Exit(DBDateEdit1);
        Define("PESO_MINIMO_LIBERACAO", db::Value(p.PESO_MINIMO_LIBERACAO));
        // The quantity is written after the table's handler, which may clear it, and then the
        // price is fetched once more for that quantity.
        DBEdit9Exit(DBEdit9);
        // Comes last, so the warning compares the final previous price with the released one.
        DBEdit4Exit(DBEdit4);
        // The form is tied to this one item, so starting another release is switched off; FormShow
        // switches it on again.
        B_Novo->SetEnabled(false);
        Novo1->SetEnabled(false);
    }
    // Who, what and from when come from the order: only the price, the flags, the
    // commission and the cost are the user's.
    for (ui::WinControl* c : std::initializer_list<ui::WinControl*>{DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9,
                                                                   DBEdit4, DBDateEdit1}) {
        c->SetEnabled(false);
        // The released price keeps its colour because it is enabled again just below.
        if (c != DBEdit4) c->SetColor(ui::clBtnFace);
    }
    DBChk_VendaLiberada->SetEnabled(false);
    lblPrecoLiberado->SetEnabled(true);
    DBEdit4->SetEnabled(true);
    DBChk_VendaLiberada->SetEnabled(true);
    // Disabled buttons also stop the keyboard search, since TeclaPesquisa tests the button's
    // state.
    for (ui::SpeedButton* b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->SetEnabled(false);
}

// ---- searches -----------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != 114) return;
    // Pairs each code field with its search button, so that the key does the same as a click. A
    // field that is not listed, or whose button is disabled, gets no search.
    const std::pair<ui::Component*, ui::SpeedButton*> botoes[] = {
        {DBEdit3, SpeedButton2}, {DBEdit1, SpeedButton8}, {DBEdit5, SpeedButton3},
        {DBEdit6, SpeedButton4}, {DBEdit2, SpeedButton1}};
    for (auto [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled()) {
            botao->Click();
            return;
        }
}

void TF_LiberacaoPrecoDetalhe::Pesquisa(ui::DBEdit* edit, const std::string& titulo, const std::vector<std::string>& texto,
                                        const std::vector<std::pair<std::string, Variant>>& codigos, int resultado,
                                        int operador, int coluna, const char* campo) {
    // The focus goes to the field before the record is tested, so it moves even when no search
    // follows.
    if (edit->CanFocus()) edit->SetFocus();
    if (!MainTable || !MainTable->Active()) return;
    PesquisaGlobal5().SetCaption(titulo);
    std::string linha;
    // The pieces are joined without a separator, so each must bring its own space or line break.
    for (const std::string& l : texto) linha += l;
    const Variant v = PesquisaComCodigos(linha, codigos, resultado, coluna, operador);
    // No choice leaves the record untouched and does not run the exit handler.
    if (v.IsNull() || v.IsEmpty()) return;
    Define(campo, db::Value(v.AsString()));
    // The chosen code is treated as if typed: the exit handler finds key and description, applies
    // the defaults and may refuse it.
    if (edit->OnExit) edit->OnExit(edit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(ui::Component*) {
    Pesquisa(DBEdit3, "Pesquisa Representantes", sql::PesquisaRepresentantes, {}, 1, 3, 2,
             "CODIGO_ENTIDADE_REPRESENTANTE");
}

void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(ui::Component*) {
    // Without a representative yet, every customer is offered.
    const std::int64_t representante = MainTable ? Chave("CODIGO_REPRESENTANTE") : 0;
    Pesquisa(DBEdit1, "Pesquisa Clientes", sql::PesquisaClientes, {{"CODIGO_REPRESENTANTE", Variant(representante)}}, 1,
             3, 2, "CODIGO_ENTIDADE_CLIENTE");
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(ui::Component*) {
    const std::int64_t representante = MainTable ? Chave("CODIGO_REPRESENTANTE") : 0;
    // A copy is taken because the company's part may be appended, and the shared text must stay as
    // it is for the next search.
    std::vector<std::string> texto = sql::PesquisaTabelas;
    std::vector<std::pair<std::string, Variant>> codigos{{"CODIGO_REPRESENTANTE", Variant(representante)}};
    if (lista_->TabelaDescentralizada()) {
        texto.insert(texto.end(), sql::PesquisaTabelasDaEmpresa.begin(), sql::PesquisaTabelasDaEmpresa.end());
        // The added text and its parameter go together: the company is passed only when the part
        // for it is in the query.
        codigos.emplace_back("CODIGO_EMPRESA", Variant(lista_->EmpresaSelecionada()));
    }
    Pesquisa(DBEdit5, "Pesquisa Tabela de Preços", texto, codigos, 1, 3, 1, "NUMERO_TABELA");
}

void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(ui::Component*) {
    const std::int64_t cliente = MainTable ? Chave("CODIGO_CLIENTE") : 0;
    const std::int64_t tabela = MainTable ? Chave("SEQUENCIAL_TABELA_PRECO") : 0;
    // Customer and table are the same two keys that DBEdit6Exit uses to check the chosen
    // condition.
    Pesquisa(DBEdit6, "Pesquisa Condições de Pagamento", sql::PesquisaCondicoes,
             {{"CODIGO_CLIENTE", Variant(cliente)}, {"SEQUENCIAL_TABELA_PRECO", Variant(tabela)}}, 2, 3, 1,
             "CODIGO_CONDICAO_PAGAMENTO");
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(ui::Component*) {
    // The table's key goes to the search; without a record or a table it is sent as 0.
    const std::int64_t tabela = MainTable ? Chave("SEQUENCIAL_TABELA_PRECO") : 0;
    Pesquisa(DBEdit2, "Pesquisa Produtos", sql::PesquisaProdutos, {{"SEQUENCIAL_TABELA_PRECO", Variant(tabela)}}, 1, 1, 2,
             "CODIGO_PRODUTO");
}
