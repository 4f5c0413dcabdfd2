// Receivable titles for the title editor, added by SQL after the invoice run (no draw of
// its own): the revenue, non-operating and expense accounts with their groups, the title
// species, an account at each of banks 1, 237 and 341, the finance parameters (company 1
// approves its manual titles), the invoiced titles completed as the editor reads them
// (origin, account, species, issue date, load list), and company 1's manual titles in each
// approval situation, a forecast, one partly received and one in a bordereau.
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

namespace demo {

namespace {

using FT = db::FieldType;

std::string N(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

void Titulos(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    Executa(e, "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')");
    Executa(e, "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, "
               "'NAO OPERACIONAIS', 'I')");
    Executa(e, "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (3, 'DESPESAS', 'D')");
    Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (1001, "
               "'VENDA DE PRODUTOS', 1)");
    Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (1002, "
               "'ALUGUEIS RECEBIDOS', 2)");
    Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (1003, "
               "'FRETES PAGOS', 3)");
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, "
               "'DM', 'DUPLICATA MERCANTIL')");
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, "
               "'NP', 'NOTA PROMISSORIA')");
    const struct {
        int codigo;
        const char* nome;
        int conta;
        const char* numero;
        const char* digito;
    } bancos[] = {{1, "BANCO DO BRASIL S.A.", 901, "12345", "6"},
                  {237, "BANCO BRADESCO S.A.", 902, "67890", "1"},
                  {341, "ITAU UNIBANCO S.A.", 903, "24680", "3"}};
    for (const auto& b : bancos) {
        db::Binds binds{{"C", FT::Float, db::ParamDir::In, db::Value(std::int64_t(b.codigo))},
                        {"N", FT::String, db::ParamDir::In, db::Value(std::string(b.nome))}};
        Executa(e,
                "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT :C, :N FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :C)",
                binds);
        Executa(e, "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
                   "NOME) VALUES (" + std::to_string(b.conta) + ", " + std::to_string(b.codigo) + ", '" + b.numero +
                   "', '" + b.digito + "', 'COBRANCA " + b.nome + "')");
    }
    Executa(e, "INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_OBJETO_CUSTO, OBRIG_APROV_RECEBER_MANUAIS) "
               "SELECT CODIGO_EMPRESA, 0, CASE WHEN CODIGO_EMPRESA = 1 THEN 1 ELSE 0 END FROM KORVA_FIS.EMPRESA");
    Executa(e, "UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1");

    // The invoice run's titles, as the invoiced notes leave them.
    Executa(e, "UPDATE KORVA_FIN.TITULO_RECEBER T SET ORIGEM = 'F', MANUAL = 0, CODIGO_EMPENHO = 1001, "
               "SEQUENCIAL_ESPECIE_TITULO = 1, CODIGO_EMPRESA_LOCAL = NVL(T.CODIGO_EMPRESA_LOCAL, T.CODIGO_EMPRESA), "
               "DATA_VENCIMENTO_ORIGINAL = NVL(T.DATA_VENCIMENTO_ORIGINAL, T.DATA_VENCIMENTO), "
               "SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(R.SEQUENCIAL_NOTA_SAIDA) FROM "
               "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER), "
               "DATA_EMISSAO = (SELECT TRUNC(MIN(NS.DATA_SAIDA)) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
               "KORVA_MAT.NOTA_SAIDA NS WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND "
               "NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA), "
               "SEQUENCIAL_ROMANEIO = (SELECT MIN(NS.SEQUENCIAL_ROMANEIO) FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER "
               "R, KORVA_MAT.NOTA_SAIDA NS WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND "
               "NS.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA) "
               "WHERE T.ORIGEM IS NULL");

