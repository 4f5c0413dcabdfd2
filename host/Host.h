#pragma once
// korvahost's steps, apart from main() so they can be tested: reading the
// command line, opening the database and handing the session parameters over.
// Loading and running a module (dlopen, the desktop of platform/ui_qt/HostDesktop.h)
// is in Host.cpp's Run.

#include <memory>
#include <string>
#include <vector>

namespace db {
class Database;
class OwnedConnection;
}  // namespace db

namespace host {

struct Options {
    bool version = false;
    bool help = false;
    std::string db;
    bool createSchema = false;
    std::string screenshotDir;
    bool dump = false;  // with --screenshot: a text file of what each window shows
    // --script FILE: the module plays its steps after the entry point, headless.
    std::string script;
    std::string language = "1";
    std::string user;
    std::string company = "1";
    std::string printTo;  // --print-to pdf:FOLDER|queue:NAME|device:PATH
    std::string module;
    std::string entry;
    std::vector<std::string> args;
};

// Raised for anything the user must fix; main prints it as one line.
struct HostError {
    std::string message;
};

Options ParseCommandLine(int argc, char** argv);  // throws HostError
std::string Usage();

// The parameters handed over through the session table, in order.
std::vector<std::pair<std::string, std::string>> SessionParameters(const Options& options);

// Opens the database (for --create-schema, a new or empty file gets the reference
// schema) and checks that it is one, of this program's schema version; throws
// HostError. The connection closes when the caller lets it go.
std::unique_ptr<db::OwnedConnection> OpenDatabase(const Options& options);
// Refuses a --company that the database does not have or the user may not work in.
void CheckCompany(db::Database& session, const Options& options);
// Replaces the hand-over rows ("*BDE*" + name, value, order) in KORVA.KORVA_SESSION.
void WriteSessionRows(db::Database& session, const Options& options);
// Makes --company the current company of the host's own session on the handle,
// as the main program's login does; the modules' engines share that session.
void SetSessionCompany(db::Database& session, const Options& options);

// The exit code when no display can be reached (1 for other failures, 2 for the
// command line), so a script can fall back to --screenshot.
inline constexpr int kExitNoDisplay = 4;

// The whole run: returns the process's exit code.
int Run(int argc, char** argv);

}  // namespace host
