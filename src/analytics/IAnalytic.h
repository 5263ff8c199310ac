// One analytics service as the game sees it.
#pragma once

#include "analytics/AnalyticParameter.h"

#include <optional>
#include <string>
#include <vector>

namespace Pellix::Global {

using AnalyticParams = std::optional<std::vector<AnalyticParameter>>; // nullopt: no parameter array

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    // Logs the event name with its parameters in order (nullopt: the bare name). Main thread.
    virtual void LogEvent(const std::string& name, const AnalyticParams& analParams) = 0;
};

} // namespace Pellix::Global
