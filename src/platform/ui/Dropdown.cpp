/*
 * Builds a pop-up option list out of ordinary interface objects when tapped and destroys it when
 * it closes. Show hangs the objects under the root canvas and subscribes to their buttons: a row's
 * click runs Select and then Hide, the backdrop's click just Hide. list_ doubles as the open flag,
 * and rowClicks_ holds the subscriptions until Hide drops them. Changes of value_ go through
 * Select, which keeps it a valid index, or -1 with no options.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace Pellix::Engine::UI {

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // From -1 the first non-empty list selects option 0. A value of 4 with three new options
    // becomes 2, and listeners are not told.
    Select(value_ < 0 ? 0 : value_, false);
}

void Dropdown::Select(int index, bool notify) {
    const int count = static_cast<int>(options_.size());
    const int v = count == 0 ? -1 : Mathf::Clamp(index, 0, count - 1);
    const bool changed = v != value_;
    value_ = v;
    // Runs even when the index is unchanged, because SetOptions may have put another text under
    // it, and before the event, so listeners find the caption up to date.
    RefreshShownValue();
    if (changed && notify) OnValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Select(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Select(index, false); }

void Dropdown::RefreshShownValue() {
    if (Text* t = captionText.Get()) t->SetText(value_ >= 0 ? options_[static_cast<size_t>(value_)] : std::string());
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    Canvas* canvas = RootCanvasOf(GetGameObject());
    if (!canvas) return;
    // The corners and sizes read below are layout results, so the layout has to be current first.
    UpdateCanvases();
    RectTransform& own = RectOf(GetGameObject());
    RectTransform& root = canvas->GetRectTransform();
    Vec2 corners[4];
    own.ScreenCorners(corners);
    const Vec2 bottomLeft = root.ScreenToLocal(corners[0]);
    const float rowHeight = own.GetRect().height;
    const float width = own.GetRect().width;

    // The list covers the whole canvas: a tap outside the rows lands on it and closes the list.
    GameObject* list = GameObject::Create("Dropdown List", &canvas->GetTransform());
    RectOf(*list);
    list->AddComponent<Image>(backdropColor);
    auto* blocker = list->AddComponent<Button>();
    rowClicks_.push_back(blocker->OnClick.Subscribe([this] { Hide(); }));

    GameObject* panel = GameObject::Create("Panel", &list->GetTransform());
    RectTransform& prt = RectOf(*panel);
    prt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is the panel's top left corner; placed on the drop-down's bottom left corner, the
    // panel hangs below it.
    prt.SetPivot({0, 1});
    prt.SetSizeDelta({width, rowHeight * static_cast<float>(options_.size())});
    prt.SetAnchoredPosition(bottomLeft);
    if (listRimColor.a > 0) {
        // The rim: a slightly larger box behind the panel, laid out with it.
        GameObject* rim = GameObject::Create("Rim", &list->GetTransform());
        RectTransform& rrt = RectOf(*rim);
        rrt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rrt.SetPivot({0, 1});
        constexpr float RIM = 6;
        // With width 300 and three rows of 80, the panel is 300x240 and the rim 312x252; moved 6
        // left and up, it shows 6 units on every side.
        rrt.SetSizeDelta({width + 2 * RIM, rowHeight * static_cast<float>(options_.size()) + 2 * RIM});
        rrt.SetAnchoredPosition({bottomLeft.x - RIM, bottomLeft.y + RIM});
        auto* rimImage = rim->AddComponent<Image>(listRimColor);
        rimImage->cornerRadius = listCornerRadius + RIM;
        rimImage->raycastTarget = false;
        // The panel was created first, so without this the rim would draw over it.
        rim->GetTransform().SetSiblingIndex(0);
    }
    auto* bg = panel->AddComponent<Image>(listColor);
    bg->cornerRadius = listCornerRadius;
    auto* column = panel->AddComponent<VerticalLayoutGroup>();
    column->childControlWidth = column->childControlHeight = true;
    column->childForceExpandWidth = true;

    for (size_t i = 0; i < options_.size(); ++i) {
        GameObject* row = GameObject::Create("Item " + std::to_string(i) + ": " + options_[i], &panel->GetTransform());
        RectOf(*row);
        auto* el = row->AddComponent<LayoutElement>();
        el->preferredHeight = rowHeight;
        auto* rowFace = row->AddComponent<Image>(static_cast<int>(i) == value_ ? selectedRowColor : Color::Clear());
        rowFace->cornerRadius = listCornerRadius;
        auto* button = row->AddComponent<Button>();
        // Copied into the handler by value, since the loop is long over when a row is tapped.
        const int index = static_cast<int>(i);
        rowClicks_.push_back(button->OnClick.Subscribe([this, index] {
            Select(index, true);
            Hide();
        }));
        GameObject* label = GameObject::Create("Text", &row->GetTransform());
        RectTransform& lrt = RectOf(*label);
        lrt.SetSizeDelta({-48, 0});
        const Text* caption = captionText.Get();
        auto* text = label->AddComponent<Text>(options_[i], caption ? caption->FontSize() : rowHeight * 0.45f, TextAnchor::MiddleLeft);
        text->SetWrap(false);
        text->color = rowTextColor;
    }
    list_ = list;
}

void Dropdown::Hide() {
    GameObject* list = list_.Get();
    // Reset before the teardown, so IsExpanded() is already false for whatever deactivating the
    // list triggers.
    list_.Reset();
    if (list) {
        list->SetActive(false);
        GameObject::Destroy(list);
    }
    // Safe while a row's click is being raised: a disconnected listener is released afterwards.
    rowClicks_.clear();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list is a child of the canvas, not of this object, so it would stay open if not closed
    // here.
    Hide();
}

} // namespace Pellix::Engine::UI
