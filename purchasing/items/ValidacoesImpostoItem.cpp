/*
 * Checks the tax data of a purchase item against database tables and works out the figures for
 * relieved ICMS and the rate differential. The tax situation and credit checks come in pairs: a
 * Verifica function takes plain values, queries the rules and returns a verdict, and a Valida
 * function feeds it from the screen, shows its message and applies the verdict to the controls.
 * Verdicts carry the acceptance, the error text and, for situations, whether the rate edits open
 * and the release box is enabled. The differential is computed by queries, with the base obtained
 * before the value that depends on it.
 */
#include "purchasing/items/ValidacoesImpostoItem.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Field.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/ValidacoesImpostoItem.sql.h"
#include "shell/GlobalSessao.h"

namespace {

using compras::ParametroChave;
using compras::ParametroNumero;
using compras::ParametroTexto;

// Background of a value edit that has been released for typing.
constexpr ui::TColor kCorLiberado = 0x00AEFFFF;

// A missing edit, or one not bound to a field, reads as 0 and so fails the checks that require a
// rate or value above zero.
double ValorCampo(ui::DBEdit* e) { return e && e->Field() ? e->Field()->AsFloat() : 0; }
void ZeraCampo(ui::DBEdit* e) {
    if (e && e->Field()) e->Field()->SetAsFloat(0);
}
// A rate edit a situation opens (window colour) or closes (menu colour).
void AbreAliquota(ui::DBEdit* e, bool aberto) {
    if (!e) return;
    // Colour and enabled state change together; the field's content is left to the caller, which
    // zeroes it when closing.
    e->SetColor(aberto ? ui::clWindow : ui::clMenu);
    e->SetEnabled(aberto);
}
void Erro(const std::string& texto) { ui::MessageDlg(texto, ui::mtError, {ui::mbOK}); }

int Inteiro(db::Query* q, const char* campo) { return static_cast<int>(q->FieldByName(campo)->AsInteger()); }

// A box enabled by the situation (unticked when it is not), and its value edit's look.
void CaixaLiberacao(ui::DBCheckBox* caixa, ui::DBEdit* valor, bool habilitada) {
    if (!caixa) return;
    caixa->SetEnabled(habilitada);
    // A disabled box must not stay ticked, or the value would still count as released. It is
    // unticked before the next line reads it, so the value edit is locked in the same pass.
    if (!habilitada && caixa->Checked()) caixa->SetChecked(false);
    if (valor) AparenciaValorLiberado(valor, caixa->Checked() && habilitada);
}

// The PIS/COFINS situation code as the table keeps it (a number); false for text.
bool CodigoPisCofins(const std::string& situacao, std::int64_t& codigo) {
    // Blanks around the code are ignored: " 50 " gives 50, while "5A" is no number and returns
    // false.
    return core::TryStrToWhole(core::Trim(situacao), codigo);
}

// Shared by the credit type and credit base checks, which differ in query and message. A row for
// the pair of CFOP and code means the pair is allowed, and its description is returned.
TVerificacaoCredito VerificaCredito(const std::vector<std::string>& consulta, const char* texto, double cfop,
                                    std::int64_t codigo) {
    auto q = NovaQuery(consulta);
    ParametroNumero(q.get(), "cfop", cfop);
    ParametroChave(q.get(), "codigo", codigo);
    q->Open();
    TVerificacaoCredito v;
    if (!q->IsEmpty()) {
        v.descricao = q->FieldByName("Descrição")->AsString();
        return v;
    }
    v.aceita = false;
    // The caller's text ends just before the number, so CFOP 1102 gives "... para o CFOP 1102! ".
    v.erro = std::string(texto) + core::FloatToStr(cfop) + "! ";
    return v;
}

bool ValidaCredito(const TVerificacaoCredito& v, ui::DBText* descricao) {
    // The description is written before the message and also on a refusal, when no description was
    // found, so the text of an earlier code does not stay on screen.
    if (db::Field* campo = descricao ? descricao->Field() : nullptr) campo->SetAsString(v.descricao);
    if (!v.erro.empty()) Erro(v.erro);
    return v.aceita;
}

}  // namespace

