/*
 * Drives the animator through a small controller written as JSON: states play clips, transitions
 * move between states on parameters or exit times, and clip events call back by name. Tests set
 * parameters, advance time by hand or through engine frames, then read the current state, the
 * parts' transforms and the events recorded by the fixture. A separate loop test runs many frame
 * rates against event counts, and the last test spoils the JSON to check the paths in errors.
 */
#include "platform/anim/Animator.h"

#include "../../EngineFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Pellix::Engine;

namespace {

// A two-part model: "Body" with a child "Head".
const char* kController = R"({
  "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Guard", "type": "bool"},
                 {"name": "Pace", "type": "float", "default": 1}, {"name": "Hits", "type": "int"},
                 {"name": "Reset", "type": "trigger"}],
  "clips": {
    "Idle": {"loop": true, "length": 1.0,
             "tracks": [{"path": "Body", "property": "position", "keys": [[0, 0, 0, 0], [1, 0, 2, 0]]}],
             "events": [{"time": 0.5, "function": "Tick"}]},
    "Kick": {"length": 1.0,
             "tracks": [{"path": "Body/Head", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]},
                        {"path": "Body/Missing", "property": "scale", "keys": [[0, 1, 1, 1]]}],
             "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.9, "function": "End", "always": true},
                        {"time": 1.0, "function": "Done"}]},
    "Guard": {"loop": true, "length": 0.5,
              "tracks": [{"path": "Body", "property": "scale", "keys": [[0, 2, 2, 2]]}]}
  },
  "states": [{"name": "Idle", "clip": "Idle", "speedParameter": "Pace"},
             {"name": "Kick", "clip": "Kick"}, {"name": "Guard", "clip": "Guard"}, {"name": "Empty"}],
  "entry": "Idle",
  "transitions": [
    {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Reset"}], "canTransitionToSelf": true},
    {"from": "Idle", "to": "Kick", "conditions": [{"parameter": "Go"}]},
    {"from": "Kick", "to": "Idle", "exitTime": 1.0},
    {"from": "Idle", "to": "Guard", "conditions": [{"parameter": "Guard"}]},
    {"from": "Guard", "to": "Idle", "conditions": [{"parameter": "Guard", "mode": "ifNot"}]},
    {"from": "Idle", "to": "Empty", "conditions": [{"parameter": "Hits", "mode": "greater", "threshold": 2}]}
  ]})";

// Builds a model whose parts match the controller's track paths and records the events of its
// clips by name, in the order they fire.
class AnimatorTest : public EngineTest {
protected:
    // The members json and calls are already constructed when this body runs, so the controller
    // can be read from one and the handlers can write to the other.
    AnimatorTest() {
        controller = AnimatorController::FromConfig("Test", ConfigNode(json, "Animations/Test.json", "$"));
        model = Make("Model");
        // The parent links make the track paths: Head under Body under Model is reached as
        // "Body/Head", relative to the object that holds the animator.
        body = Make("Body", &model->GetTransform());
        head = Make("Head", &body->GetTransform());
        animator = model->AddComponent<Animator>(controller);
        for (const char* name : {"Tick", "Hit", "End", "Done"}) {
            connections.push_back(animator->OnAnimationEvent(name).Subscribe([this, name] { calls.push_back(name); }));
        }
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls) n += c == name ? 1 : 0;
        return n;
    }

    // Kept as a member so that a test can copy it, change one entry and build a variant of the
    // controller.
    nlohmann::json json = nlohmann::json::parse(kController);
    std::shared_ptr<const AnimatorController> controller;
    GameObject* model;
    GameObject* body;
    GameObject* head;
    Animator* animator;
    std::vector<Connection> connections;
    std::vector<std::string> calls;
};

} // namespace

