#pragma once
// TF_Recebimento_Titulo_Cheque_Detalhe ("Detalhe Recebimento Cheque"): one post-dated cheque
// of a cheque settlement. With the installation's cheque reader on, bank, agency, account and
// number come from the CMC-7 line: a serial reader's packet (between STX "<" and ":" ETX)
// or, for a reader that types ("L") or after "Desbloqueia", the code edit.
#include <cstdint>
#include <optional>
#include <string>

#include "receivables/settlement/Liquidacao.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.form.h"
#include "shell/forms/C_Filter.h"

namespace ui {
class ComPort;
class ComDataPacket;
}  // namespace ui

class TF_Recebimento_Titulo_Cheque_Detalhe : public TFilter, public TF_Recebimento_Titulo_Cheque_Detalhe_Componentes {
    friend struct TF_Recebimento_Titulo_Cheque_Detalhe_Componentes;

public:
    TF_Recebimento_Titulo_Cheque_Detalhe(ui::Component* AOwner, std::int64_t empresa);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;
    static TF_Recebimento_Titulo_Cheque_Detalhe* Exemplo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Recebimento_Titulo_Cheque_Detalhe"; }

    // A new cheque from `base` (customer, ledger item, representative, proposed value);
    // the cheque typed when the clerk confirms, none when he leaves.
    std::optional<liquidacao::Cheque> Novo(const liquidacao::Cheque& base, const std::string& cliente);
    // A cheque already saved, shown for the clerk to change; the changed cheque when he
    // confirms, none when he leaves.
    std::optional<liquidacao::Cheque> Altera(const liquidacao::Cheque& atual, const std::string& cliente);

    void FormShow(ui::Component* Sender);
    void Edit_CodigoBarraExit(ui::Component* Sender);
    void b_desbloqueiaClick(ui::Component* Sender);
    void b_configurarClick(ui::Component* Sender);
    void Edit_BancoExit(ui::Component* Sender);
    void b_bancoClick(ui::Component* Sender);
    void Edit_EspecieExit(ui::Component* Sender);
    void b_especieClick(ui::Component* Sender);
    // F3 on the bank or species edit is its search, when that is enabled.
    void TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void DateEdit_VencimentoOriginalExit(ui::Component* Sender);
    void DateEdit_VencimentoExit(ui::Component* Sender);
    void OKClick(ui::Component* Sender);
    // The cheque kept as "OK" does, and another new one asked for.
    void b_novoClick(ui::Component* Sender);
    // Whether the clerk closed with "Novo": the caller saves the cheque and opens a new one.
    bool PediuOutro() const { return outro_; }

    // The port set up from the workstation's settings and opened; false (with the
    // reader-connection message) when that fails.
    bool ConfiguraLeitor();
    // A CMC-7 line read into the cheque's fields; "Erro na leitura do cheque!" when it is not one.
    void LeCheque(const std::string& texto);

    ui::ComPort* ComPort1 = nullptr;
    ui::ComDataPacket* ComDataPacket1 = nullptr;
    int utiliza_leitor_cheque = 0;
    std::string Tipo_Leitor;

private:
    [[maybe_unused]] std::int64_t empresa_ = 0;
    liquidacao::Cheque cheque_;
    bool confirmado_ = false;
    // A new cheque (its due dates and code checked as typed) or one being changed.
    bool insere_ = true;
    bool outro_ = false;
    std::optional<liquidacao::Cheque> Mostra(const std::string& cliente);
    void MostraEspecie();
};
extern TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe;
