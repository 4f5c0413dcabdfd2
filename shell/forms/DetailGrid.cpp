// The record editors of the first and second generation share their protocol; the
// few differences are spelled out at each step. The third generation is a frame.
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grids.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/C_DetailGrid2.h"
#include "shell/forms/C_DetailGrid5.h"
#include "shell/forms/C_DetailGrid7.h"
#include "shell/forms/Direitos.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/FormKeys.h"
#include "shell/forms/TitleSort.h"

using forms::MenuItem;
using forms::ToolBarButton;

struct EditorComum {
    template <class F>
    static void Frame(F* f, int largura, const char* dicaNovo, const char* dicaGrava, const char* dicaSair, bool gen5) {
        f->SetCaption("<Inserir um Título>");
        f->SetBounds(0, 0, 640, 420);
        f->SetPosition(ui::TPosition::poScreenCenter);
        f->SetKeyPreview(true);
        f->SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
        if (gen5) f->SetBorderStyle(ui::TFormBorderStyle::bsSingle);
        auto t = forms::MakeToolBarFrame(f, largura, 26);
        f->Panel_ToolBar = t.Panel_ToolBar;
        f->ToolBar1 = t.ToolBar1;
        f->Bevel_Panel = t.Bevel_Panel;
        f->Panel_TopToolBar = t.Panel_TopToolBar;
        if constexpr (requires { f->Template_Separator1; })
            f->Template_Separator1 = forms::ToolBarDivider(f, "Template_Separator1", f->ToolBar1);
        f->B_Novo = ToolBarButton(f, "B_Novo", f->ToolBar1, "&Novo", dicaNovo, largura);
        f->B_Grava = ToolBarButton(f, "B_Grava", f->ToolBar1, "&Grava", dicaGrava, largura);
        if constexpr (requires { f->Template_Separator2; })
            f->Template_Separator2 = forms::ToolBarDivider(f, "Template_Separator2", f->ToolBar1);
        f->B_Sair = ToolBarButton(f, "B_Sair", f->ToolBar1, "&Sair", dicaSair, largura);

        f->PopupMenu1 = forms::Popup(f, "PopupMenu1");
        f->Novo1 = MenuItem(f, f->PopupMenu1, "Novo1", "&Novo", "Ins");
        f->Grava1 = MenuItem(f, f->PopupMenu1, "Grava1", "&Grava", "Ctrl+S");
        f->Sair1 = MenuItem(f, f->PopupMenu1, "Sair1", "&Sair", "Esc");
        f->SetPopupMenu(f->PopupMenu1);
        f->PopupMenu2 = forms::Popup(f, "PopupMenu2");
        f->Adiciona1 = MenuItem(f, f->PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
        f->Modifica1 = MenuItem(f, f->PopupMenu2, "Modifica1", "&Modifica", gen5 ? "Enter" : "Alt+Enter");
        f->Exclui1 = MenuItem(f, f->PopupMenu2, "Exclui1", "&Exclui", "Ctrl+Del");

        f->OnCreate = [f](ui::Component* s) { f->FormCreate(s); };
        f->OnShow = [f](ui::Component* s) { f->FormShow(s); };
        f->OnActivate = [f](ui::Component* s) { f->FormActivate(s); };
        f->OnClose = [f](ui::Component* s, ui::TCloseAction& a) { f->FormClose(s, a); };
        f->OnKeyPress = [f](ui::Component* s, ui::Char& k) { f->FormKeyPress(s, k); };
        f->B_Novo->OnClick = [f](ui::Component* s) { f->B_NovoClick(s); };
        f->B_Grava->OnClick = [f](ui::Component* s) { f->B_GravaClick(s); };
        f->B_Sair->OnClick = [f](ui::Component* s) { f->B_SairClick(s); };
        f->Novo1->OnClick = [f](ui::Component* s) { f->Novo1Click(s); };
        f->Grava1->OnClick = [f](ui::Component* s) { f->Grava1Click(s); };
        f->Sair1->OnClick = [f](ui::Component* s) { f->Sair1Click(s); };
    }

    template <class F>
    static void LeDireitos(F* f) {
        forms::Direitos d = forms::LeDireitos();
        f->NO_Insert = d.NO_Insert;
        f->NO_Update = d.NO_Update;
        f->NO_Delete = d.NO_Delete;
    }

    static db::Database& Conexao(db::Query* q) {
        db::Database* d = q->Database();
        if (!d) throw core::Exception("Database not assigned: " + q->DatabaseName());
        return *d;
    }

    // Post, apply, commit procedure and commit in one transaction; on failure the
    // transaction goes back, the row returns to edit with the user's values and the
    // error goes on to the error window.
    template <class F>
    static void Grava(F* f) {
        db::Query* q = f->MainTable;
        db::Database& d = Conexao(q);
        if (!d.InTransaction()) d.StartTransaction();
        try {
            q->Post();
            q->ApplyUpdates();
            if (f->OnCommit) f->OnCommit(false);
            if (d.InTransaction()) d.Commit();
        } catch (...) {
            if (d.InTransaction()) d.Rollback();
            if (q->Active() && q->State() == db::DataSetState::Browse) q->Edit();
            throw;
        }
        q->CommitUpdates();
    }

    template <class F>
    static void Exclui(F* f, db::Query* MTable) {
        f->MainTable = MTable;
        db::Database& d = Conexao(MTable);
        if (!d.InTransaction()) d.StartTransaction();
        try {
            MTable->Delete();
            MTable->ApplyUpdates();
            if (f->OnCommit) f->OnCommit(true);
            if (d.InTransaction()) d.Commit();
        } catch (...) {
            if (d.InTransaction()) d.Rollback();
            f->Cancela();
            throw;
        }
        MTable->CommitUpdates();
    }

    // The saved controls get back what they had; entry 0 gives the show handler back.
    template <class F>
    static void Restaura(F* f) {
        if (f->SavedObjectsCount == 0) return;
        if (!f->OnShow) f->OnShow = f->SavedObjects[0].OnShow;
        for (int i = 1; i < f->SavedObjectsCount; ++i) {
            TSavedObject& s = f->SavedObjects[size_t(i)];
            if (s.SavedClass == "TSpeedButton")
                static_cast<ui::SpeedButton*>(s.SavedObject)->SetEnabled(s.Enabled);
            else if (s.SavedClass == "TMenuItem")
                static_cast<ui::MenuItem*>(s.SavedObject)->SetEnabled(s.Enabled);
            else if (s.SavedClass == "TDBGrid")
                static_cast<ui::DBGrid*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
        }
        f->SavedObjects.clear();
        f->SavedObjectsCount = 0;
    }

    template <class F>
    static void NovoRegistro(F* f, db::Query* MTable) {
        LeDireitos(f);
        Restaura(f);
        f->MainTable = MTable;
        f->SaveObjectsNow = false;
        f->Novo();
        f->ShowModal();
        CancelaPendente(f);
    }

    template <class F>
    static void AlteraRegistro(F* f, db::Query* MTable) {
        f->MainTable = MTable;
        LeDireitos(f);
        if (!f->OnShow && f->SavedObjectsCount > 0) f->OnShow = f->SavedObjects[0].OnShow;
        f->SaveObjectsNow = f->NO_Update;
        f->Altera();
        f->ShowModal();
        CancelaPendente(f);
    }

    template <class F>
    static void CancelaPendente(F* f) {
        if (!f->MainTable || !f->MainTable->Active()) return;
        auto s = f->MainTable->State();
        if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) f->MainTable->Cancel();
    }

