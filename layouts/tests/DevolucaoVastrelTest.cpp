// Vastrel's return invoice: its cells (the rural property of the first invoice, products
// with their remark and batches, the invoices referred to, the declaration), the number
// drawn under the lock and what a printed job records (the return, the series and the
// batches' stock movements, in one transaction), the forms of 15 and 16 lines.
#include <memory>

#include "layouts/nota_devolucao/Vastrel.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

class DevolucaoVastrel : public DevolucoesFixture {
protected:
    void SetUp() override {
        DevolucoesFixture::SetUp();
        // Each product is its material's own unit one to the box, of the line "BOVINOS".
        t.Insert("KORVA_MAT.GRUPO", {{"CODIGO_GRUPO", 1}, {"NOME", "CARNES"}});
        for (auto [produto, unidade] : {std::pair{1, "KG"}, std::pair{2, "KG"}, std::pair{3, "CX"}})
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", produto}, {"CODIGO_UNIDADE_MEDIDA", unidade}, {"CODIGO_GRUPO", 1}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA = 1, SEQUENCIAL_LINHA = 7");
        t.Insert("KORVA_VEN.LINHA", {{"SEQUENCIAL_LINHA", 7}, {"DESCRICAO", "BOVINOS"}});
        t.Insert("KORVA_VEN.LINHA", {{"SEQUENCIAL_LINHA", 8}, {"DESCRICAO", "SUINOS"}});
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET OBSERVACAO = 'MANTER RESFRIADO' WHERE SEQUENCIAL_PRODUTO = 1");
        // The picanha came back in two batches, each taken in by a stock movement; another
        // return's movement stays as it is.
        Lote(1, 10111, "L-2024-02", 7002);
        Lote(2, 10111, "L-2024-01", 7001);
        Lote(3, 10211, "L-9999", 7003);
        for (int conta : {7001, 7002, 7003})
            t.Insert("KORVA_VEN.CONTA_CORRENTE_PRODUTO", {{"SEQUENCIAL_CONTA_CORRENTE", conta}, {"SEQUENCIAL_PRODUTO", 1},
                                                         {"OPERACAO", "E"}, {"QUANTIDADE", 1}});
    }
    void Lote(int id, int item, const char* lote, int conta) {
        t.Insert("KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE", {{"ID_DEVOLUCAO_CLIENTE_ITEM_LOTE", id}, {"ID_DEVOLUCAO_CLIENTE_ITEM", item},
                                                          {"NUMERO_LOTE", lote}, {"SEQUENCIAL_CONTA_CORRENTE", conta}});
    }
    std::string Documentos() {
        return Texto("SELECT NVL(MAX(CASE WHEN SEQUENCIAL_CONTA_CORRENTE = 7001 THEN DOCUMENTO END), '-') || '/' || "
                     "NVL(MAX(CASE WHEN SEQUENCIAL_CONTA_CORRENTE = 7002 THEN DOCUMENTO END), '-') || '/' || "
                     "NVL(MAX(CASE WHEN SEQUENCIAL_CONTA_CORRENTE = 7003 THEN DOCUMENTO END), '-') "
                     "FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO");
    }
    std::string NumeroSaida(int nota) {
        return Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
    }
    const print::PrintDocument& ImprimeVastrel(const std::vector<int>& devolucoes) {
        return Imprime(ImprimeNotaDevolucaoVastrel, devolucoes);
    }
    void Reinicia() {
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL, TIPO_NOTA = NULL "
               "WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = NULL WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        t.Exec("UPDATE KORVA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = NULL");
    }
};

