/*
 * Walks through the location menu as a player would: browsing location cards by arrow, drag or
 * swipe, opening or buying a location, and choosing a level from the list. OpenLocations enters
 * from the main menu, and the tests then act through widget paths and compare the window with the
 * store, the analytics events and the requested scene. Stars, highscores and coins are mostly put
 * into the store before the menu opens, because the cards and level cells are built from them.
 * Browsing is animated, so a test has to let a slide settle before it relies on the card, unless
 * the slide itself is under test.
 */
#include "MenuSceneFixture.h"

#include "app/SceneTransfer.h"
#include "store/LocationConfig.h"
#include "ui/menus/LocationLevels.h"

using Pellix::UI::Menus::ArrowShopType;
using Pellix::UI::Menus::MenuName;

namespace {
// Widget paths, each built on the one for its parent. Their order matters: strings in one file are
// initialized from top to bottom, so WINDOW has to come before CARD and LEVELS.
const std::string WINDOW = "Menu/LocationMenu/Window/";
const std::string CARD = WINDOW + "CellRegion/Card/";
const std::string LEVELS = WINDOW + "Levels/Content/";
const std::string PLAY = "Menu/LocationMenu/PlayButton";

// Levels count from 0 in the store but from 1 on screen, so Forest(0) is the cell named Level1.
Pellix::Global::LevelCoords Forest(int level) { return {"Forest", level}; }
} // namespace

class LocationMenuTest : public MenuSceneTest {
protected:
    // An ASSERT inside a helper ends the helper, not the test that called it, so a failed click
    // here is followed by further failures in the caller.
    void OpenLocations() {
        OpenMenu();
        ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    }
    // Waits for the slide to finish, since a press made during one is ignored.
    void Right() {
        ASSERT_TRUE(Click(WINDOW + "RightArrow")) << lastError;
        Settle();
    }
    // The name must belong to an existing arrow, as the lookup is dereferenced without a check.
    Pellix::UI::Menus::ShopArrow& Arrow(const char* name) {
        return *Find(WINDOW + name)->GetComponent<Pellix::UI::Menus::ShopArrow>();
    }
    // Takes the number shown on screen, counted from 1, and returns null when the list holds no
    // such cell.
    Pellix::UI::Menus::LocationLevelCell* Cell(int number) {
        Pellix::Engine::GameObject* object = Find(LEVELS + "Level" + std::to_string(number));
        return object ? object->GetComponent<Pellix::UI::Menus::LocationLevelCell>() : nullptr;
    }
};

TEST_F(LocationMenuTest, NewPlayerSeesTheFirstLocationWithItsEndlessRunLocked) {
    // 3 + 2 stars make the 5 in "5/60" below.
    Store().Levels().SetLevelStars(3, Forest(0));
    Store().Levels().SetLevelStars(2, Forest(1));
    OpenLocations();
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Forest");
    EXPECT_EQ(TextAt(CARD + "Description"), "Max combo x5");
    EXPECT_EQ(Arrow("LeftArrow").Type(), ArrowShopType::Lock);
    EXPECT_EQ(Arrow("RightArrow").Type(), ArrowShopType::Visible);
    EXPECT_TRUE(Shown(CARD + "LevelsButton"));
    EXPECT_FALSE(Shown(CARD + "Lock"));
    EXPECT_TRUE(Shown(CARD + "EndlessLock"));
    EXPECT_EQ(TextAt(CARD + "EndlessLock/Count"), "5/60");
    EXPECT_EQ(TextAt(CARD + "EndlessLock/Rule"), "Collect 60 stars");
    // The locked endless run takes the press only to say why (see LockNoticeTest); it starts nothing.
    EXPECT_TRUE(Click(CARD + "EndlessButton")) << lastError;
    EXPECT_EQ(TextAt("Menu/Notice/Card/Text"), "Collect 60 stars");
    EXPECT_FALSE(Shown(PLAY)) << "nothing to buy or play on the first card";
    EXPECT_FALSE(Click(WINDOW + "LeftArrow"));
    // An empty target means that no scene change has been requested.
    EXPECT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "");
}

