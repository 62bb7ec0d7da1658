// A recording stand-in for the desktop's opener. While one lives, PATH starts with
// a folder whose "xdg-open" writes the arguments it got to a file, so a test sees
// what the engine handed to the desktop; the previous PATH comes back when it goes.
#pragma once

#include "temp_dir.h"

#include <string>

class FakeOpener {
  public:
    FakeOpener();
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;
    // The arguments of the next start, one "[arg]" a line and then "end"; "" when
    // the opener did not run within waitMs.
    std::string opened(int waitMs = 5000);

  private:
    TempDir bin_, records_;
    std::string oldPath_, record_;
};
