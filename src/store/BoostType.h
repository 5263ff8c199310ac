// Run content: boost and rune kinds and their configurations (what each bought level gives and
// costs). The player's bought levels and runes live in the game store.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Pellix::Boosts {

enum class BOOST_TYPE : int32_t {
    NONE = 0,
    HEALTH = 1,
    REPAIR = 2,
    TIME = 3,
};

// The enumeration name ("HEALTH"); analytics and configuration files use it.
std::string_view ToString(BOOST_TYPE type);
// The inverse of ToString; nullopt for an unknown name. Exact, case-sensitive.
std::optional<BOOST_TYPE> ParseBoostType(std::string_view name);

} // namespace Pellix::Boosts
