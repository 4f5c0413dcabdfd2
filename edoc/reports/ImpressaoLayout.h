#pragma once
// The paper print of notes of companies without NF-e: each selected note in entry ("D")
// prints through its order category's layout (KORVA_FIS.LAYOUT_NOTA_FISCAL) and becomes
// printed ("A"), committed note by note. The clerk confirms the number of the first note
// first, and the printer gets the 180 x 180 mm form "Custom".
#include <cstdint>
#include <string>
#include <vector>

namespace print {
class PrintSink;
}
namespace ui {
class Component;
}

struct TNotaImpressao {
    std::int64_t idNotaFiscal = 0;
    std::int64_t numeroDocumento = 0;
    std::string situacao;
};

// The checks before a print, in order: none selected, more than 50, one not in entry.
// Empty when the print may go on, else the warning.
std::string VerificaImpressaoLayout(const std::vector<TNotaImpressao>& notas);

// One note: its data, its category's layout and template, the report to `impressora` (the
// template's own printer when empty) through `sink` (the print session's when null), then
// the note marked printed and committed. Raises core::Exception with the message to show:
// a category without layout, a layout without template, a template not in our format.
void ImprimeNotaLayout(std::int64_t idNotaFiscal, const std::string& impressora, print::PrintSink* sink = nullptr);

// The whole run from the print button: the checks (a warning stops it), the paper form, the
// confirmation dialog, then every note in order. A failure stops the run with its message;
// the notes printed before it stay printed. Answers how many notes printed.
int ImprimeNotasPorLayout(ui::Component* dono, const std::vector<TNotaImpressao>& notas,
                          const std::string& impressora, print::PrintSink* sink = nullptr);
