// The demo's accounts payable, derived by SQL after every draw from the parties it made:
// money indexes (reais, and dollars quoted on the first of each of the last six months),
// the title species (DUP and TIT for every user, NP for the supervisor only), the first
// supplier's two bank accounts (its own, and one for the second supplier as favoured party),
// three purchase invoices of company 1 with one, two and three due dates whose titles add
// up to the invoice to the cent, an approved title past its due date, and the twelve paying
// banks with an account of the first supplier at each and the database banks' payment forms.
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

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
    return Chave64(Escalar(e, "SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL"));
}

}  // namespace

void Pagar(db::Engine& e, core::TDateTime today) {
    const db::Value primeiro = Escalar(e, "SELECT MIN(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE IS NOT NULL");
    if (primeiro.IsNull()) return;
    const std::int64_t f1 = Chave64(primeiro);
    const std::int64_t f2 = Chave64(Escalar(e, "SELECT MIN(CODIGO_FORNECEDOR) FROM KORVA_MAT.FORNECEDOR "
                                        "WHERE ID_ENTIDADE IS NOT NULL AND CODIGO_FORNECEDOR > :F",
                                     {BindChave("F", f1)}));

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
            {BindChave("F1", f1)});
    Executa(e,
            "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
            "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_PESSOA_FAVORECIDO) "
            "SELECT 2, F.ID_ENTIDADE, F2.ID_ENTIDADE, 1, '3064', 'X', '998877', '1', 'J' "
            "FROM KORVA_MAT.FORNECEDOR F, KORVA_MAT.FORNECEDOR F2 "
            "WHERE F.CODIGO_FORNECEDOR = :F1 AND F2.CODIGO_FORNECEDOR = :F2",
            {BindChave("F1", f1), BindChave("F2", f2)});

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
        const std::int64_t sq = Chave64(Escalar(e, "SELECT KORVA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL"));
        Executa(e,
                "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, "
                "DATA_EMISSAO, DATA_ENTRADA, CODIGO_FORNECEDOR, VALOR_TOTAL, TOTAL_PRODUTOS, CODIGO_INDICE, ESPECIE, "
                "SITUACAO) VALUES (:SQ, 1, :N, :D, :D, :F, :V, :V, 1, 'DUP', 'F')",
                {BindChave("SQ", sq), Num("N", numero), Dia("D", emissao), BindChave("F", f1), Num("V", n.total)});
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
                    {BindChave("T", Chave(e)), Txt("NUM", std::to_string(numero) + "/" + std::to_string(p)),
                     BindChave("SQ", sq), BindChave("F", f1), Dia("D", emissao), Dia("V1", emissao + 30.0 * p),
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
            {BindChave("T", atrasado), BindChave("F", f1), BindChave("F2", f2), Dia("D", core::DateOf(today) - 40),
             Dia("V", core::DateOf(today) - 10)});
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_PAGAR_APROVACAO (ID_TITULO_PAGAR_APROVACAO, SEQUENCIAL_TITULO_PAGAR, TIPO, "
            "USUARIO, DATA) VALUES (1, :T, 'A', 'SUPERVISOR', :D)",
            {BindChave("T", atrasado), Dia("D", core::DateOf(today) - 10)});

    // Its cost allocation in three lines (50%, 30% and 20% of 850.00) and the supplier's
    // boleto attached to it.
    for (double parte : {425.00, 255.00, 170.00})
        Executa(e,
                "INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, "
                "VALOR, ORIGEM) VALUES (KORVA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :T, 1003, :V, 'M')",
                {BindChave("T", atrasado), Num("V", parte)});
    Executa(e,
            "INSERT INTO KORVA_FIN.TITULO_PAGAR_ANEXOS (ID_TITULO_PAGAR_ANEXOS, SEQUENCIAL_TITULO_PAGAR, DESCRICAO, "
            "NOME_ARQUIVO, ARQUIVO) VALUES (KORVA_FIN.SQ_TITULO_PAGAR_ANEXOS.NEXTVAL, :T, 'Boleto do fornecedor', "
            "'boleto-AL-0001.txt', :A)",
            {BindChave("T", atrasado),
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
                {BindChave("C", b.codigo), Txt("N", b.nome)});
        if (*b.leiaute)
            Executa(e, "UPDATE KORVA_FIN.BANCO SET LEIAUTE_PAGFOR = :L WHERE CODIGO_BANCO = :C",
                    {Txt("L", b.leiaute), BindChave("C", b.codigo)});
        Executa(e,
                "INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, "
                "ID_ENTIDADE_FAVORECIDO, CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, "
                "TIPO_PESSOA_FAVORECIDO, ATIVA) SELECT :ID, F.ID_ENTIDADE, F.ID_ENTIDADE, :C, :A, :DA, :K, :DK, 'J', 1 "
                "FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = :F1",
                {BindChave("ID", conta++), BindChave("C", b.codigo), Txt("A", b.agencia), Txt("DA", digitos.first),
                 Txt("K", b.conta), Txt("DK", digitos.second), BindChave("F1", f1)});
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

namespace demo {

namespace {

struct CampoLeiaute {
    const char* descricao;
    const char* campo;
    int posicao, tamanho, tipo;  // tipo 0 the barcode, 1 the typed line
};

// What every FEBRABAN boleto carries where: bank, currency, general digit, due factor and
// value in the barcode (1-19, the free field 20-44), and the same in the typed line, whose
// free field comes in three pieces (5-9, 11-20, 22-31) around the blocks' check digits.
const CampoLeiaute kLeiauteFebraban[] = {
    {"Banco", "CODIGO_BANCO", 1, 3, 0},
    {"Moeda", "MOEDA", 4, 1, 0},
    {"Dígito Verificador", "DIGITO_CODIGO_BARRA", 5, 1, 0},
    {"Fator de Vencimento", "FATOR_VENCIMENTO", 6, 4, 0},
    {"Valor", "VALOR_DOCUMENTO", 10, 10, 0},
    {"Campo Livre", "CAMPO_LIVRE", 20, 25, 0},
    {"Banco", "CODIGO_BANCO", 1, 3, 1},
    {"Moeda", "MOEDA", 4, 1, 1},
    {"Campo Livre (1ª parte)", "CAMPO_LIVRE", 5, 5, 1},
    {"Campo Livre (2ª parte)", "CAMPO_LIVRE", 11, 10, 1},
    {"Campo Livre (3ª parte)", "CAMPO_LIVRE", 22, 10, 1},
    {"Dígito Verificador", "DIGITO_CODIGO_BARRA", 33, 1, 1},
    {"Fator de Vencimento", "FATOR_VENCIMENTO", 34, 4, 1},
    {"Valor", "VALOR_DOCUMENTO", 38, 10, 1},
};

struct TipoBoleto {
    int banco;
    const char* descricao;
    int padrao;
    // The bank's own pieces of the free field in the barcode.
    std::vector<CampoLeiaute> livre;
};

// Each bank's free field as its collection manual lays it out: Banco do Brasil with a
// 7-digit agreement (six zeros, the 17-digit "nosso número" and the portfolio) or a 6-digit
// one (agreement, a 5-digit number, agency, account, portfolio); Bradesco (agency,
// portfolio, an 11-digit number, account, a zero); Itaú (portfolio, an 8-digit number and
// its digit, agency, account and its digit, three zeros).
const std::vector<TipoBoleto> kTiposBoleto = {
    {1, "BOLETO BANCO DO BRASIL CONVENIO 7 POSICOES", 1,
     {{"Nosso Número", "NOSSO_NUMERO", 26, 17, 0}, {"Carteira", "CARTEIRA", 43, 2, 0}}},
    {1, "BOLETO BANCO DO BRASIL CONVENIO 6 POSICOES", 0,
     {{"Nosso Número", "NOSSO_NUMERO", 26, 5, 0}, {"Carteira", "CARTEIRA", 43, 2, 0}}},
    {237, "BOLETO BRADESCO", 1,
     {{"Carteira", "CARTEIRA", 24, 2, 0}, {"Nosso Número", "NOSSO_NUMERO", 26, 11, 0}}},
    {341, "BOLETO ITAU", 1, {{"Carteira", "CARTEIRA", 20, 3, 0}, {"Nosso Número", "NOSSO_NUMERO", 23, 8, 0}}},
};

std::int64_t Proxima(db::Engine& e, const char* sequencia) {
    return Chave64(Escalar(e, std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL"));
}

}  // namespace

// The bank register's own rows (no draw, after every other part): the barcode types of the
// boletos the frigorífico pays, with their field layouts, for Banco do Brasil, Bradesco and
// Itaú; Banco do Brasil's cheque form; the descriptions each bank's statement gives its
// fees, payments, transfers and collections with the bank histories they stand for; and the
// financial products the banks offer. Keys from the windows' sequences; bank histories
// 11-15 and products 1-4 are codes no row holds.
void CadastroBancos(db::Engine& e) {
    if (Numero(Escalar(e, "SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO IN (1, 237, 341)")) < 3) return;
    for (const TipoBoleto& t : kTiposBoleto) {
        const std::int64_t tipo = Proxima(e, "KORVA_FIN.SQ_TIPO_CODBAR");
        Executa(e,
                "INSERT INTO KORVA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO) "
                "VALUES (:T, :B, :D, :P)",
                {BindChave("T", tipo), BindNumero("B", t.banco), BindTexto("D", t.descricao),
                 BindNumero("P", t.padrao)});
        std::vector<CampoLeiaute> campos(std::begin(kLeiauteFebraban), std::end(kLeiauteFebraban));
        campos.insert(campos.begin() + 6, t.livre.begin(), t.livre.end());
        int ordem[2] = {0, 0};
        for (const CampoLeiaute& c : campos)
            Executa(e,
                    "INSERT INTO KORVA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM, "
                    "DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO) VALUES (:S, :T, :B, :O, :D, :C, :P, :N, :K)",
                    {BindChave("S", Proxima(e, "KORVA_FIN.SQ_CONFIG_BOLETO")), BindChave("T", tipo),
                     BindNumero("B", t.banco), BindNumero("O", ++ordem[c.tipo]), BindTexto("D", c.descricao),
                     BindTexto("C", c.campo), BindNumero("P", c.posicao), BindNumero("N", c.tamanho),
                     BindNumero("K", c.tipo)});
    }

    // Banco do Brasil's cheque, one a sheet, printed at ten characters an inch and six lines
    // an inch on its 175 mm by 80 mm form: the amount top right, the two lines of the amount
    // in words, the payee, town and date with the year, and the "bom para" date below.
    Executa(e, "UPDATE KORVA_FIN.BANCO SET QUANTIDADE_CHEQUES = 1, QUANTIDADE_LINHAS = 19, LARGURA = 69, "
               "IMPRESSAO_OITAVOS = 0, LINHA_VALOR = 2, COLUNA_VALOR = 52, LINHA_EXTENSO1 = 5, COLUNA_EXTENSO1 = 14, "
               "LINHA_EXTENSO2 = 7, COLUNA_EXTENSO2 = 2, LINHA_NOMINAL = 9, COLUNA_NOMINAL = 4, LINHA_DATA = 11, "
               "COLUNA_DATA = 30, LINHA_ANO = 11, COLUNA_ANO = 62, ANO_QUANTIDADE_CASAS = 4, LINHA_VENCIMENTO = 14, "
               "COLUNA_VENCIMENTO = 4, DESCRICAO_VENCIMENTO = 'BOM PARA' WHERE CODIGO_BANCO = 1");

    Executa(e, "INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, DESCRICAO, TIPO) "
               "SELECT 'TAR', 'TARIFAS BANCARIAS', 'D' FROM DUAL UNION ALL "
               "SELECT 'PGT', 'PAGAMENTOS A FORNECEDORES', 'D' FROM DUAL UNION ALL "
               "SELECT 'COB', 'LIQUIDACAO DE COBRANCA', 'C' FROM DUAL");
    const struct {
        int codigo;
        const char* descricao;
        const char* especie;
    } historicos[] = {{11, "TARIFA BANCARIA", "TAR"},
                      {12, "PAGAMENTO DE FORNECEDORES", "PGT"},
                      {13, "LIQUIDACAO DE COBRANCA", "COB"},
                      {14, "TRANSFERENCIA RECEBIDA", "TED"},
                      {15, "DEPOSITO EM CONTA", "DEP"}};
    for (const auto& h : historicos)
        Executa(e,
                "INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, "
                "CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE) VALUES (:C, :D, :E, 1)",
                {BindNumero("C", h.codigo), BindTexto("D", h.descricao), BindTexto("E", h.especie)});
    // As each bank's statement words them; 1 matches the start of the line (the fee's name
    // or the counterpart follows it).
    const struct {
        int banco;
        const char* texto;
        int inicio, credito, debito;
    } extratos[] = {
        {1, "TARIFA", 1, 0, 11},
        {1, "PAGAMENTO DE BOLETO", 0, 0, 12},
        {1, "TED TRANSF.ELETR.DISPON", 0, 14, 0},
        {1, "COBRANCA", 1, 13, 0},
        {1, "DEPOSITO ONLINE", 0, 15, 0},
        {237, "TARIFA BANCARIA", 1, 0, 11},
        {237, "PAGTO ELETRON COBRANCA", 0, 0, 12},
        {237, "TED-TRANSF ELET DISPON", 0, 14, 0},
        {237, "LIQUIDACAO DE COBRANCA", 0, 13, 0},
        {341, "TAR PACOTE", 1, 0, 11},
        {341, "SISPAG FORNECEDORES", 1, 0, 12},
        {341, "TED 341", 1, 14, 0},
        {341, "COBRANCA RECEBIDA", 0, 13, 0},
    };
    for (const auto& x : extratos)
        Executa(e,
                "INSERT INTO KORVA_FIN.HISTORICO_CONCILIACAO_EXTRATO (ID_HISTOR_CONCILIACAO_EXTRATO, CODIGO_BANCO, "
                "HISTORICO_CORRESPONDENTE, FORMA_BUSCA_HIST_BANCARIO, CODIGO_HISTORICO_BANCARIO, "
                "CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO) VALUES (:I, :B, :T, :F, :C, :D, 1)",
                {BindChave("I", Proxima(e, "KORVA_FIN.SQ_HISTOR_CONCILIACAO_EXTRATO")),
                 BindNumero("B", x.banco), BindTexto("T", x.texto), BindNumero("F", x.inicio),
                 x.credito ? BindNumero("C", x.credito)
                           : db::Bind{"C", db::FieldType::Float, db::ParamDir::In, db::Value()},
                 x.debito ? BindNumero("D", x.debito)
                          : db::Bind{"D", db::FieldType::Float, db::ParamDir::In, db::Value()}});

    Executa(e, "INSERT INTO KORVA_FIN.PRODUTO_FINANCEIRO (ID_PRODUTO_FINANCEIRO, DESCRICAO) "
               "SELECT 1, 'CONTA GARANTIDA' FROM DUAL UNION ALL SELECT 2, 'CAPITAL DE GIRO' FROM DUAL UNION ALL "
               "SELECT 3, 'CDB' FROM DUAL UNION ALL SELECT 4, 'COBRANCA REGISTRADA' FROM DUAL");
    for (auto [banco, produto] : {std::pair{1, 1}, {1, 2}, {1, 3}, {237, 1}, {237, 4}, {341, 2}, {341, 3}, {341, 4}})
        Executa(e,
                "INSERT INTO KORVA_FIN.BANCO_PRODUTO_FINANCEIRO (ID_BANCO_PRODUTO_FINANCEIRO, ID_PRODUTO_FINANCEIRO, "
                "CODIGO_BANCO) VALUES (:I, :P, :B)",
                {BindChave("I", Proxima(e, "KORVA_FIN.SQ_BANCO_PRODUTO_FINANCEIRO")),
                 BindNumero("P", produto), BindNumero("B", banco)});
}

}  // namespace demo
