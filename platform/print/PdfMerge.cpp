#include "platform/print/PdfMerge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <memory>

#include "platform/print/PrintError.h"

namespace print {

void MergePdfs(const std::vector<std::string>& inputs, const std::string& output) {
    if (inputs.empty()) throw PrintError("Nenhum PDF para unir.", "no input files");
    std::string partial = output + ".part";
    try {
        QPDF merged;
        merged.emptyPDF();
        QPDFPageDocumentHelper target(merged);
        // Sources must live until the writer has copied their pages.
        std::vector<std::unique_ptr<QPDF>> sources;
        for (const std::string& input : inputs) {
            auto source = std::make_unique<QPDF>();
            try {
                source->processFile(input.c_str());
            } catch (const std::exception& e) {
                throw PrintError("Não foi possível ler o PDF " + input + ".", e.what());
            }
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source).getAllPages())
                target.addPage(page, false);
            sources.push_back(std::move(source));
        }
        QPDFWriter writer(merged, partial.c_str());
        writer.write();
    } catch (const PrintError&) {
        std::filesystem::remove(partial);
        throw;
    } catch (const std::exception& e) {
        std::filesystem::remove(partial);
        throw PrintError("Erro ao unir os PDFs.", e.what());
    }
    std::error_code ec;
    std::filesystem::rename(partial, output, ec);
    if (ec) {
        std::filesystem::remove(partial);
        throw PrintError("Não foi possível gravar o arquivo " + output + ".", ec.message());
    }
}

}  // namespace print
