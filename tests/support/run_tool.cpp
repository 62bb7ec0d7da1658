/*
 * Forks a child whose stdout and stderr share one pipe, and reads that pipe to its end before
 * collecting the exit status.
 */
#include "run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

int run_tool(const std::string& program, const std::vector<std::string>& args,
             std::string& output) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only if execv fails; the caller then gets 127.
        _exit(127);
    }
    // While the parent held a write end, read would never report the end and the loop would hang.
    close(pipeEnds[1]);
    output.clear();
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
