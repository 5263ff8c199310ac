// Engine crypto in the browser: the same functions as Crypto.cpp, computed by the page's
// PellixCrypto bundle (web/crypto, from @noble/hashes and @noble/ciphers) instead of OpenSSL.
// The bytes cross as copies: JS reads them from the wasm heap and hands back a malloc'd buffer.
#include "platform/crypto/Crypto.h"

#include "platform/core/Log.h"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace Pellix::Engine {
namespace {

// op: 0 sha256(a), 1 md5(a), 2 pbkdf2HmacSha1(a, b, n1, n2), 3 aesCbcEncrypt(a, b, c),
// 4 aesCbcDecrypt(a, b, c), 5 base64Encode(a) as UTF-8 bytes, 6 base64Decode(text a).
// Returns a malloc'd result and its length in *outLength, or null with *outLength = -1 when the
// bundle is missing or refuses the input.
// clang-format off
EM_JS(uint8_t*, pellix_crypto_call, (int op, const uint8_t* a, int aLength, const uint8_t* b, int bLength,
                                     const uint8_t* c, int cLength, int n1, int n2, int* outLength), {
    var C = globalThis.PellixCrypto;
    HEAP32[outLength >> 2] = -1;
    if (!C) return 0;
    var A = HEAPU8.slice(a, a + aLength), B = HEAPU8.slice(b, b + bLength), K = HEAPU8.slice(c, c + cLength);
    var r = null;
    switch (op) {
    case 0: r = C.sha256(A); break;
    case 1: r = C.md5(A); break;
    case 2: r = C.pbkdf2HmacSha1(A, B, n1, n2); break;
    case 3: r = C.aesCbcEncrypt(A, B, K); break;
    case 4: r = C.aesCbcDecrypt(A, B, K); break;
    case 5: var t = C.base64Encode(A); r = t === null ? null : new TextEncoder().encode(t); break;
    case 6: r = C.base64Decode(new TextDecoder().decode(A)); break;
    }
    if (r === null || r === undefined) return 0;
    var p = _malloc(Math.max(r.length, 1));
    HEAPU8.set(r, p);
    HEAP32[outLength >> 2] = r.length;
    return p;
});
// clang-format on

struct Bytes {
    const uint8_t* data = nullptr;
    size_t size = 0;
    Bytes() = default;
    Bytes(std::string_view s) : data(reinterpret_cast<const uint8_t*>(s.data())), size(s.size()) {}
    Bytes(const std::vector<uint8_t>& v) : data(v.data()), size(v.size()) {}
};

std::optional<std::vector<uint8_t>> Call(int op, Bytes a, Bytes b = {}, Bytes c = {}, int n1 = 0, int n2 = 0) {
    int length = -1;
    uint8_t* out = pellix_crypto_call(op, a.data, static_cast<int>(a.size), b.data, static_cast<int>(b.size), c.data,
                                      static_cast<int>(c.size), n1, n2, &length);
    if (!out || length < 0) {
        std::free(out);
        return std::nullopt;
    }
    std::vector<uint8_t> result(out, out + length);
    std::free(out);
    return result;
}

bool BundleLoaded() {
    static const bool loaded = EM_ASM_INT({ return globalThis.PellixCrypto ? 1 : 0; }) != 0;
    if (!loaded) {
        static bool logged = false;
        if (!logged) Log::Error("Crypto", "the page has not loaded pellix-crypto.js: saved values can't be read or written");
        logged = true;
    }
    return loaded;
}

} // namespace

std::vector<uint8_t> Crypto::Sha256(std::string_view data) {
    if (!BundleLoaded()) return {};
    auto out = Call(0, data);
    if (!out) Log::Error("Crypto", "digest failed");
    return out ? *out : std::vector<uint8_t>{};
}

std::string Crypto::Md5Hex(std::string_view data) {
    if (!BundleLoaded()) return {};
    auto out = Call(1, data);
    if (!out) Log::Error("Crypto", "digest failed");
    return out ? ToHex(*out) : std::string{};
}

std::vector<uint8_t> Crypto::Pbkdf2HmacSha1(std::string_view password, const std::vector<uint8_t>& salt, int iterations,
                                            size_t length) {
    std::optional<std::vector<uint8_t>> out;
    if (iterations >= 1 && BundleLoaded()) out = Call(2, password, salt, {}, iterations, static_cast<int>(length));
    if (!out || out->size() != length) {
        Log::Error("Crypto", "PBKDF2 derivation failed");
        return {};
    }
    return *out;
}

std::vector<uint8_t> Crypto::AesCbcEncrypt(const std::vector<uint8_t>& key32, const std::vector<uint8_t>& iv16,
                                           std::string_view plain) {
    if (key32.size() != 32 || iv16.size() != 16) {
        Log::Error("Crypto", "AES-256-CBC needs a 32-byte key and a 16-byte IV");
        return {};
    }
    std::optional<std::vector<uint8_t>> out;
    if (BundleLoaded()) out = Call(3, key32, iv16, plain);
    if (!out) {
        Log::Error("Crypto", "AES encryption failed");
        return {};
    }
    return *out;
}

std::optional<std::string> Crypto::AesCbcDecrypt(const std::vector<uint8_t>& key32, const std::vector<uint8_t>& iv16,
                                                 const std::vector<uint8_t>& cipher) {
    if (key32.size() != 32 || iv16.size() != 16 || cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    if (!BundleLoaded()) return std::nullopt;
    auto out = Call(4, key32, iv16, cipher);
    if (!out) return std::nullopt; // bad padding: wrong key or a damaged text
    return std::string(out->begin(), out->end());
}

std::string Crypto::Base64Encode(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || !BundleLoaded()) return {};
    auto out = Call(5, bytes);
    return out ? std::string(out->begin(), out->end()) : std::string{};
}

std::optional<std::vector<uint8_t>> Crypto::Base64Decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (!BundleLoaded()) return std::nullopt;
    return Call(6, text);
}

} // namespace Pellix::Engine
