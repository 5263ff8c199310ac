// The run's HUD on every location (each endless location, the tutorial run and a gems level) in
// each language, for the right hand and mirrored for the left, with its numbers at their widest: every text fits its box, and no two HUD
// elements (score or gems, the score added, the combo, the coins, the pause button, the progress
// bar, the action's word, the hint line, the stone's warning on its backing) overlap on the screen.
#include "LogCapture.h"
#include "UiFit.h"
#include "ui/ScreenWalk.h"

#include "app/Languages.h"
#include "platform/ui/UI.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace Pellix;
namespace UIK = Engine::UI;

struct HudCase {
    const char* name;
    const char* play;
    Localization::Languages language;
    bool leftHanded;
};

void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

// What a shown element covers on the screen: a text its ink (its preferred size where its
// alignment puts it), any other element its whole box.
struct Covered {
    std::string path;
    UIK::Rect rect;
};

bool Overlap(const UIK::Rect& a, const UIK::Rect& b) {
    return a.x < b.XMax() - 1 && b.x < a.XMax() - 1 && a.y < b.YMax() - 1 && b.y < a.YMax() - 1;
}

// A failure unless what lies inside its backing.
void ExpectOnBacking(const Covered& what, const Covered& backing) {
    const UIK::Rect& b = backing.rect;
    const UIK::Rect& r = what.rect;
    EXPECT_TRUE(r.x >= b.x && r.XMax() <= b.XMax() && r.y >= b.y && r.YMax() <= b.YMax())
        << what.path << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height << ") is not on its backing " << backing.path << " ("
        << b.x << "," << b.y << " " << b.width << "x" << b.height << ")";
}

class HudFitTest : public TestSupport::RunWalkTest, public ::testing::WithParamInterface<HudCase> {
protected:
    void SetUp() override { StartRun({GetParam().play, GetParam().language, GetParam().leftHanded}); }
    // Every text of the HUD at its widest fits its box, and no two of its elements overlap.
    void Look();
    // The element at path if it is shown (and not faded out), else nothing.
    void Cover(std::vector<Covered>& out, const char* path) {
        Engine::Transform* t = ui->GetTransform().Find(path);
        if (!t || !t->GetGameObject().ActiveInHierarchy()) return;
        Engine::GameObject& object = t->GetGameObject();
        const auto* rect = object.GetComponent<UIK::RectTransform>();
        if (!rect || !rect->Placed()) return;
        UIK::Rect r = rect->ScreenBounds();
        if (const auto* text = object.GetComponent<UIK::Text>()) {
            const float scale = rect->GetRect().width > 0 ? r.width / rect->GetRect().width : 1.0f;
            const float w = std::min(text->PreferredWidth(), rect->GetRect().width) * scale;
            // The ink of a line of digits and capitals is about three quarters of an em tall (the
            // line box is taller, its leading belongs to no one).
            const float h = std::min(text->PreferredHeight(), text->FontSize() * 0.75f) * scale;
            const bool left = text->Alignment() == UIK::TextAnchor::MiddleLeft;
            r = {left ? r.x : r.Center().x - w * 0.5f, r.Center().y - h * 0.5f, w, h};
        }
        out.push_back({TestSupport::PathOf(object), r});
    }
};

TEST_P(HudFitTest, TextsFitAndNothingOverlaps) {
    TestSupport::LogCapture log;
    WalkRunScreens([&](const Shown&) { Look(); }, Walk::HudOnly);
}

void HudFitTest::Look() {
    for (const std::string& line : TestSupport::OverflowingTexts(*ui)) ADD_FAILURE() << line;

    std::vector<Covered> covered;
    const bool gems = ui->GetTransform().Find("GemsPanel") && ui->GetTransform().Find("GemsPanel")->GetGameObject().ActiveInHierarchy();
    // The score (or the gem and its count) lies on its backing, which stands clear of the rest.
    std::vector<Covered> onBacking;
    if (gems) {
        Cover(onBacking, "GemsPanel/Icon");
        Cover(onBacking, "GemsPanel/Gems");
        Cover(covered, "GemsPanel/Backing");
    } else {
        Cover(onBacking, "ScorePanel/Score");
        Cover(covered, "ScorePanel/Backing");
        Cover(covered, "ScorePanel/Factor");
    }
    ASSERT_FALSE(onBacking.empty());
    ASSERT_FALSE(covered.empty());
    for (const Covered& c : onBacking) ExpectOnBacking(c, covered.front());
    // The stone's warning: its words on their own backing.
    std::vector<Covered> warning;
    Cover(warning, "Danger");
    Cover(warning, "Danger/Label");
    ASSERT_EQ(warning.size(), 2u) << "the stone's warning and its backing";
    ExpectOnBacking(warning[1], warning[0]);
    for (const char* path : {"Combo/Backing", "CoinsPanel", "PauseButton", "ProgressBar", "ActionButton/Word", "TutorialHint", "Danger"}) {
        Cover(covered, path);
    }
    ASSERT_GE(covered.size(), 5u) << "the HUD elements were not found";
    for (size_t i = 0; i < covered.size(); ++i) {
        for (size_t j = i + 1; j < covered.size(); ++j) {
            const UIK::Rect& a = covered[i].rect;
            const UIK::Rect& b = covered[j].rect;
            EXPECT_FALSE(Overlap(a, b)) << covered[i].path << " (" << a.x << "," << a.y << " " << a.width << "x" << a.height << ") overlaps "
                                        << covered[j].path << " (" << b.x << "," << b.y << " " << b.width << "x" << b.height << ")";
        }
    }
}

std::vector<HudCase> Cases() {
    static const char* const names[] = {"En", "Ru", "Uk"};
    const Localization::Languages languages[] = {Localization::Languages::En, Localization::Languages::Rus, Localization::Languages::Ukr};
    struct Place {
        const char* name;
        const char* play;
    };
    const Place places[] = {{"Forest", "endless:Forest"}, {"Stones", "endless:Stones"}, {"Castle", "endless:Castle"},
                            {"Tutorial", "tutorial"}, {"GemsLevel", "level:Forest:8"}};
    static std::vector<std::string> labels;
    std::vector<HudCase> cases;
    labels.reserve(30);
    for (const bool left : {false, true}) {
        for (const Place& place : places) {
            for (int l = 0; l < 3; ++l) {
                labels.push_back(std::string(place.name) + names[l] + (left ? "LeftHanded" : ""));
                cases.push_back({labels.back().c_str(), place.play, languages[l], left});
            }
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Locations, HudFitTest, ::testing::ValuesIn(Cases()), [](const auto& info) { return std::string(info.param.name); });

} // namespace
