#include "support_bot.h"

#include "support_game.h"

#include "gui/gui.h"
#include "sim/state.h"
#include "world/world.h"

#include <navro_test.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

struct Cell {
    int32_t c = 0, r = 0;
    bool operator<(const Cell& o) const { return r != o.r ? r < o.r : c < o.c; }
    bool operator==(const Cell& o) const { return c == o.c && r == o.r; }
};

struct Point {
    float x = 0, z = 0;
};

Point Centre(Cell p) {
    return {levelc::CellX(p.c), levelc::CellZ(p.r)};
}

// One leg of the route: walk to a point; or touch a generator; or step onto a
// teleport, to be moved on (jump) or to leave the level (exit).
struct Leg {
    enum Kind { Walk, Generator, Jump, Exit } kind = Walk;
    Point to;
    Point land, after; // for a jump: the other teleport and the next point
    Point gen;         // for a generator: its centre
};

bool WalkedOver(const levelc::LegendEntry& e) {
    if (e.kind == "fam") return true;
    static const std::set<std::string> flat = {"heal", "spd",      "slm",    "shd", "mon",
                                               "slw",  "rooflamp", "blood1", "meat"};
    if (flat.count(e.name) || e.name.rfind("pow_", 0) == 0) return true;
    return e.name.rfind("a_", 0) == 0 && e.name != "a_boom";
}

struct Planner {
    const levelc::LevelMap& map;
    std::map<Cell, Cell> jump;
    std::vector<Cell> generators, teleports, gifts;
    Cell start;

    const levelc::LegendEntry* At(Cell p) const { return levelc::EntryAt(map, p.c, p.r); }
    bool Open(Cell p) const {
        const levelc::LegendEntry* e = At(p);
        if (!e) return false;
        if (e->cell == levelc::CellKind::Floor) return true;
        if (e->cell == levelc::CellKind::Gate) return e->name != "glass1";
        return e->cell == levelc::CellKind::Thing && WalkedOver(*e);
    }
    static std::vector<Cell> Around(Cell p) {
        return {{p.c + 1, p.r}, {p.c - 1, p.r}, {p.c, p.r + 1}, {p.c, p.r - 1}};
    }

    explicit Planner(const levelc::LevelMap& m) : map(m) {
        for (int32_t r = 0; r < static_cast<int32_t>(map.rows.size()); ++r)
            for (int32_t c = 0; c < static_cast<int32_t>(map.rows[r].size()); ++c) {
                const levelc::LegendEntry* e = At({c, r});
                if (e && e->name == "gen1") generators.push_back({c, r});
                if (e && e->name == "a_tel") teleports.push_back({c, r});
                if (e && e->name == "jinn.attack") start = {c, r};
                if (e && (e->name == "heal" || e->name == "shd" || e->name.rfind("pow_", 0) == 0))
                    gifts.push_back({c, r});
            }
        for (Cell t : teleports) {
            int32_t best = INT32_MAX;
            for (Cell u : teleports) {
                const int32_t d = (u.c - t.c) * (u.c - t.c) + (u.r - t.r) * (u.r - t.r);
                if (!(u == t) && d < best) best = d, jump[t] = u;
            }
        }
    }

    // The shortest way from `from` to a cell next to one of targets; each step of
    // it is a cell entered, a teleport cell standing for its jump. Teleports are
    // passed only by jumping, and not at all once the level is done (every one is
    // an exit then).
    std::optional<std::pair<std::vector<Cell>, Cell>>
    Route(Cell from, const std::vector<Cell>& targets, bool jumps = true) const {
        std::map<Cell, Cell> parent;
        std::vector<Cell> frontier{from};
        parent[from] = from;
        for (size_t i = 0; i < frontier.size(); ++i) {
            const Cell p = frontier[i];
            for (Cell t : targets)
                for (Cell q : Around(t))
                    if (q == p) {
                        std::vector<Cell> path;
                        for (Cell s = p; !(s == from); s = parent[s]) path.insert(path.begin(), s);
                        return std::pair{path, t};
                    }
            for (Cell q : Around(p)) {
                if (!Open(q)) continue;
                const bool teleport =
                    std::find(teleports.begin(), teleports.end(), q) != teleports.end();
                if (teleport && (!jumps || !jump.count(q))) continue;
                if (auto j = jump.find(q); j != jump.end()) {
                    // Record the teleport itself; the walk lands at its partner.
                    if (parent.count(j->second)) continue;
                    parent[q] = p;
                    parent[j->second] = q;
                    frontier.push_back(j->second);
                    continue;
                }
                if (parent.count(q)) continue;
                parent[q] = p;
                frontier.push_back(q);
            }
        }
        return std::nullopt;
    }

