// The real scenes, built by the game's own module exactly as the executable builds them: their
// components find every reference they need whatever order they start in.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "../app/RecordingAudioDevice.h"

#include "GameModule.h"
#include "character/CharacterAction.h"
#include "character/GameSounds.h"
#include "content/RunContext.h"
#include "scenes/DevEntry.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "content/ComboManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/audio/AudioDevice.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "bridge/Platform.h"
#include "run/Constructor.h"
#include "run/ConstructorAudio.h"
#include "run/GameHandler.h"
#include "run/InputController.h"
#include "run/PlatformSpeedManager.h"

#include <cmath>
#include <set>
#include <vector>
#include <string>

namespace {

using namespace Pellix;

int PlaysOf(const std::string& prefix) {
    int n = 0;
    for (const auto& [name, count] : Engine::AudioPlayCounts::All()) {
        if (name.rfind(prefix, 0) == 0) n += count;
    }
    return n;
}

// Starts the game as the executable does: the module registers the scenes and opens the boot scene,
// and --play (when given) asks for the game scene.
void StartGame(Engine::Runtime& rt, const char* play) {
    Engine::HostOptions options;
    options.headless = true;
    if (play) options.extra.push_back({"play", play});
    MakeGameModule().start(rt, options);
}

size_t MissingReferences(const std::string& log) {
    size_t n = 0;
    for (size_t at = log.find("missing reference"); at != std::string::npos; at = log.find("missing reference", at + 1)) ++n;
    return n;
}

class SceneWiringTest : public EngineTest {
protected:
    // Taps once (finger down this frame, up the next) when the selected platform's sideways offset
    // from its predecessor, as a fraction of the predecessor's width, satisfies wanted.
    // Presses the action of every queued obstacle that has come near, as a player answers them.
    static void AnswerObstacles() {
        Game::GameHandler* h = Game::GameHandler::Instance();
        Game::InputControl* input = h ? h->InputController() : nullptr;
        if (!input || h->GameEnd()) return;
        for (const Game::ActionData& entry : input->Actions()) {
            const Engine::GameObject* origin = entry.origin.Get();
            if (!origin || !origin->ActiveInHierarchy()) continue;
            const float z = origin->GetTransform().Position().z;
            if (z > -0.5f && z < 2.0f) {
                input->MakeAction(entry.action);
                return;
            }
        }
    }
    template <typename Wanted>
    bool TapWhen(Wanted wanted, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            AnswerObstacles();
            Step();
            Game::GameHandler* h = Game::GameHandler::Instance();
            Game::Constructor* c = h ? h->PlatformConstructor() : nullptr;
            Platforms::Platform* s = c ? c->SelectedPlatform() : nullptr;
            // The test taps only: an obstacle it does not answer may end a run, and then it starts
            // the next one as the restart button does.
            if (h && h->GameEnd()) h->RestartLevel();
            if (!s || !s->Prev() || c->PlatformToStack() > 0 || h->GameEnd()) continue;
            // The tap's moment is the coming frame's start: the platform is judged where it is now.
            const float x = s->GetTransform().Position().x;
            const float offset = std::fabs(x - s->Prev()->GetTransform().Position().x) / s->Prev()->Width();
            if (!wanted(offset)) continue;
            const Engine::Vec2 point{Engine::Screen::Width() * 0.5f, Engine::Screen::Height() * 0.35f};
            Engine::Input::PointerDown(0, point);
            Step();
            Engine::Input::PointerUp(0, point);
            return true;
        }
        return false;
    }
};

