// A save killed at any moment leaves the previous save or the new one,
// never a mix: children save in a loop and are killed at seeded random
// moments, and every following start must find one whole save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "data/DataFixture.h"
#include "storage/ChildProcess.h"

namespace {

class SaveAtomicityTest : public DataTest {};

// Save number n: every value of it derives from n.
int cellKind(int n, int row, int col) { return (n + row * 3 + col) % 5 + 1; }

void writeSave(OrchardPopManager* manager, int n) {
    manager->setLevel(n);
    manager->setScore(n * 7);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) manager->setBlockIndex(row, col, cellKind(n, row, col));
    }
    manager->SaveDataToLocal();
}

// The save number the store holds, or a description of the mix it holds.
std::string storedSave(SecurePrefs* prefs, int& n) {
    n = prefs->getIntegerForKey("curlevel", -1);
    if (prefs->getIntegerForKey("curScore", -1) != n * 7) return "score of another save";
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            const std::string key = OrchardPopManager::blockKey(row, col);
            if (prefs->getIntegerForKey(key.c_str(), -1) != cellKind(n, row, col))
                return "cell " + key + " of another save";
        }
    }
    return "";
}

TEST_F(SaveAtomicityTest, EveryStartAfterAKillSeesExactlyOneWholeSave) {
    const int kKills = 200;
    std::mt19937 random(20261224);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);

    writeSave(OrchardPopManager::sharedDataSave(), 1);
    tearDownSingletons();  // the children must not inherit an open store

    int next = 2;
    for (int run = 0; run < kKills; ++run) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const int first = next;
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            OrchardPopManager* manager = OrchardPopManager::sharedDataSave();
            childprocess::writeAll(pipeFds[1], "S");
            // Each completed save is reported by one byte.
            for (int n = first;; ++n) {
                writeSave(manager, n);
                childprocess::writeAll(pipeFds[1], "+");
            }
        }
        close(pipeFds[1]);
        // The kill falls at a random moment after the child's first whole
        // save, so every run kills a child in the middle of its saving loop
        // however slowly a loaded machine starts it.
        char started = 0;
        ASSERT_EQ(read(pipeFds[0], &started, 1), 1);
        char firstSave = 0;
        ASSERT_EQ(read(pipeFds[0], &firstSave, 1), 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const int completed = 1 + static_cast<int>(childprocess::readAll(pipeFds[0]).size());
        close(pipeFds[0]);

        int n = 0;
        const std::string mix = storedSave(prefs(), n);
        ASSERT_EQ(mix, "") << "run " << run << ": save " << n;
        // The last completed save, or the one that was being written when
        // it was killed (its commit may have landed before its report).
        const int lastCompleted = completed > 0 ? first + completed - 1 : first - 1;
        ASSERT_GE(n, lastCompleted) << "run " << run << " lost a completed save";
        ASSERT_LE(n, lastCompleted + 1) << "run " << run;
        next = n + 1;
        tearDownSingletons();
    }
}

}  // namespace
