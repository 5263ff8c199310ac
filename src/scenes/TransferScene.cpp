#include "scenes/TransferScene.h"

#include "app/AppConfig.h"
#include "app/Transfer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "ui/menus/PrivacyWindow.h"

namespace Pellix::Scenes {

namespace {
constexpr std::string_view WINDOW_PATH = "Transfer/PrivacyWindow";
}

void BuildTransferScene(Engine::Scene& scene) {
    const Global::AppConfig config = Global::AppConfig::Load();
    Engine::GameObject* root = scene.CreateObject("Transfer");
    Engine::GameObject* windowObject = scene.CreateObject("PrivacyWindow", &root->GetTransform());
    auto* window = windowObject->AddComponent<UI::PrivacyWindow>(config.privacyPolicyUrl);
    windowObject->SetActive(false);
    root->AddComponent<Global::Transfer>(window);
}

bool ClickTransferWidget(std::string_view path, std::string& error) {
    const std::string windowPath(WINDOW_PATH);
    if (path.substr(0, windowPath.size()) != windowPath || path.size() <= windowPath.size() ||
        path[windowPath.size()] != '/') {
        error = "no widget '" + std::string(path) + "' in the boot scene";
        return false;
    }
    const std::string_view button = path.substr(windowPath.size() + 1);
    if (button != "ConfirmButton" && button != "PolicyButton") {
        error = "no widget '" + std::string(path) + "' in the boot scene";
        return false;
    }
    Engine::GameObject* object = Engine::SceneManager::ActiveScene().Find(windowPath);
    UI::PrivacyWindow* window = object ? object->GetComponent<UI::PrivacyWindow>() : nullptr;
    if (!window || !window->Visible()) {
        error = "the privacy window is not shown";
        return false;
    }
    if (button == "ConfirmButton") {
        window->Confirm();
    } else if (!window->ViewPolicy()) {
        error = "the policy page could not be opened";
        return false;
    }
    return true;
}

} // namespace Pellix::Scenes
