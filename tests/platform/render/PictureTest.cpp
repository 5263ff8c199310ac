/*
 * Draws shapes on small canvases and reads single pixels back, checking coverage, edges and
 * blending. Sample points are either deep inside a shape, clearly outside it, or on an edge whose
 * coverage can be worked out by hand.
 */
#include "platform/render/Picture.h"

#include <gtest/gtest.h>

using namespace Pellix::Engine;

TEST(PictureTest, ShapesCoverTheirPixelsWithSoftEdgesOnly) {
    Picture p(40, 20, Color{0, 0, 1, 1});
    p.FillRect(10, 5, 10, 10, Color{1, 0, 0, 1});
    EXPECT_FLOAT_EQ(p.At(15, 10).r, 1.0f);
    EXPECT_FLOAT_EQ(p.At(15, 10).b, 0.0f);
    EXPECT_FLOAT_EQ(p.At(9, 10).r, 0.0f) << "left of the rectangle";
    EXPECT_FLOAT_EQ(p.At(20, 10).r, 0.0f) << "the right edge is exclusive";

    // The rectangle starts in the middle of pixel 30, so red covers half of it and blends to 0.5
    // over the blue.
    p.FillRect(30.5f, 0, 5, 20, Color{1, 0, 0, 1});
    EXPECT_NEAR(p.At(30, 10).r, 0.5f, 0.01f) << "half a pixel covered blends half";

    // A star outline with crossing edges fills its centre (non-zero winding).
    Picture star(20, 20);
    std::vector<Vec2> points;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees join every second tip, which makes the outline cross itself. It
        // winds twice around the centre, so an even-odd fill would leave a hole there.
        const float a = -Mathf::PI / 2 + static_cast<float>(i) * 4.0f * Mathf::PI / 5.0f;
        points.push_back({10 + 9 * std::cos(a), 10 + 9 * std::sin(a)});
    }
    star.FillPolygon(points, Color{1, 1, 0, 1});
    EXPECT_FLOAT_EQ(star.At(10, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(star.At(0, 19).a, 0.0f);
}

TEST(PictureTest, GradientsAndDiscsBlendOverTheCanvas) {
    Picture p(4, 11);
    p.VerticalGradient(Color{0, 0, 0, 1}, Color{1, 1, 1, 1});
    EXPECT_FLOAT_EQ(p.At(0, 0).r, 0.0f);
    // Row 5 of 11 is halfway between the end rows: 5 / 10 = 0.5.
    EXPECT_NEAR(p.At(0, 5).r, 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(p.At(0, 10).r, 1.0f);

    Picture glow(21, 21, Color{0, 0, 0, 1});
    glow.SoftDisc(10.5f, 10.5f, 10, Color{1, 1, 1, 1});
    EXPECT_GT(glow.At(10, 10).r, 0.95f);
    // This pixel's centre is 9 from the disc's centre with radius 10, so it is nearly faded out;
    // (0, 0) is about 14.1 away.
    EXPECT_LT(glow.At(10, 1).r, 0.1f);
    EXPECT_FLOAT_EQ(glow.At(0, 0).r, 0.0f) << "outside the radius nothing changes";
    const auto texture = glow.ToTexture();
    EXPECT_EQ(texture->Width(), 21);
    EXPECT_EQ(texture->Pixels().size(), 21u * 21u * 4u);
}

TEST(PictureTest, StrokesAndRoundedPanelsBlendOnceWhereTheyOverlap) {
    Picture p(40, 40, Color{1, 1, 1, 1});
    // A closed triangle outline at half alpha: its joins overlap, yet blend only once.
    p.StrokePolyline({{5, 5}, {35, 5}, {20, 35}}, 4, Color{0, 0, 0, 0.5f}, true);
    // Black at half alpha over white gives 0.5; blending the overlap twice would give 0.25.
    EXPECT_NEAR(p.At(5, 5).r, 0.5f, 0.02f) << "a corner where two segments and a cap meet";
    EXPECT_NEAR(p.At(20, 5).r, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(p.At(20, 20).r, 1.0f) << "the inside of an outline stays";

    Picture panel(40, 20);
    panel.FillRoundedRect(0, 0, 40, 20, 8, Color{0, 1, 0, 1});
    EXPECT_FLOAT_EQ(panel.At(20, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(panel.At(0, 0).a, 0.0f) << "the corner is cut";
    EXPECT_FLOAT_EQ(panel.At(20, 0).a, 1.0f) << "the straight edge is not";

    const auto star = Picture::Star(10, 10, 8, 3, 5);
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, 10, 1e-4);
    // The y axis points down, so the top tip is at 10 - 8 = 2.
    EXPECT_NEAR(star[0].y, 2, 1e-4) << "the first point is straight up";
}
