/*
 * Turns pointer, key and slide reports that arrive at any moment into input that stays fixed for a
 * whole frame. The report functions append to one queue, and BeginFrame applies that queue to the
 * shared state returned by S(), which the query functions then read. BeginFrame therefore has to
 * run before the frame's game code asks anything. An event that would hide an earlier phase of the
 * same touch stays queued for a later frame, so a quick tap still shows both its start and its
 * end. Key presses can also be claimed by an owner and consumed, so that one press is handled
 * once.
 */
#include "platform/input/Input.h"

#include "platform/core/Time.h"
#include "platform/input/SlideRecogniser.h"

#include <algorithm>
#include <cstring>

namespace Pellix::Engine {
namespace {

enum class EventKind { Down, Move, Up, Cancel, Key, Slide };

struct InputEvent {
    EventKind kind;
    int finger; // a slide's: the finger whose drag made it, -1 for none
    Vec2 point; // a slide's: where its drag began
    KeyCode key;
    SlideDirection slide;
    double time = 0;
};

// A live touch plus a mark that an event has already altered it in this frame; Apply uses the mark
// to decide whether the next event has to wait.
struct TouchState {
    Touch touch;
    bool changedThisFrame = false;
};

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<TouchState> touches;
    // Snapshot of touches taken at the end of BeginFrame. TouchCount and GetTouch read this, so a
    // reference from GetTouch holds until the next BeginFrame or Reset.
    std::vector<Touch> visible;
    std::vector<KeyCode> keys;
    std::vector<KeyCode> consumed; // this frame
    struct Claim {
        KeyCode key;
        const void* owner;
    };
    // Newest claim first, so the first match for a key is its current holder.
    std::vector<Claim> claims;
    // Fingers held back during the current BeginFrame; kept here so its storage is reused.
    std::vector<int> blocked;
    SlideDirection slide = SlideDirection::None;
    int slideFinger = -1;
    Vec2 slideStart;
    SlideRecogniser slides;
    Input::OverUIHook hook = nullptr;
    void* hookContext = nullptr;
    InputState() {
        queue.reserve(64);
        touches.reserve(10);
        visible.reserve(10);
        keys.reserve(16);
        blocked.reserve(10);
    }
};

// Built on first use. Nothing here locks, so reports and BeginFrame must come from one thread.
InputState& S() {
    static InputState state;
    return state;
}

TouchState* FindTouch(int finger) {
    for (TouchState& t : S().touches) {
        if (t.touch.fingerId == finger) return &t;
    }
    return nullptr;
}

// Applies one event; false when it must wait for the next frame.
bool Apply(const InputEvent& e) {
    InputState& s = S();
    switch (e.kind) {
    case EventKind::Key:
        s.keys.push_back(e.key);
        return true;
    case EventKind::Slide:
        // One slide is shown per frame; a second waits, since queries can report just one.
        if (s.slide != SlideDirection::None) return false;
        s.slide = e.slide;
        s.slideFinger = e.finger;
        s.slideStart = e.point;
        return true;
    case EventKind::Down: {
        TouchState* t = FindTouch(e.finger);
        if (t) return !t->changedThisFrame; // ending this frame: down again next frame; else already down
        s.touches.push_back(TouchState{Touch{e.finger, e.point, Vec2{}, TouchPhase::Began, e.time}, true});
        return true;
    }
    case EventKind::Move: {
        TouchState* t = FindTouch(e.finger);
        // The finger isn't down, so the event is dropped. Returning true matters: false would keep
        // it in the queue.
        if (!t) return true;
        // Moves merge with earlier moves of the frame, but not with Began, which would be
        // overwritten before the game saw it.
        if (t->changedThisFrame && t->touch.phase != TouchPhase::Moved) return false;
        // Deltas add up over merged moves: from x 10, moves to 14 and then 20 give 4 + 6 = 10, the
        // whole distance since the last frame.
        t->touch.deltaPosition = t->touch.deltaPosition + (e.point - t->touch.position);
        t->touch.position = e.point;
        t->touch.phase = TouchPhase::Moved;
        t->touch.time = e.time;
        t->changedThisFrame = true;
        return true;
    }
    case EventKind::Up:
    case EventKind::Cancel: {
        TouchState* t = FindTouch(e.finger);
        if (!t) return true;
        if (t->changedThisFrame) return false; // Began or Moved this frame: end it next frame
        // A cancel carries no real point, so the touch keeps its last position and the zero delta
        // set by BeginFrame.
        if (e.kind == EventKind::Up) {
            t->touch.deltaPosition = e.point - t->touch.position;
            t->touch.position = e.point;
        }
        t->touch.phase = e.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        t->touch.time = e.time;
        t->changedThisFrame = true;
        return true;
    }
    }
    return true;
}

} // namespace

