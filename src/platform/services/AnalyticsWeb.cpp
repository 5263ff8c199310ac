/*
 * Echoes each analytics line to the console, then reads the saved JSON array from localStorage,
 * appends the line, trims the front and stores it back, keeping no state between calls.
 */
#include "platform/services/AnalyticsWeb.h"

#include <emscripten/emscripten.h>

namespace Pellix::Engine {
namespace {
// clang-format off
EM_JS(void, pellix_analytics_append, (const char* text, int keep), {
    var line = UTF8ToString(text);
    console.info('[analytics] ' + line);
    try {
        var key = 'pellix/analytics', lines = [];
        // Saved text that doesn't parse, or isn't an array, leaves lines empty, so the log starts
        // afresh.
        try {
            var saved = JSON.parse(localStorage.getItem(key) || '[]');
            if (Array.isArray(saved)) lines = saved;
        } catch (e) {}
        lines.push(line);
        if (lines.length > keep) lines = lines.slice(lines.length - keep);
        // A full quota drops the oldest half rather than the new line.
        for (;;) {
            try {
                localStorage.setItem(key, JSON.stringify(lines));
                break;
            } catch (e) {
                if (lines.length <= 1) break;
                // Rounding up drops 3 of 5 lines; a single line that still doesn't fit is given
                // up.
                lines = lines.slice(Math.ceil(lines.length / 2));
            }
        }
    } catch (e) {}
});
// clang-format on
} // namespace

void WebAnalyticsAppend(const std::string& line) { pellix_analytics_append(line.c_str(), kWebAnalyticsLines); }

} // namespace Pellix::Engine
