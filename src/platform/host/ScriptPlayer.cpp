/*
 * Turns the text of an input script into a list of commands and hands them out as the host clock
 * reaches their times. Load bounds what is read from disk and passes it to Parse, which checks the
 * form of every line before anything is played. Due then walks the list once with next_, relying
 * on the order of times that Parse enforces. Carrying the commands out is left to the caller;
 * CanvasToScreen gives it the screen position of a command's point.
 */
#include "platform/host/ScriptPlayer.h"

#include "platform/input/Input.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Pellix::Engine {
namespace {

// A finite decimal number. strtod also reads "nan", "inf" and overflows to infinity; a time that
// is not finite is never due and would silently hold back every later line.
bool ParseNumber(const std::string& text, double& out) {
    // With no text strtod leaves end at the start, which is also the end, so an empty string would
    // pass as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    // out is overwritten even when the text is refused, so callers must look at the result first.
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && errno != ERANGE && std::isfinite(out);
}

} // namespace

ScriptPlayer ScriptPlayer::Parse(const std::string& source) {
    ScriptPlayer player;
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    double lastTime = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // Cut before splitting, so a "#" ends the line even inside a path. Lines left empty are
        // skipped but still counted, which keeps error line numbers true to the file.
        if (const size_t hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream line(raw);
        std::vector<std::string> words;
        // Splitting on whitespace also drops the carriage return of Windows line ends, which
        // Load's binary read leaves in. An argument therefore can't contain spaces.
        for (std::string w; line >> w;) words.push_back(w);
        if (words.empty()) continue;
        if (words[0] != "at" || words.size() < 3) throw ScriptError(lineNo, "expected 'at SECONDS COMMAND ...'");
        Command c;
        c.line = lineNo;
        if (!ParseNumber(words[1], c.at) || c.at < 0) throw ScriptError(lineNo, "bad time '" + words[1] + "'");
        // Due stops at the first command that isn't due yet, so an earlier time further down would
        // fire late. Equal times are allowed and keep their order in the file.
        if (c.at < lastTime) throw ScriptError(lineNo, "time goes backwards");
        lastTime = c.at;
        const std::string& cmd = words[2];
        // n counts the words after the command: "at 1 tap 5 6" has 3 + 2. It has to run before
        // words[3] or words[4] is read, as a short line doesn't have them.
        auto expectArgs = [&](size_t n) {
            if (words.size() != 3 + n) {
                throw ScriptError(lineNo, "'" + cmd + "' takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
            }
        };
        auto point = [&]() {
            expectArgs(2);
            double x, y;
            if (!ParseNumber(words[3], x) || !ParseNumber(words[4], y)) throw ScriptError(lineNo, "bad point '" + words[3] + " " + words[4] + "'");
            // The edges are included, because a recording writes exactly 0, 1080 or 1920 for a
            // pointer beyond the canvas.
            if (x < 0 || x > 1080 || y < 0 || y > 1920) throw ScriptError(lineNo, "point outside the 1080x1920 canvas");
            c.point = CanvasPoint{x, y};
        };
        if (cmd == "tap") { c.kind = Kind::Tap; point(); }
        else if (cmd == "down") { c.kind = Kind::Down; point(); }
        else if (cmd == "up") { c.kind = Kind::Up; point(); }
        else if (cmd == "move") { c.kind = Kind::Move; point(); }
        else if (cmd == "key") {
            c.kind = Kind::Key;
            expectArgs(1);
            // A misspelt key fails at load. Widget paths, action names and screenshot files are
            // only stored here, not checked.
            if (Input::ParseKey(words[3]) == KeyCode::None) throw ScriptError(lineNo, "unknown key '" + words[3] + "'");
            c.text = words[3];
        } else if (cmd == "click") {
            c.kind = Kind::Click;
            expectArgs(1);
            c.text = words[3];
        } else if (cmd == "action") {
            c.kind = Kind::Action;
            expectArgs(1);
            c.text = words[3];
        } else if (cmd == "slide") {
            c.kind = Kind::Slide;
            expectArgs(1);
            if (words[3] != "up" && words[3] != "down") throw ScriptError(lineNo, "slide expects up or down");
            c.text = words[3];
        } else if (cmd == "screenshot") {
            c.kind = Kind::Screenshot;
            expectArgs(1);
            c.text = words[3];
        } else if (cmd == "quit") {
            c.kind = Kind::Quit;
            expectArgs(0);
        } else {
            throw ScriptError(lineNo, "unknown command '" + cmd + "'");
        }
        player.commands_.push_back(std::move(c));
    }
    return player;
}

ScriptPlayer ScriptPlayer::Load(const std::string& path) {
    // Only a regular file: a folder reads as empty, and a device (/dev/zero) never ends.
    std::error_code ec;
    // The error_code form doesn't throw on a filesystem error, so the failure is reported as a
    // ScriptError like the others. Links are followed: one to a regular file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw ScriptError(0, "can't open the script");
    if (!std::filesystem::is_regular_file(status)) throw ScriptError(0, "not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(0, "can't open the script");
    // Read at most one byte past the limit, whatever the file claims its size is.
    std::string source(MAX_BYTES + 1, '\0');
    // A file shorter than the buffer sets the stream's fail state, which is expected here; gcount
    // tells how much arrived. Exactly 1048576 bytes pass, and one more is refused.
    in.read(source.data(), static_cast<std::streamsize>(source.size()));
    source.resize(static_cast<size_t>(in.gcount()));
    if (source.size() > MAX_BYTES) {
        throw ScriptError(0, "larger than " + std::to_string(MAX_BYTES / (1024 * 1024)) + " MB");
    }
    return Parse(source);
}

// Each command is returned once, and a clock that jumps ahead yields all those it passed. The
// pointers refer to commands_, so they must not outlive this player. HostInput::TimeText counts on
// the same 1e-9 tolerance: "at 0.01" at 60 fps waits on frame 0 and fires on frame 1.
std::vector<const ScriptPlayer::Command*> ScriptPlayer::Due(double hostSeconds) {
    std::vector<const Command*> due;
    // A small tolerance so that "at 2.0" fires on the frame whose clock reads 2.0 despite rounding.
    while (next_ < commands_.size() && commands_[next_].at <= hostSeconds + 1e-9) due.push_back(&commands_[next_++]);
    return due;
}

// The y axis is flipped: canvas (1080, 0), the top right corner, becomes (540, 960) on a 540x960
// screen. The maths stays in double until the final cast, and HostInput::CanvasText searches for
// text that gives the same float through this function.
Vec2 ScriptPlayer::CanvasToScreen(CanvasPoint canvas, int w, int h) {
    const double width = w, height = h;
    return {static_cast<float>(canvas.x / 1080.0 * width), static_cast<float>(height - canvas.y / 1920.0 * height)};
}

} // namespace Pellix::Engine
