#include "platform/host/HostInput.h"

#include "platform/ui/UI.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/host/ScriptPlayer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Pellix::Engine {
namespace {

// The script has one finger; the window's mouse is finger 0 too.
constexpr int kScriptFinger = 0;
// These have to equal the 1080 and 1920 used by ScriptPlayer: its parser refuses points beyond
// them, and CanvasToScreen divides by them.
constexpr double kCanvasWidth = 1080;
constexpr double kCanvasHeight = 1920;

struct State {
    HostInput::Hook click;
    HostInput::Hook action;
    std::FILE* file = nullptr;
    std::string path;
    int fps = 60;
    uint64_t frame = 0;
    bool warnedFingers = false;
    bool lineTimed = false; // the inputs now come from a script line at lineTime
    double lineTime = 0;
    double lastTime = -1;   // the latest input time given: times never go back
    std::string lastText;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// constructed.
State& S() {
    static State s;
    return s;
}

void Write(const std::string& line) {
    State& s = S();
    if (!s.file) return;
    // Flushed line by line: a session that crashes keeps its replay up to the crash.
    if (std::fputs(line.c_str(), s.file) < 0 || std::fputc('\n', s.file) == EOF || std::fflush(s.file) != 0) {
        // Clearing the file turns every later Write into a no-op, so a full disk is logged once
        // and the game plays on. Callers that go on using the file have to check it again.
        Log::Error("Record", "can't write " + s.path + "; recording stops");
        std::fclose(s.file);
        s.file = nullptr;
    }
}

std::string RoundTrip(double value);

// The time of an input given now, `secondsBefore` the frame's start, or at the script line's
// time: the text its line is recorded with and the value that text reads as. Times never go
// back (a script's lines may not), so a later input of the same frame takes an earlier one's.
double InputTime(double secondsBefore, std::string& text) {
    State& s = S();
    if (s.lineTimed) {
        text = RoundTrip(s.lineTime);
    } else {
        text = HostInput::MomentText(s.frame, s.fps, secondsBefore);
    }
    double at = std::strtod(text.c_str(), nullptr);
    if (at < s.lastTime) {
        at = s.lastTime;
        text = s.lastText;
    }
    s.lastTime = at;
    s.lastText = text;
    return at;
}

void Command(const std::string& command, double secondsBefore = 0) {
    std::string text;
    InputTime(secondsBefore, text);
    if (!S().file) return;
    Write("at " + text + " " + command);
}

// The shortest fixed-point text for a canvas coordinate near `guess` that maps back to exactly
// `target` and lies on the canvas [0, limit]; where none does, the one that maps closest.
template <typename Map>
std::string ShortestFor(double guess, float target, double limit, Map map) {
    char buf[64];
    std::string closest;
    float closestError = 0;
    // A pointer dragged off the picture has no canvas point, so it is pulled to the edge: x = -20
    // on a 540 pixel wide screen gives the guess -40, which is written as 0.
    guess = std::fmin(std::fmax(guess, 0.0), limit);
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, guess);
        const double parsed = std::strtod(buf, nullptr);
        if (parsed < 0 || parsed > limit) continue;
        const float error = std::fabs(map(parsed) - target);
        if (error == 0) return buf;
        // Strictly less keeps the earlier, shorter text when more decimals bring nothing.
        if (closest.empty() || error < closestError) {
            closest = buf;
            closestError = error;
        }
    }
    return closest;
}

std::string Point(const char* verb, Vec2 p) {
    return std::string(verb) + " " + HostInput::CanvasText(p, Screen::Width(), Screen::Height());
}

// True means the caller must not write a command for this finger. The engine has already received
// the input; the recording gets only a comment, with one log warning per recording.
bool OtherFinger(int fingerId, const char* verb, Vec2 p) {
    if (fingerId == kScriptFinger) return false;
    if (S().file) {
        HostInput::Note("finger " + std::to_string(fingerId) + " " + Point(verb, p) + " (not replayed: a script has one finger)");
        if (!S().warnedFingers) Log::Warning("Record", "a second finger can't be recorded; the replay will differ");
        S().warnedFingers = true;
    }
    return true;
}

double Clock() { return static_cast<double>(S().frame) / S().fps; }

// The shortest text that reads back as exactly `value`.
std::string RoundTrip(double value) {
    char buf[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, value);
        if (std::strtod(buf, nullptr) == value) break;
    }
    return buf;
}

