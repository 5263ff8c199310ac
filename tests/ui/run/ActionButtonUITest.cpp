/*
 * Runs an action button against a real input queue and checks which queued action it shows, what a
 * press reports and how its icon scales. The fixture joins one character, one input and one
 * button; the tests then queue actions whose origins stand at chosen z positions and step frames.
 * The head of the queue waits as the next action and becomes the current one once its origin is
 * near, and a press reports the current one. The icon lags behind the current action, so several
 * tests look right after a step and again 30 frames later.
 */
#include "EngineFixture.h"
#include "content/FakeRunContext.h"

#include "run/InputController.h"
#include "ui/run/ActionButtonUI.h"

#include <vector>

namespace {

using namespace Pellix;
using CharacterSystem::CharacterAction;
using UI::ActionButtonUI;

class ActionButtonUITest : public EngineTest {
protected:
    // Input and button must know each other, and the button must have its icon, before the tests
    // queue anything. The closing 30 frames, half a second, give an opening animation time to end,
    // so that each test starts from a button at rest.
    ActionButtonUITest() {
        Engine::GameObject* character = Make("Character");
        run.character = character;
        input = Make("Input")->AddComponent<Game::InputControl>();
        button = Make("ActionButton")->AddComponent<ActionButtonUI>();
        icon = Make("Icon", &button->GetTransform());
        button->actionIcon = icon;
        input->actionButton = button;
        button->Init(*input);
        Step(30);
    }
    // The tests never move the character, so z alone decides whether an origin is near enough.
    Engine::GameObject* Origin(float z) {
        Engine::GameObject* o = Make("Origin");
        o->GetTransform().SetPosition({0, 0, z});
        return o;
    }
    FakeRunContext run;
    Game::InputControl* input = nullptr;
    ActionButtonUI* button = nullptr;
    Engine::GameObject* icon = nullptr;
};

TEST_F(ActionButtonUITest, EmptyQueueShowsNothingAndAPressReportsNone) {
    EXPECT_EQ(button->CurrentActionData().action, CharacterAction::None);
    EXPECT_FALSE(button->IconShown());
    EXPECT_FALSE(icon->ActiveSelf());
    std::vector<CharacterAction> clicks;
    // clicks is declared before sub and so destroyed after it, which keeps the captured reference
    // valid for as long as the subscription lives.
    auto sub = button->OnClick.Subscribe([&](CharacterAction a) { clicks.push_back(a); });
    button->OnPointerDown();
    EXPECT_EQ(clicks, (std::vector<CharacterAction>{CharacterAction::None}));
}

TEST_F(ActionButtonUITest, HeadIsShownFromTheFrameItsOriginIsWithinTheZone) {
    struct Case {
        float z;
        bool shown;
    };
    // The limits are exclusive on both sides: 3.99 and -3.99 count as near, 4.0 and -4.0 do not.
    for (const Case c : {Case{4.0f, false}, Case{3.99f, true}, Case{-3.99f, true}, Case{-4.0f, false}, Case{12, false}}) {
        SCOPED_TRACE(c.z);
        input->Restart(); // empties the queue and restarts the button
        // Time for the icon of the case before to disappear, or a case that expects no icon could
        // see the old one.
        Step(30);
        Engine::GameObject* origin = Origin(c.z);
        input->AddAction(CharacterAction::Jump, origin);
        // The head is known as the next action at once, before a frame has run and even when its
        // origin is too far away to be shown.
        EXPECT_EQ(button->NextActionData().action, CharacterAction::Jump);
        Step();
        EXPECT_EQ(button->CurrentActionData().action, c.shown ? CharacterAction::Jump : CharacterAction::None);
        Step(30);
        EXPECT_EQ(button->IconShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(button->IconSprite(), button->icons[CharacterAction::Jump]);
        }
    }
}

TEST_F(ActionButtonUITest, RemovedHeadClearsAtOnceAndTheNextReturnsWhenNear) {
    Engine::GameObject* near = Origin(2);
    Engine::GameObject* far = Origin(9);
    input->AddAction(CharacterAction::Attack, near);
    input->AddAction(CharacterAction::Defend, far);
    Step(30);
    EXPECT_EQ(button->CurrentActionData().action, CharacterAction::Attack);
    EXPECT_TRUE(button->IconShown());

    input->RemoveAction(); // the obstacle was defeated
    Step();
    EXPECT_EQ(button->CurrentActionData().action, CharacterAction::None);
    EXPECT_TRUE(button->IconShown()); // the old icon until the pop-up's midpoint
    Step(30);
    EXPECT_FALSE(button->IconShown());
    EXPECT_EQ(button->IconScale(), 1.0f);

    // The origin travels with the bridge (or rolls, for a stone) into the zone.
    for (int i = 0; i < 60 && button->CurrentActionData().action == CharacterAction::None; ++i) {
        // From 9 in steps of 0.1 the origin drops below 4 after about 50 moves, so the limit of 60
        // frames is reached only if the button fails to react.
        far->GetTransform().Translate({0, 0, -0.1f});
        Step();
    }
    EXPECT_EQ(button->CurrentActionData().action, CharacterAction::Defend);
    EXPECT_LT(far->GetTransform().Position().z, ActionButtonUI::ACTION_ZONE);
    // One step is 0.1 and the extra 0.01 absorbs rounding; a button reacting a frame late would
    // leave the origin about 0.2 inside and fail here.
    EXPECT_GT(far->GetTransform().Position().z, ActionButtonUI::ACTION_ZONE - 0.11f);
    std::vector<CharacterAction> clicks;
    auto sub = button->OnClick.Subscribe([&](CharacterAction a) { clicks.push_back(a); });
    button->OnPointerDown();
    EXPECT_EQ(clicks, (std::vector<CharacterAction>{CharacterAction::Defend}));
}

TEST_F(ActionButtonUITest, PopUpGrowsToItsPeakAndSwapsTheSpriteHalfway) {
    input->AddAction(CharacterAction::Jump, Origin(1));
    float peak = 1;
    // -1 means not seen yet. The icon is hidden at first, so the first frame that shows it is the
    // frame of the swap.
    int swapFrame = -1;
    for (int frame = 1; frame <= 30; ++frame) {
        Step();
        peak = std::max(peak, button->IconScale());
        if (swapFrame < 0 && button->IconShown()) swapFrame = frame;
    }
    // The scale is sampled once a frame and may step over the exact top, hence the tolerance.
    EXPECT_NEAR(peak, 1 + ActionButtonUI::POPUP_GROWTH, 0.05f);
    EXPECT_NEAR(swapFrame, 12, 1); // 0.2 s at 60 frames a second
    EXPECT_EQ(button->IconScale(), 1.0f);
}

TEST_F(ActionButtonUITest, HighlightStopsThePopUpAndPulsesBetweenOneAndPeak) {
    input->AddAction(CharacterAction::Attack, Origin(1));
    Step(2); // a pop-up is under way, the old (empty) sprite still up
    EXPECT_FALSE(button->IconShown());
    button->HighlightButton();
    EXPECT_TRUE(button->IconShown()); // the current action's sprite at once
    EXPECT_EQ(button->IconSprite(), button->icons[CharacterAction::Attack]);
    // Both start outside the expected range of 1 to 1.4, on the wrong side, so the first sample
    // replaces them.
    float lo = 2, hi = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        lo = std::min(lo, button->IconScale());
        hi = std::max(hi, button->IconScale());
    }
    EXPECT_GE(lo, 1.0f);
    EXPECT_NEAR(lo, 1.0f, 0.02f);
    EXPECT_NEAR(hi, 1.4f, 0.02f);
    button->StopHighlight();
    EXPECT_EQ(button->IconScale(), 1.0f);
    EXPECT_FALSE(button->Highlighted());
}

TEST_F(ActionButtonUITest, DisabledButtonNoLongerFollowsTheQueue) {
    // Disabling comes before queueing: the input still points at the button, yet the new head must
    // not reach it, although its origin is near.
    button->SetEnabled(false);
    input->AddAction(CharacterAction::Jump, Origin(1));
    EXPECT_EQ(button->NextActionData().action, CharacterAction::None);
}

} // namespace
