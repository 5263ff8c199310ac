/*
 * Maps a death cause to its enumerator's name; the switch has no default, so a value outside the
 * enumeration, such as a cast 12, reaches the last return and gives "None".
 */
#include "character/DeathType.h"

namespace Pellix::Game {

std::string_view ToString(DeathType type) {
    switch (type) {
    case DeathType::None: return "None";
    case DeathType::WrongStack: return "WrongStack";
    case DeathType::Fall: return "Fall";
    case DeathType::Golem: return "Golem";
    case DeathType::Skeleton: return "Skeleton";
    case DeathType::Gate: return "Gate";
    case DeathType::Stone: return "Stone";
    case DeathType::Bridge: return "Bridge";
    case DeathType::FakePlatform: return "FakePlatform";
    case DeathType::Jumper: return "Jumper";
    }
    return "None";
}

} // namespace Pellix::Game
