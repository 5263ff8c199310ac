#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

#include <vector>

namespace Pellix::Engine::UI {

// Turns the frame's touches into pointer events on interface objects: a finger down goes to the
// topmost receiver under it (IPointerDownHandler / IPointerClickHandler on the graphic hit or a
// parent); up over the same receiver is a click, unless the finger dragged. Moving further than
// dragThreshold starts a drag on the nearest IDragHandler (a scroll view, a slider), which takes
// the finger over (the pressed button lets go and gets no click).
// One exists while any canvas is enabled: the first canvas makes an "EventSystem" object when
// none exists. It reads touches in its Update.
class EventSystem final : public Component {
public:
    EventSystem();
    ~EventSystem() override;

    float dragThreshold = 30; // = 30 canvas units (reference pixels)

    static EventSystem* Current();
    // Fingers that went down on the interface and are still held.
    size_t ActivePointers() const { return presses_.size(); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Press {
        int finger = 0;
        Weak<GameObject> receiver;  // gets down/up/click
        Weak<GameObject> dragger;   // gets the drag
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };
    void Began(int finger, Vec2 position);
    void Moved(Press& press, Vec2 position);
    void Ended(Press& press, Vec2 position, bool canceled);
    std::vector<Press> presses_;
};

// Engine helpers for finding receivers on an object or its parents.
GameObject* FindReceiver(GameObject* from, bool forDrag);

} // namespace Pellix::Engine::UI
