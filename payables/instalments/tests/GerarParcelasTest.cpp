// Instalment generation: the numbers the series gives, the values that add up to the
// purchase invoice, the due dates of each term, the allocation copied to each instalment,
// the forecast's origin, and a series that is written whole or not at all.
#include <gtest/gtest.h>

#include <string>

#include "payables/instalments/GerarParcelas.h"
#include "payables/tests/Titulos.h"
#include "platform/db/Errors.h"

namespace {

using titulos_teste::Titulos;

// Runs the three number functions in the order GeraParcelas uses them, with no database. The
// second expected number uses the counter plus 1, as the next pass of the loop would.
TEST(NumeroParcela, PrefixoParcelaESufixo) {
    struct Caso {
        const char* numero;
        const char* primeira;
        const char* segunda;
    };
    // The rows cover a suffix, "/" as the first separator, no separator at all, an instalment that
    // is not a number ("B" restarts at 1), more than two separators, and blank or padded
    // instalments.
    const Caso casos[] = {
        {"NF123-1/3", "NF123-2/3", "NF123-3/3"},
        {"123/2", "123-3", "123-4"},
        {"123", "-124", "-125"},
        {"A-B", "A-1", "A-2"},
        {"A-1-2-3", "A-2/2-3", "A-3/2-3"},
        {"100-", "100-2", "100-3"},  // an empty instalment reads as 1
        {"100- 4 ", "100-5", "100-6"},
    };
    for (const Caso& c : casos) {
        // Adds the row's input to a failure message, since all rows share the same two checks.
        SCOPED_TRACE(c.numero);
        const parcelas::TNumeroTitulo n = parcelas::LeNumero(c.numero);
        const std::int64_t contador = parcelas::PrimeiroContador(n);
        EXPECT_EQ(parcelas::NumeroParcela(n, contador), c.primeira);
        EXPECT_EQ(parcelas::NumeroParcela(n, contador + 1), c.segunda);
    }
}

// Sets up two invoices and an unrelated title 9100. Tests add title 9000 through TituloBase, run
// the series on it and read the new rows back with Novas.
class GerarParcelas : public Titulos {
public:
    void SetUp() override {
        // The base fixture goes first; the inserts below work on what it prepares.
        Titulos::SetUp();
        // Invoice 500 totals 1,000.00, the amount that the tests on invoice values close against
        // unless they change it.
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 500}, {"CODIGO_EMPRESA", 1}, {"VALOR_TOTAL", 1000.00}});
        // Another invoice with its own title and allocation, stored first: the series reads
        // neither.
        t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 501}, {"CODIGO_EMPRESA", 1}, {"VALOR_TOTAL", 5000.00}});
        // Its supplier and invoice differ from those the tests work with, so a query that missed
        // its filter would bring in the 100.00 or the 5,000.00.
        Titulo(9100, "NUMERO_TITULO = 'X-1', VALOR = 100, SEQUENCIAL_NOTA_ENTRADA = 501, CODIGO_FORNECEDOR = 103");
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 800}, {"SEQUENCIAL_TITULO_PAGAR", 9100},
                                                  {"CODIGO_EMPENHO", 52}, {"VALOR", 100.00}});
    }
    // Title 9000 (beyond the keys the sequence hands out here) numbered `numero`, of `valor`, from invoice 500 when `daNota`.
    void TituloBase(const std::string& numero, double valor, bool daNota = true) {
        // The "." separator is given explicitly because the value goes into SQL text, where a
        // decimal comma would split it in two.
        Titulo(9000, "NUMERO_TITULO = '" + numero + "', VALOR = " + core::FormatFloat("0.00", valor, core::FormatSettings{'.'}) +
                       (daNota ? ", SEQUENCIAL_NOTA_ENTRADA = 500, ORIGEM = 'M'" : ""));
    }
    // Defaults to steps of 30 days from 01/04/2024; a test passes only what it is about.
    static parcelas::TPedidoParcelas Pedido(int quantidade, parcelas::TPrazo prazo = parcelas::TPrazo::ProjecaoDias,
                                            core::TDateTime inicio = core::EncodeDate(2024, 4, 1)) {
        parcelas::TPedidoParcelas p;
        p.quantidade = quantidade;
        p.prazo = prazo;
        p.inicio = inicio;
        p.dias = 30;
        return p;
    }
    // Returns one column of the generated titles as a single text, the values separated by spaces.
    // Ordering by key gives the order of creation, as the keys come from a sequence. Titles 9000
    // and 9100 are left out; any other title a test adds would show up here.
    std::string Novas(const char* coluna) {
        return Valores(std::string("SELECT ") + coluna +
                      " FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR NOT IN (9000, 9100) ORDER BY SEQUENCIAL_TITULO_PAGAR");
    }
};

