// App frame: the service root Main with the scene flow, audio and the boot scene's component;
// localization lives beside it (Localizator, LocaleString).
#pragma once

#include "app/AppConfig.h"
#include "app/SceneName.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <string>

namespace Pellix::Engine {
class AnalyticsService;
class Device;
class IAudioDevice;
class IPrefStore;
class PurchaseService;
class SocialService;
} // namespace Pellix::Engine
namespace Pellix::Ads {
class AdManager;
}
namespace Pellix::Transactions {
class PurchaseCrediting;
}

namespace Pellix::Global {

class AdManagerHost;
class AnalyticManager;
class AudioManager;
class GameStore;
class SceneTransfer;
class SoundLibrary;
class SocialManager;

// How the service root reaches the outside world. The host's start-up sets it (Main::Configure)
// before the first Main::Instance; the defaults suit unit tests.
struct MainSettings {
    // = "" // the profile folder: <profileDir>/prefs.sqlite3 and <profileDir>/analytics.jsonl;
    // empty: an in-memory profile and analytics echoed to the log only.
    std::string profileDir;
    // = none // replaces the profile's preference store (tests); called once per root.
    std::function<std::unique_ptr<Engine::IPrefStore>()> prefStore;
    // = none // the audio device; none: a NullAudioDevice.
    std::function<std::shared_ptr<Engine::IAudioDevice>()> audioDevice;
    // = 1 // seeds the local ad service's fill decisions (the host passes --seed).
    uint32_t adSeed = 1;
    // = none // called with the clip library before the audio manager takes it: replaces the
    // silent placeholders with real clips (SoundLibrary::Register).
    std::function<void(SoundLibrary&)> prepareSounds;
};

// The service root: one object, made from the resource "Main" on first use and kept across scene
// loads, that owns the app-wide services and hands them out through Main::Instance(). Main thread
// only. It lives until the engine runtime goes (tests make one root per runtime).
class Main final : public Engine::Component {
public:
    static constexpr const char* FILE_NAME = "Main";

    // Settings for the roots made from now on.
    static void Configure(MainSettings settings);
    static const MainSettings& Settings();

    // The root; the first call (per runtime) instantiates the resource "Main" at the origin, keeps
    // it across scene loads and runs Init. Throws std::logic_error without an engine runtime and
    // ConfigError for a bad configuration (the half-made root is then destroyed).
    static Main& Instance();
    // Whether a root exists now (without making one).
    static bool Exists();
    // Registers the resource "Main" (the root object with Main, AudioManager and AdManagerHost,
    // their editor data from "Configs/AppConfig" and "Configs/Sounds"); Instance calls it when
    // the resource is missing. Replacing it lets a test build a different root.
    static void RegisterTemplate();

    // The services, valid from Init to the end of the root.
    AudioManager& Audio() const;
    Ads::AdManager& Ad() const;       // the advertising manager (built on first use)
    GameStore& Store() const { return *store; }
    SceneTransfer& Scene() const { return *scene; }
    AnalyticManager& Analytic() const { return *analytic; }
    const AppConfig& Config() const { return config; }
    Engine::SocialService& Social() const { return *socialService; }
    // The in-app purchase service (the local test store), made on first use with the products of
    // "Configs/PurchaseConfig" together with the crediting of its completed purchases (whatever
    // screen is up); throws ConfigError for a bad purchase table.
    Engine::PurchaseService& Purchases() const;
    // Credits the service's completed purchases and tells the screens (made with the service).
    Transactions::PurchaseCrediting& PurchaseCredits() const;
    Engine::IPrefStore& Prefs() const { return *prefs; }
    bool Initialized() const { return initialized; }

    explicit Main(AppConfig config);
    ~Main() override;

protected:
    void OnDestroy() override;

private:
    // Once, right after the root is made: analytics, social start-up, game store, scene flow,
    // audio settings, in this order.
    void Init();

    AppConfig config;
    Engine::Weak<AudioManager> audioManager;
    Engine::Weak<AdManagerHost> adManager;
    std::unique_ptr<Engine::AnalyticsService> analyticsService;
    std::unique_ptr<AnalyticManager> analytic;
    std::unique_ptr<Engine::SocialService> socialService;
    std::unique_ptr<SocialManager> socialManager;
    std::unique_ptr<Engine::IPrefStore> prefs;
    std::unique_ptr<GameStore> store;
    std::unique_ptr<SceneTransfer> scene;
    mutable std::unique_ptr<Engine::PurchaseService> purchases;
    mutable std::unique_ptr<Transactions::PurchaseCrediting> purchaseCredits;
    bool initialized = false;

    static inline Engine::Weak<Main> instance;
};

} // namespace Pellix::Global
