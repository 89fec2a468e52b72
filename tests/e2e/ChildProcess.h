#pragma once

// Runs a start of the game in a child process, so that every start gets a fresh set of the
// engine's singletons.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <vector>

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

// Runs each of fns in a child process of its own, all at the same time, and returns their exit
// codes in order; -1 for one that did not exit normally or ran past `seconds`.
inline std::vector<int> InChildren(const std::vector<std::function<int()>>& fns, unsigned seconds = 300) {
    std::fflush(nullptr);
    std::vector<pid_t> pids;
    for (const std::function<int()>& fn : fns) {
        const pid_t pid = fork();
        if (pid == 0) {
            alarm(seconds);
            const int code = fn();
            std::fflush(nullptr);
            _exit(code);
        }
        pids.push_back(pid);
    }
    std::vector<int> codes;
    for (const pid_t pid : pids) {
        int status = 0;
        const bool ended = pid > 0 && waitpid(pid, &status, 0) == pid;
        codes.push_back(ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return codes;
}

}  // namespace e2e
