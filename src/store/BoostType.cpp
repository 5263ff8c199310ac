/*
 * Converts boost kinds to names and back; a new kind needs both a case in ToString and a place in
 * ALL.
 */
#include "store/BoostType.h"

#include "store/KindTable.h"

namespace Pellix::Boosts {

std::string_view ToString(BOOST_TYPE type) {
    switch (type) {
        case BOOST_TYPE::NONE: return "NONE";
        case BOOST_TYPE::HEALTH: return "HEALTH";
        case BOOST_TYPE::REPAIR: return "REPAIR";
        case BOOST_TYPE::TIME: return "TIME";
    }
    // Reached only by a value outside the enumeration, such as a cast integer.
    return "UNKNOWN";
}

std::optional<BOOST_TYPE> ParseBoostType(std::string_view name) {
    static constexpr BOOST_TYPE ALL[] = {BOOST_TYPE::NONE, BOOST_TYPE::HEALTH, BOOST_TYPE::REPAIR, BOOST_TYPE::TIME};
    return Global::ParseKind(name, ALL);
}

} // namespace Pellix::Boosts
