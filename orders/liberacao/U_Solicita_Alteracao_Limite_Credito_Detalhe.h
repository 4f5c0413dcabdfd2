#pragma once
// TF_Solicita_Alteracao_Limite_Credito_Detalhe ("Detalhes Solicitação de Limite de Crédito"):
// the editor of one credit-limit request of the request list, with the customer's credit
// situation beside it. DadosCliente opens a new request for a customer and an origin.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "orders/liberacao/U_Solicita_Alteracao_Limite_Credito_Detalhe.form.h"
#include "shell/forms/C_DetailGrid5.h"

class TF_Solicita_Alteracao_Limite_Credito;

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5,
                                                     public TF_Solicita_Alteracao_Limite_Credito_Detalhe_Componentes {
    friend struct TF_Solicita_Alteracao_Limite_Credito_Detalhe_Componentes;

public:
    TF_Solicita_Alteracao_Limite_Credito_Detalhe(ui::Component* AOwner, TF_Solicita_Alteracao_Limite_Credito* lista);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;
    const char* ClassName() const override { return "TF_Solicita_Alteracao_Limite_Credito_Detalhe"; }
    static TF_Solicita_Alteracao_Limite_Credito_Detalhe* Exemplo(ui::Component* AOwner);

    // A new request for the customer with that origin, shown modally.
    void DadosCliente(std::int64_t ACodigoCliente, const std::string& AOrigem);

    void FormShow(ui::Component* Sender);
    void FormClose(ui::Component* Sender, ui::TCloseAction& Action);
    void DBE_CodigoExit(ui::Component* Sender);
    void B_GravaSolicitacaoClick(ui::Component* Sender);
    void B_ProcuraClienteClick(ui::Component* Sender);
    void ConfiguraMascaraValorSolicitado();

private:
    TF_Solicita_Alteracao_Limite_Credito* lista_;
    // The customer and origin DadosCliente gives the request it opens.
    std::optional<std::pair<std::int64_t, std::string>> pendente_;
    void RotulosPessoa(const std::string& tipoPessoa);
};

extern TF_Solicita_Alteracao_Limite_Credito_Detalhe* F_Solicita_Alteracao_Limite_Credito_Detalhe;
