#pragma once
// Paper forms registered on a printer, as the layouts of pre-printed notes ask:
// a named size that the printer's jobs then use. On CUPS a form is a custom
// media size ("Custom.180x180mm"), sent with every job to that queue while it is
// the queue's chosen form. The register is the process's (one per plug-in
// library, as the print session), keyed by queue name; "" is the spooler's
// default queue.
#include <optional>
#include <string>
#include <vector>

namespace print {

struct PaperForm {
    std::string name;
    double widthMm = 0;
    double heightMm = 0;
    // The CUPS media option: "Custom.180x180mm".
    std::string MediaOption() const;
};

// Adds the form to the queue's forms, replacing one of the same name (so the
// count stays), and makes it the queue's chosen form. A size not above zero raises
// PrintError.
void SetPaperForm(const std::string& queue, const PaperForm& form);
// The queue's registered forms, in the order they were added.
std::vector<PaperForm> PaperForms(const std::string& queue);
// The form the queue's jobs use, when one was chosen.
std::optional<PaperForm> ChosenPaperForm(const std::string& queue);
// Forgets every form (tests).
void ClearPaperForms();

}  // namespace print
