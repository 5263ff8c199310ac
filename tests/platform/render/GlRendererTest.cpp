// Renders real frames through the window frontend on SDL's offscreen driver and reads them back.
#include "EngineFixture.h"

#include "platform/host/SdlFrontend.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer2D.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace Pellix::Engine;

namespace {

// Draws whole frames without a visible window, then checks the pixels read back, the draw calls,
// the fragments shaded per layer, or whether a frame differs from the one shown. The fixture opens
// the frontend and places a camera and a light; a test adds boxes or an overlay handler, calls
// Draw, and reads colours through At and Projected, which look into the pixels of the latest Draw.
// Tests of the counts and of still frames call Step and then ask the renderer directly. The
// background settings are shared by the whole program, so a test that sets them holds a
// BackgroundScope. The texture test at the end needs no frontend.
struct Rgb {
    int r, g, b;
};

class GlRendererTest : public EngineTest {
protected:
    // The frontend opens first because everything after it needs a screen. Where no context can be
    // created the skip leaves SetUp at once, the test body does not run, and camera stays null.
    void SetUp() override {
        if (!frontend.OpenOffscreen()) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created here";
        frontend.PumpEvents();
        ASSERT_EQ(Screen::Width(), 540);
        ASSERT_EQ(Screen::Height(), 960);
        auto* cam = Make("Main Camera");
        cam->SetTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        // Read back as bytes this is (51, 77, 102): 0.2 * 255 = 51, 0.3 * 255 = 76.5 and 0.4 * 255
        // = 102. The expected values below are built on these numbers, so a change here means
        // recomputing them.
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
        cam->GetTransform().SetPosition({0, 5, -10});
        auto* light = Make("Light");
        light->AddComponent<Light>();
        light->GetTransform().SetEulerAngles({50, -30, 0});
    }
    // GoogleTest runs this after a skipped or failed SetUp too, so Close is also reached when
    // OpenOffscreen returned false.
    void TearDown() override { frontend.Close(); }

