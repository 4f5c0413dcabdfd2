// The vastrel group's standalone forms: vastrel's own, pomvel's (company 3) and grindel's
// (company 7) through vastrel's router. Their cells on the fixture's invoices, the item areas
// at their limits, the packaging declaration, the numbering by the installation's setting and
// by what the job did, the lines per inch the caller's job keeps, and two stations numbering
// at once.
#include <memory>
#include <tuple>

#include "layouts/nota_avulsa/AvulsaVastrel.h"
#include "layouts/nota_saida/Vastrel.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Routines.h"
#include "platform/print/TextRenderer.h"

namespace layouts_testes {
namespace {

// Company 7's sequence at 900; company 3's is the fixture's (300), company 4's (500).
void Grupo(testing_db::TestDatabase& t) {
    // SEQUENCIA_NOTA holds the last number taken, so company 7's first form comes out as 901.
    t.Insert("KORVA_MAT.NOTA_SAIDA_SEQUENCIA", {{"CODIGO_EMPRESA", 7}, {"SEQUENCIA_NOTA", 900}});
    // With 0 vastrel's form draws a new number for an invoice still in situation G. With 1 or NULL
    // the invoice keeps the number it has, so the tests that expect 501 and up depend on this
    // value.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 0");
}

// Fixture for the one-station tests. Company 4 goes to vastrel's own form, and an invoice's
// CODIGO_EMPRESA is what sends it to another one, so several tests move one invoice between
// companies and compare the forms.
class AvulsaVastrel : public FormaAvulsa {
protected:
    // The base runs first: Grupo updates a configuration row that has to exist by then, and adds
    // to the tables the base fills.
    void SetUp() override {
        FormaAvulsa::SetUp();
        Grupo(t);
        // Two product lines, none of the fixture's products in them: a line's join that lost
        // its condition repeats the items.
        t.Insert("KORVA_VEN.LINHA", {{"SEQUENCIAL_LINHA", 71}, {"DESCRICAO", "BOVINOS"}});
        t.Insert("KORVA_VEN.LINHA", {{"SEQUENCIAL_LINHA", 72}, {"DESCRICAO", "SUINOS"}});
    }
    // A branch ends the router's call with the silent abort once it printed.
    const print::PrintDocument& Vastrel(const std::vector<int>& notas) {
        // Only the silent abort is absorbed here. Other errors reach the test, and a test that
        // expects the abort itself calls Roda directly with EXPECT_THROW.
        try {
            Roda(&ImprimeNotaAvulsaVastrel, notas);
        } catch (const core::EAbort&) {
            // Set but never cleared here, so a test that prints several times puts it back to
            // false before each call whose branch it wants to know.
            ramo = true;
        }
        // This is the document the job holds, not one kept per call. The tests finish reading one
        // run's document before they start the next.
        return job.Documento();
    }
    // The value goes into the statement as it stands, so "NULL" stores a database null and not a
    // text.
    void Controla(const char* valor) { t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = ") + valor); }
    // The product of the fixture's picanha lines with a remark, its material under batch
    // control or not.
    void Observacao(const std::string& observacao, const char* lote = "S") {
        // The material is deleted first because a test calls this once per case, and the second
        // insert of code 10 would otherwise meet the first.
        t.Exec("DELETE FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 10");
        t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 10}, {"DESCRICAO", "PICANHA"}, {"UTILIZA_LOTE_VALIDADE", lote}});
        // An empty remark is stored as NULL. The text is placed between quotes as it is, so a
        // remark passed here must hold no quote of its own.
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 10, OBSERVACAO = " +
               (observacao.empty() ? std::string("NULL") : "'" + observacao + "'") + " WHERE CODIGO_PRODUTO = '0101'");
    }
    // True once a call ended with the abort that follows a branch. It stays false when the router
    // printed its own form.
    bool ramo = false;
};

