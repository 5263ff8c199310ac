// The built-in player of --autoplay.
#pragma once

#include "character/CharacterAction.h"
#include "platform/core/Object.h"
#include "platform/host/Host.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pellix::Engine {
class GameObject;
class Collider;
}
namespace Pellix::Platforms {
class Platform;
}
namespace Pellix::Game {
class Constructor;
class GameHandler;
class PlatformSpeedManager;
struct ActionData;
} // namespace Pellix::Game

namespace Pellix::Scenes {

// A player the bot plays like (--bot-skill): how far off the moment a platform lines up its taps
// land (a normal spread), how long it takes to answer an obstacle once its prompt shows, and how
// often it lets an obstacle of a kind it has not met yet go by. Menus are answered alike by all.
struct BotSkill {
    std::string name;
    double timingSigma = 0;     // seconds: the spread of a tap around the aimed moment
    double reaction = 0;        // seconds from an obstacle's prompt to the earliest press
    double reactionSigma = 0;   // seconds: the spread of the reaction time
    float firstMissChance = 0;  // the chance an obstacle of an unmet kind goes unanswered
    // The named skills: perfect, skilled, average, new; nullopt for another name.
    static std::optional<BotSkill> Named(const std::string& name);
    static const char* Names(); // "perfect|skilled|average|new"
};

// Plays run after run: taps when the swinging platform will be within the ideal band at the next
// frame, and answers the queued obstacles in the order they arrive (not the queue's: a stone let
// go far up the bridge rolls in after a jumper announced later), each when its action's window
// is open at the speed it comes on: a jump when the gap's middle lies half a jump ahead (the
// character leaves the near edge and lands past the far one with equal room either side), a kick
// KICK_LEAD and a guard GUARD_LEAD seconds before the obstacle's deadly volume touches the
// character (a golem or a stone runs, so its own pace is measured), and a guard before a jump
// when something would reach the character in the air, where it can neither kick nor guard.
// Mistakes, so that runs end in every way: of the platforms, errorRate are tapped sloppily
// (normal stacks, of which errorRate / 4 where they fall and errorRate / 10 not at all, so the
// character walks off the bridge), and of the obstacles 3 errorRate / 4 in a level, 2 errorRate
// in an endless run, are not answered. Draws from its own random source, never the
// game's, and acts only through the host's input (taps, clicks and actions), so that --record
// writes down all it did and a replay without the bot plays the same game. In the tutorial run,
// where taps never stack, it follows the slide hints and slides down where it would tap.
// With a skill (--bot-skill) the rates are not used: the bot plays as that player instead, aiming
// each tap at the moment the swinging platform will be centred on the one below (in a gems level,
// towards a flying gem beside it, see AimX) and tapping at that moment plus its timing error
// (inside a frame: a touch carries its moment), so the game's own tolerance at the platform's
// speed decides; it presses an obstacle's action no sooner than
// its reaction time after the obstacle was queued. The skill draws from a random source of its own,
// so the menus' choices stay those of the same seed.
class Autoplay final : public Engine::IAutoplay {
public:
    static constexpr float DEFAULT_ERROR_RATE = 0.08f;
    // keepToEndless: restart every endless run from its score screen (a --play endless session).
    explicit Autoplay(uint64_t seed = 0, float errorRate = DEFAULT_ERROR_RATE, bool keepToEndless = false);
    Autoplay(uint64_t seed, BotSkill skill, bool keepToEndless = false);
    void BeforeFrame() override;

    float errorRate; // 0..1
    bool keepToEndless;
    std::optional<BotSkill> skill;

