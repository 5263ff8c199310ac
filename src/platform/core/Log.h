// Engine core: scene objects, components, scenes, time, events, the random source and the log.
// Log: "[Component] message" lines to standard error and, once a profile is open, to pellix.log.
#pragma once

#include <string>
#include <string_view>

namespace Pellix::Engine {

class Log {
public:
    enum class Level { Info, Warning, Error };

    // Writes "[component] message" to standard error and the log file (if one is open).
    static void Info(std::string_view component, std::string_view message);
    static void Warning(std::string_view component, std::string_view message);
    static void Error(std::string_view component, std::string_view message);
    static void Write(Level level, std::string_view component, std::string_view message);
    // A component that cannot find a scene reference it needs: one warning
    // "[component] missing reference: what". Tests look for this form in every real scene.
    static void MissingReference(std::string_view component, std::string_view what);

    // Opens (appends to) the log file; an empty path closes it. Failure is logged, never fatal.
    static void OpenFile(const std::string& path);
    static void CloseFile();

    // Silences standard error (the file still receives lines). Tests use it to keep output short.
    static void SetQuiet(bool quiet);

    // Lines written since the last ClearCaptured(), kept while capturing is on (for tests).
    static void SetCapture(bool capture);
    static const std::string& Captured();
    static void ClearCaptured();
};

} // namespace Pellix::Engine
