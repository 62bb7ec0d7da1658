// Display lists and vertex buffers: pictures with and without
// GL_ARB_vertex_buffer_object, the buffer layout, and the edge cases of the calls.
#define GL_GLEXT_PROTOTYPES 1
#include "mesh_fixtures.h"

#include <GL/glext.h>

#include <climits>
#include <string>
#include <vector>

using namespace meshtest;

namespace {

// A textured quad over -0.8 ... 0.8 with normals, as two indexed triangles.
void fill_quad(TVBO& v) {
    v.HasNormals = true;
    v.HasTexCoords = true;
    const float corners[4][2] = {{-0.8f, -0.8f}, {0.8f, -0.8f}, {0.8f, 0.8f}, {-0.8f, 0.8f}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        VBO_AddVertex(&v, corners[i][0], corners[i][1], 0.0f);
        // Index -1 means the vertex added last, so the normal and the coordinate have to follow
        // their own VBO_AddVertex.
        VBO_AddNormal(&v, 0, 0, 1, -1);
        VBO_AddTexCoord(&v, uv[i][0], uv[i][1], -1);
    }
    // Both triangles share the diagonal from corner 0 to corner 2, which is why four vertices need
    // six indices.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) VBO_AddIndex(&v, i);
}

// Shares the quad's texture and its picture between the two fixtures below.
struct VboTest : GLFixture {
    // A 2 x 2 texture with a different colour in each quarter; nearest filtering.
    const TTexture* quarters_texture() {
        // Row by row from the bottom: red and green, then blue and yellow.
        const uint8_t texels[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255};
        return texture_from(texels, 2, 2);
    }
    std::vector<Rgba> draw_textured(const TVBO& v, const TTexture* texture) {
        clear();
        // The texture is bound directly in GL because a TVBO does not name one; VBO_Draw only
        // supplies the coordinates.
        glBindTexture(GL_TEXTURE_2D, texture->ID);
        glEnable(GL_TEXTURE_2D);
        VBO_Draw(&v);
        glDisable(GL_TEXTURE_2D);
        return pixels();
    }
};

// The availability flag can only turn on within a process, so this case runs
// first: VX3D_Init sees an extension string without vertex buffers.
struct VboFallback : VboTest {
    void SetUp() override {
        // The string has to be in place before the base SetUp, since the library reads it during
        // initialisation.
        VXT_SetExtensionString("GL_ARB_multitexture");
        VboTest::SetUp();
    }
};

TEST_F(VboFallback, SamePictureWithAndWithoutTheExtension) {
    const TTexture* tex = quarters_texture();
    TVBO local{};
    fill_quad(local);
    // The second argument asks for the local arrays to be freed after the upload. With no upload
    // they are the only copy, so they have to stay.
    VBO_Create(&local, true);
    EXPECT_FALSE(local.Uploaded);
    ASSERT_NE(local.Vertices, nullptr); // FreeLocal does nothing without buffers
    const auto from_memory = draw_textured(local, tex);

    // With the substitute string removed, the second VX3D_Init finds the extension, and records
    // created from here on are uploaded. The earlier record stays in memory.
    VXT_SetExtensionString(nullptr);
    VX3D_Init();
    TVBO uploaded{};
    fill_quad(uploaded);
    VBO_Create(&uploaded, true);
    ASSERT_TRUE(uploaded.Uploaded);
    EXPECT_TRUE(glIsBuffer(uploaded.VertexBuffer));
    EXPECT_TRUE(glIsBuffer(uploaded.IndexBuffer));
    EXPECT_EQ(uploaded.Vertices, nullptr);
    EXPECT_EQ(uploaded.Indices, nullptr);
    EXPECT_EQ(uploaded.VertexCount, 4);
    EXPECT_EQ(uploaded.IndexCount, 6);
    const auto from_buffers = draw_textured(uploaded, tex);

    EXPECT_EQ(from_buffers, from_memory);
    // All four texels show: the texture coordinates arrived.
    EXPECT_GT(at(from_buffers, -0.5f, -0.5f).r, 200);
    EXPECT_GT(at(from_buffers, 0.5f, -0.5f).g, 200);
    EXPECT_GT(at(from_buffers, -0.5f, 0.5f).b, 200);
    // At x = -0.9 the point lies left of the quad, whose edge is at -0.8, so the background must
    // show.
    EXPECT_EQ(at(from_buffers, -0.9f, 0.0f).r, 0);
    // A record that never got buffers still draws from memory.
    EXPECT_EQ(draw_textured(local, tex), from_memory);

    VBO_Free(&local, true);
    VBO_Free(&uploaded, true);
}

struct Lists : VboTest {
    TempDir dir;

