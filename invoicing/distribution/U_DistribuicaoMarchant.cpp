/*
 * Shares the goods of one order among clients: choosing a client or a header number reopens the
 * goods, the header and its items for that choice. Edit_Distribuicao holds the number
 * b_executaClick opens, so handlers set it before calling that method. Adding, changing and
 * deleting an item go through Grava first, which opens or creates the header and leaves its number
 * in sequencial_distribuicao, the parent key a new item takes. modo_ selects the components, the
 * SQL and the rules that differ between piece and weight. Checks refuse through core::Abort, so
 * the steps after them count on not being reached. Headers without items are reported after an
 * item change and removed on leaving through B_SairClick.
 */
#include "invoicing/distribution/U_DistribuicaoMarchant.h"

#include "invoicing/distribution/DistribuicaoComum.sql.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "invoicing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
#include "invoicing/distribution/U_DistribuicaoMarchantPeso.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

// Null while no window is registered here; the destructor clears whichever of the two pointers
// still refers to the window being destroyed.
TF_DistribuicaoMarchant* F_DistribuicaoMarchant = nullptr;
TF_DistribuicaoMarchantPeso* F_DistribuicaoMarchantPeso = nullptr;

// The statement NOME of the query file of the window's mode.
#define CONSULTA(NOME) (PorPeso() ? U_DistribuicaoMarchantPeso_sql::NOME : U_DistribuicaoMarchant_sql::NOME)

using distribuicao::Numero;
using distribuicao::Texto;

// The mode is stored in the initialiser list because the body already asks PorPeso() to choose
// components and SQL. It stays the same for the window's whole life, since the components of the
// other mode are not created.
TF_DistribuicaoMarchant::TF_DistribuicaoMarchant(ui::Component* AOwner, TContextoDistribuicao contexto,
                                                 TModoDistribuicao modo)
    : TF_Single_Form(AOwner), contexto_(contexto), modo_(modo) {
    // Must come before the statements below: the Upd_ and Q_ pointers are null until the
    // components of the chosen mode exist.
    if (PorPeso()) TF_DistribuicaoMarchantPeso_Componentes::CriaComponentes(this);
    else TF_DistribuicaoMarchant_Componentes::CriaComponentes(this);
    distribuicao::Define(Upd_Distribuicao->InsertSQL(), CONSULTA(Upd_Distribuicao_InsertSQL));
    distribuicao::Define(Upd_Distribuicao->ModifySQL(), CONSULTA(Upd_Distribuicao_ModifySQL));
    // Both modes delete with the same common statement, while insert and modify come from the
    // query file of the mode.
    distribuicao::Define(Upd_Distribuicao->DeleteSQL(), DistribuicaoComum_sql::Upd_Distribuicao_DeleteSQL);
    distribuicao::Define(Upd_ItemDistribuicao->InsertSQL(), CONSULTA(Upd_ItemDistribuicao_InsertSQL));
    distribuicao::Define(Upd_ItemDistribuicao->ModifySQL(), CONSULTA(Upd_ItemDistribuicao_ModifySQL));
    distribuicao::Define(Upd_ItemDistribuicao->DeleteSQL(), DistribuicaoComum_sql::Upd_ItemDistribuicao_DeleteSQL);
    // Re-opened "with its current parameter" before any distribution was read.
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsInteger(0);
}

TF_DistribuicaoMarchant* TF_DistribuicaoMarchant::Exemplo(ui::Component* AOwner) {
    return new TF_DistribuicaoMarchant(AOwner, {});
}

// A pointer is reset only when it refers to this window, so destroying one window does not
// unregister another.
TF_DistribuicaoMarchant::~TF_DistribuicaoMarchant() {
    if (F_DistribuicaoMarchant == this) F_DistribuicaoMarchant = nullptr;
    if (F_DistribuicaoMarchantPeso == this) F_DistribuicaoMarchantPeso = nullptr;
}

std::int64_t TF_DistribuicaoMarchant::Pedido() const { return ChavePedido(); }

std::int64_t TF_DistribuicaoMarchant::ChavePedido() const {
    // Zero stands for "no order", both before FormShow opens the query and when the load list
    // yields no row. Callers pass that zero on as a parameter instead of testing for it.
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return 0;
    return Q_Pedido->FieldByName("SEQUENCIAL_PEDIDO")->AsInteger();
}

