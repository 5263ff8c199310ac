// The encodings every crypto backend shares (the OpenSSL one and the browser's).
#include "platform/crypto/Crypto.h"

namespace Pellix::Engine {

std::string Crypto::ToHex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 0x0f]);
    }
    return hex;
}

std::string Crypto::Sha256Hex(std::string_view data) { return ToHex(Sha256(data)); }

} // namespace Pellix::Engine
