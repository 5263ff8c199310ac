#include "UITestSupport.h"

using namespace Pellix::Engine;
using namespace Pellix::Engine::UI;

namespace {

void ExpectRect(const Rect& r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.width, want.width, 0.01f);
    EXPECT_NEAR(r.height, want.height, 0.01f);
}

} // namespace

TEST_F(UITest, CanvasFitsThePortraitReferenceOnTallAndWideScreens) {
    struct Case {
        int w, h;
        float scale;
        Vec2 size;
    } cases[] = {
        {540, 960, 0.5f, {1080, 1920}},
        {1080, 1920, 1.0f, {1080, 1920}},
        {1000, 960, 0.5f, {2000, 1920}},  // wider than portrait: height decides, canvas grows sideways
        {540, 1200, 0.5f, {1080, 2400}},  // taller: width decides
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->CanvasSize().x, c.size.x) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->CanvasSize().y, c.size.y) << c.w << "x" << c.h;
    }
}

TEST_F(UITest, AnchorsAndPivotsPlaceRectanglesOnTwoScreenSizes) {
    // A 200x100 box pinned to the top-right corner, 20 units in; a bar stretched along the bottom
    // with 40 units of margin each side; a child centred in the bar with pivot at its left.
    GameObject* corner = Box("Corner", {1, 1}, {200, 100}, {-20, -20});
    GameObject* bar = Box("Bar", {0, 0}, {0, 150});
    auto& barRect = *bar->GetComponent<RectTransform>();
    barRect.SetAnchors({0, 0}, {1, 0});
    barRect.SetPivot({0.5f, 0});
    barRect.SetSizeDelta({-80, 150});
    barRect.SetAnchoredPosition({0, 30});
    GameObject* inner = Box("Inner", {0.5f, 0.5f}, {100, 50}, {}, bar);
    inner->GetComponent<RectTransform>()->SetPivot({0, 0.5f});

    struct Case {
        int w, h;
        Rect corner, bar, inner; // screen pixels
    } cases[] = {
        // 540x960: 0.5 px per unit, canvas 1080x1920.
        {540, 960, {430, 900, 100, 50}, {20, 15, 500, 75}, {270, 40, 50, 25}},
        // 1080x1440: height decides (0.75), canvas 1440x1920: the bar grows sideways.
        {1080, 1440, {915, 1350, 150, 75}, {30, 22.5f, 1020, 112.5f}, {540, 60, 75, 37.5f}},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        Canvas::ForceUpdateCanvases();
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        ExpectRect(corner->GetComponent<RectTransform>()->ScreenBounds(), c.corner);
        ExpectRect(barRect.ScreenBounds(), c.bar);
        ExpectRect(inner->GetComponent<RectTransform>()->ScreenBounds(), c.inner);
    }
    // Transform world positions are screen pixels (the pivot of the box).
    EXPECT_NEAR(corner->GetTransform().Position().x, 1065, 0.01f);
    EXPECT_NEAR(corner->GetTransform().Position().y, 1425, 0.01f);
}

TEST_F(UITest, LocalPositionWrittenToTheTransformMovesThePivot) {
    GameObject* box = Box("Box", {0, 0}, {100, 100}); // pivot at its bottom-left corner
    auto& rect = *box->GetComponent<RectTransform>();
    Canvas::ForceUpdateCanvases();
    // Local (0,0) is the canvas centre (540, 960 units); the anchors stay at the bottom-left.
    box->GetTransform().SetLocalPosition({-500, 0, 0});
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(rect.ScreenBounds().x, 20, 0.01f);   // 40 units
    EXPECT_NEAR(rect.ScreenBounds().y, 480, 0.01f);  // 960 units
    EXPECT_NEAR(rect.AnchoredPosition().x, 40, 0.01f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 960, 0.01f);
    // A wider screen keeps the offset from the anchors (the left edge), not from the centre.
    Screen::SetSize(1000, 960);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(rect.ScreenBounds().x, 20, 0.01f);
    EXPECT_NEAR(box->GetTransform().LocalPosition().x, 40 - 1000, 0.01f);
}

