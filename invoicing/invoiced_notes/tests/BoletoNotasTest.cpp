// The bank-slip window of a load list: the print's checks, which titles reach the layout and
// which layout prints them, the laser slips with their nosso números, barcodes and typed
// lines, and the automation component's path taken in query order.
#include <memory>
#include <regex>

#include "invoicing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "invoicing/tests/Fixture.h"
#include "invoicing/tests/TabelaEntradas.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/tests/PdfInspect.h"
#include "shell/GlobalDigitos.h"

namespace fat {
namespace {

using boletos_nota::Recusa;
using boletos_nota::TLinhaBoleto;
using boletos_nota::TPedidoImpressao;

// Checks the bank-slip window from its print rules up to the finished PDFs. The first test calls
// the rules directly with small requests. The others use the BoletoNotas fixture, which fills the
// tables with two banks and their titles, opens the window as the list would and clicks its
// buttons. What a click did is then read in three places: the recorded layout calls, the PDFs
// caught by the headless printer and the rows of the database. Switches kept in the database are
// written before Janela builds the window.
TEST(BoletoNotasRegras, ThePrintsChecksInTheirOrder) {
    const std::vector<TLinhaBoleto> umBanco{{1, 237, true}, {2, 1, false}};
    const std::vector<TLinhaBoleto> doisBancos{{1, 237, true}, {2, 1, true}};
    const struct {
        const char* nome;
        TPedidoImpressao pedido;
        std::optional<Recusa> recusa;
        std::int64_t layout;
    } casos[] = {
        {"no first number", {0, 0, true, 0, umBanco}, Recusa::SemNumero, 237},
        {"confirmation differs", {500, 501, true, 0, umBanco}, Recusa::NaoConfere, 237},
        {"12 digits for FRIG", {123456789012, 123456789012, true, 0, umBanco}, Recusa::NumeroInvalido, 237},
        {"11 digits for FRIG", {12345678901, 12345678901, true, 0, umBanco}, std::nullopt, 237},
        {"12 digits elsewhere", {123456789012, 123456789012, false, 0, umBanco}, std::nullopt, 237},
        {"nothing chosen", {500, 500, true, 0, {{1, 237, false}}}, Recusa::SemNota, 0},
        // The unselected row of bank 1 does not choose the layout.
        {"two banks, every bank", {500, 500, true, 0, doisBancos}, Recusa::DoisBancos, 237},
        {"two banks, one typed", {500, 500, true, 1, doisBancos}, std::nullopt, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The request holds the first number, its confirmation, whether the FRIG limit applies,
        // the typed bank and the rows as note, bank and selected.
        auto r = boletos_nota::RecusaImpressao(c.pedido);
        EXPECT_EQ(r.has_value(), c.recusa.has_value());
        // Both sides must hold a value before they are compared; the line above already reports
        // when only one does.
        if (r && c.recusa) {
            EXPECT_EQ(r->motivo, *c.recusa);
        }
        // The layout's bank does not depend on the refusal: it is the typed bank, else that of the
        // first selected row, else 0 when no row is selected.
        EXPECT_EQ(boletos_nota::BancoDoLayout(c.pedido), c.layout);
    }
    EXPECT_EQ(boletos_nota::RecusaImpressao({0, 0, true, 0, umBanco})->texto, "Digite o número do primeiro boleto!");
    EXPECT_EQ(boletos_nota::RecusaImpressao({123456789012, 123456789012, true, 0, umBanco})->texto,
              "Número de Boleto inválido!");
}

class BoletoNotas : public Bancada {
protected:
    // Catches the PDFs instead of sending them to a printer. Declared before the window, so it is
    // destroyed after it and is still there while the window goes.
    print::ScopedHeadlessPrinting impressao;
    std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> w;

    void SetUp() override {
        Bancada::SetUp();
        // The record of layout calls outlives a test, so it is emptied for each one.
        chamadasBoleto.clear();
        // Numbering type B counts on the bank: after 11 the next slip is 12. The blank at the end
        // of the procedure's name is wanted, as one test checks that it is trimmed.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 237}, {"NOME", "BRADESCO"}, {"SEQUENCIAL_CONTA_CORRENTE", 10},
                                     {"PROCEDURE_IMPRIME_BOLETO", "ex_teste_boleto "}, {"TIPO_NUMERACAO_BOLETO", "B"},
                                     {"NUMERO_BOLETO", 11}, {"CODIGO_EMPRESA_BANCO", "77"}});
        // Numbering type C counts on the account instead, so this bank has no counter; account 20
        // holds it, at 40.
        t.Insert("KORVA_FIN.BANCO", {{"CODIGO_BANCO", 1}, {"NOME", "BANCO DO BRASIL"}, {"SEQUENCIAL_CONTA_CORRENTE", 20},
                                     {"PROCEDURE_IMPRIME_BOLETO", "ex_teste_boleto"}, {"TIPO_NUMERACAO_BOLETO", "C"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 1}, {"CODIGO_BANCO", 237}, {"CODIGO_AGENCIA", "1234"}, {"DIGITO", "5"}});
        t.Insert("KORVA_FIN.AGENCIA", {{"SEQUENCIAL_AGENCIA", 2}, {"CODIGO_BANCO", 1}, {"CODIGO_AGENCIA", "4321"}, {"DIGITO", "0"}});
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 10}, {"CODIGO_BANCO", 237}, {"SEQUENCIAL_AGENCIA", 1},
                                              {"NUMERO_CONTA", "12345"}, {"DIGITO", "6"}, {"NOSSO_NUMERO_FIM", 1000}});
        // The account of the type C bank carries its own issuer code and agreement beside the
        // counter; the slip tests look for both.
        t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 20}, {"CODIGO_BANCO", 1}, {"SEQUENCIAL_AGENCIA", 2},
                                              {"NUMERO_CONTA", "99887"}, {"DIGITO", "1"}, {"NUMERO_BOLETO", 40},
                                              {"CODIGO_EMPRESA_BANCO", "1234567"}, {"CODIGO_CEDENTE", "555"},
                                              {"NOSSO_NUMERO_FIM", 1000}});
        t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 9}, {"CARTEIRA_IMPRESSAO", "09"}, {"ESPECIE_BOLETO", "DM"}});
        t.Insert("KORVA_FIN.CARTEIRA", {{"CODIGO_CARTEIRA", 17}, {"CARTEIRA_IMPRESSAO", "17"}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 5}, {"TIPO", "CO"}, {"CODIGO_BANCO", 237}, {"CODIGO_CARTEIRA", 9}});
        t.Insert("KORVA_FIN.ESPECIE_COBRANCA", {{"ID_ESPECIE_COBRANCA", 6}, {"TIPO", "CO"}, {"CODIGO_BANCO", 1}, {"CODIGO_CARTEIRA", 17}});
        // Ties each collection species to the account of its bank: 5 to account 10 and 6 to
        // account 20.
        for (auto [especie, conta] : {std::pair{5, 10}, {6, 20}})
            t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", especie}, {"SEQUENCIAL_CONTA_CORRENTE", conta}});
        // Laser printing starts switched off; the laser tests switch it on before they build the
        // window.
        t.Insert("KORVA_FIN.PARAMETROS", {{"CODIGO_EMPRESA", 1}, {"IMPRIME_BOLETO_LASER", 0}});
        testing_db::Cliente(t, 7, "MS", {{"RAZAO_SOCIAL", "CASA SETE"}, {"CGC", "11.222.333/0001-81"}, {"ENDERECO", "RUA A"},
                                         {"NUMERO", "10"}, {"BAIRRO", "CENTRO"}, {"CEP", "79000-000"}});
        Romaneio(1);
        Romaneio(2);
        // Note 1 (Bradesco): three instalments; note 2 (Banco do Brasil): a due date on each side
        // of the factor's restart; note 3 is of another load list.
        Nota(1, 1, 5);
        Nota(2, 1, 6);
        Nota(3, 2, 5);
        // The three instalments add up to the note's total: 202.45 + 202.45 + 202.44 = 607.34.
        Titulo(101, 1, 237, 5, "101-1", 202.45, "12/04/2024");
        Titulo(102, 1, 237, 5, "101-2", 202.45, "13/05/2024");
        Titulo(103, 1, 237, 5, "101-3", 202.44, "12/06/2024");
        Titulo(201, 2, 1, 6, "201-1", 150.1, "21/02/2025");
        Titulo(202, 2, 1, 6, "201-2", 150.1, "22/02/2025");
        Titulo(301, 3, 237, 5, "301-1", 99.99, "12/04/2024");
        // A title already received is not printed.
        Titulo(104, 1, 237, 5, "101-4", 10, "12/07/2024");
        t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('13/03/2024','DD/MM/YYYY') "
               "WHERE SEQUENCIAL_TITULO_RECEBER = 104");
    }
    // Each note gets an order of its own, which carries the collection species. The note's number
    // is 100 times its key, so note 2 is number 200.
    void Nota(int seq, int romaneio, int especie) {
        const int pedido = Pedido(romaneio, "F", {{"CODIGO_CLIENTE", 7}, {"ID_ESPECIE_COBRANCA", especie}});
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", seq}, {"NOTA_SAIDA", 100 * seq}, {"CODIGO_EMPRESA", 1},
                                          {"SEQUENCIAL_ROMANEIO", romaneio}, {"SEQUENCIAL_PEDIDO", pedido},
                                          {"CODIGO_CLIENTE", 7}, {"SITUACAO", "I"}, {"VALOR_TOTAL", 607.34},
                                          {"DATA_EMISSAO", "13/03/2024"}});
    }
    void Titulo(int seq, int nota, int banco, int especie, const char* numero, double valor, const char* vencimento) {
        // The order is looked up through the note, so the note must be inserted first. The title
        // is then tied to both.
        db::Value pedido = t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                                    std::to_string(nota));
        t.Insert("KORVA_FIN.TITULO_RECEBER", {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"NUMERO_TITULO", numero},
                                              {"CODIGO_EMPRESA", 1}, {"CODIGO_BANCO", banco}, {"ID_ESPECIE_COBRANCA", especie},
                                              {"CODIGO_CLIENTE", 7}, {"VALOR", valor}, {"DATA_VENCIMENTO", vencimento},
                                              {"DATA_EMISSAO", "13/03/2024"}, {"SITUACAO", "G"}});
        t.Insert("KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                 {{"SEQUENCIAL_TITULO_RECEBER", seq}, {"SEQUENCIAL_PEDIDO", pedido}, {"SEQUENCIAL_NOTA_SAIDA", nota}});
    }
    TF_Nota_Faturada_Detalhe_Impressao& Janela(std::vector<std::int64_t> notas = {}, std::int64_t empresa = 1) {
        // Replaces the window of an earlier call, so a reference returned before is no longer
        // valid. The load list is always 1 and the marchant count 0.
        w.reset(new TF_Nota_Faturada_Detalhe_Impressao(nullptr, {1, empresa, 0, "", std::move(notas)}));
        // The list prepares the window before showing it, and the tests keep that order.
        w->Prepara();
        w->Show();
        return *w;
    }
    std::string Titulo(int seq) {
        // State and bank number in one text: "G 41" is a title still in state G that was given
        // number 41.
        db::Value v = t.Scalar("SELECT SITUACAO || ' ' || NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER WHERE "
                               "SEQUENCIAL_TITULO_RECEBER = " + std::to_string(seq));
        return v.IsText() ? v.Text() : "";
    }
    std::vector<std::string> Textos() {
        std::vector<std::string> v;
        // One entry per PDF in printing order, with the texts of its pages joined by line breaks,
        // so a test can search a slip as a whole.
        for (const std::string& pdf : impressao.Sink().Pdfs()) {
            std::string texto;
            for (const auto& p : print::testing::InspectPdf(pdf))
                for (const std::string& s : p.texts) texto += s + "\n";
            v.push_back(texto);
        }
        return v;
    }
};

