/*
 * Picks the scene that follows boot. A requested scene comes first, then the menu for a played
 * profile, and both load through the LoadScene coroutine. Otherwise consent leads through
 * ConfirmPrivacy to StartFirstLevel, which leaves by the scene flow's Transfer instead.
 */
#include "app/Transfer.h"

#include "analytics/AnalyticEvents.h"
#include "analytics/AnalyticManager.h"
#include "app/AudioManager.h"
#include "app/Main.h"
#include "app/SceneTransfer.h"
#include "platform/core/Scene.h"
#include "store/GameStore.h"

namespace Pellix::Global {

void Transfer::Start() {
    Main& main = Main::Instance();
    const std::string name = main.Scene().TransferTo();
    if (!name.empty()) {
        StartRoutine(LoadScene(name));
        return;
    }
    if (main.Store().IsPlayed().Value()) {
        main.Audio().PlayMusic(false);
        StartRoutine(LoadScene(main.Scene().GetScene(defaultScene)));
        return;
    }
    if (askConsent) {
        // The weak handle lets a late consent do nothing once this component is gone.
        askConsent([self = Engine::Weak<Transfer>(this)] {
            if (Transfer* transfer = self.Get()) transfer->ConfirmPrivacy();
        });
    }
}

void Transfer::ConfirmPrivacy() {
    GameStore& store = Main::Instance().Store();
    // Set before Save, so that the next start takes the menu branch.
    store.IsPlayed().SetValue(true);
    store.Save();
    StartFirstLevel();
}

void Transfer::StartFirstLevel() {
    Main& main = Main::Instance();
    GameStore& store = main.Store();
    // The level must be set first: the run and the analytics event below read its coordinates.
    store.SetLevelData(store.Levels().GetFirstLevelData());
    const LevelCoords& coords = store.LevelData().coords;
    store.ChooseRun(coords.locationName, true);
    main.Analytic().LogEvent(AnalyticEvents::StartPlayLevel(coords.locationName, coords.LevelNormalize()));
    main.Scene().Transfer(SceneName::Game);
}

// The name is a copy because the coroutine outlives the caller's string.
Engine::Routine Transfer::LoadScene(std::string name) {
    loading = name;
    std::shared_ptr<Engine::SceneLoad> load = Engine::SceneManager::LoadSceneAsync(name);
    while (!load->IsDone()) co_await Engine::NextFrame{};
}

} // namespace Pellix::Global
