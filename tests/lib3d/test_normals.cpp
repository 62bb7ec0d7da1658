// Vertex normals of both formats against a direct vertices x faces reference,
// bit for bit, on random meshes; and the directions of a few known shapes.
#include "mesh_fixtures.h"

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace meshtest;

namespace {

// The rule as stated: for each vertex walk all faces in order, add the face vector
// (a - c) x (c - b) of each face that uses it (once per face) and count them; the
// normal is the sum divided by minus the count, normalised. Faces naming a vertex
// past the positions are not part of the mesh.
std::vector<TVector3> reference_normals(const TVector3* p, int32_t vertices, const TGroup* groups,
                                        int32_t group_count) {
    std::vector<TVector3> out(static_cast<size_t>(vertices));
    for (int32_t i = 0; i < vertices; ++i) {
        TVector3 sum = {0, 0, 0};
        int32_t count = 0;
        // Faces are added in stored order, group by group. Float sums depend on their order, so a
        // loader that adds the same faces in another order can differ in the last bit.
        for (int32_t g = 0; g < group_count; ++g) {
            for (int32_t k = 0; k < groups[g].Count; ++k) {
                const TFace& f = groups[g].Faces[k];
                // The bounds check comes before p is indexed. One index too large drops the whole
                // face, for its other two vertices as well, and the face is not counted.
                if (f.V1 >= vertices || f.V2 >= vertices || f.V3 >= vertices) continue;
                if (f.V1 != i && f.V2 != i && f.V3 != i) continue;
                const TVector3 a = p[f.V1], b = p[f.V2], c = p[f.V3];
                const float ax = a.X - c.X, ay = a.Y - c.Y, az = a.Z - c.Z;
                const float bx = c.X - b.X, by = c.Y - b.Y, bz = c.Z - b.Z;
                // For the triangle (0, 0, 0), (1, 0, 0), (0, 1, 0), a - c is (0, -1, 0) and c - b
                // is (-1, 1, 0), so the product is (0, 0, -1). Dividing by minus the count turns
                // it to +Z, the side from which the corners run counter-clockwise.
                sum.X += ay * bz - az * by;
                sum.Y += az * bx - ax * bz;
                sum.Z += ax * by - ay * bx;
                ++count;
            }
        }
        // A vertex without faces has count 0; the sum, still zero, goes on undivided, which avoids
        // 0 / 0.
        out[i] = Vector_Normalize(count ? Vector_DivV(sum, static_cast<float>(-count)) : sum);
    }
    return out;
}

void expect_bitwise_equal(const TVector3* got, const std::vector<TVector3>& want) {
    for (size_t i = 0; i < want.size(); ++i) {
        // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while two NaNs
        // with the same bits count as equal. got must hold at least want.size() entries.
        ASSERT_EQ(std::memcmp(&got[i], &want[i], sizeof(TVector3)), 0)
            << "vertex " << i << ": (" << got[i].X << ", " << got[i].Y << ", " << got[i].Z
            << ") instead of (" << want[i].X << ", " << want[i].Y << ", " << want[i].Z << ")";
    }
}

// Random positions and faces over a few vertices, so corners repeat within faces
// and vertices are shared by many faces; some vertices stay unused.
SmSpec random_mesh(std::mt19937& rng, int vertices, int faces, int frames) {
    SmSpec s;
    std::uniform_real_distribution<float> unit(-3.0f, 3.0f);
    std::uniform_real_distribution<float> scale(0.5f, 300.0f);
    for (float& o : s.offset) o = unit(rng);
    for (float& c : s.scale) c = scale(rng);
    std::uniform_int_distribution<int> pos(0, 65535);
    // The positions of all frames go into one list, while the faces below index a single frame's
    // vertices.
    for (int i = 0; i < vertices * frames; ++i)
        s.positions.push_back({uint16_t(pos(rng)), uint16_t(pos(rng)), uint16_t(pos(rng))});
    // The upper bound is inclusive, so with more than two vertices the last one, index vertices -
    // 1, is in no face and tests the count of 0.
    std::uniform_int_distribution<int> used(0, vertices > 2 ? vertices - 2 : 0);
    std::uniform_int_distribution<int> groups(1, 4);
    s.groups.resize(static_cast<size_t>(groups(rng)));
    for (int i = 0; i < faces; ++i) {
        uint16_t a = uint16_t(used(rng)), b = uint16_t(used(rng)), c = uint16_t(used(rng));
        // Face 0 meets both conditions and so names one vertex three times. In the mesh of 3
        // vertices and 1 face it is the sole face, so that mesh has no area at all.
        if (i % 7 == 0) b = a; // a vertex named twice
        if (i % 11 == 0) c = b;
        s.groups[rng() % s.groups.size()].push_back({a, b, c});
    }
    return s;
}

struct Normals : GLFixture {
    TempDir dir;
};

TEST_F(Normals, StaticMeshMatchesTheDirectRuleBitForBit) {
    // A fixed seed, so that a failing mesh comes back on the next run.
    std::mt19937 rng(20240611);
    const int shapes[][2] = {{3, 1}, {5, 40}, {12, 200}, {40, 150}, {300, 2000}, {1000, 900}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape[0] << " vertices, " << shape[1] << " faces");
        dir.write("random.sm", sm_image(random_mesh(rng, shape[0], shape[1], 1)));
        const std::string path = (dir.path() / "random.sm").string();
        TStaticMesh* m = nullptr;
        SMesh_LoadFromFile(path.c_str(), &m);
        ASSERT_EQ(m->VertexCount, shape[0]);
        // The reference starts from the vertices the loader produced, so this compares the normals
        // alone and not the decoding of positions.
        expect_bitwise_equal(
            m->Normals, reference_normals(m->Vertices, m->VertexCount, m->Groups, m->GroupCount));
        SMesh_Free(&m);
    }
}

