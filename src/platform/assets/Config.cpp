/*
 * Reads JSON assets from disk and gives typed, checked access to their values, with errors that
 * carry the file and the JSON path. LoadJson resolves a name under the root, parses the text
 * through ParseConfigJson and keeps the result in a cache shared by the whole process. LoadConfig
 * wraps that document in a ConfigNode at "$", and each step into a member or element yields a new
 * node with a longer path. Nodes point into the parsed document and do not own it, so a cached
 * document must stay in the cache while nodes over it are in use.
 */
#include "platform/assets/Config.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace Pellix::Engine {
namespace {

struct AssetState {
    std::string root = PELLIX_SOURCE_ASSETS;
    // Keyed by asset name without the root, which is why SetRoot has to empty it when the root
    // changes.
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache;
};

AssetState& State() {
    static AssetState state;
    return state;
}

// A stream prints 0.5 as "0.5", where std::to_string would give "0.500000" in the range messages.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Integers and floats are told apart here because type_name() answers "number" for both, which
// would make "expected an integer, found number" unhelpful.
const char* TypeName(const nlohmann::json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number_float()) return "a number";
    return j.type_name();
}

// nlohmann's messages start with "[json.exception.out_of_range.406] ": the id says nothing to
// whoever edits the file.
std::string Plain(const nlohmann::json::exception& e) {
    std::string what = e.what();
    if (!what.empty() && what[0] == '[') {
        const size_t end = what.find("] ");
        if (end != std::string::npos) what = what.substr(end + 2);
    }
    return what;
}

// Follows the parser through the document, so that an error inside it can name the JSON path of
// the value being read: "$.ads.adTimeout", "$.levels[3]".
class PathTracker {
public:
    void Event(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using E = nlohmann::json::parse_event_t;
        (void)depth;
        switch (event) {
        case E::object_start:
        case E::array_start:
            // Counts the new container as an element of its parent, so it must run before the push
            // makes the container itself the innermost frame.
            NextElement();
            frames_.push_back({event == E::array_start, {}, -1});
            break;
        case E::key:
            // The key stays set after its value is read, so an error before the next key, such as
            // a missing comma, is reported at the member just read.
            if (!frames_.empty() && parsed.is_string()) frames_.back().key = parsed.get<std::string>();
            break;
        case E::value: NextElement(); break;
        case E::object_end:
        case E::array_end:
            if (!frames_.empty()) frames_.pop_back();
            break;
        }
    }
    // The path of the value the parser is in, or was about to read.
    std::string Path() const {
        std::string path = "$";
        for (size_t i = 0; i < frames_.size(); ++i) {
            const Frame& f = frames_[i];
            if (!f.array) {
                // An object whose first key has not been read yet adds nothing, so the path ends
                // at the object itself.
                if (!f.key.empty()) path += "." + f.key;
                continue;
            }
            // The innermost array is about to read its next element; outer ones are in theirs.
            const long index = i + 1 == frames_.size() ? f.index + 1 : f.index;
            // With two elements already read, the innermost index is 1 and the path says [2]. If
            // that third element is itself an object, opening it has moved the index to 2, and the
            // array, no longer innermost, again gives [2].
            path += "[" + std::to_string(index < 0 ? 0 : index) + "]";
        }
        return path;
    }

private:
    struct Frame {
        bool array = false;
        std::string key;
        long index = -1;
    };
    // Does nothing inside an object, where the key and not a position identifies the value.
    void NextElement() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }
    std::vector<Frame> frames_;
};

} // namespace

nlohmann::json ParseConfigJson(const std::string& text, const std::string& file) {
    PathTracker tracker;
    try {
        // The callback is used only to feed the tracker; returning true keeps every value in the
        // result.
        return nlohmann::json::parse(text, [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
            tracker.Event(depth, event, parsed);
            return true;
        });
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double (1e400).
        throw ConfigError(file, tracker.Path(), "number out of range: " + Plain(e));
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(file, tracker.Path(), "malformed JSON: " + Plain(e));
    }
}

// An empty path is left out of the message: "file: what" for a file that can't be opened, "file:
// $.a: what" for a bad member.
ConfigError::ConfigError(const std::string& file, const std::string& path, const std::string& what)
    : std::runtime_error(file + (path.empty() ? "" : ": " + path) + ": " + what), file_(file), path_(path) {}

// Keeps only the address of value, so the JSON must outlive this node and the nodes made from it.
ConfigNode::ConfigNode(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

void ConfigNode::Fail(const std::string& what) const { throw ConfigError(file_, path_, what); }

void ConfigNode::Expect(bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", found " + TypeName(*value_));
}

