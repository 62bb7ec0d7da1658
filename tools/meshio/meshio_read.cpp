// The checking reader: decodes ".sm" and ".fam" files as the game's loader
// does, but never trusts a count, and lists every defect it meets.
#include "meshio.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace meshio {
namespace {

// Caps the per-corner index messages, so a badly damaged file yields a short defect list; the rest
// are summed up in one line at the end of read_body.
constexpr int kMaxListedIndexDefects = 5;

// A forward-only cursor over the bytes. The read methods and skip do no bounds check, so a caller
// must first prove with has() or truncated() that the bytes are there; left() also relies on at_
// never passing the end. The buffer is held by reference and must outlive the reader.
class Reader {
  public:
    explicit Reader(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint64_t left() const { return bytes_.size() - at_; }
    uint64_t at() const { return at_; }
    bool has(uint64_t n) const { return left() >= n; }
    uint8_t u8() { return bytes_[at_++]; }
    uint16_t u16() {
        // The low byte is read in its own statement because the operands of | have no fixed
        // evaluation order. Bytes 0x34 0x12 give 0x1234.
        const uint16_t low = u8();
        return uint16_t(low | (u8() << 8));
    }
    uint32_t u32() {
        const uint32_t low = u16();
        return low | (uint32_t(u16()) << 16);
    }
    // Keeps the bit pattern, so FF FF FF FF becomes -1, which count_ok then rejects.
    int32_t i32() { return int32_t(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    Vec3 vec() {
        Vec3 v;
        v.x = f32();
        v.y = f32();
        v.z = f32();
        return v;
    }
    // Compares from the start of the buffer whatever the current position and does not advance;
    // the caller skips the magic itself.
    bool starts_with(const char* text) const {
        const size_t n = std::strlen(text);
        return bytes_.size() >= n && std::memcmp(bytes_.data(), text, n) == 0;
    }
    void skip(uint64_t n) { at_ += n; }

  private:
    const std::vector<uint8_t>& bytes_;
    uint64_t at_ = 0;
};

// Returns true when fewer than need bytes are left, after recording the defect, so callers return
// at once on true.
bool truncated(FileInfo& info, const Reader& r, uint64_t need, const char* field) {
    if (r.has(need)) return false;
    info.defects.push_back("truncated: the file ends at byte " + std::to_string(info.fileSize) +
                           " inside " + field);
    return true;
}

// Zero passes. This has to run before a count is cast to an unsigned type, where -1 would turn
// into a huge number.
bool count_ok(FileInfo& info, int32_t value, const char* name) {
    if (value >= 0) return true;
    info.defects.push_back(std::string(name) + " is negative (" + std::to_string(value) + ")");
    return false;
}

// Adds at most one defect per frame and does not stop decoding; with such a scale the decoded
// positions can become infinite or NaN.
void check_scale(FileInfo& info, const Vec3& scale, int frame) {
    for (float s : {scale.x, scale.y, scale.z})
        if (!std::isfinite(s) || s == 0) {
            info.defects.push_back("frame " + std::to_string(frame) +
                                   ": a position scale is 0 or not finite");
            return;
        }
}

// Reads the counts that follow the header, checks the file can hold what they
// promise, then decodes positions, texture coordinates and faces.
void read_body(FileInfo& info, Reader& r) {
    if (truncated(info, r, 8, "the vertex and texture-coordinate counts")) return;
    info.vertexCount = r.i32();
    info.texCoordCount = r.i32();
    if (!count_ok(info, info.vertexCount, "VertexCount") ||
        !count_ok(info, info.texCoordCount, "TexCoordCount"))
        return;
    // Bit 1 of the flags selects 8-bit positions, otherwise 16-bit; bit 0 says that texture
    // coordinates are stored.
    const bool eightBit = info.flags & 2, hasTex = info.flags & 1;
    uint64_t faces = 0;
    for (int32_t n : info.groupFaceCounts) faces += uint64_t(n);
    const uint64_t positionBytes =
        uint64_t(info.frameCount) * uint64_t(info.vertexCount) * (eightBit ? 3 : 6);
    const uint64_t texBytes = hasTex ? uint64_t(info.texCoordCount) * 2 : 0;
    // Six 16-bit indices make 12 bytes per face. Example: a static file with flags 3, one group of
    // 2 faces, 4 vertices and 4 texture coordinates has read 17 + 40 + 4 + 8 = 69 bytes so far,
    // and needs 12 + 8 + 24 more, 113 in all.
    info.expectedSize = r.at() + positionBytes + texBytes + faces * 12;
    // This one comparison covers all sections below, which is why they resize and read without
    // further bounds checks. It must stay ahead of them.
    if (info.expectedSize > info.fileSize) {
        info.defects.push_back("counts beyond the file: they need " +
                               std::to_string(info.expectedSize) + " bytes, the file has " +
                               std::to_string(info.fileSize));
        return;
    }
    // Surplus bytes are reported, but the mesh before them is still decoded.
    if (info.expectedSize < info.fileSize)
        info.defects.push_back(std::to_string(info.fileSize - info.expectedSize) +
                               " bytes after the end of the mesh");

    info.mesh.frames.assign(size_t(info.frameCount), {});
    for (int f = 0; f < info.frameCount; ++f) {
        const Vec3& s = info.scales[size_t(f)];
        auto& frame = info.mesh.frames[size_t(f)];
        frame.resize(size_t(info.vertexCount));
        for (Vec3& p : frame) {
            // Separate statements fix the order x, y, z in which the bytes are consumed.
            const float qx = eightBit ? r.u8() : r.u16();
            const float qy = eightBit ? r.u8() : r.u16();
            const float qz = eightBit ? r.u8() : r.u16();
            // The scale divides: a stored 200 with scale 50 and offset -2 decodes to 200 / 50 - 2
            // = 2.
            p = {qx / s.x + info.offset.x, qy / s.y + info.offset.y, qz / s.z + info.offset.z};
        }
    }
    if (hasTex) {
        info.mesh.texcoords.resize(size_t(info.texCoordCount));
        for (TexCoord& t : info.mesh.texcoords) {
            const float qu = r.u8(), qv = r.u8();
            t = {qu / info.texScaleU, qv / info.texScaleV};
        }
    }
    // Without stored coordinates the loader keeps one (0, 0) entry.
    const uint32_t texLimit = hasTex ? uint32_t(info.texCoordCount) : 1;
    int listed = 0, badIndices = 0;
    info.mesh.groups.resize(info.groupFaceCounts.size());
    for (size_t g = 0; g < info.groupFaceCounts.size(); ++g) {
        auto& group = info.mesh.groups[g];
        group.resize(size_t(info.groupFaceCounts[g]));
        for (size_t i = 0; i < group.size(); ++i) {
            Face& face = group[i];
            for (uint16_t& v : face.v) v = r.u16();
            for (uint16_t& t : face.t) t = r.u16();
            for (int k = 0; k < 3; ++k) {
                // The cast is harmless because negative vertex counts were turned away above.
                const bool badV = face.v[k] >= uint32_t(info.vertexCount);
                const bool badT = face.t[k] >= texLimit;
                if (!badV && !badT) continue;
                // Counts corners, not indices: a corner with both indices bad counts once, and its
                // message names the vertex index.
                ++badIndices;
                if (listed++ >= kMaxListedIndexDefects) continue;
                info.defects.push_back(
                    "group " + std::to_string(g) + " face " + std::to_string(i) + ": " +
                    (badV ? "vertex index " + std::to_string(face.v[k]) + " out of range (" +
                                std::to_string(info.vertexCount) + " vertices)"
                          : "texture-coordinate index " + std::to_string(face.t[k]) +
                                " out of range (" + std::to_string(texLimit) + " entries)"));
            }
        }
    }
    // With 12 bad corners, 5 are listed and this line reports 7 more.
    if (badIndices > kMaxListedIndexDefects)
        info.defects.push_back(std::to_string(badIndices - kMaxListedIndexDefects) +
                               " more indices out of range");
    // Set even when indices are out of range. Such indices stay in mesh.groups as read, so code
    // that follows them must check defects as well as complete.
    info.complete = true;
}

bool read_group_counts(FileInfo& info, Reader& r) {
    if (!count_ok(info, info.groupCount, "GroupCount")) return false;
    // Each group has a 4-byte face count, so this bounds the resize below by the file's real size.
    if (!r.has(uint64_t(info.groupCount) * 4)) {
        info.defects.push_back("counts beyond the file: " + std::to_string(info.groupCount) +
                               " groups do not fit in it");
        return false;
    }
    info.groupFaceCounts.resize(size_t(info.groupCount));
    bool ok = true;
    for (int32_t& n : info.groupFaceCounts) {
        n = r.i32();
        // count_ok stands on the left of && so that it runs for each group; the other way round,
        // the first negative count would silence the later ones.
        ok = count_ok(info, n, "a group's face count") && ok;
    }
    return ok;
}

void read_static(FileInfo& info, Reader& r) {
    if (truncated(info, r, std::strlen(kStaticMagic), "the magic")) return;
    r.skip(std::strlen(kStaticMagic));
    // Flags, offset, scale, two texture scales and the group count: 40 bytes.
    if (truncated(info, r, 4 + 12 + 12 + 8 + 4, "the header")) return;
    info.flags = r.i32();
    // The static layout stores no frame count; setting 1 here, with a single scale, lets read_body
    // treat both kinds alike.
    info.frameCount = 1;
    info.offset = r.vec();
    info.scales.push_back(r.vec());
    info.texScaleU = r.f32();
    info.texScaleV = r.f32();
    info.groupCount = r.i32();
    check_scale(info, info.scales[0], 0);
    if (read_group_counts(info, r)) read_body(info, r);
}

// Unlike the static layout, the frame and group counts come before the offset, and a scale per
// frame follows it.
void read_animated(FileInfo& info, Reader& r) {
    if (truncated(info, r, std::strlen(kAnimatedMagic), "the magic")) return;
    r.skip(std::strlen(kAnimatedMagic));
    if (truncated(info, r, 4 + 4 + 4 + 12, "the header")) return;
    info.flags = r.i32();
    info.frameCount = r.i32();
    info.groupCount = r.i32();
    info.offset = r.vec();
    if (!count_ok(info, info.frameCount, "FrameCount")) return;
    // 12 bytes of scale per frame plus the two texture scales: 10 frames need 128 bytes. Checked
    // before the loop so that a false count cannot grow the scales vector.
    if (!r.has(uint64_t(info.frameCount) * 12 + 8)) {
        info.defects.push_back("counts beyond the file: " + std::to_string(info.frameCount) +
                               " frames of scales do not fit in it");
        return;
    }
    for (int f = 0; f < info.frameCount; ++f) {
        info.scales.push_back(r.vec());
        check_scale(info, info.scales.back(), f);
    }
    info.texScaleU = r.f32();
    info.texScaleV = r.f32();
    // Not a reason to stop: the position section is then empty and the rest is still decoded.
    if (info.frameCount == 0) info.defects.push_back("the mesh has no frame");
    if (read_group_counts(info, r)) read_body(info, r);
}

// Starts from an inverted box that the first vertex replaces; with no vertices it stays inverted
// and infinite. A NaN coordinate leaves the bounds unchanged, because comparisons with NaN are
// false and min and max then keep their first argument.
void measure_box(FileInfo& info) {
    info.boxMin = {INFINITY, INFINITY, INFINITY};
    info.boxMax = {-INFINITY, -INFINITY, -INFINITY};
    for (const auto& frame : info.mesh.frames)
        for (const Vec3& p : frame) {
            info.boxMin = {std::min(info.boxMin.x, p.x), std::min(info.boxMin.y, p.y),
                           std::min(info.boxMin.z, p.z)};
            info.boxMax = {std::max(info.boxMax.x, p.x), std::max(info.boxMax.y, p.y),
                           std::max(info.boxMax.z, p.z)};
        }
}

} // namespace

// A recognised magic decides the kind, even against expected, which counts only when neither magic
// matches.
FileInfo inspect_bytes(const std::vector<uint8_t>& bytes, FileKind expected) {
    FileInfo info;
    info.fileSize = bytes.size();
    Reader r(bytes);
    if (r.starts_with(kAnimatedMagic))
        info.kind = FileKind::Animated;
    else if (r.starts_with(kStaticMagic))
        info.kind = FileKind::Static;
    else if (expected == FileKind::Unknown) {
        info.defects.push_back(std::string("not a mesh file: the magic is neither \"") +
                               kStaticMagic + "\" nor \"" + kAnimatedMagic + "\"");
        return info;
    } else {
        // The game's loader reports a wrong magic and reads on; so does this.
        info.defects.push_back("wrong magic");
        info.kind = expected;
    }
    if (info.kind == FileKind::Animated)
        read_animated(info, r);
    else
        read_static(info, r);
    // After an early stop the box keeps its default zeros.
    if (info.complete) measure_box(info);
    return info;
}

FileInfo inspect_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        FileInfo info;
        info.defects.push_back("cannot open " + file.string());
        return info;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // The comparison is case-sensitive, so ".SM" gives Unknown; that matters only when the magic
    // is not recognised.
    const std::string extension = file.extension().string();
    return inspect_bytes(bytes, extension == ".fam"  ? FileKind::Animated
                                : extension == ".sm" ? FileKind::Static
                                                     : FileKind::Unknown);
}

} // namespace meshio
