/*
 * Runs the window that settles open titles and shows past settlements. A search fills
 * Q_Titulo_Aberto; a write-off turns the chosen rows into lines of the session's work table, then
 * opens Q_Recebimento_Titulo on them for an editor or a dialog, and finally repeats the search. In
 * the history, the current row of Q_Baixa decides the kind of settlement, and with it the detail
 * query, the key and the buttons allowed. When the window serves a return, the customer is fixed
 * and writes join the caller's transaction. Refusals leave a handler through Abort, so anything
 * that must happen first stands before them.
 */
#include "receivables/settlement/U_Recebimento_Titulo.h"

#include <cmath>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "receivables/settlement/U_Recebimento_Titulo.sql.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "receivables/settlement/U_Recebimento_Titulo_Conversao.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/titles/U_Titulo_Receber_Novo.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe.h"
#include "shell/GlobalControles.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/FiltroSeams.h"

// Set while the window opened by ExecutaDevolucao is alive, and reset by the destructor.
TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

using liquidacao::Recusa;

namespace {

// The values double as item positions of ComboBox1, since FormShow passes them to SetItemIndex.
// The order here and in the list must stay the same.
enum Criterio { kChave, kNumero, kCliente, kPeriodo, kCodigoBarras, kRepresentante };

// Does not return: after the message, Abort unwinds the calling handler. Callers therefore set
// focus, disable buttons or close queries before calling it. A type other than Erro or Aviso is
// shown as information.
[[noreturn]] void MostraRecusa(const Recusa& r) {
    const ui::TMsgDlgType tipo = r.tipo == Recusa::Tipo::Erro    ? ui::mtError
                                 : r.tipo == Recusa::Tipo::Aviso ? ui::mtWarning
                                                                 : ui::mtInformation;
    ui::MessageDlg(r.mensagem, tipo, {ui::mbOK});
    core::Abort();
}

std::int64_t Chave(const db::Value& v) {
    if (v.IsInteger()) return v.Integer();
    if (v.IsFloat()) return static_cast<std::int64_t>(std::llround(v.Float()));
    return v.IsText() ? liquidacao::Inteiro(v.Text()) : 0;
}

}  // namespace

TF_Recebimento_Titulo::TF_Recebimento_Titulo(ui::Component* AOwner, TContextoRecebimentoTitulo contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    // Must come first, as the lines below already use the created queries and update object.
    CriaComponentes(this);
    devolucao = contexto_.devolucao.has_value();
    // The flag is tested first, so the optional context is read only when it holds a value.
    devolucao_integral = devolucao && contexto_.devolucao->integral;
    // Edits to the work lines are held back and written through the statements set below. There is
    // one for changing and one for deleting; the lines themselves are put in the table by
    // GravaLinha.
    Q_Recebimento_Titulo->SetCachedUpdates(true);
    Q_Recebimento_Titulo->SetUpdateObject(Upd_Recebimento_Titulo);
    Upd_Recebimento_Titulo->ModifySQL().SetText(
        liquidacao::Texto(U_Recebimento_Titulo_sql::Upd_Recebimento_Titulo_ModifySQL));
    Upd_Recebimento_Titulo->DeleteSQL().SetText(
        liquidacao::Texto(U_Recebimento_Titulo_sql::Upd_Recebimento_Titulo_DeleteSQL));
    // The work table is the session's own: emptied here, never dropped (DDL would commit a
    // caller's transaction).
    liquidacao::EsvaziaTrabalho();
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    // The test keeps a second window from clearing the pointer to another one that is still open.
    if (F_Recebimento_Titulo == this) F_Recebimento_Titulo = nullptr;
}

TF_Recebimento_Titulo* TF_Recebimento_Titulo::Exemplo(ui::Component* AOwner) { return new TF_Recebimento_Titulo(AOwner); }

// Blocks until the window is closed, then destroys it, and the destructor clears the global
// pointer. The context is moved in, so the caller's argument is used up.
void TF_Recebimento_Titulo::ExecutaDevolucao(ui::Component* AOwner, db::Transaction&,
                                              TContextoDevolucaoLiquidacao devolucao) {
    // The transaction is the wizard's: every write step below joins it, and the window
    // opens none of its own.
    std::unique_ptr<TF_Recebimento_Titulo> f(new TF_Recebimento_Titulo(AOwner, {std::move(devolucao)}));
    F_Recebimento_Titulo = f.get();
    f->ShowModal();
}

// The key chosen in the first lookup, or 0 when none is chosen. During a return it stays 0, so
// code that needs a real company calls EmpresaRecebimento instead.
std::int64_t TF_Recebimento_Titulo::Local() const { return Chave(DBLookupComboBox1->KeyValue()); }
std::int64_t TF_Recebimento_Titulo::Empresa() const { return Chave(DBLookupComboBox3->KeyValue()); }
std::int64_t TF_Recebimento_Titulo::TipoBaixaCodigo() const { return liquidacao::Inteiro(Edit3->Text()); }

// An empty field counts as today. The floor removes the time of day (45000.75 becomes 45000), so
// that comparing with v_data_base compares days only.
core::TDateTime TF_Recebimento_Titulo::DataBaseAtual() const {
    return DataBase->IsEmpty() ? core::Date() : std::floor(DataBase->Date());
}

// In a return the lookups are fixed at 0, so the company comes from the title under the cursor.
// The result can change when the cursor of Q_Titulo_Aberto moves; outside a return it is the
// chosen Local.
std::int64_t TF_Recebimento_Titulo::EmpresaRecebimento() const {
    if (devolucao && Q_Titulo_Aberto->Active() && !Q_Titulo_Aberto->IsEmpty())
        return Q_Titulo_Aberto->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger();
    return Local();
}

