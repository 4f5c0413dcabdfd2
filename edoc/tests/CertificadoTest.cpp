// The certificate and guide print window on the fixture database: what it starts with, the
// geometry it gives the job by configured layout, the dispatch by name with the stand-in
// layouts of TabelaCertificados.cpp (a failure report and nothing delivered for an unknown
// name, a layout's error dropping the job), the routines the layouts call back, and the
// five footer blocks against golden files (text, ESC/P and the PDF's text).
#include <gtest/gtest.h>

#include <memory>

#include "edoc/tests/TabelaCertificados.h"
#include "edoc/window/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "platform/print/EscPRenderer.h"
#include "platform/print/PdfRenderer.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/TextRenderer.h"
#include "platform/print/tests/GoldenFile.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "shell/GlobalSessao.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/ui/Robot.h"

namespace {

using print::TFonteTamanhoPadrao;
using print::TTamanhoQteLPP;

// The folder comes from the build as a macro, so the tests find their expected files from whatever
// directory they are run.
const char* const kGolden = KORVA_EDOC_GOLDEN_DIR;

// Holds the fixture data and the helpers shared by the tests below. Every test gets its own
// instance, so changes to the configuration or the session do not carry over through the members.
class Certificado : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    // Collects finished jobs and previews in memory. Tests look there to learn whether something
    // was delivered.
    print::ScopedHeadlessPrinting impressao;

