// The printed instructions per billing method, on the two documents that print them: the
// invoiced notes' laser slip and the boleto generation (with its value option 2 and its
// remark's protest days where a case gives them). Lines worked by hand from the methods'
// rules; the fine as each caller prints it ("2").
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "receivables/boleto/InstrucoesBoleto.h"

namespace {

using boleto::TEspecieDocumento;
using Linhas = std::vector<std::string>;

const char* const kObs = "PAGAR SOMENTE NO BANCO.";
const char* const kProtesto20 = "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO";
const char* const kProtesto05 = "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO";
const char* const kCnpj = "C.N.P.J./CEDENTE - 11.444.777/0001-61";
const char* const kNota = "(7/3) (NF: 100)";
const char* const kMulta = "Apos o vencimento cobrar 2%";
const char* const kSujeito03 = "Sujeito a protesto apos 03 dias do vencimento";
const char* const kSujeito05 = "Sujeito a protesto apos 05 dias do vencimento";
const char* const kOrdem = "***Ordem de pagamento nao quita o boleto***";
const char* const kBbm = "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.";

struct Caso {
    const char* nome;
    const char* metodo;
    std::int64_t banco;
    const char* correspondente;
    const char* observacao;
    const char* especie;
    double valor;
    double multa;
    bool empresaLocalUm;
    // The generation's: value option 2, the remark's protest days.
    bool opcaoValor2, protestoNaObservacao;
    Linhas laser;
    TEspecieDocumento especieLaser;
    Linhas geracao;
    TEspecieDocumento especieGeracao;
};

TEST(InstrucoesBoleto, TheLinesOfEachBillingMethodOnBothDocuments) {
    const auto DM = TEspecieDocumento::edDuplicataMercantil, DMI = TEspecieDocumento::edDuplicataMercantialIndicacao,
               FAT = TEspecieDocumento::edFatura, ANTES = TEspecieDocumento::edRecibo;
    const Linhas metodoB = {"  ", kProtesto05, "  ", kCnpj, "  ", "  ", "  ", kNota};
    const Linhas metodoE = {kMulta, kSujeito03, kOrdem};
    const Caso casos[] = {
        // B: over 300 the 5 days; without a remark two more blank lines before the note.
        {"B, over 300, no remark", "METODO_B", 237, "", "", "DM", 300.01, 2, true, false, false, metodoB, DM, metodoB,
         DM},
        // Exactly 300 is not over it: 20 days; the remark after its blank line.
        {"B, 300, remark", "METODO_B", 237, "", kObs, "DMI", 300, 2, true, false, false,
         {"  ", kObs, "  ", kProtesto20, "  ", kCnpj, "  ", kNota}, DMI,
         {"  ", kObs, "  ", kProtesto20, "  ", kCnpj, "  ", kNota}, DMI},
        // The correspondent 320's remark comes without the blank line.
        {"B, correspondent 320, remark", "METODO_B", 237, "320", kObs, "", 10, 2, true, false, false,
         {kObs, "  ", kProtesto20, "  ", kCnpj, "  ", kNota}, ANTES, {kObs, "  ", kProtesto20, "  ", kCnpj, "  ", kNota},
         ANTES},
        {"B, another local company", "METODO_B", 237, "", "", "DM", 500, 2, false, false, false, {}, DM, {}, DM},
        // E: the laser slip fine, protest, payment order; the generation fine, order, protest.
        {"E, Bradesco", "METODO_E", 237, "", "", "DM", 100, 2, false, false, false, metodoE, FAT,
         {kMulta, kOrdem, kSujeito03}, FAT},
        {"E, value option 2", "METODO_E", 237, "", "", "DM", 100, 2, false, true, false, metodoE, FAT,
         {kOrdem, kSujeito03}, FAT},
        {"E, the remark's protest days", "METODO_E", 237, "", "", "DM", 100, 2, false, false, true, metodoE, FAT,
         {kMulta, kOrdem}, FAT},
        {"E, Banco do Brasil", "METODO_E", 1, "", "", "DM", 100, 2, false, false, false, metodoE, FAT, {}, FAT},
        {"E, Banco Mercantil", "METODO_E", 453, "", "", "DM", 100, 2, false, false, false, {kMulta, kSujeito05}, FAT,
         {kMulta, kSujeito05}, FAT},
        {"E, Banco Mercantil, value option 2", "METODO_E", 453, "", "", "DM", 100, 2, false, true, false,
         {kMulta, kSujeito05}, FAT, {kSujeito05}, FAT},
        // The correspondent 320 prints nothing of the method and keeps the title's species.
        {"E, correspondent 320", "METODO_E", 237, "320", "", "DM", 100, 2, false, false, false, {}, DM, {}, DM},
        {"E, remark", "METODO_E", 237, "", kObs, "DMI", 100, 2, false, false, false, {"  ", kObs}, DMI, {"  ", kObs},
         DMI},
        // H on 107: the daily mora is value × fine, to the cent (0.33 × 310.50 = 102.465),
        // and 0.5 × 3,100.50 with its thousands point.
        {"H, 107", "METODO_H", 107, "", "", "DM", 310.5, 0.33, false, false, false,
         {"Após o vencimento cobrar R$102,47 diários, referentes a mora.", kBbm}, FAT,
         {"Após o vencimento cobrar R$102,47 diários, referentes a mora.", kBbm}, FAT},
        {"H, 107, thousands", "METODO_H", 107, "", kObs, "", 3100.5, 0.5, false, false, false,
         {"  ", kObs, "Após o vencimento cobrar R$1.550,25 diários, referentes a mora.", kBbm}, FAT,
         {"  ", kObs, "Após o vencimento cobrar R$1.550,25 diários, referentes a mora.", kBbm}, FAT},
        {"H, 107, value option 2", "METODO_H", 107, "", "", "DM", 310.5, 0.33, false, true, false,
         {"Após o vencimento cobrar R$102,47 diários, referentes a mora.", kBbm}, FAT, {kBbm}, FAT},
        {"H, another bank", "METODO_H", 237, "", "", "DM", 310.5, 0.33, false, false, false, {}, DM, {}, DM},
        {"another method", "METODO_C", 107, "", kObs, "", 310.5, 2, true, true, true, {"  ", kObs}, ANTES,
         {"  ", kObs}, ANTES},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        for (const bool geracao : {false, true}) {
            SCOPED_TRACE(geracao ? "generation" : "laser slip");
            boleto::TgbTitulo g;
            g.Instrucoes = {"the slip before's"};
            g.EspecieDocumento = ANTES;
            boleto::TInstrucoesBoleto d;
            d.metodo = k.metodo;
            d.banco = k.banco;
            d.correspondente = k.correspondente;
            d.observacao = k.observacao;
            d.especie = k.especie;
            d.valor = k.valor;
            d.multa = k.multa;
            d.multaImpressa = "2";
            d.empresaLocalUm = k.empresaLocalUm;
            d.cgcCedente = "11.444.777/0001-61";
            d.clienteRepresentante = "7/3";
            d.notaSaida = "100";
            if (geracao) {
                d.semMultaNemMora = k.opcaoValor2;
                d.metodoESemBancoDoBrasil = d.ordemAntesDoProtesto = true;
                d.protestoNaObservacao = k.protestoNaObservacao;
            }
            boleto::MontaInstrucoesBoleto(g, d);
            EXPECT_EQ(g.Instrucoes, geracao ? k.geracao : k.laser);
            EXPECT_EQ(g.EspecieDocumento, geracao ? k.especieGeracao : k.especieLaser);
        }
    }
}

}  // namespace
