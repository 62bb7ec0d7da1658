// The module player's one song. The game thread loads and frees the module only
// while no mixer stream refers to it, so the audio thread owns it while it plays.
#include "xmplayer.h"

#include <mixer_stream.h>
#include <xmp.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

struct Song {
    xmp_context context = nullptr;
    int32_t stream = -1;
    bool loop = true;
    std::atomic<bool> ended{false};
    // The tick being handed out: libxmp renders one at a time.
    const char* tick = nullptr;
    int32_t tickBytes = 0, tickUsed = 0;
};

Song g_song;

// The module's next tick, or false at its end. A tick of no samples (a module of no
// channels, a tempo of 0) ends the song too: libxmp's own xmp_play_buffer would ask
// for the next tick for ever, and the mixer thread with it.
bool next_tick(Song& song) {
    if (xmp_play_frame(song.context) != 0) return false;
    xmp_frame_info info;
    xmp_get_frame_info(song.context, &info);
    // libxmp counts loops: 1 ends after the first pass.
    if ((!song.loop && info.loop_count >= 1) || info.buffer_size <= 0) return false;
    song.tick = static_cast<const char*>(info.buffer);
    song.tickBytes = info.buffer_size;
    song.tickUsed = 0;
    return true;
}

// The ticks one after another, as xmp_play_buffer copies them; what follows the
// end stays silent.
void render(int16_t* out, int32_t frames, void* user) {
    auto* song = static_cast<Song*>(user);
    char* dest = reinterpret_cast<char*>(out);
    const int32_t wanted = frames * 2 * int32_t(sizeof(int16_t));
    for (int32_t filled = 0; filled < wanted && !song->ended.load();) {
        if (song->tickUsed == song->tickBytes && !next_tick(*song)) {
            song->ended.store(true);
            break;
        }
        const int32_t n = std::min(wanted - filled, song->tickBytes - song->tickUsed);
        std::memcpy(dest + filled, song->tick + song->tickUsed, size_t(n));
        filled += n;
        song->tickUsed += n;
    }
}

void stop_song() {
    if (g_song.stream > 0) Mix_RemoveStream(g_song.stream);
    g_song.stream = -1;
    if (g_song.context) {
        xmp_end_player(g_song.context);
        xmp_release_module(g_song.context);
        xmp_free_context(g_song.context);
    }
    g_song.context = nullptr;
}

bool load(xmp_context context, const void* song, int32_t length, int32_t flags) {
    if (flags & XM_FILE) return xmp_load_module(context, static_cast<const char*>(song)) == 0;
    if ((flags & XM_MEMORY) && length > 0)
        return xmp_load_module_from_memory(context, song, length) == 0;
    return false;
}

} // namespace

bool XM_PlaySong(const void* song, int32_t length, int32_t flags) {
    stop_song();
    if (!song) return false;
    xmp_context context = xmp_create_context();
    if (!context) return false;
    if (!load(context, song, length, flags)) {
        xmp_free_context(context);
        return false;
    }
    if (xmp_start_player(context, MIX_RATE, 0) != 0) {
        xmp_release_module(context);
        xmp_free_context(context);
        return false;
    }
    g_song.context = context;
    g_song.loop = (flags & XM_NOLOOP) == 0;
    g_song.tick = nullptr;
    g_song.tickBytes = g_song.tickUsed = 0;
    g_song.ended.store(false);
    g_song.stream = Mix_AddStream(render, &g_song);
    if (g_song.stream < 0) {
        stop_song();
        return false;
    }
    return true;
}