// Two invoices of company 4 in one job, a page each. The series stands at 500, so they take 501
// and 502 in the order of the selection.
TEST_F(AvulsaVastrel, VastrelsFormPrintsItsCellsUnderTheNextNumbersOfTheCompany) {
    const print::PrintDocument& d = Vastrel({kAvulsaColvera, kAvulsaEstrangeira});
    EXPECT_FALSE(ramo);
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("avulsa_vastrel", d);
    // The first form shows no number; the code and nature where the form has them.
    EXPECT_EQ(Em(d, 2, 63, 2) + "|" + core::Trim(Em(d, 2, 70, 30)), "XX|");
    // Em takes row, column, length and page, the page counted from 0 and the first by default. The
    // nature is cut to 25 characters and keeps its accents here, where pomvel's and grindel's
    // print it plain.
    EXPECT_EQ(Em(d, 7, 1, 25) + "|" + Em(d, 7, 33, 4), "VENDA DE PRODUÇÃO DO ESTA|5101");
    EXPECT_EQ(Em(d, 10, 2, 22) + "|" + Em(d, 10, 63, 18) + "|" + Em(d, 10, 86, 10),
              "ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024")
        << "the entity's name alone";
    EXPECT_EQ(Em(d, 12, 2, 21) + "|" + Em(d, 12, 48, 6) + "|" + Em(d, 12, 73, 9) + "|" + Em(d, 12, 86, 10),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|13/03/2024");
    EXPECT_EQ(Em(d, 14, 2, 12) + "|" + Em(d, 14, 45, 14) + "|" + Em(d, 14, 63, 12), "CAMPO GRANDE|(67) 3321-0000|110042490114");
    // The titles under the number the invoice takes, two rows in two column groups.
    EXPECT_EQ(Em(d, 17, 2, 5) + "|" + Em(d, 17, 17, 10) + "|" + Em(d, 17, 31, 15) + "|" + Em(d, 17, 50, 5) + "|" +
                  Em(d, 17, 78, 15),
              "501-1|12/04/2024|         223,95|501-3|         223,94");
    // The instalments fill the left group downwards before the right one: 501-1 and 501-2 on rows
    // 17 and 18, then 501-3 back on row 17 at column 50. 223,95 + 223,95 + 223,94 gives the 671,84
    // of row 44.
    EXPECT_EQ(Em(d, 18, 2, 5) + "|" + Em(d, 18, 31, 15), "501-2|         223,95");
    // By hand: 12,345 kg x 19,90 = 245,67; the quantity printed over the unit's second letter.
    EXPECT_EQ(Em(d, 22, 1, 5) + "|" + Em(d, 22, 7, 24) + "|" + Em(d, 22, 48, 3) + "|" + Em(d, 22, 52, 8) + "|" +
                  Em(d, 22, 65, 8) + "|" + Em(d, 22, 79, 10) + "|" + Em(d, 22, 94, 2),
              "  101|PICANHA BOVINA RESFRIADA|000|K012,345| 19,9000|    245,67|12");
    EXPECT_EQ(Em(d, 23, 7, 31), "ALCATRA BOVINA EMBALADA A VACUO") << "accents removed";
    // The service of 170 characters: five pieces of 36, no code.
    EXPECT_EQ(Em(d, 24, 1, 6) + Em(d, 24, 7, 36), "      SERVICO DE DESOSSA, TOALETE E PORCIO");
    // The cuts fall every 36 characters whatever the word, so NAMENTO starts row 25. The fifth
    // piece starts at character 145 (4 x 36 = 144) and stands on row 28.
    EXPECT_EQ(Em(d, 25, 7, 36) + "|" + Em(d, 28, 7, 25), "NAMENTO DE CORTES BOVINOS RESFRIADOS|IXAS DE PAPELAO ONDULADO");
    // A blank row 29 shows that the split adds no sixth, empty piece that would take a row from
    // the item area.
    EXPECT_EQ(core::Trim(Linha(d, 29)), "");
    // These remarks keep their accents on vastrel's form; grindel's prints the same text without
    // them.
    EXPECT_EQ(Em(d, 36, 7, 39), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    EXPECT_EQ(Em(d, 42, 50, 4) + "|" + Em(d, 42, 82, 6) + "|" + Em(d, 44, 8, 5) + "|" + Em(d, 44, 82, 6),
              "0,00|521,84|35,00|671,84");
    EXPECT_EQ(Em(d, 47, 4, 9) + "|" + Em(d, 47, 58, 1) + "|" + Em(d, 51, 10, 2) + "|" + Em(d, 51, 72, 6) + "|" +
                  Em(d, 51, 85, 6),
              "O PROPRIO|1|18|22,845|20,845");
    // Additional remarks of more than 42 characters in pieces of 42 from row 54.
    EXPECT_EQ(Em(d, 54, 1, 42) + "|" + core::Trim(Linha(d, 55)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRE|S NA ENTREGA. MERCADORIA INSPECIONADA.");
    EXPECT_EQ(core::Trim(Em(d, 63, 1, 20)), "") << "no number at the foot of an invoice's last form";
    // The foreign customer's: the person's mask of an empty document, the carrier, unit '0'.
    EXPECT_EQ(Em(d, 10, 63, 3, 1) + "|" + Em(d, 47, 4, 30, 1) + "|" + Em(d, 47, 60, 7, 1),
              "..-|TRANSPORTES RIO BRILHANTE LTDA|HTR4B56");
    EXPECT_EQ(Em(d, 23, 53, 7, 1) + "|" + Em(d, 23, 65, 8, 1) + "|" + Em(d, 23, 79, 10, 1), "    000|  0,0000|      5,00")
        << "unit '0': by value alone";
    // Recorded: printed, numbered, the customer's state, the titles renamed, the series.
    EXPECT_EQ(Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + Estado(kAvulsaEstrangeira) + Numero(kAvulsaEstrangeira),
              "I501 I502");
    // 201 is the key of kAvulsaColvera. The statements written as text use the number where the
    // calls use the constant.
    EXPECT_EQ(Texto("SELECT UF FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201"), "SP");
    // The titles were 201-1 to 201-3 before printing; recording replaces the part before the dash
    // with the number drawn. Two invoices took two numbers, which leaves the series at 502.
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "501-1,501-2,501-3 502");
    EXPECT_EQ(Estado(kAvulsaSenvara) + Numero(kAvulsaSenvara) + " " + Sequencia(5), "G7101 700") << "another invoice untouched";
}

// One job has one form, chosen from the highest company in the selection and not invoice by
// invoice. Company 4's invoice therefore comes out on grindel's form when one of company 7 is
// selected with it.
TEST_F(AvulsaVastrel, CompanyThreeGoesToPomvelsFormAndSevenToGrindelsWholeSelectionsOnTheHighestCompany) {
    struct Caso {
        const char* nome;
        std::vector<int> notas;
        bool ramo;
        int linhaXX;          // 0: no exit mark
        int linhaCliente;
        const char* cliente;  // the first invoice's
        const char* numeros;  // the invoices' situation and number afterwards
    } casos[] = {
        {"vastrel", {kAvulsaColvera}, false, 2, 10, "ACOUGUE", "I501"},
        {"pomvel", {kAvulsaDravo}, true, 1, 9, "ACOUGUE", "I301"},
        {"grindel", {7201}, true, 0, 11, "ACOUGUE", "I901"},
        // Company 4 (printed by now) with company 7's: both on grindel's form.
        {"misturadas", {kAvulsaColvera, 7202}, true, 0, 11, "ACOUGUE", "I501 I902"},
        {"outra empresa", {kAvulsaSenvara}, false, 2, 10, "JOAO DA", "I701"},
    };
    // Avulsa takes the invoice's key, its company, the number it has before printing and how many
    // product lines of 10,00 it gets.
    Avulsa(7201, 7, 7001, 1);
    Avulsa(7202, 7, 7002, 1);
    // The order of the cases matters, as they share one database. The first leaves company 4's
    // invoice printed under 501, which is why the mixed case still expects I501 for it, and the
    // grindel case uses up 901, so 7202 gets 902.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Cleared for each case: the last one expects false after three cases that set it.
        ramo = false;
        // The sink keeps the documents of the earlier cases, so the count is compared with the one
        // taken before this run.
        const std::size_t antes = impressao.Sink().Documents().size();
        const print::PrintDocument& d = Vastrel(c.notas);
        EXPECT_EQ(ramo, c.ramo) << "the silent abort after a branch";
        EXPECT_EQ(impressao.Sink().Documents().size() - antes, 1u) << "one job: the router's own form never runs";
        ASSERT_EQ(d.pages.size(), c.notas.size());
        for (std::size_t p = 0; p < d.pages.size(); ++p) {
            // Rows 1 and 2 are read together because pomvel's mark stands one row above vastrel's.
            // The sum also shows that the mark is not printed twice and that nothing else stands
            // in those columns.
            EXPECT_EQ(core::Trim(Em(d, 1, 60, 10, p)) + core::Trim(Em(d, 2, 60, 10, p)), c.linhaXX ? "XX" : "");
            if (c.linhaXX) {
                EXPECT_EQ(Em(d, c.linhaXX, 63, 2, p), "XX");
            }
            EXPECT_EQ(Em(d, c.linhaCliente, 2, 7, p), c.cliente);
        }
        std::string numeros;
        // Situation and number are read for the whole selection, so a mixed job shows which
        // invoice kept its number and which one drew a new one.
        for (int n : c.notas) numeros += (numeros.empty() ? "" : " ") + Estado(n) + Numero(n);
        EXPECT_EQ(numeros, c.numeros);
    }
}


// Pomvel's header cells stand one row above vastrel's. The form also has an area of its own for
// services, with their total and ISS, and a row for taxes withheld, none of which is part of
// vastrel's.
TEST_F(AvulsaVastrel, PomvelsFormPrintsOneRowHigherWithItsServicesIssAndWithheldTaxes) {
    // The tax types are needed by name: the withheld tax is printed as IRRF on row 54, while the
    // invoice's tax rows carry the code 5 alone.
    for (const auto& [codigo, descricao] : std::vector<std::pair<int, const char*>>{{1, "ICMS"}, {2, "IPI"}, {5, "IRRF"}, {11, "ISS"}})
        t.Insert("KORVA_FIS.TIPO_IMPOSTO", {{"CODIGO_TIPO_IMPOSTO", codigo}, {"DESCRICAO", descricao}});
    // Withheld: 1,50 + 3,00 of IRRF at 1,5 %; the ICMS, IPI and ISS rows are not withheld, nor
    // is another invoice's IRRF.
    int id = 300;
    // The two IRRF rows of this invoice share the rate 1,5 and so come out as one row of 4,50. The
    // IPI row and the other invoice's 7,00 are there to show up if the selection of rows loses a
    // condition.
    for (const auto& [nota, tipo, aliquota, valor] : std::vector<std::tuple<int, int, double, double>>{
             {kAvulsaDravo, 2, 5, 1}, {kAvulsaDravo, 5, 1.5, 1.5}, {kAvulsaDravo, 5, 1.5, 3}, {kAvulsaColvera, 5, 2, 7}})
        t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", ++id}, {"SEQUENCIAL_NOTA_SAIDA", nota},
                                                {"TIPO_IMPOSTO", tipo}, {"ALIQUOTA", aliquota}, {"IMPOSTO_DEBITADO", valor}});
    const print::PrintDocument& d = Vastrel({kAvulsaDravo});
    EXPECT_TRUE(ramo);
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("avulsa_pomvel", d);
    EXPECT_EQ(Em(d, 1, 63, 2) + "|" + core::Trim(Em(d, 1, 70, 30)), "XX|") << "no number on the first form";
    EXPECT_EQ(Em(d, 6, 1, 25) + "|" + Em(d, 6, 33, 4), "VENDA DE PRODUCAO DO ESTA|5101") << "cut to 25, then plain";
    EXPECT_EQ(Em(d, 9, 2, 22) + "|" + Em(d, 9, 63, 18) + "|" + Em(d, 9, 85, 10) + "|" + Em(d, 11, 85, 10),
              "ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024|13/03/2024");
    // The expected time is a constant, so this cell depends on the fixture holding the clock at
    // 10:00:00.
    EXPECT_EQ(Em(d, 13, 63, 12) + "|" + Em(d, 13, 85, 8), "110042490114|10:00:00") << "the time of printing";
    // Goods of 265,53 and services of 300,00 make 565,53; half of it is 282,765, which the first
    // instalment shows rounded up to 282,77.
    EXPECT_EQ(Em(d, 16, 2, 5) + "|" + Em(d, 16, 17, 10) + "|" + Em(d, 16, 31, 15) + "|" + Em(d, 17, 2, 5),
              "301-1|12/04/2024|         282,77|301-2");
    // Goods from row 21 (the form's 22): 4,125 kg x 19,90 = 82,09 and 5,646 kg x 32,49 = 183,44.
    EXPECT_EQ(Em(d, 21, 1, 5) + "|" + Em(d, 21, 53, 7) + "|" + Em(d, 21, 79, 10) + "|" + Em(d, 22, 79, 10),
              "  101|004,125|     82,09|    183,44");
    // Services in their own area from row 33, their total; ISS by hand 2 % of 100,00 + 3 % of 200,00.
    EXPECT_EQ(Em(d, 33, 2, 28) + "|" + Em(d, 34, 2, 35), "FRETE INTERNO E CARREGAMENTO|ARMAZENAGEM REFRIGERADA POR 10 DIAS");
    EXPECT_EQ(Em(d, 36, 82, 4) + "|" + Em(d, 38, 82, 6), "8,00|300,00");
    // 82,09 + 183,44 = 265,53. The services are not part of either amount; they have their own
    // total of 300,00 on row 38.
    EXPECT_EQ(Em(d, 41, 82, 6) + "|" + Em(d, 43, 82, 6) + "|" + Em(d, 46, 4, 9) + "|" + Em(d, 46, 58, 1),
              "265,53|265,53|O PROPRIO|2")
        << "the goods' sum, then the invoice's products";
    EXPECT_EQ(Em(d, 53, 2, 32) + "|" + Em(d, 54, 2, 4) + "|" + Em(d, 54, 14, 5) + "|" + Em(d, 54, 22, 10),
              "RETENCAO CONFORME LEI 10833/2003|IRRF|1,50%|      4,50");
    // One withheld row and no more: a second one here would be the IPI row or the other invoice's
    // IRRF.
    EXPECT_EQ(core::Trim(Linha(d, 55)), "");
    EXPECT_EQ(Estado(kAvulsaDravo) + Numero(kAvulsaDravo) + " " + TitulosDe(kAvulsaDravo) + " " + Sequencia(3),
              "I301 301-1,301-2 301");

    // Printed again: the same number, nothing written. A service of 68 characters keeps its
    // accents on one row; one of 69 goes plain over three (the third empty).
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'SERVIÇO ' || RPAD('X', 60, 'X') "
           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20703");
    // "SERVIÇO " has 8 characters, so 60 letters after it make the 68 that fit one row and 61 make
    // the 69 that do not.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'SERVIÇO ' || RPAD('Y', 61, 'Y') "
           "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20704");
    const print::PrintDocument& r = Vastrel({kAvulsaDravo});
    EXPECT_EQ(Em(r, 33, 2, 68), "SERVIÇO " + std::string(60, 'X'));
    // The cut still comes at 68 characters: eight of the word and 60 Y on row 34, the last Y on
    // row 35. Row 36 is taken by the empty third piece.
    EXPECT_EQ(Em(r, 34, 2, 68) + "|" + Em(r, 35, 2, 1) + "|" + core::Trim(Em(r, 36, 1, 60)),
              "SERVICO " + std::string(60, 'Y') + "|Y|");
    // A further number drawn for the reprint would show here as 302.
    EXPECT_EQ(Estado(kAvulsaDravo) + Numero(kAvulsaDravo) + " " + Sequencia(3), "I301 301");
}

