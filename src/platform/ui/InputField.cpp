/*
 * Shows a value that a tap copies: SetText stores the string and refreshes both Text components,
 * while a click hands it to one clipboard hook shared by every field.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Log.h"

namespace Pellix::Engine::UI {
namespace {
std::function<void(const std::string&)>& Clipboard() {
    // Built on the first call, so a hook can be installed even during static initialisation.
    static std::function<void(const std::string&)> hook;
    return hook;
}
} // namespace

void InputField::SetClipboardHook(std::function<void(const std::string&)> hook) { Clipboard() = std::move(hook); }

void InputField::SetText(std::string text) {
    text_ = std::move(text);
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

bool InputField::CopyToClipboard() {
    if (!Clipboard()) {
        Log::Warning("UI", "No clipboard to copy the field's text to");
        return false;
    }
    Clipboard()(text_);
    OnCopied.Invoke(text_);
    return true;
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) CopyToClipboard();
}

} // namespace Pellix::Engine::UI
