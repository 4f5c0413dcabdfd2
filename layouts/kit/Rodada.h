#pragma once
// The run of an outgoing-invoice layout on pre-printed forms, without a firm's name: what
// it reads of the invoiced-note list (once, into a typed value), the routing to a plant's
// layout, the form's geometry, the notes of key 0 in number order, one print job per
// note, the note's number (drawn and reserved under the sequence table's lock when the
// note will be recorded), the body guard and the recording of a printed note.
//
// A note is recorded only after its job says it printed; a note the guard or an error
// stops is dropped undelivered, never half-printed on a numbered form. A number reserved
// for a note that was not recorded goes back while the sequence still holds it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layouts/kit/Execucao.h"
#include "platform/db/Value.h"
#include "platform/print/RDprint.h"

class TF_Nota_Faturada;
namespace db {
class DataSet;
class Database;
}  // namespace db

namespace layouts {

// What the run takes from the list, read once when it starts.
struct TJanelaNotas {
    std::int64_t notaAtual = 0;     // the note under the list's cursor
    std::int64_t empresaLista = 0;  // its company (the producer line)
    std::string sif, razaoSocialEmpresa;
    bool marchant = false;          // the load is sold through a marchant or distributed
    double controlaFormulario = 0;  // 0: numbered from the sequence; > 0: from the typed number
    std::int64_t numeroInicial = 0;
    print::TRDprint* job = nullptr;
};
TJanelaNotas LeJanela(TF_Nota_Faturada& janela);

// One row of a query, by upper-case column name. A column the query does not return is
// refused (core::Exception naming it), so a misspelled column never prints blank; the
// empty row (no row read) answers "" and 0.
class TLinha {
public:
    TLinha() = default;
    explicit TLinha(const db::DataSet& dados);
    // The upper-case column names of a query, each with its field, sorted by name (of two
    // columns of one name the last): every row read of one open shares them. A page reads
    // some three hundred values by name: those of a query are found through a hash of the
    // names (Indexa), a list written by hand by its order.
    struct TColunas : std::vector<std::pair<std::string, int>> {
        using vector::vector;
        void Indexa();
        // Where the column is in the list; -1 for none.
        int Posicao(std::string_view coluna) const;

