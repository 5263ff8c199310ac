/*
 * Converts rune kinds to and from their names; a new kind needs both a case in the switch and an
 * entry in ALL.
 */
#include "store/RuneType.h"

#include "store/KindTable.h"

namespace Pellix::Runes {

std::string_view ToString(RUNE_TYPE type) {
    switch (type) {
        case RUNE_TYPE::Golem: return "Golem";
        case RUNE_TYPE::Gate: return "Gate";
        case RUNE_TYPE::Skeleton: return "Skeleton";
        case RUNE_TYPE::Repair: return "Repair";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

std::optional<RUNE_TYPE> ParseRuneType(std::string_view name) {
    static constexpr RUNE_TYPE ALL[] = {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair};
    return Global::ParseKind(name, ALL);
}

} // namespace Pellix::Runes
