// The 3D view of a level: the light colour's sky, clear colour and fog, and the
// objects: what is culled or inactive draws nothing, and the decorations and
// turns that hang on names and game state.
#include "support_render.h"

#include "config/settings.h"
#include "render/render.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <GL/gl.h>

#include <set>

namespace {

using WorldDraw = RenderTest;

void Fog(float rgba[4], float& start, float& end) {
    glGetFloatv(GL_FOG_COLOR, rgba);
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
}

// Distinct colours on a grid of the frame.
size_t Colours(const std::vector<uint8_t>& shot) {
    std::set<int> seen;
    for (int32_t y = 0; y < Settings.ScreenHeight; y += 8)
        for (int32_t x = 0; x < Settings.ScreenWidth; x += 8) {
            const Rgb p = RenderTest::At(shot, x, y);
            seen.insert(p.r << 16 | p.g << 8 | p.b);
        }
    return seen.size();
}

TEST_F(WorldDraw, LightColourSetsClearColourSkyFogAndViewDistance) {
    struct Case {
        int32_t light;
        int grey;         // the clear colour's channels; -1 where the sky box covers it
        float fog;        // the fog colour's channels
        int32_t distance; // the view distance from the second frame on
    };
    for (const Case c :
         {Case{0, 0, 0, 80}, Case{0xFFFFFF, 0x88, 0x88 / 255.0f, 80}, Case{0x203040, -1, 0, 60}}) {
        SCOPED_TRACE(c.light);
        EmptyLevel(c.light);
        Mode(Modes.EditorTimer);
        View.Camera->View = {0, 25, 0}; // level, so the sky shows its sides
        frame();
        EXPECT_EQ(World.ViewDistance, c.distance);
        const auto shot = Shot();
        float colour[4], start = 0, end = 0;
        Fog(colour, start, end);
        EXPECT_FLOAT_EQ(colour[0], c.fog);
        EXPECT_FLOAT_EQ(colour[2], c.fog);
        EXPECT_FLOAT_EQ(start, c.distance / 2.0f);
        EXPECT_FLOAT_EQ(end, c.distance - c.distance / 20.0f);
        if (c.grey >= 0) {
            EXPECT_EQ(Colours(shot), 1u) << "nothing but the clear colour";
            const Rgb p = At(shot, 17, 33);
            EXPECT_EQ(p.r, c.grey);
            EXPECT_EQ(p.b, c.grey);
        } else {
            EXPECT_GT(Colours(shot), 100u) << "the sky box";
        }
    }
}

TEST_F(WorldDraw, SkyGlowsHangAroundTheEye) {
    EmptyLevel(0x203040);
    Mode(Modes.EditorTimer);
    Game.Fov = 80;
    // Looking straight at the white lamp glow at (-5, 3, -5) from the eye.
    TCamera3D* camera = View.Camera;
    camera->Pos = {40, 20, -30};
    camera->View = {35, 23, -35};
    const auto shot = Shot();
    const int32_t cx = Settings.ScreenWidth / 2, cy = Settings.ScreenHeight / 2;
    EXPECT_GT(At(shot, cx, cy).sum(), 600) << "a bright glow in the middle";
    EXPECT_GT(At(shot, cx, cy).sum(), At(shot, cx + 200, cy + 150).sum() + 200);
}

// A frame of the empty level against the same frame with the object added.
struct WithObject {
    std::vector<uint8_t> empty, with;
};

WithObject Compare(const char* kind, const char* name, float x, float z, uint8_t active,
                   uint8_t shaded = 1) {
    WithObject r;
    ResetWorld();
    World.LightColour = 0;
    r.empty = RenderTest::Shot();
    AddObject(kind, name, x, z, 0, shaded, 0, 0);
    World.Objects[0].Active = active;
    r.with = RenderTest::Shot();
    return r;
}

TEST_F(WorldDraw, InactiveObjectsDrawNothingNotEvenDecorationsOrShadows) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    for (const char* kind_name : {"sm wall1", "sm gen2", "sm a_tel", "sm pow_1", "sm rooflamp",
                                  "fam jinn.attack", "fam enemy1"}) {
        SCOPED_TRACE(kind_name);
        const std::string s = kind_name;
        const std::string kind = s.substr(0, s.find(' ')), name = s.substr(s.find(' ') + 1);
        const WithObject on = Compare(kind.c_str(), name.c_str(), 0, 0, 1);
        EXPECT_GT(Diff(on.empty, on.with).count, 200);
        const WithObject off = Compare(kind.c_str(), name.c_str(), 0, 0, 0);
        EXPECT_EQ(Diff(off.empty, off.with).count, 0);
    }
}

