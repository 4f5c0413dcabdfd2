#pragma once
// Files written for a user (PDFs, exports, weight and return files) appear whole
// or not at all: they are written under a temporary name in their own folder and
// renamed over the final name once complete; on any failure the temporary file is
// removed and the user reads why, in words ("sem espaço em disco").
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"

namespace core {

// Why a file operation failed (an errno value), for the user: "sem espaço em
// disco", "permissão negada"... An uncommon error keeps the system's own text after
// its number.
std::string FileErrorReason(int error);

// A file that could not be written: "Não foi possível gravar o arquivo PATH: REASON."
class EFileWriteError : public EFOpenError {
public:
    EFileWriteError(const std::string& path, int error);
    int Error() const noexcept { return error_; }

private:
    int error_;
};

// The temporary file that becomes `path` on Commit. Whoever writes it (this code or a
// library given TemporaryPath) writes it whole; the destructor removes it unless it
// was committed, so a failure on the way leaves the final name as it was.
class FileReplacement {
public:
    // Creates the temporary file (empty, beside `path`); raises EFileWriteError.
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& TemporaryPath() const { return temporary_; }
    // Renames the temporary file over the final name; raises EFileWriteError.
    void Commit();
    // Removes the temporary file and raises EFileWriteError for `error`.
    [[noreturn]] void Fail(int error);

private:
    std::string path_;
    std::string temporary_;
    bool done_ = false;
};

// Writes `bytes` as the whole new content of `path` (flushed to the disk before the
// rename); raises EFileWriteError and leaves `path` as it was when anything fails.
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace core
