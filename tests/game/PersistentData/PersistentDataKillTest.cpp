// A process killed at any moment of a save loop leaves a save file that loads: the previous
// save or the new one, never a mix, never nothing.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "PersistentDataManagerFixture.h"

namespace PersistentDataTest {

namespace {

// The child: starts the manager on the folder, reports readiness, then saves new coin amounts
// as fast as it can, reporting each completed save with one byte. It never returns.
[[noreturn]] void SaveLoop(const std::string& folder, int reportFd, int64_t base) {
    FakeServices services;
    services.regular.resize(100);
    for (size_t i = 0; i < services.regular.size(); ++i)
        services.regular[i] = "Levels/Level_" + std::to_string(i);
    Engine::Debug::SetConsoleEnabled(false);
    PersistentDataManager manager(services, folder);
    manager.Initialize();
    const char ready = 'r';
    if (::write(reportFd, &ready, 1) != 1) ::_exit(2);
    for (int64_t i = 1;; ++i) {
        manager.SetCoinsAmount(BigInteger(base + i), true);
        const char saved = 's';
        if (::write(reportFd, &saved, 1) != 1) ::_exit(3);
    }
}

}  // namespace

TEST_F(ManagerTest, AKilledSaveLoopAlwaysLeavesAFileThatLoads) {
    std::mt19937 random(20240501);
    for (int round = 0; round < 40; ++round) {
        int64_t base = int64_t{1'000'000} * (round + 1);
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveLoop(dir.path().string(), pipeFds[1], base);
        }
        ::close(pipeFds[1]);
        // Wait for readiness plus a random number of completed saves; the child is in the middle
        // of a later save (or between two) when the kill lands.
        int completed = static_cast<int>(random() % 12);
        for (int received = 0; received < completed + 1;) {
            char byte = 0;
            ssize_t n = ::read(pipeFds[0], &byte, 1);
            ASSERT_EQ(n, 1) << "the save loop died on its own in round " << round;
            ++received;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;
        // Saves the child completed before the kill landed (it may have run on for a while).
        int reported = completed;
        char byte = 0;
        while (::read(pipeFds[0], &byte, 1) == 1) ++reported;
        ::close(pipeFds[0]);

        Engine::Debug::SetConsoleEnabled(false);
        Engine::LogCapture log;
        manager = std::make_unique<PersistentDataManager>(services, dir.path().string());
        manager->Load();
        EXPECT_FALSE(log.Contains(Engine::LogType::Error, "PersistentData")) << "round " << round;
        EXPECT_FALSE(std::filesystem::exists(SavePath().string() + ".corrupt")) << "round " << round;
        EXPECT_EQ(manager->persistentData().levelDatasList.size(), 100u) << "round " << round;
        // Every reported save is in the file, and at most the one the kill interrupted after its
        // rename; before the first one, the file holds the previous round's last save.
        BigInteger coins = manager->GetCoinsAmount();
        EXPECT_LE(coins, BigInteger(base + reported + 1)) << "round " << round;
        if (reported > 0) {
            EXPECT_GE(coins, BigInteger(base + reported)) << "round " << round;
        } else {
            EXPECT_TRUE(coins == base + 1 || coins < base) << "round " << round << ": " << coins;
        }
    }
}

}  // namespace PersistentDataTest