    // The returned object lets a test move the box between two frames. A negative scale on one
    // axis mirrors the box.
    GameObject* Box(Vec3 at, Material material, Vec3 scale = {1, 1, 1}) {
        auto* go = Make("Box");
        go->GetTransform().SetPosition(at);
        go->GetTransform().SetLocalScale(scale);
        go->AddComponent<MeshRenderer>(PrimitiveMesh::Box, std::move(material));
        return go;
    }
    // Every Draw replaces pixels, so a test that compares two frames must copy the first. An
    // ASSERT that fails in here returns from Draw alone: the failure is recorded, but the test
    // body carries on.
    void Draw() {
        Step();
        frontend.Render();
        ASSERT_TRUE(frontend.ReadFrame(pixels, width, height));
        ASSERT_EQ(width, 540);
        ASSERT_EQ(height, 960);
    }
    // The pixel at screen point (x, y), origin bottom-left.
    Rgb At(float x, float y) const {
        // The rows are stored from the top down, so y is turned over: with a height of 960, y = 2
        // is row 957. Fractions are cut off, and nothing checks the range, so the point must lie
        // inside the frame.
        const int px = static_cast<int>(x), py = height - 1 - static_cast<int>(y);
        const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Gives the colour of whatever is drawn in front at that point: for a box's centre, the face
    // turned to the camera. The point must project inside the window, as At does not clamp.
    Rgb Projected(Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return At(s.x, s.y);
    }

    SdlFrontend frontend;
    Camera* camera = nullptr;
    // Four bytes per pixel, red first and alpha last, as filled by ReadFrame.
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// Without lighting the colour read back follows from the material alone, so tests can expect exact
// numbers instead of only comparing channels.
Material Unlit(Color c) {
    Material m(c);
    m.unlit = true;
    return m;
}

} // namespace

TEST_F(GlRendererTest, SurfacesAppearWhereTheCameraProjectsThem) {
    Box({0, 5, 0}, Unlit({1, 0, 0, 1}));
    Box({-2.5f, 3, 2}, Material(Color{0.1f, 0.9f, 0.1f, 1}));
    // A mirrored transform flips the winding; the box must not vanish to face culling.
    Box({2.5f, 3, 2}, Material(Color{0.9f, 0.8f, 0.1f, 1}), {-1, 1, 1});
    Material glass = Unlit({0, 0, 1, 1});
    // Half of the blue and half of the background: blue (255 + 102) / 2 = 178, red 51 / 2 = 25.
    // Nothing else stands behind this box, or the sums below would not hold.
    glass.SetFloat("_Alpha", 0.5f);
    Box({0, 7.5f, 0}, glass);
    Material tinted = Unlit({1, 1, 1, 1});
    tinted.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    // White times 0.5 gives 128 in each channel, and the emission adds 0.25 * 255 = 64 to red
    // alone, so the box shows about (192, 128, 128).
    tinted.SetColor("_EmissionColor", {0.25f, 0, 0, 1});
    Box({0, 2.5f, 0}, tinted);
    Draw();

    const Rgb red = Projected({0, 5, 0});
    EXPECT_NEAR(red.r, 255, 2);
    EXPECT_NEAR(red.g, 0, 2);
    EXPECT_NEAR(red.b, 0, 2);
    const Rgb green = Projected({-2.5f, 3, 2});
    // How bright a lit face comes out depends on the light's angle, so the lit boxes are checked
    // by the distance between channels and not by exact values.
    EXPECT_GT(green.g, green.r + 60) << "a lit green box stays green";
    EXPECT_GT(green.g, 40);
    const Rgb yellow = Projected({2.5f, 3, 2});
    EXPECT_GT(yellow.r, yellow.b + 40) << "the mirrored box is drawn";
    const Rgb blend = Projected({0, 7.5f, 0});
    EXPECT_NEAR(blend.b, (255 + 102) / 2, 4) << "half of blue over the background's blue 0.4";
    EXPECT_NEAR(blend.r, 51 / 2, 4);
    const Rgb tint = Projected({0, 2.5f, 0});
    EXPECT_NEAR(tint.r, 128 + 64, 3) << "_Color multiplies, _EmissionColor adds";
    EXPECT_NEAR(tint.g, 128, 3);
    const Rgb corner = At(2, 2);
    EXPECT_NEAR(corner.r, 51, 2);
    EXPECT_NEAR(corner.b, 102, 2);
}

TEST_F(GlRendererTest, ManyRenderersCostFewDrawCalls) {
    for (int i = 0; i < 200; ++i) {
        // Each box has a colour of its own, red rising from 0.2 to about 0.8, so sharing a draw
        // call cannot rest on the materials being equal.
        Material m(Color{0.2f + 0.003f * static_cast<float>(i), 0.5f, 0.6f, 1});
        Box({static_cast<float>(i % 20) - 10.0f, 0, static_cast<float>(i / 20) * 2.0f}, m, {0.8f, 0.8f, 0.8f});
    }
    Make("Ball")->AddComponent<MeshRenderer>(PrimitiveMesh::Sphere, Material(Color{1, 1, 1, 1}));
    Draw();
    // Boxes and the ball are two kinds of mesh, hence at least two draws. The upper bound leaves
    // room for two more, far from the 200 that one draw per box would cost.
    EXPECT_GE(frontend.DrawCalls(), 2);
    EXPECT_LE(frontend.DrawCalls(), 4) << "one instanced draw per mesh kind, not per renderer";
}

TEST_F(GlRendererTest, OverlayQuadsAndPicturesLandInScreenPixels) {
    // A 1x2 picture: red on top, green below; uv (0,0) is its top-left.
    auto picture = Texture::Create(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
    // Without smoothing the two texels do not mix: the quad from y = 600 to 700 is flat green up
    // to 650 and flat red above it.
    picture->smooth = false;
    Connection c = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
        r.DrawQuad(ScreenRect{100, 100, 50, 40}, Color{1, 1, 1, 1});
        r.DrawQuad(ScreenRect{300, 600, 40, 100}, UvRect{}, picture.get(), Color{1, 1, 1, 1});
        r.PushClip(ScreenRect{0, 0, 10, 10});
        r.DrawQuad(ScreenRect{0, 0, 540, 960}, Color{1, 1, 0, 1}); // only the clipped corner shows
        r.PopClip();
    });
    Draw();
    const Rgb white = At(125, 120);
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    const Rgb top = At(320, 690), bottom = At(320, 610);
    EXPECT_EQ(top.r, 255);
    EXPECT_EQ(top.g, 0);
    EXPECT_EQ(bottom.g, 255);
    EXPECT_EQ(bottom.r, 0);
    EXPECT_EQ(At(5, 5).g, 255);
    // The background's green is 76.5 before rounding, so 76 and 77 are both accepted.
    EXPECT_NEAR(At(20, 20).g, 77, 1) << "outside the clip the background stays";
}

TEST_F(GlRendererTest, BoxesCutFromAMasksCoveredBlockDrawTheirColourAndPartlyCoveredTexelsStillFade) {
    // An 8x8 mask: the left half fully covered (the font atlas's white block), the right half at
    // half coverage. Boxes sampling only covered texels skip the texture; the rest must not.
    std::vector<uint8_t> alpha(8 * 8, 255);
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) alpha[static_cast<size_t>(y * 8 + x)] = 128;
    }
    auto mask = Texture::CreateMask(8, 8, std::move(alpha));
    mask->smooth = false;
    // The covered part is the single texel (1, 1), whose neighbours are fully covered as well. The
    // half part takes columns 5 and 6, clear of the border at column 4.
    const UvRect covered{1.0f / 8, 1.0f / 8, 2.0f / 8, 2.0f / 8}, half{5.0f / 8, 1.0f / 8, 7.0f / 8, 7.0f / 8};
    Connection c = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
        r.DrawQuad(ScreenRect{100, 100, 50, 40}, covered, mask.get(), Color{0.2f, 0.6f, 1, 1});
        r.DrawQuad(ScreenRect{200, 100, 50, 40}, half, mask.get(), Color{1, 1, 1, 1});
        r.DrawQuad(ScreenRect{300, 100, 50, 40}, covered, mask.get(), Color{1, 1, 1, 0.5f});
        r.DrawQuad(ScreenRect{100, 300, 50, 40}, Color{0.2f, 0.6f, 1, 1}); // the white picture
    });
    Draw();
    // The background colour is (51, 77, 102).
    struct Case {
        const char* what;
        float x, y;
        Rgb expected;
        int tolerance;
    };
    // A coverage of 128 / 255 is about one half: red 51 + 204 / 2 = 153, green 77 + 178 / 2 = 166,
    // blue 102 + 153 / 2 = 178.5. The opaque boxes allow no tolerance, since 0.2, 0.6 and 1 are
    // exactly 51, 153 and 255.
    const Case cases[] = {
        {"a covered box in its exact colour", 125, 120, {51, 153, 255}, 0},
        {"half-covered texels blend half of white", 225, 120, {153, 166, 179}, 2},
        {"a half-transparent covered box", 325, 120, {153, 166, 179}, 2},
        {"a box of the white picture in its exact colour", 125, 320, {51, 153, 255}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Rgb p = At(k.x, k.y);
        EXPECT_NEAR(p.r, k.expected.r, k.tolerance);
        EXPECT_NEAR(p.g, k.expected.g, k.tolerance);
        EXPECT_NEAR(p.b, k.expected.b, k.tolerance);
    }
}

