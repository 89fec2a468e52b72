#pragma once

// Runs a start of the game in a child process, so that every start gets a fresh set of the
// engine's singletons.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace e2e {

// Runs fn in a child process and returns its exit code; -1 if it did not exit normally or ran past
// two minutes.
inline int InChild(const std::function<int()>& fn) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(120);
        const int code = fn();
        std::fflush(nullptr);
        _exit(code);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
