// What the invoiced-note list reads of the demo, added by SQL after the draws: each
// company's paper-form sequence at its highest note number (the next form suggested is
// one the invoice run has not drawn), the companies' NF-e switch as the list reads it
// (the "OUTR" company 5 prints on paper forms) and Brazil's dialling code, by which the
// list checks an order's titles against its note.
#include "database/demo/DemoSql.h"

namespace demo {

void NotasFaturadas(db::Engine& e) {
    Executa(e, "INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) "
               "SELECT E.CODIGO_EMPRESA, (SELECT NVL(MAX(N.NOTA_SAIDA), 0) FROM KORVA_MAT.NOTA_SAIDA N "
               "WHERE N.CODIGO_EMPRESA = E.CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA E");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_NFE = (SELECT NVL(MAX(E.UTILIZA_NFE), 0) "
               "FROM KORVA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = KORVA_VEN.PARAMETROS.CODIGO_EMPRESA AND "
               "NVL(E.RAMO_ATIVIDADE, ' ') <> 'OUTR')");
    Executa(e, "UPDATE KORVA_FIS.PAIS SET CODIGO_DDI = '55' WHERE CODIGO_PAIS = 1058");
}

}  // namespace demo
