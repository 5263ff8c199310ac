// The adapter to the first analytics service (the local analytics file, which also stands for the
// crash reporter's start-up).
#pragma once

#include "analytics/IAnalytic.h"

namespace Pellix::Engine {
class AnalyticsService;
}

namespace Pellix::Global {

class EventsAnalytic final : public IAnalytic {
public:
    // service must outlive the adapter. Checks that the service is available; when it is not,
    // writes one error line (events are still handed to it, which only echoes them to the log).
    explicit EventsAnalytic(Engine::AnalyticsService& service);

    // Text stays text, Int becomes a 64-bit integer (sign-extended), Double a double; a
    // parameter of any other type becomes an empty slot.
    void LogEvent(const std::string& name, const AnalyticParams& analParams) override;

private:
    Engine::AnalyticsService* service;
};

} // namespace Pellix::Global
