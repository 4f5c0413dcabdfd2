// Lotavia's standalone invoices on both forms: their cells on the fixture's invoices, the
// run's rural property, the body of 14 lines a form carried over, and the number drawn and
// recorded only once the job printed.
#include "layouts/nota_avulsa/Lotavia.h"
#include "layouts/tests/AvulsaFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "shell/GlobalListas.h"
#include "shell/Variant.h"

namespace layouts_testes {
namespace {

// The list with a rural property typed.
class DonoComPropriedade : public DonoAvulsa, public layouts::avulsa::IPropriedadeAvulsa {
public:
    std::int64_t vIdPropriedadeRural() const override { return propriedade; }
    // Zero, the default, leaves the customer's own data on the form, as the first test expects.
    // The second test sets 1, and the property's data takes its place.
    std::int64_t propriedade = 0;
};

// Keeps a list of its own because the run's rural property is read through the list, and hands
// that same list to either form.
class AvulsaLotavia : public FormaAvulsa {
protected:
    // The result is a reference taken from the fixture's one job, so the tests finish reading it
    // before they run the next print.
    const print::PrintDocument& Imprime(const std::vector<int>& notas, bool novo = false) {
        // The selection has to be in place first: the form functions get the list and the job, but
        // no invoice numbers.
        Chave0(notas);
        if (novo) ImprimeNotaAvulsaLotaviaNovo(&lista, &job);
        else ImprimeNotaAvulsaLotavia(&lista, &job);
        return job.Documento();
    }
    DonoComPropriedade lista;
};

// Four invoices are selected and three print. The one without category takes neither a page nor a
// number, so the numbers run 501, 502, 503 from a sequence standing at 500.
TEST_F(AvulsaLotavia, TheFirstFormPrintsItsCellsUnderTheNextNumbers) {
    // Key 1 and an invoice without order category do not print; the exit's time of day where
    // the invoice has one.
    InsereClausulaIn(1, Variant(std::int64_t(kAvulsaSenvara)));
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DATA_SAIDA = TO_DATE('13/03/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS') "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 202");
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira, kAvulsaAutomatica, kAvulsaSemCategoria});
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    ASSERT_EQ(d.pages.size(), 3u) << "whatever the invoice's origin";
    EXPECT_EQ(Estado(kAvulsaSenvara) + Estado(kAvulsaSemCategoria), "GG");
    // Em takes row, column, length and a page counted from 0, the first page when it is left out.
    // Invoice 202 is the second one selected, hence page 1 for the time of day.
    EXPECT_EQ(core::Trim(Em(d, 15, 126, 10, 0)) + "|" + Em(d, 13, 126, 10, 1) + "|" + Em(d, 15, 127, 8, 1),
              "|13/03/2024|10:30:00");
    EXPECT_TRUE(impressao.Policy().SetupsAsked().empty());
    EXPECT_EQ(d.pages[0].columns, 137) << "the columns its fields reach";
    Goldens("avulsa_lotavia", d);
    // Six columns are asked for and three characters come back: the text ends where the row's
    // printing ends. Row 11 below keeps its trailing blanks because other cells follow.
    EXPECT_EQ(Em(d, 3, 104, 1) + "|" + Em(d, 3, 130, 6) + "|" + Em(d, 64, 124, 6), "X|501|501")
        << "the number's digits, no leading zeros";
    EXPECT_EQ(Em(d, 11, 24, 30) + "|" + Em(d, 11, 101, 18) + "|" + Em(d, 11, 126, 10),
              "10- AÇOUGUE BOA CARNE LTDA    |11.222.333/0001-81|13/03/2024")
        << "the customer's own data, its document as stored";
    EXPECT_EQ(Em(d, 13, 24, 21) + "|" + Em(d, 13, 81, 6) + "|" + Em(d, 13, 109, 9) + "|" + Em(d, 13, 126, 10),
              "RUA DAS PALMEIRAS 120|CENTRO|79000-000|13/03/2024");
    EXPECT_EQ(Em(d, 15, 24, 12) + "|" + Em(d, 15, 92, 2) + "|" + Em(d, 15, 102, 12), "CAMPO GRANDE|SP|110042490114");
    // The title is stored as 201-1; the part before the dash gives way to the number just drawn,
    // on paper here and in the table at the end of the test.
    EXPECT_EQ(core::TrimRight(Em(d, 16, 45, 80)), "Titulo : 501-1  VENC : 12/04/2024 Valor : 223,95");
    // By hand: 12,345 kg x 19,90 = 245,67 at 12 %.
    EXPECT_EQ(Em(d, 19, 24, 7) + "|" + Em(d, 19, 33, 24) + "|" + Em(d, 19, 89, 3) + "|" + Em(d, 19, 93, 2), "   0101|PICANHA BOVINA RESFRIADA|000|KG");
    // The quantity is rounded for display only. The amount comes from the full 12,345 (245,6655,
    // so 245,67), whereas 12,35 x 19,90 would have given 245,77.
    EXPECT_EQ(Em(d, 19, 95, 10) + "|" + Em(d, 19, 105, 12) + "|" + Em(d, 19, 120, 11) + "|" + Em(d, 19, 133, 5),
              "     12,35|       19,90|     245,67|  12%");
    EXPECT_EQ(Em(d, 20, 33, 31), "ALCATRA BOVINA EMBALADA A VACUO");
    // The service without a rate: the mask of zero has no digit; its description in lines of 40.
    EXPECT_EQ(Em(d, 21, 24, 7) + "|" + Em(d, 21, 33, 40) + "|" + Em(d, 21, 133, 5), "       |SERVICO DE DESOSSA, TOALETE E PORCIONAME|    %");
    EXPECT_EQ(Em(d, 25, 33, 8), "ONDULADO");
    // The ICMS remark after an empty row, in 17 cpi.
    EXPECT_EQ(core::Trim(Linha(d, 26)), "");
    EXPECT_EQ(Em(d, 27, 24, 52), "BASE DE CALCULO REDUZIDA CONFORME DECRETO 9.999/2024");
    EXPECT_EQ(Em(d, 35, 33, 39), "ENTREGAR PELA MANHÃ PORTARIA 2 - DOCA 4");
    // Products 245,67 + 276,17 = 521,84; with the service of 150,00 the invoice comes to 671,84.
    // The freight of 35,00 has its box but is not in that total.
    EXPECT_EQ(Em(d, 41, 105, 21) + "|" + Em(d, 43, 24, 15) + "|" + Em(d, 43, 52, 4) + "|" + Em(d, 43, 105, 21),
              "               521,84|          35,00|0,00|               671,84");
    EXPECT_EQ(core::Trim(Em(d, 46, 24, 20)) + "|" + Em(d, 46, 91, 1) + "|" + Em(d, 50, 30, 2) + "|" + Em(d, 50, 64, 8) + "|" +
                  Em(d, 50, 102, 9),
              "|1|18|DIVERSAS|   22,845")
        << "no carrier: an empty name";
    EXPECT_EQ(Em(d, 53, 78, 29), "CODIGO DO POSTO FISCAL: 384-7");
    EXPECT_EQ(Em(d, 46, 24, 30, 1) + "|" + Em(d, 3, 130, 6, 1), "TRANSPORTES RIO BRILHANTE LTDA|502");
    EXPECT_EQ(Em(d, 19, 95, 10, 1) + "|" + Em(d, 19, 105, 12, 1), "      4,00|       15,00") << "the quantity as stored";
    // The foreign customer's invoice, second in the run, holds 502, so the third one records 503.
    EXPECT_EQ(Estado(kAvulsaColvera) + Numero(kAvulsaColvera) + " " + Estado(kAvulsaAutomatica) + Numero(kAvulsaAutomatica),
              "I501 I503");
    EXPECT_EQ(TitulosDe(kAvulsaColvera) + " " + Sequencia(4), "501-1,501-2,501-3 503");
}

