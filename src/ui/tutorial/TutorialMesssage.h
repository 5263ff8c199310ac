#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <functional>

namespace Pellix::Engine::UI {
class CanvasGroup;
}
namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::Tutor {

// A message card with an OK button over a dimmed screen. Show fades it in; OK fades it out, hides
// it and then raises OnOkPressed. OK presses while a fade runs are ignored, so one message is
// answered once. Lives on the message's root object; Main thread.
class TutorialMesssage final : public Engine::Component {
public:
    Engine::Event<> OnOkPressed;

    struct Widgets {
        UI::BaseButton* okButton = nullptr;
        Localization::LocaleText* text = nullptr;
        Engine::UI::CanvasGroup* group = nullptr;
    };
    // From the scene builder: keeps the widgets and listens to the OK button.
    void SetWidgets(Widgets widgets);

    float animationSpeed = 4; // = 4 // alpha per second of game time

    void Show(const Localization::LocaleString& text);
    void Hide();
    void OkButtonClick();

    bool Shown() const;
    bool Freeze() const { return freeze; } // a fade is running

private:
    Engine::Routine Fade(float from, float to, std::function<void()> done);

    Widgets widgets;
    bool freeze = false;
    Engine::Connection okClick;
};

} // namespace Pellix::Tutor
