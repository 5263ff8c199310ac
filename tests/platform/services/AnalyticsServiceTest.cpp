/*
 * Checks the JSON lines of the analytics service, first as strings from its static line functions,
 * then as text in a file and in the log. Whole lines are compared exactly, which fixes key order,
 * spacing and number form for whoever reads the file. The clock is passed in as a function, so a
 * test chooses the timestamps. A separate test at the end covers the social service and its rule
 * that activation counts only after initialisation.
 */
#include "LogCapture.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/SocialService.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Pellix::Engine;
using Param = AnalyticsService::Param;
namespace fs = std::filesystem;

TEST(AnalyticsServiceTest, LinesHaveTheDocumentedFormat) {
    // The explicit types decide how a value is written: int64_t{17} appears as 17, while a double
    // keeps a fraction, as in 2.0.
    const std::vector<Param> death = {{"type", std::string("WrongStack")}, {"score", int64_t{17}},
                                      {"coins", int64_t{2}}, {"hasLife", int64_t{0}}};
    EXPECT_EQ(AnalyticsService::EventLine(12.5, "game_death_endless", death),
              R"({"t": 12.5, "service": "events", "name": "game_death_endless", "params": {"type": "WrongStack", "score": 17, "coins": 2, "hasLife": 0}})");
    EXPECT_EQ(AnalyticsService::ProgressionStartLine(3.0, "Forest 1"),
              R"({"t": 3.0, "service": "progression", "name": "start", "progression": "Forest 1"})");
    // The two count lists are independent and optional; one given as nullopt, as in the next
    // check, leaves its key out altogether.
    EXPECT_EQ(AnalyticsService::ProgressionEndLine(40.25, "Forest 1", true, AnalyticsService::Counts{{"score", 40}, {"gems", 0}},
                                                   AnalyticsService::Counts{{"stars", 2}}),
              R"({"t": 40.25, "service": "progression", "name": "end", "progression": "Forest 1", "complete": true, "spent": {"score": 40, "gems": 0}, "earned": {"stars": 2}})");
    EXPECT_EQ(AnalyticsService::ProgressionEndLine(41.0, "Forest 2", false, std::nullopt, std::nullopt),
              R"({"t": 41.0, "service": "progression", "name": "end", "progression": "Forest 2", "complete": false})");
}

TEST(AnalyticsServiceTest, ValuesKeepTheirJsonTypes) {
    // Only the end of the line is compared. No parameter list at all omits "params", an empty list
    // writes {}, and an empty slot is skipped. Quotes and newlines are escaped, while non-ASCII
    // bytes pass through unchanged.
    struct Case { std::optional<std::vector<Param>> params; std::string expectedTail; };
    const Case cases[] = {
        {std::nullopt, R"("name": "e"})"},                       // bare event name
        {std::vector<Param>{}, R"("name": "e", "params": {}})"},
        {std::vector<Param>{{"cost", 2.0}, {"crystals", int64_t{100}}}, R"("params": {"cost": 2.0, "crystals": 100}})"},
        {std::vector<Param>{{"cost", 0.99}}, R"("params": {"cost": 0.99}})"},
        {std::vector<Param>{{"big", int64_t{-2147483648LL}}}, R"("params": {"big": -2147483648}})"},
        {std::vector<Param>{{"a", std::monostate{}}, {"b", std::string("x")}}, R"("params": {"b": "x"}})"}, // empty slot
        {std::vector<Param>{{"q", std::string("say \"hi\"\n\xd0\x9b\xd1\x96\xd1\x81")}},
         "\"params\": {\"q\": \"say \\\"hi\\\"\\n\xd0\x9b\xd1\x96\xd1\x81\"}}"},
    };
    for (const Case& c : cases) {
        const std::string line = AnalyticsService::EventLine(1.0, "e", c.params);
        // The size is checked first because the subtraction is unsigned and would wrap around for
        // a line shorter than the expected tail.
        EXPECT_TRUE(line.size() >= c.expectedTail.size() &&
                    line.compare(line.size() - c.expectedTail.size(), c.expectedTail.size(), c.expectedTail) == 0)
            << line;
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    // Doubles stay numbers with a fraction for a reader that types them.
    const auto parsed = nlohmann::json::parse(AnalyticsService::EventLine(1.0, "e", std::vector<Param>{{"cost", 2.0}}));
    // A value written as 2 would be parsed as an integer.
    EXPECT_TRUE(parsed["params"]["cost"].is_number_float());
}

TEST(AnalyticsServiceTest, AppendsLinesToTheProfileFileAndTheLog) {
    // The process id keeps test runs at the same time apart. The folder is removed but not
    // created, so the service has to create it.
    const fs::path dir = fs::temp_directory_path() / ("pellix-analytics-" + std::to_string(getpid()));
    fs::remove_all(dir);
    TestSupport::LogCapture log;
    double now = 0.5;
    {
        // The block ends the service's life, so the file is closed before the next one opens it.
        AnalyticsService service((dir / "analytics.jsonl").string(), [&] { return now; });
        ASSERT_TRUE(service.IsOpen());
        service.LogEvent("inter_show_1", std::nullopt);
    }
    {
        AnalyticsService service((dir / "analytics.jsonl").string(), [&] { return now; }); // a later run appends
        // Changed after construction on purpose: the line must carry 2.0, so the clock is read
        // when an entry is logged.
        now = 2.0;
        service.StartProgression("Forest 3");
    }
    std::ifstream in(dir / "analytics.jsonl");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text, "{\"t\": 0.5, \"service\": \"events\", \"name\": \"inter_show_1\"}\n"
                    "{\"t\": 2.0, \"service\": \"progression\", \"name\": \"start\", \"progression\": \"Forest 3\"}\n");
    EXPECT_NE(Log::Captured().find("[Analytics] {\"t\": 0.5, \"service\": \"events\", \"name\": \"inter_show_1\"}"),
              std::string::npos);

    // The temporary stream is closed at the end of the statement. A plain file where a folder is
    // needed makes opening fail for every user, which removed permissions would not do for root.
    std::ofstream(dir / "blocker") << "x";
    AnalyticsService unwritable((dir / "blocker" / "analytics.jsonl").string());
    EXPECT_FALSE(unwritable.IsOpen());
    unwritable.LogEvent("still_logged", std::nullopt); // no file, no crash, still echoed
    EXPECT_NE(Log::Captured().find("still_logged"), std::string::npos);
    fs::remove_all(dir);
}

TEST(SocialServiceTest, ActivationNeedsInitialisation) {
    Log::SetQuiet(true);
    SocialService social;
    social.ActivateApp();
    EXPECT_EQ(social.Activations(), 0);
    // The count is checked right after Init, so the callback has to run before Init returns. The
    // service must also count as initialised by then, or the activation inside the callback would
    // be ignored like the one above.
    social.Init([&] { social.ActivateApp(); }, nullptr);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_EQ(social.Activations(), 1);
    Log::SetQuiet(false);
}
