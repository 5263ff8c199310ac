// What every test gets around it, whatever order the suite runs in (shuffled, one process):
// - it starts from the process-wide state a fresh process has: the random source unseeded, the
//   time scale 1, no way to vibrate (nothing recorded), and leaves the template registry as it
//   found it;
// - the folders it made with TestSupport::FreshTempDir are removed when it passes and kept,
//   named in the output, when it fails, so its profile and logs can be read afterwards.

#include "ProcessRunner.h"

#include "platform/assets/Templates.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/services/Haptics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

class ProcessStateGuard final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Pellix::Engine::Random::Reset();
        Pellix::Engine::Time::SetTimeScale(1.0f);
        Pellix::Engine::Haptics::Instance().Reset();
        templates_ = Pellix::Engine::Templates::Snapshot();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        Pellix::Engine::Templates::Restore(std::move(templates_));
        Pellix::Engine::Time::SetTimeScale(1.0f);
        Pellix::Engine::Haptics::Instance().Reset();
    }
    Pellix::Engine::Templates::Registry templates_;
};

class TempDirCleanup final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& info) override {
        auto& dirs = TestSupport::TestTempDirs();
        const bool passed = info.result() == nullptr || !info.result()->Failed();
        for (const std::string& dir : dirs) {
            if (passed) {
                std::error_code ec;
                std::filesystem::remove_all(dir, ec);
            } else {
                std::cout << "[ kept     ] " << dir << " (" << info.test_suite_name() << "." << info.name() << ")\n";
            }
        }
        dirs.clear();
    }
};

// Registered before main runs: the listener list exists as soon as the unit test singleton does.
const bool registered = [] {
    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    listeners.Append(new ProcessStateGuard);
    listeners.Append(new TempDirCleanup);
    return true;
}();

} // namespace
