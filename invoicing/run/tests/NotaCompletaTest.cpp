// What the invoice run leaves for the NF-e: each note's items with product, NCM, operation
// by destination, values, discount, freight share and taxes by the product's tax data, the
// note's tax rows and totals as the authority adds them, and the readers that take them
// from there: the TX2, the DANFE conference and the NF-e import text.
//
// Regression: a load list invoiced gave an NF-e whose items carried only unit and
// quantity, no tax rows, and VPROD_W07=0 beside the note's real total.
#include "invoicing/tests/Fixture.h"

#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "edoc/importtext/U_NFe.h"
#include "edoc/print/ConferenciaDanfe.h"
#include "edoc/tx2/TX2.h"
#include "invoicing/run/FaturaRomaneio.h"
#include "platform/core/Format.h"
#include "testing/files/TempDir.h"

namespace fat {
namespace {

class NotaCompleta : public Bancada {
protected:
    void SetUp() override {
        Bancada::SetUp();
        // The issuer in Mato Grosso do Sul, an IPI payer on the non-cumulative PIS/COFINS.
        t.Insert("KORVA_FIN.CIDADE",
                 {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}, {"CODIGO_MUNICIPIO_IBGE", 5002704}});
        t.Insert("KORVA_FIN.CIDADE",
                 {{"CODIGO_CIDADE", 2}, {"NOME", "SAO PAULO"}, {"UF", "SP"}, {"CODIGO_MUNICIPIO_IBGE", 3550308}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "79002-000"}, {"CODIGO_CIDADE", 1}});
        t.Insert("KORVA_FIN.CEP", {{"CEP", "01001-000"}, {"CODIGO_CIDADE", 2}});
        t.Exec(
            "UPDATE KORVA_FIS.EMPRESA SET UF = 'MS', CEP = '79002-000', CIDADE = 'CAMPO GRANDE', "
            "ENDERECO = 'RODOVIA BR 163', NUMERO = 'KM 12', INSCRICAO_ESTADUAL = '283456789', "
            "IDENTIFICACAO_AMBIENTE_NFE = 2, INCIDE_IPI = 1, INCIDENCIA_TRIB_PIS_COFINS = 1 "
            "WHERE CODIGO_EMPRESA = 1");
        t.Insert("KORVA_NFE.PARAMETROS",
                 {{"CODIGO_EMPRESA", 1}, {"VERSAO_XML", "4.00"}, {"CODIGO_MUNICIPIO", 5002704}});
        t.Insert("KORVA.CONFIG_KORVA", {{"RECUPERA_IPI", 1}});
        for (auto [uf, regiao] : {std::pair{"MS", 1}, {"SP", 2}, {"EX", 3}})
            t.Insert("KORVA_MAT.ESTADO", {{"UF", uf}, {"CODIGO_REGIAO_UF", regiao}});
        // Two customers: one in the issuer's state, one in São Paulo.
        struct C {
            int codigo, entidade;
            const char *nome, *cnpj, *ie, *uf, *cep, *endereco;
        } clientes[] = {
            {21, 210, "MERCADO CENTRO LTDA", "11.222.333/0001-81", "283999990", "MS", "79002-000", "RUA 14 DE JULHO"},
            {22, 220, "ATACADO PAULISTA SA", "45.997.418/0001-53", "ISENTO", "SP", "01001-000", "PRACA DA SE"}};
        for (auto& c : clientes) {
            t.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", c.entidade}, {"NOME", c.nome}, {"CODIGO_PAIS", 1058}});
            t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", c.codigo},
                                           {"ID_ENTIDADE", c.entidade},
                                           {"RAZAO_SOCIAL", c.nome},
                                           {"CGC", c.cnpj},
                                           {"INSCRICAO_ESTADUAL", c.ie},
                                           {"UF", c.uf},
                                           {"CEP", c.cep},
                                           {"ENDERECO", c.endereco},
                                           {"NUMERO", "100"},
                                           {"BAIRRO", "CENTRO"},
                                           {"TIPO_PESSOA", "J"}});
        }
        t.Insert("KORVA_VEN.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", 1}, {"DESCRICAO", "VENDA"}});
        // ICMS group 10 taxed (17% at home, 12% elsewhere; the region's row names a home
        // operation, which the destination turns into 6101); group 11 exempt.
        struct G {
            int id, grupo, destino;
            const char* cst;
            int cfop;
            double aliquota;
            int categoria = 1;
        } grupos[] = {{1, 10, 1, "020", 5102, 7, 2},  // another category's, which these orders do not take
                      {11, 10, 1, "000", 5101, 17},
                      {12, 10, 2, "000", 5101, 12},
                      {13, 11, 1, "040", 5101, 0},
                      {14, 11, 2, "040", 6101, 0}};
        for (auto& g : grupos)
            t.Insert("KORVA_VEN.ITEM_GRUPO_ICMS", {{"ID_ITEM_GRUPO_ICMS", g.id},
                                                   {"SEQUENCIAL_GRUPO_ICMS", g.grupo},
                                                   {"SEQUENCIAL_CATEGORIA_PEDIDO", g.categoria},
                                                   {"DESTINO", g.destino},
                                                   {"CODIGO_SITUACAO_TRIBUTARIA", g.cst},
                                                   {"CODIGO_NATUREZA_OPERACAO", g.cfop},
                                                   {"ALIQUOTA", g.aliquota}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 1}, {"CODIGO_NCM", "0201.10.00"}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL",
                 {{"ID_CLASSIFICACAO_FISCAL", 2}, {"CODIGO_NCM", "3401.11.90"}, {"ALIQUOTA_IPI", 5}});
        t.Insert("KORVA_FIS.CLASSIFICACAO_FISCAL", {{"ID_CLASSIFICACAO_FISCAL", 3}, {"CODIGO_NCM", "2061000"}});
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", {{"CODIGO_SITUACAO_PIS_COFINS", 1},
                                                              {"OPERACAO", "S"},
                                                              {"CODIGO_TIPO_TRIBUTACAO", 1},
                                                              {"ALIQ_PIS_NAO_CUMULATIVO", 1.65},
                                                              {"ALIQ_PIS_CUMULATIVO", 0.65},
                                                              {"ALIQ_COFINS_NAO_CUMULATIVO", 7.6},
                                                              {"ALIQ_COFINS_CUMULATIVO", 3}});
        t.Insert("KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                 {{"CODIGO_SITUACAO_PIS_COFINS", 6}, {"OPERACAO", "S"}, {"CODIGO_TIPO_TRIBUTACAO", 2}});
        // A carcass by the kilo, soap by the bundle (with IPI), offal by the kilo (exempt,
        // PIS/COFINS at rate zero).
        struct P {
            int seq;
            const char *codigo, *descricao, *unidade;
            int grupo, ncm, pisCofins;
        } produtos[] = {{1, "0101", "CARCACA BOVINA", "KG", 10, 1, 1},
                        {2, "5001", "SABAO EM BARRA", "FD", 10, 2, 1},
                        {3, "0201", "MIUDOS BOVINOS", "KG", 11, 3, 6}};
        for (auto& p : produtos)
            t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", p.seq},
                                           {"CODIGO_PRODUTO", p.codigo},
                                           {"DESCRICAO", p.descricao},
                                           {"DESCRICAO_FATURAMENTO", p.descricao},
                                           {"UNIDADE", p.unidade},
                                           {"SEQUENCIAL_GRUPO_ICMS", p.grupo},
                                           {"ID_CLASSIFICACAO_FISCAL", p.ncm},
                                           {"CODIGO_SITUACAO_PIS_COFINS", p.pisCofins}});
        Romaneio(1);
    }

    int Ordem(int cliente, Row extra = {}) {
        Row p{{"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_CATEGORIA_PEDIDO", 1}};
        Junta(p, extra);
        int seq = Pedido(1, "A", p);
        t.Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(seq));
        return seq;
    }
    void Item(int pedido, int produto, const char* tipo, double faturar, db::Value peso, double preco,
              db::Value desconto = {}) {
        t.Insert("KORVA_VEN.ITEM_PEDIDO", {{"SEQUENCIAL_ITEM_PEDIDO", proximoItem++},
                                           {"SEQUENCIAL_PEDIDO", pedido},
                                           {"SEQUENCIAL_PRODUTO", produto},
                                           {"TIPO_UNIDADE_MEDIDA", tipo},
                                           {"QUANTIDADE_FATURAR", faturar},
                                           {"QUANTIDADE_EXPEDIDO", faturar},
                                           {"QUANTIDADE_PESO", peso},
                                           {"VALOR_UNITARIO", preco},
                                           {"DESCONTO", desconto},
                                           {"EXPEDIDO", 1}});
    }
    // Order A: the customer at home, a weighed carcass, soap by the bundle at 2% off, weighed
    // offal, 150,00 of freight, two instalments. Order B: the customer in São Paulo.
    void DuasOrdens() {
        pedidoA = Ordem(21, {{"VALOR_FRETE", 150}, {"QUANTIDADE_PARCELAS", 2}});
        Item(pedidoA, 1, "P", 29, 863.456, 19.87);
        Item(pedidoA, 2, "U", 12, 12, 8.35, 2);
        Item(pedidoA, 3, "P", 5, 50.125, 6.5);
        pedidoB = Ordem(22);
        Item(pedidoB, 1, "P", 40, 1250.5, 21.9);
        Item(pedidoB, 2, "U", 40, 40, 8.35);
    }
    void Fatura() {
        TRomaneioFaturar r;
        r.romaneio = 1;
        r.empresa = 1;
        TOpcoesFaturamento o;
        o.comData = true;
        o.dataFaturamento = core::EncodeDate(2024, 3, 13);
        FaturaRomaneio(t.Database(), r, o).Grava();
    }
    std::string Texto(const std::string& sql) {
        db::Value v = t.Scalar(sql);
        if (v.IsNull()) return "";
        if (v.IsText()) return v.Text();
        if (v.IsInteger()) return std::to_string(v.Integer());
        return core::FloatToStr(v.Float());
    }
    // The rows of a statement, one text each.
    std::vector<std::string> Linhas(const std::string& sql) {
        std::vector<std::string> v;
        db::Binds nada;
        db::ExecResult r = t.Database().Engine().Execute(sql, nada);
        std::vector<db::Value> row;
        while (r.rows && r.rows->TakeRow(row)) v.push_back(row.empty() || row[0].IsNull() ? "" : row[0].Text());
        return v;
    }
    std::string NotaDe(int pedido, const std::string& coluna) {
        return Texto("SELECT " + coluna +
                     " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
    }
    std::string NfeDe(int pedido) { return NotaDe(pedido, "ID_NOTA_FISCAL"); }

    int pedidoA = 0, pedidoB = 0;
};

