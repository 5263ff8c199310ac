/*
 * Turns the laid-out canvases into one flat quad list, draws that list, and presses widgets by
 * object path without a real finger. Drawing runs from the layout update through each node's Emit
 * into the list, then to the renderer with scaling and clipping. The path functions share one
 * check that either yields the object or fills in the reason, and they update the canvases before
 * reading a rectangle.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"

namespace Pellix::Engine::UI {

void BuildDrawList(UIDrawList& out) {
    out.Clear();
    UpdateCanvases();
    for (Canvas* canvas : Canvas::RootCanvases()) {
        // Taken before this canvas's clips are appended, so it is the offset of its first clip in
        // the shared list.
        const size_t clipBase = out.clips.size();
        const bool unparented = canvas->Unparented();
        out.clips.insert(out.clips.end(), canvas->Clips().begin(), canvas->Clips().end());
        for (const UINode& n : canvas->Nodes()) {
            if (!n.graphic) continue;
            // The tint is refreshed before Emit runs, so the graphic emits its quads after its
            // colour state is updated.
            if (n.selectable) {
                if (unparented) n.selectable->RefreshTint(n.interactable, n.firstGraphic);
                else n.selectable->RefreshTint();
            }
            GraphicContext ctx;
            ctx.local = n.local;
            ctx.world = n.world;
            ctx.alpha = n.alpha;
            // Node clips count from zero within their own canvas. If earlier canvases added 2
            // clips, this canvas's clip 1 becomes 3; a negative index stays -1, meaning unclipped.
            ctx.clip = n.clip < 0 ? -1 : static_cast<int>(clipBase) + n.clip;
            n.graphic->Emit(ctx, out);
        }
    }
}

void DrawCanvases(Renderer2D& renderer) {
    // Static so the vectors keep their capacity between frames; BuildDrawList clears the contents
    // first.
    static UIDrawList list;
    BuildDrawList(list);
    // Quads are in screen pixels. With a renderer 540 wide and a screen 1080 wide, sx is 0.5 and x
    // = 200 is drawn at 100.
    const float sx = static_cast<float>(renderer.Width()) / static_cast<float>(Screen::Width());
    const float sy = static_cast<float>(renderer.Height()) / static_cast<float>(Screen::Height());
    int clip = -1;
    for (const UIQuad& q : list.quads) {
        // At most one clip is pushed at a time, and only a change of index touches the renderer.
        // Quads with clips -1, 0, 0, 2 give push 0, pop, push 2, and the pop after the loop.
        if (q.clip != clip) {
            if (clip >= 0) renderer.PopClip();
            clip = q.clip;
            if (clip >= 0) {
                const ScreenRect& c = list.clips[static_cast<size_t>(clip)];
                renderer.PushClip(ScreenRect{c.x * sx, c.y * sy, c.width * sx, c.height * sy});
            }
        }
        const Vec2 corners[4] = {{q.corners[0].x * sx, q.corners[0].y * sy}, {q.corners[1].x * sx, q.corners[1].y * sy},
                                 {q.corners[2].x * sx, q.corners[2].y * sy}, {q.corners[3].x * sx, q.corners[3].y * sy}};
        renderer.DrawQuad(corners, q.uv, q.texture, q.color);
    }
    if (clip >= 0) renderer.PopClip();
}

namespace {

template <typename T>
T* Enabled(GameObject& go) {
    for (const auto& c : go.Components()) {
        // The handler interfaces don't derive from Component, so this casts across to them and
        // asks the component itself whether it is enabled.
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->Enabled() && !c->DestroyPending()) return t;
    }
    return nullptr;
}

// The widget at path when a tap could press it, else nullptr with the reason.
GameObject* PressableAtPath(std::string_view path, std::string& error) {
    const std::string name(path);
    if (!Runtime::Exists()) {
        error = "no engine runtime to find '" + name + "' in";
        return nullptr;
    }
    Runtime& rt = Runtime::Current();
    GameObject* go = rt.ActiveScene().Find(path);
    if (!go) go = rt.PersistentScene().Find(path);
    if (!go) {
        error = "no object at '" + name + "'";
        return nullptr;
    }
    if (!go->ActiveInHierarchy()) {
        error = "'" + name + "' is hidden";
        return nullptr;
    }
    if (!RootCanvasOf(*go)) {
        error = "'" + name + "' is not on an enabled canvas";
        return nullptr;
    }
    if (EffectiveAlpha(*go) <= 0) {
        error = "'" + name + "' is hidden (fully transparent)";
        return nullptr;
    }
    auto* click = Enabled<IPointerClickHandler>(*go);
    auto* down = Enabled<IPointerDownHandler>(*go);
    if (!click && !down) {
        error = "'" + name + "' has no button";
        return nullptr;
    }
    // An object without a Selectable passes; a bare click or down handler is enough.
    if (auto* s = go->GetComponent<Selectable>(); s && !s->IsInteractable()) {
        error = "'" + name + "' is disabled";
        return nullptr;
    }
    if (!GroupsBlockRaycasts(*go)) {
        error = "'" + name + "' does not take touches";
        return nullptr;
    }
    return go;
}

} // namespace

bool WidgetBoundsAtPath(std::string_view path, Rect& bounds, std::string& error) {
    GameObject* go = PressableAtPath(path, error);
    if (!go) return false;
    UpdateCanvases();
    auto* r = go->GetComponent<RectTransform>();
    if (!r || !r->Placed()) {
        error = "'" + std::string(path) + "' is not placed on the screen";
        return false;
    }
    bounds = r->ScreenBounds();
    return true;
}

bool ClickWidgetAtPath(std::string_view path, std::string& error) {
    GameObject* go = PressableAtPath(path, error);
    if (!go) return false;
    UpdateCanvases();
    Vec2 centre{};
    // An unplaced rectangle doesn't stop the press: the handlers then get position (0, 0).
    if (auto* r = go->GetComponent<RectTransform>(); r && r->Placed()) {
        const Rect b = r->ScreenBounds();
        centre = b.Center();
    }
    const PointerEventData data{-1, centre, centre, {}};
    // A handler may destroy the object, so this is checked between phases. The remaining phases
    // are then skipped, and the press still counts as done.
    Weak<GameObject> target(go);
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<IPointerDownHandler*>(c.get()); h && c->Enabled()) h->OnPointerDown(data);
    if (target.Gone()) return true;
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<IPointerUpHandler*>(c.get()); h && c->Enabled()) h->OnPointerUp(data);
    if (target.Gone()) return true;
    for (const auto& c : go->Components())
        if (auto* h = dynamic_cast<IPointerClickHandler*>(c.get()); h && c->Enabled()) h->OnPointerClick(data);
    return true;
}

} // namespace Pellix::Engine::UI
