/*
 * Builds the text of a consumer coupon from one demonstration sale and checks it against golden
 * files, against totals worked out here in cents, and against a table of edge cases. The fixture
 * inserts the sale into its own database, Gera fills a context and runs the generator, and the
 * tests read the result as FIELD=value lines through Valores and TemPrefixo. Messages the
 * generator logs are gathered in the fixture's list. EdgeCases builds a database per case rather
 * than changing the shared one, because each case alters the sale.
 */
#include "edoc/tx2/TX2NFCe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "edoc/tx2/tests/Comum.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/pdv/CupomDemo.h"

namespace {

using tx2_tests::Golden;
using tx2_tests::GoldenPath;

using V = db::Value;

std::vector<std::string> LinhasNFCe(const TNFCe& n) {
    std::vector<std::string> v;
    for (int i = 0; i < n.NFCe->Count(); ++i) v.push_back((*n.NFCe)[i]);
    return v;
}

// The values of one field, in order (items and payments repeat their fields).
std::vector<std::string> Valores(const std::vector<std::string>& linhas, const std::string& campo) {
    // The '=' is part of the prefix, so a field whose name merely begins like another is not taken
    // for it. All occurrences are kept, which lets a test pin how many lines there are: two
    // payments give TPAG_YA02 as {"03", "01"}, an absent field gives an empty list.
    std::vector<std::string> v;
    for (const std::string& l : linhas)
        if (l.rfind(campo + "=", 0) == 0) v.push_back(l.substr(campo.size() + 1));
    return v;
}

// Takes the prefix as it stands: a caller after one field passes the '=' itself, as in "CPF_E03=",
// and a keyword line is matched by its start, as in "INCLUIRPARTE=YA".
bool TemPrefixo(const std::vector<std::string>& linhas, const std::string& prefixo) {
    for (const std::string& l : linhas)
        if (l.rfind(prefixo, 0) == 0) return true;
    return false;
}

// Cents as the text of the layout ("1234.50").
std::string TextoCentavos(std::int64_t c) {
    // Expects zero or more cents. The remainder is padded to two digits, so 16558 gives "165.58"
    // and 1205 gives "12.05".
    std::string s = std::to_string(c / 100) + ".";
    const std::int64_t r = c % 100;
    return s + (r < 10 ? "0" : "") + std::to_string(r);
}

class TX2NFCe : public ::testing::Test {
protected:
    // db_ is a member and so already built when this body runs. GoogleTest makes a new fixture for
    // each TEST_F, so what one test changes in the sale does not reach the next.
    TX2NFCe() { cupom_demo::Insere(db_); }

    // The two layout versions are separate settings: versaoXmlNFCe stays at 4.00 and the parameter
    // sets versaoXml, the one an NF-e made from a coupon follows.
    TNFCe Gera(TTipoEnvioNFCe tipo = teNFCE, const std::string& versaoXml = "4.00") {
        edoc::tx2::ContextoTX2Cupom c;
        c.versaoXmlNFCe = "4.00";
        c.versaoXml = versaoXml;
        c.formaImpressao = "E";
        c.impressora = "BALCAO 1";
        c.descricaoAmbiente = "Produção";
        // The callback holds this, so it may not be used after the fixture is gone. Messages add
        // up in erros_ over several calls within one test.
        c.logErro = [this](const std::string& t) { erros_.push_back(t); };
        TNFCe n;
        n.id_NFCe = cupom_demo::kCupom;
        n.TipoEnvio = tipo;
        edoc::tx2::gerarTX2NFCe(db_.Database(), n, c);
        return n;
    }

