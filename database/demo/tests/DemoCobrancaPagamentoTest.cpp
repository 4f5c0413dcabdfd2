// The demo's collection and payment rows, each read with its own query on the small demo of
// 13/03/2024 (seed 7), amounts worked out by hand: the frigorífico's boleto accounts and
// titles, the paying banks and the suppliers' accounts and PIX keys, the meat returns with
// their price table, and the freight-bill set-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/Schema.h"
#include "database/demo/DemoDatabase.h"
#include "database/demo/tests/DemoCopia.h"
#include "database/demo/DemoSql.h"
#include "database/routines/Routines.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/db/sql/SqliteEngine.h"

namespace {

class DemoCobrancaPagamento : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        e_ = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)}).release();
    }
    static void TearDownTestSuite() {
        delete e_;
        e_ = nullptr;
    }
    // One value as text (numbers written plainly), or the rows' values joined by " | ".
    static std::string Um(const std::string& sql) {
        const db::Value v = demo::Escalar(*e_, sql);
        return v.IsNull() ? "-" : v.IsText() ? v.Text() : core::DecimalText(demo::Numero(v));
    }
    static std::string Linhas(const std::string& sql) {
        db::Binds none;
        db::ExecResult r = e_->Execute(sql, none);
        std::string s;
        while (r.rows && r.rows->Next()) {
            const db::Value& v = r.rows->Get(0);
            s += (s.empty() ? "" : " | ") + (v.IsNull() ? std::string("-") : v.IsText() ? v.Text()
                                                                            : core::DecimalText(demo::Numero(v)));
        }
        return s;
    }
    inline static db::Engine* e_ = nullptr;
};

