// The saved-value decode path: stored text -> Base64 -> AES-256-CBC -> the value's text (a number,
// a boolean, a record's JSON) -> the value. The first byte picks the kind of value; with bit 7 of
// the second byte the rest is the plain text, encrypted as the game would (so the fuzzer reaches
// the parsers behind the cipher), otherwise it is the stored text as it stands.
// A load never throws; and whatever it loaded, saving it and loading again gives the same text.
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefStore.h"
#include "store/Cipher.h"
#include "store/HashBuilder.h"
#include "store/SaveData.h"
#include "store/SaveValue.h"
#include "store/StoreRecords.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

using namespace Pellix;

namespace {

constexpr const char* kName = "FuzzValue";

template <typename V>
void RoundTrip(Engine::MemoryPrefStore& prefs, const std::string& key) {
    V value(prefs, kName);
    value.Load();
    value.Save();
    const std::string first = prefs.Get(key).value_or("");
    V again(prefs, kName);
    again.Load();
    if (again.LoadedDamaged()) std::abort(); // what a load produced must save as something readable
    again.Save();
    if (prefs.Get(key).value_or("") != first) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const std::string key = Store::HashBuilder::ComputeSha256Hash(kName);
    const std::string payload(reinterpret_cast<const char*>(data + 2), size - 2);
    Engine::MemoryPrefStore prefs;
    prefs.Set(key, (data[1] & 0x80) ? Store::Cipher::Encrypt(payload, Store::Cipher::KeyFor(key)) : payload);
    switch (data[0] % 8) {
    case 0: RoundTrip<Store::SaveInt>(prefs, key); break;
    case 1: RoundTrip<Store::SaveBool>(prefs, key); break;
    case 2: RoundTrip<Store::SaveFloat>(prefs, key); break;
    case 3: RoundTrip<Store::SaveString>(prefs, key); break;
    case 4: RoundTrip<Store::SaveData<Store::AdStorage>>(prefs, key); break;
    case 5: RoundTrip<Store::SaveData<Store::BoostStoreDictionary>>(prefs, key); break;
    case 6: RoundTrip<Store::SaveData<Store::RunesStoreDictionary>>(prefs, key); break;
    case 7: RoundTrip<Store::SaveData<Store::LocationHighscoreDictionary>>(prefs, key); break;
    }
    return 0;
}
