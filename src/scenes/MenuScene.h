#pragma once

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// The menu scene "Menu": one canvas (1080x1920) named "Menu" over the first location's picture,
// with the navigation (MenuTransfer) on it and, under it, "Header", "MainMenu", "LocationMenu",
// "SettingsMenu", "CreditsMenu" and "CheatMenu" (all but the main menu and the header hidden).
// Every button has a fixed name, so a path reaches it: "Menu/MainMenu/PlayButton",
// "Menu/Header/SettingsButton", "Menu/LocationMenu/Window/Card/LevelsButton",
// "Menu/LocationMenu/Window/Levels/Content/Level3", "Menu/LocationMenu/PlayButton", ...
void BuildMenuScene(Engine::Scene& scene);

// Whether Escape on the main menu opens the debug menu (the command line's --cheats); read by
// every menu scene built afterwards.
void SetMenuCheats(bool enabled);
bool MenuCheats();

} // namespace Pellix::Scenes
