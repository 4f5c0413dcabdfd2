// The chart of accounts the titles are booked to, by SQL after every draw (no draw): the
// freight commitments (paid on sales, received within and across the state), the cost
// objects (one inactive), the ledger accounts of the frigorífico (1) and of the agribusiness
// company (3) for the commitments with the cost objects each allows (none, one or two), the
// agribusiness company asking a cost object on every title and taking its freight titles
// to the freight accounts. Then what the receivable title editor reads: the installation's
// fine as a percentage of the value, Sicoob collecting through Banco do Brasil with its
// collection account kept beside BB's, and the titles of the pending note a load list left.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"

namespace demo {

void PlanoContas(db::Engine& e) {
    const struct {
        int codigo;
        const char* descricao;
        int grupo;
    } empenhos[] = {
        {2101, "FRETES SOBRE VENDAS", 3},
        {2102, "RECEITA DE FRETES DENTRO DO ESTADO", 1},
        {2103, "RECEITA DE FRETES FORA DO ESTADO", 1},
    };
    for (const auto& p : empenhos)
        Executa(e,
                "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO, "
                "TIPO_EMPENHO_FINANCEIRO) VALUES (:C, :D, :G, 1, 1)",
                {BindNumero("C", p.codigo), BindTexto("D", p.descricao), BindNumero("G", p.grupo)});

    // Codes the controller typed; none is drawn elsewhere.
    const struct {
        int codigo;
        const char* descricao;
        int ativo;
    } objetos[] = {
        {11, "EXPEDICAO", 1}, {12, "COMERCIAL", 1}, {13, "ADMINISTRATIVO", 1},
        {14, "FROTA PROPRIA", 1}, {15, "ABATE - LINHA ANTIGA", 0},
    };
    for (const auto& o : objetos)
        Executa(e, "INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (:C, :D, :A)",
                {BindNumero("C", o.codigo), BindTexto("D", o.descricao), BindNumero("A", o.ativo)});

    // A commitment's ledger account carries its code (the unified chart); sales take the
    // commercial cost object, freight paid the dispatch or the own fleet, rents none.
    const struct {
        int empresa, conta;
        const char* descricao;
        std::vector<int> objetos;
    } contas[] = {
        {1, 1001, "VENDA DE PRODUTOS", {12}},
        {1, 1002, "ALUGUEIS RECEBIDOS", {}},
        {1, 1003, "FRETES PAGOS", {11, 14}},
        {1, 2101, "FRETES SOBRE VENDAS", {11}},
        {3, 1001, "VENDA DE PRODUTOS", {12}},
        {3, 1003, "FRETES PAGOS", {11, 14}},
        {3, 2101, "FRETES SOBRE VENDAS", {11}},
        {3, 2102, "RECEITA DE FRETES DENTRO DO ESTADO", {11}},
        {3, 2103, "RECEITA DE FRETES FORA DO ESTADO", {11}},
    };
    const std::vector<std::int64_t> chaves =
        ChavesLivres(e, "KORVA_FIS.CONTA_CONTABIL", "CODIGO_CONTA_CONTABIL", std::size(contas));
    for (size_t k = 0; k < std::size(contas); ++k) {
        const auto& c = contas[k];
        Executa(e,
                "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, "
                "POSSUI_CENTRO_CUSTO) VALUES (:K, :E, :C, :D, 0)",
                {BindChave("K", chaves[k]), BindNumero("E", c.empresa), BindNumero("C", c.conta),
                 BindTexto("D", c.descricao)});
        for (int o : c.objetos)
            Executa(e,
                    "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) "
                    "VALUES (:K, :O)",
                    {BindChave("K", chaves[k]), BindNumero("O", o)});
    }

    Executa(e, "UPDATE KORVA_FIN.PARAMETROS SET OBRIGATORIO_OBJETO_CUSTO = 1 WHERE CODIGO_EMPRESA = 3");
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET EMPENHO_RECEBER_DE_FRETE = 2102, EMPENHO_RECEBER_FE_FRETE = 2103, "
               "OBJETO_CUSTO_RECEBER_FRETE = 11 WHERE CODIGO_EMPRESA = 3");
}

void EditorTitulos(db::Engine& e) {
    // The collection species' fines (2) are a percentage of the title's value.
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET CALCULO_MULTA = 'METODO_C'");
    // Sicoob collects through Banco do Brasil: its collection account, at the cooperative's
    // agency, names BB's account 901 as the one that takes its titles.
    Executa(e, "UPDATE KORVA_FIN.BANCO SET BANCO_CORRESPONDENTE = 1 WHERE CODIGO_BANCO = 756");
    // Its digit by modulo 11 from the right (55012: 62 -> 4), as the cooperative's accounts.
    const std::int64_t conta = ChavesLivres(e, "KORVA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", 1)[0];
    Executa(e,
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
            "SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA, ATIVA, SEQ_CONTA_CORRESPONDENTE) "
            "SELECT :K, 756, '55012', :D, A.SEQUENCIAL_AGENCIA, 'COBRANCA SICOOB', 1, 'S', 901 "
            "FROM KORVA_FIN.AGENCIA A WHERE A.CODIGO_BANCO = 756 AND A.CODIGO_AGENCIA = '4327'",
            {BindChave("K", conta), BindTexto("D", DigitoBancoBrasil("55012"))});

    // The pending note a load list's invoicing generated again and left to print gets its
    // order's titles: its total in two, the odd cent on the second, due in 28 and 56 days.
    const std::int64_t nota = Chave64(Escalar(
        e, "SELECT MIN(N.SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SITUACAO = 'G' AND N.ORIGEM = 'A' "
           "AND N.SEQUENCIAL_ROMANEIO IS NOT NULL AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
           "WHERE R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO)"));
    if (nota == 0) return;
    std::int64_t centavos = 0, numero = 0;
    double emissao = 0;
    {
        db::Binds b{BindChave("N", nota)};
        db::ExecResult r = e.Execute(
            "SELECT VALOR_TOTAL, NOTA_SAIDA, DATA_EMISSAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N", b);
        if (!r.rows || !r.rows->Next()) return;
        centavos = std::llround(Numero(r.rows->Get(0)) * 100);
        numero = Chave64(r.rows->Get(1));
        emissao = Numero(r.rows->Get(2));
    }
    const std::int64_t parcelas[] = {centavos / 2, centavos - centavos / 2};
    // Title keys below the largest, so the invoice run and the editor draw the sequence as
    // before; the links take theirs from their sequence, as the editor's do.
    const std::vector<std::int64_t> titulos =
        ChavesLivres(e, "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", std::size(parcelas));
    for (size_t p = 0; p < std::size(parcelas); ++p) {
        const double vencimento = std::floor(emissao) + 28.0 * double(p + 1);
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, USUARIO_CRIACAO, DATA_CRIACAO, SITUACAO) "
                "SELECT :T, :NUM, CODIGO_EMPRESA, CODIGO_EMPRESA, CODIGO_CLIENTE, 1001, 1, 'F', 0, 'A', :V, "
                "DATA_EMISSAO, :VE, :VE, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, 'DEMO', DATA_EMISSAO, 'A' "
                "FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {BindChave("T", titulos[p]), BindTexto("NUM", std::to_string(numero) + "-" + std::to_string(p + 1)),
                 BindNumero("V", double(parcelas[p]) / 100), BindData("VE", vencimento), BindChave("N", nota)});
        Executa(e,
                "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO, "
                "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT "
                "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, :T, "
                "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :N",
                {BindChave("T", titulos[p]), BindChave("N", nota)});
    }
}

}  // namespace demo