void TF_Recebimento_Titulo::FormShow(ui::Component*) {
    PageControl1->SetActivePage(ts_Pendentes);
    Q_Empresa->Open();
    if (devolucao) {
        // The returned sale's customer, fixed: the wizard's Local list holds "<Todas>" too.
        Q_Local->SQL().SetText(liquidacao::Texto(U_Recebimento_Titulo_sql::Q_Empresa));
        Q_Local->Open();
        DBLookupComboBox1->SetKeyValue(db::Value(0));
        DBLookupComboBox3->SetKeyValue(db::Value(0));
        DataBase->SetDate(core::Date());
        ComboBox1->SetItemIndex(kCliente);
        // Has to run before the customer is filled in, because it empties Edit2 and Label2. It
        // also reads the criterion, so the item index is set first.
        ComboBox1Change(ComboBox1);
        Edit2->SetText(std::to_string(contexto_.devolucao->codigoCliente));
        Label2->SetCaption(contexto_.devolucao->razaoSocialCliente);
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBLookupComboBox1, DBLookupComboBox3, DataBase,
                                                                  ComboBox1, Edit2, Edit_Mes, b_cliente})
            c->SetEnabled(false);
        // The customer is known, so the search runs at once and the window opens with the list
        // filled.
        b_executaClick(b_executa);
    } else {
        Q_Local->Open();
        // Starts on the session's company as Local, with 0 as the other lookup's key.
        DBLookupComboBox1->SetKeyValue(db::Value(EmpresaAtual().AsInteger()));
        DBLookupComboBox3->SetKeyValue(db::Value(0));
        DataBase->SetDate(core::Date());
        ComboBox1->SetItemIndex(kChave);
        ComboBox1Change(ComboBox1);
        b_detalhes->SetEnabled(false);
        b_baixar->SetEnabled(false);
    }
    auto q = NovaQuery(U_Recebimento_Titulo_sql::Q_Permite_Cancelar);
    q->Open();
    // No row means no permission. The cancel buttons are enabled only for the value 1.
    permite_cancelar = q->IsEmpty() ? 0 : static_cast<int>(q->FieldByName("CANCELAR_LIQUIDACAO")->AsInteger());
    if (!devolucao) {
        // Hidden until MostraDetalhe meets a conversion in the history.
        B_Imprime->SetVisible(false);
        if (DataBase->CanFocus()) DataBase->SetFocus();
    }
    // Gives DataBaseExit a starting value, so leaving the date unchanged does not repeat a search.
    v_data_base = DataBaseAtual();
}

void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp(ui::Component*) {
    // When the focus has already gone to one of the date fields, the second lookup keeps its own
    // choice. Otherwise it follows the first.
    if (ui::Control* f = ActiveControl(); f == DataBase || f == DateEdit1 || f == DateEdit2) return;
    DBLookupComboBox3->SetKeyValue(DBLookupComboBox1->KeyValue());
}

void TF_Recebimento_Titulo::DataBaseEnter(ui::Component*) { v_data_base = DataBaseAtual(); }

void TF_Recebimento_Titulo::DataBaseExit(ui::Component*) {
    // The open titles are read for this date, so a changed day needs a new search; an unchanged
    // day, or a list not yet opened, does not.
    if (DataBaseAtual() == v_data_base) return;
    v_data_base = DataBaseAtual();
    if (Q_Titulo_Aberto->Active()) Reativa_Sql();
}

// ---- the search ----

void TF_Recebimento_Titulo::ComboBox1Change(ui::Component*) {
    // The collected keys belong to the former criterion and must not be mixed into the next
    // search.
    clausula_in_titulo.clear();
    Q_Titulo_Aberto->Close();
    b_detalhes->SetEnabled(false);
    const int c = Criterio();
    // Everything is hidden first and the blocks below show what the criterion uses, so a new
    // criterion has to be added there as well as to this list.
    for (ui::Control* x : std::initializer_list<ui::Control*>{Edit1, Edit4, Edit2, b_cliente, Label2, Label_Mes, Edit_Mes,
                                                              DateEdit1, DateEdit2, b_executa})
        x->SetVisible(false);
    Edit1->SetText("");
    Edit4->SetText("");
    Edit2->SetText("");
    Label2->SetCaption("");
    Edit_Mes->SetText("0");
    if (c == kChave) Edit1->SetVisible(true);
    if (c == kNumero || c == kCodigoBarras) Edit4->SetVisible(true);
    if (c == kPeriodo)
        for (ui::Control* x : std::initializer_list<ui::Control*>{DateEdit1, DateEdit2, b_executa}) x->SetVisible(true);
    if (c == kCliente || c == kRepresentante) {
        for (ui::Control* x : std::initializer_list<ui::Control*>{Edit2, b_cliente, Label2, Label_Mes, Edit_Mes, b_executa})
            x->SetVisible(true);
        // Puts the button 8 to the right of the month box; the other criteria use a fixed place.
        b_executa->SetLeft(Edit_Mes->Left() + Edit_Mes->Width() + 8);
    } else {
        b_executa->SetLeft(400);
    }
}

