// The browse windows of the first and second generation.
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/forms/C_EntryGrid2.h"
#include "shell/forms/C_EntryGrid5.h"
#include "shell/forms/Direitos.h"
#include "shell/forms/FiltroSeams.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/FormKeys.h"
#include "shell/forms/TitleSort.h"

using forms::MenuItem;
using forms::ToolBarButton;

namespace forms {

template <class Self>
void EntryGridBase<Self>::MontaMenu() {
    Self* f = &self();
    PopupMenu1 = Popup(f, "PopupMenu1");
    Novo1 = MenuItem(f, PopupMenu1, "Novo1", "&Novo", "Ins");
    Altera1 = MenuItem(f, PopupMenu1, "Altera1", "&Altera", "Alt+Enter");
    Exclui1 = MenuItem(f, PopupMenu1, "Exclui1", "&Exclui", "Ctrl+Del");
    N1 = MenuItem(f, PopupMenu1, "N1", "-", nullptr);
    Filtro1 = MenuItem(f, PopupMenu1, "Filtro1", "&Filtro", "Ctrl+F");
    Imprime1 = MenuItem(f, PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P");
    N2 = MenuItem(f, PopupMenu1, "N2", "-", nullptr);
    Sair1 = MenuItem(f, PopupMenu1, "Sair1", "&Sair", "Alt+F4");
    SetPopupMenu(PopupMenu1);
    Novo1->OnClick = [f](ui::Component* s) { f->Novo1Click(s); };
    Altera1->OnClick = [f](ui::Component* s) { f->Altera1Click(s); };
    Exclui1->OnClick = [f](ui::Component* s) { f->Exclui1Click(s); };
    Filtro1->OnClick = [f](ui::Component* s) { f->Filtro1Click(s); };
    Imprime1->OnClick = [f](ui::Component* s) { f->Imprime1Click(s); };
    Sair1->OnClick = [f](ui::Component* s) { f->Sair1Click(s); };
}

template <class Self>
void EntryGridBase<Self>::LigaBotoes() {
    Self* f = &self();
    B_Altera->OnClick = [f](ui::Component* s) { f->B_AlteraClick(s); };
    B_Exclui->OnClick = [f](ui::Component* s) { f->B_ExcluiClick(s); };
    B_Filtro->OnClick = [f](ui::Component* s) { f->B_FiltroClick(s); };
    B_Print->OnClick = [f](ui::Component* s) { f->B_PrintClick(s); };
    B_Sair->OnClick = [f](ui::Component* s) { f->B_SairClick(s); };
    OnCreate = [f](ui::Component* s) { f->FormCreate(s); };
    OnShow = [f](ui::Component* s) { f->FormShow(s); };
    OnDestroy = [f](ui::Component* s) { f->FormDestroy(s); };
    OnKeyPress = [f](ui::Component* s, ui::Char& k) { f->FormKeyPress(s, k); };
}

template <class Self>
void EntryGridBase<Self>::Imprime(int geracao, const std::string& titulo) {
    ui::DBGrid* grid = Grid       ? Grid
                       : cxGridTV ? static_cast<ui::DBGrid*>(cxGridTV)
                                  : static_cast<ui::DBGrid*>(cxGridBandTV);
    if (!grid) return;
    RunListagem({geracao, grid, titulo});
}

template <class Self>
void EntryGridBase<Self>::FormCreate(ui::Component*) {
    LogAuditoriaHabilitado = true;
}

template <class Self>
void EntryGridBase<Self>::B_AlteraClick(ui::Component*) {}
template <class Self>
void EntryGridBase<Self>::B_ExcluiClick(ui::Component*) {}
template <class Self>
void EntryGridBase<Self>::B_SairClick(ui::Component*) {
    Close();
}
template <class Self>
void EntryGridBase<Self>::Novo1Click(ui::Component*) {
    B_Novo->Click();
}
template <class Self>
void EntryGridBase<Self>::Altera1Click(ui::Component*) {
    B_Altera->Click();
}
template <class Self>
void EntryGridBase<Self>::Exclui1Click(ui::Component*) {
    B_Exclui->Click();
}
template <class Self>
void EntryGridBase<Self>::Filtro1Click(ui::Component*) {
    B_Filtro->Click();
}
template <class Self>
void EntryGridBase<Self>::Imprime1Click(ui::Component*) {
    B_Print->Click();
}
template <class Self>
void EntryGridBase<Self>::Sair1Click(ui::Component*) {
    B_Sair->Click();
}

}  // namespace forms

template class forms::EntryGridBase<TF_EntryGrid2>;
template class forms::EntryGridBase<TF_EntryGrid5>;

// ---- TF_EntryGrid2 -------------------------------------------------------------------------

TF_EntryGrid2::TF_EntryGrid2(ui::Component* AOwner) : EntryGridBase(AOwner) {
    SetCaption("<Inserir um Título>");
    SetBounds(0, 0, 720, 460);
    SetPosition(ui::TPosition::poScreenCenter);
    SetKeyPreview(true);
    forms::MontaToolBarFrame(this, 67, 26);
    B_Novo = ToolBarButton(this, "B_Novo", ToolBar1, "&Novo", "Cria um novo registro", 67);
    B_Altera = ToolBarButton(this, "B_Altera", ToolBar1, "&Altera", "Altera o registro corrente", 67);
    B_Exclui = ToolBarButton(this, "B_Exclui", ToolBar1, "&Exclui", "Exclui o registro corrente", 67);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
    B_Filtro = ToolBarButton(this, "B_Filtro", ToolBar1, "&Filtro", "Filtra os dados", 67);
    B_Print = ToolBarButton(this, "B_Print", ToolBar1, "&Imprime", "Imprime relatório de conferência", 67);
    B_Print->SetEnabled(false);
    ToolButton2 = forms::ToolBarDivider(this, "ToolButton2", ToolBar1);
    B_Sair = forms::BotaoSair(this, ToolBar1, "Fechar a tela", 67);
    MontaMenu();
    Permisses1 = MenuItem(this, PopupMenu1, "Permisses1", "Permissões", nullptr);
    LigaBotoes();
}

void TF_EntryGrid2::FormShow(ui::Component*) {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    ui::Application->ProcessMessages();
    forms::Direitos d = forms::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->SetEnabled(!NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(ui::Component*) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false, .gridRule = false});
}

