#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/math/Math.h"
#include "platform/routines/Routine.h"

#include <memory>
#include <optional>

namespace Pellix::Engine {
class GameObject;
}

namespace Pellix::Engine::UI {
class CanvasGroup;
class Image;
struct Sprite;
class Text;
} // namespace Pellix::Engine::UI
namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::Tutor {

// The in-run hint: one line of text over the run whose alpha the tap and action steps drive.
// Visible while its object is active.
class TutorialHintUI final : public Engine::Component {
public:
    Engine::Weak<Engine::UI::Text> message;       // editor
    Engine::Weak<Engine::UI::CanvasGroup> group;  // editor: fades the whole hint

    // Shows the hint, stopping a fade in progress.
    void Show();
    // Fades from the current alpha to 0 by the square of the elapsed share, over fadeTime seconds
    // of game time (still while paused), then hides the hint.
    void Fade(float fadeTime);

    float Alpha() const;
    void SetAlpha(float alpha);
    void SetText(const std::string& text);
    std::string Text() const;
    bool Shown() const;

private:
    Engine::Routine FadeRoutine(float fadeTime);
    Engine::RoutineHandle fade;
};

// The in-run message card: a text and an icon over the paused run, its OK button shown after
// waitButtonTime seconds of real time and growing in over half a second. OK hides the card and
// raises OnClosed.
class TutorialInfoUI final : public Engine::Component {
public:
    Engine::Event<> OnClosed;

    Engine::Weak<Engine::UI::Image> hintIcon;         // editor
    Engine::Weak<Localization::LocaleText> infoText;  // editor (on the card's text object)
    Engine::Weak<UI::BaseButton> okButton;            // editor
    float waitButtonTime = 2.0f;                      // = 2 // seconds of real time before OK shows
    // The card and its text, laid out for a message with an icon or without one (the card
    // shrinks around the text). Optional: without them the card keeps its built layout.
    struct CardLayout {
        Engine::Vec2 size, offset, textOffset;
    };
    Engine::Weak<Engine::GameObject> card, textObject; // editor
    CardLayout withIcon, withoutIcon;                  // editor

    // From the builder, once the button exists.
    void Bind();
    void Show(const Localization::LocaleString& info, std::shared_ptr<const Engine::UI::Sprite> icon);
    void Hide();
    bool Shown() const;

private:
    void ButtonClicked();
    Engine::Routine ButtonRoutine(float wait, float grow);
    Engine::RoutineHandle buttonRoutine;
    Engine::Connection okClick;
};

} // namespace Pellix::Tutor