// Grindel's is reached by moving company 4's invoice to company 7, so the cells can be compared
// with those of vastrel's form for the same data.
TEST_F(AvulsaVastrel, GrindelsFormPrintsItsCellsAndNoNumber) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    // The base and the amount are the 150,00 and 3,00 expected on row 43. Of the three forms, this
    // is the one checked for taking its ISS cells from a tax row.
    t.Insert("KORVA_FIS.TRIBUTACAO_SAIDA", {{"ID_TRIBUTACAO_SAIDA", 299}, {"SEQUENCIAL_NOTA_SAIDA", kAvulsaColvera},
                                            {"TIPO_IMPOSTO", 11}, {"BASE_CALCULO", 150}, {"IMPOSTO_DEBITADO", 3}});
    const print::PrintDocument& d = Vastrel({kAvulsaColvera});
    EXPECT_TRUE(ramo);
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("avulsa_grindel", d);
    EXPECT_EQ(core::Trim(Linha(d, 2)), "") << "no exit mark";
    // Same cut to 25 characters as on vastrel's form, but without accents and from column 2.
    EXPECT_EQ(Em(d, 8, 2, 25) + "|" + Em(d, 8, 30, 4), "VENDA DE PRODUCAO DO ESTA|5101");
    EXPECT_EQ(Em(d, 11, 2, 22) + "|" + Em(d, 11, 62, 18) + "|" + Em(d, 11, 85, 10),
              "ACOUGUE BOA CARNE LTDA|11.222.333/0001-81|13/03/2024");
    EXPECT_EQ(Em(d, 13, 2, 21) + "|" + Em(d, 13, 53, 6) + "|" + Em(d, 13, 71, 9) + "|" + Em(d, 13, 85, 10),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|13/03/2024");
    EXPECT_EQ(Em(d, 15, 2, 12) + "|" + Em(d, 15, 39, 14) + "|" + Em(d, 15, 58, 2) + "|" + Em(d, 15, 63, 12) + "|" +
                  Em(d, 15, 86, 8),
              "CAMPO GRANDE|(67) 3321-0000|SP|110042490114|10:00:00");
    // Quantity, price, total and description only.
    EXPECT_EQ(core::Trim(Em(d, 18, 1, 13)) + "|" + Em(d, 18, 14, 24) + "|" + Em(d, 18, 57, 7) + "|" + Em(d, 18, 69, 8) +
                  "|" + Em(d, 18, 81, 10),
              "|PICANHA BOVINA RESFRIADA|012,345| 19,9000|    245,67");
    // The service of 170 characters in pieces of 40: five rows.
    EXPECT_EQ(Em(d, 20, 14, 40) + "|" + Em(d, 24, 14, 10) + "|" + core::Trim(Linha(d, 25)),
              "SERVICO DE DESOSSA, TOALETE E PORCIONAME|ONDULADO|");
    // The same remarks print as MANHÃ on vastrel's form.
    EXPECT_EQ(Em(d, 38, 5, 39), "ENTREGAR PELA MANHA PORTARIA 2 - DOCA 4") << "plain";
    EXPECT_EQ(Em(d, 43, 6, 6) + "|" + Em(d, 43, 21, 4) + "|" + Em(d, 43, 75, 6), "150,00|3,00|671,84") << "the ISS row";
    EXPECT_EQ(Em(d, 46, 2, 9) + "|" + Em(d, 46, 56, 1) + "|" + Em(d, 50, 6, 2) + "|" + Em(d, 50, 71, 6) + "|" +
                  Em(d, 50, 86, 6),
              "O PROPRIO|1|18|22,845|20,845");
    EXPECT_EQ(Em(d, 52, 2, 42) + "|" + core::Trim(Linha(d, 53)),
              "PEDIDO 7201 DO CLIENTE - CONFERIR OS LACRE|S NA ENTREGA. MERCADORIA INSPECIONADA.");
    // The number is looked for in both ways the other forms write it: filled with zeros to six
    // digits, as in a further form's header, and plain, as at the foot.
    EXPECT_EQ(VezesAvulsa(d, "000901") + VezesAvulsa(d, " 901 "), 0) << "the number is not on the form";
    // The number comes from the series of the company the invoice has when it prints: company 7's
    // moves to 901 and company 4's stays at 500.
    EXPECT_EQ(Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " + Sequencia(7) +
                  " " + Sequencia(4),
              "I901 901-1,901-2,901-3 901 500");
}

