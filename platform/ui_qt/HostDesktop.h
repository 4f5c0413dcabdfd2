#pragma once
// The toolkit's side of a host program, seen from code that must not include Qt (the
// host): the application object a module's widgets live in, and what the host does
// with the windows a module shows (screenshots and their --dump text, closing them,
// waiting while one is open).

#include <memory>
#include <string>

namespace ui_qt {

class HostDesktop {
public:
    // Starts the application object; the last window closing does not end it.
    HostDesktop(int& argc, char** argv);
    ~HostDesktop();
    HostDesktop(const HostDesktop&) = delete;
    HostDesktop& operator=(const HostDesktop&) = delete;

    // From now on, every window shown is saved as `NN-<name>.png` in `dir` (its path on
    // standard output; with `dump`, a .txt of what it shows beside it) and modal ones are
    // rejected, so a module runs to its end with nobody at the screen.
    void ShootWindows(const std::string& dir, bool dump);
    // Saves every window still shown that was not saved yet.
    void ShootAll();
    // Whether a picture or its text could not be written.
    bool ShotFailed() const;

    // Closes every window shown.
    void CloseAll();
    // Handles the deferred deletions of the module's widgets (before its code goes).
    void Flush();
    // Runs the event loop while the module has a window shown.
    void LoopWhileWindowsOpen();

    // What the shown window of that name holds, as the --dump text, once the events
    // posted so far are handled (grids take their rows then); false when none is shown.
    static bool DescribeShownWindow(const std::string& name, std::string& text);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui_qt
