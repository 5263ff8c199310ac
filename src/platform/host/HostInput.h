// The host's one way into the game's input. The window, the input script and the bot all hand
// what the player does over here, so that --record sees everything the game was given, in the
// order it was given, at the frame it was given.
#pragma once

#include "platform/input/Input.h"

#include <functional>
#include <string>
#include <string_view>

namespace Pellix::Engine {

class HostInput {
public:
    // Presses the widget at a path of names, or has the character perform an action by name;
    // false with a reason when it can't. Supplied by the game (see GameModule).
    using Hook = std::function<bool(std::string_view, std::string&)>;

    // --- the host ---
    // Installs the game's hooks for Click and Action (either may be empty: those fail).
    static void SetHooks(Hook click, Hook action);
    // Starts writing every input from now on to `path` as an input script; `header` (lines that
    // say how to replay it) goes first, as comments. False, with a log line, when the file can't
    // be written.
    static bool StartRecording(const std::string& path, const std::string& header, int fps);
    // The frame the next inputs belong to: frame n is at host second n / fps.
    static void SetFrame(uint64_t frame);
    // Frames per host second (= 60), for the moments of touches.
    static void SetFps(int fps);
    // Writes the closing "quit" at the current frame and closes the file.
    static void StopRecording();
    static bool Recording();

    // --- anyone who gives input: the same as the engine input's, and recorded ---
    // A touch `secondsBefore` the current frame's start (0 or more, less than a frame: the window
    // knows when each event came). Its moment is kept to a microsecond and is the time its line
    // is recorded at, so the replay gives the game the very same moment.
    static void PointerDown(int fingerId, Vec2 screenPoint, double secondsBefore = 0);
    static void PointerMove(int fingerId, Vec2 screenPoint, double secondsBefore = 0);
    static void PointerUp(int fingerId, Vec2 screenPoint, double secondsBefore = 0);
    // The script player: the inputs given until ClearLineTime come from a line at host second
    // `at` (at most the current frame's clock), which is their moment and their recorded time.
    static void SetLineTime(double at);
    static void ClearLineTime();
    static void PointerCancel(int fingerId);
    static void KeyPress(KeyCode key, double secondsBefore = 0);
    static void SlideGesture(SlideDirection direction);
    static bool Click(std::string_view path, std::string& error);
    static bool Action(std::string_view name, std::string& error);
    // Every input is recorded at its moment (see PointerDown); inputs without one at the frame's
    // start, and never before an earlier input. Writes "quit" at the current frame (the session
    // ends here).
    static void Quit();
    // A comment line in the recording, stamped with the current frame's time (what could not be
    // recorded).
    static void Note(const std::string& text);

    // Screen pixels (bottom-left origin) to canvas reference pixels as the script writes them:
    // the shortest text that CanvasToScreen maps back to exactly the same screen point.
    static std::string CanvasText(Vec2 screenPoint, int screenWidth, int screenHeight);
    // The shortest decimal time that an input script fires at frame `frame` and no earlier.
    static std::string TimeText(uint64_t frame, int fps);
    // The shortest decimal time within a microsecond of `secondsBefore` frame `frame`'s start that
    // an input script fires at that frame and no earlier.
    static std::string MomentText(uint64_t frame, int fps, double secondsBefore);
    // The script name of a key ("Escape", "W", ...).
    static const char* KeyName(KeyCode key);
};

} // namespace Pellix::Engine
