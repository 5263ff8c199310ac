// The page's window.localStorage as a key-value area (web build only). A write the browser
// refuses (QuotaExceededError, storage disabled in private modes) reports false.
#include "platform/core/Log.h"
#include "platform/store/LocalStoragePrefStore.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdlib>

namespace Pellix::Engine {
namespace {

// clang-format off
// Probed by reading: a full storage still holds the player's profile (only writing fails), while
// a page that may not use storage at all throws here.
EM_JS(int, pellix_storage_available, (), {
    try {
        // The result is dropped on purpose: a key that is absent gives null without throwing, so a
        // fresh profile also counts as available.
        localStorage.getItem('pellix/generation');
        return 1;
    } catch (e) {
        console.warn('no localStorage for this page: ' + e);
        return 0;
    }
});
// Does nothing when the page's Module defines no such handler.
EM_JS(void, pellix_show_not_saved_notice, (), {
    if (typeof Module.onProgressNotSaved === 'function') Module.onProgressNotSaved();
});
// The keys cross to C++ as one JSON array in a _malloc buffer that the caller must free.
// lengthBytesUTF8 leaves out the terminator, hence + 1: ["a"] is 5 bytes and gets 6. If the
// storage throws midway, the keys found so far are returned.
EM_JS(char*, pellix_storage_keys, (const char* prefix), {
    var p = UTF8ToString(prefix), keys = [];
    try {
        for (var i = 0; i < localStorage.length; i++) {
            var k = localStorage.key(i);
            if (k !== null && k.startsWith(p)) keys.push(k);
        }
    } catch (e) {}
    var text = JSON.stringify(keys), size = lengthBytesUTF8(text) + 1, out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// A null pointer means absent or unreadable. A stored empty text still returns a one-byte buffer,
// so the two stay distinct.
EM_JS(char*, pellix_storage_get, (const char* key), {
    var v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    var size = lengthBytesUTF8(v) + 1, out = _malloc(size);
    stringToUTF8(v, out, size);
    return out;
});
EM_JS(int, pellix_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        console.warn('localStorage refused a write: ' + e);
        return 0;
    }
});
// A removal that throws is ignored: the entry stays, and the store's Load sorts out leftovers at
// the next open.
EM_JS(void, pellix_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); } catch (e) {}
});
// clang-format on

std::optional<std::string> Take(char* text) {
    if (!text) return std::nullopt;
    // Copied before the free, since Take owns the buffer its caller received from JavaScript.
    std::string out(text);
    std::free(text);
    return out;
}

// Holds no state: each call goes straight to localStorage. Keys and values cross as C strings, so
// they must contain no NUL byte.
class BrowserLocalStorage final : public IKeyValueArea {
public:
    std::vector<std::string> KeysWithPrefix(const std::string& prefix) const override {
        const std::optional<std::string> text = Take(pellix_storage_keys(prefix.c_str()));
        std::vector<std::string> keys;
        // With exceptions turned off, malformed text parses to a discarded value, which fails the
        // array test below and yields no keys.
        const auto json = nlohmann::json::parse(text.value_or("[]"), nullptr, false);
        if (!json.is_array()) return keys;
        for (const auto& k : json) {
            if (k.is_string()) keys.push_back(k.get<std::string>());
        }
        return keys;
    }
    std::optional<std::string> Get(const std::string& key) const override { return Take(pellix_storage_get(key.c_str())); }
    bool Set(const std::string& key, const std::string& value) override {
        return pellix_storage_set(key.c_str(), value.c_str()) != 0;
    }
    void Remove(const std::string& key) override { pellix_storage_remove(key.c_str()); }
};

} // namespace

void ShowProgressNotSavedNotice() { pellix_show_not_saved_notice(); }

std::unique_ptr<IKeyValueArea> OpenBrowserLocalStorage() {
    if (!pellix_storage_available()) return nullptr;
    return std::make_unique<BrowserLocalStorage>();
}

} // namespace Pellix::Engine
