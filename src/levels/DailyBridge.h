// The daily bridge: each local calendar date has one endless bridge, the same for every player.
// Its location and its platform sequence come from the date alone (a seed derived from it), never
// from the player's random source or purchases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Pellix::Locations {

class LocationConfig;

struct DailyBridge {
    // A date as the number YYYYMMDD (20270105 for 5 January 2027).
    // "YYYY-MM-DD" of a real calendar date (years 2000..9999) as YYYYMMDD; nullopt otherwise.
    static std::optional<int> ParseDate(const std::string& text);
    static std::string FormatDate(int date); // YYYYMMDD -> "YYYY-MM-DD"
    // The device's local date.
    static int Today();
    // The seed of date's bridge (the same on every device and build).
    static uint64_t Seed(int date);
    // The location of date's bridge: one of the configuration's locations other than the
    // tutorial's, chosen by the seed.
    static std::string LocationOf(int date, const LocationConfig& config);
};

} // namespace Pellix::Locations
