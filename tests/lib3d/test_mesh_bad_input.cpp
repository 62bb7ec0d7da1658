// Broken mesh files: truncated at every byte, counts far beyond the file, random
// bytes, faces naming missing vertices, and the broken files kept as fixtures.
// Every case loads, stays within what its bytes could describe, and draws.
#include "mesh_checks.h"
#include "mesh_fixtures.h"

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace meshtest;

namespace {

// Within the bounds of its bytes, every promised entry readable, and drawable by
// every call.
void expect_sound(const TStaticMesh* m, size_t bytes) {
    // The null check comes first because the lines below dereference the mesh. A broken file is
    // expected to give a mesh with smaller counts, not a null pointer.
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(meshcheck::broken_bound(*m, bytes), nullptr);
    // TexCoords has to exist even when TexCoordCount is 0, so a face whose texture indices are all
    // 0 has an entry to read.
    ASSERT_NE(m->TexCoords, nullptr);
    meshcheck::Sum sum;
    // Touches every entry the counts promise, so a count larger than its allocation shows up here
    // and not in some later draw.
    meshcheck::read_every_entry(*m, sum);
    SMesh_Draw(m);
    // GroupCount is one past the last group index, so this passes an out-of-range group on
    // purpose; with no groups it asks for group 0.
    SMesh_DrawGroup(m, m->GroupCount);
    TFrustum all;
    // A zero normal with a constant of 1 gives the same value for every point, so the planes
    // cannot separate one part of the mesh from another.
    for (TPlane& p : all.Planes) p = {0, 0, 0, 1};
    SMesh_DrawFrustum(m, &all);
    TVector3 box;
    SMesh_GetBox(&box, m);
}

void expect_sound(const TFFAnimMesh* m, size_t bytes) {
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(meshcheck::broken_bound(*m, bytes), nullptr);
    ASSERT_NE(m->TexCoords, nullptr);
    meshcheck::Sum sum;
    meshcheck::read_every_entry(*m, sum);
    // FrameCount is one past the last frame, and for a mesh without frames it is frame 0 of
    // nothing. Both must be accepted.
    FFAMesh_Draw(m, m->FrameCount);
    FFAMesh_DrawSmooth(m, m->FrameCount, 0.5f);
    // Group -1 and frame -1 try the lower end of the range, where the two calls above try the
    // upper end.
    FFAMesh_DrawGroupSmooth(m, -1, -1, 0.5f);
    TVector3 box;
    FFAMesh_GetBox(&box, m);
}

// Gives each case a temporary folder and a load, check, release cycle. The calls may be nested: a
// check can load a second mesh while the first is still alive, which the byte-by-byte tests use to
// compare a cut file with the full one.
struct BadInput : GLFixture {
    TempDir dir;

