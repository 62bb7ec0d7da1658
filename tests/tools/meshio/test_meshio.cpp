// The ".sm" and ".fam" writers: byte layouts, the choice of 8-bit positions,
// the checking reader's defects, and loading back through the 3D library.
#include <meshio.h>
#include <navro3d.h>
#include <navro_test.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "support/temp_dir.h"

namespace {

using meshio::Face;
using meshio::Mesh;
using meshio::Precision;
using meshio::Vec3;

// Checks the mesh writers against small models built here, first byte by byte, then through the
// checking reader, and at last through the 3D library's own loaders. The builders return a Mesh,
// encode_sm() and encode_fam() turn it into bytes, and the tests read single fields with i32_at()
// and f32_at() or decode the whole with inspect_bytes(). Expected offsets are written out as
// numbers, so a change of the format shows up as a failure here. The file assembles integers from
// little-endian bytes itself and does not depend on the host's order.
int32_t i32_at(const std::vector<uint8_t>& b, size_t at) {
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}
// The bits are copied rather than converted: the stored integer is the float's pattern, not its
// value.
float f32_at(const std::vector<uint8_t>& b, size_t at) {
    const int32_t v = i32_at(b, at);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// Gives each corner the same number for its position and its texture coordinate. A mesh built this
// way needs one texture coordinate per vertex, or none at all.
Face face(uint16_t a, uint16_t b, uint16_t c) {
    return {{a, b, c}, {a, b, c}};
}

// A unit-ish tetrahedron with a texture coordinate per corner.
Mesh tetrahedron() {
    Mesh m;
    // The ranges are 2, 3 and 4 from a minimum at the origin. As they differ, scales written for
    // the wrong axis would be noticed.
    m.frames = {{{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 4}}};
    m.texcoords = {{0, 0}, {1, 0}, {0, 1}, {0.5f, 0.5f}};
    m.groups = {{face(0, 2, 1), face(0, 1, 3)}, {face(0, 3, 2), face(1, 2, 3)}};
    return m;
}

// An axis-aligned box as twelve triangles with its own corners per face.
Mesh box(Vec3 lo, Vec3 hi) {
    Mesh m;
    m.frames.resize(1);
    auto& p = m.frames[0];
    const Vec3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                       {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                       {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    m.groups.resize(1);
    // The four corners are copied for each side, giving 24 vertices in all. Sides therefore share
    // no vertex, and their normals stay flat instead of being averaged at the edges. The corner
    // order makes the triangles face outwards.
    for (const auto& q : quads) {
        const uint16_t base = uint16_t(p.size());
        for (int k : q) p.push_back(c[k]);
        m.groups[0].push_back(face(base, uint16_t(base + 1), uint16_t(base + 2)));
        m.groups[0].push_back(face(base, uint16_t(base + 2), uint16_t(base + 3)));
    }
    return m;
}

// Joins the first frame and first group of the part to those of the other mesh. Texture
// coordinates are not copied, and texture indices move by the number of vertices, so a caller that
// wants texture coordinates must set one per vertex afterwards.
void append(Mesh& to, const Mesh& part) {
    const uint16_t base = uint16_t(to.frames[0].size());
    to.frames[0].insert(to.frames[0].end(), part.frames[0].begin(), part.frames[0].end());
    for (Face f : part.groups[0]) {
        for (auto& v : f.v) v = uint16_t(v + base);
        for (auto& t : f.t) t = uint16_t(t + base);
        to.groups[0].push_back(f);
    }
}

// A thin smooth tube along Z: positions shared around, so its normals are smooth.
Mesh pipe(float radius, float length, int sides) {
    Mesh m;
    m.frames.resize(1);
    m.groups.resize(1);
    for (int ring = 0; ring < 2; ++ring)
        for (int s = 0; s < sides; ++s) {
            const float a = 2 * float(M_PI) * float(s) / float(sides);
            // Ring 0 takes the indices from 0 to sides - 1 and ring 1 the next ones, so adding
            // sides to an index gives the vertex opposite along the tube.
            m.frames[0].push_back({radius * std::cos(a), radius * std::sin(a), ring * length});
        }
    for (int s = 0; s < sides; ++s) {
        // The remainder closes the tube: with 10 sides, the last strip joins vertex 9 to vertex 0.
        const uint16_t a = uint16_t(s), b = uint16_t((s + 1) % sides);
        m.groups[0].push_back(face(a, b, uint16_t(b + sides)));
        m.groups[0].push_back(face(a, uint16_t(b + sides), uint16_t(a + sides)));
    }
    return m;
}

// Encodes as a static mesh. A failure is recorded with the writer's message and the bytes are
// still returned, so callers check the size or completeness before relying on them.
std::vector<uint8_t> encode_sm(const Mesh& m, Precision p, meshio::QuantReport* report = nullptr) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(meshio::encode_mesh(m, false, p, bytes, report, error)) << error;
    return bytes;
}

// The same for the animated format, which also accepts a mesh of a single frame.
std::vector<uint8_t> encode_fam(const Mesh& m, Precision p, meshio::QuantReport* report = nullptr) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(meshio::encode_mesh(m, true, p, bytes, report, error)) << error;
    return bytes;
}

// ---- Byte layouts -----------------------------------------------------------------

TEST(MeshWriter, StaticLayoutFieldByField) {
    const Mesh m = tetrahedron();
    for (Precision p : {Precision::Bits8, Precision::Bits16}) {
        const bool eight = p == Precision::Bits8;
        const std::vector<uint8_t> b = encode_sm(m, p);
        SCOPED_TRACE(eight ? "8-bit" : "16-bit");
        ASSERT_GE(b.size(), 17u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 17), "NAVRO_STATIC_MESH");
        // Bit 1 marks texture coordinates and bit 2 marks 8-bit positions, so this textured mesh
        // has 3 or 1.
        EXPECT_EQ(i32_at(b, 17), eight ? 3 : 1);
        EXPECT_EQ(f32_at(b, 21), 0.0f); // offsets: the minimum corner
        EXPECT_EQ(f32_at(b, 25), 0.0f);
        EXPECT_EQ(f32_at(b, 29), 0.0f);
        const float top = eight ? 255.0f : 65535.0f;
        // A scale is the number of steps per unit: the highest stored value divided by the range
        // of the axis. In 8 bits the X scale is 255 / 2 = 127.5.
        EXPECT_FLOAT_EQ(f32_at(b, 33), top / 2);
        EXPECT_FLOAT_EQ(f32_at(b, 37), top / 3);
        EXPECT_FLOAT_EQ(f32_at(b, 41), top / 4);
        EXPECT_FLOAT_EQ(f32_at(b, 45), 255.0f);
        EXPECT_FLOAT_EQ(f32_at(b, 49), 255.0f);
        EXPECT_EQ(i32_at(b, 53), 2); // groups
        EXPECT_EQ(i32_at(b, 57), 2);
        EXPECT_EQ(i32_at(b, 61), 2);
        EXPECT_EQ(i32_at(b, 65), 4); // vertices
        EXPECT_EQ(i32_at(b, 69), 4); // texture coordinates
        // A position takes 3 or 6 bytes and a texture coordinate 2. In 8 bits the texture
        // coordinates start at 73 + 12 = 85 and the faces at 93.
        const size_t positions = 73, texcoords = positions + 4 * (eight ? 3 : 6),
                     faces = texcoords + 8;
        // Four faces of 12 bytes end the file, 141 bytes in 8 bits and 153 in 16. Equality also
        // shows that nothing follows them.
        EXPECT_EQ(b.size(), faces + 4 * 12);
        // Vertex 1 is (2, 0, 0): the top of the X range.
        if (eight)
            EXPECT_EQ(b[positions + 3], 255);
        else
            EXPECT_EQ(b[positions + 6] | b[positions + 7] << 8, 65535);
        // 0.5 * 255 is 127.5, so the value is rounded up and not cut off, which would give 127.
        EXPECT_EQ(b[texcoords + 6], 128); // u = 0.5 of the last entry
        // First face of group 0: vertices 0, 2, 1 then the same texture indices.
        const uint16_t expected[6] = {0, 2, 1, 0, 2, 1};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(b[faces + 2 * k] | b[faces + 2 * k + 1] << 8, expected[k]);
    }
}

TEST(MeshWriter, PositionBytesFollowTheWidthFlag) {
    struct Case {
        Precision precision;
        int frames, vertices;
        // Frames times vertices times three coordinates times the width: 3 * 4 * 3 * 2 = 72 for
        // the last case.
        size_t positionBytes;
    } cases[] = {{Precision::Bits8, 1, 2, 6},
                 {Precision::Bits16, 1, 2, 12},
                 {Precision::Bits8, 3, 4, 36},
                 {Precision::Bits16, 3, 4, 72}};
    for (const Case& c : cases) {
        Mesh m;
        for (int f = 0; f < c.frames; ++f) {
            std::vector<Vec3> frame;
            // Y is the same for all the vertices of a frame, and in frame 0 so is Z, so the writer
            // also has to cope with axes that have no extent.
            for (int v = 0; v < c.vertices; ++v)
                frame.push_back({float(v), float(f), float(v * f)});
            m.frames.push_back(frame);
        }
        // One group without faces keeps the count in the file but adds no face bytes, which leaves
        // the positions as the part that varies between widths.
        m.groups = {{}};
        // Header, one group's count, the two counts, positions; no texture coordinates, no faces.
        if (c.frames == 1)
            EXPECT_EQ(encode_sm(m, c.precision).size(), 57u + 4 + 8 + c.positionBytes);
        else
            EXPECT_EQ(encode_fam(m, c.precision).size(),
                      52u + 12 * c.frames + 8 + 4 + 8 + c.positionBytes);
    }
}

TEST(MeshWriter, AnimatedLayoutSharesOffsetsAndScalesEachFrame) {
    Mesh m = tetrahedron();
    m.frames.push_back({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 4}}); // frame 1 is wider
    const std::vector<uint8_t> b = encode_fam(m, Precision::Bits8);
    // The spelling belongs to the format: the later offsets count from these 28 bytes.
    EXPECT_EQ(std::string(b.begin(), b.begin() + 28), "NAVRO_FRAME_BY_FRAME_ANIMTED");
    EXPECT_EQ(i32_at(b, 28), 3);
    EXPECT_EQ(i32_at(b, 32), 2); // frames
    EXPECT_EQ(i32_at(b, 36), 2); // groups
    // Offsets shared by the frames fill bytes 40 to 51, and then come three scales per frame.
    // Frame 0 starts at 52 with an X range of 2, frame 1 at 64 with a range of 4.
    EXPECT_FLOAT_EQ(f32_at(b, 52), 255.0f / 2);
    EXPECT_FLOAT_EQ(f32_at(b, 64), 255.0f / 4);
    EXPECT_FLOAT_EQ(f32_at(b, 76), 255.0f); // texture scales after the frames' scales
    EXPECT_EQ(i32_at(b, 84), 2);
    EXPECT_EQ(i32_at(b, 92), 4); // vertices
}