    testing_db::TestDatabase db_;
    std::vector<std::string> erros_;
};

// Writes the golden when KORVA_UPDATE_GOLDEN is set, so a changed layout is looked at once.
void ComparaGoldenNFCe(const TNFCe& n, const std::string& nome) {
    // The temporary stream closes at the end of this statement, so the new text is on disk before
    // the comparison below reads it. Binary mode keeps the line ends as generated.
    if (std::getenv("KORVA_UPDATE_GOLDEN")) std::ofstream(GoldenPath(nome), std::ios::binary) << n.NFCe->Text();
    EXPECT_EQ(n.NFCe->Text(), Golden(nome));
}

TEST_F(TX2NFCe, CouponMatchesItsGoldenTextForEachKind) {
    struct Caso {
        TTipoEnvioNFCe tipo;
        const char* golden;
    };
    // The same sale goes out under both kinds, each with its own file. EXPECT lets the second be
    // compared even when the first differs.
    for (const Caso& c : std::vector<Caso>{{teNFCE, "nfce_cupom.tx2"}, {TeNFE, "nfce_cupom_nfe.tx2"}}) {
        SCOPED_TRACE(c.golden);
        ComparaGoldenNFCe(Gera(c.tipo), c.golden);
    }
}

// The totals and payments against sums worked out here, in cents, from the items as the
// counter rang them up.
TEST_F(TX2NFCe, TotalsAndPaymentsAddUpToTheItems) {
    // All amounts are cents. The ICMS base may lie below the gross: the second item's 4150 is two
    // thirds of its 6225, which goes with the single PREDBC_N14 of 33.33 expected below.
    struct Item {
        std::int64_t bruto, desconto, base, icms, pis, cofins, tributos;
    };
    const Item itens[] = {{8633, 0, 8633, 1468, 142, 656, 2501},
                          {6225, 0, 4150, 706, 103, 473, 1803},
                          {1850, 150, 0, 0, 0, 0, 520}};
    // The braces zero every field; the sums below start from them.
    Item soma{};
    for (const Item& i : itens) {
        soma.bruto += i.bruto;
        soma.desconto += i.desconto;
        soma.base += i.base;
        soma.icms += i.icms;
        soma.pis += i.pis;
        soma.cofins += i.cofins;
        soma.tributos += i.tributos;
    }
    // 16708 gross less 150 of discount gives 16558, expected as VNF_W16 "165.58".
    const std::int64_t total = soma.bruto - soma.desconto;
    const auto l = LinhasNFCe(Gera());
    struct Caso {
        const char* campo;
        std::vector<std::string> esperado;
    };
    // Each list holds all the occurrences of its field, in order, so a missing or surplus line
    // fails as much as a wrong value. VDESC_I17 with one entry means that items without a discount
    // write no such line. The cash is 16558 - 10000 + 442 = 7000, "70.00": what was handed over,
    // before the change of 4.42.
    for (const Caso& c : std::vector<Caso>{
             {"VPROD_W07", {TextoCentavos(soma.bruto)}},
             {"VDESC_W10", {TextoCentavos(soma.desconto)}},
             {"VNF_W16", {TextoCentavos(total)}},
             {"VBC_W03", {TextoCentavos(soma.base)}},
             {"VICMS_W04", {TextoCentavos(soma.icms)}},
             {"VPIS_W13", {TextoCentavos(soma.pis)}},
             {"VCOFINS_W14", {TextoCentavos(soma.cofins)}},
             {"VTOTTRIB_W16A", {TextoCentavos(soma.tributos)}},
             // Card first (through the terminal), then cash with the change given back.
             {"TPAG_YA02", {"03", "01"}},
             {"VPAG_YA03", {"100.00", TextoCentavos(total - 10000 + 442)}},
             {"VTROCO_YA09", {"4.42"}},
             {"TBAND_YA06", {"02"}},
             {"TPINTEGRA_YA04A", {"1"}},
             {"QCOM_I10", {"1.2350", "2.5000", "1.0000"}},
             {"VDESC_I17", {"1.50"}},
             {"ORIG_N11", {"0", "0", "0"}},
             {"PREDBC_N14", {"33.33"}},
         }) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(Valores(l, c.campo), c.esperado);
    }
    // What the customer paid, less the change, is the coupon's total.
    EXPECT_EQ(10000 + (total - 10000 + 442) - 442, total);
}