enum class Verb { Down, Move, Up };

// A touch at host second `at` (its line's time `text`): the engine input gets the same moment on
// the runtime's clock, live and in the replay, since both compute it from the same two numbers.
void GiveTouch(Verb verb, int finger, Vec2 p, double secondsBefore) {
    std::string text;
    const double at = InputTime(secondsBefore, text);
    const double before = std::fmax(0.0, Clock() - at);
    const double moment = Time::RealTime() - before;
    const char* name = verb == Verb::Down ? "down" : verb == Verb::Move ? "move" : "up";
    switch (verb) {
    case Verb::Down: Input::PointerDown(finger, p, moment); break;
    case Verb::Move: Input::PointerMove(finger, p, moment); break;
    case Verb::Up: Input::PointerUp(finger, p, moment); break;
    }
    if (OtherFinger(finger, name, p) || !S().file) return;
    Write("at " + text + " " + Point(name, p));
}


} // namespace

void HostInput::SetHooks(Hook click, Hook action) {
    S().click = std::move(click);
    S().action = std::move(action);
}

bool HostInput::StartRecording(const std::string& path, const std::string& header, int fps) {
    StopRecording();
    State& s = S();
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        Log::Error("Record", "can't write " + path);
        return false;
    }
    s.path = path;
    s.fps = fps > 0 ? fps : 60;
    s.frame = 0;
    s.lastTime = -1;
    s.warnedFingers = false;
    size_t start = 0;
    while (start <= header.size()) {
        const size_t nl = header.find('\n', start);
        const std::string line = header.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty()) Write("# " + line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return s.file != nullptr;
}

void HostInput::SetFrame(uint64_t frame) {
    // A new session (a clock gone back): its times start afresh.
    if (frame < S().frame) S().lastTime = -1;
    S().frame = frame;
}

void HostInput::SetFps(int fps) { S().fps = fps > 0 ? fps : 60; }

void HostInput::StopRecording() {
    State& s = S();
    if (!s.file) return;
    Quit();
    // Quit may have failed to write and closed the file itself, hence the second check.
    if (s.file && std::fclose(s.file) != 0) Log::Error("Record", "can't write " + s.path);
    s.file = nullptr;
}

bool HostInput::Recording() { return S().file != nullptr; }

void HostInput::PointerDown(int fingerId, Vec2 p, double secondsBefore) { GiveTouch(Verb::Down, fingerId, p, secondsBefore); }
void HostInput::PointerMove(int fingerId, Vec2 p, double secondsBefore) { GiveTouch(Verb::Move, fingerId, p, secondsBefore); }
void HostInput::PointerUp(int fingerId, Vec2 p, double secondsBefore) { GiveTouch(Verb::Up, fingerId, p, secondsBefore); }

void HostInput::SetLineTime(double at) {
    S().lineTimed = true;
    S().lineTime = at;
}

void HostInput::ClearLineTime() { S().lineTimed = false; }

void HostInput::PointerCancel(int fingerId) {
    Input::PointerCancel(fingerId);
    // Scripts have no cancel command, so this is a comment for finger 0 as well.
    if (S().file) {
        Note("finger " + std::to_string(fingerId) + " cancelled (not replayed)");
        Log::Warning("Record", "a cancelled touch can't be recorded; the replay may differ");
    }
}

void HostInput::KeyPress(KeyCode key, double secondsBefore) {
    Input::KeyPress(key);
    if (const char* name = KeyName(key)) Command(std::string("key ") + name, secondsBefore);
}

void HostInput::SlideGesture(SlideDirection direction) {
    Input::SlideGesture(direction);
    if (direction != SlideDirection::None) Command(direction == SlideDirection::Up ? "slide up" : "slide down");
}

bool HostInput::Click(std::string_view path, std::string& error) {
    // Without the game's hook (a scene run outside the host, as tests do) the interface toolkit
    // presses its own widgets.
    const bool pressed = S().click ? S().click(path, error) : UI::ClickWidgetAtPath(path, error);
    if (!pressed) return false;
    // Written only after the press succeeded, so refused clicks are not replayed.
    Command("click " + std::string(path));
    return true;
}

bool HostInput::Action(std::string_view name, std::string& error) {
    if (!S().action) {
        error = "this game has no actions";
        return false;
    }
    if (!S().action(name, error)) return false;
    Command("action " + std::string(name));
    return true;
}

