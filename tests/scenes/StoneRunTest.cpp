// The stone in the real game scene, built by the game's own module: a stone platform joins the
// bridge as the endless generator would add it, the horn and the real danger warning run their
// course, and the stone rolls down the bridge at the character, played by the built-in bot.
#include "EngineFixture.h"

#include "GameModule.h"
#include "character/Character.h"
#include "character/GameSounds.h"
#include "character/Stone.h"
#include "platform/core/Random.h"
#include "platform/host/HostInput.h"
#include "platform/physics/Collider.h"
#include "platforms/PoolManager.h"
#include "platforms/SpecialsPool.h"
#include "platforms/specials/StonePlatform.h"
#include "run/Constructor.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "bot/Autoplay.h"

#include <map>
#include <optional>
#include <string>

namespace {

using namespace Pellix;


// Whether a released stone is close in front of the character (within the bot's reach).
bool StoneInReach(const Game::InputControl& input) {
    for (const Game::ActionData& entry : input.Actions()) {
        const Engine::GameObject* origin = entry.origin.Get();
        if (!origin || !origin->ActiveInHierarchy() || !origin->GetComponent<Specials::Stone>()) continue;
        const float z = origin->GetTransform().Position().z;
        if (z > -1.5f && z < 4.0f) return true;
    }
    return false;
}

class StoneRunTest : public EngineTest {
protected:
    // The character's and obstacles' sounds are heard through a sink: counted here, and the
    // process-wide sound sets (whose draws depend on the tests run before) take nothing from the
    // random source, so the bridge is the same in any test order.
    StoneRunTest() {
        CharacterSystem::GameSounds::SetSink([this](const std::string& name, float) { ++heard[name]; });
    }
    ~StoneRunTest() override {
        Engine::HostInput::SetHooks({}, {});
        CharacterSystem::GameSounds::SetSink({});
    }
    int Plays(const std::string& name) const {
        const auto it = heard.find(name);
        return it == heard.end() ? 0 : it->second;
    }
    std::map<std::string, int> heard;

    // Plays endless Stones with the bot (no sloppy taps, every obstacle answered, unless
    // `answerStones` is false: then the Defend button is never pressed against a stone). Once the
    // bridge moves, a stone platform joins the bridge. Returns how the first run ended, if it did
    // within `seconds`.
    std::optional<Game::DeathType> Play(bool answerStones, float seconds) {
        Engine::Random::Seed(7);
        Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", "endless:Stones"});
        Engine::GameModule module = MakeGameModule();
        module.start(rt, options);
        Engine::HostInput::SetHooks(module.click, [action = module.action, answerStones](std::string_view name, std::string& error) {
            const Game::GameHandler* h = Game::GameHandler::Instance();
            if (!answerStones && name == "Defend" && h && h->InputController() && StoneInReach(*h->InputController())) {
                error = "the player lets the stone come";
                return true; // pressed nothing
            }
            return action(name, error);
        });
        Scenes::Autoplay bot(3, 0.0f);
        std::optional<Game::DeathType> death;
        Engine::Connection ended;
        bool subscribed = false;
        bool spawned = false;
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !death; ++frame) {
            bot.BeforeFrame();
            Step();
            Game::GameHandler* h = Game::GameHandler::Instance();
            if (!h) continue;
            if (!subscribed) ended = h->OnRunEnded.Subscribe([&death](Game::DeathType t, bool) { death = t; });
            subscribed = true;
            if (!spawned && frame > 5 * 60 && h->PlatformConstructor()->SelectedPlatform()) {
                Pooling::SpecialsPool* specials = h->ManagerPool()->PoolSpecial();
                for (size_t k = 0; specials && k < specials->Count() && !stonePlatform; ++k) {
                    Platforms::Platform* p = specials->GetPlatformOfIndex(static_cast<int>(k));
                    stonePlatform = dynamic_cast<Platforms::StonePlatform*>(p);
                    if (!stonePlatform && p) p->ReturnToPool();
                }
                if (!stonePlatform) return std::nullopt;
                h->PlatformConstructor()->SpawnPlatform(stonePlatform.Get(), 0, false, false);
                stone = stonePlatform->CurrentStone();
                spawned = true;
            }
            if (Specials::Stone* s = stone.Get(); s && s->GetGameObject().ActiveSelf()) released = true;
        }
        return death;
    }

    Engine::Weak<Platforms::StonePlatform> stonePlatform;
    Engine::Weak<Specials::Stone> stone;
    bool released = false;
};

// Regression: the stone never took part. Its platform went back to the pool before the warning
// ended (about 4.4 s against 6 s) and the stone was destroyed unreleased: no stone was ever broken
// and none killed.
TEST_F(StoneRunTest, ADefendedStoneBreaks) {
    const int before = Plays("stone_destroy");
    const auto death = Play(true, 25);
    ASSERT_TRUE(stonePlatform.Get() || stone.Get() || released) << "no stone platform in the Stones pool";
    EXPECT_GE(Plays("stone_horn"), 1);
    EXPECT_TRUE(released) << "the warning ended and the stone was let go";
    EXPECT_GT(Plays("stone_destroy"), before) << "the defended stone breaks";
    EXPECT_NE(death, std::optional<Game::DeathType>(Game::DeathType::Stone));
}

TEST_F(StoneRunTest, AnUndefendedStoneKillsWithItsCause) {
    const auto death = Play(false, 25);
    EXPECT_TRUE(released);
    ASSERT_TRUE(death.has_value()) << "the run went on";
    EXPECT_EQ(*death, Game::DeathType::Stone);
}

} // namespace