// The items of both notes against their amounts worked out by hand:
//  A1 863,456 kg × 19,87 = 17.156,87072 → 17.156,87; freight 150,00 × 17.156,87 / 17.580,88 =
//     146,378… → 146,38; ICMS base 17.303,25 at 17% = 2.941,5525 → 2.941,55; PIS 1,65% of
//     17.156,87 = 283,088 → 283,09; COFINS 7,6% = 1.303,922 → 1.303,92.
//  A2 12 × 8,35 = 100,20, 2% off: 98,196 → 98,20 (discount 2,00); freight 150 × 98,20 /
//     17.580,88 = 0,837… → 0,84; base 99,04: ICMS 17% 16,8368 → 16,84, IPI 5% 4,952 → 4,95;
//     PIS 1,65% of 98,20 = 1,620 → 1,62; COFINS 7,6% = 7,463 → 7,46.
//  A3 50,125 kg × 6,50 = 325,8125 → 325,81, ICMS exempt (040), PIS/COFINS at rate zero (06);
//     the freight's rest 150,00 − 146,38 − 0,84 = 2,78.
//  B1 1.250,5 kg × 21,90 = 27.385,95 in São Paulo: 6101, ICMS 12% 3.286,314 → 3.286,31;
//     PIS 451,868 → 451,87; COFINS 2.081,332 → 2.081,33.
//  B2 40 × 8,35 = 334,00: ICMS 12% 40,08, IPI 5% 16,70, PIS 5,511 → 5,51, COFINS 25,384 → 25,38.
TEST_F(NotaCompleta, ItemsCarryProductNcmOperationValuesAndTaxes) {
    DuasOrdens();
    Fatura();
    const std::vector<std::string> esperado = {
        // item product description NCM CFOP unit qty price total discount freight
        // | ICMS tag base rate value | IPI cst base rate value | PIS cst base rate value | COFINS
        "1 0101 CARCACA BOVINA 02011000 5101 KG 863.4560 19.8700 17156.87 - 146.38 | 000 17303.25 17.00 2941.55 "
        "| - - - - | 01 17156.87 1.65 283.09 | 01 17156.87 7.60 1303.92",
        "2 5001 SABAO EM BARRA 34011190 5101 FD 12.0000 8.3500 100.20 2.00 .84 | 000 99.04 17.00 16.84 "
        "| 50 99.04 5.00 4.95 | 01 98.20 1.65 1.62 | 01 98.20 7.60 7.46",
        "3 0201 MIUDOS BOVINOS 02061000 5101 KG 50.1250 6.5000 325.81 - 2.78 | 040 - - - "
        "| - - - - | 06 - - - | 06 - - -",
        "1 0101 CARCACA BOVINA 02011000 6101 KG 1250.5000 21.9000 27385.95 - - | 000 27385.95 12.00 3286.31 "
        "| - - - - | 01 27385.95 1.65 451.87 | 01 27385.95 7.60 2081.33",
        "2 5001 SABAO EM BARRA 34011190 6101 FD 40.0000 8.3500 334.00 - - | 000 334.00 12.00 40.08 "
        "| 50 334.00 5.00 16.70 | 01 334.00 1.65 5.51 | 01 334.00 7.60 25.38",
    };
    auto n = [](const char* c, const char* fmt = "FM999999990.00") {
        return std::string("NVL(TO_CHAR(I.") + c + ", '" + fmt + "'), '-')";
    };
    const auto itens = Linhas(
        "SELECT I.NUMERO_ITEM || ' ' || I.CODIGO_PRODUTO || ' ' || I.DESCRICAO || ' ' || I.NCM || ' ' || I.CFOP || "
        "' ' || I.UNIDADE_COMERCIAL || ' ' || TO_CHAR(I.QUANTIDADE_COMERCIAL, 'FM999999990.0000') || ' ' || "
        "TO_CHAR(I.VALOR_UNITARIO, 'FM999999990.0000') || ' ' || " +
        n("VALOR_TOTAL") + " || ' ' || " + n("VALOR_DESCONTO") + " || ' ' || " + n("VALOR_FRETE", "FM999999999.00") +
        " || ' | ' || I.TAG_ICMS || ' ' || " + n("BASE_ICMS") + " || ' ' || " + n("ALIQUOTA_ICMS") + " || ' ' || " +
        n("VALOR_ICMS") + " || ' | ' || NVL(I.CST_IPI, '-') || ' ' || " + n("BASE_IPI") + " || ' ' || " +
        n("ALIQUOTA_IPI") + " || ' ' || " + n("VALOR_IPI") + " || ' | ' || I.CST_PIS || ' ' || " + n("BASE_PIS") +
        " || ' ' || " + n("ALIQUOTA_PIS") + " || ' ' || " + n("VALOR_PIS") + " || ' | ' || I.CST_COFINS || ' ' || " +
        n("BASE_COFINS") + " || ' ' || " + n("ALIQUOTA_COFINS") + " || ' ' || " + n("VALOR_COFINS") +
        " FROM KORVA_NFE.ITEM_NOTA I, KORVA_MAT.NOTA_SAIDA N WHERE N.ID_NOTA_FISCAL = I.ID_NOTA_FISCAL "
        "ORDER BY N.SEQUENCIAL_PEDIDO, I.NUMERO_ITEM");
    ASSERT_EQ(itens.size(), esperado.size());
    for (size_t i = 0; i < itens.size(); ++i) EXPECT_EQ(itens[i], esperado[i]) << "item " << i;
    // The invoice items the import text and the layouts read carry the same.
    EXPECT_EQ(Texto("SELECT COUNT(*) FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I, KORVA_NFE.ITEM_NOTA F "
                    "WHERE F.ID_ITEM_ORIGEM = I.ID_ITEM_SAIDA_PRODUTO AND F.CFOP = I.CODIGO_NATUREZA_OPERACAO "
                    "AND NVL(F.VALOR_ICMS, -1) = NVL(I.VALOR_ICMS_NFE, -1) AND NVL(F.VALOR_IPI, -1) = "
                    "NVL(I.VALOR_IPI_NFE, -1) AND F.TAG_ICMS = I.CODIGO_SITUACAO_TRIBUTARIA"),
              "5");
}

