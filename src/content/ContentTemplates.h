#pragma once

namespace Pellix::PlatformContent {

// Registers the templates of the run's content: "Coin", "Gem" and "Finish" (the boost and special
// platforms that carry content are the bridge's: Platforms::RegisterSpecialTemplates).
void RegisterContentTemplates();

} // namespace Pellix::PlatformContent
