#pragma once

#include "store/SaveValue.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace Pellix::Store {

// A plain record that a SaveData can store: default-constructible, written as a JSON object of
// its fields by name (ToJson), read back by FromJson, which throws on a member of the wrong type.
template <typename T>
concept SaveRecord = std::default_initializable<T> && requires(const T& t, const nlohmann::ordered_json& j) {
    { t.ToJson() } -> std::convertible_to<nlohmann::ordered_json>;
    { T::FromJson(j) } -> std::same_as<T>;
};

// A record saved as its JSON text. A missing entry, or one that is empty or not a valid record,
// loads as its default (the damaged case with one log line; so does a dictionary that repeats a
// key, which loads with the key's last value): a new, default-constructed T unless
// the owner gives another with SetDefault.
template <SaveRecord T>
class SaveData final : public SaveValue {
public:
    SaveData(Engine::IPrefStore& store, std::string_view name) : SaveValue(store, name) {}
    SaveData(Engine::IPrefStore& store, std::string_view name, T initial)
        : SaveValue(store, name), value(std::move(initial)) {}

    T& Value() { return value; }
    const T& Value() const { return value; }
    void SetValue(T v) { value = std::move(v); }
    // What a missing or damaged entry loads as (for example the record a fresh install writes).
    void SetDefault(std::function<T()> make) { makeDefault = std::move(make); }

    // A text member with broken UTF-8 is written with replacement characters rather than failing.
    void Save() override {
        SaveString(value.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }

    void Load() override {
        const std::string text = LoadString();
        if (Decrypted()) {
            try {
                const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
                if constexpr (requires(std::string* repeated) { T::FromJson(json, repeated); }) {
                    // A dictionary with a key twice keeps the last value: logged like damage.
                    std::string repeated;
                    value = T::FromJson(json, &repeated);
                    if (!repeated.empty()) ReportRepaired("repeats the key(s) " + repeated + "; the last value of each counts");
                } else {
                    value = T::FromJson(json);
                }
                return;
            } catch (const std::exception& e) {
                ReportDamaged(std::string("is not a valid record (") + e.what() + ")");
            }
        }
        value = makeDefault ? makeDefault() : T{};
    }

private:
    T value{};
    std::function<T()> makeDefault;
};

} // namespace Pellix::Store