// Checks how the last instalment closes the invoice and when it must not: without an invoice, or
// with nothing left of it, the title's value is repeated.
TEST_F(GerarParcelas, ValoresFechamOTotalDaNota) {
    struct Caso {
        const char* nome;
        const char* numero;
        double valor;
        bool daNota;
        int quantidade;
        const char* numeros;
        const char* valores;
    };
    const Caso casos[] = {
        // 250.00 x 3 on a 1,000.00 invoice: the last takes 1000 - 750 = 250.
        {"250 em três", "100-1", 250.00, true, 3, "100-2 100-3 100-4", "250,00 250,00 250,00"},
        // 1,000.00 in three: the title 333.33, one more of 333.33 and the last 1000 - 666.66.
        {"mil em três", "100-1", 333.33, true, 2, "100-2 100-3", "333,33 333,34"},
        {"sem nota", "100-1", 250.00, false, 2, "100-2 100-3", "250,00 250,00"},
        // 500.00 + 500.00 already cover the invoice before the last: it keeps the value.
        {"nota já coberta", "100-1", 500.00, true, 2, "100-2 100-3", "500,00 500,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clears the previous row's title and series, otherwise "100-2" would already be taken and
        // the next series refused. Title 9100 stays, as SetUp runs once per test and not once per
        // row.
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 9100");
        TituloBase(c.numero, c.valor, c.daNota);
        const parcelas::TResultadoParcelas r = parcelas::GeraParcelas(9000, Pedido(c.quantidade));
        EXPECT_FALSE(r.recusa.has_value());
        EXPECT_EQ(r.geradas, c.quantidade);
        EXPECT_EQ(Novas("NUMERO_TITULO"), c.numeros);
        EXPECT_EQ(Novas("VALOR"), c.valores);
        // The key handed back must be that of the last title written, here the highest new one.
        EXPECT_EQ(r.ultimaChave, t.Scalar("SELECT MAX(SEQUENCIAL_TITULO_PAGAR) FROM KORVA_FIN.TITULO_PAGAR "
                                          "WHERE SEQUENCIAL_TITULO_PAGAR NOT IN (9000, 9100)").Integer());
    }
}

// Three instalments for each term, enough to tell a date counted from the start from one counted
// from the previous instalment.
TEST_F(GerarParcelas, VencimentosDeCadaPrazo) {
    struct Caso {
        const char* nome;
        parcelas::TPrazo prazo;
        core::TDateTime inicio;
        const char* vencimentos;
    };
    // Projected dates chain: 01/04 plus 30 days is 01/05, then 31/05, then 30/06. A fixed day that
    // starts on the last day of a month stays on the last day, so 28/02/2023 leads to 31/03 and
    // not 28/03. The November row crosses into the next year.
    const Caso casos[] = {
        {"projeção de 30 dias", parcelas::TPrazo::ProjecaoDias, core::EncodeDate(2024, 4, 1), "01/05/2024 31/05/2024 30/06/2024"},
        {"dia fixo de 31 de janeiro", parcelas::TPrazo::DiaFixo, core::EncodeDate(2024, 1, 31), "29/02/2024 31/03/2024 30/04/2024"},
        {"dia fixo no fim de fevereiro", parcelas::TPrazo::DiaFixo, core::EncodeDate(2023, 2, 28), "31/03/2023 30/04/2023 31/05/2023"},
        {"dia fixo no meio do mês", parcelas::TPrazo::DiaFixo, core::EncodeDate(2024, 11, 15), "15/12/2024 15/01/2025 15/02/2025"},
        {"data fixa", parcelas::TPrazo::DataFixa, core::EncodeDate(2024, 4, 10), "10/04/2024 10/04/2024 10/04/2024"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> 9100");
        // No invoice, so the values play no part in this test.
        TituloBase("7-1", 100.00, false);
        parcelas::GeraParcelas(9000, Pedido(3, c.prazo, c.inicio));
        EXPECT_EQ(Novas("DATA_VENCIMENTO"), c.vencimentos);
        // Both due date columns of a new title take the computed date; the original one is not
        // inherited from the source title.
        EXPECT_EQ(Novas("DATA_VENCIMENTO_ORIGINAL"), c.vencimentos);
    }
}

TEST_F(GerarParcelas, CadaParcelaLevaORateioAcertadoNaUltimaLinha) {
    // 250.00 allocated 100.00 + 150.00 on an 800.00 invoice, two more: 250.00, then the
    // rest 800 - 500 = 300.00, whose copy is 100.00 + (150.00 + 50.00).
    t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VALOR_TOTAL = 800 WHERE SEQUENCIAL_NOTA_ENTRADA = 500");
    // Saved with invoice 500, whose total is now 800: the first new title keeps 250.00 and the
    // second takes what is left.
    TituloBase("100-1", 250.00);
    // This line fills all the copied columns, while the next leaves the cost object, origin and
    // history out, so the copy also has to carry missing values.
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 900}, {"SEQUENCIAL_TITULO_PAGAR", 9000},
                                              {"CODIGO_EMPENHO", 50}, {"CODIGO_OBJETO_CUSTO", 7}, {"VALOR", 100.00},
                                              {"ORIGEM", "A"}, {"ID_HISTORICO", 4}});
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR", {{"ID_CUSTO_TITULO_PAGAR", 901}, {"SEQUENCIAL_TITULO_PAGAR", 9000},
                                              {"CODIGO_EMPENHO", 51}, {"VALOR", 150.00}});
    const parcelas::TResultadoParcelas r = parcelas::GeraParcelas(9000, Pedido(2));
    ASSERT_EQ(r.geradas, 2);
    EXPECT_EQ(Novas("VALOR"), "250,00 300,00");
    const std::string linhas = "SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = ";
    // The two keys are consecutive here, so the last key minus 1 is the first new instalment. Its
    // value equals the sum of the lines, and they are copied unchanged.
    EXPECT_EQ(Valores(linhas + std::to_string(r.ultimaChave - 1) + " ORDER BY ID_CUSTO_TITULO_PAGAR"), "100,00 150,00");
    EXPECT_EQ(Valores(linhas + std::to_string(r.ultimaChave) + " ORDER BY ID_CUSTO_TITULO_PAGAR"), "100,00 200,00");
    // Picks the copied line by its commitment code and joins the four copied columns into one
    // text, so a column lost or swapped shows in a single comparison.
    EXPECT_EQ(Texto("SELECT CODIGO_EMPENHO || '/' || CODIGO_OBJETO_CUSTO || '/' || ORIGEM || '/' || ID_HISTORICO "
                    "FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = " + std::to_string(r.ultimaChave) +
                    " AND CODIGO_EMPENHO = 50"),
              "50/7/A/4");
    // The title's own lines are left as they were.
    EXPECT_EQ(Valores(linhas + "9000 ORDER BY ID_CUSTO_TITULO_PAGAR"), "100,00 150,00");
}

