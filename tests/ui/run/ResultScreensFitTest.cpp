/*
 * Opens each result screen in every language at several screen sizes and measures whether its
 * texts and buttons fit. The tests set large counters, hide the other screens, show one and pass
 * its path to Check, which lays out the canvases and compares boxes with the screen. Screen size
 * and language are shared state, changed in the loops while the scene stays loaded.
 */
#include "ResultScreensFixture.h"

#include "app/Localizator.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using namespace Pellix;
namespace UIK = Engine::UI;

// What a phone shows of one screen: every text fits its box in every language, every button is a
// thumb's size, and nothing one needs sits under a notch (top 8 %) or at the edges (3 %).
class ResultScreensFitTest : public ResultScreensTest {
protected:
    // The screen size outlives the test object, so it is put back for the tests that follow.
    void TearDown() override { Engine::Screen::SetSize(540, 960); }

    void Check(const std::string& screenPath, const std::string& where) {
        SCOPED_TRACE(where + " " + screenPath);
        // No frame runs between showing a screen and measuring it, so the layout is forced here;
        // otherwise the boxes could still belong to the previous language or size.
        UIK::Canvas::ForceUpdateCanvases();
        GameObject* screen = Find(screenPath);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(screen->ActiveInHierarchy());
        const float w = static_cast<float>(Engine::Screen::Width());
        const float h = static_cast<float>(Engine::Screen::Height());
        std::vector<UIK::Text*> texts;
        screen->GetComponentsInChildren(texts);
        int checked = 0;
        for (UIK::Text* text : texts) {
            if (text->GetText().empty()) continue;
            const UIK::RectTransform& rect = text->GetRectTransform();
            const std::string name = text->GetGameObject().Name() + " '" + text->GetText() + "'";
            // Wrapped text grows downwards and is measured by height, unwrapped text by width. The
            // half unit allows for rounding.
            if (text->Wrap()) {
                EXPECT_LE(text->PreferredHeight(), rect.Size().y + 0.5f) << name << " runs out of its box";
            } else {
                EXPECT_LE(text->PreferredWidth(), rect.Size().x + 0.5f) << name << " is wider than its box";
            }
            const UIK::Rect box = rect.ScreenBounds();
            // Screen y grows upwards. On a 540 by 960 screen a text must end below about 883 and
            // stay between about 16 and 524 across.
            EXPECT_LE(box.YMax(), h * 0.92f + 0.5f) << name << " is under the notch";
            EXPECT_GE(box.x, w * 0.03f - 0.5f) << name << " is at the edge";
            EXPECT_LE(box.XMax(), w * 0.97f + 0.5f) << name << " is at the edge";
            EXPECT_GE(box.y, h * 0.03f - 0.5f) << name << " is at the edge";
            ++checked;
        }
        // Without this a screen with no filled texts would pass unmeasured; at least three are
        // required.
        EXPECT_GT(checked, 2);
        std::vector<UIK::Button*> buttons;
        screen->GetComponentsInChildren(buttons);
        for (UIK::Button* button : buttons) {
            const UIK::RectTransform& rect = UIK::RectOf(button->GetGameObject());
            EXPECT_GE(rect.Size().y, 120.0f) << button->GetGameObject().Name() << " is too small to tap";
            // The button's centre has to lie in the lower half of the screen.
            EXPECT_LE(rect.ScreenBounds().Center().y, h * 0.5f) << button->GetGameObject().Name() << " is out of the thumb's reach";
        }
    }

    void HideAll() {
        // The screens have different types, so the list holds them by their common base.
        for (Engine::Component* s : std::initializer_list<Engine::Component*>{
                 screens.resurrectMenu, screens.scoreMenu, screens.scoreLevelMenu, screens.prizeWindow}) {
            s->GetGameObject().SetActive(false);
        }
    }
};

// Three sizes share the 9:16 shape at different resolutions; 540 by 1170 is the taller one.
const std::pair<int, int> SIZES[] = {{540, 960}, {540, 1170}, {1080, 1920}, {720, 1280}};

TEST_F(ResultScreensFitTest, EndlessScreensFitEveryLanguageAndPhone) {
    Start("endless:Forest", 5000);
    for (int i = 0; i < 10; ++i) handler->RestartResurrect(); // the price reads 1024
    Step();
    // Held again after the restarts, so that the run cannot end by itself during the checks.
    Hold();
    for (Localization::Languages language : Localization::ALL_LANGUAGES) {
        Localization::Localizator::Instance().SetLanguage(language);
        for (auto [w, h] : SIZES) {
            Engine::Screen::SetSize(w, h);
            const std::string where = std::string(Localization::LanguageName(language)) + " " + std::to_string(w) + "x" +
                                      std::to_string(h);
            HideAll();
            SetCounters(123456, 9999);
            screens.resurrectMenu->Show();
            Check("ResurrectMenu", where);
            HideAll();
            // The stored score returns to zero, so each pass opens the score screen from the same
            // state, below the run's 123456.
            Store().Score().SetValue(0);
            screens.scoreMenu->Show();
            Check("ScoreMenu", where);
            HideAll();
            screens.prizeWindow->Show(123456, true);
            Check("PrizeWindow", where);
        }
    }
}

TEST_F(ResultScreensFitTest, LevelScreenFitsEveryLanguageAndPhone) {
    Start("level:Forest:8");
    for (Localization::Languages language : Localization::ALL_LANGUAGES) {
        Localization::Localizator::Instance().SetLanguage(language);
        for (auto [w, h] : SIZES) {
            Engine::Screen::SetSize(w, h);
            const std::string where = std::string(Localization::LanguageName(language)) + " " + std::to_string(w) + "x" +
                                      std::to_string(h);
            for (bool complete : {false, true}) {
                HideAll();
                // A win shown in an earlier pass may have stored stars, and the skip offer needs a
                // level never won. The stars are cleared first, then the level data is read again
                // to match.
                Store().Levels().SetLevelStars(0, {"Forest", 8});
                Store().SetLevelData(Store().Levels().GetLevelData({"Forest", 8}));
                SetCounters(9999, 999, 12);
                screens.scoreLevelMenu->Show(complete); // a defeat shows the skip offer too
                Check("ScoreLevelMenu", where + (complete ? " won" : " lost"));
            }
        }
    }
}

} // namespace
