/*
 * Four independent ways to round a double: two through the project's RoundTo, one through
 * formatted text and one through a database query. None shares state with another, but Redonda
 * needs a working database session.
 */
#include "purchasing/Arredondamento.h"

#include <cmath>

#include "platform/core/Decimal.h"
#include "platform/core/Format.h"
#include "platform/db/Field.h"
#include "purchasing/Arredondamento.sql.h"
#include "shell/GlobalSessao.h"

namespace compras {

double Arredonda2(double valor) {
    // Both separators are fixed here because the same fs writes and parses the text.
    core::FormatSettings fs;
    fs.DecimalSeparator = '.';
    fs.ThousandSeparator = ',';
    double lido = 0;
    core::TryStrToFloat(core::FormatFloat("0.00", valor, fs), lido, fs);
    return lido;
}

double RoundTo2(double valor) { return core::RoundTo(valor, -2); }

double RedondaValores(int casas, double vr) {
    // Scaled on the decimal digits, so 1.005 × 100 is 100.5 and not 100.4999...
    const double escalado = core::DecimalValue(vr * std::pow(10.0, casas));
    // With casas at 2, 1.005 becomes 100.5, then 100, and returns 1.00; 1.015 becomes 101.5, then
    // 102, and returns 1.02.
    return core::RoundTo(escalado, 0) / 100;
}

double Redonda(int casasDecimais, double vr) {
    auto q = NovaQuery(Arredondamento_sql::Q_Redonda);
    q->ParamByName("valor")->SetDataType(db::FieldType::Float);
    q->ParamByName("valor")->SetAsFloat(vr);
    q->ParamByName("casas_decimais")->SetDataType(db::FieldType::Integer);
    q->ParamByName("casas_decimais")->SetAsInteger(casasDecimais);
    q->Open();
    return q->FieldByName("valor")->AsFloat();
}

}  // namespace compras
