/*
 * Passes the text to the engine's SHA-256 and returns its hexadecimal digest.
 */
#include "store/HashBuilder.h"

#include "platform/crypto/Crypto.h"

namespace Pellix::Store {

std::string HashBuilder::ComputeSha256Hash(std::string_view rawData) { return Engine::Crypto::Sha256Hex(rawData); }

} // namespace Pellix::Store
