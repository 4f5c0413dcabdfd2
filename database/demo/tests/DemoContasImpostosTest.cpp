// The demo's chart of accounts, receivable-title set-up, entry tax codes, freight parties and
// the frigorífico's certificate invoice, each read with its own query on the small demo of
// 13/03/2024 (seed 7), amounts worked out by hand.
#include <gtest/gtest.h>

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

class DemoContasImpostos : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        e_ = demo_tests::DemoCopiado({demo::Size::Small, 7, core::EncodeDate(2024, 3, 13)}).release();
    }
    static void TearDownTestSuite() {
        delete e_;
        e_ = nullptr;
    }
    static std::string Texto(const db::Value& v) {
        return v.IsNull() ? "-" : v.IsText() ? v.Text() : core::DecimalText(demo::Numero(v));
    }
    static std::string Um(const std::string& sql) { return Texto(demo::Escalar(*e_, sql)); }
    // The rows' first values joined by " | ".
    static std::string Linhas(const std::string& sql) {
        db::Binds none;
        db::ExecResult r = e_->Execute(sql, none);
        std::string s;
        while (r.rows && r.rows->Next()) s += (s.empty() ? "" : " | ") + Texto(r.rows->Get(0));
        return s;
    }
    inline static db::Engine* e_ = nullptr;
};

TEST_F(DemoContasImpostos, ContasContabeisDosEmpenhosComSeusObjetosDeCusto) {
    // Each company's ledger account of a commitment and the cost objects it takes: sales the
    // commercial one alone (the editor fills it), freight paid two, rents none.
    EXPECT_EQ(Linhas("SELECT C.CODIGO_EMPRESA || ' ' || C.CONTA || ' ' || E.DESCRICAO || ' [' || NVL((SELECT "
                     "LISTAGG(O.CODIGO_OBJETO_CUSTO, ',') WITHIN GROUP (ORDER BY O.CODIGO_OBJETO_CUSTO) FROM "
                     "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL), "
                     "'') || ']' FROM KORVA_FIS.CONTA_CONTABIL C JOIN KORVA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA "
                     "ORDER BY C.CODIGO_EMPRESA, C.CONTA"),
              "1 1001 VENDA DE PRODUTOS [12] | 1 1002 ALUGUEIS RECEBIDOS [] | 1 1003 FRETES PAGOS [11,14] | "
              "1 2101 FRETES SOBRE VENDAS [11] | 3 1001 VENDA DE PRODUTOS [12] | 3 1003 FRETES PAGOS [11,14] | "
              "3 2101 FRETES SOBRE VENDAS [11] | 3 2102 RECEITA DE FRETES DENTRO DO ESTADO [11] | "
              "3 2103 RECEITA DE FRETES FORA DO ESTADO [11]");
    // Keys below the chart's first (7001): the accounting export's stay where they were.
    EXPECT_EQ(Um("SELECT COUNT(*) || ' ' || MAX(CODIGO_CONTA_CONTABIL) FROM KORVA_FIS.CONTA_CONTABIL WHERE "
                 "CODIGO_CONTA_CONTABIL < 7001"),
              "9 9");
    EXPECT_EQ(Linhas("SELECT CODIGO_OBJETO_CUSTO || ' ' || DESCRICAO || ' ' || ATIVO FROM KORVA_GER.OBJETO_CUSTO "
                     "ORDER BY 1"),
              "11 EXPEDICAO 1 | 12 COMERCIAL 1 | 13 ADMINISTRATIVO 1 | 14 FROTA PROPRIA 1 | "
              "15 ABATE - LINHA ANTIGA 0");
    // Only the agribusiness company asks a cost object on every title.
    EXPECT_EQ(Linhas("SELECT CODIGO_EMPRESA FROM KORVA_FIN.PARAMETROS WHERE OBRIGATORIO_OBJETO_CUSTO = 1"), "3");
}

