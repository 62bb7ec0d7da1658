// The console: a line editor with history over a scroll-back, bound to integer
// variables and commands that the game registers by name.
#include "gfx_internal.h"
#include "internal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Keeps a drop-down console in fixed tables and rings of file-level state. The game registers
// names, then switches the console on with Console_Active(); until then console_key() refuses
// keys. Keys go through console_key() to edit() and characters through console_text() into
// g_input, and Enter sends the line through submit() to Console_Execute(), which looks the name up
// and runs it. Output passes through Console_Print() into the scroll-back and the log, and
// Console_Draw() paints the newest part with the input line beneath it. console_reset() empties
// the tables and returns the state to its defaults.
constexpr int32_t kNameSize = 32;
constexpr int32_t kVariableCapacity = 128;
constexpr int32_t kCommandCapacity = 128;
constexpr int32_t kLineSize = 256; // bytes of one scroll-back, history or input line
constexpr int32_t kScrollbackLines = 256;
constexpr int32_t kHistoryLines = 32;
constexpr const char* kPrompt = "> ";

struct Variable {
    char name[kNameSize];
    // Owned by the game and read or written whenever the variable is used, so it must stay valid
    // while registered.
    int32_t* address;
};
struct Command {
    char name[kNameSize];
    Console_Command proc;
};
// Ring of lines; line 0 is the oldest kept.
template <int32_t N> struct Ring {
    char lines[N][kLineSize];
    int32_t first, count;
    void push(const char* text, size_t length) {
        // The slot after the newest line. In a full ring this is also the oldest: with N = 256 and
        // first = 0 the text lands in slot 0 and first becomes 1, so at(255) finds the new line in
        // slot 0.
        const int32_t slot = (first + count) % N;
        // Cut to leave room for the terminator; Console_Print() splits its text beforehand, so
        // nothing is lost there.
        length = std::min<size_t>(length, kLineSize - 1);
        std::memcpy(lines[slot], text, length);
        lines[slot][length] = '\0';
        if (count < N)
            ++count;
        else
            first = (first + 1) % N;
    }
    // The index must lie in 0 to count - 1; it is not checked, and a larger one would return a
    // stale or empty slot.
    const char* at(int32_t i) const { return lines[(first + i) % N]; }
};

struct Options {
    TFont* font;
    uint32_t background;
    int32_t lines;
    int32_t backgroundAlpha;
    uint32_t textColor;
    int32_t textAlpha;
};
constexpr Options kDefaultOptions = {nullptr, 0, 0, 155, 0x00FF00, 255};

Variable g_variables[kVariableCapacity];
int32_t g_variableCount = 0;
Command g_commands[kCommandCapacity];
int32_t g_commandCount = 0;
Options g_options = kDefaultOptions;

Ring<kScrollbackLines> g_scrollback;
int32_t g_scrolledUp = 0; // lines the view is scrolled back from the newest
Ring<kHistoryLines> g_history;
int32_t g_historyPos = -1; // -1: editing a new line; else 0 is the newest entry
std::string g_draft;       // the new line, kept while browsing the history
std::string g_input;
size_t g_cursor = 0;

bool g_active = false;
bool g_open = false;
// The toggle key also types its own character (` or ~, ё in a Russian layout),
// which must not land in the input line it just opened.
bool g_dropToggleChar = false;

const char* const kBuiltins[] = {"help", "clear"};

// Ignores case, so "Speed" and "speed" are one entry. The result points into the table, which lets
// the registering functions overwrite it in place.
template <typename Entry> Entry* find(Entry* table, int32_t count, const char* name) {
    for (int32_t i = 0; i < count; ++i)
        if (strcasecmp(table[i].name, name) == 0) return &table[i];
    return nullptr;
}

bool valid_name(const char* name, const char* what) {
    // A null name counts as empty and is refused. The upper limit of 31 characters is what lets
    // the callers copy the name with strcpy, and blanks are refused because Console_Execute() ends
    // the name at the first one.
    const size_t length = name ? std::strlen(name) : 0;
    if (length == 0 || length >= kNameSize || std::strpbrk(name, " \t")) {
        nv::log_error("console: cannot register the %s \"%s\": names are 1 to %d characters "
                      "without blanks",
                      what, name ? name : "", kNameSize - 1);
        return false;
    }
    return true;
}