TEST_F(GlRendererTest, ScreenshotWritesTheLastFrameAsPng) {
    const std::string path = ::testing::TempDir() + "/pellix-gl-shot/frame.png";
    // A picture left by an earlier run would hide a Screenshot that writes nothing. The folder
    // goes too, so the test relies on Screenshot to create it.
    std::filesystem::remove_all(::testing::TempDir() + "/pellix-gl-shot");
    EXPECT_FALSE(frontend.Screenshot(path)) << "nothing drawn yet";
    Box({0, 5, 0}, Unlit({1, 0, 0, 1}));
    Draw();
    ASSERT_TRUE(frontend.Screenshot(path));
    std::ifstream in(path, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the length and type of its first chunk, 4 bytes
    // each. The width follows at byte 16 and the height at byte 20, so 24 bytes are enough.
    char header[24] = {};
    in.read(header, sizeof(header));
    ASSERT_TRUE(in);
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    // PNG stores numbers with the highest byte first: 540 is 00 00 02 1C, or 2 * 256 + 28. The
    // casts matter where char is signed: the last byte of 960 is C0, which would otherwise turn
    // negative and spoil the sum.
    auto be32 = [&](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 540);
    EXPECT_EQ(be32(20), 960);
}

namespace {

// A single-colour opaque picture for the background.
std::shared_ptr<Texture> Plain(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    return Texture::Create(w, h, std::move(rgba));
}

// Restores the background settings a test changes.
struct BackgroundScope {
    // Runs on every way out of the test body, a failed ASSERT included, and before TearDown closes
    // the frontend. It sets fixed values, not those found when the scope began.
    ~BackgroundScope() {
        RenderSettings::background.reset();
        RenderSettings::backgroundScroll = 0.0f;
        RenderSettings::backgroundTint = Color::White();
    }
};

} // namespace

TEST_F(GlRendererTest, ThePixelCountShadesTheBackgroundOnlyWhereNothingCoversIt) {
    BackgroundScope restore;
    RenderSettings::background = Plain(4, 4, 0, 0, 255);
    constexpr uint64_t kScreen = 540 * 960;
    PixelCounts counts;
    // No Draw is needed before counting: CountPixels is given the size and is asked right after
    // the step.
    Step();
    ASSERT_TRUE(frontend.Renderer().CountPixels(540, 960, counts));
    EXPECT_EQ(counts.layer[PixelCounts::Background], kScreen) << "an empty scene: the picture once over every pixel";
    EXPECT_EQ(counts.Total(), kScreen);

    // An unlit red box: the background fills exactly the pixels that do not show it.
    Box({0, 5, 0}, Unlit({1, 0, 0, 1}), {3, 3, 3});
    Draw();
    uint64_t boxPixels = 0;
    // Red and blue tell the two apart: the box is (255, 0, 0), the background (0, 0, 255). Each
    // comparison adds 0 or 1.
    for (size_t i = 0; i < pixels.size(); i += 4) boxPixels += pixels[i] > 200 && pixels[i + 2] < 50;
    // Guards the exact check below, which would also hold if the box were never drawn.
    ASSERT_GT(boxPixels, 1000u);
    ASSERT_TRUE(frontend.Renderer().CountPixels(540, 960, counts));
    EXPECT_EQ(counts.layer[PixelCounts::Background], kScreen - boxPixels);
    // Not an equality: the opaque layer may shade more fragments than end up visible.
    EXPECT_GE(counts.layer[PixelCounts::Opaque], boxPixels);
}

TEST_F(GlRendererTest, AnOpaqueInterfaceQuadHidesTheSceneAndTheQuadsBelowItFromShading) {
    BackgroundScope restore;
    RenderSettings::background = Plain(4, 4, 0, 0, 255);
    Box({0, 5, 0}, Unlit({1, 0, 0, 1}), {3, 3, 3});
    struct Case {
        const char* what;
        bool coverAll;      // an opaque quad over the whole screen
        bool blendedAbove;  // a half-transparent 100x100 quad drawn after it
        uint64_t interface; // fragments the interface shades
        uint64_t scene;     // background, opaque, shadows, transparent, particles
    };
    // The screen is 518400 fragments, and the blended quad above the cover adds 100 * 100, making
    // 528400. The yellow quad below the cover would add another 40000 if it were shaded.
    const Case cases[] = {
        {"the screen covered: no scene fragment, the blended quad below it neither", true, false, 540 * 960, 0},
        {"a blended quad above the cover is shaded", true, true, 540 * 960 + 100 * 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Connection overlay = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
            r.DrawQuad(ScreenRect{10, 10, 200, 200}, Color{1, 1, 0, 0.5f}); // below the cover
            if (c.coverAll) r.DrawQuad(ScreenRect{0, 0, 540, 960}, Color{0, 1, 0, 1});
            if (c.blendedAbove) r.DrawQuad(ScreenRect{100, 100, 100, 100}, Color{1, 1, 1, 0.5f});
        });
        Step();
        PixelCounts counts;
        ASSERT_TRUE(frontend.Renderer().CountPixels(540, 960, counts));
        EXPECT_EQ(counts.layer[PixelCounts::Interface], c.interface);
        EXPECT_EQ(counts.Total() - counts.layer[PixelCounts::Interface], c.scene);
    }
}

