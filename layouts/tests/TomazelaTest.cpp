// Tomazela's service invoice through a stand-in of the host's standalone-invoice window
// (its three datasets over the fixture's service lines): the golden, descriptions in up to
// four lines of 84, the header again past row 45, the remarks from row 47 and the tax row,
// the masks, and the fiscal document made available only once the job printed.
#include "layouts/nota_saida/Tomazela.h"

#include <cstdio>

#include "layouts/tests/NotasFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"
#include "platform/db/Query.h"
#include "platform/ui/Component.h"
#include "shell/GlobalListas.h"
#include "shell/GlobalSessao.h"
#include "shell/Variant.h"

namespace layouts_testes {
namespace {

// What the host's window hands the layout: itself, owning its three datasets.
class TJanelaServico : public ui::Component {
public:
    // The queries are owned by the window under the names given to Own, and the layout asks for
    // them by name, as the refusal message in the last test shows. Passing false leaves out
    // Q_Tributacao to provoke that refusal.
    explicit TJanelaServico(bool completa = true) {
        SetName("TF_Nota_Avulsa");
        // The selection is read from key 3 of CLAUSULA_IN, and ORIGEM = 'M' drops other notes
        // found there. The subqueries use MAX and MIN so that an invoice with many service lines
        // still yields one row. Ordering by number decides the order of the pages.
        Own(NovaQuery({"SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, C.TIPO_PESSOA, KORVA.SO_NUMERO(C.CGC) CNPJ_CLIENTE,",
                       "       (SELECT MAX(NO.DESCRICAO) FROM KORVA_MAT.NATUREZA_OPERACAO NO, KORVA_MAT.ITEM_NOTA_SERVICO I",
                       "         WHERE TO_CHAR(NO.CODIGO_NATUREZA_OPERACAO) = I.CODIGO_NATUREZA_OPERACAO",
                       "           AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
                       "       (SELECT MIN(I.CODIGO_NATUREZA_OPERACAO) FROM KORVA_MAT.ITEM_NOTA_SERVICO I",
                       "         WHERE I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
                       "       N.DATA_EMISSAO,",
                       "       C.RAZAO_SOCIAL NOME_CLIENTE, C.ENDERECO || ', ' || C.NUMERO ENDERECO_CLIENTE,",
                       "       C.CIDADE CIDADE_CLIENTE, C.UF UF_CLIENTE, C.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_CLIENTE,",
                       "       N.OBSERVACOES_CORPO, N.VALOR_TOTAL",
                       "  FROM KORVA_MAT.NOTA_SAIDA N",
                       "  JOIN KORVA_VEN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
                       " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3)",
                       "   AND N.ORIGEM = 'M'",
                       " ORDER BY N.NOTA_SAIDA"}),
            "Q_NotaSaida");
        // Takes the invoice from its parameter, so it serves one invoice at a time. Sorting by the
        // item key keeps the lines in the order in which Servico inserted them.
        Own(NovaQuery({"SELECT CODIGO_PRODUTO, QUANTIDADE, DESCRICAO, VALOR_UNITARIO, VALOR_TOTAL",
                       "  FROM KORVA_MAT.ITEM_NOTA_SERVICO",
                       " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                       " ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO"}),
            "Q_Itens");
        if (completa)
            Own(NovaQuery({"SELECT BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO",
                           "  FROM KORVA_FIS.TRIBUTACAO_SAIDA",
                           " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND TIPO_IMPOSTO = 11",
                           " ORDER BY ID_TRIBUTACAO_SAIDA"}),
                "Q_Tributacao");
    }
};

// A text of `n` characters in short words, ending in a marker of its length.
std::string Descricao(int n) {
    std::string t;
    const char* palavras[] = {"SERVICO ", "DE ", "DESOSSA ", "E ", "EMBALAGEM ", "A VACUO "};
    // Whole words are added until there are at least n characters; the text is then cut to n - 4
    // and the four-character marker closes it at exactly n. For 30 the words reach 31, are cut to
    // 26, and the result is "SERVICO DE DESOSSA E EMBAL#030". n must be at least 4, or the cut
    // length turns negative.
    for (int i = 0; static_cast<int>(t.size()) < n; ++i) t += palavras[i % 6];
    char marca[8];
    std::snprintf(marca, sizeof marca, "#%03d", n % 1000);
    return t.substr(0, static_cast<std::size_t>(n - 4)) + marca;
}

// The tests share two invoices, 301 of a company and 302 of a person, and build a third, 303, when
// they need a longer list. Imprime selects the invoices, hands a fresh window to the layout and
// returns the document that came out.
class Tomazela : public NotasFixture {
protected:
    void SetUp() override {
        NotasFixture::SetUp();
        // The code is a number here and a text in the service lines, which is why the window's
        // query compares it through TO_CHAR.
        t.Insert("KORVA_MAT.NATUREZA_OPERACAO", {{"CODIGO_NATUREZA_OPERACAO", 5933}, {"DESCRICAO", "PRESTAÇÃO DE SERVIÇO"}});
        // Invoice 301 (company "J"): five services of 84, 85, 169, 253 and 400 characters,
        // 1,5 h x 120,00 + ... and a remark of 300 in short words; 302 a person's, one line.
        Servico(301, 9101, 10, {84, 85, 169, 253, 400});
        // Must come after Servico, which deletes the invoice and inserts it anew without a remark.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + Descricao(300) + "' WHERE SEQUENCIAL_NOTA_SAIDA = 301");
        // Only 301 gets a tax row. Invoice 302 stays without one so that a later test can see
        // zeros printed in its place.
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 301}, {"SEQUENCIAL_NOTA_SAIDA", 301}, {"TIPO_IMPOSTO", 11},
                                                {"BASE_CALCULO", 1575.0}, {"ALIQUOTA", 2.5}, {"IMPOSTO_DEBITADO", 39.38}});
        Servico(302, 9102, 11, {30});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 801}, {"SITUACAO", "G"}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 802}, {"SITUACAO", "G"}});
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", 803}, {"SITUACAO", "G"}});  // another invoice's
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 500 + SEQUENCIAL_NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA > 300");
    }
    // A service invoice of customer `cliente`, ORIGEM 'M', one line per description length:
    // line i is i hours of 105,00 (total 105,00 x i).
    void Servico(int seq, int numero, int cliente, const std::vector<int>& descricoes) {
        // Clearing the lines and the invoice first allows the same key to be built twice, as the
        // test of the long lists does with 303; without it the new lines would join the old ones.
        t.Exec("DELETE FROM KORVA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
        t.Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
        double total = 0;
        for (std::size_t i = 0; i < descricoes.size(); ++i) {
            const double horas = static_cast<double>(i + 1);
            // Line keys are the invoice key times 100 plus the position, so the first line of 303
            // is 30300, and an invoice can have up to 100 lines before its keys run into the next
            // one's. Product codes start at 900, so the 22nd line shows 921.
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", seq * 100 + static_cast<int>(i)},
                                                     {"SEQUENCIAL_NOTA_SAIDA", seq}, {"CODIGO_PRODUTO", std::to_string(900 + i)},
                                                     {"QUANTIDADE", horas}, {"DESCRICAO", Descricao(descricoes[i])},
                                                     {"VALOR_UNITARIO", 105.0}, {"VALOR_TOTAL", 105.0 * horas}, {"TIPO", "S"},
                                                     {"CODIGO_NATUREZA_OPERACAO", "5933"}});
            total += 105.0 * horas;
        }
        // Inserted after the loop because VALOR_TOTAL is the sum gathered there: five lines give
        // 105 x 15 = 1.575,00. The fiscal document is tied by key, 301 to 801 and 302 to 802.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", numero}, {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", cliente}, {"ORIGEM", "M"}, {"SITUACAO", "I"},
                                          {"DATA_EMISSAO", "13/03/2024"},
                                          {"VALOR_TOTAL", total}, {"ID_NOTA_FISCAL", 500 + seq}});
    }
    void Chave3(const std::vector<int>& notas) {
        // Keys left from an earlier run would otherwise stay selected and print along with the new
        // ones.
        LimpaClausulaIn(3);
        for (int n : notas) InsereClausulaIn(3, Variant(std::int64_t(n)));
    }
    const print::PrintDocument& Imprime(const std::vector<int>& notas) {
        Chave3(notas);
        TJanelaServico janela;
        ImprimeNotaSaidaAvulsaServicoTomazela(&janela, &job);
        // Refers to the newest document inside the fixture's sink and is no copy, so the tests
        // finish reading one run before they start the next.
        return impressao.Sink().Documents().back();
    }
    // Lists the states in the fixed order 801, 802, 803. The last belongs to neither invoice of a
    // run, so a G there shows that the update reached no further than the printed ones.
    std::string Situacoes() {
        std::string s;
        for (int id : {801, 802, 803})
            s += (s.empty() ? "" : ",") + Texto("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id));
        return s;
    }
};

