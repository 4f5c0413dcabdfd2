// The base windows of the three generations: their frames, Sair and Esc, and the
// Enter-key navigation each one gives its descendants.
#include "platform/core/Text.h"
#include "shell/forms/C_Consult_Form.h"
#include "shell/forms/C_Consult_Form5.h"
#include "shell/forms/C_Filter.h"
#include "shell/forms/C_Filter5.h"
#include "shell/forms/C_Global_Form7.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/FormKeys.h"
#include "shell/forms/TitleSort.h"

// Each base window's components are its form file (C_*.form); the tool-bar strip they
// all share is forms::MontaToolBarFrame, made first so the buttons have their tool bar.

// ---- first generation -----------------------------------------------------------------

TF_Global_Form::TF_Global_Form(ui::Component* AOwner) : ui::Form(AOwner) {
    forms::MontaToolBarFrame(this, 70, 26);
    TF_Global_Form_Componentes::CriaComponentesBase(this);
}

void TF_Global_Form::B_SairClick(ui::Component*) { Close(); }

// Base constructors run first, so the tool bar and the parent's components already exist when this
// level adds its own. Every deeper window stacks up the same way.
TF_Single_Form::TF_Single_Form(ui::Component* AOwner) : TF_Global_Form(AOwner) {
    TF_Single_Form_Componentes::CriaComponentesBase(this);
}

// Handles the messages already waiting, so other handlers can run before the creation event
// returns.
void TF_Single_Form::FormCreate(ui::Component*) { ui::Application->ProcessMessages(); }
void TF_Single_Form::B_SairClick(ui::Component* Sender) { TF_Global_Form::B_SairClick(Sender); }
// Goes through the button instead of calling Close, so whatever handler B_Sair has also serves the
// menu item.
void TF_Single_Form::Sair1Click(ui::Component*) { B_Sair->Click(); }
// Key is passed by reference, so the shared navigation can change it. Only the memo option differs
// from TF_Single_Form5, which passes true.
void TF_Single_Form::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false});
}

TF_Consult_Form::TF_Consult_Form(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    TF_Consult_Form_Componentes::CriaComponentesBase(this);
}

// ---- second generation ----------------------------------------------------------------

TF_Global_Form5::TF_Global_Form5(ui::Component* AOwner) : ui::Form(AOwner) {
    forms::MontaToolBarFrame(this, 70, 26);
    TF_Global_Form5_Componentes::CriaComponentesBase(this);
}

TF_Single_Form5::TF_Single_Form5(ui::Component* AOwner) : TF_Global_Form5(AOwner) {
    TF_Single_Form5_Componentes::CriaComponentesBase(this);
}

void TF_Single_Form5::FormCreate(ui::Component*) { ui::Application->ProcessMessages(); }
void TF_Single_Form5::B_SairClick(ui::Component*) { Close(); }
void TF_Single_Form5::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_Single_Form5::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = true});
}

TF_Consult_Form5::TF_Consult_Form5(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    TF_Consult_Form5_Componentes::CriaComponentesBase(this);
}

// Only takes the focus off the current control; the locating itself is not done here.
void TF_Consult_Form5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }
void TF_Consult_Form5::CliqueTitulo(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }

// ---- dialogs ----------------------------------------------------------------------------

TFilter::TFilter(ui::Component* AOwner) : ui::Form(AOwner) {
    forms::MontaToolBarFrame(this, 67, 25);
    TFilter_Componentes::CriaComponentesBase(this);
}

// Neither button sets a modal result in this class, unlike TFilter5, where OK and Cancel give mrOk
// and mrCancel.
void TFilter::B_OKClick(ui::Component*) { Close(); }
void TFilter::B_CancelaClick(ui::Component*) { Close(); }
void TFilter::FormKeyPress(ui::Component*, ui::Char& Key) { forms::NavegaEnter(*this, Key, {.memoKeepsEnter = true}); }

TFilter5::TFilter5(ui::Component* AOwner) : ui::Form(AOwner) {
    forms::MontaToolBarFrame(this, 67, 25);
    TFilter5_Componentes::CriaComponentesBase(this);
}

void TFilter5::SpeedButton2Click(ui::Component*) {
    // The focus is dropped before the modal result is set, so the control being edited is left
    // while the dialog is still open.
    SetActiveControl(nullptr);
    SetModalResult(ui::mrOk);
}
void TFilter5::SpeedButton1Click(ui::Component*) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrCancel);
}
void TFilter5::FormKeyPress(ui::Component*, ui::Char& Key) {
    // Options left out of a designated initialiser keep their defaults, and those given must
    // follow the order in which the struct declares them.
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false, .gridRule = true, .onlyWithFocus = true});
}

// ---- third generation -------------------------------------------------------------------

TCF_Global_Form7::TCF_Global_Form7(ui::Component* AOwner) : ui::Form(AOwner) {
    forms::MontaToolBarFrame(this, 70, 26);
    TCF_Global_Form7_Componentes::CriaComponentesBase(this);
}

void TCF_Global_Form7::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false});
}

// Replaces the provider flags of each named field outright and makes it optional. The names must
// exist in the data set, since the field found is used without a check.
void TCF_Global_Form7::SetFlagField(db::DataSet* DataSet, const std::vector<std::string>& Field,
                                    db::ProviderFlags Flags) {
    for (const auto& name : Field) {
        db::Field* f = DataSet->FieldByName(name);
        f->SetProviderFlags(Flags);
        f->SetRequired(false);
    }
}

// Makes the listed fields the ones that identify a row in updates. With the key ID, ID gets the
// update, where and key flags, while a NOME flagged for update and where keeps only update. A key
// that matches no field is ignored, and an empty list takes pfInWhere from every field.
void TCF_Global_Form7::SetFlagKey(db::DataSet* DataSet, const std::vector<std::string>& Keys) {
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        db::Field* f = DataSet->Fields(i);
        bool key = false;
        for (const auto& k : Keys) key = key || core::SameText(k, f->FieldName());
        // Key fields have their flags overwritten; the others lose the single pfInWhere bit and
        // keep the rest, so they can still be updated.
        if (key) f->SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        else f->SetProviderFlags(f->ProviderFlags() & ~db::ProviderFlags(db::pfInWhere));
    }
}
