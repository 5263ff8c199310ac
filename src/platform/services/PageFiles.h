// Files that cross a browser page: a download the player keeps, a file the player picks with the
// browser's file picker, and a spare text kept in the page's own storage. A desktop window has
// none of these (it reads and writes its profile folder instead): Available() is false there,
// unless a test puts a page of its own in place. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Pellix::Engine::PageFiles {

// A file the player chose. A file above the size limit given to Pick, or one the browser could
// not read (error set), arrives without its bytes.
struct Picked {
    std::string name;
    std::uintmax_t size = 0;
    bool tooLarge = false;
    std::string error;
    std::string bytes;
};

// What a page does; an empty function is something this page cannot do.
struct Backend {
    // Hands bytes to the browser as a download called name. False when the page could not.
    std::function<bool(const std::string& name, const std::string& bytes)> download;
    // Opens the file picker for one file (the browser asks only while a tap of the player is
    // fresh). What is chosen arrives later through takePicked; a closed picker sends nothing.
    std::function<bool(std::uintmax_t limit)> pick;
    // The file chosen since the last call, once.
    std::function<std::optional<Picked>()> takePicked;
    // Keeps text under key in the page's storage; false when the storage refuses it (full).
    std::function<bool(const std::string& key, const std::string& text)> keep;
};

// Whether the host moves files through a page: it can download and pick.
bool Available();
bool Download(const std::string& name, const std::string& bytes);
bool Pick(std::uintmax_t limit);
std::optional<Picked> TakePicked();
bool Keep(const std::string& key, const std::string& text);

// The page in use: the browser's in a web build, none elsewhere. Tests put one of their own in
// place and give the previous one back; returns the one replaced.
Backend SetBackend(Backend backend);

// The browser page's backend (web build only: PageFilesWeb.cpp).
Backend BrowserBackend();

} // namespace Pellix::Engine::PageFiles