TEST_F(Tomazela, TheServiceInvoiceMatchesItsGoldenWithDescriptionsInUpToFourLines) {
    const print::PrintDocument& d = Imprime({301});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("tomazela", d);
    EXPECT_EQ(core::TrimRight(Em(d, 13, 2, 40)), "PRESTAÇÃO DE SERVIÇO");
    EXPECT_EQ(Em(d, 13, 42, 4), "5933");
    EXPECT_EQ(Em(d, 13, 60, 10), "13/03/2024");
    EXPECT_EQ(Em(d, 13, 140, 4), "9101");
    EXPECT_EQ(Em(d, 18, 13, 18), "11.222.333/0001-81");
    EXPECT_EQ(Em(d, 18, 75, 12), "110042490114");
    // 84, 85, 169, 253 and 400 characters: 1, 2, 3, 4 and 4 rows from row 22.
    struct Linhas {
        // The rows follow from pieces of 84: 85 is 84 + 1 and takes two rows with one character on
        // the second, 253 is 3 x 84 + 1 and takes four. 400 would need five but stops at four, so
        // its last row is full.
        int primeira, ultima, caracteresUltima;
    } linhas[] = {{22, 22, 84}, {23, 24, 1}, {25, 27, 1}, {28, 31, 1}, {32, 35, 84}};
    const int totais[] = {105, 210, 315, 420, 525};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Linhas& l = linhas[i];
        // Code and quantity stand on the first row of a description and the two amounts on its
        // last, hence the different rows used in these checks.
        EXPECT_EQ(Em(d, l.primeira, 1, 7), "    90" + std::to_string(i));
        EXPECT_EQ(Em(d, l.primeira, 20, 7), "    00" + std::to_string(i + 1));
        EXPECT_EQ(core::Length(core::TrimRight(Em(d, l.ultima, 31, 90))), l.caracteresUltima);
        EXPECT_EQ(Em(d, l.ultima, 124, 10), "    105,00");
        EXPECT_EQ(Em(d, l.ultima, 150, 10), "    " + std::to_string(totais[i]) + ",00");
    }
    // The 400 characters print 336: the rest is not on the form.
    EXPECT_EQ(Em(d, 35, 31, 84), Descricao(400).substr(252, 84));
    EXPECT_EQ(core::TrimRight(Linha(d, 36)), "");
    // The remark of 300 on rows 47 to 49 (140, 140, 20) and the tax row on 54:
    // 1.575,00 x 2,5 % = 39,375, stored 39,38; the total 105 x (1 + 2 + 3 + 4 + 5).
    const std::string o = Descricao(300);
    // The remark is cut at a fixed 140 characters, even within a word, and starts in the second
    // column, which accounts for the leading space.
    EXPECT_EQ(core::TrimRight(Linha(d, 47)), " " + o.substr(0, 140));
    EXPECT_EQ(core::TrimRight(Linha(d, 48)), " " + o.substr(140, 140));
    EXPECT_EQ(core::TrimRight(Linha(d, 49)), " " + o.substr(280));
    EXPECT_EQ(Em(d, 54, 30, 8), "1.575,00");
    EXPECT_EQ(Em(d, 54, 48, 7), "  002,5");
    EXPECT_EQ(Em(d, 54, 79, 10), "     39,38");
    EXPECT_EQ(Em(d, 54, 150, 10), "  1.575,00");
}

