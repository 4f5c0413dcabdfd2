#pragma once
// The freight letter (carta frete) of CT-e carried by a subcontracted carrier: a page with
// three copies of the letter per row of its data (a transport contract when the CT-e
// carries a CIOT registration), the record of every issue, and the reprint control: who
// may reprint a letter as a valid copy, and the draft mode that marks a reprint
// "Sem Valor". The document manager's command selects the CT-e (key list 1); the letters
// never printed go to key list 6, those printed before to key list 5.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace db {
class DataSet;
}
namespace print {
class PrintSink;
namespace report {
class Report;
}
}  // namespace print

struct TRespostaReimpressao {
    bool reimprimir = false;
    bool rascunho = true;  // "Modo Rascunho." left checked
};

struct TOpcoesCartaFrete {
    bool imprimir = false;              // to the printer without a dialog; else the preview
    print::PrintSink* sink = nullptr;   // where printed letters go (the session's when null)
    // The reprint question (the dialog "Reimpressão de Carta frete" when empty).
    std::function<TRespostaReimpressao(const std::string& texto)> pergunta;
    // The warning box of a CT-e not authorised (a message box when empty).
    std::function<void(const std::string&)> aviso;
};

// The letters' numbers without leading zeros, joined by ", ".
std::string ListaCartasFrete(const std::vector<std::string>& numeros);

// The report of the letters in `dados` (rows of the freight-letter query); `semValor`
// shows the "Sem Valor" watermark on the three copies.
class TRelatorioCartaFrete {
public:
    TRelatorioCartaFrete(db::DataSet& dados, bool semValor);
    ~TRelatorioCartaFrete();
    print::report::Report& Relatorio();

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// One issue of each letter, in one transaction: the sequence's next key, the user and the
// server's time. Raises with the database's message.
void RegistraEmissaoCartaFrete(const std::vector<std::int64_t>& cartas);
// The current user may reprint a letter as a valid copy.
bool DireitoReimpressaoCartaFrete();

// The letters of key lists 1 and 6 recorded and printed, then the reprint control over
// those of key lists 1 and 5.
void ImprimeCartasFrete(const TOpcoesCartaFrete& opcoes);
void ControleReimpressaoCartaFrete(const TOpcoesCartaFrete& opcoes);

// The freight-letter command over the selected CT-e (key list 1): a CT-e in normal emission
// that is not authorised is told and left out; the others go to key list 5 (printed
// before) or 6, and the letters print. False when nothing was selected.
bool ImprimeCartaFreteSelecao(const TOpcoesCartaFrete& opcoes);
