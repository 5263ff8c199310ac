/*
 * Turns pointer positions and setter calls into one constrained value and mirrors it in the
 * anchors of the fill and the handle. Presses and drags become a fraction of the track's width,
 * then take the same route through Set as the public setters. New bounds and the whole-number
 * switch rerun Set too, so the stored value follows the current limits.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"

#include <cmath>

namespace Pellix::Engine::UI {

float Slider::Constrain(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Constrain(v);
    const bool changed = v != value_;
    value_ = v;
    // Runs even for an unchanged value, because new bounds alone move the handle: 5 in 0 to 10
    // sits at 0.5, and at 0.25 after SetMaxValue(20), with no event raised.
    UpdateVisuals();
    if (changed && notify) OnValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    min_ = v;
    // Keeps min_ from exceeding max_: a minimum of 5 set on 0 to 1 gives 5 to 5, where
    // NormalizedValue returns 0 instead of dividing by zero.
    if (max_ < min_) max_ = min_;
    Set(value_, true);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool w) {
    whole_ = w;
    Set(value_, true);
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, fill->AnchorMin().y});
        fill->SetAnchorMax({n, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({n, handle->AnchorMin().y});
        handle->SetAnchorMax({n, handle->AnchorMax().y});
    }
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    OnDrag(data);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsInteractable()) return;
    // The track is the fill's parent when there is one, else the slider itself.
    const RectTransform* track = GetGameObject().GetComponent<RectTransform>();
    if (RectTransform* fill = fillRect.Get(); fill && fill->GetTransform().Parent()) {
        if (auto* p = fill->GetTransform().Parent()->GetGameObject().GetComponent<RectTransform>()) track = p;
    }
    if (!track || !track->Placed() || track->GetRect().width <= 0) return;
    const Vec2 local = track->ScreenToLocal(data.position);
    const Rect& r = track->GetRect();
    // With r.x = -100 and a width of 200, local.x = 50 gives 0.75; positions past either end are
    // clamped by SetNormalizedValue.
    SetNormalizedValue((local.x - r.x) / r.width);
}

} // namespace Pellix::Engine::UI
