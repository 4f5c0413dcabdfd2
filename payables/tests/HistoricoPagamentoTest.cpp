// What the editor shows of a title's payments: the history of bank payments, direct
// write-offs (a return note's abatement among them), write-offs awaiting approval and a
// reversed payment twice; the amounts settled per currency; the open value of a dollar
// title; the cancellation and advance tabs; and the history's print against golden pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "payables/HistoricoPagamento.h"
#include "payables/HistoricoPagamento.sql.h"
#include "payables/tests/Titulos.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Dialogs.h"

namespace {

using titulos_teste::Titulos;

// Days default to March 2024 at midnight, so Dia(7, 3, 11) is 7 March at 11:00. The third argument
// is used for creation times that must differ from the row's own date.
core::TDateTime Dia(int d, int m = 3, int h = 0) { return core::EncodeDate(2024, m, d) + core::EncodeTime(h, 0, 0); }

// Every test starts from two bank accounts and three bank movements and adds its own titles and
// payments on top. Payments refer to the movements by key (1 to 3), so changing a movement in
// SetUp changes the expected lines of several tests.
class HistoricoPagamento : public Titulos {
public:
    void SetUp() override {
        Titulos::SetUp();
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 9}, {"CODIGO_BANCO", 341}, {"CODIGO_AGENCIA", "0415"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 5}, {"CODIGO_BANCO", 341},
                                              {"NUMERO_CONTA", "12345-6"}, {"SEQUENCIAL_AGENCIA", 9}});
        // The second account is at another bank, so a line that takes its account from the wrong
        // movement shows: the reversal must read 1/3064/998877 and the payment it reverses
        // 341/0415/12345-6.
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 8}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "3064"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 6}, {"CODIGO_BANCO", 1},
                                              {"NUMERO_CONTA", "998877"}, {"SEQUENCIAL_AGENCIA", 8}});
        // Movement 1 paid 300.00 by cheque and was conciliated; movement 2 paid 200.00 and
        // was reversed on the 9th by movement 3, on the other account.
        Movimento(1, 5, Dia(5), "CH", "000123", true);
        Movimento(2, 5, Dia(6), "TED", "T-77", false);
        Movimento(3, 6, Dia(9), "EST", "E-1", false);
    }
    // Inserts one bank movement. Its kind and document become the document text of the history
    // line, as in "(CH) 000123", and its account supplies the bank, agency and account number.
    void Movimento(int chave, int conta, core::TDateTime dia, const char* especie, const char* documento, bool conciliado) {
        testing_db::Row r{{"SEQUENCIAL_MOVIMENTO_BANCARIO", chave}, {"SEQUENCIAL_CONTA_CORRENTE", conta},
                          {"DATA", dia}, {"CODIGO_ESPECIE_MOVIMENTO", especie}, {"DOCUMENTO", documento}};
        // The date is left out of the insert when the movement is not conciliated. The history
        // turns its presence into the mark at the end of the line: "[*]" for movement 1, "[]" for
        // the others.
        if (conciliado) r.push_back({"DATA_CONCILIACAO", dia});
        t.Insert("KORVA_FIN.MOVIMENTO_BANCARIO", r);
    }
    // Inserts one bank payment of a title. The caller gives the net amount and the gross is worked
    // back from it: 300.00 net with 15.00 of additions and 15.00 of discount is 300.00 - 15.00 +
    // 15.00 = 300.00 gross. The currency belongs to the payment and may differ from the title's.
    // Pass a day without a time, because 10:00 is added to it for the creation date.
    void Pagamento(int chave, int titulo, int movimento, int moeda, double liquido, core::TDateTime dia,
                   double acrescimo = 0, double desconto = 0) {
        // Additions are split 80/20 over two columns, 15.00 becoming 12.00 and 3.00, so a query
        // that reads only one of them cannot give the expected 15,00.
        t.Insert("KORVA_FIN.PAGAMENTO_TITULO",
                 {{"ID_PAGAMENTO_TITULO", chave}, {"SEQUENCIAL_TITULO_PAGAR", titulo},
                  {"SEQUENCIAL_MOVIMENTO_BANCARIO", movimento}, {"DATA_PAGAMENTO", dia}, {"VALOR", liquido},
                  {"CODIGO_INDICE", moeda}, {"CODIGO_TIPO_BAIXA", 3}, {"VALOR_BRUTO", liquido - acrescimo + desconto},
                  {"ACRESCIMO1", acrescimo * 0.8}, {"ACRESCIMO2", acrescimo * 0.2}, {"DESCONTO1", desconto},
                  {"DESCONTO2", 0}, {"USUARIO", "ANA"}, {"DATA_CRIACAO", dia + core::EncodeTime(10, 0, 0)}});
    }
    // Title 1 (1,000.00 in reais) with every kind of row, and decoys of title 2 and rows
    // that do not show.
    void TituloComHistorico() {
        Titulo(1);
        Titulo(2);
        Pagamento(1, 1, 1, 1, 300.00, Dia(5), 15.00, 15.00);
        // A decoy on the same bank movement as title 1's payment: a history that joined by
        // movement without filtering by title would show this 77.00 as well.
        Pagamento(2, 2, 1, 1, 77.00, Dia(5));
        // A return note abated 100.00 of it on the 7th.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 40}, {"NOTA_SAIDA", 4455}, {"CODIGO_EMPRESA", 1}});
        // The printed number is reached in steps: the abatement row names write-off 1 and return
        // note 41, note 41 names outgoing note 40, and note 40 carries the number 4455 of
        // "(DEV-NF: 4455)". The keys 40 and 41 differ so that a join on the wrong one finds
        // nothing.
        t.Insert("KORVA_MAT.NOTA_DEVOLUCAO", {{"SEQUENCIAL_NOTA_DEVOLUCAO", 41}, {"SEQUENCIAL_NOTA_SAIDA", 40}});
        // Both titles get a write-off with the same day, amount and type, keyed by the title's
        // number. Only the abatement rows tell them apart, so the document column shows whether
        // each write-off was matched to its own note.
        for (int titulo : {1, 2})
            t.Insert("KORVA_FIN.PAGAMENTO_FATURA",
                     {{"ID_PAGAMENTO_FATURA", titulo}, {"SEQUENCIAL_TITULO_PAGAR", titulo}, {"CODIGO_TIPO_BAIXA", 7},
                      {"DATA", Dia(7)}, {"VALOR_BRUTO", 100.00}, {"VALOR_LIQUIDO", 100.00}, {"USUARIO", "BETO"},
                      {"DATA_CRIACAO", Dia(7, 3, 11)}, {"OBSERVACAO", "DEVOLUCAO"}});
        t.Insert("KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO",
                 {{"ID_NOTA_DEVOLUCAO_ABATIMENTO", 1}, {"SEQUENCIAL_NOTA_DEVOLUCAO", 41}, {"ID_PAGAMENTO_FATURA", 1}});
        // Another return note (9999) abated title 2's write-off: never this title's document.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 43}, {"NOTA_SAIDA", 9999}, {"CODIGO_EMPRESA", 1}});
        t.Insert("KORVA_MAT.NOTA_DEVOLUCAO", {{"SEQUENCIAL_NOTA_DEVOLUCAO", 42}, {"SEQUENCIAL_NOTA_SAIDA", 43}});
        t.Insert("KORVA_MAT.NOTA_DEVOLUCAO_ABATIMENTO",
                 {{"ID_NOTA_DEVOLUCAO_ABATIMENTO", 2}, {"SEQUENCIAL_NOTA_DEVOLUCAO", 42}, {"ID_PAGAMENTO_FATURA", 2}});
        // 50.00 awaits approval; a write-off already approved in the workflow shows as its
        // PAGAMENTO_FATURA row only.
        for (const auto& [chave, situacao] : {std::pair{1, "P"}, std::pair{2, "A"}})
            t.Insert("KORVA_GER.PAGAMENTO_FATURA_WF",
                     {{"ID_PAGAMENTO_FATURA_WF", chave}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"DATA", Dia(8)},
                      {"VALOR_BRUTO", 50.00}, {"VALOR_LIQUIDO", 50.00}, {"SITUACAO", situacao}, {"USUARIO", "CAIO"},
                      {"DATA_CRIACAO", Dia(8, 3, 9)}});
        // Reversal 1 ties the reversed movement 2 to the generated movement 3. No PAGAMENTO_TITULO
        // row exists for movement 2, so both 200.00 lines of the history, the payment on the 6th
        // and its reversal on the 9th, come from the reversal tables.
        t.Insert("KORVA_FIN.ESTORNO_PAGAMENTO", {{"ID_ESTORNO_PAGAMENTO", 1}, {"ID_MOVIMENTO_ESTORNADO", 2},
                                                 {"ID_MOVIMENTO_GERADO", 3}, {"DATA", Dia(9)}, {"USUARIO_CRIACAO", "DIRCEU"},
                                                 {"DATA_CRIACAO", Dia(9, 3, 14)}});
        // A reversal of title 2 alone, on other movements: none of its rows are this title's.
        t.Insert("KORVA_FIN.ESTORNO_PAGAMENTO", {{"ID_ESTORNO_PAGAMENTO", 2}, {"ID_MOVIMENTO_ESTORNADO", 1},
                                                 {"ID_MOVIMENTO_GERADO", 2}, {"DATA", Dia(10)}, {"USUARIO_CRIACAO", "ELZA"},
                                                 {"DATA_CRIACAO", Dia(10, 3, 8)}});
        // Movements 1 and 2 also stand behind rows of title 1, so the title's key in this row is
        // what keeps the 77.00 out of title 1's history.
        t.Insert("KORVA_FIN.ESTORNO_PAGAMENTO_TITULO",
                 {{"ID_ESTORNO_PAGAMENTO_TITULO", 3}, {"ID_ESTORNO_PAGAMENTO", 2}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                  {"CODIGO_TIPO_BAIXA", 3}, {"MOEDA_PAGAMENTO", 1}, {"VALOR_BRUTO", 77.00}, {"VALOR_LIQUIDO", 77.00}});
        // One reversal covers both titles with equal amounts. If its rows were not filtered by
        // title, title 1 would show the 200.00 payment and its reversal twice each.
        for (int titulo : {1, 2})
            t.Insert("KORVA_FIN.ESTORNO_PAGAMENTO_TITULO",
                     {{"ID_ESTORNO_PAGAMENTO_TITULO", titulo}, {"ID_ESTORNO_PAGAMENTO", 1},
                      {"SEQUENCIAL_TITULO_PAGAR", titulo}, {"CODIGO_TIPO_BAIXA", 3}, {"MOEDA_PAGAMENTO", 1},
                      {"VALOR_BRUTO", 200.00}, {"VALOR_LIQUIDO", 200.00}, {"VALOR_COTACAO", 1}});
    }
    // Opens the history of one title and hands the open query to the caller, who owns it. "Today"
    // is fixed at 13 March 2024, so amounts converted at today's quote do not depend on the day
    // the tests run.
    std::unique_ptr<db::Query> Baixa(int titulo) {
        auto q = NovaQuery(HistoricoPagamento_sql::Q_Baixa);
        q->ParamByName("SEQUENCIAL")->SetAsInteger(titulo);
        q->ParamByName("HOJE")->SetAsDate(core::EncodeDate(2024, 3, 13));
        q->Open();
        return q;
    }
    // Each row: date, situation, reversal mark, document, bank/agency/account, net, currency.
    static std::string Linhas(db::Query& q) {
        std::string s;
        // The loop leaves the query at its end, so a caller that goes on to read fields must call
        // First again. Rows without a bank movement print "0//0": bank and account are zero and
        // the agency is empty.
        for (q.First(); !q.Eof(); q.Next()) {
            s += core::FormatDateTime("dd/mm", q.FieldByName("DATA")->AsDateTime()) + " " +
                 q.FieldByName("SITUACAO")->AsString() + " " + q.FieldByName("ESTORNO")->AsString() + " " +
                 q.FieldByName("DOCUMENTO")->AsString() + " " + q.FieldByName("CODIGO_BANCO")->AsString() + "/" +
                 q.FieldByName("CODIGO_AGENCIA")->AsString() + "/" + q.FieldByName("NUMERO_CONTA")->AsString() + " " +
                 core::FormatFloat("0.00", q.FieldByName("VALOR_LIQUIDO")->AsFloat()) + " " +
                 q.FieldByName("CIFRA")->AsString() + " [" + q.FieldByName("CONCILIADO")->AsString() + "]\n";
        }
        return s;
    }
    // Returns the settled amounts as "reais first second", where first and second are the two
    // foreign currencies. The currencies are passed as values and not as integers because either
    // can be null, as the second is for a title paid in a single foreign currency.
    std::string Resumo(int titulo, const db::Value& m1, const db::Value& m2) {
        auto q = NovaQuery(HistoricoPagamento_sql::Q_Resumo);
        q->ParamByName("SEQUENCIAL")->SetAsInteger(titulo);
        q->ParamByName("MOEDA_INTERNACIONAL1")->SetValue(m1);
        q->ParamByName("MOEDA_INTERNACIONAL2")->SetValue(m2);
        q->Open();
        return core::FormatFloat("0.00", q->FieldByName("VALOR_LIQUIDADO_N")->AsFloat()) + " " +
               core::FormatFloat("0.00", q->FieldByName("VALOR_LIQUIDADO1_E")->AsFloat()) + " " +
               core::FormatFloat("0.00", q->FieldByName("VALOR_LIQUIDADO2_E")->AsFloat());
    }
    TF_Titulo_Pagar_Detalhe& Editor() { return *lista->F_Titulo_Pagar_Detalhe; }
    // Opens the editor on the title, runs `corpo` while it shows and leaves it.
    template <class F>
    void NoEditor(int chave, F corpo) {
        // The list is positioned on the title before anything else, since the edit button pressed
        // below opens the editor for the title the list shows.
        Lista().AbreTitulos(chave, 0);
        bool mostrou = false;
        // The handler is registered before the button is pressed, because the click shows the
        // editor as a modal window and the test's checks can run only while that window is up.
        robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
            mostrou = true;
            corpo(Editor());
            // The answer is queued before leaving, since the question comes up during the click on
            // B_Sair. Answering No drops the editor's changes, so the rows stay as the test
            // inserted them.
            robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
            robot.Click(*Editor().B_Sair);
        });
        lista->B_AlteraClick(nullptr);
        // If the editor never opened, the checks in `corpo` would be skipped without a sound. This
        // makes that a failure.
        EXPECT_TRUE(mostrou);
    }
};

