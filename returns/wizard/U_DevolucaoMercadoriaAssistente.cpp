/*
 * Guides the clerk through a merchandise return as a set of notebook pages, where K() and S()
 * choose the route and the buttons are enabled or disabled to keep the steps in order. Most routes
 * start with the reason on page 6 and record the return on page 0; GravaDevolucao then leaves the
 * new key in contexto_.devolucao.idDevolucao, which the later instruction and payable title steps
 * use. Those steps open other forms for instructions, settlement, a new order, titles or shipped
 * boxes, and several run inside a transaction of their own. The wizard ends through Completa or
 * Cancela, which report the outcome to the opener's context in concluido.
 */
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.h"

#include <memory>
#include <utility>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/DataSet.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "receivables/instructions/U_Instrucao_Titulo.h"
#include "receivables/settlement/U_Recebimento_Titulo.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "returns/labels/U_DevolucaoExportacaoProdutosManual.h"
#include "returns/labels/U_ExportacaoProdutosExpedidos.h"
#include "returns/orders/U_DevolucaoDigitacaoPedido.h"
#include "returns/orders/U_MotivoDevolucao.h"
#include "returns/wizard/U_DevolucaoMercadoriaAssistente.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal5.h"

TF_DevolucaoMercadoriaAssistente* F_DevolucaoMercadoriaAssistente = nullptr;

namespace sql = U_DevolucaoMercadoriaAssistente_sql;

