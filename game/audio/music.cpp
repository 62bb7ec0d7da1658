/*
 * Opens the menu theme once and then switches it on request, while the level module goes straight
 * to the XM player. The menu functions share the Music record: OpenMenuMusic fills it, the ticks
 * do nothing while it holds no theme, and CloseMusic empties it.
 */
#include "music.h"

#include <adr.h>
#include <xmplayer.h>

TMusic Music;

void OpenMenuMusic() {
    Music.MusicDevice = AdrOpenDevice("winmm", "");
    AdrSampleSource* source = AdrOpenSampleSource("data/music/menu.ogg", ADR_FF_AUTODETECT);
    Music.MenuMusic = AdrOpenSound(Music.MusicDevice, source, true);
    // The record keeps plain pointers, so it takes a reference on each object, which CloseMusic
    // gives back.
    if (Music.MusicDevice) Music.MusicDevice->ref();
    if (Music.MenuMusic) Music.MenuMusic->ref();
}

void MenuMusicTick(int32_t musicOn) {
    AdrOutputStream* theme = Music.MenuMusic;
    if (!theme) return;
    if (musicOn == 1) {
        if (!theme->isPlaying()) theme->play();
    } else {
        theme->stop();
    }
}

void SilenceMenuMusic() {
    AdrOutputStream* theme = Music.MenuMusic;
    if (theme && theme->isPlaying()) {
        theme->reset();
        theme->stop();
    }
}

void StartLevelMusic(int32_t musicOn) {
    StopLevelMusic();
    if (musicOn == 1) XM_PlaySong("data/music/level.xm", 0, XM_FILE);
}

void StopLevelMusic() {
    XM_PlaySong(nullptr, 0, 0);
}

void CloseMusic() {
    if (Music.MenuMusic) Music.MenuMusic->unref();
    if (Music.MusicDevice) Music.MusicDevice->unref();
    Music.MenuMusic = nullptr;
    Music.MusicDevice = nullptr;
}
