#include "music.h"

#include "shell/settings.h"

#include <adr.h>
#include <xmplayer.h>

AdrAudioDevice* MusicDevice = nullptr;
AdrOutputStream* MenuMusic = nullptr;

void OpenMenuMusic() {
    MusicDevice = AdrOpenDevice("winmm", "");
    AdrSampleSource* source = AdrOpenSampleSource("data/music/menu.ogg", ADR_FF_AUTODETECT);
    MenuMusic = AdrOpenSound(MusicDevice, source, true);
    if (MusicDevice) MusicDevice->ref();
    if (MenuMusic) MenuMusic->ref();
}

void MenuMusicTick() {
    if (!MenuMusic) return;
    if (MusicOn == 1) {
        if (!MenuMusic->isPlaying()) MenuMusic->play();
    } else {
        MenuMusic->stop();
    }
}

void SilenceMenuMusic() {
    if (MenuMusic && MenuMusic->isPlaying()) {
        MenuMusic->reset();
        MenuMusic->stop();
    }
}

void StartLevelMusic() {
    StopLevelMusic();
    if (MusicOn == 1) XM_PlaySong("data/music/level.xm", 0, XM_FILE);
}

void StopLevelMusic() {
    XM_PlaySong(nullptr, 0, 0);
}

void CloseMusic() {
    if (MenuMusic) MenuMusic->unref();
    if (MusicDevice) MusicDevice->unref();
    MenuMusic = nullptr;
    MusicDevice = nullptr;
}
