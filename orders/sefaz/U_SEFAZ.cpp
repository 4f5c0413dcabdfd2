/*
 * Looks up a taxpayer's registration and, when the window is shown, lets the user choose which
 * address to keep. ConsultaNovoCNPJ stores its arguments in members and blocks in ShowModal;
 * FormShow folds the window, cxButton1Click runs ConsultaCNPJ and then the postal-code lookup, and
 * b_confirmarClick writes the chosen address into XMLCadastro. The outcome travels through
 * _Resultado, which the handlers update and ConsultaNovoCNPJ returns after the window closes.
 * ConsultaCNPJ can also run alone, since it needs nothing that FormShow prepares.
 */
#include "orders/sefaz/U_SEFAZ.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Services.h"

std::string NomeDocumento(TTipoDocumentoConsulta tipo) {
    switch (tipo) {
        case TTipoDocumentoConsulta::tdIE: return "IE";
        case TTipoDocumentoConsulta::tdCPF: return "CPF";
        default: return "CNPJ";
    }
}

namespace {

// The answer's texts shown as captions: an ampersand of a name is shown, not taken for a
// shortcut key.
std::string Legenda(const std::string& texto) {
    std::string r;
    for (char c : texto) {
        // Doubling keeps the character visible: "Frigo & Cia" becomes "Frigo && Cia".
        if (c == '&') r += '&';
        r += c;
    }
    return r;
}

}  // namespace

TF_SEFAZ::TF_SEFAZ(ui::Component* AOwner, net::OpcoesHttp opcoes) : TF_Single_Form5(AOwner), consulta_(opcoes) {
    CriaComponentes(this);
    TF_Single_Form5::FormCreate(this);
    // This is the unfolded height, taken once. FormShow subtracts Panel1 from it rather than from
    // the current height, so showing the window again does not shrink it further.
    v_Height = Height();
    consulta_.Progresso = [this](const std::string& texto) { Progresso(texto); };
    ui::FileSettings instalacao;
    integrations::TConfiguracaoCEP cep;
    cep.host = core::Trim(instalacao.ReadString("CEP", "Host"));
    cep.hashAut = instalacao.ReadString("CEP", "HashAut");
    cep.info = instalacao.ReadString("CEP", "Info");
    cep.http.arquivoAutoridades = core::Trim(instalacao.ReadString("CEP", "Certificado"));
    // With no host consultaCep stays empty, which cxButton1Click tests before calling it. The
    // settings are captured by value because the lambda outlives this constructor.
    if (!cep.host.empty())
        consultaCep = [cep](const std::string& codigo, TDadosCEP& dados) {
            TF_CEP servico(nullptr, cep);
            const int r = servico.Consulta(codigo);
            if (r == 0) dados = servico.Dados;
            return r;
        };
    Inicializa();
}

void TF_SEFAZ::Progresso(const std::string& texto) {
    LProgresso->SetCaption(texto);
    // Run without the window (inside an order's save) it lets nothing else run.
    if (Visible()) ui::Application->ProcessMessages();
}

void TF_SEFAZ::Inicializa() {
    XMLCadastro = {};
    _Resultado = -1;
}

// XMLCadastro is replaced whatever the outcome, but the labels change only for 0 or above.
// Inicializa puts _Resultado back to -1 first; storing the returned value there is left to the
// caller.
int TF_SEFAZ::ConsultaCNPJ(const std::string& cnpj, const std::string& uf, std::int64_t codigoEmpresa) {
    Inicializa();
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = cnpj;
    const int r = consulta_.ConsultaCNPJ(codigoEmpresa, cnpj, uf);
    XMLCadastro = consulta_.XMLCadastro;
    if (r >= 0) {
        const auto& x = XMLCadastro;
        L_nome->SetCaption(Legenda(x.Nome));
        R_endereco1->SetCaption(Legenda(x.Endereco + " " + x.Numero + " " + x.Bairro + " " + x.Cidade + "-" + x.UF));
        L_cep->SetCaption(x.CEP);
    }
    return r;
}

int TF_SEFAZ::ConsultaNovoCNPJ(std::int64_t codigoEmpresa, const std::string& cnpj) {
    _CodigoEmpresa = codigoEmpresa;
    _Documento = cnpj;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    // Closing the window without a lookup therefore returns -1. The return value comes from this
    // member, not from the modal result.
    _Resultado = -1;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow(ui::Component*) {
    LTipoDocumento->SetCaption(NomeDocumento(_TipoDocumento));
    edDocumento->SetText(_Documento);
    Panel1->SetVisible(false);
    SetHeight(v_Height - Panel1->Height());
    b_confirmar->SetEnabled(false);
    LProgresso->SetCaption("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".");
}

// Zeroing the key discards the typed character.
void TF_SEFAZ::cmbUFKeyPress(ui::Component*, ui::Char& Key) { Key = 0; }

void TF_SEFAZ::cxButton1Click(ui::Component*) {
    const std::string uf = cmbUF->ItemIndex() >= 0 ? cmbUF->Items()[cmbUF->ItemIndex()] : std::string();
    // A new lookup starts again from the authority's address, so a choice made for an earlier
    // answer is not carried over.
    R_endereco1->SetChecked(true);
    R_endereco2->SetCaption("");
    R_endereco2->SetEnabled(false);
    _Resultado = ConsultaCNPJ(_Documento, uf, _CodigoEmpresa);
    if ((_Resultado == 0 || _Resultado == 1) && !XMLCadastro.CEP.empty() && consultaCep) {
        Progresso("Validando CEP...");
        dadosCep = {};
        switch (consultaCep(XMLCadastro.CEP, dadosCep)) {
            case 0:
                // The registration's own answer stays the result: a registration that is not
                // enabled is never reported as enabled because its postal code was found.
                Progresso("Escolha o endereço e clique em \"Confirmar\".");
                R_endereco2->SetCaption(Legenda(dadosCep.Endereco + " " + dadosCep.Bairro + " " + dadosCep.Municipio + "-" +
                                                dadosCep.UF));
                R_endereco2->SetEnabled(true);
                break;
            case -1:
                Progresso("CEP não encontrado!");
                R_endereco2->SetCaption("CEP não encontrado!");
                // Both 3 and 9 replace the registration's own 0 or 1, but 3 still unfolds the
                // panel below and can be confirmed, while 9 leads to the question.
                _Resultado = 3;
                break;
            default:
                Progresso("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente "
                          "consultar novamente.");
                _Resultado = 9;
                break;
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        SetHeight(v_Height);
        Panel1->SetVisible(true);
        b_confirmar->SetEnabled(true);
        return;
    }
    if (ui::MessageDlg("Deseja efetuar nova consulta?", ui::mtConfirmation, {ui::mbYes, ui::mbNo}) == ui::mrYes) {
        if (cmbUF->CanFocus()) cmbUF->SetFocus();
        // Leaves the handler before mrCancel is set, so the window stays open for another try.
        core::Abort();
    }
    SetModalResult(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick(ui::Component*) {
    if (R_endereco2->Checked()) {
        XMLCadastro.Endereco = dadosCep.Endereco;
        XMLCadastro.Bairro = dadosCep.Bairro;
        XMLCadastro.Cidade = dadosCep.Municipio;
        XMLCadastro.UF = dadosCep.UF;
        // The postal-code address brings no house number, and the authority's number belongs to
        // the street just replaced. Nome and CEP stay as the authority gave them.
        XMLCadastro.Numero.clear();
    }
    SetModalResult(ui::mrOk);
}
