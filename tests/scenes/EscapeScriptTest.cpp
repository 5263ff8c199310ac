// Escape over the main menu's popups, played by an input script through the real executable.
#include "ProcessRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

// Regression: Escape with a popup over the main menu (settings, coins, crystal packs, even the test
// store's card over them) quit the app. The first Escape closes what is on top and the game runs
// on; the one after, on the bare main menu, quits (the script's own quit would come later).
TEST(EscapeScriptTest, EscapeClosesThePopupOverTheMainMenuAndOnlyThenQuits) {
    struct Case {
        const char* name;
        std::string opens; // script lines at 6.0-6.5
        int closes;        // Escapes before the one that quits
    };
    const Case cases[] = {
        {"settings", "at 6.0 click Menu/Header/SettingsButton\n", 1},
        {"exchanger", "at 6.0 click Menu/Header/CoinsButton\n", 1},
        {"crystal packs", "at 6.0 click Menu/Header/CrystalsButton\n", 1},
        {"crystal packs from the exchanger", "at 6.0 click Menu/Header/CoinsButton\nat 6.5 click Menu/ExchangerMenu/BuyCrystalsButton\n", 2},
        {"test store card", "at 6.0 click Menu/Header/CrystalsButton\nat 6.5 click Menu/DonateMenu/Pack0Button\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = TestSupport::FreshTempDir("escape-script");
        std::string script = "at 1.0 click Transfer/PrivacyWindow/ConfirmButton\n"
                             "at 3.0 click Game/UI/PauseButton\n"
                             "at 3.5 click Game/UI/PauseMenu/BackButton\n" + c.opens;
        double at = 7.0;
        for (int i = 0; i <= c.closes; ++i, at += 1.0) script += "at " + std::to_string(at) + " key Escape\n";
        script += "at 20.0 quit\n";
        std::ofstream(dir + "/script.txt") << script;
        const auto result = TestSupport::RunPellix("--headless --stats --profile " + dir + " --script " + dir + "/script.txt");
        ASSERT_EQ(result.status, 0) << result.out;
        const auto stats = nlohmann::json::parse(TestSupport::LastLine(result.out));
        // Quit by the last Escape, at 7 s + closes: not earlier, and not by the script's quit.
        EXPECT_NEAR(stats["host_seconds"].get<double>(), 7.0 + c.closes, 0.05) << script;
    }
}

} // namespace
