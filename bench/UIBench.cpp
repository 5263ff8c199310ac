// The interface of a busy menu (about 150 widgets: a header with fitted boxes, a scroll view of
// 30 level cells with stars, buttons with outlined texts) at 540x960: the layout pass with the
// draw list alone (headless), and one rendered frame on the offscreen driver with its draw calls.
// PELLIX_BENCH_UI_SHOT=file.png writes a picture of the rendered interface.
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/host/SdlFrontend.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

using namespace Pellix::Engine;
using namespace Pellix::Engine::UI;

namespace {

// Makes a child of parent, which must not be null, and returns it so that callers can chain
// components onto it. The anchor is a fraction of the parent: {0.5, 1} is top centre, {0.5, 0}
// bottom centre.
GameObject* Node(const char* name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset = {}) {
    GameObject* go = GameObject::Create(name, &parent->GetTransform());
    go->AddComponent<RectTransform>()->Place(anchor, size, offset);
    return go;
}

// The text stretches over its parent, so the parent's rectangle sets its bounds. Outlining is on
// unless the caller turns it off, as the level cells do.
Text* Label(GameObject* parent, const std::string& text, float size) {
    GameObject* go = GameObject::Create("Text", &parent->GetTransform());
    go->AddComponent<RectTransform>()->Stretch();
    auto* t = go->AddComponent<Text>(text, size);
    t->outline = true;
    return t;
}

// Builds the menu in the current runtime, lays it out once and returns the number of canvas nodes.
// That figure is read back from the canvases, so it follows the widgets when the menu is edited.
int BuildMenu() {
    GameObject* root = GameObject::Create("Menu");
    root->AddComponent<Canvas>();
    GameObject* bg = Node("Background", root, {0.5f, 0.5f}, {0, 0});
    // Replaces the zero size given to Node, so the background fills the root.
    bg->GetComponent<RectTransform>()->Stretch();
    bg->AddComponent<Image>(Color{0.16f, 0.22f, 0.34f, 1});
    // Header: three fitted boxes of icon + value.
    GameObject* header = Node("Header", root, {0.5f, 1}, {1040, 140}, {0, -20});
    auto* row = header->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 24;
    row->childAlignment = TextAnchor::MiddleCenter;
    const char* values[] = {"12 450", "1 250", "38"};
    for (const char* v : values) {
        GameObject* box = Node("Box", header, {0.5f, 0.5f}, {10, 110});
        box->AddComponent<Image>(Color{0, 0, 0, 0.35f})->cornerRadius = 40;
        auto* h = box->AddComponent<HorizontalLayoutGroup>();
        h->padding = Padding{20, 30, 15, 15};
        h->spacing = 12;
        // The group now sizes the children itself, which is why the icon below states its
        // preferred size through a LayoutElement.
        h->childControlWidth = h->childControlHeight = true;
        h->childAlignment = TextAnchor::MiddleLeft;
        // The width of 10 given above is only a start: the fitter widens the box to its content,
        // here 80 for the icon, 12 for the gap, the text's width and the padding.
        box->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        GameObject* icon = Node("Icon", box, {0.5f, 0.5f}, {80, 80});
        icon->AddComponent<Image>(Color{1, 0.8f, 0.2f, 1})->cornerRadius = 40;
        auto* e = icon->AddComponent<LayoutElement>();
        e->preferredWidth = e->preferredHeight = 80;
        GameObject* value = Node("Value", box, {0.5f, 0.5f}, {10, 80});
        auto* t = value->AddComponent<Text>(v, 56);
        t->SetStyle(FontStyle::Bold);
        // The value's rectangle also starts only 10 wide, where wrapping could break the number
        // over several lines.
        t->SetWrap(false);
        t->shadow = true;
    }
    // Title.
    Text* title = Label(Node("Title", root, {0.5f, 1}, {1000, 160}, {0, -220}), "Лес — уровни «Forest» …", 72);
    title->SetStyle(FontStyle::Bold);
    // Scroll view of level cells in rows of five.
    GameObject* view = Node("Levels", root, {0.5f, 0.5f}, {1000, 1100}, {0, -40});
    view->AddComponent<Image>(Color{1, 1, 1, 0.08f})->cornerRadius = 30;
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = Node("Content", view, {0.5f, 1}, {1000, 10});
    auto* col = content->AddComponent<VerticalLayoutGroup>();
    col->padding = Padding{20, 20, 20, 20};
    col->spacing = 20;
    // Height follows the rows: 6 x 170, 5 gaps of 20 and 20 of padding at each end make 1160. That
    // is 60 more than the view's 1100, so the mask has something to clip; fewer or lower rows
    // would lose that.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content->GetComponent<RectTransform>();
    for (int r = 0; r < 6; ++r) {
        GameObject* line = Node("Row", content, {0.5f, 0.5f}, {960, 170});
        // Five cells of 176 and four gaps of 20 fill the row's 960 exactly, so a wider cell or gap
        // needs a wider row.
        line->AddComponent<HorizontalLayoutGroup>()->spacing = 20;
        for (int c = 0; c < 5; ++c) {
            GameObject* cell = Node("Cell", line, {0.5f, 0.5f}, {176, 170});
            cell->AddComponent<Image>(Color{0.95f, 0.95f, 1, 1})->cornerRadius = 28;
            cell->AddComponent<Button>();
            // Numbers run from 1 to 30 across the rows: r = 2, c = 3 gives 14.
            Text* n = Label(cell, std::to_string(r * 5 + c + 1), 64);
            n->color = Color{0.2f, 0.25f, 0.4f, 1};
            n->outline = false;
            GameObject* stars = Node("Stars", cell, {0.5f, 0}, {150, 40}, {0, 8});
            stars->AddComponent<HorizontalLayoutGroup>()->spacing = 6;
            // Three stars and two gaps take 132 of the strip's 150.
            for (int s = 0; s < 3; ++s) Node("Star", stars, {0.5f, 0.5f}, {40, 40})->AddComponent<Image>(Color{1, 0.75f, 0.1f, 1})->cornerRadius = 20;
        }
    }
    // Buttons at the bottom.
    const char* names[] = {"Играть", "Магазин"};
    for (int i = 0; i < 2; ++i) {
        // The centres are 500 apart and each button is 460 wide, which leaves 40 between them.
        GameObject* b = Node("Button", root, {0.5f, 0}, {460, 160}, {i == 0 ? -250.0f : 250.0f, 60});
        b->AddComponent<Image>(i == 0 ? Color{0.3f, 0.75f, 0.35f, 1} : Color{0.95f, 0.55f, 0.2f, 1})->cornerRadius = 50;
        b->AddComponent<Button>();
        Label(b, names[i], 64)->SetStyle(FontStyle::Bold);
    }
    // The new widgets are laid out now, so the node lists are up to date when they are counted
    // below.
    Canvas::ForceUpdateCanvases();
    size_t n = 0;
    // Sums over every root canvas, not just this menu's, so another canvas alive in the runtime
    // would raise the count.
    for (Canvas* c : Canvas::RootCanvases()) n += c->Nodes().size();
    return static_cast<int>(n);
}

// Times BuildDrawList alone, with no frontend. The menu is not changed between iterations, so the
// figure is for rebuilding the list of an unchanged interface.
void BM_UILayoutAndDrawList(benchmark::State& state) {
    Log::SetQuiet(true);
    {
        Runtime runtime;
        // No window exists to give a size, so it is set by hand before BuildMenu does its layout.
        Screen::SetSize(540, 960);
        const int nodes = BuildMenu();
        // One list serves all iterations; the quads counter afterwards reads what the last build
        // left in it.
        UIDrawList list;
        for (auto _ : state) {
            BuildDrawList(list);
            benchmark::DoNotOptimize(list.quads.data());
        }
        state.counters["nodes"] = nodes;
        state.counters["quads"] = static_cast<double>(list.quads.size());
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_UILayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_UIRenderedFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    {
        Runtime runtime;
        SdlFrontend frontend;
        // Init is tried only when the offscreen surface has opened; a failure of either ends the
        // case with the same message.
        if (!frontend.OpenOffscreen() || !frontend.Renderer().Init(0)) {
            state.SkipWithError("no OpenGL ES 3.0 context");
            // This return skips the call at the end of the function, so logging is restored here
            // as well.
            Log::SetQuiet(false);
            return;
        }
        frontend.PumpEvents();
        const int nodes = BuildMenu();
        // Stepped once before timing; the loop below only draws.
        runtime.Step(2);
        int calls = 0;
        for (auto _ : state) {
            frontend.Render();
            frontend.Renderer().Finish();
            // Kept from the last frame only, as a count per frame.
            calls = frontend.DrawCalls();
        }
        state.counters["draw_calls"] = calls;
        // Fragments shaded a frame, beside the time: the whole and each layer, and the whole in
        // screens (540x960 pixels each).
        PixelCounts counts;
        if (frontend.CountPixels(counts)) {
            state.counters["px_shaded"] = static_cast<double>(counts.Total());
            // The average number of times a pixel is shaded: at 540x960, 1,036,800 fragments give
            // 2.0. The casts keep the arithmetic in double.
            state.counters["px_screens"] = static_cast<double>(counts.Total()) / (static_cast<double>(counts.width) * counts.height);
            for (int l = 0; l < PixelCounts::kLayers; ++l) {
                if (counts.layer[l]) state.counters[std::string("px_") + PixelCounts::Name(l)] = static_cast<double>(counts.layer[l]);
            }
        }
        state.counters["nodes"] = nodes;
        // Taken after the loop, so writing the file is not timed, and before Close, while the
        // frontend can still draw. With the variable unset getenv returns null and no picture is
        // made.
        if (const char* shot = std::getenv("PELLIX_BENCH_UI_SHOT")) frontend.Screenshot(shot);
        frontend.Close();
    }
    Log::SetQuiet(false);
}
BENCHMARK(BM_UIRenderedFrame)->Unit(benchmark::kMillisecond);

} // namespace
