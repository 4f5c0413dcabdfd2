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
#include "shell/forms/FormKeys.h"

TF_Print_Form5* F_Print_Form5 = nullptr;

namespace {

bool Pergunta(const std::string& texto) { return ui::MessageDlg(texto, ui::mtWarning, ui::mbYesNo) == ui::mrYes; }

// A text that reads as a number goes to the sheet as one only when the number gives its
// digits back: a CNPJ's leading zeros, an access key's 44 digits or a key past 15 significant
// digits (all a spreadsheet's number holds) stay the text they are.
bool NumeroSemPerda(const std::string& texto, double& valor) {
    if (!core::TryStrToFloat(texto, valor)) return false;
    std::size_t i = texto.find_first_not_of(" \t+-");
    if (i == std::string::npos) return false;
    if (texto[i] == '0' && i + 1 < texto.size() && texto[i + 1] >= '0' && texto[i + 1] <= '9') return false;
    int significativos = 0;
    bool inicio = true;
    for (; i < texto.size(); ++i) {
        const char c = texto[i];
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (inicio && c == '0') continue;
        inicio = false;
        ++significativos;
    }
    return significativos <= 15;
}

}  // namespace

// ---- both generations ------------------------------------------------------------------------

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
    TF_Print_Form_Componentes::CriaComponentesBase(this);
}

void TF_Print_Form::FormShow(ui::Component*) {
    B_Imprime->SetEnabled(TemPermissao("print", Name()));
    B_Visualiza->SetEnabled(TemPermissao("print", Name()));
}

// ---- second generation -----------------------------------------------------------------------

TF_Print_Form5::TF_Print_Form5(ui::Component* AOwner) : PrintFormBase(AOwner) {
    TF_Print_Form5_Componentes::CriaComponentesBase(this);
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
            double valor = 0;
            core::TDateTime data = 0;
            if (NumeroSemPerda(texto, valor)) linha.push_back(print::SheetCell::Number(valor));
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
