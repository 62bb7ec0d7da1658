// Static meshes: the ".sm" byte layout, the pool's slots, group clamping, frustum
// drawing, the bounding corner and the error reports.
#include "mesh_fixtures.h"

#include <string>
#include <vector>

using namespace meshtest;

namespace {

using StaticMesh = MeshFixture<TStaticMesh>;

// Two triangles: group 0 on the left half of the view, group 1 on the right.
SmSpec two_groups() {
    SmSpec s;
    centre_offsets(s);
    s.positions = {{q(-0.9f), q(-0.9f), 0}, {q(-0.1f), q(-0.9f), 0}, {q(-0.5f), q(0.9f), 0},
                   {q(0.1f), q(-0.9f), 0},  {q(0.9f), q(-0.9f), 0},  {q(0.5f), q(0.9f), 0}};
    // The groups share no vertex, so drawing one of them lights its own half alone. At height -0.3
    // the left triangle spans x from about -0.77 to -0.23, which puts the probe point (-0.5, -0.3)
    // well inside it.
    s.groups = {{{0, 1, 2}}, {{3, 4, 5}}};
    return s;
}

struct LayoutCase {
    const char* name;
    int32_t flags;
    int32_t tex_coord_count; // -1: as many as stored
    size_t position_bytes;   // for the two vertices
};

TEST_F(StaticMesh, ByteLayoutOfPositionsTexCoordsAndFaces) {
    // position_bytes is two vertices of three components: 2 * 3 * 2 = 12 bytes at 16 bits and 2 *
    // 3 * 1 = 6 at 8 bits. The fifth case announces five coordinates without the flag that says
    // they are stored, and the last one adds bits that must not change the layout.
    const LayoutCase cases[] = {
        {"16-bit positions", 0, -1, 12},
        {"8-bit positions", MESH_BYTE_VERTICES, -1, 6},
        {"texture coordinates stored", MESH_TEXCOORDS, -1, 12},
        {"8-bit with texture coordinates", MESH_TEXCOORDS | MESH_BYTE_VERTICES, -1, 6},
        {"count without the flag stores nothing", 0, 5, 12},
        {"other flag bits are ignored", 0x100 | 0x04 | MESH_BYTE_VERTICES, -1, 6},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmSpec s;
        s.flags = c.flags;
        s.offset[0] = -2.5f, s.offset[1] = 1.0f, s.offset[2] = 0.25f;
        s.scale[0] = 10.0f, s.scale[1] = 4.0f, s.scale[2] = 0.5f;
        s.tex_scale[0] = 255.0f, s.tex_scale[1] = 2.0f;
        // Every component fits in a byte, so the same numbers can go through the 8-bit and the
        // 16-bit layout and give the same vertices.
        s.positions = {{200, 3, 17}, {0, 255, 1}};
        s.tex_coords = {{255, 1}, {51, 6}};
        s.tex_coord_count = c.tex_coord_count;
        s.groups = {{{0, 1, 1, 1, 0, 1}}, {{1, 0, 1, 0, 0, 1}, {0, 0, 0, 1, 1, 1}}};
        const std::string image = sm_image(s);
        const bool stored_tex = c.flags & MESH_TEXCOORDS;
        // Besides the fixed parts this counts 4 bytes for each of the two groups, one byte for
        // each of the 2 * 2 texture components if they are stored, and 12 bytes for each of the
        // three faces (six 16-bit indices). With 8-bit positions and stored coordinates: 57 + 8 +
        // 8 + 6 + 4 + 36 = 119.
        ASSERT_EQ(image.size(), 57 + 2 * 4 + 8 + c.position_bytes + (stored_tex ? 4 : 0) + 3 * 12);

        TStaticMesh* m = load(image);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->Flags, c.flags);
        ASSERT_EQ(m->VertexCount, 2);
        for (int v = 0; v < 2; ++v) {
            // A stored number is divided by the scale, then the offset is added: 200 / 10 - 2.5 =
            // 17.5 for the first X. The comparison is exact, so the loader's rounding has to agree
            // too.
            EXPECT_EQ(m->Vertices[v].X, s.positions[v][0] / 10.0f + -2.5f);
            EXPECT_EQ(m->Vertices[v].Y, s.positions[v][1] / 4.0f + 1.0f);
            EXPECT_EQ(m->Vertices[v].Z, s.positions[v][2] / 0.5f + 0.25f);
        }
        const int32_t tex_count = c.tex_coord_count >= 0 ? c.tex_coord_count : 2;
        EXPECT_EQ(m->TexCoordCount, tex_count);
        for (int t = 0; t < tex_count; ++t) {
            // The stored branch alone reads the spec. With a count of 5 the spec still holds two
            // pairs, so indexing it without this condition would run past the end.
            const float u = stored_tex ? s.tex_coords[t][0] / 255.0f : 0.0f;
            const float v = stored_tex ? s.tex_coords[t][1] / 2.0f : 0.0f;
            EXPECT_EQ(m->TexCoords[t].U, u);
            EXPECT_EQ(m->TexCoords[t].V, v);
        }
        // The faces follow at the right place only if the sizes above were right.
        ASSERT_EQ(m->GroupCount, 2);
        ASSERT_EQ(m->Groups[0].Count, 1);
        ASSERT_EQ(m->Groups[1].Count, 2);
        const TFace& f = m->Groups[1].Faces[1];
        EXPECT_EQ((std::vector<int>{f.V1, f.V2, f.V3, f.T1, f.T2, f.T3}),
                  (std::vector<int>{0, 0, 0, 1, 1, 1}));
        const TFace& g = m->Groups[0].Faces[0];
        EXPECT_EQ((std::vector<int>{g.V1, g.V2, g.V3, g.T1, g.T2, g.T3}),
                  (std::vector<int>{0, 1, 1, 1, 0, 1}));
        SMesh_Free(&loaded.back());
    }
}

