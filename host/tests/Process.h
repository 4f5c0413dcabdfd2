#pragma once
// Runs a program as a child process with its standard output and error in files,
// the way the host tests start korvahost: offscreen Qt, a runtime folder of its own
// (Qt warns on standard error without one) and the test's extra environment.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "testing/files/SessionDemo.h"

namespace hosttest {

struct Result {
    int code = -1;
    std::string out, err;
};

inline std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) out.push_back(line);
    return out;
}

// `dir` holds the output files and the runtime folder.
inline Result RunProcess(std::vector<std::string> args, const std::filesystem::path& dir,
                         const std::vector<std::pair<std::string, std::string>>& env = {}) {
    namespace fs = std::filesystem;
    const fs::path out = dir / "stdout", err = dir / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(o, 1);
        dup2(e, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const fs::path run = dir / "run";
        fs::create_directories(run);
        fs::permissions(run, fs::perms::owner_all, fs::perm_options::replace);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        // A test run as the superuser can still show what an ordinary user meets.
        if (const char* uid = getenv("KORVA_TEST_AS_UID"); uid && *uid) {
            unsetenv("KORVA_TEST_AS_UID");
            fs::permissions(run, fs::perms::all, fs::perm_options::replace);
            if (chmod(out.c_str(), 0666) != 0 || chmod(err.c_str(), 0666) != 0 || setgid(65534) != 0 ||
                setuid(static_cast<uid_t>(std::atoi(uid))) != 0)
                _exit(126);
        }
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
}

#ifdef KORVA_DEMO_DB_PATH
// The small demo database every end-to-end test runs on, made for 13/03/2024, into `file`.
// Under ctest it is a copy of the demo the run's fixture wrote once for the scripted
// sessions with the same arguments (KORVA_DEMO_CACHE, cmake/SessionDemo.cmake), with the
// warehouse's return file beside it; elsewhere, or when that folder holds no such demo,
// it is written here.
inline Result MakeDemoDatabase(const std::filesystem::path& file, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    if (const fs::path made = testing_files::SessionDemoFile(); !made.empty()) {
        std::error_code ec;
        if (fs::copy_file(made, file, fs::copy_options::overwrite_existing, ec)) {
            const fs::path retorno = made.parent_path() / "demo-retorno-armazem.txt";
            if (fs::exists(retorno))
                fs::copy_file(retorno, file.parent_path() / (file.stem().string() + "-retorno-armazem.txt"),
                              fs::copy_options::overwrite_existing, ec);
            if (!ec) return Result{0, "", ""};
        }
    }
    return RunProcess(
        {KORVA_DEMO_DB_PATH, "--out", file.string(), "--size", "small", "--seed", "7", "--today", "13/03/2024"}, dir);
}
#endif

}  // namespace hosttest