TEST_F(UITest, HitTestFindsTheTopmostGraphicInDrawingOrder) {
    GameObject* back = Box("Back", {0.5f, 0.5f}, {400, 400});
    back->AddComponent<Image>();
    GameObject* front = Box("Front", {0.5f, 0.5f}, {200, 200});
    front->AddComponent<Image>();
    GameObject* child = Box("Child", {0.5f, 0.5f}, {100, 100}, {}, back);
    child->AddComponent<Image>();
    GameObject* label = Box("Label", {0.5f, 0.5f}, {400, 400});
    label->AddComponent<Text>("not a target");

    // "Front" comes after "Back" and its child among the canvas's children: it is on top.
    Graphic* hit = RaycastTop({270, 480});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetGameObject().Name(), "Front");
    // Outside Front (120 screen px = 240 units from the centre is outside its 100-unit half size).
    hit = RaycastTop({270 + 70, 480});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetGameObject().Name(), "Back");
    EXPECT_FALSE(IsPointerOverUI({270 + 120, 480}));
    EXPECT_FALSE(Input::IsPointerOverUI({5, 5})); // the installed hook answers

    // A later canvas with a higher order is above the first one.
    GameObject* top = Make("Top");
    top->AddComponent<Canvas>(5);
    auto* cover = Make("Cover", &top->GetTransform());
    cover->AddComponent<RectTransform>()->Stretch();
    cover->AddComponent<Image>();
    EXPECT_EQ(RaycastTop({270, 480})->GetGameObject().Name(), "Cover");
    EXPECT_TRUE(Input::IsPointerOverUI({5, 5}));
    top->SetActive(false);
    EXPECT_EQ(RaycastTop({270, 480})->GetGameObject().Name(), "Front");
}

TEST_F(UITest, CanvasGroupsLetTouchesThroughAndMultiplyAlpha) {
    GameObject* back = Box("Back", {0.5f, 0.5f}, {400, 400});
    back->AddComponent<Image>();
    GameObject* panel = Box("Panel", {0.5f, 0.5f}, {400, 400});
    auto* outer = panel->AddComponent<CanvasGroup>();
    GameObject* inner = Box("Inner", {0.5f, 0.5f}, {200, 200}, {}, panel);
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    auto* image = inner->AddComponent<Image>();
    image->color = Color{1, 1, 1, 0.8f};

    EXPECT_EQ(RaycastTop({270, 480})->GetGameObject().Name(), "Inner");
    outer->blocksRaycasts = false;
    EXPECT_EQ(RaycastTop({270, 480})->GetGameObject().Name(), "Back");
    outer->blocksRaycasts = true;
    innerGroup->blocksRaycasts = false;
    EXPECT_EQ(RaycastTop({270, 480})->GetGameObject().Name(), "Back");
    innerGroup->blocksRaycasts = true;

    outer->SetAlpha(0.5f);
    innerGroup->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(EffectiveAlpha(*inner), 0.25f);
    UIDrawList list;
    BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 2u); // Back, Inner
    EXPECT_NEAR(list.quads[1].color.a, 0.8f * 0.25f, 1e-5f);
    // A group that ignores its parents starts afresh.
    innerGroup->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(EffectiveAlpha(*inner), 0.5f);
    // Alpha 0 draws nothing but still takes touches (a transparent blocker).
    outer->SetAlpha(0);
    innerGroup->ignoreParentGroups = false;
    BuildDrawList(list);
    EXPECT_EQ(list.quads.size(), 1u);
    EXPECT_EQ(RaycastTop({270, 480})->GetGameObject().Name(), "Inner");
}

