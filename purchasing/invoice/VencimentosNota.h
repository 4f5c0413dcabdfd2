#pragma once
// The due dates of the invoice form's page "Fin&anceiro" as a class of their own: the
// invoice's titles (Q_Titulo_Pagar, made here), adding the titles of what is left (the
// carrier's instalments, or one title through the payables windows), changing and deleting a
// title, and the buttons a title allows. The steps without a window are TitulosNota.h's. The
// grid, buttons and menu stay on the invoice form, which hands them over, with the header and
// what the steps ask of it, in TContextoVencimentosNota.
#include <cstdint>
#include <functional>
#include <string>

namespace compras {
struct TPlanoFrete;
}  // namespace compras
namespace db {
class DataSet;
class DataSource;
class Field;
class Query;
}  // namespace db
namespace titulos {
struct TContextoTituloPagar;
}  // namespace titulos
namespace ui {
class Component;
class DBGrid;
class MenuItem;
class SpeedButton;
}  // namespace ui

// What the invoice form hands its due dates.
struct TContextoVencimentosNota {
    ui::Component* dono = nullptr;          // the owner of the titles' query and its source
    std::function<db::Query*()> cabecalho;  // the form's MainTable, on the invoice header
    // The form's MainTable put back on the list's header after the payables windows.
    std::function<void()> retomaCabecalho;
    std::function<bool()> aprovacaoTituloPagar;       // the list approves payable titles
    std::function<int()> creditoIcmsAtivoPermanente;  // the form's v_credito_icms_ativo_permanente
    std::string* flag = nullptr;                      // the form's flag: "Adiciona" or "Modifica"
    std::function<void()> verificaDivergenciaRateioItem;
    std::function<bool()> emEdicao;        // the header is being edited or inserted
    std::function<void()> grava;           // the header saved (the form's Grava)
    std::function<void()> detalheGravado;  // the form's nao_gravou_detalhe cleared
    std::function<void()> habilitaDesabilitaCampos;
    ui::DBGrid* grd_Titulo_Pagar = nullptr;
    ui::SpeedButton* b_add_vencimento = nullptr;
    ui::SpeedButton* b_modifica_vencimento = nullptr;
    ui::SpeedButton* b_exclui_vencimento = nullptr;
    ui::MenuItem* Modifica2 = nullptr;
    ui::MenuItem* Exclui2 = nullptr;
};

class TVencimentosNota {
public:
    explicit TVencimentosNota(TContextoVencimentosNota contexto);

    db::Query* Q_Titulo_Pagar = nullptr;
    db::DataSource* DS_Titulo_Pagar = nullptr;
    // "S" when the title being added took the suggested due date.
    std::string InsereDataVencimentoTitulo;

    void AbreTitulosNota();
    // Adds the titles of what the invoice still has to cover: the carrier's instalments, or
    // one title completed in the payables windows.
    void b_add_vencimentoClick(ui::Component* Sender);
    void b_modifica_vencimentoClick(ui::Component* Sender);
    void b_exclui_vencimentoClick(ui::Component* Sender);
    void Q_Titulo_PagarAfterOpen(db::DataSet* DataSet);
    void Q_Titulo_PagarAfterScroll(db::DataSet* DataSet);
    std::string SugereVencimento();
    // True when every withheld tax that makes a title has its title settings; else the warning.
    bool Valida_GeracaoTitPagar_ImpostosRetidos(std::int64_t sequencialNotaEntrada);

private:
    TContextoVencimentosNota c_;
    db::Field* Campo(const char* nome) const;
    titulos::TContextoTituloPagar ContextoPagaveis() const;
    void ParcelasAutomaticas(const compras::TPlanoFrete& plano, std::int64_t credor, std::int64_t local, double aPagar);
    void TituloPeloPagaveis(std::int64_t credor, std::int64_t local, double aPagar);
};