// A released value can be typed over, in black on the release colour; otherwise it is read-only
// and grey. The edit is used without a null check, so callers must pass one.
void AparenciaValorLiberado(ui::DBEdit* valor, bool liberado) {
    valor->SetReadOnly(!liberado);
    valor->SetColor(liberado ? kCorLiberado : ui::clBtnFace);
    valor->SetFontColor(liberado ? ui::clBlack : ui::clGray);
}

// Lets the value edit follow the tick of its box. Without a box the edit is left untouched, and
// the result is true either way.
bool HabilitaValorLiberado(ui::DBEdit* valor, ui::DBCheckBox* liberado) {
    if (!liberado) return true;
    AparenciaValorLiberado(valor, liberado->Checked());
    return true;
}

// Reads base and rate from the screen, lets DecideLiberacaoISS judge them and applies the answer
// to box and value edit. The result is true in every case, so it cannot be used to stop a save.
bool HabilitaValorLiberadoISS(ui::DBEdit* base, ui::DBEdit* aliquota, ui::DBEdit* valor, ui::DBCheckBox* liberado) {
    if (!liberado) return true;
    const TLiberacaoISS d = DecideLiberacaoISS(ValorCampo(base), ValorCampo(aliquota), liberado->Checked());
    liberado->SetEnabled(d.caixaHabilitada);
    // The box is only ever unticked here, never ticked: releasing the value remains the user's
    // choice.
    if (d.desmarcaCaixa) liberado->SetChecked(false);
    AparenciaValorLiberado(valor, d.valorLiberado);
    return true;
}

// Release needs a positive base and a positive rate. With base 1000, rate 5 and the box ticked,
// the value is released; with rate 0 the box is disabled and unticked and the value locked. It
// touches no control and no database.
TLiberacaoISS DecideLiberacaoISS(double base, double aliquota, bool marcada) {
    TLiberacaoISS d;
    d.caixaHabilitada = base > 0 && aliquota > 0;
    d.desmarcaCaixa = !d.caixaHabilitada && marcada;
    d.valorLiberado = marcada && d.caixaHabilitada;
    return d;
}

