/*
 * Splits an item's ICMS differential between the start state, the end state and the poverty fund,
 * writing the results back to the same item row the rates come from. The calculation form is
 * settled first, because it picks one of two formula paths. The button computes the split and then
 * asks for the PIS/COFINS bases again, while leaving the poverty fund field does just the second
 * step. Both steps do nothing unless the item row is in edit.
 */
#include "purchasing/items/DifalItem.h"

#include <string>

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "purchasing/Arredondamento.h"
#include "purchasing/Foco.h"
#include "purchasing/ValoresCampo.h"
#include "purchasing/items/PaginaItem.h"
#include "purchasing/items/ValidacoesImpostoItem.h"

namespace {

using compras::ChaveDoCampo;
using compras::NumeroDoCampo;

std::string Texto(db::Field* f) { return f ? f->AsString() : std::string(); }

}  // namespace

TDifalItem::TDifalItem(ui::Component* dono, ui::TabSheet* pagina, TContextoDifalItem contexto)
    : contexto_(std::move(contexto)), pagina_(pagina) {
    // The controls must exist before the page is bound to the item. The contexto parameter has
    // been moved from by now, so the body reads contexto_.
    CriaComponentes(this, dono, pagina);
    compras::LigaPaginaAoItem(pagina, contexto_.dsItem);
}

std::string TDifalItem::FormaCalculoDifalItem() {
    // With a return report the form already on the item is kept; otherwise it is looked up from
    // the item and header fields, a null entry date going in as a default TDateTime.
    if (contexto_.solicitaBoletimOcorrencia && contexto_.solicitaBoletimOcorrencia() == 1)
        return Texto(Item("FORMA_CALCULO_DIFAL"));
    db::Field* entrada = Nota("DATA_ENTRADA");
    const std::string forma = BuscaFormaCalculoDifal(
        Texto(Item("CODIGO_SITUACAO_TRIBUTARIA")), Texto(Nota("UF_CLIENTE_FORNECEDOR")), Texto(Nota("UF_EMPRESA")),
        ChaveDoCampo(Nota("CODIGO_FORNECEDOR")), NumeroDoCampo(Item("CODIGO_MATERIAL")),
        NumeroDoCampo(Nota("SEQUENCIAL_CATEGORIA_ENTRADA")), NumeroDoCampo(Nota("NATUREZA_ESTABELECIMENTO")),
        NumeroDoCampo(Nota("ENQUADRAMENTO")), NumeroDoCampo(Item("ID_CLASSIFICACAO_FISCAL")),
        NumeroDoCampo(Item("CODIGO_NATUREZA_OPERACAO")),
        entrada && !entrada->IsNull() ? entrada->AsDateTime() : core::TDateTime{});
    return forma;
}

void TDifalItem::HabilitaAbaDifal() {
    const std::string cfop = Texto(Item("CODIGO_NATUREZA_OPERACAO"));
    // CFOP 2102 or 3102 shows the tab; 1102 or an empty code hides and disables it.
    const bool aba = !cfop.empty() && (cfop[0] == '2' || cfop[0] == '3');
    pagina_->SetEnabled(aba);
    pagina_->SetTabVisible(aba);
}

void TDifalItem::tbDifalShow(ui::Component*) { compras::Foca(edtDifaBaseCalcUFTermino); }

