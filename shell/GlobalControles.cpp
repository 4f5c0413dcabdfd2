#include "shell/GlobalControles.h"

#include <filesystem>
#include <optional>
#include <set>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/print/Spreadsheet.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"

namespace {

bool Is(const ui::Control* c, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::string_view(c->ClassName()) == n) return true;
    return false;
}

bool IsPlainEdit(ui::Control* c) { return dynamic_cast<ui::Edit*>(c) || dynamic_cast<ui::DBEdit*>(c); }

void SetReadOnly(ui::Control* c, bool v) {
    if (auto* e = dynamic_cast<ui::CustomEdit*>(c)) e->SetReadOnly(v);
    else if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(c)) l->SetReadOnly(v);
    else if (auto* r = dynamic_cast<ui::RadioGroup*>(c)) r->SetReadOnly(v);
    else if (auto* b = dynamic_cast<ui::CheckBox*>(c)) b->SetReadOnly(v);
    else if (auto* g = dynamic_cast<ui::DBGrid*>(c)) g->SetReadOnly(v);
}

// What HabilitaControles switches on and off (everything but the plain edits).
bool Switchable(ui::Control* c) {
    return dynamic_cast<ui::CustomEdit*>(c) || dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::SpeedButton*>(c) ||
           dynamic_cast<ui::RadioGroup*>(c) || dynamic_cast<ui::CheckBox*>(c) ||
           dynamic_cast<ui::DBLookupComboBox*>(c) || dynamic_cast<ui::DBGrid*>(c) ||
           Is(c, {"TcxRadioGroup", "TcxDBRadioGroup", "TcxDBCheckBox", "TcxGrid", "TcxDBCurrencyEdit"});
}

void Walk(ui::WinControl* container, bool habilita, std::optional<int> tag) {
    if (!container) return;
    for (ui::Control* child : container->ChildControls()) {
        if (auto* w = dynamic_cast<ui::WinControl*>(child); w && w->ControlCount() > 0) Walk(w, habilita, tag);
        if (tag) {
            // Disabling stamps what is active now; enabling brings back only those.
            if (!habilita) {
                if (child->Enabled()) child->SetTag(*tag);
            } else if (child->Tag() != *tag) {
                continue;
            }
        }
        if (IsPlainEdit(child)) SetReadOnly(child, !habilita);
        else if (Switchable(child)) child->SetEnabled(habilita);
    }
}

}  // namespace

void HabilitaControles(ui::WinControl* container, bool habilita) { Walk(container, habilita, std::nullopt); }

void HabilitaControlesTag(ui::WinControl* container, bool habilita, int tag) { Walk(container, habilita, tag); }

void HabilitaEdicaoControle(ui::Control* controle, bool editavel) {
    if (!controle || !Is(controle, {"TEdit", "TDBEdit", "TMemo", "TDBMemo", "TcxDateEdit", "TcxDBDateEdit",
                                    "TDBLookupComboBox", "TDBDateEdit", "TcxDBCalcEdit", "TDBComboBox", "TcxDBMemo"}))
        return;
    bool cxMemo = Is(controle, {"TcxDBMemo"});
    bool memo = Is(controle, {"TMemo", "TDBMemo"});
    auto* w = dynamic_cast<ui::WinControl*>(controle);
    SetReadOnly(controle, !editavel);
    controle->SetColor(editavel ? ui::clWhite : ui::clMenu);
    if (cxMemo) return;
    if (editavel) {
        if (w) w->SetTabStop(true);
        controle->SetEnabled(true);
    } else if (w && !memo) {
        w->SetTabStop(false);
    }
}

void HabilitaEdicao(ui::Control* controle, bool editavel) { HabilitaEdicaoControle(controle, editavel); }