void TF_EntryGrid2::B_FiltroClick(ui::Component*) { Filtra(ULTIMA_CONDICAO_EXTRA, false); }
void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(Condicao, true); }

// Every filter starts again from the initial text, so filters never pile up.
void TF_EntryGrid2::Filtra(const std::string& condicaoExtra, bool oculto) {
    db::Query* q = MainTableFiltro ? MainTableFiltro : MainTable;
    if (!q) return;
    const std::string atual = q->SQL().Text();
    forms::FiltroGlobalPedido pedido{SQL_INICIAL_Filtro, condicaoExtra, ULTIMO_CRITERIO_Filtro, ULTIMO_ORDER_BY_Filtro,
                                     oculto};
    forms::FiltroGlobalResposta r = forms::RunFiltroGlobal(*q, pedido);
    if (core::SameText(r.Texto, atual)) return;
    ULTIMO_CRITERIO_Filtro = r.Criterio;
    ULTIMO_ORDER_BY_Filtro = r.OrdemCommaText;
    if (oculto) ULTIMA_CONDICAO_EXTRA = r.CONDICAO_EXTRA;
    ui::WaitCursor wait;
    q->Close();
    q->SQL().SetText(r.Texto);
    for (auto& p : r.ParametersValues)
        if (db::Param* param = q->Params().FindParam(p.nome)) {
            param->SetDataType(p.tipo);
            param->SetValue(p.valor);
        }
    q->Open();
}

void TF_EntryGrid2::B_PrintClick(ui::Component*) { Imprime(Grid ? 1 : 5, "Listagem " + Caption()); }

void TF_EntryGrid2::OnCliqueTitulo(ui::GridColumn* Column) { CliqueTituloGrid2(Column, true); }

void CliqueTituloGrid2(ui::GridColumn* Column, bool alterna) {
    db::Query* q = forms::QueryDaColuna(Column);
    const std::string campo = forms::CliqueTituloBrowse2(Column, alterna);
    if (campo.empty() || !q) return;
    // The filter dialog shows the sorted column as the chosen order next time.
    if (auto* f = dynamic_cast<TF_EntryGrid2*>(Column->Grid().ParentForm()))
        if (f->MainTableFiltro == q) f->ULTIMO_ORDER_BY_Filtro = campo;
}

void CliqueTituloGrid(ui::DBGrid*, ui::GridColumn* Column) { CliqueTituloGrid2(Column, false); }