    // Loads the file, hands the mesh to check and frees it.
    template <class Mesh> void with_file(const std::string& path, auto&& check) {
        Mesh* m = nullptr;
        MeshCalls<Mesh>::load(path.c_str(), &m);
        check(m);
        // A failed ASSERT inside check returns from that lambda alone, so control still comes back
        // here and the mesh is released.
        MeshCalls<Mesh>::release(&m);
    }
    template <class Mesh> void with_image(const std::string& image, auto&& check) {
        // Every image goes to the same file name. A nested case therefore overwrites the file of
        // the outer mesh, which works because the outer load has already finished.
        dir.write("input.bin", image);
        with_file<Mesh>((dir.path() / "input.bin").string(), check);
    }
    void static_case(const std::string& image, auto&& check) {
        with_image<TStaticMesh>(image, check);
    }
    void anim_case(const std::string& image, auto&& check) {
        with_image<TFFAnimMesh>(image, check);
    }
};

// The small valid mesh that the tests cut and patch: 6 vertices, 3 texture coordinates, and groups
// of 2 and 1 faces. The byte offsets written out in the tests depend on these counts, so changing
// them means recomputing those offsets.
SmSpec sample_mesh() {
    SmSpec s;
    s.flags = MESH_TEXCOORDS;
    s.offset[0] = -1.0f;
    s.scale[0] = s.scale[1] = s.scale[2] = 1000.0f;
    s.tex_scale[0] = s.tex_scale[1] = 255.0f;
    // The stored Y values run 1000, 1007, up to 1035. They are distinct and non-zero, so a vertex
    // that was shifted or left unread cannot pass for the right one.
    for (uint16_t i = 0; i < 6; ++i)
        s.positions.push_back({uint16_t(300 * i), uint16_t(1000 + 7 * i), uint16_t(i)});
    s.tex_coords = {{0, 0}, {255, 0}, {128, 255}};
    s.groups = {{{0, 1, 2, 0, 1, 2}, {2, 3, 4, 2, 1, 0}}, {{4, 5, 0, 1, 1, 1}}};
    return s;
}

// Repeats the sample's 6 vertices for 3 frames, frame after frame, raising the stored Y by 10 each
// time. That gives 18 positions, and each frame has its own scale.
FamSpec sample_anim() {
    FamSpec s;
    s.mesh = sample_mesh();
    std::vector<std::vector<uint16_t>> frames;
    for (int f = 0; f < 3; ++f)
        for (auto p : s.mesh.positions) frames.push_back({p[0], uint16_t(p[1] + 10 * f), p[2]});
    // Assigned after the loop, because the loop still reads the single-frame positions.
    s.mesh.positions = frames;
    s.frame_scales = {{1000, 1000, 1000}, {900, 1000, 800}, {1000, 500, 1000}};
    return s;
}

bool is_zero(const TFace& f) {
    return !f.V1 && !f.V2 && !f.V3 && !f.T1 && !f.T2 && !f.T3;
}
bool same(const TFace& a, const TFace& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Faces whose bytes the prefix holds must equal the full file's; the others are zero.
void expect_faces_kept(const TGroup* got, int32_t got_groups, const TGroup* full, size_t faces_at,
                       size_t prefix) {
    // Counts faces in file order across all groups, since the file stores the groups' faces back
    // to back.
    size_t k = 0;
    for (int32_t g = 0; g < got_groups; ++g) {
        ASSERT_LE(got[g].Count, full[g].Count);
        for (int32_t i = 0; i < got[g].Count; ++i, ++k) {
            // A face is six 16-bit indices, 12 bytes. With faces_at 115 and a prefix of 130, face
            // 0 ends at 127 and must match, face 2 starts at 139 and must be zero, and face 1
            // straddles the cut, so neither branch judges it.
            const size_t end = faces_at + 12 * (k + 1);
            if (end <= prefix) {
                EXPECT_TRUE(same(got[g].Faces[i], full[g].Faces[i])) << "face " << k;
            } else if (end - 12 >= prefix) {
                EXPECT_TRUE(is_zero(got[g].Faces[i])) << "face " << k;
            }
        }
        // Steps over faces the shortened group did not keep, so that k again matches the file
        // position of the next group's first face.
        k += static_cast<size_t>(full[g].Count - got[g].Count);
    }
}

TEST_F(BadInput, StaticFileCutAtEveryByte) {
    const std::string image = sm_image(sample_mesh());
    // The face counts start at byte 57, two of 4 bytes each, followed by the vertex and texture
    // coordinate counts. Vertices then start at 73, at 6 bytes each, and after 3 two-byte texture
    // coordinates the faces start at 115.
    const size_t vertices_at = 57 + 2 * 4 + 8, faces_at = vertices_at + 6 * 6 + 3 * 2;
    static_case(image, [&](TStaticMesh* full) {
        // Runs from the empty file up to and including the whole image, so the last round compares
        // the full mesh with an uncut copy.
        for (size_t cut = 0; cut <= image.size(); ++cut) {
            SCOPED_TRACE(cut);
            static_case(image.substr(0, cut), [&](TStaticMesh* m) {
                expect_sound(m, cut);
                ASSERT_LE(m->VertexCount, full->VertexCount);
                for (int32_t v = 0; v < m->VertexCount; ++v) {
                    // A vertex is compared once all its 6 bytes are inside the cut; vertex 0 needs
                    // a cut of at least 79.
                    if (vertices_at + 6 * (v + 1) <= cut) {
                        EXPECT_EQ(m->Vertices[v].Y, full->Vertices[v].Y) << v;
                    }
                }
                // Faces are compared when every group survived. With fewer groups the layout was
                // cut before the face data, and expect_sound covers the case.
                if (m->GroupCount == full->GroupCount)
                    expect_faces_kept(m->Groups, m->GroupCount, full->Groups, faces_at, cut);
            });
        }
    });
}

TEST_F(BadInput, AnimatedFileCutAtEveryByte) {
    const std::string image = fam_image(sample_anim());
    // The 3 frame scales take 36 bytes after the 52-byte start, which puts the vertices at 112.
    // Three frames of 6 vertices and the texture coordinates then put the faces at 226.
    const size_t vertices_at = 52 + 3 * 12 + 8 + 2 * 4 + 8;
    const size_t faces_at = vertices_at + 3 * 6 * 6 + 3 * 2;
    anim_case(image, [&](TFFAnimMesh* full) {
        for (size_t cut = 0; cut <= image.size(); ++cut) {
            SCOPED_TRACE(cut);
            anim_case(image.substr(0, cut), [&](TFFAnimMesh* m) {
                expect_sound(m, cut);
                ASSERT_LE(m->FrameCount, full->FrameCount);
                ASSERT_LE(m->VertexCount, full->VertexCount);
                for (int32_t f = 0; f < m->FrameCount; ++f) {
                    for (int32_t v = 0; v < m->VertexCount; ++v) {
                        // The stride is the 6 vertices per frame written in the file, not
                        // m->VertexCount, which may have shrunk. Vertex 2 of frame 1 is entry 8
                        // and ends at byte 166.
                        if (vertices_at + 6 * (f * 6 + v + 1) <= cut) {
                            EXPECT_EQ(m->Vertices[f][v].Y, full->Vertices[f][v].Y);
                        }
                    }
                }
                if (m->GroupCount == full->GroupCount)
                    expect_faces_kept(m->Groups, m->GroupCount, full->Groups, faces_at, cut);
            });
        }
    });
}

void patch_i32(std::string& image, size_t at, int32_t value) {
    // Writes the value in the machine's own byte order; all 4 bytes from at must lie inside the
    // image.
    std::memcpy(&image[at], &value, 4);
}

TEST_F(BadInput, CountsBeyondTheFileAreBoundedByIt) {
    // Each case overwrites one 32-bit count in an otherwise valid file. The offsets follow from
    // the sample meshes' layout.
    struct Case {
        const char* name;
        bool anim;
        size_t at;
        int32_t value;
        int32_t flags = MESH_TEXCOORDS;
    } cases[] = {
        {"sm GroupCount", false, 53, INT_MAX},
        {"sm GroupCount negative", false, 53, -1},
        {"sm face count", false, 57, INT_MAX},
        {"sm face count negative", false, 57, INT_MIN},
        {"sm VertexCount", false, 65, INT_MAX},
        {"sm VertexCount negative", false, 65, -7},
        {"sm TexCoordCount", false, 69, INT_MAX},
        {"sm TexCoordCount without the flag", false, 69, INT_MAX, 0},
        {"fam FrameCount", true, 32, INT_MAX},
        {"fam FrameCount negative", true, 32, -3},
        {"fam GroupCount", true, 36, INT_MAX},
        {"fam face count", true, 52 + 36 + 8, INT_MAX},
        {"fam VertexCount", true, 52 + 36 + 8 + 8, INT_MAX},
        {"fam TexCoordCount", true, 52 + 36 + 8 + 12, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamSpec spec = sample_anim();
        spec.mesh.flags = c.flags;
        std::string image = c.anim ? fam_image(spec) : sm_image(sample_mesh());
        // The static image is built with its texture coordinates and then loses just the flag, in
        // the word after the 17-byte magic. The coordinate bytes stay in the file.
        if (!c.anim && !(c.flags & MESH_TEXCOORDS)) patch_i32(image, 17, c.flags);
        patch_i32(image, c.at, c.value);
        if (c.anim) {
            anim_case(image, [&](TFFAnimMesh* m) {
                expect_sound(m, image.size());
                // The one negative animated case is FrameCount, so that is the field to compare.
                if (c.value < 0) {
                    EXPECT_EQ(m->FrameCount, 0);
                }
            });
        } else {
            static_case(image, [&](TStaticMesh* m) {
                expect_sound(m, image.size());
                if (c.value < 0) {
                    // Offset 53 is GroupCount and 65 is VertexCount. A negative face count has no
                    // field on the mesh itself, so it compares 0 with 0 and relies on
                    // expect_sound.
                    EXPECT_EQ(c.at == 53 ? m->GroupCount : c.at == 65 ? m->VertexCount : 0, 0);
                }
            });
        }
    }
}

// Without flag bit 0 the file stores no texture coordinates: the count is not
// bounded by the bytes left but stands, every entry (0, 0), up to what a face's
// 16-bit index can name; the faces still follow the positions.
TEST_F(BadInput, TexCoordCountWithoutTheFlagStandsUpToSixteenBitIndices) {
    struct Case {
        // A 16-bit index reaches 65535, which makes 65536 entries the most a face can name: 65536
        // is kept whole and 65537 loses one.
        int32_t promised, kept;
    } cases[] = {{1000, 1000}, {65535, 65535}, {65536, 65536}, {65537, 65536}, {INT_MAX, 65536}};
    for (const bool anim : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(anim ? "fam " : "sm ") + std::to_string(c.promised));
            FamSpec spec = sample_anim();
            spec.mesh.flags = 0;
            spec.mesh.tex_coord_count = c.promised;
            SmSpec flat = sample_mesh();
            flat.flags = 0;
            flat.tex_coord_count = c.promised;
            const std::string image = anim ? fam_image(spec) : sm_image(flat);
            ASSERT_LT(image.size(), 400u) << "far fewer bytes than coordinates";
            auto check = [&](const auto* m) {
                expect_sound(m, image.size());
                ASSERT_EQ(m->TexCoordCount, c.kept);
                for (int32_t t = 0; t < std::max(c.kept, 1); ++t)
                    ASSERT_TRUE(m->TexCoords[t].U == 0.0f && m->TexCoords[t].V == 0.0f) << t;
                ASSERT_EQ(m->GroupCount, 2);
                ASSERT_EQ(m->Groups[1].Count, 1);
                // This is the last face in the file. It reads back correctly only if the loader
                // skipped no bytes for the promised coordinates.
                const TFace& f = m->Groups[1].Faces[0];
                EXPECT_EQ((std::vector<int>{f.V1, f.V2, f.V3, f.T1, f.T2, f.T3}),
                          (std::vector<int>{4, 5, 0, 1, 1, 1}));
            };
            if (anim)
                anim_case(image, [&](TFFAnimMesh* m) { check(m); });
            else
                static_case(image, [&](TStaticMesh* m) { check(m); });
        }
    }
}

TEST_F(BadInput, RandomBytesBehindTheMagic) {
    // The fixed seed yields the same bytes on each run, so a failing round can be repeated by its
    // number.
    std::mt19937 rng(99);
    for (int round = 0; round < 300; ++round) {
        const bool anim = round % 2;
        std::string image = anim ? "NAVRO_FRAME_BY_FRAME_ANIMTED" : "NAVRO_STATIC_MESH";
        // From 0 to 399 bytes follow the magic, so some files end inside the header and others
        // reach the vertex and face data.
        const size_t extra = rng() % 400;
        for (size_t i = 0; i < extra; ++i) {
            // Mostly small numbers, so that counts are often plausible.
            image.push_back(char(rng() % 4 == 0 ? rng() : rng() % 6));
        }
        SCOPED_TRACE(round);
        if (anim) {
            anim_case(image, [&](TFFAnimMesh* m) { expect_sound(m, image.size()); });
        } else {
            static_case(image, [&](TStaticMesh* m) { expect_sound(m, image.size()); });
        }
    }
}

TEST_F(BadInput, FacesNamingMissingVerticesAreDropped) {
    SmSpec s;
    centre_offsets(s);
    s.flags = MESH_TEXCOORDS;
    s.tex_scale[0] = s.tex_scale[1] = 4.0f;
    s.tex_coords = {{3, 0}}; // u = 0.75
    s.positions = {{q(-0.9f), q(-0.9f), 0}, {q(-0.1f), q(-0.9f), 0}, {q(-0.5f), q(0.9f), 0},
                   {q(0.1f), q(-0.9f), 0},  {q(0.9f), q(-0.9f), 0},  {q(0.5f), q(0.9f), 0}};
    // Right face names vertex 6 of 6; left face names texture coordinate 40 of 1.
    s.groups = {{{0, 1, 2, 40, 40, 40}, {3, 4, 6}, {5, 3, 65535}}};
    static_case(sm_image(s), [&](TStaticMesh* m) {
        // A 2 x 1 texture: red at u < 0.5, green above.
        const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
        glBindTexture(GL_TEXTURE_2D, texture_from(texels, 2, 1)->ID);
        glEnable(GL_TEXTURE_2D);
        SMesh_Draw(m);
        glDisable(GL_TEXTURE_2D);
        auto px = pixels();
        // The left face stays although its texture index is out of range. Red proves it got (0,
        // 0): falling back to stored coordinate 0, with u = 0.75, would have drawn green.
        const Rgba& left = at(px, -0.5f, -0.3f);
        EXPECT_GT(left.r, 200); // texture coordinate (0, 0): red
        EXPECT_LT(left.g, 50);
        EXPECT_GT(lit_count(px), 0);
        // This point lies inside the triangle of vertices 3, 4 and 5, so it would light up if
        // index 6 were clamped to 5 instead of the face being dropped.
        EXPECT_FALSE(lit(px, 0.5f, -0.3f));
        EXPECT_EQ(at(px, 0.5f, -0.3f).g, 0);
        // Nor do the dropped faces reach the normals of the vertices they name.
        for (int v = 3; v < 6; ++v) EXPECT_EQ(m->Normals[v].Z, 0.0f) << v;
        // Vertices 0, 1, 2 run counter-clockwise in the XY plane, so the face that was kept gives
        // +Z.
        EXPECT_EQ(m->Normals[0].Z, 1.0f);
    });
}

TEST_F(BadInput, FixtureFilesLoadAsEitherFormat) {
    const std::filesystem::path folder = std::filesystem::path(NV_FIXTURES) / "lib3d" / "meshes";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const size_t bytes = entry.file_size();
        // Every fixture goes through both loaders, so each loader also meets files meant for the
        // other format.
        with_file<TStaticMesh>(entry.path(), [&](TStaticMesh* m) { expect_sound(m, bytes); });
        with_file<TFFAnimMesh>(entry.path(), [&](TFFAnimMesh* m) { expect_sound(m, bytes); });
        ++files;
    }
    // Without this, an empty folder would pass with nothing tested.
    EXPECT_GT(files, 0);
}

} // namespace