// The note's tax rows per tax, operation and rate, and its totals: vProd the items' gross
// values, vNF = vProd − vDesc + vFrete + vIPI as the authority adds it; the receivable and
// the NF-e's instalments are worth vNF.
//  A: vProd 17.156,87 + 100,20 + 325,81 = 17.582,88; vNF 17.582,88 − 2,00 + 150,00 + 4,95 =
//     17.735,83 in two instalments of 8.867,92 and 8.867,91. B: 27.385,95 + 334,00 =
//     27.719,95; vNF + 16,70 = 27.736,65.
TEST_F(NotaCompleta, TaxRowsAndTotalsAddTheItemsAsTheAuthorityDoes) {
    DuasOrdens();
    Fatura();
    auto linhas = [&](int pedido) {
        return Linhas(
            "SELECT T.TIPO_IMPOSTO || ' ' || T.TIPO_TRIBUTACAO || ' ' || T.CODIGO_NATUREZA_OPERACAO || ' ' || "
            "TO_CHAR(T.BASE_CALCULO, 'FM99999990.00') || ' ' || TO_CHAR(T.ALIQUOTA, 'FM990.00') || ' ' || "
            "TO_CHAR(T.IMPOSTO_DEBITADO, 'FM99999990.00') FROM KORVA_FIS.TRIBUTACAO_SAIDA T, "
            "KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = T.SEQUENCIAL_NOTA_SAIDA AND "
            "N.SEQUENCIAL_PEDIDO = " +
            std::to_string(pedido) + " ORDER BY T.TIPO_IMPOSTO, T.ALIQUOTA");
    };
    EXPECT_EQ(linhas(pedidoA),
              (std::vector<std::string>{"1 1 5101 0.00 0.00 0.00",            // the exempt offal
                                        "1 1 5101 17402.29 17.00 2958.39",    // 17.303,25 + 99,04; 2.941,55 + 16,84
                                        "2 1 5101 99.04 5.00 4.95",           // the soap's IPI
                                        "3 1 5101 17255.07 1.65 284.71",      // 17.156,87 + 98,20; 283,09 + 1,62
                                        "4 1 5101 17255.07 7.60 1311.38"}));  // 1.303,92 + 7,46
    EXPECT_EQ(linhas(pedidoB),
              (std::vector<std::string>{"1 1 6101 27719.95 12.00 3326.39", "2 1 6101 334.00 5.00 16.70",
                                        "3 1 6101 27719.95 1.65 457.38", "4 1 6101 27719.95 7.60 2106.71"}));
    const std::string totais =
        "SELECT TO_CHAR(VALOR_PRODUTOS, 'FM99999990.00') || ' ' || TO_CHAR(VALOR_DESCONTO, 'FM99999990.00') || ' ' || "
        "TO_CHAR(VALOR_FRETE, 'FM99999990.00') || ' ' || TO_CHAR(VALOR_IPI, 'FM99999990.00') || ' ' || "
        "TO_CHAR(VALOR_TOTAL, 'FM99999990.00') || ' | ' || TO_CHAR(VALOR_BASE_ICMS, 'FM99999990.00') || ' ' || "
        "TO_CHAR(VALOR_ICMS, 'FM99999990.00') || ' ' || TO_CHAR(VALOR_PIS, 'FM99999990.00') || ' ' || "
        "TO_CHAR(VALOR_COFINS, 'FM99999990.00') || ' | ' || CPF_CNPJ_DEST || ' ' || INDICADOR_IE_DEST || ' ' || "
        "CODIGO_MUNICIPIO_DEST || ' ' || UF_DEST FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = ";
    EXPECT_EQ(Texto(totais + NfeDe(pedidoA)),
              "17582.88 2.00 150.00 4.95 17735.83 | 17402.29 2958.39 284.71 1311.38 | 11222333000181 1 5002704 MS");
    EXPECT_EQ(Texto(totais + NfeDe(pedidoB)),
              "27719.95 0.00 0.00 16.70 27736.65 | 27719.95 3326.39 457.38 2106.71 | 45997418000153 2 3550308 SP");
    // The invoice: products net of the items' discounts, its freight, IPI and total.
    EXPECT_EQ(NotaDe(pedidoA, "TOTAL_PRODUTOS || ' ' || FRETE || ' ' || VALOR_IPI || ' ' || VALOR_TOTAL"),
              "17580,88 150 4,95 17735,83");
    auto parcelas = [&](const std::string& sql) { return Linhas(sql + " ORDER BY 1"); };
    EXPECT_EQ(
        parcelas("SELECT T.NUMERO_TITULO || ' ' || TO_CHAR(T.VALOR, 'FM99990.00') FROM KORVA_FIN.TITULO_RECEBER T, "
                 "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                 "T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = " +
                 std::to_string(pedidoA)),
        (std::vector<std::string>{NotaDe(pedidoA, "NOTA_SAIDA") + "-1 8867.92",
                                  NotaDe(pedidoA, "NOTA_SAIDA") + "-2 8867.91"}));
    EXPECT_EQ(parcelas("SELECT NUMERO_PARCELA || ' ' || TO_CHAR(VALOR_PARCELA, 'FM99990.00') FROM "
                       "KORVA_NFE.NOTA_FISCAL_PARCELA WHERE ID_NOTA_FISCAL = " +
                       NfeDe(pedidoA)),
              (std::vector<std::string>{"1 8867.92", "2 8867.91"}));
}

