// The lotavia return invoices: the cells of both forms, the number each return takes and
// when it is written, and the carry-over of a long return.
#include <memory>

#include "layouts/kit/Rodada.h"
#include "layouts/nota_devolucao/Lotavia.h"
#include "layouts/tests/DevolucaoFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace layouts_testes {
namespace {

// Prints returns on either of the two forms with company 4's series at a known 500, so that the
// first number drawn is 501. A number goes through two steps: it is drawn for the job, and only
// after a delivered print is it recorded on the return and in the series.
class DevolucaoLotavia : public DevolucoesFixture {
protected:
    // Running the base class's set-up first keeps the 500 written here from being replaced by the
    // data it loads.
    void SetUp() override {
        DevolucoesFixture::SetUp();
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
    }
    static std::string Dinheiro(double v) { return core::FormatFloat("###,###,##0.00", v); }
    const print::PrintDocument& ImprimeLotavia(const std::vector<int>& devolucoes, bool novo = false) {
        return Imprime(novo ? ImprimeNotaDevolucaoLotaviaNovo : ImprimeNotaDevolucaoLotavia, devolucoes);
    }
};

TEST_F(DevolucaoLotavia, TheFormPrintsTheReturnUnderTheCompanysNextNumber) {
    // The entry note's time and rural property: its district, postcode and state, the
    // customer's own street, registration, document and phone where the property has none.
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 1, DATA_ENTRADA = DATA_ENTRADA + 0.5 "
           "WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
    // The remark holds a carriage return and a line feed; on row 36 the pair has to come out as a
    // single blank.
    t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET OBSERVACAO = 'AVARIA' || CHR(13) || CHR(10) || 'NA DESCARGA' "
           "WHERE ID_DEVOLUCAO_CLIENTE = 101");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO' WHERE ID_ITEM_GRUPO_ICMS = 1");
    const print::PrintDocument& d = ImprimeLotavia({kDevolucaoColvera});
    ASSERT_EQ(d.pages.size(), 1u);
    Goldens("devolucao_lotavia", d);
    EXPECT_EQ(Em(d, 3, 112, 1), "X");
    EXPECT_EQ(Em(d, 3, 130, 4), "501") << "company 4's next";
    EXPECT_EQ(Em(d, 8, 24, 26), "DEVOLUÇÃO DE VENDA DE PRO ") << "the first 25 characters";
    EXPECT_EQ(Em(d, 8, 50, 4), "1202");
    EXPECT_EQ(Em(d, 11, 24, 26), "10- AÇOUGUE BOA CARNE LTDA");
    EXPECT_EQ(Em(d, 11, 101, 18), "11.222.333/0001-81") << "as stored";
    EXPECT_EQ(Em(d, 11, 126, 11), "12/03/2024");
    EXPECT_EQ(Em(d, 13, 24, 21), "RUA DAS PALMEIRAS 120");
    EXPECT_EQ(Em(d, 13, 81, 10), "ZONA RURAL");
    EXPECT_EQ(Em(d, 13, 109, 9), "79190-000");
    EXPECT_EQ(Em(d, 13, 126, 11), "13/03/2024");
    EXPECT_EQ(Em(d, 15, 24, 7), "TERENOS");
    EXPECT_EQ(Em(d, 15, 75, 14), "(67) 3321-0000");
    EXPECT_EQ(Em(d, 15, 92, 2), "MS");
    EXPECT_EQ(Em(d, 15, 102, 12), "110042490114");
    // The 0.5 added to the entry date is half a day, hence noon; the date on row 13 is unchanged
    // by it.
    EXPECT_EQ(Em(d, 15, 126, 9), " 12:00:00") << "the entry's time";
    // By hand: 2 x 19,90 = 39,80 (units, not kilos); its group line's remark below it.
    EXPECT_EQ(Em(d, 19, 24, 7), "    101");
    EXPECT_EQ(Em(d, 19, 33, 25), "PICANHA BOVINA RESFRIADA ");
    EXPECT_EQ(Em(d, 19, 89, 3), "041");
    EXPECT_EQ(Em(d, 19, 95, 10), "     2,000");
    EXPECT_EQ(Em(d, 19, 107, 10), "     19,90");
    EXPECT_EQ(Em(d, 19, 122, 11), "      39,80");
    EXPECT_EQ(Em(d, 19, 133, 5), "   0%");
    EXPECT_EQ(Em(d, 21, 33, 13), "ICMS DIFERIDO") << "the second item's line has the remark";
    EXPECT_EQ(Em(d, 20, 122, 11), "      32,49");
    EXPECT_EQ(Em(d, 20, 133, 5), "  12%");
    EXPECT_EQ(Em(d, 36, 33, 19), "AVARIA NA DESCARGA") << "the return's remark as one line";
    // The 24,91 agrees with 12% of the base beside it: 207,58 x 0,12 = 24,9096.
    EXPECT_EQ(Em(d, 41, 24, 15) + "|" + Em(d, 41, 41, 15) + "|" + Em(d, 41, 72, 4) + "|" + Em(d, 41, 94, 4) + "|" +
                  Em(d, 41, 105, 21),
              "         207,58|          24,91|0,00|0,00|               207,58");
    EXPECT_EQ(Em(d, 43, 24, 15) + "|" + Em(d, 43, 52, 4) + "|" + Em(d, 43, 94, 4) + "|" + Em(d, 43, 105, 21),
              "           0,00|0,00|0,00|               202,58");
    EXPECT_EQ(Em(d, 46, 24, 30) + "|" + Em(d, 46, 91, 1) + "|" + Em(d, 46, 109, 2) + "|" + Em(d, 46, 114, 18),
              "TRANSPORTES RIO BRILHANTE LTDA|1|MS|33.444.555/0001-66");
    EXPECT_EQ(Em(d, 48, 24, 18) + "|" + Em(d, 48, 81, 8), "AV. DAS NACOES 900|DOURADOS");
    EXPECT_EQ(Em(d, 50, 30, 1) + "|" + Em(d, 50, 46, 6) + "|" + Em(d, 50, 102, 9) + "|" + Em(d, 50, 119, 9),
              "0|CAIXAS|    9,875|    8,375");
    EXPECT_EQ(Em(d, 53, 78, 29), "CODIGO DO POSTO FISCAL: 384-7");
    EXPECT_EQ(Em(d, 64, 124, 3), "501");
    // Printing has recorded 501 in both places: on the return and as the last number of the
    // company's series.
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Sequencia(4), "I 501, 501");
}