// ---- Quantisation ------------------------------------------------------------------

TEST(MeshWriter, EightBitOnlyWhenNothingVisibleIsLost) {
    Mesh withSliver = box({-5, 0, -5}, {5, 10, 5});
    // A fin 0.003 thick: 8-bit steps of 10/255 would fold it flat.
    Mesh fin;
    fin.frames = {{{0, 2, 0.3f}, {0, 8, 0.3f}, {0, 5, 0.303f}}};
    fin.groups = {{face(0, 1, 2)}};
    append(withSliver, fin);
    Mesh withPipe = box({-5, 0, -5}, {5, 10, 5});
    // The pipe's radius of 0.12 is about three 8-bit steps of a model 10 units wide. On its own
    // the same pipe spans the whole range across its width, with steps near 0.001, and 8 bits are
    // enough.
    append(withPipe, pipe(0.12f, 8, 10)); // normals of a thin pipe turn with rounding
    struct Case {
        const char* name;
        Mesh mesh;
        bool eightBit;
    } cases[] = {{"plain box", box({-5, 0, -0.5f}, {5, 10, 0.5f}), true},
                 {"pipe alone", pipe(0.12f, 8, 10), true},
                 {"sliver of a fin", withSliver, false},
                 {"thin pipe in a big model", withPipe, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meshio::QuantReport report;
        const std::vector<uint8_t> b = encode_sm(c.mesh, Precision::Automatic, &report);
        // The choice is checked in three places that must agree: the encoder's report, the flag in
        // the bytes, and the rule applied to a separate measurement at 8 bits.
        EXPECT_EQ(report.eightBit, c.eightBit);
        EXPECT_EQ((i32_at(b, 17) & 2) != 0, c.eightBit);
        const meshio::QuantReport eight = meshio::measure_quantisation(c.mesh, true);
        EXPECT_EQ(meshio::looks_lossless(eight), c.eightBit);
        // The encoder reports what it measured at the width it chose.
        const meshio::QuantReport chosen = meshio::measure_quantisation(c.mesh, c.eightBit);
        // Exact equality is right here, since the same measurement is repeated on the same mesh at
        // the same width.
        EXPECT_EQ(report.maxError, chosen.maxError);
        EXPECT_EQ(report.maxNormalTurn, chosen.maxNormalTurn);
        EXPECT_EQ(report.facesKept, chosen.facesKept);
        // And the turn is the one between the normals the game computes from the
        // positions before and after storing.
        const meshio::FileInfo stored = meshio::inspect_bytes(b);
        ASSERT_TRUE(stored.complete);
        const auto before = meshio::vertex_normals(c.mesh.frames[0], c.mesh.groups);
        // The original groups are used for both sets of normals, so the stored positions are the
        // one thing that can turn them.
        const auto after = meshio::vertex_normals(stored.mesh.frames[0], c.mesh.groups);
        double turn = 0;
        for (size_t i = 0; i < before.size(); ++i) {
            const double cosine = double(before[i].x) * after[i].x +
                                  double(before[i].y) * after[i].y +
                                  double(before[i].z) * after[i].z;
            // Rounding can bring the dot product of two unit vectors slightly above 1, where acos
            // has no value, hence the clamp.
            turn = std::max(turn, std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / M_PI);
        }
        EXPECT_NEAR(report.maxNormalTurn, turn, 1e-3);
        if (c.eightBit) {
            // Rounding misses by at most half a step, 1/510 of the range, on one axis. With all
            // three axes off together that is 1.73 times as much, about 1/294, so 1/200 leaves
            // some room.
            EXPECT_LE(eight.maxError, eight.extent / 200);
            EXPECT_LE(eight.maxNormalTurn, meshio::kMaxNormalTurnDegrees);
        }
    }
}

TEST(MeshWriter, PositionsComeBackWithinHalfAStep) {
    Mesh m = tetrahedron();
    // This vertex lies between the steps, unlike the corners at the ends of the ranges. It stays
    // inside the box, so the ranges of 2, 3 and 4 used below still hold.
    m.frames[0].push_back({0.7311f, 1.2345f, 3.3333f});
    m.texcoords.push_back({0.25f, 0.75f});
    m.groups[0].push_back(face(4, 1, 2));
    for (Precision p : {Precision::Bits8, Precision::Bits16}) {
        const meshio::FileInfo info = meshio::inspect_bytes(encode_sm(m, p));
        ASSERT_TRUE(info.defects.empty()) << info.defects.front();
        const float steps = p == Precision::Bits8 ? 255.0f : 65535.0f;
        const float range[3] = {2, 3, 4};
        for (size_t v = 0; v < m.frames[0].size(); ++v) {
            const Vec3 a = m.frames[0][v], b = info.mesh.frames[0][v];
            // For X in 8 bits the limit is 2 / 255 / 2, about 0.0039. The factor 1.001 allows for
            // float arithmetic on top of the rounding.
            EXPECT_NEAR(a.x, b.x, range[0] / steps / 2 * 1.001f);
            EXPECT_NEAR(a.y, b.y, range[1] / steps / 2 * 1.001f);
            EXPECT_NEAR(a.z, b.z, range[2] / steps / 2 * 1.001f);
        }
        for (size_t g = 0; g < m.groups.size(); ++g)
            for (size_t f = 0; f < m.groups[g].size(); ++f)
                for (int k = 0; k < 3; ++k) {
                    // Indices are stored whole, so they must come back exactly, whatever the width
                    // of the positions.
                    EXPECT_EQ(info.mesh.groups[g][f].v[k], m.groups[g][f].v[k]);
                    EXPECT_EQ(info.mesh.groups[g][f].t[k], m.groups[g][f].t[k]);
                }
    }
}

TEST(MeshWriter, TextureCoordinatesBelowZeroMoveByWholeRepeats) {
    Mesh m = tetrahedron();
    // The smallest u is -1.5 and the smallest v is -3. The next whole numbers down are -2 and -3,
    // so adding 2 and 3 brings the lowest values to 0.5 and 0.
    m.texcoords = {{-1.5f, -3.0f}, {-0.5f, -2.25f}, {-1.0f, -2.0f}, {-1.25f, -2.5f}};
    const meshio::FileInfo info = meshio::inspect_bytes(encode_sm(m, Precision::Automatic));
    ASSERT_TRUE(info.complete);
    for (size_t i = 0; i < m.texcoords.size(); ++i) {
        // u moved by 2, v by 3: the same texels on a repeating texture.
        EXPECT_NEAR(info.mesh.texcoords[i].u, m.texcoords[i].u + 2, 1.0f / 255);
        EXPECT_NEAR(info.mesh.texcoords[i].v, m.texcoords[i].v + 3, 1.0f / 255);
    }
}

TEST(MeshWriter, RefusesMeshesTheFormatCannotHold) {
    // Applies one change to a fresh tetrahedron, so each case differs from a valid mesh in a
    // single respect.
    auto broken = [](auto change) {
        Mesh m = tetrahedron();
        change(m);
        return m;
    };
    // Texture index 4 is the first one past the end. A count of 70000 is more than 16-bit indices
    // can reach, and in the last case both ends are finite but their distance of 6e38 is beyond a
    // float.
    const Mesh cases[] = {
        broken([](Mesh& m) { m.groups[0][0].v[1] = 9; }),
        broken([](Mesh& m) { m.groups[0][0].t[2] = 4; }),
        broken([](Mesh& m) { m.frames[0][1].y = NAN; }),
        broken([](Mesh& m) {
            // Frame 1 has one vertex where frame 0 has four, and the faces are shared by the
            // frames.
            m.frames.push_back({{0, 0, 0}});
        }),
        broken([](Mesh& m) { m.frames.clear(); }),
        broken([](Mesh& m) { m.frames[0].resize(70000); }),
        broken([](Mesh& m) { m.frames[0][0].x = -3e38f, m.frames[0][1].x = 3e38f; }),
    };
    // Encoding as animated keeps the number of frames from being a reason for refusal, except
    // where there are none.
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(
            meshio::encode_mesh(cases[i], true, Precision::Automatic, bytes, nullptr, error))
            << i;
        EXPECT_FALSE(error.empty()) << i;
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // Both frames are valid and equal, so what is refused is a second frame in the static format.
    Mesh twoFrames = tetrahedron();
    twoFrames.frames.push_back(twoFrames.frames[0]);
    EXPECT_FALSE(
        meshio::encode_mesh(twoFrames, false, Precision::Automatic, bytes, nullptr, error));
}

TEST(MeshWriter, FailedWriteLeavesNoFile) {
    TempDir dir;
    std::string error;
    // The writer is not expected to create folders, so the failure comes from the path and not
    // from the mesh.
    const auto missing = dir.path() / "no-such-folder" / "a.sm";
    EXPECT_FALSE(
        meshio::write_mesh(missing, tetrahedron(), false, Precision::Automatic, nullptr, error));
    EXPECT_FALSE(std::filesystem::exists(missing));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
}

// ---- Checking reader ----------------------------------------------------------------

bool has_defect(const meshio::FileInfo& info, const std::string& words) {
    // One damaged byte may lead to several messages, so the words are looked for in all of them
    // and not just the first.
    for (const std::string& d : info.defects)
        if (d.find(words) != std::string::npos) return true;
    return false;
}

TEST(MeshReader, ReportsEveryKindOfDefect) {
    const std::vector<uint8_t> good = encode_sm(tetrahedron(), Precision::Bits8);
    const std::vector<uint8_t> goodFam = encode_fam(tetrahedron(), Precision::Bits16);
    // The four faces are the last 48 bytes, which puts the first face at byte 93 of this file.
    const size_t faces = good.size() - 4 * 12;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        meshio::FileKind expected;
        const char* defect;
    };
    std::vector<Case> cases;
    cases.push_back({"cut inside the faces",
                     {good.begin(), good.end() - 5},
                     meshio::FileKind::Unknown,
                     "counts beyond the file"});
    // Byte 30 falls within the offsets at 21 to 32, before any count could be read.
    cases.push_back({"cut inside the header",
                     {good.begin(), good.begin() + 30},
                     meshio::FileKind::Unknown,
                     "truncated"});
    // With a single frame the scales run from byte 52 to 63, so a cut at 60 splits the last of
    // them.
    cases.push_back({"animated, cut in its scales",
                     {goodFam.begin(), goodFam.begin() + 60},
                     meshio::FileKind::Unknown,
                     "beyond the file"});
    // Works on a copy, so the damage of one case does not reach the next.
    auto patched = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    // The second vertex index of the first face starts 2 bytes in. The texture indices follow the
    // three vertex indices at 6, so the second of them is at 8. Their high bytes are 0, and the
    // new low byte is the whole value.
    cases.push_back({"vertex index out of range", patched(faces + 2, 7), meshio::FileKind::Unknown,
                     "vertex index 7 out of range"});
    cases.push_back({"texture index out of range", patched(faces + 8, 9), meshio::FileKind::Unknown,
                     "texture-coordinate index 9 out of range"});
    // The group count starts at byte 53, so 56 is its highest byte. Setting it to 0x40 turns 2
    // into 1073741826.
    cases.push_back(
        {"a billion groups", patched(56, 0x40), meshio::FileKind::Unknown, "groups do not fit"});
    // Byte 68 is the highest of the vertex count at 65, and 0x80 sets the sign bit.
    cases.push_back({"negative vertex count", patched(68, 0x80), meshio::FileKind::Unknown,
                     "VertexCount is negative"});
    cases.push_back({"zero scale",
                     [&] {
                         // Bytes 33 to 36 hold the X scale, and four zero bytes make the float 0.
                         std::vector<uint8_t> b = good;
                         std::memset(&b[33], 0, 4);
                         return b;
                     }(),
                     meshio::FileKind::Unknown, "scale is 0"});
    std::vector<uint8_t> longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    cases.push_back(
        {"bytes after the end", longer, meshio::FileKind::Unknown, "3 bytes after the end"});
    cases.push_back(
        {"wrong magic read as a .sm", patched(0, 'X'), meshio::FileKind::Static, "wrong magic"});
    // The same bytes as in the case before. Only the kind the caller expects decides whether the
    // reader goes on or gives up.
    cases.push_back(
        {"not a mesh at all", patched(0, 'X'), meshio::FileKind::Unknown, "not a mesh file"});
    for (const Case& c : cases) {
        const meshio::FileInfo info = meshio::inspect_bytes(c.bytes, c.expected);
        EXPECT_TRUE(has_defect(info, c.defect))
            << c.name << ": " << (info.defects.empty() ? "no defect" : info.defects[0]);
    }
    // The undamaged files are read too, for otherwise a reader that reported defects everywhere
    // would pass.
    EXPECT_TRUE(meshio::inspect_bytes(good).defects.empty());
    EXPECT_TRUE(meshio::inspect_bytes(goodFam).defects.empty());
    // A file read past a wrong magic still decodes as the loader would.
    EXPECT_TRUE(meshio::inspect_bytes(patched(0, 'X'), meshio::FileKind::Static).complete);
}

