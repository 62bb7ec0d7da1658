// Saving and loading the level by the name typed in "edt_fname". The name is a
// plain file name, so what is typed can only reach "data/world/"; the file it
// replaces is kept as "<name>.wld.bak".
#include "editor.h"

#include "world/level_file.h"

#include <navro.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr size_t kMaxNameLength = 64;

void Say(const std::string& message) {
    Editor.Message = message;
    Editor.MessageTime = U_GetTime();
}

std::string LevelPath(const std::string& name) {
    return "data/world/" + name + ".wld";
}

bool ReadBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

// Reports the first problem found: emptiness, then length, then characters. The ranges are spelled
// out, so the locale has no say, and dots and slashes are refused: "../a" gives the last message.
std::string NameProblem(const std::string& name) {
    if (name.empty()) return "no name";
    if (name.size() > kMaxNameLength) return "name too long";
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return "only A-Z 0-9 _ -";
    }
    return "";
}

bool ValidLevelName(const std::string& name) {
    return NameProblem(name).empty();
}

bool EditorSave(const std::string& name) {
    if (!ValidLevelName(name)) {
        Say("Not saved: " + NameProblem(name));
        return false;
    }
    const std::string path = LevelPath(name);
    // A first save has nothing to back up. For "arena" the old bytes go to arena.wld.bak before
    // arena.wld is written.
    if (U_FileExists(path.c_str())) {
        std::string previous;
        const std::string backup = path + ".bak";
        if (!ReadBytes(path, previous) ||
            !U_SaveFile(backup.c_str(), previous.data(), static_cast<int32_t>(previous.size()))) {
            // Without its backup the old level is not replaced.
            Say("Not saved: no backup");
            return false;
        }
    }
    if (!SaveWorld(path)) {
        Say("Not saved: write failed");
        return false;
    }
    // Reached only after SaveWorld succeeds, so a failed save leaves unsaved changes still counted
    // as unsaved.
    MarkSaved();
    Say("Saved " + name + ".wld");
    return true;
}

bool EditorLoad(const std::string& name) {
    if (!ValidLevelName(name)) {
        Say("Not loaded: " + NameProblem(name));
        return false;
    }
    const std::string path = LevelPath(name);
    const bool exists = U_FileExists(path.c_str());
    HistoryBegin(true);
    const bool loaded = LoadWorld(path);
    // Closed before the result is looked at, so a failed load leaves no bracket open.
    HistoryEnd();
    if (!loaded) {
        Say(exists ? "Not loaded: bad file" : "Not loaded: no file");
        return false;
    }
    // Must follow HistoryEnd, which gives a changed state a new id: marking earlier would record
    // the old id, and the freshly loaded level would count as unsaved.
    MarkSaved();
    Say("Loaded " + name + ".wld");
    return true;
}
