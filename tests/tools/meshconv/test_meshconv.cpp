// meshconv, run as a user would, on small models written here: a textured
// OBJ, an animated glTF (a node moving and a skinned arm bending) and a
// key-framed MD2. Every result must load through the 3D library.
#include <navro3d.h>
#include <navro_test.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "support/run_tool.h"
#include "support/temp_dir.h"

namespace {

// Runs meshconv on small models written into a temporary folder, then loads the result through the
// 3D library and compares it with values worked out by hand. The library is opened once for the
// suite, while each test has its own folder. A test writes its input under path(), calls convert()
// and then looks in log for what the tool said. The glTF and MD2 inputs are assembled byte by
// byte, so their offsets, counts and sizes have to be changed together.
struct Meshconv : ::testing::Test {
    static void SetUpTestSuite() { ASSERT_TRUE(VXT_Open(64, 64)); }
    static void TearDownTestSuite() { VXT_Close(); }
    TempDir dir;

    std::string path(const char* name) const { return (dir.path() / name).string(); }
    // A wrong exit status is recorded along with the tool's output, but the test carries on. Each
    // call replaces log, so it has to be read before the next conversion.
    void convert(std::vector<std::string> args, int status = 0) {
        std::string out;
        EXPECT_EQ(run_tool(NV_MESHCONV, args, out), status) << out;
        log = out;
    }
    std::string log;
};

std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make one 24-bit group, and bytes past the end count as zero. The single byte
        // 0x4D gives n = 0x4D0000, whose top two six-bit digits are 19 and 16, so the result is
        // "TQ==".
        const uint32_t n = uint32_t(bytes[i]) << 16 |
                           (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                           (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += digits[n >> 18 & 63];
        out += digits[n >> 12 & 63];
        // The third digit carries bits of the second byte and the fourth those of the third, so
        // each becomes padding when its byte is absent.
        out += i + 1 < bytes.size() ? digits[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[n & 63] : '=';
    }
    return out;
}

// Appends the values in the host's byte order, which has to be little-endian to suit glTF and MD2.
// Callers name T because it sets the width of the field: the literal 0 takes four bytes in
// put<float> and two in put<uint16_t>.
template <typename T> void put(std::vector<uint8_t>& b, std::initializer_list<T> values) {
    for (T v : values) {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &v, sizeof(T));
        b.insert(b.end(), raw, raw + sizeof(T));
    }
}

TEST_F(Meshconv, ObjBecomesAStaticMeshWithItsGroupsAndTexture) {
    std::ofstream(path("crate.obj")) << "o lid\nv -1 2 -1\nv 1 2 -1\nv 1 2 1\nv -1 2 1\n"
                                        "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                                        "f 4/4 3/3 2/2 1/1\n"
                                        "o side\nv -1 0 1\nv 1 0 1\nv 1 2 1\nv -1 2 1\n"
                                        "f 5/1 6/2 7/3 8/4\n";
    // Face indices in an OBJ count through the whole file, which is why the second object's face
    // starts at 5.
    convert({path("crate.obj"), "-o", path("crate.sm"), "--scale", "2", "--centre"});
    EXPECT_NE(log.find("positions: 8-bit"), std::string::npos) << log;
    TStaticMesh* mesh = nullptr;
    SMesh_LoadFromFile(path("crate.sm").c_str(), &mesh);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GroupCount, 2);
    // The two quads have corners at the same two positions, (1, 2, 1) and (-1, 2, 1), yet eight
    // vertices are expected: they must not be merged across the groups.
    EXPECT_EQ(mesh->VertexCount, 8);
    EXPECT_EQ(mesh->Flags & MESH_TEXCOORDS, MESH_TEXCOORDS);
    TVector3 box;
    SMesh_GetBox(&box, mesh);
    EXPECT_FLOAT_EQ(box.X, 2);
    EXPECT_FLOAT_EQ(box.Y, 4); // stood on the floor: y from 0 to 4
    EXPECT_FLOAT_EQ(box.Z, 2);
    // The lid faces up, and OBJ's texture coordinates arrive as they are: the
    // picture's top row is v = 1 for the engine as for OBJ.
    bool sawLid = false;
    for (int32_t g = 0; g < mesh->GroupCount; ++g)
        for (int32_t f = 0; f < mesh->Groups[g].Count; ++f) {
            const TFace& face = mesh->Groups[g].Faces[f];
            const uint16_t corners[3] = {face.V1, face.V2, face.V3},
                           tex[3] = {face.T1, face.T2, face.T3};
            bool lid = true;
            // After scaling by 2 the lid lies at y = 4. Any three corners of the side quad include
            // one at y = 0, so no side triangle passes.
            for (uint16_t c : corners) lid = lid && mesh->Vertices[c].Y > 3.9f;
            if (!lid) continue;
            sawLid = true;
            for (int k = 0; k < 3; ++k) {
                const TVector3 p = mesh->Vertices[corners[k]];
                const TTexCoord t = mesh->TexCoords[tex[k]];
                // The lid shares no vertex with the side, so its normals are not blended and point
                // straight up. The reversed corner order 4 3 2 1 in the file is what makes them
                // point up rather than down.
                EXPECT_NEAR(mesh->Normals[corners[k]].Y, 1, 1e-3f);
                EXPECT_NEAR(t.U, p.X > 0 ? 1 : 0, 0.01f);
                EXPECT_NEAR(t.V, p.Z > 0 ? 1 : 0, 0.01f); // OBJ v 1 at +Z
            }
        }
    // Without this the test would pass when no triangle was recognised as the lid.
    EXPECT_TRUE(sawLid);
    SMesh_Free(&mesh);
}

