#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace Pellix::UI {

// Slides one widget out sideways while another slides in (the title line and the card of the
// location and shop menus). Positions are the widgets' local positions; time is game time.
class ScrollRegion final : public Engine::Component {
public:
    float elements_space = 500; // = 500 local units between the widget on screen and the one coming in
    float scrollSpeed = 1;      // = 1 // fraction of the slide per second of game time

    bool IsScrolling() const { return isScrolling; }

    // Shows both widgets and slides `first` from 0 out to the other side while `second` comes in
    // from -elements_space (scrollLeft) or +elements_space to 0; at the end `first` is hidden.
    // A slide still running is finished at once first (its widgets at their ends).
    void Scroll(Engine::GameObject& first, Engine::GameObject& second, bool scrollLeft);

protected:
    // A hidden region's routine stops; its slide ends where it would, so it is not left frozen.
    void OnDisable() override;

private:
    Engine::Routine Slide(float start);
    void Finish();

    Engine::Weak<Engine::GameObject> first, second;
    float end = 0;
    Engine::RoutineHandle routine;
    bool isScrolling = false;
};

} // namespace Pellix::UI
