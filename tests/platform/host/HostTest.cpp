// The host in this process, with a stand-in game.
#include "platform/host/Host.h"

#include "ProcessRunner.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

using Pellix::Engine::GameModule;
using Pellix::Engine::Host;

TEST(HostTest, AnythingThatEscapesTheRunEndsItWithOneLineAndStatusOne) {
    // The statistics are written after the main loop's own error handling: what a game's hook
    // throws there reaches the host's top level.
    struct Case {
        std::function<void()> fail;
        const char* line;
    };
    const std::string profile = TestSupport::FreshTempDir("host-toplevel");
    for (const Case& c : {Case{[] { throw std::runtime_error("stats broke\nbadly"); }, "[Host] stats broke badly\n"},
                          Case{[] { throw std::bad_alloc(); }, "[Host] out of memory\n"},
                          Case{[] { throw 42; }, "[Host] unknown error\n"}}) {
        GameModule module;
        module.addStats = [&](nlohmann::ordered_json&) { c.fail(); };
        const char* argv[] = {"pellix", "--headless", "--frames", "2", "--seed", "1", "--stats", "--profile", profile.c_str()};
        testing::internal::CaptureStderr();
        const int status = Host::Run(9, argv, std::move(module));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.line;
        ASSERT_GE(err.size(), std::string(c.line).size()) << err;
        EXPECT_EQ(err.substr(err.size() - std::string(c.line).size()), c.line) << err;
        // A game started later in this process without a host must not open this run's profile.
        EXPECT_EQ(Host::ProfileDir(), "") << c.line;
    }
}
