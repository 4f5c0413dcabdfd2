/*
 * Takes the selected notes from the print button to the printer. ImprimeNotasPorLayout refuses an
 * unsuitable selection, sets the paper form and asks for confirmation before it hands the notes
 * one by one to ImprimeNotaLayout. That function loads the note's data, finds the layout through
 * its category, prints it and only then marks it printed. Failures travel as exceptions up to the
 * run's loop, which shows the message and stops. The confirmation dialog is also reachable through
 * the global F_eDocValidaNumeroNota while it is open.
 */
#include "edoc/reports/ImpressaoLayout.h"

#include <memory>

#include "edoc/reports/NotaLayout.h"
#include "edoc/reports/NotaLayout.sql.h"
#include "edoc/reports/U_LayoutNotaFiscal.h"
#include "edoc/reports/U_eDocValidaNumeroNota.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "shell/GlobalSessao.h"

// Exactly 50 notes pass and 51 are refused. One note outside situation "D" refuses the whole
// selection, so nothing is printed in part for that reason.
std::string VerificaImpressaoLayout(const std::vector<TNotaImpressao>& notas) {
    if (notas.empty()) return "Atenção! Selecione uma nota para prosseguir! ";
    if (notas.size() > 50) return "Atenção! Envio não permitido, selecione no máximo 50 Notas";
    for (const TNotaImpressao& n : notas)
        if (n.situacao != "D") return "Atenção! Somente é permitido imprimir Notas em Digitação!";
    return {};
}

void ImprimeNotaLayout(std::int64_t idNotaFiscal, const std::string& impressora, print::PrintSink* sink) {
    // Declared before the report, so it is destroyed after it: the report works on the pipelines
    // of this object.
    TDadosNotaLayout dados;
    dados.Abre(idNotaFiscal);
    db::Query& nota = dados.NotaFiscal();
    if (nota.IsEmpty()) throw core::Exception("Nota " + core::FloatToStr(idNotaFiscal) + " não encontrada!");
    const std::string categoria = nota.FieldByName("DESC_CATEGORIA")->AsString();
    const std::int64_t idLayout = nota.FieldByName("ID_LAYOUT_NOTA_FISCAL")->AsInteger();
    std::optional<TLayoutNota> layout;
    // An id of zero or less skips the lookup and ends in the same message as a lookup that finds
    // nothing.
    if (idLayout > 0) layout = LayoutPorId(idLayout);
    if (!layout) throw core::Exception("Layout não cadastrado na Categoria " + categoria + "! Por favor, verifique!");
    // A layout the designer never saved stops the print as a missing one does.
    if (core::Trim(layout->layout).empty())
        throw core::Exception("O Layout " + layout->descricao + " da Categoria " + categoria +
                              " não tem modelo salvo! Por favor, verifique no Gerador de Relatórios!");
    auto report = print::report::LoadReport(layout->layout, layout->descricao, dados.Pipelines());
    // A name of blanks counts as empty and leaves the printer of the template in place.
    if (!core::Trim(impressora).empty()) report->SetPrinter(core::Trim(impressora));
    report->Print(sink);
    // Runs after Print has returned, so a print that raises leaves the note's situation untouched.
    // The error is wrapped to tell the clerk that the marking failed, not the printing.
    try {
        auto marca = NovaQuery(NotaLayout_sql::MarcaImpressa);
        marca->ParamByName("ID_NOTA_FISCAL")->SetAsInteger(idNotaFiscal);
        marca->ExecSQL();
    } catch (const std::exception& e) {
        throw core::Exception(std::string("Problemas ao setar a situação da Nota para Impressa! \r") + e.what());
    }
}

int ImprimeNotasPorLayout(ui::Component* dono, const std::vector<TNotaImpressao>& notas,
                          const std::string& impressora, print::PrintSink* sink) {
    const std::string recusa = VerificaImpressaoLayout(notas);
    if (!recusa.empty()) {
        ui::MessageDlg(recusa, ui::mtWarning, {ui::mbOK});
        return 0;
    }
    {
        // The block destroys this form before the confirmation dialog is created. The paper form
        // is set even if the clerk then cancels.
        std::unique_ptr<TF_LayoutNotaFiscal> lista(new TF_LayoutNotaFiscal(dono));
        lista->SetCustomForm("Custom", 18, 18, core::Trim(impressora));
    }
    std::unique_ptr<TF_eDocValidaNumeroNota> confirma(new TF_eDocValidaNumeroNota(dono));
    F_eDocValidaNumeroNota = confirma.get();
    // Declared after `confirma`, so it runs first on every way out and the global is null before
    // the dialog is destroyed.
    struct Libera {
        ~Libera() { F_eDocValidaNumeroNota = nullptr; }
    } libera;
    // front() is valid because the check above has already refused an empty selection.
    confirma->v_numero_nota = notas.front().numeroDocumento;
    if (confirma->ShowModal() != ui::mrOk) return 0;
    int impressas = 0;
    try {
        for (const TNotaImpressao& n : notas) {
            ImprimeNotaLayout(n.idNotaFiscal, impressora, sink);
            // Counted only after the note was printed and marked: if the second of three notes
            // raises, the answer is 1 and the third is not tried.
            ++impressas;
        }
    } catch (const std::exception& e) {
        // The notes before stay printed; the clerk learns where the run stopped.
        ui::MessageDlg(e.what(), ui::mtError, {ui::mbOK});
    }
    return impressas;
}