TEST_F(BoletoNotas, TheListShowsTheLoadListsOpenCollectionTitlesByBankAndNote) {
    // Not listed: a note whose order is collected otherwise ('CA') and one whose only title
    // was received. The payer's city comes from its postal code.
    Nota(4, 1, 2);
    Titulo(401, 4, 237, 2, "401-1", 10, "12/04/2024");
    Nota(5, 1, 5);
    Titulo(501, 5, 237, 5, "501-1", 10, "12/04/2024");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('13/03/2024','DD/MM/YYYY') "
           "WHERE SEQUENCIAL_TITULO_RECEBER = 501");
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 1}, {"NOME", "CAMPO GRANDE"}, {"UF", "MS"}});
    t.Insert("KORVA_FIN.CIDADE", {{"CODIGO_CIDADE", 2}, {"NOME", "DOURADOS"}, {"UF", "MS"}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79000-000"}, {"CODIGO_CIDADE", 1}});
    t.Insert("KORVA_FIN.CEP", {{"CEP", "79800-000"}, {"CODIGO_CIDADE", 2}});
    // Note 2's titles are of another payer than its note.
    testing_db::Cliente(t, 8, "MS", {{"RAZAO_SOCIAL", "CASA OITO"}, {"CEP", "79800-000"}});
    // Note 2 still belongs to client 7, so payer and note's client now differ and the test can
    // tell which one the list shows.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 8 WHERE SEQUENCIAL_TITULO_RECEBER IN (201, 202)");
    // Load list 1 has one order of a marchant (commission type 3); load list 2, distributed,
    // another one and an order of a representative of another type.
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 61}, {"ID_TIPO_COMISSAO", 3}});
    t.Insert("KORVA_FIN.REPRESENTANTE", {{"CODIGO_REPRESENTANTE", 62}, {"ID_TIPO_COMISSAO", 1}});
    // Load list 1 has four orders at this point, and all four become the marchant's. The two
    // orders added below have another representative.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET CODIGO_REPRESENTANTE = 61 WHERE SEQUENCIAL_ROMANEIO IN (1, 2)");
    Pedido(2, "F", {{"CODIGO_CLIENTE", 7}, {"CODIGO_REPRESENTANTE", 62}});
    Pedido(1, "F", {{"CODIGO_CLIENTE", 7}, {"CODIGO_REPRESENTANTE", 62}});
    t.Exec("UPDATE KORVA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 2");
    auto& j = Janela();
    // One row for note 1 and one for note 2, although they have three and two open titles.
    EXPECT_EQ(j.Q_Nota->RecordCount(), 2);
    j.Q_Nota->First();
    // Orders of load list 1: notes 1, 2, 4 and 5 and the one above; 4 of them the marchant's.
    EXPECT_EQ(j.Q_Nota->FieldByName("MARCHANT")->AsInteger(), 4);
    // Load list 2 is the distributed one; its mark must not reach the rows of load list 1.
    EXPECT_TRUE(j.Q_Nota->FieldByName("DISTRIBUIR")->IsNull());
    EXPECT_EQ(j.Q_Nota->FieldByName("SITUACAO")->AsString(), "Gerado");
    EXPECT_EQ(j.Q_Nota->FieldByName("DESCRICAO")->AsString(), "CAMPO GRANDE");
    // The last row is note 2, whose titles were moved to client 8.
    j.Q_Nota->Last();
    EXPECT_EQ(j.Q_Nota->FieldByName("RAZAO_SOCIAL")->AsString(), "CASA OITO");
    EXPECT_EQ(j.Q_Nota->FieldByName("DESCRICAO")->AsString(), "DOURADOS");
    // The payer's billing address and its own daily interest, when it has them.
    EXPECT_EQ(j.Q_Nota->FieldByName("CEP")->AsString(), "79800-000");
    // The postal code now points to the other city, and the client's own interest of 0.5 percent
    // is expected as the factor 0.005.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ENDERECO_COBRANCA = 'RUA B', CEP_COBRANCA = '79000-000', "
           "USA_MORA_PROPRIA = 1, PERCENTUAL_MORA_DIARIA = 0.5 WHERE CODIGO_CLIENTE = 8");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SITUACAO = 'I' WHERE SEQUENCIAL_TITULO_RECEBER IN (201, 202)");
    // The query is opened again because the rows were changed behind its back.
    j.Q_Nota->Close();
    j.Q_Nota->Open();
    j.Q_Nota->Last();
    EXPECT_EQ(j.Q_Nota->FieldByName("ENDERECO")->AsString(), "RUA B");
    EXPECT_EQ(j.Q_Nota->FieldByName("CEP")->AsString(), "79000-000");
    EXPECT_EQ(j.Q_Nota->FieldByName("MORA")->AsFloat(), 0.005);
    EXPECT_EQ(j.Q_Nota->FieldByName("SITUACAO")->AsString(), "Impresso");
    // A distributed load list lists the note's client.
    w.reset(new TF_Nota_Faturada_Detalhe_Impressao(nullptr, {1, 1, 0, "C", {}}));
    w->Prepara();
    w->Q_Nota->Last();
    // The titles still name client 8 as payer, so CASA SETE can only come from the note.
    EXPECT_EQ(w->Q_Nota->FieldByName("RAZAO_SOCIAL")->AsString(), "CASA SETE");
}

