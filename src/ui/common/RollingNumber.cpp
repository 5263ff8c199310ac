/*
 * Counts a text from one whole number to another, one step per Update. Show and RollTo set the
 * ends of the roll, Update moves the share t from 0 to 1, and all three reach the text through
 * Write.
 */
#include "ui/common/RollingNumber.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UI.h"

#include <cmath>
#include <string>

namespace Pellix::UI {

void RollingNumber::Write(int value) {
    // Slow frames of a roll often round to the same number; skipping those spares the text and the
    // onWritten callback.
    const bool changed = !written || value != shown;
    shown = value;
    written = true;
    if (!changed) return;
    if (Engine::UI::Text* label = text.Get()) label->SetText(std::to_string(value));
    if (onWritten) onWritten();
}

void RollingNumber::Show(int value) {
    rolling = false;
    from = to = value;
    written = false; // always write: the text may hold something else
    Write(value);
}

void RollingNumber::RollTo(int value) {
    if (!written || !GetGameObject().ActiveInHierarchy() || duration <= 0) {
        Show(value);
        return;
    }
    if (value == to && rolling) return;
    // Starts from the number on screen, not the old target, so a redirected roll doesn't jump.
    from = shown;
    to = value;
    t = 0;
    rolling = from != to;
}

void RollingNumber::Update() {
    if (!rolling) return;
    t += Engine::Time::UnscaledDeltaTime() / duration;
    if (t >= 1) {
        rolling = false;
        Write(to);
        return;
    }
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t); // fast first, settling at the end
    // From 0 to 100 at t = 0.5, eased is 1 - 0.125 = 0.875, and 87.5 rounds to 88.
    Write(from + static_cast<int>(std::lround(static_cast<double>(to - from) * eased)));
}

} // namespace Pellix::UI