TEST_F(DemoContasImpostos, EditorDoTituloCorrespondenteEMulta) {
    // Sicoob's collection account (digit 55012 by modulo 11 from the right: 2x2 + 1x3 + 0x4 +
    // 5x5 + 5x6 = 62, 62 mod 11 = 7, 11 - 7 = 4) at its agency, collected through BB's 901.
    EXPECT_EQ(Um("SELECT C.SEQUENCIAL_CONTA_CORRENTE || ' ' || C.CODIGO_BANCO || ' ' || A.CODIGO_AGENCIA || ' ' || "
                 "C.NUMERO_CONTA || '-' || C.DIGITO || ' ' || C.ATIVA || ' ' || B.BANCO_CORRESPONDENTE || ' -> ' || "
                 "K.CODIGO_BANCO || ' ' || K.NUMERO_CONTA FROM KORVA_FIN.CONTA_CORRENTE C JOIN KORVA_FIN.AGENCIA A ON "
                 "A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA JOIN KORVA_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
                 "JOIN KORVA_FIN.CONTA_CORRENTE K ON K.SEQUENCIAL_CONTA_CORRENTE = C.SEQ_CONTA_CORRESPONDENTE"),
              "1 756 4327 55012-4 S 1 -> 1 12345");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_FIN.BANCO WHERE BANCO_CORRESPONDENTE = 1"), "1");
    // Itaú's account at its branch office, the four collection species with bank, daily rate
    // and a fine that is a percentage: on 1.250,00 at 2 % the editor fills 25,00 of fine and
    // 0,4125 a day (0,033 %).
    EXPECT_EQ(Um("SELECT C.NUMERO_CONTA || ' ' || A.CODIGO_AGENCIA FROM KORVA_FIN.CONTA_CORRENTE C, KORVA_FIN.AGENCIA A "
                 "WHERE C.SEQUENCIAL_CONTA_CORRENTE = 903 AND A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
                 "AND A.CODIGO_BANCO = 341"),
              "24680 1572");
    EXPECT_EQ(Um("SELECT COUNT(*) || ' ' || TO_CHAR(ROUND(1250 * MAX(MULTA) / 100, 2), 'FM990.00') || ' ' || "
                 "TO_CHAR(ROUND(1250 * MAX(PERCENTUAL_MORA_DIARIA) / 100, 4), 'FM990.0000') || ' ' || "
                 "(SELECT CALCULO_MULTA FROM KORVA.CONFIG_KORVA) FROM KORVA_FIN.ESPECIE_COBRANCA "
                 "WHERE TIPO = 'CO' AND CODIGO_BANCO IS NOT NULL AND MULTA > 0 AND PERCENTUAL_MORA_DIARIA > 0"),
              "4 25.00 0.4125 METODO_C");
    // The pending note of a load list (the soap works' 210, generated again for its denied
    // order, 26.157,89) with its order's titles: 13.078,94 + 13.078,95, due 28 and 56 days
    // after 27/01/2024, on the titles tab of the note editor.
    EXPECT_EQ(Linhas("SELECT T.NUMERO_TITULO || ' ' || TO_CHAR(T.VALOR, 'FM99990.00') || ' ' || "
                     "TO_CHAR(T.DATA_VENCIMENTO, 'DD/MM/YYYY') || ' ' || T.ORIGEM || T.SITUACAO_APROVACAO || ' ' || "
                     "TO_CHAR(N.VALOR_TOTAL, 'FM99990.00') || ' ' || N.SITUACAO || ' ' || N.CODIGO_EMPRESA FROM "
                     "KORVA_FIN.TITULO_RECEBER T JOIN KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON "
                     "R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER JOIN KORVA_MAT.NOTA_SAIDA N ON "
                     "N.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND N.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO "
                     "AND T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA WHERE N.SITUACAO = 'G' AND N.ORIGEM = 'A' "
                     "ORDER BY 1"),
              "210-1 13078.94 24/02/2024 FA 26157.89 G 2 | 210-2 13078.95 23/03/2024 FA 26157.89 G 2");
    // Their keys are free ones below the largest; the links' from their sequence.
    EXPECT_EQ(Um("SELECT MAX(SEQUENCIAL_TITULO_RECEBER) || ' ' || (SELECT MAX(SEQUENCIAL_RELACIONAMENTO) FROM "
                 "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER) || ' ' || KORVA_FIN.SQ_RELACIONAMENTO_TITULO_RECEB.NEXTVAL "
                 "FROM KORVA_FIN.TITULO_RECEBER"),
              "1013 10 11");
}

