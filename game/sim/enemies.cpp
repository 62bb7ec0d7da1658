// The enemy step: a random heading, the face turned to the player, volleys while
// the player is in sight, walking, and the contacts with shots, the player and
// other enemies; and the boss trigger.
#include "collide.h"
#include "effects.h"
#include "fight.h"
#include "handlers.h"
#include "sim.h"
#include "state.h"

#include "audio/sounds.h"
#include "world/random.h"
#include "world/view.h"

#include <navro.h>
#include <navro3d.h>

#include <cmath>
#include <string>

namespace {

// The aim and the walk turn degrees into radians with the 32-bit value of pi.
constexpr double kPi = static_cast<double>(3.1415927f);

struct EnemyKind {
    const char* name;
    bool walks;
    float k; // speed factor
    int32_t shots;
    int32_t offsets[4]; // the volley's angles relative to AimAngle, in firing order
    int32_t contact;    // health the player loses per step of contact
};

constexpr EnemyKind kKinds[] = {
    {"enemy1.walk", true, 1.0f, 1, {0}, 1},      {"enemy2.walk", true, 1.2f, 4, {-10, -5, 0, 5}, 1},
    {"enemy3.walk", false, 0, 3, {-5, 0, 5}, 2}, {"enemy4.walk", false, 0, 3, {0, 0, 0}, 2},
    {"enemy5.walk", true, 1.0f, 0, {}, 3},       {"enemy6.walk", true, 1.7f, 0, {}, 4},
};
// Any other "enemy..." walks at k = 1, never fires and does not hurt by contact.
constexpr EnemyKind kOtherEnemy = {"", true, 1.0f, 0, {}, 0};

const EnemyKind& KindOf(const std::string& name) {
    for (const EnemyKind& kind : kKinds)
        if (name == kind.name) return kind;
    return kOtherEnemy;
}

float R(int32_t n) {
    return static_cast<float>(Random(n));
}

bool Begins(const std::string& name, const char* prefix) {
    return name.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// A new random heading every 4.5 to 5.5 s, then 2 degrees a step towards it; at
// the heading itself the enemy swings back and forth by 2.
void ChooseHeading(TMinimal& o) {
    if (o.Now - o.Stamp > 4500 + Random(1000)) {
        o.Stamp = U_GetTime();
        o.TargetAngle = Random(360);
    }
    o.Angle += o.Angle < o.TargetAngle ? 2 : -2;
}

// Outlines near the view: each segment may cut the line to the player, and pushes
// the enemy out of it, sending it the other way.
void MeetWalls(TMinimal& o) {
    const TVec2 player = {Game.PlayerX, Game.PlayerZ};
    for (int32_t i = 0; i < World.PolyCount; ++i) {
        const tcoltype& poly = World.Polys[i];
        if (!Blocks(poly, Mover::Enemy) || !NearView(poly, 20)) continue;
        ForEachSegment(poly, [&](TVec2 a, TVec2 b) {
            const Box segment = BoxOf(a, b);
            const TVec2 self = {o.X, o.Z};
            TVec2 h;
            if (!o.Blocked && Meet(segment, BoxOf(player, self), 0) &&
                SegmentCross(a, b, player, self, h) == kCross)
                o.Blocked = 1;
            TVec2 n;
            float depth;
            if (!Meet(segment, BoxOf(self, self), 3) || !CircleHitsSegment(a, b, self, 3, n, depth))
                return;
            o.X += n.X * depth;
            o.Z += n.Z * depth;
            o.TargetAngle += 180;
        });
    }
}

void FireVolley(const TMinimal& o, const EnemyKind& kind) {
    if (o.Blocked != 0 || Random(20) != 1) return;
    if (Random(4) == 1) FightSound("smg");
    for (int32_t i = 0; i < kind.shots; ++i)
        AddObject("sm", "evilball", o.X, o.Z, o.AimAngle + kind.offsets[i], 0, 0, 0);
}

// On its own heading, faster while it sees the player; the animation keeps pace.
void Walk(TMinimal& o, const EnemyKind& kind) {
    const double h = -o.Angle * kPi / 180;
    const double k = kind.k;
    const double base = o.Blocked == 0 ? 0.15 * k : 0.1 * k;
    o.FrameTime += static_cast<float>(o.Blocked == 0 ? k / 2 : k / 4);
    const double stepX = base + R(5) / 100.0;
    o.X = static_cast<float>(o.X + std::cos(h) * stepX);
    const double stepZ = base + R(5) / 100.0;
    o.Z = static_cast<float>(o.Z + std::sin(h) * stepZ);
}

// Touching the player: blood at the player, back to where it stood, face the
// player, and the player pays the kind's contact damage (the Shield does not help).
void TouchPlayer(TMinimal& o, const TMinimal& player, const EnemyKind& kind) {
    Spawn(Recipe::BloodSpray, player.X, player.Z);
    if (Random(10) == 1) FightSound("scrm");
    o.X = o.PrevX;
    o.Z = o.PrevZ;
    const double theta = AngleTo(Game.PlayerX, Game.PlayerZ, o.X, o.Z);
    o.Angle = M_Round(-(theta - 135.0) * 180 / kPi);
    Game.Health -= kind.contact;
}

// Two enemies close together step apart. The 135 radians (nearly 43 pi) turn the
// direction towards the neighbour round to point away from it.
void StepAwayFrom(TMinimal& o, const TMinimal& other) {
    const double theta = AngleTo(o.X, o.Z, other.X, other.Z) - 135.0;
    const double stepX = 0.1 + R(5) / 100.0;
    o.X = static_cast<float>(o.X + std::cos(theta) * stepX);
    const double stepZ = 0.1 + R(5) / 100.0;
    o.Z = static_cast<float>(o.Z + std::sin(theta) * stepZ);
}

// Everything in view near the enemy; false when a shot killed it. The distance
// and the name come before the view test: they are cheaper and rule out nearly
// everything.
bool MeetObjects(TMinimal& o, const EnemyKind& kind) {
    const int32_t count = World.ObjectCount;
    for (int32_t i = 0; i < count; ++i) {
        TMinimal& other = World.Objects[i];
        // Four units apart on either axis is q >= 16 already: most of the level
        // is ruled out before the distance is taken.
        const float dx = o.X - other.X, dz = o.Z - other.Z;
        if (std::fabs(dx) >= 4 || std::fabs(dz) >= 4) continue;
        // At q <= 1 lies the enemy itself, or anything right on top of it.
        const float q = DistSq(o.X, o.Z, other.X, other.Z);
        if (q <= 1 || q >= 16) continue;
        const bool shot = q < 9 && Begins(other.Name, "fireball");
        const bool player = !shot && other.Name == "jinn.attack";
        const bool enemy = !shot && !player && Begins(other.Name, "enemy");
        if (!shot && !player && !enemy) continue;
        if (!Frustum_SphereIn(&View.ViewFrustum, other.X, 0, other.Z, 10)) continue;
        if (shot) {
            if (HitEnemy(o, other)) return false;
        } else if (player) {
            TouchPlayer(o, other, kind);
        } else {
            StepAwayFrom(o, other);
        }
    }
    return true;
}

} // namespace

int32_t AimAngleTo(float px, float pz, float x, float z) {
    // 135.1 is a little more than 43 pi: the heading comes out pointing from the
    // enemy to the player, plus a multiple of 360 degrees.
    const float turned = static_cast<float>(AngleTo(px, pz, x, z) - 135.1);
    return M_Round(-static_cast<double>(turned) * 180 / kPi);
}

Next UpdateEnemy(TMinimal& o) {
    if (!o.Active) return Next::Go;
    const EnemyKind& kind = KindOf(o.Name);
    ChooseHeading(o);
    o.PrevX = o.X;
    o.PrevZ = o.Z;
    o.Blocked = 0;
    MeetWalls(o);
    o.AimAngle = AimAngleTo(Game.PlayerX, Game.PlayerZ, o.X, o.Z);
    FireVolley(o, kind);
    if (kind.walks) Walk(o, kind);
    MeetObjects(o, kind);
    return Next::Go;
}

Next UpdateBossTrigger(TMinimal& o) {
    // Once per level, when the last enemy is gone: the boss steps out at the
    // trigger, the alarm loops and its message pauses the game.
    if (!o.Active || !World.BossLevel || LiveEnemies() != 0 || LevelState.BossFight)
        return Next::Go;
    LevelState.BossFight = true;
    StopSound(Sounds, "off");
    PlaySoundSlow(Sounds, "off", 1, Game.SlowTime ? 1 : 0);
    AddObject("fam", "enemy6.walk", o.X, o.Z, 0, 1, 0, 0);
    ShowMessageFile("data/txt/boss1.txt");
    return Next::Go;
}
