/*
 * Puts a shell script named xdg-open first on PATH, which writes its arguments to the file named
 * by NV_RECORD, and opened() polls for that file, reads it and deletes it.
 */
#include "fake_opener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

FakeOpener::FakeOpener() {
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    record_ = (records_.path() / "opened.txt").string();
    // Written aside and renamed, so a reader never sees half a record.
    bin_.write("xdg-open", "#!/bin/sh\n"
                           "{ for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; echo end; }"
                           " > \"$NV_RECORD.part\" && mv \"$NV_RECORD.part\" \"$NV_RECORD\"\n");
    chmod((bin_.path() / "xdg-open").c_str(), 0755);
    setenv("PATH", (bin_.path().string() + ":/usr/bin:/bin").c_str(), 1);
    setenv("NV_RECORD", record_.c_str(), 1);
}

FakeOpener::~FakeOpener() {
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("NV_RECORD");
}

std::string FakeOpener::opened(int waitMs) {
    // The default 5000 ms gives 500 looks 10 ms apart; a waitMs below 10 gives none.
    for (int wait = 0; wait < waitMs / 10; ++wait) {
        if (access(record_.c_str(), F_OK) == 0) {
            const std::string text = records_.read("opened.txt");
            // Without this the next call would return the same start again.
            unlink(record_.c_str());
            return text;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
}
