// Vector arithmetic, the look-at cameras, projective texturing from a camera, and
// the conversions between screen pixels and world points.
#include "internal.h"

#include <navro.h>

#include <GL/glu.h>

#include <cmath>

namespace {

// The head of the camera list; it lives as long as the library and is never freed.
// Its View is minus the far clip distance at load.
TCamera3D g_defaultCamera = {{0, 0, 0}, {0, 0, -100.0f}, nullptr};
// Never null: it starts at the default camera, and Cam3D_Free points it back there before deleting
// the camera it refers to.
TCamera3D* g_current = &g_defaultCamera;

struct ViewState {
    GLint viewport[4];
    GLdouble modelview[16];
    GLdouble projection[16];
};

// Reads the matrices as they stand at the call, so Obj_Get3D and Obj_Get2D answer for whatever
// transform is loaded then.
ViewState read_view_state() {
    ViewState v;
    glGetIntegerv(GL_VIEWPORT, v.viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, v.modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, v.projection);
    return v;
}

// Every turn starts from the same offset d, so with several angles a later turn
// overwrites what an earlier one wrote.
void rotate_view(TCamera3D* cam, float sx, float cx, bool turnX, float sy, float cy, bool turnY,
                 float sz, float cz, bool turnZ) {
    // A copy taken before View changes, so both assignments of a turn work from the old offset.
    const TVector3 d = Vector_Sub(cam->View, cam->Pos);
    const TVector3& p = cam->Pos;
    TVector3& v = cam->View;
    // A zero angle has to skip its block, since running it would write the unturned offset back.
    // With d = (0, 0, -100), a quarter turn about X gives View = Pos + (0, 100, 0); a Y block run
    // with angle 0 would then set Z to Pos.Z - 100 again.
    if (turnX) {
        v.Z = p.Z + sx * d.Y + cx * d.Z;
        v.Y = p.Y + cx * d.Y - sx * d.Z;
    }
    if (turnY) {
        v.Z = p.Z + sy * d.X + cy * d.Z;
        v.X = p.X + cy * d.X - sy * d.Z;
    }
    if (turnZ) {
        v.X = p.X + sz * d.Y + cz * d.X;
        v.Y = p.Y + cz * d.Y - sz * d.X;
    }
}

// Pos and View shift together, which keeps the viewing direction and the distance between them.
void move_camera(TCamera3D* cam, TVector3 offset) {
    cam->Pos = Vector_Add(cam->Pos, offset);
    cam->View = Vector_Add(cam->View, offset);
}

} // namespace

