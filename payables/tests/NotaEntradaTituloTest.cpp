// The purchase invoices around a payable title: the invoices the tab lists and what each
// paid, an advance's balance from its six sources, the titles of one invoice in the due-date
// window, and the attachments of an invoice and of its titles; the tab in the editor with its
// windows and popup entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables/NotaEntradaTitulo.sql.h"
#include "payables/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "payables/tests/Titulos.h"
#include "platform/ui/Dialogs.h"

namespace {

using titulos_teste::Titulos;

// Runs the invoice statements against a small test database and compares their rows as text, then
// drives the windows and the title editor that show the same data. The helpers insert one kind of
// row each through the inherited t, and Linhas turns a statement's result into one string that the
// expectations spell out. The table-driven tests empty their tables, insert common rows, apply one
// case's change and then read, in that order. The editor tests queue the robot's answers before
// the click that needs them, because the windows are modal.
class NotaEntradaTitulo : public Titulos {
public:
    // The invoice number shown on screen is the key plus 7000, so key 500 reads as 7500 and the
    // two can't be mistaken for each other in an expectation. The entry date is the day after the
    // issue date, both in February 2024, so diaEmissao must stay at 28 or below.
    void Nota(int chave, double total, int diaEmissao = 5) {
        t.Insert("KORVA_MAT.NOTA_ENTRADA",
                 {{"SEQUENCIAL_NOTA_ENTRADA", chave}, {"CODIGO_EMPRESA", 1}, {"CODIGO_FORNECEDOR", 100},
                  {"NOTA_ENTRADA", chave + 7000}, {"ESPECIE", "NFE"}, {"SERIE", "1"},
                  {"DATA_ENTRADA", core::EncodeDate(2024, 2, diaEmissao + 1)},
                  {"DATA_EMISSAO", core::EncodeDate(2024, 2, diaEmissao)}, {"SEQUENCIAL_CATEGORIA_ENTRADA", 3},
                  {"VALOR_TOTAL", total}});
    }
    // Links a title to an invoice with the amount it paid. Neither side has to exist: the
    // attachments test names invoice 502 without inserting it. The supplier is fixed at 100, like
    // the one Nota writes.
    void Vencimento(int nota, int titulo, double pago) {
        t.Insert("KORVA_MAT.VENCIMENTOS_NOTA", {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"SEQUENCIAL_TITULO_PAGAR", titulo},
                                                {"CODIGO_FORNECEDOR", 100}, {"VALOR_PAGO", pago}});
    }
    // The year comes before the number here, the reverse of how the tab prints it: Ordem(500,
    // 2025, 7) is shown as 7/2025.
    void Ordem(int nota, int ano, int numero) {
        t.Insert("KORVA_MAT.ORDEM_COMPRA_ENTREGUE",
                 {{"SEQUENCIAL_NOTA_ENTRADA", nota}, {"ANO_ORDEM_COMPRA", ano}, {"NUMERO_ORDEM_COMPRA", numero}});
    }
    // Settlement `acerto` of cattle order 77 on 05/03/2024, advancing `adiantamento`, paid by
    // `titulo`, with the producer's invoice `nota`.
    void Acerto(int acerto, int titulo, int nota, double adiantamento) {
        // One number serves as the key in all three tables, so each call within a case needs its
        // own acerto. The payment form ties the settlement to the title and the last row ties it
        // to the invoice; the statements need both links to get from one to the other.
        t.Insert("KORVA_PEC.ACERTO", {{"ID_ACERTO", acerto}, {"ID_ORDEM_COMPRA_GADO", 77}, {"CODIGO_EMPRESA", 1},
                                      {"DATA", core::EncodeDate(2024, 3, 5)}, {"VALOR_ADIANTAMENTO", adiantamento}});
        t.Insert("KORVA_PEC.ACERTO_FORMA_PAGAMENTO",
                 {{"ID_ACERTO_FORMA_PAGAMENTO", acerto}, {"ID_ACERTO", acerto}, {"SEQUENCIAL_TITULO_PAGAR", titulo}});
        t.Insert("KORVA_PEC.ACERTO_NOTA_FISCAL",
                 {{"ID_ACERTO_NOTA_FISCAL", acerto}, {"ID_ACERTO", acerto}, {"SEQUENCIAL_NOTA_ENTRADA", nota}, {"TIPO", "F"}});
    }
    // The file's bytes are left out, so tests using these rows can check which attachment is
    // listed or opened, but not its content.
    void Anexo(int id, int titulo, const char* nome) {
        t.Insert("KORVA_FIN.TITULO_PAGAR_ANEXOS",
                 {{"ID_TITULO_PAGAR_ANEXOS", id}, {"SEQUENCIAL_TITULO_PAGAR", titulo}, {"DESCRICAO", "Boleto"},
                  {"NOME_ARQUIVO", nome}});
    }
    // The rows of a statement with one key bound, the columns named joined by "|", amounts with
    // two decimals (a decimal comma), rows by " / ".
    std::string Linhas(const std::vector<std::string>& sql, const char* parametro, std::int64_t chave,
                       std::vector<const char*> colunas) {
        // The statement is opened with a single parameter bound, so Linhas fits statements that
        // need just one key. A result without rows gives an empty string, which is what the cases
        // expecting "" rely on.
        auto q = NovaQuery(sql);
        q->ParamByName(parametro)->SetAsInteger(chave);
        q->Open();
        std::string s;
        for (q->First(); !q->Eof(); q->Next()) {
            // The separator depends on the text gathered so far and not on a row counter. With two
            // or more columns a row holds at least one "|", so even a row of empty values still
            // gets its separator.
            if (!s.empty()) s += " / ";
            for (size_t i = 0; i < colunas.size(); ++i) {
                db::Field* f = q->FieldByName(colunas[i]);
                if (i) s += "|";
                // Null is tested first, so a missing value shows as <nulo> and is not confused
                // with zero or an empty text. Amounts have no thousands separator here (1234,56),
                // unlike the DisplayText the windows are checked with (1.000,00).
                s += f->IsNull() ? "<nulo>"
                     : f->DataType() == db::FieldType::Float ? core::FormatFloat("0.00", f->AsFloat())
                                                             : f->AsString();
            }
        }
        return s;
    }
    // The five parts follow the column list: 7501|3 - COMPRA|400,00|250,00|<nulo> is invoice 7501,
    // its category, 400.00 paid by the title, 250.00 paid by advances and no purchase order.
    std::string Notas(int titulo) {
        return Linhas(NotaEntradaTitulo_sql::Q_NotaEntrada, "SEQUENCIAL_TITULO_PAGAR", titulo,
                      {"NOTA_ENTRADA", "DESC_CATEGORIA", "VALOR_PAGO", "ADIANTAMENTO", "ORDEM_COMPRA"});
    }
    // The last part is the first less the two between them: 1000,00|300,00|200,00|500,00 is an
    // advance of 1,000.00 with 300.00 compensated and 200.00 reimbursed.
    std::string Saldo(int titulo) {
        return Linhas(NotaEntradaTitulo_sql::Q_Total, "CHAVE", titulo,
                      {"VALOR_ADIANTAMENTO", "T_COMPENSADO", "T_RESARCIDO", "SALDO"});
    }
};

