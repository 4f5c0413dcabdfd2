/*
 * Asks for a written reason for a weight divergence, stores it as the release of the weighing and
 * then mails a notice about it. Everything displayed, saved and mailed comes from
 * dadosJustificativa and the memo. btnGravarClick checks the text, LiberaPesagem commits it and
 * Notifica sends the message, in that order, so a mail problem cannot undo a release. FormClose
 * empties the memo, which means the notice has to be built before the window closes.
 */
#include "invoicing/weighing/U_PesagemJustificativaDivergenciaCarregamento.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Transaction.h"
#include "platform/net/Mail.h"
#include "platform/ui/Dialogs.h"
#include "shell/U_Global.h"

TF_PesagemJustificativaDivergenciaCarregamento* F_PesagemJustificativaDivergenciaCarregamento = nullptr;

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(
    ui::Component* AOwner, TDadosJustificativa dados)
    : TF_Single_Form5(AOwner), dadosJustificativa(std::move(dados)) {
    CriaComponentes(this);
}

TF_PesagemJustificativaDivergenciaCarregamento* TF_PesagemJustificativaDivergenciaCarregamento::Exemplo(
    ui::Component* AOwner) {
    return new TF_PesagemJustificativaDivergenciaCarregamento(AOwner, {});
}

// Fills the title row and the value row from the data given at construction. The scale weight and
// the limits are shown in whole kilos, the loaded weight and the difference to the gram.
void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(ui::Component* Sender) {
    const TDadosJustificativa& d = dadosJustificativa;
    pnlMensagemSuperior->SetCaption(d.strMensagem);
    const char* titulos[] = {"Pesagem Caminhão", "Peso Carregamento", "Diferença", "Limite Maior", "Limite Menor"};
    ui::Panel* colunas[] = {pnlCol01, pnlCol02, pnlCol03, pnlCol04, pnlCol05};
    for (int i = 0; i < 5; ++i) colunas[i]->SetCaption(titulos[i]);
    pnlLin01->SetCaption(core::FormatFloat("###,###,##0", d.pesagem1) + " Kg");
    pnlLin02->SetCaption(core::FormatFloat("###,###,##0.000", d.pesagem2) + " Kg");
    pnlLin03->SetCaption(core::FormatFloat("###,###,##0.000", d.diferenca) + " Kg");
    pnlLin04->SetCaption(core::FormatFloat("###,###,##0", d.limiteMaior) + " Kg");
    pnlLin05->SetCaption(core::FormatFloat("###,###,##0", d.limiteMenor) + " Kg");
    // Called directly so that the columns are laid out on the first showing, without waiting for
    // the user to resize the window.
    FormResize(Sender);
    if (memoJustificativa->CanFocus()) memoJustificativa->SetFocus();
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormResize(ui::Component*) {
    ui::Panel* linhas[2][5] = {{pnlCol01, pnlCol02, pnlCol03, pnlCol04, pnlCol05},
                               {pnlLin01, pnlLin02, pnlLin03, pnlLin04, pnlLin05}};
    ui::Panel* recipientes[2] = {pnlTitulos, pnlValores};
    for (int r = 0; r < 2; ++r) {
        // Four columns get the rounded fifth and the last takes what remains, so the row is filled
        // exactly. A width of 503 gives 101 four times and then 99; a width of 502 gives 100 four
        // times and then 102.
        const int largura = recipientes[r]->Width();
        const int parte = static_cast<int>(std::lround(largura / 5.0));
        for (int i = 0; i < 5; ++i)
            linhas[r][i]->SetBounds(i * parte, 0, i < 4 ? parte : largura - 4 * parte, recipientes[r]->Height());
    }
}

// Blanks the captions and the memo, so an instance shown again does not start with the previous
// reason; dadosJustificativa itself is kept.
void TF_PesagemJustificativaDivergenciaCarregamento::FormClose(ui::Component*, ui::TCloseAction&) {
    pnlMensagemSuperior->SetCaption("");
    for (ui::Panel* p :
         {pnlCol01, pnlCol02, pnlCol03, pnlCol04, pnlCol05, pnlLin01, pnlLin02, pnlLin03, pnlLin04, pnlLin05})
        p->SetCaption("");
    memoJustificativa->Clear();
}

// Does the database part alone, with no dialog. A failing update throws before Commit and reaches
// btnGravarClick, which reports it.
void TF_PesagemJustificativaDivergenciaCarregamento::LiberaPesagem(std::int64_t idPesagem, const std::string& usuario,
                                                                   const std::string& justificativa) {
    auto q = NovaQuery(U_PesagemJustificativaDivergenciaCarregamento_sql::LiberaPeso);
    q->ParamByName("USUARIO")->SetAsString(usuario);
    q->ParamByName("JUSTIFICATIVA")->SetAsString(justificativa);
    q->ParamByName("ID_PESAGEM")->SetAsInteger(idPesagem);
    db::Transaction transacao(*q->Database());
    q->ExecSQL();
    transacao.Commit();
}

void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick(ui::Component*) {
    const std::string texto = memoJustificativa->Text();
    // Surrounding spaces do not count, and characters are counted instead of bytes: "calibração"
    // has exactly 10 and passes, while "calibraçã" has 9 and is refused although it takes 11 bytes
    // in UTF-8.
    if (core::CodePointCount(core::Trim(texto)) < 10) {
        ui::MessageDlg("A justificativa deverá conter pelo menos 10 (Dez) caracteres!", ui::mtWarning, {ui::mbOK});
        if (memoJustificativa->CanFocus()) memoJustificativa->SetFocus();
        core::Abort();
    }

    // The release is committed before anybody is told about it; a failed update tells nobody.
    try {
        LiberaPesagem(dadosJustificativa.idPesagem, dadosJustificativa.usuario, texto);
    } catch (const std::exception& e) {
        ui::MessageDlg(std::string("Operação Cancelada! Erro ao gravar justificativa. ") + "\r" + e.what(), ui::mtError,
                       {ui::mbOK});
        // The modal result is still unset here, so the window stays open with the typed text and
        // the user can try again.
        return;
    }
    // Set before Notifica, which may abort or throw: the release is already committed, so the
    // caller must get mrOk even when no notice goes out.
    SetModalResult(ui::mrOk);
    Notifica();
}

// Builds and sends the notice. It gives up silently through Abort when the company has no row or
// when no recipient address is found.
void TF_PesagemJustificativaDivergenciaCarregamento::Notifica() {
    TDadosJustificativa& d = dadosJustificativa;
    auto empresa = NovaQuery(U_PesagemJustificativaDivergenciaCarregamento_sql::Empresa);
    empresa->ParamByName("CODIGO_EMPRESA")->SetAsInteger(d.codigoEmpresa);
    empresa->Open();
    if (empresa->IsEmpty()) core::Abort();

    auto superiores = NovaQuery(U_PesagemJustificativaDivergenciaCarregamento_sql::Superiores);
    superiores->ParamByName("USERNAME")->SetAsString(core::Trim(d.usuario));
    superiores->Open();
    std::vector<std::string> enderecos;
    for (; !superiores->Eof(); superiores->Next()) enderecos.push_back(superiores->Fields(0)->AsString());
    const std::string destinatarios = net::JuntaEnderecos(enderecos);
    if (destinatarios.empty()) core::Abort();

    // The notice carries the trimmed text, while the release stored the text as typed.
    d.strJustificativa = core::Trim(memoJustificativa->Text());
    // The memo holds an SQL expression, not finished text, and the database puts the body
    // together. Whoever edits it must keep it valid inside this select and keep the seven
    // parameter names bound below.
    auto corpo = NovaQuery({"select " + mmNotificacaoPeso->Text() + " corpo from dual"});
    corpo->ParamByName("DATA")->SetAsDateTime(DataHoraServidor());
    corpo->ParamByName("USUARIO")->SetAsString(d.usuario);
    corpo->ParamByName("ROMANEIO")->SetAsString(d.romaneio);
    corpo->ParamByName("DIFERENCA")->SetAsFloat(d.diferenca);
    corpo->ParamByName("BALANCAO")->SetAsFloat(d.pesagem1);
    corpo->ParamByName("CARREGAMENTO")->SetAsFloat(d.pesagem2);
    corpo->ParamByName("JUSTIFICATIVA")->SetAsString(d.strJustificativa);
    corpo->Open();
    const std::string assunto = "Liberação Romaneio " + d.romaneio + " com divergência de peso";

    auto texto = [&](const char* c) { return empresa->FieldByName(c)->AsString(); };
    // Numeric settings left null in the company's row are passed on as 0.
    auto inteiro = [&](const char* c) {
        db::Field* f = empresa->FieldByName(c);
        return f->IsNull() ? 0 : static_cast<int>(f->AsInteger());
    };
    // The arguments are positional and several repeat: the mailbox fills three places, the SMTP
    // host and the password two each. Swapping two strings would still compile, so check the order
    // against the declaration when changing this call.
    net::Enviar(texto("SMTP"), inteiro("POP3"), texto("MAIL_FATURAMENTO_SAIDA"), 1, 0, "text/plain",
                inteiro("POSSUI_CONEXAO_SEGURA_SSL"), inteiro("UTILIZA_AUTENTICACAO_SERVIDOR"),
                corpo->FieldByName("corpo")->AsString(), "", assunto, destinatarios, "",
                texto("MAIL_FATURAMENTO_SAIDA"), texto("SENHA_FATURAMENTO"), texto("MAIL_FATURAMENTO_SAIDA"),
                inteiro("PORTA"), texto("SMTP"), texto("SENHA_FATURAMENTO"));
}
