/*
 * Checks the game's texts at three levels: small tables written as JSON in the tests, the game's
 * own table set against the configs that refer to it, and the running service root with its device
 * language and saved choice. The lookup tests build a Localizator of their own with a fixed
 * language, while the root tests go through Localizator::Instance(). The device settings are
 * shared by the whole process, so a test that changes them has to put them back or use a fixture
 * that does.
 */
#include "LogCapture.h"
#include "AppTestSupport.h"
#include "app/LocaleString.h"
#include "app/Localizator.h"
#include "platform/core/Log.h"
#include "store/GameStore.h"

#include <fstream>
#include <set>
#include <unordered_set>

using Pellix::Localization::Languages;
using Pellix::Localization::LocaleConfig;
using Pellix::Localization::LocaleString;
using Pellix::Localization::Localizator;

namespace {

// Each document stays for the life of the process, since the returned table may still lead back to
// it. Holding it by unique_ptr keeps its address fixed: when the vector grows, only the pointers
// move. A table that does not fit throws ConfigError out of here.
LocaleConfig Table(const char* json) {
    static std::vector<std::unique_ptr<nlohmann::json>> keep; // ConfigNode views the JSON
    keep.push_back(std::make_unique<nlohmann::json>(nlohmann::json::parse(json)));
    return LocaleConfig::FromConfig(Pellix::Engine::ConfigNode(*keep.back(), "LocaleConfig.json", "$"));
}

} // namespace

