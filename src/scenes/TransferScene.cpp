/*
 * Builds the boot scene's object tree and lets a caller press its two buttons by path.
 * BuildTransferScene makes the root and the window object, has BuildPrivacyWindow fill the window,
 * hides it, and gives the Transfer component a callback that shows it with the consent action.
 * ClickTransferWidget later finds that window in the active scene and calls its methods directly,
 * but only while it is visible. The object names and the path strings must therefore stay in step.
 */
#include "scenes/TransferScene.h"

#include "scenes/CardKit.h"

#include "app/AppConfig.h"
#include "app/Transfer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UI.h"
#include "run/BackgroundArt.h"
#include "ui/menus/PrivacyWindow.h"

namespace Pellix::Scenes {

namespace {
// Must equal the names BuildTransferScene gives the root and the window, joined by a slash; if
// either object is renamed there, the lookup finds nothing and a click reports the window as not
// shown.
constexpr std::string_view WINDOW_PATH = "Transfer/PrivacyWindow";

namespace UIK = Engine::UI;
using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;

using CardKit::Box;
using CardKit::Label;

// The consent window: the forest picture dimmed behind a light rounded card with the title, the
// notice, a large accept button and the policy link under it. Both buttons are direct children
// of the window, so their paths are "Transfer/PrivacyWindow/ConfirmButton" and ".../PolicyButton".
void BuildPrivacyWindow(Engine::Scene& scene, GameObject* windowObject, UI::PrivacyWindow& window) {
    windowObject->AddComponent<UIK::Canvas>(100);
    const auto backdrop = UIK::Sprite::Create(Game::BackgroundArt::Texture("Backgrounds/Forest"), {}, "Backgrounds/Forest");
    windowObject->AddComponent<UIK::Image>(backdrop); // takes every touch outside the buttons

    // Stretched over the whole window, so it is taken out of touch handling and leaves that to the
    // backdrop.
    GameObject* dim = scene.CreateObject("Dim", &windowObject->GetTransform());
    UIK::RectOf(*dim).Stretch();
    dim->AddComponent<UIK::Image>(Color{0.02f, 0.06f, 0.04f, 0.35f})->raycastTarget = false;

    GameObject* logo = Box(scene, "Logo", windowObject, {1000, 220}, {0, 740});
    UIK::Text* logoText = Label(logo, 150, Color::White(), true);
    logoText->SetText("Pellix");
    logoText->outline = true;
    logoText->outlineColor = Color{0.05f, 0.12f, 0.06f, 0.6f};
    logoText->outlineWidth = 8;
    logoText->shadow = true;

    GameObject* panel = Box(scene, "Panel", windowObject, {920, 1180}, {0, -40});
    auto* card = panel->AddComponent<UIK::Image>(Color{0.98f, 0.97f, 0.93f, 1});
    card->cornerRadius = 56;
    card->raycastTarget = false;
    GameObject* title = Box(scene, "Title", panel, {820, 130}, {0, 440});
    UIK::Text* titleText = Label(title, 76, Color{0.16f, 0.20f, 0.17f, 1}, true);
    GameObject* body = Box(scene, "Text", panel, {800, 560}, {0, 110});
    UIK::Text* bodyText = Label(body, 46, Color{0.26f, 0.29f, 0.27f, 1}, false);
    bodyText->SetLineSpacing(1.15f);

    GameObject* confirm = Box(scene, "ConfirmButton", windowObject, {760, 170}, {0, -330});
    auto* face = confirm->AddComponent<UIK::Image>(Color{0.20f, 0.62f, 0.30f, 1});
    // Half the button's height of 170, so both ends are full half-circles.
    face->cornerRadius = 85;
    auto* confirmButton = confirm->AddComponent<UIK::Button>();
    GameObject* confirmLabelObject = scene.CreateObject("Label", &confirm->GetTransform());
    UIK::RectOf(*confirmLabelObject).Stretch();
    UIK::Text* confirmLabel = Label(confirmLabelObject, 58, Color::White(), true);
    confirmLabel->shadow = true;
    confirmLabel->shadowColor = Color{0, 0.2f, 0, 0.35f};

    GameObject* policy = Box(scene, "PolicyButton", windowObject, {760, 130}, {0, -505});
    UIK::Text* policyLabel = Label(policy, 44, Color{0.14f, 0.36f, 0.74f, 1}, false);
    policyLabel->raycastTarget = true; // the link's words are its tap target
    auto* policyButton = policy->AddComponent<UIK::Button>();
    GameObject* underline = scene.CreateObject("Underline", &policy->GetTransform());
    UIK::RectOf(*underline).Place({0.5f, 0.5f}, {560, 4}, {0, -32});
    underline->AddComponent<UIK::Image>(Color{0.14f, 0.36f, 0.74f, 0.7f})->raycastTarget = false;

    // The order matters: title and body have the same type, as do the two labels, so a swap would
    // still compile. None of these four texts has its words set here, unlike the logo.
    window.SetWidgets({titleText, bodyText, confirmButton, confirmLabel, policyButton, policyLabel});
}

} // namespace

void BuildTransferScene(Engine::Scene& scene) {
    const Global::AppConfig config = Global::AppConfig::Load();
    Engine::GameObject* root = scene.CreateObject("Transfer");
    Engine::GameObject* windowObject = scene.CreateObject("PrivacyWindow", &root->GetTransform());
    auto* window = windowObject->AddComponent<UI::PrivacyWindow>(config.privacyPolicyUrl);
    BuildPrivacyWindow(scene, windowObject, *window);
    windowObject->SetActive(false);
    // The callback holds the window weakly because the component keeps it for later use; once the
    // window is gone, the callback does nothing and consent is not run.
    root->AddComponent<Global::Transfer>([shown = Engine::Weak<UI::PrivacyWindow>(window)](std::function<void()> consent) {
        if (UI::PrivacyWindow* w = shown.Get()) w->Show(std::move(consent));
    });
}

bool ClickTransferWidget(std::string_view path, std::string& error) {
    const std::string windowPath(WINDOW_PATH);
    // The size test comes before the index, which would otherwise read past the end. The prefix
    // has 22 characters, so path[22] must be the slash: "Transfer/PrivacyWindow" alone is too
    // short, and "Transfer/PrivacyWindowX" fails on the 'X'.
    if (path.substr(0, windowPath.size()) != windowPath || path.size() <= windowPath.size() ||
        path[windowPath.size()] != '/') {
        error = "no widget '" + std::string(path) + "' in the boot scene";
        return false;
    }
    // What follows the slash must match a button name exactly, so "ConfirmButton/Label" is refused
    // too.
    const std::string_view button = path.substr(windowPath.size() + 1);
    if (button != "ConfirmButton" && button != "PolicyButton") {
        error = "no widget '" + std::string(path) + "' in the boot scene";
        return false;
    }
    Engine::GameObject* object = Engine::SceneManager::ActiveScene().Find(windowPath);
    UI::PrivacyWindow* window = object ? object->GetComponent<UI::PrivacyWindow>() : nullptr;
    // A missing object, a missing component and a hidden window all give the same error.
    if (!window || !window->Visible()) {
        error = "the privacy window is not shown";
        return false;
    }
    // Confirm reports no result, so consent counts as success; only the policy page can fail at
    // this point.
    if (button == "ConfirmButton") {
        window->Confirm();
    } else if (!window->ViewPolicy()) {
        error = "the policy page could not be opened";
        return false;
    }
    return true;
}

} // namespace Pellix::Scenes
