// libFuzzer target: any bytes as a ".sm" file image. Decodes it as the loader
// does, then walks the faces exactly as the draws do and reads every entry they
// would send, so the sanitizers see any read past an array.
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TStaticMesh mesh{};
    n3d::parse_static_mesh(data, size, mesh);
    fuzzcheck::expect_bounded(mesh.Groups, mesh.GroupCount, mesh.Flags, 0, mesh.VertexCount,
                              mesh.TexCoordCount, size);
    const int32_t slots = mesh.TexCoordCount > 0 ? mesh.TexCoordCount : 1;
    fuzzcheck::Sum sum;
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
