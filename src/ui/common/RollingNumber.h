#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::UI {

// A number on a text that rolls to each new value instead of jumping: it counts from the value
// shown to the new one over `duration` seconds of real time, fast at first and settling at the
// end. A new value during a roll rolls on from wherever the count stands. Goes with its text's
// object; an inactive object shows the new value at once.
class RollingNumber final : public Engine::Component {
public:
    Engine::Weak<Engine::UI::Text> text; // editor
    float duration = 0.6f;               // seconds
    // Called after each written value (the header lays its values out again).
    std::function<void()> onWritten;

    // Shows value at once, stopping a roll.
    void Show(int value);
    // Rolls to value from the value shown (at once when nothing was shown yet).
    void RollTo(int value);

    int Shown() const { return shown; }

protected:
    void Update() override;

private:
    void Write(int value);

    bool written = false;
    bool rolling = false;
    int shown = 0;
    int from = 0;
    int to = 0;
    float t = 0;
};

} // namespace Pellix::UI
