// Stand-ins of what the due dates of a purchase invoice call: the number of its next
// payable title, the withheld-tax titles' due dates after a title goes, and what an
// advance has had compensated or reimbursed.
#include <string>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"

namespace database {

using FT = db::FieldType;
using builders::Procedure;
using builders::QueryFunction;

void RegisterPkgTitulosNotaEntrada(db::RoutineRegistry& registry) {
    // (invoice, complement switch, complement number, out number): the invoice's number, with
    // " a " and the complement number when it has one; with the switch 1 it ends in "/" and
    // the title's instalment, one more than the titles the invoice has.
    registry.Register(Procedure(
        "KORVA_FIN.COMPLEMENTO_TITULO",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer},
         {"P_COMPLEMENTO_TITULO", FT::Integer},
         {"P_NUMERO_COMPLEMENTO", FT::Integer},
         {"P_COMPLEMENTO_TITULO_NUMERO", FT::String, db::ParamDir::Out}},
        [](db::RoutineCall& c) {
            const db::Value numero = builders::Scalar(
                c, "SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                builders::Chave("N", c.Arg(0)));
            std::string texto = builders::Text(numero);
            if (!c.Arg(2).IsNull() && builders::Number(c.Arg(2)) != 0) texto += " a " + builders::Text(c.Arg(2));
            if (builders::Number(c.Arg(1)) == 1) {
                const db::Value titulos = builders::Scalar(
                    c, "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_NOTA_ENTRADA = :N",
                    builders::Chave("N", c.Arg(0)));
                texto += "/" + std::to_string(builders::Inteiro(titulos) + 1);
            }
            c.args[3] = db::Value(texto);
        }));
    // (invoice, tax line, company): the titles of the invoice's withheld taxes (of the line,
    // or every one when no line is named) fall due with the latest of the supplier's titles.
    registry.Register(Procedure(
        "KORVA_FIN.PKG_TITULO_PAGAR.ATUALIZAIMPOSTOTITULODATAPGTO",
        {{"P_SEQUENCIAL_NOTA_ENTRADA", FT::Integer}, {"P_SEQ_TRIBUTACAO_ENTRADA", FT::Integer}, {"P_CODIGO_EMPRESA", FT::Integer}},
        [](db::RoutineCall& c) {
            db::Binds b = builders::Chave("N", c.Arg(0));
            b.push_back({"T", FT::Float, db::ParamDir::In, c.Arg(1)});
            builders::Exec(c,
                           "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_VENCIMENTO = (SELECT MAX(O.DATA_VENCIMENTO) FROM "
                           "KORVA_FIN.TITULO_PAGAR O WHERE O.SEQUENCIAL_NOTA_ENTRADA = :N AND "
                           "O.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL) WHERE SEQUENCIAL_NOTA_ENTRADA = :N "
                           "AND SEQUENCIAL_TRIBUTACAO_ENTRADA IS NOT NULL "
                           "AND (CAST(:T AS NUMBER) IS NULL OR SEQUENCIAL_TRIBUTACAO_ENTRADA = CAST(:T AS NUMBER)) "
                           "AND EXISTS (SELECT 1 FROM KORVA_FIN.TITULO_PAGAR O WHERE O.SEQUENCIAL_NOTA_ENTRADA = :N "
                           "AND O.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL)",
                           b);
        }));
    // (title): what of an advance was compensated against other titles. No compensation is
    // kept in this schema, so nothing was.
    registry.Register(QueryFunction("KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", FT::Float,
                                    {{"P_SEQUENCIAL_TITULO_PAGAR", FT::Integer}}, "SELECT 0 FROM DUAL"));
    // (advance): what the receivable titles that reimburse the advance have received.
    registry.Register(QueryFunction(
        "KORVA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO", FT::Float, {{"P_ID_ADIANTAMENTO", FT::Integer}},
        "SELECT NVL(SUM(NVL(T.VALOR_RECEBIDO, 0)), 0) FROM KORVA_FIN.ADIANTAMENTO_RESARCIMENTO A, "
        "KORVA_FIN.TITULO_RECEBER T WHERE A.ID_ADIANTAMENTO_FORNECEDOR = :P_ID_ADIANTAMENTO "
        "AND T.SEQUENCIAL_TITULO_RECEBER = A.SEQUENCIAL_TITULO_RECEBER"));
}

}  // namespace database