// A glTF scene: a triangle on a node that rises 2 units in a second, and a
// strip skinned to two bones whose second bone turns 90 degrees.
std::string animated_gltf() {
    std::vector<uint8_t> b;
    put<float>(b, {0, 0, 0, 1, 0, 0, 0, 1, 0});                         // 0: triangle
    // The three indices end at byte 42. The fourth value moves the floats that follow to 44, a
    // multiple of four, and the buffer view leaves it out with its length of 6.
    put<uint16_t>(b, {0, 1, 2, 0});                                     // 36: indices + pad
    put<float>(b, {0, 1});                                              // 44: times
    put<float>(b, {5, 0, 0, 5, 2, 0});                                  // 52: translations
    put<float>(b, {0, 0, 0, 0.2f, 0, 0, 0, 2, 0, 0.2f, 2, 0});          // 76: strip
    put<uint16_t>(b, {0, 1, 3, 0, 3, 2});                               // 124: strip indices
    // Four joint numbers per vertex, of which the first has the full weight. They index the skin's
    // joint list [2,3], so the bottom two vertices follow node 2 and the top two node 3.
    put<uint16_t>(b, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}); // 136: joints
    put<float>(b, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});    // 168: weights
    // Matrices are stored column by column, so the translation is in the last four values. The
    // second bone rests at height 1, and its inverse moves the vertices down by 1.
    put<float>(b, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,     // 232: inverse binds
                   1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1});
    // Quaternions in x, y, z, w order: no turn, then 90 degrees about Z, as 0.7071068 is the sine
    // and cosine of 45 degrees.
    put<float>(b, {0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f}); // 360: rotations
    const std::string views = R"([
      {"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":6},
      {"buffer":0,"byteOffset":44,"byteLength":8},{"buffer":0,"byteOffset":52,"byteLength":24},
      {"buffer":0,"byteOffset":76,"byteLength":48},{"buffer":0,"byteOffset":124,"byteLength":12},
      {"buffer":0,"byteOffset":136,"byteLength":32},{"buffer":0,"byteOffset":168,"byteLength":64},
      {"buffer":0,"byteOffset":232,"byteLength":128},{"buffer":0,"byteOffset":360,"byteLength":32}])";
    // Accessor i reads view i, so a new block of data needs an entry at the same place in both
    // lists.
    const std::string accessors = R"([
      {"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]},
      {"bufferView":1,"componentType":5123,"count":3,"type":"SCALAR"},
      {"bufferView":2,"componentType":5126,"count":2,"type":"SCALAR","min":[0],"max":[1]},
      {"bufferView":3,"componentType":5126,"count":2,"type":"VEC3"},
      {"bufferView":4,"componentType":5126,"count":4,"type":"VEC3","min":[0,0,0],"max":[0.2,2,0]},
      {"bufferView":5,"componentType":5123,"count":6,"type":"SCALAR"},
      {"bufferView":6,"componentType":5123,"count":4,"type":"VEC4"},
      {"bufferView":7,"componentType":5126,"count":4,"type":"VEC4"},
      {"bufferView":8,"componentType":5126,"count":2,"type":"MAT4"},
      {"bufferView":9,"componentType":5126,"count":2,"type":"VEC4"}])";
    // Node 0 carries the triangle, node 1 the skinned strip, and node 3 is the child joint that
    // turns. The buffer is embedded as a data URI, so the model is a single file.
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1,2]}],
      "nodes":[{"mesh":0,"translation":[5,0,0]},{"mesh":1,"skin":0},
               {"children":[3]},{"translation":[0,1,0]}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1}]},
                {"primitives":[{"attributes":{"POSITION":4,"JOINTS_0":6,"WEIGHTS_0":7},"indices":5}]}],
      "skins":[{"joints":[2,3],"inverseBindMatrices":8}],
      "animations":[{"name":"rise","channels":[{"sampler":0,"target":{"node":0,"path":"translation"}},
                                               {"sampler":1,"target":{"node":3,"path":"rotation"}}],
                     "samplers":[{"input":2,"output":3,"interpolation":"LINEAR"},
                                 {"input":2,"output":9,"interpolation":"LINEAR"}]}],
      "bufferViews":)" +
           views + R"(,"accessors":)" + accessors + R"(,
      "buffers":[{"byteLength":)" +
           std::to_string(b.size()) + R"(,"uri":"data:application/octet-stream;base64,)" +
           base64(b) + R"("}]})";
}

