#pragma once
// Where a module's documents go, for the session a host handed it. Each plug-in
// library has its own session (its own copy of this code): its DBSync begins it with
// the destination the host named in the session hand-over and the installation's
// settings file; a scripted session redirects it from a step on. The settings are
// read and checked when a job prints, so a wrong one never stops the module from
// starting: the job that meets it says which setting of which file is wrong.
#include <memory>
#include <mutex>
#include <string>

#include "platform/print/Delivery.h"
#include "platform/print/PrintPolicy.h"

namespace ui {
class SettingsService;
}

namespace print {

// The hand-over row ("*BDE*" + this name in KORVA.KORVA_SESSION) in which a host
// names the session's print destination (korvahost --print-to); no row: none named.
inline constexpr const char* kSessionPrintTo = "PRINT TO";

class PrintSession {
public:
    // Remembers where the installation's print settings are (a settings file is read
    // again at every job; other settings are kept as they are now) and the host's
    // destination ("pdf:FOLDER", "queue:NAME" or "device:PATH"; empty when the host
    // named none), which replaces the file's destinations while its other settings
    // still apply. Never raises.
    void Begin(ui::SettingsService& settings, const std::string& hostDestination);
    // What is printed from now on goes to `destination` (as above) instead of the
    // session's own destination, with the installation's other settings, until
    // EndRedirect; a destination that is not one raises PrintError and changes nothing.
    void Redirect(const std::string& destination);
    void EndRedirect();

    // Where jobs deliver: the settings are read when a job is delivered.
    std::shared_ptr<PrintSink> Sink() const;
    // The settings a job of the family would print with now; raises as the job would.
    PrintSettings SettingsFor(Family family) const;
    // Installs the session's own destination (null: none) in place of Begin's, and
    // gives back the one it replaces (null: none), for whoever puts it back.
    std::shared_ptr<PrintSink> SetSink(std::shared_ptr<PrintSink> sink);

    // Where the settings come from: a settings file, or what was read at Begin.
    struct Source {
        std::string file;
        PrintSettingsText text;
        PrintSettingsText Current() const;
    };

private:
    mutable std::mutex mutex_;
    Source source_;
    std::string hostDestination_;
    std::string redirected_;  // empty: none
    std::shared_ptr<PrintSink> installed_;
};

// This module's print session.
PrintSession& Session();

// While it lives, what is printed goes to the destinations it is given (the script
// verb print-to); the session's own destination is back when it goes.
class ScopedRedirection {
public:
    explicit ScopedRedirection(PrintSession& session = Session()) : session_(session) {}
    ~ScopedRedirection() {
        if (used_) session_.EndRedirect();
    }
    ScopedRedirection(const ScopedRedirection&) = delete;
    ScopedRedirection& operator=(const ScopedRedirection&) = delete;
    void To(const std::string& destination) {
        session_.Redirect(destination);
        used_ = true;
    }

private:
    PrintSession& session_;
    bool used_ = false;
};

}  // namespace print
