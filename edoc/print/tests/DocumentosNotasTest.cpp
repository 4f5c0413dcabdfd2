// The papers of "Documentos": the trade-bill text a layout reads, the credit voucher and
// the overdue stubs, on the fixture database.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "edoc/print/DocumentosNotas.h"
#include "edoc/print/U_eDocDocumentos.sql.h"
#include "platform/core/DateTime.h"
#include "platform/core/FileWrite.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"

namespace {

namespace imp = edoc::impressao;

// Joins query lines with line breaks and adds none at the end, giving one string to compare with
// the text the code under test returns. Lines "a" and "b" become "a\nb".
std::string Texto(const std::vector<std::string>& linhas) {
    std::string t;
    for (const std::string& l : linhas) t += (t.empty() ? "" : "\n") + l;
    return t;
}

// Turns a report into plain text by running pdftotext, which must be installed on the test
// machine. If it cannot run, the result is empty and the callers' searches for expected words
// fail. The temporary folder lives until the function returns, so the file is there while the tool
// reads it.
std::string TextoDoPdf(const std::string& pdf) {
    testing_files::TempDir tmp;
    const std::filesystem::path arquivo = tmp / "documento.pdf";
    core::WriteWholeFile(arquivo.string(), pdf);
    std::string texto;
    if (FILE* p = ::popen(("pdftotext -layout " + arquivo.string() + " -").c_str(), "r")) {
        char b[4096];
        // Reads in blocks until fread gives zero; append takes the length because the buffer has
        // no terminating null.
        for (size_t n; (n = std::fread(b, 1, sizeof b, p)) > 0;) texto.append(b, n);
        ::pclose(p);
    }
    return texto;
}

// Supplies the rows the tests share: company 1, customer 9 and load list 10. GoogleTest builds a
// new fixture object for each test, so SetUp runs again every time and the tests add only what
// they examine.
class Documentos : public ::testing::Test {
protected:
    testing_db::TestDatabase t;

    void SetUp() override {
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1}, {"RAZAO_SOCIAL", "FRIGORIFICO SUL"}, {"RAMO_ATIVIDADE", "FRIG"}});
        // Entity 50 matters later: a representative with the same entity is the customer itself.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 9}, {"ID_ENTIDADE", 50}, {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                       {"CGC", "11.222.333/0001-81"}, {"CIDADE", "Dourados"}, {"UF", "MS"}});
        t.Insert("KORVA_VEN.ROMANEIO", {{"SEQUENCIAL_ROMANEIO", 10}, {"CODIGO_EMPRESA", 1}, {"PLACA_VEICULO", "ABC1D23"}});
    }
    // An invoice of load list 10 with its NF-e and order.
    void Nota(int id, double total, double diasAtras = 1, const char* situacao = "A", const char* origem = "A") {
        // One id serves as key and number of the NF-e, the order and the outgoing invoice, so a
        // test can name a note by a single figure. The status is stored only in this row, the
        // origin only in NOTA_SAIDA.
        t.Insert("KORVA_NFE.NOTA_FISCAL", {{"ID_NOTA_FISCAL", id},
                                           {"SITUACAO", situacao},
                                           {"CODIGO_EMPRESA", 1},
                                           {"NUMERO_DOCUMENTO", id},
                                           {"SERIE", "1"},
                                           {"CHAVE_ACESSO", "5026121234567800019555001" + std::to_string(id)}});
        t.Insert("KORVA_VEN.PEDIDO", {{"SEQUENCIAL_PEDIDO", id}, {"CODIGO_CLIENTE", 9}, {"SEQUENCIAL_ROMANEIO", 10}});
        // Ties the order, the load list and the NF-e together. Both dates are whole days counted
        // back from today, so the age of a note does not depend on when the test runs.
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", id},
                                          {"NOTA_SAIDA", id},
                                          {"SERIE", "1"},
                                          {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 9},
                                          {"SEQUENCIAL_ROMANEIO", 10},
                                          {"SEQUENCIAL_PEDIDO", id},
                                          {"ID_NOTA_FISCAL", id},
                                          {"ORIGEM", origem},
                                          {"VALOR_TOTAL", total},
                                          {"DATA_EMISSAO", core::Date() - diasAtras},
                                          {"DATA_SAIDA", core::Date() - diasAtras}});
    }
};

