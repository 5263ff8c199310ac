// What the device does differently in a browser page (web build only): the install id lives in
// localStorage, and addresses open in a new tab.
#pragma once

#include <string>

namespace Pellix::Engine {

// The install id under "pellix/install-id" in localStorage, created (UUID v4) when absent or
// not an id; when the page can't store it, it lasts for the session (logged once).
std::string WebInstallId();
// Opens an http(s) address in a new tab, without giving it this page (noopener). False and a
// log line when the browser blocks it.
bool WebOpenUrl(const std::string& url);

} // namespace Pellix::Engine
