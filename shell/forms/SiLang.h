#pragma once
// The translation component of the second-generation windows: texts by id in
// Portuguese, Spanish and English; Portuguese is the language in use.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ui/Component.h"

class TsiLang : public ui::Component {
public:
    enum Idioma { Portugues = 1, Espanhol = 2, Ingles = 3 };
    explicit TsiLang(ui::Component* AOwner) : ui::Component(AOwner) {}
    const char* ClassName() const override { return "TsiLang"; }

    void AddText(std::string id, std::string pt, std::string es, std::string en) {
        texts_[std::move(id)] = {std::move(pt), std::move(es), std::move(en)};
    }
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int l) { active_ = l; }
    // The id itself when the text is missing.
    std::string GetTextOrDefault(std::string_view id) const {
        auto it = texts_.find(std::string(id));
        if (it == texts_.end()) return std::string(id);
        return active_ == Espanhol ? it->second.es : active_ == Ingles ? it->second.en : it->second.pt;
    }

private:
    struct Textos {
        std::string pt, es, en;
    };
    std::map<std::string, Textos> texts_;
    int active_ = Portugues;
};