TEST_F(BoletoNotas, TheWindowPreselectsAllRowsOrTheNotesChosenOnTheList) {
    // The last title given an 11-character bank number, not the highest number.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000000123' WHERE SEQUENCIAL_TITULO_RECEBER = 201");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '00000000999' WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    // Only four characters long, so it does not count, although title 301 has the highest key.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = '5000' WHERE SEQUENCIAL_TITULO_RECEBER = 301");
    // Only note 2 was chosen on the list, so one of the two rows is selected.
    EXPECT_EQ(Janela({2}).DBGrid1->SelCount(), 1);
    EXPECT_FALSE(w->DataBase->Enabled());
    // An order priced by an indexed table (index 2) asks for the base date: the server's day.
    // Load list 2's indexed order does not count; index 1 is the currency itself.
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 8}, {"CODIGO_INDICE", 1}});
    t.Insert("KORVA_VEN.TABELA_PRECO", {{"SEQUENCIAL_TABELA_PRECO", 9}, {"CODIGO_INDICE", 2}});
    // The whole of load list 1 is priced by index 1, so the base date stays disabled.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 8 WHERE SEQUENCIAL_ROMANEIO = 1");
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 9 WHERE SEQUENCIAL_ROMANEIO = 2");
    EXPECT_FALSE(Janela().DataBase->Enabled());
    // A single order with the indexed table is enough to ask for the date, so just the first one
    // of the load list is changed.
    t.Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TABELA_PRECO = 9 WHERE SEQUENCIAL_PEDIDO = (SELECT MIN(P.SEQUENCIAL_PEDIDO) "
           "FROM KORVA_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = 1)");
    EXPECT_TRUE(Janela().DataBase->Enabled());
    EXPECT_EQ(w->DataBase->Date(), core::EncodeDate(2024, 3, 13));
    auto& j = Janela();
    EXPECT_EQ(j.DBGrid1->SelCount(), 2);
    // Title 201 has the higher key of the two that count, so its 123 plus 1 is suggested, not 999
    // plus 1. The confirmation is filled with the same number.
    EXPECT_EQ(j.boleto_1->Value(), 124);
    EXPECT_EQ(j.boleto_2->Value(), 124);
    // The first row's bank.
    EXPECT_EQ(j.CurrencyEdit1->Value(), 237);
    EXPECT_EQ(j.Label5->Caption(), "BRADESCO");
    // With laser printing switched off the pre-printed button works and the laser button is
    // hidden; the laser test checks the reverse.
    EXPECT_TRUE(j.b_imprime->Enabled());
    EXPECT_FALSE(j.B_ImpressaoLaser->Visible());
}

