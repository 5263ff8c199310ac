/*
 * Two stateless helpers for sizing interface boxes: one rebuilds a whole tree of layouts from the
 * leaves up, the other gives a button's word the room its price pill leaves.
 */
#include "ui/common/LayoutUtil.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"

namespace Pellix::UI {

void LayoutUtil::UpdateLayout(Engine::UI::RectTransform& root) {
    for (Engine::Transform* child : root.GetTransform().Children()) {
        if (auto* rect = child->GetGameObject().GetComponent<Engine::UI::RectTransform>()) UpdateLayout(*rect);
    }
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
}

void LayoutUtil::FitWordBeside(Engine::UI::Text& word, const Engine::UI::RectTransform& button,
                               const Engine::UI::RectTransform* pill, float fullSize, float pad) {
    Engine::UI::RectTransform& rect = word.GetRectTransform();
    const float height = rect.SizeDelta().y;
    // Starting from the full size on each call keeps an earlier shrink from sticking when the word
    // or the pill changes.
    word.SetFontSize(fullSize);
    if (!pill) {
        rect.SetAnchoredPosition({0, rect.AnchoredPosition().y});
        rect.SetSizeDelta({0, height});
        return;
    }
    // Insets from the button's rims: the left rim's padding, and on the right everything from
    // the pill's left edge to the rim.
    const float half = button.SizeDelta().x * 0.5f;
    const float pillLeft = pill->AnchoredPosition().x - pill->SizeDelta().x * 0.5f;
    const float left = pad;
    const float right = half - pillLeft + pad;
    // The word's box stretches with the button, so its size is a negative inset. Button 400 wide,
    // pill 100 wide at x 120, pad 26: left 26, right 156, centre -65, size -182, room 218.
    rect.SetAnchoredPosition({(left - right) * 0.5f, rect.AnchoredPosition().y});
    rect.SetSizeDelta({-(left + right), height});
    const float room = 2 * half - left - right;
    for (float size = fullSize; size > fullSize * 0.8f && word.PreferredWidth() > room;) {
        size -= 2;
        word.SetFontSize(size);
    }
}

} // namespace Pellix::UI
