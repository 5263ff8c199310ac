/*
 * Supplies a browser page's install id and opens addresses in new tabs. A well-formed id saved in
 * localStorage is reused; otherwise a new one is made and stored. Both functions log their own
 * failures, and WebInstallId returns an id even then. Device caches that id, so storage is not
 * read again until the next Configure.
 */
#include "platform/services/DeviceWeb.h"

#include "platform/core/Log.h"
#include "platform/services/Device.h"
#include "platform/store/LocalStoragePrefStore.h"

#include <emscripten/emscripten.h>

namespace Pellix::Engine {
namespace {
constexpr const char* kComponent = "Device";
constexpr const char* kInstallIdKey = "pellix/install-id";

// clang-format off
EM_JS(int, pellix_open_tab, (const char* url), {
    // With noopener the browser returns null even when the tab opened; only an exception says no.
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener');
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on
} // namespace

std::string WebInstallId() {
    std::unique_ptr<IKeyValueArea> storage = OpenBrowserLocalStorage();
    if (storage) {
        if (auto saved = storage->Get(kInstallIdKey)) {
            if (Device::IsUuid(*saved)) return *saved;
            Log::Warning(kComponent, std::string("'") + kInstallIdKey + "' holds no install id; writing a new one");
        }
    }
    const std::string id = Device::NewUuid();
    // With no storage the test stops before Set, so a missing store and a failed write share one
    // log line, and the new id is still returned.
    if (!storage || !storage->Set(kInstallIdKey, id)) {
        Log::Error(kComponent, "the page can't keep the install id; it lasts for this session only");
    }
    return id;
}

bool WebOpenUrl(const std::string& url) {
    if (!pellix_open_tab(url.c_str())) {
        Log::Error(kComponent, "the browser did not open '" + url + "'");
        return false;
    }
    Log::Info(kComponent, "opening '" + url + "' in a new tab");
    return true;
}

} // namespace Pellix::Engine