TEST_F(DemoCobrancaPagamento, BoletosDasContasHomologadas) {
    // Each bank's species, its homologated account, agency, portfolio and agreement.
    EXPECT_EQ(Linhas("SELECT CC.CODIGO_BANCO || ' ' || E.DESCRICAO || ' ag ' || NVL(A.CODIGO_AGENCIA, '-') || ' cc ' || "
                     "CC.NUMERO_CONTA || '-' || CC.DIGITO || ' cart ' || CA.CARTEIRA_IMPRESSAO || ' conv ' || "
                     "NVL(NVL(CC.CODIGO_CEDENTE, B.CODIGO_EMPRESA_BANCO), '-') "
                     "FROM KORVA_FIN.HOMOLOGACAO_BOLETO H, KORVA_FIN.ESPECIE_COBRANCA E, KORVA_FIN.CONTA_CORRENTE CC, "
                     "KORVA_FIN.AGENCIA A, KORVA_FIN.CARTEIRA CA, KORVA_FIN.BANCO B, KORVA_FIN.CONTA_CORRENTE_ESPECIE CE "
                     "WHERE H.HOMOLOGADO = 1 AND E.ID_ESPECIE_COBRANCA = H.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO' "
                     "AND CC.SEQUENCIAL_CONTA_CORRENTE = H.SEQUENCIAL_CONTA_CORRENTE AND E.CODIGO_BANCO = CC.CODIGO_BANCO "
                     "AND A.SEQUENCIAL_AGENCIA (+) = CC.SEQUENCIAL_AGENCIA AND CA.CODIGO_CARTEIRA = E.CODIGO_CARTEIRA "
                     "AND B.CODIGO_BANCO = CC.CODIGO_BANCO AND CE.SEQUENCIAL_CONTA_CORRENTE = CC.SEQUENCIAL_CONTA_CORRENTE "
                     "AND CE.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND CE.CODIGO_EMPRESA = 1 ORDER BY 1"),
              "1 BOLETO BANCO DO BRASIL ag 3456 cc 12345-6 cart 17 conv 1234567 | "
              "237 BOLETO BRADESCO ag 1234 cc 67890-1 cart 09 conv 4567 | "
              "341 BOLETO ITAU ag 1572 cc 24680-3 cart 109 conv - | "
              "756 BOLETO SICOOB ag 4327 cc 208743-1 cart 1 conv 2035867");
    // The slips' variables: discount (rate of the value), fine (the title's 2 %), abatement
    // (the instructions of kind 'A' that change nothing on the title), the discount's day.
    // BL-0001 1,250.00: 25.00 off until 23/03, fine 25.00; BL-0002 3,480.90: fine 69.62
    // (69.618), 150 abated; BL-0003 842.37: fine 16.85 (16.8474); BL-0004 5,000.00: 75.00
    // off until 12/04, fine 100.00, 80 abated.
    EXPECT_EQ(Linhas("SELECT T.NUMERO_TITULO || ' ' || TO_CHAR(T.VALOR, 'FM99990.00') || ' desc ' || "
                     "TO_CHAR(ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2), 'FM99990.00') || ' ' || "
                     "NVL(TO_CHAR(T.DATA_DESCONTO, 'DD/MM'), '-') || ' multa ' || "
                     "TO_CHAR(ROUND(T.VALOR * T.MULTA / 100, 2), 'FM99990.00') || ' abat ' || "
                     "(SELECT NVL(SUM(TO_NUMBER(I.COMPLEMENTO)), 0) FROM KORVA_FIN.INSTRUCAO_TITULO I, "
                     "KORVA_FIN.INSTRUCAO_COBRANCA IC WHERE I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
                     "AND IC.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA AND IC.CAMPO_MODIFICACAO = 'A' "
                     "AND IC.TIPO_COMPLEMENTO = 'N') || ' vence ' || TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM') "
                     "FROM KORVA_FIN.TITULO_RECEBER T WHERE T.CODIGO_EMPRESA = 1 AND T.NUMERO_TITULO LIKE 'BL-%' "
                     "AND T.DATA_BAIXA IS NULL ORDER BY T.NUMERO_TITULO"),
              "BL-0001 1250.00 desc 25.00 23/03 multa 25.00 abat 0 vence 02/04 | "
              "BL-0002 3480.90 desc 0.00 - multa 69.62 abat 150 vence 07/04 | "
              "BL-0003 842.37 desc 0.00 - multa 16.85 abat 0 vence 12/04 | "
              "BL-0004 5000.00 desc 75.00 12/04 multa 100.00 abat 80 vence 17/04");
    // Each title is of an invoice of its customer, and the bank-collection titles of that
    // invoice are these four; its customer reads its slips at two financial addresses.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R, "
                 "KORVA_MAT.NOTA_SAIDA N WHERE T.NUMERO_TITULO LIKE 'BL-%' AND R.SEQUENCIAL_TITULO_RECEBER = "
                 "T.SEQUENCIAL_TITULO_RECEBER AND N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA "
                 "AND N.CODIGO_CLIENTE = T.CODIGO_CLIENTE AND N.CODIGO_EMPRESA = 1"),
              "4");
    EXPECT_EQ(Linhas("SELECT M.EMAIL FROM KORVA_VEN.ENTIDADE_EMAIL M, KORVA_VEN.CLIENTE C WHERE M.TIPO_MAIL = 'FI' "
                     "AND M.ID_ENTIDADE = C.ID_ENTIDADE AND C.CODIGO_CLIENTE = (SELECT MIN(CODIGO_CLIENTE) FROM "
                     "KORVA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'BL-0001') ORDER BY M.ID_ENTIDADE_EMAIL"),
              "financeiro@cliente11.exemplo | contasapagar@cliente11.exemplo");
    // Sicoob's own remark names every variable the slips fill.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_FIN.CONTA_CORRENTE WHERE UTILIZA_OBSERVACAO_BOLETO = 1 AND OBSERVACAO_BOLETO "
                 "LIKE '%<valor multa>%<valor mora diaria>%<data desconto>%<valor desconto>%<valor abatimento>%"
                 "<data protesto>%<numero nota>%'"),
              "1");
    // The invoice run's species stays without a bank: the runs make no boleto unasked.
    EXPECT_EQ(Um("SELECT NVL(CODIGO_BANCO, 0) FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 1"), "0");
}