TEST_F(DemoContasImpostos, CodigosDeImpostoDaEntrada) {
    EXPECT_EQ(Linhas("SELECT CODIGO_SITUACAO_TRIBUTARIA || ':' || CODIGO_TIPO_TRIBUTACAO || DECODE(DIFERIMENTO, 1, 'd', "
                     "'') || DECODE(SUBSTITUICAO_TRIBUTARIA, 1, 's', '') || DECODE(CODIGO_TIPO_REDUCAO, 1, 'r', '') "
                     "FROM KORVA_FIS.SITUACAO_TRIBUTARIA ORDER BY 1"),
              "000:1 | 010:1s | 020:1r | 040:2 | 041:2 | 051:3d | 060:5 | 090:3");
    EXPECT_EQ(Linhas("SELECT OPERACAO || ' ' || LISTAGG(CODIGO_SITUACAO_IPI || ':' || CODIGO_TIPO_TRIBUTACAO || "
                     "DECODE(TRIBUTADO_ALIQUOTA_ZERO, 1, 'z', ''), ' ') WITHIN GROUP (ORDER BY CODIGO_SITUACAO_IPI) "
                     "FROM KORVA_FIS.SITUACAO_TRIBUTARIA_IPI GROUP BY OPERACAO ORDER BY OPERACAO"),
              "E 00:1 01:1z 02:2 03:2 49:3 | S 50:1 53:2 99:3");
    EXPECT_EQ(Linhas("SELECT OPERACAO || ' ' || LISTAGG(CODIGO_SITUACAO_PIS_COFINS || ':' || CODIGO_TIPO_TRIBUTACAO, ' ') "
                     "WITHIN GROUP (ORDER BY CODIGO_SITUACAO_PIS_COFINS) FROM KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                     "GROUP BY OPERACAO ORDER BY OPERACAO"),
              "E 50:1 70:2 73:1 98:3 | S 1:1 6:2");
    // The basic credit on 1.000,00 of goods: PIS 1,65 % = 16,50, COFINS 7,6 % = 76,00.
    EXPECT_EQ(Um("SELECT TO_CHAR(1000 * ALIQ_PIS_NAO_CUMULATIVO / 100, 'FM990.00') || ' ' || "
                 "TO_CHAR(1000 * ALIQ_COFINS_NAO_CUMULATIVO / 100, 'FM990.00') || ' ' || INCIDE_CUSTO_MEDIO FROM "
                 "KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = 50"),
              "16.50 76.00 1");
    // Every entry CFOP is an entry operation, by its first digit; the exits are not touched:
    // the freight retention's two and the nine natures the sales use, 2 + 9 = 11.
    EXPECT_EQ(Linhas("SELECT NVL(TIPO_NATUREZA, '-') || ' ' || NVL(OPERACAO, '-') || ' ' || COUNT(*) FROM "
                     "KORVA_MAT.NATUREZA_OPERACAO GROUP BY TIPO_NATUREZA, OPERACAO ORDER BY 1"),
              "- S 11 | DE E 5 | EI E 1 | FE E 6");
    // The credit base and type each CFOP proposes (the first of its types).
    EXPECT_EQ(Linhas("SELECT N.CODIGO_NATUREZA_OPERACAO || ' ' || NVL(TO_CHAR((SELECT MIN(CODIGO_BASE_CREDITO) FROM "
                     "KORVA_FIS.BASE_CREDITO_CFOP B WHERE B.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO)), '-') "
                     "|| '/' || (SELECT MIN(CODIGO_TIPO_CREDITO) || ':' || COUNT(*) FROM KORVA_FIS.TIPO_CREDITO_CFOP T "
                     "WHERE T.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO) FROM KORVA_MAT.NATUREZA_OPERACAO N "
                     "WHERE EXISTS (SELECT 1 FROM KORVA_FIS.TIPO_CREDITO_CFOP T WHERE T.CODIGO_NATUREZA_OPERACAO = "
                     "N.CODIGO_NATUREZA_OPERACAO) ORDER BY 1"),
              "1101 2/101:2 | 1102 1/101:1 | 2101 2/101:1 | 2102 1/101:1 | 2352 3/101:1 | 3101 2/101:1");
    EXPECT_EQ(Linhas("SELECT CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE LIMINAR_EXCLUIR_ICMS_BASE_PIS = 1"),
              "9005");
    EXPECT_EQ(Linhas("SELECT CODIGO_EMPRESA || ' ' || DEDUZ_ICMS_PIS || DEDUZ_ICMS_COFINS || NVL(DEDUZ_FECP_BASE_PIS, 0) "
                     "|| NVL(DEDUZ_FECP_BASE_COFINS, 0) FROM KORVA_FIS.EMPRESA WHERE DEDUZ_ICMS_PIS = 1 OR "
                     "DEDUZ_ICMS_COFINS = 1"),
              "3 1100");
}

TEST_F(DemoContasImpostos, CadastrosDoConhecimentoDeFrete) {
    // The session's clerk sees customers, the group's companies and carriers; the supervisor
    // the last two. 44 customers (one entity each), companies 1 and 3 with entities, 8 carriers.
    EXPECT_EQ(Linhas("SELECT S.USERNAME || ' ' || LISTAGG(I.ID_TIPO_RELACIONAMENTO, ',') WITHIN GROUP (ORDER BY "
                     "I.ID_TIPO_RELACIONAMENTO) || ' ' || (SELECT COUNT(DISTINCT R.ID_ENTIDADE) FROM "
                     "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.ITEM_SETUP_ENTIDADE J WHERE J.ID_SETUP_ENTIDADE = "
                     "S.ID_SETUP_ENTIDADE AND R.ID_TIPO_RELACIONAMENTO = J.ID_TIPO_RELACIONAMENTO) FROM "
                     "KORVA_VEN.SETUP_ENTIDADE S JOIN KORVA_VEN.ITEM_SETUP_ENTIDADE I ON I.ID_SETUP_ENTIDADE = "
                     "S.ID_SETUP_ENTIDADE GROUP BY S.ID_SETUP_ENTIDADE, S.USERNAME ORDER BY 1"),
              "KORVA 1,2,3 " + Um("SELECT COUNT(DISTINCT ID_ENTIDADE) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE") +
                  " | SUPERVISOR 2,3 " +
                  Um("SELECT COUNT(DISTINCT ID_ENTIDADE) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE "
                     "ID_TIPO_RELACIONAMENTO IN (2, 3)"));
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_TIPO_RELACIONAMENTO = 2"), "2");
    EXPECT_EQ(Um("SELECT COUNT(*) FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_TIPO_RELACIONAMENTO = 3"), "8");
    // Two trips of each company, each the plate and driver of a load list of its carrier.
    EXPECT_EQ(Um("SELECT COUNT(*) || ' ' || SUM(CASE WHEN EXISTS (SELECT 1 FROM KORVA_VEN.ROMANEIO R WHERE "
                 "R.CODIGO_EMPRESA = V.CODIGO_EMPRESA AND R.SEQUENCIAL_TRANSPORTADORA = V.SEQUENCIAL_TRANSPORTADORA "
                 "AND R.PLACA_VEICULO = V.PLACA AND R.CODIGO_MOTORISTA = V.CODIGO_MOTORISTA AND R.DATA = "
                 "V.DATA_VIAGEM) THEN 1 ELSE 0 END) || ' ' || COUNT(DISTINCT V.CODIGO_EMPRESA) FROM "
                 "KORVA_VEN.VIAGEM_TRANSPORTADORA V"),
              "4 4 2");
    // The agribusiness company's freight: the exit category asks record 70 and is its own;
    // receivable titles within and across the state go to their freight revenue with the
    // dispatch cost object, payable ones to freight paid, by the collection species 2.
    EXPECT_EQ(Um("SELECT C.DESCRICAO || ' ' || C.REGISTRO_70 || ' ' || (SELECT LISTAGG(CODIGO_EMPRESA, ',') WITHIN "
                 "GROUP (ORDER BY CODIGO_EMPRESA) FROM KORVA_VEN.CATEGORIA_PEDIDO_EMPRESA X WHERE "
                 "X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO) || ' ' || P.EMPENHO_RECEBER_DE_FRETE "
                 "|| ' ' || P.EMPENHO_RECEBER_FE_FRETE || ' ' || P.OBJETO_CUSTO_RECEBER_FRETE || ' ' || P.EMPENHO_FRETE "
                 "|| ' ' || P.ESPECIE_COBRANCA_FRETE FROM KORVA_VEN.PARAMETROS P JOIN KORVA_VEN.CATEGORIA_PEDIDO C ON "
                 "C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA"),
              "PRESTACAO DE SERVICO DE TRANSPORTE 1 3 2102 2103 11 1003 2");
    EXPECT_EQ(Um("SELECT DESCRICAO || ' ' || CODIGO_GRUPO_EMPENHO FROM KORVA_GER.EMPENHO WHERE CODIGO_EMPENHO = 2101"),
              "FRETES SOBRE VENDAS 3");
}

TEST_F(DemoContasImpostos, NotaAvulsaImpressaDoCertificado) {
    // 17 lines of 17 groups, each kilos x price to the cent (half up):
    // 251,340 x 54,90 = 13.798,566 -> 13.798,57; 412,785 x 42,90 = 17.708,4765 -> 17.708,48;
    // 369,120 x 42,50 = 15.687,60; 268,455 x 35,50 = 9.530,1525 -> 9.530,15;
    // 498,610 x 21,40 = 10.670,254 -> 10.670,25; 1.062,300 x 19,80 = 21.033,54;
    // 587,940 x 17,20 = 10.112,568 -> 10.112,57; 702,615 x 22,60 = 15.879,099 -> 15.879,10;
    // 183,270 x 8,90 = 1.631,103 -> 1.631,10; 146,835 x 8,15 = 1.196,70525 -> 1.196,71;
    // 108,450 x 24,50 = 2.657,025 -> 2.657,03; 92,380 x 9,80 = 905,324 -> 905,32;
    // 131,905 x 26,90 = 3.548,2445 -> 3.548,24; 71,260 x 6,40 = 456,064 -> 456,06;
    // 164,725 x 7,30 = 1.202,4925 -> 1.202,49; 54,180 x 12,70 = 688,086 -> 688,09;
    // 36,550 x 5,20 = 190,06. Sum 126.895,36 for 5.142,720 kg in 150 volumes; gross adds
    // 134 boxes x 0,45 = 60,300 kg (the 16 pieces weigh bare): 5.203,020 kg.
    EXPECT_EQ(Um("SELECT N.CODIGO_EMPRESA || ' ' || N.SERIE || ' ' || N.NOTA_SAIDA || ' ' || N.SITUACAO || ' ' || "
                 "N.ORIGEM || ' ' || TO_CHAR(N.VALOR_TOTAL, 'FM999990.00') || ' ' || TO_CHAR(N.PESO_LIQUIDO, "
                 "'FM99990.000') || ' ' || TO_CHAR(N.PESO_BRUTO, 'FM99990.000') || ' ' || N.QUANTIDADE_VOLUMES || ' ' "
                 "|| C.UF || ' ' || (SELECT COUNT(*) || ' ' || TO_CHAR(SUM(I.VALOR_TOTAL), 'FM999990.00') || ' ' || "
                 "SUM(DECODE(I.VALOR_TOTAL, ROUND(I.PESO * I.VALOR_UNITARIO, 2), 1, 0)) FROM "
                 "KORVA_MAT.ITEM_NOTA_SERVICO I WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) FROM "
                 "KORVA_MAT.NOTA_SAIDA N JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE "
                 "WHERE N.SERIE = '3'"),
              "1 3 1 I M 126895.36 5142.720 5203.020 150 SP 17 126895.36 17");
    // As the certificate window groups them; edible cuts 1.800,310 kg (251,340 + 412,785 +
    // 369,120 + 268,455 + 498,610), inedible carcass pieces, unclassified offal.
    const std::string nota = "(SELECT SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SERIE = '3')";
    EXPECT_EQ(Um("SELECT COUNT(*) FROM (SELECT NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO), I.UNIDADE, I.CODIGO_PRODUTO "
                 "FROM KORVA_MAT.ITEM_NOTA_SERVICO I LEFT JOIN KORVA_MAT.PRODUTO P ON P.CODIGO_PRODUTO = "
                 "I.CODIGO_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = " + nota + " GROUP BY NVL(P.DESCRICAO_CERTIFICADO, "
                 "I.DESCRICAO), I.UNIDADE, I.CODIGO_PRODUTO)"),
              "17");
    EXPECT_EQ(Linhas("SELECT NVL(TO_CHAR(P.COMESTIVEL), '-') || ' ' || COUNT(*) || ' ' || TO_CHAR(SUM(I.PESO), "
                     "'FM99990.000') FROM KORVA_MAT.ITEM_NOTA_SERVICO I JOIN KORVA_MAT.PRODUTO P ON P.CODIGO_PRODUTO = "
                     "I.CODIGO_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA = " + nota + " GROUP BY P.COMESTIVEL ORDER BY 1"),
              "- 4 1620.660 | 0 1 1062.300 | 1 5 1800.310");
    EXPECT_EQ(Linhas("SELECT CODIGO_EMPRESA FROM KORVA_VEN.PARAMETROS WHERE IMPRIME_DADOS_CERTIFICADO = 1"), "1");
    // Its own series: the frigorífico's next number and the NF-e keys stay.
    EXPECT_EQ(Um("SELECT KORVA_MAT.GERAR_NUMERO_NFE(1, 'NS') || ' ' || (SELECT MAX(ID_NOTA_FISCAL) FROM "
                 "KORVA_NFE.NOTA_FISCAL) FROM DUAL"),
              "513 781");
}

}  // namespace
