/*
 * Places trees of UI objects on the screen, records what was placed and answers which graphics lie
 * under a point. Enabled canvases sit in a shared registry, from which the root canvases are
 * picked and sorted on request. For a root, a layout pass first measures sizes from the leaves up,
 * then, reading those sizes, assigns rectangles and world matrices from the root down. While
 * placing, it writes one node per visited object with the alpha, interaction state and clip index
 * inherited so far. Hit tests run that pass and then walk the nodes backwards, so what was placed
 * last is found first. Component searches go through a shared per-object table, which the passes
 * also age.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UI.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace Pellix::Engine::UI {
namespace {

// State shared by the canvases: enabled holds them in the order they were enabled, roots is
// refilled by RootCanvases, serial numbers the enablings, and hooked makes the input hook and the
// overlay subscription happen once, whichever canvas comes first.
struct Registry {
    std::vector<Canvas*> enabled;
    std::vector<Canvas*> roots;
    bool rootsDirty = true;
    uint64_t serial = 0;
    Connection overlay;
    bool hooked = false;
};

Registry& R() {
    static Registry registry;
    return registry;
}

// Gives IsPointerOverUI the shape of the input hook; the context pointer is unused, and OnEnable
// registers it as nullptr.
bool OverUIHook(Vec2 point, void*) { return IsPointerOverUI(point); }

template <typename T>
T* EnabledComponent(const GameObject& go) {
    for (const auto& c : go.Components()) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->Enabled() && !c->DestroyPending()) return t;
    }
    return nullptr;
}

// The components the layout pass and the draw list read, found once per object and reused while
// its component list stays the same (same components, same types, same order): a frame of a
// steady interface then does no type searches. A kind the object holds twice is searched each
// time, since which one is enabled decides.
struct Parts {
    // An object with more components than this is not cacheable: Enabled and Present then search
    // its component list at each call.
    static constexpr size_t kMaxComponents = 12;
    enum Kind { kRect, kGraphic, kGroup, kElement, kFitter, kCanvasGroup, kMask, kSelectable, kKinds };
    const Component* seen[kMaxComponents] = {};
    const std::type_info* types[kMaxComponents] = {};
    size_t count = 0;
    bool cacheable = false;
    Component* first[kKinds] = {};
    // Set when a second component matches the kind; first[] alone then cannot answer, because the
    // first one may be disabled while the second is enabled.
    bool twice[kKinds] = {};
    uint64_t lastUse = 0;
};

struct PartsCache {
    std::unordered_map<const GameObject*, Parts> byObject;
    uint64_t pass = 0;
};

PartsCache& Cache() {
    static PartsCache cache;
    return cache;
}

// Matches by dynamic_cast, so derived classes count (a Button is noted as a Selectable) and one
// component may be noted under several kinds. The static_cast in Enabled and Present relies on
// first[kind] having passed this test.
template <typename T>
void Note(Parts& p, Parts::Kind kind, Component* c) {
    if (!dynamic_cast<T*>(c)) return;
    if (p.first[kind]) p.twice[kind] = true;
    else p.first[kind] = c;
}

// The remembered pointers are only compared, not followed, so they may belong to components long
// gone; typeid reads the live component. The type is compared as well because a new component of
// another type can get the address of a freed one.
bool Unchanged(const Parts& p, const GameObject& go) {
    const auto& components = go.Components();
    if (!p.cacheable || components.size() != p.count) return false;
    for (size_t i = 0; i < p.count; ++i) {
        const Component* c = components[i].get();
        if (c != p.seen[i] || &typeid(*c) != p.types[i]) return false;
    }
    return true;
}

const Parts& PartsOf(const GameObject& go) {
    PartsCache& cache = Cache();
    // Lookups without layout passes (group walks of objects outside any canvas) never age: a
    // table grown far past any interface's size starts again (it only remembers lookups).
    constexpr size_t kMaxRemembered = 16384;
    if (cache.byObject.size() >= kMaxRemembered && cache.byObject.count(&go) == 0) cache.byObject.clear();
    Parts& p = cache.byObject[&go];
    // Stamped before the Unchanged test, so a plain hit also keeps the entry young for AgeParts.
    p.lastUse = cache.pass;
    if (Unchanged(p, go)) return p;
    // Resetting the entry would also zero its age, so the stamp is carried over the reset.
    const uint64_t lastUse = p.lastUse;
    p = Parts{};
    p.lastUse = lastUse;
    const auto& components = go.Components();
    p.cacheable = components.size() <= Parts::kMaxComponents;
    p.count = components.size();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (i < Parts::kMaxComponents) {
            p.seen[i] = c;
            p.types[i] = &typeid(*c);
        }
        Note<RectTransform>(p, Parts::kRect, c);
        Note<Graphic>(p, Parts::kGraphic, c);
        Note<LayoutGroup>(p, Parts::kGroup, c);
        Note<LayoutElement>(p, Parts::kElement, c);
        Note<ContentSizeFitter>(p, Parts::kFitter, c);
        Note<CanvasGroup>(p, Parts::kCanvasGroup, c);
        Note<RectMask2D>(p, Parts::kMask, c);
        Note<Selectable>(p, Parts::kSelectable, c);
    }
    return p;
}

// Called once per layout pass: entries of objects no pass has met for a while go (destroyed or
// long inactive objects), so the table stays the size of the live interface.
void AgeParts() {
    PartsCache& cache = Cache();
    // Sweeps on each 512th pass and drops entries last met more than 512 passes ago: at pass 1024
    // an entry stamped 511 goes and one stamped 512 stays. The count is of layout passes, not
    // frames; one ForceUpdateCanvases with three root canvases adds six.
    if (++cache.pass % 512 != 0) return;
    for (auto it = cache.byObject.begin(); it != cache.byObject.end();) {
        if (cache.pass - it->second.lastUse > 512) it = cache.byObject.erase(it);
        else ++it;
    }
}

// The first enabled component of a kind, as EnabledComponent finds it.
template <typename T>
T* Enabled(const GameObject& go, const Parts& p, Parts::Kind kind) {
    if (p.twice[kind] || !p.cacheable) {
        for (const auto& c : go.Components()) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->Enabled() && !c->DestroyPending()) return t;
        }
        return nullptr;
    }
    // With a single candidate the table gives the component, but its enabled and destroy flags are
    // read now: they can change without the component list changing.
    Component* c = p.first[kind];
    return c && c->Enabled() && !c->DestroyPending() ? static_cast<T*>(c) : nullptr;
}

// The first component of a kind not being destroyed, as GameObject::GetComponent finds it.
template <typename T>
T* Present(const GameObject& go, const Parts& p, Parts::Kind kind) {
    if (p.twice[kind] || !p.cacheable) return go.GetComponent<T>();
    Component* c = p.first[kind];
    return c && !c->DestroyPending() ? static_cast<T*>(c) : nullptr;
}

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 25
// give x 20 and width max(0, 10 - 20) = 0.
ScreenRect Intersect(const ScreenRect& a, const ScreenRect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec2 XY(Vec3 v) { return {v.x, v.y}; }

} // namespace

// --- RectTransform ---

void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    anchoredPosition_ = {};
}

// The anchor serves as both anchors and the pivot, so the anchors span nothing and size is the
// real size. With anchor (1, 1) and offset (-10, -10) the top right corner lies 10 left of and 10
// below the parent's top right corner.
void RectTransform::Place(Vec2 anchor, Vec2 size, Vec2 offset) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
    sizeDelta_ = size;
    anchoredPosition_ = offset;
}

// Solves size = anchor span + sizeDelta for sizeDelta. With anchors 0 to 1 in a parent 800 wide, a
// size of 300 stores 300 - 800 = -500. The parent rectangle is the one recorded by the last layout
// pass, so a parent resized since then is not yet taken into account.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const float span = axis == 0 ? (anchorMax_.x - anchorMin_.x) * parentRect_.width
                                 : (anchorMax_.y - anchorMin_.y) * parentRect_.height;
    (axis == 0 ? sizeDelta_.x : sizeDelta_.y) = size - span;
}

namespace {
// A rectangle's corners placed by `world`: bottom left, bottom right, top right, top left.
void Corners(const Mat4& world, const Rect& rect, Vec2 (&out)[4]) {
    out[0] = XY(world.MultiplyPoint({rect.x, rect.y, 0}));
    out[1] = XY(world.MultiplyPoint({rect.XMax(), rect.y, 0}));
    out[2] = XY(world.MultiplyPoint({rect.XMax(), rect.YMax(), 0}));
    out[3] = XY(world.MultiplyPoint({rect.x, rect.YMax(), 0}));
}

// The screen box around a rectangle placed by `world`: the bounds of its four corners.
Rect CornerBounds(const Mat4& world, const Rect& rect) {
    Vec2 c[4];
    Corners(world, rect, c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}
} // namespace

void RectTransform::ScreenCorners(Vec2 (&out)[4]) const { Corners(world_, rect_, out); }

Rect RectTransform::ScreenBounds() const { return CornerBounds(world_, rect_); }

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return XY(world_.Inverse().MultiplyPoint({screen.x, screen.y, 0})); }

// rect_ and world_ are filled by the layout pass, so a rectangle that has not been placed contains
// no point.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const { return placed_ && rect_.Contains(ScreenToLocal(screen)); }

void RectTransform::SetLocalPosition(Vec2 local) {
    const Vec2 amin{parentRect_.x + parentRect_.width * anchorMin_.x, parentRect_.y + parentRect_.height * anchorMin_.y};
    const Vec2 amax{parentRect_.x + parentRect_.width * anchorMax_.x, parentRect_.y + parentRect_.height * anchorMax_.y};
    // The point in the parent's space where the pivot lies when the anchored position is zero.
    // Arrange computes local = ref + anchored, and this method inverts it: in a parent from -400
    // to 400 with both anchors at 1, ref is 400, so local 350 stores -50. The two formulas must
    // stay the same.
    const Vec2 ref{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
    anchoredPosition_ = local - ref;
    // The Transform now agrees with the new anchored position: nothing to take over.
    Transform& t = GetTransform();
    t.SetLocalPosition({local.x, local.y, t.LocalPosition().z});
    writtenLocal_ = local;
}

// Finds the object's RectTransform or adds one stretched over its parent, so the caller gets a
// reference in both cases.
RectTransform& RectOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    auto* rt = object.AddComponent<RectTransform>();
    rt->Stretch();
    return *rt;
}

// --- group state walks ---

namespace {
// Visits the enabled groups from the object up to the first that ignores its parents; the visit
// returns false to stop early.
template <typename Visit>
void WalkGroups(const GameObject& object, Visit visit) {
    // Starts at the object itself, so its own group counts. A group with ignoreParentGroups is
    // still visited before the walk ends; only the groups above it are left out.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& go = t->GetGameObject();
        if (auto* g = Enabled<CanvasGroup>(go, PartsOf(go), Parts::kCanvasGroup)) {
            if (!visit(*g) || g->ignoreParentGroups) return;
        }
    }
}
} // namespace

// Multiplies the alphas on the way up: 0.5 inside 0.5 gives 0.25. The visit returns true each
// time, so only ignoreParentGroups cuts the walk short.
float EffectiveAlpha(const GameObject& object) {
    float a = 1;
    WalkGroups(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool GroupsAllowInteraction(const GameObject& object) {
    bool allowed = true;
    // The assignment is also the return value: the first group that forbids interaction stores
    // false and stops the walk, so the last value stored equals the AND of the groups in reach.
    // With no group the answer stays true.
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    bool blocks = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return blocks = g.blocksRaycasts; });
    return blocks;
}

// Climbs the whole parent chain and keeps the last Canvas met, the topmost. Only that one is
// tested for being enabled, so a disabled topmost canvas gives nullptr whatever lies below it.
Canvas* RootCanvasOf(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return nullptr;
    Canvas* found = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) found = c;
    }
    return found && found->IsActiveAndEnabled() ? found : nullptr;
}

// --- Canvas ---

void Canvas::SetReferenceResolution(Vec2 r) {
    // Keeps both sides at 1 or more, because ScaleFactor divides by them; a NaN fails the
    // comparison and becomes 1 too.
    reference_ = Vec2{r.x > 1 ? r.x : 1, r.y > 1 ? r.y : 1};
}

// The smaller ratio wins, so the whole reference area fits on the screen. For a 1920x1080
// reference on a 960x1080 screen, min(0.5, 1) = 0.5.
float Canvas::ScaleFactor() const {
    return std::min(static_cast<float>(Screen::Width()) / reference_.x, static_cast<float>(Screen::Height()) / reference_.y);
}

// The screen in canvas units: one axis equals the reference and the other is equal or larger. In
// the case of a 1920x1080 reference on 960x1080 pixels, the scale 0.5 gives 1920x2160.
Vec2 Canvas::CanvasSize() const {
    const float s = ScaleFactor();
    return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

void Canvas::OnEnable() {
    RectOf(GetGameObject());
    Registry& r = R();
    // A fresh number at each enabling: among canvases of equal sortingOrder, one that is switched
    // off and on again moves to the end of the root order and is hit first.
    enableSerial_ = ++r.serial;
    r.enabled.push_back(this);
    r.rootsDirty = true;
    // These registrations outlive the canvas that made them; OnDisable leaves them in place for
    // the other canvases.
    if (!r.hooked) {
        Input::SetOverUIHook(&OverUIHook, nullptr);
        r.overlay = Renderer2D::OnOverlay.Subscribe([](Renderer2D& renderer) { DrawCanvases(renderer); });
        r.hooked = true;
    }
    if (!EventSystem::Current()) {
        // Kept across scene loads: canvases of every scene share it.
        GameObject* go = GameObject::Create("EventSystem");
        go->AddComponent<EventSystem>();
        SceneManager::DontDestroyOnLoad(go);
    }
}

void Canvas::OnDisable() {
    Registry& r = R();
    r.enabled.erase(std::remove(r.enabled.begin(), r.enabled.end(), this), r.enabled.end());
    r.rootsDirty = true;
    // Nodes hold raw pointers to objects and components, so a canvas that no longer gets layout
    // passes must not keep them.
    nodes_.clear();
}

bool Canvas::Unparented() const { return GetTransform().Parent() == nullptr; }

// Returns the shared list itself, which the next call clears and refills. Code run while looping
// over the result must therefore not call this again.
const std::vector<Canvas*>& Canvas::RootCanvases() {
    Registry& r = R();
    // Activation of a parent can turn a root into a nested canvas: recompute every time it is asked
    // while cheap (a handful of canvases).
    r.roots.clear();
    // A canvas is nested when some ancestor carries an enabled canvas; disabled canvases above it
    // do not count. Nested canvases get no pass of their own, as the root's pass walks through
    // them.
    for (Canvas* c : r.enabled) {
        const Transform* p = c->GetTransform().Parent();
        bool nested = false;
        for (; p; p = p->Parent()) {
            if (auto* outer = p->GetGameObject().GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled()) {
                nested = true;
                break;
            }
        }
        if (!nested) r.roots.push_back(c);
    }
    // Back to front: lower sortingOrder first, then the earlier enabled. RaycastAll relies on this
    // and walks the list from its end.
    std::stable_sort(r.roots.begin(), r.roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableSerial_ < b->enableSerial_;
    });
    r.rootsDirty = false;
    return r.roots;
}

// --- the layout pass ---

class LayoutPass {
public:
    explicit LayoutPass(Canvas& canvas) : canvas_(canvas) {}

    // Rebuilds the node and clip lists from nothing. Measure has to finish for the whole tree
    // before Arrange starts, since groups and fitters read the stored sizes of their children and
    // themselves. The root starts with alpha 1, interaction and raycasts allowed, and clip -1,
    // which means unclipped.
    void Run() {
        AgeParts();
        canvas_.nodes_.clear();
        canvas_.clips_.clear();
        GameObject& root = canvas_.GetGameObject();
        Measure(root);
        Arrange(root, Rect{}, Mat4{}, 1, true, true, -1, true);
    }

    // Children come first because a group's sizes are made from the layout_ of its direct
    // children. Inactive children are skipped with all below them and keep their old sizes. An
    // object without a RectTransform stores nothing, though its children have been measured by
    // then.
    static void Measure(GameObject& go) {
        for (Transform* child : go.GetTransform().Children()) {
            if (child->GetGameObject().ActiveSelf()) Measure(child->GetGameObject());
        }
        const Parts& parts = PartsOf(go);
        RectTransform* rt = Present<RectTransform>(go, parts, Parts::kRect);
        if (!rt) return;
        LayoutSizes sizes;
        // A layout group takes precedence over a graphic on the same object: a panel with a
        // background image is sized by its children, not by the image.
        if (auto* group = Enabled<LayoutGroup>(go, parts, Parts::kGroup)) {
            GroupSizes(*group, go, sizes);
        } else if (auto* g = Enabled<Graphic>(go, parts, Parts::kGraphic)) {
            g->NaturalSize(sizes);
        }
        // Applied after the group or graphic, so the element overrides them value by value. A
        // negative value means not set; zero is a real override.
        if (auto* e = Enabled<LayoutElement>(go, parts, Parts::kElement)) {
            if (e->minWidth >= 0) sizes.minWidth = e->minWidth;
            if (e->minHeight >= 0) sizes.minHeight = e->minHeight;
            if (e->preferredWidth >= 0) sizes.preferredWidth = e->preferredWidth;
            if (e->preferredHeight >= 0) sizes.preferredHeight = e->preferredHeight;
            if (e->flexibleWidth >= 0) sizes.flexibleWidth = e->flexibleWidth;
            if (e->flexibleHeight >= 0) sizes.flexibleHeight = e->flexibleHeight;
        }
        // A preferred size is never below the minimum: minimum 100 with preferred 60 gives 100.
        sizes.preferredWidth = std::max(sizes.preferredWidth, sizes.minWidth);
        sizes.preferredHeight = std::max(sizes.preferredHeight, sizes.minHeight);
        rt->layout_ = sizes;
    }

private:
    // One child during PlaceChildren, in terms free of direction: main runs along the group
    // (height in a vertical one), cross runs across it.
    struct Item {
        RectTransform* rt;
        float main, cross;          // sizes
        float flexMain, flexCross;
    };

    // Decides which children a group counts. GroupSizes and PlaceChildren both ask here, so the
    // measured size and the placement cover the same children. rt may be set even when the answer
    // is false, so read it only after true.
    static bool InLayout(GameObject& child, RectTransform*& rt) {
        if (!child.ActiveSelf()) return false;
        const Parts& childParts = PartsOf(child);
        rt = Present<RectTransform>(child, childParts, Parts::kRect);
        if (!rt) return false;
        if (auto* e = Enabled<LayoutElement>(child, childParts, Parts::kElement); e && e->ignoreLayout) return false;
        return true;
    }

    // The size of a child along an axis its group does not control. Before its first placement
    // rect_ holds no result yet, so sizeDelta_ stands in; afterwards this is the size from the
    // previous pass, because groups are measured and their children placed before the child's own
    // Arrange.
    static Vec2 CurrentSize(const RectTransform& rt) {
        return rt.placed_ ? Vec2{rt.rect_.width, rt.rect_.height} : rt.sizeDelta_;
    }

    // Sums along the main axis and takes the largest across it. A vertical group with preferred
    // heights 40 and 60, spacing 10 and padding 5 at top and bottom gets 40 + 60 + 10 + 10 = 120;
    // preferred widths 100 and 80 without side padding give 100.
    static void GroupSizes(const LayoutGroup& g, GameObject& go, LayoutSizes& out) {
        const bool v = g.Vertical();
        const bool controlMain = v ? g.childControlHeight : g.childControlWidth;
        const bool controlCross = v ? g.childControlWidth : g.childControlHeight;
        float sumMin = 0, sumPref = 0, maxMin = 0, maxPref = 0, sumFlex = 0, maxFlex = 0;
        int n = 0;
        for (Transform* t : go.GetTransform().Children()) {
            RectTransform* rt = nullptr;
            if (!InLayout(t->GetGameObject(), rt)) continue;
            const LayoutSizes& s = rt->layout_;
            const Vec2 cur = CurrentSize(*rt);
            const float mainMin = controlMain ? (v ? s.minHeight : s.minWidth) : (v ? cur.y : cur.x);
            const float mainPref = controlMain ? (v ? s.preferredHeight : s.preferredWidth) : (v ? cur.y : cur.x);
            const float crossMin = controlCross ? (v ? s.minWidth : s.minHeight) : (v ? cur.x : cur.y);
            const float crossPref = controlCross ? (v ? s.preferredWidth : s.preferredHeight) : (v ? cur.x : cur.y);
            sumMin += mainMin;
            sumPref += mainPref;
            maxMin = std::max(maxMin, crossMin);
            maxPref = std::max(maxPref, crossPref);
            sumFlex += v ? s.flexibleHeight : s.flexibleWidth;
            maxFlex = std::max(maxFlex, v ? s.flexibleWidth : s.flexibleHeight);
            ++n;
        }
        // There is one gap fewer than there are children; without children only the padding
        // remains.
        const float gaps = n > 1 ? g.spacing * static_cast<float>(n - 1) : 0.0f;
        const float padMain = v ? g.padding.top + g.padding.bottom : g.padding.left + g.padding.right;
        const float padCross = v ? g.padding.left + g.padding.right : g.padding.top + g.padding.bottom;
        const float mainMinT = sumMin + gaps + padMain, mainPrefT = sumPref + gaps + padMain;
        const float crossMinT = maxMin + padCross, crossPrefT = maxPref + padCross;
        // The fields are filled by position, the three width values and then the three height
        // values, so the cross axis comes first for a vertical group and last for a horizontal
        // one.
        if (v) {
            out = LayoutSizes{crossMinT, crossPrefT, maxFlex, mainMinT, mainPrefT, sumFlex};
        } else {
            out = LayoutSizes{mainMinT, mainPrefT, sumFlex, crossMinT, crossPrefT, maxFlex};
        }
    }

    // Lays the children in one column or row. Controlled children start from their preferred size
    // and can only grow from there; when they need more than the inner space they run over its
    // edge instead of shrinking to their minimum.
    static void PlaceChildren(const LayoutGroup& g, GameObject& go, const Rect& rect) {
        const bool v = g.Vertical();
        const bool controlMain = v ? g.childControlHeight : g.childControlWidth;
        const bool controlCross = v ? g.childControlWidth : g.childControlHeight;
        const bool expandMain = v ? g.childForceExpandHeight : g.childForceExpandWidth;
        const bool expandCross = v ? g.childForceExpandWidth : g.childForceExpandHeight;
        const float innerMain = (v ? rect.height - g.padding.top - g.padding.bottom : rect.width - g.padding.left - g.padding.right);
        const float innerCross = (v ? rect.width - g.padding.left - g.padding.right : rect.height - g.padding.top - g.padding.bottom);

        // Kept between calls to save allocations. One buffer per thread is enough because the
        // items are used up before Arrange descends to the children, where nested groups fill it
        // again.
        thread_local std::vector<Item> items;
        items.clear();
        float total = 0, flexSum = 0;
        for (Transform* t : go.GetTransform().Children()) {
            RectTransform* rt = nullptr;
            if (!InLayout(t->GetGameObject(), rt)) continue;
            const LayoutSizes& s = rt->layout_;
            const Vec2 cur = CurrentSize(*rt);
            Item it{rt, 0, 0, 0, 0};
            it.main = controlMain ? (v ? s.preferredHeight : s.preferredWidth) : (v ? cur.y : cur.x);
            it.cross = controlCross ? (v ? s.preferredWidth : s.preferredHeight) : (v ? cur.x : cur.y);
            it.flexMain = v ? s.flexibleHeight : s.flexibleWidth;
            it.flexCross = v ? s.flexibleWidth : s.flexibleHeight;
            // Forced expansion gives a child a weight of at least 1, so children without a
            // flexible size share the spare space too.
            if (expandMain) it.flexMain = std::max(it.flexMain, 1.0f);
            total += it.main;
            flexSum += it.flexMain;
            items.push_back(it);
        }
        // Also protects the next line: the size is unsigned, and 0 - 1 would wrap to a huge number
        // of gaps.
        if (items.empty()) return;
        total += g.spacing * static_cast<float>(items.size() - 1);
        // Shares the spare space by weight. With 300 inside, no spacing, and children of 50 and
        // 100 weighted 1 and 2, the spare 150 makes them 100 and 200. The total then equals the
        // inner size, which leaves nothing for the alignment below to shift.
        if (controlMain && total < innerMain && flexSum > 0) {
            const float spare = innerMain - total;
            for (Item& it : items) it.main += spare * it.flexMain / flexSum;
            total = innerMain;
        }
        // Reads the alignment as a cell of a 3x3 grid, row by row from the top left: value 5 gives
        // column 2 and row 1, so factors 1 across and 0.5 down. The enum's order must keep to
        // this.
        const int col = static_cast<int>(g.childAlignment) % 3;
        const int row = static_cast<int>(g.childAlignment) / 3;
        const float mainAlign = 0.5f * static_cast<float>(v ? row : col);
        const float crossAlign = 0.5f * static_cast<float>(v ? col : row);
        // When the children overflow, the difference is negative: 140 of content in 100, centred,
        // starts 20 before the padding edge and runs over both ends equally.
        float pos = (v ? g.padding.top : g.padding.left) + (innerMain - total) * mainAlign;
        for (Item& it : items) {
            // Stretches to the inner size but does not shrink a child that is already larger.
            if (controlCross && (expandCross || it.flexCross > 0)) it.cross = std::max(it.cross, innerCross);
            const float crossPos = (v ? g.padding.left : g.padding.top) + (innerCross - it.cross) * crossAlign;
            const float left = v ? crossPos : pos;
            const float top = v ? pos : crossPos;
            const float w = v ? it.cross : it.main;
            const float h = v ? it.main : it.cross;
            RectTransform& c = *it.rt;
            // Positions were counted right and down from the parent's top left corner, while y
            // grows upwards, so both anchors go to (0, 1) and y is negated at the pivot. Left 10,
            // top 20, size 100x40 and a centred pivot give (60, -40). This replaces the child's
            // own anchors, position and size at each pass.
            c.anchorMin_ = c.anchorMax_ = Vec2{0, 1};
            c.anchoredPosition_ = Vec2{left + c.pivot_.x * w, -(top + (1 - c.pivot_.y) * h)};
            c.sizeDelta_ = Vec2{w, h};
            pos += it.main + g.spacing;
        }
    }

    // Places one object, then its subtree. The inherited values are passed by copy, so a group or
    // mask affects its own object and descendants but not its siblings.
    void Arrange(GameObject& go, const Rect& parentRect, const Mat4& parentWorld, float alpha, bool interactable,
                 bool blocks, int clip, bool isRoot) {
        const Parts& parts = PartsOf(go);
        RectTransform* rt = Present<RectTransform>(go, parts, Parts::kRect);
        Transform& t = go.GetTransform();
        Rect rect;
        Mat4 world;
        if (isRoot) {
            const Vec2 size = canvas_.CanvasSize();
            const float s = canvas_.ScaleFactor();
            // The root's rectangle is in canvas units around its centre, and the matrix scales it
            // by the canvas factor and moves it to the middle of the screen. From here down, world
            // matrices lead to screen pixels.
            rect = Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
            const Vec3 centre{static_cast<float>(Screen::Width()) * 0.5f, static_cast<float>(Screen::Height()) * 0.5f, 0};
            world = Mat4::TRS(centre, Quat::Identity(), Vec3{s, s, 1});
            if (t.Position() != centre) t.SetPosition(centre);
            const Transform* p = t.Parent();
            const Vec3 ps = p ? p->LossyScale() : Vec3::One();
            // Divides out the parent's scale so that the object ends up at s in the world: s = 2
            // under a parent scaled by 4 gives 0.5. A zero parent scale counts as 1 to avoid
            // dividing by zero.
            t.SetLocalScale(Vec3{s / (ps.x != 0 ? ps.x : 1), s / (ps.y != 0 ? ps.y : 1), 1});
            if (rt) {
                rt->anchorMin_ = rt->anchorMax_ = rt->pivot_ = Vec2{0.5f, 0.5f};
                rt->sizeDelta_ = size;
                rt->anchoredPosition_ = {};
                rt->rect_ = rect;
                rt->parentRect_ = rect;
                rt->world_ = world;
                rt->writtenLocal_ = XY(t.LocalPosition());
                rt->placed_ = true;
            }
        } else if (rt) {
            // The two anchors as points in the parent's space, whose origin is the parent's pivot;
            // parentRect.x and y already carry that offset.
            const Vec2 amin{parentRect.x + parentRect.width * rt->anchorMin_.x, parentRect.y + parentRect.height * rt->anchorMin_.y};
            const Vec2 amax{parentRect.x + parentRect.width * rt->anchorMax_.x, parentRect.y + parentRect.height * rt->anchorMax_.y};
            rt->parentRect_ = parentRect;
            // Runs after the parent's PlaceChildren, so the fitter has the last word on size. The
            // anchor span is taken off because it is added back below: a preferred width of 200
            // over a span of 150 stores 50.
            if (auto* fit = Enabled<ContentSizeFitter>(go, parts, Parts::kFitter)) {
                using F = ContentSizeFitter::FitMode;
                if (fit->horizontalFit != F::Unconstrained)
                    rt->sizeDelta_.x = (fit->horizontalFit == F::MinSize ? rt->layout_.minWidth : rt->layout_.preferredWidth) - (amax.x - amin.x);
                if (fit->verticalFit != F::Unconstrained)
                    rt->sizeDelta_.y = (fit->verticalFit == F::MinSize ? rt->layout_.minHeight : rt->layout_.preferredHeight) - (amax.y - amin.y);
            }
            const Vec2 size{amax.x - amin.x + rt->sizeDelta_.x, amax.y - amin.y + rt->sizeDelta_.y};
            const Vec2 ref{amin.x + (amax.x - amin.x) * rt->pivot_.x, amin.y + (amax.y - amin.y) * rt->pivot_.y};
            const Vec3 lp = t.LocalPosition();
            // A local position written to the Transform since the last pass moves the pivot there.
            if (rt->placed_) {
                // Takes over the difference, not the position, so a change of anchoredPosition_
                // since the last pass is kept as well. If the last pass wrote 100 and the
                // Transform now says 130, the anchored position grows by 30. Under a layout group
                // the shift lasts one pass, as PlaceChildren sets the position anew.
                if (lp.x != rt->writtenLocal_.x || lp.y != rt->writtenLocal_.y)
                    rt->anchoredPosition_ = rt->anchoredPosition_ + (XY(lp) - rt->writtenLocal_);
            } else if (lp.x != 0 || lp.y != 0) {
                // On the first placement there is no written value to compare with, so a non-zero
                // local position is taken as the wanted pivot place and zero as not set.
                rt->anchoredPosition_ = XY(lp) - ref;
            }
            const Vec2 local = ref + rt->anchoredPosition_;
            rect = Rect{-rt->pivot_.x * size.x, -rt->pivot_.y * size.y, size.x, size.y};
            if (lp.x != local.x || lp.y != local.y) t.SetLocalPosition(Vec3{local.x, local.y, lp.z});
            world = parentWorld * Mat4::TRS(Vec3{local.x, local.y, lp.z}, t.LocalRotation(), t.LocalScale());
            rt->rect_ = rect;
            rt->world_ = world;
            // Must be the very value the Transform now holds; otherwise the next pass would take
            // the difference for an outside move.
            rt->writtenLocal_ = local;
            rt->placed_ = true;
        } else {
            // An object without a RectTransform hands its parent's rectangle on, so children
            // anchor to that, while its own position, rotation and scale still apply.
            rect = parentRect;
            world = parentWorld * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
        }

        // The top-down counterpart of WalkGroups: ignoreParentGroups replaces what came from
        // above, otherwise alphas multiply and the flags are ANDed. It starts at the root canvas,
        // so groups above that object are not included here.
        if (auto* g = Enabled<CanvasGroup>(go, parts, Parts::kCanvasGroup)) {
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                interactable = g->interactable;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                interactable = interactable && g->interactable;
                blocks = blocks && g->blocksRaycasts;
            }
        }
        // The mask also clips its own object, since the node below gets the new index. A rotated
        // mask clips to the upright box around its corners. Nested masks are cut by the box above,
        // so a node needs only one index; it is an index because the vector may move as it grows.
        if (Enabled<RectMask2D>(go, parts, Parts::kMask)) {
            const Rect bounds = CornerBounds(world, rect);
            ScreenRect box{bounds.x, bounds.y, bounds.width, bounds.height};
            if (clip >= 0) box = Intersect(box, canvas_.clips_[static_cast<size_t>(clip)]);
            canvas_.clips_.push_back(box);
            clip = static_cast<int>(canvas_.clips_.size() - 1);
        }
        UINode node;
        node.object = &go;
        node.rect = rt;
        // The node's graphic must be enabled, whereas selectable and firstGraphic need only not be
        // under destruction. A disabled Selectable is thus still recorded, and firstGraphic can
        // differ from graphic when the first one is disabled.
        node.graphic = Enabled<Graphic>(go, parts, Parts::kGraphic);
        node.selectable = node.graphic ? Present<Selectable>(go, parts, Parts::kSelectable) : nullptr;
        node.firstGraphic = node.selectable ? Present<Graphic>(go, parts, Parts::kGraphic) : nullptr;
        node.local = rect;
        node.world = world;
        node.alpha = alpha;
        node.interactable = interactable;
        node.blocks = blocks;
        node.clip = clip;
        // Added before the children are visited, so parents precede children and earlier siblings
        // precede later ones; the hit test depends on this order.
        canvas_.nodes_.push_back(node);

        // Has to come before the loop, because each child's Arrange reads the anchors, position
        // and size written here.
        if (auto* group = Enabled<LayoutGroup>(go, parts, Parts::kGroup)) PlaceChildren(*group, go, rect);
        for (Transform* child : t.Children()) {
            GameObject& c = child->GetGameObject();
            if (c.ActiveSelf()) Arrange(c, rect, world, alpha, interactable, blocks, clip, false);
        }
    }

    Canvas& canvas_;
};

void UpdateCanvases() {
    for (Canvas* c : Canvas::RootCanvases()) LayoutPass(*c).Run();
}

void Canvas::ForceUpdateCanvases() {
    // Twice: a text's height depends on the width its layout group gave it in the first pass.
    UpdateCanvases();
    UpdateCanvases();
}

// Rebuilds the whole root canvas, not just this rectangle, and does so twice so that sizes
// depending on the first result can settle. Without an active root canvas there is nothing to
// place into, and only the sizes are measured.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    static uint64_t stamp = 0;
    rect.rebuildStamp_ = ++stamp;
    Canvas* canvas = RootCanvasOf(rect.GetGameObject());
    if (!canvas) {
        LayoutPass::Measure(rect.GetGameObject());
        return;
    }
    LayoutPass(*canvas).Run();
    LayoutPass(*canvas).Run();
}

// --- hit testing ---

namespace {
// One enabled filter that refuses touches is enough to drop the graphic. Only components of the
// graphic's own object are asked, not those of its parents.
bool FilteredOut(const Graphic& graphic) {
    for (const auto& c : graphic.GetGameObject().Components()) {
        if (!c->Enabled() || c->DestroyPending()) continue;
        if (auto* f = dynamic_cast<const IRaycastFilter*>(c.get()); f && !f->TakesTouches()) return true;
    }
    return false;
}
} // namespace

// Lists the hit graphics front to back. The canvases are laid out afresh first, so moves made
// since the last pass count; each call costs a full pass over the root canvases.
void RaycastAll(Vec2 point, std::vector<Graphic*>& out) {
    out.clear();
    UpdateCanvases();
    const auto& roots = Canvas::RootCanvases();
    for (auto c = roots.rbegin(); c != roots.rend(); ++c) {
        const auto& nodes = (*c)->Nodes();
        const auto& clips = (*c)->Clips();
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            // The interactable flag is not asked here: a graphic whose groups forbid interaction
            // still catches the point and keeps it from being the top hit of what lies behind.
            if (!n->graphic || !n->graphic->raycastTarget || !n->blocks) continue;
            if (n->clip >= 0) {
                const ScreenRect& k = clips[static_cast<size_t>(n->clip)];
                if (point.x < k.x || point.x > k.x + k.width || point.y < k.y || point.y > k.y + k.height) continue;
            }
            // Takes the point into the node's own space, so rotated and scaled rectangles are
            // tested by their true shape, unlike the upright clip box above.
            const Vec3 local = n->world.Inverse().MultiplyPoint({point.x, point.y, 0});
            if (n->local.Contains({local.x, local.y}) && !FilteredOut(*n->graphic)) out.push_back(n->graphic);
        }
    }
}

// Collects the full list and takes its first entry, the frontmost graphic; the buffer is kept per
// thread to avoid allocating on each query.
Graphic* RaycastTop(Vec2 point) {
    thread_local std::vector<Graphic*> hits;
    RaycastAll(point, hits);
    return hits.empty() ? nullptr : hits.front();
}

bool IsPointerOverUI(Vec2 point) { return RaycastTop(point) != nullptr; }

} // namespace Pellix::Engine::UI
