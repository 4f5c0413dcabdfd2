#include "shell/dialogs/C_Print_Form.h"

#include <filesystem>

#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/print/DataSetExport.h"
#include "platform/print/Spreadsheet.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "shell/dialogs/U_Preview.h"
#include "shell/dialogs/U_RelatorioExportar.h"
#include "shell/forms/FormFrame.h"
#include "shell/forms/FormKeys.h"

TF_Print_Form5* F_Print_Form5 = nullptr;

using ui::Make;

namespace {

bool Pergunta(const std::string& texto) { return ui::MessageDlg(texto, ui::mtWarning, ui::mbYesNo) == ui::mrYes; }

}  // namespace

// ---- both generations ------------------------------------------------------------------------

void PrintFormBase::MontaBarra(int largura) {
    Panel_ToolBar = Make<ui::Panel>(this, "Panel_ToolBar", this);
    Panel_ToolBar->SetAlign(ui::TAlign::alTop);
    Panel_ToolBar->SetHeight(34);
    Panel_ToolBar->SetColor(ui::clWhite);
    Panel_ToolBar->SetBevelOuter(ui::Panel::TBevelCut::bvNone);
    ToolBar1 = Make<ui::ToolBar>(this, "ToolBar1", Panel_ToolBar);
    ToolBar1->SetAlign(ui::TAlign::alClient);
    ToolBar1->SetColor(ui::clWhite);
    ToolBar1->SetButtonWidth(largura);
    ToolBar1->SetButtonHeight(26);
}

void PrintFormBase::Liga() {
    B_Visualiza->OnClick = [this](ui::Component* s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](ui::Component* s) { B_SairClick(s); };
    OnCreate = [this](ui::Component* s) { FormCreate(s); };
    OnKeyPress = [this](ui::Component* s, ui::Char& k) { FormKeyPress(s, k); };
}

void PrintFormBase::FormCreate(ui::Component*) {
    ui::Application->ProcessMessages();
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this](ui::Component* s) { Guarda(s, EventoVisualizaFilho); };
    B_Imprime->OnClick = [this](ui::Component* s) { Guarda(s, EventoImprimeFilho); };
    BotaoClicado = false;
}

void PrintFormBase::Guarda(ui::Component* Sender, const ui::NotifyEvent& filho) {
    SetActiveControl(nullptr);
    if (BotaoClicado) core::Abort();
    BotaoClicado = true;
    struct Limpa {
        bool& b;
        ~Limpa() { b = false; }
    } limpa{BotaoClicado};
    if (filho) filho(Sender);
}

void PrintFormBase::FormKeyPress(ui::Component*, ui::Char& Key) {
    forms::NavegaEnter(*this, Key, {.memoKeepsEnter = false, .gridRule = true});
}

void PrintFormBase::B_SairClick(ui::Component*) { Close(); }

// ---- first generation ------------------------------------------------------------------------

TF_Print_Form::TF_Print_Form(ui::Component* AOwner) : PrintFormBase(AOwner) {
    SetCaption("Relatorio");
    SetBounds(0, 0, 420, 260);
    SetPosition(ui::TPosition::poScreenCenter);
    SetBorderStyle(ui::TFormBorderStyle::bsSingle);
    SetBorderIcons(ui::biSystemMenu);
    SetKeyPreview(true);
    MontaBarra(87);
    B_Visualiza = forms::ToolBarButton(this, "B_Visualiza", ToolBar1, "&Visualiza", "Exibe o relatório no vídeo", 87);
    B_Imprime = forms::ToolBarButton(this, "B_Imprime", ToolBar1, "&Imprime", "Imprime o relatório", 87);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
    B_Sair = forms::ToolBarButton(this, "B_Sair", ToolBar1, "&Sair", "Fecha a tela", 87);
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    PopupMenu1 = forms::Popup(this, "PopupMenu1");
    Visualiza1 = forms::MenuItem(this, PopupMenu1, "Visualiza1", "&Visualiza", "Ctrl+L");
    Imprime1 = forms::MenuItem(this, PopupMenu1, "Imprime1", "&Imprime", "Ctrl+P");
    Sair1 = forms::MenuItem(this, PopupMenu1, "Sair1", "&Sair", "Esc");
    SetPopupMenu(PopupMenu1);

    Liga();
    OnShow = [this](ui::Component* s) { FormShow(s); };
}

void TF_Print_Form::FormShow(ui::Component*) {
    B_Imprime->SetEnabled(TemPermissao("print", Name()));
    B_Visualiza->SetEnabled(TemPermissao("print", Name()));
}

// ---- second generation -----------------------------------------------------------------------

