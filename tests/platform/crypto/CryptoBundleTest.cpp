// The web build's crypto (web/crypto/pellix-crypto.js, from @noble/hashes and @noble/ciphers)
// against this build's OpenSSL: the same bytes for every function the saved values use, the same
// refusals, and the same stored text for a profile entry. Runs the committed bundle with node;
// skipped where node is not installed.
#include "ProcessRunner.h"
#include "platform/crypto/Crypto.h"
#include "store/Cipher.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Pellix::Engine::Crypto;

namespace {

// The web folder is reached by climbing one level out of the directory PELLIX_SOURCE_ASSETS names,
// so the two must stay siblings.
const std::string kWebDir = std::string(PELLIX_SOURCE_ASSETS) + "/../web";

// The length comes from the view, not from a terminator, so text with a NUL byte inside is
// converted whole.
std::string Hex(std::string_view s) { return Crypto::ToHex({s.begin(), s.end()}); }

// Byte i is seed + i * 37 + i / 8, cut to eight bits. With seed 3 the bytes start 3, 40, 77, and
// byte 8 is 3 + 296 + 1 = 300, stored as 44. The same seed gives the same bytes on each run, so a
// failing case can be repeated.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed) {
    std::vector<uint8_t> out(n);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(seed + i * 37 + (i >> 3));
    return out;
}

bool HaveNode() { return std::system("command -v node >/dev/null 2>&1") == 0; }

// Runs the cases through the bundle; one JSON value per case (a hex or Base64 text, or null).
nlohmann::json RunBundle(const nlohmann::json& cases) {
    const std::string dir = TestSupport::FreshTempDir("crypto-bundle");
    const std::string file = dir + "/cases.json";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before node is started on it.
    std::ofstream(file) << cases.dump();
    // Joining stderr to the output puts node's own error text into the failure message below. It
    // also means that anything printed there on a good run would spoil the JSON.
    FILE* pipe = popen(("node " + kWebDir + "/test/crypto-vectors.cjs " + kWebDir + "/crypto/pellix-crypto.js " + file + " 2>&1").c_str(), "r");
    // Everything is read before pclose, which waits for the child: a child blocked on a full pipe
    // would otherwise never exit.
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
    const int status = pclose(pipe);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(status, 0) << out;
    // With exceptions off, output that is not JSON comes back as a discarded value. It is not an
    // array, so the caller's first assertion stops the test there.
    return nlohmann::json::parse(out, nullptr, false);
}

} // namespace