TEST_F(Meshconv, AnimatedGltfIsSampledIntoFrames) {
    std::ofstream(path("rise.gltf")) << animated_gltf();
    convert({path("rise.gltf"), "-o", path("rise.fam"), "--anim", "rise", "--frames", "4"});
    EXPECT_NE(log.find("sampled 4 frames"), std::string::npos) << log;
    TFFAnimMesh* mesh = nullptr;
    FFAMesh_LoadFromFile(path("rise.fam").c_str(), &mesh);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FrameCount, 4);
    ASSERT_EQ(mesh->GroupCount, 2);
    ASSERT_EQ(mesh->VertexCount, 7);
    // The triangle's corner that starts at (5, 0, 0).
    for (int f = 0; f < 4; ++f) {
        SCOPED_TRACE(f);
        // The one-second clip is sampled at 0, 0.25, 0.5 and 0.75. The end pose is not among the
        // frames, and the last one expects a rise of 1.5.
        const float t = float(f) / 4;
        int triangle = -1;
        for (int32_t v = 0; v < mesh->VertexCount && triangle < 0; ++v) {
            const TVector3 p = mesh->Vertices[f][v];
            // Two corners have x = 5, one unit apart in height, and the limit on Y picks the
            // lower. The search is made anew from the positions, so it does not depend on the
            // order in which vertices are written.
            if (std::fabs(p.X - 5) < 0.01f && p.Y < 2 * t + 0.05f) triangle = v;
        }
        ASSERT_GE(triangle, 0);
        EXPECT_NEAR(mesh->Vertices[f][triangle].Y, 2 * t, 0.01f); // the node rises
    }
    // The skinned strip: at the end its top half has swung from +Y towards -X
    // about the joint at height 1, so its highest point comes down from 2.
    float topFirst = -1e9f, topLast = -1e9f;
    // The triangle lies between x = 5 and 6 and the strip near x = 0. Vertices are sorted by their
    // place in frame 0, because the strip has moved by frame 3.
    for (int32_t v = 0; v < mesh->VertexCount; ++v)
        if (std::fabs(mesh->Vertices[0][v].X - 5) > 1) {
            topFirst = std::max(topFirst, mesh->Vertices[0][v].Y);
            topLast = std::max(topLast, mesh->Vertices[3][v].Y);
        }
    EXPECT_NEAR(topFirst, 2, 0.02f);
    // At 0.75 seconds the bone has turned about 67.5 degrees. The corner (0.2, 2) is then at a
    // height of 1 + 0.2 * 0.92 + 0.38, roughly 1.57, well inside both limits.
    EXPECT_LT(topLast, 1.9f);
    EXPECT_GT(topLast, 1.0f);
    FFAMesh_Free(&mesh);
}