TEST_F(AvulsaLotavia, TheNewerFormsItemLineAndTheRunsRuralProperty) {
    // The empty fields are there for their substitutes: the missing district, city and state print
    // as a dot, and the producer's registration fills the box of the absent state registration.
    t.Exec("UPDATE KORVA_AGR.PROPRIEDADE_RURAL SET ENDERECO = 'ESTRADA DO LAGEADO KM 12', BAIRRO = NULL, CIDADE = NULL, "
           "UF = NULL, CEP = '79190000', INSCRICAO_ESTADUAL = NULL, INSCRICAO_PRODUTOR = '283012345', "
           "CNPJ = '99888777000166' WHERE ID_PROPRIEDADE_RURAL = 1");
    lista.propriedade = 1;
    // The first item of invoice 201: 5 % of 245,67 is 12,2835, stored as 12,28.
    t.Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ALIQUOTA_IPI = 5, VALOR_IPI = 12.28 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 20101");
    const print::PrintDocument& d = Imprime({kAvulsaColvera, kAvulsaEstrangeira}, true);
    ASSERT_EQ(d.pages.size(), 2u);
    Goldens("avulsa_lotavia_novo", d);
    for (int p : {0, 1}) {
        SCOPED_TRACE(p);
        EXPECT_EQ(Em(d, 13, 24, 24, p) + "|" + Em(d, 13, 81, 1, p) + "|" + Em(d, 13, 109, 8, p) + "|" + Em(d, 15, 24, 1, p) +
                      "|" + Em(d, 15, 92, 1, p) + "|" + Em(d, 15, 102, 9, p),
                  "ESTRADA DO LAGEADO KM 12|.|79190000|.|.|283012345")
            << "every invoice of the run at the property";
    }
    EXPECT_EQ(Em(d, 11, 101, 14) + "|" + core::Trim(Em(d, 11, 101, 18, 1)), "99888777000166|")
        << "its document, none abroad";
    // The newer form's columns, the later field over the earlier as printed.
    EXPECT_EQ(Em(d, 19, 80, 3) + "|" + Em(d, 19, 96, 12) + "|" + Em(d, 19, 111, 11) + "|" + Em(d, 19, 123, 3) + "|" +
                  Em(d, 19, 127, 2) + "|" + Em(d, 19, 129, 9),
              "000|       19,90|     245,67|12%| 5|    12,28")
        << "the IPI rate's last column under its value";
    // The quantity's ten characters start in column 88 and the unit price starts in 96, so eight
    // of them remain in view: five blanks, then 12 and the comma.
    EXPECT_EQ(Em(d, 19, 88, 8), "     12,") << "the quantity from the unit's column, under the unit price";
}

