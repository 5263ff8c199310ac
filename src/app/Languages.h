#pragma once

#include <optional>
#include <string_view>

namespace Pellix::Localization {

// The game's languages, stored as their integer in the game store's "Language".
enum class Languages { En = 0, Rus = 1, Ukr = 2 };

inline constexpr Languages ALL_LANGUAGES[] = {Languages::En, Languages::Rus, Languages::Ukr};

// "En", "Rus", "Ukr": the names the translation table uses.
std::string_view LanguageName(Languages language);
std::optional<Languages> LanguageFromName(std::string_view name);
// The stored integer as a language; nullopt outside 0..2.
std::optional<Languages> LanguageFromInt(int value);

} // namespace Pellix::Localization
