#pragma once

// Runs a start of the game in a child process, so that every start gets a fresh set of the
// engine's singletons; or several starts, each in its own child, side by side.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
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

// Runs each fn in a child process of its own, at most `parallel` at once, and returns their exit
// codes in the order given; -1 for a child that did not exit normally or ran past `seconds`.
inline std::vector<int> InChildren(const std::vector<std::function<int()>>& fns, size_t parallel,
                                   unsigned seconds = 120) {
    std::vector<int> codes(fns.size(), -1);
    std::map<pid_t, size_t> running;
    size_t next = 0;
    while (next < fns.size() || !running.empty()) {
        while (next < fns.size() && running.size() < parallel) {
            std::fflush(nullptr);
            const pid_t pid = fork();
            if (pid == 0) {
                alarm(seconds);
                const int code = fns[next]();
                std::fflush(nullptr);
                _exit(code);
            }
            if (pid > 0) running[pid] = next;
            ++next;
        }
        if (running.empty()) break;
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        const auto it = running.find(done);
        if (it == running.end()) {
            if (done < 0) break;
            continue;
        }
        codes[it->second] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        running.erase(it);
    }
    return codes;
}

}  // namespace e2e
