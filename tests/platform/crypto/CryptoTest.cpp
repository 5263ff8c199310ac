/*
 * Checks the native digests, key derivation, AES-CBC and Base64 against fixed expected bytes, so
 * it needs no second implementation to compare with. Expected values are written as hex and turned
 * into bytes by a small helper, and text inputs become byte vectors where a function wants them.
 * Decryption and decoding report a refusal as an empty optional, while encryption reports it as an
 * empty vector. The tests share no state and can run in any order.
 */
#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pellix::Engine::Crypto;

namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Takes two digits at a time, so "0c60" gives 12 and 96. A last unpaired digit is dropped without
// notice, so the constants need an even number of digits.
std::vector<uint8_t> FromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

} // namespace

TEST(CryptoTest, DigestsMatchPublishedVectors) {
    struct Case { std::string_view input, sha256, md5; };
    // The third text is 56 bytes long. The digests' closing bit and 8-byte length no longer fit
    // beside it in a 64-byte block, so it forces a second block, which the shorter texts do not.
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "900150983cd24fb0d6963f7d28e17f72"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", "8215ef0796a20bcaaae116d3876c664a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Crypto::Sha256Hex(c.input), c.sha256) << c.input;
        EXPECT_EQ(Crypto::Sha256(c.input), FromHex(c.sha256)) << c.input;
        EXPECT_EQ(Crypto::Md5Hex(c.input), c.md5) << c.input;
    }
}

TEST(CryptoTest, Pbkdf2HmacSha1MatchesRfc6070) {
    using namespace std::string_view_literals;
    struct Case { std::string_view password, salt; int iterations; std::string_view derived; };
    // The sv suffix on the last row keeps the bytes after each NUL; a plain literal would become a
    // view that ends at "pass" and "sa".
    const Case cases[] = {
        {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
        {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
        {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const Case& c : cases) {
        // The expected value also sets the length asked for: 40 digits ask for 20 bytes and 50 ask
        // for 25. The 25-byte row needs a second 20-byte SHA-1 block, of which 5 bytes are kept.
        const auto expected = FromHex(c.derived);
        EXPECT_EQ(Crypto::Pbkdf2HmacSha1(c.password, Bytes(c.salt), c.iterations, expected.size()), expected)
            << c.password << " x" << c.iterations;
    }
}

TEST(CryptoTest, AesCbcMatchesSp800_38aAndAddsOnePaddingBlock) {
    const auto key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const auto iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                               "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const auto expected = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                  "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    const std::string plainText(plain.begin(), plain.end());
    const auto cipher = Crypto::AesCbcEncrypt(key, iv, plainText);
    ASSERT_EQ(cipher.size(), 80u); // 64 bytes of data, then a whole block of PKCS#7 padding
    // The expected bytes hold no padding, so only the first 64 are compared; the decryption on the
    // next line covers the padding block.
    EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 64), expected);
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, cipher), plainText);

    // The empty text is one full padding block.
    const auto empty = Crypto::AesCbcEncrypt(key, iv, "");
    EXPECT_EQ(empty.size(), 16u);
    // An empty optional is not equal to an empty string, so this tells a successful decryption to
    // nothing from a refusal.
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, empty), std::string());
}

TEST(CryptoTest, AesCbcDecryptRefusesBadInput) {
    const std::vector<uint8_t> key(32, 7);
    const std::vector<uint8_t> iv(16, 9);
    // Four bytes of text pad to a single 16-byte block, so damage to its last byte scrambles the
    // text and the padding together.
    const auto cipher = Crypto::AesCbcEncrypt(key, iv, "True");
    std::vector<uint8_t> otherKey = key;
    otherKey[0] ^= 1;
    std::vector<uint8_t> damagedTail = cipher;
    damagedTail.back() ^= 0x55;

    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, {}).has_value());
    // Fifteen bytes are not a whole number of blocks.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, std::vector<uint8_t>(cipher.begin(), cipher.end() - 1)).has_value());
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, damagedTail).has_value());
    // A 16-byte key is a valid size for AES in general, but is refused here, where keys have 32
    // bytes.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(std::vector<uint8_t>(16, 7), iv, cipher).has_value());
    // A wrong key almost always leaves bad padding; it must never come back as the plain text.
    EXPECT_NE(Crypto::AesCbcDecrypt(otherKey, iv, cipher), std::optional<std::string>("True"));
    // An empty result can only mean a refusal, since even an empty text encrypts to 16 bytes.
    EXPECT_TRUE(Crypto::AesCbcEncrypt(std::vector<uint8_t>(31, 0), iv, "x").empty());
}

TEST(CryptoTest, Base64MatchesRfc4648BothWays) {
    // The lengths 0 to 6 cover each remainder modulo 3, and so endings with no, one and two
    // padding signs.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Crypto::Base64Encode(Bytes(plain)), encoded);
        EXPECT_EQ(Crypto::Base64Decode(encoded), Bytes(plain)) << encoded;
    }
    // All 256 byte values in order use every symbol of the alphabet. As 256 is 85 * 3 + 1, the
    // text also ends in two padding signs.
    const std::vector<uint8_t> all = [] {
        std::vector<uint8_t> v;
        for (int i = 0; i < 256; ++i) v.push_back(static_cast<uint8_t>(i));
        return v;
    }();
    EXPECT_EQ(Crypto::Base64Decode(Crypto::Base64Encode(all)), all);
}

TEST(CryptoTest, Base64DecodeRefusesInvalidText) {
    // Each text breaks one of the strict rules: padding must be there, stand only at the end and
    // fill the last group of four, and no foreign character is skipped, not even a newline. "Zh=="
    // is refused because its spare low bits are not zero; a lenient decoder would read it as "f",
    // the same as "Zg==".
    for (std::string_view bad : {"Zg", "Zg=", "Zm9", "Z===", "Zg==Zg==", "Zm=v", "Zm9v\n", " Zm9v", "Zm9*", "Zh==", "Zm9=A==="}) {
        EXPECT_FALSE(Crypto::Base64Decode(bad).has_value()) << bad;
    }
}