void HostInput::Quit() { Command("quit"); }

void HostInput::Note(const std::string& text) {
    if (S().file) Write("# at " + MomentText(S().frame, S().fps, 0) + " " + text);
}

// The axes are searched separately because CanvasToScreen maps x and y independently. On a 540x960
// screen the point (270, 210) gives 270 / 540 * 1080 = 540 and (960 - 210) / 960 * 1920 = 1500, so
// the text is "540 1500".
std::string HostInput::CanvasText(Vec2 p, int w, int h) {
    const double width = w, height = h;
    const double gx = p.x / width * kCanvasWidth;
    const double gy = (height - p.y) / height * kCanvasHeight;
    const std::string x = ShortestFor(gx, p.x, kCanvasWidth, [&](double c) { return ScriptPlayer::CanvasToScreen({c, 0}, w, h).x; });
    const std::string y = ShortestFor(gy, p.y, kCanvasHeight, [&](double c) { return ScriptPlayer::CanvasToScreen({0, c}, w, h).y; });
    return x + " " + y;
}

std::string HostInput::TimeText(uint64_t frame, int fps) {
    // The script fires a line on the first frame whose clock plus 1e-9 reaches its time.
    const double now = static_cast<double>(frame) / fps;
    // A time at or below the previous frame's clock plus the tolerance would fire one frame early.
    // Frame 0 has no previous frame, and -1 lets "0" pass.
    const double before = frame == 0 ? -1.0 : static_cast<double>(frame - 1) / fps;
    char full[64];
    std::snprintf(full, sizeof full, "%.20f", now);
    const std::string digits = full;
    const size_t dot = digits.find('.');
    // Tries ever longer cuts until one falls between the two clocks. Frame 1 at 60 fps reads
    // 0.01666...: "0" and "0.0" belong to frame 0, "0.01" is the first that fits.
    for (size_t decimals = 0; dot != std::string::npos && dot + decimals < digits.size(); ++decimals) {
        // Cut, not rounded: rounding up could miss this frame.
        const std::string text = decimals == 0 ? digits.substr(0, dot) : digits.substr(0, dot + 1 + decimals);
        const double t = std::strtod(text.c_str(), nullptr);
        if (t > before + 1e-9 && t <= now + 1e-9) {
            std::string trimmed = text;
            if (trimmed.find('.') != std::string::npos) {
                while (trimmed.back() == '0') trimmed.pop_back();
                if (trimmed.back() == '.') trimmed.pop_back();
            }
            return trimmed;
        }
    }
    return digits;
}

std::string HostInput::MomentText(uint64_t frame, int fps, double secondsBefore) {
    const double now = static_cast<double>(frame) / fps;
    const double earliest = frame == 0 ? 0.0 : static_cast<double>(frame - 1) / fps + 2e-9;
    const double target = std::fmax(earliest, now - std::fmax(0.0, secondsBefore));
    char buf[64];
    for (int decimals = 0; decimals <= 9; ++decimals) {
        // Rounded, and cut down (a moment at the frame's start must not round past it).
        const double scale = std::pow(10.0, decimals);
        for (const double candidate : {target, std::floor(target * scale) / scale}) {
            std::snprintf(buf, sizeof buf, "%.*f", decimals, candidate);
            const double t = std::strtod(buf, nullptr);
            // Fired at this frame (the script's rule: the first frame whose clock plus 1e-9 reaches it).
            if (t > now + 1e-9 || (frame > 0 && t <= static_cast<double>(frame - 1) / fps + 1e-9)) continue;
            if (std::fabs(t - target) > 1e-6) continue;
            std::string text = buf;
            if (text.find('.') != std::string::npos) {
                while (text.back() == '0') text.pop_back();
                if (text.back() == '.') text.pop_back();
            }
            return text;
        }
    }
    return TimeText(frame, fps);
}

const char* HostInput::KeyName(KeyCode key) {
    static const char* const names[] = {"Escape", "Space", "Return", "Backspace", "F11", "Up", "Down", "Left",
                                        "Right",  "A",     "D",      "L",         "P",   "R",  "S",    "W"};
    for (const char* name : names) {
        // Looking names up through ParseKey ensures that the script parser accepts the name
        // returned. The None test keeps a name ParseKey doesn't know from matching KeyCode::None.
        if (Input::ParseKey(name) == key && key != KeyCode::None) return name;
    }
    return nullptr;
}

} // namespace Pellix::Engine
