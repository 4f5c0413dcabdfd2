#pragma once
// The item form's differential rate on its ICMS tab ("DIF (+)", the released base) and its
// relieved ICMS, as a class of their own (the DIFAL tab is DifalItem.h). The controls stay on
// the item form, which hands them over, with the item, the header and what the switchboard
// read last of the ICMS code, in TContextoDifalDesoneracaoItem.
#include <cstdint>
#include <functional>
#include <string>

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class Component;
class DBCheckBox;
class DBEdit;
}  // namespace ui

// What the switchboard read of the item's ICMS code (the form's V_ fields).
struct TIcmsLidoItem {
    std::string situacao;     // V_CodigoSituacaoTributaria
    int tipoTributacao = -1;  // V_CodigoTipoTributacao
    int diferimento = 0;      // V_Diferimento
    int tipoReducao = 0;      // V_CodigoTipoReducao
};

// What the item form hands its differential rate and relieved ICMS.
struct TContextoDifalDesoneracaoItem {
    std::function<db::Query*()> item;    // the item row the form edits (set after it is made)
    db::Query* notaEntrada = nullptr;    // the invoice header
    std::function<bool()> itemEmEdicao;  // the item row is being edited or inserted
    std::function<void(ui::Component*)> valorUnitario;  // the form's unit cost again
    std::function<std::string()> formaCalculoDifal;     // the item's DIFAL form (the DIFAL tab's)
    std::function<TIcmsLidoItem()> icmsLido;
    ui::DBCheckBox* cbxDifAliquota = nullptr;    // "DIF (+)"
    ui::DBCheckBox* CKLIBERABASEDIF = nullptr;   // the differential base released
    ui::DBEdit* DBEditBASEDIFERENCIAL = nullptr;
};

class TDifalDesoneracaoItem {
public:
    explicit TDifalDesoneracaoItem(TContextoDifalDesoneracaoItem contexto);

    // The DIFAL and retention figures shown as money and rates.
    void FormataDifalPrevidencia();
    // The differential rate: its base and value by the item's DIFAL form (CalculaValorDifal is
    // the same computation under the name the invoice form calls).
    void CalculaValorDifal();
    void CalculaDiferencialAliquota();
    void RecalculaDiferencialAliquota();
    void RecalculaDifal();
    void AtualizaPercentualDiferencial();
    // "DIF (+)" ticked by itself when the company asks for it and the item has a differential.
    void MarcaDiferencialAliquota();
    void cbxDifAliquotaClick(ui::Component* Sender);
    void DBEdit45Exit(ui::Component* Sender);
    void DBEditBASEDIFERENCIALExit(ui::Component* Sender);
    void CKLIBERABASEDIFClick(ui::Component* Sender);

    void CalculaValorDesoneracao();
    // The relieved ICMS, its reason and adjustment code by the installation's billing method,
    // the invoice's SUFRAMA and public body and the company's benefits.
    void CalculaDesoneracaoICMS();
    bool PossuiBeneficioICMS(const std::string& situacao, std::int64_t empresa);
    std::string BuscaCodigoAjusteDesoneracao(const std::string& uf, std::int64_t categoria);
    int ExigeBeneficioFiscalICMS(std::int64_t empresa);

private:
    TContextoDifalDesoneracaoItem c_;
    db::Query* MainTable() const { return c_.item ? c_.item() : nullptr; }
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
    bool ItemEmEdicao() const { return c_.itemEmEdicao && c_.itemEmEdicao(); }
    // The invoice is open (not C, F, O or R) and the item is being edited.
    bool DifalEditavel() const;
};
