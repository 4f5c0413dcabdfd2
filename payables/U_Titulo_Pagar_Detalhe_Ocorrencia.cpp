/*
 * Lets the user pick an occurrence type, fills in the complement that type calls for, and writes
 * the occurrence against the title. Whether typed or searched, a code goes through DBEdit1Exit,
 * which sets the description, mask and complement. The complement is held in complemento_ beside
 * the edit, and Grava checks and writes that copy. The caller must set titulo before a code is
 * entered, because both the complement lookup and the write read it.
 */
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "payables/Ocorrencias.h"
#include "payables/U_Titulo_Pagar_Detalhe_Ocorrencia.sql.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/C_PesquisaGlobal.h"

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(ui::Component* AOwner) : TF_Single_Form5(AOwner) {
    CriaComponentes(this);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::Limpa() {
    DBEdit1->SetText("");
    lblDescricao->SetCaption("");
    // The mask goes before the text, so the previous type's mask does not act on the emptied edit.
    edtComplemento->SetEditMask("");
    edtComplemento->SetText("");
    edtComplemento->SetEnabled(true);
    complemento_.clear();
    memObservacao->Clear();
    edtData->SetText(core::FormatDateTime("dd/mm/yyyy", core::DateOf(DataHoraServidor())));
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(ui::Component*) {
    // The count covers one opening only; the window can be shown again.
    gravadas = 0;
    Limpa();
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(ui::Component*) {
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    const Variant v = PesquisaGlobal().Pesquisa(U_Titulo_Pagar_Detalhe_Ocorrencia_sql::PesquisaOcorrencia, 2, true);
    if (v.IsNull() || v.IsEmpty()) return;
    DBEdit1->SetText(v.AsString());
    // Setting the text from code does not leave the field, so the exit's work is started by hand.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1KeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_F3 && b_ocorrencia->Enabled()) b_ocorrenciaClick(b_ocorrencia);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(ui::Component*) {
    const std::string codigo = core::Trim(DBEdit1->Text());
    lblDescricao->SetCaption("");
    if (codigo.empty()) return;
    const std::int64_t tipo = core::StrToInt64Def(codigo, 0);
    const ocorrencias::TComplemento c = ocorrencias::ComplementoDoTipo(tipo, *titulo);
    if (!c.existe) return;
    edtComplemento->SetEditMask("");
    // A refused type gets no description or mask, and the focus returns to the code.
    if (const auto r = ocorrencias::ChecaPermissaoTipo(tipo)) {
        titulos::MostraRecusa(*r);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return;
    }
    lblDescricao->SetCaption(c.descricao);
    edtComplemento->SetEditMask(c.mascara);
    if (c.valor) edtComplemento->SetText(*c.valor);
    // Set after SetText, so a value supplied by the type is kept exactly as given and not as the
    // masked edit renders it.
    complemento_ = c.valor ? *c.valor : core::Trim(edtComplemento->Text());
    edtComplemento->SetEnabled(c.editavel);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::edtComplementoChange(ui::Component*) {
    complemento_ = core::Trim(edtComplemento->Text());
}

bool TF_Titulo_Pagar_Detalhe_Ocorrencia::Grava() {
    // A code typed and never left is read as the exit would have read it.
    if (ActiveControl() == DBEdit1) DBEdit1Exit(DBEdit1);
    // An empty or non-numeric code becomes 0 and is left to ChecaOcorrencia to judge.
    const std::int64_t tipo = core::StrToInt64Def(core::Trim(DBEdit1->Text()), 0);
    if (const auto r = ocorrencias::ChecaOcorrencia(tipo, complemento_)) {
        titulos::MostraRecusa(*r);
        if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
        return false;
    }
    ocorrencias::GravaOcorrencia({tipo, titulo->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsInteger(), complemento_,
                                  memObservacao->Text()});
    // Counted after the write, so a write that throws is not included.
    ++gravadas;
    return true;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_GravaClick(ui::Component*) {
    if (Grava()) Close();
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::B_NovoClick(ui::Component*) {
    // With the focus on the code, Grava finds DBEdit1 active and reads the type again before
    // checking.
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
    if (!Grava()) return;
    // Only after a successful write, so a refusal keeps what was typed.
    Limpa();
    if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
}