// The trade-bill text follows the company's branch and the first invoice's load list.
TEST_F(Documentos, TradeBillTextByBranchAndLoadList) {
    namespace sql = U_eDocDocumentos_sql;
    Nota(501, 1506.37);
    // Only commission type 7 gets a row; the case with type 3 works without one.
    t.Insert("KORVA_FIN.TIPO_COMISSAO", {{"ID_TIPO_COMISSAO", 7}, {"COMPOSICAO", "R"}});
    struct Caso {
        const char* nome;
        const char* ramo;
        int representanteDoCliente;  // the order's representative is the customer's entity (1)
        const char* distribuir;
        int tipoComissao;
        std::string esperado;
    };
    // The order shows which rule wins. The first case also meets the conditions for the per-note
    // text, yet the branch decides. The second and the last differ in the representative's entity,
    // and that alone changes the text. The last case writes the branch in lower case and still
    // expects the text of the FRIG group, so the comparison must ignore case.
    const std::vector<Caso> casos = {
        {"another branch", "VARE", 1, "C", 3, Texto(sql::Q_Impressao_Duplicata)},
        {"the customer is its representative", "FRIG", 1, "N", 7, Texto(sql::Q_Duplicata_Marchant)},
        {"a distributed load list", "SOAP", 0, "C", 7, Texto(sql::Q_Duplicata_Marchant)},
        {"a representative of commission 3", "FRIG", 0, "N", 3, Texto(sql::Q_DuplicataSemTitulo)},
        {"every title otherwise", "frig", 0, "N", 7, Texto(sql::Q_Impressao_Duplicata_MetodoC)},
    };
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 7}, {"NUMERO", 501}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Representative 4 is inserted anew on every pass, so the previous case's row has to go
        // first.
        t.Exec("DELETE FROM KORVA_FIN.REPRESENTANTE");
        // Entity 50 makes the customer its own representative; 51 is somebody else.
        t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 4},
                                             {"ID_ENTIDADE", c.representanteDoCliente ? 50 : 51},
                                             {"ID_TIPO_COMISSAO", c.tipoComissao}});
        // No condition is needed, as this test has a single order; the same holds for the load
        // list below.
        t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 4");
        t.Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = '") + c.distribuir + "'");
        auto q = NovaQuery(sql::Q_Documentos_Financeiros);
        q->Open();
        // An assertion that stops the test, because the next call reads the current row of this
        // query.
        ASSERT_FALSE(q->IsEmpty());
        // The branch comes from the case and not from the company row, which stays "FRIG"
        // throughout.
        EXPECT_EQ(imp::SqlImpressaoDuplicata(*q, c.ramo), c.esperado);
    }
}

