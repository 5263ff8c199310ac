#pragma once

#include "store/Location.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "store/CombineLevelData.h"
#include "ui/common/ShopArrow.h"

#include <functional>
#include <memory>
#include <vector>

namespace Pellix::Engine {
class Transform;
}
namespace Pellix::Engine::UI {
class Button;
class RectTransform;
class ScrollRect;
class Text;
} // namespace Pellix::Engine::UI
namespace Pellix::Global {
class GameStore;
}

namespace Pellix::UI::Menus {

// What the level list of a location is built from: one record per level, in order, and the level
// to select (-1 for none). All levels of a location form one page.
struct LocationLevelsData {
    int page = 0;
    int startLevel = 1;
    int endLevel = 0;
    int selectedLevel = -1;
    std::vector<Global::CombineLevelData> levels;
    ArrowShopType leftArrowType = ArrowShopType::None;
    ArrowShopType rightArrowType = ArrowShopType::None;
};

// Builds the level list of the remembered location from the store's level progress.
class LocationMenuLevelsProvider {
public:
    explicit LocationMenuLevelsProvider(Global::GameStore& store) : gameStore(store) {}

    void Update(const Locations::Location& location);
    // The levels of the location; the selection is the last open level before the first locked
    // one (the last level when none is locked, -1 when the first is locked).
    LocationLevelsData CurrentData() const;

    // The selection rule alone, over the levels' star values.
    static int SelectedLevel(const std::vector<Global::CombineLevelData>& levels);

private:
    Global::GameStore& gameStore;
    Locations::Location currentLocation;
    int currentPage = 0;
};

// One level of the list: its number, an optional content icon, and either a lock or its stars.
// Only an open level reacts to a tap.
class LocationLevelCell final : public Engine::Component {
public:
    Engine::Event<LocationLevelCell&> OnClicked;

    struct Widgets {
        Engine::UI::Button* button = nullptr;
        Engine::UI::Text* levelText = nullptr;
        std::vector<Engine::UI::Image*> starImages;
        Engine::UI::Image* backgroundImage = nullptr;
        Engine::UI::Image* iconContent = nullptr;
        Engine::GameObject* starsContainer = nullptr;
        Engine::GameObject* locker = nullptr;
        std::shared_ptr<const Engine::UI::Sprite> starDeactive, starActive;
        Engine::Color backgroundNormal{1, 1, 1, 1};   // the plain-colour look of the background
        Engine::Color backgroundSelected{1, 1, 1, 1};
        Engine::Color starDeactiveColor{1, 1, 1, 1};
        Engine::Color starActiveColor{1, 1, 1, 1};
    };
    // From the cell template: keeps the references and listens to the button.
    void SetWidgets(Widgets widgets);

    void SetData(const Global::CombineLevelData& data);
    const Global::CombineLevelData& Data() const { return data; }
    bool Interactable() const { return interactable; }
    bool Selected() const { return selected; }
    void SetSelected(bool value);

    // The button's click: OnClicked when the level is open.
    void Clicked();

private:
    Widgets widgets;
    Global::CombineLevelData data;
    bool interactable = false;
    bool selected = false;
    Engine::Connection click;
};

// The list widget: one cell per level from the cell template, four to a row, under the scroll
// view's content; the selected level is scrolled into view. A tap on an open cell makes it the
// store's current level record.
class LocationMenuLevels final : public Engine::Component {
public:
    // Makes one cell under the container; the list names and places it.
    using CellFactory = std::function<LocationLevelCell*(Engine::Transform& container)>;

    CellFactory levelCellPrefab;
    Engine::Weak<Engine::GameObject> levelsContainer;    // = the scroll view's content
    Engine::Weak<Engine::UI::ScrollRect> scrollRect;
    Engine::Weak<Engine::UI::RectTransform> contentPanel;
    int columns = 4;
    float cellWidth = 190, cellHeight = 210, spacing = 16; // canvas units

    void SetData(const LocationLevelsData& data);
    // The cells of the last SetData that still exist, in level order.
    std::vector<LocationLevelCell*> Cells() const;

    void LevelCellClicked(LocationLevelCell& cell);

protected:
    void OnDestroy() override { ClearCells(); }

private:
    void ClearCells();
    void Select(LocationLevelCell& cell);
    void SnapTo(LocationLevelCell& cell);

    // Weak: at the scene's end the cells may go before the list.
    std::vector<Engine::Weak<LocationLevelCell>> levelCells;
    std::vector<Engine::Connection> cellClicks;
};

} // namespace Pellix::UI::Menus
