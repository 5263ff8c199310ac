#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "run/RunScreens.h"

#include <memory>

namespace Pellix::Engine::UI {
class Text;
}

namespace Pellix::UI {

class BaseButton;

// A small window that shows a won amount, "+" and the number, with a coin or a crystal icon.
// Visible while its object is active. Main thread only.
class PrizeWindow final : public Engine::Component, public Game::IPrizeWindow {
public:
    struct Widgets {
        Engine::Weak<Engine::UI::Image> prizeIcon;
        Engine::Weak<Engine::UI::Text> prizeText;
        Engine::Weak<BaseButton> okButton;
    };

    // Raised after OK has hidden the window.
    Engine::Event<> OnClose;
    Engine::Event<>& Closed() override { return OnClose; }

    std::shared_ptr<const Engine::UI::Sprite> coinSprite;    // editor
    std::shared_ptr<const Engine::UI::Sprite> crystalSprite; // editor

    // From the scene builder: OK calls OkButtonCLick from then on.
    void SetWidgets(Widgets value);

    // Shows the window with "+count" and the coin (isCoins) or crystal icon.
    void Show(int count, bool isCoins) override;
    // Hides the window, then raises OnClose.
    void OkButtonCLick();
    void Hide();
    bool Visible() const;

private:
    Widgets widgets;
    Engine::Connection okClick;
};

} // namespace Pellix::UI
