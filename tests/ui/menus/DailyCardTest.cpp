#include "MenuSceneFixture.h"
#include "levels/DailyBridge.h"
#include "store/LocationConfig.h"

#include <gtest/gtest.h>

namespace {

using Pellix::Locations::DailyBridge;

// The main menu's card shows today's place, best and attempts from the profile, and opens today's
// bridge.
TEST_F(MenuSceneTest, TheDailyCardShowsTodaysRecordAndOpensTodaysBridge) {
    const int today = DailyBridge::Today();
    Store().DailyBests().Value().Record(today, 777);
    Store().DailyBests().Value().Record(today, 20);
    Store().DailyBests().Value().Record(20000101, 999); // another day's record is not today's
    Store().Save();
    OpenMenu();
    EXPECT_EQ(TextAt("Menu/MainMenu/DailyCard/Title"), "Today's bridge");
    const std::string detail = TextAt("Menu/MainMenu/DailyCard/Detail");
    const std::string place = DailyBridge::LocationOf(today, Pellix::Locations::LocationConfig::LoadConfig());
    EXPECT_NE(detail.find(place), std::string::npos) << detail;
    EXPECT_NE(detail.find("best 777, attempts 2"), std::string::npos) << detail;

    ASSERT_TRUE(Click("Menu/MainMenu/DailyCard")) << lastError;
    ASSERT_TRUE(Store().DailyDate().has_value());
    EXPECT_EQ(*Store().DailyDate(), today);
    EXPECT_EQ(Store().PlayingLocation(), place);
    EXPECT_FALSE(Store().IsPlayLevel());
}

} // namespace