TEST_F(BoletoNotas, ThePrePrintedLayoutGetsTheChosenNotesTitlesInNumberOrder) {
    // Title 103 now sorts before 101-1 and 101-2, so an order by key would be noticed.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '101-0' WHERE SEQUENCIAL_TITULO_RECEBER = 103");
    for (std::int64_t empresa : {1, 3}) {  // FRIG through key 0; AGRI through the comma list
        SCOPED_TRACE(empresa);
        // The loop clicks once per company, and the count of one below holds for this click alone.
        chamadasBoleto.clear();
        auto& j = Janela({1}, empresa);
        // With no bank typed, the layout comes from the selected row, which is note 1's and so
        // bank 237.
        j.CurrencyEdit1->SetValue(0);
        // First number and confirmation must be equal, or the print would be refused.
        j.boleto_1->SetValue(500);
        j.boleto_2->SetValue(500);
        robot.Click(*j.b_imprime);
        // An assertion that stops the test, because the lines below read the first call.
        ASSERT_EQ(chamadasBoleto.size(), 1u);
        // The bank's name "ex_teste_boleto " is trimmed; 103 is now first by its number.
        EXPECT_EQ(chamadasBoleto[0].titulos, (std::vector<std::int64_t>{103, 101, 102}));
        EXPECT_EQ(chamadasBoleto[0].primeiro, 500);
        // Compared by address: the layout must receive the window's own job and not a copy.
        EXPECT_EQ(chamadasBoleto[0].job, &j.RDprint);
    }
}