namespace {

// Turns a null key into 0, the value the rest of the wizard treats as "none".
std::int64_t ChaveDoCampo(const db::Field* f) { return f->IsNull() ? 0 : f->AsInteger(); }

std::string TextoDaConsulta(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += l + "\n";
    return t;
}

const char* const kPerguntaCancelamento = "Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? ";

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(ui::Component* AOwner, TContextoAssistente& contexto)
    : ui::Form(AOwner), contexto_(contexto) {
    CriaComponentes(this);
    registro_ = new devolucao::TPedidoDevolucao(this, contexto_.devolucao);
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente() {
    // Clears the global only when it points at this instance. A wizard that was built just to
    // carry a record, and never shown, must not wipe the pointer of the one on screen.
    if (F_DevolucaoMercadoriaAssistente == this) F_DevolucaoMercadoriaAssistente = nullptr;
}

TF_DevolucaoMercadoriaAssistente* TF_DevolucaoMercadoriaAssistente::Exemplo(ui::Component* AOwner) {
    // The constructor takes a non-const reference, so the empty context has to be a lasting
    // object; it is static and shared by the forms made here.
    static TContextoAssistente vazio;
    return new TF_DevolucaoMercadoriaAssistente(AOwner, vazio);
}

// Maps the route number to the letter stored with the return. quebraPeso is tested first and wins
// over the number: 4 gives "B", but 4 with quebraPeso gives "Q". Numbers without a case, such as
// 0, 6 and 7, give "D".
std::string TF_DevolucaoMercadoriaAssistente::TipoDevolucao(int tipo, bool quebraPeso) {
    if (quebraPeso) return "Q";
    switch (tipo) {
        case 3:
        case 4: return "B";
        case 1: return "R";
        case 8: return "O";
        default: return "D";
    }
}

void TF_DevolucaoMercadoriaAssistente::Pagina(int p) {
    // The array position is the page number used throughout the wizard, so the order here must
    // match it and p must lie between 0 and 11.
    ui::TabSheet* paginas[] = {Pagina0, Pagina1, Pagina2, Pagina3, Pagina4,  Pagina5,
                               Pagina6, Pagina7, Pagina8, Pagina9, Pagina10, Pagina11};
    Notebook1->SetActivePage(paginas[p]);
}

void TF_DevolucaoMercadoriaAssistente::Completa() {
    // The flag is set before Close, so code that runs during or after closing already finds the
    // wizard marked as concluded.
    contexto_.concluido = true;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::FormShow(ui::Component*) {
    F_DevolucaoMercadoriaAssistente = this;
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    // Route 2 skips the reason and the recording and starts directly at the instructions on page
    // 5, with no way back. The other routes start at the reason and cannot advance until one has
    // been entered.
    if (K() == 2) {
        Pagina(5);
        Voltar5->SetEnabled(false);
        Concluir5->SetCaption("&Concluir");
        Concluir5->SetEnabled(false);
    } else {
        Pagina(6);
        Avancar6->SetEnabled(false);
    }
    Voltar0->SetEnabled(false);
    B_GerarPedido->SetEnabled(!atualiza_item);
    contexto_.assistenteAtivo = 1;
}

// ---- the reason (page 6) and the abatement order (page 10) ---------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit(ui::Component*) {
    // Reached by leaving the field, by Enter and after a search. Code 0 counts as no reason: the
    // clerk is told and sent back to the field, and the forward button is not enabled.
    motivo_ = CurrencyEdit1->AsInteger();
    if (motivo_ == 0) {
        ui::MessageDlg("É necessário informar o motivo da Devolução! ", ui::mtInformation, {ui::mbOK});
        // Focus is moved only when the form is visible and the field can take it, since focusing a
        // hidden or disabled control is an error.
        if (Visible() && CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
        return;
    }
    auto q = NovaQuery(sql::Motivo);
    q->ParamByName("CODIGO")->SetAsInteger(motivo_);
    q->Open();
    LbDescricaoMotivo->SetCaption(q->Eof() ? "" : q->FieldByName("DESCRICAO")->AsString());
    Avancar6->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) B_PesquisaMotivoClick(Sender);
    else if (Key == ui::VK_RETURN) CurrencyEdit1Exit(Sender);
}

void TF_DevolucaoMercadoriaAssistente::B_PesquisaMotivoClick(ui::Component*) {
    if (Visible() && CurrencyEdit1->CanFocus()) CurrencyEdit1->SetFocus();
    const Variant v = PesquisaComCodigos(TextoDaConsulta(sql::PesquisaMotivo), {}, 1, 2, 1);
    if (v.IsNull()) return;
    CurrencyEdit1->SetAsInteger(v.AsInteger());
    // The handler is called directly so that the description and the forward button follow the
    // chosen code at once, without waiting for the field to be left.
    CurrencyEdit1Exit(CurrencyEdit1);
}

void TF_DevolucaoMercadoriaAssistente::B_ListaMotivosClick(ui::Component*) {
    std::unique_ptr<TF_MotivoDevolucao> f(new TF_MotivoDevolucao(this));
    f->ShowModal();
}

// Agent of the returned order, or 0 when the order is not found or has no agent. The check and the
// search of the abatement order both filter by it.
std::int64_t TF_DevolucaoMercadoriaAssistente::RepresentanteDevolvido() const {
    auto q = NovaQuery(sql::RepresentantePedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.devolucao.pedidoDevolvido);
    q->Open();
    return q->Eof() ? 0 : ChaveDoCampo(q->Fields(0));
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit(ui::Component*) {
    const std::int64_t v = CurrencyEdit2->AsInteger();
    if (v <= 0) return;
    // The abatement order is looked up together with the customer and agent of the return. The
    // number is stored in sequencial_pedido_abatimento, and page 10 can advance, only once this
    // query has found a row.
    auto q = NovaQuery(sql::Q_ValidaPedido);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(v);
    q->ParamByName("CODIGO_CLIENTE")->SetAsInteger(contexto_.devolucao.cliente);
    q->ParamByName("CODIGO_REPRESENTANTE")->SetAsInteger(RepresentanteDevolvido());
    q->Open();
    if (q->Eof()) {
        Avancar10->SetEnabled(false);
        return;
    }
    sequencial_pedido_abatimento = v;
    Avancar10->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2KeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) B_PesquisaPedidoClick(Sender);
}

void TF_DevolucaoMercadoriaAssistente::B_PesquisaPedidoClick(ui::Component*) {
    if (Visible() && CurrencyEdit2->CanFocus()) CurrencyEdit2->SetFocus();
    // Passes the same customer and agent as the check in CurrencyEdit2Exit, which still runs on
    // the chosen number and is what stores it.
    const Variant v = PesquisaComCodigos(TextoDaConsulta(sql::PesquisaPedidoAbatimento),
                                         {{"CODIGO_CLIENTE", Variant(contexto_.devolucao.cliente)},
                                          {"CODIGO_REPRESENTANTE", Variant(RepresentanteDevolvido())}},
                                         1, 1, 1);
    if (v.IsNull()) return;
    CurrencyEdit2->SetAsInteger(v.AsInteger());
    CurrencyEdit2Exit(CurrencyEdit2);
}

// ---- recording the return (page 0) ----------------------------------------------------------

std::int64_t TF_DevolucaoMercadoriaAssistente::PedidoDosTitulos() const {
    // For a grouped order the query gives the order that the titles are looked up under; without a
    // row the returned order itself is used. If order 50 is found to belong to 70, the result is
    // 70.
    if (!contexto_.pedidoAgrupado) return contexto_.devolucao.pedidoDevolvido;
    auto q = NovaQuery(sql::Q_PedidoAgrupado);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.devolucao.pedidoDevolvido);
    q->Open();
    return q->Eof() ? contexto_.devolucao.pedidoDevolvido : ChaveDoCampo(q->FieldByName("SEQUENCIAL_PEDIDO"));
}

// Same lookup as PedidoDosTitulos, but for the invoice. A missing row falls back to the returned
// invoice, while a row with a null invoice gives 0.
std::int64_t TF_DevolucaoMercadoriaAssistente::NotaDaDevolucao() const {
    if (!contexto_.pedidoAgrupado) return contexto_.devolucao.notaDevolvida;
    auto q = NovaQuery(sql::Q_PedidoAgrupado);
    q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.devolucao.pedidoDevolvido);
    q->Open();
    return q->Eof() ? contexto_.devolucao.notaDevolvida : ChaveDoCampo(q->FieldByName("SEQUENCIAL_NOTA_SAIDA"));
}

