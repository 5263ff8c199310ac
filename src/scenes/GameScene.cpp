#include "scenes/GameScene.h"

#include "app/AudioManager.h"
#include "app/LocaleString.h"
#include "app/Main.h"
#include "character/CharacterTemplates.h"
#include "content/ContentTemplates.h"
#include "levels/EndlessGenerator.h"
#include "levels/LevelGenerator.h"
#include "levels/TutorGenerator.h"
#include "platform/assets/Templates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platforms/PlatformContentPool.h"
#include "platforms/PlatformTemplates.h"
#include "platforms/PoolManager.h"
#include "platforms/SnagsPool.h"
#include "platforms/specials/SpecialTemplates.h"
#include "run/Background.h"
#include "run/Constructor.h"
#include "run/ConstructorAudio.h"
#include "run/DustPool.h"
#include "run/GameHandler.h"
#include "run/GameSpeedController.h"
#include "run/InputController.h"
#include "run/RunHaptics.h"
#include "scenes/DevEntry.h"
#include "scenes/ResultScreens.h"
#include "scenes/RunReplay.h"
#include "scenes/CardKit.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"
#include "run/ActivePlatformGlow.h"
#include "run/FinishSprint.h"
#include "run/StackFeedback.h"
#include "tutorial/Lessons.h"
#include "tutorial/LevelTutorialManager.h"
#include "store/GameStore.h"
#include "tutorial/TutorialControllUI.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanels.h"
#include "ui/run/PrizeWindow.h"
#include "ui/run/ActionButtonUI.h"
#include "ui/run/RunPresentation.h"
#include "ui/run/UIManager.h"

