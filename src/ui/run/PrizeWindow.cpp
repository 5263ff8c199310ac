/*
 * Fills and shows a prize popup: SetWidgets connects the OK button, Show sets icon and amount and
 * activates the object, and OK deactivates it again.
 */
#include "ui/run/PrizeWindow.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "ui/common/BaseButton.h"
#include "ui/run/ScreenLinks.h"

#include <string>

namespace Pellix::UI {

void PrizeWindow::SetWidgets(Widgets value) {
    widgets = std::move(value);
    // Cleared first, so no old subscription is left when the new set has no OK button.
    okClick = {};
    if (BaseButton* ok = widgets.okButton.Get()) okClick = ok->OnClick.Subscribe([this] { OkButtonCLick(); });
}

void PrizeWindow::Show(int count, bool isCoins) {
    if (Engine::UI::Image* icon = widgets.prizeIcon.Get()) icon->SetSprite(isCoins ? coinSprite : crystalSprite);
    if (Engine::UI::Text* text = widgets.prizeText.Get()) text->SetText("+" + std::to_string(count));
    GetGameObject().SetActive(true);
    RefreshLabels(GetGameObject());
}

void PrizeWindow::OkButtonCLick() {
    // Hidden before the event, so a listener may call Show again and the window stays open.
    Hide();
    OnClose.Invoke();
}

void PrizeWindow::Hide() { GetGameObject().SetActive(false); }

bool PrizeWindow::Visible() const { return GetGameObject().ActiveInHierarchy(); }

} // namespace Pellix::UI
