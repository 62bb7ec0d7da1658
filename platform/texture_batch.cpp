// Many textures at once: the files are decoded and their mipmaps made on worker
// threads while the calling thread uploads them in order (and decodes too when it
// would otherwise wait), so a start-up that loads every texture of the game takes
// about the uploads' time rather than the decoders'.
#include "gfx_internal.h"
#include "internal.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Enough to keep the uploads fed; more only competes with the rasteriser's threads.
constexpr unsigned kMaxWorkers = 4;
// Images decoded ahead of the uploads, per worker: bounds the memory in flight.
constexpr int32_t kAheadPerWorker = 2;

struct Batch {
    int32_t count = 0;
    const char* const* files = nullptr;
    const int32_t* keyColors = nullptr;
    const int32_t* flags = nullptr;
    int32_t window = 1;

    std::mutex lock;
    std::condition_variable changed;
    int32_t next = 0;     // the next file a worker takes
    int32_t uploaded = 0; // files the calling thread is done with
    std::vector<nv::gfx::PreparedTexture> prepared;
    std::vector<char> ready;
};

const char* file_at(const Batch& batch, int32_t i) {
    return batch.files[i] ? batch.files[i] : "";
}

// Takes the next file and prepares it, the lock released meanwhile; false when no
// file may be taken now (all are taken, or the uploads are a window behind).
bool prepare_next(Batch& batch, std::unique_lock<std::mutex>& hold) {
    if (batch.next >= batch.count || batch.next >= batch.uploaded + batch.window) return false;
    const int32_t i = batch.next++;
    hold.unlock();
    nv::gfx::PreparedTexture prepared =
        nv::gfx::prepare_texture(file_at(batch, i), batch.keyColors[i], batch.flags[i]);
    hold.lock();
    batch.prepared[i] = std::move(prepared);
    batch.ready[i] = 1;
    batch.changed.notify_all();
    return true;
}

void work(Batch& batch) {
    std::unique_lock<std::mutex> hold(batch.lock);
    while (batch.next < batch.count)
        if (!prepare_next(batch, hold)) batch.changed.wait(hold);
}

// Decodes the files on workers and hands each prepared texture, in order, to
// finish on this thread.
template <typename Finish>
void load_batch(int32_t count, const char* const* files, const int32_t* keyColors,
                const int32_t* flags, Finish finish) {
    Batch batch;
    batch.count = count;
    batch.files = files;
    batch.keyColors = keyColors;
    batch.flags = flags;
    batch.prepared.resize(count);
    batch.ready.assign(count, 0);
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned workers = std::min({cores, kMaxWorkers, static_cast<unsigned>(count)});
    batch.window = static_cast<int32_t>(workers) * kAheadPerWorker;

    std::vector<std::thread> threads;
    try {
        for (unsigned i = 0; i < workers; ++i) threads.emplace_back(work, std::ref(batch));
    } catch (const std::system_error&) {
        // Fewer workers, or none: this thread decodes whatever they do not.
    }
    for (int32_t i = 0; i < count; ++i) {
        nv::gfx::PreparedTexture prepared;
        {
            // Rather than wait for the file a worker is on, decode one further on.
            std::unique_lock<std::mutex> hold(batch.lock);
            while (!batch.ready[i])
                if (!prepare_next(batch, hold)) batch.changed.wait(hold);
            prepared = std::move(batch.prepared[i]);
        }
        finish(i, prepared);
        prepared = {};
        {
            std::lock_guard<std::mutex> hold(batch.lock);
            batch.uploaded = i + 1;
        }
        batch.changed.notify_all();
    }
    for (std::thread& thread : threads) thread.join();
    // The decoders' buffers were freed in the workers' own heaps; give their pages back.
    malloc_trim(0);
}

} // namespace

extern "C" {

NAVRO_API void Tex_LoadFromFiles(int32_t count, const char* const* files, int32_t keyColor,
                                 const int32_t* flags, TTexture** textures) {
    if (count <= 0 || !files || !flags || !textures) return;
    if (keyColor != -1) keyColor &= 0xFFFFFF;
    const std::vector<int32_t> keyColors(count, keyColor);
    load_batch(count, files, keyColors.data(), flags,
               [&](int32_t i, const nv::gfx::PreparedTexture& prepared) {
                   const char* file = files[i] ? files[i] : "";
                   TTexture* tex = nv::gfx::find_cached_texture(file, keyColor, flags[i]);
                   textures[i] =
                       tex ? tex : nv::gfx::finish_texture(file, keyColor, flags[i], prepared);
               });
}

NAVRO_API void Tex_Restore(int32_t count, TTexture* const* textures) {
    if (count <= 0 || !textures) return;
    std::vector<TTexture*> empty;
    std::vector<std::string> files;
    std::vector<int32_t> keyColors, flags;
    for (int32_t i = 0; i < count; ++i) {
        std::string file;
        int32_t keyColor = -1, flag = 0;
        if (!textures[i] || textures[i]->ID != 0 ||
            !nv::gfx::texture_source(textures[i], file, keyColor, flag) ||
            std::find(empty.begin(), empty.end(), textures[i]) != empty.end())
            continue;
        empty.push_back(textures[i]);
        files.push_back(std::move(file));
        keyColors.push_back(keyColor);
        flags.push_back(flag);
    }
    if (empty.empty()) return;
    std::vector<const char*> paths;
    for (const std::string& file : files) paths.push_back(file.c_str());
    load_batch(static_cast<int32_t>(empty.size()), paths.data(), keyColors.data(), flags.data(),
               [&](int32_t i, const nv::gfx::PreparedTexture& prepared) {
                   nv::gfx::refill_texture(empty[i], paths[i], prepared);
               });
}

} // extern "C"