// Judges an ICMS situation without touching the screen. The category's refund flag and the
// situation's tax type decide whether missing amounts are reported; tax type, obligation, transfer
// and special regime decide whether the rate opens.
TVerificacaoSituacao VerificaSituacaoICMS(const std::string& situacao, bool obrigatorio, double aliquota,
                                          double transferenciaICMS, double valor, const std::string& categoria,
                                          double regimeEspecial) {
    std::int64_t numeroCategoria = 0;
    // A category that is blank or not a number is looked up as 0, and a category without a row
    // counts as having no refund.
    if (!core::TryStrToWhole(core::Trim(categoria), numeroCategoria)) numeroCategoria = 0;
    auto c = NovaQuery(ValidacoesImpostoItem_sql::Q_CategoriaRessarcimento);
    ParametroChave(c.get(), "categoria", numeroCategoria);
    c->Open();
    const int ressarcimento = c->IsEmpty() ? 0 : Inteiro(c.get(), "ressarcimento_st");

    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_SituacaoICMS);
    ParametroTexto(q.get(), "codigo", situacao);
    q->Open();
    TVerificacaoSituacao v;
    if (q->IsEmpty()) {
        v.aceita = false;
        // With ajustaTela off the caller leaves the controls alone. It also must not read
        // abreAliquotas, which has no value on this path.
        v.ajustaTela = false;
        v.erro = "Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!";
        return v;
    }
    const int tipo = Inteiro(q.get(), "CODIGO_TIPO_TRIBUTACAO");
    const int diferimento = Inteiro(q.get(), "DIFERIMENTO");
    // These two are told, not refused: a deferred or refunded ICMS may be saved at zero.
    if (ressarcimento == 0 && tipo == 1) {
        // One message at most: a missing rate hides a missing value. The value is demanded only
        // without deferral, but the rate is demanded with it too.
        if (aliquota <= 0 && obrigatorio)
            v.erro = "A alíquota de ICMS deve ser maior que zero. Por favor verifique!";
        else if (valor <= 0 && obrigatorio && diferimento == 0)
            v.erro = "O valor de ICMS deve ser maior que zero. Por favor verifique!";
    }
    // Either a transfer or a special regime makes the entry special, which changes how situations
    // other than type 1 are treated below.
    const bool especial = transferenciaICMS == 1 || regimeEspecial == 1;
    // Type 1 never closes the rate. Another type closes it when nothing is mandatory and neither
    // transfer nor special regime applies, or when the entry is special and the situation is not
    // "090". So type 2 with transfer 1 closes on "050" and opens on "090", and type 2 that is
    // mandatory with both flags 0 stays open.
    const bool fecha = (tipo != 1 && !obrigatorio && transferenciaICMS == 0 && regimeEspecial == 0) ||
                       (tipo != 1 && especial && situacao != "090");
    v.abreAliquotas = !fecha;
    // The comparison is on the text as received, so "90" without the leading zero would not match.
    v.caixaHabilitada = tipo == 1 || (especial && situacao == "090");
    return v;
}

// The controls are read into the check before anything is changed, because closing a situation
// zeroes the very amounts being checked. An error message does not by itself mean refusal: the
// result is the verdict's acceptance.
bool ValidaSituacaoTributariaICMS(const std::string& situacao, bool obrigatorio, ui::DBEdit* aliquota,
                                  double transferenciaICMS, ui::DBEdit* valor, ui::DBCheckBox* liberado,
                                  const std::string& categoria, double regimeEspecial) {
    const TVerificacaoSituacao v = VerificaSituacaoICMS(situacao, obrigatorio, ValorCampo(aliquota), transferenciaICMS,
                                                        ValorCampo(valor), categoria, regimeEspecial);
    if (!v.erro.empty()) Erro(v.erro);
    // Guards the dereferences below: abreAliquotas is filled whenever ajustaTela is left on by the
    // ICMS check.
    if (!v.ajustaTela) return v.aceita;
    AbreAliquota(aliquota, *v.abreAliquotas);
    // A closed situation may not keep amounts from an earlier one, so rate and value are both
    // zeroed.
    if (!*v.abreAliquotas) {
        ZeraCampo(aliquota);
        ZeraCampo(valor);
    }
    if (liberado) {
        CaixaLiberacao(liberado, valor, v.caixaHabilitada);
        if (valor) valor->SetReadOnly(!liberado->Checked());
    }
    return v.aceita;
}

