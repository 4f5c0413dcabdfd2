// What the order list needs of the demo, added by SQL after every draw so the rows the
// seed gave stay as they were: the session user's order rights, the manager who confirms
// overdue customers,
// the cancellation reasons, the agents' minimum orders, the order header's entry data on
// every drawn order, and, for each of the first three companies, today's orders in the
// situations the load lists do not give (pending, incomplete, approved, in expedition,
// rejected, cancelled), copied from the company's newest order and kept out of the
// load-list building (none of them is approved with every item expedited); and the
// links a new order's header is entered with.
#include <string>

#include "database/demo/DemoCadastros.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

using FT = db::FieldType;

struct Caso {
    const char* situacao;
    int fechado;
    const char* como;  // "" as the template, "pouco": below the minimum, "parcial": some weight expedited
};

}  // namespace

void Pedidos(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    const std::int64_t funcionario = Chave64(Escalar(e, "SELECT NVL(MAX(CODIGO_FUNCIONARIO), 0) FROM KORVA_RH.FUNCIONARIO"));
    // The session's database user sees, cancels and hands over every order of the list; it
    // keeps the load-list building's own right (ALTERAR_PEDIDOS) as it was.
    Executa(e, "UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0, "
               "ALTERA_PEDIDO_APROVADO = 1, CANCELAR_PEDIDO = 1, VISUALIZAR_REGIOES = 1, "
               "PERMITE_GERAR_ROM_TELA_PEDIDO = 1, PERMITE_LIBERAR_PRECO_VENDA = 1 WHERE USERNAME = '" +
                   std::string(kUsuarioVendas) + "'");
    Executa(e, "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CODIGO_EMPRESA, "
               "PERMITE_CLIENTE_DEV_ROMANEIO) VALUES (" + N(funcionario + 2) + ", 'MARCOS GERENTE COMERCIAL', "
               "'GERENTE_VENDAS', 1, 1)");
    const char* const motivos[] = {"CANCELAMENTO AUTOMATICO", "DESISTENCIA DO CLIENTE", "PRECO NAO APROVADO",
                                   "FALTA DE PRODUTO", "PEDIDO DUPLICADO"};
    for (int i = 0; i < 5; ++i)
        Executa(e, "INSERT INTO KORVA_VEN.MOTIVO_CANCELAMENTO (SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO) VALUES (" +
                       std::to_string(i + 1) + ", '" + motivos[i] + "')");
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA_REPRES (CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, PEDIDO_MINIMO) "
               "SELECT R.CODIGO_REPRESENTANTE, E.ID_ESPECIE_COBRANCA, 500 FROM KORVA_FIN.REPRESENTANTE R, "
               "KORVA_FIN.ESPECIE_COBRANCA E");
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET GERAR_ROMANEIO_PEDIDO = 1");
    // Load lists are built by sales region (the demo's orders have no sales team).
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R'");
    // Company 1 controls credit and its sales user may ask for a customer's new limit.
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET ATIVAR_CONTROLE_ANALI_CREDITO = 1 WHERE CODIGO_EMPRESA = 1");
    Executa(e, "INSERT INTO KORVA_VEN.PERMISSAO_ANALISE_CREDITO (CODIGO_EMPRESA, USUARIO, SOLICITAR_CREDITO) VALUES (1, '" +
                   std::string(kUsuarioVendas) + "', 1)");
    // The frigorífico cuts what it cannot supply and keeps it for the customer's next order.
    Executa(e, "UPDATE KORVA_VEN.PARAMETROS SET CORTE_AUTOMATICO_PEDIDO = 1 WHERE CODIGO_EMPRESA = 1");
    // Entities carry the code users know them by (the list shows agent and customer by it).
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE SET CODIGO_ENTIDADE = ID_ENTIDADE WHERE CODIGO_ENTIDADE IS NULL");
    // The drawn orders were typed, closed and looked up before they went into load lists.
    Executa(e, "UPDATE KORVA_VEN.PEDIDO SET DATA_EMISSAO = NVL(DATA_EMISSAO, DATA_PEDIDO), FECHADO = 1, "
               "SITUACAO_SINTEGRA = 'H', USUARIO_DIGITACAO = '" + std::string(kUsuarioVendas) + "', "
               "USUARIO_CRIACAO = '" + std::string(kUsuarioVendas) + "', "
               "DATA_CRIACAO = NVL(DATA_EMISSAO, DATA_PEDIDO) + 8 / 24, "
               "SEQUENCIAL_REGIAO_VENDA = NVL(SEQUENCIAL_REGIAO_VENDA, MOD(CODIGO_CLIENTE, 5) + 1)");
    Executa(e, "UPDATE KORVA_VEN.PEDIDO SET DATA_CANCELAMENTO = DATA_EMISSAO + 1, SEQUENCIAL_MOTIVO_CANCELAMENTO = 2, "
               "USUARIO_CANCELAMENTO = '" + std::string(kUsuarioVendas) + "' WHERE SITUACAO = 'C'");

    // What a new order's header is entered with: every agent sells under "VENDA" (its
    // default) and "VENDA COM PESAGEM"; two price tables, the retail one open to any
    // condition and the wholesale one to 14 and 30 days; every condition has its
    // instalments (30 days in two).
    Executa(e, "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
               "CODIGO_REPRESENTANTE, PADRAO) SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO, R.CODIGO_REPRESENTANTE, "
               "DECODE(C.SEQUENCIAL_CATEGORIA_PEDIDO, 1, 1, 0) FROM KORVA_VEN.CATEGORIA_PEDIDO C, "
               "KORVA_FIN.REPRESENTANTE R WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO IN (1, 2)");
    Executa(e, "INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO, "
               "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (1, 'TABELA VAREJO', 1, 'UN', 'I', 0)");
    Executa(e, "INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, CODIGO_EMPRESA, TIPO_PRECO, "
               "TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) VALUES (2, 'TABELA ATACADO', 1, 'CA', 'I', 0)");
    Executa(e, "INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO) "
               "SELECT 2, SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.CONDICAO_PAGAMENTO "
               "WHERE CODIGO_CONDICAO_PAGAMENTO IN ('14', '30')");
    Executa(e, "INSERT INTO KORVA_VEN.TABELA_PRECO_REPRESENTANTE (CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO) "
               "SELECT R.CODIGO_REPRESENTANTE, T.SEQUENCIAL_TABELA_PRECO FROM KORVA_FIN.REPRESENTANTE R, "
               "KORVA_VEN.TABELA_PRECO T");
    // The agents (not the marchants, whose links are their own) serve the customers of
    // their drawn orders.
    Executa(e, "INSERT INTO KORVA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE) "
               "SELECT DISTINCT P.CODIGO_CLIENTE, P.CODIGO_REPRESENTANTE FROM KORVA_VEN.PEDIDO P, "
               "KORVA_FIN.REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE "
               "AND NVL(R.ID_TIPO_COMISSAO, 0) <> 2 AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CLIENTE_REPRESENTANTE X "
               "WHERE X.CODIGO_CLIENTE = P.CODIGO_CLIENTE AND X.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE)");
    Executa(e, "INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) "
               "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, 1, TO_NUMBER(CODIGO_CONDICAO_PAGAMENTO) "
               "FROM KORVA_VEN.CONDICAO_PAGAMENTO");
    Executa(e, "INSERT INTO KORVA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, PARCELA, DIAS) "
               "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, 2, 15 FROM KORVA_VEN.CONDICAO_PAGAMENTO "
               "WHERE CODIGO_CONDICAO_PAGAMENTO = '30'");

    // What the save of a header checks: the postal codes that lead to the customers' towns
    // and their IBGE codes (the entity's and the customer's own, DemoCadastros.cpp), the sales
    // region a customer's new order takes, the legal persons the tax authority is asked
    // about, the agents of each region and each region's sales sector.
    CadastraCeps(e);
    Executa(e, "UPDATE KORVA_VEN.ENTIDADE SET CEP = (SELECT MIN(C.CEP) FROM KORVA_VEN.CLIENTE C WHERE C.ID_ENTIDADE = "
               "ENTIDADE.ID_ENTIDADE) WHERE CEP IS NULL AND EXISTS (SELECT 1 FROM KORVA_VEN.CLIENTE C WHERE "
               "C.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE)");
    Executa(e, "UPDATE KORVA_VEN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = MOD(CODIGO_CLIENTE, 5) + 1, "
               "TIPO_PESSOA = NVL(TIPO_PESSOA, CASE WHEN LENGTH(KORVA.SO_NUMERO(CGC)) = 14 THEN 'J' ELSE 'F' END)");
    Executa(e, "INSERT INTO KORVA_FIN.REGIAO_REPRESENTANTE (CODIGO_REGIAO_VENDA, CODIGO_REPRESENTANTE) "
               "SELECT G.CODIGO_REGIAO_VENDA, R.CODIGO_REPRESENTANTE FROM KORVA_FIN.REGIAO_VENDA G, "
               "KORVA_FIN.REPRESENTANTE R");
    Executa(e, "UPDATE KORVA_FIN.REGIAO_VENDA SET SEQUENCIAL_SETOR_VENDA = 10 + MOD(CODIGO_REGIAO_VENDA, 2)");
    // The clerks may work in every region; the agents sell by the order ("V") as a rule.
    Executa(e, "INSERT INTO KORVA_FIN.REGIAO_USUARIO (CODIGO_REGIAO_VENDA, USUARIO) SELECT G.CODIGO_REGIAO_VENDA, "
               "F.USERNAME FROM KORVA_FIN.REGIAO_VENDA G, KORVA_RH.FUNCIONARIO F WHERE F.USERNAME IS NOT NULL");
    Executa(e, "UPDATE KORVA_FIN.REPRESENTANTE SET VENDA_PADRAO = 'V', TIPO_AGENTE = 'V'");
    // The agents may grant a promotional discount on their orders (typed on the discount page).
    Executa(e, "UPDATE KORVA_FIN.REPRESENTANTE SET DESCONTO_PROMOCIONAL = 1");
    // Delivery, export and remittance: an export category and a category that sends a
    // remittance note on a third party's account, the ports of origin, and a second
    // delivery place of each customer with a postal code (its branch across town).
    const std::int64_t categoria = Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_CATEGORIA_PEDIDO), 0) FROM "
                                               "KORVA_VEN.CATEGORIA_PEDIDO"));
    Executa(e, "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, SUB_OPERACAO, "
               "VENDA_EXPORTACAO_INDIRETA, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (" + N(categoria + 1) + ", 'VENDA EXPORTACAO', 1, "
               "'EXP', 1, 1)");
    Executa(e, "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA, "
               "GERAR_NOTA_REMESSA, CONSULTA_SIT_CLIENTE_SEFAZ) VALUES (" + N(categoria + 2) + ", 'VENDA CONTA E ORDEM', "
               "1, 1, 0)");
    Executa(e, "INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO, "
               "CODIGO_REPRESENTANTE, PADRAO) SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO, R.CODIGO_REPRESENTANTE, 0 FROM "
               "KORVA_VEN.CATEGORIA_PEDIDO C, KORVA_FIN.REPRESENTANTE R WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO IN (" +
                   N(categoria + 1) + ", " + N(categoria + 2) + ")");
    Executa(e, "INSERT INTO KORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (1, 'PORTO DE SANTOS', 'SP')");
    Executa(e, "INSERT INTO KORVA_VEN.PORTO (SEQUENCIAL_PORTO, DESCRICAO, UF) VALUES (2, 'PORTO DE PARANAGUA', 'PR')");
    Executa(e, "INSERT INTO KORVA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, ENDERECO, NUMERO, "
               "BAIRRO, CEP, CIDADE, UF) SELECT CODIGO_CLIENTE, CODIGO_CLIENTE, 'AV. DAS INDUSTRIAS', "
               "TO_CHAR(100 + CODIGO_CLIENTE), 'DISTRITO INDUSTRIAL', CEP, CIDADE, UF FROM KORVA_VEN.CLIENTE "
               "WHERE CEP IS NOT NULL");

    const Caso casos[] = {{"E", 1, ""},  {"E", 1, "pouco"}, {"A", 0, ""}, {"A", 1, ""},
                          {"A", 1, "parcial"}, {"R", 1, ""}, {"C", 1, ""}};
    std::int64_t pedido = Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_PEDIDO), 0) FROM KORVA_VEN.PEDIDO"));
    std::int64_t item = Chave64(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_ITEM_PEDIDO), 0) FROM KORVA_VEN.ITEM_PEDIDO"));
    for (int empresa = 1; empresa <= 3; ++empresa) {
        const db::Value modelo =
            Escalar(e, "SELECT MAX(SEQUENCIAL_PEDIDO) FROM KORVA_VEN.PEDIDO WHERE CODIGO_EMPRESA = " +
                           std::to_string(empresa) + " AND SITUACAO <> 'C'");
        if (modelo.IsNull()) continue;
        const std::string m = N(Chave64(modelo));
        int hora = 0;
        for (const Caso& c : casos) {
            const std::string p = N(++pedido);
            db::Binds b{{"D", FT::DateTime, db::ParamDir::In, db::Value(hoje + (8 + hora++) / 24.0)}};
            Executa(e,
                    "INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
                    "CODIGO_REPRESENTANTE, ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, "
                    "SITUACAO, FECHADO, SITUACAO_SINTEGRA, REENTREGA, EXPEDIDO, DATA_PEDIDO, DATA_EMISSAO, DATA_ENTREGA, "
                    "USUARIO_DIGITACAO, USUARIO_CRIACAO, DATA_CRIACAO, OBSERVACAO_NOTA, DATA_CANCELAMENTO, "
                    "SEQUENCIAL_MOTIVO_CANCELAMENTO, USUARIO_CANCELAMENTO) "
                    "SELECT " + p + ", " + p + ", CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
                    "ID_ESPECIE_COBRANCA, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_REGIAO_VENDA, '" + c.situacao + "', " +
                        std::to_string(c.fechado) + ", 'H', 0, 0, TRUNC(:D), TRUNC(:D), TRUNC(:D) + 2, USUARIO_DIGITACAO, "
                    "USUARIO_DIGITACAO, :D, OBSERVACAO_NOTA, " +
                        (std::string(c.situacao) == "C" ? "TRUNC(:D), 3, USUARIO_DIGITACAO" : "NULL, NULL, NULL") +
                        " FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + m,
                    b);
            const std::string como = c.como;
            const double primeiro = item + 1;
            const double n = Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + m));
            Executa(e, "INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
                       "QUANTIDADE, QUANTIDADE_FATURAR, QUANTIDADE_EXPEDIDO, PESO, VALOR_UNITARIO, EXPEDIDO, "
                       "QUANTIDADE_ORIGINAL, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, SITUACAO) "
                       "SELECT " + N(item) + " + (SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO X WHERE X.SEQUENCIAL_PEDIDO = "
                       "I.SEQUENCIAL_PEDIDO AND X.SEQUENCIAL_ITEM_PEDIDO <= I.SEQUENCIAL_ITEM_PEDIDO), " + p +
                       ", SEQUENCIAL_PRODUTO, " + (como == "pouco" ? "1, 1" : "QUANTIDADE, QUANTIDADE") +
                       ", 0, PESO, " + (como == "pouco" ? "1" : "VALOR_UNITARIO") +
                       ", 0, QUANTIDADE, MODO_EMBARQUE, TIPO_UNIDADE_MEDIDA, 'A' "
                       "FROM KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = " + m);
            item += n;
            // Half of the first item weighed at the expedition: the order is being expedited.
            if (como == "parcial")
                Executa(e, "UPDATE KORVA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = ROUND(QUANTIDADE / 2, 3) "
                           "WHERE SEQUENCIAL_ITEM_PEDIDO = " + N(primeiro));
        }
    }
    // The drawn orders took their keys by hand: a new order's key comes after them.
    const double maior = Numero(Escalar(e, "SELECT NVL(MAX(SEQUENCIAL_PEDIDO), 0) FROM KORVA_VEN.PEDIDO"));
    while (Numero(Escalar(e, "SELECT KORVA_VEN.SQ_PEDIDO.NEXTVAL FROM DUAL")) < maior) {
    }
    // The sales clerk may reopen a closed order; the sales manager sees and changes every
    // order, reopens closed ones and releases those the taxpayer consultation left
    // unconsulted, confirming with the password "gerente1".
    Executa(e, "UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_REABRIR_PEDIDO = 1 WHERE USERNAME = '" +
                   std::string(kUsuarioVendas) + "'");
    Executa(e, "UPDATE KORVA_RH.FUNCIONARIO SET VISUALIZAR_PEDIDOS = 1, VISUALIZA_PEDIDOS_USUARIO = 0, "
               "ALTERA_PEDIDO_APROVADO = 1, VISUALIZAR_REGIOES = 1, ALTERAR_PEDIDOS = 1, PERMITE_REABRIR_PEDIDO = 1, "
               "LIBERA_PEDIDO_SEM_SINTEGRA = 1 WHERE USERNAME = 'GERENTE_VENDAS'");
    Executa(e, "INSERT INTO KORVA.USUARIO_BANCO (USERNAME, SENHA_HASH) VALUES ('GERENTE_VENDAS', "
               "'pbkdf2-sha256$10000$6b6f7276612d64656d6f2d76656e6461$"
               "7dd6e066da82d530d0c2f886b070826ab303bc1013cae966cc57e1f2078c38bc')");
}

}  // namespace demo
