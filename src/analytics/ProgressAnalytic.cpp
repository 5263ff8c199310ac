/*
 * Validates the progression service's two keys and forwards custom events to the shared analytics
 * service under the "progression" label. Keys are checked when they are read from configuration;
 * the constructor stores them without checking again.
 */
#include "analytics/ProgressAnalytic.h"

#include "platform/assets/Config.h"
#include "platform/core/Log.h"
#include "platform/services/AnalyticsService.h"

#include <cctype>
#include <stdexcept>

namespace Pellix::Global {
namespace {

// Checks only the shape: 36 characters with dashes at indexes 8, 13, 18 and 23, which leaves
// groups of 8, 4, 4, 4 and 12 hexadecimal digits in either case.
bool IsUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        // The cast matters because isxdigit has undefined behaviour for negative values, which a
        // plain char can hold for non-ASCII bytes.
        if (dash ? s[i] != '-' : !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

bool IsSecret(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

} // namespace

ProgressAnalytic::Keys ProgressAnalytic::Keys::FromConfig(const Engine::ConfigNode& node) {
    Keys keys{node.String("appKey"), node.String("secretKey")};
    if (!IsUuid(keys.appKey)) node["appKey"].Fail("must be a UUID (8-4-4-4-12 hexadecimal digits)");
    if (!IsSecret(keys.secretKey)) node["secretKey"].Fail("must be 32 letters and digits"); // value not echoed
    return keys;
}

ProgressAnalytic::ProgressAnalytic(Engine::AnalyticsService& service, Keys keys) : service(&service), keys(std::move(keys)) {
    Engine::Log::Info("ProgressAnalytic", "progression service initialised"); // keys are never logged
}

void ProgressAnalytic::LogEvent(const std::string& name, const AnalyticParams& analParams) {
    // Missing parameters leave this list empty, so here nullopt and an empty list are sent alike,
    // unlike in EventsAnalytic.
    std::vector<Engine::AnalyticsService::Param> converted;
    if (analParams) {
        for (const AnalyticParameter& p : *analParams) {
            switch (p.Type) {
            case ParameterType::String: converted.push_back({p.Name, p.StringData}); break;
            case ParameterType::Int: converted.push_back({p.Name, static_cast<int64_t>(p.IntData)}); break;
            case ParameterType::Double: converted.push_back({p.Name, p.DoubleData}); break;
            // Thrown before the service is called, so an event with one bad parameter is not sent
            // even in part.
            default: throw std::invalid_argument("Event parameter type underfined");
            }
        }
    }
    service->LogEvent(name, converted, "progression");
}

} // namespace Pellix::Global
