#pragma once

#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Pellix::Store {

template <typename T, bool = std::is_enum_v<T>>
struct IntegerOf {
    using type = T;
};
template <typename T>
struct IntegerOf<T, true> {
    using type = std::underlying_type_t<T>;
};

// Member values of stored records: integers (and enumerations, as their integer values), booleans
// and texts. Reading is strict: a member of the wrong JSON type throws std::invalid_argument,
// which makes the saved value load as its default.
template <typename T>
nlohmann::ordered_json ToJsonValue(const T& v) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else {
        return v;
    }
}

template <typename T>
T FromJsonValue(const nlohmann::ordered_json& j, const char* what) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) throw std::invalid_argument(std::string(what) + " is not a boolean");
        return j.get<bool>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) throw std::invalid_argument(std::string(what) + " is not a text");
        return j.get<std::string>();
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Int = typename IntegerOf<T>::type;
        if (!j.is_number_integer()) throw std::invalid_argument(std::string(what) + " is not an integer");
        const long long v = j.get<long long>();
        if (j.is_number_unsigned() && j.get<unsigned long long>() > static_cast<unsigned long long>(
                                                                         std::numeric_limits<long long>::max())) {
            throw std::invalid_argument(std::string(what) + " is out of range");
        }
        if (v < static_cast<long long>(std::numeric_limits<Int>::min()) ||
            v > static_cast<long long>(std::numeric_limits<Int>::max())) {
            throw std::invalid_argument(std::string(what) + " is out of range");
        }
        return static_cast<T>(static_cast<Int>(v));
    } else {
        static_assert(sizeof(T) == 0, "unsupported member type of a stored record");
    }
}

// Reads an optional integer member of a record object: absent keeps the default.
inline int ReadIntMember(const nlohmann::ordered_json& object, const char* key, int fallback) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    return FromJsonValue<int>(*it, key);
}

} // namespace Pellix::Store