// The operation's first digit is the destination's (home 5, another state 6, abroad 7),
// whatever the group row names; IPI goes on only where the company pays it and the
// installation recovers it, never abroad; PIS and COFINS take the company's incidence.
TEST_F(NotaCompleta, OperationByDestinationIpiWhereDueAndTheIncidencesRates) {
    t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 23}, {"RAZAO_SOCIAL", "FOOD IMPORT INC"}, {"UF", "EX"}});
    struct Caso {
        const char* o_que;
        int cliente, incideIpi, recuperaIpi, incidencia;
        const char* esperado;  // CFOP, IPI CST and value, PIS and COFINS rates and values
    } casos[] = {
        // 40 × 8,35 = 334,00: IPI 5% 16,70; non-cumulative 1,65% 5,51 and 7,6% 25,38;
        // cumulative 0,65% 2,171 → 2,17 and 3% 10,02.
        {"at home, IPI due", 21, 1, 1, 1, "5101 50 16.70 1.65 5.51 7.60 25.38"},
        {"another state", 22, 1, 1, 1, "6101 50 16.70 1.65 5.51 7.60 25.38"},
        {"abroad, without a group row for it: no IPI", 23, 1, 1, 1, "7101 - - 1.65 5.51 7.60 25.38"},
        {"a company that pays no IPI", 21, 0, 1, 1, "5101 - - 1.65 5.51 7.60 25.38"},
        {"an installation that does not recover IPI", 21, 1, 0, 1, "5101 - - 1.65 5.51 7.60 25.38"},
        {"cumulative PIS and COFINS", 21, 1, 1, 2, "5101 50 16.70 0.65 2.17 3.00 10.02"},
    };
    for (auto& c : casos) {
        SCOPED_TRACE(c.o_que);
        for (const char* tabela :
             {"KORVA_MAT.NOTA_SAIDA", "KORVA_VEN.ITEM_SAIDA_PRODUTO", "KORVA_NFE.NOTA_FISCAL", "KORVA_NFE.ITEM_NOTA",
              "KORVA_FIN.TITULO_RECEBER", "KORVA_VEN.PEDIDO", "KORVA_VEN.ITEM_PEDIDO", "KORVA_FIS.TRIBUTACAO_SAIDA"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        t.Exec("UPDATE KORVA_FIS.EMPRESA SET INCIDE_IPI = " + std::to_string(c.incideIpi) +
               ", INCIDENCIA_TRIB_PIS_COFINS = " + std::to_string(c.incidencia));
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET RECUPERA_IPI = " + std::to_string(c.recuperaIpi));
        int p = Ordem(c.cliente);
        Item(p, 2, "U", 40, 40, 8.35);
        Fatura();
        EXPECT_EQ(Texto("SELECT CFOP || ' ' || NVL(CST_IPI, '-') || ' ' || NVL(TO_CHAR(VALOR_IPI, 'FM990.00'), '-') || "
                        "' ' || TO_CHAR(ALIQUOTA_PIS, 'FM990.00') || ' ' || TO_CHAR(VALOR_PIS, 'FM990.00') || ' ' || "
                        "TO_CHAR(ALIQUOTA_COFINS, 'FM990.00') || ' ' || TO_CHAR(VALOR_COFINS, 'FM990.00') "
                        "FROM KORVA_NFE.ITEM_NOTA"),
                  c.esperado);
        // The note is worth its products and the IPI it carries.
        EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_TOTAL, 'FM9990.00') FROM KORVA_NFE.NOTA_FISCAL"),
                  c.incideIpi && c.recuperaIpi && c.cliente != 23 ? "350.70" : "334.00");
    }
}