// Each case pairs a request for the bundle with the answer computed here at once by the native
// code. The requests then go to node as one batch, and the answers are matched by position, so the
// order of the cases must be kept.
TEST(CryptoBundleTest, BundleGivesOpenSslBytesForEveryFunction) {
    if (!HaveNode()) GTEST_SKIP() << "node is not installed";
    struct Case {
        std::string what;
        nlohmann::json input;
        nlohmann::json expected; // this build's answer; null = refused
    };
    std::vector<Case> cases;
    // The last text needs its explicit length, or it would end at the leading NUL. Data travels as
    // hex because a lone 0xff is not valid UTF-8 and the JSON writer would throw on it.
    const std::string inputs[] = {"", "abc", "Пелікс — ґанок", std::string(1000, 'x'), std::string("\0\x01\xff", 3)};
    for (const std::string& data : inputs) {
        cases.push_back({"sha256 of " + std::to_string(data.size()) + " bytes", {{"op", "sha256"}, {"data", Hex(data)}},
                         Crypto::Sha256Hex(data)});
        cases.push_back({"md5 of " + std::to_string(data.size()) + " bytes", {{"op", "md5"}, {"data", Hex(data)}},
                         Crypto::Md5Hex(data)});
    }
    const std::vector<uint8_t> salt = Pellix::Store::Cipher::Salt();
    // HMAC-SHA1 yields 20 bytes a block: a length of 20 takes one block, 32 takes two and 48 takes
    // three, the last one cut short. The 100-byte password is longer than SHA-1's 64-byte block,
    // so HMAC hashes it first.
    for (const auto& [password, iterations, length] : {std::tuple<std::string, int, size_t>{"password", 1, 20},
                                                       {"password", 1000, 48},
                                                       {"", 2, 32},
                                                       {std::string(100, 'k'), 1000, 48}}) {
        cases.push_back({"pbkdf2 " + std::to_string(iterations) + " rounds",
                         {{"op", "pbkdf2"}, {"password", Hex(password)}, {"salt", Crypto::ToHex(salt)}, {"iterations", iterations}, {"length", length}},
                         Crypto::ToHex(Crypto::Pbkdf2HmacSha1(password, salt, iterations, length))});
    }
    const std::vector<uint8_t> key = Pattern(32, 7), iv = Pattern(16, 91);
    // The lengths sit on both sides of the 16-byte block. Padding is always added, so 0 and 15
    // bytes become 16, 16 and 17 become 32, and 100 become 112.
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        const std::vector<uint8_t> plainBytes = Pattern(n, 3);
        const std::string plain(plainBytes.begin(), plainBytes.end());
        const std::vector<uint8_t> cipher = Crypto::AesCbcEncrypt(key, iv, plain);
        cases.push_back({"aes encrypt " + std::to_string(n) + " bytes",
                         {{"op", "encrypt"}, {"key", Crypto::ToHex(key)}, {"iv", Crypto::ToHex(iv)}, {"data", Crypto::ToHex(plainBytes)}},
                         Crypto::ToHex(cipher)});
        // The bundle is given the native ciphertext here, not its own, so an error shared by its
        // two directions can't cancel out.
        cases.push_back({"aes decrypt " + std::to_string(n) + " bytes",
                         {{"op", "decrypt"}, {"key", Crypto::ToHex(key)}, {"iv", Crypto::ToHex(iv)}, {"data", Crypto::ToHex(cipher)}},
                         Crypto::ToHex(plainBytes)});
        cases.push_back({"base64 of " + std::to_string(n) + " bytes", {{"op", "base64encode"}, {"data", Crypto::ToHex(plainBytes)}},
                         Crypto::Base64Encode(plainBytes)});
    }
    // Refusals: a wrong key (bad padding) and damaged Base64 texts fail alike on both.
    {
        std::vector<uint8_t> cipher = Crypto::AesCbcEncrypt(key, iv, "some saved value");
        // Changing one byte of the last ciphertext block scrambles that whole block when it is
        // decrypted, and that is where the padding lies: the text is 16 bytes long, so the second
        // block is padding alone.
        cipher.back() ^= 0x5a;
        const auto native = Crypto::AesCbcDecrypt(key, iv, cipher);
        // The expected value follows whatever the native side returned, so the case asks for
        // agreement and does not itself insist on a refusal.
        cases.push_back({"aes decrypt of a damaged text",
                         {{"op", "decrypt"}, {"key", Crypto::ToHex(key)}, {"iv", Crypto::ToHex(iv)}, {"data", Crypto::ToHex(cipher)}},
                         native ? nlohmann::json(Hex(*native)) : nlohmann::json(nullptr)});
    }
    // Good and bad texts are mixed. "AQIDBB==" has set bits below its last whole byte, "AQ=D" has
    // padding in the middle, "AQID BA=" has a space, and the last two use the symbols for 62 and
    // 63.
    for (const std::string text : {"AQIDBA==", "AQIDBB==", "AQID", "AQ=D", "abc", "AQID BA=", "A===", "////", "+/+/"}) {
        const auto native = Crypto::Base64Decode(text);
        cases.push_back({"base64 decode '" + text + "'", {{"op", "base64decode"}, {"text", text}},
                         native ? nlohmann::json(Crypto::ToHex(*native)) : nlohmann::json(nullptr)});
    }
    // Whole profile entries: the stored text of a value under its hashed key.
    for (const auto& [name, plain] : {std::pair<std::string, std::string>{"Coins", "120"},
                                      {"LocHighscores", R"({"_keys":["Forest"],"_values":[40]})"},
                                      {"Language", "2"},
                                      {"Runes", "{\"_keys\":[0,1,2,3],\"_values\":[false,true,false,false]}"}}) {
        // The hashed name is used on both sides, as the entry's name for the bundle and as the
        // second argument of the native Encrypt; the plain name appears only in the label.
        const std::string hashed = Crypto::Sha256Hex(name);
        cases.push_back({"entry " + name, {{"op", "entry"}, {"name", hashed}, {"salt", Crypto::ToHex(salt)}, {"plain", plain}},
                         Pellix::Store::Cipher::Encrypt(plain, hashed)});
    }

    nlohmann::json batch = nlohmann::json::array();
    for (const Case& c : cases) batch.push_back(c.input);
    const nlohmann::json results = RunBundle(batch);
    ASSERT_TRUE(results.is_array()) << results.dump();
    // The counts must agree before the loop, because indexing a constant JSON array past its end
    // is undefined.
    ASSERT_EQ(results.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(results[i], cases[i].expected) << cases[i].what;
}
