#pragma once
// What the document manager hands the controllers of its document views (CT-e, MDF-e,
// printing): its controls and data sets, its server frame and, as callbacks, the window's
// own services. A controller reaches the window through this and nothing else.
#include <functional>
#include <string>

#include "edoc/manager/ManagerEdoc.h"
#include "edoc/window/U_eDoc.form.h"

struct TContextoEDoc {
    // The window: owner and caption of the dialogs a view opens.
    ui::Form* janela = nullptr;
    // The window's controls and data sets.
    TF_eDoc_Componentes* tela = nullptr;
    // The window's document-manager frame, shared by every view.
    edoc::TManagerEdoc* manager = nullptr;

    // One line of the running log.
    std::function<void(const std::string& texto, ui::TColor cor)> log;
    // The action buttons off (false) for a run and on again (true).
    std::function<void(bool habilitar)> habilitaBotoes;
    // The company's manager and sales parameters (Q_Parametros, Q_ParametrosVendas).
    std::function<void(std::int64_t empresa)> abreParametros;
    // The connection for the company of the list shown.
    std::function<void()> conectaManager;
    // The connection for the company of Q_Parametros, naming the issuer's CNPJ.
    std::function<void(const std::string& cnpjEmitente)> conectaEmitente;
    // The certificate's expiry of a document kind ("cte", "mdfe") on its label.
    std::function<void(const std::string& tipo)> verificaCertificado;
    // The company's contingency reasons into the reason list.
    std::function<void()> carregaMotivos;
    // The contingency reason chosen (empty when none).
    std::function<std::string()> motivoContingencia;
    // The communication panel shown (or hidden) with its text.
    std::function<void(bool visivel, const std::string& texto)> falhaComunicacao;
    // True, after telling the clerk, when the window has no server control.
    std::function<bool(const std::string& evento)> semControle;
    // The printer chosen for the server's prints (empty: the server's default).
    std::function<std::string()> impressora;
    // The list of the tab shown.
    std::function<db::Query*()> listaDaAba;
};
