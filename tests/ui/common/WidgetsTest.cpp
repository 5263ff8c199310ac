/*
 * Covers three interface helpers: a region that slides one widget out while another slides in, a
 * layout update that works from the leaves up, and a row that shows a name, a value and an icon.
 * The slide tests share a region with two boxes and step frames until the slide reports its end.
 * The layout tests read rebuild stamps or final sizes straight after the call, with no frame
 * between. The row test uses the row first without and then with its widgets attached.
 */
#include "platform/ui/UITestSupport.h"
#include "ui/common/LayoutUtil.h"
#include "ui/common/NameValueUI.h"
#include "ui/common/ScrollRegion.h"

using namespace Pellix;
using Engine::Vec3;

class ScrollRegionTest : public UITest {
protected:
    ScrollRegionTest() {
        region = Make("Region", &canvasObject->GetTransform())->AddComponent<UI::ScrollRegion>();
        a = Box("A", {0.5f, 0.5f}, {400, 400}, {}, &region->GetGameObject());
        b = Box("B", {0.5f, 0.5f}, {400, 400}, {}, &region->GetGameObject());
        // The incoming widget starts hidden, so a test can see that Scroll itself activates it.
        b->SetActive(false);
    }
    UI::ScrollRegion* region = nullptr;
    Engine::GameObject* a = nullptr;
    Engine::GameObject* b = nullptr;
};

// With true both widgets move towards positive x: A goes from 0 to 500 while B goes from -500 to
// 0.
TEST_F(ScrollRegionTest, ALeftSlideBringsTheNewWidgetFromTheLeftAndHidesTheOldOne) {
    region->Scroll(*a, *b, true);
    EXPECT_TRUE(region->IsScrolling());
    EXPECT_TRUE(b->ActiveSelf());
    int frames = 0;
    // These are the expected starting places, so the first comparison in the loop also rejects a
    // widget that starts too far left; after that each frame is held against the one before, and
    // neither widget may move back.
    float lastA = 0, lastB = -500;
    // The frame limit keeps a slide that never ends from hanging the test; the frame count check
    // after the loop then fails.
    while (region->IsScrolling() && frames < 600) {
        Step();
        ++frames;
        // The old widget leaves to the right, the new one comes in from the left.
        const float xa = a->GetTransform().LocalPosition().x, xb = b->GetTransform().LocalPosition().x;
        EXPECT_GE(xa, lastA);
        EXPECT_GE(xb, lastB);
        EXPECT_LE(xa, 500.0f);
        EXPECT_LE(xb, 0.0f);
        lastA = xa;
        lastB = xb;
    }
    EXPECT_NEAR(frames, 60, 2); // about one second at the default speed
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 500);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, 0);
    // The rectangle took the slide over: B sits at the canvas centre.
    Engine::UI::Canvas::ForceUpdateCanvases();
    // A local position could be overwritten by the next layout pass. Reading the bounds after a
    // forced one shows that the rectangle itself holds the final place.
    EXPECT_NEAR(b->GetComponent<Engine::UI::RectTransform>()->ScreenBounds().Center().x, 270, 0.01f);
}

// Passing false mirrors the signs, so B starts at 500 and A ends at -500. Speed 2 halves the
// default of about 60 frames to about 30.
TEST_F(ScrollRegionTest, DoubleSpeedEndsAfterAboutHalfASecond) {
    region->scrollSpeed = 2;
    region->Scroll(*a, *b, false);
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, 500); // a right slide: in from the right
    int frames = 0;
    while (region->IsScrolling() && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 30, 2);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, -500);
}

// Ten frames leave the slide well short of its end. The 120 frames at time scale 0 are twice a
// whole slide, so one that ran on real time would be over by then. Once the scale is back at 1, 60
// frames are more than the rest needs.
TEST_F(ScrollRegionTest, PausedGameTimeHoldsTheSlide) {
    region->Scroll(*a, *b, true);
    Step(10);
    Engine::Time::SetTimeScale(0);
    const float held = b->GetTransform().LocalPosition().x;
    Step(120);
    EXPECT_TRUE(region->IsScrolling());
    EXPECT_FLOAT_EQ(b->GetTransform().LocalPosition().x, held);
    Engine::Time::SetTimeScale(1);
    Step(60);
    EXPECT_FALSE(region->IsScrolling());
}

TEST_F(ScrollRegionTest, ASecondSlideFinishesTheFirstAtItsEnds) {
    Engine::GameObject* c = Box("C", {0.5f, 0.5f}, {400, 400}, {}, &region->GetGameObject());
    region->Scroll(*a, *b, true);
    Step(10);
    region->Scroll(*b, *c, true);
    // No frame is stepped between the second Scroll and these checks, so the first slide has to be
    // completed inside the call: A jumps to its end at 500 and is hidden instead of stopping
    // partway.
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_FLOAT_EQ(a->GetTransform().LocalPosition().x, 500);
    // The second slide runs its full length of about 60 frames from here, so 70 cover it.
    Step(70);
    EXPECT_FALSE(region->IsScrolling());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_TRUE(c->ActiveSelf());
}

