/*
 * Passes what the player does on to the engine's input, the game's hooks or the UI toolkit and,
 * while a recording is open, appends the same thing to a file as a script line. One shared State
 * holds the hooks, the open file and the current frame; a null file means nothing is being
 * recorded. Commands and notes take their time from that frame, so SetFrame has to run before the
 * inputs that belong to it. CanvasText and TimeText are the inverses of ScriptPlayer's
 * CanvasToScreen and Due, and have to change together with them.
 */
#include "platform/host/HostInput.h"

#include "platform/ui/UI.h"

#include "platform/core/Log.h"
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

// The hooks outlive a recording; StartRecording resets the other fields for each new file.
struct State {
    HostInput::Hook click;
    HostInput::Hook action;
    std::FILE* file = nullptr;
    std::string path;
    int fps = 60;
    uint64_t frame = 0;
    bool warnedFingers = false;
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

// Frame 90 at 60 fps gives "at 1.5 " followed by the command.
void Command(const std::string& command) {
    if (!S().file) return;
    Write("at " + HostInput::TimeText(S().frame, S().fps) + " " + command);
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

} // namespace

void HostInput::SetHooks(Hook click, Hook action) {
    S().click = std::move(click);
    S().action = std::move(action);
}

bool HostInput::StartRecording(const std::string& path, const std::string& header, int fps) {
    // Ends a running recording while its own path, frame and fps are still in place, so its
    // closing "quit" gets the right time.
    StopRecording();
    State& s = S();
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        Log::Error("Record", "can't write " + path);
        return false;
    }
    s.path = path;
    // TimeText divides by fps, so zero or less falls back to 60.
    s.fps = fps > 0 ? fps : 60;
    s.frame = 0;
    s.warnedFingers = false;
    size_t start = 0;
    // Each header line needs its own "# ", or the parser would read the second one as a command:
    // "a\nb" becomes "# a" and "# b". Empty lines are dropped. A trailing newline leaves start
    // equal to the size, where substr still returns an empty string.
    while (start <= header.size()) {
        const size_t nl = header.find('\n', start);
        const std::string line = header.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty()) Write("# " + line);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // A failed header write has already closed the file, so this is false then too.
    return s.file != nullptr;
}

// Frames must not go back during a recording: the parser refuses a script whose times decrease.
void HostInput::SetFrame(uint64_t frame) { S().frame = frame; }

void HostInput::StopRecording() {
    State& s = S();
    if (!s.file) return;
    Quit();
    // Quit may have failed to write and closed the file itself, hence the second check.
    if (s.file && std::fclose(s.file) != 0) Log::Error("Record", "can't write " + s.path);
    s.file = nullptr;
}

bool HostInput::Recording() { return S().file != nullptr; }

void HostInput::PointerDown(int fingerId, Vec2 p) {
    Input::PointerDown(fingerId, p);
    if (!OtherFinger(fingerId, "down", p)) Command(Point("down", p));
}

void HostInput::PointerMove(int fingerId, Vec2 p) {
    Input::PointerMove(fingerId, p);
    if (!OtherFinger(fingerId, "move", p)) Command(Point("move", p));
}

void HostInput::PointerUp(int fingerId, Vec2 p) {
    Input::PointerUp(fingerId, p);
    if (!OtherFinger(fingerId, "up", p)) Command(Point("up", p));
}

void HostInput::PointerCancel(int fingerId) {
    Input::PointerCancel(fingerId);
    // Scripts have no cancel command, so this is a comment for finger 0 as well.
    if (S().file) {
        Note("finger " + std::to_string(fingerId) + " cancelled (not replayed)");
        Log::Warning("Record", "a cancelled touch can't be recorded; the replay may differ");
    }
}

void HostInput::KeyPress(KeyCode key) {
    Input::KeyPress(key);
    // A key without a script name still reaches the game but leaves no line.
    if (const char* name = KeyName(key)) Command(std::string("key ") + name);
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
    if (S().file) Write("# at " + TimeText(S().frame, S().fps) + " " + text);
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