// A note's discounts (KORVA_MAT.NOTA_SAIDA_DESCONTO) shared by its items' values: 10,00 over
// B's 27.385,95 and 334,00 gives 10,00 × 27.385,95 / 27.719,95 = 9,8795… → 9,88 and 0,12;
// the bases fall by them (27.376,07 and 333,88: ICMS 12% 3.285,1284 → 3.285,13 and 40,0656 →
// 40,07, IPI 5% 16,694 → 16,69, PIS 451,705 → 451,71 and 5,509 → 5,51) and the total is
// 27.719,95 − 10,00 + 16,69 = 27.726,64. Taxing again writes the same rows once; the NF-e
// written again from the invoice carries it all.
TEST_F(NotaCompleta, TheNotesDiscountIsSharedByItsItemsAndTaxingAgainKeepsOneSetOfRows) {
    DuasOrdens();
    Fatura();
    const std::string nota = NotaDe(pedidoB, "SEQUENCIAL_NOTA_SAIDA");
    t.Insert("KORVA_MAT.NOTA_SAIDA_DESCONTO",
             {{"ID_NOTA_SAIDA_DESCONTO", 1}, {"SEQUENCIAL_NOTA_SAIDA", std::stoi(nota)}, {"VALOR", 10}});
    for (int vez = 0; vez < 2; ++vez) t.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
    t.Exec("BEGIN KORVA_NFE.PKG_NOTA_FISCAL.GERAR_NFE(" + nota +
           ", 'F', 1); FOR I IN (SELECT ID_ITEM_SAIDA_PRODUTO "
           "FROM KORVA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = " +
           nota +
           ") LOOP "
           "KORVA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE(I.ID_ITEM_SAIDA_PRODUTO, 'F', 1); END LOOP; END;");
    EXPECT_EQ(Linhas("SELECT TO_CHAR(VALOR_DESCONTO, 'FM9990.00') || ' ' || TO_CHAR(BASE_ICMS, 'FM99990.00') || ' ' || "
                     "TO_CHAR(VALOR_ICMS, 'FM9990.00') || ' ' || NVL(TO_CHAR(VALOR_IPI, 'FM990.00'), '-') || ' ' || "
                     "TO_CHAR(VALOR_PIS, 'FM990.00') FROM KORVA_NFE.ITEM_NOTA WHERE ID_NOTA_FISCAL = " +
                     NfeDe(pedidoB) + " ORDER BY NUMERO_ITEM"),
              (std::vector<std::string>{"9.88 27376.07 3285.13 - 451.71", "0.12 333.88 40.07 16.69 5.51"}));
    EXPECT_EQ(Texto("SELECT TO_CHAR(VALOR_PRODUTOS, 'FM99990.00') || ' ' || TO_CHAR(VALOR_DESCONTO, 'FM990.00') || "
                    "' ' || TO_CHAR(VALOR_IPI, 'FM990.00') || ' ' || TO_CHAR(VALOR_TOTAL, 'FM99990.00') FROM "
                    "KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " +
                    NfeDe(pedidoB)),
              "27719.95 10.00 16.69 27726.64");
    EXPECT_EQ(Linhas("SELECT TIPO_IMPOSTO || ' ' || TO_CHAR(BASE_CALCULO, 'FM99990.00') || ' ' || "
                     "TO_CHAR(IMPOSTO_DEBITADO, 'FM9990.00') FROM KORVA_FIS.TRIBUTACAO_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = " +
                     nota + " ORDER BY TIPO_IMPOSTO"),
              (std::vector<std::string>{"1 27709.95 3325.20", "2 333.88 16.69",
                                        "3 27709.95 457.22",  // 451,71 + 5,51; COFINS 2.080,58 + 25,37
                                        "4 27709.95 2105.95"}));
}