TEST_F(Tomazela, ItemsPastRowFortyFiveContinueUnderTheHeaderOnAFreshForm) {
    // 21 one-row lines (rows 22 to 42), then one of 253 characters from row 43.
    std::vector<int> d(21, 30);
    // This line needs four rows and finds three, 43 to 45, so it is split: its last character and
    // its amounts go to row 22 of the second form.
    d.push_back(253);
    Servico(303, 9103, 10, d);
    // Only the quantity changes; the stored line value stays at 105,00, so the invoice total below
    // is not affected.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 0 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 30300");
    const print::PrintDocument& p = Imprime({303});
    ASSERT_EQ(p.pages.size(), 2u);
    EXPECT_EQ(Em(p, 22, 20, 7), "       ") << "a quantity of 0 leaves the field empty";
    EXPECT_EQ(Em(p, 43, 1, 7), "    921");
    EXPECT_EQ(Em(p, 45, 31, 84), Descricao(253).substr(168, 84));
    EXPECT_EQ(Em(p, 13, 140, 4, 1), "9103") << "the header again";
    EXPECT_EQ(core::TrimRight(Em(p, 22, 31, 90, 1)), Descricao(253).substr(252));
    EXPECT_EQ(Em(p, 22, 150, 10, 1), "  2.310,00");
    // The 22 lines are worth 105,00 x (1 + 2 + ... + 22) = 105 x 253 = 26.565,00.
    EXPECT_EQ(Em(p, 54, 150, 10, 1), " 26.565,00");

    // 24 one-row lines end on row 45: the closing block goes to a form with only the header.
    Servico(303, 9103, 10, std::vector<int>(24, 30));
    const print::PrintDocument& q = Imprime({303});
    ASSERT_EQ(q.pages.size(), 2u);
    EXPECT_EQ(Em(q, 45, 1, 7), "    923");
    EXPECT_EQ(core::TrimRight(Linha(q, 22, 1)), "");
    // 105,00 x (1 + 2 + ... + 24) = 105 x 300. The same row on the first form has to be empty, so
    // the closing block is printed once.
    EXPECT_EQ(Em(q, 54, 150, 10, 1), " 31.500,00");
    EXPECT_EQ(core::TrimRight(Linha(q, 54, 0)).size(), 0u);
}

