/*
 * Links a serial barcode reader to the modality window and puts each read into the barcode edit of
 * the paying bank's page. Cria must run first, because it makes the port that Conecta and
 * B_LeitorClick work on and hooks the events. Conecta then closes the port, applies the station's
 * row and opens it again. From there each packet arrives at Pacote, which finds the target edit in
 * a fixed table by bank, layout and form. The port keeps its settings between calls, so a value
 * the row lacks or gives wrongly can leave the earlier one in force.
 */
#include "payables/modality/LeitorCodBar.h"

#include <exception>
#include <string_view>
#include <utility>

#include "payables/modality/RegrasModalidade.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Serial.h"
#include "platform/ui/StdCtrls.h"
#include "shell/GlobalSessao.h"

namespace {

// Where a read goes, by paying bank: the bills page's barcode for form "11", else the
// boleto page's. Bradesco's pages follow the layout.
struct TDestinoLeitura {
    int banco;
    int cnab240;  // -1 any layout
    const char* tributo;
    const char* boleto;
};
// Pacote takes the first row that fits, so rows of the same bank must exclude each other by
// layout, as the two of 237 do. A bank without a row gets the message at the end of Pacote.
constexpr TDestinoLeitura kDestinos[] = {
    {1, -1, "edtCodBarBB", "edtCodBarBB"},
    {33, -1, "edtCodBarraSantanderCtaTriComCodigoBarra", "edtCodBarSantander"},
    {41, -1, "EdtCodBarraBanrisulCtaTriComCodigoBarra", "edtBanrisulCodBarraTT"},
    {237, 1, "edtCodBarraBradescoCtaTriComCodigoBarra", "edtCodBarBradesco"},
    {237, 0, "ed_Codigo_Barra", "ed_Codigo_Barra"},
    {341, -1, "edtCodBarItau", "edtCodBarItau"},
    {356, -1, "edtCodBarReal", "edtCodBarReal"},
    {399, -1, "edtCodBarHSBC", "edtCodBarHSBC"},
    {409, -1, "edtCodBarUnb", "edtCodBarUnb"},
    {422, -1, "edtSafraCodBarraTT", "edtSafraCodBarraTT"},
    {637, -1, "EdtCodBarraSofisaCtaTriComCodigoBarra", "edtSofisaCodBarraTT"},
    {745, -1, "edtCodBarCtb", "edtCodBarCtb"},
    {756, -1, "EdtCodBarraSicoobCtaTriComCodigoBarra", "EdtCodBarraSicoob"},
};

// Each page's light and the label it writes (several pages share one).
struct TLuz {
    const char* luz;
    const char* rotulo;
};
constexpr TLuz kLuzes[] = {
    {"ComLed1", "lblCodBarBrd"},          {"ComLed2", "lblCodBarHSBC"},         {"ComLed3", "lblCodBarBrasil"},
    {"ComLed4", "lblCodBarraReal"},       {"ComLed5", "lblCodBarraUnb"},        {"ComLed6", "lblCodBarraCtb"},
    {"ComLed7", "lblCodBarraItau"},       {"ComLed8", "lblCodBarraSantander"},  {"ComLed9", "lblCodBarraItau"},
    {"ComLed10", "lblCodBarraItau"},      {"ComLed11", "lblCodBarraItau"},      {"ComLed12", "lblCodBarBrd"},
    {"ComLed13", "lblCodBarBrd"},         {"ComLed14", "lblCodBarBrd"},         {"ComLedSicoob", "LblCodBarSicoob"},
    {"ComLedCtoSicoob", "LblCodBarCtoSicoob"},
};

}  // namespace

modalidade::TLeitorCodBar::TLeitorCodBar(TContextoLeitorCodBar contexto) : contexto_(std::move(contexto)) {}

