#pragma once

// Runs the real pellix executable as a player or a tool would, capturing its output.

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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

// The profile in DIR as scripts/inspect-profile prints it (the project's standard-tools reader):
// value name to plain text.
inline std::map<std::string, std::string> InspectProfile(const std::string& dir) {
    const std::string cmd = std::string("python3 ") + PELLIX_SOURCE_ASSETS + "/../scripts/inspect-profile " + dir + " 2>&1";
    std::map<std::string, std::string> values;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return values;
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    pclose(pipe);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        const size_t space = line.find(' ');
        const size_t value = space == std::string::npos ? space : line.find_first_not_of(' ', space);
        if (value != std::string::npos) values[line.substr(0, space)] = line.substr(value);
    }
    return values;
}

inline std::string LastLine(const std::string& s) {
    std::string t = s;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    const size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

// The folders FreshTempDir made for the running test: TempDirCleanup.cpp removes them when the
// test passes and keeps them, printing their paths, when it fails.
inline std::vector<std::string>& TestTempDirs() {
    static std::vector<std::string> dirs;
    return dirs;
}

// A fresh, empty folder under the temp directory, unique to this process and name; it lives until
// the end of the running test (kept for a look if the test fails).
inline std::string FreshTempDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("pellix-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    TestTempDirs().push_back(dir.string());
    return dir.string();
}

} // namespace TestSupport