TEST_F(DevolucaoVastrel, TheFormPrintsTheReturnAtItsCells) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 2 WHERE SEQUENCIAL_NOTA_SAIDA IN (1, 3)");
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = 'CAIXAS AMASSADAS' WHERE ID_DEVOLUCAO_CLIENTE = 101");
    const print::PrintDocument& d = ImprimeVastrel({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_vastrel", d);
    EXPECT_EQ(impressao.Policy().SetupsAsked().size(), 1u) << "the set-up after the job opened";
    EXPECT_EQ(Em(d, 2, 75, 2) + "|" + Em(d, 61, 5, 6), "XX|000501") << "company 4's next number at the foot only";
    EXPECT_EQ(Em(d, 7, 2, 25) + "|" + Em(d, 7, 34, 4), "DEVOLUÇÃO DE VENDA DE PRO|1202");
    EXPECT_EQ(Em(d, 10, 2, 22) + "|" + Em(d, 10, 64, 18) + "|" + Em(d, 10, 87, 10),
              "AÇOUGUE BOA CARNE LTDA|11.222.333/0001-81|12/03/2024");
    EXPECT_EQ(Em(d, 12, 87, 10), "13/03/2024");
    // The products by code: code as stored, the invoice name and the line, the unit and the
    // quantity after it, units times price, the rate as stored.
    EXPECT_EQ(Em(d, 22, 2, 4) + "|" + Em(d, 22, 8, 32) + "|" + Em(d, 22, 48, 3) + "|" + Em(d, 22, 53, 12) + "|" +
                  Em(d, 22, 65, 10) + "|" + Em(d, 22, 79, 11) + "|" + Em(d, 22, 94, 3),
              "0101|PICANHA BOVINA RESFRIADA/BOVINOS|041|KG     2,000|     19,90|      39,80|0%");
    EXPECT_EQ(Em(d, 23, 8, 48), "MANTER RESFRIADO     Lotes: L-2024-01, L-2024-02") << "the remark and its batches";
    EXPECT_EQ(Em(d, 24, 2, 4) + "|" + Em(d, 24, 79, 11), "0202|      32,49");
    EXPECT_EQ(core::Trim(Linha(d, 25)), "DEVOLUCAO REFERENTE NF(s): " + std::min(NumeroSaida(kNotaCompleta), NumeroSaida(kNotaColvera)) +
                                            "/" + std::max(NumeroSaida(kNotaCompleta), NumeroSaida(kNotaColvera)));
    EXPECT_EQ(Em(d, 36, 2, 16) + "|" + Em(d, 40, 78, 19), "CAIXAS AMASSADAS|Reg. MA-MT 08.417-3");
    EXPECT_EQ(Em(d, 42, 82, 6) + "|" + Em(d, 42, 50, 4) + "|" + Em(d, 44, 82, 6) + "|" + Em(d, 44, 24, 4),
              "207,58|0,00|202,58|0,00")
        << "the totals from their column";
    EXPECT_EQ(Em(d, 47, 4, 30) + "|" + Em(d, 47, 58, 1) + "|" + Em(d, 47, 75, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 51, 10, 1) + "|" + Em(d, 51, 20, 6) + "|" + Em(d, 51, 72, 9) + "|" + Em(d, 51, 85, 9),
              "4|CAIXAS|    9,875|    8,375");
    EXPECT_EQ(Em(d, 53, 2, 18), "Declaramos que o(s");
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4) + ", " + Documentos(), "I 501, 501, 501/501/-")
        << "the return, the series and the stock movements of its own batches";
}

TEST_F(DevolucaoVastrel, TheFirstInvoicesPropertyStandsInForEveryReturnsAddress) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 1");
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET INSCRICAO_ESTADUAL = '283012345' WHERE ID_PROPRIEDADE_RURAL = 1");
    const print::PrintDocument& d = ImprimeVastrel({kDevolucaoSenvara, kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 2u);
    for (int pagina : {0, 1}) {
        SCOPED_TRACE(pagina);
        EXPECT_EQ(Em(d, 12, 2, 20, pagina) + "|" + Em(d, 12, 73, 9, pagina) + "|" + Em(d, 14, 2, 7, pagina) + "|" +
                      Em(d, 14, 60, 2, pagina) + "|" + Em(d, 14, 64, 9, pagina),
                  "FAZENDA SANTA RITA-0|79190-000|TERENOS|MS|283012345")
            << "its name and its untyped street as 0";
    }
    EXPECT_EQ(Em(d, 61, 5, 6, 0) + "|" + Em(d, 61, 5, 6, 1), "000501|000701") << "by entry number, each its company's next";
}