TEST_F(Tomazela, RemarksReachingRowFiftyFourTakeTheTaxRowWithThem) {
    // ultima is the last row the remark takes, counting from 47, and imposto the row of the tax
    // line, which is 54 or ultima, whichever is lower on the form: two lines end on 48 and leave
    // it at 54, ten end on 56 and push it there.
    struct Caso {
        std::string remark;
        int ultima, imposto;
    } casos[] = {
        {"PRIMEIRA\r\nSEGUNDA", 48, 54},
        {"L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8", 54, 54},
        {"L1\r\nL2\r\nL3\r\nL4\r\nL5\r\nL6\r\nL7\r\nL8\r\nL9\r\nL10", 56, 56},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ultima);
        // Quotes are doubled because the remark is placed inside an SQL literal; a case with an
        // apostrophe would otherwise break the statement.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = '" + SubstituiTexto(c.remark, "'", "''") +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = 302");
        const print::PrintDocument& d = Imprime({302});
        EXPECT_NE(core::TrimRight(Em(d, c.ultima, 2, 10)), "");
        // The row below must be empty, which pins the end of the remark to exactly the expected
        // row.
        EXPECT_EQ(core::TrimRight(Em(d, c.ultima + 1, 2, 10)), "");
        EXPECT_EQ(Em(d, c.imposto, 150, 10), "    105,00");
        EXPECT_EQ(Em(d, c.imposto, 30, 7), "   0,00") << "no tax row: zero";
        // A person: the CPF mask.
        EXPECT_EQ(Em(d, 18, 13, 14), "123.456.789-09");
    }
}

TEST_F(Tomazela, TheFiscalDocumentsAreMadeAvailableOnlyOnceTheJobPrinted) {
    struct Caso {
        const char* nome;
        bool desligada, preview;
        const char* situacoes;
    } casos[] = {
        {"entregue", false, false, "A,A,G"},
        {"recusada pela impressora", true, false, "G,G,G"},
        {"mostrada", false, true, "G,G,G"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The delivered case leaves documents at A, so each pass puts them all back to G before it
        // runs.
        t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G'");
        job.SetSink(c.desligada ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.preview);
        const std::size_t antes = impressao.Sink().Documents().size();
        // Given out of order, so the 9101 expected on the first page shows the sorting by number.
        Chave3({302, 301, 3});  // note 3 is not a standalone invoice
        TJanelaServico janela;
        if (c.desligada) EXPECT_THROW(ImprimeNotaSaidaAvulsaServicoTomazela(&janela, &job), core::Exception);
        else ImprimeNotaSaidaAvulsaServicoTomazela(&janela, &job);
        EXPECT_EQ(Situacoes(), c.situacoes);
        // The other two cases deliver no document, so there is nothing further to inspect.
        if (c.desligada || c.preview) continue;
        ASSERT_EQ(impressao.Sink().Documents().size(), antes + 1) << "one job for the run";
        const print::PrintDocument& d = impressao.Sink().Documents().back();
        // Both invoices share one job, one page each, so the pages and not the documents tell them
        // apart.
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(Em(d, 13, 140, 4, 0), "9101") << "in number order";
        EXPECT_EQ(Em(d, 13, 140, 4, 1), "9102");
    }
    // The last case leaves the preview on. Both settings are cleared so that the empty result
    // checked below can come only from the refusal and not from a job that was merely shown.
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
    // A window without its tax dataset is refused before anything opens.
    t.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET SITUACAO = 'G'");
    TJanelaServico incompleta(false);
    const std::size_t antes = impressao.Sink().Documents().size();
    // A try block is used because the message is checked too: it has to name both the window and
    // the query it lacks. ADD_FAILURE covers the path on which nothing is thrown.
    try {
        ImprimeNotaSaidaAvulsaServicoTomazela(&incompleta, &job);
        ADD_FAILURE() << "a window without Q_Tributacao was accepted";
    } catch (const core::Exception& e) {
        EXPECT_STREQ(e.what(), "A janela TF_Nota_Avulsa não tem a consulta Q_Tributacao.");
    }
    // The job is still closed, no document was added and the fiscal documents are unchanged, so
    // the refusal comes ahead of each of these steps.
    EXPECT_FALSE(job.Aberto());
    EXPECT_EQ(impressao.Sink().Documents().size(), antes);
    EXPECT_EQ(Situacoes(), "G,G,G");
}

}  // namespace
}  // namespace layouts_testes