TEST_F(DevolucaoLotavia, TheNewerFormMovesTheItemsAndAddsTheIpi) {
    // The IPI is set on the item of the outgoing invoice, note 3, and for product 1 alone. The
    // second item therefore shows what the form prints without IPI.
    t.Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI_NFE = 5, VALOR_IPI_NFE = 1.99 "
           "WHERE SEQUENCIAL_NOTA_SAIDA = 3 AND SEQUENCIAL_PRODUTO = 1");
    t.Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET ALIQUOTA = NULL WHERE ID_ITEM_GRUPO_ICMS = 1");
    const print::PrintDocument& d = ImprimeLotavia({kDevolucaoColvera}, true);
    Goldens("devolucao_lotavia_novo", d);
    EXPECT_EQ(Em(d, 19, 80, 3), "041");
    // The quantity takes ten columns from 88 and the price ten from 96, so the price's first two
    // blanks cover columns 96 and 97. Of "     2,000" the last two zeros are lost; moving or
    // widening either field changes what is left.
    EXPECT_EQ(Em(d, 19, 88, 8), "     2,0") << "the price's blanks over the quantity's last places";
    EXPECT_EQ(Em(d, 19, 96, 10), "     19,90");
    EXPECT_EQ(Em(d, 19, 111, 11), "      39,80");
    EXPECT_EQ(Em(d, 19, 123, 3), " 0%");
    EXPECT_EQ(Em(d, 19, 127, 2), " 5") << "the IPI value begins on the rate's sign";
    EXPECT_EQ(Em(d, 19, 129, 9), "     1,99");
    EXPECT_EQ(Em(d, 20, 123, 3), "  %") << "a group line without a rate prints the sign alone";
    // An item without IPI has a blank rate here, not a 0, while its value still prints as 0,00.
    EXPECT_EQ(Em(d, 20, 127, 2), "  ") << "the sign under the IPI value";
    EXPECT_EQ(Em(d, 20, 129, 9), "     0,00");
}

