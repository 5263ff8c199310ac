// Every screen of the run, in each language and at a 16:9 and a tall phone's shape: no text
// overflows its box.
#include "EngineFixture.h"
#include "LogCapture.h"
#include "UiFit.h"

#include "GameModule.h"
#include "app/Localizator.h"
#include "app/LocaleString.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "run/GameHandler.h"
#include "tutorial/TutorialPanels.h"
#include "ui/run/UIManager.h"

#include <functional>

namespace {

using namespace Pellix;

// One run of the suite. The name becomes the suffix of the test's name, so it must be unique and
// made of plain letters and digits.
struct FitCase {
    const char* name;
    Localization::Languages language;
    int width;
    int height;
};

// GoogleTest finds this overload through the namespace of FitCase and uses it to print the
// parameter; without it the struct would appear as raw bytes.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class RunScreensFitTest : public EngineTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        // Set before the module starts, so the screens are built at the size under test.
        Engine::Screen::SetSize(GetParam().width, GetParam().height);
        Engine::HostOptions options;
        options.headless = true;
        options.extra.push_back({"play", "level:Forest:0"});
        MakeGameModule().start(rt, options);
        Localization::Localizator::Instance().SetLanguage(GetParam().language);
        // The language is set before the game scene is built, so its texts are in that language.
        for (int i = 0; i < 300 && !Game::GameHandler::Instance(); ++i) Step();
        // A fatal failure here makes GoogleTest skip the test body, which would otherwise use a
        // null ui.
        ASSERT_NE(Game::GameHandler::Instance(), nullptr);
        Step(2);
        ui = Engine::SceneManager::ActiveScene().Find("Game/UI");
        ASSERT_NE(ui, nullptr);
        manager = ui->GetComponent<Game::UIManager>();
    }
    // The size is set through a static call and would carry over into later tests, so it is put
    // back; GoogleTest runs this even when SetUp failed.
    void TearDown() override { Engine::Screen::SetSize(540, 960); }

    // Shows one screen, checks its texts, hides it again.
    void Check(const char* screen, const std::function<void()>& show, const std::function<void()>& hide) {
        SCOPED_TRACE(screen);
        show();
        Step();
        // The search covers the whole UI tree, which is why a screen is hidden again before the
        // next one is shown. The failures are not fatal, so one run reports all the overflowing
        // texts of a screen.
        for (const std::string& line : TestSupport::OverflowingTexts(*ui)) ADD_FAILURE() << line;
        hide();
        Step();
    }
    // Both pointers are borrowed from the active scene and are filled in by SetUp.
    Engine::GameObject* ui = nullptr;
    Game::UIManager* manager = nullptr;
};

TEST_P(RunScreensFitTest, NoTextOverflowsItsBox) {
    TestSupport::LogCapture log;
    // The HUD is already up while the level plays, so there is nothing to show or hide.
    Check("HUD", [] {}, [] {});
    Check("pause menu", [&] { manager->OnPause(); }, [&] { manager->OnUnpause(); });
    auto* info = ui->GetTransform().Find("TutorialInfo")->GetGameObject().GetComponent<Tutor::TutorialInfoUI>();
    for (const char* message : {"tutor_ideal_stack", "tutor_gems_hint"}) {
        Check(message, [&] { info->Show(Localization::LocaleString(message), nullptr); }, [&] { info->Hide(); });
    }
    auto* hint = ui->GetTransform().Find("TutorialHint")->GetGameObject().GetComponent<Tutor::TutorialHintUI>();
    // The hints share one box but differ in length, so each text is measured by itself.
    for (const char* message : {"tutor_tap_hint", "tutor_jump_hint", "tutor_attack_hint", "tutor_defend_hint"}) {
        Check(message,
              [&] {
                  hint->Show();
                  hint->SetText(Localization::LocaleString(message).Text());
              },
              [&] { hint->GetGameObject().SetActive(false); });
    }
}

// Three languages at two heights make six runs. The width stays at 540, so the shape goes from
// 9:16 to 9:19.5 by height alone.
INSTANTIATE_TEST_SUITE_P(Languages, RunScreensFitTest,
                         ::testing::Values(FitCase{"En540x960", Localization::Languages::En, 540, 960},
                                           FitCase{"Ru540x960", Localization::Languages::Rus, 540, 960},
                                           FitCase{"Uk540x960", Localization::Languages::Ukr, 540, 960},
                                           FitCase{"En540x1170", Localization::Languages::En, 540, 1170},
                                           FitCase{"Ru540x1170", Localization::Languages::Rus, 540, 1170},
                                           FitCase{"Uk540x1170", Localization::Languages::Ukr, 540, 1170}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
