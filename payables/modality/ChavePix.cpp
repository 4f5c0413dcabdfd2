/*
 * Limits, filters and checks PIX keys while they are edited, for several bank tabs at once. The
 * free functions decide from a key-type number and a text alone; the window handlers find the
 * tab's pair of controls from the sender's name and reach the line through contexto_. Changing the
 * type sets the length limit, key presses are filtered, and leaving the field checks the key and
 * stores it.
 */
#include "payables/modality/ChavePix.h"

#include "platform/ui/StdCtrls.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"

namespace modalidade {

// Type 0 leaves 11 characters after the "+55" prefix; type 2 matches the longest size
// ChecaChavePix accepts. No selection falls into the default, 36.
int TamanhoChavePix(int tipo) {
    switch (tipo) {
    case 0: return 14;
    case 1: return 77;
    case 2: return 14;
    default: return 36;
    }
}

bool TeclaChavePix(int tipo, std::string& texto, char32_t tecla) {
    if (tipo != 0 && tipo != 2) return true;
    const bool digito = tecla >= U'0' && tecla <= U'9';
    if (!digito && tecla != U'\b') return false;
    if (tipo == 2) return true;
    // The text does not yet hold the pending key: with "5" present and "1" pressed it becomes
    // "+555", and the control then adds the 1.
    if (texto.size() == 1 && texto[0] >= '0' && texto[0] <= '9') texto = "+55" + texto;
    return true;
}

// Returns the message of a refusal, or nullopt once accepted. Trimming serves the checks only; the
// key is upper-cased untrimmed, and an empty one passes.
std::optional<std::string> ChecaChavePix(int tipo, std::string& chave) {
    const std::string aparada = core::Trim(chave);
    if (tipo == 1 && !aparada.empty() && aparada.find('@') == std::string::npos)
        return std::string("O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.");
    // Counted with whatever a pasted key holds: the key press keeps only typed punctuation out.
    if (tipo == 2 && !aparada.empty() && aparada.size() != 11 && aparada.size() != 14)
        return std::string("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.");
    chave = core::UpperCase(chave);
    return std::nullopt;
}

}  // namespace modalidade

// ---- the window's side: each tab's key-type choice and key memo

namespace {

struct TChavePix {
    const char* escolha;
    const char* memo;
    bool limpaAoMudar;  // Itaú empties the key when the type changes
};
constexpr TChavePix kChaves[] = {
    {"cxTipoChave", "memoChave", true},
    {"cxDBRG_tipo_chave_pix", "DBM_chave_pix", false},
    {"ckb_Sofisa_tipo_chave_pix", "edt_Sofisa_chave_pix", false},
    {"ckb_Banrisul_tipo_chave_pix", "edt_Banrisul_chave_pix", false},
};

// Matches either name of the pair, since the sender may be the choice or the memo.
const TChavePix* ChaveDe(const std::string& nome) {
    for (const TChavePix& c : kChaves)
        if (nome == c.escolha || nome == c.memo) return &c;
    return nullptr;
}

}  // namespace

void modalidade::TCamposChavePix::TipoChange(ui::Component* Sender) {
    const TChavePix* c = Sender ? ChaveDe(Sender->Name()) : nullptr;
    if (!c) return;
    if (auto* memo = dynamic_cast<ui::CustomEdit*>(contexto_.componente(c->memo)))
        memo->SetMaxLength(modalidade::TamanhoChavePix(contexto_.escolhido(c->escolha)));
    if (c->limpaAoMudar) contexto_.escreveLinha("CHAVE_PIX", "");
    if (std::string_view(c->escolha) == "ckb_Banrisul_tipo_chave_pix") contexto_.tipoChaveBanrisul(Sender);
}

void modalidade::TCamposChavePix::KeyPress(ui::Component* Sender, ui::Char& Key) {
    const TChavePix* c = Sender ? ChaveDe(Sender->Name()) : nullptr;
    auto* memo = dynamic_cast<ui::CustomEdit*>(Sender);
    if (!c || !memo) return;
    std::string texto = memo->Text();
    if (!modalidade::TeclaChavePix(contexto_.escolhido(c->escolha), texto, Key)) {
        // Zeroing the key makes the control ignore it.
        Key = 0;
        return;
    }
    if (texto != memo->Text()) {
        memo->SetText(texto);
        // Puts the caret at the end so the pending digit lands after the added prefix.
        memo->SetSelStart(memo->TextLength());
    }
}

void modalidade::TCamposChavePix::Exit(ui::Component* Sender) {
    const TChavePix* c = Sender ? ChaveDe(Sender->Name()) : nullptr;
    if (!c || !contexto_.linhaAberta()) return;
    std::string chave = contexto_.linha("CHAVE_PIX");
    if (const std::optional<std::string> recusa = modalidade::ChecaChavePix(contexto_.escolhido(c->escolha), chave)) {
        ui::MessageDlg(*recusa, ui::mtError, {ui::mbOK}, 0);
        // Leaves before the write below, so a refused key is not stored.
        core::Abort();
    }
    contexto_.escreveLinha("CHAVE_PIX", chave);
}