void modalidade::TLeitorCodBar::Cria() {
    ui::Component* dono = contexto_.dono;
    // The design settings; the station's row replaces what it names.
    ComPortLeitor = new ui::ComPort(dono);
    ComPortLeitor->SetName("ComPortLeitor");
    ComPortLeitor->SetPort("COM2");
    ComPortLeitor->SetBaudRate(9600);
    ComPortLeitor->SetDataBits(8);
    ComPortLeitor->SetStopBits(ui::TStopBits::sbOneStopBit);
    ComPortLeitor->SetParity(ui::TParityBits::prNone);
    ComPortLeitor->SetFlowControl(ui::TFlowControl::fcHardware);
    ComDataPacketLeitor = new ui::ComDataPacket(dono);
    ComDataPacketLeitor->SetName("ComDataPacketLeitor");
    ComDataPacketLeitor->SetComPort(ComPortLeitor);
    // The handlers set here hold this object's address, so it must stay in place for as long as
    // the window's components can fire events.
    ComDataPacketLeitor->OnPacket = [this](ui::Component* s, const std::string& p) { Pacote(s, p); };
    for (const TLuz& l : kLuzes) {
        auto* luz = new ui::ComLed(dono);
        luz->SetName(l.luz);
        luz->SetComPort(ComPortLeitor);
        // Captured by value below, so each light keeps writing to its own label after the loop has
        // moved on.
        const std::string rotulo = l.rotulo;
        luz->OnChange = [this, rotulo](ui::Component*, bool ligado) {
            contexto_.janela->Legenda(rotulo, ligado ? "Leitor CodBar ativado" : "Leitor CodBar desativado");
        };
    }
    // Called once the port, its reader and the lights exist, so that the rebuilt lookup by name
    // includes them.
    contexto_.componentesNovos();
    contexto_.botao()->OnClick = [this](ui::Component* s) { B_LeitorClick(s); };
}

void modalidade::TLeitorCodBar::Conecta() {
    db::Query* Q_ParametroPerifericos = contexto_.parametros();
    try {
        // Closed before anything is read: the settings change on a closed port, and a station
        // without a row ends with the reader disconnected.
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        Q_ParametroPerifericos->Close();
        Q_ParametroPerifericos->ParamByName("CODIGO_EMPRESA")->SetAsInteger(EmpresaAtual().AsInteger());
        Q_ParametroPerifericos->ParamByName("ESTACAO")->SetAsString(core::UpperCase(NomeEstacao()));
        Q_ParametroPerifericos->Open();
        if (Q_ParametroPerifericos->IsEmpty()) return;
        const auto campo = [Q_ParametroPerifericos](const char* nome) { return Q_ParametroPerifericos->FieldByName(nome); };
        // Null reads as 0, a value that neither the speed list nor the data bits range accepts, so
        // the port keeps what it had.
        const auto inteiro = [&](const char* nome) { return campo(nome)->IsNull() ? 0 : int(campo(nome)->AsInteger()); };
        const auto texto = [&](const char* nome) { return campo(nome)->IsNull() ? std::string() : campo(nome)->AsString(); };
        if (!campo("PORTA_LEITOR")->IsNull()) ComPortLeitor->SetPort(core::Trim(texto("PORTA_LEITOR")));
        const int baud = inteiro("BITS_SEGUNDOS_LEITOR");
        // Only a listed speed is applied: 19200 is set, while 57600 matches nothing and leaves the
        // previous speed.
        for (int b : {2400, 4800, 9600, 14400, 19200, 38400})
            if (b == baud) ComPortLeitor->SetBaudRate(b);
        const int dados = inteiro("BITS_DADOS_LEITOR");
        if (dados >= 5 && dados <= 8) ComPortLeitor->SetDataBits(dados);
        // Read as a floating value because one and a half stop bits is a legal setting; 1 and 1.5
        // are both exact in binary, so comparing with == is reliable.
        const double parada = campo("BITS_PARADA_LEITOR")->IsNull() ? 0 : campo("BITS_PARADA_LEITOR")->AsFloat();
        ComPortLeitor->SetStopBits(parada == 1     ? ui::TStopBits::sbOneStopBit
                                   : parada == 1.5 ? ui::TStopBits::sbOne5StopBits
                                                   : ui::TStopBits::sbTwoStopBits);
        const std::string paridade = texto("PARIDADE_LEITOR");
        ComPortLeitor->SetParity(paridade == "Nenhum"  ? ui::TParityBits::prNone
                                 : paridade == "Par"   ? ui::TParityBits::prEven
                                 : paridade == "Ímpar" ? ui::TParityBits::prOdd
                                 : paridade == "Marca" ? ui::TParityBits::prMark
                                                       : ui::TParityBits::prSpace);
        const std::string fluxo = texto("CONTROLE_FLUXO_LEITOR");
        // Any other text, null included, leaves the flow control as it stood.
        if (fluxo == "Nenhum") ComPortLeitor->SetFlowControl(ui::TFlowControl::fcNone);
        else if (fluxo == "Hardware") ComPortLeitor->SetFlowControl(ui::TFlowControl::fcHardware);
        else if (fluxo == "Software") ComPortLeitor->SetFlowControl(ui::TFlowControl::fcSoftware);
        ComDataPacketLeitor->SetStartString("");
        // Set before the port opens, so that the very first read is already cut at its line end.
        ComDataPacketLeitor->SetStopString("\r\n");
        ComPortLeitor->Open();
    } catch (const std::exception&) {
        // The window goes on without the reader.
        ui::MessageDlg("Problemas ao abrir conexão com o leitor de CodBar!\nVerifique as suas configurações no cadastro "
                       "de parâmetros ou no botão \"Leitor\" desta Tela!",
                       ui::mtError, {ui::mbOK}, 0);
    }
}

