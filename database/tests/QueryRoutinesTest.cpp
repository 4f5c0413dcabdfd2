// The routines written as one query answer the same on both engines: the embedded
// engine runs their text, a PostgreSQL database holds the SQL function made from it.
// Each call's answer is also the one worked out by hand from the rows below.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <string>
#include <vector>

#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/db/sql/SqliteEngine.h"
#include "platform/db/sql/Translator.h"
#include "platform/db/sql/tests/PostgresCluster.h"

namespace {

// The tables the routines read, with only the columns they use.
const char* kSetup[] = {
    "CREATE TABLE KORVA.USUARIO_EMPRESA (USERNAME VARCHAR2(30), CODIGO_EMPRESA NUMBER(4))",
    "CREATE TABLE KORVA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO NUMBER(10), DESCRICAO VARCHAR2(60), PLACA VARCHAR2(10))",
    "CREATE TABLE KORVA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO NUMBER(10), VALOR NUMBER(15,2))",
    "CREATE TABLE KORVA_FIS.CTE (ID_CTE_PEDIDO NUMBER(10), VALOR NUMBER(15,2), SITUACAO VARCHAR2(1))",
    "INSERT INTO KORVA.USUARIO_EMPRESA VALUES ('ana', 1)",
    "INSERT INTO KORVA.USUARIO_EMPRESA VALUES ('ANA', 2)",
    "INSERT INTO KORVA_FRO.EQUIPAMENTO VALUES (1, 'Carreta', 'ABC-1234')",
    "INSERT INTO KORVA_FRO.EQUIPAMENTO VALUES (2, 'Truck', NULL)",
    "INSERT INTO KORVA_FRO.EQUIPAMENTO VALUES (3, NULL, 'XYZ-9')",
    "INSERT INTO KORVA_FIS.CTE_PEDIDO VALUES (10, 1000.5)",
    "INSERT INTO KORVA_FIS.CTE_PEDIDO VALUES (11, 200)",
    "INSERT INTO KORVA_FIS.CTE VALUES (10, 300.25, 'A')",
    "INSERT INTO KORVA_FIS.CTE VALUES (10, 100, 'C')",
    "INSERT INTO KORVA_FIS.CTE VALUES (10, 50, 'A')",
    "INSERT INTO KORVA_FIS.CTE VALUES (11, 200, 'A')",
    "CREATE TABLE KORVA_FIN.RECEBIMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(10), VALOR NUMBER(15,2))",
    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER VALUES (20, 120.35)",
    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER VALUES (20, 79.65)",
    "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_RECEBER VALUES (21, 0.01)",
    "CREATE TABLE KORVA_VEN.PARAMETROS (CODIGO_EMPRESA NUMBER(4), TIPO_NOME_CLIENTE VARCHAR2(1))",
    "CREATE TABLE KORVA_VEN.CLIENTE (CODIGO_CLIENTE NUMBER(10), RAZAO_SOCIAL VARCHAR2(60), NOME_FANTASIA VARCHAR2(60))",
    "CREATE TABLE KORVA_MAT.PRODUTO (SEQUENCIAL_PRODUTO NUMBER(10), PESO_BRUTO NUMBER(15,3))",
    "CREATE TABLE KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO NUMBER(10), SEQUENCIAL_TABELA_PRECO NUMBER(10))",
    "CREATE TABLE KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO NUMBER(10), SEQUENCIAL_PEDIDO NUMBER(10), "
    "SEQUENCIAL_PRODUTO NUMBER(10), TIPO_UNIDADE_MEDIDA VARCHAR2(1), QUANTIDADE NUMBER(15,3), "
    "VALOR_UNITARIO NUMBER(15,2))",
    "CREATE TABLE KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO NUMBER(10), SEQUENCIAL_PRODUTO NUMBER(10), "
    "FATOR_UNIDADE NUMBER(15,3), VALOR NUMBER(15,2))",
    "CREATE TABLE KORVA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO NUMBER(10))",
    "CREATE TABLE KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE (SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER(10), "
    "ID_ESPECIE_COBRANCA NUMBER(10))",
    "CREATE TABLE KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(10), LINHA_DIGITAVEL VARCHAR2(60))",
    "CREATE TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER(10), "
    "SEQUENCIAL_NOTA_SAIDA NUMBER(10))",
    "INSERT INTO KORVA_VEN.PARAMETROS VALUES (1, 'R')",
    "INSERT INTO KORVA_VEN.PARAMETROS VALUES (2, 'F')",
    "INSERT INTO KORVA_VEN.CLIENTE VALUES (5, 'Frigo Razao', 'Frigo Fantasia')",
    "INSERT INTO KORVA_VEN.CLIENTE VALUES (6, 'So Razao', NULL)",
    "INSERT INTO KORVA_MAT.PRODUTO VALUES (1, 2.5)",
    "INSERT INTO KORVA_MAT.PRODUTO VALUES (2, NULL)",
    "INSERT INTO KORVA_VEN.PEDIDO VALUES (20, 7)",
    "INSERT INTO KORVA_VEN.PEDIDO VALUES (21, 7)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (100, 20, 1, 'P', 12.5, 10)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (101, 20, 1, 'U', 4, 9)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (102, 20, 2, 'U', 3, 1)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO VALUES (103, 21, 1, 'U', 2, 20)",
    "INSERT INTO KORVA_VEN.ITEM_PRECO VALUES (7, 1, 4, 9.5)",
    "INSERT INTO KORVA_VEN.ITEM_PRECO VALUES (7, 2, NULL, 0.5)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE VALUES (100)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE VALUES (100)",
    "INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE VALUES (100)",
    "INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE VALUES (30, 1)",
    "INSERT INTO KORVA_VEN.CONDICAO_PAGAMENTO_ESPECIE VALUES (30, 2)",
    "INSERT INTO KORVA_FIN.TITULO_RECEBER VALUES (1, NULL)",
    "INSERT INTO KORVA_FIN.TITULO_RECEBER VALUES (2, '23790.12345')",
    "INSERT INTO KORVA_FIN.TITULO_RECEBER VALUES (3, '11111')",
    "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (1, 40)",
    "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (2, 40)",
    "INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER VALUES (3, 40)",
    "CREATE TABLE KORVA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(5), UF VARCHAR2(2), CGC VARCHAR2(18))",
    "CREATE TABLE KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL NUMBER(10), CODIGO_EMPRESA NUMBER(5), DATA_EMISSAO DATE, "
    "MODELO VARCHAR2(2), SERIE VARCHAR2(3), NUMERO_DOCUMENTO NUMBER(10), FORMA_EMISSAO NUMBER(2), "
    "SENHA_CHAVE_ACESSO VARCHAR2(9))",
    "CREATE TABLE KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(10), CODIGO_EMPRESA NUMBER(5), "
    "DATA_EMISSAO DATE, SERIE VARCHAR2(3), NOTA_SAIDA NUMBER(10))",
    "CREATE TABLE KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA NUMBER(10), CODIGO_EMPRESA NUMBER(5), "
    "DATA_EMISSAO DATE, SERIE VARCHAR2(3), NOTA_ENTRADA NUMBER(10))",
    "INSERT INTO KORVA_FIS.EMPRESA VALUES (1, 'MS', '12.345.678/0001-95')",
    "INSERT INTO KORVA_FIS.EMPRESA VALUES (2, 'SP', '12.345.678/0001-95')",
    "INSERT INTO KORVA_NFE.NOTA_FISCAL VALUES (5, 1, TO_DATE('05/11/2026', 'DD/MM/YYYY'), NULL, '1', 801, NULL, NULL)",
    "INSERT INTO KORVA_NFE.NOTA_FISCAL VALUES (6, 1, TO_DATE('05/11/2026', 'DD/MM/YYYY'), '55', '2', 802, 9, "
    "'1234-5678')",
    "INSERT INTO KORVA_NFE.NOTA_FISCAL VALUES (9, 1, TO_DATE('05/11/2026', 'DD/MM/YYYY'), '55', '1', NULL, 1, NULL)",
    "INSERT INTO KORVA_MAT.NOTA_SAIDA VALUES (8, 2, TO_DATE('20/10/2026', 'DD/MM/YYYY'), '3', 991)",
    "INSERT INTO KORVA_MAT.NOTA_ENTRADA VALUES (7, 2, TO_DATE('20/10/2026', 'DD/MM/YYYY'), NULL, 1234)",
    "CREATE TABLE KORVA_PDV.NOTA_TECNICA (CODIGO VARCHAR2(20), CODIGO_EMPRESA NUMBER(5), MODELO_DOCUMENTO "
    "VARCHAR2(2), VERSAO NUMBER(5,2), AMBIENTE VARCHAR2(1), DATA_VIGENCIA DATE)",
    "INSERT INTO KORVA_PDV.NOTA_TECNICA VALUES ('2023.001', NULL, '55', 1, '1', TO_DATE('01/04/2024', 'DD/MM/YYYY'))",
    "INSERT INTO KORVA_PDV.NOTA_TECNICA VALUES ('2023.001', 2, '55', 1, '1', TO_DATE('01/06/2024', 'DD/MM/YYYY'))",
    "INSERT INTO KORVA_PDV.NOTA_TECNICA VALUES ('2023.001', NULL, '55', 1, '2', TO_DATE('01/01/2024', 'DD/MM/YYYY'))",
    "CREATE TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA NUMBER(10), VALOR_ICMS_NFE NUMBER(15,2), "
    "BASE_CALCULO_ICMS NUMBER(15,2), BASE_CALCULO_ICMS_ST NUMBER(15,2), VALOR_ICMS_ST NUMBER(15,2), "
    "CODIGO_NATUREZA_OPERACAO NUMBER(10))",
    "CREATE TABLE KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_NOTA_ENTRADA NUMBER(10), VALOR_ICMS_NFE NUMBER(15,2), "
    "BASE_CALCULO_ICMS NUMBER(15,2), BASE_CALCULO_ICMS_ST NUMBER(15,2), VALOR_ICMS_ST NUMBER(15,2), "
    "CODIGO_NATUREZA_OPERACAO NUMBER(10))",
    "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (8, 10.07, 100, NULL, NULL, 6102)",
    "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (8, 0.03, 0.5, NULL, NULL, 5405)",
    "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (8, NULL, NULL, NULL, NULL, 6102)",
    "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (8, NULL, NULL, NULL, NULL, NULL)",
    "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (8, NULL, NULL, NULL, NULL, 5102)",
    "INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO VALUES (12, NULL, NULL, NULL, NULL, NULL)",
    "INSERT INTO KORVA_MAT.ITEM_ENTRADA VALUES (7, NULL, NULL, NULL, NULL, 2102)",
    "INSERT INTO KORVA_MAT.ITEM_ENTRADA VALUES (7, NULL, NULL, NULL, NULL, 1102)",
    "INSERT INTO KORVA_MAT.ITEM_ENTRADA VALUES (7, NULL, NULL, NULL, NULL, 2102)",
    "CREATE TABLE KORVA_FIN.COTACAO_INDICE (CODIGO_INDICE NUMBER(5), DATA DATE, VALOR NUMBER(15,6))",
    "INSERT INTO KORVA_FIN.COTACAO_INDICE VALUES (2, TO_DATE('10/03/2024', 'DD/MM/YYYY'), 4.9512)",
    "INSERT INTO KORVA_FIN.COTACAO_INDICE VALUES (2, TO_DATE('14/03/2024', 'DD/MM/YYYY'), 4.9876)",
};

// One query, the user it runs as and the answer wanted of it. The table of calls is walked twice,
// first as written on the embedded engine and then translated on PostgreSQL, and the same expected
// text serves both passes. A new call must give a row whose first column holds the answer, in a
// form that does not hang on how an engine writes it: the calls that return a day go through
// TO_CHAR, save the one whose answer is NULL.
struct Call {
    // Set in the session before the call, because PERMISSAO_EMPRESA is given only a company and
    // its answer still depends on the user. Company 3 gives 0 for ANA, who is listed with
    // companies 1 and 2, and 1 for BETO, who is not listed at all.
    const char* user;
    const char* sql;       // one value, written as text ("NULL" for none)
    // Compared as a whole, so an access key must match in all 44 digits. Note 5 reads 50, 2611,
    // 12345678000195, 55, 001, 000000801, 1, 00000005 and 8: its empty model counts as 55, its
    // empty form as 1, and its id fills the code. With weights 2 to 9 from the right, the first 43
    // digits sum to 509, which leaves 3 when divided by 11, and 11 - 3 gives the last digit, 8.
    const char* expected;
};

// Users listed work only in their companies (names match in any case), others in all;
// the balance is the order's value less its authorised documents (1000.50 - 300.25 - 50).
const Call kCalls[] = {
    {"ANA", "SELECT KORVA.PERMISSAO_EMPRESA(1) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA.PERMISSAO_EMPRESA(2) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA.PERMISSAO_EMPRESA(3) FROM DUAL", "0"},
    {"BETO", "SELECT KORVA.PERMISSAO_EMPRESA(3) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA.SO_NUMERO('12.345.678/0001-90') FROM DUAL", "12345678000190"},
    {"ANA", "SELECT KORVA.SO_NUMERO('sem numero') FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA.SO_NUMERO(NULL) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(1) FROM DUAL", "Carreta - ABC-1234"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(2) FROM DUAL", "Truck"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(3) FROM DUAL", " - XYZ-9"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(99) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_FRO.DESCRICAO_EQUIPAMENTO(NULL) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(10) FROM DUAL", "650.25"},
    {"ANA", "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(11) FROM DUAL", "0"},
    {"ANA", "SELECT KORVA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(99) FROM DUAL", "0"},
    // A title's receipts summed (120.35 + 79.65); a title never received gives 0.
    {"ANA", "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(20) FROM DUAL", "200"},
    {"ANA", "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(21) FROM DUAL", "0.01"},
    {"ANA", "SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_RECEBIDO_TODOS(99) FROM DUAL", "0"},
    // Access keys: state, year and month, CNPJ, model, series, number, form, code (the
    // note's id without a code of its own) and the modulo-11 digit, worked out apart.
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO_NOTA(5) FROM DUAL",
     "50261112345678000195550010000008011000000058"},
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO_NOTA(6) FROM DUAL",
     "50261112345678000195550020000008029123456784"},
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.CHAVE_ACESSO_NOTA(9) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_MAT.CHAVE_ACESSO_NFE(8, 'S') FROM DUAL", "35261012345678000195550030000009911000000088"},
    {"ANA", "SELECT KORVA_MAT.CHAVE_ACESSO_NFE(7, 'E') FROM DUAL", "35261012345678000195550010000012341000000077"},
    {"ANA", "SELECT KORVA_MAT.CHAVE_ACESSO_NFE(7, 'S') FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.CODIGO_UF('MS') FROM DUAL", "50"},
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.CODIGO_UF('XX') FROM DUAL", "NULL"},
    // The server's day (the clock is pinned), whole.
    {"ANA", "SELECT TO_CHAR(KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO(1), 'DD/MM/YYYY HH24:MI') FROM DUAL",
     "15/03/2024 00:00"},
    // The legal name where the company says 'R', else the trade name (the legal one without it).
    {"ANA", "SELECT KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(5, 1) FROM DUAL", "Frigo Razao"},
    {"ANA", "SELECT KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(5, 2) FROM DUAL", "Frigo Fantasia"},
    {"ANA", "SELECT KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(6, 2) FROM DUAL", "So Razao"},
    {"ANA", "SELECT KORVA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE(NULL, 1) FROM DUAL", "NULL"},
    // 12.5 kg by weight, 4 units of 2.5 kg, 3 units of a product without weight: 22.5.
    {"ANA", "SELECT KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(20) FROM DUAL", "22.5"},
    {"ANA", "SELECT KORVA_VEN.CALCULA_PESO_ITENS_PEDIDO(99) FROM DUAL", "0"},
    // 10 over a factor of 4; without a factor, or without a price row, the quantity itself.
    {"ANA", "SELECT KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(7, 1, 10) FROM DUAL", "2.5"},
    {"ANA", "SELECT KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(7, 2, 10) FROM DUAL", "10"},
    {"ANA", "SELECT KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(8, 1, 6) FROM DUAL", "6"},
    {"ANA", "SELECT KORVA_VEN.PKG_ITEM_PRECO.CALCULA_FATOR(7, 1, NULL) FROM DUAL", "NULL"},
    // Order 20 has an item at 9,00 under the table's 9,50; order 21 none.
    {"ANA",
     "SELECT KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(20, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
     "NULL, NULL) FROM DUAL",
     "1"},
    {"ANA",
     "SELECT KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(21, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
     "NULL, NULL) FROM DUAL",
     "0"},
    {"ANA", "SELECT KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(100, 1) FROM DUAL", "3 CX"},
    {"ANA", "SELECT KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES(101, 1) FROM DUAL", "NULL"},
    // A condition that lists species allows those only; one that lists none, any.
    {"ANA", "SELECT KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(1, 30) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(3, 30) FROM DUAL", "0"},
    {"ANA", "SELECT KORVA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(3, 31) FROM DUAL", "1"},
    {"ANA", "SELECT KORVA_NFE.DESCRICAO_SITUACAO('A') FROM DUAL", "Autorizada"},
    {"ANA", "SELECT KORVA_NFE.DESCRICAO_SITUACAO('X') FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_NFE.DESCRICAO_FORMA_EMISSAO(5) FROM DUAL", "Contingência FS-DA"},
    {"ANA", "SELECT KORVA_NFE.DESCRICAO_FORMA_EMISSAO(8) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA.POS('abcabc', 'ca') FROM DUAL", "3"},
    {"ANA", "SELECT KORVA.POS('abc', 'z') FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA.SO_CARACTER('AB12C3') FROM DUAL", "ABC"},
    {"ANA", "SELECT KORVA.SO_CARACTER('123') FROM DUAL", "NULL"},
    // The first typed line of the note's titles; none for a note without titles.
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(40) FROM DUAL", "11111"},
    {"ANA", "SELECT KORVA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(41) FROM DUAL", "NULL"},
    // A company's own date wins over the general one; another environment or version has none.
    {"ANA",
     "SELECT TO_CHAR(KORVA_PDV.DATAVIGENCIANOTATECNICA('2023.001', 2, '55', 1, '1'), 'DD/MM/YYYY') FROM DUAL",
     "01/06/2024"},
    {"ANA",
     "SELECT TO_CHAR(KORVA_PDV.DATAVIGENCIANOTATECNICA('2023.001', 1, '55', 1, '1'), 'DD/MM/YYYY') FROM DUAL",
     "01/04/2024"},
    {"ANA",
     "SELECT TO_CHAR(KORVA_PDV.DATAVIGENCIANOTATECNICA('2023.001', 1, '55', 1, '2'), 'DD/MM/YYYY') FROM DUAL",
     "01/01/2024"},
    {"ANA", "SELECT KORVA_PDV.DATAVIGENCIANOTATECNICA('2023.001', 1, '55', 2, '1') FROM DUAL", "NULL"},
    // Punctuation by the count of digits, whatever was typed around them; other text as it is.
    {"ANA", "SELECT KORVA.FORMATA_CNPJ('12345678000195') FROM DUAL", "12.345.678/0001-95"},
    {"ANA", "SELECT KORVA.FORMATA_CNPJ('12.345.678/0001-95') FROM DUAL", "12.345.678/0001-95"},
    {"ANA", "SELECT KORVA.FORMATA_CNPJ(' 123.456.789-09') FROM DUAL", "123.456.789-09"},
    {"ANA", "SELECT KORVA.FORMATA_CNPJ('ISENTO') FROM DUAL", "ISENTO"},
    {"ANA", "SELECT KORVA.FORMATA_CNPJ('1234') FROM DUAL", "1234"},
    {"ANA", "SELECT KORVA.FORMATA_CNPJ(NULL) FROM DUAL", "NULL"},
    // A note's item sums; a note without items has none.
    {"ANA", "SELECT KORVA_FIS.VALOR_ICMS(8) FROM DUAL", "10.1"},
    {"ANA", "SELECT KORVA_FIS.VALOR_ICMS(9) FROM DUAL", "NULL"},
    // A note's CFOPs once each, lowest first, whatever order the items came in; an item
    // without one adds nothing; a note with none, or without items, has none.
    {"ANA", "SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(8) FROM DUAL", "5102/5405/6102"},
    {"ANA", "SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(12) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(99) FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA_MAT.CONCATENA_CFOP_ENTRADA(7) FROM DUAL", "1102/2102"},
    {"ANA", "SELECT KORVA_MAT.CONCATENA_CFOP_ENTRADA(8) FROM DUAL", "NULL"},
    // A state registration as the NF-e takes it: its digits, ISENTO however it is written,
    // none when it holds no digit.
    {"ANA", "SELECT KORVA.COMPLETAR_IE('283.456.789-01', 'MS', 'J') FROM DUAL", "28345678901"},
    {"ANA", "SELECT KORVA.COMPLETAR_IE('Isento', 'SP', 'J') FROM DUAL", "ISENTO"},
    {"ANA", "SELECT KORVA.COMPLETAR_IE('IE isento 123', 'SP', 'J') FROM DUAL", "ISENTO"},
    {"ANA", "SELECT KORVA.COMPLETAR_IE('s/ inscricao', 'SP', 'F') FROM DUAL", "NULL"},
    {"ANA", "SELECT KORVA.COMPLETAR_IE(NULL, 'SP', 'F') FROM DUAL", "NULL"},
    // An index's last quotation on or before the day; none before its first.
    {"ANA", "SELECT KORVA_FIN.VALOR_INDICE(2, TO_DATE('13/03/2024', 'DD/MM/YYYY')) FROM DUAL", "4.9512"},
    {"ANA", "SELECT KORVA_FIN.VALOR_INDICE(2, TO_DATE('14/03/2024', 'DD/MM/YYYY')) FROM DUAL", "4.9876"},
    {"ANA", "SELECT KORVA_FIN.VALOR_INDICE(2, TO_DATE('01/03/2024', 'DD/MM/YYYY')) FROM DUAL", "NULL"},
    // Per row, in a query's WHERE: the companies ANA may work in.
    {"ANA",
     "SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA U WHERE KORVA.PERMISSAO_EMPRESA(U.CODIGO_EMPRESA + 1) = 1", "1"},
};