TEST_F(UITest, UpdateLayoutVisitsTheDeepestChildrenFirst) {
    Engine::GameObject* root = Box("Root", {0.5f, 0.5f}, {100, 100});
    Engine::GameObject* a = Box("A", {0.5f, 0.5f}, {100, 100}, {}, root);
    Engine::GameObject* a1 = Box("A1", {0.5f, 0.5f}, {100, 100}, {}, a);
    Engine::GameObject* a2 = Box("A2", {0.5f, 0.5f}, {100, 100}, {}, a);
    Engine::GameObject* b = Box("B", {0.5f, 0.5f}, {100, 100}, {}, root);
    // A stamp of 0 means the rectangle has not been rebuilt yet, and a larger stamp means a later
    // rebuild, so stamps give the order of visits.
    auto stamp = [](Engine::GameObject* go) { return go->GetComponent<Engine::UI::RectTransform>()->LastRebuildStamp(); };

    UI::LayoutUtil::UpdateLayout(*a1->GetComponent<Engine::UI::RectTransform>());
    EXPECT_GT(stamp(a1), 0u);
    // Updating a leaf must stay within it: neither its parents nor its sibling may be rebuilt.
    for (auto* other : {root, a, a2, b}) EXPECT_EQ(stamp(other), 0u) << other->Name();

    UI::LayoutUtil::UpdateLayout(*root->GetComponent<Engine::UI::RectTransform>());
    // The expected order is a1, a2, a, b, root. Children come before their parent, so a parent is
    // laid out when their sizes are already known, and siblings keep their order.
    EXPECT_LT(stamp(a1), stamp(a2));
    EXPECT_LT(stamp(a2), stamp(a));
    EXPECT_LT(stamp(a), stamp(b));
    EXPECT_LT(stamp(b), stamp(root));
}

TEST_F(UITest, UpdateLayoutSizesNestedBoxesFromTheirNewTexts) {
    // A column of rows; each row fits its text; the column fits its rows.
    using Fit = Engine::UI::ContentSizeFitter::FitMode;
    Engine::GameObject* column = Box("Column", {0.5f, 0.5f}, {10, 10});
    auto* v = column->AddComponent<Engine::UI::VerticalLayoutGroup>();
    v->childControlWidth = v->childControlHeight = true;
    auto* cf = column->AddComponent<Engine::UI::ContentSizeFitter>();
    cf->horizontalFit = cf->verticalFit = Fit::PreferredSize;
    std::vector<Engine::UI::Text*> texts;
    for (int i = 0; i < 2; ++i) {
        Engine::GameObject* row = Box("Row", {0.5f, 0.5f}, {10, 10}, {}, column);
        row->AddComponent<Engine::UI::HorizontalLayoutGroup>()->childControlWidth = true;
        row->GetComponent<Engine::UI::HorizontalLayoutGroup>()->childControlHeight = true;
        Engine::GameObject* label = Box("Label", {0.5f, 0.5f}, {10, 10}, {}, row);
        texts.push_back(label->AddComponent<Engine::UI::Text>("1", 50));
        // Without wrapping, the preferred width is that of the whole text on one line, so a longer
        // text has to widen the row and not make it taller.
        texts.back()->SetWrap(false);
    }
    auto& rect = *column->GetComponent<Engine::UI::RectTransform>();
    UI::LayoutUtil::UpdateLayout(rect);
    const float before = rect.Size().x;
    texts[1]->SetText("1 000 000");
    UI::LayoutUtil::UpdateLayout(rect);
    // One call has to carry the new text from the label through its row to the column. The wider
    // row decides the column's width, which is the text's preferred width rounded up to a whole
    // unit.
    EXPECT_NEAR(rect.Size().x, std::ceil(texts[1]->PreferredWidth()), 0.01f);
    EXPECT_GT(rect.Size().x, before * 4);
}

TEST_F(UITest, NameValueRowReadsAndWritesItsWidgets) {
    Engine::GameObject* rowObject = Box("Row", {0.5f, 0.5f}, {600, 100});
    auto* row = rowObject->AddComponent<UI::NameValueUI>();
    auto* name = Box("Name", {0, 0.5f}, {300, 100}, {}, rowObject)->AddComponent<Localization::LocaleText>(std::nullopt, "Score");
    auto* value = Box("Value", {1, 0.5f}, {200, 100}, {}, rowObject)->AddComponent<Engine::UI::Text>();
    auto* icon = Box("Icon", {1, 0.5f}, {100, 100}, {}, rowObject)->AddComponent<Engine::UI::Image>();
    EXPECT_FALSE(row->Name().has_value()); // references not set yet: empty, nothing breaks
    row->SetValue("12");
    // The value written while no text widget was attached is dropped, not kept for later.
    EXPECT_EQ(row->Value(), "");

    row->nameText = name;
    row->valueText = value;
    row->iconImage = icon;
    row->SetName(Localization::LocaleString("score_key"));
    EXPECT_EQ(row->Name()->LocaleId(), "score_key");
    EXPECT_EQ(name->Text(), "Score"); // setting the name does not refresh the text
    row->SetValue("17");
    EXPECT_EQ(value->GetText(), "17");
    auto sprite = Engine::UI::Sprite::Create(Engine::Texture::White(), {}, "coin");
    row->SetIcon(sprite);
    EXPECT_EQ(row->Icon(), sprite);
    EXPECT_EQ(icon->GetSprite(), sprite);
}