    // Appends the legs of a path; teleport cells become jumps.
    void AddPath(const std::vector<Cell>& path, std::vector<Leg>& legs) const {
        for (size_t i = 0; i < path.size(); ++i) {
            if (jump.count(path[i]) && i + 1 < path.size() && path[i + 1] == jump.at(path[i])) {
                Leg leg{Leg::Jump, Centre(path[i]), Centre(path[i + 1]), {}, {}};
                // Where it goes on from there; the leg after the path when it ends.
                leg.after = i + 2 < path.size() ? Centre(path[i + 2]) : leg.land;
                legs.push_back(leg);
                ++i; // the landing cell is reached by the jump
                continue;
            }
            legs.push_back({Leg::Walk, Centre(path[i])});
        }
    }

    // The way to the cell of the nearest enemy still standing; false when there is
    // none to be reached.
    bool Hunt(Cell at, std::vector<Leg>& legs) const {
        std::vector<Cell> prey;
        for (int32_t i = 0; i < World.ObjectCount; ++i) {
            const TMinimal& o = World.Objects[i];
            if (o.Name.rfind("enemy", 0) == 0 && o.Name.compare(7, 3, "die") != 0)
                prey.push_back({static_cast<int32_t>(std::lround(o.X / 10)),
                                static_cast<int32_t>(std::lround(o.Z / 10))});
        }
        const auto route = Route(at, prey, false);
        if (!route || route->first.empty()) return false;
        AddPath(route->first, legs);
        return true;
    }

    bool Plan(std::vector<Leg>& legs, std::string& failure) const {
        Cell at = start;
        // First what a player would pick up on the way: ammunition, health, shields.
        std::vector<Cell> gifts = this->gifts;
        while (!gifts.empty()) {
            const auto route = Route(at, gifts);
            std::erase(gifts, route ? route->second : gifts.front());
            if (!route) continue;
            AddPath(route->first, legs);
            legs.push_back({Leg::Walk, Centre(route->second)});
            at = route->second;
        }
        std::vector<Cell> left = generators;
        while (!left.empty()) {
            const auto route = Route(at, left);
            if (!route) return failure = "a generator is out of reach", false;
            AddPath(route->first, legs);
            at = route->first.empty() ? at : route->first.back();
            const Point g = Centre(route->second), a = Centre(at);
            const float dx = a.x - g.x, dz = a.z - g.z, d = std::hypot(dx, dz);
            legs.push_back({Leg::Generator, {g.x + dx / d * 3.0f, g.z + dz / d * 3.0f}, {}, {}, g});
            legs.push_back({Leg::Walk, a});
            std::erase(left, route->second);
        }
        const auto route = Route(at, teleports);
        if (!route) return failure = "no teleport is in reach", false;
        AddPath(route->first, legs);
        legs.push_back({Leg::Exit, Centre(route->second)});
        for (size_t i = 0; i + 1 < legs.size(); ++i)
            if (legs[i].kind == Leg::Jump && legs[i].after.x == legs[i].land.x &&
                legs[i].after.z == legs[i].land.z)
                legs[i].after = legs[i + 1].to;
        return true;
    }
};

TMinimal* Player() {
    for (int32_t i = 0; i < World.ObjectCount; ++i)
        if (World.Objects[i].Name == "jinn.attack") return &World.Objects[i];
    return nullptr;
}

int32_t Heading(Point from, Point to) {
    // An object with angle a faces (cos(-a), sin(-a)).
    return static_cast<int32_t>(
        std::lround(-std::atan2(to.z - from.z, to.x - from.x) * 180.0 / M_PI));
}

int32_t HeadingTo(const TMinimal& p, Point to) {
    return Heading({p.X, p.Z}, to);
}

float Distance(const TMinimal& p, Point to) {
    return std::hypot(to.x - p.X, to.z - p.Z);
}

