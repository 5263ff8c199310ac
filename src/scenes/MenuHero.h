// The main menu's picture: the runner on a bridge of planks with the next plank swinging in over
// the gap, as a run looks. Drawn once and shared.
#pragma once

#include "platform/ui/Graphic.h"

#include <functional>
#include <memory>

namespace Pellix::Scenes {

inline constexpr int MENU_HERO_WIDTH = 900;  // pixels (and canvas units on the menu)
inline constexpr int MENU_HERO_HEIGHT = 420;

std::shared_ptr<const Engine::UI::Sprite> MenuHeroSprite();
// A job drawing the picture ahead, for a worker (see platform/render/PicturesAhead.h).
std::function<void()> MenuHeroAhead();

} // namespace Pellix::Scenes
