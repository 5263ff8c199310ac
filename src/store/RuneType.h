#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Pellix::Runes {

enum class RUNE_TYPE : int32_t {
    Golem = 0,
    Gate = 1,
    Skeleton = 2,
    Repair = 3,
};

// The enumeration name ("Golem"); analytics and configuration files use it.
std::string_view ToString(RUNE_TYPE type);
// The inverse of ToString; nullopt for an unknown name. Exact, case-sensitive.
std::optional<RUNE_TYPE> ParseRuneType(std::string_view name);

} // namespace Pellix::Runes