bool Alive(const TMinimal& o) {
    return o.Name.rfind("enemy", 0) == 0 && o.Name.compare(7, 3, "die") != 0;
}

bool Crosses(Point a, Point b, TVec2 c, TVec2 d) {
    auto side = [](Point p, Point q, TVec2 r) {
        return (q.x - p.x) * (r.Z - p.z) - (q.z - p.z) * (r.X - p.x);
    };
    auto side2 = [](TVec2 p, TVec2 q, Point r) {
        return (q.X - p.X) * (r.z - p.Z) - (q.Z - p.Z) * (r.x - p.X);
    };
    return side(a, b, c) * side(a, b, d) < 0 && side2(c, d, a) * side2(c, d, b) < 0;
}

// Whether a shot from a would reach b: no wall, door or barrier outline between.
bool InSight(Point a, Point b) {
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (poly.Name != "wall" && poly.Name != "noway" && poly.Name != "door") continue;
        for (int32_t k = 0; k < poly.Line.Count; ++k)
            if (Crosses(a, b, poly.Line.Points[k], poly.Line.Points[k + 1])) return false;
    }
    return true;
}

// The enemy to shoot at: the nearest one within reach in plain sight.
TMinimal* Target(const TMinimal& p) {
    TMinimal* best = nullptr;
    float bestDistance = 30;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        TMinimal& o = World.Objects[i];
        if (!Alive(o) || !o.Active || !InSight({p.X, p.Z}, {o.X, o.Z})) continue;
        const float d = std::hypot(o.X - p.X, o.Z - p.Z);
        if (d < bestDistance) best = &o, bestDistance = d;
    }
    return best;
}

// The enemy last fought, if it still stands near where it was.
TMinimal* Find(Point near) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        TMinimal& o = World.Objects[i];
        if (Alive(o) && std::hypot(o.X - near.x, o.Z - near.z) < 3) return &o;
    }
    return nullptr;
}

// The gun to fire: the strongest with shots left (the Flamer only up close).
int32_t ChooseGun(float distance) {
    for (int32_t w : {3, 5, 1, 2, 4, 0}) {
        if (w == 4 && distance > 6) continue;
        if (Game.Ammo[w] > 0) return w;
    }
    return -1;
}

bool SwitchedOff(Point gen) {
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Name == "gen2" && o.X == gen.x && o.Z == gen.z) return true;
    }
    return false;
}

void Release() {
    for (int32_t key : {'W', 'A', 'D'}) VXT_KeyUp(key);
    VXT_MouseButton(1, false);
    for (int32_t k = 0; k < 6; ++k) VXT_KeyUp('1' + k);
}

void PressF1() {
    VXT_KeyDown(VK_F1);
    VXT_Frame();
    VXT_KeyUp(VK_F1);
}

} // namespace

