#include "bot/AutoplayMenus.h"

#include "app/Main.h"
#include "platform/host/HostInput.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "store/GameStore.h"
#include "ui/menus/LocationMenu.h"
#include "ui/menus/MenuTransfer.h"
#include "ui/tutorial/TutorialHighlight.h"
#include "ui/tutorial/TutorialMenu.h"
#include "ui/tutorial/TutorialMesssage.h"
#include "ui/tutorial/TutorialZones.h"

#include <set>
#include <string>

namespace Pellix::Scenes {

namespace {

constexpr int FRAMES_BETWEEN_ACTIONS = 30;

// Now and then a visit to the menu goes elsewhere than the walk, as a player's would: every
// DETOUR_EVERY-th visit to today's bridge (its card on the main menu), and the visit after it to
// a best run the profile keeps (Watch best on the daily card, or on the location card shown),
// which plays and comes back to the menu by itself. Counted by visits, not drawn: the walk of a
// seed stays the same.
constexpr int DETOUR_EVERY = 6;
enum class Detour { None, Daily, Watch };
Detour DetourOf(int visit) {
    switch (visit % DETOUR_EVERY) {
    case DETOUR_EVERY / 2: return Detour::Daily;
    case DETOUR_EVERY / 2 + 1: return Detour::Watch;
    default: return Detour::None;
    }
}

struct MenuBot {
    int frames = 0;
    Engine::Weak<Engine::GameObject> menuRoot; // the menu scene the frames are counted in
    std::set<std::string> endlessTried; // locations whose endless run the bot has started
    int visits = 0;           // menu scenes opened
    bool detourTaken = false; // this visit's detour, when it has one, is under way
};

MenuBot& Bot() {
    static MenuBot bot;
    return bot;
}

bool Press(const std::string& path) {
    std::string error;
    if (Engine::HostInput::Click(path, error)) return true;
    Engine::Log::Info("Autoplay", "menu: " + error);
    return false;
}

std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent()) {
        path = t->GetGameObject().Name() + "/" + path;
    }
    return path;
}

// The tutorial's OK, or the button its highlight points at; false when there is nothing to press
// yet (a fade or a card slide is running).
bool AnswerTutorial(Tutor::TutorialMenu& tutorial, UI::Menus::LocationMenu& locations) {
    Tutor::TutorialMesssage& message = tutorial.Message();
    if (message.Shown()) return !message.Freeze() && Press("Menu/Tutorial/Message/OkButton");
    if (!tutorial.Highlight().Shown()) return false;
    UI::Menus::LocationShopWindow* window = locations.Window();
    if (window && window->Freeze()) return false;
    Engine::GameObject* target = tutorial.Highlight().Zone().ShownTarget();
    return target && Press(PathOf(*target));
}

const std::string LOCATION = "Menu/LocationMenu/";
const std::string WINDOW = LOCATION + "Window/";
const std::string CARD = WINDOW + "CellRegion/Card/";
const std::string DAILY = "Menu/MainMenu/DailyCard";

bool Shown(Engine::Scene& scene, const std::string& path) {
    const Engine::GameObject* object = scene.Find(path);
    return object && object->ActiveInHierarchy();
}

// This visit's detour, when it has one and `path` is there to press.
bool TakeDetour(Engine::Scene& scene, Detour kind, const std::string& path, const char* what) {
    MenuBot& bot = Bot();
    if (bot.detourTaken || DetourOf(bot.visits) != kind || !Shown(scene, path)) return false;
    if (!Press(path)) return false;
    bot.detourTaken = true;
    Engine::Log::Info("Autoplay", what);
    return true;
}

bool AnswerMainMenu(Engine::Scene& scene) {
    if (TakeDetour(scene, Detour::Daily, DAILY, "menu: plays today's bridge")) return true;
    if (TakeDetour(scene, Detour::Watch, DAILY + "/WatchBest", "menu: watches the best run of today's bridge")) return true;
    return Press("Menu/MainMenu/PlayButton");
}

bool AnswerLevelList(UI::Menus::LocationMenu& menu) {
    const Global::GameStore& store = Global::Main::Instance().Store();
    const UI::Menus::LocationLevelsData& data = menu.CurrentLevelData();
    // The chosen level is open and not won yet: play it.
    const Global::CombineLevelData& chosen = store.LevelData();
    if (chosen.levelConfig && chosen.stars == 0 && chosen.coords.locationName == menu.CurrentData().location.id &&
        store.Levels().GetLevelStars(chosen.coords) == 0) {
        return Press(LOCATION + "PlayButton");
    }
    for (size_t i = 0; i < data.levels.size(); ++i) {
        if (data.levels[i].levelConfig && data.levels[i].stars == 0) {
            return Press(WINDOW + "Levels/Content/Level" + std::to_string(i + 1));
        }
    }
    // Every open level is won: replay the first one short of three stars, for more coins and stars.
    for (size_t i = 0; i < data.levels.size(); ++i) {
        const Global::CombineLevelData& level = data.levels[i];
        if (!level.levelConfig || level.stars < 0 || level.stars >= 3) continue;
        if (chosen.coords == level.coords) return Press(LOCATION + "PlayButton");
        return Press(WINDOW + "Levels/Content/Level" + std::to_string(i + 1));
    }
    return Press(LOCATION + "BackButton");
}

