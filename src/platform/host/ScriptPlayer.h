#pragma once

#include "platform/math/Math.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Pellix::Engine {

// A parse or run error of an input script, with its 1-based line number.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

// Plays an input script: one command a line, "#" starts a comment, times in host seconds.
//   at 1.50 tap 540 1500      finger down and up at a canvas point (1080x1920, origin top-left)
//   at 2.00 down|up|move X Y
//   at 2.10 key Escape
//   at 3.00 click Game/UI/PauseButton
//   at 4.00 slide up|down
//   at 5.00 screenshot shot.png
//   at 9.00 quit
class ScriptPlayer {
public:
    enum class Kind { Tap, Down, Up, Move, Key, Click, Slide, Screenshot, Quit };
    struct Command {
        int line = 0;
        double at = 0;
        Kind kind = Kind::Quit;
        Vec2 point;        // canvas reference pixels
        std::string text;  // key name, widget path, slide direction or file
    };

    // Throws ScriptError naming the line of the first bad command.
    static ScriptPlayer Parse(const std::string& source);
    static ScriptPlayer Load(const std::string& path);

    // Commands due at `hostSeconds` that were not handed out yet, in order.
    std::vector<const Command*> Due(double hostSeconds);
    bool Finished() const { return next_ >= commands_.size(); }
    const std::vector<Command>& Commands() const { return commands_; }

    // Canvas reference point (1080x1920, top-left origin) -> screen pixels (bottom-left origin).
    static Vec2 CanvasToScreen(Vec2 canvas, int screenWidth, int screenHeight);

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
};

} // namespace Pellix::Engine
