/*
 * Gives the social service two callbacks that capture nothing of SocialManager, so they do not
 * depend on its lifetime; ActivateApp sits in the first, so it waits for initialisation.
 */
#include "analytics/SocialManager.h"

#include "platform/core/Log.h"
#include "platform/services/SocialService.h"

namespace Pellix::Global {

SocialManager::SocialManager(Engine::SocialService& service) {
    Engine::SocialService* social = &service;
    service.Init(
        [social] {
            Engine::Log::Info("SocialManager", "Social service initialised");
            social->ActivateApp();
        },
        [](bool shown) { Engine::Log::Info("SocialManager", shown ? "Social overlay shown" : "Social overlay hidden"); });
}

} // namespace Pellix::Global
