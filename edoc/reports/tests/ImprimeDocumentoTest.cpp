// Document models: a report model's parameters reach its queries (a list through the key
// list of its order), the template prints over the pipelines "RBpp_" + query name, the
// entry points preview and print; models of other groups, a missing code, a word-processor
// model without an office suite.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "edoc/reports/ModeloTexto.h"
#include "edoc/reports/U_ImprimeDocumento.h"
#include "edoc/reports/tests/Comum.h"
#include "platform/print/PrintPolicy.h"
#include "platform/print/report/Template.h"
#include "platform/print/tests/PdfInspect.h"
#include "platform/ui/Application.h"
#include "platform/ui/StdCtrls.h"
#include "testing/db/DatabaseFixture.h"
#include "testing/files/TempDir.h"
#include "testing/ui/Robot.h"

namespace {

// The pipeline RBpp_ROMANEIOS exists because SetUp names the model's query ROMANEIOS; renaming one
// without the other cuts the template off from its data. RESPONSAVEL is no table column but the
// parameter, which the query returns with each row.
const char* kTermo = R"(KORVA-MODELO 1
relatorio nome="TERMO DE COMPROMISSO" pipeline=RBpp_ROMANEIOS
pagina largura=210 altura=297
banda titulo altura=10
  rotulo x=0 y=0 largura=100 altura=6 texto="TERMO DE COMPROMISSO"
banda detalhe altura=6
  campo x=0 y=0 largura=30 altura=5 campo=SEQUENCIAL_ROMANEIO
  campo x=40 y=0 largura=40 altura=5 campo=PLACA_VEICULO
  campo x=90 y=0 largura=60 altura=5 campo=RESPONSAVEL
)";

// SetUp stores what the window reads: groups, folders, models, parameters and queries. Tests then
// drive a window from Janela and look at the PDFs collected in impressora.
class ImprimeDocumento : public ::testing::Test {
protected:
    testing_db::TestDatabase t;
    uitest::Robot robot;
    reports_tests::ImpressoraPdf impressora;

