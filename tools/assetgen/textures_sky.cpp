// The six sky-box faces. Each texel is coloured by the direction in which the
// game sees it, so the faces join without seams and the moon stays round.
#include "textures_sky.h"
#include "textures.h"

#include <memory>

namespace assetgen {

using namespace paint;

namespace {

constexpr int kFaceSize = 512;

// Texture coordinate and cube corner of each face, in the 3D library's order
// (SkyBox_Create takes the textures in this order).
struct FaceCorner {
    float u, v;
    Vec3 position;
};
struct SkyFace {
    const char* name;
    FaceCorner corners[4];
};
const SkyFace kFaces[6] = {
    {"c2nitebk",
     {{0, 0, {-1, -1, -1}}, {0, 1, {-1, 1, -1}}, {1, 1, {1, 1, -1}}, {1, 0, {1, -1, -1}}}},
    {"c2niteft", {{1, 0, {-1, -1, 1}}, {1, 1, {-1, 1, 1}}, {0, 1, {1, 1, 1}}, {0, 0, {1, -1, 1}}}},
    {"c2niteup", {{0, 1, {-1, 1, -1}}, {0, 0, {-1, 1, 1}}, {1, 0, {1, 1, 1}}, {1, 1, {1, 1, -1}}}},
    {"c2nitedn",
     {{1, 1, {-1, -1, -1}}, {0, 1, {1, -1, -1}}, {0, 0, {1, -1, 1}}, {1, 0, {-1, -1, 1}}}},
    {"c2nitelf",
     {{1, 0, {-1, -1, -1}}, {0, 0, {-1, -1, 1}}, {0, 1, {-1, 1, 1}}, {1, 1, {-1, 1, -1}}}},
    {"c2nitert", {{0, 0, {1, -1, -1}}, {1, 0, {1, -1, 1}}, {1, 1, {1, 1, 1}}, {0, 1, {1, 1, -1}}}},
};

// The game draws the unit box scaled by (10, 5, 10) with its centre one unit
// below the eye; this is the direction from the eye to a point of the box.
Vec3 view_direction(Vec3 onBox) {
    return normalize({onBox.x * 10, onBox.y * 5 - 1, onBox.z * 10});
}

// Point of the face at texture coordinate (u, v): the bilinear blend of its
// corners.
Vec3 face_point(const SkyFace& face, float u, float v) {
    Vec3 p;
    for (const FaceCorner& c : face.corners) {
        const float w = (c.u > 0.5f ? u : 1 - u) * (c.v > 0.5f ? v : 1 - v);
        p = p + c.position * w;
    }
    return p;
}

Image paint_face(const SkyFace& face, const NightSky& sky) {
    Image image(kFaceSize, kFaceSize);
    const float texelStep = 1.0f / kFaceSize;
    for (int y = 0; y < kFaceSize; ++y) {
        for (int x = 0; x < kFaceSize; ++x) {
            // The engine puts a picture's first row at the top, v = 1.
            const float u = (x + 0.5f) * texelStep, v = 1 - (y + 0.5f) * texelStep;
            const Vec3 d = view_direction(face_point(face, u, v));
            const Vec3 du = view_direction(face_point(face, u + texelStep, v));
            const Vec3 dv = view_direction(face_point(face, u, v + texelStep));
            const float texel = std::sqrt(angle_between(d, du) * angle_between(d, dv));
            image.at(x, y) = sky.at(d, texel);
        }
    }
    return image;
}

} // namespace

void add_sky_jobs(PictureJobs& jobs) {
    const auto sky = std::make_shared<const NightSky>();
    for (const SkyFace& face : kFaces)
        add_jpeg(jobs, face.name, [sky, &face] { return paint_face(face, *sky); });
}

} // namespace assetgen