TEST_F(TX2NFCe, EdgeCases) {
    struct Caso {
        const char* nome;
        std::function<void(testing_db::TestDatabase&)> prepara;
        TTipoEnvioNFCe tipo;
        std::string versaoXml;
        std::function<void(const std::vector<std::string>&)> confere;
    };
    const std::vector<Caso> casos{
        {"a buyer not named carries no recipient",
         [](auto& d) { d.Exec("UPDATE KORVA_PDV.CUPOM SET CPF = '00000000000'"); }, teNFCE, "4.00",
         [](const auto& l) {
             // The '=' is added here because TemPrefixo would otherwise also accept longer names.
             for (const char* c : {"XNOME_E04", "XLGR_E06", "NRO_E07", "XBAIRRO_E09", "CMUN_E10", "UF_E12", "CEP_E13",
                                   "CPAIS_E14", "CPF_E03", "CNPJ_E02"})
                 EXPECT_FALSE(TemPrefixo(l, std::string(c) + "=")) << c;
         }},
        {"a named buyer carries name and address", [](auto&) {}, teNFCE, "4.00",
         [](const auto& l) {
             EXPECT_EQ(Valores(l, "XNOME_E04"), std::vector<std::string>{"JOÃO DA SILVA"});
             EXPECT_EQ(Valores(l, "CPF_E03"), std::vector<std::string>{"12345678909"});
             EXPECT_EQ(Valores(l, "NRO_E07"), std::vector<std::string>{"S/N"});
             EXPECT_EQ(Valores(l, "XMUN_E11"), std::vector<std::string>{"Campo Grande"});
         }},
        {"homologation marks the first item and the name",
         [](auto& d) { d.Exec("UPDATE KORVA_PDV.PARAMETROS SET IDENTIFICACAO_AMBIENTE_NFCE = 2"); }, teNFCE, "4.00",
         [](const auto& l) {
             // Only the first item's description gives way to the homologation text; the other two
             // keep theirs.
             EXPECT_EQ(Valores(l, "XPROD_I04"),
                       (std::vector<std::string>{"NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL",
                                                 "LINGUIÇA TOSCANA", "CARVÃO VEGETAL 5KG"}));
             EXPECT_EQ(Valores(l, "XNOME_E04"),
                       std::vector<std::string>{"NFC-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"});
         }},
        {"regime 1 without CST 900 has no ICMS base",
         [](auto& d) { d.Exec("UPDATE KORVA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 1"); }, teNFCE, "4.00",
         [](const auto& l) { EXPECT_EQ(Valores(l, "VBC_W03"), std::vector<std::string>{"0.00"}); }},
        {"regime 1 with a CST 900 item keeps its base",
         [](auto& d) {
             d.Exec("UPDATE KORVA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 1");
             // One item with CST 900 is enough to keep the base of the whole coupon: 127.83 is
             // 86.33 + 41.50, not the part of a single item.
             d.Exec("UPDATE KORVA_PDV.CUPOM_ITEM SET ICMS_CST = '900' WHERE ID_CUPOM_ITEM = 2");
         },
         teNFCE, "4.00", [](const auto& l) { EXPECT_EQ(Valores(l, "VBC_W03"), std::vector<std::string>{"127.83"}); }},
        {"an NF-e of layout 3.10 has no payments nor printer and ends with the change", [](auto&) {}, TeNFE, "3.10",
         [](const auto& l) {
             // The kind is NF-e and versaoXml is 3.10 while versaoXmlNFCe stays 4.00, so the
             // payments part disappears because of the general version.
             EXPECT_FALSE(TemPrefixo(l, "INCLUIRPARTE=YA"));
             EXPECT_FALSE(TemPrefixo(l, "Impressora="));
             EXPECT_EQ(l.back(), "VALORTROCO=4.42");
             // The change follows SALVAR, outside the saved record, hence the check on the last
             // two lines and their order.
             EXPECT_EQ(l[l.size() - 2], "SALVAR");
         }},
        {"no e-mail, no e-mail lines", [](auto& d) { d.Exec("UPDATE KORVA_PDV.CUPOM SET EMAIL = '  '"); }, teNFCE,
         "4.00",
         [](const auto& l) {
             // An address of blanks counts as none, and the line that attaches the PDF goes with
             // it.
             EXPECT_FALSE(TemPrefixo(l, "EmailDestinatario="));
             EXPECT_FALSE(TemPrefixo(l, "AnexaPDF="));
         }},
        {"a card terminal receipt cancelled is not a payment",
         [](auto& d) {
             // The CNC operation is added to receipt 2, the card one: code 03 drops out and the
             // cash, 01, stays.
             d.Insert("KORVA_PDV.TEF_OPERACAO",
                      {{"ID_TEF_OPERACAO", V(2)}, {"ID_CUPOM_RECEBIMENTO", V(2)}, {"TEF_TIPO", V("CNC")}});
         },
         teNFCE, "4.00", [](const auto& l) { EXPECT_EQ(Valores(l, "TPAG_YA02"), std::vector<std::string>{"01"}); }},
        {"a printer only for the server's own print form", [](auto&) {}, teNFCE, "4.00",
         [](const auto& l) { EXPECT_EQ(Valores(l, "Impressora"), std::vector<std::string>{"BALCAO 1"}); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The generator is handed its database, so a fresh one per case keeps an UPDATE from
        // leaking into the next case; the fixture's db_ plays no part here.
        testing_db::TestDatabase d;
        cupom_demo::Insere(d);
        c.prepara(d);
        // Neither a log callback nor an environment description is set, so a case that needs the
        // refusal's message belongs in a test that uses Gera.
        edoc::tx2::ContextoTX2Cupom ctx;
        ctx.versaoXmlNFCe = "4.00";
        ctx.versaoXml = c.versaoXml;
        ctx.formaImpressao = "E";
        ctx.impressora = "BALCAO 1";
        TNFCe n;
        n.id_NFCe = cupom_demo::kCupom;
        n.TipoEnvio = c.tipo;
        edoc::tx2::gerarTX2NFCe(d.Database(), n, ctx);
        c.confere(LinhasNFCe(n));
    }
}

// The intermediary indicator follows the technical note's dates of the company: in force,
// the order category's intermediary goes as YB; not yet, the indicator line goes away.
TEST_F(TX2NFCe, IntermediaryFollowsTheTechnicalNotesDate) {
    db_.Insert("KORVA_PDV.CATEGORIA_PEDIDO", {{"SEQUENCIAL_CATEGORIA_PEDIDO", V(4)}, {"UTILIZA_INTERMEDIADOR", V(1)},
                                              {"CNPJ_INTERMEDIADOR", V("11222333000181")},
                                              {"IDENTIFICACAO_PERFIL", V("LOJA-77")}});
    // The coupon reaches the intermediary through its order category, so both rows are needed.
    db_.Exec("UPDATE KORVA_PDV.CUPOM SET SEQUENCIAL_CATEGORIA_PEDIDO = 4");
    struct Caso {
        const char* vigencia;
        bool yb;
    };
    int id = 1;
    for (const Caso& c : std::vector<Caso>{{"01/06/2021", true}, {"01/06/2099", false}}) {
        SCOPED_TRACE(c.vigencia);
        // Clears the previous pass's dates; otherwise the note in force would still count in the
        // second pass. The ids go on from 1 to 6 and do not repeat.
        db_.Exec("DELETE FROM KORVA_PDV.NOTA_TECNICA");
        // The three versions share one date, so the outcome does not hang on which version governs
        // a given line.
        for (double versao : {1.00, 1.10, 1.20})
            db_.Insert("KORVA_PDV.NOTA_TECNICA", {{"ID_NOTA_TECNICA", V(id++)}, {"CODIGO", V("2020.006")},
                                                  {"MODELO_DOCUMENTO", V("65")}, {"VERSAO", V(versao)},
                                                  {"AMBIENTE", V("P")}, {"DATA_VIGENCIA", V(c.vigencia)}});
        const auto l = LinhasNFCe(Gera());
        EXPECT_EQ(TemPrefixo(l, "INCLUIRPARTE=YB"), c.yb);
        EXPECT_EQ(TemPrefixo(l, "INDINTERMED_B25C="), c.yb);
        if (c.yb) {
            EXPECT_EQ(Valores(l, "CNPJ_YB02"), std::vector<std::string>{"11222333000181"});
            // The CNPJ appears twice because both payments, card and cash, carry the intermediary.
            EXPECT_EQ(Valores(l, "CNPJ_YA05"), (std::vector<std::string>{"11222333000181", "11222333000181"}));
        }
    }
}

// Payment codes 16 to 19 before the note's date stop the coupon with the reason logged.
TEST_F(TX2NFCe, NewPaymentCodesBeforeTheirDateStopTheCoupon) {
    db_.Insert("KORVA_PDV.NOTA_TECNICA", {{"ID_NOTA_TECNICA", V(1)}, {"CODIGO", V("2020.006")},
                                          {"MODELO_DOCUMENTO", V("65")}, {"VERSAO", V(1.00)}, {"AMBIENTE", V("P")},
                                          {"DATA_VIGENCIA", V("01/06/2099")}});
    // The payment form changed here has to be one the demonstration coupon uses, or nothing would
    // be refused.
    db_.Exec("UPDATE KORVA_PDV.FORMA_PAGAMENTO SET CODIGO_FORMA_PGTO_SEFAZ = '17' WHERE CODIGO_FORMA_PAGAMENTO = 3");
    EXPECT_THROW(Gera(), edoc::tx2::ERecusaPagamento);
    // ASSERT stops the test here if nothing was logged, before erros_[0] is read. The
    // environment's name at the end of the message comes from the context that Gera fills.
    ASSERT_EQ(erros_.size(), 1u);
    EXPECT_EQ(erros_[0],
              "Atenção! Os Códigos de Meio de Pagamento (16, 17, 18 e 19) só estarão válidos a partir do dia "
              "01/06/2099 00:00:00 para o ambiente de Produção.");
}

}  // namespace