int Input::TouchCount() { return static_cast<int>(S().visible.size()); }

// An index outside 0 to TouchCount() - 1 throws std::out_of_range; a negative one becomes a huge
// size_t and fails the same check.
const Touch& Input::GetTouch(int index) { return S().visible.at(static_cast<size_t>(index)); }

namespace {
bool Pressed(KeyCode key) {
    const auto& k = S().keys;
    return std::find(k.begin(), k.end(), key) != k.end();
}
bool Consumed(KeyCode key) {
    const auto& c = S().consumed;
    return std::find(c.begin(), c.end(), key) != c.end();
}
const void* ClaimOwner(KeyCode key, bool& claimed) {
    for (const auto& c : S().claims) {
        if (c.key == key) {
            claimed = true;
            return c.owner;
        }
    }
    claimed = false;
    return nullptr;
}
} // namespace

// A claimed key reads as not pressed here for everyone, its owner included; the owner gets it
// through ConsumeKeyDown.
bool Input::GetKeyDown(KeyCode key) {
    bool claimed = false;
    ClaimOwner(key, claimed);
    return !claimed && !Consumed(key) && Pressed(key);
}

void Input::ClaimKey(KeyCode key, const void* owner) {
    // The latest claim holds the key (the layer on top); releasing it hands the key back.
    auto& claims = S().claims;
    // Dropping the owner's earlier claim first avoids duplicates, so a single ReleaseKey is
    // enough, and claiming again moves the owner to the top.
    claims.erase(std::remove_if(claims.begin(), claims.end(),
                                [&](const InputState::Claim& c) { return c.key == key && c.owner == owner; }),
                 claims.end());
    claims.insert(claims.begin(), InputState::Claim{key, owner});
}

void Input::ReleaseKey(KeyCode key, const void* owner) {
    auto& claims = S().claims;
    const size_t before = claims.size();
    claims.erase(std::remove_if(claims.begin(), claims.end(),
                                [&](const InputState::Claim& c) { return c.key == key && c.owner == owner; }),
                 claims.end());
    // If the key went down this frame, the press is used up along with the claim. Otherwise a
    // layer closing on Escape would let the layer below react to the same press.
    if (claims.size() != before && Pressed(key) && !Consumed(key)) S().consumed.push_back(key);
}

// Succeeds for the current holder, or for any caller when the key is unclaimed. The first success
// uses up the press, so later calls this frame return false.
bool Input::ConsumeKeyDown(KeyCode key, const void* owner) {
    bool claimed = false;
    const void* holder = ClaimOwner(key, claimed);
    if ((claimed && holder != owner) || Consumed(key) || !Pressed(key)) return false;
    S().consumed.push_back(key);
    return true;
}

SlideDirection Input::Slide() { return S().slide; }
int Input::SlideFinger() { return S().slide == SlideDirection::None ? -1 : S().slideFinger; }
Vec2 Input::SlideStart() { return S().slide == SlideDirection::None ? Vec2{} : S().slideStart; }

bool Input::IsPointerOverUI(Vec2 p) { return S().hook ? S().hook(p, S().hookContext) : false; }

