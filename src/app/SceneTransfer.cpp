/*
 * Changes scenes by way of the boot scene, setting the music and the target name first.
 */
#include "app/SceneTransfer.h"

#include "app/AudioManager.h"
#include "platform/core/Scene.h"

namespace Pellix::Global {

SceneTransfer::SceneTransfer(Engine::Weak<AudioManager> audio)
    : scenes{{SceneName::Transfer, "Transfer"}, {SceneName::Game, "Game"}, {SceneName::Menu, "Menu"}},
      audio(std::move(audio)) {}

const std::string& SceneTransfer::GetScene(SceneName scene) const { return scenes.at(scene); }

void SceneTransfer::Transfer(SceneName scene) {
    // Without an audio manager the scene still changes, just with no music switch.
    if (AudioManager* a = audio.Get()) a->PlayMusic(scene == SceneName::Game);
    // Set before the load, because the boot scene reads it.
    transferTo = GetScene(scene);
    Engine::SceneManager::LoadScene(GetScene(SceneName::Transfer));
}

} // namespace Pellix::Global
