// Frame-animated meshes: the ".fam" byte layout, frame and group clamping,
// blending, texture coordinates only when stored, and the box over all frames.
#include "mesh_fixtures.h"

#include <cmath>
#include <string>
#include <vector>

using namespace meshtest;

namespace {

using AnimMesh = MeshFixture<TFFAnimMesh>;

// A small triangle that walks right: in frame f its centre is at x = -0.75 + 0.5 f.
FamSpec walker(int frames) {
    // Builds one triangle of 3 vertices per frame, with centres at -0.75, -0.25, 0.25 and 0.75 for
    // four frames. With 0 frames the file still has a group with one face, but no vertices behind
    // it.
    FamSpec s;
    centre_offsets(s.mesh);
    for (int f = 0; f < frames; ++f) {
        const float x = -0.75f + 0.5f * f;
        s.mesh.positions.push_back({q(x - 0.1f), q(-0.1f), 0});
        s.mesh.positions.push_back({q(x + 0.1f), q(-0.1f), 0});
        s.mesh.positions.push_back({q(x), q(0.15f), 0});
        // One scale is needed per frame, so this list grows together with the positions.
        s.frame_scales.push_back({100.0f, 100.0f, 100.0f});
    }
    s.mesh.groups = {{{0, 1, 2}}};
    return s;
}

TEST_F(AnimMesh, ByteLayoutWithPerFrameScales) {
    struct Case {
        const char* name;
        int32_t flags;
        // Each position has three components: 3 x 4 x 3 = 36 bytes at 8 bits, and twice that at
        // 16.
        size_t position_bytes; // 3 frames of 4 vertices
    } cases[] = {{"8-bit", MESH_BYTE_VERTICES, 36},
                 {"16-bit", 0, 72},
                 {"16-bit with texture coordinates", MESH_TEXCOORDS, 72}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FamSpec s;
        s.mesh.flags = c.flags;
        s.mesh.offset[0] = 1.0f, s.mesh.offset[1] = -2.0f, s.mesh.offset[2] = 0.5f;
        s.frame_scales = {{1, 2, 4}, {10, 20, 40}, {0.5f, 0.25f, 8}};
        // The largest stored value is 202, so the same positions fit both the 8-bit and the 16-bit
        // encoding.
        for (int f = 0; f < 3; ++f)
            for (int v = 0; v < 4; ++v)
                s.mesh.positions.push_back(
                    {uint16_t(10 * f + v), uint16_t(100 + v), uint16_t(200 + f)});
        s.mesh.tex_scale[0] = 8.0f, s.mesh.tex_scale[1] = 16.0f;
        s.mesh.tex_coords = {{8, 4}, {2, 32}};
        s.mesh.groups = {{{0, 1, 2, 0, 1, 0}, {3, 2, 1, 1, 1, 0}}};
        const std::string image = fam_image(s);
        const bool stored_tex = c.flags & MESH_TEXCOORDS;
        // The parts other than positions and texture coordinates add up to 132 bytes, so the three
        // files have 168, 204 and 208.
        ASSERT_EQ(image.size(),
                  52 + 3 * 12 + 8 + 4 + 8 + c.position_bytes + (stored_tex ? 4 : 0) + 2 * 12);

        TFFAnimMesh* m = load(image);
        ASSERT_NE(m, nullptr);
        ASSERT_EQ(m->FrameCount, 3);
        ASSERT_EQ(m->VertexCount, 4);
        EXPECT_EQ(m->Flags, c.flags);
        for (int f = 0; f < 3; ++f) {
            for (int v = 0; v < 4; ++v) {
                const auto& p = s.mesh.positions[4 * f + v];
                const auto& sc = s.frame_scales[f];
                // A coordinate is the stored value divided by its frame's scale, plus the shared
                // offset: X of vertex 2 in frame 1 is 12 / 10 + 1 = 2.2. The comparison is exact,
                // so a loader that multiplied by a reciprocal could differ in the last bit.
                EXPECT_EQ(m->Vertices[f][v].X, p[0] / sc[0] + 1.0f);
                EXPECT_EQ(m->Vertices[f][v].Y, p[1] / sc[1] + -2.0f);
                EXPECT_EQ(m->Vertices[f][v].Z, p[2] / sc[2] + 0.5f);
            }
        }
        // The count is 2 in all three cases; without the flag the entries exist but are (0, 0).
        ASSERT_EQ(m->TexCoordCount, 2);
        EXPECT_EQ(m->TexCoords[1].U, stored_tex ? 2 / 8.0f : 0.0f);
        EXPECT_EQ(m->TexCoords[1].V, stored_tex ? 32 / 16.0f : 0.0f);
        ASSERT_EQ(m->GroupCount, 1);
        ASSERT_EQ(m->Groups[0].Count, 2);
        const TFace& f = m->Groups[0].Faces[1];
        EXPECT_EQ((std::vector<int>{f.V1, f.V2, f.V3, f.T1, f.T2, f.T3}),
                  (std::vector<int>{3, 2, 1, 1, 1, 0}));
        // Freed through the stored pointer itself, which the call sets to null, so the list keeps
        // no pointer to a freed mesh.
        FFAMesh_Free(&loaded.back());
    }
}

TEST_F(AnimMesh, FramesAreClampedAndBlended) {
    TFFAnimMesh* m = load(fam_image(walker(4)));
    ASSERT_EQ(m->FrameCount, 4);
    // The blend cases follow from the centres. Smooth 3 falls back to the last pair, 0.25 and
    // 0.75, halfway 0.5; frame 1 with T = 2 gives -0.25 + 2 x 0.5 = 0.75. The group calls take the
    // group before the frame.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture and receive the mesh as an
        // argument.
        void (*draw)(TFFAnimMesh*);
        float x; // where the triangle must be
    } cases[] = {
        {"frame 0", [](TFFAnimMesh* m) { FFAMesh_Draw(m, 0); }, -0.75f},
        {"frame 10 of 4 draws frame 3", [](TFFAnimMesh* m) { FFAMesh_Draw(m, 10); }, 0.75f},
        {"negative frame draws frame 0", [](TFFAnimMesh* m) { FFAMesh_Draw(m, -3); }, -0.75f},
        {"group and frame clamped", [](TFFAnimMesh* m) { FFAMesh_DrawGroup(m, 5, 2); }, 0.25f},
        {"smooth 3, 0.5 blends 2 and 3", [](TFFAnimMesh* m) { FFAMesh_DrawSmooth(m, 3, 0.5f); },
         0.5f},
        {"smooth -2 blends 0 and 1", [](TFFAnimMesh* m) { FFAMesh_DrawSmooth(m, -2, 0.5f); },
         -0.5f},
        {"T beyond 1 extrapolates", [](TFFAnimMesh* m) { FFAMesh_DrawSmooth(m, 1, 2.0f); }, 0.75f},
        {"group smooth", [](TFFAnimMesh* m) { FFAMesh_DrawGroupSmooth(m, -1, 0, 0.5f); }, -0.5f},
    };
    // The spots are 0.25 apart and the triangle is 0.2 wide, so it can cover one spot at a time.
    // Testing all seven also proves that nothing is drawn elsewhere.
    const float spots[] = {-0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        c.draw(m);
        auto px = pixels();
        for (float x : spots) EXPECT_EQ(lit(px, x, -0.02f), x == c.x) << "at x = " << x;
    }
}