// Title 1's five lines come from a bank payment, the two sides of a reversal, a direct write-off
// and a write-off awaiting approval. The whole text is compared, so order, marks, documents and
// accounts are checked together, and a decoy that slips in shows as an extra line.
TEST_F(HistoricoPagamento, CincoOrigensPorDataComEstornoEDevolucao) {
    TituloComHistorico();
    auto q = Baixa(1);
    EXPECT_EQ(Linhas(*q),
              "05/03 Aprovado 0 (CH) 000123 341/0415/12345-6 300,00 R$ [*]\n"
              "06/03 Aprovado 0 (TED) T-77 341/0415/12345-6 200,00 R$ []\n"
              "07/03 Aprovado 0 (DEV-NF: 4455) 0//0 100,00 R$ []\n"
              "08/03 Aguardando Aprovação 0 (DUP) T1 0//0 50,00 R$ []\n"
              "09/03 Aprovado 1 (EST) E-1 1/3064/998877 200,00 R$ []\n");
    // Linhas has run the query to its end, so it goes back to the first row, the cheque payment of
    // the 5th, before its fields are read.
    q->First();
    // The sum of the two addition columns that Pagamento filled, 12.00 + 3.00.
    EXPECT_EQ(core::FormatFloat("0.00", q->FieldByName("ACRESCIMOS")->AsFloat()), "15,00");
    EXPECT_EQ(core::FormatFloat("0.00", q->FieldByName("DESCONTOS")->AsFloat()), "15,00");
    EXPECT_EQ(core::FormatFloat("0.00", q->FieldByName("VALOR_BRUTO")->AsFloat()), "300,00");
    EXPECT_EQ(q->FieldByName("USUARIO")->AsString(), "ANA");
    // Settled: 300,00 + 100.00, the reversed 200,00 given back by its reversal; what awaits
    // approval does not count. Open: 1,000,00 less the bank payment (the stand-in counts bank
    // payments only).
    EXPECT_EQ(core::FormatFloat("0.00", q->FieldByName("VALOR_LIQUIDADO")->AsFloat()), "400,00");
    EXPECT_EQ(core::FormatFloat("0.00", q->FieldByName("VALOR_ABERTO")->AsFloat()), "700,00");
    // A title without any row has an empty history.
    Titulo(3);
    EXPECT_TRUE(Baixa(3)->IsEmpty());
}

