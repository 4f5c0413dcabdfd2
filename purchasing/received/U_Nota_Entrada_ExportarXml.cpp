/*
 * Dialog that lists a company's invoices for a period and exports the XML of the ticked ones. The
 * rows exist twice: `notas_` holds the full data with the XML, and the in-memory table RxNotas
 * holds what the grid shows and the user ticks. MostraNotas copies from the vector to the table
 * and LeMarcas brings the ticks back, matching rows by position. Ticks must therefore be read back
 * before code that depends on them, and the table redrawn after the vector changes.
 */
#include "purchasing/received/U_Nota_Entrada_ExportarXml.h"

#include <algorithm>
#include <memory>

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml = nullptr;

using db::FieldType;

TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(ui::Component* AOwner) : TF_DetailGrid5(AOwner) {
    TF_Nota_Entrada_ExportarXml_Componentes::CriaComponentes(this);
    B_Novo->SetVisible(false);
    B_Grava->SetCaption("&Exportar");
    B_Grava->SetHint("Exportar XML para a Caminho configurado nos Parâmetros Fiscais");
    B_Grava->OnClick = [this](ui::Component* s) { B_GravaClick(s); };
    // The tick is held as text, "1" or "0"; MostraNotas and LeMarcas convert it to and from the
    // integer `check`.
    RxNotas->AddFieldDef("CHECK_NOTA", FieldType::String, 1);
    RxNotas->AddFieldDef("CODIGO_EMPRESA", FieldType::Integer);
    RxNotas->AddFieldDef("NOTA_ENTRADA", FieldType::Integer);
    RxNotas->AddFieldDef("SITUACAO", FieldType::String, 1);
    RxNotas->AddFieldDef("DATA_ENTRADA", FieldType::Date);
    RxNotas->AddFieldDef("CHAVE", FieldType::String, 44);
    RxNotas->Open();
}

std::int64_t TF_Nota_Entrada_ExportarXml::EmpresaEscolhida() const {
    const int i = Combo_Empresa->ItemIndex();
    // Code 0 stands for no company chosen, or an index outside the loaded list.
    return i >= 0 && i < static_cast<int>(empresas_.size()) ? empresas_[i].codigo : 0;
}

void TF_Nota_Entrada_ExportarXml::AtualizaDados() {
    Q_Empresa->Close();
    Q_Empresa->Open();
    empresas_.clear();
    Combo_Empresa->Items().Clear();
    // When the list window's company is not among the rows, the first entry stays selected.
    int escolhida = 0;
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        const std::int64_t codigo = Q_Empresa->FieldByName("CODIGO_EMPRESA")->AsInteger();
        if (codigo == empresaLista) escolhida = static_cast<int>(empresas_.size());
        // Filled in step with the combo's items, so an item index is also an index into
        // `empresas_`. Skipping a row in only one of them would export under the wrong company.
        empresas_.push_back({codigo, Q_Empresa->FieldByName("CAMINHO_BASE")->AsString(),
                             Q_Empresa->FieldByName("CGC")->AsString()});
        Combo_Empresa->Items().Add(Q_Empresa->FieldByName("DESCRICAO")->AsString());
    }
    Combo_Empresa->SetItemIndex(escolhida);
    CarregaNotas();
}

void TF_Nota_Entrada_ExportarXml::CarregaNotas() {
    const int i = Combo_Empresa->ItemIndex();
    lbCaminho->SetCaption(i >= 0 && i < static_cast<int>(empresas_.size()) ? empresas_[i].caminhoBase : "");
    // DateOf drops the time of day, so the period is given in whole days.
    notas_ = recebidos::ListaNotasExportaveis(EmpresaEscolhida(), core::DateOf(DataInicialEd->Date()),
                                              core::DateOf(DataFinalEd->Date()));
    MostraNotas();
}

void TF_Nota_Entrada_ExportarXml::MostraNotas() {
    // The table is rebuilt from scratch in the order of `notas_`, which is what lets LeMarcas pair
    // rows by position.
    RxNotas->EmptyTable();
    for (const recebidos::NotaExportavel& n : notas_) {
        RxNotas->Append();
        RxNotas->FieldByName("CHECK_NOTA")->SetAsString(n.check == 1 ? "1" : "0");
        RxNotas->FieldByName("CODIGO_EMPRESA")->SetAsInteger(n.empresa);
        RxNotas->FieldByName("NOTA_ENTRADA")->SetAsInteger(n.numero);
        RxNotas->FieldByName("SITUACAO")->SetAsString(n.situacao);
        RxNotas->FieldByName("DATA_ENTRADA")->SetAsDateTime(n.dataEntrada);
        RxNotas->FieldByName("CHAVE")->SetAsString(n.chave);
        RxNotas->Post();
    }
    RxNotas->First();
}

