// The console driven as a player drives it: keys and typed text through the loop,
// and what it prints (every line also goes to the engine's log).
#include "support/log_lines.h"
#include "support/temp_dir.h"

#include <navro_test.h>

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

namespace {

// Globals because the console is given the addresses of the variables and a plain function to
// call. SetUp puts them back for each test.
int32_t g_fov = 80;
int32_t g_level = 0;
std::vector<std::string> g_said;
void say(const char* args) {
    g_said.push_back(args);
}

bool printed(const std::string& line) {
    // Matches a whole line: the prefix fixes its start and the newline its end, so "v_fov = 9" is
    // not found in "v_fov = 90".
    return std::string(VXT_LogText()).find("console: " + line + "\n") != std::string::npos;
}

// Both events come before the next frame, and the press must still count there.
void key(int32_t vk) {
    VXT_KeyDown(vk);
    VXT_KeyUp(vk);
}

// Types a line and presses Return, all in one frame.
void enter(const char* text) {
    VXT_TypeText(text);
    key(VK_RETURN);
    VXT_Frame();
}

struct Console : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(VXT_Open(320, 240));
        g_fov = 80;
        g_level = 0;
        g_said.clear();
        Console_RegVariable("v_fov", &g_fov);
        Console_RegVariable("vm", &g_level);
        Console_RegCommand("say", say);
        // Cleared last, so that lines logged during start-up do not enter the counts.
        VXT_ClearLog();
    }
    void TearDown() override { VXT_Close(); }
    // Expects a closed console: the key is a toggle, so on an open one it would close it and the
    // assertion would fail.
    void open() {
        Console_Active(1);
        key(VK_OEM_3);
        VXT_Frame();
        ASSERT_TRUE(Console_IsOpen());
    }
};

TEST_F(Console, VariablesAreSetAndShown) {
    Console_Execute("v_fov 90");
    EXPECT_EQ(g_fov, 90);
    Console_Execute("v_fov");
    EXPECT_TRUE(printed("v_fov = 90")) << VXT_LogText();
    Console_Execute("  V_FOV   -70  ");
    EXPECT_EQ(g_fov, -70) << "names are matched regardless of case";
    // Each of these must leave the old value in place: not a number, trailing letters, a fraction,
    // two values, and one too large for 32 bits.
    for (const char* bad :
         {"v_fov abc", "v_fov 12abc", "v_fov 1.5", "v_fov 1 2", "v_fov 99999999999"}) {
        VXT_ClearLog();
        Console_Execute(bad);
        EXPECT_EQ(g_fov, -70) << bad;
        EXPECT_TRUE(printed("v_fov: expected a whole number")) << bad << ": " << VXT_LogText();
    }
}

TEST_F(Console, CommandsReceiveTheRestOfTheLine) {
    Console_Execute("say   hello  world  ");
    Console_Execute("say");
    // Blanks around the arguments go, those inside them stay, and a command without arguments gets
    // an empty string rather than null.
    EXPECT_EQ(g_said, (std::vector<std::string>{"hello  world", ""}));
    EXPECT_TRUE(printed("> say   hello  world")) << "the line is echoed";
}

TEST_F(Console, UnknownInputIsReported) {
    Console_Execute("xyz 12");
    EXPECT_TRUE(printed("Unknown command: xyz")) << VXT_LogText();
    VXT_ClearLog();
    Console_Execute("   ");
    EXPECT_EQ(count_log_lines("info"), 0) << "an empty line does nothing";
}

TEST_F(Console, HelpListsCommandsAndVariables) {
    Console_Execute("help");
    for (const char* line :
         {"Commands:", "  say", "  help", "Variables:", "  v_fov = 80", "  vm = 0"})
        EXPECT_TRUE(printed(line)) << line << "\n" << VXT_LogText();
}

TEST_F(Console, TheGameMayReplaceABuiltInAndRebindANames) {
    Console_RegCommand("help", say);
    int32_t other = 5;
    Console_RegVariable("vm", &other);
    Console_Execute("help me");
    Console_Execute("vm 9");
    EXPECT_EQ(g_said, (std::vector<std::string>{"me"}));
    EXPECT_EQ(other, 9);
    EXPECT_EQ(g_level, 0);
}

TEST_F(Console, NamesThatCannotBeTypedAreRefused) {
    int32_t x = 0;
    // One name that is empty, one with a space, one too long; each is to log exactly one error.
    for (const char* name : {"", "two words", "a_name_that_is_far_too_long_for_the_table"}) {
        VXT_ClearLog();
        Console_RegVariable(name, &x);
        EXPECT_EQ(count_log_lines("error"), 1) << '"' << name << '"';
    }
    // The refused "two words" must not have been registered under its first word.
    Console_Execute("two 3");
    EXPECT_TRUE(printed("Unknown command: two"));
    EXPECT_EQ(x, 0);
}