void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (!MainTable) return;
    db::UpdateSQL temporario;
    db::UpdateSQL* upd = MainTable->UpdateObject();
    if (!upd) MainTable->SetUpdateObject(upd = &temporario);
    core::StringList salvo;
    salvo.Assign(upd->ModifySQL());
    struct Volta {
        db::Query* t;
        db::UpdateSQL* upd;
        db::UpdateSQL* temporario;
        core::StringList& salvo;
        ~Volta() {
            upd->ModifySQL().Assign(salvo);
            if (upd == temporario) t->SetUpdateObject(nullptr);
        }
    } volta{MainTable, upd, &temporario, salvo};

    auto q = NovaQuery();
    q->SQL().SetText("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    q->SQL().Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    for (int i = 0; i < q->ParamCount(); ++i) {
        db::Param* p = q->Params().Items(i);
        if (core::SameText(p->Name(), "pChaveUnica")) p->AssignField(*MainTable->FieldByName(pChaveUnica));
        else if (i < MainTable->ParamCount()) p->Assign(*MainTable->Params().Items(i));
    }
    q->Open();
    if (q->IsEmpty()) return;
    // Only the harmless statement reaches the server; the cache takes the server's values.
    upd->ModifySQL().SetText("UPDATE DUAL SET DUMMY = DUMMY");
    MainTable->Edit();
    for (int i = 0; i < q->FieldCount() && i < MainTable->FieldCount(); ++i)
        MainTable->Fields(i)->SetValue(q->Fields(i)->Value());
    MainTable->Post();
    MainTable->ApplyUpdates();
    MainTable->CommitUpdates();
}

// ---- TF_EntryGrid5 -------------------------------------------------------------------------

TF_EntryGrid5::TF_EntryGrid5(ui::Component* AOwner) : EntryGridBase(AOwner) {
    SetCaption("EntryGrid5");
    SetBounds(0, 0, 720, 460);
    SetPosition(ui::TPosition::poScreenCenter);
    SetKeyPreview(false);
    Template_Panel1 = ui::Make<ui::Panel>(this, "Template_Panel1", this);
    Template_Panel1->SetAlign(ui::TAlign::alTop);
    Template_Panel1->SetHeight(37);
    Template_Panel1->SetColor(ui::clWhite);
    Template_Panel1->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    ToolBar1 = ui::Make<ui::ToolBar>(this, "ToolBar1", Template_Panel1);
    ToolBar1->SetAlign(ui::TAlign::alClient);
    ToolBar1->SetColor(ui::clWhite);
    ToolBar1->SetButtonWidth(70);
    ToolBar1->SetButtonHeight(26);
    Template_Separator1 = forms::ToolBarDivider(this, "Template_Separator1", ToolBar1);
    B_Novo = ToolBarButton(this, "B_Novo", ToolBar1, "&Novo", "Cria um novo registro", 70);
    B_Altera = ToolBarButton(this, "B_Altera", ToolBar1, "&Altera", "Altera o registro corrente", 70);
    B_Exclui = ToolBarButton(this, "B_Exclui", ToolBar1, "&Exclui", "Exclui o registro corrente", 70);
    Template_Separator2 = forms::ToolBarDivider(this, "Template_Separator2", ToolBar1);
    B_Localiza = ToolBarButton(this, "B_Localiza", ToolBar1, "&Localiza", "Localiza um registro", 70);
    B_Pesquisa_Principal = ToolBarButton(this, "B_Pesquisa_Principal", ToolBar1, "&Pesquisa", "", 70);
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = ToolBarButton(this, "B_Filtro", ToolBar1, "&Filtro", "Filtra os dados", 70);
    B_Print = ToolBarButton(this, "B_Print", ToolBar1, "&Imprime", "Imprime relatório de conferência", 70);
    Template_Separator3 = forms::ToolBarDivider(this, "Template_Separator3", ToolBar1);
    B_Sair = forms::BotaoSair(this, ToolBar1, "Fechar a janela", 70);
    MontaMenu();

    MainTable = NovaQuery(this, "MainTable");
    MainTable->SetCachedUpdates(true);
    UPD_MainTable = Own(std::make_unique<db::UpdateSQL>(), "UPD_MainTable");
    UPD_MainTable->SetName("UPD_MainTable");
    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable = Own(std::make_unique<db::DataSource>(MainTable), "DS_MainTable");
    DS_MainTable->SetName("DS_MainTable");
    MainTable->AfterOpen = [this](db::DataSet* d) { MainTableAfterOpen(d); };
    MainTable->AfterPost = [this](db::DataSet* d) { MainTableAfterPost(d); };
    MainTable->AfterDelete = [this](db::DataSet* d) { MainTableAfterDelete(d); };

    // Criteria rows live only here: their update statements are comments.
    Q_Criterio_Filtro2 = Own(std::make_unique<db::MemoryTable>(), "Q_Criterio_Filtro2");
    Q_Criterio_Filtro2->SetName("Q_Criterio_Filtro2");
    Q_Criterio_Filtro2->AddFieldDef("CONECTOR", db::FieldType::String, 2);
    Q_Criterio_Filtro2->AddFieldDef("CAMPO", db::FieldType::String, 30);
    Q_Criterio_Filtro2->AddFieldDef("OPERADOR", db::FieldType::String, 15);
    Q_Criterio_Filtro2->AddFieldDef("VALOR1", db::FieldType::String, 40);
    Q_Criterio_Filtro2->AddFieldDef("VALOR2", db::FieldType::String, 40);
    Q_Criterio_Filtro2->SetCachedUpdates(true);
    Upd_Criterio = Own(std::make_unique<db::UpdateSQL>(), "Upd_Criterio");
    Upd_Criterio->SetName("Upd_Criterio");
    Upd_Criterio->ModifySQL().SetText("/* inserido para permitir alterar */");
    Upd_Criterio->InsertSQL().SetText("/* inserido para permitir inserir */");
    Upd_Criterio->DeleteSQL().SetText("/* inserido para permitir excluir */");

    siLang_F_EntryGrid5 = new TsiLang(this);
    siLang_F_EntryGrid5->SetName("siLang_F_EntryGrid5");
    siLang_F_EntryGrid5->AddText("IDS_0", "Listagem ", "Listado", "Report");

    LigaBotoes();
    OnClose = [this](ui::Component* s, ui::TCloseAction& a) { FormClose(s, a); };
    B_Localiza->OnClick = [this](ui::Component* s) { B_LocalizaClick(s); };
}

