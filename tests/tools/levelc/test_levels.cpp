// The shipped levels: each has its message, together they show everything the
// game has, and on the grid every generator and a teleport can be reached from
// the start, from wherever the player may have walked or been teleported to.
#include "levelc.h"

#include "support/temp_dir.h"
#include "world/level_file.h"
#include "world/world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

constexpr int32_t kLevels = 22; // 0 ... 20 and the final level 21
// The final level is the highest number, so a loop up to kLevels takes it in and a loop up to
// kFinalLevel stops after level 20. A level added before it shifts both constants.
constexpr int32_t kFinalLevel = 21;
constexpr int32_t kBossLevel = 20;
const fs::path kSource = fs::path(NV_SOURCE_DIR) / "levels";

// Binary mode keeps the "\r\n" pairs as they are on every platform, which the message test needs
// to split its lines. A file that cannot be opened reads as an empty string, with no error from
// here.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

levelc::LevelMap Map(int32_t level) {
    const fs::path file = kSource / ("level" + std::to_string(level) + ".map");
    levelc::LevelMap map;
    std::string error;
    // ASSERT_TRUE returns without a value and so cannot stand in a function that returns a map.
    // After a parse error the test is marked as failed but goes on with whatever the parser left
    // in map.
    EXPECT_TRUE(levelc::ParseMap(Slurp(file), file.string(), map, error)) << error;
    return map;
}

// The objects of every compiled level, as the game loads them.
const std::vector<std::vector<TMinimal>>& Compiled() {
    // The compile and the loads run once, on the first call, and later calls in the same process
    // share the result. A failure inside is therefore reported only in the test that happens to
    // call first.
    static const std::vector<std::vector<TMinimal>> levels = [] {
        TempDir run;
        EXPECT_TRUE(levelc::CompileAll(kSource, run.path()));
        std::vector<std::vector<TMinimal>> all;
        for (int32_t n = 0; n < kLevels; ++n) {
            ClearWorld();
            EXPECT_TRUE(LoadWorld(
                (run.path() / ("data/world/level" + std::to_string(n) + ".wld")).string()));
            // World is one global that the next pass clears and loads again, so the objects are
            // copied out before that happens.
            all.emplace_back(World.Objects, World.Objects + World.ObjectCount);
            if (n == 0) EXPECT_EQ(World.LightColour, 0xF0DCC8);
        }
        return all;
    }();
    return levels;
}

// A multiset keeps repeats, so count() tells how many objects bear a name: the boss test relies on
// this to tell one "a_boss" from two.
std::multiset<std::string> Names(const std::vector<TMinimal>& objects) {
    std::multiset<std::string> names;
    for (const TMinimal& o : objects) names.insert(o.Name);
    return names;
}

TEST(ShippedLevels, EveryLevelHasAMessageThatFitsTheWindow) {
    std::vector<std::string> texts;
    for (int32_t n = 0; n < kLevels; ++n) texts.push_back("level" + std::to_string(n) + ".txt");
    texts.push_back("boss1.txt");
    for (const std::string& name : texts) {
        SCOPED_TRACE(name);
        std::string bytes;
        ASSERT_TRUE(levelc::MessageBytes(Slurp(kSource / "text" / name), bytes));
        std::vector<std::string> lines;
        size_t start = 0;
        // Each line ends at a "\r\n", and start moves two bytes on to skip it: "A\r\nB\r\n" gives
        // "A" and "B". Whatever follows the last "\r\n" is not added as a line.
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        // The message window shows a title and seven rows of about forty characters.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_LE(lines.size(), 8u);
        for (const std::string& line : lines) {
            EXPECT_FALSE(line.empty());
            EXPECT_LE(line.size(), 40u) << line;
        }
    }
    // The loop above goes by level number; this one goes by the folder, so a map with a number
    // past kLevels or a name of its own needs a text too.
    for (const auto& entry : fs::directory_iterator(kSource))
        if (entry.path().extension() == ".map")
            EXPECT_TRUE(
                fs::exists(kSource / "text" / entry.path().filename().replace_extension(".txt")))
                << entry.path();
}

