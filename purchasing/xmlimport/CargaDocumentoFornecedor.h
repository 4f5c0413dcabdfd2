#pragma once
// The load of the import window, before its grid is filled: who the issuer is in the
// company's register, the payable titles the document brings (advances taken first, then the
// NF-e's instalments, the CT-e's payment nodes or the carrier's instalment plan) and the
// documents a CT-e carries. Amounts are exact; nothing here writes to the database.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"

namespace xmlimport {

struct EmitenteImportacao {
    std::int64_t idEntidade = 0, codigoFornecedor = 0, codigoEntidade = 0;
    std::string nome, uf;
    // 0 "Nulo", 1 "Distribuidor", 2 "Fabricante", 3 "Operador Logístico", 4 "Importador".
    int natureza = 0;
    // 0 "Nulo", 1 "Consumidor", 2 "Simples Nacional".
    int enquadramentoCliente = 0, enquadramentoFornecedor = 0;
};

// The supplier `codigoFornecedor` when not 0, else the entity of that CNPJ or CPF; raises
// EDocumentoFornecedor("Entidade não cadastrada") when none.
EmitenteImportacao BuscaEmitente(std::int64_t codigoFornecedor, const std::string& documento);
std::string NaturezaDescricao(int natureza);
std::string EnquadramentoDescricao(int enquadramento);

// taxa % of base to the cent, on exact integers: halves away from zero, or to the even cent.
core::Currency PercentualCentavos(core::Currency base, core::Currency taxa, bool meioPar);

// A row of the invoice's payable titles.
struct TituloImportacao {
    std::int64_t fornecedor = 0;
    std::string razaoSocial, numeroDuplicata, vencimento;  // dd/mm/yyyy
    std::optional<core::Currency> valor;                    // none: the node gave no value
    std::int64_t sequencial = 0;
    int aprovado = 0;
    int adiantamento = 0;
    std::int64_t sequencialTitulo = 0;
};

// An open advance or contract title of the supplier.
struct Adiantamento {
    std::int64_t sequencialTitulo = 0, fornecedor = 0;
    std::string numero, vencimento, razaoSocial;
    core::Currency valorAberto;
    int aprovacao = 0;
    bool liquidado = true;
};

// The carrier's instalment plan when the category makes freight titles by itself.
struct ParcelaTransportadora {
    int numero = 0;  // 0: the plan names no instalment, the whole total at once
    core::Currency percentual;
    int diasVencimento = 0;
};
struct PlanoTransportadora {
    std::string criterio = "T";
    std::string razaoSocial;  // the carrier's name
    int ultimaParcela = 0;
    std::vector<ParcelaTransportadora> parcelas;
};

// The titles the window starts with and the counter of the next sequence.
struct TitulosImportacao {
    std::vector<TituloImportacao> linhas;
    std::int64_t proximo = 1;
    // The sum of the advance rows.
    core::Currency Adiantamentos() const;
};

// One accepted advance: its open value, never more than the invoice's total.
void AdicionaAdiantamento(TitulosImportacao& t, const Adiantamento& a, core::Currency totalNota,
                          std::int64_t fornecedor, const std::string& nome);

// "Adiciona no Vencimento" of the advance dialog over the selected titles: "" when done, else
// the message that stopped it (the titles appended before a stop stay).
std::string AdicionaNoVencimento(TitulosImportacao& t, const std::vector<Adiantamento>& selecionados,
                                 core::Currency totalNota);

// The supplier family's open advance and contract titles in the company's group, each with
// what it still has open (the list the invoice form's advance dialog shows), less the ones
// `fora` names (already among the invoice's titles).
std::vector<Adiantamento> TitulosAdiantamento(const std::string& cnpjFornecedor, std::int64_t empresa,
                                              const std::vector<std::int64_t>& fora = {});

// The advance on the current row of that list (its approval read from the title).
Adiantamento LeAdiantamento(db::DataSet& lista);

// The carrier's plan when the category makes freight titles by itself: a freight category,
// a carrier of the supplier's entity with a plan, and the financial freight closing in use.
std::optional<PlanoTransportadora> PlanoDaTransportadora(std::int64_t fornecedor, std::int64_t categoria);

// A CT-e's titles made again when its category is confirmed: every title before goes (hand-
// made and advances too); the payment node and the ones after it, or the carrier's plan,
// whose last instalment takes the rest whatever its criterion and where only the first of
// several is approved. `proximo` counts from 0 here.
void RegeneraTitulosCte(TitulosImportacao& t, const DocumentoFornecedor& d, std::int64_t fornecedor,
                        const std::string& nome, const std::optional<PlanoTransportadora>& plano);

// The instalments after the advances: nothing when the advances cover a non-zero total. An
// NF-e gives one title per `dup`, a CT-e one per payment node, or the carrier's plan when
// there is one.
void GeraParcelas(TitulosImportacao& t, const DocumentoFornecedor& d, std::int64_t fornecedor,
                  const std::string& nome, const std::optional<PlanoTransportadora>& plano);

// A document a CT-e carries, as the window lists it.
struct DocumentoRelacionado {
    std::string nota, dataEmissao, especie, serie, chaveAcesso, modelo, valor;
};
// In document order; an NF-e with what the company's own invoice of that key says.
std::vector<DocumentoRelacionado> DocumentosRelacionados(const DocumentoFornecedor& d, std::int64_t empresa);

}  // namespace xmlimport
