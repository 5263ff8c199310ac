/*
 * Fades a message card in and out and reports the OK press once the card is gone. Show starts a
 * fade-in; OkButtonClick starts a fade-out whose callback hides the card and raises OnOkPressed.
 * Both fades share the freeze flag, which makes presses wait for the running fade to finish.
 */
#include "ui/tutorial/TutorialMesssage.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "ui/common/BaseButton.h"

#include <cmath>

namespace Pellix::Tutor {

void TutorialMesssage::SetWidgets(Widgets value) {
    widgets = value;
    okClick.Disconnect();
    if (widgets.okButton) {
        okClick = widgets.okButton->OnClick.Subscribe([this] { OkButtonClick(); });
    } else {
        Engine::Log::MissingReference("TutorialMesssage", "the OK button");
    }
}

bool TutorialMesssage::Shown() const { return GetGameObject().ActiveSelf(); }

void TutorialMesssage::Show(const Localization::LocaleString& text) {
    GetGameObject().SetActive(true);
    if (widgets.text) {
        widgets.text->SetTextLocale(text);
        widgets.text->UpdateText();
    }
    // Also drops a fade-out in progress, whose callback would otherwise hide the new text and
    // report an answer to it.
    StopAllRoutines();
    StartRoutine(Fade(0, 1, nullptr));
}

void TutorialMesssage::Hide() {
    StopAllRoutines();
    // A stopped fade never reaches its own reset, and a flag left set would block OK.
    freeze = false;
    GetGameObject().SetActive(false);
}

void TutorialMesssage::OkButtonClick() {
    if (freeze || !Shown()) return;
    StartRoutine(Fade(1, 0, [this] {
        // Hidden before the event is raised, so a handler may call Show for the next message
        // without it being hidden again.
        Hide();
        OnOkPressed.Invoke();
    }));
}

Engine::Routine TutorialMesssage::Fade(float from, float to, std::function<void()> done) {
    freeze = true;
    // The step runs after the await and so uses the resumed frame's time. At speed 4 with 0.1 s
    // frames, t is 0, 0.4, 0.8, 1.2 and a fade-in sets alpha 0, 0.4, 0.8, 1: the clamp makes the
    // last value exactly the end value.
    for (float t = 0;; t += Engine::Time::DeltaTime() * animationSpeed) {
        if (widgets.group) widgets.group->SetAlpha(from + (to - from) * std::fmin(t, 1.0f));
        if (t > 1) break;
        co_await Engine::NextFrame{};
    }
    // Cleared before the callback, so a Show made inside it keeps the flag of its own fade.
    freeze = false;
    if (done) done();
}

} // namespace Pellix::Tutor