std::string trim(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    const size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

void print_line(const std::string& line) {
    Console_Print(line.c_str());
}

// Visits every name a line can start with, once: the game's commands, the built-ins
// it has not replaced with a command or variable of the same name, then the
// variables (with their record).
template <typename Visit> void visit_names(Visit&& visit) {
    for (int32_t i = 0; i < g_commandCount; ++i) visit(g_commands[i].name, nullptr);
    for (const char* name : kBuiltins)
        if (!find(g_commands, g_commandCount, name) && !find(g_variables, g_variableCount, name))
            visit(name, nullptr);
    for (int32_t i = 0; i < g_variableCount; ++i) visit(g_variables[i].name, &g_variables[i]);
}

void help() {
    std::vector<std::string> commands, variables;
    visit_names([&](const char* name, const Variable* v) {
        if (v)
            variables.push_back(std::string("  ") + name + " = " + std::to_string(*v->address));
        else
            commands.push_back(std::string("  ") + name);
    });
    print_line("Commands:");
    for (const std::string& line : commands) print_line(line);
    print_line("Variables:");
    for (const std::string& line : variables) print_line(line);
}

void run_variable(const Variable& v, const std::string& args) {
    if (args.empty()) {
        print_line(std::string(v.name) + " = " + std::to_string(*v.address));
        return;
    }
    char* end = nullptr;
    // strtoll leaves errno alone on success, so an old ERANGE would otherwise reject a good
    // number.
    errno = 0;
    const long long value = std::strtoll(args.c_str(), &end, 10);
    // Refuses text without digits, trailing characters as in "12abc", and values outside 32 bits;
    // the variable then keeps its value.
    if (end == args.c_str() || *end || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) {
        print_line(std::string(v.name) + ": expected a whole number");
        return;
    }
    *v.address = static_cast<int32_t>(value);
}

void load_input(const std::string& text) {
    // Cut to 255 bytes, the same limit console_text() keeps, so an input line fits a history slot
    // whole.
    g_input = text.substr(0, kLineSize - 1);
    g_cursor = g_input.size();
}

void browse_history(int32_t direction) {
    // Positive steps go to older entries. With an empty history the upper bound is -1, so the
    // position stays put and nothing is loaded.
    const int32_t pos = std::clamp(g_historyPos + direction, -1, g_history.count - 1);
    if (pos == g_historyPos) return;
    // Saved just when leaving the new line; saving on later steps would overwrite it with a
    // history entry.
    if (g_historyPos == -1) g_draft = g_input;
    g_historyPos = pos;
    // Positions count back from the newest while the ring counts from the oldest: with 5 entries,
    // position 0 is at(4) and position 4 is at(0).
    load_input(pos == -1 ? g_draft : g_history.at(g_history.count - 1 - pos));
}

void submit() {
    // A copy, because g_input is cleared before the line runs.
    const std::string line = g_input;
    // Blank lines and an exact repeat of the newest entry are not stored; the same line further
    // back does not prevent it.
    if (!trim(line).empty() && (g_history.count == 0 || line != g_history.at(g_history.count - 1)))
        g_history.push(line.data(), line.size());
    g_input.clear();
    g_cursor = 0;
    g_historyPos = -1;
    g_draft.clear();
    g_scrolledUp = 0;
    // Runs last, so a command that prints or resets the console finds the editing state already
    // settled.
    Console_Execute(line.c_str());
}

// Tab: completes the name being typed to the longest prefix all matches share.
void complete() {
    // Just the first word is a name, so nothing is completed once a space has been typed.
    if (g_input.find(' ') != std::string::npos) return;
    std::vector<std::string> matches;
    visit_names([&](const char* name, const Variable*) {
        // With empty input this matches each visited name, so Tab on an empty line lists them.
        if (strncasecmp(name, g_input.c_str(), g_input.size()) == 0) matches.push_back(name);
    });
    if (matches.empty()) return;
    std::string common = matches[0];
    for (const std::string& m : matches) {
        size_t n = 0;
        while (n < common.size() && n < m.size() && common[n] == m[n]) ++n;
        common.resize(n);
    }
    // A single match gets a space, ready for its argument; several are listed instead.
    if (matches.size() == 1)
        common += ' ';
    else
        for (const std::string& m : matches) print_line("  " + m);
    // Matching ignores case but the shared prefix does not, so it can be shorter than the input:
    // "go" matches "God" and "gold", whose common prefix is empty, and the typed text then stays.
    // Otherwise the input takes on the registered spelling.
    if (common.size() >= g_input.size()) load_input(common);
}

void edit(int32_t vk) {
    switch (vk) {
    case VK_BACK:
        // The cursor is a byte offset from 0 to the input's size; it moves back first and the byte
        // it then stands on is removed.
        if (g_cursor > 0) g_input.erase(--g_cursor, 1);
        break;
    case VK_DELETE:
        if (g_cursor < g_input.size()) g_input.erase(g_cursor, 1);
        break;
    case VK_LEFT:
        if (g_cursor > 0) --g_cursor;
        break;
    case VK_RIGHT:
        if (g_cursor < g_input.size()) ++g_cursor;
        break;
    case VK_HOME:
        g_cursor = 0;
        break;
    case VK_END:
        g_cursor = g_input.size();
        break;
    case VK_UP:
        browse_history(+1);
        break;
    case VK_DOWN:
        browse_history(-1);
        break;
    case VK_PRIOR:
        // Stops with the oldest line still in view, and at 0 when there is nothing to scroll.
        g_scrolledUp = std::min(g_scrolledUp + 4, std::max(g_scrollback.count - 1, 0));
        break;
    case VK_NEXT:
        g_scrolledUp = std::max(g_scrolledUp - 4, 0);
        break;
    case VK_ESCAPE:
        load_input("");
        g_historyPos = -1;
        break;
    case VK_TAB:
        complete();
        break;
    case VK_RETURN:
        submit();
        break;
    default:
        break;
    }
}

} // namespace

