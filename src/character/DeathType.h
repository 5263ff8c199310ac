#pragma once

#include <cstdint>
#include <string_view>

namespace Pellix::Game {

// The cause of a run's end. Obstacles and fall triggers write it through the run controller's
// SetDeathType before they kill the character; the run controller itself writes WrongStack or
// Fall only while it is still None, so the first cause recorded wins.
enum class DeathType : int32_t {
    None = 0,
    WrongStack = 1,
    Fall = 2,
    Golem = 3,
    Skeleton = 4,
    Gate = 5,
    Stone = 6,
    Bridge = 7,
    FakePlatform = 8,
    Jumper = 9,
};

inline constexpr int DEATH_TYPE_COUNT = 10;

// The enumeration name ("WrongStack"); the death events of analytics carry it.
std::string_view ToString(DeathType type);

} // namespace Pellix::Game