// Builds the statement as base text, criterion lines, then ordering, so the lines passed in must
// continue the base text's condition. A return may bring its own base text, which must accept the
// same parameters and give the same columns.
void TF_Recebimento_Titulo::AbreTitulos(const std::vector<std::string>& linhas, bool) {
    Q_Titulo_Aberto->Close();
    std::string texto = devolucao && !contexto_.devolucao->sqlTitulosAbertos.empty()
                            ? contexto_.devolucao->sqlTitulosAbertos
                            : liquidacao::Texto(U_Recebimento_Titulo_sql::Q_Titulo_Aberto);
    for (const std::string& l : linhas) texto += "\n" + l;
    texto += "\n" + liquidacao::Texto(U_Recebimento_Titulo_sql::OrdemTitulos);
    Q_Titulo_Aberto->SQL().SetText(texto);
    // A return sends 0 for both companies, whatever the lookups hold.
    Q_Titulo_Aberto->ParamByName("EMPRESA")->SetAsInteger(devolucao ? 0 : Empresa());
    Q_Titulo_Aberto->ParamByName("LOCAL")->SetAsInteger(devolucao ? 0 : Local());
    Q_Titulo_Aberto->ParamByName("DATA_BASE")->SetAsDateTime(DataBaseAtual());
    const int c = Criterio();
    // These parameters are set only for the criteria that use them, so a new criterion with
    // parameters needs its own branch here.
    if (c == kPeriodo) {
        Q_Titulo_Aberto->ParamByName("INICIAL")->SetAsDateTime(std::floor(DateEdit1->Date()));
        Q_Titulo_Aberto->ParamByName("FINAL")->SetAsDateTime(std::floor(DateEdit2->Date()));
    }
    if (c == kCliente || c == kRepresentante) {
        Q_Titulo_Aberto->ParamByName("codigo")->SetAsInteger(liquidacao::Inteiro(Edit2->Text()));
        // The month goes as two digits: 3 becomes "03", and the initial 0 becomes "00".
        Q_Titulo_Aberto->ParamByName("MES")->SetAsString(core::FormatFloat("00", static_cast<double>(liquidacao::Inteiro(Edit_Mes->Text()))));
    }
    Q_Titulo_Aberto->Open();
    for (const char* c2 : {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO", "ACRESCIMO1", "DESCONTO1"})
        Q_Titulo_Aberto->FieldByName(c2)->SetDisplayFormat("##,###,##0.00");
    b_detalhes->SetEnabled(!Q_Titulo_Aberto->IsEmpty());
}

// Repeats the current search after something changed the titles or the base date. For typed titles
// it uses the collected keys, and does nothing while there are none. Those criteria must end here,
// as b_executaClick sends them back to this method.
void TF_Recebimento_Titulo::Reativa_Sql() {
    const int c = Criterio();
    if (c == kChave || c == kNumero || c == kCodigoBarras) {
        if (clausula_in_titulo.empty()) return;
        AbreTitulos({liquidacao::Texto(U_Recebimento_Titulo_sql::CriterioChaves) + clausula_in_titulo + ")"}, true);
        return;
    }
    b_executaClick(b_executa);
}

// Adds the titles found to the ones typed before and reopens the list with all of them: after 12,
// a search that finds 15 leaves "12,15". When nothing is found, the message is shown and Abort
// leaves the collected keys as they were.
void TF_Recebimento_Titulo::ProcuraTitulo(const std::vector<std::string>& busca, const std::string& valor, bool porChave,
                                          const std::string& mensagem, ui::Control* origem) {
    auto q = NovaQuery(busca);
    // The two kinds of search name their parameter differently, so the flag must match the text in
    // busca.
    if (porChave) q->ParamByName("chave")->SetAsInteger(liquidacao::Inteiro(valor));
    else q->ParamByName("numero")->SetAsString(core::Trim(valor));
    q->ParamByName("empresa")->SetAsInteger(Empresa());
    q->ParamByName("local")->SetAsInteger(EmpresaRecebimento());
    q->Open();
    if (q->IsEmpty()) {
        ui::MessageDlg(mensagem, ui::mtError, {ui::mbOK});
        origem->SetFocus();
        core::Abort();
    }
    // One number can belong to several titles, and each of them is added. The search must give the
    // title's key as its first column.
    for (; !q->Eof(); q->Next())
        clausula_in_titulo += (clausula_in_titulo.empty() ? "" : ",") + std::to_string(q->Fields(0)->AsInteger());
    AbreTitulos({liquidacao::Texto(U_Recebimento_Titulo_sql::CriterioChaves) + clausula_in_titulo + ")"}, true);
    // An empty field makes the exit handler return at once, so leaving it later does not repeat
    // the search.
    if (auto* e = dynamic_cast<ui::CustomEdit*>(origem)) e->SetText("");
    origem->SetFocus();
}

// F9 runs the search of the tab in front: the criterion's "Executa" when it shows, the
// history's filters on the settled tab.
void TF_Recebimento_Titulo::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F9) return;
    if (PageControl1->ActivePage() == ts_Liquidados) SpeedButton1->Click();
    else if (b_executa->Visible()) b_executa->Click();
    else return;
    // Marks the key as handled. An F9 that started no search returned above and goes on unchanged.
    Key = 0;
}

// F3 opens the search of the customer (or representative) and of the write-off type; Insert
// adds the typed title to the marked ones again ("Insere Títulos") and leaves the focus
// where the next one is typed.
void TF_Recebimento_Titulo::TeclaEdicao(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && Sender == Edit2) b_cliente->Click();
    else if (Key == ui::VK_F3 && Sender == Edit3) b_tipobaixa->Click();
    else if (Key == ui::VK_INSERT && Sender == Edit4) {
        Edit4Exit(Edit4);
        Edit4->SetFocus();
    } else if (Key == ui::VK_INSERT) {
        // Insert from anywhere but Edit4 lands here; with no key typed, Edit1Exit simply returns.
        Edit1Exit(Edit1);
        if (Edit1->Visible()) Edit1->SetFocus();
    } else return;
    Key = 0;
}

void TF_Recebimento_Titulo::GridTitleClick(ui::Component*, ui::GridColumn* Column) {
    CliqueTituloGrid(&Column->Grid(), Column);
}

void TF_Recebimento_Titulo::Edit1Exit(ui::Component*) {
    // Passing through the empty field must not give an error, so 0 is ignored.
    if (liquidacao::Inteiro(Edit1->Text()) == 0) return;
    ProcuraTitulo(U_Recebimento_Titulo_sql::Q_BuscaChave, Edit1->Text(), true,
                  "Título receber inexistente nesta empresa ou já liquidado !", Edit1);
}

