/*
 * Feeds small sound configs to SoundLibrary::FromConfig and checks that a clip length or fade
 * scale outside its range, or a length of the wrong type, raises a ConfigError with the file and
 * JSON path. It also checks that the longest permitted clip loads and that the game's own asset
 * keeps within that limit.
 */
#include "app/SoundLibrary.h"
#include "platform/assets/Config.h"

#include <gtest/gtest.h>

using Pellix::Engine::ConfigError;
using Pellix::Engine::ConfigNode;
using Pellix::Global::SoundLibrary;

namespace {
// Just the length of clip "a" and the fade scale vary; the rest is valid, so an error can be
// traced to them. Taking JSON values allows a string where a number belongs.
nlohmann::json Library(const nlohmann::json& clipLength, const nlohmann::json& fadeScale = 1.0) {
    return {{"fadeScale", fadeScale},
            {"menuMusic", "menu"},
            {"gameMusic", "game"},
            {"clips", {{"menu", 30.0}, {"game", 20.0}, {"a", clipLength}, {"b", 0.2}}},
            {"sets", {{"ab", {{"canRepeat", false}, {"clips", {"a", "b"}}}}}}};
}
} // namespace

TEST(SoundLibraryTest, ClipLengthsAndTheFadeAreRangeChecked) {
    // A clip of 1e14 s allocated until bad_alloc, 3e6 s allocated 12 GB of placeholder samples.
    struct Case {
        nlohmann::json doc;
        const char* path;
    };
    for (const Case& c : {Case{Library(1e14), "$.clips.a"}, Case{Library(3e6), "$.clips.a"}, Case{Library(300.5), "$.clips.a"},
                          Case{Library(0.0), "$.clips.a"}, Case{Library(-2.0), "$.clips.a"}, Case{Library(1e300), "$.clips.a"},
                          Case{Library("long"), "$.clips.a"}, Case{Library(0.5, 0.0), "$.fadeScale"},
                          Case{Library(0.5, 1e30), "$.fadeScale"}}) {
        try {
            SoundLibrary::FromConfig(ConfigNode(c.doc, "Configs/Sounds.json", "$"));
            ADD_FAILURE() << "accepted " << c.doc.dump();
        } catch (const ConfigError& e) {
            EXPECT_EQ(e.File(), "Configs/Sounds.json");
            EXPECT_EQ(e.JsonPath(), c.path) << c.doc.dump();
        }
    }
    // The upper limit itself is accepted, while a length of 0 is refused above.
    const SoundLibrary longest = SoundLibrary::FromConfig(ConfigNode(Library(SoundLibrary::MAX_CLIP_SECONDS), "Configs/Sounds.json", "$"));
    EXPECT_FLOAT_EQ(longest.Clip("a")->Length(), SoundLibrary::MAX_CLIP_SECONDS);
    const SoundLibrary game = SoundLibrary::Load();
    for (const auto& [name, clip] : game.Clips()) EXPECT_LE(clip->Length(), SoundLibrary::MAX_CLIP_SECONDS) << name;
}
