// Analytics: the game's events and their fan-out to the analytics services, level progression
// reports, and the social service start-up. AnalyticParameter: one typed parameter of an event.
#pragma once

#include <cstdint>
#include <string>

namespace Pellix::Global {

enum class ParameterType { String = 0, Int = 1, Double = 2 };

// A named text, integer or double parameter; only the field matching Type is meaningful.
struct AnalyticParameter {
    std::string Name;
    ParameterType Type = ParameterType::String;
    std::string StringData;
    int32_t IntData = 0;
    double DoubleData = 0.0;

    AnalyticParameter(std::string name, std::string value)
        : Name(std::move(name)), Type(ParameterType::String), StringData(std::move(value)) {}
    AnalyticParameter(std::string name, const char* value) : AnalyticParameter(std::move(name), std::string(value)) {}
    AnalyticParameter(std::string name, int32_t value) : Name(std::move(name)), Type(ParameterType::Int), IntData(value) {}
    AnalyticParameter(std::string name, double value)
        : Name(std::move(name)), Type(ParameterType::Double), DoubleData(value) {}

    bool operator==(const AnalyticParameter&) const = default;
};

} // namespace Pellix::Global
