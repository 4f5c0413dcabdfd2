/*
 * Takes a document from one of three sources and opens the import window that fits its layout
 * version. PreparaConexao sets up the company's connection, B_ImportaClick checks the edits and
 * obtains the XML text, and ImportaCTe or ImportaNFe reads the version, creates the window and
 * shows it modally. The window reports back through SequencialGravado, where 0 means nothing was
 * saved. Cte() and ModoPasta() are read from the radio groups each time, so the controls must be
 * adjusted whenever a group changes. pasta_ remembers the file found in a folder until the save
 * decides whether it moves.
 */
#include "purchasing/xmlimport/U_Dados_XML_Novo.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "purchasing/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

TF_Dados_XML_Novo* F_Dados_XML_Novo = nullptr;

namespace xi = xmlimport;

namespace {

constexpr const char* kCaptionPadrao = "Dados XML";

void AvisoDadosXml(const std::string& texto) { ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK}); }
void ErroDadosXml(const std::string& caption, const std::string& texto) {
    ui::MessageDlgCaption(caption, texto, ui::mtError, {ui::mbOK}, ui::mbOK);
}

// Reads the bytes as they are: binary mode keeps line ends and encoding untouched for the XML
// reader. A file that cannot be opened raises, so an empty result means an empty file.
std::string LeArquivoTexto(const std::string& nome) {
    std::ifstream f(nome, std::ios::binary);
    if (!f) throw core::Exception("Arquivo Inexistente !");
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The window's global points at it while it is shown, and is cleared however it ends.
template <class Janela>
struct Global {
    // A reference to the global variable itself, not a copy of its value, so the destructor can
    // clear it.
    Janela*& ponteiro;
    Global(Janela*& p, Janela* w) : ponteiro(p) { ponteiro = w; }
    ~Global() { ponteiro = nullptr; }
};

// What a caller sets before the load reads it (company, state, kind, key), the XML bound.
template <class Janela>
std::unique_ptr<Janela> CriaJanela(ui::Component* dono, const xi::ConexaoXml& c, std::int64_t empresa,
                                   const std::string& especie, const std::string& chave, const std::string& xml) {
    // The window is owned from the start, so an exception in the steps below destroys it and the
    // caller never sees a half-prepared one.
    auto w = std::make_unique<Janela>(dono);
    w->CodigoEmpresa = empresa;
    w->UfEmpresa = c.uf;
    w->nEspecie = especie;
    w->nChaveAcesso = chave;
    w->XMLDocument1 = xml;
    // Comes last because it reads XMLDocument1; afterwards the issuer's and recipient's CNPJ are
    // known although the window has not been shown.
    w->ExecutaWS(especie);
    return w;
}

}  // namespace

TF_Dados_XML_Novo::TF_Dados_XML_Novo(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
    edt_ChaveAcesso->SetText("");
    edtChaveAcesso->SetText("");
    edtCaminhoBackup->SetText("");
}

void TF_Dados_XML_Novo::PreparaConexao(std::int64_t CodigoEmpresa) {
    codEmpresa = CodigoEmpresa;
    // Raises when a setting is missing, before the client or a control is touched.
    conexao_ = xi::ConexaoXmlDaEmpresa(CodigoEmpresa);
    xi::ConfiguraClienteXml(cliente_, conexao_);
    // The kind is chosen before AjustaControles runs, since that reads it back through Cte().
    // Coming from the purchase-invoice window it is fixed at CT-e and the group is locked.
    RGPTIPO->SetItemIndex(FNotaEntradaNovo ? 1 : 0);
    RGPTIPO->SetEnabled(!FNotaEntradaNovo);
    AjustaControles(false);
}

void TF_Dados_XML_Novo::ImportaXML(ui::Component*, std::int64_t CodigoEmpresa) {
    try {
        PreparaConexao(CodigoEmpresa);
    } catch (const std::exception& e) {
        // The window stays closed after this box, because without a connection there is nothing it
        // could fetch.
        ErroDadosXml("Erro", e.what());
        return;
    }
    ShowModal();
}

void TF_Dados_XML_Novo::FormShow(ui::Component*) {
    // Developer mode lasts for one showing: reopening the window starts with it off and with the
    // normal caption.
    vAtivaModoDesenvolvedor = false;
    SetCaption(kCaptionPadrao);
    if (edt_ChaveAcesso->CanFocus()) edt_ChaveAcesso->SetFocus();
}