// A Quake 2 model: one triangle whose third corner climbs frame by frame.
std::vector<uint8_t> md2(int frames) {
    // The header is the magic and 16 integers, 68 bytes. A frame has 40 bytes of scale,
    // translation and name, then four bytes for each of the three vertices.
    const int32_t header = 68, skins = 0, st = 3, tris = 1, frameSize = 40 + 3 * 4;
    std::vector<uint8_t> b;
    // With three frames the blocks start at 68, 80 and 92, and the GL commands at 248. The order
    // here has to match the order in which the blocks are appended below.
    const int32_t ofsSt = header, ofsTris = ofsSt + st * 4, ofsFrames = ofsTris + tris * 12;
    const int32_t ofsGl = ofsFrames + frames * frameSize, ofsEnd = ofsGl + 4;
    b.insert(b.end(), {'I', 'D', 'P', '2'});
    put<int32_t>(b, {8, 64, 64, frameSize, skins, 3, st, tris, 1, frames, header, ofsSt, ofsTris,
                     ofsFrames, ofsGl, ofsEnd});
    put<int16_t>(b, {0, 0, 63, 0, 0, 63});
    put<uint16_t>(b, {0, 1, 2, 0, 1, 2});
    for (int f = 0; f < frames; ++f) {
        put<float>(b, {0.1f, 0.1f, 0.1f, 0, 0, 0});
        char name[16] = {};
        std::snprintf(name, sizeof name, "walk%02d", f);
        b.insert(b.end(), name, name + 16);
        // Three coordinates and a normal index per corner. The third corner's moving byte is 50,
        // 100 and 150 in frames 0 to 2, which the scale of 0.1 turns into 5, 10 and 15 units. The
        // byte has room up to frame 4, where it is 250.
        const uint8_t verts[12] = {0, 0, 0, 0, 100, 0, 0, 0, 0, 0, uint8_t(50 + 50 * f), 0};
        b.insert(b.end(), verts, verts + 12);
    }
    put<int32_t>(b, {0}); // an empty list of GL commands
    return b;
}

TEST_F(Meshconv, Md2KeyFramesBecomeFrames) {
    const std::vector<uint8_t> bytes = md2(3);
    // Binary mode keeps the bytes as they are on platforms where text mode would rewrite line
    // ends.
    std::ofstream(path("climb.md2"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    convert({path("climb.md2"), "-o", path("climb.fam")});
    EXPECT_NE(log.find("key frames: 3 in the file, 3 taken"), std::string::npos) << log;
    TFFAnimMesh* mesh = nullptr;
    FFAMesh_LoadFromFile(path("climb.fam").c_str(), &mesh);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->FrameCount, 3);
    ASSERT_EQ(mesh->VertexCount, 3);
    // The moving corner travels 5 units per frame (50 steps of 0.1), whichever
    // axis the importer maps Quake's Y to; the others stay put.
    auto spread = [&](int f) {
        // The distance from the origin is the same however the axes are swapped or their signs
        // changed.
        float far = 0;
        for (int32_t v = 0; v < 3; ++v)
            far = std::max(far, std::sqrt(mesh->Vertices[f][v].X * mesh->Vertices[f][v].X +
                                          mesh->Vertices[f][v].Y * mesh->Vertices[f][v].Y +
                                          mesh->Vertices[f][v].Z * mesh->Vertices[f][v].Z));
        return far;
    };
    // Frame 1 is left out because both corners are then 10 units away, and the result could not
    // tell them apart.
    EXPECT_NEAR(spread(0), 10, 0.1f); // the fixed corner at 100 steps
    EXPECT_NEAR(spread(2), 15, 0.1f); // the climbing one overtakes it
    FFAMesh_Free(&mesh);
}

TEST_F(Meshconv, RefusesWhatItCannotConvert) {
    std::ofstream(path("flat.obj")) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
    // The model itself is sound, so the refusal comes from asking for an animated file. A failed
    // conversion exits with 1, and an output type the tool does not write with 2.
    convert({path("flat.obj"), "-o", path("flat.fam")}, 1);
    EXPECT_NE(log.find("no animation"), std::string::npos) << log;
    convert({path("missing.obj"), "-o", path("x.sm")}, 1);
    convert({path("flat.obj"), "-o", path("flat.png")}, 2);
    // A refused conversion must not leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(path("flat.fam")));
}

} // namespace