// The three forms differ in size and position but follow one rule: a form that goes on ends with
// the amount carried, and the next one gives its first item row to the amount brought, so it holds
// one line less.
TEST_F(AvulsaVastrel, AFullItemAreaGoesOnOverFurtherFormsWithTheAmountsCarriedAndBrought) {
    struct Forma {
        const char* nome;
        int empresa;
        int porPagina, primeira;  // lines a form holds, the first item's row
        int colunaTraz;           // "DE TRANSPORTE"
        int marca, colunaMarca;   // a box the asterisks fill
        int rodape;               // the number at the foot of a form left (0: none)
        int linhaTotal, colunaTotal;
        int linhaCliente;  // the header, on every form
    } formas[] = {
        {"vastrel", 4, 13, 22, 1, 42, 8, 63, 44, 82, 10},
        {"pomvel", 3, 8, 21, 1, 41, 8, 62, 43, 82, 9},
        {"grindel", 7, 19, 18, 28, 43, 2, 0, 43, 75, 11},
    };
    // Raised before use, so the nine invoices take the keys 601 to 609 and each case starts from
    // one that was never printed.
    int seq = 600;
    for (const Forma& f : formas) {
        // The counts stand at the limits. For vastrel's 13 rows they are 13 (one form, exactly
        // full), 14 (one line on the second form) and 25 (13 on the first, 12 on the second, which
        // is then full as well).
        for (int itens : {f.porPagina, f.porPagina + 1, 2 * f.porPagina - 1}) {
            SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(itens));
            ++seq;
            Avulsa(seq, f.empresa, 8000 + seq, itens);
            const print::PrintDocument& d = Vastrel({seq});
            EXPECT_EQ(VezesAvulsa(d, "PICANHA"), itens) << "every line once";
            // Every line is worth 10,00, so 14 lines give "140,00". The text is built without a
            // thousands separator, which holds as long as the largest count, 37 for grindel's,
            // stays under 1000,00.
            const std::string total = core::FormatFloat("0", 10.0 * itens) + ",00";
            EXPECT_EQ(Estado(seq), "I");
            if (itens == f.porPagina) {
                ASSERT_EQ(d.pages.size(), 1u) << "a full area of an invoice that fits does not go on";
                EXPECT_EQ(Em(d, f.primeira + itens - 1, 1, 40).find("PICANHA") != std::string::npos, true);
                EXPECT_EQ(VezesAvulsa(d, "TRANSPORT"), 0);
                EXPECT_EQ(core::Trim(Em(d, f.linhaTotal, f.colunaTotal, 10)), total);
                continue;
            }
            // 2 x N - 1 lines fill two forms to the last row, and the closing blocks then need a
            // third.
            const int paginas = itens == f.porPagina + 1 ? 2 : 3;
            ASSERT_EQ(d.pages.size(), static_cast<std::size_t>(paginas));
            if (paginas == 2) Goldens(std::string("avulsa_") + f.nome + "_transporte", d);
            // With vastrel's 13 lines the first form carries "130,00", whatever the count of the
            // whole invoice.
            const std::string carregado = core::FormatFloat("0", 10.0 * f.porPagina) + ",00";
            // The first form: its lines, the amount carried under them, the boxes filled, the number.
            EXPECT_NE(Em(d, f.primeira + f.porPagina - 1, 1, 40, 0).find("PICANHA"), std::string::npos);
            // The carried amount takes the row just under the item area, row 35 for vastrel's (22
            // + 13). Its label with the blanks is 21 characters long, and the amount follows at
            // once.
            EXPECT_EQ(Em(d, f.primeira + f.porPagina, 28, 21 + static_cast<int>(carregado.size()), 0),
                      "A TRANSPORTAR....    " + carregado);
            // A form that goes on has asterisks where the last form prints an amount, so its
            // totals cannot be taken for the invoice's.
            EXPECT_EQ(Em(d, f.marca, f.colunaMarca, 6, 0), "******");
            if (f.rodape) {
                // The foot shows the number the invoice was just recorded under, which ties a form
                // that goes on to its invoice. Grindel's has none and is left out.
                EXPECT_EQ(core::Trim(Em(d, f.rodape, 5, 8, 0)), Numero(seq));
            }
            // The next: the header again, the amount brought on the first row, a line less.
            EXPECT_EQ(Em(d, f.primeira, f.colunaTraz, 20 + static_cast<int>(carregado.size()), 1),
                      "DE TRANSPORTE ..... " + carregado);
            EXPECT_NE(Em(d, f.primeira + 1, 1, 40, 1).find("PICANHA"), std::string::npos);
            EXPECT_EQ(Em(d, f.linhaCliente, 2, 7, 1), "ACOUGUE");
            if (paginas == 3) {
                // The second form full at its last line: the third holds the amount brought and
                // the closing blocks.
                EXPECT_EQ(Em(d, f.primeira, f.colunaTraz, 20 + static_cast<int>(total.size()), 2), "DE TRANSPORTE ..... " + total);
                // Below the amount brought the item area is empty: no line is repeated to fill the
                // third form.
                EXPECT_EQ(core::Trim(Em(d, f.primeira + 1, 1, 90, 2)), "");
            }
            EXPECT_EQ(core::Trim(Em(d, f.linhaTotal, f.colunaTotal, 10, paginas - 1)), total) << "totals on the last form";
            EXPECT_NE(Em(d, f.marca, f.colunaMarca, 6, paginas - 1), "******");
        }
    }
}

