// Mesh loading and drawing: a 100,000-triangle ".sm" and a 10-frame ".fam" of
// the same grid, generated into a scratch folder. Loads report the file size,
// what the mesh keeps and the peak of heap bytes during the load (counted by the
// allocator hooks below); draws run at 800 x 600 headless in immediate mode, from
// a display list and from a vertex buffer. NV_SHOTS=folder saves a picture.
#include <navro3d.h>
#include <navro_test.h>

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// ---- heap counter ---------------------------------------------------------------
// Every allocation of the process goes through these (they take precedence over
// the C library's), so the loader's arrays and its file buffer are counted.
namespace {
std::atomic<int64_t> g_heapNow{0};
std::atomic<int64_t> g_heapPeak{0};

void note_alloc(void* p) {
    if (!p) return;
    const int64_t now = g_heapNow += static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
}
void note_free(void* p) {
    if (p) g_heapNow -= static_cast<int64_t>(malloc_usable_size(p));
}
} // namespace

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);

void* malloc(size_t n) noexcept {
    void* p = __libc_malloc(n);
    note_alloc(p);
    return p;
}
void* calloc(size_t n, size_t size) noexcept {
    void* p = __libc_calloc(n, size);
    note_alloc(p);
    return p;
}
void* realloc(void* old, size_t n) noexcept {
    const int64_t before = old ? static_cast<int64_t>(malloc_usable_size(old)) : 0;
    void* p = __libc_realloc(old, n);
    if (p || n == 0) g_heapNow -= before;
    note_alloc(p);
    return p;
}
void* memalign(size_t alignment, size_t n) noexcept {
    void* p = __libc_memalign(alignment, n);
    note_alloc(p);
    return p;
}
void* aligned_alloc(size_t alignment, size_t n) noexcept {
    return memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) noexcept {
    *out = memalign(alignment, n);
    return *out || n == 0 ? 0 : ENOMEM;
}
void free(void* p) noexcept {
    note_free(p);
    __libc_free(p);
}
}

