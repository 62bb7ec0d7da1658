/*
 * Keeps the preferences in globals and mirrors them in an INI file. Loading also applies them to
 * the display, and saving ends with a load, so one call both stores and applies a change.
 */
#include "settings.h"

#include "sim/state.h"

#include <navro.h>
#include <navro3d.h>

int32_t ScreenMode = 1;
// Only read and written back here; the screen size comes from ScreenMode alone.
int32_t StoredResolution = 0;
int32_t Vsync = 0;
int32_t MusicOn = 0;
int32_t ShowFps = 0;
int32_t Progress = 0;
int32_t LowDetail = 0;
int32_t ScreenWidth = 800, ScreenHeight = 600;

const char* const SettingsFile = "config.ini";

namespace {

// Any other mode keeps the size it had.
void ApplyScreenMode() {
    if (ScreenMode == 0) {
        ScreenWidth = 1024;
        ScreenHeight = 768;
    } else if (ScreenMode == 1) {
        ScreenWidth = 800;
        ScreenHeight = 600;
    }
}

} // namespace

// The key names do not all match their contents: "Blur" holds Progress and "Boost" holds
// LowDetail. Existing files depend on these names.
void DeclareSettingsKeys() {
    INI_Add("Prefs", "Screen");
    INI_Add("Prefs", "Resolution");
    INI_Add("Prefs", "Vsync");
    INI_Add("Prefs", "Music");
    INI_Add("Other", "Show FPS");
    INI_Add("Other", "Blur");
    INI_Add("Other", "Boost");
}

// Finds the screen size without touching the display, unlike LoadSettings.
void LoadScreenSetting() {
    INI_LoadFromFile(SettingsFile);
    ScreenMode = INI_ReadKeyInt("Prefs", "Screen");
    ApplyScreenMode();
}

void LoadSettings() {
    INI_LoadFromFile(SettingsFile);
    ScreenMode = INI_ReadKeyInt("Prefs", "Screen");
    StoredResolution = INI_ReadKeyInt("Prefs", "Resolution");
    Vsync = INI_ReadKeyInt("Prefs", "Vsync");
    MusicOn = INI_ReadKeyInt("Prefs", "Music");
    ShowFps = INI_ReadKeyInt("Other", "Show FPS");
    Progress = INI_ReadKeyInt("Other", "Blur");
    LowDetail = INI_ReadKeyInt("Other", "Boost");
    ApplyScreenMode();
    // Comparing widths is enough while the modes are 1024 and 800 wide; a new mode sharing a width
    // would need the height compared too.
    if (VX_GetOptions()->Width != ScreenWidth) {
        VX_ChangeScreenOptions(ScreenWidth, ScreenHeight, 32, 0, 0, 0);
        VX_ChangeScreenOptions(ScreenWidth, ScreenHeight, 32, 0, 1, 0);
    }
    VX_SetVSync(Vsync);
    VX3D_Init();
}

// Every global must be written before the final LoadSettings, which reads all seven back and would
// undo a change left out.
void SaveSettings() {
    INI_WriteKeyInt("Prefs", "Screen", ScreenMode);
    INI_WriteKeyInt("Prefs", "Resolution", StoredResolution);
    INI_WriteKeyInt("Prefs", "Vsync", Vsync);
    INI_WriteKeyInt("Prefs", "Music", MusicOn);
    INI_WriteKeyInt("Other", "Show FPS", ShowFps);
    INI_WriteKeyInt("Other", "Blur", Progress);
    INI_WriteKeyInt("Other", "Boost", LowDetail);
    INI_SaveToFile(SettingsFile);
    LoadSettings();
}

// Does not reload, so saving progress leaves the display and the 3D setup alone.
void SaveProgress() {
    Progress = Level;
    INI_WriteKeyInt("Other", "Blur", Progress);
    INI_SaveToFile(SettingsFile);
}