// A number that ends in six zeros would show as 000000 at the foot, where six digits fit. From
// 999999 the next is therefore 1000001, not 1000000.
TEST_F(AvulsaVastrel, AFurtherFormShowsTheNumberAndANumberEndingInSixZerosIsPassedOver) {
    // The same number is written in two ways. The foot has its last six digits and no filling
    // (1000001 gives 000001, 501 stays 501); the header fills to six but does not cut (501 gives
    // 000501, 1000001 stays whole).
    struct Caso {
        int sequencia;
        const char* rodape, *cabecalho, *numero;
    } casos[] = {{999999, "000001", "1000001", "1000001"}, {999998, "999999", "999999", "999999"}, {500, "501", "000501", "501"}};
    int seq = 650;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sequencia);
        // Set anew for each case, because the printing before it moved company 4's series.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
               " WHERE CODIGO_EMPRESA = 4");
        // Fourteen lines are one more than a vastrel form holds, so there is a second form whose
        // header can show the number.
        Avulsa(++seq, 4, 4000, 14);
        t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET CODIGO_NATUREZA_OPERACAO = '5101' WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(seq));
        const print::PrintDocument& d = Vastrel({seq});
        ASSERT_EQ(d.pages.size(), 2u);
        EXPECT_EQ(core::Trim(Em(d, 63, 5, 10, 0)) + "|" + core::Trim(Em(d, 2, 86, 10, 1)), std::string(c.rodape) + "|" + c.cabecalho);
        EXPECT_EQ(core::Trim(Em(d, 2, 70, 30, 0)), "") << "none on the first form's header";
        // The further form's nature: code and description cut to 25; no state registration.
        EXPECT_EQ(Em(d, 7, 1, 25, 0) + "|" + Em(d, 7, 1, 25, 1) + "|" + core::Trim(Em(d, 14, 63, 20, 1)),
                  "VENDA DE PRODUÇÃO DO ESTA|5101-VENDA DE PRODUÇÃO DO|");
        // The shortening belongs to the foot alone: the invoice and the series keep the full
        // number.
        EXPECT_EQ(Numero(seq) + " " + Sequencia(4), std::string(c.numero) + " " + c.numero);
    }
}

// The declaration needs a remark and a material under batch control on the same product line. It
// then takes the place of the additional remarks from row 54.
TEST_F(AvulsaVastrel, ARemarkOfALineUnderBatchControlBringsThePackagingDeclaration) {
    // The text is cut by length, so words break across pieces, and the pieces after the first
    // start with a blank that belongs to the expected value.
    const std::vector<std::string> declaracao{
        "Declaramos que o(s) produto(s) está(ao) adequadamente embala",
        " do(s) e acondicionado(s) para suportar os riscos de carregam",
        " ento, transporte, descarga e transbordo conf. Legislação em ",
        " vigor.Siga as instruções contidas no rotulo e bula. LOCAL DE",
        "  DEVOLUCAO DE EMBALAGEM VAZIA:AV. DAS INDUSTRIAS, 2500 - DIS",
        " TRITO INDUSTRIAL - VASTREL/MS - AGENDAMENTO PELO FONE (67) 3",
        " 300-1234 (SAC)"};
    // The cutting is checked apart from the printing, since on the form a piece's trailing blank
    // cannot be seen.
    EXPECT_EQ(layouts::avulsa::grupo::Declaracao(layouts::vastrel::TAjustes{}.devolucao), declaracao);
    struct Caso {
        const char* nome;
        const char* observacao;
        const char* lote;
        bool declara;
    } casos[] = {{"remark under batch control", "LOTE E VALIDADE NA ETIQUETA", "S", true},
                 {"another line's remark, its material not under control", "", "S", false},
                 {"batch control without a remark", "", "S", false},
                 {"remark without batch control", "LOTE E VALIDADE NA ETIQUETA", "N", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Observacao(c.observacao, c.lote);
        // The start of the case's name selects this variant, so renaming that case would change
        // what it sets up.
        const bool outra = std::string(c.nome).rfind("another", 0) == 0;
        // The second product goes back to no material and no remark, or what the "another line"
        // case leaves would also be there in the cases after it.
        t.Exec("DELETE FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 20");
        t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = NULL, OBSERVACAO = NULL WHERE CODIGO_PRODUTO = '0202'");
        if (outra) {
            t.Insert("KORVA_MAT.MATERIAL", {{"CODIGO_MATERIAL", 20}, {"DESCRICAO", "ALCATRA"}, {"UTILIZA_LOTE_VALIDADE", "N"}});
            t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = 20, OBSERVACAO = 'MANTER REFRIGERADO' "
                   "WHERE CODIGO_PRODUTO = '0202'");
        }
        // Put back to G because the case before left the invoice printed.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        const print::PrintDocument& d = Vastrel({kAvulsaColvera});
        ASSERT_EQ(d.pages.size(), 1u);
        // The remark under its line, the next line below it.
        const bool observa = *c.observacao != 0;
        // A remark takes row 23 and pushes the next product to row 24; without one ALCATRA stands
        // on row 23.
        EXPECT_EQ(Em(d, 23, 7, observa ? 27 : 7), observa ? c.observacao : "ALCATRA");
        if (outra) {
            // Here the material under batch control belongs to PICANHA and the remark to ALCATRA.
            // Both conditions are met on the invoice but not on one line, so there is no
            // declaration.
            EXPECT_EQ(Em(d, 24, 7, 18), "MANTER REFRIGERADO");
        }
        if (c.declara) {
            // Each piece one under the other from column 2 (a row's trailing blank is not shown).
            for (std::size_t k = 0; k < declaracao.size(); ++k)
                EXPECT_EQ(Em(d, 54 + static_cast<int>(k), 2, 62), core::TrimRight(declaracao[k]));
            // The additional remarks start on the same row 54, and the two are never printed
            // together.
            EXPECT_EQ(VezesAvulsa(d, "PEDIDO 7201"), 0) << "no additional remarks";
        } else {
            EXPECT_EQ(Em(d, 54, 1, 11), "PEDIDO 7201");
            EXPECT_EQ(VezesAvulsa(d, "Declaramos"), 0);
        }
    }
    // Grindel prints neither.
    t.Exec("UPDATE KORVA_MAT.PRODUTO SET CODIGO_MATERIAL = NULL, OBSERVACAO = NULL WHERE CODIGO_PRODUTO = '0202'");
    Observacao("LOTE E VALIDADE NA ETIQUETA");
    // Remark and batch control are both set as in the case that declares, so an empty row 52 comes
    // from grindel's form and not from the data.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 7 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    const print::PrintDocument& g = Vastrel({kAvulsaColvera});
    EXPECT_EQ(Em(g, 19, 5, 27) + "|" + core::Trim(Linha(g, 52)), "LOTE E VALIDADE NA ETIQUETA|");
}

