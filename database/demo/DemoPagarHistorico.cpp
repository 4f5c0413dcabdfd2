// What happened to some of the demo's payable titles, in company 2 so that company 1's titles
// keep their order: HP-0001 (1.500,00) paid 600,00 by a conciliated cheque, 200,00 by a TED
// reversed five days later, a write-off of 100,00 waiting for approval and a cancelled
// settlement; the advance AD-0001 (800,00) paid 300,00 of it and keeps 500,00; and two dollar
// titles (300,00 and 200,00) converted into CV-0001 in reais at the last dollar quote.
#include <cstdint>
#include <string>
#include <vector>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

std::int64_t Proximo(db::Engine& e, const std::string& sequencia) {
    return Chave64(Escalar(e, "SELECT " + sequencia + ".NEXTVAL FROM DUAL"));
}

// A title of company 2 of the first supplier, species DUP, pending approval, keyed from the
// titles' sequence.
std::int64_t Titulo(db::Engine& e, std::int64_t fornecedor, const std::string& numero, double valor, int indice,
                    const std::string& origem, double emissao, double vencimento) {
    const std::int64_t chave = Proximo(e, "KORVA_FIN.SQ_TITULO_PAGAR");
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_FORNECEDOR, DATA_EMISSAO, "
            "DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, MODALIDADE_PAGAMENTO, TIPO_DESCONTO, "
            "MULTA, MORA_DIARIA, ABATIMENTO, DESCONTO, DESCONTO_DIARIO, VALOR_JUROS, JUROS_MULTA, JUROS_MORA, DESPESAS, "
            "TAXA_BOLETO, VALOR_DOCUMENTO, USUARIO_CRIACAO, SITUACAO_APROVACAO, DATA_CRIACAO) VALUES (:T, 2, 2, :NUM, "
            ":NUM, 11, :O, :F, :E, :V, :V, :VAL, :I, '00', 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'KORVA', 'N', :E)",
            {BindChave("T", chave), BindTexto("NUM", numero), BindTexto("O", origem),
             BindChave("F", fornecedor), BindData("E", emissao), BindData("V", vencimento), BindNumero("VAL", valor),
             BindNumero("I", indice)});
    return chave;
}

std::int64_t Movimento(db::Engine& e, std::int64_t conta, double dia, const char* especie, const char* documento,
                       double valor, bool conciliado) {
    const std::int64_t chave = Proximo(e, "KORVA_FIN.SQ_MOVIMENTO_BANCARIO");
    Executa(e,
            "INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
            "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, VALOR, ORIGEM, CODIGO_EMPRESA, DATA_CONCILIACAO) VALUES (:M, :C, :D, "
            ":ESP, :DOC, :VAL, 'P', 2, :DC)",
            {BindChave("M", chave), BindChave("C", conta), BindData("D", dia),
             BindTexto("ESP", especie), BindTexto("DOC", documento), BindNumero("VAL", valor),
             {"DC", db::FieldType::DateTime, db::ParamDir::In, conciliado ? db::Value(dia) : db::Value()}});
    return chave;
}

}  // namespace