    // Read-only mode: every speed button but Sair and every menu item but Sair1 is
    // disabled, every data grid read-only. Only the exact classes count.
    template <class F>
    static void ModoSomenteLeitura(F* f) {
        if (!f->SaveObjectsNow) return;
        // Controls still locked by an earlier read-only opening keep the states saved
        // then, so the next New gives back what they really had.
        const bool jaSalvos = f->SavedObjectsCount > 0;
        if (!jaSalvos) {
            f->SavedObjects.assign(1, TSavedObject{});
            f->SavedObjectsCount = 1;
        }
        f->SavedObjects[0].OnShow = std::move(f->OnShow);
        f->OnShow = nullptr;
        for (int i = 0; i < f->ComponentCount(); ++i) {
            ui::Component* c = f->Components(i);
            const std::string cls = c->ClassName();
            TSavedObject s;
            s.SavedObject = c;
            s.SavedClass = cls;
            if (cls == "TSpeedButton" && c != f->B_Sair) {
                auto* b = static_cast<ui::SpeedButton*>(c);
                s.Enabled = b->Enabled();
                b->SetEnabled(false);
            } else if (cls == "TMenuItem" && c != f->Sair1) {
                auto* m = static_cast<ui::MenuItem*>(c);
                s.Enabled = m->Enabled();
                m->SetEnabled(false);
            } else if (cls == "TDBGrid") {
                auto* g = static_cast<ui::DBGrid*>(c);
                s.ReadOnly = g->ReadOnly();
                g->SetReadOnly(true);
            } else {
                continue;
            }
            if (!jaSalvos) {
                f->SavedObjects.push_back(std::move(s));
                ++f->SavedObjectsCount;
            }
        }
        f->SaveObjectsNow = false;
    }