TEST_F(AvulsaVastrel, RemarksOf55And56CharactersTakeOneAndTwoRowsOnTheForm) {
    // Seven lines with a remark of 55 take 14 rows, six with one of 56 take 18: both go on
    // after the 13 rows a form holds, the remark's rows counted.
    struct Caso {
        int caracteres, itens;
        int linhaItem;            // the last line on the first form
        const char* transportar;  // on row 35
    } casos[] = {{55, 7, 34, "A TRANSPORTAR....    70,00"}, {56, 6, 34, "A TRANSPORTAR....    50,00"}};
    int seq = 680;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caracteres);
        // The last character is a Z, which shows where the end of the remark falls.
        Observacao(std::string(static_cast<std::size_t>(c.caracteres - 1), 'O') + "Z", "N");
        Avulsa(++seq, 4, 4000, c.itens);
        const print::PrintDocument& d = Vastrel({seq});
        ASSERT_EQ(d.pages.size(), 2u);
        // 55 characters fit the row with the Z at its end. With 56 the row holds the 55 O and the
        // Z goes alone to the next one.
        EXPECT_EQ(Em(d, 23, 7, 55), std::string(static_cast<std::size_t>(c.caracteres == 55 ? 54 : 55), 'O') +
                                        (c.caracteres == 55 ? "Z" : ""));
        // With 55 a line takes two rows, so lines stand on 22, 24 and so on to the seventh on 34.
        // With 56 it takes three: 22, 25, 28, 31, and the fifth on 34.
        EXPECT_EQ(Em(d, c.linhaItem, 7, 7), "PICANHA");
        // A line's amount is carried by the form that shows the line, even when its remark goes on
        // to the next: seven lines give 70,00 and five give 50,00.
        EXPECT_EQ(Em(d, 35, 28, 26), c.transportar);
        // The next form: the amount brought, then the remark's rows that did not fit.
        EXPECT_EQ(Em(d, 22, 1, 10, 1), "DE TRANSPO");
        EXPECT_EQ(Em(d, 23, 7, c.caracteres == 55 ? 55 : 1, 1),
                  c.caracteres == 55 ? std::string(54, 'O') + "Z" : std::string(c.caracteres == 55 ? 0 : 55, 'O').substr(0, 1));
        if (c.caracteres == 56) {
            // The second piece of the fifth line's remark, kept in order before the sixth line.
            EXPECT_EQ(Em(d, 24, 7, 1, 1), "Z");
        }
    }
}

// A number drawn for a form is recorded once the job says it printed, and given back if it did
// not. The cases cross the form, the setting, the situation before printing and a failing printer.
TEST_F(AvulsaVastrel, TheNumberIsDrawnOnlyWhenTheJobPrintsAndVastrelsSettingAsksIt) {
    // titulo is what the paper shows and gravado what the database holds afterwards; they differ
    // on purpose. A failed job shows 501-1 but leaves 201-1, and a reprint shows the invoice's own
    // 4101 (five characters of it are read) and renames nothing.
    struct Caso {
        const char* forma;
        const char* controla;
        const char* situacao;
        bool falha;
        const char* titulo;   // the first instalment as printed (vastrel)
        const char* gravado;  // situation, number, titles and the series afterwards
    } casos[] = {
        {"vastrel", "0", "G", false, "501-1", "I 501 501-1,501-2,501-3 501"},
        {"vastrel", "0", "G", true, "501-1", "G 4101 201-1,201-2,201-3 500"},
        {"vastrel", "0", "I", false, "4101-", "I 4101 201-1,201-2,201-3 500"},
        {"vastrel", "1", "G", false, "201-1", "I 4101 201-1,201-2,201-3 500"},
        {"vastrel", "NULL", "G", false, "201-1", "I 4101 201-1,201-2,201-3 500"},
        {"vastrel", "1", "G", true, "201-1", "G 4101 201-1,201-2,201-3 500"},
        // Pomvel and grindel number whatever the setting, only when the job printed.
        {"pomvel", "0", "G", false, "", "I 301 301-1,301-2,301-3 301"},
        {"pomvel", "1", "G", false, "", "I 301 301-1,301-2,301-3 301"},
        {"pomvel", "0", "G", true, "", "G 4101 201-1,201-2,201-3 300"},
        {"pomvel", "1", "G", true, "", "G 4101 201-1,201-2,201-3 300"},
        {"grindel", "0", "G", false, "", "I 901 901-1,901-2,901-3 901"},
        {"grindel", "1", "G", false, "", "I 901 901-1,901-2,901-3 901"},
        {"grindel", "0", "G", true, "", "G 4101 201-1,201-2,201-3 900"},
        {"grindel", "1", "G", true, "", "G 4101 201-1,201-2,201-3 900"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + " " + c.controla + " " + c.situacao + (c.falha ? " falha" : ""));
        const int empresa = std::string(c.forma) == "vastrel" ? 4 : std::string(c.forma) == "pomvel" ? 3 : 7;
        Controla(c.controla);
        // All cases print the same invoice, so its number, company and situation, its titles and
        // the three series are put back before each one. Otherwise a case would start from what
        // the one before recorded.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4101, CODIGO_EMPRESA = " + std::to_string(empresa) +
               ", SITUACAO = '" + c.situacao + "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // Rebuilds the names from the keys: 2011 - 2010 = 1 gives 201-1, and so on to 201-3.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '201-' || (SEQUENCIAL_TITULO_RECEBER - 2010) "
               "WHERE SEQUENCIAL_TITULO_RECEBER IN (2011, 2012, 2013)");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 300 WHERE CODIGO_EMPRESA = 3");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 900 WHERE CODIGO_EMPRESA = 7");
        // Desligada is the sink that makes the job fail at delivery; without a sink of its own the
        // job prints as in the other tests.
        job.SetSink(c.falha ? std::make_shared<Desligada>() : nullptr);
        if (c.falha) {
            // Roda is called directly, since the printer's error is what the case waits for and
            // the branch does not matter here.
            EXPECT_THROW(Roda(&ImprimeNotaAvulsaVastrel, {kAvulsaColvera}), core::Exception);
        } else {
            Vastrel({kAvulsaColvera});
        }
        job.SetSink(nullptr);
        if (*c.titulo) {
            // Read from the job after a failure too: the form was already laid out with its number
            // when the delivery failed.
            EXPECT_EQ(Em(job.Documento(), 17, 2, 5), c.titulo);
        }
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera) + " " +
                      Sequencia(empresa),
                  c.gravado);
    }
    EXPECT_EQ(Estado(kAvulsaSenvara) + Numero(kAvulsaSenvara) + " " + Sequencia(5), "G7101 700") << "another invoice untouched";
}