    // Loads the quad as a static mesh through a file in the temporary directory. All corners share
    // one texture coordinate, so the whole quad samples a single texel: u = 3 at a scale of 4
    // gives 0.75. The caller owns the mesh and releases it with SMesh_Free.
    TStaticMesh* load_quad(int32_t flags, uint8_t u) {
        SmSpec s;
        centre_offsets(s);
        s.flags = flags;
        s.tex_scale[0] = s.tex_scale[1] = 4.0f;
        s.tex_coords = {{u, 0}};
        s.positions = {{q(-0.8f), q(-0.8f), 0},
                       {q(0.8f), q(-0.8f), 0},
                       {q(0.8f), q(0.8f), 0},
                       {q(-0.8f), q(0.8f), 0}};
        s.groups = {{{0, 1, 2}, {0, 2, 3}}};
        dir.write("quad.sm", sm_image(s));
        const std::string path = (dir.path() / "quad.sm").string();
        TStaticMesh* m = nullptr;
        SMesh_LoadFromFile(path.c_str(), &m);
        return m;
    }
};

TEST_F(Lists, DisplayListReplaysWhatWasRecorded) {
    TStaticMesh* m = load_quad(0, 0);
    // The mesh drawn without a list is the reference picture for the replays.
    SMesh_Draw(m);
    const auto direct = pixels();
    ASSERT_GT(lit_count(direct), 0);

    clear();
    const uint32_t list = DrawList_Begin();
    SMesh_Draw(m);
    DrawList_End();
    EXPECT_EQ(lit_count(pixels()), 0); // recording draws nothing
    EXPECT_TRUE(glIsList(list));
    DrawList_Draw(list);
    EXPECT_EQ(pixels(), direct);
    DrawList_Draw(list); // and again
    EXPECT_EQ(pixels(), direct);
    DrawList_Free(list);
    EXPECT_FALSE(glIsList(list));
    // List 0 (what the game replays for an unknown name) draws nothing, quietly.
    while (glGetError() != GL_NO_ERROR) {
    }
    clear();
    DrawList_Draw(0);
    // This list was freed above. GL ignores a call to a list that does not exist and raises no
    // error.
    DrawList_Draw(list);
    EXPECT_EQ(lit_count(pixels()), 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    SMesh_Free(&m);
}

TEST_F(Lists, DisplayListKeepsTheTexCoordRoutineOfTheRecording) {
    const TTexture* tex = quarters_texture();      // bottom row: red at u < 0.5, green above
    TStaticMesh* m = load_quad(MESH_TEXCOORDS, 3); // u = 0.75 everywhere: green

    Obj_BindMTexture(tex, 1);
    Obj_Enable(OBJ_MULTITEXTURE); // coordinates go to every bound unit: unit 1
    // The mesh code chooses its coordinate routine while it records, so the list holds either the
    // multitexture calls or the plain ones. Changing OBJ_MULTITEXTURE afterwards does not alter
    // it.
    const uint32_t multi = DrawList_Begin();
    SMesh_Draw(m);
    DrawList_End();
    Obj_Disable(OBJ_MULTITEXTURE); // back to glTexCoord, which feeds unit 0 only
    const uint32_t plain = DrawList_Begin();
    SMesh_Draw(m);
    DrawList_End();

    struct Case {
        const char* name;
        uint32_t list;
        bool green;
    } cases[] = {{"recorded with the multitexture routine", multi, true},
                 {"recorded with the plain routine", plain, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Texture on unit 1 only, whose own current coordinate picks red.
        Obj_BindMTexture(tex, 1);
        // Has to be set again in each round: the multitexture list leaves 0.75 as the current
        // coordinate of unit 1, and the plain list, which does not touch that unit, would then
        // show green as well.
        glMultiTexCoord2f(GL_TEXTURE1, 0.25f, 0.0f);
        clear();
        DrawList_Draw(c.list);
        const auto px = pixels();
        const Rgba& p = at(px, 0.0f, -0.5f);
        EXPECT_EQ(p.g > 200, c.green);
        // Testing red as well as green makes a pixel that was not drawn at all fail in both cases.
        EXPECT_EQ(p.r > 200, !c.green);
        Obj_Disable(OBJ_MULTITEXTURE);
    }
    DrawList_Free(multi);
    DrawList_Free(plain);
    SMesh_Free(&m);
}

TEST_F(Lists, AddNormalAndTexCoordTouchOnlyTheNamedVertex) {
    TVBO v{};
    for (int i = 0; i < 3; ++i) VBO_AddVertex(&v, float(i), 0, 0);
    // With three vertices, -1 names vertex 2. The array gets a slot for each vertex, and the slots
    // not written read as zero.
    VBO_AddNormal(&v, 0, 1, 0, -1);
    EXPECT_EQ(v.Normals[2].Y, 1.0f);
    EXPECT_EQ(v.Normals[0].Y, 0.0f);
    EXPECT_EQ(v.Normals[1].Y, 0.0f);
    VBO_AddTexCoord(&v, 0.5f, 0.25f, 1);
    EXPECT_EQ(v.TexCoords[1].U, 0.5f);
    EXPECT_EQ(v.TexCoords[2].U, 0.0f);
    // 3 is the first index past the end, and -2 shows that -1 is the only negative index with a
    // meaning. The extreme values would expose overflow in index arithmetic. The 9 occurs nowhere
    // else in the record, so a stray write is visible.
    for (int32_t index : {3, -2, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        VBO_AddNormal(&v, 9, 9, 9, index);
        VBO_AddTexCoord(&v, 9, 9, index);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NE(v.Normals[i].X, 9.0f);
            EXPECT_NE(v.TexCoords[i].U, 9.0f);
        }
    }
    EXPECT_EQ(v.VertexCount, 3);
    // Every call with no record does nothing.
    VBO_AddVertex(nullptr, 0, 0, 0);
    VBO_AddNormal(nullptr, 0, 0, 0, -1);
    VBO_AddTexCoord(nullptr, 0, 0, -1);
    VBO_AddIndex(nullptr, 0);
    VBO_Create(nullptr, true);
    VBO_Draw(nullptr);
    VBO_Free(nullptr, true);
    VBO_Free(&v, true);
    EXPECT_EQ(v.Vertices, nullptr);
}

// Positions come first, then normals, then texture coordinates, each as one block, and a part that
// is switched off leaves no gap. For 10 vertices the blocks take 10 * 12 = 120, 120 and 10 * 8 =
// 80 bytes. With coordinates but no normals the size is 200 and the coordinates start at 120; with
// both it is 320, and they start at 240.
TEST_F(Lists, BufferLayoutFollowsTheParts) {
    struct Case {
        bool normals, tex_coords;
        GLint size;
        size_t tex_coords_at;
    } cases[] = {{false, true, 200, 120},
                 {true, true, 320, 240},
                 {true, false, 240, 0},
                 {false, false, 120, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normals << c.tex_coords);
        TVBO v{};
        v.HasNormals = c.normals;
        v.HasTexCoords = c.tex_coords;
        for (int i = 0; i < 10; ++i) {
            VBO_AddVertex(&v, float(i), 1, 2);
            // Normals and coordinates are added in all four cases, so only the two flags decide
            // what reaches the buffer.
            VBO_AddNormal(&v, 0, 0, float(i), -1);
            VBO_AddTexCoord(&v, float(i) + 0.5f, 7, -1);
        }
        for (uint32_t i = 0; i < 9; ++i) VBO_AddIndex(&v, i);
        VBO_Create(&v, false);
        ASSERT_TRUE(v.Uploaded);
        GLint size = 0;
        glBindBuffer(GL_ARRAY_BUFFER, v.VertexBuffer);
        glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        EXPECT_EQ(size, c.size);
        float first[3];
        // Vertex 9 starts at byte 108 and has x = 9.
        glGetBufferSubData(GL_ARRAY_BUFFER, 12 * 9, 12, first);
        EXPECT_EQ(first[0], 9.0f);
        if (c.normals) {
            // The normals start right after the 120 bytes of positions; the normal of vertex 9 has
            // z = 9.
            glGetBufferSubData(GL_ARRAY_BUFFER, 120 + 12 * 9, 12, first);
            EXPECT_EQ(first[2], 9.0f);
        }
        if (c.tex_coords) {
            float uv[2];
            // Entry 3 lies 24 bytes into the coordinates and holds 3 + 0.5 and 7.
            glGetBufferSubData(GL_ARRAY_BUFFER, GLintptr(c.tex_coords_at + 8 * 3), 8, uv);
            EXPECT_EQ(uv[0], 3.5f);
            EXPECT_EQ(uv[1], 7.0f);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, v.IndexBuffer);
        glGetBufferParameteriv(GL_ELEMENT_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
        // Nine indices of 4 bytes each, so they are stored as 32-bit values.
        EXPECT_EQ(size, 36);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        VBO_Free(&v, true);
    }
}

TEST_F(Lists, UploadedBuffersOutliveTheLocalArraysAndFreeIsFinal) {
    const TTexture* tex = quarters_texture();
    TVBO kept{};
    fill_quad(kept);
    const auto from_memory = draw_textured(kept, tex);
    TVBO v{};
    fill_quad(v);
    VBO_Create(&v, true);
    ASSERT_EQ(v.Vertices, nullptr);
    EXPECT_EQ(draw_textured(v, tex), from_memory);

    // The name is copied before the free, so the check below does not depend on what the record
    // holds afterwards.
    const GLuint vertex_buffer = v.VertexBuffer;
    VBO_Free(&v, true);
    EXPECT_FALSE(glIsBuffer(vertex_buffer));
    EXPECT_FALSE(v.Uploaded);
    // The count outlives the arrays and the buffers, so VertexCount alone does not tell whether
    // there is data to draw.
    EXPECT_EQ(v.VertexCount, 4);
    EXPECT_EQ(lit_count(draw_textured(v, tex)), 0); // nothing left to draw from

    // GL hands the freed names out again; a second Free must not take them.
    TVBO other{};
    fill_quad(other);
    VBO_Create(&other, true);
    VBO_Free(&v, true);
    EXPECT_TRUE(glIsBuffer(other.VertexBuffer));
    EXPECT_EQ(draw_textured(other, tex), from_memory);
    // Adding after FreeLocal starts the arrays again, zeroed up to the count.
    VBO_AddVertex(&v, 1, 2, 3);
    EXPECT_EQ(v.VertexCount, 5);
    EXPECT_EQ(v.Vertices[4].Z, 3.0f);
    EXPECT_EQ(v.Vertices[0].X, 0.0f);
    VBO_Free(&other, true);
    VBO_Free(&v, true);
    VBO_Free(&kept, true);
}

// Counts buffers by probing the names 1 to 1023. A name counts only once it has been bound, as GL
// creates the buffer object at that point. Callers compare two results, so buffers left by others
// do not matter.
int live_buffers() {
    int n = 0;
    for (GLuint name = 1; name < 1024; ++name) n += glIsBuffer(name);
    return n;
}

TEST_F(Lists, CreatingAgainReplacesTheBuffers) {
    const TTexture* tex = quarters_texture();
    TVBO v{};
    fill_quad(v);
    const auto from_memory = draw_textured(v, tex);
    const int before = live_buffers();
    // Passing false keeps the local arrays; the vertex added below must extend them for the second
    // upload.
    VBO_Create(&v, false);
    EXPECT_EQ(live_buffers(), before + 2);
    // The record grows after its upload and is created again.
    VBO_AddVertex(&v, 0.9f, 0.9f, 0.0f);
    VBO_Create(&v, false);
    EXPECT_EQ(live_buffers(), before + 2) << "the first upload's buffers are gone";
    GLint size = 0;
    glBindBuffer(GL_ARRAY_BUFFER, v.VertexBuffer);
    glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_SIZE, &size);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The added vertex got no normal and no coordinate, yet the upload reserves both for it: 5 *
    // 32 = 160 bytes.
    EXPECT_EQ(size, 5 * (12 + 12 + 8));
    // No index refers to the fifth vertex, so the picture stays the same.
    EXPECT_EQ(draw_textured(v, tex), from_memory);
    VBO_Free(&v, true);
    EXPECT_EQ(live_buffers(), before);
}

TEST_F(Lists, IndexPastTheVerticesDrawsNothing) {
    for (bool upload : {false, true}) {
        SCOPED_TRACE(upload);
        TVBO v{};
        fill_quad(v);
        // These three calls form a third triangle, 0, 2, 4, in a record whose last vertex is 3.
        // The first two triangles are valid, but one bad index rejects the whole record, both for
        // the upload and for drawing from memory.
        VBO_AddIndex(&v, 0);
        VBO_AddIndex(&v, 2);
        VBO_AddIndex(&v, 4); // one past the last vertex
        if (upload) VBO_Create(&v, true);
        EXPECT_FALSE(v.Uploaded);
        clear();
        VBO_Draw(&v);
        EXPECT_EQ(lit_count(pixels()), 0);
        VBO_Free(&v, true);
    }
}

TEST_F(Lists, TexUnitsFeedTheCoordinatesToEveryUnit) {
    const TTexture* tex = quarters_texture();
    // Texture on unit 1 only; its current coordinate (0.25, 0.25) would pick red.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, tex->ID);
    glEnable(GL_TEXTURE_2D);
    glMultiTexCoord2f(GL_TEXTURE1, 0.25f, 0.25f);
    glActiveTexture(GL_TEXTURE0);
    struct Case {
        int32_t units;
        // A count of 0 or 1 feeds unit 0 only, and 2 or more reaches unit 1. The cases that rely
        // on the current coordinate of unit 1 come first, because drawing with an enabled
        // coordinate array leaves that current value undefined.
        bool varies; // the quad shows more than one texel
    } cases[] = {{0, false}, {1, false}, {2, true}, {8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        TVBO v{};
        fill_quad(v);
        v.TexUnits = c.units;
        VBO_Create(&v, true);
        clear();
        VBO_Draw(&v);
        auto px = pixels();
        // Here u = (0.5 + 0.8) / 1.6 = 0.8125 and v = (-0.5 + 0.8) / 1.6 = 0.1875, inside the
        // green texel. If unit 1 gets no array, the whole quad stays red.
        const Rgba& right = at(px, 0.5f, -0.5f);
        EXPECT_EQ(right.g > 200 && right.r < 50, c.varies); // green texel reached
        GLint client = 0;
        // VBO_Draw has to leave the client state as it found it: unit 0 selected and no coordinate
        // array enabled. Otherwise a later draw from arrays could read through a stale pointer.
        glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &client);
        EXPECT_EQ(client, GL_TEXTURE0);
        for (GLenum unit : {GL_TEXTURE0, GL_TEXTURE1}) {
            glClientActiveTexture(unit);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
        }
        glClientActiveTexture(GL_TEXTURE0);
        VBO_Free(&v, true);
    }
    // The enable flag belongs to unit 1, so that unit must be active to clear it; unit 0 is
    // selected again afterwards.
    glActiveTexture(GL_TEXTURE1);
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
}

} // namespace
