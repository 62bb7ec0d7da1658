// Handing files and web addresses to the desktop: xdg-open, started without a
// shell and detached, so nothing a file holds or is called can become a command.
#include "internal.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

// Starts xdg-open with one argument. Double fork: the opener may live as long as
// the program it starts, and the game must neither wait for it nor leave a zombie.
// A pipe that closes on exec tells whether xdg-open could be started at all.
bool start_opener(std::string argument) {
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return false;
    char program[] = "xdg-open";
    char* argv[] = {program, argument.data(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        const pid_t opener = fork();
        if (opener == 0) {
            execvp(program, argv);
            const int error = errno;
            if (write(report[1], &error, sizeof error) < 0) _exit(126);
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    close(report[1]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && got == 0;
}

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool same_name(const std::string& a, const char* b) {
    return strcasecmp(a.c_str(), b) == 0;
}

// The value of "URL=" in the "[InternetShortcut]" section; false when there is none.
bool link_address(std::string text, std::string& address) {
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    bool inSection = false;
    size_t start = 0;
    for (std::string line; nv::next_line(text, start, line);) {
        line = trimmed(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            inSection = same_name(trimmed(line.substr(1, line.size() - 2)), "InternetShortcut");
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string::npos) continue;
        if (!same_name(trimmed(line.substr(0, equals)), "URL")) continue;
        address = trimmed(line.substr(equals + 1));
        return true;
    }
    return false;
}

// Why an address is not opened, or nullptr when it may be.
const char* refusal(const std::string& address) {
    if (address.empty()) return "the address is empty";
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7F) return "the address holds control characters";
    for (const char* scheme : {"http://", "https://", "file://"})
        if (strncasecmp(address.c_str(), scheme, std::strlen(scheme)) == 0) return nullptr;
    return "only http, https and file addresses are opened";
}

} // namespace

extern "C" {

NAVRO_API bool U_OpenWithDesktop(const char* file) {
    if (!U_FileExists(file)) return false;
    // A leading "-" cannot turn into an option because the path is made explicit.
    std::string path = file;
    if (path[0] != '/' && path.rfind("./", 0) != 0) path = "./" + path;
    if (start_opener(path)) return true;
    nv::log_error("cannot start xdg-open for %s", file);
    return false;
}

NAVRO_API bool U_OpenLinkFile(const char* file) {
    std::string text, address;
    if (!nv::read_file(file, text)) {
        nv::log_error("link file %s: cannot read it", file ? file : "(null)");
        return false;
    }
    if (!link_address(text, address)) {
        nv::log_error("link file %s: no URL in [InternetShortcut]", file);
        return false;
    }
    if (const char* reason = refusal(address)) {
        nv::log_error("link file %s: not opened: %s", file, reason);
        return false;
    }
    if (start_opener(address)) return true;
    nv::log_error("link file %s: cannot start xdg-open", file);
    return false;
}

} // extern "C"