// The window passes itself twice: as the owner, which releases the dialog with it, and as the
// window the dialog works for. Both dialogs are held through the one Detalhe pointer, so the item
// handlers need no test of the mode.
void TF_DistribuicaoMarchant::FormCreate(ui::Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    if (PorPeso())
        Detalhe = ui::CreateForm<TF_DistribuicaoMarchantDetalhePeso>(this, F_DistribuicaoMarchantDetalhePeso, this);
    else Detalhe = ui::CreateForm<TF_DistribuicaoMarchantDetalhe>(this, F_DistribuicaoMarchantDetalhe, this);
}

// More than appearance: by weight Grava reads the visibility of the number to decide between
// editing that header and inserting a new one, and Enter in the species field adds an item only
// while the number is hidden.
void TF_DistribuicaoMarchant::MostraNumero(bool mostra) {
    for (ui::Control* c : {static_cast<ui::Control*>(Label_Distribuicao), static_cast<ui::Control*>(Edit_Distribuicao),
                           static_cast<ui::Control*>(b_distribuicao)})
        c->SetVisible(mostra);
}

void TF_DistribuicaoMarchant::FormShow(ui::Component*) {
    Edit_Cliente->SetFocus();
    Label_Cliente->SetCaption("");
    Label_Condicao->SetCaption("");
    if (PorPeso()) {
        Label_especie->SetCaption("");
        MostraNumero(false);
    }
    b_desfaz->SetEnabled(false);
    b_adiciona->SetEnabled(false);
    // The order has to be open before the header is, because Pedido() reads its key from this
    // query. b_adiciona, disabled above, is set again when the goods are opened.
    Q_Pedido->Close();
    Q_Pedido->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsInteger(contexto_.romaneio);
    Q_Pedido->Open();
    AbreDistribuicao(0, 0, Pedido());
}

// Closing counts as leaving the header, so a pending edit is saved or dropped here by the same
// rule as before an edit.
void TF_DistribuicaoMarchant::FormClose(ui::Component*, ui::TCloseAction&) { ResolvePendente(); }

void TF_DistribuicaoMarchant::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F9) b_executa->Click();
}

void TF_DistribuicaoMarchant::Avisa(const std::string& texto, ui::TMsgDlgType tipo) {
    if (PorPeso()) ui::ShowMessage(texto);
    else ui::MessageDlg(texto, tipo, {ui::mbOK});
}

std::optional<std::string> TF_DistribuicaoMarchant::RecusaCliente() const {
    if (Edit_Cliente->AsInteger() != 0) return std::nullopt;
    // A header without its client would reach the marchant's notes with nobody to bill.
    return PorPeso() ? "Informe um Cliente !" : "Por favor Informe um cliente!";
}

// For handlers that merely stop, such as b_executaClick, whose callers then carry on. Where the
// whole action has to end, ExigeCliente is used instead.
bool TF_DistribuicaoMarchant::FaltaCliente() {
    std::optional<std::string> recusa = RecusaCliente();
    if (!recusa) return false;
    Avisa(*recusa, ui::mtWarning);
    Edit_Cliente->SetFocus();
    return true;
}

// Returns only when a client is given; otherwise the abort also ends the calling handler, so
// nothing after the call runs without one.
void TF_DistribuicaoMarchant::ExigeCliente() {
    if (FaltaCliente()) core::Abort();
}

std::int64_t TF_DistribuicaoMarchant::DonoDosClientes() const {
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty()) return 0;
    return Q_Pedido->FieldByName(PorPeso() ? "CODIGO_CLIENTE" : "CODIGO_REPRESENTANTE")->AsInteger();
}

// Must change together with DonoDosClientes: one gives the parameter's name, the other its value,
// for both the client search and the ClienteAceito check.
const char* TF_DistribuicaoMarchant::ParametroDoDono() const {
    return PorPeso() ? "CODIGO_CLIENTE_PEDIDO" : "CODIGO_REPRESENTANTE";
}

// ---- the data sets ----------------------------------------------------------------------

