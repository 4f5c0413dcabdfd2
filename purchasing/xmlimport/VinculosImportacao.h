#pragma once
// The import window's boxes for what the entry category asks the invoice to be tied to: the
// return bulletins of the issuer's customer (and the return's financial rule, where the new
// return rule is in force), the cattle purchase orders, or one open instalment of an expense
// contract of the issuer. The save reads them (`Preenche`) and refuses what the category
// asks and the boxes lack.
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/DateTime.h"
#include "purchasing/xmlimport/GravaImportacao.h"
#include "purchasing/xmlimport/VinculosImportacao.form.h"

// What the window hands the boxes.
struct TContextoVinculosImportacao {
    std::function<std::int64_t()> empresa;
    std::function<std::int64_t()> entidade;    // the issuer's entity
    std::function<std::int64_t()> fornecedor;  // the issuer's supplier code (0: none)
    std::function<std::optional<core::TDateTime>()> dataEntrada;
};

class TVinculosImportacao : public TVinculosImportacao_Componentes {
    friend struct TVinculosImportacao_Componentes;

public:
    TVinculosImportacao(ui::Component* dono, ui::WinControl* bloco, TContextoVinculosImportacao contexto);

    // The box the category asks for; the purchase orders' box only for an NF-e of a category
    // asking for none of them (`ordemCompra` says whether it shows).
    void ConfiguraGruposCategoria(std::int64_t categoria, bool nfe, bool& ordemCompra);
    // Every link and flag cleared, as a new category starts them over.
    void LimpaDadosCategoria();
    // The links into what the save reads.
    void Preenche(xmlimport::DadosImportacao& d) const;
    // A refund the save decided: the rule fixed and locked.
    void ReembolsoFixado();

    void btnAdicionaBOClick(ui::Component* Sender);
    void btnExcluiBOClick(ui::Component* Sender);
    void btnAdicionaOcAnimaisClick(ui::Component* Sender);
    void btnExcluiOcAnimaisClick(ui::Component* Sender);
    void btnContratoClick(ui::Component* Sender);
    void edtContratoExit(ui::Component* Sender);
    void edtContratoKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void btnParcelaClick(ui::Component* Sender);
    void edtParcelaExit(ui::Component* Sender);
    void edtParcelaKeyDown(ui::Component* Sender, ui::Word& Key, ui::ShiftState Shift);
    void edtDataVencimentoExit(ui::Component* Sender);

    bool solicita_boletim_ocorrencia = false, contrato_despesa = false, ordem_compra_animais = false;
    // The instalment chosen: its title and number.
    std::int64_t SeqTituloPagar = 0;
    std::string NumeroTitulo;

private:
    std::int64_t ContratoDigitado() const;
    void LimpaContrato();
    TContextoVinculosImportacao contexto_;
};
