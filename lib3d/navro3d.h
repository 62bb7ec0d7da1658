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
/* The engine's texture record (navro.h): the library reads its GL name, its
 * extent U, V and its frame grid FramesX x FramesY. */
typedef struct TTexture TTexture;

typedef struct TVector3 {
    float X, Y, Z;
} TVector3;

typedef struct TTexCoord {
    float U, V;
} TTexCoord;

/* ---- Frame, modes, depth buffer, object state: VX3D_, Set2DMode/Set3DMode,
 *      ZBuffer_, Obj_ -------------------------------------------------------- */
/* Object flags of Obj_Begin, Obj_Enable and Obj_Disable; they combine. */
enum {
    OBJ_TEXTURE = 0x001,      /* GL_TEXTURE_2D */
    OBJ_MULTITEXTURE = 0x002, /* texture coordinates go to every active unit */
    OBJ_BLEND = 0x004,        /* GL_BLEND */
    OBJ_ALPHATEST = 0x008,    /* GL_ALPHA_TEST, ignored when OBJ_BLEND comes with it */
    OBJ_LIGHTING = 0x010,     /* GL_LIGHTING */
    OBJ_CULLFACE = 0x020,     /* GL_CULL_FACE */
    OBJ_WIREFRAME = 0x040,    /* lines on the wireframe face (Obj_SetWireFrameMode) */
    OBJ_SPHEREMAP_S = 0x080,  /* sphere-mapped S coordinate */
    OBJ_SPHEREMAP_T = 0x100   /* sphere-mapped T coordinate */
};

/* GL defaults, lights, optional extensions; again after every context change. */
NAVRO3D_API void VX3D_Init(void);
/* Writes the closing log line; frees nothing. */
NAVRO3D_API void VX3D_Quit(void);
/* Origin top-left, one unit a pixel, no depth test, white, identity modelview. */
NAVRO3D_API void Set2DMode(void);
/* Perspective with FOV degrees and the clip distances, depth test, white, identity. */
NAVRO3D_API void Set3DMode(float FOV);
/* Clip distances for the next Set3DMode or Projection_Begin (0.1 and 100 at load). */
NAVRO3D_API void ZBuffer_SetDepth(float Near, float Far);
NAVRO3D_API void ZBuffer_Clear(void);
NAVRO3D_API void ZBuffer_SetActive(bool Active);

/* Obj_Enable(Flags) and a pushed matrix; Obj_End undoes both. Does not nest. */
NAVRO3D_API void Obj_Begin(int32_t Flags);
NAVRO3D_API void Obj_End(void);
/* Both do nothing while a planar shadow is being cast. */
NAVRO3D_API void Obj_Enable(int32_t Flags);
NAVRO3D_API void Obj_Disable(int32_t Flags);
/* 0 culls front faces, anything else back faces. */
NAVRO3D_API void Obj_SetCullFaceMode(uint8_t Mode);
/* 0 smooth, anything else flat. */
NAVRO3D_API void Obj_SetShadeMode(uint8_t Mode);
/* The face OBJ_WIREFRAME draws as lines: 0 front, 1 back, 2 both; others keep it. */
NAVRO3D_API void Obj_SetWireFrameMode(uint8_t Mode);
NAVRO3D_API void Obj_PushMatrix(void);
NAVRO3D_API void Obj_PopMatrix(void);
NAVRO3D_API void Obj_ClearMatrix(void);
NAVRO3D_API void Obj_Move(float X, float Y, float Z);
/* Translates so that the object appears at screen pixel (X, Y); Z is its depth. */
NAVRO3D_API void Obj_Move2D(int32_t X, int32_t Y, float Z);
NAVRO3D_API void Obj_RotateX(float Angle);
NAVRO3D_API void Obj_RotateY(float Angle);
NAVRO3D_API void Obj_RotateZ(float Angle);
NAVRO3D_API void Obj_Scale(float X, float Y, float Z);
/* Color: red in the low byte. */
NAVRO3D_API void Obj_SetColor(uint32_t Color, uint8_t Alpha);
/* Binds the texture and makes its extent the primitives' texture range. NULL
 * unbinds (extent 1, 1). */
