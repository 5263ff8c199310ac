#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace Pellix::Global {

// Kind -> its record (Info has a `type` member), in the order of the asset. The boost and rune
// configurations hold one each.
template <typename Info, typename Kind>
class KindTable {
public:
    const Info* Find(Kind type) const {
        for (const Info& info : entries) {
            if (info.type == type) return &info;
        }
        return nullptr;
    }
    bool ContainsKey(Kind type) const { return Find(type) != nullptr; }
    const std::vector<Info>& Values() const { return entries; }
    void Add(Info info) { entries.push_back(std::move(info)); }

private:
    std::vector<Info> entries;
};

// The kind among `all` whose ToString is exactly `name`; nullopt for none.
template <typename Kind, size_t N>
std::optional<Kind> ParseKind(std::string_view name, const Kind (&all)[N]) {
    for (Kind kind : all) {
        if (ToString(kind) == name) return kind;
    }
    return std::nullopt;
}

} // namespace Pellix::Global
