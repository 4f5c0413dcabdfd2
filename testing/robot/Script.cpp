/*
 * Turns a plain-text test script into steps and plays them on the application's windows through a
 * Driver. ParseScript checks words, verbs and arguments against one grammar table and gathers the
 * errors, and PlayScript refuses a script that has them before a step runs. Otherwise one Player
 * runs the leading registrations, the entry hook and then the remaining steps. Steps such as
 * "answer" or "modal" register what is expected, and the next top-level action must use it up.
 * Modal blocks run nested inside the action that opened their window. The first failure is kept
 * and stops the run.
 */
#include "testing/robot/Script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "platform/core/DateTime.h"
#include "platform/core/Text.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Grids.h"
#include "platform/ui/StdCtrls.h"
#include "testing/robot/Driver.h"

namespace robot {

namespace {

// Selects the test CheckArgs applies to an argument. Text has none, and Time has none of its own
// because Date checks the pair, so a Date in a verb's list must be directly followed by its Time.
enum class Arg { Name, Text, Key, Button, Number, Date, Time, Form, Target, Destination };

struct Verb {
    const char* name;
    std::vector<Arg> args;
    int optional = 0;     // trailing arguments that may be left out
    bool action = false;  // a user action: dialogs and modal windows it opens are checked after it
};

// The grammar: every verb with what it takes.
const std::vector<Verb>& Verbs() {
    // Built on first use and kept until the program ends, so the pointers FindVerb hands out stay
    // good. A new row also needs a branch in Player::Do: that chain has no final else, so a verb
    // without one would run as a step that does nothing and passes. A verb that registers an
    // expectation belongs in the test at the top of Player::Run too.
    static const std::vector<Verb> kVerbs = {
        {"click", {Arg::Name}, 0, true},
        {"dblclick", {Arg::Name}, 0, true},
        {"type", {Arg::Name, Arg::Text}, 0, true},
        {"replace", {Arg::Name, Arg::Text}, 0, true},
        {"key", {Arg::Key}, 0, true},
        {"select", {Arg::Name, Arg::Text}, 0, true},
        {"tick", {Arg::Name, Arg::Text}, 0, true},
        {"cell", {Arg::Name, Arg::Text, Arg::Text, Arg::Text}, 1, true},
        {"filter", {Arg::Name, Arg::Text, Arg::Text}, 0, true},
        {"wait", {Arg::Number}, 0, true},
        {"answer", {Arg::Text, Arg::Button}},
        {"open-file", {Arg::Text}},
        {"print-dialog", {Arg::Button}},
        {"modal", {Arg::Form}},
        {"end", {}},
        {"clock", {Arg::Date, Arg::Time}},
        {"expect", {Arg::Name, Arg::Text}},
        {"expect-rows", {Arg::Name, Arg::Number}},
        {"expect-enabled", {Arg::Name, Arg::Button}},
        {"expect-sql", {Arg::Text, Arg::Text}},
        {"screenshot", {Arg::Target}},
        {"print-to", {Arg::Destination}},
    };
    return kVerbs;
}

// The match is exact, so "Click" is unknown while "click" is found. The player uses the result
// without a null test, which holds because ParseScript records an error for an unknown verb and a
// script with errors is not played.
const Verb* FindVerb(const std::string& name) {
    for (const Verb& v : Verbs())
        if (name == v.name) return &v;
    return nullptr;
}

struct Button {
    const char* name;
    int result;
};
// "Nao" and "Não" give the same result, so a script can be written without the accent.
constexpr Button kButtons[] = {
    {"Sim", ui::mrYes},         {"Nao", ui::mrNo},        {"Não", ui::mrNo},        {"OK", ui::mrOk},
    {"Cancelar", ui::mrCancel}, {"Abortar", ui::mrAbort}, {"Repetir", ui::mrRetry}, {"Ignorar", ui::mrIgnore},
    {"Todos", ui::mrAll},       {"Fechar", ui::mrClose},
};

std::optional<int> ButtonResult(const std::string& word) {
    for (const Button& b : kButtons)
        if (core::SameText(word, b.name)) return b.result;
    return std::nullopt;
}

struct KeyName {
    const char* name;
    ui::Word key;
};
constexpr KeyName kKeys[] = {
    {"Enter", ui::VK_RETURN}, {"Esc", ui::VK_ESCAPE}, {"Tab", ui::VK_TAB},        {"Space", ui::VK_SPACE},
    {"Del", ui::VK_DELETE},   {"Ins", ui::VK_INSERT}, {"Backspace", ui::VK_BACK}, {"Home", ui::VK_HOME},
    {"End", ui::VK_END},      {"PgUp", ui::VK_PRIOR}, {"PgDn", ui::VK_NEXT},      {"Up", ui::VK_UP},
    {"Down", ui::VK_DOWN},    {"Left", ui::VK_LEFT},  {"Right", ui::VK_RIGHT},
};

struct Chord {
    ui::Word key = 0;
    ui::ShiftState shift = 0;
};

// "F9", "Enter", "Ctrl+F", "Shift+Tab", "Ctrl+Alt+Del".
std::optional<Chord> ParseKey(const std::string& text) {
    Chord c;
    std::string rest = text;
    // Takes modifiers off the left until no '+' with text after it remains. "Ctrl+Alt+Del" sets
    // ssCtrl, then ssAlt, and leaves "Del" for the table. "Ctrl+" leaves the loop whole, because
    // nothing follows its '+', and is refused further down as no known key.
    for (size_t plus; (plus = rest.find('+')) != std::string::npos && plus + 1 < rest.size();) {
        const std::string mod = rest.substr(0, plus);
        if (core::SameText(mod, "Ctrl")) c.shift |= ui::ssCtrl;
        else if (core::SameText(mod, "Shift")) c.shift |= ui::ssShift;
        else if (core::SameText(mod, "Alt")) c.shift |= ui::ssAlt;
        else return std::nullopt;
        rest = rest.substr(plus + 1);
    }
    for (const KeyName& k : kKeys)
        if (core::SameText(rest, k.name)) {
            c.key = k.key;
            return c;
        }
    // F1 to F12, counted from VK_F1: "F9" gives VK_F1 + 8. "F13" fails the range test. A lone "F"
    // reads as 0 here, so it falls through to the single-character case and becomes the letter
    // key.
    if ((rest[0] == 'F' || rest[0] == 'f') && rest.size() <= 3) {
        char* end = nullptr;
        long n = std::strtol(rest.c_str() + 1, &end, 10);
        if (*end == 0 && n >= 1 && n <= 12) {
            c.key = ui::Word(ui::VK_F1 + n - 1);
            return c;
        }
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
        // Virtual key codes of letters and digits equal their upper-case ASCII codes, so "f" and
        // "F" press the same key. Shift is pressed only when the script names it.
        c.key = ui::Word(std::toupper(static_cast<unsigned char>(rest[0])));
        return c;
    }
    return std::nullopt;
}

// "pdf:FOLDER", "queue:NAME" (no name: the spooler's default) or "device:PATH", as
// korvahost --print-to takes them.
bool ValidDestination(const std::string& text) {
    // Searching backwards from position 0 makes rfind a prefix test. "pdf:" alone is refused
    // because nothing follows the colon, while "queue:" alone passes the last test.
    for (const char* kind : {"pdf:", "device:"})
        if (text.rfind(kind, 0) == 0) return text.size() > std::char_traits<char>::length(kind);
    return text.rfind("queue:", 0) == 0;
}

std::optional<double> ParseNumber(const std::string& text) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // strtod takes "12abc" as 12 and an empty text as 0, so the whole text must be used up and
    // must not be empty. Infinity and NaN, which strtod also reads, are refused with negative
    // values: callers round the result to an integer.
    if (text.empty() || *end || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

std::optional<core::TDateTime> ParseClock(const std::string& date, const std::string& time) {
    int d = 0, m = 0, y = 0, h = 0, mi = 0;
    char tail = 0;
    // The extra %c catches text left after the year: "01/02/2024" converts three fields,
    // "01/02/2024x" four, and only three is accepted. The time below uses the same trick with two.
    // Whether the day or hour exists is left to the TryEncode calls.
    if (std::sscanf(date.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &tail) != 3) return std::nullopt;
    if (std::sscanf(time.c_str(), "%2d:%2d%c", &h, &mi, &tail) != 2) return std::nullopt;
    core::TDateTime day = 0, hour = 0;
    if (!core::TryEncodeDate(y, m, d, day) || !core::TryEncodeTime(h, mi, 0, 0, hour)) return std::nullopt;
    return day + hour;
}

// Splits a line into words; a quoted word keeps its blanks. Throws the error text.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A '#' starts a comment only where a word would begin: in `click Ok # note` the rest is
        // dropped, while "a#b" and a '#' inside quotes stay in their word.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                // A message of two lines is quoted on one: \r and \n are its line breaks.
                if (ch == '\\' && i < line.size()) {
                    const char next = line[i];
                    // Other pairs keep their backslash, so "C:\temp" in quotes stays as written,
                    // but "C:\new" would gain a line break and must be written "C:\\new". Unquoted
                    // words have no escapes at all.
                    if (next == '"' || next == '\\') ch = line[i++];
                    else if (next == 'n' || next == 'r') {
                        ch = next == 'n' ? '\n' : '\r';
                        ++i;
                    }
                }
                word += ch;
            }
            if (!closed) throw std::runtime_error("aspas sem fechar");
            // Without this test, "abc"def would be read as two arguments and could pass the
            // argument count with the wrong meaning.
            if (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                throw std::runtime_error("falta um espaço depois das aspas");
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) {
                if (line[i] == '"') throw std::runtime_error("aspas no meio de uma palavra");
                word += line[i++];
            }
        }
        // A quoted empty word is kept as an argument. "filter" and "open-file" depend on it, since
        // "" there means clear or cancel.
        out.push_back(std::move(word));
    }
    return out;
}

