/*
 * Carries the settings between the Settings record, the engine's INI object and config.ini, and
 * applies them to the engine. Loading goes from file to INI object to record to engine;
 * SaveSettings runs the other way and then loads again, so a save also applies what it wrote.
 * LoadScreenSetting does only the part needed to size the window, ahead of the full LoadSettings.
 * The console commands change one extra key at a time, through the same record and INI object.
 */
#include "settings.h"

#include <navro.h>
#include <navro3d.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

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

// The keys beyond the seven, with their ranges. They are not declared, so a file
// that lacks one keeps the value the record has (the default at start).
struct ExtraKey {
    const char* key;
    const char* command;
    // A pointer to member lets one table drive the reading, the writing and the commands for
    // different fields of the record.
    int32_t TSettings::*field;
    int32_t low, high;
};
constexpr ExtraKey kExtraKeys[] = {
    {"Sound volume", "snd_volume", &TSettings::SoundVolume, 0, 100},
    {"Music volume", "music_volume", &TSettings::MusicVolume, 0, 100},
    {"Mouse sensitivity", "mouse_sensitivity", &TSettings::MouseSensitivity, 10, 400},
};

void ApplyVolumes() {
    Snd_SetEffectsVolume(Settings.SoundVolume);
    Snd_SetMusicVolume(Settings.MusicVolume);
}

void ReadExtraKeys() {
    // A value out of range in the file is pulled to the nearest limit: a mouse sensitivity of 500
    // becomes 400.
    for (const ExtraKey& k : kExtraKeys)
        Settings.*k.field = std::clamp(INI_ReadKeyInt("Prefs", k.key), k.low, k.high);
}

// Holds the record's values in the INI object before a load, so a key the file
// lacks reads back as it was.
void HoldExtraKeys() {
    for (const ExtraKey& k : kExtraKeys) INI_WriteKeyInt("Prefs", k.key, Settings.*k.field);
}

// "name": prints the value; "name N": sets it (clamped to its range), applies it
// and writes config.ini. Anything but a whole number is refused.
template <size_t Index> void ExtraKeyCommand(const char* args) {
    const ExtraKey& k = kExtraKeys[Index];
    const std::string text = args ? args : "";
    if (!text.empty()) {
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an old error would otherwise
        // refuse a good number.
        errno = 0;
        const long value = std::strtol(text.c_str(), &end, 10);
        // A stop before the end of the text means characters that are not part of the number:
        // "50x" is refused, not read as 50.
        if (errno != 0 || *end != '\0') {
            Console_Print((std::string(k.command) + ": not a number: " + text).c_str());
            return;
        }
        // Clamped while still a long, so the narrowing cast cannot wrap a large number:
        // "snd_volume 250" stores 100.
        Settings.*k.field = static_cast<int32_t>(std::clamp<long>(value, k.low, k.high));
        INI_WriteKeyInt("Prefs", k.key, Settings.*k.field);
        INI_SaveToFile(SettingsFile);
        ApplyVolumes();
    }
    Console_Print((std::string(k.command) + " = " + std::to_string(Settings.*k.field)).c_str());
}

} // namespace

void RegisterSettingsCommands() {
    // A name and its handler take the same table index; with different ones a command would change
    // another key.
    Console_RegCommand(kExtraKeys[0].command, ExtraKeyCommand<0>);
    Console_RegCommand(kExtraKeys[1].command, ExtraKeyCommand<1>);
    Console_RegCommand(kExtraKeys[2].command, ExtraKeyCommand<2>);
}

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
    HoldExtraKeys();
    INI_LoadFromFile(SettingsFile);
    Settings.ScreenMode = INI_ReadKeyInt("Prefs", "Screen");
    ApplyScreenMode();
}

void LoadSettings() {
    TSettings& s = Settings;
    HoldExtraKeys();
    INI_LoadFromFile(SettingsFile);
    s.ScreenMode = INI_ReadKeyInt("Prefs", "Screen");
    s.StoredResolution = INI_ReadKeyInt("Prefs", "Resolution");
    s.Vsync = INI_ReadKeyInt("Prefs", "Vsync");
    s.MusicOn = INI_ReadKeyInt("Prefs", "Music");
    s.ShowFps = INI_ReadKeyInt("Other", "Show FPS");
    s.Progress = INI_ReadKeyInt("Other", "Blur");
    s.LowDetail = INI_ReadKeyInt("Other", "Boost");
    ReadExtraKeys();
    ApplyScreenMode();
    ApplyVolumes();
    // The two known modes differ in width, so comparing the width is enough to skip a needless
    // change of screen.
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
    HoldExtraKeys();
    INI_SaveToFile(SettingsFile);
    LoadSettings();
}

void SaveProgress(int32_t level) {
    Settings.Progress = level;
    INI_WriteKeyInt("Other", "Blur", Settings.Progress);
    INI_SaveToFile(SettingsFile);
}
