/*
 * Events and progression marks become one-line JSON records here, each written to the log and,
 * when one is open, to a file. The public calls read the clock, let a line builder make the text
 * and pass it to Write, which does all the output. The builders take the time as an argument and
 * touch no state. Without a usable file, recording goes on in the log alone; a web build given no
 * path also appends to the page's own store.
 */
#include "platform/services/AnalyticsService.h"

#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/AnalyticsWeb.h"
#endif

#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Pellix::Engine {
namespace {

// Returns the text with its quotes and escapes, on one line; non-ASCII characters stay as UTF-8.
std::string Quote(const std::string& text) {
    // Invalid UTF-8 is replaced rather than thrown on: a bad name must never stop the game.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A double always with a fraction ("2.0", "0.99"); non-finite values have no JSON form: null.
std::string Double(double value) {
    if (!std::isfinite(value)) return "null";
    return nlohmann::json(value).dump();
}

// Rounds to whole milliseconds: 12.34567 becomes 12346 / 1000, written as 12.346.
std::string Time(double t) { return Double(std::round(t * 1000.0) / 1000.0); }

// Leaves the object open: the caller adds its own fields and must append the closing brace.
std::string Head(double t, const std::string& service, const std::string& name) {
    return "{\"t\": " + Time(t) + ", \"service\": " + Quote(service) + ", \"name\": " + Quote(name);
}

// Keeps the order given and doesn't merge repeated names; no entries give {}.
std::string CountsObject(const AnalyticsService::Counts& counts) {
    std::string out = "{";
    for (size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) out += ", ";
        out += Quote(counts[i].first) + ": " + std::to_string(counts[i].second);
    }
    return out + "}";
}

} // namespace

AnalyticsService::AnalyticsService(const std::string& path, std::function<double()> clock)
    : path_(path), clock_(std::move(clock)) {
    if (!clock_) {
        // The default clock counts from construction and is steady, so changes to the system time
        // don't disturb it.
        const auto start = std::chrono::steady_clock::now();
        clock_ = [start] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
    }
#ifdef __EMSCRIPTEN__
    if (path_.empty()) {
        pageLog_ = true;
        path_ = kWebAnalyticsPath;
        // Returns before any file is opened, so Write uses the page's store and skips the file
        // part.
        return;
    }
#endif
    if (path_.empty()) return;
    std::error_code ec;
    const auto folder = std::filesystem::path(path_).parent_path();
    // The error code is there to prevent an exception; a folder that couldn't be made shows up as
    // the failed open below.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    // Append mode keeps the lines of earlier runs.
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        Log::Error("Analytics", "can't open '" + path_ + "': " + std::strerror(errno) + "; events go to the log only");
    }
}

AnalyticsService::~AnalyticsService() {
    if (file_) std::fclose(file_);
}

// Absent params leave the key out, while an empty list writes "params": {}. Integers are written
// bare and doubles with a fraction, so 3 and 3.0 stay distinct.
std::string AnalyticsService::EventLine(double t, const std::string& name,
                                        const std::optional<std::vector<Param>>& params, const std::string& service) {
    std::string line = Head(t, service, name);
    if (params) {
        line += ", \"params\": {";
        bool first = true;
        for (const Param& p : *params) {
            std::string value;
            if (const auto* s = std::get_if<std::string>(&p.value)) {
                value = Quote(*s);
            } else if (const auto* i = std::get_if<int64_t>(&p.value)) {
                value = std::to_string(*i);
            } else if (const auto* d = std::get_if<double>(&p.value)) {
                value = Double(*d);
            } else {
                continue; // an empty slot
            }
            // The comma depends on what has been written, not on the position: an empty slot
            // followed by level = 3 gives {"level": 3} with no stray comma.
            if (!first) line += ", ";
            first = false;
            line += Quote(p.name) + ": " + value;
        }
        line += "}";
    }
    return line + "}";
}

std::string AnalyticsService::ProgressionStartLine(double t, const std::string& progression) {
    return Head(t, "progression", "start") + ", \"progression\": " + Quote(progression) + "}";
}

// Absent counts leave their key out, whereas present but empty ones write {}, so a reader can tell
// the two apart.
std::string AnalyticsService::ProgressionEndLine(double t, const std::string& progression, bool complete,
                                                 const std::optional<Counts>& spent,
                                                 const std::optional<Counts>& earned) {
    std::string line = Head(t, "progression", "end") + ", \"progression\": " + Quote(progression) +
                       ", \"complete\": " + (complete ? "true" : "false");
    if (spent) line += ", \"spent\": " + CountsObject(*spent);
    if (earned) line += ", \"earned\": " + CountsObject(*earned);
    return line + "}";
}

void AnalyticsService::LogEvent(const std::string& name, const std::optional<std::vector<Param>>& params,
                                const std::string& service) {
    Write(EventLine(clock_(), name, params, service));
}

void AnalyticsService::StartProgression(const std::string& progression) {
    Write(ProgressionStartLine(clock_(), progression));
}

void AnalyticsService::EndProgression(const std::string& progression, bool complete, const std::optional<Counts>& spent,
                                      const std::optional<Counts>& earned) {
    Write(ProgressionEndLine(clock_(), progression, complete, spent, earned));
}

// The log comes first, so the record is kept there even if the file write fails.
void AnalyticsService::Write(const std::string& line) {
    Log::Info("Analytics", line);
#ifdef __EMSCRIPTEN__
    if (pageLog_) WebAnalyticsAppend(line);
#endif
    if (!file_) return;
    // One write and a flush per line, so a killed process leaves whole lines behind.
    const std::string withNewline = line + "\n";
    // The flush is tried only after a full write. A failure is logged and the file stays open, so
    // the next line tries again.
    if (std::fwrite(withNewline.data(), 1, withNewline.size(), file_) != withNewline.size() || std::fflush(file_) != 0) {
        Log::Error("Analytics", "can't write to '" + path_ + "': " + std::strerror(errno));
    }
}

} // namespace Pellix::Engine