void TF_DistribuicaoMarchant::AbreDistribuicao(std::int64_t numero, std::int64_t cliente, std::int64_t pedido) {
    // Closing first lets the new parameters take effect at the next open. The number, client and
    // order are all set on each call, so no value from an earlier header lingers.
    Q_Distribuicao->Close();
    Q_Distribuicao->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(pedido);
    Q_Distribuicao->ParamByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    Q_Distribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsInteger(numero);
    Q_Distribuicao->Open();
}

void TF_DistribuicaoMarchant::AbreItensDistribuicao(std::int64_t numero) {
    Q_ItemDistribuicao->Close();
    Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->SetAsInteger(numero);
    Q_ItemDistribuicao->Open();
}

// Drops the changes not yet written, then reads the header again with the parameters already set,
// so the screen returns to the stored row.
void TF_DistribuicaoMarchant::Cancela() {
    Q_Distribuicao->CancelUpdates();
    Q_Distribuicao->Close();
    Q_Distribuicao->Open();
}

void TF_DistribuicaoMarchant::Atualiza() {
    Q_Produto->Close();
    Q_Produto->ParamByName("SEQUENCIAL_PEDIDO")->SetAsInteger(Pedido());
    Q_Produto->Open();
}

// Compares the condition key stored in the row with the one chosen on screen. With 12 in the row
// and 15 in sequencial_condicao the header is saved; with 12 in both the edit is cancelled. A data
// set that is merely browsing is left alone.
void TF_DistribuicaoMarchant::ResolvePendente() {
    // Grava puts the data set into edit, which leads back here through Q_DistribuicaoBeforeEdit;
    // the flag ends that second call at once instead of letting it recurse.
    if (resolvendo_ || !Q_Distribuicao->Active()) return;
    resolvendo_ = true;
    // Clears the flag in a destructor because Grava may leave by an abort. A plain assignment at
    // the end would be skipped then, and later calls would all return early.
    struct Fim {
        bool& f;
        ~Fim() { f = false; }
    } fim{resolvendo_};
    auto estado = Q_Distribuicao->State();
    if (estado == db::DataSetState::Edit) {
        if (Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger() != sequencial_condicao) Grava();
        else Cancela();
    } else if (estado == db::DataSetState::Insert) {
        Cancela();
    }
}

void TF_DistribuicaoMarchant::Q_DistribuicaoBeforeEdit(db::DataSet*) { ResolvePendente(); }
void TF_DistribuicaoMarchant::DBGrid2DblClick(ui::Component*) { b_modifica->Click(); }

// ---- the marchant, the condition, the species and the number ------------------------------

void TF_DistribuicaoMarchant::b_clienteClick(ui::Component*) {
    Edit_Cliente->SetFocus();
    Variant v = PesquisaGlobal2().Open(Texto(CONSULTA(PesquisaCliente)),
                                       {{ParametroDoDono(), Variant(DonoDosClientes())}}, 1, 2, 1, pgWordSearch);
    // A null result means nothing was chosen, and the client on screen stays. Otherwise the exit
    // handler is called directly, so a picked client passes the same checks as a typed one.
    if (v.IsNull()) return;
    Edit_Cliente->SetAsInteger(v.AsInteger());
    Edit_ClienteExit(Edit_Cliente);
}

void TF_DistribuicaoMarchant::Edit_ClienteKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_cliente->Click();
}