TEST_F(GlRendererTest, OpaqueInterfaceQuadsKeepThePaintersOrder) {
    auto picture = Texture::Create(1, 2, {255, 0, 0, 255, 0, 255, 0, 255});
    picture->smooth = false;
    Connection overlay = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
        r.DrawQuad(ScreenRect{0, 0, 200, 100}, Color{1, 0, 0, 0.5f});   // half red, below
        r.DrawQuad(ScreenRect{100, 0, 200, 100}, Color{0, 1, 0, 1});    // opaque green over its right half
        r.DrawQuad(ScreenRect{250, 0, 100, 100}, Color{0, 0, 1, 0.5f}); // half blue over the green's end
        r.PushClip(ScreenRect{400, 0, 50, 50});
        r.DrawQuad(ScreenRect{400, 0, 100, 100}, Color{1, 1, 1, 1}); // clipped: only its corner shows
        r.PopClip();
        // A picture cut by a clip keeps each texel where it was: red above green, the clip
        // taking the top quarter away.
        r.PushClip(ScreenRect{0, 200, 540, 150});
        // The quad spans y = 200 to 400, so its colours meet at 300 and the clip at 350 leaves 50
        // rows of red. Squeezing the whole picture into the 150 visible rows would move that
        // border to 275.
        r.DrawQuad(ScreenRect{100, 200, 100, 200}, UvRect{}, picture.get(), Color::White());
        r.PopClip();
    });
    Draw();
    // The background colour is (51, 77, 102).
    const Rgb red = At(50, 50), green = At(150, 50), greenBlue = At(275, 50), blue = At(325, 50);
    EXPECT_NEAR(red.r, (255 + 51) / 2, 2);
    EXPECT_NEAR(red.b, 51, 2);
    EXPECT_EQ(green.r, 0) << "the red below the opaque green is hidden";
    EXPECT_EQ(green.g, 255);
    EXPECT_NEAR(greenBlue.g, 128, 2) << "blue drawn after the green blends over it";
    EXPECT_NEAR(greenBlue.b, 128, 2);
    EXPECT_NEAR(blue.b, (255 + 102) / 2, 2);
    EXPECT_EQ(At(420, 20).r, 255);
    EXPECT_NEAR(At(420, 80).r, 51, 2) << "outside its clip the white quad is not drawn";
    EXPECT_EQ(At(150, 320).r, 255) << "the picture's top half, below the clip's edge";
    EXPECT_EQ(At(150, 320).g, 0);
    EXPECT_EQ(At(150, 250).g, 255) << "its bottom half";
    EXPECT_EQ(At(150, 250).r, 0);
    EXPECT_NEAR(At(150, 370).r, 51, 2) << "above the clip the background stays";
}

