#include "settings.h"

#include <navro.h>
#include <navro3d.h>

TSettings Settings;

const char* const SettingsFile = "config.ini";

namespace {

void ApplyScreenMode() {
    if (Settings.ScreenMode == 0) {
        Settings.ScreenWidth = 1024;
        Settings.ScreenHeight = 768;
    } else if (Settings.ScreenMode == 1) {
        Settings.ScreenWidth = 800;
        Settings.ScreenHeight = 600;
    }
}

} // namespace

void DeclareSettingsKeys() {
    INI_Add("Prefs", "Screen");
    INI_Add("Prefs", "Resolution");
    INI_Add("Prefs", "Vsync");
    INI_Add("Prefs", "Music");
    INI_Add("Other", "Show FPS");
    INI_Add("Other", "Blur");
    INI_Add("Other", "Boost");
}

void LoadScreenSetting() {
    INI_LoadFromFile(SettingsFile);
    Settings.ScreenMode = INI_ReadKeyInt("Prefs", "Screen");
    ApplyScreenMode();
}

void LoadSettings() {
    TSettings& s = Settings;
    INI_LoadFromFile(SettingsFile);
    s.ScreenMode = INI_ReadKeyInt("Prefs", "Screen");
    s.StoredResolution = INI_ReadKeyInt("Prefs", "Resolution");
    s.Vsync = INI_ReadKeyInt("Prefs", "Vsync");
    s.MusicOn = INI_ReadKeyInt("Prefs", "Music");
    s.ShowFps = INI_ReadKeyInt("Other", "Show FPS");
    s.Progress = INI_ReadKeyInt("Other", "Blur");
    s.LowDetail = INI_ReadKeyInt("Other", "Boost");
    ApplyScreenMode();
    if (VX_GetOptions()->Width != s.ScreenWidth) {
        VX_ChangeScreenOptions(s.ScreenWidth, s.ScreenHeight, 32, 0, 0, 0);
        VX_ChangeScreenOptions(s.ScreenWidth, s.ScreenHeight, 32, 0, 1, 0);
    }
    VX_SetVSync(s.Vsync);
    VX3D_Init();
}

void SaveSettings() {
    const TSettings& s = Settings;
    INI_WriteKeyInt("Prefs", "Screen", s.ScreenMode);
    INI_WriteKeyInt("Prefs", "Resolution", s.StoredResolution);
    INI_WriteKeyInt("Prefs", "Vsync", s.Vsync);
    INI_WriteKeyInt("Prefs", "Music", s.MusicOn);
    INI_WriteKeyInt("Other", "Show FPS", s.ShowFps);
    INI_WriteKeyInt("Other", "Blur", s.Progress);
    INI_WriteKeyInt("Other", "Boost", s.LowDetail);
    INI_SaveToFile(SettingsFile);
    LoadSettings();
}

void SaveProgress(int32_t level) {
    Settings.Progress = level;
    INI_WriteKeyInt("Other", "Blur", Settings.Progress);
    INI_SaveToFile(SettingsFile);
}
