#include "edoc/reports/U_GeradorRelatorios.h"

#include "platform/core/FileWrite.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/dialogs/U_Preview.h"

TF_GeradorRelatorios* F_GeradorRelatorios = nullptr;

namespace pr = print::report;

TF_GeradorRelatorios::TF_GeradorRelatorios(ui::Component* AOwner, TContextoGerador contexto)
    : ui::Form(AOwner), contexto_(std::move(contexto)) {
    CriaComponentes(this);
    // A layout never saved starts as an empty template of its name.
    const std::string inicial = contexto_.texto.empty()
                                    ? pr::WriteTemplate(pr::NewTemplate(contexto_.nome, "RBpp_NotaFiscal"))
                                    : contexto_.texto;
    memoModelo->SetText(inicial);
    memoModelo->SetModified(false);
    MostraPipelines();
}

bool TF_GeradorRelatorios::Modificado() const { return memoModelo->Modified(); }

std::string TF_GeradorRelatorios::Texto() const { return memoModelo->Text(); }

std::string TF_GeradorRelatorios::TextoNormalizado() const {
    pr::Template t = pr::ParseTemplate(Texto(), contexto_.nome);
    if (t.name.empty()) t.name = contexto_.nome;
    return pr::WriteTemplate(t);
}

void TF_GeradorRelatorios::MostraPipelines() {
    lstPipelines->Items().Clear();
    if (!contexto_.pipelines) return;
    for (const auto& [nome, ds] : contexto_.pipelines->Items()) lstPipelines->Items().Add(nome);
}

void TF_GeradorRelatorios::lstPipelinesClick(ui::Component*) {
    lstCampos->Items().Clear();
    const int i = lstPipelines->ItemIndex();
    if (!contexto_.pipelines || i < 0) return;
    db::DataSet* ds = contexto_.pipelines->Items().at(static_cast<std::size_t>(i)).second;
    if (!ds) return;
    for (int f = 0; f < ds->FieldCount(); ++f) lstCampos->Items().Add(ds->Fields(f)->FieldName());
}

void TF_GeradorRelatorios::btnInserirCampoClick(ui::Component*) {
    const int p = lstPipelines->ItemIndex();
    const int c = lstCampos->ItemIndex();
    if (p < 0 || c < 0) {
        ui::MessageDlg("Escolha um pipeline e um campo!", ui::mtWarning, {ui::mbOK});
        return;
    }
    const std::string linha = "  campo x=0 y=0 largura=40 altura=5 pipeline=" + lstPipelines->Items()[p] +
                              " campo=" + lstCampos->Items()[c] + "\n";
    // At the start of the cursor's line, so the element lands under the band being edited.
    std::string texto = memoModelo->Text();
    std::size_t pos = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, memoModelo->SelStart())), texto.size());
    std::size_t inicio = texto.rfind('\n', pos == 0 ? 0 : pos - 1);
    inicio = (inicio == std::string::npos || pos == 0) ? 0 : inicio + 1;
    if (pos > 0 && inicio < pos) {
        // The cursor stands inside a line: the element goes after it.
        std::size_t fim = texto.find('\n', pos);
        inicio = fim == std::string::npos ? texto.size() : fim + 1;
        if (fim == std::string::npos) texto += "\n", ++inicio;
    }
    texto.insert(inicio, linha);
    memoModelo->SetText(texto);
    memoModelo->SetModified(true);
    memoModelo->SetSelStart(static_cast<int>(inicio + linha.size()));
}

void TF_GeradorRelatorios::btnVerificarClick(ui::Component*) {
    try {
        pr::Pipelines vazio;
        pr::LoadReport(Texto(), contexto_.nome, contexto_.pipelines ? *contexto_.pipelines : vazio);
        lblStatus->SetCaption("Modelo verificado: sem erros.");
        ui::MessageDlg("Modelo verificado: sem erros.", ui::mtInformation, {ui::mbOK});
    } catch (const pr::TemplateError& e) {
        lblStatus->SetCaption(e.what());
        ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
    }
}

void TF_GeradorRelatorios::btnVisualizarClick(ui::Component*) {
    pr::Pipelines vazio;
    std::unique_ptr<pr::Report> report;
    try {
        report = pr::LoadReport(Texto(), contexto_.nome, contexto_.pipelines ? *contexto_.pipelines : vazio);
    } catch (const pr::TemplateError& e) {
        lblStatus->SetCaption(e.what());
        ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
        return;
    }
    MostraPreview(report.get());
}

void TF_GeradorRelatorios::btnSalvarArquivoClick(ui::Component*) {
    ui::FileRequest pedido;
    pedido.title = "Salvar modelo";
    pedido.filter = "Modelo KORVA|*.korva-modelo|Todos|*.*";
    pedido.defaultExt = "korva-modelo";
    pedido.fileName = contexto_.nome + ".korva-modelo";
    if (!ui::Application->Dialogs().SaveFile(pedido)) return;
    core::WriteWholeFile(pedido.fileName, Texto());
}

void TF_GeradorRelatorios::btnFecharClick(ui::Component*) { Close(); }

void TF_GeradorRelatorios::DesignerClose(ui::Component*, bool& CanClose) {
    if (!Modificado()) return;
    const int resposta =
        ui::MessageDlg("Deseja salvar as alterações?", ui::mtConfirmation, {ui::mbYes, ui::mbNo, ui::mbCancel});
    if (resposta == ui::mrCancel) {
        CanClose = false;
        return;
    }
    if (resposta != ui::mrYes) {
        // The changes are dropped: the window closes without asking again.
        memoModelo->SetModified(false);
        return;
    }
    // A text that cannot be read would be refused at every print: it is not stored.
    std::string texto;
    try {
        texto = TextoNormalizado();
    } catch (const pr::TemplateError& e) {
        ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
        CanClose = false;
        return;
    }
    if (contexto_.salvar) contexto_.salvar(texto);
    ++salvamentos_;
    memoModelo->SetText(texto);
    memoModelo->SetModified(false);
}