TEST_F(Console, PrintSplitsLinesAndLongText) {
    Console_Print("one\ntwo\n");
    EXPECT_TRUE(printed("one"));
    EXPECT_TRUE(printed("two"));
    EXPECT_EQ(count_log_lines("info"), 2) << "no empty line after the last newline";
    VXT_ClearLog();
    Console_Print(std::string(600, 'x').c_str());
    // Three lines for 600 characters means the text is cut into pieces of at least 200 and fewer
    // than 300.
    EXPECT_EQ(count_log_lines("info"), 3);
}

TEST_F(Console, TheToggleKeyOpensAndClosesAndTheGameSeesNothingMeanwhile) {
    key(VK_OEM_3);
    VXT_Frame();
    EXPECT_FALSE(Console_IsOpen()) << "inactive until Console_Active(1)";
    EXPECT_TRUE(Key_Press(VK_OEM_3)) << "so the key is the game's";

    open();
    EXPECT_FALSE(Key_Press(VK_OEM_3));
    // The game is reading text at the same time, so a character that slipped past the console
    // would show up in Key_EndReadText.
    Key_BeginReadText("");
    // The line becomes "v_fov 123", Backspace makes it "v_fov 12" and Return runs it, all within
    // one frame.
    VXT_TypeText("`v_fov 123");
    VXT_KeyDown('W');
    VXT_KeyDown(VK_BACK);
    VXT_KeyDown(VK_RETURN);
    VXT_Frame();
    EXPECT_EQ(g_fov, 12) << "the toggle's own character is dropped, Backspace deletes";
    EXPECT_FALSE(Key_Down('W'));
    EXPECT_FALSE(Key_Press(VK_RETURN));
    EXPECT_STREQ(Key_EndReadText(), "") << "typed text is the console's";
    // Released here so that the W pressed after closing counts as a new press.
    VXT_KeyUp('W');
    VXT_KeyUp(VK_BACK);
    VXT_KeyUp(VK_RETURN);

    key(VK_OEM_3);
    VXT_Frame();
    EXPECT_FALSE(Console_IsOpen());
    VXT_KeyDown('W');
    VXT_Frame();
    EXPECT_TRUE(Key_Press('W')) << "closed, keys reach the game again";

    Console_Active(0);
    EXPECT_FALSE(Console_IsOpen());
    open();
    Console_Active(0);
    EXPECT_FALSE(Console_IsOpen()) << "Console_Active(0) closes it";
    key(VK_OEM_3);
    VXT_Frame();
    EXPECT_FALSE(Console_IsOpen()) << "and keeps it closed";
}

// Holding a key: one key-down, then the window system's repeats, each typing the
// key's character again, until the key-up.
TEST_F(Console, AHeldToggleKeyTogglesOnceAndTheEditorKeysRepeat) {
    TempDir dir;
    // Each line is a frame number, an event and its value. The keys are virtual key codes: 192 is
    // VK_OEM_3, 8 is VK_BACK and 13 is VK_RETURN. One key-down and two repeats of Backspace turn
    // "v_fov 1234" into "v_fov 1".
    dir.write("held.txt", "0 key_down 192\n0 text `\n"
                          "1 key_repeat 192\n1 text `\n"
                          "2 key_repeat 192\n2 text `\n"
                          "3 key_repeat 192\n3 text `\n"
                          "4 key_up 192\n"
                          "5 text v_fov 1234\n"
                          "6 key_down 8\n"
                          "7 key_repeat 8\n"
                          "8 key_repeat 8\n"
                          "9 key_up 8\n"
                          "10 key_down 13\n");
    Console_Active(1);
    ASSERT_TRUE(VXT_LoadReplay((dir.path() / "held.txt").c_str()));
    // Checked after every frame, because a toggle on each repeat would close the console in frame
    // 1 and open it again in frame 2.
    for (int frame = 0; frame <= 4; ++frame) {
        VXT_Frame();
        EXPECT_TRUE(Console_IsOpen()) << "frame " << frame;
    }
    EXPECT_FALSE(Key_Down(VK_OEM_3)) << "the console's key";
    for (int frame = 5; frame <= 10; ++frame) VXT_Frame();
    EXPECT_EQ(g_fov, 1) << "nothing typed by the held toggle key; Backspace ran three times";
    EXPECT_EQ(count_log_lines("error"), 0) << VXT_LogText();
}

