/*
 * Edits one receivable title directly on the current row of the list's query, so the list and the
 * editor share the same dataset. Exit handlers and search buttons write codes and their
 * descriptions into that row, and Grava then checks the account, posts the row to the cache,
 * validates the title and writes it through titulos::GravaTitulo. FormShow prepares parameters,
 * colours and locks in a fixed order: origin first, then editing rights, then the approval panel.
 * The tabs and the instalment window reach the title through callbacks that read MainTable when
 * called, because a save may reopen the list. Refusals are shown and then raised as an abort, so a
 * method has to leave the row in order before showing one.
 */
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/titles/CampoDataSet.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "shell/Variant.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Abas.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Boleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "receivables/titles/U_GerarParcelasContasReceber.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe = nullptr;

namespace {

// A null dataset, a column the query lacks and a NULL value all read as an empty string, so a
// caller cannot tell them apart. Tests such as "DATA_BAIXA is not empty" rely on this to mean that
// a value is really there.
std::string Campo(db::DataSet* d, const char* nome) {
    db::Field* f = d ? d->FindField(nome) : nullptr;
    return f && !f->IsNull() ? f->AsString() : std::string();
}

// An empty string is stored as NULL, which Campo reads back as empty. A column the query does not
// have is skipped silently, but the dataset itself must exist and be in editing.
void PoeTexto(db::DataSet* d, const char* nome, const std::string& v) {
    db::Field* f = d->FindField(nome);
    if (!f) return;
    if (v.empty())
        f->Clear();
    else
        f->SetAsString(v);
}

// Zero stands for "no key" and is stored as NULL, so this helper cannot store a real zero; amounts
// such as DESCONTO are set on the field directly.
void PoeInteiro(db::DataSet* d, const char* nome, std::int64_t v) {
    db::Field* f = d->FindField(nome);
    if (!f) return;
    if (v == 0)
        f->Clear();
    else
        f->SetAsInteger(v);
}

// Reads the typed text, not the row. Empty or non-numeric text gives 0, and reading stops at the
// first character that is not a digit: "12x" gives 12.
std::int64_t NumeroDigitado(const ui::CustomEdit* e) { return std::atoll(core::Trim(e->Text()).c_str()); }

// A search may return its key as an integer, a float or text. 42, 42.0 and "42" all give 42; a
// value of another kind gives 0, which PoeInteiro then stores as NULL.
std::int64_t ChaveDoValor(const db::Value& v) {
    return v.IsInteger() ? v.Integer() : v.IsFloat() ? static_cast<std::int64_t>(v.Float())
                                        : v.IsText() ? std::atoll(v.Text().c_str())
                                                     : 0;
}

// Shows the refusal in the box its type asks for and then aborts, so it does not return. Whatever
// must happen on a refusal, such as moving the focus or putting the row back in editing, has to
// come before the call.
[[noreturn]] void Mostra(const titulos::RecusaTitulo& r) {
    using T = titulos::RecusaTitulo::Tipo;
    switch (r.tipo) {
        case T::Mensagem: ui::ShowMessage(r.mensagem); break;
        case T::Informacao: ui::MessageDlg(r.mensagem, ui::mtInformation, {ui::mbOK}); break;
        case T::Erro: ui::MessageDlg(r.mensagem, ui::mtError, {ui::mbOK}); break;
        case T::Aviso: ui::MessageDlgCaption("Atenção", r.mensagem, ui::mtWarning, {ui::mbOK}, ui::mbOK); break;
    }
    // The abort stops the whole action that led here, such as a save followed by closing the
    // window. The function is declared noreturn, so this line must stay on the way out of each
    // case.
    core::Abort();
}

}  // namespace

// The list may be null, as in Exemplo; then no dataset is bound here. The callbacks built below
// capture this editor and read MainTable and the parameter queries at the moment of the call, so
// the tabs and windows that hold them must not outlive it.
TF_Titulo_Receber_Novo_Detalhe::TF_Titulo_Receber_Novo_Detalhe(ui::Component* AOwner, TF_Titulo_Receber_Novo* lista)
    : TF_DetailGrid2(AOwner), lista_(lista) {
    CriaComponentes(this);
    // The data-bound controls show the list's own query, so moving or reopening that query changes
    // what the editor displays.
    if (lista_) DS_Titulo->SetDataSet(lista_->Q_Titulo_Receber);
    // The origins in the order the codes are kept; tuition titles are not offered here.
    for (auto [texto, codigo] : {std::pair{"Diversos", "D"}, {"Previsões", "P"}, {"Faturamento", "F"},
                                 {"Contrato", "T"}, {"Adiantamento", "A"}, {"Conversão", "O"}}) {
        // Text and code are paired by position. Other methods test the position itself: 0 for
        // "Diversos", 1 for "Previsões", 2 for "Faturamento". Reordering the pairs would change
        // which rules AplicaOrigem, E_ValorExit and ConfiguraAprovacao apply.
        RG_Origem->Items().Add(texto);
        RG_Origem->Values().Add(codigo);
    }
    FirstTabField = E_Local;
    parcelas = new TF_GerarParcelasContasReceber(
        this, {[this] { return campo_dataset::Inteiro(MainTable, "CHAVE"); },
               [this] {
                   return MainTable && (MainTable->State() == db::DataSetState::Insert ||
                                        MainTable->State() == db::DataSetState::Edit);
               },
               [this] { Grava(); },
               [this] {
                   db::Field* f = MainTable ? MainTable->FindField("DATA_VENCIMENTO_ORIGINAL") : nullptr;
                   // A title without an original due date starts its instalments from today.
                   return f && !f->IsNull() ? f->AsDateTime() : core::Date();
               }});
    abas = new TAbasTituloReceber(
        this, PageControl1,
        {[this] { return campo_dataset::Inteiro(MainTable, "CHAVE"); },
         [this] { return campo_dataset::Inteiro(MainTable, "CODIGO_EMPRESA"); },
         [this] { return lista_ && lista_->Contexto().consulta; },
         [this] { return MainTable && MainTable->State() == db::DataSetState::Insert; },
         [this] { return lista_ && lista_->Contexto().tituloDevolucao && lista_->Contexto().tituloDevolucao(); },
         [this] {
             // Saves only when there is something to save: a title being inserted or a changed
             // row. An untouched row is left in the state it has.
             if (MainTable && (MainTable->State() == db::DataSetState::Insert || MainTable->Modified())) {
                 Grava();
                 // Grava ends with the query reopened and the row merely browsed, so editing has
                 // to be resumed or the exit handlers would ignore what is typed next.
                 MainTable->Edit();
             }
         },
         [this] { RecarregaTitulo(); },
         [this] {
             db::Field* f = MainTable ? MainTable->FindField("VALOR_ATUALIZADO") : nullptr;
             // An updated value of zero means nothing is left of the title after the abatement.
             // The flag is read in FormClose, which then runs the list's search again.
             if (f && f->AsCurrency() == core::Currency(0)) gerou_abatimento_integral = 1;
         }});
    TContextoAbaBoleto boleto;
    // The pointer is fetched at each call and not captured once, because FormShow assigns
    // MainTable again.
    boleto.titulos = [this] { return MainTable; };
    boleto.gravaTitulo = [this] {
        // Can be called in any state: Grava returns at once when the row is not being edited. When
        // it refuses, the abort leaves before Edit, and Grava itself has already put the row back
        // in editing.
        Grava();
        if (MainTable) MainTable->Edit();
    };
    // Any receipt counts, through the bank too: a title paid in part is not billed again whole.
    boleto.temRecebimentos = [this] { return abas && abas->TemHistoricoRecebimento(); };
    boleto.descontoAbatimentoBoleto = [this] {
        // The sales parameters are opened by FormShow for the title's company. Before that, or for
        // a company without a parameter row, the answer is no.
        return Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty() &&
               Q_ParametrosVenda->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger() == 1;
    };
    boleto.instrucaoCancelamento = [this] {
        return Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty()
                   ? Q_ParametrosVenda->FieldByName("CODIGO_INSTRUCAO_CANCELAMENTO")->AsString()
                   : std::string();
    };
    boleto.insereInconsistencia = [this](std::int64_t titulo, const std::string& msg) {
        if (lista_) lista_->InsereInconsistencia(titulo, msg);
    };
    boleto.mostraDeNovo = [this] { RecarregaTitulo(); };
    boleto.boletoComplementar = [this](const std::string& processo) {
        TContextoBoletoComplementar c;
        c.titulo = [this] { return MainTable; };
        c.descontoAbatimentoBoleto = [this] {
            return Q_ParametrosVenda->Active() && !Q_ParametrosVenda->IsEmpty() &&
                   Q_ParametrosVenda->FieldByName("DESCONTO_ABATIMENTO_BOLETO")->AsInteger() == 1;
        };
        // The window lives for this one call. The unique_ptr releases it on a normal end and also
        // when ShowModal throws.
        std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar> janela(
            new TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(this, std::move(c)));
        F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = janela.get();
        // Declared after the window, so it is destroyed before it: the global pointer is already
        // null when the window goes, even when an exception leaves this block.
        struct Limpa {
            ~Limpa() { F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar = nullptr; }
        } limpa;
        // The process has to be set before ShowModal, because the window runs to its end inside
        // that call.
        janela->v_origem_processo = processo;
        if (processo == "S") janela->SetCaption("Título a Receber Detalhe - Boleto Substituto");
        janela->ShowModal();
    };
    abaBoleto = new TAbaBoletoTitulo(this, PageControl1, std::move(boleto));
}

TF_Titulo_Receber_Novo_Detalhe::~TF_Titulo_Receber_Novo_Detalhe() {
    // The boleto tab goes first, since its receipt check calls into abas. The instalment window is
    // not deleted here; it was created with this editor as its owner.
    delete abaBoleto;
    delete abas;
}

