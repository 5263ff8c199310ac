/*
 * Feeds pointer events and widget paths into the UI and checks what the widgets report back:
 * clicks, scroll offsets, slider and drop-down values, copied text. Boxes are sized in canvas
 * units while pointers move in screen pixels, two units to the pixel, with y growing upwards.
 * Pointer input shows its effect after the Step that follows it, so a test steps before it checks.
 * The last two tests press widgets by their path in the hierarchy and can read the result without
 * a Step.
 */
#include "UITestSupport.h"

#include "platform/core/Scene.h"

using namespace Pellix::Engine;
using namespace Pellix::Engine::UI;

namespace {
// The 200x200-unit button at the canvas centre covers screen (220..320, 430..530).
constexpr Vec2 kCentre{270, 480};
} // namespace

// A click counts on release, and only if press and release both land on the button; the first
// release is 10 px to the right, still inside 220..320. The later blocks each break one condition
// and restore it, so the final tap shows that nothing else stopped the clicks.
TEST_F(UITest, TouchDownAndUpOnAButtonClicksIt) {
    Button* button = ButtonBox("Play", {0.5f, 0.5f}, {200, 200});
    int clicks = 0;
    Connection c = button->OnClick.Subscribe([&] { ++clicks; });

    Input::PointerDown(0, kCentre);
    Step();
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(clicks, 0); // not on the way down
    Input::PointerUp(0, kCentre + Vec2{10, 0});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->Pressed());

    // Released away from the button: no click.
    Input::PointerDown(0, kCentre);
    Step();
    Input::PointerMove(0, {500, 900});
    Step();
    Input::PointerUp(0, {500, 900});
    Step();
    EXPECT_EQ(clicks, 1);

    // Pressed elsewhere and released on the button: no click either.
    Input::PointerDown(0, {500, 900});
    Step();
    Input::PointerUp(0, kCentre);
    Step();
    EXPECT_EQ(clicks, 1);

    // Not interactable, or under a group that switches interaction off: no click.
    button->SetInteractable(false);
    Tap(kCentre);
    button->SetInteractable(true);
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap(kCentre);
    EXPECT_EQ(clicks, 2);
}

// The cover is a later sibling with the same anchor and size, so it lies over the whole button.
// Neither it nor a parent of it is a button, and the tap ends there instead of falling through.
// Once it is a child of the button, the same tap climbs from the graphic to its parent.
TEST_F(UITest, AButtonAboveCatchesTheTapAndAGraphicWithoutButtonSwallowsIt) {
    Button* below = ButtonBox("Below", {0.5f, 0.5f}, {200, 200});
    GameObject* cover = Box("Cover", {0.5f, 0.5f}, {200, 200});
    cover->AddComponent<Image>();
    int clicks = 0;
    Connection c = below->OnClick.Subscribe([&] { ++clicks; });
    Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    // A graphic inside a button passes its taps to the button.
    cover->GetTransform().SetParent(&below->GetTransform(), false);
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, DraggingInAScrollViewScrollsAndCancelsTheClick) {
    // A 400x400 viewport with a 400x1200 column of three 400-unit cells, the first at the top.
    GameObject* view = Box("View", {0.5f, 0.5f}, {400, 400});
    view->AddComponent<Image>(Color::Clear());
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Box("Content", {0.5f, 1}, {400, 1200}, {}, view);
    scroll->content = content->GetComponent<RectTransform>();
    int clicks = 0;
    std::vector<Connection> keep;
    for (int i = 0; i < 3; ++i) {
        // The cells hang at offsets 0, -400 and -800, so with the content at y = 0 the viewport
        // centre lies over the first one. All raise the same counter, so a click on any of them
        // would show.
        Button* cell = ButtonBox(("Cell" + std::to_string(i)).c_str(), {0.5f, 1}, {400, 400}, {0, -400.0f * static_cast<float>(i)}, content);
        keep.push_back(cell->OnClick.Subscribe([&] { ++clicks; }));
    }
    auto& contentRect = *content->GetComponent<RectTransform>();

    // Drag 100 px (200 units) upwards in four moves: the content follows.
    Input::PointerDown(0, kCentre);
    Step();
    for (int k = 1; k <= 4; ++k) {
        Input::PointerMove(0, kCentre + Vec2{0, 25.0f * static_cast<float>(k)});
        Step();
    }
    // 100 px are 200 units at scale 0.5. The content must cover the full distance from the press
    // point, so the travel it takes to recognise a drag is not lost.
    EXPECT_TRUE(scroll->Dragging());
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 200, 0.01f);
    Input::PointerUp(0, kCentre + Vec2{0, 100});
    Step();
    EXPECT_EQ(clicks, 0);

    // It cannot be dragged past its ends.
    scroll->inertia = false;
    // Ten moves of 40 px down ask for 800 units from about 200, far past the top, so the content
    // must end at 0. Inertia is off so that the speed at release cannot carry it on.
    Input::PointerDown(0, kCentre);
    Step();
    for (int k = 1; k <= 10; ++k) {
        Input::PointerMove(0, kCentre - Vec2{0, 40.0f * static_cast<float>(k)});
        Step();
    }
    Input::PointerUp(0, kCentre - Vec2{0, 400});
    Step();
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 0, 0.01f);

    // A tap without moving still clicks the cell under it.
    Tap(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UITest, ScrollViewSnapsToTheNearestChild) {
    GameObject* view = Box("View", {0.5f, 0.5f}, {400, 400});
    view->AddComponent<Image>(Color::Clear());
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->snapToChildren = true;
    scroll->inertia = false;
    GameObject* content = Box("Content", {0.5f, 1}, {400, 1200}, {}, view);
    scroll->content = content->GetComponent<RectTransform>();
    std::vector<GameObject*> cells;
    for (int i = 0; i < 3; ++i) cells.push_back(Box("Cell", {0.5f, 1}, {400, 400}, {0, -400.0f * static_cast<float>(i)}, content));
    auto& contentRect = *content->GetComponent<RectTransform>();

    // Dragged 220 units up, it settles on the second cell (400 units).
    Input::PointerDown(0, kCentre);
    Step();
    Input::PointerMove(0, kCentre + Vec2{0, 110});
    Step();
    Input::PointerUp(0, kCentre + Vec2{0, 110});
    Step(120);
    EXPECT_FALSE(scroll->Snapping());
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 400, 0.5f);

    // SnapTo centres a cell at once, within the bounds.
    scroll->SnapTo(*cells[2]->GetComponent<RectTransform>());
    EXPECT_NEAR(contentRect.AnchoredPosition().y, 800, 0.01f);
}