void TF_Recebimento_Titulo::Edit4Exit(ui::Component*) {
    if (core::Trim(Edit4->Text()).empty()) return;
    // The same field serves two criteria: a bar code is looked up with the bank number search,
    // anything else with the title number search.
    if (Criterio() == kCodigoBarras)
        ProcuraTitulo(U_Recebimento_Titulo_sql::Q_BuscaNumeroBanco, Edit4->Text(), false,
                      "Título receber inexistente nesta empresa!", Edit4);
    else
        ProcuraTitulo(U_Recebimento_Titulo_sql::Q_BuscaNumero, Edit4->Text(), false,
                      "Título receber inexistente nesta empresa ou já liquidado!", Edit4);
}

// Only shows the name for the typed code, empty when there is no match. The search itself reads
// the code from Edit2.
void TF_Recebimento_Titulo::Edit2Exit(ui::Component*) {
    auto q = NovaQuery(Criterio() == kRepresentante ? U_Recebimento_Titulo_sql::Q_NomeRepresentante
                                                    : U_Recebimento_Titulo_sql::Q_NomeCliente);
    q->ParamByName("CODIGO")->SetAsInteger(liquidacao::Inteiro(Edit2->Text()));
    q->Open();
    Label2->SetCaption(q->IsEmpty() ? "" : q->FieldByName("RAZAO_SOCIAL")->AsString());
}

void TF_Recebimento_Titulo::Edit_MesExit(ui::Component*) { b_executa->Click(); }

// Closing the search without a choice gives null and leaves the present code alone. After a
// choice, Edit2Exit is called directly to show the name.
void TF_Recebimento_Titulo::b_clienteClick(ui::Component*) {
    forms::PesquisaPedido p;
    p.SQL = liquidacao::Texto(Criterio() == kRepresentante ? U_Recebimento_Titulo_sql::PesquisaRepresentante
                                                           : U_Recebimento_Titulo_sql::PesquisaCliente);
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    Edit2->SetText(std::to_string(Chave(v)));
    Edit2Exit(Edit2);
}

void TF_Recebimento_Titulo::b_executaClick(ui::Component*) {
    const int c = Criterio();
    if (c == kPeriodo) {
        // Days are compared without their time, so the same day at both ends is accepted and gives
        // a one-day period.
        if (std::floor(DateEdit2->Date()) < std::floor(DateEdit1->Date())) {
            ui::MessageDlg("Data Inicial não pode ser maior que Data Final !", ui::mtError, {ui::mbOK});
            DateEdit1->SetText("");
            DateEdit1->SetFocus();
            return;
        }
        AbreTitulos({liquidacao::Texto(U_Recebimento_Titulo_sql::CriterioPeriodo)}, false);
    } else if (c == kCliente || c == kRepresentante) {
        // Without a customer or representative code the list is left as it is.
        if (liquidacao::Inteiro(Edit2->Text()) == 0) return;
        AbreTitulos({liquidacao::Texto(c == kCliente ? U_Recebimento_Titulo_sql::CriterioCliente
                                                     : U_Recebimento_Titulo_sql::CriterioRepresentante),
                     liquidacao::Texto(U_Recebimento_Titulo_sql::CriterioMes)},
                    false);
    } else {
        Reativa_Sql();
    }
    PageControl1->SetActivePage(ts_Pendentes);
}

void TF_Recebimento_Titulo::b_detalhesClick(ui::Component*) {
    // The current title read-only in its editor, through a titles' holder opened on it alone.
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty()) return;
    TContextoTituloReceber consulta;
    consulta.consulta = true;
    std::unique_ptr<TF_Titulo_Receber_Novo> titulos(new TF_Titulo_Receber_Novo(ui::Application, consulta));
    titulos->Abre(Q_Titulo_Aberto->FieldByName("CODIGO_EMPRESA")->AsInteger(),
                  Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger(), true, true, true);
    // The editor is obtained from the holder, which therefore has to stay alive until
    // AlteraRegistro returns.
    TF_Titulo_Receber_Novo_Detalhe* editor = titulos->Detalhe();
    // Disables the whole editor, then gives back the exit button alone; in the other order the
    // button would end up disabled too.
    HabilitaControles(editor, false);
    editor->B_Sair->SetEnabled(true);
    editor->AlteraRegistro(titulos->Q_Titulo_Receber);
}

void TF_Recebimento_Titulo::DBGrid3DblClick(ui::Component*) {
    if (b_detalhes->Enabled()) b_detalhes->Click();
}

// ---- the write-off ----

void TF_Recebimento_Titulo::Edit3Exit(ui::Component*) {
    // An empty type is not an error while the user moves between fields, so the button is disabled
    // without a message.
    if (TipoBaixaCodigo() == 0) {
        b_baixar->SetEnabled(false);
        return;
    }
    const auto tipo = liquidacao::LeTipoBaixa(TipoBaixaCodigo());
    // An unknown code clears the description and aborts. This also stops b_baixarClick, which
    // calls this handler before it reads the type.
    if (!tipo) {
        v_tipo_baixa.clear();
        Label4->SetCaption("");
        b_baixar->SetEnabled(false);
        core::Abort();
    }
    Label4->SetCaption(tipo->descricao);
    v_tipo_baixa = tipo->tipo;
    if (auto r = liquidacao::RecusaTipo(*tipo)) {
        b_baixar->SetEnabled(false);
        // The focus goes back before the message, because MostraRecusa does not return.
        Edit3->SetFocus();
        MostraRecusa(*r);
    }
    // A direct write-off settles only the title under the cursor, so marking several is turned off
    // and existing marks are removed. The other types accept many.
    DBGrid3->SetMultiSelect(!liquidacao::Direta(tipo->tipo));
    if (liquidacao::Direta(tipo->tipo)) DBGrid3->ClearSelection();
    b_baixar->SetEnabled(true);
}

void TF_Recebimento_Titulo::b_tipobaixaClick(ui::Component*) {
    forms::PesquisaPedido p;
    p.SQL = liquidacao::Texto(U_Recebimento_Titulo_sql::PesquisaTipoBaixa);
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    Edit3->SetText(std::to_string(Chave(v)));
    // Brings the description, the kept type and the button in line with the chosen code.
    Edit3Exit(Edit3);
}

