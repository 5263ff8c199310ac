#pragma once

namespace Pellix::Platforms {

// Registers the boost platforms and every location's special platforms (names in
// content/ContentTemplates.cpp). Needs the obstacle templates ("Golem", "Skeleton", "Gates",
// "Jumper", "Stone") registered before a special platform is instantiated.
void RegisterSpecialTemplates();

} // namespace Pellix::Platforms
