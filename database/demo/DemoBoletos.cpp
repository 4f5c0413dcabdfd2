// Boletos of the frigorífico's own titles, by SQL alone after the titles and the invoiced notes
// (no draw): an account at Sicoob beside those at Banco do Brasil, Bradesco and Itaú, each with
// its agency, portfolio and agreement, a bank-collection species per bank homologated with its
// account, four open titles whose slips carry discount, abatement, fine and remark variables,
// and their customer's two financial e-mails.
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"

namespace demo {

namespace {

}  // namespace

void Boletos(db::Engine& e, core::TDateTime today) {
    const double hoje = core::DateOf(today);
    // The customer of the frigorífico's oldest invoice of the run: its titles and notes are
    // long printed, so no session's invoice run or send meets these titles.
    const db::Value nota = Escalar(e, "SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 "
                                      "AND ORIGEM = 'A' AND CODIGO_CLIENTE IS NOT NULL AND DATA_SAIDA = (SELECT "
                                      "MIN(N2.DATA_SAIDA) FROM KORVA_MAT.NOTA_SAIDA N2 WHERE N2.CODIGO_EMPRESA = 1 AND "
                                      "N2.ORIGEM = 'A' AND N2.CODIGO_CLIENTE IS NOT NULL)");
    if (nota.IsNull()) return;
    const std::string ns = std::to_string(Chave64(nota));
    const std::string cliente =
        std::to_string(Chave64(Escalar(e, "SELECT CODIGO_CLIENTE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + ns)));

    // Itaú's agency (the account had none) and Sicoob's cooperative with the new account.
    Executa(e, "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT 756, 'BANCO COOPERATIVO SICOOB S.A.' FROM DUAL "
               "WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = 756)");
    Executa(e, "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, NOME) VALUES "
               "(903, 341, '1572', NULL, 'CAMPO GRANDE AFONSO PENA')");
    Executa(e, "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, NOME) VALUES "
               "(904, 756, '4327', NULL, 'SICOOB CENTRO-OESTE')");
    Executa(e, "UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = 903, CODIGO_EMPRESA = 1 "
               "WHERE SEQUENCIAL_CONTA_CORRENTE = 903");
    Executa(e, "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
               "SEQUENCIAL_AGENCIA, NOME, CODIGO_EMPRESA, ATIVA, NOME_CEDENTE, CODIGO_CEDENTE, DIGITO_CEDENTE, "
               "ACEITE_COBRANCA, NUMERO_BOLETO, UTILIZA_OBSERVACAO_BOLETO, GERAR_OBS_PADRAO_VARIAVEIS, OBSERVACAO_BOLETO) "
               "SELECT 904, 756, '208743', '1', 904, 'COBRANCA BANCO COOPERATIVO SICOOB S.A.', 1, 'S', EM.RAZAO_SOCIAL, "
               "'2035867', '4', 'N', 0, 1, 0, 'APOS O VENCIMENTO MULTA DE <percentual multa>% (R$ <valor multa>) E "
               "MORA DE R$ <valor mora diaria> AO DIA. ATE <data desconto> CONCEDER DESCONTO DE R$ <valor desconto>. "
               "ABATIMENTO DE R$ <valor abatimento>. PROTESTAR EM <data protesto>. NOTA <numero nota>.' "
               "FROM KORVA_FIS.EMPRESA EM WHERE EM.CODIGO_EMPRESA = 1");
    // The banks' portfolios: Itaú's 109 and Sicoob's simple collection 1, protested five days on.
    Executa(e, "INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, "
               "DIAS_PROTESTO) VALUES (109, 'SIMPLES ITAU', '109', 'DM', NULL)");
    Executa(e, "INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO, "
               "DIAS_PROTESTO) VALUES (1, 'SIMPLES SICOOB', '1', 'DM', 5)");

    // One bank-collection species per bank, 2 % fine and 0.033 % a day, on its homologated
    // account; keys after the species in use.
    const struct {
        int banco, conta, carteira;
        const char* descricao;
    } especies[] = {{1, 901, 17, "BOLETO BANCO DO BRASIL"},
                    {237, 902, 9, "BOLETO BRADESCO"},
                    {341, 903, 109, "BOLETO ITAU"},
                    {756, 904, 1, "BOLETO SICOOB"}};
    const std::vector<std::int64_t> chaves = ChavesLivres(e, "KORVA_FIN.ESPECIE_COBRANCA", "ID_ESPECIE_COBRANCA", 4);
    const struct {
        const char* numero;
        double valor;
        int vencimento, desconto;  // days before the due date the discount holds (0: none)
        const char* extra;
    } titulos[] = {
        // 2 % off until ten days before the due date: 25.00; fine 2 %: 25.00.
        {"BL-0001", 1250.00, 20, 10, "DESCONTO = 2, MULTA = 2, MORA_DIARIA = 0.41"},
        // An abatement of 150 given by instruction; fine 2 %: 69.62.
        {"BL-0002", 3480.90, 25, 0, "MULTA = 2, MORA_DIARIA = 1.15"},
        // Fine 2 %: 16.85 (16.8474).
        {"BL-0003", 842.37, 30, 0, "MULTA = 2, MORA_DIARIA = 0.28"},
        // 1.5 % off: 75.00; fine 2 %: 100.00; abatement 80; the account's remark with every variable.
        {"BL-0004", 5000.00, 35, 5, "DESCONTO = 1.5, MULTA = 2, MORA_DIARIA = 1.65"},
    };
    // Title keys no row holds, below the sequence's first, so the invoice run keys as before;
    // links and instructions from their sequences, as the title editor draws them.
    const std::vector<std::int64_t> titulosLivres = ChavesLivres(e, "KORVA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER", 5);
    for (size_t i = 0; i < 4; ++i) {
        const auto& s = especies[i];
        const std::string id = std::to_string(chaves[i]);
        Executa(e,
                "INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, CODIGO_BANCO, "
                "CODIGO_CARTEIRA, PERCENTUAL_MORA_DIARIA, MULTA, COBRANCA_ELETRONICA, COBRANCA_REGISTRADA) VALUES (" +
                    id + ", '" + s.descricao + "', 'CO', " + core::DecimalText(s.banco) + ", " +
                    core::DecimalText(s.carteira) + ", 0.033, 2, 1, 1)");
        Executa(e,
                "INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, "
                "VERSAO_PATCH, HOMOLOGADO) VALUES (" +
                    id + ", " + core::DecimalText(s.conta) + ", '1.0', 1)");
        Executa(e,
                "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, ID_ESPECIE_COBRANCA, "
                "CODIGO_EMPRESA) VALUES (" +
                    core::DecimalText(s.conta) + ", " + id + ", 1)");

        const auto& t = titulos[i];
        const std::string chave = std::to_string(titulosLivres[i]);
        db::Binds datas{{"EM", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje - 2)},
                        {"VE", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje + t.vencimento)}};
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO, "
                "ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO, "
                "SITUACAO) VALUES (" +
                    chave + ", '" + t.numero + "', 1, 1, " + cliente + ", 1001, 1, 'D', 1, 'A', " +
                    core::DecimalText(t.valor) + ", :EM, :VE, :VE, " + core::DecimalText(s.banco) + ", " + id + ", " +
                    core::DecimalText(s.conta) + ", '.', 'DEMO', :EM, 'A')",
                datas);
        Executa(e, "UPDATE KORVA_FIN.TITULO_RECEBER SET " + std::string(t.extra) +
                       " WHERE SEQUENCIAL_TITULO_RECEBER = " + chave);
        if (t.desconto > 0)
            Executa(e, "UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_DESCONTO = :DD WHERE SEQUENCIAL_TITULO_RECEBER = " + chave,
                    {BindData("DD", hoje + t.vencimento - t.desconto)});
        Executa(e, "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO, "
                   "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT "
                   "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, " + chave + ", SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + ns);
    }

    // What the four slips leave of the invoice was its first instalment, received whole on its
    // day (no species of charge: no slip), so the invoice's titles add up to what it bills.
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
            "SITUACAO_APROVACAO, VALOR, VALOR_RECEBIDO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, "
            "DATA_BAIXA, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO, SITUACAO) SELECT " +
                std::to_string(titulosLivres[4]) + ", N.NOTA_SAIDA || '-1', 1, 1, N.CODIGO_CLIENTE, 1001, 1, 'F', 0, 'A', "
                "N.VALOR_TOTAL - X.SLIPS, N.VALOR_TOTAL - X.SLIPS, N.DATA_EMISSAO, N.DATA_EMISSAO, N.DATA_EMISSAO, "
                "N.DATA_EMISSAO, '.', 'DEMO', N.DATA_EMISSAO, 'A' FROM KORVA_MAT.NOTA_SAIDA N, (SELECT SUM(T.VALOR) SLIPS "
                "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.CODIGO_EMPRESA = 1 AND T.NUMERO_TITULO LIKE 'BL-%') X "
                "WHERE N.SEQUENCIAL_NOTA_SAIDA = " + ns);
    Executa(e, "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO, "
               "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT "
               "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, " + std::to_string(titulosLivres[4]) +
               ", SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + ns);

    // The slip's abatement: an instruction that changes nothing on the title, given with its
    // amount on BL-0002 (150) and BL-0004 (80).
    const std::int64_t abatimento = ChavesLivres(e, "KORVA_FIN.INSTRUCAO_COBRANCA", "CODIGO_INSTRUCAO_COBRANCA", 1)[0];
    Executa(e, "INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
               "ATUALIZA_TITULO, COMPLEMENTO, TIPO_COMPLEMENTO, GERA_REMESSA, VISIVEL_TITULO_RECEBER, "
               "NECESSITA_APROVACAO) VALUES (" + std::to_string(abatimento) + ", 'ABATIMENTO NO BOLETO', 'A', 0, 1, 'N', 1, 1, 0)");
    const char* abatimentos[] = {"BL-0002 150", "BL-0004 80"};
    for (size_t i = 0; i < 2; ++i) {
        const std::string s = abatimentos[i];
        const std::string numero = s.substr(0, 7), valor = s.substr(8);
        Executa(e, "INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
                   "SEQUENCIAL_TITULO_RECEBER, DATA, DATA_CRIACAO, USUARIO_CRIACAO, COMPLEMENTO, SITUACAO_APROVACAO) "
                   "SELECT KORVA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, " + std::to_string(abatimento) +
                       ", T.SEQUENCIAL_TITULO_RECEBER, :D, :D, 'DEMO', '" + valor + "', 'A' "
                       "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.CODIGO_EMPRESA = 1 AND T.NUMERO_TITULO = '" + numero + "'",
                {{"D", db::FieldType::DateTime, db::ParamDir::In, db::Value(hoje - 1)}});
    }

    // The customer's financial department reads its slips at two addresses.
    const std::string entidade =
        std::to_string(Chave64(Escalar(e, "SELECT ID_ENTIDADE FROM KORVA_VEN.CLIENTE WHERE CODIGO_CLIENTE = " + cliente)));
    // The addresses' sequence had not been drawn past the demo's own keys (the notification
    // window takes its new addresses from it): it is now, and these two follow.
    const std::int64_t maior = Chave64(Escalar(e, "SELECT NVL(MAX(ID_ENTIDADE_EMAIL), 0) FROM KORVA_VEN.ENTIDADE_EMAIL"));
    if (maior > 0) SequenciaAlem(e, "KORVA_VEN.SQ_ENTIDADE_EMAIL", maior);
    for (const char* caixa : {"financeiro@", "contasapagar@"})
        Executa(e, "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES "
                   "(KORVA_VEN.SQ_ENTIDADE_EMAIL.NEXTVAL, " + entidade + ", 'FI', '" + caixa + "cliente" + cliente +
                       ".exemplo')");
}

void HomologaBoletos(db::Engine& e) {
    // Every collection account was tested with the collection species of its bank, and the
    // plain boleto species (no bank of its own) with every account, so printing or sending a
    // title's boleto is never refused for want of a homologation.
    Executa(e,
            "INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA, SEQUENCIAL_CONTA_CORRENTE, VERSAO_PATCH, "
            "HOMOLOGADO) SELECT E.ID_ESPECIE_COBRANCA, C.SEQUENCIAL_CONTA_CORRENTE, '1.0', 1 "
            "FROM KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CONTA_CORRENTE C "
            "WHERE E.TIPO = 'CO' AND NVL(E.CODIGO_BANCO, C.CODIGO_BANCO) = C.CODIGO_BANCO "
            "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.HOMOLOGACAO_BOLETO H WHERE H.ID_ESPECIE_COBRANCA = "
            "E.ID_ESPECIE_COBRANCA AND H.SEQUENCIAL_CONTA_CORRENTE = C.SEQUENCIAL_CONTA_CORRENTE)");
}

}  // namespace demo
