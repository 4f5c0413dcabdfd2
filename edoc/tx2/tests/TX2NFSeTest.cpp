/*
 * Generates the text of one service note in two town layouts, the standard one and Pedralva's, and
 * checks it against golden files, against taxes reckoned here with integers, and against a table
 * of edge cases. The company's CIDADE chooses the layout, so tests switch it with an UPDATE before
 * calling Gera. SetUp stores note 7001, its exit note 9345, two services and two titles linked to
 * that exit note. The generator gets the note's id and a context but no database: it reads the
 * rows put in through db_ and writes the text back on the note. The amount in words, used in the
 * print data, has its own table at the end.
 */
#include "edoc/tx2/TX2NFSe.h"

#include <gtest/gtest.h>

#include <algorithm>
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

namespace {

using tx2_tests::Golden;
using tx2_tests::GoldenPath;

using V = db::Value;

// Copies the text out line by line, in order, so that front() and the counts below work on plain
// strings.
std::vector<std::string> LinhasNFSe(const TNFe& n) {
    std::vector<std::string> v;
    for (int i = 0; i < n.NFe->Count(); ++i) v.push_back((*n.NFe)[i]);
    return v;
}

std::string ValorOuNenhum(const std::vector<std::string>& linhas, const std::string& campo) {
    for (const std::string& l : linhas)
        if (l.rfind(campo + "=", 0) == 0) return l.substr(campo.size() + 1);
    return "<none>";
}

// Compares whole lines, so "INCLUIRFATURA" does not count a line that merely begins with it, and a
// field has to be given with its value.
long Conta(const std::vector<std::string>& linhas, const std::string& linha) {
    return std::count(linhas.begin(), linhas.end(), linha);
}

// The items as the test knows them, in cents and hundredths of a percent, so the taxes are
// worked out here with integers apart from the database.
struct ItemServico {
    // Doubles as the key of the inserted row, so it must differ between items.
    int seq;
    const char* descricao;
    int quantidade;
    std::int64_t unitarioCentavos;
    // Kept beside the unit price rather than computed; it has to equal quantity × unit price: 42 ×
    // 8550 = 359100.
    std::int64_t totalCentavos;
    // 65 stands for 0.65% and 1100 for 11%.
    int pis, cofins, csll, irrf, inss, iss;  // rates × 100
};

// The totals, 359100 and 168850, add up to 527950, the 5279.50 stored as the note's VALOR_TOTAL. A
// change to an item therefore means changing the note and the titles in SetUp too.
const std::vector<ItemServico> kItens = {
    {1, "SERVICO DE ABATE DE BOVINOS", 42, 8550, 359100, 65, 300, 100, 150, 0, 500},
    {2, "SERVICO DE DESOSSA E EMBALAGEM", 110, 1535, 168850, 65, 300, 100, 150, 1100, 300},
};

// round(total × rate / 100, 2) half away from zero, in cents; the rate is × 100.
std::int64_t Imposto(std::int64_t totalCentavos, int taxa) {
    // Item 1 at 1.50%: 359100 × 150 = 53865000, that is 5386.5 cents. Adding 5000 before the
    // division turns it into 5387. This rounds away from zero for amounts of zero or more, the
    // kind used here.
    const std::int64_t x = totalCentavos * taxa;  // cents × 10^4
    return (x + 5000) / 10000;
}

std::string Reais(std::int64_t centavos) {
    // Pads the cents by hand: 5 gives "0.05" and 18574 gives "185.74". Besides the expected texts
    // it writes the SQL literals of the items, so the point has to stay the decimal mark.
    std::string c = std::to_string(centavos % 100);
    if (c.size() < 2) c = "0" + c;
    return std::to_string(centavos / 100) + "." + c;
}

// A packing plant in Campo Grande (MS) slaughters and bones cattle for a rural producer's
// company: one service note (number 345, series 1) of two services, paid in two titles.
class TX2NFSe : public ::testing::Test {
protected:
    void SetUp() override {
        // Environment 1 is production, where the company's own registration is written; the
        // homologation cases set 2.
        db_.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", V(1)},
                                         {"RAZAO_SOCIAL", V("FRIGORIFICO BOA CARNE LTDA")},
                                         {"CGC", V("12.345.678/0001-95")},
                                         {"CIDADE", V("CAMPO GRANDE")},
                                         {"UF", V("MS")},
                                         {"INSCRICAO_MUNICIPAL", V("0012345")},
                                         {"IDENTIFICACAO_AMBIENTE_NFE", V(1)},
                                         {"EMAIL_FINANCEIRO", V("financeiro@boacarne.com.br")}});
        db_.Insert("KORVA_NFE.PARAMETROS", {{"CODIGO_EMPRESA", V(1)}, {"CODIGO_MUNICIPIO", V(5002704)}});
        db_.Insert("KORVA_VEN.ENTIDADE", {{"ID_ENTIDADE", V(610)},
                                          {"NOME", V("AGROPECUARIA SANTA LUZIA LTDA")},
                                          {"CPF_CNPJ", V("33.444.555/0001-81")},
                                          {"ENDERECO", V("RODOVIA BR 163 KM 12")},
                                          {"BAIRRO", V("ZONA RURAL")},
                                          {"CIDADE", V("JARAGUARI")},
                                          {"UF", V("MS")},
                                          {"INSCRICAO_MUNICIPAL", V("778899")}});
        // Written as SQL so that the date and the total go in as literals. The total has to be the
        // sum of the two services.
        db_.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, "
                 "ESPECIE, MODELO, SITUACAO, ID_ENTIDADE_DEST, NOME_DEST, CPF_CNPJ_DEST, IE_DEST, ENDERECO_DEST, "
                 "NUMERO_DEST, BAIRRO_DEST, CODIGO_MUNICIPIO_DEST, CIDADE_DEST, UF_DEST, PAIS_DEST, CEP_DEST, "
                 "FONE_DEST, VALOR_TOTAL, DATA_EMISSAO) VALUES (7001, 1, 345, '1', 'NFSE', '99', 'D', 610, "
                 "'AGROPECUARIA SANTA LUZIA LTDA', '33.444.555/0001-81', '283012345', 'RODOVIA BR 163 KM 12', 'SN', "
                 "'ZONA RURAL', 5004908, 'JARAGUARI', 'MS', 'BRASIL', '79440-000', '(67) 3291-4455', 5279.50, "
                 "TO_DATE('2026-12-10', 'YYYY-MM-DD'))");
        // The link between the parts: the items and titles hang on 9345, and ID_NOTA_FISCAL ties
        // 9345 to note 7001.
        db_.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", V(9345)},
                                            {"NOTA_SAIDA", V(345)},
                                            {"CODIGO_EMPRESA", V(1)},
                                            {"ID_NOTA_FISCAL", V(7001)},
                                            {"SERIE", V("1")},
                                            {"CODIGO_ATIVIDADE_SERVICO", V("0502")},
                                            {"OBSERVACOES_CORPO", V("LOTE 77 - 152 CABECAS")}});
        // Literals, so the rates and amounts are the exact decimals the test reckons with.
        const auto taxa = [](int t) { return std::to_string(t) + " / 100"; };
        // Rates go in as a division done by the database, "65 / 100", and amounts through Reais.
        // The item's total serves as the base of both PIS and COFINS.
        for (const ItemServico& i : kItens)
            db_.Exec("INSERT INTO KORVA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                     "DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, BASE_PIS, "
                     "ALIQUOTA_PIS, BASE_COFINS, ALIQUOTA_COFINS, ALIQUOTA_CSLL, ALIQUOTA_IRRF, ALIQUOTA_INSS, "
                     "ALIQUOTA_ISSQN_NFE) VALUES (" +
                     std::to_string(i.seq) + ", 9345, '" + i.descricao + "', " + std::to_string(i.quantidade) + ", " +
                     Reais(i.unitarioCentavos) + ", " + Reais(i.totalCentavos) + ", '1', " + Reais(i.totalCentavos) +
                     ", " + taxa(i.pis) + ", " + Reais(i.totalCentavos) + ", " + taxa(i.cofins) + ", " +
                     taxa(i.csll) + ", " + taxa(i.irrf) + ", " + taxa(i.inss) + ", " + taxa(i.iss) + ")");
        // Two halves of 263975 cents make the note's 527950.
        Titulo(1, "345/1", "263975", "2027-01-10");
        Titulo(2, "345/2", "263975", "2027-02-10");
    }

    // The amount is cents as text and the database divides it: "263975 / 100" is 2639.75. The
    // second INSERT is what makes the title the note's own; without it the title exists but the
    // generator treats the note as having none.
    void Titulo(int seq, const std::string& numero, const std::string& centavos, const std::string& vencimento) {
        db_.Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, CODIGO_EMPRESA, "
                 "VALOR, DATA_VENCIMENTO) VALUES (" + std::to_string(seq) + ", '" + numero + "', 1, " + centavos +
                 " / 100, TO_DATE('" + vencimento + "', 'YYYY-MM-DD'))");
        db_.Exec("INSERT INTO KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                 "SEQUENCIAL_NOTA_SAIDA) VALUES (" + std::to_string(seq) + ", 9345)");
    }

    // The default context names no printer and adds no e-mail line, which the case without a
    // printer line relies on.
    TNFe Gera(const edoc::tx2::ContextoTX2& contexto = {}) {
        TNFe n;
        n.id_nota = 7001;
        edoc::tx2::gerarNFSe(n, contexto);
        return n;
    }

    testing_db::TestDatabase db_;
};

