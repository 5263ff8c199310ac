// The game's vector icons, drawn with Picture at start-up and handed out as interface sprites by
// name ("Icons/Coin", "Icons/ActionJump", ...). The three action icons differ by shape (an arrow
// up, a boot, a shield) as well as by colour, so they read without colour vision.
#pragma once

#include "platform/render/Picture.h"
#include "platform/ui/Graphic.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Pellix::UI::Icons {

// Icon names: "Icons/Coin", "Icons/Crystal", "Icons/Gem", "Icons/Star", "Icons/Lock",
// "Icons/ArrowUp", "Icons/ArrowDown", "Icons/ArrowLeft", "Icons/ArrowRight", "Icons/ActionJump",
// "Icons/ActionAttack", "Icons/ActionDefend", "Icons/Pause", "Icons/Life", "Icons/ButtonRing".
const std::vector<std::string>& Names();

// Draws an icon on a fresh size x size transparent canvas (pixels, at least 16). Unknown names
// give an empty canvas and a log line. Any thread.
Engine::Picture Draw(const std::string& name, int size = 192);

// Jobs drawing every icon's sprite picture ahead, for a worker (platform/render/PicturesAhead.h).
std::vector<std::function<void()>> Ahead();

// The sprite of an icon, drawn once (ahead, when a worker drew it) and shared; nullptr (and a log line) for an unknown name or
// the empty name. Main thread.
std::shared_ptr<const Engine::UI::Sprite> Sprite(const std::string& name);

} // namespace Pellix::UI::Icons
