#pragma once

#include "app/LocaleString.h"
#include "tutorial/BaseTutorialFactory.h"

#include <memory>
#include <string>

namespace Pellix::Engine {
class ConfigNode;
}
namespace Pellix::Engine::UI {
struct Sprite;
}

namespace Pellix::Tutor {

// The three step assets. Each lives in "Tutorials/<name>" as {"type": "Tap" | "Action" |
// "Message", "message": "<locale id>", "icon": "<icon name>" (messages only, optional)}.
class TapTutorialFactory final : public BaseTutorialFactory {
public:
    explicit TapTutorialFactory(Localization::LocaleString message) : message(std::move(message)) {}
    std::unique_ptr<ITutorHandler> CreateTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform) const override;
    Localization::LocaleString message;
};

class ActionTutorialFactory final : public BaseTutorialFactory {
public:
    explicit ActionTutorialFactory(Localization::LocaleString message) : message(std::move(message)) {}
    std::unique_ptr<ITutorHandler> CreateTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform) const override;
    Localization::LocaleString message;
};

class MessageTutorialFactory final : public BaseTutorialFactory {
public:
    MessageTutorialFactory(Localization::LocaleString message, std::string icon) : message(std::move(message)), icon(std::move(icon)) {}
    std::unique_ptr<ITutorHandler> CreateTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform) const override;
    Localization::LocaleString message;
    std::string icon; // icon name, empty for none
};

// The factory described by a step asset; throws ConfigError naming the file and member.
std::shared_ptr<const BaseTutorialFactory> FactoryFromConfig(const Engine::ConfigNode& node);

} // namespace Pellix::Tutor
