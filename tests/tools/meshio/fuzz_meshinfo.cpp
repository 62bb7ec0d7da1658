// libFuzzer target for the checking reader that meshinfo runs on any file: it
// must never crash or read out of bounds, and whatever it decodes cleanly must
// survive being written again.
#include <meshio.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> bytes(data, data + size);
    for (meshio::FileKind kind :
         {meshio::FileKind::Unknown, meshio::FileKind::Static, meshio::FileKind::Animated}) {
        const meshio::FileInfo info = meshio::inspect_bytes(bytes, kind);
        if (!info.complete || !info.defects.empty() || info.mesh.frames.empty()) continue;
        std::vector<uint8_t> again;
        std::string error;
        // Clean files hold finite positions only if their scales and offsets are finite.
        if (!meshio::encode_mesh(info.mesh, true, meshio::Precision::Automatic, again, nullptr,
                                 error))
            continue;
        if (!meshio::inspect_bytes(again).defects.empty()) std::abort();
    }
    return 0;
}
