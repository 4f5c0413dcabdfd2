// The base windows of the three generations: their frames, Sair and Esc, and the
// Enter-key navigation each one gives its descendants.
#include <tuple>
#include <utility>

#include "platform/core/Text.h"
#include "shell/forms/C_Consult_Form.h"
#include "shell/forms/C_Consult_Form5.h"
#include "shell/forms/C_Filter.h"
#include "shell/forms/C_Filter5.h"
#include "shell/forms/C_Global_Form7.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/FormKeys.h"
#include "shell/forms/TitleSort.h"

using forms::MenuItem;
using forms::ToolBarButton;
using ui::Make;

namespace {

void Janela(ui::Form* f, const char* caption) {
    f->SetCaption(caption);
    f->SetBounds(0, 0, 640, 420);
    f->SetPosition(ui::TPosition::poScreenCenter);
    f->SetBorderStyle(ui::TFormBorderStyle::bsSingle);
    f->SetColor(ui::clBtnFace);
}

// The white spacer that opens the second- and third-generation tool bars.
ui::Panel* Espacador(ui::Form* f, ui::ToolBar* barra) {
    auto* p = Make<ui::Panel>(f, "Panel_Separator_1", barra, {0, 0, 5, 26});
    p->SetColor(ui::clWhite);
    p->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    return p;
}

// Sair, its menu item and Esc, in the single windows of both generations.
template <class F>
void LigaSair(F* f) {
    f->OnCreate = [f](ui::Component* s) { f->FormCreate(s); };
    f->OnKeyPress = [f](ui::Component* s, ui::Char& k) { f->FormKeyPress(s, k); };
    f->B_Sair->OnClick = [f](ui::Component* s) { f->B_SairClick(s); };
    f->Sair1->OnClick = [f](ui::Component* s) { f->Sair1Click(s); };
}

// The OK/Cancel dialogs: the window, the strip and the two buttons (OK first).
template <class F>
std::pair<ui::SpeedButton*, ui::SpeedButton*> Dialogo(F* f, const char* caption, const char* nomeOk,
                                                      const char* nomeCancela) {
    Janela(f, caption);
    f->SetBounds(0, 0, 400, 220);
    f->SetKeyPreview(true);
    forms::MontaToolBarFrame(f, 67, 25);
    auto* ok = ToolBarButton(f, nomeOk, f->ToolBar1, "&OK", "", 67);
    auto* cancela = ToolBarButton(f, nomeCancela, f->ToolBar1, "&Cancela", "", 67);
    f->OnKeyPress = [f](ui::Component* s, ui::Char& k) { f->FormKeyPress(s, k); };
    return {ok, cancela};
}

}  // namespace

// ---- first generation -----------------------------------------------------------------

TF_Global_Form::TF_Global_Form(ui::Component* AOwner) : ui::Form(AOwner) {
    Janela(this, "<Inserir um Título>");
    forms::MontaToolBarFrame(this, 70, 26);
}

void TF_Global_Form::B_SairClick(ui::Component*) { Close(); }

TF_Single_Form::TF_Single_Form(ui::Component* AOwner) : TF_Global_Form(AOwner) {
    SetBorderStyle(ui::TFormBorderStyle::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    SetKeyPreview(true);
    PopupMenu3 = forms::Popup(this, "PopupMenu3");
    Sair1 = MenuItem(this, PopupMenu3, "Sair1", "&Salir", "Esc");
    SetPopupMenu(PopupMenu3);
    B_Sair = forms::BotaoSair(this, ToolBar1, "Cerra la pantalla", 80);
    LigaSair(this);
}

void TF_Single_Form::FormCreate(ui::Component*) { ui::Application->ProcessMessages(); }
void TF_Single_Form::B_SairClick(ui::Component* Sender) { TF_Global_Form::B_SairClick(Sender); }
void TF_Single_Form::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_Single_Form::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false});
}

TF_Consult_Form::TF_Consult_Form(ui::Component* AOwner) : TF_Single_Form(AOwner) {
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    b_detalhe = ToolBarButton(this, "b_detalhe", ToolBar1, "&Detalhes", "Exibe detalhes", 70);
    b_imprime = ToolBarButton(this, "b_imprime", ToolBar1, "&Imprime", "Imprime os dados", 70);
    b_grafico = ToolBarButton(this, "b_grafico", ToolBar1, "&Gráfico", "Exibe gráfico", 70);
    b_grafico->SetVisible(false);
    b_legenda = ToolBarButton(this, "b_legenda", ToolBar1, "&Legenda", "", 70);
    b_legenda->SetVisible(false);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
}

// ---- second generation ----------------------------------------------------------------

