// The item form's differential rate on its ICMS tab and its relieved ICMS
// (DifalDesoneracaoItem.h).
#include "purchasing/items/DifalDesoneracaoItem.h"

#include <initializer_list>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/Arredondamento.h"
#include "purchasing/Foco.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/DifalDesoneracaoItem.sql.h"
#include "purchasing/items/ValidacoesImpostoItem.h"
#include "shell/GlobalSessao.h"

namespace {

using compras::ChaveDoCampo;
using compras::NumeroDoCampo;
using compras::ParametroChave;
using compras::ParametroNumero;
using compras::ParametroTexto;

// A field pointer that is null reads as empty text, so callers can treat a missing field like a
// blank one.
std::string Texto(db::Field* f) { return f ? f->AsString() : std::string(); }

// Only the first character counts and case matters: "F" is closed, "f" is not. An empty status
// counts as open.
bool NotaFechada(const std::string& situacao) {
    return !situacao.empty() && std::string("CFOR").find(situacao[0]) != std::string::npos;
}

// Trims spaces and tabs at both ends. For "  12 " the first kept position is 2 and the last is 3,
// so two characters are taken. Blank text returns early, since substr would throw on npos.
std::string Aparado(std::string s) {
    const auto i = s.find_first_not_of(" \t");
    if (i == std::string::npos) return {};
    return s.substr(i, s.find_last_not_of(" \t") - i + 1);
}

}  // namespace

// The callbacks and bare control pointers are kept for the life of the object, so the form's
// controls and header must outlive it.
TDifalDesoneracaoItem::TDifalDesoneracaoItem(TContextoDifalDesoneracaoItem contexto) : c_(std::move(contexto)) {}

db::Field* TDifalDesoneracaoItem::Item(const char* nome) const { return MainTable()->FieldByName(nome); }

db::Field* TDifalDesoneracaoItem::Nota(const char* nome) const { return c_.notaEntrada->FieldByName(nome); }

bool TDifalDesoneracaoItem::DifalEditavel() const {
    return !NotaFechada(Nota("SITUACAO")->AsString()) && ItemEmEdicao();
}