TEST_F(GlRendererTest, AFrameLikeTheShownOneIsStillAndAnyChangeIsNot) {
    BackgroundScope restore;
    RenderSettings::background = Plain(4, 4, 0, 0, 255);
    GameObject* box = Box({0, 5, 0}, Unlit({1, 0, 0, 1}));
    // The handler holds quad and picture by reference, so a change made to them below shows in the
    // next frame without subscribing again.
    Color quad{1, 1, 1, 0.5f};
    auto picture = Plain(2, 2, 200, 0, 0);
    Connection overlay = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
        r.DrawQuad(ScreenRect{10, 10, 50, 50}, quad);
        r.DrawQuad(ScreenRect{100, 10, 50, 50}, UvRect{}, picture.get(), Color::White());
    });
    GlRenderer& renderer = frontend.Renderer();
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Applied in turn and never undone. That does no harm, because each round first marks the
    // current state as shown and compares only with that.
    const Change changes[] = {
        {"a moved box", [&] { box->GetTransform().SetPosition({0.1f, 5, 0}); }},
        {"an interface colour", [&] { quad.a = 0.6f; }},
        {"new pixels in a picture", [&] { picture->SetPixels(2, 2, std::vector<uint8_t>(16, 255)); }},
        {"the background scrolled", [&] { RenderSettings::backgroundScroll += 0.01f; }},
        {"the camera's colour", [&] { camera->backgroundColor.r += 0.1f; }},
    };
    Step();
    EXPECT_TRUE(renderer.PrepareFrame(540, 960)) << "nothing shown yet";
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Step();
        // PrepareFrame tells whether the frame differs from the shown one, and MarkShown makes the
        // prepared frame the shown one. The result is ignored here because this call only sets the
        // starting point.
        renderer.PrepareFrame(540, 960);
        renderer.MarkShown();
        Step();
        EXPECT_FALSE(renderer.PrepareFrame(540, 960)) << "nothing changed";
        EXPECT_TRUE(renderer.PrepareFrame(540, 961)) << "another size";
        c.apply();
        Step();
        EXPECT_TRUE(renderer.PrepareFrame(540, 960));
    }
    renderer.Invalidate();
    EXPECT_TRUE(renderer.PrepareFrame(540, 960)) << "a forgotten picture is never still";
}

