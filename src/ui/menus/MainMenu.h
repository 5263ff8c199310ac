#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/menus/MenuName.h"

namespace Pellix::Engine::UI {
class Button;
class RectTransform;
class Text;
} // namespace Pellix::Engine::UI

namespace Pellix::UI {
class BaseButton;
}

namespace Pellix::UI {
class RollingNumber;
}

namespace Pellix::UI::Menus {

class MenuTransfer;

// The first screen of the menu scene: Play opens the location menu, Shop the shop, Info the
// credits (full switches). Show and Hide only show and hide its object.
class MainMenu final : public Engine::Component, public IGameMenu {
public:
    struct Widgets {
        MenuTransfer* transfer = nullptr;
        BaseButton* playButton = nullptr;
        BaseButton* shopButton = nullptr;
        BaseButton* infoButton = nullptr;
    };
    // From the scene builder: keeps the references and listens to the three buttons.
    void SetWidgets(Widgets widgets);

    void Show() override;
    void Hide() override;
    MenuName Menu() const override { return MenuName::Main; }

    void OnPlayButton();
    void OnShopButton();
    void OnInfoButton();

private:
    Engine::Weak<MenuTransfer> transfer;
    Engine::Connection play, shop, info;
};

// The strip over every menu: the stored highscore, coins and crystals, kept up to date with the
// store's change events (each change rolls the number to its new value), and the buttons for the settings, exchanger (coins) and crystal pack
// (crystals) popups.
class HeaderMenu final : public Engine::Component {
public:
    struct Widgets {
        MenuTransfer* transfer = nullptr;
        Engine::UI::Text* highscoreText = nullptr;
        Engine::UI::Text* coinText = nullptr;
        Engine::UI::Text* crystalText = nullptr;
        Engine::UI::Button* settingsButton = nullptr;
        Engine::UI::Button* coinsbutton = nullptr;
        Engine::UI::Button* crystalButtons = nullptr;
        Engine::UI::RectTransform* valueTransform = nullptr; // layout root of the currency values
    };
    // From the scene builder: subscribes to the store's Score, Coins and Crystals and to the three
    // buttons, then writes the stored values once.
    void SetWidgets(Widgets widgets);

    void ScoreChanged(int score);
    void CoinsChanged(int coin);
    void CrystalChanged(int crystal);

    void OnSettingsButton();
    void OnCoinButton();
    void OnCrystalButton();

private:
    Engine::Weak<MenuTransfer> transfer;
    Engine::Weak<Engine::UI::Text> highscoreText, coinText, crystalText;
    Engine::Weak<Engine::UI::RectTransform> valueTransform;
    Engine::Weak<RollingNumber> highscoreRoll, coinRoll, crystalRoll;
    // Disconnected when the header goes (its Connections end with it).
    Engine::Connection scoreSub, coinsSub, crystalsSub;
    Engine::Connection settingsClick, coinsClick, crystalsClick;
};

} // namespace Pellix::UI::Menus
