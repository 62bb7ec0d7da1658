// The INI object: integer keys in sections, kept in the order they were declared
// or read so that a saved file is stable from one save to the next.
//
// Text layout: "[Section]" lines, then "Key=Value" lines; keys may contain spaces.
// Section and key names compare without regard to ASCII case, as INI files on the
// game's original platform did; a save writes the spelling seen first.
#include "internal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct IniKey {
    std::string name;
    int32_t value = 0;
};

struct IniSection {
    std::string name;
    std::vector<IniKey> keys;
};

std::vector<IniSection> g_sections;

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

IniKey* find_key(std::vector<IniSection>& sections, std::string_view section,
                 std::string_view key) {
    for (auto& s : sections) {
        if (!same_name(s.name, section)) continue;
        for (auto& k : s.keys)
            if (same_name(k.name, key)) return &k;
    }
    return nullptr;
}

// Finds the key or appends it (after its section's keys, the section after the
// others) with value 0.
IniKey& declare_key(std::vector<IniSection>& sections, std::string_view section,
                    std::string_view key) {
    if (IniKey* found = find_key(sections, section, key)) return *found;
    IniSection* target = nullptr;
    for (auto& s : sections)
        if (same_name(s.name, section)) target = &s;
    if (!target) {
        sections.push_back(IniSection{std::string(section), {}});
        target = &sections.back();
    }
    target->keys.push_back(IniKey{std::string(key), 0});
    return target->keys.back();
}

std::string_view trim(std::string_view text) {
    const char* blanks = " \t\r\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A whole number in the int32 range, or 0: "12abc", "1.5", "" and out-of-range
// values all read as 0.
int32_t parse_value(std::string_view text) {
    const std::string digits(trim(text));
    if (digits.empty()) return 0;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return 0;
    return static_cast<int32_t>(value);
}

// Lines that are neither a section header nor "Key=Value" under a section are
// skipped, and so are the keys under a malformed header.
void parse(std::string_view text, std::vector<IniSection>& into) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string section;
    bool inSection = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            const std::string_view name =
                line.back() == ']' ? trim(line.substr(1, line.size() - 2)) : std::string_view{};
            inSection = !name.empty();
            section = name;
            continue;
        }
        const size_t equals = line.find('=');
        if (!inSection || equals == std::string_view::npos) continue;
        const std::string_view key = trim(line.substr(0, equals));
        if (key.empty()) continue;
        declare_key(into, section, key).value = parse_value(line.substr(equals + 1));
    }
}

std::string render() {
    std::string text;
    for (const auto& s : g_sections) {
        if (!text.empty()) text += '\n';
        text += '[' + s.name + "]\n";
        for (const auto& k : s.keys) text += k.name + '=' + std::to_string(k.value) + '\n';
    }
    return text;
}

bool write_all(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// A fresh file next to target, created exclusively so that no other file is ever
// written through; the name carries the process id and a counter.
int create_temporary(const std::string& target, std::string& name) {
    static unsigned counter = 0;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string base = target.substr(folder.size());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "." + base + ".tmp" + std::to_string(getpid()) + "-" +
               std::to_string(++counter);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

void sync_folder_of(const std::string& target) {
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

} // namespace

namespace nv {
void ini_reset() {
    g_sections.clear();
}
} // namespace nv

extern "C" {

NAVRO_API void INI_Add(const char* section, const char* key) {
    if (!section || !key) return;
    declare_key(g_sections, section, key);
}

NAVRO_API bool INI_LoadFromFile(const char* file) {
    std::string text;
    if (!nv::read_file(file, text)) return false;
    std::vector<IniSection> read;
    parse(text, read);
    for (const auto& s : read)
        for (const auto& k : s.keys) declare_key(g_sections, s.name, k.name).value = k.value;
    return true;
}

// The old file is replaced only by a complete, synced new one: a crash or a full
// disk midway leaves it as it was.
NAVRO_API bool INI_SaveToFile(const char* file) {
    if (!file || !*file) return false;
    const std::string target = file;
    std::string temporary;
    const int fd = create_temporary(target, temporary);
    if (fd < 0) {
        nv::log_error("Cannot save %s: %s", file, std::strerror(errno));
        return false;
    }
    // Keep the permissions the old file had.
    struct stat old;
    if (stat(file, &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
    bool ok = write_all(fd, render()) && fsync(fd) == 0;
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
    sync_folder_of(target);
    return true;
}

NAVRO_API int32_t INI_ReadKeyInt(const char* section, const char* key) {
    if (!section || !key) return 0;
    const IniKey* found = find_key(g_sections, section, key);
    return found ? found->value : 0;
}

NAVRO_API void INI_WriteKeyInt(const char* section, const char* key, int32_t value) {
    if (!section || !key) return;
    declare_key(g_sections, section, key).value = value;
}

NAVRO_API void INI_Clear(void) {
    g_sections.clear();
}

} // extern "C"