std::string Trim(const std::string& s) {
    // '\r' is among the blanks so that a script with Windows line endings leaves no stray
    // character in a step's text. A string of blanks alone gives an empty one.
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A failure is one line: the line breaks of a message found read as a script writes them.
std::string OneLine(const std::string& s) {
    std::string out;
    for (char ch : s) {
        if (ch == '\n') out += "\\n";
        else if (ch == '\r') out += "\\r";
        else out += ch;
    }
    return out;
}

// "&Faturar" reads "Faturar" on the screen.
std::string WithoutMnemonic(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the marker and copies the character after it untested, so "R&&D" reads "R&D". A
        // '&' at the very end has nothing to mark and is kept.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// Captions padded with blanks (" Faturamento ") read as their words.
bool SameItem(const std::string& shown, const std::string& wanted) {
    // The exact test comes first so that a script can also quote a caption with its padding and
    // its '&'. The wanted text itself is not trimmed.
    return shown == wanted || Trim(WithoutMnemonic(shown)) == wanted;
}

// Names a step addresses, for the check before the steps run.
bool TakesName(const Step& s) {
    const Verb* v = FindVerb(s.verb);
    return v && !v->args.empty() && v->args[0] == Arg::Name;
}

// A step that did not hold: the text of what was found instead.
struct StepFailed {
    std::string found;
};

// Carries the state of one run: the first failure, the registrations not yet checked and the stack
// of modal windows being scripted. It keeps references to the driver and hooks and pointers to
// steps, so those must outlive it, and the step vectors must not change while it plays.
class Player {
public:
    Player(Driver& d, const ScriptHooks& h) : d_(d), h_(h) {}

    bool Failed() const { return failure_.has_value(); }
    // Valid only when Failed() is true; it reads the optional without a test.
    ScriptError Failure() const { return *failure_; }

    // Steps at the top: registrations made before an action are checked after it.
    void RunTop(const std::vector<Step>& steps, size_t from, size_t to) {
        for (size_t i = from; i < to && !Failed(); ++i) {
            const Step& s = steps[i];
            Run(s);
            // Given "answer", "modal", "click", the first two just register and the check comes
            // after the click. Checking after each step would report the answer as unused before
            // anything could open its dialog.
            if (!Failed() && FindVerb(s.verb)->action) CheckPending();
        }
    }

    void RunEntry() {
        // The driver collects failures in a list instead of throwing them all, so the list's
        // growth tells whether this call added one. The entry at index `before` is the first new
        // one.
        const size_t before = d_.Failures().size();
        try {
            h_.entry();
        } catch (const std::exception& e) {
            Fail(0, "(ponto de entrada)", e.what());
            return;
        }
        if (!Failed() && d_.Failures().size() > before) Fail(0, "(ponto de entrada)", d_.Failures()[before]);
        if (!Failed()) CheckPending();
    }

    // After the last step: what was registered and never used.
    void CheckPending() {
        std::vector<std::string> unmet = d_.Unmet();
        if (!unmet.empty() && pending_.empty()) Fail(0, "(roteiro)", unmet.front());
        if (!unmet.empty() && !pending_.empty()) {
            // The driver gives text, not a step, so the step to blame is the first one whose first
            // argument appears in that text. If none does, the oldest pending step is blamed.
            const Step* s = pending_.front();
            for (const Step* p : pending_)
                if (!p->args.empty() && unmet.front().find(p->args[0]) != std::string::npos) {
                    s = p;
                    break;
                }
            Fail(s->line, s->text,
                 s->verb == "modal"       ? "a janela " + s->args[0] + " não foi aberta"
                 : s->verb == "open-file"    ? std::string("a escolha de arquivo não apareceu")
                 : s->verb == "print-dialog" ? std::string("o diálogo de impressão não apareceu")
                                          : "o diálogo " + Quoted(s->args[0]) + " não apareceu");
            d_.ForgetExpectations();
        }
        // Cleared when everything was met too, so that a later failure is not blamed on a step
        // already satisfied.
        pending_.clear();
    }

private:
    void Fail(int line, const std::string& step, const std::string& found) {
        // The first failure wins. A step failing inside a modal block also makes the action that
        // opened the window return, and whatever that action then reports must not replace the
        // real cause.
        if (Failed()) return;
        failure_ = ScriptError{line, step + ": " + OneLine(found)};
        if (h_.failed) {
            // Called before the window is cancelled in RunModal, so the hook still finds the one
            // where the step failed. The form is null when no window is active.
            ui::Form* f = !modal_.empty() ? modal_.back() : ui::Application->ActiveForm();
            h_.failed(f);
        }
    }

    // Runs one step and turns each way of failing into a call to Fail: a StepFailed, a standard
    // exception, or a new entry in the driver's list. It can be re-entered, since an action may
    // open a modal window whose block runs its own steps through here before Do returns.
    void Run(const Step& s) {
        if (s.verb == "answer" || s.verb == "modal" || s.verb == "open-file" || s.verb == "print-dialog")
            pending_.push_back(&s);
        const size_t before = d_.Failures().size();
        // StepFailed does not derive from std::exception, so it needs its own handler.
        try {
            Do(s);
        } catch (const StepFailed& f) {
            Fail(s.line, s.text, f.found);
        } catch (const std::exception& e) {
            Fail(s.line, s.text, e.what());
        }
        if (!Failed() && d_.Failures().size() > before) Fail(s.line, s.text, d_.Failures()[before]);
    }

    // The window a name is looked for on: the modal one being scripted, else the
    // active one, then every other window of the application.
    ui::Component* Find(const std::string& name) {
        // Inside a modal block there is no fallback to other windows: a name missing from the top
        // modal window is a failure, even if a window behind it has such a control.
        if (!modal_.empty()) return Driver::FindDeep(*modal_.back(), name);
        if (ui::Form* a = ui::Application->ActiveForm())
            if (ui::Component* c = Driver::FindDeep(*a, name)) return c;
        for (ui::Form* f : ui::Application->Forms())
            if (ui::Component* c = Driver::FindDeep(*f, name)) return c;
        return nullptr;
    }

    template <class T>
    T& Get(const std::string& name, const char* kind) {
        // A missing control and one of the wrong type give different messages. `kind` is the end
        // of the second one, article included, as in "uma grade".
        ui::Component* c = Find(name);
        if (!c) throw StepFailed{"o controle " + name + " não existe na janela"};
        T* t = dynamic_cast<T*>(c);
        if (!t) throw StepFailed{name + " é um " + c->ClassName() + ", não " + kind};
        return *t;
    }

    // Used by the steps that act on a control. The "expect" steps go through Get instead, so they
    // can read a hidden or disabled one.
    ui::Control& Usable(const std::string& name) {
        auto& c = Get<ui::Control>(name, "um controle");
        if (!c.Showing()) throw StepFailed{name + " não está visível"};
        if (!c.Enabled()) throw StepFailed{name + " está desabilitado"};
        return c;
    }

    ui::Form& Here() {
        if (!modal_.empty()) return *modal_.back();
        if (ui::Form* f = ui::Application->ActiveForm()) return *f;
        throw StepFailed{"nenhuma janela está ativa"};
    }

    static ui::GridColumn* Column(ui::DBGrid& g, const std::string& name) {
        // Columns are tried from first to last and each is compared in three ways, so an earlier
        // column matching by field name wins over a later one matching by caption. Hidden columns
        // cannot be addressed.
        for (ui::GridColumn* c : g.VisibleColumns())
            if (SameItem(c->Caption(), name) || core::SameText(c->FieldName(), name) || core::SameText(c->Name(), name))
                return c;
        throw StepFailed{g.Name() + " não tem a coluna " + Quoted(name)};
    }

    // The row whose key column (the first shown column, other than ticks, where the
    // text appears) shows the text.
    static int Row(ui::DBGrid& g, const std::string& text) {
        const int rows = g.RowCount();
        for (ui::GridColumn* c : g.VisibleColumns()) {
            if (c->Editor() == ui::ColumnEditor::Check) continue;
            // A column without the text passes the search to the next, but one with it twice ends
            // the step. If "100" is in rows 2 and 5 of the first column, the step fails, even when
            // a later column holds "100" once: guessing a row could act on the wrong record.
            std::vector<int> found;
            for (int r = 0; r < rows; ++r)
                if (g.CellText(r, c) == text) found.push_back(r);
            if (found.size() > 1)
                throw StepFailed{Quoted(text) + " aparece em " + std::to_string(found.size()) + " linhas de " +
                                 g.Name() + " (coluna " + c->Caption() + ")"};
            if (found.size() == 1) return found[0];
        }
        throw StepFailed{g.Name() + " não tem linha com " + Quoted(text) + " (" + std::to_string(rows) + " linhas)"};
    }

    // The text "expect" compares, exactly and with case. A checked box captioned "&Ativo" gives
    // "[x] Ativo", and a group, page control or lookup with nothing chosen gives an empty text.
    // Edits return their text untouched, so a '&' typed by the user is kept.
    static std::string Shown(ui::Control& c) {
        if (auto* g = dynamic_cast<ui::RadioGroup*>(&c))
            return g->ItemIndex() < 0 ? std::string() : WithoutMnemonic(g->Items()[g->ItemIndex()]);
        if (auto* p = dynamic_cast<ui::PageControl*>(&c))
            return p->ActivePage() ? Trim(WithoutMnemonic(p->ActivePage()->Caption())) : std::string();
        if (auto* l = dynamic_cast<ui::DBLookupComboBox*>(&c)) {
            const auto items = l->ListItems();
            const int i = l->ItemIndex();
            return i < 0 || i >= int(items.size()) ? std::string() : items[size_t(i)];
        }
        if (auto* k = dynamic_cast<ui::CheckBox*>(&c))
            return (k->Checked() ? "[x] " : "[ ] ") + WithoutMnemonic(k->Caption());
        if (dynamic_cast<ui::CustomEdit*>(&c)) return c.Text();
        return WithoutMnemonic(c.Caption());
    }

    void Select(const std::string& name, const std::string& item) {
        ui::Control& c = Usable(name);
        // The entry shown as the text, else the one entry that starts with it.
        auto indexIn = [&](const std::vector<std::string>& items) {
            // Collects prefix matches while still looking for a full one. With "10 - Vista" and
            // "11 - Prazo", the text "10" picks index 0, and "1" fails because it starts both. An
            // entry equal to the text wins at once, however many others start with it.
            std::vector<int> starts;
            for (int i = 0; i < int(items.size()); ++i) {
                if (SameItem(items[size_t(i)], item)) return i;
                if (Trim(WithoutMnemonic(items[size_t(i)])).rfind(item, 0) == 0) starts.push_back(i);
            }
            if (starts.size() == 1) return starts[0];
            throw StepFailed{name + (starts.empty() ? " não tem o item " : " tem vários itens que começam com ") +
                             Quoted(item)};
        };
        auto list = [](const core::StringList& items) {
            std::vector<std::string> out;
            for (int i = 0; i < items.Count(); ++i) out.push_back(items[i]);
            return out;
        };
        if (auto* lookup = dynamic_cast<ui::DBLookupComboBox*>(&c)) {
            const int i = indexIn(lookup->ListItems());
            d_.Focus(*lookup);
            // The choice is made only if the lookup really took the focus. Otherwise the list is
            // left alone and nothing is thrown here; Run still reports a failure the driver may
            // have listed.
            if (lookup->Focused()) ui::input::Run(lookup, [&] { lookup->UserSelect(i); });
            return;
        }
        if (auto* combo = dynamic_cast<ui::ComboBox*>(&c)) d_.Select(*combo, indexIn(list(combo->Items())));
        else if (auto* radio = dynamic_cast<ui::RadioGroup*>(&c)) d_.Select(*radio, indexIn(list(radio->Items())));
        else if (auto* box = dynamic_cast<ui::ListBox*>(&c)) d_.Select(*box, indexIn(list(box->Items())));
        else if (auto* pages = dynamic_cast<ui::PageControl*>(&c)) {
            // Tabs match by full caption or by component name, not by the start of the caption.
            // The failure lists the captions there are, which usually shows the misspelling.
            for (int i = 0; i < pages->PageCount(); ++i) {
                ui::TabSheet* p = pages->Pages(i);
                if (SameItem(p->Caption(), item) || core::SameText(p->Name(), item)) {
                    d_.SelectPage(*pages, *p);
                    return;
                }
            }
            std::string tabs;
            for (int i = 0; i < pages->PageCount(); ++i)
                tabs += (i ? ", " : "") + Quoted(Trim(WithoutMnemonic(pages->Pages(i)->Caption())));
            throw StepFailed{name + " não tem a aba " + Quoted(item) + " (abas: " + tabs + ")"};
        } else {
            throw StepFailed{name + " é um " + c.ClassName() + ": não se escolhe um item nele"};
        }
    }

    // Carries out one step by its verb. Arguments are indexed and optionals read without tests
    // because CheckArgs has already accepted their count and form.
    void Do(const Step& s) {
        const std::string& v = s.verb;
        const auto& a = s.args;
        if (v == "click") d_.Click(Usable(a[0]));
        else if (v == "dblclick") d_.DblClick(Usable(a[0]));
        else if (v == "type") d_.Type(Usable(a[0]), a[1]);
        else if (v == "replace") d_.Replace(Usable(a[0]), a[1]);
        else if (v == "key") {
            Chord k = *ParseKey(a[0]);
            ui::input::PressKey(Here(), k.key, k.shift);
        } else if (v == "select") Select(a[0], a[1]);
        else if (v == "tick") {
            auto& g = Get<ui::DBGrid>(a[0], "uma grade");
            int row = Row(g, a[1]);
            auto cols = g.VisibleColumns();
            // The first visible tick column is used when a grid has several; the script cannot
            // name one.
            auto check = std::find_if(cols.begin(), cols.end(),
                                      [](ui::GridColumn* c) { return c->Editor() == ui::ColumnEditor::Check; });
            if (check == cols.end()) throw StepFailed{g.Name() + " não tem coluna de marcar"};
            d_.ToggleCheck(g, row, *check);
        } else if (v == "cell") {
            auto& g = Get<ui::DBGrid>(a[0], "uma grade");
            ui::GridColumn* col = Column(g, a[1]);
            int row = Row(g, a[2]);
            // The optional fourth argument decides: with it the cell is edited, without it just
            // clicked. An empty "" counts as given, so it edits the cell with an empty text.
            if (a.size() > 3) d_.EditCell(g, row, col, a[3]);
            else d_.ClickCell(g, row, col);
        } else if (v == "filter") {
            // The column's header filter: the rows showing the text; "" clears it.
            auto& g = Get<ui::DBGrid>(a[0], "uma grade");
            ui::GridColumn* col = Column(g, a[1]);
            d_.FilterColumn(g, col, a[2].empty() ? std::nullopt : std::optional<std::string>(a[2]));
        } else if (v == "wait") d_.Advance(std::llround(*ParseNumber(a[0]) * 1000));
        else if (v == "answer") d_.ExpectMessage(a[0], *ButtonResult(a[1]));
        // The next file chooser gets this file; "" cancels it.
        else if (v == "open-file") d_.ExpectOpenFile(a[0].empty() ? std::nullopt : std::optional<std::string>(a[0]));
        // The next print dialog is confirmed with OK, or cancelled.
        else if (v == "print-dialog") d_.ExpectPrintSetup(*ButtonResult(a[0]) == ui::mrOk);
        else if (v == "modal") {
            // Only registers the block; its steps run later, when the driver calls back with the
            // open window. The lambda holds this player and the step by reference, so the
            // registration must be dropped before either goes away.
            d_.OnModal(a[0], [this, &s](ui::Form& form) { RunModal(s, form); });
        } else if (v == "clock") d_.SetNow(*ParseClock(a[0], a[1]));
        else if (v == "expect") {
            auto& c = Get<ui::Control>(a[0], "um controle");
            const std::string shown = Shown(c);
            if (shown != a[1]) throw StepFailed{"mostra " + Quoted(shown)};
        } else if (v == "expect-enabled") {
            // The control takes the user's action: shown and enabled, with every container.
            auto& c = Get<ui::Control>(a[0], "um controle");
            bool habilitado = c.Showing();
            // Climbs from the control through its parents and stops at the first disabled one, so
            // an enabled button on a disabled panel counts as disabled.
            for (ui::Control* p = &c; p && habilitado; p = p->Parent()) habilitado = p->Enabled();
            const auto resposta = ButtonResult(a[1]);
            // CheckArgs accepts any known button word here, so "OK" gets through parsing and is
            // refused at this point.
            if (resposta != ui::mrYes && resposta != ui::mrNo) throw StepFailed{"diga Sim ou Não"};
            const bool esperado = resposta == ui::mrYes;
            if (habilitado != esperado) throw StepFailed{habilitado ? "está habilitado" : "está desabilitado"};
        } else if (v == "expect-rows") {
            auto& g = Get<ui::DBGrid>(a[0], "uma grade");
            const int rows = g.RowCount();
            if (rows != std::lround(*ParseNumber(a[1])))
                throw StepFailed{"a grade tem " + std::to_string(rows) + " linhas"};
        } else if (v == "expect-sql") {
            if (!h_.query) throw StepFailed{"consultas não disponíveis aqui"};
            const std::string got = h_.query(a[0]);
            if (got != a[1]) throw StepFailed{"a consulta devolveu " + Quoted(got)};
        } else if (v == "print-to") {
            if (!h_.printTo) throw StepFailed{"a impressão não pode ser desviada aqui"};
            h_.printTo(a[0]);
        } else if (v == "screenshot") {
            if (!h_.screenshot || !h_.screenshot(Here(), a[0]))
                throw StepFailed{"não foi possível gravar " + a[0] + " da janela " + Here().Name()};
        }
    }

    // Plays a block on the window the driver reports. Nested modal windows stack up in modal_, and
    // the top one is where names are looked for. Run is used rather than RunTop, so what a block
    // registers is checked when the top-level action ends, not after each action inside.
    void RunModal(const Step& block, ui::Form& form) {
        modal_.push_back(&form);
        for (const Step& s : block.body) {
            if (Failed()) break;
            Run(s);
        }
        modal_.pop_back();
        // A failure stops the run: the window goes so the action that opened it ends.
        if (Failed()) form.SetModalResult(ui::mrCancel);
    }

    Driver& d_;
    const ScriptHooks& h_;
    // Empty until the first failure; Fail does not overwrite it.
    std::optional<ScriptError> failure_;
    std::vector<const Step*> pending_;
    std::vector<ui::Form*> modal_;
};

void CheckArgs(const Step& s, const Verb& v, std::vector<ScriptError>& errors) {
    // Only trailing arguments can be missing, so the count is enough to tell which were given.
    // "cell" lists four with one optional: three or four pass, and otherwise the message asks for
    // "3 a 4".
    const int given = int(s.args.size()), most = int(v.args.size()), least = most - v.optional;
    if (given < least || given > most) {
        std::string want = least == most ? std::to_string(most) : std::to_string(least) + " a " + std::to_string(most);
        errors.push_back({s.line, s.verb + " pede " + want + " argumento(s), recebeu " + std::to_string(given)});
        // The loop below pairs each argument with its kind by index, which a wrong count would
        // carry past the end or match badly.
        return;
    }
    for (int i = 0; i < given; ++i) {
        const std::string& arg = s.args[size_t(i)];
        std::string bad;
        switch (v.args[size_t(i)]) {
            case Arg::Key:
                if (!ParseKey(arg)) bad = "tecla desconhecida: " + arg;
                break;
            case Arg::Button:
                if (!ButtonResult(arg)) bad = "botão desconhecido: " + arg + " (Sim, Não, OK, Cancelar, ...)";
                break;
            case Arg::Number:
                if (!ParseNumber(arg)) bad = "número inválido: " + arg;
                break;
            case Arg::Date:
                // Date and time are tested together here, so a bad pair gives one error instead of
                // two.
                if (i + 1 < given && !ParseClock(arg, s.args[size_t(i) + 1]))
                    bad = "data e hora inválidas (DD/MM/AAAA HH:MM): " + arg + " " + s.args[size_t(i) + 1];
                break;
            case Arg::Destination:
                if (!ValidDestination(arg))
                    bad = "destino de impressão inválido: " + arg + " (pdf:PASTA, queue:FILA ou device:DISPOSITIVO)";
                break;
            case Arg::Name:
            case Arg::Form:
            case Arg::Target:
                if (arg.empty()) bad = "nome vazio";
                break;
            default: break;
        }
        if (!bad.empty()) errors.push_back({s.line, bad});
    }
}

// Looks at the given steps and not into their bodies, because a modal block's window is not open
// yet when the names are checked.
void CollectNames(const std::vector<Step>& steps, std::vector<const Step*>& out) {
    for (const Step& s : steps)
        if (TakesName(s)) out.push_back(&s);
}

}  // namespace

ParsedScript ParseScript(const std::string& text) {
    ParsedScript out;
    std::vector<Step*> open;  // modal blocks being read
    // The lists that receive steps, innermost last: the script's own, then one body for each open
    // block. It stays one longer than `open`, so back() is valid at any depth.
    std::vector<std::vector<Step>*> into{&out.steps};
    int number = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string::npos) nl = text.size();
        const std::string raw = text.substr(start, nl - start);
        start = nl + 1;
        ++number;
        // Taken as a C string further on, the text would end there.
        if (raw.find('\0') != std::string::npos) {
            out.errors.push_back({number, "byte nulo no roteiro"});
            continue;
        }
        std::vector<std::string> words;
        try {
            words = Words(raw);
        } catch (const std::exception& e) {
            out.errors.push_back({number, e.what()});
            continue;
        }
        if (words.empty()) continue;
        Step s;
        s.line = number;
        s.text = Trim(raw);
        s.verb = words[0];
        s.args.assign(words.begin() + 1, words.end());
        const Verb* v = FindVerb(s.verb);
        if (!v) {
            out.errors.push_back({number, "verbo desconhecido: " + s.verb});
            continue;
        }
        // A line with bad arguments is still added. A "modal" with a wrong count therefore opens
        // its block, and its "end" does not raise a second, misleading error.
        CheckArgs(s, *v, out.errors);
        if (s.verb == "end") {
            if (open.empty()) out.errors.push_back({number, "end sem modal"});
            else {
                open.pop_back();
                into.pop_back();
            }
            continue;
        }
        // Pointers into these vectors stay good because a list gets no new step while a block
        // inside it is open: new steps go to the innermost body until "end" takes it off.
        into.back()->push_back(std::move(s));
        if (into.back()->back().verb == "modal") {
            open.push_back(&into.back()->back());
            into.push_back(&open.back()->body);
        }
        if (nl == text.size()) break;
    }
    for (Step* m : open) out.errors.push_back({m->line, "modal sem end"});
    // A script that does nothing would pass without having checked anything.
    if (out.steps.empty() && out.errors.empty()) out.errors.push_back({0, "o roteiro não tem passos"});
    // Errors of unclosed blocks are added last but carry the line of their "modal", so sorting
    // puts them back in script order.
    std::sort(out.errors.begin(), out.errors.end(),
              [](const ScriptError& a, const ScriptError& b) { return a.line < b.line; });
    return out;
}

