// "config.ini": the settings and the player's progress, seven integer keys in the
// sections "Prefs" and "Other", read and written through the engine's INI object.
// The settings live in one record, Settings, owned here; every layer of the game
// may read them.
#pragma once

#include <cstdint>

struct TSettings {
    int32_t ScreenMode = 1;       // "Prefs"/"Screen": 0 = 1024 x 768, 1 = 800 x 600
    int32_t StoredResolution = 0; // "Prefs"/"Resolution": unused, written back as read
    int32_t Vsync = 0;            // "Prefs"/"Vsync"
    int32_t MusicOn = 0;          // "Prefs"/"Music"
    int32_t ShowFps = 0;          // "Other"/"Show FPS"
    int32_t Progress = 0;         // "Other"/"Blur": the number of the level reached
    int32_t LowDetail = 0;        // "Other"/"Boost": 1 hides the roof lamps' light shafts
    // Beyond the seven keys; a missing key keeps the default.
    int32_t SoundVolume = 100;      // "Prefs"/"Sound volume": 0-100
    int32_t MusicVolume = 100;      // "Prefs"/"Music volume": 0-100
    int32_t MouseSensitivity = 100; // "Prefs"/"Mouse sensitivity": percent of the mouse look's turn
    // Fixed by ScreenMode; any other mode keeps the size they had.
    int32_t ScreenWidth = 800, ScreenHeight = 600;
};

extern TSettings Settings;

extern const char* const SettingsFile;

// Console commands "snd_volume", "music_volume" and "mouse_sensitivity": alone they
// print the value, with a number they set it, apply it and write config.ini.
void RegisterSettingsCommands();
// Declares the seven keys, so a save writes all of them even when the file lacked some.
void DeclareSettingsKeys();
// Before the window exists: reads "Screen" and fixes the screen size.
void LoadScreenSetting();
// Reads every key and applies it: screen size, vertical sync, the 3D library, the
// volumes.
void LoadSettings();
// Writes every key and the file, then LoadSettings.
void SaveSettings();
// Progress := level, written as "Blur"; the other keys keep what the INI object holds.
void SaveProgress(int32_t level);