    // Hands the focused editor's text to its field and runs its exit handler once.
    static void ExecutaOnExit(ui::Form* f, bool qualquerControle) {
        ui::Control* focado = f->ActiveControl();
        auto* edit = dynamic_cast<ui::DBEdit*>(focado);
        ui::NotifyEvent handler;
        if (edit) handler = std::move(edit->OnExit), edit->OnExit = nullptr;
        struct Reanexa {
            ui::DBEdit* edit;
            ui::NotifyEvent& handler;
            ui::Control* focado;
            ui::Form* f;
            ~Reanexa() {
                if (edit) edit->OnExit = handler;
                if (focado && focado->CanFocus() && f->Visible()) {
                    try {
                        f->FocusControl(focado);
                    } catch (...) {
                    }
                }
            }
        } reanexa{edit, handler, focado, f};
        if (edit || (qualquerControle && focado)) f->SetActiveControl(nullptr);
        if (handler) handler(edit);
    }

    template <class F>
    static bool Pendente(F* f) {
        return f->MainTable->CachedUpdates() &&
               (f->MainTable->UpdatesPending() || RegistroAlterado(f->MainTable));
    }
};

// ---- TF_DetailGrid2 -----------------------------------------------------------------------

TF_DetailGrid2::TF_DetailGrid2(ui::Component* AOwner) : ui::Form(AOwner) {
    EditorComum::Frame(this, 67, "Grava e insere um novo registro", "Grava e fecha a tela", "Fechar a tela", false);
}

void TF_DetailGrid2::Novo() { MainTable->Insert(); }
void TF_DetailGrid2::Altera() { MainTable->Edit(); }
void TF_DetailGrid2::Cancela() { MainTable->CancelUpdates(); }
void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    EditorComum::Grava(this);
}
void TF_DetailGrid2::ExecutaOnExit() { EditorComum::ExecutaOnExit(this, false); }

void TF_DetailGrid2::NovoRegistro(db::Query* MTable) { EditorComum::NovoRegistro(this, MTable); }
void TF_DetailGrid2::AlteraRegistro(db::Query* MTable) { EditorComum::AlteraRegistro(this, MTable); }
void TF_DetailGrid2::ExcluiRegistro(db::Query* MTable) {
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    EditorComum::Exclui(this, MTable);
}
void TF_DetailGrid2::ConsultaRegistro(db::Query* MTable) {
    MainTable = MTable;
    for (auto* b : {B_Grava, B_Novo}) b->SetEnabled(false);
    for (auto* m : {Grava1, Novo1}) m->SetEnabled(false);
    struct Volta {
        TF_DetailGrid2* f;
        ~Volta() {
            for (auto* b : {f->B_Grava, f->B_Novo}) b->SetEnabled(true);
            for (auto* m : {f->Grava1, f->Novo1}) m->SetEnabled(true);
        }
    } volta{this};
    ShowModal();
}