TEST_F(DevolucaoLotavia, EachReturnTakesTheNextNumberAndOnlyAPrintedOneIsWritten) {
    struct Caso {
        const char* devolucao;  // the return's situation
        const char* nota;       // its entry note's ("" null)
        int sequencia;          // company 4's before
        enum { Imprime, Falha, Previa } entrega;
        const char* impresso, *estado;
        int sequenciaDepois;
    } casos[] = {
        {"G", "", 500, Caso::Imprime, "501", "I 501", 501},
        {"G", "A", 500, Caso::Imprime, "501", "I 501", 501},
        {"I", "", 500, Caso::Imprime, "3301", "I 3301", 500},
        {"G", "C", 500, Caso::Imprime, "501", "G -", 500},
        {"G", "I", 500, Caso::Imprime, "501", "G -", 500},
        {"G", "", 500, Caso::Falha, nullptr, "G -", 500},
        {"G", "", 500, Caso::Previa, "501", "G -", 500},
        {"G", "", 999999, Caso::Imprime, "000001", "I 1000001", 1000001},
        {"G", "", 1000122, Caso::Imprime, "000123", "I 1000123", 1000123},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.devolucao) + "/" + c.nota + " " + std::to_string(c.sequencia) + " " +
                     std::to_string(c.entrega));
        t.Exec("UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = '" + std::string(c.devolucao) + "', NUMERO_NOTA_ENTRADA = " +
               (std::string(c.devolucao) == "I" ? "3301" : "NULL") + " WHERE ID_DEVOLUCAO_CLIENTE = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET SITUACAO = " + (*c.nota ? "'" + std::string(c.nota) + "'" : std::string("NULL")) +
               " WHERE SEQUENCIAL_NOTA_ENTRADA = 101");
        t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequencia) +
               " WHERE CODIGO_EMPRESA = 4");
        // After the failed delivery the following case is expected to print 501 again: a number
        // drawn but never recorded is free to be drawn once more.
        job.SetSink(c.entrega == Caso::Falha ? std::make_shared<Desligada>() : nullptr);
        // A preview draws a number and shows it, but the return has to stay at G and the series at
        // 500.
        job.OpcoesPreview().SetPreview(c.entrega == Caso::Previa);
        if (c.entrega == Caso::Falha) {
            EXPECT_THROW(ImprimeLotavia({kDevolucaoColvera}), core::Exception);
        } else {
            const print::PrintDocument& d = ImprimeLotavia({kDevolucaoColvera});
            // The head on row 3 and the foot on row 64 must agree. Reading eight columns and not
            // six means that a seventh digit, as in 1000001, would show up.
            EXPECT_EQ(core::Trim(Em(d, 3, 130, 8)), c.impresso);
            EXPECT_EQ(core::Trim(Em(d, 64, 124, 8)), c.impresso);
        }
        EXPECT_EQ(Estado(kDevolucaoColvera), c.estado);
        EXPECT_EQ(Sequencia(4), std::to_string(c.sequenciaDepois));
    }
    job.SetSink(nullptr);
    job.OpcoesPreview().SetPreview(false);
    // The last six digits are kept with their zeros, as 1000123 gives 000123 above, but a short
    // number is not filled up.
    EXPECT_EQ(layouts::devolucao::lotavia::TextoNumero(1234567), "234567");
    EXPECT_EQ(layouts::devolucao::lotavia::TextoNumero(42), "42");
}

