/*
 * Takes in the data of one cheque, typed or read by a serial reader, and hands it back to the
 * caller, who does the saving. Novo and Altera fill the edits and meet in Mostra, which shows the
 * window and returns the cheque only if it was confirmed. The record cheque_ carries everything
 * through, so values with no edit of their own come back as they were given. A typed bar code and
 * a packet from the port are both split up by LeCheque. The window is reused from cheque to
 * cheque, so each showing has to reset its state, and the port is closed again once the window
 * closes.
 */
#include "receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <cmath>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/core/Utf8.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Serial.h"
#include "receivables/settlement/U_Recebimento_Titulo_Cheque.sql.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/FiltroSeams.h"

TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe = nullptr;

namespace {

// Read-only instead of disabled, so a closed edit can still take the focus, as FormShow wants for
// the bar code.
void LiberaEscrita(ui::CustomEdit* e, bool escreve) {
    e->SetReadOnly(!escreve);
    e->SetColor(escreve ? ui::clWindow : ui::clBtnFace);
}

// Ends in an exception, so callers need no return after it; OKClick relies on this before it
// dereferences the amount.
[[noreturn]] void ErroNoCampo(const std::string& m, ui::Control* foco) {
    ui::MessageDlg(m, ui::mtError, {ui::mbOK});
    if (foco && foco->CanFocus()) foco->SetFocus();
    core::Abort();
}

}  // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(ui::Component* AOwner, std::int64_t empresa)
    : TFilter(AOwner), empresa_(empresa) {
    CriaComponentes(this);
    ComPort1 = new ui::ComPort(this);
    ComPort1->SetName("ComPort1");
    // The reader's defaults, for whatever the workstation's settings leave out.
    ComPort1->SetPort("COM2");
    ComPort1->SetBaudRate(2400);
    ComPort1->SetDataBits(7);
    ComPort1->SetParity(ui::TParityBits::prNone);
    ComPort1->SetStopBits(ui::TStopBits::sbOneStopBit);
    ComPort1->SetFlowControl(ui::TFlowControl::fcNone);
    // The hint follows the port itself, whichever method opened or closed it.
    ComPort1->OnAfterOpen = [this](ui::Component*) { Led->SetHint("Leitor Ativado"); };
    ComPort1->OnAfterClose = [this](ui::Component*) { Led->SetHint("Leitor Desativado"); };
    ComDataPacket1 = new ui::ComDataPacket(this);
    ComDataPacket1->SetName("ComDataPacket1");
    ComDataPacket1->SetComPort(ComPort1);
    // A packet that arrives while another window is in front, such as the bank search or a
    // message, is dropped.
    ComDataPacket1->OnPacket = [this](ui::Component*, const std::string& pacote) {
        // Only for the cheque being typed now.
        if (ui::Screen->ActiveForm() != this) return;
        LeCheque(pacote);
    };
    B_OK->OnClick = [this](ui::Component* s) { OKClick(s); };
}

TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    // Only the instance the global points to clears it, so destroying another one leaves the
    // pointer alone.
    if (F_Recebimento_Titulo_Cheque_Detalhe == this) F_Recebimento_Titulo_Cheque_Detalhe = nullptr;
}

TF_Recebimento_Titulo_Cheque_Detalhe* TF_Recebimento_Titulo_Cheque_Detalhe::Exemplo(ui::Component* AOwner) {
    return new TF_Recebimento_Titulo_Cheque_Detalhe(AOwner, 0);
}

// The base brings the client, company, account and day, which have no edit here. The edits are
// emptied because they still hold the previous cheque.
std::optional<liquidacao::Cheque> TF_Recebimento_Titulo_Cheque_Detalhe::Novo(const liquidacao::Cheque& base,
                                                                            const std::string& cliente) {
    cheque_ = base;
    insere_ = true;
    for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{Edit_CodigoBarra, Edit_Banco, Edit_Agencia, Edit_Conta,
                                                                    Edit_Cheque, Edit_Portador})
        e->SetText("");
    lbNomeBanco->SetCaption("");
    DateEdit_VencimentoOriginal->SetText("");
    DateEdit_Vencimento->SetText("");
    // An amount of 0 is shown as blank, meaning that nothing is proposed.
    Edit_Valor->SetText(base.valor > 0 ? core::FormatFloat(",0.00", base.valor) : "");
    return Mostra(cliente);
}

