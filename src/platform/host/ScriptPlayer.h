#pragma once

#include "platform/math/Math.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Pellix::Engine {

// A parse or run error of an input script, with its 1-based line number (0: the file as a whole).
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what)
        : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + what : what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Plays an input script: one command a line, "#" starts a comment, times in host seconds.
//   at 1.50 tap 540 1500      finger down and up at a canvas point (1080x1920, origin top-left)
//   at 2.00 down|up|move X Y
//   at 2.10 key Escape
//   at 3.00 click Game/UI/PauseButton
//   at 3.50 action Jump       the character performs the action (what the action button does)
//   at 4.00 slide up|down
//   at 5.00 screenshot shot.png
//   at 9.00 quit
class ScriptPlayer {
public:
    // In double precision: a recorded point maps back to exactly the screen pixel it came from.
    struct CanvasPoint {
        double x = 0;
        double y = 0;
    };
    enum class Kind { Tap, Down, Up, Move, Key, Click, Action, Slide, Screenshot, Quit };
    struct Command {
        int line = 0;
        double at = 0;
        Kind kind = Kind::Quit;
        CanvasPoint point; // canvas reference pixels
        std::string text;  // key name, widget path, action name, slide direction or file
    };

    // A script file larger than this is refused.
    static constexpr size_t MAX_BYTES = 1024 * 1024;

    // Throws ScriptError naming the line of the first bad command. Numbers must be finite; times
    // and canvas points 0 or more.
    static ScriptPlayer Parse(const std::string& source);
    // Reads a regular file of at most MAX_BYTES; anything else throws ScriptError (line 0).
    static ScriptPlayer Load(const std::string& path);

    // Commands due at `hostSeconds` that were not handed out yet, in order.
    std::vector<const Command*> Due(double hostSeconds);
    bool Finished() const { return next_ >= commands_.size(); }
    const std::vector<Command>& Commands() const { return commands_; }

    // Canvas reference point (1080x1920, top-left origin) -> screen pixels (bottom-left origin).
    static Vec2 CanvasToScreen(CanvasPoint canvas, int screenWidth, int screenHeight);

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
};

} // namespace Pellix::Engine
