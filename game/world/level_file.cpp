/*
 * Turns a level's text file into the live World and camera, and writes them back in the same line
 * order. Loading runs in stages: the file is read whole, split into lines, parsed into a private
 * LevelData, and copied into the global state only after every needed line has parsed. Textures,
 * lists and outlines are then refreshed from the stored objects. SaveWorld and ParseLevel hold the
 * two halves of one format, so a field added to one must be added at the same place in the other.
 */
#include "level_file.h"

#include "base.h"
#include "prepare.h"
#include "random.h"
#include "view.h"

#include <navro.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Holds a parsed level apart from World, so a parse that fails halfway has touched no global
// state.
struct LevelData {
    int32_t lightColour = 0;
    int32_t viewDistance = 0;
    std::vector<TMinimal> objects;
    // Position X, Y, Z, then view X, Y, Z.
    float camera[6] = {};
};

// Splits at LF; a CR before it belongs to the line end (files from the editor use
// CR LF, hand-edited ones may use LF alone).
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line end adds no empty last line, but an empty line in the middle is kept: "a", LF,
    // LF, "b" gives three lines. That keeps indices equal to line numbers.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Checks what the number parsers left unread: "12 " passes, "12abc" does not.
bool OnlyBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

bool ParseInt(const std::string& line, int32_t& out) {
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(p, &end, 10);
    // Where long has 64 bits, 3000000000 parses without an error and the range test rejects it;
    // where it has 32, errno reports the overflow. out is written only on success.
    if (errno != 0 || end == p || !OnlyBlanks(end) || value < INT32_MIN || value > INT32_MAX)
        return false;
    out = static_cast<int32_t>(value);
    return true;
}

// strtod also takes INF and NAN after leading blanks, so the padded words from FormatReal can be
// read back.
bool ParseReal(const std::string& line, float& out) {
    const char* p = line.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    if (end == p || !OnlyBlanks(end)) return false;
    out = static_cast<float>(value);
    return true;
}

// Reads the whole file into data; on failure, lineNumber names the bad line.
bool ParseLevel(const std::vector<std::string>& lines, LevelData& data, size_t& lineNumber) {
    size_t next = 0;
    auto take = [&](std::string& line) {
        // Set before the line is fetched or parsed, so after any failure it names the line at
        // fault; for a file that ends early, that is one past the last line.
        lineNumber = next + 1;
        if (next >= lines.size()) return false;
        line = lines[next++];
        return true;
    };
    auto takeInt = [&](int32_t& value) {
        std::string line;
        return take(line) && ParseInt(line, value);
    };
    auto takeReal = [&](float& value) {
        std::string line;
        return take(line) && ParseReal(line, value);
    };
    int32_t count = 0;
    if (!takeInt(data.lightColour) || !takeInt(data.viewDistance) || !takeInt(count)) return false;
    // Must come before resize, where a negative count would become a huge size. StoreObjects also
    // relies on this limit to stay inside World.Objects.
    if (count < 0 || count > kWorldCapacity) return false;
    data.objects.resize(static_cast<size_t>(count));
    for (TMinimal& o : data.objects) {
        int32_t shaded = 0, blend = 0, alpha = 0;
        // The || chain takes lines strictly left to right and stops at the first bad one. Each
        // object uses eight lines, so a level with 2 objects needs 3 + 2 * 8 + 6 = 25; lines after
        // those are ignored.
        if (!take(o.Kind) || !take(o.Name) || !takeReal(o.X) || !takeReal(o.Z) ||
            !takeInt(o.Angle) || !takeInt(shaded) || !takeInt(blend) || !takeInt(alpha))
            return false;
        o.Shaded = static_cast<uint8_t>(shaded);
        o.Blend = static_cast<uint8_t>(blend);
        o.Alpha = static_cast<uint8_t>(alpha);
    }
    for (float& value : data.camera)
        if (!takeReal(value)) return false;
    return true;
}

void StoreObjects(const LevelData& data) {
    World.LightColour = data.lightColour;
    World.ViewDistance = data.viewDistance;
    World.ObjectCount = static_cast<int32_t>(data.objects.size());
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& read = data.objects[i];
        TMinimal& o = World.Objects[i];
        // Slots keep nothing of an earlier level's objects (damage, clocks, frames).
        o = TMinimal{};
        o.Active = 1;
        o.Kind = read.Kind;
        o.Name = read.Name;
        // Floor tiles get one of the two floor models at random, so large floors
        // do not repeat one pattern.
        if (o.Name.compare(0, 5, "floor") == 0) o.Name = "floor" + std::to_string(Random(2) + 1);
        // Only ever sets the flag; LoadWorld clears it before calling here.
        if (o.Name == "a_boss") World.BossLevel = 1;
        o.X = read.X;
        o.Z = read.Z;
        o.Angle = read.Angle;
        o.Shaded = read.Shaded;
        o.Blend = read.Blend;
        o.Alpha = read.Alpha;
        o.Frame = 0;
    }
    if (TCamera3D* camera = View.Camera) {
        camera->Pos = {data.camera[0], data.camera[1], data.camera[2]};
        camera->View = {data.camera[3], data.camera[4], data.camera[5]};
    }
}

