/*
 * Turns each message into one text line and sends it to up to three places: standard error or the
 * browser console, an open log file, and a string kept in memory for tests. Info, Warning, Error
 * and MissingReference all pass through Write, which formats first and then holds one mutex during
 * output, so lines from different threads do not mix. The settings, the file handle and the
 * captured text share one state object, made on first use.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

#ifdef __EMSCRIPTEN__
#include <emscripten/console.h>
#endif

namespace Pellix::Engine {
namespace {

struct LogState {
    std::mutex mutex; // the advert worker thread may log
    std::FILE* file = nullptr;
    bool quiet = false;
    bool capture = false;
    std::string captured;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view component, std::string_view message) { Write(Level::Info, component, message); }
void Log::Warning(std::string_view component, std::string_view message) { Write(Level::Warning, component, message); }
void Log::Error(std::string_view component, std::string_view message) { Write(Level::Error, component, message); }
void Log::MissingReference(std::string_view component, std::string_view what) {
    Write(Level::Warning, component, std::string("missing reference: ").append(what));
}

void Log::Write(Level level, std::string_view component, std::string_view message) {
    std::string line;
    // The 4 extra characters are the two brackets, the space and the newline.
    line.reserve(component.size() + message.size() + 4);
    line += '[';
    line += component;
    line += "] ";
    line += message;
    line += '\n';
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Quiet mutes Info and Warning only. The file and the capture below ignore the flag.
    if (!s.quiet || level == Level::Error) {
#ifdef __EMSCRIPTEN__
        // In a page, warnings and errors reach the console at their own level (a page's error
        // filter sees them); the line without its newline, as the console shows one entry.
        if (level != Level::Info) {
            const std::string entry(line.data(), line.size() - 1);
            if (level == Level::Error) {
                emscripten_console_error(entry.c_str());
            } else {
                emscripten_console_warn(entry.c_str());
            }
        } else
#endif
        {
            std::fwrite(line.data(), 1, line.size(), stderr);
        }
    }
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fflush(s.file);
    }
    if (s.capture) s.captured += line;
}

void Log::OpenFile(const std::string& path) {
    // CloseFile and Warning each take the mutex themselves, and it is not recursive, so this
    // function locks only for the final assignment. Holding the lock from the top would deadlock.
    CloseFile();
    if (path.empty()) return;
    std::FILE* f = std::fopen(path.c_str(), "a");
    if (!f) {
        Warning("Log", "Can't open log file " + path);
        return;
    }
    std::lock_guard<std::mutex> lock(State().mutex);
    State().file = f;
}

void Log::CloseFile() {
    std::lock_guard<std::mutex> lock(State().mutex);
    if (State().file) std::fclose(State().file);
    State().file = nullptr;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().quiet = quiet;
}

void Log::SetCapture(bool capture) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().capture = capture;
    // Cleared on switching off as well as on, so read the captured text before ending capture.
    State().captured.clear();
}

const std::string& Log::Captured() { return State().captured; }

void Log::ClearCaptured() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().captured.clear();
}

} // namespace Pellix::Engine