TEST_F(LocationMenuTest, FirstLocationsEndlessRunOpensAtSixtyStars) {
    // Twenty levels with 3 stars each give exactly 60, the lowest total that opens the endless
    // run.
    for (int level = 0; level < 20; ++level) Store().Levels().SetLevelStars(3, Forest(level));
    OpenLocations();
    EXPECT_FALSE(Shown(CARD + "EndlessLock"));
    ASSERT_TRUE(Click(CARD + "EndlessButton")) << lastError;
    EXPECT_FALSE(Store().IsPlayLevel());
    EXPECT_EQ(Store().PlayingLocation(), std::optional<std::string>("Forest"));
    EXPECT_FALSE(Store().TutorialLocation());
    // The click does not load the game here; it leaves a transfer request, which is what the test
    // can read.
    EXPECT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
    const auto started = EventsNamed("start_play_endless");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["params"]["location"], "Forest");
}

// The second location opens by the first one's highscore (200) or by buying it.
TEST_F(LocationMenuTest, SecondLocationOpensByHighscore) {
    struct Case {
        int forestHighscore;
        bool open;
    };
    // One point below the threshold and the threshold itself, which shows that reaching 200 is
    // enough.
    for (const Case c : {Case{199, false}, Case{200, true}}) {
        SCOPED_TRACE(c.forestHighscore);
        // Both passes share one store, so the earlier score is cleared before the new one is set.
        Store().LocationHighscores().Value().Clear();
        Store().LocationHighscores().Value().Set("Forest", c.forestHighscore);
        OpenLocations();
        Right();
        EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Stones");
        EXPECT_EQ(Shown(CARD + "Lock"), !c.open);
        EXPECT_FALSE(Shown(CARD + "LevelsButton")) << "only the first location has levels";
        if (!c.open) {
            EXPECT_EQ(TextAt(CARD + "Lock/Count"), "199/200");
            EXPECT_EQ(TextAt(CARD + "Lock/Rule"), "Score 200 in Forest");
            EXPECT_TRUE(Shown(PLAY)) << "the first location not open is on sale";
            // Unlike the locked endless run on the first card, which accepts the press to show a
            // notice, the button here refuses the click.
            EXPECT_FALSE(Click(CARD + "EndlessButton"));
        } else {
            EXPECT_FALSE(Shown(PLAY)) << "an open location is not sold";
            EXPECT_TRUE(Shown(CARD + "EndlessButton"));
        }
    }
}

// For a new player the last open location is Forest at index 0, so browsing ends at index 2,
// Castle. Stones in between still lets the player move on.
TEST_F(LocationMenuTest, RightArrowStopsTwoPlacesPastTheLastOpenLocation) {
    OpenLocations();
    Right();
    EXPECT_EQ(Arrow("RightArrow").Type(), ArrowShopType::Visible);
    Right();
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Castle");
    EXPECT_EQ(Arrow("RightArrow").Type(), ArrowShopType::Lock);
    EXPECT_FALSE(Shown(PLAY)) << "Castle is not on sale while Stones is neither open nor bought";
    EXPECT_FALSE(Click(WINDOW + "RightArrow"));
}

TEST_F(LocationMenuTest, ASecondArrowPressDuringASlideIsIgnored) {
    OpenLocations();
    std::vector<bool> scrolled;
    Pellix::Engine::Connection sub = Locations().OnLocationScrolled.Subscribe([&](bool left) { scrolled.push_back(left); });
    ASSERT_TRUE(Click(WINDOW + "RightArrow")) << lastError;
    // Three frames put the second press in the middle of the slide. The click itself still
    // succeeds, so what shows that it was ignored is the single scroll event and the index of 1.
    Rt().Step(3);
    ASSERT_TRUE(Click(WINDOW + "RightArrow")) << lastError;
    Settle();
    // A list holding one false: one scroll, and not to the left.
    EXPECT_EQ(scrolled, std::vector<bool>{false});
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 1);
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Stones");
    EXPECT_FALSE(Shown(WINDOW + "CellRegion/CardNext")) << "the card that left is hidden";
}

// Leaving the menu in the middle of a slide must not leave the card frozen for the next visit.
TEST_F(LocationMenuTest, EscapeDuringASlideLeavesTheCardUsable) {
    OpenLocations();
    ASSERT_TRUE(Click(WINDOW + "RightArrow")) << lastError;
    Rt().Step(3);
    Escape();
    ASSERT_EQ(Transfer().CurrentMenu(), MenuName::Main);
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    EXPECT_FALSE(Locations().Window()->Freeze());
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Stones") << "the card comes back on the location last shown";
    EXPECT_FALSE(Shown(WINDOW + "CellRegion/CardNext"));
    ASSERT_TRUE(Click(WINDOW + "LeftArrow")) << lastError;
    Settle();
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 0);
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Forest");
}