void TF_DistribuicaoMarchant::Edit_ClienteExit(ui::Component*) {
    // Forgets the previous client's header before anything else; b_executaClick and Grava would
    // otherwise open that number for the new client.
    Edit_Distribuicao->SetAsInteger(0);
    const std::int64_t cliente = Edit_Cliente->AsInteger();
    // By piece an empty field is simply left. By weight zero goes on to the query, so the test for
    // a missing client further down is reached in that mode only.
    if (!PorPeso() && cliente <= 0) return;
    auto q = NovaQuery(CONSULTA(ClienteAceito));
    q->ParamByName(ParametroDoDono())->SetAsInteger(DonoDosClientes());
    q->ParamByName("CODIGO")->SetAsInteger(cliente);
    q->Open();
    if (q->IsEmpty()) {
        Avisa(PorPeso() ? "Cliente bloqueado!" : "Cliente bloqueado ou não pertence a este Agente!", ui::mtError);
        Edit_Cliente->SetFocus();
        return;
    }
    if (cliente <= 0) {
        ui::ShowMessage("Cliente inexistente!");
        Edit_Cliente->SetFocus();
        return;
    }
    Variant nome = BuscaValor("KORVA_VEN.CLIENTE", PorPeso() ? "RAZAO_SOCIAL" : "NOME_FANTASIA", "CODIGO_CLIENTE",
                              Variant(cliente));
    Label_Cliente->SetCaption(nome.IsNull() ? "" : nome.AsString());
    if (!PorPeso()) {
        // True means the client already has a header in this order and the screen has been loaded
        // from it. Otherwise the lines below show an empty header for the client.
        if (CarregaDistribuicaoCliente(cliente, Pedido())) return;
        Atualiza();
        AbreDistribuicao(0, cliente, Pedido());
        AbreItensDistribuicao(0);
        // "0" is the text Edit_CondicaoExit takes as no condition, so passing through the field
        // raises no warning.
        Edit_Condicao->SetText("0");
        Label_Condicao->SetCaption("");
        Edit_Distribuicao->SetAsInteger(0);
        return;
    }
    // By weight the client's header shows its number, which the next items go to.
    Atualiza();
    auto d = NovaQuery(CONSULTA(DistribuicaoDoCliente));
    d->ParamByName("CLIENTE")->SetAsInteger(cliente);
    d->ParamByName("PEDIDO")->SetAsInteger(Pedido());
    d->Open();
    if (!d->IsEmpty()) {
        if (!d->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString().empty()) {
            Edit_Condicao->SetText(d->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
            Label_Condicao->SetCaption(d->FieldByName("DESCRICAO")->AsString());
        }
        // Set before b_executaClick, which reads it to open the header and the items. Making it
        // visible is what lets Grava edit this header by weight.
        Edit_Distribuicao->SetAsInteger(d->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsInteger());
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
    // The number is still 0 from the top of the method, so the next Grava goes to its insert
    // branch.
    MostraNumero(false);
    b_executaClick(this);
}

// By piece: the client's header of the order, when it has one, becomes the one on screen.
bool TF_DistribuicaoMarchant::CarregaDistribuicaoCliente(std::int64_t cliente, std::int64_t pedido) {
    // Returns false with the screen unchanged when the client has no header in the order. When it
    // finds one it fills the fields and both remembered keys before b_executaClick reopens the
    // data sets from them.
    ExigeCliente();
    auto q = NovaQuery(CONSULTA(DistribuicaoDoCliente));
    q->ParamByName("CLIENTE")->SetAsInteger(cliente);
    q->ParamByName("PEDIDO")->SetAsInteger(pedido);
    q->Open();
    if (q->IsEmpty()) return false;
    Edit_Condicao->SetText(q->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
    Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    // The stored condition becomes the basis for ResolvePendente: until another one is chosen the
    // two keys agree, and a pending edit is dropped.
    sequencial_condicao = q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger();
    Edit_Distribuicao->SetAsInteger(q->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsInteger());
    sequencial_distribuicao = q->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsInteger();
    b_executaClick(this);
    return true;
}

void TF_DistribuicaoMarchant::b_CondicaoClick(ui::Component*) {
    Edit_Condicao->SetFocus();
    if (!PorPeso()) ExigeCliente();
    Variant v = PesquisaGlobal2().Open(Texto(CONSULTA(PesquisaCondicao)),
                                       {{"CLIENTE", Variant(Edit_Cliente->AsInteger())}}, 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Condicao->SetText(v.AsString());
    Edit_CondicaoExit(Edit_Condicao);
}

void TF_DistribuicaoMarchant::Edit_CondicaoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) b_Condicao->Click();
}

void TF_DistribuicaoMarchant::Edit_CondicaoExit(ui::Component*) {
    if (Edit_Condicao->Text() == "0") return;
    if (Q_ItemDistribuicao->RowsAffected() != 0) {
        if (PorPeso()) {
            ui::ShowMessage("Informe uma Condição de Pagamento! ");
            Edit_Condicao->SetFocus();
        }
        return;
    }
    // Remembered for the comparison in ResolvePendente. Grava does not write this member;
    // PreencheDistribuicao derives the key again from the text in the field.
    sequencial_condicao = distribuicao::ChaveCondicao(Edit_Condicao->Text());
    if (!PorPeso()) ExigeCliente();
    auto q = NovaQuery(CONSULTA(CondicaoDoCliente));
    q->ParamByName("CLIENTE")->SetAsInteger(Edit_Cliente->AsInteger());
    q->ParamByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(Edit_Condicao->Text());
    q->Open();
    if (!q->IsEmpty()) {
        Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
        return;
    }
    Avisa("Condição de Pagamento inexistente ou não permitida para este cliente ! ", ui::mtWarning);
}

void TF_DistribuicaoMarchant::B_especieClick(ui::Component*) {
    Edit_Especie->SetFocus();
    Variant v = PesquisaGlobal2().Open(Texto(U_DistribuicaoMarchantPeso_sql::PesquisaEspecie), 1, 2, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Especie->SetAsInteger(v.AsInteger());
    Edit_especieExit(Edit_Especie);
}

void TF_DistribuicaoMarchant::Edit_especieKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // A hidden number means no existing header is shown for the client, so Enter here saves a new
    // header and opens the item dialog.
    if (Key == ui::VK_F3) B_especie->Click();
    else if (Key == ui::VK_RETURN && !Edit_Distribuicao->Visible()) b_adicionaClick(Edit_Especie);
}

void TF_DistribuicaoMarchant::Edit_especieExit(ui::Component*) {
    // Only the description is looked up here. Whether the species may be used is decided when the
    // header is saved, in ExigeEspecie.
    if (Edit_Especie->AsInteger() == 0) return;
    Variant d =
        BuscaValor("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", Variant(Edit_Especie->AsInteger()));
    Label_especie->SetCaption(d.IsNull() ? "" : d.AsString());
}

void TF_DistribuicaoMarchant::b_distribuicaoClick(ui::Component*) {
    Edit_Distribuicao->SetFocus();
    // By weight only the client's own headers are offered.
    std::vector<std::pair<std::string, Variant>> parametros{{"PEDIDO", Variant(Pedido())}};
    if (PorPeso()) parametros.push_back({"CLIENTE", Variant(Edit_Cliente->AsInteger())});
    Variant v = PesquisaGlobal2().Open(Texto(CONSULTA(PesquisaDistribuicao)), parametros, 1, 3, 1, pgWordSearch);
    if (v.IsNull()) return;
    Edit_Distribuicao->SetAsInteger(v.AsInteger());
    Edit_DistribuicaoExit(Edit_Distribuicao);
}

void TF_DistribuicaoMarchant::Edit_DistribuicaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) {
        b_distribuicao->Click();
    } else if (Key == ui::VK_RETURN && !PorPeso()) {
        // The items' parameter tells which header is loaded. With 40 loaded, typing 41 loads 41
        // first, while 40 goes straight to adding an item.
        if (Edit_Distribuicao->AsInteger() != Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->AsInteger())
            Edit_DistribuicaoExit(Sender);
        b_adicionaClick(Sender);
    }
}