NAVRO3D_API void Obj_BindTexture(const TTexture* Texture);
/* With GL_ARB_multitexture only, and Unit below the driver's unit count: binds on
 * that unit (which stays selected) and marks it for OBJ_MULTITEXTURE. */
NAVRO3D_API void Obj_BindMTexture(const TTexture* Texture, uint8_t Unit);

/* ---- Vectors, cameras, projection: Vector_, Cam3D_, Projection_, Obj_Get3D/2D */
/* A look-at camera. Callers read and write Pos and View; Next is the library's. */
typedef struct TCamera3D {
    TVector3 Pos;  /* the eye */
    TVector3 View; /* the point looked at, not a direction */
    struct TCamera3D* Next;
} TCamera3D;

/* A pixel on the screen, origin top-left. */
typedef struct TScreenPoint {
    int32_t X, Y;
} TScreenPoint;

NAVRO3D_API TVector3 Vector_Get(float X, float Y, float Z);
NAVRO3D_API TVector3 Vector_Add(TVector3 A, TVector3 B);
NAVRO3D_API TVector3 Vector_Sub(TVector3 A, TVector3 B);
/* Component by component. */
NAVRO3D_API TVector3 Vector_Mul(TVector3 A, TVector3 B);
NAVRO3D_API TVector3 Vector_Div(TVector3 A, TVector3 B);
NAVRO3D_API TVector3 Vector_AddV(TVector3 A, float V);
NAVRO3D_API TVector3 Vector_SubV(TVector3 A, float V);
NAVRO3D_API TVector3 Vector_MulV(TVector3 A, float V);
/* A times the float 1/V. */
NAVRO3D_API TVector3 Vector_DivV(TVector3 A, float V);
/* A times the float 1/|A|; the zero vector stays (0, 0, 0). */
NAVRO3D_API TVector3 Vector_Normalize(TVector3 A);
NAVRO3D_API TVector3 Vector_Cross(TVector3 A, TVector3 B);

/* A new camera at the origin looking down -Z as far as the far clip distance. */
NAVRO3D_API TCamera3D* Cam3D_Create(void);
/* Releases a camera made by Cam3D_Create and sets *Cam to NULL; the default
 * camera takes over if it was current. Other pointers are only set to NULL. */
NAVRO3D_API void Cam3D_Free(TCamera3D** Cam);
/* Makes Cam current (NULL: the default camera) and multiplies the current matrix
 * by its look-at matrix, up = +Y. */
NAVRO3D_API void Cam3D_Set(TCamera3D* Cam);
/* Turns View about Pos by the angles about X, Y and Z (each one that is not 0). */
NAVRO3D_API void Cam3D_RotateRad(TCamera3D* Cam, float AX, float AY, float AZ);
NAVRO3D_API void Cam3D_RotateAng(TCamera3D* Cam, int32_t AX, int32_t AY, int32_t AZ);
/* Moves both points by D times View - Pos (not normalised). */
NAVRO3D_API void Cam3D_Fly(TCamera3D* Cam, float D);
/* Moves both points sideways in the horizontal plane, by D times (d.Z, 0, -d.X). */
NAVRO3D_API void Cam3D_Strafe(TCamera3D* Cam, float D);
/* Projects the bound texture from Cam (NULL: the default camera) until
 * Projection_End, with the last Set3DMode's field of view. */
NAVRO3D_API void Projection_Begin(TCamera3D* Cam);
NAVRO3D_API void Projection_End(void);
/* The world point under screen pixel (X, Y), from the depth buffer. */
NAVRO3D_API void Obj_Get3D(TVector3* Out, int32_t X, int32_t Y);
/* The screen pixel where the world point (X, Y, Z) is drawn. */
NAVRO3D_API void Obj_Get2D(TScreenPoint* Out, float X, float Y, float Z);

/* ---- Frustum culling: Frustum_ ------------------------------------------- */
/* A plane A·x + B·y + C·z + D = 0; the inside is where the value is positive. */
typedef struct TPlane {
    float A, B, C, D;
} TPlane;

enum {
    FRUSTUM_RIGHT = 0,
    FRUSTUM_LEFT = 1,
    FRUSTUM_BOTTOM = 2,
    FRUSTUM_TOP = 3,
    FRUSTUM_FAR = 4,
    FRUSTUM_NEAR = 5
};

