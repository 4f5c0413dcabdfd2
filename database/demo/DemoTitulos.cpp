// Receivable titles for the title editor, added by SQL after the invoice run (no draw of
// its own): the revenue, non-operating and expense accounts with their groups, the title
// species, an account at each of banks 1, 237 and 341 (those of 1 and 237 set up for bank
// slips), the finance parameters (company 1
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

// Cuts toward zero and writes neither decimal point nor exponent, so a key that came back as a
// double can be spliced into a statement as a whole number. A double holds whole numbers exactly
// only up to 2^53, so keys have to stay below that.
std::string Truncado(double v) { return std::to_string(static_cast<long long>(v)); }

// The collection department's side: an instruction type of each complement kind (amount, date,
// text, none), a rebate and a due-date change that change the title, a species change, one
// type that waits for approval and one kept off the title editor; a protest given to AV-0003;
// remark lines on AV-0002; comments on AV-0003 of the collection clerk and of KORVA (the
// desktop's user, who may change only their own); and the renegotiated CV-0001
// (2.000,00, written off) converted into CV-0001/1 and CV-0001/2 of 1.000,00 each.
void Cobranca(db::Engine& e, double hoje, const std::string& cliente) {
    // The three flags at the end of a row are remessa, visivel and aprovacao, in the order of the
    // INSERT's last columns. Type 6 is the one that waits for approval and type 7 the one kept off
    // the title editor. The codes are written by hand, and the protest further down names code 1.
    const struct {
        int codigo;
        const char* descricao;
        const char* campo;  // NULL: changes nothing on the title
        int atualiza, complemento;
        const char* tipo;
        int remessa, visivel, aprovacao;
    } tipos[] = {
        {1, "PROTESTAR", nullptr, 0, 0, "V", 1, 1, 0},
        {2, "CONCEDER ABATIMENTO", "V", 1, 1, "N", 1, 1, 0},
        {3, "ALTERAR VENCIMENTO", "D", 1, 1, "D", 1, 1, 0},
        {4, "ALTERAR ESPECIE DE COBRANCA", "I", 0, 0, "V", 0, 1, 0},
        {5, "INSTRUCAO AO BANCO", nullptr, 0, 1, "C", 1, 1, 0},
        {6, "BAIXA POR ACORDO", nullptr, 0, 1, "N", 0, 1, 1},
        {7, "SUSTAR PROTESTO", nullptr, 0, 0, "V", 1, 0, 0},
    };
    // campo is tested before a string is made of it, since building a std::string from a null
    // pointer is undefined. The quotes go only around a real letter: for type 1 the statement must
    // carry the bare word NULL, as a quoted one would be stored as text.
    for (const auto& t : tipos)
        Executa(e, "INSERT INTO KORVA_FIN.INSTRUCAO_COBRANCA (CODIGO_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO, "
                   "ATUALIZA_TITULO, COMPLEMENTO, TIPO_COMPLEMENTO, GERA_REMESSA, VISIVEL_TITULO_RECEBER, "
                   "NECESSITA_APROVACAO) VALUES (" + std::to_string(t.codigo) + ", '" + t.descricao + "', " +
                   (t.campo ? "'" + std::string(t.campo) + "'" : std::string("NULL")) + ", " +
                   std::to_string(t.atualiza) + ", " + std::to_string(t.complemento) + ", '" + t.tipo + "', " +
                   std::to_string(t.remessa) + ", " + std::to_string(t.visivel) + ", " +
                   std::to_string(t.aprovacao) + ")");

    // Gives the text of a subquery, not a key: the title is looked up when the surrounding
    // statement runs. It must therefore be in the table by then, or the subquery yields null. Two
    // titles of company 1 under one number would make the statement fail, as a subquery used as a
    // value may return one row at most.
    const auto titulo = [&](const char* numero) {
        return "(SELECT SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.TITULO_RECEBER WHERE CODIGO_EMPRESA = 1 AND "
               "NUMERO_TITULO = '" + std::string(numero) + "')";
    };
    // One set of dates shared by the protest, the comments and the conversion's header. The names
    // must match the placeholders in those statements, some of which come from the comentarios
    // table below.
    db::Binds dias{{"ONTEM", FT::DateTime, db::ParamDir::In, db::Value(hoje - 1)},
                   {"HOJE", FT::DateTime, db::ParamDir::In, db::Value(hoje)},
                   {"SEMANA", FT::DateTime, db::ParamDir::In, db::Value(hoje + 7)}};
    // Code 1 is PROTESTAR, which asks for no complement in the table above, so the complement is
    // just a dot and the wording goes to the remark. The title AV-0003 comes from the loop in
    // Titulos.
    Executa(e, "INSERT INTO KORVA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, "
               "SEQUENCIAL_TITULO_RECEBER, DATA, DATA_CRIACAO, USUARIO_CRIACAO, COMPLEMENTO, OBSERVACAO) SELECT "
               "KORVA_FIN.SQ_INSTRUCAO_TITULO.NEXTVAL, 1, " + titulo("AV-0003") + ", :ONTEM, :ONTEM, 'SUPERVISOR', "
               "'.', 'PROTESTO APOS 5 DIAS DO VENCIMENTO' FROM DUAL",
            dias);
    // The remark columns take text, so the amount is written as a person would type it, with a
    // decimal comma. The two lines add up to the title: 420,25 + 420,25 = 840,50, the value
    // Titulos gives AV-0002; change one and the other must follow.
    const struct {
        const char *dia, *nota, *serie, *valor;
    } observacoes[] = {{"05", "7701", "1", "420,25"}, {"12", "7702", "1", "420,25"}};
    for (const auto& o : observacoes)
        Executa(e, "INSERT INTO KORVA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
                   "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3, OBSERVACAO4) SELECT "
                   "KORVA_FIN.SQ_TITULO_RECEBER_OBSERVACAO.NEXTVAL, " + titulo("AV-0002") + ", '" + o.dia + "', '" +
                   o.nota + "', '" + o.serie + "', '" + o.valor + "' FROM DUAL");
    // dia and proximo are pieces of SQL, a placeholder or the word NULL, and go into the statement
    // without quotes. usuario and comentario are placed between quotes as they stand, so an
    // apostrophe in either would end the literal early.
    const struct {
        const char *usuario, *comentario, *dia, *proximo;
    } comentarios[] = {
        {"COBRANCA", "Cliente informa que o pagamento sai na proxima semana.", ":ONTEM", ":SEMANA"},
        {"KORVA", "Confirmado com o financeiro do cliente; manter a cobranca simples.", ":HOJE", "NULL"},
    };
    // The first comment takes :ONTEM and :SEMANA, the second only :HOJE, with no next date. Both
    // hang on AV-0003, the title that also got the protest.
    for (const auto& c : comentarios)
        Executa(e, "INSERT INTO KORVA_FIN.COMENTARIO_TITULO_RECEBER (ID_COMENTARIO_TITULO_RECEBER, "
                   "SEQUENCIAL_TITULO_RECEBER, COMENTARIO, DATA_OCORRENCIA, USUARIO, DATA_PROX_OCORRENCIA) SELECT "
                   "KORVA_FIN.SQ_COMENTARIO_TITULO_RECEBER.NEXTVAL, " + titulo("AV-0003") + ", '" + c.comentario +
                   "', " + c.dia + ", '" + c.usuario + "', " + c.proximo + " FROM DUAL",
                dias);

    // vencimento counts days from hoje. With the issue date at hoje - 33, CV-0001 had a term of 30
    // days and fell due three days ago, while its two parts fall due 30 and 60 days ahead. Their
    // values must add up to the original: 1000 + 1000 = 2000.
    const struct {
        const char* numero;
        double valor;
        int vencimento;
        bool baixado;
    } conversao[] = {{"CV-0001", 2000.00, -3, true}, {"CV-0001/1", 1000.00, 30, false}, {"CV-0001/2", 1000.00, 60, false}};
    for (const auto& c : conversao) {
        // EM serves as issue, creation and approval date at once, and VE as both the current and
        // the original due date, so none of these titles looks postponed.
        db::Binds binds{{"EM", FT::DateTime, db::ParamDir::In, db::Value(hoje - 33)},
                        {"VE", FT::DateTime, db::ParamDir::In, db::Value(hoje + c.vencimento)},
                        {"HOJE", FT::DateTime, db::ParamDir::In, db::Value(hoje)}};
        // DATA_BAIXA and VALOR_RECEBIDO are filled by one expression, so they are set together or
        // null together: CV-0001 gets today and its full 2000, the two parts get two nulls. Either
        // branch has to supply exactly two values, or the SELECT no longer matches the column
        // list. cliente arrives as digits and goes in unquoted.
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO, "
                "SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_APROVACAO, "
                "DATA_APROVACAO, DATA_BAIXA, VALOR_RECEBIDO, SITUACAO) SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL, '" +
                    std::string(c.numero) + "', 1, 1, " + cliente + ", 1001, 1, 'D', 1, 'A', " +
                    core::DecimalText(c.valor) + ", :EM, :VE, :VE, 237, 902, '.', 'DEMO', :EM, 'APROVADOR', :EM, " +
                    (c.baixado ? ":HOJE, " + core::DecimalText(c.valor) : std::string("NULL, NULL")) +
                    ", 'A' FROM DUAL",
                binds);
    }
    // The conversion's number is a fixed 1, and the items below repeat it to belong to this
    // header. Its date is the day on which CV-0001 was written off above.
    Executa(e, "INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, CODIGO_EMPRESA, DATA, USUARIO) "
               "VALUES (1, 1, :HOJE, 'SUPERVISOR')",
            dias);
    // One row per new title, with CV-0001 as the origin in both. Origin and destination are looked
    // up by number, so this has to come after the loop that inserts the three titles.
    for (const char* destino : {"CV-0001/1", "CV-0001/2"})
        Executa(e, "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, "
                   "SEQUENCIAL_TITULO_DESTINO, ORIGEM) SELECT 1, " + titulo("CV-0001") + ", " + titulo(destino) +
                   ", 'D' FROM DUAL");
}