    void SetUp() override {
        // Access goes by the database user, so the membership row takes the name of the session
        // that runs the test instead of a fixed one.
        const std::string usuario = t.Scalar("SELECT TRIM(USER) FROM DUAL").Text();
        t.Insert("KORVA.GRUPO_DOCUMENTO_USUARIO", {{"ID_GRUPO_DOCUMENTO", 1}, {"USUARIO", usuario}});
        t.Insert("KORVA.GRUPO_DOCUMENTO_PASTA", {{"ID_GRUPO_DOCUMENTO_PASTA", 10}, {"ID_GRUPO_DOCUMENTO", 1}});
        // A folder of a group the user is not in.
        t.Insert("KORVA.GRUPO_DOCUMENTO_PASTA", {{"ID_GRUPO_DOCUMENTO_PASTA", 20}, {"ID_GRUPO_DOCUMENTO", 2}});
        // Models 1 and 2 share the same type and template and differ in their folder, so a refusal
        // of model 2 comes from the group and not from its content.
        Modelo(1, "TERMO DE COMPROMISSO", "R", kTermo, 10);
        Modelo(2, "CONTRATO RESTRITO", "R", kTermo, 20);
        // These bytes begin like a zip archive but are not one, so the model passes as a
        // word-processor type and fails when it has to be filled.
        Modelo(3, "DECLARACAO TRANSPORTADOR", "D", "PK\x03\x04 docx bytes", 10);
        // ORDEM 3 is also the key under which the list's values are stored, and the query below
        // reads CHAVE = 3; the two must change together. This parameter is inserted first but has
        // the higher order, so the panel's sequence is shown to come from ORDEM.
        t.Insert("KORVA.MODELO_DOCUMENTO_PARAMETRO", {{"ID_MODELO_DOCUMENTO", 1},
                                                      {"NOME", "SEQUENCIAL_ROMANEIO"},
                                                      {"LABEL", "Romaneios"},
                                                      {"TIPO", "Lista de Valores"},
                                                      {"TAMANHO", 120},
                                                      {"ORDEM", 3}});
        t.Insert("KORVA.MODELO_DOCUMENTO_PARAMETRO", {{"ID_MODELO_DOCUMENTO", 1},
                                                      {"NOME", "RESPONSAVEL"},
                                                      {"LABEL", "Responsável"},
                                                      {"TIPO", "Caracter"},
                                                      {"TAMANHO", 200},
                                                      {"ORDEM", 1},
                                                      {"VALOR_DEFAULT", "EXPEDICAO"}});
        // RESPONSAVEL reaches the query as a bind variable, while the list comes through the rows
        // of CLAUSULA_IN. Those hold text, hence the TO_CHAR around the load list's number.
        t.Insert("KORVA.MODELO_DOCUMENTO_QUERY",
                 {{"ID_MODELO_DOCUMENTO_QUERY", 100},
                  {"ID_MODELO_DOCUMENTO", 1},
                  {"NOME", "ROMANEIOS"},
                  {"COMANDO_SQL",
                   "SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO, :RESPONSAVEL RESPONSAVEL FROM KORVA_VEN.ROMANEIO R "
                   "WHERE TO_CHAR(R.SEQUENCIAL_ROMANEIO) IN (SELECT CI.CARACTER FROM KORVA.CLAUSULA_IN CI "
                   "WHERE CI.CHAVE = 3) ORDER BY R.SEQUENCIAL_ROMANEIO"},
                  {"PESQUISA", 0}});
        // Number 11 lies between the two that the first test asks for, so a list read as a range,
        // or not applied at all, would show up in the print.
        for (int r : {10, 11, 12})
            t.Insert("KORVA_VEN.ROMANEIO",
                     {{"SEQUENCIAL_ROMANEIO", r}, {"CODIGO_EMPRESA", 1}, {"PLACA_VEICULO", "ABC1D" + std::to_string(r)}});
    }

    // The blob is built from the string's full range, so zero bytes inside a zipped model are
    // kept. The file name carries the id, and the copies made from model 5 are later recognised by
    // "modelo-5-".
    void Modelo(int id, const std::string& descricao, const std::string& tipo, const std::string& modelo, int pasta) {
        t.Insert("KORVA.MODELO_DOCUMENTO", {{"ID_MODELO_DOCUMENTO", id},
                                            {"DESCRICAO", descricao},
                                            {"TIPO", tipo},
                                            {"MODELO", db::Blob(modelo.begin(), modelo.end())},
                                            {"NOME_ARQUIVO", "modelo-" + std::to_string(id) + ".docx"},
                                            {"ID_GRUPO_DOCUMENTO_PASTA", pasta}});
    }

    // The caller owns the window. It gets the address of the fixture's printer, which outlives a
    // window held in a test's local variable.
    std::unique_ptr<TF_ImprimeDocumento> Janela() {
        std::unique_ptr<TF_ImprimeDocumento> w(new TF_ImprimeDocumento(ui::Application));
        w->SetImpressora(&impressora);
        return w;
    }
};

TEST_F(ImprimeDocumento, TheCommitmentTermPrintsTheLoadListsGivenOnePerLine) {
    auto w = Janela();
    // RESPONSAVEL is not given, so its default, EXPEDICAO, must reach the query and appear on each
    // printed row.
    w->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", "10\r\n12"}}, 1);
    // The internal-free inputs in their order: the panel was built for the model.
    EXPECT_EQ(w->NomesNoPainel(), (std::vector<std::string>{"RESPONSAVEL", "SEQUENCIAL_ROMANEIO"}));
    // One row is stored for each line of the list. They are still there after the run, which is
    // why they can be counted here.
    const db::Value linhas = t.Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 3");
    // The count may come back as an integer or as a float, so both are brought to a double before
    // comparing.
    EXPECT_EQ(linhas.IsInteger() ? double(linhas.Integer()) : linhas.Float(), 2);
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    const auto paginas = print::testing::InspectPdf(impressora.pdfs[0]);
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NEAR(paginas[0].width, 210 / 25.4 * 72, 0.01);
    EXPECT_EQ(paginas[0].texts, (std::vector<std::string>{"TERMO DE COMPROMISSO", "10", "ABC1D10", "EXPEDICAO", "12",
                                                           "ABC1D12", "EXPEDICAO"}));
}

