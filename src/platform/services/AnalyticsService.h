// The local analytics service: one JSON object a line in <profile>/analytics.jsonl, also echoed
// to the debug log. It serves both analytics services of the game: named events ("service":
// "events") and level progression reports ("service": "progression"). Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Pellix::Engine {

class AnalyticsService {
public:
    // A parameter's value: text, integer or double; monostate is an empty slot (not written).
    using Value = std::variant<std::monostate, std::string, int64_t, double>;
    struct Param {
        std::string name;
        Value value;
    };
    using Counts = std::vector<std::pair<std::string, int64_t>>; // named integers, in order

    // Opens path for appending (folder created when missing). clock gives the "t" of each line in
    // seconds (default: seconds since construction). When the file cannot be opened one error
    // line is logged and events are only echoed to the log. An empty path writes no file (in the
    // web build it means the page's log in localStorage).
    explicit AnalyticsService(const std::string& path, std::function<double()> clock = {});
    ~AnalyticsService();
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    bool IsOpen() const { return file_ != nullptr || pageLog_; }
    const std::string& Path() const { return path_; }

    // {"t": 1.5, "service": "events", "name": "...", "params": {...}}; "params" is left out when
    // params is nullopt (an event logged by its bare name) and written {} when empty. service
    // names the analytics service the event is for ("events" or "progression").
    void LogEvent(const std::string& name, const std::optional<std::vector<Param>>& params,
                  const std::string& service = "events");
    // {"t": ..., "service": "progression", "name": "start", "progression": "Forest 1"}
    void StartProgression(const std::string& progression);
    // {"t": ..., "service": "progression", "name": "end", "progression": ..., "complete": true,
    //  "spent": {...}, "earned": {...}}; spent and earned are left out when absent.
    void EndProgression(const std::string& progression, bool complete, const std::optional<Counts>& spent,
                        const std::optional<Counts>& earned);

    // The line (without newline) LogEvent would write at time t.
    static std::string EventLine(double t, const std::string& name, const std::optional<std::vector<Param>>& params,
                                 const std::string& service = "events");
    static std::string ProgressionStartLine(double t, const std::string& progression);
    static std::string ProgressionEndLine(double t, const std::string& progression, bool complete,
                                          const std::optional<Counts>& spent, const std::optional<Counts>& earned);

private:
    void Write(const std::string& line);

    std::string path_;
    std::FILE* file_ = nullptr;
    bool pageLog_ = false; // web build: the lines go to the page's bounded log (AnalyticsWeb.h)
    std::function<double()> clock_;
};

} // namespace Pellix::Engine
