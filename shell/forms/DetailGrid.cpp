// The record editors of the first and second generation share their protocol in one
// base; what differs is spelled out in each. The third generation is a frame.
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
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

namespace forms {

template <class Self>
void DetailGridBase<Self>::Monta(int largura, const char* dicaNovo, const char* dicaGrava, const char* dicaSair,
                                 bool gen5) {
    Self* f = &self();
    SetCaption("<Inserir um Título>");
    SetBounds(0, 0, 640, 420);
    SetPosition(ui::TPosition::poScreenCenter);
    SetKeyPreview(true);
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize);
    if (gen5) SetBorderStyle(ui::TFormBorderStyle::bsSingle);
    MontaToolBarFrame(this, largura, 26);
    if constexpr (requires { f->Template_Separator1; })
        f->Template_Separator1 = ToolBarDivider(f, "Template_Separator1", ToolBar1);
    B_Novo = ToolBarButton(f, "B_Novo", ToolBar1, "&Novo", dicaNovo, largura);
    B_Grava = ToolBarButton(f, "B_Grava", ToolBar1, "&Grava", dicaGrava, largura);
    if constexpr (requires { f->Template_Separator2; })
        f->Template_Separator2 = ToolBarDivider(f, "Template_Separator2", ToolBar1);
    B_Sair = forms::BotaoSair(f, ToolBar1, dicaSair, largura);

    PopupMenu1 = Popup(f, "PopupMenu1");
    Novo1 = MenuItem(f, PopupMenu1, "Novo1", "&Novo", "Ins");
    Grava1 = MenuItem(f, PopupMenu1, "Grava1", "&Grava", "Ctrl+S");
    Sair1 = MenuItem(f, PopupMenu1, "Sair1", "&Sair", "Esc");
    SetPopupMenu(PopupMenu1);
    PopupMenu2 = Popup(f, "PopupMenu2");
    Adiciona1 = MenuItem(f, PopupMenu2, "Adiciona1", "&Adiciona", "Ins");
    Modifica1 = MenuItem(f, PopupMenu2, "Modifica1", "&Modifica", gen5 ? "Enter" : "Alt+Enter");
    Exclui1 = MenuItem(f, PopupMenu2, "Exclui1", "&Exclui", "Ctrl+Del");

    OnCreate = [f](ui::Component* s) { f->FormCreate(s); };
    OnShow = [f](ui::Component* s) { f->FormShow(s); };
    OnActivate = [f](ui::Component* s) { f->FormActivate(s); };
    OnClose = [f](ui::Component* s, ui::TCloseAction& a) { f->FormClose(s, a); };
    OnKeyPress = [f](ui::Component* s, ui::Char& k) { f->FormKeyPress(s, k); };
    B_Novo->OnClick = [f](ui::Component* s) { f->B_NovoClick(s); };
    B_Grava->OnClick = [f](ui::Component* s) { f->B_GravaClick(s); };
    B_Sair->OnClick = [f](ui::Component* s) { f->B_SairClick(s); };
    Novo1->OnClick = [f](ui::Component* s) { f->Novo1Click(s); };
    Grava1->OnClick = [f](ui::Component* s) { f->Grava1Click(s); };
    Sair1->OnClick = [f](ui::Component* s) { f->Sair1Click(s); };
}

template <class Self>
void DetailGridBase<Self>::LeDireitos() {
    Direitos d = forms::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
}

namespace {

db::Database& Conexao(db::Query* q) {
    db::Database* d = q->Database();
    if (!d) throw core::Exception("Database not assigned: " + q->DatabaseName());
    return *d;
}

}  // namespace

// On failure the transaction goes back, the row returns to edit with the user's
// values and the error goes on to the error window.
template <class Self>
void DetailGridBase<Self>::LigaCache(db::Query* q) {
    // Posted without the cache, the row would be written at once and marked
    // unchanged; after a failed commit the next save would then write nothing.
    if (q->CachedUpdates()) return;
    q->SetCachedUpdates(true);
    cacheLigado_ = q;
}

template <class Self>
void DetailGridBase<Self>::DevolveCache() {
    if (!cacheLigado_) return;
    if (cacheLigado_->Active() && cacheLigado_->UpdatesPending()) return;
    cacheLigado_->SetCachedUpdates(false);
    cacheLigado_ = nullptr;
}

template <class Self>
void DetailGridBase<Self>::GravaNaTransacao() {
    db::Query* q = MainTable;
    db::Database& d = Conexao(q);
    LigaCache(q);
    try {
        db::Transaction t(d);
        q->Post();
        q->ApplyUpdates();
        if (OnCommit) OnCommit(false);
        t.Commit();
    } catch (...) {
        if (q->Active() && q->State() == db::DataSetState::Browse) q->Edit();
        throw;
    }
    q->CommitUpdates();
    DevolveCache();
}

