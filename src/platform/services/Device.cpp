/*
 * Answers questions about the machine the game runs on and hands web addresses to an outside
 * program. Configure stores the start-up choices that other members read later: the language is
 * worked out again at each call, while the install id is resolved once and cached until the next
 * Configure. Locale text, saved ids and addresses each pass a static check before they are used.
 * In a web build the id and the opening of addresses go through the DeviceWeb functions instead.
 */
#include "platform/services/Device.h"

#include "platform/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/DeviceWeb.h"
#endif

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <thread>

extern char** environ;

namespace Pellix::Engine {
namespace {
constexpr const char* kComponent = "Device";
}

Device& Device::Instance() {
    static Device device;
    return device;
}

void Device::Configure(const std::string& profileDir, const std::string& language, bool offline) {
    profileDir_ = profileDir;
    language_ = language;
    internet_ = !offline;
    // The id belongs to the profile folder, so the next InstallId must look in the new one. The
    // opener and a pending quit request keep their values.
    installId_.clear();
}

// Two letters must come first and no third letter may follow: "pt_BR" gives "pt" and "EN" gives
// "en", while "eng" and "C.UTF-8" give nothing.
std::optional<std::string> Device::LanguageFromLocale(const std::string& locale) {
    if (locale.size() < 2) return std::nullopt;
    if (!std::isalpha(static_cast<unsigned char>(locale[0])) || !std::isalpha(static_cast<unsigned char>(locale[1])))
        return std::nullopt;
    if (locale.size() > 2 && std::isalpha(static_cast<unsigned char>(locale[2]))) {
        return std::nullopt; // "POSIX", or a three-letter code we do not map
    }
    if (locale == "C" || locale.rfind("C.", 0) == 0) return std::nullopt;
    std::string code = locale.substr(0, 2);
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string Device::Language() const {
    // A configured value that doesn't parse is treated like an empty one, and the environment
    // decides.
    if (auto code = LanguageFromLocale(language_)) return *code;
    for (const char* var : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable set to empty text counts as unset, so an empty LC_ALL still lets LANG decide.
        if (value && *value) {
            // The first set variable decides, as for the C library: LC_ALL=C means no language.
            auto code = LanguageFromLocale(value);
            return code ? *code : "en";
        }
    }
    return "en";
}

std::string Device::NewUuid() {
    std::random_device entropy;
    uint8_t bytes[16];
    for (int i = 0; i < 16; i += 4) {
        const uint32_t r = entropy();
        // Each 32-bit draw fills four bytes, lowest first: 0x11223344 gives 44, 33, 22, 11.
        for (int j = 0; j < 4; ++j) bytes[i + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    // The low four bits stay random and the high four are forced: 0xab becomes 0x4b.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0f) | 0x40); // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3f) | 0x80); // RFC 4122 variant
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (int i = 0; i < 16; ++i) {
        // Dashes before bytes 4, 6, 8 and 10 land at text positions 8, 13, 18 and 23, where IsUuid
        // expects them.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0f]);
    }
    return out;
}

// Checks the shape only: uppercase digits and UUIDs of other versions pass too.
bool Device::IsUuid(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (text[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Tries the cached id, then the saved file, then makes a new one. The result refers to the member
// itself, so a caller that needs the id beyond the next Configure must copy it.
const std::string& Device::InstallId() {
    if (!installId_.empty()) return installId_;
#ifdef __EMSCRIPTEN__
    return installId_ = WebInstallId();
#endif
    if (profileDir_.empty()) {
        // No profile folder (an in-memory profile): the id lives for this session only, and
        // nothing is written into whatever folder the process happens to run in.
        return installId_ = NewUuid();
    }
    const std::filesystem::path file = std::filesystem::path(profileDir_) / "install-id";
    {
        std::ifstream in(file);
        std::string line;
        if (in && std::getline(in, line)) {
            // The whole first line must be the id; even one trailing space makes it 37 characters
            // and gets it replaced.
            if (IsUuid(line)) return installId_ = line;
            Log::Warning(kComponent, "'" + file.string() + "' holds no install id; writing a new one");
        }
    }
    installId_ = NewUuid();
    // Write beside and rename, so a crash never leaves a half-written id.
    const std::filesystem::path temp = file.string() + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    bool written = false;
    {
        std::ofstream out(temp, std::ios::trunc);
        out << installId_ << '\n';
        // Buffered text may fail only on its way to the file, so flush before testing the stream.
        // Leaving the block closes the file ahead of the rename.
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written) std::filesystem::rename(temp, file, ec);
    if (!written || ec) {
        // Passing ec keeps a failed removal from throwing; the error is reported below either way.
        std::filesystem::remove(temp, ec);
        Log::Error(kComponent, "can't write '" + file.string() + "'; the install id lasts for this session only");
    }
    return installId_;
}

std::string Device::AppVersion() { return PELLIX_VERSION; }

bool Device::IsOpenableUrl(const std::string& url) {
    size_t hostStart = 0;
    if (url.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else if (url.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning(kComponent, "refusing to open '" + url + "': only http and https addresses are opened");
        return false;
    }
#ifdef __EMSCRIPTEN__
    return WebOpenUrl(url);
#endif
    // posix_spawnp runs the program directly: the address is one argument, never shell text.
    std::string program = opener_;
    // The argument array needs writable characters, so the program and the address are copied
    // rather than cast from const.
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The opener's chatter stays out of the game's output: standard output carries --stats.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // The program is looked up on PATH. A failure comes back as the error number itself, which is
    // why rc, not errno, goes to strerror.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error(kComponent, "can't start '" + program + "' to open '" + url + "': " + std::strerror(rc));
        return false;
    }
    // Reap the child whenever it ends, without ever blocking the game.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    Log::Info(kComponent, "opening '" + url + "'");
    return true;
}

} // namespace Pellix::Engine