TEST_F(HistoricoPagamento, TituloEmDolarAbertoPelaCotacaoDeHoje) {
    // The quote is dated on the same day that Baixa passes as today, which is the day used to turn
    // the open dollars into reais.
    t.Insert("KORVA_FIN.COTACAO_INDICE", {{"CODIGO_INDICE", 2}, {"DATA", core::EncodeDate(2024, 3, 13)}, {"VALOR", 5.0}});
    Titulo(1, "CODIGO_INDICE = 2");
    // Paid in the title's own currency (2), so the 400.00 comes off the 1,000.00 before the
    // conversion.
    Pagamento(1, 1, 1, 2, 400.00, Dia(5));
    auto q = Baixa(1);
    ASSERT_EQ(q->RecordCount(), 1);
    // (1,000,00 - 400.00) x 5.0
    EXPECT_EQ(core::FormatFloat("0.00", q->FieldByName("VALOR_ABERTO")->AsFloat()), "3000,00");
    EXPECT_EQ(q->FieldByName("CIFRA")->AsString(), "US$");
    // A direct write-off of a title in the settings' first foreign currency is in it; one of a
    // title in another currency is in reais.
    Titulo(2, "CODIGO_INDICE = 3");
    // These rows carry no currency of their own. The same insert for both titles must therefore
    // show a different symbol according to the title's currency.
    for (int titulo : {1, 2})
        t.Insert("KORVA_FIN.PAGAMENTO_FATURA", {{"ID_PAGAMENTO_FATURA", titulo}, {"SEQUENCIAL_TITULO_PAGAR", titulo},
                                                {"DATA", Dia(8)}, {"VALOR_LIQUIDO", 10.00}});
    t.Insert("KORVA_GER.PAGAMENTO_FATURA_WF", {{"ID_PAGAMENTO_FATURA_WF", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                               {"DATA", Dia(9)}, {"VALOR_LIQUIDO", 5.00}, {"SITUACAO", "P"}});
    q = Baixa(1);
    // The bank payment, the direct write-off and the one awaiting approval. The loop below wants
    // US$ on each, so the pending row has to follow the same currency rule as the direct one.
    ASSERT_EQ(q->RecordCount(), 3);
    for (q->First(); !q->Eof(); q->Next()) EXPECT_EQ(q->FieldByName("CIFRA")->AsString(), "US$");
    q = Baixa(2);
    EXPECT_EQ(q->FieldByName("CIFRA")->AsString(), "R$");
}

TEST_F(HistoricoPagamento, LiquidadoPorMoeda) {
    // The settings' second foreign currency is the euro.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET MOEDA_ESTRANGEIRA2 = 3");
    Titulo(1);
    Titulo(2, "CODIGO_INDICE = 2");
    // Title 1: reais first (movement 1), then a euro payment (movement 2) and dollars
    // (movement 3), and a direct write-off in the title's currency.
    Pagamento(1, 1, 2, 3, 50.00, Dia(5));
    // For title 1 the euro payment comes before the dollar one by key, date and movement alike.
    // The payments' order is thus euro then dollar, the reverse of the settings' order, which lets
    // the cases below tell the two apart.
    Pagamento(2, 1, 3, 2, 400.00, Dia(6));
    Pagamento(3, 1, 1, 1, 100.00, Dia(7));
    // Title 2 (dollars): reais and dollars; title 3 (euros): dollars, then euros.
    Pagamento(4, 2, 1, 1, 999.00, Dia(7));
    // With the 30.00 direct write-off further down, this makes title 2's 35,00 in dollars. Its
    // 999.00 in reais stays in the national column although the title is in dollars.
    Pagamento(5, 2, 3, 2, 5.00, Dia(7));
    Titulo(3, "CODIGO_INDICE = 3");
    Pagamento(6, 3, 1, 2, 7.00, Dia(7));
    Pagamento(7, 3, 2, 3, 11.00, Dia(7));
    t.Insert("KORVA_FIN.PAGAMENTO_FATURA", {{"ID_PAGAMENTO_FATURA", 3}, {"SEQUENCIAL_TITULO_PAGAR", 3},
                                            {"DATA", Dia(8)}, {"VALOR_LIQUIDO", 20.00}});
    t.Insert("KORVA_FIN.PAGAMENTO_FATURA", {{"ID_PAGAMENTO_FATURA", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                            {"DATA", Dia(8)}, {"VALOR_LIQUIDO", 25.00}});
    // Title 2 is in dollars: its direct write-off counts as the first foreign currency.
    t.Insert("KORVA_FIN.PAGAMENTO_FATURA", {{"ID_PAGAMENTO_FATURA", 2}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                            {"DATA", Dia(8)}, {"VALOR_LIQUIDO", 30.00}});
    // Gives the title's first and second payment currencies other than the real; the second is
    // null when there is only one. The query is run afresh on each call, so it sees the settings
    // as they are at that moment.
    auto config = [&](int titulo) {
        auto q = NovaQuery(HistoricoPagamento_sql::Q_ConfigKorva);
        q->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(titulo);
        q->Open();
        return std::pair{q->FieldByName("MOEDA_INTERNACIONAL1")->AsVariant(), q->FieldByName("MOEDA_INTERNACIONAL2")->AsVariant()};
    };
    const auto [m1, m2] = config(1);
    EXPECT_EQ(titulos_teste::TextoDe(m1), "3");
    EXPECT_EQ(titulos_teste::TextoDe(m2), "2");
    EXPECT_EQ(titulos_teste::TextoDe(config(2).first), "2");
    EXPECT_EQ(titulos_teste::TextoDe(config(2).second), "<nulo>");
    // One expectation: the value put in CONTA_MOEDA_INTERNACIONAL, the title, and the three
    // amounts as Resumo writes them.
    struct Caso {
        int conta;
        int titulo;
        const char* esperado;
    };
    // Title 1 has 100.00 + 25.00 = 125,00 in reais, 400,00 in dollars and 50,00 in euros. With
    // setting 0 the foreign columns follow the settings, dollars then euros; with 1 they follow
    // the payments, euros then dollars, so the two amounts swap. Title 2 gives the same result
    // under both settings: 5.00 + 30.00 = 35,00 in dollars and nothing in a second currency.
    for (const Caso& c : {Caso{0, 1, "125,00 400,00 50,00"}, Caso{1, 1, "125,00 50,00 400,00"},
                          Caso{0, 2, "999,00 35,00 0,00"}, Caso{1, 2, "999,00 35,00 0,00"},
                          Caso{0, 3, "20,00 7,00 31,00"}, Caso{1, 3, "20,00 7,00 31,00"}}) {
        SCOPED_TRACE(c.esperado);
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTA_MOEDA_INTERNACIONAL = " + std::to_string(c.conta));
        // Read after the update above, so that the currencies and the summary are both taken under
        // the same setting.
        const auto [a, b] = config(c.titulo);
        EXPECT_EQ(Resumo(c.titulo, a, b), c.esperado);
    }
    // The tab names the title's first and second payment currencies other than the real.
    t.Exec("UPDATE KORVA.CONFIG_KORVA SET CONTA_MOEDA_INTERNACIONAL = 0");
    // A currency the settings and payments do not name, whose symbol sorts after the others.
    t.Insert("KORVA_FIN.INDICE", {{"CODIGO_INDICE", 4}, {"DESCRICAO", "IENE"}, {"CIFRA", "¥"}});
    auto cifras = NovaQuery(HistoricoPagamento_sql::CifrasHistorico);
    cifras->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetAsInteger(1);
    cifras->Open();
    // In order: the real, the settings' first foreign currency, then the title's first and second
    // payment currencies. US$ appears twice because the dollar is both the settings' first
    // currency and the second one title 1 was paid in.
    EXPECT_EQ(cifras->FieldByName("CIFRA_NACIONAL")->AsString() + " " + cifras->FieldByName("CIFRA_ESTRANGEIRA1")->AsString() +
                  " " + cifras->FieldByName("CIFRA_INTERNACIONAL1")->AsString() + " " +
                  cifras->FieldByName("CIFRA_INTERNACIONAL2")->AsString(),
              "R$ US$ EUR US$");
    NoEditor(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.LbEstrangeira1->Caption(), "Liquidado (EUR) ");
        EXPECT_EQ(d.LbEstrangeira2->Caption(), "Liquidado (US$) ");
        EXPECT_TRUE(d.LbEstrangeira2->Visible());
        EXPECT_EQ(d.lbAberto->Top(), 94);
        EXPECT_EQ(d.lbValorEstrangeira1->Caption(), "400,00");
    });
}

