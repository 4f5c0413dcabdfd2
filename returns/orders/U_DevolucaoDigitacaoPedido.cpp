/*
 * Runs the window in which a clerk completes the order of a goods return: header fields on top,
 * the returned products in a grid below. The header lives in the record passed to the constructor,
 * and its controls write to that dataset, so a value must be in the dataset before the exit checks
 * look at it. Leaving a field, or picking from a search, validates the code and fills what depends
 * on it; a refusal raises an abort that also stops whatever save or load was under way. The header
 * is saved before items are written in the database, and the item list is then read again from
 * there. A changed item is checked before its post and written right after it. Closing removes an
 * order left without items or, once confirmed, with unpriced ones, and after a final save creates
 * the load list.
 */
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"

#include <cmath>
#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Dialogs.h"
#include "returns/orders/CabecalhoDevolucao.sql.h"
#include "returns/orders/ItensDevolucao.sql.h"
#include "returns/orders/PedidoDevolucao.sql.h"
#include "returns/orders/PesquisaDevolucao.sql.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.sql.h"
#include "returns/wizard/U_AprovacaoTituloPagarDetalhe.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"
#include "shell/Variant.h"

TF_DevolucaoDigitacaoPedido* F_DevolucaoDigitacaoPedido = nullptr;

namespace {

namespace sqli = ItensDevolucao_sql;
namespace sqlj = U_DevolucaoDigitacaoPedido_sql;

using devolucao::Inteiro;
using devolucao::Texto;

// Takes the first column of the first row as the count. No row at all counts as 0, so the
// statement need not be an aggregate.
std::int64_t Conta(const std::vector<std::string>& sql, const char* param, const db::Value& valor) {
    auto q = NovaQuery(sql);
    q->ParamByName(param)->SetValue(valor);
    q->Open();
    return q->IsEmpty() ? 0 : Inteiro(q->Fields(0)->Value());
}

// Fields may be written in these two states. Methods that can also meet a browsed order ask this
// before they set or clear a field, or before they post.
bool EmEdicao(db::DataSet* d) {
    return d->State() == db::DataSetState::Insert || d->State() == db::DataSetState::Edit;
}

// The empty record and return a window of the whole tree opens over.
struct Vazio {
    // Must stay declared before registro: the record is built on a reference to this context, and
    // members are destroyed in reverse order, so the record goes first.
    devolucao::TContextoDevolucao contexto;
    std::unique_ptr<devolucao::TPedidoDevolucao> registro;
};

}  // namespace

