#pragma once

#include "app/Languages.h"
#include "platform/assets/Config.h"
#include "platform/core/Object.h"

#include <map>
#include <memory>
#include <string>

namespace Pellix::Global {
class Main;
}

namespace Pellix::Localization {

// The translation table, from the configuration asset "Configs/LocaleConfig":
//   {"localeDictionary": {"menu_play": {"En": "Play", "Rus": "Играть", "Ukr": "Грати"}, ...}}
// An entry may lack a language (the lookup then logs and answers empty text); a language name
// other than "En", "Rus", "Ukr" or a text that is not a string is a configuration error.
class LocaleConfig {
public:
    static constexpr const char* FILE_PATH = "Configs/LocaleConfig";

    static LocaleConfig FromConfig(const Engine::ConfigNode& node);
    // Loads FILE_PATH; throws ConfigError "[Localizator] Can't find locale config" when it is
    // missing or unreadable.
    static LocaleConfig Load();

    // The text of id in language, or nullptr.
    const std::string* Find(const std::string& id, Languages language) const;
    const std::map<std::string, std::map<Languages, std::string>>& Dictionary() const { return localeDictionary; }

private:
    std::map<std::string, std::map<Languages, std::string>> localeDictionary;
};

// The lookup service: translations of ids in the current language, which it keeps in the game
// store. Main thread only.
class Localizator {
public:
    // A localizer over table in language, bound to no store (tests and tools).
    Localizator(LocaleConfig table, Languages language);

    // The single instance, made on first use: loads the table, then reads the language from the
    // store of the service root (making the root if needed). A new service root (a new engine
    // runtime) makes a new instance.
    static Localizator& Instance();

    Languages Language() const { return language; }
    // Sets the language, writes it to the store's "Language" and saves the store (when bound to
    // one). Texts on screen are not refreshed here.
    void SetLanguage(Languages value);

    // The text of id in the current language / in language; the empty text, with the error line
    // "[Localizator] Can't find '<id>' key in localization dictionary", when there is none.
    std::string GetText(const std::string& id) const { return GetText(id, language); }
    std::string GetText(const std::string& id, Languages language) const;

    // Rus for a Russian device, Ukr for a Ukrainian one, En for any other (Device::Language()).
    static Languages GetSystemLanguage();

    const LocaleConfig& Table() const { return localeConfig; }

private:
    LocaleConfig localeConfig;
    Languages language;
    Engine::Weak<Global::Main> root; // the root whose store keeps the language; none: unbound

    static inline std::unique_ptr<Localizator> instance;
};

} // namespace Pellix::Localization
