/*
 * Checks the daily bridge from its rules up to the whole program. A date travels as text such as
 * "2027-01-05" or as the number 20270105; from that number come a seed and a location, a play
 * option stores it in the game store, and the platform generator then lays the same platforms for
 * it at each run. The scene tests share the engine's global random source, so they save and
 * restore its state. The last test starts the game as a separate process and compares the bridge
 * it reports, then looks into the profile it wrote.
 */
#include "ProcessRunner.h"
#include "levels/DailyBridge.h"
#include "store/LocationConfig.h"
#include "platform/core/Random.h"
#include "run/RunSceneFixture.h"
#include "scenes/DevEntry.h"
#include "store/StoreRecords.h"

#include <nlohmann/json.hpp>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Pellix;
using Locations::DailyBridge;

// The same table drives both directions: accepted text must parse to its number, and that number
// must format back to the very same text.
TEST(DailyBridgeTest, DatesAreReadOnlyWhenTheyAreRealCalendarDays) {
    struct Case {
        const char* text;
        std::optional<int> date;
    };
    // The refused rows cover the calendar (2100 is no leap year by the century rule, while 2000 is
    // one), the exact shape, and the earliest year, since the real day 1999-12-31 is refused too.
    // "+027-01-05" has the right length and dashes, so only a check of each digit turns it down; a
    // number parser that takes a sign would let it through.
    const Case cases[] = {
        {"2027-01-05", 20270105}, {"2028-02-29", 20280229}, {"2000-02-29", 20000229}, {"2027-12-31", 20271231},
        {"2027-02-29", std::nullopt}, {"2100-02-29", std::nullopt}, {"2027-04-31", std::nullopt},
        {"2027-13-01", std::nullopt}, {"2027-00-10", std::nullopt}, {"2027-01-00", std::nullopt},
        {"2027-1-05", std::nullopt},  {"27-01-05", std::nullopt},   {"2027/01/05", std::nullopt},
        {"1999-12-31", std::nullopt}, {"", std::nullopt},           {"2027-01-05x", std::nullopt},
        {"+027-01-05", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DailyBridge::ParseDate(c.text), c.date);
        if (c.date) {
            EXPECT_EQ(DailyBridge::FormatDate(*c.date), c.text);
        }
    }
    // Read once into a local, so that both sides compare the same day even if midnight passes in
    // between.
    const int today = DailyBridge::Today();
    EXPECT_EQ(DailyBridge::ParseDate(DailyBridge::FormatDate(today)), today);
}

// Over a year, every date has its own seed, and the location is a real one (never the tutorial's),
// each of them in turn.
TEST(DailyBridgeTest, EachDateHasItsOwnSeedAndAPlayableLocation) {
    // The shipped locations are used here, so adding a location to the config changes which places
    // the dates must reach.
    const Locations::LocationConfig config = Locations::LocationConfig::LoadConfig();
    std::set<uint64_t> seeds;
    std::set<std::string> places;
    int days = 0;
    // Days stop at 28 so that each month has them and no calendar check is needed: 12 * 28 = 336
    // dates.
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= 28; ++d, ++days) {
            // Year, month and day sit in decimal places: 2027, 1 and 5 give 20270000 + 100 + 5 =
            // 20270105. Numbers built this way sort in date order.
            const int date = 2027 * 10000 + m * 100 + d;
            seeds.insert(DailyBridge::Seed(date));
            const std::string place = DailyBridge::LocationOf(date, config);
            EXPECT_NE(place, "Tutorial");
            // GetLocation throws for an id the config doesn't have, so not throwing proves the
            // place exists.
            EXPECT_NO_THROW(config.GetLocation(place));
            places.insert(place);
            EXPECT_EQ(DailyBridge::LocationOf(date, config), place) << "the same date, the same place";
        }
    }
    // A set drops duplicates, so a single pair of dates sharing a seed would make it smaller than
    // the 336 days counted.
    EXPECT_EQ(seeds.size(), static_cast<size_t>(days));
    // The one location subtracted is "Tutorial", which no date may choose; each of the others has
    // to come up at least once among the 336 dates.
    EXPECT_EQ(places.size(), config.locations.size() - 1);
}

// One store goes through three choices in a row, because each choice has to replace the one before
// it completely.
TEST(DailyBridgeTest, ThePlayOptionChoosesTheDaysBridgeAndAnEndlessRunForgetsIt) {
    Engine::MemoryPrefStore prefs;
    Global::GameStore store(prefs, 0);
    Scenes::ApplyPlayOption("daily:2027-01-05", store);
    ASSERT_TRUE(store.DailyDate().has_value());
    EXPECT_EQ(*store.DailyDate(), 20270105);
    // A daily run counts as an endless one, not as a level, and its location comes from the date
    // rather than from the option's text.
    EXPECT_FALSE(store.IsPlayLevel());
    EXPECT_EQ(store.PlayingLocation(), DailyBridge::LocationOf(20270105, Locations::LocationConfig::LoadConfig()));
    // Without a date the option means today, whereas "daily:" with nothing after the colon is an
    // error, as the list below shows.
    Scenes::ApplyPlayOption("daily", store);
    EXPECT_EQ(store.DailyDate(), DailyBridge::Today());
    Scenes::ApplyPlayOption("endless:Forest", store);
    EXPECT_FALSE(store.DailyDate().has_value()) << "no field of an earlier choice lingers";
    // In turn: a day February doesn't have, text that is no date, a surplus part after a good
    // date, and an empty date.
    for (const char* bad : {"daily:2027-02-30", "daily:tomorrow", "daily:2027-01-05:x", "daily:"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Scenes::ApplyPlayOption(bad, store), std::invalid_argument);
    }
}