// Keeps references to the record and the return, so both must outlive the window. It wires the
// controls and opens nothing; the data is read in FormShow.
TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(ui::Component* AOwner,
                                                         devolucao::TPedidoDevolucao& registro,
                                                         const devolucao::TContextoDevolucao& contexto)
    : TF_DetailGrid2(AOwner), registro_(registro), contexto_(contexto) {
    // Comes first because the lines below use the controls and queries it creates.
    CriaComponentes(this);
    for (ui::DBEdit* e : {dbEmpresa, dbRegiao, dbEquipeVenda, dbRepresentante, dbCliente, dbCategoria, dbTabelaPreco,
                          dbCondicao, dbEspecie, dbSecao})
        e->SetDataSource(registro_.DS_Pedido);
    for (ui::DBText* t : {txtRazaoSocial, txtNumeroPedido, txtEmissao, txtRegiao, txtEquipe, txtRepresentante,
                          txtCliente, txtCategoria, txtTabela, txtCondicao, txtEspecie, txtSecao})
        t->SetDataSource(registro_.DS_Pedido);
    for (ui::DBEdit* e : {dbDescontoPromocional, dbDescontoEspecial, dbDescontoFinanceiro})
        e->SetDataSource(registro_.DS_Pedido);
    dbDataEntrega->SetDataSource(registro_.DS_Pedido);
    Q_Credito_Cliente->SQL().SetText(Texto(CabecalhoDevolucao_sql::Q_Credito_Cliente));
    // The query is reopened for another client, so the display formats are set again at every open
    // instead of once here.
    Q_Credito_Cliente->AfterOpen = [](db::DataSet* d) {
        for (const char* c : {"LIMITE_PEDIDO", "LIMITE_CREDITO", "LIMITE_DEBITO", "SALDO"})
            d->FieldByName(c)->SetDisplayFormat("#,###,###,##0.00");
    };
    mmObservacao->SetDataSource(registro_.DS_Pedido);
    mmObservacaoNota->SetDataSource(registro_.DS_Pedido);
    Q_Item_Pedido->SQL().SetText(Texto(sqli::Q_Item_Pedido));
    Q_Peso->SQL().SetText(Texto(sqli::Q_Peso));
    // With cached updates a post or delete in the grid changes memory alone. The database is
    // written when GravaItens or ExcluiItem calls ApplyUpdates inside a transaction.
    Q_Item_Pedido->SetCachedUpdates(true);
    // There are statements for changing and deleting but none for inserting, because
    // ItemBeforeInsert refuses new rows.
    UPD_Item_Pedido->ModifySQL().SetText(Texto(sqli::UPD_Item_Pedido_ModifySQL));
    UPD_Item_Pedido->DeleteSQL().SetText(Texto(sqli::UPD_Item_Pedido_DeleteSQL));
    Q_Item_Pedido->BeforeInsert = [this](db::DataSet* d) { ItemBeforeInsert(d); };
    // These two handlers frame a save: the first checks and completes the row and can stop the
    // post by aborting, the second writes the posted row to the database and reloads the list.
    Q_Item_Pedido->BeforePost = [this](db::DataSet* d) { ItemBeforePost(d); };
    Q_Item_Pedido->AfterPost = [this](db::DataSet* d) { ItemAfterPost(d); };
    Q_Item_Pedido->AfterOpen = [](db::DataSet* d) {
        for (const char* c : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"}) d->FieldByName(c)->SetDisplayFormat(",0.00");
    };
    Q_Peso->AfterOpen = [](db::DataSet* d) { d->FieldByName("PESO")->SetDisplayFormat(",0.000"); };
    FirstTabField = dbEmpresa;
    OnShow = [this](ui::Component* s) { FormShow(s); };
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
}

// Builds a window over a record and a return that hold no data. Both are created once and kept in
// a static until the program ends, because the window holds references to them; windows made here
// therefore share one record.
TF_DevolucaoDigitacaoPedido* TF_DevolucaoDigitacaoPedido::Exemplo(ui::Component* AOwner) {
    static Vazio vazio;
    if (!vazio.registro) vazio.registro = std::make_unique<devolucao::TPedidoDevolucao>(nullptr, vazio.contexto);
    return new TF_DevolucaoDigitacaoPedido(AOwner, *vazio.registro, vazio.contexto);
}

// Gives 0 while the order's dataset is closed, and the item, weight and credit queries are then
// opened with key 0. It reads the current row, so after B_NovoClick it follows the new order.
std::int64_t TF_DevolucaoDigitacaoPedido::Chave() const {
    return Pedido()->Active() ? Pedido()->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger() : 0;
}

// Prepares the window for the order in the record. B_NovoClick runs it again for the next order in
// the same window, so whatever depends on the order has to be reset here, not in the constructor.
// The company parameters are read first because the steps below use them.
void TF_DevolucaoDigitacaoPedido::FormShow(ui::Component* Sender) {
    // While this is true, cbDataEntregaClick leaves the focus alone, so setting the check box
    // below cannot move it.
    mostrando_ = true;
    TF_DetailGrid2::FormShow(Sender);
    auto p = NovaQuery(sqlj::ParametrosEmpresa);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    p->Open();
    vFiltroCategoriaVenda = int(p->FieldByName("FILTRO_CATEGORIA_PEDIDO")->AsInteger());
    vFiltro_digitacao_pedido = core::Trim(p->FieldByName("FILTRO_DIGITACAO_PEDIDO")->AsString());
    tabela_preco_descentralizada = int(p->FieldByName("TABELA_PRECO_DESCENTRALIZADA")->AsInteger());
    const bool criterio = p->FieldByName("HABILITA_CRITERIO_FATURAMENTO")->AsInteger() == 1;
    // "E" shows the sales team; every other value, a blank one included, shows the sales region.
    pnlEquipe->SetVisible(vFiltro_digitacao_pedido == "E");
    pnlRegiao->SetVisible(!pnlEquipe->Visible());
    // A limit of 0 or less means no limit, as ItemBeforePost tests for a positive one.
    LimiteItensPedido = int(Inteiro(LeConfiguracao("LIMITE_ITENS_PEDIDO").ToValue()));

    db::Query* pedido = Pedido();
    const bool ativo = pedido->Active();
    // An existing order has to be in Edit before the window is shown. One that is merely browsed
    // is handled like a new one: the date box starts unticked, the discount page is hidden and the
    // payment condition is free.
    const bool existente = ativo && pedido->State() == db::DataSetState::Edit;
    // An existing order shows its delivery date and its discounts; a new one gets its
    // discount page when the agent is known.
    cbDataEntrega->SetChecked(existente && !pedido->FieldByName("DATA_ENTREGA")->IsNull());
    // With the box unticked this also clears a delivery date that a new order already carries.
    AplicaDataEntrega(false);
    if (existente) Visualiza_Descontos();
    else tsDescontos->SetTabVisible(false);

    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    Q_VerificaPermissao->Open();
    // This right decides several things: 0 restricts the region field to the user's own regions,
    // and 1 lets the user change the payment condition of an existing order.
    visualizarPedidos_ = int(Q_VerificaPermissao->FieldByName("VISUALIZAR_PEDIDOS")->AsInteger());

    // With no open order the client is null, and the queries below still run with it.
    const db::Value cliente = ativo ? pedido->FieldByName("CODIGO_CLIENTE")->Value() : db::Value();
    // Held as 1 or 0 and not as a bool because it also goes to the species search as its
    // DO_CLIENTE parameter.
    especie_pagamento_cliente = Conta(sqlj::EspeciesDoCliente, "CODIGO_CLIENTE", cliente) > 0 ? 1 : 0;
    const bool temSecao = Conta(sqlj::TemSecao, "CODIGO_CLIENTE", cliente) > 0;
    pnlSecao->SetVisible(ativo && EmEdicao(pedido) && temSecao);
    // The client's own table is kept: the clerk cannot choose another.
    HabilitaTabela(!(ativo && !pedido->FieldByName("TABELA_CLIENTE")->IsNull()) &&
                   !(ativo && pedido->State() == db::DataSetState::Insert && temSecao));
    // A new order leaves the condition open to everybody; for an existing one the user needs the
    // right at exactly 1. Disabling the button also blocks F3, since Pesquisa refuses a field
    // whose button is off.
    const bool condicao = !existente || visualizarPedidos_ == 1;
    dbCondicao->SetReadOnly(!condicao);
    dbCondicao->SetColor(condicao ? ui::clWindow : ui::clBtnFace);
    B_Condicao->SetEnabled(condicao);
    AbreCredito();

    // The checks before a post read these copies and not the window, so they are refreshed at
    // every show. HabilitaTabela looks after the price table flag by itself.
    registro_.editor.filtroDigitacao = vFiltro_digitacao_pedido;
    registro_.editor.especiePagamentoCliente = especie_pagamento_cliente;
    registro_.editor.visualizarPedidos = visualizarPedidos_;

    PageControl1->SetActivePage(tsProdutos);
    // The three billing columns are shown when the company works with
    // HABILITA_CRITERIO_FATURAMENTO at 1. Hiding them shifts the visible positions, which is why
    // VisivelDe exists.
    for (ui::GridColumn* c : {colUnidadeFaturamento, colQuantidadeFaturamento, colUnitarioFaturamento})
        c->SetVisible(criterio);
    b_devolucao->SetVisible(Historico_Pedido);
    b_devolucao->SetEnabled(Historico_Pedido);
    // Needs the typing filter read above and the order's state, so it cannot move up before the
    // parameters.
    AgenteDoUsuario();
    AbreItens();
    mostrando_ = false;
    if (dbEmpresa->CanFocus()) dbEmpresa->SetFocus();
}

// Opens the title detail for the order of the history row, taken from MainTable and not from the
// order being edited. A null key is passed as 0.
void TF_DevolucaoDigitacaoPedido::b_devolucaoClick(ui::Component*) {
    if (!Historico_Pedido || !MainTable || !MainTable->Active()) return;
    db::Field* pedido = MainTable->FieldByName("SEQUENCIAL_PEDIDO");
    std::unique_ptr<TF_AprovacaoTituloPagarDetalhe> detalhe(new TF_AprovacaoTituloPagarDetalhe(
        this, {TituloHistorico, EmpresaAtual().AsInteger(), pedido->IsNull() ? 0 : pedido->AsInteger()}));
    // Set before ShowModal so that the dialog has it when it appears.
    detalhe->titulo_historico = true;
    detalhe->ShowModal();
}

// Finds out whether the user is a sales agent and sets the agent field to match. Under filter "E"
// an agent's new order starts with the agent's own code and sales form. For a user who is no
// agent, a new order starts without one. An existing order keeps its agent in both cases.
void TF_DevolucaoDigitacaoPedido::AgenteDoUsuario() {
    auto a = NovaQuery(CabecalhoDevolucao_sql::AgenteDoUsuario);
    a->Open();
    vRepresentanteDigitando = !a->IsEmpty();
    vCodigoRepresentanteConectado = vRepresentanteDigitando ? a->FieldByName("CODIGO_REPRESENTANTE")->AsInteger() : 0;
    vTipoRepresentante = vRepresentanteDigitando ? core::Trim(a->FieldByName("TIPO_AGENTE")->AsString()) : "";
    db::Query* p = Pedido();
    const bool novo = p->Active() && p->State() == db::DataSetState::Insert;
    bool livre = true;
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == "E") {
        if (novo)
            for (const char* c : {"CODIGO_REPRESENTANTE", "CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE",
                                  "FORMA_PEDIDO"})
                p->FieldByName(c)->SetValue(a->FieldByName(c)->Value());
        // Agents of type "S" or "G" may type for another agent; an agent of any other type is held
        // to the code filled in above. Under another filter the field stays free.
        livre = vTipoRepresentante == "S" || vTipoRepresentante == "G";
    } else if (!vRepresentanteDigitando && novo) {
        for (const char* c : {"CODIGO_REPRESENTANTE", "CODIGO_ENTIDADE_REPRESENTANTE", "NOME_FANTASIA_REPRESENTANTE"})
            p->FieldByName(c)->Clear();
    }
    dbRepresentante->SetReadOnly(!livre);
    dbRepresentante->SetColor(livre ? ui::clWindow : ui::clBtnFace);
    // Locking the button closes the F3 search as well, so a locked agent cannot be replaced by
    // that way.
    B_Representante->SetEnabled(livre);
}

// Makes the date field follow the check box. Unticking removes the date from the order, so a date
// can be stored only while the box is ticked. `foco` tells whether to move on to the next field,
// which a click does and FormShow does not.
void TF_DevolucaoDigitacaoPedido::AplicaDataEntrega(bool foco) {
    const bool marcada = cbDataEntrega->Checked();
    db::Query* p = Pedido();
    if (!marcada && p->Active() && EmEdicao(p) && !p->FieldByName("DATA_ENTREGA")->IsNull())
        p->FieldByName("DATA_ENTREGA")->Clear();
    dbDataEntrega->SetEnabled(marcada);
    dbDataEntrega->SetColor(marcada ? ui::clWindow : ui::clBtnFace);
    if (!foco) return;
    // A ticked box leads to the date. An unticked one leads to the agent on a new order and to the
    // category on an existing one.
    ui::WinControl* proximo = marcada ? static_cast<ui::WinControl*>(dbDataEntrega)
                              : p->Active() && p->State() == db::DataSetState::Insert
                                  ? static_cast<ui::WinControl*>(dbRepresentante)
                                  : static_cast<ui::WinControl*>(dbCategoria);
    if (proximo->CanFocus()) proximo->SetFocus();
}

