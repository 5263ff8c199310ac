#pragma once

#include "platform/ui/Button.h"

namespace Pellix::Engine::UI {

// A horizontal slider from MinValue (left) to MaxValue (right). A finger down or dragging on it
// sets the value from its position. The fill rectangle's right anchor and the handle's anchors
// follow the normalized value.
class Slider final : public Selectable, public IDragHandler {
public:
    Event<float> OnValueChanged;

    Weak<RectTransform> fillRect;    // = none // stretched from the left to the value
    Weak<RectTransform> handleRect;  // = none // anchored at the value

    float Value() const { return value_; }
    // Clamps (and rounds with whole numbers); raises OnValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return min_; }    // = 0
    void SetMinValue(float v);
    float MaxValue() const { return max_; }    // = 1
    void SetMaxValue(float v);
    bool WholeNumbers() const { return whole_; } // = false
    void SetWholeNumbers(bool w);
    float NormalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * Mathf::Clamp01(n)); }

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override { OnDrag(data); }
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}

private:
    float Constrain(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0, min_ = 0, max_ = 1;
    bool whole_ = false;
};

} // namespace Pellix::Engine::UI
