#pragma once
// The options of the modality window's bank tabs: the layout type of a barcode entry, the
// FGTS flag, the Bradesco DOC/TED choices, the HSBC and DDA account types, and the small
// defaults the window puts in after the beneficiary's name, the HSBC CNPJ/CPF and the Bradesco
// balance-enquiry time. The choices stay on the window, which hands them over with the line in
// TContextoOpcoesModalidade.
#include <functional>
#include <utility>

namespace db {
class Query;
}  // namespace db
namespace ui {
class Component;
class DBRadioGroup;
}  // namespace ui

namespace modalidade {

class TAlvoRegras;

// What the modality window hands its options.
struct TContextoOpcoesModalidade {
    TAlvoRegras* janela = nullptr;  // the line, the labels, the boleto grid and the bills mode
    std::function<db::Query*()> linhas;                 // the window's MainTable, on the line
    std::function<void()> regrasModalidadeBanco;        // the tab laid out again
    // The Bradesco DOC/TED page's choices and the DDA page's document type.
    std::function<ui::DBRadioGroup*()> tipoDocTed, finalidadeDoc, finalidadeDocCurta, tipoContaDoc,
        tipoDocumentoDDA;
};

class TOpcoesModalidade {
public:
    explicit TOpcoesModalidade(TContextoOpcoesModalidade contexto) : contexto_(std::move(contexto)) {}

    // A boleto page's layout choice names what is typed and rebuilds the grid; a bills page's
    // switches its entry mode.
    void TipoLayoutClick(ui::Component* Sender);
    // The FGTS flag of a line in edit: a new line's contributor type, the tab laid out again.
    void FgtsClick(ui::Component* Sender);
    void TipoDocTedClick(ui::Component* Sender);
    void TipoDocTedExit(ui::Component* Sender);
    void FinalidadeDocExit(ui::Component* Sender);
    void TipoContaHSBCExit(ui::Component* Sender);
    void FavorecidoNomeExit(ui::Component* Sender);
    void CnpjHSBCExit(ui::Component* Sender);
    void HoraConsultaSaldoExit(ui::Component* Sender);
    // The DDA page's account type left: a document type, the first, when none is chosen.
    void TipoContaDDAExit(ui::Component* Sender);

private:
    TContextoOpcoesModalidade contexto_;
};

}  // namespace modalidade