void TF_DevolucaoDigitacaoPedido::cbDataEntregaClick(ui::Component*) { AplicaDataEntrega(!mostrando_); }

// Shows the discounts that the agent and client in the order allow, and zeroes those they do not.
// Take an order with a promotional discount of 5 and a financial one of 2: if only the financial
// one is granted, the promotional becomes 0 and the 2 stays. If none is granted, the page is
// hidden and both values stay. It must run again whenever the agent or the client changes.
void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos() {
    db::Query* p = Pedido();
    if (!p->Active()) return;
    auto d = NovaQuery(CabecalhoDevolucao_sql::Descontos);
    d->ParamByName("CODIGO_REPRESENTANTE")->SetValue(p->FieldByName("CODIGO_REPRESENTANTE")->Value());
    d->ParamByName("CODIGO_CLIENTE")->SetValue(p->FieldByName("CODIGO_CLIENTE")->Value());
    d->Open();
    const bool promocional = d->FieldByName("PROMOCIONAL")->AsInteger() == 1;
    const bool concedido = d->FieldByName("CONCEDIDO")->AsInteger() == 1;
    // The special discount needs both flags; one of them alone leaves it hidden.
    const bool especial = d->FieldByName("PERMITE_ESPECIAL")->AsInteger() == 1 && d->FieldByName("ESPECIAL")->AsInteger() == 1;
    const bool mostra = promocional || concedido || especial;
    tsDescontos->SetTabVisible(mostra);
    if (!mostra) return;  // the discounts stay as they are
    // Ties each right to its controls and to the column it clears. The financial discount is kept
    // in DESCONTO_DUPLICATA, so the names of control and column differ there.
    const struct {
        bool visivel;
        ui::Control* controles[3];
        const char* campo;
    } descontos[] = {
        {promocional, {lblDescontoPromocional, dbDescontoPromocional, lblPctPromocional}, "DESCONTO_PROMOCIONAL"},
        {concedido, {lblDescontoFinanceiro, dbDescontoFinanceiro, lblPctFinanceiro}, "DESCONTO_DUPLICATA"},
        {especial, {lblDescontoEspecial, dbDescontoEspecial, lblPctEspecial}, "DESCONTO_ESPECIAL"},
    };
    for (const auto& d2 : descontos) {
        for (ui::Control* c : d2.controles) c->SetVisible(d2.visivel);
        // A discount the clerk may not give is none.
        if (!d2.visivel && EmEdicao(p) && p->FieldByName(d2.campo)->AsFloat() != 0) p->FieldByName(d2.campo)->SetAsFloat(0);
    }
}

// Reloads the credit figures for the client now in the order. The query has to be closed before
// its parameters change, and with no open order it runs with a null client and key 0.
void TF_DevolucaoDigitacaoPedido::AbreCredito() {
    db::Query* p = Pedido();
    Q_Credito_Cliente->Close();
    Q_Credito_Cliente->ParamByName("CODIGO_CLIENTE")->SetValue(p->Active() ? p->FieldByName("CODIGO_CLIENTE")->Value()
                                                                            : db::Value());
    Q_Credito_Cliente->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Chave());
    Q_Credito_Cliente->Open();
}

// Keeps the field, its colour, its search button and the flag the post checks read in step.
// Changing one of them elsewhere would let the checks work from a state the clerk does not see.
void TF_DevolucaoDigitacaoPedido::HabilitaTabela(bool habilitada) {
    dbTabelaPreco->SetReadOnly(!habilitada);
    dbTabelaPreco->SetColor(habilitada ? ui::clWindow : ui::clBtnFace);
    B_TabelaPreco->SetEnabled(habilitada);
    registro_.editor.tabelaPrecoHabilitada = habilitada;
}

