/*
 * Checks a button component that sits beside the engine's own button and turns its presses into an
 * OnClick event, with or without a sound, and a shop arrow that raises the same event but can be
 * locked or hidden. The fixture builds one 200 by 200 button on a canvas, and each test adds the
 * component it needs to that same object. Presses come either straight from Press or from a
 * pointer down and up, with a frame stepped after each.
 */
#include "app/AppTestSupport.h"
#include "app/AudioManager.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "ui/common/BaseButton.h"
#include "ui/common/ShopArrow.h"

using namespace Pellix;
using Engine::UI::Button;

class BaseButtonTest : public AppTest {
protected:
    BaseButtonTest() {
        Engine::GameObject* canvasObject = Make("UI");
        canvasObject->AddComponent<Engine::UI::Canvas>();
        object = Make("Back", &canvasObject->GetTransform());
        object->AddComponent<Engine::UI::RectTransform>()->Place({0.5f, 0.5f}, {200, 200});
        object->AddComponent<Engine::UI::Image>();
        button = object->AddComponent<Button>();
    }
    Global::AudioManager& Audio() { return Global::Main::Instance().Audio(); }

    Engine::GameObject* object = nullptr;
    Button* button = nullptr;
};

TEST_F(BaseButtonTest, WithoutClickAudioItRaisesOnClickSilently) {
    auto* base = object->AddComponent<UI::BaseButton>();
    EXPECT_EQ(base->Button(), button);
    int clicks = 0;
    Engine::Connection c = base->OnClick.Subscribe([&] { ++clicks; });
    const int before = Audio().SoundSource().ActiveOneShots();
    button->Press();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Audio().SoundSource().ActiveOneShots(), before);
}

// The subscriber samples the number of active one-shots while it runs, so {1} shows two things:
// the tap raised exactly one click, and the sound had already started by then. A sound started
// after the event would give {0}.
TEST_F(BaseButtonTest, ClickAudioPlaysBeforeTheSubscribersRun) {
    auto* base = object->AddComponent<UI::BaseButton>(Audio().Library().Clip("ui_click"));
    ASSERT_NE(base->clickAudio, nullptr);
    std::vector<int> soundingAtClick;
    Engine::Connection c = base->OnClick.Subscribe([&] { soundingAtClick.push_back(Audio().SoundSource().ActiveOneShots()); });
    // A real tap: down and up on the button.
    Engine::Input::Reset();
    Engine::Input::PointerDown(0, {270, 480});
    Step();
    Engine::Input::PointerUp(0, {270, 480});
    Step();
    EXPECT_EQ(soundingAtClick, std::vector<int>{1});
    // With no one listening the sound still plays.
    c.Disconnect();
    button->Press();
    // The tap's one-shot is still active here, so the second press brings the count from 1 to 2.
    EXPECT_EQ(Audio().SoundSource().ActiveOneShots(), 2);
}

// The two counters separate the steps: own counts entries into the override, clicks counts the
// event. Both at 1 means the press reaches the override once and the event comes only from the
// base call made there; a second, independent path would give 2 clicks.
TEST_F(BaseButtonTest, OverriddenClickHandlerRunsInsteadOfTheBaseOne) {
    struct Counting final : UI::BaseButton {
        int own = 0;
        void OnButtonCLick() override {
            ++own;
            BaseButton::OnButtonCLick();
        }
    };
    auto* b = object->AddComponent<Counting>();
    int clicks = 0;
    Engine::Connection c = b->OnClick.Subscribe([&] { ++clicks; });
    button->Press();
    EXPECT_EQ(b->own, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, ArrowLockIsShownButIgnoresTapsAndNoneHidesIt) {
    auto* arrow = object->AddComponent<UI::Menus::ShopArrow>();
    int clicks = 0;
    Engine::Connection c = arrow->OnClick.Subscribe([&] { ++clicks; });
    std::string error;
    // Visible comes again after None to show that an arrow which deactivated its object can bring
    // it back.
    struct Case {
        UI::Menus::ArrowShopType type;
        bool shown, clicked;
    } cases[] = {
        {UI::Menus::ArrowShopType::Visible, true, true},
        {UI::Menus::ArrowShopType::Lock, true, false},
        {UI::Menus::ArrowShopType::None, false, false},
        {UI::Menus::ArrowShopType::Visible, true, true},
    };
    for (const Case& k : cases) {
        arrow->SetType(k.type);
        EXPECT_EQ(arrow->Type(), k.type);
        EXPECT_EQ(object->ActiveSelf(), k.shown) << static_cast<int>(k.type);
        // Clicks add up over the cases, so each tap is measured as a difference. In the first case
        // the tap makes 1 and the click by path below makes 2, so the Lock case starts from 2 and
        // must stay there.
        const int before = clicks;
        Engine::Input::PointerDown(0, {270, 480});
        Step();
        Engine::Input::PointerUp(0, {270, 480});
        Step();
        EXPECT_EQ(clicks - before, k.clicked ? 1 : 0) << static_cast<int>(k.type);
        EXPECT_EQ(Engine::UI::ClickWidgetAtPath("UI/Back", error), k.clicked) << static_cast<int>(k.type);
    }
}