TEST_F(Normals, EveryAnimationFrameMatchesTheDirectRuleBitForBit) {
    std::mt19937 rng(77);
    for (int round = 0; round < 4; ++round) {
        FamSpec s;
        s.mesh = random_mesh(rng, 30 + 50 * round, 60 + 100 * round, 3);
        // The frame scales are (1, 50, 0.25), (2, 50, 0.5) and (3, 50, 0.75), so the frames differ
        // in shape and normals taken from the wrong frame would show.
        for (int f = 0; f < 3; ++f) s.frame_scales.push_back({1.0f + f, 50.0f, 0.25f * (f + 1)});
        dir.write("random.fam", fam_image(s));
        const std::string path = (dir.path() / "random.fam").string();
        TFFAnimMesh* m = nullptr;
        FFAMesh_LoadFromFile(path.c_str(), &m);
        ASSERT_EQ(m->FrameCount, 3);
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(f);
            expect_bitwise_equal(m->Normals[f], reference_normals(m->Vertices[f], m->VertexCount,
                                                                  m->Groups, m->GroupCount));
        }
        FFAMesh_Free(&m);
    }
}

TEST_F(Normals, KnownShapes) {
    // The expected directions are written out, so an error shared by the loader and
    // reference_normals would still show here.
    struct Case {
        const char* name;
        std::vector<std::vector<uint16_t>> positions; // offset -1: 0 is -1, 1 is 0, 2 is 1
        std::vector<std::vector<uint16_t>> faces;
        std::vector<TVector3> normals;
    } cases[] = {
        {"counter-clockwise triangle faces the viewer",
         {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}},
         {{0, 1, 2}},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"clockwise faces away",
         {{1, 1, 1}, {1, 2, 1}, {2, 1, 1}},
         {{0, 1, 2}},
         {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}}},
        {"a vertex no face uses is zero",
         {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 2}},
         {{0, 1, 2}},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}}},
        {"opposite faces cancel to zero",
         {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}},
         {{0, 1, 2}, {0, 2, 1}},
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
        {"a face past the vertices is left out",
         {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}},
         {{0, 1, 2}, {0, 2, 9}},
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}}},
        {"a face in the floor points up",
         {{1, 1, 1}, {1, 1, 0}, {2, 1, 1}},
         {{0, 2, 1}},
         {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmSpec s;
        s.offset[0] = s.offset[1] = s.offset[2] = -1.0f;
        s.positions = c.positions;
        s.groups = {c.faces};
        dir.write("known.sm", sm_image(s));
        const std::string path = (dir.path() / "known.sm").string();
        TStaticMesh* m = nullptr;
        SMesh_LoadFromFile(path.c_str(), &m);
        ASSERT_EQ(m->VertexCount, static_cast<int32_t>(c.normals.size()));
        for (size_t v = 0; v < c.normals.size(); ++v) {
            // Unlike the byte comparison above, this accepts -0.0 for 0.0 and a few units of
            // rounding in the last place.
            EXPECT_FLOAT_EQ(m->Normals[v].X, c.normals[v].X) << v;
            EXPECT_FLOAT_EQ(m->Normals[v].Y, c.normals[v].Y) << v;
            EXPECT_FLOAT_EQ(m->Normals[v].Z, c.normals[v].Z) << v;
        }
        SMesh_Free(&m);
    }
}

} // namespace
