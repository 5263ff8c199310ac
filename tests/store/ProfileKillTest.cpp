// A profile killed (SIGKILL) at any moment while it saves is one whole generation: every value of
// the profile comes from the same save, never a mix of an old and a new one.
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/store/SqlitePrefStore.h"
#include "store/GameStore.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Pellix::Boosts::BOOST_TYPE;
using Pellix::Global::GameStore;
using Pellix::Runes::RUNE_TYPE;

// Sets every saved value of the profile from the generation number g.
void SetGeneration(GameStore& s, int g) {
    // Must be true: until the notice is accepted, a start replaces the saved language with the
    // device's, and Language would no longer carry g.
    s.IsPlayed().SetValue(true);
    s.AdInfo().SetValue({g, g, g});
    s.Coins().SetValue(g);
    s.Score().SetValue(g);
    s.Crystals().SetValue(g);
    s.LastLocation().SetValue("G" + std::to_string(g));
    s.Boosts().Value().Set(BOOST_TYPE::HEALTH, g);
    s.Boosts().Value().Set(BOOST_TYPE::REPAIR, g);
    s.Boosts().Value().Set(BOOST_TYPE::TIME, g);
    // A flag can not hold g, only whether it is even. For g = 7 the rune and Sound are false and
    // Music is true.
    s.Runes().Value().Set(RUNE_TYPE::Golem, g % 2 == 0);
    s.Sound().SetValue(g % 2 == 0);
    s.Music().SetValue(g % 2 == 1);
    s.Language().SetValue(g);
    s.TutorPhase().Saved().SetValue(g);
    s.Levels().SetLevelStars(g, {"Forest", 0});
    s.LocationHighscores().Value().Set("Forest", g);
}

// The generation of every value; a consistent profile gives one number throughout.
std::vector<int> Generations(const GameStore& s) {
    // The location is saved as "G" and the number, so the + 1 skips the letter: "G12" gives 12. A
    // missing dictionary entry gives -100, which no generation equals, as they start at 0 and
    // grow.
    return {s.AdInfo().Value().intersitialShowed,
            s.AdInfo().Value().rewardedShowedFull,
            s.Coins().Value(),
            s.Score().Value(),
            s.Crystals().Value(),
            std::atoi(s.LastLocation().Value().c_str() + 1),
            s.Boosts().Value().TryGetValue(BOOST_TYPE::HEALTH).value_or(-100),
            s.Boosts().Value().TryGetValue(BOOST_TYPE::TIME).value_or(-100),
            s.Language().Value(),
            s.TutorPhase().Saved().Value(),
            s.Levels().GetLevelStars({"Forest", 0}),
            s.LocationHighscores().Value().TryGetValue("Forest").value_or(-100)};
}

bool ParityConsistent(const GameStore& s, int g) {
    return s.Sound().Value() == (g % 2 == 0) && s.Music().Value() == (g % 2 == 1) &&
           s.Runes().Value().TryGetValue(RUNE_TYPE::Golem) == (g % 2 == 0);
}

// Body of the forked child. It leaves only through _exit, so the test framework's cleanup
// inherited from the parent does not run twice. The codes tell the causes apart: 2 an exception, 3
// the pipe, 4 a failed save.
[[noreturn]] void SaveForever(const std::string& path, int readyFd) {
    try {
        auto prefs = Pellix::Engine::SqlitePrefStore::OpenProfileStore(path);
        GameStore store(*prefs, 0);
        // Carries on from the generation the last killed child left behind, so the numbers keep
        // rising from round to round.
        int g = store.Coins().Value();
        // One whole save first, so that every round moves the profile on; then keep saving.
        SetGeneration(store, ++g);
        if (!store.Save()) _exit(4);
        const char ready = 'r';
        // Sent after the first save has returned, so the parent knows that a new generation is
        // committed before it kills.
        if (write(readyFd, &ready, 1) != 1) _exit(3);
        for (;;) {
            SetGeneration(store, ++g);
            if (!store.Save()) _exit(4);
        }
    } catch (...) {
        _exit(2);
    }
}

TEST(ProfileKillTest, KilledWhileSavingLeavesOneWholeGeneration) {
    Pellix::Engine::Log::SetQuiet(true);
    std::string pattern = (fs::temp_directory_path() / "pellix-kill-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so it needs the string's own buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    const std::string path = (dir / "prefs.sqlite3").string();
    {
        // Closed again at the end of this block, before the first fork: an SQLite connection must
        // not be carried into a child process.
        auto prefs = Pellix::Engine::SqlitePrefStore::OpenProfileStore(path);
        ASSERT_TRUE(prefs->IsPersistent());
        GameStore store(*prefs, 0);
        SetGeneration(store, 0);
        ASSERT_TRUE(store.Save());
    }

    Pellix::Engine::Random::Seed(20240611);
    constexpr int KILLS = 200;
    int last = 0;
    for (int round = 0; round < KILLS; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            SaveForever(path, fds[1]);
        }
        // With the parent's write end closed, a child that exits early closes the pipe. The poll
        // then returns at once and read gives 0, so started is false without the full wait of 20
        // seconds.
        close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char ready = 0;
        const bool started = poll(&p, 1, 20000) == 1 && read(fds[0], &ready, 1) == 1;
        close(fds[0]);
        if (started) {
            // Somewhere inside the saving loop: during a save, or a few saves later.
            std::this_thread::sleep_for(std::chrono::microseconds(Pellix::Engine::Random::Range(0, 12000)));
        }
        // Sent even if the child did not start, so that waitpid can not hang on one that is stuck.
        // The checks come after it, so a failure leaves no child running.
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(started) << "the saving child did not start (kill " << round << ", status " << status << ")";
        // A child that ended through _exit was not stopped by the signal, and its round would
        // prove nothing about a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself (kill " << round << ", status " << status << ")";

        auto prefs = Pellix::Engine::SqlitePrefStore::OpenProfileStore(path);
        ASSERT_TRUE(prefs->IsPersistent()) << "the profile no longer opens after kill " << round;
        // Building the store commits once itself, but with the values it has just loaded, so the
        // generation stays the same.
        GameStore store(*prefs, 0);
        const std::vector<int> gens = Generations(store);
        const int g = gens[0];
        for (size_t i = 0; i < gens.size(); ++i) {
            ASSERT_EQ(gens[i], g) << "value " << i << " comes from another save (kill " << round << ")";
        }
        ASSERT_TRUE(ParityConsistent(store, g)) << "kill " << round;
        // Strictly greater, because the child commits one generation before it reports ready:
        // after a round that ended at 5, at least 6 must be found.
        ASSERT_GT(g, last) << "a committed save was lost (kill " << round << ")";
        last = g;
    }

    // The error_code form does not throw, so a directory that can not be removed does not fail the
    // test.
    std::error_code ec;
    fs::remove_all(dir, ec);
    Pellix::Engine::Log::SetQuiet(false);
}

} // namespace