    void SetUp() override {
        // A fixed clock keeps anything that depends on the current time the same from run to run,
        // which the golden files need.
        robot.SetNow(core::EncodeDateTime(2026, 12, 14, 10, 0, 0, 0));
        chamadasCertificado.clear();
        t.Insert("KORVA.CONFIG_KORVA", {{"ATIVA_LOG_AUDITORIA", 0}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 1},
                                       {"RAZAO_SOCIAL", "FRIGORIFICO SUL LTDA"},
                                       {"CIDADE", "Campo Grande"},
                                       {"UF", "MS"},
                                       {"ENDERECO", "Rua das Carnes, 100"},
                                       {"SIF", "1234"},
                                       {"ESTABELECIMENTO_ORIGEM", "FRIGORIFICO SUL "}});
        // The series, degrees and copies are the values the window must show when it opens. The
        // SIF flag starts at 0, and the test for the SIF field turns it on.
        t.Insert("KORVA_VEN.PARAMETROS", {{"CODIGO_EMPRESA", 1},
                                          {"IMPRIME_DADOS_CERTIFICADO", 0},
                                          {"SERIE_CERTIFICADO", "A"},
                                          {"GRAUS_CERTIFICADO", "-12"},
                                          {"VIAS_CERTIFICADO", 4},
                                          {"INFORMAR_NUMERO_SIF", 0}});
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 7},
                                       {"RAZAO_SOCIAL", "MERCADO BOM PRECO LTDA"},
                                       {"CIDADE", "Dourados"},
                                       {"UF", "MS"},
                                       {"ENDERECO", "Av. Brasil"},
                                       {"NUMERO", "55"}});
        // Another customer and another company, so a join that lost its condition shows.
        t.Insert("KORVA_VEN.CLIENTE", {{"CODIGO_CLIENTE", 8},
                                       {"RAZAO_SOCIAL", "ACOUGUE CENTRAL"},
                                       {"CIDADE", "Corumba"},
                                       {"UF", "MS"},
                                       {"ENDERECO", "Rua 7"},
                                       {"NUMERO", "1"}});
        t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 3}, {"RAZAO_SOCIAL", "CURTUME NORTE"}, {"CIDADE", "Cuiaba"},
                                       {"UF", "MT"}, {"SIF", "9999"}});
        // The certificate name differs from the plain description, so a report that took the wrong
        // column shows it. Product 1 is edible and product 2 is not, which makes note 513 a mixed
        // one.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 1},
                                       {"CODIGO_PRODUTO", "0202"},
                                       {"DESCRICAO", "CONTRAFILE"},
                                       {"DESCRICAO_CERTIFICADO", "CONTRAFILE BOVINO RESFRIADO"},
                                       {"ESPECIE_VOLUME", "CAIXA"},
                                       {"COMESTIVEL", 1}});
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 2},
                                       {"CODIGO_PRODUTO", "0900"},
                                       {"DESCRICAO", "SEBO"},
                                       {"DESCRICAO_CERTIFICADO", "SEBO BOVINO INDUSTRIAL"},
                                       {"ESPECIE_VOLUME", "TAMBOR"},
                                       {"COMESTIVEL", 0}});
        // Has neither the edible flag nor a certificate name or volume, to cover products whose
        // registration was left incomplete.
        t.Insert("KORVA_MAT.PRODUTO", {{"SEQUENCIAL_PRODUTO", 3}, {"CODIGO_PRODUTO", "0950"}, {"DESCRICAO", "OSSO"}});
        // Note 513 (key 500), printed: two lines of contrafilé, one of tallow and one item
        // typed without a product.
        Nota(500, 513, "I", {{"0202", "CONTRAFILE", 10, 245.5}, {"0202", "CONTRAFILE", 5, 120.25},
                             {"0900", "SEBO", 3, 1500.125}, {"", "MIUDOS DIVERSOS", 2, 40}});
        // Note 514 (key 501) still generated; note 515 (key 502) of a product without the flag.
        Nota(501, 514, "G", {{"0202", "CONTRAFILE", 1, 10}});
        Nota(502, 515, "I", {{"0950", "OSSO", 1, 10}});
        // Note 517 (key 504): edible products only.
        Nota(504, 517, "I", {{"0202", "CONTRAFILE", 4, 98.2}});
    }

    struct Item {
        const char* produto;
        const char* descricao;
        double quantidade, peso;
    };
    // Numbers the items across all notes of one test. SetUp uses 1 to 7, so a test that inserts an
    // item by hand has to pick a number beyond the ones used here.
    int proximoItem_ = 1;
    // The key and the printed number are separate arguments and differ in every note (500 and 513,
    // for example), so code that mixes them up finds no row. Company, customer, brand and date are
    // the same for all notes.
    void Nota(int chave, int numero, const char* situacao, std::vector<Item> itens) {
        t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", chave},
                                          {"NOTA_SAIDA", numero},
                                          {"CODIGO_EMPRESA", 1},
                                          {"CODIGO_CLIENTE", 7},
                                          {"SITUACAO", situacao},
                                          {"MARCA", "SUL"},
                                          {"DATA_EMISSAO", core::EncodeDate(2026, 12, 10)}});
        for (const Item& i : itens) {
            testing_db::Row r = {{"SEQUENCIAL_ITEM_NOTA_SERVICO", proximoItem_++},
                                 {"SEQUENCIAL_NOTA_SAIDA", chave},
                                 {"DESCRICAO", i.descricao},
                                 {"QUANTIDADE", i.quantidade},
                                 {"PESO", i.peso},
                                 {"UNIDADE", "KG"}};
            // An item without a product leaves the column out, so the row holds null there rather
            // than an empty code.
            if (*i.produto) r.push_back({"CODIGO_PRODUTO", i.produto});
            t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO", r);
        }
    }

    // Has no WHERE clause because SetUp inserts a single configuration row. It may be called while
    // a window is open, as the geometry test does before each click.
    void Configura(const std::string& guia, const std::string& certificado) {
        t.Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_GUIA_TRANSITO = '" + guia + "', IMPRIME_CERTIFICADO_INSPECAO = '" +
               certificado + "'");
    }

    // Key and number can be given apart, so a test can combine a key that has rows with a number
    // that has none, or leave the key at 0 for checks that go by the number.
    static TContextoCertificado Contexto(std::int64_t chave = 500, std::int64_t numero = 513) {
        return {1, chave, numero, "Campo Grande - MS", "FRIGORIFICO SUL LTDA"};
    }

    // The window shown modally for the note, the steps run inside it.
    void Janela(const TContextoCertificado& contexto,
                const std::function<void(TF_Rel_Nota_Avulsa_Certificado_Inspecao&)>& passos) {
        std::unique_ptr<TF_Rel_Nota_Avulsa_Certificado_Inspecao> w(
            new TF_Rel_Nota_Avulsa_Certificado_Inspecao(ui::Application, contexto));
        // The layouts are handed the address of this variable, not the window itself, so it has to
        // point at the open window before a button is clicked.
        F_Rel_Nota_Avulsa_Certificado_Inspecao = w.get();
        // The closing call stands outside the caller's steps. An ASSERT that fails in the steps
        // leaves just that function, so the window still closes and ShowModal returns.
        robot.OnModal("TF_Rel_Nota_Avulsa_Certificado_Inspecao", [&](ui::Form& f) {
            passos(*w);
            f.Close();
        });
        w->ShowModal();
        // Cleared while the window still exists; w is destroyed at the end of the function and the
        // global would be left pointing at freed memory.
        F_Rel_Nota_Avulsa_Certificado_Inspecao = nullptr;
    }
};

