#pragma once
// The title editor's field lookups without its window: the bank-account validation before a
// title is saved (a bank collecting through a correspondent has the correspondent's account
// stored as the title's), the account typed by number, the bank's default account, the
// collection species' bank and charges, and the fine and daily interest they give.
#include <cstdint>
#include <optional>
#include <string>

#include "receivables/titles/TituloReceber.h"

namespace titulos {

// The account columns of the title's row, as the validation reads and rewrites them.
struct ContaDoTitulo {
    std::int64_t banco = 0, conta = 0;  // CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE
    std::string numeroConta, nomeConta;
    std::int64_t contaCorrespondente = 0, bancoCorrespondente = 0;
    std::string numeroContaCorres, nomeContaCorres, nomeBancoCorrespondente;
    std::int64_t empresaLocal = 0;
    bool baixado = false;  // DATA_BAIXA set: a settled title is not checked
};

// What the last check saw (the editor's old_banco and old_conta).
struct UltimaConta {
    std::int64_t banco = 0, conta = 0;
};

// The validation the editor runs before every save. The account is checked when its key or
// the bank changed since the last check; a refusal clears the account's key and name. On success `conta` holds what is
// written (swapped to the correspondent when its bank collects through one, or emptied
// with an emptied number) and `ultima` the bank and key just checked. `porEmpresaLocal`:
// the installation keeps accounts per local company (UTILIZA_EMPRESA_LOCAL = 1).
std::optional<RecusaTitulo> ValidaContaCorrente(ContaDoTitulo& conta, UltimaConta& ultima, bool porEmpresaLocal);

// The accounts with a typed number at the bank (of the company and its branches when
// `porEmpresaLocal`): how many, and the key and name of one of them.
struct ContasDoNumero {
    std::int64_t quantidade = 0, conta = 0;
    std::string nome;
};
ContasDoNumero ContasComNumero(const std::string& numero, std::int64_t banco, std::int64_t empresa,
                               bool porEmpresaLocal);

// The bank's default account (of the company and its branches when `porEmpresaLocal`).
struct ContaPadrao {
    std::int64_t conta = 0;
    std::string numero;
};
std::optional<ContaPadrao> ContaPadraoDoBanco(std::int64_t banco, std::int64_t empresa, bool porEmpresaLocal);

std::string NomeDoBanco(std::int64_t banco);
// The account's number and name; none when the key names no account.
struct NumeroENome {
    std::string numero, nome;
};
std::optional<NumeroENome> NomeDaConta(std::int64_t conta);

// The account search's statement for the title's bank and local company.
std::string PesquisaContaCorrente(std::int64_t banco, std::int64_t empresa, bool porEmpresaLocal);

// A collection species: its description, kind ("CO": the bank collects), bank and charges.
struct EspecieCobranca {
    std::string descricao, tipo;
    std::int64_t banco = 0;
    double moraDiaria = 0, multa = 0;  // the species' daily rate (%) and fine
};
std::optional<EspecieCobranca> EspecieCobrancaDe(std::int64_t id);

// The fine and daily interest a title's value gets from the species' rates; none where the
// rate is 0 (the clerk types it). "METODO_C" takes the interest as an amount but the fine as
// a percentage of the value; otherwise the other way round.
struct Encargos {
    std::optional<double> moraDiaria, multa;
};
Encargos EncargosDoValor(double valor, double mora, double multa, const std::string& calculoMora,
                         const std::string& calculoMulta);

// The commitment's name and, where it may not be used, why: with the unified chart by its
// ledger account of the company (a parent account, deactivated, not for finance), else by
// the commitment itself. A code that finds nothing reads as deactivated.
struct Empenho {
    std::string descricao;
    std::optional<RecusaTitulo> recusa;
};
Empenho ConfereEmpenho(std::int64_t codigo, std::int64_t empresa, int planoContasUnificado);

// The cost objects the commitment's ledger account allows (none found: no cost centre).
struct ContaContabil {
    bool centroCusto = false;
    std::int64_t objetosCusto = 0;
    std::int64_t objetoUnico = 0;  // when exactly one is allowed
    std::string descricaoObjeto;
    std::int64_t codigoContaContabil = 0;
};
ContaContabil ContaContabilDoEmpenho(std::int64_t codigo, std::int64_t empresa);

// The cost object's name and a refusal when it is deactivated (or unknown).
Empenho ConfereObjetoCusto(std::int64_t codigo);

// The header's searches: the statement the search dialog runs, the column it hands back
// (1-based) and whether the clerk types a word. `Numeros` are what the title and the
// installation decide (written into the text as numbers, never bound from the clerk).
enum class Busca { Cliente, Emitente, Agente, Empenho, ObjetoCusto, Empresa, Especie, Indice };
struct Numeros {
    std::int64_t cliente = 0, empresa = 0;
    bool filtraAgente = false;       // FILTRA_AGENTE_TITULO_RECEBER = 1: the customer's agents only
    bool planoUnificado = false;     // commitments are ledger accounts
    std::int64_t contaContabil = 0;  // the account whose cost objects are offered; 0: every active one
};
struct Pesquisa {
    std::string sql;
    int resultado = 2;
    bool palavra = true;
    int operador = 1, campo = 1;
};
Pesquisa PesquisaDe(Busca busca, const Numeros& n);

std::string DescricaoEspecie(const std::string& codigo);
// A money index's name, symbol and today's quotation ("dd/mm/yyyy - R$ 5,12340"); none
// when the code names no index.
struct Indice {
    std::string descricao, cifra, cotacaoDia;
};
std::optional<Indice> IndiceDe(std::int64_t codigo);

}  // namespace titulos