void HabilitaEdicaoContainer(ui::WinControl* container, int editavel) {
    if (!container) return;
    bool on = editavel == 1;
    for (ui::Control* child : container->ChildControls()) {
        auto* w = dynamic_cast<ui::WinControl*>(child);
        if (w && w->HelperChildCount() >= 2) {
            HabilitaEdicaoContainer(w, editavel);
            continue;
        }
        if (dynamic_cast<ui::CustomEdit*>(child)) {
            HabilitaEdicaoControle(child, on);
        } else if (Is(child, {"TcxDBRadioGroup"})) {
            SetReadOnly(child, !on);
        } else if (dynamic_cast<ui::Button*>(child) || dynamic_cast<ui::SpeedButton*>(child) ||
                   dynamic_cast<ui::RadioGroup*>(child) || dynamic_cast<ui::CheckBox*>(child) ||
                   Is(child, {"TcxRadioGroup"})) {
            child->SetEnabled(on);
        } else if (Is(child, {"TcxDateEdit", "TcxDBDateEdit", "TDBLookupComboBox", "TcxDBCalcEdit", "TDBComboBox"})) {
            HabilitaEdicaoControle(child, on);
        }
    }
}

void FocaControle(ui::Control* controle) {
    if (!controle) return;
    std::vector<ui::Control*> chain;
    for (ui::Control* c = controle; c && !dynamic_cast<ui::Form*>(c); c = c->Parent()) chain.push_back(c);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        ui::Control* c = *it;
        if (auto* sheet = dynamic_cast<ui::TabSheet*>(c); sheet && sheet->GetPageControl())
            sheet->GetPageControl()->SetActivePage(sheet);
        if (c != controle && c->CanFocus()) c->SetFocus();
    }
    if (controle->CanFocus()) controle->SetFocus();
}

void OrganizaBotoesToolBar(ui::ToolBar* toolBar) {
    if (!toolBar) return;
    const auto& controls = toolBar->ChildControls();
    int posicao = 0;
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) {
        for (ui::Control* c : controls) {
            if (c->Tag() != i) continue;
            if (c->Visible()) {
                c->SetLeft(posicao);
                posicao += c->Width();
            }
            break;
        }
    }
}

std::string EscolheArquivoExportacao() {
    ui::SaveDialog dialog(nullptr);
    dialog.SetTitle("Exportar dados do grid");
    dialog.SetFilter("Excel XLSX (*.xlsx)|*.XLSX|Excel XLS (*.xls)|*.XLS");
    dialog.SetDefaultExt("Null");
    if (!dialog.Execute()) return "";
    std::string arquivo = dialog.FileName();
    std::error_code ec;
    // Ask about the file that will really be written: x.xls is written as x.xlsx.
    if (std::filesystem::exists(print::SpreadsheetPath(arquivo), ec) &&
        ui::MessageDlg("Arquivo já existe. Deseja substituí-lo?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return "";
    return arquivo;
}

void ExportaGridExcel(ui::DBGrid* grid) {
    std::string arquivo = EscolheArquivoExportacao();
    if (arquivo.empty()) return;
    std::string ext = core::UpperCase(std::filesystem::path(arquivo).extension().string());
    if (ext != ".XLS" && ext != ".XLSX") throw core::Exception("Extensão de arquivo não suportada!");

    // The legacy .xls is written as .xlsx (SpreadsheetPath), which every program opens.
    print::SpreadsheetWriter sheet(print::SpreadsheetPath(arquivo));
    std::vector<ui::GridColumn*> columns = grid->VisibleColumns();
    std::vector<std::string> header;
    for (ui::GridColumn* c : columns) header.push_back(c->Caption().empty() ? c->FieldName() : c->Caption());
    sheet.AddHeader(header);
    db::DataSet* ds = grid->DataSet();
    db::Bookmark keep = ds && ds->Active() ? ds->GetBookmark() : 0;
    int rows = grid->RowCount();
    for (int r = 0; r < rows; ++r) {
        grid->GotoRow(r);
        std::vector<print::SheetCell> cells;
        for (ui::GridColumn* c : columns) {
            db::Field* f = c->Field();
            if (f && !f->IsNull() && f->IsDateTime()) cells.push_back(print::SheetCell::DateTime(f->AsDateTime()));
            else if (f && !f->IsNull() && f->IsNumeric()) cells.push_back(print::SheetCell::Number(f->AsFloat()));
            else cells.push_back(print::SheetCell::Text(grid->CellText(r, c)));
        }
        sheet.AddRow(cells);
    }
    if (keep && ds->BookmarkValid(keep)) ds->GotoBookmark(keep);
    sheet.Close();
    ui::MessageDlg("Exportação do grid concluída.", ui::mtInformation, {ui::mbOK});
}