TEST_F(Certificado, ShowFillsTheCompanysStartingValuesAndTheSifOnlyWhenAsked) {
    Janela(Contexto(), [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
        EXPECT_EQ(w.edSerie->Text(), "A");
        EXPECT_EQ(w.edGrau1->Text(), "-12");
        EXPECT_EQ(w.edGrau2->Text(), "GRAUS");
        EXPECT_EQ(w.edVias->Value(), 4);
        // No kind is preselected, so the clerk has to choose one before printing.
        EXPECT_EQ(w.rgTipoDocumento->ItemIndex(), -1);
        EXPECT_FALSE(w.EdtSif->Visible());
        EXPECT_FALSE(w.LblSIF->Visible());
        EXPECT_TRUE(w.Q_Verifica_Imprime_Dados->Active());
    });
    // Asked for: the SIF of the module's company.
    t.Exec("UPDATE KORVA_VEN.PARAMETROS SET INFORMAR_NUMERO_SIF = 1, SERIE_CERTIFICADO = NULL, VIAS_CERTIFICADO = NULL");
    t.Insert("KORVA_FIS.EMPRESA", {{"CODIGO_EMPRESA", 2}, {"RAZAO_SOCIAL", "FILIAL"}, {"SIF", "777"}});
    // The session is moved to company 2 while the context still names company 1. The SIF shown
    // must be 777 and not 1234, which proves that it follows the session. The nulls set above must
    // give series 1 and 3 copies.
    auto sessao = NovaQuery({"BEGIN KORVA.PKG_KORVA.SET_EMPRESA(2); END;"});
    sessao->ExecSQL();
    Janela(Contexto(), [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
        EXPECT_EQ(w.edSerie->Text(), "1");
        EXPECT_EQ(w.edVias->Value(), 3);
        EXPECT_TRUE(w.EdtSif->Visible());
        EXPECT_EQ(w.EdtSif->Text(), "777");
    });
}

// The geometry each configured name gives the job, and what an empty cell leaves: the
// design value at a window's first print, an earlier print's setting after it. The
// configured layouts are not linked here, so each click ends in the kind's failure report
// and the job is dropped; the geometry stays on the component.
TEST_F(Certificado, GeometryByConfiguredNameKeepsWhatAnEarlierPrintSet) {
    // One click and the geometry expected after it: lines, columns, lines per inch and pitch. The
    // steps of a case share one window, so a step's result can depend on the one before it.
    struct Passo {
        int tipo;  // 0 guide, 1 certificate
        const char* guia;
        const char* certificado;
        int linhas, colunas;
        TTamanhoQteLPP lpp;
        TFonteTamanhoPadrao cpp;
    };
    const auto Seis = TTamanhoQteLPP::Seis, Oito = TTamanhoQteLPP::Oito;
    const auto S17 = TFonteTamanhoPadrao::S17cpp, S20 = TFonteTamanhoPadrao::S20cpp;
    // The belmira_para guide shows the carry-over. After quarvio it ends with 51 lines, 136
    // columns, Oito and S20, the last two being quarvio's. As the first print of a window it gives
    // the same lines and columns with Seis and S17, the design values. Reordering the steps of a
    // case therefore changes its expected numbers.
    struct Caso {
        const char* nome;
        std::vector<Passo> passos;
        TContextoCertificado contexto = Contexto();
    } casos[] = {
        {"guide rows of every shape",
         {{0, "ex_impressao_guia_transito_quarvio", "", 57, 155, Oito, S20},
          {0, "ex_impressao_guia_transito_belmira_para", "", 51, 136, Oito, S20},
          {0, "ex_impressao_guia_transito_parvela", "", 44, 136, Seis, S20},
          {0, "ex_impressao_guia_transito_desconhecida", "", 44, 136, Seis, S20},
          {0, "ex_impressao_guia_transito_zentara_ulvessa", "", 48, 136, Seis, S20}}},
        {"design values at the first print",
         {{0, "ex_impressao_guia_transito_belmira_para", "", 51, 136, Seis, S17}}},
        {"a certificate after the cormeta guide keeps its spacing and pitch",
         {{0, "ex_impressao_guia_transito_cormeta", "", 64, 160, Oito, S17},
          {1, "ex_impressao_guia_transito_cormeta", "ex_impressao_certificado_sanitario_xyz", 44, 160, Oito, S17}}},
        {"certificate rows, Kelvara's by its export, a name in other case",
         {{1, "", "ex_impressao_certificado_sanitario_quarvio", 57, 155, Oito, S20},
          {1, "", "ex_impressao_certificado_sanitario_quintarel", 51, 155, Oito, S20},
          {1, "", "ex_impressao_certificado_sanitario_avulso_ordane", 44, 136, Seis, S17},
          {1, "", "ex_impressao_certificado_sanitario_kelvara", 48, 133, Seis, S17},
          {1, "", "EX_IMPRESSAO_CERTIFICADO_SANITARIO_CORMETA", 44, 133, Seis, S17},
          {1, "", " ex_impressao_certificado_sanitario_cormeta\n", 64, 160, Oito, S17}}},
        {"the ordane guide of an edible note",
         {{0, "ex_impressao_guia_transito_avulso_ordane", "", 63, 140, Oito, S17}},
         Contexto(504, 517)},
        {"the ordane guide of a note without edible products",
         {{0, "ex_impressao_guia_transito_quarvio", "", 57, 155, Oito, S20},
          {0, "ex_impressao_guia_transito_avulso_ordane", "", 44, 136, Seis, S17}},
         Contexto(502, 515)},
    };
    // Names are matched with their case but without the blanks around them. The upper-case cormeta
    // name is unknown and sets 44 lines, keeping Kelvara's 133 columns; the same name in lower
    // case, between a blank and a line break, gives cormeta's 64 by 160.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The ordane guide depends on the note as well as on the name. Note 517, edible products
        // only, gets 63 by 140 with Oito, while note 515 gets 44 by 136 with Seis, even right
        // after a quarvio print that had set Oito and S20.
        Janela(c.contexto, [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
            for (const Passo& p : c.passos) {
                SCOPED_TRACE(std::string(p.guia) + " / " + p.certificado);
                // Set after the window is already showing, so the names have to be read at the
                // click and not when the window opens.
                Configura(p.guia, p.certificado);
                robot.Select(*w.rgTipoDocumento, p.tipo);
                robot.ExpectMessage(ui::mtError, p.tipo == 0
                                                     ? "Não foi possível executar a impressão da(s) guia(s) de transito!"
                                                     : "Não foi possível executar a impressão do(s) certificado(s) sanitário!");
                robot.Click(*w.B_Imprime);
                EXPECT_EQ(w.RDprint1.TamanhoQteLinhas(), p.linhas);
                EXPECT_EQ(w.RDprint1.TamanhoQteColunas(), p.colunas);
                EXPECT_EQ(w.RDprint1.TamanhoQteLPP(), p.lpp);
                EXPECT_EQ(w.RDprint1.FonteTamanhoPadrao(), p.cpp);
                // The geometry can be read after the failure because dropping the job closes it
                // without resetting the component.
                EXPECT_FALSE(w.RDprint1.Aberto());
            }
        });
    }
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_TRUE(impressao.Policy().PreviewsShown().empty());
}

