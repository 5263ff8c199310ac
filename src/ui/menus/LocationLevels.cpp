/*
 * Builds and shows the list of levels of one location. The provider turns the store's progress
 * into one record per level plus the level to select; the list widget replaces its cells from that
 * on each SetData, lays them out as a grid and scrolls to the selection. A tap runs from the
 * button through the cell, which passes it on only while its level is open, to the list, which
 * writes the level record to the store and moves the highlight. Update has to name the location
 * before CurrentData is asked for its levels.
 */
#include "ui/menus/LocationLevels.h"

#include "app/Main.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "store/GameStore.h"
#include "ui/common/Icons.h"

#include <string>

namespace Pellix::UI::Menus {

void LocationMenuLevelsProvider::Update(const Locations::Location& location) {
    currentLocation = location;
    currentPage = 0;
}

// A negative star value marks a locked level, while 0 still counts as open. Stars 3, 1, 0, -1 give
// 2: the scan stops at index 3 and steps back one. An empty list gives -1.
int LocationMenuLevelsProvider::SelectedLevel(const std::vector<Global::CombineLevelData>& levels) {
    int selected = static_cast<int>(levels.size()) - 1;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].stars < 0) return static_cast<int>(i) - 1;
    }
    return selected;
}

LocationLevelsData LocationMenuLevelsProvider::CurrentData() const {
    LocationLevelsData data;
    data.levels = gameStore.Levels().GetAllLevelsData(currentLocation.id);
    data.selectedLevel = SelectedLevel(data.levels);
    data.page = currentPage;
    data.startLevel = 1;
    // Levels are numbered from 1, so the count is also the last number; with no levels the range
    // reads 1 to 0.
    data.endLevel = static_cast<int>(data.levels.size());
    return data;
}

void LocationLevelCell::SetWidgets(Widgets value) {
    widgets = std::move(value);
    // Dropped before the new button is looked at, so a call without a button leaves no
    // subscription to the previous one.
    click.Disconnect();
    if (widgets.button) click = widgets.button->OnClick.Subscribe([this] { Clicked(); });
}

void LocationLevelCell::Clicked() {
    if (interactable) OnClicked.Invoke(*this);
}

void LocationLevelCell::SetData(const Global::CombineLevelData& value) {
    data = value;
    // Closed until the record proves open: the early return for a record without a config then
    // leaves a hidden cell that ignores Clicked().
    interactable = false;
    if (widgets.levelText) widgets.levelText->SetText(std::to_string(data.coords.LevelNormalize()));
    std::shared_ptr<const Engine::UI::Sprite> icon;
    if (data.levelConfig && !data.levelConfig->generalData.iconLevelContent.empty()) {
        icon = Icons::Sprite(data.levelConfig->generalData.iconLevelContent);
    }
    if (widgets.iconContent) {
        widgets.iconContent->SetEnabled(icon != nullptr);
        if (icon) widgets.iconContent->SetSprite(icon);
    }
    if (!data.levelConfig) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    const bool open = data.stars >= 0;
    interactable = open;
    if (widgets.button) widgets.button->SetInteractable(open);
    if (widgets.locker) widgets.locker->SetActive(!open);
    if (widgets.starsContainer) widgets.starsContainer->SetActive(open);
    if (open) {
        for (size_t i = 0; i < widgets.starImages.size(); ++i) {
            Engine::UI::Image* star = widgets.starImages[i];
            if (!star) continue;
            // With 2 stars, images 0 and 1 get the active look and the rest the inactive one.
            const bool won = static_cast<int>(i) < data.stars;
            star->SetSprite(won ? widgets.starActive : widgets.starDeactive);
            star->SetColor(won ? widgets.starActiveColor : widgets.starDeactiveColor);
        }
    }
}

void LocationLevelCell::SetSelected(bool value) {
    selected = value;
    if (widgets.backgroundImage) {
        widgets.backgroundImage->SetColor(value ? widgets.backgroundSelected : widgets.backgroundNormal);
    }
}

