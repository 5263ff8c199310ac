#pragma once

#include "platform/math/Math.h"

namespace Pellix::Engine::UI {

// One finger as the event system reports it, screen pixels (origin bottom-left).
struct PointerEventData {
    int fingerId = 0;
    Vec2 position;       // now
    Vec2 pressPosition;  // where the finger went down
    Vec2 delta;          // since the last event
};

// Interfaces a component implements to receive touches on its object (or on graphics below it
// without a receiver of their own). The event system finds them on the object hit and its parents.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
// Raised when a finger goes down and up over the same object without starting a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};
// A drag starts once the finger moved past the event system's threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// A component beside a graphic that decides whether the graphic takes touches now: a widget with
// nothing to do lets a tap through to what lies below (the hit test and IsPointerOverUI skip it).
// Answer from state that holds for the whole frame, so every reader of the frame agrees.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool TakesTouches() const = 0;
};

} // namespace Pellix::Engine::UI