// Each item is worth 10,00, so a carried amount tells how many were printed before it. With 27
// items the first form takes 14 and the second 13, and the third brings only the carried 270,00
// and the totals.
TEST_F(AvulsaLotavia, FourteenBodyLinesAFormThenTheAmountGoesOn) {
    struct Caso {
        int itens, paginas;
    } casos[] = {{14, 1}, {15, 2}, {27, 3}};
    int seq = 800;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        // The previous case recorded its number. Without this reset the later cases would not find
        // 501 at the foot of the form.
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
        ++seq;
        // A new invoice for each case: its key, company 4, its stored number and how many items it
        // has.
        Avulsa(seq, 4, 4000 + seq, c.itens);
        const print::PrintDocument& d = Imprime({seq});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        EXPECT_EQ(Em(d, 32, 33, 7, 0), "PICANHA") << "rows 19 to 32";
        if (c.paginas == 1) {
            EXPECT_EQ(core::Trim(Linha(d, 34, 0)), "");
            continue;
        }
        EXPECT_EQ(Em(d, 34, 32, 27, 0), "A TRANSPORTAR....    140,00");
        // A form that goes on shows asterisks where the totals would be, but still carries the
        // volumes and the invoice's number.
        EXPECT_EQ(Em(d, 41, 24, 6, 0) + "|" + Em(d, 50, 64, 8, 0) + "|" + Em(d, 64, 124, 3, 0), "******|DIVERSAS|501");
        EXPECT_EQ(Em(d, 13, 109, 9, 1), "79000--00") << "a further form's postal code in pieces of 5 and 3";
        EXPECT_EQ(core::Trim(Em(d, 16, 45, 60, 1)), "") << "the title line on the first form only";
        EXPECT_EQ(Em(d, 18, 32, 27, 1) + "|" + Em(d, 19, 33, 7, 1), "DE TRANSPORTE .....  140,00|PICANHA");
        if (c.paginas == 3) {
            // The second form's 13 items fill rows 19 to 31 and its carried amount stands on row
            // 33, one row higher than on the first form.
            EXPECT_EQ(Em(d, 31, 33, 7, 1) + "|" + Em(d, 33, 32, 27, 1), "PICANHA|A TRANSPORTAR....    270,00");
            EXPECT_EQ(Em(d, 18, 32, 27, 2) + "|" + core::Trim(Em(d, 19, 1, 137, 2)), "DE TRANSPORTE .....  270,00|");
        }
        // The totals belong to the last form: 15 items give 150,00 on page index 1.
        EXPECT_EQ(core::Trim(Em(d, 43, 105, 21, c.paginas - 1)), core::FormatFloat("0", 10.0 * c.itens) + ",00");
    }
}