TEST(DailyBridgeTest, RecordsKeepTheBestAndTheAttemptsOfTheThirtyLatestDates) {
    Store::DailyRecords r;
    r.Record(20270105, 300);
    r.Record(20270105, 120);
    r.Record(20270104, 50);
    // The second record of the date, 120, is below 300: the best stays 300 while the attempts rise
    // to 2.
    EXPECT_EQ(r.Of(20270105), (Store::DailyRecords::Day{20270105, 300, 2}));
    // Asking for a date without a record gives an empty day that carries the asked date, not an
    // error.
    EXPECT_EQ(r.Of(20270101), (Store::DailyRecords::Day{20270101, 0, 0}));
    // 20270104 was recorded last yet comes first, so the list is ordered by date and not by the
    // time of recording.
    EXPECT_EQ(r.days.front().date, 20270104) << "oldest first";
    // Adds 20270201 to 20270231 to the two January dates, 33 in all. Thirty are kept, so 20270104,
    // 20270105 and 20270201 go and 20270202 becomes the oldest. Record takes these numbers as they
    // come, even past the end of February.
    for (int d = 1; d <= 31; ++d) r.Record(20270200 + d, d);
    ASSERT_EQ(r.days.size(), Store::DailyRecords::KEPT_DAYS);
    EXPECT_EQ(r.days.front().date, 20270202);
    EXPECT_EQ(r.Of(20270105).attempts, 0) << "dropped with the oldest";
    EXPECT_EQ(Store::DailyRecords::FromJson(r.ToJson()), r);
    // A date twice keeps its last record; beyond thirty the oldest go; wrong types are refused.
    const auto twice = nlohmann::ordered_json::parse(
        R"({"days":[{"date":20270105,"best":9,"attempts":1},{"date":20270105,"best":4,"attempts":7}]})");
    EXPECT_EQ(Store::DailyRecords::FromJson(twice).days, (std::vector<Store::DailyRecords::Day>{{20270105, 4, 7}}));
    EXPECT_THROW(Store::DailyRecords::FromJson(nlohmann::ordered_json::parse(R"({"days":{}})")), std::invalid_argument);
    EXPECT_THROW(Store::DailyRecords::FromJson(nlohmann::ordered_json::parse(R"({"days":[{"best":"x"}]})")), std::invalid_argument);
    // A missing "days" member means no records yet, unlike one of the wrong type, which throws.
    EXPECT_EQ(Store::DailyRecords::FromJson(nlohmann::ordered_json::parse("{}")).days.size(), 0u);
}

// Every run of a daily bridge lays the same platforms whatever the player's random source did
// before; an ordinary endless run follows the player's source.
class DailyLayingTest : public RunSceneTest {
protected:
    // Lays count platforms and returns one string for each, so that whole runs compare with a
    // plain ==. A platform of kind 0 with a location change at x 1.25 reads "0L:12500"; x is cut
    // to ten-thousandths.
    std::vector<std::string> Lay(int count) {
        std::vector<std::string> laid;
        auto connection = endless->OnLaid.Subscribe([&](const Game::EndlessGenerator::Laid& l) {
            laid.push_back(std::to_string(static_cast<int>(l.kind)) + (l.locationChange ? "L" : "") + ":" +
                           std::to_string(static_cast<int>(l.x * 10000)));
        });
        for (int i = 0; i < count; ++i) endless->GeneratePlatform();
        return laid;
    }
    // A new run's generator after the player's source moved on to seed.
    std::vector<std::string> RunAfter(uint64_t seed) {
        // The order matters: the global source is seeded and the two infos get the same start
        // values before Reset, so runs differ only by seed and by the choice in the store.
        Engine::Random::Seed(seed);
        endless->specialInfo = {5, 9};
        endless->platformInfo = {6, 8};
        endless->Reset();
        return Lay(30);
    }
    // The random source is global. Its state is saved as the fixture is built and put back by the
    // destructor, so the seeds used here don't leak into other tests.
    Engine::Random::Snapshot saved = Engine::Random::Save();
    ~DailyLayingTest() override { Engine::Random::Restore(saved); }
};

