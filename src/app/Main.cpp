/*
 * Builds the service root and wires the app-wide services together. Instance creates the object
 * from its template, publishes it and runs Init, which sets the services up in a fixed order
 * because later ones take earlier ones by reference. Purchases are left out of Init and made on
 * first request. MainSettings are read while a root is being built, so Configure has to come
 * before the first Instance.
 */
#include "app/Main.h"

#include "analytics/AnalyticManager.h"
#include "analytics/SocialManager.h"
#include "app/AdManagerHost.h"
#include "app/AudioManager.h"
#include "app/Localizator.h"
#include "app/PurchaseCatalogue.h"
#include "app/SceneTransfer.h"
#include "economy/PurchaseConfig.h"
#include "economy/PurchaseCrediting.h"
#include "platform/assets/Templates.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/LocalTestStore.h"
#include "platform/services/SocialService.h"
#include "platform/store/MemoryPrefStore.h"
#include "platform/store/LocalStoragePrefStore.h"
#include "platform/store/SqlitePrefStore.h"
#include "store/GameStore.h"

#include <stdexcept>

namespace Pellix::Global {

namespace {
MainSettings& SettingsStore() {
    // A function-local static is constructed on first use, so Configure works however early it is
    // called.
    static MainSettings settings;
    return settings;
}
} // namespace

// Replaces the whole set: fields left out of the new value fall back to their defaults.
void Main::Configure(MainSettings settings) { SettingsStore() = std::move(settings); }
const MainSettings& Main::Settings() { return SettingsStore(); }

void Main::RegisterTemplate() {
    Engine::Templates::Register(FILE_NAME, [](Engine::Transform* parent, const nlohmann::json&) {
        // Read when the template is instantiated, not when it is registered, so a Configure
        // between the two still counts.
        const MainSettings& settings = Settings();
        Engine::GameObject* root = Engine::GameObject::Create(FILE_NAME, parent);
        root->AddComponent<Main>(AppConfig::Load());
        std::shared_ptr<Engine::IAudioDevice> device =
            settings.audioDevice ? settings.audioDevice() : std::make_shared<Engine::NullAudioDevice>();
        SoundLibrary sounds = SoundLibrary::Load();
        // Has to run before the library is moved into the AudioManager on the next line.
        if (settings.prepareSounds) settings.prepareSounds(sounds);
        root->AddComponent<AudioManager>(std::move(device), std::move(sounds));
        root->AddComponent<AdManagerHost>(Ads::AdConfig::ASSET_NAME, settings.adSeed);
        return root;
    });
}

bool Main::Exists() { return Engine::Runtime::Exists() && instance.Get() != nullptr; }

Main& Main::Instance() {
    if (Main* main = instance.Get()) return *main;
    if (!Engine::Runtime::Exists()) throw std::logic_error("[Main] the service root needs a running engine");
    // A template registered earlier, for instance by a test, is left in place.
    if (!Engine::Templates::Has(FILE_NAME)) RegisterTemplate();

    Engine::GameObject* root = Engine::Templates::Instantiate(FILE_NAME);
    Main* main = root ? root->GetComponent<Main>() : nullptr;
    if (!main) {
        // A replaced template may lack Main; its object is removed so that no stray root stays in
        // the scene.
        if (root) Engine::Runtime::Current().DestroyNow(root);
        throw std::logic_error("[Main] the resource \"Main\" has no Main component");
    }
    root->GetTransform().SetLocalPosition({0, 0, 0});
    root->GetTransform().SetLocalRotation(Engine::Quat::Identity());
    Engine::SceneManager::DontDestroyOnLoad(root);
    // Set before Init, so that code calling Instance during Init gets this root instead of
    // starting a second one.
    instance = main;
    try {
        main->Init();
    } catch (...) {
        // Cleared before the object is destroyed, so the next Instance call starts afresh; the
        // caller still receives the original exception.
        instance.Reset();
        Engine::Runtime::Current().DestroyNow(root);
        throw;
    }
    return *main;
}

Main::Main(AppConfig config) : config(std::move(config)) {}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them. Members go in reverse order of declaration: the store before the preferences it
// was built on, the crediting before the purchase service.
Main::~Main() = default;

void Main::Init() {
    if (initialized) return;
    const MainSettings& settings = Settings();
    // Both may be empty when a replaced template lacks the component; Audio and Ad then throw on
    // use.
    audioManager = GetGameObject().GetComponent<AudioManager>();
    adManager = GetGameObject().GetComponent<AdManagerHost>();

    // 1. Analytics; progression reports share the one local service.
    const std::string analyticsPath = settings.profileDir.empty() ? "" : settings.profileDir + "/analytics.jsonl";
    analyticsService =
        std::make_unique<Engine::AnalyticsService>(analyticsPath, [] { return Engine::Time::RealTime(); });
    analytic = std::make_unique<AnalyticManager>(config.ignoreEvents, *analyticsService);
    // 2. Social start-up.
    socialService = std::make_unique<Engine::SocialService>();
    socialManager = std::make_unique<SocialManager>(*socialService);
    // 3. The profile: load, migrate, save.
    if (settings.prefStore) {
        // The factory wins over profileDir, which then only decides where analytics go.
        prefs = settings.prefStore();
    } else if (settings.profileDir.empty()) {
        prefs = std::make_unique<Engine::MemoryPrefStore>();
    } else {
#ifdef __EMSCRIPTEN__
        prefs = Engine::LocalStoragePrefStore::OpenProfileStore(); // a page has no profile folder
#else
        prefs = Engine::SqlitePrefStore::OpenProfileStore(settings.profileDir + "/prefs.sqlite3");
#endif
    }
    if (!prefs) throw std::logic_error("[Main] the preference store factory returned nothing");
    // GetSystemLanguage is static and asks only the device. Localizator::Instance would call
    // Store() here while store is still null.
    store = std::make_unique<GameStore>(*prefs, static_cast<int>(Localization::Localizator::GetSystemLanguage()));
    // 4. Scene flow.
    scene = std::make_unique<SceneTransfer>(audioManager);
    // 5. Audio settings from the store.
    if (AudioManager* audio = audioManager.Get()) audio->SetUp(*store);
    // Set last, so a step that throws leaves the root uninitialized.
    initialized = true;
}

AudioManager& Main::Audio() const {
    AudioManager* audio = audioManager.Get();
    if (!audio) throw std::logic_error("[Main] the root has no AudioManager");
    return *audio;
}

Ads::AdManager& Main::Ad() const {
    AdManagerHost* host = adManager.Get();
    if (!host) throw std::logic_error("[Main] the root has no advertising manager");
    return host->Manager();
}

Engine::PurchaseService& Main::Purchases() const {
    // Tests purchases, which is assigned last: if any step below throws, it stays null and the
    // next call tries again.
    if (!purchases) {
        const Purchase::PurchaseConfig table = Purchase::PurchaseConfig::LoadConfig();
        auto service = std::make_unique<Engine::LocalTestStore>(TestStoreSettings(table));
        std::vector<std::string> ids;
        for (const Purchase::PurchaseInfo& info : table.purchases) ids.push_back(info.id);
        service->Initialize(std::move(ids));
        // Listening before anything can buy: a purchase completed on any screen is credited.
        purchaseCredits = std::make_unique<Transactions::PurchaseCrediting>(*service, *store, *analytic, table);
        // Moving the unique_ptr leaves the service at the same address, so the reference given to
        // the crediting stays valid.
        purchases = std::move(service);
    }
    return *purchases;
}

Transactions::PurchaseCrediting& Main::PurchaseCredits() const {
    // Called for its side effect: it makes purchaseCredits, so the dereference below has an
    // object.
    Purchases();
    return *purchaseCredits;
}

void Main::OnDestroy() {
    // The advertising manager keeps references to the store and analytics: it goes first.
    if (AdManagerHost* host = adManager.Get()) host->Shutdown();
    // Does nothing when a failed Init has already cleared the reference.
    if (instance.Get() == this) instance.Reset();
}

} // namespace Pellix::Global