// Goes through the rows the grid displays and collects the keys of the marked ones, in that order.
// It gives an empty list when the query is closed or nothing is marked; PreparaVarios then falls
// back to the current title.
std::vector<std::int64_t> TF_Recebimento_Titulo::TitulosMarcados() {
    std::vector<std::int64_t> r;
    if (!Q_Titulo_Aberto->Active()) return r;
    const db::Bookmark atual = Q_Titulo_Aberto->GetBookmark();
    for (db::Bookmark b : DBGrid3->DisplayRows()) {
        if (!DBGrid3->RowSelected(b)) continue;
        Q_Titulo_Aberto->GotoBookmark(b);
        r.push_back(Q_Titulo_Aberto->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
    }
    // Visiting the rows moves the cursor, and TituloAtual and EmpresaRecebimento read the row
    // under it, so it must be put back.
    Q_Titulo_Aberto->GotoBookmark(atual);
    return r;
}

// Copies the row under the cursor, so the result stays valid when the cursor moves. The query must
// be open on a row.
liquidacao::TituloAberto TF_Recebimento_Titulo::TituloAtual() const {
    db::DataSet* q = Q_Titulo_Aberto;
    liquidacao::TituloAberto t;
    t.chave = q->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
    t.empresa = q->FieldByName("CODIGO_EMPRESA")->AsInteger();
    t.local = q->FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger();
    t.cliente = q->FieldByName("CODIGO_CLIENTE")->AsInteger();
    t.numero = q->FieldByName("NUMERO_TITULO")->AsString();
    t.valorAberto = q->FieldByName("VALOR_ABERTO")->AsFloat();
    t.valorAtualizado = q->FieldByName("VALOR_ATUALIZADO")->AsFloat();
    t.multa = q->FieldByName("VALOR_MULTA")->AsFloat();
    t.mora = q->FieldByName("VALOR_MORA")->AsFloat();
    t.diasAtraso = static_cast<int>(q->FieldByName("DIAS_ATRASO")->AsInteger());
    // A title without a discount date leaves the member at its default, so null is not taken for a
    // real date.
    if (!q->FieldByName("DATA_DESCONTO")->IsNull()) t.dataDesconto = q->FieldByName("DATA_DESCONTO")->AsDateTime();
    t.desconto = q->FieldByName("DESCONTO")->AsFloat();
    t.abatimento = q->FieldByName("ABATIMENTO")->AsFloat();
    return t;
}

namespace {
// A receipt line's amounts as the receipt-line editor shows them, whichever query holds it.
void FormataValores(db::Query& q) {
    // Not every query has all these columns, so a missing one is passed over instead of raising an
    // error.
    for (const char* c : {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2",
                          "ACRESCIMOS", "DESCONTOS", "VALOR", "VALOR_ABERTO"})
        if (db::Field* f = q.FindField(c)) f->SetDisplayFormat("##,###,##0.00");
}
}  // namespace

// Shows only the lines that meet the condition, which is placed between the base text and the
// ordering and must already have its lists closed.
void TF_Recebimento_Titulo::AbreTrabalho(const std::string& condicao) {
    Q_Recebimento_Titulo->Close();
    Q_Recebimento_Titulo->SQL().SetText(liquidacao::Texto(U_Recebimento_Titulo_sql::Q_Recebimento_Titulo) + "\n" +
                                        condicao + "\n" + liquidacao::Texto(U_Recebimento_Titulo_sql::OrdemTrabalho));
    Q_Recebimento_Titulo->Open();
    FormataValores(*Q_Recebimento_Titulo);
}

// Runs before a work line is posted, and b_modificaClick hooks it to its own query too. That is
// why the columns are looked up with FindField, which lets a query lack some of them.
void TF_Recebimento_Titulo::Q_Recebimento_TituloBeforePost(db::DataSet* q) {
    // The typed account numbers become the company's account codes; an amount of 0 keeps none.
    const std::int64_t empresa = EmpresaRecebimento();
    const struct {
        const char *conta, *codigo, *valor;
    } contas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1", "ACRESCIMO1"},
                  {"CONTA_CA2", "CONTA_ACRESCIMO2", "ACRESCIMO2"},
                  {"CONTA_CD1", "CONTA_DESCONTO1", "DESCONTO1"},
                  {"CONTA_CD2", "CONTA_DESCONTO2", "DESCONTO2"}};
    for (const auto& c : contas) {
        db::Field* codigo = q->FindField(c.codigo);
        if (!codigo || !q->FindField(c.conta)) continue;
        const std::int64_t conta = q->FieldByName(c.conta)->AsInteger();
        // A query without the amount column counts as having an amount, so its account is kept.
        const bool temValor = !q->FindField(c.valor) || q->FieldByName(c.valor)->AsFloat() != 0;
        const std::int64_t chave = temValor ? liquidacao::CodigoConta(conta, empresa) : 0;
        // Both an account that is not found and an amount of 0 end here. With an account typed in
        // CONTA_CA1 and 0 in ACRESCIMO1, CONTA_ACRESCIMO1 becomes null.
        if (chave == 0) codigo->Clear();
        else codigo->SetAsInteger(chave);
    }
}

