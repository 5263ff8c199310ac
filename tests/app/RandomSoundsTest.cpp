/*
 * Checks the picker that hands out clips in shuffled cycles, and the loading of the sound library
 * that supplies its sets. The picker tests build small sets of bare clips and repeat over many
 * fresh pickers, because the order is random and one run would prove little. The library tests
 * load the game's asset and then feed in broken ones, each of which must be refused with the path
 * of the fault. Log settings are global, so the test that changes them puts them back.
 */
#include "app/RandomSounds.h"
#include "app/SoundLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using Pellix::Utils::RandomSounds;

namespace {

// Makes n separate clips named "clip_0" upwards. They have no samples, as the picker tests compare
// only addresses and names.
std::vector<RandomSounds::Clip> MakeClips(int n) {
    std::vector<RandomSounds::Clip> clips;
    for (int i = 0; i < n; ++i) {
        auto clip = std::make_shared<Pellix::Engine::AudioClip>();
        clip->name = "clip_" + std::to_string(i);
        clips.push_back(clip);
    }
    return clips;
}

} // namespace

// Over many sets: each cycle hands out every clip once, and without canRepeat the first clip of
// a cycle is never the last clip of the one before.
TEST(RandomSoundsTest, EveryClipOncePerCycleAndNoRepeatAcrossCycles) {
    // Two clips are the tightest case: once the first cycle gives A B, the next must also start
    // with A, so the order stays fixed. One clip is left out because it cannot avoid repeating.
    for (int n : {2, 3, 4}) {
        for (int set = 1; set <= 200; ++set) {
            RandomSounds sounds(MakeClips(n), false);
            // Lives outside the cycle loop so that the comparison also crosses from one cycle to
            // the next. It starts null, which lets the first pick pass.
            RandomSounds::Clip previous;
            for (int cycle = 0; cycle < 6; ++cycle) {
                // Emptied for each cycle: with n = 3, the picks A B A would leave only two entries
                // and fail the size check.
                std::set<const Pellix::Engine::AudioClip*> seen;
                for (int i = 0; i < n; ++i) {
                    RandomSounds::Clip clip = sounds.GetRandom();
                    ASSERT_TRUE(clip);
                    ASSERT_NE(clip, previous) << "n=" << n << " set=" << set << " cycle=" << cycle;
                    seen.insert(clip.get());
                    previous = clip;
                }
                ASSERT_EQ(seen.size(), static_cast<size_t>(n)) << "a cycle repeated a clip";
            }
        }
    }
}

// With canRepeat a cycle may start with the clip that ended the previous one: the guard is off.
TEST(RandomSoundsTest, CanRepeatAllowsARepeatAtTheCycleSeam) {
    bool repeated = false;
    // Twenty picks from two clips make ten cycles with nine seams. If either order is equally
    // likely, about half the seams repeat, so the loop normally ends with an early picker.
    for (int set = 1; set <= 200 && !repeated; ++set) {
        RandomSounds sounds(MakeClips(2), true);
        RandomSounds::Clip previous;
        for (int i = 0; i < 20; ++i) {
            RandomSounds::Clip clip = sounds.GetRandom();
            if (clip == previous) repeated = true;
            previous = clip;
        }
    }
    EXPECT_TRUE(repeated);
}

// The picks draw from the presentation's source: the game's source is where it was, so a cycle
// left half-way by one run cannot change what the next run lays. The picks still vary.
TEST(RandomSoundsTest, PicksLeaveTheGameRandomSourceAlone) {
    Pellix::Engine::Random::Seed(77);
    const Pellix::Engine::Random::Snapshot before = Pellix::Engine::Random::Save();
    // Holds names rather than addresses: every MakeClips call creates new objects, so addresses
    // would differ even if the same position always came first.
    std::set<std::string> firsts;
    for (int set = 0; set < 40; ++set) {
        RandomSounds sounds(MakeClips(4), false);
        firsts.insert(sounds.GetRandom()->name);
        // With the pick above this makes eight, two full cycles of four, so a reshuffle is covered
        // as well as the first shuffle.
        for (int i = 0; i < 7; ++i) sounds.GetRandom();
    }
    EXPECT_EQ(Pellix::Engine::Random::Save(), before);
    EXPECT_GT(firsts.size(), 1u) << "every set began with the same clip";
}

TEST(RandomSoundsTest, OneClipAndEmptySets) {
    Pellix::Engine::Log::SetQuiet(true);
    RandomSounds single(MakeClips(1), false);
    auto first = single.GetRandom();
    // With a single clip the no-repeat rule has to give way, or there would be nothing to return.
    EXPECT_EQ(single.GetRandom(), first);

    Pellix::Engine::Log::SetCapture(true);
    // Clears older text, so the tag found below can only come from the empty picker.
    Pellix::Engine::Log::ClearCaptured();
    RandomSounds empty;
    EXPECT_EQ(empty.GetRandom(), nullptr);
    EXPECT_NE(Pellix::Engine::Log::Captured().find("[RandomSounds]"), std::string::npos);
    Pellix::Engine::Log::SetCapture(false);
    Pellix::Engine::Log::SetQuiet(false);
}

TEST(SoundLibraryTest, GameAssetHasMusicAndSetsOfTwoOrMore) {
    const Pellix::Global::SoundLibrary library = Pellix::Global::SoundLibrary::Load();
    ASSERT_TRUE(library.Clip(library.MenuMusic()));
    ASSERT_TRUE(library.Clip(library.GameMusic()));
    EXPECT_NE(library.MenuMusic(), library.GameMusic());
    for (const char* set : {"stack", "stack_ideal", "stack_none", "footsteps", "kick", "tick", "swipe"}) {
        ASSERT_TRUE(library.HasSet(set)) << set;
        Pellix::Utils::RandomSounds sounds = library.Set(set);
        // With fewer than two clips, a set could not keep neighbouring picks different.
        EXPECT_GE(sounds.Clips().size(), 2u) << set;
    }
}

TEST(SoundLibraryTest, BadAssetsNameTheJsonPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Each asset breaks one rule: a set with a single clip, a set naming an undeclared clip, music
    // naming an undeclared clip, a clip of zero length, and a negative fade scale. The path points
    // at the closest element, so the unknown "x" in second place is reported as clips[1], while a
    // set that is too short is reported as the whole list.
    const Case cases[] = {
        {R"({"menuMusic": "m", "gameMusic": "g", "clips": {"m": 1, "g": 1}, "sets": {"s": {"clips": ["m"]}}})",
         "$.sets.s.clips"},
        {R"({"menuMusic": "m", "gameMusic": "g", "clips": {"m": 1, "g": 1}, "sets": {"s": {"clips": ["m", "x"]}}})",
         "$.sets.s.clips[1]"},
        {R"({"menuMusic": "m", "gameMusic": "x", "clips": {"m": 1, "g": 1}, "sets": {}})", "$.gameMusic"},
        {R"({"menuMusic": "m", "gameMusic": "g", "clips": {"m": 1, "g": 0}, "sets": {}})", "$.clips.g"},
        {R"({"fadeScale": -1, "menuMusic": "m", "gameMusic": "g", "clips": {"m": 1, "g": 1}, "sets": {}})",
         "$.fadeScale"},
    };
    for (const Case& c : cases) {
        const nlohmann::json json = nlohmann::json::parse(c.json);
        try {
            Pellix::Global::SoundLibrary::FromConfig(Pellix::Engine::ConfigNode(json, "Sounds.json", "$"));
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const Pellix::Engine::ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << e.what();
            EXPECT_EQ(e.File(), "Sounds.json");
        }
    }
}
