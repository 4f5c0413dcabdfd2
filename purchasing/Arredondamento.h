#pragma once
// The four ways the purchase-invoice windows round money, kept apart because each screen
// rounds as its own routine always did and a cent of difference between them shows in the
// books: the "0.00" read-back of the item values and the database's ROUND take halves away
// from zero; RoundTo2 and RedondaValores take them to the even cent.
namespace compras {

// Formatted with "0.00" and read back: 2.675 gives 2.68.
double Arredonda2(double valor);
// The run-time library's RoundTo(valor, -2): 2.675 gives 2.68 only when the digit before is odd.
double RoundTo2(double valor);
// (Vr × 10^Casas rounded to a whole number, halves to even) / 100; every caller passes 2.
double RedondaValores(int casas, double vr);
// ROUND(:valor, :casas_decimais) of the database: halves away from zero. A database error
// reaches the caller.
double Redonda(int casasDecimais, double vr);

}  // namespace compras