// With 21 items each return takes two forms, which share its number. The second return draws its
// own number in the same run and starts its carried amount afresh, so both show 190,00.
TEST_F(DevolucaoLotavia, TwoReturnsOfOneRunTakeConsecutiveNumbersAndCarryTheirOwnTotals) {
    DevolucaoDeItens(811, 4, 8110, 21);
    DevolucaoDeItens(812, 4, 8120, 21);
    const print::PrintDocument& d = ImprimeLotavia({811, 812});
    ASSERT_EQ(d.pages.size(), 4u);
    EXPECT_EQ(Em(d, 3, 130, 3, 0) + Em(d, 3, 130, 3, 1) + Em(d, 3, 130, 3, 2) + Em(d, 3, 130, 3, 3), "501501502502");
    // By hand: 19 items of 1 x 10,00 carried on each return's first form.
    for (int pagina : {0, 2}) {
        EXPECT_EQ(Em(d, 38, 32, 27, pagina), "A TRANSPORTAR....    190,00") << pagina;
        EXPECT_EQ(Em(d, 19, 32, 27, pagina + 1), "DE TRANSPORTE .....  190,00") << pagina;
    }
    EXPECT_EQ(Estado(811) + ", " + Estado(812) + ", " + Sequencia(4), "I 501, I 502, 502");
}

TEST_F(DevolucaoLotavia, ALongReturnGoesOnOverAsManyFormsAsItsLinesNeed) {
    // The body has 20 rows, 19 to 38. A return that ends on the first form may use them all, but
    // one that goes on gives row 38 to the amount carried and keeps 19 items there. A further form
    // that goes on also gives row 19 to the amount brought, which leaves 18. So 21 items split
    // into 19 + 2.
    struct Caso {
        int itens;
        int paginas;
        std::vector<int> transportar;  // the row of "A TRANSPORTAR" on each form that goes on
    } casos[] = {
        {19, 1, {}},
        {20, 1, {}},  // one form: the body runs down to row 38
        {21, 2, {38}},
        {38, 3, {38, 38}},  // the second form fills: a form of totals alone follows
        {199, 12, {38, 38, 38, 38, 38, 38, 38, 38, 38, 38, 38}},
    };
    int id = 820;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.itens);
        ++id;
        DevolucaoDeItens(id, 4, 8000 + id, c.itens);
        const print::PrintDocument& d = ImprimeLotavia({id});
        ASSERT_EQ(static_cast<int>(d.pages.size()), c.paginas);
        if (c.itens == 21) Goldens("devolucao_lotavia_transporte", d);
        int feitos = 0;
        for (int pagina = 0; pagina < c.paginas; ++pagina) {
            SCOPED_TRACE(pagina);
            if (pagina + 1 < c.paginas) {
                // Counts the items of the forms that go on; the last form adds nothing, and the
                // expectations below depend on that.
                feitos += pagina == 0 ? 19 : 18;
                const int l = c.transportar[static_cast<std::size_t>(pagina)];
                EXPECT_EQ(core::Trim(Em(d, l, 32, 40, pagina)), "A TRANSPORTAR....    " + Dinheiro(10.0 * feitos));
                EXPECT_EQ(Em(d, 41, 24, 6, pagina), "******");
                EXPECT_EQ(Em(d, 50, 64, 8, pagina), "DIVERSAS");
                EXPECT_EQ(Em(d, 13, 109, 9, pagina + 1), "79000--00") << "a further form's postcode";
            } else {
                EXPECT_NE(Em(d, 41, 24, 6, pagina), "******") << "the last form's totals";
            }
            // Each further form opens with the amount brought, but the form of totals alone
            // that follows a full one.
            const bool ultima = pagina + 1 == c.paginas;
            // 199 items are 19 + 10 x 18, so eleven forms take them and the twelfth opens with no
            // amount. With 38 the first two forms take 19 + 18 = 37, and the third opens with
            // 370,00 brought.
            if (pagina > 0 && !(ultima && feitos == c.itens)) {
                // On a form that goes on, feitos already includes its own 18 items, which are
                // taken off again to get the amount brought. On the second form that is 37 - 18 =
                // 19 items, or 190,00.
                EXPECT_EQ(core::Trim(Em(d, 19, 32, 40, pagina)),
                          "DE TRANSPORTE .....  " + Dinheiro(10.0 * (feitos - (ultima ? 0 : 18))));
            } else if (pagina > 0) {
                EXPECT_EQ(core::Trim(Linha(d, 19, pagina)), "");
            }
            // Each case prints one return and records its number, so the series goes up by one a
            // case: id 821 gets 501 and id 825 gets 505.
            EXPECT_EQ(Em(d, 64, 124, 3, pagina), std::to_string(501 + id - 821));
        }
        if (c.paginas == 1) {
            // The first item is on row 19, so the last is on 18 + itens: row 38 for 20 items, with
            // nothing under it.
            EXPECT_EQ(Em(d, 18 + c.itens, 122, 11), "      10,00");
            EXPECT_EQ(core::Trim(Linha(d, 19 + c.itens)), "");
        }
    }
}

