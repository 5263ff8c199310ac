// The run's vibration as the real executable gives it: headless, the pulses are recorded and
// counted in --stats, one for each ideal stack, each failed stack and each lost run, and none
// at all with the setting off, nor while the player watches a kept run.
#include "ProcessRunner.h"

#include "platform/store/SqlitePrefStore.h"
#include "store/GameStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

// A profile in dir with vibration switched on or off (every other value as a fresh install has it).
void WriteProfile(const std::string& dir, bool vibration) {
    std::unique_ptr<Pellix::Engine::SqlitePrefStore> prefs = Pellix::Engine::SqlitePrefStore::Open(dir + "/prefs.sqlite3");
    ASSERT_TRUE(prefs);
    Pellix::Global::GameStore store(*prefs, 0);
    store.Vibration().SetValue(vibration);
    ASSERT_TRUE(store.Save());
}

} // namespace

TEST(RunHapticsCommandLineTest, PulsesFollowStacksAndLostRunsOnlyWithTheSettingOn) {
    const struct {
        const char* play;
        int seed;
        const char* bot;
    } cases[] = {{"endless:Forest", 3, "--bot-skill new"}, {"endless:Forest", 1, "--bot-errors 0.3"}, {"daily:2027-01-05", 2, "--bot-errors 0.3"}};
    for (const auto& c : cases) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(std::string(c.play) + (on ? " on" : " off"));
            const std::string dir = TestSupport::FreshTempDir(std::string("haptics-") + (on ? "on" : "off"));
            WriteProfile(dir, on);
            const TestSupport::ProcessResult r =
                TestSupport::RunPellix("--headless --profile " + dir + " --play " + c.play + " --autoplay " + c.bot +
                                       " --seed " + std::to_string(c.seed) + " --seconds 90 --stats");
            ASSERT_EQ(r.status, 0) << r.out;
            const nlohmann::json stats = nlohmann::json::parse(TestSupport::LastLine(r.out));
            const int ideal = stats["stacks"]["ideal"], failed = stats["stacks"]["failed"];
            int lost = 0;
            for (const auto& [cause, count] : stats["deaths"].items()) {
                if (cause != "None") lost += count.get<int>();
            }
            ASSERT_GT(ideal, 0) << "the bot stacks ideally now and then";
            ASSERT_GT(lost + failed, 0) << "each case loses a run, so the long pulse is checked too";
            EXPECT_EQ(stats["haptic_pulses"].get<int>(), on ? ideal + failed + lost : 0);
            if (on && std::string(c.play) == "endless:Forest") {
                const TestSupport::ProcessResult watched =
                    TestSupport::RunPellix("--headless --profile " + dir + " --play replay:Forest --seconds 300 --stats");
                ASSERT_EQ(watched.status, 0) << watched.out;
                const nlohmann::json replay = nlohmann::json::parse(TestSupport::LastLine(watched.out));
                EXPECT_TRUE(replay["replay"]["finished"].get<bool>()) << watched.out;
                EXPECT_EQ(replay["haptic_pulses"].get<int>(), 0) << "a replay gives no pulses";
            }
        }
    }
}