std::optional<liquidacao::Cheque> TF_Recebimento_Titulo_Cheque_Detalhe::Altera(const liquidacao::Cheque& atual,
                                                                              const std::string& cliente) {
    cheque_ = atual;
    // With this false, the bar code length rule and the copying of the original due date do not
    // apply to the stored cheque.
    insere_ = false;
    Edit_CodigoBarra->SetText(atual.codigoBarra);
    Edit_Banco->SetText(atual.banco != 0 ? std::to_string(atual.banco) : "");
    // Called by hand because the bank name is filled in by the exit handler, not by setting the
    // text.
    Edit_BancoExit(Edit_Banco);
    Edit_Agencia->SetText(atual.agencia);
    Edit_Conta->SetText(atual.conta);
    Edit_Cheque->SetText(atual.numero);
    Edit_Portador->SetText(atual.portador);
    for (auto [e, d] : {std::pair{DateEdit_VencimentoOriginal, atual.vencimentoOriginal},
                        std::pair{DateEdit_Vencimento, atual.vencimento}}) {
        if (d) e->SetDate(*d);
        else e->SetText("");
    }
    Edit_Valor->SetText(core::FormatFloat(",0.00", atual.valor));
    return Mostra(cliente);
}

std::optional<liquidacao::Cheque> TF_Recebimento_Titulo_Cheque_Detalhe::Mostra(const std::string& cliente) {
    // Both flags still hold the answer of the previous showing. Without the reset, closing the
    // window without OK could return a cheque.
    confirmado_ = false;
    outro_ = false;
    lbCliente->SetCaption(std::to_string(cheque_.cliente) + " - " + cliente);
    MostraEspecie();
    Label_Empenho->SetCaption(liquidacao::Configuracao("plano_contas_unificado") != 0 ? "Conta Contábil" : "Empenho");
    lbEmpenho->SetCaption(cheque_.empenho == 0 ? ""
                                               : std::to_string(cheque_.empenho) + " - " +
                                                     BuscaValor("KORVA_GER.EMPENHO", "DESCRICAO", "CODIGO_EMPENHO",
                                                                Variant(static_cast<double>(cheque_.empenho)))
                                                         .AsString());
    ShowModal();
    // Runs however the window was left, so the port is not held between cheques; FormShow opens it
    // again when the settings ask for it.
    if (ComPort1->Connected()) ComPort1->Close();
    if (!confirmado_) return std::nullopt;
    return cheque_;
}

