/*
 * Checks run recordings first in memory, as text and as JSON, and then through the real
 * executable. The process tests share one pattern: the bot plays into a fresh profile directory,
 * the game leaves its best run there, and a second launch on the same directory replays it. What
 * passes between the launches is that directory, so the order matters: any edit to the kept
 * recording comes first, then the profile snapshot, then the replay, whose result is compared with
 * the snapshot.
 */
#include "ProcessRunner.h"
#include "platform/store/SqlitePrefStore.h"
#include "store/GameStore.h"
#include "store/RunRecording.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Pellix::Store::ReplayRecords;
using Pellix::Store::RunRecording;
using Kind = RunRecording::Kind;

// Gives the fields values that are easy to lose in a text round trip. The refusal cases below
// search for exact pieces of this recording's text, such as the seed, the score and the pause at 5
// s, so changing a value here means changing those pieces too.
RunRecording Sample() {
    RunRecording r;
    r.version = PELLIX_VERSION;
    r.start = RunRecording::Start::Between;
    // The largest 64-bit unsigned value: a reader going through a signed integer or a double could
    // not give it back.
    r.seed = 18446744073709551615ull;
    r.teardown = 42;
    r.idle = 90;
    // Needs more digits than a stream's default six, which would write 0.0133351 and read back as
    // a different float.
    r.physicsPhase = 0.0133350641f;
    r.location = "Castle";
    r.daily = 20270105;
    r.boosts.Set(Pellix::Boosts::BOOST_TYPE::TIME, 2);
    r.runes.Set(Pellix::Runes::RUNE_TYPE::Gate, true);
    r.lessons = "Coins,Jump";
    r.score = 488;
    // Frames become seconds at 60 to the second: 300 is written as "at 5" and 420 as "at 7". Two
    // events share frame 61, so equal times have to be accepted and keep their order.
    r.events = {{0, Kind::Stack, 16667, 0, false},    {1, Kind::Stack, 0, 0, false},       {61, Kind::Action, 0, 3, false},
                {61, Kind::Action, 0, 1, true},       {300, Kind::Pause, 0, 0, true},      {420, Kind::Resume, 0, 0, true},
                {5000, Kind::Resurrect, 0, 0, false}, {5001, Kind::Stack, 999999, 0, false}};
    return r;
}

TEST(RunRecordingTest, TextReadsBackAsTheSameRecording) {
    const RunRecording r = Sample();
    const std::string text = r.ToText();
    EXPECT_EQ(RunRecording::Parse(text), r) << text;
    // Every frame of the run's first minutes reads back as itself.
    RunRecording frames = Sample();
    frames.events.clear();
    // A step of 13 shares no factor with 60, so the frames tried cover each of the 60 positions
    // within a second, including those whose time has no short decimal form, such as 13 / 60 =
    // 0.21666...
    for (uint64_t f = 0; f < 6000; f += 13) frames.events.push_back({f, Kind::Stack, 1, 0, false});
    EXPECT_EQ(RunRecording::Parse(frames.ToText()).events, frames.events);
}

