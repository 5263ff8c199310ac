/*
 * Carries a profile between a preference store and a checksummed text file. A restore runs in a
 * fixed order: Read checks the whole text into a separate Contents, the keeper stores the current
 * profile, and only then does Replace change the store. Nothing is shared between the functions
 * beyond their arguments; a failure travels up as false with a sentence in error.
 */
#include "store/ProfileFile.h"

#include "platform/crypto/Crypto.h"
#include "platform/store/PrefStore.h"
#include "store/Cipher.h"
#include "store/MigrationManager.h"
#include "store/SaveValue.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace Pellix::Store {
namespace {

// Read cuts this tag off by its length, seven characters with the trailing space, so the two must
// change together.
constexpr const char* CHECKSUM_TAG = "sha256 ";

// An empty text passes; Read excludes it with its own length test. The cast is needed because
// isdigit is undefined for negative char values.
bool IsLowerHex(std::string_view s) {
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f')) return false;
    }
    return true;
}

// The whole text must be one number: "12x" stops before the end and gives nullopt, as do an empty
// text and a value too large for int. A minus sign is accepted, so callers check the range.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Splits text into lines ending in '\n'; false when the last one has no end (a cut file).
bool Lines(std::string_view text, std::vector<std::string_view>& lines) {
    // The pieces are views into text, which must outlive them. "a\nb\n" gives a and b and returns
    // true; "a\nb" gives only a and returns false.
    size_t start = 0;
    while (start < text.size()) {
        const size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) return false;
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return true;
}

// The map sorts by key, so the same profile gives the same lines whatever order the store lists
// its keys in.
std::map<std::string, std::string> Entries(const Engine::IPrefStore& prefs) {
    std::map<std::string, std::string> entries;
    for (const std::string& key : prefs.Keys()) {
        if (std::optional<std::string> value = prefs.Get(key)) entries[key] = *value;
    }
    return entries;
}

// The whole text at path, through a temporary file renamed over it, so that a failed write
// leaves no half file.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered bytes are pushed out here so that a failed write shows in the test that
        // follows.
        out.flush();
        if (!out) {
            error = "Can't write " + path;
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // The message is taken before the removal, which reuses ec and would overwrite the reason.
        error = "Can't write " + path + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

} // namespace

std::string ProfileFile::Write(const Engine::IPrefStore& prefs, std::string_view gameVersion) {
    // The count and the entry lines come from this one snapshot, so they agree, as Read requires.
    const std::map<std::string, std::string> entries = Entries(prefs);
    std::string body = std::string(MAGIC) + "\nformat " + std::to_string(FORMAT_VERSION) + "\ngame " +
                       std::string(gameVersion) + "\nentries " + std::to_string(entries.size()) + "\n";
    for (const auto& [key, value] : entries) body += key + " " + value + "\n";
    return body + CHECKSUM_TAG + Engine::Crypto::Sha256Hex(body) + "\n";
}

bool ProfileFile::Read(std::string_view text, Contents& contents, std::string& error) {
    const std::string foreign = "This file is not a Pellix profile";
    // The newline is part of the comparison, so a longer first line that merely begins with the
    // magic is refused.
    if (text.substr(0, std::string_view(MAGIC).size() + 1) != std::string(MAGIC) + "\n") {
        error = foreign;
        return false;
    }
    std::vector<std::string_view> lines;
    // A missing last newline is only noted here, so that a newer format is reported as such before
    // the text is called cut short.
    const bool whole = Lines(text, lines);
    // The format comes first: a newer game's file may be laid out otherwise below it.
    if (lines.size() >= 2 && lines[1].substr(0, 7) == "format ") {
        const std::optional<int> format = Number(lines[1].substr(7));
        if (format && *format > FORMAT_VERSION) {
            error = "This profile was written by a newer version of the game (file format " + std::to_string(*format) +
                    "; this version reads format " + std::to_string(FORMAT_VERSION) + "): update the game first";
            return false;
        }
    }
    const std::string damaged = "This profile file is damaged (";
    // Five lines are the least possible: four of header and the checksum, with no entries.
    if (!whole || lines.size() < 5 || lines.back().substr(0, 7) != CHECKSUM_TAG) {
        error = damaged + "it is cut short)";
        return false;
    }
    // The hashed part ends where the checksum line starts; the 1 is that line's newline, which
    // Lines dropped.
    const size_t bodySize = text.size() - lines.back().size() - 1;
    if (Engine::Crypto::Sha256Hex(text.substr(0, bodySize)) != lines.back().substr(7)) {
        error = damaged + "its checksum does not match)";
        return false;
    }
    // The checksum holds: what follows is what a game wrote, checked all the same.
    Contents read;
    // Unreadable numbers become 0 here and -1 below, values the next test refuses.
    const int format = lines[1].substr(0, 7) == "format " ? Number(lines[1].substr(7)).value_or(0) : 0;
    const int count = lines[3].substr(0, 8) == "entries " ? Number(lines[3].substr(8)).value_or(-1) : -1;
    // The 5 stands for the header and checksum lines: 16 entries need 21 lines. A negative count
    // is ruled out before the cast, which would turn it into a huge number.
    if (format < 1 || lines[2].substr(0, 5) != "game " || count < 0 || static_cast<size_t>(count) != lines.size() - 5) {
        error = damaged + "its header is not understood)";
        return false;
    }
    read.format = format;
    read.gameVersion = std::string(lines[2].substr(5));
    for (size_t i = 4; i + 1 < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const size_t space = line.find(' ');
        const std::string_view key = line.substr(0, space);
        // A key is a SHA-256 in hex, so the first space must stand at index 64. A line without a
        // space gives npos and fails the same test. An empty value is refused, and so is a
        // repeated key, for which emplace reports no insertion.
        if (space != 64 || !IsLowerHex(key) || line.size() == space + 1 ||
            !read.entries.emplace(std::string(key), std::string(line.substr(space + 1))).second) {
            // Entries count from 1 for the player: line index 4 is entry 1.
            error = damaged + "entry " + std::to_string(i - 3) + " is not understood)";
            return false;
        }
    }
    // Every value must open with this build's key: a file of a build with another salt is foreign.
    for (const auto& [key, value] : read.entries) {
        if (!Cipher::Decrypt(value, Cipher::KeyFor(key))) {
            error = foreign + " of this build (its values do not open here)";
            return false;
        }
    }
    // The store's keys are hashes, so the version is looked up by the hash of its name.
    const auto version = read.entries.find(Engine::Crypto::Sha256Hex("Version"));
    const std::optional<std::string> versionText =
        version == read.entries.end() ? std::nullopt : Cipher::Decrypt(version->second, Cipher::KeyFor(version->first));
    const std::optional<int> profileVersion = versionText ? SaveInt::Parse(*versionText) : std::nullopt;
    if (!profileVersion) {
        error = foreign + " (it holds no profile version)";
        return false;
    }
    if (*profileVersion > Global::Migrations::MigrationManager::LAST_VERSION) {
        error = "This profile was written by a newer version of the game (profile version " +
                std::to_string(*profileVersion) + "; this version knows up to " +
                std::to_string(Global::Migrations::MigrationManager::LAST_VERSION) + "): update the game first";
        return false;
    }
    contents = std::move(read);
    return true;
}