TEST_F(HistoricoPagamento, CancelamentosEAdiantamentos) {
    Titulo(1);
    Titulo(2);
    // An advance is itself a title, marked by ORIGEM 'A'. This one has its own supplier, so the
    // advances tab must show the name of the advance's supplier and not that of the title it paid.
    Titulo(10, "ORIGEM = 'A', NUMERO_TITULO = 'ADT-1', VALOR = 500, CODIGO_FORNECEDOR = 103");
    Titulo(11, "ORIGEM = 'A', NUMERO_TITULO = 'ADT-2', VALOR = 300");
    for (const auto& [chave, titulo, adiantamento, valor] :
         {std::tuple{1, 1, 10, 200.00}, std::tuple{2, 1, 11, 300.00}, std::tuple{3, 2, 10, 99.00}})
        t.Insert("KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO",
                 {{"ID_PAGAMENTO_TIT_ADIANT", chave}, {"SEQUENCIAL_TITULO_PAGAR", titulo},
                  {"SEQUENCIAL_TITULO_ADIANTAMENTO", adiantamento}, {"VALOR_PAGO", valor}});
    // Only keys 1 and 2 belong to title 1. Key 3 has the same document number under type R, and
    // key 4 is type P for document 2, so both type and document must be filtered. Adding the key
    // to the amount makes each row recognisable: key 2 is 1,236.50.
    for (const auto& [chave, tipo, documento, dia] :
         {std::tuple{1, "P", 1, 10}, std::tuple{2, "P", 1, 12}, std::tuple{3, "R", 1, 11}, std::tuple{4, "P", 2, 11}})
        t.Insert("KORVA_FIN.HISTORICO_CANCELAMENTO_LIQUIDA",
                 {{"ID_HISTORICO_CANCELAMENTO", chave}, {"TIPO", tipo}, {"ID_DOCUMENTO", documento},
                  {"DATA", Dia(dia - 5)}, {"USUARIO", "ANA"}, {"VALOR", 1234.5 + chave}, {"DATA_CRIACAO", Dia(dia)}});
    t.Insert("KORVA_FIN.PAGAMENTO_ELETRONICO", {{"SEQUENCIAL_PAGAMENTO", 70}, {"NUMERO_PAGAMENTO", 1201}, {"DATA_PAGAMENTO", Dia(4)}});
    t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE", {{"ID_TITULO_PAGAR_MODALIDADE", 80}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                   {"VALOR", 1000}, {"MODALIDADE_PAGAMENTO", "31"}});
    // Another remittance and modality line, which no cancellation of title 1 names.
    t.Insert("KORVA_FIN.PAGAMENTO_ELETRONICO", {{"SEQUENCIAL_PAGAMENTO", 71}, {"NUMERO_PAGAMENTO", 1300}, {"DATA_PAGAMENTO", Dia(5)}});
    t.Insert("KORVA_FIN.TITULO_PAGAR_MODALIDADE", {{"ID_TITULO_PAGAR_MODALIDADE", 81}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                                   {"VALOR", 1000}, {"MODALIDADE_PAGAMENTO", "41"}});
    for (const auto& [chave, titulo, retorno, dia] :
         {std::tuple{1, 1, "R", 6}, std::tuple{2, 1, "F", 8}, std::tuple{3, 2, "O", 9}, std::tuple{4, 1, "E", 3},
          std::tuple{5, 1, "O", 2}})
        t.Insert("KORVA_FIN.HISTORICO_CANCELAMENTO_PAGFOR",
                 {{"ID_HIST_CANCELAMENTO_PAGFOR", chave}, {"SEQUENCIAL_TITULO_PAGAR", titulo}, {"SEQUENCIAL_PAGAMENTO", 70},
                  {"ID_TITULO_PAGAR_MODALIDADE", 80}, {"RETORNO", retorno}, {"USUARIO_CANCELAMENTO", "ANA"},
                  {"DATA_CANCELAMENTO", Dia(dia)}});
    NoEditor(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        // Advances 200,00 and 300,00 paid it; the first advance's 99,00 went to title 2.
        EXPECT_TRUE(d.tabTitulosAdiantamento->TabVisible());
        ASSERT_EQ(d.Q_TitulosAdiantamento->RecordCount(), 2);
        EXPECT_EQ(d.Q_TitulosAdiantamento->FieldByName("NUMERO_TITULO")->AsString(), "ADT-1");
        EXPECT_EQ(d.Q_TitulosAdiantamento->FieldByName("RAZAO_SOCIAL")->AsString(), "TRANSPORTES FAVORECIDA ME");
        EXPECT_EQ(d.Q_TitulosAdiantamento->FieldByName("VALOR")->DisplayText(), "500,00");
        // The sum paid to title 1, 200.00 + 300.00. It equals the first advance's own 500,00 by
        // coincidence, so the two checks look at different things.
        EXPECT_EQ(d.lblTotalPagoValor->Caption(), "500,00");
        // Its own cancelled settlements, newest first.
        std::string cancelados;
        for (d.Q_HistoricoCancelamento->First(); !d.Q_HistoricoCancelamento->Eof(); d.Q_HistoricoCancelamento->Next())
            cancelados += d.Q_HistoricoCancelamento->FieldByName("VALOR")->DisplayText() + " ";
        // Key 2, created on the 12th, comes before key 1, created on the 10th.
        EXPECT_EQ(cancelados, "1.236,50 1.235,50 ");
        EXPECT_TRUE(d.TabSheet7->TabVisible());
        std::string pagfor;
        for (d.Q_HistoricoCancelamentoPagFor->First(); !d.Q_HistoricoCancelamentoPagFor->Eof();
             d.Q_HistoricoCancelamentoPagFor->Next())
            pagfor += d.Q_HistoricoCancelamentoPagFor->FieldByName("RETORNO")->AsString() + " " +
                      d.Q_HistoricoCancelamentoPagFor->FieldByName("NUMERO_PAGAMENTO")->AsString() + " " +
                      d.Q_HistoricoCancelamentoPagFor->FieldByName("MODALIDADE_PAGAMENTO")->AsString() + "; ";
        EXPECT_EQ(pagfor, "Finalizado 1201 31; Rejeitado 1201 31; Enviado 1201 31; OK 1201 31; ");
        // The draw handler is called directly for two columns, each with a fresh style. The second
        // must keep its default colour, which shows that the highlight is limited to the
        // cancellation user's column.
        ui::CellStyle cancelamento, outra;
        d.dbgHistoricoCancelamentoPagForDrawColumnCell(nullptr, d.dbgHistoricoCancelamentoPagFor->ColumnByField("USUARIO_CANCELAMENTO"), cancelamento);
        d.dbgHistoricoCancelamentoPagForDrawColumnCell(nullptr, d.dbgHistoricoCancelamentoPagFor->ColumnByField("RETORNO"), outra);
        EXPECT_EQ(cancelamento.color, ui::RGB(255, 255, 221));
        EXPECT_EQ(outra.color, ui::clNone);
    });
    // Lets go of the list form together with its editor, so that the next NoEditor starts from a
    // new list and not from the state left by title 1.
    lista.reset();
    // An advance's own title: nothing paid it with advances, nothing was cancelled.
    NoEditor(11, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_FALSE(d.tabTitulosAdiantamento->TabVisible());
        EXPECT_FALSE(d.TabSheet7->TabVisible());
        EXPECT_TRUE(d.Q_HistoricoCancelamento->IsEmpty());
    });
}

