// Purchase orders of company 1, by SQL after every draw (no draw): two open orders of the
// FRIGOSUL family (9001 and its Campinas unit 9002, one CNPJ), partly delivered, and one of
// 9001 delivered in full. OC-2024-0051 (9001, 20 days ago): 1,000 vacuum bags at 0,85 of
// which 400 came and 500 kg of coarse salt at 1,20, paid in 28/56 days; OC-2024-0052 (9002,
// 15 days ago, from a quoted process won at "28 DDL"): 300 kg of salt at 1,15 of which 100
// came; OC-2024-0040 (9001, 40 days ago): 200 bags at 0,80, all arrived.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

namespace {

// Inserts one order header for company 1. Discounts, IPI and surcharges are written as zero, so
// the total passed in must equal the sum of the order's item totals, which the caller keeps by
// hand. A null processo makes an order bought without a quoted process; otherwise its process is
// taken to belong to the same year as the order.
void OrdemDemo(db::Engine& e, std::int64_t ano, std::int64_t numero, const std::string& documento, int fornecedor,
           double emissao, double total, const db::Value& processo) {
    // The expected delivery is always ten days after issue. The process year and number go in as a
    // pair, both null or both filled, since a process is found by year and number together.
    Executa(e,
            "INSERT INTO KORVA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, NUMERO_ORDEM, CODIGO_EMPRESA, "
            "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_PREVISAO_ENTREGA, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, "
            "VALOR_TOTAL, VALOR_DESCONTOS, IPI, VALOR_ACRESCIMOS, ENVIADA, APROVADO) "
            "VALUES (:A, :N, :D, 1, :F, :E, :P, :AP, :NP, :T, 0, 0, 0, 1, 'S')",
            {BindChave("A", ano), BindChave("N", numero), BindTexto("D", documento), BindChave("F", fornecedor),
             BindData("E", emissao), BindData("P", emissao + 10),
             processo.IsNull() ? db::Bind{"AP", db::FieldType::Integer, db::ParamDir::In, db::Value()}
                               : BindChave("AP", ano),
             db::Bind{"NP", db::FieldType::Integer, db::ParamDir::In, processo}, BindNumero("T", total)});
}

// Inserts one line of an order under the same year and number as its header. Nothing is computed
// here: total has to be quantidade times preco, and a recebida below quantidade is what leaves the
// line partly delivered.
void ItemOrdemDemo(db::Engine& e, std::int64_t ano, std::int64_t numero, int sequencial, const db::Value& material,
          double quantidade, double recebida, double preco, double total) {
    Executa(e,
            "INSERT INTO KORVA_MAT.ITEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, SEQUENCIAL_ITEM_COMPRA, "
            "CODIGO_MATERIAL, QUANTIDADE, QUANTIDADE_RECEBIDA, VALOR_UNITARIO, VALOR_TOTAL, APROVADO, USUARIO) "
            "VALUES (:A, :N, :S, :M, :Q, :R, :P, :T, 1, 'COMPRAS1')",
            {BindChave("A", ano), BindChave("N", numero), BindChave("S", sequencial),
             db::Bind{"M", db::FieldType::Integer, db::ParamDir::In, material}, BindNumero("Q", quantidade),
             BindNumero("R", recebida), BindNumero("P", preco), BindNumero("T", total)});
}

}  // namespace