TEST(ShippedLevels, TogetherTheyShowEverythingTheGameHas) {
    std::multiset<std::string> all;
    std::set<int32_t> lights;
    bool teleportPair = false;
    for (const std::vector<TMinimal>& level : Compiled()) {
        const std::multiset<std::string> names = Names(level);
        all.insert(names.begin(), names.end());
        // A pair: two teleports that are each other's nearest.
        std::vector<const TMinimal*> teleports;
        for (const TMinimal& o : level)
            if (o.Name == "a_tel") teleports.push_back(&o);
        // Returns null when the level has no other teleport. The test for d > 0 also passes over
        // one on the very same spot, and of two equally near the first in the object list is kept.
        auto nearest = [&](const TMinimal* from) {
            const TMinimal* best = nullptr;
            float bestDistance = INFINITY;
            for (const TMinimal* t : teleports) {
                const float d = std::hypot(t->X - from->X, t->Z - from->Z);
                if (t != from && d > 0 && d < bestDistance) best = t, bestDistance = d;
            }
            return best;
        };
        // Being nearest is not always mutual. With teleports at x = 0, 10 and 30, those at 0 and
        // 10 choose each other and make a pair; the one at 30 chooses 10, which does not choose it
        // back.
        for (const TMinimal* t : teleports)
            if (const TMinimal* other = nearest(t); other && nearest(other) == t)
                teleportPair = true;
    }
    // The light is read from the map sources, since Compiled() keeps only the objects of each
    // level.
    for (int32_t n = 0; n < kLevels; ++n) lights.insert(Map(n).lightColour);
    const char* required[] = {
        "enemy1.walk", "enemy2.walk", "enemy3.walk", "enemy4.walk", "enemy5.walk", "heal",
        "spd",         "slm",         "shd",         "mon",         "slw",         "pow_0",
        "pow_1",       "pow_2",       "pow_3",       "pow_4",       "pow_5",       "door1",
        "walllift1",   "walllift2",   "a_det",       "a_boom",      "a_fire",      "a_can",
        "a_tel",       "a_boss",      "gen1",        "glass1",      "rooflamp",    "roof2"};
    for (const char* name : required) EXPECT_GT(all.count(name), 0u) << name;
    EXPECT_TRUE(teleportPair);
    EXPECT_TRUE(lights.count(0)) << "no dark level";
    EXPECT_TRUE(lights.count(0xFFFFFF)) << "no grey level";
}

TEST(ShippedLevels, TheBossWaitsInLevelTwentyAndTheFinalLevelTakesItsExit) {
    const std::vector<std::vector<TMinimal>>& levels = Compiled();
    for (int32_t n = 0; n < kLevels; ++n) {
        const std::multiset<std::string> names = Names(levels[n]);
        EXPECT_EQ(names.count("a_boss"), n == kBossLevel ? 1u : 0u) << "level " << n;
        if (n < kFinalLevel) EXPECT_GT(names.count("gen1"), 0u) << "level " << n;
    }
    // In the final level the player does not move: the last teleport must stand
    // where the player left level 20, the level must be complete from the start,
    // and nothing there may fight.
    std::vector<std::pair<float, float>> exits, finals;
    for (const TMinimal& o : levels[kBossLevel])
        if (o.Name == "a_tel") exits.emplace_back(o.X, o.Z);
    for (const TMinimal& o : levels[kFinalLevel]) {
        // Positions are compared below as exact floats, without a tolerance, so the two teleports
        // must have the very same coordinates.
        if (o.Name == "a_tel") finals.emplace_back(o.X, o.Z);
        EXPECT_NE(o.Name, "gen1");
        EXPECT_NE(o.Name.rfind("enemy", 0), 0u) << o.Name;
    }
    // This has to stop the test when it fails, because exits[0] is read next. A second teleport in
    // level 20 would also leave open where the player went out.
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_NE(std::find(finals.begin(), finals.end(), exits[0]), finals.end());
}

