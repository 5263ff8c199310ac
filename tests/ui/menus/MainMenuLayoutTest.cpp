// The main menu's parts keep apart on every phone shape: no card or button lies over the runner's
// picture, the name or another control, and all of them are on the screen.
#include "MenuSceneFixture.h"
#include "UiFit.h"

#include "platform/ui/Canvas.h"
#include "store/TutorialPhase.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace UIK = Pellix::Engine::UI;

// Gives the area two boxes share, in square screen pixels, or 0 when they are apart. Spans of x 0
// to 10 and 8 to 20 give w = 2, y 0 to 10 and 5 to 15 give h = 5, so the area is 10. Both sides
// must be tested: boxes apart on both axes have two negative differences, whose product would be
// positive.
float OverlapArea(const UIK::Rect& a, const UIK::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

class MainMenuLayoutTest : public MenuSceneTest {
protected:
    // The size is set through a static call and outlives the test, so it is put back here, which
    // also happens when an ASSERT leaves the body early.
    ~MainMenuLayoutTest() override { Pellix::Engine::Screen::SetSize(540, 960); }
};

// The main menu's shown parts, and in the tutorial its Skip button, with their screen boxes.
std::vector<std::pair<std::string, UIK::Rect>> Parts(Pellix::Engine::GameObject& menu, Pellix::Engine::GameObject* skip) {
    UIK::Canvas::ForceUpdateCanvases();
    std::vector<std::pair<std::string, UIK::Rect>> parts;
    // Direct children only: a label or icon inside a card lies over that card by design and would
    // count as covering it.
    for (Pellix::Engine::Transform* child : menu.GetTransform().Children()) {
        Pellix::Engine::GameObject& part = child->GetGameObject();
        if (part.ActiveInHierarchy()) parts.push_back({part.Name(), UIK::RectOf(part).ScreenBounds()});
    }
    // Skip sits under Menu/Tutorial, not under the main menu, so the loop above can't meet it.
    if (skip && skip->ActiveInHierarchy()) parts.push_back({"the tutorial's Skip", UIK::RectOf(*skip).ScreenBounds()});
    return parts;
}

TEST_F(MainMenuLayoutTest, NoPartCoversAnotherOrLeavesTheScreen) {
    const std::pair<int, int> sizes[] = {{540, 960}, {720, 1280}, {1080, 2340}};
    for (const auto& [w, h] : sizes) {
        for (const bool newcomer : {false, true}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (newcomer ? " in the tutorial" : ""));
            Pellix::Engine::Screen::SetSize(w, h);
            // Must be set before OpenMenu, which would otherwise move the phase to End. The phase
            // itself is written again for each size, because the newcomer pass before it finished
            // at End.
            tutorialOver = !newcomer;
            if (newcomer) {
                Store().TutorPhase().SetValue(Pellix::Tutor::TutorialPhase::GameTutor);
                Store().Save();
            }
            OpenMenu();
            Rt().Step(45);
            Pellix::Engine::GameObject* menu = Find("Menu/MainMenu");
            ASSERT_TRUE(menu);
            Pellix::Engine::GameObject* skip = Find("Menu/Tutorial/SkipButton");
            // A missing button counts as not shown, so the pass without the tutorial accepts both
            // a null and an inactive Skip.
            ASSERT_EQ(skip && skip->ActiveInHierarchy(), newcomer);
            EXPECT_EQ(Find("Menu/MainMenu/DailyCard")->ActiveSelf(), !newcomer) << "Today's bridge waits for the tutorial's end";
            const std::vector<std::pair<std::string, UIK::Rect>> parts = Parts(*menu, skip);
            ASSERT_GE(parts.size(), 5u) << "the name, the runner, Play, Shop and About at least";
            for (size_t i = 0; i < parts.size(); ++i) {
                const UIK::Rect& box = parts[i].second;
                EXPECT_TRUE(box.x >= -0.5f && box.XMax() <= w + 0.5f && box.y >= -0.5f && box.YMax() <= h + 0.5f)
                    << parts[i].first << " leaves the screen";
                for (size_t j = i + 1; j < parts.size(); ++j) {
                    // The limit is an area, not a distance: along a common edge of 100 pixels it
                    // allows an overlap of 0.005 pixel. Starting j at i + 1 checks each pair once.
                    EXPECT_LE(OverlapArea(box, parts[j].second), 0.5f) << parts[i].first << " covers " << parts[j].first;
                }
            }
            if (newcomer) {
                // The tutorial ends on the main menu: the card comes on the next frame.
                Store().TutorPhase().SetValue(Pellix::Tutor::TutorialPhase::End);
                // The scene isn't loaded again, so the card has to appear from the changed phase
                // alone.
                Rt().Step();
                EXPECT_TRUE(Find("Menu/MainMenu/DailyCard")->ActiveInHierarchy());
            }
        }
    }
}

} // namespace