// Each case puts the tables back to a known state, runs invoice 201 once, then compares the number
// on paper with what was recorded.
TEST_F(AvulsaLotavia, TheNumberIsDrawnWhenTheJobPrintsAndTheSettingAsksIt) {
    struct Caso {
        const char* controla;
        const char* situacao;
        // The last number used, so the next one drawn is one more: 500 gives 501.
        int sequencia;
        enum { Imprime, Falha, Previa } entrega;
        // The box shows the last six digits while the tables keep the whole number: 1234567 prints
        // as 234567, and 1000001 as 000001. A short number such as 123 gets no zeros in front.
        const char* caixa, *gravado;  // the number box; situation, number, series afterwards
    } casos[] = {
        {"0", "G", 500, Caso::Imprime, "501", "I 501 501"},
        {"0", "G", 500, Caso::Falha, "501", "G 4101 500"},
        {"0", "G", 500, Caso::Previa, "501", "G 4101 500"},
        {"0", "I", 500, Caso::Imprime, "4101", "I 4101 500"},
        {"1", "G", 500, Caso::Imprime, "4101", "G 4101 500"},
        {"0", "G", 1234566, Caso::Imprime, "234567", "I 1234567 1234567"},
        {"0", "G", 999999, Caso::Imprime, "000001", "I 1000001 1000001"},
        {"0", "G", 122, Caso::Imprime, "123", "I 123 123"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controla) + " " + c.situacao + " " + std::to_string(c.sequencia) + " " +
                     std::to_string(c.entrega));
        t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = ") + c.controla);
        t.Exec(std::string("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 4101, SITUACAO = '") + c.situacao +
               "' WHERE SEQUENCIAL_NOTA_SAIDA = 201");
        // Undoes the renaming done by a case that printed: title 2011 becomes 201-1 again, 2013
        // becomes 201-3.
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '201-' || (SEQUENCIAL_TITULO_RECEBER - 2010) "
               "WHERE SEQUENCIAL_TITULO_RECEBER BETWEEN 2011 AND 2013");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
               " WHERE CODIGO_EMPRESA = 4");
        // A null sink takes the refusing one away, so the other cases are delivered normally.
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        job.OpcoesPreview().SetPreview(c.entrega == Caso::Previa);
        if (c.entrega == Caso::Falha) EXPECT_THROW(Imprime({kAvulsaColvera}), core::Exception);
        else Imprime({kAvulsaColvera});
        job.SetSink(nullptr);
        job.OpcoesPreview().SetPreview(false);
        // The pages are built before delivery, so the box shows 501 even for the job that failed
        // or was only previewed. The next check tells whether the number was kept.
        EXPECT_EQ(Em(job.Documento(), 3, 130, 6), c.caixa);
        EXPECT_EQ(Estado(kAvulsaColvera) + " " + Numero(kAvulsaColvera) + " " + Sequencia(4), c.gravado);
    }
}

}  // namespace
}  // namespace layouts_testes
