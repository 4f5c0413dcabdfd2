// The totals of the outgoing-note editor (TotaisNota.h); statements in
// U_Faturamento_Nota_Saida.sql.
#include "invoicing/outgoing_note/TotaisNota.h"

#include "invoicing/outgoing_note/U_Faturamento_Nota_Saida.sql.h"
#include "platform/db/Query.h"
#include "shell/GlobalSessao.h"

namespace notas_saida {

namespace sql = U_Faturamento_Nota_Saida_sql;

// Works out a note's three totals in two reads: the first fetches the amounts stored for the note
// and keeps those its line of business and method let in, the second passes them as parameters to
// the totals statement. An amount left out goes in with the value TParametrosTotais starts with,
// as do all three when the first read finds no row.
TParametrosTotais ParametrosTotais(std::int64_t nota, bool frigSoap, const std::string& calculo) {
    auto q = NovaQuery(sql::ParametrosTotais);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota);
    q->Open();
    TParametrosTotais p;
    if (q->IsEmpty()) return p;
    const core::Currency ipi = q->FieldByName("IPI")->AsCurrency();
    const core::Currency frete = q->FieldByName("FRETE")->AsCurrency();
    if (!frigSoap) {
        if (calculo == "METODO_D") p.ipi = ipi;
        else p.frete = frete;
        return p;
    }
    p.ipi = ipi;
    p.icmsSt = q->FieldByName("ICMS_ST")->AsCurrency();
    if (q->FieldByName("FRETE_VALOR_FIXO")->AsInteger() == 1) p.frete = frete;
    return p;
}

TTotaisNota TotaisNota(std::int64_t nota, bool frigSoap, const std::string& calculo) {
    const TParametrosTotais p = ParametrosTotais(nota, frigSoap, calculo);
    // FRIG/SOAP wins over the method: such a note under METODO_B still takes Q_Totais_MetodoC, the
    // one statement here that is given ICMS_ST.
    auto q = NovaQuery(frigSoap ? sql::Q_Totais_MetodoC : calculo == "METODO_B" ? sql::Q_Totais_MetodoB : sql::Q_Totais);
    q->ParamByName("SEQUENCIAL_NOTA_SAIDA")->SetAsInteger(nota);
    q->ParamByName("FRETE")->SetAsCurrency(p.frete);
    q->ParamByName("IPI")->SetAsCurrency(p.ipi);
    if (frigSoap) q->ParamByName("ICMS_ST")->SetAsCurrency(p.icmsSt);
    q->Open();
    return {q->FieldByName("TOTAL_PRODUTOS")->AsCurrency(), q->FieldByName("TOTAL_DESCONTOS")->AsCurrency(),
            q->FieldByName("TOTAL_NOTA")->AsCurrency()};
}

}  // namespace notas_saida
