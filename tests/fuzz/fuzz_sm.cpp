// libFuzzer target: any bytes as a ".sm" file image. Decodes it as the loader
// does, checks the counts and reads every entry, then walks the faces exactly as
// the draws do and reads what they would send, so the sanitizers see any read
// past an array.
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStaticMesh mesh{};
    n3d::parse_static_mesh(data, size, mesh);
    meshcheck::Sum sum;
    fuzzcheck::check_decoded(mesh, size, sum);
    const int32_t slots = mesh.TexCoordCount > 0 ? mesh.TexCoordCount : 1;
    if (mesh.GroupCount > 0)
        n3d::walk_faces(
            mesh.Groups, 0, mesh.GroupCount - 1, mesh.VertexCount, mesh.TexCoords, slots,
            [](const TFace&) { return true; },
            [&](uint16_t v, const TTexCoord* t) {
                sum.add(mesh.Normals[v]);
                sum.add(*t);
                sum.add(mesh.Vertices[v]);
            });
    TVector3 box;
    SMesh_GetBox(&box, &mesh);
    n3d::clear_static_mesh(mesh);
    return 0;
}