void TF_EntryGrid5::FormShow(ui::Component*) {
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    ui::Application->ProcessMessages();
    forms::Direitos d = forms::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;  // read, not used here: descendants decide
    NO_Delete = d.NO_Delete;
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::FormClose(ui::Component*, ui::TCloseAction&) { Q_Criterio_Filtro2->Close(); }
void TF_EntryGrid5::FormDestroy(ui::Component*) { MainTable->Close(); }
void TF_EntryGrid5::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false});
}

void TF_EntryGrid5::B_LocalizaClick(ui::Component*) { SetActiveControl(nullptr); }
void TF_EntryGrid5::MainTableAfterOpen(db::DataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::DataSet*) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::DataSet*) { Ativa_Desativa_Botoes(); }

void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->SetEnabled(!NO_Insert);
    const bool temLinha = MainTable->Active() && !MainTable->IsEmpty();
    if (B_Altera->Visible()) B_Altera->SetEnabled(temLinha);
    if (B_Print->Visible()) B_Print->SetEnabled(temLinha);
    if (B_Exclui->Visible()) B_Exclui->SetEnabled(temLinha && !NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

namespace {
void CopiaCriterios(db::DataSet& de, db::MemoryTable& para) {
    para.Close();
    para.Open();
    para.EmptyTable();
    de.First();
    while (!de.Eof()) {
        para.Append();
        for (int i = 0; i < de.FieldCount() && i < para.FieldCount(); ++i)
            para.Fields(i)->SetValue(de.Fields(i)->Value());
        para.Post();
        de.Next();
    }
}
}  // namespace

// The dialog works on a copy of the criteria; they come back only after OK.
void TF_EntryGrid5::B_FiltroClick(ui::Component*) {
    db::MemoryTable Q_Criterio;
    for (int i = 0; i < 5; ++i) {
        const char* nomes[] = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};
        const int tamanhos[] = {2, 30, 15, 40, 40};
        Q_Criterio.AddFieldDef(nomes[i], db::FieldType::String, tamanhos[i]);
    }
    if (!Q_Criterio_Filtro2->Active()) Q_Criterio_Filtro2->Open();
    CopiaCriterios(*Q_Criterio_Filtro2, Q_Criterio);
    if (forms::RunFiltroGlobal2(this, *MainTable, Q_Criterio)) CopiaCriterios(Q_Criterio, *Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(ui::Component*) {
    Imprime(5, siLang_F_EntryGrid5->GetTextOrDefault("IDS_0") + Caption());
}

void TF_EntryGrid5::CliqueTitulo(ui::GridColumn* Column) { forms::CliqueTituloBrowse5(Column); }

void TF_EntryGrid5::CliqueTituloCxGrid(const std::string& pGrid, ui::GridColumn*) {
    auto* view = dynamic_cast<ui::DBGrid*>(FindComponent(pGrid));
    if (!view) return;
    ui::GridColumn* coluna = view->FocusedColumn();
    if (!coluna) return;
    const bool asc = !(colunaOrdenada_ == coluna && ordemAscendente_);
    forms::CliqueTituloBrowse5(coluna, asc ? " ASC" : " DESC");
    colunaOrdenada_ = coluna;
    ordemAscendente_ = asc;
}
