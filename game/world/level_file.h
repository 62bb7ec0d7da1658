// Level files (".wld" in "data/world/"): text, one value per CR LF line. The
// light colour, the view distance, the objects (kind, name, position, angle and
// three drawing flags) and the camera; everything else is derived after loading.
#pragma once

#include "world.h"

#include <string>
#include <vector>

// Writes World and the camera through a temporary file renamed over path, so a
// failed save never destroys the previous level. false when nothing was written.
bool SaveWorld(const std::string& path);
// Replaces the objects and the camera from path. A missing file keeps the objects;
// a malformed one is rejected whole (one log line names the line) and changes
// nothing. Returns false for both. The run's own flags (Slow Time, the boss fight,
// the level's message) are the caller's: the level start and the editor's load.
bool LoadWorld(const std::string& path);
// The message file that goes with a level file: "data/txt/<name>.txt" for
// ".../<name>.wld".
std::string MessageFileOf(const std::string& levelPath);
// The lines of a text file, LF or CR LF; false when it cannot be read.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// The 23-character real of the file: " 1.50000000000000E+0000".
std::string FormatReal(float value);