// Judges an IPI situation: it must exist, be an entry operation and, where tax is due and
// mandatory, come with a rate and a value. Unlike the ICMS check, a missing amount here is a
// refusal.
TVerificacaoSituacao VerificaSituacaoIPI(const std::string& situacao, bool obrigatorio, double aliquota, double valor) {
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_SituacaoIPI);
    ParametroTexto(q.get(), "codigo", situacao);
    q->Open();
    // Every refusal leaves the screen as it was and abreAliquotas without a value, so the caller
    // has to stop at ajustaTela.
    auto recusa = [](const char* erro) {
        TVerificacaoSituacao v;
        v.aceita = false;
        v.ajustaTela = false;
        v.erro = erro;
        return v;
    };
    if (q->IsEmpty()) return recusa("Código Situação Tributária de IPI não cadastrado. Por Favor verifique!");
    if (q->FieldByName("OPERACAO")->AsString() != "E")
        return recusa("Código Situação Tributária de IPI informado não é de operações de entrada. Por Favor verifique!");
    const int tipo = Inteiro(q.get(), "CODIGO_TIPO_TRIBUTACAO");
    const int zero = Inteiro(q.get(), "TRIBUTADO_ALIQUOTA_ZERO");
    // A type 1 situation marked as zero-rated is exempt from the amount checks, as is any
    // situation when the tax is not mandatory.
    if (tipo == 1 && zero == 0 && obrigatorio) {
        if (aliquota <= 0) return recusa("A alíquota de IPI deve ser maior que zero. Por favor verifique!");
        if (valor <= 0) return recusa("O valor de IPI deve ser maior que zero. Por favor verifique!");
    }
    TVerificacaoSituacao v;
    // Obligation alone opens the rate. Type 1 with zero rate and no obligation closes it, yet the
    // release box is still enabled, since the box looks at the type only.
    v.abreAliquotas = (tipo == 1 && zero != 1) || obrigatorio;
    v.caixaHabilitada = tipo == 1;
    return v;
}

// Same sequence as the ICMS validation: check on the present amounts, message, then the controls.
// After a refusal the function returns before any edit is opened, closed or zeroed.
bool ValidaSituacaoTributariaIPI(const std::string& situacao, bool obrigatorio, ui::DBEdit* aliquota, ui::DBEdit* valor,
                                 ui::DBCheckBox* liberado) {
    const TVerificacaoSituacao v = VerificaSituacaoIPI(situacao, obrigatorio, ValorCampo(aliquota), ValorCampo(valor));
    if (!v.erro.empty()) Erro(v.erro);
    if (!v.ajustaTela) return v.aceita;
    AbreAliquota(aliquota, *v.abreAliquotas);
    if (!*v.abreAliquotas) {
        ZeraCampo(aliquota);
        ZeraCampo(valor);
    }
    CaixaLiberacao(liberado, valor, v.caixaHabilitada);
    return v.aceita;
}

// Judges one situation code for PIS and COFINS together, so a missing rate or value in either tax
// refuses both.
TVerificacaoSituacao VerificaSituacaoPisCofins(const std::string& situacao, bool obrigatorio, double aliquotaPis,
                                               double valorPis, double aliquotaCofins, double valorCofins) {
    std::int64_t codigo = 0;
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_SituacaoPisCofins);
    const bool numerico = CodigoPisCofins(situacao, codigo);
    // The code column is numeric, so text that is no number is sent as -1; the test below refuses
    // it whatever the query returns.
    ParametroChave(q.get(), "codigo", numerico ? codigo : -1);
    q->Open();
    TVerificacaoSituacao v;
    if (!numerico || q->IsEmpty()) {
        v.aceita = false;
        v.ajustaTela = false;
        v.erro = "Código Situação Tributária de PIS/Cofins não cadastrado. Por Favor verifique!";
        return v;
    }
    const int tipo = Inteiro(q.get(), "CODIGO_TIPO_TRIBUTACAO");
    const int zero = Inteiro(q.get(), "TRIBUTADO_ALIQUOTA_ZERO");
    // Refused or not, an entry code of its table sets the release boxes.
    v.caixaHabilitada = tipo == 1 || tipo == 3;
    // Refused, but with the screen still adjusted: the release boxes follow the type, while the
    // rate and value edits stay as they were because abreAliquotas is not set.
    if (q->FieldByName("OPERACAO")->AsString() != "E") {
        v.aceita = false;
        v.erro = "Código Situação Tributária de PIS/Cofins informado não é de operações de entrada. Por Favor verifique!";
        return v;
    }
    if (tipo == 1 && zero == 0 && obrigatorio) {
        // Rates are tested before values and one message covers both taxes: rates 1.65 and 0
        // already give the rate error.
        if (aliquotaPis <= 0 || aliquotaCofins <= 0)
            v.erro = "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!";
        else if (valorPis <= 0 || valorCofins <= 0)
            v.erro = "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!";
    }
    // The order decides overlaps: a type 1 situation with zero rate closes the edits, since the
    // zero-rate test comes before the type test. A type outside 1 to 3 that is not zero-rated is
    // refused without a message.
    if (!v.erro.empty())
        v.aceita = false;
    else if (tipo == 2 || zero == 1)
        v.abreAliquotas = false;
    else if (tipo == 1 || tipo == 3)
        v.abreAliquotas = true;
    else
        v.aceita = false;
    return v;
}