// A finger dragged sideways across the card browses: right to left brings the next location.
TEST_F(LocationMenuTest, DraggingAcrossTheCardBrowses) {
    OpenLocations();
    // Moves in four equal steps with a frame after each, so the window sees a continuous drag.
    // From 0.7 to 0.3 of the width the finger passes 0.6, 0.5 and 0.4.
    auto drag = [&](float fromX, float toX) {
        const float y = Pellix::Engine::Screen::Height() * 0.5f;
        Pellix::Engine::Input::PointerDown(0, {fromX, y});
        Rt().Step();
        for (int i = 1; i <= 4; ++i) {
            Pellix::Engine::Input::PointerMove(0, {fromX + (toX - fromX) * i / 4.0f, y});
            Rt().Step();
        }
        Pellix::Engine::Input::PointerUp(0, {toX, y});
        Rt().Step();
        Settle();
    };
    const float w = static_cast<float>(Pellix::Engine::Screen::Width());
    drag(w * 0.7f, w * 0.3f);
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 1);
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Stones");
    drag(w * 0.3f, w * 0.7f);
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 0);
    // This covers 4% of the screen's width, against 40% for the drags that browse.
    drag(w * 0.52f, w * 0.48f); // too short to count
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 0);
}

TEST_F(LocationMenuTest, SwipingTheCardBrowsesLikeTheArrows) {
    OpenLocations();
    Pellix::UI::Menus::LocationShopWindow& window = *Locations().Window();
    // Calls the window directly, without pointer input; true means left. A locked arrow blocks the
    // swipe in that direction too, so the index stays at 0.
    window.Swipe(true); // the left arrow is locked on the first card
    Settle();
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 0);
    window.Swipe(false);
    Settle();
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 1);
    window.Swipe(true);
    Settle();
    EXPECT_EQ(Locations().LocationProvider().CurrentLocationIndex(), 0);
}

// Buying the location on sale: the price leaves the coins, the location is the last one bought
// and counts as open, the analytics log it, and OnLocationBuy is raised once.
TEST_F(LocationMenuTest, BuyingTheSecondLocation) {
    // With a price of 400, 500 coins leave 100.
    Store().Coins().SetValue(500);
    Store().Save();
    OpenLocations();
    std::vector<std::string> bought;
    Pellix::Engine::Connection sub =
        Locations().OnLocationBuy.Subscribe([&](const Pellix::Locations::Location& l) { bought.push_back(l.id); });
    Right();
    ASSERT_TRUE(Shown(PLAY));
    EXPECT_EQ(TextAt(PLAY + "/Price/Value"), "400");
    EXPECT_EQ(TextAt(PLAY + "/Label"), "Unlock");
    ASSERT_TRUE(Click(PLAY)) << lastError;

    EXPECT_EQ(bought, std::vector<std::string>{"Stones"});
    EXPECT_EQ(Store().Coins().Value(), 100);
    // The balance in the store changes at once, but the header needs frames to count down, so its
    // text is read after them.
    Step(60); // the header rolls to it
    EXPECT_EQ(TextAt("Menu/Header/CoinsButton/Value"), "100");
    EXPECT_FALSE(Shown(CARD + "Lock"));
    EXPECT_FALSE(Shown(PLAY)) << "nothing more on sale on this card";
    EXPECT_EQ(Arrow("RightArrow").Type(), ArrowShopType::Visible);
    const auto buys = EventsNamed("buy_location");
    ASSERT_EQ(buys.size(), 1u);
    EXPECT_EQ(buys[0]["params"]["location"], "Stones");

    // The endless button now starts Stones, which shows that the purchase opened the location and
    // did not merely hide the lock.
    ASSERT_TRUE(Click(CARD + "EndlessButton")) << lastError;
    EXPECT_EQ(Store().PlayingLocation(), std::optional<std::string>("Stones"));

    // Coins and the last location bought must both come back from storage.
    RestartOnMenu();
    EXPECT_EQ(Store().Coins().Value(), 100);
    EXPECT_EQ(Store().LastLocation().Value(), "Stones");
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    EXPECT_EQ(TextAt(WINDOW + "TitleRegion/Title"), "Stones") << "the card opens on the last location bought";
    Right();
    EXPECT_TRUE(Shown(PLAY)) << "now the third location is on sale";
    // Index 2 is the third location. Its price is read from the config, so this check follows a
    // change there, unlike the 400 above.
    EXPECT_EQ(TextAt(PLAY + "/Price/Value"), std::to_string(Pellix::Locations::LocationConfig::LoadConfig().locations.at(2).coinValue));
}