// Between two keys the value is linear: Idle moves Body from y 0 to 2 in one second, so 0.25 s
// gives 0.5.
TEST_F(AnimatorTest, SamplesTracksOntoPartsByPathAndSkipsMissingParts) {
    animator->Advance(0.25f);
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.5f, 1e-5f);
    // Looping: 1.25 s wraps to 0.25.
    animator->Advance(1.0f);
    EXPECT_NEAR(body->GetTransform().LocalPosition().y, 0.5f, 1e-5f);

    // The trigger is taken at the start of the next step and the whole 0.5 s goes to Kick, halfway
    // from 0 to 90 degrees, hence 45. Kick also has a track for "Body/Missing", which no part
    // matches; it must not disturb the others.
    animator->SetTrigger("Go");
    animator->Advance(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Kick");
    EXPECT_NEAR(head->GetTransform().LocalEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatUsesThem) {
    animator->SetTrigger("Go");
    EXPECT_TRUE(animator->IsTriggerSet("Go"));
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Kick");
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
    // The kick leaves by its exit time, and the spent trigger does not start a second one.
    animator->Advance(1.0f);
    // The state is read only after this further small step, so it doesn't matter which of the two
    // steps takes the exit at the clip's end.
    animator->Advance(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // A trigger no transition from here uses waits: "Go" set while guarding fires after the guard.
    animator->SetBool("Guard", true);
    // Guard can leave only when its bool is false, so "Go" finds no transition to use there and
    // stays set.
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Guard");
    animator->SetTrigger("Go");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Guard");
    animator->SetBool("Guard", false);
    // Two transitions are needed, Guard to Idle and then Idle to Kick, and two steps are given for
    // them.
    animator->Advance(0.1f);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Kick");
}

TEST_F(AnimatorTest, ConditionModesOnBoolsIntsAndSelfTransitions) {
    // "greater" is strict: with a threshold of 2 the value 2 stays in Idle and 3 leaves it. The
    // target, Empty, is a state without a clip.
    animator->SetInteger("Hits", 2);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetInteger("Hits", 3);
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Empty");
    // An any-state transition that may restart its own state rewinds it.
    animator->SetTrigger("Reset");
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Hits is still 3 from above and would send Idle straight back to Empty at the next step.
    animator->SetInteger("Hits", 0);
    animator->Advance(0.3f);
    animator->SetTrigger("Reset");
    // A step of zero seconds still evaluates transitions, and since it adds no time, a result of 0
    // shows that Idle was rewound from 0.3.
    animator->Advance(0.0f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, EventsFireOncePerCrossingAndOnceAtTheEndOfAClip) {
    // Idle loops every second with "Tick" at 0.5: 2.6 s cross it three times.
    for (int i = 0; i < 26; ++i) animator->Advance(0.1f);
    // The crossings lie at 0.5, 1.5 and 2.5 s.
    EXPECT_EQ(Count("Tick"), 3);
    // Forgets the ticks so far, so that the list starts with the events of Kick.
    calls.clear();
    animator->SetTrigger("Go");
    for (int i = 0; i < 30; ++i) animator->Advance(0.05f);
    // Only the first three calls are compared: the 30 steps make 1.5 s, Kick takes 1.0 s of them,
    // and back in Idle a "Tick" may follow.
    EXPECT_EQ((std::vector<std::string>{"Hit", "End", "Done"}), std::vector<std::string>(calls.begin(), calls.begin() + 3));
    EXPECT_EQ(Count("Done"), 1);
    EXPECT_EQ(Count("Hit"), 1);
}

// Regression: a looping clip's wrap left a float residue that made a segment [0, residue) on
// almost every frame, so an event at 0 (a footstep) fired about every frame instead of once a pass.
// Each event fires once per pass of its time, whatever the frame rate and loop length.
TEST(AnimatorLoopTest, LoopEventsFireOncePerPassAtAnyFrameRate) {
    // The quiet flag is global and is switched off again at the end of the test.
    Pellix::Engine::Log::SetQuiet(true);
    struct Case {
        float length; // seconds
        int fps;
    };
    // Some pairs end a pass right on a frame, where rounding decides the side: 0.5 s at 60 fps is
    // 30 frames. Others wrap between frames: 0.5 s at 7 fps is 3.5 frames.
    const std::vector<Case> cases = {{0.5f, 60}, {0.5f, 144}, {0.5f, 1000}, {0.7f, 60}, {1.0f / 3.0f, 144},
                                     {0.45f, 1000}, {0.5f, 7}, {0.1f, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " s at " + std::to_string(c.fps) + " fps");
        // "Start" at 0 and "End" at the full length meet at the same instant of a loop. Both must
        // fire there, one for the pass that begins and one for the pass that ends.
        nlohmann::json j = {
            {"clips",
             {{"Run",
               {{"loop", true},
                {"length", c.length},
                {"tracks", nlohmann::json::array()},
                {"events", {{{"time", 0.0}, {"function", "Start"}},
                            {{"time", c.length * 0.5}, {"function", "Mid"}},
                            {{"time", c.length}, {"function", "End"}}}}}}}},
            {"states", {{{"name", "Run"}, {"clip", "Run"}}}},
            {"entry", "Run"}};
        // A new runtime for each case. It is declared before the connections, so they are
        // destroyed before it.
        Runtime rt;
        GameObject* model = GameObject::Create("Model");
        auto* animator = model->AddComponent<Animator>(AnimatorController::FromConfig("Loop", ConfigNode(j, "Loop.json", "$")));
        int start = 0, mid = 0, end = 0;
        Connection a = animator->OnAnimationEvent("Start").Subscribe([&] { ++start; });
        Connection b = animator->OnAnimationEvent("Mid").Subscribe([&] { ++mid; });
        Connection e = animator->OnAnimationEvent("End").Subscribe([&] { ++end; });
        // A quarter pass past whole passes, away from every event's time.
        const int passes = static_cast<int>(300.0f / c.length);
        // For 0.5 s at 144 fps there are 600 passes, and 600.25 * 0.5 * 144 = 43218 frames. The
        // extra quarter keeps the last frame clear of the events at 0, half and full length, so
        // rounding can't change the expected counts.
        const int frames = static_cast<int>(std::lround((passes + 0.25) * c.length * c.fps));
        const float dt = 1.0f / static_cast<float>(c.fps);
        for (int f = 0; f < frames; ++f) animator->Advance(dt);
        EXPECT_EQ(start, passes + 1); // each pass begun, the first at the first step
        EXPECT_EQ(mid, passes);
        EXPECT_EQ(end, passes);       // each pass finished
        // The normalized time keeps counting whole passes instead of wrapping to 0, so an error
        // that builds up over the 300 seconds would show here.
        EXPECT_NEAR(animator->NormalizedTime(), passes + 0.25f, dt / c.length + 0.01f); // within a frame
    }
    Pellix::Engine::Log::SetQuiet(false);
}

// Kick is left at about 0.3 s, after "Hit" at 0.25 but before "End" at 0.9 and "Done" at 1.0.
// "End" is marked always, so it is reported on leaving although its time never came; "Done" is
// lost.
TEST_F(AnimatorTest, AlwaysEventsAreReportedWhenTheStateIsCutShort) {
    animator->SetTrigger("Go");
    animator->Advance(0.3f);
    ASSERT_EQ(Count("Hit"), 1);
    animator->SetTrigger("Reset");
    animator->Advance(0.01f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_EQ(Count("End"), 1);  // marked always
    EXPECT_EQ(Count("Done"), 0); // not marked
}

// The handler changes the state while the step is still reporting events. What was left of the old
// step must not go on: "Done" would otherwise fire for a state that is no longer playing. Nothing
// is asserted about "End", which is marked always.
TEST_F(AnimatorTest, AHandlerThatChangesStateDropsTheRestOfTheStep) {
    Connection jump = animator->OnAnimationEvent("Hit").Subscribe([this] { animator->Play("Guard"); });
    animator->SetTrigger("Go");
    animator->Advance(2.0f); // would cross Hit, End and Done
    EXPECT_EQ(animator->CurrentStateName(), "Guard");
    EXPECT_EQ(Count("Hit"), 1);
    EXPECT_EQ(Count("Done"), 0);
}

TEST_F(AnimatorTest, SpeedParameterAndTimeScaleDrivePlayback) {
    // Idle names Pace as its speed parameter, so the value multiplies its playback: at 0 thirty
    // frames move nothing, and at 2 a step of 0.25 s covers half of the one-second clip.
    animator->SetFloat("Pace", 0.0f);
    Step(30);
    EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-6f);
    animator->SetFloat("Pace", 2.0f);
    animator->Advance(0.25f);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    // Step runs engine frames, which follow the time scale, so at 0 the animation holds its place.
    // The scale is global and has to go back to 1 for later tests.
    Time::SetTimeScale(0);
    Step(10);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-5f);
    Time::SetTimeScale(1);
}

// Zero isn't neutral for Pace: it is the speed of Idle, so after this call Idle stands still until
// Pace is set again.
TEST_F(AnimatorTest, ResetAllParametersClearsToZeroNotToDefaults) {
    animator->SetTrigger("Go");
    animator->SetBool("Guard", true);
    animator->SetInteger("Hits", 5);
    animator->ResetAllParameters();
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
    EXPECT_FALSE(animator->GetBool("Guard"));
    EXPECT_EQ(animator->GetInteger("Hits"), 0);
    EXPECT_EQ(animator->GetFloat("Pace"), 0.0f); // its default is 1
    // Unknown names and wrong types are ignored, not fatal.
    animator->SetBool("Go", true);
    // "Go" exists but is a trigger, so SetBool must not set it; "Nope" isn't a parameter at all.
    animator->SetTrigger("Nope");
    EXPECT_FALSE(animator->IsTriggerSet("Go"));
}

TEST_F(AnimatorTest, ReEnablingStartsTheEntryStateAgain) {
    animator->SetTrigger("Go");
    Step(5);
    ASSERT_EQ(animator->CurrentStateName(), "Kick");
    // Switching the object off and on drops the state in progress. No step follows, so the entry
    // state must be current as soon as the object is active again.
    model->SetActive(false);
    model->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(animator->NormalizedTime(), 0.0f, 1e-6f);
}

TEST_F(AnimatorTest, FadeBlendsFromThePreviousPose) {
    nlohmann::json j = json;
    // Index 3 is the transition from Idle to Guard; inserting a transition before it in the
    // controller would put the fade on another one.
    j["transitions"][3]["fade"] = 0.2;
    animator->SetController(AnimatorController::FromConfig("Fade", ConfigNode(j, "Fade.json", "$")));
    animator->Advance(0.01f);
    animator->SetBool("Guard", true);
    animator->Advance(0.1f); // halfway into a 0.2 s fade from scale 1 to 2
    // Idle has no scale track, so the fade starts from the body's own scale of 1: 0.1 s of 0.2 s
    // gives 1 + 0.5 * (2 - 1) = 1.5.
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    // Brings the time since the transition to 0.3 s, past the end of the fade, where the blend
    // must stop at 2 and not run beyond it.
    animator->Advance(0.2f);
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 2.0f, 1e-4f);
}

TEST(AnimatorControllerTest, ErrorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> spoil;
        const char* path;
    };
    // Each case breaks one entry of a valid controller. The paths follow the JSON: in keys[1][0]
    // the first index is the key and the second its time, here -1 after a key at 0.
    const std::vector<Case> cases = {
        {"unknown target state", [](nlohmann::json& j) { j["transitions"][1]["to"] = "Fly"; }, "$.transitions[1].to"},
        {"unknown parameter", [](nlohmann::json& j) { j["transitions"][1]["conditions"][0]["parameter"] = "X"; },
         "$.transitions[1].conditions[0].parameter"},
        {"falling key times", [](nlohmann::json& j) { j["clips"]["Idle"]["tracks"][0]["keys"][1][0] = -1; },
         "$.clips.Idle.tracks[0].keys[1][0]"},
        {"bad property", [](nlohmann::json& j) { j["clips"]["Kick"]["tracks"][0]["property"] = "colour"; },
         "$.clips.Kick.tracks[0].property"},
        {"bool mode on a float", [](nlohmann::json& j) { j["transitions"][5]["conditions"][0]["parameter"] = "Pace";
                                                         // With "mode" erased the condition falls back to a
                                                         // default that a float can't use. No single member
                                                         // is at fault, so the path ends at the condition
                                                         // itself.
                                                         j["transitions"][5]["conditions"][0].erase("mode"); },
         "$.transitions[5].conditions[0]"},
        {"missing clip", [](nlohmann::json& j) { j["states"][0]["clip"] = "Walk"; }, "$.states[0].clip"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so the damage done by one spoil function doesn't reach the
        // next.
        nlohmann::json j = nlohmann::json::parse(kController);
        c.spoil(j);
        try {
            AnimatorController::FromConfig("Test", ConfigNode(j, "Animations/Test.json", "$"));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), "Animations/Test.json") << c.name;
            EXPECT_EQ(e.JsonPath(), c.path) << c.name << ": " << e.what();
        }
    }
}