void TF_DistribuicaoMarchant::Edit_DistribuicaoExit(ui::Component*) {
    const std::int64_t numero = Edit_Distribuicao->AsInteger();
    if (numero == 0) return;
    if (PorPeso()) {
        b_desfaz->SetEnabled(true);
        return;
    }
    // By piece the number finds any header of the order, whoever's it is.
    auto q = NovaQuery(U_DistribuicaoMarchant_sql::DistribuicaoPorNumero);
    q->ParamByName("NUMERO")->SetAsInteger(numero);
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg("Distribuição não Cadastrada. Por Favor Verifique!", ui::mtWarning, {ui::mbOK});
        return;
    }
    // The number decides the client here, the reverse of Edit_ClienteExit: client, condition and
    // both remembered keys are replaced by those of the header found.
    Edit_Cliente->SetAsInteger(q->FieldByName("CODIGO_CLIENTE")->AsInteger());
    Label_Cliente->SetCaption(q->FieldByName("RAZAO_SOCIAL")->AsString());
    Edit_Condicao->SetText(q->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->AsString());
    Label_Condicao->SetCaption(q->FieldByName("DESCRICAO")->AsString());
    sequencial_condicao = q->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->AsInteger();
    sequencial_distribuicao = std::int64_t(numero);
    b_desfaz->SetEnabled(true);
    // Skips the reload when the items of this number are already open, so leaving the field again
    // does not reopen the three data sets.
    if (Q_ItemDistribuicao->ParamByName("ID_DISTRIBUICAO_MARCHANT")->AsInteger() != numero) b_executaClick(this);
}