// Checks the header field being left and fills in what its code stands for. It tells the fields
// apart by the sender, and Pesquisa calls it directly after a choice. For most fields an empty
// code clears the description, an unchanged record skips the check, and a refused code puts the
// focus back and aborts.
void TF_DevolucaoDigitacaoPedido::CampoExit(ui::Component* Sender) {
    db::Query* p = Pedido();
    auto* edit = dynamic_cast<ui::DBEdit*>(Sender);
    if (!edit || !p->Active() || !EmEdicao(p)) return;
    namespace cab = CabecalhoDevolucao_sql;
    namespace reg = PedidoDevolucao_sql;
    // Read from the dataset and not from the text of the edit, so the typed value must have
    // reached the field by now.
    const db::Value codigo = p->FieldByName(edit->DataField())->Value();
    // Null and 0 both count as no code.
    const bool informado = !codigo.IsNull() && Inteiro(codigo) != 0;
    // The question is asked of the order's dataset, not of this one field.
    const bool alterado = RegistroAlterado(p);
    // What a statement finds goes into the fields of its columns; nothing found clears them.
    auto preenche = [&](const std::vector<std::string>& sql, std::vector<std::pair<const char*, db::Value>> params) {
        auto q = NovaQuery(sql);
        for (const auto& [nome, valor] : params) q->ParamByName(nome)->SetValue(valor);
        q->Open();
        // Columns are matched by name, and one that the order has no field for is skipped. The
        // column names of a statement therefore decide which fields of the order it changes.
        for (int i = 0; i < q->FieldCount(); ++i)
            if (db::Field* destino = p->FindField(q->Fields(i)->FieldName()))
                destino->SetValue(q->IsEmpty() ? db::Value() : q->Fields(i)->Value());
        return !q->IsEmpty();
    };
    // Reads the first row without testing for one, so a statement passed here has to return a row,
    // as a COUNT does.
    auto conta = [&](const std::vector<std::string>& s, std::vector<std::pair<const char*, db::Value>> params) {
        auto c = NovaQuery(s);
        for (const auto& [nome, valor] : params) c->ParamByName(nome)->SetValue(valor);
        c->Open();
        return Inteiro(c->Fields(0)->Value());
    };
    auto campo = [&](const char* nome) { return p->FieldByName(nome)->Value(); };
    // The abort leaves CampoExit by exception. The calls that follow a refusal below rely on this:
    // a refused code does not get its description.
    auto recusa = [&](const std::string& mensagem, ui::TMsgDlgType tipo) {
        ui::MessageDlg(mensagem, tipo, {ui::mbOK});
        if (edit->CanFocus()) edit->SetFocus();
        core::Abort();
    };

    if (edit == dbEmpresa) {
        preenche(cab::DescricaoEmpresa, {{"CODIGO", codigo}});
    } else if (edit == dbRegiao) {
        // Any right other than 0 accepts every region the description query finds. With 0 the code
        // must be one of the user's regions; when it is not, `preenche` has already cleared the
        // fields of its columns by the time the focus returns.
        if (visualizarPedidos_ != 0) {
            preenche(cab::DescricaoRegiao, {{"CODIGO", codigo}});
        } else if (!informado) {
            p->FieldByName("REGIAO_VENDA")->Clear();
        } else if (!preenche(cab::RegiaoDoUsuario, {{"CODIGO", codigo}})) {
            // Not one of the user's regions: the clerk stays to type another.
            if (edit->CanFocus()) edit->SetFocus();
            core::Abort();
        }
    } else if (edit == dbEquipeVenda) {
        if (!codigo.IsNull() && alterado) preenche(cab::DescricaoEquipe, {{"CODIGO", codigo}});
    } else if (edit == dbRepresentante) {
        // An empty or unchanged agent ends here, so the sales form and the discounts below are
        // renewed only for a code that may be new.
        if (!informado || !alterado) return;
        if (vFiltro_digitacao_pedido == "E") {
            // One of the agents the search by team offers.
            static const std::vector<std::string> daEquipe{"SELECT COUNT(*) N FROM (" +
                                                           Texto(PesquisaDevolucao_sql::PesquisaAgenteEquipe) +
                                                           ") X WHERE X.\"Código\" = :CODIGO"};
            // The search statement is used as a subquery, so a typed code passes by the same rule
            // as one picked from the list. A change to PesquisaAgenteEquipe therefore changes this
            // check too, and its "Código" column and team parameter must remain.
            if (conta(daEquipe, {{"CODIGO", codigo}, {"CODIGO_EQUIPE_VENDA", campo("CODIGO_EQUIPE_VENDA")}}) == 0) {
                ui::MessageDlg("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !",
                               ui::mtWarning, {ui::mbOK});
                // An agent typing its own orders is warned, not held in an edit it may not change.
                if (!vRepresentanteDigitando) {
                    if (edit->CanFocus()) edit->SetFocus();
                    core::Abort();
                }
            }
            preenche(cab::DescricaoRepresentante, {{"CODIGO", codigo}});
        } else if (vFiltro_digitacao_pedido == "R") {
            // Under the region filter the agent is named without being tested against a team.
            preenche(cab::DescricaoRepresentante, {{"CODIGO", codigo}});
        }
        {
            // The new agent brings its own sales form; when none is found the field becomes null,
            // so the previous agent's form does not stay behind.
            auto v = NovaQuery(reg::VendaPadrao);
            v->ParamByName("CODIGO_REPRESENTANTE")->SetValue(codigo);
            v->Open();
            p->FieldByName("FORMA_PEDIDO")->SetValue(v->IsEmpty() ? db::Value() : v->Fields(0)->Value());
        }
        // The rights depend on the agent as well as on the client.
        Visualiza_Descontos();
    } else if (edit == dbCliente) {
        // A null client finds no name, so the name fields are cleared and the checks of
        // ClienteExit are skipped.
        if (codigo.IsNull()) {
            preenche(cab::DescricaoCliente, {{"CODIGO", codigo}});
            return;
        }
        if (alterado) ClienteExit();
    } else if (edit == dbSecao) {
        if (!codigo.IsNull() && alterado)
            preenche(cab::SecaoDoCliente, {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")}, {"ID_SECAO_COMERCIAL", codigo}});
    } else if (edit == dbCategoria) {
        if (!informado) {
            p->FieldByName("DESCRICAO_CATEGORIA")->Clear();
            return;
        }
        if (!alterado) return;
        // The category is judged against the agent, client and company the order has at this
        // moment, so those fields should be settled first.
        if (conta(reg::CategoriaValida, {{"SEQUENCIAL_CATEGORIA_PEDIDO", codigo},
                                        {"FILTRO", db::Value(std::int64_t(vFiltroCategoriaVenda))},
                                        {"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")},
                                        {"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")},
                                        {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")},
                                        {"COM_EMPRESA", db::Value(std::int64_t(0))}}) == 0)
            recusa("Essa Categoria não pertence a este Cliente ou Representante!", ui::mtWarning);
        preenche(cab::DescricaoCategoria, {{"CODIGO", codigo}});
    } else if (edit == dbTabelaPreco) {
        if (!informado) {
            p->FieldByName("DESCRICAO_TABELA_PRECO")->Clear();
            return;
        }
        if (!alterado) return;
        // The table has to be one of the agent's, looked up with the company and its setting for
        // decentralized price tables.
        if (conta(reg::TabelaDoRepresentante,
                  {{"SEQUENCIAL_TABELA_PRECO", codigo},
                   {"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")},
                   {"DESCENTRALIZADA", db::Value(std::int64_t(tabela_preco_descentralizada))},
                   {"CODIGO_EMPRESA", campo("CODIGO_EMPRESA")}}) == 0)
            recusa("Essa Tabela de Preço não pertence a este Representante!", ui::mtError);
        preenche(cab::DescricaoTabela, {{"CODIGO", codigo}});
    } else if (edit == dbCondicao) {
        if (!informado) {
            p->FieldByName("DESCRICAO_CONDICAO_PAGAMENTO")->Clear();
            return;
        }
        // Unlike category, table and species, the condition is checked at each exit even when
        // nothing was altered.
        if (conta(reg::CondicaoDoCliente, {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")},
                                           {"SEQUENCIAL_CONDICAO_PAGAMENTO", codigo}}) == 0)
            recusa("Esta Condição de Pagamento não é autorizada para este Cliente!", ui::mtError);
        preenche(cab::DescricaoCondicao, {{"CODIGO", codigo}});
    } else if (edit == dbEspecie) {
        if (!informado) {
            p->FieldByName("DESCRICAO_ESPECIE_COBRANCA")->Clear();
            return;
        }
        if (!alterado) return;
        // A client with species of its own is limited to those; for any other client the agent's
        // species apply. The search uses the same flag, so both offer the same choice.
        if (especie_pagamento_cliente == 1) {
            if (conta(reg::EspecieDoCliente, {{"CODIGO_CLIENTE", campo("CODIGO_CLIENTE")}, {"ID_ESPECIE_COBRANCA", codigo}}) ==
                0)
                recusa("Essa Espécie de Pagamento não é autorizada para este Cliente!", ui::mtError);
        } else if (conta(reg::EspecieDoRepresentante,
                         {{"CODIGO_REPRESENTANTE", campo("CODIGO_REPRESENTANTE")}, {"ID_ESPECIE_COBRANCA", codigo}}) == 0) {
            recusa("Essa Espécie de Pagamento não é desse Representante!", ui::mtError);
        }
        preenche(cab::DescricaoEspecie, {{"CODIGO", codigo}});
    }
}

