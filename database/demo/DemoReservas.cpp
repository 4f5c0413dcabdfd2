// The frigorífico's finished-goods stock for the order items' reservations, added by SQL
// after the draws: the cold store's chambers (one of them the expedition's separation
// chamber, whose pallets are not for sale), their addresses, pallets of the frozen ribs
// with boxes produced on different days, and the clerks' right to see the items'
// expedition criteria.
#include <algorithm>
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

void ReservasItem(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    Executa(e, "UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZA_CRITERIO_EXPEDICAO = 1 WHERE USERNAME IS NOT NULL");
    Executa(e, "UPDATE KORVA_MAT.ALMOXARIFADO SET CODIGO_EMPRESA = 1 WHERE CODIGO_ALMOXARIFADO = 1");
    Executa(e, "INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, CODIGO_ALMOXARIFADO, DESCRICAO, NAO_DISPONIVEL_VENDA) "
               "VALUES (1, 1, 'CAMARA 01', 0)");
    Executa(e, "INSERT INTO KORVA_MAT.CAMARA (ID_CAMARA, CODIGO_ALMOXARIFADO, DESCRICAO, NAO_DISPONIVEL_VENDA) "
               "VALUES (2, 1, 'SEPARACAO', 0)");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET ID_CAMARA_SEPARACAO = 2 WHERE CODIGO_EMPRESA = 1");
    // pallet and address, chamber, address, days since production, boxes
    struct Pallet {
        int id, camara;
        const char* endereco;
        int dias, caixas;
    };
    const Pallet pallets[] = {
        {1001, 1, "R01-P01", 6, 12}, {1002, 1, "R01-P02", 5, 10}, {1003, 1, "R02-P01", 4, 14}, {1004, 2, "DOCA 1", 6, 8}};
    int caixa = 0;
    for (const Pallet& p : pallets) {
        const std::string id = std::to_string(p.id);
        Executa(e, "INSERT INTO KORVA_MAT.ENDERECO_ALMOXARIFADO (ID_ENDERECO_ALMOXARIFADO, ID_CAMARA, DESCRICAO) VALUES (" +
                       id + ", " + std::to_string(p.camara) + ", '" + p.endereco + "')");
        Executa(e, "INSERT INTO KORVA_PCP.PALLET (ID_PALLET, SITUACAO, ID_ENDERECO_ALMOXARIFADO) VALUES (" + id +
                       ", 'C', " + id + ")");
        db::Binds b{{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje - p.dias)}};
        for (int k = 0; k < p.caixas; ++k) {
            ++caixa;
            const std::string n = std::to_string(caixa);
            // Each box of the ribs weighs a little more or less than the registered 9.6 kg.
            Executa(e, "INSERT INTO KORVA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, NUMERO_CAIXA, SEQUENCIAL_PRODUTO, ID_PALLET, "
                       "DATA_ETIQUETA, DATA_PRODUCAO, DATA_VALIDADE, QUANTIDADE, PESO_LIQUIDO) "
                       "SELECT " + n + ", 'CX" + std::string(4 - std::min<size_t>(4, n.size()), '0') + n + "', "
                       "P.SEQUENCIAL_PRODUTO, " + id + ", :D, :D, :D + 180, 1, ROUND(P.PESO_LIQUIDO * (0.95 + MOD(" + n +
                       " * 7, 11) / 100), 3) FROM KORVA_MAT.PRODUTO P WHERE P.CODIGO_PRODUTO = '0301'",
                    b);
        }
    }
}

}  // namespace demo