TEST_F(BoletoNotas, TwoBanksAreRefusedUnlessOneIsTyped) {
    // No notes are passed, so both rows are selected, and with them two banks.
    auto& j = Janela();
    j.CurrencyEdit1->SetValue(0);
    j.boleto_1->SetValue(500);
    j.boleto_2->SetValue(500);
    robot.ExpectMessage(ui::mtWarning, "Selecione títulos de um único banco.");
    robot.Click(*j.b_imprime);
    EXPECT_TRUE(chamadasBoleto.empty());
    // The typed bank settles it: the same selection now prints only the titles of bank 1.
    j.CurrencyEdit1->SetValue(1);
    robot.Click(*j.b_imprime);
    ASSERT_EQ(chamadasBoleto.size(), 1u);
    EXPECT_EQ(chamadasBoleto[0].titulos, (std::vector<std::int64_t>{201, 202}));
}

TEST_F(BoletoNotas, LaserSlipsCarryValidBarcodesAndLeaveTheTitlesState) {
    // Must come before Janela, as the window sets its buttons from this switch.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    auto& j = Janela();
    EXPECT_TRUE(j.B_ImpressaoLaser->Visible());
    EXPECT_FALSE(j.b_imprime->Enabled());
    EXPECT_FALSE(j.boleto_1->Enabled());
    // The refusal comes before a title is read, so there is no PDF.
    j.CurrencyEdit1->SetValue(0);
    robot.ExpectMessage("Não é possível imprimir os boletos para o banco 000!!!");
    robot.Click(*j.B_ImpressaoLaser);
    EXPECT_TRUE(impressao.Sink().Pdfs().empty());

    j.CurrencyEdit1->SetValue(1);
    robot.Click(*j.B_ImpressaoLaser);
    // Banco do Brasil numbers per account: 41 and 42 after the account's 40.
    EXPECT_EQ(Titulo(201), "G 41");
    EXPECT_EQ(Titulo(202), "G 42");
    const std::vector<std::string> textos = Textos();
    ASSERT_EQ(textos.size(), 2u);
    // 150,10 on either side of the factor's restart: 21/02/2025 is 9999, 22/02/2025 is 1000.
    const std::regex linha(R"((\d{5})\.(\d{5}) (\d{5})\.(\d{6}) (\d{5})\.(\d{6}) (\d) (\d{14}))");
    const char* fatores[] = {"9999", "1000"};
    for (std::size_t i = 0; i < textos.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(textos[i], m, linha)) << textos[i];
        std::string digitos;
        // Starts at 1, because entry 0 of a match is the whole text with its points and blanks.
        for (std::size_t k = 1; k < m.size(); ++k) digitos += m[k];
        EXPECT_TRUE(ValidaLinhaDigitavel(digitos)) << digitos;
        // The first seven groups hold 33 digits, so the rest is the four-digit due factor and the
        // value in cents over ten digits: 150.10 is 0000015010.
        EXPECT_EQ(digitos.substr(33), std::string(fatores[i]) + "0000015010");
        // The agreement and the account's number: 1234567 + 0000000041 (and 42).
        EXPECT_NE(textos[i].find("123456700000000" + std::to_string(41 + i)), std::string::npos);
    }
    // The barcode behind the first typed line.
    boleto::TgbTitulo g = j.gbBoleto;
    // The component holds the last title of the click, 202.
    EXPECT_TRUE(ValidaCodigoBarras(g.CodigoBarras()));
}

