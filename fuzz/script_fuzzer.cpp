// The input-script parser over any text: it parses or throws ScriptError, nothing else, and what
// it parses is in time order with finite times and points on the canvas.
#include "platform/host/ScriptPlayer.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

using Pellix::Engine::ScriptError;
using Pellix::Engine::ScriptPlayer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    ScriptPlayer script;
    try {
        script = ScriptPlayer::Parse(source);
    } catch (const ScriptError& e) {
        if (e.Line() < 1) std::abort(); // a parse error always names its line
        return 0;
    }
    double last = 0;
    for (const ScriptPlayer::Command& c : script.Commands()) {
        if (!std::isfinite(c.at) || c.at < last) std::abort();
        if (!(c.point.x >= 0 && c.point.x <= 1080 && c.point.y >= 0 && c.point.y <= 1920)) std::abort();
        last = c.at;
    }
    // Every command is handed out once the clock has passed the last time.
    size_t handed = script.Due(last / 2).size();
    handed += script.Due(last + 1).size();
    if (handed != script.Commands().size() || !script.Finished()) std::abort();
    return 0;
}