void TDifalItem::CalculaDifal() {
    if (!ItemEmEdicao()) return;
    // The form is written back at the end, whichever way the computation ends.
    const std::string forma = FormaCalculoDifalItem();
    // The destructor stores the form on the early returns too. It holds a reference, so forma must
    // stay declared before grava.
    struct GravaForma {
        TDifalItem* f;
        const std::string& forma;
        ~GravaForma() {
            if (f->ItemEmEdicao()) f->Item("FORMA_CALCULO_DIFAL")->SetAsString(forma);
        }
    } grava{this, forma};

    // A share of zero becomes 100, which gives the whole differential to the end state.
    if (NumeroDoCampo(Item("DIFAL_PERCENTUAL_PARTILHA")) == 0) Item("DIFAL_PERCENTUAL_PARTILHA")->SetAsFloat(100);
    if (NumeroDoCampo(Item("DIFAL_PERCENTUAL_POBREZA")) <= 0) Item("DIFAL_PERCENTUAL_POBREZA")->SetAsFloat(0);
    const double destino = NumeroDoCampo(Item("DIFAL_ALIQUOTA_ICMS_DESTINO"));
    const double inter = NumeroDoCampo(Item("DIFAL_ALIQUOTA_INTERESTADUAL"));
    const double partilha = NumeroDoCampo(Item("DIFAL_PERCENTUAL_PARTILHA"));
    const double reducao = NumeroDoCampo(Item("DIFAL_ALIQUOTA_REDUCAO_DESTINO"));
    const double pobreza = NumeroDoCampo(Item("DIFAL_PERCENTUAL_POBREZA"));
    const auto zera = [this] {
        for (const char* campo : {"DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO", "DIFAL_VALOR_ICMS_DESTINO",
                                  "DIFAL_VALOR_COMBATE_POBREZA"})
            Item(campo)->SetAsFloat(0);
    };
    // A destination rate of 100 % or more leaves no base to gross up: it is refused as a
    // missing one, with the same warning.
    if (destino <= 0 || destino >= 100 || inter <= 0 || partilha <= 0) {
        // A missing interstate rate or a negative share clears the results silently; the warning
        // is for the destination rate alone.
        zera();
        if (destino <= 0 || destino >= 100) {
            ui::MessageDlg("A Alíquota UF Término não foi informada.\nPor Favor Verifique!", ui::mtWarning,
                           {ui::mbOK});
            compras::Foca(edtDifaAliquotaUFDestino);
        }
        return;
    }
    const double b0 = NumeroDoCampo(Item("BASE_CALCULO_ICMS"));
    if (NumeroDoCampo(Item("VALOR_MERCADORIA")) <= 0) return;

    const double diferenca = DiferencaAliquotas(destino, inter);
    const double baseDb = CalculaBaseDiferencialAliquota(forma, b0, diferenca, inter, destino, 0, 0);
    const double valorDb = CalculaValorDiferencialAliquota(forma, b0, diferenca, inter, destino, baseDb);
    const double icmsOrigem = compras::RoundTo2(inter * b0 / 100);
    if (forma != "U") {
        double total = valorDb;
        if (reducao > 0 || pobreza > 0) {
            // Takes the origin ICMS out, applies the reduction, then grosses up by destination
            // rate plus fund. With base 1000, rates 12 and 18, fund 2 and no reduction: 880 / 0.80
            // = 1100, and 220 - 120 leaves a total of 100.
            double g = compras::RedondaValores(2, b0 - icmsOrigem);
            if (reducao > 0) g = compras::RedondaValores(2, g - reducao * g / 100);
            double j = (destino + pobreza) / 100;
            // Keeps the divisor 1 - j above zero: 99 plus 2 would give 1.01, so j falls back to
            // 0.99.
            if (j >= 1) j = destino / 100;
            const double base = compras::RedondaValores(2, g / (1 - j));
            Item("DIFAL_BASE_ICMS_DESTINO")->SetAsFloat(base);
            total = compras::RedondaValores(2, j * base) - icmsOrigem;
        } else {
            Item("DIFAL_BASE_ICMS_DESTINO")->SetAsFloat(baseDb);
        }
        const double fcp = pobreza <= 0 ? 0 : compras::RedondaValores(2, pobreza / 100 * b0);
        Item("DIFAL_VALOR_COMBATE_POBREZA")->SetAsFloat(fcp);
        // The fund comes off before the split, and the start state gets the remainder so the parts
        // add up to the total. For total 100, fund 20 and share 40: 32 to the end state, 48 to the
        // start state.
        const double valorDestino = compras::RedondaValores(2, (total - fcp) * partilha / 100);
        Item("DIFAL_VALOR_ICMS_DESTINO")->SetAsFloat(valorDestino);
        Item("DIFAL_VALOR_ICMS_INICIO")->SetAsFloat(compras::RedondaValores(2, total - fcp - valorDestino));
        return;
    }
    Item("DIFAL_BASE_ICMS_DESTINO")->SetAsFloat(baseDb);
    double reduzida = baseDb, total = valorDb;
    if (reducao > 0) {
        // The stored base stays unreduced; the reduction affects the tax and the fund. With base
        // 1000, reduction 10, rate 18 and origin ICMS 120: 162 - 120 = 42.
        reduzida = compras::Redonda(2, baseDb - reducao * baseDb / 100);
        total = compras::RoundTo2(destino / 100 * reduzida) - icmsOrigem;
    }
    Item("DIFAL_VALOR_ICMS_DESTINO")->SetAsFloat(compras::RoundTo2(partilha / 100 * total));
    Item("DIFAL_VALOR_ICMS_INICIO")->SetAsFloat(compras::RoundTo2(total * (100 - partilha) / 100));
    Item("DIFAL_VALOR_COMBATE_POBREZA")->SetAsFloat(pobreza <= 0 ? 0 : compras::RoundTo2(pobreza / 100 * reduzida));
}

void TDifalItem::AtualizaBasePisCofinsDifal() {
    if (!ItemEmEdicao()) return;
    // Needs both the supplier's injunction and a positive ICMS amount highlighted on the invoice.
    if (contexto_.liminarExclusaoIcmsBasePis(ChaveDoCampo(Nota("CODIGO_FORNECEDOR"))) != 1 ||
        NumeroDoCampo(Item("VALOR_ICMS_DESTACADO_NFE")) <= 0)
        return;
    contexto_.recalculaBasePisCofins();
}

void TDifalItem::btnCalculoDifalClick(ui::Component*) {
    // The split runs first so that the bases are recalculated from the new poverty fund.
    CalculaDifal();
    AtualizaBasePisCofinsDifal();
}

void TDifalItem::edtDifaValorCombatePobrezaExit(ui::Component*) { AtualizaBasePisCofinsDifal(); }