namespace {

// ---- the generated files ------------------------------------------------------------
constexpr int kQuadsX = 250, kQuadsZ = 200; // 100,000 triangles
constexpr int kFrames = 10;
constexpr int kGroups = 4;

struct Writer {
    std::string data;
    template <class T> void put(T v) { data.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

uint16_t height_at(int x, int z, int frame) {
    const double h = std::sin(x * 0.15 + frame * 0.6) * std::cos(z * 0.11);
    return static_cast<uint16_t>(32768 + 30000 * h);
}

// A wavy grid of qx x qz quads; positions span about -25 ... 25 by -20 ... 20 for
// the full grid, heights -1 ... 1. frames 0 writes a ".sm".
std::string grid_image(int qx, int qz, int frames) {
    const int vx = qx + 1, vz = qz + 1;
    Writer w;
    w.data = frames ? "NAVRO_FRAME_BY_FRAME_ANIMTED" : "NAVRO_STATIC_MESH";
    w.put<int32_t>(MESH_TEXCOORDS);
    if (frames) {
        w.put<int32_t>(frames);
        w.put<int32_t>(kGroups);
    }
    w.put<float>(-25.0f);
    w.put<float>(-1.0f);
    w.put<float>(-20.0f);
    for (int f = 0; f < std::max(frames, 1); ++f) {
        w.put<float>(256.0f / 0.2f);
        w.put<float>(32768.0f);
        w.put<float>(256.0f / 0.2f);
    }
    w.put<float>(255.0f);
    w.put<float>(255.0f);
    if (!frames) w.put<int32_t>(kGroups);
    const int faces = 2 * qx * qz;
    for (int g = 0; g < kGroups; ++g) w.put<int32_t>(faces / kGroups);
    w.put<int32_t>(vx * vz);
    w.put<int32_t>(vx * vz);
    for (int f = 0; f < std::max(frames, 1); ++f)
        for (int z = 0; z < vz; ++z)
            for (int x = 0; x < vx; ++x) {
                w.put<uint16_t>(static_cast<uint16_t>(x * 256));
                w.put<uint16_t>(height_at(x, z, f));
                w.put<uint16_t>(static_cast<uint16_t>(z * 256));
            }
    for (int z = 0; z < vz; ++z)
        for (int x = 0; x < vx; ++x) {
            w.put<uint8_t>(static_cast<uint8_t>(x));
            w.put<uint8_t>(static_cast<uint8_t>(z));
        }
    // Two faces per quad, counter-clockwise seen from above; the texture
    // coordinates share the vertices' numbers.
    for (int z = 0; z < qz; ++z)
        for (int x = 0; x < qx; ++x) {
            const uint16_t a = uint16_t(z * vx + x), b = uint16_t(a + 1), c = uint16_t(a + vx),
                           d = uint16_t(c + 1);
            for (uint16_t i : {a, c, b, a, c, b, b, c, d, b, c, d}) w.put<uint16_t>(i);
        }
    return w.data;
}

struct Files {
    std::filesystem::path dir;
    std::string sm, fam;
    size_t sm_bytes = 0, fam_bytes = 0;

    Files() {
        char scratch[] = "/tmp/bench_mesh_XXXXXX";
        dir = mkdtemp(scratch);
        sm = (dir / "grid.sm").string();
        fam = (dir / "grid.fam").string();
        sm_bytes = write(sm, grid_image(kQuadsX, kQuadsZ, 0));
        fam_bytes = write(fam, grid_image(kQuadsX, kQuadsZ, kFrames));
    }
    ~Files() { std::filesystem::remove_all(dir); }
    static size_t write(const std::string& path, const std::string& data) {
        std::ofstream(path, std::ios::binary).write(data.data(), std::streamsize(data.size()));
        // On disk, so that drop_cached can take the pages out of the page cache.
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        fsync(fd);
        close(fd);
        return data.size();
    }
};

Files& files() {
    static Files f;
    return f;
}

double mib(double bytes) {
    return bytes / (1024.0 * 1024.0);
}

// The arrays a loaded mesh keeps: texture coordinates (at least one) and the
// groups with their faces, plus per vertex a position and a normal (per frame,
// with two row pointers a frame).
size_t shared_bytes(int32_t tex_coords, const TGroup* groups, int32_t group_count) {
    size_t n = sizeof(TTexCoord) * size_t(std::max(tex_coords, 1));
    for (int g = 0; g < group_count; ++g)
        n += sizeof(TGroup) + sizeof(TFace) * size_t(groups[g].Count);
    return n;
}
size_t kept_bytes(const TStaticMesh* m) {
    return 2 * sizeof(TVector3) * size_t(m->VertexCount) +
           shared_bytes(m->TexCoordCount, m->Groups, m->GroupCount);
}
size_t kept_bytes(const TFFAnimMesh* m) {
    const size_t frames = size_t(m->FrameCount);
    return 2 * sizeof(TVector3) * frames * size_t(m->VertexCount) + 2 * sizeof(TVector3*) * frames +
           shared_bytes(m->TexCoordCount, m->Groups, m->GroupCount);
}

// Makes the next read of the file come from the disk, as at the game's start.
void drop_cached(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

// The file's bytes alone, read the way the loader reads them.
void read_bytes(const std::string& path, std::string& out) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    fstat(fd, &st);
    out.resize(size_t(st.st_size));
    size_t done = 0;
    while (done < out.size()) {
        const ssize_t n = read(fd, out.data() + done, out.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    close(fd);
}

void BM_ReadFileOnly(benchmark::State& state, bool anim, bool cold) {
    const std::string& path = anim ? files().fam : files().sm;
    std::string image;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_cached(path);
            state.ResumeTiming();
        }
        read_bytes(path, image);
        benchmark::DoNotOptimize(image.data());
    }
    state.counters["file_MiB"] = mib(double(image.size()));
}

template <class Mesh, class Load, class Free>
void run_load(benchmark::State& state, const std::string& path, size_t file_bytes, bool cold,
              Load load, Free release) {
    int64_t peak = 0;
    size_t kept = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            drop_cached(path);
            state.ResumeTiming();
        }
        const int64_t before = g_heapNow.load();
        g_heapPeak = before;
        Mesh* m = nullptr;
        load(path.c_str(), &m);
        peak = std::max(peak, g_heapPeak.load() - before);
        kept = kept_bytes(m);
        release(&m);
    }
    state.counters["file_MiB"] = mib(double(file_bytes));
    state.counters["kept_MiB"] = mib(double(kept));
    state.counters["peak_heap_MiB"] = mib(double(peak));
}

void BM_LoadStatic(benchmark::State& state, bool cold) {
    run_load<TStaticMesh>(state, files().sm, files().sm_bytes, cold, SMesh_LoadFromFile,
                          SMesh_Free);
}
// Grids of 4,000 to 100,000 triangles: the time per triangle stays about flat, as the
// normals are one pass over the faces.
void BM_LoadStaticScaling(benchmark::State& state) {
    const int qx = int(state.range(0)), qz = qx * 4 / 5;
    const std::string path = (files().dir / ("scaling" + std::to_string(qx) + ".sm")).string();
    const size_t bytes = Files::write(path, grid_image(qx, qz, 0));
    run_load<TStaticMesh>(state, path, bytes, false, SMesh_LoadFromFile, SMesh_Free);
    state.counters["triangles"] = 2.0 * qx * qz;
    state.counters["ns_per_triangle"] =
        benchmark::Counter(2.0 * qx * qz * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    std::filesystem::remove(path);
}

void BM_LoadAnimated(benchmark::State& state, bool cold) {
    run_load<TFFAnimMesh>(state, files().fam, files().fam_bytes, cold, FFAMesh_LoadFromFile,
                          FFAMesh_Free);
}

// ---- drawing --------------------------------------------------------------------------
struct Scene {
    TStaticMesh* mesh = nullptr;
    TFFAnimMesh* anim = nullptr;
    uint32_t list = 0;
    TVBO vbo{};

    Scene() {
        if (!VXT_Open(800, 600)) std::abort();
        VX3D_Init();
        SMesh_LoadFromFile(files().sm.c_str(), &mesh);
        FFAMesh_LoadFromFile(files().fam.c_str(), &anim);
        list = DrawList_Begin();
        SMesh_Draw(mesh);
        DrawList_End();
        // The grid's texture coordinates follow its vertices one to one.
        vbo.HasNormals = vbo.HasTexCoords = true;
        for (int32_t i = 0; i < mesh->VertexCount; ++i) {
            const TVector3 &p = mesh->Vertices[i], &n = mesh->Normals[i];
            VBO_AddVertex(&vbo, p.X, p.Y, p.Z);
            VBO_AddNormal(&vbo, n.X, n.Y, n.Z, -1);
            VBO_AddTexCoord(&vbo, mesh->TexCoords[i].U, mesh->TexCoords[i].V, -1);
        }
        for (int32_t g = 0; g < mesh->GroupCount; ++g)
            for (int32_t f = 0; f < mesh->Groups[g].Count; ++f) {
                const TFace& face = mesh->Groups[g].Faces[f];
                VBO_AddIndex(&vbo, face.V1);
                VBO_AddIndex(&vbo, face.V2);
                VBO_AddIndex(&vbo, face.V3);
            }
        VBO_Create(&vbo, true);
    }
    void begin() {
        glClearColor(0.1f, 0.12f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ZBuffer_SetDepth(0.1f, 200.0f);
        Set3DMode(60.0f);
        TCamera3D* cam = Cam3D_Create();
        cam->Pos = {0.0f, 22.0f, 34.0f};
        cam->View = {0.0f, 0.0f, 0.0f};
        Cam3D_Set(cam);
        Cam3D_Free(&cam);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const float light[4] = {0.3f, 1.0f, 0.4f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, light);
        const float dim[4] = {0.25f, 0.25f, 0.25f, 1.0f};
        glLightfv(GL_LIGHT0, GL_AMBIENT, dim); // VX3D_Init's white ambient would flatten the waves
        glEnable(GL_COLOR_MATERIAL);
        glColor3f(0.9f, 0.7f, 0.4f);
    }
    void end(const char* shot) {
        glDisable(GL_LIGHTING);
        glFinish();
        if (const char* folder = std::getenv("NV_SHOTS"))
            VXT_SaveScreenshot((std::string(folder) + "/" + shot).c_str());
    }
};

Scene& scene() {
    static Scene s;
    return s;
}

template <class Draw> void run_draw(benchmark::State& state, const char* shot, Draw draw) {
    Scene& s = scene();
    for (auto _ : state) {
        s.begin();
        draw(s);
        glFinish();
    }
    s.end(shot);
    state.counters["triangles"] = 2.0 * kQuadsX * kQuadsZ;
}

void BM_DrawImmediate(benchmark::State& state) {
    run_draw(state, "mesh_immediate.png", [](Scene& s) { SMesh_Draw(s.mesh); });
}
void BM_DrawDisplayList(benchmark::State& state) {
    run_draw(state, "mesh_list.png", [](Scene& s) { DrawList_Draw(s.list); });
}
void BM_DrawVbo(benchmark::State& state) {
    run_draw(state, "mesh_vbo.png", [](Scene& s) { VBO_Draw(&s.vbo); });
}
void BM_DrawAnimatedSmooth(benchmark::State& state) {
    run_draw(state, "mesh_smooth.png", [](Scene& s) { FFAMesh_DrawSmooth(s.anim, 4, 0.5f); });
}
void BM_ClearOnly(benchmark::State& state) {
    run_draw(state, "mesh_clear.png", [](Scene&) {});
}

} // namespace

// Loads first, before the GL context adds its own allocations. "warm" reads the
// file from the page cache, "cold" from the disk.
BENCHMARK_CAPTURE(BM_ReadFileOnly, sm_warm, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFileOnly, sm_cold, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadStatic, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadStatic, cold, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStaticScaling)->Arg(50)->Arg(125)->Arg(250)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFileOnly, fam_warm, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadFileOnly, fam_cold, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAnimated, warm, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadAnimated, cold, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDisplayList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawVbo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAnimatedSmooth)->Unit(benchmark::kMillisecond);
