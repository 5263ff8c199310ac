/*
 * Forwards each call to the matching function of one process-wide backend, testing first that it
 * is set; an empty one gives false or nullopt instead of being called.
 */
#include "platform/services/PageFiles.h"

#include <utility>

namespace Pellix::Engine::PageFiles {
namespace {

Backend& Current() {
#ifdef __EMSCRIPTEN__
    static Backend backend = BrowserBackend();
#else
    static Backend backend;
#endif
    return backend;
}

} // namespace

bool Available() { return Current().download && Current().pick && Current().takePicked; }

bool Download(const std::string& name, const std::string& bytes) {
    return Current().download && Current().download(name, bytes);
}

bool Pick(std::uintmax_t limit) { return Current().pick && Current().pick(limit); }

std::optional<Picked> TakePicked() { return Current().takePicked ? Current().takePicked() : std::nullopt; }

bool Keep(const std::string& key, const std::string& text) { return Current().keep && Current().keep(key, text); }

// Moves the old backend out to the caller, who can pass it back later to restore it.
Backend SetBackend(Backend backend) { return std::exchange(Current(), std::move(backend)); }

} // namespace Pellix::Engine::PageFiles
