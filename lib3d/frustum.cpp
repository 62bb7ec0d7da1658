// View-frustum culling: the six clip planes from the current GL matrices, and
// conservative point, triangle, sphere and box tests against them.
#include "internal.h"

#include <cmath>

namespace {

// A plane with a zero normal (a projection without a far limit, or a degenerate
// matrix) has no direction to cull along: it becomes a plane that rejects nothing
// rather than one full of NaNs that the tests would answer at random.
void normalise(TPlane& p) {
    const float square = p.A * p.A + p.B * p.B + p.C * p.C;
    if (square == 0.0f) {
        p = {0, 0, 0, 1};
        return;
    }
    const float k = static_cast<float>(1.0 / std::sqrt(static_cast<double>(square)));
    p.A *= k;
    p.B *= k;
    p.C *= k;
    p.D *= k;
}

} // namespace

using n3d::plane_value;

extern "C" {

NAVRO3D_API void Frustum_Calc(TFrustum* F) {
    if (!F) return;
    GLfloat p[16], m[16], clip[16];
    glGetFloatv(GL_PROJECTION_MATRIX, p);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            clip[4 * r + c] = m[4 * r] * p[c] + m[4 * r + 1] * p[4 + c] + m[4 * r + 2] * p[8 + c] +
                              m[4 * r + 3] * p[12 + c];

    // Coefficient j of every plane comes from row j of clip: column 3 plus or minus
    // the column of the axis the plane bounds.
    auto plane = [&](int axis, float sign) {
        TPlane out;
        float* coefficients[4] = {&out.A, &out.B, &out.C, &out.D};
        for (int j = 0; j < 4; ++j) *coefficients[j] = clip[4 * j + 3] + sign * clip[4 * j + axis];
        normalise(out);
        return out;
    };
    F->Planes[FRUSTUM_RIGHT] = plane(0, -1);
    F->Planes[FRUSTUM_LEFT] = plane(0, 1);
    F->Planes[FRUSTUM_BOTTOM] = plane(1, 1);
    F->Planes[FRUSTUM_TOP] = plane(1, -1);
    F->Planes[FRUSTUM_FAR] = plane(2, -1);
    F->Planes[FRUSTUM_NEAR] = plane(2, 1);
}

NAVRO3D_API bool Frustum_PointIn(const TFrustum* F, float X, float Y, float Z) {
    return n3d::point_in(*F, {X, Y, Z});
}

NAVRO3D_API bool Frustum_VertexIn(const TFrustum* F, const TVector3* V) {
    return n3d::point_in(*F, *V);
}

NAVRO3D_API bool Frustum_TriangleIn(const TFrustum* F, const TVector3* A, const TVector3* B,
                                    const TVector3* C) {
    for (const TPlane& p : F->Planes) {
        if (plane_value(p, A->X, A->Y, A->Z) >= 0) continue;
        if (plane_value(p, B->X, B->Y, B->Z) >= 0) continue;
        if (plane_value(p, C->X, C->Y, C->Z) >= 0) continue;
        return false;
    }
    return true;
}

NAVRO3D_API bool Frustum_SphereIn(const TFrustum* F, float X, float Y, float Z, float R) {
    for (const TPlane& p : F->Planes)
        if (plane_value(p, X, Y, Z) <= -R) return false;
    return true;
}

NAVRO3D_API bool Frustum_BoxIn(const TFrustum* F, float X, float Y, float Z, float SX, float SY,
                               float SZ) {
    const float x0 = X - SX, x1 = X + SX;
    const float y0 = Y - SY, y1 = Y + SY;
    const float z0 = Z - SZ, z1 = Z + SZ;
    for (const TPlane& p : F->Planes) {
        if (plane_value(p, x0, y0, z0) > 0) continue;
        if (plane_value(p, x1, y0, z0) > 0) continue;
        if (plane_value(p, x0, y1, z0) > 0) continue;
        if (plane_value(p, x1, y1, z0) > 0) continue;
        if (plane_value(p, x0, y0, z1) > 0) continue;
        if (plane_value(p, x1, y0, z1) > 0) continue;
        if (plane_value(p, x0, y1, z1) > 0) continue;
        if (plane_value(p, x1, y1, z1) > 0) continue;
        return false;
    }
    return true;
}

} // extern "C"
