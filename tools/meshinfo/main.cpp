// meshinfo FILE...: prints what a ".sm" or ".fam" file holds (header, counts,
// box) and every defect the checking reader finds. Exits 1 when a file has one.
#include "meshio.h"

#include <cstdio>
#include <cstring>

namespace {

void print_vec(const char* label, const meshio::Vec3& v) {
    std::printf("%-12s(%g, %g, %g)\n", label, double(v.x), double(v.y), double(v.z));
}

// Prints one file's report and returns true when it has no defects. Defects are listed for
// unrecognised files as well, so these also say what is wrong.
bool report(const char* file) {
    const meshio::FileInfo info = meshio::inspect_file(file);
    std::printf("%s\n", file);
    // For an unknown kind the header fields have no meaning, and only the name and the defects are
    // printed.
    if (info.kind != meshio::FileKind::Unknown) {
        const bool animated = info.kind == meshio::FileKind::Animated;
        std::printf("%-12s%s\n", "kind",
                    animated ? "frame-animated mesh (.fam)" : "static mesh (.sm)");
        std::printf("%-12s%llu bytes", "size", static_cast<unsigned long long>(info.fileSize));
        if (info.expectedSize)
            std::printf(" (the counts need %llu)",
                        static_cast<unsigned long long>(info.expectedSize));
        // Flags are bits: 1 for texture coordinates, 2 for 8-bit positions, so 3 means both.
        std::printf("\n%-12s%d (%s, %s positions)\n", "flags", info.flags,
                    info.flags & 1 ? "texture coordinates" : "no texture coordinates",
                    info.flags & 2 ? "8-bit" : "16-bit");
        std::printf("%-12s%d\n", "frames", info.frameCount);
        // Summed in 64 bits, as the 32-bit counts come from the file and could overflow together.
        long long faces = 0;
        for (int32_t n : info.groupFaceCounts) faces += n;
        std::printf("%-12s%d, %lld faces (", "groups", info.groupCount, faces);
        for (size_t g = 0; g < info.groupFaceCounts.size(); ++g)
            std::printf("%s%d", g ? " " : "", info.groupFaceCounts[g]);
        std::printf(")\n%-12s%d\n%-12s%d\n", "vertices", info.vertexCount, "texcoords",
                    info.texCoordCount);
        print_vec("offset", info.offset);
        // The list may be empty, so front is guarded. The last scale is shown only when it is a
        // different entry from the first.
        if (!info.scales.empty()) print_vec("scale", info.scales.front());
        if (info.scales.size() > 1) print_vec("last scale", info.scales.back());
        std::printf("%-12s(%g, %g)\n", "tex scale", double(info.texScaleU), double(info.texScaleV));
        // Without complete data or any vertex there is no box to show.
        if (info.complete && info.vertexCount > 0) {
            print_vec("box min", info.boxMin);
            print_vec("box max", info.boxMax);
        }
    }
    for (const std::string& defect : info.defects) std::printf("DEFECT      %s\n", defect.c_str());
    if (info.defects.empty()) std::printf("%-12snone\n", "defects");
    return info.defects.empty();
}

} // namespace

int main(int argc, char** argv) {
    // Help is recognised only as the first argument.
    if (argc < 2 || !std::strcmp(argv[1], "--help")) {
        std::fprintf(stderr, "usage: meshinfo FILE.sm|FILE.fam...\n");
        return 2;
    }
    bool clean = true;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) std::printf("\n");
        // The call to report stands left of &&, so files after a defective one are still reported.
        clean = report(argv[i]) && clean;
    }
    return clean ? 0 : 1;
}
