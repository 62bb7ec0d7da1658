// libFuzzer target: any bytes as a ".fam" file image. Decodes it as the loader
// does, checks the counts and reads every entry, then walks every frame's faces
// as the single-frame and blended draws do.
#include "fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TFFAnimMesh mesh{};
    n3d::parse_anim_mesh(data, size, mesh);
    meshcheck::Sum sum;
    fuzzcheck::check_decoded(mesh, size, sum);
    const int32_t slots = mesh.TexCoordCount > 0 ? mesh.TexCoordCount : 1;
    for (int32_t f = 0; f < mesh.FrameCount && mesh.GroupCount > 0; ++f) {
        const int32_t next = f + 1 < mesh.FrameCount ? f + 1 : f;
        n3d::walk_faces(
            mesh.Groups, 0, mesh.GroupCount - 1, mesh.VertexCount, mesh.TexCoords, slots,
            [](const TFace&) { return true; },
            [&](uint16_t v, const TTexCoord* t) {
                sum.add(mesh.Normals[f][v]);
                sum.add(mesh.Normals[next][v]);
                sum.add(*t);
                sum.add(mesh.Vertices[f][v]);
                sum.add(mesh.Vertices[next][v]);
            });
    }
    TVector3 box;
    FFAMesh_GetBox(&box, &mesh);
    n3d::clear_anim_mesh(mesh);
    return 0;
}
