// The module player's one song. The game thread loads and frees the module only
// while no mixer stream refers to it, so the audio thread owns it while it plays.
#include "xmplayer.h"

#include <mixer_stream.h>
#include <xmp.h>

#include <atomic>

namespace {

struct Song {
    xmp_context context = nullptr;
    int32_t stream = -1;
    bool loop = true;
    std::atomic<bool> ended{false};
};

Song g_song;

void render(int16_t* out, int32_t frames, void* user) {
    auto* song = static_cast<Song*>(user);
    if (song->ended.load()) return;
    // libxmp counts loops: 0 plays on forever, 1 ends after the first pass.
    if (xmp_play_buffer(song->context, out, frames * 2 * int(sizeof(int16_t)),
                        song->loop ? 0 : 1) != 0)
        song->ended.store(true);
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
    g_song.ended.store(false);
    g_song.stream = Mix_AddStream(render, &g_song);
    if (g_song.stream < 0) {
        stop_song();
        return false;
    }
    return true;
}