// The whole file, or false when it cannot be opened.
bool ReadWholeFile(const std::string& path, std::string& text) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    text.clear();
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
    std::fclose(file);
    return true;
}

} // namespace

std::string FormatReal(float value) {
    char text[64];
    // These values print without an exponent, so the search for 'E' below would find nothing.
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%23s",
                      std::isnan(value) ? "NAN"
                      : value < 0       ? "-INF"
                                        : "INF");
        return text;
    }
    char mantissa[48];
    std::snprintf(mantissa, sizeof mantissa, "%.14E", static_cast<double>(value));
    char* e = std::strchr(mantissa, 'E');
    const int exponent = std::atoi(e + 1);
    *e = '\0';
    // Rebuilds the number with a four-digit exponent and a blank in place of a plus sign, keeping
    // the width at 23: -0.25 becomes "-2.50000000000000E-0001".
    std::snprintf(text, sizeof text, "%s%sE%c%04d", mantissa[0] == '-' ? "" : " ", mantissa,
                  exponent < 0 ? '-' : '+', std::abs(exponent));
    return text;
}

bool SaveWorld(const std::string& path) {
    std::string text;
    auto line = [&](const std::string& value) {
        text += value;
        text += "\r\n";
    };
    line(std::to_string(World.LightColour));
    line(std::to_string(World.ViewDistance));
    line(std::to_string(World.ObjectCount));
    for (int32_t i = 0; i < World.ObjectCount; ++i) {
        const TMinimal& o = World.Objects[i];
        line(o.Kind);
        line(o.Name);
        line(FormatReal(o.X));
        line(FormatReal(o.Z));
        line(std::to_string(o.Angle));
        line(std::to_string(o.Shaded));
        line(std::to_string(o.Blend));
        line(std::to_string(o.Alpha));
    }
    const TCamera3D* camera = View.Camera;
    // Without a camera six zeros are written, since ParseLevel requires those lines.
    const TVector3 pos = camera ? camera->Pos : TVector3{0, 0, 0};
    const TVector3 view = camera ? camera->View : TVector3{0, 0, 0};
    for (float value : {pos.X, pos.Y, pos.Z, view.X, view.Y, view.Z}) line(FormatReal(value));

    if (!U_SaveFile(path.c_str(), text.data(), static_cast<int32_t>(text.size()))) {
        LOG_AddMessage(LOG_ERROR, ("cannot write level " + path).c_str());
        return false;
    }
    return true;
}

bool LoadWorld(const std::string& path) {
    std::string text;
    bool loaded = false;
    if (ReadWholeFile(path, text)) {
        LevelData data;
        size_t badLine = 0;
        if (!ParseLevel(SplitLines(text), data, badLine)) {
            const std::string message =
                "level " + path + ": line " + std::to_string(badLine) + " cannot be read";
            LOG_AddMessage(LOG_ERROR, message.c_str());
            return false;
        }
        World.BossLevel = 0;
        StoreObjects(data);
        loaded = true;
        // Collected after StoreObjects because the floor names are chosen there and can differ
        // from those in the file.
        std::vector<std::string> models;
        for (int32_t i = 0; i < World.ObjectCount; ++i) models.push_back(World.Objects[i].Name);
        SettleTextures(models);
        SettleLists(models);
    }
    // Reached after a successful load and also when the file could not be opened, but not after a
    // malformed one. It replaces the view height just read from the file.
    if (View.Camera) View.Camera->View.Y = 7.0f;
    BuildOutlines();
    return loaded;
}

std::string MessageFileOf(const std::string& levelPath) {
    const size_t slash = levelPath.find_last_of('/');
    const std::string file = slash == std::string::npos ? levelPath : levelPath.substr(slash + 1);
    return "data/txt/" + StripExt(file) + ".txt";
}

// On failure lines keeps its old content; an empty file succeeds with no lines.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines) {
    std::string text;
    if (!ReadWholeFile(path, text)) return false;
    lines = SplitLines(text);
    return true;
}