// What stops a click before the job opens, and what the dispatch does with a name.
TEST_F(Certificado, RefusalsAndFailedDispatchesDeliverNothing) {
    // Each case names what is configured, what is chosen and the one message expected. A kind of
    // -1 means that the radio group is left untouched.
    struct Caso {
        const char* nome;
        TContextoCertificado contexto;
        int tipo;
        const char* guia;
        const char* certificado;
        const char* mensagem;
        ui::TMsgDlgType tipoMensagem;
    } casos[] = {
        {"no kind chosen", Contexto(), -1, "ex_teste_guia_transito", "", "Informe o tipo de Documento para imprimir!",
         ui::mtInformation},
        {"a note not printed yet", Contexto(501, 514), 0, "ex_teste_guia_transito", "", "Não há produtos para imprimir!",
         ui::mtError},
        {"a window without a note", TContextoCertificado{}, 1, "", "ex_teste_certificado",
         "Não há produtos para imprimir!", ui::mtError},
        {"the edible check finds no product", Contexto(500, 999), 0, "ex_impressao_guia_transito_tavessa", "",
         "Não há produtos para imprimir!", ui::mtError},
        {"no guide configured", Contexto(), 0, "", "ex_teste_certificado",
         "Não foi possível executar a impressão da(s) guia(s) de transito!", ui::mtError},
        {"a certificate's name configured as the guide", Contexto(), 0, "ex_teste_certificado", "",
         "Não foi possível executar a impressão da(s) guia(s) de transito!", ui::mtError},
        {"a guide's name configured as the certificate", Contexto(), 1, "", "ex_teste_guia_transito",
         "Não foi possível executar a impressão do(s) certificado(s) sanitário!", ui::mtError},
    };
    // Two pairs of cases are easy to confuse. Key 500 with number 999 has rows for the report, but
    // the edible check goes by the number and finds none. The last two cases use names that exist,
    // but for the other kind, so guides and certificates must be looked up apart.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Configura(c.guia, c.certificado);
        Janela(c.contexto, [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
            if (c.tipo >= 0) robot.Select(*w.rgTipoDocumento, c.tipo);
            robot.ExpectMessage(c.tipoMensagem, c.mensagem);
            // This test goes through the preview button, while the geometry test uses the print
            // button, so both are covered on failure.
            robot.Click(*w.B_Visualiza);
            EXPECT_FALSE(w.RDprint1.Aberto());
            EXPECT_FALSE(w.UltimoResultado().Impresso());
        });
    }
    EXPECT_TRUE(chamadasCertificado.empty());
    EXPECT_TRUE(impressao.Sink().Documents().empty());
    EXPECT_TRUE(impressao.Policy().PreviewsShown().empty());
}

