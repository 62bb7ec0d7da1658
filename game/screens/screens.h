// The game's screens: every window and widget (BuildScreens), the handlers behind
// their buttons that make up the game flow, and the shop.
//
// A screen is a visible window plus one enabled mode timer: MenuTimer (menu,
// preferences, shop), GameTimer (playing, paused, message, game over) or
// EditorTimer (the editor). Every handler leaves exactly one of them enabled.
#pragma once

#include "gui/gui.h"

#include <cstdint>
#include <string>

// Builds every element anew for the current screen size: all windows hidden but
// the main menu, every selection 0, every caption at its first text. With
// applySkin (the build at start-up) it also sets the GUI's colours and textures;
// the rebuild of "Apply" keeps them.
void BuildScreens(bool applySkin = true);
// The four preference lists show the settings.
void SelectPreferenceLists();

// Menu.
void NewGame();
void ContinueSaved(); // the saved progress, when it is 0 ... 20
void OpenPreferences();
void QuitGame();
// Opens a link file with the desktop's handler if it exists; nothing otherwise.
void OpenLinkFile(const char* file);
void OpenMoreGames();
void OpenTellAFriend();
void OpenSubscribe();
void OpenWebsite();
// Called by the menu timer while F12 is held.
void OpenEditor();

// Preferences.
void ClosePreferences();
void ApplyPreferences(); // saves the settings and rebuilds every screen

// Playing, paused, message, game over, editor.
void BackToMenu();
void Resume();
void AcceptMessage();
// The final level's exit leads past the last level to the shop; every menu tick
// this puts the window "YOU WIN!!!" in the shop's place, so the journey ends with
// the way back to the menu instead of an empty level.
void ShowJourneyEnd();

// Windows the flow never shows.
void SelectWorld();
void CloseCredits();

// The menu timer's step: the shop's counters, the menu theme, the background
// streaks and a camera turning slowly on the spot; F12 opens the editor.
void MenuTick();

// The shop.
void ContinueFromShop(); // the next level, when Level is 0 ... 21
// Every menu tick: the money and stock counters, while the shop is shown.
void ShopRefresh();
