// Every screen of the run, in each language and at a 16:9 and a tall phone's shape: no text
// overflows its box.
#include "LogCapture.h"
#include "UiFit.h"
#include "ui/ScreenWalk.h"

#include "app/Languages.h"

namespace {

using namespace Pellix;

struct FitCase {
    const char* name;
    Localization::Languages language;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in FitCase's namespace;
// failures then print the case's name instead of its raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class RunScreensFitTest : public TestSupport::RunWalkTest, public ::testing::WithParamInterface<FitCase> {
protected:
    // The run is started here, with the case's language and screen size, so it is ready before the
    // test body walks the screens.
    void SetUp() override { StartRun({"level:Forest:0", GetParam().language, false, GetParam().width, GetParam().height}); }
};

TEST_P(RunScreensFitTest, NoTextOverflowsItsBox) {
    TestSupport::LogCapture log;
    WalkRunScreens([&](const Shown& screen) {
        // Leaves only this callback; the walk goes on to the next screen.
        if (!screen.played) return;
        // ADD_FAILURE does not stop the test, so one walk reports each overflowing text it finds.
        for (const std::string& line : TestSupport::OverflowingTexts(*ui)) ADD_FAILURE() << line;
    });
}

// The names become test name suffixes, so they must be unique and free of spaces. 540x960 is 9:16
// and 540x1170 is 9:19.5.
INSTANTIATE_TEST_SUITE_P(Languages, RunScreensFitTest,
                         ::testing::Values(FitCase{"En540x960", Localization::Languages::En, 540, 960},
                                           FitCase{"Ru540x960", Localization::Languages::Rus, 540, 960},
                                           FitCase{"Uk540x960", Localization::Languages::Ukr, 540, 960},
                                           FitCase{"En540x1170", Localization::Languages::En, 540, 1170},
                                           FitCase{"Ru540x1170", Localization::Languages::Rus, 540, 1170},
                                           FitCase{"Uk540x1170", Localization::Languages::Ukr, 540, 1170}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
