#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace Pellix::Engine::UI {

// A text field for showing a value a person may want to copy (a device id): it shows Text() in
// its text component (the placeholder when empty), and a tap copies the text to the clipboard
// through the clipboard hook. Typing is not offered.
class InputField final : public Selectable, public IPointerClickHandler {
public:
    Event<const std::string&> OnCopied;
    Weak<Text> textComponent;   // = none
    Weak<Text> placeholder;     // = none

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Hands the text to the clipboard hook; false (with a log line) when none is installed.
    bool CopyToClipboard();

    // The platform's clipboard (the window host installs one); empty = none.
    static void SetClipboardHook(std::function<void(const std::string&)> hook);

    void OnPointerClick(const PointerEventData& data) override;

private:
    void Refresh();
    std::string text_;
};

} // namespace Pellix::Engine::UI