// Each case changes the same starting rows and states the whole list expected for title 1, so an
// invoice too many fails as surely as a missing one. The cases cover the three ways an invoice
// reaches the tab: the title's own key, a due-date row and a livestock settlement.
TEST_F(NotaEntradaTitulo, TheTabListsTheTitlesInvoicesWithWhatEachPaid) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* esperado;
    };
    // Title 1 (1,000.00) is keyed to invoice 500 (1,234.56, orders 7/2025 and 12/2024);
    // invoice 501's due-date rows name title 1 (400.00) and the advance title 2 (250.00).
    const std::vector<Caso> casos = {
        {"its own invoice, paid whole", [] {}, "7500|3 - COMPRA|1234,56|0,00|12/2024, 7/2025"},
        {"an advance's own invoice takes its value",
         [&] {
             // An UPDATE, because title 1 is already stored when the case runs. Only the advance
             // column changes, from 0,00 to the title's 1000,00; the paid column keeps the invoice
             // total of 1234,56. The row added for invoice 502 names title 3 and must not show.
             t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET ORIGEM = 'A' WHERE SEQUENCIAL_TITULO_PAGAR = 1");
             Vencimento(502, 3, 90.00);
         },
         "7500|3 - COMPRA|1234,56|1000,00|12/2024, 7/2025"},
        {"an invoice with due-date rows is shown through them only",
         [&] {
             // The row names title 3, yet it takes invoice 500 away from title 1: once an invoice
             // has due-date rows, the title's key alone no longer lists it. Title 1 has no row of
             // its own, so nothing is left.
             Vencimento(500, 3, 100.00);
         },
         ""},
        {"the due-date rows' paid part, and what advances paid of the invoice",
         [&] {
             Vencimento(501, 1, 400.00);
             Vencimento(501, 2, 250.00);
             // Invoice 502 has rows for titles 3 and 2 but none for title 1, so it is not listed.
             // The 60.00 that advance 2 paid there must not be added to the 250.00 it paid of
             // invoice 501.
             Vencimento(502, 3, 90.00);
             Vencimento(502, 2, 60.00);
         },
         "7500|3 - COMPRA|1234,56|0,00|12/2024, 7/2025 / 7501|3 - COMPRA|400,00|250,00|<nulo>"},
        {"a livestock settlement's payment form shows the settlement's invoices only",
         [&] {
             Vencimento(501, 1, 400.00);
             // Being the payment form of settlement 1 overrides both other links: invoice 500 by
             // key and invoice 501 by its 400.00 row disappear, and invoice 502 shows its full
             // 800.00. The order column then carries the cattle order and the settlement date.
             // Settlement 2 belongs to title 3, so its 50.00 is not counted.
             Acerto(1, 1, 502, 300.00);
             Acerto(2, 3, 501, 50.00);
         },
         "7502|3 - COMPRA|800,00|300,00|77 - 05/03/2024"},
        {"another title's settlement is not this title's",
         [&] {
             // The payment form names title 3, so title 1 keeps its ordinary list: invoice 500 by
             // key and invoice 501 by its row. The advance column of 501 is 0,00 because no
             // advance has a row there.
             Acerto(1, 3, 502, 300.00);
             Vencimento(501, 1, 400.00);
         },
         "7500|3 - COMPRA|1234,56|0,00|12/2024, 7/2025 / 7501|3 - COMPRA|400,00|0,00|<nulo>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // All cases run inside one test on one database, and they reuse the same keys. Without
        // emptying these tables the second case would meet the first one's rows. A case that
        // writes to a further table needs that table added here.
        for (const char* tabela : {"KORVA_FIN.TITULO_PAGAR", "KORVA_MAT.NOTA_ENTRADA", "KORVA_MAT.VENCIMENTOS_NOTA",
                                   "KORVA_MAT.ORDEM_COMPRA_ENTREGUE", "KORVA_PEC.ACERTO_NOTA_FISCAL",
                                   "KORVA_PEC.ACERTO_FORMA_PAGAMENTO", "KORVA_PEC.ACERTO"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        Titulo(1, "SEQUENCIAL_NOTA_ENTRADA = 500");
        Titulo(2, "ORIGEM = 'A'");
        // Title 3 shares invoice 500 with title 1, so a statement that forgot to filter by title
        // would bring the invoice twice.
        Titulo(3, "SEQUENCIAL_NOTA_ENTRADA = 500");
        Nota(500, 1234.56);
        Nota(501, 650.00, 6);
        Nota(502, 800.00, 7);
        // The orders go in with 7/2025 first, but the tab is expected to show 12/2024, 7/2025, so
        // the text does not simply follow the order of insertion.
        Ordem(500, 2025, 7);
        Ordem(500, 2024, 12);
        // Runs after the common rows because some cases update title 1, and before the read
        // because the case is what the expected text describes.
        c.prepara();
        EXPECT_EQ(Notas(1), c.esperado);
    }
}

// Title 1 is read after each change, and the expected text holds the complete result. An empty
// text means that no source produced a row, which differs from a balance of zero such as
// 1000,00|1000,00|0,00|0,00.
TEST_F(NotaEntradaTitulo, AnAdvancesBalanceCountsEachSourceOnlyWhereItMay) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        const char* esperado;
    };
    // Title 1: an advance of 1,000.00 of supplier 100 and company 1, with an allocation line
    // of commitment 5 and supplier advance 1 of 1,000.00.
    auto reembolso = [&] {
        // Value and received amount differ on purpose: the reimbursed column expects 200,00, so it
        // is what was received that counts and not the receivable's 250.00.
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 70}, {"VALOR", 250.00}, {"VALOR_RECEBIDO", 200.00}});
        t.Insert("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", {{"ID_ADIANTAMENTO_FORNECEDOR", 1}, {"SEQUENCIAL_TITULO_RECEBER", 70}});
    };
    auto titulo = [&](const std::string& s) {
        t.Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET " + s + " WHERE SEQUENCIAL_TITULO_PAGAR = 1");
    };
    // The type decides whether the occurrence counts. Company 1's parameter is 44, so 44
    // compensates title 1, while 45 is company 2's and must add nothing.
    auto ocorrencia = [&](int id, int tipo) {
        t.Insert("KORVA_FIN.HISTORICO_OCORRENCIA",
                 {{"ID_HISTORICO_OCORRENCIA", id}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"ID_OCORRENCIA_PAGAR", tipo}});
    };
    // The lambdas are only stored here and run in the loop below, once the common rows exist. Most
    // cases that expect nothing also add a due-date row or a reimbursement, so there is an amount
    // the condition has to keep out.
    const std::vector<Caso> casos = {
        {"300.00 by due dates and 200.00 reimbursed", [&] { Vencimento(501, 1, 300.00); reembolso(); },
         "1000,00|300,00|200,00|500,00"},
        {"the advance alone", [] {}, "1000,00|0,00|0,00|1000,00"},
        {"its own invoice compensates up to the advance", [&] { titulo("SEQUENCIAL_NOTA_ENTRADA = 500"); },
         "1000,00|1000,00|0,00|0,00"},
        {"its own invoice below the advance", [&] { titulo("SEQUENCIAL_NOTA_ENTRADA = 502"); },
         "1000,00|800,00|0,00|200,00"},
        {"its own invoice does not count beside due-date rows",
         [&] { titulo("SEQUENCIAL_NOTA_ENTRADA = 500"); Vencimento(501, 1, 300.00); }, "1000,00|300,00|0,00|700,00"},
        {"the company's advance occurrence compensates what due dates left",
         [&] { Vencimento(501, 1, 300.00); ocorrencia(1, 44); ocorrencia(2, 45); }, "1000,00|1000,00|0,00|0,00"},
        {"the occurrence asks for any allocation line",
         [&] { t.Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET CODIGO_EMPENHO = 99 WHERE SEQUENCIAL_TITULO_PAGAR = 1"); ocorrencia(1, 44);
               // Commitment 99 does not exist, which drops the due-date source but not the
               // occurrence. The 300.00 still lowers what the occurrence compensates: 1,000.00
               // less 300.00 gives 700,00, leaving a balance of 300,00.
               Vencimento(501, 1, 300.00); },
         "1000,00|700,00|0,00|300,00"},
        {"a reimbursement alone leaves the advance-alone row out", [&] { reembolso(); }, "1000,00|0,00|200,00|800,00"},
        {"a smaller supplier advance reimbursed is its own row",
         [&] {
             // With 900.00 here against the title's 1,000.00, the result shows where the
             // reimbursement row takes its value: 900,00 less 200,00 leaves 700,00, all figured on
             // the supplier advance.
             t.Exec("UPDATE KORVA_FIN.ADIANTAMENTO_FORNECEDOR SET VALOR_ADIANTAMENTO = 900 WHERE ID_ADIANTAMENTO_FORNECEDOR = 1");
             reembolso();
         },
         "900,00|0,00|200,00|700,00"},
        {"settlements with the advance count whatever the title",
         [&] {
             titulo("ORIGEM = 'D'");
             // The two payments mirror each other. In the first, title 1 is the advance that paid
             // title 2, and its 150.00 counts; in the second, title 1 is the one being paid by
             // advance 2, and its 70.00 must not.
             t.Insert("KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO", {{"ID_PAGAMENTO_TIT_ADIANT", 1}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                                                    {"SEQUENCIAL_TITULO_ADIANTAMENTO", 1}, {"VALOR_PAGO", 150.00}});
             t.Insert("KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO", {{"ID_PAGAMENTO_TIT_ADIANT", 2}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                                                    {"SEQUENCIAL_TITULO_ADIANTAMENTO", 2}, {"VALOR_PAGO", 70.00}});
             // With origin D the due-date source no longer applies, so this 300.00 stays out and
             // the balance is 1,000.00 less 150.00, or 850,00.
             Vencimento(501, 1, 300.00);
         },
         "1000,00|150,00|0,00|850,00"},
        {"not an advance", [&] { titulo("ORIGEM = 'D'"); Vencimento(501, 1, 300.00); }, ""},
        {"a refused advance", [&] { titulo("SITUACAO_APROVACAO = 'R'"); Vencimento(501, 1, 300.00); }, ""},
        {"an unknown supplier", [&] { titulo("CODIGO_FORNECEDOR = 999"); Vencimento(501, 1, 300.00); }, ""},
        {"an unknown company", [&] { titulo("CODIGO_EMPRESA = 9"); Vencimento(501, 1, 300.00); }, ""},
        {"an allocation of an unknown commitment",
         [&] { t.Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET CODIGO_EMPENHO = 99 WHERE SEQUENCIAL_TITULO_PAGAR = 1"); reembolso(); }, ""},
        {"no allocation line, not even for the occurrence",
         [&] { t.Exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 1"); ocorrencia(1, 44); },
         ""},
        {"a trip's advance",
         [&] { t.Insert("KORVA_VEN.ADIANTAMENTO_VIAGEM", {{"ID_ADIANTAMENTO_VIAGEM", 1}, {"ID_ADIANTAMENTO_FORNECEDOR", 1}});
               // The trip is tied to supplier advance 1, which is title 1's, and that removes the
               // title's rows altogether even with 300.00 paid by due dates.
               Vencimento(501, 1, 300.00); },
         ""},
        {"another title's trip advance is not this one's",
         [&] { t.Insert("KORVA_FIN.ADIANTAMENTO_FORNECEDOR", {{"ID_ADIANTAMENTO_FORNECEDOR", 2}, {"SEQUENCIAL_TITULO_PAGAR", 2},
                                                             {"VALOR_ADIANTAMENTO", 10.00}});
               // The trip is tied to supplier advance 2, which belongs to title 2. If the
               // exclusion looked for just any trip, title 1 would vanish here instead of keeping
               // its full 1000,00.
               t.Insert("KORVA_VEN.ADIANTAMENTO_VIAGEM", {{"ID_ADIANTAMENTO_VIAGEM", 1}, {"ID_ADIANTAMENTO_FORNECEDOR", 2}}); },
         "1000,00|0,00|0,00|1000,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Company parameters, commitments and allocation lines are emptied too, as the cases
        // change or remove some of them and the lines below insert them again with the same keys.
        for (const char* tabela : {"KORVA_FIN.TITULO_PAGAR", "KORVA_MAT.NOTA_ENTRADA", "KORVA_MAT.VENCIMENTOS_NOTA",
                                   "KORVA_FIN.CUSTO_TITULO_PAGAR", "KORVA_GER.EMPENHO", "KORVA_FIN.ADIANTAMENTO_FORNECEDOR",
                                   "KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", "KORVA_FIN.TITULO_RECEBER",
                                   "KORVA_FIN.HISTORICO_OCORRENCIA", "KORVA_FIN.PARAMETROS", "KORVA_VEN.ADIANTAMENTO_VIAGEM",
                                   "KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO"})
            t.Exec(std::string("DELETE FROM ") + tabela);
        Titulo(1, "ORIGEM = 'A'");
        // The totals lie on both sides of the 1,000.00 advance. Keyed to invoice 500, the
        // compensation stops at the advance, 1000,00; keyed to invoice 502, it is that invoice's
        // 800,00 and 200,00 remains.
        Nota(500, 1234.56);
        Nota(501, 650.00);
        Nota(502, 800.00);
        // Other titles' rows, which no source of title 1 may count: advance 2 (500.00, keyed to
        // invoice 502) with a due-date row, a reimbursement and the advance occurrence; advance 3
        // (400.00) alone.
        Titulo(2, "ORIGEM = 'A', VALOR = 500, SEQUENCIAL_NOTA_ENTRADA = 502");
        Titulo(3, "ORIGEM = 'A', VALOR = 400");
        // This row is on the same invoice 501 that the cases use for title 1. A sum made by
        // invoice instead of by title would give 400,00 where 300,00 is expected.
        Vencimento(501, 2, 100.00);
        t.Insert("KORVA_FIN.ADIANTAMENTO_FORNECEDOR",
                 {{"ID_ADIANTAMENTO_FORNECEDOR", 3}, {"SEQUENCIAL_TITULO_PAGAR", 2}, {"VALOR_ADIANTAMENTO", 500.00}});
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 71}, {"VALOR", 90.00}, {"VALOR_RECEBIDO", 40.00}});
        t.Insert("KORVA_FIN.ADIANTAMENTO_RESARCIMENTO", {{"ID_ADIANTAMENTO_FORNECEDOR", 3}, {"SEQUENCIAL_TITULO_RECEBER", 71}});
        t.Insert("KORVA_FIN.HISTORICO_OCORRENCIA",
                 {{"ID_HISTORICO_OCORRENCIA", 9}, {"SEQUENCIAL_TITULO_PAGAR", 2}, {"ID_OCORRENCIA_PAGAR", 44}});
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR",
                 {{"ID_CUSTO_TITULO_PAGAR", 3}, {"SEQUENCIAL_TITULO_PAGAR", 3}, {"CODIGO_EMPENHO", 5}, {"VALOR", 400.00}});
        // Commitment 5 is the only one stored, which is what makes 99 unknown in the cases that
        // move the allocation line to it.
        t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 5}, {"DESCRICAO", "ADIANTAMENTOS"}});
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR",
                 {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"CODIGO_EMPENHO", 5}, {"VALOR", 1000.00}});
        t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR",
                 {{"ID_CUSTO_TITULO_PAGAR", 2}, {"SEQUENCIAL_TITULO_PAGAR", 2}, {"CODIGO_EMPENHO", 5}, {"VALOR", 1000.00}});
        t.Insert("KORVA_FIN.ADIANTAMENTO_FORNECEDOR",
                 {{"ID_ADIANTAMENTO_FORNECEDOR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"VALOR_ADIANTAMENTO", 1000.00}});
        // Each company names its own occurrence type. Title 1 is of company 1, so with 300.00
        // already paid by due dates occurrence 44 compensates the other 700.00 and the balance
        // reaches zero.
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"OCORRENCIA_ADIANTAMENTO", 44}});
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 2}, {"OCORRENCIA_ADIANTAMENTO", 45}});
        c.prepara();
        EXPECT_EQ(Saldo(1), c.esperado);
    }
}

