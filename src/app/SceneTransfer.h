#pragma once

#include "app/SceneName.h"
#include "platform/core/Object.h"

#include <map>
#include <string>

namespace Pellix::Global {

class AudioManager;

// The scene flow: every scene change goes through the boot scene "Transfer", whose component
// reads TransferTo and loads the scene asked for. Owned by the service root. Main thread only.
class SceneTransfer {
public:
    // audio: the root's audio manager (its music follows the target scene); may be gone.
    explicit SceneTransfer(Engine::Weak<AudioManager> audio);

    // The scene name text of a scene.
    const std::string& GetScene(SceneName scene) const;
    // The only way the game changes scene: game music for Game and menu music otherwise (at once,
    // before the boot scene loads), TransferTo := the scene's name, then the boot scene replaces
    // the current one at the end of this frame.
    void Transfer(SceneName scene);
    // The scene the boot scene loads next; empty at app start and never cleared once set.
    const std::string& TransferTo() const { return transferTo; }

private:
    std::map<SceneName, std::string> scenes;
    std::string transferTo;
    Engine::Weak<AudioManager> audio;
};

} // namespace Pellix::Global