TEST_F(ImprimeDocumento, TheWindowRunsTheModelTheUserTyped) {
    auto w = Janela();
    w->Show();
    int previews = 0;
    // The preview is modal: unless the handler closes it, the click that opens it would not
    // return.
    robot.OnModal("TF_Preview", [&](ui::Form& p) {
        ++previews;
        p.Close();
    });
    robot.ExpectMessageContaining("Informe um modelo antes !!!");
    robot.Click(*w->B_Visualiza);
    // The model is loaded when the focus leaves the code field, so typing needs the Tab after it.
    // The parameter controls can be looked up once that has happened.
    robot.Replace(*w->edtDocumento, "1");
    robot.Press(ui::VK_TAB);
    EXPECT_EQ(w->lblDocumento->Caption(), "TERMO DE COMPROMISSO");
    // Each control bears its parameter's name, and its kind follows the parameter's type: a value
    // list becomes a Memo, a text an Edit.
    auto& lista = robot.Get<ui::Memo>(*w, "SEQUENCIAL_ROMANEIO");
    auto& responsavel = robot.Get<ui::Edit>(*w, "RESPONSAVEL");
    EXPECT_EQ(responsavel.Text(), "EXPEDICAO");
    robot.Replace(responsavel, "PORTARIA");
    // The same code again keeps the panel as the user left it.
    robot.Focus(*w->edtDocumento);
    robot.Press(ui::VK_TAB);
    EXPECT_EQ(robot.Get<ui::Edit>(*w, "RESPONSAVEL").Text(), "PORTARIA");
    // This reference was taken before the second Tab. It is still good because entering the same
    // code did not rebuild the panel; a rebuild would have destroyed the control.
    lista.SetText("11");
    robot.Click(*w->B_Visualiza);
    EXPECT_EQ(previews, 1);
    // The preview sent nothing to the printer, so the single PDF found below comes from this
    // click.
    robot.Click(*w->B_Imprime);
    ASSERT_EQ(impressora.pdfs.size(), 1u);
    EXPECT_EQ(print::testing::InspectPdf(impressora.pdfs[0])[0].texts,
              (std::vector<std::string>{"TERMO DE COMPROMISSO", "11", "ABC1D11", "PORTARIA"}));
}