// Records the return header through the stored procedure and then updates each returned item with
// the key that the procedure hands back, so the procedure must run first. Both parts share one
// transaction: an exception before Commit leaves neither of them in place. It needs motivo_, and
// on route 8 sequencial_pedido_abatimento, to be filled by the earlier pages.
std::int64_t TF_DevolucaoMercadoriaAssistente::GravaDevolucao() {
    db::Database* banco = db::Database::Find("Data_Base");
    db::Transaction t(*banco);
    tipo_devolucao = TipoDevolucao(K(), contexto_.quebraPeso);
    db::StoredProc sp(banco);
    sp.SetStoredProcName("KORVA_VEN.PKG_DEVOLUCAO_PEDIDO.INCLUI_DEVOLUCAO");
    sp.Params().CreateParam("P_SEQUENCIAL_PEDIDO", db::FieldType::Float, db::ParamDir::In)
        ->SetAsInteger(contexto_.devolucao.pedidoDevolvido);
    sp.Params().CreateParam("P_SEQUENCIAL_NOTA_SAIDA", db::FieldType::Float, db::ParamDir::In)
        ->SetAsInteger(NotaDaDevolucao());
    sp.Params().CreateParam("P_CODIGO_MOTIVO_DEVOLUCAO", db::FieldType::Float, db::ParamDir::In)->SetAsInteger(motivo_);
    sp.Params().CreateParam("P_TIPO_DEVOLUCAO", db::FieldType::String, db::ParamDir::In)->SetAsString(tipo_devolucao);
    db::Param* abatimento = sp.Params().CreateParam("P_SEQUENCIAL_PEDIDO_ABATIMENTO", db::FieldType::Float, db::ParamDir::In);
    // No abatement order is sent as null rather than 0, so the database does not receive 0 as an
    // order key.
    if (sequencial_pedido_abatimento != 0) abatimento->SetAsInteger(sequencial_pedido_abatimento);
    else abatimento->Clear();
    sp.Params().CreateParam("P_ID_DEVOLUCAO_PEDIDO", db::FieldType::Float, db::ParamDir::Out);
    sp.ExecProc();
    const std::int64_t id = sp.ParamByName("P_ID_DEVOLUCAO_PEDIDO")->AsInteger();
    auto a = NovaQuery(sql::ATUALIZA_PEDIDO);
    db::DataSet* itens = contexto_.itensDevolvidos;
    // A missing or closed item list is accepted; in that case only the procedure's record is
    // written.
    if (itens && itens->Active())
        for (itens->First(); !itens->Eof(); itens->Next()) {
            // One query object serves all the items, so its parameters are set again on each pass
            // before it is executed.
            a->ParamByName("ID_DEVOLUCAO")->SetAsInteger(id);
            a->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.devolucao.pedidoDevolvido);
            a->ParamByName("MOTIVO")->SetAsInteger(motivo_);
            a->ParamByName("SEQUENCIAL_PRODUTO")->SetAsInteger(itens->FieldByName("SEQUENCIAL_PRODUTO")->AsInteger());
            a->ParamByName("TIPO_DEVOLUCAO")->SetAsString(tipo_devolucao);
            a->ParamByName("DESCONTO")->SetAsFloat(itens->FieldByName("DESCONTO")->AsFloat());
            a->ParamByName("QUANTIDADE")->SetAsFloat(itens->FieldByName("QUANTIDADE")->AsFloat());
            db::Param* ab = a->ParamByName("ABATIMENTO");
            // The type is given explicitly because a cleared parameter has no value from which it
            // could be deduced.
            ab->SetDataType(db::FieldType::Float);
            if (sequencial_pedido_abatimento != 0) ab->SetAsInteger(sequencial_pedido_abatimento);
            else ab->Clear();
            a->ExecSQL();
        }
    t.Commit();
    // Published only after the commit, so later steps cannot pick up the key of a return that was
    // rolled back.
    contexto_.devolucao.idDevolucao = id;
    return id;
}

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(ui::Component*) {
    // Any answer other than Yes skips the block and leaves the page as it was.
    if (ui::MessageDlg("Confirma atualização do pedido? ", ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
        try {
            GravaDevolucao();
            ui::MessageDlg("Processamento Concluído!", ui::mtInformation, {ui::mbOK});
            // Marks the return as recorded. The last line of the handler then disables the button,
            // which prevents a second recording from here, and going back is closed as well.
            atualiza_item = true;
            Voltar0->SetEnabled(false);
            Avancar0->SetEnabled(true);
        } catch (const std::exception&) {
            // Nothing of the step stays (its transaction went back); the clerk may try again.
            atualiza_item = false;
            Avancar0->SetEnabled(false);
            Voltar0->SetEnabled(true);
        }
    }
    B_GerarPedido->SetEnabled(!atualiza_item);
}

// ---- instructions (pages 1, 2, 5 and 9) -----------------------------------------------------

std::int64_t TF_DevolucaoMercadoriaAssistente::InstrucaoPreset() const {
    // Picks the instruction code configured for the company. The result is 0 when the company has
    // no parameter row, the column is null or the route has no preset.
    auto p = NovaQuery(sql::Q_Parametros);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.devolucao.empresa);
    p->Open();
    if (p->Eof()) return 0;
    auto v = [&](const char* c) { return ChaveDoCampo(p->FieldByName(c)); };
    const int k = K();
    // Has to come before the next test, which also accepts 0. Route 0 with quebraPeso stops here,
    // while route 1 ignores quebraPeso and goes on to the partial or integral code.
    if (k == 6 || (k == 0 && contexto_.quebraPeso)) return v("CLASSIFICACAO_SEM_ENVIO");
    if (k == 0 || k == 1) return v(S() == 0 ? "CODIGO_INSTRUCAO_PARCIAL" : "CODIGO_INSTRUCAO_INTEGRAL");
    if (k == 3 || k == 4) return v("CODIGO_BONIFICACAO");
    if (k == 8) return v("DEVOLUCAO_OUTRA_VENDA_S_ENVIO");
    return 0;
}

