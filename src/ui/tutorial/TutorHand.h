#pragma once

#include "platform/ui/Graphic.h"

#include <functional>
#include <memory>

namespace Pellix::Tutor {

// The pointing hand of the tutorial highlight: a white glove with a dark outline and a green
// cuff, the fingertip at HAND_TIP of the picture (pivot space: 0..1, y up). Drawn once and
// shared. Main thread.
std::shared_ptr<const Engine::UI::Sprite> HandSprite();
// A job drawing the hand ahead, for a worker (platform/render/PicturesAhead.h).
std::function<void()> HandAhead();
inline constexpr Engine::Vec2 HAND_TIP{0.38f, 0.97f};

} // namespace Pellix::Tutor
