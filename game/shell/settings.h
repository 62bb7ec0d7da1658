// "config.ini": the settings and the player's progress, seven integer keys in the
// sections "Prefs" and "Other", read and written through the engine's INI object.
#pragma once

#include <cstdint>

extern int32_t ScreenMode;       // "Prefs"/"Screen": 0 = 1024 x 768, 1 = 800 x 600
extern int32_t StoredResolution; // "Prefs"/"Resolution": unused, written back as read
extern int32_t Vsync;            // "Prefs"/"Vsync"
extern int32_t MusicOn;          // "Prefs"/"Music"
extern int32_t ShowFps;          // "Other"/"Show FPS"
extern int32_t Progress;         // "Other"/"Blur": the number of the level reached
extern int32_t LowDetail;        // "Other"/"Boost": 1 hides the roof lamps' light shafts
extern int32_t ScreenWidth, ScreenHeight;

extern const char* const SettingsFile;

// Declares the seven keys, so a save writes all of them even when the file lacked some.
void DeclareSettingsKeys();
// Before the window exists: reads "Screen" and fixes the screen size.
void LoadScreenSetting();
// Reads every key and applies it: screen size, vertical sync, the 3D library.
void LoadSettings();
// Writes every key and the file, then LoadSettings.
void SaveSettings();
// Progress := Level, written as "Blur"; the other keys keep what the INI object holds.
void SaveProgress();