TF_Print_Form5::TF_Print_Form5(ui::Component* AOwner) : PrintFormBase(AOwner) {
    SetCaption("Relatorio");
    SetBounds(0, 0, 420, 260);
    SetPosition(ui::TPosition::poScreenCenter);
    SetBorderStyle(ui::TFormBorderStyle::bsSingle);
    SetKeyPreview(true);
    MontaBarra(70);
    B_Visualiza = forms::ToolBarButton(this, "B_Visualiza", ToolBar1, "&Visualiza", "Exibir o relatório em vídeo", 70);
    B_Imprime = forms::ToolBarButton(this, "B_Imprime", ToolBar1, "&Imprime", "Imprimir o relatório", 70);
    B_Exportar = forms::ToolBarButton(this, "B_Exportar", ToolBar1, "E&xportar", "Exportar", 70);
    B_Exportar->SetVisible(false);
    B_Envia = forms::ToolBarButton(this, "B_Envia", ToolBar1, "&Envia", "Enviar E-mail", 70);
    B_Envia->SetVisible(false);
    B_Sair = forms::ToolBarButton(this, "B_Sair", ToolBar1, "&Sair", "Fechar a janela", 70);
    ToolButton1 = forms::ToolBarDivider(this, "ToolButton1", ToolBar1);
    PrintDialog1 = new ui::PrintDialog(this);
    PrintDialog1->SetName("PrintDialog1");
    Liga();
}

void TF_Print_Form5::exportar_relatorio(db::DataSet* Q_Registro, print::report::Report* ppRelatorio,
                                        int NumeroTotalColunas) {
    ui::CreateForm<TF_RelatorioExportar>(ui::Application, F_RelatorioExportar);
    struct Libera {
        ~Libera() {
            if (F_RelatorioExportar) ui::FreeAndNil(F_RelatorioExportar);
        }
    } libera;
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

void TF_Print_Form5::exportar_excel2(db::DataSet* Q_Registro, const std::string& caminho) {
    std::string arquivo;
    try {
        if (!Q_Registro) throw core::Exception("Nenhum dado para exportar.");
        arquivo = print::ExportDataSet(*Q_Registro, caminho);
    } catch (const std::exception&) {
        ui::MessageDlg("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.",
                       ui::mtInformation, {ui::mbOK});
        return;
    }
    if (ui::Application->MessageBox("Exportação concluída! \r\nDeseja visualizar a planilha?",
                                    ".:: Processo Concluído ::.", ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return;
    if (!ui::ShellOpen(arquivo))
        ui::Application->MessageBox(
            "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão "
            "instalado!",
            ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
}

void TF_Print_Form5::exportar_pdf(print::report::Report* ppRelatorio, const std::string& caminho) {
    if (!ppRelatorio) throw core::Exception("Nenhum relatório para exportar.");
    std::error_code ec;
    if (std::filesystem::exists(caminho, ec) &&
        !Pergunta("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"))
        return;
    ppRelatorio->SaveToPdf(caminho);
    ui::MessageDlg("Relatório exportado com sucesso", ui::mtInformation, {ui::mbOK});
}

void TF_Print_Form5::exportar_excel(db::DataSet* Q_Registro, const std::string& caminho, int NumeroTotalColunas) {
    std::error_code ec;
    if (std::filesystem::exists(print::SpreadsheetPath(caminho), ec) &&
        !Pergunta("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"))
        return;
    if (!Q_Registro) throw core::Exception("Nenhum dado para exportar.");
    db::DataSet& q = *Q_Registro;
    const int colunas = NumeroTotalColunas <= 0 ? q.FieldCount() : std::min(NumeroTotalColunas, q.FieldCount());
    ui::WaitCursor wait(ui::TCursor::crSQLWait);
    print::SpreadsheetWriter planilha(caminho);
    std::vector<double> larguras(size_t(colunas), 8.43);
    std::vector<std::string> titulos;
    for (int i = 0; i < colunas; ++i) {
        titulos.push_back(q.Fields(i)->DisplayLabel());
        larguras[size_t(i)] = std::max(larguras[size_t(i)], double(titulos.back().size() + 3));
    }
    planilha.AddHeader(titulos);
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<print::SheetCell> linha;
        for (int i = 0; i < colunas; ++i) {
            db::Field* f = q.Fields(i);
            if (f->IsNull()) {
                linha.push_back({});
                continue;
            }
            const std::string texto = f->AsString();
            larguras[size_t(i)] = std::max(larguras[size_t(i)], double(texto.size() + 5));
            double numero = 0;
            core::TDateTime data = 0;
            if (core::TryStrToFloat(texto, numero)) linha.push_back(print::SheetCell::Number(numero));
            else if (core::TryStrToDateTime(texto, data)) linha.push_back(print::SheetCell::DateTime(data));
            else linha.push_back(print::SheetCell::Text(texto));
        }
        planilha.AddRow(linha);
    }
    for (int i = 0; i < colunas; ++i) planilha.SetColumnWidth(i, larguras[size_t(i)]);
    planilha.Close();
    ui::MessageDlg("Relatório exportado com sucesso", ui::mtInformation, {ui::mbOK});
}

void TF_Print_Form5::Preview(ui::Component*, print::report::Report* Report) {
    ui::CreateForm<TF_Preview>(ui::Application, F_Preview);
    struct Libera {
        ~Libera() {
            if (F_Preview) ui::FreeAndNil(F_Preview);
        }
    } libera;
    F_Preview->Execute(Report);
}