    private:
        std::vector<int> lugares_;  // open addressing: a place in the list, -1 empty
    };
    static std::shared_ptr<const TColunas> ColunasDe(const db::DataSet& dados);
    TLinha(const db::DataSet& dados, std::shared_ptr<const TColunas> colunas);
    // A row made of values, one a column of `colunas` by its field.
    TLinha(std::shared_ptr<const TColunas> colunas, std::vector<db::Value> valores);
    std::string Texto(std::string_view coluna) const;  // "" for null
    double Numero(std::string_view coluna) const;      // 0 for null
    std::int64_t Chave(std::string_view coluna) const; // keys whole; 0 for null
    bool Nulo(std::string_view coluna) const;
    db::Value ValorDe(std::string_view coluna) const;  // as read; null for none
    std::vector<std::string> Colunas() const;  // what the query returns

private:
    const db::Value* Valor(std::string_view coluna) const;
    std::shared_ptr<const TColunas> colunas_;
    std::vector<db::Value> valores_;  // by field
};
// Every row of an open query.
std::vector<TLinha> Linhas(db::DataSet& dados);

// The row counter and body-line count of the note on its job.
struct TPagina {
    print::TRDprint& job;
    int linha = 0;
    int linhasCorpo = 0;
};

// What a unit's blocks print one note from.
struct TNotaImpressa {
    TPagina& pagina;
    const TLinha& nota;
    const TJanelaNotas& janela;
    std::int64_t numero = 0;
    bool suframa = false;   // a valid SUFRAMA registration on the issue date
    std::string extenso;    // the amount in words, for the window's `extenso`
};

struct TGeometria {
    int linhas = 66, colunas = 80;
    print::TTamanhoQteLPP lpp = print::TTamanhoQteLPP::Seis;
    print::TFonteTamanhoPadrao fonte = print::TFonteTamanhoPadrao::S10cpp;
    bool gerenciador = true;
};

// Puts the form's geometry on the job (before Abrir).
void AplicaGeometria(print::TRDprint& job, const TGeometria& geometria);

using TLayoutEntrada = void (*)(TF_Nota_Faturada*& janela);

// A field of a form as data (layouts/kit/Campos.h checks the maps when a layout is loaded):
// its name, the query column it prints (none: a text the unit composes), its row, column
// and the characters it takes at most (1: at least its first).
// As a table's row printed by `ImprimeCampos`: the column's text, or its number in
// `formato`, cut to `largura` (`corta`) or right-aligned in it (`direita`); a field
// without a column is the unit's hook to print.
struct TCampo {
    const char* nome;
    const char* dado = nullptr;
    int linha = 0, coluna = 0;
    int largura = 1;
    const char* formato = nullptr;
    bool direita = false, corta = false;
};

struct TLayoutNota {
    std::string nome;  // as the load's refusal names it
    // The fields it prints from the note query and from the kit's item query, refused when
    // the layout is loaded if a column is missing or a field lies outside the form.
    std::vector<TCampo> campos{}, camposItem{};
    TGeometria geometria;
    int limiteCorpo = 20;  // body lines the form holds (the guard)
    // Companies whose notes another layout prints: the whole run goes there.
    std::vector<std::pair<std::int64_t, TLayoutEntrada>> rotas{};
    // Prints the note's blocks (header to stub); returns after the body guard's check.
    std::function<void(TNotaImpressa&)> imprime;
};

// The numbering the list's setting asks: 0 the sequence, above 0 the typed number moved on
// by each note recorded, below 0 the typed number for every note.
TNumeracao NumeracaoDaJanela(const TJanelaNotas& janela, std::int64_t inicial);

// The whole run on the list's job (layouts reached by name call this).
void ImprimeNotas(TF_Nota_Faturada*& janela, const TLayoutNota& layout);
// The same on what was read of the list; the window's number and `extenso` come back in
// `r` as far as the run got, also when it stops.
struct TResultadoRodada {
    std::int64_t numeroInicial = 0;
    std::string extenso;
};
void ImprimeNotas(const TJanelaNotas& janela, const TLayoutNota& layout, TResultadoRodada& r,
                  TF_Nota_Faturada** rota = nullptr);

// --- numbering and recording, without UI ---
// The company's next number, drawn under the sequence table's lock and written into the
// sequence at once, in one transaction: no other connection draws it. A company without
// a sequence row stops with the message.
// With a `piso` the number is at least what it answers under the lock.
// `anterior`: where the sequence stood before the draw.
std::int64_t ReservaNumero(db::Database& banco, std::int64_t empresa, const TPisoNumero& piso = {},
                           std::int64_t* anterior = nullptr);
// The next number as the sequence stands, without the lock (a note shown, not recorded).
std::int64_t ProximoNumero(db::Database& banco, std::int64_t empresa, const TPisoNumero& piso = {});
// Gives a reserved number back when the sequence still holds it.
void DevolveNumero(db::Database& banco, std::int64_t empresa, std::int64_t numero);
// The same back to `anterior`, where the sequence stood before the draw.
void DevolveNumero(db::Database& banco, std::int64_t empresa, std::int64_t numero, std::int64_t anterior);

struct TGravacaoNota {
    std::int64_t sequencial = 0, empresa = 0, pedido = 0;
    std::int64_t numero = 0;
    std::string serie, especie;
};
// What the recording of a note of the run's query keeps, with its number and series.
TGravacaoNota GravacaoDaNota(const TLinha& nota, std::int64_t numero, const std::string& serie);
// The note printed with its number, series and kind, its order's print date, its titles
// renumbered, its account entries' document and the company's sequence at the number:
// one transaction.
void GravaNota(db::Database& banco, const TGravacaoNota& g);

// The numbers of a one-job run, whose notes are recorded only once the job printed: drawn
// under the lock when they will be recorded (and given back last first when the job does
// not print), read ahead of the sequence when the job is only shown (each moving on from
// the last, or with `adianta` false each as the sequence stands). With `pulaZeros` a
// number whose last six digits are zeros is passed over.
class TNumerosDoJob {
public:
    TNumerosDoJob(db::Database& banco, bool reserva, bool adianta = true, TPisoNumero piso = {})
        : banco_(banco), reserva_(reserva), adianta_(adianta), piso_(std::move(piso)) {}
    std::int64_t Proximo(std::int64_t empresa, bool pulaZeros);
    void Devolve();

private:
    struct TReserva {
        std::int64_t empresa;
        std::int64_t numero;
        std::int64_t anterior;  // where the sequence stood before it
    };
    db::Database& banco_;
    bool reserva_, adianta_;
    TPisoNumero piso_;
    std::vector<TReserva> reservas_;
    std::map<std::int64_t, std::int64_t> mostrados_;
};
bool TerminaEmSeisZeros(std::int64_t numero);

// One statement of a unit's query file with its binds, on `banco` (inside the caller's
// transaction, when there is one).
void ExecutaNoBanco(db::Database& banco, const std::vector<std::string>& texto,
                    const std::vector<std::pair<const char*, db::Value>>& binds);

// Raised by the body guard: the run stops with "A nota possui mais itens que o permitido!".
struct EGuardaCorpo {};
// The guard of step 12: more body lines than the form holds.
void VerificaCorpo(const TPagina& pagina, int limite);

}  // namespace layouts
