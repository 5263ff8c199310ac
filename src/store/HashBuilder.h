// Saved values of the player's profile: the digest, the cipher, the saved-value family, the
// masked integer, the game store with its migrations, and the level progress.
#pragma once

#include <string>
#include <string_view>

namespace Pellix::Store {

class HashBuilder {
public:
    // Lowercase hexadecimal SHA-256 of the UTF-8 bytes of rawData: 64 characters, two per byte.
    static std::string ComputeSha256Hash(std::string_view rawData);
};

} // namespace Pellix::Store