void TF_Nota_Entrada_ExportarXml::LeMarcas() {
    std::size_t i = 0;
    // Moves the table's cursor to read the ticks; the index check stops the walk if the table has
    // more rows than the vector.
    for (RxNotas->First(); !RxNotas->Eof() && i < notas_.size(); RxNotas->Next(), ++i)
        notas_[i].check = RxNotas->FieldByName("CHECK_NOTA")->AsString() == "1" ? 1 : 0;
}

void TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp(ui::Component*) { CarregaNotas(); }
// Reloads the companies too, so the selection returns to `empresaLista` even if another company
// had been picked in the combo.
void TF_Nota_Entrada_ExportarXml::DataAlterada(ui::Component*) { AtualizaDados(); }

void TF_Nota_Entrada_ExportarXml::b_SelecionarTodosClick(ui::Component*) {
    // No LeMarcas is needed here, because each tick is overwritten anyway.
    for (auto& n : notas_) n.check = 1;
    MostraNotas();
}

void TF_Nota_Entrada_ExportarXml::b_DesmarcarTodosClick(ui::Component*) {
    for (auto& n : notas_) n.check = 0;
    MostraNotas();
}

void TF_Nota_Entrada_ExportarXml::b_InverterSelecaoClick(ui::Component*) {
    // The user's ticks are still only in the table; without this the inversion would start from
    // old values. Ticks 1, 0, 1 become 0, 1, 0.
    LeMarcas();
    for (auto& n : notas_) n.check = n.check == 1 ? 0 : 1;
    MostraNotas();
}

int TF_Nota_Entrada_ExportarXml::QuantidadeNotasSelecionadas() {
    // Counting also refreshes `notas_` from the grid, and B_GravaClick relies on that:
    // ExportaNotas later works on those ticks.
    LeMarcas();
    return static_cast<int>(std::count_if(notas_.begin(), notas_.end(), [](const auto& n) { return n.check == 1; }));
}

void TF_Nota_Entrada_ExportarXml::B_GravaClick(ui::Component*) {
    if (QuantidadeNotasSelecionadas() == 0) {
        ui::Application->MessageBox("Não há notas fiscais selecionadas.", "Informação", ui::MB_ICONINFORMATION);
        return;
    }
    const int i = Combo_Empresa->ItemIndex();
    recebidos::EmpresaExportacao e;
    if (i >= 0 && i < static_cast<int>(empresas_.size()))
        e = {empresas_[i].codigo, empresas_[i].caminhoBase, empresas_[i].cgc};
    // With no valid company `e` keeps its empty path, so that case stops here as well.
    if (e.caminhoBase.empty()) {
        ui::Application->MessageBox("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros Fiscais.",
                       "Informação", ui::MB_ICONINFORMATION);
        return;
    }
    if (ui::MessageDlg("Deseja exportar o arquivo XML das Notas selecionadas?", ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // Whatever happens, the grid shows what was unticked (the rows written before a failure).
    struct Mostra {
        TF_Nota_Entrada_ExportarXml& f;
        ~Mostra() { f.MostraNotas(); }
    } mostra{*this};
    // An exception skips the success message, while `mostra` still redraws the grid as the stack
    // unwinds.
    recebidos::ExportaNotas(notas_, e);
    ui::Application->MessageBox("Arquivos exportados com sucesso no caminho \"" + e.caminhoBase + "\"!", "Informação",
                   ui::MB_ICONINFORMATION);
}

namespace recebidos {

void MostraExportacaoXml(ui::Component* dono, std::int64_t empresa, core::TDateTime hoje) {
    std::unique_ptr<TF_Nota_Entrada_ExportarXml> f(new TF_Nota_Entrada_ExportarXml(dono));
    F_Nota_Entrada_ExportarXml = f.get();
    struct Solta {
        ~Solta() { F_Nota_Entrada_ExportarXml = nullptr; }
    } solta;
    // The company and both dates must be set before AtualizaDados, which uses them to select the
    // combo entry and load the rows.
    f->empresaLista = empresa;
    f->DataInicialEd->SetDate(core::DateOf(hoje));
    f->DataFinalEd->SetDate(core::DateOf(hoje));
    f->AtualizaDados();
    f->ShowModal();
}

}  // namespace recebidos
