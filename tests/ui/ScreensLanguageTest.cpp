// Every screen the game shows, in Russian and in Ukrainian, built by the game's own scene
// builders: no English word on any of them (names and figures aside).
#include "LogCapture.h"
#include "UiLanguage.h"
#include "ui/ScreenWalk.h"

#include "app/Localizator.h"
#include "platform/services/AdOverlay.h"

#include <string>
#include <vector>

namespace {

using namespace Pellix;
using Localization::Languages;

constexpr Languages PLAYERS_LANGUAGES[] = {Languages::Rus, Languages::Ukr};

TEST(EnglishWordsTest, FindsWordsAndLeavesNamesAndFiguresAlone) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    const std::vector<Case> cases = {
        {"Тестовая реклама", {}},
        {"Test advert", {"Test", "advert"}},
        {"x2 +10 100%", {}},
        {"Pellix: ID устройства", {}},
        {"Очки: Score", {"Score"}},
        {"OK", {"OK"}},
        {"a", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(TestSupport::EnglishWords(c.text), c.words) << c.text;
}

// The locale table itself: what any screen takes from it is in the player's language.
TEST(ScreensLanguageTest, EveryEntryOfTheLocaleTableIsInThePlayersLanguage) {
    const Localization::LocaleConfig table = Localization::LocaleConfig::Load();
    ASSERT_GT(table.Dictionary().size(), 100u);
    for (const auto& [id, texts] : table.Dictionary()) {
        for (const Languages language : PLAYERS_LANGUAGES) {
            const auto found = texts.find(language);
            ASSERT_NE(found, texts.end()) << id << " has no " << Localization::LanguageName(language);
            EXPECT_EQ(TestSupport::EnglishWords(found->second), std::vector<std::string>{}) << id << ": " << found->second;
        }
    }
}

class MenuLanguageTest : public TestSupport::MenuWalkTest {};

// The menus, their popups, the test store's card and the menu tutorial's overlay.
TEST_F(MenuLanguageTest, EveryMenuScreenIsInThePlayersLanguage) {
    for (const Languages language : PLAYERS_LANGUAGES) {
        WalkMenuScreens(language, [](const std::vector<Engine::GameObject*>& shown) {
            for (Engine::GameObject* root : shown) {
                for (const std::string& line : TestSupport::TextsWithEnglish(*root)) ADD_FAILURE() << line;
            }
        });
    }
    Localization::Localizator::Instance().SetLanguage(Languages::En);
}

struct RunCase {
    const char* name;
    const char* play;
    Languages language;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunLanguageTest : public TestSupport::RunWalkTest, public ::testing::WithParamInterface<RunCase> {
protected:
    void SetUp() override { StartRun({GetParam().play, GetParam().language}); }
};

// The HUD, the pause menu, every tutorial panel and hint, the warning, the prize window and
// every result screen of a level and of an endless run, the advert card over the run among them.
TEST_P(RunLanguageTest, EveryRunScreenIsInThePlayersLanguage) {
    TestSupport::LogCapture log;
    WalkRunScreens([&](const Shown&) {
        for (const std::string& line : TestSupport::TextsWithEnglish(*ui)) ADD_FAILURE() << line;
        if (Engine::GameObject* advert = rt.PersistentScene().Find("Advert"); advert && Engine::AdOverlay::AnyShowing()) {
            for (const std::string& line : TestSupport::TextsWithEnglish(*advert)) ADD_FAILURE() << line;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Runs, RunLanguageTest,
                         ::testing::Values(RunCase{"RuLevel", "level:Forest:0", Languages::Rus},
                                           RunCase{"UkLevel", "level:Forest:0", Languages::Ukr},
                                           RunCase{"RuEndless", "endless:Forest", Languages::Rus},
                                           RunCase{"UkEndless", "endless:Forest", Languages::Ukr},
                                           RunCase{"RuTutorialRun", "tutorial", Languages::Rus},
                                           RunCase{"UkTutorialRun", "tutorial", Languages::Ukr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
