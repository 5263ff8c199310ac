#include "store/RuneType.h"

namespace Pellix::Runes {

std::string_view ToString(RUNE_TYPE type) {
    switch (type) {
        case RUNE_TYPE::Golem: return "Golem";
        case RUNE_TYPE::Gate: return "Gate";
        case RUNE_TYPE::Skeleton: return "Skeleton";
        case RUNE_TYPE::Repair: return "Repair";
    }
    return "Unknown";
}

std::optional<RUNE_TYPE> ParseRuneType(std::string_view name) {
    for (RUNE_TYPE t : {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair}) {
        if (ToString(t) == name) return t;
    }
    return std::nullopt;
}

} // namespace Pellix::Runes