// Writes the golden when KORVA_UPDATE_GOLDEN is set, so a changed layout is looked at once.
void ComparaGoldenNFSe(const TNFe& n, const std::string& nome) {
    // The file is closed at the end of this statement, before the comparison reads it.
    if (std::getenv("KORVA_UPDATE_GOLDEN")) std::ofstream(GoldenPath(nome), std::ios::binary) << n.NFe->Text();
    EXPECT_EQ(n.NFe->Text(), Golden(nome));
}

TEST_F(TX2NFSe, EachLayoutMatchesItsGoldenTextAndIsStoredOnTheNote) {
    struct Caso {
        const char* cidade;
        const char* golden;
    };
    // "Pedralva " has mixed case and a trailing blank, while other tests write PEDRALVA; the same
    // layout must come out.
    for (const Caso& c : {Caso{"CAMPO GRANDE", "nfse_padrao.tx2"}, Caso{"Pedralva ", "nfse_pedralva.tx2"}}) {
        SCOPED_TRACE(c.cidade);
        db_.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET CIDADE = '") + c.cidade + "'");
        edoc::tx2::ContextoTX2 contexto;
        contexto.impressoraEdoc = "EXPEDICAO-01";
        // The e-mail lines come from the caller through this callback, which appends to the text
        // being built.
        contexto.adicionarEmail = [](TNFe& n) { n.NFe->Add("EmailTomador=faturamento@santaluzia.agr.br"); };
        const TNFe n = Gera(contexto);
        ComparaGoldenNFSe(n, c.golden);
        // Read back after both passes, so the second text must replace the first one stored on the
        // same note.
        EXPECT_EQ(db_.Scalar("SELECT ARQUIVO_TX2 FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 7001"),
                  V(n.NFe->Text()));
    }
}