// Checks a changed client and derives what the order takes from it. Steps 2 to 4 can abort, and
// they come before anything but the name is derived. Steps 6 to 8 fill fields that are still null,
// so a table, condition or species already chosen is kept. The client's code is in the record from
// the start, and a refusal does not take it out.
void TF_DevolucaoDigitacaoPedido::ClienteExit() {
    db::Query* p = Pedido();
    namespace cab = CabecalhoDevolucao_sql;
    namespace reg = PedidoDevolucao_sql;
    const db::Value cliente = p->FieldByName("CODIGO_CLIENTE")->Value();
    // Returns the query open, for the caller to read. Where it may have found nothing, the caller
    // tests for that itself.
    auto abre = [](const std::vector<std::string>& sql, const char* param, const db::Value& valor) {
        auto q = NovaQuery(sql);
        q->ParamByName(param)->SetValue(valor);
        q->Open();
        return q;
    };
    auto erro = [this](const char* mensagem) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        if (dbCliente->CanFocus()) dbCliente->SetFocus();
        core::Abort();
    };
    // (1) The client and its name.
    {
        auto c = abre(cab::DescricaoCliente, "CODIGO", cliente);
        for (int i = 0; i < c->FieldCount(); ++i)
            if (db::Field* destino = p->FindField(c->Fields(i)->FieldName()))
                destino->SetValue(c->IsEmpty() ? db::Value() : c->Fields(i)->Value());
    }
    // (2) Another order of the client today.
    {
        auto q = NovaQuery(reg::PedidoNoMesmoDia);
        // The key of this order goes along with the client, so the statement can tell this order
        // from the others.
        q->ParamByName("CODIGO_CLIENTE")->SetValue(cliente);
        q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Chave());
        q->ParamByName("DATA_SERVIDOR")->SetAsDateTime(DataHoraServidor());
        q->Open();
        if (Inteiro(q->Fields(0)->Value()) > 0) {
            const std::string pergunta = "Já existe pedido para este Cliente nesta mesma data! Deseja continuar?";
            // A `confirma` set in the record answers in place of the message box, which lets the
            // question be answered without a window. Answering no aborts without the message and
            // the return of focus that `erro` gives.
            const bool segue = registro_.editor.confirma
                                   ? registro_.editor.confirma(pergunta)
                                   : ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) == ui::mrYes;
            if (!segue) core::Abort();
        }
    }
    // (3) Blocked; (4) of the order's agent.
    if (Inteiro(abre(reg::ClienteBloqueado, "CODIGO_CLIENTE", cliente)->Fields(0)->Value()) > 0)
        erro("Não é possível realizar esta operação com um Cliente Bloqueado!");
    // Without an agent there is nothing to compare, and the client is accepted as it is.
    if (!p->FieldByName("CODIGO_REPRESENTANTE")->IsNull()) {
        auto q = NovaQuery(reg::ClienteDoRepresentante);
        q->ParamByName("CODIGO_CLIENTE")->SetValue(cliente);
        q->ParamByName("CODIGO_REPRESENTANTE")->SetValue(p->FieldByName("CODIGO_REPRESENTANTE")->Value());
        q->Open();
        if (Inteiro(q->Fields(0)->Value()) == 0) erro("Esse Cliente não é desse Representante!");
    }
    // (5) The discounts and the situation of this client.
    Visualiza_Descontos();
    AbreCredito();
    // For a client with sections the price table is not taken from the client, and step 6 leaves
    // the table field as it was.
    const bool temSecao = Conta(sqlj::TemSecao, "CODIGO_CLIENTE", cliente) > 0;
    pnlSecao->SetVisible(temSecao);
    // (6) Without sections, the client's own table, which the clerk then keeps.
    if (!temSecao && p->FieldByName("SEQUENCIAL_TABELA_PRECO")->IsNull()) {
        auto t = abre(cab::TabelaDoCliente, "CODIGO_CLIENTE", cliente);
        if (!t->IsEmpty()) {
            p->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetValue(t->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
            p->FieldByName("DESCRICAO_TABELA_PRECO")->SetValue(t->FieldByName("DESCRICAO_TABELA_PRECO")->Value());
            // Marks the table as the client's own. FormShow finds this field filled when the order
            // is opened again and keeps the table locked.
            p->FieldByName("TABELA_CLIENTE")->SetValue(t->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
        }
        // A client with a table locks the field; one without leaves it to the clerk.
        HabilitaTabela(t->IsEmpty());
    }
    // (7) The only condition the client's situation allows.
    if (p->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->IsNull()) {
        auto c = abre(cab::CondicoesDoCliente, "CODIGO_CLIENTE", cliente);
        // Exactly one row is needed. With two or more the clerk has to choose, and with none the
        // condition stays null.
        if (c->RecordCount() == 1)
            for (const char* f : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO"})
                p->FieldByName(f)->SetValue(c->FieldByName(f)->Value());
    }
    // (8) The client's own species, and its default one.
    especie_pagamento_cliente = Conta(sqlj::EspeciesDoCliente, "CODIGO_CLIENTE", cliente) > 0 ? 1 : 0;
    // The post checks read the copy in the record, so it has to change together with the window's
    // own.
    registro_.editor.especiePagamentoCliente = especie_pagamento_cliente;
    if (p->FieldByName("ID_ESPECIE_COBRANCA")->IsNull() && especie_pagamento_cliente == 1) {
        auto e = abre(cab::EspeciePadraoDoCliente, "CODIGO_CLIENTE", cliente);
        // A default is taken when it is the single one found; otherwise the species stays null for
        // the clerk to fill.
        if (e->RecordCount() == 1)
            for (const char* f : {"ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA"})
                p->FieldByName(f)->SetValue(e->FieldByName(f)->Value());
    }
    // (9) On to the section, or the category.
    if (pnlSecao->Visible() && dbSecao->CanFocus()) dbSecao->SetFocus();
    else if (dbCategoria->CanFocus()) dbCategoria->SetFocus();
}

// Handles Enter on the species and F3 on any header edit. Key is set to 0 before acting, so the
// key is used up and not handled a second time.
void TF_DevolucaoDigitacaoPedido::CampoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Sender == dbEspecie && Key == ui::VK_RETURN) {
        Key = 0;  // the species is the last of the header: Enter brings the returned goods
        b_adicionaClick(Sender);
        return;
    }
    if (Key != ui::VK_F3) return;
    auto* edit = dynamic_cast<ui::DBEdit*>(Sender);
    if (!edit) return;
    Key = 0;
    Pesquisa(edit);
}

// Finds the edit that belongs to the clicked button. Pesquisa has the same pairs the other way
// round, so a new searchable field has to be entered in both tables.
void TF_DevolucaoDigitacaoPedido::PesquisaClick(ui::Component* Sender) {
    const std::pair<ui::Component*, ui::DBEdit*> botoes[] = {
        {B_Empresa, dbEmpresa},     {B_Regiao, dbRegiao},         {B_Equipe, dbEquipeVenda},
        {B_Representante, dbRepresentante}, {B_Cliente, dbCliente}, {B_Categoria, dbCategoria},
        {B_TabelaPreco, dbTabelaPreco}, {B_Condicao, dbCondicao}, {B_Especie, dbEspecie},
        {B_Secao, dbSecao},
    };
    for (const auto& [b, e] : botoes)
        if (b == Sender) Pesquisa(e);
}

// Chooses the statement and parameters for the field, lets the clerk pick a row, stores its code
// and runs the field's exit check. Cancelling changes nothing in the order.
void TF_DevolucaoDigitacaoPedido::Pesquisa(ui::DBEdit* edit) {
    db::Query* p = Pedido();
    if (!p->Active()) return;
    namespace pq = PesquisaDevolucao_sql;
    const std::pair<ui::DBEdit*, ui::SpeedButton*> botoes[] = {
        {dbEmpresa, B_Empresa},     {dbRegiao, B_Regiao},         {dbEquipeVenda, B_Equipe},
        {dbRepresentante, B_Representante}, {dbCliente, B_Cliente}, {dbCategoria, B_Categoria},
        {dbTabelaPreco, B_TabelaPreco}, {dbCondicao, B_Condicao}, {dbEspecie, B_Especie},
        {dbSecao, B_Secao},
    };
    for (const auto& [e, b] : botoes)
        if (e == edit && !b->Enabled()) return;  // a locked field has no search
    // The column's type goes with the value, so a null field still gives a typed parameter.
    auto v = [&](const char* campo) {
        db::Field* f = p->FieldByName(campo);
        return Variant::FromValue(f->Value(), f->DataType());
    };
    const Variant visualizar{std::int64_t(visualizarPedidos_)};
    const bool porRegiao = vFiltro_digitacao_pedido == "R";
    const std::vector<std::string>* sql = nullptr;
    std::vector<std::pair<std::string, Variant>> params;
    // These defaults serve the fields that set nothing else below. The call to Open takes them in
    // another order: resultado, campoInicial, operador.
    int resultado = 1, operador = 1, campoInicial = 2;
    if (edit == dbEmpresa) {
        sql = &pq::PesquisaEmpresa;
    } else if (edit == dbRegiao) {
        sql = &pq::PesquisaRegiao;
        params = {{"VISUALIZAR_PEDIDOS", visualizar}};
    } else if (edit == dbEquipeVenda) {
        sql = &pq::PesquisaEquipe;
    } else if (edit == dbRepresentante) {
        // Only filter "R" searches agents by region; every other value searches by team.
        if (porRegiao) {
            sql = &pq::PesquisaAgenteRegiao;
            params = {{"SEQUENCIAL_REGIAO_VENDA", v("SEQUENCIAL_REGIAO_VENDA")}, {"VISUALIZAR_PEDIDOS", visualizar}};
        } else {
            sql = &pq::PesquisaAgenteEquipe;
            params = {{"CODIGO_EQUIPE_VENDA", v("CODIGO_EQUIPE_VENDA")}};
        }
    } else if (edit == dbCliente) {
        // The client list is narrowed by the order's agent and, under the region filter, receives
        // the region to work with too.
        sql = &pq::PesquisaCliente;
        params = {{"CODIGO_REPRESENTANTE", v("CODIGO_REPRESENTANTE")},
                  {"POR_REGIAO", Variant(std::int64_t(porRegiao ? 1 : 0))},
                  {"SEQUENCIAL_REGIAO_VENDA", v("SEQUENCIAL_REGIAO_VENDA")}};
    } else if (edit == dbCategoria) {
        sql = &pq::PesquisaCategoria;
        params = {{"CODIGO_REPRESENTANTE", v("CODIGO_REPRESENTANTE")},
                  {"CODIGO_CLIENTE", v("CODIGO_CLIENTE")},
                  {"FILTRO", Variant(std::int64_t(vFiltroCategoriaVenda))},
                  {"CODIGO_EMPRESA", v("CODIGO_EMPRESA")}};
        operador = 3;
        campoInicial = 1;
    } else if (edit == dbTabelaPreco) {
        sql = &pq::PesquisaTabela;
        params = {{"CODIGO_REPRESENTANTE", v("CODIGO_REPRESENTANTE")},
                  {"DESCENTRALIZADA", Variant(std::int64_t(tabela_preco_descentralizada))},
                  {"CODIGO_EMPRESA", v("CODIGO_EMPRESA")}};
        resultado = 2;
        campoInicial = 1;
    } else if (edit == dbCondicao) {
        sql = &pq::PesquisaCondicao;
        params = {{"CODIGO_CLIENTE", v("CODIGO_CLIENTE")}};
        resultado = 2;
        campoInicial = 1;
    } else if (edit == dbEspecie) {
        sql = &pq::PesquisaEspecie;
        // The statement gets both client and agent, and DO_CLIENTE tells which of them gives the
        // list, in line with the check in CampoExit.
        params = {{"DO_CLIENTE", Variant(std::int64_t(especie_pagamento_cliente))},
                  {"CODIGO_CLIENTE", v("CODIGO_CLIENTE")},
                  {"CODIGO_REPRESENTANTE", v("CODIGO_REPRESENTANTE")}};
        resultado = 2;
        campoInicial = 1;
    } else if (edit == dbSecao) {
        sql = &pq::PesquisaSecao;
        params = {{"CODIGO_CLIENTE", v("CODIGO_CLIENTE")}};
        resultado = 2;
        operador = 3;
        campoInicial = 1;
    }
    // An edit without a branch above has no search.
    if (!sql) return;
    const Variant escolhido =
        PesquisaGlobal2().Open(Texto(*sql), params, resultado, campoInicial, operador, pgWordSearch);
    if (escolhido.IsNull() || escolhido.IsEmpty()) return;
    // A browsed order must enter Edit before its field can be set.
    if (!EmEdicao(p)) p->Edit();
    p->FieldByName(edit->DataField())->SetValue(escolhido.ToValue());
    // Called by hand because a choice in the dialog is not an exit from the field. It names the
    // code and may still refuse it, and by then the code is already in the record.
    CampoExit(edit);
}