TEST_F(UITest, SliderFollowsTheFingerWithinItsRange) {
    GameObject* go = Box("Slider", {0.5f, 0.5f}, {400, 80});
    go->AddComponent<Image>();
    auto* slider = go->AddComponent<Slider>();
    GameObject* fill = Box("Fill", {0, 0}, {0, 0}, {}, go);
    fill->GetComponent<RectTransform>()->Stretch();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetWholeNumbers(true);
    slider->SetMaxValue(4);
    // Subscribed after the range is set, so the list checked below holds only what the finger did:
    // 3 on the press, 4 on the drag, nothing more on release.
    std::vector<float> seen;
    Connection c = slider->OnValueChanged.Subscribe([&](float v) { seen.push_back(v); });

    // The slider spans screen x 170..370: a press at 3/4 gives 3.
    Input::PointerDown(0, {320, 480});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 3);
    EXPECT_FLOAT_EQ(fill->GetComponent<RectTransform>()->AnchorMax().x, 0.75f);
    // Dragged beyond the right end: the maximum.
    Input::PointerMove(0, {500, 480});
    Step();
    Input::PointerUp(0, {500, 480});
    Step();
    EXPECT_FLOAT_EQ(slider->Value(), 4);
    EXPECT_EQ(seen, (std::vector<float>{3, 4}));
    // A lower maximum pulls the value in; a disabled slider ignores the finger.
    slider->SetMaxValue(2);
    EXPECT_FLOAT_EQ(slider->Value(), 2);
    slider->SetInteractable(false);
    // The press is at the slider's left end, which stands for 0, so a value still at 2 means it
    // was not taken.
    Tap({170, 480});
    EXPECT_FLOAT_EQ(slider->Value(), 2);
}