bool ValidaSituacaoTributariaPisCofins(const std::string& situacao, bool obrigatorio, ui::DBEdit* aliquotaPis,
                                       ui::DBEdit* valorPis, ui::DBEdit* aliquotaCofins, ui::DBEdit* valorCofins,
                                       ui::DBCheckBox* liberadoPis, ui::DBCheckBox* liberadoCofins) {
    const TVerificacaoSituacao v =
        VerificaSituacaoPisCofins(situacao, obrigatorio, ValorCampo(aliquotaPis), ValorCampo(valorPis),
                                  ValorCampo(aliquotaCofins), ValorCampo(valorCofins));
    if (!v.erro.empty()) Erro(v.erro);
    if (!v.ajustaTela) return v.aceita;
    // Tests whether a decision was made, not what it was. Refusals leave it unset, and then the
    // four edits keep their state and contents.
    if (v.abreAliquotas)
        for (ui::DBEdit* e : {aliquotaPis, valorPis, aliquotaCofins, valorCofins}) {
            AbreAliquota(e, *v.abreAliquotas);
            // Closing zeroes rates and values of both taxes, so no credit amount survives from an
            // earlier situation.
            if (!*v.abreAliquotas) ZeraCampo(e);
        }
    // Has to follow the loop, which also recolours the value edits; run earlier, the released or
    // locked look set here would be painted over.
    CaixaLiberacao(liberadoPis, valorPis, v.caixaHabilitada);
    CaixaLiberacao(liberadoCofins, valorCofins, v.caixaHabilitada);
    return v.aceita;
}

// Accepts a CFOP that exists and is marked as an entry operation; each failure shows its own
// message before returning false.
bool ValidaCFOPEntrada(double cfop) {
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_CFOPEntrada);
    ParametroNumero(q.get(), "cfop", cfop);
    q->Open();
    if (q->IsEmpty()) {
        Erro("É necessário informar um CFOP válido! Por favor verifique!");
        return false;
    }
    if (q->FieldByName("operacao")->AsString() != "E") {
        Erro("O CFOP informado não é de Entrada! Por favor, verifique! ");
        return false;
    }
    return true;
}

// The lookup without dialogs or controls, for callers that handle the verdict themselves;
// ValidaTipoCreditoPisCofins adds the screen part.
TVerificacaoCredito VerificaTipoCreditoPisCofins(double cfop, std::int64_t codigo) {
    return VerificaCredito(ValidacoesImpostoItem_sql::Q_TipoCredito, "Tipo de Crédito não permitido para o CFOP ", cfop,
                           codigo);
}

TVerificacaoCredito VerificaBaseCreditoPisCofins(double cfop, std::int64_t codigo) {
    return VerificaCredito(ValidacoesImpostoItem_sql::Q_BaseCredito, "Base de Crédito não permitido para o CFOP ", cfop,
                           codigo);
}

// The description control may be null; the message and the result do not depend on it.
bool ValidaTipoCreditoPisCofins(ui::DBText* descricao, double cfop, std::int64_t codigo) {
    return ValidaCredito(VerificaTipoCreditoPisCofins(cfop, codigo), descricao);
}

bool ValidaBaseCreditoPisCofins(ui::DBText* descricao, double cfop, std::int64_t codigo) {
    return ValidaCredito(VerificaBaseCreditoPisCofins(cfop, codigo), descricao);
}

