// Link files and files handed to the desktop. The launch is real: PATH points at
// a folder whose xdg-open is a script that records its arguments.
#include "support/fake_opener.h"
#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Sends link files and ordinary files to the desktop and checks what the recording opener
// received. Each test writes its input into the temporary folder, calls U_OpenLinkFile or
// U_OpenWithDesktop, and compares opened() with the expected record, in which an argument stands
// in brackets and "end" closes the launch. The window is opened before and closed after each test.
// The log is shared, so tests clear it before the calls whose error lines they count.
struct Desktop : ::testing::Test {
    TempDir dir;
    FakeOpener opener;

    void SetUp() override { ASSERT_TRUE(VXT_Open(16, 16)); }
    void TearDown() override { VXT_Close(); }

    // The static counter gives each link its own name, link1.url, link2.url and so on, so no case
    // can read the content of an earlier one.
    std::string link(const std::string& content) {
        static int n = 0;
        const std::string name = "link" + std::to_string(++n) + ".url";
        dir.write(name, content);
        return (dir.path() / name).string();
    }
    std::string opened(int waitMs = 5000) { return opener.opened(waitMs); }
};

TEST_F(Desktop, ALinkFileOpensItsWebAddressAsOneArgument) {
    struct Case {
        const char* content;
        const char* address;
    } cases[] = {
        {"[InternetShortcut]\nURL=https://example.com/play?a=1&b=$(id);x\n",
         "https://example.com/play?a=1&b=$(id);x"},
        // The layout Windows writes, a BOM, other names' case, blanks around the value.
        {"\xEF\xBB\xBF[internetshortcut]\r\nIDList=\r\n url = HTTP://example.com/a b \r\n",
         "HTTP://example.com/a b"},
        {"[InternetShortcut]\nURL=file:///usr/share/doc/readme.html\n",
         "file:///usr/share/doc/readme.html"},
        // Another section's URL does not count; the first in the right one does.
        {"[Other]\nURL=javascript:alert(1)\n[InternetShortcut]\nIconIndex=0\n"
         "URL=http://example.org/\nURL=http://example.net/\n",
         "http://example.org/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        VXT_ClearLog();
        EXPECT_TRUE(U_OpenLinkFile(link(c.content).c_str()));
        // One bracket pair holding the whole address shows that the blank, the semicolon and $(id)
        // were neither split nor expanded by a shell.
        EXPECT_EQ(opened(), std::string("[") + c.address + "]\nend\n");
        EXPECT_EQ(count_log_lines("error"), 0) << VXT_LogText();
    }
}

TEST_F(Desktop, AnythingElseIsRefusedWithOneLogLine) {
    const char* contents[] = {
        "[InternetShortcut]\nURL=javascript:alert(1)\n",
        "[InternetShortcut]\nURL=ftp://example.com/file\n",
        "[InternetShortcut]\nURL=smb://host/share\n",
        "[InternetShortcut]\nURL=--help\n",
        "[InternetShortcut]\nURL=file:relative/path\n",
        "[InternetShortcut]\nURL=https:/one-slash\n",
        "[InternetShortcut]\nURL=\n",
        "[InternetShortcut]\nURL=https://example.com/\x1b[31mred\n",
        "[InternetShortcut]\nURL=http://example.com/a\tb\n",
        "[InternetShortcut]\nURL=http://example.com/\x7f\n",
        "[InternetShortcut]\nIconIndex=0\n",
        "URL=http://example.com/\n",
        "[Shortcut]\nURL=http://example.com/\n",
        "",
    };
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        VXT_ClearLog();
        EXPECT_FALSE(U_OpenLinkFile(link(content).c_str()));
        EXPECT_EQ(count_log_lines("error"), 1) << VXT_LogText();
    }
    // The log is cleared once for both calls, so the missing file and the null path must add one
    // line each.
    VXT_ClearLog();
    EXPECT_FALSE(U_OpenLinkFile((dir.path() / "missing.url").c_str()));
    EXPECT_FALSE(U_OpenLinkFile(nullptr));
    EXPECT_EQ(count_log_lines("error"), 2);
    // The record is not read inside the loop, so this one check covers all the refused links
    // above.
    EXPECT_EQ(opened(300), "") << "nothing was started";
}

TEST_F(Desktop, WithoutXdgOpenNothingStartsAndTheCallSaysSo) {
    // The temporary folder becomes the whole search path and holds no xdg-open, so even a valid
    // address cannot be launched.
    setenv("PATH", dir.path().c_str(), 1);
    VXT_ClearLog();
    EXPECT_FALSE(U_OpenLinkFile(link("[InternetShortcut]\nURL=https://example.com/\n").c_str()));
    EXPECT_EQ(count_log_lines("error"), 1) << VXT_LogText();
    dir.write("notes.txt", "x");
    // The file exists here, so the refusal comes from the missing opener and not from a missing
    // file.
    dir.enter();
    EXPECT_FALSE(U_OpenWithDesktop("notes.txt"));
}

TEST_F(Desktop, AFileIsHandedOverWithAnExplicitPath) {
    dir.write("-notes.txt", "x");
    dir.enter();
    EXPECT_TRUE(U_OpenWithDesktop("-notes.txt"));
    EXPECT_EQ(opened(), "[./-notes.txt]\nend\n") << "a leading - is no option";
    // The opener is available in this test, so false here means the path itself was checked.
    EXPECT_FALSE(U_OpenWithDesktop("missing.txt"));
}

} // namespace
