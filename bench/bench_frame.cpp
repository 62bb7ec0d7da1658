// A busy frame of the game, headless at 800 x 600, drawn by DrawFrame as the
// engine's draw callback: a lamp-lit level of about 1,000 objects with 20 enemies
// and the jinn, 500 particles, the HUD, all in view. Every frame ends with
// glFinish, so the figures include the software rasteriser's work. The mode
// timers are held still, so only the drawing is timed. Side by side in the same
// run, the raw limit: the same model triangles, shadows and particles from one
// vertex buffer per texture and pass, with the fewest state changes (the
// decorations' glows and halos are left out of it, so it is, if anything, too
// fast). Run it with the driver's default threads and with LP_NUM_THREADS=2.
// Buffer objects are core GL 1.5: the raw limit calls them directly.
#define GL_GLEXT_PROTOTYPES

#include "gui/gui.h"
#include "open_game.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sim/state.h"
#include "world/base.h"
#include "world/random.h"
#include "world/view.h"
#include "world/world.h"

#include <navro_test.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void Put(const char* kind, const char* name, float x, float z, int32_t angle, uint8_t shaded) {
    AddObject(kind, name, x, z, angle, shaded, 0, 0);
    World.Objects[World.ObjectCount - 1].Active = 1;
    World.Objects[World.ObjectCount - 1].Counter = 300;
}

// A 60 x 60 yard of floor tiles with props, lamps, pickups and machines on a
// 2-unit grid between them, seen whole from above.
void BusyLevel() {
    static const char* const props[] = {"crate1", "barrel1", "box1", "pillar1",  "pow_2",
                                        "spd",    "gen1",    "gen2", "rooflamp", "neon1"};
    ResetWorld();
    World.LightColour = 0xC09080;
    World.ViewDistance = 150;
    for (int i = -3; i <= 2; ++i)
        for (int j = -3; j <= 2; ++j)
            Put("sm", (i + j) % 2 ? "floor1" : "floor2", i * 10.0f + 5, j * 10.0f + 5, 0, 0);
    for (int i = 0; World.ObjectCount < 980; ++i) {
        const float x = -29.0f + (i % 30) * 2, z = -29.0f + (i / 30 % 30) * 2;
        Put("sm", props[i % 10], x, z, (i * 37) % 360, i % 3 == 0);
    }
    for (int i = 0; i < 20; ++i) {
        const char name[] = {'e', 'n', 'e', 'm', 'y', static_cast<char>('1' + i % 6), 0};
        Put("fam", name, -24.0f + i * 2.4f, 12.0f - (i % 4) * 8, i * 18, 1);
    }
    Put("fam", "jinn.attack", 0, 0, 30, 1);
    static const char* const kinds[] = {"part", "part_ball", "part_blood", "part_fire2",
                                        "part_smoke"};
    for (int i = 0; i < 500; ++i)
        AddEffect(kinds[i % 5], -24 + (i % 25) * 2, 2 + (i % 7) * 0.5f, -24 + (i / 25) * 2, 0, 0, 0,
                  0.5f + (i % 3) * 0.3f, 0);
    for (int32_t i = 0; i < World.EffectCount; ++i) World.Effects[i].Life = 60 + i % 190;
    View.Camera->Pos = {0, 62, 48};
    View.Camera->View = {0, 0, 0};
    for (TTimer* t : {Modes.GameTimer, Modes.MenuTimer, Modes.EditorTimer}) {
        t->Enabled = t == Modes.GameTimer;
        t->Interval = 1 << 30;
        t->Last = U_GetTime();
    }
    Game.Health = 400;
    Game.Fov = 80;
    Game.CursorShown = false;
    LevelState.FadeAlpha = 255;
    GuiShow("wnd_menu", false);
    Obj_SetMaterial(1, 2, static_cast<uint32_t>(World.LightColour), 128); // the game step's tint
}

int32_t Faces(int32_t groups, const TGroup* g) {
    int32_t n = 0;
    for (int32_t i = 0; i < groups; ++i) n += g[i].Count;
    return n;
}

// The models' triangles of the level (the decorations' quads and spheres aside).
double ModelTriangles() {
    double n = 0;
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (const TStaticMesh* m = o.Kind == "sm" ? StaticMeshOf(o.Name) : nullptr)
            n += Faces(m->GroupCount, m->Groups);
        for (const char* half : {".walk", ".top"})
            if (const TFFAnimMesh* m = AnimMeshOf(o.Name.substr(0, 6) + half))
                n += Faces(m->GroupCount, m->Groups);
    }
    return n;
}

double Smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Median(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    return sorted[sorted.size() / 2];
}
// Nearest rank: with fewer than 100 repetitions, the largest.
double P99(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

// ---- The raw limit -----------------------------------------------------------

struct Vertex {
    float x, y, z, nx, ny, nz, u, v;
    uint8_t r, g, b, a;
};

enum Pass { kOpaque, kShadow, kGlow, kPlain };

struct Batch {
    Pass pass;
    const TTexture* tex;
    GLuint buffer = 0, indices = 0;
    GLsizei count = 0; // indices
};

std::vector<Batch> g_batches;

// Obj_RotateY(angle) as glRotatef does it.
void Turn(float angle, float x, float z, float& ox, float& oz) {
    const float a = angle * 3.14159265f / 180, c = std::cos(a), s = std::sin(a);
    ox = x * c + z * s;
    oz = -x * s + z * c;
}

// A mesh's triangles as indexed corners: one vertex per distinct pair of position
// and texture coordinate, as the driver's display lists share them.
struct Indexed {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

void AddMesh(Indexed& out, const TVector3* pos, const TVector3* nrm, const TTexCoord* uv,
             int32_t uvCount, int32_t vertexCount, const TGroup* groups, int32_t groupCount,
             float x, float z, float angle) {
    std::map<uint32_t, uint32_t> corner;
    for (int32_t g = 0; g < groupCount; ++g)
        for (int32_t f = 0; f < groups[g].Count; ++f) {
            const TFace& face = groups[g].Faces[f];
            const uint16_t vs[] = {face.V1, face.V2, face.V3}, ts[] = {face.T1, face.T2, face.T3};
            if (face.V1 >= vertexCount || face.V2 >= vertexCount || face.V3 >= vertexCount)
                continue;
            for (int k = 0; k < 3; ++k) {
                const uint16_t t = ts[k] < uvCount ? ts[k] : 0;
                const uint32_t key = static_cast<uint32_t>(vs[k]) << 16 | t;
                const auto [it, added] =
                    corner.emplace(key, static_cast<uint32_t>(out.vertices.size()));
                if (added) {
                    Vertex v{};
                    Turn(angle, pos[vs[k]].X, pos[vs[k]].Z, v.x, v.z);
                    v.x += x;
                    v.z += z;
                    v.y = pos[vs[k]].Y;
                    Turn(angle, nrm[vs[k]].X, nrm[vs[k]].Z, v.nx, v.nz);
                    v.ny = nrm[vs[k]].Y;
                    v.u = uv[t].U;
                    v.v = uv[t].V;
                    v.r = v.g = v.b = 255;
                    v.a = 128;
                    out.vertices.push_back(v);
                }
                out.indices.push_back(it->second);
            }
        }
}

// A quad facing the camera of the benchmark (its right and up axes).
void AddQuad(Indexed& out, float x, float y, float z, float s, uint32_t colour, uint8_t alpha,
             const float right[3], const float up[3], bool flat) {
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const auto first = static_cast<uint32_t>(out.vertices.size());
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) out.indices.push_back(first + k);
    for (const auto& c : corners) {
        Vertex v{};
        if (flat) { // on the floor
            v.x = x + c[0] * s;
            v.y = y;
            v.z = z + c[1] * s;
        } else {
            v.x = x + (c[0] * right[0] + c[1] * up[0]) * s;
            v.y = y + (c[0] * right[1] + c[1] * up[1]) * s;
            v.z = z + (c[0] * right[2] + c[1] * up[2]) * s;
        }
        v.ny = 1;
        v.u = c[0] > 0 ? 1.0f : 0.0f;
        v.v = c[1] > 0 ? 1.0f : 0.0f;
        v.r = colour & 0xFF;
        v.g = (colour >> 8) & 0xFF;
        v.b = (colour >> 16) & 0xFF;
        v.a = alpha;
        out.vertices.push_back(v);
    }
}

void BuildRawBatches() {
    std::map<std::pair<int, const TTexture*>, Indexed> sorted;
    // The view's right and up axes, from the camera's modelview matrix.
    Set3DMode(80);
    Cam3D_Set(View.Camera);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float right[3] = {m[0], m[4], m[8]}, up[3] = {m[1], m[5], m[9]};
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        if (o.Kind == "sm") {
            if (const TStaticMesh* mesh = StaticMeshOf(o.Name))
                AddMesh(sorted[{kOpaque, TextureOf(o.Name)}], mesh->Vertices, mesh->Normals,
                        mesh->TexCoords, std::max(mesh->TexCoordCount, 1), mesh->VertexCount,
                        mesh->Groups, mesh->GroupCount, o.X, o.Z, static_cast<float>(o.Angle));
        } else {
            for (const char* half : {".walk", ".top"})
                if (const TFFAnimMesh* mesh = AnimMeshOf(o.Name.substr(0, 6) + half))
                    AddMesh(sorted[{kOpaque, TextureOf(o.Name)}], mesh->Vertices[0],
                            mesh->Normals[0], mesh->TexCoords, std::max(mesh->TexCoordCount, 1),
                            mesh->VertexCount, mesh->Groups, mesh->GroupCount, o.X, o.Z,
                            static_cast<float>(o.Angle));
        }
        if (o.Shaded) {
            const TVector3 box = o.Kind == "sm" ? StaticBox(o.Name) : AnimBox(o.Name);
            AddQuad(sorted[{kShadow, TextureOf("shadow")}], o.X, 0.1f, o.Z, std::max(box.X, box.Z),
                    0, 200, right, up, true);
        }
    }
    for (int32_t i = 0; i < World.EffectCount; ++i) {
        const TEffect& e = World.Effects[i];
        const bool glow = e.Name != "part_smoke";
        AddQuad(sorted[{glow ? kGlow : kPlain, TextureOf(e.Name == "part_blood"   ? "evilball"
                                                         : e.Name == "part_fire2" ? "exp"
                                                                                  : "light")}],
                e.X, e.Y, e.Z, 2 * e.Size, 0x8888FF, static_cast<uint8_t>(e.Life / 3), right, up,
                false);
    }
    for (auto& [key, mesh] : sorted) {
        Batch b{static_cast<Pass>(key.first), key.second};
        glGenBuffers(1, &b.buffer);
        glBindBuffer(GL_ARRAY_BUFFER, b.buffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &b.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        b.count = static_cast<GLsizei>(mesh.indices.size());
        g_batches.push_back(b);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The same 3D view as DrawFrame (fog, light, camera, sky), then every batch.
void RawFrame() {
    Set3DMode(static_cast<float>(Game.Fov));
    ZBuffer_SetDepth(0.01f, static_cast<float>(World.ViewDistance));
    Light_SetPosition(1, 0, 10, 0, 1);
    Cam3D_Set(View.Camera);
    Obj_Begin(OBJ_TEXTURE);
    Obj_Move(View.Camera->Pos.X, View.Camera->Pos.Y - 1, View.Camera->Pos.Z);
    Obj_Scale(10, 5, 10);
    SkyBox_Draw();
    Obj_End();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    for (const Batch& b : g_batches) {
        if (b.pass == kOpaque) {
            glEnable(GL_LIGHTING);
            glDisableClientState(GL_COLOR_ARRAY);
            glColor4ub(255, 255, 255, 128);
        } else {
            glDisable(GL_LIGHTING);
            glEnableClientState(GL_COLOR_ARRAY);
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            FX_SetBlendMode(b.pass == kGlow ? FX_BLEND_ADD : FX_BLEND_NORMAL);
        }
        glBindTexture(GL_TEXTURE_2D, b.tex ? b.tex->ID : 0);
        glBindBuffer(GL_ARRAY_BUFFER, b.buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(0));
        glNormalPointer(GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(12));
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(24));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), reinterpret_cast<void*>(32));
        glDrawElements(GL_TRIANGLES, b.count, GL_UNSIGNED_INT, nullptr);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    FX_SetBlendMode(FX_BLEND_NORMAL);
}

double TimedFrame(VX_Procedure draw) {
    VX_RegProcedure(VX_PROC_DRAW, draw);
    const auto start = Clock::now();
    VXT_Frame();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Time: the game's frame. Counters: both frames' min, median and p99 in ms, and
// the ratio of the medians (1.0: the game draws as fast as the raw limit).
void BM_BusyLevelFrameVsRawLimit(benchmark::State& state) {
    OpenGame();
    BusyLevel();
    if (g_batches.empty()) BuildRawBatches();
    for (int i = 0; i < 2; ++i) { // the rasteriser compiles its shaders in the first frames
        TimedFrame(DrawFrame);
        TimedFrame(RawFrame);
    }
    std::vector<double> game, raw;
    for (auto _ : state) {
        game.push_back(TimedFrame(DrawFrame));
        raw.push_back(TimedFrame(RawFrame));
        state.SetIterationTime(game.back() / 1e3);
    }
    VX_RegProcedure(VX_PROC_DRAW, DrawFrame);
    state.counters["game_min_ms"] = Smallest(game);
    state.counters["game_median_ms"] = Median(game);
    state.counters["game_p99_ms"] = P99(game);
    state.counters["raw_min_ms"] = Smallest(raw);
    state.counters["raw_median_ms"] = Median(raw);
    state.counters["raw_p99_ms"] = P99(raw);
    state.counters["ratio"] = Median(game) / Median(raw);
    state.counters["objects"] = World.ObjectCount;
    state.counters["model_triangles"] = ModelTriangles();
    state.counters["particles"] = World.EffectCount;
}
BENCHMARK(BM_BusyLevelFrameVsRawLimit)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

} // namespace
