#pragma once

#include "content/BoostType.h"
#include "content/RuneType.h"
#include "store/SerializableDictionary.h"

#include <nlohmann/json.hpp>

#include <string>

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

} // namespace Pellix::Store