// The stack sounds and the speed steering were dead in the real scene: they looked up the run
// controller once in their Start, which ran before the controller had created its managers.
TEST_F(SceneWiringTest, RealGameSceneSoundsItsStacksAndSteersTheSpeed) {
    TestSupport::LogCapture log;
    // The bridge's specials come from the random source; the character's and obstacles' sounds
    // go to a sink here, so that the process-wide sound sets (whose draws depend on the tests run
    // before) take nothing from it.
    Engine::Random::Seed(3);
    CharacterSystem::GameSounds::SetSink([](const std::string&, float) {});
    struct SinkReset {
        ~SinkReset() { CharacterSystem::GameSounds::SetSink({}); }
    } sinkReset;
    StartGame(rt, "endless:Forest");
    for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    // The bridge ramps up once the character has stood up.
    for (int i = 0; i < 120; ++i) Step();

    float addictiveMin = 0;
    float addictiveMax = 0;
    // Enough ideal stacks to move the steering, and no more than needed: the bridge's first
    // obstacle comes after five to nine platforms, and this test presses no action.
    for (int n = 0; n < 12 && (n < 4 || (addictiveMin == 0 && addictiveMax == 0)); ++n) {
        ASSERT_TRUE(TapWhen([](float offset) { return offset < 0.05f; }, 600)) << "ideal stack " << n;
        for (int i = 0; i < 20; ++i) {
            AnswerObstacles();
            Step();
            const float a = handler->PlatformSpeed()->AddictiveSpeed;
            addictiveMin = std::min(addictiveMin, a);
            addictiveMax = std::max(addictiveMax, a);
        }
    }
    EXPECT_GT(PlaysOf("stack_ideal"), 0) << "ideal stacks sound when they land";
    EXPECT_TRUE(addictiveMin < 0 || addictiveMax > 0) << "the additive speed never left 0";

    const int failedBefore = PlaysOf("stack_none");
    ASSERT_TRUE(TapWhen([](float offset) { return offset > 0.8f; }, 600));
    Step();
    EXPECT_GT(PlaysOf("stack_none"), failedBefore) << "a failed stack sounds at the tap";
    EXPECT_EQ(MissingReferences(log.Lines()), 0u) << log.Lines();
}

// The ideal-stack chime climbs a step of the major scale with each ideal stack in a row, settles
// on the step of the location's combo cap, and starts low again after any other stack; the chime
// that plays is still the set's next random one.
TEST_F(SceneWiringTest, TheComboChimeRisesOverAStreakAndStartsLowAgain) {
    const Global::MainSettings saved = Global::Main::Settings();
    StartGame(rt, nullptr); // the service root is made later, by the first frame or by --play
    auto device = std::make_shared<TestSupport::RecordingAudioDevice>();
    Global::MainSettings settings = Global::Main::Settings();
    settings.audioDevice = [device] { return device; };
    Global::Main::Configure(settings);
    Scenes::StartDevPlay("endless:Forest"); // what --play does, on a root that plays into `device`
    for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
    Game::GameHandler* handler = Game::GameHandler::Instance();
    ASSERT_NE(handler, nullptr);
    const int cap = Game::ComboManager::ReadMaxCombo(handler->Store());
    ASSERT_GE(cap, 3);
    for (int i = 0; i < 120; ++i) Step();

    // Ideal taps past the cap, a normal one, then ideal ones again.
    auto tap = [&](bool ideal) {
        return TapWhen([ideal](float offset) { return ideal ? offset < 0.02f : offset > 0.3f && offset < 0.5f; }, 600);
    };
    for (int n = 0; n < cap + 2; ++n) ASSERT_TRUE(tap(true)) << n;
    ASSERT_TRUE(tap(false));
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(tap(true)) << n;
    Step(5);

    // Replay the stack sounds in order: each chime's pitch is the scale step of its streak.
    int streak = 0;
    int longest = 0;
    std::vector<float> firstStreak;
    bool reset = false;
    std::set<std::string> variants;
    for (const TestSupport::OneShot& p : device->PlaysOf("stack_")) {
        if (p.clip.rfind("stack_ideal_", 0) != 0) {
            reset = reset || streak > 0;
            streak = 0;
            continue;
        }
        ++streak;
        longest = std::max(longest, streak);
        variants.insert(p.clip);
        EXPECT_FLOAT_EQ(p.pitch, Game::ConstructorAudio::ComboPitch(streak, cap)) << "chime " << streak << " of a streak";
        if (!reset) firstStreak.push_back(p.pitch);
    }
    ASSERT_GE(longest, cap + 1) << "the taps should have made a streak past the cap";
    EXPECT_TRUE(reset) << "a normal stack broke the streak";
    EXPECT_FLOAT_EQ(firstStreak.front(), 1.0f);
    for (int k = 1; k < cap; ++k) EXPECT_GT(firstStreak[static_cast<size_t>(k)], firstStreak[static_cast<size_t>(k - 1)]) << k;
    EXPECT_FLOAT_EQ(firstStreak[static_cast<size_t>(cap)], firstStreak[static_cast<size_t>(cap - 1)]) << "settled at the cap";
    EXPECT_GE(variants.size(), 2u) << "the set's variants take turns";
    Global::Main::Configure(saved);
}

