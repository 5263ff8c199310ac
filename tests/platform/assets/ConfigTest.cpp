#include "platform/assets/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Pellix::Engine::Assets;
using Pellix::Engine::ConfigError;

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Assets::Root();
        dir = std::filesystem::temp_directory_path() / ("pellix-config-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "Configs");
        Assets::SetRoot(dir.string());
    }
    void TearDown() override {
        Assets::SetRoot(previous);
        std::filesystem::remove_all(dir);
    }
    void Write(const char* name, const char* text) { std::ofstream(dir / "Configs" / name) << text; }
    std::filesystem::path dir;
    std::string previous;
};

} // namespace

TEST_F(ConfigTest, ErrorsNameTheFileAndTheJsonPath) {
    Write("Good.json", R"({"levels": [{"waves": 3, "speed": 2.5}, {"waves": "many"}]})");
    Write("Broken.json", R"({"levels": [)");
    auto root = Assets::LoadConfig("Configs/Good");
    EXPECT_EQ(root["levels"][0].Int("waves"), 3);
    EXPECT_FLOAT_EQ(root["levels"][0].Float("speed"), 2.5f);
    EXPECT_EQ(root["levels"][0].Int("missing", 9), 9);

    struct Case {
        std::function<void()> read;
        const char* file;
        const char* path;
    };
    const std::string good = (dir / "Configs/Good.json").string();
    const std::string broken = (dir / "Configs/Broken.json").string();
    const std::string missing = (dir / "Configs/Missing.json").string();
    for (const Case& c : {Case{[&] { root["levels"][1].Int("waves"); }, good.c_str(), "$.levels[1].waves"},
                          Case{[&] { root["levels"][0].String("speed"); }, good.c_str(), "$.levels[0].speed"},
                          Case{[&] { root["levels"][5]; }, good.c_str(), "$.levels"},
                          Case{[&] { root["levels"][0]["colour"]; }, good.c_str(), "$.levels[0]"},
                          Case{[&] { Assets::LoadConfig("Configs/Broken"); }, broken.c_str(), ""},
                          Case{[&] { Assets::LoadConfig("Configs/Missing"); }, missing.c_str(), ""}}) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.JsonPath(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos);
        }
    }
}
