#pragma once
// A clerk's steps as a line-based script, played through the robot's core.
//
//   # comments start with '#'; words are split by blanks; "quoted text" holds blanks,
//   # \" and \\ inside quotes stand for a quote and a backslash
//   clock 13/03/2024 10:00
//   select ComboPeriodo "Este Mês"
//   answer "Deseja excluir registro?" Sim
//   click B_Exclui
//   modal TF_PesquisaGlobal5
//     type Word_Search FRIGO
//     click B_OK
//   end
//   key F3
//   expect-rows cxGrid1DBTableView1 3
//   expect-sql "SELECT COUNT(*) FROM KORVA_VEN.ROMANEIO" 12
//
// The verbs and what they take are in Verbs() (Script.cpp) and host/README.md.
// `clock`, `print-to`, `answer` and `modal` blocks at the head of a script apply to
// the entry point itself; every other step runs after it, against the windows it opened.

#include <functional>
#include <string>
#include <vector>

namespace ui {
class Form;
}

namespace robot {

class Driver;

struct Step {
    int line = 0;
    std::string text;  // the line as written, without its blanks around
    std::string verb;
    std::vector<std::string> args;
    std::vector<Step> body;  // the steps of a modal block
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParsedScript {
    std::vector<Step> steps;
    std::vector<ScriptError> errors;  // every error found without running anything
};
ParsedScript ParseScript(const std::string& text);

// What the place that plays a script provides.
struct ScriptHooks {
    std::function<void()> entry;  // opens the windows (the module's entry point)
    // The first column of the first row of a query, as text ("" for Null); throws
    // when the query fails or returns no row.
    std::function<std::string(const std::string& sql)> query;
    std::function<bool(ui::Form& form, const std::string& path)> screenshot;
    // Sends what is printed from now on to the destination ("pdf:FOLDER",
    // "queue:NAME", "device:PATH"); throws when it cannot.
    std::function<void(const std::string& destination)> printTo;
    // Called at a failure while its window is still open (a dump of it).
    std::function<void(ui::Form* active)> failed;
};

struct ScriptOutcome {
    bool ok = true;
    bool refused = false;  // errors found before any step ran
    // Refused: every error; failed: the first step that did not hold, as
    // "STEP: what was found instead".
    std::vector<ScriptError> errors;
};

// Parses, runs the entry point, checks the control names the steps use against the
// windows it opened, then plays the steps; stops at the first that does not hold.
ScriptOutcome PlayScript(Driver& driver, const std::string& text, const ScriptHooks& hooks);

}  // namespace robot