// ---- Loading back through the 3D library ---------------------------------------------

struct LoadBack : ::testing::Test {
    // The library stays open for the tests of this suite and is closed after the last of them.
    static void SetUpTestSuite() { ASSERT_TRUE(VXT_Open(64, 64)); }
    static void TearDownTestSuite() { VXT_Close(); }
    TempDir dir;
};

// Without texture coordinates the files store texture index 0 in every face.
void expect_same_faces(const Mesh& m, const TGroup* loaded, int32_t count) {
    const auto& groups = m.groups;
    const bool tex = !m.texcoords.empty();
    // The assertions stop the indexing below from running past either array. A failed one leaves
    // this function but not the test that called it.
    ASSERT_EQ(size_t(count), groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        ASSERT_EQ(size_t(loaded[g].Count), groups[g].size());
        for (size_t f = 0; f < groups[g].size(); ++f) {
            const TFace& t = loaded[g].Faces[f];
            const Face& e = groups[g][f];
            EXPECT_EQ(t.V1, e.v[0]);
            EXPECT_EQ(t.V2, e.v[1]);
            EXPECT_EQ(t.V3, e.v[2]);
            EXPECT_EQ(t.T1, tex ? e.t[0] : 0);
            EXPECT_EQ(t.T2, tex ? e.t[1] : 0);
            EXPECT_EQ(t.T3, tex ? e.t[2] : 0);
        }
    }
}

