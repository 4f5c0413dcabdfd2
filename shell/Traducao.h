#pragma once
// Run-time translation: the language dispatcher the windows' translation components
// bind to, and the grid localizer loaded from "traducaodevexpress.ini".
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Component.h"

// The module's languages, 1-based, in their fixed order; language 1 is the design
// language (Portuguese).
class TsiLangDispatcher : public ui::Component {
public:
    explicit TsiLangDispatcher(ui::Component* owner);
    const char* ClassName() const override { return "TsiLangDispatcher"; }

    int LangCount() const { return static_cast<int>(langNames_.size()); }
    const std::string& LangNames(int language) const { return langNames_.at(static_cast<size_t>(language - 1)); }
    int ActiveLanguage() const { return activeLanguage_; }
    // A language the dispatcher does not have falls back to the design language.
    void SetActiveLanguage(int language);

    // Windows that translate themselves listen here (sender first).
    std::vector<std::function<void(ui::Component* sender)>> OnChangeLanguage;

private:
    std::vector<std::string> langNames_{"Portuguese", "Spanish", "English"};
    int activeLanguage_ = 1;
};

// Grid and editor captions by language from an INI file: one section per
// language, "Identifier=text" lines.
class TcxLocalizer : public ui::Component {
public:
    explicit TcxLocalizer(ui::Component* owner);
    const char* ClassName() const override { return "TcxLocalizer"; }

    void LoadFromFile(const std::string& fileName);
    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    const std::string& Languages(int index) const { return languages_.at(static_cast<size_t>(index)).name; }
    // 0-based; an index past the last language selects the last one.
    int LanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index);
    bool Active() const { return active_; }
    void SetActive(bool v) { active_ = v; }
    // The active language's text for an identifier, or `builtIn` while inactive or unknown.
    std::string Translate(const std::string& identifier, const std::string& builtIn) const;

private:
    struct Language {
        std::string name;
        std::map<std::string, std::string> texts;
    };
    std::vector<Language> languages_;
    int languageIndex_ = 0;
    bool active_ = false;
};
