/*
 * Passes a row's name, value and icon straight through to the three referenced widgets, keeping no
 * copy, so the getters report what the widgets hold now.
 */
#include "ui/common/NameValueUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Pellix::UI {
namespace {
// Names both the field and the object, so that one unassigned reference can be found among many
// rows.
void Missing(const Engine::Component& row, const char* field) {
    Engine::Log::Error("NameValueUI", std::string("No ") + field + " on '" + row.GetGameObject().Name() + "'");
}
} // namespace

std::optional<Localization::LocaleString> NameValueUI::Name() const {
    if (auto* t = nameText.Get()) return t->TextLocale();
    return std::nullopt;
}

void NameValueUI::SetName(std::optional<Localization::LocaleString> name) {
    if (auto* t = nameText.Get()) t->SetTextLocale(std::move(name));
    else Missing(*this, "nameText");
}

std::string NameValueUI::Value() const {
    // An empty result can mean a missing text or a text that is empty; the caller can't tell them
    // apart.
    if (auto* t = valueText.Get()) return t->GetText();
    return {};
}

void NameValueUI::SetValue(std::string value) {
    if (auto* t = valueText.Get()) t->SetText(std::move(value));
    else Missing(*this, "valueText");
}

std::shared_ptr<const Engine::UI::Sprite> NameValueUI::Icon() const {
    if (auto* i = iconImage.Get()) return i->GetSprite();
    return nullptr;
}

void NameValueUI::SetIcon(std::shared_ptr<const Engine::UI::Sprite> icon) {
    if (auto* i = iconImage.Get()) i->SetSprite(std::move(icon));
    else Missing(*this, "iconImage");
}

} // namespace Pellix::UI
