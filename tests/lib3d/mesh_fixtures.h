// Helpers of the mesh and list tests: little-endian file images written field by
// field, the GL test context with a -1 ... 1 orthographic view and its pixels, and
// meshes loaded from images in a scratch folder.
#pragma once

#include "gl_fixture.h"
#include "support/temp_dir.h"

#include <navro3d.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace meshtest {

// Builds a file image in the order the fields are appended.
struct Bytes {
    std::string data;

    Bytes& raw(const void* p, size_t n) {
        data.append(static_cast<const char*>(p), n);
        return *this;
    }
    Bytes& text(const char* s) { return raw(s, std::strlen(s)); }
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& f32(float v) { return raw(&v, 4); }
    Bytes& u8(uint8_t v) { return raw(&v, 1); }
    Bytes& u16(uint16_t v) { return raw(&v, 2); }
    Bytes& face(uint16_t v1, uint16_t v2, uint16_t v3, uint16_t t1 = 0, uint16_t t2 = 0,
                uint16_t t3 = 0) {
        return u16(v1).u16(v2).u16(v3).u16(t1).u16(t2).u16(t3);
    }
};

// A flat ".sm": positions given as 16-bit quantised triples with scale 1 and
// offset 0 unless stated, one group per entry of faces_per_group.
struct SmSpec {
    int32_t flags = 0;
    float offset[3] = {0, 0, 0};
    float scale[3] = {1, 1, 1};
    float tex_scale[2] = {1, 1};
    std::vector<std::vector<uint16_t>> positions;           // qx, qy, qz each
    std::vector<std::vector<uint8_t>> tex_coords;           // qu, qv each (written with flag 1)
    int32_t tex_coord_count = -1;                           // -1: tex_coords.size()
    std::vector<std::vector<std::vector<uint16_t>>> groups; // faces: V1 V2 V3 [T1 T2 T3]
};

inline void append_body(Bytes& b, const SmSpec& s, size_t frames) {
    for (auto& g : s.groups) b.i32(static_cast<int32_t>(g.size()));
    b.i32(static_cast<int32_t>(s.positions.size() / frames));
    b.i32(s.tex_coord_count >= 0 ? s.tex_coord_count : static_cast<int32_t>(s.tex_coords.size()));
    for (auto& p : s.positions)
        for (uint16_t q : p) (s.flags & MESH_BYTE_VERTICES) ? b.u8(uint8_t(q)) : b.u16(q);
    if (s.flags & MESH_TEXCOORDS)
        for (auto& t : s.tex_coords) b.u8(t[0]).u8(t[1]);
    for (auto& g : s.groups)
        for (auto& f : g) {
            uint16_t v[6] = {0, 0, 0, 0, 0, 0};
            for (size_t i = 0; i < f.size() && i < 6; ++i) v[i] = f[i];
            b.face(v[0], v[1], v[2], v[3], v[4], v[5]);
        }
}

inline std::string sm_image(const SmSpec& s) {
    Bytes b;
    b.text("NAVRO_STATIC_MESH").i32(s.flags);
    for (float o : s.offset) b.f32(o);
    for (float c : s.scale) b.f32(c);
    b.f32(s.tex_scale[0]).f32(s.tex_scale[1]).i32(static_cast<int32_t>(s.groups.size()));
    append_body(b, s, 1);
    return b.data;
}

// A ".fam": positions holds all vertices of frame 0, then of frame 1 ...; one
// scale triple per frame.
struct FamSpec {
    SmSpec mesh;
    std::vector<std::vector<float>> frame_scales; // one {sx, sy, sz} per frame
};

inline std::string fam_image(const FamSpec& s) {
    Bytes b;
    const auto frames = static_cast<int32_t>(s.frame_scales.size());
    b.text("NAVRO_FRAME_BY_FRAME_ANIMTED").i32(s.mesh.flags).i32(frames);
    b.i32(static_cast<int32_t>(s.mesh.groups.size()));
    for (float o : s.mesh.offset) b.f32(o);
    for (auto& sc : s.frame_scales) b.f32(sc[0]).f32(sc[1]).f32(sc[2]);
    b.f32(s.mesh.tex_scale[0]).f32(s.mesh.tex_scale[1]);
    append_body(b, s.mesh, frames > 0 ? static_cast<size_t>(frames) : 1);
    return b.data;
}

// Screen positions for the orthographic view: x, y in -1 ... 1 map onto a
// kSize x kSize viewport; quantised as q / 100 - 1 with the offsets below.
constexpr int kSize = 64;
inline uint16_t q(float x) {
    return static_cast<uint16_t>(x * 100.0f + 100.0f + 0.5f);
}
inline void centre_offsets(SmSpec& s) {
    s.offset[0] = s.offset[1] = -1.0f;
    s.scale[0] = s.scale[1] = s.scale[2] = 100.0f;
}

// The GL test context with an orthographic -1 ... 1 view, plain white drawing
// without depth test or lighting.
struct GLFixture : GlTest {
    GLFixture() : GlTest(kSize, kSize) {}
    void SetUp() override {
        GlTest::SetUp();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glColor4ub(255, 255, 255, 255);
    }
    static void clear() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The pixel under view point (x, y), x and y in -1 ... 1 (y up).
    static const Rgba& at(const std::vector<Rgba>& px, float x, float y) {
        int col = static_cast<int>((x + 1.0f) * 0.5f * kSize);
        int row = static_cast<int>((1.0f - (y + 1.0f) * 0.5f) * kSize);
        col = col < 0 ? 0 : col >= kSize ? kSize - 1 : col;
        row = row < 0 ? 0 : row >= kSize ? kSize - 1 : row;
        return px[static_cast<size_t>(row) * kSize + static_cast<size_t>(col)];
    }
    static bool lit(const std::vector<Rgba>& px, float x, float y) { return at(px, x, y).r > 128; }
    static int lit_count(const std::vector<Rgba>& px) {
        int n = 0;
        for (const Rgba& c : px) n += c.r > 128 || c.g > 128;
        return n;
    }
};

// The load and free calls of each mesh kind, for the fixtures below.
template <class Mesh> struct MeshCalls;
template <> struct MeshCalls<TStaticMesh> {
    static constexpr auto load = SMesh_LoadFromFile;
    static constexpr auto release = SMesh_Free;
    static constexpr const char* file = "mesh.sm";
};
template <> struct MeshCalls<TFFAnimMesh> {
    static constexpr auto load = FFAMesh_LoadFromFile;
    static constexpr auto release = FFAMesh_Free;
    static constexpr const char* file = "mesh.fam";
};

// Loads meshes from images written into a scratch folder; the meshes are freed
// when the test ends.
template <class Mesh> struct MeshFixture : GLFixture {
    TempDir dir;
    std::vector<Mesh*> loaded;

    Mesh* load(const std::string& image, const std::string& name = MeshCalls<Mesh>::file) {
        dir.write(name, image);
        Mesh* mesh = nullptr;
        MeshCalls<Mesh>::load((dir.path() / name).c_str(), &mesh);
        loaded.push_back(mesh);
        return mesh;
    }
    void TearDown() override {
        for (Mesh*& m : loaded) MeshCalls<Mesh>::release(&m);
        GLFixture::TearDown();
    }
};

} // namespace meshtest