// The TX2 of such a note carries, per item, product, NCM, operation, values and taxes, and
// its products total is the sum of its items'.
TEST_F(NotaCompleta, TheTx2OfTheNoteCarriesItsItemsAndItsProductsAddUp) {
    DuasOrdens();
    Fatura();
    TNFe nfe;
    nfe.id_nota = std::stoi(NfeDe(pedidoA));
    edoc::tx2::gerarTX2NFe(nfe, {});
    std::vector<std::string> linhas;
    for (int i = 0; i < nfe.NFe->Count(); ++i) linhas.push_back((*nfe.NFe)[i]);
    // The field names as the database returns the aliases: upper case.
    auto nome = [](std::string l) {
        for (size_t i = 0; i < l.size() && l[i] != '='; ++i) l[i] = char(std::toupper((unsigned char)l[i]));
        return l;
    };
    auto tem = [&](const std::string& l) {
        for (const auto& x : linhas)
            if (x == nome(l)) return true;
        return false;
    };
    for (const char* l :
         {"cProd_I02=0101", "xProd_I04=CARCACA BOVINA", "NCM_I05=02011000", "CFOP_I08=5101", "uCom_I09=KG",
          "qCom_I10=863.4560", "vUnCom_I10a=19.8700000000", "vProd_I11=17156.87", "vFrete_I15=146.38", "orig_N11=0",
          "CST_N12=00", "vBC_N15=17303.25", "pICMS_N16=17.0000", "vICMS_N17=2941.55", "CST_Q06=01", "vPIS_Q09=283.09",
          "CST_S06=01", "vcofins_S11=1303.92", "cProd_I02=5001", "vDesc_I17=2.00", "CST_O09=50", "cEnq_O06=999",
          "vIPI_O14=4.95", "CST_N12=40", "CST_Q06=06", "vProd_W07=17582.88", "vDesc_W10=2.00", "vFrete_W08=150.00",
          "vIPI_W12=4.95", "vBC_W03=17402.29", "vICMS_W04=2958.39", "vPIS_W13=284.71", "vCOFINS_W14=1311.38",
          "vNF_W16=17735.83", "CNPJ_E02=11222333000181", "IE_E17=283999990", "cMun_E10=5002704", "idDest_B11a=1",
          // The load list's transport, the note's weights (863,456 + 12 + 50,125 kg).
          "modFrete_X02=0", "placa_X19=ABC1D23", "UF_X20=MS", "nLacre_X34=L1", "pesoL_X31=925.581"})
        EXPECT_TRUE(tem(l)) << l;
    // VPROD_W07 is the sum of the items' vProd_I11, in cents.
    long long soma = 0;
    std::string total;
    for (const auto& l : linhas) {
        if (l.rfind("VPROD_I11=", 0) == 0) soma += std::llround(std::stod(l.substr(10)) * 100);
        if (l.rfind("VPROD_W07=", 0) == 0) total = l.substr(10);
    }
    ASSERT_FALSE(total.empty());
    // Issued on the billing day at the moment it was invoiced, as the layout writes it.
    std::string emissao;
    for (const auto& l : linhas)
        if (l.rfind("DHEMI_B09=", 0) == 0) emissao = l.substr(10);
    EXPECT_EQ(emissao.size(), 25u) << emissao;
    EXPECT_EQ(emissao.rfind("2024-03-13T", 0), 0u) << emissao;
    EXPECT_EQ(emissao.substr(19), "-03:00") << emissao;
    EXPECT_EQ(soma, std::llround(std::stod(total) * 100));
}

