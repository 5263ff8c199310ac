#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"

#include <functional>
#include <string>
#include <string_view>

namespace Pellix::Game {

class GameHandler;

// A scene component's tie to the game scene's run controller that does not depend on the order in
// which components start. The scene builder hands the controller over (Set) before the first frame;
// a component built without one takes the live controller when it first polls. The bind call runs
// exactly once, as soon as the controller has created its managers (at once if it already has). A
// link still without a controller at its owner's second poll (the first Update, after every Start
// of the frame) logs one "missing reference" line naming the owner.
class RunControllerLink {
public:
    using Bind = std::function<void(GameHandler&)>;

    // From the scene builder; the controller must live in the owner's scene.
    void Set(GameHandler* handler);
    // Call from the owner's Start and Update; cheap once bound. owner names the component in the log.
    void Poll(std::string_view owner, const Bind& bind);
    bool Bound() const { return bound; }
    // The controller once known, or nullptr (also after it was destroyed).
    GameHandler* Handler() const;

private:
    Engine::Weak<GameHandler> handler;
    Engine::Connection ready;
    int polls = 0;
    bool bound = false;
    bool waiting = false;
    bool reported = false;
};

} // namespace Pellix::Game
