/*
 * Converts a recorded run to line-based text and back, and keeps such texts per location. ToText
 * writes "# name value" lines followed by one "at" line per event; Parse reads the same form and
 * reports a bad line by throwing std::invalid_argument with its number. ReplayRecords stores the
 * texts without parsing them, so damage comes to light in KeptReplay, which finds a text, parses
 * it and drops it when its version differs from the running game's.
 */
#include "store/RunRecording.h"

#include "platform/host/HostInput.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace Pellix::Store {

namespace {

constexpr const char* MAGIC = "# Pellix run recording";
// The position is the action number stored in an event, so the order is part of the file format.
constexpr const char* ACTIONS[] = {"None", "Jump", "Attack", "Defend"};

[[noreturn]] void Bad(int line, const std::string& why) {
    throw std::invalid_argument("recording line " + std::to_string(line) + ": " + why);
}

// The frame an input script fires a line of time t at: the first whose clock plus 1e-9 reaches it.
uint64_t FrameOf(double t) {
    // The search starts one frame below the estimate because the multiplication may round either
    // way. A time halfway between frames 10 and 11 has the guess 10; frames 9 and 10 are too
    // early, so 11 is returned.
    const double guess = std::floor(t * RunRecording::FPS);
    for (double f = std::max(0.0, guess - 1); f <= guess + 2; f += 1) {
        if (t <= f / RunRecording::FPS + 1e-9) return static_cast<uint64_t>(f);
    }
    return static_cast<uint64_t>(guess + 2);
}

// The parse must end at the text's end, so "1.5x" is refused. The finite test turns away "inf",
// "nan" and numbers too large for a double, which strtod accepts.
bool ReadNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

// An overflowing number is clamped to the limits of long long, not reported; the range tests in
// Parse then refuse it.
bool ReadInt(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end == text.c_str() + text.size();
}

// strtoull takes "-1" and wraps it to the largest value, so a leading minus is refused first.
bool ReadSeed(const std::string& text, uint64_t& out) {
    if (text.empty() || text[0] == '-') return false;
    char* end = nullptr;
    out = std::strtoull(text.c_str(), &end, 10);
    return end == text.c_str() + text.size();
}

std::string RoundTrip(float value) {
    char buf[32];
    // Nine significant digits bring a float back exactly: 0.1f is written as 0.100000001 and reads
    // back as the same value.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(value));
    return buf;
}

} // namespace

std::string RunRecording::ToText() const {
    std::string out = std::string(MAGIC) + "\n";
    out += "# version " + version + "\n";
    out += "# seed " + std::to_string(seed) + "\n";
    if (start != Start::Scene) out += "# teardown " + std::to_string(teardown) + " " + std::to_string(idle) + "\n";
    out += std::string("# start ") + (start == Start::Scene ? "scene" : start == Start::Frame ? "frame" : "between") + "\n";
    out += "# physics " + RoundTrip(physicsPhase) + "\n";
    out += "# location " + location + "\n";
    // Zero means the run is no daily one and writes no line; Parse accepts only numbers above 0
    // here.
    if (daily) out += "# daily " + std::to_string(daily) + "\n";
    out += "# boosts " + boosts.ToJson().dump() + "\n";
    out += "# runes " + runes.ToJson().dump() + "\n";
    out += "# lessons " + lessons + "\n";
    out += "# score " + std::to_string(score) + "\n";
    for (const Event& e : events) {
        out += "at " + Engine::HostInput::TimeText(e.frame, FPS) + " ";
        switch (e.kind) {
        case Kind::Stack: out += "stack " + std::to_string(e.micros); break;
        // A number outside 1 to 3 falls back to index 0, which keeps the lookup inside the array.
        case Kind::Action: out += std::string("action ") + ACTIONS[e.action >= 1 && e.action <= 3 ? e.action : 0]; break;
        case Kind::Resurrect: out += "resurrect"; break;
        case Kind::Pause: out += "pause"; break;
        case Kind::Resume: out += "resume"; break;
        }
        // A stack event never gets the "frame" mark, and Parse refuses one on its line.
        if (e.kind != Kind::Stack && e.inFrame) out += " frame";
        out += "\n";
    }
    return out;
}

