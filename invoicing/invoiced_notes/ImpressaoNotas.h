#pragma once
// The print actions of the invoiced-note list without their dialogs: which selected notes
// go where (key 0, `clausula_in`, the NF-e runs), the value check of an order against its
// titles, the suggested first form number and its checks, and the hand-over to the
// configured layout. The window asks the clerk; these steps decide and write, and tests
// call them alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "edoc/importtext/U_NFe.h"
#include "platform/core/Currency.h"

class TF_Nota_Faturada;

namespace notas_faturadas {

// The company's electronic-invoice switches (KORVA_VEN.PARAMETROS).
struct TAmbienteNFe {
    int utilizaNfe = 0;
    int tipoAmbiente = 0;  // 1 production, 2 homologation
    int tipoEmissor = 0;
    // Printed on the paper form: no NF-e, or NF-e in homologation.
    bool Papel() const { return utilizaNfe == 0 || (utilizaNfe == 1 && tipoAmbiente == 2); }
    // Sent to the electronic-document window.
    bool Eletronico() const { return utilizaNfe == 1 && (tipoAmbiente == 1 || tipoAmbiente == 2); }
};

// What the print actions read of one row of the list.
struct TLinhaNota {
    std::int64_t sequencial = 0;
    std::int64_t empresa = 0;
    std::int64_t pedido = 0;
    std::string descricaoSituacao;
    bool frigSoap = false;  // the note's company has the line of business "FRIG" or "SOAP"
    int geraDocSemValidade = 0;
    std::string codigoPais, operacaoPedido;
    std::int64_t existeTitulo = 0;
    std::string serieCategoria, especieCategoria;

    bool Cancelada() const { return descricaoSituacao == "Cancelada" || descricaoSituacao == "Denegada"; }
};

// Where the selected notes go.
struct TSelecaoNotas {
    std::vector<std::int64_t> chave0;  // notes of FRIG and SOAP companies
    std::string clausulaIn;            // the other notes' keys, "1,2,3"
    std::vector<std::int64_t> nfe;     // notes for the electronic-document window
    bool docSemValidade = false;       // a document without fiscal validity is shown
};

// The selected rows in list order: cancelled and denied notes go nowhere.
TSelecaoNotas MontaSelecao(const std::vector<TLinhaNota>& linhas, const TAmbienteNFe& ambiente);
// Key 0 of KORVA.CLAUSULA_IN becomes the selection's (never commits).
void GravaSelecao(const TSelecaoNotas& selecao);
// Key 1 gets every selected note, key 0 the FRIG and SOAP ones; the others' keys come
// back as `clausula_in`. Cancelled and denied notes are not skipped.
std::string GravaSelecaoDuplicatas(const std::vector<TLinhaNota>& linhas);

// An order whose note and titles differ.
struct TDivergenciaValor {
    core::Currency valorNota, valorTitulos;
};
// Only for a FRIG or SOAP note of a company of Brazil, an order that is no bonus and has
// titles: the first note of the order against the sum of all its titles.
std::optional<TDivergenciaValor> ConfereValor(const TLinhaNota& linha);
// The two lines of the value check's dialog; `travado`: the clerk may only leave.
std::string TextoDivergencia1(const TLinhaNota& linha, const TDivergenciaValor& d);
std::string TextoDivergencia2(const TDivergenciaValor& d, bool travado);

// The number the dialog suggests for the workbench's company, 0 when none is found.
std::int64_t NumeroSugerido(const TLinhaNota& atual, const TAmbienteNFe& ambiente, std::int64_t empresa);
// A note with that number, company, series and species exists.
bool ExisteNotaComNumero(std::int64_t numero, std::int64_t empresa, const TLinhaNota& atual);
// The typed text as a number (blanks around it allowed), none when it is not one.
std::optional<std::int64_t> LeNumero(const std::string& texto);

// The keys split into the runs gerarNFe takes (at most 200 each, positions 1 to count).
struct TRodadaNFe {
    TNronf nronf{};
    int count = 0;
};
std::vector<TRodadaNFe> RodadasNFe(const std::vector<std::int64_t>& notas);

// The layout configured in "imprime_nota_saida" / "imprime_duplicata" called with the
// list; false (nothing called) when the configuration names no entry point of that kind.
// Only the lookup's refusal is answered: what the layout raises passes on.
bool DespachaNotaSaida(TF_Nota_Faturada*& lista);
bool DespachaDuplicata(TF_Nota_Faturada*& lista);

}  // namespace notas_faturadas
