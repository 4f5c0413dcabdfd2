// The demo's accounts payable, derived by SQL after every draw from the parties it made:
// money indexes (reais, and dollars quoted on the first of each of the last six months),
// the title species (DUP and TIT for every user, NP for the supervisor only), the first
// supplier's two bank accounts (its own, and one for the second supplier as favoured party),
// three purchase invoices of company 1 with one, two and three due dates whose titles add
// up to the invoice to the cent, an approved title past its due date, and the twelve paying
// banks with an account of the first supplier at each and the database banks' payment forms.
#include <cstdint>
#include <string>

#include "database/demo/DemoSql.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

using FT = db::FieldType;

db::Binds::value_type Num(const char* nome, double v) { return {nome, FT::Float, db::ParamDir::In, db::Value(v)}; }
db::Binds::value_type Dia(const char* nome, core::TDateTime v) {
    return {nome, FT::Date, db::ParamDir::In, db::Value(v)};
}
db::Binds::value_type Txt(const char* nome, const std::string& v) {
    return {nome, FT::String, db::ParamDir::In, db::Value(v)};
}

std::int64_t Chave(db::Engine& e) {
    return std::int64_t(Numero(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL")));
}

}  // namespace

void Pagar(db::Engine& e, core::TDateTime today) {
    const db::Value primeiro = Escalar(e, "SELECT MIN(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE IS NOT NULL");
    if (primeiro.IsNull()) return;
    const double f1 = Numero(primeiro);
    const double f2 = Numero(Escalar(e, "SELECT MIN(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR "
                                        "WHERE ID_ENTIDADE IS NOT NULL AND CODIGO_FORNECEDOR > :F",
                                     {Num("F", f1)}));

    Executa(e, "INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) SELECT 1, 'REAL', 'R$', "
               "',0.00' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 1)");
    Executa(e, "INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA, MASCARA) SELECT 2, 'DOLAR', 'US$', "
               "',0.00' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = 2)");
    const double cotacoes[] = {4.9512, 4.9876, 5.0213, 5.1190, 5.0744, 5.2031};
    for (int m = 0; m < 6; ++m)
        Executa(e,
                "INSERT INTO KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE, DATA, VALOR) SELECT 2, :D, :V FROM DUAL "
                "WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.COTACAO_INDICE WHERE CODIGO_INDICE = 2 AND DATA = :D)",
                {Dia("D", core::StartOfTheMonth(core::IncMonth(today, m - 5))), Num("V", cotacoes[m])});
    Executa(e, "UPDATE KORVA_FIS.EMPRESA SET CODIGO_INDICE = 1 WHERE CODIGO_INDICE IS NULL");
    Executa(e, "UPDATE KORVA.CONFIG_KORVA SET MOEDA_NACIONAL = 1 WHERE MOEDA_NACIONAL IS NULL");

    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) "
               "SELECT 11, 'DUP', 'DUPLICATA' FROM DUAL UNION ALL SELECT 12, 'TIT', 'TITULO' FROM DUAL "
               "UNION ALL SELECT 13, 'NP', 'NOTA PROMISSORIA' FROM DUAL");
    for (const char* usuario : {"KORVA", "SUPERVISOR"})
        for (int especie : {11, 12, 13})
            if (especie != 13 || std::string(usuario) == "SUPERVISOR")
                Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO) VALUES (:E, :U)",
                        {Num("E", especie), Txt("U", usuario)});

    Executa(e,
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
            "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
            "SELECT 1, F.ID_ENTIDADE, F.ID_ENTIDADE, 341, '0415', '0', '12345', '6', 'J' "
            "FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :F1",
            {Num("F1", f1)});
    Executa(e,
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
            "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
            "SELECT 2, F.ID_ENTIDADE, F2.ID_ENTIDADE, 1, '3064', 'X', '998877', '1', 'J' "
            "FROM KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2 "
            "WHERE F.CODIGO_FORNECEDOR = :F1 AND F2.CODIGO_FORNECEDOR = :F2",
            {Num("F1", f1), Num("F2", f2)});

    // Three invoices: 1 234,56 in one due date, 2 000,00 in two, 1 000,00 in three (the
    // last one takes the cent the others left: 333,33 + 333,33 + 333,34).
    const struct {
        double total;
        int parcelas;
    } notas[] = {{1234.56, 1}, {2000.00, 2}, {1000.00, 3}};
    const core::TDateTime emissao = core::DateOf(today) - 3;
    int numero = 7701;
    for (const auto& n : notas) {
        // The invoices' own sequence, which every later invoice draws from too.
        const double sq = Numero(Escalar(e, "SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
        Executa(e,
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                "DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_INDICE, ESPECIE, "
                "SITUACAO) VALUES (:SQ, 1, :N, :D, :D, :F, :V, :V, 1, 'DUP', 'F')",
                {Num("SQ", sq), Num("N", numero), Dia("D", emissao), Num("F", f1), Num("V", n.total)});
        const std::int64_t centavos = std::int64_t(n.total * 100 + 0.5);
        std::int64_t resto = centavos;
        for (int p = 1; p <= n.parcelas; ++p) {
            const std::int64_t parte = p < n.parcelas ? centavos / n.parcelas : resto;
            resto -= parte;
            Executa(e,
                    "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
                    "NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, SEQUENCIAL_NOTA_ENTRADA, "
                    "CODIGO_FORNECEDOR, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, VALOR, CODIGO_INDICE, "
                    "MODALIDADE_PAGAMENTO, TIPO_DESCONTO, MULTA, MORA_DIARIA, ABATIMENTO, DESCONTO, DESCONTO_DIARIO, "
                    "VALOR_JUROS, JUROS_MULTA, JUROS_MORA, DESPESAS, TAXA_BOLETO, VALOR_DOCUMENTO, USUARIO_CRIACAO, "
                    "SITUACAO_APROVACAO, DATA_CRIACAO) VALUES (:T, 1, 1, :NUM, :NUM, 11, 'M', :SQ, :F, :D, :V1, :V1, :VAL, "
                    "1, '00', 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'KORVA', 'N', :D)",
                    {Num("T", double(Chave(e))), Txt("NUM", std::to_string(numero) + "/" + std::to_string(p)),
                     Num("SQ", sq), Num("F", f1), Dia("D", emissao), Dia("V1", emissao + 30.0 * p),
                     Num("VAL", double(parte) / 100)});
        }
        ++numero;
    }

    // Approved for payment and released past its due date: ten days late, with its fine and
    // daily interest, paid to the favoured party's account.
    const std::int64_t atrasado = Chave(e);
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
            "NUMERO_TITULO, NUMERO_TITULO_BANCO, SEQUENCIAL_ESPECIE_TITULO, ORIGEM, CODIGO_FORNECEDOR, "
            "CODIGO_FAVORECIDO, ID_CONTA_CORRENTE_ENTIDADE, DATA_EMISSAO, DATA_VENCIMENTO_ORIGINAL, DATA_VENCIMENTO, "
            "VALOR, CODIGO_INDICE, MODALIDADE_PAGAMENTO, TIPO_DESCONTO, JUROS_MULTA, MULTA, JUROS_MORA, MORA_DIARIA, "
            "ABATIMENTO, DESCONTO, DESCONTO_DIARIO, VALOR_JUROS, DESPESAS, TAXA_BOLETO, VALOR_DOCUMENTO, "
            "USUARIO_CRIACAO, SITUACAO_APROVACAO, USUARIO_APROVACAO_PAGTO, DATA_APROVACAO_PAGTO, DATA_CRIACAO) "
            "VALUES (:T, 1, 1, 'AL-0001', 'AL-0001', 12, 'D', :F, :F2, 2, :D, :V, :V, 850, 1, '00', 'P', 2, 17, 0.1, "
            "0.85, 0, 0, 0, 0, 0, 0, 0, 'KORVA', 'A', 'SUPERVISOR', :V, :D)",
            {Num("T", double(atrasado)), Num("F", f1), Num("F2", f2), Dia("D", core::DateOf(today) - 40),
             Dia("V", core::DateOf(today) - 10)});
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
            "USUARIO, DATA) VALUES (1, :T, 'A', 'SUPERVISOR', :D)",
            {Num("T", double(atrasado)), Dia("D", core::DateOf(today) - 10)});

    // Its cost allocation in three lines (50%, 30% and 20% of 850.00) and the supplier's
    // boleto attached to it.
    for (double parte : {425.00, 255.00, 170.00})
        Executa(e,
                "INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                "VALOR, ORIGEM) VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, 1003, :V, 'M')",
                {Num("T", double(atrasado)), Num("V", parte)});
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
            "NOME_ARQUIVO, ARQUIVO) VALUES (KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS.NEXTVAL, :T, 'Boleto do fornecedor', "
            "'boleto-AL-0001.txt', :A)",
            {Num("T", double(atrasado)),
             {"A", FT::Blob, db::ParamDir::In,
              db::Value(db::Blob{'B', 'o', 'l', 'e', 't', 'o', ' ', 'A', 'L', '-', '0', '0', '0', '1', '\n'})}});
    // The banks a title is paid through, with Bradesco's CNAB 240 remittance layout, and an
    // account of the first supplier at each of them (its own at Itaú stays the first).
    const struct {
        int codigo;
        const char* nome;
        const char* leiaute;
        const char* agencia;
        const char* conta;
    } pagadores[] = {
        {1, "BANCO DO BRASIL S.A.", "", "3064", "40112"},      {33, "BANCO SANTANDER (BRASIL) S.A.", "", "0201", "13000457"},
        {41, "BANCO DO ESTADO DO RIO GRANDE DO SUL S.A.", "", "0100", "0600123"},
        {237, "BANCO BRADESCO S.A.", "CNAB 240", "1234", "98765"},
        {341, "ITAU UNIBANCO S.A.", "", "0415", "12345"},      {356, "BANCO REAL S.A.", "", "0711", "5501234"},
        {399, "HSBC BANK BRASIL S.A.", "", "0260", "01234"},   {409, "UNIBANCO S.A.", "", "0533", "102938"},
        {422, "BANCO SAFRA S.A.", "", "0070", "0045612"},      {637, "BANCO SOFISA S.A.", "", "0001", "7788990"},
        {745, "BANCO CITIBANK S.A.", "", "0001", "33445566"},  {756, "BANCO COOPERATIVO SICOOB S.A.", "", "3069", "40566"},
    };
    int conta = 10;
    for (const auto& b : pagadores) {
        // The digits of the banks whose rule is known; the others as the supplier gave them.
        const std::pair<std::string, std::string> digitos =
            b.codigo == 1     ? std::make_pair(DigitoBancoBrasil(b.agencia), DigitoBancoBrasil(b.conta))
            : b.codigo == 237 ? std::make_pair(DigitoBradesco(b.agencia), DigitoBradesco(b.conta))
            : b.codigo == 341 ? std::make_pair(std::string("0"), DigitoItau(b.agencia, b.conta))
                              : std::make_pair(std::string("0"), std::string("1"));
        Executa(e,
                "INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) SELECT :C, :N FROM DUAL WHERE NOT EXISTS "
                "(SELECT 1 FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :C)",
                {Num("C", b.codigo), Txt("N", b.nome)});
        if (*b.leiaute)
            Executa(e, "UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = :C",
                    {Txt("L", b.leiaute), Num("C", b.codigo)});
        Executa(e,
                "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, "
                "TIPO_PESSOA_FAVORECIDO, ATIVA) SELECT :ID, F.ID_ENTIDADE, F.ID_ENTIDADE, :C, :A, :DA, :K, :DK, 'J', 1 "
                "FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :F1",
                {Num("ID", conta++), Num("C", b.codigo), Txt("A", b.agencia), Txt("DA", digitos.first),
                 Txt("K", b.conta), Txt("DK", digitos.second), Num("F1", f1)});
    }
    // The payment forms of the banks that list theirs from the database (Banrisul, Safra,
    // Sofisa, Sicoob), their DOC and TED purposes and service-type complements.
    const struct {
        int banco;
        const char* lista;
        const char* codigo;
        const char* descricao;
    } dominios[] = {
        {41, "M", "01", "Crédito em Conta Corrente"}, {41, "M", "03", "DOC/TED"},
        {41, "M", "05", "Crédito em Conta Poupança"}, {41, "M", "10", "OP à Disposição"},
        {41, "M", "41", "TED - Outra Titularidade"}, {41, "M", "43", "TED - Mesma Titularidade"},
        {41, "M", "45", "Transferências via PIX"}, {41, "M", "20", "Pagamento com Autenticação"},
        {41, "M", "30", "Liquidação de Títulos do Próprio Banco"}, {41, "M", "31", "Pagamento de Títulos de Outros Bancos"},
        {41, "M", "11", "Pagamento de Contas e Tributos com Código de Barras"}, {41, "M", "16", "Tributo - DARF Normal"},
        {41, "M", "17", "Tributo - GPS (Guia da Previdência Social)"}, {41, "M", "18", "Tributo - DARF Simples"},
        {422, "M", "CC", "Crédito em Conta Corrente"}, {422, "M", "DOC", "DOC"}, {422, "M", "TED", "TED"},
        {422, "M", "CHQ", "Cheque Administrativo"}, {422, "M", "CAB", "Cobrança Safra"},
        {422, "M", "COB", "Cobrança Outros Bancos"},
        {637, "M", "01", "Crédito em Conta Corrente"}, {637, "M", "03", "DOC/TED"}, {637, "M", "04", "Cartão Salário"},
        {637, "M", "05", "Crédito em Conta Poupança"}, {637, "M", "41", "TED - Outra Titularidade"},
        {637, "M", "43", "TED - Mesma Titularidade"}, {637, "M", "44", "TED para Transferência de Conta Investimento"},
        {637, "M", "30", "Liquidação de Títulos do Próprio Banco"}, {637, "M", "31", "Pagamento de Títulos de Outros Bancos"},
        {637, "M", "11", "Pagamento de Contas e Tributos com Código de Barras"}, {637, "M", "16", "Tributo - DARF Normal"},
        {637, "M", "17", "Tributo - GPS (Guia da Previdência Social)"}, {637, "M", "45", "Pix Transferência"},
        {637, "M", "47", "Pix QR-CODE"},
        {756, "M", "01", "Crédito em Conta Corrente"}, {756, "M", "03", "DOC/TED"},
        {756, "M", "05", "Crédito em Conta Poupança"}, {756, "M", "41", "TED - Outra Titularidade"},
        {756, "M", "43", "TED - Mesma Titularidade"}, {756, "M", "30", "Liquidação de Títulos do Próprio Banco"},
        {756, "M", "31", "Pagamento de Títulos de Outros Bancos"},
        {756, "M", "11", "Pagamento de Contas e Tributos com Código de Barras"}, {756, "M", "16", "Tributo - DARF Normal"},
        {756, "M", "17", "Tributo - GPS (Guia da Previdência Social)"}, {756, "M", "18", "Tributo - DARF Simples"},
        {41, "D", "01", "Crédito em Conta Corrente"}, {41, "D", "05", "Pagamento de Fornecedores"},
        {637, "D", "01", "Crédito em Conta Corrente"}, {756, "D", "01", "Crédito em Conta Corrente"},
        {41, "T", "00005", "Pagamento a Fornecedores"}, {41, "T", "00010", "Pagamento de Salários"},
        {637, "T", "00005", "Pagamento a Fornecedores"}, {756, "T", "00005", "Pagamento a Fornecedores"},
        {41, "C", "01", "Pagamento de Fornecedores"}, {637, "C", "01", "Pagamento de Fornecedores"},
        {756, "C", "01", "Pagamento de Fornecedores"},
    };
    for (const auto& d : dominios)
        Executa(e,
                "INSERT INTO KORVA_FIN.DOMINIO_PAGAMENTO_BANCO (CODIGO_BANCO, LISTA, CODIGO, DESCRICAO) "
                "VALUES (:B, :L, :C, :D)",
                {Num("B", d.banco), Txt("L", d.lista), Txt("C", d.codigo), Txt("D", d.descricao)});
}

}  // namespace demo
