/*
 * Builds small widget trees, runs the layout pass and compares where the children end up with
 * positions worked out by hand. Groups place and size children, a fitter sizes the box around
 * them, and a change made afterwards shows only once the canvases or the rectangle are rebuilt, so
 * a forced rebuild comes before the checks.
 */
#include "UITestSupport.h"

using namespace Pellix::Engine;
using namespace Pellix::Engine::UI;

namespace {

// Canvas units of a child's rectangle relative to its parent's top-left corner: (left, top, w, h)
// with top measured downwards.
struct Placed {
    float left, top, width, height;
};

// Screen y grows upwards, so the distance from the top is the parent's upper edge minus the
// child's. A row of 800x200 units at the centre covers screen x 70..470 and y 430..530; a child
// whose left edge is at 75 and upper edge at 515 gives left (75 - 70) / 0.5 = 10 and top (530 -
// 515) / 0.5 = 30.
Placed PlacedIn(const RectTransform& child, const RectTransform& parent) {
    const Rect c = child.ScreenBounds(), p = parent.ScreenBounds();
    const float s = 0.5f; // screen pixels per canvas unit in the fixture
    return {(c.x - p.x) / s, (p.YMax() - c.YMax()) / s, c.width / s, c.height / s};
}

void ExpectPlaced(const RectTransform& child, const RectTransform& parent, Placed want) {
    const Placed got = PlacedIn(child, parent);
    EXPECT_NEAR(got.left, want.left, 0.01f) << child.GetGameObject().Name();
    EXPECT_NEAR(got.top, want.top, 0.01f) << child.GetGameObject().Name();
    EXPECT_NEAR(got.width, want.width, 0.01f) << child.GetGameObject().Name();
    EXPECT_NEAR(got.height, want.height, 0.01f) << child.GetGameObject().Name();
}

} // namespace

TEST_F(UITest, LayoutGroupsPlaceChildrenWithPaddingSpacingAndAlignment) {
    GameObject* row = Box("Row", {0.5f, 0.5f}, {800, 200});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: the expected places keep 10 and 20 free at the sides,
    // 30 above and 40 below.
    h->padding = Padding{10, 20, 30, 40};
    h->spacing = 15;
    GameObject* a = Box("A", {0.5f, 0.5f}, {100, 50}, {}, row);
    GameObject* b = Box("B", {0.5f, 0.5f}, {200, 80}, {}, row);
    GameObject* hidden = Box("Hidden", {0.5f, 0.5f}, {300, 80}, {}, row);
    hidden->SetActive(false);
    GameObject* c = Box("C", {0.5f, 0.5f}, {50, 130}, {}, row);
    const RectTransform& r = *row->GetComponent<RectTransform>();

    // The block is aligned as a whole along the row, and each child on its own across it.
    // MiddleCenter starts at 10 + (770 - 380) / 2 = 205, and A, 50 tall, sits at 30 + (130 - 50) /
    // 2 = 70. C fills the 130 units, so its top stays 30 in all rows. The inactive child takes
    // neither width nor spacing.
    struct Case {
        TextAnchor align;
        Placed a, b, c;
    } cases[] = {
        // Block width 100+15+200+15+50 = 380 inside 800-30 = 770; height inside 200-70 = 130.
        {TextAnchor::UpperLeft, {10, 30, 100, 50}, {125, 30, 200, 80}, {340, 30, 50, 130}},
        {TextAnchor::MiddleCenter, {205, 70, 100, 50}, {320, 55, 200, 80}, {535, 30, 50, 130}},
        {TextAnchor::LowerRight, {400, 110, 100, 50}, {515, 80, 200, 80}, {730, 30, 50, 130}},
    };
    for (const Case& k : cases) {
        h->childAlignment = k.align;
        Canvas::ForceUpdateCanvases();
        SCOPED_TRACE(static_cast<int>(k.align));
        ExpectPlaced(*a->GetComponent<RectTransform>(), r, k.a);
        ExpectPlaced(*b->GetComponent<RectTransform>(), r, k.b);
        ExpectPlaced(*c->GetComponent<RectTransform>(), r, k.c);
    }

    // Controlling and expanding sizes: a column shares its spare height among its children.
    GameObject* column = Box("Column", {0.5f, 0.5f}, {300, 600});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->spacing = 20;
    // With the sizes controlled, the children's own 10x10 no longer counts. Preferred heights and
    // spacing take 100 + 50 + 20 = 170 of 600; the spare 430 goes to the only flexible child,
    // which becomes 480 tall and starts at 120.
    v->childControlWidth = v->childControlHeight = true;
    v->childForceExpandWidth = true;
    GameObject* top = Box("Top", {0.5f, 0.5f}, {10, 10}, {}, column);
    top->AddComponent<LayoutElement>()->preferredHeight = 100;
    GameObject* grow = Box("Grow", {0.5f, 0.5f}, {10, 10}, {}, column);
    auto* ge = grow->AddComponent<LayoutElement>();
    ge->preferredHeight = 50;
    ge->flexibleHeight = 1;
    GameObject* free = Box("Free", {0.5f, 0.5f}, {10, 10}, {}, column);
    free->AddComponent<LayoutElement>()->ignoreLayout = true;
    Canvas::ForceUpdateCanvases();
    const RectTransform& cr = *column->GetComponent<RectTransform>();
    ExpectPlaced(*top->GetComponent<RectTransform>(), cr, {0, 0, 300, 100});
    ExpectPlaced(*grow->GetComponent<RectTransform>(), cr, {0, 120, 300, 480});
    ExpectPlaced(*free->GetComponent<RectTransform>(), cr, {145, 295, 10, 10}); // left where it was
}