// With form control 0 a return not printed before and not a transfer takes the next number
// (one ending in six zeros passed over); it, the series and the batches are written only
// once the job printed, and a cancelled entry note keeps the return's number off it.
TEST_F(DevolucaoVastrel, TheNumberAndWhatIsRecordedFollowTheReturnAndThePrintedJob) {
    struct Caso {
        const char* controla, *devolucao, *tipo, *nota;
        bool entrega;
        const char* impresso, *estado, *sequencia, *documentos;
    } casos[] = {
        {"0", "G", "", "", true, "000501", "I 501", "501", "501/501/-"},
        {"0", "I", "", "", true, "003301", "I -", "500", "-/-/-"},  // printed before: nothing
        {"0", "G", "T", "", true, "003301", "I -", "500", "3301/3301/-"},
        {"1", "G", "", "", true, "003301", "I -", "500", "3301/3301/-"},
        {"0", "G", "", "C", true, "000501", "I -", "501", "501/501/-"},
        {"0", "G", "", "", false, nullptr, "G -", "500", "-/-/-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + c.devolucao + c.tipo + c.nota + (c.entrega ? "" : " falha"));
        Reinicia();
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = " + std::string(c.controla));
        t.Exec(std::string("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = '") + c.devolucao + "', TIPO_NOTA = " +
               (*c.tipo ? "'" + std::string(c.tipo) + "'" : std::string("NULL")) + " WHERE ID_DEVOLUCAO_CLIENTE = 101");
        if (*c.nota) t.Exec(std::string("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.nota + "' WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
        job.SetSink(c.entrega ? nullptr : std::make_shared<Desligada>());
        if (c.entrega) {
            const print::PrintDocument& d = ImprimeVastrel({kDevolucaoColvera});
            EXPECT_EQ(Em(d, 61, 5, 6), c.impresso);
        } else {
            Chave0({kDevolucaoColvera});
            EXPECT_THROW(ImprimeNotaDevolucaoVastrel(&dono, &job), core::Exception);
        }
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), c.sequencia);
        EXPECT_EQ(Documentos(), c.documentos);
    }
    job.SetSink(nullptr);
    Reinicia();
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 0");
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 4");
    const print::PrintDocument& d = ImprimeVastrel({kDevolucaoColvera});
    EXPECT_EQ(Em(d, 61, 5, 7), "1000001");
    EXPECT_EQ(Sequencia(4) + ", " + Documentos(), "1000001, 1000001/1000001/-");
}

// The ICMS group's remark a row of its own after the products (a long one on two rows), a
// long product remark on two rows below it; the classification and the ICMS group are those
// of the material's own unit product; a return without invoices prints its empty row.
TEST_F(DevolucaoVastrel, RemarkRowsTheMaterialsOwnProductAndAReturnWithoutInvoices) {
    const std::string longa(70, 'R');
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' WHERE SEQUENCIAL_GRUPO_ICMS = 2");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + longa + "' WHERE SEQUENCIAL_GRUPO_ICMS = 1");
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET OBSERVACAO = '" + std::string(50, 'P') + "' WHERE SEQUENCIAL_PRODUTO = 2");
    // The alcatra is sold by the box of 12 of material 2, whose own unit (KG, one to the box)
    // is a product of ICMS group 2: the box takes that product's situation and remark.
    t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 9}, {"CODIGO_PRODUTO", "0909"}, {"DESCRICAO", "ALCATRA KG"},
                                   {"UNIDADE", "KG"}, {"QUANTIDADE_CAIXA", 1}, {"CODIGO_MATERIAL", 2},
                                   {"SEQUENCIAL_GRUPO_ICMS", 2}});
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET UNIDADE = 'CX', QUANTIDADE_CAIXA = 12 WHERE SEQUENCIAL_PRODUTO = 2");
    const print::PrintDocument& d = ImprimeVastrel({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    EXPECT_EQ(Em(d, 22, 2, 4) + "|" + Em(d, 23, 8, 16), "0101|MANTER RESFRIADO");
    EXPECT_EQ(Em(d, 24, 2, 4) + "|" + Em(d, 24, 48, 3) + "|" + Em(d, 24, 53, 2), "0202|020|CX") << "the KG product's group";
    EXPECT_EQ(Em(d, 25, 8, 50), std::string(50, 'P')) << "a remark of 50: one row";
    EXPECT_EQ(core::Trim(Linha(d, 26)), longa.substr(0, 55)) << "a remark row of 70: 55 here";
    EXPECT_EQ(core::Trim(Linha(d, 27)), longa.substr(55));
    EXPECT_EQ(core::Trim(Linha(d, 28)), "ICMS DIFERIDO");
    EXPECT_EQ(Em(d, 29, 2, 27), "DEVOLUCAO REFERENTE NF(s): ");
    // Without invoices: no product or remark rows, the invoices' row with nothing but its
    // zeros and rate.
    t.Exec("DELETE FROM KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = 101");
    Reinicia();
    const print::PrintDocument& v = ImprimeVastrel({kDevolucaoColvera});
    EXPECT_EQ(core::Trim(Em(v, 22, 1, 64)), "0,000");
    EXPECT_EQ(core::Trim(Em(v, 22, 65, 40)), "0,00           0,00    0%");
    EXPECT_EQ(core::Trim(Linha(v, 23)), "");
}

// The return and its batches in one transaction: a stamp that fails leaves the return
// unprinted; the number it printed under stays taken, so no other return prints it again.
TEST_F(DevolucaoVastrel, ARecordingThatFailsWritesNothingOfTheReturn) {
    t.Exec("DROP TABLE KORVA_VEN.CONTA_CORRENTE_PRODUTO");
    Chave0({kDevolucaoColvera});
    EXPECT_ANY_THROW(ImprimeNotaDevolucaoVastrel(&dono, &job));
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "G -, 501");
}

