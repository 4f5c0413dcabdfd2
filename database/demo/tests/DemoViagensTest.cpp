// The trip-monitoring rows on the small demo: the soap works monitors with Pathfind and the
// agribusiness company with Ravex, each through its API and resources; the customers of their
// orders have a type and coordinates (their delivery place a little north); the soap works'
// orders on load lists have a route and a point of interest; the frigorífico calls no provider.
// The meat distributor reports its trips to Ravex's SOAP service; the supermarket network is
// in the traceability service with boxes deboned from a slaughter here and from quarters of
// the second plant, read through its unit's link.
#include <gtest/gtest.h>

#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/demo/tests/Comum.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

// The cases lean on each other. The API keys 2 and 3 listed by the first come back in the
// companies' settings, as company 2's Pathfind API and company 3's Ravex API, so renumbering the
// APIs changes both texts. The resources case counts 4 Pathfind names and 8 Ravex names, compared
// in upper case, to reach 12; one that is missing or renamed lowers it.
TEST(DemoViagens, EmpresasPathfindERavexComApisTiposDeClienteECoordenadas) {
    // The counts and keys expected below belong to the demo built from exactly these arguments.
    // Another size, number or date may call for new expected texts.
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // The customers with an order from company 2 or 3, as a parenthesised list that the cases put
    // after IN and NOT IN. It must hold no null code: NOT IN against a list with a null is never
    // true, and the case on the other customers' coordinates would then count 0 whatever the table
    // held.
    const std::string monitorados =
        "(SELECT DISTINCT P.CODIGO_CLIENTE FROM KORVA_VEN.PEDIDO P WHERE P.CODIGO_EMPRESA IN (2, 3))";
    // One fact a row: the sentence shown on failure, a query giving a single value, and that value
    // as text. The SQL is a std::string because some cases join the customer list into it.
    struct Caso {
        const char* what;
        // Customer types go by parity: code 12 must have type 1 and code 13 type 2. In "40 40 40
        // 44" the first figure counts the joined customers, the second those with the right type,
        // the third the same customers without the join, which shows that the join neither loses
        // nor repeats one, and the last the whole finance table.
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
        {"the companies' settings: 2, 3 and 4 monitor, each with its own provider",
         "SELECT LISTAGG(CODIGO_EMPRESA || ':' || NVL(LAYOUT_INTEGRACAO, '-') || ':' || "
         "NVL(UTILIZA_MONITORAMENTO_VIAGEM, 0) || ':' || NVL(ID_API_CARGA_PATHFIND, 0) || ':' || NVL(ID_API_RAVEX, 0) || "
         "':' || NVL(ID_EMPRESA_RAVEX, '-') || '/' || NVL(ID_EMBARCADOR_RAVEX, '-'), ' ') WITHIN GROUP (ORDER BY "
         "CODIGO_EMPRESA) FROM KORVA_VEN.PARAMETROS",
         "1:-:0:0:0:-/- 2:P:1:2:0:-/- 3:X:1:0:3:77/88 4:R:1:0:0:-/- 5:-:0:0:0:-/-"},
        {"the customer types", "SELECT LISTAGG(SEQUENCIAL_TIPO_CLIENTE || ':' || DESCRICAO, ' ') WITHIN GROUP "
         "(ORDER BY SEQUENCIAL_TIPO_CLIENTE) FROM KORVA_FIN.TIPO_CLIENTE", "1:VAREJO 2:ATACADO"},
        {"every customer of the two companies has one type, an even code retail",
         "SELECT COUNT(*) || ' ' || SUM(DECODE(F.SEQUENCIAL_TIPO_CLIENTE, DECODE(MOD(C.CODIGO_CLIENTE, 2), 0, 1, 2), 1, 0)) "
         "|| ' ' || (SELECT COUNT(*) FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE IN " + monitorados + ") || ' ' || "
         "(SELECT COUNT(*) FROM KORVA_FIN.CLIENTE) FROM KORVA_FIN.CLIENTE F JOIN KORVA_VEN.CLIENTE C ON "
         "C.ID_ENTIDADE = F.ID_ENTIDADE WHERE C.CODIGO_CLIENTE IN " + monitorados,
         "40 40 40 44"},  // and the network's four stores, in the traceability service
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
    // Uses EXPECT, so a wrong case doesn't stop the loop and one run shows each fact that changed.
    // Order matters only to the reader: "0 0" for the routes says that the load-list orders and
    // the routed orders are the same set, which would also hold with no routed order, and the 247
    // after it rules that out. For load list 12 and order 345 the route is 4012 and the point
    // POI-345.
    for (const Caso& c : casos) EXPECT_EQ(demo_tests::Um(*e, c.sql), c.expected) << c.what;
}

// Follows boxes back to the animal. The network's orders with boxes are found first, then the two
// ends of that list are taken as the order made from animals slaughtered here and the order made
// from received quarters, and the weighings behind each are checked against opposite expectations:
// slaughter records present and no reception row for the one, reception rows and no slaughter
// record for the other.
TEST(DemoViagens, ADistribuidoraNoSoapEARedeNoRastreioComCaixasDaquiEDaOutraUnidade) {
    // Takes the demo with the same arguments as the test above, but through its own call, so this
    // test can run alone. The unit, carrier and product keys written in the cases are this demo's.
    auto e = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)});
    // The network's orders whose boxes the demo wrote, the newest first.
    const std::string comCaixas =
        "(SELECT DISTINCT I.SEQUENCIAL_PEDIDO FROM KORVA_VEN.ITEM_PEDIDO I JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L ON "
        "L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_PEDIDO_LOTE = "
        "L.ID_ITEM_PEDIDO_LOTE JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO JOIN KORVA_VEN.CLIENTE "
        "C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE WHERE C.CGC_MATRIZ IS NOT NULL AND LE.ID_TABELA_PCP IS NOT NULL)";
    // The tables behind an order's boxes, and their weighings.
    const auto pesagens = [&](const std::string& pedido) {
        // Goes from the order to its items, to the boxes shipped, to the entry lots made from
        // those boxes, and through the production table those lots carry to the production orders
        // and their weighings. The argument is pasted after an equals sign, so it may be a literal
        // or a subquery but must give one value. All the weighing's columns are kept because the
        // callers join by registration and by entry lot.
        return "(SELECT PD.* FROM KORVA_PEC.PESAGEM_DESOSSA PD JOIN KORVA_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = "
               "PD.ID_ORDEM_PRODUCAO WHERE OP.ID_TABELA_PCP IN (SELECT LE.ID_TABELA_PCP FROM KORVA_PCP.LOTE_ENTRADA LE "
               "JOIN KORVA_VEN.ITEM_PEDIDO_LOTE L ON L.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE JOIN "
               "KORVA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = " +
               pedido + "))";
    };
    // The highest order key stands for the newest order. The alias X names the derived table, as
    // in the other places that read from this list.
    const std::string local = "(SELECT MAX(SEQUENCIAL_PEDIDO) FROM " + comCaixas + " X)";
    // With two orders in the list, which a case below checks for company 1, the lowest and highest
    // keys cover both. A third order with boxes would fall between them or take one of their
    // places, and the slaughter and reception cases would then read other weighings. If the demo
    // wrote the two orders the other way round, both cases would fail.
    const std::string recebido = "(SELECT MIN(SEQUENCIAL_PEDIDO) FROM " + comCaixas + " X)";
    // Same shape as in the first test, declared again because that one is local to its function.
    // Here the SQL is also built from the weighings subquery, once for each of the two orders.
    struct Caso {
        const char* what;
        // The EAN-13 case adds the odd positions once and the even ones three times, then takes
        // what is missing to the next ten. For 789000000001 that is 16 + 3 * 9 = 43, so the check
        // digit is 7; the outer MOD turns a 10 into 0 when the sum already ends in 0. A product
        // enters the count only if company 1 also lists the same code in PRODUTO_EAN, so "10 10"
        // means ten such products, each with a right digit.
        std::string sql, expected;
    } casos[] = {
        {"the distributor on Ravex's SOAP service, its login and the cancellation code",
         "SELECT LAYOUT_INTEGRACAO || ' ' || UTILIZA_MONITORAMENTO_VIAGEM || ' ' || WEB_SERVICE_URL || ' ' || "
         "WEB_SERVICE_USUARIO || ' ' || CODIGO_CANCELAMENTO || ' ' || TEMPERATURA_MINIMA || '-' || TEMPERATURA_MAXIMA "
         "FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = 4",
         "R 1 http://127.0.0.1/ravex-soap/SiviraFullWebService.asmx korva-distribuidora 12 0-7"},
        {"one monitored carrier, the agribusiness company's own fleet, which no load list uses",
         "SELECT LISTAGG(T.SEQUENCIAL_TRANSPORTADORA || ':' || T.CGC || ':' || (SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO R "
         "WHERE R.SEQUENCIAL_TRANSPORTADORA = T.SEQUENCIAL_TRANSPORTADORA), ' ') WITHIN GROUP (ORDER BY 1) FROM "
         "KORVA_VEN.TRANSPORTADORA T WHERE T.UTILIZA_SISTEMA_MONITORAMENTO = 1",
         "7:33666999000161:0"},
        {"the units, the second plant's with its link",
         "SELECT LISTAGG(ID_UNIDADE || ':' || CODIGO_EMPRESA || ':' || NVL(DBLINK, '-'), ' ') WITHIN GROUP (ORDER BY "
         "ID_UNIDADE) FROM KORVA.UNIDADE",
         "1:1:- 2:1:NAVIRAI 3:3:DOURADOS 4:4:DISTRIBUIDORA"},
        {"the frigorífico's products carry their EAN-13, its check digit right",
         "SELECT COUNT(*) || ' ' || SUM(CASE WHEN MOD(10 - MOD(3 * (TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 2, 1)) + "
         "TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 4, 1)) + TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 6, 1)) + "
         "TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 8, 1)) + TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 10, 1)) + "
         "TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 12, 1))) + TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 1, 1)) + "
         "TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 3, 1)) + TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 5, 1)) + "
         "TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 7, 1)) + TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 9, 1)) + "
         "TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 11, 1)), 10), 10) = TO_NUMBER(SUBSTR(P.CODIGO_BARRA, 13, 1)) THEN 1 ELSE 0 "
         "END) FROM KORVA_MAT.PRODUTO P WHERE P.CODIGO_BARRA IS NOT NULL AND EXISTS (SELECT 1 FROM KORVA_VEN.PRODUTO_EAN "
         "E WHERE E.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND E.CODIGO_EMPRESA = 1 AND E.CODIGO_EAN = P.CODIGO_BARRA)",
         "10 10"},
        {"the network, head office and four stores, is the one group in the service",
         "SELECT COUNT(*) || ' ' || COUNT(DISTINCT C.CGC_MATRIZ) || ' ' || SUM(CASE WHEN SUBSTR(C.CGC, 1, 8) = "
         "SUBSTR(C.CGC_MATRIZ, 1, 8) THEN 1 ELSE 0 END) FROM KORVA_FIN.CLIENTE F JOIN KORVA_VEN.CLIENTE C ON "
         "C.ID_ENTIDADE = F.ID_ENTIDADE WHERE F.ATIVO_SAFE_TRACE = 1",
         "5 1 5"},
        {"two of its frigorífico orders with an invoice carry boxes",
         "SELECT COUNT(*) FROM " + comCaixas + " X JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = X.SEQUENCIAL_PEDIDO "
         "WHERE P.CODIGO_EMPRESA = 1 AND EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = "
         "P.SEQUENCIAL_PEDIDO)",
         "2"},
        {"each boxed item ships as many boxes as it invoices, their kilos its kilos to the gram",
         "SELECT SUM(CASE WHEN (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
         "I.SEQUENCIAL_ITEM_PEDIDO) = I.QUANTIDADE_FATURAR AND (SELECT ROUND(SUM(L.PESO), 3) FROM "
         "KORVA_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO) = I.QUANTIDADE_PESO "
         "THEN 1 ELSE 0 END) || ' of ' || COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO IN "
         "(SELECT SEQUENCIAL_PEDIDO FROM " + comCaixas + " X) AND I.SEQUENCIAL_PRODUTO BETWEEN 4 AND 8",
         "3 of 3"},
        {"the newer order's raw material: six animals slaughtered here, of JOAO BATISTA FERREIRA's farm, one side each",
         "SELECT COUNT(*) || ' ' || COUNT(DISTINCT RA.ID_REGISTRO_ABATE) || ' ' || MIN(RA.CODIGO_EMPRESA) || ' ' || "
         "MIN(EN.NOME) || ' ' || MIN(PR.NOME) || ' ' || SUM(Q.BANDA) || ' ' || (SELECT COUNT(*) FROM "
         "KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CR WHERE CR.ID_LOTE_ENTRADA IN (SELECT ID_LOTE_ENTRADA FROM " +
             pesagens(local) + " Y)) FROM " + pesagens(local) +
             " PD JOIN KORVA_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE JOIN KORVA_PCP.QUARTEIO Q "
             "ON Q.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA JOIN KORVA_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = "
             "RA.ID_LOTE_ABATE JOIN KORVA_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LA.ID_ORDEM_COMPRA_GADO "
             "JOIN KORVA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL JOIN "
             "KORVA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO",
         "6 6 1 JOAO BATISTA FERREIRA FAZENDA SANTA LUZIA 9 0"},
        {"the older order's quarters came from the second plant: its link, registrations not here",
         "SELECT COUNT(*) || ' ' || SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO CR JOIN "
         "KORVA.UNIDADE U ON U.CODIGO_EMPRESA = CR.CODIGO_EMPRESA_ORIGEM WHERE CR.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA "
         "AND U.DBLINK = 'NAVIRAI') THEN 1 ELSE 0 END) || ' ' || SUM(CASE WHEN EXISTS (SELECT 1 FROM "
         "KORVA_PEC.REGISTRO_ABATE RA WHERE RA.ID_REGISTRO_ABATE = PD.ID_REGISTRO_ABATE) THEN 1 ELSE 0 END) || ' ' || "
         "MIN(LE.CODIGO_SIF) FROM " + pesagens(recebido) +
             " PD JOIN KORVA_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA",
         "6 6 0 4567"},
        {"its boxes were made here", "SELECT MIN(LE.CODIGO_SIF) || ' ' || MAX(LE.CODIGO_SIF) FROM KORVA_PCP.LOTE_ENTRADA LE "
         "WHERE LE.ID_TABELA_PCP IS NOT NULL AND LE.ID_ITEM_PEDIDO_LOTE IS NOT NULL", "1234 1234"},
    };
    // Inner joins make the leading counts say more than they seem to: a weighing without its
    // quartering, slaughter lot, purchase order or farm would drop out, so six rows for the newer
    // order also show that the chain is whole. For the older one, company 1 has units 1 and 2, and
    // it is the DBLINK condition that picks the second plant's. The last two cases tell SIF 4567
    // on the received quarters from 1234 on the boxes; equal MIN and MAX there mean that no box
    // has another code.
    for (const Caso& c : casos) EXPECT_EQ(demo_tests::Um(*e, c.sql), c.expected) << c.what;
}

}  // namespace
