#pragma once
// The invoice form's check of a hand-typed NF-e key at the tax authority, as a class of its
// own: the panel beside the key, the XML store's answer and the document manager's DF-e
// synchronisation. The check itself is recebidos::VerificacaoChaveSefaz; this class shows what
// it found and keeps ErroChaveAcessoSefaz, which the header save reads. The panel's controls
// stay on the invoice form, which hands them over with the header in TContextoChaveSefazNota.
#include <functional>
#include <memory>
#include <string>

namespace db {
class Field;
class Query;
}  // namespace db
namespace edoc {
class TManagerEdoc;
}  // namespace edoc
namespace recebidos {
struct ArmazemXml;
class VerificacaoChaveSefaz;
}  // namespace recebidos
namespace ui {
class Component;
class DBEdit;
class Label;
class Panel;
class SpeedButton;
class Timer;
}  // namespace ui

// What the invoice form hands its key check.
struct TContextoChaveSefazNota {
    db::Query* cabecalho = nullptr;  // the invoice header (the form's MainTable)
    // The form's auxT: 0 while the invoice is typed (a loaded or imported one is not checked).
    std::function<int()> auxT;
    ui::DBEdit* DBEdit_ChaveAcessoNFe = nullptr;
    ui::Panel* PnConsultaChaveAcesso = nullptr;
    ui::SpeedButton* SBConsultaSEFAZ = nullptr;
    ui::SpeedButton* SBSinconizaSEFAZ = nullptr;
    ui::SpeedButton* SBResultadoSefazOk = nullptr;
    ui::SpeedButton* SBResultadoSefazErro = nullptr;
    ui::Label* LblResultadoSefaz = nullptr;
    ui::Timer* TimerSefaz = nullptr;
};

class TChaveSefazNota {
public:
    explicit TChaveSefazNota(TContextoChaveSefazNota contexto);
    ~TChaveSefazNota();

    // The panel is shown, and its timer runs, for a new hand-typed model 55 invoice of a
    // company that checks keys.
    void ExibeConsultaChaveSefaz();
    bool ConsultaChaveAcessoSefazAtiva();
    // The XML store asked for the header's key; unknown, the manager synchronises once.
    void ConsultaNotaDestinadaSefaz();
    // The DF-e synchronisation request, then the store again.
    void SolicitaDFe();
    void DBEdit_ChaveAcessoNFeExit(ui::Component* Sender);
    void SBConsultaSEFAZClick(ui::Component* Sender);
    void SBSinconizaSEFAZClick(ui::Component* Sender);
    void TimerSefazTimer(ui::Component* Sender);

    // What the check found of the key ("N": nothing against it), which the header save reads.
    std::string ErroChaveAcessoSefaz = "N";
    // 1 once a synchronisation was asked for the key being checked.
    int SincronizaSefaz = 0;
    // The key checked last: leaving the edit without a change checks nothing.
    std::string v_ChaveAcessoNfe;
    // Where the store is (the installation's settings; tests point it at their fake) and the
    // connection to the document manager the check posts through.
    std::function<recebidos::ArmazemXml()> ArmazemSefaz;
    edoc::TManagerEdoc& GerenciadorSefaz();

private:
    TContextoChaveSefazNota c_;
    std::unique_ptr<edoc::TManagerEdoc> gerenciadorSefaz_;
    db::Field* Campo(const char* nome) const;
    // One step of the key check with the panel, its error box and the timer handled.
    void VerificaChaveSefaz(const std::function<void(recebidos::VerificacaoChaveSefaz&)>& passo);
};
