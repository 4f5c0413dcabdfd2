#include "platform/core/FileWrite.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testing/files/TempDir.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using testing_files::ReadAll;
using testing_files::TempDir;

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
}

// While it lives, the process may write no more than `bytes` into any one file
// (and is told so by EFBIG rather than killed): a disk that fills up mid-write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        small.rlim_cur = bytes;
        oldSignal_ = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    sighandler_t oldSignal_;
};

TEST(FileWrite, TheNewContentReplacesTheOldWhole) {
    TempDir tmp{"korva_core"};
    const std::string path = tmp / "romaneio.pdf";
    WriteWholeFile(path, "primeiro");
    WriteWholeFile(path, "segundo, mais longo");
    EXPECT_EQ(ReadAll(path), "segundo, mais longo");
    EXPECT_EQ(Names(tmp.path), std::vector<std::string>{"romaneio.pdf"});
}

TEST(FileWrite, AFailedWriteLeavesTheOldFileAndNoOther) {
    TempDir tmp{"korva_core"};
    const std::string path = tmp / "romaneio.pdf";
    WriteWholeFile(path, "o de ontem");
    std::string message;
    int error = 0;
    {
        FileSizeLimit limit(4096);
        try {
            WriteWholeFile(path, std::string(64 * 1024, 'x'));
        } catch (const EFileWriteError& e) {
            message = e.what();
            error = e.Error();
        }
    }
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(message, "Não foi possível gravar o arquivo " + path + ": arquivo maior do que o limite permitido.");
    EXPECT_EQ(ReadAll(path), "o de ontem");
    EXPECT_EQ(Names(tmp.path), std::vector<std::string>{"romaneio.pdf"});
}

TEST(FileWrite, AFileAnotherLibraryWritesAppearsOnlyWhenCommitted) {
    TempDir tmp{"korva_core"};
    const std::string path = tmp / "export.xlsx";
    {
        FileReplacement file(path);
        std::ofstream(file.TemporaryPath()) << "metade";
        EXPECT_FALSE(fs::exists(path));
    }  // abandoned half-way
    EXPECT_TRUE(fs::is_empty(tmp.path));
    {
        FileReplacement file(path);
        std::ofstream(file.TemporaryPath()) << "inteiro";
        file.Commit();
    }
    EXPECT_EQ(ReadAll(path), "inteiro");
    EXPECT_EQ(Names(tmp.path), std::vector<std::string>{"export.xlsx"});
}

TEST(FileWrite, TheReasonIsInTheUsersWords) {
    struct Case {
        int error;
        std::string reason;
    } cases[] = {
        {ENOSPC, "sem espaço em disco"}, {EACCES, "permissão negada"},
        {EPERM, "permissão negada"},     {EROFS, "o disco só permite leitura"},
        {ENOENT, "a pasta não existe"},  {EDQUOT, "a cota de disco do usuário acabou"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(FileErrorReason(c.error), c.reason);
    }
    // An uncommon error still starts in the user's words.
    EXPECT_EQ(FileErrorReason(EXDEV).rfind("erro do sistema " + std::to_string(EXDEV) + " (", 0), 0u);

    TempDir tmp{"korva_core"};
    const std::string missing = tmp / "nao_existe/romaneio.pdf";
    try {
        WriteWholeFile(missing, "x");
        ADD_FAILURE() << "written";
    } catch (const EFileWriteError& e) {
        EXPECT_STREQ(e.what(), ("Não foi possível gravar o arquivo " + missing + ": a pasta não existe.").c_str());
    }
    // The superuser writes anywhere: only someone else meets a folder they may not write in.
    if (::geteuid() != 0) {
        fs::create_directories(tmp.path / "fechada");
        fs::permissions(tmp.path / "fechada", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(WriteWholeFile(tmp / "fechada/romaneio.pdf", "x"), EFileWriteError);
        fs::permissions(tmp.path / "fechada", fs::perms::owner_all);
    }
}

}  // namespace
}  // namespace core
