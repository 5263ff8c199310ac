// The run's HUD on every location (each endless location, the tutorial run and a gems level) in
// each language, for the right hand and mirrored for the left, with its numbers at their widest: every text fits its box, and no two HUD
// elements (score or gems, the score added, the combo, the coins, the pause button, the progress
// bar, the action's word, the hint line, the stone's warning) overlap on the screen.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "UiFit.h"

#include "GameModule.h"
#include "app/Localizator.h"
#include "app/Main.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UI.h"
#include "run/GameHandler.h"
#include "store/GameStore.h"
#include "tutorial/TutorialPanels.h"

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

class HudFitTest : public EngineTest, public ::testing::WithParamInterface<HudCase> {
protected:
    void SetUp() override {
        Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", GetParam().play});
        MakeGameModule().start(rt, options);
        // The game scene is built a few frames on, from the profile as it is then.
        Global::Main::Instance().Store().LeftHanded().SetValue(GetParam().leftHanded);
        Localization::Localizator::Instance().SetLanguage(GetParam().language);
        for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
        ASSERT_NE(Game::GameHandler::Instance(), nullptr);
        Step(2);
        ui = Engine::SceneManager::ActiveScene().Find("Game/UI");
        ASSERT_NE(ui, nullptr);
    }
    UIK::Text* TextAt(const char* path) {
        Engine::Transform* t = ui->GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<UIK::Text>() : nullptr;
    }
    void Show(const char* path) {
        if (Engine::Transform* t = ui->GetTransform().Find(path)) t->GetGameObject().SetActive(true);
    }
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
    Engine::GameObject* ui = nullptr;
};

TEST_P(HudFitTest, TextsFitAndNothingOverlaps) {
    TestSupport::LogCapture log;
    // The widest numbers a run shows, the combo at its height and the action's word up.
    if (auto* t = TextAt("ScorePanel/Score")) t->SetText("9999");
    if (auto* t = TextAt("ScorePanel/Factor")) t->SetText("+10");
    if (auto* t = TextAt("Combo/Label")) {
        std::string combo = Localization::Localizator::Instance().GetText("hud_combo");
        if (const size_t at = combo.find("{0}"); at != std::string::npos) combo.replace(at, 3, "99");
        t->SetText(combo);
    }
    if (auto* t = TextAt("CoinsPanel/Coins")) t->SetText("999");
    if (auto* t = TextAt("GemsPanel/Gems")) t->SetText("10/10");
    if (auto* t = TextAt("ActionButton/Word")) t->SetText(Localization::Localizator::Instance().GetText("action_defend"));
    if (auto* t = ui->GetTransform().Find("TutorialHint")) {
        auto* hint = t->GetGameObject().GetComponent<Tutor::TutorialHintUI>();
        hint->Show();
        hint->SetAlpha(1);
        // The longest of the run's hint lines in this language.
        std::string longest;
        for (const char* id : {"tutor_tap_hint", "tutor_jump_hint", "tutor_attack_hint", "tutor_defend_hint", "tutor_guard_hint",
                               "tutor_coins_hint", "tutor_boost_hint"}) {
            const std::string text = Localization::Localizator::Instance().GetText(id);
            if (text.size() > longest.size()) longest = text;
        }
        hint->SetText(longest);
    }
    if (auto* t = TextAt("TutorialFail/Label")) {
        // The longest of the tutorial run's words after a failed attempt.
        std::string longest;
        for (const char* id : {"tutor_run_fail_stack", "tutor_run_fail_fall", "tutor_run_fail_jump", "tutor_run_fail_attack",
                               "tutor_run_fail_defend"}) {
            const std::string text = Localization::Localizator::Instance().GetText(id);
            if (text.size() > longest.size()) longest = text;
        }
        t->SetText(longest);
    }
    Show("Combo");
    Step();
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
    for (const Covered& c : onBacking) {
        const UIK::Rect& b = covered.front().rect;
        const UIK::Rect& r = c.rect;
        EXPECT_TRUE(r.x >= b.x && r.XMax() <= b.XMax() && r.y >= b.y && r.YMax() <= b.YMax())
            << c.path << " (" << r.x << "," << r.y << " " << r.width << "x" << r.height << ") is not on its backing (" << b.x << ","
            << b.y << " " << b.width << "x" << b.height << ")";
    }
    for (const char* path : {"Combo/Backing", "CoinsPanel", "PauseButton", "ProgressBar", "ActionButton/Word", "TutorialHint", "Danger/Label"}) {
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
