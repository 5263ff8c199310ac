#include "store/BoostType.h"

namespace Pellix::Boosts {

std::string_view ToString(BOOST_TYPE type) {
    switch (type) {
        case BOOST_TYPE::NONE: return "NONE";
        case BOOST_TYPE::HEALTH: return "HEALTH";
        case BOOST_TYPE::REPAIR: return "REPAIR";
        case BOOST_TYPE::TIME: return "TIME";
    }
    return "UNKNOWN";
}

std::optional<BOOST_TYPE> ParseBoostType(std::string_view name) {
    for (BOOST_TYPE t : {BOOST_TYPE::NONE, BOOST_TYPE::HEALTH, BOOST_TYPE::REPAIR, BOOST_TYPE::TIME}) {
        if (ToString(t) == name) return t;
    }
    return std::nullopt;
}

} // namespace Pellix::Boosts