// Settles the title under the cursor: a proposed line goes to the work table, the user edits it,
// and only a saved edit is written as a settlement. The financial parameters are used without a
// check here because b_baixarClick has already refused when they are absent.
void TF_Recebimento_Titulo::BaixaDireta(const liquidacao::TipoBaixa& tipo) {
    const auto parametros = liquidacao::LeParametros(EmpresaRecebimento());
    const liquidacao::TituloAberto titulo = TituloAtual();
    // Only this path passes on the full-return flag; PreparaVarios proposes its lines with false.
    liquidacao::GravaLinha(
        liquidacao::PropoeLinha(titulo, *parametros, tipo.codigo, DataBaseAtual(), devolucao_integral),
        EmpresaRecebimento());
    AbreTrabalho(liquidacao::Texto(U_Recebimento_Titulo_sql::TrabalhoTitulos) + std::to_string(titulo.chave) + ")");
    std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> editor(new TF_Recebimento_Titulo_Banco_Detalhe(
        this, {DS_Recebimento_Titulo, [this] { return EmpresaRecebimento(); }, devolucao}));
    // The global pointer is valid only while the editor exists, and is cleared once it is
    // destroyed.
    F_Recebimento_Titulo_Banco_Detalhe = editor.get();
    editor->HabilitaData();
    editor->AlteraRegistro(Q_Recebimento_Titulo);
    // Must be read before the editor is destroyed. Any value but 1 means nothing is written.
    const bool gravou = editor->Tag() == 1;
    editor.reset();
    F_Recebimento_Titulo_Banco_Detalhe = nullptr;
    try {
        if (gravou) liquidacao::GravaBaixaDireta(*Q_Titulo_Aberto->Database(), titulo.chave);
    } catch (const liquidacao::TituloAlterado& e) {
        // The title changed in the meantime, so the list is read again before the notice. Both
        // steps must precede MostraRecusa, which leaves the method.
        Q_Recebimento_Titulo->Close();
        Reativa_Sql();
        MostraRecusa({Recusa::Tipo::Aviso, e.Message()});
    }
    Q_Recebimento_Titulo->Close();
}

// Writes one proposed line for each marked title, opens the work table on exactly those lines and
// hands them to the dialog of the type. The settlement itself is left to that dialog.
void TF_Recebimento_Titulo::PreparaVarios(const liquidacao::TipoBaixa& tipo) {
    const auto parametros = liquidacao::LeParametros(EmpresaRecebimento());
    std::vector<std::int64_t> marcados = TitulosMarcados();
    // With nothing marked, the title under the cursor is taken.
    if (marcados.empty()) marcados.push_back(TituloAtual().chave);
    std::string chaves;
    const db::Bookmark atual = Q_Titulo_Aberto->GetBookmark();
    // The marks give only keys, so the list is walked to read each title's amounts. In a return,
    // EmpresaRecebimento also follows this cursor, giving each line its own title's company.
    for (Q_Titulo_Aberto->First(); !Q_Titulo_Aberto->Eof(); Q_Titulo_Aberto->Next()) {
        const liquidacao::TituloAberto t = TituloAtual();
        if (std::find(marcados.begin(), marcados.end(), t.chave) == marcados.end()) continue;
        liquidacao::GravaLinha(liquidacao::PropoeLinha(t, *parametros, tipo.codigo, DataBaseAtual(), false),
                               EmpresaRecebimento());
        chaves += (chaves.empty() ? "" : ",") + std::to_string(t.chave);
    }
    Q_Titulo_Aberto->GotoBookmark(atual);
    DBGrid3->ClearSelection();
    AbreTrabalho(liquidacao::Texto(U_Recebimento_Titulo_sql::TrabalhoPreparado) + "\n" +
                 liquidacao::Texto(U_Recebimento_Titulo_sql::TrabalhoTitulos) + chaves + ")");
    // The dialog works on this window's query and gets two callbacks, one for the company and one
    // that repeats the search. Both use this window, which must outlive the dialog.
    const TContextoLiquidacaoDialogo contexto{Q_Recebimento_Titulo, DS_Recebimento_Titulo,
                                              [this] { return EmpresaRecebimento(); },
                                              DataBaseAtual(),
                                              tipo.codigo,
                                              devolucao,
                                              [this] { Reativa_Sql(); }};
    switch (liquidacao::ProcedimentoDoTipo(tipo.tipo)) {
        case liquidacao::Procedimento::Banco: TF_Recebimento_Titulo_Banco::Executa(this, contexto); break;
        case liquidacao::Procedimento::Cheque: TF_Recebimento_Titulo_Cheque::Executa(this, contexto); break;
        case liquidacao::Procedimento::Conversao:
            // Only a conversion has this check, and a refusal ends the write-off before the dialog
            // opens.
            if (auto r = liquidacao::RecusaClientes()) MostraRecusa(*r);
            TF_Recebimento_Titulo_Conversao::Executa(this, contexto);
            break;
        default: break;
    }
    Q_Recebimento_Titulo->Close();
}

// Checks everything before a line is prepared: type, open list, kind of collection, parameters.
// Each refusal leaves through Abort, so the final refresh is reached only when the chosen path
// returns normally.
void TF_Recebimento_Titulo::b_baixarClick(ui::Component*) {
    if (TipoBaixaCodigo() == 0) {
        b_baixar->SetEnabled(false);
        Edit3->SetFocus();
        MostraRecusa({Recusa::Tipo::Informacao, "Tipo de baixa inválida !"});
    }
    // Checks the code again as it stands now and aborts on an unknown or refused type, so the type
    // read next can be used without a test.
    Edit3Exit(Edit3);
    const auto tipo = liquidacao::LeTipoBaixa(TipoBaixaCodigo());
    // Removes lines left by an earlier attempt, which would otherwise remain beside the new ones.
    liquidacao::EsvaziaTrabalho();
    if (!Q_Titulo_Aberto->Active() || Q_Titulo_Aberto->IsEmpty()) return;
    if (auto r = liquidacao::RecusaEspecieCobranca(tipo->codigo, TitulosMarcados())) MostraRecusa(*r);
    if (!liquidacao::LeParametros(EmpresaRecebimento()))
        MostraRecusa({Recusa::Tipo::Aviso, "Atenção! É preciso configurar a tabela de parâmetros financeiros!"});
    const int c = Criterio();
    const bool direta = liquidacao::Direta(tipo->tipo);
    // After a search by typed titles the row under the cursor is marked as well. With two rows
    // marked and the cursor on a third, three titles are prepared.
    if ((c == kChave || c == kNumero || c == kCodigoBarras) && !direta)
        DBGrid3->SelectRow(Q_Titulo_Aberto->GetBookmark(), true);
    if (direta) BaixaDireta(*tipo);
    else PreparaVarios(*tipo);
    Reativa_Sql();
}

