// The level music's player: one XM (or other tracker) module at a time, rendered by
// libxmp in the engine's mixer stream callback; it shares no game data.
#pragma once

#include <cstdint>

enum {
    XM_MEMORY = 1, // song points at length bytes of a module in memory
    XM_FILE = 2,   // song is a file name
    XM_NOLOOP = 8, // play once instead of looping
};

// (file, 0, XM_FILE) stops the current song and starts that module, looping;
// (nullptr, 0, 0) only stops. Returns true when a song now plays; a missing or
// broken module plays nothing.
bool XM_PlaySong(const void* song, int32_t length, int32_t flags);
