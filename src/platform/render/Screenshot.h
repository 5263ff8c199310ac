// Writing pictures to PNG files (screenshots of the last frame, generated art for checking).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Pellix::Engine {

// Writes RGBA rows (top down) as an opaque PNG at `path`, creating its folder if needed.
// False with one log line naming the path on failure.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

} // namespace Pellix::Engine