void TF_Dados_XML_Novo::FormKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState Shift) {
    if (Key != 'M' || !(Shift & ui::ssCtrl) || !(Shift & ui::ssShift)) return;
    vAtivaModoDesenvolvedor = !vAtivaModoDesenvolvedor;
    SetCaption(vAtivaModoDesenvolvedor ? "Dados XML - Modo Desenvolvedor Ativado" : kCaptionPadrao);
    // Marks the key as used, so the focused edit does not handle it as well.
    Key = 0;
}

// The controls of the kind and source chosen; `daOrigem` when the source switch made the change.
void TF_Dados_XML_Novo::AjustaControles(bool daOrigem) {
    // Both answers are taken once here, and everything below follows from them: an NF-e hides the
    // file button and the folder controls, a CT-e file shows the button, and a folder shows the
    // folder controls.
    const bool cte = Cte(), pasta = ModoPasta();
    RGTipoImportacao->SetEnabled(cte);
    b_arquivo->SetVisible(cte && !pasta);
    for (ui::Control* c : std::initializer_list<ui::Control*>{lblChaveAcesso, edtChaveAcesso, lblCaminhoBackup,
                                                              edtCaminhoBackup, btnCaminhoBackup, btnImportacaoPasta})
        c->SetVisible(pasta);
    // Folder mode reached by changing the kind matches none of the branches and leaves the label
    // as it was; only the source switch writes "Caminho".
    if (!cte)
        lblComando->SetCaption("Chave de Acesso");
    else if (!pasta)
        lblComando->SetCaption("Arquivo XML");
    else if (daOrigem)
        lblComando->SetCaption("Caminho");
    // Folder mode starts from the folders remembered for the user. Another mode starts empty, so a
    // path is not left behind where a key is expected.
    if (pasta) {
        edt_ChaveAcesso->SetText(xi::CarregaPreferenciaXml("caminho"));
        edtCaminhoBackup->SetText(xi::CarregaPreferenciaXml("caminhoBackup"));
    } else {
        edt_ChaveAcesso->SetText("");
    }
    // A key is 44 digits; a file or a folder is a path.
    edt_ChaveAcesso->SetMaxLength(cte ? 0 : 44);
    edtChaveAcesso->SetText("");
}

void TF_Dados_XML_Novo::RGPTIPOClick(ui::Component*) { AjustaControles(false); }
void TF_Dados_XML_Novo::RGTipoImportacaoClick(ui::Component*) { AjustaControles(true); }

void TF_Dados_XML_Novo::b_arquivoClick(ui::Component*) {
    if (!OpenDialog1->Execute() || ModoPasta()) return;
    edt_ChaveAcesso->SetText(xi::ComExtensaoXml(OpenDialog1->FileName()));
}

void TF_Dados_XML_Novo::btnImportacaoPastaClick(ui::Component*) {
    std::string pasta = xi::CarregaPreferenciaXml("caminho");
    // Cancelling leaves both the edit and the remembered folder unchanged.
    if (!ui::SelectDirectory("Selecione uma pasta", pasta, pasta)) return;
    edt_ChaveAcesso->SetText(pasta);
    xi::SalvaPreferenciaXml("caminho", pasta);
}

void TF_Dados_XML_Novo::btnCaminhoBackupClick(ui::Component*) {
    std::string pasta = xi::CarregaPreferenciaXml("caminhoBackup");
    if (!ui::SelectDirectory("Selecione uma pasta", pasta, pasta)) return;
    edtCaminhoBackup->SetText(pasta);
    xi::SalvaPreferenciaXml("caminhoBackup", pasta);
}

void TF_Dados_XML_Novo::edt_ChaveAcessoExit(ui::Component*) {
    // An NF-e key is not a path and is not remembered; an empty edit does not erase what was
    // remembered before.
    if (!Cte() || core::Trim(edt_ChaveAcesso->Text()).empty()) return;
    if (!ModoPasta()) edt_ChaveAcesso->SetText(xi::ComExtensaoXml(core::Trim(edt_ChaveAcesso->Text())));
    xi::SalvaPreferenciaXml("caminho", edt_ChaveAcesso->Text());
}

void TF_Dados_XML_Novo::edt_ChaveAcessoKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    // F3 does what the visible button would do; for an NF-e there is no button and the key does
    // nothing.
    if (Key != ui::VK_F3) return;
    if (ModoPasta())
        btnImportacaoPastaClick(nullptr);
    else if (b_arquivo->Visible())
        b_arquivoClick(nullptr);
}

void TF_Dados_XML_Novo::edtCaminhoBackupExit(ui::Component*) {
    if (Cte() && !core::Trim(edtCaminhoBackup->Text()).empty())
        xi::SalvaPreferenciaXml("caminhoBackup", edtCaminhoBackup->Text());
}