// ---- the history ----

void TF_Recebimento_Titulo::PageControl1Change(ui::Component*) {
    if (PageControl1->ActivePage() != ts_Liquidados) return;
    b_detalhes->SetEnabled(false);
    // The first visit takes over the dates of a period search, but only while both history dates
    // are empty, so typed dates are kept.
    if (DateEdit3->IsEmpty() && DateEdit4->IsEmpty() && Criterio() == kPeriodo) {
        DateEdit3->SetDate(DateEdit1->Date());
        DateEdit4->SetDate(DateEdit2->Date());
    }
    // The list of types is loaded once; later visits keep the type chosen.
    if (!Q_Tipo_Baixa->Active()) {
        Q_Tipo_Baixa->Open();
        DBLookupComboBox2->SetKeyValue(db::Value(0));
    }
    // The history opens by itself only until it has been opened once. After that the user's list
    // stays until the button or a cancellation reads it again.
    if (!baixasAbertas_ && !DateEdit3->IsEmpty() && !DateEdit4->IsEmpty()) AbreBaixas();
}

void TF_Recebimento_Titulo::SpeedButton1Click(ui::Component*) { AbreBaixas(); }

// Reads the history with the present filters, then sets the buttons and the detail by what was
// found.
void TF_Recebimento_Titulo::AbreBaixas() {
    baixasAbertas_ = true;
    Q_Baixa->Close();
    Q_Baixa->ParamByName("DATA_INICIAL")->SetAsDateTime(std::floor(DateEdit3->Date()));
    Q_Baixa->ParamByName("DATA_FINAL")->SetAsDateTime(std::floor(DateEdit4->Date()));
    Q_Baixa->ParamByName("EMPRESA")->SetAsInteger(Empresa());
    Q_Baixa->ParamByName("LOCAL")->SetAsInteger(EmpresaRecebimento());
    Q_Baixa->ParamByName("TIPO_BAIXA")->SetAsInteger(Chave(DBLookupComboBox2->KeyValue()));
    Q_Baixa->Open();
    for (const char* c : {"VALOR", "VALOR_TOTAL"}) Q_Baixa->FieldByName(c)->SetDisplayFormat("##,###,##0.00");
    const bool tem = !Q_Baixa->IsEmpty();
    b_cancelar->SetEnabled(tem && permite_cancelar == 1);
    b_modifica->SetEnabled(tem);
    // Without a settlement the four detail queries are closed, so no lines of the previous one
    // stay on screen.
    if (!tem) {
        for (db::Query* q : {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao})
            q->Close();
        SpeedButton2->SetEnabled(false);
        B_Imprime->SetVisible(false);
        return;
    }
    // Shows the detail of the current row and sets b_modifica again, this time by the kind of
    // settlement.
    MostraDetalhe();
}

void TF_Recebimento_Titulo::Q_BaixaAfterScroll(db::DataSet*) {
    // Moving the cursor changes the detail; the test skips calls that come while there is no row
    // to read.
    if (Q_Baixa->Active() && !Q_Baixa->IsEmpty()) MostraDetalhe();
}

