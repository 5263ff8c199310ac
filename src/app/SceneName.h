#pragma once

#include <string>

namespace Pellix::Global {

// The app's three scenes; their names are "Transfer", "Game" and "Menu".
enum class SceneName { Transfer = 0, Game = 1, Menu = 2 };

} // namespace Pellix::Global
