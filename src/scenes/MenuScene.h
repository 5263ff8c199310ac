#pragma once

namespace Pellix::Engine {
class Scene;
}

namespace Pellix::Scenes {

// The menu scene "Menu": one canvas (1080x1920) named "Menu" over the first location's picture,
// with the navigation (MenuTransfer) on it and, under it, "MainMenu", "LocationMenu",
// "CreditsMenu", "CheatMenu", "Header", the "SettingsMenu" popup (all but the main menu and the
// header hidden) and, over everything, the tutorial overlay "Tutorial", which starts on the stored
// tutorial phase with the scene and is hidden once the tutorial is over. Every button has a fixed name, so a path reaches it:
//   Menu/MainMenu/PlayButton, .../ShopButton, .../InfoButton
//   Menu/Header/SettingsButton, .../CoinsButton, .../CrystalsButton (values: .../Value)
//   Menu/LocationMenu/Window/LeftArrow, .../RightArrow; the card on screen
//     Menu/LocationMenu/Window/CellRegion/Card/LevelsButton, .../EndlessButton, its title
//     Menu/LocationMenu/Window/TitleRegion/Title; the level list on screen
//     Menu/LocationMenu/Window/Levels/Content/Level1 ... LevelN
//   Menu/LocationMenu/PlayButton (play the chosen level, or unlock the location on sale),
//     Menu/LocationMenu/BackButton
//   Menu/SettingsMenu/SoundButton, .../MusicButton, .../LanguageDropdown, .../PrivacyButton,
//     .../CreditsButton, .../CloseButton; at the default size the open language list's row i
//     (0 English, 1 Russian, 2 Ukrainian) is tapped at canvas (540, 1095 + 130 i)
//   Menu/CreditsMenu/BackButton
//   Menu/Tutorial/Message/OkButton (its text .../Message/Text), Menu/Tutorial/SkipButton, the
//     highlight's masks Menu/Tutorial/Highlight/Top, Bottom, Left, Right and its caption
//     .../Highlight/Caption/Text
//   Menu/CheatMenu/AddCoinsButton (+1000), RemoveCoinsButton, AddCrystalsButton (+10),
//     RemoveCrystalsButton, ResetButton, ClearPrefsButton, OpenLevelsButton, ShowInterButton,
//     BackButton
void BuildMenuScene(Engine::Scene& scene);

// Whether Escape on the main menu opens the debug menu (the command line's --cheats); read by
// every menu scene built afterwards.
void SetMenuCheats(bool enabled);
bool MenuCheats();

} // namespace Pellix::Scenes
