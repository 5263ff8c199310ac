#include "platform/assets/Config.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace Pellix::Engine {
namespace {

struct AssetState {
    std::string root = PELLIX_SOURCE_ASSETS;
    std::map<std::string, std::unique_ptr<nlohmann::json>> cache;
};

AssetState& State() {
    static AssetState state;
    return state;
}

const char* TypeName(const nlohmann::json& j) {
    if (j.is_number_integer()) return "an integer";
    if (j.is_number_float()) return "a number";
    return j.type_name();
}

} // namespace

ConfigError::ConfigError(const std::string& file, const std::string& path, const std::string& what)
    : std::runtime_error(file + (path.empty() ? "" : ": " + path) + ": " + what), file_(file), path_(path) {}

ConfigNode::ConfigNode(const nlohmann::json& value, std::string file, std::string path)
    : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

void ConfigNode::Fail(const std::string& what) const { throw ConfigError(file_, path_, what); }

void ConfigNode::Expect(bool ok, const char* expected) const {
    if (!ok) Fail(std::string("expected ") + expected + ", found " + TypeName(*value_));
}

bool ConfigNode::Has(const std::string& key) const {
    return value_->is_object() && value_->contains(key) && !(*value_)[key].is_null();
}

ConfigNode ConfigNode::operator[](const std::string& key) const {
    Expect(value_->is_object(), "an object");
    auto it = value_->find(key);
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
        const double d = value_->get<double>();
        if (d != static_cast<double>(static_cast<long long>(d))) Fail("expected an integer, found " + value_->dump());
    } else {
        Expect(value_->is_number_integer(), "an integer");
    }
    const long long v = value_->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("integer out of range: " + value_->dump());
    return static_cast<int>(v);
}

float ConfigNode::AsFloat() const {
    Expect(value_->is_number(), "a number");
    return value_->get<float>();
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
    if (!in) throw ConfigError(path, "", "can't open the file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto parsed = std::make_unique<nlohmann::json>();
    try {
        *parsed = nlohmann::json::parse(buffer.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw ConfigError(path, "", std::string("malformed JSON: ") + e.what());
    }
    const nlohmann::json& ref = *parsed;
    s.cache.emplace(name, std::move(parsed));
    return ref;
}

ConfigNode Assets::LoadConfig(const std::string& name) { return ConfigNode(LoadJson(name), ConfigPath(name), "$"); }

void Assets::ClearCache() { State().cache.clear(); }

} // namespace Pellix::Engine
