// The cipher of saved values. A value's password is the hex digest of its name; from it follow
// the AES-256 key and the IV (PBKDF2-HMAC-SHA1 over SHA-256(password), the profile salt, 1000
// rounds, 48 bytes: key = bytes 0..31, IV = bytes 32..47). Stored text = Base64 of the whole
// AES-CBC/PKCS#7 output; nothing is prepended. Equal plain texts of one value give equal texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pellix::Store {

// The key and IV of one password. They depend on the password alone, so a saved value derives
// them once and keeps them (a derivation costs 1000 HMAC rounds).
struct CipherKey {
    std::vector<uint8_t> key; // 32 bytes
    std::vector<uint8_t> iv;  // 16 bytes
};

class Cipher {
public:
    static constexpr int ITERATIONS = 1000;
    static constexpr size_t SALT_SIZE = 8;

    // The 8 salt bytes: the build setting PELLIX_PROFILE_SALT (16 hex digits) decoded, by default
    // "50656c6c69785376", the bytes of "PellixSv". A store is readable only with the salt it was
    // written with.
    static const std::vector<uint8_t>& Salt();

    // Key and IV for raw password bytes W (the byte-level twins use these directly).
    static CipherKey DeriveKey(const std::vector<uint8_t>& passwordBytes);
    // Key and IV for a text password: W = SHA-256 of its UTF-8 bytes.
    static CipherKey DeriveKey(std::string_view password);
    // The same, remembered per thread: each password is derived once per thread and program run
    // (a derivation costs milliseconds; a profile has fifteen values).
    static const CipherKey& KeyFor(const std::string& password);

    // Text forms: Base64 of the cipher bytes of UTF-8(plainText).
    static std::string Encrypt(std::string_view plainText, std::string_view password);
    static std::string Encrypt(std::string_view plainText, const CipherKey& key);
    // The inverse; nullopt when the text is not valid Base64 or does not decrypt (wrong key or
    // salt, bad padding). When error is given it receives the reason.
    static std::optional<std::string> Decrypt(std::string_view encryptedText, std::string_view password);
    static std::optional<std::string> Decrypt(std::string_view encryptedText, const CipherKey& key,
                                              std::string* error = nullptr);

    // Byte-level twins, taking the password bytes W.
    static std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& passwordBytes);
    static std::optional<std::vector<uint8_t>> Decrypt(const std::vector<uint8_t>& bytes,
                                                       const std::vector<uint8_t>& passwordBytes);
};

} // namespace Pellix::Store
