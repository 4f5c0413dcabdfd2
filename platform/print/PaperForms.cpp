#include "platform/print/PaperForms.h"

#include <charconv>
#include <map>
#include <mutex>

#include "platform/print/PrintError.h"

namespace print {

namespace {

struct Queue {
    std::vector<PaperForm> forms;
    std::optional<std::size_t> chosen;
};

std::mutex& Lock() {
    static std::mutex m;
    return m;
}

std::map<std::string, Queue>& Queues() {
    static std::map<std::string, Queue> q;
    return q;
}

std::string Mm(double v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ec == std::errc() ? p : buf);
}

}  // namespace

std::string PaperForm::MediaOption() const { return "Custom." + Mm(widthMm) + "x" + Mm(heightMm) + "mm"; }

void SetPaperForm(const std::string& queue, const PaperForm& form) {
    if (!(form.widthMm > 0) || !(form.heightMm > 0))
        throw PrintError("Tamanho de formulário inválido: " + form.name + " (" + Mm(form.widthMm) + " x " +
                         Mm(form.heightMm) + " mm).");
    std::lock_guard<std::mutex> g(Lock());
    Queue& q = Queues()[queue];
    for (std::size_t i = 0; i < q.forms.size(); ++i)
        if (q.forms[i].name == form.name) {
            q.forms.erase(q.forms.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    q.forms.push_back(form);
    q.chosen = q.forms.size() - 1;
}

std::vector<PaperForm> PaperForms(const std::string& queue) {
    std::lock_guard<std::mutex> g(Lock());
    auto it = Queues().find(queue);
    return it == Queues().end() ? std::vector<PaperForm>{} : it->second.forms;
}

std::optional<PaperForm> ChosenPaperForm(const std::string& queue) {
    std::lock_guard<std::mutex> g(Lock());
    auto it = Queues().find(queue);
    if (it == Queues().end() || !it->second.chosen) return std::nullopt;
    return it->second.forms[*it->second.chosen];
}

void ClearPaperForms() {
    std::lock_guard<std::mutex> g(Lock());
    Queues().clear();
}

}  // namespace print