// Refuses a situation for a supplier who is a natural person when the situation does not permit
// it. Supplier and code are looked up in a single query.
bool ValidaPisCofinsPessoaFisica(const std::string& situacao, std::int64_t fornecedor) {
    std::int64_t codigo = 0;
    // A code that is no number passes here, since VerificaSituacaoPisCofins is the check that
    // refuses it.
    if (!CodigoPisCofins(situacao, codigo)) return true;
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_PessoaFisica);
    ParametroChave(q.get(), "fornecedor", fornecedor);
    ParametroChave(q.get(), "codigo", codigo);
    q->Open();
    // Passes unless all three hold: a row is found, the entity type is "F" and the permission is
    // 0.
    if (q->IsEmpty() || q->FieldByName("tipo_entidade")->AsString() != "F" ||
        Inteiro(q.get(), "permite_pessoa_fisica") != 0)
        return true;
    ui::Application->MessageBox("Situação Tributária " + situacao + " de Pis/Cofins não permitida para pessoa física!\r" +
                       "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro de Situação "
                       "Tributária de Pis/Cofins.",
                   "..:: Atenção ::..", ui::MB_ICONWARNING | ui::MB_OK);
    return false;
}

// Splits the full ICMS into the part due and the part relieved by reducing the base. Base 1000,
// rate 18 and relief 20 give (1000 - 200) * 18% = 144 due and 180 - 144 = 36 relieved.
void CalculaIcmsDesonerado(double& valorICMS, double& valorDesonerado, double base, double aliquota,
                           double aliquotaDesoneracao) {
    const double icms = (base - base * aliquotaDesoneracao / 100) * aliquota / 100;
    const double desonerado = base * aliquota / 100 - icms;
    // Both results are rounded to cents only here, so the relieved part is derived from the
    // unrounded tax.
    valorICMS = core::RoundTo(icms, -2);
    valorDesonerado = core::RoundTo(desonerado, -2);
}

// Finds the calculation form of the rate differential for this combination of states, supplier,
// material and tax data. The form returned is what the base and value calculations below take as
// forma.
std::string BuscaFormaCalculoDifal(const std::string& situacao, const std::string& ufOrigem,
                                   const std::string& ufDestino, std::int64_t fornecedor, double material, double categoria,
                                   double naturezaEstabelecimento, double enquadramento, double classificacaoFiscal,
                                   double cfop, core::TDateTime dataEntrada) {
    // The rules count only while the automatic entry taxes are on.
    const Variant inicio = LeConfiguracao("inicio_imposto_entrada_auto");
    const Variant unificada = LeConfiguracao("ativa_nota_entrada_unificada");
    // Automatic means that the start setting holds some text and the unified-invoice setting is
    // above 0. The start is tested for presence only; it is not compared with the entry date here.
    const bool automatico = !inicio.IsNull() && !inicio.IsEmpty() && !core::Trim(inicio.AsString()).empty() &&
                            !unificada.IsNull() && !unificada.IsEmpty() && unificada.AsFloat() > 0;
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_FormaCalculoDifal);
    ParametroTexto(q.get(), "imposto_entrada_auto", automatico ? "S" : "N");
    ParametroTexto(q.get(), "uf_origem", ufOrigem);
    ParametroTexto(q.get(), "uf_destino", ufDestino);
    ParametroNumero(q.get(), "categoria", categoria);
    q->ParamByName("data_entrada")->SetDataType(db::FieldType::Date);
    q->ParamByName("data_entrada")->SetAsDateTime(dataEntrada);
    ParametroNumero(q.get(), "natureza", naturezaEstabelecimento);
    ParametroNumero(q.get(), "enquadramento", enquadramento);
    ParametroNumero(q.get(), "classificacao", classificacaoFiscal);
    ParametroNumero(q.get(), "cfop", cfop);
    // A blank situation is sent as "0" rather than as empty text.
    ParametroTexto(q.get(), "situacao", core::Trim(situacao).empty() ? "0" : situacao);
    ParametroNumero(q.get(), "material", material);
    ParametroChave(q.get(), "fornecedor", fornecedor);
    q->Open();
    // Two different answers: "U" when no rule matches, and an empty text when a rule matches but
    // has no form.
    if (q->IsEmpty()) return "U";
    return q->FieldByName("FORMA")->IsNull() ? "" : q->FieldByName("FORMA")->AsString();
}

