// Common interface widgets of every screen: the button with its own click sound (BaseButton),
// the browsing arrow (ShopArrow), the sideways slide of two widgets (ScrollRegion), a labelled
// value row (NameValueUI) and the depth-first layout rebuild (LayoutUtil).
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"

#include <memory>

namespace Pellix::UI {

// A widget next to a toolkit button on the same object: every click of that button plays
// clickAudio (when set) through the service root's audio and then raises OnClick. Add the
// toolkit button to the object before this component. Main thread only.
class BaseButton : public Engine::Component {
public:
    BaseButton() = default;
    explicit BaseButton(std::shared_ptr<const Engine::AudioClip> clickAudio) : clickAudio(std::move(clickAudio)) {}

    Engine::Event<> OnClick;
    std::shared_ptr<const Engine::AudioClip> clickAudio; // = none // editor: played on every click

    // The toolkit button on the same object, found at creation; nullptr when there is none.
    Engine::UI::Button* Button() const { return button.Get(); }

protected:
    // The set-up at creation: finds the button and listens to its clicks. Overrides run it first.
    virtual void SetUp();
    // The click handler: the sound at volume 1, then OnClick.
    virtual void OnButtonCLick();

    void Awake() override { SetUp(); }

private:
    Engine::Weak<Engine::UI::Button> button;
    Engine::Connection buttonClick;
};

} // namespace Pellix::UI