// Opens the instruction dialog for the return. The parameter decides which order and which
// controls are used; the integral flag handed to the dialog comes from S() instead, so the two may
// differ.
void TF_DevolucaoMercadoriaAssistente::Instrucao(bool integral) {
    TContextoInstrucaoTitulo c;
    instrucoes::ContextoDevolucao d = contexto_.instrucao;
    d.tipoDevolucao = K();
    d.integral = S() == 1;
    d.quebraPeso = contexto_.quebraPeso;
    d.pedidoAgrupado = contexto_.pedidoAgrupado;
    d.idDevolucaoPedido = contexto_.devolucao.idDevolucao;
    d.sqlTitulosAbertos = contexto_.sqlTitulosAbertos;
    // The integral step works on the returned order itself. Otherwise type "O" aims at the
    // abatement order chosen on page 10, and the remaining types at the order that holds the
    // titles, which for grouped orders may be another one.
    if (integral) d.pedido = contexto_.devolucao.pedidoDevolvido;
    else if (tipo_devolucao == "O") d.pedido = sequencial_pedido_abatimento;
    else d.pedido = PedidoDosTitulos();
    std::int64_t preset = 0;
    // The integral step gets a preset on routes 0 and 1 only; the other step accepts whatever
    // InstrucaoPreset finds.
    if (integral) {
        if (K() == 0 || K() == 1) preset = InstrucaoPreset();
    } else {
        preset = InstrucaoPreset();
    }
    // With preset 0 the dialog starts without an instruction; otherwise the code and its
    // description are filled in, and a description that is not found becomes an empty text.
    if (preset != 0) {
        c.instrucao = preset;
        const Variant desc = BuscaValor("KORVA_FIN.INSTRUCAO_COBRANCA", "DESCRICAO", "CODIGO_INSTRUCAO_COBRANCA",
                                        Variant(preset));
        c.descricaoInstrucao = desc.IsNull() ? "" : desc.AsString();
    }
    c.devolucao = d;
    db::Transaction t(*db::Database::Find("Data_Base"));
    std::unique_ptr<TF_Instrucao_Titulo> f(new TF_Instrucao_Titulo(this, std::move(c)));
    // These controls are disabled whether or not a preset was found. The second group stays usable
    // only in the integral step.
    for (ui::Control* x : std::initializer_list<ui::Control*>{f->ComboBox1, f->ComboBox2, f->B_Pesquisa})
        x->SetEnabled(false);
    if (!integral)
        for (ui::Control* x : std::initializer_list<ui::Control*>{f->CheckBox1, f->DBLookupComboBox1, f->b_seleciona})
            x->SetEnabled(false);
    f->ShowModal();
    f->devolucao = false;
    // Reached only when the dialog returns normally; an exception leaves the function before the
    // commit.
    t.Commit();
}