TEST_F(StaticMesh, NoTexCoordsInTheFileKeepsOneZeroEntry) {
    SmSpec s = two_groups();
    TStaticMesh* m = load(sm_image(s));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->TexCoordCount, 0);
    EXPECT_EQ(m->TexCoords[0].U, 0.0f);
    EXPECT_EQ(m->TexCoords[0].V, 0.0f);
}

TEST_F(StaticMesh, GroupNumbersAreClampedToTheGroups) {
    TStaticMesh* m = load(sm_image(two_groups()));
    struct Case {
        // Numbers past the end select the last group and negative ones the first, so 99 draws
        // group 1 and -5 draws group 0.
        int32_t group;
        bool left, right;
    } cases[] = {{0, true, false}, {1, false, true}, {99, false, true}, {-5, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        clear();
        SMesh_DrawGroup(m, c.group);
        auto px = pixels();
        EXPECT_EQ(lit(px, -0.5f, -0.3f), c.left);
        EXPECT_EQ(lit(px, 0.5f, -0.3f), c.right);
    }
    clear();
    SMesh_Draw(m);
    auto px = pixels();
    EXPECT_TRUE(lit(px, -0.5f, -0.3f));
    EXPECT_TRUE(lit(px, 0.5f, -0.3f));
}

// Every plane of this frustum is x >= edge, so only x decides what is inside.
TFrustum half_space(float edge) {
    TFrustum f;
    // With the normal along +x the signed distance is x - edge. For edge -0.3 the left face's
    // corner at x = -0.1 lies at 0.2, inside, while its corner at -0.9 lies at -0.6, outside; one
    // corner inside is enough to keep the face.
    for (TPlane& p : f.Planes) p = {1.0f, 0.0f, 0.0f, -edge};
    return f;
}

TEST_F(StaticMesh, FrustumDrawKeepsWholeFacesWithACornerInside) {
    TStaticMesh* m = load(sm_image(two_groups()));
    // Edge 0.95 is past the rightmost corner at 0.9, so no face survives. Group 7 clamps to group
    // 1, whose corners all pass edge 0, hence the right face appears.
    struct Case {
        const char* name;
        float edge;
        int32_t group; // -1: all groups
        bool left, far_left, right;
    } cases[] = {
        {"left face outside", 0.0f, -1, false, false, true},
        {"left face reaches in: drawn whole", -0.3f, -1, true, true, true},
        {"everything outside", 0.95f, -1, false, false, false},
        {"one group, culled", 0.0f, 0, false, false, false},
        {"one group, clamped", 0.0f, 7, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TFrustum f = half_space(c.edge);
        clear();
        if (c.group < 0)
            SMesh_DrawFrustum(m, &f);
        else
            SMesh_DrawGroupFrustum(m, c.group, &f);
        auto px = pixels();
        EXPECT_EQ(lit(px, -0.5f, -0.3f), c.left);
        EXPECT_EQ(lit(px, -0.7f, -0.8f), c.far_left); // left of the edge
        EXPECT_EQ(lit(px, 0.5f, -0.3f), c.right);
    }
}

TEST_F(StaticMesh, TexCoordsAreSentForEveryCorner) {
    // A 2 x 1 texture: red at u < 0.5, green above; nearest filtering.
    const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255};
    glBindTexture(GL_TEXTURE_2D, texture_from(texels, 2, 1)->ID);
    glEnable(GL_TEXTURE_2D);

    SmSpec with = two_groups();
    with.flags = MESH_TEXCOORDS;
    with.tex_scale[0] = with.tex_scale[1] = 4.0f;
    with.tex_coords = {{3, 0}}; // u = 0.75: green
    TStaticMesh* textured = load(sm_image(with), "with.sm");
    TStaticMesh* plain = load(sm_image(two_groups()), "plain.sm");

    struct Case {
        const char* name;
        TStaticMesh* mesh;
        bool green;
    } cases[] = {{"stored coordinates", textured, true}, {"none stored: (0, 0)", plain, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clear();
        glTexCoord2f(0.75f, 0.0f); // must be overridden by the mesh's own coordinates
        SMesh_Draw(c.mesh);
        const auto px = pixels();
        const Rgba& p = at(px, -0.5f, -0.3f);
        EXPECT_EQ(p.g > 128, c.green);
        EXPECT_EQ(p.r > 128, !c.green);
    }
    glDisable(GL_TEXTURE_2D);
}

TEST_F(StaticMesh, FreedSlotsAreReusedLowestFirst) {
    const std::string image = sm_image(two_groups());
    TStaticMesh* a = load(image);
    TStaticMesh* b = load(image);
    TStaticMesh* c = load(image);
    TStaticMesh* second = b;
    // Frees through the fixture's entry for b, so that entry becomes null and does not keep a
    // pointer to the freed slot. With a and c still held, the next load has to fill this hole.
    SMesh_Free(&loaded[1]);
    EXPECT_EQ(loaded[1], nullptr);
    TStaticMesh* d = load(image);
    EXPECT_EQ(d, second);
    EXPECT_EQ(d->VertexCount, 6);
    TStaticMesh* e = load(image);
    EXPECT_NE(e, a);
    EXPECT_NE(e, c);
    EXPECT_NE(e, d);
    // A pointer that is not a slot changes nothing but is cleared.
    TStaticMesh outside{};
    TStaticMesh* stray = &outside;
    SMesh_Free(&stray);
    EXPECT_EQ(stray, nullptr);
    EXPECT_EQ(a->VertexCount, 6);
}

TEST_F(StaticMesh, AFullPoolLeavesThePointerNilAndReports) {
    dir.write("tiny.sm", sm_image(two_groups()));
    const std::string path = (dir.path() / "tiny.sm").string();
    std::vector<TStaticMesh*> all;
    for (;;) {
        // Starts as a pointer that is neither null nor a slot, so a failing load has to write null
        // itself for the loop to end normally. Clearing the log before each try leaves just the
        // last try's report to search.
        TStaticMesh* m = reinterpret_cast<TStaticMesh*>(1);
        VXT_ClearLog();
        SMesh_LoadFromFile(path.c_str(), &m);
        if (!m) break;
        all.push_back(m);
        ASSERT_LE(all.size(), 1024u);
    }
    EXPECT_EQ(all.size(), 1024u); // the other tests gave their slots back
    EXPECT_NE(std::string(VXT_LogText()).find(path), std::string::npos);
    // These meshes bypassed load(), so they are released by hand. The entries are taken by
    // reference because SMesh_Free receives the address of the pointer.
    for (TStaticMesh*& m : all) SMesh_Free(&m);
    TStaticMesh* again = nullptr;
    SMesh_LoadFromFile(path.c_str(), &again);
    EXPECT_NE(again, nullptr);
    SMesh_Free(&again);
}

TEST_F(StaticMesh, BoxIsTheLargestCornerEvenWhenNegative) {
    SmSpec s;
    s.offset[0] = -10.0f, s.offset[1] = -10.0f, s.offset[2] = -10.0f;
    s.positions = {{5, 11, 8}, {7, 9, 14}, {6, 12, 2}}; // X -5, -3, -4; Y 1, -1, 2; Z -2, 4, -8
    s.groups = {{{0, 1, 2}}};
    TVector3 box;
    SMesh_GetBox(&box, load(sm_image(s)));
    // A maximum that started from zero would answer 0 here. The axes are taken separately: X and Z
    // come from the second vertex, Y from the third.
    EXPECT_EQ(box.X, -3.0f);
    EXPECT_EQ(box.Y, 2.0f);
    EXPECT_EQ(box.Z, 4.0f);
    SMesh_GetBox(&box, nullptr);
    EXPECT_EQ(box.X, 0.0f);
}

TEST_F(StaticMesh, UnreadableAndWrongMagicFilesAreReportedAndStillLoad) {
    const std::string missing = (dir.path() / "missing.sm").string();
    VXT_ClearLog();
    TStaticMesh* m = nullptr;
    SMesh_LoadFromFile(missing.c_str(), &m);
    loaded.push_back(m);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GroupCount, 0);
    EXPECT_EQ(m->VertexCount, 0);
    std::string log = VXT_LogText();
    const std::string cannot = "Cannot open file: " + missing + "\n";
    const size_t first = log.find(cannot);
    ASSERT_NE(first, std::string::npos) << log;
    // Then the magic check fails on the empty image and reports the name alone.
    const size_t second = log.find(": " + missing + "\n", first + cannot.size());
    ASSERT_NE(second, std::string::npos) << log;
    // "Cannot open file" is 16 characters long, so this looks at the text just before the second
    // match to prove that it is a different report. The search began after the first report, so
    // second - 16 cannot go below zero.
    EXPECT_NE(log.compare(second - 16, 16, "Cannot open file"), 0) << log;
    clear();
    SMesh_Draw(m);
    EXPECT_EQ(lit_count(pixels()), 0);

    std::string image = sm_image(two_groups());
    image[0] = 'X';
    VXT_ClearLog();
    TStaticMesh* wrong = load(image, "wrong.sm");
    log = VXT_LogText();
    EXPECT_NE(log.find(": " + (dir.path() / "wrong.sm").string() + "\n"), std::string::npos);
    EXPECT_EQ(log.find("Cannot open"), std::string::npos);
    EXPECT_EQ(wrong->VertexCount, 6); // the load went on
}

} // namespace