TEST_F(WorldDraw, ObjectsOutOfViewAreSkippedBeforeAnyDrawing) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    // The start camera looks from (0, 25, 10) down at (0, 3, 0); behind it, out of view.
    const WithObject behind = Compare("sm", "gen2", 0, 80, 1);
    EXPECT_EQ(Diff(behind.empty, behind.with).count, 0);
    // A "border1" draws two random numbers for its flicker, but only when drawn.
    struct Case {
        float z;
        int draws;
    };
    for (const Case c : {Case{0, 2}, Case{80, 0}}) {
        ResetWorld();
        World.LightColour = 0;
        AddObject("sm", "border1", 0, c.z, 0, 0, 0, 0);
        World.Objects[0].Active = 1;
        SeedRandom(77);
        frame();
        const uint32_t after = Rng.State;
        SeedRandom(77);
        for (int i = 0; i < c.draws; ++i) Random(15);
        EXPECT_EQ(after, Rng.State) << c.z;
    }
    // The box decides, not the centre: a wall whose middle lies just outside the
    // left edge still shows its end.
    ResetWorld();
    const auto empty = Shot();
    float x = 0;
    while (Frustum_PointIn(&View.ViewFrustum, x, 0, 0)) x -= 0.5f;
    const TVector3 box = StaticBox("wall1");
    ASSERT_TRUE(Frustum_BoxIn(&View.ViewFrustum, x, 0, 0, box.X, box.Y, box.Z));
    AddObject("sm", "wall1", x, 0, 0, 0, 0, 0);
    World.Objects[0].Active = 1;
    const Change seen = Diff(empty, Shot());
    EXPECT_GT(seen.count, 0);
    EXPECT_EQ(seen.x0, 0);
}

TEST_F(WorldDraw, MarkersHideTheirModelsInPlayButKeepTheirDecorations) {
    EmptyLevel(0);
    for (const char* name : {"a_tel", "a_can"}) {
        SCOPED_TRACE(name);
        Mode(Modes.EditorTimer);
        const WithObject editing = Compare("sm", name, 0, 0, 1, 0);
        Mode(Modes.GameTimer);
        Game.Health = 0; // no crosshair
        const WithObject playing = Compare("sm", name, 0, 0, 1, 0);
        const int inEditor = Diff(editing.empty, editing.with).count;
        const int inPlay = Diff(playing.empty, playing.with).count;
        if (std::string(name) == "a_tel") {
            EXPECT_GT(inPlay, 500) << "the sign and the rings";
            EXPECT_NE(inEditor, inPlay) << "the model";
        } else {
            EXPECT_EQ(inPlay, 0) << "the exit sign and its range are editor things";
            EXPECT_GT(inEditor, 500);
        }
    }
}

TEST_F(WorldDraw, RooflampShaftNeedsDetailTheNearViewAndLight) {
    EmptyLevel(0x203040);
    Mode(Modes.EditorTimer);
    AddObject("sm", "rooflamp", 0, 0, 0, 0, 0, 0);
    World.Objects[0].Active = 1;
    const auto full = Shot();
    Settings.LowDetail = 1;
    const auto low = Shot();
    EXPECT_GT(Diff(full, low).count, 100) << "the shaft is gone";
    Settings.LowDetail = 0;
    Game.ViewMode = 1;
    EXPECT_EQ(Diff(low, Shot()).count, 0) << "no shaft from the high camera";
    Game.ViewMode = 0;
}

TEST_F(WorldDraw, ExtentsShowStaticModelsAsBlueWireframes) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    AddObject("sm", "wall1", 0, 0, 0, 0, 0, 0);
    World.Objects[0].Active = 1;
    Render.ShowExtents = 1;
    const auto shot = Shot();
    int blue = 0, other = 0;
    for (int32_t y = 0; y < Settings.ScreenHeight; ++y)
        for (int32_t x = 0; x < Settings.ScreenWidth; ++x) {
            const Rgb p = At(shot, x, y);
            if (p.sum() == 0) continue;
            (p.b > 2 * (p.r + p.g) ? blue : other) += 1;
        }
    EXPECT_GT(blue, 100);
    EXPECT_LT(other, blue / 20);
}

TEST_F(WorldDraw, PlayerLegsFollowBodyYawAndEnemiesAimTheirTops) {
    EmptyLevel(0);
    Mode(Modes.EditorTimer);
    struct Case {
        const char* name;
        int32_t* turn; // the field that turns one half of the body
    };
    AddObject("fam", "jinn.attack", 0, 0, 0, 0, 0, 0);
    AddObject("fam", "enemy1", 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        TMinimal& o = World.Objects[i];
        SCOPED_TRACE(o.Name);
        World.Objects[0].Active = World.Objects[1].Active = 0;
        o.Active = 1;
        Game.BodyYaw = 0;
        o.Angle = o.AimAngle = 0;
        const auto still = Shot();
        int32_t& lower = i == 0 ? Game.BodyYaw : o.Angle; // the legs
        int32_t& upper = i == 0 ? o.Angle : o.AimAngle;   // the top
        lower = 90;
        const auto legs = Shot();
        EXPECT_GT(Diff(still, legs).count, 50);
        lower = 0;
        upper = 90;
        const auto top = Shot();
        EXPECT_GT(Diff(still, top).count, 50);
        EXPECT_GT(Diff(legs, top).count, 50);
        upper = 0;
    }
}

} // namespace
