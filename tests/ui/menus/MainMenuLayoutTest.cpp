// The main menu's parts keep apart on every phone shape: no card or button lies over the runner's
// picture, the name or another control, and all of them are on the screen.
#include "MenuSceneFixture.h"
#include "UiFit.h"

#include "platform/ui/Canvas.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace UIK = Pellix::Engine::UI;

float OverlapArea(const UIK::Rect& a, const UIK::Rect& b) {
    const float w = std::min(a.XMax(), b.XMax()) - std::max(a.x, b.x);
    const float h = std::min(a.YMax(), b.YMax()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}

class MainMenuLayoutTest : public MenuSceneTest {
protected:
    ~MainMenuLayoutTest() override { Pellix::Engine::Screen::SetSize(540, 960); }
};

TEST_F(MainMenuLayoutTest, NoPartCoversAnotherOrLeavesTheScreen) {
    const std::pair<int, int> sizes[] = {{540, 960}, {720, 1280}, {1080, 2340}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Pellix::Engine::Screen::SetSize(w, h);
        OpenMenu();
        UIK::Canvas::ForceUpdateCanvases();
        Pellix::Engine::GameObject* menu = Find("Menu/MainMenu");
        ASSERT_TRUE(menu);
        std::vector<std::pair<std::string, UIK::Rect>> parts;
        for (Pellix::Engine::Transform* child : menu->GetTransform().Children()) {
            Pellix::Engine::GameObject& part = child->GetGameObject();
            if (part.ActiveInHierarchy()) parts.push_back({part.Name(), UIK::RectOf(part).ScreenBounds()});
        }
        ASSERT_GE(parts.size(), 5u) << "the name, the runner, Play, Shop and About at least";
        for (size_t i = 0; i < parts.size(); ++i) {
            const UIK::Rect& box = parts[i].second;
            EXPECT_TRUE(box.x >= -0.5f && box.XMax() <= w + 0.5f && box.y >= -0.5f && box.YMax() <= h + 0.5f)
                << parts[i].first << " leaves the screen";
            for (size_t j = i + 1; j < parts.size(); ++j) {
                EXPECT_LE(OverlapArea(box, parts[j].second), 0.5f) << parts[i].first << " covers " << parts[j].first;
            }
        }
    }
}

} // namespace
