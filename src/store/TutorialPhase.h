#pragma once

#include <cstdint>
#include <string_view>

namespace Pellix::Tutor {

// The tutorial's progress, stored in the game store as an integer.
enum class TutorialPhase : int32_t {
    Greeting = 0,
    GameTutor = 1,
    BuyLocation = 2,
    BuyBoost = 3,
    EndText = 4,
    End = 5,
};

// The enumeration name ("Greeting"); analytics use it. A number out of range answers its digits.
inline std::string_view ToString(TutorialPhase phase) {
    switch (phase) {
        case TutorialPhase::Greeting: return "Greeting";
        case TutorialPhase::GameTutor: return "GameTutor";
        case TutorialPhase::BuyLocation: return "BuyLocation";
        case TutorialPhase::BuyBoost: return "BuyBoost";
        case TutorialPhase::EndText: return "EndText";
        case TutorialPhase::End: return "End";
    }
    return "Unknown";
}

} // namespace Pellix::Tutor