    // The first invoiced note of company 1 with a load list gets its title, due in 28 days.
    const db::Value nota = Escalar(e, "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE "
                                      "CODIGO_EMPRESA = 1 AND SEQUENCIAL_ROMANEIO IS NOT NULL");
    if (!nota.IsNull()) {
        const std::string ns = N(Numero(nota));
        const std::string chave = N(Numero(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL")));
        Executa(e, "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                   "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                   "VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIAL_ROMANEIO, CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO_BANCO, "
                   "USUARIO_CRIACAO, DATA_CRIACAO, SITUACAO) "
                   "SELECT " + chave + ", NS.NOTA_SAIDA || '-1', 1, 1, P.CODIGO_CLIENTE, 1001, 1, 'F', 0, "
                   "NVL(NS.VALOR_TOTAL, 0), TRUNC(NS.DATA_SAIDA), TRUNC(NS.DATA_SAIDA) + 28, "
                   "TRUNC(NS.DATA_SAIDA) + 28, NS.SEQUENCIAL_NOTA_SAIDA, NS.SEQUENCIAL_ROMANEIO, 1, 901, '.', 'DEMO', "
                   "NS.DATA_SAIDA, 'A' FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P "
                   "WHERE NS.SEQUENCIAL_NOTA_SAIDA = " + ns + " AND P.SEQUENCIAL_PEDIDO(+) = NS.SEQUENCIAL_PEDIDO");
        Executa(e, "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO, "
                   "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT "
                   "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, " + chave + ", SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + ns);
    }

    // Company 1's manual titles, of its first customer, one per situation.
    const db::Value cliente = Escalar(e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE");
    if (cliente.IsNull()) return;
    Executa(e, "INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, DATA, DESCRICAO) VALUES (1, 1, "
               "TRUNC(SYSDATE), 'BORDERO COBRANCA SIMPLES')");
    const struct {
        const char* numero;
        const char* origem;
        const char* situacao;
        double valor;
        int diasEmissao, diasVencimento, empenho, bordero;
    } manuais[] = {
        {"AV-0001", "D", "P", 1250.00, 0, 30, 1002, 0}, {"AV-0002", "D", "N", 840.50, -2, 28, 1002, 0},
        {"AV-0003", "D", "A", 3100.00, -10, 20, 1001, 1}, {"AV-0004", "D", "R", 99.90, -5, 25, 1002, 0},
        {"PR-0001", "P", "A", 15000.00, 0, 60, 1001, 0},
    };
    for (const auto& m : manuais) {
        const std::string chave = N(Numero(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL")));
        db::Binds binds{{"EM", FT::DateTime, db::ParamDir::In, db::Value(hoje + m.diasEmissao)},
                        {"VE", FT::DateTime, db::ParamDir::In, db::Value(hoje + m.diasVencimento)}};
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO, "
                "SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_BORDERO, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO, "
                "USUARIO_APROVACAO, DATA_APROVACAO, SITUACAO) VALUES (" + chave + ", '" + m.numero + "', 1, 1, " +
                    N(Numero(cliente)) + ", " + std::to_string(m.empenho) + ", 2, '" + m.origem + "', " +
                    (std::string(m.origem) == "D" ? "1" : "0") + ", '" + m.situacao + "', " +
                    core::DecimalText(m.valor) + ", :EM, :VE, :VE, 237, 902, " +
                    (m.bordero ? std::to_string(m.bordero) : std::string("NULL")) +
                    ", '.', 'DEMO', :EM, " + (std::string(m.situacao) == "A" || std::string(m.situacao) == "R"
                                                  ? "'APROVADOR', :EM"
                                                  : "NULL, NULL") +
                    ", 'A')",
                binds);
        // The approved forecast was partly received.
        if (std::string(m.numero) == "PR-0001")
            Executa(e,
                    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (ID_RECEBIMENTO_TITULO_RECEBER, "
                    "SEQUENCIAL_TITULO_RECEBER, DATA_RECEBIMENTO, VALOR) SELECT NVL(MAX(ID_RECEBIMENTO_TITULO_RECEBER), "
                    "0) + 1, " + chave + ", :EM, 5000 FROM KORVA_FIN.RECEBIMENTO_TITULO_RECEBER",
                    binds);
    }
}

}  // namespace demo
