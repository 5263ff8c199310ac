// Engine services: short vibration pulses, given where the host has a way to give them: the
// browser's vibrate call, a rumble device through SDL's haptic API on the desktop, or, in a
// headless run, a record of the pulses (what the game would have felt). Elsewhere the host
// cannot vibrate and every pulse is dropped.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Pellix::Engine {

class Haptics {
public:
    struct Pulse {
        int milliseconds = 0;
        float strength = 0; // 0..1 (a browser ignores it)
    };
    using Sink = std::function<void(const Pulse&)>;
    static constexpr std::size_t RECORD_LIMIT = 4096; // pulses kept by the recorder

    // The process's pulses, set up by the host. Main thread only.
    static Haptics& Instance();

    // The host's way out for pulses (name: "sdl", "web"...). An empty sink: the host cannot vibrate.
    void SetSink(std::string hostName, Sink sink);
    // A headless run: pulses are recorded (available; nothing leaves the process).
    void UseRecorder();
    // No way to vibrate, nothing recorded (the state before a host sets one up).
    void Reset();

    // Whether a pulse reaches anything on this host.
    bool Available() const { return recorder || static_cast<bool>(sink); }
    // "none", "recorder" or the sink's name.
    const std::string& HostName() const { return hostName; }

    // One pulse (dropped when unavailable); milliseconds clamped to 1..1000, strength to 0..1.
    void Play(int milliseconds, float strength);

    // The recorder's pulses, oldest first (at most RECORD_LIMIT), and how many were played in all.
    const std::vector<Pulse>& Recorded() const { return recorded; }
    std::size_t Played() const { return played; }
    void ClearRecorded();

private:
    Sink sink;
    std::string hostName = "none";
    std::vector<Pulse> recorded;
    std::size_t played = 0;
    bool recorder = false;
};

} // namespace Pellix::Engine