bool ProfileFile::Replace(Engine::IPrefStore& prefs, const Contents& contents, std::string& error) {
    // Copied before DeleteAll, since the way back after a failed commit needs it.
    const std::map<std::string, std::string> previous = Entries(prefs);
    prefs.DeleteAll();
    for (const auto& [key, value] : contents.entries) prefs.Set(key, value);
    if (prefs.Commit()) return true;
    // The store keeps failed changes pending: put the previous profile back in their place.
    prefs.DeleteAll();
    for (const auto& [key, value] : previous) prefs.Set(key, value);
    error = "The profile could not be written; it is unchanged";
    return false;
}

bool ProfileFile::ExportTo(const Engine::IPrefStore& prefs, const std::string& path, std::string& error) {
    return WriteText(path, Write(prefs, PELLIX_VERSION), error);
}

bool ProfileFile::ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "Can't read " + path + ": " + ec.message();
        return false;
    }
    // The size is tested before the file is opened, so a huge file is never loaded into memory.
    if (size > SIZE_LIMIT) {
        error = TooLarge(size);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    // An empty file sets the fail bit on buffer, not on in, so it passes as an empty text, which
    // Read then refuses.
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        error = "Can't read " + path;
        return false;
    }
    text = buffer.str();
    return true;
}

std::string ProfileFile::TooLarge(std::uintmax_t size) {
    return "This file is not a Pellix profile (it is " + std::to_string(size) + " bytes)";
}

bool ProfileFile::Restore(Engine::IPrefStore& prefs, std::string_view text, const Keeper& keep, std::string& error) {
    Contents contents;
    if (!Read(text, contents, error)) return false;
    // Kept apart from error so that the keeper's reason can be quoted inside the longer sentence.
    std::string keepError;
    if (!keep(Write(prefs, PELLIX_VERSION), keepError)) {
        error = "The current profile could not be backed up first, so it is unchanged (" + keepError + ")";
        return false;
    }
    return Replace(prefs, contents, error);
}

bool ProfileFile::ImportFrom(Engine::IPrefStore& prefs, const std::string& path, const std::string& backupPath,
                             std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    return Restore(prefs, text, KeepInFile(backupPath), error);
}

ProfileFile::Keeper ProfileFile::KeepInFile(const std::string& path) {
    // The path is captured by copy because the keeper may outlive the argument.
    return [path](const std::string& text, std::string& error) { return WriteText(path, text, error); };
}

std::string ProfileFile::FileName(std::string_view prefix) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return std::string(prefix) + "-" + stamp + EXTENSION;
}

std::string ProfileFile::BackupPath(const std::string& folder) {
    const std::string name = FileName("profile-backup");
    // The ending is cut off so that a counter can go in front of it.
    const std::string base = folder + "/" + name.substr(0, name.size() - std::string_view(EXTENSION).size());
    std::string path = base + EXTENSION;
    // With an error code, exists returns false when the check itself fails, so the loop below ends
    // instead of throwing.
    std::error_code ec;
    // Two restores within a second keep both backups.
    for (int n = 2; std::filesystem::exists(path, ec); ++n) path = base + "-" + std::to_string(n) + EXTENSION;
    return path;
}

} // namespace Pellix::Store
