/*
 * Delivers the run controller to a component once its managers are ready. Poll either binds at
 * once or subscribes to OnManagersReady and waits; the bound and waiting flags make later polls
 * return early.
 */
#include "run/RunControllerLink.h"

#include "platform/core/Log.h"
#include "run/GameHandler.h"

namespace Pellix::Game {

void RunControllerLink::Set(GameHandler* value) { handler = value; }

GameHandler* RunControllerLink::Handler() const { return handler.Get(); }

void RunControllerLink::Poll(std::string_view owner, const Bind& bind) {
    if (bound || waiting) return;
    ++polls;
    GameHandler* live = handler.Get();
    if (!live) {
        live = GameHandler::Instance();
        handler = live;
    }
    if (!live) {
        if (polls >= 2 && !reported) {
            reported = true;
            Engine::Log::MissingReference(owner, "the game scene's run controller (GameHandler)");
        }
        return;
    }
    if (live->ManagersReady()) {
        // Set before the call, so a Poll made from inside bind returns early.
        bound = true;
        bind(*live);
        return;
    }
    waiting = true;
    // The callback holds its own copy of bind, as the caller's may be gone by then, and it uses
    // this link, which must still exist.
    ready = live->OnManagersReady.Subscribe([this, bind] {
        waiting = false;
        if (bound) return;
        GameHandler* h = handler.Get();
        if (!h) return;
        bound = true;
        bind(*h);
    });
}

} // namespace Pellix::Game
