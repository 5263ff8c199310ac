/*
 * Builds the advertising objects on demand and tears them down in dependency order. Manager()
 * takes the configuration, then creates the service, the manager that uses it and the overlay that
 * shows its adverts. The frame hooks test only the service, so they do nothing before that first
 * build or after Shutdown. Shutdown is final: later calls to Manager() throw instead of building
 * again.
 */
#include "app/AdManagerHost.h"

#include "app/Localizator.h"
#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"

#include <stdexcept>

namespace Pellix::Global {

AdManagerHost::AdManagerHost(std::string configName, uint32_t seed) : configName(std::move(configName)), seed(seed) {}

AdManagerHost::~AdManagerHost() { Shutdown(); }

Ads::AdManager& AdManagerHost::Manager() {
    // Shutdown resets this pointer, so a call after teardown falls through to the throw below.
    if (manager) return *manager;
    if (shutDown) throw std::logic_error("[AdManager] used after the service root's teardown");
    Main* main = GetGameObject().GetComponent<Main>();
    if (!main || !main->Initialized()) throw std::logic_error("[AdManager] used before the service root's Init");
    Engine::Device& device = Engine::Device::Instance();
    // A bad configuration throws here before any member is set, so a later call starts over.
    Ads::AdConfig config(Engine::Assets::LoadConfig(configName), device);
    Engine::AdServiceSettings settings = config.LocalService();
    settings.seed = seed;
    service = std::make_unique<Engine::AdService>(
        settings, [&device] { return device.InternetReachable(); }, device.InstallId());
    // The config is moved away here, so the service settings have to be read from it earlier.
    manager = std::make_unique<Ads::AdManager>(std::move(config), *service, main->Store(), main->Analytic(), device);
    overlay = Engine::AdOverlay::Create(*service, [](const std::string& id) {
        // Asked when an advert appears, so a language chosen since then shows.
        try {
            const Localization::Localizator& locale = Localization::Localizator::Instance();
            if (const std::string* text = locale.Table().Find(id, locale.Language())) return *text;
            Engine::Log::Warning("AdManager", "no locale text '" + id + "': the advert shows it in English");
        } catch (const std::exception& e) {
            Engine::Log::Warning("AdManager", std::string("the advert's texts stay English: ") + e.what());
        }
        return std::string();
    });
    return *manager;
}

void AdManagerHost::Start() {
    Manager().Start();
}

void AdManagerHost::Update() {
    if (service) service->Update(Engine::Time::UnscaledDeltaTime());
}

void AdManagerHost::LateUpdate() {
    if (service) service->WaitIdle();
}

void AdManagerHost::OnDestroy() { Shutdown(); }

void AdManagerHost::Shutdown() {
    shutDown = true;
    // The weak handle is empty if the overlay was never made or is already gone.
    if (Engine::AdOverlay* shown = overlay.Get()) {
        shown->Unbind();
        Engine::GameObject::Destroy(&shown->GetGameObject());
    }
    overlay.Reset();
    // The manager was given a reference to the service, so it goes first.
    manager.reset();
    service.reset();
}

} // namespace Pellix::Global