namespace Pellix::Scenes {

namespace {

void RegisterDust() {
    Engine::Templates::Register("Dust", [](Engine::Transform* parent, const nlohmann::json&) {
        Engine::GameObject* root = Engine::GameObject::Create("Dust", parent);
        auto* particles = root->AddComponent<Engine::ParticleSystem>();
        particles->burstCount = 10;
        particles->duration = 0.5f;
        particles->startSpeed = 1.2f;
        particles->deactivateOnEnd = true;
        return root;
    });
}

} // namespace

void RegisterGameTemplates() {
    static bool done = false;
    if (done && Engine::Templates::Has("Dust")) return;
    Platforms::RegisterPlatformTemplates();
    CharacterSystem::RegisterCharacterTemplates();
    PlatformContent::RegisterContentTemplates();
    Platforms::RegisterSpecialTemplates();
    RegisterDust();
    done = true;
}

void BuildGameScene(Engine::Scene& scene) {
    RegisterGameTemplates();
    Global::Main& main = Global::Main::Instance();

    // The camera looks down the bridge from behind and above the character.
    Engine::GameObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform().SetPosition({0, 7.0f, -7.0f});
    camera->GetTransform().SetEulerAngles({35.0f, 0, 0});
    camera->AddComponent<Engine::Camera>()->fieldOfView = 60.0f;

    Engine::GameObject* lightObject = scene.CreateObject("Light");
    lightObject->GetTransform().SetEulerAngles({50.0f, -30.0f, 0});
    auto* light = lightObject->AddComponent<Engine::Light>();

    Engine::GameObject* game = scene.CreateObject("Game");

    Engine::GameObject* pools = scene.CreateObject("Pools", &game->GetTransform());
    auto* poolManager = pools->AddComponent<Pooling::PoolManager>();
    auto* contentPool = scene.CreateObject("Content", &game->GetTransform())->AddComponent<Pooling::PlatformContentPool>();
    auto* snagsPool = scene.CreateObject("Snags", &game->GetTransform())->AddComponent<Pooling::SnagsPool>();

    Engine::GameObject* constructorObject = scene.CreateObject("Constructor", &game->GetTransform());
    auto* constructor = constructorObject->AddComponent<Game::Constructor>();
    auto* endless = constructorObject->AddComponent<Game::EndlessGenerator>();
    endless->platformInfo = {25, 40};
    endless->boostInfo = {30, 45};
    endless->specialInfo = {5, 9};
    endless->coinInfo = {3, 6};
    auto* level = constructorObject->AddComponent<Game::LevelGenerator>();
    auto* tutorGenerator = constructorObject->AddComponent<Game::TutorGenerator>();
    constructor->endlessGenerator = endless;
    constructor->levelGenerator = level;
    constructor->tutorGenerator = tutorGenerator;
    constructor->pools = {poolManager, contentPool, snagsPool};
    constructor->dustPool = scene.CreateObject("Dust", &game->GetTransform())->AddComponent<Game::DustPool>();
    constructorObject->AddComponent<Game::ActivePlatformGlow>(constructor)->edgeRails = main.Store().ClearShapes().Value();
    constructorObject->AddComponent<Game::StackFeedback>(constructor)->calm = main.Store().ReducedMotion().Value();
    constructorObject->AddComponent<Game::FinishSprint>()->Bind(*constructor);

    auto* audio = constructorObject->AddComponent<Game::ConstructorAudio>();
    const Global::SoundLibrary& sounds = main.Audio().Library();
    audio->stackSounds = sounds.Set("stack");
    audio->idealStackSounds = sounds.Set("stack_ideal");
    audio->noneStackSounds = sounds.Set("stack_none");
    audio->fallAudio = sounds.Clip("character_fall");
    auto* speedController = constructorObject->AddComponent<Game::GameSpeedController>();
    // The run camera looks down the bridge at a slant, so a landing's height on the screen spans a
    // narrow band: about 0.54 for a platform stacked late, near the character (z 7), to 0.65 for
    // one stacked as soon as it swings in (z 12). The thresholds split that band.
    speedController->accelerateHighThreshhold = 0.63f;
    speedController->accelerateLowThreshhold = 0.58f;

    auto* input = scene.CreateObject("Input", &game->GetTransform())->AddComponent<Game::InputControl>();
    // The run's interface (its canvas "Game/UI", the drawn action button the input takes) comes
    // with the presentation below.

    auto* background = scene.CreateObject("Background", &game->GetTransform())->AddComponent<Game::Background>();
    background->light = light;
    background->backgroundStack.resize(2);
    background->backgroundStack[0].y = 0;
    background->backgroundStack[1].y = 1920; // tile height in canvas pixels

    auto* tutor = scene.CreateObject("Tutorial", &game->GetTransform())->AddComponent<Tutor::LevelTutorialManager>();
    // The first meetings of a run teach each new kind of platform once per player.
    tutor->GetGameObject().AddComponent<Tutor::FirstMeetings>()->Bind(endless, level);
    // The scripted tutorial run: its script is read only when the tutorial location is played.
    auto* tutorialRun = scene.CreateObject("TutorialRun", &game->GetTransform())->AddComponent<Tutor::TutorialManager>();
    if (main.Store().TutorialLocation()) tutorialRun->platformsInfos = Tutor::LoadTutorialScript("Tutorials/TutorialRun");
    tutorGenerator->tutorScript = tutorialRun;
    level->tutorSteps = tutor;

    // Components that need the run's managers get the controller here and bind to them once it
    // has created them, whatever order the components start in.
    auto* handler = game->AddComponent<Game::GameHandler>();
    Game::GameHandler::SceneRefs refs;
    refs.store = &main.Store();
    // A replay settles nothing and logs nothing of play.
    const std::optional<Store::RunRecording>& replay = main.Store().Replay();
    refs.analytic = replay ? nullptr : &main.Analytic();
    refs.constructor = constructor;
    refs.input = input;
    refs.poolManager = poolManager;
    refs.snagsPool = snagsPool;
    refs.background = background;
    refs.tutorialManager = tutor;
    refs.tutorialRunManager = tutorialRun;
    refs.characterTemplate = "Character";
    // Outside level mode the run reads the level data of this default: plain start speed, no help.
    refs.currentLevel.generalData.startPlatformSpeed = 2.5f;
    handler->SetSceneRefs(std::move(refs));
    audio->SetRunController(handler);
    // Watching a replay is not playing: no pulses.
    if (!replay) constructorObject->AddComponent<Game::RunHaptics>()->SetRunController(handler);
    speedController->SetRunController(handler);

    game->AddComponent<RunStatsRecorder>()->SetRunController(handler);
    // Before the first frame: the input control takes its drawn action button at Init, and the run
    // controller its interface.
    UI::RunPresentationRefs presentation = UI::AttachRunPresentation(scene);
    if (Game::UIManager* ui = presentation.uiManager) {
        // The result screens go over the HUD and the curtain.
        const ResultScreens screens = BuildResultScreens(scene, *presentation.canvas, handler, ui);
        Game::UIManager::SceneRefs uiRefs = ui->Refs();
        uiRefs.scoreMenu = screens.scoreMenu;
        uiRefs.scoreLevelMenu = screens.scoreLevelMenu;
        uiRefs.resurrectMenu = screens.resurrectMenu;
        ui->SetSceneRefs(std::move(uiRefs));
        handler->SetUIManager(ui);
        Tutor::TutorialManager::SceneRefs tutorRefs;
        tutorRefs.infoUI = presentation.tutorialInfo;
        tutorRefs.controllUI = presentation.tutorialControl;
        tutorRefs.prizeWindow = screens.prizeWindow;
        tutorRefs.contentPool = contentPool;
        tutorialRun->SetSceneRefs(std::move(tutorRefs));
    }
    if (replay) {
        auto* replayer = game->AddComponent<RunReplayer>();
        replayer->SetRunController(handler);
        replayer->SetRecording(*replay);
        if (presentation.canvas) {
            Engine::GameObject* box = CardKit::Box(scene, "ReplayMessage", presentation.canvas, {900, 160}, {0, 330}, {0.5f, 0.0f});
            Engine::UI::Text* text = CardKit::Label(box, 44, Engine::Color::White(), true);
            text->SetWrap(true);
            text->shadow = true;
            text->shadowColor = Engine::Color{0, 0, 0, 0.6f};
            text->SetText(Localization::LocaleString("replay_playing").Text());
            replayer->SetMessage(text);
        }
    } else {
        game->AddComponent<RunRecorder>()->SetRunController(handler);
    }
}

} // namespace Pellix::Scenes
