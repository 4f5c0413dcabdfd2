#pragma once
// TF_SEFAZ ("Consulta Cadastro"): the registration of a CNPJ at the state tax authority,
// asked of the document-manager server with a one-day cache (`integrations::ConsultaCadastro`).
// The order list and the save call ConsultaCNPJ without showing the window;
// ConsultaNovoCNPJ shows it: the user picks the state, runs the lookup, sees the name and
// address and may take the postal-code service's address instead.
#include <cstdint>
#include <functional>
#include <string>

#include "integrations/ConsultaCadastro.h"
#include "integrations/U_CEP.h"
#include "orders/sefaz/U_SEFAZ.form.h"
#include "shell/forms/C_Form5.h"

// What the postal-code service found for a code.
using TDadosCEP = integrations::TDadosCEP;
// The postal-code lookup of a code written "99999-999": 0 found (the data filled), -1 not
// found, 9 the service failed.
using ConsultaCEP = std::function<int(const std::string& cep, TDadosCEP& dados)>;

enum class TTipoDocumentoConsulta { tdCNPJ, tdIE, tdCPF };
std::string NomeDocumento(TTipoDocumentoConsulta tipo);

class TF_SEFAZ : public TF_Single_Form5, public TF_SEFAZ_Componentes {
    friend struct TF_SEFAZ_Componentes;

public:
    // `opcoes` carries the trusted CA file of a test's loopback server.
    explicit TF_SEFAZ(ui::Component* AOwner, net::OpcoesHttp opcoes = {});
    const char* ClassName() const override { return "TF_SEFAZ"; }

    // 0 enabled, 1 not enabled, -1 no conclusive answer; the answer in XMLCadastro, the
    // name, address and postal code on the window's labels.
    int ConsultaCNPJ(const std::string& cnpj, const std::string& uf, std::int64_t codigoEmpresa);
    // Shows the window for the CNPJ; the last lookup's result (0 or 1), 3 when the postal
    // code of the answer is unknown to the postal-code service, 9 when that service failed,
    // -1 without a conclusive answer (or without a lookup).
    int ConsultaNovoCNPJ(std::int64_t codigoEmpresa, const std::string& cnpj);
    // Empties the answer; no result yet.
    void Inicializa();

    integrations::TXMLCadastro XMLCadastro;
    // The postal-code service (TF_CEP where the installation names its host); without one
    // the tax authority's address is the only one.
    ConsultaCEP consultaCep;
    TDadosCEP dadosCep;

    void FormShow(ui::Component* Sender);
    void cxButton1Click(ui::Component* Sender);
    void b_confirmarClick(ui::Component* Sender);
    void cmbUFKeyPress(ui::Component* Sender, ui::Char& Key);

private:
    void Progresso(const std::string& texto);
    integrations::ConsultaCadastro consulta_;
    std::int64_t _CodigoEmpresa = 0;
    TTipoDocumentoConsulta _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    std::string _Documento;
    int _Resultado = -1;
    int v_Height = 0;
};
