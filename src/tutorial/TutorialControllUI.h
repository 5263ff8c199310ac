#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"

#include <functional>
#include <vector>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Engine::UI {
class Image;
}

namespace Pellix::Tutor {

// The slide hint of the scripted tutorial run: a column of arrows pointing up or down, with a
// colour wave running along them in the direction of the slide. Visible while its object is
// active; it animates on real time, so it moves while the run is paused.
class TutorialControllUI final : public Engine::Component {
public:
    Engine::Weak<Engine::GameObject> downParent;          // editor
    std::vector<Engine::Weak<Engine::UI::Image>> downArrows; // editor, nearest the bridge first
    Engine::Weak<Engine::GameObject> upParent;            // editor
    std::vector<Engine::Weak<Engine::UI::Image>> upArrows;   // editor, nearest the bridge first
    // Over 0..1; the wave's shape. Default: smooth in and out.
    std::function<float(float)> animationCurve = [](float u) { return u * u * (3 - 2 * u); };
    Engine::Color arrowColorFrom{1.0f, 0.80f, 0.35f, 0.35f}; // editor: the gradient's two ends
    Engine::Color arrowColorTo{1.0f, 0.55f, 0.12f, 1};
    float offset = 0.22f; // phase shift from one arrow to the next
    float speed = 1.4f;   // wave cycles per second of real time

    // Shows the up arrows (isUp) or the down arrows and starts the wave.
    void Show(bool isUp);
    // Stops the wave and hides the hint.
    void Hide();
    bool Shown() const;
    bool ShowsUp() const { return Shown() && isUp; }

    Engine::Color ArrowColor(size_t index) const;

protected:
    void Update() override;

private:
    void Paint();

    bool running = false;
    bool isUp = false;
    float t = 0;
};

} // namespace Pellix::Tutor