void TF_DetailGrid2::FormCreate(ui::Component*) {
    OnCommit = [](bool) {};
    SavedObjects.clear();
    SavedObjectsCount = 0;
}
void TF_DetailGrid2::FormShow(ui::Component*) {
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (...) {
    }
}
void TF_DetailGrid2::FormActivate(ui::Component*) { EditorComum::ModoSomenteLeitura(this); }
void TF_DetailGrid2::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
    if (!EditorComum::Pendente(this)) return;
    switch (ui::MessageDlg("Dados alterados. Deseja gravar o registro?", ui::mtConfirmation, ui::mbYesNoCancel)) {
        case ui::mrYes:
            try {
                Grava();
            } catch (...) {
                Action = ui::TCloseAction::caNone;
                throw;
            }
            break;
        case ui::mrNo: Cancela(); break;
        default: Action = ui::TCloseAction::caNone; break;
    }
}
void TF_DetailGrid2::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = true});
}
void TF_DetailGrid2::B_NovoClick(ui::Component*) {
    Grava();
    Novo();
    if (OnShow) OnShow(this);
}
void TF_DetailGrid2::B_GravaClick(ui::Component*) {
    Grava();
    Close();
}
void TF_DetailGrid2::B_SairClick(ui::Component*) { Close(); }
void TF_DetailGrid2::Novo1Click(ui::Component*) { B_Novo->Click(); }
void TF_DetailGrid2::Grava1Click(ui::Component*) { B_Grava->Click(); }
void TF_DetailGrid2::Sair1Click(ui::Component*) { B_Sair->Click(); }

// ---- TF_DetailGrid5 -----------------------------------------------------------------------

TF_DetailGrid5::TF_DetailGrid5(ui::Component* AOwner) : ui::Form(AOwner) {
    EditorComum::Frame(this, 70, "Gravar e inserir um registro", "Gravar e fechar a tela", "Fechar a janela", true);
    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->SetName("siLang_F_DetailGrid5");
    siLang_F_DetailGrid5->AddText("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?");
    siLang_F_DetailGrid5->AddText("IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                                  "Do you save record?");
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }
void TF_DetailGrid5::Altera() { MainTable->Edit(); }
void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }
void TF_DetailGrid5::Grava() { EditorComum::Grava(this); }
void TF_DetailGrid5::ExecutaOnExit() { EditorComum::ExecutaOnExit(this, true); }

void TF_DetailGrid5::NovoRegistro(db::Query* MTable) { EditorComum::NovoRegistro(this, MTable); }
void TF_DetailGrid5::AlteraRegistro(db::Query* MTable) { EditorComum::AlteraRegistro(this, MTable); }
void TF_DetailGrid5::ExcluiRegistro(db::Query* MTable, bool Pergunta, int Retorno) {
    int resposta = Retorno;
    if (Pergunta)
        resposta = ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), ui::mtConfirmation, ui::mbYesNo);
    if (resposta != ui::mrYes) return;
    EditorComum::Exclui(this, MTable);
}
void TF_DetailGrid5::ConsultaRegistro(db::Query* MTable) {
    MainTable = MTable;
    const bool antes[4] = {B_Grava->Enabled(), B_Novo->Enabled(), Grava1->Enabled(), Novo1->Enabled()};
    for (auto* b : {B_Grava, B_Novo}) b->SetEnabled(false);
    for (auto* m : {Grava1, Novo1}) m->SetEnabled(false);
    struct Volta {
        TF_DetailGrid5* f;
        const bool* antes;
        ~Volta() {
            f->B_Grava->SetEnabled(antes[0]);
            f->B_Novo->SetEnabled(antes[1]);
            f->Grava1->SetEnabled(antes[2]);
            f->Novo1->SetEnabled(antes[3]);
        }
    } volta{this, antes};
    ShowModal();
}

