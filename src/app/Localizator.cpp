/*
 * Turns translation ids into text. LocaleText and LocaleString pass their id to
 * Localizator::Instance, which looks it up in the LocaleConfig table for the current language. The
 * instance is built on first use and tied to the service root: the language is read from that
 * root's store, and SetLanguage writes it back there. GetSystemLanguage stands apart from the
 * instance, because Main::Init needs it before the store exists.
 */
#include "app/Localizator.h"

#include "app/LocaleString.h"
#include "app/Main.h"
#include "platform/core/Log.h"
#include "platform/core/GameObject.h"
#include "platform/services/Device.h"
#include "platform/ui/Text.h"
#include "store/GameStore.h"

namespace Pellix::Localization {

std::string_view LanguageName(Languages language) {
    switch (language) {
        case Languages::En: return "En";
        case Languages::Rus: return "Rus";
        case Languages::Ukr: return "Ukr";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "En";
}

std::optional<Languages> LanguageFromName(std::string_view name) {
    for (Languages l : ALL_LANGUAGES) {
        // Going through LanguageName keeps both directions in step. The match is exact, so "en"
        // gives nullopt.
        if (LanguageName(l) == name) return l;
    }
    return std::nullopt;
}

std::optional<Languages> LanguageFromInt(int value) {
    // The cast below does no checking of its own, so this range must follow the enum: 2 gives Ukr,
    // 3 gives nullopt until both are extended.
    if (value < 0 || value > 2) return std::nullopt;
    return static_cast<Languages>(value);
}

LocaleConfig LocaleConfig::FromConfig(const Engine::ConfigNode& node) {
    LocaleConfig config;
    const Engine::ConfigNode dictionary = node["localeDictionary"];
    if (!dictionary.Json().is_object()) dictionary.Fail("expected an object of translation ids");
    for (const auto& [id, entryJson] : dictionary.Json().items()) {
        const Engine::ConfigNode entry = dictionary[id];
        if (!entryJson.is_object()) entry.Fail("expected an object of texts by language");
        // Creates the entry even when its object is empty; such an id is in the table, yet Find
        // returns nullptr for every language.
        auto& texts = config.localeDictionary[id];
        for (const auto& [languageName, text] : entryJson.items()) {
            const std::optional<Languages> language = LanguageFromName(languageName);
            if (!language) entry[languageName].Fail("unknown language '" + languageName + "' (En, Rus or Ukr)");
            texts[*language] = entry[languageName].AsString();
        }
    }
    return config;
}

LocaleConfig LocaleConfig::Load() {
    const std::string path = Engine::Assets::ConfigPath(FILE_PATH);
    const nlohmann::json* json = nullptr;
    try {
        json = &Engine::Assets::LoadJson(FILE_PATH);
    } catch (const Engine::ConfigError& e) {
        // The caught detail goes to the log only; callers see the fixed message below. FromConfig
        // runs outside this try, so a malformed entry keeps its own error.
        Engine::Log::Error("Localizator", std::string("Can't find locale config: ") + e.what());
        throw Engine::ConfigError(path, "", "[Localizator] Can't find locale config");
    }
    return FromConfig(Engine::ConfigNode(*json, path, "$"));
}

// The pointer leads into the table itself and is good only while this LocaleConfig lives
// unchanged.
const std::string* LocaleConfig::Find(const std::string& id, Languages language) const {
    auto entry = localeDictionary.find(id);
    if (entry == localeDictionary.end()) return nullptr;
    auto text = entry->second.find(language);
    return text == entry->second.end() ? nullptr : &text->second;
}

Localizator::Localizator(LocaleConfig table, Languages language) : localeConfig(std::move(table)), language(language) {}

Localizator& Localizator::Instance() {
    // A destroyed root empties the weak reference, so the next call rebuilds the instance, and
    // references to the old one end there.
    if (instance && instance->root.Get()) {
        return *instance;
    }
    // Loaded before the instance is replaced, so a bad table throws and leaves the previous state
    // as it was.
    LocaleConfig table = LocaleConfig::Load();
    Global::Main& main = Global::Main::Instance();
    const int stored = main.Store().Language().Value();
    const std::optional<Languages> language = LanguageFromInt(stored);
    if (!language) {
        Engine::Log::Warning("Localizator", "stored language " + std::to_string(stored) + " is unknown; using En");
    }
    instance = std::make_unique<Localizator>(std::move(table), language.value_or(Languages::En));
    instance->root = &main;
    return *instance;
}

void Localizator::SetLanguage(Languages value) {
    language = value;
    // Without a live root the change stays in memory only.
    if (Global::Main* main = root.Get()) {
        main->Store().Language().SetValue(static_cast<int>(value));
        main->Store().Save();
    }
}

std::string Localizator::GetText(const std::string& id, Languages lang) const {
    if (!id.empty()) {
        // A translation that is present but empty is returned here without an error line; only a
        // missing one reaches the log.
        if (const std::string* text = localeConfig.Find(id, lang)) return *text;
    }
    Engine::Log::Error("Localizator", "Can't find '" + id + "' key in localization dictionary");
    return {};
}

Languages Localizator::GetSystemLanguage() {
    const std::string code = Engine::Device::Instance().Language();
    if (code == "ru") return Languages::Rus;
    if (code == "uk") return Languages::Ukr;
    return Languages::En;
}

std::string FormatText(std::string pattern, std::initializer_list<std::string> args) {
    // One pass over the pattern, so that an argument holding "{1}" is never replaced again.
    std::string out;
    out.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        // Only a single digit counts, so "{10}" is plain text. The size test comes first to keep
        // pattern[i + 2] in range.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' && pattern[i + 1] <= '9') {
            const size_t index = static_cast<size_t>(pattern[i + 1] - '0');
            if (index < args.size()) {
                out += *(args.begin() + index);
                // Skips the digit and the brace; the loop's ++i skips the third character. "Level
                // {0}" with "7" becomes "Level 7".
                i += 2;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

std::string LocaleString::Text() const { return Localizator::Instance().GetText(localeId); }

std::string LocaleString::GetText(Languages language) const {
    return Localizator::Instance().GetText(localeId, language);
}

void LocaleText::UpdateText() {
    // An id without a translation makes the text empty, and the widget is then emptied too.
    if (textLocale) text = textLocale->Text();
    // The interface's text widget on the same object shows what this one holds.
    if (auto* widget = GetGameObject().GetComponent<Engine::UI::Text>(); widget && textLocale) widget->SetText(text);
}

} // namespace Pellix::Localization
