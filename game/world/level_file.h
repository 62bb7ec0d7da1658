// Level files (".wld" in "data/world/"): text, one value per CR LF line. The
// light colour, the view distance, the objects (kind, name, position, angle and
// three drawing flags) and the camera; everything else is derived after loading.
#pragma once

#include "world.h"

#include <string>

// Writes World and the camera through a temporary file renamed over path, so a
// failed save never destroys the previous level. false when nothing was written.
bool SaveWorld(const std::string& path);
// Replaces the objects and the camera from path. A missing file keeps the objects;
// a malformed one is rejected whole (one log line names the line) and changes
// nothing. Returns false for both.
bool LoadWorld(const std::string& path);

// The 23-character real of the file: " 1.50000000000000E+0000".
std::string FormatReal(float value);

// The message of a level ("data/txt/<level>.txt": a title line, then text lines)
// in the message window "wnd_intro": the title heads its list "lst_mes", the other
// lines are the rows. Nothing happens when the file does not exist.
void ShowMessageFile(const std::string& path);
