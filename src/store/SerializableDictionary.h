#pragma once

#include "store/JsonValue.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Pellix::Store {

// A dictionary that keeps its entries in insertion order, stored as the record
// {"_keys": [k0, k1, ...], "_values": [v0, v1, ...]} (value i belongs to key i). A reader ignores
// every other member. Lookups are linear: the stored dictionaries hold a handful of entries.
template <typename K, typename V>
class SerializableDictionary {
public:
    using Entry = std::pair<K, V>;

    size_t Count() const { return entries.size(); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    void Clear() { entries.clear(); }

    const V* Find(const K& key) const {
        for (const Entry& e : entries) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    V* Find(const K& key) {
        for (Entry& e : entries) {
            if (e.first == key) return &e.second;
        }
        return nullptr;
    }
    std::optional<V> TryGetValue(const K& key) const {
        const V* v = Find(key);
        return v ? std::optional<V>(*v) : std::nullopt;
    }
    // Throws std::out_of_range when the key is missing.
    const V& At(const K& key) const {
        const V* v = Find(key);
        if (!v) throw std::out_of_range("key not in dictionary");
        return *v;
    }
    // Replaces the value of a present key in place; adds a missing key at the end.
    void Set(const K& key, V value) {
        if (V* v = Find(key)) {
            *v = std::move(value);
        } else {
            entries.emplace_back(key, std::move(value));
        }
    }
    // The value of key, added at the end with V{} when missing.
    V& operator[](const K& key) {
        if (V* v = Find(key)) return *v;
        entries.emplace_back(key, V{});
        return entries.back().second;
    }

    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    bool operator==(const SerializableDictionary&) const = default;

    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json keys = nlohmann::ordered_json::array();
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (const Entry& e : entries) {
            keys.push_back(ToJsonValue(e.first));
            values.push_back(ToJsonValue(e.second));
        }
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["_keys"] = std::move(keys);
        j["_values"] = std::move(values);
        return j;
    }

    // Rebuilds the dictionary pair by pair (a repeated key keeps its first place, last value; the
    // game never writes one, so repeated, when given, then names the repeated keys as JSON, e.g.
    // "1, 3", and stays empty otherwise). Absent arrays read as empty; arrays of different lengths
    // or members of the wrong type throw std::invalid_argument.
    static SerializableDictionary FromJson(const nlohmann::ordered_json& j, std::string* repeated = nullptr) {
        if (!j.is_object()) throw std::invalid_argument("dictionary record is not an object");
        static const nlohmann::ordered_json empty = nlohmann::ordered_json::array();
        auto member = [&](const char* name) -> const nlohmann::ordered_json& {
            auto it = j.find(name);
            if (it == j.end() || it->is_null()) return empty;
            if (!it->is_array()) throw std::invalid_argument(std::string(name) + " is not an array");
            return *it;
        };
        const nlohmann::ordered_json& keys = member("_keys");
        const nlohmann::ordered_json& values = member("_values");
        if (keys.size() != values.size()) throw std::invalid_argument("_keys and _values differ in length");
        SerializableDictionary out;
        std::vector<K> repeats;
        for (size_t i = 0; i < keys.size(); ++i) {
            K key = FromJsonValue<K>(keys[i], "a key");
            if (out.ContainsKey(key) && std::find(repeats.begin(), repeats.end(), key) == repeats.end()) {
                repeats.push_back(key);
            }
            out.Set(key, FromJsonValue<V>(values[i], "a value"));
        }
        if (repeated) {
            repeated->clear();
            for (const K& key : repeats) {
                if (!repeated->empty()) *repeated += ", ";
                *repeated += ToJsonValue(key).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
            }
        }
        return out;
    }

private:
    std::vector<Entry> entries;
};

} // namespace Pellix::Store