namespace nv {

bool console_takes_input() {
    return g_open;
}

// Returns true when the console used the key. Closed but active, it takes the toggle key and
// leaves the others; open, it takes each key, even those edit() ignores.
bool console_key(int32_t vk, bool repeat) {
    if (!g_active) return false;
    if (vk == VK_OEM_3) {
        // A held toggle key leaves the console as its first press left it; each
        // repeat types the key's character again, which is dropped too.
        if (!repeat) g_open = !g_open;
        // Set on closing as well as opening; the text is ignored while closed, and the flag is set
        // anew by the next toggle.
        g_dropToggleChar = true;
        return true;
    }
    if (!g_open) return false;
    // Another key means the toggle's character is no longer due, so a later ` is typed normally.
    g_dropToggleChar = false;
    edit(vk);
    return true;
}

void console_text(const char* text) {
    if (!g_open || !text) return;
    const auto* c = reinterpret_cast<const unsigned char*>(text);
    // Drops at most one leading character. 0xB8 and 0xA8 are ё and Ё in Windows-1251.
    if (g_dropToggleChar && (*c == '`' || *c == '~' || *c == 0xB8 || *c == 0xA8)) ++c;
    g_dropToggleChar = false;
    for (; *c; ++c) {
        // Control characters and DEL are skipped, since Enter, Backspace and Tab act through
        // edit(); characters beyond 255 bytes are dropped.
        if (*c < 32 || *c == 127 || g_input.size() >= kLineSize - 1) continue;
        g_input.insert(g_cursor++, 1, static_cast<char>(*c));
    }
}

void console_reset() {
    g_variableCount = g_commandCount = 0;
    g_options = kDefaultOptions;
    // Resetting the two counters empties a ring; the old text stays in its slots but is out of
    // reach.
    g_scrollback.first = g_scrollback.count = 0;
    g_history.first = g_history.count = 0;
    g_scrolledUp = 0;
    g_historyPos = -1;
    g_draft.clear();
    g_input.clear();
    g_cursor = 0;
    g_active = g_open = g_dropToggleChar = false;
}

} // namespace nv

