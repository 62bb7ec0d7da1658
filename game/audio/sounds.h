// The named sound list: every "data/snd/*.wav", played and stopped by its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TS_Item {
    int32_t Sound = -1; // the engine's handle
    std::string Name;   // the file name without folder and extension
};

struct TS_List {
    std::vector<TS_Item> Items;
    int32_t Count = 0;
};

extern TS_List Sounds;

void LoadSounds(TS_List& list, const std::string& folder, const std::string& mask);
void AddSound(TS_List& list, const std::string& name, const std::string& path);
// A name that is not in the list plays (or stops) item 0; an empty list does nothing.
void PlaySound(TS_List& list, const std::string& name, uint8_t loop);
// At 11000 Hz when slow is 1 (Slow Time), else at the sound's own rate.
void PlaySoundSlow(TS_List& list, const std::string& name, uint8_t loop, int32_t slow);
void StopSound(TS_List& list, const std::string& name);
// How many copies of a sound may play at once.
int32_t SoundCopies(const std::string& name);
