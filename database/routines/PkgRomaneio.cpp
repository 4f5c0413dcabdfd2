// Stand-ins of the load-list package KORVA_VEN.PKG_ROMANEIO for the export warehouse's
// reception return file: the check of each line and of each product-and-order total,
// the import and its undo. What they find goes to KORVA_VEN.ROMANEIO_DIVERGENCIA; type
// 'O' blocks the import, type 'A' only warns.
#include <string>
#include <utility>
#include <vector>

#include "database/routines/Builders.h"
#include "database/routines/Routines.h"
#include "platform/core/Decimal.h"

namespace database {

using FT = db::FieldType;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

db::Binds Romaneio(const db::Value& r) { return {{"R", FT::Float, db::ParamDir::In, r}}; }

void Executa(db::RoutineCall& c, const std::string& sql, db::Binds binds) { c.engine.Execute(sql, binds); }

void Divergencia(db::RoutineCall& c, const db::Value& romaneio, const char* tipo, const std::string& descricao,
                 const db::Value& linha) {
    Executa(
        c,
        "INSERT INTO KORVA_VEN.ROMANEIO_DIVERGENCIA (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO, "
        "LINHA) VALUES (KORVA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :R, :T, :D, :L)",
        {{"R", FT::Float, db::ParamDir::In, romaneio},
         {"T", FT::String, db::ParamDir::In, db::Value(std::string(tipo))},
         {"D", FT::String, db::ParamDir::In, db::Value(descricao.substr(0, 500))},
         {"L", FT::Float, db::ParamDir::In, linha}});
}

// The shipped quantity of a product on an order of the load list; null when the order is
// not on it or does not carry the product. The file's codes come as numbers, without the
// leading zeros the register may keep.
db::Value Expedido(db::RoutineCall& c, const db::Value& romaneio, const db::Value& pedido, const db::Value& produto) {
    return Scalar(c,
                  "SELECT SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) FROM KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PEDIDO P, "
                  "KORVA_MAT.PRODUTO PR WHERE IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                  "AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND P.SEQUENCIAL_ROMANEIO = :R "
                  "AND P.SEQUENCIAL_PEDIDO = :P AND (PR.CODIGO_PRODUTO = :C OR LTRIM(PR.CODIGO_PRODUTO, '0') = :C)",
                  {{"R", FT::Float, db::ParamDir::In, romaneio},
                   {"P", FT::Float, db::ParamDir::In, pedido},
                   {"C", FT::String, db::ParamDir::In, db::Value(Text(produto))}});
}

// Line 1 starts a new check: what an earlier import found is forgotten.
void ValidaArquivoRemessa(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0), pedido = c.Arg(1), produto = c.Arg(3), linha = c.Arg(7);
    const bool totais = Number(c.Arg(12)) == 1;
    if (!totais) {
        if (Number(linha) == 1)
            Executa(c, "DELETE FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R", Romaneio(romaneio));
        const std::string onde = "Linha " + Text(linha) + ": ";
        db::Value noRomaneio =
            Scalar(c, "SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND SEQUENCIAL_ROMANEIO = :R",
                   {{"P", FT::Float, db::ParamDir::In, pedido}, {"R", FT::Float, db::ParamDir::In, romaneio}});
        if (Number(noRomaneio) == 0) {
            Divergencia(c, romaneio, "O", onde + "o pedido " + Text(pedido) + " não pertence ao romaneio.", linha);
            return;
        }
        if (Expedido(c, romaneio, pedido, produto).IsNull()) {
            Divergencia(c, romaneio, "O",
                        onde + "o produto " + Text(produto) + " não consta no pedido " + Text(pedido) + ".", linha);
            return;
        }
        if (!c.Arg(5).IsNull() && Number(c.Arg(5)) <= 0)
            Divergencia(c, romaneio, "A", onde + "peso não informado.", linha);
        return;
    }
    db::Value expedido = Expedido(c, romaneio, pedido, produto);
    if (!expedido.IsNull() && Number(expedido) != Number(c.Arg(8)))
        Divergencia(c, romaneio, "A",
                    "Pedido " + Text(pedido) + ", produto " + Text(produto) + ": quantidade do arquivo " +
                        Text(c.Arg(8)) + " difere da expedida " + Text(expedido) + ".",
                    db::Value(0));
}

// Keeps the file's totals per order and product as the warehouse's confirmation.
void ImportacaoRemessa(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0);
    if (Number(Scalar(c,
                      "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R "
                      "AND TIPO = 'O'",
                      Romaneio(romaneio))) > 0)
        c.Raise(20001, "O arquivo de retorno do romaneio " + Text(romaneio) + " possui inconsistências obrigatórias.");
    Executa(c, "DELETE FROM KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM WHERE SEQUENCIAL_ROMANEIO = :R", Romaneio(romaneio));
    Executa(c,
            "INSERT INTO KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM (SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, CODIGO_PRODUTO, "
            "QUANTIDADE, PESO) SELECT :R, TO_NUMBER(SEQUENCIAL_PEDIDO), CODIGO_PRODUTO, SUM(QUANTIDADE), SUM(PESO) "
            "FROM KORVA_VEN.TEMP_REMESSA_ARMAZENAGEM GROUP BY SEQUENCIAL_PEDIDO, CODIGO_PRODUTO",
            Romaneio(romaneio));
}