TEST(LocalizatorLookupTest, MissingIdsAndTranslationsGiveEmptyTextAndOneErrorLine) {
    TestSupport::LogCapture log;
    // The current language is one the table has no text for, so the lookup without a language at
    // the end has to come back empty.
    Localizator localizator(Table(R"({"localeDictionary": {"two": {"En": "Two", "Rus": "Два"}}})"), Languages::Ukr);
    struct Case {
        std::string id;
        Languages language;
        std::string text;
    };
    // Three ways to miss: a known id without that translation, an unknown id, and an empty id,
    // which is logged with nothing between the quotes.
    const Case cases[] = {
        {"two", Languages::En, "Two"}, {"two", Languages::Rus, "Два"}, {"two", Languages::Ukr, ""},
        {"none", Languages::En, ""},   {"", Languages::En, ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, or an earlier error line would satisfy or spoil the checks of the
        // next one.
        Pellix::Engine::Log::ClearCaptured();
        EXPECT_EQ(localizator.GetText(c.id, c.language), c.text) << c.id;
        const std::string& captured = Pellix::Engine::Log::Captured();
        // An empty expected text also means that an error is expected; a found text must log
        // nothing.
        if (c.text.empty()) {
            EXPECT_NE(captured.find("[Localizator] Can't find '" + c.id + "' key in localization dictionary"), std::string::npos)
                << captured;
            // One newline means one line, so a lookup that reported the same miss twice would
            // fail.
            EXPECT_EQ(std::count(captured.begin(), captured.end(), '\n'), 1) << captured;
        } else {
            EXPECT_TRUE(captured.empty()) << captured;
        }
    }
    EXPECT_EQ(localizator.GetText("two"), "") << "the current language is Ukr";
}

TEST(LocalizatorLookupTest, BadTablesNameTheJsonPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Each case breaks the table one level further down: the root, the dictionary, an entry, a
    // language name, a text. The path has to stop at the broken member.
    const Case cases[] = {
        {R"({})", "$"}, // a missing member is reported at its parent
        {R"({"localeDictionary": []})", "$.localeDictionary"},
        {R"({"localeDictionary": {"a": "text"}})", "$.localeDictionary.a"},
        {R"({"localeDictionary": {"a": {"De": "Text"}}})", "$.localeDictionary.a.De"},
        {R"({"localeDictionary": {"a": {"En": 5}}})", "$.localeDictionary.a.En"},
    };
    for (const Case& c : cases) {
        try {
            Table(c.json);
            // Reached only when the table was accepted. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const Pellix::Engine::ConfigError& e) {
            EXPECT_EQ(e.JsonPath(), c.path) << e.what();
        }
    }
}

// Every text of the game in all three languages, and every id the other tables name exists.
TEST(LocaleConfigTest, TheGameTableIsCompleteAndCoversTheConfigsIds) {
    const LocaleConfig table = LocaleConfig::Load();
    // Keeps the loop below from passing on an empty or nearly empty table.
    ASSERT_GT(table.Dictionary().size(), 100u);
    for (const auto& [id, texts] : table.Dictionary()) {
        for (Languages l : Pellix::Localization::ALL_LANGUAGES) {
            auto it = texts.find(l);
            // An empty translation counts as a missing one.
            ASSERT_TRUE(it != texts.end() && !it->second.empty())
                << id << " has no " << Pellix::Localization::LanguageName(l) << " text";
        }
    }
    Localizator localizator(table, Languages::En);
    const std::pair<const char*, std::array<const char*, 3>> names[] = {
        {"location_forest", {"Forest", "Лес", "Ліс"}},
        {"location_stones", {"Stones", "Камни", "Каміння"}},
        {"location_castle", {"Castle", "Замок", "Замок"}},
    };
    for (const auto& [id, texts] : names) {
        // The index is cast straight to Languages, so each row must list its texts in the order of
        // the enum: En, Rus, Ukr.
        for (int l = 0; l < 3; ++l) EXPECT_EQ(localizator.GetText(id, static_cast<Languages>(l)), texts[static_cast<size_t>(l)]);
    }

    // The name and description fields of these configs hold locale ids, not text to show. A set
    // keeps an id used in several places from being reported more than once.
    std::set<std::string> referenced;
    for (const auto& location : Pellix::Engine::Assets::LoadJson("Configs/LocationConfig")["locations"]) {
        referenced.insert(location["name"].get<std::string>());
    }
    for (const auto& boost : Pellix::Engine::Assets::LoadJson("Configs/BoostsConfig")["boosts"]) {
        referenced.insert(boost["name"].get<std::string>());
        for (const auto& level : boost["levels"]) referenced.insert(level["description"].get<std::string>());
    }
    for (const auto& rune : Pellix::Engine::Assets::LoadJson("Configs/RunesConfig")["runes"]) {
        referenced.insert(rune["name"].get<std::string>());
        referenced.insert(rune["description"].get<std::string>());
    }
    for (const std::string& id : referenced) EXPECT_TRUE(table.Dictionary().count(id)) << "no texts for " << id;
}

TEST(LocaleStringTest, EqualityHashAndAbsentStrings) {
    const LocaleString a("menu_play"), b("menu_play"), c("menu_shop"), none;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(std::hash<LocaleString>{}(a), std::hash<LocaleString>{}(b));
    EXPECT_EQ(std::hash<LocaleString>{}(none), 0u);
    EXPECT_EQ(none.LocaleId(), "");
    const std::optional<LocaleString> absent, otherAbsent, present = a;
    EXPECT_TRUE(absent == otherAbsent);
    EXPECT_FALSE(absent == present);
    // The set needs hash and equality to agree: a and b carry the same id and take one place, c
    // the other, so three strings leave two.
    std::unordered_set<LocaleString> set{a, b, c};
    EXPECT_EQ(set.size(), 2u);
}

TEST(SystemLanguageTest, DeviceLanguagesMapToTheGamesThree) {
    // "de" stands for a language the game does not have and falls back to English.
    const std::pair<const char*, Languages> cases[] = {
        {"uk", Languages::Ukr}, {"ru", Languages::Rus}, {"en", Languages::En}, {"de", Languages::En}};
    for (const auto& [code, language] : cases) {
        Pellix::Engine::Device::Instance().Configure("", code, false);
        EXPECT_EQ(Localizator::GetSystemLanguage(), language) << code;
    }
    // There is no fixture here to reset the shared device, so the test leaves it as AppTest's
    // destructor does.
    Pellix::Engine::Device::Instance().Configure("", "", false);
}

class LocalizatorRootTest : public AppTest {};

TEST_F(LocalizatorRootTest, ANewPlayerOnAUkrainianDeviceGetsUkrainian) {
    // Replaces the fixture's "en" before the test first asks for the Localizator; the device stays
    // offline.
    Pellix::Engine::Device::Instance().Configure(profile.string(), "uk", true);
    EXPECT_EQ(Localizator::Instance().Language(), Languages::Ukr);
    EXPECT_EQ(LocaleString("location_forest").Text(), "Ліс");
    // Naming a language reads that translation whatever the current language is.
    EXPECT_EQ(LocaleString("location_forest").GetText(Languages::En), "Forest");
}

TEST_F(LocalizatorRootTest, ChangingTheLanguageSavesItAndARestartKeepsIt) {
    Pellix::Global::Main::Instance().Store().IsPlayed().SetValue(true); // the privacy notice was accepted
    Localizator::Instance().SetLanguage(Languages::Rus);
    // The store keeps the language as the number of its enum value, so reordering Languages would
    // change what saved profiles mean.
    EXPECT_EQ(Pellix::Global::Main::Instance().Store().Language().Value(), 1);
    EXPECT_EQ(Localizator::Instance().GetText("menu_play"), "Играть");

    // The runtime and its root are replaced while the profile folder stays, so the choice has to
    // come back from what was saved.
    Restart();
    EXPECT_EQ(Localizator::Instance().Language(), Languages::Rus) << "device says en; the saved choice wins";
}

TEST_F(LocalizatorRootTest, LocaleTextShowsItsTranslationOrKeepsItsEditorText) {
    // One text has no locale id and one has no editor text, so each shows where its words come
    // from.
    auto* plain = Make("Plain")->AddComponent<Pellix::Localization::LocaleText>(std::nullopt, "editor text");
    auto* translated = Make("Translated")->AddComponent<Pellix::Localization::LocaleText>(LocaleString("menu_shop"), "");
    Step();
    EXPECT_EQ(plain->Text(), "editor text");
    EXPECT_EQ(translated->Text(), "Shop");
    Localizator::Instance().SetLanguage(Languages::Ukr);
    EXPECT_EQ(translated->Text(), "Shop") << "a language change does not refresh texts by itself";
    translated->UpdateText();
    // With no id there is nothing to look up, and the update must leave the editor text in place,
    // not blank it.
    plain->UpdateText();
    EXPECT_EQ(translated->Text(), "Крамниця");
    EXPECT_EQ(plain->Text(), "editor text");
}
