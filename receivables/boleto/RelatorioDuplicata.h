#pragma once
// The standard trade bill (duplicata de venda mercantil) on A4: one page per bill with two
// identical copies, "1ª Via" over "2ª Via". The rows are the boleto window's trade-bill
// query; the amount in words is written here from the bill's value.
#include "platform/print/report/Report.h"

namespace db {
class DataSet;
}

namespace boleto {

void MontaRelatorioDuplicata(print::report::Report& relatorio, db::DataSet* duplicatas);

// "**" + the amount in words + "**".
std::string ValorPorExtenso(double valor);

}  // namespace boleto