TF_Global_Form5::TF_Global_Form5(ui::Component* AOwner) : ui::Form(AOwner) {
    Janela(this, "<Inserir um Título>");
    forms::MontaToolBarFrame(this, 70, 26);
    Panel_Separator_1 = Espacador(this, ToolBar1);
}

TF_Single_Form5::TF_Single_Form5(ui::Component* AOwner) : TF_Global_Form5(AOwner) {
    SetBorderStyle(ui::TFormBorderStyle::bsSizeable);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    SetKeyPreview(true);
    B_Sair = forms::BotaoSair(this, ToolBar1, "Fechar a tela", 70);
    PopupMenu3 = forms::Popup(this, "PopupMenu3");
    Sair1 = MenuItem(this, PopupMenu3, "Sair1", "&Sair", "Esc");
    SetPopupMenu(PopupMenu3);
    LigaSair(this);
}

void TF_Single_Form5::FormCreate(ui::Component*) { ui::Application->ProcessMessages(); }
void TF_Single_Form5::B_SairClick(ui::Component*) { Close(); }
void TF_Single_Form5::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_Single_Form5::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = true});
}

TF_Consult_Form5::TF_Consult_Form5(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
    b_detalhe = ToolBarButton(this, "b_detalhe", ToolBar1, "&Detalhes", "Exibir detalhes do item selecionado", 70);
    b_grafico = ToolBarButton(this, "b_grafico", ToolBar1, "&Gráfico", "Exibir o gráfico da consulta", 70);
    b_grafico->SetVisible(false);
    b_imprime = ToolBarButton(this, "b_imprime", ToolBar1, "&Imprime", "Imprimir os dados da consulta", 70);
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    B_Localiza = ToolBarButton(this, "B_Localiza", ToolBar1, "&Localizar", "Localiza um registro", 70);
    B_Sair->SetHint("Fechar a janela");
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
}

void TF_Consult_Form5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }
void TF_Consult_Form5::CliqueTitulo(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }

// ---- dialogs ----------------------------------------------------------------------------

TFilter::TFilter(ui::Component* AOwner) : ui::Form(AOwner) {
    std::tie(B_OK, B_Cancela) = Dialogo(this, "Filter", "B_OK", "B_Cancela");
    B_OK->OnClick = [this](ui::Component* s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](ui::Component* s) { B_CancelaClick(s); };
}

void TFilter::B_OKClick(ui::Component*) { Close(); }
void TFilter::B_CancelaClick(ui::Component*) { Close(); }
void TFilter::FormKeyPress(ui::Component*, ui::Char& Key) { forms::NavegaEnter(*this, Key, {.memoKeepsEnter = true}); }

TFilter5::TFilter5(ui::Component* AOwner) : ui::Form(AOwner) {
    std::tie(SpeedButton2, SpeedButton1) = Dialogo(this, "Filter5", "SpeedButton2", "SpeedButton1");
    SpeedButton2->OnClick = [this](ui::Component* s) { SpeedButton2Click(s); };
    SpeedButton1->OnClick = [this](ui::Component* s) { SpeedButton1Click(s); };
}

void TFilter5::SpeedButton2Click(ui::Component*) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrOk);
}
void TFilter5::SpeedButton1Click(ui::Component*) {
    SetActiveControl(nullptr);
    SetModalResult(ui::mrCancel);
}
void TFilter5::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false, .gridRule = true, .onlyWithFocus = true});
}

// ---- third generation -------------------------------------------------------------------

TCF_Global_Form7::TCF_Global_Form7(ui::Component* AOwner) : ui::Form(AOwner) {
    Janela(this, "<Inserir um Título>");
    SetKeyPreview(true);
    forms::MontaToolBarFrame(this, 70, 26);
    Panel_Separator_1 = Espacador(this, ToolBar1);
    Template_Separator1 = Make<ui::ToolButton>(this, "Template_Separator1", ToolBar1);
    Template_Separator1->SetStyle(ui::TToolButtonStyle::tbsSeparator);
    OnKeyPress = [this](ui::Component* s, ui::Char& k) { FormKeyPress(s, k); };
}

void TCF_Global_Form7::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false});
}

void TCF_Global_Form7::SetFlagField(db::DataSet* DataSet, const std::vector<std::string>& Field,
                                    db::ProviderFlags Flags) {
    for (const auto& name : Field) {
        db::Field* f = DataSet->FieldByName(name);
        f->SetProviderFlags(Flags);
        f->SetRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(db::DataSet* DataSet, const std::vector<std::string>& Keys) {
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        db::Field* f = DataSet->Fields(i);
        bool key = false;
        for (const auto& k : Keys) key = key || core::SameText(k, f->FieldName());
        if (key) f->SetProviderFlags(db::pfInUpdate | db::pfInWhere | db::pfInKey);
        else f->SetProviderFlags(f->ProviderFlags() & ~db::ProviderFlags(db::pfInWhere));
    }
}
