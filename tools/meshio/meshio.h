// Writers and a checking reader for the game's two mesh files: ".sm" (static)
// and ".fam" (frame-animated). Both store positions quantised to 8 or 16 bits
// per axis (one offset per axis, one scale per axis and frame), texture
// coordinates as 8-bit values with one scale per axis, and faces as six 16-bit
// indices. The byte layouts are in docs/formats/meshes.md.
//
// Choosing the position width (Precision::Automatic): 8 bits are used when the
// rounded model still looks like the original, that is when all of
//  - every vertex moves by at most 1/200 of the model's largest box side,
//  - no triangle collapses or turns over,
//  - every vertex normal (computed from positions, as the game's loader does)
//    turns by at most kMaxNormalTurnDegrees;
// otherwise 16 bits.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace meshio {

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct TexCoord {
    float u = 0, v = 0;
};

// One triangle: vertex indices v and texture-coordinate indices t of its three
// corners. Counter-clockwise corners face the viewer.
struct Face {
    uint16_t v[3] = {0, 0, 0};
    uint16_t t[3] = {0, 0, 0};
};

// A mesh with one or more frames of positions; a static mesh has exactly one.
// Faces, groups and texture coordinates are shared by all frames.
struct Mesh {
    std::vector<std::vector<Vec3>> frames;
    std::vector<TexCoord> texcoords; // empty: the file stores none (faces' t are then ignored)
    std::vector<std::vector<Face>> groups;
};

enum class Precision { Automatic, Bits8, Bits16 };

constexpr float kMaxErrorFraction = 1.0f / 200.0f;
constexpr float kMaxNormalTurnDegrees = 8.0f;

// What quantisation did to a mesh.
struct QuantReport {
    bool eightBit = false;
    float extent = 0;           // largest side of the box over all frames
    float maxError = 0;         // largest distance between a vertex and its stored position
    float maxNormalTurn = 0;    // degrees
    bool facesKept = true;      // no triangle collapsed or turned over
    float maxTexCoordError = 0; // in texture units
};

// The first bytes of each file.
constexpr char kStaticMagic[] = "NAVRO_STATIC_MESH";
constexpr char kAnimatedMagic[] = "NAVRO_FRAME_BY_FRAME_ANIMTED";

// Encodes a mesh into the bytes of a ".fam" (animated) or a ".sm" (one frame)
// file. Returns false with a message in error when the mesh cannot be stored
// (an index out of range, more than 65536 vertices or texture coordinates, a
// frame of the wrong size, a position that is not finite, no frame at all, or
// several frames for a ".sm"). Texture coordinates below 0 are shifted by whole
// units, which repeating textures do not show. report, when given, receives
// what quantisation did at the width chosen.
bool encode_mesh(const Mesh& mesh, bool animated, Precision precision, std::vector<uint8_t>& bytes,
                 QuantReport* report, std::string& error);

// Encodes the mesh and writes it with write_bytes.
bool write_mesh(const std::filesystem::path& file, const Mesh& mesh, bool animated,
                Precision precision, QuantReport* report, std::string& error);
// Writes to a temporary name beside the file and renames it over the file, so
// a failed write never leaves half a file behind.
bool write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                 std::string& error);

// Measures what storing the mesh at the given width would do to it.
QuantReport measure_quantisation(const Mesh& mesh, bool eightBit);
bool looks_lossless(const QuantReport& report);

// Vertex normals of one frame as the game's loader computes them: the
// normalised area-weighted sum of the normals of the faces using each vertex
// (zero for a vertex no face uses).
std::vector<Vec3> vertex_normals(const std::vector<Vec3>& positions,
                                 const std::vector<std::vector<Face>>& groups);

// ---- Checking reader -------------------------------------------------------

enum class FileKind { Unknown, Static, Animated };

// Everything a file says about itself, decoded as the game's loader decodes it,
// plus every defect found on the way. Decoding stops at the first structural
// defect (truncation, counts the file cannot hold); index defects do not stop it.
struct FileInfo {
    FileKind kind = FileKind::Unknown;
    uint64_t fileSize = 0;
    uint64_t expectedSize = 0; // from the counts, 0 when they could not be read
    int32_t flags = 0;
    int32_t frameCount = 0;
    int32_t groupCount = 0;
    int32_t vertexCount = 0;
    int32_t texCoordCount = 0;
    std::vector<int32_t> groupFaceCounts;
    Vec3 offset;
    std::vector<Vec3> scales; // one per frame
    float texScaleU = 0, texScaleV = 0;
    Mesh mesh;             // decoded; frames hold the positions as the loader sees them
    bool complete = false; // every section was present
    Vec3 boxMin, boxMax;   // over all decoded vertices of all frames
    std::vector<std::string> defects;
};

// A file whose magic is wrong is read as the expected kind (as the game's
// loader does) with a defect; with Unknown it is only reported.
FileInfo inspect_bytes(const std::vector<uint8_t>& bytes, FileKind expected = FileKind::Unknown);
// The expected kind comes from the extension; a missing file is a defect.
FileInfo inspect_file(const std::filesystem::path& file);

} // namespace meshio