TEST_F(DemoCobrancaPagamento, BancosPagadoresEContasDosFornecedores) {
    // The twelve paying banks send payments by remittance, in their layout.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO IN (1, 33, 41, 237, 341, 356, 399, 409, 422, "
                 "637, 745, 756) AND REMESSA_PAGAMENTO_ELETRONICO IS NOT NULL AND LEIAUTE_PAGFOR = 'CNAB 240'"),
              "12");
    // The first supplier's accounts at one bank each (its first two, from 1, kept as the
    // payables' sessions typed them); digits by hand: BB modulo 11 from the
    // right with 2..9 (3064: 41 -> 3; 40112: 35 -> 9), Bradesco with 2..7 (1234: 30 -> 3;
    // 98765: 150 -> 4), Itaú modulo 10 over agency and account (0415 12345: 26 -> 4).
    EXPECT_EQ(Linhas("SELECT C.CODIGO_BANCO || ' ' || C.AGENCIA || '-' || NVL(C.DIGITO_AGENCIA, '-') || ' ' || C.CONTA || "
                     "'-' || C.DIGITO_CONTA FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE C.CODIGO_BANCO IN (1, 237, "
                     "341) AND C.ID_CONTA_CORRENTE_ENTIDADE >= 10 ORDER BY C.CODIGO_BANCO"),
              "1 3064-3 40112-9 | 237 1234-3 98765-4 | 341 0415-0 12345-4");
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT CODIGO_BANCO) FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE"), "12");
    // The register: a key of each type (the CPF's digits 3 and 7 by hand), the current and the
    // savings account, and suppliers with neither.
    EXPECT_EQ(Linhas("SELECT F.TIPO_CHAVE || ' ' || F.TIPO_PESSOA || ' ' || LENGTH(F.CHAVE_PIX) || ' ' || F.CHAVE_PIX FROM "
                     "KORVA_MAT.FORNECEDOR F WHERE F.CHAVE_PIX IS NOT NULL ORDER BY F.TIPO_CHAVE, LENGTH(F.CHAVE_PIX)"),
              "01 J 14 +5567999881234 | 02 J 36 FINANCEIRO@EMBALAGENSPANTANAL.COM.BR | 03 F 11 45217896337 | "
              "03 J 14 11222333000181 | 04 J 36 7D9F0C2A-5B1E-4C3D-9A8F-2E6B1C4D7A90");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_MAT.FORNECEDOR F WHERE F.CHAVE_PIX = F.CGC"), "2");
    EXPECT_EQ(Linhas("SELECT F.TIPO_CONTA || ' ' || F.CODIGO_BANCO || ' ' || F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA || "
                     "' ' || F.CONTA_CORRENTE || '-' || F.DIGITO_CONTA_CORRENTE FROM KORVA_MAT.FORNECEDOR F "
                     "WHERE F.TIPO_CONTA IS NOT NULL ORDER BY F.TIPO_CONTA"),
              "1 237 1234-3 0098765-4 | 2 1 3064-3 00040112-9");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_MAT.FORNECEDOR F WHERE F.CODIGO_FORNECEDOR = 9006 AND F.CODIGO_BANCO IS NULL "
                 "AND F.CHAVE_PIX IS NULL AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE "
                 "C.ID_ENTIDADE = F.ID_ENTIDADE)"),
              "1");
}

