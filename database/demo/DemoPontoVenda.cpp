// The meat-packing plant's factory shop: two points of sale of company 1 and their NFC-e
// coupons of the last days, as the counter rang them up (meat by weight in kilos with three
// decimals and prices per kilo, charcoal by the unit), paid by card through the terminal or
// in cash with the change given back. Written by SQL after every draw, with no draw of its
// own, so the rows the seed gave stay as they were. The coupons of earlier days are
// authorised (one cancelled); today's wait in entry for the point of sale to send them.
#include <cstdint>
#include <string>

#include "database/demo/DemoDatabase.h"
#include "database/demo/DemoSql.h"
#include "database/routines/CheckDigits.h"
#include "platform/core/DateTime.h"

namespace demo {

namespace {

// Turns whole cents into a number with a decimal point that can go straight into the SQL text. The
// padding keeps a small remainder in its place: 105 gives "1" and "5", hence "1.05", not "1.5". It
// expects zero or more, since the remainder of a negative amount would carry its own sign.
std::string Centavos(std::int64_t c) {
    const std::string r = std::to_string(c % 100);
    return std::to_string(c / 100) + "." + (r.size() < 2 ? "0" : "") + r;
}

// Does the same for thousandths, so 1045 becomes "1.045". The remainder has one to three digits as
// long as the quantity is zero or more, and the count of zeros to add relies on that.
std::string Gramas(std::int64_t g) {
    const std::string r = std::to_string(g % 1000);
    return std::to_string(g / 1000) + "." + std::string(3 - r.size(), '0') + r;
}

// The day comes first because the SQL reads this text back with the mask DD/MM/YYYY; the two have
// to change together.
std::string Data(core::TDateTime dia) {
    int a, m, d;
    core::DecodeDate(dia, a, m, d);
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
    return b;
}

// An NFC-e key of the shop: state 50, year and month, CNPJ, model 65, series, number,
// emission type 1, the coupon's code, and the modulo-11 check digit.
std::string Chave(const std::string& cnpj, core::TDateTime dia, int serie, int numero, int codigo) {
    int a, m, d;
    core::DecodeDate(dia, a, m, d);
    char b[48];
    // The widths add up to 43 digits only with a CNPJ of 14 bare digits, and the check digit makes
    // 44. Punctuation left in the CNPJ would shift the fields after it.
    std::snprintf(b, sizeof b, "50%02d%02d%s65%03d%09d1%08d", a % 100, m, cnpj.c_str(), serie, numero, codigo);
    const std::string k = b;
    return k + char('0' + database::ReceitaCheckDigit(k, 9));
}

}  // namespace

// Writes the register first (city, company, points of sale, payment forms, products), then the
// coupons that refer to it, and last the cash closings. The ids are fixed numbers or loop
// counters, not sequence values, so the rows are meant for tables that do not hold these ids yet.
void PontoVenda(db::Engine& e, core::TDateTime today) {
    const core::TDateTime hoje = core::DateOf(today);
    // SO_NUMERO strips the punctuation here because the access key takes the CNPJ as bare digits.
    const std::string cnpj = Escalar(e, "SELECT KORVA.SO_NUMERO(CGC) FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = " +
                                            std::to_string(kEmpresaFrigorifico))
                                 .Text();
    Executa(e, "INSERT INTO KORVA_PDV.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_IBGE) VALUES (1, 'CAMPO GRANDE', "
               "'MS', '5002704')");
    Executa(e, "INSERT INTO KORVA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('79008-210', 1)");
    // Name and CGC are copied from the fiscal register, so the shop's company row agrees with the
    // CNPJ inside the coupon keys. The rows below write company 1 as a literal and match this one
    // only while kEmpresaFrigorifico is 1.
    Executa(e, "INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, INSCRICAO_ESTADUAL, "
               "ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, FONE, REGIME_TRIBUTARIO) SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, "
               "'LOJA DE FABRICA', CGC, '283456124', 'AV. DAS INDUSTRIAS', '2000', 'NUCLEO INDUSTRIAL', "
               "'CAMPO GRANDE', 'MS', '79008-210', '(67) 3345-1000', 3 FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = " +
                   std::to_string(kEmpresaFrigorifico));
    // The document-manager server beside the host answers on the port the host gives it.
    Executa(e, "INSERT INTO KORVA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, "
               "EDOC_SENHA, EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA, VERSAO_XML_NFCE, VERSAO_XML, "
               "IDENTIFICACAO_AMBIENTE_NFCE, SAT_DELIMITADOR, CNPJ_RESP_TECNICO, NOME_RESP_TECNICO, "
               "EMAIL_RESP_TECNICO, FONE_RESP_TECNICO) VALUES (1, 'loja', '127.0.0.1', NULL, 'KORVA', 'demo1', '|', "
               "'SEM INTERNET;SEFAZ FORA DO AR', '4.00', '4.00', 2, '|', '98765432000110', 'KORVA SISTEMAS', "
               "'fiscal@korva.com.br', '6733004000')");
    Executa(e, "INSERT INTO KORVA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CNPJ_SOFTWARE_HOUSE) VALUES (1, "
               "'98765432000110')");
    Executa(e, "INSERT INTO KORVA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE) VALUES (1, '2')");
    // SERIE_NOTA equals the number of the point of sale, here and in the next row. The coupon loop
    // counts on it, passing the same number as the series of the key and of the coupon.
    Executa(e, "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, "
               "FORMA_IMPRESSAO, NFCE_IMPRESSORA, SERIE_NOTA) VALUES (1, 1, 1, 'ONLINE', '1', 'E', 'CAIXA 01', '1')");
    Executa(e, "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, TIPO_EMISSAO, "
               "FORMA_IMPRESSAO, NFCE_IMPRESSORA, SERIE_NOTA, SAT_IP, SAT_SERIE, SAT_VERSAO, SAT_ID_MODELO_DOCUMENTO, "
               "SAT_SIGN_AC) VALUES (2, 1, 1, 'ONLINE', '1', 'L', NULL, '2', '127.0.0.1', '900004019', '0.07', 59, "
               "'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT')");
    Executa(e, "INSERT INTO KORVA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO) VALUES (65, '65')");
    // The codes 1 (cash) and 3 (card), and the card operator 1 below, are repeated as literals
    // where the receipts are written.
    Executa(e, "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) "
               "VALUES (1, 'DINHEIRO', '01')");
    Executa(e, "INSERT INTO KORVA_PDV.FORMA_PAGAMENTO (CODIGO_FORMA_PAGAMENTO, DESCRICAO, CODIGO_FORMA_PGTO_SEFAZ) "
               "VALUES (3, 'CARTAO DE CREDITO', '03')");
    Executa(e, "INSERT INTO KORVA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, CPF_CNPJ) VALUES (1, "
               "'VISA CREDITO', 'CIELO', '01027058000191')");

    const struct {
        int codigo;
        const char* descricao;
        const char* unidade;
        const char* ncm;
        std::int64_t preco;  // cents per kilo, or per unit
        // Chooses how the coupon loop makes up the quantity: grams within a range, or whole units.
        bool peso;
    } produtos[] = {{101, "PICANHA BOVINA RESFRIADA", "KG", "0201.30.00", 6990, true},
                    {102, "ALCATRA BOVINA RESFRIADA", "KG", "0201.30.00", 4490, true},
                    {103, "COSTELA BOVINA EM TIRAS", "KG", "0201.20.20", 2790, true},
                    {104, "LINGUICA TOSCANA", "KG", "1601.00.00", 2490, true},
                    {105, "CARVAO VEGETAL 5KG", "UN", "4402.90.00", 1850, false}};
    // Each product gets a classification row of its own, numbered by its position from 1, so an
    // NCM shared by two products (0201.30.00) is written twice under different ids.
    for (std::size_t p = 0; p < std::size(produtos); ++p) {
        Executa(e, "INSERT INTO KORVA_PDV.CLASSIFICACAO_FISCAL (CODIGO_CLASSIFICACAO_FISCAL, NCM) VALUES (" +
                       std::to_string(p + 1) + ", '" + produtos[p].ncm + "')");
        Executa(e, "INSERT INTO KORVA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, "
                   "CODIGO_CLASSIFICACAO_FISCAL) VALUES (" + std::to_string(produtos[p].codigo) + ", '" +
                       produtos[p].descricao + "', '" + produtos[p].unidade + "', " + std::to_string(p + 1) + ")");
    }

    // Both counters run on across the coupons because they supply the row ids; only the item's
    // sequence within its coupon starts again at 1.
    int item = 0, recebimento = 0;
    for (int i = 1; i <= 12; ++i) {
        // Integer division puts three coupons on each day: 1 to 3 fall three days back, 4 to 6 two
        // days, 7 to 9 yesterday and 10 to 12 today.
        const int dias = (12 - i) / 3;  // the last three are today's
        const core::TDateTime dia = hoje - dias;
        const int pdv = i % 2 == 0 ? 2 : 1;
        const int numero = 1000 + i;
        const std::string chave = Chave(cnpj, dia, pdv, numero, 500 + i);
        // This is an SQL expression rather than a value, so later columns can add minutes or hours
        // to it. The hour runs from 9 to 16: coupon 5 is issued at 14:00, coupon 8 at 9:00.
        const std::string data = "TO_DATE('" + Data(dia) + "', 'DD/MM/YYYY') + " + std::to_string(9 + i % 8) + "/24";
        std::int64_t total = 0, tributos = 0;
        const int itens = 1 + i % 3;
        for (int k = 0; k < itens; ++k) {
            // A coupon has at most three items, so the steps 0, 2 and 4 over five products never
            // pick the same one twice. Coupon 5 takes positions 0, 2 and 4: picanha, costela and
            // charcoal.
            const auto& p = produtos[(i + 2 * k) % std::size(produtos)];
            // Kilos weighed at the counter (grams), or whole units.
            const std::int64_t quantidade = p.peso ? 400 + (i * 137 + k * 251) % 2600 : 1000 * (1 + k);
            // Quantity is in thousandths and price in cents, so dividing by 1000 gives cents, and
            // the 500 rounds half up. For coupon 5, 1085 g at 69.90 is 7584150 / 1000, or 75.84.
            const std::int64_t bruto = (quantidade * p.preco + 500) / 1000;
            // Takes 13.45 % in whole numbers, rounded to the cent per item, so that the coupon's
            // tax is exactly the sum of its items: 75.84 gives 10.20.
            const std::int64_t aproximado = (bruto * 1345 + 5000) / 10000;
            total += bruto;
            tributos += aproximado;
            Executa(e, "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, CODIGO_PRODUTO, "
                       "CODIGO_NATUREZA_OPERACAO, DESCRICAO_NATUREZA_OPERACAO, QUANTIDADE, VALOR_UNITARIO, VALOR_BRUTO, "
                       "VALOR_TOTAL, ORIGEM, ICMS_CST, PIS_CST, COFINS_CST, PIS_ALIQUOTA, COFINS_ALIQUOTA, "
                       "VALOR_APROXIMADO_TRIBUTOS) VALUES (" +
                           std::to_string(++item) + ", " + std::to_string(i) + ", " + std::to_string(k + 1) + ", " +
                           std::to_string(p.codigo) + ", '5405', 'VENDA DE MERCADORIA COM ST', " + Gramas(quantidade) +
                           ", " + Centavos(p.preco) + ", " + Centavos(bruto) + ", " + Centavos(bruto) +
                           ", 0, '060', '06', '06', 0, 0, " + Centavos(aproximado) + ")");
        }
        const bool cartao = i % 2 == 0;
        // Cash is handed over in the next multiple of 10.00: a total of 168.61 leaves 1.39 from
        // 170.00. The outer remainder turns an exact multiple into no change instead of 10.00.
        const std::int64_t troco = cartao ? 0 : (1000 - total % 1000) % 1000;
        // Coupon 4 falls two days back, so the cancelled one is never among today's.
        const std::string situacao = dias == 0 ? "D" : (i == 4 ? "C" : "A");
        // The coupon is written after its items because its change and tax come from their sums.
        // Both branches of each choice must supply the same number of values, two for
        // authorisation and protocol and three for the cancellation, or the column list no longer
        // fits. Authorisation follows a minute after issue, cancellation an hour after.
        Executa(e, "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, SITUACAO, "
                   "ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO_DOCUMENTO, TIPO_NOTA, CHAVE_ACESSO, SENHA_CHAVE_ACESSO, "
                   "NUMERO_CUPOM, SERIE, CRIACAO_USER, CRIACAO_DATA, TIPO_EMISSAO_NFCE, DATA_EMISSAO, DATA_AUTORIZACAO, "
                   "NUMERO_PROTOCOLO, CPF, VALOR_TROCO, VALOR_APROXIMADO_TRIBUTOS, SITUACAO_CUPOM_IGNORADO, "
                   "CANCELAMENTO_DATA, CANCELAMENTO_MOTIVO, CANCELAMENTO_USER) VALUES (" +
                       std::to_string(i) + ", 1, " + std::to_string(pdv) + ", '" + situacao + "', 65, '65', 'NFCE', '" +
                       chave + "', '" + std::to_string(50000000 + 500 + i) + "', " + std::to_string(numero) + ", '" +
                       std::to_string(pdv) + "', 'CAIXA" + std::to_string(pdv) + "', " + data + ", 1, " + data +
                       ", " + (situacao == "D" ? std::string("NULL, NULL") : data + " + 1/1440, '15026" + std::to_string(
                                                                                  100000000 + i) + "'") +
                       ", '00000000000', " + Centavos(troco) + ", " + Centavos(tributos) + ", 'N', " +
                       (situacao == "C" ? data + " + 1/24, 'DESISTENCIA DO CLIENTE', 'GERENTE'" : "NULL, NULL, NULL") +
                       ")");
        // VALOR is the coupon's total, not the cash handed over; the change stands only in the
        // coupon row.
        Executa(e, "INSERT INTO KORVA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, CODIGO_FORMA_PAGAMENTO, "
                   "ID_CARTAO_OPERADORA, ORIGEM, VALOR, NOME_ADMINISTRADORA, PROTOCOLO_AUTORIZACAO, "
                   "RECEBIMENTO_ENVIADO) VALUES (" +
                       std::to_string(++recebimento) + ", " + std::to_string(i) + ", " + (cartao ? "3, 1, 'T'" : "1, NULL, 'M'") +
                       ", " + Centavos(total) + ", " + (cartao ? "'CIELO', 'AUT" + std::to_string(7000 + i) + "'" : "NULL, NULL") +
                       ", 1)");
        // Must follow the receipt's insert, which advanced the counter: the terminal operation
        // takes that receipt's number both as its own id and as its reference.
        if (cartao)
            Executa(e, "INSERT INTO KORVA_PDV.TEF_OPERACAO (ID_TEF_OPERACAO, ID_CUPOM_RECEBIMENTO, TEF_TIPO) VALUES (" +
                           std::to_string(recebimento) + ", " + std::to_string(recebimento) + ", 'CRT')");
    }
    // The cash of both points of sale was closed at the end of each earlier day.
    for (int d = 1; d <= 4; ++d)
        for (int pdv = 1; pdv <= 2; ++pdv)
            Executa(e, "INSERT INTO KORVA_PDV.FECHAMENTO (ID_FECHAMENTO, SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (" +
                           std::to_string(d * 2 + pdv) + ", " + std::to_string(pdv) + ", TO_DATE('" + Data(hoje - d) +
                           "', 'DD/MM/YYYY') + 20/24)");
}

}  // namespace demo
