#pragma once

#include "store/BoostType.h"
#include "store/RuneType.h"
#include "store/SerializableDictionary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace Pellix::Store {

// Advert counters, stored as {"intersitialShowed": n, "rewardedShowed": n, "rewardedShowedFull": n}.
struct AdStorage {
    int intersitialShowed = 0;  // interstitial adverts shown
    int rewardedShowed = 0;     // rewarded adverts shown
    int rewardedShowedFull = 0; // rewarded adverts watched to the reward

    bool operator==(const AdStorage&) const = default;
    nlohmann::ordered_json ToJson() const {
        return {{"intersitialShowed", intersitialShowed},
                {"rewardedShowed", rewardedShowed},
                {"rewardedShowedFull", rewardedShowedFull}};
    }
    // Absent members keep 0; a member of the wrong type throws std::invalid_argument.
    static AdStorage FromJson(const nlohmann::ordered_json& j) {
        if (!j.is_object()) throw std::invalid_argument("advert counters are not an object");
        AdStorage a;
        a.intersitialShowed = ReadIntMember(j, "intersitialShowed", 0);
        a.rewardedShowed = ReadIntMember(j, "rewardedShowed", 0);
        a.rewardedShowedFull = ReadIntMember(j, "rewardedShowedFull", 0);
        return a;
    }
};

// Bought level index per boost kind; -1: not bought.
class BoostStoreDictionary : public SerializableDictionary<Boosts::BOOST_TYPE, int> {
public:
    BoostStoreDictionary() = default;
    BoostStoreDictionary(SerializableDictionary base) : SerializableDictionary(std::move(base)) {}
    static BoostStoreDictionary FromJson(const nlohmann::ordered_json& j, std::string* repeated = nullptr) {
        return SerializableDictionary::FromJson(j, repeated);
    }
};

// Owned flag per rune kind.
class RunesStoreDictionary : public SerializableDictionary<Runes::RUNE_TYPE, bool> {
public:
    RunesStoreDictionary() = default;
    RunesStoreDictionary(SerializableDictionary base) : SerializableDictionary(std::move(base)) {}
    static RunesStoreDictionary FromJson(const nlohmann::ordered_json& j, std::string* repeated = nullptr) {
        return SerializableDictionary::FromJson(j, repeated);
    }
};

// Best endless score per location id.
class LocationHighscoreDictionary : public SerializableDictionary<std::string, int> {
public:
    LocationHighscoreDictionary() = default;
    LocationHighscoreDictionary(SerializableDictionary base) : SerializableDictionary(std::move(base)) {}
    static LocationHighscoreDictionary FromJson(const nlohmann::ordered_json& j, std::string* repeated = nullptr) {
        return SerializableDictionary::FromJson(j, repeated);
    }
};

// Level number (from 0) -> star value (-1 locked, 0 open, 1..3 won). Entries run from 0 without gaps.
class LevelsStoreList : public SerializableDictionary<int, int> {
public:
    LevelsStoreList() = default;
    LevelsStoreList(SerializableDictionary base) : SerializableDictionary(std::move(base)) {}
    static LevelsStoreList FromJson(const nlohmann::ordered_json& j, std::string* repeated = nullptr) {
        return SerializableDictionary::FromJson(j, repeated);
    }
};

// The daily bridge's results: per local date (YYYYMMDD) the best score and the attempts, for the
// 30 most recent dates played. Stored as {"days":[{"date":20270105,"best":812,"attempts":3},...]},
// oldest first.
struct DailyRecords {
    static constexpr size_t KEPT_DAYS = 30;
    struct Day {
        int date = 0;
        int best = 0;
        int attempts = 0;
        bool operator==(const Day&) const = default;
    };
    std::vector<Day> days;

    bool operator==(const DailyRecords&) const = default;
    // The record of date; a day never played reads as best 0 and 0 attempts.
    Day Of(int date) const {
        for (const Day& d : days) {
            if (d.date == date) return d;
        }
        return Day{date, 0, 0};
    }
    // One attempt of date that scored score; the oldest dates beyond KEPT_DAYS are dropped.
    void Record(int date, int score) {
        auto it = std::find_if(days.begin(), days.end(), [date](const Day& d) { return d.date == date; });
        if (it == days.end()) {
            days.push_back(Day{date, 0, 0});
            it = days.end() - 1;
        }
        it->best = std::max(it->best, score);
        if (it->attempts < 0x7fffffff) ++it->attempts;
        std::sort(days.begin(), days.end(), [](const Day& a, const Day& b) { return a.date < b.date; });
        if (days.size() > KEPT_DAYS) days.erase(days.begin(), days.end() - static_cast<std::ptrdiff_t>(KEPT_DAYS));
    }
    nlohmann::ordered_json ToJson() const {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const Day& d : days) list.push_back({{"date", d.date}, {"best", d.best}, {"attempts", d.attempts}});
        return {{"days", list}};
    }
    // A member of the wrong type throws std::invalid_argument; a date twice keeps its last record;
    // beyond KEPT_DAYS the oldest are dropped.
    static DailyRecords FromJson(const nlohmann::ordered_json& j) {
        if (!j.is_object()) throw std::invalid_argument("daily records are not an object");
        DailyRecords r;
        if (!j.contains("days")) return r;
        const nlohmann::ordered_json& list = j.at("days");
        if (!list.is_array()) throw std::invalid_argument("daily records' days are not a list");
        for (const nlohmann::ordered_json& item : list) {
            if (!item.is_object()) throw std::invalid_argument("a daily record is not an object");
            const Day d{ReadIntMember(item, "date", 0), ReadIntMember(item, "best", 0), ReadIntMember(item, "attempts", 0)};
            r.days.erase(std::remove_if(r.days.begin(), r.days.end(), [&](const Day& o) { return o.date == d.date; }),
                         r.days.end());
            r.days.push_back(d);
        }
        std::sort(r.days.begin(), r.days.end(), [](const Day& a, const Day& b) { return a.date < b.date; });
        if (r.days.size() > KEPT_DAYS) r.days.erase(r.days.begin(), r.days.end() - static_cast<std::ptrdiff_t>(KEPT_DAYS));
        return r;
    }
};

} // namespace Pellix::Store