bool HasLevelToWin(const Global::GameStore& store, const std::string& location) {
    for (const Global::CombineLevelData& level : store.Levels().GetAllLevelsData(location)) {
        if (level.levelConfig && level.stars == 0) return true;
    }
    return false;
}

bool AnswerLocationCard(Engine::Scene& scene, UI::Menus::LocationMenu& menu) {
    MenuBot& bot = Bot();
    if (TakeDetour(scene, Detour::Watch, CARD + "WatchBest", ("menu: watches the best run of " + menu.CurrentData().location.id).c_str())) {
        return true;
    }
    const Global::GameStore& store = Global::Main::Instance().Store();
    UI::Menus::LocationMenuProvider& provider = menu.LocationProvider();
    enum class Action { Buy, Endless, Campaign } action = Action::Endless;
    int target = -1;

    const int buyable = provider.BuyableLocationIndex();
    if (buyable >= 0 && store.Coins().Value() >= provider.LocationAt(buyable).coinValue) {
        target = buyable;
        action = Action::Buy;
    }
    // The endless run of a location that opened since the bot last looked.
    for (int i = provider.LocationsCount() - 1; target < 0 && i >= 0; --i) {
        if (!provider.IsLocationOpen(i) || bot.endlessTried.count(provider.LocationAt(i).id) != 0) continue;
        const bool endlessOpen = i > 0 || store.Levels().CalculateLocationStars(provider.LocationAt(i).id) >=
                                              UI::Menus::LocationMenuProvider::STARS_NEED;
        if (endlessOpen) target = i;
    }
    if (target < 0 && HasLevelToWin(store, provider.LocationAt(0).id)) {
        target = 0;
        action = Action::Campaign;
    }
    if (target < 0) {
        // Everything tried and won: endless in the furthest open location.
        for (int i = provider.LocationsCount() - 1; i >= 0 && target < 0; --i) {
            if (provider.IsLocationOpen(i)) target = i;
        }
        if (target == 0 && store.Levels().CalculateLocationStars(provider.LocationAt(0).id) < UI::Menus::LocationMenuProvider::STARS_NEED) {
            action = Action::Campaign; // nothing to play but levels already won: replay them
        }
    }
    if (target < 0) return false;

    const int current = provider.CurrentLocationIndex();
    if (current != target) return Press(WINDOW + (target < current ? "LeftArrow" : "RightArrow"));
    switch (action) {
    case Action::Buy: return Press(LOCATION + "PlayButton");
    case Action::Campaign: return Press(CARD + "LevelsButton");
    case Action::Endless:
        if (!Press(CARD + "EndlessButton")) return false;
        bot.endlessTried.insert(provider.LocationAt(target).id);
        return true;
    }
    return false;
}

} // namespace

void ResetMenuAnswers() { Bot() = MenuBot{}; }

Tutor::TutorialMenu* RunningTutorial(Engine::Scene& scene) {
    Engine::GameObject* object = scene.Find("Menu/Tutorial");
    auto* tutorial = object ? object->GetComponent<Tutor::TutorialMenu>() : nullptr;
    return tutorial && tutorial->Running() ? tutorial : nullptr;
}

bool AnswerMenus(Engine::Scene& scene) {
    MenuBot& bot = Bot();
    Engine::GameObject* root = scene.Find("Menu");
    // A menu scene just opened: look at it for half a second first, as a player would.
    if (bot.menuRoot.Get() != root) {
        bot.menuRoot = root;
        bot.frames = 0;
        ++bot.visits;
        bot.detourTaken = false;
    }
    if (++bot.frames < FRAMES_BETWEEN_ACTIONS) return false;
    auto* transfer = root ? root->GetComponent<UI::Menus::MenuTransfer>() : nullptr;
    Engine::GameObject* locationObject = scene.Find("Menu/LocationMenu");
    auto* locations = locationObject ? locationObject->GetComponent<UI::Menus::LocationMenu>() : nullptr;
    if (!transfer || !locations) return false;

    bool pressed = false;
    if (transfer->Popup() != UI::Menus::MenuName::None) {
        transfer->Back(); // a popup the bot did not ask for: close it
        pressed = true;
    } else if (Tutor::TutorialMenu* tutorial = RunningTutorial(scene)) {
        // A new player follows the tutorial: its OK, or the highlighted button (never Skip).
        if (!AnswerTutorial(*tutorial, *locations)) return false;
        pressed = true;
    } else if (transfer->CurrentMenu() == UI::Menus::MenuName::Main) {
        pressed = AnswerMainMenu(scene);
    } else if (transfer->CurrentMenu() == UI::Menus::MenuName::Location) {
        UI::Menus::LocationShopWindow* window = locations->Window();
        if (window && window->Freeze()) return false;
        pressed = locations->IsLevelsOpen() ? AnswerLevelList(*locations) : AnswerLocationCard(scene, *locations);
    } else {
        transfer->Back();
        pressed = true;
    }
    // A press that did not take waits as long as one that did: a refusal is not retried (and
    // logged) every frame.
    bot.frames = 0;
    return pressed;
}

} // namespace Pellix::Scenes