void TF_Dados_XML_Novo::edtCaminhoBackupKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3) btnCaminhoBackupClick(nullptr);
}

// Hands the condition back, so checks can be chained with ||: the first that fails shows its
// warning and takes the focus, and the later ones are not evaluated.
bool TF_Dados_XML_Novo::Confere(bool condicao, const char* mensagem, ui::WinControl* foco) {
    if (condicao) return true;
    AvisoDadosXml(mensagem);
    if (foco && foco->CanFocus()) foco->SetFocus();
    return false;
}

void TF_Dados_XML_Novo::B_ImportaClick(ui::Component*) {
    const std::string comando = core::Trim(edt_ChaveAcesso->Text());
    const bool cte = Cte(), pasta = ModoPasta();
    // The same emptiness test serves the three modes; only the wording changes with what the edit
    // stands for.
    if (!Confere(!comando.empty(),
                 !cte    ? "É necessário informar uma chave de acesso! Por favor Verifique!"
                 : pasta ? "É necessário informar o caminho! Por favor Verifique!"
                         : "É necessário informar um arquivo XML CTe válido! Por favor Verifique!",
                 edt_ChaveAcesso))
        return;
    if (pasta) {
        const std::string chave = core::Trim(edtChaveAcesso->Text());
        if (!Confere(!core::Trim(edtCaminhoBackup->Text()).empty(),
                     "É necessário informar o caminho de backup dos arquivos! Por favor Verifique!", edtCaminhoBackup) ||
            !Confere(!chave.empty(), "É necessário informar a chave a ser localizada! Por favor Verifique!",
                     edtChaveAcesso) ||
            !Confere(chave.size() == 44, "Informe uma chave válida! Por favor Verifique!", edtChaveAcesso))
            return;
        std::optional<xi::XmlDaPasta> achado;
        try {
            // Creates missing parent folders too, and an existing folder is not an error. A path
            // that cannot be created raises here, before the search, so no document is imported
            // that could not be moved later.
            std::filesystem::create_directories(core::Trim(edtCaminhoBackup->Text()));
            achado = xi::ProcuraXmlNaPasta(comando, core::Trim(edtCaminhoBackup->Text()), chave);
        } catch (const std::exception& e) {
            ErroDadosXml("Erro ao Recuperar XML do Cte! ", e.what());
            return;
        }
        if (!achado) {
            AvisoDadosXml(xi::kArquivoNaoEncontrado);
            return;
        }
        // Set before ImportaCTe, which takes the typed key only when pasta_ is filled and moves
        // this file after the save.
        pasta_ = achado;
        ImportaCTe(achado->texto);
    } else if (cte) {
        const std::string arquivo = xi::ComExtensaoXml(comando);
        edt_ChaveAcesso->SetText(arquivo);
        if (!std::filesystem::is_regular_file(arquivo)) {
            ErroDadosXml("Erro", "Arquivo Inexistente !");
            return;
        }
        // Drops a file found by an earlier folder import; otherwise its key would be demanded of
        // this document.
        pasta_.reset();
        ImportaCTe(LeArquivoTexto(arquivo));
    } else {
        std::string texto;
        try {
            texto = vAtivaModoDesenvolvedor ? LeArquivoTexto(xi::ComExtensaoXml(comando))
                                            : xi::BuscaXmlPorChave(cliente_, conexao_, comando);
            // Removes every "|" from the text, so "A|B" becomes "AB", before the version is read
            // and the document is parsed.
            std::erase(texto, '|');
        } catch (const std::exception& e) {
            ErroDadosXml("Erro ao importar XML", e.what());
            return;
        }
        ImportaNFe(comando, texto);
    }
    if (edt_ChaveAcesso->CanFocus()) edt_ChaveAcesso->SetFocus();
}

