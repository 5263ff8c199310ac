// A profile you can carry: every entry of the preference store, in the store's own encrypted form,
// written to one text file with a header, and read back into a store.
//
//   PELLIX-PROFILE
//   format 1
//   game 0.1.0
//   entries 16
//   <key> <value>          one line per entry: the store's key and its text, as stored
//   ...
//   sha256 <hex>           SHA-256 of every byte above this line
//
// A file that is not one of these, is cut short, has any byte changed, comes from a build with
// another profile salt, or was written by a newer game (a higher format, or a profile whose saved
// version is above this game's) is refused with a reason, and the store is not touched.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Pellix::Engine {
class IPrefStore;
}

namespace Pellix::Store {

class ProfileFile {
public:
    static constexpr int FORMAT_VERSION = 1;
    static constexpr const char* MAGIC = "PELLIX-PROFILE";
    // The file name ending the game uses for its exports and backups.
    static constexpr const char* EXTENSION = ".pellixprofile";
    // A profile is a few kilobytes: a file above this is refused unread.
    static constexpr std::uintmax_t SIZE_LIMIT = 4u << 20;
    // The refusal of a file of size bytes above SIZE_LIMIT.
    static std::string TooLarge(std::uintmax_t size);

    // The file text of every entry of prefs (pending changes included).
    static std::string Write(const Engine::IPrefStore& prefs, std::string_view gameVersion);

    struct Contents {
        int format = 0;
        std::string gameVersion;
        std::map<std::string, std::string> entries; // key -> stored text
    };
    // Reads and checks text. False, with error set to a sentence the player can read, when it is
    // refused; contents is then untouched.
    static bool Read(std::string_view text, Contents& contents, std::string& error);

    // Replaces every entry of prefs with the contents' and commits once. False (error set) when
    // the commit failed: the store's committed profile is then the previous one and the
    // replacement is dropped.
    static bool Replace(Engine::IPrefStore& prefs, const Contents& contents, std::string& error);

    // Files. ExportTo writes the whole text to path (through a temporary file renamed over it, so
    // a failed write leaves no half file). ReadFile reads path whole.
    static bool ExportTo(const Engine::IPrefStore& prefs, const std::string& path, std::string& error);
    static bool ReadFile(const std::string& path, std::string& text, std::string& error);

    // Keeps the current profile's file text somewhere safe before a restore replaces it (a file,
    // the browser's storage); false with error set when it could not.
    using Keeper = std::function<bool(const std::string& text, std::string& error)>;
    // The restore of a file's text: checks it (Read); hands the current profile to keep; only
    // when that kept it, replaces the store (Replace). Refused (false, error set, the store
    // untouched and keep not called) when the text is refused.
    static bool Restore(Engine::IPrefStore& prefs, std::string_view text, const Keeper& keep, std::string& error);
    // A keeper that writes the text to path whole (as ExportTo does).
    static Keeper KeepInFile(const std::string& path);
    // The restore from the file at path, the current profile written to backupPath first.
    // Refused (false, error set, store and backup file untouched) when the file is refused or the
    // backup cannot be written.
    static bool ImportFrom(Engine::IPrefStore& prefs, const std::string& path, const std::string& backupPath,
                           std::string& error);

    // "<prefix>-<YYYYMMDD-HHMMSS>.pellixprofile", the moment in local time.
    static std::string FileName(std::string_view prefix);
    // "<folder>/profile-backup-<YYYYMMDD-HHMMSS>.pellixprofile" ("-2", "-3"... added before the
    // ending while such a file exists).
    static std::string BackupPath(const std::string& folder);
};

} // namespace Pellix::Store
