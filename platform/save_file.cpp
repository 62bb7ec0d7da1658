// Crash-safe whole-file saves: the data goes to "<file>.saving" next to the file,
// is synced and then renamed over the file, so that a crash, a full disk or a
// failed write at any point leaves either the old file or the new one, whole.
#include "internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool write_all(int fd, const uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = write(fd, data + done, size - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) return false;
        if (wrote == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Created exclusively, so that nothing found under the name (a link planted in the
// folder, say) is ever written through. A file or link there is what a save that
// crashed left behind and is replaced; anything else there makes the save fail.
int create_temporary(const std::string& name) {
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    const int fd = open(name.c_str(), flags, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat info;
    if (lstat(name.c_str(), &info) != 0) return -1;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        errno = EEXIST;
        return -1;
    }
    if (unlink(name.c_str()) != 0) return -1;
    return open(name.c_str(), flags, 0666);
}

// The rename is only durable once the folder's entry is on disk too.
void sync_folder_of(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

extern "C" {

NAVRO_API bool U_SaveFile(const char* file, const void* data, int32_t size) {
    if (!file || !*file || size < 0 || (size > 0 && !data)) return false;
    const std::string temporary = std::string(file) + ".saving";
    const int fd = create_temporary(temporary);
    if (fd < 0) {
        nv::log_error("Cannot save %s: %s", file, std::strerror(errno));
        return false;
    }
    // Keep the permissions the old file had.
    struct stat old;
    if (stat(file, &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    bool ok = write_all(fd, static_cast<const uint8_t*>(data), static_cast<size_t>(size)) &&
              fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && std::rename(temporary.c_str(), file) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        nv::log_error("Cannot save %s: %s", file, std::strerror(error));
        return false;
    }
    sync_folder_of(file);
    return true;
}

} // extern "C"
