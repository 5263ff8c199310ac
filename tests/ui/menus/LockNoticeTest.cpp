// Locked controls on the real menu scene look locked, and a press on one says why: the control
// shakes, its rule shows on the notice for a moment, and nothing else happens.
#include "MenuSceneFixture.h"
#include "UiFit.h"

#include "app/Localizator.h"
#include "app/SceneTransfer.h"
#include "platform/ui/Canvas.h"
#include "ui/common/LockNotice.h"
#include "ui/common/ShopArrow.h"

#include <string>

namespace {

namespace UIK = Pellix::Engine::UI;

const std::string ENDLESS = "Menu/LocationMenu/Window/CellRegion/Card/EndlessButton";

class LockNoticeTest : public MenuSceneTest {
protected:
    Pellix::UI::LockNotice& Notice() { return *Find("Menu/Notice")->GetComponent<Pellix::UI::LockNotice>(); }
    float X(const std::string& path) { return UIK::RectOf(*Find(path)).AnchoredPosition().x; }
};

// A new player's Forest endless run: grey with a padlock, a press shakes it and says how many stars
// open it, starts nothing; the notice goes by itself and the button is back in its place.
TEST_F(LockNoticeTest, LockedEndlessSaysWhyAndStartsNothing) {
    OpenMenu();
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Settle();
    auto* look = Find(ENDLESS)->GetComponent<Pellix::UI::LockLook>();
    ASSERT_TRUE(look);
    EXPECT_TRUE(look->Locked());
    EXPECT_TRUE(Shown(ENDLESS + "/LockIcon"));
    const float home = X(ENDLESS);

    EXPECT_FALSE(Notice().Shown());
    ASSERT_TRUE(Click(ENDLESS)) << "a locked control still takes the press: " << lastError;
    EXPECT_TRUE(Notice().Shown());
    EXPECT_EQ(Notice().Message(), "Collect 60 stars");
    EXPECT_EQ(Notice().Control(), Find(ENDLESS));
    Rt().Step(4);
    EXPECT_NE(X(ENDLESS), home) << "the button shakes";
    EXPECT_TRUE(Pellix::Global::Main::Instance().Scene().TransferTo().empty()) << "no run starts";
    EXPECT_TRUE(EventsNamed("start_play_endless").empty());
    // The card sits over the button, clear of it.
    UIK::Canvas::ForceUpdateCanvases();
    const UIK::Rect card = UIK::RectOf(*Find("Menu/Notice/Card")).ScreenBounds();
    const UIK::Rect button = UIK::RectOf(*Find(ENDLESS)).ScreenBounds();
    EXPECT_GE(card.y, button.YMax());

    Rt().Step(150);
    EXPECT_FALSE(Notice().Shown()) << "the notice goes by itself";
    EXPECT_EQ(X(ENDLESS), home);

    // Once the stars are there the button looks and works as any other.
    for (int i = 0; i < 20; ++i) Store().Levels().SetLevelStars(3, {"Forest", i});
    Store().Save();
    OpenMenu();
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Settle();
    EXPECT_FALSE(Find(ENDLESS)->GetComponent<Pellix::UI::LockLook>()->Locked());
    EXPECT_FALSE(Shown(ENDLESS + "/LockIcon"));
    ASSERT_TRUE(Click(ENDLESS)) << lastError;
    EXPECT_FALSE(Notice().Shown());
    EXPECT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
}

// Leaving the screen, or the card, while the notice shows puts the shaking button back and hides
// the notice.
TEST_F(LockNoticeTest, LeavingTheScreenEndsTheNoticeWithTheButtonInPlace) {
    OpenMenu();
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Settle();
    const float home = X(ENDLESS);
    ASSERT_TRUE(Click(ENDLESS)) << lastError;
    Rt().Step(3);
    ASSERT_TRUE(Click("Menu/LocationMenu/BackButton")) << lastError;
    Rt().Step();
    EXPECT_FALSE(Notice().Shown());
    EXPECT_EQ(X(ENDLESS), home);

    // Opening the level list on the same screen ends it too: its line spoke of the card.
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    Settle();
    ASSERT_TRUE(Click(ENDLESS)) << lastError;
    ASSERT_TRUE(Notice().Shown());
    ASSERT_TRUE(Click("Menu/LocationMenu/Window/CellRegion/Card/LevelsButton")) << lastError;
    EXPECT_FALSE(Notice().Shown());
    EXPECT_EQ(TextAt("Menu/LocationMenu/Window/LevelsTitle"), "Levels 1–30");
}

// Exchange with nothing chosen looks locked and says what is missing: crystals, or a choice.
TEST_F(LockNoticeTest, ExchangeWithNothingChosenSaysWhy) {
    struct Case {
        int crystals;
        const char* message;
    };
    for (const Case& c : {Case{0, "You have no crystals yet"}, Case{5, "Move the slider to choose"}}) {
        SCOPED_TRACE(c.message);
        Store().Crystals().SetValue(c.crystals);
        Store().Save();
        OpenMenu();
        ASSERT_TRUE(Click("Menu/Header/CoinsButton")) << lastError;
        Rt().Step();
        auto* look = Find("Menu/ExchangerMenu/ExchangeButton")->GetComponent<Pellix::UI::LockLook>();
        ASSERT_TRUE(look);
        EXPECT_TRUE(look->Locked());
        const int coins = Store().Coins().Value();
        ASSERT_TRUE(Click("Menu/ExchangerMenu/ExchangeButton")) << lastError;
        EXPECT_EQ(Notice().Message(), c.message);
        EXPECT_EQ(Store().Coins().Value(), coins);
        if (c.crystals > 0) {
            ASSERT_TRUE(Click("Menu/ExchangerMenu/PlusButton")) << lastError;
            EXPECT_FALSE(look->Locked()) << "one crystal chosen";
        }
    }
}

// The shop's locked arrows draw their arrow faint, the live ones in full.
TEST_F(LockNoticeTest, LockedArrowsLookLocked) {
    OpenMenu();
    ASSERT_TRUE(Click("Menu/MainMenu/ShopButton")) << lastError;
    Rt().Step();
    auto* left = Find("Menu/ShopMenu/LeftArrow")->GetComponent<Pellix::UI::Menus::ShopArrow>();
    auto* right = Find("Menu/ShopMenu/RightArrow")->GetComponent<Pellix::UI::Menus::ShopArrow>();
    ASSERT_EQ(left->Type(), Pellix::UI::Menus::ArrowShopType::Lock);
    ASSERT_EQ(right->Type(), Pellix::UI::Menus::ArrowShopType::Visible);
    EXPECT_LT(left->icon->color.a, 0.6f);
    EXPECT_EQ(right->icon->color.a, 1.0f);
}

// Every notice line fits its card in each language.
TEST_F(LockNoticeTest, NoticeLinesFitInEveryLanguage) {
    for (const Pellix::Localization::Languages language : Pellix::Localization::ALL_LANGUAGES) {
        SCOPED_TRACE(std::string(Pellix::Localization::LanguageName(language)));
        Pellix::Localization::Localizator::Instance().SetLanguage(language);
        OpenMenu();
        for (const char* key : {"exchanger_no_crystals", "exchanger_choose"}) {
            Notice().Show(Pellix::Localization::LocaleString(key).Text(), nullptr);
            Rt().Step();
            for (const std::string& line : TestSupport::OverflowingTexts(*Find("Menu/Notice"))) ADD_FAILURE() << line;
        }
        Notice().Show(Pellix::Localization::FormatText(Pellix::Localization::LocaleString("location_unlock_stars").Text(), {"60"}), nullptr);
        Rt().Step();
        for (const std::string& line : TestSupport::OverflowingTexts(*Find("Menu/Notice"))) ADD_FAILURE() << line;
    }
    Pellix::Localization::Localizator::Instance().SetLanguage(Pellix::Localization::Languages::En);
}

} // namespace