TEST_F(UITest, DropdownOpensAListAndSelectsARow) {
    GameObject* go = Box("Language", {0.5f, 0.5f}, {400, 100});
    go->AddComponent<Image>();
    auto* drop = go->AddComponent<Dropdown>();
    GameObject* caption = Box("Caption", {0, 0}, {0, 0}, {}, go);
    caption->GetComponent<RectTransform>()->Stretch();
    drop->captionText = caption->AddComponent<Text>();
    drop->SetOptions({"English", "Русский", "Українська"});
    EXPECT_EQ(drop->Value(), 0);
    EXPECT_EQ(drop->captionText->GetText(), "English");
    std::vector<int> seen;
    Connection c = drop->OnValueChanged.Subscribe([&](int v) { seen.push_back(v); });

    Tap({270, 480});
    ASSERT_TRUE(drop->IsExpanded());
    // Rows hang below the drop-down, each as tall: the third row's centre is 2.5 rows below its
    // bottom edge (455 px): 455 - 125 = 330.
    Tap({270, 455 - 125});
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(drop->Value(), 2);
    EXPECT_EQ(drop->captionText->GetText(), "Українська");
    EXPECT_EQ(seen, std::vector<int>{2});
    // A tap outside the rows closes the list without a change.
    Tap({270, 480});
    ASSERT_TRUE(drop->IsExpanded());
    Tap({20, 900});
    EXPECT_FALSE(drop->IsExpanded());
    EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(UITest, InputFieldCopiesItsTextThroughTheClipboardHook) {
    GameObject* go = Box("DeviceId", {0.5f, 0.5f}, {400, 100});
    go->AddComponent<Image>();
    auto* field = go->AddComponent<InputField>();
    GameObject* label = Box("Text", {0, 0}, {0, 0}, {}, go);
    field->textComponent = label->AddComponent<Text>();
    field->SetText("ab12cd");
    EXPECT_EQ(field->textComponent->GetText(), "ab12cd");
    EXPECT_FALSE(field->CopyToClipboard()); // no clipboard yet: refused, not pretended
    std::string clipboard;
    InputField::SetClipboardHook([&](const std::string& s) { clipboard = s; });
    Tap({270, 480});
    // The hook is static and captures a local string by reference, so it must be cleared before
    // the test ends. Left behind, it would write to a dead string, and a later check that copying
    // without a hook fails would break.
    InputField::SetClipboardHook({});
    EXPECT_EQ(clipboard, "ab12cd");
}

// Pressing by path does not look at what lies on top: Label is a later sibling over the middle of
// the pause button, and the press still goes through. What counts is the state of the widget and
// its parents.
TEST_F(UITest, ClickWidgetAtPathPressesShownEnabledButtonsOnly) {
    GameObject* ui = Box("Panel", {0.5f, 0.5f}, {600, 600});
    Button* pause = ButtonBox("PauseButton", {0.5f, 0.5f}, {200, 200}, {}, ui);
    Box("Label", {0.5f, 0.5f}, {100, 100}, {}, ui)->AddComponent<Image>();
    int clicks = 0;
    Connection c = pause->OnClick.Subscribe([&] { ++clicks; });
    std::string error;

    EXPECT_TRUE(ClickWidgetAtPath("UI/Panel/PauseButton", error)) << error;
    EXPECT_EQ(clicks, 1);

    // Each row makes one thing wrong, expects the exact reason and undoes it. Their order matters:
    // the alpha row adds the CanvasGroup that the blocksRaycasts row looks up later. A Button
    // component switched off reads as no button at all, while one that is not interactable reads
    // as disabled.
    struct Case {
        const char* path;
        std::function<void()> setUp, undo;
        const char* reason;
    } cases[] = {
        {"UI/Panel/Missing", [] {}, [] {}, "no object at 'UI/Panel/Missing'"},
        {"UI/Panel/Label", [] {}, [] {}, "'UI/Panel/Label' has no button"},
        {"UI/Panel/PauseButton", [&] { ui->SetActive(false); }, [&] { ui->SetActive(true); }, "'UI/Panel/PauseButton' is hidden"},
        {"UI/Panel/PauseButton", [&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); },
         "'UI/Panel/PauseButton' is not on an enabled canvas"},
        {"UI/Panel/PauseButton", [&] { ui->AddComponent<CanvasGroup>()->alpha = 0; },
         [&] { ui->GetComponent<CanvasGroup>()->alpha = 1; }, "'UI/Panel/PauseButton' is hidden (fully transparent)"},
        {"UI/Panel/PauseButton", [&] { pause->SetInteractable(false); }, [&] { pause->SetInteractable(true); },
         "'UI/Panel/PauseButton' is disabled"},
        {"UI/Panel/PauseButton", [&] { pause->SetEnabled(false); }, [&] { pause->SetEnabled(true); },
         "'UI/Panel/PauseButton' has no button"},
        {"UI/Panel/PauseButton", [&] { ui->GetComponent<CanvasGroup>()->blocksRaycasts = false; },
         [&] { ui->GetComponent<CanvasGroup>()->blocksRaycasts = true; }, "'UI/Panel/PauseButton' does not take touches"},
    };
    for (const Case& k : cases) {
        k.setUp();
        // Cleared so that the reason from the row before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(ClickWidgetAtPath(k.path, error));
        EXPECT_EQ(error, k.reason);
        k.undo();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ClickWidgetAtPath("UI/Panel/PauseButton", error)) << error;
    EXPECT_EQ(clicks, 2);
}

// A component that handles pointer-down can be pressed by path even without a Button, unlike the
// bare Image of the test above.
TEST_F(UITest, ClickWidgetAtPathReachesPointerDownReceivers) {
    struct Receiver final : Component, IPointerDownHandler {
        int downs = 0;
        void OnPointerDown(const PointerEventData&) override { ++downs; }
    };
    GameObject* go = Box("ActionButton", {0.5f, 0.5f}, {200, 200});
    go->AddComponent<Image>();
    auto* r = go->AddComponent<Receiver>();
    std::string error;
    EXPECT_TRUE(ClickWidgetAtPath("UI/ActionButton", error)) << error;
    EXPECT_EQ(r->downs, 1);
    Tap(kCentre);
    EXPECT_EQ(r->downs, 2);
}