TEST_F(DemoCobrancaPagamento, DevolucoesDeCarnePorQuiloEPorUnidade) {
    // The returned orders as the return order reads them, billed by the piece or box ("UN":
    // 138 kg of flank at 35.25 = 4,864.50 in 5 boxes at 972.90; 393 kg of tripe at 8.15 =
    // 3,202.95 in 14 at 228.78 (228.782); 2,249 kg of hindquarters at 21.31 = 47,926.19 in 18
    // at 2,662.57 (2,662.566)) and by the kilo ("KG": 84 kg of striploin at 42.74 = 3,590.16;
    // 117 kg of picanha at 67.43 = 7,889.31).
    const std::string itens =
        "SELECT I.UNIDADE_MEDIDA_FATURAMENTO || ' ' || TO_CHAR(I.QUANTIDADE_FATURAMENTO) || ' x ' || "
        "TO_CHAR(I.VALOR_UNITARIO_FATURAMENTO, 'FM99990.00') || ' = ' || "
        "TO_CHAR(ROUND(I.QUANTIDADE_FATURAMENTO * I.VALOR_UNITARIO_FATURAMENTO, 2), 'FM99990.00') "
        "FROM KORVA_VEN.DEVOLUCAO_PEDIDO D, KORVA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO "
        "AND D.ID_DEVOLUCAO_PEDIDO = ";
    EXPECT_EQ(Linhas(itens + "1 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"),
              "UN 5 x 972.90 = 4864.50 | UN 14 x 228.78 = 3202.92 | UN 18 x 2662.57 = 47926.26");
    EXPECT_EQ(Linhas(itens + "2 ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"), "KG 84 x 42.74 = 3590.16 | KG 117 x 67.43 = 7889.31");
    // Two customers, a day apart, of the frigorífico, none the returns session's.
    EXPECT_EQ(Um("SELECT COUNT(DISTINCT P.CODIGO_CLIENTE) || ' ' || MIN(P.CODIGO_EMPRESA) || ' ' || "
                 "MAX(P.CODIGO_EMPRESA) || ' ' || TO_CHAR(MIN(D.DATA_DEVOLUCAO), 'DD/MM') || ' ' || "
                 "TO_CHAR(MAX(D.DATA_DEVOLUCAO), 'DD/MM') FROM KORVA_VEN.DEVOLUCAO_PEDIDO D, KORVA_VEN.PEDIDO P WHERE "
                 "P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND P.CODIGO_CLIENTE <> (SELECT CODIGO_CLIENTE FROM "
                 "KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 2)"),
              "2 1 1 12/03 13/03");
    // The re-invoicing table: the returned prices with a 5 % floor (striploin 40.603 -> 40.60,
    // picanha 64.0585 -> 64.06), the picanha's promotion 7 % below (62.7099 -> 62.71), and the
    // striploin released to its customer at 39.75 (39.7482) from 12/03 to 26/03.
    EXPECT_EQ(Linhas("SELECT TO_CHAR(IP.VALOR, 'FM99990.00') || ' ' || TO_CHAR(IP.PRECO_MINIMO, 'FM99990.00') || ' ' || "
                     "NVL(TO_CHAR(IP.PRECO_PROMOCAO, 'FM99990.00'), '-') FROM KORVA_VEN.TABELA_PRECO T, "
                     "KORVA_VEN.ITEM_PRECO IP, KORVA_VEN.DEVOLUCAO_PEDIDO D, KORVA_VEN.ITEM_PEDIDO I WHERE "
                     "T.DESCRICAO = 'TABELA REFATURAMENTO DEVOLUCOES' AND IP.SEQUENCIAL_TABELA_PRECO = "
                     "T.SEQUENCIAL_TABELA_PRECO AND D.ID_DEVOLUCAO_PEDIDO = 2 AND I.SEQUENCIAL_PEDIDO = "
                     "D.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO ORDER BY "
                     "I.SEQUENCIAL_ITEM_PEDIDO"),
              "42.74 40.60 - | 67.43 64.06 62.71");
    EXPECT_EQ(Um("SELECT TO_CHAR(L.PRECO_LIBERADO, 'FM99990.00') || ' ' || TO_CHAR(L.DATA_VENCIMENTO, 'DD/MM') || ' ' || "
                 "TO_CHAR(L.DATA_VENCIMENTO_FINAL, 'DD/MM') FROM KORVA_VEN.LIBERACAO_PRECO L, KORVA_VEN.TABELA_PRECO T, "
                 "KORVA_VEN.DEVOLUCAO_PEDIDO D, KORVA_VEN.PEDIDO P WHERE T.DESCRICAO = 'TABELA REFATURAMENTO "
                 "DEVOLUCOES' AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND D.ID_DEVOLUCAO_PEDIDO = 2 "
                 "AND P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO AND L.CODIGO_CLIENTE = P.CODIGO_CLIENTE "
                 "AND L.SEQUENCIAL_ITEM_PEDIDO IS NULL"),
              "39.75 12/03 26/03");
    // No agent sells on it, so order entry offers the tables it did.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE R, KORVA_VEN.TABELA_PRECO T WHERE "
                 "R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND T.DESCRICAO LIKE 'TABELA REFAT%'"),
              "0");
}