TEST_F(BoletoNotas, TheLaserSlipTakesTheTitlesDocumentPayerIssuerRebateAndRemark) {
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    // Makes the daily interest a percentage of the title's value.
    t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_MORA", "METODO_C"}});
    // Without this switch of the company the slip would carry a rebate of zero, whatever the
    // title's instructions say.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET DESCONTO_ABATIMENTO_BOLETO = 1 WHERE CODIGO_EMPRESA = 1");
    // The value 'N' puts the note's number on the slip in place of the title's. The remark uses
    // all the markers, with the rebate's right after the agent's because its text begins with a
    // blank.
    t.Exec("UPDATE KORVA_FIN.BANCO SET NUMERO_DOCUMENTO_BOLETO = 'N', LOCAL_PAGAMENTO = 'PAGAVEL EM QUALQUER BANCO', "
           "OBSERVACAO_BOLETO = 'NF <numero nota> PED <numero pedido> CLI <codigo cliente> AG <codigo agente>"
           "<valor abatimento> M <valor_multa>' WHERE CODIGO_BANCO = 1");
    // The account's remark is only blanks and line breaks: the bank's counts.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = ' ' || CHR(13) || CHR(10) || ' ' "
           "WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET IMPRIME_SACADOR_AVALISTA = 1, SACADOR_AVALISTA = 'AVALISTA LTDA' "
           "WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    // With 'O' the slip shows DATA_VENCIMENTO_ORIGINAL, so title 202 is expected with 25/02/2025
    // and not with its 22/02/2025.
    t.Exec("UPDATE KORVA_FIN.ESPECIE_COBRANCA SET IMPRESSAO_VENCIMENTO_FAT = 'O' WHERE ID_ESPECIE_COBRANCA = 6");
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TO_DATE('25/02/2025','DD/MM/YYYY'), "
           "MORA_DIARIA = 0.05, MULTA = 2, CODIGO_REPRESENTANTE = 61 WHERE SEQUENCIAL_TITULO_RECEBER = 202");
    // Once the client has a billing address, it replaces the main one on the slip.
    t.Exec("UPDATE KORVA_VEN.CLIENTE SET ENDERECO_COBRANCA = 'AV COBRANCA', NUMERO_COBRANCA = '9', "
           "BAIRRO_COBRANCA = 'VILA', CEP_COBRANCA = '79100-000' WHERE CODIGO_CLIENTE = 7");
    // A rebate of 12,50 typed with a point; a value instruction of another kind does not count.
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 2}, {"CAMPO_MODIFICACAO", "A"}, {"TIPO_COMPLEMENTO", "N"}});
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 3}, {"CAMPO_MODIFICACAO", "V"}, {"TIPO_COMPLEMENTO", "N"}});
    // The leading blank in the complement is part of the case: " 12.50" must still be read as
    // 12.5.
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 1}, {"CODIGO_INSTRUCAO_COBRANCA", 2},
                                            {"SEQUENCIAL_TITULO_RECEBER", 202}, {"COMPLEMENTO", " 12.50"}});
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 2}, {"CODIGO_INSTRUCAO_COBRANCA", 3},
                                            {"SEQUENCIAL_TITULO_RECEBER", 202}, {"COMPLEMENTO", "99"}});
    // Nor does a rebate whose complement is a text.
    t.Insert("KORVA_FIN.INSTRUCAO_COBRANCA", {{"CODIGO_INSTRUCAO_COBRANCA", 4}, {"CAMPO_MODIFICACAO", "A"}, {"TIPO_COMPLEMENTO", "C"}});
    t.Insert("KORVA_FIN.INSTRUCAO_TITULO", {{"SEQUENCIAL_INSTRUCAO_RECEBER", 3}, {"CODIGO_INSTRUCAO_COBRANCA", 4},
                                            {"SEQUENCIAL_TITULO_RECEBER", 202}, {"COMPLEMENTO", "5"}});
    auto& j = Janela({2});
    j.CurrencyEdit1->SetValue(1);
    robot.Click(*j.B_ImpressaoLaser);
    // Titles 201 and 202 of note 2; the checks below read the second.
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 2u);
    // The last title's slip, as the component holds it.
    const boleto::TgbTitulo& g = j.gbBoleto;
    EXPECT_EQ(g.NumeroDocumento, "200");  // the note's number, as bank 1 wants it
    EXPECT_EQ(g.DataVencimento, core::EncodeDate(2025, 2, 25));
    EXPECT_EQ(g.LocalPagamento, "PAGAVEL EM QUALQUER BANCO");
    // The account's code 555 is filled up with zeros to nine digits.
    EXPECT_EQ(g.Cedente.CodigoCedente, "000000555");  // numbered by the account: its own code
    EXPECT_EQ(g.Cedente.CodigoConvenio, "1234567");
    EXPECT_EQ(g.Cedente.ContaBancaria.CodigoAgencia, "4321");
    EXPECT_EQ(g.Carteira, "17");
    EXPECT_EQ(g.Sacado.Endereco.Rua, "AV COBRANCA 9");
    // The postal code reaches the component without its hyphen.
    EXPECT_EQ(g.Sacado.Endereco.CEP, "79100000");
    EXPECT_EQ(g.Sacado.Endereco.Bairro, "VILA");
    EXPECT_EQ(g.DescontoAbatimento, core::Currency(12.5));
    // METODO_C: 0,05% a day of 150,10 = 0,07505, handed over with four decimals.
    EXPECT_EQ(g.ValorMoraJuros, core::Currency(0.0751));
    EXPECT_EQ(g.SacadoAvalista.Nome, "AVALISTA LTDA");
    // The markers: the title's note and order (note 2's order is the fixture's second, 1002),
    // client and agent, the rebate, and the fine of 2% of 150,10 = 3,002 -> 3.
    EXPECT_EQ(g.Instrucoes, (std::vector<std::string>{"  ", "NF 200 PED 1002 CLI 7 AG 61 Conceder Abatimento de R$12,50 "
                                                            "sobre o Valor do Título M 3"}));
    // The rebate is title 202's alone: the other slip shows none.
    int comAbatimento = 0;
    // Each slip holding the amount adds 1 to the count.
    for (const std::string& texto : Textos()) comAbatimento += texto.find("12,50") != std::string::npos;
    EXPECT_EQ(comAbatimento, 1);
}

