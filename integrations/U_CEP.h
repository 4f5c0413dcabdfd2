#pragma once
// TF_CEP: the postal-code lookup at the outside SOAP service (ISDMCep). As an object it
// looks a code up (`Consulta`) and keeps the address in `Dados`, copying the city and the
// postal code into KORVA_FIN.CIDADE and KORVA_FIN.CEP; as a window ("Pesquisa CEP",
// `Pesquisa`) it searches addresses by street, district, municipality and state.
// The service's host and its authentication values are the installation's settings
// ([CEP] Host, HashAut, Info); they go in the request only, never in a text this writes.
#include <cstdint>
#include <string>

#include "integrations/U_CEP.form.h"
#include "platform/net/Http.h"
#include "shell/forms/C_Form5.h"

namespace integrations {

struct TDadosCEP {
    std::int64_t IDCidade = 0;  // KORVA_FIN.CIDADE.CODIGO_CIDADE
    std::string CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;  // CEP with "-" after the fifth digit
};

// Where the service is and what it asks of the installation.
struct TConfiguracaoCEP {
    std::string host;  // "https://servidor" (a bare name gets "http://")
    std::string hashAut, info;
    net::OpcoesHttp http;
};

}  // namespace integrations

class TF_CEP : public TF_Single_Form5, public TF_CEP_Componentes {
public:
    // Empty configuration: the installation's settings.
    explicit TF_CEP(ui::Component* AOwner, integrations::TConfiguracaoCEP configuracao = {});
    const char* ClassName() const override { return "TF_CEP"; }

    // 0 found (Dados filled, the local tables brought up to date), -1 not found (a code
    // not written as five digits, "-", three digits, or unknown to the service), 9 the
    // service could not be reached or failed. Never raises.
    int Consulta(const std::string& pCEP);
    // The window; -2 when left without OK, else Consulta of the chosen row's code.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    integrations::TDadosCEP Dados;

    void B_LocalizaClick(ui::Component* Sender);
    void B_OKClick(ui::Component* Sender);
    void B_CancelaClick(ui::Component* Sender);
    void cxGrid1DBTableView1DblClick(ui::Component* Sender);
    void Pesquisar1Click(ui::Component* Sender);
    void OK1Click(ui::Component* Sender);
    void Cancela1Click(ui::Component* Sender);

    // Seconds a call may take; the clerk waits on it.
    static constexpr long kTempoLimiteSegundos = 15;

private:
    integrations::TConfiguracaoCEP configuracao_;
};
