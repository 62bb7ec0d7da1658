// The level compiler: readable text maps (levels/levelN.map) and message texts
// (levels/text/*.txt) into the game's level files and message files. The level
// is built with the game's own world code (AddObject, the edge and ceiling
// passes, the draw-order sort, SaveWorld), so what the compiler writes is what
// the editor would save. The same sources give the same bytes on every run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelc {

// What a map character stands for.
enum class CellKind {
    Void,  // nothing: the level's edge
    Floor, // a floor tile
    Wall,  // a wall block: floor under it, walls on every side facing a walkable cell
    Thing, // a floor tile with one object at its centre
    Gate,  // a floor tile with a door, lift or glass pane across it, turned to
           // join the walls on two opposite sides
};

struct LegendEntry {
    char symbol = ' ';
    CellKind cell = CellKind::Void;
    std::string kind, name; // the object of a Thing or Gate
    int32_t angle = 0;
    uint8_t shaded = 0, blend = 0;
};

struct LevelMap {
    std::string source;             // the file name, for messages
    int32_t lightColour = 0xFFFFFF; // red in the low byte; 0 is a dark level
    int32_t viewDistance = 60;
    int32_t facing = 0;              // the player's heading at the start, degrees
    bool ceiling = false;            // ceiling tiles and tall walls round the floor
    bool roofs = false;              // roof panels over every floor tile
    bool lampsLit = false;           // ceiling lamps drawn blended
    std::vector<LegendEntry> legend; // the built-in entries, then the map's own
    std::vector<std::string> rows;   // the grid, row 0 first
    std::vector<int32_t> rowLines;   // the file line of each row
};

// The built-in legend (see docs/levels.md).
const std::vector<LegendEntry>& DefaultLegend();
// The entry for a symbol, or nullptr.
const LegendEntry* Lookup(const LevelMap& map, char symbol);
// The entry of the grid cell (column, row), or nullptr past the grid's ends.
const LegendEntry* EntryAt(const LevelMap& map, int32_t column, int32_t row);

// Reads a map. On failure error is "<source>:<line>: <what>".
bool ParseMap(const std::string& text, const std::string& source, LevelMap& map,
              std::string& error);

// World position of the centre of grid cell (column, row).
float CellX(int32_t column);
float CellZ(int32_t row);

// Empties the world and builds the map into it, with the camera behind the
// player. The camera record must exist (View.Camera). false with error for a
// gate without walls to join, or a level without exactly one player start.
bool BuildLevel(const LevelMap& map, std::string& error);

// A message text: the source's lines (LF or CR LF) with CR LF ends. false when
// it has no title line and at least one line of text.
bool MessageBytes(const std::string& text, std::string& bytes);

// Compiles every levels/level*.map and levels/text/*.txt below src into
// out/data/world and out/data/txt. Files the user changed are kept (see
// output.h). Prints what failed on stderr; false when anything did.
bool CompileAll(const std::filesystem::path& src, const std::filesystem::path& out);

} // namespace levelc
