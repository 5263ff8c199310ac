/*
 * Turns the configuration's "runes" list into a table keyed by rune kind and answers lookups from
 * it. LoadConfig reads the asset and hands its root to FromConfig, which refuses the first bad
 * entry, so a table it returns holds each kind exactly once.
 */
#include "store/RunesConfig.h"

#include "platform/assets/Config.h"

#include <stdexcept>

namespace Pellix::Runes {

RunesConfig RunesConfig::LoadConfig() { return FromConfig(Engine::Assets::LoadConfig(FILE_NAME)); }

RunesConfig RunesConfig::FromConfig(const Engine::ConfigNode& root) {
    RunesConfig config;
    const Engine::ConfigNode list = root["runes"];
    for (const Engine::ConfigNode& node : list.Elements()) {
        RuneInfo info;
        const Engine::ConfigNode typeNode = node["type"];
        const std::string typeName = typeNode.AsString();
        const std::optional<RUNE_TYPE> type = ParseRuneType(typeName);
        // Fail has to throw here, since type is dereferenced right after.
        if (!type) typeNode.Fail("unknown rune \"" + typeName + "\" (expected Golem, Gate, Skeleton or Repair)");
        if (config.runes.ContainsKey(*type)) typeNode.Fail("rune " + typeName + " is configured twice");
        info.type = *type;
        info.name = node.String("name");
        info.icon = node.String("icon");
        info.cost = node.Int("cost");
        if (info.cost < 0) node["cost"].Fail("must not be negative");
        info.description = node.String("description");
        config.runes.Add(std::move(info));
    }
    // Duplicates were refused above, which leaves omissions: a list without Repair fails here by
    // that name.
    for (RUNE_TYPE t : {RUNE_TYPE::Golem, RUNE_TYPE::Gate, RUNE_TYPE::Skeleton, RUNE_TYPE::Repair}) {
        if (!config.runes.ContainsKey(t)) list.Fail("no entry for rune " + std::string(ToString(t)));
    }
    return config;
}

// The throw concerns a table not built by FromConfig, such as a default-constructed one.
const RuneInfo& RunesConfig::GetRune(RUNE_TYPE type) const {
    const RuneInfo* info = runes.Find(type);
    if (!info) throw std::invalid_argument("[Runes Config] Can't find rune " + std::string(ToString(type)));
    return *info;
}

} // namespace Pellix::Runes