// The title as the database has it now (an instruction changed it), in editing.
void TF_Titulo_Receber_Novo_Detalhe::RecarregaTitulo() {
    db::Query* q = MainTable;
    if (!q || !lista_) return;
    // The key is read before Cancel, because cancelling an insert removes the row and its key with
    // it.
    const std::int64_t chave = campo_dataset::Inteiro(q, "CHAVE");
    // What was typed and not saved is dropped here. A caller that wants to keep it has to save
    // first, as the tabs do through their save callback.
    if (q->State() == db::DataSetState::Insert || q->State() == db::DataSetState::Edit) q->Cancel();
    lista_->Abre(0, chave);
    // MainTable is read again after the list was reopened on the title, and Edit must follow so
    // that the exit handlers accept input again.
    MainTable->Locate("CHAVE", db::Value(chave));
    MainTable->Edit();
    abas->MostraResumo(MoedasDoTitulo(), MainTable);
    MostraCifras();
}

TF_Titulo_Receber_Novo_Detalhe* TF_Titulo_Receber_Novo_Detalhe::Exemplo(ui::Component* AOwner) {
    // Without a list the constructor binds no dataset and FormShow does not assign MainTable, so
    // code reached from such an editor has to test both.
    return new TF_Titulo_Receber_Novo_Detalhe(AOwner, nullptr);
}

void TF_Titulo_Receber_Novo_Detalhe::Novo(db::Query* titulos) {
    // Splitting into instalments is offered for a new title; Altera switches the button off for an
    // existing one.
    b_parcela->SetEnabled(true);
    NovoRegistro(titulos);
}

void TF_Titulo_Receber_Novo_Detalhe::Altera(db::Query* titulos) {
    b_parcela->SetEnabled(false);
    AlteraRegistro(titulos);
}

// Instalments are made from a stored title, so a title still being typed is saved first. A refusal
// in Grava aborts the click before the instalment window opens. Afterwards the list is opened on
// the resulting title and the editor goes on with it.
void TF_Titulo_Receber_Novo_Detalhe::b_parcelaClick(ui::Component*) {
    if (core::Trim(E_Valor->Text()).empty()) {
        ui::MessageDlg("Valor deve ser digitado !", ui::mtError, {ui::mbOK});
        E_Valor->SetFocus();
        return;
    }
    db::Query* q = MainTable;
    if (q->State() == db::DataSetState::Insert || q->State() == db::DataSetState::Edit) {
        Grava();
        // Grava may have opened the list on the saved title, so the pointer is read again before
        // the value is taken from the row.
        q = MainTable;
    }
    parcelas->Label3->SetCaption(E_VencimentoOriginal->Text());
    parcelas->Label7->SetCaption(core::FormatFloat("##,###,##0.00", q->FieldByName("VALOR")->AsFloat()));
    parcelas->Edit1->SetText("1");
    parcelas->RG_Prazo->SetItemIndex(1);
    parcelas->ShowModal();
    // When the window reports a new key, the editor moves to that title; a zero keeps it on the
    // title that was split.
    const std::int64_t chave =
        parcelas->v_new_sequencial != 0 ? parcelas->v_new_sequencial : campo_dataset::Inteiro(q, "CHAVE");
    lista_->Abre(0, chave);
    MainTable->Locate("CHAVE", db::Value(chave));
    MainTable->Edit();
    PageControl1->SetActivePage(ts_Documento);
    // Two places read this flag: E_VencimentoOriginalExit keeps copying the first due date to the
    // due date, and FormClose repeats the list's search so the instalments show.
    gerou_parcela = 1;
}

