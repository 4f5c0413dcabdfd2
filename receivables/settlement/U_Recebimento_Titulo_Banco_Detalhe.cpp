/*
 * Edits one receipt line in place, in the row set that the caller shares through its context. The
 * company's permissions, the gross or net choice and the accounts-only mode decide together which
 * edits open when the window shows. Leaving an amount edit recomputes the opposite amount in the
 * row, and leaving an account edit looks up the descriptions again. Grava repeats the calculation,
 * has the accounts checked and then hands the posting to the base class. The Tag goes to 1 as the
 * very last step, so the caller can read it as proof of a completed save.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"

#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_Recebimento_Titulo.sql.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

TF_Recebimento_Titulo_Banco_Detalhe* F_Recebimento_Titulo_Banco_Detalhe = nullptr;

namespace {

// Colour and enabled state change together. Edits closed by permission use the button-face colour,
// while rbClick passes clMenu for the amount that is computed instead of typed.
void HabilitaEdicao(ui::CustomEdit* e, bool escreve, ui::TColor fechado = ui::clBtnFace) {
    e->SetEnabled(escreve);
    e->SetColor(escreve ? ui::clWindow : fechado);
}

double Valor(db::DataSet* q, const char* campo) { return q->FieldByName(campo)->AsFloat(); }

}  // namespace

// The parameter is moved into contexto_ before the body runs, so the binding below has to read
// contexto_ and not contexto.
TF_Recebimento_Titulo_Banco_Detalhe::TF_Recebimento_Titulo_Banco_Detalhe(ui::Component* AOwner,
                                                                         TContextoReciboDetalhe contexto)
    : TF_DetailGrid2(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    for (ui::DBEdit* e : {DBDateEdit1, E_Bruto, E_Liquido, E_Acrescimo1, E_Acrescimo2, E_Desconto1, E_Desconto2,
                          E_ContaCA1, E_ContaCA2, E_ContaCD1, E_ContaCD2})
        e->SetDataSource(contexto_.linhas);
    for (ui::DBText* t : {T_Especie, T_Numero, T_Vencimento, T_Valor, T_Aberto}) t->SetDataSource(contexto_.linhas);
    M_Observacao->SetDataSource(contexto_.linhas);
    FirstTabField = E_Bruto;
}

TF_Recebimento_Titulo_Banco_Detalhe* TF_Recebimento_Titulo_Banco_Detalhe::Exemplo(ui::Component* AOwner) {
    return new TF_Recebimento_Titulo_Banco_Detalhe(AOwner, {nullptr, [] { return std::int64_t{0}; }, false});
}

// FormShow tries this edit before the gross one when it places the focus, so opening it also
// changes where typing starts.
void TF_Recebimento_Titulo_Banco_Detalhe::HabilitaData() { HabilitaEdicao(DBDateEdit1, true); }

// Call it before the window is shown: FormShow reads the flag to close the amount edits, and
// nothing here sets it back to false.
void TF_Recebimento_Titulo_Banco_Detalhe::SomenteContas() { somenteContas_ = true; }

void TF_Recebimento_Titulo_Banco_Detalhe::FormShow(ui::Component* Sender) {
    // Reset first, because the same window can be shown for several rows and a 1 left by an
    // earlier save would make "Sair" look like a save.
    SetTag(0);
    TF_DetailGrid2::FormShow(Sender);
    B_Novo->SetEnabled(false);
    rbClick(nullptr);
    // Which accounts and amounts the company lets the clerk change.
    auto p = NovaQuery(U_Recebimento_Titulo_sql::Q_PermissoesRecebimento);
    p->ParamByName("EMPRESA")->SetAsInteger(contexto_.empresa ? contexto_.empresa() : 0);
    p->Open();
    // A company without a settings row may change everything. With a row, only the value 1
    // permits: a 0 closes the edit.
    auto permite = [&](const char* c) { return p->IsEmpty() || p->FieldByName(c)->AsInteger() == 1; };
    const struct {
        ui::DBEdit *valor, *conta;
        ui::Button* busca;
        const char *permiteConta, *permiteValor;
    } linhas[] = {{E_Acrescimo1, E_ContaCA1, b_ca1, "REC_ACRESCIMO1_PERMITE_CONTA", "REC_ACRESCIMO1_PERMITE_VALOR"},
                  {E_Acrescimo2, E_ContaCA2, b_ca2, "REC_ACRESCIMO2_PERMITE_CONTA", "REC_ACRESCIMO2_PERMITE_VALOR"},
                  {E_Desconto1, E_ContaCD1, b_cd1, "REC_DESCONTO1_PERMITE_CONTA", "REC_DESCONTO1_PERMITE_VALOR"},
                  {E_Desconto2, E_ContaCD2, b_cd2, "REC_DESCONTO2_PERMITE_CONTA", "REC_DESCONTO2_PERMITE_VALOR"}};
    for (const auto& l : linhas) {
        HabilitaEdicao(l.conta, permite(l.permiteConta));
        l.busca->SetEnabled(permite(l.permiteConta));
        // An amount needs both the permission and the normal mode, while its account depends on
        // the permission alone. That difference is what leaves accounts editable in accounts-only
        // mode.
        HabilitaEdicao(l.valor, permite(l.permiteValor) && !somenteContas_);
    }
    // rbClick returns early in this mode and leaves these two untouched, so they are closed here.
    if (somenteContas_)
        for (ui::DBEdit* e : {E_Bruto, E_Liquido}) HabilitaEdicao(e, false);
    Descricoes();
    if (DBDateEdit1->Enabled() && DBDateEdit1->CanFocus()) DBDateEdit1->SetFocus();
    else if (E_Bruto->Enabled() && E_Bruto->CanFocus()) E_Bruto->SetFocus();
}

// Keeps exactly one of gross and net open for typing. The click itself computes nothing; the other
// amount follows at the next Atualiza_Valor.
void TF_Recebimento_Titulo_Banco_Detalhe::rbClick(ui::Component*) {
    if (somenteContas_) return;
    HabilitaEdicao(E_Bruto, rbBruto->Checked(), ui::clMenu);
    HabilitaEdicao(E_Liquido, !rbBruto->Checked(), ui::clMenu);
}

// Copies the row's amounts into a plain work line, lets the settlement rules compute the side that
// is not typed, and writes back that single field. In accounts-only mode it does nothing, so the
// stored amounts stay as they are.
void TF_Recebimento_Titulo_Banco_Detalhe::Atualiza_Valor() {
    if (!MainTable || !MainTable->Active() || somenteContas_) return;
    liquidacao::LinhaTrabalho l;
    l.bruto = Valor(MainTable, "VALOR_BRUTO");
    l.liquido = Valor(MainTable, "VALOR_LIQUIDO");
    l.acrescimo1 = Valor(MainTable, "ACRESCIMO1");
    l.acrescimo2 = Valor(MainTable, "ACRESCIMO2");
    l.desconto1 = Valor(MainTable, "DESCONTO1");
    l.desconto2 = Valor(MainTable, "DESCONTO2");
    if (rbBruto->Checked()) {
        liquidacao::CalculaLiquido(l);
        // Writing only on a difference keeps a row that is merely looked at out of edit state.
        if (l.liquido != Valor(MainTable, "VALOR_LIQUIDO")) {
            if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
            MainTable->FieldByName("VALOR_LIQUIDO")->SetAsFloat(l.liquido);
        }
    } else {
        liquidacao::CalculaBruto(l);
        if (l.bruto != Valor(MainTable, "VALOR_BRUTO")) {
            if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
            MainTable->FieldByName("VALOR_BRUTO")->SetAsFloat(l.bruto);
        }
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::ValorExit(ui::Component*) { Atualiza_Valor(); }

void TF_Recebimento_Titulo_Banco_Detalhe::ContaExit(ui::Component*) { Descricoes(); }

// Reads the account numbers from the row, not from the edits' text. Account 0 means none and
// blanks its label without a query.
void TF_Recebimento_Titulo_Banco_Detalhe::Descricoes() {
    if (!MainTable || !MainTable->Active()) return;
    const std::int64_t empresa = contexto_.empresa ? contexto_.empresa() : 0;
    const std::pair<const char*, ui::Label*> contas[] = {
        {"CONTA_CA1", L_CA1}, {"CONTA_CA2", L_CA2}, {"CONTA_CD1", L_CD1}, {"CONTA_CD2", L_CD2}};
    for (const auto& [campo, rotulo] : contas) {
        const std::int64_t conta = MainTable->FieldByName(campo)->AsInteger();
        std::string descricao;
        if (conta != 0) {
            auto q = NovaQuery(U_Recebimento_Titulo_Banco_Detalhe_sql::Q_DescricaoConta);
            q->ParamByName("CONTA")->SetAsInteger(conta);
            q->ParamByName("EMPRESA")->SetAsInteger(empresa);
            q->Open();
            descricao = q->FieldByName("DESCRICAO")->AsString();
        }
        rotulo->SetCaption(descricao);
    }
}

void TF_Recebimento_Titulo_Banco_Detalhe::b_contaClick(ui::Component* Sender) {
    // Any sender other than the first three buttons falls through to the second discount's
    // account.
    ui::DBEdit* edit = Sender == b_ca1 ? E_ContaCA1 : Sender == b_ca2 ? E_ContaCA2 : Sender == b_cd1 ? E_ContaCD1 : E_ContaCD2;
    forms::PesquisaPedido p;
    p.SQL = SubstituiTexto(liquidacao::Texto(U_Recebimento_Titulo_Banco_Detalhe_sql::PesquisaConta), ":EMPRESA",
                           std::to_string(contexto_.empresa ? contexto_.empresa() : 0));
    p.ResultField = 2;
    p.WordSearch = true;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull() || !MainTable) return;
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    // The value goes into the field the edit is bound to, so the row and the edit stay in step.
    MainTable->FieldByName(edit->DataField())->SetValue(v);
    Descricoes();
}

void TF_Recebimento_Titulo_Banco_Detalhe::Grava() {
    ExecutaOnExit();
    // Computed once more so that gross and net agree with the additions and discounts about to be
    // checked, whatever was changed last.
    Atualiza_Valor();
    liquidacao::LinhaTrabalho l;
    l.acrescimo1 = Valor(MainTable, "ACRESCIMO1");
    l.acrescimo2 = Valor(MainTable, "ACRESCIMO2");
    l.desconto1 = Valor(MainTable, "DESCONTO1");
    l.desconto2 = Valor(MainTable, "DESCONTO2");
    l.contaCA1 = MainTable->FieldByName("CONTA_CA1")->AsInteger();
    l.contaCA2 = MainTable->FieldByName("CONTA_CA2")->AsInteger();
    l.contaCD1 = MainTable->FieldByName("CONTA_CD1")->AsInteger();
    l.contaCD2 = MainTable->FieldByName("CONTA_CD2")->AsInteger();
    // Abort leaves by exception, so a refused account reaches neither the base posting nor the Tag
    // of 1.
    if (auto r = liquidacao::RecusaContas(l)) {
        ui::MessageDlg(r->mensagem, ui::mtError, {ui::mbOK});
        core::Abort();
    }
    // A row with no changes is still in browse state here; it is put into edit before the base
    // class takes over.
    if (MainTable->State() == db::DataSetState::Browse) MainTable->Edit();
    TF_DetailGrid2::Grava();
    SetTag(1);
}