// Reads items and total weight again after a write, since both come from the database. `manter` is
// the key of the item to return to; 0 leaves the cursor where the open puts it.
void TF_DevolucaoDigitacaoPedido::AbreItens(std::int64_t manter) {
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Chave());
    Q_Item_Pedido->Open();
    if (manter) Q_Item_Pedido->Locate("SEQUENCIAL_ITEM_PEDIDO", db::Value(manter));
    Q_Peso->Close();
    Q_Peso->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Chave());
    Q_Peso->Open();
}

// Saves the header in one transaction. The post runs the record's checks, ApplyUpdates writes the
// row, and the cache is emptied after the commit, so a failure before that keeps the change for
// another try.
void TF_DevolucaoDigitacaoPedido::GravaPedido() {
    db::Query* q = Pedido();
    // A browsed order is put in Edit so that there is a row to post and the checks run for it too.
    if (!EmEdicao(q)) q->Edit();
    db::Transaction t(*q->Database());
    try {
        q->Post();
        q->ApplyUpdates();
        t.Commit();
    } catch (...) {
        // If the post succeeded but the write failed, the dataset is back in Browse. Edit is
        // restored so the clerk can correct the order and save again.
        if (q->Active() && q->State() == db::DataSetState::Browse) q->Edit();
        throw;
    }
    q->CommitUpdates();
}

void TF_DevolucaoDigitacaoPedido::Grava() {
    // The focus may still be in a field whose code has not been checked, so its exit runs before
    // the save. If it refuses, nothing is saved.
    ExecutaOnExit();
    GravaPedido();
}

void TF_DevolucaoDigitacaoPedido::B_GravaClick(ui::Component*) {
    // FormClose creates the load list only when this is set. A refused save leaves by exception,
    // so Close is not reached and the window stays open.
    efetivado = true;
    Grava();
    Close();
}

// Saves the current order like Grava, then starts another in the same window. It does not set
// `efetivado`, so it does not call for a load list by itself.
void TF_DevolucaoDigitacaoPedido::B_NovoClick(ui::Component*) {
    ExecutaOnExit();
    GravaPedido();
    // The saved order stays; another of the same return starts in the same window.
    Pedido()->Insert();
    // The window is already visible, so its preparation is run by hand for the inserted row.
    if (OnShow) OnShow(this);
    // The new order has no items yet: adding them is possible, and there is nothing to replace by
    // components.
    b_adiciona->SetEnabled(true);
    b_Composicao->SetEnabled(false);
}

// Replaces the current item by the components of its product. The exchange is made in the
// database, not in the grid's dataset, so pending changes are settled first and the list is
// reloaded afterwards.
void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(ui::Component*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() || Q_Item_Pedido->State() == db::DataSetState::Insert)
        return;
    // The header is saved before the item exchange and then put back in Edit, because a save
    // leaves it in Browse.
    if (EmEdicao(Pedido())) {
        GravaPedido();
        Pedido()->Edit();
    }
    // The item is about to be replaced, so an unfinished edit of it is dropped instead of posted.
    if (Q_Item_Pedido->State() == db::DataSetState::Edit) Q_Item_Pedido->Cancel();
    db::Field* und = Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA");
    // The grid may show "KG" and "UN" where the database holds "P" and "U". Any other text passes
    // unchanged, as in ItemBeforePost.
    const std::string unidade = und->AsString() == "KG" ? "P" : und->AsString() == "UN" ? "U" : und->AsString();
    if (devolucao::TrocaPorComposicao(Chave(), Q_Item_Pedido->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger(),
                                      Q_Item_Pedido->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger(), unidade) == 0) {
        ui::MessageDlg("Este produto não possui composição!", ui::mtInformation, {ui::mbOK});
        core::Abort();
    }
    // The replaced product is no longer an item of the order, so the returned goods can be brought
    // in again.
    b_adiciona->SetEnabled(true);
    AbreItens();
    // The selection counts visible columns, so the quantity column's place depends on which
    // columns are shown.
    gridItens->SetSelectedIndex(VisivelDe(colQuantidade));
    if (gridItens->CanFocus()) gridItens->SetFocus();
}

// Gives the position among the visible columns, or 0, the first of them, when the column is
// hidden.
int TF_DevolucaoDigitacaoPedido::VisivelDe(ui::GridColumn* coluna) const {
    const auto v = gridItens->VisibleColumns();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == coluna) return int(i);
    return 0;
}

void TF_DevolucaoDigitacaoPedido::gridItensColExit(ui::Component*, ui::GridColumn* Column) {
    // Only an item being edited can have a new quantity or price.
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->State() != db::DataSetState::Edit) return;
    // Quantity and unit price are the two columns the clerk changes that enter the total.
    if (Column != colQuantidade && Column != colUnitario) return;
    // The line as it will be saved: units by the product's net weight, like the order's total.
    db::Field* total = Q_Item_Pedido->FieldByName("VALOR_TOTAL");
    // A unit item of 10 units at 2.5 kilos net and a price of 4.00 shows 100.00; a weight item of
    // 10 kilos at the same price shows 40.00.
    const double valor = devolucao::ValorTotalItem(Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(),
                                                   Q_Item_Pedido->FieldByName("QUANTIDADE")->AsFloat(),
                                                   Q_Item_Pedido->FieldByName("PESO_LIQUIDO")->AsFloat(),
                                                   Q_Item_Pedido->FieldByName("VALOR_UNITARIO")->AsFloat());
    // Writing only a different total leaves an unchanged line untouched.
    if (total->IsNull() || total->AsFloat() != valor) total->SetAsFloat(valor);
}

