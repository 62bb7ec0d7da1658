// The generated models: every name the game uses exists, loads through the
// 3D library, and has a box that suits the rules the game applies to it (grid
// cells, door openings, reach, sizes, frame counts). The generator runs into a
// scratch folder first, so nothing left over from an older run can pass for it.
#include <meshio.h>
#include <navro3d.h>
#include <navro_test.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/temp_dir.h"
#include "tools/generated_names.h"

namespace {

namespace fs = std::filesystem;

using generated::Role;
using generated::StaticModel;

// Pictures the art generator paints; the models that wear them take them as they are.
const char* const kArtSkins[] = {"a_tel", "spd",   "slm",   "shd",   "mon",   "evilball",
                                 "pow_0", "pow_1", "pow_2", "pow_3", "pow_4", "pow_5"};

struct Box {
    TVector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    void add(const TVector3& v) {
        lo = {std::min(lo.X, v.X), std::min(lo.Y, v.Y), std::min(lo.Z, v.Z)};
        hi = {std::max(hi.X, v.X), std::max(hi.Y, v.Y), std::max(hi.Z, v.Z)};
    }
};

struct Models : ::testing::Test {
    static void SetUpTestSuite() {
        folder = std::make_unique<TempDir>();
        std::string log;
        ASSERT_EQ(
            run_tool(NV_ASSETGEN, {"--out", folder->path().string(), "--only", "models"}, log), 0)
            << log;
        folder->enter();
        ASSERT_TRUE(VXT_Open(64, 64));
    }
    static void TearDownTestSuite() {
        VXT_Close();
        folder.reset();
    }
    static std::unique_ptr<TempDir> folder;
};
std::unique_ptr<TempDir> Models::folder;

bool any_vertex(const TStaticMesh* m, auto test) {
    for (int32_t i = 0; i < m->VertexCount; ++i)
        if (test(m->Vertices[i])) return true;
    return false;
}

// Whether any triangle's middle passes the test: for "is anything in this gap".
bool any_face(const TStaticMesh* m, auto test) {
    for (int32_t g = 0; g < m->GroupCount; ++g)
        for (int32_t f = 0; f < m->Groups[g].Count; ++f) {
            const TFace& t = m->Groups[g].Faces[f];
            const TVector3 a = m->Vertices[t.V1], b = m->Vertices[t.V2], c = m->Vertices[t.V3];
            if (test(TVector3{(a.X + b.X + c.X) / 3, (a.Y + b.Y + c.Y) / 3, (a.Z + b.Z + c.Z) / 3}))
                return true;
        }
    return false;
}

TEST_F(Models, EveryStaticModelHasABoxThatSuitsItsRole) {
    for (const StaticModel& model : generated::kStaticModels) {
        SCOPED_TRACE(model.name);
        const std::string file = std::string("data/sm/") + model.name + ".sm";
        ASSERT_TRUE(fs::exists(file));
        const meshio::FileInfo info = meshio::inspect_file(file);
        EXPECT_TRUE(info.defects.empty()) << info.defects.front();
        TStaticMesh* mesh = nullptr;
        SMesh_LoadFromFile(file.c_str(), &mesh);
        ASSERT_NE(mesh, nullptr);
        ASSERT_GT(mesh->VertexCount, 0);
        TVector3 b; // the box the game works with: the maximum corner
        SMesh_GetBox(&b, mesh);
        Box all;
        for (int32_t i = 0; i < mesh->VertexCount; ++i) all.add(mesh->Vertices[i]);
        const float m = std::max(b.X, b.Z);
        const float footprint = std::max({b.X, b.Z, -all.lo.X, -all.lo.Z});
        switch (model.role) {
        case Role::Wall:
        case Role::Door:
        case Role::OpenDoor:
        case Role::Lift:
        case Role::OpenLift:
            // One cell along X, centred, standing on the floor, about 10 high, thin.
            EXPECT_NEAR(b.X, 5, 0.02f);
            EXPECT_NEAR(all.lo.X, -5, 0.02f);
            EXPECT_NEAR(b.Y, 10, 0.5f);
            EXPECT_LE(b.Z, 1.0f);
            EXPECT_GE(all.lo.Z, -1.0f);
            break;
        case Role::Floor:
            EXPECT_NEAR(b.X, 5, 0.02f);
            EXPECT_NEAR(b.Z, 5, 0.02f);
            EXPECT_NEAR(all.lo.X, -5, 0.02f);
            EXPECT_NEAR(all.lo.Z, -5, 0.02f);
            EXPECT_NEAR(b.Y, 0, 0.05f); // walked on at y = 0, below the stains and shadows
            break;
        case Role::HighRoof:
        case Role::LowRoof:
            EXPECT_NEAR(b.X, 5, 0.02f);
            EXPECT_NEAR(b.Z, 5, 0.02f);
            if (model.role == Role::HighRoof)
                EXPECT_GE(all.lo.Y, 59.0f); // roofs stand 60 up
            else
                EXPECT_LE(b.Y, 1.0f); // drawn 60 up by the game
            break;
        case Role::Lamp: // a lantern with its glow at 9.5, under the top of the walls' height
            EXPECT_TRUE(any_vertex(mesh, [](TVector3 v) {
                return std::fabs(v.Y - 9.5f) < 0.5f && std::fabs(v.X) < 0.6f;
            }));
            EXPECT_LT(b.Y, 12.0f);
            break;
        case Role::Rail:
            // The outline is 3 x the box: it must close the whole 10-unit edge,
            // and the lamps at +-2 along it hang on the rail.
            EXPECT_GE(3 * b.Z, 10.0f);
            EXPECT_LE(b.X, 0.5f);
            EXPECT_GE(b.Z, 2.0f);
            break;
        case Role::Teleport:
            EXPECT_NEAR(m, 3.2f, 0.3f); // the game's rings have radius 3
            break;
        case Role::Generator:
            // Switched off from within 4 units, past a box outline of 1.1 x its box.
            EXPECT_LT(0.55f * m + 2, 4.0f);
            EXPECT_NEAR(b.Y, 6, 0.5f);
            break;
        case Role::Pickup:
            EXPECT_LE(footprint, 0.8f);
            EXPECT_LE(b.Y - all.lo.Y, 1.6f);
            break;
        case Role::Shot:
            EXPECT_LE(footprint, 0.5f);
            EXPECT_NEAR((b.Y + all.lo.Y) / 2, 4, 0.3f); // shots fly at height 4
            break;
        case Role::Marker:
        case Role::Debris:
        case Role::Prop:
            EXPECT_GT(b.X, 0);
            EXPECT_GT(b.Y, 0);
            EXPECT_GT(b.Z, 0);
            EXPECT_GE(all.lo.Y, -0.01f);
            EXPECT_LE(footprint, 6.0f);
            break;
        }
        if (model.role == Role::OpenDoor || model.role == Role::Door) {
            // The outline runs across the opening to +-0.6 M; the player (radius 2) passes it.
            EXPECT_GT(0.6f * m, 2.5f);
            const bool blocked = any_face(mesh, [&](TVector3 v) {
                return std::fabs(v.X) < 0.6f * m - 0.1f && v.Y > 0.1f && v.Y < 7.5f;
            });
            EXPECT_EQ(blocked, model.role == Role::Door);
        }
        if (model.role == Role::OpenLift) {
            EXPECT_FALSE(any_face(mesh, [](TVector3 v) {
                return std::fabs(v.X) < 4.4f && v.Y > 0.5f && v.Y < 9.0f;
            }));
        }
        SMesh_Free(&mesh);
    }
}

TEST_F(Models, PropsGetTheBoxOutlineAndEveryModelItsSkin) {
    const char* const roles[] = {"door", "wall", "floor", "enemy", "fireball", "pow", "a_", "jinn"};
    for (const StaticModel& model : generated::kStaticModels) {
        const std::string name = model.name;
        if (model.role == Role::Prop) {
            for (const char* prefix : roles) EXPECT_NE(name.rfind(prefix, 0), 0u) << name;
        }
        if (std::count(std::begin(kArtSkins), std::end(kArtSkins), name)) continue;
        EXPECT_TRUE(fs::exists("data/tex/" + name + ".jpg") ||
                    fs::exists("data/tex/" + name + ".tga"))
            << name;
    }
    for (const generated::Figure& figure : generated::kFigures) {
        const std::string skin = generated::skinOf(figure.lower);
        EXPECT_TRUE(fs::exists("data/tex/" + skin + ".jpg")) << skin;
    }
}

TEST_F(Models, FiguresShareFrameCountsAndStandOnTheFloor) {
    for (const generated::Figure& h : generated::kFigures) {
        SCOPED_TRACE(h.lower);
        TFFAnimMesh *lower = nullptr, *upper = nullptr;
        FFAMesh_LoadFromFile((std::string("data/fam/") + h.lower + ".fam").c_str(), &lower);
        FFAMesh_LoadFromFile((std::string("data/fam/") + h.upper + ".fam").c_str(), &upper);
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        ASSERT_GT(lower->VertexCount, 0);
        ASSERT_GT(upper->VertexCount, 0);
        // One frame number drives both halves.
        EXPECT_EQ(lower->FrameCount, upper->FrameCount);
        EXPECT_GE(lower->FrameCount, 8);
        Box frame0, up, everyLower;
        for (int32_t v = 0; v < lower->VertexCount; ++v) frame0.add(lower->Vertices[0][v]);
        for (int f = 0; f < lower->FrameCount; ++f)
            for (int32_t v = 0; v < lower->VertexCount; ++v) everyLower.add(lower->Vertices[f][v]);
        for (int32_t v = 0; v < upper->VertexCount; ++v) up.add(upper->Vertices[0][v]);
        EXPECT_NEAR(frame0.lo.Y, 0, 0.15f); // on the floor
        EXPECT_GE(everyLower.lo.Y, -0.15f); // and never through it
        // Facing +X: more of the figure (its gun or claws) ahead than behind.
        EXPECT_GT(up.hi.X, -up.lo.X);
        if (std::string(h.lower) == "jinn.attack") {
            EXPECT_GE(up.hi.Y, 6.0f);
            EXPECT_LE(up.hi.Y, 7.0f);
            // The muzzle is the frontmost point, near height 4.
            TVector3 front = upper->Vertices[0][0];
            for (int32_t v = 0; v < upper->VertexCount; ++v)
                if (upper->Vertices[0][v].X > front.X) front = upper->Vertices[0][v];
            EXPECT_NEAR(front.Y, 4, 0.5f);
        }
        if (std::string(h.lower) == "enemy6.walk")
            EXPECT_GE(up.hi.Y, 10.0f); // the boss towers
        else
            EXPECT_LE(up.hi.Y, 7.5f);
        FFAMesh_Free(&lower);
        FFAMesh_Free(&upper);
    }
}

} // namespace
