#include "platform/core/FileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace core {

std::string FileErrorReason(int error) {
    switch (error) {
        case ENOSPC: return "sem espaço em disco";
        case EDQUOT: return "a cota de disco do usuário acabou";
        case EACCES:
        case EPERM: return "permissão negada";
        case EROFS: return "o disco só permite leitura";
        case ENOENT: return "a pasta não existe";
        case ENOTDIR: return "parte do caminho não é uma pasta";
        case EISDIR: return "o nome é de uma pasta";
        case EFBIG: return "arquivo maior do que o limite permitido";
        case ENAMETOOLONG: return "nome longo demais";
        case EIO: return "erro de leitura ou gravação no disco";
        case EMFILE:
        case ENFILE: return "arquivos abertos demais";
        case EEXIST: return "o arquivo já existe";
        default: return "erro do sistema " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

EFileWriteError::EFileWriteError(const std::string& path, int error)
    : EFOpenError("Não foi possível gravar o arquivo " + path + ": " + FileErrorReason(error) + "."), error_(error) {}

namespace {

namespace fs = std::filesystem;

// A name nobody else uses in the folder: the file's own, hidden, with the process
// and a counter; O_EXCL settles any race.
std::string TemporaryName(const fs::path& final, int attempt) {
    static std::atomic<unsigned> serial{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%d-%u-%x.tmp", static_cast<int>(::getpid()), serial++,
                  static_cast<unsigned>(ticks) ^ static_cast<unsigned>(attempt));
    return (final.parent_path() / ("." + final.filename().string() + suffix)).string();
}

}  // namespace

FileReplacement::FileReplacement(std::string path) : path_(std::move(path)) {
    if (path_.empty()) throw EFileWriteError("(sem nome)", ENOENT);
    const fs::path final(path_);
    for (int attempt = 0;; ++attempt) {
        temporary_ = TemporaryName(final, attempt);
        // Mode 0666 less the umask, as any new file of the user's.
        int fd = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A file replaced keeps the permissions its owner gave it.
            struct stat old {};
            if (::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
            ::close(fd);
            return;
        }
        if (errno != EEXIST || attempt > 100) {
            const int error = errno;
            done_ = true;  // nothing to remove
            throw EFileWriteError(path_, error);
        }
    }
}

FileReplacement::~FileReplacement() {
    if (!done_) ::unlink(temporary_.c_str());
}

void FileReplacement::Commit() {
    if (done_) return;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) Fail(errno);
    done_ = true;
}

void FileReplacement::Fail(int error) {
    if (!done_) ::unlink(temporary_.c_str());
    done_ = true;
    throw EFileWriteError(path_, error);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    FileReplacement file(path);
    int fd = ::open(file.TemporaryPath().c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) file.Fail(errno);
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            file.Fail(error);
        }
        written += static_cast<std::size_t>(n);
    }
    // A full disk may only say so when the data leaves the cache.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        const int error = errno;
        ::close(fd);
        file.Fail(error);
    }
    if (::close(fd) != 0) file.Fail(errno);
    file.Commit();
}

}  // namespace core