TEST_F(AvulsaVastrel, ARuralPropertyStandsForTheCustomersAddressAndRegistration) {
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET INSCRICAO_ESTADUAL = '283555777' WHERE ID_PROPRIEDADE_RURAL = 2");
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET INSCRICAO_ESTADUAL = '283000111' WHERE ID_PROPRIEDADE_RURAL = 1");
    // The other property has a registration of its own, so a join that lost the invoice's property
    // would print 283000111.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ID_PROPRIEDADE_RURAL = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    struct Caso {
        const char* forma;
        int empresa;
        int linhaEndereco, linhaInscricao, colunaInscricao;
        const char* endereco;  // vastrel's names the property first
    } casos[] = {{"vastrel", 4, 12, 14, 63, "SITIO VIZINHO-ESTRADA 2"},
                 {"pomvel", 3, 11, 13, 63, "ESTRADA 2"},
                 {"grindel", 7, 13, 15, 63, "ESTRADA 2"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        // The form follows from the company, and the situation goes back to G so that the three
        // cases print the invoice under the same conditions.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G', CODIGO_EMPRESA = " + std::to_string(c.empresa) +
               " WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        const print::PrintDocument& d = Vastrel({kAvulsaColvera});
        EXPECT_EQ(core::TrimRight(Em(d, c.linhaEndereco, 2, 30)), c.endereco);
        EXPECT_EQ(core::TrimRight(Em(d, c.linhaInscricao, c.colunaInscricao, 12)), "283555777");
    }
}

TEST_F(AvulsaVastrel, NothingIsRecordedBeforeTheJobSaidPrinted) {
    std::string naEntrega;
    // The sink calls the function when the job hands over its document, after the form is laid out
    // and before anything is recorded. That makes it the place to look at the database in between.
    job.SetSink(std::make_shared<EspiaAvulsa>(
        [&] { naEntrega = Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera); }));
    Vastrel({kAvulsaColvera});
    job.SetSink(nullptr);
    EXPECT_EQ(naEntrega, "G4101 201-1,201-2,201-3") << "the number is only reserved while the job prints";
    EXPECT_EQ(Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + Sequencia(4), "I501 501");
}

TEST_F(AvulsaVastrel, AnInvoiceAnotherStationPrintedMeanwhileKeepsThatStationsNumber) {
    // While this job prints, another station prints and records the same invoice under 950.
    job.SetSink(std::make_shared<EspiaAvulsa>([&] {
        // The change comes after this job has drawn 501 and 502, so the recording has to look at
        // the invoice's situation again and not rely on what it read at the start.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 950 WHERE SEQUENCIAL_NOTA_SAIDA = 201");
    }));
    robot.ExpectMessage("A nota avulsa já foi impressa em outra estação com o número 950: o número 501 não foi gravado.");
    // The abort comes after the whole job was handled: the message is about the first invoice, and
    // the second is still recorded under 502.
    EXPECT_THROW(Roda(&ImprimeNotaAvulsaVastrel, {kAvulsaColvera, kAvulsaEstrangeira}), core::EAbort);
    job.SetSink(nullptr);
    // The titles stay as they were, because the number 501 that would rename them was not
    // recorded.
    EXPECT_EQ(Numero(kAvulsaColvera) + " " + TitulosDe(kAvulsaColvera), "950 201-1,201-2,201-3");
    // 501 remains a gap. The series cannot go back to it once 502 has been used after it.
    EXPECT_EQ(Estado(kAvulsaEstrangeira) + Numero(kAvulsaEstrangeira) + " " + Sequencia(4), "I502 502")
        << "the job's other invoice is recorded";
}

TEST_F(AvulsaVastrel, ACancelledSetUpEndsTheRunBeforeAnythingIsDrawn) {
    // One invoice for the router's own form and one for a branch, as the set-up can be cancelled
    // in both.
    for (int nota : {static_cast<int>(kAvulsaColvera), static_cast<int>(kAvulsaDravo)}) {
        SCOPED_TRACE(nota);
        impressao.Policy().CancelNextSetup();
        EXPECT_THROW(Roda(&ImprimeNotaAvulsaVastrel, {nota}), core::EAbort);
        EXPECT_TRUE(impressao.Sink().Documents().empty());
        // No number was drawn in either series, so there is none to give back.
        EXPECT_EQ(Estado(nota) + " " + Sequencia(4) + " " + Sequencia(3), "G 500 300");
    }
    // An empty selection: a job without a page, nothing written.
    Vastrel({});
    EXPECT_FALSE(ramo);
    EXPECT_TRUE(job.Documento().Empty());
    EXPECT_EQ(Sequencia(4), "500");
}

TEST_F(AvulsaVastrel, EachFormKeepsTheLinesPerInchOfTheCallersJob) {
    int nota = 690;
    for (int empresa : {4, 3, 7}) {
        SCOPED_TRACE(empresa);
        Avulsa(++nota, empresa, 4000, 1);
        // Both settings are tried because a form that forced one of them would still pass with
        // that one.
        for (print::TTamanhoQteLPP lpp : {print::TTamanhoQteLPP::Oito, print::TTamanhoQteLPP::Seis}) {
            job.SetTamanhoQteLPP(lpp);
            // The second run needs the invoice unprinted again, or the two settings would be
            // tested on different paths.
            t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'G' WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
            Vastrel({nota});
            EXPECT_TRUE(job.TamanhoQteLPP() == lpp);
            // The rest of the page set-up is the same under both settings: 66 lines, 166 columns
            // and 12 characters per inch.
            EXPECT_EQ(job.TamanhoQteLinhas(), 66);
            EXPECT_EQ(job.TamanhoQteColunas(), 166);
            EXPECT_TRUE(job.FonteTamanhoPadrao() == print::TFonteTamanhoPadrao::S12cpp);
        }
    }
}

TEST_F(AvulsaVastrel, FourInstalmentsPrintAndTheFifthIsNot) {
    // Four of 100,00 and one of 271,84 make the invoice's 671,84. The last one differs in amount
    // so that it can be searched for on the form.
    TrocaTitulos(kAvulsaColvera, {{"201-1", 100}, {"201-2", 100}, {"201-3", 100}, {"201-4", 100}, {"201-5", 271.84}});
    const print::PrintDocument& d = Vastrel({kAvulsaColvera});
    // Two rows in two groups give four places, filled downwards: left 501-1 and 501-2, right 501-3
    // and 501-4.
    EXPECT_EQ(Em(d, 17, 2, 5) + Em(d, 18, 2, 5) + Em(d, 17, 50, 5) + Em(d, 18, 50, 5), "501-1501-2501-3501-4");
    EXPECT_EQ(Em(d, 18, 65, 10) + "|" + Em(d, 18, 78, 15), "12/07/2024|         100,00");
    EXPECT_EQ(VezesAvulsa(d, "501-5") + VezesAvulsa(d, "271,84"), 0);
    EXPECT_EQ(TitulosDe(kAvulsaColvera), "501-1,501-2,501-3,501-4,501-5") << "the fifth is renamed all the same";
}