TEST_F(Console, HistoryAndCursorKeysEditTheLine) {
    open();
    enter("v_fov 1");
    enter("v_fov 2");
    // The first step up gives "v_fov 2", the second "v_fov 1".
    key(VK_UP);
    key(VK_UP);
    key(VK_RETURN);
    VXT_Frame();
    EXPECT_EQ(g_fov, 1) << "two lines back";
    key(VK_UP); // the line just run again
    key(VK_UP); // v_fov 2
    key(VK_DOWN);
    key(VK_DOWN); // back to the empty new line
    key(VK_RETURN);
    VXT_Frame();
    EXPECT_EQ(g_fov, 1);

    // The line goes from "fov 7" to "v_fov 7", then "v_fov 75". Left and Backspace remove the 7,
    // which leaves "v_fov 5".
    VXT_TypeText("fov 7");
    key(VK_HOME);
    VXT_TypeText("v_");
    key(VK_END);
    VXT_TypeText("5");
    key(VK_LEFT);
    key(VK_BACK); // v_fov 5
    key(VK_END);
    VXT_TypeText("9");
    key(VK_LEFT);
    key(VK_DELETE); // v_fov 5 again
    key(VK_RETURN);
    VXT_Frame();
    EXPECT_EQ(g_fov, 5);

    // The digits follow directly, so the completion has to add the blank after the name itself.
    // "v_f" fits v_fov but not vm.
    VXT_TypeText("v_f");
    key(VK_TAB);
    VXT_TypeText("33");
    key(VK_RETURN);
    VXT_Frame();
    EXPECT_EQ(g_fov, 33) << "Tab completes a name";
}

TEST_F(Console, TabCompletesABuiltInTheGameReplacedAsOneName) {
    // The built-in and its replacement share a name. Counted as two candidates, "he" would be
    // ambiguous and the line would not become "help me".
    Console_RegCommand("help", say);
    open();
    VXT_TypeText("he");
    key(VK_TAB);
    VXT_TypeText("me");
    key(VK_RETURN);
    VXT_Frame();
    EXPECT_EQ(g_said, (std::vector<std::string>{"me"})) << VXT_LogText();
}

TEST_F(Console, DrawShowsAPanelTheScrollBackAndTheInputLine) {
    TempDir dir;
    dir.enter();
    // A font of solid blocks: A 8 x 12, '>' and ' ' too.
    std::vector<uint8_t> white(16 * 16 * 3, 255);
    ASSERT_TRUE(stbi_write_png("block.png", 16, 16, 3, white.data(), 16 * 3));
    // Each row gives code, x, y, w, h, dx, dy and advance. A and '>' are blocks 8 wide that
    // advance by 9; the blank draws nothing and advances by 5.
    dir.write("block.ofi", "ofi 1\n65 0 0 8 12 0 2 9\n62 0 0 8 12 0 2 9\n32 0 0 0 0 0 0 5\n");
    TFont* font = Text_LoadFontFromFile("block.png", "block.ofi", 0, 128);
    Console_SetOptions(font, 0, 0, 155, 0x00FF00, 255);
    VX_RegProcedure(VX_PROC_DRAW, [] {
        // A white backdrop makes the panel's alpha measurable: black at 155 leaves 255 - 155 =
        // 100.
        Pr2D_Rect(0, 0, 320, 240, 0xFFFFFF, 255, 1);
        Console_Draw();
    });
    auto at = [](int x, int y) {
        uint8_t p[4];
        VXT_ReadPixels(x, y, 1, 1, p);
        return std::vector<int>{p[0], p[1], p[2]};
    };
    VXT_Frame();
    // The font and options are set by now, so the closed state alone keeps the panel away.
    EXPECT_EQ(at(300, 10), (std::vector<int>{255, 255, 255})) << "closed: nothing drawn";

    Console_Print("AAAA");
    open();
    VXT_TypeText("A");
    VXT_Frame();
    // Half of 240 is 7 lines of 16: a panel 116 high, the input line at y 98.
    EXPECT_EQ(at(300, 10), (std::vector<int>{100, 100, 100})) << "black at alpha 155 over white";
    EXPECT_EQ(at(300, 200), (std::vector<int>{255, 255, 255}));
    const std::vector<int> green = {0, 255, 0};
    // The line starts 16 above the input line, at y 82. Its blocks are set 2 lower and are 12
    // high, so they cover 84 to 96.
    EXPECT_EQ(at(5, 86), green) << "the printed line right above the input line";
    // The fourth A begins 3 * 9 = 27 after the first and is 8 wide, so x = 37 is inside it and 41
    // just past it.
    EXPECT_EQ(at(37, 86), green);
    EXPECT_EQ(at(41, 86), (std::vector<int>{100, 100, 100}));
    // The prompt's '>' and blank take 9 + 5 = 14, which puts the typed A that far from the line's
    // start.
    EXPECT_EQ(at(19, 102), green) << "the typed A after the prompt";
    EXPECT_EQ(at(28, 106), green) << "the cursor after it";
    EXPECT_EQ(at(31, 106), (std::vector<int>{100, 100, 100}));
}

} // namespace
