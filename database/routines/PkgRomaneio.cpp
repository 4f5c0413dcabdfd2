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
using builders::Exec;
using builders::Number;
using builders::Procedure;
using builders::Scalar;
using builders::Text;

namespace {

db::Binds Romaneio(const db::Value& r) { return builders::Chave("R", r); }

void Divergencia(db::RoutineCall& c, const db::Value& romaneio, const char* tipo, const std::string& descricao,
                 const db::Value& linha) {
    Exec(c,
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
            Exec(c, "DELETE FROM KORVA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R", Romaneio(romaneio));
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
    Exec(c, "DELETE FROM KORVA_VEN.ROMANEIO_REMESSA_ARMAZEM WHERE SEQUENCIAL_ROMANEIO = :R", Romaneio(romaneio));
    Exec(c,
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
        Exec(c, sql, Romaneio(romaneio));
}

// The freight of a load list: each order pays the table value per kilogram of its gross
// weight (the items' weighed gross weight, else the quantity to invoice plus the product's
// production tare), to the cent; the load list's freight is the sum of its orders'. An
// order that charges the freight to its customer receives what it pays. Without a table
// value or a vehicle there is nothing to pay. The automatic calculation takes the table
// value the carrier's setup has written on the load list, read as the setup's destination
// item for the load list's sector says: per kg (P, or no item), the load list's whole freight
// (F fixed, FB fixed with bonuses, C combined) or per km of the sector's distance (M); a whole
// freight is shared among the orders by gross weight, the last order taking the odd cents.
void CalcularFrete(db::RoutineCall& c, bool automatico) {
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
    std::string tipo = "P";
    double distancia = 0;
    if (automatico) {
        db::Binds bt = Romaneio(romaneio);
        db::ExecResult t = c.engine.Execute(
            "SELECT NVL(I.TIPO_VALOR, 'P'), NVL(S.DISTANCIA_KM, 0) FROM KORVA_VEN.ROMANEIO R, "
            "KORVA_VEN.TRANSPORTADORA_FRETE_VENDA T, KORVA_VEN.CALCULO_FRETE C, KORVA_VEN.PRECO_FRETE_DESTINO_ITEM I, "
            "KORVA_VEN.SETOR_ENTREGA S WHERE R.SEQUENCIAL_ROMANEIO = :R AND T.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
            "AND T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA AND C.ID_CALCULO_FRETE = T.ID_CALCULO_FRETE "
            "AND I.ID_PRECO_FRETE_DESTINO = C.ID_PRECO_FRETE_DESTINO AND I.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA "
            "AND S.ID_SETOR_ENTREGA(+) = R.ID_SETOR_ENTREGA",
            bt);
        if (t.rows && t.rows->Next()) {
            tipo = Text(t.rows->Get(0));
            distancia = Number(t.rows->Get(1));
        }
    }
    const bool porKg = tipo != "F" && tipo != "FB" && tipo != "C" && tipo != "M";
    const double total = comVeiculo && tabela > 0
                             ? core::RoundDecimal(core::DecimalValue(tipo == "M" ? tabela * distancia : tabela), 2)
                             : 0;
    double pesoTotal = 0;
    for (auto& p : pedidos) pesoTotal += p.second;
    double repartido = 0;
    for (std::size_t n = 0; n < pedidos.size(); ++n) {
        const auto& [pedido, peso] = pedidos[n];
        double pagar = 0;
        if (porKg) pagar = comVeiculo && tabela > 0 ? core::RoundDecimal(core::DecimalValue(tabela * peso), 2) : 0;
        else if (n + 1 == pedidos.size()) pagar = core::RoundDecimal(core::DecimalValue(total - repartido), 2);
        else pagar = pesoTotal > 0 ? core::RoundDecimal(core::DecimalValue(total * peso / pesoTotal), 2) : 0;
        repartido += pagar;
        Exec(c,
             "UPDATE KORVA_VEN.PEDIDO SET VALOR_FRETE_PAGAR = :V, VALOR_FRETE = CASE WHEN "
             "NVL(COBRAR_FRETE_VENDA,0) > 0 THEN :V ELSE VALOR_FRETE END WHERE SEQUENCIAL_PEDIDO = :P",
             {{"V", FT::Float, db::ParamDir::In, db::Value(pagar)}, {"P", FT::Float, db::ParamDir::In, pedido}});
    }
    Exec(c,
         "UPDATE KORVA_VEN.ROMANEIO SET VALOR_FRETE = (SELECT NVL(SUM(VALOR_FRETE_PAGAR), 0) FROM "
         "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R) WHERE SEQUENCIAL_ROMANEIO = :R",
         Romaneio(romaneio));
}

}  // namespace

void RegisterPkgRomaneio(db::RoutineRegistry& registry) {
    std::vector<db::RoutineParam> valida;
    for (const char* p : {"P_SEQUENCIAL_ROMANEIO", "P_SEQUENCIAL_PEDIDO"}) valida.push_back({p, FT::Integer});
    valida.push_back({"P_QUANTIDADE_CARACTERES", FT::Float});
    valida.push_back({"P_CODIGO_PRODUTO", FT::String});
    for (const char* p : {"P_QUANTIDADE", "P_PESO"}) valida.push_back({p, FT::Float});
    valida.push_back({"P_CODIGO_BARRAS", FT::String});
    for (const char* p : {"P_LINHA", "P_QUANTIDADE_EXPEDIDO", "P_QUANTIDADE_PESO", "P_QUANTIDADE_NOTA", "P_PESO_NOTA",
                          "P_VALIDA_TOTAIS", "P_VALIDA_TOTAL_GERAL"})
        valida.push_back({p, FT::Float});
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA", valida, ValidaArquivoRemessa));
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA", {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}},
                                ImportacaoRemessa));
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA",
                                {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}}, DesfazerImportacaoRemessa));
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_MANUAL", {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}},
                                [](db::RoutineCall& c) { CalcularFrete(c, false); }));
    registry.Register(Procedure("KORVA_VEN.PKG_ROMANEIO.CALCULAR_FRETE_AUTOMATICO",
                                {{"P_SEQUENCIAL_ROMANEIO", FT::Integer}},
                                [](db::RoutineCall& c) { CalcularFrete(c, true); }));
}

}  // namespace database
