/*
 * Gathers accounts, cost objects, due dates and remarks for a freight bill's titles and hands them
 * back through Dados. FormShow fills the fields in layers: company parameters first, then the
 * nature of cargo, which overwrites and disables what it sets, then the same exit handling that
 * typing triggers. Typed codes and search results both pass through CodigoExit, which looks up a
 * description or, for an account, runs ConfereConta and the cost-object rule. FormShow must run
 * before the other handlers, because it sets plano_contas_unificado and the two fixed flags they
 * read.
 */
#include "freight/ctrc/U_Fretes_CTRC_Titulo.h"

#include <optional>
#include <utility>

#include "freight/ctrc/U_Fretes_CTRC_Titulo.sql.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal2.h"

TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo = nullptr;

namespace {

namespace sql = U_Fretes_CTRC_Titulo_sql;

// A null field gives an empty string rather than "0", so the edit stays blank and the later exit
// handling skips it.
std::string Codigo(db::Field* f) {
    if (!f || f->IsNull()) return "";
    return core::IntToStr(f->AsInteger());
}

// A value the nature of cargo sets fixes the field.
void Fixa(ui::Edit* campo, const std::string& valor) {
    campo->SetText(valor);
    // Disabled, not read-only: FormShow copies Enabled to the search buttons and PesquisaClick
    // refuses a disabled field, while read-only is left to the lock that the account rule sets and
    // lifts.
    campo->SetEnabled(false);
    campo->SetColor(ui::clMenu);
}

// Windows virtual-key code of F3.
constexpr ui::Word kF3 = 114;

// An account or code typed as a number; none when empty or not a whole number.
std::optional<std::int64_t> Numero(const std::string& texto) {
    const std::string t = core::Trim(texto);
    // Eighteen digits is the longest text accepted because any such number fits in 64 bits; a
    // nineteen-digit one could make stoll throw. Signs and separators are refused too: " 42 "
    // gives 42, while "-42" and "4.2" give none.
    if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 18) return std::nullopt;
    return std::stoll(t);
}

}  // namespace

TF_Fretes_CTRC_Titulo::TF_Fretes_CTRC_Titulo(ui::Component* AOwner, TContextoTitulo contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    // Runs after the context has been moved into contexto_; no query is made until FormShow.
    CriaComponentes(this);
}

// Builds the form with a default context, so company and bill are both 0 and no condition comes
// from a caller.
TF_Fretes_CTRC_Titulo* TF_Fretes_CTRC_Titulo::Exemplo(ui::Component* AOwner) {
    return ui::CreateForm<TF_Fretes_CTRC_Titulo>(AOwner, F_Fretes_CTRC_Titulo, TContextoTitulo{});
}

