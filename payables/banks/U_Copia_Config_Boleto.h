#pragma once
// TF_Copia_Config_Boleto ("Copiar Configuração do Boleto de um Banco para Outro"): one
// barcode type with every field row copied to a bank typed or searched, with new keys and
// without the default mark; OK closes the dialog in every case.
#include "payables/banks/U_Copia_Config_Boleto.form.h"
#include <cstdint>
#include <optional>
#include <string>

#include "shell/forms/C_Filter.h"

class TF_Copia_Config_Boleto : public TFilter, public TF_Copia_Config_Boleto_Componentes {
    friend struct TF_Copia_Config_Boleto_Componentes;

public:
    explicit TF_Copia_Config_Boleto(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Copia_Config_Boleto"; }
    static TF_Copia_Config_Boleto* Exemplo(ui::Component* AOwner) { return new TF_Copia_Config_Boleto(AOwner); }

    std::int64_t codigoBancoOrigem = 0;
    std::int64_t idTipoCodBarOrigem = 0;

    void B_OKClick(ui::Component* Sender);
    void edtBancoDestinoExit(ui::Component* Sender);
    void edtBancoDestinoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtBancoDestinoKeyPress(ui::Component* Sender, ui::Char& Key);
    void btnPesquisaBancoClick(ui::Component* Sender);

private:
    // The bank of the typed code, when one is registered.
    std::optional<std::string> NomeBanco(const std::string& texto) const;
};

namespace banco {
// The write step of OK: barcode type `tipo` and its field rows copied to bank `bancoDestino`
// with new keys, all of it or nothing (the error goes on to the caller).
void CopiaTipoCodBar(std::int64_t tipo, std::int64_t bancoDestino);
}  // namespace banco