RunRecording RunRecording::Parse(const std::string& text) {
    // Tested before any work, so an oversized text costs no parsing.
    if (text.size() > MAX_BYTES) throw std::invalid_argument("recording longer than " + std::to_string(MAX_BYTES) + " bytes");
    std::istringstream in(text);
    std::string line;
    RunRecording r;
    int number = 0;
    bool sawSeed = false;
    bool sawScore = false;
    uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            // The match is exact: getline leaves a carriage return in place, so a text with
            // Windows line ends fails here.
            if (line != MAGIC) Bad(1, "not a run recording");
            continue;
        }
        if (line.empty()) continue;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        if (w[0] == "#") {
            if (w.size() < 2) continue;
            // Takes the rest of the line from one character after the name, so values keep their
            // inner spaces: "# location ice cave" gives "ice cave". The JSON lines depend on this
            // too.
            const std::string rest = w.size() > 2 ? line.substr(line.find(w[1]) + w[1].size() + 1) : std::string();
            long long n = 0;
            double d = 0;
            try {
                // Each checked name has its good form first and a later branch that fails the
                // line, so the order of the chain matters. A name that matches no branch is
                // ignored.
                if (w[1] == "version") r.version = rest;
                else if (w[1] == "location") r.location = rest;
                else if (w[1] == "lessons") r.lessons = rest;
                else if (w[1] == "start" && (rest == "scene" || rest == "frame" || rest == "between")) {
                    r.start = rest == "scene" ? Start::Scene : rest == "frame" ? Start::Frame : Start::Between;
                } else if (w[1] == "start") Bad(number, "bad start");
                else if (w[1] == "seed" && ReadSeed(rest, r.seed)) sawSeed = true;
                else if (w[1] == "teardown" && w.size() == 4 && ReadSeed(w[2], r.teardown) && ReadSeed(w[3], r.idle)) {
                } else if (w[1] == "teardown") Bad(number, "bad teardown");
                else if (w[1] == "daily" && ReadInt(rest, n) && n > 0 && n < 100000000) r.daily = static_cast<int>(n);
                else if (w[1] == "score" && ReadInt(rest, n) && n >= 0 && n < 0x7fffffff) r.score = static_cast<int>(n), sawScore = true;
                else if (w[1] == "physics" && ReadNumber(rest, d)) r.physicsPhase = static_cast<float>(d);
                else if (w[1] == "boosts") r.boosts = BoostStoreDictionary::FromJson(nlohmann::ordered_json::parse(rest));
                else if (w[1] == "runes") r.runes = RunesStoreDictionary::FromJson(nlohmann::ordered_json::parse(rest));
                else if (w[1] == "seed" || w[1] == "daily" || w[1] == "score" || w[1] == "physics") Bad(number, "bad " + w[1]);
            } catch (const nlohmann::json::exception& e) {
                // Turns a JSON error into the exception type the other bad lines throw, which is
                // the one KeptReplay catches.
                Bad(number, std::string("bad ") + w[1] + ": " + e.what());
            }
            continue;
        }
        double at = 0;
        if (w[0] != "at" || w.size() < 3 || !ReadNumber(w[1], at) || at < 0) Bad(number, "expected 'at <time> <command>'");
        Event e;
        e.frame = FrameOf(at);
        // Equal frames are allowed: several events may share a frame and keep their order in the
        // file.
        if (e.frame < lastFrame) Bad(number, "the time goes back");
        lastFrame = e.frame;
        const std::string& verb = w[2];
        // Counts the words the command has taken, so that leftovers can be told apart at the end.
        size_t used = 3;
        long long n = 0;
        if (verb == "stack") {
            if (w.size() < 4 || !ReadInt(w[3], n) || n < 0 || n > 1000000) Bad(number, "stack needs the touch's microseconds before the frame");
            e.kind = Kind::Stack;
            e.micros = n;
            used = 4;
        } else if (verb == "action") {
            e.kind = Kind::Action;
            // Starts at 1 so that "None" is not taken as an action.
            for (int a = 1; a <= 3; ++a) {
                if (w.size() > 3 && w[3] == ACTIONS[a]) e.action = a;
            }
            if (!e.action) Bad(number, "action needs Jump, Attack or Defend");
            used = 4;
        } else if (verb == "resurrect") {
            e.kind = Kind::Resurrect;
        } else if (verb == "pause") {
            e.kind = Kind::Pause;
        } else if (verb == "resume") {
            e.kind = Kind::Resume;
        } else {
            Bad(number, "unknown command '" + verb + "'");
        }
        // The mark counts only as the last word: "at 1 pause frame" has four words with used at 3,
        // which then becomes 4.
        if (e.kind != Kind::Stack && w.size() == used + 1 && w[used] == "frame") {
            e.inFrame = true;
            ++used;
        }
        // The branches above have made sure of their own words, so a difference means a surplus
        // and w[used] exists.
        if (w.size() != used) Bad(number, "unexpected '" + w[used] + "'");
        r.events.push_back(e);
    }
    if (number == 0) Bad(1, "not a run recording");
    // Seed, score and location are required; other absent header lines leave the recording's
    // initial values.
    if (!sawSeed) Bad(number, "no seed");
    if (!sawScore) Bad(number, "no score");
    if (r.location.empty()) Bad(number, "no location");
    return r;
}