TEST_F(AvulsaVastrel, TheSecondInvoiceOfAJobCarriesItsOwnAmounts) {
    Avulsa(671, 4, 4000, 14);
    Avulsa(672, 4, 4001, 14);
    // The second invoice's lines are worth 20,00, so its amounts cannot be confused with the first
    // one's.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET VALOR_TOTAL = 20 WHERE SEQUENCIAL_NOTA_SAIDA = 672");
    const print::PrintDocument& d = Vastrel({671, 672});
    ASSERT_EQ(d.pages.size(), 4u);
    // Pages 0 and 2 are the first forms of the two invoices. 13 x 10,00 = 130,00 and 13 x 20,00 =
    // 260,00; a running sum not cleared between them would show 400,00 on the second, from 140,00
    // + 260,00.
    EXPECT_EQ(Em(d, 35, 28, 27, 0) + "|" + Em(d, 35, 28, 27, 2), "A TRANSPORTAR....    130,00|A TRANSPORTAR....    260,00");
    EXPECT_EQ(Em(d, 22, 1, 26, 3) + "|" + Em(d, 23, 7, 7, 3), "DE TRANSPORTE ..... 260,00|PICANHA");
    EXPECT_EQ(core::Trim(Em(d, 2, 86, 10, 1)) + " " + core::Trim(Em(d, 2, 86, 10, 3)), "000501 000502");
}

TEST_F(AvulsaVastrel, PomvelsServiceAreaFullAfterFiveServicesGoesOn) {
    // One goods line and seven services of 10,00, a row each: five fill the area (rows 33 to
    // 37), the sixth and seventh go on below the amount brought on the next form.
    Avulsa(380, 3, 3800, 1);
    for (int k = 1; k <= 7; ++k)
        t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 38000 + 10 + k}, {"SEQUENCIAL_NOTA_SAIDA", 380},
                                                 {"TIPO", "S"}, {"DESCRICAO", "SERVICO " + std::to_string(k)},
                                                 {"QUANTIDADE", 1}, {"VALOR_UNITARIO", 10}, {"VALOR_TOTAL", 10}, {"UNIDADE", "UN"}});
    const print::PrintDocument& d = Vastrel({380});
    ASSERT_EQ(d.pages.size(), 2u);
    EXPECT_EQ(Em(d, 33, 2, 9, 0) + "|" + Em(d, 37, 2, 9, 0), "SERVICO 1|SERVICO 5");
    // The amount carried joins both areas: 10,00 of goods and five services of 10,00 give 60,00.
    // The form goes on because of the services, though the goods area has room left.
    EXPECT_EQ(Em(d, 22, 28, 26, 0) + "|" + Em(d, 35, 82, 5, 0) + "|" + Em(d, 37, 82, 5, 0) + "|" + Em(d, 62, 5, 3, 0),
              "A TRANSPORTAR....    60,00|*****|*****|301")
        << "the amount under the goods, the service boxes filled, the number";
    // On the further form the services go on at rows 35 and 36, not at row 33 as on the first.
    EXPECT_EQ(Em(d, 21, 1, 25, 1) + "|" + Em(d, 35, 2, 9, 1) + "|" + Em(d, 36, 2, 9, 1), "DE TRANSPORTE ..... 60,00|SERVICO 6|SERVICO 7");
    // The sums take in the whole invoice and not just the last form: seven services make 70,00
    // although two stand here.
    EXPECT_EQ(Em(d, 38, 82, 5, 1) + "|" + Em(d, 41, 82, 5, 1), "70,00|10,00") << "the services' and goods' sums on the last form";
    EXPECT_EQ(VezesAvulsa(d, "SERVICO"), 7);
}

TEST_F(AvulsaVastrel, AnErrorWhileAFormIsLaidOutDropsTheJobAndGivesTheNumberBack) {
    // The item lines are read through a join on this table, so the error comes while a form is
    // being laid out, when the job is already open.
    t.Exec("DROP TABLE KORVA_VEN.LINHA");
    const std::size_t antes = impressao.Sink().Documents().size();
    EXPECT_THROW(Roda(&ImprimeNotaAvulsaVastrel, {kAvulsaColvera, kAvulsaEstrangeira}), core::Exception);
    EXPECT_EQ(impressao.Sink().Documents().size(), antes) << "nothing delivered";
    // Neither invoice changed and the series is back at 500, so the next job would take 501 again
    // without a gap.
    EXPECT_EQ(Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + Estado(kAvulsaEstrangeira) + " " +
                  TitulosDe(kAvulsaColvera) + " " + Sequencia(4),
              "G4101 G 201-1,201-2,201-3 500");
}

TEST_F(AvulsaVastrel, ACompanyWithoutASequenceIsRefusedAndNothingPrints) {
    // Company 9 has no row in the sequence table, and so there is no number to draw for it.
    Avulsa(390, 9, 9000, 1);
    robot.ExpectMessage("Não há sequência de notas cadastrada para a empresa 9.");
    EXPECT_THROW(Roda(&ImprimeNotaAvulsaVastrel, {390}), core::EAbort);
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    // The invoice keeps its situation and the number 9000 it was created with.
    EXPECT_EQ(Estado(390) + Numero(390), "G9000");
}

// Fixture for two stations on one database. It calls the form itself with its own owner and
// selection, since it does not have the helpers of the one-station fixture.
class DuasEstacoesGrupo : public NotasFixture {
protected:
    // The storage is a file because the second station opens a connection of its own and has to
    // see the same data.
    DuasEstacoesGrupo() : NotasFixture(testing_db::Storage::File) {}
    void SetUp() override {
        NotasFixture::SetUp();
        Avulsas();
        Grupo(t);
    }
    // The owner handed to the form in place of a screen; it has to outlive the calls.
    DonoAvulsa dono;
};

TEST_F(DuasEstacoesGrupo, AStationHeldBetweenDrawingAndRecordingNeverSharesItsNumber) {
    db::Database outra;
    // A sibling of the test's engine: another connection to the same database, so the two stations
    // share the series but not a transaction or a session.
    outra.AttachEngine(t.Database().Engine().OpenSibling());
    outra.Session().SetCompany(db::Value(4));
    // This station's job has drawn 501 and is held at the printer while the other draws,
    // prints and records 502; then this one records.
    std::int64_t daOutra = 0;
    // The function runs inside this station's delivery, which gives a fixed order without threads:
    // draw 501, then the other draws and records 502, then this one records 501.
    job.SetSink(std::make_shared<EspiaAvulsa>([&] {
        // This call returns 502 only if the draw of 501 is already visible to other connections. A
        // number held in this station's memory until recording would be given out twice.
        daOutra = layouts::ReservaNumero(outra, 4);
        layouts::ExecutaNoBanco(
            outra, {"UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 502 WHERE SEQUENCIAL_NOTA_SAIDA = 202"}, {});
    }));
    Chave0({kAvulsaColvera});
    ImprimeNotaAvulsaVastrel(&dono, &job);
    // Taken off before the next print, or the function would run again and draw another number for
    // the other station.
    job.SetSink(nullptr);
    // Checked after the run and not in the function, so that a wrong number does not interrupt the
    // delivery.
    EXPECT_EQ(daOutra, 502);
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 201"), "501");
    EXPECT_EQ(Texto("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 4"), "502")
        << "the late recording does not move the series back under the other station's number";
    // The next invoice takes 503, not a number already printed.
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 203");
    // 203 is this invoice's key. It was moved to company 4 just above so that it draws from the
    // same series.
    Chave0({kAvulsaSenvara});
    ImprimeNotaAvulsaVastrel(&dono, &job);
    EXPECT_EQ(Texto("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 203"), "503");
}

}  // namespace
}  // namespace layouts_testes