template <class Self>
void DetailGridBase<Self>::ExcluiNaTransacao(db::Query* MTable) {
    MainTable = MTable;
    db::Database& d = Conexao(MTable);
    LigaCache(MTable);
    try {
        db::Transaction t(d);
        MTable->Delete();
        MTable->ApplyUpdates();
        if (OnCommit) OnCommit(true);
        t.Commit();
    } catch (...) {
        self().Cancela();
        DevolveCache();
        throw;
    }
    MTable->CommitUpdates();
    DevolveCache();
}

// The saved controls get back what they had; entry 0 gives the show handler back.
template <class Self>
void DetailGridBase<Self>::Restaura() {
    if (SavedObjectsCount == 0) return;
    if (!OnShow) OnShow = SavedObjects[0].OnShow;
    for (int i = 1; i < SavedObjectsCount; ++i) {
        TSavedObject& s = SavedObjects[size_t(i)];
        if (s.SavedClass == "TSpeedButton") static_cast<ui::SpeedButton*>(s.SavedObject)->SetEnabled(s.Enabled);
        else if (s.SavedClass == "TMenuItem") static_cast<ui::MenuItem*>(s.SavedObject)->SetEnabled(s.Enabled);
        else if (s.SavedClass == "TDBGrid") static_cast<ui::DBGrid*>(s.SavedObject)->SetReadOnly(s.ReadOnly);
    }
    SavedObjects.clear();
    SavedObjectsCount = 0;
}

template <class Self>
void DetailGridBase<Self>::Altera() {
    MainTable->Edit();
}

template <class Self>
void DetailGridBase<Self>::Cancela() {
    MainTable->CancelUpdates();
}

template <class Self>
void DetailGridBase<Self>::NovoRegistro(db::Query* MTable) {
    LeDireitos();
    Restaura();
    MainTable = MTable;
    SaveObjectsNow = false;
    self().Novo();
    ShowModal();
    CancelaPendente();
}

template <class Self>
void DetailGridBase<Self>::AlteraRegistro(db::Query* MTable) {
    MainTable = MTable;
    LeDireitos();
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    self().Altera();
    ShowModal();
    CancelaPendente();
}

template <class Self>
void DetailGridBase<Self>::CancelaPendente() {
    if (MainTable && MainTable->Active()) {
        auto s = MainTable->State();
        if (s == db::DataSetState::Insert || s == db::DataSetState::Edit) MainTable->Cancel();
    }
    // A save that never held is not in the database: the query shows what is.
    if (cacheLigado_ && cacheLigado_->Active() && cacheLigado_->UpdatesPending()) cacheLigado_->CancelUpdates();
    DevolveCache();
}

// Read-only mode: every speed button but Sair and every menu item but Sair1 is
// disabled, every data grid read-only. Only the exact classes count.
template <class Self>
void DetailGridBase<Self>::ModoSomenteLeitura() {
    if (!SaveObjectsNow) return;
    // Controls still locked by an earlier read-only opening keep the states saved
    // then, so the next New gives back what they really had.
    const bool jaSalvos = SavedObjectsCount > 0;
    if (!jaSalvos) {
        SavedObjects.assign(1, TSavedObject{});
        SavedObjectsCount = 1;
    }
    SavedObjects[0].OnShow = std::move(OnShow);
    OnShow = nullptr;
    for (int i = 0; i < ComponentCount(); ++i) {
        ui::Component* c = Components(i);
        const std::string cls = c->ClassName();
        TSavedObject s;
        s.SavedObject = c;
        s.SavedClass = cls;
        if (cls == "TSpeedButton" && c != B_Sair) {
            auto* b = static_cast<ui::SpeedButton*>(c);
            s.Enabled = b->Enabled();
            b->SetEnabled(false);
        } else if (cls == "TMenuItem" && c != Sair1) {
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
            SavedObjects.push_back(std::move(s));
            ++SavedObjectsCount;
        }
    }
    SaveObjectsNow = false;
}

template <class Self>
void DetailGridBase<Self>::ExecutaOnExitDoFocado(bool qualquerControle) {
    ui::Form* f = this;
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
                } catch (...) {}
            }
        }
    } reanexa{edit, handler, focado, f};
    if (edit || (qualquerControle && focado)) f->SetActiveControl(nullptr);
    if (handler) handler(edit);
}

template <class Self>
bool DetailGridBase<Self>::Pendente() {
    return MainTable->CachedUpdates() && (MainTable->UpdatesPending() || RegistroAlterado(MainTable));
}

