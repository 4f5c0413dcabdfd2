#pragma once
// TF_Inutilizacao_CTe: voids a range of CT-e numbers of one issuing carrier and series at
// the tax authority, through the document-manager server of the chosen company, on a
// connection of its own with the carrier's CNPJ. A range is stored only with the protocol
// of a granted request; after one the fields are empty for the next range.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "edoc/window/U_Inutilizacao_CTe.form.h"
#include "shell/forms/C_Form5.h"

class TF_Inutilizacao_CTe : public TF_Single_Form5, public TF_Inutilizacao_CTe_Componentes {
    friend struct TF_Inutilizacao_CTe_Componentes;

public:
    explicit TF_Inutilizacao_CTe(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Inutilizacao_CTe"; }

    // Checks the typed range and sends it.
    void inutiliza();
    // Raises the text after the reply's second comma unless the voiding was granted
    // ("|102|", no exception, no rejection).
    static void validaRetorno(const std::string& retorno);
    // The protocol (first word) and message (from the third word) of a granted reply,
    // "|" and ";" read as blanks.
    static std::pair<std::string, std::string> lerRetorno(const std::string& retorno);
    // The form fields of the request, in order, each value encoded; the last, `arquivo`,
    // is the six lines before it as one encoded text.
    static std::vector<std::string> camposInutilizacao(int ano, const std::string& cnpj, const std::string& serie,
                                                       const std::string& inicial, const std::string& final_,
                                                       const std::string& justificativa);

    // A granted range stored with its protocol, in one transaction; without `empresa` it has
    // no owner.
    static void RegistraInutilizacao(const std::string& serie, std::int64_t inicial, std::int64_t final_,
                                     const std::string& motivo, std::optional<std::int64_t> empresa,
                                     const std::string& protocolo, std::int64_t emitente);

    std::int64_t Empresa() const { return empresa_; }
    double Emitente() const { return emitente_; }
    double EmitentePadrao() const { return emitentePadrao_; }
    const std::string& Protocolo() const { return protocolo_; }
    const std::string& Retorno() const { return retorno_; }
    // Chooses the company (as the box does when it closes).
    void escolherEmpresa(std::int64_t empresa);

private:
    std::vector<std::int64_t> empresas_;
    std::int64_t empresa_ = 0;
    double emitente_ = 0;
    double emitentePadrao_ = 0;
    std::string protocolo_, retorno_;
    void abreLista();
    void emitentePadrao();
    void enviar(const std::string& inicial, const std::string& final_, const std::string& serie,
                const std::string& justificativa);
    void FormShow(ui::Component* Sender);
    void B_GravaClick(ui::Component* Sender);
    void cmbEmpresaCloseUp(ui::Component* Sender);
    void edtEmitenteExit(ui::Component* Sender);
    void edtEmitenteKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnPesquisaEmitenteClick(ui::Component* Sender);
};

extern TF_Inutilizacao_CTe* F_Inutilizacao_CTe;
