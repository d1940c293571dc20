#pragma once
// Runs a piece of a test in a forked child, so that a test can kill a
// process that is writing the store, or read the store from a process that
// never had it open. Singletons must be closed before forking.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace childprocess {

// Writes everything in `text` to the file descriptor.
inline void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

inline std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
    return text;
}

// Runs `work` in a child, which then reports "ready" and waits to be killed;
// the parent kills it with SIGKILL as soon as it reports. Returns true when
// the child reached "ready" and died of SIGKILL.
inline bool runThenKill(const std::function<void()>& work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        work();
        writeAll(pipeFds[1], "ready");
        for (;;) pause();
    }
    close(pipeFds[1]);
    char answer[5] = {};
    ssize_t got = read(pipeFds[0], answer, sizeof answer);
    kill(pid, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got == 5 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Runs `work` in a child and returns what it wrote to the given descriptor.
inline std::string runAndCollect(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return std::string();
    pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        writeAll(pipeFds[1], work());
        close(pipeFds[1]);
        _exit(0);
    }
    close(pipeFds[1]);
    std::string text = readAll(pipeFds[0]);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reader child failed";
    return text;
}

}  // namespace childprocess
