#pragma once

#include "EngineFixture.h"
#include "app/Main.h"
#include "platform/services/Device.h"
#include "scenes/TransferScene.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A runtime with the three scenes ("Menu" and "Game" empty but for a marker object) and a service
// root on a real profile folder, made fresh for each test.
class AppTest : public EngineTest {
protected:
    AppTest() {
        static int counter = 0;
        profile = std::filesystem::temp_directory_path() /
                  ("pellix-app-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(profile);
        std::filesystem::create_directories(profile);
        // Offline: the ad service answers every load with a failure and never waits on a timer.
        Pellix::Engine::Device::Instance().Configure(profile.string(), "en", true);
        Pellix::Global::MainSettings settings;
        settings.profileDir = profile.string();
        Pellix::Global::Main::Configure(settings);
        RegisterScenes(rt);
    }
    ~AppTest() override {
        owned.reset();
        Pellix::Global::Main::Configure({});
        Pellix::Engine::Device::Instance().Configure("", "", false);
        std::error_code ec;
        std::filesystem::remove_all(profile, ec);
    }

    static void RegisterScenes(Pellix::Engine::Runtime& runtime) {
        runtime.RegisterScene("Transfer", Pellix::Scenes::BuildTransferScene);
        runtime.RegisterScene("Menu", [](Pellix::Engine::Scene& s) { s.CreateObject("MenuMarker"); });
        runtime.RegisterScene("Game", [](Pellix::Engine::Scene& s) { s.CreateObject("GameMarker"); });
    }

    // A new app run on the same profile: the old runtime (and its root) goes first.
    void Restart() {
        owned.reset();
        owned = std::make_unique<Pellix::Engine::Runtime>();
        RegisterScenes(*owned);
    }
    Pellix::Engine::Runtime& Rt() { return *owned; }

    // The analytics lines written so far.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(profile / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    std::filesystem::path profile;
};
