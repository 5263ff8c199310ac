/*
 * Checks the line LevelNameUI writes into its Text: location name, the word for level and the
 * number, in the language set on the Localizator. Each test builds the component by hand, links
 * the Text, sets the language and then calls UpdateLevelName; the result is read back at once,
 * without stepping a frame.
 */
#include "EngineFixture.h"
#include "LogCapture.h"

#include "app/Localizator.h"
#include "app/Main.h"
#include "platform/ui/Text.h"
#include "ui/run/LevelNameUI.h"

namespace {

using namespace Pellix;

TEST_F(EngineTest, LevelNameReadsLocationNumberAndWordInTheCurrentLanguage) {
    Global::Main::Configure({});
    Engine::GameObject* object = Make("LevelName");
    auto* text = object->AddComponent<Engine::UI::Text>();
    auto* name = object->AddComponent<UI::LevelNameUI>();
    name->levelNameText = text;
    struct Case {
        const char* location;
        // Counted from 0, while the label counts from 1: 8 is shown as 9.
        int level;
        Localization::Languages language;
        const char* shown;
    };
    const Case cases[] = {
        {"Forest", 0, Localization::Languages::En, "Forest · Level 1"},
        {"Forest", 8, Localization::Languages::Rus, "Лес · Уровень 9"},
        {"Stones", 2, Localization::Languages::Ukr, "Каміння · Рівень 3"},
        {"Castle", 29, Localization::Languages::En, "Castle · Level 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Localization::Localizator::Instance().SetLanguage(c.language);
        name->UpdateLevelName({c.location, c.level});
        EXPECT_EQ(text->GetText(), c.shown);
    }
}

TEST_F(EngineTest, LevelNameOfAnUnknownLocationShowsItsIdAndSaysSo) {
    Global::Main::Configure({});
    // Created before UpdateLevelName, because the message looked for below is expected from that
    // call.
    TestSupport::LogCapture log;
    Engine::GameObject* object = Make("LevelName");
    auto* name = object->AddComponent<UI::LevelNameUI>();
    name->levelNameText = object->AddComponent<Engine::UI::Text>();
    Localization::Localizator::Instance().SetLanguage(Localization::Languages::En);
    name->UpdateLevelName({"Nowhere", 1});
    EXPECT_EQ(name->levelNameText->GetText(), "Nowhere · Level 2");
    EXPECT_NE(log.Lines().find("no name for location 'Nowhere'"), std::string::npos) << log.Lines();
}

} // namespace
