/*
 * Follows each finger from touch down to release and calls the pointer handlers of the objects
 * concerned. Update lays out the canvases, then routes each touch by phase to Began, Moved or
 * Ended, which share one Press record per finger. Began fixes the receiver and the dragger for the
 * whole press; both are weak, so an object destroyed meanwhile simply gets no more events. Only
 * the instance in the current slot reads touches.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace Pellix::Engine::UI {
namespace {

EventSystem*& CurrentSlot() {
    static EventSystem* current = nullptr;
    return current;
}

template <typename T>
void ForEach(GameObject* go, auto&& fn) {
    // An expired weak reference arrives here as null and is skipped, as is an object that is
    // inactive.
    if (!go || !go->ActiveInHierarchy()) return;
    for (const auto& c : go->Components()) {
        if (!c->Enabled() || c->DestroyPending()) continue;
        if (auto* h = dynamic_cast<T*>(c.get())) fn(*h);
    }
}

template <typename T>
bool Has(const GameObject& go) {
    for (const auto& c : go.Components()) {
        if (c->Enabled() && !c->DestroyPending() && dynamic_cast<T*>(c.get())) return true;
    }
    return false;
}

} // namespace

GameObject* FindReceiver(GameObject* from, bool forDrag) {
    for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        if (forDrag ? Has<IDragHandler>(go) : (Has<IPointerDownHandler>(go) || Has<IPointerClickHandler>(go))) return &go;
    }
    return nullptr;
}

EventSystem::EventSystem() {
    // The first instance keeps the slot; a later one stays idle, even after the first is gone.
    if (!CurrentSlot()) CurrentSlot() = this;
}

EventSystem::~EventSystem() {
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

EventSystem* EventSystem::Current() { return CurrentSlot(); }

void EventSystem::OnDisable() {
    // Ending the presses as canceled gives widgets their up and drags their end, but no click.
    for (Press& p : presses_) Ended(p, p.lastPosition, true);
    presses_.clear();
}

void EventSystem::Update() {
    if (CurrentSlot() != this) return;
    UpdateCanvases();
    for (int i = 0; i < Input::TouchCount(); ++i) {
        const Touch& t = Input::GetTouch(i);
        auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == t.fingerId; });
        if (t.phase == TouchPhase::Began) {
            if (it == presses_.end()) Began(t.fingerId, t.position);
            continue;
        }
        if (it == presses_.end()) continue;
        if (t.phase == TouchPhase::Moved) Moved(*it, t.position);
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // A finger may lift at a point no Moved phase reported. Running the move first lets a
            // quick swipe become a drag instead of a click.
            if (t.position.x != it->lastPosition.x || t.position.y != it->lastPosition.y) Moved(*it, t.position);
            Ended(*it, t.position, t.phase == TouchPhase::Canceled);
            presses_.erase(presses_.begin() + (it - presses_.begin()));
        }
    }
}

void EventSystem::Began(int finger, Vec2 position) {
    Graphic* hit = RaycastTop(position);
    // Without a stored press, the later phases of this finger are ignored.
    if (!hit) return;
    Press p;
    p.finger = finger;
    p.pressPosition = p.lastPosition = position;
    p.receiver = FindReceiver(&hit->GetGameObject(), false);
    p.dragger = FindReceiver(&hit->GetGameObject(), true);
    const PointerEventData data{finger, position, position, {}};
    ForEach<IPointerDownHandler>(p.receiver.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    presses_.push_back(p);
}

void EventSystem::Moved(Press& p, Vec2 position) {
    const PointerEventData data{p.finger, position, p.pressPosition, position - p.lastPosition};
    p.lastPosition = position;
    if (!p.dragging) {
        const Vec2 d = position - p.pressPosition;
        float scale = 1;
        if (GameObject* go = p.receiver.Get() ? p.receiver.Get() : p.dragger.Get()) {
            if (Canvas* c = RootCanvasOf(*go)) scale = c->ScaleFactor();
        }
        // The distance is in screen pixels, so the threshold is scaled: 30 units at a scale of 0.5
        // is 15 pixels. With no dragger the press never turns into a drag and can still click.
        if (std::sqrt(d.x * d.x + d.y * d.y) < dragThreshold * scale || !p.dragger.Get()) return;
        p.dragging = true;
        // The drag takes the finger over: the pressed widget lets go without a click.
        if (p.receiver.Get() != p.dragger.Get()) {
            ForEach<IPointerUpHandler>(p.receiver.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            p.receiver.Reset();
        }
        // The first drag event carries the whole way since the press as its delta, so the travel
        // spent below the threshold is not lost.
        const PointerEventData begin{p.finger, position, p.pressPosition, d};
        ForEach<IDragHandler>(p.dragger.Get(), [&](IDragHandler& h) { h.OnBeginDrag(begin); });
        ForEach<IDragHandler>(p.dragger.Get(), [&](IDragHandler& h) { h.OnDrag(begin); });
        return;
    }
    ForEach<IDragHandler>(p.dragger.Get(), [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Ended(Press& p, Vec2 position, bool canceled) {
    const PointerEventData data{p.finger, position, p.pressPosition, position - p.lastPosition};
    GameObject* receiver = p.receiver.Get();
    ForEach<IPointerUpHandler>(receiver, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    if (p.dragging) {
        ForEach<IDragHandler>(p.dragger.Get(), [&](IDragHandler& h) { h.OnEndDrag(data); });
    } else if (!canceled && receiver) {
        Graphic* hit = RaycastTop(position);
        // The receiver is searched again from the graphic under the release point, so sliding from
        // a button's label to its background still clicks.
        if (hit && FindReceiver(&hit->GetGameObject(), false) == receiver)
            ForEach<IPointerClickHandler>(receiver, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

} // namespace Pellix::Engine::UI
