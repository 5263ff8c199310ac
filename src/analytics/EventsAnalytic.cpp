/*
 * Translates the game's typed parameters into those of the local analytics service, keeping their
 * order, and forwards the event.
 */
#include "analytics/EventsAnalytic.h"

#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"

namespace Pellix::Global {

EventsAnalytic::EventsAnalytic(Engine::AnalyticsService& service) : service(&service) {
    // An unavailable service is only logged, so construction still succeeds and later events take
    // the same path.
    if (!service.IsOpen()) {
        Engine::Log::Error("EventsAnalytic", "Could not resolve all analytics dependencies: the file '" +
                                                 service.Path() + "' is not writable");
    }
}

void EventsAnalytic::LogEvent(const std::string& name, const AnalyticParams& analParams) {
    if (!analParams) {
        // Kept apart from an empty list, so the service can tell an event without parameters from
        // one whose list has no entries.
        service->LogEvent(name, std::nullopt);
        return;
    }
    std::vector<Engine::AnalyticsService::Param> converted;
    converted.reserve(analParams->size());
    for (const AnalyticParameter& p : *analParams) {
        switch (p.Type) {
        case ParameterType::String: converted.push_back({p.Name, p.StringData}); break;
        case ParameterType::Int: converted.push_back({p.Name, static_cast<int64_t>(p.IntData)}); break;
        case ParameterType::Double: converted.push_back({p.Name, p.DoubleData}); break;
        // The name is still pushed, so the parameters after it keep their positions.
        default: converted.push_back({p.Name, std::monostate{}}); break;
        }
    }
    service->LogEvent(name, converted);
}

} // namespace Pellix::Global
