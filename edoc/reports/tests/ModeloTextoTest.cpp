// Word-processor models: placeholders replaced in the XML text (also when formatting split
// them), values escaped, the archive written back as office suites read it (an .odt's
// "mimetype" first and stored), and a file that is not a document refused by its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edoc/reports/ModeloTexto.h"
#include "platform/core/Exceptions.h"

namespace {

using modelo_texto::Entrada;

// Each case sends the same two values through SubstituiMarcadores and compares the whole string,
// so markup that was moved, dropped or escaped twice fails the test just as a wrong value does.
TEST(ModeloTexto, PlaceholdersAreReplacedWhereverTheTextHoldsThem) {
    struct Caso {
        const char* nome;
        std::string xml, esperado;
    };
    // In the split case the value lands whole in the run where the marker opens, and the run where
    // it closes keeps its bold property and the text after the brackets: "PLA" and "CA" become
    // "ABC1D10" and " fim".
    const std::vector<Caso> casos = {
        {"inteiro", "<w:t>Placa: &lt;&lt;PLACA&gt;&gt;.</w:t>", "<w:t>Placa: ABC1D10.</w:t>"},
        {"dividido entre trechos",
         "<w:r><w:t>&lt;&lt;PLA</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>CA&gt;&gt; fim</w:t></w:r>",
         "<w:r><w:t>ABC1D10</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t> fim</w:t></w:r>"},
        {"duas vezes e escapado", "<text:p>&lt;&lt;CLIENTE&gt;&gt; / &lt;&lt;CLIENTE&gt;&gt;</text:p>",
         "<text:p>SILVA &amp; FILHOS &lt;ME&gt; / SILVA &amp; FILHOS &lt;ME&gt;</text:p>"},
        {"nome ausente", "<w:t>&lt;&lt;OUTRO&gt;&gt;</w:t>", "<w:t>&lt;&lt;OUTRO&gt;&gt;</w:t>"},
        {"minúsculas não são marcador", "<w:t>&lt;&lt;placa&gt;&gt;</w:t>", "<w:t>&lt;&lt;placa&gt;&gt;</w:t>"},
        {"atributo intocado", "<w:t a=\"&lt;&lt;PLACA&gt;&gt;\">x</w:t>", "<w:t a=\"&lt;&lt;PLACA&gt;&gt;\">x</w:t>"},
    };
    // CLIENTE holds &, < and > so that the expected text shows the escaping. There is no entry for
    // OUTRO or for lower-case placa, and both markers must come back as they went in.
    const modelo_texto::Valores valores = {{"PLACA", "ABC1D10"}, {"CLIENTE", "SILVA & FILHOS <ME>"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(modelo_texto::SubstituiMarcadores(c.xml, valores), c.esperado);
    }
}

TEST(ModeloTexto, TheFilledArchiveKeepsItsEntriesAndTheMimetypeFirstAndStored) {
    const std::string tipo = "application/vnd.oasis.opendocument.text";
    const std::string conteudo = "<office:text><text:p>Romaneio &lt;&lt;ROMANEIO&gt;&gt;</text:p></office:text>";
    // 3000 equal bytes shrink to a small fraction when deflated, so the size check at the end
    // fails if the picture is merely stored.
    const std::string imagem(3000, '\x7f');
    const std::string odt = modelo_texto::EscreveZip(
        {{"mimetype", tipo, false}, {"content.xml", conteudo, true}, {"Pictures/logo.png", imagem, true}});
    // A ZIP local header has 30 fixed bytes, followed by the entry's name. The check below expects
    // the type right behind the 8 letters of "mimetype", which holds only for an uncompressed
    // first entry with no extra field.
    const std::string preenchido = modelo_texto::PreencheDocumento(odt, "TERMO", {{"ROMANEIO", "900003"}});
    // What office suites look for at the archive's start.
    EXPECT_EQ(preenchido.substr(30, 8 + tipo.size()), "mimetype" + tipo);
    const std::vector<Entrada> entradas = modelo_texto::LeZip(preenchido, "TERMO");
    ASSERT_EQ(entradas.size(), 3u);
    EXPECT_EQ(entradas[0].nome, "mimetype");
    EXPECT_FALSE(entradas[0].comprimida);
    EXPECT_EQ(entradas[1].dados, "<office:text><text:p>Romaneio 900003</text:p></office:text>");
    EXPECT_EQ(entradas[2].dados, imagem);
    EXPECT_LT(preenchido.size(), imagem.size());  // deflated
}

TEST(ModeloTexto, AFileThatIsNotADocumentArchiveIsRefusedByTheModelsName) {
    // A part stored as it is, one of its bytes changed after it was written.
    std::string danificado = modelo_texto::EscreveZip({{"word/document.xml", "<w:t>texto</w:t>", false}});
    // Without compression the word stands readable in the archive's bytes. Changing one letter
    // keeps every length and offset valid, so the checksum is what has to catch it.
    danificado[danificado.find("texto")] = 'T';
    struct Caso {
        const char* nome;
        std::string bytes, motivo;
    };
    const std::vector<Caso> casos = {
        {"texto", "isto não é um docx", "não é um arquivo zip"},
        {"vazio", "", "não é um arquivo zip"},
        {"dados alterados", danificado, "soma de verificação de word/document.xml"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The message has to be read for both the model's name and the reason, so the exception is
        // caught here rather than merely expected.
        try {
            modelo_texto::PreencheDocumento(c.bytes, "CONTRATO", {});
            ADD_FAILURE() << "aceito";
        } catch (const core::Exception& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find("O modelo \"CONTRATO\" não é um documento .docx ou .odt"), std::string::npos) << m;
            EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
        }
    }
}

}  // namespace
