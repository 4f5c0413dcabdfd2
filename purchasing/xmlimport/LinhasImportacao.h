#pragma once
// The rows of the import window's item grid: one per NF-e item or CT-e price component, each
// supplier code (DE) proposed its company code (PARA) from what earlier imports of the entry
// category taught, or from the entry-tax rules when they are on; then the master-data rules of
// a mapped row (material, units, warehouse, conversion factor) and the checks of a PARA code.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "purchasing/xmlimport/CargaDocumentoFornecedor.h"
#include "purchasing/xmlimport/DocumentoFornecedor.h"

namespace xmlimport {

// A typed category: a whole number without separators, else 0.
std::int64_t NumeroInteiro(const std::string& t);

// A linked order's reference "<year>/<number>" (blanks around either ignored): its key, or
// none for a text of another form.
std::optional<std::pair<std::int64_t, std::int64_t>> ReferenciaOrdemCompra(const std::string& linha);
// Whether the first linked order is a direct one (its items split by their own cost rows).
bool OrdemCompraDireta(const std::vector<std::string>& ordens);

struct LinhaImportacao {
    std::int64_t idItem = 0;
    std::string produtoDe, produtoPara, produtoDescricao, descricaoProdutoPara;
    std::string unidadeMedida, unidadeMaterial, unidadeEstoque;
    core::Currency produtoQtde, produtoUnitario, produtoValor, produtoValorLiquido;
    core::Currency descontoItem, valorFrete, despesasAcessorias;
    std::string cfopDe, cfopPara, icmsDe, icmsPara, ipiDe, ipiPara, cofinsDe, cofinsPara;
    core::Currency aliquotaIcms, reducaoIcms, aliquotaIcmsST, aliquotaIPI, aliquotaPis, aliquotaCofins;
    core::Currency baseCalculoIcms, baseCalculoIcmsST, baseCalculoIPI, baseCalculoPIS, baseCalculoCofins;
    core::Currency valorIcms, valorIcmsST, valorIPI, valorPIS, valorCofins;
    std::optional<int> formatoIcmsStRetido;
    core::Currency aliquotaIcmsStRetido, baseCalculoIcmsStRetido, aliquotaRedIcmsStRetido, valorIcmsStRetido;
    std::optional<double> fatorConversao;
    double quantidadeConvertida = 0, quantidadeCompra = 0;
    std::int64_t codigoAlmoxarifado = 0, idClassificacaoFiscal = 0;
    int aplicacaoDireta = 0;
    std::int64_t idParametroICMS = 0, idParametroIPI = 0, idParametroPISCOFINS = 0;
    // "Agrupar Qtde*": the row's quantity is the item's, not added to it.
    bool agruparMaterial = false;
    std::int64_t sequencialNotaSaida = 0;
    // "Qtde Cx/Pç": the boxes or pieces the clerk counted (the newest window only; none when
    // not typed).
    std::optional<std::int64_t> qtdeCxPc;
};

// What the grid fill reads of the window.
struct ContextoLinhas {
    std::int64_t empresa = 0, categoria = 0;
    std::string ufEmpresa, ufDestinatario;
    core::TDateTime dataEntrada = 0;
    bool automatico = false;
    EmitenteImportacao emitente;
    std::string cnpjEmitente;
    // The older window: no ICMS reductions or retained ST from the XML, the IPI neither in
    // the net value nor in the PIS base, no earlier entry's IPI, no default PIS/COFINS rates;
    // a tax rule that fails is told through `avisa` (the not-found text, then the error) and
    // the rows go on.
    bool geracaoAnterior = false;
    // The NF-e 3.10 window keeps the XML's ICMS base reduction (pRedBC) as the newest does:
    // without it the average cost credits the ICMS of the whole base.
    bool reducaoIcmsDoXml = false;
    std::function<void(const std::string&)> avisa;
    // The purchase orders the document delivers ("<year>/<number>"), which decide a mapped
    // material's warehouse and direct application.
    std::vector<std::string> ordensCompra;
};

struct GradeImportacao {
    std::vector<LinhaImportacao> linhas;
    bool permiteAlterarAliqPISCOFINS = false;
    // The last row came from the entry-tax rules (their button is shown).
    bool mostraRegras = false;
    int calculaQtd = 0;
    // A tax rule failed in the older window: it closes once the category exit is over.
    bool fechar = false;
};

// Appends the document's rows to the grid. Raises EDocumentoFornecedor where a row cannot be
// mapped (no tax rule, a PARA code the company does not have, a blocked material); the rows
// before it stay.
void BuscaDeParaCategoria(GradeImportacao& grade, const DocumentoFornecedor& d, const ContextoLinhas& c);

// The material's rules on a row whose `produtoPara` was just written: name, units, factor,
// warehouse, direct application. Raises "Material não existe ou está bloqueado!" and clears
// the row's material when it is not available.
// With linked orders, the orders' items of the material decide the warehouse and direct
// application: a direct order's by the item's application type ('A' direct, 'E' stock), a
// normal order's by the item's purchase request (type 2 direct) and its warehouse; a
// material none of them buys keeps its own rule.
void AplicaMaterial(LinhaImportacao& l, std::int64_t empresa, const std::vector<std::string>& ordens = {});

// A factor sets the purchase quantity to the supplier's and the stock quantity to it times the
// factor, to three decimals with halves to even.
void AplicaFator(LinhaImportacao& l, std::optional<double> fator);
// The material's factor for the unit (V_CONVERSAO_UNIDADE), applied when there is one.
void AtualizaFatorConversao(LinhaImportacao& l, const std::string& unidade);

// The first digit a PARA nature must start with for the row (0: no restriction): by the
// supplier's CFOP for an NF-e (5 -> 1, 6 -> 2, 7 -> 3), by the states for a CT-e (other state
// -> 2, abroad -> 3, same state -> 1 unless the category takes interstate natures there).
int DigitoCfopPermitido(Especie especie, const std::string& cfopDe, const std::string& ufEmitente,
                        const std::string& ufDestinatario, bool excecaoInterestadual);
// Whether the category allows interstate transport and has an exception row for the state.
bool ExcecaoInterestadual(std::int64_t categoria, bool permiteInterestadual, const std::string& uf);

// The checks of a PARA value written into a row ("" when it passes, else the message).
std::string ValidaCfopPara(Especie especie, const LinhaImportacao& l, const std::string& ufEmitente,
                           const std::string& ufDestinatario, bool excecaoInterestadual);
// The PARA PIS/COFINS situation's rates into the row: non-cumulative, else cumulative, else 0
// for a situation not taxed (a taxed one without rates leaves them); a base still 0 then takes
// the net value where its rate is above 0. Raises "PIS/Cofins inválido." for an unknown one.
void AplicaSituacaoPisCofins(LinhaImportacao& l);
// The older window's rule for NF-e and CT-e alike: the supplier's CFOP 5, 6 or 7 asks a PARA
// nature of 1, 2 or 3; the message has no leading " - ".
std::string ValidaCfopParaAnterior(const LinhaImportacao& l);
std::string ValidaReducaoIcms(const LinhaImportacao& l);
std::string ValidaUnidadeMaterial(const LinhaImportacao& l, const std::string& unidade);
// "Unidade de Medida informada não existe! Por Favor verifique!" when the unit is not registered.
std::string ValidaUnidadeMedida(const std::string& unidade);

// Whether the linked orders buy the material (what AplicaMaterial then takes from them); the
// oldest window gives a row no warehouse and no direct application when they do not.
bool OrdensDecidemMaterial(std::int64_t material, std::int64_t empresa, const std::vector<std::string>& ordens);

}  // namespace xmlimport
