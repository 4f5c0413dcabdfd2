#include "shell/dialogs/C_PesquisaGlobal5Report.h"
#include "shell/dialogs/JanelaPesquisa.h"

#include <algorithm>
#include <iterator>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/DialogFrame.h"
#include "shell/forms/FormFrame.h"

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
constexpr int kColunasDados = 9;
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(ui::Component* AOwner) : ui::Form(AOwner) {
    CriaComponentes(this);
    for (auto& o : dialogs::OperadoresPesquisa5()) ComboBox2->Items().Add(o);
    ui::GridColumn* const dados[kColunasDados] = {
        cxGrid1DBTableView1Column2, cxGrid1DBTableView1Column3, cxGrid1DBTableView1Column4,
        cxGrid1DBTableView1Column5, cxGrid1DBTableView1Column6, cxGrid1DBTableView1Column7,
        cxGrid1DBTableView1Column8, cxGrid1DBTableView1Column9, cxGrid1DBTableView1Column10};
    std::copy(std::begin(dados), std::end(dados), DataColumns);
    ParametrosPadrao();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1FocusedRecordChanged(ui::Component*) {
    if (Query->Active()) focada_ = Query->GetBookmark();
}

void TF_PesquisaGlobal5Report::QueryAfterScroll(db::DataSet* d) {
    if (!d->ControlsDisabled()) focada_ = d->GetBookmark();
}

void TF_PesquisaGlobal5Report::ParametrosPadrao() { parametrosPesquisa = TParametrosPesquisa{}; }

dialogs::RegraCaixa TF_PesquisaGlobal5Report::Regra() const {
    if (RadioMinuscula->Checked()) return dialogs::RegraCaixa::Minusculas;
    if (RadioIdentico->Checked()) return dialogs::RegraCaixa::Identico;
    return dialogs::RegraCaixa::Maiusculas;
}

void TF_PesquisaGlobal5Report::MontaQuery() {
    Query->Close();
    dialogs::MontaTextoPesquisa(Query->SQL(), parametrosPesquisa.Sql, "SELECT T.*  FROM (", ") T ");
}

TF_PesquisaGlobal5Report* TF_PesquisaGlobal5Report::Exemplo(ui::Component* AOwner) {
    auto* f = new TF_PesquisaGlobal5Report(AOwner);
    for (const auto& linha : C_PesquisaGlobal5Report_sql::EXEMPLO)
        f->parametrosPesquisa.Sql += (f->parametrosPesquisa.Sql.empty() ? "" : "\n") + linha;
    f->Prepara();
    return f;
}

bool TF_PesquisaGlobal5Report::Prepara() {
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    try {
        pnlMultiplasSelecao->SetVisible(multi);
        grdColunSelecionado->SetVisible(multi);
        if (p.nomeCampoAtivo.empty() && core::UpperCase(p.Sql).find("ATIVO") != std::string::npos)
            p.nomeCampoAtivo = "ATIVO";
        // The name is spliced into the condition, so it must be a plain column name.
        if (!p.nomeCampoAtivo.empty() && !IdentificadorSimples(p.nomeCampoAtivo))
            throw core::Exception("Coluna de situação inválida: " + p.nomeCampoAtivo);
        pnlAtivo->SetVisible(!p.nomeCampoAtivo.empty());
        if (!p.nomeCampoAtivo.empty()) grdAtivo->SetFieldName(p.nomeCampoAtivo);

        MontaQuery();
        Query->Open();
        Panel1->SetVisible(true);
        B_Localiza->SetVisible(true);
        Pesquisar1->SetEnabled(true);

        dialogs::PreencheCampos(*ComboBox1, *Query);
        // Field i goes to column i with multiple selection (SEL in the check column),
        // else to column i + 1; the grid has room for nine data columns.
        int ultima = 0;
        for (int i = 0; i < Query->FieldCount(); ++i) {
            const int coluna = multi ? i : i + 1;
            if (coluna == 0) continue;
            if (coluna > kColunasDados) break;
            DataColumns[coluna - 1]->SetFieldName(Query->Fields(i)->FieldName());
            DataColumns[coluna - 1]->SetCaption(Query->Fields(i)->DisplayLabel());
            DataColumns[coluna - 1]->SetVisible(true);
            ultima = coluna;
        }
        if (multi) grdColunSelecionado->SetFieldName(Query->Fields(0)->FieldName());
        const int ativo = ComboBox1->Items().IndexOf(core::UpperCase(p.nomeCampoAtivo));
        if (!p.nomeCampoAtivo.empty() && ativo >= 0) ComboBox1->Items().Delete(ativo);
        for (int c = ultima + 1; c <= kColunasDados; ++c) DataColumns[c - 1]->SetVisible(false);
        if (multi) grdColunSelecionado->SetCaption("");
        if (ComboBox1->Items().Count() > 3) cxGrid1DBTableView1->ApplyBestFit();
        const int sel = ComboBox1->Items().IndexOf("SEL");
        if (sel >= 0) ComboBox1->Items().Delete(sel);

        ComboBox1->SetItemIndex(p.DefaultField - 1);
        ComboBox2->SetItemIndex(p.DefaultOperator - 1);
        SetTag(1);
    } catch (const std::exception&) {
        ParametrosPadrao();
        Query->Close();
        return false;
    }
    return true;
}

std::unique_ptr<core::StringList> TF_PesquisaGlobal5Report::Open() {
    TParametrosPesquisa& p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    if (!Prepara()) return nullptr;

    const ui::TModalResult r = ShowModal();
    std::unique_ptr<core::StringList> lista;
    try {
        if (r == ui::mrOk) {
            lista = std::make_unique<core::StringList>();
            auto valor = [&] {
                const int n = multi ? p.ResultField : p.ResultField - 1;
                return Query->Fields(n)->AsString();
            };
            if (multi) {
                if (Query->RecordCount() == 1) {
                    Query->First();
                    lista->Add(valor());
                } else {
                    for (Query->First(); !Query->Eof(); Query->Next())
                        if (Query->Fields(0)->AsString() == "1") lista->Add(valor());
                }
            } else if (!Query->IsEmpty()) {
                lista->Add(valor());
            }
            ParametrosPadrao();
        }
    } catch (const std::exception&) {
        lista.reset();
        ParametrosPadrao();
    }
    Query->Close();
    return lista;
}

void TF_PesquisaGlobal5Report::FormShow(ui::Component*) {
    dialogs::FocoInicial(Tag() == 1, *Word_Search, *cxGrid1DBTableView1);
    // Ticking from code runs the click handlers; the search runs once, below.
    mostrando_ = true;
    struct Volta {
        bool& b;
        ~Volta() { b = false; }
    } volta{mostrando_};
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    mostrando_ = false;
    B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(ui::Component*) {
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        ui::MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ui::mtInformation, {ui::mbOK});
        return;
    }
    {
        ui::WaitCursor wait;
        MontaQuery();
        const std::string campo = ComboBox1->Text();
        core::StringList novo;
        novo.Assign(Query->SQL());
        dialogs::TrocaCondicao(novo, "WHERE " + dialogs::ExpressaoColuna(Regra(), campo) + " " +
                                         dialogs::Predicado(ComboBox2->Text(), Word_Search->Text()));
        if (pnlAtivo->Visible()) {
            const std::string& nome = parametrosPesquisa.nomeCampoAtivo;
            if (chkAtivos->Checked() && !chkInativos->Checked()) novo.Add(" AND " + nome + " = 1 ");
            else if (chkInativos->Checked() && !chkAtivos->Checked()) novo.Add(" AND " + nome + " = 0 ");
            else novo.Add("");
        }
        Query->SQL().Assign(novo);
        Query->ParamByName(dialogs::kParametroPesquisa)
            ->SetAsString(
                dialogs::ValorPredicado(ComboBox2->Text(), dialogs::ValorNaCaixa(Regra(), Word_Search->Text())));
        Query->Open();
    }
    if (Query->RecordCount() == 1) {
        B_OK->Click();
        return;
    }
    if (!Query->IsEmpty()) Query->First();
    focada_ = Query->IsEmpty() ? 0 : Query->GetBookmark();
}

