#pragma once
// The save of an imported supplier document ("&Importar"): the checks first, writing nothing;
// then one transaction with the invoice header, the supplier's product links, the items
// grouped by material with their taxes, the learned unit factors and code mappings, the cost
// objects and the payable titles; after the commit the XML is stored with the invoice and the
// invoice is conferred. It works on a copy of what the window holds, so a failed save leaves
// the window as the user left it and a retry starts from the same rows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"
#include "purchasing/xmlimport/LinhasImportacao.h"

namespace xmlimport {

// The NF-e 3.10 window's refusal of an inactive supplier, shown in an error dialog.
inline constexpr const char* kFornecedorInativoDialogo =
    "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// One row of the cost distribution of direct-application items.
struct DistribuicaoCusto {
    std::int64_t idItem = 0;
    std::string produtoPara;
    std::int64_t codigoAlmoxarifado = 0;
    std::string codigoContaContabil;
    std::optional<std::int64_t> codigoObjetoCusto;
    core::Currency valor;
};

// What the save reads of the window.
struct DadosImportacao {
    std::string xml;              // the document's text, checked again before anything is written
    std::string chaveAberta;      // the key the window was opened for
    Especie especie = Especie::NFe;
    EmitenteImportacao emitente;  // the issuer as the load found it
    std::int64_t empresa = 0;
    std::string ufEmpresa;
    std::optional<core::TDateTime> dataEntrada, dataEmissao;
    std::int64_t categoria = 0;
    // The older window's first accepted category, whose row (return, complement, related
    // documents) the grid was built under; a later category only renames the invoice's.
    // 0: the row of `categoria`.
    std::int64_t categoriaDaGrade = 0;
    bool automatico = false;      // entry taxes from the rules
    bool categoriaServico = false;
    std::int64_t idModalidadeTransporte = 0;
    bool silenciosa = false;      // driven unseen: refusals reach the caller as errors
    // The older generation's window (NF-e 3.10, CT-e 2.00): its own layouts and totals to
    // whole units, a box for each refusal and "Importação não realizada!" for what failed
    // inside the transaction; no IPI in an item's total and unit conversions as typed.
    bool geracaoAnterior = false;
    // The oldest window (NF-e 2.00, CT-e 1.04) saves as the older one, over its own layouts;
    // its titles are compared with the items' values by the window. A refusal inside its
    // transaction stops quietly (core::EAbort) after its box, other errors come back as they
    // were raised; its supplier links keep the code's digits and take CT-e components too.
    bool geracaoAntiga = false;
    // The older window's category asks no auxiliary quantity (its INFORMAR_QTDE_AUX_MOV_ESTOQUE
    // is 0): an item's QUANTIDADE_UND is then its supplier's quantity times the purchase
    // conversion factor of its unit.
    bool quantidadeUndPelaCompra = false;
    // Shows a refusal's message before the save stops (the older window's boxes); `antes`
    // when it came before the transaction.
    std::function<void(const std::string&, bool antes)> avisa;
    std::vector<LinhaImportacao> linhas;
    // The category records the returns of storage remittances: every row names the outgoing
    // remittance it returns (its key in `sequencialNotaSaida`), and each item keeps it.
    bool apontaRemessa = false;
    std::vector<TituloImportacao> titulos;
    std::vector<DistribuicaoCusto> distribuicao;
    // The purchase orders the document delivers (the window's order memo), one line each as
    // "<year>/<number>"; a line of another form names no order.
    std::vector<std::string> ordensCompra;
    // Whether the window offers the purchase orders' box (an NF-e of a category asking for
    // no other link): a category that demands an order then refuses a save without one.
    bool ordemCompraVisivel = false;
    // What an unseen import charges its first item with (the load list's CT-e settings).
    std::int64_t contaSilenciosa = 0, objetoCustoSilencioso = 0;
    // The expense contract's instalment the invoice settles, when the category asks for one.
    std::int64_t contrato = 0;
    std::optional<core::TDateTime> vencimentoParcela;
    // The cattle purchase orders the invoice pays and the return bulletins it takes in, when
    // the category asks for them.
    std::vector<std::int64_t> ordensCompraGado;
    std::vector<std::int64_t> boletinsOcorrencia;
    // Whether the window offers the return's financial rule (the new return rule is in force).
    bool regraFinanceira = false;
    // The question when the titles' supplier is not the note's; unseen callers answer too.
    std::function<bool(const std::string&)> confirma;
    // The conferring of the written invoice (raises when refused).
    std::function<void(std::int64_t)> confere;
};

struct ResultadoImportacao {
    std::int64_t sequencialNota = 0;
    bool inconsistente = false;
    // A bulletin of an order paid by card: the return is refunded, and the rule locked so.
    bool reembolso = false;
    // The older window recomputed the items' average unit costs (a base came from the rule).
    bool geraCustoMedio = false;
    std::string mensagem;  // what the user is told
};

// The invoice items the grid rows give: one per (PARA material, remittance note), in text
// order of the material; a marked row's quantity replaces the item's, others add to it.
// `antiga`: the oldest window's groups take their codes, units and warehouse from their first
// row (the others', from their last unmarked one) and keep their summed PIS/COFINS values (the
// others work a value of 0 out of its base and rate).
std::vector<LinhaImportacao> AgrupaItens(std::vector<LinhaImportacao> linhas, Especie especie, bool exigeQuantidade,
                                         bool antiga = false);

// A direct-application item's share of what the linked orders charged its material, one row
// per account and cost object: each part of the item's value, discount, expenses and freight
// (and, with `impostos`, its IPI and retained ST) taken in the order's proportion and rounded
// to cents on its own, halves to even. The parts are not forced to add up to the item.
std::vector<DistribuicaoCusto> DistribuicaoDasOrdens(const LinhaImportacao& item, const std::vector<std::string>& ordens,
                                                     bool direta, bool impostos);

// What the entry category asks the invoice to be tied to. A category asking for cattle
// orders asks for no bulletin; one asking for bulletins asks for no contract.
struct VinculosCategoria {
    bool boletimOcorrencia = false, contratoDespesa = false, ordemCompraGado = false;
};
VinculosCategoria VinculosDaCategoria(std::int64_t categoria);

// The cost rows of every direct-application item (grid rows, or the oldest window's grouped
// items) split as the linked orders charged its material; none without orders.
std::vector<DistribuicaoCusto> DistribuicaoDosItens(const std::vector<LinhaImportacao>& itens,
                                                    const std::vector<std::string>& ordens, bool impostos);

// The whole save. Refusals before the transaction raise their own message; from the
// transaction on, "Erro ao importar nota <n> - <reason>" after everything was rolled back
// (the older windows: see `geracaoAnterior` and `geracaoAntiga`).
ResultadoImportacao GravaImportacao(const DadosImportacao& dados);

// Each window generation learns one CT-e component's parameter while the program runs (the
// first one its saves meet); this starts that over, as a new run of the program does.
void EsqueceParametrosCteGravados();

// The older window's wrapping of a failure from the transaction on.
inline constexpr const char* kImportacaoNaoRealizada = "Importação não realizada!\r\r";

// An inactive issuer or title supplier (with its final blank); the oldest window shows it as
// an error.
inline constexpr const char* kFornecedorInativado =
    " - Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// The message of the check of the titles' supplier.
inline constexpr const char* kFornecedorTituloDiferente =
    "O Fornecedor informado no Título a Pagar é diferente do Fornecedor da Nota de Entrada.\r"
    "Deseja realmente importar a nota, sendo o fornecedor do título diferente do fornecedor da nota?";

}  // namespace xmlimport
