/*
 * Keeps a widget's pressed and interactable state and tints its target graphic to match,
 * refreshing the tint on press, release, disabling and SetInteractable. A click goes through
 * Press, which raises OnClick only when IsInteractable agrees.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Pellix::Engine::UI {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    if (!value) pressed_ = false;
    RefreshTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && GroupsAllowInteraction(GetGameObject());
}

Graphic* Selectable::TargetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    // A press while not interactable leaves pressed_ false, so enabling the widget later does not
    // show it as held.
    pressed_ = IsInteractable();
    RefreshTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    pressed_ = false;
    RefreshTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    if (!IsInteractable()) g->SetTint(disabledColor);
    else g->SetTint(pressed_ ? pressedColor : normalColor);
}

// Must choose the same colour as the overload above; it differs only in taking the group walk and
// component lookup from the caller.
void Selectable::RefreshTint(bool groupsAllowInteraction, Graphic* ownGraphic) {
    Graphic* g = target_.Get();
    if (!g) g = ownGraphic;
    if (!g) return;
    const bool interactable = interactable_ && IsActiveAndEnabled() && groupsAllowInteraction;
    g->SetTint(!interactable ? disabledColor : (pressed_ ? pressedColor : normalColor));
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

bool Button::Press() {
    if (!IsInteractable()) return false;
    OnClick.Invoke();
    return true;
}

} // namespace Pellix::Engine::UI
