#include "EngineFixture.h"

#include "platform/ui/Canvas.h"
#include "ui/run/DangerTextUI.h"

#include <vector>

namespace {

using namespace Pellix;

class DangerTextUITest : public EngineTest {
protected:
    DangerTextUITest() {
        Engine::GameObject* o = Make("Danger");
        group = o->AddComponent<Engine::UI::CanvasGroup>();
        group->alpha = 0;
        danger = o->AddComponent<UI::DangerTextUI>();
        danger->group = group;
    }
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }

    Engine::UI::CanvasGroup* group = nullptr;
    UI::DangerTextUI* danger = nullptr;
    std::vector<int> done;
};

// Regression: a second warning while one blinked dropped the first one's callback, so its stone
// was never let go and its Defend stood at the head of the queue for the rest of the run. The
// first warning ends when the second begins; each callback runs exactly once.
TEST_F(DangerTextUITest, ASecondWarningEndsTheFirstAndEachCallbackRunsOnce) {
    danger->ShowText([this] { done.push_back(1); });
    Seconds(2);
    EXPECT_TRUE(danger->Showing());
    EXPECT_TRUE(done.empty());
    danger->ShowText([this] { done.push_back(2); });
    EXPECT_EQ(done, std::vector<int>{1});
    Seconds(5.5f); // the second warning blinks its whole three times anew
    EXPECT_EQ(done, std::vector<int>{1});
    EXPECT_TRUE(danger->Showing());
    Seconds(1);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
    EXPECT_FALSE(danger->Showing());
    EXPECT_EQ(group->alpha, 0.0f);
    Seconds(7);
    EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

TEST_F(DangerTextUITest, AWarningTornDownWithTheRunNeverCallsBack) {
    danger->ShowText([this] { done.push_back(1); });
    Seconds(1);
    danger->Reset();
    EXPECT_EQ(group->alpha, 0.0f);
    Seconds(7);
    EXPECT_TRUE(done.empty());
    EXPECT_FALSE(danger->Showing());
}

} // namespace
