#pragma once

#include "UiFit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// The English words in a text meant for a Russian or Ukrainian player: runs of two or more Latin
// letters that carry no digit ("x2" and "+10" are figures, not words), other than the names every
// language keeps (the game's, the font's) and the device's "ID".
inline std::vector<std::string> EnglishWords(const std::string& text) {
    static const std::set<std::string> names = {"Pellix", "DejaVu", "Sans", "ID"};
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto isToken = [&](size_t k) { return k < text.size() && std::isalnum(static_cast<unsigned char>(text[k])) != 0; };
        if (!isToken(i)) {
            ++i;
            continue;
        }
        size_t end = i;
        int letters = 0;
        bool digit = false;
        while (isToken(end)) {
            if (std::isdigit(static_cast<unsigned char>(text[end]))) digit = true;
            else ++letters;
            ++end;
        }
        const std::string token = text.substr(i, end - i);
        if (letters >= 2 && !digit && !names.count(token)) out.push_back(token);
        i = end;
    }
    return out;
}

// Every shown text under root with an English word, one line each naming its path.
inline std::vector<std::string> TextsWithEnglish(Pellix::Engine::GameObject& root) {
    std::vector<Pellix::Engine::UI::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::vector<std::string> out;
    for (const Pellix::Engine::UI::Text* text : texts) {
        if (!text->GetGameObject().ActiveInHierarchy() || !text->Enabled()) continue;
        const std::vector<std::string> words = EnglishWords(text->GetText());
        if (!words.empty()) out.push_back(PathOf(text->GetGameObject()) + ": '" + text->GetText() + "' (" + words.front() + ")");
    }
    return out;
}

} // namespace TestSupport
