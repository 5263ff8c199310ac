#pragma once

#include "platform/core/Log.h"

#include <string>

namespace TestSupport {

// Keeps the log off the console and records its lines while it lives, and puts the log back
// even when a test stops early on a failed assertion.
class LogCapture {
public:
    LogCapture() {
        Pellix::Engine::Log::SetQuiet(true);
        Pellix::Engine::Log::SetCapture(true);
    }
    ~LogCapture() {
        Pellix::Engine::Log::SetCapture(false);
        Pellix::Engine::Log::SetQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& Lines() const { return Pellix::Engine::Log::Captured(); }
    void Clear() { Pellix::Engine::Log::ClearCaptured(); }
};

} // namespace TestSupport
