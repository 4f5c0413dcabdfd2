/*
 * Asks for the number, species, due date and amount of one destination title. Novo loads the
 * proposal into titulo_ and the edits and blocks in ShowModal; OKClick checks the edits, copies
 * them back into titulo_ and sets confirmado_, the flag by which Novo tells a confirmed title from
 * an abandoned one.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Conversao_Detalhe.h"

#include <cmath>

#include "platform/core/Exceptions.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

TF_Recebimento_Titulo_Conversao_Detalhe* F_Recebimento_Titulo_Conversao_Detalhe = nullptr;

namespace {

// Shows the message, puts the focus on the field to correct and leaves by exception. Being
// noreturn, it lets OKClick dereference valor after its check.
[[noreturn]] void Erro(const std::string& m, ui::Control* foco) {
    ui::MessageDlg(m, ui::mtError, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

}  // namespace

TF_Recebimento_Titulo_Conversao_Detalhe::TF_Recebimento_Titulo_Conversao_Detalhe(ui::Component* AOwner)
    : TFilter(AOwner) {
    CriaComponentes(this);
    B_OK->OnClick = [this](ui::Component* s) { OKClick(s); };
}

TF_Recebimento_Titulo_Conversao_Detalhe* TF_Recebimento_Titulo_Conversao_Detalhe::Exemplo(ui::Component* AOwner) {
    return new TF_Recebimento_Titulo_Conversao_Detalhe(AOwner);
}

std::optional<liquidacao::TituloDestino> TF_Recebimento_Titulo_Conversao_Detalhe::Novo(
    const liquidacao::TituloDestino& base, const std::string& cliente) {
    titulo_ = base;
    confirmado_ = false;
    Edit_Numero->SetText(base.numero);
    Edit_Especie->SetText("NPR");
    // Run by hand so that the key and description follow the proposed code; an unknown code blanks
    // the edit.
    Edit_EspecieExit(Edit_Especie);
    DateEdit_Vencimento->SetText("");
    Edit_Valor->SetText(core::FormatFloat(",0.00", base.valor > 0 ? base.valor : 0));
    lbCliente->SetCaption(std::to_string(base.cliente) + " - " + cliente);
    ShowModal();
    if (!confirmado_) return std::nullopt;
    return titulo_;
}

void TF_Recebimento_Titulo_Conversao_Detalhe::FormShow(ui::Component*) {
    if (DateEdit_Vencimento->CanFocus()) DateEdit_Vencimento->SetFocus();
}

void TF_Recebimento_Titulo_Conversao_Detalhe::Edit_EspecieExit(ui::Component*) {
    const auto especie = liquidacao::Especie(core::Trim(Edit_Especie->Text()));
    // Without the species the title's stays empty and must be chosen.
    titulo_.especieTitulo = especie ? especie->chave : 0;
    lbEspecie->SetCaption(especie ? especie->descricao : "");
    if (!especie) Edit_Especie->SetText("");
}

void TF_Recebimento_Titulo_Conversao_Detalhe::OKClick(ui::Component*) {
    // Looked up again so the key matches the text as it stands on confirming.
    Edit_EspecieExit(Edit_Especie);
    if (titulo_.especieTitulo == 0) Erro("Espécie do título inválida !", Edit_Especie);
    if (DateEdit_Vencimento->IsEmpty()) Erro("Data de vencimento inválida !", DateEdit_Vencimento);
    const auto valor = liquidacao::LeValor(Edit_Valor->Text());
    if (!valor || *valor <= 0) Erro("Valor do título inválido !", Edit_Valor);
    titulo_.numero = core::Trim(Edit_Numero->Text());
    // Drops any time of day: 45395.75 becomes 45395.
    titulo_.vencimento = std::floor(DateEdit_Vencimento->Date());
    titulo_.valor = core::RoundDecimal(*valor, 2);
    confirmado_ = true;
    SetModalResult(ui::mrOk);
}