TEST_F(HistoricoPagamento, AbaMostraTotaisCoresEImprime) {
    TituloComHistorico();
    Titulo(3);
    NoEditor(1, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_EQ(d.Q_Baixa->RecordCount(), 5);
        EXPECT_TRUE(d.b_imprimir->Enabled());
        // A national title: no foreign panels; the settings name a first foreign currency
        // without a symbol here, so its "Liquidado" row shows with it.
        d.PageControl1->SetActivePage(d.TabSheet3);
        // The change handler is called by hand, so the checks below do not depend on SetActivePage
        // raising the event.
        d.PageControl1Change(d.PageControl1);
        EXPECT_FALSE(d.pnlEstrangeira->Visible());
        EXPECT_EQ(d.pnlNacional->Width(), 608);
        EXPECT_EQ(d.LbNacional->Caption(), "Liquidado (R$) ");
        EXPECT_EQ(d.lbValorNacional->Caption(), "400,00");
        EXPECT_EQ(d.lbValorAberto->Caption(), "700,00");
        EXPECT_EQ(d.lbValorOriginal->Caption(), "1.000,00");
        // The reversal is red, the reversed payment black.
        std::string cores;
        // The handler gets no column, so the colour has to come from the query's current row, and
        // moving the query is what selects the row to draw. A new style for each row keeps one
        // row's colour from passing to the next.
        for (d.Q_Baixa->First(); !d.Q_Baixa->Eof(); d.Q_Baixa->Next()) {
            ui::CellStyle estilo;
            d.DBGrid1DrawColumnCell(d.DBGrid1, nullptr, estilo);
            // V is red, P is black and "?" is anything else. The one V expected is the last row,
            // the reversal of the 9th.
            cores += estilo.fontColor == ui::clRed ? "V" : estilo.fontColor == ui::clBlack ? "P" : "?";
        }
        EXPECT_EQ(cores, "PPPPV");
        bool previa = false;
        // The preview is modal, so its handler has to close it for the menu click to return; the
        // flag proves that it was shown.
        robot.OnModal("TF_Preview", [&](ui::Form& w) {
            previa = true;
            w.Close();
        });
        d.MenuItem6Click(nullptr);
        EXPECT_TRUE(previa);
    });
    lista.reset();
    // Without payments: the updated value is what is open, and nothing prints.
    NoEditor(3, [&](TF_Titulo_Pagar_Detalhe& d) {
        EXPECT_TRUE(d.Q_Baixa->IsEmpty());
        EXPECT_FALSE(d.b_imprimir->Enabled());
        EXPECT_EQ(d.lbValorAberto->Caption(), d.lbValorAtualizado->Caption());
        EXPECT_EQ(d.lbValorAberto->Caption(), "1.000,00");
        // The message is expected before the click that raises it. The zero count afterwards
        // proves that it did appear, and it is taken before NoEditor queues its own expectation
        // for leaving the editor.
        robot.ExpectMessage(ui::mtInformation, historico_pagamento::kSemDados);
        d.b_imprimirClick(nullptr);
        EXPECT_EQ(robot.PendingExpectations(), 0);
    });
}