TEST_F(DailyLayingTest, ADailyBridgeIsTheSameAtEveryRunAndAnotherDateIsAnother) {
    store->Boosts().Value().Set(Boosts::BOOST_TYPE::REPAIR, 0); // this player could be offered boosts
    // The date is chosen before Build, so the scene is built with the daily choice already in the
    // store.
    store->ChooseDailyRun("Forest", 20270105);
    Build();
    ASSERT_TRUE(endless->Daily());
    const std::vector<std::string> first = RunAfter(1);
    EXPECT_EQ(RunAfter(2), first);
    EXPECT_EQ(RunAfter(3), first);
    // Comparing snapshots is stricter than comparing platforms: a single number drawn from the
    // player's source during the next five platforms would show.
    const Engine::Random::Snapshot before = Engine::Random::Save();
    Lay(5);
    EXPECT_EQ(Engine::Random::Save(), before) << "the daily bridge draws nothing from the player's source";
    // An entry starts with the number of its kind, so its first character tells the kind as long
    // as those numbers have one digit.
    for (const std::string& l : first) EXPECT_NE(l.substr(0, 1), std::to_string(static_cast<int>(Game::EndlessGenerator::Kind::Boost))) << "no boost platform on a daily bridge";

    // The store is changed without building the scene again; the Reset inside RunAfter is enough
    // for the generator to follow the new choice.
    store->ChooseDailyRun("Forest", 20270106);
    EXPECT_NE(RunAfter(1), first);
    store->ChooseRun("Forest", false);
    const std::vector<std::string> ordinary = RunAfter(1);
    EXPECT_FALSE(endless->Daily());
    EXPECT_NE(RunAfter(2), ordinary);
}

// The command line as a tester runs it: two bot seeds lay the same bridge of one date, another
// date another; the day's record is in the profile afterwards.
TEST(DailyBridgeCommandLineTest, TheBridgeHashDependsOnTheDateAloneAndTheDayIsRecorded) {
    using TestSupport::RunPellix;
    // Runs the game without a window for one play option and returns the "bridge" member of the
    // statistics on its last output line. Failures are reported with EXPECT, since a fatal ASSERT
    // can't be used in a lambda that returns a value; the caller gets a null value instead and has
    // to check it.
    auto bridge = [](const std::string& play, int seed, const std::string& profile, const std::string& more = "") {
        const TestSupport::ProcessResult r = RunPellix("--headless --play " + play + " --autoplay --seed " + std::to_string(seed) +
                                                       " --seconds 120 --stats --profile " + profile + more);
        EXPECT_EQ(r.status, 0) << r.out;
        // With the last argument false a parse error yields a discarded value instead of an
        // exception, and is_object is false for it.
        const nlohmann::json stats = nlohmann::json::parse(TestSupport::LastLine(r.out), nullptr, false);
        EXPECT_TRUE(stats.is_object() && stats.contains("bridge")) << r.out;
        return stats.is_object() && stats.contains("bridge") ? stats["bridge"] : nlohmann::json();
    };
    // This directory keeps its name because its profile is inspected below. The other runs get
    // directories of their own, so no run sees the records of another.
    const std::string a = TestSupport::FreshTempDir("daily-a");
    const nlohmann::json one = bridge("daily:2027-01-05", 1, a);
    const nlohmann::json two = bridge("daily:2027-01-05", 2, TestSupport::FreshTempDir("daily-b"));
    const nlohmann::json other = bridge("daily:2027-01-06", 1, TestSupport::FreshTempDir("daily-c"));
    ASSERT_TRUE(one.is_object());
    EXPECT_EQ(one["daily"], "2027-01-05");
    EXPECT_EQ(one["platforms"], Scenes::RunStats::BRIDGE_PLATFORMS);
    // Compares the whole object, so the date, the platform count and the hash must agree although
    // the bot seeds differ.
    EXPECT_EQ(one, two);
    // A player who never falls plays one run from its first platform: the recorder, bound once the
    // run had begun laying, still counts the bridge from its start.
    EXPECT_EQ(bridge("daily:2027-01-05", 1, TestSupport::FreshTempDir("daily-f"), " --bot-skill perfect"), one);
    // Only the hashes are compared: the whole objects would differ by their dates even if the
    // platforms were the same.
    EXPECT_NE(one["hash"], other["hash"]);
    const std::map<std::string, std::string> profile = TestSupport::InspectProfile(a);
    ASSERT_TRUE(profile.count("Daily")) << "the inspector names the daily records";
    const nlohmann::json daily = nlohmann::json::parse(profile.at("Daily"), nullptr, false);
    ASSERT_TRUE(daily.is_object()) << profile.at("Daily");
    ASSERT_EQ(daily["days"].size(), 1u) << daily;
    EXPECT_EQ(daily["days"][0]["date"], 20270105);
    // A bot that falls may start again within the 120 seconds, so the number of attempts has a
    // lower bound only; the entry for the day stays a single one.
    EXPECT_GE(daily["days"][0]["attempts"], 1);
    EXPECT_GT(daily["days"][0]["best"], 0);
    // Ordinary endless runs lay the bridge of the player's source.
    EXPECT_NE(bridge("endless:Forest", 1, TestSupport::FreshTempDir("daily-d"))["hash"],
              bridge("endless:Forest", 2, TestSupport::FreshTempDir("daily-e"))["hash"]);
}

} // namespace
