/*
 * Drives the privacy window without the menu scene: a test builds one for an address, shows it
 * with a callback and calls its actions directly. Confirm is expected to hide the window and use
 * up the callback, while ViewPolicy passes the address to the device's URL opener and leaves the
 * window open. A recording script takes the opener's place, so the address can be read back.
 */
#include "UrlRecorder.h"
#include "EngineFixture.h"
#include "platform/services/Device.h"
#include "ui/menus/PrivacyWindow.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using Pellix::UI::PrivacyWindow;

class PrivacyWindowTest : public EngineTest {
protected:
    PrivacyWindow* MakeWindow(const std::string& address) {
        Pellix::Engine::GameObject* object = Make("PrivacyWindow");
        auto* window = object->AddComponent<PrivacyWindow>(address);
        object->SetActive(false);
        return window;
    }
};

TEST_F(PrivacyWindowTest, ConsentHidesTheWindowAndRunsTheCallbackOnce) {
    PrivacyWindow* window = MakeWindow("https://example.org/privacy");
    EXPECT_FALSE(window->Visible());
    int calls = 0;
    window->Show([&] {
        EXPECT_FALSE(window->Visible()) << "hidden before the callback runs";
        ++calls;
    });
    EXPECT_TRUE(window->Visible());
    window->Confirm();
    window->Confirm(); // a second press (the window is gone) runs nothing
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(window->Visible());

    // The count stands at 1 here, so a callback run by Hide or by the late Confirm would make it
    // 11.
    window->Show([&] { calls += 10; });
    window->Hide();
    window->Confirm();
    EXPECT_EQ(calls, 1) << "Hide is not consent";
}

TEST_F(PrivacyWindowTest, ViewPolicyOpensTheConfiguredAddress) {
    // The process id keeps test programs running side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pellix-privacy-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const TestSupport::UrlRecorder recorder(dir);
    Pellix::Engine::Device::Instance().SetUrlOpener(recorder.Script());

    PrivacyWindow* window = MakeWindow("https://example.org/privacy?lang=en");
    window->Show([] {});
    ASSERT_TRUE(window->ViewPolicy());
    EXPECT_EQ(recorder.WaitForAddress(), "https://example.org/privacy?lang=en");
    EXPECT_TRUE(window->Visible()) << "reading the policy is not consent";

    PrivacyWindow* bad = MakeWindow("javascript:alert(1)");
    EXPECT_FALSE(bad->ViewPolicy());
    // The device outlives the test, so the opener is replaced before the recorder's folder is
    // deleted.
    Pellix::Engine::Device::Instance().SetUrlOpener("xdg-open");
    fs::remove_all(dir);
}