void TF_PesquisaGlobal5Report::MarcaLinhas(int modo) {
    if (!Query->Active()) Query->Open();
    if (Query->IsEmpty()) return;
    const db::Bookmark atual = Query->GetBookmark();
    db::Field* sel = Query->Fields(0);
    for (db::Bookmark b : cxGrid1DBTableView1->DisplayRows()) {
        Query->GotoBookmark(b);
        std::string novo = modo == 1 ? "1" : modo == 0 ? "0" : (sel->AsString() == "0" ? "1" : "0");
        Query->Edit();
        sel->SetAsString(novo);
        Query->Post();
    }
    if (Query->BookmarkValid(atual)) Query->GotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(ui::Component*) { MarcaLinhas(1); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(ui::Component*) { MarcaLinhas(0); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(ui::Component*) { MarcaLinhas(-1); }

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(ui::Component*) {
    if (!Query->Active() || Query->IsEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        Query->Edit();
        Query->Fields(0)->SetAsString("1");
        Query->Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(ui::Component*, ui::GridColumn*,
                                                                 ui::CellStyle& Style) {
    if (Query->Active() && !Query->IsEmpty() && Query->GetBookmark() == focada_) {
        Style.color = ui::RGB(10, 36, 106);
        Style.fontColor = ui::clWhite;
        return;
    }
    db::Field* ativo = pnlAtivo->Visible() ? Query->FindField(parametrosPesquisa.nomeCampoAtivo) : nullptr;
    Style.fontColor = ativo && ativo->AsString() != "1" ? ui::clRed : ui::clBlack;
}

void TF_PesquisaGlobal5Report::chkAtivosClick(ui::Component*) {
    if (!mostrando_ && Visible()) B_Localiza->Click();
}
void TF_PesquisaGlobal5Report::chkInativosClick(ui::Component*) {
    if (!mostrando_ && Visible()) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::FormCloseQuery(ui::Component*, bool&) {
    if (ModalResult() != ui::mrOk) ParametrosPadrao();
}

void TF_PesquisaGlobal5Report::B_OKClick(ui::Component*) { SetModalResult(ui::mrOk); }
void TF_PesquisaGlobal5Report::B_CancelaClick(ui::Component*) { SetModalResult(ui::mrCancel); }
void TF_PesquisaGlobal5Report::OK1Click(ui::Component*) { B_OK->Click(); }
void TF_PesquisaGlobal5Report::Cancela1Click(ui::Component*) { B_Cancela->Click(); }
void TF_PesquisaGlobal5Report::Pesquisar1Click(ui::Component*) { B_Localiza->Click(); }
void TF_PesquisaGlobal5Report::Localizar1Click(ui::Component*) {
    B_Localiza->Click();
    if (Visible() && cxGrid1DBTableView1->CanFocus()) cxGrid1DBTableView1->SetFocus();
}
void TF_PesquisaGlobal5Report::Word_SearchKeyDown(ui::Component*, ui::Word& Key, ui::ShiftState) {
    if (Key == ui::VK_RETURN) B_Localiza->Click();
}
void TF_PesquisaGlobal5Report::Word_SearchChange(ui::Component*) {
    B_Localiza->SetEnabled(!Word_Search->Text().empty());
}
