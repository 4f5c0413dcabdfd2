#include "platform/print/PdfMerge.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <memory>

#include "platform/core/FileWrite.h"
#include "platform/print/PrintError.h"

namespace print {

bool IsReadablePdf(const std::string& bytes) {
    if (bytes.rfind("%PDF-", 0) != 0) return false;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("download", bytes.data(), bytes.size());
        return !QPDFPageDocumentHelper(pdf).getAllPages().empty();
    } catch (const std::exception&) {
        return false;
    }
}

void MergePdfs(const std::vector<std::string>& inputs, const std::string& output) {
    if (inputs.empty()) throw PrintError("Nenhum PDF para unir.", "no input files");
    // Written beside and renamed when whole, so the output may be one of the inputs.
    std::unique_ptr<core::FileReplacement> file;
    try {
        file = std::make_unique<core::FileReplacement>(output);
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "create beside " + output);
    }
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
        errno = 0;
        try {
            QPDFWriter writer(merged, file->TemporaryPath().c_str());
            writer.write();
        } catch (const std::exception& e) {
            // qpdf says it in English; the system's error number says it for the user.
            const int error = errno;
            if (error != 0) throw core::EFileWriteError(output, error);
            throw PrintError("Erro ao unir os PDFs.", e.what());
        }
        file->Commit();
    } catch (const PrintError&) {
        throw;
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "write " + output);
    } catch (const std::exception& e) {
        throw PrintError("Erro ao unir os PDFs.", e.what());
    }
}

}  // namespace print