// The settlement's side: write-off types of every kind (the bank type on Bradesco's
// account 902), the bank history and credit species a bank settlement proposes, the
// receipt settings of every company (fine and interest into addition 1, the early-payment
// discount and the rebate into discount 1, with their accounts), the right to cancel
// settlements, and three open titles of the customer to settle: LQ-0001 (1.000,00, three
// days late, fine 20,00 and 1,50 a day), LQ-0002 (500,00, 2% off up to five days from now)
// and LQ-0003 (300,00 with a rebate of 15,00).
void Liquidacao(db::Engine& e, double hoje, const std::string& cliente) {
    // The letter in tipo, not the code, decides below which types get an account and a bank
    // history.
    const struct {
        int codigo;
        const char* descricao;
        const char* tipo;
    } tipos[] = {{1, "A VISTA", "D"},        {2, "BANCO", "B"},          {3, "CHEQUE PRE-DATADO", "C"},
                 {4, "CANCELAMENTO", "N"},   {5, "DESCONTO FOLHA", "F"}, {6, "CONVERSAO", "V"}};
    // B and C settle on account 902, and B alone proposes history 1; the other types get NULL in
    // both columns. The letters are wrapped in std::string because == between two const char*
    // would compare addresses, not text.
    for (const auto& t : tipos)
        Executa(e, "INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, PAGAR, "
                   "SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA, CODIGO_HISTORICO_BANCARIO, "
                   "PERMITE_ALTERAR_HISTORICO) VALUES (" + std::to_string(t.codigo) + ", '" + t.descricao + "', '" +
                   t.tipo + "', 1, 0, " + (std::string(t.tipo) == "B" || std::string(t.tipo) == "C" ? "902" : "NULL") +
                   ", 1, " + (std::string(t.tipo) == "B" ? "1" : "NULL") + ", 1)");
    // The code DEP is what history 1 below names as its species.
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('DEP', "
               "'DEPOSITO', 'C')");
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) VALUES ('TED', "
               "'TRANSFERENCIA', 'C')");
    // Number 1 is the history that the bank type above and the companies below refer to, so the
    // three must change together.
    Executa(e, "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
               "CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE) VALUES (1, 'RECEBIMENTO DE TITULOS', 'DEP', 1)");
    // Without a WHERE this reaches every company row, including those that take no part in the
    // titles here.
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 1");
    // 7001 and 7002 are keys chosen by hand for the accounts of additions and discounts; the
    // parameters below point at these keys, not at the account numbers 3101 and 3201.
    Executa(e, "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES "
               "(7001, 1, 3101, 'JUROS E MULTAS RECEBIDOS')");
    Executa(e, "INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES "
               "(7002, 1, 3201, 'DESCONTOS CONCEDIDOS')");
    // Changes existing rows only: Titulos must already have put in one parameter row per company,
    // otherwise nothing is updated and no error tells of it. Fine and late interest share addition
    // 1, early discount and rebate share discount 1. Species 2 is the promissory note that Titulos
    // enters.
    Executa(e, "UPDATE KORVA_FIN.PARAMETROS SET REC_ACRESCIMO1 = 7001, REC_DESCONTO1 = 7002, REC_ACRESCIMO1_MULTA = 1, "
               "REC_ACRESCIMO1_MORA = 1, REC_DESCONTO1_DESCONTO_ATE = 1, REC_DESCONTO1_ABATIMENTO = 1, "
               "SEQUENCIAL_ESPECIE_CHEQUE = 2");
    // Gives the right to every employee row present at this moment; one inserted later doesn't get
    // it from here.
    Executa(e, "UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 1");
    // extra is a list of SQL assignments, so decimals take a point and text would need its own
    // quotes. In figures: LQ-0001 is three days late at 1.50 a day, 4.50 on top of its fine of 20;
    // the 2% on LQ-0002 is 10.00; LQ-0003 less its rebate is 285.00.
    const struct {
        const char* numero;
        double valor;
        int vencimento;
        const char* extra;
    } titulos[] = {{"LQ-0001", 1000.00, -3, "MULTA = 20, MORA_DIARIA = 1.5"},
                   {"LQ-0002", 500.00, 10, "DESCONTO = 2, DATA_DESCONTO = :DESCONTO"},
                   {"LQ-0003", 300.00, 20, "ABATIMENTO = 15"}};
    // Two statements per title: the INSERT writes what the three have in common, and the UPDATE
    // then adds the terms that set each apart.
    for (const auto& t : titulos) {
        // The issue date, five days ago, has to come before the earliest due date: LQ-0001, due
        // three days ago, had a term of two days.
        db::Binds binds{{"EM", FT::DateTime, db::ParamDir::In, db::Value(hoje - 5)},
                        {"VE", FT::DateTime, db::ParamDir::In, db::Value(hoje + t.vencimento)}};
        // Customer, revenue account 1001, species 1 and bank account 902 must exist beforehand;
        // Titulos supplies them. The title is put in as approved, open and without any write-off
        // column.
        Executa(e,
                "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
                "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO, "
                "SEQUENCIAL_CONTA_CORRENTE, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO, SITUACAO) SELECT "
                "KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL, '" + std::string(t.numero) + "', 1, 1, " + cliente +
                    ", 1001, 1, 'D', 1, 'A', " + core::DecimalText(t.valor) +
                    ", :EM, :VE, :VE, 237, 902, '.', 'DEMO', :EM, 'A' FROM DUAL",
                binds);
        // The discount's last day is hoje + 5, five days ahead of the due date of LQ-0002, so the
        // title can be settled both within the discount and after it.
        db::Binds desconto{{"DESCONTO", FT::DateTime, db::ParamDir::In, db::Value(hoje + 5)}};
        const std::string extra = t.extra;
        // Finds the row by company and number, so it must follow the INSERT and would change each
        // title that shared the number. The discount date is bound only where extra names it: the
        // statements for LQ-0001 and LQ-0003 have no such placeholder and go with an empty set.
        Executa(e, "UPDATE KORVA_FIN.TITULO_RECEBER SET " + extra + " WHERE CODIGO_EMPRESA = 1 AND NUMERO_TITULO = '" +
                       t.numero + "'",
                extra.find(":DESCONTO") != std::string::npos ? desconto : db::Binds{});
    }
}

}  // namespace