TEST_F(ImprimeDocumento, RefusesWhatTheUserMayNotOrCannotPrint) {
    testing_files::TempDir pasta{"korva_office"};
    const std::string soffice = (pasta.path / "soffice").string();
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before it is made executable. It does nothing but succeed, which is enough for an
    // office suite to be found.
    std::ofstream(soffice) << "#!/bin/sh\nexit 0\n";
    ::chmod(soffice.c_str(), 0755);
    // Kept as a string of its own, since the pointer from getenv may no longer hold after setenv.
    // An unset PATH becomes empty, because a std::string cannot be built from null.
    const std::string pathAntes = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Caso {
        const char* nome;
        double modelo;
        std::string path;
        std::string mensagem;
    };
    // A model of another group and one that does not exist give the same message. Model 3 appears
    // twice: with no suite on the path it stops at the search for one, and with the script in
    // place it gets as far as the zip check.
    const std::vector<Caso> casos = {
        {"outro grupo", 2, pathAntes, "Atenção! Documento não localizado. Por favor verifique."},
        {"não existe", 99, pathAntes, "Atenção! Documento não localizado. Por favor verifique."},
        {"texto sem office", 3, "/nao/existe",
         "Não existe nenhum Software necessário para visualizar o documento!\rVerifique a instalação do Microsoft "
         "Office ou OpenOffice"},
        {"texto que não é documento", 3, pasta.path.string(),
         "O modelo \"DECLARACAO TRANSPORTADOR\" não é um documento .docx ou .odt que possa ser preenchido (não é um "
         "arquivo zip)."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ::setenv("PATH", c.path.c_str(), 1);
        auto w = Janela();
        robot.ExpectMessage(c.mensagem);
        // The cases without a model end in EAbort and the others return normally; both ways are
        // accepted, as the message and the empty printer are what is checked.
        try {
            w->ImprimeDocumentoSemTela({}, c.modelo);
        } catch (const core::EAbort&) {
            // A model not found stops the run after its message.
        }
        EXPECT_TRUE(impressora.pdfs.empty());
    }
    ::setenv("PATH", pathAntes.c_str(), 1);
    // With the machine's own PATH back, the answer depends on whether a suite is installed there,
    // so either name will do.
    EXPECT_EQ(TF_ImprimeDocumento::Software() == "NENHUM" || TF_ImprimeDocumento::Software() == "OPENOFFICE", true);
}

TEST_F(ImprimeDocumento, AModelInAnotherFormatIsRefusedByName) {
    // A model with no template at all is treated like one in a foreign format. The refusal arrives
    // as an exception carrying the model's name, and a run that returns without throwing fails the
    // test.
    t.Exec("UPDATE KORVA.MODELO_DOCUMENTO SET MODELO = NULL WHERE ID_MODELO_DOCUMENTO = 1");
    auto w = Janela();
    try {
        w->ImprimeDocumentoSemTela({{"SEQUENCIAL_ROMANEIO", "10"}}, 1);
        ADD_FAILURE() << "impresso";
    } catch (const print::report::TemplateError& e) {
        EXPECT_NE(std::string(e.what()).find("\"TERMO DE COMPROMISSO\" não está no formato"), std::string::npos);
    }
    EXPECT_TRUE(impressora.pdfs.empty());
}

TEST_F(ImprimeDocumento, AWordProcessorModelIsFilledOnceForEachMasterRow) {
    testing_files::TempDir pasta{"korva_office"};
    // The office suite stands in: it "converts" by copying the document, and notes what it
    // was asked to show.
    const std::string soffice = (pasta.path / "soffice").string(), log = (pasta.path / "vistos.txt").string();
    // The script relies on argument positions: the third is the option or the file to show, the
    // sixth the output folder, the seventh the source. A source a.docx is copied to a.pdf, so the
    // "PDF" the printer receives is still a zip that the test can open.
    std::ofstream(soffice) << "#!/bin/sh\n"
                              "if [ \"$3\" = \"--convert-to\" ]; then n=$(basename \"$7\"); cp \"$7\" \"$6/${n%.*}.pdf\"; "
                              "exit 0; fi\n"
                              "echo \"$3\" >> \""
                           << log << "\"\n";
    ::chmod(soffice.c_str(), 0755);
    // The folder is put in front of the old PATH instead of replacing it, because the script
    // itself needs basename and cp.
    const std::string pathAntes = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (pasta.path.string() + ":" + pathAntes).c_str(), 1);
    // The second placeholder is split over two text runs, as "<<PLACA" and "_VEICULO>>". It must
    // still be recognised: the value goes into the first run and the second is left empty.
    const std::string documento = modelo_texto::EscreveZip(
        {{"[Content_Types].xml", "<Types/>", true},
         {"word/document.xml",
          "<w:body><w:p><w:r><w:t>Romaneio &lt;&lt;SEQUENCIAL_ROMANEIO&gt;&gt; placa &lt;&lt;PLACA</w:t></w:r>"
          "<w:r><w:t>_VEICULO&gt;&gt;</w:t></w:r></w:p></w:body>",
          true}});
    Modelo(5, "TERMO TEXTO", "D", documento, 10);
    // With no ID_QUERY_MASTER this is the master query. Its two rows, 10 and 12, give the two
    // copies.
    t.Insert("KORVA.MODELO_DOCUMENTO_QUERY",
             {{"ID_MODELO_DOCUMENTO_QUERY", 500},
              {"ID_MODELO_DOCUMENTO", 5},
              {"NOME", "ROMANEIOS"},
              {"COMANDO_SQL", "SELECT R.SEQUENCIAL_ROMANEIO, R.PLACA_VEICULO FROM KORVA_VEN.ROMANEIO R "
                              "WHERE R.SEQUENCIAL_ROMANEIO IN (10, 12) ORDER BY R.SEQUENCIAL_ROMANEIO"},
              {"PESQUISA", 0}});
    // A detail query gives no copies of its own.
    t.Insert("KORVA.MODELO_DOCUMENTO_QUERY", {{"ID_MODELO_DOCUMENTO_QUERY", 501},
                                              {"ID_MODELO_DOCUMENTO", 5},
                                              {"NOME", "DETALHE"},
                                              {"COMANDO_SQL", "SELECT 1 X FROM DUAL"},
                                              {"ID_QUERY_MASTER", 500},
                                              {"PESQUISA", 0}});
    // Returns the text part of a filled copy, or an empty string if the archive has none, which
    // then fails the comparison with the expected text.
    auto texto = [](const std::string& bytes) {
        for (const modelo_texto::Entrada& e : modelo_texto::LeZip(bytes, "copia"))
            if (e.nome == "word/document.xml") return e.dados;
        return std::string();
    };
    const std::vector<std::string> esperados = {
        "<w:body><w:p><w:r><w:t>Romaneio 10 placa ABC1D10</w:t></w:r><w:r><w:t></w:t></w:r></w:p></w:body>",
        "<w:body><w:p><w:r><w:t>Romaneio 12 placa ABC1D12</w:t></w:r><w:r><w:t></w:t></w:r></w:p></w:body>"};

    auto w = Janela();
    robot.ExpectMessage("Processo Concluído!");
    w->ImprimeDocumentoSemTela({}, 5);
    ASSERT_EQ(impressora.pdfs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(texto(impressora.pdfs[i]), esperados[i]);
    }

    robot.ExpectMessage("Processo Concluído!");
    w->VisualizaDocumentoSemTela({}, 5);
    // The office suite is left running with the documents: its two starts are awaited here.
    std::vector<std::string> arquivos;
    // The log is read again from its start on each try, so a half-written state is dropped. The
    // first try does not wait; 199 pauses of 50 ms limit the whole wait to about ten seconds.
    for (int tentativa = 0; tentativa < 200 && arquivos.size() < 2; ++tentativa) {
        if (tentativa) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        arquivos.clear();
        std::ifstream vistos(log);
        for (std::string linha; std::getline(vistos, linha);) arquivos.push_back(linha);
    }
    ASSERT_EQ(arquivos.size(), 2u);
    // The two starts run side by side, so the log has them in either order.
    std::sort(arquivos.begin(), arquivos.end());
    std::vector<std::string> abertos = w->UltimosArquivos();
    std::sort(abertos.begin(), abertos.end());
    EXPECT_EQ(arquivos, abertos);
    // Sorting has put the copies back in row order, so index 0 is modelo-5-1 and holds load list
    // 10. The name is compared by its beginning, which leaves open what follows the number.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::filesystem::path(arquivos[i]).filename().string().rfind("modelo-5-" + std::to_string(i + 1), 0), 0u);
        // Read in binary mode so that the archive's bytes reach LeZip unchanged.
        std::ifstream in(arquivos[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(texto(bytes), esperados[i]);
    }
    ::setenv("PATH", pathAntes.c_str(), 1);
}

}  // namespace
