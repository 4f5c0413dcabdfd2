#pragma once
// TF_Inutilizacao_eDoc: voids a range of NF-e (kind 0) or NFS-e (kind 1) numbers of one
// series at the tax authority through the document-manager server; a range is stored only
// with the protocol of a granted request, so a refused one stays typed for another try.
#include <string>

#include "edoc/window/U_Inutilizacao_eDoc.form.h"
#include "shell/forms/C_Form5.h"

class TF_Inutilizacao_eDoc : public TF_Single_Form5, public TF_Inutilizacao_eDoc_Componentes {
    friend struct TF_Inutilizacao_eDoc_Componentes;

public:
    explicit TF_Inutilizacao_eDoc(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Inutilizacao_eDoc"; }

    void setarTipoInutilizacao(double pnota_servico_eletronica) { nota_servico_eletronica = pnota_servico_eletronica; }
    // Checks the typed range and sends it.
    void inutiliza();
    void enviarInutilizacao(const std::string& inicial, const std::string& final_, std::int64_t empresa,
                            const std::string& serie, const std::string& justificativa);
    // Raises the reply's text when the server or the authority did not grant the voiding.
    static void validaException(const std::string& retorno);
    // Keeps the protocol and message of a granted reply, stores the range, tells the user.
    void validaRetornoInutilizacao(const std::string& retorno);
    // A granted range stored with its protocol and operation, in one transaction.
    static void RegistraInutilizacao(const std::string& serie, std::int64_t inicial, std::int64_t final_,
                                     const std::string& motivo, std::int64_t empresa, const std::string& protocolo,
                                     int operacao);
    // The protocol and message of a reply ("protocol|...,message").
    static std::pair<std::string, std::string> lerRetorno(const std::string& retorno);
    const std::string& Protocolo() const { return protocolo_; }

private:
    std::int64_t nota_servico_eletronica = 0;
    std::string protocolo_, retorno_;
    std::int64_t empresa_ = 0;
    void abreLista();
    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void cmbOperacaoKeyPress(ui::Component* Sender, ui::Char& Key);
    void cmbOperacaoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
};

extern TF_Inutilizacao_eDoc* F_Inutilizacao_eDoc;