// ---- The grid walk ------------------------------------------------------------

struct Cell {
    int32_t c, r;
    // Rows are compared before columns, so a set of cells is walked from top to bottom and left to
    // right. The trap check reports its first failing place in that order.
    bool operator<(const Cell& o) const { return r != o.r ? r < o.r : c < o.c; }
    bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
};

// Names the player walks over: no outline of their own in the game.
bool WalkedOver(const levelc::LegendEntry& e) {
    if (e.kind == "fam") return true; // the player and enemies, pushed aside
    static const std::set<std::string> flat = {"heal", "spd",      "slm",    "shd", "mon",
                                               "slw",  "rooflamp", "blood1", "meat"};
    // Searching backwards from position 0 can match only at the start of the name, which makes
    // this a prefix test.
    if (flat.count(e.name) || e.name.rfind("pow_", 0) == 0) return true;
    // A blast spot fills with rubble; the other markers are flat.
    return e.name.rfind("a_", 0) == 0 && e.name != "a_boom";
}

struct Walk {
    // Only a reference: the map must outlive the Walk, and Survey must not be given a temporary.
    const levelc::LevelMap& map;
    std::vector<Cell> generators, teleports;
    std::map<Cell, Cell> jump; // a teleport to where it sends the player
    Cell start{};

    const levelc::LegendEntry* At(Cell p) const { return levelc::EntryAt(map, p.c, p.r); }
    bool Open(Cell p) const {
        const levelc::LegendEntry* e = At(p);
        if (!e) return false;
        switch (e->cell) {
        case levelc::CellKind::Floor:
            return true;
        case levelc::CellKind::Gate:
            return e->name != "glass1"; // doors and lifts stop no one
        case levelc::CellKind::Thing:
            return WalkedOver(*e);
        // A kind without a case of its own blocks the walk, so a new CellKind counts as a wall
        // until it is added here.
        default:
            return false;
        }
    }
    // A flood fill that takes the newest cell first; the order does not matter, as the result is a
    // set. A cell is queued only when it is first seen, so loops of teleports come to an end. The
    // starting cell is taken as it is, without asking Open.
    std::set<Cell> Reach(Cell from) const {
        std::set<Cell> seen{from};
        std::vector<Cell> todo{from};
        while (!todo.empty()) {
            const Cell p = todo.back();
            todo.pop_back();
            for (Cell q :
                 {Cell{p.c - 1, p.r}, Cell{p.c + 1, p.r}, Cell{p.c, p.r - 1}, Cell{p.c, p.r + 1}}) {
                if (!Open(q)) continue;
                // Stepping onto a teleport before the level is done lands the player
                // beside the nearest other one.
                if (auto j = jump.find(q); j != jump.end()) q = j->second;
                if (seen.insert(q).second) todo.push_back(q);
            }
        }
        return seen;
    }
    // Looks at the four neighbours and not at the target, because a generator's own cell is not
    // walked on and a teleport entered is replaced by its partner in the area.
    static bool Touches(const std::set<Cell>& area, Cell target) {
        for (Cell q : {Cell{target.c - 1, target.r}, Cell{target.c + 1, target.r},
                       Cell{target.c, target.r - 1}, Cell{target.c, target.r + 1}})
            if (area.count(q)) return true;
        return false;
    }
};

