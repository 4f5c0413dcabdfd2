#pragma once
// The serial barcode reader of the modality window: the port opened at each showing with the
// station's settings (KORVA_PCP.PARAMETRO_BALANCA, per company and workstation), one read a
// line ended by CR LF, put into the barcode edit of the paying bank's page in use; the
// lights' labels say whether the reader is connected, and "&Leitor" sets the port up for as
// long as the window stays open. The port, its reader and the lights are made by TLeitorCodBar
// and owned by the window, which hands it what it needs in TContextoLeitorCodBar.
#include <functional>
#include <string>
#include <string_view>

namespace db {
class Query;
}  // namespace db
namespace ui {
class ComDataPacket;
class ComPort;
class Component;
class SpeedButton;
}  // namespace ui

namespace modalidade {

class TAlvoRegras;

// What the modality window hands its barcode reader.
struct TContextoLeitorCodBar {
    ui::Component* dono = nullptr;  // the window: owner of the port, its reader and the lights
    TAlvoRegras* janela = nullptr;  // the line, the labels and the edits as the rules see them
    std::function<db::Query*()> parametros;  // the station's settings (Q_ParametroPerifericos)
    std::function<ui::SpeedButton*()> botao;  // "&Leitor"
    std::function<db::Query*()> linhas;       // the window's MainTable, on the line
    std::function<int()> banco;               // the line's paying bank
    std::function<std::string()> leiaute;     // the paying bank's remittance layout
    std::function<ui::Component*(std::string_view)> componente;  // the window's component by name
    std::function<void()> componentesNovos;   // the window's lookup by name made afresh
};

class TLeitorCodBar {
public:
    explicit TLeitorCodBar(TContextoLeitorCodBar contexto);

    // The port with its design settings, its reader and each page's light, made once with the
    // window; "&Leitor" set to the port's set-up.
    void Cria();
    // At each showing: the port opened again with the station's row, when it has one.
    void Conecta();
    // One read, into the paying bank's barcode edit (the bills page's for form "11").
    void Pacote(ui::Component* Sender, const std::string& pacote);
    void B_LeitorClick(ui::Component* Sender);

    ui::ComPort* Porta() const { return ComPortLeitor; }
    ui::ComDataPacket* Leitor() const { return ComDataPacketLeitor; }

private:
    TContextoLeitorCodBar contexto_;
    ui::ComPort* ComPortLeitor = nullptr;
    ui::ComDataPacket* ComDataPacketLeitor = nullptr;
};

}  // namespace modalidade