void TF_DevolucaoMercadoriaAssistente::B_InstrucaoClick(ui::Component*) {
    // Page 9 offers an instruction or a payable title, and starting one disables the button of the
    // other; B_TituloPagarClick does the reverse.
    B_TituloPagar9->SetEnabled(false);
    try {
        Instrucao(false);
    } catch (...) {
        // The buttons of pages 1, 5 and 9 are set together, whichever page is showing. A failure
        // sets the same state as success, so the clerk can still conclude, and then the exception
        // is passed on.
        Concluir1->SetEnabled(true);
        Concluir5->SetEnabled(true);
        Concluir9->SetEnabled(true);
        Voltar1->SetEnabled(false);
        Voltar9->SetEnabled(false);
        throw;
    }
    Concluir1->SetEnabled(true);
    Concluir5->SetEnabled(true);
    Concluir9->SetEnabled(true);
    Voltar1->SetEnabled(false);
    Voltar9->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::B_Instrucao2Click(ui::Component*) {
    // The destructor sets the buttons on every way out of the handler, including an exception from
    // Instrucao, so the clerk can move on to page 3 in either case.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* w;
        ~Depois() {
            w->Voltar2->SetEnabled(false);
            w->Avancar2->SetEnabled(true);
        }
    } depois{this};
    Instrucao(true);
}

// ---- settlement (page 3) --------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::B_BaixaTituloClick(ui::Component*) {
    // Declared before the transaction and therefore destroyed after it: the buttons change once
    // the transaction object is gone, whether or not the settlement succeeded.
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* w;
        ~Depois() {
            w->Voltar3->SetEnabled(false);
            w->Concluir3->SetEnabled(true);
        }
    } depois{this};
    TContextoDevolucaoLiquidacao d;
    // Integral only on routes 0 and 1 with S() equal to 1; on any other route the settlement is
    // treated as partial, whatever S() returns.
    d.integral = (K() == 0 || K() == 1) && S() == 1;
    d.codigoCliente = contexto_.devolucao.cliente;
    const Variant nome = BuscaValor("KORVA_VEN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", Variant(d.codigoCliente));
    d.razaoSocialCliente = nome.IsNull() ? "" : nome.AsString();
    d.sqlTitulosAbertos = contexto_.sqlTitulosLiquidacao;
    db::Transaction t(*db::Database::Find("Data_Base"));
    // The settlement receives this transaction, and the commit here comes after it has returned.
    TF_Recebimento_Titulo::ExecutaDevolucao(this, t, std::move(d));
    t.Commit();
}

// ---- new order (page 4) ---------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::B_NovoPedidoClick(ui::Component*) {
    struct Depois {
        TF_DevolucaoMercadoriaAssistente* w;
        ~Depois() {
            w->Voltar4->SetEnabled(false);
            w->Avancar4->SetEnabled(true);
        }
    } depois{this};
    // The returned order is loaded into the record before the editor starts a new one on the same
    // record.
    registro_->Abre(contexto_.devolucao.pedidoDevolvido);
    LimpaClausulaIn(0);
    std::unique_ptr<TF_DevolucaoDigitacaoPedido> editor(
        new TF_DevolucaoDigitacaoPedido(this, *registro_, contexto_.devolucao));
    editor->NovoRegistro(registro_->Q_Pedido);
    // Copied only after NovoRegistro has returned, because the record holds the new order's key
    // from then on. Page 8 uses pedido as the destination of the shipped boxes.
    pedido = registro_->pedido;
    v_controla_numeracao_pedido = registro_->v_controla_numeracao_pedido;
}

// ---- receivable title (page 7) --------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::B_TituloReceberClick(ui::Component*) {
    TContextoTituloReceber c;
    // The lambda reads the member at the moment it is called, not now. The list therefore sees the
    // true that is set below, just before the new title is started.
    c.tituloDevolucao = [this] { return titulo_devolucao; };
    db::Transaction t(*db::Database::Find("Data_Base"));
    std::unique_ptr<TF_Titulo_Receber_Novo> lista(new TF_Titulo_Receber_Novo(this, std::move(c)));
    lista->Q_Empresa->Open();
    const std::int64_t empresa = lista->Q_Empresa->IsEmpty() ? 0 : ChaveDoCampo(lista->Q_Empresa->Fields(0));
    lista->Abre(empresa, 0, true, true, true);
    titulo_devolucao = true;
    lista->B_NovoClick(lista->B_Novo);
    t.Commit();
    // Unlike the pages that use a destructor for this, an exception here leaves the conclude
    // button as it was.
    Concluir7->SetEnabled(true);
}

// ---- payable title (pages 0, 9 and 11) ------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::LigaTituloPagar(std::int64_t idDevolucao, std::int64_t titulo) {
    // Adds the row that ties a payable title to the return, under a fresh key from the sequence.
    // idDevolucao must be that of a return already recorded.
    auto i = NovaQuery(sql::DEVOLUCAO_PEDIDO_PAGAR);
    db::Transaction t(*i->Database());
    i->ParamByName("ID_DEVOLUCAO_PEDIDO_PAGAR")->SetAsInteger(ProximaSequencia("KORVA_VEN.SQ_DEVOLUCAO_PEDIDO_PAGAR"));
    i->ParamByName("ID_DEVOLUCAO_PEDIDO")->SetAsInteger(idDevolucao);
    i->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
    i->ExecSQL();
    t.Commit();
}

