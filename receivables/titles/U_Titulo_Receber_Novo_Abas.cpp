/*
 * Runs the editor's side pages for one title: queries are bound to the key that a context callback
 * returns, so another title needs Abre again. Instructions and comments go through dialogs, with
 * the data-set events here supplying keys, checks and side effects, while remark lines are typed
 * in the grid and written here in their own transactions. A refusal by the title rules is shown
 * and ends the action with an abort, so what follows it runs only for accepted data. The insert
 * event and the instruction editor's commit callback share the key of the new instruction.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "receivables/instructions/InstrucaoTitulo.h"
#include "receivables/titles/U_Acompanhamento_Titulo_Receber.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.sql.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/TitleSort.h"

namespace {

// Replaces whatever the list held, so a statement set at design time never mixes with the loaded
// one.
void Carrega(core::StringList& destino, const std::vector<std::string>& linhas) {
    destino.Clear();
    for (const std::string& l : linhas) destino.Add(l);
}

// Picks the dialog by the refusal's type and then raises the abort, so it never returns. Callers
// rely on that: they write no return of their own after it, and a before-post event that ends here
// keeps the row from being posted.
[[noreturn]] void Mostra(const titulos::RecusaTitulo& r) {
    using T = titulos::RecusaTitulo::Tipo;
    switch (r.tipo) {
        case T::Mensagem: ui::MessageDlgCaption("Mensagem do Sistema", r.mensagem, ui::mtInformation, {ui::mbOK}, ui::mbOK); break;
        case T::Informacao: ui::MessageDlg(r.mensagem, ui::mtInformation, {ui::mbOK}); break;
        case T::Erro: ui::MessageDlg(r.mensagem, ui::mtError, {ui::mbOK}); break;
        case T::Aviso: ui::MessageDlgCaption(".:: Atenção ::.", r.mensagem, ui::mtWarning, {ui::mbOK}, ui::mbOK); break;
    }
    core::Abort();
}

// Keeps a null date apart from a real one, as a plain read would give a date value for both.
std::optional<core::TDateTime> Data(db::DataSet* d, const char* campo) {
    db::Field* f = d->FieldByName(campo);
    if (f->IsNull()) return std::nullopt;
    return f->AsDateTime();
}

}  // namespace

// The components come first: the update objects, data sources and queries used below exist only
// after CriaComponentes. The context has been moved into the member, so the callbacks read
// contexto_ through this object, which must outlive the dialogs' use of them.
TAbasTituloReceber::TAbasTituloReceber(ui::Component* dono, ui::WinControl* paginas, TContextoAbasTitulo contexto)
    : contexto_(std::move(contexto)) {
    CriaComponentes(this, dono, paginas);
    Carrega(Upd_Instrucao->InsertSQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Instrucao_Insert);
    Carrega(Upd_Instrucao->ModifySQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Instrucao_Modify);
    Carrega(Upd_Instrucao->DeleteSQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Instrucao_Delete);
    Carrega(Upd_Observacao->InsertSQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Observacao_Insert);
    Carrega(Upd_Observacao->ModifySQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Observacao_Modify);
    Carrega(Upd_Observacao->DeleteSQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Observacao_Delete);
    Carrega(Upd_Comentario->InsertSQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Comentario_Insert);
    Carrega(Upd_Comentario->ModifySQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Comentario_Modify);
    Carrega(Upd_Comentario->DeleteSQL(), U_Titulo_Receber_Novo_Abas_sql::Upd_Comentario_Delete);
    // The editor gets a question instead of a value, because the title can pass from new to saved
    // while this object lives. Without a callback the title counts as not new.
    editorInstrucao = new TF_Titulo_Receber_Novo_Detalhe_Instrucao(dono, DS_Instrucao, [this] {
        return contexto_.tituloNovo && contexto_.tituloNovo();
    });
    observacaoInstrucao = new TF_Titulo_Receber_Novo_Observacao_Instrucao(dono, DS_Instrucao);
    acompanhamento = new TF_Acompanhamento_Titulo_Receber(dono, DS_Comentario);
    // A new instruction's effect on the title goes with it, in the editor's transaction.
    editorInstrucao->OnCommit = [this](bool exclusao) {
        // The key is nonzero only when the insert event has run since the last reset, so
        // committing a change doesn't apply the instruction a second time. A delete is undone in
        // Q_InstrucaoBeforeDelete instead.
        if (!exclusao && novaInstrucao_ != 0) instrucoes::AplicaInstrucao(*Q_Instrucao->Database(), novaInstrucao_);
    };
}

// Closing first forces a new read even when the query is already open on the same title. With no
// key callback it binds 0.
void TAbasTituloReceber::AbreQuery(db::Query* q, const char* parametro) {
    q->Close();
    q->ParamByName(parametro)->SetAsInteger(contexto_.chave ? contexto_.chave() : 0);
    q->Open();
}

// The order matters: the queries are opened before the masks, since fields are looked up by name,
// and the scroll handler is called by hand so the instruction buttons match the new first row.
void TAbasTituloReceber::Abre() {
    for (db::Query* q : {Q_Instrucao, Q_Observacao, Q_Comentario, Q_Baixa, Q_Resumo, Q_Bordero, Q_Comissao,
                         Q_HistCancelamentoBaixa})
        AbreQuery(q);
    Formatos();
    Q_InstrucaoAfterScroll(Q_Instrucao);
    AbreConversoes();
    MarcaNegociacao();
    ts_ComissaoHide(ts_Comissao);
}

// Reads the receipts again on each call, so one stored since the last Abre counts. It leaves
// Q_Baixa open on the current title.
bool TAbasTituloReceber::TemHistoricoRecebimento() {
    AbreQuery(Q_Baixa);
    return !Q_Baixa->IsEmpty();
}

// In these masks NN stands for minutes, as MM is the month. The money masks group thousands and
// keep two decimals, so zero still shows as 0.00.
void TAbasTituloReceber::Formatos() {
    for (const char* f : {"DATA", "DATA_CRIACAO"})
        Q_Instrucao->FieldByName(f)->SetDisplayFormat("DD/MM/YYYY HH:NN");
    for (const char* f : {"DATA_REMESSA", "DATA_RETORNO"}) Q_Instrucao->FieldByName(f)->SetDisplayFormat("DD/MM/YYYY");
    for (const char* f : {"VALOR", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_RECEBIDO"})
        Q_Baixa->FieldByName(f)->SetDisplayFormat("##,###,##0.00");
    for (const char* f : {"VALOR_LIQUIDO_N", "VALOR_LIQUIDO_E1", "VALOR_LIQUIDO_E2", "VALOR_LIQUIDO_DOLAR"})
        Q_Resumo->FieldByName(f)->SetDisplayFormat(",0.00");
    for (const char* f : {"VALOR_BASE", "VALOR_COMISSAO"}) Q_Comissao->FieldByName(f)->SetDisplayFormat(",0.00");
}

void TAbasTituloReceber::grid_TitleClick(ui::Component*, ui::GridColumn* Column) {
    db::Query* q = forms::QueryDaColuna(Column);
    // Reading the query again would drop remark rows typed and not yet saved with the title.
    if (!q || q->UpdatesPending() || q->State() == db::DataSetState::Edit ||
        q->State() == db::DataSetState::Insert)
        return;
    CliqueTituloGrid(&Column->Grid(), Column);
    // After the sort the masks are set again as after an opening, and for the instructions the
    // buttons are matched to whatever row is now current.
    Formatos();
    if (q == Q_Instrucao) Q_InstrucaoAfterScroll(Q_Instrucao);
}

// Whom the bordero went to: a bank, else a factoring, and neither when it went to a coliged
// company.
void TAbasTituloReceber::MarcaNegociacao() {
    for (const char* f : {"TAXA", "CUSTO_REGISTRO", "VALOR_TAXA_BANCO", "VALOR_BRUTO", "VALOR_JUROS", "VALOR_TARIFA",
                          "RECOMPRA", "OUTRAS_TAXAS", "VALOR_LIQUIDO"})
        Q_Bordero->FieldByName(f)->SetDisplayFormat("##,###,##0.00");
    // Both marks are cleared before the early return, so a title without a bordero doesn't keep
    // those of the title shown before it.
    CB_Banco->SetChecked(false);
    CB_Factoring->SetChecked(false);
    if (Q_Bordero->IsEmpty() || !Q_Bordero->FieldByName("CODIGO_EMPRESA_COLIGADA")->IsNull()) return;
    if (!Q_Bordero->FieldByName("CODIGO_BANCO")->IsNull())
        CB_Banco->SetChecked(true);
    else if (!Q_Bordero->FieldByName("CODIGO_FACTORING")->IsNull())
        CB_Factoring->SetChecked(true);
}

// Works on the bordero row Abre has read. Emptiness is tested first, so the mark goes off for a
// title with no bordero, and only the value 1 turns it on.
void TAbasTituloReceber::ts_NegociacaoShow(ui::Component*) {
    CB_RetornadoCarteira->SetChecked(!Q_Bordero->IsEmpty() &&
                                     Q_Bordero->FieldByName("RETORNADO_CARTEIRA_COBRANCA")->AsInteger() == 1);
}

// Builds one entry for each title the commission went to: number 55 with key 900 gives "55, chave
// 900" and a carriage return. The text is empty exactly when no row was found, which is why it
// also decides between grid and panel.
void TAbasTituloReceber::ts_ComissaoShow(ui::Component*) {
    AbreQuery(Q_Comissao_Transferida, "p_sequencial_titulo_origem");
    std::string titulos;
    for (Q_Comissao_Transferida->First(); !Q_Comissao_Transferida->Eof(); Q_Comissao_Transferida->Next())
        titulos += Q_Comissao_Transferida->FieldByName("NUMERO_TITULO")->AsString() + ", chave " +
                   Q_Comissao_Transferida->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsString() + "\r";
    Label_TitulosTransferidos->SetCaption(titulos);
    // The panel takes the whole page, over the commissions.
    grid_Comissao->SetVisible(titulos.empty());
    Panel_ComissaoTransferida->SetVisible(!titulos.empty());
}

// The page's resting state. Abre ends with it, so a title opened after one with a carried-over
// commission starts with its grid visible.
void TAbasTituloReceber::ts_ComissaoHide(ui::Component*) {
    Panel_ComissaoTransferida->SetVisible(false);
    grid_Comissao->SetVisible(true);
}

// Puts the key of each conversion into in-clause list 50, cleared beforehand so the previous
// title's keys don't stay. Q_Origem gets no parameter here and is opened only when the list is
// complete; Q_Destino takes just the first conversion's key, or 0 when there is none.
void TAbasTituloReceber::AbreConversoes() {
    AbreQuery(Q_Conversao, "p_sequencial_titulo_origem");
    LimpaClausulaIn(50);
    for (Q_Conversao->First(); !Q_Conversao->Eof(); Q_Conversao->Next())
        InsereClausulaIn(50, Variant(Q_Conversao->FieldByName("SEQUENCIAL_CONVERSAO")->AsInteger()));
    // The loop left the cursor past the last row, and Q_Destino needs the first one.
    Q_Conversao->First();
    Q_Origem->Close();
    Q_Origem->Open();
    Q_Destino->Close();
    Q_Destino->ParamByName("SEQUENCIAL_CONVERSAO")
        ->SetAsInteger(Q_Conversao->IsEmpty() ? 0 : Q_Conversao->FieldByName("SEQUENCIAL_CONVERSAO")->AsInteger());
    Q_Destino->Open();
}

// Copies the current row into the plain record the rules take, so they need no data set. Whether
// it was remitted or returned is derived from the presence of the remittance and return keys, and
// the numeric flags hold only for the value 1.
std::optional<titulos::InstrucaoDoTitulo> TAbasTituloReceber::InstrucaoAtual() {
    db::DataSet* d = Q_Instrucao;
    // Active is tested before anything else, so this may be called before the first Abre.
    if (!d->Active() || d->IsEmpty()) return std::nullopt;
    titulos::InstrucaoDoTitulo i;
    i.chave = d->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->AsInteger();
    i.titulo = d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
    i.codigo = d->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsInteger();
    i.complemento = d->FieldByName("COMPLEMENTO")->AsString();
    i.situacaoAprovacao = d->FieldByName("SITUACAO_APROVACAO")->AsString();
    i.atualizaTitulo = d->FieldByName("ATUALIZA_TITULO")->AsInteger() == 1;
    i.necessitaAprovacao = d->FieldByName("NECESSITA_APROVACAO")->AsInteger() == 1;
    i.remetida = !d->FieldByName("SEQUENCIAL_REMESSA")->IsNull();
    i.retornada = !d->FieldByName("SEQUENCIAL_RETORNO")->IsNull();
    i.devolucaoFinanceira = !d->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->IsNull();
    i.criacao = Data(d, "DATA_CRIACAO");
    return i;
}

// ---- instructions ----

void TAbasTituloReceber::Q_InstrucaoAfterScroll(db::DataSet*) {
    // The rules receive a null pointer for an empty list and decide the buttons from that too. The
    // approval parameter is read again on each scroll, so a changed setting counts from the next
    // row on; no configuration row counts as 0.
    const auto atual = InstrucaoAtual();
    Q_Config->Close();
    Q_Config->Open();
    const int aprovacao = Q_Config->IsEmpty() ? 0 : int(Q_Config->FieldByName("APROVACAO_PAGAMENTO")->AsInteger());
    B_ExcluiInstrucao->SetEnabled(titulos::PodeExcluirInstrucao(atual ? &*atual : nullptr,
                                                                contexto_.consulta && contexto_.consulta()));
    B_ModificaInstrucao->SetEnabled(titulos::PodeModificarInstrucao(atual ? &*atual : nullptr, aprovacao));
}

// The key is drawn before the row is posted and kept in novaInstrucao_, which is what later makes
// the commit callback apply this instruction. One reading of the server's clock serves both dates,
// so they start out equal.
void TAbasTituloReceber::Q_InstrucaoAfterInsert(db::DataSet* d) {
    const core::TDateTime agora = DataHoraServidor();
    novaInstrucao_ = static_cast<std::int64_t>(ProximaSequencia("korva_fin.sq_instrucao_titulo"));
    d->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->SetAsInteger(novaInstrucao_);
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(contexto_.chave());
    d->FieldByName("USUARIO")->SetAsInteger(CodigoUsuarioAtual());
    d->FieldByName("USERNAME")->SetAsString(UsuarioAtual());
    d->FieldByName("DATA")->SetAsDateTime(agora);
    d->FieldByName("DATA_CRIACAO")->SetAsDateTime(agora);
}

// Starts from the current instruction, or a blank one when there is none, and takes the code, the
// complement and the return key from the row being posted, so the rule judges what was typed.
void TAbasTituloReceber::Q_InstrucaoBeforePost(db::DataSet* d) {
    auto i = InstrucaoAtual().value_or(titulos::InstrucaoDoTitulo{});
    i.codigo = d->FieldByName("CODIGO_INSTRUCAO_COBRANCA")->AsInteger();
    i.complemento = d->FieldByName("COMPLEMENTO")->AsString();
    i.devolucaoFinanceira = !d->FieldByName("ID_BOLETIM_OCORRENCIA_DEV")->IsNull();
    const bool editavel = editorInstrucao->DBEdit2->Visible() && editorInstrucao->DBEdit2->Enabled();
    if (auto r = titulos::RecusaInstrucao(i, UsuarioAtual(), editavel)) {
        // The focus has to move before Mostra, which doesn't return.
        if (i.codigo == 0 && editorInstrucao->DBEdit1->CanFocus()) editorInstrucao->DBEdit1->SetFocus();
        Mostra(*r);
    }
    // Keeps a short copy for the list: a remark of 300 characters is cut to 250 bytes here, a
    // shorter one is copied whole, and OBSERVACAO itself stays untouched.
    d->FieldByName("OBSERVACAO_MOSTRAR")->SetAsString(d->FieldByName("OBSERVACAO")->AsString().substr(0, 250));
}

// Inside the editor's delete transaction: the title gets back what the instruction changed.
void TAbasTituloReceber::Q_InstrucaoBeforeDelete(db::DataSet* d) {
    instrucoes::DesfazInstrucao(*Q_Instrucao->Database(), d->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->AsInteger());
}

// Saves the typed title first, so the instruction has a stored title to belong to; during a goods
// return that save is left out, because the wizard's transaction covers the title.
void TAbasTituloReceber::B_AdicionaInstrucaoClick(ui::Component*) {
    if (!(contexto_.devolucao && contexto_.devolucao()) && contexto_.gravaTitulo) contexto_.gravaTitulo();
    // Reset on both sides of the dialog, so the key of a cancelled or finished insert can't reach
    // a later commit.
    novaInstrucao_ = 0;
    editorInstrucao->NovoRegistro(Q_Instrucao);
    novaInstrucao_ = 0;
    // The title is read before the full-abatement step, which depends on what the title is worth
    // after the instruction. Nothing here looks at how the dialog ended, so these calls follow a
    // cancel as well.
    if (contexto_.recarregaTitulo) contexto_.recarregaTitulo();
    if (contexto_.abatimentoIntegral) contexto_.abatimentoIntegral();
    Abre();
}

// The button's state is tested again because the method can be called without a click. The title
// isn't read again, since a changed instruction has no effect applied to it.
void TAbasTituloReceber::B_ModificaInstrucaoClick(ui::Component*) {
    if (!B_ModificaInstrucao->Enabled()) return;
    novaInstrucao_ = 0;
    editorInstrucao->AlteraRegistro(Q_Instrucao);
    Abre();
}

// Passes two gates: the button state set on scroll, then the rule that also weighs the current
// user and explains its refusal. The title is read again afterwards because the delete gave back
// what the instruction had changed.
void TAbasTituloReceber::B_ExcluiInstrucaoClick(ui::Component*) {
    const auto atual = InstrucaoAtual();
    if (!atual || !B_ExcluiInstrucao->Enabled()) return;
    if (auto r = titulos::RecusaExclusaoInstrucao(*atual, UsuarioAtual())) Mostra(*r);
    editorInstrucao->MainTable = Q_Instrucao;
    editorInstrucao->ExcluiRegistro(Q_Instrucao);
    if (contexto_.recarregaTitulo) contexto_.recarregaTitulo();
    Abre();
}

// A row with no remark opens nothing. The window takes no argument, as it was built on
// DS_Instrucao and follows the current row.
void TAbasTituloReceber::grid_InstrucaoDblClick(ui::Component*) {
    if (Q_Instrucao->IsEmpty() || Q_Instrucao->FieldByName("OBSERVACAO")->IsNull()) return;
    observacaoInstrucao->MostraObservacao();
}

// ---- remark lines ----

void TAbasTituloReceber::Q_ObservacaoAfterInsert(db::DataSet* d) {
    // Key and title are filled in as soon as the grid row is created, so the line can be written
    // right after its post.
    d->FieldByName("ID_TITULO_RECEBER_OBSERVACAO")
        ->SetAsInteger(ProximaSequencia("korva_fin.sq_titulo_receber_observacao"));
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(contexto_.chave());
}

// A line without its day or its value is dropped; the others are written at once.
void TAbasTituloReceber::Q_ObservacaoAfterPost(db::DataSet* d) {
    // Blanks alone count as missing: a day of two spaces with a value of 10 is treated like a line
    // with no day.
    if (core::Trim(d->FieldByName("DIA")->AsString()).empty() ||
        core::Trim(d->FieldByName("VALOR")->AsString()).empty()) {
        d->Delete();
        if (Q_Observacao->UpdatesPending()) Q_Observacao->CancelUpdates();
        return;
    }
    GravaObservacoes();
}

// CommitUpdates clears the pending marks and therefore comes after the commit; if the write or the
// commit throws, the lines are still pending.
void TAbasTituloReceber::GravaObservacoes() {
    db::Transaction t(*Q_Observacao->Database());
    Q_Observacao->ApplyUpdates();
    t.Commit();
    Q_Observacao->CommitUpdates();
}

// Only a title still being inserted is saved first, unlike for instructions, which save an edited
// one too. Append then fires the insert event that draws the line's key.
void TAbasTituloReceber::B_AdicionaObservacaoClick(ui::Component*) {
    if (contexto_.tituloNovo && contexto_.tituloNovo() && !(contexto_.devolucao && contexto_.devolucao()) &&
        contexto_.gravaTitulo)
        contexto_.gravaTitulo();
    Q_Observacao->Append();
    if (grid_Observacao->CanFocus()) grid_Observacao->SetFocus();
}

void TAbasTituloReceber::B_ModificaObservacaoClick(ui::Component*) {
    if (Q_Observacao->IsEmpty()) return;
    Q_Observacao->Edit();
    if (grid_Observacao->CanFocus()) grid_Observacao->SetFocus();
}

void TAbasTituloReceber::B_ExcluiObservacaoClick(ui::Component*) {
    if (Q_Observacao->IsEmpty()) return;
    ExcluiObservacao();
}

// Asks nothing and expects a current row: the button handler tests for an empty list, and another
// caller has to do the same. ApplyUpdates sends whatever else is pending along with the delete.
void TAbasTituloReceber::ExcluiObservacao() {
    db::Transaction t(*Q_Observacao->Database());
    Q_Observacao->Delete();
    Q_Observacao->ApplyUpdates();
    t.Commit();
    Q_Observacao->CommitUpdates();
}

// ---- collection comments ----

void TAbasTituloReceber::Q_ComentarioAfterInsert(db::DataSet* d) {
    // The user name stored here is what the change and delete rules later compare with the current
    // user.
    d->FieldByName("ID_COMENTARIO_TITULO_RECEBER")->SetAsInteger(ProximaSequencia("KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER"));
    d->FieldByName("DATA_OCORRENCIA")->SetAsDateTime(core::Now());
    d->FieldByName("USUARIO")->SetAsString(UsuarioAtual());
    d->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(contexto_.chave());
}

// The list is read again however the dialog ended, so it shows what the table holds and not a row
// left half typed.
void TAbasTituloReceber::B_AdicionaComentarioClick(ui::Component*) {
    acompanhamento->NovoRegistro(Q_Comentario);
    AbreQuery(Q_Comentario);
}

void TAbasTituloReceber::B_ModificaComentarioClick(ui::Component*) {
    if (Q_Comentario->IsEmpty()) return;
    if (auto r = titulos::RecusaAlteracaoComentario(Q_Comentario->FieldByName("USUARIO")->AsString(), UsuarioAtual()))
        Mostra(*r);
    // The list carries 200 characters; the dialog edits the comment whole, so saving
    // never shortens it.
    Q_Comentario->Edit();
    // Needs the Edit above, and has to come before the dialog opens on the row.
    Q_Comentario->FieldByName("COMENTARIO")
        ->SetAsString(titulos::ComentarioInteiro(Q_Comentario->FieldByName("ID_COMENTARIO_TITULO_RECEBER")->AsInteger()));
    acompanhamento->AlteraRegistro(Q_Comentario);
    AbreQuery(Q_Comentario);
}

void TAbasTituloReceber::B_ExcluiComentarioClick(ui::Component*) {
    if (Q_Comentario->IsEmpty()) return;
    // The company goes to this rule and not to the one for changes, so whether a comment may be
    // deleted can depend on it; without a callback it is 0.
    if (auto r = titulos::RecusaExclusaoComentario(contexto_.empresa ? contexto_.empresa() : 0,
                                                   Q_Comentario->FieldByName("USUARIO")->AsString(), UsuarioAtual()))
        Mostra(*r);
    acompanhamento->ExcluiRegistro(Q_Comentario, true);
    AbreQuery(Q_Comentario);
}

void TAbasTituloReceber::ExibeMoedaEstrangeira(bool exibe) {
    P_Cotacao->SetVisible(exibe);
    P_MoedaEstrangeira->SetVisible(exibe);
}

// The captions and the visible columns follow from the title's currencies alone, while the figures
// come from the title's row, which may be null.
void TAbasTituloReceber::MostraResumo(const titulos::MoedasTitulo& moedas, db::DataSet* titulo) {
    const titulos::LegendasMoeda l = titulos::Legendas(moedas);
    Label_MoedaNacional->SetCaption(l.nacional);
    Label_MoedaEstrangeira->SetCaption(l.estrangeira);
    ExibeMoedaEstrangeira(l.exibeEstrangeira);
    Label_LiquidadoE1->SetCaption(l.liquidado1);
    Label_LiquidadoE2->SetCaption(l.liquidado2);
    Label_LiquidadoE1->SetVisible(l.exibe1);
    db_LiquidoE1->SetVisible(l.exibe1);
    // The second column moves up into the first's row when that one is hidden.
    const int linha2 = l.exibe1 ? 64 : 44;
    Label_LiquidadoE2->SetTop(linha2);
    db_LiquidoE2->SetTop(linha2);
    Label_LiquidadoE2->SetVisible(l.exibe2);
    db_LiquidoE2->SetVisible(l.exibe2);
    // A missing data set, a missing field and a null value all give a blank caption, so a blank is
    // never mistaken for a real zero, which shows as 0.00.
    auto valor = [titulo](const char* campo, const char* mascara) {
        db::Field* f = titulo ? titulo->FindField(campo) : nullptr;
        return f && !f->IsNull() ? core::FormatFloat(mascara, f->AsFloat()) : std::string();
    };
    // Quotations keep five decimals, so 5.1 shows as 5.10000, while amounts keep two.
    L_CotacaoEmissao->SetCaption(valor("VALOR_CAMBIO", ",0.00000"));
    L_CotacaoHoje->SetCaption(valor("COTACAO_HOJE", ",0.00000"));
    L_ValorE->SetCaption(valor("VALOR", ",0.00"));
    L_ValorN->SetCaption(valor("VALOR_CONVERTIDO", ",0.00"));
    L_AbertoN->SetCaption(valor("VALOR_ABERTO", ",0.00"));
    L_AtualizadoN->SetCaption(valor("VALOR_ATUALIZADO", ",0.00"));
}

// Undoes the currency names MostraResumo wrote into these captions.
void TAbasTituloReceber::RestauraLegendas() {
    for (ui::Label* l : {Label_LiquidadoN, Label_LiquidadoE1, Label_LiquidadoE2}) l->SetCaption("Liquidado");
    Label_MoedaNacional->SetCaption("Moeda Nacional");
}
