#pragma once
// Where a module's documents go, for the session a host handed it. Each plug-in
// library has its own session (its own copy of this code): its DBSync begins it with
// the destination the host named in the session hand-over, over the installation's
// settings file; a scripted session redirects it from a step on. A job delivers to
// the sink the session holds when the job ends.
#include <memory>
#include <mutex>
#include <string>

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
    // The session's destination: `hostDestination` ("pdf:FOLDER", "queue:NAME" or
    // "device:PATH"; empty when the host named none) in place of the destinations of the
    // settings file's [Impressao], whose other settings still apply. A destination
    // installed already (SetSink, in the same process) stays. A bad setting raises
    // PrintError; no destination anywhere leaves the session without one.
    void Begin(ui::SettingsService& settings, const std::string& hostDestination);
    // What is printed from now on goes to `destination` (as above) instead of the
    // session's own destination, until EndRedirect; a bad one raises and changes nothing.
    void Redirect(ui::SettingsService& settings, const std::string& destination);
    void EndRedirect();

    // Where jobs deliver; without a destination, a sink that refuses with
    // "Nenhuma impressora configurada.".
    std::shared_ptr<PrintSink> Sink() const;
    bool Configured() const;
    // Installs the session's own destination (null: none) in place of Begin's, and
    // gives back the one it replaces (null: none), for whoever puts it back.
    std::shared_ptr<PrintSink> SetSink(std::shared_ptr<PrintSink> sink);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<PrintSink> own_;
    std::shared_ptr<PrintSink> redirected_;
};

// This module's print session.
PrintSession& Session();

// While it lives, what is printed goes to the destinations it is given (the script
// verb print-to); the session's own destination is back when it goes.
class ScopedRedirection {
public:
    explicit ScopedRedirection(ui::SettingsService& settings, PrintSession& session = Session())
        : settings_(settings), session_(session) {}
    ~ScopedRedirection() {
        if (used_) session_.EndRedirect();
    }
    ScopedRedirection(const ScopedRedirection&) = delete;
    ScopedRedirection& operator=(const ScopedRedirection&) = delete;
    void To(const std::string& destination) {
        session_.Redirect(settings_, destination);
        used_ = true;
    }

private:
    ui::SettingsService& settings_;
    PrintSession& session_;
    bool used_ = false;
};

}  // namespace print
