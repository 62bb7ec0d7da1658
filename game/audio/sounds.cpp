/*
 * Fills a list with the sounds of a folder and plays or stops them by name. Loading uses the file
 * name without its extension as the key and asks SoundCopies how many copies may overlap. Playing
 * and stopping both go through Find, a linear search for the exact name, so of two sounds with one
 * name the earlier is used.
 */
#include "sounds.h"

#include "world/lists.h"

#include <navro.h>

TS_List Sounds;

namespace {

const TS_Item* Find(const TS_List& list, const std::string& name) {
    // Checked first because the fallback at the end takes the address of item 0, which an empty
    // list does not have.
    if (list.Count <= 0) return nullptr;
    for (int32_t i = 0; i < list.Count; ++i)
        if (list.Items[i].Name == name) return &list.Items[i];
    return &list.Items[0];
}

} // namespace

int32_t SoundCopies(const std::string& name) {
    struct Limit {
        const char* name;
        int32_t copies;
    };
    // "eplosion" is the list's own spelling: the sound named "explosion" gets the
    // default, so several explosions can overlap.
    static const Limit limits[] = {{"eplosion", 1}, {"meat", 2}, {"top_move", 2}, {"carres", 1},
                                   {"flm", 2},      {"moan", 1}, {"scrm", 2}};
    for (const Limit& limit : limits)
        if (name == limit.name) return limit.copies;
    return 6;
}

void LoadSounds(TS_List& list, const std::string& folder, const std::string& mask) {
    const TF_list names = ListFiles(folder + mask);
    list.Items.reserve(static_cast<size_t>(list.Count + names.Count));
    for (int32_t i = 0; i < names.Count; ++i)
        AddSound(list, StripExt(names.Items[i]), folder + names.Items[i]);
}

void AddSound(TS_List& list, const std::string& name, const std::string& path) {
    // Count, not the vector's size, says how many items are in use: a spare slot past it is filled
    // before the vector grows.
    if (static_cast<int32_t>(list.Items.size()) <= list.Count) list.Items.resize(list.Count + 1);
    TS_Item& item = list.Items[list.Count];
    item.Name = name;
    item.Sound = Snd_LoadFromFile(path.c_str(), SoundCopies(name));
    ++list.Count;
}

void PlaySound(TS_List& list, const std::string& name, uint8_t loop) {
    if (const TS_Item* item = Find(list, name)) Snd_Play(item->Sound, 0, 0, 0, loop);
}

void PlaySoundSlow(TS_List& list, const std::string& name, uint8_t loop, int32_t slow) {
    if (const TS_Item* item = Find(list, name))
        Snd_Play(item->Sound, 0, 0, slow == 1 ? 11000 : 0, loop);
}

void StopSound(TS_List& list, const std::string& name) {
    if (const TS_Item* item = Find(list, name)) Snd_Stop(item->Sound);
}
