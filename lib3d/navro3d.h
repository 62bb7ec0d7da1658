/* NAVRO3D: the 3D library. Flat C functions over OpenGL 1.x and GLU on the GL
 * context of the NAVRO engine; one instance per process, GL thread only.
 * This header lists every export, by family. */
#ifndef NAVRO3D_H
#define NAVRO3D_H

#include <stdbool.h>
#include <stdint.h>

#define NAVRO3D_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Shared records ------------------------------------------------------- */
/* SECTION shared-records (3D library helper A) */
typedef struct TVector3 {
    float X, Y, Z;
} TVector3;

typedef struct TTexCoord {
    float U, V;
} TTexCoord;


/* ---- Frame, modes, depth buffer, object state: VX3D_, Set2DMode/Set3DMode,
 *      ZBuffer_, Obj_ -------------------------------------------------------- */
/* SECTION frame (3D library helper A) */

/* ---- Vectors, cameras, projection: Vector_, Cam3D_, Projection_, Obj_Get3D/2D */
/* SECTION camera (3D library helper A) */

/* ---- Frustum culling: Frustum_ ------------------------------------------- */
/* SECTION frustum (3D library helper A) */

/* ---- Static meshes: SMesh_ ----------------------------------------------- */
/* SECTION static-mesh (3D library helper B) */

/* ---- Frame-animated meshes: FFAMesh_ -------------------------------------- */
/* SECTION anim-mesh (3D library helper B) */

/* ---- Display lists and vertex buffers: DrawList_, VBO_ --------------------- */
/* SECTION lists (3D library helper B) */

/* ---- Primitives, sky, billboards, 3D text, planar shadows: Pr3D_, SkyBox_,
 *      SkySphere_, SBillBoard_Draw, ABillBoard_Draw, Text3D_, Shadow_ToPlane -- */
/* SECTION primitives (3D library helper A) */

/* ---- Lights, fog, materials: Light_, Fog_, Obj_SetMaterial/ResetMaterial ---- */
/* SECTION lights (3D library helper A) */

/* ---- GLSL shader programs: Shader_ ---------------------------------------- */
/* SECTION shaders (3D library helper A) */

#ifdef __cplusplus
}
#endif

#endif