// Problems are appended to the string, which is not cleared here. Without a player in the map,
// start stays at column 0, row 0.
Walk Survey(const levelc::LevelMap& map, std::string& problem) {
    Walk walk{map, {}, {}, {}, {}};
    for (int32_t r = 0; r < static_cast<int32_t>(map.rows.size()); ++r)
        for (int32_t c = 0; c < static_cast<int32_t>(map.rows[r].size()); ++c) {
            const levelc::LegendEntry* e = walk.At({c, r});
            if (!e) continue;
            if (e->name == "gen1") walk.generators.push_back({c, r});
            if (e->name == "a_tel") walk.teleports.push_back({c, r});
            if (e->name == "jinn.attack") walk.start = {c, r};
        }
    for (Cell t : walk.teleports) {
        int32_t best = INT32_MAX, ties = 0;
        Cell to{};
        for (Cell u : walk.teleports) {
            if (u == t) continue;
            // The squared distance stays a whole number, so ties are found exactly. With teleports
            // in columns 2, 5 and 8 of one row, the middle one has 9 on both sides and is
            // reported.
            const int32_t d = (u.c - t.c) * (u.c - t.c) + (u.r - t.r) * (u.r - t.r);
            // A nearer teleport resets the count, so only ties at the smallest distance remain.
            // They matter because the walk could not tell which one the player is sent to.
            if (d < best)
                best = d, to = u, ties = 0;
            else if (d == best)
                ++ties;
        }
        if (ties)
            problem += "teleport at column " + std::to_string(t.c + 1) + ", row " +
                       std::to_string(t.r + 1) + " has two nearest teleports; ";
        // A lone teleport leaves best untouched and gets no jump; otherwise it would send the walk
        // to column 0, row 0.
        if (best != INT32_MAX) walk.jump[t] = to;
    }
    return walk;
}

TEST(ShippedLevels, EveryGeneratorAndATeleportCanBeReachedFromWhereverThePlayerGets) {
    for (int32_t n = 0; n < kFinalLevel; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        const levelc::LevelMap map = Map(n);
        std::string problem;
        const Walk walk = Survey(map, problem);
        EXPECT_TRUE(problem.empty()) << problem;
        ASSERT_FALSE(walk.teleports.empty());
        const std::set<Cell> reached = walk.Reach(walk.start);
        // No trap: from every place the player can get to, every generator is still
        // within reach, and a teleport to leave by once they are off. The first
        // place that fails is named.
        std::string trap;
        // One walk from the start is not enough, since jumps can be one-way: a teleport may send
        // the player to a place whose own nearest teleport is a third one. So the walk is run
        // again from each cell reached.
        for (Cell from : reached) {
            const std::set<Cell> area = walk.Reach(from);
            const std::string where = " from column " + std::to_string(from.c + 1) + ", row " +
                                      std::to_string(from.r + 1);
            for (Cell g : walk.generators)
                if (trap.empty() && !Walk::Touches(area, g))
                    trap = "generator at column " + std::to_string(g.c + 1) + ", row " +
                           std::to_string(g.r + 1) + " out of reach" + where;
            bool exit = false;
            for (Cell t : walk.teleports) exit = exit || Walk::Touches(area, t);
            if (trap.empty() && !exit) trap = "no teleport" + where;
        }
        // Comparing with an empty string, rather than testing for one, prints the failing place in
        // the test's output.
        EXPECT_EQ(trap, "");
    }
}

TEST(ShippedLevels, TheWalkFindsAGeneratorThatCannotBeReached) {
    levelc::LevelMap map;
    std::string error, problem;
    ASSERT_TRUE(
        levelc::ParseMap("map\n#########\n#@.T#.g.#\n#########\nend\n", "walled.map", map, error));
    const Walk walk = Survey(map, problem);
    // The wall in column 5 parts the start from the generator in column 7, whose neighbours in the
    // row are columns 6 and 8. This shows that the test above can fail at all.
    EXPECT_FALSE(Walk::Touches(walk.Reach(walk.start), walk.generators.at(0)));
    // Through a door it is reachable; behind glass it is not.
    for (const auto& [door, reachable] : {std::pair{'D', true}, std::pair{'G', false}}) {
        std::string text = "map\n#########\n#@.T#.g.#\n#########\nend\n";
        // Replaces the wall just after the T, the one in column 5, and leaves the rest of the map
        // alone.
        text[text.find("T#") + 1] = door;
        ASSERT_TRUE(levelc::ParseMap(text, "door.map", map, error));
        const Walk through = Survey(map, problem);
        EXPECT_EQ(Walk::Touches(through.Reach(through.start), through.generators.at(0)), reachable)
            << door;
    }
}

} // namespace
