#pragma once
// The freight bills (CTRC) without their windows: the freight arithmetic of the editor, the
// generation call, the list's writing steps (each package call and each update its own
// transaction on "Data_Base", committed or rolled back whole), and the two pre-printed
// layouts. The windows ask the clerk and call these; tests call them alone.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace db {
class DataSet;
}
namespace print {
class TRDprint;
}

namespace frete_ctrc {

// A named statement's lines as one text, for the search dialogs.
std::string Texto(const std::vector<std::string>& linhas);

// ---- arithmetic -------------------------------------------------------------------------

// The freight value of a weight in kg at a price per tonne: weight / 1000 × price rounded
// to three decimals and then to two, halves to even. None when weight or price is not > 0.
std::optional<double> ValorDoFrete(double pesoFrete, double valorTonelada);

struct TValoresFrete {
    double subtotal = 0, secCat = 0, despesas = 0, pedagio = 0, outros = 0, icms = 0;
};
struct TTotaisFrete {
    double base = 0, total = 0;
};
// Base = the five values; the total adds the ICMS when the payer pays it.
TTotaisFrete CalculaTotal(const TValoresFrete& v, bool icmsPagoTomador);
// Base × rate / 100, unrounded; none when base or rate is 0 (the value stays as it was).
std::optional<double> ValorIcms(double base, double aliquota);

// ---- numbering --------------------------------------------------------------------------

struct TParametrosCTe {
    int utilizaCte = 0, ambiente = 0, controlaPorEmpresa = 0;
};
// The company's next bill number: the CT-e function in production with CT-e, the highest
// plus one in homologation (per company or over the companies that count together); 1
// otherwise or when nothing answers.
std::int64_t ProximoNumero(std::int64_t empresa, const TParametrosCTe& p);
// The CT-e series in production, else the freight-exit category's, else "U".
std::string Serie(std::int64_t empresa);
// A homologation number taken for a bill being saved: the highest plus one read again
// inside the save's transaction, so two stations never keep the same one.
std::int64_t ReservaNumeroHomologacao(std::int64_t empresa, const TParametrosCTe& p);

// ---- generation -------------------------------------------------------------------------

struct TComposicaoFrete {
    std::int64_t romaneio = 0;
    std::int64_t remetente = 0;
    std::int64_t precoFrete = 0;
    std::int64_t natureza = 0;
    int quemPaga = 0;  // 0 "Pago", 1 "A Pagar"
    std::string observacao;
    std::string transportadora;  // as typed: read as a number at the call
    double considerarPeso = 0, valorFrete = 0, pesoNota = 0;
    int tipoFrete = 1;  // 1 "Carne", 2 "Farinha", 3 "Sebo"
};
// Key 1 := the invoices, then the package makes the bills; one transaction. A carrier that
// is not a number raises before anything is written.
void GeraFretes(const std::vector<std::int64_t>& notas, const TComposicaoFrete& c);

// ---- the list's actions ------------------------------------------------------------------

// What GERA_NOTA receives (Part of the title dialog's data); `pagar`/`receber` say which
// side applies, the other side goes as zeros with today's date.
struct TDadosTitulo {
    std::string objetoCusto, observacao, empenhoPagar;
    core::TDateTime vencimentoPagar = 0;
    std::string objetoCustoReceber, especieCobrancaReceber, observacaoReceber, empenhoReceber;
    core::TDateTime vencimentoReceber = 0;
};
struct TCondicoesFrete {
    bool coligada = false, terceiros = false, geraTitulo = false;
    bool Alguma() const { return coligada || terceiros || geraTitulo; }
    bool LadoPagar() const { return (geraTitulo || coligada) && !terceiros; }
    bool LadoReceber() const { return (coligada && geraTitulo) || terceiros; }
};
TCondicoesFrete Condicoes(std::int64_t frete);

// GERA_NOTA for one bill, then (unless soGerar) the bill printed; one transaction.
void GeraNotaFrete(std::int64_t frete, const TDadosTitulo& d, const TCondicoesFrete& c, bool soGerar,
                   core::TDateTime hoje);
void CancelaFrete(std::int64_t frete);
// One bill deleted, in its own transaction.
void ExcluiFrete(std::int64_t frete);
// DESFAZER_NOTA and the bill pending again (changed), in one transaction.
void VoltaPendente(std::int64_t frete);
// Refused (false, nothing written) when its CT-e is authorised; else as VoltaPendente and
// no longer released.
bool LiberaAlteracao(std::int64_t frete);
bool TemNotasTransportadas(std::int64_t frete);
void MarcaLiberado(std::int64_t frete);
// The bill's manifests marked printed.
void MarcaManifestosImpressos(std::int64_t frete);

// ---- layouts ---------------------------------------------------------------------------

// The remarks of the form, before they are cut: remark, RNTRC, insurer, policy,
// endorsement and who insures, line breaks as blanks, joined and trimmed.
std::string BlocoObservacoes(const std::string& observacao, const std::string& rntrc, const std::string& seguradora,
                             const std::string& apolice, const std::string& averbacao, const std::string& responsavel);
// The seven pieces the form has room for (54 characters, then six of 56).
std::vector<std::string> PedacosObservacao(const std::string& bloco);
// The freight bill under the cursor of the list's data set, on a page of its own.
void ImprimeFrete(print::TRDprint& rd, db::DataSet& fretes, const std::string& cidadeEmpresa);
// The job's geometry for the bill and for the manifest.
void PreparaJobFrete(print::TRDprint& rd);
void PreparaJobManifesto(print::TRDprint& rd);
// The manifest lines of a bill (the list's Q_Relatorio), 33 to a page, head and foot on each.
void ImprimeManifesto(print::TRDprint& rd, db::DataSet& linhas, const std::string& cidadeEmpresa,
                      core::TDateTime hoje);

}  // namespace frete_ctrc