// A title without a correspondent bank reads its own account's remark; only a remark of
// blanks and line breaks gives way to the bank's.
TEST_F(BoletoNotas, TheAccountsRemarkCountsUnlessItIsBlank) {
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    t.Exec("UPDATE KORVA_FIN.BANCO SET OBSERVACAO_BOLETO = 'DO BANCO' WHERE CODIGO_BANCO = 1");
    struct Caso {
        const char* conta;
        const char* esperada;
    } casos[] = {{"'DA CONTA'", "DA CONTA"}, {"' ' || CHR(13) || CHR(10) || ' '", "DO BANCO"}, {"NULL", "DO BANCO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.conta);
        // The case is placed in the statement as an SQL expression and not as a value. That is why
        // the text brings its own quotes and why CHR and NULL work.
        t.Exec(std::string("UPDATE KORVA_FIN.CONTA_CORRENTE SET OBSERVACAO_BOLETO = ") + c.conta +
               " WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
        auto& j = Janela({2});
        j.CurrencyEdit1->SetValue(1);
        robot.Click(*j.B_ImpressaoLaser);
        // The remark is the second printed line; the first is a line of two blanks.
        EXPECT_EQ(j.gbBoleto.Instrucoes, (std::vector<std::string>{"  ", c.esperada}));
    }
}

// METODO_E prints companies 1 and 2 under the registers of 3 and 4; any other method, and
// any other company, under its own.
TEST_F(BoletoNotas, TheIssuerIsTheTitlesLocalCompanyOrItsMethodEStandIn) {
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    // The local company chooses the issuer's register, so both titles are set to company 1.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA_LOCAL = 1 WHERE SEQUENCIAL_TITULO_RECEBER IN (201, 202)");
    struct Caso {
        const char* metodo;
        const char* cedente;
    } casos[] = {{nullptr, "FRIGORIFICO UM"}, {"METODO_C", "FRIGORIFICO UM"}, {"METODO_E", "AGRO TRES"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.metodo ? c.metodo : "no method");
        // The configuration must hold at most the row of this case, so the one from the case
        // before is deleted.
        t.Exec("DELETE FROM KORVA.CONFIG_KORVA");
        if (c.metodo) t.Insert("KORVA.CONFIG_KORVA", {{"CALCULO_FATURAMENTO", c.metodo}});
        // Built after the configuration is written, so that the window works with this case's
        // method.
        auto& j = Janela({2});
        j.CurrencyEdit1->SetValue(1);
        robot.Click(*j.B_ImpressaoLaser);
        // Company 1 is printed as itself without a method and under METODO_C, and as company 3,
        // AGRO TRES, under METODO_E.
        EXPECT_EQ(j.gbBoleto.Cedente.Nome, c.cedente);
    }
}

TEST_F(BoletoNotas, TheLaserTitlesAreThoseOfTheChosenNotesOrdersAndTheirOwnNote) {
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    testing_db::Cliente(t, 8, "MS", {{"RAZAO_SOCIAL", "CASA OITO"}});
    // Note 6 is a second note of note 1's order; title 107 is tied to that order alone.
    db::Value pedido = t.Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    // The same order now has two notes, so a title that names only the order belongs to both.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 6}, {"NOTA_SAIDA", 600}, {"CODIGO_EMPRESA", 1},
                                      {"SEQUENCIAL_ROMANEIO", 1}, {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_CLIENTE", 7},
                                      {"SITUACAO", "I"}, {"VALOR_TOTAL", 10}});
    // Inserted on note 1 for its order; the update that follows removes the note from the link and
    // leaves the order.
    Titulo(107, 1, 237, 5, "101-7", 10, "12/07/2024");
    t.Exec("UPDATE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 107");
    auto& j = Janela({1, 2, 6});
    j.CurrencyEdit1->SetValue(237);
    robot.Click(*j.B_ImpressaoLaser);
    // 101 to 103 name note 1: one slip each; 107 names no note: one for each chosen note of
    // its order (1 and 6). Note 2's order has no Bradesco title.
    EXPECT_EQ(impressao.Sink().Pdfs().size(), 5u);
}

TEST_F(BoletoNotas, ACorrespondentAccountGivesThePaymentPlaceGuarantorAndAgency) {
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    // Each bank gets a payment place of its own, so the slip shows which of the two was read.
    t.Exec("UPDATE KORVA_FIN.BANCO SET LOCAL_PAGAMENTO = 'NO BANCO DO BRASIL' WHERE CODIGO_BANCO = 1");
    t.Exec("UPDATE KORVA_FIN.BANCO SET LOCAL_PAGAMENTO = 'NO BRADESCO', DIGITO_EMPRESA_BANCO = '8' WHERE CODIGO_BANCO = 237");
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET SACADOR_AVALISTA = 'AVAL BB' WHERE SEQUENCIAL_CONTA_CORRENTE = 20");
    // Account 10 gets another guarantor, to be told from the correspondent's, and the issuer's
    // address with the switch that prints it.
    t.Exec("UPDATE KORVA_FIN.CONTA_CORRENTE SET SACADOR_AVALISTA = 'AVAL BRADESCO', IMPRIME_ENDERECO_CEDENTE = 1, "
           "ENDERECO = 'RUA X', NUMERO = '10', BAIRRO = 'B', CIDADE = 'C', UF = 'MS', CEP = '79000-000' "
           "WHERE SEQUENCIAL_CONTA_CORRENTE = 10");
    // The titles stay with bank 237 and gain bank 1 and its account 20 as correspondent.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQ_CONTA_CORRESPONDENTE = 20, BANCO_CORRESPONDENTE = 1 "
           "WHERE SEQUENCIAL_TITULO_RECEBER IN (101, 102, 103)");
    // Species 5 was tied only to account 10 so far; this ties it to the correspondent's account as
    // well.
    t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 5}, {"SEQUENCIAL_CONTA_CORRENTE", 20}});
    auto& j = Janela({1});
    j.CurrencyEdit1->SetValue(237);
    robot.Click(*j.B_ImpressaoLaser);
    ASSERT_EQ(impressao.Sink().Pdfs().size(), 3u);
    const boleto::TgbTitulo& g = j.gbBoleto;
    EXPECT_EQ(g.LocalPagamento, "NO BANCO DO BRASIL");
    EXPECT_EQ(g.Cedente.ContaBancaria.BancoCorrespondente, "1");
    EXPECT_EQ(g.Cedente.ContaBancaria.CodigoAgenciaCorrespondente, "4321");
    EXPECT_EQ(g.Cedente.ContaBancaria.NumeroContaCorrespondente, "99887");
    // The title's own agency stays beside the correspondent's.
    EXPECT_EQ(g.Cedente.ContaBancaria.CodigoAgencia, "1234");
    EXPECT_EQ(g.SacadoAvalista.Nome, "AVAL BB");
    // Bradesco numbers the slips: the issuer's code and digit are the bank's.
    EXPECT_EQ(g.Cedente.CodigoCedente, "000000077");
    EXPECT_EQ(g.Cedente.DigitoCodigoCedente, "8");
    // Street, number, district, city, state and postal code of account 10 in one line.
    EXPECT_EQ(g.Cedente.EnderecoCedente, "RUA X,10 - B - C - MS - CEP: 79000-000");
}