extern "C" {

NAVRO_API void Console_SetOptions(TFont* font, uint32_t background, int32_t lines,
                                  int32_t backgroundAlpha, uint32_t textColor, int32_t textAlpha) {
    // Colours keep their low 24 bits, alpha is held to 0 to 255, and a line count of 0 makes
    // Console_Draw() fill half the screen.
    g_options = {font,
                 background & 0xFFFFFF,
                 std::max(lines, 0),
                 std::clamp(backgroundAlpha, 0, 255),
                 textColor & 0xFFFFFF,
                 std::clamp(textAlpha, 0, 255)};
}

NAVRO_API void Console_RegVariable(const char* name, int32_t* address) {
    if (!valid_name(name, "variable") || !address) return;
    // Registering a known name again replaces its address and takes no new slot, so it works even
    // with a full table.
    Variable* v = find(g_variables, g_variableCount, name);
    if (!v) {
        if (g_variableCount >= kVariableCapacity) {
            nv::log_error("console: all %d variables are taken, \"%s\" is not registered",
                          kVariableCapacity, name);
            return;
        }
        v = &g_variables[g_variableCount++];
        std::strcpy(v->name, name);
    }
    v->address = address;
}

NAVRO_API void Console_RegCommand(const char* name, Console_Command proc) {
    if (!valid_name(name, "command") || !proc) return;
    // As for variables, a known name gets the new procedure and keeps its first spelling.
    Command* c = find(g_commands, g_commandCount, name);
    if (!c) {
        if (g_commandCount >= kCommandCapacity) {
            nv::log_error("console: all %d commands are taken, \"%s\" is not registered",
                          kCommandCapacity, name);
            return;
        }
        c = &g_commands[g_commandCount++];
        std::strcpy(c->name, name);
    }
    c->proc = proc;
}

NAVRO_API void Console_Active(int32_t on) {
    g_active = on != 0;
    // Switching off also closes the console, because console_key() would no longer take the key
    // that closes it. The typed line is kept.
    if (!g_active) g_open = false;
}

NAVRO_API bool Console_IsOpen(void) {
    return g_open;
}

NAVRO_API void Console_Execute(const char* line) {
    const std::string text = trim(line ? line : "");
    if (text.empty()) return;
    print_line(kPrompt + text);
    // For "speed  20" the name is "speed" and the arguments are "20"; without a blank, substr
    // takes the whole text and the arguments are empty.
    const size_t blank = text.find_first_of(" \t");
    const std::string name = text.substr(0, blank);
    const std::string args = blank == std::string::npos ? "" : trim(text.substr(blank));
    // Registered names come first, so the game may replace a built-in.
    if (const Command* c = find(g_commands, g_commandCount, name.c_str())) {
        // Commands get their arguments as one trimmed string, empty rather than null, and valid
        // just during the call.
        c->proc(args.c_str());
    } else if (const Variable* v = find(g_variables, g_variableCount, name.c_str())) {
        run_variable(*v, args);
    } else if (strcasecmp(name.c_str(), "help") == 0) {
        help();
    } else if (strcasecmp(name.c_str(), "clear") == 0) {
        // The echo of the command itself goes too.
        g_scrollback.first = g_scrollback.count = 0;
        g_scrolledUp = 0;
    } else {
        print_line("Unknown command: " + name);
    }
}

NAVRO_API void Console_Print(const char* text) {
    if (!text) return;
    const char* start = text;
    for (;;) {
        const char* end = std::strchr(start, '\n');
        const size_t length = end ? static_cast<size_t>(end - start) : std::strlen(start);
        // Over-long lines go on in the next scroll-back lines.
        size_t done = 0;
        // Runs at least once, so an empty line is still stored. A line of 600 bytes becomes pieces
        // of 255, 255 and 90.
        do {
            const size_t part = std::min<size_t>(length - done, kLineSize - 1);
            g_scrollback.push(start + done, part);
            nv::log_info("console: %s", g_scrollback.at(g_scrollback.count - 1));
            done += part;
        } while (done < length);
        if (!end || end[1] == '\0') break; // a final newline adds no empty line
        start = end + 1;
    }
}

NAVRO_API void Console_Draw(void) {
    if (!g_open) return;
    const Options& o = g_options;
    const int32_t width = nv::screen_width(), height = nv::screen_height();
    int32_t lineHeight = Text_GetHeight(o.font, 1.0f);
    if (lineHeight <= 0) lineHeight = 16;
    // One of these rows is the input line, and at least one remains on a tiny screen. At height
    // 768 with 16-pixel lines this gives 24 rows, a panel of 24 * 16 + 4 = 388 and an input line
    // at y 370.
    const int32_t rows = std::max(o.lines > 0 ? o.lines : height / 2 / lineHeight, 1);
    const int32_t panelHeight = std::min(rows * lineHeight + 4, height);
    const int32_t inputY = panelHeight - lineHeight - 2;

    // Drawing ignores the game's camera and scale until this is switched off again at the end.
    nv::gfx::set_screen_space(true);
    FX_BeginBatch();
    Pr2D_Rect(0, 0, width, panelHeight, o.background, o.backgroundAlpha, 1);
    Pr2D_Rect(0, panelHeight - 1, width, 1, o.textColor, o.textAlpha, 1);
    // -1 when the scroll-back is empty, so the loop below draws nothing.
    const int32_t newest = g_scrollback.count - 1 - std::min(g_scrolledUp, g_scrollback.count);
    // Goes upwards from the line just above the input, newest first, and stops at the oldest line
    // or the top row.
    for (int32_t row = 0; row < rows - 1 && newest - row >= 0; ++row)
        Text_Draw(o.font, 4, inputY - (row + 1) * lineHeight, g_scrollback.at(newest - row), 1.0f,
                  0, o.textAlpha, o.textColor);
    const std::string shown = kPrompt + g_input;
    Text_Draw(o.font, 4, inputY, shown.c_str(), 1.0f, 0, o.textAlpha, o.textColor);
    // The cursor blinks twice a second.
    if (static_cast<int64_t>(U_GetTime() / 500.0) % 2 == 0) {
        const std::string before = kPrompt + g_input.substr(0, g_cursor);
        // Measures the text left of the cursor, prompt included, so the mark falls in the right
        // place with letters of unequal width.
        const int32_t x = 4 + Text_GetWidth(o.font, before.c_str(), 1.0f, 0);
        Pr2D_Rect(x, inputY + 1, 2, lineHeight - 2, o.textColor, o.textAlpha, 1);
    }
    FX_EndBatch();
    nv::gfx::set_screen_space(false);
}

} // extern "C"
