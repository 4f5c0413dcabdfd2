/*
 * Switches the active language and looks up caption texts read from an INI file. The dispatcher
 * stores the new language and then calls its listeners, while the localizer fills one text table
 * per section and answers lookups from the table at its current index. Loading ends by clamping
 * that index, which the lookup relies on.
 */
#include "shell/Traducao.h"

#include <fstream>

#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

TsiLangDispatcher::TsiLangDispatcher(ui::Component* owner) : ui::Component(owner) {}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > LangCount()) language = 1;
    if (language == activeLanguage_) return;
    activeLanguage_ = language;
    for (auto& listener : OnChangeLanguage)
        if (listener) listener(this);
}

TcxLocalizer::TcxLocalizer(ui::Component* owner) : ui::Component(owner) {}

namespace {

std::string Apara(std::string s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

void TcxLocalizer::LoadFromFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw core::Exception("Não foi possível abrir o arquivo " + fileName);
    // The old tables are dropped only once the file has opened, so a failed open leaves them in
    // place.
    languages_.clear();
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (first) {
            first = false;
            if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // UTF-8 mark
        }
        line = Apara(line);
        if (line.empty() || line[0] == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            languages_.push_back({Apara(line.substr(1, line.size() - 2)), {}});
            continue;
        }
        auto eq = line.find('=');
        if (eq == std::string::npos || languages_.empty()) continue;
        // Text keeps any blanks right after "="; a repeated identifier in a section takes the last
        // text.
        languages_.back().texts[Apara(line.substr(0, eq))] = line.substr(eq + 1);
    }
    SetLanguageIndex(languageIndex_);
}

void TcxLocalizer::SetLanguageIndex(int index) {
    if (index < 0) index = 0;
    // With three languages, index 5 becomes 2; with none loaded the index is kept for LoadFromFile
    // to clamp.
    if (!languages_.empty() && index >= LanguageCount()) index = LanguageCount() - 1;
    languageIndex_ = index;
}

std::string TcxLocalizer::Translate(const std::string& identifier, const std::string& builtIn) const {
    if (!active_ || languages_.empty()) return builtIn;
    const auto& texts = languages_.at(static_cast<size_t>(languageIndex_)).texts;
    auto it = texts.find(identifier);
    return it == texts.end() ? builtIn : it->second;
}
