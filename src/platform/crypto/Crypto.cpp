/*
 * Computes digests, derived keys, AES-256-CBC text and Base64 through OpenSSL's EVP calls. The
 * functions share no state: a call sizes its own buffer for the worst case, lets OpenSSL fill it,
 * then trims it to the length reported. The two digest functions go through one helper, and the
 * AES pair holds its context in an owning pointer, so a failure part way through a chain of calls
 * still frees it. Failures come back as an empty value or nullopt, not as exceptions.
 */
#include "platform/crypto/Crypto.h"

#include "platform/core/Log.h"

#include <openssl/evp.h>

#include <memory>

namespace Pellix::Engine {
namespace {

struct CipherCtxFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// The buffer starts at the largest size any EVP digest needs and shrinks to the length OpenSSL
// reports: 32 bytes for SHA-256, 16 for MD5. A failure gives an empty vector, which Md5Hex turns
// into an empty string, so callers can tell it from a digest by its length.
std::vector<uint8_t> Digest(const EVP_MD* md, std::string_view data) {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &len, md, nullptr) != 1) {
        Log::Error("Crypto", "digest failed");
        return {};
    }
    out.resize(len);
    return out;
}

// Maps a symbol to its 6-bit value, for example 'b' to 27 and '0' to 52. Everything else gives -1,
// including '=', which Base64Decode has to handle before it asks.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::vector<uint8_t> Crypto::Sha256(std::string_view data) { return Digest(EVP_sha256(), data); }

std::string Crypto::Md5Hex(std::string_view data) { return ToHex(Digest(EVP_md5(), data)); }

std::vector<uint8_t> Crypto::Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt,
                                            int iterations, size_t length) {
    std::vector<uint8_t> out(length);
    // The count is tested first, so a value below 1 never reaches OpenSSL and ends in the same
    // logged failure as a refused derivation.
    if (iterations < 1 ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1) {
        Log::Error("Crypto", "PBKDF2 derivation failed");
        return {};
    }
    return out;
}

std::vector<uint8_t> Crypto::AesCbcEncrypt(const std::vector<uint8_t>& key32, const std::vector<uint8_t>& iv16,
                                           std::string_view plain) {
    if (key32.size() != 32 || iv16.size() != 16) {
        Log::Error("Crypto", "AES-256-CBC needs a 32-byte key and a 16-byte IV");
        return {};
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of text become 32, and 20
    // also become 32.
    std::vector<uint8_t> out(plain.size() + 16);
    int len = 0;
    int tail = 0;
    // The order matters: Update writes the whole blocks and sets len, and Final puts the padded
    // last block right behind them. With 20 bytes of text, len is 16 and tail is 16.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key32.data(), iv16.data()) != 1 ||
        EVP_EncryptUpdate(ctx.get(), out.data(), &len, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), out.data() + len, &tail) != 1) {
        Log::Error("Crypto", "AES encryption failed");
        return {};
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::optional<std::string> Crypto::AesCbcDecrypt(const std::vector<uint8_t>& key32,
                                                 const std::vector<uint8_t>& iv16,
                                                 const std::vector<uint8_t>& cipher) {
    if (key32.size() != 32 || iv16.size() != 16 || cipher.empty() || cipher.size() % 16 != 0) {
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    // Update may need room for one block more than its input, hence the extra 16 bytes. The real
    // length is known only once Final has removed the padding.
    std::string out(cipher.size() + 16, '\0');
    int len = 0;
    int tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key32.data(), iv16.data()) != 1 ||
        EVP_DecryptUpdate(ctx.get(), dst, &len, cipher.data(), static_cast<int>(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), dst + len, &tail) != 1) {
        return std::nullopt; // bad padding: wrong key or a damaged text
    }
    out.resize(static_cast<size_t>(len + tail));
    return out;
}

std::string Crypto::Base64Encode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return {};
    // Every started group of 3 bytes becomes 4 symbols, and EVP_EncodeBlock also writes a
    // terminating NUL, which needs the extra byte. For 5 bytes that is 4 * 2 + 1 = 9, cut to 8
    // below because the returned count leaves the NUL out.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::vector<uint8_t>> Crypto::Base64Decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0) return std::nullopt;
    // EVP_DecodeBlock tolerates some input we must refuse (white space, '=' in the middle) and
    // counts padding as data, so check the alphabet and padding here and trim after decoding.
    size_t padding = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '=') {
            // Padding may stand only in the last two places. The length is at least 4 here, so the
            // subtraction can't wrap. A symbol after a '=' is caught by the next branch, which
            // refuses "QQ=Q".
            if (i < text.size() - 2) return std::nullopt;
            ++padding;
        } else if (padding > 0 || Base64Value(c) < 0) {
            return std::nullopt;
        }
    }
    // Unused bits of the last symbol before the padding must be zero (canonical form).
    if (padding > 0) {
        const int last = Base64Value(text[text.size() - 1 - padding]);
        // With one '=', three symbols carry 18 bits for 2 bytes, leaving 2 spare; with two, 12
        // bits for 1 byte, leaving 4. "QQ==" passes because Q is 16, but "QR==" fails because 17 &
        // 0x0f is 1. Two texts therefore can't decode to the same bytes.
        if ((padding == 1 && (last & 0x03) != 0) || (padding == 2 && (last & 0x0f) != 0)) return std::nullopt;
    }
    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) != out.size()) return std::nullopt;
    // EVP_DecodeBlock yields a zero byte for each '=', so "QQ==" gives 3 bytes, of which only the
    // first is data.
    out.resize(out.size() - padding);
    return out;
}

} // namespace Pellix::Engine