// Unlike the invoice tab and the attachments, this list adds both links together: title 1 comes by
// its key although invoice 500 has due-date rows. A title linked both ways must still give one
// row.
TEST_F(NotaEntradaTitulo, TheDueDateWindowListsEachTitleOfTheInvoiceOnce) {
    Nota(500, 3000.00);
    Nota(501, 500.00);
    // 1 keyed to the invoice; 2 keyed to it and in its due-date rows; 3 in its rows only; 4 keyed
    // to it but listed by another invoice; 5 another invoice's.
    Titulo(1, "SEQUENCIAL_NOTA_ENTRADA = 500, DATA_VENCIMENTO = TO_DATE('10/04/2024', 'DD/MM/YYYY'), ORIGEM = 'M'");
    Titulo(2, "SEQUENCIAL_NOTA_ENTRADA = 500, DATA_VENCIMENTO = TO_DATE('10/05/2024', 'DD/MM/YYYY'), ORIGEM = 'A'");
    Titulo(3, "DATA_EMISSAO = TO_DATE('20/02/2024', 'DD/MM/YYYY'), ORIGEM = 'P', SEQUENCIAL_ESPECIE_TITULO = 11");
    Titulo(4, "SEQUENCIAL_NOTA_ENTRADA = 500");
    Titulo(5, "SEQUENCIAL_NOTA_ENTRADA = 501");
    Vencimento(500, 2, 1000.00);
    Vencimento(500, 3, 1000.00);
    // Title 4's key says 500, but its due-date row says 501, and the row wins: it is missing from
    // the list of 500 and is one of the two counted for 501.
    Vencimento(501, 4, 500.00);
    // A partial payment separates the three amounts: of title 1's 1,000.00, 400.00 is settled and
    // 600.00 stays open. The other titles have no payment, so their open amount equals their
    // value.
    t.Insert("KORVA_FIN.PAGAMENTO_TITULO", {{"ID_PAGAMENTO_TITULO", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1},
                                            {"DATA_PAGAMENTO", core::EncodeDate(2024, 3, 5)}, {"VALOR", 400.00}});
    EXPECT_EQ(Linhas(NotaEntradaTitulo_sql::Q_VencimentosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", 500,
                     {"ORIGEM", "SEQUENCIAL_TITULO_PAGAR", "CODIGO_ESPECIE", "NUMERO_TITULO", "VALOR", "VALOR_ABERTO",
                      "VALOR_LIQUIDADO"}),
              "Previsões|3|TIT|T3|1000,00|1000,00|0,00 / Notas de Entradas|1|DUP|T1|1000,00|600,00|400,00 / "
              "Adiantamentos|2|DUP|T2|1000,00|1000,00|0,00");

    // The window opens its rows for the invoice it was given.
    auto* janela = TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Exemplo(ui::Application);
    // The key must be set before FormShow, which opens the query with it. The two rows for invoice
    // 501 are title 5, linked by key, and title 4, linked by its due-date row.
    janela->pb_Sequencial_Nota_Entrada = 501;
    janela->FormShow(janela);
    EXPECT_EQ(janela->Q_VencimentosNotaEntrada->RecordCount(), 2);
    EXPECT_EQ(janela->Q_VencimentosNotaEntrada->FieldByName("VALOR")->DisplayText(), "1.000,00");
    ui::Free(janela);
}