// Both passes write their floating numbers through here, so that a difference in how an engine
// prints a number does not count as a difference in the answer.
std::string Number(double v) {
    char buf[40];
    // Twelve significant digits drop the binary residue of sums such as 120.35 + 79.65, which
    // comes out as 200, and %g leaves off trailing zeros, so 10.10 is written 10.1. Longer numbers
    // lose digits: 12345678000190 as a number would come out as 1.23456780002e+13, so SO_NUMERO
    // and the access keys match only if they come back as text. The longest result, with sign and
    // exponent, fits well within the 40 bytes.
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

// Turns an embedded answer into the form used in the table of calls. A sum of 200 reads the same
// whether the engine holds it as an integer or as a float.
std::string Show(const db::Value& v) {
    // Tested first, so a missing value gets a word of its own and is not mistaken for an empty
    // text. A routine that returned the text NULL would look the same as one that returned
    // nothing.
    if (v.IsNull()) return "NULL";
    // Integers skip Number, whose twelve digits would round a long one.
    if (v.IsInteger()) return std::to_string(v.Integer());
    if (v.IsFloat()) return Number(v.Float());
    // A value of any other kind becomes a question mark, which no expected answer equals, so the
    // call fails visibly instead of being converted by guesswork.
    return v.IsText() ? v.Text() : "?";
}

// Which names are routines, for the translation of the calls.
struct RegistryCatalog : db::sql::Catalog {
    // Keeps a reference and copies nothing: the registry must outlive the catalog, and routines
    // registered later are seen as well.
    explicit RegistryCatalog(const db::RoutineRegistry& r) : registry(r) {}
    // The one question answered from real data. A name counts as a routine exactly when the
    // registry finds it, so the translation and the embedded engine work from the same list.
    bool IsRoutine(std::string_view n) const override { return registry.Find(n) != nullptr; }
    // The remaining answers are fixed. No statement in the two tables above selects from a table
    // function, so a plain no is enough here; a call that did would need a real answer.
    bool IsTableFunction(std::string_view) const override { return false; }
    // No result type is given for any routine, so the translation has to manage the calls without
    // knowing what they return.
    db::FieldType RoutineResult(std::string_view) const override { return db::FieldType::Unknown; }
    // An empty type for every column, those of the tables created above included.
    std::string ColumnType(std::string_view, std::string_view) const override { return {}; }
    const db::RoutineRegistry& registry;
};

// One statement on the server; its one value as text (numbers as the embedded engine's
// test writes them), or the server's error.
std::string Server(PGconn* c, const std::string& sql) {
    // PQexec can return null when memory runs out. The libpq calls below accept that: the status
    // then reads as a fatal error, the message is empty, and PQclear does nothing.
    PGresult* r = PQexec(c, sql.c_str());
    // Stays empty for a command that succeeds without rows, such as CREATE, INSERT or SET, and
    // also for a SELECT that finds none. The test compares with the empty text to tell that a
    // setup statement went through.
    std::string out;
    auto st = PQresultStatus(r);
    // The row count matters: for a row that is not there PQgetvalue returns a null pointer, from
    // which a std::string must not be built.
    if (st == PGRES_TUPLES_OK && PQntuples(r) > 0) {
        // Copied out at once, since the pointer belongs to the result and is dead after PQclear.
        std::string v = PQgetvalue(r, 0, 0);
        // The column's type decides whether the text is read as a number. A numeric sum arriving
        // as 650.250 is parsed and rewritten as 650.25, while a text made of digits, such as an
        // access key, is left as it came.
        Oid type = PQftype(r, 0);
        // PQgetvalue gives an empty string for a null, so only this test can tell the two apart.
        // It comes before the branch on type, which would otherwise turn a null number into 0.
        if (PQgetisnull(r, 0, 0)) out = "NULL";
        else if (type == 1700 || type == 701 || type == 20 || type == 23) out = Number(std::strtod(v.c_str(), nullptr));
        else out = v;
    } else if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK) {
        // The error is returned as ordinary text. It equals neither the empty text nor any
        // expected answer, so the comparison in the test fails and prints the server's message
        // with the statement that caused it.
        out = "error: " + std::string(PQresultErrorMessage(r)) + "  in: " + sql;
    }
    // Each result is freed here, after its value or message has been copied into the string that
    // is returned.
    PQclear(r);
    return out;
}