// A layout found by name gets the window's own variable, the open job and the grouped
// products; its job is delivered when it returns, and dropped when it fails half-way.
TEST_F(Certificado, TheLayoutFoundByNamePrintsOnTheOpenJobAndOnlyAFinishedJobIsDelivered) {
    Configura("ex_teste_guia_quebra", "ex_teste_certificado");
    Janela(Contexto(), [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
        robot.Select(*w.rgTipoDocumento, 1);
        robot.Click(*w.B_Imprime);
        ASSERT_EQ(chamadasCertificado.size(), 1u);
        const ChamadaCertificado& c = chamadasCertificado[0];
        EXPECT_EQ(c.layout, "TesteCertificado");
        // The layout receives the address of the global variable, which is why Janela has to fill
        // it in.
        EXPECT_EQ(c.variavel, &F_Rel_Nota_Avulsa_Certificado_Inspecao);
        EXPECT_TRUE(c.aberto);
        EXPECT_EQ(c.linhas, 44);
        // Note 513 has four items, but the two contrafilé lines share a product and are grouped
        // into one row.
        EXPECT_EQ(c.linhasRelatorio, 3);
        EXPECT_TRUE(w.UltimoResultado().Impresso());
        // Rows ordered by their certificate name; the item without a product is named and
        // counted by its own description and unit.
        db::Query& q = *w.Q_Relatorio;
        // The layout has already walked the query, so it is put back on its first row before it is
        // read.
        q.First();
        EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "CONTRAFILE BOVINO RESFRIADO");
        // The grouped row adds up its two items: 10 + 5 = 15 volumes, and 245.5 + 120.25 = 365.75
        // in weight.
        EXPECT_EQ(q.FieldByName("QUANTIDADE")->AsFloat(), 15);
        EXPECT_DOUBLE_EQ(q.FieldByName("PESO")->AsFloat(), 365.75);
        EXPECT_EQ(q.FieldByName("NATUREZA_VOLUME")->AsString(), "CAIXA");
        EXPECT_EQ(q.FieldByName("NOTAS")->AsString(), "513");
        // This total counts the grouped rows, 3, and not the volumes, which would be 15 + 3 + 2 =
        // 20. The weight total is a true sum over the note: 365.75 + 1500.125 + 40 = 1905.875.
        EXPECT_EQ(q.FieldByName("QUANTIDADE_TOTAL")->AsInteger(), 3);
        EXPECT_DOUBLE_EQ(q.FieldByName("PESO_TOTAL")->AsFloat(), 1905.875);
        EXPECT_EQ(q.FieldByName("PONTO_EMBARQUE")->AsString(), "Campo Grande - MS");
        // Built from customer 7's city and state, and the address from its street and number. A
        // join to customer 8 would show Corumba here.
        EXPECT_EQ(q.FieldByName("DESTINO")->AsString(), "Dourados - MS");
        EXPECT_EQ(q.FieldByName("ENDERECO_DESTINO")->AsString(), "Av. Brasil 55");
        q.Next();
        EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "MIUDOS DIVERSOS");
        // There is no product to supply a kind of volume, so the item's own unit stands in for it.
        EXPECT_EQ(q.FieldByName("NATUREZA_VOLUME")->AsString(), "KG");
        EXPECT_EQ(q.FieldByName("SIF")->AsString(), "1234");

        // The guide's layout fails after printing: its error passes on, the job is dropped.
        robot.Select(*w.rgTipoDocumento, 0);
        // The handler is called directly so that the layout's exception arrives at this check. It
        // is given B_Imprime as sender, since both buttons share the handler and the sender tells
        // printing from previewing.
        EXPECT_THROW(w.B_VisualizaClick(w.B_Imprime), core::Exception);
        EXPECT_FALSE(w.RDprint1.Aberto());
        EXPECT_FALSE(w.UltimoResultado().Impresso());
    });
    // The failing layout was entered and recorded too, so there are two calls but one delivered
    // document.
    EXPECT_EQ(chamadasCertificado.size(), 2u);
    ASSERT_EQ(impressao.Sink().Documents().size(), 1u);
    EXPECT_NE(print::RenderPlainText(impressao.Sink().Documents()[0]).find("CONTRAFILE BOVINO RESFRIADO"),
              std::string::npos);
}