TEST_F(UITest, MasksClipDrawingAndTouches) {
    GameObject* view = Box("View", {0.5f, 0.5f}, {200, 200});
    view->AddComponent<RectMask2D>();
    GameObject* big = Box("Big", {0.5f, 0.5f}, {600, 600}, {}, view);
    big->AddComponent<Image>();
    EXPECT_NE(RaycastTop({270, 480}), nullptr);
    EXPECT_EQ(RaycastTop({270 + 80, 480}), nullptr); // inside Big, outside the mask
    UIDrawList list;
    BuildDrawList(list);
    ASSERT_EQ(list.quads.size(), 1u);
    ASSERT_EQ(list.quads[0].clip, 0);
    EXPECT_FLOAT_EQ(list.clips[0].width, 100);
}

// The layout pass remembers which components each object has: every change to that list, and
// every switch of a component, must show in the next pass.
TEST_F(UITest, LayoutSeesComponentsAddedRemovedAndSwitchedBetweenPasses) {
    GameObject* box = Box("Box", {0.5f, 0.5f}, {200, 200});
    auto nodeOf = [&](const GameObject* go) -> const UINode* {
        UpdateCanvases();
        for (const UINode& n : canvas->Nodes())
            if (n.object == go) return &n;
        return nullptr;
    };
    ASSERT_NE(nodeOf(box), nullptr);
    EXPECT_EQ(nodeOf(box)->graphic, nullptr);

    auto* first = box->AddComponent<Image>();
    EXPECT_EQ(nodeOf(box)->graphic, first) << "added after a pass";
    auto* second = box->AddComponent<Image>();
    EXPECT_EQ(nodeOf(box)->graphic, first) << "the first enabled graphic draws";
    first->SetEnabled(false);
    EXPECT_EQ(nodeOf(box)->graphic, second) << "two of a kind: the enabled one";
    second->SetEnabled(false);
    EXPECT_EQ(nodeOf(box)->graphic, nullptr);

    // A component destroyed and another made in its place (often at the same address).
    GameObject::Destroy(first);
    GameObject::Destroy(second);
    Step();
    EXPECT_EQ(nodeOf(box)->graphic, nullptr);
    auto* text = box->AddComponent<Text>("again");
    EXPECT_EQ(nodeOf(box)->graphic, text);

    // A layout element added to a child of a group changes the child's size at the next pass.
    GameObject* row = Box("Row", {0.5f, 0.5f}, {600, 100});
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->childControlWidth = true;
    group->childForceExpandWidth = false;
    GameObject* cell = Box("Cell", {0.5f, 0.5f}, {10, 10}, {}, row);
    UpdateCanvases();
    auto* element = cell->AddComponent<LayoutElement>();
    element->preferredWidth = 150;
    UpdateCanvases();
    EXPECT_NEAR(cell->GetComponent<RectTransform>()->Size().x, 150, 0.01f);
    element->SetEnabled(false);
    UpdateCanvases();
    EXPECT_NEAR(cell->GetComponent<RectTransform>()->Size().x, 0, 0.01f) << "a switched-off element offers nothing";

    // Groups above decide a button's tint: one on the canvas, and one above the canvas object.
    Button* button = ButtonBox("Button", {0.5f, 0.5f}, {100, 100});
    auto* image = button->GetGameObject().GetComponent<Image>();
    UIDrawList list;
    BuildDrawList(list);
    EXPECT_EQ(image->Tint(), button->normalColor);
    auto* groupOnCanvas = canvasObject->AddComponent<CanvasGroup>();
    groupOnCanvas->interactable = false;
    BuildDrawList(list);
    EXPECT_EQ(image->Tint(), button->disabledColor);
    groupOnCanvas->interactable = true;
    GameObject* holder = Make("Holder");
    holder->AddComponent<CanvasGroup>()->interactable = false;
    canvasObject->GetTransform().SetParent(&holder->GetTransform());
    BuildDrawList(list);
    EXPECT_EQ(image->Tint(), button->disabledColor) << "a group above the canvas object counts too";
}
