// What must be told apart in a run is still told apart in each of the three colour vision
// deficiencies (the Machado et al. 2009 simulation, Engine::Vision): the real game scene, built by
// the game's own builder with clearer shapes on, rendered through the window frontend on SDL's
// offscreen driver, the frame simulated and measured.
// - the swinging platform: its edge rail against the platform's top;
// - each obstacle kind: its sign's glyph against the sign's face, and the sign against the scene;
// - the obstacle kinds' signs, and the action button's icons, by shape alone (their dark or opaque
//   pixels), each against every other.
// PELLIX_VISION_SHOTS=DIR writes the measured run frames as seen in each deficiency, and the
// measured contrasts and shape differences to DIR/figures.txt.
#include "app/AppTestSupport.h"

#include "character/Character.h"
#include "character/ShapeMark.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/host/SdlFrontend.h"
#include "platform/render/Camera.h"
#include "platform/render/ColourVision.h"
#include "platform/render/Picture.h"
#include "platform/render/Screenshot.h"
#include "bridge/Platform.h"
#include "run/ActivePlatformGlow.h"
#include "run/GameHandler.h"
#include "scenes/DevEntry.h"
#include "scenes/GameScene.h"
#include "store/GameStore.h"
#include "ui/common/Icons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Pellix::Engine::Vec3;
using Pellix::Engine::Vision::ContrastRatio;
using Pellix::Engine::Vision::Deficiency;
using Pellix::Engine::Vision::Rgb8;
using Pellix::Engine::Vision::Simulate;

constexpr Deficiency ALL[] = {Deficiency::None, Deficiency::Protanopia, Deficiency::Deuteranopia, Deficiency::Tritanopia};
// The least contrast that tells a shape from what it lies on (the usual 3:1 for graphics).
constexpr float SHAPE_CONTRAST = 3.0f;
// The least share of differing pixels between two shapes that must be told apart.
constexpr float SHAPE_DIFFERENCE = 0.2f;

struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;

    // The median pixel of the 5x5 around a screen point (origin bottom-left), as the deficiency sees it.
    Rgb8 At(float x, float y, Deficiency d) const { return Ranked(x, y, d, 12); }
    // The brightest and the darkest of those.
    Rgb8 Brightest(float x, float y, Deficiency d) const { return Ranked(x, y, d, 24); }
    Rgb8 Darkest(float x, float y, Deficiency d) const { return Ranked(x, y, d, 0); }
    Rgb8 Ranked(float x, float y, Deficiency d, size_t rank) const {
        std::vector<Rgb8> around;
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const int px = std::clamp(static_cast<int>(x) + dx, 0, width - 1);
                const int py = std::clamp(height - 1 - static_cast<int>(y) + dy, 0, height - 1);
                const size_t i = (static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)) * 4;
                around.push_back(Simulate(d, {rgba[i], rgba[i + 1], rgba[i + 2]}));
            }
        }
        auto lum = [](Rgb8 c) { return Pellix::Engine::Vision::Luminance(c); };
        std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(rank), around.end(),
                         [&](Rgb8 a, Rgb8 b) { return lum(a) < lum(b); });
        return around[rank];
    }
};

// The share of pixels set in one mask and not the other, of those set in either.
float Difference(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t either = 0, one = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        either += a[i] || b[i];
        one += a[i] != b[i];
    }
    return either ? static_cast<float>(one) / static_cast<float>(either) : 0.0f;
}

class ColourVisionTest : public AppTest {
protected:
    void SetUp() override {
        if (!frontend.OpenOffscreen()) GTEST_SKIP() << "no OpenGL ES 3.0 context can be created here";
        frontend.PumpEvents();
        Pellix::Global::GameStore& store = Pellix::Global::Main::Instance().Store();
        store.IsPlayed().SetValue(true);
        store.ClearShapes().SetValue(true);
        store.Save();
        Rt().RegisterScene("Game", Pellix::Scenes::BuildGameScene);
        Pellix::Scenes::ApplyPlayOption("endless:Forest", store);
        Rt().LoadSceneNow("Game");
        // Past the run's opening fade, until a platform swings in front of the runner.
        glow = Find("Game/Constructor")->GetComponent<Pellix::Game::ActivePlatformGlow>();
        Rt().Step(90);
        for (int frame = 0; frame < 600 && !glow->RailsShown(); ++frame) Rt().Step();
        ASSERT_TRUE(glow->RailsShown()) << "no platform swung in";
        camera = Pellix::Engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
    }
    void TearDown() override { frontend.Close(); }