// The Parvela guide's report text serves the rest of the window, a certificate included.
TEST_F(Certificado, TheParvelaGuideSwitchesTheReportTextForTheWindowsLife) {
    // The guide's name is configured but a certificate is printed: the report text follows the
    // configured guide, not the kind that was chosen.
    Configura("ex_impressao_guia_transito_parvela", "ex_teste_certificado");
    Janela(Contexto(), [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
        robot.Select(*w.rgTipoDocumento, 1);
        robot.Click(*w.B_Imprime);
        ASSERT_EQ(chamadasCertificado.size(), 1u);
        EXPECT_TRUE(chamadasCertificado[0].temCodigoProdutoSif);
        w.Q_Relatorio->First();
        // The product's code and the company's SIF joined by a slash. The column exists in this
        // report text alone, which is how the test tells the two texts apart.
        EXPECT_EQ(w.Q_Relatorio->FieldByName("CODIGO_PRODUTO_SIF")->AsString(), "0202/1234");
    });
    // A second window is opened after the configuration changed. It must be back on the usual
    // text, so the switch belongs to a window and does not stick to the program.
    Configura("", "ex_teste_certificado");
    Janela(Contexto(), [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
        robot.Select(*w.rgTipoDocumento, 1);
        robot.Click(*w.B_Imprime);
    });
    // The list was not cleared between the two windows, so it now holds one call from each and the
    // second one is at index 1.
    ASSERT_EQ(chamadasCertificado.size(), 2u);
    EXPECT_FALSE(chamadasCertificado[1].temCodigoProdutoSif);
}

// The Zentara text answers as the usual one does: the same rows of a printed note (a
// generated note has none), consignee, destination, address and volume by product.
TEST_F(Certificado, TheZentaraTextChoosesAndNamesTheRowsAsTheUsualOne) {
    // The Parvela guide is configured because that name is what brings the other report text into
    // use.
    Configura("ex_impressao_guia_transito_parvela", "ex_teste_certificado");
    // The first pair spells out its type and the others are converted to it. Each holds a context
    // and the number of rows expected from it.
    for (auto caso : {std::pair{Contexto(), 3}, {Contexto(501, 514), 0}}) {
        const auto& contexto = caso.first;  // named apart: the lambdas below capture them
        const int linhas = caso.second;
        SCOPED_TRACE(linhas);
        chamadasCertificado.clear();
        Janela(contexto, [&](TF_Rel_Nota_Avulsa_Certificado_Inspecao& w) {
            robot.Select(*w.rgTipoDocumento, 1);
            if (linhas == 0) robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
            robot.Click(*w.B_Imprime);
            // Without rows there is nothing to read from the query. The return leaves just these
            // steps, and Janela still closes the window.
            if (linhas == 0) return;
            db::Query& q = *w.Q_Relatorio;
            EXPECT_EQ(q.RecordCount(), linhas);
            q.First();
            EXPECT_EQ(q.FieldByName("CODIGO_PRODUTO_SIF")->AsString(), "0202/1234");
            EXPECT_EQ(q.FieldByName("NOTAS")->AsString(), "513");
            EXPECT_EQ(q.FieldByName("CONSIGNATARIO")->AsString(), "MERCADO BOM PRECO LTDA");
            EXPECT_EQ(q.FieldByName("DESTINO")->AsString(), "Dourados - MS");
            EXPECT_EQ(q.FieldByName("ENDERECO_DESTINO")->AsString(), "Av. Brasil 55");
            EXPECT_EQ(q.FieldByName("NATUREZA_VOLUME")->AsString(), "CAIXA");
            EXPECT_DOUBLE_EQ(q.FieldByName("PESO")->AsFloat(), 365.75);
            EXPECT_DOUBLE_EQ(q.FieldByName("PESO_TOTAL")->AsFloat(), 1905.875);
            q.Next();
            EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "MIUDOS DIVERSOS");
            EXPECT_EQ(q.FieldByName("NATUREZA_VOLUME")->AsString(), "KG");
        });
    }
}