template <class Self>
void DetailGridBase<Self>::PerguntaGravar(const std::string& pergunta, ui::TCloseAction& Action) {
    if (!Pendente()) return;
    switch (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::mbYesNoCancel)) {
        case ui::mrYes: try { self().Grava();
            } catch (...) {
                Action = ui::TCloseAction::caNone;
                throw;
            }
            break;
        case ui::mrNo: self().Cancela(); break;
        default: Action = ui::TCloseAction::caNone; break;
    }
}

template <class Self>
void DetailGridBase<Self>::FormActivate(ui::Component*) {
    ModoSomenteLeitura();
}
template <class Self>
void DetailGridBase<Self>::FormKeyPress(ui::Component*, ui::Char& Key) {
    NavegaEnter(*this, Key, {.memoKeepsEnter = true});
}
template <class Self>
void DetailGridBase<Self>::B_SairClick(ui::Component*) {
    Close();
}
template <class Self>
void DetailGridBase<Self>::Novo1Click(ui::Component*) {
    B_Novo->Click();
}
template <class Self>
void DetailGridBase<Self>::Grava1Click(ui::Component*) {
    B_Grava->Click();
}
template <class Self>
void DetailGridBase<Self>::Sair1Click(ui::Component*) {
    B_Sair->Click();
}

}  // namespace forms

template class forms::DetailGridBase<TF_DetailGrid2>;
template class forms::DetailGridBase<TF_DetailGrid5>;

// ---- TF_DetailGrid2 -----------------------------------------------------------------------

TF_DetailGrid2::TF_DetailGrid2(ui::Component* AOwner) : DetailGridBase(AOwner) {
    Monta(67, "Grava e insere um novo registro", "Grava e fecha a tela", "Fechar a tela", false);
}

void TF_DetailGrid2::Novo() { MainTable->Insert(); }
void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    GravaNaTransacao();
}
void TF_DetailGrid2::ExecutaOnExit() { ExecutaOnExitDoFocado(false); }

void TF_DetailGrid2::ExcluiRegistro(db::Query* MTable) {
    if (ui::MessageDlg("Deseja excluir registro?", ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) return;
    ExcluiNaTransacao(MTable);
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
    } catch (...) {}
}
void TF_DetailGrid2::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (!MainTable || NO_Update || !MainTable->CachedUpdates()) return;
    PerguntaGravar("Dados alterados. Deseja gravar o registro?", Action);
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

// ---- TF_DetailGrid5 -----------------------------------------------------------------------

TF_DetailGrid5::TF_DetailGrid5(ui::Component* AOwner) : DetailGridBase(AOwner) {
    Monta(70, "Gravar e inserir um registro", "Gravar e fechar a tela", "Fechar a janela", true);
    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->SetName("siLang_F_DetailGrid5");
    siLang_F_DetailGrid5->AddText("IDS_0", "Deseja excluir registro?", "Desea borrar el registro?",
                                  "Do you delete record?");
    siLang_F_DetailGrid5->AddText("IDS_1", "Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                                  "Do you save record?");
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }
void TF_DetailGrid5::Grava() { GravaNaTransacao(); }
void TF_DetailGrid5::ExecutaOnExit() { ExecutaOnExitDoFocado(true); }

void TF_DetailGrid5::ExcluiRegistro(db::Query* MTable, bool Pergunta, int Retorno) {
    int resposta = Retorno;
    if (Pergunta)
        resposta = ui::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), ui::mtConfirmation, ui::mbYesNo);
    if (resposta != ui::mrYes) return;
    ExcluiNaTransacao(MTable);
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
void TF_DetailGrid5::FormClose(ui::Component*, ui::TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (MainTable->Active() &&
        (MainTable->State() == db::DataSetState::Insert || MainTable->State() == db::DataSetState::Edit))
        ExecutaOnExit();
    PerguntaGravar(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), Action);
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
void TF_DetailGrid5::CliqueTitulo(ui::GridColumn* Column) { forms::CliqueTituloConsulta(Column); }

// ---- TCF_DetailGrid7 ----------------------------------------------------------------------

TCF_DetailGrid7::TCF_DetailGrid7(ui::Component* AOwner) : TCF_Global_Form7(AOwner) {
    TCF_DetailGrid7_Componentes::CriaComponentesBase(this);
}

void TCF_DetailGrid7::B_NovoClick(ui::Component*) {
    if (OnShow) OnShow(this);
}
void TCF_DetailGrid7::B_SairClick(ui::Component*) { Close(); }
void TCF_DetailGrid7::B_Novo2Click(ui::Component*) { B_Novo->Click(); }
void TCF_DetailGrid7::B_Grava2Click(ui::Component*) { B_Grava->Click(); }
