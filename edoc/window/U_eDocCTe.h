#pragma once
// TeDocCTe: the trip and CT-e views of the document manager, a controller over the
// window's context (U_eDocContexto.h): the view prepared with its company's connection,
// certificate and CT-e modes, the ticking that builds the selection (key list 1) every
// CT-e action works on, "Envia", "Resolve" and "Averbar Seguro" handed to the CT-e family
// (edoc/cte), and the CT-e branches of the cancel, export, e-mail, voiding, undo, print
// and view actions.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "edoc/cte/CancelamentoCTe.h"
#include "edoc/cte/EnvioCTe.h"
#include "edoc/print/ConferenciaDacte.h"
#include "edoc/window/U_eDocContexto.h"
#include "platform/net/Http.h"

// What the CT-e views need of the window beyond its shared context.
struct TContextoCTe {
    // The code of the emission form the mode list shows.
    std::function<int()> formaEmissao;
    // A load list whose invoices travel on a trip of CT-e is the one shown.
    std::function<bool()> romaneioComViagem;
    // How the insurer's service is reached (its CA file, timeouts); the window's.
    const net::OpcoesHttp* opcoesAverbacao = nullptr;
};

class TeDocCTe {
public:
    TeDocCTe(TContextoEDoc contexto, TContextoCTe cte);

    // The CT-e views are the ones shown (the trip tab active, or the CT-e tab).
    bool abaAtiva() const;
    // What both entry methods share once their list has rows: the company's parameters,
    // the connection and certificate for CT-e, the contingency reasons and the CT-e modes.
    void prepara(ui::TabSheet* aba);
    // The CT-e modes: "Normal", "FS-DA", "SVC-RS", "SVC-SP".
    void carregarModos();
    // The CT-e operations wired to the window (log, mode, reason, checks, status).
    void liga();
    // Key list 1 rebuilt from the ticks of the CT-e grid shown (else the trip grid); the
    // selection dataset reopened.
    db::Query* selecionar();
    // The CT-e service status into the emission-mode group.
    void consultarStatusServico();
    // "Envia" and "Resolve" of the ticked CT-e.
    void enviar(bool resolver);
    // "Averbar Seguro": the ticked CT-e endorsed, then the pending cancellations retried.
    void averbarSeguro();
    // Cancel, export, e-mail, voiding, undo of invoicing, print and view of the ticked CT-e.
    void cancelar();
    void exportarXml();
    void reenviarEmail();
    void inutilizar();
    void desfazerFaturamento();
    void imprime();
    void preview();
    // The XML of one CT-e into `pasta` (the selection loop of the window's export).
    void exportarXML(const std::string& chave, const std::string& pasta);
    // The CT-e operations over the window's manager.
    edoc::cte::TEnvioCTe& Envio() { return envio_; }

    // Handlers of the window's form.
    void Q_CTeAfterOpen(db::DataSet* DataSet);
    void cxGridCTeEditValueChanged(ui::Component* Sender, ui::GridColumn* Column);
    void btnAverbarSeguroClick(ui::Component* Sender);
    void btnDesfazerFaturamentoCTeClick(ui::Component* Sender);
    // The remarks of the ticked CT-e, only while they are in entry.
    void btnObservacoesViagemClick(ui::Component* Sender);

private:
    std::vector<edoc::cte::CTeSelecionado> selecionados();
    // The ticked CT-e as the cancel, export and e-mail actions read them (key list 1).
    std::vector<edoc::cte::CTeAcao> acoes();
    edoc::cte::TCancelamentoCTe cancelamento();
    // The action buttons by the kind of the last CT-e of the selection.
    void habilitaBotoes();
    void remarcar(const std::vector<edoc::cte::CTeSelecionado>& selecao);
    void averbar(const std::vector<std::int64_t>& ctes);
    edoc::impressao::TConferenciaDacte& conferenciaDacte();

    TContextoEDoc c_;
    TF_eDoc_Componentes& t_;
    TContextoCTe cte_;
    edoc::cte::TEnvioCTe envio_;
    // Both reports and their page counter live as long as the window.
    std::unique_ptr<edoc::impressao::TConferenciaDacte> conferenciaDacte_;
};
