// Engine crypto: the digests, key derivation, block cipher and text encoding that saved values use.
// Thin wrappers over OpenSSL libcrypto (EVP); stateless, safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Engine {

struct Crypto {
    // SHA-256 of the bytes of data: 32 bytes.
    static std::vector<uint8_t> Sha256(std::string_view data);
    // SHA-256 of data as lowercase hexadecimal, 64 characters.
    static std::string Sha256Hex(std::string_view data);
    // PBKDF2 with HMAC-SHA-1 (RFC 2898): `length` bytes from password, salt and iteration count
    // (>= 1). An empty vector when OpenSSL refuses the parameters.
    static std::vector<uint8_t> Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt,
                                               int iterations, size_t length);
    // AES-256-CBC with PKCS#7 padding. key32 must be 32 bytes and iv16 16 bytes (else: empty result,
    // logged). The output is always a whole number of 16-byte blocks, at least one.
    static std::vector<uint8_t> AesCbcEncrypt(const std::vector<uint8_t>& key32, const std::vector<uint8_t>& iv16,
                                              std::string_view plain);
    // The inverse: nullopt on a bad key/IV size, a length that is not a positive multiple of 16, or
    // bad padding (wrong key or damaged text).
    static std::optional<std::string> AesCbcDecrypt(const std::vector<uint8_t>& key32,
                                                    const std::vector<uint8_t>& iv16,
                                                    const std::vector<uint8_t>& cipher);
    // Base64, standard alphabet, '=' padding, no line breaks.
    static std::string Base64Encode(const std::vector<uint8_t>& bytes);
    // Strict decoding of padded standard Base64 (no white space, length a multiple of 4, padding
    // only at the end); nullopt when the text is not valid.
    static std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
    // MD5 of data as lowercase hexadecimal, 32 characters (not for security: device ids only).
    static std::string Md5Hex(std::string_view data);

    // Lowercase hexadecimal of bytes.
    static std::string ToHex(const std::vector<uint8_t>& bytes);
};

} // namespace Pellix::Engine