    Pellix::Engine::GameObject* Find(const std::string& path) { return Pellix::Engine::SceneManager::ActiveScene().Find(path); }

    Frame Draw() {
        frontend.Render();
        Frame f;
        EXPECT_TRUE(frontend.ReadFrame(f.rgba, f.width, f.height));
        return f;
    }
    Pellix::Engine::Vec2 Screen(Vec3 world) const {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Where obstacles are put to be looked at: on the bridge a little ahead of the runner.
    Vec3 Spot() {
        auto* handler = Find("Game")->GetComponent<Pellix::Game::GameHandler>();
        const Vec3 runner = handler && handler->Character() ? handler->Character()->GetTransform().Position() : Vec3{};
        return {runner.x, runner.y, runner.z + 3.5f};
    }
    // The one sign under an object.
    Pellix::CharacterSystem::ShapeMark* SignOf(Pellix::Engine::GameObject& object) {
        std::vector<Pellix::CharacterSystem::ShapeMark*> marks;
        object.GetComponentsInChildren(marks, true);
        EXPECT_EQ(marks.size(), 1u) << object.Name();
        return marks.empty() ? nullptr : marks[0];
    }
    // The screen point of a spot of the sign's plane (x across, z up the sign; SIZE wide).
    Pellix::Engine::Vec2 OnSign(const Pellix::CharacterSystem::ShapeMark& mark, float x, float z) const {
        const float s = Pellix::CharacterSystem::ShapeMark::SIZE;
        return Screen(mark.Sign()->GetTransform().TransformPoint({x * s, 0.06f, z * s}));
    }
    // The sign's dark pixels in a square around its centre, as a mask.
    std::vector<bool> SignMask(const Frame& f, const Pellix::CharacterSystem::ShapeMark& mark) const {
        const Pellix::Engine::Vec2 c = OnSign(mark, 0, 0);
        const Pellix::Engine::Vec2 edge = OnSign(mark, 0.8f, 0);
        const int r = std::max(8, static_cast<int>(std::abs(edge.x - c.x)));
        std::vector<bool> mask;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                mask.push_back(Pellix::Engine::Vision::Luminance(f.At(c.x + static_cast<float>(dx), c.y + static_cast<float>(dy), Deficiency::None)) < 0.1f);
            }
        }
        return mask;
    }
    // One measured figure, kept for figures.txt.
    float Noted(const std::string& what, float value) {
        figures << what << " " << value << "\n";
        return value;
    }
    void WriteFigures() {
        const char* dir = std::getenv("PELLIX_VISION_SHOTS");
        if (dir && *dir) std::ofstream(std::string(dir) + "/figures.txt") << figures.str();
    }
    void Shoot(const Frame& f, const std::string& name) {
        const char* dir = std::getenv("PELLIX_VISION_SHOTS");
        if (!dir || !*dir) return;
        for (Deficiency d : ALL) {
            std::vector<uint8_t> seen = f.rgba;
            Pellix::Engine::Vision::SimulateFrame(d, seen);
            Pellix::Engine::WritePng(std::string(dir) + "/" + name + "-" + std::string(ToString(d)) + ".png", f.width, f.height, seen);
        }
    }

    Pellix::Engine::SdlFrontend frontend;
    Pellix::Game::ActivePlatformGlow* glow = nullptr;
    Pellix::Engine::Camera* camera = nullptr;
    std::ostringstream figures;
};

} // namespace