TEST_F(BoletoNotas, AnAccountOnTheAutomationComponentPrintsThroughItInQueryOrder) {
    // The folder is given without a closing backslash; the component is expected to receive it
    // with one.
    t.Exec("UPDATE KORVA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1, CAMINHO_IMAGENS_COBREBEMX = 'C:\\imagens'");
    // A second account of bank 237 at the same agency, the only one here that uses the automation
    // component.
    t.Insert("KORVA_FIN.CONTA_CORRENTE", {{"SEQUENCIAL_CONTA_CORRENTE", 30}, {"CODIGO_BANCO", 237}, {"SEQUENCIAL_AGENCIA", 1},
                                          {"NUMERO_CONTA", "54321"}, {"DIGITO", "0"}, {"UTILIZA_COBREBEMX", 1},
                                          {"CODIGO_CEDENTE", "88"}});
    t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 5}, {"SEQUENCIAL_CONTA_CORRENTE", 30}});
    // Only the middle title changes account, so one click has to switch path and come back.
    t.Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET SEQUENCIAL_CONTA_CORRENTE = 30 WHERE SEQUENCIAL_TITULO_RECEBER = 102");
    // A title of the note collected otherwise (its own species 'CA') prints no slip.
    Titulo(105, 1, 237, 2, "101-5", 10, "12/07/2024");
    // Species 2 is tied to account 10 as well, so title 105 is left out for its species and not
    // for want of this row.
    t.Insert("KORVA_FIN.HOMOLOGACAO_BOLETO", {{"ID_ESPECIE_COBRANCA", 2}, {"SEQUENCIAL_CONTA_CORRENTE", 10}});
    auto& j = Janela({1});
    j.CurrencyEdit1->SetValue(237);
    robot.Click(*j.B_ImpressaoLaser);
    // Bradesco numbers by the bank: 12, 13, 14 in the query's order.
    EXPECT_EQ(Titulo(101), "G 12");
    EXPECT_EQ(Titulo(102), "G 13");
    EXPECT_EQ(Titulo(103), "G 14");
    const std::vector<std::string> textos = Textos();
    ASSERT_EQ(textos.size(), 3u);
    EXPECT_EQ(textos[0].find("CarnetReciboTopo"), std::string::npos);
    // This text appears only on the automation component's slip, so it shows which path printed
    // each PDF.
    EXPECT_NE(textos[1].find("CarnetReciboTopo"), std::string::npos);
    EXPECT_EQ(textos[2].find("CarnetReciboTopo"), std::string::npos);
    // The component of the last automation title stays in the window after the click and can be
    // read here.
    ASSERT_TRUE(j.CobreBemX);
    const auto& o = *j.CobreBemX;
    EXPECT_EQ(o.PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo, "C:\\imagens\\BannerCBX.gif");
    EXPECT_EQ(o.PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras, "C:\\imagens\\");
    EXPECT_EQ(o.CodigoAgencia, "1234-5");
    EXPECT_EQ(o.NumeroContaCorrente, "54321-0");
    // One document only: the component was built for title 102 alone.
    ASSERT_EQ(o.DocumentosCobranca.size(), 1u);
    // The number is whole, as the first character is dropped only for bank 104.
    EXPECT_EQ(o.DocumentosCobranca[0].NossoNumero, "13");
    // The payer's register number is handed over as digits only.
    EXPECT_EQ(o.DocumentosCobranca[0].CNPJSacado, "11222333000181");
    EXPECT_EQ(o.DocumentosCobranca[0].DataVencimento, "13/05/2024");
    EXPECT_EQ(o.DocumentosCobranca[0].ValorDocumento, core::Currency(202.45));
}

}  // namespace
}  // namespace fat
