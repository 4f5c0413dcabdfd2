#pragma once
// TeDocMDFe: the MDF-e view of the document manager, a controller over the window's
// context (U_eDocContexto.h): the view prepared with its issuer's connection, modes and
// status, the ticking that builds the selection (key list 1) every MDF-e action works on,
// and the actions handed to the MDF-e family (edoc/mdfe): send, resolve, status and mode,
// cancellation, closing, XML export, e-mail, print, view and the remarks.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edoc/mdfe/EnvioMDFe.h"
#include "edoc/window/U_eDocContexto.h"

class TeDocMDFe {
public:
    // `notaTecnicaVigente`: whether a technical note applies to a manifest (the window's
    // service, on the manifest's issue date and model).
    TeDocMDFe(TContextoEDoc contexto,
              std::function<bool(const std::string& nota, double versao, std::int64_t id_mdfe)> notaTecnicaVigente);

    // The MDF-e tab is the one shown.
    bool abaVisivel() const;
    // The buttons of the MDF-e view, the company's parameters, the connection with the
    // issuer's CNPJ, the certificate, the contingency reasons and the MDF-e modes.
    void prepara();
    // Brought to front beside load lists and trips: the list read again and, with rows, the
    // view prepared (no "Preview" there) and the service status asked.
    void mostraAba();
    // Key list 1 rebuilt from the ticks of the MDF-e grid; the selection dataset reopened
    // on its first row.
    db::Query* selecionar();
    // The MDF-e service status into the emission-mode group (the mode box's two items).
    void consultarStatusServico();
    // "Envia" and "Resolve" of the ticked MDF-e.
    void enviar(bool resolver);
    // The mode box closed on the MDF-e view: asks, then switches the server's MDF-e mode.
    void alterarModoEmissao();
    // Cancel, close ("Encerra MDF-e"), export, e-mail, print and view of the ticked MDF-e.
    void cancelar();
    void encerrar();
    // "Inserir Condutor": an employee of the driver job added to each ticked authorised
    // manifest, through the server's event.
    void inserirCondutor();
    void exportarXml();
    void reenviarEmail();
    void imprime();
    void preview();
    // The XML of one manifest into `pasta` (the selection loop of the window's export).
    void exportarXML(const std::string& chave, const std::string& pasta);
    // The MDF-e operations over the window's manager.
    edoc::mdfe::TEnvioMDFe& Envio() { return envio_; }

    // Handlers of the window's form.
    void Q_MDFeAfterOpen(db::DataSet* DataSet);
    void btnEncerraClick(ui::Component* Sender);
    void btnInserirCondutorClick(ui::Component* Sender);
    // The remarks of the first ticked manifest, only while every ticked one is in entry.
    void btnObservacaoMDFeClick(ui::Component* Sender);

private:
    void carregarModos();
    void liga();
    std::vector<edoc::mdfe::MDFeSelecionado> selecionados();
    void remarcar(const std::vector<edoc::mdfe::MDFeSelecionado>& selecao);

    TContextoEDoc c_;
    TF_eDoc_Componentes& t_;
    std::function<bool(const std::string&, double, std::int64_t)> notaTecnicaVigente_;
    edoc::mdfe::TEnvioMDFe envio_;
    bool ligado_ = false;
};