void DesfazerImportacaoRemessa(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0);
    for (const char* sql : {"DELETE FROM KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM WHERE SEQUENCIAL_ROMANEIO = :R",
                            "DELETE FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R",
                            "UPDATE KORVA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :R"})
        Executa(c, sql, Romaneio(romaneio));
}

// The freight of a load list: each order pays the table value per kilogram of its gross
// weight (the items' weighed gross weight, else the quantity to invoice plus the product's
// production tare), to the cent; the load list's freight is the sum of its orders'. An
// order that charges the freight to its customer receives what it pays. Without a table
// value or a vehicle there is nothing to pay. The automatic calculation takes the same
// table value, which the carrier's setup has written on the load list.
void CalcularFrete(db::RoutineCall& c) {
    const db::Value romaneio = c.Arg(0);
    db::Binds b = Romaneio(romaneio);
    db::ExecResult r = c.engine.Execute(
        "SELECT NVL(VALOR_FRETE_TABELA, 0), NVL(CODIGO_VEICULO, 0) FROM KORVA_VEN.ROMANEIO "
        "WHERE SEQUENCIAL_ROMANEIO = :R",
        b);
    if (!r.rows || !r.rows->Next()) c.Raise(20002, "Romaneio " + Text(romaneio) + " não encontrado.");
    const double tabela = Number(r.rows->Get(0));
    const bool comVeiculo = Number(r.rows->Get(1)) > 0;
    r = {};
    std::vector<std::pair<db::Value, double>> pedidos;
    db::Binds bp = Romaneio(romaneio);
    db::ExecResult q = c.engine.Execute(
        "SELECT P.SEQUENCIAL_PEDIDO, SUM(NVL(I.QUANTIDADE_PESO_BRUTO, NVL(I.QUANTIDADE_FATURAR,0) + "
        "CASE WHEN NVL(PR.TIPO_CLASSIFICACAO,' ') = 'CCO' THEN 0 "
        "ELSE NVL(PR.TARA_PRODUCAO,0) * NVL(I.QUANTIDADE_FATURAR,0) END)) "
        "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_MAT.PRODUTO PR "
        "WHERE P.SEQUENCIAL_ROMANEIO = :R AND I.SEQUENCIAL_PEDIDO(+) = P.SEQUENCIAL_PEDIDO "
        "AND PR.SEQUENCIAL_PRODUTO(+) = I.SEQUENCIAL_PRODUTO GROUP BY P.SEQUENCIAL_PEDIDO",
        bp);
    while (q.rows && q.rows->Next()) pedidos.emplace_back(q.rows->Get(0), Number(q.rows->Get(1)));
    q = {};
    for (auto& [pedido, peso] : pedidos) {
        const double pagar = comVeiculo && tabela > 0 ? core::RoundDecimal(core::DecimalValue(tabela * peso), 2) : 0;
        Executa(c,
                "UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :V, VALOR_FRETE = CASE WHEN "
                "NVL(COBRAR_FRETE_VENDA,0) > 0 THEN :V ELSE VALOR_FRETE END WHERE SEQUENCIAL_PEDIDO = :P",
                {{"V", FT::Float, db::ParamDir::In, db::Value(pagar)}, {"P", FT::Float, db::ParamDir::In, pedido}});
    }
    Executa(c,
            "UPDATE KORVA_VEN.ROMANEIO SET VALOR_FRETE = (SELECT NVL(SUM(VALOR_FRETE_PAGAR), 0) FROM "
            "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R) WHERE SEQUENCIAL_ROMANEIO = :R",
            Romaneio(romaneio));
}

}  // namespace

void RegisterPkgRomaneio(db::RoutineRegistry& registry) {
    std::vector<db::RoutineParam> valida;
    for (const char* p : {"P_SEQUENCIAL_ROMANEIO", "P_SEQUENCIAL_PEDIDO", "P_QUANTIDADE_CARACTERES"})
        valida.push_back({p, FT::Float});
    valida.push_back({"P_CODIGO_PRODUTO", FT::String});
    for (const char* p : {"P_QUANTIDADE", "P_PESO"}) valida.push_back({p, FT::Float});
    valida.push_back({"P_CODIGO_BARRAS", FT::String});
    for (const char* p : {"P_LINHA", "P_QUANTIDADE_EXPEDIDO", "P_QUANTIDADE_PESO", "P_QUANTIDADE_NOTA", "P_PESO_NOTA",
                          "P_VALIDA_TOTAIS", "P_VALIDA_TOTAL_GERAL"})
        valida.push_back({p, FT::Float});
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA", valida, ValidaArquivoRemessa));
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA", {{"P_SEQUENCIAL_ROMANEIO", FT::Float}},
                                ImportacaoRemessa));
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA",
                                {{"P_SEQUENCIAL_ROMANEIO", FT::Float}}, DesfazerImportacaoRemessa));
    for (const char* nome :
         {"KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", "KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO"})
        registry.Register(Procedure(nome, {{"P_SEQUENCIAL_ROMANEIO", FT::Float}}, CalcularFrete));
}

}  // namespace database