// Tells the kind of settlement from the first nonzero column, in this order: bank movement,
// cheque, title. With movement 0 and cheque 57 it gives Cheque with key 57. When all three are 0
// it is a conversion, and SEQUENCIAL_RECEBIMENTO_FATURA then carries the conversion's key. Q_Baixa
// must be on a row.
liquidacao::Baixa TF_Recebimento_Titulo::BaixaAtual() const {
    using T = liquidacao::Baixa::Tipo;
    db::DataSet* q = Q_Baixa;
    if (q->FieldByName("MOVIMENTO_BANCARIO")->AsInteger() != 0)
        return {T::Banco, q->FieldByName("MOVIMENTO_BANCARIO")->AsInteger()};
    if (q->FieldByName("CHEQUE_PRE")->AsInteger() != 0) return {T::Cheque, q->FieldByName("CHEQUE_PRE")->AsInteger()};
    if (q->FieldByName("TITULO")->AsInteger() != 0)
        return {T::Direta, q->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")->AsInteger()};
    return {T::Conversao, q->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")->AsInteger()};
}

// Pairs each kind with its detail query. MostraDetalhe passes the key under a parameter name that
// depends on the same kind, so a new kind has to be added in both.
db::Query* TF_Recebimento_Titulo::DetalheAtual() const {
    using T = liquidacao::Baixa::Tipo;
    switch (BaixaAtual().tipo) {
        case T::Direta: return Q_Recebimento_Fatura;
        case T::Banco: return Q_Recebimento;
        case T::Cheque: return Q_Recebimento_Titulo_Cheque;
        case T::Conversao: return Q_Recebimento_Conversao;
    }
    return Q_Recebimento_Fatura;
}

void TF_Recebimento_Titulo::MostraDetalhe() {
    using T = liquidacao::Baixa::Tipo;
    const liquidacao::Baixa b = BaixaAtual();
    db::Query* lista = DetalheAtual();
    // Leaves only the query of the current kind open, so its rows cannot be mistaken for those of
    // another settlement.
    for (db::Query* q : {Q_Recebimento_Fatura, Q_Recebimento, Q_Recebimento_Titulo_Cheque, Q_Recebimento_Conversao})
        if (q != lista) q->Close();
    lista->Close();
    const char* parametro = b.tipo == T::Direta  ? "SEQUENCIAL_RECEBIMENTO_FATURA"
                            : b.tipo == T::Banco ? "MOVIMENTO_BANCARIO"
                            : b.tipo == T::Cheque ? "CHEQUE_PRE"
                                                  : "SEQUENCIAL_CONVERSAO";
    lista->ParamByName(parametro)->SetAsInteger(b.chave);
    lista->Open();
    for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
        lista->FieldByName(c)->SetDisplayFormat(",0.00");
    // One data source serves all four kinds and is pointed at whichever query was just opened.
    DS_Detalhe->SetDataSet(lista);
    // A conversion has notes to print but no accounts to edit here; removing a single title is
    // offered for bank settlements only, and with the permission.
    b_modifica->SetEnabled(b.tipo != T::Conversao);
    SpeedButton2->SetEnabled(b.tipo == T::Banco && permite_cancelar == 1);
    B_Imprime->SetVisible(b.tipo == T::Conversao);
}

void TF_Recebimento_Titulo::b_cancelarClick(ui::Component*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) return;
    if (ui::MessageDlg("Deseja Realmente Cancelar a Baixa ?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The settlement is read from the row before the history is opened again. Afterwards both
    // lists are refreshed, as the cancellation affects the open titles too.
    liquidacao::CancelaBaixa(*Q_Baixa->Database(), BaixaAtual());
    Reativa_Sql();
    AbreBaixas();
}

void TF_Recebimento_Titulo::SpeedButton2Click(ui::Component*) {
    if (!Q_Recebimento->Active() || Q_Recebimento->IsEmpty()) return;
    // Both keys are taken before the cancellation, while the row is still there.
    const std::int64_t movimento = Q_Recebimento->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->AsInteger();
    const std::int64_t titulo = Q_Recebimento->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
    const bool semMovimento = liquidacao::CancelaTituloBanco(*Q_Recebimento->Database(), movimento, titulo);
    // True means the bank movement is gone with its last title, so the whole history is read
    // again. Otherwise the detail alone is reopened, with the parameter it already has.
    if (semMovimento) {
        AbreBaixas();
    } else {
        Q_Recebimento->Close();
        Q_Recebimento->Open();
    }
    Reativa_Sql();
}

void TF_Recebimento_Titulo::b_modificaClick(ui::Component*) {
    // The accounts of the receipt: the editor on the receipt's row, its amounts read-only;
    // only the four accounts are written.
    using T = liquidacao::Baixa::Tipo;
    db::Query* lista = DetalheAtual();
    const liquidacao::Baixa b = BaixaAtual();
    if (!lista->Active() || lista->IsEmpty() || b.tipo == T::Conversao) return;
    // The source and the update statement below are chosen by the same test and must stay paired,
    // or the accounts would be read from one table and written to another.
    const std::vector<std::string>& fonte = b.tipo == T::Direta  ? U_Recebimento_Titulo_sql::FonteFatura
                                            : b.tipo == T::Banco ? U_Recebimento_Titulo_sql::FonteBanco
                                                                 : U_Recebimento_Titulo_sql::FonteCheque;
    const std::vector<std::string>& atualiza = b.tipo == T::Direta  ? U_Recebimento_Titulo_sql::Upd_ContasFatura
                                               : b.tipo == T::Banco ? U_Recebimento_Titulo_sql::Upd_ContasBanco
                                                                    : U_Recebimento_Titulo_sql::Upd_ContasCheque;
    std::unique_ptr<db::Query> q = NovaQuery(std::vector<std::string>{
        liquidacao::Texto(U_Recebimento_Titulo_sql::ContasRecebimento) + "\n" + liquidacao::Texto(fonte) + "\n" +
        liquidacao::Texto(U_Recebimento_Titulo_sql::ContasJuncao)});
    db::UpdateSQL u;
    u.ModifySQL().SetText(liquidacao::Texto(atualiza));
    q->SetUpdateObject(&u);
    q->SetCachedUpdates(true);
    // A bank movement can cover several titles, so the row needs both keys. The other two kinds
    // take the single key of the detail row, which for a cheque is the receipt line's own and not
    // the cheque's.
    if (b.tipo == T::Banco) {
        q->ParamByName("MOVIMENTO")->SetAsInteger(b.chave);
        q->ParamByName("TITULO")->SetAsInteger(lista->FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
    } else {
        q->ParamByName("CHAVE")->SetAsInteger(b.tipo == T::Direta ? lista->FieldByName("SEQUENCIAL_RECEBIMENTO_FATURA")->AsInteger()
                                                                   : lista->FieldByName("ID_RECEBIMENTO_TITULO_CHEQUE")->AsInteger());
    }
    // Typed account numbers are turned into account codes by the same rule as in the work lines.
    q->BeforePost = [this](db::DataSet* d) { Q_Recebimento_TituloBeforePost(d); };
    q->Open();
    FormataValores(*q);
    db::DataSource ds;
    ds.SetDataSet(q.get());
    std::unique_ptr<TF_Recebimento_Titulo_Banco_Detalhe> editor(
        new TF_Recebimento_Titulo_Banco_Detalhe(this, {&ds, [this] { return EmpresaRecebimento(); }, devolucao}));
    // Restricts the editor to the accounts before the row is opened in it.
    editor->SomenteContas();
    editor->AlteraRegistro(q.get());
    // The editor points at the local data source and query, so it goes first; the detail is then
    // read again to show the new accounts.
    editor.reset();
    MostraDetalhe();
}

void TF_Recebimento_Titulo::DBGrid2DblClick(ui::Component*) {
    // A double click follows the button's state, so it does nothing on a conversion.
    if (b_modifica->Enabled() && b_modifica->Visible()) b_modifica->Click();
}

void TF_Recebimento_Titulo::B_ImprimeClick(ui::Component*) {
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) return;
    // The key is a conversion's because MostraDetalhe shows this button for conversions only;
    // nothing here tests the kind again.
    TF_RRelatorioNotaPromissoria::ImprimeConversao(BaixaAtual().chave);
}