TEST_F(UITest, FitterSizesABoxToItsTextsAfterAForcedRebuild) {
    // A header box: [icon 80][spacing 10][text] with padding 20, sized by its content.
    GameObject* box = Box("Coins", {0, 1}, {10, 10});
    auto* h = box->AddComponent<HorizontalLayoutGroup>();
    h->padding = Padding{20, 20, 20, 20};
    h->spacing = 10;
    h->childControlWidth = h->childControlHeight = true;
    auto* fit = box->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    GameObject* icon = Box("Icon", {0.5f, 0.5f}, {80, 80}, {}, box);
    auto* ie = icon->AddComponent<LayoutElement>();
    ie->preferredWidth = ie->preferredHeight = 80;
    GameObject* label = Box("Value", {0.5f, 0.5f}, {10, 10}, {}, box);
    auto* text = label->AddComponent<Text>("5", 60);
    // Without wrapping, the preferred width is that of the whole text on one line, which the
    // expected box widths below rely on.
    text->SetWrap(false);

    auto& rect = *box->GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    const float narrow = rect.Size().x;
    // Left padding, icon, spacing, the text's width rounded up to a whole unit, right padding. The
    // height has to hold at least the icon and its padding, 20 + 80 + 20 = 120.
    EXPECT_NEAR(narrow, 20 + 80 + 10 + std::ceil(text->PreferredWidth()) + 20, 0.01f);
    EXPECT_GE(rect.Size().y, 120.0f);

    text->SetText("125 000");
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    EXPECT_NEAR(rect.Size().x, 20 + 80 + 10 + std::ceil(text->PreferredWidth()) + 20, 0.01f);
    EXPECT_GT(rect.Size().x, narrow + 150);
    // The text sits right of the icon, inside the box.
    EXPECT_NEAR(PlacedIn(*label->GetComponent<RectTransform>(), rect).left, 110, 0.01f);
}

// A stamp of 0 means never rebuilt. Stamps rise across rectangles, so comparing two of them tells
// which was rebuilt later; the test compares them and does not count on exact numbers.
TEST_F(UITest, ForcedRebuildStampsOnlyTheRectangleAsked) {
    GameObject* a = Box("A", {0.5f, 0.5f}, {100, 100});
    GameObject* b = Box("B", {0.5f, 0.5f}, {100, 100});
    auto& ra = *a->GetComponent<RectTransform>();
    auto& rb = *b->GetComponent<RectTransform>();
    LayoutRebuilder::ForceRebuildLayoutImmediate(ra);
    const uint64_t first = ra.LastRebuildStamp();
    EXPECT_GT(first, 0u);
    EXPECT_EQ(rb.LastRebuildStamp(), 0u);
    LayoutRebuilder::ForceRebuildLayoutImmediate(rb);
    EXPECT_GT(rb.LastRebuildStamp(), first);
    EXPECT_EQ(ra.LastRebuildStamp(), first);
}