TEST_F(GerarParcelas, CopiaDoTituloComOsCamposDaParcela) {
    TituloBase("100-1", 250.00);
    // Gives the title distinct values, so that finding them in the new row shows they were copied.
    // The approval "A" is set for the opposite reason: it must not reach the copy.
    t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET MULTA = 5, JUROS_MORA = 1.5, NOSSO_NUMERO = '0042', CODIGO_BANCO = 341, "
           "CODIGO_EMPRESA_LOCAL = 2, SITUACAO_APROVACAO = 'A', DATA_BAIXA = NULL WHERE SEQUENCIAL_TITULO_PAGAR = 9000");
    parcelas::GeraParcelas(9000, Pedido(1));
    EXPECT_EQ(Novas("MULTA"), "5,00");
    EXPECT_EQ(Novas("JUROS_MORA"), "1,50");
    EXPECT_EQ(Novas("NOSSO_NUMERO"), "0042");
    EXPECT_EQ(Novas("CODIGO_BANCO"), "341,00");
    // Outside a forecast the local company is the title's own; the request leaves it at 0 and is
    // not consulted.
    EXPECT_EQ(Novas("CODIGO_EMPRESA_LOCAL"), "2,00");
    EXPECT_EQ(Novas("ORIGEM"), "M");
    EXPECT_EQ(Novas("DATA_EMISSAO"), "01/03/2024");
    EXPECT_EQ(Novas("SEQUENCIAL_NOTA_ENTRADA"), "500,00");
    EXPECT_EQ(Novas("USUARIO_CRIACAO"), usuario);
    // Not copied: the new title takes the table's default approval.
    EXPECT_EQ(Novas("SITUACAO_APROVACAO"), "N");

    // A forecast: origin "P" with its own local and emission, and no invoice rest.
    t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR NOT IN (9000, 9100)");
    parcelas::TPedidoParcelas p = Pedido(2);
    p.previsao = true;
    p.empresaLocal = 1;
    p.emissao = core::EncodeDate(2024, 3, 20);
    // Title 9000 still belongs to invoice 500, yet the last instalment stays at 250.00:
    // GeraParcelas does not look up the rest when the origin is "P".
    parcelas::GeraParcelas(9000, p);
    EXPECT_EQ(Novas("ORIGEM"), "P P");
    EXPECT_EQ(Novas("DATA_EMISSAO"), "20/03/2024 20/03/2024");
    EXPECT_EQ(Novas("CODIGO_EMPRESA_LOCAL"), "1,00 1,00");
    EXPECT_EQ(Novas("VALOR"), "250,00 250,00");
}

