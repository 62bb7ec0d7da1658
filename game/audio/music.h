// The game's two tunes: the menu theme through the stream player (restarted
// whenever it ends while the menus are up) and the level module through the XM
// player (looping until stopped). Both obey the "Music" setting, which the
// callers pass in.
#pragma once

#include <cstdint>

class AdrAudioDevice;
class AdrOutputStream;

// The output device and the menu theme's stream, held for the whole run.
struct TMusic {
    AdrAudioDevice* MusicDevice = nullptr;
    AdrOutputStream* MenuMusic = nullptr;
};

extern TMusic Music;

// At start-up: opens the output device and the menu theme.
void OpenMenuMusic();
// Every menu tick: plays the theme while music is on (musicOn 1), stops it otherwise.
void MenuMusicTick(int32_t musicOn);
// Every game tick: rewinds and stops the theme if it plays.
void SilenceMenuMusic();
// When a level starts: the level module, if music is on.
void StartLevelMusic(int32_t musicOn);
void StopLevelMusic();
// On "quit": releases the theme and the device.
void CloseMusic();
