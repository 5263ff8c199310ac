#include "platform/services/HapticsWeb.h"

#include "platform/core/Log.h"
#include "platform/services/Haptics.h"

#include <emscripten/emscripten.h>

namespace Pellix::Engine {
namespace {
// clang-format off
EM_JS(int, pellix_can_vibrate, (), {
    return (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') ? 1 : 0;
});
EM_JS(void, pellix_vibrate, (int ms), {
    // A page that has not been touched yet may be refused: that is no fault of the game's.
    try { navigator.vibrate(ms); } catch (e) {}
});
// clang-format on
} // namespace

void UseWebVibration() {
    if (!pellix_can_vibrate()) {
        Haptics::Instance().Reset();
        Log::Info("Haptics", "this browser cannot vibrate");
        return;
    }
    Haptics::Instance().SetSink("web", [](const Haptics::Pulse& pulse) { pellix_vibrate(pulse.milliseconds); });
}

} // namespace Pellix::Engine
