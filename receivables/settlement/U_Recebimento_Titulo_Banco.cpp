/*
 * Settles the prepared work rows through one bank movement, in a modal dialog. `Executa` fills in
 * the date, document, history and total before showing the window; `FormShow` then applies the
 * write-off type's defaults and locks. Each typed code is looked up again in the database, and the
 * account lookup leaves its key in `seq_conta`, which the duplicate-document check and the final
 * write both use. Edits and exclusions go through the detail editor on the same work rows, after
 * which the total is recomputed. OK repeats the checks, writes the movement and has the caller
 * repeat its search; Cancel drops the pending row changes.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Banco.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco.sql.h"
#include "receivables/settlement/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

// Set only while `Executa` has the dialog on screen, null otherwise.
TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

namespace {

void Escreve(ui::CustomEdit* e, bool escreve) {
    e->SetEnabled(escreve);
    e->SetColor(escreve ? ui::clWindow : ui::clBtnFace);
}

}  // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(ui::Component* AOwner, TContextoLiquidacaoDialogo contexto)
    : TFilter(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    DBGrid1->SetDataSource(contexto_.dsTrabalho);
    // The editor gets the same data source as the grid, so both work on the same current row.
    detalhe_ = new TF_Recebimento_Titulo_Banco_Detalhe(this, {contexto_.dsTrabalho, contexto_.empresa, contexto_.devolucao});
    B_OK->OnClick = [this](ui::Component* s) { OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { CancelaClick(s); };
}

TF_Recebimento_Titulo_Banco* TF_Recebimento_Titulo_Banco::Exemplo(ui::Component* AOwner) {
    // An empty context leaves the work query and the company callback null, which is why several
    // methods test them before use.
    return new TF_Recebimento_Titulo_Banco(AOwner, {});
}

void TF_Recebimento_Titulo_Banco::Executa(ui::Component* AOwner, const TContextoLiquidacaoDialogo& contexto) {
    std::unique_ptr<TF_Recebimento_Titulo_Banco> f(new TF_Recebimento_Titulo_Banco(AOwner, contexto));
    F_Recebimento_Titulo_Banco = f.get();
    f->DateEdit1->SetDate(contexto.dataBase);
    f->AtualizaTotal();
    // One work row shows its own title number as the document, several show "DIVERSOS". `FormShow`
    // replaces either when document numbers are generated.
    f->Edit7->SetText(contexto.trabalho->RecordCount() == 1 ? contexto.trabalho->FieldByName("NUMERO_TITULO")->AsString()
                                                             : "DIVERSOS");
    auto e = NovaQuery(U_Recebimento_Titulo_Banco_sql::Q_EmpresaRecebimento);
    e->ParamByName("EMPRESA")->SetAsInteger(contexto.empresa());
    e->Open();
    if (!e->IsEmpty()) {
        // A company without a default history leaves the field as it is, while its description is
        // still shown.
        if (!e->FieldByName("CODIGO_HISTORICO_RECEBIMENTO")->IsNull())
            f->Edit5->SetText(e->FieldByName("CODIGO_HISTORICO_RECEBIMENTO")->AsString());
        f->Label14->SetCaption(e->FieldByName("DESCRICAO")->AsString());
    }
    f->VerificaHistorico(false);
    // Must come before `ShowModal`, because `FormShow` reads it to decide which fields are open
    // for input.
    f->operacao = "N";
    f->ShowModal();
    F_Recebimento_Titulo_Banco = nullptr;
}

void TF_Recebimento_Titulo_Banco::AtualizaTotal() {
    db::Query* q = contexto_.trabalho;
    double total = 0;
    if (q && q->Active() && !q->IsEmpty()) {
        // The loop moves the cursor the grid shares, so the bookmark puts the clerk back on the
        // same row.
        const db::Bookmark b = q->GetBookmark();
        for (q->First(); !q->Eof(); q->Next()) total += q->FieldByName("VALOR_LIQUIDO")->AsFloat();
        q->GotoBookmark(b);
    }
    // Rounding happens once, on the sum: three rows of 10.004 add up to 30.012 and show 30.01,
    // where rounding each row first would give 30.00. No rows show zero.
    Label9->SetCaption(core::FormatFloat("#,###,###,##0.00", core::RoundDecimal(total, 2)));
}

void TF_Recebimento_Titulo_Banco::FormShow(ui::Component*) {
    // When the setting is 1, one sequence number serves as both movement key and proposed
    // document: 5012 gives key 5012 and document "5012". Retyping the document does not change the
    // key.
    geraDocumento_ = liquidacao::Configuracao("gera_doc_sequencial_bancario") == 1;
    if (geraDocumento_) {
        seq_movimento_bancario = static_cast<std::int64_t>(ProximaSequencia("korva_fin.sq_movimento_bancario"));
        Edit7->SetText(std::to_string(seq_movimento_bancario));
    }
    const bool novo = operacao == "N";
    for (ui::Control* c : std::initializer_list<ui::Control*>{Edit3, Edit6, DateEdit1, b_especie, b_exclui})
        c->SetEnabled(novo);
    auto t = NovaQuery(U_Recebimento_Titulo_Banco_sql::Q_TipoBaixa);
    t->ParamByName("tipo_baixa")->SetAsInteger(contexto_.tipoBaixa);
    t->Open();
    // The account stays editable if the write-off type is not found.
    bool alteraConta = true;
    if (!t->IsEmpty()) {
        if (!t->FieldByName("numero_conta")->IsNull()) Edit3->SetText(t->FieldByName("numero_conta")->AsString());
        alteraConta = t->FieldByName("permite_alterar_conta")->AsInteger() != 0;
        if (!t->FieldByName("codigo_historico_bancario")->IsNull()) {
            Edit5->SetText(t->FieldByName("codigo_historico_bancario")->AsString());
            VerificaHistorico(false);
        }
        const bool alteraHistorico = t->FieldByName("permite_alterar_historico")->AsInteger() != 0;
        Escreve(Edit5, alteraHistorico);
        b_historico->SetEnabled(alteraHistorico);
    }
    // Overrides the general enabling above: the account opens only for a new movement whose type
    // allows changing it.
    Escreve(Edit3, novo && alteraConta);
    b_conta->SetEnabled(novo && alteraConta);
    // Checked silently, so an invalid default account does not interrupt the opening; `seq_conta`
    // stays 0 and OK refuses to go on.
    if (!core::Trim(Edit3->Text()).empty()) VerificaConta(false);
}

// Looks the account up by number, company and write-off type, and fills the three labels. Not
// found clears them and returns 0, or with `avisa` shows the error and aborts, so nothing after
// the call runs. It works only on the controls and context passed in, not on the window's state.
std::int64_t TF_Recebimento_Titulo_Banco::VerificaConta(ui::Edit& conta, ui::Label& nome, ui::Label& banco,
                                                       ui::Label& agencia, const TContextoLiquidacaoDialogo& contexto,
                                                       bool avisa) {
    auto q = NovaQuery(U_Recebimento_Titulo_Banco_sql::Q_Conta);
    q->ParamByName("conta")->SetAsString(core::Trim(conta.Text()));
    q->ParamByName("SO_LOCAL")->SetAsInteger(liquidacao::Configuracao("utiliza_empresa_local") == 1 ? 1 : 0);
    q->ParamByName("EMPRESA")->SetAsInteger(contexto.empresa ? contexto.empresa() : 0);
    q->ParamByName("tipo_baixa")->SetAsInteger(contexto.tipoBaixa);
    q->Open();
    if (q->IsEmpty()) {
        for (ui::Label* l : {&nome, &banco, &agencia}) l->SetCaption("");
        if (avisa) {
            ui::MessageDlg("Número de Conta Corrente Inválido !", ui::mtError, {ui::mbOK});
            if (conta.CanFocus()) conta.SetFocus();
            core::Abort();
        }
        return 0;
    }
    nome.SetCaption(q->FieldByName("NOME")->AsString());
    banco.SetCaption(q->FieldByName("CODIGO_BANCO")->AsString() + " - " + q->FieldByName("NOME_BANCO")->AsString());
    agencia.SetCaption(q->FieldByName("CODIGO_AGENCIA")->AsString() + " - " + q->FieldByName("NOME_AGENCIA")->AsString());
    return q->FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsInteger();
}

bool TF_Recebimento_Titulo_Banco::VerificaConta(bool avisa) {
    seq_conta = VerificaConta(*Edit3, *lbNomeConta, *lbBanco, *lbAgencia, contexto_, avisa);
    return seq_conta != 0;
}

void TF_Recebimento_Titulo_Banco::PesquisaConta(ui::Edit& conta, std::int64_t tipoBaixa) {
    forms::PesquisaPedido p;
    // The write-off type is put into the SQL text itself; being an integer, it needs no quoting.
    p.SQL = SubstituiTexto(liquidacao::Texto(U_Recebimento_Titulo_Banco_sql::PesquisaConta), ":TIPO_BAIXA",
                           std::to_string(tipoBaixa));
    p.ResultField = 1;
    const db::Value v = forms::RunPesquisa(p);
    if (!v.IsNull()) conta.SetText(v.IsText() ? v.Text() : std::to_string(v.IsInteger() ? v.Integer() : 0));
}

void TF_Recebimento_Titulo_Banco::Edit3Exit(ui::Component*) {
    if (!core::Trim(Edit3->Text()).empty()) VerificaConta(true);
}

void TF_Recebimento_Titulo_Banco::b_contaClick(ui::Component*) {
    PesquisaConta(*Edit3, contexto_.tipoBaixa);
    VerificaConta(true);
}

// Shows the history's description and takes the movement's species from it, with the right to
// change that species. An unknown code clears the species without a message, and the empty species
// then stops OK.
void TF_Recebimento_Titulo_Banco::VerificaHistorico(bool avisa) {
    if (core::Trim(Edit5->Text()).empty()) {
        lbHistorico->SetCaption("-");
        if (avisa) {
            ui::MessageDlg("Histórico Inexistente !", ui::mtError, {ui::mbOK});
            Edit5->SetFocus();
        }
        return;
    }
    auto q = NovaQuery(U_Recebimento_Titulo_Banco_sql::Q_Historico);
    q->ParamByName("codigo")->SetAsInteger(liquidacao::Inteiro(Edit5->Text()));
    q->Open();
    if (q->IsEmpty()) {
        lbHistorico->SetCaption("");
        Edit6->SetText("");
        return;
    }
    lbHistorico->SetCaption(q->FieldByName("descricao")->AsString());
    Edit6->SetText(q->FieldByName("codigo_especie_movimento")->AsString());
    const bool alteraEspecie = q->FieldByName("permite_alterar_especie")->AsInteger() != 0;
    Escreve(Edit6, alteraEspecie);
    b_especie->SetEnabled(alteraEspecie);
}

void TF_Recebimento_Titulo_Banco::Edit5Exit(ui::Component*) { VerificaHistorico(true); }

void TF_Recebimento_Titulo_Banco::b_historicoClick(ui::Component*) {
    forms::PesquisaPedido p;
    p.SQL = liquidacao::Texto(U_Recebimento_Titulo_Banco_sql::PesquisaHistorico);
    p.ResultField = 2;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    Edit5->SetText(v.IsText() ? v.Text() : std::to_string(v.IsInteger() ? v.Integer() : 0));
    VerificaHistorico(true);
}

void TF_Recebimento_Titulo_Banco::b_especieClick(ui::Component*) {
    forms::PesquisaPedido p;
    p.SQL = liquidacao::Texto(U_Recebimento_Titulo_Banco_sql::PesquisaEspecie);
    p.ResultField = 1;
    p.WordSearch = false;
    const db::Value v = forms::RunPesquisa(p);
    if (!v.IsNull()) Edit6->SetText(v.IsText() ? v.Text() : "");
}

void TF_Recebimento_Titulo_Banco::Edit7Exit(ui::Component*) {
    // Duplicates are checked only when document numbers are generated.
    if (!geraDocumento_) return;
    if (liquidacao::DocumentoRepetido(seq_conta, core::Trim(Edit7->Text()), core::Trim(Edit6->Text()))) {
        ui::MessageDlg("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !", ui::mtError,
                       {ui::mbOK});
        Edit7->SetFocus();
        core::Abort();
    }
}

void TF_Recebimento_Titulo_Banco::b_modificaClick(ui::Component*) {
    if (!contexto_.trabalho || contexto_.trabalho->IsEmpty()) return;
    detalhe_->AlteraRegistro(contexto_.trabalho);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::b_excluiClick(ui::Component*) {
    // The button's state is tested here too, so a call arriving by another route cannot exclude a
    // row while exclusion is locked.
    if (!b_exclui->Enabled() || !contexto_.trabalho || contexto_.trabalho->IsEmpty()) return;
    detalhe_->ExcluiRegistro(contexto_.trabalho);
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::OKClick(ui::Component*) {
    // The account is resolved again first, because the duplicate check that follows needs a
    // current `seq_conta`. Either check may abort, leaving the dialog open and nothing written.
    VerificaConta(true);
    Edit7Exit(Edit7);
    if (seq_conta == 0 || core::Trim(Edit6->Text()).empty() || DateEdit1->IsEmpty() || core::Trim(Edit5->Text()).empty()) {
        ui::MessageDlg("Falta Dados !", ui::mtError, {ui::mbOK});
        return;
    }
    liquidacao::Movimento m;
    // Key 0 means no number was drawn in `FormShow`.
    m.chave = geraDocumento_ ? seq_movimento_bancario : 0;
    m.contaCorrente = seq_conta;
    m.data = DateEdit1->Date();
    m.historico = liquidacao::Inteiro(Edit5->Text());
    m.especie = core::Trim(Edit6->Text());
    m.documento = core::Trim(Edit7->Text());
    m.empresa = contexto_.trabalho->FieldByName("CODIGO_EMPRESA")->AsInteger();
    try {
        liquidacao::GravaBaixaBanco(*contexto_.trabalho->Database(), m);
    } catch (const liquidacao::TituloAlterado& e) {
        ui::MessageDlg(e.Message(), ui::mtWarning, {ui::mbOK});
        CancelaClick(this);
        if (contexto_.reativa) contexto_.reativa();
        return;
    }
    if (contexto_.reativa) contexto_.reativa();
    SetModalResult(ui::mrOk);
}

void TF_Recebimento_Titulo_Banco::CancelaClick(ui::Component*) {
    // The work rows belong to the caller and outlive the dialog, so pending edits and exclusions
    // are undone here.
    if (contexto_.trabalho && contexto_.trabalho->Active()) contexto_.trabalho->CancelUpdates();
    SetModalResult(ui::mrCancel);
}
