// Stand-ins of the point-of-sale schema's functions the coupon's TX2 and the point-of-sale
// service call: value and date formats of the layout, digits of a document, the text of
// a coupon situation, the payment indicator of layout 3.10 and the contingency date of a
// point of sale. Each is one query, so a server holds it as a SQL function of the same text.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::QueryFunction;

void RegisterPontoVenda(db::RoutineRegistry& registry) {
    // The digits of a CNPJ, CPF, postal code...; null when there are none.
    registry.Register(QueryFunction("KORVA_PDV.SO_NUMERO", FT::String, {{"P_TEXTO", FT::String}},
                                    "SELECT TRANSLATE(:P_TEXTO, '0123456789' || :P_TEXTO, '0123456789') FROM DUAL"));
    // A value with a point and the decimals asked for (0 to 4), rounded half away from zero;
    // null stays null.
    registry.Register(QueryFunction(
        "KORVA_PDV.FORMAT_VALOR_NFCE", FT::String, {{"P_VALOR", FT::Float}, {"P_CASAS", FT::Integer}},
        "SELECT CASE :P_CASAS "
        "WHEN 0 THEN TO_CHAR(ROUND(:P_VALOR, 0), 'FM999999999999990') "
        "WHEN 1 THEN TO_CHAR(ROUND(:P_VALOR, 1), 'FM999999999999990.0') "
        "WHEN 2 THEN TO_CHAR(ROUND(:P_VALOR, 2), 'FM999999999999990.00') "
        "WHEN 3 THEN TO_CHAR(ROUND(:P_VALOR, 3), 'FM999999999999990.000') "
        "ELSE TO_CHAR(ROUND(:P_VALOR, 4), 'FM999999999999990.0000') END FROM DUAL"));
    // The emission date-time as the layout wants it, with the issuer's offset.
    registry.Register(QueryFunction("KORVA_PDV.FORMAT_DATE_NFCE", FT::String, {{"P_DATA", FT::DateTime}},
                                    "SELECT TO_CHAR(:P_DATA, 'YYYY-MM-DD') || 'T' || TO_CHAR(:P_DATA, 'HH24:MI:SS') "
                                    "|| '-03:00' FROM DUAL WHERE :P_DATA IS NOT NULL"));
    // A point of sale's contingency start, given as "DD/MM/YYYY HH24:MI:SS" text.
    registry.Register(QueryFunction("KORVA_PDV.FORMAT_DATE_PDV", FT::DateTime, {{"P_DATA", FT::String}},
                                    "SELECT TO_DATE(:P_DATA, 'DD/MM/YYYY HH24:MI:SS') FROM DUAL"));
    // The text of a coupon situation; null for a code it does not know.
    registry.Register(QueryFunction("KORVA_PDV.DESCRICAO_SITUACAO", FT::String, {{"P_SITUACAO", FT::String}},
                                    "SELECT DECODE(:P_SITUACAO, 'D', 'Em Digitação', 'P', 'Processamento', "
                                    "'A', 'Autorizada', 'G', 'Denegada', 'C', 'Cancelada', 'B', 'Não Transmitido', "
                                    "'I', 'Ignorado', 'R', 'Em Digitação') FROM DUAL"));
    // The payment indicator of layout 3.10: '1' (on credit) when a receipt of the coupon is
    // store credit or a bank slip, else '0' (paid at sight).
    registry.Register(QueryFunction(
        "KORVA_PDV.RETORNA_FORMA_PGTO_NFCE", FT::String, {{"P_ID_CUPOM", FT::Integer}},
        "SELECT CASE WHEN COUNT(*) > 0 THEN '1' ELSE '0' END FROM KORVA_PDV.CUPOM_RECEBIMENTO R, "
        "KORVA_PDV.FORMA_PAGAMENTO F WHERE R.CODIGO_FORMA_PAGAMENTO = F.CODIGO_FORMA_PAGAMENTO "
        "AND R.ID_CUPOM = :P_ID_CUPOM AND F.CODIGO_FORMA_PGTO_SEFAZ IN ('05', '15')"));
}

}  // namespace database