/* The six clip planes, unit normals, so a plane's value is a signed distance. */
typedef struct TFrustum {
    TPlane Planes[6];
} TFrustum;

/* From the current projection and modelview matrices: call it after Set3DMode and
 * Cam3D_Set, before any object transform, and test in world coordinates. */
NAVRO3D_API void Frustum_Calc(TFrustum* F);
/* A point on a plane is inside. */
NAVRO3D_API bool Frustum_PointIn(const TFrustum* F, float X, float Y, float Z);
NAVRO3D_API bool Frustum_VertexIn(const TFrustum* F, const TVector3* V);
/* Outside only when all three corners are behind one plane. */
NAVRO3D_API bool Frustum_TriangleIn(const TFrustum* F, const TVector3* A, const TVector3* B,
                                    const TVector3* C);
/* Outside when the centre is R or more behind one plane. */
NAVRO3D_API bool Frustum_SphereIn(const TFrustum* F, float X, float Y, float Z, float R);
/* Centre and half sizes; outside when no corner is strictly in front of one plane. */
NAVRO3D_API bool Frustum_BoxIn(const TFrustum* F, float X, float Y, float Z, float SX, float SY,
                               float SZ);

/* ---- Static meshes: SMesh_ ----------------------------------------------- */
/* One triangle: corner positions V1-V3 and texture coordinates T1-T3, as indices.
 * 12 bytes, the same in memory as in the files. */
typedef struct TFace {
    uint16_t V1, V2, V3;
    uint16_t T1, T2, T3;
} TFace;

typedef struct TGroup {
    int32_t Count; /* faces */
    TFace* Faces;
} TGroup;

/* Mesh flags, as stored in ".sm" and ".fam" files. */
enum {
    MESH_TEXCOORDS = 0x01,    /* the file stores texture coordinates */
    MESH_BYTE_VERTICES = 0x02 /* positions are 8-bit instead of 16-bit */
};

/* A loaded ".sm" mesh; it lives in the library's pool, callers only read it. */
typedef struct TStaticMesh {
    int32_t Flags;
    int32_t GroupCount;
    int32_t VertexCount;
    int32_t TexCoordCount; /* as read; TexCoords holds at least one entry */
    TVector3* Vertices;    /* VertexCount */
    TVector3* Normals;     /* VertexCount, unit length (zero for unused vertices) */
    TTexCoord* TexCoords;  /* max(TexCoordCount, 1) */
    TGroup* Groups;        /* GroupCount */
} TStaticMesh;

/* Takes a pool slot, stores its address in *Mesh at once, then loads the file.
 * With all 1024 slots in use *Mesh becomes NULL and the error is reported. */
NAVRO3D_API void SMesh_LoadFromFile(const char* FileName, TStaticMesh** Mesh);
/* Gives the slot back for a later load; *Mesh becomes NULL. */
NAVRO3D_API void SMesh_Free(TStaticMesh** Mesh);
/* Each draw emits its own glBegin(GL_TRIANGLES)/glEnd. Group numbers are clamped
 * to 0 ... GroupCount - 1. */
NAVRO3D_API void SMesh_Draw(const TStaticMesh* Mesh);
NAVRO3D_API void SMesh_DrawGroup(const TStaticMesh* Mesh, int32_t Group);
/* Only the faces with at least one corner inside the frustum. */
NAVRO3D_API void SMesh_DrawFrustum(const TStaticMesh* Mesh, const TFrustum* Frustum);
NAVRO3D_API void SMesh_DrawGroupFrustum(const TStaticMesh* Mesh, int32_t Group,
                                        const TFrustum* Frustum);
/* The largest X, Y and Z over all vertices (the maximum corner); (0, 0, 0) for a
 * mesh without vertices. */
NAVRO3D_API void SMesh_GetBox(TVector3* Box, const TStaticMesh* Mesh);

/* ---- Frame-animated meshes: FFAMesh_ -------------------------------------- */
/* A loaded ".fam" mesh: every frame has all positions and normals; faces, groups
 * and texture coordinates are shared by the frames. */