bool ConfigNode::Has(const std::string& key) const {
    // A member set to null counts as absent, so the reads with a fallback return the fallback for
    // it. The contains() test must come first, because the const operator[] of nlohmann requires
    // the key to exist.
    return value_->is_object() && value_->contains(key) && !(*value_)[key].is_null();
}

ConfigNode ConfigNode::operator[](const std::string& key) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(key);
    // Only a missing key fails here; a null member is returned as a node and fails later in the
    // typed read.
    if (it == value_->end()) Fail("missing member \"" + key + "\"");
    return ConfigNode(*it, file_, path_ + "." + key);
}

ConfigNode ConfigNode::operator[](size_t index) const {
    Expect(value_->is_array(), "an array");
    if (index >= value_->size()) {
        Fail("index " + std::to_string(index) + " out of range (size " + std::to_string(value_->size()) + ")");
    }
    return ConfigNode((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

size_t ConfigNode::Size() const {
    Expect(value_->is_array(), "an array");
    return value_->size();
}

std::vector<ConfigNode> ConfigNode::Elements() const {
    const size_t n = Size();
    std::vector<ConfigNode> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back((*this)[i]);
    return out;
}

int ConfigNode::AsInt() const {
    if (value_->is_number_float()) {
        // Range first: converting a double that does not fit the integer is undefined.
        const double d = value_->get<double>();
        if (!(d >= INT32_MIN && d <= INT32_MAX)) Fail("integer out of range: " + value_->dump());
        // A float with no fraction is accepted: 3.0 reads as 3, while 2.5 fails.
        if (d != std::trunc(d)) Fail("expected an integer, found " + value_->dump());
        return static_cast<int>(d);
    }
    Expect(value_->is_number_integer(), "an integer");
    if (value_->is_number_unsigned()) {
        // Read as unsigned first, since a value above the int64 maximum would turn negative as
        // int64_t and be judged wrongly. 3000000000 fails here, being above 2147483647.
        const uint64_t u = value_->get<uint64_t>();
        if (u > static_cast<uint64_t>(INT32_MAX)) Fail("integer out of range: " + value_->dump());
        return static_cast<int>(u);
    }
    const int64_t v = value_->get<int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("integer out of range: " + value_->dump());
    return static_cast<int>(v);
}

int ConfigNode::AsInt(int min, int max) const {
    const int v = AsInt();
    if (v < min || v > max) Fail("expected an integer from " + std::to_string(min) + " to " + std::to_string(max) + ", found " + value_->dump());
    return v;
}

float ConfigNode::AsFloat() const {
    Expect(value_->is_number(), "a number");
    const double d = value_->get<double>();
    // Compared as a double before narrowing, because converting a double outside float's range is
    // undefined; 1e39 fails here. The negated form also rejects NaN.
    if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) Fail("number out of range: " + value_->dump());
    return static_cast<float>(d);
}

float ConfigNode::AsFloat(float min, float max) const {
    const float v = AsFloat();
    if (!(v >= min && v <= max)) Fail("expected a number from " + Number(min) + " to " + Number(max) + ", found " + value_->dump());
    return v;
}

bool ConfigNode::AsBool() const {
    Expect(value_->is_boolean(), "a boolean");
    return value_->get<bool>();
}

std::string ConfigNode::AsString() const {
    Expect(value_->is_string(), "a string");
    return value_->get<std::string>();
}

void Assets::SetRoot(const std::string& root) {
    // Setting the same root again keeps the cache, and so the references LoadJson has handed out.
    if (State().root != root) State().cache.clear();
    State().root = root;
}

const std::string& Assets::Root() { return State().root; }

std::string Assets::ConfigPath(const std::string& name) { return State().root + "/" + name + ".json"; }

const nlohmann::json& Assets::LoadJson(const std::string& name) {
    AssetState& s = State();
    auto it = s.cache.find(name);
    if (it != s.cache.end()) return *it->second;
    const std::string path = ConfigPath(name);
    std::ifstream in(path, std::ios::binary);
    // This and a parse error leave before the emplace, so a failed load is not cached and the next
    // call reads the file again.
    if (!in) throw ConfigError(path, "", "can't open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = std::make_unique<nlohmann::json>(ParseConfigJson(buffer.str(), path));
    // Taken before the move: the pointer changes owner but the document stays at the same address,
    // so the reference is valid until the cache is cleared.
    const nlohmann::json& ref = *parsed;
    s.cache.emplace(name, std::move(parsed));
    return ref;
}

ConfigNode Assets::LoadConfig(const std::string& name) { return ConfigNode(LoadJson(name), ConfigPath(name), "$"); }

// Ends the life of the documents LoadJson returned, so no reference or ConfigNode into them may be
// used afterwards.
void Assets::ClearCache() { State().cache.clear(); }

} // namespace Pellix::Engine