// A printer that, while it takes the job, lets another workstation do its part.
class Entremeada : public print::PrintSink {
public:
    // Takes the other station's work as a callback. Both delivery methods run it, so it happens
    // whichever of them the job uses; the document itself goes nowhere.
    explicit Entremeada(std::function<void()> outra) : outra_(std::move(outra)) {}
    void Deliver(const print::PrintDocument&, const Target&) override { outra_(); }
    void DeliverPdf(const std::string&, const std::string&, const Target&) override { outra_(); }

private:
    std::function<void()> outra_;
};

// Keeps the database in a file so that OpenSibling can give a second connection to the same data.
// It derives from the common fixture and not from the Lotavia one above, so the test sets the
// series to 500 itself.
class DevolucaoLotaviaDuasEstacoes : public DevolucoesFixture {
protected:
    DevolucaoLotaviaDuasEstacoes() : DevolucoesFixture(testing_db::Storage::File) {}
};

TEST_F(DevolucaoLotaviaDuasEstacoes, AStationPausedBetweenDrawingAndRecordingNeverSharesItsNumber) {
    t.Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 4");
    // The return the other station will record. It has to exist before the print starts, as the
    // callback only draws a number and records it.
    DevolucaoDeItens(871, 4, 8710, 1);
    db::Database outra;
    outra.AttachEngine(t.Database().Engine().OpenSibling());
    // This station's job is being printed (its number drawn, not yet recorded) when the
    // other draws, prints and records a return of the same company.
    std::int64_t daOutra = 0;
    // The callback runs inside the delivery, after this job has drawn 501 and before it records
    // it. It holds references to outra and daOutra, so the sink must be taken off the job before
    // those locals end.
    job.SetSink(std::make_shared<Entremeada>([&] {
        // 501 is drawn but not yet recorded, and 502 is expected here: a draw has to count the
        // numbers other stations have drawn, not just the recorded ones.
        daOutra = layouts::ReservaNumero(outra, 4);
        layouts::devolucao::GravaDevolucao(outra, {871, 4, daOutra, true});
    }));
    const print::PrintDocument& d = Imprime(ImprimeNotaDevolucaoLotavia, {kDevolucaoColvera});
    job.SetSink(nullptr);
    EXPECT_EQ(Em(d, 3, 130, 3), "501");
    EXPECT_EQ(daOutra, 502);
    // The recordings arrive out of order, 502 first and 501 after it. The series has to keep the
    // higher one, or the next draw could give 502 a second time instead of 503.
    EXPECT_EQ(Estado(kDevolucaoColvera) + ", " + Estado(871), "I 501, I 502");
    EXPECT_EQ(Sequencia(4), "502") << "the late recording does not set the series back";
    EXPECT_EQ(layouts::ReservaNumero(outra, 4), 503);
}

}  // namespace
}  // namespace layouts_testes