// The cheque stores the species key while the clerk sees its code. The key is turned into a code
// here, and the exit handler turns it back into the key and fills in the description.
void TF_Recebimento_Titulo_Cheque_Detalhe::MostraEspecie() {
    Edit_Especie->SetText(cheque_.especieTitulo == 0
                              ? ""
                              : BuscaValor("KORVA_FIN.ESPECIE_TITULO", "CODIGO_ESPECIE", "SEQUENCIAL_ESPECIE_TITULO",
                                           Variant(static_cast<double>(cheque_.especieTitulo)))
                                    .AsString());
    Edit_EspecieExit(Edit_Especie);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(ui::Component*) {
    utiliza_leitor_cheque = static_cast<int>(liquidacao::Configuracao("utiliza_leitor_cheque"));
    // With a reader, bank, agency, account and number come from the bar code and are closed for
    // typing. Without one it is the reverse: those four are typed and the bar code is closed.
    const bool leitor = utiliza_leitor_cheque == 1;
    b_configurar->SetVisible(leitor);
    Led->SetVisible(leitor);
    for (ui::CustomEdit* e : std::initializer_list<ui::CustomEdit*>{Edit_Banco, Edit_Agencia, Edit_Conta, Edit_Cheque})
        LiberaEscrita(e, !leitor);
    b_banco->SetEnabled(!leitor);
    if (!leitor) {
        LiberaEscrita(Edit_CodigoBarra, false);
        b_desbloqueia->SetEnabled(false);
    } else {
        const bool ok = ConfiguraLeitor();
        // Must follow ConfiguraLeitor, which sets Tipo_Leitor. Typing the code is open from the
        // start when the port failed or the type is "L"; otherwise the edit waits for the unlock
        // button.
        const bool digita = !ok || Tipo_Leitor == "L";
        LiberaEscrita(Edit_CodigoBarra, digita);
        b_desbloqueia->SetEnabled(!digita);
    }
    if (Edit_CodigoBarra->CanFocus()) Edit_CodigoBarra->SetFocus();
}

// False means that something failed and a message was shown. True does not promise an open port:
// without a settings row, or with a type other than "S", the port is left alone.
bool TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    try {
        auto q = NovaQuery(U_Recebimento_Titulo_Cheque_sql::Q_Leitor);
        q->ParamByName("EMPRESA")->SetAsInteger(EmpresaAtual().AsInteger());
        q->ParamByName("ESTACAO")->SetAsString(core::UpperCase(NomeEstacao()));
        q->Open();
        Tipo_Leitor = q->IsEmpty() ? "" : q->FieldByName("TIPO_LEITOR")->AsString();
        if (q->IsEmpty() || Tipo_Leitor != "S") return true;
        // Closed before its settings are changed, then opened once with all of them in place.
        if (ComPort1->Connected()) ComPort1->Close();
        if (!q->FieldByName("porta_leitor")->IsNull()) ComPort1->SetPort(q->FieldByName("porta_leitor")->AsString());
        const int baud = static_cast<int>(q->FieldByName("bits_segundos_leitor")->AsInteger());
        // Accepts only the listed rates: 9600 is applied, while 1200 leaves the port at the rate
        // it already had.
        for (int b : {2400, 4800, 9600, 14400, 19200, 38400})
            if (b == baud) ComPort1->SetBaudRate(b);
        const int dados = static_cast<int>(q->FieldByName("bits_dados_leitor")->AsInteger());
        if (dados >= 5 && dados <= 8) ComPort1->SetDataBits(dados);
        const double parada = q->FieldByName("Bits_Parada_leitor")->AsFloat();
        // 1.5 has an exact binary form, so the equality test is reliable. Any value other than 1
        // and 1.5 means two stop bits.
        ComPort1->SetStopBits(parada == 1     ? ui::TStopBits::sbOneStopBit
                              : parada == 1.5 ? ui::TStopBits::sbOne5StopBits
                                              : ui::TStopBits::sbTwoStopBits);
        const std::string paridade = q->FieldByName("Paridade_leitor")->AsString();
        // A text that matches none of the names, an empty one included, ends up as space parity.
        ComPort1->SetParity(paridade == "Nenhum" ? ui::TParityBits::prNone
                            : paridade == "Par"  ? ui::TParityBits::prEven
                            : paridade == "Ímpar" ? ui::TParityBits::prOdd
                            : paridade == "Marca" ? ui::TParityBits::prMark
                                                  : ui::TParityBits::prSpace);
        const std::string fluxo = q->FieldByName("Controle_Fluxo_leitor")->AsString();
        // Unlike parity, an unknown text changes nothing here and the current flow control stays.
        if (fluxo == "Nenhum") ComPort1->SetFlowControl(ui::TFlowControl::fcNone);
        if (fluxo == "Hardware") ComPort1->SetFlowControl(ui::TFlowControl::fcHardware);
        if (fluxo == "Software") ComPort1->SetFlowControl(ui::TFlowControl::fcSoftware);
        // A packet runs from the STX control character and "<" to ":" and ETX. The limits are set
        // before the port opens so that they hold for the first data received.
        ComDataPacket1->SetStartString(std::string("\x02") + "<");
        ComDataPacket1->SetStopString(std::string(":") + "\x03");
        ComPort1->Open();
        return true;
    } catch (const core::EAbort&) {
        // A silent abort is passed on and not reported as a reader problem.
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no cadastro de "
                       "parâmetros ou no botão \"Leitor\" desta Tela!",
                       ui::mtError, {ui::mbOK});
        return false;
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_configurarClick(ui::Component*) {
    try {
        // The setup dialog works on a closed port, and the port is reopened only if the dialog has
        // not done so.
        if (ComPort1->Connected()) ComPort1->Close();
        ComPort1->ShowSetupDialog();
        if (!ComPort1->Connected()) ComPort1->Open();
    } catch (const std::exception&) {
    }
}

// Shared by the port and the typed code. A text that cannot be read leaves all the edits as they
// were; a good one fills them and moves to the original due date, the next thing to type.
void TF_Recebimento_Titulo_Cheque_Detalhe::LeCheque(const std::string& texto) {
    const auto linha = liquidacao::LeCMC7(texto);
    if (!linha) {
        ui::MessageDlg("Erro na leitura do cheque!", ui::mtError, {ui::mbOK});
        return;
    }
    Edit_Banco->SetText(linha->banco);
    Edit_BancoExit(Edit_Banco);
    Edit_Agencia->SetText(linha->agencia);
    Edit_Cheque->SetText(linha->cheque);
    Edit_Conta->SetText(linha->conta);
    Edit_CodigoBarra->SetText(linha->codigo);
    if (DateEdit_VencimentoOriginal->CanFocus()) DateEdit_VencimentoOriginal->SetFocus();
}

// The unlocking lasts for one entry: Edit_CodigoBarraExit locks the edit again.
void TF_Recebimento_Titulo_Cheque_Detalhe::b_desbloqueiaClick(ui::Component*) {
    LiberaEscrita(Edit_CodigoBarra, true);
    Edit_CodigoBarra->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Edit_CodigoBarraExit(ui::Component*) {
    // A read-only edit was filled by the port or from the stored cheque, so passing through it
    // must not read the code a second time.
    if (utiliza_leitor_cheque != 1 || Edit_CodigoBarra->ReadOnly()) return;
    const std::string codigo = core::Trim(Edit_CodigoBarra->Text());
    if (!codigo.empty()) {
        // Counts characters, not bytes, so an accented letter counts as one. Only a new cheque
        // must have exactly 30; a stored code of another length goes on to LeCheque.
        if (insere_ && core::CodePointCount(codigo) != 30)
            ErroNoCampo("Quantidade de caracteres inválida para o código de barras !", Edit_CodigoBarra);
        LeCheque(codigo);
    }
    // The button is enabled only where the code normally comes from the port. With type "L" it is
    // disabled and the edit stays open. A wrong length leaves by exception before this, so the
    // edit stays open for correction.
    if (b_desbloqueia->Enabled()) LiberaEscrita(Edit_CodigoBarra, false);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Edit_BancoExit(ui::Component*) {
    auto q = NovaQuery(U_Recebimento_Titulo_Cheque_sql::Q_NomeBanco);
    // The text is read as a number, so "001" looks up bank 1, and a blank or non-numeric text
    // looks up 0. A bank that is not found clears the name.
    q->ParamByName("CODIGO")->SetAsInteger(std::atoll(core::Trim(Edit_Banco->Text()).c_str()));
    q->Open();
    lbNomeBanco->SetCaption(q->IsEmpty() ? "" : q->FieldByName("NOME")->AsString());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_bancoClick(ui::Component*) {
    if (!b_banco->Enabled()) return;
    forms::PesquisaPedido p;
    p.SQL = liquidacao::Texto(U_Recebimento_Titulo_Cheque_sql::PesquisaBanco);
    p.ResultField = 2;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    Edit_Banco->SetText(v.IsText() ? v.Text() : std::to_string(v.IsInteger() ? v.Integer() : 0));
    Edit_BancoExit(Edit_Banco);
    if (Edit_Banco->CanFocus()) Edit_Banco->SetFocus();
}

// Turns the code into the key kept in cheque_. It writes to the record before OK, but Mostra
// returns that record only after a confirmation.
void TF_Recebimento_Titulo_Cheque_Detalhe::Edit_EspecieExit(ui::Component*) {
    const auto especie = liquidacao::Especie(core::Trim(Edit_Especie->Text()));
    // A code of no species leaves the cheque without one.
    cheque_.especieTitulo = especie ? especie->chave : 0;
    lbEspecie->SetCaption(especie ? especie->descricao : "");
    if (!especie) Edit_Especie->SetText("");
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_especieClick(ui::Component*) {
    forms::PesquisaPedido p;
    p.SQL = liquidacao::Texto(U_Recebimento_Titulo_Cheque_sql::PesquisaEspecie);
    p.ResultField = 2;
    p.WordSearch = false;
    const db::Value v = forms::RunPesquisa(p);
    if (v.IsNull()) return;
    // A result that is not text becomes blank, which the exit handler then treats as no species.
    Edit_Especie->SetText(v.IsText() ? v.Text() : "");
    Edit_EspecieExit(Edit_Especie);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::TeclaPesquisa(ui::Component* Sender, ui::Word& Key, ui::ShiftState) {
    if (Key != ui::VK_F3) return;
    // Any sender other than the bank edit opens the species search. The bank button is disabled in
    // reader mode, so the key does nothing there.
    ui::Button* b = Sender == Edit_Banco ? b_banco : b_especie;
    if (b->Enabled()) b->Click();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DateEdit_VencimentoOriginalExit(ui::Component*) {
    // A cheque being changed keeps its own two dates.
    if (!insere_ || DateEdit_VencimentoOriginal->IsEmpty()) return;
    // Whole days are compared: a cheque due today passes and one due yesterday is refused.
    if (std::floor(DateEdit_VencimentoOriginal->Date()) < core::Date())
        ErroNoCampo("Data de vencimento não pode ser menor que a data atual!", DateEdit_VencimentoOriginal);
    DateEdit_Vencimento->SetDate(DateEdit_VencimentoOriginal->Date());
}

// Applies to new and changed cheques alike, and a blank date passes.
void TF_Recebimento_Titulo_Cheque_Detalhe::DateEdit_VencimentoExit(ui::Component*) {
    if (!DateEdit_Vencimento->IsEmpty() && std::floor(DateEdit_Vencimento->Date()) < core::Date())
        ErroNoCampo("Data de vencimento não pode ser menor que a data atual!", DateEdit_Vencimento);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::OKClick(ui::Component*) {
    // Run again because OK can be reached without the focus having left the date edits. Each check
    // that can abort comes before confirmado_ is set, so a refused entry is never returned.
    DateEdit_VencimentoOriginalExit(DateEdit_VencimentoOriginal);
    DateEdit_VencimentoExit(DateEdit_Vencimento);
    const auto valor = liquidacao::LeValor(Edit_Valor->Text());
    if (!valor || *valor <= 0) ErroNoCampo("Valor do cheque inválido !", Edit_Valor);
    cheque_.banco = std::atoll(core::Trim(Edit_Banco->Text()).c_str());
    cheque_.agencia = core::Trim(Edit_Agencia->Text());
    cheque_.conta = core::Trim(Edit_Conta->Text());
    cheque_.numero = core::Trim(Edit_Cheque->Text());
    cheque_.codigoBarra = core::Trim(Edit_CodigoBarra->Text());
    cheque_.portador = core::Trim(Edit_Portador->Text());
    Edit_EspecieExit(Edit_Especie);
    // Rounded to cents here because the cheque list adds these values up without rounding the sum.
    cheque_.valor = core::RoundDecimal(*valor, 2);
    // Emptied first, so that clearing a date edit also removes the date a changed cheque had.
    cheque_.vencimentoOriginal.reset();
    cheque_.vencimento.reset();
    // Drops the time of day: 45000.75 is stored as 45000.
    if (!DateEdit_VencimentoOriginal->IsEmpty()) cheque_.vencimentoOriginal = std::floor(DateEdit_VencimentoOriginal->Date());
    if (!DateEdit_Vencimento->IsEmpty()) cheque_.vencimento = std::floor(DateEdit_Vencimento->Date());
    confirmado_ = true;
    SetModalResult(ui::mrOk);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::b_novoClick(ui::Component* Sender) {
    if (!b_novo->Enabled()) return;
    // A refused entry leaves by exception, so the request for another cheque is recorded only
    // after a valid one. The caller acts on it once the window has closed and this cheque is
    // saved.
    OKClick(Sender);
    outro_ = true;
}