BotReport PlayLevel(const levelc::LevelMap& map, double maxSeconds, bool hunt) {
    BotReport report;
    const Planner planner(map);
    report.generators = static_cast<int32_t>(planner.generators.size());
    std::vector<Leg> legs;
    if (!planner.Plan(legs, report.failure)) return report;

    const int32_t level = Game.Level;
    const int64_t firstFrame = VXT_FrameCount();
    const int64_t lastFrame = firstFrame + static_cast<int64_t>(maxSeconds * 50);
    size_t leg = 0;
    int32_t fightFrames = 0, stillFrames = 0, keep = 0;
    Point last{}, foe{};
    const int32_t enemies = LiveEnemies();
    int32_t standing = enemies; // seen before the step that may leave the level
    // What the shots took: every enemy there was, the boss too, but for those F1
    // removed and those still standing.
    auto tally = [&] {
        report.killed = enemies + (report.boss ? 1 : 0) - report.cleared - standing;
    };
    auto fail = [&](const std::string& why) {
        Release();
        tally();
        report.failure = why;
        report.seconds = static_cast<double>(VXT_FrameCount() - firstFrame) / 50.0;
        report.health = Game.Health;
        return report;
    };
    while (VXT_FrameCount() < lastFrame) {
        if (Modes.MenuTimer->Enabled && Game.Level == level + 1) {
            report.finished = true;
            break;
        }
        // A message in the middle of the level (the boss's) waits for its "Accept".
        if (GuiElement("wnd_intro").Visible) {
            Release();
            GameTest::clickElement("btn_mesok");
            continue;
        }
        report.boss = report.boss || LevelState.BossFight;
        report.boss = report.boss || LevelState.BossFight;
        standing = LiveEnemies();
        TMinimal* p = Player();
        if (!p || Game.Health <= 0) return fail("the player died");
        if (leg >= legs.size()) return fail("the route ended in the level");

        const int32_t before = LiveEnemies();
        // Fight what sees the player; when that is hopeless, clear the way with F1.
        // A target out of sight for a moment (behind a crate's corner as the bot
        // side-steps) is kept for half a second.
        TMinimal* enemy = Target(*p);
        if (enemy) {
            foe = {enemy->X, enemy->Z};
            keep = 25;
        } else if (keep > 0 && (enemy = Find(foe))) {
            foe = {enemy->X, enemy->Z};
            --keep;
        }
        if (enemy) {
            const float d = std::hypot(enemy->X - p->X, enemy->Z - p->Z);
            const int32_t gun = ChooseGun(d);
            if (gun < 0 || Game.Health < 150 || ++fightFrames > 750) {
                Release();
                report.cleared += before;
                PressF1();
                fightFrames = 0;
                keep = 0;
                continue;
            }
            VXT_KeyUp('W');
            // Side-steps, a few units each way, so volleys aimed at it miss.
            const bool right = (fightFrames / 15) % 2 == 0;
            VXT_KeyDown(right ? 'D' : 'A');
            VXT_KeyUp(right ? 'A' : 'D');
            for (int32_t k = 0; k < 6; ++k) (k == gun ? VXT_KeyDown : VXT_KeyUp)('1' + k);
            p->Angle = HeadingTo(*p, {enemy->X, enemy->Z});
            VXT_MouseButton(1, true);
            VXT_Frame();
            continue;
        }
        fightFrames = 0;
        VXT_MouseButton(1, false);
        VXT_KeyUp('A');
        VXT_KeyUp('D');

        // Before leaving, a hunter goes after what is left standing.
        if (hunt && legs[leg].kind == Leg::Exit && LiveEnemies() > 0) {
            std::vector<Leg> more;
            if (!planner.Hunt({static_cast<int32_t>(std::lround(p->X / 10)),
                               static_cast<int32_t>(std::lround(p->Z / 10))},
                              more))
                hunt = false;
            legs.insert(legs.begin() + static_cast<std::ptrdiff_t>(leg), more.begin(), more.end());
        }
        const Leg& now = legs[leg];
        const float d = Distance(*p, now.to);
        if (now.kind == Leg::Exit && !LevelState.LevelDone && d < 5.5f) {
            VXT_KeyUp('W'); // wait beside the teleport for the level check
            VXT_Frame();
            continue;
        }
        if (now.kind == Leg::Walk && d < 0.6f) {
            ++leg;
            continue;
        }
        if (now.kind == Leg::Generator && (d < 0.6f || SwitchedOff(now.gen))) {
            ++leg;
            continue;
        }
        // On a teleport's trigger, face where the walk goes on: the jump keeps the
        // heading and lands the player 4 units beyond the other teleport.
        p->Angle = now.kind == Leg::Jump && d < 2.7f ? Heading(now.land, now.after)
                                                     : HeadingTo(*p, now.to);
        const Point was{p->X, p->Z};
        VXT_KeyDown('W');
        VXT_Frame();
        TMinimal* moved = Player();
        if (!moved) continue;
        if (now.kind == Leg::Jump && std::hypot(moved->X - was.x, moved->Z - was.z) > 3) ++leg;
        // Stuck against something the map does not show.
        if (std::hypot(moved->X - last.x, moved->Z - last.z) < 0.05f) {
            if (++stillFrames > 250) return fail("stuck before leg " + std::to_string(leg));
        } else {
            stillFrames = 0;
            last = {moved->X, moved->Z};
        }
    }
    Release();
    tally();
    report.seconds = static_cast<double>(VXT_FrameCount() - firstFrame) / 50.0;
    report.health = Game.Health;
    if (!report.finished && report.failure.empty()) report.failure = "out of time";
    return report;
}
