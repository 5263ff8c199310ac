/*
 * Sends each pulse either to a bounded in-memory record or to one installed callback; choosing
 * either resets the other first, so the two are never active together.
 */
#include "platform/services/Haptics.h"

#include <algorithm>
#include <utility>

namespace Pellix::Engine {

Haptics& Haptics::Instance() {
    static Haptics haptics;
    return haptics;
}

void Haptics::SetSink(std::string name, Sink out) {
    Reset();
    if (!out) return;
    sink = std::move(out);
    hostName = std::move(name);
}

void Haptics::UseRecorder() {
    Reset();
    recorder = true;
    hostName = "recorder";
}

void Haptics::Reset() {
    sink = nullptr;
    recorder = false;
    hostName = "none";
    ClearRecorded();
}

void Haptics::ClearRecorded() {
    recorded.clear();
    played = 0;
}

void Haptics::Play(int milliseconds, float strength) {
    if (!Available()) return;
    const Pulse pulse{std::clamp(milliseconds, 1, 1000), std::clamp(strength, 0.0f, 1.0f)};
    ++played;
    if (recorder) {
        // Past the limit a pulse is still counted but not stored, so Played() can exceed
        // Recorded().size().
        if (recorded.size() < RECORD_LIMIT) recorded.push_back(pulse);
        return;
    }
    sink(pulse);
}

} // namespace Pellix::Engine