// Each trade-bill text reads the invoices of key list 8 as a layout would.
TEST_F(Documentos, EveryTradeBillTextReadsKeyListEight) {
    namespace sql = U_eDocDocumentos_sql;
    Nota(501, 1506.37);
    // Two species let the first text be told from the second: only title 71 has the trade-bill
    // species "CA", so one row is expected there and two when every title counts.
    t.InsertRows("KORVA_FIN.ESPECIE_COBRANCA", {{{"ID_ESPECIE_COBRANCA", 1}, {"TIPO", "CA"}, {"IMPRESSAO_VENCIMENTO_FAT", "O"}},
                                               {{"ID_ESPECIE_COBRANCA", 2}, {"TIPO", "CO"}}});
    // The two due dates lie two days apart, so the value read shows which column the query took.
    const double vencimento = core::EncodeDate(2026, 12, 30), original = core::EncodeDate(2026, 12, 28);
    // Titles 71 and 72 split the invoice: 753.19 and 753.18 add up to its 1506.37.
    for (int i = 0; i < 2; ++i) {
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 71 + i},
                                              {"NUMERO_TITULO", "501/" + std::to_string(i + 1)},
                                              {"ID_ESPECIE_COBRANCA", 1 + i},
                                              {"CODIGO_CLIENTE", 9},
                                              {"VALOR", i == 0 ? 753.19 : 753.18},
                                              {"DATA_VENCIMENTO", vencimento},
                                              {"DATA_VENCIMENTO_ORIGINAL", original}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", 71 + i}, {"SEQUENCIAL_NOTA_SAIDA", 501}});
    }
    t.Insert("KORVA_VEN.CONDICAO_PAGAMENTO", {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}, {"TIPO_CONDICAO", 1}});
    // Three instalments against two titles: a count of three can only come from the payment terms,
    // not from the receivables.
    t.InsertRows("KORVA_VEN.PARCELA_CONDICAO", {{{"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}, {"PARCELA", 1}, {"DIAS", 14}},
                                               {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}, {"PARCELA", 2}, {"DIAS", 28}},
                                               {{"SEQUENCIAL_CONDICAO_PAGAMENTO", 3}, {"PARCELA", 3}, {"DIAS", 42}}});
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_CONDICAO_PAGAMENTO = 3");
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 8}, {"NUMERO", 501}});
    struct Caso {
        const char* nome;
        const std::vector<std::string>& sql;
        int linhas;
        double primeiroVencimento;
    };
    // The invoice was issued yesterday, the default of Nota. A bill per note falls due on that
    // day, and the first instalment 14 days later, hence today minus 1 plus 14.
    const std::vector<Caso> casos = {
        {"titles of trade-bill species, the original due date", sql::Q_Impressao_Duplicata, 1, original},
        {"every title", sql::Q_Impressao_Duplicata_MetodoC, 2, original},
        {"one bill per note", sql::Q_Duplicata_Marchant, 1, core::Date() - 1},
        {"one bill per instalment", sql::Q_DuplicataSemTitulo, 3, core::Date() - 1 + 14},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto q = NovaQuery(c.sql);
        q->Open();
        int linhas = 0;
        // Counting moves the cursor to the end, so First is needed before the first row's due date
        // can be checked.
        for (; !q->Eof(); q->Next()) ++linhas;
        EXPECT_EQ(linhas, c.linhas);
        q->First();
        EXPECT_DOUBLE_EQ(q->FieldByName("DATA_VENCIMENTO")->AsFloat(), c.primeiroVencimento);
        EXPECT_EQ(q->FieldByName("NOME_CLIENTE")->AsString(), "MERCADO BOM PRECO LTDA");
    }
}

// The voucher lists the note's return bulletins that became credit, while the return
// note's voucher is unspent; the logo is looked for once in the report's life.
TEST_F(Documentos, VoucherOfTheCreditReturnsOfTheNote) {
    Nota(501, 1506.37);
    // 88 is the key that links the rows, while 3301 is the number expected on the paper.
    t.Insert("KORVA_MAT.NOTA_ENTRADA", {{"SEQUENCIAL_NOTA_ENTRADA", 88}, {"NOTA_ENTRADA", 3301}, {"SERIE", "2"},
                                        {"VALOR_TOTAL", 1234.56}, {"CODIGO_EMPRESA", 1}});
    // The bulletin connects order 501 with return note 88. Its option is left out here because
    // each case sets it.
    t.Insert("KORVA_VEN.BOLETIM_OCORRENCIA_DEV",
             {{"ID_BOLETIM_OCORRENCIA_DEV", 5}, {"SEQUENCIAL_PEDIDO", 501}, {"SEQUENCIAL_NOTA_ENTRADA", 88}});
    struct Caso {
        const char* nome;
        const char* opcao;
        int utilizado;
        bool listado;
    };
    // Each of the last two cases changes one condition of the first, so a wrong result points to
    // the rule that failed.
    const std::vector<Caso> casos = {
        {"credit, unspent", "C", 0, true},
        {"credit already spent", "C", 1, false},
        {"the goods were replaced", "T", 0, false},
    };
    // One object serves all the cases, so Abre has to query again on each call instead of keeping
    // the earlier answer.
    imp::TVoucher voucher;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.Exec(std::string("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET OPCAO_DEVOLUCAO = '") + c.opcao + "'");
        t.Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET VOUCHER_UTILIZADO = " + std::to_string(c.utilizado));
        EXPECT_EQ(voucher.Abre(501), c.listado);
        // Expected even when Abre returned false, so looking for the logo must not depend on a
        // voucher being found.
        EXPECT_TRUE(voucher.LogoCarregado());
        if (!c.listado) continue;
        const std::string texto = TextoDoPdf(voucher.Relatorio().ToPdf());
        // The amount is searched for in Brazilian notation: 1234.56 must be printed as 1.234,56.
        for (const char* esperado : {"VOUCHER DE CRÉDITO", "MERCADO BOM PRECO LTDA", "3301", "501", "1.234,56"}) {
            SCOPED_TRACE(esperado);
            EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
        }
    }
    // A note that does not exist yields no voucher and no exception.
    EXPECT_FALSE(voucher.Abre(999));
}

