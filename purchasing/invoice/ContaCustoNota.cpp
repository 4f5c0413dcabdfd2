/*
 * Fills in and checks the account and the cost object of the invoice header. A code typed in an
 * edit and one chosen in a search take the same path, because the search buttons write the code to
 * the header and then call the edit's exit handler. Those handlers do nothing unless the header is
 * being edited or inserted, so the buttons put it in edit first. The chart in use changes the
 * label, the messages and the searches. A refusal warns, gives the focus back and aborts, which
 * stops the calling command too.
 */
#include "purchasing/invoice/ContaCustoNota.h"

#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/invoice/ContaCustoNota.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

namespace conta_custo_nota {

// The focus is moved before the abort because nothing after Abort runs. Abort raises an exception,
// so callers need no return after a refusal.
[[noreturn]] void Recusa(const std::string& texto, ui::WinControl* foco) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

// The typed code as a whole number; false for a text that is none (no row can have it).
bool Codigo(const std::string& texto, std::int64_t& codigo) {
    const std::string t = core::Trim(texto);
    // Eighteen digits always fit in 64 bits, so stoll cannot overflow below. A sign or a decimal
    // point is refused as well: " 0042 " gives 42, while "-5" and "1.5" give false and leave
    // codigo untouched.
    if (t.empty() || t.size() > 18) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    codigo = std::stoll(t);
    return true;
}

// A statement's lines with a number in place of a named value.
std::vector<std::string> ComNumero(const std::vector<std::string>& linhas, const std::string& nome,
                                   std::int64_t numero) {
    std::vector<std::string> r;
    // The name is passed with its colon, so ":CODIGO_EMPRESA" with 7 leaves a plain 7 in the text.
    // What enters the statement is a converted integer, not typed text.
    for (const std::string& l : linhas) r.push_back(SubstituiTexto(l, nome, std::to_string(numero)));
    return r;
}

Variant ValorCampo(const db::Field* f) { return Variant::FromValue(f->Value(), f->DataType()); }

}  // namespace conta_custo_nota

using namespace conta_custo_nota;

TContaCustoNota::TContaCustoNota(ui::Component* dono, ui::WinControl* pagina, TContextoContaCustoNota contexto)
    : contexto_(std::move(contexto)) {
    // The edits and labels used below are created here, so this has to come first.
    CriaComponentes(this, dono, pagina);
    DBEdit23->SetDataSource(contexto_.dsCabecalho);
    DBEdit24->SetDataSource(contexto_.dsCabecalho);
    lblDescricaoEmpenho->SetCaption("");
    lblDescricaoObjeto->SetCaption("");
}

// The constructor does not call this, so the form has to call it once the chart is known and again
// if it changes.
void TContaCustoNota::MostraModo() { L_Empenho->SetCaption(Unificado() ? "Conta Contábil" : "Empenho"); }