// The pitches of the combo: a major scale, an octave at the eighth step, nothing past the cap.
TEST(ComboPitchTest, ClimbsTheMajorScaleUpToTheCap) {
    const float semitone = std::pow(2.0f, 1.0f / 12.0f);
    struct Case {
        int streak, cap;
        float semitones;
    };
    for (const Case& c : {Case{1, 5, 0}, Case{2, 5, 2}, Case{3, 5, 4}, Case{4, 5, 5}, Case{5, 5, 7}, Case{9, 5, 7},
                          Case{8, 10, 12}, Case{10, 10, 16}, Case{30, 10, 16}, Case{0, 5, 0}, Case{4, 0, 0}}) {
        EXPECT_NEAR(Game::ConstructorAudio::ComboPitch(c.streak, c.cap), std::pow(semitone, c.semitones), 1e-4f)
            << c.streak << " of cap " << c.cap;
    }
}

struct SceneCase {
    const char* name;
    const char* play; // null: the boot scene of a fresh profile (privacy notice)
    bool menu = false; // then asks the scene flow for the menu scene
};

void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }

class RealSceneTest : public EngineTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(RealSceneTest, NoComponentMissesAReference) {
    TestSupport::LogCapture log;
    StartGame(rt, GetParam().play);
    if (GetParam().menu) Global::Main::Instance().Scene().Transfer(Global::SceneName::Menu);
    for (int i = 0; i < 240; ++i) Step();
    if (GetParam().menu) {
        EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), "Menu");
    }
    if (GetParam().play) {
        ASSERT_NE(Game::GameHandler::Instance(), nullptr);
    }
    EXPECT_EQ(MissingReferences(log.Lines()), 0u) << log.Lines();
}

INSTANTIATE_TEST_SUITE_P(Scenes, RealSceneTest,
                         ::testing::Values(SceneCase{"Transfer", nullptr}, SceneCase{"Menu", nullptr, true},
                                           SceneCase{"GameEndless", "endless:Castle"},
                                           SceneCase{"GameLevel", "level:Forest:4"}, SceneCase{"GameTutorial", "tutorial"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A component with no run controller at all says so once, instead of staying silent.
TEST_F(EngineTest, StackSoundsWithoutARunControllerLogOneLine) {
    TestSupport::LogCapture log;
    Make("Constructor")->AddComponent<Game::ConstructorAudio>();
    Step(5);
    EXPECT_EQ(MissingReferences(log.Lines()), 1u) << log.Lines();
    EXPECT_NE(log.Lines().find("[ConstructorAudio]"), std::string::npos);
}

// Regression: the run context (what content and special platforms reach the run through) did
// nothing, silently, when no run controller existed.
TEST_F(EngineTest, RunContextWithoutARunControllerLogsOneLine) {
    TestSupport::LogCapture log;
    Game::IRunContext& run = Game::RunContext::Current();
    run.AddCoins(1);
    run.AddAction(CharacterSystem::CharacterAction::Defend, nullptr);
    EXPECT_FALSE(run.IsPlayLevel());
    EXPECT_EQ(MissingReferences(log.Lines()), 1u) << log.Lines();
    EXPECT_NE(log.Lines().find("[RunContext]"), std::string::npos) << log.Lines();
}

} // namespace