// The note's taxes are the sums of each item's tax rounded to the cent, worked out here
// from the items apart from the database; the titles add up to the print data's total.
TEST_F(TX2NFSe, AmountsAddUp) {
    // The two roundings part only on IRRF: 5387 + 2533 = 7920 by item against 7919 on the total.
    // PIS, COFINS and CSLL come to 34.32, 158.39 and 52.80 either way, so IRRF guards the rule.
    std::int64_t pis = 0, cofins = 0, csll = 0, irrf = 0, inss = 0, total = 0;
    for (const ItemServico& i : kItens) {
        pis += Imposto(i.totalCentavos, i.pis);
        cofins += Imposto(i.totalCentavos, i.cofins);
        csll += Imposto(i.totalCentavos, i.csll);
        irrf += Imposto(i.totalCentavos, i.irrf);
        inss += Imposto(i.totalCentavos, i.inss);
        total += i.totalCentavos;
    }
    // Rounding the note's total instead would give 79.19: the per-item rule is what counts.
    ASSERT_EQ(irrf, 7920);
    struct Caso {
        const char* cidade;
        const char* pis;
        const char* cofins;
        const char* csll;
        const char* irrf;
        const char* inss;
    };
    // The amounts are the same in both layouts; just the field names change.
    for (const Caso& c : {Caso{"CAMPO GRANDE", "VALORPIS", "VALORCOFINS", "VALORCSLL", "VALORIR", "VALORINSS"},
                          Caso{"PEDRALVA", "PIS", "COFINS", "CSLL", "IRRF", "INSS"}}) {
        SCOPED_TRACE(c.cidade);
        db_.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET CIDADE = '") + c.cidade + "'");
        const auto linhas = LinhasNFSe(Gera());
        EXPECT_EQ(ValorOuNenhum(linhas, c.pis), Reais(pis));
        EXPECT_EQ(ValorOuNenhum(linhas, c.cofins), Reais(cofins));
        EXPECT_EQ(ValorOuNenhum(linhas, c.csll), Reais(csll));
        EXPECT_EQ(ValorOuNenhum(linhas, c.irrf), Reais(irrf));
        EXPECT_EQ(ValorOuNenhum(linhas, c.inss), Reais(inss));
    }
    // The bars on both sides pin the whole field, so a longer number ending or starting alike does
    // not pass.
    EXPECT_NE(edoc::tx2::dadosImpressaoNFSe(7001).find("|ValorTotalLiquido=" + Reais(total) + "|"), std::string::npos);
}