typedef struct TFFAnimMesh {
    int32_t Flags;
    int32_t FrameCount;
    int32_t GroupCount;
    int32_t VertexCount;   /* per frame */
    int32_t TexCoordCount; /* as read; TexCoords holds at least one entry */
    TVector3** Vertices;   /* [FrameCount][VertexCount] */
    TVector3** Normals;    /* [FrameCount][VertexCount] */
    TTexCoord* TexCoords;  /* max(TexCoordCount, 1) */
    TGroup* Groups;        /* GroupCount */
} TFFAnimMesh;

/* As SMesh_LoadFromFile and SMesh_Free, on the animated-mesh pool (1024 slots). */
NAVRO3D_API void FFAMesh_LoadFromFile(const char* FileName, TFFAnimMesh** Mesh);
NAVRO3D_API void FFAMesh_Free(TFFAnimMesh** Mesh);
/* Frame and Group are clamped to 0 ... count - 1. */
NAVRO3D_API void FFAMesh_Draw(const TFFAnimMesh* Mesh, int32_t Frame);
NAVRO3D_API void FFAMesh_DrawGroup(const TFFAnimMesh* Mesh, int32_t Group, int32_t Frame);
/* Blends Frame and Frame + 1 by T (not clamped: outside 0 ... 1 extrapolates);
 * Frame is clamped to 0 ... FrameCount - 2; a one-frame mesh draws its frame. */
NAVRO3D_API void FFAMesh_DrawSmooth(const TFFAnimMesh* Mesh, int32_t Frame, float T);
NAVRO3D_API void FFAMesh_DrawGroupSmooth(const TFFAnimMesh* Mesh, int32_t Group, int32_t Frame,
                                         float T);
/* The largest X, Y and Z over every vertex of every frame. */
NAVRO3D_API void FFAMesh_GetBox(TVector3* Box, const TFFAnimMesh* Mesh);

/* ---- Display lists and vertex buffers: DrawList_, VBO_ --------------------- */
/* Starts recording a new display list (GL_COMPILE: nothing is drawn meanwhile). */
NAVRO3D_API uint32_t DrawList_Begin(void);
NAVRO3D_API void DrawList_End(void);
NAVRO3D_API void DrawList_Draw(uint32_t List);
NAVRO3D_API void DrawList_Free(uint32_t List);

/* An indexed triangle mesh, zero-initialised by the caller and filled with the
 * VBO_ calls. In GL buffers when GL_ARB_vertex_buffer_object is there, drawn from
 * the local arrays otherwise. */
typedef struct TVBO {
    bool Uploaded;         /* the data is in IndexBuffer and VertexBuffer */
    uint32_t IndexBuffer;  /* GL buffer of the indices */
    uint32_t VertexBuffer; /* GL buffer: positions, then normals, then texture coordinates */
    int32_t VertexCount;
    int32_t IndexCount;
    bool HasNormals;      /* set by the caller */
    bool HasTexCoords;    /* set by the caller */
    int32_t TexUnits;     /* set by the caller: client texture units fed the coordinates
                             (0 keeps the current one) */
    TVector3* Vertices;   /* VertexCount */
    TVector3* Normals;    /* VertexCount */
    TTexCoord* TexCoords; /* VertexCount */
    uint32_t* Indices;    /* IndexCount, three per triangle */
} TVBO;

/* Every VBO_ call does nothing when V is NULL. */
NAVRO3D_API void VBO_AddVertex(TVBO* V, float X, float Y, float Z);
/* Index -1 means the last vertex; other indices outside the vertices do nothing. */
NAVRO3D_API void VBO_AddNormal(TVBO* V, float X, float Y, float Z, int32_t Index);
NAVRO3D_API void VBO_AddTexCoord(TVBO* V, float U, float Vt, int32_t Index);
NAVRO3D_API void VBO_AddIndex(TVBO* V, uint32_t Index);
/* Uploads to GL buffers (without the extension: nothing). FreeLocal drops the
 * local arrays afterwards; the counts stay for drawing. */
NAVRO3D_API void VBO_Create(TVBO* V, bool FreeLocal);
/* Deletes the GL buffers (and the local arrays with FreeLocal). The record then
 * names no buffers and is not Uploaded; the counts stay. */
NAVRO3D_API void VBO_Free(TVBO* V, bool FreeLocal);
NAVRO3D_API void VBO_Draw(const TVBO* V);