// A new title's defaults: the next key, the holder's (or the session's) company, a pending
// miscellaneous manual title issued today.
void TF_Titulo_Receber_Novo_Detalhe::Novo() {
    // A new title, from the list's "Novo" or the editor's own, may be split into instalments.
    b_parcela->SetEnabled(true);
    // A refused earlier title may have left this set, and it would mark the next saved row as new
    // even if it were an existing one.
    novoPendente_ = false;
    MainTable->Insert();
    db::Query* q = MainTable;
    // The key is taken from the sequence before anything is saved, so the title has its number
    // while it is typed. A title given up leaves a gap in the numbering.
    const std::int64_t chave = ProximaSequencia("KORVA_FIN.SQ_TITULO_RECEBER");
    q->FieldByName("CHAVE")->SetAsInteger(chave);
    q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->SetAsInteger(chave);
    const db::Value& e = lista_ ? lista_->DBLookupComboBox1->KeyValue() : db::Value();
    // The list's company lookup may hold an integer or a float. An empty or other value gives 0,
    // and then the session's company is used.
    std::int64_t empresa = e.IsInteger() ? e.Integer() : e.IsFloat() ? static_cast<std::int64_t>(e.Float()) : 0;
    if (empresa == 0) empresa = EmpresaAtual().AsInteger();
    q->FieldByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
    q->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(empresa);
    // "D" with MANUAL 1 and situation "P" go together: ConfiguraEdicao and ConfiguraAprovacao read
    // the three to decide whether the title is open for editing and whether the approval panel
    // applies.
    q->FieldByName("ORIGEM")->SetAsString("D");
    q->FieldByName("MANUAL")->SetAsInteger(1);
    q->FieldByName("SITUACAO_APROVACAO")->SetAsString("P");
    q->FieldByName("DESCRICAO_SITUACAO_APROVACAO")->SetAsString("Pendente");
    // The time of day is cut off, so the issue date compares as a plain date.
    q->FieldByName("DATA_EMISSAO")->SetAsDateTime(core::DateOf(core::Now()));
    q->FieldByName("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    q->FieldByName("NUMERO_TITULO_BANCO")->SetAsString(".");
}

// Grava builds this for the check and again for the write, so both decide by the same facts of the
// list. Without a list the defaults of the structure stand.
titulos::ContextoGravacao TF_Titulo_Receber_Novo_Detalhe::ContextoDaGravacao() const {
    titulos::ContextoGravacao c;
    if (!lista_) return c;
    const TContextoTituloReceber& l = lista_->Contexto();
    c.editorNotaAberto = l.editorNotaAberto;
    c.notaSaida = l.notaSaida;
    c.pedido = l.pedido;
    c.planoContasUnificado = plano_contas_unificado != 0;
    return c;
}

// The checks, then the writes; a refusal leaves the row as typed, in editing, and nothing
// written. The saved title is read again from the database (a moved due date shows).
void TF_Titulo_Receber_Novo_Detalhe::Grava() {
    ExecutaOnExit();
    db::Query* q = MainTable;
    // Nothing is done for a row that is only being browsed, so callers need not test the state
    // before calling.
    if (q->State() != db::DataSetState::Insert && q->State() != db::DataSetState::Edit) return;
    // Has to run before Post: it may correct the account fields in the row, which needs the row in
    // editing, and its refusal leaves the row still open.
    ValidaContaCorrente();
    // Posting hands every control's text to the row; the row stays in the cache, unwritten,
    // until the checks pass.
    const bool novo = q->State() == db::DataSetState::Insert || novoPendente_;
    // Post ends the insert state, which is why the answer to "is it new" is taken before this
    // line.
    q->Post();
    titulos::TituloReceber titulo = titulos::TituloDe(*q);
    titulo.novo = novo;
    // The check works on the copy in titulo, with novo set by hand because the posted row no
    // longer shows that it was an insert.
    if (auto r = titulos::RecusaGravacao(titulo, ContextoDaGravacao(), core::Now())) {
        // Keeps the title new across a refusal. First try: state Insert, refused, the row goes
        // back as Edit with this flag set. Second try: the state says Edit, but the flag still
        // makes it new, so it is inserted and not updated.
        novoPendente_ = novo;
        // Must come before Mostra, which does not return; otherwise the clerk would be left with a
        // row that takes no input.
        q->Edit();
        Mostra(*r);
    }
    const std::int64_t chave = titulos::GravaTitulo(*q->Database(), titulo, ContextoDaGravacao());
    novoPendente_ = false;
    // The title was written by GravaTitulo, not by the dataset. The cached copy of the change is
    // dropped so that the reopened query shows the row as the database holds it.
    q->CancelUpdates();
    q->Close();
    q->Open();
    // A list searched by what the saved title does not match (another species, say) is opened
    // on the title instead, so what follows the save (its instalments, its tabs) is its own.
    if (!q->Locate("CHAVE", db::Value(chave))) {
        lista_->Abre(0, chave);
        // Opening the list on the title may change what MainTable refers to, so the old pointer is
        // not used for the search that follows.
        q = MainTable;
        q->Locate("CHAVE", db::Value(chave));
    }
    // The id belongs to the title just saved and is cleared so that it does not carry over to the
    // next one. The row stays in browse state from here; callers that go on editing call Edit
    // themselves.
    lista_->id_adiantamento_fornecedor = 0;
    MostraCorrespondente();
}

// The exit handlers and searches test this before writing to the row, because setting a field
// outside insert or edit is an error in a dataset. A null MainTable counts as not editing.
bool TF_Titulo_Receber_Novo_Detalhe::Editando() const {
    return MainTable && (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit);
}

bool TF_Titulo_Receber_Novo_Detalhe::PorEmpresaLocal() const {
    const Variant v = LeConfiguracao("UTILIZA_EMPRESA_LOCAL");
    // A missing or empty setting counts as no, as does any number other than 1.
    return !v.IsNull() && !v.IsEmpty() && v.AsInteger() == 1;
}

// Clears the account's key, number and name together, leaving the bank alone. The row must already
// be in editing.
void TF_Titulo_Receber_Novo_Detalhe::LimpaContaCorrente() {
    for (const char* c : {"SEQUENCIAL_CONTA_CORRENTE", "NUMERO_CONTA", "NOME_CONTA_CORRENTE"})
        if (db::Field* f = MainTable->FindField(c)) f->Clear();
}

void TF_Titulo_Receber_Novo_Detalhe::MostraCorrespondente() {
    P_Correspondente->SetVisible(MainTable && MainTable->Active() &&
                                 campo_dataset::Inteiro(MainTable, "SEQ_CONTA_CORRESPONDENTE") != 0);
}

// Copies the row's bank and account into a plain structure, lets titulos::ValidaContaCorrente
// judge it, and writes the structure back, so corrections made by the check reach the row. Grava
// calls it before posting.
void TF_Titulo_Receber_Novo_Detalhe::ValidaContaCorrente() {
    db::DataSet* d = MainTable;
    titulos::ContaDoTitulo c;
    c.banco = campo_dataset::Inteiro(d, "CODIGO_BANCO");
    c.conta = campo_dataset::Inteiro(d, "SEQUENCIAL_CONTA_CORRENTE");
    c.numeroConta = core::Trim(Campo(d, "NUMERO_CONTA"));
    c.nomeConta = Campo(d, "NOME_CONTA_CORRENTE");
    c.contaCorrespondente = campo_dataset::Inteiro(d, "SEQ_CONTA_CORRESPONDENTE");
    c.bancoCorrespondente = campo_dataset::Inteiro(d, "BANCO_CORRESPONDENTE");
    c.numeroContaCorres = Campo(d, "NUMERO_CONTA_CORRES");
    c.nomeContaCorres = Campo(d, "NOME_CONTA_CORRES");
    c.nomeBancoCorrespondente = Campo(d, "NOME_BANCO_CORRESPONDENTE");
    c.empresaLocal = campo_dataset::Inteiro(d, "CODIGO_EMPRESA_LOCAL");
    // A settlement date means the title is paid. The flag goes to the check and also decides below
    // whether the row is written.
    c.baixado = !Campo(d, "DATA_BAIXA").empty();
    const auto recusa = titulos::ValidaContaCorrente(c, ultimaConta, PorEmpresaLocal());
    // A settled title keeps its bank and account exactly as stored. For the others the values are
    // written back even when the check refuses, so the screen shows what was judged.
    if (!c.baixado) {
        PoeInteiro(d, "CODIGO_BANCO", c.banco);
        PoeInteiro(d, "SEQUENCIAL_CONTA_CORRENTE", c.conta);
        PoeTexto(d, "NUMERO_CONTA", c.numeroConta);
        PoeTexto(d, "NOME_CONTA_CORRENTE", c.nomeConta);
        PoeInteiro(d, "SEQ_CONTA_CORRESPONDENTE", c.contaCorrespondente);
        PoeInteiro(d, "BANCO_CORRESPONDENTE", c.bancoCorrespondente);
        PoeTexto(d, "NUMERO_CONTA_CORRES", c.numeroContaCorres);
        PoeTexto(d, "NOME_CONTA_CORRES", c.nomeContaCorres);
        PoeTexto(d, "NOME_BANCO_CORRESPONDENTE", c.nomeBancoCorrespondente);
    }
    MostraCorrespondente();
    if (recusa) {
        // Raising the flag makes the next exit from the account box look the number up again, even
        // if no key is pressed there. Flag and focus come before Mostra because it aborts.
        PesquisarConta = true;
        if (E_Conta->CanFocus()) E_Conta->SetFocus();
        Mostra(*recusa);
    }
}

// Applies the chosen collection species. For a title of origin "Diversos" a species of type "CO"
// dictates the bank and the charge rates and locks the bank box; any other species frees the bank
// and drops the rates. Titles of other origins only have their boxes opened.
void TF_Titulo_Receber_Novo_Detalhe::E_EspecieCobrancaExit(ui::Component*) {
    if (!Editando()) return;
    db::DataSet* d = MainTable;
    const std::int64_t id = campo_dataset::Inteiro(d, "ID_ESPECIE_COBRANCA");
    const auto especie = id != 0 ? titulos::EspecieCobrancaDe(id) : std::nullopt;
    PoeTexto(d, "DESCRICAO_ESPECIE_COBRANCA", id == 0 ? "< Todos >" : especie ? especie->descricao : "");
    auto bancoLivre = [this](bool livre) {
        E_Banco->SetEnabled(livre);
        E_Banco->SetColor(livre ? ui::clWindow : ui::clBtnFace);
        B_Banco->SetEnabled(livre);
    };
    if (RG_Origem->ItemIndex() != 0) {
        bancoLivre(true);
        Escreve(E_Mora, true);
        Escreve(E_Multa, true);
        return;
    }
    // The account belongs to a bank, and the species may change the bank, so the old account is
    // dropped before the new bank is put in.
    LimpaContaCorrente();
    if (!especie || especie->tipo != "CO") {
        bancoLivre(true);
        // With the rates at zero, E_ValorExit no longer computes charges from a species chosen
        // earlier.
        mora = 0;
        multa = 0;
        Escreve(E_Mora, true);
        Escreve(E_Multa, true);
        return;
    }
    // The bank collects: the species names the bank and its charges.
    PoeInteiro(d, "CODIGO_BANCO", especie->banco);
    // The exit comes before the enter on purpose. E_BancoExit compares the new bank with the
    // remembered one to decide on a default account; E_BancoEnter then remembers the new bank, so
    // a later exit without a change does not replace the account.
    E_BancoExit(E_Banco);
    E_BancoEnter(E_Banco);
    bancoLivre(false);
    // The rates are only remembered here. They become amounts in E_ValorExit, when the value is
    // known.
    mora = especie->moraDiaria;
    multa = especie->multa;
}

void TF_Titulo_Receber_Novo_Detalhe::B_EspecieCobrancaClick(ui::Component*) {
    if (!B_EspecieCobranca->Enabled() || !Editando()) return;
    forms::PesquisaPedido p;
    p.SQL = "SELECT ID_ESPECIE_COBRANCA \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_COBRANCA "
            "ORDER BY DESCRICAO";
    // Column 1 is the code that is returned; column 2, the description, is where the search
    // starts. Changing the column order in the query means changing these numbers.
    p.ResultField = 1;
    p.DefaultField = 2;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    PoeInteiro(MainTable, "ID_ESPECIE_COBRANCA", ChaveDoValor(v));
    // The exit handler is run by hand so that a picked species has the same effects as a typed
    // one.
    E_EspecieCobrancaExit(E_EspecieCobranca);
}

// Remembers the bank before it is changed; E_BancoExit uses it to tell a real change from merely
// passing through the box.
void TF_Titulo_Receber_Novo_Detalhe::E_BancoEnter(ui::Component*) { OldCodBanco = NumeroDigitado(E_Banco); }

// Refreshes the bank's name on each exit and looks for a default account only when the setting
// asks for it and the bank changed. With bank 5 on entry, leaving with 5 keeps the account;
// leaving with 7 takes the default account of 7, or keeps the fields as they are if none is found.
void TF_Titulo_Receber_Novo_Detalhe::E_BancoExit(ui::Component*) {
    const std::int64_t novo = NumeroDigitado(E_Banco);
    if (!Editando() || novo == 0) return;
    db::DataSet* d = MainTable;
    PoeTexto(d, "NOME_BANCO", titulos::NomeDoBanco(novo));
    const Variant padrao = LeConfiguracao("CONTA_CORRENTE_TITULO_RECEBER");
    if (padrao.IsNull() || padrao.IsEmpty() || padrao.AsInteger() != 1 || novo == OldCodBanco) return;
    if (auto c = titulos::ContaPadraoDoBanco(novo, campo_dataset::Inteiro(d, "CODIGO_EMPRESA"), PorEmpresaLocal())) {
        PoeInteiro(d, "SEQUENCIAL_CONTA_CORRENTE", c->conta);
        PoeTexto(d, "NUMERO_CONTA", c->numero);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::B_BancoClick(ui::Component*) {
    if (!B_Banco->Enabled() || !Editando()) return;
    forms::PesquisaPedido p;
    p.SQL = "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO ORDER BY NOME";
    p.ResultField = 2;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    // The old bank must be remembered before the new one is written, or E_BancoExit would see no
    // change and skip the default account.
    E_BancoEnter(E_Banco);
    PoeInteiro(MainTable, "CODIGO_BANCO", ChaveDoValor(v));
    E_BancoExit(E_Banco);
}

// A new title's value in the currency of the day, from the index's quotation.
void TF_Titulo_Receber_Novo_Detalhe::Cotacao(double valor) {
    db::DataSet* d = MainTable;
    const std::int64_t indice = campo_dataset::Inteiro(d, "CODIGO_INDICE");
    // A missing column or a NULL counts as 0, which is also how an empty issue date is recognised
    // below.
    auto numero = [d](const char* campo) {
        db::Field* f = d->FindField(campo);
        return f && !f->IsNull() ? f->AsFloat() : 0.0;
    };
    auto poe = [d](const char* campo, double v) {
        if (db::Field* f = d->FindField(campo)) f->SetAsFloat(v);
    };
    Q_Cotacao->Close();
    // The quotation is sought for the issue date, without its time. A title that has none uses the
    // server's date.
    Q_Cotacao->ParamByName("HOJE")->SetAsDateTime(core::DateOf(numero("DATA_EMISSAO") != 0
                                                                    ? d->FieldByName("DATA_EMISSAO")->AsDateTime()
                                                                    : DataHoraServidor()));
    Q_Cotacao->ParamByName("ORIGEM")->SetAsString(Campo(d, "ORIGEM"));
    Q_Cotacao->ParamByName("VALOR")->SetAsFloat(valor);
    Q_Cotacao->ParamByName("CODIGO_INDICE")->SetAsInteger(indice);
    Q_Cotacao->ParamByName("COTACAO_HOJE")->SetAsFloat(numero("COTACAO_HOJE"));
    Q_Cotacao->ParamByName("VALOR_TOTAL")->SetAsFloat(numero("VALOR_TOTAL_CONVERTIDO"));
    // A title being typed has no receipts in either foreign currency.
    Q_Cotacao->ParamByName("VALOR_LIQUIDO_E1")->SetAsFloat(0);
    Q_Cotacao->ParamByName("VALOR_LIQUIDO_E2")->SetAsFloat(0);
    // Opened while the row still holds its former COTACAO_HOJE and VALOR_TOTAL_CONVERTIDO, since
    // both were passed as parameters above and are overwritten further down.
    Q_Cotacao->Open();
    auto hoje = NovaQuery(U_Titulo_Receber_Novo_Detalhe_sql::Q_ValorIndiceHoje);
    hoje->ParamByName("INDICE")->SetAsInteger(indice);
    hoje->Open();
    // No quotation: the value is taken as it is.
    const double fator = hoje->IsEmpty() || hoje->FieldByName("VALOR")->IsNull() ? 1 : hoje->FieldByName("VALOR")->AsFloat();
    // Rounded to cents before it is stored: a value of 100 at a quotation of 1.23456 gives
    // 123.456, kept as 123.46.
    const double convertido = core::RoundDecimal(valor * fator, 2);
    // For an index other than 1 the open value is the converted amount and the total keeps the
    // amount as typed: 123.46 and 100 in the same example. With index 1 these two columns are not
    // touched here.
    if (indice != 1) {
        poe("VALOR_ABERTO", convertido);
        poe("VALOR_TOTAL_CONVERTIDO", valor);
    }
    poe("VALOR_CONVERTIDO", convertido);
    poe("VALOR_ATUALIZADO", convertido);
    for (const char* c : {"VALOR_CAMBIO", "COTACAO_HOJE"}) {
        db::Field* f = Q_Cotacao->FieldByName(c);
        // The title's query need not have these columns. A NULL result clears the column, so no
        // quotation of an earlier value stays behind.
        if (db::Field* destino = d->FindField(c)) {
            if (f->IsNull())
                destino->Clear();
            else
                destino->SetAsFloat(f->AsFloat());
        }
    }
}

// Works out what depends on the value: the converted amounts of a new title and, for origin
// "Diversos", the late charges. It uses the rates that E_EspecieCobrancaExit left in mora and
// multa.
void TF_Titulo_Receber_Novo_Detalhe::E_ValorExit(ui::Component*) {
    if (!Editando()) return;
    db::DataSet* d = MainTable;
    db::Field* valor = d->FindField("VALOR");
    const double v = valor && !valor->IsNull() ? valor->AsFloat() : 0;
    // A new title that was refused once is in Edit state, hence the second test. An existing title
    // keeps the conversion it was saved with.
    if (d->State() == db::DataSetState::Insert || novoPendente_) Cotacao(v);
    MostraCotacaoDia();
    if (RG_Origem->ItemIndex() != 0) return;
    auto texto = [](const char* coluna) {
        const Variant c = LeConfiguracao(coluna);
        return c.IsNull() || c.IsEmpty() ? std::string() : c.AsString();
    };
    const titulos::Encargos e = titulos::EncargosDoValor(v, mora, multa, texto("CALCULO_MORA"), texto("CALCULO_MULTA"));
    // A computed charge is written to the row and its box is disabled; when none is computed the
    // box stays open and the typed amount is kept. The fine below follows the same rule.
    if (e.moraDiaria) d->FieldByName("MORA_DIARIA")->SetAsFloat(*e.moraDiaria);
    E_Mora->SetEnabled(!e.moraDiaria);
    if (e.multa) d->FieldByName("MULTA")->SetAsFloat(*e.multa);
    E_Multa->SetEnabled(!e.multa);
}

void TF_Titulo_Receber_Novo_Detalhe::E_ContaKeyPress(ui::Component*, ui::Char&) {
    // The lookup on exit is costly and can open a search, so it is requested by typing and not by
    // just passing through the box.
    if (Editando()) PesquisarConta = true;
}

// Turns a typed account number into the account's key and name. An empty number clears both, a
// number with fewer than two matches is settled without asking, and a number shared by several
// accounts opens a search for the clerk to choose from.
void TF_Titulo_Receber_Novo_Detalhe::E_ContaExit(ui::Component*) {
    if (!PesquisarConta || !Editando()) return;
    // Lowered before the work starts, so that leaving the box again while the message or the
    // search is open does not begin a second lookup.
    PesquisarConta = false;
    db::DataSet* d = MainTable;
    try {
        const std::string numero = core::Trim(Campo(d, "NUMERO_CONTA"));
        if (numero.empty()) {
            PoeInteiro(d, "SEQUENCIAL_CONTA_CORRENTE", 0);
            PoeTexto(d, "NOME_CONTA_CORRENTE", "");
            return;
        }
        const titulos::ContasDoNumero c =
            titulos::ContasComNumero(numero, campo_dataset::Inteiro(d, "CODIGO_BANCO"),
                                     campo_dataset::Inteiro(d, "CODIGO_EMPRESA_LOCAL"), PorEmpresaLocal());
        // No match and a single match take the same path: the key and name found are written, and
        // a key of 0 is stored as NULL.
        if (c.quantidade < 2) {
            PoeInteiro(d, "SEQUENCIAL_CONTA_CORRENTE", c.conta);
            PoeTexto(d, "NOME_CONTA_CORRENTE", c.nome);
            return;
        }
        ui::MessageDlgCaption("Atenção",
                              "Existem várias contas correntes com o número informado..\r Informe a conta corrente "
                              "desejada na pesquisa a seguir!",
                              ui::mtWarning, {ui::mbOK}, ui::mbOK);
        forms::PesquisaPedido p;
        p.SQL = titulos::PesquisaContaCorrente(campo_dataset::Inteiro(d, "CODIGO_BANCO"),
                                               campo_dataset::Inteiro(d, "CODIGO_EMPRESA_LOCAL"), PorEmpresaLocal());
        // Column 5 of the query built by PesquisaContaCorrente holds the account's key.
        // B_ContaClick relies on the same positions.
        p.ResultField = 5;
        p.DefaultField = 2;
        const db::Value v = forms::RunPesquisa(p);
        const std::int64_t conta = v.IsNull() ? 0 : ChaveDoValor(v);
        if (conta == 0) {
            PoeTexto(d, "NUMERO_CONTA", "");
            PoeTexto(d, "NOME_CONTA_CORRENTE", "");
            return;
        }
        PoeInteiro(d, "SEQUENCIAL_CONTA_CORRENTE", conta);
        const auto escolhida = titulos::NomeDaConta(conta);
        PoeTexto(d, "NOME_CONTA_CORRENTE", escolhida ? escolhida->nome : "");
    } catch (const core::EAbort&) {
        // An abort must pass through so that the action which caused the exit stops as well; the
        // handler below would swallow it.
        throw;
    } catch (const std::exception&) {
        // A lookup that fails leaves no half-known account.
        LimpaContaCorrente();
    }
}

// Picks an account for the current bank and local company. Unlike E_ContaExit it also writes the
// number, because the clerk did not type one; a cancelled search leaves the row as it was.
void TF_Titulo_Receber_Novo_Detalhe::B_ContaClick(ui::Component*) {
    if (!B_Conta->Enabled() || !Editando()) return;
    db::DataSet* d = MainTable;
    forms::PesquisaPedido p;
    p.SQL = titulos::PesquisaContaCorrente(campo_dataset::Inteiro(d, "CODIGO_BANCO"),
                                           campo_dataset::Inteiro(d, "CODIGO_EMPRESA_LOCAL"), PorEmpresaLocal());
    p.ResultField = 5;
    p.DefaultField = 2;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    const std::int64_t conta = ChaveDoValor(v);
    PoeInteiro(d, "SEQUENCIAL_CONTA_CORRENTE", conta);
    const auto escolhida = titulos::NomeDaConta(conta);
    PoeTexto(d, "NUMERO_CONTA", escolhida ? escolhida->numero : "");
    PoeTexto(d, "NOME_CONTA_CORRENTE", escolhida ? escolhida->nome : "");
    // The row now has a matching key, number and name, so leaving the account box needs no further
    // lookup.
    PesquisarConta = false;
}

namespace {
std::string NomeDaEmpresa(std::int64_t empresa) {
    const Variant v = BuscaValor("KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", Variant(empresa));
    return v.IsNull() || v.IsEmpty() ? std::string() : v.AsString();
}
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe::E_EmpresaExit(ui::Component*) {
    if (Editando())
        PoeTexto(MainTable, "RAZAO_SOCIAL_EMPRESA", NomeDaEmpresa(campo_dataset::Inteiro(MainTable, "CODIGO_EMPRESA")));
    // Whether manual titles need approval is a parameter of the company, so the panel is set up
    // again after the company box is left, also on a row that is not being edited.
    ConfiguraAprovacao();
}

void TF_Titulo_Receber_Novo_Detalhe::E_LocalExit(ui::Component*) {
    if (Editando())
        PoeTexto(MainTable, "RAZAO_SOCIAL_EMPRESA_ORIGEM",
                 NomeDaEmpresa(campo_dataset::Inteiro(MainTable, "CODIGO_EMPRESA_LOCAL")));
}

void TF_Titulo_Receber_Novo_Detalhe::E_ClienteExit(ui::Component*) {
    if (!Editando() || core::Trim(E_Cliente->Text()).empty()) return;
    const titulos::Cadastro c =
        titulos::ConfereCadastro(titulos::Papel::Cliente, campo_dataset::Inteiro(MainTable, "CODIGO_CLIENTE"));
    // The name is written before a refusal is shown, so the clerk sees whom the message is about.
    // The CNPJ below is stored only for an accepted customer, because Mostra does not return.
    PoeTexto(MainTable, "RAZAO_SOCIAL_CLIENTE", c.nome);
    if (c.recusa) Mostra(*c.recusa);
    PoeTexto(MainTable, "CLIENTE_CNPJ", c.cnpj);
}

void TF_Titulo_Receber_Novo_Detalhe::E_AgenteExit(ui::Component*) {
    if (!Editando() || core::Trim(E_Agente->Text()).empty()) return;
    const titulos::Cadastro c =
        titulos::ConfereCadastro(titulos::Papel::Agente, campo_dataset::Inteiro(MainTable, "CODIGO_REPRESENTANTE"));
    PoeTexto(MainTable, "RAZAO_SOCIAL_REPRESENTANTE", c.nome);
    if (c.recusa) Mostra(*c.recusa);
}

void TF_Titulo_Receber_Novo_Detalhe::E_EmpenhoExit(ui::Component*) {
    if (!Editando() || core::Trim(E_Empenho->Text()).empty()) return;
    db::DataSet* d = MainTable;
    const std::int64_t codigo = campo_dataset::Inteiro(d, "CODIGO_EMPENHO");
    const titulos::Empenho e =
        titulos::ConfereEmpenho(codigo, campo_dataset::Inteiro(d, "CODIGO_EMPRESA"), plano_contas_unificado);
    PoeTexto(d, "DESCRICAO_EMPENHO", e.descricao);
    // The cost-object box has to be arranged before the refusal below, which ends the method. Only
    // a unified chart of accounts ties cost objects to the account.
    if (plano_contas_unificado == 1) verifica_conta_contabil(codigo);
    if (e.recusa) {
        if (E_Empenho->CanFocus()) E_Empenho->SetFocus();
        Mostra(*e.recusa);
    }
}

// Sets the cost object by what the account allows. With a cost centre and exactly one object, that
// object is filled in and locked. With a cost centre and any other number, say 4, the box is open
// for a choice. Without a cost centre the object is cleared and locked.
void TF_Titulo_Receber_Novo_Detalhe::verifica_conta_contabil(std::int64_t codigo_empenho) {
    db::DataSet* d = MainTable;
    const titulos::ContaContabil c =
        titulos::ContaContabilDoEmpenho(codigo_empenho, campo_dataset::Inteiro(d, "CODIGO_EMPRESA"));
    // The fields below can be written only in editing, so a row being browsed is opened first.
    if (!Editando()) d->Edit();
    auto livre = [this](bool sim) {
        Escreve(E_ObjetoCusto, sim);
        B_ObjetoCusto->SetEnabled(sim);
    };
    if (c.centroCusto && c.objetosCusto == 1) {
        // The only object the account allows.
        PoeInteiro(d, "CODIGO_OBJETO_CUSTO", c.objetoUnico);
        PoeTexto(d, "DESCRICAO_OBJETO_CUSTO", c.descricaoObjeto);
        livre(false);
    } else if (c.centroCusto) {
        livre(true);
    } else {
        PoeInteiro(d, "CODIGO_OBJETO_CUSTO", 0);
        PoeTexto(d, "DESCRICAO_OBJETO_CUSTO", "");
        livre(false);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::E_ObjetoCustoExit(ui::Component*) {
    if (!Editando() || core::Trim(E_ObjetoCusto->Text()).empty()) return;
    const titulos::Empenho o = titulos::ConfereObjetoCusto(campo_dataset::Inteiro(MainTable, "CODIGO_OBJETO_CUSTO"));
    PoeTexto(MainTable, "DESCRICAO_OBJETO_CUSTO", o.descricao);
    if (o.recusa) {
        if (E_ObjetoCusto->CanFocus()) E_ObjetoCusto->SetFocus();
        Mostra(*o.recusa);
    }
}

// F3 in a box acts as a click on its search button. The table pairs the two, so a new searchable
// box needs an entry here; a disabled button does nothing, which keeps the locks set elsewhere in
// force.
void TF_Titulo_Receber_Novo_Detalhe::TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    const std::pair<ui::Component*, ui::Button*> botoes[] = {
        {E_Banco, B_Banco},     {E_Conta, B_Conta},         {E_EspecieCobranca, B_EspecieCobranca},
        {E_Cliente, B_Cliente}, {E_Emitente, B_Emitente},   {E_Agente, B_Agente},
        {E_Empenho, B_Empenho}, {E_ObjetoCusto, B_ObjetoCusto}, {E_Empresa, B_Empresa},
        {E_Local, B_Local},     {E_Especie, B_Especie},     {E_Moeda, B_Moeda}};
    for (auto [edit, botao] : botoes)
        if (edit == Sender && botao->Enabled()) botao->Click();
}

// Common path of the search buttons: run the search, write the key to one column, then run that
// box's exit handler. The column and the handler must belong together, because the handler reads
// back the column just written to fetch the description and apply the rules.
void TF_Titulo_Receber_Novo_Detalhe::Pesquisa(titulos::Busca busca, ui::Button* botao, const char* campo,
                                              void (TF_Titulo_Receber_Novo_Detalhe::*saida)(ui::Component*),
                                              ui::CustomEdit* edit) {
    if (!botao->Enabled() || !Editando()) return;
    db::DataSet* d = MainTable;
    titulos::Numeros n;
    n.cliente = campo_dataset::Inteiro(d, "CODIGO_CLIENTE");
    n.empresa = campo_dataset::Inteiro(d, "CODIGO_EMPRESA");
    const Variant filtra = LeConfiguracao("FILTRA_AGENTE_TITULO_RECEBER");
    n.filtraAgente = !filtra.IsNull() && !filtra.IsEmpty() && filtra.AsInteger() == 1;
    n.planoUnificado = plano_contas_unificado != 0;
    if (busca == titulos::Busca::ObjetoCusto && plano_contas_unificado == 1) {
        // The account decides which objects may be offered.
        const std::int64_t empenho = campo_dataset::Inteiro(d, "CODIGO_EMPENHO");
        // Run first so the box is locked or filled according to the account before the search is
        // offered.
        verifica_conta_contabil(empenho);
        const titulos::ContaContabil c = titulos::ContaContabilDoEmpenho(empenho, n.empresa);
        // The search is narrowed to the account only when there is more than one object to choose
        // from; otherwise the account is not passed on.
        if (c.objetosCusto > 1) n.contaContabil = c.codigoContaContabil;
    }
    const titulos::Pesquisa p = titulos::PesquisaDe(busca, n);
    forms::PesquisaPedido pedido;
    pedido.SQL = p.sql;
    pedido.ResultField = p.resultado;
    pedido.WordSearch = p.palavra;
    pedido.DefaultOperator = p.operador;
    pedido.DefaultField = p.campo;
    const db::Value v = forms::RunPesquisa(pedido);
    if (v.IsNull()) return;
    // The species code is text and the other keys are numbers. A numeric result is turned into
    // text for it, so 12 is stored as "12".
    if (busca == titulos::Busca::Especie) PoeTexto(d, campo, v.IsText() ? v.Text() : std::to_string(ChaveDoValor(v)));
    else PoeInteiro(d, campo, ChaveDoValor(v));
    (this->*saida)(edit);
}

void TF_Titulo_Receber_Novo_Detalhe::B_ClienteClick(ui::Component*) {
    Pesquisa(titulos::Busca::Cliente, B_Cliente, "CODIGO_CLIENTE", &TF_Titulo_Receber_Novo_Detalhe::E_ClienteExit,
             E_Cliente);
}
void TF_Titulo_Receber_Novo_Detalhe::B_EmitenteClick(ui::Component*) {
    Pesquisa(titulos::Busca::Emitente, B_Emitente, "CODIGO_CLIENTE_EMITENTE",
             &TF_Titulo_Receber_Novo_Detalhe::E_EmitenteExit, E_Emitente);
}
void TF_Titulo_Receber_Novo_Detalhe::B_AgenteClick(ui::Component*) {
    Pesquisa(titulos::Busca::Agente, B_Agente, "CODIGO_REPRESENTANTE", &TF_Titulo_Receber_Novo_Detalhe::E_AgenteExit,
             E_Agente);
}
void TF_Titulo_Receber_Novo_Detalhe::B_EmpenhoClick(ui::Component*) {
    Pesquisa(titulos::Busca::Empenho, B_Empenho, "CODIGO_EMPENHO", &TF_Titulo_Receber_Novo_Detalhe::E_EmpenhoExit,
             E_Empenho);
}
void TF_Titulo_Receber_Novo_Detalhe::B_ObjetoCustoClick(ui::Component*) {
    Pesquisa(titulos::Busca::ObjetoCusto, B_ObjetoCusto, "CODIGO_OBJETO_CUSTO",
             &TF_Titulo_Receber_Novo_Detalhe::E_ObjetoCustoExit, E_ObjetoCusto);
}
void TF_Titulo_Receber_Novo_Detalhe::B_EmpresaClick(ui::Component*) {
    Pesquisa(titulos::Busca::Empresa, B_Empresa, "CODIGO_EMPRESA", &TF_Titulo_Receber_Novo_Detalhe::E_EmpresaExit,
             E_Empresa);
}
void TF_Titulo_Receber_Novo_Detalhe::B_LocalClick(ui::Component*) {
    // Uses the same company search as B_EmpresaClick but writes the local company, so its own exit
    // handler must be passed to fill the other name.
    Pesquisa(titulos::Busca::Empresa, B_Local, "CODIGO_EMPRESA_LOCAL", &TF_Titulo_Receber_Novo_Detalhe::E_LocalExit,
             E_Local);
}
void TF_Titulo_Receber_Novo_Detalhe::B_EspecieClick(ui::Component*) {
    Pesquisa(titulos::Busca::Especie, B_Especie, "CODIGO_ESPECIE", &TF_Titulo_Receber_Novo_Detalhe::E_EspecieExit,
             E_Especie);
}
void TF_Titulo_Receber_Novo_Detalhe::B_MoedaClick(ui::Component*) {
    Pesquisa(titulos::Busca::Indice, B_Moeda, "CODIGO_INDICE", &TF_Titulo_Receber_Novo_Detalhe::E_MoedaExit, E_Moeda);
}

void TF_Titulo_Receber_Novo_Detalhe::E_EmitenteExit(ui::Component*) {
    if (!Editando() || core::Trim(E_Emitente->Text()).empty()) return;
    const titulos::Cadastro c = titulos::ConfereCadastro(titulos::Papel::Emitente,
                                                         campo_dataset::Inteiro(MainTable, "CODIGO_CLIENTE_EMITENTE"));
    PoeTexto(MainTable, "EMITENTE", c.nome);
    if (c.recusa) Mostra(*c.recusa);
}

void TF_Titulo_Receber_Novo_Detalhe::E_EspecieExit(ui::Component*) {
    if (Editando())
        PoeTexto(MainTable, "DESCRICAO_ESPECIE_TITULO", titulos::DescricaoEspecie(core::Trim(Campo(MainTable, "CODIGO_ESPECIE"))));
}

namespace {
// Gives 0 when the setting is absent. No real index equals 0, so then a title with an index is
// treated as foreign.
std::int64_t MoedaNacional() {
    const Variant v = LeConfiguracao("MOEDA_NACIONAL");
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsInteger();
}
}  // namespace

// "Cotação Dia" only for an index other than the national currency.
void TF_Titulo_Receber_Novo_Detalhe::MostraCotacaoDia() {
    const std::int64_t indice = campo_dataset::Inteiro(MainTable, "CODIGO_INDICE");
    // With national currency 1, a title in index 2 shows the day's quotation, while index 1 and a
    // title without index hide it.
    const bool mostra = indice != 0 && indice != MoedaNacional();
    Label_CotacaoDia->SetVisible(mostra);
    T_CotacaoDia->SetVisible(mostra);
}

// The value fields carry the national symbol only for a title in the national currency (a
// title without index is one): a title in another index has its amounts in that index.
void TF_Titulo_Receber_Novo_Detalhe::MostraCifras() {
    const std::int64_t indice =
        MainTable && MainTable->Active() ? campo_dataset::Inteiro(MainTable, "CODIGO_INDICE") : -1;
    const bool mostra = indice == 0 || (indice > 0 && indice == MoedaNacional());
    const std::string cifra = Q_ConfigKorva->Active() && !Q_ConfigKorva->IsEmpty() ? Campo(Q_ConfigKorva, "CIFRA_NACIONAL") : "";
    for (ui::Label* l : {Label_CifraValor, Label_CifraMulta, Label_CifraMora, Label_CifraDespesas}) {
        // When no symbol is configured the captions set in the form stay.
        if (!cifra.empty()) l->SetCaption(cifra);
        l->SetVisible(mostra);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::E_MoedaExit(ui::Component*) {
    if (!Editando()) return;
    db::DataSet* d = MainTable;
    const std::int64_t indice = campo_dataset::Inteiro(d, "CODIGO_INDICE");
    const auto i = indice != 0 ? titulos::IndiceDe(indice) : std::nullopt;
    PoeTexto(d, "DESCRICAO_INDICE", i ? i->descricao : "");
    PoeTexto(d, "CIFRA", i ? i->cifra : "");
    // The quotation is replaced only for a foreign index. For the national currency the column is
    // left alone, as MostraCotacaoDia hides it anyway.
    if (indice != 0 && indice != MoedaNacional()) PoeTexto(d, "COTACAO_DIA", i ? i->cotacaoDia : "");
    MostraCotacaoDia();
}

// Keeps the discount date tied to the discount. A locked discount locks the date, and an empty or
// zero discount also erases it when the row is in editing. With a real discount the date box is
// left as it is.
void TF_Titulo_Receber_Novo_Detalhe::LimpaDataDesconto() {
    if (!E_Desconto->Enabled() || E_Desconto->ReadOnly()) {
        E_DataDesconto->SetReadOnly(true);
        E_DataDesconto->SetColor(ui::clMenu);
        return;
    }
    db::Field* desconto = MainTable ? MainTable->FindField("DESCONTO") : nullptr;
    if (!desconto || desconto->IsNull() || desconto->AsFloat() == 0) {
        if (Editando() && !MainTable->FieldByName("DATA_DESCONTO")->IsNull()) MainTable->FieldByName("DATA_DESCONTO")->Clear();
        E_DataDesconto->SetReadOnly(true);
        E_DataDesconto->SetColor(ui::clMenu);
    }
}

void TF_Titulo_Receber_Novo_Detalhe::E_DescontoEnter(ui::Component*) {
    // Opened as soon as the discount is entered, so the date can be typed next; E_DescontoExit
    // closes it again if no discount was given.
    E_DataDesconto->SetReadOnly(false);
    E_DataDesconto->SetColor(ui::clWindow);
}

void TF_Titulo_Receber_Novo_Detalhe::E_DescontoExit(ui::Component*) {
    // An emptied discount is stored as 0 and not as NULL. LimpaDataDesconto then treats it as no
    // discount and clears the date.
    if (Editando() && MainTable->FieldByName("DESCONTO")->IsNull()) MainTable->FieldByName("DESCONTO")->SetAsFloat(0);
    LimpaDataDesconto();
}

// A new title (or one just split into instalments) falls due on its first due date.
void TF_Titulo_Receber_Novo_Detalhe::E_VencimentoOriginalExit(ui::Component*) {
    // novoPendente_ covers a new title that was refused once and is now in Edit state. An existing
    // title keeps its due date, which may have been moved since.
    if (!Editando() || !(MainTable->State() == db::DataSetState::Insert || novoPendente_ || gerou_parcela == 1)) return;
    db::Field* original = MainTable->FieldByName("DATA_VENCIMENTO_ORIGINAL");
    db::Field* vencimento = MainTable->FieldByName("DATA_VENCIMENTO");
    if (original->IsNull())
        vencimento->Clear();
    else
        vencimento->SetAsDateTime(original->AsDateTime());
    // The due date just follows the original one here, so its box is closed and the focus is moved
    // on to the currency.
    E_Vencimento->SetEnabled(false);
    if (E_Moeda->CanFocus()) E_Moeda->SetFocus();
}

bool TF_Titulo_Receber_Novo_Detalhe::UtilizaEmitente() const {
    return Q_Config->Active() && Q_Config->FieldByName("UTILIZA_EMITENTE_TITULO")->AsInteger() != 0;
}

// Who may be named follows the origin: an invoiced title shows the document it came from,
// a forecast starts without a customer, an issuer only where the installation uses them.
void TF_Titulo_Receber_Novo_Detalhe::AplicaOrigem() {
    const int item = RG_Origem->ItemIndex();
    auto livre = [](ui::CustomEdit* e, ui::Control* b, bool sim) {
        e->SetEnabled(sim);
        b->SetEnabled(sim);
    };
    livre(E_Cliente, B_Cliente, true);
    livre(E_Empenho, B_Empenho, true);
    // Forecasts and invoiced titles always offer an issuer; for the other origins it depends on
    // the installation's setting.
    const bool emitente = item == 1 || item == 2 || UtilizaEmitente();
    livre(E_Emitente, B_Emitente, emitente);
    E_Emitente->SetColor(emitente ? ui::clWindow : ui::clBtnFace);
    Label_Documento->SetVisible(item == 2);
    T_Documento->SetVisible(item == 2);
    E_Banco->SetEnabled(true);
    E_Banco->SetColor(ui::clWindow);
    B_Banco->SetVisible(true);
    // The account box copies the bank box, so the bank has to be set first.
    E_Conta->SetEnabled(E_Banco->Enabled());
    E_Conta->SetColor(E_Banco->Color());
    B_Conta->SetEnabled(E_Conta->Enabled());
}

void TF_Titulo_Receber_Novo_Detalhe::RG_OrigemClick(ui::Component*) {
    // Only the clerk's choice on a new title; the row's own origin is applied on show.
    if (!Visible() || !MainTable || MainTable->State() != db::DataSetState::Insert) return;
    ConfiguraAprovacao();
    // A forecast is chosen without a customer.
    if (RG_Origem->ItemIndex() == 1) {
        PoeInteiro(MainTable, "CODIGO_CLIENTE", 0);
        PoeTexto(MainTable, "RAZAO_SOCIAL_CLIENTE", "");
    }
    AplicaOrigem();
}

void TF_Titulo_Receber_Novo_Detalhe::E_IndiceLucroPerdaExit(ui::Component*) {
    if (!Editando()) return;
    auto q = NovaQuery(U_Titulo_Receber_Novo_Detalhe_sql::Q_ValorLucroPerda);
    q->ParamByName("CODIGO_INDICE")->SetAsInteger(campo_dataset::Inteiro(MainTable, "CODIGO_INDICE_LUCRO_PERDA"));
    q->ParamByName("CHAVE")->SetAsInteger(campo_dataset::Inteiro(MainTable, "CHAVE"));
    q->Open();
    // No row leaves the stored profit or loss as it is, while a row with a NULL value clears it.
    if (q->IsEmpty()) return;
    db::Field* v = q->FieldByName("VALOR_CONVERTIDO");
    if (v->IsNull())
        MainTable->FieldByName("VALOR_LUCRO_PERDA")->Clear();
    else
        MainTable->FieldByName("VALOR_LUCRO_PERDA")->SetAsFloat(v->AsFloat());
}

void TF_Titulo_Receber_Novo_Detalhe::B_GravaClick(ui::Component*) {
    // A refusal aborts inside Grava, so the window closes only after the save went through.
    Grava();
    Close();
}

void TF_Titulo_Receber_Novo_Detalhe::FormShow(ui::Component* Sender) {
    // Opened before the rest because the label below, AplicaOrigem through UtilizaEmitente,
    // ConfiguraEdicao and the boleto buttons all read this query.
    Q_Config->Close();
    Q_Config->Open();
    plano_contas_unificado = static_cast<int>(Q_Config->FieldByName("PLANO_CONTAS_UNIFICADO")->AsInteger());
    Label_Empenho->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");
    TF_DetailGrid2::FormShow(Sender);
    if (lista_) MainTable = lista_->Q_Titulo_Receber;
    // The same window shows one title after another, so the flags of the former title are cleared
    // before they can trigger a search on close.
    gerou_parcela = 0;
    gerou_abatimento_integral = 0;
    PageControl1->SetActivePage(ts_Documento);
    if (MainTable && MainTable->Active()) {
        const std::int64_t chave = campo_dataset::Inteiro(MainTable, "CHAVE"),
                           empresa = campo_dataset::Inteiro(MainTable, "CODIGO_EMPRESA");
        // Each query is closed before its parameter is set, so it is read again for this title and
        // this company and not left on the previous one.
        Q_Documento->Close();
        Q_Documento->ParamByName("CHAVE")->SetAsInteger(chave);
        Q_Documento->Open();
        Q_Parametros->Close();
        Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        Q_Parametros->Open();
        // A company without a collection species issues nothing: its titles count from their movement.
        Label_Emissao->SetCaption(!Q_Parametros->IsEmpty() &&
                                          Q_Parametros->FieldByName("CODIGO_ESPECIE_COBRANCA")->AsInteger() == 0
                                      ? "Movimento"
                                      : "Emissão");
        Q_ParametrosVenda->Close();
        Q_ParametrosVenda->ParamByName("CODIGO_EMPRESA")->SetAsInteger(empresa);
        Q_ParametrosVenda->Open();
        Q_ConfigKorva->Close();
        Q_ConfigKorva->ParamByName("CHAVE")->SetAsInteger(chave);
        Q_ConfigKorva->Open();
    }
    Q_Indices->Close();
    Q_Indices->Open();
    ts_LucroPerda->SetTabVisible(Q_Config->FieldByName("CONTROLA_LUCRO_PERDA")->AsInteger() == 1);
    // The origin's rules first: the editing mode below narrows them.
    AplicaOrigem();
    // Must follow AplicaOrigem, which enables boxes freely; in the opposite order the locks set
    // here would be lifted again.
    ConfiguraEdicao();
    LimpaDataDesconto();
    if (MainTable && MainTable->Active()) MostraCotacaoDia();
    MostraCifras();
    ConfiguraAprovacao();
    // What the row holds counts as checked; the account is checked again once changed.
    if (MainTable && MainTable->Active())
        ultimaConta = {campo_dataset::Inteiro(MainTable, "CODIGO_BANCO"),
                       campo_dataset::Inteiro(MainTable, "SEQUENCIAL_CONTA_CORRENTE")};
    PesquisarConta = false;
    // The rates belong to a species chosen during this session. After opening a title they stay at
    // zero until E_EspecieCobrancaExit runs.
    mora = 0;
    multa = 0;
    MostraCorrespondente();
    abas->Abre();
    if (MainTable && MainTable->Active()) {
        abas->MostraResumo(MoedasDoTitulo(), MainTable);
        abaBoleto->Abre();
        // The five boleto buttons: a collection species of type "CO", an invoiced title, or a
        // species on a title without invoice under METODO_A; a supplier-financed title keeps
        // only view and send; consulting collection parameters sends and issues nothing.
        const bool especie = campo_dataset::Inteiro(MainTable, "ID_ESPECIE_COBRANCA") != 0;
        const bool habilita = Campo(MainTable, "TIPO_COBRANCA") == "CO" || Campo(MainTable, "ORIGEM") == "F" ||
                              (especie && Campo(MainTable, "NOTA_SAIDA").empty() &&
                               Q_Config->FieldByName("CALCULO_FATURAMENTO")->AsString() == "METODO_A");
        abaBoleto->HabilitaBotoes(habilita, !Campo(MainTable, "SUPPLIER_CODIGO_AUTORIZACAO").empty());
        // Placed after HabilitaBotoes, which would otherwise switch these buttons on again.
        if (lista_ && lista_->Contexto().consultaParametrosCobranca)
            for (ui::Button* b : {abaBoleto->btnEnvia, abaBoleto->btnNovoBoleto, abaBoleto->btnSubstituirBoleto,
                                  abaBoleto->btnComplementar})
                b->SetEnabled(false);
    }
}

titulos::MoedasTitulo TF_Titulo_Receber_Novo_Detalhe::MoedasDoTitulo() {
    titulos::MoedasTitulo m;
    // Without the currency settings only the title's own index and symbol are filled, and the rest
    // keeps its defaults.
    if (Q_ConfigKorva->Active() && !Q_ConfigKorva->IsEmpty()) {
        db::DataSet* c = Q_ConfigKorva;
        m.nacional = campo_dataset::Inteiro(c, "MOEDA_NACIONAL");
        m.estrangeira1 = campo_dataset::Inteiro(c, "MOEDA_ESTRANGEIRA1");
        m.estrangeira2 = campo_dataset::Inteiro(c, "MOEDA_ESTRANGEIRA2");
        m.cifraNacional = Campo(c, "CIFRA_NACIONAL");
        m.cifraEstrangeira1 = Campo(c, "CIFRA_ESTRANGEIRA1");
        m.cifraEstrangeira2 = Campo(c, "CIFRA_ESTRANGEIRA2");
        m.contaMoedaInternacional = static_cast<int>(campo_dataset::Inteiro(c, "CONTA_MOEDA_INTERNACIONAL"));
        m.recebida1 = campo_dataset::Inteiro(c, "MOEDA_INTERNACIONAL1");
        m.recebida2 = campo_dataset::Inteiro(c, "MOEDA_INTERNACIONAL2");
    }
    m.indice = campo_dataset::Inteiro(MainTable, "CODIGO_INDICE");
    m.cifraIndice = Campo(MainTable, "CIFRA");
    return m;
}

void TF_Titulo_Receber_Novo_Detalhe::FormClose(ui::Component* Sender, ui::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
    // The base class may refuse to close. The editor then stays open on the same title, so the
    // pending state and the flags must survive.
    if (Action == ui::TCloseAction::caNone) return;
    novoPendente_ = false;
    abas->RestauraLegendas();
    if (!lista_) return;
    // An abatement that used up the title runs the full search again, and new instalments redo the
    // last one. The two are independent and both can happen on one close.
    if (gerou_abatimento_integral == 1) lista_->B_PesquisaClick(lista_->B_Pesquisa);
    if (gerou_parcela == 1) lista_->RefazPesquisa();
    lista_->id_adiantamento_fornecedor = 0;
}

void TF_Titulo_Receber_Novo_Detalhe::Escreve(ui::CustomEdit* e, bool escreve) {
    // Read-only and not disabled, so the text can still take the focus and be copied; the grey
    // colour shows that it is locked.
    e->SetReadOnly(!escreve);
    e->SetColor(escreve ? ui::clWindow : ui::clBtnFace);
}

// With true it opens the boxes for a new title. With false it sets the narrow mode, in which the
// bank stays open, the company follows the replication setting, and the value opens only while the
// invoice editor is open. Boxes not named in a branch keep the state they had.
void TF_Titulo_Receber_Novo_Detalhe::HabilitaCamposTitulo(bool todos) {
    db::DataSet* d = MainTable;
    if (todos) {
        for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_EspecieCobranca, E_Banco, E_Multa, E_Mora, E_Desconto,
                                  E_Despesas, E_Empresa, E_Especie, E_Numero, E_Agente, E_Empenho, E_ObjetoCusto, E_Valor, E_Moeda,
                                  E_Emissao, E_VencimentoOriginal, E_Vencimento})
            Escreve(e, true);
        E_Moeda->SetEnabled(true);
        for (ui::Control* b : std::initializer_list<ui::Control*>{B_Banco, B_EspecieCobranca, B_Empresa, B_Especie, B_Agente,
                               B_Empenho, B_Moeda, B_ObjetoCusto})
            b->SetEnabled(true);
        // A title made for a supplier advance has its customer fixed by the advance.
        const bool cliente = !(lista_ && lista_->Contexto().adiantamentoFornecedor);
        Escreve(E_Cliente, cliente);
        B_Cliente->SetEnabled(cliente);
        return;
    }
    const bool replica = Q_Config->Active() && Q_Config->FieldByName("UTILIZA_REPLICACAO_DADOS")->AsInteger() == 1;
    Escreve(E_Banco, true);
    B_Banco->SetEnabled(true);
    Escreve(E_Empresa, !replica);
    B_Empresa->SetEnabled(!replica);
    Escreve(E_Valor, lista_ && lista_->Contexto().editorNotaAberto);
    for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_Numero, E_Agente, E_Cliente, E_Empenho, E_ObjetoCusto,
                              E_Emissao, E_VencimentoOriginal, E_Vencimento})
        Escreve(e, false);
    E_Moeda->SetEnabled(false);
    for (ui::Control* b : std::initializer_list<ui::Control*>{B_Agente, B_Cliente, B_Empenho, B_Moeda, B_ObjetoCusto})
        b->SetEnabled(false);
    (void)d;
}

// Decides which boxes accept input from the row's state, origin and approval and from the
// employee's right. The branches set a broad mode, and the steps after them narrow it for
// receipts, load lists and the issue date, so those steps have to stay last.
void TF_Titulo_Receber_Novo_Detalhe::ConfiguraEdicao() {
    db::DataSet* d = MainTable;
    if (!d || !d->Active()) return;
    const bool consulta = lista_ && lista_->Contexto().consulta;
    const std::string origem = Campo(d, "ORIGEM");
    // A manual "D" title is closed once its situation leaves "P". With "A" it gets the narrow
    // mode; with "P" the employee's right decides.
    const bool aprovacaoFechada =
        campo_dataset::Inteiro(d, "MANUAL") == 1 && origem == "D" && Campo(d, "SITUACAO_APROVACAO") != "P";
    if (d->State() == db::DataSetState::Insert) {
        HabilitaCamposTitulo(true);
    } else if (consulta) {
        // Consulting changes nothing here.
    } else if (origem == "F" || origem == "M" || aprovacaoFechada) {
        HabilitaCamposTitulo(false);
    } else {
        Q_Funcionario->Close();
        Q_Funcionario->Open();
        const bool direito = Q_Funcionario->FieldByName("ALTERAR_TITULO")->AsString() == "1";
        // A forecast is open to anybody; the other origins that get here need the right to change
        // titles.
        const bool escreve = origem == "P" || direito;
        for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{E_Numero, E_Agente, E_Empenho, E_ObjetoCusto, E_Moeda,
                                  E_Valor, E_Mora, E_EspecieCobranca, E_Emissao, E_VencimentoOriginal, E_Vencimento})
            Escreve(e, escreve);
        E_Moeda->SetEnabled(escreve);
        for (ui::Control* b : std::initializer_list<ui::Control*>{B_EspecieCobranca, B_Agente, B_Empenho, B_Moeda, B_ObjetoCusto})
            b->SetEnabled(escreve);
        if (origem == "P" || direito) {
            Escreve(E_Especie, true);
            B_Especie->SetEnabled(true);
        }
        // A forecast keeps its customer; the right opens it for the other origins.
        Escreve(E_Cliente, direito && origem != "P");
        B_Cliente->SetEnabled(direito && origem != "P");
        const bool replica = Q_Config->FieldByName("UTILIZA_REPLICACAO_DADOS")->AsInteger() == 1;
        Escreve(E_Empresa, !replica);
        B_Empresa->SetEnabled(!replica);
    }
    // Receipts fix the currency.
    Q_Recebimentos->Close();
    Q_Recebimentos->ParamByName("CHAVE")->SetAsInteger(campo_dataset::Inteiro(d, "CHAVE"));
    Q_Recebimentos->Open();
    // Comes after the branches because they may have enabled the currency box; one receipt is
    // enough to lock it.
    if (Q_Recebimentos->FieldByName("QTDE")->AsInteger() > 0) {
        E_Moeda->SetEnabled(false);
        B_Moeda->SetEnabled(false);
    }
    // A new title offers the miscellaneous and forecast origins only; others none.
    RG_Origem->SetReadOnly(!(d->State() == db::DataSetState::Insert && origem != "F"));
    // A title of a load list keeps its origin, customer, local and company.
    if (campo_dataset::Inteiro(d, "SEQUENCIAL_ROMANEIO") > 0) {
        RG_Origem->SetEnabled(false);
        for (ui::Control* c : std::initializer_list<ui::Control*>{E_Cliente, B_Cliente, E_Local, E_Empresa, B_Empresa})
            c->SetEnabled(false);
    }
    // The issue date is typed only where its window applies.
    titulos::TituloReceber t = titulos::TituloDe(*d);
    // The flag is set from the state, as in Grava, because the issue-date window is asked for the
    // title as new or existing.
    t.novo = d->State() == db::DataSetState::Insert;
    Escreve(E_Emissao, titulos::InicioJanelaEmissao(t, core::Now()).has_value());
}

void TF_Titulo_Receber_Novo_Detalhe::ConfiguraAprovacao() {
    db::DataSet* d = MainTable;
    if (!d || !d->Active()) return;
    Q_Parametro->Close();
    Q_Parametro->ParamByName("CODIGO_EMPRESA")->SetAsInteger(campo_dataset::Inteiro(d, "CODIGO_EMPRESA"));
    Q_Parametro->Open();
    // The panel appears only when four things hold together: a parameter row exists, it demands
    // approval of manual titles, the title is manual, and the origin shown is "Diversos".
    const bool mostra = !Q_Parametro->IsEmpty() &&
                        Q_Parametro->FieldByName("OBRIG_APROV_RECEBER_MANUAIS")->AsInteger() == 1 &&
                        campo_dataset::Inteiro(d, "MANUAL") == 1 && RG_Origem->ItemIndex() == 0;
    if (!Q_Parametro->IsEmpty() && Q_Parametro->FieldByName("OBRIGATORIO_OBJETO_CUSTO")->AsInteger() == 1)
        for (ui::Control* c : std::initializer_list<ui::Control*>{Label_ObjetoCusto, E_ObjetoCusto, B_ObjetoCusto,
                                                                   T_ObjetoCusto})
            c->SetVisible(true);
    B_EnviarAprovacao->SetVisible(mostra);
    P_Aprovacao->SetVisible(mostra);
    if (!mostra) return;
    const std::string situacao = Campo(d, "SITUACAO_APROVACAO");
    // The caption is more than text: B_EnviarAprovacaoClick compares it to decide whether to send
    // or to take back. A change of wording has to be made in both places.
    B_EnviarAprovacao->SetCaption(situacao == "P" ? "Enviar Aprovação" : "Retornar Edição");
    B_EnviarAprovacao->SetHint(situacao == "P" ? "Enviar Título para Aprovação" : "Retornar Enviar Título Edição");
    T_SituacaoAprovacao->SetFontColor(situacao == "N" ? ui::clBlack : ui::clWhite);
    P_Aprovacao->SetColor(situacao == "N"   ? ui::clYellow
                          : situacao == "A" ? ui::TColor(0x0F9E00)
                          : situacao == "R" ? ui::clRed
                                            : ui::TColor(0xE4782B));
}

// The change of situation is its own unit of work; a statement that throws leaves before Commit.
void TF_Titulo_Receber_Novo_Detalhe::MudaSituacaoAprovacao(std::int64_t chave, const std::string& situacao) {
    auto u = NovaQuery(U_Titulo_Receber_Novo_Detalhe_sql::SituacaoAprovacao);
    db::Transaction t(*u->Database());
    u->ParamByName("SITUACAO")->SetAsString(situacao);
    u->ParamByName("CHAVE")->SetAsInteger(chave);
    u->ExecSQL();
    t.Commit();
}

// Sends a title for approval or takes it back to editing. Typed changes are saved first, settled
// titles and those awaiting an answer are refused, and after the clerk confirms, the row is read
// again and its locks are rebuilt.
void TF_Titulo_Receber_Novo_Detalhe::B_EnviarAprovacaoClick(ui::Component*) {
    db::Query* q = MainTable;
    if (q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert) {
        // Typed changes must be stored now, because the row is cancelled and read again at the
        // end. A refusal in Grava stops the click here.
        if (q->Modified()) {
            Grava();
            q->Edit();
        }
    }
    if (!Campo(q, "DATA_BAIXA").empty()) {
        ui::MessageDlg("Operação não permitida! O Título já foi baixado.", ui::mtError, {ui::mbOK});
        core::Abort();
    }
    const std::string situacao = Campo(q, "SITUACAO_APROVACAO");
    if (situacao == "N") {
        ui::MessageDlg("Existem Solicitações Pendentes de Aprovação para este Título! Aguarde passar pelo processo de "
                       "Aprovação para Reabrir e realizar novas alterações!.",
                       ui::mtError, {ui::mbOK});
        core::Abort();
    }
    // Situation "P" gives the sending caption. "N" has already been turned away above, so the
    // other direction is for titles that were approved or rejected.
    const bool envia = B_EnviarAprovacao->Caption() == "Enviar Aprovação";
    // "P" asks about sending, "R" about returning to editing, and "A" gets its own question
    // because going on removes an approval already given.
    const std::string pergunta =
        situacao == "A" ? "Título a Receber já Aprovado! Deseja Deseja remover a aprovação?"
                        : std::string("Deseja ") + (envia ? "Enviar para Aprovação" : "Retornar para Edição") +
                              " o Título à Receber?";
    if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    const std::int64_t chave = campo_dataset::Inteiro(q, "CHAVE");
    try {
        // The new situation is committed before GeraRelatorio is called; that call is made only
        // when sending.
        MudaSituacaoAprovacao(chave, envia ? "N" : "P");
        if (envia) lista_->GeraRelatorio(1, chave, core::DateOf(DataHoraServidor()));
    } catch (const core::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Falha ao enviar o Título à Receber para Aprovação. Erro: ") + e.what(), ui::mtError,
                       {ui::mbOK});
        return;
    }
    // The row as the database has it now, in editing, with the set its situation allows.
    q->Cancel();
    q->Close();
    q->Open();
    q->Locate("CHAVE", db::Value(chave));
    q->Edit();
    // The new situation changes the rights: after sending, "N" closes the boxes of a manual "D"
    // title, and after taking it back, "P" lets the employee's right decide again.
    ConfiguraEdicao();
    ConfiguraAprovacao();
}