void TF_Fretes_CTRC_Titulo::FormShow(ui::Component*) {
    const Variant plano = LeConfiguracao("plano_contas_unificado");
    // A missing setting counts as 0, which turns off the cost-object rule in ConfereConta and
    // PesquisaClick.
    plano_contas_unificado = plano.IsNull() ? 0 : static_cast<int>(plano.AsInteger());
    lblContaReceber->SetCaption(plano_contas_unificado == 1 ? "Conta Contábil" : "Empenho");

    auto p = NovaQuery(sql::Parametros);
    p->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    p->ParamByName("ID_FRETE_CTRC")->SetAsInteger(contexto_.frete);
    p->Open();
    edVencPagar->SetDate(contexto_.vencimentoPagar);
    if (!p->IsEmpty()) {
        edObjetoReceber->SetText(Codigo(p->FieldByName("OBJETO_CUSTO_RECEBER_FRETE")));
        edEspecie->SetText(Codigo(p->FieldByName("ESPECIE_COBRANCA_FRETE")));
        edContaPagar->SetText(Codigo(p->FieldByName("EMPENHO_FRETE")));
        edVencReceber->SetDate(contexto_.vencimentoReceber);
        // The region picks which of two default receivable accounts is used: "DE" takes
        // EMPENHO_RECEBER_DE_FRETE and any other non-null value takes EMPENHO_RECEBER_FE_FRETE.
        // With a null region the account is left for the nature of cargo or the user.
        if (!p->FieldByName("REGIAO")->IsNull())
            edContaReceber->SetText(Codigo(p->FieldByName(
                p->FieldByName("REGIAO")->AsString() == "DE" ? "EMPENHO_RECEBER_DE_FRETE" : "EMPENHO_RECEBER_FE_FRETE")));
    }
    // Read after the parameters so that its values replace the company defaults. A column that is
    // null here leaves the default in place and the field editable.
    auto n = NovaQuery(sql::Natureza);
    n->ParamByName("ID_FRETE_CTRC")->SetAsInteger(contexto_.frete);
    n->Open();
    // Stays 0 when the bill has no nature row, which then counts as no payable title in the layout
    // below.
    int incluiPagar = 0;
    if (!n->IsEmpty()) {
        incluiPagar = n->FieldByName("INCLUI_TITULO_PAGAR")->AsInteger();
        if (!n->FieldByName("CODIGO_EMPENHO_PAGAR")->IsNull())
            Fixa(edContaPagar, Codigo(n->FieldByName("CODIGO_EMPENHO_PAGAR")));
        if (!n->FieldByName("OBJETO_CUSTO_PAGAR")->IsNull()) {
            Fixa(edObjetoPagar, Codigo(n->FieldByName("OBJETO_CUSTO_PAGAR")));
            // Remembered apart from the disabled state so that verifica_conta_contabil leaves this
            // cost object alone whatever account is entered.
            objetoPagarFixo_ = true;
        }
        if (!n->FieldByName("CODIGO_EMPENHO_RECEBER")->IsNull())
            Fixa(edContaReceber, Codigo(n->FieldByName("CODIGO_EMPENHO_RECEBER")));
        if (!n->FieldByName("OBJETO_CUSTO_RECEBER")->IsNull()) {
            Fixa(edObjetoReceber, Codigo(n->FieldByName("OBJETO_CUSTO_RECEBER")));
            objetoReceberFixo_ = true;
        }
    }

    // The buttons must follow Enabled before the exits below run. Those exits may lock a cost
    // object and disable its button, and doing this afterwards would enable that button again.
    b_ObjetoPagar->SetEnabled(edObjetoPagar->Enabled());
    b_ContaPagar->SetEnabled(edContaPagar->Enabled());
    b_ObjetoReceber->SetEnabled(edObjetoReceber->Enabled());
    b_ContaReceber->SetEnabled(edContaReceber->Enabled());
    // Runs the exit handling by hand for the preset codes. The accounts come last because their
    // rule may replace or clear a cost object whose description was just looked up. Warnings about
    // a preset account can therefore appear as the form opens.
    for (ui::Edit* campo : {edObjetoPagar, edObjetoReceber, edEspecie, edContaPagar, edContaReceber}) CodigoExit(campo);

    const frete_ctrc::TCondicoesFrete& c = contexto_.condicoes;
    // The three tests run in order and later ones override earlier ones. With geraTitulo and
    // terceiros both true and incluiPagar 1, the height goes to 399 and the payable group is
    // shown, then the last test hides that group and sets 239.
    if (c.geraTitulo || c.coligada) {
        gbPagar->SetVisible(incluiPagar == 1);
        SetHeight(incluiPagar == 1 ? 399 : 242);
    }
    // Without a title there is no payable due date to ask for, so the payable group serves for the
    // purchase note alone and the receivable group is hidden.
    if (!c.geraTitulo) {
        gbReceber->SetVisible(false);
        lblVencPagar->SetVisible(false);
        edVencPagar->SetVisible(false);
        gbPagar->SetCaption("Nota de Entrada");
        SetHeight(242);
    } else {
        gbReceber->SetVisible(true);
        lblVencPagar->SetVisible(true);
        edVencPagar->SetVisible(true);
        edVencPagar->SetDate(contexto_.vencimentoPagar);
        gbPagar->SetCaption("Título a Pagar");
    }
    // Must stay last: it hides the payable group and shows the receivable one whatever the
    // previous tests chose.
    if (c.terceiros) {
        gbPagar->SetVisible(false);
        gbReceber->SetVisible(true);
        SetHeight(239);
    }
    // The receivable group sits under the payable one, or in its place.
    gbReceber->SetTop(gbPagar->Visible() ? gbPagar->Top() + gbPagar->Height() : gbPagar->Top());
}

