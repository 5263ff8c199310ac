#pragma once

// A stand-in for the system's address opener: a script that writes its arguments, one a line, to a
// side file and renames it into place when done, so a reader never sees a half-written record.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace TestSupport {

class UrlRecorder {
public:
    // Writes the recorder script into DIR (which must exist); `Script()` is what the opener is set to.
    explicit UrlRecorder(const std::filesystem::path& dir) : script_(dir / "opener.sh"), record_(dir / "opened.txt") {
        std::filesystem::remove(record_);
        std::ofstream(script_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << record_.string()
                               << ".part'\nmv '" << record_.string() << ".part' '" << record_.string() << "'\n";
        std::filesystem::permissions(script_, std::filesystem::perms::owner_all);
    }

    const std::string Script() const { return script_.string(); }

    // The arguments of the opener's call, each followed by a newline, once the record is in place;
    // empty when none came within `timeout`.
    std::string WaitForRecord(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const {
        const auto until = std::chrono::steady_clock::now() + timeout;
        while (!std::filesystem::exists(record_) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::ifstream in(record_);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    // The first argument of the call (the address), without its newline.
    std::string WaitForAddress() const {
        const std::string all = WaitForRecord();
        return all.substr(0, all.find('\n'));
    }

private:
    std::filesystem::path script_, record_;
};

} // namespace TestSupport