// The database does the calculation; the first column of the row is the result, and no row gives
// 0.
double DiferencaAliquotas(double aliquotaICMS, double aliquotaOrigem) {
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_DiferencaAliquotas);
    ParametroNumero(q.get(), "ALIQUOTA_ICMS", aliquotaICMS);
    ParametroNumero(q.get(), "ALIQUOTA_ICMS_ORIGEM", aliquotaOrigem);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// The formula lives in the query, which receives the form together with the release flag and the
// typed base. Arguments are bound by name, so their order here need not match the query's.
double CalculaBaseDiferencialAliquota(const std::string& forma, double mercadoria, double diferencial,
                                      double aliquotaOrigem, double aliquotaInterna, double baseLiberada,
                                      double baseDigitada) {
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_BaseDiferencialAliquota);
    ParametroTexto(q.get(), "p_forma_calculo_difal", forma);
    ParametroNumero(q.get(), "p_valor_mercadoria", mercadoria);
    ParametroNumero(q.get(), "p_diferencial_aliquota", diferencial);
    ParametroNumero(q.get(), "p_aliquota_estado_origem", aliquotaOrigem);
    ParametroNumero(q.get(), "p_aliquota_icms_interno", aliquotaInterna);
    ParametroNumero(q.get(), "p_libera_base_dif_aliquota", baseLiberada);
    ParametroNumero(q.get(), "p_base_diferencial_aliquota", baseDigitada);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Takes the base as already calculated, so CalculaBaseDiferencialAliquota has to run first. The
// argument order differs from that function's: the base comes last.
double CalculaValorDiferencialAliquota(const std::string& forma, double mercadoria, double diferencial,
                                       double aliquotaOrigem, double aliquotaInterna, double base) {
    auto q = NovaQuery(ValidacoesImpostoItem_sql::Q_ValorDiferencialAliquota);
    ParametroTexto(q.get(), "p_forma_calculo_difal", forma);
    ParametroNumero(q.get(), "p_valor_mercadoria", mercadoria);
    ParametroNumero(q.get(), "p_base_diferencial_aliquota", base);
    ParametroNumero(q.get(), "p_diferencial_aliquota", diferencial);
    ParametroNumero(q.get(), "p_aliquota_icms_interno", aliquotaInterna);
    ParametroNumero(q.get(), "p_aliquota_estado_origem", aliquotaOrigem);
    q->Open();
    return q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
}

// Obtains base and value in one call, with the value first among the output arguments.
void CalculaBaseValorDifal(const std::string& forma, double& valor, double& base, double mercadoria, double diferencial,
                           double aliquotaOrigem, double aliquotaInterna, double baseLiberada, double baseDigitada) {
    // If a query raises, the outputs not yet calculated hold 0 instead of old figures. The typed
    // base arrives by value, so clearing base does not alter it even when the caller passes the
    // same variable for both.
    valor = 0;
    base = 0;
    base = CalculaBaseDiferencialAliquota(forma, mercadoria, diferencial, aliquotaOrigem, aliquotaInterna, baseLiberada,
                                          baseDigitada);
    // Uses the base just returned, not the typed one, so the value stays consistent with the base
    // handed back.
    valor = CalculaValorDiferencialAliquota(forma, mercadoria, diferencial, aliquotaOrigem, aliquotaInterna, base);
}