TEST_F(LoadBack, StaticMeshMatchesWithinTheStep) {
    Mesh m = box({-5, 0, -0.5f}, {5, 10, 0.5f});
    // The pipe's radius is again about three 8-bit steps of the box, which makes the automatic
    // choice 16 bits. The loop below then asks for 8 bits as well, so both decoders are loaded.
    append(m, pipe(0.12f, 8, 10)); // forces 16 bits
    m.texcoords.clear();
    // One texture coordinate per vertex, as the joined faces need. U runs from 0 to 1 and V from 0
    // to 2, so a range wider than one repeat is stored too.
    for (size_t v = 0; v < m.frames[0].size(); ++v)
        m.texcoords.push_back({float(v % 7) / 6, float(v % 5) / 2});
    for (Precision p : {Precision::Automatic, Precision::Bits8}) {
        const auto file = dir.path() / "m.sm";
        std::string error;
        meshio::QuantReport report;
        ASSERT_TRUE(meshio::write_mesh(file, m, false, p, &report, error)) << error;
        const meshio::FileInfo info = meshio::inspect_file(file);
        TStaticMesh* loaded = nullptr;
        SMesh_LoadFromFile(file.c_str(), &loaded);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->Flags, info.flags);
        ASSERT_EQ(size_t(loaded->VertexCount), m.frames[0].size());
        // The widest axes span 10 units. A whole step is allowed, twice what rounding should cost.
        const float step = report.eightBit ? 10.0f / 255 : 10.0f / 65535;
        for (size_t v = 0; v < m.frames[0].size(); ++v) {
            EXPECT_NEAR(loaded->Vertices[v].X, m.frames[0][v].x, step);
            EXPECT_NEAR(loaded->Vertices[v].Y, m.frames[0][v].y, step);
            EXPECT_NEAR(loaded->Vertices[v].Z, m.frames[0][v].z, step);
        }
        ASSERT_EQ(size_t(loaded->TexCoordCount), m.texcoords.size());
        for (size_t t = 0; t < m.texcoords.size(); ++t) {
            // The values are compared with what the checking reader decoded, not with the source.
            // Reader and library must arrive at the same floats from the same bytes, so no
            // tolerance is given.
            EXPECT_EQ(loaded->TexCoords[t].U, info.mesh.texcoords[t].u);
            EXPECT_EQ(loaded->TexCoords[t].V, info.mesh.texcoords[t].v);
        }
        expect_same_faces(m, loaded->Groups, loaded->GroupCount);
        TVector3 box;
        SMesh_GetBox(&box, loaded);
        // The box holds the largest coordinate on each axis, and must match the reader's exactly.
        EXPECT_EQ(box.X, info.boxMax.x);
        EXPECT_EQ(box.Y, info.boxMax.y);
        EXPECT_EQ(box.Z, info.boxMax.z);
        SMesh_Free(&loaded);
    }
}

