#pragma once
// The invoice run of one load list without its window: the checks that refuse it (each
// refusal a value, shown by the caller), and the write step, in one transaction. The
// workbench's "&Faturar" shows the refusals and the confirmation and hands the steps that
// need a screen (the boletos, a distribution by hand) as callbacks; tests call it alone.
//
//   FaturaRomaneio run(banco, romaneio, opcoes);
//   if (auto r = run.Recusa()) ... show r->mensagem ...
//   run.Grava(passos);
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace db {
class Database;
class Query;
}  // namespace db

// The load list as the workbench lists it (its row of Q_Romaneio).
struct TRomaneioFaturar {
    std::int64_t romaneio = 0;
    std::int64_t empresa = 0;
    std::int64_t modalidadeFrete = 0;     // CODIGO_MODALIDADE_FRETE
    bool freteFechado = false;            // DATA_FECHAMENTO_FRETE filled in
    bool marchant = false;                // orders of a marchant
    bool distribuirC = false;             // DISTRIBUIR = 'C'
    std::optional<std::int64_t> pesagem;  // ID_PESAGEM
    bool obrigaPesagem = false;           // a category of its orders demands the weighing
    double quantidadeBoletos = 0;         // QUANTIDADE_BOLETOS
};

// What the installation and the window decided for this run.
struct TOpcoesFaturamento {
    // FRIG and SOAP invoice the master and the load lists grouped under it on the billing
    // date; any other line of business the load list alone, on the server's day.
    bool comData = false;
    core::TDateTime dataFaturamento = 0;
    bool fechamentoFrete = false;         // the freight must be closed before invoicing
    bool distribuicaoAutomatica = false;  // marchant distribution by piece ('A')
    bool conferePesagem = true;           // the truck weighing is checked
    bool linhaDigitavel = false;          // the typed line goes onto the DANFE
};

// Why the run cannot go on, as the user is told.
struct TRecusa {
    enum class Tipo { Aviso, Erro, Mensagem };  // warning box, error box, plain message
    Tipo tipo = Tipo::Aviso;
    std::string mensagem;
};

// The steps of the write that need the screen; none given, they are skipped.
struct TPassosFaturamento {
    // The progress line.
    std::function<void(const std::string&)> andamento;
    // The boletos of the load list's invoices (only their typed lines).
    std::function<void()> boletos;
    // A marchant distribution by hand: asks and shows the distribution; true when done.
    std::function<bool()> distribui;
};

struct TResultadoFaturamento {
    // Whether the marchant notes were distributed; empty when the run did not decide.
    std::optional<bool> distribuido;
};

class FaturaRomaneio {
public:
    FaturaRomaneio(db::Database& banco, TRomaneioFaturar romaneio, TOpcoesFaturamento opcoes);

    // The checks before the truck weighing is compared: exported against weighed
    // quantities, the freight, the marchant distribution, the weighing itself.
    std::optional<TRecusa> Recusa() const;
    // After the weighing: a load list whose orders are all pending is not invoiced.
    std::optional<TRecusa> RecusaPedidosPendentes() const;

    // Drops the order-export sends of the load list not made yet; the run does it with its
    // invoices, the other roads of "&Faturar" after theirs.
    static void LimpaEnvios(db::Database& banco, std::int64_t romaneio);

    // The invoicing package, the boletos' typed lines, the title renumbering, the marchant
    // notes, the MDF-e and the reclassification notice, in one transaction (the typed-line
    // package commits on its own).
    TResultadoFaturamento Grava(const TPassosFaturamento& passos = {});

private:
    db::Database& banco_;
    TRomaneioFaturar r_;
    TOpcoesFaturamento o_;

    std::unique_ptr<db::Query> Consulta(const std::vector<std::string>& linhas) const;
    bool EmpresaGeraMDFeAutomatico() const;
    void EnviaReclassificacao(const std::string& situacao) const;
};
