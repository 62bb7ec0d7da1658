// SIGTERM and SIGINT end a running game as its Quit does: the loop stops, VX_Init
// returns and the program exits 0. The engine runs in a child process (the probe),
// headless and in a real window on Xvfb.
#include "support_child.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <memory>

namespace {

struct Case {
    const char* name;
    bool window;
    int signal;
};

class QuitSignal : public ::testing::TestWithParam<Case> {};

TEST_P(QuitSignal, EndsTheLoopAndVXInitReturns) {
    const Case c = GetParam();
    std::unique_ptr<Xvfb> server;
    std::vector<std::string> environment = {c.window ? "NAVRO_HEADLESS=0" : "NAVRO_HEADLESS=1"};
    if (c.window) {
        server = std::make_unique<Xvfb>(640, 480);
        if (server->display().empty()) GTEST_SKIP() << server->why();
        environment.push_back("DISPLAY=" + server->display());
    }
    Child probe(NV_PROBE, {c.window ? "--window" : "--headless"}, environment);
    ASSERT_TRUE(probe.started());
    ASSERT_TRUE(probe.wait_for_line("running", 20)) << probe.output();
    ASSERT_EQ(kill(probe.pid(), c.signal), 0);
    const int status = probe.wait_exit(20);
    ASSERT_TRUE(WIFEXITED(status)) << "killed instead of quitting, status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(probe.output().find("returned\n"), std::string::npos) << probe.output();
}

INSTANTIATE_TEST_SUITE_P(BothBackEnds, QuitSignal,
                         ::testing::Values(Case{"HeadlessTerm", false, SIGTERM},
                                           Case{"HeadlessInt", false, SIGINT},
                                           Case{"WindowTerm", true, SIGTERM},
                                           Case{"WindowInt", true, SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second signal while the game is not reaching its loop still ends the process:
// the engine takes only the first.
TEST(QuitSignalTwice, TheSecondActsAsUsual) {
    Child probe(NV_PROBE, {"--hang"}, {"NAVRO_HEADLESS=1"});
    ASSERT_TRUE(probe.wait_for_line("running", 20)) << probe.output();
    ASSERT_EQ(kill(probe.pid(), SIGTERM), 0);
    ASSERT_TRUE(probe.wait_for_line("signalled", 20)) << probe.output();
    ASSERT_EQ(kill(probe.pid(), SIGTERM), 0);
    const int status = probe.wait_exit(20);
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

} // namespace
