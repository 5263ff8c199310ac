// Advertising: the game's interstitial and rewarded adverts, their load status, pacing and
// counters. AdStatus and ReactiveProperty: the observable load status of one advert.
#pragma once

#include "platform/core/Event.h"

#include <utility>

namespace Pellix::Ads {

enum class AdStatus { Blank = 0, Upload = 1, Ready = 2 }; // none loaded / loading / can be shown

// An observable value: read Value(), subscribe to OnChanged (raised on every write, also an
// unchanged one). The read-only face handed to observers.
template <typename T>
class IReadOnlyReactiveProperty {
public:
    virtual ~IReadOnlyReactiveProperty() = default;
    Engine::Event<T> OnChanged;
    const T& Value() const { return value; }

protected:
    IReadOnlyReactiveProperty() = default;
    T value{};
};

template <typename T>
class ReactiveProperty final : public IReadOnlyReactiveProperty<T> {
public:
    // Writes the start value through SetValue (no subscriber exists yet).
    explicit ReactiveProperty(T start) { SetValue(std::move(start)); }
    // Stores v, then raises OnChanged(v).
    void SetValue(T v) {
        this->value = std::move(v);
        this->OnChanged.Invoke(this->value);
    }
};

} // namespace Pellix::Ads
