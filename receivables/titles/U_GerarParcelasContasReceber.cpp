/*
 * Asks for an instalment count and a term mode, then has titulos::GeraParcelas make the
 * instalments of the editor's title. The title is reached only through the context's callbacks,
 * each tested before its call because calling an empty std::function throws; the empty context
 * from Exemplo therefore gives key 0 and today's date.
 */
#include "receivables/titles/U_GerarParcelasContasReceber.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "receivables/titles/ParcelasTitulo.h"

TF_GerarParcelasContasReceber* F_GerarParcelasContasReceber = nullptr;

TF_GerarParcelasContasReceber::TF_GerarParcelasContasReceber(ui::Component* AOwner, TContextoParcelas contexto)
    : TF_Single_Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
}

TF_GerarParcelasContasReceber* TF_GerarParcelasContasReceber::Exemplo(ui::Component* AOwner) {
    return new TF_GerarParcelasContasReceber(AOwner, {});
}

void TF_GerarParcelasContasReceber::FormShow(ui::Component*) {
    v_new_sequencial = 0;
    RG_PrazoClick(RG_Prazo);
}

void TF_GerarParcelasContasReceber::RG_PrazoClick(ui::Component*) {
    const bool fixo = RG_Prazo->ItemIndex() == 0;
    Label3->SetVisible(fixo);
    Edit2->SetVisible(!fixo);
}

void TF_GerarParcelasContasReceber::Edit1Exit(ui::Component*) {
    if (core::Trim(Edit1->Text()).empty()) {
        ui::MessageDlg("Digite a quantidade de parcelas !", ui::mtError, {ui::mbOK});
        Edit1->SetFocus();
        return;
    }
    Label_ValorParcela->SetVisible(true);
    (void)core::StrToInt(core::Trim(Edit1->Text()));  // a count that is not a number is reported
}

void TF_GerarParcelasContasReceber::B_OKClick(ui::Component*) {
    int quantidade = 0;
    if (!core::TryStrToInt(core::Trim(Edit1->Text()), quantidade)) {
        ui::MessageDlg("'" + Edit1->Text() + "' não é um número inteiro válido", ui::mtError, {ui::mbOK});
        return;
    }
    if (ui::MessageDlg("Confirma a criação das parcelas?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    // The save comes before chave() is read, so a title that gets its key in the save is passed on
    // with that key.
    if (contexto_.emEdicao && contexto_.emEdicao() && contexto_.grava) contexto_.grava();
    titulos::PedidoParcelas pedido;
    pedido.titulo = contexto_.chave ? contexto_.chave() : 0;
    pedido.quantidade = quantidade;
    pedido.projecao = RG_Prazo->ItemIndex() == 1;
    // Text that is not a number counts as 0 days without a message, unlike the count above.
    pedido.dias = core::StrToIntDef(core::Trim(Edit2->Text()), 0);
    pedido.vencimento = contexto_.vencimentoOriginal ? contexto_.vencimentoOriginal() : core::Date();
    titulos::ResultadoParcelas r;
    try {
        r = titulos::GeraParcelas(pedido);
    } catch (...) {
        v_new_sequencial = 0;
        throw;
    }
    // Set before the refusal is tested, so keys made ahead of a refusal still leave their last one
    // here: keys 11 and 12 give 12, no keys give 0.
    v_new_sequencial = r.chaves.empty() ? 0 : r.chaves.back();
    if (r.recusa) {
        ui::MessageDlg(r.recusa->mensagem, ui::mtWarning, {ui::mbOK});
        return;
    }
    ui::MessageDlg("Parcelas geradas com sucesso !", ui::mtWarning, {ui::mbOK});
    Edit1->SetFocus();
}
