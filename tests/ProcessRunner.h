#pragma once

// Runs the real pellix executable as a player or a tool would, capturing its output.

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

struct ProcessResult {
    int status = -1;  // exit status, -1 when killed by a signal
    std::string out;  // standard output and error together
};

inline ProcessResult RunPellix(const std::string& args) {
    const std::string cmd = std::string(PELLIX_EXE) + " " + args + " 2>&1";
    ProcessResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

inline std::string LastLine(const std::string& s) {
    std::string t = s;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

// A fresh, empty folder under the temp directory, unique to this process and name.
inline std::string FreshTempDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("pellix-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

} // namespace TestSupport