TEST(TextureTest, APartIsOpaqueWhenEveryTexelItsQuadSamplesIs) {
    // 8x4, opaque but for one texel at (5, 1).
    std::vector<uint8_t> rgba(8 * 4 * 4, 255);
    // The alpha byte of texel (5, 1): (1 * 8 + 5) * 4 + 3 = 55.
    rgba[(1 * 8 + 5) * 4 + 3] = 0;
    auto t = Texture::Create(8, 4, std::move(rgba));
    auto full = Texture::Create(2, 2, std::vector<uint8_t>(16, 255));
    std::vector<uint8_t> alpha(8 * 4, 255);
    alpha[0] = 128;
    auto mask = Texture::CreateMask(8, 4, std::move(alpha));
    struct Case {
        const char* what;
        Texture* texture;
        UvRect uv;
        bool opaque;
    };
    // The hole is column 5 of 8. A part ending at 3/8 keeps columns 3 and 4 between itself and the
    // hole; one ending at 5/8 touches the hole's left edge, where smoothing would mix it in. The
    // mask's faint texel is (0, 0), inside the part up to (0.25, 0.5).
    const Case cases[] = {
        {"a wholly opaque picture", full.get(), {0, 0, 1, 1}, true},
        {"the whole picture with its hole", t.get(), {0, 0, 1, 1}, false},
        {"left of the hole, two texels clear of it", t.get(), {0, 0, 3.0f / 8, 1}, true},
        {"right beside the hole: filtering reaches it", t.get(), {0, 0, 5.0f / 8, 1}, false},
        {"flipped coordinates", t.get(), {3.0f / 8, 1, 0, 0}, true},
        {"a mask's coverage counts", mask.get(), {0, 0, 0.25f, 0.5f}, false},
        {"a mask away from its faint corner", mask.get(), {0.5f, 0.5f, 1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.texture->RegionOpaque(c.uv.u0, c.uv.v0, c.uv.u1, c.uv.v1), c.opaque);
        // Asked twice on purpose: an answer that was kept must equal the one first worked out.
        EXPECT_EQ(c.texture->RegionOpaque(c.uv.u0, c.uv.v0, c.uv.u1, c.uv.v1), c.opaque) << "remembered alike";
    }
    const uint32_t version = t->Version();
    // The whole picture was answered as not opaque above, so the check after this fails if an old
    // answer outlives the new pixels.
    t->SetPixels(8, 4, std::vector<uint8_t>(8 * 4 * 4, 255));
    EXPECT_NE(t->Version(), version);
    EXPECT_TRUE(t->RegionOpaque(0, 0, 1, 1)) << "a new picture, new answers";
}

TEST_F(GlRendererTest, TheWarmUpLeavesEveryPictureAsItWas) {
    // A frame of every kind of draw: opaque, blended and mirrored surfaces, a tiled background
    // behind them, and interface quads (solid, a picture, a clipped one) over them. Drawn before
    // and after each warm-up, it must come out the same to the pixel: the warm-up leaves no state,
    // buffer contents or picture behind.
    BackgroundScope restore;
    auto tile = Plain(4, 4, 0, 0, 255);
    tile->repeat = true;
    RenderSettings::background = tile;
    GameObject* moved = Box({0, 5, 0}, Material(Color{0.8f, 0.2f, 0.1f, 1}), {2, 2, 2});
    Box({1, 5, 2}, Material(Color{0.1f, 0.9f, 0.2f, 0.5f}), {2, 2, 2});
    Box({-2, 4, 1}, Material(Color{0.9f, 0.9f, 0.2f, 1}), {-1.5f, 1, 1});
    auto picture = Plain(2, 2, 255, 128, 0);
    Connection c = Renderer2D::OnOverlay.Subscribe([&](Renderer2D& r) {
        r.DrawQuad(ScreenRect{100, 100, 50, 40}, Color{1, 1, 1, 1});
        r.DrawQuad(ScreenRect{300, 600, 40, 100}, UvRect{}, picture.get(), Color{1, 1, 1, 0.6f});
        r.PushClip(ScreenRect{0, 0, 30, 30});
        r.DrawQuad(ScreenRect{0, 0, 540, 960}, Color{1, 1, 0, 0.5f});
        r.PopClip();
    });
    Draw();
    // A copy, because the next Draw overwrites pixels.
    const std::vector<uint8_t> before = pixels;
    for (bool direct : {false, true}) {
        // Another picture in between, so a frame that drew nothing would not pass either.
        moved->GetTransform().SetPosition({3, 6, 0});
        Draw();
        ASSERT_FALSE(pixels == before);
        // Back to exactly the first position, since the comparison below allows no difference in
        // any byte.
        moved->GetTransform().SetPosition({0, 5, 0});
        frontend.Renderer().WarmUp(direct);
        Draw();
        EXPECT_TRUE(pixels == before) << "the frame after a warm-up (direct " << direct << ") differs";
    }
}
