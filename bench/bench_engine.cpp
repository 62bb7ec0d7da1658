// The engine's per-frame costs, headless at 800 x 600: a nearly empty frame and a
// busy frame of 1000 sprites. Every frame ends with glFinish, so the figures
// include the software rasteriser's work. Then a sprite against the raw-GL quad
// it draws, and the loop's timer dispatch alone.
#include <navro_test.h>

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TTexture* g_sprite = nullptr;
TFont* g_font = nullptr;
int g_ticks = 0;

// A 64 x 64 soft dot, and a font of 8 x 12 blocks for the printable ASCII codes.
void make_assets() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nv_bench_engine";
    std::filesystem::create_directories(dir);
    std::vector<uint8_t> dot(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int d2 = (x - 32) * (x - 32) + (y - 32) * (y - 32);
            uint8_t* p = &dot[(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(d2 < 1024 ? 255 - d2 / 4 : 0);
        }
    const std::string dotFile = (dir / "dot.png").string();
    stbi_write_png(dotFile.c_str(), 64, 64, 4, dot.data(), 64 * 4);

    std::vector<uint8_t> sheet(256 * 128 * 3, 0);
    std::ofstream layout(dir / "font.ofi");
    layout << "ofi 1\nimage 256 128\nline 16\n";
    for (int code = 32; code < 127; ++code) {
        const int cell = code - 32, x0 = (cell % 24) * 10, y0 = (cell / 24) * 14;
        for (int y = y0; y < y0 + 12; ++y)
            for (int x = x0; x < x0 + 8; ++x) sheet[(y * 256 + x) * 3] = 255;
        layout << code << ' ' << x0 << ' ' << y0 << " 8 12 0 2 9\n";
    }
    layout.close();
    const std::string sheetFile = (dir / "font.png").string();
    stbi_write_png(sheetFile.c_str(), 256, 128, 3, sheet.data(), 256 * 3);

    g_sprite = Tex_LoadFromFile(dotFile.c_str(), -1, TEX_MIPMAP | TEX_REPEAT);
    g_font = Text_LoadFontFromFile(sheetFile.c_str(), (dir / "font.ofi").string().c_str(), 0, 128);
}

bool open_engine(benchmark::State& state) {
    if (!VXT_Open(800, 600)) {
        state.SkipWithError("no headless GL context");
        return false;
    }
    make_assets();
    return true;
}

void frame() {
    VXT_Frame();
    glFinish();
}

void draw_empty_frame() {
    FX_SetBlendMode(FX_BLEND_NORMAL);
    SSprite_Draw(g_sprite, 100, 100, 64, 64, 255, 0, FX_BLEND);
    Text_Draw(g_font, 10, 10, "FPS: 60  Moonrise Trail", 1.0f, 0, 255, 0xFFFFFF);
}

// The particle pass of a busy frame: additive, tinted, small sprites.
void draw_1000_sprites() {
    FX_SetBlendMode(FX_BLEND_ADD);
    for (int i = 0; i < 1000; ++i) {
        FX_SetColorMix(0x3399FF + i);
        SSprite_Draw(g_sprite, (i * 37) % 780, (i * 53) % 580, 24, 24, 200, i % 360,
                     FX_BLEND | FX_COLOR_MIX);
    }
    FX_SetBlendMode(FX_BLEND_NORMAL);
}

using Clock = std::chrono::steady_clock;
Clock::time_point g_firstCall, g_lastCall;

// ---- a sprite against its raw-GL quad -----------------------------------------
// The particle pass's sprites as raw GL can draw them at best: the state set once,
// then a coloured, textured quad each, turned as SSprite_Draw turns it.
void draw_raw_quads() {
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, g_sprite->ID);
    FX_SetBlendMode(FX_BLEND_ADD);
    const float u[4] = {0, g_sprite->U, g_sprite->U, 0}, v[4] = {g_sprite->V, g_sprite->V, 0, 0};
    for (int i = 0; i < 1000; ++i) {
        const float centreX = (i * 37) % 780 + 12.0f, centreY = (i * 53) % 580 + 12.0f;
        const double radians = (i % 360) * (M_PI / 180.0);
        const float c = static_cast<float>(std::cos(radians)) * 12.0f;
        const float s = static_cast<float>(std::sin(radians)) * 12.0f;
        const float dx[4] = {-c + s, c + s, c - s, -c - s}, dy[4] = {-s - c, s - c, s + c, -s + c};
        const uint32_t tint = 0x3399FF + i;
        glColor4ub(tint & 0xFF, (tint >> 8) & 0xFF, (tint >> 16) & 0xFF, 200);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(u[k], v[k]);
            glVertex2f(centreX + dx[k], centreY + dy[k]);
        }
        glEnd();
    }
    FX_SetBlendMode(FX_BLEND_NORMAL);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

// The same sprites in one batch.
void draw_1000_sprites_batched() {
    FX_BeginBatch();
    draw_1000_sprites();
    FX_EndBatch();
}