TEST_F(NotaEntradaTitulo, AnInvoicesAttachmentsAreItsOwnAndItsTitles) {
    Nota(500, 1000.00);
    Nota(501, 500.00);
    Titulo(1, "SEQUENCIAL_NOTA_ENTRADA = 500");
    Titulo(2);
    Titulo(3);
    Titulo(4, "SEQUENCIAL_NOTA_ENTRADA = 501");
    t.Insert("KORVA_MAT.NOTA_ENTRADA_ANEXOS", {{"ID_NOTA_ENTRADA_ANEXOS", 8}, {"SEQUENCIAL_NOTA_ENTRADA", 500},
                                               {"DESCRICAO", "DANFE"}, {"NOME_ARQUIVO", "danfe.pdf"}});
    Anexo(11, 1, "boleto1.pdf");
    Anexo(12, 2, "boleto2.pdf");
    Anexo(13, 3, "boleto3.pdf");
    Anexo(14, 4, "boleto4.pdf");
    // Another invoice's due-date row and another title's settlement change nothing here.
    Vencimento(502, 3, 10.00);
    Acerto(3, 2, 503, 0);
    // Each row reads as its kind (N for the invoice's own file, T for a title's), where it comes
    // from and the attachment's number. Numbers 8 and 11 to 14 are all different, so a row taken
    // from the wrong table stands out.
    auto anexos = [&](int nota) {
        return Linhas(NotaEntradaTitulo_sql::Q_AnexosNotaEntrada, "SEQUENCIAL_NOTA_ENTRADA", nota,
                      {"TIPO", "ORIGEM", "ID_ANEXO"});
    };
    EXPECT_EQ(anexos(500), "N|Nota Entrada|8 / T|Título - T1|11");
    EXPECT_EQ(anexos(501), "T|Título - T4|14");
    // With due-date rows the invoice's titles are those the rows list.
    Vencimento(500, 2, 400.00);
    // Title 1 still holds the key to invoice 500, but its attachment 11 is gone: one due-date row
    // is enough to make the rows decide, and they name title 2.
    EXPECT_EQ(anexos(500), "N|Nota Entrada|8 / T|Título - T2|12");
    // A title paid through a livestock settlement shows through the settlement.
    Acerto(1, 4, 500, 0);
    // Title 4 is keyed to invoice 501, yet it now shows under 500, the settlement's invoice, and
    // under 501 no more, as the next check confirms.
    EXPECT_EQ(anexos(500), "N|Nota Entrada|8 / T|Título - T2|12 / T|Título - T4|14");
    EXPECT_EQ(anexos(501), "");
    t.Exec("DELETE FROM KORVA_PEC.ACERTO_NOTA_FISCAL");
    Acerto(2, 3, 502, 0);
    // The settlement's invoice link was deleted, but title 4's payment form remains, and that
    // alone keeps the title from returning to 501 by its key. Settlement 2, of title 3 and invoice
    // 502, makes sure the link table is not simply empty.
    EXPECT_EQ(anexos(501), "");

    // The viewer opens the invoice's own file from the invoice's table, a title's from the title's.
    auto* v = new TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(ui::Application);
    // AbreNota reports whether the invoice has something to show: true for 500, false for 501
    // further down. The clicks below need a current row, so the test stops here if it fails.
    ASSERT_TRUE(v->AbreNota(500));
    ui::GridColumn* arquivo = v->cxGridAnexosDBTV->ColumnByField("NOME_ARQUIVO");
    v->cxGridAnexosDBTVCellClick(v->cxGridAnexosDBTV, arquivo);
    ASSERT_EQ(robot.ShellCalls().size(), 1u);
    EXPECT_NE(robot.ShellCalls().back().target.find("danfe"), std::string::npos);
    // The first row is the invoice's own file; this moves to title 2's. Both clicks go through the
    // same handler, which must pick the table from the current row.
    v->Q_AnexosNotaEntrada->Next();
    v->cxGridAnexosDBTVCellClick(v->cxGridAnexosDBTV, arquivo);
    ASSERT_EQ(robot.ShellCalls().size(), 2u);
    EXPECT_NE(robot.ShellCalls().back().target.find("boleto2"), std::string::npos);
    EXPECT_FALSE(v->AbreNota(501));
    ui::Free(v);
}