void HistoricoPagar(db::Engine& e, core::TDateTime today) {
    const db::Value primeiro =
        Escalar(e, "SELECT MIN(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE IS NOT NULL");
    const db::Value banco = Escalar(e, "SELECT MIN(CODIGO_BANCO) FROM KORVA_FIN.BANCO");
    if (primeiro.IsNull() || banco.IsNull()) return;
    const std::int64_t fornecedor = Chave64(primeiro);
    const double hoje = core::DateOf(today);

    // Company 2's paying account.
    const std::int64_t agencia = ChavesLivres(e, "KORVA_FIN.AGENCIA", "SEQUENCIAL_AGENCIA", 1).front();
    Executa(e, "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) "
               "VALUES (:A, :B, '3064', 'AGENCIA CENTRO')",
            {BindChave("A", agencia), BindChave("B", Chave64(banco))});
    const std::int64_t conta = ChavesLivres(e, "KORVA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", 1).front();
    Executa(e, "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
               "SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA, ATIVA) VALUES (:C, :B, '20456', '7', :A, 'PAGAMENTOS FILIAL', 2, 'S')",
            {BindChave("C", conta), BindChave("B", Chave64(banco)), BindChave("A", agencia)});

    const std::int64_t titulo = Titulo(e, fornecedor, "HP-0001", 1500.00, 1, "D", hoje - 90, hoje - 60);
    const std::vector<std::int64_t> pagamentos =
        ChavesLivres(e, "KORVA_FIN.PAGAMENTO_TITULO", "ID_PAGAMENTO_TITULO", 1);
    const std::int64_t cheque = Movimento(e, conta, hoje - 60, "CH", "000457", 600.00, true);
    Executa(e,
            "INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (ID_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
            "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA_PAGAMENTO, VALOR, CODIGO_INDICE, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
            "ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, USUARIO, DATA_CRIACAO) VALUES (:P, :T, :M, :D, 600, 1, 1, 600, "
            "0, 0, 0, 0, 'KORVA', :D)",
            {BindNumero("P", double(pagamentos.front())), BindNumero("T", double(titulo)),
             BindNumero("M", double(cheque)), BindData("D", hoje - 60)});
    // A TED of 200,00 given back five days later.
    const std::int64_t ted = Movimento(e, conta, hoje - 55, "TED", "T-3391", 200.00, false);
    const std::int64_t volta = Movimento(e, conta, hoje - 50, "EST", "E-3391", -200.00, false);
    const std::int64_t estorno = Proximo(e, "KORVA_FIN.SQ_ESTORNO_PAGAMENTO");
    Executa(e,
            "INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, "
            "DATA, USUARIO_CRIACAO, DATA_CRIACAO) VALUES (:R, :M1, :M2, :D, 'SUPERVISOR', :D)",
            {BindNumero("R", double(estorno)), BindNumero("M1", double(ted)), BindNumero("M2", double(volta)),
             BindData("D", hoje - 50)});
    Executa(e,
            "INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO_TITULO, ID_ESTORNO_PAGAMENTO, "
            "SEQUENCIAL_TITULO_PAGAR, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
            "ACRESCIMO2, DESCONTO1, DESCONTO2, VALOR_COTACAO) VALUES (KORVA_FIN.SQ_ESTORNO_PAGAMENTO_TITULO.NEXTVAL, :R, "
            ":T, 1, 1, 200, 200, 0, 0, 0, 0, 1)",
            {BindNumero("R", double(estorno)), BindNumero("T", double(titulo))});
    Executa(e,
            "INSERT INTO KORVA_GER.PAGAMENTO_FATURA_WF (ID_PAGAMENTO_FATURA_WF, SEQUENCIAL_TITULO_PAGAR, "
            "CODIGO_TIPO_BAIXA, DATA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, "
            "OBSERVACAO, SITUACAO, USUARIO, DATA_CRIACAO) VALUES (KORVA_GER.SQ_PAGAMENTO_FATURA_WF.NEXTVAL, :T, 1, :D, "
            "100, 100, 0, 0, 0, 0, 'ACORDO COM O FORNECEDOR', 'P', 'KORVA', :D)",
            {BindNumero("T", double(titulo)), BindData("D", hoje - 45)});
    Executa(e,
            "INSERT INTO KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA (ID_HISTORICO_CANCELAMENTO, TIPO, ID_DOCUMENTO, DATA, "
            "USUARIO, VALOR, DATA_CRIACAO) VALUES (KORVA_FIN.SQ_HISTORICO_CANCELAMENTO_LIQ.NEXTVAL, 'P', :T, :D, "
            "'SUPERVISOR', 250, :C)",
            {BindNumero("T", double(titulo)), BindData("D", hoje - 70), BindData("C", hoje - 65)});

    // The advance: 800,00 to the supplier, 300,00 of it used against HP-0001.
    const std::int64_t adiantamento = Titulo(e, fornecedor, "AD-0001", 800.00, 1, "A", hoje - 100, hoje - 95);
    Executa(e,
            "INSERT INTO KORVA_FIN.ADIANTAMENTO_FORNECEDOR (ID_ADIANTAMENTO_FORNECEDOR, SEQUENCIAL_TITULO_PAGAR, "
            "VALOR_ADIANTAMENTO, DATA_CRIACAO) VALUES (:ID, :T, 800, :D)",
            {BindChave("ID", ChavesLivres(e, "KORVA_FIN.ADIANTAMENTO_FORNECEDOR", "ID_ADIANTAMENTO_FORNECEDOR", 1).front()),
             BindChave("T", adiantamento), BindData("D", hoje - 100)});
    Executa(e,
            "INSERT INTO KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO (ID_PAGAMENTO_TIT_ADIANT, SEQUENCIAL_TITULO_PAGAR, "
            "SEQUENCIAL_TITULO_ADIANTAMENTO, CODIGO_FORNECEDOR, VALOR_PAGO, DATA) VALUES "
            "(KORVA_FIN.SQ_PAGAMENTO_TIT_COM_ADIANT.NEXTVAL, :T, :A, :F, 300, :D)",
            {BindChave("T", titulo), BindChave("A", adiantamento), BindChave("F", fornecedor),
             BindData("D", hoje - 58)});

    // Two dollar titles converted into one in reais at the last quote of the dollar.
    const db::Value reais = Escalar(e, "SELECT ROUND(500 * VALOR, 2) FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 "
                                       "AND DATA = (SELECT MAX(DATA) FROM KORVA_FIN.COTACAO_INDICE "
                                       "WHERE CODIGO_INDICE = 2 AND DATA <= :D)",
                                    {BindData("D", hoje)});
    if (reais.IsNull()) return;
    const std::int64_t usd1 = Titulo(e, fornecedor, "USD-0001", 300.00, 2, "D", hoje - 120, hoje - 80);
    const std::int64_t usd2 = Titulo(e, fornecedor, "USD-0002", 200.00, 2, "D", hoje - 110, hoje - 75);
    const std::int64_t convertido = Titulo(e, fornecedor, "CV-0001", Numero(reais), 1, "O", hoje - 72, hoje - 42);
    const std::int64_t conversao = Proximo(e, "KORVA_FIN.SQ_CONVERSAO_TITULO_PAGAR");
    Executa(e, "INSERT INTO KORVA_FIN.CONVERSAO_TITULO_PAGAR (SEQUENCIAL_CONVERSAO, DATA, CODIGO_EMPRESA) VALUES (:C, :D, 2)",
            {BindNumero("C", double(conversao)), BindData("D", hoje - 72)});
    for (const auto& [origem, valor] : {std::pair{usd1, 300.00}, std::pair{usd2, 200.00}}) {
        Executa(e,
                "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_PAGAR (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
                "SEQUENCIAL_TITULO_DESTINO, VALOR) VALUES (:C, :O, :D, :V)",
                {BindNumero("C", double(conversao)), BindNumero("O", double(origem)),
                 BindNumero("D", double(convertido)), BindNumero("V", valor)});
        Executa(e, "UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = :D WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                {BindData("D", hoje - 72), BindNumero("T", double(origem))});
    }
}

}  // namespace demo
