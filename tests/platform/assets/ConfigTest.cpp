/*
 * Checks that a failed config read says which file and which JSON value caused it. The fixture
 * points the global asset root at a temporary directory, where tests write files and load them by
 * name without the .json ending. Two tests run a table of lambdas that must each throw
 * ConfigError, then compare its file, path and message. The last test parses text directly, with
 * no file on disk.
 */
#include "platform/assets/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Pellix::Engine::Assets;
using Pellix::Engine::ConfigError;

namespace {

// The asset root is static state shared by the whole process, so the fixture saves it before each
// test and puts it back afterwards. Otherwise later tests would look for assets in a deleted
// directory.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = Assets::Root();
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process reuse the path, which works because TearDown removes the
        // directory.
        dir = std::filesystem::temp_directory_path() / ("pellix-config-" + std::to_string(::getpid()));
        // Creates the parent directory as well; Write needs both, since an ofstream does not
        // create directories.
        std::filesystem::create_directories(dir / "Configs");
        Assets::SetRoot(dir.string());
    }
    void TearDown() override {
        Assets::SetRoot(previous);
        std::filesystem::remove_all(dir);
    }
    // The stream is a temporary, so it is flushed and closed at the end of the statement and the
    // text is on disk before the next load.
    void Write(const char* name, const char* text) { std::ofstream(dir / "Configs" / name) << text; }
    std::filesystem::path dir;
    std::string previous;
};

} // namespace

TEST_F(ConfigTest, ErrorsNameTheFileAndTheJsonPath) {
    // The second level holds a string where a number is read, which gives the type error below.
    Write("Good.json", R"({"levels": [{"waves": 3, "speed": 2.5}, {"waves": "many"}]})");
    Write("Broken.json", R"({"levels": [)");
    auto root = Assets::LoadConfig("Configs/Good");
    EXPECT_EQ(root["levels"][0].Int("waves"), 3);
    EXPECT_FLOAT_EQ(root["levels"][0].Float("speed"), 2.5f);
    // With two arguments, the second is the fallback for an absent key.
    EXPECT_EQ(root["levels"][0].Int("missing", 9), 9);

    struct Case {
        std::function<void()> read;
        const char* file;
        const char* path;
    };
    // Case stores bare char pointers, so these strings must be named locals that outlive the loop.
    const std::string good = (dir / "Configs/Good.json").string();
    const std::string broken = (dir / "Configs/Broken.json").string();
    const std::string missing = (dir / "Configs/Missing.json").string();
    // A value of the wrong type is reported at its own path, but an absent one at its container:
    // index 5 of a two-element array gives $.levels, and the unknown key gives $.levels[0]. A file
    // that can't be opened has no document, hence the empty path.
    for (const Case& c : {Case{[&] { root["levels"][1].Int("waves"); }, good.c_str(), "$.levels[1].waves"},
                          Case{[&] { root["levels"][0].String("speed"); }, good.c_str(), "$.levels[0].speed"},
                          Case{[&] { root["levels"][5]; }, good.c_str(), "$.levels"},
                          Case{[&] { root["levels"][0]["colour"]; }, good.c_str(), "$.levels[0]"},
                          Case{[&] { Assets::LoadConfig("Configs/Broken"); }, broken.c_str(), "$.levels[0]"}, // where the text ends
                          Case{[&] { Assets::LoadConfig("Configs/Missing"); }, missing.c_str(), ""}}) {
        try {
            c.read();
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.JsonPath(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos);
        }
    }
}

TEST_F(ConfigTest, NumbersOutOfRangeNameTheFileAndTheJsonPath) {
    // A double overflow at parse time, and numbers the member's type can't hold: converting
    // 5.11e34 to an integer was undefined behaviour.
    Write("Ads.json", R"({"ads": {"unit": "x", "adTimeout": 1e400}})");
    // The overflowing number is element 1 of an array inside element 2, hence $.waves[2].speed[1].
    Write("List.json", R"({"waves": [1, 2, {"speed": [0.5, -1e999]}]})");
    // This file must load without error, as each number fits a double; the typed reads are what
    // fail. -3e12 is too large for 32 bits, 9223372036854775808 is 2^63, one past the signed
    // 64-bit maximum, and 1e300 is far above the float limit of about 3.4e38.
    Write("Numbers.json", R"({"big": 5.11e+34, "neg": -3e12, "huge": 9223372036854775808, "wide": 1e300,
                              "half": 2.5, "count": 7, "speed": 2.5})");
    const std::string ads = (dir / "Configs/Ads.json").string();
    const std::string list = (dir / "Configs/List.json").string();
    struct Case {
        std::function<void()> read;
        std::string file;
        const char* path;
        const char* message;
    };
    auto numbers = [] { return Assets::LoadConfig("Configs/Numbers"); };
    const std::string file = (dir / "Configs/Numbers.json").string();
    // The first two cases fail while loading, the others while converting a member. A fraction
    // such as 2.5 is refused as an integer, not truncated. With three arguments, the last two are
    // the smallest and largest value allowed.
    for (const Case& c : {Case{[] { Assets::LoadConfig("Configs/Ads"); }, ads, "$.ads.adTimeout", "number out of range"},
                          Case{[] { Assets::LoadConfig("Configs/List"); }, list, "$.waves[2].speed[1]", "number out of range"},
                          Case{[&] { numbers().Int("big"); }, file, "$.big", "integer out of range"},
                          Case{[&] { numbers().Int("neg"); }, file, "$.neg", "integer out of range"},
                          Case{[&] { numbers().Int("huge"); }, file, "$.huge", "integer out of range"},
                          Case{[&] { numbers().Float("wide"); }, file, "$.wide", "number out of range"},
                          Case{[&] { numbers().Int("half"); }, file, "$.half", "expected an integer"},
                          Case{[&] { numbers().Int("count", 0, 5); }, file, "$.count", "from 0 to 5"},
                          Case{[&] { numbers().Float("speed", 0.0f, 1.0f); }, file, "$.speed", "from 0 to 1"}}) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.path;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), c.file);
            EXPECT_EQ(e.JsonPath(), c.path);
            const std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // The JSON library's own exception prefix must not leak into the message.
            EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
        }
    }
    // Both limits are inclusive: 7 passes with a maximum of 7, and 2.5 with a maximum of 2.5.
    EXPECT_EQ(numbers().Int("count", 0, 7), 7);
    EXPECT_FLOAT_EQ(numbers().Float("speed", 0.0f, 2.5f), 2.5f);
    EXPECT_EQ(numbers()["big"].Json().get<double>(), 5.11e34) << "the document itself is read as written";
}

TEST_F(ConfigTest, MalformedTextNamesWhereTheParserStopped) {
    struct Case {
        const char* text;
        const char* path;
    };
    // The path names the value being read when parsing stopped: "tru" is the third element of b,
    // so index 2, and a key with no value gives the key's path. Empty text fails at the root, "$".
    for (const Case& c : {Case{R"({"a": {"b": [1, 2, tru]}})", "$.a.b[2]"}, Case{R"({"a": 1, "b": })", "$.b"},
                          Case{R"([{"x": 1}, {"y": nope}])", "$[1].y"}, Case{"", "$"}}) {
        try {
            // The name is just a label for the error; no such file exists.
            Pellix::Engine::ParseConfigJson(c.text, "Text.json");
            ADD_FAILURE() << "parsed " << c.text;
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), "Text.json");
            EXPECT_EQ(e.JsonPath(), c.path) << c.text;
            EXPECT_NE(std::string(e.what()).find("malformed JSON"), std::string::npos) << e.what();
        }
    }
}