void LocationMenuLevels::ClearCells() {
    cellClicks.clear();
    for (const Engine::Weak<LocationLevelCell>& weak : levelCells) {
        LocationLevelCell* cell = weak.Get();
        if (!cell) continue;
        // Gone at the end of the frame; until then it must not answer a path or a tap.
        cell->GetGameObject().SetName("Removed");
        cell->GetGameObject().SetActive(false);
        Engine::GameObject::Destroy(&cell->GetGameObject());
    }
    levelCells.clear();
}

void LocationMenuLevels::SetData(const LocationLevelsData& data) {
    ClearCells();
    Engine::GameObject* container = levelsContainer.Get();
    if (!container || !levelCellPrefab) {
        Engine::Log::MissingReference("LocationMenuLevels", "the cell template or its container");
        return;
    }
    // Rounded up: 9 levels in 4 columns give (9 + 3) / 4 = 3 rows, and 8 give 2.
    const int rows = (static_cast<int>(data.levels.size()) + columns - 1) / columns;
    // Cells hang from the content's top edge, four to a row, centred across it.
    if (Engine::UI::RectTransform* content = contentPanel.Get()) {
        // The extra spacing leaves a gap both above the first row and below the last: 3 rows at
        // the default sizes take 3 * 226 + 16 = 694 units.
        content->SetSizeWithCurrentAnchors(1, rows * (cellHeight + spacing) + spacing);
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
    // At the default sizes a row is 4 * 190 + 3 * 16 = 808 wide, so the column centres run from
    // -309 to 309.
    const float rowWidth = columns * cellWidth + (columns - 1) * spacing;
    for (size_t i = 0; i < data.levels.size(); ++i) {
        LocationLevelCell* cell = levelCellPrefab(container->GetTransform());
        if (!cell) continue;
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        cell->GetGameObject().SetName("Level" + std::to_string(i + 1));
        Engine::UI::RectOf(cell->GetGameObject())
            .Place({0.5f, 1.0f}, {cellWidth, cellHeight},
                   {-rowWidth * 0.5f + cellWidth * 0.5f + column * (cellWidth + spacing),
                    -(spacing + row * (cellHeight + spacing))}); // the top centre of the cell
        cellClicks.push_back(cell->OnClicked.Subscribe([this](LocationLevelCell& c) { LevelCellClicked(c); }));
        levelCells.push_back(cell);
    }
    const std::vector<LocationLevelCell*> cells = Cells();
    for (size_t i = 0; i < cells.size(); ++i) cells[i]->SetData(data.levels[i]);
    // With -1, when no level is open, nothing is highlighted and the list is not scrolled.
    if (data.selectedLevel >= 0 && data.selectedLevel < static_cast<int>(cells.size())) {
        Select(*cells[static_cast<size_t>(data.selectedLevel)]);
        SnapTo(*cells[static_cast<size_t>(data.selectedLevel)]);
    }
}

std::vector<LocationLevelCell*> LocationMenuLevels::Cells() const {
    std::vector<LocationLevelCell*> out;
    for (const Engine::Weak<LocationLevelCell>& weak : levelCells) {
        if (LocationLevelCell* cell = weak.Get()) out.push_back(cell);
    }
    return out;
}

void LocationMenuLevels::LevelCellClicked(LocationLevelCell& cell) {
    // Only records the choice; the run starts from LocationMenu's button, which reads this record
    // back.
    Global::Main::Instance().Store().SetLevelData(cell.Data());
    Select(cell);
}

void LocationMenuLevels::Select(LocationLevelCell& cell) {
    // The chosen cell is itself among Cells(), so clearing has to come before setting its
    // highlight.
    for (LocationLevelCell* c : Cells()) c->SetSelected(false);
    cell.SetSelected(true);
}

void LocationMenuLevels::SnapTo(LocationLevelCell& cell) {
    Engine::UI::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    // The cells may have been placed earlier in the same call, so the layout is brought up to date
    // before the scroll view works with their positions.
    Engine::UI::Canvas::ForceUpdateCanvases();
    scroll->SnapTo(Engine::UI::RectOf(cell.GetGameObject()));
}

} // namespace Pellix::UI::Menus
