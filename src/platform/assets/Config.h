// Engine assets: configuration by name (JSON under assets/), templates by name, asset paths.
// A configuration error names the file and the JSON path of the bad member, and is thrown as
// ConfigError; it stops the operation that needed the asset.
#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace Pellix::Engine {

class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::string& file, const std::string& path, const std::string& what);
    const std::string& File() const { return file_; }
    const std::string& JsonPath() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

// A read-only view of one JSON value inside a configuration file, carrying the file name and its
// JSON path ("$.levels[3].waves") so that every error says exactly where the bad member is.
class ConfigNode {
public:
    ConfigNode(const nlohmann::json& value, std::string file, std::string path);

    const nlohmann::json& Json() const { return *value_; }
    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }

    bool Has(const std::string& key) const;
    ConfigNode operator[](const std::string& key) const; // required member of an object
    ConfigNode operator[](size_t index) const;           // required element of an array
    size_t Size() const;                                 // elements of an array (throws otherwise)
    std::vector<ConfigNode> Elements() const;            // the elements of an array, in order

    // Typed reads of this value; a wrong type throws naming the path and the type found. A number
    // that the type can't hold (an integer member of 5e34, a float member of 1e300) is an error,
    // and so is one outside [min, max] where a range is given.
    int AsInt() const;
    int AsInt(int min, int max) const;
    float AsFloat() const;
    float AsFloat(float min, float max) const;
    bool AsBool() const;
    std::string AsString() const;

    // Typed reads of a member: required, or with a default when the member is absent.
    int Int(const std::string& key) const { return (*this)[key].AsInt(); }
    float Float(const std::string& key) const { return (*this)[key].AsFloat(); }
    bool Bool(const std::string& key) const { return (*this)[key].AsBool(); }
    std::string String(const std::string& key) const { return (*this)[key].AsString(); }
    int Int(const std::string& key, int min, int max) const { return (*this)[key].AsInt(min, max); }
    float Float(const std::string& key, float min, float max) const { return (*this)[key].AsFloat(min, max); }
    int Int(const std::string& key, int fallback) const { return Has(key) ? Int(key) : fallback; }
    float Float(const std::string& key, float fallback) const { return Has(key) ? Float(key) : fallback; }
    bool Bool(const std::string& key, bool fallback) const { return Has(key) ? Bool(key) : fallback; }
    std::string String(const std::string& key, const std::string& fallback) const {
        return Has(key) ? String(key) : fallback;
    }

    // Throws a ConfigError at this node's path.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Expect(bool ok, const char* expected) const;
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

// Parses the text of a configuration file. Malformed JSON, or a number no double holds (1e400),
// throws ConfigError naming the file and the JSON path where the parser stopped.
nlohmann::json ParseConfigJson(const std::string& text, const std::string& file);

class Assets {
public:
    // The folder that holds Configs/, Templates/ ... ; default: PELLIX_SOURCE_ASSETS or an
    // "assets" folder next to the executable (the host decides).
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    // "Configs/LevelsStore" -> "<root>/Configs/LevelsStore.json".
    static std::string ConfigPath(const std::string& name);

    // Loads (once, then cached read-only) the JSON asset of that name. A missing or malformed
    // file throws ConfigError naming the file.
    static const nlohmann::json& LoadJson(const std::string& name);
    // The same, as a node for validated reads.
    static ConfigNode LoadConfig(const std::string& name);

    // Drops cached assets (tests that rewrite files; a new root).
    static void ClearCache();
};

} // namespace Pellix::Engine