// Every lookup that can end the routine comes before the first insert, so a missing supplier or
// material leaves no half-made process or order.
void OrdensCompra(db::Engine& e, double hoje) {
    if (Escalar(e, "SELECT 1 FROM KORVA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = 9002").IsNull()) return;
    // MIN picks one material when several names share the prefix, and still returns a row, holding
    // null, when none match.
    const db::Value saco =
        Escalar(e, "SELECT MIN(CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL WHERE NOME LIKE 'SACO PLASTICO PARA EMBALAGEM%'");
    const db::Value sal = Escalar(e, "SELECT MIN(CODIGO_MATERIAL) FROM KORVA_MAT.MATERIAL WHERE NOME = 'SAL GROSSO PARA SALGA'");
    if (saco.IsNull() || sal.IsNull()) return;
    // One year, taken from hoje, keys the process and all three orders, even those issued on
    // earlier dates.
    const std::int64_t ano = Chave64(Escalar(e, "SELECT TO_NUMBER(TO_CHAR(:D, 'YYYY')) FROM DUAL", {BindData("D", hoje)}));
    // The year's next numbers, past those other rows already use.
    const std::int64_t primeiro =
        1 + Chave64(Escalar(e,
                            "SELECT NVL(MAX(N), 0) FROM (SELECT NUMERO_ORDEM_COMPRA N FROM KORVA_MAT.ORDEM_COMPRA "
                            "WHERE ANO_ORDEM_COMPRA = :A UNION ALL SELECT NUMERO_ORDEM_COMPRA FROM "
                            "KORVA_MAT.ITEM_COMPRA WHERE ANO_ORDEM_COMPRA = :A) X",
                            {BindChave("A", ano)}));
    // Processes are numbered within the year; NVL turns an empty year into 0, so its first process
    // is 1.
    const std::int64_t processo = 1 + Chave64(Escalar(e, "SELECT NVL(MAX(NUMERO_PROCESSO_COMPRA), 0) FROM "
                                                         "KORVA_MAT.PROCESSO_COMPRA WHERE ANO_PROCESSO_COMPRA = :A",
                                                      {BindChave("A", ano)}));
    // Dated 25 days back, ten days before the order that comes out of it.
    Executa(e, "INSERT INTO KORVA_MAT.PROCESSO_COMPRA (ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA, CODIGO_EMPRESA, "
               "DATA_PROCESSO) VALUES (:A, :N, 1, :D)",
            {BindChave("A", ano), BindChave("N", processo), BindData("D", hoje - 25)});
    const std::int64_t cotacao = ChavesLivres(e, "KORVA_MAT.COTACAO_COMPRA", "ID_COTACAO_COMPRA", 1)[0];
    // Index 0 is the winner's condition and index 1 the loser's; the loops below rely on that
    // pairing.
    const std::vector<std::int64_t> condicoes =
        ChavesLivres(e, "KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA", "ID_CONDICAO_PAGAMENTO_COMPRA", 2);
    const std::vector<std::int64_t> propostas =
        ChavesLivres(e, "KORVA_MAT.COTACAO_COMPRA_FORNECEDOR", "ID_COTACAO_COMPRA_FORNECEDOR", 2);
    Executa(e, "INSERT INTO KORVA_MAT.COTACAO_COMPRA (ID_COTACAO_COMPRA, ANO_PROCESSO_COMPRA, NUMERO_PROCESSO_COMPRA) "
               "VALUES (:C, :A, :N)",
            {BindChave("C", cotacao), BindChave("A", ano), BindChave("N", processo)});
    const char* descricoes[] = {"28 DDL", "A VISTA"};
    for (size_t i = 0; i < 2; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.CONDICAO_PAGAMENTO_COMPRA (ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO) "
                   "VALUES (:C, :D)",
                {BindChave("C", condicoes[i]), BindTexto("D", descricoes[i])});
    // 9002 won at 28 days; 9003 offered cash.
    const int fornecedores[] = {9002, 9003};
    // Proposal, supplier and condition share the index, and only index 0 is marked as winner.
    // Order oc52 gets no instalment rows, so its 28 days can be reached only from its process
    // through this winning proposal.
    for (size_t i = 0; i < 2; ++i)
        Executa(e, "INSERT INTO KORVA_MAT.COTACAO_COMPRA_FORNECEDOR (ID_COTACAO_COMPRA_FORNECEDOR, ID_COTACAO_COMPRA, "
                   "CODIGO_FORNECEDOR, VENCEDORA, ID_CONDICAO_PAGAMENTO_COMPRA) VALUES (:I, :C, :F, :V, :P)",
                {BindChave("I", propostas[i]), BindChave("C", cotacao), BindChave("F", fornecedores[i]),
                 BindChave("V", i == 0 ? 1 : 0), BindChave("P", condicoes[i])});

    // Consecutive numbers from a maximum read once: if the year's highest is 7, these are 8, 9 and
    // 10.
    const std::int64_t oc51 = primeiro, oc52 = primeiro + 1, oc40 = primeiro + 2;
    OrdemDemo(e, ano, oc51, "OC-2024-0051", 9001, hoje - 20, 1450.00, db::Value());
    ItemOrdemDemo(e, ano, oc51, 1, saco, 1000, 400, 0.85, 850.00);
    // None of the salt has arrived. 500 x 1.20 = 600.00, which with the bags' 850.00 makes the
    // header's 1450.00.
    ItemOrdemDemo(e, ano, oc51, 2, sal, 500, 0, 1.20, 600.00);
    // Instalment 1 falls due at 28 x 1 = 28 days and instalment 2 at 28 x 2 = 56.
    for (int parcela : {1, 2})
        Executa(e, "INSERT INTO KORVA_MAT.ORDEM_COMPRA_FORMA_PAGAMENTO (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
                   "PARCELA, DIAS) VALUES (:A, :N, :P, :D)",
                {BindChave("A", ano), BindChave("N", oc51), BindChave("P", parcela), BindChave("D", 28 * parcela)});
    // The only order given a process, so the only one whose process columns are filled.
    OrdemDemo(e, ano, oc52, "OC-2024-0052", 9002, hoje - 15, 345.00, db::Value(processo));
    ItemOrdemDemo(e, ano, oc52, 1, sal, 300, 100, 1.15, 345.00);
    OrdemDemo(e, ano, oc40, "OC-2024-0040", 9001, hoje - 40, 160.00, db::Value());
    // Received equals ordered, so nothing is left to deliver.
    ItemOrdemDemo(e, ano, oc40, 1, saco, 200, 200, 0.80, 160.00);
}

}  // namespace demo
