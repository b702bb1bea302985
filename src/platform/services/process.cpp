/*
 * Starts programs directly from an argument vector and collects their exit status. Both entry
 * points go through Spawn, which uses SpawnSetup to give the child a clean signal state and fixed
 * standard streams. SpawnDetached then leaves the reaping to a background thread, while RunAndWait
 * drains the optional pipe and waits against one shared deadline, killing the child if it passes.
 * Each started child has to be reaped by exactly one of these two routes.
 */
#include "platform/services/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

#include "platform/core/log.h"

extern char** environ;

namespace zv {
namespace {

using Clock = std::chrono::steady_clock;

// Serves the pipe failure in RunAndWait, which happens before Spawn has checked that argv has a
// first element.
std::string ProgramName(const std::vector<std::string>& argv) {
    return argv.empty() ? std::string("(nothing)") : argv.front();
}

// posix_spawn's attribute and file-action objects, released on every path out.
struct SpawnSetup {
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;

    // stdoutFd < 0 sends standard output to /dev/null as well.
    SpawnSetup(bool newSession, int stdoutFd) {
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_init(&actions);
        sigset_t signals;
        sigemptyset(&signals);
        // Blocked and ignored signals are inherited across exec, so the mask is emptied and the
        // handlers are reset to default; otherwise the child might not react to SIGTERM.
        posix_spawnattr_setsigmask(&attr, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attr, &signals);
        short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        if (newSession) flags |= POSIX_SPAWN_SETSID;
        // The attributes set above take effect only for the flags named here.
        posix_spawnattr_setflags(&attr, flags);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (stdoutFd >= 0) {
            // The copy made by dup2 lacks the close-on-exec flag, so descriptor 1 survives into
            // the program while the original pipe ends close.
            posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        }
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

pid_t Spawn(const std::vector<std::string>& argv, bool newSession, int stdoutFd) {
    if (argv.empty() || argv.front().empty()) {
        Log("Process: cannot start an empty command");
        return -1;
    }
    std::vector<char*> args;
    // The pointers borrow from `argv`, which must stay unchanged until the spawn call returns.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    SpawnSetup setup(newSession, stdoutFd);
    pid_t pid = -1;
    // The error number comes back as the result, not through errno.
    int error = posix_spawnp(&pid, args[0], &setup.actions, &setup.attr, args.data(), environ);
    if (error == 0) return pid;
    Log("Process: cannot start " + argv.front() + ": " + std::strerror(error));
    return -1;
}

// A child killed by SIGKILL (9) gives 137. The -1 that WaitUntil stores on a failed wait matches
// neither test on Linux and ends as PROCESS_FAILED.
int StatusToCode(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return PROCESS_FAILED;
}

// Appends the child's output until it closes the pipe or the deadline passes.
void DrainOutput(int fd, Clock::time_point deadline, std::string& output, std::size_t cap) {
    char chunk[4096];
    while (true) {
        // Worked out afresh on each pass, so interruptions or a slow trickle of output cannot
        // stretch the deadline.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        pollfd watch{fd, POLLIN, 0};
        int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return;
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        // Past the cap the loop goes on reading and discards the bytes, so the child does not
        // block on a full pipe. With a cap of 10, 8 bytes held and 5 read, 2 are appended. Text
        // already in `output` counts towards the cap.
        std::size_t room = cap - std::min(cap, output.size());
        output.append(chunk, std::min(room, static_cast<std::size_t>(got)));
    }
}

// Waits for `pid` until the deadline, polling with a short sleep; false on time-out.
bool WaitUntil(pid_t pid, Clock::time_point deadline, int& status) {
    while (true) {
        // Tested before the deadline, so a child that ended while DrainOutput used up the time
        // still reports its status.
        pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return true;
        if (done < 0 && errno != EINTR) {
            status = -1;  // no longer our child to wait for; reported as a failure
            return true;
        }
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

}  // namespace

bool SpawnDetached(const std::vector<std::string>& argv) {
    pid_t pid = Spawn(argv, true, -1);
    if (pid < 0) return false;
    // Failing to start the thread is only logged: the program is already running, so the call
    // still succeeds.
    try {
        std::thread([pid] {
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error& error) {
        Log("Process: started " + argv.front() + " but cannot watch it: " + error.what());
    }
    return true;
}

int RunAndWait(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
               std::string* output, std::size_t maxOutput) {
    int pipeFds[2] = {-1, -1};
    if (output && ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log("Process: cannot start " + ProgramName(argv) + ": " + std::strerror(errno));
        return PROCESS_FAILED;
    }
    pid_t pid = Spawn(argv, false, pipeFds[1]);
    // The parent's write end must close before draining, or the pipe would never report its end.
    if (pipeFds[1] >= 0) ::close(pipeFds[1]);
    auto deadline = Clock::now() + timeout;
    if (pid >= 0 && output) DrainOutput(pipeFds[0], deadline, *output, maxOutput);
    if (pipeFds[0] >= 0) ::close(pipeFds[0]);
    if (pid < 0) return PROCESS_FAILED;
    int status = 0;
    if (WaitUntil(pid, deadline, status)) return StatusToCode(status);
    ::kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait is for reaping the child, which would
    // otherwise stay a zombie.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    Log("Process: " + argv.front() + " did not finish within " + std::to_string(timeout.count()) +
        " ms and was stopped");
    return PROCESS_FAILED;
}

}  // namespace zv
