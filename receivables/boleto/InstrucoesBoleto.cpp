// The printed instructions of a laser slip, per billing method.
#include "receivables/boleto/InstrucoesBoleto.h"

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"

namespace boleto {

// Rebuilds the slip's instruction lines from plain values and sets its species where a rule
// applies. The order is fixed: the old lines are cleared, the remark goes first, the portfolio's
// species is applied, and then at most one billing method adds its block, whose species replaces
// the portfolio's. When no method matches, the remark alone remains, or no line at all.
void MontaInstrucoesBoleto(TgbTitulo& g, const TInstrucoesBoleto& d) {
    std::vector<std::string>& l = g.Instrucoes;
    l.clear();
    const bool temObservacao = !d.observacao.empty();
    if (temObservacao) {
        if (d.correspondente != "320") l.push_back("  ");
        l.push_back(d.observacao);
    }
    if (d.especie == "DM") g.EspecieDocumento = TEspecieDocumento::edDuplicataMercantil;
    if (d.especie == "DMI") g.EspecieDocumento = TEspecieDocumento::edDuplicataMercantialIndicacao;
    const std::string multa = "Apos o vencimento cobrar " + d.multaImpressa + "%";
    if (d.metodo == "METODO_B" && d.empresaLocalUm) {
        l.push_back("  ");
        // A value of exactly 300 still gets the 20 days; 300.01 gets 5.
        l.push_back(d.valor > 300 ? "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"
                                  : "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO");
        l.push_back("  ");
        l.push_back("C.N.P.J./CEDENTE - " + d.cgcCedente);
        l.push_back("  ");
        // Two blank lines replace the blank and the remark that were not printed, so the block
        // ends on the eighth line either way. For correspondent 320 a remark takes one line, which
        // makes seven.
        if (!temObservacao) {
            l.push_back("  ");
            l.push_back("  ");
        }
        l.push_back("(" + d.clienteRepresentante + ") (NF: " + d.notaSaida + ")");
    } else if (d.metodo == "METODO_E" && !temObservacao) {
        // Tested before the correspondent, so bank 453 prints its own lines even with
        // correspondent 320.
        if (d.banco == 453) {
            g.EspecieDocumento = TEspecieDocumento::edFatura;
            if (!d.semMultaNemMora) l.push_back(multa);
            l.push_back("Sujeito a protesto apos 05 dias do vencimento");
        } else if (d.correspondente != "320") {
            g.EspecieDocumento = TEspecieDocumento::edFatura;
            // Leaves after the species is set, so this slip is marked as an invoice but carries no
            // instruction lines.
            if (d.banco == 1 && d.metodoESemBancoDoBrasil) return;
            const char* const protesto = "Sujeito a protesto apos 03 dias do vencimento";
            const char* const ordem = "***Ordem de pagamento nao quita o boleto***";
            if (!d.semMultaNemMora) l.push_back(multa);
            if (d.ordemAntesDoProtesto) {
                l.push_back(ordem);
                if (!d.protestoNaObservacao) l.push_back(protesto);
            } else {
                if (!d.protestoNaObservacao) l.push_back(protesto);
                l.push_back(ordem);
            }
        }
    } else if (d.metodo == "METODO_H" && d.banco == 107) {
        // Unlike METODO_E, this block also prints when there is a remark, below it.
        g.EspecieDocumento = TEspecieDocumento::edFatura;
        // The amount is rounded to cents before it is formatted: a multa of 0.0333 on 150.50 is
        // 5.01165 and prints as 5.01.
        if (!d.semMultaNemMora)
            l.push_back("Após o vencimento cobrar R$" + core::FormatFloat(",0.00", core::RoundDecimal(d.multa * d.valor, 2)) +
                        " diários, referentes a mora.");
        l.push_back("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
    }
}

}  // namespace boleto
