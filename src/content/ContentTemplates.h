#pragma once

namespace Pellix::PlatformContent {

// Registers the templates of the run's content: "Coin", "Gem", "Finish", the boost platforms and
// the special platforms of every location (see ContentTemplates.cpp for the names).
void RegisterContentTemplates();

} // namespace Pellix::PlatformContent
