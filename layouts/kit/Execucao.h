#pragma once
// The one run every layout's job goes through, whatever it prints (outgoing, return and
// standalone invoices, bank slips): what the forms vary is data here, what they print is
// the unit's hook. A run is: the print dialog where the form asks it, the geometry, the
// documents, one job per document or one for the whole run, the set-up where the form has
// it, each document's number from its source, the body guard, and the recording of each
// document only after its job said printed.
//
// A job the guard or an error stops is dropped undelivered (`Descarta`) and gives its
// reserved numbers back; the documents of the jobs before it stay printed and recorded.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/RDprint.h"

namespace db {
class Database;
class Query;
}  // namespace db

namespace layouts {

// One job per document, or one for the run (the documents follow each other with
// `Novapagina`).
enum class TJobs { PorDocumento, Unico };

// The component's set-up: none; after `Abrir` (cancelled: the run ends with the silent
// abort); after `Abrir` with its answer not asked (the job goes on); once the job is
// composed (cancelled: the run ends, nothing recorded).
enum class TSetup { Nenhum, Abertura, SemResposta, AoFim };

// The least number a company's next may be, read under the sequence's lock (a firm whose
// forms also count another series); none: the sequence alone.
using TPisoNumero = std::function<std::int64_t(db::Database& banco, std::int64_t empresa)>;

// Where a document's number comes from.
struct TNumeracao {
    enum class Origem {
        Proprio,    // the number it keeps
        Sequencia,  // the company's sequence, for a document that takes a new number (the others
                    // keep theirs): drawn under the lock for a job that is not only shown (given
                    // back when it does not print), read ahead for one shown
        Digitado,   // the typed number, moved on by each document recorded
        Fixo,       // the typed number, every document
        Contado,    // the first number, one up for each document
    } origem = Origem::Proprio;
    std::int64_t inicial = 0;  // Digitado, Fixo, Contado
    bool pulaZeros = false;    // Sequencia: a number whose last six digits are zeros is passed over
    // Sequencia: each read ahead of a shown job moves on from the last; else each reads the sequence.
    bool adiantaMostrados = true;
    TPisoNumero piso;  // Sequencia: the least number drawn
};

// What the run needs of a document, once the job knows whether it is only shown.
struct TDocumento {
    std::int64_t empresa = 0;
    std::int64_t numeroProprio = 0;
    bool novoNumero = true;  // Sequencia: takes a new number
    bool grava = true;       // recorded once its job printed
};

struct TRodadaImpressao {
    TJobs jobs = TJobs::Unico;
    TSetup setup = TSetup::Abertura;
    // The owner's print dialog, asked before anything where the form has it: unconfirmed,
    // nothing happens.
    std::function<bool()> dialogoImpressao;
    std::function<void(print::TRDprint&)> geometria;  // before the first Abrir; none: the job's own
    // A run of one job each: the port of a document's job (the printer of its billing
    // type), set before its `Abrir`; none: the component's own.
    std::function<std::string(int indice)> porta;
    bool previa = false;              // the job opens in the preview
    bool previaSemImprimir = false;   // a preview's print button is off, so a shown job is never printed
    db::Database* banco = nullptr;    // none: "Data_Base"
    TNumeracao numeracao;
    // The documents in print order; read after the set-up of a one-job run, before the
    // first job of a run of one job each.
    std::function<int()> documentos;
    std::function<TDocumento(int indice, bool mostrado)> documento;
    // Prints a document on the job; raises EGuardaCorpo when its body is too long.
    std::function<void(int indice, std::int64_t numero)> imprime;
    // Records a printed document (its own transaction); `gravaJuntos`: the job's in one.
    std::function<void(db::Database& banco, int indice, std::int64_t numero)> grava;
    bool gravaJuntos = false;
};

// What the run did, filled as it goes (also when it stops).
struct TFimRodada {
    bool impresso = false;  // every job of the run printed
    // The window's number: the last document's, or the typed one as the recorded ones moved it.
    std::int64_t numeroJanela = 0;
    struct TGravado {
        int indice;
        std::int64_t numero;
    };
    std::vector<TGravado> gravados;
};

void ExecutaRodada(print::TRDprint& job, const TRodadaImpressao& rodada, TFimRodada& fim);

// The statements of a run, each prepared once for it and bound again for each document: a
// run of a hundred notes reads its text, finds its statement and makes its fields once, not
// a hundred times. `ExecutaRodada` keeps them while it runs; outside a run (or while the
// run's own is still in use by the caller above, or past the texts a run keeps) each call
// makes its statement afresh.
class TComando {
public:
    // `banco` none: the session's ("Data_Base"). Every parameter is to be bound again.
    TComando(const std::vector<std::string>& texto, db::Database* banco = nullptr);
    ~TComando();  // the run's own closed and left for the next call
    TComando(const TComando&) = delete;
    TComando& operator=(const TComando&) = delete;
    db::Query& operator*() const { return *q_; }
    db::Query* operator->() const { return q_; }

    struct TEntrada;

private:
    std::unique_ptr<db::Query> propria_;
    TEntrada* daRodada_ = nullptr;
    db::Query* q_ = nullptr;
};

// While it lives, the statements of the thread's run (ExecutaRodada makes one; a run inside
// a run keeps its own and gives the outer one back when it ends).
class TComandosDaRodada {
public:
    TComandosDaRodada();
    ~TComandosDaRodada();
    TComandosDaRodada(const TComandosDaRodada&) = delete;
    TComandosDaRodada& operator=(const TComandosDaRodada&) = delete;
    // The run's statement of `texto` on `banco`, free; null when none is.
    TComando::TEntrada* Livre(const std::vector<std::string>& texto, db::Database* banco);
    static TComandosDaRodada* Atual();

private:
    std::vector<std::unique_ptr<TComando::TEntrada>> entradas_;
    TComandosDaRodada* anterior_;
};

}  // namespace layouts
