// The game store's load over a fuzzed profile: an in-memory preference store filled from the
// input, then the game store made over it (load, migrations, save), then loaded again from what
// it saved. Input: one entry a line, "Name=plain text" (encrypted as the game would) or
// "!Name=stored text" (as it stands); Name is a saved value's name (Coins, Boosts, Forest, ...).
// Damage may cost the damaged values, never a crash, undefined behaviour or an exception.
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/Cipher.h"
#include "store/GameStore.h"
#include "store/HashBuilder.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace Pellix;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Engine::MemoryPrefStore prefs;
    size_t start = 0;
    while (start < input.size()) {
        size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        std::string_view line = input.substr(start, end - start);
        start = end + 1;
        const bool raw = !line.empty() && line[0] == '!';
        if (raw) line.remove_prefix(1);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        const std::string key = Store::HashBuilder::ComputeSha256Hash(line.substr(0, eq));
        const std::string text(line.substr(eq + 1));
        prefs.Set(key, raw ? text : Store::Cipher::Encrypt(text, Store::Cipher::KeyFor(key)));
    }
    prefs.Commit();
    Global::GameStore store(prefs, static_cast<int>(size % 3));
    store.Save();
    // What it saved loads again (the configuration behind the store is read once, at creation).
    store.Load();
    store.Save();
    return 0;
}