TEST_F(LocationMenuTest, TooFewCoinsBuyNothing) {
    // One coin short of the price.
    Store().Coins().SetValue(399);
    Store().Save();
    OpenLocations();
    int bought = 0;
    Pellix::Engine::Connection sub = Locations().OnLocationBuy.Subscribe([&](const Pellix::Locations::Location&) { ++bought; });
    Right();
    // The button accepts the press even when the coins do not suffice. The refusal shows in what
    // stays the same: no event, the same coins, the lock still up.
    ASSERT_TRUE(Click(PLAY)) << lastError;
    Rt().Step(30); // the price shakes
    EXPECT_EQ(bought, 0);
    EXPECT_EQ(Store().Coins().Value(), 399);
    EXPECT_EQ(Store().LastLocation().Value(), "Forest");
    EXPECT_TRUE(Shown(CARD + "Lock"));
    EXPECT_TRUE(EventsNamed("buy_location").empty());
}

// The level list: locks, stars and the selection; an open level starts, a locked one does not.
TEST_F(LocationMenuTest, LevelListChoosesAnOpenLevelAndRefusesALockedOne) {
    Pellix::Global::LevelManager& levels = Store().Levels();
    // A level with 0 stars is open but not yet completed, which differs from a locked one.
    // Forest(3) and later are left untouched and so stay locked.
    levels.SetLevelStars(3, Forest(0));
    levels.SetLevelStars(1, Forest(1));
    levels.SetLevelStars(0, Forest(2));
    OpenLocations();
    ASSERT_TRUE(Click(CARD + "LevelsButton")) << lastError;
    EXPECT_TRUE(Locations().IsLevelsOpen());
    EXPECT_EQ(TextAt(WINDOW + "LevelsTitle"), "Levels 1–" + std::to_string(levels.LevelsCount("Forest")));
    // While the list is up the arrows are off altogether, which is a different state from Lock at
    // the end of the row.
    EXPECT_EQ(Arrow("LeftArrow").Type(), ArrowShopType::None);

    struct Expect {
        int number;
        bool open;
        int filledStars;
    };
    // Numbers are those on screen: 1 to 3 match the three levels set above, and 4 and 5 stand for
    // the locked rest.
    for (const Expect e : {Expect{1, true, 3}, Expect{2, true, 1}, Expect{3, true, 0}, Expect{4, false, 0}, Expect{5, false, 0}}) {
        SCOPED_TRACE(e.number);
        Pellix::UI::Menus::LocationLevelCell* cell = Cell(e.number);
        ASSERT_NE(cell, nullptr);
        const std::string path = LEVELS + "Level" + std::to_string(e.number);
        EXPECT_EQ(TextAt(path + "/Number"), std::to_string(e.number));
        EXPECT_EQ(cell->Interactable(), e.open);
        EXPECT_EQ(Shown(path + "/Lock"), !e.open);
        EXPECT_EQ(Shown(path + "/Stars"), e.open);
        if (e.open) {
            for (int star = 1; star <= 3; ++star) {
                const auto* image = Find(path + "/Stars/Star" + std::to_string(star))->GetComponent<Pellix::Engine::UI::Image>();
                // A filled star is drawn at full opacity and an empty one is not, so alpha tells
                // them apart. Level 2 with 1 star must have Star1 at 1.0 and the other two below
                // or off it.
                EXPECT_EQ(image->GetColor().a == 1.0f, star <= e.filledStars) << "star " << star;
            }
        }
    }
    // The furthest open level is selected and is the store's level.
    EXPECT_TRUE(Cell(3)->Selected());
    // Cell 3 on screen is level index 2 in the store.
    EXPECT_EQ(Store().LevelData().coords, Forest(2));
    EXPECT_TRUE(Shown(PLAY));
    EXPECT_EQ(TextAt(PLAY + "/Label"), "Play");

    // A locked level cannot be chosen: the selection and the store's level stay.
    Click(LEVELS + "Level4");
    EXPECT_TRUE(Cell(3)->Selected());
    EXPECT_FALSE(Cell(4)->Selected());
    EXPECT_EQ(Store().LevelData().coords, Forest(2));

    // An open one can.
    ASSERT_TRUE(Click(LEVELS + "Level2")) << lastError;
    EXPECT_TRUE(Cell(2)->Selected());
    EXPECT_FALSE(Cell(3)->Selected());
    EXPECT_EQ(Store().LevelData().coords, Forest(1));

    ASSERT_TRUE(Click(PLAY)) << lastError;
    EXPECT_TRUE(Store().IsPlayLevel());
    EXPECT_EQ(Store().PlayingLocation(), std::optional<std::string>("Forest"));
    EXPECT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "Game");
    const auto started = EventsNamed("start_play_level");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["params"]["location"], "Forest");
    // The event carries the number shown to the player, 2, while the store holds index 1 for the
    // same level.
    EXPECT_EQ(started[0]["params"]["level"], 2);
}