TEST_F(AnimMesh, SmoothAtTheEndsIsExactlyAFrame) {
    TFFAnimMesh* m = load(fam_image(walker(4)));
    // Clears before drawing, so each picture holds the result of one call and two pictures can be
    // compared pixel by pixel.
    auto picture = [&](auto draw) {
        clear();
        draw();
        return pixels();
    };
    // Stops at frame 2, the start of the last pair. Smooth 3 would be clamped to the pair 2 and 3,
    // and T = 0 would then show frame 2.
    for (int f = 0; f < 3; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(picture([&] { FFAMesh_DrawSmooth(m, f, 0.0f); }),
                  picture([&] { FFAMesh_Draw(m, f); }));
        EXPECT_EQ(picture([&] { FFAMesh_DrawSmooth(m, f, 1.0f); }),
                  picture([&] { FFAMesh_Draw(m, f + 1); }));
    }
    // With one frame the blends draw it; with none nothing is drawn.
    TFFAnimMesh* one = load(fam_image(walker(1)), "one.fam");
    const auto single = picture([&] { FFAMesh_Draw(one, 0); });
    // Makes sure the reference picture is not blank, or the two comparisons below would prove
    // nothing.
    EXPECT_GT(lit_count(single), 0);
    EXPECT_EQ(picture([&] { FFAMesh_DrawSmooth(one, 0, 0.7f); }), single);
    EXPECT_EQ(picture([&] { FFAMesh_DrawGroupSmooth(one, 0, 3, 0.2f); }), single);
    TFFAnimMesh* none = load(fam_image(walker(0)), "none.fam");
    ASSERT_EQ(none->FrameCount, 0);
    EXPECT_EQ(lit_count(picture([&] {
                  FFAMesh_Draw(none, 0);
                  FFAMesh_DrawSmooth(none, 0, 0.5f);
              })),
              0);
}

