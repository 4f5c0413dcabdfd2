#pragma once
// A throwaway PostgreSQL cluster for a test program (scripts/pg start/stop in the tests'
// temporary folder): the name of its database "korva", or why there is none.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace pgtest {

class Cluster {
public:
    // `script`: scripts/pg of the source tree.
    explicit Cluster(std::string script) : script_(std::move(script)) {
        dir_ = (std::filesystem::temp_directory_path() / ("korva_pg_" + std::to_string(::getpid()))).string();
        int status = 0;
        std::string out = Shell("bash " + script_ + " start " + dir_ + " 2>&1", &status);
        if (status == 77) skip_ = out;  // PostgreSQL is not installed: the script says so
        else if (status != 0) failure_ = "the cluster did not start: " + out;
        else name_ = out.substr(out.rfind('\n') + 1);
    }
    ~Cluster() {
        int status = 0;
        Shell("bash " + script_ + " stop " + dir_ + " 2>&1", &status);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    const std::string& Name() const { return name_; }  // "pg:host=... dbname=korva user=korva"
    const std::string& Skip() const { return skip_; }
    const std::string& Failure() const { return failure_; }
    // The name of another database of the cluster.
    std::string Database(const std::string& db) const {
        return name_.substr(0, name_.find("dbname=")) + "dbname=" + db + " user=korva";
    }

private:
    static std::string Shell(const std::string& command, int* status) {
        std::string out;
        FILE* p = ::popen(command.c_str(), "r");
        if (!p) {
            *status = -1;
            return out;
        }
        char buf[512];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        int rc = ::pclose(p);
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    std::string script_, dir_, name_, skip_, failure_;
};

}  // namespace pgtest
