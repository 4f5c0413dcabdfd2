#pragma once
// Word-processor document models (.docx, .odt): the template is a zip archive whose XML
// parts hold placeholders "<<NAME>>"; each is replaced by the text of the column NAME of a
// row of the model's master query. The archive is read and written here (zlib), with no
// outside program; the office suite (LibreOffice) only shows the filled document or turns
// it into the PDF that goes to the printer.
#include <string>
#include <utility>
#include <vector>

namespace print {
class PrintSink;
}

namespace modelo_texto {

struct Entrada {
    std::string nome;
    std::string dados;
    bool comprimida = true;  // deflated; false stores it as it is (an .odt's "mimetype")
};

using Valores = std::vector<std::pair<std::string, std::string>>;

// The entries of a zip archive, in their order. Raises core::Exception naming `modelo`
// when the bytes are not a document archive this reads.
std::vector<Entrada> LeZip(const std::string& bytes, const std::string& modelo);
std::string EscreveZip(const std::vector<Entrada>& entradas);

// The XML text with every "<<NAME>>" of `valores` replaced by its value, escaped for XML.
// A placeholder that formatting split across runs or spans is still found: its text goes
// where the placeholder starts and the tags between stay. A name not in the text changes
// nothing.
std::string SubstituiMarcadores(const std::string& xml, const Valores& valores);

// The document archive with the placeholders of every XML part filled.
std::string PreencheDocumento(const std::string& bytes, const std::string& modelo, const Valores& valores);

// The office suite's program on the path ("soffice" or "libreoffice"); empty when none.
std::string ProgramaOffice();

// Shows the file in the office suite, without waiting for it.
void VisualizaNoOffice(const std::string& arquivo);
// Converts the file to PDF with the office suite (headless, into the process's private
// folder) and prints the PDF (to `sink`, the print session's when null) under `titulo`.
void ImprimeComOffice(const std::string& arquivo, const std::string& titulo, print::PrintSink* sink);

}  // namespace modelo_texto