// A due date before the server's present moment (today at midnight is before it).
void TF_Fretes_CTRC_Titulo::VencimentoExit(ui::Component* Sender) {
    // The cast is unchecked, so this handler may only be attached to date edits.
    auto* campo = static_cast<ui::DateEdit*>(Sender);
    if (campo->Date() < DataHoraServidor()) {
        // The date is kept as typed; the user is only warned and sent back to the field.
        ui::MessageDlg("Data Inválida para o Vencimento", ui::mtInformation, {ui::mbOK});
        if (campo->CanFocus()) campo->SetFocus();
    }
}

// Reads the fields as they stand, with no visibility test, so values preset in a hidden group are
// returned as well. Codes stay text and an empty string means that none was given.
frete_ctrc::TDadosTitulo TF_Fretes_CTRC_Titulo::Dados() const {
    frete_ctrc::TDadosTitulo d;
    d.objetoCusto = edObjetoPagar->Text();
    d.observacao = edObsPagar->Text();
    d.vencimentoPagar = edVencPagar->Date();
    d.empenhoPagar = edContaPagar->Text();
    d.objetoCustoReceber = edObjetoReceber->Text();
    d.especieCobrancaReceber = edEspecie->Text();
    d.vencimentoReceber = edVencReceber->Date();
    d.observacaoReceber = edObsReceber->Text();
    d.empenhoReceber = edContaReceber->Text();
    return d;
}

void TF_Fretes_CTRC_Titulo::B_OKClick(ui::Component* Sender) {
    TFilter::B_OKClick(Sender);
    // Set after the base handler so that this result is the one that stands.
    SetModalResult(ui::mrOk);
}

void TF_Fretes_CTRC_Titulo::B_CancelaClick(ui::Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    SetModalResult(ui::mrCancel);
}

// ---- codes, searches and the account rules ----

void TF_Fretes_CTRC_Titulo::MostraDescricao(ui::Edit* campo, ui::Label* descricao,
                                            const std::vector<std::string>& consulta, const char* parametro) {
    // Cleared first so that no early return below leaves the description of a previous code on
    // screen.
    descricao->SetCaption("");
    if (core::Trim(campo->Text()).empty()) return;
    const std::optional<std::int64_t> codigo = Numero(campo->Text());
    std::unique_ptr<db::Query> q;
    if (codigo) {
        q = NovaQuery(consulta);
        q->ParamByName(parametro)->SetAsInteger(*codigo);
        q->Open();
    }
    // A null query means the text was not a usable number. It is treated like a code that was not
    // found: the field is emptied, so an unknown code cannot reach Dados.
    if (!q || q->IsEmpty()) {
        campo->SetText("");
        return;
    }
    // The description is taken by position, so each query passed in must select it as its first
    // column.
    descricao->SetCaption(q->Fields(0)->AsString());
}

// Dispatches on the sender, and is also called directly by FormShow and PesquisaClick with the
// field as sender. A component other than the five code fields is ignored.
void TF_Fretes_CTRC_Titulo::CodigoExit(ui::Component* Sender) {
    if (Sender == edObjetoPagar) MostraDescricao(edObjetoPagar, lblDescObjetoPagar, sql::ObjetoCusto, "CODIGO_OBJETO_CUSTO");
    else if (Sender == edObjetoReceber)
        MostraDescricao(edObjetoReceber, lblDescObjetoReceber, sql::ObjetoCusto, "CODIGO_OBJETO_CUSTO");
    else if (Sender == edEspecie) MostraDescricao(edEspecie, lblDescEspecie, sql::Especie, "ID_ESPECIE_COBRANCA");
    else if (Sender == edContaPagar) ConfereConta('P');
    else if (Sender == edContaReceber) ConfereConta('R');
}