void TF_Dados_XML_Novo::ImportaCTe(const std::string& texto) {
    std::int64_t gravada = 0;
    try {
        // A folder import passes the key the file was searched by. A file picked by hand has no
        // typed key, and the empty text asks for no comparison.
        const std::string chave = pasta_ ? core::Trim(edtChaveAcesso->Text()) : std::string();
        switch (xi::JanelaDaVersaoCTe(xi::RetornaVersao(xi::Especie::CTe, texto))) {
        case xi::JanelaXml::Antiga: {
            auto w = CriaJanela<TF_Nota_Entrada_DE_PARA_Produtos>(this, conexao_, codEmpresa, "CTE", chave, texto);
            // Declared after w and therefore destroyed first: the global is cleared while the
            // window still exists.
            Global g(F_Nota_Entrada_DE_PARA_Produtos, w.get());
            w->ShowModal();
            gravada = w->SequencialGravado;
            // The oldest window's save empties the key it was opened for.
            if (gravada != 0) edt_ChaveAcesso->SetText("");
            break;
        }
        case xi::JanelaXml::V3: {
            auto w = CriaJanela<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this, conexao_, codEmpresa, "CTE", chave, texto);
            Global g(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, w.get());
            w->ShowModal();
            gravada = w->SequencialGravado;
            break;
        }
        case xi::JanelaXml::V2: {
            auto w = CriaJanela<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(this, conexao_, codEmpresa, "CTE", chave, texto);
            Global g(F_Nota_Entrada_DE_PARA_Produtos_V2_Novo, w.get());
            w->ShowModal();
            gravada = w->SequencialGravado;
            break;
        }
        }
    } catch (const core::EAbort&) {
        // Abort means the reason was already shown. Returning here also skips the move, so the
        // file stays in its folder.
        return;
    } catch (const std::exception& e) {
        ErroDadosXml("Erro ao Recuperar XML do Cte! ", e.what());
        return;
    }
    // Once saved, the folder's file goes to the backup folder.
    if (gravada != 0) moverXML();
}

void TF_Dados_XML_Novo::ImportaNFe(const std::string& chave, const std::string& texto) {
    try {
        const std::optional<xi::JanelaXml> janela = xi::JanelaDaVersaoNFe(xi::RetornaVersao(xi::Especie::NFe, texto));
        if (!janela) {
            AvisoDadosXml(xi::kVersaoNaoSuportada);
            return;
        }
        // One body for three window types. The window comes in by value, so it is destroyed when
        // the lambda returns, refused or not. The result is the saved invoice's number, or 0.
        auto mostra = [&](auto w, auto*& global) -> std::int64_t {
            // Copied before the checks, so it can be read even when the document is refused.
            CNPJDestinatario = w->CNPJDestinatario;
            // In developer mode the edit holds a file name, so the key comes from the document
            // itself.
            const std::string chaveNota = vAtivaModoDesenvolvedor ? w->Documento().chave : core::Trim(chave);
            if (auto recusa = xi::RecusaNFe(codEmpresa, chaveNota, conexao_.ambiente, CNPJDestinatario)) {
                ErroDadosXml(*recusa == xi::kDestinatarioDiferente ? "Erro" : "Erro ao importar XML", *recusa);
                return std::int64_t{0};
            }
            // 0 stands for no registered supplier, and the import ends before the window is shown.
            const std::int64_t fornecedor = xi::FornecedorDoEmitente(w->CNPJEmitente);
            if (fornecedor == 0) {
                ui::MessageDlgCaption("Importação XML", "Fornecedor não cadastrado", ui::mtInformation, {ui::mbOK},
                                      ui::mbOK);
                return std::int64_t{0};
            }
            // Handed over before ShowModal, because the window's load looks the issuer up with it.
            w->codigo_fornecedor = fornecedor;
            Global g(global, w.get());
            w->ShowModal();
            return w->SequencialGravado;
        };
        // In developer mode what was typed is a file's name, not a key to hold the XML to.
        const std::string k = vAtivaModoDesenvolvedor ? std::string() : core::Trim(chave);
        if (*janela == xi::JanelaXml::Antiga) {
            // The oldest window's save empties the key it was opened for.
            if (mostra(CriaJanela<TF_Nota_Entrada_DE_PARA_Produtos>(this, conexao_, codEmpresa, "NFE", k, texto),
                       F_Nota_Entrada_DE_PARA_Produtos) != 0)
                edt_ChaveAcesso->SetText("");
        } else if (*janela == xi::JanelaXml::V3)
            mostra(CriaJanela<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(this, conexao_, codEmpresa, "NFE", k, texto),
                   F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        else
            mostra(CriaJanela<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo>(this, conexao_, codEmpresa, "NFE", k, texto),
                   F_Nota_Entrada_DE_PARA_Produtos_V2_Novo);
    } catch (const core::EAbort&) {
    } catch (const std::exception& e) {
        ErroDadosXml("Erro ao importar XML", e.what());
    }
}

void TF_Dados_XML_Novo::moverXML() {
    // Both tests are needed: pasta_ may still be filled from an earlier import while the source
    // has since been changed.
    if (!ModoPasta() || !pasta_) return;
    try {
        xi::MoveXml(*pasta_);
    } catch (const std::exception& e) {
        // The document is already saved at this point, so a failed move is told and nothing is
        // undone.
        ErroDadosXml("Erro", e.what());
    }
}
