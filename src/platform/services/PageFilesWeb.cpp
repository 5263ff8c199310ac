// The browser page's files: a Blob handed to a hidden <a download>, a hidden <input type=file>
// whose chosen file a FileReader reads into Module.pellixPicked for the next frame to take, and
// the page's localStorage for a kept text.
#include "platform/services/PageFiles.h"

#include "platform/core/Log.h"
#include "platform/store/LocalStoragePrefStore.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace Pellix::Engine::PageFiles {
namespace {

// clang-format off
EM_JS(int, pellix_page_has_document, (), { return typeof document !== 'undefined' && document.body ? 1 : 0; });
EM_JS(int, pellix_page_download, (const char* name, const char* bytes, int length), {
    try {
        var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], { type: 'application/octet-stream' });
        var url = URL.createObjectURL(blob);
        var link = document.createElement('a');
        link.href = url;
        link.download = UTF8ToString(name);
        link.style.display = 'none';
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        console.warn('the page could not start a download: ' + e);
        return 0;
    }
});
// Any file may be chosen (a phone's picker greys out files of an ending it does not know): the
// game says why one is refused.
EM_JS(int, pellix_page_pick, (double limit), {
    try {
        var input = document.getElementById('pellix-file-picker');
        if (!input) {
            input = document.createElement('input');
            input.type = 'file';
            input.id = 'pellix-file-picker';
            input.style.display = 'none';
            input.addEventListener('change', function() {
                var file = input.files && input.files[0];
                if (!file) return;
                var picked = { name: file.name, size: file.size, bytes: null, error: '' };
                input.value = ''; // the same file chosen again is a change too
                if (file.size > input.pellixLimit) {
                    Module.pellixPicked = picked;
                    return;
                }
                var reader = new FileReader();
                reader.onload = function() {
                    picked.bytes = new Uint8Array(reader.result);
                    Module.pellixPicked = picked;
                };
                reader.onerror = function() {
                    picked.error = String(reader.error || 'unreadable');
                    Module.pellixPicked = picked;
                };
                reader.readAsArrayBuffer(file);
            });
            document.body.appendChild(input);
        }
        input.pellixLimit = limit;
        delete Module.pellixPicked;
        input.click();
        return 1;
    } catch (e) {
        console.warn('the page could not open its file picker: ' + e);
        return 0;
    }
});
// 0: nothing chosen; 1: the bytes (a malloc'd copy in *bytes); 2: too large; 3: not readable
// (the browser's reason in *error). The name in *name; both malloc'd, or null.
EM_JS(int, pellix_page_take_picked, (char** name, double* size, char** bytes, int* length, char** error), {
    var picked = Module.pellixPicked;
    if (!picked) return 0;
    delete Module.pellixPicked;
    var copy = function(text) {
        var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
        stringToUTF8(text, p, n);
        return p;
    };
    HEAPU32[name >> 2] = copy(picked.name);
    HEAPF64[size >> 3] = picked.size;
    HEAPU32[error >> 2] = picked.error ? copy(picked.error) : 0;
    HEAPU32[bytes >> 2] = 0;
    HEAP32[length >> 2] = 0;
    if (picked.error) return 3;
    if (!picked.bytes) return 2;
    var p = _malloc(Math.max(picked.bytes.length, 1));
    HEAPU8.set(picked.bytes, p);
    HEAPU32[bytes >> 2] = p;
    HEAP32[length >> 2] = picked.bytes.length;
    return 1;
});
// clang-format on

std::string TakeText(char* text) {
    std::string out = text ? std::string(text) : std::string();
    std::free(text);
    return out;
}

} // namespace

Backend BrowserBackend() {
    Backend page;
    if (!pellix_page_has_document()) return page; // the game under node has no page
    page.download = [](const std::string& name, const std::string& bytes) {
        const bool started = pellix_page_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size())) != 0;
        if (started) Log::Info("Files", "downloading " + name + " (" + std::to_string(bytes.size()) + " bytes)");
        return started;
    };
    page.pick = [](std::uintmax_t limit) { return pellix_page_pick(static_cast<double>(limit)) != 0; };
    page.takePicked = []() -> std::optional<Picked> {
        char* name = nullptr;
        char* bytes = nullptr;
        char* error = nullptr;
        double size = 0;
        int length = 0;
        const int state = pellix_page_take_picked(&name, &size, &bytes, &length, &error);
        if (state == 0) return std::nullopt;
        Picked picked;
        picked.name = TakeText(name);
        picked.size = static_cast<std::uintmax_t>(size);
        picked.tooLarge = state == 2;
        picked.error = TakeText(error);
        if (bytes) picked.bytes.assign(bytes, static_cast<size_t>(length));
        std::free(bytes);
        Log::Info("Files", "picked " + picked.name + " (" + std::to_string(picked.size) + " bytes)");
        return picked;
    };
    page.keep = [](const std::string& key, const std::string& text) {
        const std::unique_ptr<IKeyValueArea> storage = OpenBrowserLocalStorage();
        return storage && storage->Set(key, text);
    };
    return page;
}

} // namespace Pellix::Engine::PageFiles
