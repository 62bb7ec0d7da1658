/*
 * Turns finished meshes and painted images into encoded bytes in memory, then hands them to Output
 * under a folder and extension set by the kind of asset.
 */
#include "models_output.h"

#include "assetgen.h"

namespace models {

void save_static(Output& out, const std::string& name, const geom::Mesh& mesh) {
    std::vector<uint8_t> bytes;
    std::string error;
    // On failure the error goes to Output with the model's name in front, and the save below is
    // never reached.
    if (!meshio::encode_mesh(geom::to_static(mesh), false, meshio::Precision::Automatic, bytes,
                             nullptr, error))
        return out.fail(name + ": " + error);
    out.save("data/sm/" + name + ".sm", bytes);
}

void save_animated(Output& out, const std::string& name, const geom::Mesh& mesh,
                   const std::vector<std::vector<geom::Mat>>& frames) {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!meshio::encode_mesh(geom::to_animated(mesh, frames, false), true,
                             meshio::Precision::Automatic, bytes, nullptr, error))
        return out.fail(name + ": " + error);
    out.save("data/fam/" + name + ".fam", bytes);
}

void save_skin(Output& out, const std::string& name, const brush::Image& img, bool alpha) {
    // JPEG has no alpha channel, so a see-through skin such as glass1, with alpha 0.45, must pass
    // true.
    if (alpha)
        out.save("data/tex/" + name + ".tga", brush::encode_tga(img));
    else
        out.save("data/tex/" + name + ".jpg", brush::encode_jpg(img, 90));
}

} // namespace models
