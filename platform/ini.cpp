// The INI object: integer keys in sections, kept in the order they were declared
// or read so that a saved file is stable from one save to the next.
//
// Text layout: "[Section]" lines, then "Key=Value" lines; keys may contain spaces.
// Section and key names compare without regard to ASCII case, as INI files on the
// game's original platform did; a save writes the spelling seen first.
#include "internal.h"

#include <cerrno>
#include <cstdlib>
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

IniSection* find_section(std::string_view name) {
    for (auto& s : g_sections)
        if (same_name(s.name, name)) return &s;
    return nullptr;
}

IniKey* find_key(IniSection& section, std::string_view key) {
    for (auto& k : section.keys)
        if (same_name(k.name, key)) return &k;
    return nullptr;
}

// Finds the key or appends it (after its section's keys, the section after the
// others) with value 0.
IniKey& declare_key(std::string_view section, std::string_view key) {
    IniSection* target = find_section(section);
    if (!target) {
        g_sections.push_back(IniSection{std::string(section), {}});
        target = &g_sections.back();
    }
    if (IniKey* found = find_key(*target, key)) return *found;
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

// Declares the text's keys with their values, over any already declared. Lines
// that are neither a section header nor "Key=Value" under a section are skipped,
// and so are the keys under a malformed header.
void parse(std::string_view text) {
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
        declare_key(section, key).value = parse_value(line.substr(equals + 1));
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

} // namespace

namespace nv {
void ini_reset() {
    g_sections.clear();
}
} // namespace nv

extern "C" {

NAVRO_API void INI_Add(const char* section, const char* key) {
    if (!section || !key) return;
    declare_key(section, key);
}

NAVRO_API bool INI_LoadFromFile(const char* file) {
    std::string text;
    if (!nv::read_file(file, text)) return false;
    parse(text);
    return true;
}

// A failed save leaves the old file as it was.
NAVRO_API bool INI_SaveToFile(const char* file) {
    const std::string text = render();
    return U_SaveFile(file, text.data(), static_cast<int32_t>(text.size()));
}

NAVRO_API int32_t INI_ReadKeyInt(const char* section, const char* key) {
    if (!section || !key) return 0;
    IniSection* found = find_section(section);
    const IniKey* value = found ? find_key(*found, key) : nullptr;
    return value ? value->value : 0;
}

NAVRO_API void INI_WriteKeyInt(const char* section, const char* key, int32_t value) {
    if (!section || !key) return;
    declare_key(section, key).value = value;
}

NAVRO_API void INI_Clear(void) {
    g_sections.clear();
}

} // extern "C"
