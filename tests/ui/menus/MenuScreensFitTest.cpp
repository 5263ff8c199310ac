// Every menu screen's words fit their boxes in each language on a 540x960 phone.
#include "UiFit.h"
#include "ui/ScreenWalk.h"

#include "app/Languages.h"
#include "app/Localizator.h"
#include "ui/menus/ShopMenu.h"

#include <string>
#include <vector>

namespace {

using Pellix::Localization::Languages;

class MenuScreensFitTest : public TestSupport::MenuWalkTest {};

// The walk calls the lambda with the roots on show. Their overflowing lines are gathered first, so
// one failure lists them all together.
TEST_F(MenuScreensFitTest, EveryMenuFitsInEveryLanguage) {
    for (const Languages language : Pellix::Localization::ALL_LANGUAGES) {
        WalkMenuScreens(language, [](const std::vector<Pellix::Engine::GameObject*>& shown) {
            std::vector<std::string> overflowing;
            for (Pellix::Engine::GameObject* root : shown) {
                for (const std::string& line : TestSupport::OverflowingTexts(*root)) overflowing.push_back(line);
            }
            EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
        });
    }
    // The language belongs to a singleton that other tests use too, so English is set again at the
    // end.
    Pellix::Localization::Localizator::Instance().SetLanguage(Languages::En);
}

// Every level of every boost, picked on its level row, fits its card in each language: the value
// line ("Level 3 · After a fall: −30% speed") is the longest text the shop's card shows.
TEST_F(MenuScreensFitTest, EveryBoostLevelFitsInEveryLanguage) {
    for (const Languages language : Pellix::Localization::ALL_LANGUAGES) {
        Pellix::Localization::Localizator::Instance().SetLanguage(language);
        Store().Boosts().SetValue({});
        Store().Coins().SetValue(5000);
        Store().Save();
        OpenMenu();
        Settle();
        ASSERT_TRUE(Click("Menu/MainMenu/ShopButton")) << lastError;
        Settle();
        // Fetched anew for each language, because OpenMenu loads the scene again and a pointer
        // from the former scene must not be kept.
        auto* shop = Find("Menu/ShopMenu")->GetComponent<Pellix::UI::Menus::ShopMenu>();
        for (int boost = 0; boost < static_cast<int>(shop->Provider().boostProvider.boostOrder.size()); ++boost) {
            // Read inside the loop, as the count belongs to the boost now on the card. The assert
            // keeps a boost with no levels from passing unchecked.
            const int levels = shop->Data().levelCount;
            ASSERT_GT(levels, 0);
            for (int level = 0; level < levels; ++level) {
                SCOPED_TRACE(std::string(Pellix::Localization::LanguageName(language)) + ": boost " + std::to_string(boost) + " level " +
                             std::to_string(level + 1));
                shop->ShopWindowLevelPick(level);
                Rt().Step();
                // Makes sure the pick took effect; otherwise the text of another level would be
                // measured under this trace.
                ASSERT_EQ(shop->Data().levelShown, level);
                const std::vector<std::string> overflowing = TestSupport::OverflowingTexts(*Find("Menu/ShopMenu"));
                EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
            }
            // One scroll per pass brings on the next boost, and the slide must end before its
            // level count and texts are read.
            shop->ShopWindowScrolling(false);
            Settle();
        }
    }
    Pellix::Localization::Localizator::Instance().SetLanguage(Languages::En);
}

// A button with a price ("Unlock 400", "Upgrade 200") keeps its word clear of the price pill and
// whole on one line in each language.
TEST_F(MenuScreensFitTest, AWordBesideItsPriceKeepsClearOfIt) {
    namespace UIK = Pellix::Engine::UI;
    struct Screen {
        const char* name;
        std::vector<std::string> clicks;
        std::string button;
    };
    // In the second entry the click on BuyButton buys the boost, so the same button then offers
    // the upgrade with its price.
    const std::vector<Screen> screens = {
        {"location on sale", {"Menu/MainMenu/PlayButton", "Menu/LocationMenu/Window/RightArrow"}, "Menu/LocationMenu/PlayButton"},
        {"owned boost", {"Menu/MainMenu/ShopButton", "Menu/ShopMenu/BuyButton"}, "Menu/ShopMenu/BuyButton"},
    };
    for (const Languages language : Pellix::Localization::ALL_LANGUAGES) {
        Pellix::Localization::Localizator::Instance().SetLanguage(language);
        // Takes back the boost bought for the language before, so that the click on BuyButton is a
        // first purchase again.
        Store().Boosts().SetValue({});
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(Pellix::Localization::LanguageName(language)) + ": " + screen.name);
            OpenMenuScreen(screen.clicks);
            // A fatal gtest failure inside a called function returns from that function only, so
            // it has to be asked for here before the widgets are used.
            ASSERT_FALSE(HasFatalFailure());
            UIK::Canvas::ForceUpdateCanvases();
            ASSERT_TRUE(Shown(screen.button + "/Price")) << "the button shows a price";
            const UIK::Text* word = Find(screen.button + "/Label")->GetComponent<UIK::Text>();
            const UIK::Rect box = word->GetRectTransform().ScreenBounds();
            const UIK::Rect pill = UIK::RectOf(*Find(screen.button + "/Price")).ScreenBounds();
            EXPECT_LE(box.XMax(), pill.x + 0.5f) << "the word's box reaches under the price";
            // PreferredWidth is in layout units and the box in screen pixels, so the ratio of the
            // two widths converts one to the other. A box 150 pixels wide with a size of 100 gives
            // 1.5: a word of 90 units takes 135 pixels and fits, one of 102 takes 153 and fails
            // against 151.
            const float scale = box.width / word->GetRectTransform().Size().x;
            EXPECT_LE(word->PreferredWidth() * scale, box.width + 1.0f) << "\"" << word->GetText() << "\" is wider than its room";
        }
    }
    Pellix::Localization::Localizator::Instance().SetLanguage(Languages::En);
}

} // namespace
