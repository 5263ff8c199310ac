/*
 * Turns the boosts asset into a table by kind and answers lookups from it. LoadConfig reads the
 * asset and passes its root to FromConfig, which checks each entry as it reads it and the presence
 * of all three kinds at the end. Lookups can still throw, for NONE or a level out of range.
 */
#include "store/BoostConfig.h"

#include "platform/assets/Config.h"

#include <stdexcept>

namespace Pellix::Boosts {

BoostConfig BoostConfig::LoadConfig() { return FromConfig(Engine::Assets::LoadConfig(FILE_NAME)); }

BoostConfig BoostConfig::FromConfig(const Engine::ConfigNode& root) {
    BoostConfig config;
    const Engine::ConfigNode list = root["boosts"];
    for (const Engine::ConfigNode& node : list.Elements()) {
        BoostInfo info;
        const Engine::ConfigNode typeNode = node["type"];
        const std::string typeName = typeNode.AsString();
        const std::optional<BOOST_TYPE> type = ParseBoostType(typeName);
        // NONE parses as a known name, so it needs its own test. The code below dereferences type
        // and relies on Fail throwing.
        if (!type || *type == BOOST_TYPE::NONE) {
            typeNode.Fail("unknown boost \"" + typeName + "\" (expected HEALTH, REPAIR or TIME)");
        }
        if (config.boosts.ContainsKey(*type)) typeNode.Fail("boost " + typeName + " is configured twice");
        info.type = *type;
        info.name = node.String("name");
        info.icon = node.String("icon");
        const Engine::ConfigNode levels = node["levels"];
        if (levels.Size() == 0) levels.Fail("a boost needs at least one level");
        // The order in the asset sets the level number: the first element becomes level 0.
        for (const Engine::ConfigNode& levelNode : levels.Elements()) {
            BoostLevel level;
            level.boostValue = levelNode.Int("boostValue");
            // Zero is accepted. Failing on the child node makes the error's path name the field.
            if (level.boostValue < 0) levelNode["boostValue"].Fail("must not be negative");
            level.coinCost = levelNode.Int("coinCost");
            if (level.coinCost < 0) levelNode["coinCost"].Fail("must not be negative");
            level.description = levelNode.String("description");
            info.levels.push_back(std::move(level));
        }
        config.boosts.Add(std::move(info));
    }
    // Runs after the loop, when every entry has been seen. A new kind must be added here, or its
    // absence goes unnoticed.
    for (BOOST_TYPE t : {BOOST_TYPE::HEALTH, BOOST_TYPE::REPAIR, BOOST_TYPE::TIME}) {
        if (!config.boosts.ContainsKey(t)) list.Fail("no entry for boost " + std::string(ToString(t)));
    }
    return config;
}

const BoostInfo& BoostConfig::GetBoost(BOOST_TYPE type) const {
    const BoostInfo* info = boosts.Find(type);
    if (!info) throw std::invalid_argument("[Boost Config] Can't find boost " + std::string(ToString(type)));
    return *info;
}

const BoostLevel& BoostConfig::GetLevel(BOOST_TYPE type, int level) const {
    const BoostInfo& info = GetBoost(type);
    // With three levels, 0 to 2 pass, while 3 and -1 throw; the store's fresh records hold -1, so
    // callers must test for it first.
    if (level < 0 || level >= static_cast<int>(info.levels.size())) {
        throw std::invalid_argument("[Boost Config] Boost " + std::string(ToString(type)) + " has no level " +
                                    std::to_string(level));
    }
    return info.levels[static_cast<size_t>(level)];
}

} // namespace Pellix::Boosts
