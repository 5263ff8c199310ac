#pragma once

#include "app/AppTestSupport.h"
#include "app/AudioManager.h"
#include "app/Main.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/services/LocalTestStore.h"
#include "platform/ui/UI.h"
#include "scenes/ShopScreens.h"
#include "store/GameStore.h"
#include "ui/menus/DonateMenu.h"
#include "ui/menus/ExchangerMenu.h"
#include "ui/menus/MenuTransfer.h"
#include "ui/menus/ShopMenu.h"

#include <string>
#include <vector>

// The first screen of the menu scene, reduced to what navigation needs.
class StandInMainMenu final : public Pellix::Engine::Component, public Pellix::UI::Menus::IGameMenu {
public:
    void Show() override {
        GetGameObject().SetActive(true);
        ++shows;
    }
    void Hide() override { GetGameObject().SetActive(false); }
    Pellix::UI::Menus::MenuName Menu() const override { return Pellix::UI::Menus::MenuName::Main; }
    // Counts the calls of Show, so a test can tell a return to the main menu from a menu that was
    // merely left active.
    int shows = 0;
};

// A menu scene with the canvas "Menu", a real MenuTransfer, a stand-in main menu and the shop,
// exchanger and crystal shop built by BuildShopScreens, on a fresh profile of a real service root.
class ShopScreensTest : public AppTest {
protected:
    void SetUp() override {
        // Called for its effect: the service root exists before the screens that use its store and
        // config are built.
        Pellix::Global::Main::Instance();
        Pellix::Engine::Scene& scene = Rt().ActiveScene();
        canvas = scene.CreateObject("Menu");
        canvas->AddComponent<Pellix::Engine::UI::Canvas>(0);
        transfer = canvas->AddComponent<Pellix::UI::Menus::MenuTransfer>();
        Pellix::Engine::GameObject* mainObject = scene.CreateObject("MainMenu", &canvas->GetTransform());
        Pellix::Engine::UI::RectOf(*mainObject).Stretch();
        mainMenu = mainObject->AddComponent<StandInMainMenu>();
        const Pellix::Scenes::ShopScreens screens = Pellix::Scenes::BuildShopScreens(scene, *canvas, *transfer);
        shop = screens.shop;
        exchanger = screens.exchanger;
        donate = screens.donate;
        ASSERT_TRUE(shop && exchanger && donate);
        // The builder returns each screen twice, as a menu interface and as its concrete class.
        // Both must be the same object, or the transfer would steer a different screen from the
        // one the tests read.
        ASSERT_EQ(screens.shopMenu, shop);
        ASSERT_EQ(screens.exchangerMenu, exchanger);
        ASSERT_EQ(screens.donateMenu, donate);
        Pellix::UI::Menus::MenuTransfer::Menus menus;
        menus.mainMenu = mainMenu;
        menus.shopMenu = shop;
        menus.exchangerMenu = exchanger;
        menus.donateMenu = donate;
        // The transfer can switch between the screens from here on, so this comes before the first
        // frame.
        transfer->SetMenus(menus);
        Step();
        // Taken last, so whatever was logged during start-up and building stays out of NewEvents.
        baseline = AnalyticsLines().size();
    }

    Pellix::Global::GameStore& Store() { return Pellix::Global::Main::Instance().Store(); }
    // The cast is to a reference, so it throws std::bad_cast if the app runs with another kind of
    // purchase service.
    Pellix::Engine::LocalTestStore& TestStore() {
        return dynamic_cast<Pellix::Engine::LocalTestStore&>(Pellix::Global::Main::Instance().Purchases());
    }

    // Presses a widget as a tap would, then lets one frame run.
    bool Click(const std::string& path) {
        std::string why;
        const bool ok = Pellix::Engine::UI::ClickWidgetAtPath(path, why);
        if (!ok) last = why;
        Step();
        return ok;
    }
    void Escape() {
        Pellix::Engine::Input::KeyPress(Pellix::Engine::KeyCode::Escape);
        Step();
    }
    // Lets a card slide finish.
    void Settle() { Step(40); }

    // The active scene is searched first, then the persistent one. An object that does not exist
    // counts as not shown, and so does an active one under an inactive parent.
    bool Shown(const std::string& path) {
        Pellix::Engine::GameObject* object = Rt().ActiveScene().Find(path);
        if (!object) object = Rt().PersistentScene().Find(path);
        return object && object->ActiveInHierarchy();
    }
    // The text of a hidden object is returned too. A wrong path or an object without a text gives
    // a marker that names the path, so a failed comparison explains itself.
    std::string TextAt(const std::string& path) {
        Pellix::Engine::GameObject* object = Rt().ActiveScene().Find(path);
        auto* text = object ? object->GetComponent<Pellix::Engine::UI::Text>() : nullptr;
        return text ? text->GetText() : "<none at " + path + ">";
    }

    // Sets both currencies at once, so give the current amount for one that should not change. The
    // values are saved as well and are thus still there after a restart.
    void SetMoney(int coins, int crystals) {
        Store().Coins().SetValue(coins);
        Store().Crystals().SetValue(crystals);
        Store().Save();
    }

    // The game events logged since the screens were built (name and parameters).
    std::vector<nlohmann::json> NewEvents() {
        std::vector<nlohmann::json> out;
        const std::vector<nlohmann::json> lines = AnalyticsLines();
        // The baseline is an index into the whole analytics log, so lines are skipped by position
        // first and filtered by service after that.
        for (size_t i = baseline; i < lines.size(); ++i) {
            if (lines[i].value("service", "") == "events") out.push_back(lines[i]);
        }
        return out;
    }

    int OneShots() { return Pellix::Global::Main::Instance().Audio().SoundSource().ActiveOneShots(); }

    // These point to objects owned by the scene and are valid as long as it is, so nothing here
    // deletes them.
    Pellix::Engine::GameObject* canvas = nullptr;
    Pellix::UI::Menus::MenuTransfer* transfer = nullptr;
    StandInMainMenu* mainMenu = nullptr;
    Pellix::UI::Menus::ShopMenu* shop = nullptr;
    Pellix::UI::Menus::ExchangerMenu* exchanger = nullptr;
    Pellix::UI::Menus::DonateMenu* donate = nullptr;
    size_t baseline = 0;
    std::string last;
};