// Lets the clerk enter a payable title and returns true only if it was really saved. If the insert
// gets key 812 and 812 is found afterwards, gerou_titulo becomes 812, the title is linked to the
// return and the work is committed. If the dialog was cancelled the count is 0, the work is rolled
// back and the result is false.
bool TF_DevolucaoMercadoriaAssistente::TituloPagar() {
    titulos::TContextoTituloPagar c;
    c.devolucao = titulos::TDevolucao{contexto_.devolucao.empresa, contexto_.clienteFornecedor,
                                      contexto_.valorDevolucao};
    db::Database& banco = *db::Database::Find("Data_Base");
    db::Transaction t(banco);
    std::unique_ptr<TF_Titulo_Pagar> lista(new TF_Titulo_Pagar(this, std::move(c)));
    lista->Q_Empresa->Open();
    lista->AbreTitulos(0, lista->EmpresaDaLista());
    lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = true;
    lista->F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
    lista->Q_TituloPagar->Insert();
    // The key is taken while the inserted row is still current, before the dialog can save or
    // cancel it.
    const std::int64_t novo = ChaveDoCampo(lista->Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR"));
    lista->F_Titulo_Pagar_Detalhe->ShowModal();
    // Only the title this insert saved counts: the list's current row after a cancelled
    // insert is another title of the company.
    gerou_titulo = 0;
    // A null key arrives here as 0 and needs no search.
    if (novo != 0) {
        auto q = NovaQuery({"SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :C"});
        q->ParamByName("C")->SetAsInteger(novo);
        q->Open();
        if (q->Fields(0)->AsInteger() > 0) gerou_titulo = novo;
    }
    // The list form is released before the transaction is committed or rolled back.
    lista.reset();
    if (gerou_titulo != 0) {
        LigaTituloPagar(contexto_.devolucao.idDevolucao, gerou_titulo);
        t.Commit();
        return true;
    }
    t.Rollback();
    return false;
}

void TF_DevolucaoMercadoriaAssistente::B_TituloPagarClick(ui::Component*) {
    B_Instrucao9->SetEnabled(false);
    const bool salvo = TituloPagar();
    if (salvo) {
        Voltar9->SetEnabled(false);
        Concluir9->SetEnabled(true);
    } else {
        // Without a saved title the clerk may conclude anyway or go back; after a saved one, going
        // back is closed.
        Concluir9->SetEnabled(true);
        Voltar9->SetEnabled(true);
    }
}

// ---- shipped boxes (page 8) -----------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::b_ExpAutomaticaClick(ui::Component*) {
    const std::int64_t origem = contexto_.devolucao.pedidoDevolvido;
    // A whole return on route 1 moves all the boxes after a single confirmation. Any other case
    // opens the same window for the clerk to choose, with both orders already filled in.
    if (K() == 1 && S() == 1) {
        if (ui::MessageDlg("Deseja exportar todas as caixas do pedido origem (" + std::to_string(origem) +
                               ") para o pedido destino (" + std::to_string(pedido) + ") gerado?",
                           ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
            return;
        std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(this));
        F_ExportacaoProdutosExpedidos = w.get();
        w->executandoDevolucao = true;
        w->nedtPedOrigem->SetAsInteger(origem);
        // The exit handlers are called by hand because the clerk never leaves these fields; the
        // origin is handled before the destination, and the items after both orders.
        w->nedtPedOrigemExit(w->nedtPedOrigem);
        w->nedtPedDestino->SetAsInteger(pedido);
        w->nedtPedDestinoExit(w->nedtPedDestino);
        w->Edt_ItemOrigemExit(w->Edt_ItemOrigem);
        w->Edt_ItemDestinoExit(w->Edt_ItemDestino);
        w->Show();
        w->Hide();
        w->btnInsereTodosClick(w->btnInsereTodos);
        // The global is cleared while w still exists, since the window is destroyed on return.
        F_ExportacaoProdutosExpedidos = nullptr;
        return;
    }
    std::unique_ptr<TF_ExportacaoProdutosExpedidos> w(new TF_ExportacaoProdutosExpedidos(this));
    F_ExportacaoProdutosExpedidos = w.get();
    w->executandoDevolucao = true;
    w->nedtPedOrigem->SetAsInteger(origem);
    w->nedtPedDestino->SetAsInteger(pedido);
    w->ShowModal();
    F_ExportacaoProdutosExpedidos = nullptr;
}

void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick(ui::Component*) {
    std::unique_ptr<TF_DevolucaoExportacaoProdutosManual> f(new TF_DevolucaoExportacaoProdutosManual(this));
    f->ShowModal();
}

// ---- navigation -----------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Avancar6Click(ui::Component*) {
    const int k = K();
    // Routes 2 and 5 do not advance from the reason page. Route 8 first asks for the abatement
    // order on page 10, and the others go straight to the recording on page 0.
    if (k == 2 || k == 5) return;
    if (k == 8) {
        Pagina(10);
        Avancar10->SetEnabled(false);
        Voltar10->SetEnabled(true);
        Cancelar10->SetEnabled(true);
        return;
    }
    Pagina(0);
    Voltar0->SetEnabled(true);
    // Stays disabled until B_GerarPedidoClick has recorded the return.
    Avancar0->SetEnabled(false);
    B_GerarPedido->SetEnabled(!atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::Avancar10Click(ui::Component*) {
    Pagina(0);
    Voltar0->SetEnabled(true);
    Avancar0->SetEnabled(false);
    B_GerarPedido->SetEnabled(!atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::Voltar10Click(ui::Component*) { Pagina(6); }
void TF_DevolucaoMercadoriaAssistente::Voltar0Click(ui::Component*) { Pagina(6); }

void TF_DevolucaoMercadoriaAssistente::Avancar0Click(ui::Component*) {
    // Chooses the page that follows the recording: routes 0 and 3 go to the instruction on page 1,
    // route 1 to the new order on page 4, route 6 to the choice on page 9 and route 8 to page 5.
    // Routes 4 and 7 have rules of their own below.
    switch (K()) {
        case 0:
        case 3:
            Pagina(1);
            Voltar1->SetEnabled(true);
            Concluir1->SetCaption("&Concluir");
            Concluir1->SetEnabled(false);
            break;
        case 1:
            Pagina(4);
            Voltar4->SetEnabled(true);
            Avancar4->SetCaption("&Avançar >");
            Avancar4->SetEnabled(false);
            break;
        case 6:
            Pagina(9);
            B_Instrucao9->SetEnabled(true);
            B_TituloPagar9->SetEnabled(true);
            break;
        case 4: {
            auto q = NovaQuery(sql::Q_Verifica_Categoria);
            q->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(contexto_.devolucao.pedidoDevolvido);
            q->Open();
            // An order whose category operation is "B" needs no further step on route 4, so the
            // wizard ends here.
            if (!q->Eof() && q->FieldByName("OPERACAO_CATEGORIA")->AsString() == "B") {
                Completa();
                return;
            }
            Pagina(1);
            Voltar1->SetEnabled(true);
            // This caption is also the state that Concluir1Click tests: with it the button leads
            // to the receivable title on page 7 instead of ending the wizard.
            Concluir1->SetCaption("&Avançar >");
            Concluir1->SetEnabled(false);
            break;
        }
        case 7:
            // Route 7 stays on page 0 and uses the same button twice. The first click creates the
            // payable title and changes the caption; the second finds the new caption and ends the
            // wizard.
            if (Avancar0->Caption() == "&Concluir") {
                Completa();
                return;
            }
            if (TituloPagar()) {
                Avancar0->SetCaption("&Concluir");
                Avancar0->SetEnabled(true);
                for (ui::Control* c : std::initializer_list<ui::Control*>{Voltar0, Cancelar0, B_GerarPedido})
                    c->SetEnabled(false);
            } else {
                // With no title saved the caption differs from the one tested above, so the next
                // click offers the title again.
                Avancar0->SetCaption("&Avançar");
                Avancar0->SetEnabled(true);
                for (ui::Control* c : std::initializer_list<ui::Control*>{Voltar0, Cancelar0, B_GerarPedido})
                    c->SetEnabled(true);
            }
            break;
        case 8:
            Pagina(5);
            Voltar5->SetEnabled(true);
            Concluir5->SetCaption("&Concluir");
            Concluir5->SetEnabled(false);
            break;
        default: break;
    }
}

void TF_DevolucaoMercadoriaAssistente::Concluir1Click(ui::Component*) {
    // The caption set when page 1 was opened decides the outcome, so changing that text in one
    // place means changing it in both.
    if (Concluir1->Caption() == "&Avançar >") {
        Pagina(7);
        Concluir7->SetEnabled(false);
        return;
    }
    Completa();
}

void TF_DevolucaoMercadoriaAssistente::ConcluirClick(ui::Component*) { Completa(); }

void TF_DevolucaoMercadoriaAssistente::VoltarInstrucaoClick(ui::Component*) {
    const int k = K();
    // Goes back along the way the clerk came: route 1 reaches the instructions from page 11, the
    // others from page 0. Routes 2 and 5 have no earlier page and stay put.
    if (k == 1) Pagina(11);
    else if (k != 2 && k != 5) Pagina(0);
}

void TF_DevolucaoMercadoriaAssistente::Avancar2Click(ui::Component*) {
    Pagina(3);
    Voltar3->SetEnabled(true);
    // Opened by B_BaixaTituloClick once the settlement has been run.
    Concluir3->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::Voltar2Click(ui::Component*) {
    if (K() == 1 && S() == 1) Pagina(4);
    else if (K() == 0 && S() == 1) Pagina(0);
}

void TF_DevolucaoMercadoriaAssistente::Voltar3Click(ui::Component*) { Pagina(2); }
void TF_DevolucaoMercadoriaAssistente::Voltar4Click(ui::Component*) {
    if (K() == 1) Pagina(0);
}

void TF_DevolucaoMercadoriaAssistente::Avancar4Click(ui::Component*) {
    Pagina(8);
    const Variant metodo = LeConfiguracao("CALCULO_FATURAMENTO");
    // The manual export is shown for this one setting only; a missing setting hides it.
    b_ExpManual->SetVisible(!metodo.IsNull() && metodo.AsString() == "METODO_E");
}

void TF_DevolucaoMercadoriaAssistente::Voltar7Click(ui::Component*) {
    Pagina(1);
    Voltar1->SetEnabled(true);
    // The instruction has to be run again before page 1 lets the clerk forward. The caption is
    // left alone, so the button still leads to page 7.
    Concluir1->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::Voltar8Click(ui::Component*) {
    Pagina(4);
    // Restores the button state that B_NovoPedidoClick leaves behind: forward is open, back is
    // closed.
    Voltar4->SetEnabled(false);
    Avancar4->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::Avancar8Click(ui::Component*) {
    if (K() == 1) {
        Pagina(11);
        Avancar11->SetEnabled(true);
        Voltar11->SetEnabled(true);
        Cancelar11->SetEnabled(true);
    } else if (K() == 0 && S() == 1) {
        Pagina(2);
        Voltar2->SetEnabled(true);
        Avancar2->SetEnabled(false);
    } else if (K() == 7) {
        Pagina(1);
        Voltar1->SetEnabled(true);
        Concluir1->SetCaption("&Concluir");
        Concluir1->SetEnabled(false);
    }
}

void TF_DevolucaoMercadoriaAssistente::Voltar11Click(ui::Component*) { Pagina(8); }

void TF_DevolucaoMercadoriaAssistente::Avancar11Click(ui::Component*) {
    // As on page 0, the caption carries the state: it becomes "&Concluir" after a payable title
    // was saved, and the next click ends the wizard.
    if (Avancar11->Caption() == "&Concluir") {
        Completa();
        // Cleared on this way out, after Completa has asked the form to close.
        contexto_.assistenteAtivo = 0;
        return;
    }
    if (K() != 1) return;
    // The first option sends the clerk to the instructions on page 1; any other choice goes on to
    // a payable title.
    if (cxRadioGroup1->ItemIndex() == 0) {
        Pagina(1);
        Voltar1->SetEnabled(true);
        Concluir1->SetCaption("&Concluir");
        Concluir1->SetEnabled(false);
        return;
    }
    if (TituloPagar()) {
        Avancar11->SetCaption("&Concluir");
        Avancar11->SetEnabled(true);
        Voltar11->SetEnabled(false);
        Cancelar11->SetEnabled(true);
    } else {
        // No title was saved, so the clerk may try again, go back and choose the other option, or
        // cancel.
        Avancar11->SetEnabled(true);
        Voltar11->SetEnabled(true);
        Cancelar11->SetEnabled(true);
    }
}

// ---- cancel ---------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Cancela() {
    db::DataSet* itens = contexto_.itensDevolvidos;
    // Takes the returned items out one by one through the opener's callback. With three items the
    // count goes 3, 2, 1, 0 and the loop ends. A missing or closed list, or a missing callback,
    // skips it.
    while (itens && itens->Active() && !itens->IsEmpty() && contexto_.retiraItem) {
        const int antes = itens->RecordCount();
        contexto_.retiraItem();
        itens->Next();
        if (itens->RecordCount() >= antes) break;  // an action that takes nothing out would loop for ever
    }
    contexto_.concluido = false;
    Close();
}

// Cancelling on the reason page asks nothing, whereas CancelarClick warns first and leaves the
// wizard open on any answer but Yes.
void TF_DevolucaoMercadoriaAssistente::Cancelar6Click(ui::Component*) { Cancela(); }

void TF_DevolucaoMercadoriaAssistente::CancelarClick(ui::Component*) {
    if (ui::MessageDlg(kPerguntaCancelamento, ui::mtWarning, ui::mbYesNo) != ui::mrYes) return;
    Cancela();
}
