#pragma once
// A throwaway PostgreSQL cluster for tests: initdb under the build tree, the server on
// a socket in its own folder only, no fsync, stopped and removed when the test ends.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace sqltest {

namespace fs = std::filesystem;

// initdb, pg_ctl... of the newest PostgreSQL installed; empty when there is none.
inline fs::path ServerBin() {
    fs::path best;
    std::error_code ec;
    for (auto& v : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(v.path() / "bin" / "initdb") && (best.empty() || v.path() > best.parent_path()))
            best = v.path() / "bin";
    return best;
}

inline std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// A cluster of its own under the build tree: socket only, in its own directory, no
// fsync. The server refuses to run as root, so then it runs as the postgres user.
class PostgresCluster {
public:
    // The cluster's folder goes under workDir, named after `name` and the process.
    PostgresCluster(std::string workDir, std::string name) : workDir_(std::move(workDir)), name_(std::move(name)) {}
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // False, with why, when there is no server to start (the caller skips).
    bool Start(std::string& why) {
        fs::path bin = ServerBin();
        if (bin.empty()) {
            why = "PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)";
            return false;
        }
        dir_ = fs::path(workDir_) / ("pg-" + name_ + "-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::string as;
        if (geteuid() == 0) {
            const passwd* pw = getpwnam("postgres");
            if (!pw) {
                why = "running as root and there is no postgres user to run the server";
                return false;
            }
            if (std::system(("chown postgres " + Quoted(dir_.string())).c_str()) != 0) {
                why = "cannot hand " + dir_.string() + " to the postgres user";
                return false;
            }
            as = "runuser -u postgres -- ";
        }
        std::string data = (dir_ / "data").string();
        std::string initdb = as + Quoted((bin / "initdb").string()) + " -D " + Quoted(data) +
                             " -U korva -A trust -E UTF8 --lc-collate=C --lc-ctype=C.UTF-8 >" + Quoted((dir_ / "initdb.log").string()) +
                             " 2>&1";
        if (std::system(initdb.c_str()) != 0) {
            why = "initdb failed, see " + (dir_ / "initdb.log").string();
            return false;
        }
        pgCtl_ = as + Quoted((bin / "pg_ctl").string()) + " -D " + Quoted(data);
        std::string start = pgCtl_ + " -w -l " + Quoted((dir_ / "server.log").string()) +
                            " -o \"-c listen_addresses='' -k " + dir_.string() + " -c fsync=off\" start >/dev/null";
        if (std::system(start.c_str()) != 0) {
            why = "the server did not start, see " + (dir_ / "server.log").string();
            return false;
        }
        running_ = true;
        return true;
    }
    ~PostgresCluster() {
        if (running_) (void)std::system((pgCtl_ + " -m immediate stop >/dev/null 2>&1").c_str());
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    std::string Conninfo(const std::string& db) const {
        return "host=" + dir_.string() + " user=korva dbname=" + db;
    }

private:
    std::string workDir_, name_;
    fs::path dir_;
    std::string pgCtl_;
    bool running_ = false;
};

}  // namespace sqltest
