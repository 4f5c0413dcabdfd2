#pragma once
// The run of a return-invoice layout on pre-printed forms, without a firm's name: what it
// takes from the host's return list (found on the owner by name), the returns of key 0 in
// one print job, each return's page from the form's field map, the body guard, and the
// recording of the printed returns once the job says it printed.
//
// A return is recorded ('I', its number, the company's series at that number) only after
// the job's Fechar() says printed, one transaction each; a preview closed, a failed
// delivery, the guard or an error record nothing and put no partial form on paper.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layouts/kit/Blocos.h"
#include "layouts/kit/Rodada.h"
#include "layouts/kit/Transporte.h"
#include "platform/print/RDprint.h"

namespace ui {
class Component;
class PrintDialog;
}  // namespace ui

namespace layouts::devolucao {

// What the host's return list offers besides its components: the rural property chosen
// for the run (0: none, the customer's own address prints).
class IPropriedadeRural {
public:
    virtual ~IPropriedadeRural() = default;
    virtual std::int64_t vIdPropriedadeRural() const = 0;
};

// What the run takes from the owner, read once when it starts.
struct TJanelaDevolucao {
    std::int64_t devolucaoAtual = 0;  // the return under the list's cursor (0: none)
    std::int64_t propriedade = 0;
    ui::PrintDialog* dialogo = nullptr;
    print::TRDprint* job = nullptr;
};
// The owner's `Q_Devolucao` and `PrintDialog1`; a missing one (or a missing job) is
// refused by name before anything opens.
TJanelaDevolucao LeJanela(ui::Component* owner, print::TRDprint* job);

// One return on its page: the row counter and the lines its body guard counts.
struct TPaginaDevolucao {
    print::TRDprint& job;
    const TLinha& devolucao;
    std::int64_t numero = 0;
    int linha = 0;
    int linhasCorpo = 0;
};

struct TLayoutDevolucao {
    std::string nome;  // as the load's refusal names it
    // The fields it prints from the returns' query, refused when the layout is loaded if a
    // column is missing or a field lies outside the form (layouts/kit/Campos.h).
    std::vector<TCampo> campos;
    TGeometria geometria;
    bool setup = true;      // the printer set-up after Abrir
    bool confirma = false;  // the owner's print dialog confirms the run first
    bool previa = false;    // the job opens in the preview (recorded only when printed from it)
    // The number: the entry note's own, or the company's next, drawn under the sequence's
    // lock for a return that will be recorded (given back when the job does not print).
    bool proximoNumero = false;
    bool pulaZeros = false;  // a drawn number whose last six digits are zeros is passed over
    TPisoNumero pisoNumero;  // the least number drawn (none: the sequence's next)
    // The returns of key 0 (none: the frame's statement, with the chosen property).
    std::function<std::vector<TLinha>(std::int64_t propriedade)> devolucoes;
    // Whether a return takes a new number and whether it is recorded (none: its entry
    // note's number, recorded unless printed or cancelled already). A number drawn for a
    // return that is not recorded goes back once the job printed.
    std::function<TDocumento(const TLinha& devolucao)> documento;
    // Prints one return's page; raises EGuardaCorpo when its body is too long.
    std::function<void(TPaginaDevolucao&)> imprime;
    // The recording of a printed return that is recorded, in a transaction of its own
    // (none: GravaDevolucao, 'I' with its number and the company's series).
    std::function<void(db::Database& banco, const TLinha& devolucao, std::int64_t numero)> grava;
};

// The whole run: every return of key 0 in one job.
void ImprimeDevolucoes(const TJanelaDevolucao& janela, const TLayoutDevolucao& layout);

// --- the statements ---
std::vector<TLinha> Devolucoes(std::int64_t propriedade);  // key 0
std::vector<TLinha> Itens(std::int64_t devolucao);
std::vector<TLinha> Referencias(std::int64_t devolucao);
// A return's items valued by the unit their order items were billed in, the invoices'
// discounts worth their value and a row for each valid SUFRAMA registration.
std::vector<TLinha> ItensDoPedido(std::int64_t devolucao);
// The tax remarks of an invoice's products' ICMS group lines.
std::vector<TLinha> ObservacoesFiscais(std::int64_t notaSaida);
// One more than the company's highest number of series '6' (0 without one), on `banco`.
std::int64_t ProximoSerieSeis(db::Database& banco, std::int64_t empresa);
// The ICMS credit lines of an entry note.
std::vector<TLinha> CreditosIcms(std::int64_t notaEntrada);
// The company of the return's outgoing invoices, 0 when it refers to none.
std::int64_t EmpresaDaDevolucao(std::int64_t devolucao);

// A printed return is recorded unless it is printed ('I') or cancelled ('C') already.
bool SeraGravada(const TLinha& devolucao);
struct TGravacaoDevolucao {
    std::int64_t devolucao = 0, empresa = 0;
    std::int64_t numero = 0;
    bool sorteado = false;  // drawn from the series: the series only moves on to it
};
// 'I' with the number, and the company's series at it (a drawn number never sets it
// back): one transaction.
void GravaDevolucao(db::Database& banco, const TGravacaoDevolucao& g);

// Prints a form's field table in its order (layouts/kit/Campos.h), each field the unit
// prints itself (a font, a mask, a text without a column) by `proprio`, which answers
// true for those; the others as ImprimeCampos prints them.
void ImprimeTabela(print::TRDprint& job, const std::vector<TCampo>& campos, const TLinha& linha,
                   const std::function<bool(const TCampo&)>& proprio);

// --- the text routines each unit binds to its own column (under the names its form
// uses: EspacosEsquerda or PreencheEsquerda, ImprimeLinhas or ImprimeTextoMultilinha) ---
// `t` behind (w - its length) blanks; never cut.
std::string EspacosEsquerdaKit(const std::string& t, int w);
// The text from row `linha` at `coluna`, one row further for each carriage return (line
// feeds dropped, accents removed); the row stays on a last line without one.
void ImprimeLinhasKit(print::TRDprint& job, const std::string& texto, int& linha, int coluna);
// The customer's document by position: 2.3.3/4-2 for 'J', 3.3.3-2 otherwise.
std::string DocumentoDevolucao(const std::string& tipoPessoa, const std::string& cgc);
// The entry note's remarks as one line, trimmed, in pieces of `n`.
std::vector<std::string> PedacosObservacao(const std::string& texto, int n);

// --- carry-over pages, for the forms whose body runs over further forms ---
// A return of more item rows than a page holds ends the page with "A TRANSPORTAR" and the
// running total (its footer then shows "Folha NN / NN - Continua..."), and the next page,
// after its header, opens with "DE TRANSPORTE" and the same total once the total is above
// 0. The first page holds one row more than `capacidade`; from the first "DE TRANSPORTE" on,
// a page holds `capacidade`.
struct TTransporte {
    int capacidade = 13;       // item rows on a page
    int primeiraLinha = 0;     // the form's first item row
    int linhaContinuacao = 0;  // the row before the first line of a continued page
};
using layouts::TPassoTransporte;
using layouts::PaginasTransporte;
// The steps of a return's body, in order, from its rows' values.
std::vector<TPassoTransporte> PlanoTransporte(const std::vector<double>& valores, const TTransporte& t);
std::string TextoDeTransporte(double total);
std::string TextoATransportar(double total);
// "Folha 01 / 03 - Continua..." on a page that goes on, "Folha 03 / 03" on the last.
std::string TextoFolha(int pagina, int paginas, bool continua);

}  // namespace layouts::devolucao