// Runs the whole table of calls on the embedded engine first, then builds the same tables and the
// functions on a PostgreSQL cluster and runs it again. The embedded half comes first so that it is
// still checked on a machine where no cluster can be started.
TEST(QueryRoutines, AnswerTheSameOnBothEngines) {
    // Declared before the engine and the catalog, which point to it, so it is destroyed after
    // both.
    db::RoutineRegistry registry;
    database::RegisterRoutines(registry);
    db::EngineOptions options;
    // The engine is handed the address of the registry, which is already filled at this point.
    options.routines = &registry;
    auto embedded = db::OpenSqliteEngine(":memory:", options);
    // A fixed instant with a time of day on purpose: DATA_FATURAMENTO must answer 15/03/2024
    // 00:00, which shows that the 10:30 is cut off. The server's clock setting further down must
    // name the same instant, or the two passes would disagree.
    embedded->Session().SetClock([] { return core::EncodeDateTime(2024, 3, 15, 10, 30, 0); });
    db::Binds none;
    // The order of the array counts, since each table is created before the rows that go into it.
    for (const char* s : kSetup) embedded->Execute(s, none);
    for (const Call& call : kCalls) {
        SCOPED_TRACE(call.sql);
        // The user is session state and stays until changed, so it is set for each call rather
        // than once.
        embedded->Session().SetUser(call.user);
        auto r = embedded->Execute(call.sql, none);
        // An assertion, because Get needs a current row. A call that returns no row set, or an
        // empty one, ends the test here, whereas a wrong answer below is recorded and the next
        // call still runs.
        ASSERT_TRUE(r.rows && r.rows->Next());
        // The last call shows the routine run per row: companies 1 and 2 become 2 and 3 after the
        // + 1, ANA may work only in 2, and the count is 1.
        EXPECT_EQ(Show(r.rows->Get(0)), call.expected);
    }

    // Lives to the end of the test, so the server is there for every statement below.
    sqltest::PostgresCluster cluster(KORVA_PG_WORK_DIR, "routines");
    std::string why;
    // Skipping returns from the test at once. Failures already recorded by the embedded pass still
    // count.
    if (!cluster.Start(why)) GTEST_SKIP() << "the routines on PostgreSQL skipped: " << why;
    PGconn* c = PQconnectdb(cluster.Conninfo("postgres").c_str());
    // PQconnectdb hands back a connection object even when it could not connect, so the status has
    // to be asked for before the first statement.
    ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    RegistryCatalog catalog(registry);
    // The support statements go in before any translated text is run. Each must succeed and return
    // no row, since a returned value would not equal the empty text.
    for (auto& s : db::sql::PostgresSupportSql()) ASSERT_EQ(Server(c, s), "") << s;
    // A plain SET lasts as long as the connection, so the setup, the functions and the calls below
    // all resolve names along this path.
    ASSERT_EQ(Server(c, std::string("SET search_path = ") + db::sql::kPostgresSearchPath), "");
    // With false as its last argument set_config holds for the session; with true it would end
    // with the statement's own transaction. It is a SELECT and answers with the value it set, so
    // its result is not compared with the empty text as the others are.
    Server(c, "SELECT set_config('korva.clock', '2024-03-15 10:30:00', false)");
    // The same setup as the embedded engine had, passed through the translation, which is thereby
    // tested too. One failure stops the test, because the answers below depend on every row; the
    // message shows the statement as it was before translation.
    for (const char* s : kSetup) ASSERT_EQ(Server(c, db::sql::TranslateForPostgres(s, catalog).text), "") << s;
    int made = 0;
    // The functions come after the tables because PostgreSQL, by default, checks the body of a
    // SQL-language function as it is created and rejects one that reads a table it cannot find.
    for (auto& routine : registry.All()) {
        std::string sql = db::sql::PostgresFunctionSql(*routine, catalog);
        // An empty text means there is no function to create from this routine, so it is passed
        // over and not counted.
        if (sql.empty()) continue;
        ++made;
        // Checked without stopping, so one run names each routine whose function the server
        // rejects.
        EXPECT_EQ(Server(c, sql), "") << routine->name;
    }
    // If every routine gave an empty text, the loop above would pass without creating anything.
    // The count includes functions the server rejected, which have been reported by then.
    EXPECT_GT(made, 0);
    for (const Call& call : kCalls) {
        SCOPED_TRACE(call.sql);
        // The server's counterpart of SetUser, again for the session. The name is placed between
        // single quotes as it stands, so a user in the table of calls must not contain one.
        Server(c, std::string("SELECT set_config('korva.user', '") + call.user + "', false)");
        // Compared with the same expected text as in the first pass. A call the server cannot run
        // comes back as its error message, so the report shows the cause and not just a mismatch.
        EXPECT_EQ(Server(c, db::sql::TranslateForPostgres(call.sql, catalog).text), call.expected);
    }
    // Closed before the cluster goes out of scope.
    PQfinish(c);
}

}  // namespace