// In one batch, each sprite setting the additive mode around itself as the menu's
// streaks do.
void draw_1000_streaks_batched() {
    FX_BeginBatch();
    for (int i = 0; i < 1000; ++i) {
        FX_SetBlendMode(FX_BLEND_ADD);
        FX_SetColorMix(0x3399FF + i);
        SSprite_Draw(g_sprite, (i * 37) % 780, (i * 53) % 580, 24, 24, 200, i % 360,
                     FX_BLEND | FX_COLOR_MIX);
        FX_SetBlendMode(FX_BLEND_NORMAL);
    }
    FX_EndBatch();
}

constexpr void (*kSpritePasses[])() = {draw_1000_sprites, draw_1000_sprites_batched,
                                       draw_1000_streaks_batched};

struct PassTimes {
    void (*sprites)();
    double raw, sprite; // seconds in this repetition
    double lastSprite;  // of the last frame
    int64_t frames;
};
PassTimes g_passes;

// From an idle GL queue to a finished one, so each pass pays for its own pixels.
double timed_pass(void (*pass)()) {
    glFinish();
    const Clock::time_point start = Clock::now();
    pass();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Both passes in one frame, in turns first, so neither always finds a warm queue.
void draw_raw_and_sprites() {
    double raw = 0, sprite = 0;
    if (g_passes.frames++ % 2) {
        raw = timed_pass(draw_raw_quads);
        sprite = timed_pass(g_passes.sprites);
    } else {
        sprite = timed_pass(g_passes.sprites);
        raw = timed_pass(draw_raw_quads);
    }
    g_passes.raw += raw;
    g_passes.sprite += sprite;
    g_passes.lastSprite = sprite;
}

double smallest(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
// Nearest rank: with fewer than 100 repetitions, the largest.
double p99(const std::vector<double>& v) {
    std::vector<double> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = static_cast<size_t>(std::ceil(0.99 * sorted.size()));
    return sorted[std::max<size_t>(rank, 1) - 1];
}

void first_tick() {
    g_firstCall = Clock::now();
    ++g_ticks;
}
void tick() {
    ++g_ticks;
}
void last_tick() {
    g_lastCall = Clock::now();
    ++g_ticks;
}

void BM_EmptyFrame(benchmark::State& state) {
    if (!open_engine(state)) return;
    VX_RegProcedure(VX_PROC_DRAW, draw_empty_frame);
    for (auto _ : state) frame();
    VXT_Close();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

void BM_Frame1000Sprites(benchmark::State& state) {
    if (!open_engine(state)) return;
    VX_RegProcedure(VX_PROC_DRAW, draw_1000_sprites);
    for (auto _ : state) frame();
    state.SetItemsProcessed(state.iterations() * 1000);
    VXT_Close();
}
BENCHMARK(BM_Frame1000Sprites)->Unit(benchmark::kMicrosecond);

// Time: the sprite pass of a frame. ratio: the sprite passes' time over the raw
// passes' in a repetition (1.0: a sprite costs what its raw quad costs).
// Argument: 0 sprites alone, 1 in one batch, 2 in one batch menu-style.
void BM_SpriteVsRawQuad(benchmark::State& state) {
    if (!open_engine(state)) return;
    g_passes = {kSpritePasses[state.range(0)], 0, 0, 0, 0};
    VX_RegProcedure(VX_PROC_DRAW, draw_raw_and_sprites);
    VXT_Frame(); // the rasteriser compiles its shaders for the first pass of a context
    g_passes.raw = g_passes.sprite = 0;
    g_passes.frames = 0;
    for (auto _ : state) {
        VXT_Frame();
        state.SetIterationTime(g_passes.lastSprite);
    }
    const double quads = 1000.0 * g_passes.frames;
    state.counters["ratio"] = g_passes.sprite / g_passes.raw;
    state.counters["raw_us"] = g_passes.raw / quads * 1e6;
    state.counters["sprite_us"] = g_passes.sprite / quads * 1e6;
    VXT_Close();
}
BENCHMARK(BM_SpriteVsRawQuad)
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(10)
    ->Repetitions(20)
    ->ComputeStatistics("min", smallest)
    ->ComputeStatistics("p99", p99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// One timer dispatch: the loop's check of a due timer, the clock read and the
// call, measured between the first and the last of all TIMER_CAPACITY timers
// due in a pass, so the pass's clear and finish stay outside the figure.
void BM_TimerDispatch(benchmark::State& state) {
    if (!VXT_Open(16, 16)) return state.SkipWithError("no headless GL context");
    Timer_Create(first_tick, 20, 0);
    for (int i = 2; i < TIMER_CAPACITY; ++i) Timer_Create(tick, 20, 0);
    Timer_Create(last_tick, 20, 0);
    VXT_AdvanceClock(20); // due from the first pass on
    g_ticks = 0;
    for (auto _ : state) {
        VXT_Frame();
        const std::chrono::duration<double> span = g_lastCall - g_firstCall;
        state.SetIterationTime(span.count() / (TIMER_CAPACITY - 1));
    }
    if (g_ticks != state.iterations() * TIMER_CAPACITY) state.SkipWithError("a timer was not due");
    VXT_Close();
}
// A fixed count of passes: the measured time is a small part of each pass.
BENCHMARK(BM_TimerDispatch)
    ->UseManualTime()
    ->Iterations(2000)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kNanosecond);

} // namespace
