// The analytics fan-out: hands every event to each analytics service in order, and owns the level
// progression reports. Created by the service root; reached as Main.Instance.Analytic. Main thread.
#pragma once

#include "analytics/AnalyticEvents.h"
#include "analytics/IAnalytic.h"
#include "analytics/LevelProgression.h"

#include <memory>
#include <vector>

namespace Pellix::Engine {
class AnalyticsService;
}

namespace Pellix::Global {

// It is itself an IAnalytic, so transactions take it where they take one service.
class AnalyticManager final : public IAnalytic {
public:
    // ignoreEvents switches everything off (no service is created, progression ignored). service is
    // the local analytics service: the first analytics service (events) and the second one
    // (progression reports); it must outlive the manager.
    AnalyticManager(bool ignoreEvents, Engine::AnalyticsService& service);

    // Calls LogEvent of each service in order; nothing when events are ignored.
    void LogEvent(const std::string& name, const AnalyticParams& analParams) override;
    void LogEvent(const AnalyticEvent& event) { LogEvent(event.name, event.params); }

    Global::LevelProgression& LevelProgression() { return levelProgression; }
    // The services events go to (empty when ignored).
    size_t ServiceCount() const { return analytics.size(); }

private:
    bool ignoreEvents;
    std::vector<std::unique_ptr<IAnalytic>> analytics;
    Global::LevelProgression levelProgression;
};

} // namespace Pellix::Global