// ---- the print against golden pages -------------------------------------------------------

// Every drawing operation of the laid-out pages, in mm from the page's top left.
std::string OpLog(const std::vector<print::report::LaidOutPage>& paginas) {
    std::string out;
    // Holds just the kind, the four measures and the bold mark. An item's text is appended to the
    // result separately, so a long text is not cut to this size.
    char buf[160];
    int n = 0;
    for (const auto& p : paginas) {
        out += "--- page " + std::to_string(++n) + "\n";
        for (const print::report::PageItem& i : p.items) {
            // Indexed by the numeric value of the item's kind, so the names must stay in the order
            // of PageItem::Kind, and a kind added there needs its name here.
            static const char* kinds[] = {"text", "line", "rect", "fill", "image", "barcode"};
            std::snprintf(buf, sizeof buf, "%s %.2f %.2f %.2f %.2f%s", kinds[static_cast<int>(i.kind)], i.x, i.y, i.w,
                          i.h, i.kind == print::report::PageItem::Kind::Text && i.font.bold ? " bold" : "");
            out += buf;
            if (i.kind == print::report::PageItem::Kind::Text) out += " " + i.text;
            out += "\n";
        }
    }
    return out;
}

// The texts of the pages with where they start.
std::string Textos(const std::vector<print::report::LaidOutPage>& paginas) {
    std::string out;
    char buf[32];
    for (const auto& p : paginas) {
        out += "--- page\n";
        for (const print::report::PageItem& i : p.items) {
            if (i.kind != print::report::PageItem::Kind::Text) continue;
            // Fixed-width coordinates keep the texts aligned in the golden file. Sizes and bold
            // are left out here, so a change in those alone shows only in OpLog's file.
            std::snprintf(buf, sizeof buf, "%7.2f %7.2f  ", i.x, i.y);
            out += buf + i.text + "\n";
        }
    }
    return out;
}

