#include "platform/render/Screenshot.h"

#include "platform/core/Log.h"

// The implementation lives in libstb; only the declarations are included here.
#include <stb/stb_image_write.h>

#include <filesystem>
#include <system_error>

namespace Pellix::Engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Log::Error("Screenshot", "can't write " + path + ": no picture of that size");
        return false;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The window shows the frame opaque; keep the file the same.
    std::vector<uint8_t> opaque = rgba;
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4)) {
        Log::Error("Screenshot", "can't write " + path + (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    Log::Info("Screenshot", "wrote " + path);
    return true;
}

} // namespace Pellix::Engine
