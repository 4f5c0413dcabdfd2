// The trip-monitoring rows on the small demo: the soap works monitors with Pathfind and the
// agribusiness company with Ravex, each through its API and resources; the customers of their
// orders have a type and coordinates (their delivery place a little north); the soap works'
// orders on load lists have a route and a point of interest; the frigorífico calls no provider.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

std::string Um(db::Engine& e, const std::string& sql) {
    const db::Value v = demo::Escalar(e, sql);
    return v.IsNull() ? "-" : v.IsText() ? v.Text() : core::DecimalText(demo::Numero(v));
}

TEST(DemoViagens, EmpresasPathfindERavexComApisTiposDeClienteECoordenadas) {
    database::RegisterRoutines();
    auto e = db::OpenSqliteEngine(":memory:");
    database::LoadSchema(*e);
    demo::Generate(*e, {demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    const std::string monitorados =
        "(SELECT DISTINCT P.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA IN (2, 3))";
    struct Caso {
        const char* what;
        std::string sql, expected;
    } casos[] = {
        {"each provider's API, login and resources, below the keys a session's fake takes",
         "SELECT LISTAGG(A.ID_INTEGRACAO_API || ':' || A.NOME || ':' || NVL(A.DOMINIO, '-') || ':' || A.USUARIO || ':' "
         "|| (SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_RECURSO R WHERE R.ID_INTEGRACAO_API = A.ID_INTEGRACAO_API), ' ') "
         "WITHIN GROUP (ORDER BY A.ID_INTEGRACAO_API) FROM KORVA_MAT.INTEGRACAO_API A WHERE A.NOME IN ('Pathfind', 'Ravex')",
         "2:Pathfind:frigorifico-modelo:korva-pathfind:6 3:Ravex:-:korva-ravex:22"},
        {"every resource the trips window asks for, by name",
         "SELECT COUNT(*) FROM KORVA_MAT.INTEGRACAO_RECURSO R JOIN KORVA_MAT.INTEGRACAO_API A ON "
         "A.ID_INTEGRACAO_API = R.ID_INTEGRACAO_API WHERE (A.NOME = 'Pathfind' AND UPPER(R.NOME_RECURSO) IN "
         "('AUTHENTICATE', 'CONFIRMARCARREGAMENTO', 'LIBERARVIAGEM', 'REVERTERLIBERACAOVIAGEM')) OR (A.NOME = 'Ravex' "
         "AND UPPER(R.NOME_RECURSO) IN ('AUTHENTICATE', 'ENVIARVIAGEMFATURADA', 'CANCELARVIAGEMFATURADA', "
         "'ENVIARENTREGAS', 'ENVIARNOTASFISCAIS', 'ENVIARITENSNOTASFISCAIS', 'OBTERROTAS', 'CANCELARROTA'))",
         "12"},
        {"the companies' settings: only 2 and 3 monitor, each with its own provider",
         "SELECT LISTAGG(CODIGO_EMPRESA || ':' || NVL(LAYOUT_INTEGRACAO, '-') || ':' || "
         "NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) || ':' || NVL(ID_API_CARGA_PATHFIND, 0) || ':' || NVL(ID_API_RAVEX, 0) || "
         "':' || NVL(ID_EMPRESA_RAVEX, '-') || '/' || NVL(ID_EMBARCADOR_RAVEX, '-'), ' ') WITHIN GROUP (ORDER BY "
         "CODIGO_EMPRESA) FROM KORVA_VEN.PARAMETROS",
         "1:-:0:0:0:-/- 2:P:1:2:0:-/- 3:X:1:0:3:77/88 4:-:0:0:0:-/- 5:-:0:0:0:-/-"},
        {"the customer types", "SELECT LISTAGG(SEQUENCIAL_TIPO_CLIENTE || ':' || DESCRICAO, ' ') WITHIN GROUP "
         "(ORDER BY SEQUENCIAL_TIPO_CLIENTE) FROM KORVA_FIN.TIPO_CLIENTE", "1:VAREJO 2:ATACADO"},
        {"every customer of the two companies has one type, an even code retail",
         "SELECT COUNT(*) || ' ' || SUM(DECODE(F.SEQUENCIAL_TIPO_CLIENTE, DECODE(MOD(C.CODIGO_CLIENTE, 2), 0, 1, 2), 1, 0)) "
         "|| ' ' || (SELECT COUNT(*) FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE IN " + monitorados + ") || ' ' || "
         "(SELECT COUNT(*) FROM KORVA_FIN.CLIENTE) FROM KORVA_FIN.CLIENTE F JOIN KORVA_VEN.CLIENTE C ON "
         "C.ID_ENTIDADE = F.ID_ENTIDADE WHERE C.CODIGO_CLIENTE IN " + monitorados,
         "40 40 40 40"},
        {"both types are used", "SELECT COUNT(DISTINCT SEQUENCIAL_TIPO_CLIENTE) FROM KORVA_FIN.CLIENTE", "2"},
        {"their address and delivery place have their town's coordinates, the delivery place 0.009 north",
         "SELECT COUNT(*) || ' ' || SUM(CASE WHEN C.CIDADE = 'CAMPO GRANDE' AND C.LATITUDE = '-20.4697' AND "
         "C.LONGITUDE = '-54.6201' THEN 1 WHEN C.CIDADE <> 'CAMPO GRANDE' AND C.LATITUDE IS NOT NULL THEN 1 ELSE 0 END) || "
         "' ' || SUM(CASE WHEN L.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN 1 WHEN L.CIDADE = 'CAMPO GRANDE' AND "
         "L.LATITUDE = '-20.4607' AND L.LONGITUDE = '-54.6201' THEN 1 WHEN L.CIDADE <> 'CAMPO GRANDE' AND L.LATITUDE <> "
         "C.LATITUDE AND L.LONGITUDE = C.LONGITUDE THEN 1 ELSE 0 END) FROM KORVA_VEN.CLIENTE C "
         "LEFT JOIN KORVA_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = C.CODIGO_CLIENTE WHERE C.CODIGO_CLIENTE IN " +
             monitorados,
         "40 40 40"},
        {"no other customer has coordinates", "SELECT COUNT(*) FROM KORVA_VEN.CLIENTE WHERE LATITUDE IS NOT NULL AND "
         "CODIGO_CLIENTE NOT IN " + monitorados, "0"},
        {"the soap works' orders on load lists have their load list's route and a point each, no other order",
         "SELECT (SUM(CASE WHEN P.CODIGO_EMPRESA = 2 AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.ROTA_MONITORAMENTO_ID = "
         "TO_CHAR(4000 + P.SEQUENCIAL_ROMANEIO) AND P.ROTA_MONITORAMENTO_POI = 'POI-' || P.SEQUENCIAL_PEDIDO THEN 1 "
         "ELSE 0 END) - (SELECT COUNT(*) FROM KORVA_VEN.PEDIDO Q WHERE Q.CODIGO_EMPRESA = 2 AND Q.SEQUENCIAL_ROMANEIO IS "
         "NOT NULL)) || ' ' || (SUM(CASE WHEN P.ROTA_MONITORAMENTO_ID IS NOT NULL THEN 1 ELSE 0 END) - (SELECT COUNT(*) FROM "
         "KORVA_VEN.PEDIDO Q WHERE Q.CODIGO_EMPRESA = 2 AND Q.SEQUENCIAL_ROMANEIO IS NOT NULL)) FROM KORVA_VEN.PEDIDO P",
         "0 0"},
        {"the soap works has routed orders", "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE ROTA_MONITORAMENTO_ID "
         "IS NOT NULL", "247"},
        {"no NF-e row", "SELECT COUNT(*) || ' ' || MAX(ID_NOTA_FISCAL) FROM KORVA_NFE.NOTA_FISCAL", "781 781"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Um(*e, c.sql), c.expected) << c.what;
}

}  // namespace