// In the unit column a key chooses a unit instead of typing text. G, K and P give "KG", N and U
// give "UN", and any other key is swallowed. In other columns the key passes through.
void TF_DevolucaoDigitacaoPedido::gridItensKeyPress(ui::Component*, ui::Char& Key) {
    if (gridItens->FocusedColumn() != colUnidade || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty() ||
        gridItens->ReadOnly())
        return;
    // Lower case letters are raised first, so "p" becomes "P" and gives "KG".
    const char32_t k = Key >= U'a' && Key <= U'z' ? Key - U'a' + U'A' : Key;
    const char* unidade = k == U'G' || k == U'K' || k == U'P' ? "KG" : k == U'N' || k == U'U' ? "UN" : nullptr;
    Key = 0;
    if (!unidade) return;
    // The key edits the item, as typing in another column would.
    if (Q_Item_Pedido->State() == db::DataSetState::Browse) Q_Item_Pedido->Edit();
    // This is the text for display; ItemBeforePost turns it into the stored letter.
    Q_Item_Pedido->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(unidade);
}

// Brings the returned products into the order. Enter on the species also comes here, and when the
// button is off it just reloads the list and moves to the grid.
void TF_DevolucaoDigitacaoPedido::b_adicionaClick(ui::Component*) {
    if (b_adiciona->Enabled() && b_adiciona->Visible()) {
        ExecutaOnExit();  // the code being typed is checked and named first
        // The order's row must be written before its items and its link to the return refer to it.
        if (EmEdicao(Pedido())) GravaPedido();
        devolucao::AdicionaItens(Chave(), contexto_);
        // The save left the header in Browse; Edit lets the clerk go on changing it.
        if (!EmEdicao(Pedido())) Pedido()->Edit();
    }
    AbreItens();
    if (gridItens->CanFocus()) gridItens->SetFocus();
    // The two buttons take turns: once the products are in, exchanging one for its components is
    // what remains. Deleting or exchanging an item turns adding on again.
    b_adiciona->SetEnabled(false);
    b_Composicao->SetEnabled(true);
}

// Deletes the current item in the database and reloads the list. The deleted product then counts
// as missing from the order, so the add button is turned on to allow bringing it back.
void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(ui::Component*) {
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty()) return;
    ExcluiItem();
    AbreItens();
    b_adiciona->SetEnabled(true);
}

// A failed deletion leaves the item in the list as the database still has it.
void TF_DevolucaoDigitacaoPedido::ExcluiItem() {
    db::Transaction t(*Q_Item_Pedido->Database());
    try {
        // This removes the row from the cache; the next line runs the delete statement. The cache
        // is confirmed after the commit, so until then CancelUpdates can bring the row back.
        Q_Item_Pedido->Delete();
        Q_Item_Pedido->ApplyUpdates();
        t.Commit();
    } catch (...) {
        Q_Item_Pedido->CancelUpdates();
        throw;
    }
    Q_Item_Pedido->CommitUpdates();
}

// AdicionaItens and TrocaPorComposicao write in the database and their rows arrive through
// AbreItens, so this refusal does not touch them.
void TF_DevolucaoDigitacaoPedido::ItemBeforeInsert(db::DataSet*) {
    core::Abort();  // items enter only from the returned goods
}

