#pragma once
// TF_Titulo_Receber_Novo_Detalhe_Boleto ("Impressão Boleto"): the boleto of one title, with
// the date base, a justification of at least ten characters and the value it carries
// (original, open, brought up to the date base). An account outside the registration
// service has the generation window make, store and show or print the boleto (once made it
// is reused); a "PM"/"PA" account registers the title at the boleto-registration service,
// stores the service's PDF and opens or prints it, again on every click. E-mail always goes
// through the generation window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "receivables/plugboleto/PlugBoleto.h"
#include "receivables/titles/U_Titulo_Receber_Novo_Detalhe_Boleto.form.h"
#include "shell/dialogs/C_Print_Form.h"

class TF_eDocImpressaoBoleto;

// What the opener hands the window: its list of stored boletos to read again after a
// registration, and the registration client (the installation's by default).
struct TContextoBoletoTitulo {
    std::function<void()> reabreBoletos;
    std::function<plugboleto::ClientePlugBoleto()> cliente;
};

class TF_Titulo_Receber_Novo_Detalhe_Boleto : public TF_Print_Form5, public TF_Titulo_Receber_Novo_Detalhe_Boleto_Componentes {
    friend struct TF_Titulo_Receber_Novo_Detalhe_Boleto_Componentes;

public:
    explicit TF_Titulo_Receber_Novo_Detalhe_Boleto(ui::Component* AOwner, TContextoBoletoTitulo contexto = {});
    ~TF_Titulo_Receber_Novo_Detalhe_Boleto() override;
    const char* ClassName() const override { return "TF_Titulo_Receber_Novo_Detalhe_Boleto"; }

    // The title, also the only entry of key list 10.
    void setSequencialTitulo(std::int64_t vSequencialTitulo);
    // true: the company gives boleto abatements: the original value only, the date base
    // greyed and out of the tab order.
    void habilitaOpcaoValorDocumento(bool habilitar);
    bool getNovoBoletoGerado() const { return NovoBoletoGerado; }

    void FormShow(ui::Component* Sender);
    void B_VisualizaClick(ui::Component* Sender);
    void B_ImprimeClick(ui::Component* Sender);
    void B_EnviaClick(ui::Component* Sender);
    void rdgValorDocumentoClick(ui::Component* Sender);

    // The generation window the dialog owns.
    TF_eDocImpressaoBoleto* Geracao() const { return geracao_; }
    // "PM", "PA", ... of the title's own account; empty without one.
    std::string TipoRemessaTitulo(std::int64_t titulo);

private:
    void VisualizaImprime(bool visualiza);
    bool EntradaValida(bool sempre, const std::string& textoJustificativa);
    bool ValidaDataBase();
    core::TDateTime VencimentoOriginal();
    void RegistraBoleto(bool visualiza);
    void GeraNossoNumeroTitulo(std::int64_t titulo);

    std::int64_t SequencialTitulo = 0;
    bool NovoBoletoGerado = false;
    bool dataBaseSomenteLeitura_ = false;
    TContextoBoletoTitulo contexto_;
    TF_eDocImpressaoBoleto* geracao_ = nullptr;
};

extern TF_Titulo_Receber_Novo_Detalhe_Boleto* F_Titulo_Receber_Novo_Detalhe_Boleto;
