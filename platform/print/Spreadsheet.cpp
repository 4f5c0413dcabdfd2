#include "platform/print/Spreadsheet.h"

#include <xlsxwriter.h>

#include <cctype>
#include <cerrno>
#include <cmath>

#include "platform/core/FileWrite.h"
#include "platform/print/Charset.h"
#include "platform/print/PrintError.h"

namespace print {

struct SpreadsheetWriter::Impl {
    // The workbook is written beside the final name and renamed over it when whole.
    std::unique_ptr<core::FileReplacement> file;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* bold = nullptr;
    lxw_format* date = nullptr;
    lxw_format* dateTime = nullptr;
    bool closed = false;
    lxw_error failure = LXW_NO_ERROR;  // the first write that failed

    void Check(lxw_error rc) {
        if (rc != LXW_NO_ERROR && failure == LXW_NO_ERROR) failure = rc;
    }
};

namespace {

// The sheet's XML must be UTF-8; old rows hold Latin-1 bytes, which DecodeUtf8
// reads as Latin-1 letters.
std::string ValidUtf8(const std::string& text) { return EncodeUtf8(DecodeUtf8(text)); }

}  // namespace

std::string SpreadsheetPath(const std::string& requested) {
    std::string upper;
    for (char c : requested) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    if (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".XLS") == 0) return requested + "x";
    return requested;
}

SpreadsheetWriter::SpreadsheetWriter(const std::string& path, const std::string& sheetName)
    : impl_(std::make_unique<Impl>()), path_(SpreadsheetPath(path)) {
    try {
        impl_->file = std::make_unique<core::FileReplacement>(path_);
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "create beside " + path_);
    }
    impl_->book = workbook_new(impl_->file->TemporaryPath().c_str());
    if (!impl_->book) throw PrintError("Não foi possível criar a planilha " + path_ + ".", "workbook_new failed");
    impl_->sheet = workbook_add_worksheet(impl_->book, ValidUtf8(sheetName).c_str());
    if (!impl_->sheet) {
        workbook_close(impl_->book);
        impl_->closed = true;
        throw PrintError("Não foi possível criar a planilha " + path_ + ".", "workbook_add_worksheet failed");
    }
    impl_->bold = workbook_add_format(impl_->book);
    format_set_bold(impl_->bold);
    impl_->date = workbook_add_format(impl_->book);
    format_set_num_format(impl_->date, "dd/mm/yyyy");
    impl_->dateTime = workbook_add_format(impl_->book);
    format_set_num_format(impl_->dateTime, "dd/mm/yyyy hh:mm:ss");
}

SpreadsheetWriter::~SpreadsheetWriter() {
    if (!impl_->closed && impl_->book) workbook_close(impl_->book);
}

void SpreadsheetWriter::AddHeader(const std::vector<std::string>& captions) {
    for (std::size_t c = 0; c < captions.size(); ++c)
        impl_->Check(worksheet_write_string(impl_->sheet, static_cast<lxw_row_t>(row_), static_cast<lxw_col_t>(c),
                                            ValidUtf8(captions[c]).c_str(), impl_->bold));
    ++row_;
}

void SpreadsheetWriter::AddRow(const std::vector<SheetCell>& cells) {
    auto r = static_cast<lxw_row_t>(row_);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto c = static_cast<lxw_col_t>(i);
        const SheetCell& cell = cells[i];
        switch (cell.kind) {
            case SheetCell::Kind::Empty: break;
            case SheetCell::Kind::Text:
                impl_->Check(worksheet_write_string(impl_->sheet, r, c, ValidUtf8(cell.text).c_str(), nullptr));
                break;
            case SheetCell::Kind::Number:
            case SheetCell::Kind::Integer:
                impl_->Check(worksheet_write_number(impl_->sheet, r, c, cell.number, nullptr));
                break;
            case SheetCell::Kind::DateTime: {
                bool wholeDay = cell.number == std::floor(cell.number);
                impl_->Check(
                    worksheet_write_number(impl_->sheet, r, c, cell.number, wholeDay ? impl_->date : impl_->dateTime));
                break;
            }
        }
    }
    ++row_;
}

void SpreadsheetWriter::SetColumnWidth(int column, double characters) {
    impl_->Check(worksheet_set_column(impl_->sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                                      characters, nullptr));
}

void SpreadsheetWriter::Close() {
    if (impl_->closed) return;
    impl_->closed = true;
    errno = 0;
    lxw_error rc = workbook_close(impl_->book);
    const int error = errno;
    // A cell that was not written makes the file incomplete: not an export (the
    // temporary file goes with the writer).
    if (rc == LXW_NO_ERROR && impl_->failure != LXW_NO_ERROR) rc = impl_->failure;
    if (rc == LXW_ERROR_CREATING_XLSX_FILE || rc == LXW_ERROR_CREATING_TMPFILE || rc == LXW_ERROR_ZIP_FILE_OPERATION ||
        rc == LXW_ERROR_ZIP_FILE_ADD) {
        // libxlsxwriter says it in English; the system's error number says it for the user.
        if (error != 0)
            throw PrintError("Não foi possível gravar a planilha " + path_ + ": " + core::FileErrorReason(error) + ".",
                             lxw_strerror(rc));
    }
    if (rc != LXW_NO_ERROR) throw PrintError("Não foi possível gravar a planilha " + path_ + ".", lxw_strerror(rc));
    try {
        impl_->file->Commit();
    } catch (const core::EFileWriteError& e) {
        throw PrintError(e.what(), "rename to " + path_);
    }
}

}  // namespace print