TEST(RunRecordingTest, BadTextsAreRefusedNamingTheLine) {
    const std::string good = Sample().ToText();
    // Swaps the first occurrence of a piece in a fresh copy of the good text, so each case differs
    // from a readable recording in one place. If the piece is gone, the expectation names it and
    // std::string::replace then throws on npos, ending the test.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const size_t at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    // Each message is matched as a part of the exception's text. "at 0.5 pause" goes back in time
    // because the actions before it are at frame 61, just after 1 s; the last case exceeds the
    // size limit whatever the length of the good text.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"empty", "", "not a run recording"},
        {"a script", "at 1 tap 10 10\n", "not a run recording"},
        {"no seed", replace("# seed 18446744073709551615\n", ""), "no seed"},
        {"no score", replace("# score 488\n", ""), "no score"},
        {"bad seed", replace("# seed 18446744073709551615", "# seed -4"), "bad seed"},
        {"unknown command", replace("at 5 pause", "at 5 dance"), "unknown command 'dance'"},
        {"action without a name", replace("action Defend", "action Fly"), "action needs"},
        {"time going back", replace("at 5 pause", "at 0.5 pause"), "the time goes back"},
        {"stack without its moment", replace("stack 16667", "stack"), "stack needs"},
        {"trailing word", replace("at 7 resume frame", "at 7 resume frame now"), "unexpected"},
        {"too long", good + std::string(RunRecording::MAX_BYTES, '#'), "longer than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            RunRecording::Parse(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Another exception type is not caught here and fails the test, so a bad recording has
            // to surface as std::invalid_argument.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(RunRecordingTest, KeptRecordsReadBackAndRefuseWrongTypes) {
    ReplayRecords r;
    r.SetEndless("Forest", "a");
    r.SetEndless("Stones", "b");
    r.SetEndless("Forest", "c"); // a better run replaces the one before
    r.SetDaily(20270105, "d");
    EXPECT_EQ(r.Find("Forest"), "c");
    EXPECT_EQ(r.Find("daily"), "d");
    EXPECT_EQ(r.Find("Castle"), std::nullopt);
    EXPECT_EQ(ReplayRecords::FromJson(r.ToJson()), r);
    // The wrong types sit at different depths: the root, the endless table, one location's text,
    // and a daily entry that holds just a date.
    for (const char* bad : {R"([])", R"({"endless": []})", R"({"endless": {"Forest": 3}})", R"({"daily": {"date": 1}})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ReplayRecords::FromJson(nlohmann::ordered_json::parse(bad)), std::invalid_argument);
    }
}

// Relies on the --stats JSON being the last line of the output; anything printed after it would
// make the parse throw.
nlohmann::json Stats(const std::string& out) { return nlohmann::json::parse(TestSupport::LastLine(out)); }

// The kept recording of a profile, changed by `edit` and saved back.
void EditKept(const std::string& dir, const std::string& location, const std::function<std::string(std::string)>& edit) {
    // Works on the database directly, so call it between launches, when no game process has the
    // profile open. The location must be an endless one, because the edited text goes back through
    // SetEndless. A failed ASSERT leaves this helper but not the test that called it.
    std::unique_ptr<Pellix::Engine::SqlitePrefStore> prefs = Pellix::Engine::SqlitePrefStore::Open(dir + "/prefs.sqlite3");
    ASSERT_TRUE(prefs);
    Pellix::Global::GameStore store(*prefs, 0);
    // Has to stay a reference: the edit below must reach the store's own value for Save to write
    // it.
    ReplayRecords& kept = store.Replays().Value();
    const std::optional<std::string> text = kept.Find(location);
    ASSERT_TRUE(text);
    kept.SetEndless(location, edit(*text));
    ASSERT_TRUE(store.Save());
}

// The bot plays endless runs (several in one scene: the best is often not the first, and may
// have had a resurrection); the location's best is kept as a recording, and watching it reaches
// that very score, the profile untouched. Several seeds of every location and of the daily bridge.
struct KeptBestCase {
    // Becomes part of the test's name, where gtest accepts only letters, digits and underscores,
    // and of the temporary directory's name.
    const char* name;
    const char* play;
    // What follows "replay:" on the command line. It differs from the play option for the daily
    // bridge, which is played by its date and replayed as "daily".
    const char* replay;
    std::vector<int> seeds;
};

// Found by gtest through the argument's type; without it a failing case would be shown as raw
// bytes.
void PrintTo(const KeptBestCase& c, std::ostream* os) { *os << c.name; }

class KeptBestReplayTest : public ::testing::TestWithParam<KeptBestCase> {};

TEST_P(KeptBestReplayTest, KeptBestRunsReplayToTheirScoreAndChangeNothing) {
    using TestSupport::RunPellix;
    const KeptBestCase& c = GetParam();
    for (const int seed : c.seeds) {
        SCOPED_TRACE(std::string(c.play) + " seed " + std::to_string(seed));
        // A directory for each seed, such as replay-Forest1, so the best run of one seed cannot
        // stand in for another's.
        const std::string dir = TestSupport::FreshTempDir(std::string("replay-") + c.name + std::to_string(seed));
        const TestSupport::ProcessResult played =
            RunPellix("--headless --autoplay --seed " + std::to_string(seed) + " --seconds 150 --stats --play " + c.play + " --profile " + dir);
        ASSERT_EQ(played.status, 0) << played.out;
        const int best = Stats(played.out)["bestScore"].get<int>();
        const std::map<std::string, std::string> before = TestSupport::InspectProfile(dir);
        // The profile shows the recording as a JSON string, so its line break appears as a
        // backslash and an n. Matching that too keeps a best of 48 from being found in "# score
        // 488".
        ASSERT_NE(before.at("Replays").find("# score " + std::to_string(best) + "\\n"), std::string::npos) << before.at("Replays");
        // Neither a seed nor the bot is given: what the run needs comes from the recording. The
        // 300 s limit is twice the session that produced it, which leaves the replay time to reach
        // its end.
        const TestSupport::ProcessResult watched =
            RunPellix("--headless --seconds 300 --stats --play replay:" + std::string(c.replay) + " --profile " + dir);
        ASSERT_EQ(watched.status, 0) << watched.out;
        const nlohmann::json replay = Stats(watched.out)["replay"];
        EXPECT_TRUE(replay["finished"].get<bool>()) << replay;
        EXPECT_TRUE(replay["matches"].get<bool>()) << replay;
        EXPECT_EQ(replay["score"].get<int>(), best) << replay;
        EXPECT_EQ(TestSupport::InspectProfile(dir), before);
    }
}

// Castle seed 2's best is its fifth run (the location order, the sound cycles and the order of
// the frame's routines were all left by the runs before it); seed 4's best was resurrected.
INSTANTIATE_TEST_SUITE_P(Locations, KeptBestReplayTest,
                         ::testing::Values(KeptBestCase{"Forest", "endless:Forest", "Forest", {1, 2, 3, 4}},
                                           KeptBestCase{"Stones", "endless:Stones", "Stones", {1, 2, 3, 4}},
                                           KeptBestCase{"Castle", "endless:Castle", "Castle", {1, 2, 3, 4}},
                                           KeptBestCase{"Daily", "daily:2027-01-05", "daily", {1, 2, 3, 4}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A recording of another version is refused before anything plays; one that has come apart from
// the game (its inputs no longer reach its score) plays, says so, and changes nothing.
TEST(RunReplayCommandLineTest, RecordingsThatNoLongerMatchAreSaidToBeSo) {
    using TestSupport::RunPellix;
    const std::string dir = TestSupport::FreshTempDir("replay-mismatch");
    ASSERT_EQ(RunPellix("--headless --autoplay --seed 3 --seconds 60 --play endless:Forest --profile " + dir).status, 0);

    EditKept(dir, "Forest", [](std::string text) {
        const size_t at = text.find("# version ");
        // The replaced length stops before the line break, so the header lines that follow stay on
        // their own lines.
        return text.replace(at, text.find('\n', at) - at, "# version 0.0.1");
    });
    // Taken after the edit, which itself changes the profile, so the comparison below covers the
    // refused launch alone.
    std::map<std::string, std::string> before = TestSupport::InspectProfile(dir);
    const TestSupport::ProcessResult old = RunPellix("--headless --seconds 5 --play replay:Forest --profile " + dir);
    EXPECT_EQ(old.status, 1);
    EXPECT_NE(old.out.find("no longer matches this version"), std::string::npos) << old.out;
    EXPECT_EQ(TestSupport::InspectProfile(dir), before);

    // The version put back and the inputs' times moved a little: the run goes elsewhere.
    EditKept(dir, "Forest", [](std::string text) {
        // With the right version back the recording gets past the version check, and the mismatch
        // has to come from the changed inputs.
        const size_t at = text.find("# version ");
        text.replace(at, text.find('\n', at) - at, std::string("# version ") + PELLIX_VERSION);
        std::string out;
        size_t n = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            out += text[i];
            // The counter advances only on a match, because && stops before it otherwise, so the
            // second, fifth, eighth and so on are changed. For "at 1 stack 16667" the space is
            // already copied, the new command is added, i jumps to the space after the old word
            // and then to the final 7, and the loop goes on with the line break.
            if (text.compare(i, 7, " stack ") == 0 && n++ % 3 == 1) {
                out += "stack 900000";
                i += 6;
                while (i + 1 < text.size() && text[i + 1] != '\n') ++i;
            }
        }
        return out;
    });
    before = TestSupport::InspectProfile(dir);
    const TestSupport::ProcessResult moved = RunPellix("--headless --seconds 120 --stats --play replay:Forest --profile " + dir);
    // Unlike the version refusal, which exits with 1, a replay that drifts from its score still
    // ends normally and reports the mismatch in its output and stats.
    ASSERT_EQ(moved.status, 0) << moved.out;
    const nlohmann::json replay = Stats(moved.out)["replay"];
    EXPECT_FALSE(replay["matches"].get<bool>()) << replay;
    EXPECT_NE(moved.out.find("the recording no longer matches this version"), std::string::npos) << moved.out;
    EXPECT_EQ(TestSupport::InspectProfile(dir), before);
}

} // namespace

namespace {

// Escape (a phone's back) during a replay goes back to the menu at once (it used to pause the
// replay and throw it off its recording): nothing settled, the profile unchanged.
TEST(RunReplayCommandLineTest, EscapeLeavesAReplayForTheMenu) {
    using TestSupport::RunPellix;
    const std::string dir = TestSupport::FreshTempDir("replay-escape");
    ASSERT_EQ(RunPellix("--headless --autoplay --seed 3 --seconds 60 --play endless:Forest --profile " + dir).status, 0);
    const std::map<std::string, std::string> before = TestSupport::InspectProfile(dir);
    const std::string script = dir + "/escape.txt";
    {
        // The inner block closes the stream, which flushes the script to disk before the game is
        // started to read it.
        std::ofstream out(script);
        out << "at 4 key Escape\n";
    }
    // Escape comes at 4 s of 8, which leaves the second half for the menu to load.
    const TestSupport::ProcessResult left = RunPellix("--headless --seconds 8 --stats --script " + script + " --play replay:Forest --profile " + dir);
    ASSERT_EQ(left.status, 0) << left.out;
    EXPECT_NE(left.out.find("[Replay] left before its end"), std::string::npos) << left.out;
    const size_t game = left.out.find("Loaded scene Game");
    ASSERT_NE(game, std::string::npos) << left.out;
    // Searches from the Game scene's line onwards, so a menu loaded before the replay would not
    // count as the return.
    EXPECT_NE(left.out.find("Loaded scene Menu", game), std::string::npos) << left.out;
    const nlohmann::json replay = Stats(left.out)["replay"];
    EXPECT_FALSE(replay["finished"].get<bool>()) << replay;
    EXPECT_EQ(TestSupport::InspectProfile(dir), before);
}

} // namespace