TEST_F(HistoricoPagamento, ImpressaoContraPaginasDeReferencia) {
    TituloComHistorico();
    // The report takes the title's own data from the list's Q_TituloPagar, so the list must be
    // opened on title 1 before the report is built.
    Lista().AbreTitulos(1, 0);
    auto baixa = Baixa(1);
    auto resumo = NovaQuery(HistoricoPagamento_sql::Q_Resumo);
    resumo->ParamByName("SEQUENCIAL")->SetAsInteger(1);
    // Both foreign currencies are null, as title 1's payments are all in reais.
    resumo->ParamByName("MOEDA_INTERNACIONAL1")->Clear();
    resumo->ParamByName("MOEDA_INTERNACIONAL2")->Clear();
    resumo->Open();
    // The report is laid out twice, as it stands and without the foreign currency, and each form
    // has its own three golden files. A new report is built in each pass because
    // SemMoedaEstrangeira alters the one it is called on.
    for (bool semEstrangeira : {false, true}) {
        SCOPED_TRACE(semEstrangeira);
        historico_pagamento::TRelatorioHistorico r(lista->Q_TituloPagar, baixa.get(), resumo.get());
        if (semEstrangeira) r.SemMoedaEstrangeira("Liquidado (R$) ");
        const std::string nome = semEstrangeira ? "historico_pagamento_nacional" : "historico_pagamento";
        const auto& paginas = r.Relatorio().Prepare();
        ASSERT_EQ(paginas.size(), 1u);
        // The comparison returns an empty text when the pages match, so a mismatch puts its
        // description into the test's failure message.
        EXPECT_EQ(print::testing::CompareWithGolden(KORVA_PAYABLES_GOLDEN_DIR, nome + ".txt", Textos(paginas)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(KORVA_PAYABLES_GOLDEN_DIR, nome + ".oplog", OpLog(paginas)), "");
        std::string pdf;
        // The texts are read back from the finished PDF, which also covers the step from laid-out
        // pages to file that the two comparisons above do not reach. Positions are not compared
        // here.
        for (const auto& p : print::testing::InspectPdf(r.Relatorio().ToPdf())) {
            pdf += "--- page\n";
            for (const std::string& s : p.texts) pdf += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(KORVA_PAYABLES_GOLDEN_DIR, nome + ".pdf.txt", pdf), "");
    }
}

}  // namespace
