/*
 * Turns text or bytes into AES-CBC output and back, with key and IV both derived from a password
 * and the build's salt. Text passwords are hashed first and then join the raw-byte derivation; the
 * text forms also wrap the cipher bytes in Base64. Undecodable input comes back as nullopt, while
 * a derivation of the wrong length throws. Only KeyFor remembers its result, so the overloads
 * taking a password derive again on each call.
 */
#include "store/Cipher.h"

#include "platform/crypto/Crypto.h"

#include <stdexcept>
#include <unordered_map>

#ifndef PELLIX_PROFILE_SALT
#define PELLIX_PROFILE_SALT "50656c6c69785376"
#endif

namespace Pellix::Store {
namespace {

using Engine::Crypto;

constexpr int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Stops at the first character that is not a hex digit, the terminator included, so a short string
// is not read past its end.
constexpr bool IsHexSalt(const char* text) {
    for (size_t i = 0; i < Cipher::SALT_SIZE * 2; ++i) {
        if (HexDigit(text[i]) < 0) return false;
    }
    return text[Cipher::SALT_SIZE * 2] == '\0';
}

// sizeof counts the terminator, so 16 digits give 17. The setting must be a string literal for
// this to hold.
static_assert(sizeof(PELLIX_PROFILE_SALT) == Cipher::SALT_SIZE * 2 + 1 && IsHexSalt(PELLIX_PROFILE_SALT),
              "PELLIX_PROFILE_SALT must be 16 hex digits");

std::vector<uint8_t> DecodeSalt(const char* text) {
    std::vector<uint8_t> bytes(Cipher::SALT_SIZE);
    for (size_t i = 0; i < Cipher::SALT_SIZE; ++i) {
        // Two digits make one byte: "6c" gives 6 * 16 + 12 = 108. The static_assert above rules
        // out the -1 of a bad digit.
        bytes[i] = static_cast<uint8_t>(HexDigit(text[2 * i]) * 16 + HexDigit(text[2 * i + 1]));
    }
    return bytes;
}

// Borrows the bytes without copying, so the vector must outlive the view.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

const std::vector<uint8_t>& Cipher::Salt() {
    static const std::vector<uint8_t> salt = DecodeSalt(PELLIX_PROFILE_SALT);
    return salt;
}

CipherKey Cipher::DeriveKey(const std::vector<uint8_t>& passwordBytes) {
    std::vector<uint8_t> stream = Crypto::Pbkdf2HmacSha1(AsText(passwordBytes), Salt(), ITERATIONS, 48);
    // Checked before the split, since the iterators below assume 32 + 16 bytes.
    if (stream.size() != 48) throw std::runtime_error("[Cipher] key derivation failed");
    CipherKey out;
    out.key.assign(stream.begin(), stream.begin() + 32);
    out.iv.assign(stream.begin() + 32, stream.end());
    return out;
}

CipherKey Cipher::DeriveKey(std::string_view password) { return DeriveKey(Crypto::Sha256(password)); }

const CipherKey& Cipher::KeyFor(const std::string& password) {
    // Per thread, so that no lock is needed; entries are never removed, so references stay valid.
    thread_local std::unordered_map<std::string, CipherKey> keys;
    auto it = keys.find(password);
    // If the derivation throws, nothing is stored and the next call tries again. The reference
    // belongs to the calling thread's map and ends with that thread.
    if (it == keys.end()) it = keys.emplace(password, DeriveKey(password)).first;
    return it->second;
}

std::string Cipher::Encrypt(std::string_view plainText, std::string_view password) {
    return Encrypt(plainText, DeriveKey(password));
}

std::string Cipher::Encrypt(std::string_view plainText, const CipherKey& key) {
    // Padding fills up to the next 16-byte block: 20 bytes of text become 32 cipher bytes and 44
    // Base64 characters.
    return Crypto::Base64Encode(Crypto::AesCbcEncrypt(key.key, key.iv, plainText));
}

std::optional<std::string> Cipher::Decrypt(std::string_view encryptedText, std::string_view password) {
    return Decrypt(encryptedText, DeriveKey(password));
}

std::optional<std::string> Cipher::Decrypt(std::string_view encryptedText, const CipherKey& key, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = Crypto::Base64Decode(encryptedText);
    if (!bytes) {
        if (error) *error = "not valid Base64";
        return std::nullopt;
    }
    std::optional<std::string> plain = Crypto::AesCbcDecrypt(key.key, key.iv, *bytes);
    // A wrong key and damaged text cannot be told apart here, so they share one reason.
    if (!plain && error) *error = "does not decrypt (wrong salt or damaged text)";
    return plain;
}

// No hashing and no Base64 here, so the result matches the text form's cipher bytes only if
// passwordBytes is already the SHA-256 of the password.
std::vector<uint8_t> Cipher::Encrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& passwordBytes) {
    const CipherKey key = DeriveKey(passwordBytes);
    return Crypto::AesCbcEncrypt(key.key, key.iv, AsText(bytes));
}

std::optional<std::vector<uint8_t>> Cipher::Decrypt(const std::vector<uint8_t>& bytes,
                                                    const std::vector<uint8_t>& passwordBytes) {
    const CipherKey key = DeriveKey(passwordBytes);
    std::optional<std::string> plain = Crypto::AesCbcDecrypt(key.key, key.iv, bytes);
    if (!plain) return std::nullopt;
    return std::vector<uint8_t>(plain->begin(), plain->end());
}

} // namespace Pellix::Store
