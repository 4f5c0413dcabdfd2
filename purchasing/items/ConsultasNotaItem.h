#pragma once
// What the item form answers the invoice form and its own saves, as a class of its own: the
// invoice's discount field against the items' own discounts, the warehouse of the invoice's
// physical reception, an asset by its code, a material's situation, the item's CIAP
// instalments removed. The item form hands it the header, the item and the controls it reads
// or opens in TContextoConsultasNotaItem.
#include <cstdint>
#include <functional>
#include <string>

namespace db {
class Field;
class Query;
}  // namespace db
namespace ui {
class DBEdit;
class DBText;
}  // namespace ui

// What the item form hands its lookups.
struct TContextoConsultasNotaItem {
    db::Query* notaEntrada = nullptr;   // the invoice header
    std::function<db::Query*()> item;   // the item row the form edits (set after it is made)
    ui::DBEdit* edtDescontos = nullptr;  // the invoice's DESCONTOS edit, which the items' discounts lock
    // The item's warehouse edit and its name, quoted by the reception's divergence.
    ui::DBEdit* almoxarifado = nullptr;
    ui::DBText* nomeAlmoxarifado = nullptr;
    // 'B' blocked, 'D' released, empty for a material that does not exist.
    std::function<void(std::int64_t, std::string&)> situacaoMaterial;
};

class TConsultasNotaItem {
public:
    explicit TConsultasNotaItem(TContextoConsultasNotaItem contexto);

    // ("S" writes it, the item's discount, the item left out of the sum or 0): the invoice's
    // discount edit open only while the items carry no discount of their own.
    void configurarCampoDesconto(const std::string& grava, double descontoItem, std::int64_t sequencialItem);
    // True, or the divergence from the physical reception's warehouse said and a silent abort.
    bool ValidaNotaAlmoxarifado();
    // The asset of that company and code, 0 when there is none.
    std::int64_t BuscaIdBem(std::int64_t codigoEmpresa, std::int64_t codigoBem);
    // The material's situation ('B' blocked), empty when the material does not exist.
    std::string BuscaSituacaoMaterial(std::int64_t codigoMaterial);
    // The item's CIAP instalments removed (in a block that commits).
    void excluirCiapItem(std::int64_t sequencialItemEntrada);

private:
    TContextoConsultasNotaItem c_;
    db::Field* Item(const char* nome) const;
    db::Field* Nota(const char* nome) const;
};