extern "C" {

NAVRO3D_API TVector3 Vector_Get(float X, float Y, float Z) {
    return {X, Y, Z};
}
NAVRO3D_API TVector3 Vector_Add(TVector3 A, TVector3 B) {
    return {A.X + B.X, A.Y + B.Y, A.Z + B.Z};
}
NAVRO3D_API TVector3 Vector_Sub(TVector3 A, TVector3 B) {
    return {A.X - B.X, A.Y - B.Y, A.Z - B.Z};
}
NAVRO3D_API TVector3 Vector_Mul(TVector3 A, TVector3 B) {
    return {A.X * B.X, A.Y * B.Y, A.Z * B.Z};
}
NAVRO3D_API TVector3 Vector_Div(TVector3 A, TVector3 B) {
    // Divides component by component, so a zero component in B gives an infinity or NaN in that
    // component.
    return {A.X / B.X, A.Y / B.Y, A.Z / B.Z};
}
NAVRO3D_API TVector3 Vector_AddV(TVector3 A, float V) {
    return {A.X + V, A.Y + V, A.Z + V};
}
NAVRO3D_API TVector3 Vector_SubV(TVector3 A, float V) {
    return {A.X - V, A.Y - V, A.Z - V};
}
NAVRO3D_API TVector3 Vector_MulV(TVector3 A, float V) {
    return {A.X * V, A.Y * V, A.Z * V};
}
NAVRO3D_API TVector3 Vector_DivV(TVector3 A, float V) {
    return n3d::divide(A, V);
}

NAVRO3D_API TVector3 Vector_Normalize(TVector3 A) {
    return n3d::normalize(A);
}

NAVRO3D_API TVector3 Vector_Cross(TVector3 A, TVector3 B) {
    // Parallel vectors, or a zero one, give the zero vector; X cross Y gives (0, 0, 1).
    return {A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X};
}

NAVRO3D_API TCamera3D* Cam3D_Create(void) {
    // The far clip distance is read once, here; a later change of it does not move this View.
    auto* cam = new TCamera3D{{0, 0, 0}, {0, 0, -n3d::far_clip()}, nullptr};
    // The default camera is a permanent first node, so appending needs no case for an empty list.
    TCamera3D* last = &g_defaultCamera;
    while (last->Next) last = last->Next;
    last->Next = cam;
    return cam;
}

NAVRO3D_API void Cam3D_Free(TCamera3D** Cam) {
    if (!Cam) return;
    // The caller's pointer is cleared even when the search below finds nothing.
    TCamera3D* target = *Cam;
    *Cam = nullptr;
    if (!target) return;
    // Only cameras found in the list are released: the default camera and stale
    // pointers are left alone.
    for (TCamera3D* prev = &g_defaultCamera; prev->Next; prev = prev->Next) {
        // Compares addresses only; target is not dereferenced until it is known to be in the list.
        if (prev->Next != target) continue;
        if (g_current == target) g_current = &g_defaultCamera;
        prev->Next = target->Next;
        delete target;
        return;
    }
}

NAVRO3D_API void Cam3D_Set(TCamera3D* Cam) {
    g_current = Cam ? Cam : &g_defaultCamera;
    const TCamera3D& c = *g_current;
    // gluLookAt multiplies onto the current matrix, so the caller chooses the matrix mode and
    // loads the identity first. Up is fixed at +Y, so the view direction must not be vertical.
    gluLookAt(c.Pos.X, c.Pos.Y, c.Pos.Z, c.View.X, c.View.Y, c.View.Z, 0, 1, 0);
}

NAVRO3D_API void Cam3D_RotateRad(TCamera3D* Cam, float AX, float AY, float AZ) {
    if (!Cam) return;
    rotate_view(Cam, std::sin(AX), std::cos(AX), AX != 0, std::sin(AY), std::cos(AY), AY != 0,
                std::sin(AZ), std::cos(AZ), AZ != 0);
}

NAVRO3D_API void Cam3D_RotateAng(TCamera3D* Cam, int32_t AX, int32_t AY, int32_t AZ) {
    if (!Cam) return;
    rotate_view(Cam, M_Sin(AX), M_Cos(AX), AX != 0, M_Sin(AY), M_Cos(AY), AY != 0, M_Sin(AZ),
                M_Cos(AZ), AZ != 0);
}

NAVRO3D_API void Cam3D_Fly(TCamera3D* Cam, float D) {
    if (!Cam) return;
    // D is a fraction of the distance from Pos to View, not a length: with View 100 units away,
    // 0.5 moves 50 units, and a negative D moves backwards.
    move_camera(Cam, Vector_MulV(Vector_Sub(Cam->View, Cam->Pos), D));
}

NAVRO3D_API void Cam3D_Strafe(TCamera3D* Cam, float D) {
    if (!Cam) return;
    const TVector3 d = Vector_Sub(Cam->View, Cam->Pos);
    const TVector3 side = Vector_Cross({0, 1, 0}, d); // (d.Z, 0, -d.X): horizontal only
    // Scaled by the horizontal part of the offset: looking along (0, 0, -100), D = 0.5 moves the
    // camera by (-50, 0, 0).
    move_camera(Cam, Vector_MulV(side, D));
}

NAVRO3D_API void Projection_Begin(TCamera3D* Cam) {
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    // Maps the projected range -1 to 1 onto texture range 0 to 1: -1 * 0.5 + 0.5 = 0 and 1 * 0.5 +
    // 0.5 = 1. These calls come before the perspective because GL applies the matrix multiplied
    // last to the coordinates first.
    glTranslatef(0.5f, 0.5f, 0);
    glScalef(0.5f, 0.5f, 0);
    gluPerspective(n3d::last_fov(), n3d::screen_aspect(), n3d::near_clip(), n3d::far_clip());

    glMatrixMode(GL_MODELVIEW);
    // GL transforms eye planes by the inverse of the modelview matrix in force at glTexGenfv. With
    // only the viewing transform loaded at this point, these identity planes yield world
    // coordinates for whatever is drawn afterwards.
    const GLfloat planeS[4] = {1, 0, 0, 0};
    const GLfloat planeT[4] = {0, 1, 0, 0};
    const GLfloat planeR[4] = {0, 0, 1, 0};
    const GLfloat planeQ[4] = {0, 0, 0, 1};
    glTexGenfv(GL_S, GL_EYE_PLANE, planeS);
    glTexGenfv(GL_T, GL_EYE_PLANE, planeT);
    glTexGenfv(GL_R, GL_EYE_PLANE, planeR);
    glTexGenfv(GL_Q, GL_EYE_PLANE, planeQ);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glEnable(GL_TEXTURE_GEN_Q);

    // Cam3D_Set multiplies onto the current matrix, so the texture matrix must be selected for the
    // camera to land behind the perspective. It also makes Cam the current camera.
    glMatrixMode(GL_TEXTURE);
    Cam3D_Set(Cam);
    glMatrixMode(GL_MODELVIEW);
}

NAVRO3D_API void Projection_End(void) {
    // Texture generation and the texture matrix belong to the active texture unit, so the unit
    // used for Projection_Begin must be active here too.
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

NAVRO3D_API void Obj_Get3D(TVector3* Out, int32_t X, int32_t Y) {
    if (!Out) return;
    const ViewState v = read_view_state();
    // GL counts rows from the bottom: in a viewport 600 high, Y = 0 becomes row 599.
    const GLint wy = v.viewport[3] - Y - 1;
    GLfloat depth = 0; // stays 0 where nothing can be read (outside the window)
    glReadPixels(X, wy, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    GLdouble x = 0, y = 0, z = 0;
    gluUnProject(X, wy, depth, v.modelview, v.projection, v.viewport, &x, &y, &z);
    *Out = {float(x), float(y), float(z)};
}

NAVRO3D_API void Obj_Get2D(TScreenPoint* Out, float X, float Y, float Z) {
    if (!Out) return;
    const ViewState v = read_view_state();
    GLdouble wx = 0, wy = 0, wz = 0;
    gluProject(X, Y, Z, v.modelview, v.projection, v.viewport, &wx, &wy, &wz);
    Out->X = M_Round(wx);
    // The same flip as in Obj_Get3D. wz is dropped, so a point hidden behind other geometry still
    // gets a pixel.
    Out->Y = v.viewport[3] - M_Round(wy) - 1;
}

} // extern "C"