TEST_F(ColourVisionTest, SwingingPlatformObstaclesAndActionsStayApartInEachDeficiency) {
    // The swinging platform: the middle of its left rail against its black border, and the border
    // against the platform's top.
    const Pellix::Platforms::Platform& lit = *glow->Lit();
    const Vec3 top = lit.GetTransform().Position();
    using Pellix::Game::ActivePlatformGlow;
    const float railX = top.x - lit.Width() * 0.5f + ActivePlatformGlow::RAIL_BORDER + ActivePlatformGlow::RAIL_WIDTH * 0.5f + 0.02f;
    const float borderX = railX - (ActivePlatformGlow::RAIL_WIDTH + ActivePlatformGlow::RAIL_BORDER) * 0.5f;
    // A placed platform: the one ahead of the runner (for the record: how far its colour is from the
    // swinging one's, which the rails need not rely on).
    const Pellix::Engine::Vec2 placed = Screen(Spot());
    {
        const Frame f = Draw();
        Shoot(f, "run");
        for (Deficiency d : ALL) {
            SCOPED_TRACE(std::string(ToString(d)));
            const Pellix::Engine::Vec2 rail = Screen({railX, top.y + 0.1f, top.z});
            const Pellix::Engine::Vec2 border = Screen({borderX, top.y + 0.07f, top.z});
            const Pellix::Engine::Vec2 deck = Screen({top.x, top.y, top.z});
            // Rail and border are a few pixels wide out there: the brightest and the darkest pixel.
            const Rgb8 railColour = f.Brightest(rail.x, rail.y, d), borderColour = f.Darkest(border.x, border.y, d);
            const std::string in = " " + std::string(ToString(d));
            EXPECT_GE(Noted("rail/border" + in, ContrastRatio(railColour, borderColour)), SHAPE_CONTRAST) << "the rail in its border";
            EXPECT_GE(Noted("border/deck" + in, ContrastRatio(borderColour, f.At(deck.x, deck.y, d))), SHAPE_CONTRAST)
                << "the border on the deck";
            Noted("swinging/placed deck deltaE" + in, Pellix::Engine::Vision::DeltaE(f.At(deck.x, deck.y, d), f.At(placed.x, placed.y, d)));
        }
    }

    // Each obstacle kind, one at a time on the same spot, as the game's templates build it.
    const struct {
        const char* name;
        const char* templateName;
    } kinds[] = {{"Golem", "Golem"},     {"Skeleton", "Skeleton"},       {"Gates", "Gates"},           {"Stone", "Stone"},
                 {"Jumper", "Jumper"}, {"Bridge", "ForestBridgePlatform"}, {"Fake", "ForestFakePlatform"}};
    std::map<std::string, std::vector<bool>> shapes;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Pellix::Engine::GameObject* object = Pellix::Engine::Templates::Instantiate(kind.templateName, &Find("Game")->GetTransform());
        ASSERT_NE(object, nullptr);
        object->GetTransform().SetPosition(Spot());
        Pellix::CharacterSystem::ShapeMark* mark = SignOf(*object);
        ASSERT_NE(mark, nullptr);
        ASSERT_TRUE(mark->Sign()->ActiveInHierarchy()) << "clearer shapes show the sign";
        const Frame f = Draw();
        Shoot(f, std::string("run-") + kind.name);
        // A spot on the face clear of every glyph, and one on the glyph.
        const Pellix::Engine::Vec2 face = OnSign(*mark, 0, 0.36f);
        Pellix::Engine::Vec2 glyph = OnSign(*mark, 0, 0);
        if (mark->Action() == Pellix::CharacterSystem::CharacterAction::Defend) glyph = OnSign(*mark, 0.2f, 0);
        if (mark->Action() == Pellix::CharacterSystem::CharacterAction::Jump) glyph = OnSign(*mark, -0.13f, -0.02f);
        const Pellix::Engine::Vec2 beside = OnSign(*mark, 1.0f, 0);
        const Pellix::Engine::Vec2 rim = OnSign(*mark, 0.0f, -0.54f);
        for (Deficiency d : ALL) {
            SCOPED_TRACE(std::string(ToString(d)));
            const Rgb8 faceColour = f.At(face.x, face.y, d);
            const std::string in = std::string(kind.name) + " " + std::string(ToString(d));
            EXPECT_GT(Pellix::Engine::Vision::Luminance(faceColour), 0.6f) << "the sign is in sight, not hidden";
            EXPECT_GE(Noted("glyph/face " + in, ContrastRatio(faceColour, f.At(glyph.x, glyph.y, d))), SHAPE_CONTRAST) << "the glyph on the face";
            // Against what is behind it the sign stands out by its white face or its black rim.
            const Rgb8 behind = f.At(beside.x, beside.y, d);
            EXPECT_GE(Noted("sign/scene " + in, std::max(ContrastRatio(faceColour, behind), ContrastRatio(f.Darkest(rim.x, rim.y, d), behind))),
                      SHAPE_CONTRAST)
                << "the sign against the scene";
        }
        // The shape alone: the sign by itself (the same builder), so the body behind it does not count.
        object->SetActive(false);
        Pellix::Engine::GameObject* bare = Pellix::Engine::GameObject::Create("Bare", &Find("Game")->GetTransform());
        bare->GetTransform().SetPosition(Spot() + Vec3{0, 0.6f, 0});
        Pellix::CharacterSystem::ShapeMark* alone = Pellix::CharacterSystem::ShapeMark::Attach(bare->GetTransform(), nullptr, mark->Action(), mark->Plate());
        shapes[kind.name] = SignMask(Draw(), *alone);
        Pellix::Engine::GameObject::Destroy(bare);
        Pellix::Engine::GameObject::Destroy(object);
        Rt().Step();
    }
    for (auto a = shapes.begin(); a != shapes.end(); ++a) {
        for (auto b = std::next(a); b != shapes.end(); ++b) {
            EXPECT_GE(Noted("shape " + a->first + "/" + b->first, Difference(a->second, b->second)), SHAPE_DIFFERENCE)
                << a->first << " and " << b->first << " look alike";
        }
    }

    // The action button's icons: each a white figure on a coloured disc. The figures by shape, and
    // each figure against its disc in each deficiency.
    const char* icons[] = {"Icons/ActionJump", "Icons/ActionAttack", "Icons/ActionDefend"};
    std::vector<std::vector<bool>> iconShapes;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const char* icon : icons) {
        SCOPED_TRACE(icon);
        const Pellix::Engine::Picture p = Pellix::UI::Icons::Draw(icon, 96);
        std::vector<bool> mask;
        for (int y = 0; y < p.Height(); ++y) {
            for (int x = 0; x < p.Width(); ++x) {
                const Pellix::Engine::Color c = p.At(x, y);
                mask.push_back(c.a > 0.5f && Pellix::Engine::Vision::Luminance({byte(c.r), byte(c.g), byte(c.b)}) > 0.75f);
            }
        }
        // The disc just inside its edge, left of the middle, where no figure reaches.
        const Pellix::Engine::Color disc = p.At(p.Width() / 10, p.Height() / 2);
        for (Deficiency d : ALL) {
            const Rgb8 discSeen = Simulate(d, {byte(disc.r), byte(disc.g), byte(disc.b)});
            EXPECT_GE(Noted(std::string("figure/disc ") + icon + " " + std::string(ToString(d)), ContrastRatio(Simulate(d, {255, 255, 255}), discSeen)),
                      SHAPE_CONTRAST)
                << ToString(d);
        }
        iconShapes.push_back(std::move(mask));
    }
    for (size_t a = 0; a < iconShapes.size(); ++a) {
        for (size_t b = a + 1; b < iconShapes.size(); ++b) {
            EXPECT_GE(Noted(std::string("shape ") + icons[a] + "/" + icons[b], Difference(iconShapes[a], iconShapes[b])), SHAPE_DIFFERENCE)
                << icons[a] << " and " << icons[b] << " look alike";
        }
    }
    WriteFigures();
}