// Leaving an account with a value: its description, the cost-object rule with a chart of
// accounts, and a warning for an inactive or non-financial one (not found reads as both).
void TF_Fretes_CTRC_Titulo::ConfereConta(char tipo) {
    ui::Edit* campo = tipo == 'P' ? edContaPagar : edContaReceber;
    ui::Label* descricao = tipo == 'P' ? lblDescContaPagar : lblDescContaReceber;
    // Copied before MostraDescricao, which may empty the field. The checks below need what was
    // typed: for an unknown 999 the field is cleared, yet 999 is still used for the cost-object
    // rule and the status query.
    const std::string digitado = campo->Text();
    if (core::Trim(digitado).empty()) {
        descricao->SetCaption("");
        return;
    }
    MostraDescricao(campo, descricao, sql::Empenho, "CODIGO_EMPENHO");
    const std::optional<std::int64_t> codigo = Numero(digitado);
    if (plano_contas_unificado == 1 && codigo) verifica_conta_contabil(tipo, *codigo);
    // Both start at 0 so that text that is not a number, or an account with no status row, ends in
    // both warnings.
    int ativo = 0, financeiro = 0;
    if (codigo) {
        auto q = NovaQuery(sql::EmpenhoSituacao);
        q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(*codigo);
        q->ParamByName("PLANO")->SetAsInteger(plano_contas_unificado);
        q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
        q->Open();
        if (!q->IsEmpty()) {
            ativo = q->FieldByName("ATIVO")->AsInteger();
            financeiro = q->FieldByName("TIPO_EMPENHO_FINANCEIRO")->AsInteger();
        }
    }
    const bool plano = plano_contas_unificado != 0;
    bool avisou = false;
    if (ativo != 1) {
        ui::MessageDlg(plano ? "Conta Contábil Desativada!!" : "Empenho Desativado!!", ui::mtWarning, {ui::mbOK});
        avisou = true;
    }
    if (financeiro != 1) {
        ui::MessageDlg(plano ? "Conta Contábil não ativada para Financeiro!!" : "Empenho não ativado para Financeiro!!",
                       ui::mtWarning, {ui::mbOK});
        avisou = true;
    }
    // Focus returns once, after both messages, and only if the field can take it.
    if (avisou && campo->CanFocus()) campo->SetFocus();
}

void TF_Fretes_CTRC_Titulo::TravaObjeto(char tipo, bool trava) {
    ui::Edit* objeto = tipo == 'P' ? edObjetoPagar : edObjetoReceber;
    // Uses read-only so the lock can be lifted when another account is entered, without touching
    // the disabled state that marks a value from the nature of cargo.
    objeto->SetReadOnly(trava);
    (tipo == 'P' ? b_ObjetoPagar : b_ObjetoReceber)->SetEnabled(!trava);
}

void TF_Fretes_CTRC_Titulo::verifica_conta_contabil(char tipo, std::int64_t codigo_empenho) {
    // A cost object set by the nature of cargo outranks the account, so neither its text nor its
    // lock changes.
    if (tipo == 'P' ? objetoPagarFixo_ : objetoReceberFixo_) return;
    ui::Edit* objeto = tipo == 'P' ? edObjetoPagar : edObjetoReceber;
    ui::Label* descricao = tipo == 'P' ? lblDescObjetoPagar : lblDescObjetoReceber;
    auto q = NovaQuery(sql::ContaContabil);
    q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(codigo_empenho);
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
    q->Open();
    // Three outcomes. With a cost centre and exactly one cost object, that object is filled in and
    // locked. With a cost centre and another count, say 3, the field is unlocked and its text kept
    // for the user to choose. Otherwise control falls through to the end.
    if (!q->IsEmpty() && q->FieldByName("POSSUI_CENTRO_CUSTO")->AsInteger() == 1) {
        if (q->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() == 1) {
            objeto->SetText(Codigo(q->FieldByName("CODIGO_OBJETO_CUSTO")));
            descricao->SetCaption(q->FieldByName("DESCRICAO_OBJETO_CUSTO")->AsString());
            TravaObjeto(tipo, true);
        } else {
            TravaObjeto(tipo, false);
        }
        return;
    }
    // No cost centre, or no row for this account and company: the cost object is emptied and
    // locked, so none can be entered.
    objeto->SetText("");
    descricao->SetCaption("");
    TravaObjeto(tipo, true);
}