TEST_F(Certificado, RoutinesTheLayoutsCallBack) {
    // Every carriage return and every line feed becomes one blank, so a Windows line break turns
    // into two and the text keeps its length.
    EXPECT_EQ(TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar("LINHA 1\r\nLINHA 2\r\n"), "LINHA 1  LINHA 2  ");
    EXPECT_EQ(TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar("A\nB\rC"), "A B C");
    EXPECT_EQ(TF_Rel_Nota_Avulsa_Certificado_Inspecao::RemoveChar(""), "");

    // The edible check by note number: edible first, only an unflagged product counts as 0.
    t.Insert("KORVA_MAT.NOTA_SAIDA", {{"SEQUENCIAL_NOTA_SAIDA", 503}, {"NOTA_SAIDA", 516}, {"CODIGO_EMPRESA", 1}});
    // The number 90 lies beyond the seven items that SetUp inserted. The note's single product is
    // tallow, flagged 0, whereas note 515's product has no flag at all; both must answer 0.
    t.Insert("KORVA_MAT.ITEM_NOTA_SERVICO",
             {{"SEQUENCIAL_ITEM_NOTA_SERVICO", 90}, {"SEQUENCIAL_NOTA_SAIDA", 503}, {"CODIGO_PRODUTO", "0900"}});
    struct {
        std::int64_t numero;
        int comestivel;
    } casos[] = {{515, 0}, {516, 0}};
    for (auto c : casos) {
        // The key is 0 here, so an answer can come only from the note's number. The window is
        // built on the stack without an owner and is not shown.
        TF_Rel_Nota_Avulsa_Certificado_Inspecao w(nullptr, Contexto(0, c.numero));
        EXPECT_EQ(w.VerificaProdutoComestivelNaoComestivel(), c.comestivel) << c.numero;
    }
    // A mix answers with one of its distinct rows; every answer is 0 or 1.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao mista(nullptr, Contexto(0, 513));
    // Note 513 has edible and inedible products. Which of the two the query returns first is not
    // fixed, so the test accepts either and asks for no particular one.
    const int m = mista.VerificaProdutoComestivelNaoComestivel();
    EXPECT_TRUE(m == 0 || m == 1);
    TF_Rel_Nota_Avulsa_Certificado_Inspecao so(nullptr, Contexto(0, 514));
    // Note 514 is not printed yet, and the check still answers for it. The printed state matters
    // to the report's rows, not to this check.
    EXPECT_EQ(so.VerificaProdutoComestivelNaoComestivel(), 1);
    TF_Rel_Nota_Avulsa_Certificado_Inspecao nenhuma(nullptr, Contexto(0, 999));
    // The message is shown first and EAbort follows, which stops the caller without a second
    // message.
    robot.ExpectMessage(ui::mtError, "Não há produtos para imprimir!");
    EXPECT_THROW(nenhuma.VerificaProdutoComestivelNaoComestivel(), core::EAbort);
}

