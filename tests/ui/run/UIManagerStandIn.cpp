// The result screens' tests run against the game UI manager's contract. Until its implementation
// (src/ui/run/UIManager.cpp) is in the tree, this stand-in gives the tests the part of it the
// screens use: opening them, the restart after them and the resurrection. It compiles to nothing
// once the real manager exists.
#if !__has_include("ui/run/UIManager.cpp")

#include "ui/run/UIManager.h"

#include "platform/core/GameObject.h"
#include "run/GameHandler.h"
#include "ui/run/ResurrectMenu.h"
#include "ui/run/ScoreLevelMenuUI.h"
#include "ui/run/ScoreMenuUI.h"

namespace Pellix::Game {

namespace {
Engine::Weak<UIManager> live;
}

UIManager* UIManager::Instance() { return live.Get(); }
void UIManager::SetSceneRefs(SceneRefs value) { refs = std::move(value); }
void UIManager::SetRunController(GameHandler* value) { handler = value; }
void UIManager::InitManager() {}
void UIManager::StartManager() {}
void UIManager::ResetManager() {}
void UIManager::FadeScreenTime(float) {}
void UIManager::OnPause() {}
void UIManager::OnUnpause() {}
void UIManager::PrintDangerText(std::function<void()> callback) {
    if (callback) callback();
}
void UIManager::ShowRessurectMenu() {
    if (auto* menu = refs.resurrectMenu.Get()) menu->Show();
}
void UIManager::ShowLevelScoreMenu(bool levelComplete) {
    if (auto* menu = refs.scoreLevelMenu.Get()) menu->Show(levelComplete);
}
void UIManager::ShowScoreMenu() {
    if (auto* menu = refs.scoreMenu.Get()) menu->Show();
}
void UIManager::HideScoreMenu() {
    if (auto* menu = refs.scoreMenu.Get()) menu->GetGameObject().SetActive(false);
    if (auto* menu = refs.scoreLevelMenu.Get()) menu->GetGameObject().SetActive(false);
    if (GameHandler* h = handler.Get()) h->RestartAfterScoreMenu();
}
void UIManager::ApplyResurrect() {
    if (auto* menu = refs.resurrectMenu.Get()) menu->Hide();
    if (GameHandler* h = handler.Get()) h->RestartResurrect();
}
void UIManager::Update() {}
void UIManager::OnEnable() { live = this; }
void UIManager::OnDisable() {}
void UIManager::OnDestroy() {}

} // namespace Pellix::Game

#endif
