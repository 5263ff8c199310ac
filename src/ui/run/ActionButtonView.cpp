/*
 * Draws what ActionButtonUI reports and passes pointer presses on to it. Each LateUpdate first
 * moves the ring's alpha, which the word and its outline and shadow share, then changes the sprite
 * and word if the icon's name differs from shownSprite.
 */
#include "ui/run/ActionButtonView.h"

#include "ui/run/ActionButtonUI.h"
#include "ui/common/Icons.h"

#include "platform/core/Time.h"

#include <algorithm>

namespace Pellix::UI {

void ActionButtonView::OnPointerDown(const Engine::UI::PointerEventData&) {
    if (ActionButtonUI* b = button.Get()) b->OnPointerDown();
}

void ActionButtonView::LateUpdate() {
    ActionButtonUI* b = button.Get();
    Engine::UI::Image* image = icon.Get();
    if (!b || !image) return;
    // The ring fades in with an offered action and out without one (a quarter second each way).
    const bool offered = !hidden && b->IconShown() && !b->IconSprite().empty();
    image->color.a = hidden ? 0.0f : 1.0f;
    const float target = offered ? 1.0f : 0.0f;
    // Unscaled time keeps the fade going when the time scale is 0. A 0.05 s frame moves the alpha
    // by 0.2, and min and max stop it exactly at the target.
    const float step = Engine::Time::UnscaledDeltaTime() * 4.0f;
    ringAlpha = ringAlpha < target ? std::min(target, ringAlpha + step) : std::max(target, ringAlpha - step);
    if (Engine::UI::Image* r = ring.Get()) r->color.a = ringAlpha;
    if (Engine::UI::Text* w = word.Get()) {
        w->color.a = ringAlpha;
        if (w->outline) w->outlineColor.a = 0.6f * ringAlpha;
        if (w->shadow) w->shadowColor.a = 0.35f * ringAlpha;
    }
    // Skips the sprite and word lookups while the name is unchanged.
    if (b->IconSprite() == shownSprite) return;
    shownSprite = b->IconSprite();
    image->SetSprite(Icons::Sprite(shownSprite));
    if (Engine::UI::Text* w = word.Get()) {
        auto it = words.find(shownSprite);
        if (it != words.end()) w->SetText(it->second); // the word stays while the ring fades out
    }
}

} // namespace Pellix::UI
