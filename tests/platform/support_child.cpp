/*
 * Runs helper processes for tests and ends them afterwards. Both constructors fork, and the child
 * branch goes into exec, which does not come back. For a Child the parent keeps the read end of a
 * pipe: read_some moves what arrives into output_, and both wait_for_line and wait_exit call it. A
 * pid_ or out_ of -1 means there is no process to wait for or no pipe to read, which the waits and
 * destructors check before acting.
 */
#include "support_child.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point after(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

double seconds_left(Clock::time_point deadline) {
    return std::chrono::duration<double>(deadline - Clock::now()).count();
}

// Execs program from a forked child; never returns. The child dies with the test,
// so a test that fails hard leaves no server behind.
[[noreturn]] void exec(const std::string& program, const std::vector<std::string>& args) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // An ignored signal stays ignored across execvp, so both are put back here.
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    execvp(program.c_str(), argv.data());
    // _exit skips the exit handlers and stdio buffers copied from the test.
    _exit(127);
}

} // namespace

Child::Child(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& environment) {
    int ends[2];
    if (pipe(ends) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        dup2(ends[1], 1);
        close(ends[0]);
        close(ends[1]);
        for (const std::string& entry : environment) putenv(strdup(entry.c_str()));
        exec(program, args);
    }
    // While this copy of the write end is open, the reader gets no end of file.
    close(ends[1]);
    out_ = ends[0];
}

Child::~Child() {
    // A time of 0 kills a child that is still running; either way it is reaped.
    if (pid_ > 0) wait_exit(0);
    if (out_ >= 0) close(out_);
}

bool Child::read_some(double seconds) {
    pollfd ready = {out_, POLLIN, 0};
    if (out_ < 0 || poll(&ready, 1, int(seconds * 1000)) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(out_, buffer, sizeof buffer);
    if (got <= 0) {
        close(out_);
        out_ = -1;
        return false;
    }
    output_.append(buffer, size_t(got));
    return true;
}

bool Child::wait_for_line(const std::string& line, double seconds) {
    const auto deadline = after(seconds);
    for (;;) {
        // The added newline lets the first line match too. Waiting for "run" does not match
        // "running".
        if (("\n" + output_).find("\n" + line + "\n") != std::string::npos) return true;
        const double left = seconds_left(deadline);
        if (left <= 0 || !read_some(left)) return false;
    }
}

int Child::wait_exit(double seconds) {
    const auto deadline = after(seconds);
    int status = 0;
    while (pid_ > 0) {
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            // The exit may be seen before the last output has been read.
            while (read_some(0)) {
            }
            return status;
        }
        if (seconds_left(deadline) <= 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        // Reading here keeps a talkative child from blocking on a full pipe.
        read_some(0.01);
    }
    return -1;
}

Xvfb::Xvfb(int width, int height) {
    int ends[2];
    if (pipe(ends) != 0) {
        why_ = "no pipe";
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_ = fork();
    if (pid_ == 0) {
        close(ends[0]);
        // The server picks a free display and writes its number to the pipe.
        exec("Xvfb", {"-displayfd", std::to_string(ends[1]), "-screen", "0", screen, "-nolisten",
                      "tcp", "-noreset"});
    }
    // If Xvfb dies before writing, the read below then ends with an empty number.
    close(ends[1]);
    std::string number;
    pollfd ready = {ends[0], POLLIN, 0};
    char c;
    while (poll(&ready, 1, 10000) > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
    close(ends[0]);
    if (number.empty()) {
        why_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    display_ = ":" + number;
}

Xvfb::~Xvfb() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
