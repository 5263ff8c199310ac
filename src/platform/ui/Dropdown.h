#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>
#include <vector>

namespace Pellix::Engine::UI {

// A drop-down list of texts. A tap opens the list over everything else on its canvas (rows as
// tall as the drop-down, below it); tapping a row selects it and closes the list, tapping
// elsewhere closes it. The caption text shows the selected option.
class Dropdown final : public Selectable, public IPointerClickHandler {
public:
    Event<int> OnValueChanged;
    Weak<Text> captionText;        // = none
    // The open list's look.
    Color backdropColor = Color::Clear();             // = clear // over the rest of the canvas while open
    Color listColor{0.12f, 0.12f, 0.16f, 0.96f};       // = (0.12, 0.12, 0.16, 0.96)
    Color listRimColor = Color::Clear();              // = clear // a rim round the list; clear: none
    float listCornerRadius = 16;                      // = 16 canvas units
    Color selectedRowColor{1, 1, 1, 0.18f};           // = (1, 1, 1, 0.18)
    Color rowTextColor = Color::White();              // = white

    const std::vector<std::string>& Options() const { return options_; }
    // Replaces the options; the value is clamped into them.
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; } // = 0; -1 with no options
    // Selects an option (clamped); raises OnValueChanged when it changes.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void RefreshShownValue();

    bool IsExpanded() const { return list_.Get() != nullptr; }
    void Show();
    void Hide();

    void OnPointerClick(const PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    void Select(int index, bool notify);
    std::vector<std::string> options_;
    int value_ = -1;
    Weak<GameObject> list_;
    std::vector<Connection> rowClicks_;
};

} // namespace Pellix::Engine::UI
