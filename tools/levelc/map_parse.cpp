// Reading a text map: a header of "key value" lines, then the grid between the
// lines "map" and "end".
#include "levelc.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace levelc {
namespace {

// ParseMap goes through the text line by line in two states. Header lines set fields of the
// LevelMap or append legend entries, "map" switches to grid rows and "end" switches back, after
// which only blank lines and // comments are accepted. Grid characters are checked through Lookup
// as each row is read, so a map's own symbols must be declared before the grid. The first error
// ends the parse and leaves the map partly filled. Lookup, CellX and CellZ also serve BuildLevel,
// which uses the same legend and rows.
LegendEntry Entry(char symbol, CellKind cell, const char* kind = "", const char* name = "",
                  uint8_t shaded = 0, uint8_t blend = 0) {
    LegendEntry e;
    e.symbol = symbol;
    e.cell = cell;
    e.kind = kind;
    e.name = name;
    e.shaded = shaded;
    e.blend = blend;
    return e;
}

LegendEntry Static(char symbol, const char* name, uint8_t shaded = 0) {
    return Entry(symbol, CellKind::Thing, "sm", name, shaded);
}

// Symbols are case-sensitive: 'G' is a glass gate while 'g' is an object. ParseMap copies this
// list into each map before reading its header.
std::vector<LegendEntry> MakeDefaultLegend() {
    using C = CellKind;
    return {
        Entry(' ', C::Void),
        Entry('.', C::Floor),
        Entry('#', C::Wall),
        Entry('@', C::Thing, "fam", "jinn.attack", 1),
        Entry('D', C::Gate, "sm", "door1"),
        Entry('L', C::Gate, "sm", "walllift1"),
        Entry('S', C::Gate, "sm", "walllift2"),
        Entry('G', C::Gate, "sm", "glass1", 0, 1),
        Static('T', "a_tel"),
        Static('E', "a_can"),
        Static('F', "a_fire"),
        Static('X', "a_det"),
        Static('B', "a_boom"),
        Static('K', "a_boss"),
        Static('g', "gen1", 1),
        Entry('1', C::Thing, "fam", "enemy1.walk", 1),
        Entry('2', C::Thing, "fam", "enemy2.walk", 1),
        Entry('3', C::Thing, "fam", "enemy3.walk", 1),
        Entry('4', C::Thing, "fam", "enemy4.walk", 1),
        Entry('5', C::Thing, "fam", "enemy5.walk", 1),
        Static('h', "heal"),
        Static('$', "mon"),
        Static('s', "spd"),
        Static('m', "slm"),
        Static('d', "shd"),
        Static('w', "slw"),
        Static('a', "pow_0"),
        Static('i', "pow_1"),
        Static('p', "pow_2"),
        Static('r', "pow_3"),
        Static('f', "pow_4"),
        Static('z', "pow_5"),
        Static('l', "rooflamp"),
        Static('C', "crate1", 1),
        Static('P', "pillar1", 1),
        Static('O', "console1", 1),
        Static('Y', "pipes1", 1),
        Static('Q', "plant1", 1),
        Static('U', "statue1", 1),
        Static('N', "neon1", 1),
        Static('J', "lamppost1", 1),
        Static('b', "barrel1", 1),
        Static('k', "tank1", 1),
        Static('e', "alien1", 1),
        Static('x', "box1", 1),
        Static('o', "stone"),
    };
}

std::string At(const std::string& source, int32_t line, const std::string& what) {
    return source + ":" + std::to_string(line) + ": " + what;
}

// Base 0 accepts decimal, 0x hexadecimal and, with a leading 0, octal, so "010" is 8. The whole
// word must be a number that fits 32 bits; otherwise out keeps its old value.
bool ParseNumber(const std::string& word, int32_t& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise look like a new one.
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool ParseSwitch(const std::string& word, const char* on, const char* off, bool& out) {
    if (word != on && word != off) return false;
    out = word == on;
    return true;
}

// Leading blanks stay, because in a grid row they are cells. Trailing ones can go, since cells
// past a row's end count as Void anyway.
std::string Trimmed(std::string line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

// "tile C sm name [angle]" or "gate C sm name": a symbol of the map's own.
bool ParseTile(std::istringstream& words, bool gate, LegendEntry& e, std::string& why) {
    // Words missing from the line leave these strings empty, and the checks below turn that into a
    // message.
    std::string symbol, angle;
    words >> symbol >> e.kind >> e.name >> angle;
    // The size counts bytes, so a character that takes several bytes in UTF-8 is refused.
    if (symbol.size() != 1 || symbol[0] == ' ')
        return why = "the symbol must be one character", false;
    if (e.kind != "sm" && e.kind != "fam") return why = "the kind must be sm or fam", false;
    if (e.name.empty()) return why = "a model name is missing", false;
    // A gate line may carry an angle too, but BuildLevel turns gates by their walls and does not
    // use it.
    if (!angle.empty() && !ParseNumber(angle, e.angle)) return why = "bad angle " + angle, false;
    e.symbol = symbol[0];
    e.cell = gate ? CellKind::Gate : CellKind::Thing;
    // A fam model is shaded either way; an sm model is shaded as a tile and unshaded as a gate,
    // like the built-in doors.
    e.shaded = e.kind == "fam" || !gate;
    return true;
}

} // namespace

const std::vector<LegendEntry>& DefaultLegend() {
    static const std::vector<LegendEntry> legend = MakeDefaultLegend();
    return legend;
}

// Searching backwards also makes the later of two "tile" lines with the same symbol win. The
// result points into map.legend, so adding entries can invalidate it.
const LegendEntry* Lookup(const LevelMap& map, char symbol) {
    // The map's own entries come last and win over the built-in ones.
    for (auto e = map.legend.rbegin(); e != map.legend.rend(); ++e)
        if (e->symbol == symbol) return &*e;
    return nullptr;
}

const LegendEntry* EntryAt(const LevelMap& map, int32_t column, int32_t row) {
    if (row < 0 || row >= static_cast<int32_t>(map.rows.size())) return nullptr;
    const std::string& line = map.rows[row];
    return column >= 0 && column < static_cast<int32_t>(line.size()) ? Lookup(map, line[column])
                                                                     : nullptr;
}

bool ParseMap(const std::string& text, const std::string& source, LevelMap& map,
              std::string& error) {
    map = LevelMap{};
    map.source = source;
    map.legend = DefaultLegend();
    std::istringstream in(text);
    std::string raw;
    int32_t lineNumber = 0;
    bool inGrid = false, ended = false;
    while (std::getline(in, raw)) {
        ++lineNumber;
        const std::string line = Trimmed(raw);
        if (inGrid) {
            // Only a line that starts with "end" in its first column closes the grid, since
            // leading blanks are kept.
            if (line == "end") {
                inGrid = false;
                ended = true;
                continue;
            }
            for (size_t column = 0; column < line.size(); ++column)
                if (!Lookup(map, line[column])) {
                    error = At(source, lineNumber,
                               "unknown tile '" + std::string(1, line[column]) + "' in column " +
                                   std::to_string(column + 1));
                    return false;
                }
            // A blank line is stored as an empty row, so the rows below it keep their place in the
            // world.
            map.rows.push_back(line);
            // Kept in step with rows, one entry each, because BuildLevel indexes it by row to name
            // the file line of a bad gate.
            map.rowLines.push_back(lineNumber);
            continue;
        }
        std::istringstream words(line);
        std::string key, value;
        words >> key;
        if (key.empty() || key.rfind("//", 0) == 0) continue;
        if (ended) return error = At(source, lineNumber, "text after the map's end"), false;
        if (key == "map") {
            inGrid = true;
            continue;
        }
        // A non-empty why is what ends the parse. ParseTile and the unknown key branch fill it
        // themselves; a bad value only clears ok and gets its message below.
        std::string why;
        bool ok = true;
        if (key == "tile" || key == "gate") {
            LegendEntry e;
            ok = ParseTile(words, key == "gate", e, why);
            if (ok) map.legend.push_back(e);
        } else {
            words >> value;
            if (key == "light")
                ok = ParseNumber(value, map.lightColour) && map.lightColour >= 0 &&
                     map.lightColour <= 0xFFFFFF;
            else if (key == "view")
                ok = ParseNumber(value, map.viewDistance) && map.viewDistance > 0;
            else if (key == "facing")
                ok = ParseNumber(value, map.facing);
            else if (key == "ceiling")
                ok = ParseSwitch(value, "yes", "no", map.ceiling);
            else if (key == "roofs")
                ok = ParseSwitch(value, "yes", "no", map.roofs);
            else if (key == "lamps")
                ok = ParseSwitch(value, "lit", "unlit", map.lampsLit);
            else
                why = "unknown key " + key;
            // For example, "view 0" parses as a number but fails the > 0 test, giving "bad value
            // '0' for view".
            if (!ok && why.empty()) why = "bad value '" + value + "' for " + key;
        }
        if (!why.empty()) return error = At(source, lineNumber, why), false;
    }
    if (inGrid) return error = At(source, lineNumber, "the map has no \"end\" line"), false;
    // Catches both a file without a "map" line and a grid with no rows between "map" and "end".
    if (map.rows.empty()) return error = At(source, lineNumber, "no map"), false;
    return true;
}

// Cell (0, 0) is centred on the origin and column 3 lies at x = 30. BuildLevel's wall offset of 5
// is half this spacing, so the two must change together.
float CellX(int32_t column) {
    return 10.0f * static_cast<float>(column);
}

float CellZ(int32_t row) {
    return 10.0f * static_cast<float>(row);
}

} // namespace levelc
