// The widget trees of the run's result screens: the resurrect offer, the endless score screen with
// its advert offer, the level result screen with its skip offer, and the prize window.
#pragma once

#include <functional>
#include <vector>

namespace Pellix::Engine {
class GameObject;
class Scene;
} // namespace Pellix::Engine
namespace Pellix::Game {
class GameHandler;
class UIManager;
} // namespace Pellix::Game
namespace Pellix::UI {
class PrizeWindow;
class ResurrectMenu;
class ScoreLevelMenuUI;
class ScoreMenuUI;
} // namespace Pellix::UI

namespace Pellix::Scenes {

struct ResultScreens {
    UI::ScoreMenuUI* scoreMenu = nullptr;
    UI::ScoreLevelMenuUI* scoreLevelMenu = nullptr;
    UI::ResurrectMenu* resurrectMenu = nullptr;
    UI::PrizeWindow* prizeWindow = nullptr;
    Engine::GameObject* header = nullptr; // the currency header is built with the HUD: always null here
};

// Builds the screens under canvas (a 1080x1920 canvas object), all hidden, in drawing order over
// whatever canvas already holds: build them after the HUD and the curtain so that they cover
// both. Object names (scripts click by path, e.g. "Game/UI/ScoreMenu/RestartButton"):
//   ResurrectMenu/{YesButton, NoButton}
//   ScoreMenu/{RestartButton, ExitButton, AdWatcher/AdButton}
//   ScoreLevelMenu/{RestartButton, ExitButton, NextButton, SkipLevelAdWatcher/AdButton}
//   PrizeWindow/OkButton
// handler and ui are handed to every screen (null: each looks the live one up when first needed).
// Only the advert watcher the scene's mode can show gets its component (AdWatcher in an endless
// scene, SkipLevelAdWatcher in a level scene), since every live watcher pays on every reward.
// Needs the service root (store, analytics, advertising, audio).
ResultScreens BuildResultScreens(Engine::Scene& scene, Engine::GameObject& canvas, Game::GameHandler* handler,
                                 Game::UIManager* ui);

// Jobs drawing the result screens' own pictures (the unearned star, the banners) ahead, for a
// worker (platform/render/PicturesAhead.h).
std::vector<std::function<void()>> ResultPicturesAhead();

} // namespace Pellix::Scenes