// VerificaDiversos decides once, at its first call, and both consignee and destination
// must differ.
TEST_F(Certificado, VerificaDiversosDecidesAtTheFirstCall) {
    // The starting pair is what a layout notes from its first row, and each entry in linhas is one
    // later call with the report standing on that row.
    struct Caso {
        const char* nome;
        const char *consignatarioIni, *destinoIni;
        std::vector<std::pair<const char*, const char*>> linhas;  // CONSIGNATARIO, DESTINO per call
        bool diversos;
    } casos[] = {
        {"one row compared with itself", "A", "X", {{"A", "X"}}, false},
        {"both differ", "A", "X", {{"B", "Y"}}, true},
        {"only the consignee differs", "A", "X", {{"B", "X"}}, false},
        {"only the destination differs", "A", "X", {{"A", "Y"}}, false},
        {"a later difference is not seen", "A", "X", {{"A", "X"}, {"B", "Y"}}, false},
        {"a later equal row does not undo it", "A", "X", {{"B", "Y"}, {"A", "X"}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The decision is remembered in the window, so each case needs a new one.
        TF_Rel_Nota_Avulsa_Certificado_Inspecao w(nullptr, Contexto());
        w.Consignatario_Ini = c.consignatarioIni;
        w.Destino_Ini = c.destinoIni;
        for (auto [consignatario, destino] : c.linhas) {
            // The report's text is swapped for a single row made from constants, which lets a case
            // choose the two compared values without building notes for them.
            w.Q_Relatorio->Close();
            w.Q_Relatorio->SQL().Clear();
            w.Q_Relatorio->SQL().Add(std::string("SELECT '") + consignatario + "' CONSIGNATARIO, '" + destino +
                                     "' DESTINO FROM DUAL");
            w.Q_Relatorio->Open();
            w.VerificaDiversos();
            // The closing values follow the current row on every call, even after the decision has
            // been taken: in the two-row cases they end on the second row while ImprimeDiversos
            // keeps its first answer.
            EXPECT_EQ(w.Consignatario_Fim, consignatario);
            EXPECT_EQ(w.Destino_Fim, destino);
        }
        EXPECT_TRUE(w.ChecouDiversos);
        EXPECT_EQ(w.ImprimeDiversos, c.diversos);
    }
}

// ---------------------------------------------------------------- footer blocks

// The fixture certificate: the note's three products walked as a layout does, a remark that
// breaks, the seal and transport typed. Each block prints one page per variant: M
// ("METODO_C") and D (the company's data) off and on; the last page also has consignee and
// destination as "DIVERSOS" and a weight longer than its 15 columns.
class Rodapes : public Certificado {
protected:
    // The footer is passed as a pointer to a member function, so the five blocks run under the
    // same data, geometry and variants, and their files differ just by the block.
    void Imprime(const char* nome, void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*bloco)()) {
        TF_Rel_Nota_Avulsa_Certificado_Inspecao w(nullptr, Contexto());
        // Called by hand because the window is not shown; it fills in the starting values, such as
        // series, degrees and copies, that a clerk would find.
        w.FormShow(&w);
        w.edNumeroLacre->SetText("LAC-0042");
        w.edMeioTransporte->SetText("CAMINHAO FRIGORIFICO");
        w.edHoraLacre->SetTime(core::EncodeTime(7, 45, 0, 0));
        // The line break inside the remark makes the blocks deal with more than one typed line.
        w.Memo1->SetText("MANTER SOB\r\nREFRIGERACAO");
        // Despite its name the parameter takes the note's key, 500, and not its number, 513.
        w.Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsInteger(500);
        w.Q_Relatorio->Open();
        // The page's size and spacing are set before the job is opened, as the window does for its
        // configured layouts.
        w.RDprint1.SetTamanhoQteLinhas(64);
        w.RDprint1.SetTamanhoQteColunas(160);
        w.RDprint1.SetTamanhoQteLPP(TTamanhoQteLPP::Oito);
        w.RDprint1.Abrir();
        struct Variante {
            const char* metodo;
            int dados;
        } variantes[] = {{"METODO_A", 0}, {"METODO_C", 0}, {"METODO_A", 1}, {"METODO_C", 1}};
        bool primeira = true;
        for (const Variante& v : variantes) {
            // A page break goes before each variant except the first, so the four variants give
            // four pages and no empty one.
            if (!primeira) w.RDprint1.Novapagina();
            // v refers to the array's own element and not to a copy, so comparing addresses tells
            // which variant this is.
            const bool ultima = &v == &variantes[3];
            t.Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = '") + v.metodo + "'");
            t.Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(v.dados));
            // The query still holds the row read earlier; closing and opening it makes the block
            // see the value just written.
            w.Q_Verifica_Imprime_Dados->Close();
            w.Q_Verifica_Imprime_Dados->Open();
            // The layout's walk: sums of quantity (15 + 2 + 3) and weight over every row.
            w.Q_Relatorio->First();
            // Taken from the first row, as a layout does before its walk; the blocks may compare
            // later rows with them.
            w.Consignatario_Ini = w.Q_Relatorio->FieldByName("CONSIGNATARIO")->AsString();
            w.Destino_Ini = w.Q_Relatorio->FieldByName("DESTINO")->AsString();
            // The sums are put in directly instead of being added up row by row. 20 and 1905.875
            // are what a walk over note 513 gives.
            w.Total_Quantidade = 20;
            // The last page's weight has 13 digits before the decimals, 17 characters as written
            // here, so it cannot fit its column and the golden files record what happens then.
            w.Total_Peso = ultima ? 1234567890123.456 : 1905.875;
            w.ImprimeDiversos = ultima;
            (w.*bloco)();
            primeira = false;
        }
        // The document is taken before the job is discarded. Discarding it keeps the page out of
        // the delivered jobs and leaves no open job behind.
        const print::PrintDocument doc = w.RDprint1.Documento();
        w.RDprint1.Descarta();
        // The comparison answers with an empty text when the files agree, so a mismatch prints its
        // description in the test's output.
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, std::string(nome) + ".txt", print::RenderTextPages(doc)), "");
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, std::string(nome) + ".escp", print::RenderEscP(doc)), "");
        std::string texto;
        // The PDF is compared by the texts found on each page, not by its bytes, so a change in
        // how the file is encoded does not fail the test. The separator line keeps a text that
        // moved to another page visible.
        for (const auto& pagina : print::testing::InspectPdf(print::RenderPdf(doc))) {
            texto += "--- page\n";
            for (const std::string& s : pagina.texts) texto += s + "\n";
        }
        EXPECT_EQ(print::testing::CompareWithGolden(kGolden, std::string(nome) + ".pdf.txt", texto), "");
    }
};

// The first argument is the stem of the expected files: this test reads
// totais_certificado_sanitario with the endings .txt, .escp and .pdf.txt. A new footer block needs
// a test like this one and its three files.
TEST_F(Rodapes, CertificadoSanitario) {
    Imprime("totais_certificado_sanitario", &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitario);
}
TEST_F(Rodapes, GuiaTransitoZentara) {
    Imprime("totais_guia_transito_zentara", &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoZentara);
}
TEST_F(Rodapes, CertificadoSanitarioCormeta) {
    Imprime("totais_certificado_sanitario_cormeta",
            &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoSanitarioCormeta);
}
TEST_F(Rodapes, GuiaTransitoCormeta) {
    Imprime("totais_guia_transito_cormeta", &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoCormeta);
}
TEST_F(Rodapes, GuiaTransitoAstrelo) {
    Imprime("totais_guia_transito_astrelo", &TF_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoAstrelo);
}

}  // namespace
