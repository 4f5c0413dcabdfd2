#pragma once
// korvahost --script: the module plays a script of a clerk's steps inside itself
// (its exported executa_roteiro, with the robot linked in); the host reads the
// file, prints what the run reports and dumps the window a failure left open.

#include <string>

namespace host {

struct Options;

// A file that is no script: a folder, or text with a NUL byte (the module takes the
// text as a C string, so everything after it would silently not run). Exit 2.
struct ScriptRefused {
    std::string message;
};

// The script's text; throws HostError when the file cannot be read, ScriptRefused when
// it is not a script.
std::string ReadScript(const std::string& path);

// Calls the module's executa_roteiro after DBSync; returns the exit code
// (0 every step held, 1 a step did not, 2 the script was refused before running).
int PlayScript(void* module, const Options& options, const std::string& text, bool modal);

}  // namespace host