TEST_F(AnimMesh, BlendedNormalsAreSentUnnormalised) {
    // Frame 0 lies in the XY plane (normal +Z), frame 1 in the XZ plane (+Y).
    FamSpec s;
    // With offset -1 and scale 1, stored 0, 1 and 2 become -1, 0 and 1. Frame 1's third vertex is
    // then (0, 0, -1), which turns the normal to +Y.
    s.mesh.offset[0] = s.mesh.offset[1] = s.mesh.offset[2] = -1.0f;
    s.frame_scales = {{1, 1, 1}, {1, 1, 1}};
    s.mesh.positions = {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {1, 1, 1}, {2, 1, 1}, {1, 1, 0}};
    s.mesh.groups = {{{0, 1, 2}}};
    TFFAnimMesh* m = load(fam_image(s));
    FFAMesh_DrawSmooth(m, 0, 0.5f);
    float n[4];
    // OpenGL keeps the last normal it was sent. Halfway between +Z and +Y that is (0, 0.5, 0.5); a
    // normalised one would read about 0.707 in both places.
    glGetFloatv(GL_CURRENT_NORMAL, n);
    EXPECT_FLOAT_EQ(n[0], 0.0f);
    EXPECT_FLOAT_EQ(n[1], 0.5f);
    EXPECT_FLOAT_EQ(n[2], 0.5f);
}

TEST_F(AnimMesh, TexCoordsOnlyWhenTheFileHasThem) {
    FamSpec with = walker(2);
    with.mesh.flags = MESH_TEXCOORDS;
    with.mesh.tex_scale[0] = with.mesh.tex_scale[1] = 4.0f;
    with.mesh.tex_coords = {{1, 2}};
    TFFAnimMesh* textured = load(fam_image(with), "with.fam");
    TFFAnimMesh* plain = load(fam_image(walker(2)), "plain.fam");
    ASSERT_EQ(plain->TexCoordCount, 0);
    struct Case {
        const char* name;
        TFFAnimMesh* mesh;
        float u, v; // the current texture coordinate afterwards
    } cases[] = {{"stored", textured, 0.25f, 0.5f}, {"none: left as it was", plain, 0.3f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int call = 0; call < 2; ++call) {
            // Sets a known value before each draw. A mesh without coordinates must leave it, while
            // the stored (1, 2) divided by 4 must replace it with (0.25, 0.5).
            glTexCoord2f(0.3f, 0.6f);
            if (call == 0)
                FFAMesh_Draw(c.mesh, 1);
            else
                FFAMesh_DrawSmooth(c.mesh, 0, 0.5f);
            float st[4];
            glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
            EXPECT_FLOAT_EQ(st[0], c.u);
            EXPECT_FLOAT_EQ(st[1], c.v);
        }
    }
}

TEST_F(AnimMesh, BoxCoversEveryFrame) {
    FamSpec s;
    s.mesh.offset[0] = -50.0f, s.mesh.offset[1] = -50.0f, s.mesh.offset[2] = -50.0f;
    for (int f = 0; f < 6; ++f) {
        // With scale 1 and offset -50, the largest X is 20 - 50 = -30 and the largest Z is 45 - 50
        // = -5, found in frame 0, while the largest Y is 90 - 50 = 40.
        s.frame_scales.push_back({1, 1, 1});
        // X stays negative; the tallest point comes only in frame 5.
        s.mesh.positions.push_back({uint16_t(10 + f), uint16_t(f == 5 ? 90 : 55), 40});
        s.mesh.positions.push_back({20, 52, uint16_t(45 - f)});
    }
    s.mesh.groups = {{{0, 1, 1}}};
    TVector3 box;
    FFAMesh_GetBox(&box, load(fam_image(s)));
    // The box holds the greatest value on each axis. Negative results show that the search does
    // not start from 0.
    EXPECT_EQ(box.X, -30.0f);
    EXPECT_EQ(box.Y, 40.0f);
    EXPECT_EQ(box.Z, -5.0f);
}

TEST_F(AnimMesh, PoolSlotsAndReports) {
    const std::string image = fam_image(walker(2));
    TFFAnimMesh* a = load(image);
    TFFAnimMesh* b = load(image);
    TFFAnimMesh* old_b = b;
    FFAMesh_Free(&loaded[1]);
    EXPECT_EQ(loaded[1], nullptr);
    // The freed slot is handed out again, so the new mesh has the old address. The next load must
    // not get a's slot, which is still in use.
    EXPECT_EQ(load(image), old_b);
    EXPECT_NE(load(image), a);

    const std::string missing = (dir.path() / "missing.fam").string();
    // Emptied first, so the message found below must come from this load.
    VXT_ClearLog();
    TFFAnimMesh* m = nullptr;
    FFAMesh_LoadFromFile(missing.c_str(), &m);
    loaded.push_back(m);
    // A file that cannot be opened still yields a mesh, one without frames, and drawing it is
    // allowed and leaves the picture blank.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->FrameCount, 0);
    const std::string log = VXT_LogText();
    EXPECT_NE(log.find("Cannot open file: " + missing + "\n"), std::string::npos) << log;
    clear();
    FFAMesh_Draw(m, 0);
    FFAMesh_DrawSmooth(m, 0, 0.5f);
    EXPECT_EQ(lit_count(pixels()), 0);
}

} // namespace