void TF_DetailGrid5::FormCreate(ui::Component*) {
    OnCommit = [](bool) {};
    FirstTabField = ActiveControl();
}
void TF_DetailGrid5::FormShow(ui::Component*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}
void TF_DetailGrid5::FormActivate(ui::Component*) { EditorComum::ModoSomenteLeitura(this); }
void TF_DetailGrid5::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (MainTable->Active() &&
        (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit))
        ExecutaOnExit();
    if (!EditorComum::Pendente(this)) return;
    switch (ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), ui::mtConfirmation, ui::mbYesNoCancel)) {
        case ui::mrYes:
            try {
                Grava();
            } catch (...) {
                Action = ui::TCloseAction::caNone;
                throw;
            }
            break;
        case ui::mrNo: Cancela(); break;
        default: Action = ui::TCloseAction::caNone; break;
    }
}
void TF_DetailGrid5::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = true});
}
void TF_DetailGrid5::B_NovoClick(ui::Component*) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(this);
}
void TF_DetailGrid5::B_GravaClick(ui::Component*) {
    ExecutaOnExit();
    Grava();
    Close();
}
void TF_DetailGrid5::B_SairClick(ui::Component*) { Close(); }
void TF_DetailGrid5::Novo1Click(ui::Component*) { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click(ui::Component*) { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click(ui::Component*) { B_Sair->Click(); }
void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }

// ---- TCF_DetailGrid7 ----------------------------------------------------------------------

TCF_DetailGrid7::TCF_DetailGrid7(ui::Component* AOwner) : TCF_Global_Form7(AOwner) {
    B_Novo = ToolBarButton(this, "B_Novo", ToolBar1, "&Novo", "Gravar e inserir um registro", 70);
    B_Grava = ToolBarButton(this, "B_Grava", ToolBar1, "&Grava", "Gravar e fechar a tela", 70);
    Template_Separator2 = forms::ToolBarDivider(this, "Template_Separator2", ToolBar1);
    B_Sair = ToolBarButton(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela", 70);
    Detail_PopupMenu = forms::Popup(this, "Detail_PopupMenu");
    Novo1 = MenuItem(this, Detail_PopupMenu, "Novo1", "&Novo", "Ins");
    Grava1 = MenuItem(this, Detail_PopupMenu, "Grava1", "&Grava", "Ctrl+S");
    Sair1 = MenuItem(this, Detail_PopupMenu, "Sair1", "&Sair", "Ctrl+F4");
    SetPopupMenu(Detail_PopupMenu);
    Child_PopupMenu = forms::Popup(this, "Child_PopupMenu");
    Adiciona1 = MenuItem(this, Child_PopupMenu, "Adiciona1", "&Adiciona", "Ctrl+Ins");
    Modifica1 = MenuItem(this, Child_PopupMenu, "Modifica1", "&Modifica", "Ctrl+Enter");
    Exclui1 = MenuItem(this, Child_PopupMenu, "Exclui1", "&Exclui", "Ctrl+Del");
    B_Novo->OnClick = [this](ui::Component* s) { B_NovoClick(s); };
    B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    Novo1->OnClick = [this](ui::Component* s) { B_Novo2Click(s); };
    Grava1->OnClick = [this](ui::Component* s) { B_Grava2Click(s); };
}

void TCF_DetailGrid7::B_NovoClick(ui::Component*) {
    if (OnShow) OnShow(this);
}
void TCF_DetailGrid7::B_SairClick(ui::Component*) { Close(); }
void TCF_DetailGrid7::B_Novo2Click(ui::Component*) { B_Novo->Click(); }
void TCF_DetailGrid7::B_Grava2Click(ui::Component*) { B_Grava->Click(); }