ScriptOutcome PlayScript(Driver& driver, const std::string& text, const ScriptHooks& hooks) {
    ScriptOutcome out;
    ParsedScript parsed = ParseScript(text);
    if (!parsed.errors.empty()) {
        out.ok = false;
        // Marks a script turned down by a check, as opposed to one that ran and had a step fail.
        out.refused = true;
        out.errors = std::move(parsed.errors);
        return out;
    }
    const auto& steps = parsed.steps;
    // What comes before the first step that needs a window applies to the entry point.
    size_t head = 0;
    // With "clock", "answer", "click", head stops at 2: the first two run before the entry point,
    // so a dialog it opens at startup already has its answer.
    while (head < steps.size() &&
           (steps[head].verb == "clock" || steps[head].verb == "answer" || steps[head].verb == "open-file" ||
            steps[head].verb == "print-dialog" ||
            steps[head].verb == "modal" || steps[head].verb == "print-to"))
        ++head;
    Player player(driver, hooks);
    player.RunTop(steps, 0, head);
    // Without an entry hook, the leading registrations stay pending and are checked after the
    // first top-level action instead.
    if (!player.Failed() && hooks.entry) player.RunEntry();
    if (!player.Failed()) {
        // Names the steps at the top use must be on a window the entry point opened
        // (shown or kept hidden); a modal block's are looked for when its window opens.
        std::vector<const Step*> named;
        CollectNames(steps, named);
        for (const Step* s : named) {
            bool found = false;
            for (ui::Form* f : ui::Application->Forms())
                if (Driver::FindDeep(*f, s->args[0])) found = true;
            // The entry point has run by now, but no later step has. A top-level step therefore
            // cannot name a control of a window that an earlier step would create.
            if (!found)
                out.errors.push_back({s->line, "o controle " + s->args[0] + " não existe em nenhuma janela aberta"});
        }
        if (!out.errors.empty()) {
            out.ok = false;
            out.refused = true;
            return out;
        }
        player.RunTop(steps, head, steps.size());
    }
    // Catches registrations that follow the last action, which RunTop had no reason to check.
    if (!player.Failed()) player.CheckPending();
    // Modal scripts still registered would call back into this run's player.
    driver.ForgetExpectations();
    if (player.Failed()) {
        out.ok = false;
        out.errors.push_back(player.Failure());
    }
    return out;
}

}  // namespace robot