// The overdue stubs: notes of the load lists' customers, left more than the company's days
// ago, not cancelled, whose stub has no number, only for a company that asks for the list.
TEST_F(Documentos, OverdueStubsOfTheLoadListsCustomers) {
    // With five days set, a note must be older than five: nine and twenty days count, while
    // exactly five does not.
    t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_CANHOTO_PENDENTE_FAT", 1},
                                      {"CANHOTO_PENDENTE_DIAS", 5}});
    Nota(501, 100.00, 1);            // this load list's own note, recent
    Nota(502, 200.00, 9);            // overdue
    Nota(503, 300.00, 9, "C");       // overdue but cancelled
    Nota(504, 400.00, 9);            // overdue, stub back
    Nota(505, 500.00, 20, "A", "M"); // a hand-made note, overdue
    Nota(506, 600.00, 5);            // exactly the days: not yet overdue
    t.Insert("KORVA_MAT.NOTA_SAIDA_CANHOTO", {{"SEQUENCIAL_NOTA_SAIDA", 504}, {"NUMERO_CANHOTO", "C-504"}});
    // This key list carries the load list's number, not those of the notes. Overdue notes are then
    // found through its customers.
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 14}, {"NUMERO", 10}});
    imp::TRelacaoCanhotos canhotos;
    ASSERT_TRUE(canhotos.Abre());
    std::vector<int> notas;
    for (db::Query& q = canhotos.Dados(); !q.Eof(); q.Next()) notas.push_back(int(q.FieldByName("NUMERO_NOTA")->AsInteger()));
    // Of the six notes only two remain. Note 505 comes before 502 because it was issued 20 days
    // ago and the other nine; the customer is the same, so the date decides.
    EXPECT_EQ(notas, (std::vector<int>{505, 502})) << "ordered by customer and issue date";
    const std::string texto = TextoDoPdf(canhotos.Relatorio().ToPdf());
    for (const char* esperado : {"Relação de Canhotos", "MERCADO BOM PRECO LTDA", "502", "200,00", "ABC1D23"}) {
        SCOPED_TRACE(esperado);
        EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
    }
    // The overdue notes are still there, so the false result comes from the company's setting
    // alone. Reopening the same object also shows that the setting is read on each call.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_CANHOTO_PENDENTE_FAT = 0");
    EXPECT_FALSE(canhotos.Abre());
}

// The titles of the invoices of key list 9, and the open ones among them.
TEST_F(Documentos, OpenTitlesOfKeyListNine) {
    Nota(501, 100.00);
    // The title has no settlement date, which is what makes it count as open.
    t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 71}, {"VALOR", 100.00}});
    t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", 71}, {"SEQUENCIAL_NOTA_SAIDA", 501}});
    // Checked before the key list is filled: the title and its link already exist, so the zero
    // comes from the list being empty.
    EXPECT_EQ(imp::TitulosEmAbertoChave9().total, 0) << "an empty key list has none";
    t.Insert("KORVA.CLAUSULA_IN", {{"CHAVE", 9}, {"NUMERO", 501}});
    EXPECT_EQ(imp::TitulosEmAbertoChave9().total, 1);
    EXPECT_EQ(imp::TitulosEmAbertoChave9().abertos, 1);
    // Settling the title moves it out of the open count only: total stays 1 while abertos falls
    // from 1 to 0.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('01/12/2026', 'DD/MM/YYYY')");
    EXPECT_EQ(imp::TitulosEmAbertoChave9().total, 1);
    EXPECT_EQ(imp::TitulosEmAbertoChave9().abertos, 0);
}

}  // namespace