TEST_F(TX2NFSe, EdgeCases) {
    struct Caso {
        const char* nome;
        const char* cidade;
        std::vector<std::string> sql;
        std::function<void(const std::vector<std::string>&)> confere;
    };
    const std::vector<Caso> casos = {
        {"homologation writes the provider's registration as 555555",
         "CAMPO GRANDE",
         {"UPDATE KORVA_FIS.EMPRESA SET IDENTIFICACAO_AMBIENTE_NFE = 2"},
         [](const auto& l) { EXPECT_EQ(ValorOuNenhum(l, "INSCRICAOMUNICIPALPRESTADOR"), "555555"); }},
        {"production writes the company's own registration",
         "CAMPO GRANDE",
         {},
         [](const auto& l) { EXPECT_EQ(ValorOuNenhum(l, "INSCRICAOMUNICIPALPRESTADOR"), "0012345"); }},
        {"homologation in Pedralva",
         "PEDRALVA",
         {"UPDATE KORVA_FIS.EMPRESA SET IDENTIFICACAO_AMBIENTE_NFE = 2"},
         [](const auto& l) { EXPECT_EQ(ValorOuNenhum(l, "INSCRICAOMUNICIPALEMISSOR"), "555555"); }},
        {"Pedralva with two titles writes two invoice blocks",
         "PEDRALVA",
         {},
         [](const auto& l) {
             // One invoice block for each title and one service block for each item; the value is
             // half of 5279.50.
             EXPECT_EQ(Conta(l, "INCLUIRFATURA"), 2);
             EXPECT_EQ(Conta(l, "ValorFatura=2639.75"), 2);
             EXPECT_EQ(Conta(l, "INCLUIRSERVICO"), 2);
         }},
        {"Pedralva with one title writes none",
         "PEDRALVA",
         {"DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2"},
         [](const auto& l) {
             EXPECT_EQ(Conta(l, "INCLUIRFATURA"), 0);
             // With a single title its due date goes into the print data instead of an invoice
             // block.
             EXPECT_NE(ValorOuNenhum(l, "DADOSIMPRESSAO").find("|DataVencimentoFatura=10/01/2027|"), std::string::npos);
         }},
        {"no titles: the observation alone (standard)",
         "CAMPO GRANDE",
         {"DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"},
         [](const auto& l) { EXPECT_EQ(ValorOuNenhum(l, "DADOSIMPRESSAO"), "|Observacao=LOTE 77 - 152 CABECAS"); }},
        {"no titles: no print data (Pedralva)",
         "PEDRALVA",
         {"DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER"},
         [](const auto& l) {
             // Without titles this layout drops the print data altogether, and the observation has
             // a field of its own.
             EXPECT_EQ(ValorOuNenhum(l, "DADOSIMPRESSAO"), "<none>");
             EXPECT_EQ(ValorOuNenhum(l, "OBSERVACAO"), "LOTE 77 - 152 CABECAS");
         }},
        {"several titles are instalments",
         "CAMPO GRANDE",
         {},
         [](const auto& l) {
             // The number is that of the last title, the word "Parcelado" replaces the due date,
             // and the amount, still the note's full total, is repeated in words.
             EXPECT_EQ(ValorOuNenhum(l, "DADOSIMPRESSAO"),
                       "NumeroFatura=345/2|ValorTotalLiquido=5279.50|DataVencimentoFatura=Parcelado"
                       "|PrestacaoServ=xxxxx|ValorExtenso=cinco mil, duzentos e setenta e nove reais e cinquenta "
                       "centavos|EndCobranca=RODOVIA BR 163 KM 12 - ZONA RURAL - JARAGUARI/MS"
                       "|Observacao=LOTE 77 - 152 CABECAS");
         }},
        {"no printer preference: no printer line",
         "CAMPO GRANDE",
         {},
         [](const auto& l) { EXPECT_EQ(ValorOuNenhum(l, "IMPRESSORA"), "<none>"); }},
        {"the other town's layout never leaks in",
         "CAMPO GRANDE",
         {},
         [](const auto& l) {
             // NUMERORT and the service blocks are the marks of the other layout.
             EXPECT_EQ(ValorOuNenhum(l, "NUMERORT"), "<none>");
             EXPECT_EQ(Conta(l, "INCLUIRSERVICO"), 0);
             EXPECT_EQ(ValorOuNenhum(l, "NUMERORPS"), "345");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every pass starts again from production with two linked titles. The links go before the
        // titles they point to, and both must go, because Titulo inserts ids 1 and 2 again.
        db_.Exec("DELETE FROM KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
        db_.Exec("UPDATE KORVA_FIS.EMPRESA SET IDENTIFICACAO_AMBIENTE_NFE = 1");
        db_.Exec("DELETE FROM KORVA_FIN.TITULO_RECEBER");
        Titulo(1, "345/1", "263975", "2027-01-10");
        Titulo(2, "345/2", "263975", "2027-02-10");
        db_.Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET CIDADE = '") + c.cidade + "'");
        // The case's own statements run last, on top of the standard state; run earlier, the reset
        // would undo them.
        for (const std::string& s : c.sql) db_.Exec(s);
        const TNFe n = Gera();
        const auto linhas = LinhasNFSe(n);
        // Holds for both layouts, so it is checked here for every case.
        EXPECT_EQ(linhas.front(), "INCLUIRRPS");
        c.confere(linhas);
    }
}

TEST(ValorPorExtenso, Amounts) {
    struct Caso {
        const char* valor;
        const char* texto;
    };
    // The table covers the turns of the wording: singular for one, "cem" alone but "cento e"
    // before more, "mil" without "um", a comma or "e" after the thousands, and "de" after a round
    // million.
    for (const Caso& c : {Caso{"0.00", "zero reais"}, Caso{"1.00", "um real"}, Caso{"0.01", "um centavo"},
                          Caso{"100.00", "cem reais"}, Caso{"101.10", "cento e um reais e dez centavos"},
                          Caso{"1000.00", "mil reais"}, Caso{"2015.00", "dois mil e quinze reais"},
                          Caso{"5279.50", "cinco mil, duzentos e setenta e nove reais e cinquenta centavos"},
                          Caso{"1000000.00", "um milhão de reais"},
                          Caso{"2300000.99", "dois milhões e trezentos mil reais e noventa e nove centavos"},
                          Caso{"14.00", "quatorze reais"}}) {
        SCOPED_TRACE(c.valor);
        EXPECT_EQ(edoc::tx2::valorPorExtenso(c.valor), c.texto);
    }
}

}  // namespace
