#pragma once
// The returns occurrence bulletins (KORVA_VEN.BOLETIM_OCORRENCIA_DEV) a customer's return
// invoice takes in, in the header's "Boletim Ocorrência" group. Linking marks the bulletin as
// the invoice's at once, the first one bringing its customer and the emission date, and adds
// its goods value to the products and the total; unlinking takes the value off again. A
// bulletin of an order paid by card makes the return a refund ("Reembolso"), locked.
#include <cstdint>
#include <functional>

#include "platform/core/Currency.h"
#include "purchasing/invoice/BoletinsNota.form.h"

// What the invoice form hands the group.
struct TContextoBoletinsNota {
    db::Query* cabecalho = nullptr;         // the invoice header (the form's MainTable)
    db::DataSource* dsCabecalho = nullptr;  // for the financial rule
    std::function<void()> gravaCabecalho;   // the base editor's Grava
    const bool* atualizaBoletim = nullptr;  // the form's v_atualiza_boletim
    std::function<void()> saiDoCliente;     // the customer edit's exit (the party looked up)
    // The products-value edit and the services-value edit: a bulletin chosen while the first
    // has the focus moves it to the second, so the products' exit does not run over the value
    // the bulletin brings.
    ui::WinControl* valorProdutos = nullptr;
    ui::WinControl* valorServicos = nullptr;
    // The closing steps: the invoice's value and weight from its items, its total, and the
    // items read again.
    std::function<void()> atualizaValores;
};

class TBoletinsNota : public TBoletinsNota_Componentes {
    friend struct TBoletinsNota_Componentes;

public:
    TBoletinsNota(ui::Component* dono, ui::WinControl* bloco, TContextoBoletinsNota contexto);

    // The group shown for a category asking for bulletins; the rule only when the invoice's
    // entry date is on or after the new financial return's start.
    void MostraGrupo(bool boletins);
    // The bulletins read again for the header's invoice, and the rule's state by them.
    void Abre();

    void SpeedButton8Click(ui::Component* Sender);
    void SpeedButton9Click(ui::Component* Sender);
    // One bulletin's value (and, for the first, customer and date) into the header.
    void PreencherDados(std::int64_t BO, bool Adiciona);
    // Some bulletin linked to the invoice belongs to an order paid by card.
    static bool PossuiBOPedidoCartao(std::int64_t notaEntrada);
    static bool UtilizaNovaDevolucaoFinanceira(db::Field* dataEntrada);
    // A bulletin's goods value (0 without items).
    static core::Currency ValorBoletim(std::int64_t BO);

private:
    TContextoBoletinsNota contexto_;
    db::Field* Cabecalho(const char* nome) const { return contexto_.cabecalho->FieldByName(nome); }
    std::int64_t Chave() const { return Cabecalho("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(); }
    bool Atualiza() const { return contexto_.atualizaBoletim && *contexto_.atualizaBoletim; }
    void EmEdicao();
    void Liga(const std::vector<std::string>& sql, std::int64_t BO, bool liga);
    void AjustaRegra();
};