// The editor is reached as a user reaches it, from the list through B_AlteraClick. First comes
// title 1, an advance, with the compensation panel; then title 3, linked to nothing, with the
// plain tab.
TEST_F(NotaEntradaTitulo, TheEditorShowsAnAdvancesCompensationAndOpensTheInvoicesWindows) {
    Nota(500, 1234.56);
    Nota(501, 650.00);
    Titulo(1, "ORIGEM = 'A'");
    Titulo(2, "SEQUENCIAL_NOTA_ENTRADA = 501");
    Vencimento(501, 1, 300.00);
    t.Insert("KORVA_GER.EMPENHO", {{"CODIGO_EMPENHO", 5}, {"DESCRICAO", "ADIANTAMENTOS"}});
    t.Insert("KORVA_FIN.CUSTO_TITULO_PAGAR",
             {{"ID_CUSTO_TITULO_PAGAR", 1}, {"SEQUENCIAL_TITULO_PAGAR", 1}, {"CODIGO_EMPENHO", 5}, {"VALOR", 1000.00}});
    t.Insert("KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO",
             {{"ID_PAGAMENTO_TIT_ADIANT", 1}, {"SEQUENCIAL_TITULO_PAGAR", 2}, {"SEQUENCIAL_TITULO_ADIANTAMENTO", 1},
              {"CODIGO_FORNECEDOR", 100}, {"VALOR_PAGO", 150.00}});
    Lista().AbreTitulos(1, 0);
    // The checks live in a callback that would be skipped without a sound if the editor never
    // opened. The flag, tested after the click, turns that into a failure.
    bool mostrou = false;
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        mostrou = true;
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        EXPECT_EQ(d.TabSheet6->Caption(), "Compensação");
        EXPECT_TRUE(d.pnlCompensacao->Visible());
        EXPECT_TRUE(d.gbTipoBaixa->Visible());
        EXPECT_EQ(d.lblValorTituloAdiantamentoValor->Caption(), "1.000,00");
        // Two sources add up: 300.00 from the due-date row of invoice 501 and 150.00 from title 2
        // being paid with this advance. The balance is then 1,000.00 less 450.00, or 550,00.
        EXPECT_EQ(d.lblCompensadoValor->Caption(), "450,00");
        EXPECT_EQ(d.lblRessarcidoValor->Caption(), "0,00");
        EXPECT_EQ(d.lblSaldoValor->Caption(), "550,00");
        ASSERT_EQ(d.Q_TipoBaixa->RecordCount(), 1);
        EXPECT_EQ(d.Q_TipoBaixa->FieldByName("NUMERO_TITULO")->AsString(), "T2");
        EXPECT_EQ(d.Q_TipoBaixa->FieldByName("RAZAO_SOCIAL")->AsString(), "CARNES SUL LTDA");
        ASSERT_EQ(d.Q_NotaEntrada->RecordCount(), 1);
        EXPECT_EQ(d.Q_NotaEntrada->FieldByName("VALOR_PAGO")->DisplayText(), "300,00");
        // The button depends on an invoice being listed, not on it having attachments; that is
        // found out on the click, which gives the warning below.
        EXPECT_TRUE(d.B_AnexosNotaEntrada->Enabled());
        // The popup entry opens the invoice's due dates: titles 1 (through its row) and 2.
        int vencimentos = -1;
        robot.OnModal("TF_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](ui::Form& w) {
            vencimentos = static_cast<TF_Titulo_Pagar_Vencimentos_Notas_Entrada&>(w).Q_VencimentosNotaEntrada->RecordCount();
            w.Close();
        });
        d.Vencimentos1->Click();
        EXPECT_EQ(vencimentos, 2);
        // An invoice without attachments gives the warning and no window.
        robot.ExpectMessage(ui::mtWarning, "ATENÇÃO! A Nota Fiscal selecionada não possue anexos.");
        d.B_AnexosNotaEntradaClick(d.B_AnexosNotaEntrada);
        EXPECT_EQ(robot.PendingExpectations(), 0);
        // The tabs' popup entries press their buttons only while these are enabled.
        d.b_del_ocorrencia->SetEnabled(false);
        // The button is disabled just before, so the entry must do nothing, and no question is
        // queued for this click.
        d.ExcluiOcorrencia->Click();
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_TRUE(mostrou);

    // A title of no invoice: the tab's grid is empty and its buttons do nothing.
    lista.reset();
    Titulo(3);
    Lista().AbreTitulos(3, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        EXPECT_EQ(d.TabSheet6->Caption(), "Nota Entrada");
        EXPECT_FALSE(d.pnlCompensacao->Visible());
        EXPECT_TRUE(d.Q_NotaEntrada->IsEmpty());
        EXPECT_FALSE(d.B_AnexosNotaEntrada->Enabled());
        // The handlers are called directly, which gets round the disabled button, so they must
        // cope with an empty invoice list themselves. No message or window is expected from
        // either.
        d.SpeedButton6Click(d.SpeedButton6);
        d.B_AnexosNotaEntradaClick(d.B_AnexosNotaEntrada);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
}

