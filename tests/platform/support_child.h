// Programs a test runs beside itself: the engine in a child process, and an X
// server (Xvfb) for the tests that need a real window.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// A child process whose standard output the test reads line by line.
class Child {
  public:
    // Starts program with args and extra "NAME=value" environment entries; SIGINT
    // and SIGTERM start at their defaults whatever the test's own are.
    Child(const std::string& program, const std::vector<std::string>& args,
          const std::vector<std::string>& environment = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    // Waits for a line of output that is exactly line; false after seconds.
    bool wait_for_line(const std::string& line, double seconds);
    // Everything printed so far.
    const std::string& output() const { return output_; }
    // Waits for the exit; the wait status, or -1 after seconds (the child is then
    // killed).
    int wait_exit(double seconds);

  private:
    bool read_some(double seconds);
    pid_t pid_ = -1;
    int out_ = -1;
    std::string output_;
};

// An Xvfb server on a display number of its own, for the life of the object.
class Xvfb {
  public:
    Xvfb(int width, int height);
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // ":N", or empty when the server could not start (why() tells).
    const std::string& display() const { return display_; }
    const std::string& why() const { return why_; }

  private:
    pid_t pid_ = -1;
    std::string display_, why_;
};
