/*
 * Each factory holds only a step's settings and builds a new handler from them on every call, so
 * one shared const factory can serve many platforms. FactoryFromConfig picks the factory class
 * from the asset's type.
 */
#include "tutorial/TutorFactories.h"

#include "platform/assets/Config.h"
#include "tutorial/TutorHandlers.h"
#include "ui/common/Icons.h"

namespace Pellix::Tutor {

std::unique_ptr<ITutorHandler> TapTutorialFactory::CreateTutorHandler(LevelTutorialManager& manager, Platforms::Platform& platform) const {
    return std::make_unique<TapTutorHandler>(manager, platform, message);
}

std::unique_ptr<ITutorHandler> ActionTutorialFactory::CreateTutorHandler(LevelTutorialManager& manager,
                                                                         Platforms::Platform& platform) const {
    return std::make_unique<ActionTutorialHandler>(manager, platform, message);
}

std::unique_ptr<ITutorHandler> MessageTutorialFactory::CreateTutorHandler(LevelTutorialManager& manager,
                                                                          Platforms::Platform& platform) const {
    // The icon name is looked up each time a handler is made; an empty name gives the handler a
    // null sprite.
    return std::make_unique<MessageTutorialHandler>(manager, platform, message, icon.empty() ? nullptr : UI::Icons::Sprite(icon));
}

// The type must match exactly: "tap" fails where "Tap" works. BaseTutorialFactory::Find catches
// the ConfigError and remembers the name as having no step.
std::shared_ptr<const BaseTutorialFactory> FactoryFromConfig(const Engine::ConfigNode& node) {
    const std::string type = node.String("type");
    Localization::LocaleString message(node.String("message"));
    if (type == "Tap") return std::make_shared<TapTutorialFactory>(std::move(message));
    if (type == "Action") return std::make_shared<ActionTutorialFactory>(std::move(message));
    if (type == "Message") return std::make_shared<MessageTutorialFactory>(std::move(message), node.String("icon", ""));
    node["type"].Fail("expected \"Tap\", \"Action\" or \"Message\", found \"" + type + "\"");
}

} // namespace Pellix::Tutor
