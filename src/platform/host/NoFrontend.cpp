#include "platform/host/Frontend.h"

namespace Pellix::Engine {

// Replaced by the SDL2 + OpenGL ES window frontend.
std::unique_ptr<IFrontend> MakeWindowFrontend() { return nullptr; }

} // namespace Pellix::Engine
