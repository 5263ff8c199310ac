// The analytics file of a browser page (web build only): a bounded log in localStorage under
// "pellix/analytics" (a JSON array of the newest lines), each line also on the console.
#pragma once

#include <string>

namespace Pellix::Engine {

// Where the lines are kept (the service's Path() in the web build).
constexpr const char* kWebAnalyticsPath = "localStorage:pellix/analytics";
// The most lines the log keeps; older ones drop off the front.
constexpr int kWebAnalyticsLines = 500;

// Appends one analytics line (a JSON object as AnalyticsService writes it).
void WebAnalyticsAppend(const std::string& line);

} // namespace Pellix::Engine