// Builds from the bottom up: groups, accounts, species, banks and parameters first, then the
// titles that name them by fixed keys, and last Cobranca and Liquidacao, which look titles up by
// number or update the parameters. Many keys are written by hand, so it expects tables that don't
// hold them yet; only the banks are checked for.
void Titulos(db::Engine& e, core::TDateTime today) {
    // The one day from which the manual titles' offsets count here, in Cobranca and in Liquidacao,
    // so their terms agree even if the run crosses midnight.
    const double hoje = core::DateOf(today);
    // The group numbers 1 to 3 are named by the accounts below, and the letter in TIPO separates
    // revenue, non-operating and expense.
    Executa(e, "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'RECEITAS', 'R')");
    Executa(e, "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, "
               "'NAO OPERACIONAIS', 'I')");
    Executa(e, "INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (3, 'DESPESAS', 'D')");
    // 1001 is the account of the invoiced titles and of those made in Cobranca and Liquidacao; the
    // manual titles below are split between it and 1002.
    Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (1001, "
               "'VENDA DE PRODUTOS', 1)");
    Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (1002, "
               "'ALUGUEIS RECEBIDOS', 2)");
    Executa(e, "INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO) VALUES (1003, "
               "'FRETES PAGOS', 3)");
    // Species 1 goes to the invoiced, converted and settlement titles, species 2 to the manual
    // ones in the loop below, so both kinds show up in the demo.
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (1, "
               "'DM', 'DUPLICATA MERCANTIL')");
    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (2, "
               "'NP', 'NOTA PROMISSORIA')");
    // The titles made for a note are trade bills of the sale of products.
    Executa(e, "UPDATE KORVA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 1, CODIGO_EMPENHO = 1001 "
               "WHERE SEQUENCIAL_ESPECIE_TITULO IS NULL");
    // conta is the key of the account's row, not the account number a customer would see, which is
    // numero with digito. Later statements use the keys 901 and 902 directly.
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
        db::Binds binds{{"C", FT::Integer, db::ParamDir::In, db::Value(std::int64_t(b.codigo))},
                        {"N", FT::String, db::ParamDir::In, db::Value(std::string(b.nome))}};
        // A bank may already be on file; then nothing is inserted and its name stays as it was,
        // while the later UPDATEs on CODIGO_BANCO still reach it. The account right after has no
        // such check, so 901 to 903 must be free.
        Executa(e,
                "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT :C, :N FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :C)",
                binds);
        Executa(e, "INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, NUMERO_CONTA, DIGITO, "
                   "NOME) VALUES (" + std::to_string(b.conta) + ", " + std::to_string(b.codigo) + ", '" + b.numero +
                   "', '" + b.digito + "', 'COBRANCA " + b.nome + "')");
    }
    // The bank-slip side of the accounts at banks 1 and 237: their branch, the forms' layouts,
    // who numbers the slips (the account at Banco do Brasil, under its 7-digit agreement; the
    // bank at Bradesco), a nosso-número range far from its end, and their portfolios.
    Executa(e, "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, NOME) VALUES "
               "(901, 1, '3456', '7', 'CENTRO')");
    // The keys 901 and 902 number the agencies here and are the same as those of their accounts;
    // the link between them is made only by the UPDATEs of CONTA_CORRENTE below.
    Executa(e, "INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, DIGITO, NOME) VALUES "
               "(902, 237, '1234', '5', 'CENTRO')");
    Executa(e, "UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_banco_do_brasil', "
               "TIPO_NUMERACAO_BOLETO = 'C' WHERE CODIGO_BANCO = 1");
    // Where the bank numbers the slips, type B, the counter and the company's code sit on the
    // bank's row. For type C they sit on the account's row instead, as the next statement does for
    // 901; moving one means moving the type with it.
    Executa(e, "UPDATE KORVA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_imprime_boletos_nota_saida_bradesco', "
               "TIPO_NUMERACAO_BOLETO = 'B', NUMERO_BOLETO = 0, CODIGO_EMPRESA_BANCO = '4567', DIGITO_EMPRESA_BANCO = '8' "
               "WHERE CODIGO_BANCO = 237");
    // The range ends at ten nines here and at eleven for account 902. Both pass what a 32-bit
    // integer holds, so code that reads them needs 64 bits. The counter starts at 0, one below the
    // first number of the range.
    Executa(e, "UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = 901, CODIGO_EMPRESA_BANCO = '1234567', "
               "CODIGO_CEDENTE = '1234567', NUMERO_BOLETO = 0, NOSSO_NUMERO_INI = 1, NOSSO_NUMERO_FIM = 9999999999, "
               "FLAG_MENSAGEM = 0, NOME_CEDENTE = 'FRIGORIFICO DEMO S.A.' WHERE SEQUENCIAL_CONTA_CORRENTE = 901");
    // No counter and no agreement code here, unlike 901: for this account they were set on the
    // bank's row above.
    Executa(e, "UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQUENCIAL_AGENCIA = 902, NOSSO_NUMERO_INI = 1, "
               "NOSSO_NUMERO_FIM = 99999999999, FLAG_MENSAGEM = 0, NOME_CEDENTE = 'FRIGORIFICO DEMO S.A.' "
               "WHERE SEQUENCIAL_CONTA_CORRENTE = 902");
    Executa(e, "INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO) VALUES "
               "(17, 'SIMPLES BANCO DO BRASIL', '17', 'DM')");
    // The key is the number 9, but what gets printed is the text '09', kept apart so that the
    // leading zero survives.
    Executa(e, "INSERT INTO KORVA_FIN.CARTEIRA (CODIGO_CARTEIRA, DESCRICAO, CARTEIRA_IMPRESSAO, ESPECIE_BOLETO) VALUES "
               "(9, 'SIMPLES BRADESCO', '09', 'DM')");
    // Makes one row per company already on file, with approval of manual titles required in
    // company 1 only. Liquidacao later updates these rows, so this has to run first.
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
    // With no such note only this title is left out, and the run goes on to the manual ones.
    if (!nota.IsNull()) {
        const std::string ns = Truncado(Numero(nota));
        // Drawn ahead of the INSERT because two statements need the same key: the title itself and
        // the row that ties it to the note.
        const std::string chave = Truncado(Numero(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL")));
        // The outer join keeps a note without an order, whose title then has no customer. The
        // number is the note's with '-1' added, as 1500 gives 1500-1, and a note that left on 3
        // March falls due on 31 March. It runs after the UPDATE of titles without an origin, so it
        // has to fill those columns itself.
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
        // Ties title, note and order in the table from which the UPDATE above read the notes of
        // the earlier titles.
        Executa(e, "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_RELACIONAMENTO, "
                   "SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) SELECT "
                   "KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL, " + chave + ", SEQUENCIAL_NOTA_SAIDA, "
                   "SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + ns);
    }

    // Company 1's manual titles, of its first customer, one per situation.
    const db::Value cliente = Escalar(e, "SELECT MIN(CODIGO_CLIENTE) FROM KORVA_VEN.CLIENTE");
    // Without a customer the run ends here, and more than the manual titles is skipped: Cobranca
    // and Liquidacao aren't called either, so their instruction types, write-off types and receipt
    // settings are absent too.
    if (cliente.IsNull()) return;
    // Key 1 is the bordereau that AV-0003 names in the table below, so it goes in first. Its date
    // comes from the database's clock, while the titles count from today.
    Executa(e, "INSERT INTO KORVA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_EMPRESA, DATA, DESCRICAO) VALUES (1, 1, "
               "TRUNC(SYSDATE), 'BORDERO COBRANCA SIMPLES')");
    // diasEmissao and diasVencimento count from hoje, and the AV titles have terms of 30 days:
    // AV-0003 was issued 10 days ago and falls due in 20. A bordero of 0 stands for none and is
    // written as NULL.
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
        // The key is kept in chave since PR-0001 needs it a second time, for its receipt.
        const std::string chave = Truncado(Numero(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL")));
        db::Binds binds{{"EM", FT::DateTime, db::ParamDir::In, db::Value(hoje + m.diasEmissao)},
                        {"VE", FT::DateTime, db::ParamDir::In, db::Value(hoje + m.diasVencimento)}};
        // Two columns follow from the row's letters: only origin D counts as manual, and only
        // situations A and R, already decided, carry an approver and a date, which is the issue
        // date. P and N get two nulls, so the value count stays the same. The receipt after it
        // takes 5000 of the 15000 of PR-0001, leaving 10000 open.
        Executa(
            e,
            "INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
            "CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, MANUAL, "
            "SITUACAO_APROVACAO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, CODIGO_BANCO, "
            "SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_BORDERO, NUMERO_TITULO_BANCO, USUARIO_CRIACAO, DATA_CRIACAO, "
            "USUARIO_APROVACAO, DATA_APROVACAO, SITUACAO) VALUES (" +
                chave + ", '" + m.numero + "', 1, 1, " + Truncado(Numero(cliente)) + ", " + std::to_string(m.empenho) +
                ", 2, '" + m.origem + "', " + (std::string(m.origem) == "D" ? "1" : "0") + ", '" + m.situacao + "', " +
                core::DecimalText(m.valor) + ", :EM, :VE, :VE, 237, 902, " +
                (m.bordero ? std::to_string(m.bordero) : std::string("NULL")) + ", '.', 'DEMO', :EM, " +
                (std::string(m.situacao) == "A" || std::string(m.situacao) == "R" ? "'APROVADOR', :EM" : "NULL, NULL") +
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
    // Must come after the loop, since it looks up AV-0002 and AV-0003 by number. The customer goes
    // as text, ready to be spliced in.
    Cobranca(e, hoje, Truncado(Numero(cliente)));
    // Relies on the parameter rows, species and accounts entered above, not on anything Cobranca
    // does.
    Liquidacao(e, hoje, Truncado(Numero(cliente)));
}

}  // namespace demo