TEST_F(DemoCobrancaPagamento, FretesRodoviariosDasNotasFaturadas) {
    // Natures of cargo: two making a payable title (one booked on its own accounts), one
    // without, one inactive that the search leaves out.
    EXPECT_EQ(Linhas("SELECT ID_NATUREZA_CARGA || ' ' || SITUACAO || ' ' || INCLUI_TITULO_PAGAR || ' ' || "
                     "NVL(TO_CHAR(CODIGO_EMPENHO_PAGAR), '-') FROM KORVA_PEC.NATUREZA_CARGA ORDER BY 1"),
              "1 A 1 - | 2 A 0 - | 3 A 1 1003 | 4 I 0 -");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_PEC.NATUREZA_CARGA WHERE NVL(SITUACAO, 'A') <> 'I'"), "3");
    // Per tonne: 2,500 kg at 80.00 = 200.00 (+ 12.50 toll); the agribusiness company's meal at
    // 70.00 = 175.00; each company sees its own prices only.
    EXPECT_EQ(Linhas("SELECT P.CODIGO_EMPRESA || ' ' || P.COMPLEMENTO_CIDADE || ' ' || P.TIPO_FRETE || ' ' || "
                     "TO_CHAR(ROUND(2500 / 1000 * P.VALOR_FRETE, 2), 'FM99990.00') || ' ' || "
                     "TO_CHAR(P.VALOR_PEDAGIO, 'FM99990.00') FROM KORVA_PEC.PRECO_FRETE P ORDER BY P.ID_PRECO_FRETE"),
              "1 INTERIOR DE SP 1 200.00 12.50 | 1 INTERIOR DE SP 3 162.50 12.50 | 1 CAPITAL SP 1 237.50 18.40 | "
              "3 INTERIOR DE MT 2 175.00 9.80");
    // The agribusiness company's freight: its own fleet (a company's CNPJ) supplies the bill,
    // so a bill it pays is within the group; outside payers get receivable titles.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_VEN.PARAMETROS P, KORVA_MAT.FORNECEDOR F, KORVA_VEN.ENTIDADE EF, "
                 "KORVA_FIS.EMPRESA EM WHERE P.CODIGO_EMPRESA = 3 AND F.CODIGO_FORNECEDOR = P.FORNECEDOR_TITULO_FRETE "
                 "AND F.CODIGO_FORNECEDOR = P.FORNECEDOR_FRETE AND EF.ID_ENTIDADE = F.ID_ENTIDADE AND EM.CGC = "
                 "EF.CPF_CNPJ AND P.GERAR_RECEBER_FRETE_TERCEIRO = 1 AND P.SERIE_NOTA_FRETE = 'U' AND "
                 "P.ESPECIE_NOTA_FRETE = 'CTRC' AND P.CFOP_FRETE_DE = 5353 AND P.CFOP_FRETE_FE = 6353"),
              "1");
    // Printed notes of the frigorífico and of the agribusiness company sharing a number in the
    // same series, on load lists with a carrier, none with a bill yet.
    EXPECT_EQ(Um("SELECT CASE WHEN COUNT(*) > 0 THEN 'sim' ELSE 'nao' END FROM KORVA_MAT.NOTA_SAIDA N1, "
                 "KORVA_MAT.NOTA_SAIDA N3, KORVA_VEN.ROMANEIO R1, KORVA_VEN.ROMANEIO R3 WHERE N1.CODIGO_EMPRESA = 1 "
                 "AND N3.CODIGO_EMPRESA = 3 AND N1.NOTA_SAIDA = N3.NOTA_SAIDA AND N1.SERIE = N3.SERIE "
                 "AND N1.SITUACAO = 'I' AND N3.SITUACAO = 'I' AND R1.SEQUENCIAL_ROMANEIO = N1.SEQUENCIAL_ROMANEIO "
                 "AND R3.SEQUENCIAL_ROMANEIO = N3.SEQUENCIAL_ROMANEIO AND R1.SEQUENCIAL_TRANSPORTADORA IS NOT NULL "
                 "AND R3.SEQUENCIAL_TRANSPORTADORA IS NOT NULL"),
              "sim");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_PEC.FRETE_CTRC"), "0");
    // The bill's vehicle and carrier lines: every vehicle its make, every carrier its RNTRC
    // (the first 40100731), the second carrier takes the subcontract remark.
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_FRO.EQUIPAMENTO WHERE MARCA IS NULL"), "0");
    EXPECT_EQ(Um("SELECT MIN(RNTRC) || ' ' || COUNT(*) || ' ' || SUM(ACEITA_OBS_SUBCONTRATO) FROM "
                 "KORVA_VEN.TRANSPORTADORA WHERE RNTRC IS NOT NULL"),
              "40100731 8 1");
}

}  // namespace
