#pragma once
// TF_Dados_XML_Novo ("Dados XML"): the clerk picks the document kind and its source (an NF-e
// access key fetched from the document manager, one CT-e file, or a CT-e found by its key in
// a folder) and the window opens the import window of the document's layout. The folders are
// remembered per user; a CT-e taken from a folder moves to the backup folder once saved.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/Http.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "purchasing/xmlimport/FonteXml.h"
#include "purchasing/xmlimport/U_Dados_XML_Novo.form.h"
#include "shell/forms/C_Form5.h"

class TF_Dados_XML_Novo : public TF_Single_Form5, public TF_Dados_XML_Novo_Componentes {
    friend struct TF_Dados_XML_Novo_Componentes;

public:
    explicit TF_Dados_XML_Novo(ui::Component* AOwner);
    const char* ClassName() const override { return "TF_Dados_XML_Novo"; }

    std::int64_t codEmpresa = 0;
    // Used from the purchase-invoice window: the kind is CT-e and cannot change.
    bool FNotaEntradaNovo = false;
    // The recipient of the document being imported, as its window read it.
    std::string CNPJDestinatario;

    // Prepares the company's connection and shows the window; a missing setting is shown
    // and the window stays closed.
    void ImportaXML(ui::Component* Sender, std::int64_t CodigoEmpresa);
    // Sets the connection without showing (what ImportaXML does before it shows); raises
    // the missing setting's message.
    void PreparaConexao(std::int64_t CodigoEmpresa);

    // The CT-e of the last folder import to the backup folder; nothing outside folder mode.
    void moverXML();

    // Handlers.
    void FormShow(ui::Component* Sender);
    void FormKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void RGPTIPOClick(ui::Component* Sender);
    void RGTipoImportacaoClick(ui::Component* Sender);
    void b_arquivoClick(ui::Component* Sender);
    void btnImportacaoPastaClick(ui::Component* Sender);
    void btnCaminhoBackupClick(ui::Component* Sender);
    void edt_ChaveAcessoExit(ui::Component* Sender);
    void edt_ChaveAcessoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtCaminhoBackupExit(ui::Component* Sender);
    void edtCaminhoBackupKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void B_ImportaClick(ui::Component* Sender);

    bool ModoDesenvolvedor() const { return vAtivaModoDesenvolvedor; }
    const std::optional<xmlimport::XmlDaPasta>& UltimoDaPasta() const { return pasta_; }
    net::ClienteHttp& Cliente() { return cliente_; }

private:
    xmlimport::ConexaoXml conexao_;
    net::ClienteHttp cliente_;
    bool vAtivaModoDesenvolvedor = false;
    std::optional<xmlimport::XmlDaPasta> pasta_;

    bool Cte() const { return RGPTIPO->ItemIndex() != 0; }
    bool ModoPasta() const { return Cte() && RGTipoImportacao->ItemIndex() == 1; }
    void AjustaControles(bool daOrigem);
    // Refuses with a warning, focusing the edit; false when the click stops.
    bool Confere(bool condicao, const char* mensagem, ui::WinControl* foco);
    void ImportaCTe(const std::string& texto);
    void ImportaNFe(const std::string& chave, const std::string& texto);
};

extern TF_Dados_XML_Novo* F_Dados_XML_Novo;