TEST_F(DevolucaoVastrel, ACancelledSetUpReadsNothing) {
    impressao.Policy().CancelNextSetup();
    Chave0({kDevolucaoColvera});
    EXPECT_THROW(ImprimeNotaDevolucaoVastrel(&dono, &job), core::EAbort);
    EXPECT_TRUE(impressao.Sink().Documents().empty()) << "nothing delivered";
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4) + ", " + Documentos(), "G -, 500, -/-/-");
}

// A form holds 15 lines, a further form 14 after the amount brought on row 22; the row of
// the invoices referred to takes a line of its own, and a row that would not fit starts the
// next form.
TEST_F(DevolucaoVastrel, ALongReturnGoesOnOverFormsOf14Lines) {
    struct Caso {
        int itens;
        std::vector<int> produtos;  // products on each form
    } casos[] = {{14, {14}}, {15, {15, 0}}, {16, {15, 1}}, {28, {15, 13}}, {29, {15, 14, 0}}};
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET OBSERVACAO = NULL");
    int id = 960;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeVastrel({id});
        const int folhas = static_cast<int>(c.produtos.size());
        ASSERT_EQ(static_cast<int>(d.pages.size()), folhas);
        if (c.itens == 29) Goldens("devolucao_vastrel_transporte", d);
        int feitos = 0;
        for (int pagina = 0; pagina < folhas; ++pagina) {
            SCOPED_TRACE(pagina);
            const int n = c.produtos[static_cast<std::size_t>(pagina)];
            const int primeira = pagina == 0 ? 22 : 23;
            if (pagina > 0) {
                EXPECT_EQ(core::Trim(Em(d, 22, 1, 40, pagina)),
                          "DE TRANSPORTE .....  " + core::FormatFloat("###,###,##0.00", 10.0 * feitos));
            }
            if (n) {
                EXPECT_EQ(Em(d, primeira + n - 1, 79, 11, pagina), "      10,00");
            }
            feitos += n;
            const bool continua = pagina + 1 < folhas;
            if (continua) {
                EXPECT_EQ(core::Trim(Em(d, 37, 28, 40, pagina)),
                          "A TRANSPORTAR....    " + core::FormatFloat("##,###,##0.00", 10.0 * feitos));
                EXPECT_EQ(Em(d, 42, 8, 6, pagina) + Em(d, 51, 85, 7, pagina), "*************");
                EXPECT_EQ(Em(d, 63, 5, 6, pagina) + "|" + Em(d, 40, 78, 4, pagina), "501|Reg.") << "its digits";
                EXPECT_EQ(core::Trim(Em(d, 61, 5, 6, pagina)), "");
            } else {
                EXPECT_EQ(Em(d, 61, 5, 6, pagina), "000501");
                EXPECT_EQ(Em(d, 42, 50, 4, pagina), "0,00");
            }
            EXPECT_EQ(Em(d, 2, 75, 2, pagina), "XX") << "the header on every form";
        }
        Reinicia();
        t.Exec("UPDATE KORVA_VEN.CONTA_CORRENTE_PRODUTO SET DOCUMENTO = NULL");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
    }
}

}  // namespace
}  // namespace layouts_testes
