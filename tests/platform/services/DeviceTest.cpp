/*
 * Checks the language choice, the stored install id, reachability, the quit flag and the opening
 * of web addresses. Each fixture test gets its own temporary profile folder, and a new Device
 * configured on the same folder plays a later run of the app. The environment and the quiet
 * setting of the log are shared by the whole process, so they are put back afterwards. Addresses
 * go to a recording script in place of a real browser, which lets the test read back exactly what
 * was passed.
 */
#include "UrlRecorder.h"
#include "platform/core/Log.h"
#include "platform/services/Device.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using Pellix::Engine::Device;
using Pellix::Engine::Log;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("pellix-device-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id could hold an install id, so it is
        // removed first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        fs::remove_all(dir_);
    }
    static std::string Read(const fs::path& path) {
        // A file that can't be opened reads as an empty string, so a missing file shows up as a
        // failed comparison.
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir_;
};

// Restores an environment variable when it goes out of scope.
struct EnvVar {
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied before the variable changes, since setenv may invalidate the
        // pointer getenv returned. A null `value` unsets the variable.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~EnvVar() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name_;
    std::string old_;
};

} // namespace

TEST_F(DeviceTest, LanguageComesFromOverrideThenLocale) {
    // An empty `configured` means no override, and a null `lcAll` or `lang` means the variable is
    // unset.
    struct Case { const char* configured; const char* lcAll; const char* lang; const char* expected; };
    const Case cases[] = {
        {"uk", "ru_RU.UTF-8", "en_US.UTF-8", "uk"},
        {"", "ru_RU.UTF-8", "en_US.UTF-8", "ru"},
        {"", nullptr, "uk_UA.UTF-8", "uk"},
        {"", nullptr, "RU", "ru"},
        {"", "C", "ru_RU.UTF-8", "en"}, // LC_ALL wins even when it names no language
        {"", nullptr, "C.UTF-8", "en"},
        {"", nullptr, "POSIX", "en"},
        {"", nullptr, nullptr, "en"},
        {"x", nullptr, "de_DE@euro", "de"}, // an override that names no language is ignored
    };
    for (const Case& c : cases) {
        // Set before the Device is configured and put back at the end of each pass, so no case
        // sees the environment of the one before.
        EnvVar lcAll("LC_ALL", c.lcAll);
        EnvVar lang("LANG", c.lang);
        Device device;
        device.Configure(dir_.string(), c.configured, false);
        EXPECT_EQ(device.Language(), c.expected) << c.configured << " / " << (c.lcAll ? c.lcAll : "-") << " / "
                                                 << (c.lang ? c.lang : "-");
    }
}

TEST_F(DeviceTest, InstallIdIsCreatedOnceAndKept) {
    Device first;
    first.Configure(dir_.string(), "", false);
    const std::string id = first.InstallId();
    EXPECT_TRUE(Device::IsUuid(id)) << id;
    // In the 8-4-4-4-12 text form of a UUID the third group starts at index 8 + 1 + 4 + 1 = 14,
    // and its first digit is the version.
    EXPECT_EQ(id[14], '4'); // version 4
    // Index 19 starts the fourth group. The variant's two top bits are 10, which leaves 8, 9, a or
    // b as its first digit.
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    EXPECT_EQ(Read(dir_ / "install-id"), id + "\n");

    Device second; // a later app run reads the same id
    second.Configure(dir_.string(), "", false);
    EXPECT_EQ(second.InstallId(), id);

    Device other; // another profile gets another id
    other.Configure((dir_ / "other").string(), "", false);
    EXPECT_NE(other.InstallId(), id);

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the next Device reads it. It is no UUID, so a new id must replace it both in memory and on
    // disk.
    std::ofstream(dir_ / "install-id") << "garbage";
    Device repaired;
    repaired.Configure(dir_.string(), "", false);
    EXPECT_TRUE(Device::IsUuid(repaired.InstallId()));
    EXPECT_NE(repaired.InstallId(), id);
    EXPECT_EQ(Read(dir_ / "install-id"), repaired.InstallId() + "\n");

    std::ofstream(dir_ / "blocker") << "x"; // a profile "folder" that is a file: id for this session
    Device unwritable;
    unwritable.Configure((dir_ / "blocker").string(), "", false);
    EXPECT_TRUE(Device::IsUuid(unwritable.InstallId()));
    // Nothing can be stored under a path that is a file, so equal answers mean the Device
    // remembers the id itself.
    EXPECT_EQ(unwritable.InstallId(), unwritable.InstallId());
}

TEST_F(DeviceTest, ReachabilityVersionAndQuit) {
    Device device;
    // The third argument decides the answer: true makes the device report no connection, and
    // configuring it again with false lifts that.
    device.Configure(dir_.string(), "", true);
    EXPECT_FALSE(device.InternetReachable());
    device.Configure(dir_.string(), "", false);
    EXPECT_TRUE(device.InternetReachable());
    EXPECT_EQ(Device::AppVersion(), PELLIX_VERSION);
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
}

TEST_F(DeviceTest, OnlyHttpAddressesAreOpenable) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true}, {"http://example.org", true},
        {"https://example.org/a?b=1;c=$(x)", true}, // shell characters are harmless: no shell
        {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"ftp://example.org", false},
        {"HTTPS://example.org", false}, {"https://", false}, {"https:///path", false},
        {"https://exa mple.org", false}, {"https://example.org/\n--help", false}, {"", false},
        {"-https://example.org", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(Device::IsOpenableUrl(url), ok) << url;
}

TEST_F(DeviceTest, OpenUrlPassesTheAddressAsOneArgumentWithoutAShell) {
    // The recorder writes its arguments, one per line; a shell would split or run the address.
    const TestSupport::UrlRecorder recorder(dir_);

    Device device;
    device.SetUrlOpener(recorder.Script());
    // A shell would end the command at the semicolon and run touch, creating the file checked for
    // below. ${IFS} stands in for a space, which would make the address unopenable.
    const std::string url = "https://example.org/?q=a;touch${IFS}" + (dir_ / "pwned").string() + "&x=`id`";
    ASSERT_TRUE(device.OpenURL(url));
    // One recorded line means one argument. Waiting for it first also means the script has run
    // before the check that no file appeared.
    EXPECT_EQ(recorder.WaitForRecord(), url + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "pwned"));

    EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
    // The address is a valid one, so the false result comes from the opener that can't be started.
    device.SetUrlOpener((dir_ / "no-such-program").string());
    EXPECT_FALSE(device.OpenURL("https://example.org"));
}

TEST(DeviceNoProfileTest, InstallIdWithoutAProfileFolderWritesNothing) {
    // With an empty folder name, a joined path would land in the working folder. A file may
    // already be there, so the test compares before and after instead of expecting none.
    const std::filesystem::path here = std::filesystem::current_path() / "install-id";
    const bool existed = std::filesystem::exists(here);
    Pellix::Engine::Device device;
    device.Configure("", "en", false);
    EXPECT_TRUE(Pellix::Engine::Device::IsUuid(device.InstallId()));
    EXPECT_EQ(device.InstallId(), device.InstallId()) << "stable within the session";
    EXPECT_EQ(std::filesystem::exists(here), existed) << "no id file in the working folder";
}
