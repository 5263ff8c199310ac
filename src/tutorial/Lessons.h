// The one-off lessons of a run, each given once per player and remembered in the profile: the
// first tap (level 1 waits for it), the ideal stack message, and in endless mode the first meeting
// with each action's obstacles, with coins on a platform and with a boost platform (a gems level
// explains itself the first time one is played).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <string>

namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Game {
class EndlessGenerator;
class LevelGenerator;
}

namespace Pellix::Tutor {

class LevelTutorialManager;

namespace Lessons {

constexpr const char* FIRST_TAP = "FirstTap";
constexpr const char* JUMP = "Jump";
constexpr const char* ATTACK = "Attack";
constexpr const char* DEFEND = "Defend";
constexpr const char* COINS = "Coins";
constexpr const char* BOOST = "Boost";
constexpr const char* GEMS = "tutor_gems_hint"; // a message: its lesson is its text's id

// Whether the live run's player has had the lesson (true with no run: nothing to teach).
bool Given(const std::string& name);
// Marks the lesson had for the live run's player (kept in memory; the result screens save).
void Give(const std::string& name);

// What a platform teaches at its first meeting: the lesson's name and the hint's locale id, or
// empty names for a platform with nothing to teach. A special platform teaches its action
// (gaps and false platforms Jump; gates and skeletons Attack; golems, jumpers and stones Defend),
// a boost platform the boost, a plain platform that carries coins the coins.
struct FirstMeeting {
    std::string lesson;
    std::string text;
};
FirstMeeting FirstMeetingOf(const Platforms::Platform& platform, bool carriesCoin);

// For every platform an endless run spawns: queues the first meeting's step on the run's tutorial
// manager when this player has not had its lesson and no step for it waits yet.
void OfferFirstMeeting(Platforms::Platform& platform, bool carriesCoin);
// For every wave platform a level spawns: on the first wave of a gems level a player meets for
// the first time, the message that gems are the goal.
void OfferLevelWave(Platforms::Platform& platform, int wave, bool gemsLevel);

} // namespace Lessons

// Hands the generators' spawns to the lessons; the scene builder binds it before the first frame.
class FirstMeetings final : public Engine::Component {
public:
    void Bind(Game::EndlessGenerator* endless, Game::LevelGenerator* level);

private:
    Engine::Connection endlessSpawned;
    Engine::Connection waveSpawned;
};
} // namespace Pellix::Tutor
