#pragma once
// The tribute and payment-code fields of the modality window: the INSS payment code of the
// tribute pages (Itaú, Bradesco CNAB 240, Sofisa, Banrisul, Sicoob, and HSBC's account page),
// the Unibanco GPS code and document type chosen from SQL_TipoDocUnb, and the Citibank branch
// chosen from and shown by SQL_FilialCitiBank.
//
// TCamposTributos is the window's side: the two lists, the lookups the rules ask the window
// for, the edits' exits and the search buttons, over what the window hands it in
// TContextoCamposTributos.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "payables/modality/RegrasModalidade.h"

namespace db {
class Query;
}  // namespace db
namespace ui {
class Component;
class Label;
}  // namespace ui

namespace modalidade {

// The INSS payment-code edits: which are, and leaving one (`hsbc`: the account page's edit,
// which shows no message and keeps the key of a code that is not found).
bool EditCodigoInss(std::string_view edit);
void SaidaCodigoInss(TAlvoRegras& a, bool hsbc);

// The Citibank branch's label follows CODIGO_FILIAL (empty for a code not in the list).
void SaidaFilialCitiBank(TAlvoRegras& a);

// What the modality window hands its tribute fields.
struct TContextoCamposTributos {
    TAlvoRegras* janela = nullptr;  // the line and the labels as the rules see them
    std::function<db::Query*()> linhas;                          // the window's MainTable, on the line
    std::function<ui::Component*(std::string_view)> componente;  // the window's component by name
    std::function<ui::Label*()> rotuloFilial;                    // the Citibank branch's name
};

class TCamposTributos {
public:
    // Builds the two lists from their statements.
    explicit TCamposTributos(TContextoCamposTributos contexto);

    // The lists the searches show: the GPS payment codes of the Unibanco tribute page and
    // the Citibank branches.
    const std::string& SqlTipoDocUnb() const { return SQL_TipoDocUnb; }
    const std::string& SqlFilialCitiBank() const { return SQL_FilialCitiBank; }

    // The INSS parameter's key and description for a payment code; nullopt when not found.
    std::optional<std::pair<std::string, std::string>> ParametroInss(const std::string& codigo);
    // A Citibank branch's name; nullopt when the code is not in the list.
    std::optional<std::string> FilialCitiBank(const std::string& codigo);
    void FilialCitiBankExit();

    void CodigoInssExit(ui::Component* Sender);
    void FilialCitiBankExit(ui::Component* Sender);
    // The search buttons: the INSS payment codes by description, the GPS codes and document
    // types and the Citibank branches from the lists.
    void PesquisaClick(ui::Component* Sender);

private:
    TContextoCamposTributos contexto_;
    std::string SQL_TipoDocUnb;
    std::string SQL_FilialCitiBank;
};

}  // namespace modalidade