// Stops the series at different points and counts the titles afterwards. Each block removes what
// it added, so that the later counts can still be compared with antes.
TEST_F(GerarParcelas, UmaSerieInteiraOuNenhuma) {
    TituloBase("100-1", 100.00, false);
    const int antes = Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR");
    // Captures by reference and counts again at each call, for the blocks that must leave the
    // table as it was.
    auto nada = [&] { EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), antes); };
    {
        SCOPED_TRACE("número da terceira parcela já usado");
        // The series starts at "100-2", so two titles are already written when "100-4" is refused;
        // the count below shows that they were undone.
        Titulo(20, "NUMERO_TITULO = '100-4'");
        const parcelas::TResultadoParcelas r = parcelas::GeraParcelas(9000, Pedido(5));
        ASSERT_TRUE(r.recusa.has_value());
        EXPECT_EQ(r.recusa->mensagem,
                  "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!");
        // The first two passes had set a key; 0 shows that the result was cleared along with the
        // rows.
        EXPECT_EQ(r.ultimaChave, 0);
        // The one extra title is number 20, added by this block itself.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), antes + 1);
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 20");
    }
    struct Outro {
        const char* nome;
        std::string mudanca;
    };
    // The same number of another supplier, species or company does not stop the series.
    for (const Outro& o : {Outro{"outro fornecedor", "CODIGO_FORNECEDOR = 103"}, Outro{"outra espécie", "SEQUENCIAL_ESPECIE_TITULO = 11"},
                           Outro{"outra empresa", "CODIGO_EMPRESA = 2"}}) {
        SCOPED_TRACE(o.nome);
        Titulo(20, "NUMERO_TITULO = '100-2', " + o.mudanca);
        const parcelas::TResultadoParcelas r = parcelas::GeraParcelas(9000, Pedido(1));
        EXPECT_FALSE(r.recusa.has_value());
        EXPECT_EQ(r.geradas, 1);
        // Removes both title 20 and the new instalment, as either would hold "100-2" in the next
        // round.
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR NOT IN (9000, 9100)");
    }
    {
        SCOPED_TRACE("erro do banco na quinta parcela");
        // The fifth key the sequence will hand out is taken: its insert fails.
        const std::int64_t proxima = t.Scalar("SELECT KORVA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Integer() + 5;
        Titulo(static_cast<int>(proxima), "NUMERO_TITULO = 'OUTRO'");
        // Six are asked for, so four are written before the failure and one would still follow.
        // The error must reach the caller as an exception and not as a refusal.
        EXPECT_THROW(parcelas::GeraParcelas(9000, Pedido(6)), db::EDatabaseError);
        // Only the blocking title "OUTRO" is left; the four instalments written before the error
        // are gone.
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR"), antes + 1);
        t.Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = 'OUTRO'");
    }
    {
        SCOPED_TRACE("rateio que não confere");
        // The check always refuses. Its message has to come back unchanged, with no title written.
        const parcelas::TResultadoParcelas r = parcelas::GeraParcelas(
            9000, Pedido(3), [] { return std::optional<titulos::TRecusa>(titulos::TRecusa{"rateio", titulos::TTipoAviso::Erro, ""}); });
        ASSERT_TRUE(r.recusa.has_value());
        EXPECT_EQ(r.recusa->mensagem, "rateio");
        nada();
    }
    {
        SCOPED_TRACE("previsão sem local e sem emissão");
        parcelas::TPedidoParcelas p = Pedido(2);
        p.previsao = true;
        // With the emission given, only the local company is missing; the second half turns this
        // round, so each message is tied to its own check.
        p.emissao = core::EncodeDate(2024, 3, 20);
        // value_or turns an absent refusal into an empty message, so the comparison fails cleanly
        // instead of reading an empty optional.
        EXPECT_EQ(parcelas::GeraParcelas(9000, p).recusa.value_or(titulos::TRecusa{}).mensagem,
                  "É necessário informar a Empresa Local!  ");
        p.empresaLocal = 1;
        p.emissao = 0;
        EXPECT_EQ(parcelas::GeraParcelas(9000, p).recusa.value_or(titulos::TRecusa{}).mensagem,
                  "É necessário informar data de Emissão!  ");
        nada();
    }
    // A count of 0 returns before anything is read or written.
    EXPECT_EQ(parcelas::GeraParcelas(9000, Pedido(0)).geradas, 0);
    nada();
}

}  // namespace