std::optional<RunRecording> KeptReplay(const ReplayRecords& records, const std::string& location, std::string* why) {
    const std::optional<std::string> text = records.Find(location);
    std::string reason;
    std::optional<RunRecording> recording;
    if (!text) {
        reason = "no recording of " + location + " is kept in this profile";
    } else {
        try {
            recording = RunRecording::Parse(*text);
            // Only an exact version match is played.
            if (recording->version != PELLIX_VERSION) {
                reason = "the recording (version " + recording->version + ") no longer matches this version (" + PELLIX_VERSION + ")";
                recording.reset();
            }
        } catch (const std::invalid_argument& e) {
            reason = std::string("the kept recording is damaged: ") + e.what();
        }
    }
    // Written on success too, as an empty text, so a reused string keeps no old reason.
    if (why) *why = reason;
    return recording;
}

std::optional<std::string> ReplayRecords::Find(const std::string& location) const {
    // The name "daily" is reserved and answered before the endless list is searched. An empty text
    // means no daily run is kept.
    if (location == "daily") return daily.empty() ? std::nullopt : std::optional<std::string>(daily);
    for (const auto& [id, text] : endless) {
        if (id == location) return text;
    }
    return std::nullopt;
}

void ReplayRecords::SetEndless(const std::string& location, std::string text) {
    // Overwriting in place keeps one text per location and leaves the order of the list as it was.
    for (auto& [id, kept] : endless) {
        if (id == location) {
            kept = std::move(text);
            return;
        }
    }
    endless.emplace_back(location, std::move(text));
}

void ReplayRecords::SetDaily(int date, std::string text) {
    dailyDate = date;
    daily = std::move(text);
}

nlohmann::ordered_json ReplayRecords::ToJson() const {
    nlohmann::ordered_json e = nlohmann::ordered_json::object();
    for (const auto& [id, text] : endless) e[id] = text;
    nlohmann::ordered_json j = {{"endless", e}};
    // Left out when empty, the same rule by which Find reports no daily run.
    if (!daily.empty()) j["daily"] = {{"date", dailyDate}, {"run", daily}};
    return j;
}

// An absent member leaves its part empty, while one of the wrong shape throws
// std::invalid_argument.
ReplayRecords ReplayRecords::FromJson(const nlohmann::ordered_json& j) {
    if (!j.is_object()) throw std::invalid_argument("replays are not an object");
    ReplayRecords r;
    if (j.contains("endless")) {
        const nlohmann::ordered_json& e = j.at("endless");
        if (!e.is_object()) throw std::invalid_argument("endless replays are not an object");
        for (const auto& [id, text] : e.items()) {
            if (!text.is_string()) throw std::invalid_argument("the replay of " + id + " is not a text");
            r.SetEndless(id, text.get<std::string>());
        }
    }
    if (j.contains("daily")) {
        const nlohmann::ordered_json& d = j.at("daily");
        if (!d.is_object() || !d.contains("run") || !d.at("run").is_string()) throw std::invalid_argument("the daily replay is not a record");
        r.dailyDate = ReadIntMember(d, "date", 0);
        r.daily = d.at("run").get<std::string>();
    }
    return r;
}

} // namespace Pellix::Store