TEST_F(LoadBack, AnimatedMeshMatchesFrameByFrame) {
    Mesh m = box({-1, 0, -1}, {1, 2, 1});
    // Each frame is wider and higher than the last. At f = 4 the factor is 2.2 and the lift 2, so
    // X reaches 2.2 and Y reaches 4, and the frames need different scales.
    for (int f = 1; f < 5; ++f) {
        std::vector<Vec3> frame = m.frames[0];
        for (Vec3& p : frame) p = {p.x * (1 + 0.3f * f), p.y + 0.5f * f, p.z};
        m.frames.push_back(frame);
    }
    const auto file = dir.path() / "m.fam";
    std::string error;
    meshio::QuantReport report;
    ASSERT_TRUE(meshio::write_mesh(file, m, true, Precision::Automatic, &report, error)) << error;
    TFFAnimMesh* loaded = nullptr;
    FFAMesh_LoadFromFile(file.c_str(), &loaded);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->FrameCount, 5);
    ASSERT_EQ(size_t(loaded->VertexCount), m.frames[0].size());
    EXPECT_EQ(loaded->TexCoordCount, 0);
    for (int f = 0; f < 5; ++f) {
        // One step at the width the writer chose, taken over the extent it reported.
        const float step = report.extent / (report.eightBit ? 255.0f : 65535.0f);
        for (size_t v = 0; v < m.frames[size_t(f)].size(); ++v) {
            EXPECT_NEAR(loaded->Vertices[f][v].X, m.frames[size_t(f)][v].x, step);
            EXPECT_NEAR(loaded->Vertices[f][v].Y, m.frames[size_t(f)][v].y, step);
        }
    }
    // This mesh has no texture coordinates, so the texture indices given by face() are expected
    // back as 0.
    expect_same_faces(m, loaded->Groups, loaded->GroupCount);
    TVector3 box;
    FFAMesh_GetBox(&box, loaded);
    EXPECT_NEAR(box.Y, 4.0f, report.extent / 255); // reached only in the last frame
    FFAMesh_Free(&loaded);
}

} // namespace
