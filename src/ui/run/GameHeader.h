#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"

namespace Pellix::Engine::UI {
class RectTransform;
class Text;
} // namespace Pellix::Engine::UI
namespace Pellix::Global {
class GameStore;
}

namespace Pellix::UI {

// The player's best endless score, coins and crystals, live from the store's saved values; the
// layout under valueTransform is rebuilt after a change of coins or crystals, so the boxes fit
// the new widths. Shown over the resurrect offer.
class GameHeader final : public Engine::Component {
public:
    Engine::Weak<Engine::UI::Text> highscoreText; // editor
    Engine::Weak<Engine::UI::Text> coinText;      // editor
    Engine::Weak<Engine::UI::Text> crystalText;   // editor
    Engine::Weak<Engine::UI::RectTransform> valueTransform; // editor: layout root

    // From the scene builder; the store outlives the scene.
    void SetStore(Global::GameStore* store);

private:
    void Relayout();

    Engine::Connection score;
    Engine::Connection coins;
    Engine::Connection crystals;
};

} // namespace Pellix::UI