/* ---- Primitives, sky, billboards, 3D text, planar shadows: Pr3D_, SkyBox_,
 *      SkySphere_, SBillBoard_Draw, ABillBoard_Draw, Text3D_, Shadow_ToPlane -- */
/* Every primitive emits its own glBegin/glEnd in the current modelview space and
 * uses the bound texture's extent U, V as its largest texture coordinates. */
NAVRO3D_API void Pr3D_Point(float X, float Y, float Z);
NAVRO3D_API void Pr3D_Line(float X1, float Y1, float Z1, float X2, float Y2, float Z2);
/* A quad in the z = 0 plane facing +Z; half sizes. */
NAVRO3D_API void Pr3D_Plane(float W, float H);
NAVRO3D_API void Pr3D_Cube(float W, float H, float D);
/* Apex (0, H, 0) over a base at y = -H. */
NAVRO3D_API void Pr3D_Pyramid(float W, float H, float D);
/* |Detail| rounded up to a power of two segments, half as many rings. */
NAVRO3D_API void Pr3D_Sphere(float R, int32_t Detail);
/* Red X, green Y and blue Z from the origin, unlit; the colour is kept. */
NAVRO3D_API void Pr3D_Axes(float Size);
NAVRO3D_API void Pr3D_AxesEx(float Size, bool ShowX, bool ShowY, bool ShowZ);

/* Faces z = -1, z = +1, y = +1, y = -1, x = -1, x = +1 of a cube of half size 1;
 * replaces the previous sky box. */
NAVRO3D_API void SkyBox_Create(const TTexture* T1, const TTexture* T2, const TTexture* T3,
                               const TTexture* T4, const TTexture* T5, const TTexture* T6);
/* Draws the sky box, then clears the depth buffer so that everything after it is
 * in front. The caller places and scales it. */
NAVRO3D_API void SkyBox_Draw(void);
NAVRO3D_API void SkySphere_Create(const TTexture* Texture);
NAVRO3D_API void SkySphere_Draw(void);

/* A quad centred on (X, Y, Z) facing the viewer; W, H, D scale the view's right
 * and up axes. */
NAVRO3D_API void SBillBoard_Draw(float X, float Y, float Z, float W, float H, float D);
/* The same, showing frame Frame (from 1, row by row from the top) of the bound
 * texture's frame grid. */
NAVRO3D_API void ABillBoard_Draw(float X, float Y, float Z, float W, float H, float D,
                                 int32_t Frame);

/* 256 display lists, one extruded glyph per byte (em height 1, depth 0.2 towards
 * -Z), each moving the pen by its advance. Cyrillic: bytes 128-255 are
 * Windows-1251, otherwise Latin-1. Returns the first list (0 without a context). */
NAVRO3D_API uint32_t Text3D_Create(const char* FontName, bool Cyrillic);
NAVRO3D_API void Text3D_Free(uint32_t Base);
/* Draws Text, one list per byte; every GL state is as it was afterwards. */
NAVRO3D_API void Text3D_Draw(uint32_t Base, const char* Text);

/* The receiving plane for Shadow_ToPlane: Normal (unit) and Point in X, Y, Z. */
typedef struct TShadowPlane {
    float Spare[2][4]; /* free for the caller; never read */
    float Normal[4];   /* the fourth float is not read */
    float Point[4];    /* the fourth float is not read */
} TShadowPlane;
typedef void (*TShadowDrawProc)(void);

/* Stencil shadows of DrawCaster on the plane, one per light whose bit is set in
 * LightMask (bit 0 = light 1), from the positions given to Light_SetPosition.
 * DrawReceiver runs twice; the casters' own object flags are ignored. */
NAVRO3D_API void Shadow_ToPlane(int32_t LightMask, TShadowDrawProc DrawReceiver,
                                TShadowDrawProc DrawCaster, const TShadowPlane* Plane);

/* ---- Lights, fog, materials: Light_, Fog_, Obj_SetMaterial/ResetMaterial ---- */
/* Lights are numbered from 1 (GL_LIGHT0 is light 1); numbers above
 * Light_GetMaxID do nothing. Colours: red in the low byte, alpha 0-255. */