// The DANFE conference shows the note's products, and the NF-e import text writes a file
// for a note this run made (it takes only notes with tax rows).
TEST_F(NotaCompleta, TheDanfeConferenceAndTheImportTextTakeTheNote) {
    DuasOrdens();
    Fatura();
    t.Exec("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, " + NfeDe(pedidoB) + ")");
    edoc::impressao::TConferenciaDanfe conferencia;
    ASSERT_TRUE(conferencia.Abre());
    EXPECT_EQ(conferencia.Notas().FieldByName("TOTAL_PRODUTOS")->AsFloat(), 27719.95);
    EXPECT_EQ(conferencia.Notas().FieldByName("VALOR_TOTAL")->AsFloat(), 27736.65);

    testing_files::TempDir pasta{"nota-completa"};
    t.Exec(
        "UPDATE KORVA_VEN.PARAMETROS SET TIPO_EMISSOR = 2, IDENTIFICACAO_AMBIENTE_NFE = 2, "
        "VERSAO_XML_NFE = '4.00', PASTA_DESTINO_NFE = '" +
        pasta.path.string() + "' WHERE CODIGO_EMPRESA = 1");
    TNronf notas{};
    notas[1] = std::stoi(NotaDe(pedidoB, "SEQUENCIAL_NOTA_SAIDA"));
    robot.ExpectMessageContaining("gerado com sucesso!");
    auto* f = ui::CreateForm<TF_NFe>(nullptr, F_NFe);
    f->gerarNFe(notas, 1, "F", -1, 2);
    const std::string arquivo = f->ArquivoGerado;
    ui::FreeAndNil(F_NFe);
    ASSERT_FALSE(arquivo.empty());
    const std::string texto = testing_files::ReadAll(arquivo);
    // Its items with product, NCM, operation and values, their ICMS, IPI and PIS, and the
    // note's totals: products 27.719,95, ICMS base and tax, IPI 16,70, total 27.736,65.
    for (const char* linha :
         {"\rI|0101| |CARCACA BOVINA (40)|02011000| | |6101|KG|1250.5000|21.9000|27385.95| |",
          "\rN02|0|00|3|27385.95|12.00|3286.31|\r", "\rO07|50|16.70|\r", "\rQ02|01|334.00|1.65|5.51|\r",
          "\rW02|27719.95|3326.39|0.00|0.00|27719.95|0.00| | | |16.70|457.38|2106.71| |27736.65|"})
        EXPECT_NE(texto.find(linha), std::string::npos) << linha << "\n" << texto;
}

}  // namespace
}  // namespace fat
