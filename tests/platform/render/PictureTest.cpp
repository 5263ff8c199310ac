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

// A stroke on a clear canvas in an opaque colour is exactly its scratch mask (the segments as
// quads and a round cap at every point, each drawn at full strength) where that has any alpha. Strokes near and across
// every edge of the canvas, thick and thin, open and closed, give those bytes.
TEST(PictureTest, StrokesChangeEveryPixelTheirShapesCoverWhereverTheyLie) {
    const Color ink{0.2f, 0.6f, 0.4f, 1};
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        float width;
        bool closed;
    };
    const Case cases[] = {
        {"inside", {{10, 10}, {50, 22}}, 3, false},
        {"across the left and top edges", {{-6, -4}, {20, 14}}, 9, false},
        {"across the right and bottom edges", {{40, 20}, {70, 36}}, 7, false},
        {"a thick closed outline round the canvas", {{2, 2}, {62, 3}, {60, 30}, {3, 29}}, 12, true},
        {"a hair-thin diagonal", {{0.5f, 31.5f}, {63.5f, 0.5f}}, 0.6f, false},
        {"wholly outside", {{-30, -30}, {-20, -25}}, 4, false},
    };
    for (const Case& c : cases) {
        Picture stroke(64, 32);
        stroke.StrokePolyline(c.points, c.width, ink, c.closed);
        Picture mask(64, 32);
        const float half = c.width * 0.5f;
        const size_t segments = c.closed ? c.points.size() : c.points.size() - 1;
        for (size_t i = 0; i < segments; ++i) {
            const Vec2 a = c.points[i], b = c.points[(i + 1) % c.points.size()];
            const Vec2 d = b - a;
            const Vec2 n{-d.y / d.Length() * half, d.x / d.Length() * half};
            mask.FillPolygon({a + n, b + n, b - n, a - n}, ink);
        }
        for (const Vec2& p : c.points) mask.FillCircle(p.x, p.y, half, ink);
        // A mask pixel covered too little to reach an alpha step leaves the canvas untouched.
        std::vector<uint8_t> expected = mask.Pixels();
        for (size_t i = 0; i < expected.size(); i += 4) {
            if (expected[i + 3] == 0) expected[i] = expected[i + 1] = expected[i + 2] = 0;
        }
        EXPECT_EQ(stroke.Pixels(), expected) << c.what;
    }
}

// A polygon's coverage adds up to its area inside the canvas, whichever edges it crosses.
TEST(PictureTest, PolygonsCoverTheirAreaInsideTheCanvas) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        float area; // inside the 40x30 canvas, in pixels
    };
    const Case cases[] = {
        {"a rectangle inside", {{4.5f, 3.25f}, {20.5f, 3.25f}, {20.5f, 13.25f}, {4.5f, 13.25f}}, 160},
        {"a rectangle across the left edge", {{-10, 5}, {6.5f, 5}, {6.5f, 15}, {-10, 15}}, 65},
        {"a rectangle across the right edge", {{30.25f, 0}, {55, 0}, {55, 10}, {30.25f, 10}}, 97.5f},
        {"a triangle across the bottom edge", {{10, 20}, {30, 20}, {20, 40}}, 150},
        {"a sliver a third of a pixel wide", {{12.3f, 2}, {12.6333f, 2}, {12.6333f, 26}, {12.3f, 26}}, 8},
    };
    for (const Case& c : cases) {
        Picture p(40, 30);
        p.FillPolygon(c.points, Color::White());
        float covered = 0;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) covered += p.At(x, y).a;
        EXPECT_NEAR(covered, c.area, c.area * 0.02f) << c.what;
    }
}