/* ID 0: every light. GL_LIGHTING itself is the object flag OBJ_LIGHTING. */
NAVRO3D_API void Light_Enable(uint8_t ID);
NAVRO3D_API void Light_Disable(uint8_t ID);
NAVRO3D_API uint8_t Light_GetMaxID(void);
/* Transformed by the current modelview matrix; W = 0 makes it directional. The
 * position is also kept for Shadow_ToPlane. */
NAVRO3D_API void Light_SetPosition(uint8_t ID, float X, float Y, float Z, float W);
/* Kind 0 ambient, 1 diffuse, 2 specular. */
NAVRO3D_API void Light_SetMaterial(uint8_t ID, uint8_t Kind, uint32_t Color, int32_t Alpha);
NAVRO3D_API void Light_SetExponent(uint8_t ID, float Exponent);
/* Kind 0 constant, 1 linear, 2 quadratic. */
NAVRO3D_API void Light_SetAttenuation(uint8_t ID, uint8_t Kind, float Value);

/* Enables fog as exponential with the stored density and colour; select another
 * mode afterwards. */
NAVRO3D_API void Fog_Enable(void);
NAVRO3D_API void Fog_Disable(void);
/* 0 GL_EXP, 1 GL_EXP2, 2 GL_LINEAR. */
NAVRO3D_API void Fog_SetMode(uint8_t Mode);
NAVRO3D_API void Fog_SetColor(uint32_t Color);
NAVRO3D_API void Fog_SetDensity(float Density);
NAVRO3D_API void Fog_SetBeginEnd(float Start, float End);

/* Face 0 front, 1 back, 2 both. Kind 0 ambient, 1 diffuse, 2 specular,
 * 3 emission; Kind 4 sets the shininess to Color (Alpha unused). */
NAVRO3D_API void Obj_SetMaterial(uint8_t Kind, uint8_t Face, uint32_t Color, int32_t Alpha);
/* Front: ambient and diffuse white, specular and emission black, shininess 0. */
NAVRO3D_API void Obj_ResetMaterial(void);

/* ---- GLSL shader programs: Shader_ ---------------------------------------- */
/* GLSL through the ARB shader objects. Until Shader_InitGLSL succeeds every call
 * does nothing and every query returns 0. Handles are the extension's own. */
NAVRO3D_API bool Shader_InitGLSL(void);
/* Compiles the file as a shader of ShaderType (GL_VERTEX_SHADER_ARB ...); with
 * Link, returns a linked program holding just that shader. 0 on failure. */
NAVRO3D_API uint32_t Shader_LoadFromFile(const char* FileName, uint32_t ShaderType, bool Link);
/* Shader_BeginLink, Shader_Attach for each shader, Shader_EndLink build a program
 * from several shaders; Shader_EndLink returns it, or 0 when linking fails. */
NAVRO3D_API void Shader_BeginLink(void);
NAVRO3D_API void Shader_Attach(uint32_t Shader);
NAVRO3D_API uint32_t Shader_EndLink(void);
NAVRO3D_API void Shader_Begin(uint32_t Program);
/* Back to fixed-function drawing. */
NAVRO3D_API void Shader_End(void);
NAVRO3D_API void Shader_Free(uint32_t Object);
NAVRO3D_API int32_t Shader_GetUniform(uint32_t Program, const char* Name);
NAVRO3D_API void Shader_SetUniform1f(int32_t Location, float V1);
NAVRO3D_API void Shader_SetUniform2f(int32_t Location, float V1, float V2);
NAVRO3D_API void Shader_SetUniform3f(int32_t Location, float V1, float V2, float V3);
NAVRO3D_API void Shader_SetUniform4f(int32_t Location, float V1, float V2, float V3, float V4);
NAVRO3D_API void Shader_SetUniform1i(int32_t Location, int32_t V1);
NAVRO3D_API int32_t Shader_GetAttrib(uint32_t Program, const char* Name);
NAVRO3D_API void Shader_SetAttrib1f(int32_t Index, float V1);
NAVRO3D_API void Shader_SetAttrib2f(int32_t Index, float V1, float V2);
NAVRO3D_API void Shader_SetAttrib3f(int32_t Index, float V1, float V2, float V3);
NAVRO3D_API void Shader_SetAttrib4f(int32_t Index, float V1, float V2, float V3, float V4);

#ifdef __cplusplus
}
#endif

#endif