TEST_F(LocationMenuTest, LevelListWithTheFirstLevelLockedOffersNothingToPlay) {
    // A star count of -1 marks a level as locked. With the first one locked there is no open level
    // to select, so the selected index is -1 and the play button stays hidden.
    Store().Levels().SetLevelStars(-1, Forest(0));
    OpenLocations();
    ASSERT_TRUE(Click(CARD + "LevelsButton")) << lastError;
    EXPECT_EQ(Locations().CurrentLevelData().selectedLevel, -1);
    EXPECT_FALSE(Shown(PLAY));
    EXPECT_FALSE(Click(LEVELS + "Level1"));
    EXPECT_EQ(Pellix::Global::Main::Instance().Scene().TransferTo(), "");
}

// Back from the list shows the card again; the menu always opens on the card.
TEST_F(LocationMenuTest, BackAndReopenShowTheCard) {
    OpenLocations();
    ASSERT_TRUE(Click(CARD + "LevelsButton")) << lastError;
    // The back button goes up one step, from the list to the card, within the same menu.
    ASSERT_TRUE(Click("Menu/LocationMenu/BackButton")) << lastError;
    EXPECT_FALSE(Locations().IsLevelsOpen());
    EXPECT_EQ(Transfer().CurrentMenu(), MenuName::Location);
    EXPECT_TRUE(Shown(CARD + "LevelsButton"));
    EXPECT_FALSE(Shown(WINDOW + "Levels"));
    EXPECT_FALSE(Shown(PLAY));

    ASSERT_TRUE(Click(CARD + "LevelsButton")) << lastError;
    // Escape, by contrast, goes from the open list to the main menu in one press. The list must
    // not be remembered when the menu is entered again.
    Escape();
    ASSERT_TRUE(Click("Menu/MainMenu/PlayButton")) << lastError;
    EXPECT_FALSE(Locations().IsLevelsOpen());
    EXPECT_TRUE(Shown(CARD + "LevelsButton"));
    EXPECT_FALSE(Shown(PLAY));
    EXPECT_EQ(Arrow("RightArrow").Type(), ArrowShopType::Visible) << "the arrows are back";
}

// Reopening the list builds it again with the current stars.
TEST_F(LocationMenuTest, ReopenedListShowsCurrentStars) {
    OpenLocations();
    ASSERT_TRUE(Click(CARD + "LevelsButton")) << lastError;
    EXPECT_FALSE(Cell(2)->Interactable());
    ASSERT_TRUE(Click("Menu/LocationMenu/BackButton")) << lastError;
    // The stars are changed while the list is closed. Opening the next level is a separate call:
    // giving level 1 its stars is followed by TryOpenNextLevel, which unlocks level 2.
    Store().Levels().SetLevelStars(2, Forest(0));
    Store().Levels().TryOpenNextLevel(Forest(0));
    ASSERT_TRUE(Click(CARD + "LevelsButton")) << lastError;
    Rt().Step(); // the old cells go at the end of the frame
    EXPECT_TRUE(Cell(2)->Interactable());
    // The selection moves too, because the furthest open level is now the second.
    EXPECT_TRUE(Cell(2)->Selected());
    // One cell for each level: cells kept from the first opening would make the count too high.
    EXPECT_EQ(Locations().Window()->MainLevels().levels->Cells().size(),
              static_cast<size_t>(Store().Levels().LevelsCount("Forest")));
}
