/*
 * Converts between calendar dates and their YYYYMMDD numbers, and derives each daily bridge from
 * that number. Seed mixes the number into 64 bits, and LocationOf mixes the seed once more to pick
 * a location. Apart from Today nothing here reads the device, so equal inputs give equal bridges.
 */
#include "levels/DailyBridge.h"

#include "store/LocationConfig.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace Pellix::Locations {
namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int y, int m) {
    static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : DAYS[m - 1];
}

// Unsigned arithmetic wraps modulo 2^64, so the result is the same on every platform; changing a
// constant would change the daily bridges.
uint64_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::optional<int> DailyBridge::ParseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // With the digits checked first, std::stoi below can neither throw nor accept a sign or a
    // space.
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)), d = std::stoi(text.substr(8, 2));
    // The month is checked before DaysIn, which indexes its table with m - 1.
    if (y < 2000 || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) return std::nullopt;
    return y * 10000 + m * 100 + d;
}

std::string DailyBridge::FormatDate(int date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000 % 10000, date / 100 % 100, date % 100);
    return text;
}

int DailyBridge::Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

uint64_t DailyBridge::Seed(int date) { return Mix(0x50656C6C69784442ull ^ static_cast<uint64_t>(date)); }

std::string DailyBridge::LocationOf(int date, const LocationConfig& config) {
    std::vector<const Location*> candidates;
    for (const Location& l : config.locations) {
        if (l.id != "Tutorial") candidates.push_back(&l);
    }
    if (candidates.empty()) throw std::invalid_argument("[DailyBridge] no location for a daily bridge");
    // The pick is an index in configuration order, so adding, removing or reordering locations can
    // move a date to another one.
    return candidates[static_cast<size_t>(Mix(Seed(date)) % candidates.size())]->id;
}

} // namespace Pellix::Locations
