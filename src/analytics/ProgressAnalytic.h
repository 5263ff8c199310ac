// The adapter to the second analytics service (custom events of the progression service). The
// fan-out does not include it; it exists for a build that wants custom events there too.
#pragma once

#include "analytics/IAnalytic.h"

#include <string>

namespace Pellix::Engine {
class AnalyticsService;
class ConfigNode;
}

namespace Pellix::Global {

class ProgressAnalytic final : public IAnalytic {
public:
    struct Keys {
        std::string appKey;    // 36 characters: a UUID, 8-4-4-4-12 hex digits
        std::string secretKey; // 32 letters and digits; never logged
        // Reads "appKey" and "secretKey" of node; a malformed key throws ConfigError at its path.
        static Keys FromConfig(const Engine::ConfigNode& node);
    };

    // Initialises the second service with its keys; service must outlive the adapter.
    ProgressAnalytic(Engine::AnalyticsService& service, Keys keys);

    // Sends a custom event of the progression service. A parameter of an unknown type throws
    // std::invalid_argument("Event parameter type underfined").
    void LogEvent(const std::string& name, const AnalyticParams& analParams) override;

private:
    Engine::AnalyticsService* service;
    Keys keys;
};

} // namespace Pellix::Global
