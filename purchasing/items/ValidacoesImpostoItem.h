#pragma once
// The checks of a purchase item's tax codes against the tax tables, and the small
// calculators of the relieved ICMS and of the DIFAL. Each situation check is worked out over
// values (`Verifica*`) and applied to the item form's edits and release boxes (`Valida*`),
// so one check drives the screen from the form's exits and runs, with its messages, before
// an item is posted.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/DateTime.h"

namespace ui {
class DBCheckBox;
class DBEdit;
class DBText;
}  // namespace ui

// The look of a value edit whose release box is ticked (typed by hand) or not.
void AparenciaValorLiberado(ui::DBEdit* valor, bool liberado);
bool HabilitaValorLiberado(ui::DBEdit* valor, ui::DBCheckBox* liberado);
// The ISS value's release box: it may be ticked only over a base and a rate above zero; a
// ticked box that no longer may is unticked; the value is typed by hand while it stays ticked.
struct TLiberacaoISS {
    bool caixaHabilitada = false;
    bool desmarcaCaixa = false;
    bool valorLiberado = false;
    bool operator==(const TLiberacaoISS&) const = default;
};
TLiberacaoISS DecideLiberacaoISS(double base, double aliquota, bool marcada);
// The decision above applied to the ISS edits and box.
bool HabilitaValorLiberadoISS(ui::DBEdit* base, ui::DBEdit* aliquota, ui::DBEdit* valor, ui::DBCheckBox* liberado);

// What a tax code's check decides over values, for the edits to apply: the error box's text
// (empty: none), the check's answer, and how the rate edits and the release box are left.
struct TVerificacaoSituacao {
    bool aceita = true;
    std::string erro{};
    // False: refused before the screen is touched.
    bool ajustaTela = true;
    // The rate edits open, or closed and cleared with their values; unset: left as they are.
    std::optional<bool> abreAliquotas{};
    bool caixaHabilitada = false;
    bool operator==(const TVerificacaoSituacao&) const = default;
};
TVerificacaoSituacao VerificaSituacaoICMS(const std::string& situacao, bool obrigatorio, double aliquota,
                                          double transferenciaICMS, double valor, const std::string& categoria,
                                          double regimeEspecial);
TVerificacaoSituacao VerificaSituacaoIPI(const std::string& situacao, bool obrigatorio, double aliquota, double valor);
TVerificacaoSituacao VerificaSituacaoPisCofins(const std::string& situacao, bool obrigatorio, double aliquotaPis,
                                               double valorPis, double aliquotaCofins, double valorCofins);

// The checks above applied to the item form's edits (a box given as null is left alone).
bool ValidaSituacaoTributariaICMS(const std::string& situacao, bool obrigatorio, ui::DBEdit* aliquota,
                                  double transferenciaICMS, ui::DBEdit* valor, ui::DBCheckBox* liberado,
                                  const std::string& categoria, double regimeEspecial);
bool ValidaSituacaoTributariaIPI(const std::string& situacao, bool obrigatorio, ui::DBEdit* aliquota, ui::DBEdit* valor,
                                 ui::DBCheckBox* liberado);
bool ValidaSituacaoTributariaPisCofins(const std::string& situacao, bool obrigatorio, ui::DBEdit* aliquotaPis,
                                       ui::DBEdit* valorPis, ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins,
                                       ui::DBCheckBox* liberadoPis, ui::DBCheckBox* liberadoCofins);
bool ValidaCFOPEntrada(double cfop);
// A PIS/COFINS credit type or base the CFOP allows: its description, else the refusal's text.
struct TVerificacaoCredito {
    bool aceita = true;
    std::string descricao{};
    std::string erro{};
    bool operator==(const TVerificacaoCredito&) const = default;
};
TVerificacaoCredito VerificaTipoCreditoPisCofins(double cfop, std::int64_t codigo);
TVerificacaoCredito VerificaBaseCreditoPisCofins(double cfop, std::int64_t codigo);
// The two above, the description written to the item's field behind `descricao`.
bool ValidaTipoCreditoPisCofins(ui::DBText* descricao, double cfop, std::int64_t codigo);
bool ValidaBaseCreditoPisCofins(ui::DBText* descricao, double cfop, std::int64_t codigo);
bool ValidaPisCofinsPessoaFisica(const std::string& situacao, std::int64_t fornecedor);

// The relieved ICMS of a base at a rate with a relief rate (each in %), in cents.
void CalculaIcmsDesonerado(double& valorICMS, double& valorDesonerado, double base, double aliquota,
                           double aliquotaDesoneracao);
// The DIFAL form of an item: the entry ICMS rule's, else its fiscal classification's
// exception, else its supplier's (empty when that one has none); "U" when none of them is.
std::string BuscaFormaCalculoDifal(const std::string& situacao, const std::string& ufOrigem,
                                   const std::string& ufDestino, std::int64_t fornecedor, double material, double categoria,
                                   double naturezaEstabelecimento, double enquadramento, double classificacaoFiscal,
                                   double cfop, core::TDateTime dataEntrada);
double DiferencaAliquotas(double aliquotaICMS, double aliquotaOrigem);
double CalculaBaseDiferencialAliquota(const std::string& forma, double mercadoria, double diferencial,
                                      double aliquotaOrigem, double aliquotaInterna, double baseLiberada,
                                      double baseDigitada);
double CalculaValorDiferencialAliquota(const std::string& forma, double mercadoria, double diferencial,
                                       double aliquotaOrigem, double aliquotaInterna, double base);
void CalculaBaseValorDifal(const std::string& forma, double& valor, double& base, double mercadoria, double diferencial,
                           double aliquotaOrigem, double aliquotaInterna, double baseLiberada, double baseDigitada);