void TDifalDesoneracaoItem::FormataDifalPrevidencia() {
    // The item row may not be set or open yet; there are no fields to format then.
    if (!MainTable() || !MainTable()->Active()) return;
    struct Formato {
        const char* mascara;
        std::initializer_list<const char*> campos;
    };
    // Two masks, each with its fields: amounts with thousands grouped, and rates without grouping.
    // Both show two decimals.
    const Formato formatos[] = {
        {"###,###,##0.00",
         {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA",
          "PREV_BASE_CALCULO", "PREV_RETENCAO_PRINCIPAL", "PREV_RETENCAO_SUBCONTRATADO", "PREV_VALOR_PROCESSO_PRINCIPAL",
          "PREV_TOTAL_PRINCIPAL", "PREV_BASE_15_ANOS", "PREV_BASE_20_ANOS", "PREV_BASE_25_ANOS",
          "PREV_RETENCAO_ADICIONAL", "PREV_VALOR_PROCESSO_ADICIONAL", "PREV_TOTAL_ADICIONAL", "PREV_TOTAL_GERAL",
          "IMPRIME_OBS_BASE_CALCULO_ICMS", "IMPRIME_OBS_VALOR_ICMS"}},
        {"#0.00",
         {"DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_PERCENTUAL_PARTILHA", "DIFAL_ALIQUOTA_REDUCAO_DESTINO",
          "DIFAL_ALIQUOTA_INTERESTADUAL", "DIFAL_PERCENTUAL_POBREZA", "PREV_ALIQUOTA", "PREV_ALIQUOTA_15_ANOS",
          "PREV_ALIQUOTA_20_ANOS", "PREV_ALIQUOTA_25_ANOS", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO"}},
    };
    // Names the row does not have are skipped, and a field that already has a format keeps it, so
    // running this again changes nothing.
    for (const Formato& f : formatos)
        for (const char* campo : f.campos)
            if (db::Field* fld = MainTable()->FindField(campo); fld && fld->DisplayFormat().empty())
                fld->SetDisplayFormat(f.mascara);
}

// ---------------------------------------------------------------------------------------
// The differential rate of the ICMS tab and "DIF (+)".

void TDifalDesoneracaoItem::CalculaDiferencialAliquota() {
    // The form and the figures are written into the item: a browsed item keeps its own.
    if (!ItemEmEdicao()) return;
    const std::string forma = c_.formaCalculoDifal();
    // Stored before the value test below, so the item records its form even when no differential
    // is computed.
    Item("FORMA_CALCULO_DIFAL")->SetAsString(forma);
    // Without a positive goods value the previous base and value stay as they are.
    if (NumeroDoCampo(Item("VALOR_MERCADORIA")) <= 0) return;
    double valor = 0, base = 0;
    // The results come back in valor and base. The item's present differential base is passed in
    // with the released flag, so it has to be read before the lines below overwrite it.
    CalculaBaseValorDifal(forma, valor, base, NumeroDoCampo(Item("BASE_CALCULO_ICMS")),
                          NumeroDoCampo(Item("DIFERENCIAL_ALIQUOTA")), NumeroDoCampo(Item("ALIQUOTA_ESTADO_ORIGEM")),
                          NumeroDoCampo(Item("ALIQUOTA_ICMS_INTERNO")), c_.CKLIBERABASEDIF->Checked() ? 1 : 0,
                          NumeroDoCampo(Item("BASE_DIFERENCIAL_ALIQUOTA")));
    Item("VALOR_DIFERENCIAL_ALIQUOTA")->SetAsFloat(valor);
    Item("BASE_DIFERENCIAL_ALIQUOTA")->SetAsFloat(base);
}

void TDifalDesoneracaoItem::CalculaValorDifal() { CalculaDiferencialAliquota(); }

void TDifalDesoneracaoItem::RecalculaDiferencialAliquota() {
    if (!DifalEditavel()) return;
    // The material, fiscal classification, operation nature and tax situation must all be filled.
    // Text of only spaces or tabs counts as missing, and one gap leaves the figures untouched.
    for (const char* campo :
         {"CODIGO_MATERIAL", "ID_CLASSIFICACAO_FISCAL", "CODIGO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA"})
        if (Aparado(Texto(Item(campo))).empty()) return;
    CalculaDiferencialAliquota();
}

void TDifalDesoneracaoItem::RecalculaDifal() { RecalculaDiferencialAliquota(); }

void TDifalDesoneracaoItem::AtualizaPercentualDiferencial() {
    if (!DifalEditavel()) return;
    // The internal rate goes first and the origin state's second. The percentage must be in the
    // item before MarcaDiferencialAliquota runs, because that method reads it back.
    Item("DIFERENCIAL_ALIQUOTA")
        ->SetAsFloat(DiferencaAliquotas(NumeroDoCampo(Item("ALIQUOTA_ICMS_INTERNO")),
                                        NumeroDoCampo(Item("ALIQUOTA_ESTADO_ORIGEM"))));
    MarcaDiferencialAliquota();
}

void TDifalDesoneracaoItem::MarcaDiferencialAliquota() {
    if (!DifalEditavel()) return;
    auto q = NovaQuery(DifalDesoneracaoItem_sql::Q_MarcaAutoDifal);
    ParametroNumero(q.get(), "empresa", NumeroDoCampo(Nota("CODIGO_EMPRESA")));
    q->Open();
    // This also unticks the box. With a company setting of 1 and a differential of 6 it is ticked;
    // once the differential drops to 0 it is cleared, even if the user had ticked it.
    const bool marca =
        !q->IsEmpty() && NumeroDoCampo(q->Fields(0)) > 0 && NumeroDoCampo(Item("DIFERENCIAL_ALIQUOTA")) > 0;
    // A change of the box runs its click, which writes the flag and the unit cost.
    if (c_.cbxDifAliquota->Checked() != marca) c_.cbxDifAliquota->SetChecked(marca);
}

void TDifalDesoneracaoItem::cbxDifAliquotaClick(ui::Component* Sender) {
    if (!ItemEmEdicao()) return;
    const double credita = c_.cbxDifAliquota->Checked() ? 1 : 0;
    // The null test makes an unset flag get a real 0 when the box is unticked. An equal value is
    // not written again.
    if (Item("CREDITA_DIFERENCIAL_ALIQUOTA")->IsNull() ||
        NumeroDoCampo(Item("CREDITA_DIFERENCIAL_ALIQUOTA")) != credita)
        Item("CREDITA_DIFERENCIAL_ALIQUOTA")->SetAsFloat(credita);
    // Runs after the flag is stored, so the form works out the unit cost with the new choice, and
    // it runs even when the flag did not change.
    c_.valorUnitario(Sender);
}

void TDifalDesoneracaoItem::DBEdit45Exit(ui::Component* Sender) {
    // The cost is worked out first. If the box then changes, its click asks for the cost once
    // more.
    c_.valorUnitario(Sender);
    MarcaDiferencialAliquota();
}

void TDifalDesoneracaoItem::DBEditBASEDIFERENCIALExit(ui::Component*) {
    // The percentage is renewed first because the base and value computed next are taken from it.
    AtualizaPercentualDiferencial();
    RecalculaDiferencialAliquota();
}

void TDifalDesoneracaoItem::CKLIBERABASEDIFClick(ui::Component*) {
    if (!ItemEmEdicao()) return;
    const bool liberada = c_.CKLIBERABASEDIF->Checked();
    const double valor = liberada ? 1 : 0;
    if (Item("LIBERA_BASE_DIF_ALIQUOTA")->IsNull() || NumeroDoCampo(Item("LIBERA_BASE_DIF_ALIQUOTA")) != valor)
        Item("LIBERA_BASE_DIF_ALIQUOTA")->SetAsFloat(valor);
    // The edit may be on a hidden tab or disabled, so whether it can be focused is settled once
    // and decides what follows.
    const bool focavel = c_.DBEditBASEDIFERENCIAL->Showing() && c_.DBEditBASEDIFERENCIAL->CanFocus();
    // With the base released and the edit reachable, nothing is recomputed and a typed base
    // survives. Otherwise the edit is made read-only, and the figures are recomputed only when the
    // release was withdrawn on a reachable edit.
    if (!liberada || !focavel) {
        if (focavel) CalculaDiferencialAliquota();
        c_.DBEditBASEDIFERENCIAL->SetReadOnly(true);
    }
    // The grey is set first so that AparenciaValorLiberado has the last word on how the edit
    // looks.
    c_.DBEditBASEDIFERENCIAL->SetColor(ui::clBtnFace);
    AparenciaValorLiberado(c_.DBEditBASEDIFERENCIAL, liberada);
}

// ---------------------------------------------------------------------------------------
// The relieved ICMS.

bool TDifalDesoneracaoItem::PossuiBeneficioICMS(const std::string& situacao, std::int64_t empresa) {
    auto q = NovaQuery(DifalDesoneracaoItem_sql::Q_BeneficioICMS);
    ParametroChave(q.get(), "empresa", empresa);
    ParametroTexto(q.get(), "situacao", situacao);
    q->Open();
    return !q->IsEmpty();
}

std::string TDifalDesoneracaoItem::BuscaCodigoAjusteDesoneracao(const std::string& uf,
                                                                           std::int64_t categoria) {
    auto q = NovaQuery(DifalDesoneracaoItem_sql::Q_AjusteDesoneracao);
    ParametroTexto(q.get(), "uf", uf);
    ParametroChave(q.get(), "categoria", categoria);
    q->Open();
    // The first row decides; an empty text means there is no adjustment code for that state and
    // category.
    return q->IsEmpty() ? std::string() : q->Fields(0)->AsString();
}

int TDifalDesoneracaoItem::ExigeBeneficioFiscalICMS(std::int64_t empresa) {
    auto q = NovaQuery(DifalDesoneracaoItem_sql::Q_ExigeBeneficio);
    ParametroChave(q.get(), "empresa", empresa);
    q->Open();
    // A company without a row gives 0, which CalculaDesoneracaoICMS treats as not required; it
    // accepts only 1.
    return q->IsEmpty() ? 0 : static_cast<int>(q->Fields(0)->AsInteger());
}

void TDifalDesoneracaoItem::CalculaValorDesoneracao() { CalculaDesoneracaoICMS(); }

void TDifalDesoneracaoItem::CalculaDesoneracaoICMS() {
    if (!ItemEmEdicao()) return;
    const Variant configurado = LeConfiguracao("calculo_faturamento");
    const std::string metodo = configurado.IsNull() || configurado.IsEmpty() ? std::string() : configurado.AsString();
    const bool m = metodo == "METODO_M", e = metodo == "METODO_E", h = metodo == "METODO_H";
    const bool op = metodo == "METODO_O" || metodo == "METODO_P";
    // Under any other billing method, or none configured, the relief fields are left exactly as
    // they are.
    if (!m && !e && !h && !op) return;

    const std::int64_t empresa = ChaveDoCampo(Nota("CODIGO_EMPRESA"));
    // A code already on the item wins; the lookup by the company's state and the entry category
    // only fills a blank.
    std::string ajuste = Texto(Item("COD_AJUSTE_ICMS_DESONERADO"));
    if (ajuste.empty())
        ajuste =
            BuscaCodigoAjusteDesoneracao(Texto(Nota("UF_EMPRESA")), ChaveDoCampo(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")));
    const bool exige = ExigeBeneficioFiscalICMS(empresa) == 1;

    const double r = NumeroDoCampo(Item("ALIQUOTA_DESONERACAO")), v = NumeroDoCampo(Item("VALOR_MERCADORIA"));
    const double b = NumeroDoCampo(Item("BASE_CALCULO_ICMS")), red = NumeroDoCampo(Item("REDUCAO_ICMS"));
    // A relief rate of 100 % leaves nothing to gross up: the gross-up and reduced forms give 0.
    const double fa = r >= 100 ? 0 : v / (1 - r / 100) * r / 100;
    // Relief taken straight from the ICMS base: 10 % of a base of 200 gives 20.
    const double fb = r / 100 * b;
    // The gross-up with a reduced base. Goods of 90 at 10 % with a reduction of 50 % give 0.95 *
    // 100 - 90 = 5. A reduction of 0 gives 0, and one of 100 % gives the same 10 as the full
    // gross-up.
    const double fc = r >= 100 ? 0 : (1 - r / 100 * (1 - red / 100)) * v / (1 - r / 100) - v;

    // Writes the value at two decimals, and the reason only when the rounded value is positive:
    // 0.004 becomes 0.00 and sets no reason. comCodigo decides whether the adjustment code goes
    // with it.
    const auto poe = [&](double valor, bool comCodigo) {
        Item("VALOR_DESONERACAO")->SetAsFloat(core::RoundDecimal(valor, 2));
        if (core::RoundDecimal(valor, 2) > 0) {
            Item("MOTIVO_DESONERACAO_ICMS")->SetAsFloat(9);
            if (comCodigo) Item("COD_AJUSTE_ICMS_DESONERADO")->SetAsString(ajuste);
        }
    };
    // Acts only when the item holds a positive relief, so a reason or code standing without a
    // value is not wiped.
    const auto limpa = [&] {
        if (NumeroDoCampo(Item("VALOR_DESONERACAO")) > 0) {
            Item("VALOR_DESONERACAO")->SetAsFloat(0);
            Item("MOTIVO_DESONERACAO_ICMS")->Clear();
            Item("COD_AJUSTE_ICMS_DESONERADO")->Clear();
        }
    };

    const std::string suframa = Texto(Nota("SUFRAMA"));
    const bool orgaoPublico = NumeroDoCampo(Nota("ORGAO_PUBLICO")) == 1;
    if (m || h) {
        db::Field* validade = Nota("DATA_VALIDADE_SUFRAMA");
        db::Field* entrada = Nota("DATA_ENTRADA");
        // Needs the registration and both dates. An entry on the validity date itself still
        // counts.
        const bool suframaValida = !suframa.empty() && validade && !validade->IsNull() && entrada &&
                                   !entrada->IsNull() && entrada->AsDateTime() <= validade->AsDateTime();
        // This route comes before the benefit checks and ends the calculation, so neither the
        // company's requirement nor the adjustment code plays a part in it.
        if (suframaValida || orgaoPublico) {
            const double valor = core::RoundDecimal(fb, 2);
            Item("VALOR_DESONERACAO")->SetAsFloat(valor);
            // Reason 8 goes only to a public body with no SUFRAMA registration on the invoice;
            // otherwise it is 7.
            if (valor > 0) Item("MOTIVO_DESONERACAO_ICMS")->SetAsFloat(orgaoPublico && suframa.empty() ? 8 : 7);
            return;
        }
    }
    // Methods O and P leave an invoice with a SUFRAMA registration alone, whatever its validity.
    if (op && !suframa.empty()) return;

    const TIcmsLidoItem lido = c_.icmsLido();
    // All three must hold. The benefit query comes last, so it runs only when the company requires
    // it and the item has a relief rate. Failing any of them removes an earlier relief.
    if (!(exige && r > 0 && PossuiBeneficioICMS(lido.situacao, empresa))) {
        limpa();
        return;
    }
    const int tipo = lido.tipoTributacao;
    const double sefaz = NumeroDoCampo(Item("POSSUI_RESOLUCAO_ICMS_SEFAZ"));
    // Chooses by deferral and reduction. Deferral 1 takes the full gross-up; no deferral with a
    // reduction type of 1 or more and a positive reduction takes the reduced form; other
    // combinations clear the relief.
    const auto regraD = [&] {
        if (lido.diferimento != 0 || lido.tipoReducao < 1) {
            if (lido.diferimento == 1) poe(fa, true);
            else limpa();
        } else if (r > 0 && red > 0) {
            poe(fc, true);
        } else {
            limpa();
        }
    };
    // Method M computes whatever the SEFAZ resolution says: at 0 the relief comes from the ICMS
    // base, without an adjustment code. Otherwise taxation type 1 goes through the deferral rule
    // and other types take the gross-up.
    if (m) {
        if (tipo == 1) {
            if (sefaz == 0) poe(fb, false);
            else regraD();
        } else if (sefaz != 0) {
            poe(fa, true);
        } else {
            poe(fb, false);
        }
        return;
    }
    // Methods E, H, O and P compute only with the resolution at exactly 1; with another value the
    // item keeps its present relief.
    if (sefaz != 1) return;
    if (tipo == 1) regraD();
    else poe(fa, true);
}
