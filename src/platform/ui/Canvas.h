#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Pellix::Engine::UI {

class Graphic;
class Selectable;

// One object of a canvas as the last layout pass placed it, in drawing order.
struct UINode {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr; // nullptr: an object without one fills its parent
    Graphic* graphic = nullptr;    // the first enabled graphic on the object
    Selectable* selectable = nullptr; // the object's button or other selectable (with a graphic)
    Graphic* firstGraphic = nullptr;  // the object's first graphic, enabled or not
    Rect local{};
    Mat4 world{};
    float alpha = 1;               // product of the group alphas
    bool interactable = true;      // no group above switches interaction off
    bool blocks = true;            // no group above lets touches through
    int clip = -1;                 // index into Clips(), -1 = none
};

// The root of an interface tree. Its rectangle is the reference canvas (1080x1920 canvas units by
// default) scaled by ScaleFactor() = min(screen width / 1080, screen height / 1920), so the whole
// portrait canvas fits the screen and the canvas grows along the spare axis (a wider screen gives
// a wider canvas). Canvases draw in ascending SortingOrder (equal orders: the one enabled later
// on top); a canvas inside another canvas is part of the outer one.
// The canvas object's Transform is set to map canvas units to screen pixels, so Transform world
// positions of interface objects are screen pixels; keep the canvas object's parents unrotated.
class Canvas final : public Component {
public:
    Canvas() = default;
    explicit Canvas(int sortingOrder) : sortingOrder_(sortingOrder) {}

    int SortingOrder() const { return sortingOrder_; } // = 0
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    Vec2 ReferenceResolution() const { return reference_; } // = (1080, 1920)
    void SetReferenceResolution(Vec2 r);

    // Screen pixels per canvas unit for the current screen size.
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units for the current screen size.
    Vec2 CanvasSize() const;
    RectTransform& GetRectTransform() const { return RectOf(GetGameObject()); }

    // Computes layout groups, size fitters and every rectangle of every enabled canvas now
    // (drawing and hit testing also do it; call it after changes whose sizes you read at once).
    static void ForceUpdateCanvases();
    // Enabled root canvases in drawing order (bottom first). Valid until a canvas is enabled,
    // disabled or destroyed.
    static const std::vector<Canvas*>& RootCanvases();

    // The objects of this canvas and the mask rectangles (screen pixels) of the last pass.
    const std::vector<UINode>& Nodes() const { return nodes_; }
    const std::vector<ScreenRect>& Clips() const { return clips_; }
    // True when no group above the canvas object can change its nodes' state (it has no parent).
    bool Unparented() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    Vec2 reference_{1080, 1920};
    uint64_t enableSerial_ = 0;
    std::vector<UINode> nodes_;
    std::vector<ScreenRect> clips_;
    friend class LayoutPass;
};

// Runs one layout pass over every enabled root canvas (engine use: the event system, drawing
// and hit testing call it).
void UpdateCanvases();

// Multiplies the alpha of everything below it and can switch off interaction and touches for the
// subtree. Nested groups multiply their alphas and combine their switches (unless a group ignores
// its parents).
class CanvasGroup final : public Component {
public:
    float alpha = 1;               // = 1 // 0 (invisible) to 1
    bool interactable = true;      // = true // false: buttons below do not react
    bool blocksRaycasts = true;    // = true // false: touches pass through the subtree
    bool ignoreParentGroups = false; // = false

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = Mathf::Clamp01(a); }
};

// Clips drawing and touches of its descendants to its rectangle (screen-aligned box).
class RectMask2D final : public Component {};

// Group state of an object, read from its ancestors now (not from the last layout pass).
float EffectiveAlpha(const GameObject& object);
bool GroupsAllowInteraction(const GameObject& object);
bool GroupsBlockRaycasts(const GameObject& object);
// The root canvas above (or on) an object if it is enabled and active, else nullptr.
Canvas* RootCanvasOf(const GameObject& object);

// What a touch at a screen point hits: the topmost graphic that takes touches (raycast target,
// visible in the hierarchy, not under a group that lets touches through, inside any mask), in
// drawing order. Recomputes the layout first.
Graphic* RaycastTop(Vec2 screenPoint);
// All graphics under the point, topmost first.
void RaycastAll(Vec2 screenPoint, std::vector<Graphic*>& out);
// The hook behind Input::IsPointerOverUI: true when RaycastTop hits something.
bool IsPointerOverUI(Vec2 screenPoint);

} // namespace Pellix::Engine::UI
