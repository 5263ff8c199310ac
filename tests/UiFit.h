#pragma once

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace TestSupport {

// The path of names from the scene root down to object.
inline std::string PathOf(const Pellix::Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Pellix::Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

// Every shown text under root whose words do not fit its box after a layout pass: wrapped text
// taller than its box, or a single line wider than its box. One line per text, naming its path.
inline std::vector<std::string> OverflowingTexts(Pellix::Engine::GameObject& root) {
    using namespace Pellix::Engine;
    UI::Canvas::ForceUpdateCanvases();
    std::vector<UI::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::vector<std::string> out;
    for (UI::Text* text : texts) {
        if (!text->GetGameObject().ActiveInHierarchy() || !text->Enabled() || text->GetText().empty()) continue;
        const UI::RectTransform* rect = text->GetGameObject().GetComponent<UI::RectTransform>();
        if (!rect || !rect->Placed()) continue;
        const float w = rect->GetRect().width;
        const float h = rect->GetRect().height;
        const float needW = text->PreferredWidth();
        const float needH = text->PreferredHeight();
        const bool tooTall = needH > h + 1.0f;
        const bool tooWide = !text->Wrap() && needW > w + 1.0f;
        if (tooTall || tooWide) {
            out.push_back(PathOf(text->GetGameObject()) + ": '" + text->GetText() + "' needs " + std::to_string(int(needW)) + "x" +
                          std::to_string(int(needH)) + " in " + std::to_string(int(w)) + "x" + std::to_string(int(h)));
        }
    }
    return out;
}

} // namespace TestSupport
