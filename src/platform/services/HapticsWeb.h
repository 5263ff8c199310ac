// Vibration in a browser page (web build only): navigator.vibrate, where the browser has it.
#pragma once

namespace Pellix::Engine {

// Gives the haptics service the page's vibrate call when the browser has one (phones' browsers
// mostly do; desktop ones mostly not), else leaves it unable to vibrate.
void UseWebVibration();

} // namespace Pellix::Engine
