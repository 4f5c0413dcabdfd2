// The options of the bank tabs: the layout type of a barcode entry, the FGTS flag, the
// Bradesco DOC/TED choices, the HSBC and DDA account types, and the small defaults the window puts
// in after the beneficiary's name, the HSBC CNPJ/CPF and the Bradesco balance-enquiry time.
#include "payables/modality/U_Titulo_Pagar_Detalhe_Modalidade.h"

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

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoLayoutClick(ui::Component* Sender) {
    auto* escolha = dynamic_cast<ui::RadioGroup*>(Sender);
    if (!escolha) return;
    for (const TLayout& l : kLayouts) {
        if (escolha->Name() != l.escolha) continue;
        const int i = escolha->ItemIndex();
        if (i >= 0 && i < escolha->Items().Count()) Legenda(l.rotulo, escolha->Items()[i]);
        MontaGridCampoBoleto();
        return;
    }
    // The bills pages switch their entry mode instead.
    AlternaModoCodBar(escolha->ItemIndex() == 1 ? 'L' : 'B');
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FgtsClick(ui::Component*) {
    if (!MainTable || !MainTable->Active()) return;
    const db::DataSetState s = MainTable->State();
    if (s != db::DataSetState::Edit && s != db::DataSetState::Insert) return;
    if (s == db::DataSetState::Insert && Linha("PAGAMENTO_FGTS") == "1") EscreveLinha("TIPO_CONTRIBUINTE", "2");
    RegrasModalidadeBanco();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoDocTedClick(ui::Component*) {
    const bool mesma = rgTipoDocTed->ItemIndex() == 1;
    rgFinalidadeDoc->SetVisible(!mesma);
    rgFinalidadeDocCurta->SetVisible(mesma);
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoDocTedExit(ui::Component*) {
    if (!Linha("FINALIDADE_DOC").empty()) return;
    EscreveLinha("FINALIDADE_DOC", "1");
    ui::WinControl* alvo = rgFinalidadeDoc->Visible() ? static_cast<ui::WinControl*>(rgFinalidadeDoc) : rgFinalidadeDocCurta;
    if (alvo->CanFocus()) alvo->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FinalidadeDocExit(ui::Component*) {
    const std::string t = Linha("TIPO_CONTA");
    if (!t.empty() && t != "1" && t != "2") return;
    EscreveLinha("TIPO_CONTA", "01");
    if (rgTipoContaDoc->CanFocus()) rgTipoContaDoc->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Modalidade::TipoContaHSBCExit(ui::Component*) {
    if (Linha("FINALIDADE_DOC").empty()) EscreveLinha("FINALIDADE_DOC", "20");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::FavorecidoNomeExit(ui::Component*) {
    if (!Linha("RAZAO_SOCIAL_FAVORECIDO").empty()) EscreveLinha("TIPO_PESSOA_FAVORECIDO", "F");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::CnpjHSBCExit(ui::Component*) {
    if (Linha("FINALIDADE_DOC").empty()) EscreveLinha("FINALIDADE_DOC", "20");
}

void TF_Titulo_Pagar_Detalhe_Modalidade::HoraConsultaSaldoExit(ui::Component*) {
    const std::string tipo = Linha("CAMPO_LIVRE");
    if (tipo != "C" && tipo != "D") EscreveLinha("CAMPO_LIVRE", "C");
    if (rgTipoDocTed->CanFocus()) rgTipoDocTed->SetFocus();
}

// The DDA page's account type left: a document type, the first, when none is chosen.
void TF_Titulo_Pagar_Detalhe_Modalidade::TipoContaDDAExit(ui::Component*) {
    if (!rgTipoDocumentoDDA->Visible()) return;
    if (Linha("TIPO_DOCUMENTO").empty()) EscreveLinha("TIPO_DOCUMENTO", "01");
    if (rgTipoDocumentoDDA->CanFocus()) rgTipoDocumentoDDA->SetFocus();
}
