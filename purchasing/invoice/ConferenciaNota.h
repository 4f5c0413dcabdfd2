#pragma once
// The invoice form's close and reopen command as a class of its own: the closing evaluation,
// the write-off of divergences (directly or through the workflow, whose pending request locks
// the form), the payment protocol and the items' cost distribution checked before payable
// titles. The checks and the database's steps are FechamentoNota.h's. The buttons, menus,
// panels and queries stay on the invoice form, which hands them over, with the header, its
// save and the flags the save reads, in TContextoConferenciaNota.
#include <cstdint>
#include <functional>
#include <string>

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Button;
class Component;
class MenuItem;
class PageControl;
class Panel;
class SpeedButton;
class TabSheet;
}  // namespace ui
class TBoletinsNota;
class TChaveSefazNota;
class TConferenciaPaginas;
class TF_Consulta_Divergencia_Detalhe_Novo;

// What the invoice form hands its close and reopen command.
struct TContextoConferenciaNota {
    ui::Component* dono = nullptr;          // the owner of the command's dialogs
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    std::function<bool()> emEdicao;         // the header is being edited or inserted
    std::function<bool()> emInsercao;       // the header is being inserted
    std::function<void()> grava;            // the header saved (the form's Grava)
    std::function<void()> reabreParametros;
    std::function<void(std::int64_t)> geraTributacaoItens;
    std::function<void(bool)> ativaDesativaTela;
    std::function<void()> configuraCampoPessoa;
    std::function<void()> configuraTransporte;
    std::function<void()> atualizaDadosCustoMedioUnitario;
    std::function<void()> abreItens;
    // The financial page shown: its titles read again and the due-date buttons by them.
    std::function<void()> reabreFinanceiro;
    std::function<TBoletinsNota*()> boletins;
    TConferenciaPaginas* paginas = nullptr;  // the conference page's own pages
    TChaveSefazNota* chaveSefaz = nullptr;
    TF_Consulta_Divergencia_Detalhe_Novo* divergencia = nullptr;  // the form's F_Divergencia
    // The form's flags the next save reads: the reclassification's operation and its web
    // hook, a reopen's marks waiting for the save's transaction; and what an import reads.
    std::string* tipoOperacao = nullptr;
    std::string* enviaWebHooks = nullptr;
    bool* marcasReabertura = nullptr;
    bool* encontrouDivergencia = nullptr;
    ui::SpeedButton* b_conferir_nota = nullptr;
    ui::SpeedButton* btnProtocolo = nullptr;
    ui::Button* b_baixar = nullptr;
    ui::Button* b_reabrir = nullptr;
    ui::MenuItem* FecharNota1 = nullptr;
    ui::MenuItem* BaixarDivergncias1 = nullptr;
    ui::MenuItem* ReabrirDivergncias1 = nullptr;
    ui::Panel* Panel1 = nullptr;
    ui::Panel* Panel36 = nullptr;
    ui::Panel* pnlWorkflow = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet* TabSheetItens = nullptr;
    ui::TabSheet* TabSheetCusto = nullptr;
    db::Query* Q_Divergencias = nullptr;
    db::Query* Q_PermissaoBaixarDivergencias = nullptr;
    db::Query* qryWorkflow = nullptr;
    db::Query* Q_Item_Entrada = nullptr;
};

class TConferenciaNota {
public:
    explicit TConferenciaNota(TContextoConferenciaNota contexto);

    // Closes ("&Fechar Nota") or reopens the invoice, then saves it.
    void b_conferir_notaClick(ui::Component* Sender);
    // The closing evaluation: the database's validation gives D, V or F.
    void Verifica_Divergencia();
    // The write-off of the divergences: directly with a reason, or a workflow request.
    void b_baixarClick(ui::Component* Sender);
    // The workflow's refusal of mandatory divergences, then its request with a reason.
    void verificaAdvertencia();
    void verificaAdvertenciaObrigatoria();
    // Where write-offs go through the workflow, a pending or endorsed request locks the form
    // and a rejected one (or none) unlocks it; an approved one changes nothing.
    void verificaWorkflow();
    void b_reabrirClick(ui::Component* Sender);
    // The payment protocol of the invoice's titles, in the preview.
    void btnProtocoloClick(ui::Component* Sender);
    // Before payable titles: the items whose cost distribution does not add up to what they
    // cost are named and the command ends (where the category distributes per item, or the
    // item is of direct application).
    void verificaDivergenciaRateioItem();
    // The current item's distribution differs, in cents, from its cost.
    bool ItemComDivergenciaRateio();

private:
    TContextoConferenciaNota c_;
    bool travadoWorkflow_ = false;  // the workflow's lock is on (unlocking gives back only it)
    db::Field* Campo(const char* nome) const;
};
