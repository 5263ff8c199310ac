// Engine services: the outside services the game talks to (device information, advertising,
// analytics, social start-up), each with a local implementation that really works on this machine.
// Device: language, install id, reachability, version, opening addresses in the browser, quitting.
#pragma once

#include <atomic>
#include <optional>
#include <string>

namespace Pellix::Engine {

class Device {
public:
    // The app's device, configured by the host at start-up. Main thread only, like every member
    // below except QuitRequested (safe from any thread).
    static Device& Instance();

    // profileDir: the profile folder (holds "install-id"); language: the --lang value, empty for
    // the environment's; offline: --offline. May be called again (tests); forgets a cached id.
    void Configure(const std::string& profileDir, const std::string& language, bool offline);

    // Two-letter lowercase language code: the configured one, else from LC_ALL, else LANG
    // ("ru_RU.UTF-8" -> "ru"); "en" when none names a language ("C", "POSIX", empty).
    std::string Language() const;
    // The unique identifier of this install: a random UUID v4 (lowercase, 36 characters) created
    // on first use and kept in <profile>/install-id. Without a profile folder, or when that file
    // cannot be written, the id lives for this session only (the latter logged once).
    const std::string& InstallId();
    // Whether the device has an internet connection (false under --offline).
    bool InternetReachable() const { return internet_; }
    void SetInternetReachable(bool reachable) { internet_ = reachable; }
    // The application version (from the build), e.g. "0.1.0".
    static std::string AppVersion();

    // Opens an http:// or https:// address in the browser: starts the opener (default "xdg-open")
    // with the address as its only argument, without a shell, and returns at once (the child is
    // reaped in the background). Returns false and logs for any other address or when the
    // program cannot be started.
    bool OpenURL(const std::string& url);
    // The program OpenURL starts (tests point it at a recorder).
    void SetUrlOpener(const std::string& program) { opener_ = program; }
    // True for an http(s) address with a host and no white space or control characters.
    static bool IsOpenableUrl(const std::string& url);

    // Asks the host to end the app run after the current frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    void ClearQuitRequest() { quitRequested_ = false; }

    // Parses "xx_YY.codeset@modifier" to "xx"; nullopt when it names no language.
    static std::optional<std::string> LanguageFromLocale(const std::string& locale);
    // A fresh random UUID v4 from the system's entropy source (not the game's seeded one).
    static std::string NewUuid();
    static bool IsUuid(const std::string& text);

private:
    std::string profileDir_;
    std::string language_;
    std::string installId_;
    std::string opener_ = "xdg-open";
    bool internet_ = true;
    std::atomic<bool> quitRequested_{false};
};

} // namespace Pellix::Engine