// Completes and checks a changed item before it is posted. The unit letter comes first because the
// weight calculation below tests for it. An abort at any check stops the post, so ItemAfterPost
// does not run and nothing is written.
void TF_DevolucaoDigitacaoPedido::ItemBeforePost(db::DataSet* d) {
    db::Field* und = d->FieldByName("TIPO_UNIDADE_MEDIDA");
    if (und->AsString() == "KG") und->SetAsString("P");
    else if (und->AsString() == "UN") und->SetAsString("U");
    const std::int64_t pedido = Chave();
    const std::int64_t itens = Conta(sqli::ItensDoPedido, "SEQUENCIAL_PEDIDO", db::Value(pedido));
    // The count comes from the database and already includes this item, as the grid cannot insert.
    // With a limit of 20, an order of 20 items can still be edited and one of 21 is refused.
    if (LimiteItensPedido > 0 && itens > LimiteItensPedido) {
        ui::MessageDlg("Quantidade de itens maior que a quantidade permitida.", ui::mtWarning, {ui::mbOK});
        core::Abort();
    }
    db::Query* p = Pedido();
    const std::int64_t tabela = p->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsInteger();
    const std::int64_t produto = d->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger();
    {
        // The product has to be in the order's price table whether or not the price check below is
        // switched on.
        auto q = NovaQuery(sqli::ProdutoNaTabela);
        q->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(produto);
        q->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
        q->Open();
        if (Inteiro(q->Fields(0)->Value()) == 0) {
            ui::MessageDlg("Este produto não pertence à esta tabela! ", ui::mtError, {ui::mbOK});
            core::Abort();
        }
    }
    // Kept before the price check overwrites the field, because a re-invoicing puts it back.
    // AsFloat cannot tell null from 0, hence the separate null flag.
    const double tabelaAntes = d->FieldByName("VALOR_UNITARIO_TABELA")->AsFloat();
    const bool antesNulo = d->FieldByName("VALOR_UNITARIO_TABELA")->IsNull();
    double precoMinimo = 0;
    int utiliza = 0;
    // A setting that cannot be read counts as 0, and the price band is then not looked up.
    try {
        utiliza = int(Inteiro(LeConfiguracao("UTILIZA_TABELA_PRECO").ToValue()));
    } catch (...) {
        utiliza = 0;
    }
    if (utiliza == 1) {
        // Starts from the order's payment condition. A table of type "CA" or "CO" that has a
        // CONDICAO_PAGAMENTO_VISTA uses that one for the price instead.
        db::Value condicao = p->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value();
        {
            auto v = NovaQuery(sqli::CondicaoVista);
            v->ParamByName("SEQUENCIAL_TABELA_PRECO")->SetAsInteger(tabela);
            v->Open();
            const std::string tipo = v->IsEmpty() ? "" : core::Trim(v->FieldByName("TIPO_PRECO")->AsString());
            if ((tipo == "CA" || tipo == "CO") && !v->FieldByName("CONDICAO_PAGAMENTO_VISTA")->IsNull())
                condicao = v->FieldByName("CONDICAO_PAGAMENTO_VISTA")->Value();
        }
        // Relies on the conversion at the top: without it the field could hold "UN" here, and the
        // quantity would be taken for kilos.
        const bool unidade = und->AsString() == "U";
        const double quantidade = d->FieldByName("QUANTIDADE")->AsFloat();
        auto f = NovaQuery(sqli::Q_PPL_TABELA_PRECO);
        f->ParamByName("SEQ_TABELA_PRECO")->SetAsInteger(tabela);
        f->ParamByName("SEQ_PRODUTO")->SetAsInteger(produto);
        f->ParamByName("CODIGO_EMPRESA")->SetValue(p->FieldByName("CODIGO_EMPRESA")->Value());
        f->ParamByName("CODIGO_CLIENTE")->SetValue(p->FieldByName("CODIGO_CLIENTE")->Value());
        f->ParamByName("SEQ_CONDICAO_PAGAMENTO")->SetValue(condicao);
        // The price is looked up for the order's issue date, not for today.
        f->ParamByName("DATA")->SetAsDateTime(p->FieldByName("DATA_EMISSAO")->AsFloat());
        // The item's own product line (nothing else gives the editor one).
        f->ParamByName("SEQUENCIAL_LINHA")->SetValue(d->FieldByName("SEQUENCIAL_LINHA")->Value());
        f->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetValue(p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
        f->ParamByName("CODIGO_REPRESENTANTE")->SetValue(p->FieldByName("CODIGO_REPRESENTANTE")->Value());
        f->ParamByName("SEQ_ESPECIE_COBRANCA")->SetValue(p->FieldByName("ID_ESPECIE_COBRANCA")->Value());
        f->ParamByName("ID_SECAO_COMERCIAL")->SetValue(p->FieldByName("ID_SECAO_COMERCIAL")->Value());
        // The band is asked for in kilos. Ten units of 2.6 kilos gross give 26; a weight item of
        // 26 kilos passes its quantity as it is. The line total uses the net weight instead.
        f->ParamByName("PESO")->SetAsFloat(unidade ? quantidade * d->FieldByName("PESO_BRUTO")->AsFloat() : quantidade);
        f->ParamByName("QUANTIDADE_PREVISTA")->SetAsFloat(0);
        f->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetValue(d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
        f->ParamByName("ID_CAMPANHA_FIFO")->SetAsInteger(0);
        f->Open();
        pedidos::FaixaPreco faixa;
        faixa.precoMinimo = f->FieldByName("PRECO_MINIMO")->AsFloat();
        faixa.tabelaPrecoBase = f->FieldByName("TABELA_PRECO_BASE")->AsInteger();
        faixa.numeroTabelaBase = f->FieldByName("NUMERO_TABELA_BASE")->AsInteger();
        // A null base product leaves the member at its default, so it is not mistaken for product
        // 0.
        if (!f->FieldByName("SEQUENCIAL_PRODUTO_BASE")->IsNull())
            faixa.sequencialProdutoBase = f->FieldByName("SEQUENCIAL_PRODUTO_BASE")->AsInteger();
        faixa.precoBase = f->FieldByName("PRECO_BASE")->AsFloat();
        faixa.precoLiberado = f->FieldByName("PRECO_LIBERADO")->AsFloat();
        faixa.precoPromocao = f->FieldByName("PRECO_PROMOCAO")->AsFloat();
        faixa.pesoMinimoNegociado = f->FieldByName("PESO_MINIMO_NEGOCIADO")->AsFloat();
        // The refusal is shown here because ChecaPreco itself opens no window.
        if (auto r = devolucao::ChecaPreco(faixa, d->FieldByName("VALOR_UNITARIO")->AsFloat(),
                                           d->FieldByName("CODIGO_PRODUTO")->AsString())) {
            devolucao::MostraRecusa(*r);
            core::Abort();
        }
        precoMinimo = faixa.precoMinimo;
        // The band's minimum becomes both the table price and the minimum price of the item. The
        // table price may still be changed below, the minimum is not.
        d->FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(faixa.precoMinimo);
        d->FieldByName("VALOR_UNITARIO_MINIMO")->SetAsFloat(faixa.precoMinimo);
        d->FieldByName("PESO_MINIMO_NEGOCIADO")->SetAsFloat(faixa.pesoMinimoNegociado);
    }
    // A re-invoicing keeps the table price the item came with. If that was 9.50 and the band's
    // minimum is 10.00, the item is saved with a table price of 9.50 and a minimum of 10.00.
    if (contexto_.Refaturamento()) {
        if (antesNulo) d->FieldByName("VALOR_UNITARIO_TABELA")->Clear();
        else d->FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(tabelaAntes);
    } else if (Conta(sqli::ComposicaoPorTabela, "CODIGO_REPRESENTANTE",
                     p->FieldByName("CODIGO_REPRESENTANTE")->Value()) > 0) {
        // For an agent that ComposicaoPorTabela finds, the table price is the band's minimum
        // unless the setting is "T", which asks for a separate lookup. A setting that cannot be
        // read keeps the minimum.
        double valor = precoMinimo;
        std::string config;
        try {
            config = core::Trim(LeConfiguracao("VALOR_UNITARIO_TABELA_PRECO").AsString());
        } catch (...) {
        }
        if (config == "T") {
            auto v = NovaQuery(sqli::ValorUnitarioTabela);
            v->ParamByName("SEQ_TABELA_PRECO")->SetAsInteger(tabela);
            v->ParamByName("SEQ_PRODUTO")->SetAsInteger(produto);
            v->ParamByName("SEQUENCIAL_LINHA")->SetValue(d->FieldByName("SEQUENCIAL_LINHA")->Value());
            // This lookup takes the order's own condition, not the one the table may have put in
            // its place for the price band.
            v->ParamByName("SEQ_CONDICAO_PAGAMENTO")->SetValue(p->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
            v->ParamByName("CODIGO_CLIENTE")->SetValue(p->FieldByName("CODIGO_CLIENTE")->Value());
            v->ParamByName("SEQUENCIAL_REGIAO_VENDA")->SetValue(p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value());
            v->Open();
            valor = v->Fields(0)->AsFloat();
        }
        d->FieldByName("VALOR_UNITARIO_TABELA")->SetAsFloat(valor);
    }
    // Reached only when no check has aborted, so it belongs to a row that goes on to be posted.
    tabelaAntes_ = tabelaAntes;
}

// Writes the posted item at once. Its key is read first because AbreItens closes the dataset, and
// the key is needed to return to the same line.
void TF_DevolucaoDigitacaoPedido::ItemAfterPost(db::DataSet* d) {
    const std::int64_t item = d->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->AsInteger();
    GravaItens();
    AbreItens(item);
}

// The inner block ends the transaction before the cache is confirmed. If the write fails,
// CommitUpdates is not reached and the change stays pending in the cache, whereas ExcluiItem
// cancels its own.
void TF_DevolucaoDigitacaoPedido::GravaItens() {
    {
        db::Transaction t(*Q_Item_Pedido->Database());
        Q_Item_Pedido->ApplyUpdates();
        t.Commit();
    }
    Q_Item_Pedido->CommitUpdates();
}

// Decides what becomes of the order when the window closes, also after a save. The base class goes
// first, and if it keeps the window open nothing here runs.
void TF_DevolucaoDigitacaoPedido::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    if (Action == ui::TCloseAction::caNone) return;
    // The record's key is preferred, and the current row's key serves when the record has none.
    const std::int64_t pedido = registro_.pedido ? registro_.pedido : Chave();
    const devolucao::TSituacaoItens s = devolucao::SituacaoItens(pedido);
    // An order without items is deleted without a question.
    if (s.itens == 0) {
        devolucao::ExcluiPedido(pedido, contexto_.idDevolucao);
    } else if (s.semValor > 0) {
        // One item at 0 is enough: with three items and one unpriced, yes deletes the whole order
        // with all three, and no keeps the window open to set the price.
        if (ui::MessageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                           "Deseja continuar?",
                           ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
            Action = ui::TCloseAction::caNone;
            return;
        }
        devolucao::ExcluiPedido(pedido, contexto_.idDevolucao);
    }
    // Leaving without the final save creates no load list, though the clean-up above has run.
    if (!efetivado) return;
    // A load list only for orders that are still there.
    auto q = NovaQuery(sqlj::PedidosDaChave);
    q->Open();
    // The order may have just been deleted above; with no order left under the key there is
    // nothing to load.
    if (Inteiro(q->Fields(0)->Value()) == 0) return;
    db::Query* p = Pedido();
    const bool ativo = p->Active() && !p->IsEmpty();
    // Without a current order row the company comes from the return, the date is 0 and the region
    // null. The key of the new list is kept in `romaneio`.
    romaneio = devolucao::CriaRomaneio(contexto_, ativo ? p->FieldByName("CODIGO_EMPRESA")->AsInteger() : contexto_.empresa,
                                       ativo ? p->FieldByName("DATA_EMISSAO")->AsFloat() : 0,
                                       ativo ? p->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Value() : db::Value(),
                                       mmObsRomaneio->Text());
}
