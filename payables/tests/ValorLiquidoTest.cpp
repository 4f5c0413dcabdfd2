// The net payable value of a title as of a day, on amounts worked out by hand: the fine
// and the daily interest once late, the weekend due date paid on Monday, the rebate with
// the discount or the daily discount, the percentage discount until its date, the fixed
// interest and the boleto fee, the settled title.
#include <gtest/gtest.h>

#include <optional>

#include "payables/ValorLiquido.h"

namespace {

using titulos::TValoresTitulo;

core::TDateTime D(int d, int m = 3) { return core::EncodeDate(2024, m, d); }

struct Caso {
    const char* nome;
    TValoresTitulo titulo;
    core::TDateTime hoje;
    double esperado;
};

TValoresTitulo Mil(std::optional<core::TDateTime> vencimento) {
    TValoresTitulo v;
    v.valor = 1000;
    v.vencimentoOriginal = vencimento;
    return v;
}

TEST(ValorLiquido, CasosCalculadosAMao) {
    auto com = [](TValoresTitulo v, auto&& muda) {
        muda(v);
        return v;
    };
    const Caso casos[] = {
        // Due Friday 8th, today Wednesday 13th: 5 days late, 1000 + 20 + 5 x 1.00.
        {"multa e mora", com(Mil(D(8)), [](TValoresTitulo& v) { v.multa = 20; v.moraDiaria = 1; }), D(13), 1025.00},
        // Ten days before the due date 23rd: 1000 - 100 rebate - 10 x 2.00.
        {"abatimento e desconto diário", com(Mil(D(23)), [](TValoresTitulo& v) {
             v.multa = 20; v.moraDiaria = 1; v.abatimento = 100; v.descontoDiario = 2; }), D(13), 880.00},
        // A valid discount of 50.00 with the rebate: the daily discount is dropped, 1000 - 100 - 50.
        {"abatimento e desconto", com(Mil(D(23)), [](TValoresTitulo& v) {
             v.abatimento = 100; v.descontoDiario = 2; v.desconto = 50; v.dataDesconto = D(20); }), D(13), 850.00},
        // Without a rebate both go: 1000 - 50 - 20.
        {"desconto e desconto diário", com(Mil(D(23)), [](TValoresTitulo& v) {
             v.descontoDiario = 2; v.desconto = 50; v.dataDesconto = D(20); }), D(13), 930.00},
        // 10 % of 500.00 while today is on the discount date; the day after, nothing.
        {"percentual no dia", com(Mil(D(30)), [](TValoresTitulo& v) {
             v.valor = 500; v.desconto = 10; v.descontoPercentual = true; v.dataDesconto = D(13); }), D(13), 450.00},
        {"percentual depois do dia", com(Mil(D(30)), [](TValoresTitulo& v) {
             v.valor = 500; v.desconto = 10; v.descontoPercentual = true; v.dataDesconto = D(12); }), D(13), 500.00},
        {"desconto em valor", com(Mil(D(30)), [](TValoresTitulo& v) {
             v.desconto = 10; v.dataDesconto = D(13); }), D(13), 990.00},
        // Due Saturday 9th: on Monday 11th not late; on Tuesday 12th the fine and 3 days.
        {"sábado pago na segunda", com(Mil(D(9)), [](TValoresTitulo& v) { v.multa = 20; v.moraDiaria = 1; }), D(11), 1000.00},
        {"sábado pago na terça", com(Mil(D(9)), [](TValoresTitulo& v) { v.multa = 20; v.moraDiaria = 1; }), D(12), 1023.00},
        {"domingo pago na segunda", com(Mil(D(10)), [](TValoresTitulo& v) { v.multa = 20; v.moraDiaria = 1; }), D(11), 1000.00},
        // A Saturday a week back is late on Monday: 9 days of 1.00.
        {"sábado de outra semana", com(Mil(D(2)), [](TValoresTitulo& v) { v.multa = 20; v.moraDiaria = 1; }), D(11), 1029.00},
        {"no vencimento", com(Mil(D(13)), [](TValoresTitulo& v) { v.multa = 20; v.moraDiaria = 1; }), D(13), 1000.00},
        // The fixed interest and the boleto fee are always added: 1000 + 15 + 3.50.
        {"juros fixos e taxa", com(Mil(D(30)), [](TValoresTitulo& v) { v.valorJuros = 15; v.taxaBoleto = 3.5; }), D(13), 1018.50},
        {"liquidado", com(Mil(D(8)), [](TValoresTitulo& v) { v.baixa = D(10); v.multa = 20; }), D(13), 0},
        // Without a first due date nothing is late and nothing is discounted per day.
        {"sem vencimento", com(Mil(std::nullopt), [](TValoresTitulo& v) {
             v.multa = 20; v.moraDiaria = 1; v.descontoDiario = 2; }), D(13), 1000.00},
        // Cents that a binary sum would lose: 0.10 + 0.20 a day, three days late.
        {"centavos", com(Mil(D(10)), [](TValoresTitulo& v) { v.valor = 0.1; v.moraDiaria = 0.2; }), D(13), 0.70},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(titulos::ValorLiquidoCalculado(c.titulo, c.hoje + core::EncodeTime(15, 30, 0)), c.esperado);
    }
}

}  // namespace
