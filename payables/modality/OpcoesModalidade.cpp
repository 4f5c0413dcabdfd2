/*
 * Answers the clicks and exits of the modality window's option controls. The handlers keep no
 * state of their own: the context's window reads and writes the line's columns as text, and its
 * callbacks give the controls. Several put in a default where a column is empty, then move the
 * focus to a choice. The context's window and callbacks must be set before the first event, since
 * the handlers call them directly.
 */
#include "payables/modality/OpcoesModalidade.h"

#include <string>

#include "payables/modality/RegrasModalidade.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"

namespace {

// A boleto page's layout choice and the label that names what is typed.
struct TLayout {
    const char* escolha;
    const char* rotulo;
};
// The Bradesco CNAB 240 choice names its own label, as every other bank's does.
constexpr TLayout kLayouts[] = {
    {"rgTipoLayoutBB", "lblCodBarBB"},           {"rgTipoLayoutReal", "lblCodBarReal"},
    {"rgTipoLayoutUnb", "lblCodBarUnb"},         {"rgTipoLayoutCtb", "lblCodBarCtb"},
    {"rgTipoLayoutHSBC", "Label20"},             {"rgTipoLayoutItau", "lblCodBarItau"},
    {"rgTipoLayoutBradesco", "Label230"},        {"rgTipoLayoutSantander", "lblCodBarSantander"},
    {"RdGTipoLayoutSicoob", "Label296"},         {"rgpBanrisulTipoLayout", "lblBanrisulCodBarras"},
    {"rgpSafraTipoLayout", "lblSafraCodBarras"}, {"rgpSofisaTipoLayout", "lblSofisaCodBarras"},
    {"rg_Linha_Barra", "lb_Linha_Barra"},
};

}  // namespace

void modalidade::TOpcoesModalidade::TipoLayoutClick(ui::Component* Sender) {
    auto* escolha = dynamic_cast<ui::RadioGroup*>(Sender);
    if (!escolha) return;
    // The sender is told apart by its control name, so renaming a layout choice on the window
    // without changing the table would send its clicks to the entry-mode switch below.
    for (const TLayout& l : kLayouts) {
        if (escolha->Name() != l.escolha) continue;
        const int i = escolha->ItemIndex();
        // A group with nothing chosen has index -1; the label then keeps its caption instead of
        // reading outside the items, and the grid is rebuilt either way.
        if (i >= 0 && i < escolha->Items().Count()) contexto_.janela->Legenda(l.rotulo, escolha->Items()[i]);
        contexto_.janela->MontaGridCampoBoleto();
        return;
    }
    // The bills pages switch their entry mode instead.
    contexto_.janela->AlternaModoCodBar(escolha->ItemIndex() == 1 ? 'L' : 'B');
}

void modalidade::TOpcoesModalidade::FgtsClick(ui::Component*) {
    db::Query* MainTable = contexto_.linhas();
    if (!MainTable || !MainTable->Active()) return;
    const db::DataSetState s = MainTable->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    // Only an inserted line gets the type; a stored line in edit keeps its own and just has the
    // tab laid out again.
    if (s == db::DataSetState::Insert && contexto_.janela->Linha("PAGAMENTO_FGTS") == "1")
        contexto_.janela->EscreveLinha("TIPO_CONTRIBUINTE", "2");
    contexto_.regrasModalidadeBanco();
}

void modalidade::TOpcoesModalidade::TipoDocTedClick(ui::Component*) {
    // Item 1 shows finalidadeDocCurta and hides finalidadeDoc; any other index, -1 included, does
    // the reverse. TipoDocTedExit reads this visibility to decide which of the two to focus.
    const bool mesma = contexto_.tipoDocTed()->ItemIndex() == 1;
    contexto_.finalidadeDoc()->SetVisible(!mesma);
    contexto_.finalidadeDocCurta()->SetVisible(mesma);
}

void modalidade::TOpcoesModalidade::TipoDocTedExit(ui::Component*) {
    TAlvoRegras& janela = *contexto_.janela;
    // A purpose already filled in ends the step here, so the focus moves only when the default "1"
    // has just been written.
    if (!janela.Linha("FINALIDADE_DOC").empty()) return;
    janela.EscreveLinha("FINALIDADE_DOC", "1");
    ui::DBRadioGroup* rgFinalidadeDoc = contexto_.finalidadeDoc();
    ui::WinControl* alvo =
        rgFinalidadeDoc->Visible() ? static_cast<ui::WinControl*>(rgFinalidadeDoc) : contexto_.finalidadeDocCurta();
    if (alvo->CanFocus()) alvo->SetFocus();
}

void modalidade::TOpcoesModalidade::FinalidadeDocExit(ui::Component*) {
    const std::string t = contexto_.janela->Linha("TIPO_CONTA");
    if (!t.empty() && t != "1" && t != "2") return;
    contexto_.janela->EscreveLinha("TIPO_CONTA", "01");
    if (ui::DBRadioGroup* rgTipoContaDoc = contexto_.tipoContaDoc(); rgTipoContaDoc->CanFocus()) rgTipoContaDoc->SetFocus();
}

void modalidade::TOpcoesModalidade::TipoContaHSBCExit(ui::Component*) {
    if (contexto_.janela->Linha("FINALIDADE_DOC").empty()) contexto_.janela->EscreveLinha("FINALIDADE_DOC", "20");
}

void modalidade::TOpcoesModalidade::FavorecidoNomeExit(ui::Component*) {
    if (!contexto_.janela->Linha("RAZAO_SOCIAL_FAVORECIDO").empty())
        contexto_.janela->EscreveLinha("TIPO_PESSOA_FAVORECIDO", "F");
}

void modalidade::TOpcoesModalidade::CnpjHSBCExit(ui::Component*) {
    if (contexto_.janela->Linha("FINALIDADE_DOC").empty()) contexto_.janela->EscreveLinha("FINALIDADE_DOC", "20");
}

void modalidade::TOpcoesModalidade::HoraConsultaSaldoExit(ui::Component*) {
    const std::string tipo = contexto_.janela->Linha("CAMPO_LIVRE");
    // Any text other than "C" or "D", blank included, becomes "C"; the focus moves on whether or
    // not it was replaced.
    if (tipo != "C" && tipo != "D") contexto_.janela->EscreveLinha("CAMPO_LIVRE", "C");
    if (ui::DBRadioGroup* rgTipoDocTed = contexto_.tipoDocTed(); rgTipoDocTed->CanFocus()) rgTipoDocTed->SetFocus();
}

void modalidade::TOpcoesModalidade::TipoContaDDAExit(ui::Component*) {
    ui::DBRadioGroup* rgTipoDocumentoDDA = contexto_.tipoDocumentoDDA();
    // While the document type is hidden no default is written, so the line does not take a value
    // from a choice that is not on the page.
    if (!rgTipoDocumentoDDA->Visible()) return;
    if (contexto_.janela->Linha("TIPO_DOCUMENTO").empty()) contexto_.janela->EscreveLinha("TIPO_DOCUMENTO", "01");
    if (rgTipoDocumentoDDA->CanFocus()) rgTipoDocumentoDDA->SetFocus();
}