void Input::PointerDown(int f, Vec2 p, double time) {
    // The recogniser is told on arrival, not when the queue is applied, so frame delays don't
    // affect how a drag is judged.
    S().slides.Down(f, p, time);
    S().queue.push_back({EventKind::Down, f, p, KeyCode::None, SlideDirection::None, time});
}
void Input::PointerMove(int f, Vec2 p, double time) {
    S().queue.push_back({EventKind::Move, f, p, KeyCode::None, SlideDirection::None, time});
}
void Input::PointerUp(int f, Vec2 p, double time) {
    S().queue.push_back({EventKind::Up, f, p, KeyCode::None, SlideDirection::None, time});
    // The slide is decided from the down and up reports alone; moves are not passed on. Its event
    // doesn't wait for the finger's queued Up, so a fast swipe can show its slide in the frame
    // where its touch is still Began.
    const SlideRecogniser::Slide slide = S().slides.Up(f, p, time, static_cast<float>(Screen::Height()));
    if (slide.direction != SlideDirection::None) {
        S().queue.push_back({EventKind::Slide, f, slide.start, KeyCode::None, slide.direction, time});
    }
}
void Input::PointerDown(int f, Vec2 p) { PointerDown(f, p, Time::RealTime()); }
void Input::PointerMove(int f, Vec2 p) { PointerMove(f, p, Time::RealTime()); }
void Input::PointerUp(int f, Vec2 p) { PointerUp(f, p, Time::RealTime()); }
void Input::PointerCancel(int f) {
    S().slides.Cancel(f);
    S().queue.push_back({EventKind::Cancel, f, Vec2{}, KeyCode::None, SlideDirection::None, Time::RealTime()});
}
void Input::KeyPress(KeyCode k) { S().queue.push_back({EventKind::Key, 0, Vec2{}, k, SlideDirection::None, Time::RealTime()}); }
void Input::SlideGesture(SlideDirection d) {
    S().queue.push_back({EventKind::Slide, -1, Vec2{}, KeyCode::None, d, Time::RealTime()});
}

void Input::SetOverUIHook(OverUIHook hook, void* context) {
    S().hook = hook;
    S().hookContext = context;
}

// Example: down, up, down, up of one finger queued together take four frames: Began, Ended, Began,
// Ended. The second down has to wait until the ended touch is removed here.
void Input::BeginFrame() {
    InputState& s = S();
    // Touches that ended last frame go; the rest become stationary until an event moves them.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const TouchState& t) {
                                       return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (TouchState& t : s.touches) {
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = Vec2{};
        t.changedThisFrame = false;
    }
    s.keys.clear();
    s.consumed.clear();
    s.slide = SlideDirection::None;
    s.slideFinger = -1;
    // An event that must wait holds back the later events of its finger (or the later slides),
    // so each finger's events keep their order; other fingers go on.
    s.blocked.clear();
    bool slideBlocked = false;
    size_t kept = 0;
    for (size_t i = 0; i < s.queue.size(); ++i) {
        const InputEvent& e = s.queue[i];
        // Key events carry finger 0 as a filler, so they must be kept apart from touches or a
        // blocked finger 0 would delay them.
        const bool touch = e.kind != EventKind::Key && e.kind != EventKind::Slide;
        const bool held = touch ? std::find(s.blocked.begin(), s.blocked.end(), e.finger) != s.blocked.end()
                                : (e.kind == EventKind::Slide && slideBlocked);
        if (!held && Apply(e)) continue;
        if (touch) s.blocked.push_back(e.finger);
        if (e.kind == EventKind::Slide) slideBlocked = true;
        // Compacts waiting events towards the front in their order; kept never passes i, so no
        // unread event is overwritten.
        s.queue[kept++] = e;
    }
    s.queue.resize(kept);
    s.visible.clear();
    for (const TouchState& t : s.touches) s.visible.push_back(t.touch);
}

// Drops claims and waiting events too, but leaves the over-UI hook in place.
void Input::Reset() {
    InputState& s = S();
    s.queue.clear();
    s.touches.clear();
    s.visible.clear();
    s.keys.clear();
    s.consumed.clear();
    s.claims.clear();
    s.slide = SlideDirection::None;
    s.slideFinger = -1;
    s.slides.Reset();
}

// Matches the whole name, case included; an unknown name gives KeyCode::None.
KeyCode Input::ParseKey(std::string_view name) {
    static const std::pair<const char*, KeyCode> names[] = {
        {"Escape", KeyCode::Escape}, {"Space", KeyCode::Space}, {"Return", KeyCode::Return},
        {"Backspace", KeyCode::Backspace}, {"F11", KeyCode::F11}, {"Up", KeyCode::Up},
        {"Down", KeyCode::Down}, {"Left", KeyCode::Left}, {"Right", KeyCode::Right},
        {"A", KeyCode::A}, {"D", KeyCode::D}, {"L", KeyCode::L}, {"P", KeyCode::P},
        {"R", KeyCode::R}, {"S", KeyCode::S}, {"W", KeyCode::W}};
    for (const auto& [n, k] : names) {
        if (name == n) return k;
    }
    return KeyCode::None;
}

} // namespace Pellix::Engine
