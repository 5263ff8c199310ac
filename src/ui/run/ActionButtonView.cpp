/*
 * Passes touches on to the button's logic and, late in the frame, puts the sprite it names on the
 * Image, looking one up only when the name changes.
 */
#include "ui/run/ActionButtonView.h"

#include "ui/run/ActionButtonUI.h"
#include "ui/run/Icons.h"

namespace Pellix::UI {

void ActionButtonView::OnPointerDown(const Engine::UI::PointerEventData&) {
    if (ActionButtonUI* b = button.Get()) b->OnPointerDown();
}

void ActionButtonView::LateUpdate() {
    ActionButtonUI* b = button.Get();
    Engine::UI::Image* image = icon.Get();
    if (!b || !image) return;
    if (b->IconSprite() == shownSprite) return;
    shownSprite = b->IconSprite();
    image->SetSprite(Icons::Sprite(shownSprite));
}

} // namespace Pellix::UI