void TF_Fretes_CTRC_Titulo::PesquisaClick(ui::Component* Sender) {
    ui::Edit* campo = nullptr;
    Variant v;
    if (Sender == b_ObjetoPagar || Sender == edObjetoPagar || Sender == b_ObjetoReceber || Sender == edObjetoReceber) {
        const char tipo = Sender == b_ObjetoPagar || Sender == edObjetoPagar ? 'P' : 'R';
        campo = tipo == 'P' ? edObjetoPagar : edObjetoReceber;
        // Checked here as well as on the button, because F3 in the field comes straight to this
        // method.
        if (campo->ReadOnly() || !campo->Enabled()) return;
        const std::optional<std::int64_t> conta = Numero((tipo == 'P' ? edContaPagar : edContaReceber)->Text());
        std::string consulta = frete_ctrc::Texto(sql::PesquisaObjetoCusto);
        std::vector<std::pair<std::string, Variant>> parametros;
        if (plano_contas_unificado == 1 && conta) {
            // Applies the rule again for the account now in the field, since the lock depends on
            // it. If that locks the cost object there is nothing left to choose, so the search
            // does not open.
            verifica_conta_contabil(tipo, *conta);
            if (campo->ReadOnly()) return;
            auto q = NovaQuery(sql::ContaContabil);
            q->ParamByName("CODIGO_EMPENHO")->SetAsInteger(*conta);
            q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(contexto_.empresa);
            q->Open();
            // An account with several cost objects offers only its own.
            if (!q->IsEmpty() && q->FieldByName("POSSUI_OBJETO_CUSTO")->AsInteger() > 1) {
                consulta = frete_ctrc::Texto(sql::PesquisaObjetoCustoConta);
                parametros = {{"CODIGO_CONTA_CONTABIL", Variant(q->FieldByName("CODIGO_CONTA_CONTABIL")->AsInteger())},
                              {"CODIGO_EMPENHO", Variant(*conta)}};
            }
        }
        v = PesquisaGlobal2().Open(consulta, parametros, 1, 2, 2, pgWordSearch);
    } else if (Sender == b_Especie || Sender == edEspecie) {
        campo = edEspecie;
        v = PesquisaGlobal2().Open(frete_ctrc::Texto(sql::PesquisaEspecie), 1, 2, 2, pgWordSearch);
    } else if (Sender == b_ContaPagar || Sender == edContaPagar || Sender == b_ContaReceber || Sender == edContaReceber) {
        campo = Sender == b_ContaPagar || Sender == edContaPagar ? edContaPagar : edContaReceber;
        if (!campo->Enabled()) return;
        v = PesquisaGlobal2().Open(
            frete_ctrc::Texto(sql::PesquisaEmpenho),
            {{"PLANO", Variant(plano_contas_unificado)}, {"CODIGO_EMPRESA", Variant(contexto_.empresa)}}, 2, 1, 2,
            pgWordSearch);
    }
    // Covers a sender that matched no branch and a search that returned no choice; the field keeps
    // its text.
    if (!campo || v.IsNull() || v.IsEmpty()) return;
    campo->SetText(core::IntToStr(v.AsInteger()));
    // Setting the text does not run the exit handling, so it is called here. For an account this
    // also brings the warnings and may change the cost object.
    CodigoExit(campo);
}

void TF_Fretes_CTRC_Titulo::CodigoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key == kF3) PesquisaClick(Sender);
}
