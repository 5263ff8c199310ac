/*
 * Passes each event to the registered services in registration order. When events are ignored, the
 * list stays empty and level progression gets a null service, so neither route reports anything.
 */
#include "analytics/AnalyticManager.h"

#include "analytics/EventsAnalytic.h"

namespace Pellix::Global {

AnalyticManager::AnalyticManager(bool ignoreEvents, Engine::AnalyticsService& service)
    : ignoreEvents(ignoreEvents), levelProgression(ignoreEvents, ignoreEvents ? nullptr : &service) {
    if (!ignoreEvents) analytics.push_back(std::make_unique<EventsAnalytic>(service));
}

void AnalyticManager::LogEvent(const std::string& name, const AnalyticParams& analParams) {
    if (ignoreEvents) return;
    for (const auto& service : analytics) service->LogEvent(name, analParams);
}

} // namespace Pellix::Global