    // Seconds from `now` until a platform at x moving at speed (units a second, towards +x when
    // right) first passes `target`, turning back at +-edge: what a player watching the swing
    // expects. Never negative.
    static double SecondsToLineUp(float x, bool right, float speed, float target, float edge);

private:
    float Value(); // uniform in [0, 1)
    double SkillValue(); // uniform in (0, 1), from the skill's own source
    double SkillNormal(); // standard normal, from the skill's own source
    uint64_t state;
    uint64_t skillState;
    // The skill's play of this frame's tap and actions (see the class comment).
    // target: where across the bridge it is aimed (the centre of the one below, or a flying gem).
    void SkillTap(const Game::Constructor& constructor, Platforms::Platform& selected, float runSpeed, float target);
    // Where a player would stack the selected platform: over the one below; in a level whose goal
    // is gems, when a flying gem rides beside it, towards the gem as far as a stack sure for this
    // player allows (at most GEM_REACH of the width below), so that the character steering onto it
    // runs through the gem, and back towards the middle when the line has strayed.
    float AimX(Game::GameHandler& handler, const Platforms::Platform& selected) const;
    static constexpr float GEM_REACH = 0.45f;
    static constexpr float GEM_SAFETY = 3.0f;  // spreads of the player's taps kept inside a normal stack
    static constexpr float GEM_TOUCH = 0.35f;  // how near the line must pass a flying gem
    static constexpr float GEM_CENTRE = 0.5f;  // how far off the middle a gems level's line may stay
    static constexpr double HURRY_MARGIN = 0.25; // seconds of bridge kept in hand
    static constexpr float HURRY_BAND = 0.4f;    // of the width below: "well over it" when hurried
    Engine::Weak<Platforms::Platform> aimed; // the platform the timing error was drawn for
    double aimError = 0;                     // its timing error, seconds
    double aimMoment = -1;                   // the moment the tap is due (host seconds), once known
    double lineUpMoment = -1;                // the moment the platform lines up, as last foreseen
    struct Prompt {
        Engine::Weak<Engine::GameObject> origin;
        CharacterSystem::CharacterAction action{}; // what it asks for
        double seen = 0;      // when it was first seen queued
        double reaction = 0;  // this answer's reaction time
        float z = 0;          // where its origin was last seen (a pooled respawn comes back up)
        bool missed = false;  // let through (a kind not met before, or the rate's error)
        bool answered = false; // its action was started
        float threatZ = 0;     // the near face of its deadly volume, last seen
        double lastSeen = -1;  // when threatZ was taken
        float closing = 0;     // how fast it comes on, units a host second
    };
    std::vector<Prompt> prompts; // the queued obstacles, each from the moment it was queued
    // Notes the queued obstacles seen for the first time (and drops those gone).
    void SeePrompts(const std::vector<Game::ActionData>& actions, bool level);
    uint32_t metKinds = 0;                   // the action kinds met, one bit each
    enum class Intent { Ideal, Normal, Fail, Miss };
    void Tap();
    void AnswerScreens();
    // The scripted tutorial run, played by slides: true when it handled this frame.
    bool AnswerTutorialRun(Game::GameHandler& handler);
    // Whether the swinging platform will be in line (within half the ideal band) when the next
    // frame judges: at the frame's start, or after its swing step.
    static bool InLineNextFrame(const Game::Constructor& constructor, const Platforms::Platform& selected, bool afterSwing);
    float ThreatNear(const Engine::GameObject& origin);
    // The gap a jump crosses (its fall volume), along z; false when the origin has none.
    bool Gap(const Engine::GameObject& origin, float& nearZ, float& farZ);
    // Presses each queued obstacle's action when it is due (see the class comment).
    void AnswerObstacles(Game::GameHandler& handler);
    static constexpr double KICK_LEAD = 0.3;  // seconds before the touch: inside the kick
    static constexpr double GUARD_LEAD = 0.5; // seconds before the touch: well inside the guard
    static constexpr double MIN_GUARD_LEAD = 0.1; // the latest a guard is raised
    static constexpr double GUARD_MARGIN = 0.2;   // seconds a guard must stand past a touch
    double guardEnd = -1; // when the guard raised last drops (host seconds), while it stands
    struct Due {
        Prompt* prompt = nullptr;
        double seconds = 0; // until the obstacle arrives (a jump: until it is due)
        bool jump = false;
        bool gone = false;  // passed, or too late to answer
    };
    std::vector<Due> dueScratch; // kept to avoid allocations
    static constexpr int MENU_LOOK_FRAMES = 30; // frames a screen is looked at before pressing
    bool fingerDown = false;
    int shopLook = 0;
    int messageFrames = 0;
    int slideFrames = 0; // frames the slide hint has been looked at
    Engine::Weak<Platforms::Platform> planned; // the platform the intent was drawn for
    Intent intent = Intent::Ideal;
    std::vector<Engine::Collider*> colliders;        // scratch, kept to avoid allocations
};

} // namespace Pellix::Scenes
