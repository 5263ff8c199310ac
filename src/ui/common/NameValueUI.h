#pragma once

#include "app/LocaleString.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

#include <memory>
#include <optional>
#include <string>

namespace Pellix::UI {

// One labelled value row of a result screen: a translated name, a value text and an icon.
// Missing references read as empty and ignore writes (with an error line).
class NameValueUI final : public Engine::Component {
public:
    Engine::Weak<Localization::LocaleText> nameText; // editor
    Engine::Weak<Engine::UI::Text> valueText;         // editor
    Engine::Weak<Engine::UI::Image> iconImage;        // editor

    // The LocaleString of nameText; setting it does not refresh the text.
    std::optional<Localization::LocaleString> Name() const;
    void SetName(std::optional<Localization::LocaleString> name);
    std::string Value() const;
    void SetValue(std::string value);
    std::shared_ptr<const Engine::UI::Sprite> Icon() const;
    void SetIcon(std::shared_ptr<const Engine::UI::Sprite> icon);
};

} // namespace Pellix::UI
