// What the scenes draw on a worker while the game starts, so that the first menu frame and the
// first game frames only wrap pictures already drawn: the interface font's atlas, the menu's
// picture, the icons, the tutorial hand and the result screens' pictures, in the order the first
// scenes ask for them. A picture asked for before the worker reached it is drawn by the asker.
#pragma once

#include <functional>
#include <vector>

namespace Pellix::Scenes {

std::vector<std::function<void()>> DrawAheadJobs();

} // namespace Pellix::Scenes