void modalidade::TLeitorCodBar::Pacote(ui::Component*, const std::string& pacote) {
    // Blanks around the code are dropped here, so both ways of writing it below store the bare
    // code.
    const std::string lido = core::Trim(pacote);
    TAlvoRegras& janela = *contexto_.janela;
    db::Query* MainTable = contexto_.linhas();
    // The read is dropped silently unless there is a line to receive it. A first line still being
    // inserted counts, although the query may call itself empty at that moment.
    if (!MainTable || !MainTable->Active() || (MainTable->IsEmpty() && MainTable->State() != db::DataSetState::Insert)) return;
    const int banco = contexto_.banco();
    const bool cnab240 = contexto_.leiaute() == "CNAB 240";
    for (const TDestinoLeitura& d : kDestinos) {
        // With bank 237 and layout "CNAB 240" the flag is 1, so the row with 0 is skipped; any
        // other layout text gives 0 and picks that second row. Rows with -1 ignore the flag.
        if (d.banco != banco || (d.cnab240 >= 0 && d.cnab240 != int(cnab240))) continue;
        // For bank 33, form "11" leads to edtCodBarraSantanderCtaTriComCodigoBarra and any other
        // form to edtCodBarSantander.
        const char* alvo = janela.Linha("MODALIDADE_PAGAMENTO") == "11" ? d.tributo : d.boleto;
        // A bills page's edit shows its column: the read goes into the column, which the
        // edit's exit decodes and the save stores (its text alone would be reloaded away).
        if (const auto* e = dynamic_cast<const ui::DBEdit*>(contexto_.componente(alvo)); e && e->Field() && janela.LinhaEditavel())
            janela.EscreveLinha(e->DataField(), lido);
        else
            janela.TextoControle(alvo, lido);
        return;
    }
    // Reached only when no row fits the line's bank, which includes a line whose bank is not
    // chosen yet.
    ui::MessageDlg("Atenção!\nInforme o Banco da Modalidade para Ler o Codbar!", ui::mtError, {ui::mbOK}, 0);
}

void modalidade::TLeitorCodBar::B_LeitorClick(ui::Component*) {
    // What is chosen here lasts while the window is open; the next showing reads the station's row again.
    try {
        // The dialog works on a closed port; the chosen settings take effect when it is opened
        // again below.
        if (ComPortLeitor->Connected()) ComPortLeitor->Close();
        ComPortLeitor->ShowSetupDialog();
        // Tested again because the port may already be open when the dialog returns.
        if (!ComPortLeitor->Connected()) ComPortLeitor->Open();
    } catch (const std::exception&) {
    }
}