bool TContaCustoNota::Editando() const {
    const db::DataSetState s = contexto_.cabecalho->State();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

// A null or empty value clears both the column and the label. Writing the column needs the header
// in edit, which the exit handlers check before calling.
void TContaCustoNota::Descricao(const char* coluna, ui::Label* rotulo, const Variant& valor) {
    if (db::Field* f = contexto_.cabecalho->FindField(coluna)) {
        if (valor.IsNull() || valor.IsEmpty()) f->Clear();
        else f->SetAsString(valor.AsString());
    }
    rotulo->SetCaption(valor.IsNull() || valor.IsEmpty() ? std::string() : valor.AsString());
}

void TContaCustoNota::DBEdit23Exit(ui::Component*) {
    if (!Editando()) return;
    // The description is looked up before the test for a blank code, so that emptying the edit
    // also removes the former account's description.
    Descricao("DESCRICAO_EMPENHO", lblDescricaoEmpenho,
              BuscaValor("KORVA_GER.EMPENHO", "Descricao", "Codigo_Empenho", ValorCampo(Cabecalho("CODIGO_EMPENHO"))));
    if (core::Trim(DBEdit23->Text()).empty()) return;
    // The account's data is read again before the checks below, so it already belongs to the new
    // code even when that code is then refused.
    if (Unificado() && contexto_.verificaContaContabil) contexto_.verificaContaContabil(ValorCampo(Cabecalho("CODIGO_EMPENHO")));
    std::int64_t codigo = 0;
    if (!Codigo(DBEdit23->Text(), codigo)) return;
    auto q = NovaQuery(ContaCustoNota_sql::BuscaEmpenho);
    q->ParamByName("codigo_empenho")->SetAsInteger(codigo);
    q->Open();
    if (q->IsEmpty()) return;
    // An inactive account is refused as such first; being enabled for finance is only asked of an
    // active one.
    if (q->FieldByName("ativo")->AsInteger() == 0)
        Recusa(Unificado() ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", DBEdit23);
    if (q->FieldByName("tipo_empenho_financeiro")->AsInteger() == 0)
        Recusa(Unificado() ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
               DBEdit23);
}

void TContaCustoNota::DBEdit24Exit(ui::Component*) {
    if (!Editando()) return;
    Descricao("DESCRICAO_OBJETO_CUSTO", lblDescricaoObjeto,
              BuscaValor("KORVA_GER.OBJETO_CUSTO", "Descricao", "Codigo_Objeto_Custo",
                         ValorCampo(Cabecalho("CODIGO_OBJETO_CUSTO"))));
    if (core::Trim(DBEdit24->Text()).empty()) return;
    std::int64_t codigo = 0;
    // The cost object starts as not active and only a row with a filled, nonzero flag changes
    // that. Unlike the account, a code that does not exist or is not a number is therefore
    // refused.
    bool ativo = false;
    if (Codigo(DBEdit24->Text(), codigo)) {
        auto q = NovaQuery(ContaCustoNota_sql::BuscaObjetoCusto);
        q->ParamByName("codigo_objeto_custo")->SetAsInteger(codigo);
        q->Open();
        ativo = !q->IsEmpty() && !q->FieldByName("ativo")->IsNull() && q->FieldByName("ativo")->AsInteger() != 0;
    }
    if (!ativo) Recusa("Objeto de Custo não esta Ativo!!", DBEdit24);
}

void TContaCustoNota::DBEdit23KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // The key follows the button, so a disabled button also blocks the search by keyboard.
    if (Key == ui::VK_F3 && b_empenho->Enabled()) b_empenhoClick(b_empenho);
}

void TContaCustoNota::DBEdit24KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && b_objeto_custo->Enabled()) b_objeto_custoClick(b_objeto_custo);
}

void TContaCustoNota::b_empenhoClick(ui::Component*) {
    if (DBEdit23->CanFocus()) DBEdit23->SetFocus();
    // The unified chart's search is limited to the company of the header, whose number is written
    // into the statement.
    const Variant v =
        Unificado() ? PesquisaGlobal().Pesquisa(ComNumero(ContaCustoNota_sql::PesquisaEmpenhoUnificado,
                                                          ":CODIGO_EMPRESA", Cabecalho("CODIGO_EMPRESA")->AsInteger()),
                                                2, false)
                    : PesquisaGlobal().Pesquisa(ContaCustoNota_sql::PesquisaEmpenho, 2, false);
    // A search left without a choice returns before the header is put in edit, so nothing on the
    // invoice changes.
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) contexto_.cabecalho->Edit();
    Cabecalho("CODIGO_EMPENHO")->SetAsInteger(v.AsInteger());
    // Setting the field from code does not leave the edit, so its handler is called by hand to
    // bring the description and the checks.
    DBEdit23Exit(DBEdit23);
}

void TContaCustoNota::b_objeto_custoClick(ui::Component*) {
    if (DBEdit24->CanFocus()) DBEdit24->SetFocus();
    // The account's query is refreshed here because the choice of search below reads it.
    if (Unificado() && contexto_.verificaContaContabil) contexto_.verificaContaContabil(ValorCampo(Cabecalho("CODIGO_EMPENHO")));
    db::Query* conta = contexto_.contaContabil ? contexto_.contaContabil() : nullptr;
    // The search is narrowed to the account's own cost objects only when the flag is above 1. With
    // 0 or 1, or no account loaded, all the cost objects of the general search are offered.
    const bool estreita = Unificado() && conta && conta->Active() && !conta->IsEmpty() &&
                          conta->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 1;
    const Variant v = estreita ? PesquisaGlobal().Pesquisa(
                                     ComNumero(ContaCustoNota_sql::PesquisaObjetoCustoConta, ":codigo_conta_contabil",
                                               conta->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger()),
                                     2, false)
                               : PesquisaGlobal().Pesquisa(ContaCustoNota_sql::PesquisaObjetoCusto, 2, false);
    if (v.IsNull() || v.IsEmpty()) return;
    if (!Editando()) contexto_.cabecalho->Edit();
    Cabecalho("CODIGO_OBJETO_CUSTO")->SetAsInteger(v.AsInteger());
    DBEdit24Exit(DBEdit24);
}