// ---- the header -----------------------------------------------------------------------------

void TF_DistribuicaoMarchant::PreencheDistribuicao(std::int64_t cliente) {
    // The keys the header writes go as integers.
    Q_Distribuicao->FieldByName("CODIGO_CLIENTE")->SetAsInteger(cliente);
    Q_Distribuicao->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")
        ->SetAsInteger(distribuicao::ChaveCondicao(Edit_Condicao->Text()));
    // With no species typed the field is left as it is; on a new header it stays null, which
    // ExigeEspecie accepts.
    if (PorPeso() && Edit_Especie->AsInteger() != 0)
        Q_Distribuicao->FieldByName("ID_ESPECIE_COBRANCA")
            ->SetAsInteger(Edit_Especie->AsInteger());
    // Read from the row, so on an insert the new key must be assigned before this method is
    // called. Items added afterwards take their parent from this member.
    sequencial_distribuicao = Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")->AsInteger();
}

// Three ways in: a number on screen is reopened and edited; by piece, a client with a header but
// no number has that header loaded; otherwise a new one is inserted. Any refusal aborts, so
// callers continue to the item dialog only after the save.
void TF_DistribuicaoMarchant::Grava() {
    ExigeCliente();
    const std::int64_t cliente = Edit_Cliente->AsInteger(), pedido = Pedido();
    const std::int64_t numero = Edit_Distribuicao->AsInteger();
    // By weight a number out of sight is not the header being edited.
    if (numero != 0 && (!PorPeso() || Edit_Distribuicao->Visible())) {
        AbreDistribuicao(numero, cliente, pedido);
        Q_Distribuicao->Edit();
        PreencheDistribuicao(cliente);
    } else if (!PorPeso() && CarregaDistribuicaoCliente(cliente, pedido)) {
        b_executaClick(this);
        // The fields are not filled from the screen on this path, because
        // CarregaDistribuicaoCliente has just filled the screen from the stored header.
        Q_Distribuicao->Edit();
    } else {
        AbreDistribuicao(0, 0, 0);
        Q_Distribuicao->Insert();
        // The number is drawn before the species is checked, so a refused save leaves a gap in the
        // sequence.
        Q_Distribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")
            ->SetAsInteger(static_cast<std::int64_t>(ProximaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT")));
        Q_Distribuicao->FieldByName("SEQUENCIAL_PEDIDO")->SetAsInteger(ChavePedido());
        PreencheDistribuicao(cliente);
    }
    // Has to run after the fields are filled and before the write, since it checks the row's own
    // species and can still drop the row.
    if (PorPeso()) ExigeEspecie();
    distribuicao::GravaCabecalho(*Q_Distribuicao);
    // After an insert the field on screen may still hold 0; the new number is then only in
    // sequencial_distribuicao until b_adicionaClick copies it to the field.
    AbreDistribuicao(Edit_Distribuicao->AsInteger(), cliente, pedido);
}

void TF_DistribuicaoMarchant::ExigeEspecie() {
    db::Field* especie = Q_Distribuicao->FieldByName("ID_ESPECIE_COBRANCA");
    if (especie->IsNull()) return;
    std::optional<std::string> recusa = distribuicao::RecusaEspecie(especie->AsInteger());
    if (!recusa) return;
    ui::ShowMessage(*recusa);
    Edit_Especie->SetFocus();
    Q_Distribuicao->CancelUpdates();  // the header stays unsaved, as when its post is refused
    core::Abort();
}

// ---- items ----------------------------------------------------------------------------------

void TF_DistribuicaoMarchant::b_adicionaClick(ui::Component*) {
    // Saved first because the item needs its parent's key. For a new header 57, Grava leaves 57 in
    // sequencial_distribuicao, the inserted item takes it, and only afterwards does the field on
    // screen show 57.
    Grava();
    // A new item has no earlier quantity to give back, so a credit left by a previous modification
    // must not reach the dialog.
    quantidade = 0;
    Detalhe->NovoRegistro(Q_ItemDistribuicao);
    Atualiza();
    Edit_Distribuicao->SetAsInteger(sequencial_distribuicao);
    if (!PorPeso()) AbreItensDistribuicao(Edit_Distribuicao->AsInteger());
    // By weight a new number stays hidden until Edit_ClienteExit finds the header and shows it.
    Edit_Cliente->SetFocus();
    // Comes last because it aborts when the header ended up without items, for instance after the
    // dialog was cancelled.
    VerificaItensDistribuicao(false, Edit_Distribuicao->AsInteger());
}

void TF_DistribuicaoMarchant::b_modificaClick(ui::Component*) {
    Grava();
    // Read before the dialog opens, while the field still holds the quantity from before the
    // change.
    quantidade = Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat();
    Detalhe->AlteraRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, Edit_Distribuicao->AsInteger());
}

// Removing the last item does not remove its header: the check at the end only warns, and the
// empty header goes when the window is left through B_SairClick.
void TF_DistribuicaoMarchant::b_excluiClick(ui::Component*) {
    Grava();
    Detalhe->ExcluiRegistro(Q_ItemDistribuicao);
    Atualiza();
    VerificaItensDistribuicao(false, Edit_Distribuicao->AsInteger());
}

// Two checks in one: after an item change it looks at the single header `numero`, warns and
// aborts; when leaving it looks at the whole order, ignores `numero` and deletes what has no
// items.
void TF_DistribuicaoMarchant::VerificaItensDistribuicao(bool saindo, std::int64_t numero) {
    if (!saindo) {
        auto q = NovaQuery(CONSULTA(ItensDaDistribuicao));
        q->ParamByName("p_id_distribuicao_marchant")->SetAsInteger(numero);
        q->Open();
        if (q->FieldByName("qtde_item")->AsFloat() != 0) return;
        ui::MessageDlg("A distribuição de código " + std::to_string(numero) + " não possue itens. Verifique.",
                       ui::mtInformation, {ui::mbOK});
        // A hidden field cannot take the focus, so the client field stands in for it.
        if (Edit_Distribuicao->Visible()) Edit_Distribuicao->SetFocus();
        else Edit_Cliente->SetFocus();
        b_executaClick(this);
        core::Abort();
    }
    auto q = NovaQuery(CONSULTA(DistribuicoesSemItens));
    q->ParamByName("p_sequencial_pedido")->SetAsInteger(Pedido());
    q->Open();
    // Compares two counts for the order: 3 against 3 leaves everything as it is, while 3 against 2
    // gives the notice and the deletion.
    if (q->FieldByName("qtde_distribuicao")->AsFloat() <= q->FieldByName("qtde_item")->AsFloat()) return;
    ui::MessageDlg("Não é permitido distribuição sem itens. As distribuições sem itens serão excluídas.",
                   ui::mtInformation, {ui::mbOK});
    distribuicao::ExcluiSemItens(modo_, ChavePedido());
}

// Reloads goods, header and items from the client and number on screen. A number of 0 is passed on
// as it is, for a client with no header yet.
void TF_DistribuicaoMarchant::b_executaClick(ui::Component*) {
    if (FaltaCliente()) return;
    Atualiza();
    AbreDistribuicao(Edit_Distribuicao->AsInteger(), Edit_Cliente->AsInteger(), Pedido());
    AbreItensDistribuicao(Edit_Distribuicao->AsInteger());
    // Must follow the opening of the items, because undoing is offered only when the header has
    // some.
    b_desfaz->SetEnabled(!Q_ItemDistribuicao->IsEmpty());
}

void TF_DistribuicaoMarchant::b_desfazClick(ui::Component*) {
    const std::int64_t numero = Edit_Distribuicao->AsInteger();
    if (ui::MessageDlg("Deseja desfazer a Distribuição " + std::to_string(numero) + " ?", ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    distribuicao::Desfaz(modo_, numero);
    // Cleared before the reload, so that the screen does not ask again for the number just undone.
    Edit_Distribuicao->SetAsInteger(0);
    b_executaClick(this);
}

void TF_DistribuicaoMarchant::B_SairClick(ui::Component* Sender) {
    // Refreshed first so that the question rests on the current list: any row left means goods
    // still to be distributed.
    Atualiza();
    if (!Q_Produto->IsEmpty() && ui::MessageDlg("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ",
                                                ui::mtInformation, ui::mbYesNo) != ui::mrYes) {
        Edit_Cliente->SetFocus();
        return;
    }
    // Done before the base class closes the window, while the order query is still open to supply
    // the key.
    VerificaItensDistribuicao(true, 0);
    TF_Single_Form::B_SairClick(Sender);
}

// ---- dataset events -------------------------------------------------------------------------

void TF_DistribuicaoMarchant::Q_ProdutoAfterOpen(db::DataSet*) {
    // Each mode's query has its own columns, so the weight averages may be looked up by name only
    // in that mode.
    if (PorPeso()) {
        for (const char* c :
             {"PESO", "PESO_MEDIO_DISTRIBUIR", "PESO_MEDIO_EMBARCADO", "PESO_MEDIO_PRODUTO", "PESO_A_DISTRIBUIR"})
            Q_Produto->FieldByName(c)->SetDisplayFormat(",0.00");
        Q_Produto->FieldByName("QUANTIDADE")->SetDisplayFormat("0.##");
    } else {
        for (const char* c : {"PESO", "QUANTIDADE"}) Q_Produto->FieldByName(c)->SetDisplayFormat(",0.000");
    }
    Q_Produto->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.00");
    // Each reopening of the list settles the button again, so adding is offered only while there
    // are goods left.
    b_adiciona->SetEnabled(!Q_Produto->IsEmpty());
}

void TF_DistribuicaoMarchant::Q_ItemDistribuicaoAfterOpen(db::DataSet*) {
    if (!PorPeso()) Q_ItemDistribuicao->FieldByName("QUANTIDADE")->SetDisplayFormat(",0.000");
    Q_ItemDistribuicao->FieldByName("VALOR_UNITARIO")->SetDisplayFormat("###,##0.00");
    if (PorPeso()) Q_ItemDistribuicao->FieldByName("PESO_MARCHANT")->SetDisplayFormat("##,##0.000");
}

// Depends on Grava having run: the parent key comes from sequencial_distribuicao, not from the
// number on screen, which can still be 0 for a new header.
void TF_DistribuicaoMarchant::Q_ItemDistribuicaoAfterInsert(db::DataSet*) {
    Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT_ITEM")
        ->SetAsInteger(static_cast<std::int64_t>(ProximaSequencia("KORVA_VEN.SQ_DISTRIBUICAO_MARCHANT_ITEM")));
    Q_ItemDistribuicao->FieldByName("ID_DISTRIBUICAO_MARCHANT")
        ->SetAsInteger(sequencial_distribuicao);
    if (PorPeso()) Q_ItemDistribuicao->FieldByName("PESO_MARCHANT")->SetAsFloat(0);
}

// By piece an item needs a quantity; by weight a zero one passes.
void TF_DistribuicaoMarchant::Q_ItemDistribuicaoBeforePost(db::DataSet*) {
    // The test itself does not look at the mode: wherever this handler is attached, 0.001 passes
    // and 0 is refused. The abort stops the post, so the item stays in editing.
    if (Q_ItemDistribuicao->FieldByName("QUANTIDADE")->AsFloat() > 0) return;
    ui::MessageDlg("Quantidade Informada deve ser maior que zero!", ui::mtWarning, {ui::mbOK});
    core::Abort();
}

// By weight the list's averages follow each saved item.
void TF_DistribuicaoMarchant::Q_ItemDistribuicaoAfterPost(db::DataSet*) {
    // Reopens with the order parameter already set, unlike Atualiza, which sets it again first.
    Q_Produto->Close();
    Q_Produto->Open();
}
