#pragma once
// The Qt front end of the form model, seen from code that must not include Qt
// (module start-up, the host). Installing puts the Qt renderer and the native
// desktop services (message boxes, file choosers, clipboard, cursor, timers,
// modal runs) on this module's application object; each plug-in library has its
// own application object and installs its own renderer.

#include <string>

namespace ui {
class Form;
}

namespace ui_qt {

// Installs the renderer when the process has a QApplication; false (and nothing
// changed) when it has none, so a module runs headless under a host without Qt.
bool Install();
// Puts the headless defaults back and drops every widget.
void Uninstall();
bool Installed();

// Saves what a shown form looks like now as a PNG (works on the offscreen platform).
// False when the form is not shown or the file cannot be written.
bool SaveScreenshot(ui::Form& form, const std::string& path);

}  // namespace ui_qt