// The links are checked in the database and not only on screen, because unlinking acts on the
// tables as soon as the question is confirmed, whatever is later answered about saving the title.
TEST_F(NotaEntradaTitulo, MovingTheOriginPastAdvanceUnlinksTheInvoicesOnceConfirmed) {
    Nota(500, 1234.56);
    Nota(501, 650.00);
    Titulo(1, "ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 500");
    Titulo(2, "SEQUENCIAL_NOTA_ENTRADA = 501");
    Vencimento(501, 1, 300.00);
    Vencimento(501, 2, 350.00);
    // Four figures in one text: title 1's invoice key, its due-date rows, the due-date rows of all
    // titles, and title 2's key, with 0 standing for no key. 500/1/2/501 is the start; 0/0/1/501
    // shows title 1 unlinked and title 2 untouched.
    const std::string vinculos = "SELECT (SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, 0) FROM KORVA_FIN.TITULO_PAGAR "
                                 "WHERE SEQUENCIAL_TITULO_PAGAR = 1) || '/' || (SELECT COUNT(*) FROM "
                                 "KORVA_MAT.VENCIMENTOS_NOTA WHERE SEQUENCIAL_TITULO_PAGAR = 1) || '/' || (SELECT "
                                 "COUNT(*) FROM KORVA_MAT.VENCIMENTOS_NOTA) || '/' || (SELECT NVL(SEQUENCIAL_NOTA_ENTRADA, 0) FROM "
                                 "KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 2) FROM DUAL";
    Lista().AbreTitulos(1, 0);
    robot.OnModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *lista->F_Titulo_Pagar_Detalhe;
        // Follows the steps of a user's choice: entering the group, the field taking the new
        // value, the click. The click handler has to find the new origin already in the field, and
        // a refusal must bring back the earlier one.
        auto escolhe = [&](const char* origem) {
            d.RG_OrigemEnter(d.RG_Origem);
            Campo("ORIGEM")->SetAsString(origem);
            d.RG_OrigemClick(d.RG_Origem);
        };
        // Both kinds of link are present: invoice 500 by the title's key and invoice 501 by its
        // due-date row, so the unlinking has to clear two tables.
        ASSERT_EQ(d.Q_NotaEntrada->RecordCount(), 2);
        // Contract and advance keep the invoices without asking.
        escolhe("T");
        EXPECT_EQ(robot.PendingExpectations(), 0);
        // Sets the field without the group's handlers, which puts the origin back to M for the
        // next step without raising a question.
        Campo("ORIGEM")->SetAsString("M");
        // No: the group goes back to where it was and nothing is unlinked.
        robot.ExpectMessage(ui::mtWarning, "As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?",
                            ui::mrNo);
        escolhe("P");
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(Campo("ORIGEM")->AsString(), "M");
        EXPECT_EQ(Texto(vinculos), "500/1/2/501");
        // Yes: the title's invoice key and its due-date rows go at once; the other title's stay.
        robot.ExpectMessage(ui::mtWarning, "As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?",
                            ui::mrYes);
        escolhe("D");
        EXPECT_EQ(robot.PendingExpectations(), 0);
        EXPECT_EQ(Texto(vinculos), "0/0/1/501");
        EXPECT_TRUE(d.Q_NotaEntrada->IsEmpty());
        // With nothing linked there is nothing to ask.
        escolhe("P");
        EXPECT_EQ(robot.PendingExpectations(), 0);
        robot.ExpectMessage(ui::mtConfirmation, "Dados alterados. Deseja gravar o registro?", ui::mrNo);
        robot.Click(*d.B_Sair);
    });
    lista->B_AlteraClick(nullptr);
    // Leaving without saving does not bring the links back.
    EXPECT_EQ(Texto(vinculos), "0/0/1/501");
}

}  // namespace
