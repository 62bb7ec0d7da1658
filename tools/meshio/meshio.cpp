// Encoding of ".sm" and ".fam" files and the choice of position width.
#include "meshio.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

namespace meshio {
namespace {

constexpr size_t kMaxIndexed = 65536; // faces hold 16-bit indices

// Access by number lets the loops below treat x, y and z alike; 0 is x, 1 is y and any other
// number is z.
float axis(const Vec3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}
float& axis(Vec3& v, int a) {
    return a == 0 ? v.x : a == 1 ? v.y : v.z;
}

Vec3 sub(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// For two edges of a triangle the result is its normal, with a length of twice its area. The
// normal sums below rely on that length as a weight.
Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The products are taken in double, so squares of large float coordinates do not overflow.
double dot(const Vec3& a, const Vec3& b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}
double length(const Vec3& v) {
    return std::sqrt(dot(v, v));
}
void add_to(Vec3& sum, const Vec3& v) {
    sum.x += v.x;
    sum.y += v.y;
    sum.z += v.z;
}
// Unit length, or left as it is when zero.
Vec3 normalised(const Vec3& v) {
    const double len = length(v);
    return len > 0 ? Vec3{float(v.x / len), float(v.y / len), float(v.z / len)} : v;
}

// How positions are stored: shared offsets, per-frame scales, quantised values.
struct Quantised {
    Vec3 offset;
    std::vector<Vec3> scales;
    std::vector<std::vector<uint16_t>> values; // frame: x, y, z per vertex
    std::vector<std::vector<Vec3>> decoded;    // as the loader will read them back
};

// Stores each coordinate as round((p - offset) * scale). The offset is shared by all frames, while
// each frame has its own scale, so the offsets must be complete before any scale is computed.
Quantised quantise(const Mesh& mesh, bool eightBit) {
    const float top = eightBit ? 255.0f : 65535.0f;
    Quantised q;
    // The lowest value over every frame, so that no difference from the offset is negative.
    for (int a = 0; a < 3; ++a) {
        float low = INFINITY;
        for (const auto& frame : mesh.frames)
            for (const Vec3& p : frame) low = std::min(low, axis(p, a));
        // With no vertices at all, low is still infinite and 0 is stored.
        axis(q.offset, a) = std::isfinite(low) ? low : 0.0f;
    }
    for (const auto& frame : mesh.frames) {
        Vec3 scale;
        for (int a = 0; a < 3; ++a) {
            // The range runs from the shared offset, not from this frame's own lowest point. With
            // offset 0, a frame that spans 4 to 6 has a range of 6 and an 8-bit scale of 42.5.
            float high = axis(q.offset, a);
            for (const Vec3& p : frame) high = std::max(high, axis(p, a));
            const float range = high - axis(q.offset, a);
            // A flat axis stores zeros; any finite scale decodes them to the offset.
            // So does a range too small for a finite scale: its spread is below
            // anything a float position can show.
            const float fitted = range > 0 ? top / range : INFINITY;
            axis(scale, a) = std::isfinite(fitted) ? fitted : 1.0f;
        }
        std::vector<uint16_t> values;
        std::vector<Vec3> decoded;
        values.reserve(frame.size() * 3);
        decoded.reserve(frame.size());
        for (const Vec3& p : frame) {
            Vec3 back;
            for (int a = 0; a < 3; ++a) {
                // Example at 8 bits with offset -1 and range 2: the scale is 127.5, so 0 gives
                // 127.5 steps, is stored as 128 and reads back as about 0.004.
                const float steps = (axis(p, a) - axis(q.offset, a)) * axis(scale, a);
                // Extreme ranges overflow to infinity or NaN; the checks upstream
                // reject such meshes, and nothing here may turn one into UB.
                const float value =
                    std::isnan(steps) ? 0.0f : std::clamp(std::round(steps), 0.0f, top);
                values.push_back(uint16_t(value));
                // Decoded from the rounded value, so store can measure the real loss by comparing
                // these positions with the originals.
                axis(back, a) = value / axis(scale, a) + axis(q.offset, a);
            }
            decoded.push_back(back);
        }
        q.scales.push_back(scale);
        q.values.push_back(std::move(values));
        q.decoded.push_back(std::move(decoded));
    }
    return q;
}

struct TexQuantised {
    float scaleU = 1, scaleV = 1;
    std::vector<uint8_t> values; // u, v per entry
    float maxError = 0;
};

// Fits all coordinates into 8 bits, with one scale for u and another for v. For u from -0.25 to
// 0.75 the floor is -1, the shifted range is 0.75 to 1.75 and the scale about 145.7, so the lowest
// u is stored as 109. Without coordinates the scales stay at 1.
TexQuantised quantise_texcoords(const std::vector<TexCoord>& texcoords) {
    TexQuantised q;
    if (texcoords.empty()) return q;
    float lowU = INFINITY, lowV = INFINITY;
    for (const TexCoord& t : texcoords) {
        lowU = std::min(lowU, t.u);
        lowV = std::min(lowV, t.v);
    }
    // The format has no texture offset: shift by whole repeats so that all are >= 0.
    const float shiftU = std::floor(lowU), shiftV = std::floor(lowV);
    // Starting from 0 is enough, since the shift has made all values non-negative.
    float highU = 0, highV = 0;
    for (const TexCoord& t : texcoords) {
        highU = std::max(highU, t.u - shiftU);
        highV = std::max(highV, t.v - shiftV);
    }
    // As for positions: a spread too small for a finite scale is stored as flat.
    const auto fit = [](float high) {
        const float fitted = high > 0 ? 255.0f / high : INFINITY;
        return std::isfinite(fitted) ? fitted : 1.0f;
    };
    q.scaleU = fit(highU);
    q.scaleV = fit(highV);
    for (const TexCoord& t : texcoords) {
        const float u = t.u - shiftU, v = t.v - shiftV;
        // The clamp keeps the value within the range of the cast to uint8_t.
        const float qu = std::clamp(std::round(u * q.scaleU), 0.0f, 255.0f);
        const float qv = std::clamp(std::round(v * q.scaleV), 0.0f, 255.0f);
        q.values.push_back(uint8_t(qu));
        q.values.push_back(uint8_t(qv));
        // Compared with the shifted coordinate, so moving by whole repeats does not count as an
        // error.
        q.maxError =
            std::max({q.maxError, std::fabs(qu / q.scaleU - u), std::fabs(qv / q.scaleV - v)});
    }
    return q;
}

// The longest side of the box around all frames, used as the yardstick for errors. For a mesh
// without vertices high stays below low and the result is 0.
float box_extent(const Mesh& mesh) {
    Vec3 low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
    for (const auto& frame : mesh.frames)
        for (const Vec3& p : frame)
            for (int a = 0; a < 3; ++a) {
                axis(low, a) = std::min(axis(low, a), axis(p, a));
                axis(high, a) = std::max(axis(high, a), axis(p, a));
            }
    float extent = 0;
    for (int a = 0; a < 3; ++a)
        if (axis(high, a) >= axis(low, a)) extent = std::max(extent, axis(high, a) - axis(low, a));
    return extent;
}

bool fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

// Runs before anything is quantised, because the later steps index frames, vertices and texture
// coordinates without checks of their own. The first problem found is the one reported.
bool validate(const Mesh& mesh, bool animated, std::string& error) {
    if (mesh.frames.empty()) return fail(error, "the mesh has no frame");
    if (!animated && mesh.frames.size() != 1) return fail(error, "a static mesh has one frame");
    // Reading frames[0] depends on the test for an empty mesh above. All other frames must match
    // this count.
    const size_t vertices = mesh.frames[0].size();
    if (vertices > kMaxIndexed) return fail(error, "more than 65536 vertices");
    if (mesh.texcoords.size() > kMaxIndexed)
        return fail(error, "more than 65536 texture coordinates");
    for (const auto& frame : mesh.frames) {
        if (frame.size() != vertices) return fail(error, "frames differ in vertex count");
        for (const Vec3& p : frame)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
                return fail(error, "a position is not finite");
    }
    // A range that overflows would store a scale of 0, which decodes to infinities.
    if (!std::isfinite(box_extent(mesh))) return fail(error, "the model is too large to store");
    float lowU = INFINITY, highU = -INFINITY, lowV = INFINITY, highV = -INFINITY;
    for (const TexCoord& t : mesh.texcoords) {
        if (!std::isfinite(t.u) || !std::isfinite(t.v))
            return fail(error, "a texture coordinate is not finite");
        lowU = std::min(lowU, t.u), highU = std::max(highU, t.u);
        lowV = std::min(lowV, t.v), highV = std::max(highV, t.v);
    }
    // The added 1 allows for the shift to whole repeats: u from -0.25 to 0.75 spreads over 1 but
    // reaches 1.75 once shifted. An empty list is left out because its limits are still infinite.
    if (!mesh.texcoords.empty() &&
        !(std::isfinite(highU - lowU + 1) && std::isfinite(highV - lowV + 1)))
        return fail(error, "the texture coordinates are too large to store");
    // Without texture coordinates the faces' texture indices are stored as 0.
    for (const auto& group : mesh.groups)
        for (const Face& f : group)
            for (int k = 0; k < 3; ++k) {
                if (f.v[k] >= vertices) return fail(error, "a face names a missing vertex");
                if (!mesh.texcoords.empty() && f.t[k] >= mesh.texcoords.size())
                    return fail(error, "a face names a missing texture coordinate");
            }
    return true;
}

// Appends values to the caller's vector with the low byte first, whatever the machine's own byte
// order. It keeps a reference, so the vector must outlive it, and constructing one discards what
// the vector held.
class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& bytes) : bytes_(bytes) { bytes_.clear(); }
    void raw(const char* text, size_t n) { bytes_.insert(bytes_.end(), text, text + n); }
    void u8(uint8_t v) { bytes_.push_back(v); }
    // The value 0x1234 becomes the bytes 34 12.
    void u16(uint16_t v) {
        u8(uint8_t(v));
        u8(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void i32(int32_t v) { u32(uint32_t(v)); }
    // Copies the bit pattern; a numeric conversion would drop the fraction.
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void vec(const Vec3& v) {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }

  private:
    std::vector<uint8_t>& bytes_;
};

// Positions stored at one width, and what that does to the mesh.
struct Stored {
    Quantised positions;
    QuantReport report;
};

// Quantises the mesh at one width and measures the damage by comparing the decoded vertices with
// the originals: distance, flipped or collapsed faces, and the turn of vertex normals. The report
// holds the worst case over all frames. Face indices must already be in range.
Stored store(const Mesh& mesh, bool eightBit, const TexQuantised& texcoords) {
    Stored out{quantise(mesh, eightBit), {}};
    QuantReport& report = out.report;
    report.eightBit = eightBit;
    report.extent = box_extent(mesh);
    report.maxTexCoordError = texcoords.maxError;
    for (size_t f = 0; f < mesh.frames.size(); ++f) {
        const auto& original = mesh.frames[f];
        const auto& stored = out.positions.decoded[f];
        for (size_t i = 0; i < original.size(); ++i)
            report.maxError = std::max(report.maxError, float(length(sub(original[i], stored[i]))));

        // Vertex normals before and after, summed as vertex_normals sums them.
        // Normals that almost cancel (a vertex on a knife edge) say nothing
        // about shading; they are left out of the comparison.
        std::vector<double> weight(original.size(), 0.0);
        std::vector<Vec3> before(original.size()), after(original.size());
        for (const auto& group : mesh.groups)
            for (const Face& face : group) {
                const Vec3 &a = original[face.v[0]], &b = original[face.v[1]],
                           &c = original[face.v[2]];
                const Vec3 n = cross(sub(b, a), sub(c, a));
                const Vec3 &qa = stored[face.v[0]], &qb = stored[face.v[1]],
                           &qc = stored[face.v[2]];
                const Vec3 qn = cross(sub(qb, qa), sub(qc, qa));
                // A dot product of 0 or less means that the face has collapsed or turned over.
                // Slivers are exempt, as rounding flips them easily: with an extent of 2, those
                // whose normal is no longer than 0.000004 are ignored.
                const double area = length(n);
                if (area > 1e-6 * report.extent * report.extent && dot(n, qn) <= 0)
                    report.facesKept = false;
                for (uint16_t v : face.v) {
                    // The weight sums the lengths, while before and after sum the vectors.
                    // Comparing the two shows how much the normals at a vertex cancel.
                    weight[v] += area;
                    add_to(before[v], n);
                    add_to(after[v], qn);
                }
            }
        for (size_t i = 0; i < original.size(); ++i) {
            // Skips vertices that belong to no face with an area, and those where less than 1% of
            // the summed length survives.
            if (weight[i] <= 0 || length(before[i]) < 0.01 * weight[i]) continue;
            // Rounding can push the cosine of equal directions just past 1, where acos gives NaN.
            // If the stored normals sum to zero the cosine is 0, which counts as a turn of 90
            // degrees.
            const double cosine =
                std::clamp(dot(normalised(before[i]), normalised(after[i])), -1.0, 1.0);
            report.maxNormalTurn =
                std::max(report.maxNormalTurn, float(std::acos(cosine) * 180.0 / M_PI));
        }
    }
    return out;
}

// The narrowest width the precision allows: 8 bits when asked for, or when
// automatic and they look lossless; else 16.
Stored store_at_best_width(const Mesh& mesh, Precision precision, const TexQuantised& texcoords) {
    // Automatic tries 8 bits first and quantises again at 16 if the loss shows. An explicit 8 is
    // honoured however large the loss, which the report still carries.
    if (precision != Precision::Bits16) {
        Stored eight = store(mesh, true, texcoords);
        if (precision == Precision::Bits8 || looks_lossless(eight.report)) return eight;
    }
    return store(mesh, false, texcoords);
}

} // namespace

// Sums the unnormalised face normals at each vertex, so larger faces count for more, and scales
// the sums to unit length at the end. A vertex that no face uses keeps a zero normal.
std::vector<Vec3> vertex_normals(const std::vector<Vec3>& positions,
                                 const std::vector<std::vector<Face>>& groups) {
    std::vector<Vec3> sums(positions.size());
    for (const auto& group : groups)
        for (const Face& f : group) {
            // This can be called without validate, so a face with an index out of range is skipped
            // instead of read.
            if (f.v[0] >= positions.size() || f.v[1] >= positions.size() ||
                f.v[2] >= positions.size())
                continue;
            const Vec3 &a = positions[f.v[0]], &b = positions[f.v[1]], &c = positions[f.v[2]];
            const Vec3 n = cross(sub(b, a), sub(c, a));
            // A face naming a vertex twice has a zero normal, so adding it per
            // corner matches the loader's "count once" rule.
            for (uint16_t v : f.v) add_to(sums[v], n);
        }
    for (Vec3& n : sums) n = normalised(n);
    return sums;
}

// Does not validate the mesh: the caller must make sure that the frames agree in size and that the
// faces name existing vertices.
QuantReport measure_quantisation(const Mesh& mesh, bool eightBit) {
    return store(mesh, eightBit, quantise_texcoords(mesh.texcoords)).report;
}

// The position error is judged relative to the model's extent, so small and large models are held
// to the same standard. All three conditions must hold.
bool looks_lossless(const QuantReport& report) {
    return report.maxError <= report.extent * kMaxErrorFraction && report.facesKept &&
           report.maxNormalTurn <= kMaxNormalTurnDegrees;
}

// Validates, quantises, then writes header, counts, positions, texture coordinates and faces in
// that order. An invalid mesh returns before the Writer exists, so bytes and report are left as
// they were. The report pointer may be null.
bool encode_mesh(const Mesh& mesh, bool animated, Precision precision, std::vector<uint8_t>& bytes,
                 QuantReport* report, std::string& error) {
    if (!validate(mesh, animated, error)) return false;
    const TexQuantised tq = quantise_texcoords(mesh.texcoords);
    const Stored stored = store_at_best_width(mesh, precision, tq);
    const Quantised& q = stored.positions;
    const bool eightBit = stored.report.eightBit;
    // Bit 1 marks texture coordinates and bit 2 marks 8-bit positions; a mesh with both has flags
    // 3. A reader needs them to know the size of the position data.
    const int32_t flags = (mesh.texcoords.empty() ? 0 : 1) | (eightBit ? 2 : 0);
    // The two headers hold the same fields in different orders.
    Writer w(bytes);
    if (animated) {
        w.raw(kAnimatedMagic, std::strlen(kAnimatedMagic));
        w.i32(flags);
        w.i32(int32_t(mesh.frames.size()));
        w.i32(int32_t(mesh.groups.size()));
        w.vec(q.offset);
        // One scale per frame, matching the frame count written above; the static header has no
        // such count and holds exactly one scale.
        for (const Vec3& scale : q.scales) w.vec(scale);
        w.f32(tq.scaleU);
        w.f32(tq.scaleV);
    } else {
        w.raw(kStaticMagic, std::strlen(kStaticMagic));
        w.i32(flags);
        w.vec(q.offset);
        w.vec(q.scales[0]);
        w.f32(tq.scaleU);
        w.f32(tq.scaleV);
        w.i32(int32_t(mesh.groups.size()));
    }
    // From here on both formats are laid out alike. The counts precede the data because they
    // determine where each block ends.
    for (const auto& group : mesh.groups) w.i32(int32_t(group.size()));
    w.i32(int32_t(mesh.frames[0].size()));
    w.i32(int32_t(mesh.texcoords.size()));
    // Values lie frame after frame, as x, y, z per vertex. At 8 bits quantise has limited them to
    // 255, so the narrowing loses nothing.
    for (const auto& values : q.values)
        for (uint16_t v : values) eightBit ? w.u8(uint8_t(v)) : w.u16(v);
    for (uint8_t v : tq.values) w.u8(v);
    for (const auto& group : mesh.groups)
        for (const Face& f : group) {
            // Twelve bytes per face: three vertex indices, then three texture indices.
            for (uint16_t v : f.v) w.u16(v);
            for (uint16_t t : f.t) w.u16(mesh.texcoords.empty() ? 0 : t);
        }
    if (report) *report = stored.report;
    return true;
}

// Writes to a ".part" file beside the target and renames it over the target, so a failed write
// leaves the previous file in place.
bool write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes,
                 std::string& error) {
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes the buffer, so a full disk shows up in the test below. It also has to
        // happen before the rename.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return fail(error, "cannot write " + file.string());
        }
    }
    std::error_code failed;
    std::filesystem::rename(temporary, file, failed);
    if (failed) {
        // Reusing failed here overwrites the reason, which is no longer needed once this branch is
        // taken.
        std::filesystem::remove(temporary, failed);
        return fail(error, "cannot write " + file.string());
    }
    return true;
}

bool write_mesh(const std::filesystem::path& file, const Mesh& mesh, bool animated,
                Precision precision, QuantReport* report, std::string& error) {
    std::vector<uint8_t> bytes;
    // The && makes sure that a mesh that cannot be encoded never touches the disk.
    return encode_mesh(mesh, animated, precision, bytes, report, error) &&
           write_bytes(file, bytes, error);
}

} // namespace meshio
