#pragma once

#include "app/Languages.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace Pellix::Localization {

// A translation id as screens hold it in their editor data. An absent LocaleString is a
// std::optional<LocaleString> without value: two absent ones compare equal, an absent one
// unequal to a present one.
class LocaleString {
public:
    LocaleString() = default;
    explicit LocaleString(std::string id) : localeId(std::move(id)) {}

    // The id, or the empty text when none is set.
    const std::string& LocaleId() const { return localeId; }
    // The translation in the current language (Localizator::Instance); empty, with an error
    // line, when the table has none.
    std::string Text() const;
    std::string GetText(Languages language) const;

    bool operator==(const LocaleString& other) const { return localeId == other.localeId; }

private:
    std::string localeId;
};

// pattern with "{0}", "{1}", ... replaced by the arguments in that order: each language's format
// text puts the numbers and names where its word order wants them ("{0} · Level {1}"). A
// placeholder without an argument stays as written.
std::string FormatText(std::string pattern, std::initializer_list<std::string> args);

// A text widget that shows the translation of its LocaleString. It keeps the text it shows in
// Text() and, when a LocaleString is set, writes it into the interface Text on the same object.
class LocaleText final : public Engine::Component {
public:
    LocaleText() = default;
    // text: the text of its editor data, kept when no LocaleString is set.
    LocaleText(std::optional<LocaleString> textLocale, std::string text)
        : textLocale(std::move(textLocale)), text(std::move(text)) {}

    const std::optional<LocaleString>& TextLocale() const { return textLocale; }
    // Does not refresh the text: call UpdateText.
    void SetTextLocale(std::optional<LocaleString> value) { textLocale = std::move(value); }
    // The text shown now.
    const std::string& Text() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    // The text becomes the translation of TextLocale in the current language (when one is set).
    void UpdateText();

protected:
    void Start() override { UpdateText(); }

private:
    std::optional<LocaleString> textLocale;
    std::string text;
};

} // namespace Pellix::Localization

template <>
struct std::hash<Pellix::Localization::LocaleString> {
    // The id's hash; 0 when no id is set.
    size_t operator()(const Pellix::Localization::LocaleString& s) const noexcept {
        return s.LocaleId().empty() ? 0 : std::hash<std::string>{}(s.LocaleId());
    }
};
